/*
 * Turns the tokens of a C source into class, method and attribute records by recursive descent.
 * ParseModule makes the record of the module and calls ParseDeclaration until the end of the text
 * or the first failure; functions and variables become members of that record, while structs,
 * unions, enums and typedefs get records with outer set to the enclosing one. The look-ahead tests
 * consume no tokens, and the rules they select move on with NextToken, so the shared scanner must
 * stand on a declaration's first token when a test runs. ReadOperationBodies is a separate pass
 * that looks up known methods in the text.
 */
#include "reverse/AX_CParse.h"

#include "model/MTextUtil.h"
#include "reverse/AX_CScan.h"
#include "reverse/InitialValueReader.h"
#include "reverse/SourceText.h"

namespace {

constexpr int kFunctionMode = 1;
constexpr int kVariableMode = 2;
constexpr int kParameterMode = 3;
// Checked between records, so a record with many operations can fail more often than this.
constexpr int kMaxFailedLookups = 10;
constexpr int kMaxOccurrences = 500;

wxString OneLine(wxString text)
{
    AX_LexScan::JoinLines(text);
    return text;
}

bool IsDeclarationStop(const wxString& token)
{
    return IsChar(token, ';') || IsChar(token, '=') || IsChar(token, '{') || IsChar(token, '}') || IsChar(token, '(') ||
           IsChar(token, ')') ||
           token == LEX_EOF_TOKEN;
}

// Leading "*" and "&" of a declarator go to its type ('*b' of 'int a, *b').
void MovePointerMarks(wxString& type, wxString& name)
{
    size_t marks = 0;
    while (marks < name.length() && (name[marks] == '*' || name[marks] == '&'))
        ++marks;
    type += name.Left(marks);
    name.Remove(0, marks);
}

// The module's name: the file name without directory and extension.
void SplitFileName(const wxString& path, wxString& name, wxString& extension)
{
    const size_t slash = path.find_last_of("/\\");
    name = slash == wxString::npos ? path : path.Mid(slash + 1);
    // Searched in the bare file name, so a dot in a directory does not count: "src/v1.2/util.pc"
    // gives "util" and "pc", and a name without a dot gives an empty extension.
    const size_t dot = name.rfind('.');
    extension.clear();
    if (dot != wxString::npos) {
        extension = name.Mid(dot + 1);
        name = name.Left(dot);
    }
    name = StripRecordText(name);
}

} // namespace

AX_CParse::AX_CParse(AX_CScan* scanner, const wxString& filePath) : m_scan(scanner)
{
    file = filePath;
    language = 4;
}

bool AX_CParse::Parse()
{
    return ParseModule();
}

bool AX_CParse::IsStorageClass(const wxString& word)
{
    // volatile becomes a modifier here, while const is not in the list and stays in the type:
    // "const int x" has the type "const int".
    return IsWord(word, L"static") || IsWord(word, L"extern") || IsWord(word, L"register") || IsWord(word, L"transient") ||
           IsWord(word, L"volatile");
}

// Tokens that take no blank beside them in a type and do not count as words in ParseTypeAndName.
// Round brackets, ';', ',' and '=' are not among them.
bool AX_CParse::IsPunctuation(const wxString& token)
{
    return token.length() == 1 && wxString("{}[]<>:&*").find(token[0]) != wxString::npos;
}

// A "}" that no declaration opened: reported on its own line, not on the
// line where the blanks behind it end.
bool AX_CParse::FailAtStrayBrace()
{
    int p = std::min(m_scan->pos, m_scan->length);
    while (p > 1 && IsBlankChar(m_scan->text[p - 1]))
        --p;
    // Fail sets the error position to 0, so the real one has to be set after it.
    Fail(237);
    m_scan->SetErrorPos(p);
    return false;
}

// The result is false in any case, which lets a rule report and end with "return Fail(code)".
bool AX_CParse::Fail(int code)
{
    m_scan->SetErrorPos(0);
    m_scan->internalCode = code;
    return false;
}

wxString AX_CParse::CommentAbove() const
{
    wxString comment;
    wxString second;
    // Looks back from the start of the current token, so callers run this before they consume the
    // first token of a declaration; later the search would start in its middle.
    const int start = std::max(0, m_scan->pos - static_cast<int>(m_scan->token.length()));
    ReadBlockComment(*m_scan, start, comment, second, false);
    return comment;
}

// The generator writes the key in a block comment on the line above the head,
// "/* METHOD=kv:... */": the text after the last "D=" of that line, without
// the comment's end, is the key when it has the key's length.
wxString AX_CParse::ElementKeyAbove() const
{
    constexpr size_t kElementKeyLength = 39;
    const AX_CScan& scan = *m_scan;
    if (AX_LexScan::ignoreElementKeys || scan.length == 0)
        return wxString();
    int lineStart = std::min(scan.pos, scan.length) - 1;
    while (lineStart > 0 && scan.text[lineStart] != '\n')
        --lineStart;
    if (lineStart <= 0)
        return wxString();
    int aboveStart = lineStart - 1;
    while (aboveStart > 0 && scan.text[aboveStart - 1] != '\n')
        --aboveStart;
    const wxString above = scan.text.Mid(aboveStart, lineStart - aboveStart);
    const size_t marker = above.rfind(wxS("D="));
    if (marker == wxString::npos)
        return wxString();
    wxString key = above.Mid(marker + 2);
    key.Replace("*/", "");
    key = StripRecordText(key);
    return key.length() == kElementKeyLength ? key : wxString();
}

// The ';' or ',' that ends the value is not consumed; the caller gets it with NextToken and goes
// on from there.
wxString AX_CParse::ReadValue()
{
    // A ";" at bracket depth 0 always ends the value; C has no angle brackets.
    return OneLine(ReadInitialValue(*m_scan, {";", ",", false, false}));
}

// module -> { declaration }
bool AX_CParse::ParseModule()
{
    AX_CScan& scan = *m_scan;
    usings.clear();
    spare.clear();
    scan.lastValidPos = scan.pos;
    ++depth;

    auto made = std::make_unique<AN_Class>(language);
    AN_Class& module = *made;
    classes.push_back(std::move(made));
    module.packagePath = StripRecordText(file);
    module.AddModifier(wxS("public"));
    module.keyword = "class";
    wxString extension;
    SplitFileName(file, module.name, extension);
    if (IsWord(extension, L"pc"))
        module.AddModifier(wxS("pro_c"));

    int marker = scan.pos;
    if (scan.FindText(marker, "/* CMODULE=kv:")) {
        wxString second;
        ReadBlockComment(scan, marker, module.documentation, second, false);
        // C has neither interfaces nor inheritance: the module's key line
        // of generated code states them.
        int lineEnd = marker;
        while (lineEnd < scan.length && scan.text[lineEnd] != '\n')
            ++lineEnd;
        ApplyClassKeyLine(module, scan.text.Mid(marker + 3, lineEnd - marker - 3), true, true);
    }
    scan.Reset();
    scan.NextToken();
    bool ok = true;
    while (ok && scan.token != LEX_EOF_TOKEN)
        ok = ParseDeclaration(module);
    --depth;
    return ok;
}

// declaration -> block | extern-block | struct-definition | typedef | function | variable
bool AX_CParse::ParseDeclaration(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    const int start = scan.pos;
    bool ok = true;
    // The order decides: "typedef struct S {" must reach ParseStructDefinition before the plain
    // typedef test, and "struct S;" must be skipped before it can pass for a variable. A block
    // without a head is read and dropped. What no other test claims is read as a variable.
    if (IsChar(scan.token, '{'))
        ok = ReadBody(nullptr);
    else if (IsExternCBlock())
        ok = ParseExternBlock(record);
    else if (IsTypeDefinition())
        ok = ParseStructDefinition(record);
    else if (IsTagDeclaration())
        ok = SkipTagDeclaration();
    else if (IsWord(scan.token, L"typedef"))
        ok = ParseTypedef(record);
    else if (IsFunction())
        ok = ParseFunction(record);
    else if (IsChar(scan.token, '}'))
        return FailAtStrayBrace();
    else
        ok = ParseVariable(record);
    if (!ok)
        return false;
    scan.SkipPast(';', false);
    // A rule that did not advance would be called again at the same place forever, so this counts
    // as an error.
    if (scan.pos <= start)
        return Fail(237);
    return true;
}

bool AX_CParse::IsExternCBlock()
{
    if (!IsWord(m_scan->CurrentToken(), L"extern"))
        return false;
    return IsWord(m_scan->PeekToken(), L"\"C\"") && IsChar(m_scan->PeekToken(), '{');
}

bool AX_CParse::IsTypeDefinition()
{
    wxString t = m_scan->CurrentToken();
    // The optional words are accepted in the order in which ParseStructDefinition consumes them,
    // so the two have to be changed together.
    if (IsWord(t, L"typedef"))
        t = m_scan->PeekToken();
    if (IsWord(t, L"static"))
        t = m_scan->PeekToken();
    if (!IsWord(t, L"struct") && !IsWord(t, L"union") && !IsWord(t, L"enum"))
        return false;
    // Only the keyword, or the keyword and its tag, may stand before the "{":
    // a function returning 'struct S' has its "{" further on.
    t = m_scan->PeekToken();
    if (IsChar(t, '{'))
        return true;
    // "struct S {" passes; "struct S x;" and "struct S f(void) {" do not, because another word
    // follows the tag.
    return !IsDeclarationStop(t) && !m_scan->IsDelimiter(t[0]) && IsChar(m_scan->PeekToken(), '{');
}

// tag-declaration -> ("struct" | "union" | "enum") tag ";"
bool AX_CParse::IsTagDeclaration()
{
    const wxString t = m_scan->CurrentToken();
    if (!IsWord(t, L"struct") && !IsWord(t, L"union") && !IsWord(t, L"enum"))
        return false;
    const wxString tag = m_scan->PeekToken();
    return !tag.empty() && !m_scan->IsDelimiter(tag[0]) && !IsDeclarationStop(tag) &&
           IsChar(m_scan->PeekToken(), ';');
}

bool AX_CParse::SkipTagDeclaration()
{
    AX_CScan& scan = *m_scan;
    // Two steps lead from the keyword over the tag to the ';', as IsTagDeclaration has just
    // established. No record is made, since a forward declaration has no members.
    scan.NextToken();
    scan.NextToken();
    scan.SkipPast(';', false);
    scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

bool AX_CParse::IsFunction()
{
    AX_CScan& scan = *m_scan;
    if (IsWord(scan.token, L"typedef"))
        return false;
    wxString t = scan.CurrentToken();
    // Count the outermost pairs of parentheses in the head. "int (*f)(int);" has two and is a
    // function pointer variable, while "int f(int (*g)(int));" has one, because inner pairs do not
    // count.
    int groups = 0;
    int parentheses = 0;
    while (!IsChar(t, ';') && !IsChar(t, '{') && t != LEX_EOF_TOKEN) {
        if (IsChar(t, '(')) {
            if (parentheses == 0)
                ++groups;
            ++parentheses;
        } else if (IsChar(t, ')') && parentheses > 0) {
            --parentheses;
        }
        t = scan.PeekToken();
    }
    if (groups > 1)
        return false;
    t = scan.CurrentToken();
    while (IsStorageClass(t))
        t = scan.PeekToken();
    // Find the first '(' outside square brackets. "int a[(2)];" and "int x = (1);" reach ';' or
    // '=' first and are variables.
    int brackets = 0;
    while (!IsChar(t, '=') && !(IsChar(t, '(') && brackets == 0) && !IsChar(t, ';') && t != LEX_EOF_TOKEN) {
        if (IsChar(t, '['))
            ++brackets;
        else if (IsChar(t, ']') && brackets > 0)
            --brackets;
        t = scan.PeekToken();
    }
    // A '*' right behind the parenthesis belongs to a declarator and not to a parameter: "int
    // (*p)[3];" is a variable although it has only one outer pair.
    return IsChar(t, '(') && !IsPunctuation(scan.PeekToken());
}

// extern-block -> "extern" "\"C\"" "{" { declaration } "}"
bool AX_CParse::ParseExternBlock(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    if (!IsWord(scan.token, L"extern"))
        return Fail(384);
    scan.NextToken();
    scan.NextToken();
    if (!IsChar(scan.token, '{'))
        return Fail(390);
    // m_nesting is shared with ParseStructDefinition, so mixed nesting also counts against the
    // limit that bounds the recursion.
    if (m_nesting >= kMaxDepth)
        return Fail(kCodeNestingTooDeep);
    ++m_nesting;
    scan.NextToken();
    bool ok = true;
    // The block adds no level of its own: its declarations go to the same record as those around
    // it.
    while (ok && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN)
        ok = ParseDeclaration(record);
    --m_nesting;
    if (!ok)
        return false;
    if (!IsChar(scan.token, '}'))
        return Fail(kCodeExternNotClosed);
    scan.NextToken();
    return true;
}

// body -> "{" raw-text "}"
bool AX_CParse::ReadBody(AN_Method* method)
{
    AX_CScan& scan = *m_scan;
    if (!IsChar(scan.token, '{'))
        return Fail(415);
    // The body is kept with its comments, so they are let through for this one read. The flag has
    // to be back before the next token, because the rules do not expect comments as tokens.
    scan.dropComments = false;
    const wxString inner = scan.ReadBalanced('}', '{', '}');
    scan.dropComments = true;
    // Without a method the block is only passed over. ReadBalanced gives the text between the
    // braces, so they are added again.
    if (method) {
        wxString body = "{" + inner + "}";
        CleanOperationBody(body, wxString());
        method->SetBody(body);
    }
    scan.NextToken();
    if (!IsChar(scan.token, '}'))
        return Fail(435);
    scan.SkipPast(';', false);
    scan.NextToken();
    return true;
}

// struct-definition -> ["typedef"] ["static"] ("struct" | "union" | "enum") [tag]
//                      "{" members "}" [declarators] ";"
bool AX_CParse::ParseStructDefinition(AN_Class& outer)
{
    AX_CScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    if (m_nesting >= kMaxDepth)
        return Fail(kCodeNestingTooDeep);
    ++m_nesting;
    ++depth;
    auto made = std::make_unique<AN_Class>(language);
    AN_Class& record = *made;
    record.packagePath = StripRecordText(file);
    record.documentation = CommentAbove();
    // Below the listed depth the record is still filled, so that its tokens are consumed and the
    // variables declared behind it reach the outer record, but it is destroyed on return. A listed
    // record cannot point to such an outer one, as its outer record has a smaller depth.
    std::unique_ptr<AN_Class> unlisted;
    if (depth <= kListedDepth)
        classes.push_back(std::move(made));
    else
        unlisted = std::move(made);
    record.outer = &outer;

    // Returns after the counters have gone up go through finish; otherwise the depths would stay
    // too high for the declarations that follow.
    auto finish = [this](bool result) {
        --depth;
        --m_nesting;
        return result;
    };
    if (IsWord(scan.token, L"typedef")) {
        record.AddModifier(wxS("typedef"));
        scan.NextToken();
    }
    if (IsWord(scan.token, L"static")) {
        record.AddModifier(wxS("static"));
        scan.NextToken();
    }
    record.AddModifier(wxS("public"));
    if (!IsWord(scan.token, L"struct") && !IsWord(scan.token, L"union") && !IsWord(scan.token, L"enum"))
        return finish(Fail(496));
    record.keyword = scan.token;
    scan.NextToken();
    // Without a tag the name stays empty; ParseTrailingDeclarators fills it when a declarator
    // follows the '}'.
    if (!IsChar(scan.token, '{')) {
        record.name = StripRecordText(scan.token);
        scan.NextToken();
    }
    if (!IsChar(scan.token, '{'))
        return finish(Fail(532));
    scan.NextToken();
    const bool ok = IsWord(record.keyword, L"enum") ? ParseEnumBody(record) : ParseStructBody(record);
    if (ok && !IsChar(scan.token, '}'))
        scan.SkipPast(';', true);
    return finish(ok);
}

bool AX_CParse::FinishBody(AN_Class& record, bool namesFollow)
{
    AX_CScan& scan = *m_scan;
    scan.NextToken();
    if (namesFollow)
        return ParseTrailingDeclarators(record, record.outer);
    // The ";" behind the "}": pass it so the next declaration starts clean.
    if (IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
    }
    scan.lastValidPos = scan.pos;
    return true;
}

// members -> { struct-definition | variable } "}"
bool AX_CParse::ParseStructBody(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    if (IsChar(scan.token, '}')) {
        scan.CurrentToken();
        if (IsChar(scan.PeekToken(), ';'))
            return FinishBody(record, false);
        scan.NextToken();
        ParseTrailingDeclarators(record, record.outer);
        return true;
    }
    bool ok = true;
    bool namesFollow = false;
    int memberStart = scan.pos;
    while (ok && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN) {
        // Kept for the error: when the '}' is missing, the scan has reached the end of the text,
        // and the start of the last member is the more useful place.
        memberStart = std::max(0, scan.pos - static_cast<int>(scan.token.length()));
        const int before = scan.pos;
        ok = IsTypeDefinition() ? ParseStructDefinition(record) : ParseVariable(record);
        if (ok && IsChar(scan.token, '}')) {
            scan.CurrentToken();
            namesFollow = !IsChar(scan.PeekToken(), ';');
        }
        if (!ok)
            return false;
        scan.SkipPast(';', false);
        if (scan.pos <= before && scan.token != LEX_EOF_TOKEN)
            return Fail(237);
    }
    if (!IsChar(scan.token, '}')) {
        Fail(617);
        scan.SetErrorPos(memberStart);
        return false;
    }
    return FinishBody(record, namesFollow);
}

// enumerators -> { name ["=" value] [","] } "}"
bool AX_CParse::ParseEnumBody(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    if (IsChar(scan.token, '}'))
        return FinishBody(record, false);
    bool ok = true;
    bool namesFollow = false;
    int memberStart = scan.pos;
    // "enum E { A, B = 2, } e;" adds A and B to the enum. ParseEnumerator consumes the last comma
    // too, so the loop ends at the '}', and e goes to the outer record.
    while (ok && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN) {
        memberStart = std::max(0, scan.pos - static_cast<int>(scan.token.length()));
        const int before = scan.pos;
        if (IsChar(scan.token, '{'))
            ok = ReadBody(nullptr);
        else
            ParseEnumerator(record);
        if (ok && IsChar(scan.token, '}')) {
            scan.CurrentToken();
            namesFollow = !IsChar(scan.PeekToken(), ';');
        }
        if (!ok)
            return false;
        scan.SkipPast(';', false);
        if (scan.pos <= before && scan.token != LEX_EOF_TOKEN)
            return Fail(237);
    }
    if (!IsChar(scan.token, '}')) {
        Fail(697);
        scan.SetErrorPos(memberStart);
        return false;
    }
    return FinishBody(record, namesFollow);
}

void AX_CParse::ParseEnumerator(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    auto made = std::make_unique<AN_Variable>();
    AN_Variable& variable = *made;
    variable.SetType("int");
    variable.SetName(scan.token);
    record.AddAttribute(std::move(made));
    scan.NextToken();
    if (IsChar(scan.token, '=')) {
        // Up to the "," or "}" outside parentheses: 'B = F(1, 2)' is one value.
        variable.SetValue(OneLine(ReadInitialValue(scan, {"};", ",", false, false})));
        scan.NextToken();
    }
    if (IsChar(scan.token, ','))
        scan.NextToken();
    scan.lastValidPos = scan.pos;
}

// declarators -> declarator ["=" value] {"," declarator ["=" value]} ";"
bool AX_CParse::ParseTrailingDeclarators(AN_Class& record, AN_Class* outer)
{
    AX_CScan& scan = *m_scan;
    const bool isTypedef = record.HasModifier(wxS("typedef"));
    AN_Variable shape;
    if (isTypedef)
        shape.AddModifier(wxS("typedef"));
    shape.SetType(record.name);
    shape.AddModifier(wxS("public"));
    while (true) {
        wxString declarator;
        ReadDeclaratorName(declarator);
        if (declarator.empty()) {
            scan.NextToken();
        } else {
            const wxString name = NormalizeTypeName(declarator);
            // A typedef name replaces the tag, and a record without a tag takes the name of its
            // first variable: in "struct { int a; } x;" both the record and the variable are
            // called x.
            if (!name.empty() && (isTypedef || record.name.empty())) {
                record.name = StripRecordText(name);
                shape.SetType(record.name);
            }
            if (!isTypedef && outer) {
                auto variable = std::make_unique<AN_Variable>();
                variable->Assign(shape);
                wxString rest = declarator;
                // What remains of the declarator without its name belongs to the type: "*p" behind
                // the body of struct S gives the type "S*" and the name "p".
                const size_t at = rest.find(name);
                if (!name.empty() && at != wxString::npos)
                    rest.Remove(at, name.length());
                wxString type = StripRecordText(record.name + rest);
                wxString variableName = name;
                AX_LexScan::MoveArraySuffix(type, variableName);
                variable->SetType(type);
                variable->SetName(variableName);
                if (IsChar(scan.token, '=')) {
                    variable->SetValue(ReadValue());
                    scan.NextToken();
                }
                outer->AddAttribute(std::move(variable));
            } else if (!IsChar(scan.token, ';')) {
                // A typedef takes its first name only. In "typedef struct { int a; } T, *PT;" the
                // record is called T, and the text up to the ';' is passed over.
                scan.ReadUntil(';', ';');
                scan.NextToken();
            }
        }
        if (!IsChar(scan.token, ','))
            break;
        scan.NextToken();
    }
    if (!IsChar(scan.token, ';'))
        return Fail(1042);
    scan.SkipPast(';', false);
    scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

// typedef -> "typedef" type name ";"
bool AX_CParse::ParseTypedef(AN_Class& outer)
{
    AX_CScan& scan = *m_scan;
    if (!IsWord(scan.token, L"typedef"))
        return false;
    scan.lastValidPos = scan.pos;
    ++depth;
    auto made = std::make_unique<AN_Class>(language);
    AN_Class& record = *made;
    classes.push_back(std::move(made));
    record.packagePath = StripRecordText(file);
    record.keyword = "typedef";
    record.outer = &outer;
    record.AddModifier(wxS("public"));

    const wxString text = StripRecordText(scan.ReadUntil(';', ';'));
    int split = -1;
    int parentheses = 0;
    // Going from the right, a ')' opens a level, and the first blank at level 0 splits the text.
    // "unsigned long ulong" gives "unsigned long" and "ulong"; "int (*cmp)(int, int)" gives "int"
    // and "(*cmp)(int, int)", as the blank after the comma is inside parentheses.
    for (int i = static_cast<int>(text.length()) - 1; i >= 0; --i) {
        if (text[i] == ')')
            ++parentheses;
        else if (text[i] == '(')
            --parentheses;
        else if (parentheses == 0 && IsBlankChar(text[i])) {
            split = i;
            break;
        }
    }
    if (split > 0) {
        record.name = StripRecordText(OneLine(text.Mid(split + 1)));
        record.typedefValue = StripRecordText(OneLine(text.Left(split)));
    } else {
        record.name = "_noname";
        record.typedefValue = StripRecordText(OneLine(text));
    }
    scan.NextToken();
    --depth;
    if (!IsChar(scan.token, ';'))
        return Fail(1130);
    scan.SkipPast(';', false);
    scan.NextToken();
    return true;
}

// function -> storage type name "(" parameters ")" (";" | [old-style] body)
bool AX_CParse::ParseFunction(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    auto made = std::make_unique<AN_Method>();
    AN_Method& method = *made;
    // The method is in the record before its head is read, so a failure further down leaves it
    // there with what was read so far.
    record.AddOperation(std::move(made));
    method.comment = CommentAbove();
    method.AddModifier(wxS("public"));
    while (IsStorageClass(scan.token)) {
        method.AddModifier(scan.token);
        scan.NextToken();
    }
    wxString type;
    wxString name;
    ParseTypeAndName(0, kFunctionMode, type, name);
    method.SetReturnType(type);
    method.SetName(name);
    if (!IsChar(scan.token, '('))
        return Fail(752);
    scan.NextToken();
    ParseParameters(method);
    if (!IsChar(scan.token, ')'))
        return Fail(762);
    // The key is looked for above the line of the scan position. The token behind the ')' may be a
    // '{' on the next line, and the line above would then be the head itself.
    method.uuid = ElementKeyAbove();
    scan.NextToken();
    if (scan.directiveSeen)
        return true;
    if (IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        return true;
    }
    // Anything else before the '{' is taken as parameter declarations, as in "int f(a) int a; {".
    // If they end anywhere but at a '{', ReadBody reports it.
    if (!IsChar(scan.token, '{'))
        ParseOldStyleParameters(method);
    return ReadBody(&method);
}

// variable -> storage type declarator ["=" value | "//=" value] {"," declarator ["=" value]} ";"
bool AX_CParse::ParseVariable(AN_Class& record)
{
    AX_CScan& scan = *m_scan;
    // Holds what the declarators of one declaration share. The comment and the key line are looked
    // up before the storage classes are consumed, since both searches start at the current token.
    AN_Variable shape;
    shape.AddModifier(wxS("public"));
    shape.comment = CommentAbove();
    shape.keyLine = m_scan->KeyLineAbove(std::max(0, m_scan->pos - static_cast<int>(m_scan->token.length())));
    while (IsStorageClass(scan.token)) {
        shape.AddModifier(scan.token);
        scan.NextToken();
    }
    wxString type;
    wxString name;
    ParseTypeAndName(0, kVariableMode, type, name);
    shape.SetType(type);

    auto add = [&](wxString variableType, wxString variableName) {
        auto variable = std::make_unique<AN_Variable>();
        variable->Assign(shape);
        if (variableName.empty())
            variableName = "_n";
        AX_LexScan::MoveArraySuffix(variableType, variableName);
        variable->SetType(variableType);
        variable->SetName(variableName);
        // The record owns the variable from here on; the plain pointer lets the code below set the
        // value afterwards.
        AN_Variable* added = variable.get();
        record.AddAttribute(std::move(variable));
        return added;
    };
    AN_Variable* variable = add(type, name);
    if (IsChar(scan.token, '=')) {
        variable->SetValue(ReadValue());
        scan.NextToken();
    } else if (scan.HasMarkerComment('=')) {
        // The value stands in a comment marked with '=', outside the tokens. The ';' is therefore
        // set by hand, because the check at the end of the declaration needs one.
        variable->SetValue(OneLine(scan.ReadUntil(';', '\n')));
        scan.SkipToLineEnd();
        scan.token = ";";
    }
    while (IsChar(scan.token, ',')) {
        scan.NextToken();
        wxString declarator;
        ReadDeclaratorName(declarator);
        wxString declaratorType = shape.type;
        MovePointerMarks(declaratorType, declarator);
        variable = add(declaratorType, declarator);
        if (IsChar(scan.token, '=')) {
            variable->SetValue(ReadValue());
            scan.NextToken();
        }
    }
    if (!IsChar(scan.token, ';'))
        return Fail(906);
    scan.SkipPast(';', false);
    scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

// Splits a declaration into type and name from the current token to the end
// of the declarator. Modes: 1 function, 2 variable, 3 parameter.
void AX_CParse::ParseTypeAndName(int number, int mode, wxString& type, wxString& name)
{
    AX_CScan& scan = *m_scan;
    type.clear();
    name.clear();
    int words = 0;
    bool functionPointer = false;
    bool arrayPointer = false;
    bool bracket = false;
    int angles = 0;
    // type grows until the token behind the current one ends the declarator; the current token is
    // then left over as the candidate for the name. "unsigned long x;" collects "unsigned long"
    // and stops at x, with words at 3.
    while (true) {
        const wxString c = scan.CurrentToken();
        const wxString n = scan.PeekToken();
        bool stop = IsDeclarationStop(n) || (angles == 0 && (IsChar(n, ',') || IsChar(n, '>')));
        if (angles == 0 && !IsPunctuation(c))
            ++words;
        if (IsChar(n, '[')) {
            stop = true;
            bracket = true;
        }
        if (IsChar(n, '(')) {
            functionPointer = IsFunctionPointer();
            if (mode == kVariableMode && !functionPointer)
                arrayPointer = IsArrayPointer();
            stop = true;
        }
        if (IsChar(c, '<'))
            ++angles;
        else if (IsChar(c, '>'))
            --angles;
        if (stop)
            break;
        type += c;
        if (!IsPunctuation(c) && !IsPunctuation(n))
            type += " ";
        scan.NextToken();
    }
    AX_LexScan::JoinLines(type);
    const wxString c = scan.token;
    // In "int (*f)(int)" the current token is int and completes the type, and the name becomes
    // "(*f)(int)", with the pointer's own parameter list.
    if (functionPointer) {
        type += c;
        scan.NextToken();
        name = "(" + scan.ReadBalanced(')', ')', '(', ')') + ")";
        scan.NextToken();
        scan.NextToken();
        if (mode != kFunctionMode && IsChar(scan.token, '(')) {
            name += "(" + scan.ReadBalanced(')', '(', ')') + ")";
            scan.NextToken();
            scan.ReadUntil(',', mode == kParameterMode ? ')' : ';');
            scan.NextToken();
        }
    } else if (arrayPointer) {
        type += c;
        name = scan.ReadUntil(')', ')') + ")";
        scan.NextToken();
        scan.NextToken();
        if (IsChar(scan.token, '[')) {
            name += "[" + scan.ReadUntil(']', ']') + "]";
            scan.NextToken();
            scan.ReadUntil(',', ';');
        }
        scan.NextToken();
    } else if (bracket) {
        name = c;
        scan.NextToken();
        ReadArraySuffix(name);
        scan.NextToken();
    } else if (words > 1) {
        name = c;
        scan.NextToken();
    } else {
        // A single word is a type without a name. The second parameter of "f(int, char*)" gets the
        // type "char*" and the name "_n2". Number 0 means that no parameter is read: there
        // "main()" is taken as "int main()", and another word becomes a type with the name
        // "_unknown".
        type += c;
        if (number != 0) {
            if (IsWord(type, L"void"))
                type.clear();
            else
                name = wxString::Format("_n%d", number);
        } else if (IsWord(type, L"main")) {
            name = "main";
            type = "int";
        } else {
            name = "_unknown";
        }
        scan.NextToken();
    }
    AX_LexScan::JoinLines(type);
    AX_LexScan::JoinLines(name);
    // An unnamed parameter whose type ends in a qualifier ("T* const"):
    // the qualifier belongs to the type.
    if (mode == kParameterMode && (IsWord(name, L"const") || IsWord(name, L"volatile"))) {
        type += (type.empty() || type.EndsWith("*") || type.EndsWith("&") ? "" : " ") + name;
        name = wxString::Format("_n%d", number);
    }
    // With more than one word a trailing mark lands in the name: the unnamed third parameter
    // "unsigned int *" becomes the type "unsigned int*" with the name "_n3".
    if (mode == kParameterMode && IsPunctuation(name)) {
        type += name;
        name = functionPointer ? wxString() : wxString::Format("_n%d", number);
    }
    // An unnamed array of pointers: "char *[10]" as parameter 2 becomes the type "char*[10]" with
    // the name "_x2". A '(' is no punctuation here, so "(*p)[3]" stays whole.
    if (!functionPointer && !name.empty() && IsPunctuation(wxString(name[0]))) {
        type += name;
        name = wxString::Format("_x%d", number);
    }
    while (IsChar(scan.token, '[')) {
        ReadArraySuffix(name);
        scan.NextToken();
    }
}

void AX_CParse::ReadDeclaratorName(wxString& name)
{
    AX_CScan& scan = *m_scan;
    name.clear();
    int brackets = 0;
    // Joins tokens without blanks until the next one ends the declarator, then makes that one
    // current: "*b = 0" gives "*b" with the token on '='.
    while (true) {
        const wxString c = scan.CurrentToken();
        const wxString n = scan.PeekToken();
        if (IsDeclarationStop(n) || (IsChar(n, ',') && brackets == 0))
            break;
        name += c;
        scan.NextToken();
        if (IsChar(n, '['))
            ++brackets;
        else if (IsChar(n, ']') && brackets > 0)
            --brackets;
    }
    name += scan.token;
    AX_LexScan::JoinLines(name);
    scan.NextToken();
    while (IsChar(scan.token, '[')) {
        ReadArraySuffix(name);
        scan.NextToken();
    }
}

void AX_CParse::ReadArraySuffix(wxString& name)
{
    AX_CScan& scan = *m_scan;
    if (!IsChar(scan.token, '['))
        return;
    name += "[";
    name += scan.ReadBalanced(']', '[', ']');
    // NextToken delivers the ']' at which ReadBalanced stopped. The token stays on it, so each
    // caller moves on before it tests for another '['.
    name += scan.NextToken();
}

bool AX_CParse::IsFunctionPointer()
{
    AX_CScan& scan = *m_scan;
    // Called for its effect: the PeekToken calls that follow start behind the current token.
    scan.CurrentToken();
    wxString t = scan.PeekToken();
    if (!IsChar(t, '('))
        return false;
    int count = 0;
    while (!IsChar(t, ';') && t != LEX_EOF_TOKEN) {
        if (IsChar(t, '('))
            ++count;
        else if (IsChar(t, ')') && --count == 0)
            return IsChar(scan.PeekToken(), '(');
        t = scan.PeekToken();
    }
    return false;
}

bool AX_CParse::IsArrayPointer()
{
    AX_CScan& scan = *m_scan;
    scan.CurrentToken();
    wxString t = scan.PeekToken();
    if (!IsChar(t, '('))
        return false;
    int count = 0;
    while (!IsChar(t, ';') && t != LEX_EOF_TOKEN) {
        if (IsChar(t, '('))
            ++count;
        else if (IsChar(t, ')') && --count == 0)
            return IsChar(scan.PeekToken(), '[');
        t = scan.PeekToken();
    }
    return false;
}

// parameters -> ")" | "void" ")" | parameter {"," parameter}
void AX_CParse::ParseParameters(AN_Method& method)
{
    AX_CScan& scan = *m_scan;
    if (IsChar(scan.token, ')'))
        return;
    // "f(void)" has no parameters, but "void *p" starts with the same word, so the token behind it
    // decides.
    if (IsWord(scan.token, L"void")) {
        scan.CurrentToken();
        if (IsChar(scan.PeekToken(), ')')) {
            scan.NextToken();
            return;
        }
    }
    // Counting starts at 1, because 0 tells ParseTypeAndName that it reads no parameter.
    // ParseOldStyleParameters relies on the same count when it compares the "_n" names.
    int number = 1;
    ParseParameter(number, method);
    while (IsChar(scan.token, ',')) {
        scan.NextToken();
        ParseParameter(++number, method);
    }
}

void AX_CParse::ParseParameter(int number, AN_Method& method)
{
    AX_CScan& scan = *m_scan;
    auto made = std::make_unique<AN_Argument>();
    AN_Argument& argument = *made;
    method.AddArgument(std::move(made));
    wxString type;
    wxString name;
    ParseTypeAndName(number, kParameterMode, type, name);
    AX_LexScan::MoveArraySuffix(type, name);
    argument.SetType(type);
    argument.SetName(name);
    if (IsChar(scan.token, '=')) {
        argument.SetDefault(OneLine(scan.ReadArgument()));
        scan.NextToken();
    }
}

// old-style -> { type declarator {"," declarator} ";" } "{"
// The head 'f(a, b)' was read as one-word parameters: their words become the
// argument names, each declaration then types the argument of its name, and
// an argument no declaration names keeps the type C gives it, int.
void AX_CParse::ParseOldStyleParameters(AN_Method& method)
{
    AX_CScan& scan = *m_scan;
    for (size_t i = 0; i < method.arguments.size(); ++i) {
        AN_Argument& argument = *method.arguments[i];
        // Only an argument with the name made up for its place and a one-word type is converted:
        // the first word of "f(a, b)" was read as type "a" with the name "_n1" and becomes "int
        // a".
        if (argument.name == wxString::Format("_n%d", static_cast<int>(i + 1)) && !argument.type.empty() &&
            argument.type.find_first_of(" *&[(") == wxString::npos) {
            argument.SetName(argument.type);
            argument.SetType("int");
        }
    }
    auto declare = [&method](wxString type, wxString name) {
        AX_LexScan::MoveArraySuffix(type, name);
        MovePointerMarks(type, name);
        const size_t open = name.find('(');
        if (open != wxString::npos) {
            // A function pointer '(*f)(int)': its identifier names the argument.
            size_t start = 0;
            while (start < name.length() && !SourceText::IsIdentifierChar(name[start]))
                ++start;
            size_t end = start;
            while (end < name.length() && SourceText::IsIdentifierChar(name[end]))
                ++end;
            // For "int (*f)(int)" the identifier is f, and the type takes the rest: "int", "(*"
            // and ")(int)" make "int(*)(int)".
            const wxString identifier = name.Mid(start, end - start);
            type += name.Left(start) + name.Mid(end);
            name = identifier;
        }
        method.SetArgumentType(StripRecordText(name), OneLine(type));
    };
    while (!IsChar(scan.token, '{') && scan.token != LEX_EOF_TOKEN) {
        const int before = scan.pos;
        while (IsStorageClass(scan.token))
            scan.NextToken();
        wxString type;
        wxString name;
        ParseTypeAndName(0, kVariableMode, type, name);
        declare(type, name);
        while (IsChar(scan.token, ',')) {
            scan.NextToken();
            wxString declarator;
            ReadDeclaratorName(declarator);
            declare(type, declarator);
        }
        // No error is reported here; both callers go on to test whether the token is a '{'.
        if (!IsChar(scan.token, ';') || scan.pos <= before)
            return;
        scan.NextToken();
    }
}

bool AX_CParse::ReadOperationBodies(const std::vector<std::unique_ptr<AN_Class>>& records, bool readBodies)
{
    // Failures do not change the result, which is true in any case; they only end the search
    // early.
    int failed = 0;
    for (const auto& record : records) {
        if (failed >= kMaxFailedLookups)
            break;
        for (const auto& operation : record->operations)
            if (!ReadOperationBody(*operation, readBodies))
                ++failed;
    }
    return true;
}

// Finds the definition of the operation: its name, a parameter list of the
// same types, and then "{" (after old-style parameter declarations). A
// prototype or a call has no "{" there and is passed over.
bool AX_CParse::ReadOperationBody(AN_Method& method, bool readBody)
{
    AX_CScan& scan = *m_scan;
    const wxString name = method.name;
    if (name.empty())
        return false;
    const wxString types = method.GetArgumentTypes();
    scan.Reset();
    for (int occurrence = 0; occurrence < kMaxOccurrences; ++occurrence) {
        if (!scan.SeekTokens(name))
            return false;
        if (!IsChar(scan.NextToken(), '('))
            continue;
        scan.NextToken();
        // The parameters go into a scratch method, so a prototype or call that is rejected leaves
        // the given one unchanged.
        AN_Method scratch;
        ParseParameters(scratch);
        if (!IsChar(scan.token, ')'))
            continue;
        const int afterHead = scan.pos;
        scan.NextToken();
        if (!IsChar(scan.token, '{') && scan.token != LEX_EOF_TOKEN && !scan.IsDelimiter(scan.token[0]))
            ParseOldStyleParameters(scratch);
        // Types are compared after old-style declarations have been applied, so "f(a) char a; {"
        // counts as having a char parameter.
        if (!IsChar(scan.token, '{') || scratch.GetArgumentTypes() != types)
            continue;
        if (readBody) {
            // Go back behind the ')' to read the same text again with its comments. The body thus
            // includes old-style declarations that stand before the '{', which ReadBody leaves
            // out.
            scan.pos = afterHead;
            scan.dropComments = false;
            wxString head = scan.ReadUntil('{', '{');
            head += scan.NextToken();
            head = StripRecordText(head);
            wxString body = head + scan.ReadBalanced('}', '{', '}');
            body += scan.NextToken();
            scan.dropComments = true;
            CleanOperationBody(body, wxString());
            method.SetBody(body);
        }
        return true;
    }
    return false;
}
