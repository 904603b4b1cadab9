/*
 * Parses Visual Basic source by recursive descent into class records with their attributes,
 * operations, bases and comments. ParseSource handles the file level and hands each type to
 * ParseClass, which reads the head and lets the body parsers add the members; nested types come
 * back to ParseClass. All methods share the scanner and its current token, so each relies on where
 * the one before left it. Tests that look ahead use peeks and leave the token in place. A syntax
 * error stores a code through Fail and travels up as false.
 */
#include "reverse/AX_VBParse.h"

#include <algorithm>

#include "reverse/AX_VBScan.h"
#include "reverse/InitialValueReader.h"

#include <wx/wxcrt.h>

namespace {

wxString Low(const wxString& word)
{
    wxString lower = word;
    lower.MakeLower();
    return lower;
}

// Whether the word is the keyword in any letter case; compared in place, as
// the parser asks this of nearly every token.
bool Is(const wxString& word, const char* lowerKeyword)
{
    // Only the word is folded to lower case, so the keyword has to be passed in lower case.
    // Comparing the lengths first keeps the loop inside both texts.
    const size_t n = strlen(lowerKeyword);
    if (word.length() != n)
        return false;
    const wxChar* chars = word.wx_str();
    for (size_t i = 0; i < n; ++i)
        if (wxTolower(chars[i]).GetValue() != static_cast<wxUniChar::value_type>(lowerKeyword[i]))
            return false;
    return true;
}

// Takes its text by value because JoinLines changes it in place.
wxString OneLine(wxString text)
{
    AX_LexScan::JoinLines(text);
    return text;
}

// Turns a dotted name into the scoped form of the records: "System.IO" becomes "System::IO".
wxString Scoped(wxString text)
{
    text.Replace(".", "::");
    return text;
}

} // namespace

AX_VBParse::AX_VBParse(AX_VBScan* scanner, const wxString& filePath) : m_scan(scanner)
{
    file = filePath;
    language = 5;
}

bool AX_VBParse::Parse()
{
    return ParseSource();
}

bool AX_VBParse::IsModifier(const wxString& word)
{
    // The longest words in the list, "notinheritable" and "notoverridable", have 14 letters. A
    // longer word added to the list needs a higher limit here.
    if (word.empty() || word.length() > 14)
        return false;
    return IsOneOf(Low(word), L"mustinherit", L"notinheritable", L"shadows", L"friend",
        L"readonly", L"writeonly", L"overloads", L"overrides", L"overridable", L"notoverridable",
        L"mustoverride", L"shared", L"default", L"withevents", L"delegate", L"const", L"public",
        L"protected", L"private", L"custom", L"dim", L"partial", L"async", L"iterator",
        L"narrowing", L"widening");
}

// Translates a modifier into the word the records use, so later code need not know the Basic one:
// MustInherit and MustOverride both become "abstract". Words without a translation pass through in
// lower case, such as "Public" as "public".
wxString AX_VBParse::MapModifier(const wxString& word)
{
    const wxString lower = Low(word);
    if (IsWord(lower, L"readonly") || IsWord(lower, L"const"))
        return "frozen";
    if (IsWord(lower, L"mustinherit") || IsWord(lower, L"mustoverride"))
        return "abstract";
    if (IsWord(lower, L"notinheritable"))
        return "leaf";
    // A Shared member belongs to its type, as a static one does.
    if (IsWord(lower, L"shared"))
        return "static";
    return lower;
}

bool AX_VBParse::IsTypeKeyword(const wxString& word)
{
    return Is(word, "class") || Is(word, "interface") || Is(word, "structure") || Is(word, "enum") ||
           Is(word, "module");
}

// The scanner stands behind the current token, so its length leads back towards its start:
// position 20 and a token of 5 characters give 15. The callers need this while the first token of
// the declaration is still current, before modifiers are read.
int AX_VBParse::DeclarationStart() const
{
    return std::max(0, m_scan->pos - static_cast<int>(m_scan->token.length()));
}

int AX_VBParse::CurrentTokenEnd() const
{
    // After a word the scanner stands behind the blanks that follow it.
    int p = std::min(m_scan->pos, m_scan->length);
    while (p > 0 && IsBlankChar(m_scan->text[p - 1]))
        --p;
    return p;
}

// Tells whether the line carries the comment ''+noeng, which keeps a declaration out of the
// records. `from` has to lie outside a string literal, as the search starts with no literal open.
bool AX_VBParse::LineHasExclusionMarker(int from) const
{
    const wxString& text = m_scan->text;
    const int length = m_scan->length;
    // Back to the start of the token's line is not needed: the marker is the
    // comment that ends the line, and a comment begins at the first apostrophe
    // outside a literal.
    int i = std::max(0, from);
    bool inLiteral = false;
    while (i < length && text[i] != '\n') {
        const wxChar c = text[i];
        // A doubled quote inside a literal switches the flag twice and so leaves it as it was; the
        // apostrophe in "a""b'c" is still seen as part of the literal.
        if (c == '"') {
            inLiteral = !inLiteral;
        } else if (c == '\'' && !inLiteral) {
            if (i + 2 < length && text[i + 1] == '\'' && text[i + 2] == '+') {
                wxString word;
                for (i += 3; i < length && text[i] != '\n' && text[i] != '\r' && text[i] != ';'; ++i)
                    word += text[i];
                return StripRecordText(word) == wxS("noeng");
            }
            // Any other comment takes up the rest of the line, so no marker can follow.
            return false;
        }
        ++i;
    }
    return false;
}

// Returns false so that a caller can end with it in one statement. The error position is set to 0
// here; a caller that knows a better one has to set it afterwards.
bool AX_VBParse::Fail(int code)
{
    m_scan->SetErrorPos(0);
    m_scan->internalCode = code;
    return false;
}

// source -> { "Namespace" name | "End Namespace" | "Imports" name | type | other-token }
bool AX_VBParse::ParseSource()
{
    // Reads the first token before the loop, as the tests below look at the current token. The
    // file-level state is cleared too, so nothing of an earlier parse gets into the records.
    AX_VBScan& scan = *m_scan;
    scan.NextToken();
    usings.clear();
    spare.clear();
    namespaceName.clear();
    scan.lastValidPos = scan.pos;

    bool ok = true;
    while (ok && scan.token != LEX_EOF_TOKEN) {
        while (!IsTypeKeyword(scan.token) && !IsModifier(scan.token) && scan.token != LEX_EOF_TOKEN) {
            // Of the file-level "End" lines only "End Namespace" has an effect; types that follow
            // it get no namespace text.
            if (Is(scan.token, "end")) {
                scan.NextToken();
                if (Is(scan.token, "namespace"))
                    namespaceName.clear();
            } else if (Is(scan.token, "namespace")) {
                namespaceName = Scoped(StripRecordText(scan.ReadUntil(':', '\n')));
            } else if (Is(scan.token, "imports")) {
                const wxString imported = StripRecordText(scan.ReadUntil(':', '\n'));
                if (!usings.empty())
                    usings += ";";
                // "Imports System.IO" is kept as "System::IO::*", and several imports are joined
                // by ";".
                usings += Scoped(imported + "::*");
                scan.SkipPast(':', false);
            }
            scan.NextToken();
        }
        if (scan.token == LEX_EOF_TOKEN)
            break;
        // A modifier alone does not tell what follows, so the type keyword is looked for behind
        // the modifiers. A declaration that turns out to be no type, such as a delegate at file
        // level, is passed over.
        if (IsClassStart()) {
            ok = ParseClass(nullptr);
        } else {
            scan.SkipPast(':', false);
            scan.NextToken();
        }
    }
    return ok;
}

// type -> modifiers keyword name ["(" "Of" parameters ")"] [As type]
//         {Inherits names | Implements names} body "End" keyword
bool AX_VBParse::ParseClass(AN_Class* outer)
{
    AX_VBScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    // Counts the types open around this one. Both ways out below lower it again; a new return in
    // between must do the same, or later types would be taken for nested ones.
    ++depth;
    if (depth > kMaxDepth) {
        --depth;
        return Fail(kCodeNestingTooDeep);
    }
    auto made = std::make_unique<AN_Class>(language);
    AN_Class& record = *made;
    record.packagePath = StripRecordText(file);
    // Comment and key line are found from the start of the declaration, so they are read before
    // the first modifier is consumed.
    ReadBasicComment(scan, DeclarationStart(), record.documentation, record.annotations);
    ApplyClassKeyLine(record, scan.KeyLineAbove(DeclarationStart()), false, false);
    std::unique_ptr<AN_Class> unlisted;
    // Types nested deeper than the limit are still parsed, so the scanner gets past them, but
    // their records die with this call. Moving the pointer does not move the object, so `record`
    // stays valid either way.
    if (depth <= kListedDepth)
        classes.push_back(std::move(made));
    else
        unlisted = std::move(made);
    // This pointer does not own the outer record. Whatever is nested in an unlisted type lies
    // deeper still and is unlisted too, so no listed record points to one that is gone.
    record.outer = outer;
    // Only outermost types carry the imports and the namespace; a nested type is tied to them
    // through `outer`.
    if (depth == 1) {
        record.usings = usings;
        if (!namespaceName.empty())
            record.namespaceText = StripRecordText(namespaceName);
    }

    while (IsModifier(scan.token)) {
        record.AddModifier(MapModifier(scan.token));
        scan.NextToken();
    }
    // Kept as written because the matching "End" line is tested against it; the record gets
    // "struct" for "Structure", which would not match there.
    const wxString keyword = scan.token;
    record.keyword = Is(keyword, "structure") ? wxString("struct") : Low(keyword);
    record.name = StripRecordText(scan.NextToken());
    scan.NextToken();

    bool ok = true;
    if (IsChar(scan.token, '('))
        ok = ParseTypeParameters(record);
    if (ok && IsWord(record.keyword, L"enum") && Is(scan.token, "as")) {
        // The underlying type of an enumeration, recorded as C# records it.
        scan.NextToken();
        wxString underlying;
        ReadTypeName(underlying);
        record.AddBaseClass(Scoped(underlying), wxString());
    }
    if (ok) {
        // Separators between the head and the next statement are passed, so that "Inherits" on its
        // own line is seen.
        while (IsChar(scan.token, ':'))
            scan.NextToken();
        ParseInheritance(record);
        ok = IsWord(record.keyword, L"enum") ? ParseEnumBody(record) : ParseClassBody(record);
    }
    // The members of a Module are shared without saying so.
    if (ok && IsWord(record.keyword, L"module")) {
        // A constant has already received "static" from ParseField, so the word is added only
        // where it is not yet present.
        for (const auto& attribute : record.attributes)
            if (std::find(attribute->modifiers.begin(), attribute->modifiers.end(), "static") ==
                attribute->modifiers.end())
                attribute->AddModifier(wxS("static"));
        for (const auto& operation : record.operations)
            if (std::find(operation->modifiers.begin(), operation->modifiers.end(), "static") ==
                operation->modifiers.end())
                operation->AddModifier(wxS("static"));
    }
    if (ok) {
        // The body parsers stop on "End"; this moves on to the word behind it, which has to repeat
        // the keyword of the head, as "End Class" does for a class.
        if (!IsEndOf(keyword))
            ok = Fail(325);
        scan.NextToken();
        if (IsChar(scan.token, ':')) {
            scan.SkipPast(':', false);
            scan.NextToken();
        }
    }
    --depth;
    return ok;
}

// type-parameters -> "(" "Of" name [As constraint | As "{" list "}"] {"," ...} ")"
bool AX_VBParse::ParseTypeParameters(AN_Class& record)
{
    // Starts on the opening parenthesis and, when all goes well, leaves the token behind the
    // closing one. "(Of T As IComparable, U)" gives T with the constraint IComparable and U with
    // an empty one.
    AX_VBScan& scan = *m_scan;
    scan.NextToken();
    if (!Is(scan.token, "of"))
        return Fail(360);
    do {
        const wxString text = OneLine(scan.ReadNested('{', ')', ',', '{', '}', '<', '>', '(', ')'));
        // The escape character is switched off, so a backslash would be an ordinary character.
        wxArrayString words = wxSplit(text, ' ', 0);
        std::vector<wxString> parts;
        for (const wxString& word : words) {
            const wxString part = StripRecordText(word);
            if (!part.empty())
                parts.push_back(part);
        }
        wxString name;
        wxString constraint;
        wxString constraintList;
        if (!parts.empty())
            name = parts[0];
        // Three words are needed for a single constraint. In "T As {A, B}" the brace ends the text
        // after "As", so the constraint stays empty and the list "A, B" is read below and stored
        // as the default.
        if (parts.size() >= 3 && Low(parts[1]) == wxS("as"))
            constraint = parts[2];
        scan.NextToken();
        if (IsChar(scan.token, '{')) {
            constraintList = OneLine(scan.ReadBalanced('}', '{', '}'));
            scan.NextToken();
            scan.NextToken();
        }
        auto parameter = std::make_unique<AN_Argument>();
        parameter->SetName(name);
        parameter->SetType(constraint);
        parameter->SetDefault(constraintList);
        record.AddTemplateParameter(std::move(parameter));
    } while (IsChar(scan.token, ','));
    if (!IsChar(scan.token, ')'))
        return Fail(409);
    scan.NextToken();
    return true;
}

bool AX_VBParse::ParseTypeArguments(AN_Class& record, wxString& name)
{
    (void)record;
    if (!IsChar(m_scan->token, '('))
        return true;
    // Arguments are read with the parser for parameters into a record that is thrown away; only
    // the names are used. "Dictionary(Of String, Integer)" ends up as
    // "Dictionary<String,Integer>".
    AN_Class scratch(language);
    const bool ok = ParseTypeParameters(scratch);
    if (!scratch.templateParameters.empty()) {
        name += "<";
        for (size_t i = 0; i < scratch.templateParameters.size(); ++i) {
            if (i > 0)
                name += ",";
            name += scratch.templateParameters[i]->name;
        }
        name += ">";
    }
    return ok;
}

// inheritance -> { ("Inherits" | "Implements") name {"," name} }
void AX_VBParse::ParseInheritance(AN_Class& record)
{
    // Goes round once per statement, so an "Inherits" line may be followed by "Implements" lines.
    // "Inherits" adds base classes and "Implements" adds realizations, also for several names
    // after one keyword.
    AX_VBScan& scan = *m_scan;
    while (Is(scan.token, "inherits") || Is(scan.token, "implements")) {
        const bool inherits = Is(scan.token, "inherits");
        scan.lastValidPos = scan.pos;
        scan.NextToken();
        while (scan.token != LEX_EOF_TOKEN) {
            wxString name;
            ReadTypeName(name);
            // A failed type argument list leaves its code but not the parse.
            ParseTypeArguments(record, name);
            name = Scoped(name);
            if (inherits)
                record.AddBaseClass(name, wxString());
            else
                record.AddRealization(name);
            if (!IsChar(scan.token, ','))
                break;
            scan.NextToken();
        }
        // Without passing the separators, a following "Implements" would not be the current token
        // and the loop would end too early.
        while (IsChar(scan.token, ':'))
            scan.NextToken();
    }
}

// Steps over the modifiers by peeking, so "Public MustInherit Class" is recognised while the
// scanner's token stays on "Public" for the parser that follows. The other start tests work in the
// same way.
bool AX_VBParse::IsClassStart()
{
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    return IsTypeKeyword(t);
}

// `constructor` is written only when the declaration is a Sub, so the caller has to give it a
// value first. "Sub New" is a constructor and "Sub Finalize" a destructor; another Sub is left to
// ParseOperation.
bool AX_VBParse::IsSpecialSub(bool& constructor)
{
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    if (!Is(t, "sub"))
        return false;
    const wxString name = m_scan->PeekToken();
    constructor = Is(name, "new");
    return constructor || Is(name, "finalize");
}

bool AX_VBParse::IsDeclareStart()
{
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    return Is(t, "declare");
}

// "Delegate" counts as a modifier, so "Public Delegate Function" passes here as a function.
bool AX_VBParse::IsOperationStart()
{
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    return Is(t, "sub") || Is(t, "function") || Is(t, "property") || Is(t, "operator") || Is(t, "event");
}

// Needs two steps after each balanced read: the first reaches the closing bracket, the second the
// token behind it. The loop takes several attribute blocks in a row.
void AX_VBParse::SkipAttributes()
{
    AX_VBScan& scan = *m_scan;
    while (IsChar(scan.token, '<')) {
        scan.ReadBalanced('>', '<', '>');
        scan.NextToken();
        scan.NextToken();
    }
}

// class-body -> { Declare | type | Sub New | operation | field } "End"
bool AX_VBParse::ParseClassBody(AN_Class& record)
{
    // On success the token is left on "End", which ParseClass then checks against the type's
    // keyword.
    AX_VBScan& scan = *m_scan;
    if (Is(scan.token, "end"))
        return true;
    bool ok = true;
    int memberStart = DeclarationStart();
    while (ok && !Is(scan.token, "end") && scan.token != LEX_EOF_TOKEN) {
        memberStart = DeclarationStart();
        // Compared with the position after the member has been read: if nothing was consumed, the
        // parse fails instead of going round forever.
        const int before = scan.pos;
        SkipAttributes();
        if (scan.token == LEX_EOF_TOKEN)
            break;
        bool constructor = false;
        // The order matters for "Sub New" and "Sub Finalize": they would pass the test for
        // ordinary operations too, so the special test comes first. A field has no keyword of its
        // own and is what remains.
        if (IsDeclareStart())
            ok = ParseDeclare(record);
        else if (IsClassStart())
            ok = ParseClass(&record);
        else if (IsSpecialSub(constructor))
            ok = ParseSpecialSub(record, constructor);
        else if (IsOperationStart())
            ok = ParseOperation(record);
        else if (!Is(scan.token, "end"))
            ok = ParseField(record);
        if (!ok)
            return false;
        scan.SkipPast(':', false);
        if (scan.pos == before && !Is(scan.token, "end") && scan.token != LEX_EOF_TOKEN)
            return Fail(kCodeNoProgress);
    }
    if (Is(scan.token, "end"))
        return true;
    Fail(582);
    // Has to follow Fail, which sets the position to 0. The text ended without an "End", and the
    // start of the last member is the nearest known place.
    scan.SetErrorPos(memberStart);
    return false;
}

// enum-body -> { name ["=" value] } "End"
bool AX_VBParse::ParseEnumBody(AN_Class& record)
{
    // Works like ParseClassBody, with the same guard against standing still and the same error
    // position, but takes each entry as an enumeration member.
    AX_VBScan& scan = *m_scan;
    if (Is(scan.token, "end"))
        return true;
    int memberStart = DeclarationStart();
    while (!Is(scan.token, "end") && scan.token != LEX_EOF_TOKEN) {
        memberStart = DeclarationStart();
        const int before = scan.pos;
        SkipAttributes();
        // Attributes may have been the last thing before "End" or the end of the text, so this is
        // tested again after they are skipped.
        if (!Is(scan.token, "end") && scan.token != LEX_EOF_TOKEN)
            ParseEnumMember(record);
        scan.SkipPast(':', false);
        if (scan.pos == before && !Is(scan.token, "end") && scan.token != LEX_EOF_TOKEN)
            return Fail(kCodeNoProgress);
    }
    if (Is(scan.token, "end"))
        return true;
    Fail(627);
    scan.SetErrorPos(memberStart);
    return false;
}

// An enumeration member becomes an attribute of type Integer, whatever underlying type the
// enumeration names; that one is recorded as a base class.
void AX_VBParse::ParseEnumMember(AN_Class& record)
{
    AX_VBScan& scan = *m_scan;
    auto member = std::make_unique<AN_Variable>();
    member->SetType("Integer");
    member->SetName(scan.token);
    // Taken before ownership moves to the record, because the value is filled in afterwards.
    AN_Variable& variable = *member;
    record.AddAttribute(std::move(member));
    scan.NextToken();
    if (IsChar(scan.token, '=')) {
        variable.SetValue(OneLine(scan.ReadUntil('\n', ',')));
        scan.NextToken();
    }
    if (IsChar(scan.token, ','))
        scan.NextToken();
    scan.lastValidPos = scan.pos;
}

// Leaves the token behind the name, ready for a test of what follows; ReadQualifiedName reads the
// same form but stops on the last word.
void AX_VBParse::ReadTypeName(wxString& out)
{
    AX_VBScan& scan = *m_scan;
    out = scan.token;
    scan.NextToken();
    while (IsChar(scan.token, '.')) {
        out += ".";
        out += scan.NextToken();
        scan.NextToken();
    }
}

// Peeks before each step, so the token stays on the last word of the name. Operation heads need
// this: the marker test and the reading of the body start from the last token of the head, and a
// token read too far could already belong to the body.
void AX_VBParse::ReadQualifiedName(wxString& out)
{
    AX_VBScan& scan = *m_scan;
    out = scan.token;
    while (true) {
        scan.CurrentToken();
        if (!IsChar(scan.PeekToken(), '.'))
            break;
        scan.NextToken();
        out += ".";
        out += scan.NextToken();
    }
}

// member-name -> name {"." name} {"(" "Of" types ")" "." name {"." name}}
void AX_VBParse::ReadMemberName(wxString& out)
{
    // For "IList(Of T).Count" the first part gives "IList", the group adds "(Of T)" and the rest
    // after the dot adds ".Count". The token ends on the last piece, as it does after
    // ReadQualifiedName.
    AX_VBScan& scan = *m_scan;
    ReadQualifiedName(out);
    while (true) {
        scan.CurrentToken();
        // The two peeks follow each other: the second looks behind the parenthesis and is made
        // only when the first found one.
        if (!IsChar(scan.PeekToken(), '(') || !Is(scan.PeekToken(), "of"))
            break;
        scan.NextToken();
        const wxString arguments = scan.ReadBalanced(')', '(', ')');
        scan.NextToken();
        out += "(" + StripRecordText(OneLine(arguments)) + ")";
        scan.CurrentToken();
        if (!IsChar(scan.PeekToken(), '.'))
            break;
        scan.NextToken();
        scan.NextToken();
        wxString rest;
        ReadQualifiedName(rest);
        out += "." + rest;
    }
}

// Starts with the token on the opening parenthesis and ends behind the last closing one. Groups
// are joined, so "()()" is kept whole; without a parenthesis the text is unchanged.
void AX_VBParse::ReadBracketSuffix(wxString& text)
{
    AX_VBScan& scan = *m_scan;
    while (IsChar(scan.token, '(')) {
        const wxString inner = scan.ReadBalanced(')', '(', ')');
        scan.NextToken();
        text += "(" + inner + ")";
        scan.NextToken();
    }
}

// The counterpart for operation heads: starts with the token in front of a group and ends on the
// closing parenthesis, or does not move when no group follows.
void AX_VBParse::PeekBracketSuffix(wxString& text)
{
    AX_VBScan& scan = *m_scan;
    while (true) {
        scan.CurrentToken();
        if (!IsChar(scan.PeekToken(), '('))
            break;
        scan.NextToken();
        const wxString inner = scan.ReadBalanced(')', '(', ')');
        scan.NextToken();
        text += "(" + inner + ")";
    }
}

// Moves the token to the word behind "End" when it finds one, whether or not that word matches, so
// it cannot be asked twice at the same place.
bool AX_VBParse::IsEndOf(const wxString& keyword)
{
    AX_VBScan& scan = *m_scan;
    if (!Is(scan.token, "end"))
        return false;
    scan.NextToken();
    return Low(scan.token) == Low(keyword);
}

// The class owns the new operation from here on, also when its head later turns out to be faulty;
// the returned pointer ends with RemoveOperation. The comment is read here because the first token
// of the declaration is still current.
AN_Method* AX_VBParse::BeginOperation(AN_Class& record)
{
    AX_VBScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    auto made = std::make_unique<AN_Method>();
    AN_Method* method = made.get();
    record.AddOperation(std::move(made));
    ReadBasicComment(scan, DeclarationStart(), method->comment, method->attributeText);
    return method;
}

void AX_VBParse::ReadOperationModifiers(const AN_Class& record, AN_Method& method, bool& mustOverride,
                                        bool& isDelegate, bool& custom)
{
    AX_VBScan& scan = *m_scan;
    // The callers depend on these flags being set on every path, also when there are no modifiers.
    mustOverride = isDelegate = custom = false;
    bool access = false;
    while (IsModifier(scan.token)) {
        mustOverride = mustOverride || Is(scan.token, "mustoverride");
        isDelegate = isDelegate || Is(scan.token, "delegate");
        custom = custom || Is(scan.token, "custom");
        access = access || Is(scan.token, "public") || Is(scan.token, "protected") || Is(scan.token, "private") ||
                 Is(scan.token, "friend");
        method.AddModifier(MapModifier(scan.token));
        scan.NextToken();
    }
    // The members of an interface are public without saying so.
    if (!access && IsWord(record.keyword, L"interface"))
        method.AddModifier(wxS("public"));
}

// operation -> modifiers keyword name "(" ["Of" list ")" "("] parameters ")"
//              [As type] [Implements names] [Handles names] [body "End" keyword]
bool AX_VBParse::ParseOperation(AN_Class& record)
{
    AX_VBScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record);
    bool mustOverride = false;
    bool isDelegate = false;
    bool custom = false;
    ReadOperationModifiers(record, *method, mustOverride, isDelegate, custom);
    bool hasBody = !mustOverride;
    if (!mustOverride && IsWord(record.keyword, L"interface")) {
        method->AddModifier(wxS("abstract"));
        hasBody = false;
    }
    // In lower case, because ReadOperationBody compares the word behind "End" with it as it
    // stands.
    const wxString keyword = Low(scan.token);
    // Only a "Custom Event" has accessors and an "End Event"; a plain event ends with its head,
    // whatever was decided above.
    if (IsWord(keyword, L"event"))
        hasBody = custom;
    if (IsWord(keyword, L"property") || IsWord(keyword, L"event"))
        method->AddModifier(keyword);

    wxString name = scan.NextToken();
    if (IsWord(keyword, L"operator"))
        name = "operator" + name;
    method->SetName(name);
    // Remembered so that a property without a parameter list can be taken back to just behind its
    // name.
    const int afterName = scan.pos;
    scan.NextToken();
    // "Property Name As Type" has no parameter list: go on as if behind an
    // empty one, with the name as the last token read.
    const bool withoutList = IsWord(keyword, L"property") && !IsChar(scan.token, '(');
    if (withoutList) {
        scan.pos = afterName;
        scan.token = ")";
    } else if (!IsChar(scan.token, '(')) {
        return Fail(962);
    } else {
        scan.NextToken();
    }
    if (!withoutList && Is(scan.token, "of")) {
        // In "Sub Swap(Of T)(a As T)" the first parentheses hold the type parameters; the text T
        // is kept and the second parentheses become the parameter list.
        method->functionTemplate = StripRecordText(scan.ReadNested(')', ')', ')', '{', '}', '<', '>', '(', ')'));
        scan.NextToken();
        if (!IsChar(scan.token, ')'))
            return Fail(978);
        scan.NextToken();
        if (!IsChar(scan.token, '('))
            return Fail(980);
        scan.NextToken();
    }
    if (!withoutList)
        ParseParameters(*method);
    if (!IsChar(scan.token, ')'))
        return Fail(995);
    method->uuid = scan.ReadElementKey(false);

    if (IsWord(keyword, L"function") || IsWord(keyword, L"property") || IsWord(keyword, L"operator")) {
        scan.CurrentToken();
        if (!Is(scan.PeekToken(), "as"))
            return Fail(1017);
        scan.NextToken();
        scan.NextToken();
        // "As New Type(arguments)" of an auto-implemented property.
        const bool isNew = IsWord(keyword, L"property") && Is(scan.token, "new");
        if (isNew)
            scan.NextToken();
        wxString returnType;
        ReadQualifiedName(returnType);
        wxString groups;
        PeekBracketSuffix(groups);
        // After "New" the groups are the type's "(Of ...)", then the
        // constructor's arguments.
        wxString arguments;
        if (isNew && !groups.Lower().StartsWith(wxS("(of "))) {
            // Without "Of" the parentheses belong to the constructor: "As New Timer(100)" gives
            // the return type Timer and the initial value "New Timer(100)".
            arguments = groups;
            groups.clear();
        } else if (isNew) {
            // Finds the end of the first group by counting parentheses. For "(Of Integer)(10)" it
            // stops at index 11, so 12 characters stay with the type and "(10)" becomes the
            // arguments; with List this gives "New List(Of Integer)(10)".
            int depth = 0;
            size_t end = 0;
            for (; end < groups.length(); ++end) {
                depth += groups[end] == '(' ? 1 : groups[end] == ')' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            arguments = groups.Mid(end + 1);
            groups.Truncate(end + 1);
        }
        returnType += groups;
        method->SetReturnType(returnType);
        if (isNew)
            method->initializer = "New " + returnType + arguments;
    }
    // An auto-implemented property may start with a value.
    if (IsWord(keyword, L"property")) {
        scan.CurrentToken();
        if (IsChar(scan.PeekToken(), '=')) {
            scan.NextToken();
            method->initializer = OneLine(ReadInitialValue(scan, {"\n", "", false, true}));
            method->initializer.Trim(true).Trim(false);
        }
    }
    // Each clause is optional. When a peek does not find it, the token stays on the end of the
    // head, and the next clause is looked for from the same place.
    for (const char* clause : {"implements", "handles"}) {
        scan.CurrentToken();
        if (!Is(scan.PeekToken(), clause))
            continue;
        scan.NextToken();
        scan.NextToken();
        wxString names;
        while (true) {
            wxString one;
            ReadMemberName(one);
            if (!names.empty())
                names += ", ";
            names += one;
            scan.CurrentToken();
            if (!IsChar(scan.PeekToken(), ','))
                break;
            scan.NextToken();
            scan.NextToken();
        }
        if (wxString(clause) == wxS("implements"))
            method->implements = names;
        else
            method->handles = names;
    }
    if (LineHasExclusionMarker(CurrentTokenEnd())) {
        // This destroys the record, so the pointer is cleared. The body is still read below, since
        // the scanner has to get past it to reach the next member.
        record.RemoveOperation(method);
        method = nullptr;
    }
    // An auto-implemented property has no "End Property"; reading a body for it would swallow the
    // members that follow.
    if (IsWord(keyword, L"property") && hasBody && !HasAccessorsAhead())
        hasBody = false;
    if (hasBody && !isDelegate)
        return ReadOperationBody(method, keyword);
    // The head's last token is still current, so the parser moves on from it here;
    // ReadOperationBody does this itself for operations with a body.
    scan.NextToken();
    return true;
}

// Whether the lines after a property's head hold its accessors ("Get",
// "Set", each possibly with an access word before it); an auto-implemented
// property has none and no "End Property".
bool AX_VBParse::HasAccessorsAhead()
{
    // Works by peeks alone, so the token is still at the end of the head when the caller goes on.
    AX_VBScan& scan = *m_scan;
    scan.CurrentToken();
    wxString t = scan.PeekToken();
    while (IsChar(t, '<')) {
        // Counts nested angle brackets, so that an attribute in front of the first accessor is
        // passed as a whole.
        int depth = 1;
        while (depth > 0 && t != LEX_EOF_TOKEN) {
            t = scan.PeekToken();
            depth += IsChar(t, '<') ? 1 : IsChar(t, '>') ? -1 : 0;
        }
        t = scan.PeekToken();
    }
    while (IsModifier(t))
        t = scan.PeekToken();
    if (Is(t, "get") || Is(t, "set"))
        return true;
    // A body written without accessors (as generated code may have it) still
    // ends with "End Property" before the next declaration begins.
    for (int count = 0; count < 100000 && t != LEX_EOF_TOKEN; ++count) {
        // "End If" or "End While" closes a block inside a body, so the search goes on. "End Class"
        // means the type ended first and the property has no body. A new declaration before any
        // "End Property" means the same.
        if (Is(t, "end")) {
            t = scan.PeekToken();
            if (Is(t, "property"))
                return true;
            if (!(Is(t, "if") || Is(t, "while") || Is(t, "select") || Is(t, "try") || Is(t, "with") ||
                  Is(t, "using") || Is(t, "synclock")))
                return false;
        } else if (Is(t, "sub") || Is(t, "function") || Is(t, "property") || Is(t, "event") ||
                   Is(t, "operator") || IsTypeKeyword(t) || Is(t, "declare")) {
            return false;
        }
        t = scan.PeekToken();
    }
    return false;
}

// special-sub -> modifiers "Sub" ("New" | "Finalize") "(" parameters ")" [body "End Sub"]
bool AX_VBParse::ParseSpecialSub(AN_Class& record, bool constructor)
{
    // Reads the head of a constructor or destructor. It differs from ParseOperation in having no
    // return type, clauses or type parameters, and both kinds end with "End Sub".
    AX_VBScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record);
    if (constructor)
        method->SetConstructor();
    else
        method->SetDestructor();
    bool mustOverride = false;
    bool isDelegate = false;
    bool custom = false;
    ReadOperationModifiers(record, *method, mustOverride, isDelegate, custom);
    bool hasBody = !mustOverride;
    if (!mustOverride && IsWord(record.keyword, L"interface")) {
        // The same rule as in ParseOperation: a member of an interface has no body, so none may be
        // looked for.
        method->AddModifier(wxS("abstract"));
        hasBody = false;
    }
    if (Is(scan.token, "sub"))
        scan.NextToken();
    method->SetName(scan.token);
    scan.NextToken();
    if (!IsChar(scan.token, '('))
        return Fail(836);
    scan.NextToken();
    ParseParameters(*method);
    if (!IsChar(scan.token, ')'))
        return Fail(849);
    method->uuid = scan.ReadElementKey(false);
    if (LineHasExclusionMarker(CurrentTokenEnd())) {
        record.RemoveOperation(method);
        method = nullptr;
    }
    // The method may be null here after the marker; its body is then read and dropped.
    if (hasBody)
        return ReadOperationBody(method, "sub");
    scan.NextToken();
    return true;
}

// declare -> modifiers "Declare" [charset] ("Sub" | "Function") name "Lib" literal
//            ["Alias" literal] "(" parameters ")" [As type]
bool AX_VBParse::ParseDeclare(AN_Class& record)
{
    // An external procedure has a head only, so no body is read whatever the modifiers say.
    AX_VBScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record);
    bool mustOverride = false;
    bool isDelegate = false;
    bool custom = false;
    ReadOperationModifiers(record, *method, mustOverride, isDelegate, custom);
    method->AddModifier(wxS("extern"));
    scan.NextToken();
    // Used when no character set is written. The parts are joined with blanks: library L with
    // alias A and no character set gives "Default L A".
    wxString characterSet = "Default";
    if (Is(scan.token, "ansi") || Is(scan.token, "unicode") || Is(scan.token, "auto")) {
        characterSet = scan.token;
        scan.NextToken();
    }
    const wxString keyword = Low(scan.token);
    if (!IsWord(keyword, L"sub") && !IsWord(keyword, L"function"))
        return Fail(1145);
    method->SetName(scan.NextToken());
    scan.NextToken();
    if (!Is(scan.token, "lib"))
        return Fail(1156);
    wxString library = characterSet + " " + scan.NextToken();
    scan.NextToken();
    if (Is(scan.token, "alias")) {
        library += " " + scan.NextToken();
        scan.NextToken();
    }
    method->externalLibrary = library;
    if (!IsChar(scan.token, '('))
        return Fail(1173);
    scan.NextToken();
    ParseParameters(*method);
    if (!IsChar(scan.token, ')'))
        return Fail(1186);
    method->uuid = scan.ReadElementKey(false);
    if (IsWord(keyword, L"function")) {
        scan.NextToken();
        if (!Is(scan.token, "as"))
            return Fail(1205);
        scan.NextToken();
        wxString returnType;
        ReadQualifiedName(returnType);
        PeekBracketSuffix(returnType);
        method->SetReturnType(returnType);
    }
    // Comes after the last use of the method, since removing it ends its life.
    if (LineHasExclusionMarker(CurrentTokenEnd()))
        record.RemoveOperation(method);
    scan.NextToken();
    return true;
}

// field -> modifiers group {"," group}; group -> name {"," name} [As [New] type] ["=" value]
bool AX_VBParse::ParseField(AN_Class& record)
{
    // One declaration can make several attributes, in groups. "Dim a, b As Integer, c(3) As
    // String" gives a and b the type Integer and c the type "String(3)"; all three share the
    // comment, key line and modifiers.
    AX_VBScan& scan = *m_scan;
    wxString comment;
    wxString ignoredAttributes;
    ReadBasicComment(scan, DeclarationStart(), comment, ignoredAttributes);
    // Generated code says with its key line what the field is in the model
    // (an attribute or an association's role), not a dependency on its type.
    const wxString keyLine = scan.KeyLineAbove(DeclarationStart());
    // Tested before a token is consumed; a marked line is dropped as a whole, with every name on
    // it.
    if (LineHasExclusionMarker(DeclarationStart())) {
        scan.SkipToLineEnd();
        scan.NextToken();
        return true;
    }
    std::vector<wxString> modifiers;
    while (IsModifier(scan.token)) {
        // A constant belongs to its type, as a Shared member does.
        if (Is(scan.token, "const"))
            modifiers.push_back(wxS("static"));
        modifiers.push_back(MapModifier(scan.token));
        scan.NextToken();
    }
    while (scan.token != LEX_EOF_TOKEN) {
        std::vector<std::pair<wxString, wxString>> names;
        while (true) {
            const wxString name = OneLine(scan.token);
            scan.NextToken();
            wxString suffix;
            ReadBracketSuffix(suffix);
            names.emplace_back(name, suffix);
            if (!IsChar(scan.token, ','))
                break;
            // A "," before "As" separates names of one group; after the type
            // or value it starts the next group (handled below).
            scan.NextToken();
        }
        // The type of names declared without an "As" part.
        wxString type = "Object";
        wxString typeSuffix;
        if (Is(scan.token, "as")) {
            scan.NextToken();
            const bool isNew = Is(scan.token, "new");
            if (isNew)
                scan.NextToken();
            wxString typeName;
            ReadTypeName(typeName);
            ReadBracketSuffix(typeSuffix);
            // The dependency is recorded once per group, not once per name.
            if (keyLine.empty())
                record.AddDependency(typeName);
            type = isNew ? "New " + typeName : typeName;
        }
        wxString value;
        if (IsChar(scan.token, '=')) {
            // A line end outside braces and parentheses always ends the value.
            value = OneLine(ReadInitialValue(scan, {"\n", ":,", false, true}));
            scan.NextToken();
        }
        for (const auto& [name, nameSuffix] : names) {
            auto variable = std::make_unique<AN_Variable>();
            variable->comment = comment;
            variable->keyLine = keyLine;
            for (const wxString& modifier : modifiers)
                variable->AddModifier(modifier);
            variable->SetName(name);
            // "m() As List(Of Integer)": the name's parentheses make an array
            // of the type, whatever parentheses the type holds itself.
            variable->SetType(type + typeSuffix + nameSuffix);
            variable->SetValue(value);
            record.AddAttribute(std::move(variable));
        }
        // A comma here starts another group with its own type and value, while the modifiers stay
        // in force. Anything else ends the declaration.
        if (!IsChar(scan.token, ',')) {
            if (IsChar(scan.token, ':'))
                scan.NextToken();
            break;
        }
        scan.NextToken();
    }
    scan.lastValidPos = scan.pos;
    return true;
}

void AX_VBParse::ParseParameters(AN_Method& method)
{
    // Expects the token just behind the opening parenthesis. An empty list returns at once; the
    // callers check that the token is then the closing parenthesis.
    AX_VBScan& scan = *m_scan;
    if (IsChar(scan.token, ')'))
        return;
    ParseParameter(method);
    while (IsChar(scan.token, ',')) {
        scan.NextToken();
        ParseParameter(method);
    }
}

// parameter -> {ByVal | ByRef | Optional | ParamArray} name [suffix] [As type] ["=" default]
void AX_VBParse::ParseParameter(AN_Method& method)
{
    AX_VBScan& scan = *m_scan;
    auto made = std::make_unique<AN_Argument>();
    // Taken before the method becomes the owner, as type, name and default are filled in only at
    // the end.
    AN_Argument& argument = *made;
    method.AddArgument(std::move(made));
    wxString type;
    // ByVal is how a parameter is passed without a word: it is no part of
    // the type ("ByVal x As Integer" is of type Integer).
    while (Is(scan.token, "paramarray") || Is(scan.token, "byval") || Is(scan.token, "byref") ||
           Is(scan.token, "optional")) {
        // The other passing words stay in front of the type: "ByRef x As Integer" is of type
        // "ByRef Integer", and "ParamArray args() As Object" of type "ParamArray Object()".
        if (!Is(scan.token, "byval"))
            type += scan.token + " ";
        scan.NextToken();
    }
    wxString name = scan.token;
    scan.NextToken();
    wxString nameSuffix;
    ReadBracketSuffix(nameSuffix);
    if (Is(scan.token, "as")) {
        scan.NextToken();
        wxString typeName;
        wxString typeSuffix;
        ReadTypeName(typeName);
        ReadBracketSuffix(typeSuffix);
        type += typeName + typeSuffix + nameSuffix;
    } else {
        type += "Object" + nameSuffix;
    }
    AX_LexScan::JoinLines(type);
    AX_LexScan::JoinLines(name);
    scan.SplitTypeAndName(type, name);
    argument.SetType(type);
    argument.SetName(name);
    if (IsChar(scan.token, '=')) {
        argument.SetDefault(OneLine(scan.ReadArgument()));
        scan.NextToken();
    }
}

// body -> raw-text "End" keyword
bool AX_VBParse::ReadOperationBody(AN_Method* method, const wxString& keyword)
{
    AX_VBScan& scan = *m_scan;
    // Comments are part of a body's text, so they are kept while it is read. The setting is turned
    // back right after, since the rest of the parser expects to meet no comments.
    scan.dropComments = false;
    wxString body = scan.ReadUntilEnd(keyword);
    scan.dropComments = true;
    scan.StepBack();
    scan.NextToken();
    // The word behind "End" must be the operation's own keyword; a body that ran into another kind
    // of end fails.
    if (Low(scan.token) != keyword)
        return Fail(771);
    scan.NextToken();
    // An operation left out by its marker has no record, but its text has been consumed all the
    // same.
    if (method) {
        CleanOperationBody(body, "VB");
        method->SetBody(body);
    }
    return true;
}
