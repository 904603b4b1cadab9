#pragma once
// Tells the standard stereotypes, which every model starts with and which
// carry their name as uuid, from the stereotypes a user made. Model files never
// hold them in their profile package, and a file that does is read without
// taking their short uuids for foreign ones.

#include <wx/string.h>

class MElement;

// Whether a stereotype of that name and base kind is a standard one.
bool IsStandardStereotype(const wxString& name, int baseKind);
// Whether the stereotype element is a standard one with its name as uuid.
bool IsStandardStereotype(const MElement& stereotype);
