#pragma once
// An import into a package that either completes or changes nothing. While
// the import fills the package, what it held (its contents and its own
// fields) is set aside; when the import fails, what it read is taken out
// again, with whatever it added to the root package, and the package gets
// back what it held, so the user's model is as it was before the import.

#include "model/MElement.h"

#include <memory>
#include <utility>
#include <vector>

class MDatatype;
class MModel;
class MPackage;
class MStereotype;
class SetAsideContents;

class ImportRollback
{
public:
    // Empties the package for the import, as clearing it would.
    ImportRollback(MModel& model, MPackage& package);
    // Keeps what the import read; what was set aside is deleted.
    ~ImportRollback();
    ImportRollback(const ImportRollback&) = delete;
    ImportRollback& operator=(const ImportRollback&) = delete;

    // The import failed: the package and the root package as they were.
    void Restore();
    // The import succeeded: what other packages held to the package's old
    // elements (relationships, their ends, diagram shapes) is joined to the
    // new element of the same kind and name in the same place, or, where
    // there is none, deleted as the model tree deletes. Returns a text that
    // names what was deleted; empty when nothing was.
    wxString Commit();

private:
    MModel& m_model;
    MPackage& m_package;
    // The package's own fields (name, documentation, tags, ...), which an
    // import may take over from the file's first package.
    std::unique_ptr<MPackage> m_fields;
    std::unique_ptr<SetAsideContents> m_contents;
    // What the root package held: the import's additions go again.
    std::vector<MElement*> m_rootMembers;
    std::vector<MStereotype*> m_rootStereotypes;
    std::vector<MDatatype*> m_rootDatatypes;
    // The relationship links of every element that a relationship set aside
    // is attached to, in their order: taking the relationships out of the
    // model and back again would change that order.
    std::vector<std::pair<wxString, LinkList>> m_links;
    bool m_modified = false;
    // The elements the package held, each with the names of its owners
    // below the package ("Sub/Order"), to find its successor by.
    struct OldElement
    {
        wxString uuid;
        MElementKind kind;
        wxString name;
        wxString path;
    };
    std::vector<OldElement> m_old;
};
