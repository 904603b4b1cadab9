/*
 * Stores a parsed variable and renders it as one line of UML text. FormatUml walks the modifiers
 * twice: visibility words become signs in front of the name, the rest end up in braces.
 */
#include "reverse/AN_Variable.h"

#include "reverse/AN_Argument.h"

namespace {

constexpr size_t kLongestShownValue = 1000;

bool IsVisibilityWord(const wxString& word)
{
    return word == "public" || word == "protected" || word == "private";
}

} // namespace

void AN_Variable::SetName(const wxString& text)
{
    name = StripRecordText(text);
}

void AN_Variable::SetType(const wxString& text)
{
    type = StripRecordText(text);
}

AN_Variable& AN_Variable::Assign(const AN_Variable& other)
{
    // Assigning a record to itself changes nothing.
    if (&other == this)
        return *this;
    modifiers = other.modifiers;
    name = other.name;
    type = other.type;
    value = other.value;
    attributeText = other.attributeText;
    comment = other.comment;
    keyLine = other.keyLine;
    initialForm = other.initialForm;
    return *this;
}

bool AN_Variable::IsEqual(const AN_Variable& other) const
{
    return name == other.name && type == other.type && value == other.value &&
           attributeText == other.attributeText && comment == other.comment && keyLine == other.keyLine &&
           modifiers == other.modifiers;
}

// With modifiers "public" and "static", name "count", type "int" and value "0" the result is
// "+count : int = 0 {static}". Empty parts are left out together with their separators.
wxString AN_Variable::FormatUml() const
{
    wxString text;
    for (const wxString& modifier : modifiers) {
        if (modifier == "public")
            text += "+";
        else if (modifier == "protected")
            text += "#";
        else if (modifier == "private")
            text += "-";
    }
    text += name;
    if (!type.empty())
        text += " : " + type;

    wxString shown = value;
    // A value of exactly 1000 characters is shown whole. From 1001 on, a brace initializer
    // collapses to "{ ... }" and other text keeps its first 1000 characters; the stored value is
    // not touched.
    if (shown.length() > kLongestShownValue) {
        if (shown.StartsWith("{"))
            shown = "{ ... }";
        else
            shown = shown.Left(kLongestShownValue) + "...";
    }
    if (!shown.empty())
        text += " = " + shown;

    wxString others;
    for (const wxString& modifier : modifiers) {
        if (IsVisibilityWord(modifier))
            continue;
        if (!others.empty())
            others += " ";
        others += modifier;
    }
    if (!others.empty())
        text += " {" + others + "}";
    return text;
}
