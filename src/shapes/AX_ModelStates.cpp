/*
 * Runs and takes back changes to model elements, finding the model and the element by uuid on each
 * call instead of keeping pointers to them. A deletion carries the detached tree from Do to Undo,
 * and an addition is that same deletion run the other way round. Model changes come first and the
 * tree refresh last, so a step that returns false has not touched the tree view. Rename and
 * presence records hold plain values and own no element.
 */
#include "shapes/AX_ModelStates.h"

#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MDetachedElement.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "platform/Prompt.h"
#include "shapes/ShapeServices.h"

namespace {

MModel* CurrentModel()
{
    AX_ModelManager* manager = ShapeModelManager();
    return manager ? manager->GetModel() : nullptr;
}

// The tree items below the owner are made again; the root's owner is the
// whole tree.
void RefreshTreeUnder(const wxString& ownerUuid)
{
    MModel* model = CurrentModel();
    const MElement* owner = model ? model->FindElement(ownerUuid) : nullptr;
    // An owner that cannot be found, or that is no container, has no subtree to rebuild, so the
    // whole tree is refreshed instead.
    if (owner && owner->IsContainer())
        DiagramStore().RefreshTreeSubtree(ownerUuid);
    else
        DiagramStore().RefreshAll();
}

} // namespace

// --- deletion ---

AX_ElementDeletionState::AX_ElementDeletionState(const wxString& elementUuid)
    : m_elementUuid(elementUuid)
{
}

// Defined here because the header only forward-declares MDetachedElement, and unique_ptr needs the
// complete type to delete it.
AX_ElementDeletionState::~AX_ElementDeletionState() = default;

bool AX_ElementDeletionState::Do()
{
    MModel* model = CurrentModel();
    if (!model)
        return false;
    // A redo meets the windows the user opened since the undo: the diagrams
    // that go close first, as they did before the first run.
    if (!DiagramStore().CloseDiagramsAmong(MDetachedElement::TreeUuids(*model, m_elementUuid)))
        return false;
    m_detached = MDetachedElement::Detach(*model, m_elementUuid);
    if (!m_detached)
        return false;
    // Kept apart from m_detached because Undo resets that pointer before it refreshes the tree
    // below the owner.
    m_ownerUuid = m_detached->GetOwnerUuid();
    RefreshTreeUnder(m_ownerUuid);
    return true;
}

bool AX_ElementDeletionState::Undo()
{
    MModel* model = CurrentModel();
    if (!model || !m_detached || !m_detached->PutBack(*model))
        return false;
    // Released only after PutBack has succeeded; after a failure the record still holds the tree
    // and Undo can be tried again.
    m_detached.reset();
    RefreshTreeUnder(m_ownerUuid);
    DiagramStore().SelectTreeItem(m_elementUuid, false);
    return true;
}

// --- addition ---

AX_ElementAdditionState::AX_ElementAdditionState(const wxString& elementUuid)
    : m_removal(elementUuid)
{
}

// The element is already in the model on the first run, so m_out is false and there is nothing to
// do. m_out changes only after the inner record succeeds, which keeps it in step with where the
// element is.
bool AX_ElementAdditionState::Do()
{
    if (!m_out)
        return true;
    if (!m_removal.Undo())
        return false;
    m_out = false;
    return true;
}

bool AX_ElementAdditionState::Undo()
{
    if (m_out)
        return true;
    if (!m_removal.Do())
        return false;
    m_out = true;
    return true;
}

// --- rename ---

AX_RenameState::AX_RenameState(const wxString& elementUuid, const wxString& oldName,
                               const wxString& oldStereotype, const wxString& newName,
                               const wxString& newStereotype)
    : m_elementUuid(elementUuid), m_oldName(oldName), m_oldStereotype(oldStereotype),
      m_newName(newName), m_newStereotype(newStereotype)
{
}

bool AX_RenameState::Do()
{
    return Apply(m_newName, m_newStereotype);
}

bool AX_RenameState::Undo()
{
    return Apply(m_oldName, m_oldStereotype);
}

// Shared by both directions, which differ only in the pair of values passed. A missing element
// gives false before anything is changed.
bool AX_RenameState::Apply(const wxString& name, const wxString& stereotype)
{
    MModel* model = CurrentModel();
    MElement* element = model ? model->FindElement(m_elementUuid) : nullptr;
    if (!element)
        return false;
    element->SetName(name, true);
    if (element->m_stereotype != stereotype)
        element->SetStereotype(stereotype);
    model->SetModified(true);
    DiagramStore().UpdateTreeItem(m_elementUuid);
    DiagramStore().RefreshDiagrams(true);
    return true;
}

// --- presence ---

AX_ElementsPresentState::AX_ElementsPresentState(std::vector<wxString> elementUuids)
    : m_elementUuids(std::move(elementUuids))
{
}

// An empty list passes even without a model, while a single missing element refuses the undo. The
// check changes nothing in the model, so it can be repeated once the other diagram's step is
// undone.
bool AX_ElementsPresentState::Undo()
{
    MModel* model = CurrentModel();
    for (const wxString& uuid : m_elementUuids)
        if (!model || !model->FindElement(uuid)) {
            Prompt().SetStatusText(
                "Undo the deletion in the diagram window where it was made first.", 0);
            return false;
        }
    return true;
}
