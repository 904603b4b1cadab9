#pragma once
// One parsed attribute, field, constant or enumeration literal. Plain data
// filled by the source parsers; the model builder makes attributes of it.

#include <wx/string.h>

#include <vector>

class AN_Variable
{
public:
    AN_Variable() = default;
    virtual ~AN_Variable() = default;

    void SetName(const wxString& text);
    void SetType(const wxString& text);
    // Kept as written, blanks included.
    void SetValue(const wxString& text) { value = text; }
    void AddModifier(const wxString& text) { modifiers.push_back(text); }

    // Takes over the other record's modifiers (in their order) and its texts.
    AN_Variable& Assign(const AN_Variable& other);

    bool IsEqual(const AN_Variable& other) const;
    bool IsNotEqual(const AN_Variable& other) const { return !IsEqual(other); }

    // The one-line UML text: visibility signs, name, " : " type, " = " value
    // (long values shortened) and the other modifiers in braces.
    wxString FormatUml() const;

    wxString name;
    wxString type;
    wxString value;
    wxString attributeText;  // language annotation that stood above the declaration
    wxString comment;        // documentation comment
    // The element key line that code generation wrote above the declaration,
    // from its key word on ("attr=kv:... mult=0..1", "asse=kv:..."); empty
    // for code written by hand.
    wxString keyLine;
    // How a C++ class member was given its first value in the class: "="
    // (int count = 0;) or "{" (int count{0};); empty for no value or a
    // value in a "//=" comment.
    wxString initialForm;
    std::vector<wxString> modifiers;
};
