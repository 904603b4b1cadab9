/*
 * Builds AN_Class records from the Java text held by the scanner. The package and imports are read
 * first, then each type declaration gets a record and its body is read member by member, recursing
 * for nested types. Members are told apart by looking ahead and restoring the scanner, then read
 * by the matching method. All methods share scan.pos and scan.token: the token is the one last
 * read and pos stands just behind it, so each method must leave the token where its caller expects
 * it. A failure leaves a code in the scanner and unwinds as false.
 */
#include "reverse/AX_JavaParse.h"

#include "reverse/AX_LexScan.h"

#include <algorithm>
#include <memory>

namespace {

// The lengths are compared first, so most tokens are rejected without comparing their text.
bool IsEnd(const wxString& t)
{
    return t.length() == LEX_EOF_TOKEN.length() && t == LEX_EOF_TOKEN;
}

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

wxString OneLine(wxString text)
{
    AX_LexScan::JoinLines(text);
    return text;
}

wxString Scoped(wxString text)
{
    // "java.util.List" becomes "java::util::List". Each dot is replaced, so text that may hold an
    // ellipsis must not come through here; ReadType does its own replacement.
    text.Replace(".", "::");
    return text;
}

bool IsTypeKeyword(const wxString& t)
{
    return IsWord(t, L"class") || IsWord(t, L"interface") || IsWord(t, L"enum");
}

} // namespace

// The scanner is held by reference and must outlive the parser. The given path stays in force for
// the records unless the source has a package line, which replaces it.
AX_JavaParse::AX_JavaParse(AX_LexScan& scanner, const wxString& packagePath) : scan(scanner)
{
    file = packagePath;
    language = 2;
}

AX_JavaParse::~AX_JavaParse() = default;

bool AX_JavaParse::IsModifier(const wxString& word)
{
    // "default" marks an interface's method with a body of its own.
    return IsOneOf(word, L"abstract", L"final", L"public", L"protected", L"private", L"static",
        L"transient", L"volatile", L"native", L"synchronized", L"strictfp", L"default");
}

wxString AX_JavaParse::MapModifier(const wxString& word, bool forAttribute)
{
    // The same Java word has two meanings in the model: on a class or method "final" becomes
    // "leaf", on a field "frozen". Other words pass unchanged.
    if (IsWord(word, L"final"))
        return forAttribute ? "frozen" : "leaf";
    return word;
}

bool AX_JavaParse::IsDelimiterToken(const wxString& word) const
{
    // The empty test comes first because word[0] needs a character to read.
    return !word.empty() && scan.IsDelimiter(word[0]);
}

// Returns false in every case, so that a caller can record the code and leave in one statement.
bool AX_JavaParse::Fail(int code)
{
    scan.SetErrorPos(0);
    scan.internalCode = code;
    return false;
}

bool AX_JavaParse::Parse()
{
    return ParseCompilationUnit();
}

bool AX_JavaParse::ParseCompilationUnit()
{
    scan.lastValidPos = scan.pos;
    scan.SkipPast(';', false);
    scan.NextToken();
    namespaceName.clear();
    spare.clear();
    if (IsWord(scan.token, L"package")) {
        file = Scoped(Trimmed(scan.ReadUntil(';', ';')));
        scan.SkipPast(';', false);
        scan.NextToken();
    }
    while (IsWord(scan.token, L"import")) {
        const wxString imported = Trimmed(scan.ReadUntil(';', ';'));
        scan.NextToken();
        scan.SkipPast(';', false);
        scan.NextToken();
        // Imports collect in one string parted by ";": java.util.List and java.io.File give
        // "java::util::List;java::io::File". Replacing over the whole string is harmless, as
        // earlier entries have no dots left.
        if (!namespaceName.empty())
            namespaceName += ";";
        namespaceName += imported;
        namespaceName.Replace(".", "::");
    }
    bool ok = true;
    while (ok && !IsEnd(scan.token)) {
        // Tokens that can't begin a type here are passed over until a modifier, a type keyword or
        // the end of the text.
        while (!IsEnd(scan.token) && !IsTypeKeyword(scan.token) && !IsModifier(scan.token))
            scan.NextToken();
        if (IsEnd(scan.token))
            break;
        ok = ParseTypeDeclaration(nullptr);
        scan.SkipPast(';', true);
        scan.CurrentToken();
    }
    return ok;
}

bool AX_JavaParse::ParseTypeDeclaration(AN_Class* outerRecord)
{
    scan.CurrentToken();
    scan.lastValidPos = scan.pos;
    // Tested before the count is raised, so this return leaves depth balanced. From here on each
    // way out must lower it again.
    if (depth >= kMaxNesting)
        return Fail(1150);
    ++depth;
    auto owned = std::make_unique<AN_Class>(language);
    AN_Class* r = owned.get();
    r->packagePath = Trimmed(file);
    // pos stands behind the current token, so its length is taken off to find where the
    // declaration starts: pos 20 with "public" gives 14. This has to happen before the modifier
    // loop moves on.
    const int declarationStart = scan.pos - static_cast<int>(scan.token.length());
    ReadJavaComment(scan, declarationStart, r->documentation, r->annotations);
    ApplyClassKeyLine(*r, scan.KeyLineAbove(declarationStart), false, false);

    // Modifiers, and annotations written among them.
    wxString modifierText;
    while (true) {
        if (scan.token.StartsWith(wxS("@")) && !IsWord(scan.token, L"@interface")) {
            SkipAnnotations();
        } else if (IsModifier(scan.token)) {
            // The words are kept twice: as written, for the text of an annotation type, and
            // mapped, for the record.
            modifierText += scan.token + " ";
            r->AddModifier(MapModifier(scan.token, false));
            scan.NextToken();
        } else {
            break;
        }
    }

    // An annotation type gets no record in classes: the one made above is dropped on return. Its
    // source is rebuilt as text instead and waits in annotationTypes for the next ordinary type.
    // depth is lowered at once because both returns in this branch bypass the end of the method.
    if (IsWord(scan.token, L"@interface")) {
        --depth;
        wxString text;
        if (!r->documentation.empty())
            text += r->documentation + "\n";
        if (!r->annotations.empty())
            text += r->annotations + "\n";
        text += modifierText + "@interface " + scan.NextToken();
        if (!IsChar(scan.NextToken(), '{'))
            return Fail(294);
        // ReadBalanced gives the text between the braces, and the closing brace is fetched as the
        // next token.
        text += " {" + scan.ReadBalanced('}', '{', '}');
        text += scan.NextToken();
        if (!annotationTypes.empty())
            annotationTypes += "\n";
        annotationTypes += text;
        scan.NextToken();
        return true;
    }
    // The collected annotation types go in front of the first ordinary type that follows, and
    // clearing them keeps a later type from repeating them.
    if (!annotationTypes.empty()) {
        r->precedingText = annotationTypes + "\n\n";
        annotationTypes.clear();
    }
    // Down to kKeepDepth levels the record moves into classes. Deeper types are still parsed, so
    // that the scanner gets past them, but stay in owned and are freed on return. r is valid in
    // both cases.
    if (depth <= kKeepDepth)
        classes.push_back(std::move(owned));
    r->outer = outerRecord;
    // Only a top-level type carries the import list; nested types do not repeat it.
    if (depth == 1)
        r->imports = namespaceName;

    bool ok = true;
    // From here errors go into ok instead of returning, so that the clean-up and the lowering of
    // depth below always run.
    if (!IsTypeKeyword(scan.token)) {
        ok = Fail(246);
    } else {
        r->keyword = scan.token;
        wxString name = scan.NextToken();
        // A dotted name is put together from its tokens: with "A" current and "." ahead, two steps
        // add "." and "B" to give "A.B".
        while (!IsEnd(scan.token) && !IsChar(scan.CurrentToken(), '.') && IsChar(scan.PeekToken(), '.')) {
            name += scan.NextToken();
            name += scan.NextToken();
        }
        r->name = Trimmed(name);
        scan.NextToken();
        if (IsChar(scan.token, '<')) {
            ok = ParseTypeParameters(*r);
            if (ok)
                scan.CurrentToken();
        }
        if (ok)
            ok = ParseHeritage(*r);
        if (ok) {
            if (!IsChar(scan.CurrentToken(), '{')) {
                ok = Fail(294);
            } else {
                scan.NextToken();
                // Both body parsers expect the token behind the "{" as the current one.
                ok = IsWord(r->keyword, L"enum") ? ParseEnumBody(*r) : ParseClassBody(*r);
                if (ok && !IsChar(scan.CurrentToken(), '}'))
                    scan.SkipPast(';', true);
            }
        }
    }
    // owned is still set only for a type nested too deep to be kept. Its record dies at return, so
    // no kept record may go on pointing to it as its outer type.
    if (owned) {
        for (auto& kept : classes)
            if (kept->outer == r)
                kept->outer = nullptr;
    }
    --depth;
    return ok;
}

// Reads one parameter per round, starting on "<" or ",". A comma inside nested angle brackets does
// not split: "<K extends Comparable<K>, V>" gives two parameters.
bool AX_JavaParse::ParseTypeParameters(AN_Class& record)
{
    do {
        wxString text = OneLine(scan.ReadBalanced('>', ',', '<', '>'));
        wxString defaultValue;
        const int eq = text.Find('=', true);
        if (eq != wxNOT_FOUND) {
            defaultValue = OneLine(text.Mid(eq + 1));
            text = text.Left(eq + 1);
        }
        text.Trim(true).Trim(false);
        wxString name = text;
        wxString bound;
        // The first blank parts the name from the bound: "K extends Comparable<K>" gives "K" and
        // "extends Comparable<K>". Without a blank the whole text is the name and the bound stays
        // empty.
        for (size_t i = 0; i < text.length(); ++i) {
            if (IsBlankChar(text[i])) {
                name = text.Left(i);
                bound = OneLine(text.Mid(i + 1));
                break;
            }
        }
        auto argument = std::make_unique<AN_Argument>();
        argument->SetName(name);
        argument->SetType(bound);
        argument->SetDefault(defaultValue);
        record.AddTemplateParameter(std::move(argument));
        scan.NextToken();
    } while (IsChar(scan.token, ','));
    if (!IsChar(scan.token, '>'))
        return Fail(386);
    scan.NextToken();
    return true;
}

// Round 0 reads "extends" into base classes, round 1 "implements" into realizations. A missing
// clause is simply skipped, and an interface that extends several others gets a base class for
// each.
bool AX_JavaParse::ParseHeritage(AN_Class& record)
{
    for (int list = 0; list < 2; ++list) {
        const char* word = list == 0 ? "extends" : "implements";
        if (scan.CurrentToken() != word)
            continue;
        if (list == 0)
            scan.lastValidPos = scan.pos;
        do {
            scan.NextToken();
            wxString name;
            int angle = 0;
            // A name ends at a comma only outside angle brackets, so "Map<K, V>" stays one name.
            // The word "implements" also ends it, which leaves that word current for the second
            // round.
            while (!(IsChar(scan.token, '{') || IsWord(scan.token, L"implements") || IsEnd(scan.token) ||
                     (IsChar(scan.token, ',') && angle == 0))) {
                if (IsChar(scan.token, '<'))
                    ++angle;
                else if (IsChar(scan.token, '>'))
                    --angle;
                // Tokens carry no blanks, so one is put back between two words only: "Box<?
                // extends T>" keeps its blanks, while no blank appears beside a bracket or dot.
                if (!name.empty() && !scan.IsDelimiter(name.Last()) && !scan.IsDelimiter(scan.token[0]))
                    name += " ";
                name += scan.token;
                scan.NextToken();
            }
            name = Scoped(OneLine(name));
            if (list == 0)
                record.AddBaseClass(name, wxEmptyString);
            else
                record.AddRealization(name);
        } while (IsChar(scan.token, ','));
    }
    return true;
}

bool AX_JavaParse::ParseClassBody(AN_Class& record)
{
    if (IsChar(scan.CurrentToken(), '}')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        return true;
    }
    bool ok = true;
    int memberStart = scan.pos;
    while (ok && !IsChar(scan.token, '}') && !IsEnd(scan.token)) {
        memberStart = scan.pos;
        const wxString startToken = scan.token;
        // The order of these tests matters. IsMethodAhead only looks for a "(" before any "=" or
        // ";", which an initializer block, a nested class with methods and a constructor can show
        // as well, so the narrower tests go first. What none of them claims is read as a field.
        if (IsInitializerAhead()) {
            // Steps over "static", as ParseBlock must start on the "{". Passing null reads the
            // block without keeping its text.
            if (IsWord(scan.token, L"static"))
                scan.NextToken();
            spare.clear();
            throws.clear();
            ok = ParseBlock(nullptr);
        } else if (IsTypeDeclarationAhead()) {
            ok = ParseTypeDeclaration(&record);
        } else if (IsConstructorAhead(record)) {
            ok = ParseOperation(record, true);
        } else if (IsMethodAhead()) {
            ok = ParseOperation(record, false);
        } else if (!IsChar(scan.CurrentToken(), '}')) {
            ok = ParseField(record);
        }
        scan.SkipPast(';', false);
        scan.CurrentToken();
        if (ok && scan.pos == memberStart && scan.token == startToken)
            return Fail(1160);
    }
    if (!ok)
        return false;
    if (!IsChar(scan.token, '}')) {
        Fail(551);
        // Set after Fail, so that this position is the last one written.
        scan.errorPos = memberStart;
        return false;
    }
    scan.NextToken();
    return true;
}

// Reads the constants up to ";" or "}", then leaves the rest to ParseClassBody. In "enum E { A, B;
// int x; }" that is the field x. Without a ";" the current token is "}", which ParseClassBody
// takes as an empty body.
bool AX_JavaParse::ParseEnumBody(AN_Class& record)
{
    if (IsChar(scan.CurrentToken(), '}')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        return true;
    }
    bool ok = true;
    while (ok && !IsChar(scan.token, '}') && !IsChar(scan.token, ';') && !IsEnd(scan.token)) {
        const int start = scan.pos;
        const wxString startToken = scan.token;
        if (IsInitializerAhead()) {
            if (IsWord(scan.token, L"static"))
                scan.NextToken();
            spare.clear();
            throws.clear();
            ok = ParseBlock(nullptr);
            scan.SkipPast(';', false);
        } else if (!IsChar(scan.token, '}')) {
            // The constant reads its own stop: the ";" that ends the constant
            // list stays the current token instead of being passed over.
            ok = ParseEnumConstant(record);
        }
        scan.CurrentToken();
        if (ok && scan.pos == start && scan.token == startToken)
            return Fail(1160);
    }
    if (!ok)
        return false;
    if (IsChar(scan.token, ';'))
        scan.NextToken();
    return ParseClassBody(record);
}

bool AX_JavaParse::IsInitializerAhead()
{
    const wxString t = scan.CurrentToken();
    // "static" alone proves nothing, since it also begins fields, methods and types; only a "{"
    // right behind it makes an initializer.
    return IsChar(t, '{') || (IsWord(t, L"static") && IsChar(scan.PeekToken(), '{'));
}

bool AX_JavaParse::IsTypeDeclarationAhead()
{
    // Annotations are passed as the method test passes them, so an annotated
    // member type ("@SuppressWarnings(...) static class Node") is a type.
    const int savedPos = scan.pos;
    // SkipAnnotations and NextToken really move the scanner, so both position and token are saved
    // and put back before the answer is given.
    const wxString savedToken = scan.token;
    scan.CurrentToken();
    wxString t = scan.token;
    while (true) {
        if (t.StartsWith(wxS("@")) && !IsWord(t, L"@interface")) {
            SkipAnnotations();
            t = scan.CurrentToken();
        } else if (IsModifier(t)) {
            t = scan.NextToken();
        } else {
            break;
        }
    }
    scan.pos = savedPos;
    scan.token = savedToken;
    scan.CurrentToken();
    return IsTypeKeyword(t) || IsWord(t, L"@interface");
}

bool AX_JavaParse::IsConstructorAhead(const AN_Class& record)
{
    wxString t = scan.CurrentToken();
    // The loop needs successive peeks to move forward: for "public Node(" they give "Node", then
    // "(". The "(" is required because a field of the class's own type, such as "Node next;",
    // begins with the same name.
    while (IsModifier(t))
        t = scan.PeekToken();
    return t == record.name && IsChar(scan.PeekToken(), '(');
}

bool AX_JavaParse::IsMethodAhead()
{
    const int savedPos = scan.pos;
    const wxString savedToken = scan.token;
    // Annotations are passed first, as the "(" of their arguments would be taken for a method's.
    SkipAnnotations();
    wxString t = scan.CurrentToken();
    while (IsModifier(t))
        t = scan.PeekToken();
    // Whichever of "=", "(" and ";" comes first decides. "int size()" meets "(" and is a method;
    // "int n = f(1);" meets "=" first and is a field.
    while (!IsChar(t, '=') && !IsChar(t, '(') && !IsChar(t, ';') && !IsEnd(t))
        t = scan.PeekToken();
    scan.pos = savedPos;
    scan.token = savedToken;
    scan.CurrentToken();
    return IsChar(t, '(');
}

// ----------------------------------------------------------- members

bool AX_JavaParse::SkipAnnotations()
{
    while (scan.token.StartsWith(wxS("@")) && !IsWord(scan.token, L"@interface")) {
        // A qualified annotation name ("@jdk.internal.Contended") is one name.
        while (IsChar(scan.NextToken(), '.'))
            scan.NextToken();
        if (IsChar(scan.token, '(')) {
            scan.ReadBalanced(')', '(', ')');
            // The first step lands on ")", the second on the token behind the annotation, where
            // the loop looks for another one.
            scan.NextToken();
            scan.NextToken();
        }
    }
    return true;
}

// Appends to the throws member, so the caller must clear it first. "throws IOException,
// SQLException" gives one name per line with a comma between them. Dots of a qualified name are
// kept here, not turned into "::".
void AX_JavaParse::ReadThrows()
{
    if (!IsWord(scan.CurrentToken(), L"throws"))
        return;
    do {
        throws += scan.NextToken();
        scan.NextToken();
        while (IsChar(scan.token, '.')) {
            throws += ".";
            throws += scan.NextToken();
            scan.NextToken();
        }
        if (IsChar(scan.token, ','))
            throws += ",\n     ";
    } while (IsChar(scan.token, ','));
    throws += "\n";
}

bool AX_JavaParse::ParseBlock(AN_Method* method)
{
    if (!IsChar(scan.token, '{'))
        return Fail(706);
    // dropComments is off only while the raw body is read, and is set again before any return that
    // follows.
    scan.dropComments = false;
    const wxString raw = scan.ReadBalanced('}', '{', '}');
    scan.dropComments = true;
    if (method) {
        // The raw text comes without its outer braces, so they are put back.
        wxString body = "{" + raw + "}";
        CleanOperationBody(body, wxEmptyString);
        method->SetBody(body);
    }
    if (!IsChar(scan.NextToken(), '}'))
        return Fail(726);
    scan.SkipPast(';', false);
    scan.NextToken();
    return true;
}

bool AX_JavaParse::ParseOperation(AN_Class& record, bool constructor)
{
    scan.lastValidPos = scan.pos;
    SkipAnnotations();
    scan.CurrentToken();
    auto owned = std::make_unique<AN_Method>();
    AN_Method* m = owned.get();
    // The record owns the method from here on and m only borrows it. A failure further down
    // therefore leaves the partly read method in the record.
    record.AddOperation(std::move(owned));
    ReadJavaComment(scan, scan.pos - static_cast<int>(scan.token.length()), m->comment, m->attributeText);
    if (constructor)
        m->SetConstructor();
    while (true) {
        if (IsModifier(scan.token)) {
            m->AddModifier(MapModifier(scan.token, false));
            scan.NextToken();
        } else if (scan.token.StartsWith(wxS("@")) && !IsWord(scan.token, L"@interface")) {
            SkipAnnotations();
        } else {
            break;
        }
    }
    // The methods of an interface are public without saying so (a private
    // one says so).
    const auto declared = [m](const char* word) {
        return std::find(m->modifiers.begin(), m->modifiers.end(), word) != m->modifiers.end();
    };
    if (IsWord(record.keyword, L"interface") && !declared("public") && !declared("private") && !declared("protected"))
        m->AddModifier(wxS("public"));
    if (constructor) {
        m->SetName(scan.token);
        if (!IsChar(scan.NextToken(), '('))
            return Fail(786);
    } else {
        // Type parameters of a generic method stand before its return type: "<T> T pick(" stores
        // "<T>" and goes on with "T".
        if (IsChar(scan.token, '<')) {
            m->functionTemplate = "<" + scan.ReadBalanced('>', '<', '>') + ">";
            scan.NextToken();
            scan.NextToken();
        }
        wxString type;
        // ReadType stops on the last token before the "(", so the current token is then the
        // method's name.
        ReadType(type);
        m->SetReturnType(type);
        m->SetName(Trimmed(scan.token));
        if (!IsChar(scan.NextToken(), '('))
            return Fail(891);
    }
    scan.NextToken();
    const bool parametersOk = ParseParameters(*m);
    // Both strings are members shared between operations and are cleared so that nothing from an
    // earlier one is carried over.
    spare.clear();
    throws.clear();
    if (parametersOk) {
        if (!IsChar(scan.CurrentToken(), ')'))
            return Fail(constructor ? 799 : 904);
        m->uuid = scan.ReadElementKey(false);
        scan.NextToken();
        if (!constructor) {
            wxString suffix;
            // Java allows array brackets behind the parameter list: "int f()[]" collects "[]" here
            // and the return type becomes "int[]".
            while (IsChar(scan.token, '[')) {
                suffix += scan.token;
                suffix += scan.NextToken();
                scan.NextToken();
            }
            m->SetReturnType(m->returnType + suffix);
        }
        ReadThrows();
    }
    scan.CurrentToken();
    const bool hasBody = !IsChar(scan.token, ';');
    if (scan.HasTrailingPlusComment(wxS("noeng"), hasBody)) {
        // m is set to null because the record gives the method up. The text must still be
        // consumed, so ParseBlock below runs with null and keeps nothing.
        record.RemoveOperation(m);
        m = nullptr;
    }
    bool ok = true;
    if (hasBody) {
        ok = ParseBlock(m);
    } else {
        scan.SkipPast(';', false);
        scan.NextToken();
        // Without a body the operation is marked abstract unless it already is: "int size();" in
        // an interface ends up public and abstract.
        if (m && !constructor && std::find(m->modifiers.begin(), m->modifiers.end(),
            wxS("abstract")) == m->modifiers.end())
            m->AddModifier(MapModifier(wxS("abstract"), false));
    }
    if (m) {
        m->initializer = Trimmed(spare);
        m->throws = Trimmed(throws);
    }
    spare.clear();
    throws.clear();
    return ok;
}

// The raw initial value of a field or the arguments of an enum constant: up
// to a stop outside parentheses and braces. A ";" there always ends it, as
// "<" may be a shift or a comparison; a "," ends a field value only outside
// the angle brackets of generic types.
wxString AX_JavaParse::ReadValue()
{
    wxString out;
    int p = scan.pos;
    int paren = 0;
    int brace = 0;
    int angle = 0;
    scan.directiveSeen = false;
    while (scan.SkipComments(out, p)) {
        // Quoted text is copied whole, so a ";" or bracket inside a string does not count.
        if (scan.ReadQuoted(out, p))
            continue;
        const wxChar c = scan.text[p];
        // In "new HashMap<K, V>(), next" the first comma is met with angle at 1 and kept; the
        // second is met with all counts at 0 and ends the value.
        if (paren == 0 && brace == 0 && (c == ';' || (c == ',' && angle == 0)))
            break;
        // Closing signs count only while one is open, so a stray one can't push a count below zero
        // and hide the stop.
        if (c == '(')
            ++paren;
        else if (c == ')' && paren > 0)
            --paren;
        else if (c == '{')
            ++brace;
        else if (c == '}' && brace > 0)
            --brace;
        else if (paren == 0 && brace == 0 && c == '<')
            ++angle;
        else if (paren == 0 && brace == 0 && c == '>' && angle > 0)
            --angle;
        out += c;
        ++p;
    }
    // pos is left on the stop character, so the caller's NextToken returns the "," or ";" itself.
    scan.pos = p;
    scan.token = out;
    return out;
}

// Reads one declaration with all its declarators. What they share, namely comment, modifiers and
// type, is gathered in prototype and copied to each variable, while name, array suffix and value
// belong to one declarator.
bool AX_JavaParse::ParseField(AN_Class& record)
{
    SkipAnnotations();
    scan.CurrentToken();
    AN_Variable prototype;
    const int declarationStart = scan.pos - static_cast<int>(scan.token.length());
    ReadJavaComment(scan, declarationStart, prototype.comment, prototype.attributeText);
    prototype.keyLine = scan.KeyLineAbove(declarationStart);
    while (IsModifier(scan.token)) {
        prototype.AddModifier(MapModifier(scan.token, true));
        scan.NextToken();
    }
    // The fields of an interface are its public static constants.
    if (IsWord(record.keyword, L"interface"))
        for (const char* implied : {"public", "static", "frozen"})
            if (std::find(prototype.modifiers.begin(), prototype.modifiers.end(), implied) == prototype.modifiers.end())
                prototype.AddModifier(implied);
    wxString type;
    wxString name;
    ReadType(type);
    ReadDeclaratorName(name);
    // Brackets behind the name carry ReadType past it: "int a[] =" leaves "int a[" as type and "]"
    // as name, so the two have to be parted again.
    scan.SplitTypeAndName(type, name);
    // Stored before MoveArraySuffix works on the local copy, so brackets of the first declarator
    // do not reach the next: in "int a[], b" the variable b starts from plain "int".
    prototype.type = type;
    if (IsWord(record.keyword, L"enum"))
        prototype.AddModifier(wxS("enum_attribute"));

    auto first = std::make_unique<AN_Variable>();
    first->Assign(prototype);
    AX_LexScan::MoveArraySuffix(type, name);
    first->SetType(type);
    first->SetName(name);
    AN_Variable* v = first.get();
    record.AddAttribute(std::move(first));
    if (IsChar(scan.CurrentToken(), '=')) {
        v->SetValue(OneLine(ReadValue()));
        scan.NextToken();
    }
    // Done only after the value has been read, as v must not be used once it is removed. Further
    // declarators are still read below.
    if (scan.HasTrailingPlusComment(wxS("noeng"), false))
        record.RemoveAttribute(v);
    while (IsChar(scan.CurrentToken(), ',')) {
        scan.NextToken();
        auto d = std::make_unique<AN_Variable>();
        d->Assign(prototype);
        wxString dName;
        ReadDeclaratorName(dName);
        if (!dName.empty() && scan.IsDelimiter(dName[0]))
            dName.Remove(0, 1);
        wxString dType = prototype.type;
        AX_LexScan::MoveArraySuffix(dType, dName);
        d->SetType(dType);
        d->SetName(dName);
        AN_Variable* dv = d.get();
        record.AddAttribute(std::move(d));
        if (IsChar(scan.CurrentToken(), '=')) {
            dv->SetValue(OneLine(ReadValue()));
            scan.NextToken();
        }
    }
    if (!IsChar(scan.CurrentToken(), ';'))
        return Fail(1126);
    scan.SkipPast(';', false);
    scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

// Expects the constant's name as the current token and keeps everything up to the stop as its
// value: "RED(1, 2), GREEN" gives RED the value "(1, 2)", since the inner comma is met with paren
// at 1.
bool AX_JavaParse::ParseEnumConstant(AN_Class& record)
{
    auto owned = std::make_unique<AN_Variable>();
    AN_Variable* v = owned.get();
    v->SetName(scan.token);
    record.AddAttribute(std::move(owned));
    // Up to ",", "}" or ";" outside parentheses and braces: arguments and a
    // constant's class body are kept whole, and the list's own ";" ends it.
    wxString value;
    int p = scan.pos;
    int paren = 0;
    int brace = 0;
    scan.directiveSeen = false;
    while (scan.SkipComments(value, p)) {
        if (scan.ReadQuoted(value, p))
            continue;
        const wxChar c = scan.text[p];
        if (paren == 0 && brace == 0 && (c == ',' || c == '}' || c == ';'))
            break;
        if (c == '(')
            ++paren;
        else if (c == ')' && paren > 0)
            --paren;
        else if (c == '{')
            ++brace;
        else if (c == '}' && brace > 0)
            --brace;
        value += c;
        ++p;
    }
    scan.pos = p;
    scan.token = value;
    v->SetValue(OneLine(value));
    // Only a "," is passed over. A "}" or ";" stays current, because ParseEnumBody ends its loop
    // on it.
    if (IsChar(scan.NextToken(), ','))
        scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

bool AX_JavaParse::ParseParameters(AN_Method& method)
{
    if (IsChar(scan.CurrentToken(), ')'))
        return true;
    // Counts from 1 and serves only to name parameters that have no name of their own.
    int number = 1;
    ParseParameter(method, number);
    while (IsChar(scan.CurrentToken(), ',')) {
        scan.NextToken();
        ParseParameter(method, ++number);
    }
    return true;
}

bool AX_JavaParse::ParseParameter(AN_Method& method, int number)
{
    auto owned = std::make_unique<AN_Argument>();
    AN_Argument* a = owned.get();
    method.AddArgument(std::move(owned));
    // Annotations of a parameter are passed as those of its method.
    SkipAnnotations();
    wxString type;
    ReadType(type);
    wxString name = IsEnd(scan.token) ? wxString() : scan.token;
    scan.SplitTypeAndName(type, name);
    AX_LexScan::MoveArraySuffix(type, name);
    // A lone word is a type without a name. For "f(int)" ReadType stops at once, because ")"
    // follows, and "int" lands in name; it is moved to type and the name becomes "_n1".
    if (type.empty()) {
        type = name;
        name = wxString::Format("_n%d", number);
    }
    a->SetType(type);
    a->SetName(name);
    // Java has no default arguments: generated code keeps the model's value
    // in a comment behind the name ("int count /* = 5 */").
    wxString kept;
    {
        const wxString& text = scan.text;
        // The text is searched from just behind the name, so this has to come before the NextToken
        // below. A negative pos counts as the end of the text, where the comparison finds nothing.
        // The search does not cross a line break.
        size_t at = scan.pos < 0 ? text.length() : static_cast<size_t>(scan.pos);
        while (at < text.length() && IsBlankChar(text[at]) && text[at] != '\n')
            ++at;
        if (text.compare(at, 5, wxS("/* = ")) == 0) {
            const size_t end = text.find("*/", at + 5);
            if (end != wxString::npos) {
                kept = text.Mid(at + 5, end - at - 5);
                kept.Trim(true).Trim(false);
                kept.Replace("* /", "*/");
            }
        }
    }
    // A default written in the code itself wins over one kept in a comment.
    if (IsChar(scan.NextToken(), '=')) {
        a->SetDefault(OneLine(scan.ReadArgument()));
        scan.NextToken();
    } else if (!kept.empty()) {
        a->SetDefault(kept);
    }
    return true;
}

// Collects tokens until the one behind the current token ends the declaration's head. The current
// token, normally the name, is then left for the caller and is not part of the type. "Map<String,
// Integer> m;" gives "Map<String, Integer> " and stops on "m".
void AX_JavaParse::ReadType(wxString& out)
{
    out.clear();
    int angle = 0;
    while (true) {
        wxString t = scan.CurrentToken();
        wxString p = scan.PeekToken();
        if (IsChar(t, '[')) {
            // What stands inside the brackets is copied raw. The "]" becomes the current token and
            // is added below like any other.
            out += wxS('[');
            out += scan.ReadUntil(']', ']');
            scan.NextToken();
            t = scan.CurrentToken();
            p = scan.PeekToken();
        }
        if (IsEnd(t))
            break;
        if (IsChar(t, '<'))
            ++angle;
        else if (IsChar(t, '>'))
            --angle;
        // A comma or "=" ends the type only outside angle brackets, so the comma in "Map<String,
        // Integer>" is passed with angle at 1.
        if (((IsChar(p, ',') || IsChar(p, '=')) && angle <= 0) || IsChar(p, ';') || IsChar(p, '(') || IsChar(p, ')') ||
            IsEnd(p))
            break;
        out += t;
        const bool tDelimiter = IsDelimiterToken(t);
        const bool pDelimiter = IsDelimiterToken(p);
        // A blank goes before a word, unless "<" or "." precedes it, and never before a delimiter:
        // "int[] a" keeps its blank, "java.util.List" gets none.
        if (!IsChar(t, '.') && ((tDelimiter && !IsChar(t, '<') && !pDelimiter) || (!tDelimiter && !pDelimiter)))
            out += wxS(' ');
        scan.NextToken();
    }
    AX_LexScan::JoinLines(out);
    // The ellipsis of a variable parameter list stays as written.
    if (out.find('.') != wxString::npos) {
        // The ellipsis is parked as one control character first; otherwise its three dots would
        // turn into "::::::".
        out.Replace(wxS("..."), wxS("\x01"));
        out.Replace(wxS("."), wxS("::"));
        out.Replace(wxS("\x01"), wxS("..."));
    }
}

// Unlike ReadType, this takes the last token too and steps past it, so the caller finds "=", ","
// or ";" as the current token. For "b[]," the loop collects "b[" and stops on "]", which is added
// behind the loop.
void AX_JavaParse::ReadDeclaratorName(wxString& out)
{
    out.clear();
    int bracket = 0;
    while (true) {
        const wxString t = scan.CurrentToken();
        const wxString p = scan.PeekToken();
        if (IsEnd(t) || IsChar(p, ';') || IsChar(p, '=') || IsChar(p, '{') || IsChar(p, '}') || IsChar(p, '(') ||
            IsChar(p, ')') || IsEnd(p) ||
            (IsChar(p, ',') && bracket == 0))
            break;
        if (IsChar(p, '['))
            ++bracket;
        else if (IsChar(p, ']'))
            --bracket;
        out += t;
        scan.NextToken();
    }
    if (!IsEnd(scan.token))
        out += scan.token;
    AX_LexScan::JoinLines(out);
    scan.NextToken();
}
