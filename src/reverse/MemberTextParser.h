#pragma once
// Turns the one-line texts that the user edits in list rows (attributes,
// operations, parameters, tagged values, constraints, stereotypes, datatypes)
// back into the fields of their model elements. Each parser builds its own
// scanner on a copy of the text and returns whether it stored anything.

#include <wx/string.h>

class MAttribute;
class MConstraint;
class MElement;
class MOperation;
class MParameter;
class MTaggedValue;

bool ParseAttributeText(const wxString& text, MAttribute* attribute);
bool ParseOperationText(const wxString& text, MOperation* operation);
bool ParseParameterText(const wxString& text, MParameter* parameter);
bool ParseTaggedValueText(const wxString& text, MTaggedValue* taggedValue);
bool ParseConstraintText(const wxString& text, MConstraint* constraint);
bool ParseStereotypeText(const wxString& text, MElement* stereotype);
bool ParseDatatypeText(const wxString& text, MElement* datatype);

// Adds the parameters of a parameter list text ("a : int, b : T = 0").
void ParseParameterListText(MOperation* operation, const wxString& text);
// Adds one parameter ("name : type = default").
void ParseParameterListItem(MOperation* operation, const wxString& text);
// Moves the part between "<<" and ">>" out of name into stereotype.
void ExtractStereotypeText(wxString& name, wxString& stereotype);
// Puts blanks in front of ")", "=", "{" and single colons and between the
// characters of "<<" and ">>", so the scanner splits the line where the user
// may have written no blank.
void SpaceOutMemberText(wxString& text);
