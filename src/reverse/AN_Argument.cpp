/*
 * Name and type are stored with outer whitespace stripped, while IsEqual compares them exactly,
 * case included, together with the default value as written.
 */
#include "reverse/AN_Argument.h"

wxString StripRecordText(const wxString& text)
{
    wxString result = text;
    result.Trim(true).Trim(false);
    return result;
}

void AN_Argument::SetName(const wxString& text)
{
    name = StripRecordText(text);
}

void AN_Argument::SetType(const wxString& text)
{
    type = StripRecordText(text);
}

bool AN_Argument::IsEqual(const AN_Argument& other) const
{
    return name == other.name && type == other.type && defaultValue == other.defaultValue;
}
