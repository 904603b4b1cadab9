#pragma once
// One parsed parameter of an operation, or one generic type parameter of a
// class (then `type` holds its constraint text). Plain data filled by the
// source parsers and read by the model builder.

#include <wx/string.h>

class AN_Argument
{
public:
    AN_Argument() = default;
    virtual ~AN_Argument() = default;

    void SetName(const wxString& text);
    void SetType(const wxString& text);
    // Kept as written: a default value may carry meaningful blanks.
    void SetDefault(const wxString& text) { defaultValue = text; }

    bool IsEqual(const AN_Argument& other) const;
    bool IsNotEqual(const AN_Argument& other) const { return !IsEqual(other); }

    wxString name;
    wxString type;
    wxString defaultValue;
};

// Blanks, tabs and line breaks removed at both ends; shared by the record setters.
wxString StripRecordText(const wxString& text);
