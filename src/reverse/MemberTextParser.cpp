/*
 * Cuts edited member lines at their punctuation and stores the pieces in model elements. Attribute
 * and operation lines take the same path: PrepareLine spaces the text out for the scanner,
 * ConsumeLeadingMarks takes the marks, the parser collects name and type, and StoreMember writes
 * them. An operation then drops its old parameters and rebuilds them through
 * ParseParameterListText, which splits at top-level commas and passes each piece to
 * ParseParameterListItem. A type or default value missing from an attribute line is stored empty,
 * so deleting it in the text clears it in the model.
 */
#include "reverse/MemberTextParser.h"

#include "model/MAttribute.h"
#include "model/MConstraint.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MTaggedValue.h"
#include "model/MTextUtil.h"
#include "reverse/AX_LexScan.h"

namespace {

const char* const kNoName = "__noName";

wxString Trimmed(const wxString& text)
{
    wxString result = text;
    result.Trim(true).Trim(false);
    return result;
}

struct LeadingMarks
{
    // 0 means that the line has no visibility mark.
    unsigned char visibility = 0;
    bool isStatic = false;
    bool derived = false;
};

// Reads the visibility, "$" and "/" marks at the start of the scanner's text.
LeadingMarks ConsumeLeadingMarks(AX_LexScan& scan)
{
    LeadingMarks marks;
    const wxString& line = scan.text;
    if (line.empty())
        return marks;
    switch (static_cast<wchar_t>(line[0].GetValue())) {
    case '+': marks.visibility = 1; break;
    case '#': marks.visibility = 2; break;
    case '-': marks.visibility = 3; break;
    case '~':
        // "~" also starts a destructor's name, so it is a mark only in front of a blank, "$" or
        // "/": "~Foo()" keeps it in the name, "~ Foo()" gets visibility 4.
        if (line.length() >= 2 && (line[1] == ' ' || line[1] == '$' || line[1] == '/'))
            marks.visibility = 4;
        break;
    default: break;
    }
    if (marks.visibility != 0)
        scan.pos = 1;
    // The marks are read in one fixed order: "+$/count" gives visibility 1, static and derived,
    // but in "/$count" the "$" stays in the name.
    if (scan.pos < scan.length && line[scan.pos] == '$') {
        marks.isStatic = true;
        ++scan.pos;
    }
    if (scan.pos < scan.length && line[scan.pos] == '/') {
        marks.derived = true;
        ++scan.pos;
    }
    return marks;
}

// Appends a token to a name, with one blank between two words.
void JoinWithBlank(const AX_LexScan& scan, wxString& name, const wxString& token)
{
    if (!name.empty() && !token.empty() && !scan.IsDelimiter(name.Last()) && !scan.IsDelimiter(token[0]))
        name += ' ';
    name += token;
}

// The first token of a value followed by the raw rest up to stop; a blank
// that separated them in the line stays.
wxString ReadValue(AX_LexScan& scan, const wxString& first, wxChar stop)
{
    wxString value = first;
    // Taken before ReadUntil moves the position, because the character just in front of the rest
    // shows whether a blank stood there.
    const int restStart = scan.pos;
    const wxString rest = scan.ReadUntil(stop, 0);
    if (!rest.empty() && !first.empty() && restStart > 0 && IsBlankChar(scan.text[restStart - 1]))
        value += ' ';
    return value + rest;
}

void StoreStereotype(MElement* element, const wxString& stereotype)
{
    MModel* model = MModel::Current();
    if (model && !stereotype.empty()) {
        // Without a current model or a storage package nothing is registered, but the element
        // still gets the stereotype text. An empty text is never registered, yet it is passed on
        // so that it replaces the former one.
        if (MPackage* storage = model->FindStoragePackage(element, false))
            storage->NewStereotype(stereotype, element->m_kind, wxString(), true);
    }
    element->SetStereotype(stereotype);
}

// Trims and spaces out a member line and sets it as the scanner's text; false
// for a blank line.
bool PrepareLine(const wxString& text, AX_LexScan& scan)
{
    wxString line = Trimmed(text);
    if (line.empty())
        return false;
    // Must come before SetText, since the scanner's positions refer to the spaced-out line.
    SpaceOutMemberText(line);
    scan.SetText(line);
    return true;
}

// What attribute and operation lines share: the stereotype out of the name,
// the name (made unique by the model), the type text and the marks.
void StoreMember(MElement* element, const wxString& nameText, const wxString& typeText, const LeadingMarks& marks)
{
    wxString name = Trimmed(nameText);
    wxString stereotype;
    ExtractStereotypeText(name, stereotype);
    name.Trim(false);
    // The placeholder keeps a line such as ": int" from giving a member without a name.
    if (name.empty())
        name = kNoName;
    StoreStereotype(element, stereotype);
    element->SetName(name);
    element->m_typeText = Trimmed(typeText);
    // The type text may have changed, and an old uuid would still point to the former type.
    element->m_typeUuid.clear();
    element->m_visibility = marks.visibility;
    element->m_isDerived = marks.derived;
    element->m_ownerScope = marks.isStatic ? 1 : 0;
}

} // namespace

void SpaceOutMemberText(wxString& text)
{
    bool inOperatorName = false;
    for (size_t i = 0; i < text.length(); ++i) {
        // Holds from the last letter of "operator" up to the next "(", so the characters of
        // "operator==" and "operator<<" stay together.
        if (!inOperatorName && i >= 7 && text.compare(i - 7, 8, "operator") == 0)
            inOperatorName = true;
        if (inOperatorName && text[i] == '(')
            inOperatorName = false;
        // Read again at each position because an insert lengthens the text.
        const size_t n = text.length();
        const wxChar c = text[i];
        const wxChar next = i + 1 < n ? wxChar(text[i + 1]) : wxChar(0);
        const wxChar afterNext = i + 2 < n ? wxChar(text[i + 2]) : wxChar(0);
        bool insert = false;
        // "a:int=5" becomes "a :int =5". The "::" in "std::string" stays whole: its first colon
        // has another one after it, and its second has a colon in front.
        if (i + 1 < n && c != ' ' && !inOperatorName && (next == ')' || next == '=' || next == '{'))
            insert = true;
        else if (i + 2 < n && c != ' ' && c != ':' && next == ':' && afterNext != ':')
            insert = true;
        else if (i + 2 < n && c == '<' && next == '<')
            insert = true;
        else if (i + 1 < n && c == '>' && next == '>')
            insert = true;
        if (insert)
            text.insert(i + 1, 1, ' ');
    }
}

void ExtractStereotypeText(wxString& name, wxString& stereotype)
{
    stereotype.clear();
    const size_t open = name.find("<<");
    const size_t close = name.find(">>");
    if (open == wxString::npos || close == wxString::npos)
        return;
    // In ">>a<<b" the closing mark comes first, and the unsigned subtraction would wrap around;
    // the stereotype then stays empty.
    if (close >= open + 2)
        stereotype = name.Mid(open + 2, close - open - 2);
    // "<<get>> size" leaves " size"; StoreMember trims the blank.
    name = name.Mid(close + 2);
}

bool ParseAttributeText(const wxString& text, MAttribute* attribute)
{
    AX_LexScan scan;
    if (!attribute || !PrepareLine(text, scan))
        return false;
    const LeadingMarks marks = ConsumeLeadingMarks(scan);

    wxString name, type, defaultValue;
    wxString token = scan.NextToken();
    // Joining the tokens without blanks turns the "< <" made by SpaceOutMemberText back into "<<",
    // which StoreMember needs to find the stereotype.
    while (token != ":" && token != "=" && token != "{" && token != LEX_EOF_TOKEN) {
        name += token;
        token = scan.NextToken();
    }
    if (token == ":") {
        // Stops in front of "=" or "{", so the next token tells whether a default value follows.
        // For "-count : int = 5" the type is "int" once trimmed, and the value is "5".
        type = scan.ReadUntil('=', '{');
        token = scan.NextToken();
    }
    if (token == "=") {
        wxString first = scan.NextToken();
        // A line that ends at its "=" yields the end token, which must not be stored as a value.
        if (first == LEX_EOF_TOKEN)
            first.clear();
        // ReadValue below stops at "{", so a value that starts with one, such as "{1, 2}", is read
        // here up to its matching brace, and the next token adds that brace.
        if (first == "{") {
            first += scan.ReadBalanced('}', '{', '}');
            first += scan.NextToken();
        }
        defaultValue = ReadValue(scan, first, '{');
    }
    StoreMember(attribute, name, type, marks);
    attribute->m_valueText = Trimmed(defaultValue);
    return true;
}

bool ParseOperationText(const wxString& text, MOperation* operation)
{
    AX_LexScan scan;
    if (!operation || !PrepareLine(text, scan))
        return false;
    const LeadingMarks marks = ConsumeLeadingMarks(scan);

    wxString name, parameters, returnType;
    wxString token = scan.NextToken();
    while (token != "(" && token != ":" && token != "{" && token != LEX_EOF_TOKEN) {
        JoinWithBlank(scan, name, token);
        token = scan.NextToken();
    }
    if (token == "(") {
        name = Trimmed(name);
        // For "operator()(int a)" the first "(" belongs to the name. Its ")" is dropped, "()" is
        // put back, and the scanner moves on to the "(" that opens the parameter list.
        if (name == "operator") {
            scan.NextToken();
            name += "()";
            scan.ReadUntil('(', 0);
            token = scan.NextToken();
        }
        if (token == "(") {
            // ReadBalanced stops in front of the closing ")". The first NextToken takes it, the
            // second fetches the ":" of a return type or whatever else follows.
            parameters = scan.ReadBalanced(')', '(', ')');
            scan.NextToken();
            token = scan.NextToken();
        }
    }
    if (token == ":") {
        returnType = scan.ReadUntil('{', 0);
        scan.NextToken();
    }
    StoreMember(operation, name, returnType, marks);
    // The old parameters leave the model's maps before they are deleted.
    MElement::CopyElementListInModel(ElementList(), operation->m_parameters, true);
    // Runs after the old parameters are gone, so the operation ends up with just those of the
    // line, or with none for an empty list.
    ParseParameterListText(operation, parameters);
    return true;
}

void ParseParameterListText(MOperation* operation, const wxString& text)
{
    const wxString list = Trimmed(text);
    if (!operation || list.empty())
        return;
    AX_LexScan scan;
    scan.SetText(list);
    int parentheses = 0;
    int angles = 0;
    wxString piece;
    auto isDelimiterToken = [&scan](const wxString& t) { return t.empty() || scan.IsDelimiter(t[0]); };
    while (true) {
        const wxString token = scan.NextToken();
        // Only a comma outside parentheses and angle brackets splits: "m : Map<K, V>, n : int"
        // gives two pieces. The end token hands over the last piece, and an empty piece adds no
        // parameter.
        if (token == LEX_EOF_TOKEN || (token == "," && parentheses == 0 && angles == 0)) {
            ParseParameterListItem(operation, piece);
            piece.clear();
            if (token == LEX_EOF_TOKEN)
                break;
            continue;
        }
        // Closers without an opener are not counted, as a negative depth would stop later commas
        // from splitting.
        if (token == "(")
            ++parentheses;
        else if (token == ")" && parentheses > 0)
            --parentheses;
        else if (token == "<")
            ++angles;
        else if (token == ">" && angles > 0)
            --angles;
        piece += token;
        scan.CurrentToken();
        const wxString next = scan.PeekToken();
        // Puts back the blank between two words, without which "const int" would become
        // "constint".
        if (!isDelimiterToken(token) && !isDelimiterToken(next))
            piece += ' ';
    }
}

void ParseParameterListItem(MOperation* operation, const wxString& text)
{
    const wxString item = Trimmed(text);
    if (!operation || item.empty())
        return;
    AX_LexScan scan;
    scan.SetText(item);
    wxString name, type, defaultValue;
    // Each part may be missing: "b : T = 0" gives all three, "c = 1" leaves the type empty.
    scan.ReadUntil(name, scan.pos, ':', '=');
    if (scan.pos < scan.length && scan.text[scan.pos] == ':') {
        ++scan.pos;
        scan.ReadUntil(type, scan.pos, '=', 0);
    }
    if (scan.pos < scan.length && scan.text[scan.pos] == '=') {
        ++scan.pos;
        scan.ReadUntil(defaultValue, scan.pos, 0, 0);
    }
    name = Trimmed(name);
    if (name.empty())
        name = kNoName;
    auto* parameter = new MParameter(name);
    parameter->m_valueText = Trimmed(defaultValue);
    operation->AddParameter(parameter);
    parameter->m_typeText = Trimmed(type);
    parameter->m_typeUuid.clear();
}

bool ParseParameterText(const wxString& text, MParameter* parameter)
{
    AX_LexScan scan;
    if (!parameter || !PrepareLine(text, scan))
        return false;

    wxString name, type, defaultValue;
    wxString token = scan.NextToken();
    // No leading marks are read here, so a "+" or "$" stays in the name.
    while (token != ":" && token != "=" && token != LEX_EOF_TOKEN) {
        JoinWithBlank(scan, name, token);
        token = scan.NextToken();
    }
    if (token == ":") {
        type = scan.ReadUntil('=', '{');
        token = scan.NextToken();
    }
    if (token == "=") {
        wxString first = scan.NextToken();
        if (first == LEX_EOF_TOKEN)
            first.clear();
        // With no stop character the value runs to the end of the line, while an attribute's value
        // ends at "{".
        defaultValue = ReadValue(scan, first, 0);
    }
    name = Trimmed(name);
    if (name.empty())
        name = "T";
    parameter->SetName(name);
    parameter->m_valueText = Trimmed(defaultValue);
    parameter->m_typeText = Trimmed(type);
    parameter->m_typeUuid.clear();
    return true;
}

bool ParseTaggedValueText(const wxString& text, MTaggedValue* taggedValue)
{
    if (!taggedValue)
        return false;
    AX_LexScan scan;
    // The text goes in as written, because the blanks that PrepareLine inserts would end up in the
    // name and the value.
    scan.SetText(text);
    wxString name;
    scan.ReadUntil(name, scan.pos, '=', '{');
    taggedValue->SetName(name);
    // Without a "=" only the name is stored and the element keeps its former value.
    if (scan.pos < scan.length && scan.text[scan.pos] == '=') {
        // The value is the rest of the line as written: text such as "//" in
        // an address is no comment here.
        wxString value = scan.text.Mid(scan.pos + 1);
        // The suffix has to come off before the value is stored, or it would become part of it.
        if (StripShowSuffix(value))
            taggedValue->SetShow(true);
        taggedValue->SetValue(Trimmed(value));
    }
    return true;
}

bool ParseConstraintText(const wxString& text, MConstraint* constraint)
{
    if (!constraint)
        return false;
    wxString body = text;
    // Without the suffix m_show keeps its former state.
    if (StripShowSuffix(body))
        constraint->m_show = true;
    constraint->m_valueText = Trimmed(body);
    return true;
}

bool ParseStereotypeText(const wxString& text, MElement* stereotype)
{
    if (!stereotype)
        return false;
    // The text becomes the name as it stands, neither trimmed nor checked for being empty.
    stereotype->SetName(text);
    return true;
}

bool ParseDatatypeText(const wxString& text, MElement* datatype)
{
    if (!datatype)
        return false;
    datatype->SetName(text);
    return true;
}
