/*
 * Manages what a package owns and its state as a separately stored file. Contents are taken out
 * through the current model when there is one, so that they are also unregistered; without one
 * they are simply deleted. Stereotypes and datatypes share one pair of template helpers that
 * change the list, the owner and, if asked, the model's register. For a managed package, the lock
 * is released before the contents are dropped, and a failed release stops the operation.
 */
#include "model/MPackage.h"

#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/FileUtil.h"
#include "model/MModel.h"
#include "model/MStereotype.h"
#include "platform/Prompt.h"

#include <algorithm>

namespace {

// Takes the item off the list without deleting it; the result tells whether it was there.
template <typename T>
bool UnlinkItem(std::vector<T*>& list, const T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// Whether every managed package below `package` is read-only.
bool AllManagedBelowReadOnly(const MPackage& package)
{
    // Unmanaged packages do not count themselves but are searched further down. With no managed
    // package below, the answer is true.
    for (const MElement* member : package.m_members) {
        const auto* package = dynamic_cast<const MPackage*>(member);
        if (!package)
            continue;
        const auto& sub = *package;
        if (sub.m_managed && !sub.m_readOnly)
            return false;
        if (!AllManagedBelowReadOnly(sub))
            return false;
    }
    return true;
}

// Whether any managed package below `package` is read-only.
bool AnyManagedBelowReadOnly(const MPackage& package)
{
    // One read-only managed package at any depth is enough; with none below, the answer is false.
    for (const MElement* member : package.m_members) {
        const auto* package = dynamic_cast<const MPackage*>(member);
        if (!package)
            continue;
        const auto& sub = *package;
        if (sub.m_managed && sub.m_readOnly)
            return true;
        if (AnyManagedBelowReadOnly(sub))
            return true;
    }
    return false;
}

// Deletes a detached element with everything it holds, when no model is
// current to unregister anything from.
void DeleteTreeWithoutModel(MElement* element)
{
    if (element && element->IsContainer() && element->m_kind != MKind::Package) {
        auto* container = static_cast<MContainer*>(element);
        for (ChildList* list : {&container->m_members, &container->m_relationships,
                                &container->m_diagrams, &container->m_ports}) {
            // The list is emptied before its items are deleted, so the container's destructor
            // finds nothing left to delete a second time.
            const ChildList snapshot = *list;
            list->clear();
            for (MElement* item : snapshot)
                DeleteTreeWithoutModel(item);
        }
    }
    delete element;  // a package empties itself in its destructor
}

} // namespace

// The uuid must be set beforehand. An item that is refused is neither listed nor deleted, so it
// still belongs to the caller. Without registerIt only the list and the owner change.
template <typename T>
void MPackage::AddProfileItem(std::vector<T*>& list, T* item, bool registerIt,
                              void (MModel::*registerItem)(MElement*), const char* noUuid)
{
    MModel* model = MModel::Current();
    if (!item || !model)
        return;
    if (item->m_uuid.empty()) {
        Prompt().MessageBox(noUuid, "ERROR", wxOK | wxICON_ERROR);
        return;
    }
    item->m_ownerUuid = m_uuid;
    list.push_back(item);
    if (registerIt)
        (model->*registerItem)(item);
}

// Does not delete the item; the caller does that or puts it into another package. The item is
// unregistered while it still exists and is listed.
template <typename T>
bool MPackage::RemoveProfileItem(std::vector<T*>& list, T* item, bool unregister,
                                 void (MModel::*unregisterItem)(MElement*))
{
    MModel* model = MModel::Current();
    if (!item || !model)
        return false;
    item->m_ownerUuid.clear();
    if (unregister)
        (model->*unregisterItem)(item);
    return UnlinkItem(list, item);
}

MPackage::~MPackage()
{
    Reset();
}

MElement* MPackage::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    // The package's stereotypes and datatypes are not copied: it deletes the ones it lists, so two
    // packages sharing the pointers would delete them twice.
    MContainer::Assign(other);
    if (const auto* package = dynamic_cast<const MPackage*>(&other)) {
        const auto& source = *package;
        m_modelRoot = source.m_modelRoot;
        m_managed = source.m_managed;
        m_packageFile = source.m_packageFile;
        m_loaded = source.m_loaded;
        m_readOnly = source.m_readOnly;
        m_lockHandle = source.m_lockHandle;
        m_fileChanged = source.m_fileChanged;
    }
    return this;
}

bool MPackage::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* otherPackage = dynamic_cast<const MPackage*>(&other);
    if (!otherPackage)
        return false;
    const auto& package = *otherPackage;
    return MContainer::IsEqual(other) && m_modelRoot == package.m_modelRoot &&
           m_managed == package.m_managed && m_packageFile == package.m_packageFile &&
           m_loaded == package.m_loaded && m_readOnly == package.m_readOnly &&
           m_lockHandle == package.m_lockHandle && m_fileChanged == package.m_fileChanged;
}

bool MPackage::RemoveOwned(MElement* child, bool recursive, bool deleteIt)
{
    if (!child || !MModel::Current())
        return false;
    child->m_ownerUuid.clear();
    ChildList* list = ListFor(child);
    if (!list)
        list = &m_members;
    // A child that is not in the list gets a warning, and the final removal step is not run for
    // it.
    if (!Unlink(*list, child)) {
        Prompt().MessageBox("Removing " + child->GetKindName() + " " + child->m_name +
                                " which is NOT under this " + GetKindName() + " " + m_name + "!",
                            "WARNING", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    FinishRemoval(child, recursive, deleteIt, true);
    return true;
}

void MPackage::Reset()
{
    Clear();
    m_name = "empty";
    m_modelRoot = false;
    m_managed = false;
    m_packageFile.clear();
    // A package that is not managed counts as loaded, and a lock handle of -1 means that no lock
    // is held.
    m_loaded = true;
    m_readOnly = false;
    m_lockHandle = -1;
    m_fileChanged = false;
}

void MPackage::Clear()
{
    // The removal methods refuse to work without a current model, so the contents need a second
    // way out when there is none, for example during destruction.
    if (MModel::Current()) {
        // A copy is walked because RemoveOwned takes each member off the original list.
        const ChildList members = m_members;
        for (MElement* member : members)
            RemoveOwned(member, true, true);
        DeleteLinkedItems(this);
        const auto stereotypes = m_stereotypes;
        for (MStereotype* stereotype : stereotypes) {
            RemoveStereotype(stereotype, true);
            // Removing only unlinks and unregisters, so the deletion is a separate step, and it
            // must come second.
            delete stereotype;
        }
        const auto datatypes = m_datatypes;
        for (MDatatype* datatype : datatypes) {
            RemoveDatatype(datatype, true);
            delete datatype;
        }
    } else {
        DeleteContentsWithoutModel();
    }
    m_taggedValues.clear();
    m_constraints.clear();
    m_parameters.clear();
    m_links.clear();
}

void MPackage::DeleteContentsWithoutModel()
{
    for (ChildList* list : {&m_members, &m_relationships, &m_diagrams, &m_ports}) {
        const ChildList snapshot = *list;
        list->clear();
        for (MElement* item : snapshot)
            DeleteTreeWithoutModel(item);
    }
    for (MStereotype* stereotype : m_stereotypes)
        delete stereotype;
    m_stereotypes.clear();
    for (MDatatype* datatype : m_datatypes)
        delete datatype;
    m_datatypes.clear();
}

bool MPackage::SetManaged(const wxString& path)
{
    // The model root is refused. No file is touched here; only the state of the package changes.
    if (m_modelRoot)
        return false;
    m_managed = true;
    m_packageFile = path;
    m_loaded = true;
    return true;
}

bool MPackage::ReleaseLock()
{
    if (m_lockHandle == -1)
        return true;
    // When closing fails the handle is kept, so the release can be tried again.
    if (CloseFileHandle(m_lockHandle) == -1)
        return false;
    // The model is told while the handle still has its value, before it becomes -1.
    if (MModel* model = MModel::Current())
        model->RemoveOpenFile(m_lockHandle);
    m_lockHandle = -1;
    return true;
}

bool MPackage::Unmanage()
{
    if (m_modelRoot)
        return false;
    // The package stays managed (and locked) when its lock cannot be released.
    if (!ReleaseLock())
        return false;
    // The file name is left in place; only the managed, loaded and read-only states change.
    m_managed = false;
    m_loaded = true;
    m_readOnly = false;
    return true;
}

bool MPackage::Unload()
{
    if (!m_managed)
        return false;
    if (m_loaded) {
        // The lock goes first: if it cannot be released, the contents stay and the package still
        // counts as loaded.
        if (!ReleaseLock())
            return false;
        // Unlike Reset, this keeps the name, the managed state and the file name, so the package
        // can be loaded again.
        Clear();
        m_loaded = false;
    }
    return true;
}

bool MPackage::PrepareLoad()
{
    if (!m_managed)
        return false;
    // Contents from an earlier load are dropped first, so a reload does not add to them. Nothing
    // is read here.
    if (m_loaded && !Unload())
        return false;
    m_loaded = true;
    return true;
}

void MPackage::SetFileName(const wxString& path)
{
    // Setting the same path again does not mark the file as changed.
    if (path == m_packageFile)
        return;
    m_fileChanged = true;
    m_packageFile = path;
}

bool MPackage::IsFullyReadOnly() const
{
    // Not the opposite of IsFullyWritable: a read-only package with a writable managed package
    // below it is neither.
    return IsReadOnly(false) && AllManagedBelowReadOnly(*this);
}

bool MPackage::IsFullyWritable() const
{
    return !IsReadOnly(false) && !AnyManagedBelowReadOnly(*this);
}

void MPackage::AddStereotype(MStereotype* stereotype, bool registerIt)
{
    AddProfileItem(m_stereotypes, stereotype, registerIt, &MModel::RegisterStereotype,
                   "Stereotype has no uuid!");
}

bool MPackage::RemoveStereotype(MStereotype* stereotype, bool unregister)
{
    return RemoveProfileItem(m_stereotypes, stereotype, unregister, &MModel::UnregisterStereotype);
}

MStereotype* MPackage::NewStereotype(const wxString& name, int baseKind, const wxString& uuid,
                                     bool registerIt)
{
    MModel* model = MModel::Current();
    if (!model || name.empty())
        return nullptr;
    const MElementKind base = StereotypeBaseKind(baseKind);
    // A name may be used once for each base kind, so the same name for another base kind is
    // accepted.
    if (!model->FindStereotypeUuid(name, base).empty())
        return nullptr;
    auto* stereotype = new MStereotype(name, 0);
    stereotype->SetBaseKind(base);
    // Set before the call to AddStereotype, which rejects an item without a uuid.
    stereotype->m_uuid = uuid.empty() ? MakeUuid() : uuid;
    AddStereotype(stereotype, registerIt);
    return stereotype;
}

void MPackage::AddDatatype(MDatatype* datatype, bool registerIt)
{
    AddProfileItem(m_datatypes, datatype, registerIt, &MModel::RegisterDatatype,
                   "Datatype has no uuid!");
}

bool MPackage::RemoveDatatype(MDatatype* datatype, bool unregister)
{
    return RemoveProfileItem(m_datatypes, datatype, unregister, &MModel::UnregisterDatatype);
}

MDatatype* MPackage::NewDatatype(const wxString& name, const wxString& uuid, bool registerIt)
{
    MModel* model = MModel::Current();
    // Datatype names have no base kind to tell them apart, so a name already known to the model is
    // refused.
    if (!model || name.empty() || !model->FindDatatypeUuidByName(name).empty())
        return nullptr;
    auto* datatype = new MDatatype(name);
    datatype->m_uuid = uuid.empty() ? MakeUuid() : uuid;
    AddDatatype(datatype, registerIt);
    return datatype;
}

void MPackage::RegisterProfileItems()
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    // Covers this package's own lists only; items of sub-packages are not touched.
    for (MStereotype* stereotype : m_stereotypes)
        model->RegisterStereotype(stereotype);
    for (MDatatype* datatype : m_datatypes)
        model->RegisterDatatype(datatype);
}

void MPackage::UnregisterProfileItems()
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    for (MStereotype* stereotype : m_stereotypes)
        model->UnregisterStereotype(stereotype);
    for (MDatatype* datatype : m_datatypes)
        model->UnregisterDatatype(datatype);
}

void MPackage::MoveProfileItems(MPackage* target, bool withSubpackages)
{
    MModel* model = MModel::Current();
    if (!model || m_modelRoot)
        return;
    // Only a move without sub-packages looks for a target itself; with sub-packages a missing
    // target ends the call.
    if (!target && !withSubpackages)
        target = model->FindStoragePackage(this, false);
    if (!target || target == this)
        return;
    // Sub-packages empty themselves into the same target first. If the target is one of them, its
    // own call returns at once.
    if (withSubpackages)
        for (MElement* member : ChildList(m_members))
            if (auto* package = dynamic_cast<MPackage*>(member))
                package->MoveProfileItems(target, true);
    // A copy is walked because each removal shortens the list. Both calls pass false: the items
    // stay registered with the model, and only their list and owner change.
    for (MStereotype* stereotype : std::vector<MStereotype*>(m_stereotypes)) {
        RemoveStereotype(stereotype, false);
        target->AddStereotype(stereotype, false);
    }
    for (MDatatype* datatype : std::vector<MDatatype*>(m_datatypes)) {
        RemoveDatatype(datatype, false);
        target->AddDatatype(datatype, false);
    }
}
