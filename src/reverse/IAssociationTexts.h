#pragma once
// What reverse engineering needs of code generation: the member declaration
// that the generator of a class's language writes for an association end, so
// the model builder can recognise the parsed attributes that stand for
// association roles. The code manager owns the generators, sits above this
// library, and installs itself; until then (and in tests that install
// nothing) every declaration is empty and no attribute is taken for a role.

#include <wx/string.h>

class MAssociationEnd;

class IAssociationTexts
{
public:
    virtual ~IAssociationTexts() = default;
    // The declaration written into the class at `end` for the role at
    // `otherEnd` (the generator's attribute for the pair (end, otherEnd)), in
    // the language of the class at `end`; "" when it cannot be made.
    virtual wxString GetRecordAssociationAttribute(const MAssociationEnd& end,
                                                   const MAssociationEnd& otherEnd)
    {
        return wxString();
    }
};

// The installed source (a do-nothing one when none is installed).
IAssociationTexts& AssociationTexts();
// Installs a source (not owned); null restores the do-nothing one. Returns the
// one installed before.
IAssociationTexts* SetAssociationTexts(IAssociationTexts* texts);
