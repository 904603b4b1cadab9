/*
 * Resolves the conditional sections of a source text and then puts in the macros that came from
 * the settings. Both steps share one macro list: ImportMacros fills it from the settings, and
 * Preprocess adds and removes entries as it meets "#define" and "#undef". Macros must be imported
 * before Preprocess runs, because a macro list changes which conditions count as decidable.
 * Preprocess overwrites dropped branches with blanks, so positions and line numbers stay valid
 * while it reads. ApplyMacros expands only the macros from the settings and may change the text's
 * length, though not its line count.
 */
#include "reverse/AX_CPreProcessor.h"

#include "reverse/AX_CPPExpression.h"
#include "reverse/SourceText.h"
#include "reverse/TokenTests.h"

#include <algorithm>
#include <string_view>

using SourceText::IsIdentifierChar;

namespace {

// Cuts blanks at both ends. Everything up to the code of a space counts as blank, so tabs, line
// ends and other control characters go too.
wxString Stripped(const wxString& value)
{
    wxString result = value;
    while (!result.empty() && static_cast<unsigned>(result.Last().GetValue()) <= ' ')
        result.RemoveLast();
    size_t start = 0;
    while (start < result.length() && static_cast<unsigned>(result[start].GetValue()) <= ' ')
        ++start;
    return result.Mid(start);
}

// Whether any of the names stands in the text as a whole name (maybe in a
// comment or a literal, which the expansion then passes over). One pass over
// the text's words: a search per name costs as much as the expansion itself
// for a header read with a long macro list that it mostly does not use.
template <class Index>
bool HasAnyWholeName(const wxString& text, const Index& names)
{
    // The first characters and the range of lengths are cheap filters: most words of a text fail
    // one of them and never reach the lookup in names.
    bool firstChars[128] = {};
    size_t shortest = wxString::npos;
    size_t longest = 0;
    for (const auto& entry : names) {
        const std::wstring_view name = entry.first;
        if (name.empty())
            continue;
        if (static_cast<unsigned>(name[0]) < 128)
            firstChars[static_cast<unsigned>(name[0])] = true;
        shortest = std::min(shortest, name.length());
        longest = std::max(longest, name.length());
    }
    // No names, or only empty ones: nothing can match.
    if (longest == 0)
        return false;
    const wchar_t* chars = text.wx_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length;) {
        if (!IsIdentifierChar(chars[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < length && IsIdentifierChar(chars[i]))
            ++i;
        const size_t wordLength = i - start;
        // The view points into the text itself, so no string is built for each word that is looked
        // up.
        if (firstChars[static_cast<unsigned>(chars[start])] && wordLength >= shortest && wordLength <= longest &&
            names.count(std::wstring_view(chars + start, wordLength)) > 0)
            return true;
    }
    return false;
}

// Replaces every whole-name occurrence of word in body by replacement.
wxString ReplaceWholeName(const wxString& body, const wxString& word, const wxString& replacement)
{
    wxString out;
    size_t i = 0;
    while (i < body.length()) {
        const size_t found = body.find(word, i);
        if (found == wxString::npos) {
            out += body.Mid(i);
            break;
        }
        const size_t after = found + word.length();
        const bool wholeName = (found == 0 || !IsIdentifierChar(body[found - 1])) &&
                               (after >= body.length() || !IsIdentifierChar(body[after]));
        out += body.Mid(i, found - i);
        out += wholeName ? replacement : word;
        i = after;
    }
    return out;
}

// The number of a "__var<i>__" placeholder at position i of body, with its length.
bool PlaceholderAt(const wxString& body, size_t i, size_t& index, size_t& placeholderLength)
{
    if (body.compare(i, 5, "__var") != 0)
        return false;
    size_t j = i + 5;
    size_t number = 0;
    const size_t digitsStart = j;
    while (j < body.length() && body[j] >= '0' && body[j] <= '9' && j - digitsStart < 6)
        number = number * 10 + static_cast<size_t>(body[j++] - '0');
    if (j == digitsStart || body.compare(j, 2, "__") != 0)
        return false;
    index = number;
    placeholderLength = j + 2 - i;
    return true;
}

} // namespace

AX_CPreProcessor::AX_CPreProcessor(wxString& source, int languageCode)
    : text(source), language(static_cast<unsigned char>(languageCode)), reader(source)
{
    reader.SetOptions(languageCode == 5, languageCode == 4);
}

// The list owns the macro. Its address survives later additions, since the list holds pointers,
// but not an Undefine of that name.
AX_CPPMacro* AX_CPreProcessor::FindMacro(const wxString& name) const
{
    for (const auto& macro : macros)
        if (macro->name == name)
            return macro.get();
    return nullptr;
}

// Removing the first match is enough, because DefineMacro never adds a name twice. An "#undef" in
// the text can also remove a macro from the settings, which ApplyMacros then no longer sees.
void AX_CPreProcessor::Undefine(const wxString& name)
{
    auto it = std::find_if(macros.begin(), macros.end(),
                           [&name](const std::unique_ptr<AX_CPPMacro>& macro) { return macro->name == name; });
    if (it != macros.end())
        macros.erase(it);
}

// Takes "NAME body", "NAME(a,b) body" or "NAME;". The character that ends the name selects the
// form, so "NAME (a)" has no parameters and the body "(a)". Returns false for an empty name,
// without a message, and for text behind the semicolon of the third form, with one.
bool AX_CPreProcessor::DefineMacro(const wxString& definition, bool fromSettings)
{
    size_t end = 0;
    while (end < definition.length() && definition[end] != '(' && definition[end] != ';' &&
           !IsCppWhitespace(definition[end]))
        ++end;
    const wxString name = Stripped(definition.Left(end));
    if (name.empty())
        return false;

    auto macro = std::make_unique<AX_CPPMacro>(name);
    macro->fromSettings = fromSettings;
    size_t bodyStart = end;
    if (end < definition.length() && definition[end] == '(') {
        macro->functionLike = true;
        // Without a ")" the rest of the definition is taken as the list: its last piece is dropped
        // as incomplete and the body stays empty. Empty pieces between commas are left out, so
        // "(a,,b)" has two parameters.
        const size_t close = definition.find(')', end);
        const wxString list = definition.Mid(end + 1, close == wxString::npos ? wxString::npos : close - end - 1);
        size_t pieceStart = 0;
        while (true) {
            const size_t comma = list.find(',', pieceStart);
            const bool last = comma == wxString::npos;
            const wxString piece = Stripped(list.Mid(pieceStart, last ? wxString::npos : comma - pieceStart));
            if (last) {
                if (close != wxString::npos && !piece.empty())
                    macro->AddParameter(piece);
                break;
            }
            if (!piece.empty())
                macro->AddParameter(piece);
            pieceStart = comma + 1;
        }
        bodyStart = close == wxString::npos ? definition.length() : close + 1;
    } else if (end < definition.length() && definition[end] == ';') {
        macro->endsWithSemicolon = true;
        bodyStart = end + 1;
    }
    macro->SetBody(Stripped(definition.Mid(bodyStart)));
    if (macro->endsWithSemicolon && !macro->replacement.empty()) {
        message = "Characters after semicolon in macro " + name;
        return false;
    }
    // Parameters become numbered placeholders here so that ExpandUse can put in all arguments in
    // one pass. An argument that happens to contain the name of another parameter is then not
    // replaced a second time. Macros of the text need none of this, as ApplyMacros does not expand
    // them.
    if (fromSettings)
        for (size_t i = 0; i < macro->parameters.size(); ++i)
            macro->replacement = ReplaceWholeName(macro->replacement, macro->parameters[i],
                                                  AX_CPPMacro::Placeholder(i));
    // The first definition of a name stays. A later one, such as a "#define" of a macro already in
    // the settings, is accepted and ignored.
    if (!FindMacro(name))
        macros.push_back(std::move(macro));
    return true;
}

// Reads one definition per line and passes over empty lines. It stops at the first line
// DefineMacro refuses; the macros of the lines before it stay defined.
bool AX_CPreProcessor::ImportMacros(const wxString& macroText)
{
    const wxString copy = macroText;
    AX_CPPScanner lines(copy);
    while (lines.position < lines.length) {
        const int before = lines.position;
        const wxString line = Stripped(lines.ReadRestOfLine(true));
        lines.SkipBlanks();
        if (!line.empty() && !DefineMacro(line, true))
            return false;
        if (!line.empty())
            m_hasMacroList = true;
        // Forces progress if neither read moved the scanner, so the loop ends.
        if (lines.position == before)
            ++lines.position;
    }
    return true;
}

int AX_CPreProcessor::LineOf(int position) const
{
    const int end = std::min(position, static_cast<int>(text.length()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

// Covers from up to, but not including, to. Each character is overwritten rather than removed,
// which keeps the reader's position and the stored start positions valid during Preprocess.
void AX_CPreProcessor::BlankOut(int from, int to)
{
    const int end = std::min(to, static_cast<int>(text.length()));
    for (int i = std::max(from, 0); i < end; ++i)
        if (text[i] != '\n')
            text[i] = ' ';
}

// An expression the evaluator gives no value for counts as false.
bool AX_CPreProcessor::EvaluateCondition(const wxString& expression) const
{
    AX_CPPExpression evaluator([this](const wxString& name) -> const AX_CPPMacro* { return FindMacro(name); });
    const auto value = evaluator.Evaluate(expression);
    return value && *value != 0;
}

// Without a macro list, a condition is known only if each name in it is defined now or has stood
// in a "#define" or "#undef" read so far. A condition without names, such as "0", is therefore
// known. Once a list was imported every condition is known, and Preprocess no longer keeps
// branches out of doubt.
bool AX_CPreProcessor::ConditionIsKnown(const wxString& expression) const
{
    if (m_hasMacroList)
        return true;
    size_t i = 0;
    const size_t n = expression.length();
    while (i < n) {
        const wxChar c = expression[i];
        // Takes the letters of a number with it, so that the "L" of "10L" is not looked up as a
        // name.
        if (wxIsdigit(c)) {
            while (i < n && IsIdentifierChar(expression[i]))
                ++i;
            continue;
        }
        if (!IsIdentifierChar(c)) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < n && IsIdentifierChar(expression[i]))
            ++i;
        const wxString name = expression.Mid(start, i - start);
        if (IsWord(name, L"defined"))
            continue;  // its operand is the next name
        if (!FindMacro(name) && !m_namesOfTheText.count(name))
            return false;
    }
    return true;
}

// Tells whether a branch can be kept next to its alternative. If two branches each hold "if (x) {"
// with one shared "}" behind "#endif", keeping both would leave a brace open. Only the totals are
// compared, so "} {" passes. Brackets in comments and literals are not counted.
bool AX_CPreProcessor::Balanced(int from, int to) const
{
    int braces = 0;
    int parentheses = 0;
    const int end = std::min(to, static_cast<int>(text.length()));
    wxChar quote = 0;
    for (int i = std::max(from, 0); i < end; ++i) {
        const wxChar c = text[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote || c == '\n')
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && i + 1 < end && text[i + 1] == '/') {
            while (i < end && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < end && text[i + 1] == '*') {
            for (i += 2; i + 1 < end && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
            }
            ++i;
        } else if (c == '{') {
            ++braces;
        } else if (c == '}') {
            --braces;
        } else if (c == '(') {
            ++parentheses;
        } else if (c == ')') {
            --parentheses;
        }
    }
    return braces == 0 && parentheses == 0;
}

// Reads the text once from directive to directive, with one Frame for each open conditional.
// Directive lines stay in the text; what goes is the content of dropped branches. Returns false
// with a message for a definition that DefineMacro refuses or for conditionals nested too deep.
bool AX_CPreProcessor::Preprocess()
{
    message.clear();
    if (m_methodCodeInModel)
        return true;

    // Conditionals inside a dropped section get a frame as well, so that their "#endif" is not
    // taken for that of the section around them. Such a frame has parentActive and active false
    // until it is popped.
    struct Frame
    {
        bool parentActive;  // the section around the conditional is kept
        bool taken;         // one of its branches was kept already
        bool active;        // the current branch is kept
        bool elseSeen;
        // Every branch so far had a condition that cannot be decided: each
        // is read, as long as the branch before it closes what it opens.
        bool undecided = false;
        // The position behind the directive that opened the current branch, from which Balanced
        // checks it.
        int branchStart = 0;
    };
    std::vector<Frame> frames;
    // One position is enough for all frames: only the outermost dropped section sets it, since
    // frames inside that section neither change it nor blank anything themselves.
    int blankFrom = -1;
    auto active = [&frames] { return frames.empty() || frames.back().active; };

    reader.position = 0;
    reader.length = static_cast<int>(text.length());
    while (true) {
        const wxString word = reader.ReadWord();
        if (word.empty())
            break;
        if (word != wxS("#"))
            continue;
        const int hashPos = reader.position - 1;
        int before = hashPos - 1;
        while (before >= 0 && (text[before] == ' ' || text[before] == '\t' || text[before] == '\r'))
            --before;
        if (before >= 0 && text[before] != '\n')
            continue;  // a "#" inside a line is no directive

        // The directive name is the identifier behind "#": "#if(X)" is "if".
        int p = reader.position;
        while (p < reader.length && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        const int nameStart = p;
        while (p < reader.length && IsIdentifierChar(text[p]))
            ++p;
        const wxString directive = text.Mid(nameStart, p - nameStart);
        reader.position = p;
        const int afterName = p;

        if (IsWord(directive, L"define") || IsWord(directive, L"undef")) {
            const wxString line = Stripped(reader.ReadRestOfLine(true));
            size_t nameEnd = 0;
            while (nameEnd < line.length() && IsIdentifierChar(line[nameEnd]))
                ++nameEnd;
            // The name is noted even in a dropped section, so that later conditions on it can be
            // decided. After "#if 0", "#define X", "#endif", the condition of "#ifdef X" is known
            // and its branch is dropped, instead of being kept as undecidable.
            m_namesOfTheText.insert(line.Left(nameEnd));
            if (!active())
                continue;
            if (IsWord(directive, L"undef")) {
                Undefine(line.BeforeFirst(' ').BeforeFirst('\t'));
            } else if (!DefineMacro(line, false)) {
                // DefineMacro has set its own message for text behind a semicolon; only the
                // missing name is still without one.
                if (message.empty())
                    message = wxString::Format("Definition without a macro name in line %d", LineOf(hashPos));
                return false;
            }
        } else if (IsWord(directive, L"if") || IsWord(directive, L"ifdef") || IsWord(directive, L"ifndef")) {
            const wxString condition = Stripped(reader.ReadRestOfLine(true));
            if (static_cast<int>(frames.size()) >= kDeepestConditional) {
                message = wxString::Format("Conditional sections are nested more than %d deep in line %d",
                                           kDeepestConditional, LineOf(hashPos));
                return false;
            }
            if (!active()) {
                frames.push_back({false, true, false, false});
                continue;
            }
            bool kept;
            bool known;
            if (IsWord(directive, L"if")) {
                known = ConditionIsKnown(condition);
                // An undecidable condition keeps its branch: reading too much is preferred to
                // losing declarations.
                kept = !known || EvaluateCondition(condition);
            } else {
                size_t nameEnd = 0;
                while (nameEnd < condition.length() && IsIdentifierChar(condition[nameEnd]))
                    ++nameEnd;
                known = ConditionIsKnown(condition.Left(nameEnd));
                kept = !known || IsDefined(condition.Left(nameEnd)) == (IsWord(directive, L"ifdef"));
            }
            // An undecided branch is active but not marked as taken, which leaves the following
            // branches a chance to be read too.
            frames.push_back({true, kept && known, kept, false, !known, reader.position});
            if (!kept)
                blankFrom = reader.position;
        } else if (IsWord(directive, L"elif") || IsWord(directive, L"elsif") || IsWord(directive, L"else")) {
            const bool isElse = IsWord(directive, L"else");
            if (frames.empty()) {
                // A stray branch: everything up to the next "#endif" goes.
                frames.push_back({true, true, false, true});
                blankFrom = afterName;
                reader.ReadRestOfLine(false);
                continue;
            }
            Frame& frame = frames.back();
            if (!frame.parentActive) {
                reader.ReadRestOfLine(false);
                continue;
            }
            // With A unknown, "#ifdef A", "int a;", "#else", "int b;", "#endif" keeps both
            // declarations. If the branch before is not balanced, control falls through to the
            // general case below, which drops this branch and the rest up to "#endif".
            if (frame.undecided && frame.active && !frame.elseSeen && Balanced(frame.branchStart, hashPos)) {
                // The branch before could not be decided and closes what it
                // opens: this one is read as well, unless its own condition
                // is known to be false.
                const wxString condition = Stripped(reader.ReadRestOfLine(true));
                const bool known = isElse || ConditionIsKnown(condition);
                // A known condition ends the doubt: if true, this branch is the last one kept; if
                // false, it is dropped and the next branch is judged by its own condition.
                if (!isElse && known) {
                    const bool kept = EvaluateCondition(condition);
                    frame.active = kept;
                    frame.taken = kept;
                    frame.undecided = false;
                    if (!kept)
                        blankFrom = reader.position;
                }
                frame.branchStart = reader.position;
                if (isElse)
                    frame.elseSeen = true;
                continue;
            }
            if (frame.undecided && !frame.active && !frame.taken && !frame.elseSeen) {
                // Undecided branches were followed by one known to be false.
                BlankOut(blankFrom, hashPos);
                const wxString condition = Stripped(reader.ReadRestOfLine(true));
                const bool known = isElse || ConditionIsKnown(condition);
                const bool kept = isElse || !known || EvaluateCondition(condition);
                frame.active = kept;
                frame.taken = kept && known;
                frame.undecided = !known;
                frame.branchStart = reader.position;
                blankFrom = kept ? -1 : reader.position;
                if (isElse)
                    frame.elseSeen = true;
                continue;
            }
            if (frame.active || frame.taken || frame.elseSeen) {
                // Set only when a kept branch ends. Further branches leave it alone, so a run of
                // dropped branches is blanked in one go, including the directives between them.
                // Starting behind the directive's name removes its condition too.
                if (frame.active)
                    blankFrom = afterName;
                frame.active = false;
                frame.taken = true;
                reader.ReadRestOfLine(false);
            } else {
                // The branch just ended was dropped and none counts as taken, so it is blanked
                // before this one is tried.
                BlankOut(blankFrom, hashPos);
                const wxString condition = Stripped(reader.ReadRestOfLine(true));
                const bool kept = isElse || EvaluateCondition(condition);
                frame.active = frame.taken = kept;
                blankFrom = kept ? -1 : reader.position;
            }
            if (isElse)
                frame.elseSeen = true;
        } else if (IsWord(directive, L"endif")) {
            reader.ReadRestOfLine(false);
            // An "#endif" without an open conditional is passed over.
            if (frames.empty())
                continue;
            const Frame frame = frames.back();
            frames.pop_back();
            // Inside a dropped section nothing is blanked here; the section around it covers this
            // range when it ends.
            if (frame.parentActive && !frame.active)
                BlankOut(blankFrom, hashPos);
        } else {
            reader.ReadRestOfLine(false);
        }
    }
    // A conditional left open at the end of the text is no error. If the innermost frame is
    // inactive, the text from the start of the outermost dropped section to the end is blanked,
    // once for all frames.
    if (!active()) {
        for (const Frame& frame : frames) {
            if (!frame.active) {
                BlankOut(blankFrom, static_cast<int>(text.length()));
                break;
            }
        }
    }
    return true;
}

// Expects the scanner right behind the macro's name and leaves it behind the use; ExpandText takes
// everything between as replaced. ExpandUse and ExpandText call each other for nested arguments,
// and depth bounds that recursion: at the limit an argument is put in as written.
wxString AX_CPreProcessor::ExpandUse(const AX_CPPMacro& macro, AX_CPPScanner& scanner,
                                     const MacroIndex& toApply, int depth)
{
    std::vector<wxString> arguments;
    if (macro.functionLike) {
        scanner.ReadWord();  // "("
        while (scanner.position < scanner.length) {
            wxString argument = Stripped(scanner.ReadDelimited(',', ')', 1));
            // Arguments are expanded before they are put in, as a compiler does.
            if (depth < kDeepestArgumentNesting)
                argument = ExpandText(argument, toApply, depth + 1);
            arguments.push_back(argument);
            if (scanner.position >= scanner.length)
                break;
            // The character that ended the argument decides: a ")" closes the list, anything else
            // leads to the next argument.
            const wxChar ended = scanner.CharAt(scanner.position);
            ++scanner.position;
            if (ended == ')')
                break;
        }
    }
    wxString result;
    const wxString& body = macro.replacement;
    for (size_t i = 0; i < body.length();) {
        size_t index = 0;
        size_t placeholderLength = 0;
        if (macro.fromSettings && PlaceholderAt(body, i, index, placeholderLength)) {
            // A parameter without an argument becomes one blank, and surplus arguments are
            // dropped. A number beyond the parameters is no placeholder of this macro, so its text
            // is kept.
            const bool known = index < macro.parameters.size();
            if (known && index < arguments.size())
                result += arguments[index];
            else if (known)
                result += ' ';
            else
                result += body.Mid(i, placeholderLength);
            i += placeholderLength;
            continue;
        }
        result += body[i];
        ++i;
    }
    // What is read here does not reach the output, since ExpandText resumes copying at the
    // scanner's new position.
    if (macro.endsWithSemicolon)
        scanner.ReadDelimited(0, ';', 0);
    return result;
}

bool AX_CPreProcessor::ApplyMacros()
{
    // The keys are views of the names held by the macros, so the list must not change while this
    // index is in use.
    MacroIndex toApply;
    for (const auto& macro : macros)
        if (macro->fromSettings)
            toApply.emplace(std::wstring_view(macro->name.wx_str(), macro->name.length()), macro.get());
    // A file that names none of the macros is left as it is: reading it word
    // by word costs a third of the parse of a large Java import whose model
    // holds macros of C headers.
    if (!HasAnyWholeName(text, toApply))
        return true;
    text = ExpandText(wxString(text), toApply, 0);
    // Expansion can change the length, so the reader starts over with the new one.
    reader.position = 0;
    reader.length = static_cast<int>(text.length());
    return true;
}

// Copies source to the result with each macro use replaced. copied marks how far source has been
// taken over; a name that is not expanded is simply left for the next copy. The replacement is not
// read again, so with A defined as B and B as 1, "A" gives "B", and a macro that names itself
// cannot loop.
wxString AX_CPreProcessor::ExpandText(const wxString& source, const MacroIndex& toApply, int depth)
{
    AX_CPPMacScanner names(source);
    names.SetOptions(reader.vbMode, reader.cMode);
    wxString out;
    out.reserve(source.length());
    int copied = 0;
    while (true) {
        // Comments before a name stay where they are.
        int before = -1;
        // Blanks and comments can alternate, so both are skipped until the position stands still.
        // nameStart must be the exact start of the word, because the copying and the position
        // behind the name are worked out from it.
        while (before != names.position) {
            before = names.position;
            names.SkipBlanks();
            names.SkipIgnored(names.position);
        }
        const int nameStart = names.position;
        const wxString word = names.ReadWord();
        if (word.empty())
            break;
        // Directive lines are copied unchanged, which keeps macro names in "#define" and "#ifdef"
        // as they are.
        if (word == wxS("#")) {
            names.ReadRestOfLine(false);
            continue;
        }
        if (names.quoteSeen)
            continue;  // string and character literals are never expanded
        const auto found = toApply.find(std::wstring_view(word.wx_str(), word.length()));
        if (found == toApply.end())
            continue;
        const AX_CPPMacro& macro = *found->second;
        names.position = nameStart + static_cast<int>(word.length());
        if (macro.functionLike && names.PeekWord() != wxS("("))
            continue;  // a function-like macro without arguments is no use
        wxString result = ExpandUse(macro, names, toApply, depth);
        // Set after ExpandUse, so that the outer use overwrites what nested arguments have stored.
        // It is a position in source, not in the expanded text.
        mark = nameStart;
        // Line ends from arguments become blanks, and those of the replaced use are added behind
        // the result. With ADD(a,b) defined as a+b, the use "ADD(1," and "2)" on two lines becomes
        // "1+2" and one line end, so the lines below keep their numbers.
        result.Replace(wxS("\n"), wxS(" "));
        const int end = names.position;
        out.append(source, copied, nameStart - copied);
        out += result;
        // A use spread over several lines keeps the line count.
        out.append(static_cast<size_t>(std::count(source.begin() + nameStart, source.begin() + end, '\n')), '\n');
        copied = end;
    }
    out.append(source, copied, wxString::npos);
    return out;
}
