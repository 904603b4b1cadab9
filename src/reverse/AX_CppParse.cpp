/*
 * Reads C++ text by recursive descent and turns it into class records with attributes, operations,
 * parameters and bodies. Parse walks the file level and hands each class definition to ParseClass,
 * whose body readers choose a reader for each member by lookahead. The lookaheads only peek and
 * leave the current token alone, while the readers consume tokens and move on to what follows. The
 * current access label, the nesting depth, the using list and the collected initializer and throw
 * texts are members shared by these steps. ParseImplementation takes existing records and searches
 * the scanner's text for their bodies and the start values of static members.
 */
#include "reverse/AX_CppParse.h"

#include "model/MTextUtil.h"
#include "reverse/AX_LexScan.h"

#include <algorithm>
#include <memory>

// One text for all parser objects, since it is static. Parse empties it, ParseForwardDeclaration
// appends one line per declaration, and ParseClass copies it into a record without an outer class.
// Such a record therefore lists the declarations read before it, not those that come later.
wxString AX_CppParse::forwardDeclarationText;

namespace {

// The mode tells ReadDeclaration what surrounds the declaration. It decides which character ends a
// function pointer, whether array pointers are looked for, and whether an unnamed declaration gets
// a numbered name.
constexpr int kFieldMode = 2;
constexpr int kOperationMode = 1;
constexpr int kParameterMode = 3;
// Bounds the candidates tried for one searched item: in FindMethodDefinition the uses that name
// the operation, in FindStaticDefinition all uses of the scope name.
constexpr int kMaxTries = 500;
// The limit is tested only before a new class is begun. A class already begun has all its
// operations looked up, even if the tenth failure falls among them.
constexpr int kMaxFailedLookups = 10;

enum MemberKind
{
    kConstructorKind,
    kMethodKind,
    kPropertyKind
};

// Comparing the lengths first settles a token of another length without looking at its characters.
// Open-ended loops must test for this token, because at the end of the text no closing character
// can come any more.
bool IsEnd(const wxString& t)
{
    return t.length() == LEX_EOF_TOKEN.length() && t == LEX_EOF_TOKEN;
}

bool IsClassKeyword(const wxString& t)
{
    return IsOneOf(t, L"class", L"interface", L"struct", L"union", L"enum");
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

// The declarator text with every occurrence of its identifier removed.
wxString DeclaratorSymbols(const wxString& declarator, const wxString& identifier)
{
    wxString symbols = declarator;
    if (!identifier.empty())
        symbols.Replace(identifier, wxEmptyString);
    return Trimmed(symbols);
}

} // namespace

AX_CppParse::AX_CppParse(AX_LexScan& scanner, const wxString& packagePath) : scan(scanner)
{
    file = packagePath;
    language = 1;
}

AX_CppParse::~AX_CppParse() = default;

// "const" is not in this list, so a leading "const" stays in the type text that ReadDeclaration
// collects. "friend" is in it, which lets a friend function pass the modifier loops and be read as
// an operation.
bool AX_CppParse::IsModifier(const wxString& word)
{
    return IsOneOf(word, L"virtual", L"static", L"public", L"protected", L"private", L"inline",
        L"transient", L"volatile", L"explicit", L"auto", L"register", L"mutable", L"extern",
        L"friend", L"ref", L"__gc", L"__sealed", L"__property");
}

// Only "const" is renamed. It reaches this function from behind a parameter list, through
// SkipTrailingSpecifiers, and FindMethodDefinition later looks for the word "frozen" to tell a
// const overload from its twin.
wxString AX_CppParse::MapModifier(const wxString& word)
{
    return IsWord(word, L"const") ? wxString("frozen") : word;
}

// Only the first character is tested, so a longer token that begins with a delimiter counts as
// one. An empty token counts as none, which callers must rule out themselves where it matters.
bool AX_CppParse::IsDelimiterToken(const wxString& word) const
{
    return !word.empty() && scan.IsDelimiter(word[0]);
}

// The word "operator" has eight letters, so word[8] is the first character behind it. "operator/"
// and "operator/=" pass, while an ordinary name such as "operators" does not.
bool AX_CppParse::IsOperatorWord(const wxString& word)
{
    if (IsWord(word, L"operator"))
        return true;
    return word.length() > 8 && word.StartsWith(wxS("operator")) && word[8] == '/';
}

// Returns false so that a reader can record the code and leave in one statement. The position goes
// in through SetErrorPos first; the body readers overwrite errorPos afterwards where the start of
// a member tells more.
bool AX_CppParse::Fail(int code, int position)
{
    scan.SetErrorPos(position);
    scan.internalCode = code;
    return false;
}

bool AX_CppParse::Parse()
{
    forwardDeclarationText.clear();
    return ParseFile();
}

// ---------------------------------------------------------------- file level

bool AX_CppParse::ParseFile()
{
    // Two nested loops: the inner one steps over tokens until one could begin a class, and the
    // outer one decides what that token begins. The access starts as "public" because ParseClass
    // gives it to a record whose own modifiers name no access.
    access = "public";
    scan.lastValidPos = scan.pos;
    scan.NextToken();
    namespaceName.clear();
    usings.clear();
    spare.clear();

    bool ok = true;
    while (ok && !IsEnd(scan.token)) {
        while (ok) {
            const wxString t = scan.token;
            if (IsWord(t, L"class") || IsWord(t, L"interface") || IsWord(t, L"template") || IsWord(t, L"struct") ||
                IsWord(t, L"union") ||
                IsWord(t, L"enum") || IsEnd(t))
                break;
            // A modifier may stand in front of a class keyword, so it leaves the inner loop as
            // well. If no class follows, SkipFileLevelDeclaration passes over the whole
            // declaration.
            if (IsModifier(t))
                break;
            if (!namespaces.empty()) {
                // A namespace is left by position, not by its "}": once the scanner has moved past
                // the recorded end, the innermost entry is removed. One entry goes per token, so
                // two namespaces closing together leave the list one after the other.
                const int end = namespaces.back().end;
                if (end > 0 && end < scan.pos)
                    namespaces.pop_back();
            }
            if (IsWord(t, L"namespace")) {
                NamespaceRec rec;
                rec.name = scan.ReadUntil('{', '\n');
                // The end of the namespace is found by reading ahead over its whole block. The
                // position is then set back, so the step at the bottom of the loop enters the "{"
                // and the contents are read as ordinary file-level text.
                const int back = scan.pos;
                scan.NextToken();
                scan.ReadBalanced('}', '{', '}');
                rec.end = scan.pos;
                namespaces.push_back(rec);
                scan.pos = back;
            } else if (IsWord(t, L"using")) {
                ok = ParseUsing();
            }
            scan.NextToken();
        }
        if (!ok || IsEnd(scan.token))
            break;
        // The definition is asked for first. A class that is merely declared fails that test at
        // its ";" and is then taken by the forward declaration test; whatever fails both is
        // skipped.
        if (IsClassDefinitionAhead()) {
            ok = ParseClass(nullptr);
            scan.CurrentToken();
        } else if (IsForwardDeclarationAhead()) {
            ok = ParseForwardDeclaration();
            scan.CurrentToken();
        } else {
            SkipFileLevelDeclaration();
        }
    }
    return ok;
}

void AX_CppParse::SkipFileLevelDeclaration()
{
    if (IsChar(scan.token, ';')) {
        scan.NextToken();
        return;
    }
    // Up to the declaration's ";" or the "{" of its body, whichever comes
    // first outside parentheses: a function body without a ";" in it must
    // not swallow the definitions after it.
    const wxString head = scan.ReadBalanced(';', '{', '(', ')');
    const wxString stop = scan.NextToken();
    if (!IsChar(stop, '{')) {
        scan.NextToken();
        return;
    }
    // For a linkage block the text between the current token "extern" and the "{" is just the
    // quoted language name. Only then is the block entered instead of skipped; its closing "}" is
    // later passed over as a plain token by ParseFile.
    const wxString linkage = wxString(head).Trim(true).Trim(false);
    if (IsChar(scan.token, '{') && (IsWord(linkage, L"\"C\"") || IsWord(linkage, L"\"C++\""))) {
        // extern "C" { ... }: its declarations are read like any others.
        scan.NextToken();
        return;
    }
    // A body such as that of "static int f() { return 1; }" is skipped with its nested braces. A
    // ";" directly behind the "}" is taken too, so that the next declaration starts on its own
    // first word.
    scan.ReadBalanced('}', '{', '}');
    scan.NextToken();
    if (IsChar(scan.NextToken(), ';'))
        scan.NextToken();
}

// Appends to one list whose entries are separated by ";". A "using namespace" line gives an entry
// ending in "::*", any other using line gives the text as written. The last step turns dots into
// "::" over the whole list, so both spellings of a path look alike.
bool AX_CppParse::ParseUsing()
{
    scan.CurrentToken();
    const wxString next = scan.PeekToken();
    if (IsWord(next, L"namespace")) {
        scan.lastValidPos = scan.pos;
        scan.NextToken();
        const wxString name = scan.ReadUntil(';', ';');
        scan.SkipPast(';', false);
        if (!usings.empty())
            usings += ";";
        usings += name + "::*";
    } else {
        const wxString name = scan.ReadUntil(';', ';');
        scan.SkipPast(';', false);
        if (!usings.empty())
            usings += ";";
        usings += name;
    }
    usings.Replace(".", "::");
    return true;
}

// Only the keyword "class" counts here, so "struct Node;" is not recorded and goes to
// SkipFileLevelDeclaration. A ";" reached before a "{" or the end of the text makes it a
// declaration.
bool AX_CppParse::IsForwardDeclarationAhead()
{
    if (!IsWord(scan.CurrentToken(), L"class"))
        return false;
    while (true) {
        const wxString t = scan.PeekToken();
        if (IsChar(t, ';'))
            return true;
        if (IsChar(t, '{') || IsEnd(t))
            return false;
    }
}

bool AX_CppParse::ParseForwardDeclaration()
{
    scan.lastValidPos = scan.pos;
    const wxString declared = scan.ReadBalanced(';', '{', '}');
    if (!forwardDeclarationText.empty())
        forwardDeclarationText += "\n";
    // The namespace path goes in front in braces, as in "{outer::inner} class Node;", so that
    // equal names from different namespaces can be told apart in the one text.
    forwardDeclarationText += "{" + GetNamespacePath() + "} class " + declared + ";";
    return true;
}

// Decides by peeking alone, so a caller can go on with another test or with ParseClass from the
// same token. Modifiers, "typedef" and a template head are stepped over before the class keyword
// is required.
bool AX_CppParse::IsClassDefinitionAhead()
{
    wxString t = scan.CurrentToken();
    while (IsModifier(t))
        t = scan.PeekToken();
    if (IsWord(t, L"typedef"))
        t = scan.PeekToken();
    if (IsWord(t, L"static"))
        t = scan.PeekToken();
    if (IsWord(t, L"template")) {
        if (!IsChar(scan.PeekToken(), '<'))
            return false;
        // The opening "<" is already taken, so the ">" met while the count is 0 closes the
        // parameter list. In "template<class T, class U = V<T>>" the inner pair raises the count
        // to 1 and lowers it again before that.
        int angle = 0;
        while (true) {
            t = scan.PeekToken();
            if (IsEnd(t))
                return false;
            if (IsChar(t, '<'))
                ++angle;
            else if (IsChar(t, '>')) {
                if (angle == 0)
                    break;
                --angle;
            }
        }
        // A template head followed by anything but these three keywords belongs to an operation,
        // or to something else that ParseClass cannot read.
        t = scan.PeekToken();
        if (!IsWord(t, L"class") && !IsWord(t, L"interface") && !IsWord(t, L"struct"))
            return false;
    }
    if (!IsClassKeyword(t))
        return false;
    // A class keyword that only names a type in front of a declarator
    // ("static struct tm *Now() { ... }", "struct stat st;") starts no
    // definition. Between the keyword and the body's "{" stand the name
    // (qualified, with template arguments), attributes and macro words, and
    // after a single ":" the base list.
    int names = 0;
    // Set after "::" so that the next word continues the name instead of counting as a new one.
    // "struct A::B {" therefore counts one name, not two.
    bool qualifying = false;
    while (true) {
        t = scan.PeekToken();
        if (IsChar(t, '{'))
            return true;
        if (IsChar(t, ';') || IsEnd(t))
            return false;
        if (IsChar(t, ':')) {
            t = scan.PeekToken();
            if (IsChar(t, ':')) {
                qualifying = true;
                continue;
            }
            // The base list: anything up to the body.
            while (!IsChar(t, '{')) {
                if (IsChar(t, ';') || IsEnd(t))
                    return false;
                t = scan.PeekToken();
            }
            return true;
        }
        // Any of these tokens shows that the keyword only names a type. In "struct tm *Now()" the
        // "*" after "tm" ends the test here with false.
        if (IsChar(t, '*') || IsChar(t, '&') || IsWord(t, L"&&") || IsChar(t, '=') || IsChar(t, ',') || IsChar(t, ')'))
            return false;
        if (IsChar(t, '<') || IsChar(t, '(') || IsChar(t, '[')) {
            // Two names before a parenthesis or a bracket are a type and a
            // declarator: a function or an array of that type. A name after
            // the parenthesis makes it a macro's arguments instead
            // ("class LIB_API __declspec(dllexport) Node {").
            const bool declarator = !IsChar(t, '<') && names >= 2;
            if (declarator && !IsChar(t, '('))
                return false;
            const wxString open = t;
            const wxString close = IsChar(t, '<') ? ">" : IsChar(t, '(') ? ")" : "]";
            int level = 1;
            while (level > 0) {
                t = scan.PeekToken();
                // A ";" inside "<" or "[" means that the bracket was never closed within this
                // declaration. Inside parentheses a ";" is let through, since macro arguments may
                // hold one.
                if (IsEnd(t) || (!IsChar(open, '(') && IsChar(t, ';')))
                    return false;
                if (t == open)
                    ++level;
                else if (t == close)
                    --level;
            }
            if (declarator) {
                // In "struct tm make(int a) {" the token behind the parentheses is "{", a
                // delimiter, so it is a function. In "class LIB_API __declspec(dllexport) Node {"
                // it is "Node", and the count goes from 2 to 3.
                t = scan.PeekToken();
                if (IsDelimiterToken(t) || IsEnd(t) || IsWord(t, L"const") || IsWord(t, L"noexcept") ||
                    IsWord(t, L"throw") || IsWord(t, L"override") || IsWord(t, L"final"))
                    return false;
                // That name is the class's: go on from it.
                ++names;
            }
            continue;
        }
        if (qualifying)
            qualifying = false;
        else
            ++names;
    }
}

// Joins the open namespaces from the outermost to the innermost, as in "outer::inner". Outside all
// namespaces the result is empty.
wxString AX_CppParse::GetNamespacePath() const
{
    wxString path;
    for (const NamespaceRec& rec : namespaces) {
        if (!path.empty())
            path += "::";
        path += rec.name;
    }
    return path;
}

// ----------------------------------------------------------- class heads

bool AX_CppParse::ParseClass(AN_Class* outerRecord)
{
    // Reads the head, the base list and the body of one class, and calls itself for nested classes
    // through ParseClassBody. The record enters the class list before its body is read, so an
    // outer class stands before the classes inside it.
    bool ok = true;
    scan.CurrentToken();
    scan.lastValidPos = scan.pos;
    // Access labels inside the body change the shared access, and so do nested classes. The value
    // is put back at the end so that the members after a nested class keep the label they stand
    // under.
    const wxString savedAccess = access;
    // Tested before the depth is raised, so this early return needs no lowering of the count. It
    // bounds the recursion that deeply nested classes would cause.
    if (depth >= kMaxNesting)
        return Fail(2450);
    ++depth;
    savedUsings = usings;

    auto owned = std::make_unique<AN_Class>(language);
    AN_Class* r = owned.get();
    r->packagePath = Trimmed(file);
    // The scanner's position lies right behind the current token, so taking off the token's length
    // gives the first character of the declaration. The comment and the key line above are sought
    // from there.
    const int declarationStart = scan.pos - static_cast<int>(scan.token.length());
    r->sourceStart = declarationStart;
    ReadBlockComment(scan, declarationStart, r->documentation, r->annotations, true);
    const wxString keyLine = scan.KeyLineAbove(declarationStart);
    // Moving the unique pointer does not move the record itself, so r stays valid. Beyond
    // kKeepDepth the record remains owned by this call and is destroyed when it ends.
    if (depth <= kKeepDepth)
        classes.push_back(std::move(owned));
    if (outerRecord)
        r->outer = outerRecord;
    if (depth == 1) {
        r->imports = namespaceName;
        r->usings = usings;
        r->namespaceText = Trimmed(GetNamespacePath());
    }
    if (!outerRecord)
        r->forwardDeclarations = forwardDeclarationText;

    if (IsWord(scan.token, L"typedef")) {
        r->AddModifier(wxS("typedef"));
        scan.NextToken();
    }
    wxString preClass;
    while (IsModifier(scan.token)) {
        r->AddModifier(MapModifier(scan.token));
        if (!preClass.empty())
            preClass += " ";
        preClass += MapModifier(scan.token);
        scan.NextToken();
    }
    r->preClassText = preClass;
    // Without an access word of its own the class takes the label in force around it. At file
    // level that is "public", inside a class body it is the last label or the default of the class
    // key.
    if (!r->HasModifier(wxS("public")) && !r->HasModifier(wxS("protected")) && !r->HasModifier(wxS("private")))
        r->AddModifier(MapModifier(access));
    if (IsWord(scan.token, L"template")) {
        ok = ParseTemplateParameters(*r);
        if (ok)
            scan.CurrentToken();
    }
    if (ok) {
        if (IsClassKeyword(scan.token))
            r->keyword = Trimmed(scan.token);
        else
            ok = Fail(421);
    }
    // C++ has no interfaces: the key line of generated code says so.
    if (ok)
        ApplyClassKeyLine(*r, keyLine, true, false);
    // A failure up to here comes before any name was read. The record may already be in the class
    // list, so it gets a recognisable name instead of an empty one.
    if (!ok)
        r->name = "RE_ERROR";
    if (ok) {
        scan.NextToken();
        wxString name;
        wxString postKeyword;
        // The words before the name are written back between the keyword and
        // the name: one blank between two of them, an attribute list or a
        // macro's arguments kept with it ("__declspec(dllexport)").
        const auto addPostKeyword = [&](const wxString& words) {
            if (!postKeyword.empty())
                postKeyword += " ";
            postKeyword += words;
        };
        // The last word before a delimiter is the name, and each earlier word moves to the
        // post-keyword text. With "class LIB_API Node : Base", "LIB_API" is first taken as the
        // name and then moved when "Node" follows. "enum class Color" works the same way: "class"
        // is kept in that text and "Color" becomes the name.
        while (!IsEnd(scan.token)) {
            scan.CurrentToken();
            const wxString peeked = scan.PeekToken();
            if (IsChar(scan.token, '[') && IsChar(peeked, '[')) {
                // The first step goes to the second "[". After the balanced text, two steps take
                // the two "]" and the third moves on to the word behind the attribute list.
                scan.NextToken();
                const wxString inside = OneLine(scan.ReadBalanced(']', '[', ']'));
                scan.NextToken();
                scan.NextToken();
                scan.NextToken();
                addPostKeyword("[[" + Trimmed(inside) + "]]");
                continue;
            }
            if (IsDelimiterToken(scan.token))
                break;
            // A name after the parentheses makes them a macro's arguments.
            bool macroCall = false;
            // The peeked "(" already counts as level 1. Peeking runs to its ")" and looks at one
            // more token: a word there means that the name is still to come.
            if (IsChar(peeked, '(')) {
                int level = 1;
                wxString t;
                while (level > 0) {
                    t = scan.PeekToken();
                    if (IsEnd(t))
                        break;
                    if (IsChar(t, '('))
                        ++level;
                    else if (IsChar(t, ')'))
                        --level;
                }
                t = scan.PeekToken();
                macroCall = level == 0 && !IsDelimiterToken(t) && !IsEnd(t);
                // Restarts the peeking at the current token, because the lookahead above has moved
                // it far ahead. The steps below must begin at the macro's own word.
                scan.CurrentToken();
            }
            if (macroCall) {
                const wxString word = scan.token;
                scan.NextToken();
                const wxString inside = OneLine(scan.ReadBalanced(')', '(', ')'));
                scan.NextToken();
                scan.NextToken();
                addPostKeyword(word + "(" + inside + ")");
                continue;
            }
            // "class Node final : Base": the word after the name says that
            // no class derives from it; it is no name.
            if (!name.empty() && (IsWord(scan.token, L"final") || IsWord(scan.token, L"sealed")) &&
                (IsChar(peeked, ':') || IsChar(peeked, '{'))) {
                // By now the real name has been moved to the post-keyword text, because "final"
                // followed it. For "class LIB_API Node final" the text is "LIB_API Node", and
                // cutting the last word leaves "LIB_API"; the variable name still holds "Node".
                postKeyword = postKeyword.BeforeLast(' ');
                r->AddModifier(wxS("final"));
                scan.NextToken();
                break;
            }
            name = scan.token;
            scan.NextToken();
            if (!IsDelimiterToken(scan.token) && !IsEnd(scan.token))
                addPostKeyword(name);
        }
        wxString qualified = name;
        // Both colons are required, so the single ":" of a base list ends the loop. "class
        // Outer::Inner : Base" gives the qualified text "Outer::Inner" and the name "Inner".
        while (IsChar(scan.CurrentToken(), ':') && IsChar(scan.PeekToken(), ':')) {
            scan.NextToken();
            qualified += "::";
            name = scan.NextToken();
            qualified += name;
            scan.NextToken();
        }
        scan.CurrentToken();
        // The arguments of a specialization become part of the name, as in "Node<int>". Line
        // breaks are dropped and tabs become blanks, so that the name fits on one line.
        if (IsChar(scan.token, '<')) {
            name += "<";
            name += scan.ReadBalanced('>', '<', '>');
            name += scan.NextToken();
            name.Replace("\r", wxEmptyString);
            name.Replace("\n", wxEmptyString);
            name.Replace("\t", " ");
            scan.NextToken();
        }
        // A class defined outside its outer class has a qualified name at file level. Its package
        // path is emptied and the record is noted in qualifiedClasses, beside the name as it was
        // declared.
        if (qualified.Contains(wxS(":")) && !outerRecord) {
            r->declaredQualifiedName = Trimmed(qualified);
            r->packagePath.clear();
            qualifiedClasses.push_back(r);
        }
        r->name = Trimmed(name);
        r->postKeywordText = postKeyword;
        if (IsChar(scan.token, '<')) {
            scan.ReadBalanced('>', '<', '>');
            scan.NextToken();
            scan.NextToken();
        }
        ok = ParseBaseClasses(*r);
    }
    if (ok) {
        scan.CurrentToken();
        if (IsChar(scan.token, '{')) {
            scan.NextToken();
            // The readers start on the first token behind the "{". Only the keyword "enum" chooses
            // the reader of constants; a union or an interface has the same kind of body as a
            // class.
            ok = IsWord(r->keyword, L"enum") ? ParseEnumBody(*r) : ParseClassBody(*r);
            scan.CurrentToken();
            // A class with a pure virtual operation cannot be instantiated:
            // that is what abstract means in the model.
            const bool pure = std::any_of(r->operations.begin(), r->operations.end(),
                                          [](const auto& m) {
                                              return std::find(m->modifiers.begin(), m->modifiers.end(),
                                                               "abstract") != m->modifiers.end();
                                          });
            // The word "abstract" on an operation comes from "= 0", which ParseMethod and
            // ParseConstructor turn into that modifier. A record marked as an interface is left as
            // it is.
            if (pure && !r->HasModifier(wxS("abstract")) && r->keyword != "interface")
                r->AddModifier(wxS("abstract"));
        } else {
            ok = Fail(527);
        }
    }
    if (ok && !IsChar(scan.token, '}'))
        scan.SkipPast(';', true);

    // The pointer is still set only if the record was not moved into the class list. The record is
    // destroyed on return, so references to it have to go first.
    if (owned) {
        // A record too deep to keep: nothing that joined the list may point to it.
        for (auto& kept : classes)
            if (kept->outer == r)
                kept->outer = nullptr;
        std::erase(qualifiedClasses, r);
    }
    --depth;
    usings = savedUsings;
    access = savedAccess;
    return ok;
}

// Starts on the word "template" and leaves the token behind the closing ">" to be read next. In
// front of each parameter the current token is "<" or ",", which is why the keyword is looked for
// in the token after it.
bool AX_CppParse::ParseTemplateParameters(AN_Class& record)
{
    scan.NextToken();
    while (true) {
        scan.CurrentToken();
        const wxString peeked = scan.PeekToken();
        if (IsWord(peeked, L"class") || IsWord(peeked, L"interface") || IsWord(peeked, L"typename"))
            scan.NextToken();
        // Nested angle brackets are balanced, so a comma inside "Map<int, int>" does not end the
        // parameter.
        wxString text = OneLine(scan.ReadBalanced('>', ',', '<', '>'));
        wxString defaultValue;
        // The default is cut off before the name is sought, since it may contain blanks itself.
        // "int N = 3" gives the default "3" and leaves "int N" to be split.
        const int eq = text.Find('=');
        if (eq != wxNOT_FOUND) {
            defaultValue = OneLine(text.Mid(eq + 1));
            text = text.Left(eq);
        }
        text.Trim(true).Trim(false);
        wxString name = text;
        wxString type;
        // The last blank separates the type from the name: "int N" becomes type "int" and name
        // "N". After "class" or "typename" the keyword has been skipped, so "T" has no blank and
        // its type stays empty.
        for (int i = static_cast<int>(text.length()) - 1; i >= 0; --i) {
            if (IsBlankChar(text[i])) {
                name = text.Mid(i + 1);
                type = text.Left(i);
                break;
            }
        }
        auto argument = std::make_unique<AN_Argument>();
        argument->SetType(OneLine(type));
        argument->SetName(OneLine(name));
        argument->SetDefault(defaultValue);
        record.AddTemplateParameter(std::move(argument));
        if (!IsChar(scan.NextToken(), ','))
            break;
    }
    if (!IsChar(scan.CurrentToken(), '>'))
        return Fail(760);
    scan.NextToken();
    return true;
}

// Does nothing unless the current token is the ":" of a base list, so it may be called for any
// class head. It reports no failure of its own; a missing "{" is noticed by ParseClass afterwards.
bool AX_CppParse::ParseBaseClasses(AN_Class& record)
{
    if (!IsChar(scan.CurrentToken(), ':'))
        return true;
    scan.lastValidPos = scan.pos;
    do {
        scan.NextToken();
        wxString modifier;
        while (IsModifier(scan.token)) {
            modifier += " " + MapModifier(scan.token);
            scan.NextToken();
        }
        wxString name;
        int angle = 0;
        // A comma ends a base class only outside angle brackets. "Base<int, 2>, Other" is
        // therefore read as the two names "Base<int,2>" and "Other".
        while (!(IsChar(scan.token, '{') || IsEnd(scan.token) || (IsChar(scan.token, ',') && angle == 0))) {
            if (IsChar(scan.token, '<'))
                ++angle;
            else if (IsChar(scan.token, '>'))
                --angle;
            // The tokens come without their blanks. One blank is put back only where two words
            // meet, because they would otherwise run together into one.
            if (!name.empty() && !scan.IsDelimiter(name.Last()) && !scan.IsDelimiter(scan.token[0]))
                name += " ";
            name += scan.token;
            scan.NextToken();
        }
        record.AddBaseClass(OneLine(name), OneLine(modifier));
    } while (IsChar(scan.token, ','));
    return true;
}

// ----------------------------------------------------------- class bodies

bool AX_CppParse::ParseClassBody(AN_Class& record)
{
    // Reads members until the "}" that closes this body. Each round settles the access labels,
    // picks a reader by lookahead, and then checks that something was really consumed.
    bool ok = true;
    bool trailing = false;
    scan.CurrentToken();
    if (IsChar(scan.token, '}')) {
        record.sourceEnd = scan.pos;
        // Behind the "}" of an empty body may stand declarators, as in "struct Tag {} tag;". They
        // are read as variables of this type that belong to the outer class.
        if (!IsChar(scan.PeekToken(), ';')) {
            scan.NextToken();
            ParseTrailingDeclarators(record, record.outer);
        } else {
            scan.SkipPast(';', false);
            scan.NextToken();
        }
        return true;
    }
    // The default that holds until the first label: members of a struct or a union are public,
    // those of a class are private.
    access = (IsWord(record.keyword, L"struct") || IsWord(record.keyword, L"union") ||
        IsWord(record.keyword, L"enum")) ? "public"
                                                                                                   : "private";
    int memberStart = scan.pos;
    while (ok && !IsChar(scan.token, '}') && !IsEnd(scan.token) && !trailing) {
        memberStart = scan.pos;
        const wxString startToken = scan.token;
        bool memberOk = true;
        if (!ParseAccessLabels())
            return false;
        scan.CurrentToken();
        bool isConstructor = false;
        if (IsChar(scan.token, ';')) {
            // An empty declaration, as a macro that expands to nothing leaves
            // behind ("DECLARE_SOMETHING(Name);").
            scan.NextToken();
            continue;
        }
        // The order of these tests matters, since later ones accept more. A class definition is
        // tried before a typedef, so "typedef struct { int x; } Point;" is read as a class.
        // Constructors come before methods, because a name directly in front of "(" has no type. A
        // field is what is left when nothing else fits.
        if (IsWord(scan.token, L"using")) {
            memberOk = ParseUsing();
            scan.NextToken();
        } else if (IsFriendClassAhead()) {
            memberOk = ParseFriend(record);
            scan.NextToken();
        } else if (IsInitializerAhead()) {
            if (IsWord(scan.token, L"static"))
                scan.NextToken();
            initializer.clear();
            throws.clear();
            // Without an operation to attach it to, the block is read and its text dropped. The
            // shared texts are emptied first so that nothing old stays in them.
            memberOk = ParseBlock(nullptr);
        } else if (IsClassDefinitionAhead()) {
            memberOk = ParseClass(&record);
        } else if (IsConstructorAhead(record, isConstructor)) {
            memberOk = ParseConstructor(record, isConstructor);
        } else if (IsPropertyAhead()) {
            memberOk = ParseProperty(record);
        } else if (IsWord(scan.CurrentToken(), L"typedef")) {
            memberOk = ParseTypedef(record);
        } else if (IsOperationAhead()) {
            memberOk = ParseMethod(record);
        } else if (!IsChar(scan.CurrentToken(), '}')) {
            memberOk = ParseField(record);
        }
        scan.CurrentToken();
        if (IsChar(scan.token, '}'))
            record.sourceEnd = scan.pos;
        // A "}" without a ";" behind it means that declarators follow. The flag ends the loop, and
        // they are read below once the "}" has been passed.
        if (memberOk && IsChar(scan.token, '}'))
            trailing = !IsChar(scan.PeekToken(), ';');
        scan.SkipPast(';', false);
        if (!memberOk)
            ok = false;
        scan.CurrentToken();
        // Position and token are compared together. If both are unchanged, the chosen reader
        // consumed nothing and the next round would do the same again, so the loop stops with a
        // failure instead of running forever.
        if (ok && scan.pos == memberStart && scan.token == startToken)
            return Fail(2460);
    }
    if (ok) {
        scan.CurrentToken();
        if (!IsChar(scan.token, '}')) {
            Fail(890);
            // Fail has recorded its own position. It is replaced by the start of the last member,
            // because the text usually went wrong there and not at the end where the missing "}"
            // is noticed.
            scan.errorPos = memberStart;
            return false;
        }
        scan.NextToken();
        if (trailing)
            ok = ParseTrailingDeclarators(record, record.outer);
    }
    return ok;
}

// Returns with the first token that belongs to a real member. Several labels may follow each
// other, with qualified lines and signal or slot labels between them, so all three are tried again
// after each access label.
bool AX_CppParse::ParseAccessLabels()
{
    while (true) {
        SkipQualifiedMemberLines();
        SkipSlotsLabel();
        const wxString t = scan.CurrentToken();
        if (!IsWord(t, L"public") && !IsWord(t, L"protected") && !IsWord(t, L"private"))
            return true;
        if (!ParseAccessLabel())
            return false;
    }
}

// Accepts "public:" as well as "public slots:", since the second word is skipped before the colon
// is required. The failure code tells which of the three words lacked its colon.
bool AX_CppParse::ParseAccessLabel()
{
    const wxString word = scan.token;
    scan.NextToken();
    SkipSlotsWord();
    if (!IsChar(scan.CurrentToken(), ':')) {
        return Fail(IsWord(word, L"public") ? 1045 : IsWord(word, L"protected") ? 1055 : 1064);
    }
    // The label stays in force for the members that follow. CommonStart, ParseField and
    // ParseTypedef read it from here, and ParseClass restores the outer value when the class ends.
    access = word;
    scan.NextToken();
    return true;
}

void AX_CppParse::SkipSlotsWord()
{
    if (IsWord(scan.token, L"signals") || IsWord(scan.token, L"slots"))
        scan.NextToken();
}

// Handles a label such as "signals:" that has no access word in front, which leaves the current
// access as it is. The ":" is required, so a member whose type or name is one of these words is
// not skipped.
void AX_CppParse::SkipSlotsLabel()
{
    scan.CurrentToken();
    if ((IsWord(scan.token, L"signals") || IsWord(scan.token, L"slots")) && IsChar(scan.PeekToken(), ':')) {
        scan.NextToken();
        scan.NextToken();
    }
}

// Skips lines such as "Base::member;" that only name a member of another class. The peeks depend
// on their order: a word, two colons, the member's name and then ";". For "std::string name;" the
// token after "string" is "name", so the line is left for the member readers.
void AX_CppParse::SkipQualifiedMemberLines()
{
    while (true) {
        scan.CurrentToken();
        if (IsEnd(scan.token) || !IsChar(scan.PeekToken(), ':') || !IsChar(scan.PeekToken(), ':'))
            return;
        const wxString x = scan.PeekToken();
        if (!IsOperatorWord(x) && !IsChar(scan.PeekToken(), ';'))
            return;
        scan.ReadUntil(';', ';');
        scan.NextToken();
        scan.NextToken();
    }
}

// True only when the ";" comes before any "(" or "{". A friend function therefore fails here and
// is read as an operation with the modifier "friend".
bool AX_CppParse::IsFriendClassAhead()
{
    if (!IsWord(scan.CurrentToken(), L"friend"))
        return false;
    while (true) {
        const wxString t = scan.PeekToken();
        if (IsChar(t, ';'))
            return true;
        if (IsChar(t, '(') || IsChar(t, '{') || IsEnd(t))
            return false;
    }
}

bool AX_CppParse::ParseFriend(AN_Class& record)
{
    const wxString declaration = scan.ReadUntil(';', ';');
    scan.SkipPast(';', false);
    if (!record.friends.empty())
        record.friends += ";";
    record.friends += Trimmed(declaration);
    return true;
}

bool AX_CppParse::IsInitializerAhead()
{
    const wxString t = scan.CurrentToken();
    return IsChar(t, '{') || (IsWord(t, L"static") && IsChar(scan.PeekToken(), '{'));
}

// Only typedefs without a class body arrive here; ParseClassBody sends "typedef struct { ... }
// Name;" to ParseClass. The result is a class record with the keyword "typedef", the new name and
// the text of the type it stands for.
bool AX_CppParse::ParseTypedef(AN_Class& record)
{
    scan.lastValidPos = scan.pos;
    // A typedef inside a definition too deep to keep would name a destroyed
    // record as its outer class: it is read but left out of the class list.
    const bool keep = depth <= kKeepDepth;
    // Raised after the test above, so that test used the depth of the enclosing record: a typedef
    // in the deepest kept class is kept as well. The count is lowered again on both ways out.
    ++depth;
    auto d = std::make_unique<AN_Class>(language);
    d->packagePath = Trimmed(file);
    d->keyword = "typedef";
    ReadBlockComment(scan, scan.pos - static_cast<int>(scan.token.length()), d->documentation, d->annotations,
                     true);
    d->outer = &record;
    d->AddModifier(MapModifier(access));
    const wxString declaration = Trimmed(scan.ReadUntil(';', ';'));
    int paren = 0;
    int split = -1;
    // Searching from the end finds the last blank outside parentheses. "unsigned int Size" splits
    // into "unsigned int" and "Size". In "void (*Handler)(int)" the two groups are passed as
    // units, which gives type "void" and name "(*Handler)(int)".
    for (int i = static_cast<int>(declaration.length()) - 1; i >= 0; --i) {
        const wxChar c = declaration[i];
        if (c == ')')
            ++paren;
        else if (c == '(')
            --paren;
        else if (paren == 0 && IsBlankChar(c)) {
            split = i;
            break;
        }
    }
    // Stands in when the declaration has no blank outside parentheses, so that the record still
    // has a name. The whole text is then taken as the type.
    wxString name = "_noname";
    wxString type = declaration;
    if (split >= 0) {
        name = declaration.Mid(split + 1);
        type = declaration.Left(split);
    }
    d->name = OneLine(Trimmed(name));
    d->typedefValue = OneLine(Trimmed(type));
    if (keep)
        classes.push_back(std::move(d));
    bool ok = true;
    if (!IsChar(scan.NextToken(), ';')) {
        ok = Fail(2408);
    } else {
        scan.SkipPast(';', false);
        scan.NextToken();
    }
    --depth;
    return ok;
}

// Works like ParseClassBody, with constants in place of members. Access labels and blocks are
// still recognised, and the same check for lost progress ends a loop that would not move.
bool AX_CppParse::ParseEnumBody(AN_Class& record)
{
    bool ok = true;
    bool trailing = false;
    scan.CurrentToken();
    if (IsChar(scan.token, '}')) {
        record.sourceEnd = scan.pos;
        if (!IsChar(scan.PeekToken(), ';')) {
            scan.NextToken();
            ParseTrailingDeclarators(record, record.outer);
        } else {
            scan.SkipPast(';', false);
            scan.NextToken();
        }
        return true;
    }
    access = "public";
    int memberStart = scan.pos;
    while (ok && !IsChar(scan.token, '}') && !IsEnd(scan.token) && !trailing) {
        memberStart = scan.pos;
        const wxString startToken = scan.token;
        bool memberOk = true;
        if (!ParseAccessLabels())
            return false;
        scan.CurrentToken();
        if (IsInitializerAhead()) {
            if (IsWord(scan.token, L"static"))
                scan.NextToken();
            initializer.clear();
            throws.clear();
            memberOk = ParseBlock(nullptr);
        } else if (!IsChar(scan.CurrentToken(), '}')) {
            memberOk = ParseEnumConstant(record);
        }
        scan.CurrentToken();
        if (IsChar(scan.token, '}'))
            record.sourceEnd = scan.pos;
        if (memberOk && IsChar(scan.token, '}'))
            trailing = !IsChar(scan.PeekToken(), ';');
        scan.SkipPast(';', false);
        if (!memberOk)
            ok = false;
        scan.CurrentToken();
        if (ok && scan.pos == memberStart && scan.token == startToken)
            return Fail(2460);
    }
    if (ok) {
        if (!IsChar(scan.CurrentToken(), '}')) {
            Fail(989);
            scan.errorPos = memberStart;
            return false;
        }
        scan.NextToken();
        if (trailing)
            ok = ParseTrailingDeclarators(record, record.outer);
    }
    return ok;
}

// Each constant becomes an attribute of type "int" with the constant's name. A value is set only
// if "=" follows, so for "A, B = 4" only B carries one. The comma is taken here, which leaves the
// next name or the "}" as the current token.
bool AX_CppParse::ParseEnumConstant(AN_Class& record)
{
    AN_Variable prototype;
    ReadBlockComment(scan, scan.pos - static_cast<int>(scan.token.length()), prototype.comment,
                     prototype.attributeText, true);
    prototype.attributeText.clear();
    prototype.SetType("int");
    auto v = std::make_unique<AN_Variable>();
    v->Assign(prototype);
    v->SetName(scan.token);
    AN_Variable* variable = v.get();
    record.AddAttribute(std::move(v));
    if (IsChar(scan.NextToken(), '=')) {
        variable->SetValue(OneLine(scan.ReadUntil(',', '}')));
        scan.NextToken();
    }
    if (IsChar(scan.CurrentToken(), ','))
        scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

// Reads the names between a closing "}" and its ";". For a typedef they name the record itself;
// otherwise they become variables of the outer class, with this record as their type.
bool AX_CppParse::ParseTrailingDeclarators(AN_Class& record, AN_Class* owner)
{
    const bool isTypedef = record.HasModifier(wxS("typedef"));
    AN_Variable prototype;
    if (isTypedef)
        prototype.AddModifier(wxS("typedef"));
    prototype.type = record.name;
    prototype.AddModifier(MapModifier(access));
    while (true) {
        scan.CurrentToken();
        wxString declarator;
        ReadDeclaratorName(declarator);
        if (!declarator.empty()) {
            const wxString identifier = NormalizeTypeName(declarator);
            // An unnamed struct takes the name of its first declarator, so "struct { int x; }
            // point;" becomes a record "point" and a variable of that type. The prototype's type
            // is renewed as well, because it was filled while the name was empty.
            if (!identifier.empty() && (isTypedef || record.name.empty())) {
                record.name = Trimmed(identifier);
                prototype.type = record.name;
            }
            if (!isTypedef && owner) {
                auto v = std::make_unique<AN_Variable>();
                v->Assign(prototype);
                // The symbols around the identifier belong to the type: for "*next" the identifier
                // "next" is taken out and "*" is appended to the record's name.
                wxString type = NormalizeTypeName(prototype.type) + DeclaratorSymbols(declarator, identifier);
                wxString name = identifier;
                AX_LexScan::MoveArraySuffix(type, name);
                v->SetType(type);
                v->SetName(name);
                AN_Variable* variable = v.get();
                owner->AddAttribute(std::move(v));
                if (IsChar(scan.CurrentToken(), '=')) {
                    variable->SetValue(OneLine(scan.ReadUntil(';', ',')));
                    scan.NextToken();
                }
            } else if (!IsChar(scan.CurrentToken(), ';') && !IsChar(scan.token, ',')) {
                // Each declarator of a typedef renames the record in turn.
                scan.ReadUntil(';', ';');
                scan.NextToken();
            }
        } else {
            scan.NextToken();
        }
        if (!IsChar(scan.CurrentToken(), ','))
            break;
        scan.NextToken();
    }
    if (IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        scan.lastValidPos = scan.pos;
        return true;
    }
    return Fail(2317);
}

// ----------------------------------------------------------- declarations

void AX_CppParse::ReadDeclaration(int number, int mode, const wxString& className, wxString& type,
                                  wxString& name)
{
    // Splits a declaration into type and name for fields, operations and parameters. Tokens are
    // added to the type until the next one ends the declaration; the token then current is
    // normally the name. For "const char* Name(" the type becomes "const char*" and the name
    // "Name". On return the current token is the one behind the declaration, such as "(", "=", ","
    // or ";".
    type.clear();
    name.clear();
    int angle = 0;
    int paren = 0;
    int words = 0;
    bool array = false;
    bool functionPointer = false;
    bool arrayPointer = false;

    // An operator written without a return type gets one: "operator=" returns a reference to its
    // class, a comparison returns bool. The count starts at 1 so that the operator word raises it
    // to 2 and is taken as the name and not as a type.
    if (IsOperatorWord(scan.CurrentToken())) {
        const wxString o1 = scan.PeekToken();
        const wxString o2 = scan.PeekToken();
        if (IsChar(o1, '=') && IsChar(o2, '('))
            type = className + "&";
        else if (o1.find_first_of("><!=") != wxString::npos)
            type = "bool";
        words = 1;
    }
    bool stop = false;
    while (!stop) {
        const wxString t = scan.CurrentToken();
        const wxString p = scan.PeekToken();
        // The next token decides, so the loop ends while the last word is still current. The "("
        // also counts at angle level 1 if the current token is ">", because the level is lowered
        // only further down. This is how "f<int>(" stops in time.
        stop = IsChar(p, ';') || IsChar(p, '=') || IsChar(p, '{') || IsChar(p, '}') || IsEnd(p) || IsOperatorWord(t) ||
               (IsChar(p, '(') && (angle == 0 || (angle == 1 && IsChar(t, '>')))) ||
               (angle == 0 && (IsChar(p, ')') || IsChar(p, ','))) || (angle == 0 && paren == 0 && IsChar(p, '>') &&
                   !IsChar(t, '<'));
        if (IsEnd(t))
            stop = true;
        // Only words outside angle brackets are counted. More than one means that a type and a
        // name are both there, while a single one is a type without a name or a name without a
        // type.
        if (angle == 0 && !IsDelimiterToken(t))
            ++words;
        if (IsChar(p, '[')) {
            stop = true;
            array = true;
        }
        if (angle == 0 && IsChar(p, '(') && !IsOperatorWord(t)) {
            // "void (*done)(int)" has a parenthesis right after the type, like an ordinary
            // function has after its name. The lookahead tells them apart by what follows the
            // closing ")".
            functionPointer = IsFunctionPointerAhead();
            if (!functionPointer && mode == kFieldMode)
                arrayPointer = IsArrayPointerAhead();
            stop = true;
        }
        if (IsChar(t, '('))
            ++paren;
        else if (IsChar(t, ')'))
            --paren;
        if (paren == 0) {
            if (IsChar(t, '<'))
                ++angle;
            else if (IsChar(t, '>'))
                --angle;
        }
        // The last token is not added to the type, because the branches below still have to decide
        // what it is. A blank goes only between two words, as in "unsigned int".
        if (!stop) {
            type += t;
            if (!IsDelimiterToken(t) && !IsDelimiterToken(p))
                type += " ";
            scan.NextToken();
        }
    }
    AX_LexScan::JoinLines(type);
    const wxString t = scan.CurrentToken();

    if (functionPointer) {
        type += t;
        scan.NextToken();
        // For a field "void (*done)(int);" the first group gives "(*done)" and the second adds
        // "(int)", so the name is "(*done)(int)" and the type "void". In operation mode the second
        // group is left alone, since ParseMethod reads it as the parameters.
        name = "(" + scan.ReadBalanced(')', '(', ')') + ")";
        scan.NextToken();
        scan.NextToken();
        if (mode != kOperationMode && IsChar(scan.token, '(')) {
            name += "(" + scan.ReadBalanced(')', '(', ')') + ")";
            scan.NextToken();
            // What follows the pointer's parameter list is passed over up to the end of the
            // declaration. For a parameter that end may be the ")" of the enclosing list, which
            // must stay for ParseParameters.
            scan.ReadUntil(',', mode == kParameterMode ? ')' : ';');
            scan.NextToken();
        }
    } else if (arrayPointer) {
        type += t;
        name = scan.ReadUntil(')', ')') + ")";
        scan.NextToken();
        scan.NextToken();
        if (IsChar(scan.token, '[')) {
            name += "[" + scan.ReadUntil(']', ']') + "]";
            scan.NextToken();
            scan.ReadUntil(',', ';');
        }
        scan.NextToken();
    } else if (array) {
        name = t;
        scan.NextToken();
        ReadBracketGroup(name);
        scan.NextToken();
    } else if (words > 1) {
        name = t;
        if (!IsWord(t, L"operator") && IsOperatorWord(t)) {
            // "/" is no delimiter, so "operator/" and "operator/=" come as
            // one word and the rest of the name up to the parameters.
            name += scan.ReadUntil('(', ';');
        } else if (IsWord(t, L"operator")) {
            const wxString o = scan.NextToken();
            if (!IsDelimiterToken(o))
                name += " ";
            // The first "(" belongs to the operator's name here, not to its parameters. After the
            // matching ")" is taken, the common step below moves on to the "(" that opens the
            // parameter list.
            if (IsChar(o, '(')) {
                name += "()";
                scan.NextToken();
            } else {
                name += o;
                const wxString raw = scan.ReadUntil('(', ';');
                if (!name.empty() && !scan.IsDelimiter(name.Last()))
                    name += " ";
                name += raw;
            }
        }
        scan.NextToken();
    } else {
        if (!IsEnd(t))
            type += t;
        // One word alone means different things. With number 0 it is the name of a field or
        // operation without a type, so the type becomes "void". For a parameter it is the type,
        // and a name such as "_n2" is made from its position; a lone "void" is no parameter and
        // leaves both empty.
        if (number == 0) {
            name = type;
            type = "void";
        } else if (IsWord(type, L"void")) {
            type.clear();
            name.clear();
        } else {
            name = wxString::Format("_n%d", number);
        }
        if (!IsEnd(t))
            scan.NextToken();
    }
    AX_LexScan::JoinLines(type);
    AX_LexScan::JoinLines(name);

    // An unnamed parameter whose type ends in a qualifier ("T* const"):
    // the qualifier belongs to the type.
    if (mode == kParameterMode && (IsWord(name, L"const") || IsWord(name, L"volatile"))) {
        // "T* const" was split into type "T*" and name "const". It becomes type "T*const" with a
        // numbered name, while after a word a blank is put in between.
        type += (type.empty() || type.EndsWith("*") || type.EndsWith("&") ? "" : " ") + name;
        name = wxString::Format("_n%d", number);
    }
    // In "const int&" two words were counted, so the "&" ended up as the name. It goes back to the
    // type, giving "const int&", and the parameter gets a name like "_n1". FindMethodDefinition
    // recognises these made-up names later.
    if (mode == kParameterMode && IsDelimiterToken(name)) {
        type += name;
        name.clear();
        if (!functionPointer)
            name = wxString::Format("_n%d", number);
    }
    if (!name.empty() && !functionPointer) {
        // An operation named with template arguments stops on their ">". For "void f<int>(" the
        // type holds "void f<int" and the name ">". Going back from the last "<" to the start of
        // the word before it gives the name "f<int>" and leaves "void " as the type.
        if (mode == kOperationMode && IsChar(name, '>')) {
            const int i = type.Find('<', true);
            if (i != wxNOT_FOUND) {
                int j = i;
                while (j > 0 && IsBlankChar(type[j - 1]))
                    --j;
                while (j > 0 && !IsBlankChar(type[j - 1]) && !scan.IsDelimiter(type[j - 1]))
                    --j;
                if (j > 0) {
                    name = type.Mid(j, i - j) + type.Mid(i) + ">";
                    type = type.Left(j);
                }
            }
        }
        // A destructor name ("~Base" in another class) stays the name.
        const bool destructorName = name[0] == '~' && name.length() > 1;
        if (scan.IsDelimiter(name[0]) && !(mode == kFieldMode && name[0] == '(') && !destructorName) {
            type += name;
            name = wxString::Format("_x%d", number);
        }
    }
    const int bracket = type.Find('[');
    if (bracket != wxNOT_FOUND) {
        // An array of pointers or references (an unnamed "char *[]") keeps
        // its whole type; other array parts move to the name.
        const bool pointerMark = bracket > 0 && (type[bracket - 1] == '*' || type[bracket - 1] == '&');
        if (!pointerMark) {
            name += type.Mid(bracket);
            type = type.Left(bracket);
        }
    }
    // Further bounds are added to the name one group at a time, so "grid[3][4]" keeps both.
    while (IsChar(scan.CurrentToken(), '[')) {
        ReadBracketGroup(name);
        scan.NextToken();
    }
}

// Peeks over the first parenthesis group and tests the token behind it. A second "(" makes it a
// function pointer; IsArrayPointerAhead asks the same question with "[". A ";" or the end of the
// text inside the group settles it as false.
bool AX_CppParse::IsFunctionPointerAhead()
{
    scan.CurrentToken();
    if (!IsChar(scan.PeekToken(), '('))
        return false;
    int paren = 0;
    while (true) {
        const wxString t = scan.PeekToken();
        if (IsChar(t, ';') || IsEnd(t))
            return false;
        if (IsChar(t, '('))
            ++paren;
        else if (IsChar(t, ')')) {
            if (paren == 0)
                break;
            --paren;
        }
    }
    return IsChar(scan.PeekToken(), '(');
}

bool AX_CppParse::IsArrayPointerAhead()
{
    scan.CurrentToken();
    if (!IsChar(scan.PeekToken(), '('))
        return false;
    int paren = 0;
    while (true) {
        const wxString t = scan.PeekToken();
        if (IsChar(t, ';') || IsEnd(t))
            return false;
        if (IsChar(t, '('))
            ++paren;
        else if (IsChar(t, ')')) {
            if (paren == 0)
                break;
            --paren;
        }
    }
    return IsChar(scan.PeekToken(), '[');
}

// Adds one group with both of its brackets and leaves the "]" as the current token, so callers
// have to step on themselves. Without a "[" it changes nothing.
void AX_CppParse::ReadBracketGroup(wxString& text)
{
    if (!IsChar(scan.token, '['))
        return;
    wxString group = "[" + scan.ReadBalanced(']', '[', ']');
    group += scan.NextToken();
    text += group;
}

// Collects one further declarator, such as "*b[2]" in "int a, *b[2];", with its symbols. The loop
// ends one token early, so the last token is added after it. A comma inside brackets does not end
// the declarator.
void AX_CppParse::ReadDeclaratorName(wxString& text)
{
    text.clear();
    int bracket = 0;
    while (true) {
        const wxString t = scan.CurrentToken();
        const wxString p = scan.PeekToken();
        if (IsChar(p, ';') || IsChar(p, '=') || IsChar(p, '{') || IsChar(p, '}') || IsChar(p, '(') || IsChar(p, ')') ||
            IsEnd(p) || IsEnd(t) ||
            (IsChar(p, ',') && bracket == 0))
            break;
        if (IsChar(p, '['))
            ++bracket;
        else if (IsChar(p, ']'))
            --bracket;
        text += t;
        scan.NextToken();
    }
    if (!IsEnd(scan.token))
        text += scan.token;
    AX_LexScan::JoinLines(text);
    while (IsChar(scan.NextToken(), '['))
        ReadBracketGroup(text);
}

// Reads one declaration with all its declarators. Comment, modifiers and type go into a prototype
// that each variable is filled from, and each variable then gets its own type, name and value.
bool AX_CppParse::ParseField(AN_Class& record)
{
    AN_Variable prototype;
    prototype.AddModifier(MapModifier(access));
    wxString unusedAttributes;
    const int declarationStart = scan.pos - static_cast<int>(scan.token.length());
    ReadBlockComment(scan, declarationStart, prototype.comment, unusedAttributes, true);
    prototype.keyLine = scan.KeyLineAbove(declarationStart);
    while (IsModifier(scan.token)) {
        prototype.AddModifier(MapModifier(scan.token));
        scan.NextToken();
    }
    wxString type;
    wxString name;
    ReadDeclaration(0, kFieldMode, record.name, type, name);
    // Taken before MoveArraySuffix changes the type for the first variable. The later declarators
    // start from this stored text.
    prototype.type = type;

    auto first = std::make_unique<AN_Variable>();
    first->Assign(prototype);
    AX_LexScan::MoveArraySuffix(type, name);
    first->SetType(type);
    first->SetName(name);
    AN_Variable* v = first.get();
    record.AddAttribute(std::move(first));

    bool ended = false;
    if (IsChar(scan.CurrentToken(), '=')) {
        // Braces are balanced, so the commas in "int a[2] = {1, 2}, b;" belong to the first value,
        // and only the comma after "}" begins the next variable.
        v->SetValue(OneLine(scan.ReadBalanced(';', ',', '{', '}')));
        scan.NextToken();
    } else if (scan.HasMarkerComment('=')) {
        int p = scan.pos;
        wxString value;
        scan.ReadUntil(value, p, ';', '\n');
        v->SetValue(OneLine(value));
        scan.SkipToLineEnd();
        ended = true;
    }
    // The variable was already added to the record and is taken out again. The pointer v is not
    // used after this line and must not be, because the record may have destroyed it.
    if (!ended && scan.HasTrailingPlusComment(wxS("noeng"), false))
        record.RemoveAttribute(v);

    while (!ended && IsChar(scan.CurrentToken(), ',')) {
        scan.NextToken();
        auto d = std::make_unique<AN_Variable>();
        d->Assign(prototype);
        wxString declarator;
        ReadDeclaratorName(declarator);
        wxString dType;
        wxString dName;
        if (!declarator.empty()) {
            const wxString identifier = NormalizeTypeName(declarator);
            // Each declarator has its own symbols. In "int *a, b" the "*" belongs to a alone, so
            // the stored type is reduced to its name before the symbols of this declarator are
            // added.
            dType = NormalizeTypeName(prototype.type) + DeclaratorSymbols(declarator, identifier);
            dName = identifier;
        } else {
            dName = "_n";
            dType = prototype.type;
        }
        AX_LexScan::MoveArraySuffix(dType, dName);
        d->SetType(dType);
        d->SetName(dName);
        AN_Variable* dv = d.get();
        record.AddAttribute(std::move(d));
        if (IsChar(scan.CurrentToken(), '=')) {
            dv->SetValue(OneLine(scan.ReadBalanced(';', ',', '{', '}')));
            scan.NextToken();
        }
    }
    if (ended) {
        scan.NextToken();
        scan.lastValidPos = scan.pos;
        return true;
    }
    if (IsChar(scan.CurrentToken(), ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        scan.lastValidPos = scan.pos;
        return true;
    }
    return Fail(2184);
}

// Starts on the first token behind "(" and should end on the ")". The result is true on each path,
// so callers check the current token for ")" to find out whether the list was read to its end.
// Both "()" and "(void)" give no parameter.
bool AX_CppParse::ParseParameters(AN_Method& method)
{
    const wxString t = scan.CurrentToken();
    const wxString p = scan.PeekToken();
    if (IsChar(t, ')'))
        return true;
    if (IsWord(t, L"void") && IsChar(p, ')')) {
        scan.NextToken();
        return true;
    }
    int number = 1;
    ParseParameter(number, method);
    while (IsChar(scan.CurrentToken(), ',')) {
        scan.NextToken();
        ParseParameter(++number, method);
    }
    return true;
}

// The argument joins the method before it is read, which keeps the order of the parameters. Its
// number starts at 1 and is used only to build a name when the declaration has none.
bool AX_CppParse::ParseParameter(int number, AN_Method& method)
{
    auto a = std::make_unique<AN_Argument>();
    AN_Argument* argument = a.get();
    method.AddArgument(std::move(a));
    wxString type;
    wxString name;
    ReadDeclaration(number, kParameterMode, wxEmptyString, type, name);
    AX_LexScan::MoveArraySuffix(type, name);
    argument->SetType(type);
    argument->SetName(name);
    // The parameter of a postfix "operator++(int)" only marks the form of the operator. The
    // made-up name it received is removed again.
    const wxString bare = StripWhitespace(method.name, true);
    if (IsWord(bare, L"operator--") || IsWord(bare, L"operator++"))
        argument->name.clear();
    const wxString t = scan.CurrentToken();
    if (IsChar(t, '=')) {
        argument->SetDefault(OneLine(scan.ReadArgument()));
        scan.NextToken();
    } else if (IsChar(t, '(')) {
        // A parenthesis still open behind the declarator is passed over together with what follows
        // it. Reading stops at the "," or ")" that ends this parameter, which ParseParameters
        // needs as its current token.
        scan.ReadUntil(')', ',');
        scan.NextToken();
        scan.ReadBalanced(',', ')', '(', ')');
        scan.NextToken();
    }
    return true;
}

// ----------------------------------------------------------- operations

bool AX_CppParse::IsConstructorAhead(const AN_Class& record, bool& isConstructor)
{
    // Treats a name directly in front of "(" as a constructor, even if it is not the class's name,
    // because a method would have a type there. ParseConstructor later sorts out macro calls that
    // look the same. The return value covers both kinds, and isConstructor is false for a
    // destructor.
    bool ctor = false;
    bool dtor = false;
    wxString t = scan.CurrentToken();
    if (IsWord(t, L"typedef"))
        return false;
    if (IsWord(t, L"template")) {
        t = scan.PeekToken();
        if (IsChar(t, '<')) {
            int angle = 0;
            while (true) {
                t = scan.PeekToken();
                if (IsEnd(t))
                    break;
                if (IsChar(t, '<'))
                    ++angle;
                else if (IsChar(t, '>')) {
                    if (angle == 0)
                        break;
                    --angle;
                }
            }
            t = scan.PeekToken();
        }
    }
    // Modifiers other than "inline" and "explicit" are counted, because one of them rules out a
    // constructor below. A destructor with the class's own name is accepted with any of them, as
    // in "virtual ~Node()".
    int counted = 0;
    while (IsModifier(t)) {
        if (!IsWord(t, L"inline") && !IsWord(t, L"explicit"))
            ++counted;
        t = scan.PeekToken();
    }
    const wxString first = t;
    if (IsOperatorWord(first))
        return false;
    if (IsChar(first, '~')) {
        const wxString n = scan.PeekToken();
        dtor = n == record.name;
        t = scan.PeekToken();
        if (!dtor)
            dtor = counted == 0 && IsChar(t, '(');
    } else {
        t = scan.PeekToken();
    }
    if (!dtor) {
        // The form "Node::Node(" or "Node::~Node(" inside the class: after the two colons the
        // class's name must come again, with or without the "~".
        if (first == record.name && counted == 0 && IsChar(t, ':')) {
            if (IsChar(scan.PeekToken(), ':')) {
                const wxString x = scan.PeekToken();
                ctor = x == record.name;
                if (IsChar(x, '~'))
                    dtor = scan.PeekToken() == record.name;
                t = scan.PeekToken();
            }
        }
        // Runs to the matching ")" and counts the tokens inside. For "MACRO(C)()" in class C there
        // is exactly one, "C", which makes it a constructor. For "int (*f)(int)" there are two,
        // "*" and "f", so it is none.
        if (!ctor && !dtor && counted == 0 && IsChar(t, '(')) {
            int paren = 0;
            int inside = 0;
            wxString insideName;
            while (true) {
                const wxString u = scan.PeekToken();
                if (IsEnd(u))
                    break;
                if (!IsChar(u, ')') || paren > 0) {
                    ++inside;
                    insideName = u;
                }
                if (IsChar(u, '('))
                    ++paren;
                else if (IsChar(u, ')')) {
                    if (paren == 0)
                        break;
                    --paren;
                }
            }
            // "int (*table)[8];" is a data member, not a constructor; the
            // class's name in a macro call ("wxDEPRECATED_CONSTRUCTOR(C)()")
            // is its constructor.
            const wxString after = scan.PeekToken();
            ctor = (!IsChar(after, '(') && !IsChar(after, '[')) || (IsChar(after, '(') && inside == 1 &&
                insideName == record.name);
        }
    }
    isConstructor = ctor;
    return ctor || dtor;
}

bool AX_CppParse::IsPropertyAhead()
{
    wxString t = scan.CurrentToken();
    while (IsModifier(t))
        t = scan.PeekToken();
    return IsWord(t, L"property");
}

bool AX_CppParse::IsOperationAhead()
{
    // Works in two passes over the same tokens. The first counts parenthesis groups at the outer
    // level and rejects a function pointer such as "void (*f)(int)", which has two. The second
    // looks for the "(" that would open the parameters and checks what stands behind it.
    wxString t = scan.CurrentToken();
    if (IsWord(t, L"typedef"))
        return false;
    if (IsWord(t, L"template")) {
        t = scan.PeekToken();
        if (IsChar(t, '<')) {
            int angle = 0;
            while (true) {
                t = scan.PeekToken();
                if (IsEnd(t))
                    break;
                if (IsChar(t, '<'))
                    ++angle;
                else if (IsChar(t, '>')) {
                    if (angle == 0)
                        break;
                    --angle;
                }
            }
            t = scan.PeekToken();
        }
    }
    int groups = 0;
    int paren = 0;
    int angle = 0;
    wxString previous;
    while (true) {
        if (IsEnd(t) || IsChar(t, ';') || IsChar(t, '{')) {
            scan.PeekToken();
            break;
        }
        // After the parameter list a word with parentheses is a specifier
        // ("noexcept(true)", a macro), not a second declarator group as in
        // "void (*f)(int)".
        const bool specifierGroup = groups > 0 && !previous.empty() && !IsDelimiterToken(previous);
        if (paren == 0 && angle == 0 && IsChar(t, '(') && !specifierGroup)
            ++groups;
        bool last = false;
        // After an operator word or a throw list the parentheses prove nothing: "operator()(int)"
        // has two groups and is still an operation. The count is cleared and the pass ends.
        if (paren <= 1 && (IsWord(t, L"throw") || IsOperatorWord(t))) {
            groups = 0;
            last = true;
        }
        if (IsChar(t, '('))
            ++paren;
        else if (IsChar(t, ')'))
            --paren;
        else if (paren == 0) {
            if (IsChar(t, '<'))
                ++angle;
            else if (IsChar(t, '>'))
                --angle;
        }
        previous = t;
        t = scan.PeekToken();
        if (last)
            break;
    }
    if (groups > 1)
        return false;

    t = scan.CurrentToken();
    while (IsModifier(t))
        t = scan.PeekToken();
    bool op = IsOperatorWord(t);
    int bracket = 0;
    angle = 0;
    // A "(" inside brackets or angle brackets does not stop the search. "std::function<void(int)>
    // done;" therefore runs on to its ";" and is a field. In "int a = f(1);" the "=" comes first,
    // with the same result.
    while (!op && !IsChar(t, '=') && !(IsChar(t, '(') && bracket == 0 && angle == 0) && !IsChar(t, ';') && !IsEnd(t)) {
        t = scan.PeekToken();
        op = op || IsOperatorWord(t);
        if (angle == 0) {
            if (IsChar(t, '['))
                ++bracket;
            else if (IsChar(t, ']'))
                --bracket;
        }
        if (IsChar(t, '<'))
            ++angle;
        else if (IsChar(t, '>'))
            --angle;
    }
    if (op)
        return true;
    if (!IsChar(t, '('))
        return false;
    // The first token of the parameters: a name, ")" of an empty list, or
    // the "." of "..." that a variadic-only list ("Match(...)") begins with.
    const wxString after = scan.PeekToken();
    return !(IsDelimiterToken(after) && !IsChar(after, ')') && !IsChar(after, '.'));
}

// Adds the new operation to the record and returns a plain pointer to it; the record owns it from
// then on. Comment, access and modifiers are filled in here, and the current token is then the
// first one of the type or name.
AN_Method* AX_CppParse::CommonStart(AN_Class& record, int kind, bool isConstructor)
{
    scan.CurrentToken();
    scan.lastValidPos = scan.pos;
    auto owned = std::make_unique<AN_Method>();
    AN_Method* m = owned.get();
    record.AddOperation(std::move(owned));
    ReadBlockComment(scan, scan.pos - static_cast<int>(scan.token.length()), m->comment, m->attributeText, true);
    if (kind == kConstructorKind) {
        if (isConstructor)
            m->SetConstructor();
        else
            m->SetDestructor();
    }
    m->AddModifier(MapModifier(access));
    bool again = true;
    // Modifiers may stand on both sides of a template head. After the head has been read, the
    // outer loop runs once more for the modifiers behind it.
    while (again) {
        again = false;
        while (IsModifier(scan.token)) {
            m->AddModifier(MapModifier(scan.token));
            scan.NextToken();
        }
        if (kind != kPropertyKind && IsWord(scan.token, L"template")) {
            if (IsChar(scan.NextToken(), '<')) {
                m->functionTemplate = "<" + scan.ReadBalanced('>', '<', '>') + ">";
                scan.NextToken();
                scan.NextToken();
            }
            again = true;
        }
    }
    return m;
}

// Hands the two collected texts to the operation and empties them for the next one. A null method,
// left by DropIfNoEng or by a macro call, only causes the emptying.
void AX_CppParse::CommonEnd(AN_Method* method)
{
    if (method) {
        method->initializer = Trimmed(initializer);
        method->throws = Trimmed(throws);
    }
    initializer.clear();
    throws.clear();
}

// Removes an operation whose declaration carries the marker comment and returns null in its place.
// Callers must go on with the returned pointer, since the old one no longer belongs to the record.
// The rest of the declaration is still read, so that the position stays right.
AN_Method* AX_CppParse::DropIfNoEng(AN_Class& record, AN_Method* method, bool afterBody)
{
    if (method && scan.HasTrailingPlusComment(wxS("noeng"), afterBody)) {
        record.RemoveOperation(method);
        return nullptr;
    }
    return method;
}

bool AX_CppParse::ParseConstructor(AN_Class& record, bool isConstructor)
{
    AN_Method* m = CommonStart(record, kConstructorKind, isConstructor);
    wxString name = scan.token;
    if (!isConstructor) {
        // For "Node::~Node" three steps lead over the two colons to the "~". In the plain form the
        // "~" is already current. Either way the next token is the class's name.
        if (scan.token == record.name) {
            scan.NextToken();
            scan.NextToken();
            name = scan.NextToken();
        }
        name = "~" + scan.NextToken();
    }
    m->SetName(name);
    scan.NextToken();
    if (IsChar(scan.token, ':') && name == record.name) {
        scan.NextToken();
        scan.NextToken();
        scan.NextToken();
    }
    if (!IsChar(scan.CurrentToken(), '('))
        return Fail(1641);
    // The peeks follow each other: the class's name, a ")" and another "(". They run in this order
    // because each call moves one token further, and a failed test stops the rest.
    if (!m->isDestructor && name != record.name && scan.PeekToken() == record.name && IsChar(scan.PeekToken(), ')') &&
        IsChar(scan.PeekToken(), '(')) {
        // The constructor's name in a macro call ("wxDEPRECATED_CONSTRUCTOR(C)()"):
        // the constructor itself.
        scan.NextToken();
        scan.NextToken();
        scan.NextToken();
        name = record.name;
        m->SetName(name);
    }
    // A template's constructor has the name without the arguments.
    const wxString ownName = wxString(record.name.BeforeFirst('<')).Trim();
    const bool otherName = !m->isDestructor && name != record.name && name != ownName;
    // Where the parenthesis closes, to tell a parameter list read to its end
    // from one that stopped early.
    scan.CurrentToken();
    const int argumentsAt = scan.pos;
    scan.ReadBalanced(')', '(', ')');
    const bool closes = IsChar(scan.NextToken(), ')');
    const int closedAt = scan.pos;
    // Position and token are set back together. Setting the position alone would leave the token
    // from the end of the list, and the readers look at both.
    scan.pos = argumentsAt;
    scan.token = "(";
    scan.NextToken();
    ParseParameters(*m);
    scan.CurrentToken();
    initializer.clear();
    throws.clear();
    // A call of a macro the header does not define ("WX_DECLARE_X(C<T>)",
    // "wxDEPRECATED_INLINE(void f(int a, int b), return;)") looks like a
    // constructor of another name whose arguments need not be parameters: it
    // is passed over as a whole.
    bool macroCall = false;
    // Ending on some ")" is not enough. In "MACRO(void f(int a, int b), return;)" the parameters
    // may stop at an inner parenthesis, so the position has to match the one found beforehand.
    if (!IsChar(scan.token, ')') || scan.pos != closedAt) {
        if (!otherName || !closes) {
            if (!IsChar(scan.token, ')'))
                return Fail(1654);
        } else {
            scan.pos = closedAt;
            scan.token = ")";
            macroCall = true;
        }
    }
    m->uuid = scan.ReadElementKey(true);
    scan.NextToken();
    // "MACRO(arguments)" in front of a declaration ("wxDEPRECATED_MSG(...)
    // virtual int f();") looks like a constructor of another name followed by
    // a declaration: it is left out and the declaration after it is read.
    const wxString after = scan.CurrentToken();
    if (macroCall ||
        (otherName && !IsChar(after, ';') && !IsChar(after, '{') && !IsChar(after, ':') && !IsChar(after, '=') &&
            !IsEnd(after))) {
        if (IsChar(after, '{')) {
            scan.ReadBalanced('}', '{', '}');
            scan.NextToken();
            scan.NextToken();
        }
        // The operation was added to the record by CommonStart and is taken out again. The current
        // token now belongs to whatever follows the macro call, and the class body goes on there.
        record.RemoveOperation(m);
        CommonEnd(nullptr);
        scan.lastValidPos = scan.pos;
        return true;
    }
    SkipTrailingSpecifiers(*m);
    // Called before and after the "=" part. It returns at once when neither "throw" nor ":" is
    // current, so the call that does not apply costs nothing.
    ReadInitializers();
    if (IsChar(scan.CurrentToken(), '=')) {
        // "= 0" is pure; "= delete" and "= default" are kept as their words.
        scan.NextToken();
        m->AddModifier(IsChar(scan.token, '0') ? wxString("abstract") : scan.token);
        scan.NextToken();
    }
    ReadInitializers();
    scan.CurrentToken();
    // The last argument is true when something other than ";" is current, that is, when a body
    // follows the head.
    m = DropIfNoEng(record, m, !IsChar(scan.token, ';'));
    bool ok = true;
    if (!IsChar(scan.token, ';')) {
        ok = ParseBlock(m);
    } else {
        scan.SkipPast(';', false);
        scan.NextToken();
    }
    CommonEnd(m);
    return ok;
}

// Reads the return type and name, the parameters, the specifiers and then either a ";" or a body.
// The operation is in the record from the first step on, so a failure leaves it there half read.
bool AX_CppParse::ParseMethod(AN_Class& record)
{
    AN_Method* m = CommonStart(record, kMethodKind, false);
    wxString type;
    wxString name;
    ReadDeclaration(0, kOperationMode, record.name, type, name);
    m->SetReturnType(type);
    m->SetName(name);
    if (!IsChar(scan.CurrentToken(), '('))
        return Fail(1887);
    scan.NextToken();
    ParseParameters(*m);
    scan.CurrentToken();
    initializer.clear();
    throws.clear();
    if (!IsChar(scan.token, ')'))
        return Fail(1900);
    m->uuid = scan.ReadElementKey(true);
    scan.NextToken();
    if (scan.directiveSeen) {
        CommonEnd(m);
        return true;
    }
    SkipTrailingSpecifiers(*m);
    ReadThrows();
    if (IsChar(scan.CurrentToken(), '=')) {
        // "= 0" is pure; "= delete" and "= default" are kept as their words.
        scan.NextToken();
        m->AddModifier(IsChar(scan.token, '0') ? wxString("abstract") : scan.token);
        scan.NextToken();
    }
    ReadThrows();
    scan.CurrentToken();
    m = DropIfNoEng(record, m, !IsChar(scan.token, ';'));
    bool ok = true;
    if (IsChar(scan.token, ';')) {
        if (scan.HasMarkerComment('@')) {
            // The comment behind the ";" can carry the word "inline", which is taken over as a
            // modifier. The rest of the line is read as well, so that the next token comes from
            // the line below.
            wxString marker = scan.ReadUntil(';', '\n');
            AX_LexScan::JoinLines(marker);
            if (m && marker.Contains(wxS("inline")))
                m->AddModifier(wxS("inline"));
            scan.ReadUntil('\n', '\n');
            scan.NextToken();
        } else {
            scan.SkipPast(';', false);
            scan.NextToken();
        }
    } else if (scan.directiveSeen) {
        CommonEnd(m);
        return true;
    } else {
        ok = ParseBlock(m);
    }
    CommonEnd(m);
    return ok;
}

// Starts with the modifiers and the word "property". A "[" behind the name marks an indexed
// property with one parameter, a "{" a property with an accessor block, and a bare ";" ends it
// without a body.
bool AX_CppParse::ParseProperty(AN_Class& record)
{
    AN_Method* m = CommonStart(record, kPropertyKind, false);
    scan.NextToken();
    wxString type;
    wxString name;
    ReadPropertyDeclaration(type, name);
    m->SetReturnType(type);
    m->SetName(name);
    scan.CurrentToken();
    if (IsChar(scan.token, '[')) {
        m->AddModifier(wxS("indexor"));
        if (!IsChar(scan.NextToken(), ']')) {
            auto a = std::make_unique<AN_Argument>();
            AN_Argument* argument = a.get();
            m->AddArgument(std::move(a));
            wxString indexType;
            wxString indexName;
            ReadPropertyDeclaration(indexType, indexName);
            // A named index ("[int i]") reads on to the "]": its name is the
            // last word of the type then, and keeps it.
            if (IsChar(indexName, ']')) {
                indexName.clear();
                // For "[int i]" the type text is "int i" and the name was read as "]". The last
                // blank splits it into type "int" and name "i"; for "[int]" there is no blank and
                // the name stays empty.
                const int blank = indexType.Find(' ', true);
                if (blank != wxNOT_FOUND) {
                    indexName = indexType.Mid(blank + 1);
                    indexType = indexType.Left(blank);
                }
            }
            AX_LexScan::MoveArraySuffix(indexType, indexName);
            argument->SetType(indexType);
            argument->SetName(indexName);
        }
        scan.CurrentToken();
    } else if (IsChar(scan.token, '{')) {
        m->AddModifier(wxS("accessor"));
    }
    initializer.clear();
    throws.clear();
    m->uuid = scan.ReadElementKey(true);
    if (IsChar(scan.token, ']')) {
        scan.NextToken();
        if (scan.directiveSeen) {
            CommonEnd(m);
            return true;
        }
    }
    ReadThrows();
    scan.CurrentToken();
    ReadThrows();
    scan.CurrentToken();
    m = DropIfNoEng(record, m, !IsChar(scan.token, ';'));
    if (scan.directiveSeen) {
        CommonEnd(m);
        return true;
    }
    // The generators declare properties without an accessor block
    // ("property int width;"): the declaration ends at its ";".
    if (IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        CommonEnd(m);
        return true;
    }
    const bool ok = ParseBlock(m);
    CommonEnd(m);
    return ok;
}

// A smaller form of ReadDeclaration: it collects tokens until the next one is an end mark, a "["
// or a "{", then takes the last token as the name if more than one word was counted. The current
// token afterwards is the one behind the name.
void AX_CppParse::ReadPropertyDeclaration(wxString& type, wxString& name)
{
    type.clear();
    name.clear();
    int words = 0;
    int angle = 0;
    while (true) {
        const wxString t = scan.CurrentToken();
        const wxString q = scan.PeekToken();
        bool stop = IsChar(q, ';') || IsChar(q, '=') || IsChar(q, '{') || IsChar(q, '}') || IsEnd(q) || IsEnd(t);
        // The angle level is lowered only further down, so at the ">" that closes a template type
        // it is still 1. The extra case lets the declaration end there.
        if ((angle == 0 || (angle == 1 && IsChar(t, '>'))) && (IsChar(q, '[') || IsChar(q, '{')))
            stop = true;
        if (angle == 0 && (IsChar(q, ',') || (IsChar(q, '>') && !IsChar(t, '<'))))
            stop = true;
        if (angle == 0 && !IsDelimiterToken(t))
            ++words;
        if (IsChar(t, '<'))
            ++angle;
        else if (IsChar(t, '>'))
            --angle;
        if (stop)
            break;
        type += t;
        if (!IsDelimiterToken(t) && !IsDelimiterToken(q))
            type += " ";
        scan.NextToken();
    }
    AX_LexScan::JoinLines(type);
    const wxString t = scan.CurrentToken();
    if (words > 1)
        name = t;
    scan.NextToken();
    AX_LexScan::JoinLines(type);
    AX_LexScan::JoinLines(name);
}

// Adds to the shared initializer text; CommonEnd stores it in the operation. For ": m_a(1), m_b{2}
// {" the text becomes ": m_a(1),m_b{2}" and a line break, and the "{" of the body stays as the
// current token.
void AX_CppParse::ReadInitializers()
{
    if (IsWord(scan.CurrentToken(), L"throw"))
        ReadThrows();
    if (!IsChar(scan.CurrentToken(), ':'))
        return;
    initializer += ": ";
    scan.NextToken();
    wxString previous;
    // initializers -> ":" member ("(" arguments ")" | "{" arguments "}") {"," ...}
    // A "{" inside an initializer's arguments ("Base(int{v})") or right after
    // a member's name ("m_v{1}") belongs to it; the body's "{" follows the
    // last initializer's ")" or "}" at the outer level.
    int depth = 0;
    while (!IsChar(scan.token, ';') && !IsWord(scan.token, L"throw") && !IsEnd(scan.token)) {
        // At the outer level the "{" after "m_b" has a word in front and belongs to the member,
        // while the one after "}" opens the body. The "." covers a pack expansion, where "..."
        // stands between the last initializer and the body.
        if (IsChar(scan.token, '{') && depth == 0 &&
            (IsChar(previous, ')') || IsChar(previous, '}') || IsChar(previous, '.')))
            break;
        if (IsChar(scan.token, '(') || IsChar(scan.token, '{'))
            ++depth;
        else if ((IsChar(scan.token, ')') || IsChar(scan.token, '}')) && depth > 0)
            --depth;
        if (!previous.empty() && !IsDelimiterToken(previous) && !IsDelimiterToken(scan.token))
            initializer += " ";
        initializer += scan.token;
        previous = scan.token;
        scan.NextToken();
    }
    initializer += "\n";
}

// specifiers -> { "const" | "volatile" | "override" | "final" | "&"
//                | word ["(" ... ")"] }
// The words after a parameter list: qualifiers become modifiers; other words
// are specifiers or macros standing for them ("noexcept(true)", "wxOVERRIDE")
// that a header read without its macro definitions leaves behind. A run of
// such words counts only when it is one word or each word looks like a macro
// or specifier, so "MACRO(x) int a;" still reads as the unknown line it is.
void AX_CppParse::SkipTrailingSpecifiers(AN_Method& method)
{
    const auto isQualifier = [](const wxString& t) {
        return IsWord(t, L"const") || IsWord(t, L"volatile") || IsWord(t, L"override") || IsWord(t, L"final");
    };
    const auto isWord = [&](const wxString& t) {
        return !t.empty() && !IsDelimiterToken(t) && !IsEnd(t) && !IsWord(t, L"throw") && !IsWord(t, L"try");
    };
    // Any capital letter is enough, which fits macro names such as "wxOVERRIDE". Lower-case words
    // other than the known ones fail, so "int a" is not taken for a run of specifiers.
    const auto looksLikeSpecifier = [&](const wxString& t) {
        if (isQualifier(t) || IsWord(t, L"noexcept"))
            return true;
        for (const wxUniChar c : t)
            if (wxIsupper(c))
                return true;
        return false;
    };
    while (true) {
        const wxString t = scan.CurrentToken();
        if (isQualifier(t)) {
            method.AddModifier(MapModifier(t));
            scan.NextToken();
            continue;
        }
        // A reference qualifier, "&" or "&&", is passed over without becoming a modifier.
        if (IsChar(t, '&')) {
            scan.NextToken();
            continue;
        }
        if (!isWord(t))
            return;
        // Look over the run of words (each with its parentheses) first.
        int words = 0;
        bool specifiers = true;
        // This pass only peeks. If the run turns out to be something else, nothing has been
        // consumed and the caller sees the first word of it.
        wxString ahead = t;
        while (isWord(ahead) && !isQualifier(ahead)) {
            ++words;
            specifiers = specifiers && looksLikeSpecifier(ahead);
            ahead = scan.PeekToken();
            if (IsChar(ahead, '(')) {
                int depth = 1;
                while (depth > 0 && !IsEnd(ahead)) {
                    ahead = scan.PeekToken();
                    depth += IsChar(ahead, '(') ? 1 : IsChar(ahead, ')') ? -1 : 0;
                }
                ahead = scan.PeekToken();
            }
        }
        if (words > 1 && !specifiers)
            return;
        // Consumes exactly the words counted above, each with its parentheses. The outer loop then
        // looks for qualifiers behind them, so "noexcept override" is read in full.
        for (int i = 0; i < words; ++i) {
            if (!IsChar(scan.CurrentToken(), '(') && IsChar(scan.PeekToken(), '(')) {
                scan.NextToken();
                scan.ReadBalanced(')', '(', ')');
                scan.NextToken();
            }
            scan.NextToken();
        }
    }
}

// Adds what stands behind "throw" to the shared text, without the word itself. It stops at the
// body, at the ";" or at a single ":", which begins an initializer list.
void AX_CppParse::ReadThrows()
{
    if (!IsWord(scan.CurrentToken(), L"throw"))
        return;
    scan.NextToken();
    wxString previous;
    scan.CurrentToken();
    wxString q = scan.PeekToken();
    while (true) {
        const wxString t = scan.token;
        if (IsChar(t, '{') || IsChar(t, ';') || IsEnd(t))
            break;
        // A colon with another colon before or behind it is part of a name such as
        // "std::bad_alloc" and is kept. This needs both the previous and the next token.
        if (IsChar(t, ':') && !IsChar(previous, ':') && !IsChar(q, ':'))
            break;
        throws += t;
        if (!t.empty() && !q.empty() && !IsEnd(q) && !scan.IsDelimiter(t.Last()) && !scan.IsDelimiter(q.Last()))
            throws += " ";
        previous = t;
        scan.NextToken();
        scan.CurrentToken();
        q = scan.PeekToken();
    }
    throws += "\n";
}

// Expects the "{" as the current token and reads to its matching "}". Without an operation the
// text is dropped, but the position moves on just the same, which dropped operations and
// class-level blocks rely on.
bool AX_CppParse::ParseBlock(AN_Method* method)
{
    if (!IsChar(scan.token, '{'))
        return Fail(1529);
    // Comments are kept only while the body is read, because they are part of its text. The flag
    // must be set back before the next token, or comments would come through as tokens in the
    // declarations.
    scan.dropComments = false;
    const wxString raw = scan.ReadBalanced('}', '{', '}');
    scan.dropComments = true;
    if (method) {
        wxString body = "{" + raw + "}";
        CleanOperationBody(body, wxEmptyString);
        method->SetBody(body);
    }
    if (!IsChar(scan.NextToken(), '}'))
        return Fail(1549);
    scan.SkipPast(';', false);
    scan.NextToken();
    return true;
}

// ----------------------------------------------------------- implementation files

bool AX_CppParse::ParseImplementation(const std::vector<AN_Class*>& classList, bool takeBodies)
{
    // Looks up each operation and each static member of the given records in the scanner's text.
    // The noted scope uses are forgotten first, because they hold positions in the text they were
    // collected from. A failed lookup is counted but does not make the result false.
    implementationPass = true;
    m_scopeUsesOf.clear();
    int failures = 0;
    for (AN_Class* record : classList) {
        if (failures >= kMaxFailedLookups)
            break;
        for (const auto& method : record->operations) {
            // Defined in the header, deleted or defaulted: the implementation
            // file has no definition to find, and a class full of inline
            // operations must not stop the search for the classes after it.
            const auto& words = method->modifiers;
            // The two words were added as modifiers when the header's "= delete" or "= default"
            // was read.
            if (!method->body.empty() || std::find(words.begin(), words.end(), wxS("delete")) != words.end() ||
                std::find(words.begin(), words.end(), wxS("default")) != words.end())
                continue;
            if (!FindMethodDefinition(*record, *method, takeBodies))
                ++failures;
        }
        // The header declares a static member; the value it starts with
        // stands where the implementation file defines it.
        for (const auto& attribute : record->attributes)
            if (attribute->value.empty() &&
                std::find(attribute->modifiers.begin(), attribute->modifiers.end(), wxS("static")) !=
                    attribute->modifiers.end())
                FindStaticDefinition(*record, *attribute);
    }
    return true;
}

// Tries the uses of the class's scope name one after the other until one defines this member with
// a value. Each failed try goes back to just behind the scope name, so that the search continues
// from there.
bool AX_CppParse::FindStaticDefinition(AN_Class& r, AN_Variable& v)
{
    const wxString scope = r.GetScopedName();
    if (scope.empty() || v.name.empty())
        return false;
    scan.Reset();
    scan.token.clear();
    for (int tries = 0; tries < kMaxTries; ++tries) {
        if (!scan.SeekTokens(scope))
            return false;
        const int behindScope = scan.pos;
        // A definition has its type before the scope name; an assignment in
        // a body ("; Counter::s_count = 0;") has a statement's end there.
        int before = behindScope - static_cast<int>(scan.token.length());
        while (before > 0 && (wxIsalnum(scan.text[before - 1]) || scan.text[before - 1] == '_' ||
                              scan.text[before - 1] == ':'))
            --before;
        while (before > 0 && IsBlankChar(scan.text[before - 1]))
            --before;
        const bool typed = before > 0 && wxString(wxS(";{}()=,!&|?")).Find(scan.text[before - 1]) == wxNOT_FOUND;
        wxString t = scan.NextToken();
        if (IsChar(t, '<')) {
            scan.ReadBalanced('>', '<', '>');
            scan.NextToken();
            t = scan.NextToken();
        }
        if (typed && IsChar(t, ':') && IsChar(scan.NextToken(), ':') && scan.NextToken() == v.name) {
            wxString next = scan.NextToken();
            // An array's bounds ("s_names[3]") stand between the name and the value.
            while (IsChar(next, '[')) {
                scan.ReadBalanced(']', '[', ']');
                scan.NextToken();
                next = scan.NextToken();
            }
            wxString value;
            // The three ways to give a value: the text after "=" up to the ";", a braced list kept
            // with its braces, or the contents of the parentheses without them. An empty text
            // counts as no value and the search goes on.
            if (IsChar(next, '='))
                value = scan.ReadUntil(';', ';');
            else if (IsChar(next, '{'))
                value = "{" + scan.ReadBalanced('}', '{', '}') + "}";
            else if (IsChar(next, '('))
                value = scan.ReadBalanced(')', '(', ')');
            value = Trimmed(OneLine(value));
            if (!value.empty()) {
                v.SetValue(value);
                return true;
            }
        }
        scan.pos = behindScope;
        scan.peekPos = behindScope;
    }
    return false;
}

// Collects each place where the scope name is used, together with the name and parameter position
// of an operation behind it. The list is kept for the next call with the same scope, so a class
// with many operations has its text searched once. The returned reference holds only until another
// scope is asked for.
std::vector<AX_CppParse::ScopeUse>& AX_CppParse::ScopeUses(const wxString& scope)
{
    // The text length is compared as well, so a list made from a text of another length is not
    // used again.
    if (m_scopeUsesOf == scope && m_scopeUsesLength == scan.length)
        return m_scopeUses;
    m_scopeUses.clear();
    m_scopeUsesOf = scope;
    m_scopeUsesLength = scan.length;
    scan.Reset();
    scan.token.clear();
    while (scan.SeekTokens(scope)) {
        // The next use is sought right behind the scope name, so that a
        // scope name used as the return type ("Item Item::clone()") is
        // passed over without hiding the definition that follows it.
        ScopeUse use;
        use.behindScope = scan.pos;
        use.token = scan.token;
        wxString t = scan.NextToken();
        // A class template repeats its parameters behind the scope name, as in "Node<T>::draw(".
        // They are passed over before the "::" is looked for.
        if (IsChar(t, '<')) {
            scan.ReadBalanced('>', '<', '>');
            scan.NextToken();
            t = scan.NextToken();
        }
        if (IsChar(t, ':') && IsChar(scan.NextToken(), ':')) {
            wxString n = scan.NextToken();
            if (IsChar(n, '~'))
                n += scan.NextToken();
            if (IsOperatorWord(n))
                n += scan.ReadUntil('(', ';');
            // Only with a "(" behind the name does the use get a name and a position. The other
            // uses stay in the list without them, and FindMethodDefinition skips those.
            if (IsChar(scan.NextToken(), '(')) {
                use.name = n;
                use.afterOpen = scan.pos;
            }
        }
        m_scopeUses.push_back(use);
        scan.pos = use.behindScope;
        scan.peekPos = use.behindScope;
        scan.token = use.token;
    }
    return m_scopeUses;
}

// The answer is stored in the use: 1 for a definition, -1 for none, 0 while nobody has asked.
// Overloads that look at the same use get it without reading the text again. A call moves the
// scanner, so the caller sets the position itself afterwards.
bool AX_CppParse::IsDefinitionAt(ScopeUse& use)
{
    if (use.definition != 0)
        return use.definition > 0;
    // Only a use whose parameter list is followed, after "const", a throw
    // list or an initializer list, by a body (or "= default") is a
    // definition; a call such as "Item::create(1);" is not. Nothing of the
    // parameters is parsed for that.
    scan.pos = use.afterOpen;
    scan.token = "(";
    scan.ReadBalanced(')', '(', ')');
    scan.NextToken();
    wxString u = scan.NextToken();
    if (IsWord(u, L"const"))
        u = scan.NextToken();
    // Steps over the throw list by counting parentheses. At the one that brings the level back to
    // 0 it moves on once more, so the token tested next is the one behind the list.
    if (IsWord(u, L"throw")) {
        scan.NextToken();
        int level = 0;
        while (!IsEnd(scan.token)) {
            if (IsChar(scan.token, '('))
                ++level;
            else if (IsChar(scan.token, ')') && --level <= 0) {
                scan.NextToken();
                break;
            }
            scan.NextToken();
        }
        u = scan.token;
    }
    if (IsChar(u, ':')) {
        while (!IsEnd(scan.token) && !IsChar(scan.token, '{') && !IsChar(scan.token, ';'))
            scan.NextToken();
        u = scan.token;
    }
    // "Item::~Item() = default;" defines the operation too.
    scan.CurrentToken();
    const bool definition = IsChar(u, '{') || (IsChar(u, '=') && IsWord(scan.PeekToken(), L"default"));
    use.definition = definition ? 1 : -1;
    return definition;
}

// First finds the definition among the noted uses, then reads it a second time from behind the
// scope name to take over initializers, throw list and body. Returns false if no use fits, and the
// operation then stays as the header described it.
bool AX_CppParse::FindMethodDefinition(AN_Class& r, AN_Method& m, bool takeBody)
{
    const wxString scope = r.GetScopedName();
    const wxString signature = m.GetArgumentTypes();
    if (scope.empty())
        return false;
    // With a single operation of that name the parameter types are not compared, so a definition
    // that spells its types differently still matches. Among overloads the types have to be equal,
    // and a const operation also needs "const" behind the list.
    const bool overloaded = CountOperationsNamed(r, m.name) > 1;
    std::vector<ScopeUse>& uses = ScopeUses(scope);
    bool found = false;
    int behindScope = 0;
    // The parameter names the definition gives: its body uses them.
    std::vector<wxString> definitionNames;
    // Only the uses that name the operation ("Item::draw(") count as tries.
    int tries = 0;
    for (ScopeUse& use : uses) {
        if (found || tries >= kMaxTries)
            break;
        if (use.afterOpen < 0 || use.name != m.name)
            continue;
        ++tries;
        if (!IsDefinitionAt(use))
            continue;
        scan.pos = use.afterOpen;
        scan.token = "(";
        scan.NextToken();
        // A separate method object receives the parameters of the definition. The operation from
        // the header is not touched until a match is certain.
        AN_Method written;
        ParseParameters(written);
        bool matches = true;
        if (overloaded) {
            const wxString types = written.GetArgumentTypes();
            matches = types == signature || (signature.empty() && IsWord(types, L"void"));
            scan.CurrentToken();
            const wxString after = scan.NextToken();
            if (m.modifiers.end() != std::find(m.modifiers.begin(), m.modifiers.end(), wxS("frozen")) &&
                !IsWord(after, L"const"))
                matches = false;
        }
        if (!matches)
            continue;
        definitionNames.clear();
        for (const auto& argument : written.arguments)
            definitionNames.push_back(argument->name);
        behindScope = use.behindScope;
        found = true;
    }
    if (!found)
        return false;

    // Read the definition again from behind the scope name.
    scan.pos = behindScope;
    scan.NextToken();
    if (docInImplementation) {
        wxString attributes;
        ReadBlockComment(scan, scan.pos, m.comment, attributes, true);
        m.attributeText = attributes;
    }
    scan.ReadUntil('(', 0);
    scan.NextToken();
    scan.ReadBalanced(')', '(', ')');
    scan.NextToken();
    scan.CurrentToken();
    wxString q = scan.PeekToken();
    wxString prefix;
    if (IsWord(q, L"const")) {
        scan.NextToken();
        scan.CurrentToken();
        q = scan.PeekToken();
    }
    if (IsWord(q, L"throw")) {
        scan.NextToken();
        const wxString before = throws;
        ReadThrows();
        // A throw list already known from the declaration wins. The text read here is then
        // discarded by restoring the shared member.
        if (m.throws.empty()) {
            m.throws = Trimmed(throws);
            throws.clear();
        } else {
            throws = before;
        }
        // After a throw list the ":" is already the current token, so the text read below begins
        // behind it and needs the colon put back. Without a throw list the ")" is current and the
        // ":" is still part of that text.
        prefix = ": ";
    }
    m.initializer.clear();
    const wxString t = scan.CurrentToken();
    q = scan.PeekToken();
    if (!IsChar(t, '{') && (IsChar(t, ':') || IsChar(q, ':')))
        m.initializer = prefix + Trimmed(scan.ReadUntil('{', ';'));
    scan.NextToken();
    if (takeBody && IsChar(scan.token, '=')) {
        // A definition without a block: its body is the text "= default;",
        // which written after the parameter list defines it again.
        m.SetBody("= " + scan.NextToken() + ";");
    } else if (takeBody) {
        wxString body = scan.token;
        scan.dropComments = false;
        body += scan.ReadBalanced('}', '{', '}');
        body += "}";
        scan.dropComments = true;
        CleanOperationBody(body, wxEmptyString);
        m.SetBody(body);
        // The body names the parameters as the definition does; the
        // declaration may call them otherwise or not at all.
        if (definitionNames.size() == m.arguments.size())
            for (size_t i = 0; i < definitionNames.size(); ++i) {
                // An unnamed parameter reads as "_n1" or "_x1" (its number).
                const wxString& written = definitionNames[i];
                // The numbers of made-up names start at 1 and the index at 0, hence the added 1:
                // the first parameter is compared with "_n1" and "_x1". Such names are not carried
                // over, so a real name from the header is kept.
                const wxString number = wxString::Format("%zu", i + 1);
                if (!written.empty() && written != "_n" + number && written != "_x" + number)
                    m.arguments[i]->name = written;
            }
    }
    // The shared text must not reach the next operation, where ReadThrows would append to it.
    throws.clear();
    return true;
}
