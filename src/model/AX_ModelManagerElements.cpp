// The element operations of the model manager: adding, removing and finding
// elements of the current model.

#include "model/AX_ModelManager.h"

#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDetachedElement.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelManagerTexts.h"
#include "platform/Prompt.h"

#include <algorithm>

namespace {

// Attributes and operations get no tree item of their own: AddElement adds none for them, and
// RemoveElement returns before its tree refresh.
bool IsMemberKind(const MElement& element)
{
    return element.m_kind == MKind::Attribute || element.m_kind == MKind::Operation;
}

// Callers pass just the icon flag, since the OK button is added here. The box only informs, so a
// caller still has to return its own failure value.
void Problem(const wxString& text, long icon)
{
    Prompt().MessageBox(text, "Problem", wxOK | icon);
}

} // namespace

// The checks run from cheap to specific: input, uuid, owner, ownership rules, and last the
// container itself. The model is not touched before AddOwned, so a refusal at an earlier step
// leaves nothing to undo.
MElement* AX_ModelManager::AddElement(const MElement* element)
{
    if (!element || !m_model) {
        Problem("Model or meta-element points to NULL!", wxICON_ERROR);
        return nullptr;
    }
    MModel& model = *m_model;
    if (element->m_uuid.empty()) {
        Problem("Forgot to generate new uuid (empty)!", wxICON_ERROR);
        return nullptr;
    }
    // Lookups go by uuid alone, so a second element with the same one could not be told apart. A
    // caller that clones a model element must therefore give the clone a new uuid first, as
    // MergeInnerClassMembers does.
    if (model.FindElement(element->m_uuid)) {
        Problem("New uuid clash with existing element!\nuuid=" + element->m_uuid, wxICON_ERROR);
        return nullptr;
    }
    // The unique_ptr holds the copy until the container has accepted it, so each early return
    // below frees it.
    std::unique_ptr<MElement> copy(element->Clone());
    const wxString ownerUuid =
        element->m_ownerUuid.empty() ? model.GetRoot()->m_uuid : element->m_ownerUuid;
    MElement* owner = model.FindElement(ownerUuid);
    if (!owner || !copy) {
        Problem("Cannot create model element with unknown owner.\nOwnerid: " + ownerUuid +
                    "\nEltype: " + element->GetKindName() + "\nName: " + Visible(element->m_name) + "\n",
                wxICON_WARNING);
        return nullptr;
    }
    // This test is what makes the static_cast to MContainer further down valid.
    if (!owner->IsContainer()) {
        Problem("Owner must be a container.\nOwner: " + Visible(owner->m_name) + "\n", wxICON_WARNING);
        return nullptr;
    }
    // The resolved owner is written to the copy only. An element passed with an empty owner uuid
    // keeps it empty, while its copy names the root package.
    copy->m_ownerUuid = ownerUuid;
    if (!model.CanOwn(owner, copy.get())) {
        Problem("Cannot add " + copy->GetKindName() + " '" + Visible(copy->GetScopedName()) + "' on " +
                    owner->GetKindName() + " '" + Visible(owner->GetScopedName()) + "'\n",
                wxICON_WARNING);
        return nullptr;
    }
    // The container tells the user itself when it refuses the element.
    if (!static_cast<MContainer*>(owner)->AddOwned(copy.get(), true))
        return nullptr;
    // From here the owner holds the copy. Releasing it before a successful AddOwned would leak it,
    // and keeping it in the unique_ptr would destroy an element the model still uses.
    MElement* added = copy.release();
    if (!IsMemberKind(*added))
        DiagramStore().AddTreeElementItem(added);
    return added;
}

MElement* AX_ModelManager::FindElement(const wxString& uuid, int kind) const
{
    if (!m_model)
        return nullptr;
    MElement* element = m_model->FindElement(uuid);
    // A kind mismatch looks the same to the caller as an unknown uuid: asking for a class's uuid
    // with MKind::Diagram gives null.
    if (!element || (kind != 0 && element->m_kind != kind))
        return nullptr;
    return element;
}

MElement* AX_ModelManager::FindDiagram(const wxString& uuid) const
{
    return FindElement(uuid, MKind::Diagram);
}

MPackage* AX_ModelManager::FindPackage(const wxString& uuid) const
{
    // A null from FindElement passes through dynamic_cast as null, so it needs no test of its own.
    return dynamic_cast<MPackage*>(FindElement(uuid, MKind::Package));
}

MElement* AX_ModelManager::FindStereotype(const wxString& uuid) const
{
    return m_model ? m_model->FindStereotype(uuid) : nullptr;
}

MElement* AX_ModelManager::FindDatatype(const wxString& uuid) const
{
    return m_model ? m_model->FindDatatype(uuid) : nullptr;
}

MPackage* AX_ModelManager::FindOwningPackage(const MElement* element) const
{
    if (!element || !m_model)
        return nullptr;
    // The package is handed back as it came, without a lookup, so it need not belong to the
    // current model. The const_cast only fits it to the return type.
    if (element->m_kind == MKind::Package)
        return dynamic_cast<MPackage*>(const_cast<MElement*>(element));
    if (element->m_kind != MKind::Class && element->m_kind != MKind::Interface)
        return nullptr;
    // The manager's model need not be the current one: while ImportInto reads a new root, the
    // imported model is. The switch lasts for this one call, and the previous model must be put
    // back before returning.
    MModel* previous = MModel::SetCurrent(m_model.get());
    const wxString packageUuid = element->GetOwnerPackageUuid();
    MModel::SetCurrent(previous);
    return FindPackage(packageUuid);
}

namespace {

wxString NameOrMark(const MModel* model, const MElement* element)
{
    // The model is tested first because the finders also return null without one, which would
    // otherwise read as an unknown element.
    if (!model)
        return "!!!";
    return element ? element->m_name : wxString("???");
}

} // namespace

wxString AX_ModelManager::GetElementName(const wxString& uuid) const
{
    return NameOrMark(m_model.get(), FindElement(uuid));
}

wxString AX_ModelManager::GetStereotypeName(const wxString& uuid) const
{
    return NameOrMark(m_model.get(), FindStereotype(uuid));
}

wxString AX_ModelManager::GetDatatypeName(const wxString& uuid) const
{
    return NameOrMark(m_model.get(), FindDatatype(uuid));
}

bool AX_ModelManager::RemoveElement(const wxString& uuid, bool updateTree)
{
    if (!m_model)
        return false;
    MModel& model = *m_model;
    MElement* element = model.FindElement(uuid);
    if (!element)
        return false;
    // The owner is noted now because the element can no longer be asked once it is deleted.
    wxString treeTarget = element->m_ownerUuid;
    const bool member = IsMemberKind(*element);
    std::vector<wxString> shown;
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element)) {
        const MElement* owner = model.FindElement(element->m_ownerUuid);
        if (!owner)
            return false;
        // For a diagram the refresh starts higher up, at the container its owner reports, instead
        // of at the owner itself.
        treeTarget = owner->GetOwnerContainerUuid(true);
        // The elements of a sequence diagram live only in it: they go with it.
        if (diagram->m_diagramKind == DiagramKind::Sequence)
            for (const auto& item : diagram->m_items)
                if (item->m_kind == MKind::DiagramElement)
                    shown.push_back(item->m_elementUuid);
    }
    if (!model.DeleteElement(uuid))
        return false;
    if (member)
        return true;
    // The uuids were gathered while the diagram still existed. These results are not checked, so
    // true means that the diagram itself was deleted.
    for (const wxString& shownUuid : shown)
        model.DeleteElement(shownUuid);
    if (updateTree) {
        DiagramStore().RefreshTreeSubtree(treeTarget);
        DiagramStore().SelectTreeItem(treeTarget, false);
    }
    return true;
}

bool AX_ModelManager::DeleteElement(const wxString& uuid)
{
    if (!m_model)
        return false;
    MModel& model = *m_model;
    const MElement* element = model.FindElement(uuid);
    if (!element)
        return false;
    // Stereotypes and datatypes leave their package's own lists; nothing
    // shows them on a diagram.
    if (element->GetKind() == MKind::Stereotype || element->GetKind() == MKind::Datatype)
        return RemoveElement(uuid, true);
    // Tested before any window is closed, so a refused deletion leaves the open diagrams alone.
    if (element->IsReadOnly(false))
        return false;
    const wxString name = "Delete " + element->GetName();
    // The deletion can take further elements along, so the window check covers the subtree of each
    // listed element, not just that of the requested one.
    const std::vector<wxString> order = MDetachedElement::DeletionOrder(model, uuid);
    std::vector<wxString> tree;
    for (const wxString& one : order)
        for (const wxString& below : MDetachedElement::TreeUuids(model, one))
            tree.push_back(below);
    // A window over a diagram that goes would show nothing and store into
    // nothing.
    if (!DiagramStore().CloseDiagramsAmong(tree))
        return false;
    if (DiagramStore().HasOpenDocuments())
        return DiagramStore().SubmitDeletionStep(name, order);
    // No window is open, so no history can keep the step: the deletion is
    // final.
    std::vector<wxString> owners;
    if (!MDetachedElement::DeleteForGood(model, uuid, owners))
        return false;
    // Several deleted elements may share an owner. Sorting brings equal uuids together for unique,
    // so B, A, B becomes A, B and each subtree is refreshed once.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    bool whole = false;
    for (const wxString& owner : owners) {
        // Looked up again after the deletion, because an owner may have been deleted too. Such an
        // owner has no subtree to refresh, so the whole tree is rebuilt once after the loop.
        const MElement* still = model.FindElement(owner);
        if (still && still->IsContainer())
            DiagramStore().RefreshTreeSubtree(owner);
        else
            whole = true;
    }
    if (whole)
        DiagramStore().RefreshAll();
    return true;
}

bool AX_ModelManager::MergeInnerClassMembers(MClass& inner)
{
    MElement* found = m_model ? FindElement(inner.m_ownerUuid) : nullptr;
    auto* owner = found && (found->m_kind == MKind::Class || found->m_kind == MKind::Interface)
                      ? dynamic_cast<MClass*>(found)
                      : nullptr;
    if (!owner)
        return false;
    std::vector<wxString> merged;
    auto copyInto = [&](const MElement& member) {
        std::unique_ptr<MElement> copy(member.Clone());
        // The links belong to the original member, so the copy starts without them.
        copy->m_links.clear();
        // The original is still in the model at this point, and AddElement refuses a uuid that is
        // already there.
        copy->NewUuid();
        copy->m_ownerUuid = owner->m_uuid;
        // AddElement files a clone of its own, so this local copy is dropped at the end of the
        // lambda.
        AddElement(copy.get());
        merged.push_back(member.m_uuid);
    };
    for (const auto& attribute : inner.m_attributes)
        copyInto(*attribute);
    for (const auto& operation : inner.m_operations)
        copyInto(*operation);
    // Removal waits until both loops are done, because deleting a member while its list is being
    // walked would invalidate the iteration. With two attributes and one operation, three copies
    // are made before the first original goes.
    for (const wxString& uuid : merged)
        RemoveElement(uuid, false);
    SetModified(true);
    return true;
}

void AX_ModelManager::CollectRelationshipsBetween(const wxString& sourceUuid,
                                                  const wxString& targetUuid, int kindFilter,
                                                  std::vector<MElement*>& list) const
{
    // Without a model the caller's list is left as it was.
    if (m_model)
        m_model->CollectRelationshipsBetween(sourceUuid, targetUuid, kindFilter, list);
}

wxString AX_ModelManager::MakeNewElementName(MElement* element, const wxString& ownerUuid) const
{
    if (!m_model)
        return "NewElement###";
    return m_model->MakeNewElementName(element, ownerUuid, true);
}

bool AX_ModelManager::CheckNameUnique(MElement* element, const wxString& name) const
{
    // A missing model or element gives false without a message; the box below appears only for a
    // real clash.
    if (!m_model || !element)
        return false;
    if (m_model->IsNameFree(element, name, element->m_kind))
        return true;
    Prompt().MessageBox("Choose other name, package already has an element with that name!",
                        "Element name clash", wxOK | wxCENTRE);
    return false;
}

bool AX_ModelManager::CheckNameFreeUnder(const MElement* element, const wxString& ownerUuid) const
{
    if (!m_model || !element)
        return false;
    // MakeUniqueName hands back the same name when it is free under the new owner, so equality
    // means no clash. If "Order" is taken there, the result differs and the move is refused. An
    // unnamed element, or one that stays under its owner, passes without that check.
    if (element->m_name.empty() || element->m_ownerUuid == ownerUuid ||
        m_model->MakeUniqueName(element->m_name, ownerUuid, element->m_kind, element) ==
            element->m_name)
        return true;
    Prompt().MessageBox("Choose other name, package already has an element with that name!",
                        "Element name clash", wxOK | wxCENTRE);
    return false;
}
