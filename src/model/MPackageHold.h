#pragma once
// Sets aside what a package holds while an import fills it anew, and gives it
// back when the import fails, so that a failed import leaves the package as it
// was: its members, relationships, diagrams and ports with everything below
// them, its stereotypes and data types, its own fields, what the import put at
// the model's root beside it, and the model's header texts. What is set aside
// is out of the model's maps meanwhile, so the import meets none of it (no
// clash, no id taken for one of its elements), as when the package is emptied.

#include "model/MContainer.h"

#include <memory>
#include <vector>

class MElement;
class MModel;
class MPackage;

class MPackageHold
{
public:
    // Empties the package into the hold.
    MPackageHold(MModel& model, MPackage& package);
    // Lets go of what is held unless it was given back.
    ~MPackageHold();
    MPackageHold(const MPackageHold&) = delete;
    MPackageHold& operator=(const MPackageHold&) = delete;

    // Removes what the package and the root gained since the hold was made
    // and gives the package back what it held.
    void Restore();

private:
    MModel& m_model;
    MPackage& m_package;
    // The contents set aside, in a package of their own, and the package's
    // own fields.
    std::unique_ptr<MPackage> m_held;
    std::unique_ptr<MPackage> m_fields;
    // The elements taken out of the maps, in the order they are put back.
    std::vector<MElement*> m_registered;
    // What the model's root held beside the package (an import files an
    // element there when nothing inside the package may own it).
    std::size_t m_rootMembers = 0;
    std::size_t m_rootRelationships = 0;
    // The model's header texts and its modified flag.
    std::vector<wxString> m_header;
    bool m_modified = false;
    bool m_restored = false;
};
