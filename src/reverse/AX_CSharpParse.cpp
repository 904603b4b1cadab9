/*
 * Recursive-descent reader of C# source that turns the tokens of a scanner into class, method and
 * variable records. ParseSource walks the top level, ParseClass reads a type's head, and the body
 * loop asks lookahead tests which member comes next before it calls the matching reader. These
 * routines share the scanner's current token: a declaration's reader is entered on its first token
 * and, on success, leaves the token behind it current. Operation bodies are kept as raw text.
 * Failures go up as false, with a code set by Fail.
 */
#include "reverse/AX_CSharpParse.h"

#include "reverse/AX_CSharpScan.h"
#include "reverse/InitialValueReader.h"

namespace {

// Takes its argument by value because JoinLines works in place; the caller's string stays as it
// was.
wxString OneLine(wxString text)
{
    AX_LexScan::JoinLines(text);
    return text;
}

// Gives qualified names the separator the records use: "System.IO" becomes "System::IO".
wxString Scoped(wxString text)
{
    text.Replace(".", "::");
    return text;
}

} // namespace

AX_CSharpParse::AX_CSharpParse(AX_CSharpScan* scanner, const wxString& filePath) : m_scan(scanner)
{
    file = filePath;
    // 3 stands for C#; ParseClass passes it to the AN_Class records it makes.
    language = 3;
}

bool AX_CSharpParse::Parse()
{
    return ParseSource();
}

// "event" and "delegate" count as modifiers here, so such a member is told apart by what follows
// them. Inside a class "delegate void D(int x);" is therefore read by ParseMethod, and "event
// Handler Changed;" by ParseField.
bool AX_CSharpParse::IsModifier(const wxString& word)
{
    return IsOneOf(word, L"public", L"protected", L"private", L"abstract", L"sealed", L"const",
        L"readonly", L"override", L"event", L"extern", L"new", L"static", L"virtual", L"unsafe",
        L"fixed", L"volatile", L"explicit", L"implicit", L"delegate", L"partial", L"internal");
}

// "const" and "readonly" both end up as "frozen", so the result no longer tells them apart.
// ParseField has to look at the source word itself to add "static" for a constant.
wxString AX_CSharpParse::MapModifier(const wxString& word)
{
    if (IsWord(word, L"const") || IsWord(word, L"readonly"))
        return "frozen";
    if (IsWord(word, L"sealed"))
        return "leaf";
    return word;
}

// "record" is left out on purpose of this list's callers: it can also be an ordinary name, so
// IsRecordHead decides by the token behind it.
bool AX_CSharpParse::IsTypeKeyword(const wxString& word)
{
    return IsWord(word, L"class") || IsWord(word, L"interface") || IsWord(word, L"struct") || IsWord(word, L"enum");
}

bool AX_CSharpParse::StartsWithDelimiter(const wxString& text) const
{
    return !text.empty() && m_scan->IsDelimiter(text[0]);
}

// The scanner's pos lies behind the current token, so the start is pos less the token's length:
// pos 120 with "public" gives 114. The value moves with the scanner; code that wants the start of
// a declaration must ask before it reads on.
int AX_CSharpParse::DeclarationStart() const
{
    return std::max(0, m_scan->pos - static_cast<int>(m_scan->token.length()));
}

// Always returns false, so that a reader can write "return Fail(code)". It also sets the error
// position to 0; a caller with a better position must set it afterwards.
bool AX_CSharpParse::Fail(int code)
{
    m_scan->SetErrorPos(0);
    m_scan->internalCode = code;
    return false;
}

// source -> { "namespace" name | "using" text ";" | type-declaration | other-token }
bool AX_CSharpParse::ParseSource()
{
    AX_CSharpScan& scan = *m_scan;
    scan.NextToken();
    usings.clear();
    spare.clear();
    namespaceName.clear();
    scan.lastValidPos = scan.pos;

    bool ok = true;
    while (ok && scan.token != LEX_EOF_TOKEN) {
        // Passes over everything that cannot begin a type. Braces are not matched at this level:
        // those of a namespace go by as other tokens, and namespaceName stays in force until the
        // next "namespace" replaces it.
        while (!IsTypeKeyword(scan.token) && !IsModifier(scan.token) && scan.token != LEX_EOF_TOKEN &&
               !IsRecordAhead()) {
            if (IsWord(scan.token, L"namespace")) {
                namespaceName = Scoped(scan.ReadUntil('{', '\n'));
            } else if (IsWord(scan.token, L"using")) {
                const wxString directive = scan.ReadUntil(';', ';');
                scan.NextToken();
                scan.SkipPast(';', false);
                // The directives gather in one string with ";" between them: "using System.IO;"
                // and "using System.Text;" give "System::IO;System::Text". ParseClass copies the
                // string to outermost types, so a type sees the directives read before it.
                if (!usings.empty())
                    usings += ";";
                usings += StripRecordText(directive);
                usings.Replace(".", "::");
            }
            scan.NextToken();
        }
        if (scan.token == LEX_EOF_TOKEN)
            break;
        if (IsClassStart()) {
            ok = ParseClass(nullptr);
        } else {
            // A modifier stopped the loop above but no type follows it, as in "public delegate
            // void D();". The declaration is passed over up to its ";" and leaves no record.
            scan.SkipPast(';', false);
            scan.NextToken();
        }
    }
    return ok;
}

bool AX_CSharpParse::IsClassStart()
{
    // CurrentToken puts the peek position back at the current token, and each PeekToken looks one
    // token further without moving scan.token. The other lookahead tests rely on this too: they
    // begin with CurrentToken, so they can be asked one after the other from the same place.
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    if (IsWord(t, L"record"))
        return IsRecordHead(m_scan->PeekToken());
    return IsTypeKeyword(t);
}

// "record" followed by "class", "struct" or a name.
bool AX_CSharpParse::IsRecordHead(const wxString& next) const
{
    // A delimiter behind "record" means that the word is a plain name, as in "record = 1" or
    // "record.Name"; in "record Point(int X)" the name "Point" makes it a declaration.
    return IsWord(next, L"class") || IsWord(next, L"struct") ||
           (!next.empty() && !StartsWithDelimiter(next) && next != LEX_EOF_TOKEN);
}

bool AX_CSharpParse::IsRecordAhead()
{
    if (!IsWord(m_scan->CurrentToken(), L"record"))
        return false;
    const bool head = IsRecordHead(m_scan->PeekToken());
    // Undoes the peek above, so that the next PeekToken starts from "record" again.
    m_scan->CurrentToken();
    return head;
}

// record-parameters -> "(" parameter {"," parameter} ")"
// Each parameter of a record is a public property of the record.
void AX_CSharpParse::ReadRecordProperties(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    // A scratch method that never joins the record. It lets ParseParameters read the list as it
    // does for any operation; the arguments are then turned into properties.
    AN_Method parameters;
    scan.NextToken();
    if (!ParseParameters(parameters, false))
        return;
    // Needs record.keyword to be settled already. "record Point(int X)" gives X the body "{ get;
    // init; }", while "record struct Point(int X)" gives it "{ get; set; }".
    const wxString accessors = IsWord(record.keyword, L"struct") ? "{ get; set; }" : "{ get; init; }";
    for (const auto& parameter : parameters.arguments) {
        auto made = std::make_unique<AN_Method>();
        made->AddModifier(wxS("accessor"));
        made->AddModifier(wxS("public"));
        made->SetReturnType(parameter->type);
        made->SetName(parameter->name);
        made->SetBody(accessors);
        record.AddOperation(std::move(made));
    }
}

bool AX_CSharpParse::IsBlockStart()
{
    const wxString t = m_scan->CurrentToken();
    return IsChar(t, '{') || (IsWord(t, L"static") && IsChar(m_scan->PeekToken(), '{'));
}

bool AX_CSharpParse::IsConstructorStart(const AN_Class& record, bool& destructor)
{
    // The constructor's name must equal that of the enclosing type and be followed directly by
    // "(". An empty type name matches nothing. The destructor flag is set as soon as "~" is seen,
    // so it means something only when the result is true.
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    destructor = false;
    if (IsChar(t, '~')) {
        destructor = true;
        t = m_scan->PeekToken();
    }
    return !record.name.empty() && t == record.name && IsChar(m_scan->PeekToken(), '(');
}

bool AX_CSharpParse::IsPropertyStart()
{
    wxString t = m_scan->CurrentToken();
    wxString previous;
    while (IsModifier(t)) {
        previous = t;
        t = m_scan->PeekToken();
    }
    while (!IsChar(t, '=') && !IsChar(t, '(') && !IsChar(t, '{') && !IsChar(t, ';') && t != LEX_EOF_TOKEN) {
        previous = t;
        t = m_scan->PeekToken();
    }
    // "Type Name => expression;" is a read-only property.
    if (IsChar(t, '=') && IsChar(m_scan->PeekToken(), '>'))
        t = "{";
    // A property is a declaration in which "{" comes before any "=", "(" or ";", with a name
    // directly in front. "int Count { get; }" stops at "{" with previous "Count" and passes; "int
    // x = 5;" stops at "=" and does not. The test for "]" turns away an indexer, "this[int i] {".
    return IsChar(t, '{') && !previous.empty() && !IsChar(previous, ']') && !IsModifier(previous);
}

bool AX_CSharpParse::IsIndexerStart()
{
    wxString t = m_scan->CurrentToken();
    wxString previous;
    while (IsModifier(t))
        t = m_scan->PeekToken();
    while (!IsChar(t, '=') && !IsChar(t, '(') && !IsChar(t, '{') && !IsChar(t, ';') && t != LEX_EOF_TOKEN) {
        // Only a "[" directly behind "this" counts, so the brackets of an array type, as in "int[]
        // sizes", do not make an indexer.
        if (IsChar(t, '[') && IsWord(previous, L"this"))
            return true;
        previous = t;
        t = m_scan->PeekToken();
    }
    return false;
}

bool AX_CSharpParse::IsMethodStart()
{
    wxString t = m_scan->CurrentToken();
    while (IsModifier(t))
        t = m_scan->PeekToken();
    while (!IsChar(t, '=') && !IsChar(t, '(') && !IsChar(t, ';') && t != LEX_EOF_TOKEN) {
        // Must be tested before the loop can stop at a symbol: in "operator ==" the "=" would
        // otherwise end the search with false.
        if (IsWord(t, L"operator"))
            return true;
        t = m_scan->PeekToken();
    }
    return IsChar(t, '(');
}

// type-declaration -> modifiers keyword name [type-parameters] [":" bases]
//                     {"where" constraint} "{" body "}" [";"]
bool AX_CSharpParse::ParseClass(AN_Class* outer)
{
    AX_CSharpScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    ++depth;
    if (depth > kMaxDepth) {
        --depth;
        return Fail(kCodeNestingTooDeep);
    }
    auto made = std::make_unique<AN_Class>(language);
    AN_Class& record = *made;
    record.packagePath = StripRecordText(file);
    // Comment and key line are looked up from the start of the declaration, so this has to happen
    // before the modifiers are read and the current token moves on.
    ReadLineComment(scan, DeclarationStart(), record.documentation, record.annotations);
    ApplyClassKeyLine(record, scan.KeyLineAbove(DeclarationStart()), false, false);
    // A type nested deeper than kListedDepth is read like any other, so that the scanner gets past
    // it, but only this local pointer owns it and it goes away on return. The reference "record"
    // holds in both cases, since moving the pointer does not move the object.
    std::unique_ptr<AN_Class> unlisted;
    if (depth <= kListedDepth)
        classes.push_back(std::move(made));
    else
        unlisted = std::move(made);
    record.outer = outer;
    // Only an outermost type gets the directives and the namespace; a nested one has the link to
    // its outer type instead.
    if (depth == 1) {
        record.usings = usings;
        if (!namespaceName.empty())
            record.namespaceText = StripRecordText(namespaceName);
    }

    // Every return from here on has to go through finish. A plain return would leave depth raised,
    // and later types would count as nested.
    auto finish = [this](bool result) {
        --depth;
        return result;
    };

    while (IsModifier(scan.token)) {
        record.AddModifier(MapModifier(scan.token));
        scan.NextToken();
    }
    // A record is a class, or with "struct" a struct, that may declare its
    // properties in a parameter list after its name and end without a body.
    const bool isRecord = IsWord(scan.token, L"record");
    if (isRecord) {
        record.keyword = "class";
        // NextToken has already moved to the word behind "record". If that is "struct" or "class"
        // it becomes the keyword and the name is one token further; otherwise the current token is
        // the name itself.
        if (IsWord(scan.NextToken(), L"struct") || IsWord(scan.token, L"class")) {
            record.keyword = scan.token;
            scan.NextToken();
        }
        record.name = StripRecordText(scan.token);
    } else {
        if (!IsTypeKeyword(scan.token))
            return finish(Fail(238));
        record.keyword = scan.token;
        record.name = StripRecordText(scan.NextToken());
    }
    scan.NextToken();

    if (IsChar(scan.token, '<') && !ParseTypeParameters(record))
        return finish(false);
    if (IsChar(scan.token, '(')) {
        // A record's properties, or the parameters of a class's primary
        // constructor, which are no members.
        if (isRecord) {
            ReadRecordProperties(record);
            if (!IsChar(scan.token, ')'))
                return finish(false);
        } else {
            scan.ReadBalanced(')', '(', ')');
            scan.NextToken();
        }
        // Both branches arrive with ")" as the current token, and this steps over it to the base
        // list, the constraints or the body.
        scan.NextToken();
    }
    ParseBaseList(record);

    // Each clause is hung on the type parameter it names. For "where T : IList<T>, new()" the
    // tokens are joined without blanks to "IList<T>,new()", which becomes the type of parameter T.
    // The part in angle brackets is read in one piece and its ">" added after it. A clause for an
    // unknown name is read and dropped.
    while (IsWord(scan.token, L"where")) {
        wxString parameterName = scan.NextToken();
        wxString constraint;
        scan.NextToken();
        if (IsChar(scan.token, ':')) {
            scan.NextToken();
            while (!IsWord(scan.token, L"where") && !IsChar(scan.token, '{') && scan.token != LEX_EOF_TOKEN) {
                constraint += scan.token;
                if (IsChar(scan.token, '<')) {
                    constraint += scan.ReadBalanced('>', '>', '<', '>');
                    constraint += scan.NextToken();
                }
                scan.NextToken();
            }
        }
        AX_LexScan::JoinLines(parameterName);
        constraint = Scoped(StripRecordText(constraint));
        if (!constraint.empty()) {
            for (auto& parameter : record.templateParameters) {
                if (parameter->name == parameterName) {
                    parameter->SetType(constraint);
                    break;
                }
            }
        }
    }

    if (isRecord && IsChar(scan.token, ';')) {
        scan.NextToken();
        return finish(true);
    }
    if (!IsChar(scan.token, '{'))
        return finish(Fail(323));
    scan.NextToken();
    const bool ok = IsWord(record.keyword, L"enum") ? ParseEnumBody(record) : ParseClassBody(record);
    if (ok && IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
    }
    return finish(ok);
}

// type-parameters -> "<" name {"," name} ">"
bool AX_CSharpParse::ParseTypeParameters(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    // Entered on "<". Each pass reads one name up to the next "," or ">" at its own nesting level,
    // and NextToken then makes that separator current. "<K, V>" takes two passes and leaves on
    // ">".
    do {
        auto parameter = std::make_unique<AN_Argument>();
        parameter->SetName(OneLine(scan.ReadBalanced('>', ',', '<', '>')));
        record.AddTemplateParameter(std::move(parameter));
        scan.NextToken();
    } while (IsChar(scan.token, ','));
    if (!IsChar(scan.token, '>'))
        return Fail(382);
    scan.NextToken();
    return true;
}

// bases -> ":" type {"," type}
void AX_CSharpParse::ParseBaseList(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    if (!IsChar(scan.token, ':'))
        return;
    scan.lastValidPos = scan.pos;
    do {
        scan.NextToken();
        wxString base;
        // Counts open angle brackets so that only a comma outside them ends a base: ": Map<int,
        // string>, IFoo" gives "Map<int,string>" and "IFoo". A blank goes in only between two
        // words.
        int angles = 0;
        while (!IsChar(scan.token, '{') && scan.token != LEX_EOF_TOKEN && !IsWord(scan.token, L"where") &&
               !IsChar(scan.token, ';') &&
               !(IsChar(scan.token, ',') && angles == 0)) {
            if (IsChar(scan.token, '(') && angles == 0) {
                // The arguments a record or a primary constructor hands to its base.
                scan.ReadBalanced(')', '(', ')');
                // The first step makes ")" current, the second passes it.
                scan.NextToken();
                scan.NextToken();
                continue;
            }
            if (!base.empty() && !scan.IsDelimiter(base.Last()) && !StartsWithDelimiter(scan.token))
                base += " ";
            base += scan.token;
            if (IsChar(scan.token, '<'))
                ++angles;
            else if (IsChar(scan.token, '>'))
                --angles;
            scan.NextToken();
        }
        record.AddBaseClass(Scoped(OneLine(base)), wxString());
    } while (IsChar(scan.token, ','));
}

void AX_CSharpParse::SkipAttributes()
{
    AX_CSharpScan& scan = *m_scan;
    // Loops because several sections may stand in a row, as in "[A] [B] int x;". On return the
    // current token is the first one that belongs to neither an attribute nor a typedef.
    while (true) {
        if (IsChar(scan.token, '[')) {
            scan.ReadBalanced(']', '[', ']');
            scan.NextToken();
            scan.NextToken();
        } else if (IsWord(scan.token, L"typedef")) {
            scan.ReadUntil(';', ';');
            scan.NextToken();
            scan.SkipPast(';', false);
            scan.NextToken();
        } else {
            return;
        }
    }
}

// class-body -> { block | type-declaration | constructor | property | indexer
//                 | method | field } "}"
bool AX_CSharpParse::ParseClassBody(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    if (IsChar(scan.token, '}')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        return true;
    }
    bool ok = true;
    int memberStart = DeclarationStart();
    while (ok && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN) {
        memberStart = DeclarationStart();
        // Kept to notice a pass that reads nothing.
        const int before = scan.pos;
        SkipAttributes();
        bool destructor = false;
        // The order of these tests matters. "Name(" of a constructor would also pass as a method,
        // and IsMethodStart does not stop at "{", so a property or an indexer whose accessor
        // contains a call would look like a method to it. A field is what remains when no other
        // test holds.
        if (IsBlockStart()) {
            if (IsWord(scan.token, L"static"))
                scan.NextToken();
            // These two members are shared by all operations and are emptied before a body is
            // read, so nothing carries over from an earlier one.
            initializer.clear();
            throws.clear();
            ok = ReadOperationBody(nullptr);
        } else if (IsClassStart()) {
            ok = ParseClass(&record);
        } else if (IsConstructorStart(record, destructor)) {
            ok = ParseConstructor(record, destructor);
        } else if (IsPropertyStart()) {
            ok = ParseProperty(record);
        } else if (IsIndexerStart()) {
            ok = ParseIndexer(record);
        } else if (IsMethodStart()) {
            ok = ParseMethod(record);
        } else if (!IsChar(scan.token, '}')) {
            ok = ParseField(record);
        }
        if (!ok)
            break;
        scan.SkipPast(';', false);
        // Without this a member that moves the scanner nowhere would keep the loop running for
        // ever.
        if (scan.pos == before && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN)
            return Fail(kCodeNoProgress);
    }
    if (!ok)
        return false;
    if (IsChar(scan.token, '}')) {
        scan.NextToken();
        return true;
    }
    Fail(517);
    // Has to follow Fail, which sets the position to 0. The loop ended at the end of the text
    // without a "}", and the last member begun is the nearest known place.
    scan.SetErrorPos(memberStart);
    return false;
}

// enum-body -> { block | member ["=" value] [","] } "}"
bool AX_CSharpParse::ParseEnumBody(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    if (IsChar(scan.token, '}')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        return true;
    }
    bool ok = true;
    int memberStart = DeclarationStart();
    // The same frame as the loop in ParseClassBody, with its progress test and error position;
    // only the kinds of member differ.
    while (ok && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN) {
        memberStart = DeclarationStart();
        const int before = scan.pos;
        SkipAttributes();
        if (IsBlockStart()) {
            if (IsWord(scan.token, L"static"))
                scan.NextToken();
            initializer.clear();
            throws.clear();
            ok = ReadOperationBody(nullptr);
        } else if (!IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN) {
            ParseEnumMember(record);
        }
        if (!ok)
            break;
        scan.SkipPast(';', false);
        if (scan.pos == before && !IsChar(scan.token, '}') && scan.token != LEX_EOF_TOKEN)
            return Fail(kCodeNoProgress);
    }
    if (!ok)
        return false;
    if (IsChar(scan.token, '}')) {
        scan.NextToken();
        return true;
    }
    Fail(579);
    scan.SetErrorPos(memberStart);
    return false;
}

void AX_CSharpParse::ParseEnumMember(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    auto member = std::make_unique<AN_Variable>();
    // Members are stored as attributes of type "int", whatever base the enum names. A member
    // without "=" gets no value here; no number is worked out for it.
    member->SetType("int");
    member->SetName(scan.token);
    AN_Variable& variable = *member;
    record.AddAttribute(std::move(member));
    scan.NextToken();
    if (IsChar(scan.token, '=')) {
        // The value ends at "," or, for the last member, at the closing "}", which stays for
        // ParseEnumBody to see.
        variable.SetValue(OneLine(scan.ReadUntil('}', ',')));
        scan.NextToken();
    }
    if (IsChar(scan.token, ','))
        scan.NextToken();
    scan.lastValidPos = scan.pos;
}

AN_Method* AX_CSharpParse::BeginOperation(AN_Class& record, const char* firstModifier)
{
    AX_CSharpScan& scan = *m_scan;
    scan.lastValidPos = scan.pos;
    auto made = std::make_unique<AN_Method>();
    AN_Method* method = made.get();
    // The method joins the record before it is read, and the pointer returned does not own it.
    // When a later step fails, the half-filled method is still in the record.
    record.AddOperation(std::move(made));
    ReadLineComment(scan, DeclarationStart(), method->comment, method->attributeText);
    if (firstModifier)
        method->AddModifier(firstModifier);
    bool access = false;
    while (IsModifier(scan.token)) {
        access = access || IsWord(scan.token, L"public") || IsWord(scan.token, L"protected") ||
                 IsWord(scan.token, L"private") || IsWord(scan.token, L"internal");
        method->AddModifier(MapModifier(scan.token));
        scan.NextToken();
    }
    // The members of an interface are public without saying so.
    if (!access && IsWord(record.keyword, L"interface"))
        method->AddModifier(wxS("public"));
    return method;
}

// With the "noeng" marker the operation is taken out of the record and null comes back. The caller
// must go on with the returned pointer and still read the rest: the readers accept null and then
// pass over the text without storing it.
AN_Method* AX_CSharpParse::DropIfExcluded(AN_Class& record, AN_Method* method, bool afterBody)
{
    if (method && m_scan->HasTrailingPlusComment(wxS("noeng"), afterBody)) {
        record.RemoveOperation(method);
        return nullptr;
    }
    return method;
}

void AX_CSharpParse::MoveInitializerInto(AN_Method* method)
{
    if (method) {
        method->initializer = StripRecordText(initializer);
        method->throws = StripRecordText(throws);
    }
    // Done for a null method as well; otherwise the initializer of an operation that was left out
    // would pass to the next one.
    initializer.clear();
    throws.clear();
}

// constructor -> modifiers ["~"] name "(" parameters ")" [":" initializer] (body | ";")
bool AX_CSharpParse::ParseConstructor(AN_Class& record, bool destructor)
{
    AX_CSharpScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record, nullptr);
    if (destructor)
        method->SetDestructor();
    else
        method->SetConstructor();
    wxString name = scan.token;
    if (destructor)
        name = "~" + scan.NextToken();
    method->SetName(name);
    // The first step goes from the name to "(", the second to the first parameter or, in an empty
    // list, to ")".
    scan.NextToken();
    scan.NextToken();
    if (!ParseParameters(*method, false))
        return false;
    initializer.clear();
    throws.clear();
    if (!IsChar(scan.token, ')'))
        return Fail(865);
    method->uuid = scan.ReadElementKey(false);
    scan.NextToken();
    ParseInitializer();
    // Comes after ParseInitializer, because only then does the current token tell whether a body
    // or a ";" follows, which decides where the marker is looked for.
    method = DropIfExcluded(record, method, !IsChar(scan.token, ';'));
    if (IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
    } else if (IsExpressionBodyAhead()) {
        ReadExpressionBody(method);
    } else if (!ReadOperationBody(method)) {
        return false;
    }
    MoveInitializerInto(method);
    return true;
}

void AX_CSharpParse::ParseInitializer()
{
    AX_CSharpScan& scan = *m_scan;
    if (!IsChar(scan.token, ':'))
        return;
    // Keeps the text from the colon up to the body: ": base(x) {" is stored with its colon and a
    // line feed at the end, and "{" becomes the current token.
    initializer += ":";
    initializer += scan.ReadUntil('{', ';');
    initializer += "\n";
    scan.NextToken();
}

// property -> modifiers type name "{" accessors "}"
bool AX_CSharpParse::ParseProperty(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record, "accessor");
    method->uuid = scan.ReadElementKey(false);
    wxString type = ReadTypeText(2);
    wxString name = scan.token;
    SplitQualifiedName(method, type, name);
    method->SetReturnType(type);
    method->SetName(name);
    scan.NextToken();
    if (IsExpressionBodyAhead()) {
        ReadExpressionBody(DropIfExcluded(record, method, true));
        return true;
    }
    if (!IsChar(scan.token, '{'))
        return Fail(948);
    method = DropIfExcluded(record, method, true);
    initializer.clear();
    throws.clear();
    if (!ReadOperationBody(method))
        return false;
    // Reached with the token behind the accessor block, so an "=" here is the property's starting
    // value.
    if (IsChar(scan.token, '='))
        ReadPropertyInitialiser(method);
    return true;
}

// indexer -> modifiers type [interface "."] "this" "[" parameters "]" "{" accessors "}"
bool AX_CSharpParse::ParseIndexer(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record, "indexor");
    // Mode 3 stops with "this" current, which becomes the method's name; for "int IList.this[int
    // i]" SplitQualifiedName turns it into "IList::this".
    wxString type = ReadTypeText(3);
    wxString name = scan.token;
    SplitQualifiedName(method, type, name);
    method->SetReturnType(type);
    method->SetName(name);
    scan.NextToken();
    if (!IsChar(scan.token, '['))
        return Fail(1015);
    scan.NextToken();
    if (!ParseParameters(*method, true))
        return false;
    if (!IsChar(scan.token, ']'))
        return Fail(1025);
    method->uuid = scan.ReadElementKey(false);
    scan.NextToken();
    method = DropIfExcluded(record, method, true);
    initializer.clear();
    throws.clear();
    if (IsExpressionBodyAhead()) {
        ReadExpressionBody(method);
        return true;
    }
    return ReadOperationBody(method);
}

// method -> modifiers type name ["<" parameters ">"] "(" parameters ")"
//           ["where" constraints] (body | ";")
bool AX_CSharpParse::ParseMethod(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    AN_Method* method = BeginOperation(record, nullptr);
    wxString type = ReadTypeText(1);
    wxString name = scan.token;
    SplitQualifiedName(method, type, name);
    if (IsWord(name, L"operator")) {
        // Resets the peek position, since ReadTypeText has peeked beyond the current token.
        scan.CurrentToken();
        const wxString symbol = scan.PeekToken();
        if (IsChar(symbol, '(')) {
            name += scan.NextToken();
            name += scan.NextToken();
        } else if (IsChar(symbol, '<') || IsChar(symbol, '>')) {
            // "<" and ">" are taken token by token, because ReadBalanced below treats them as
            // brackets. If "(" does not follow the first, a second symbol belongs to the name:
            // "operator <(" gives "operator<", "operator <=(" gives "operator<=".
            name += scan.NextToken();
            scan.CurrentToken();
            if (!IsChar(scan.PeekToken(), '('))
                name += scan.NextToken();
        } else {
            // Takes the rest up to "(". Symbols join directly, as in "operator==", while a
            // conversion such as "implicit operator int(" gets a blank: "operator int".
            const wxString rest = OneLine(scan.ReadBalanced('(', ';', '<', '>'));
            if (!StartsWithDelimiter(rest))
                name += " ";
            name += rest;
        }
    }
    method->SetReturnType(type);
    method->SetName(name);
    scan.NextToken();
    if (!IsChar(scan.token, '('))
        return Fail(1122);
    scan.NextToken();
    if (!ParseParameters(*method, false))
        return false;
    initializer.clear();
    throws.clear();
    if (!IsChar(scan.token, ')'))
        return Fail(1135);
    method->uuid = scan.ReadElementKey(false);
    scan.NextToken();
    method = DropIfExcluded(record, method, !IsChar(scan.token, ';'));
    if (IsWord(scan.token, L"where")) {
        const wxString constraint = StripRecordText(scan.ReadBalanced(';', '{', '<', '>'));
        // Appends the clause to the type parameters that SplitQualifiedName stored: "<T>" becomes
        // "<T> where T : class".
        if (method) {
            const wxString before = method->functionTemplate;
            method->functionTemplate = before + (before.empty() ? "" : " ") + "where " + constraint;
        }
        scan.NextToken();
    }
    if (IsChar(scan.token, ';')) {
        scan.SkipPast(';', false);
        scan.NextToken();
        // An operation that ends in ";" is marked abstract whether or not the source says so; this
        // takes in the methods of an interface.
        if (method)
            method->AddModifier(wxS("abstract"));
    } else if (IsExpressionBodyAhead()) {
        ReadExpressionBody(method);
    } else if (!ReadOperationBody(method)) {
        return false;
    }
    MoveInitializerInto(method);
    return true;
}

wxString AX_CSharpParse::ReadFieldValue()
{
    // A ";" (or a "}" that closes the type) at bracket depth 0 always ends the
    // value; a "," only outside "<" ">" as well.
    return OneLine(ReadInitialValue(*m_scan, {";}", ",", true, false}));
}

// field -> modifiers type declarator ["=" value] {"," declarator ["=" value]} ";"
bool AX_CSharpParse::ParseField(AN_Class& record)
{
    AX_CSharpScan& scan = *m_scan;
    // Holds what the declarators have in common: comment, key line, modifiers and type. "int a =
    // 1, b;" makes two attributes, each a copy of it with its own name and value.
    AN_Variable shape;
    wxString ignoredAttributes;
    ReadLineComment(scan, DeclarationStart(), shape.comment, ignoredAttributes);
    shape.keyLine = scan.KeyLineAbove(DeclarationStart());
    while (IsModifier(scan.token)) {
        // A constant belongs to its class, as a static member does.
        if (IsWord(scan.token, L"const"))
            shape.AddModifier(wxS("static"));
        shape.AddModifier(MapModifier(scan.token));
        scan.NextToken();
    }
    wxString type = ReadTypeText(1);
    wxString name = scan.token;
    scan.SplitTypeAndName(type, name);
    shape.SetType(type);

    std::vector<AN_Variable*> declared;
    auto add = [&record, &shape, &declared](const wxString& variableName) {
        auto variable = std::make_unique<AN_Variable>();
        variable->Assign(shape);
        variable->SetName(variableName);
        declared.push_back(variable.get());
        record.AddAttribute(std::move(variable));
        return declared.back();
    };
    AN_Variable* variable = add(name);
    scan.NextToken();
    if (IsChar(scan.token, '=')) {
        variable->SetValue(ReadFieldValue());
        scan.NextToken();
    }
    while (IsChar(scan.token, ',')) {
        scan.NextToken();
        wxString declarator = ReadDeclarator();
        wxString declaratorType = shape.type;
        // A sign in front of a further declarator belongs to the type: "*b" is split into the name
        // "b" and a "*" added to the shared type. One character is moved.
        if (StartsWithDelimiter(declarator)) {
            declaratorType += declarator[0];
            declarator.Remove(0, 1);
        }
        variable = add(declarator);
        variable->SetType(declaratorType);
        if (IsChar(scan.token, '=')) {
            variable->SetValue(ReadFieldValue());
            scan.NextToken();
        }
    }
    if (!IsChar(scan.token, ';'))
        return Fail(1304);
    // The marker stands behind the declaration's ";" and leaves out every
    // declarator of it.
    if (scan.HasTrailingPlusComment(wxS("noeng"), false))
        for (AN_Variable* excluded : declared)
            record.RemoveAttribute(excluded);
    scan.SkipPast(';', false);
    scan.NextToken();
    scan.lastValidPos = scan.pos;
    return true;
}

wxString AX_CSharpParse::ReadDeclarator()
{
    AX_CSharpScan& scan = *m_scan;
    wxString text;
    int brackets = 0;
    while (true) {
        scan.CurrentToken();
        const wxString next = scan.PeekToken();
        // Looks one token ahead, so the loop ends with the declarator's last token current; that
        // one is added below and the separator becomes current. A comma inside square brackets
        // does not end the declarator.
        if (IsChar(next, ';') || IsChar(next, '=') || IsChar(next, '{') || IsChar(next, '}') || IsChar(next, '(') ||
            IsChar(next, ')') ||
            next == LEX_EOF_TOKEN || (IsChar(next, ',') && brackets == 0))
            break;
        text += scan.token;
        scan.NextToken();
        if (IsChar(next, '['))
            ++brackets;
        else if (IsChar(next, ']') && brackets > 0)
            --brackets;
    }
    text += scan.token;
    AX_LexScan::JoinLines(text);
    scan.NextToken();
    return text;
}

// parameters -> [parameter {"," parameter}]; the closing bracket stays current.
bool AX_CSharpParse::ParseParameters(AN_Method& method, bool inBrackets)
{
    AX_CSharpScan& scan = *m_scan;
    const wxChar close = inBrackets ? ']' : ')';
    if (scan.token == wxString(close))
        return true;
    int number = 1;
    bool ok = ParseParameter(method, number, inBrackets);
    while (ok && IsChar(scan.token, ',')) {
        scan.NextToken();
        ok = ParseParameter(method, ++number, inBrackets);
    }
    if (ok)
        return true;
    // The code tells whether the first parameter failed or a later one. The scanner is then moved
    // towards the closing bracket, or a ";" if that comes first.
    Fail(number == 1 ? 1372 : 1381);
    scan.ReadUntil(close, ';');
    return false;
}

bool AX_CSharpParse::ParseParameter(AN_Method& method, int number, bool inBrackets)
{
    AX_CSharpScan& scan = *m_scan;
    auto made = std::make_unique<AN_Argument>();
    AN_Argument& argument = *made;
    method.AddArgument(std::move(made));
    wxString type = ReadTypeText(inBrackets ? 3 : 1);
    wxString name = scan.token;
    scan.SplitTypeAndName(type, name);
    // A lone word is a type without a name. For "(int)" the reader has "int" as the name and an
    // empty type, so the two change places and the parameter is called "_n1" after its position.
    if (type.empty()) {
        type = name;
        name = wxString::Format("_n%d", number);
    }
    argument.SetType(type);
    argument.SetName(name);
    scan.NextToken();
    if (IsChar(scan.token, '=')) {
        if (inBrackets)
            return false;
        argument.SetDefault(OneLine(scan.ReadArgument()));
        scan.NextToken();
    }
    return true;
}

// Reads the tokens before a declared name; the name stays current.
// Modes: 1 parameters, fields and methods; 2 properties; 3 indexers.
wxString AX_CSharpParse::ReadTypeText(int mode)
{
    AX_CSharpScan& scan = *m_scan;
    wxString result;
    int angles = 0;
    while (true) {
        wxString current = scan.CurrentToken();
        wxString next = scan.PeekToken();
        if ((mode == 3 && IsWord(current, L"this") && IsChar(next, '[')) || (mode == 2 && IsChar(next, '{')) ||
            (mode == 1 && IsWord(current, L"operator")))
            break;
        // An array's brackets are taken in one piece, so that the comma of "int[,] grid" is not
        // seen as a separator. Afterwards "]" is current and the lookahead has to be fetched anew.
        if (IsChar(current, '[')) {
            result += current;
            result += scan.ReadUntil(']', ']');
            current = scan.NextToken();
            scan.CurrentToken();
            next = scan.PeekToken();
        }
        if (IsChar(current, '<'))
            ++angles;
        else if (IsChar(current, '>'))
            --angles;
        // The word before a separator is the declared name, so it is not added. In
        // "Dictionary<string, int> map" the comma comes with angles at 1 and reading goes on; the
        // ";" behind "map" ends it with "map" current.
        if (((IsChar(next, ',') || IsChar(next, '=')) && angles == 0) || IsChar(next, ';') || IsChar(next, '(') ||
            IsChar(next, ')') ||
            next == LEX_EOF_TOKEN || (mode == 3 && IsChar(next, ']')))
            break;
        result += current;
        const bool currentDelimiter = StartsWithDelimiter(current);
        const bool nextDelimiter = StartsWithDelimiter(next);
        // Blanks are set anew, as tokens carry none: between two words, and between a delimiter
        // and a word, but not after "<" or ".". "ref" and "out" get one even before a delimiter.
        if (!IsChar(current, '.') &&
            ((currentDelimiter && !nextDelimiter && !IsChar(current, '<')) || (!currentDelimiter && !nextDelimiter) ||
             IsWord(current, L"ref") || IsWord(current, L"out")))
            result += " ";
        scan.NextToken();
    }
    AX_LexScan::JoinLines(result);
    return Scoped(result);
}

void AX_CSharpParse::SplitQualifiedName(AN_Method* method, wxString& type, wxString& name)
{
    auto lastWordStart = [](const wxString& text) {
        int i = static_cast<int>(text.length());
        while (i > 0 && !IsBlankChar(text[i - 1]))
            --i;
        return i;
    };
    // An explicit interface name was read as part of the type. "int IFoo.Count" arrives as type
    // "int IFoo::" and name "Count" and leaves as "int" and "IFoo::Count".
    if (!IsChar(name, '>') && type.EndsWith(wxS("::"))) {
        const int start = lastWordStart(type);
        name = type.Mid(start) + name;
        type = StripRecordText(type.Left(start));
        // A missing type does not fail the parse; "ERR" is recorded in its place.
        if (type.empty())
            type = "ERR";
        name = StripRecordText(name);
    } else if (IsChar(name, '>')) {
        // For a generic method ReadTypeText stops on the ">" before "(". "void Swap<T>(" arrives
        // as type "void Swap<T" and name ">". Searching back, the "<" at index 9 matches, so the
        // template is "<T>", the name "Swap" and the type "void". Inner pairs are skipped by
        // counting.
        int open = static_cast<int>(type.length()) - 1;
        int nesting = 0;
        for (; open >= 0; --open) {
            if (type[open] == '>') {
                ++nesting;
            } else if (type[open] == '<') {
                if (nesting == 0)
                    break;
                --nesting;
            }
        }
        if (open < 0)
            open = static_cast<int>(type.length());
        if (method)
            method->functionTemplate = StripRecordText(type.Mid(open) + ">");
        const wxString before = StripRecordText(type.Left(open));
        const int start = lastWordStart(before);
        name = StripRecordText(before.Mid(start));
        type = StripRecordText(before.Left(start));
        if (type.empty())
            type = "ERR";
    }
}

// body -> "{" raw-text "}"
bool AX_CSharpParse::ReadOperationBody(AN_Method* method)
{
    AX_CSharpScan& scan = *m_scan;
    if (!IsChar(scan.token, '{'))
        return Fail(778);
    // Comments are part of a body's text, so they are kept while it is read. The flag belongs to
    // the scanner and must be set back before the next token is read.
    scan.dropComments = false;
    const wxString inner = scan.ReadBalanced('}', '{', '}');
    scan.dropComments = true;
    if (method) {
        wxString body = "{" + inner + "}";
        CleanOperationBody(body, wxString());
        method->SetBody(body);
    }
    scan.NextToken();
    if (!IsChar(scan.token, '}'))
        return Fail(798);
    scan.SkipPast(';', false);
    scan.NextToken();
    return true;
}

bool AX_CSharpParse::IsExpressionBodyAhead()
{
    return IsChar(m_scan->CurrentToken(), '=') && IsChar(m_scan->PeekToken(), '>');
}

// expression-body -> "=>" expression ";"
void AX_CSharpParse::ReadExpressionBody(AN_Method* method)
{
    AX_CSharpScan& scan = *m_scan;
    scan.dropComments = false;
    // Entered on "=", so the text read starts with ">" and the "=" is put back below: "=> n * 2;"
    // is stored whole. A ";" inside brackets or braces, as in a lambda's block, does not end the
    // expression.
    wxString expression = scan.ReadNested(';', 0, 0, '(', ')', '{', '}', '[', ']');
    scan.dropComments = true;
    expression.Trim(true);
    if (method)
        method->SetBody("=" + expression + ";");
    scan.SkipPast(';', false);
    scan.NextToken();
}

// property-initialiser -> "=" expression ";"
void AX_CSharpParse::ReadPropertyInitialiser(AN_Method* method)
{
    AX_CSharpScan& scan = *m_scan;
    wxString value = scan.ReadNested(';', 0, 0, '(', ')', '{', '}', '[', ']');
    value.Trim(true).Trim(false);
    // Added behind the accessors that ReadOperationBody stored, so it must run after it: "{ get;
    // }" followed by "= 5;" becomes "{ get; } = 5;".
    if (method)
        method->body += " = " + value + ";";
    scan.SkipPast(';', false);
    scan.NextToken();
}
