// The model tree's own commands: the right-click menu, new packages and
// diagrams, opening, renaming, deleting and refreshing, label editing and the
// notifications of selection, activation and expansion.

#include "app/AX_Frame.h"
#include "app/AX_ProjectTree.h"
#include "app/AX_Services.h"
#include "app/AX_Workspace.h"
#include "app/ElementDialogs.h"
#include "app/ProjectTreePopup.h"
#include "app/ProjectTreeRules.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "model/AX_ModelManager.h"
#include "model/ElementStatusText.h"
#include "model/MContainer.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MDetachedElement.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ModelStates.h"
#include "platform/Prompt.h"

#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

// Null both when there is no model manager and when the manager holds no model, so callers need
// only one test. A non-null result also means that the manager exists, which several methods below
// rely on.
MModel* CurrentModel()
{
    AX_ModelManager* models = ModelManager();
    return models ? models->GetModel() : nullptr;
}

// A model without a root matches no uuid, not even an empty one.
bool IsRootUuid(const MModel& model, const wxString& uuid)
{
    return model.GetRootConst() && model.GetRootConst()->GetUuid() == uuid;
}

// The diagram window that is active, when it is one of ours.
AX_MDIChildFrame* ActiveDiagramFrame()
{
    AX_Frame* frame = MainFrame();
    return frame ? dynamic_cast<AX_MDIChildFrame*>(frame->GetActiveChild()) : nullptr;
}

void RefreshDiagramTexts()
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->RefreshDiagrams(true);
}

// Added to the question of a deletion that no diagram's history can keep.
const char* const kFinalDeleteNote = "\n\nNo diagram window is open: this cannot be undone.";

// Asks a Yes/No question; true only for Yes.
bool AskYes(const wxString& text, const wxString& title)
{
    // Any answer other than Yes counts as a refusal, including a box that is dismissed.
    return Prompt().MessageBox(text, title, wxYES_NO | wxICON_QUESTION) == wxYES;
}

} // namespace

// --- popup menu ---

wxMenu* AX_ProjectTree::BuildPopupMenu()
{
    MModel* model = CurrentModel();
    const MElement* element = nullptr;
    wxString uuid;
    const wxTreeItemId item = m_content.GetFirstSelection();
    // The element stays null when there is no model or no selected item with data; the menu is
    // then built without one.
    if (model && item.IsOk() && GetItemUuid(item, uuid))
        element = model->FindElement(uuid);
    // Assigning the new menu destroys the one before it. The tree owns the menu, so a pointer from
    // an earlier call must not be used after this.
    m_popup = NewTreePopup(model, element, !m_elementClipboard.empty(), m_cut);
    return m_popup.get();
}

// Clears the old selection unless Shift is held, adds the item under the mouse and opens the menu
// for the first selected item. With Shift held, that first item need not be the one that was
// clicked.
void AX_ProjectTree::ShowPopupMenu(wxMouseEvent& event)
{
    if (!CurrentModel())
        return;
    MGuard guard;
    if (!guard.MayProceed())
        return;
    if (!event.ShiftDown())
        UnselectAll();
    Prompt().SetStatusText("Hold shift key to keep multiple selection.", 0);
    int flags = 0;
    // The selection was cleared before this test, so a right click on empty space without Shift
    // unselects everything and opens no menu.
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (!item.IsOk())
        return;
    wxTreeCtrl::SelectItem(item);
    // The menu opens where the mouse is, in the tree's own coordinates.
    PopupMenu(BuildPopupMenu(), event.GetPosition());
}

void AX_ProjectTree::OnMouseEvent(wxMouseEvent& event)
{
    // The right press is not passed on, so the toolkit's own handling of it does not change the
    // selection a second time. All other mouse events must be skipped, or clicks, drags and
    // scrolling in the tree would stop working.
    if (event.RightDown())
        ShowPopupMenu(event);
    else
        event.Skip();
}

// --- new package and diagram, open ---

void AX_ProjectTree::OnNewPackage(wxCommandEvent&)
{
    MGuard guard;
    MModel* model = CurrentModel();
    if (!guard.MayProceed() || !model)
        return;
    wxString uuid;
    const wxTreeItemId item = m_content.GetFirstSelection();
    if (!item.IsOk() || !GetItemUuid(item, uuid))
        return;
    // The new package goes into the package that the content finds for the selected item, so the
    // selection need not be a package itself.
    const wxTreeItemId packageItem = m_content.GetPackageItem(item);
    wxString parent;
    if (!packageItem.IsOk() || !GetItemUuid(packageItem, parent) || parent.empty())
        return;
    // The model makes the package first and the tree item follows only once the package can be
    // found by its uuid. A refusal therefore leaves the tree as it was.
    const wxString created = model->NewSubPackage(parent);
    const MElement* package = created.empty() ? nullptr : model->FindElement(created);
    if (!package)
        return;
    m_content.AppendElementItem(packageItem, package->GetName(), TreeImage::kPackage, created);
    if (!IsExpanded(packageItem))
        Expand(packageItem);
}

void AX_ProjectTree::OnNewDiagram(wxCommandEvent&)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->NewDiagram(true);
}

void AX_ProjectTree::OnOpen(wxCommandEvent&)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    const wxTreeItemId item = m_content.GetFirstSelection();
    if (item.IsOk())
        OpenItem(item);
}

// The result tells whether the item is of a kind that can be opened, not whether something
// changed: a cancelled dialog or a missing element still gives true. The guard here is held while
// EditItemProperties takes its own, and ActivateItem and OnOpen already hold one when they call,
// so guards nest within one command.
bool AX_ProjectTree::OpenItem(const wxTreeItemId& item)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    MModel* model = CurrentModel();
    AX_DiagramManager* diagrams = DiagramManager();
    wxString uuid;
    if (!guard.MayProceed() || !model || !diagrams || !GetItemUuid(item, uuid))
        return false;
    const int image = GetItemImage(item);
    if (IsRootImage(image)) {
        // The manager needs no null test here, because CurrentModel found a model through it.
        const bool changed = models->EditModelProperties();
        UpdateItem(model->GetRoot()->GetUuid());
        if (changed)
            diagrams->RefreshDiagrams(true);
        return true;
    }
    if (!IsElementImage(image))
        return false;
    MElement* element = model->FindElement(uuid);
    if (!element) {
        Prompt().MessageBox("Cannot find meta-element.\nUuid: " + uuid, "Cannot open",
                            wxOK | wxICON_WARNING);
        return true;
    }
    if (element->GetKind() == MKind::Diagram) {
        diagrams->OpenDiagram(uuid);
        UpdateItem(uuid);
        return true;
    }
    // The qualified name is copied before the dialog runs, since afterwards the element can only
    // give the new one.
    const wxString qualifiedName = element->GetQualifiedName();
    const bool changed = EditItemProperties(uuid);
    // The element is looked up again by uuid after the dialog, so that the code below does not
    // rely on a pointer taken before the edit.
    element = model->FindElement(uuid);
    // Other items can show this element's name as well, so their texts are renewed, but only when
    // the qualified name really differs.
    if (element && element->GetQualifiedName() != qualifiedName)
        RefreshItemTexts(true, element);
    // An edit of a class or interface can add or remove members that have items of their own, so
    // the whole subtree is renewed. For other kinds the update of the single item below is enough.
    if (element && changed &&
        (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface))
        diagrams->RefreshTreeSubtree(uuid);
    UpdateItem(uuid);
    if (changed)
        diagrams->RefreshDiagrams(true);
    return true;
}

// False covers a missing element, a package that is not loaded and a dialog that reported no
// change. Callers may take true as a sign that the model was altered and that the views need
// renewing.
bool AX_ProjectTree::EditItemProperties(const wxString& uuid)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    if (!guard.MayProceed() || !models || !models->GetModel())
        return false;
    MElement* element = models->FindElement(uuid);
    if (!element) {
        Prompt().MessageBox("Meta element cannot be found in model.\nUuid: " + uuid,
                            "Meta element missing", wxOK | wxICON_WARNING);
        return false;
    }
    // A package that is not loaded is turned away without a message, before the dialog can open on
    // it.
    if (auto* package = dynamic_cast<MPackage*>(element); package && !package->m_loaded)
        return false;
    // The mark of the last created element survives only while that same element is edited;
    // opening the properties of any other element clears it.
    if (uuid != models->GetLastCreatedUuid())
        models->SetLastCreatedUuid(wxString());
    if (!ElementDialogs().EditElementProperties(element))
        return false;
    RefreshDiagramTexts();
    return true;
}

// --- rename and label editing ---

void AX_ProjectTree::OnRename(wxCommandEvent&)
{
    MGuard guard;
    if (!guard.MayProceed() || !CurrentModel())
        return;
    const wxTreeItemId item = m_content.GetFirstSelection();
    wxString uuid;
    if (!item.IsOk() || !GetItemUuid(item, uuid) || !IsElementImage(GetItemImage(item)))
        return;
    // A member's item text holds more than its name. The name alone is offered for editing, and
    // the answer is cut down the same way, so that the comparison with the old name is between
    // like and like.
    const bool member = IsMemberImage(GetItemImage(item));
    wxString old = GetItemText(item);
    if (member)
        old = MemberNameFromItemText(old);
    wxString answer = AskText("Give new name", "Rename", old);
    if (member)
        answer = MemberNameFromItemText(answer);
    // An empty or unchanged answer ends here, so it leaves no step in the undo history and does
    // not mark the model as modified.
    if (!answer.empty() && answer != old)
        RenameItem(item, answer);
}

// Splits the label, checks the name, makes the change through a rename record and then renews the
// tree and the diagrams. Both OnRename and OnEndLabelEdit end here. Each check returns before
// anything is changed.
void AX_ProjectTree::RenameItem(const wxTreeItemId& item, const wxString& label)
{
    AX_ModelManager* models = ModelManager();
    MModel* model = CurrentModel();
    if (!model || !item.IsOk())
        return;
    MGuard guard;
    if (!guard.MayProceed())
        return;
    wxString uuid;
    GetItemUuid(item, uuid);
    wxString name;
    wxString stereotype;
    // A label without a stereotype part leaves the stereotype empty, which below means keeping the
    // present one. An element with the stereotype entity that gets the label Order is named Order
    // and stays an entity.
    SplitRenameLabel(label, name, stereotype);
    if (uuid.empty())
        return;
    MElement* element = model->FindElement(uuid);
    if (!element) {
        Prompt().MessageBox("Renaming element failed!", "Problem", wxOK | wxICON_ERROR);
        return;
    }
    // The label of a relationship item also names its ends, so the relationship's own name has to
    // be taken out of it before the uniqueness check.
    if (element->IsRelationship())
        name = RelationshipNameFromLabel(name);
    if (!models->CheckNameUnique(element, name))
        return;
    // One undoable step of the open diagram window, as every edit there is.
    const wxString newStereotype = stereotype.empty() ? wxString(element->m_stereotype) : stereotype;
    // The record takes the old name and stereotype as well as the new ones, so it must be made
    // before the element changes.
    auto rename = std::make_unique<AX_RenameState>(uuid, element->GetName(), element->m_stereotype,
                                                   name, newStereotype);
    AX_DiagramManager* diagrams = DiagramManager();
    // With a diagram window open, the record is handed over as a step that can be undone there.
    // With none, it is carried out directly and dropped at the end of this method, so the rename
    // cannot be undone.
    if (diagrams && !diagrams->GetOpenDocuments().empty()) {
        std::vector<std::unique_ptr<AX_CommandState>> records;
        records.push_back(std::move(rename));
        if (!diagrams->SubmitModelStep("Rename " + name, std::move(records), {}))
            return;
    } else if (!rename->Do()) {
        return;
    }
    // The step has run by now, so the element is fetched afresh by uuid before its new texts are
    // shown.
    element = model->FindElement(uuid);
    if (!element)
        return;
    UpdateItem(uuid);
    // Relationship items name their ends: those of the renamed element
    // show the new name.
    RefreshItemTexts(true, element);
    models->SetModified(true);
    if (!diagrams)
        return;
    if (element->GetKind() == MKind::Diagram) {
        // The open window shows the new name in its title.
        if (AX_Diagram* open = diagrams->FindOpenDiagram(uuid)) {
            // The open diagram keeps a name of its own, which must be set before its title is
            // updated.
            open->SetName(name);
            diagrams->UpdateDiagramTitle(open);
        }
    } else
        diagrams->RefreshDiagrams(true);
}

void AX_ProjectTree::OnBeginLabelEdit(wxTreeEvent& event)
{
    MGuard guard;
    MModel* model = CurrentModel();
    // This and the other vetoes return before any shortcuts are switched off, so a refused edit
    // leaves them all working.
    if (!guard.MayProceed() || !model) {
        event.Veto();
        return;
    }
    const wxTreeItemId item = event.GetItem();
    const int image = GetItemImage(item);
    if (image == TreeImage::kRoot) {
        event.Veto();
        Prompt().SetStatusText("Korvanta model -- " + model->GetFileName(), 0);
        return;
    }
    // Grouping folders stand for no element, so there is nothing that a typed name could be given
    // to.
    if (!IsElementImage(image)) {
        event.Veto();
        return;
    }
    if (IsMemberImage(image))
        SetItemText(item, MemberNameFromItemText(GetItemText(item)));
    // The diagram window's shortcuts would otherwise take keys meant for the edit box.
    // OnEndLabelEdit switches them on again, so the two handlers must be changed together.
    if (AX_MDIChildFrame* child = ActiveDiagramFrame())
        child->SetAccelerators(false);
    // Keys such as Delete act in the edit box while it is open.
    SetAcceleratorTable(wxNullAcceleratorTable);
}

void AX_ProjectTree::OnEndLabelEdit(wxTreeEvent& event)
{
    // The shortcuts come back first, before any test of the label, so that a cancelled edit
    // restores them as well.
    if (AX_MDIChildFrame* child = ActiveDiagramFrame())
        child->SetAccelerators(true);
    InstallAccelerators();
    Prompt().SetStatusText(wxString(), 0);
    const wxTreeItemId item = event.GetItem();
    // A cancelled edit is treated like an empty label: the last test finds nothing to rename.
    wxString label = event.IsEditCancelled() ? wxString() : event.GetLabel();
    if (item.IsOk() && IsMemberImage(GetItemImage(item)))
        label = MemberNameFromItemText(label);
    // The control never keeps the typed text: a successful rename sets the
    // item's text from the element.
    event.Veto();
    if (!label.empty())
        RenameItem(item, label);
}

// --- delete ---

void AX_ProjectTree::OnDelete(wxCommandEvent&)
{
    MGuard guard;
    if (!guard.MayProceed() || !CurrentModel())
        return;
    const std::vector<wxTreeItemId> items = GetSelectedItems();
    // A single item is confirmed in DeleteOneItem, which can name it; several items share the one
    // question here. An empty selection asks nothing and the walk has no steps.
    const bool single = items.size() == 1;
    if (items.size() > 1 &&
        !AskYes("Are you sure you want to delete all selected elements?\n", "Delete elements")) {
        SetFocus();
        return;
    }
    // Each deletion remakes tree items: the walk keeps what it needs of the
    // selected items by uuid, never their ids.
    std::vector<DeleteRequest> requests;
    for (const wxTreeItemId& item : items) {
        DeleteRequest request;
        request.hasData = GetItemUuid(item, request.uuid);
        request.image = GetItemImage(item);
        requests.push_back(request);
    }
    // Stop ends the walk but leaves earlier deletions done; GoOn passes to the next item. With a
    // class, the root and another class selected in that order, the first class is deleted, the
    // root brings a warning and Stop, and the last class is not touched.
    for (const DeleteRequest& request : requests)
        if (DeleteOneItem(request, single) == DeleteStep::Stop)
            return;
}

// Checks the item's kind, asks when it is the only one, closes the windows under the element and
// only then deletes it. The windows must go first, because one of them may refuse to close and so
// prevent the deletion.
AX_ProjectTree::DeleteStep AX_ProjectTree::DeleteOneItem(const DeleteRequest& request,
                                                         bool single)
{
    MModel* model = CurrentModel();
    if (!model || !request.hasData)
        return DeleteStep::GoOn;
    const int image = request.image;
    const wxString& uuid = request.uuid;
    if (image == TreeImage::kRoot) {
        Prompt().MessageBox("Cannot delete root", "Warning", wxOK | wxICON_WARNING);
        return DeleteStep::Stop;
    }
    // A grouping folder in the selection ends the whole walk without a message.
    if (!IsElementImage(image))
        return DeleteStep::Stop;
    if (image == 4 || image == 5 || image == 7) {
        Prompt().MessageBox("Cannot delete protected package", "Warning", wxOK | wxICON_WARNING);
        return DeleteStep::Stop;
    }
    // An earlier deletion of the walk may have taken this element with it.
    MElement* element = model->FindElement(uuid);
    // An element that is already gone or is read-only is passed over silently, so the rest of the
    // selection is still handled.
    if (!element || element->IsReadOnly(true))
        return DeleteStep::GoOn;
    // This choice affects only the wording of the question and of the failure message; the
    // deletion itself is the same for packages and other elements.
    const bool package = image == 1 || image == 2 || image == 6;
    // The step is undone in the current diagram's window; a window of a
    // diagram under the element closes with it, so the one that stays
    // current decides.
    const bool undoable = UndoWindowAfterDelete(uuid) != nullptr;
    const wxString final = undoable ? wxString() : wxString(kFinalDeleteNote);
    if (single) {
        const bool yes =
            package ? AskYes("Are you sure you want to delete package " + element->GetName() +
                                 "\nand all elements under it?" + final,
                             "Delete package")
                    : AskYes("Are you sure you want to delete " +
                                 element->GetKindName().Lower() + " " + element->GetName() + "?" +
                                 final,
                             "Delete element");
        if (!yes) {
            SetFocus();
            return DeleteStep::Stop;
        }
    }
    std::vector<const MElement*> visited;
    // Windows are closed one after another, so those closed before a refusal stay closed even
    // though the element is kept.
    if (!CloseDiagramsUnder(uuid, visited)) {
        // Removing the element would leave a window over a diagram that is
        // gone; the user closes the window first.
        Prompt().MessageBox("Cannot delete " + element->GetName() +
                                ": a diagram window under it stays open.\n",
                            "Problem", wxOK | wxICON_WARNING);
        return DeleteStep::Stop;
    }
    if (!DeleteElementAsStep(uuid)) {
        Prompt().MessageBox(package ? "Deleting package failed!" : "Deleting element failed!",
                            "Problem", wxOK | wxICON_ERROR);
        return DeleteStep::Stop;
    }
    ModelManager()->SetModified(true);
    RefreshDiagramTexts();
    // The walk holds uuids rather than items, so clearing the selection here does not disturb the
    // deletions still to come.
    UnselectAll();
    SetFocus();
    return DeleteStep::Deleted;
}

// The current diagram is preferred, then the first open one that survives. Say a package holding
// diagram D1 is to be deleted while D1 is current and D2 from elsewhere is open: D1 is among the
// package's uuids, so D2 is returned. If only D1 is open, the result is null and the question gets
// the note that the deletion is final.
const AX_Diagram* AX_ProjectTree::UndoWindowAfterDelete(const wxString& uuid) const
{
    MModel* model = CurrentModel();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!model || !diagrams)
        return nullptr;
    std::vector<wxString> tree = MDetachedElement::TreeUuids(*model, uuid);
    // The binary search in the test below gives correct answers only on a sorted list.
    std::sort(tree.begin(), tree.end());
    auto stays = [&tree](const AX_Diagram* diagram) {
        return diagram && !std::binary_search(tree.begin(), tree.end(), diagram->GetUuid());
    };
    if (const AX_Diagram* current = diagrams->GetCurrentDiagram(); stays(current))
        return current;
    for (const AX_Diagram* open : diagrams->GetOpenDocuments())
        if (stays(open))
            return open;
    return nullptr;
}

bool AX_ProjectTree::DeleteElementAsStep(const wxString& uuid)
{
    // The model manager's delete is the one every caller uses: an undoable
    // step while a diagram window stays open, final otherwise (the question
    // said so).
    AX_ModelManager* models = ModelManager();
    return models && models->DeleteElement(uuid);
}

// Handles the element's own window first, then each member by recursion, then the diagrams the
// container holds. The first window that stays open ends the walk with false.
bool AX_ProjectTree::CloseDiagramsUnder(const wxString& uuid,
                                        std::vector<const MElement*>& visited)
{
    AX_DiagramManager* diagrams = DiagramManager();
    MModel* model = CurrentModel();
    // Without a diagram manager or a model there are no windows to close here, which counts as
    // success.
    if (!diagrams || !model)
        return true;
    auto closeWindow = [diagrams](const wxString& diagramUuid) {
        if (!diagrams->FindOpenDiagram(diagramUuid))
            return true;
        diagrams->CloseDiagramByUuid(diagramUuid);
        // Whether the window really closed is judged by looking for it again, as a close request
        // can be turned down.
        return diagrams->FindOpenDiagram(diagramUuid) == nullptr;
    };
    if (!closeWindow(uuid))
        return false;
    const MElement* element = model->FindElement(uuid);
    if (!element)
        return true;
    // The list is shared by the whole recursion and stops it on a cycle. If A holds B and B holds
    // A, the third call finds A in the list, warns and returns true, since A's contents are
    // already being handled.
    if (std::find(visited.begin(), visited.end(), element) != visited.end()) {
        Prompt().MessageBox("Semi-infinite close open diags recursion stopped!", "Problem",
                            wxOK | wxICON_WARNING);
        return true;
    }
    visited.push_back(element);
    const auto* container = dynamic_cast<const MContainer*>(element);
    if (!container || !element->IsContainer())
        return true;
    // The uuids are copied before any window closes, so the loop does not depend on the
    // container's list or on element pointers staying the same meanwhile.
    std::vector<wxString> members;
    for (const MElement* member : container->m_members)
        members.push_back(member->GetUuid());
    for (const wxString& member : members) {
        if (!CloseDiagramsUnder(member, visited))
            return false;
    }
    // The diagrams are gathered only after the members' windows are closed, so the list reflects
    // the container as it is by then.
    std::vector<wxString> owned;
    for (const MElement* diagram : container->m_diagrams)
        owned.push_back(diagram->GetUuid());
    for (const wxString& diagram : owned) {
        if (!closeWindow(diagram))
            return false;
    }
    return true;
}

// --- refresh ---

void AX_ProjectTree::OnRefresh(wxCommandEvent&)
{
    MGuard guard;
    MModel* model = CurrentModel();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!guard.MayProceed() || !model || !diagrams)
        return;
    const wxTreeItemId item = m_content.GetFirstSelection();
    wxString uuid;
    if (!item.IsOk() || !GetItemUuid(item, uuid))
        return;
    const int image = GetItemImage(item);
    // The root stands for the whole model, so everything is refreshed at once and the steps for a
    // single element below are not needed.
    if (IsRootImage(image)) {
        diagrams->RefreshAll();
        return;
    }
    if (!IsElementImage(image))
        return;
    MElement* element = model->FindElement(uuid);
    if (!element)
        return;
    // Only a container has a subtree worth renewing; for any other element its own item is enough.
    if (element->IsContainer())
        RefreshSubtree(uuid);
    else
        UpdateItem(uuid);
    // The refresh may have rebuilt the element's item.
    if ((element = model->FindElement(uuid)) != nullptr)
        RefreshItemTexts(true, element);
    diagrams->RefreshDiagrams(true);
}

// --- enabling ---

void AX_ProjectTree::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_content.GetFirstSelection().IsOk());
}

void AX_ProjectTree::OnUpdateCopy(wxUpdateUIEvent& event)
{
    const wxTreeItemId item = m_content.GetFirstSelection();
    // The -1 only fills the place when nothing is selected; the test below checks the item first,
    // so the code is never looked up.
    const int image = item.IsOk() ? GetItemImage(item) : -1;
    // Relationships cannot be copied, nor can the root or folders. Only the first selected item
    // decides, even when several are selected.
    event.Enable(item.IsOk() && IsElementImage(image) && !IsRelationshipImage(image));
}

void AX_ProjectTree::OnUpdateNeedsDiagram(wxUpdateUIEvent& event)
{
    AX_DiagramManager* diagrams = DiagramManager();
    event.Enable(diagrams && diagrams->GetCurrentDiagram());
}

// --- notifications ---

void AX_ProjectTree::OnSelChanged(wxTreeEvent& event)
{
    // The text starts empty, so selecting a folder or losing the selection clears the status line
    // instead of leaving the last element's name there.
    wxString status;
    const wxTreeItemId item = event.GetItem();
    MModel* model = CurrentModel();
    wxString uuid;
    if (model && item.IsOk() && GetItemUuid(item, uuid)) {
        const int image = GetItemImage(item);
        // A folder's data is a word and not a uuid, so the image decides whether a lookup makes
        // sense.
        const MElement* element =
            IsRootImage(image) || IsElementImage(image) ? model->FindElement(uuid) : nullptr;
        if (element) {
            // The user reads the element's kind and name; its uuid is the
            // program's own key.
            wxString kind = element->GetKindDisplayName();
            if (IsRootUuid(*model, uuid)) {
                kind = "Model";
                Prompt().SetStatusText(wxFileName(model->GetFileName()).GetFullName(), 2);
            }
            status = ElementStatusText(kind, element->GetName());
            if (AX_Frame* frame = MainFrame())
                frame->ShowDocumentationOf(*element);
        }
    }
    Prompt().SetStatusText(status, 0);
}

void AX_ProjectTree::OnItemActivated(wxTreeEvent& event)
{
    ActivateItem(event.GetItem());
}

// A linked diagram takes precedence over the element's own dialog. Only when there is no link that
// opens does the item itself get opened.
void AX_ProjectTree::ActivateItem(const wxTreeItemId& item)
{
    MGuard guard;
    MModel* model = CurrentModel();
    if (!guard.MayProceed() || !model || !item.IsOk())
        return;
    wxString uuid;
    MElement* element = GetItemUuid(item, uuid) ? model->FindElement(uuid) : nullptr;
    AX_DiagramManager* diagrams = DiagramManager();
    if (element && diagrams && diagrams->OpenLinkedDiagram(element))
        return;
    OpenItem(item);
}

namespace {

// The keys on which the toolkit's tree moves its selection. Page Up and Page
// Down scroll the view and leave the selection where it is.
bool MovesTheSelection(int keyCode)
{
    switch (keyCode) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_HOME:
    case WXK_END:
    // The keypad's arrows arrive with key codes of their own, so both sets have to be listed.
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_HOME:
    case WXK_NUMPAD_END:
        return true;
    default:
        return false;
    }
}

} // namespace

void AX_ProjectTree::OnKeyDown(wxTreeEvent& event)
{
    // The keys a user of a tree expects: F2 renames the selected item in
    // place, Enter opens it as a double click does. Both act on the first
    // selected item, which is the one the tree's commands act on.
    const wxKeyEvent& key = event.GetKeyEvent();
    const wxTreeItemId item = m_content.GetFirstSelection();
    // Shift does not count as a modifier in this test, but Ctrl and Alt do: Ctrl+Enter falls
    // through to the toolkit, while Shift+F2 still renames.
    if (item.IsOk() && !key.HasModifiers()) {
        switch (key.GetKeyCode()) {
        case WXK_F2:
            EditLabel(item);
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            ActivateItem(item);
            // Leaving without a skip keeps the toolkit from handling Enter too and activating the
            // item a second time.
            return;
        default:
            break;
        }
    }
    if (MovesTheSelection(key.GetKeyCode())) {
        // The toolkit's tree moves the selection on these keys without
        // scrolling to it; once it has moved, bring the item into sight.
        CallAfter([this] {
            // The focused item is used because several items may be selected, and the focus shows
            // where the key has moved to.
            const wxTreeItemId focused = GetFocusedItem();
            if (focused.IsOk())
                EnsureVisible(focused);
        });
    }
    // The skip lets the toolkit move the selection; without it the arrow keys would do nothing and
    // the call queued above would find the old item.
    event.Skip();
}

void AX_ProjectTree::OnItemExpanding(wxTreeEvent& event)
{
    // The children must exist before the item opens, so this is done on the expanding notice and
    // not on the later expanded one.
    EnsureChildItems(event.GetItem());
}

void AX_ProjectTree::OnItemExpanded(wxTreeEvent& event)
{
    MGuard guard;
    if (guard.MayProceed() && CurrentModel())
        RecordExpansion(event.GetItem(), true);
}

void AX_ProjectTree::OnItemCollapsed(wxTreeEvent& event)
{
    MGuard guard;
    if (guard.MayProceed() && CurrentModel())
        RecordExpansion(event.GetItem(), false);
}

// The state is stored under the element's uuid and a set number: 0 for the element's own item, 1
// to 3 for its folders. Opening the associations folder of class C finds set 2, goes up to C's
// item and records C's uuid, 2 and true.
void AX_ProjectTree::RecordExpansion(const wxTreeItemId& item, bool expanded)
{
    MModel* model = CurrentModel();
    AX_Workspace* workspace = Workspace();
    wxString data;
    // The data read here only rules out items without any; the uuid used as the key is read
    // further down.
    if (!model || !workspace || !item.IsOk() || !GetItemUuid(item, data))
        return;
    const int image = GetItemImage(item);
    // The root's state is not recorded.
    if (IsRootImage(image))
        return;
    wxTreeItemId elementItem = item;
    int set = 0;
    if (image == TreeImage::kMembersFolder)
        set = 3;
    else if (image == TreeImage::kElementsFolder)
        set = 1;
    else if (image == TreeImage::kAssociationsFolder)
        set = 2;
    // A folder has no uuid of its own, so its state belongs to the element one level up.
    if (set != 0)
        elementItem = GetItemParent(item);
    wxString uuid;
    if (!elementItem.IsOk() || !GetItemUuid(elementItem, uuid))
        return;
    const MElement* element = model->FindElement(uuid);
    // Elements that cannot hold others are left out, as their items have no expansion worth
    // remembering.
    if (element && element->IsContainer())
        workspace->SetExpanded(uuid, set, expanded);
}
