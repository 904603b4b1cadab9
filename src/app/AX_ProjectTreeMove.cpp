// Moving and copying model elements in the tree: the element clipboard (Move
// or Copy, then Move Here or Copy Here), dragging an item onto another, and
// dropping a palette tool on an item. All end in MoveOrCopyItem, which checks
// the request in a fixed order, asks where a move has side effects and lets
// the model do the work.

#include "app/AX_ProjectTree.h"
#include "app/AX_Services.h"
#include "app/ProjectTreeRules.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_DnDMElementDataObject.h"
#include "model/AX_ModelManager.h"
#include "model/ElementStatusText.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Prompt.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ModelStates.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"

#include <wx/log.h>
#include <wx/utils.h>

namespace {

// Null when there is no model manager or it holds no model; the tree methods below that call this
// test the result before they touch the model.
MModel* CurrentModel()
{
    AX_ModelManager* models = ModelManager();
    return models ? models->GetModel() : nullptr;
}

void Warn(const wxString& text, const wxString& title)
{
    Prompt().MessageBox(text, title, wxOK | wxICON_WARNING);
}

void Status(const wxString& text)
{
    Prompt().SetStatusText(text, 0);
}

// The uuid of the element a relationship starts from, for the question about
// moving it away from there; empty for kinds without a source end.
wxString RelationshipSource(const MModel& model, const MElement& relationship)
{
    // Both strings start empty, and a message never reaches GetRelationshipEnds, so its source
    // stays empty.
    wxString source;
    wxString target;
    if (!relationship.IsMessage())
        MModel::GetRelationshipEnds(relationship, source, target);
    // A relationship attached to a port names the port as its source, but MoveOrCopyItem compares
    // the answer with the relationship's owner. The port is therefore replaced by the element that
    // owns it: a line from port p of class A gives A.
    if (const MElement* port = source.empty() ? nullptr : model.FindElement(source);
        port && port->GetKind() == MKind::Port)
        source = port->GetOwnerUuid();
    return source;
}

// Decides whether a moved diagram raises the question about taking its elements along. An element
// that is no diagram gives false, and one record of the right kind is enough for true.
bool HasDiagramElementRecords(const MElement& element)
{
    const auto* diagram = dynamic_cast<const MDiagram*>(&element);
    if (!diagram)
        return false;
    for (const auto& item : diagram->m_items) {
        if (item->m_kind == MKind::DiagramElement)
            return true;
    }
    return false;
}

void ResetPalette()
{
    ShapeShell().ResetTool();
}

} // namespace

// --- the drop target ---

AX_DropTargetPtree::AX_DropTargetPtree(AX_ProjectTree* tree)
    : wxDropTarget(new AX_DnDMElementDataObject), m_tree(tree)
{
}

// Reads the Ctrl key at the moment of the call. OnDragOver and OnData both go through here, so the
// feedback during the drag and the action on release follow the same rule.
wxDragResult AX_DropTargetPtree::ResultForKeys()
{
    // Toolkits differ in what they propose for a drag without a key (GTK
    // proposes a copy); the user's keys decide.
    return wxGetKeyState(WXK_CONTROL) ? wxDragCopy : wxDragMove;
}

wxDragResult AX_DropTargetPtree::OnEnter(wxCoord x, wxCoord y, wxDragResult proposed)
{
    return OnDragOver(x, y, proposed);
}

// Position and proposal are ignored, so the feedback shows only move or copy. Whether the item
// under the pointer can take the element is settled after the release, in HandleDrop.
wxDragResult AX_DropTargetPtree::OnDragOver(wxCoord, wxCoord, wxDragResult)
{
    return ResultForKeys();
}

wxDragResult AX_DropTargetPtree::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    // GetData must succeed first: it fills the data object that the constructor installed, and
    // GetText reads from it below. The static cast relies on that same constructor argument.
    if (!GetData() || !m_tree) {
        wxLogError("Failed to get drag and drop data");
        return wxDragNone;
    }
    const auto* data = static_cast<AX_DnDMElementDataObject*>(GetDataObject());
    const wxDragResult result = ResultForKeys();
    m_tree->HandleDrop(x, y, result, data->GetText());
    return result;
}

// --- the element clipboard ---

void AX_ProjectTree::FillElementClipboard(bool cut)
{
    // When the guard refuses or there is no model, the method leaves before the clear, so an
    // earlier clipboard survives.
    MGuard guard;
    if (!guard.MayProceed() || !CurrentModel())
        return;
    m_elementClipboard.clear();
    m_cut = cut;
    const std::vector<wxTreeItemId> items = GetSelectedItems();
    for (const wxTreeItemId& item : items) {
        const int image = GetItemImage(item);
        wxString uuid;
        // Image 46 is the one DropElement refuses as a port, so ports stay off the clipboard too,
        // as do items that show no element or carry no uuid. Uuids are kept rather than tree
        // items, because a refresh between Copy and Copy Here may replace the items.
        if (image == 46 || !IsElementImage(image) || !GetItemUuid(item, uuid))
            continue;
        m_elementClipboard.push_back(uuid);
    }
    if (!items.empty())
        Status(cut ? "Select parent element and right click to complete move."
                   : "Select parent element and right click to complete copy.");
}

void AX_ProjectTree::OnMove(wxCommandEvent&)
{
    FillElementClipboard(true);
}

void AX_ProjectTree::OnCopy(wxCommandEvent&)
{
    FillElementClipboard(false);
}

void AX_ProjectTree::OnCancelMove(wxCommandEvent&)
{
    MGuard guard;
    if (guard.MayProceed() && CurrentModel())
        m_elementClipboard.clear();
}

// The command picked here decides between move and copy; CompleteMoveOrCopy works from its
// argument and does not read m_cut.
void AX_ProjectTree::OnMoveHere(wxCommandEvent&)
{
    CompleteMoveOrCopy(false);
}

void AX_ProjectTree::OnCopyHere(wxCommandEvent&)
{
    CompleteMoveOrCopy(true);
}

void AX_ProjectTree::CompleteMoveOrCopy(bool copy)
{
    MGuard guard;
    MModel* model = CurrentModel();
    if (!guard.MayProceed() || !model)
        return;
    // The target must be read before UnselectAll, which would leave no selection to read.
    const wxTreeItemId target = m_content.GetFirstSelection();
    UnselectAll();
    if (m_elementClipboard.empty())
        return;
    // The elements may be selected again below; the list is taken first.
    const std::vector<wxString> uuids = m_elementClipboard;
    // Settled by the first element that finds an allowed owner and then used for the rest. With A,
    // B and C on the clipboard and A accepted under package P, B and C go to P without another
    // search, though MoveOrCopyItem still checks each one. It is held as a uuid and looked up
    // again on each pass, since a move can rebuild the items.
    wxString owner;
    for (const wxString& uuid : uuids) {
        // An element that has lost its tree item since it was put on the clipboard is passed over
        // without a message.
        const wxTreeItemId item = m_content.FindItemByUuid(uuid);
        if (!item.IsOk())
            continue;
        if (owner.empty()) {
            const wxTreeItemId allowed = FindAllowedOwnerItem(item, target);
            if (allowed.IsOk()) {
                GetItemUuid(allowed, owner);
            } else {
                // Only the success of the call matters here. An item with a uuid that finds no
                // allowed owner ends the whole batch with one warning; an item without a uuid is
                // skipped and the next one may still settle the owner.
                wxString ignored;
                if (GetItemUuid(item, ignored)) {
                    wxString kind = "element";
                    if (const MElement* element = model->FindElement(uuid)) {
                        kind = element->GetKindName();
                        if (element->m_stereotype == "profile")
                            kind = "Profile";
                    }
                    Warn((copy ? "Cannot copy " : "Cannot move ") + kind + " here.\n",
                         copy ? "Copy failed" : "Move failed");
                    // Leaves only the loop, so the diagrams are still refreshed and the clipboard
                    // is still emptied after a refusal.
                    break;
                }
                continue;
            }
        }
        const wxTreeItemId ownerItem = m_content.FindItemByUuid(owner);
        if (!ownerItem.IsOk())
            continue;
        if (MoveOrCopyItem(item, ownerItem, copy)) {
            Status(copy ? "Copied." : "Moved.");
        } else {
            // Looked up again by uuid, as MoveOrCopyItem returned null; if the model no longer
            // knows the element, the status ends in a plain full stop.
            const MElement* element = model->FindElement(uuid);
            Status(wxString(copy ? "Copy failed" : "Move failed") +
                   (element ? ": " + ElementStatusText(*element) : wxString(".")));
        }
    }
    // Done once after the loop, so a batch of several elements costs one round of refreshing.
    if (AX_DiagramManager* diagrams = DiagramManager()) {
        diagrams->RefreshDiagrams(true);
        diagrams->RefreshDiagrams(false);
    }
    m_elementClipboard.clear();
}

wxTreeItemId AX_ProjectTree::FindAllowedOwnerItem(const wxTreeItemId& elementItem,
                                                  const wxTreeItemId& targetItem) const
{
    // Turns the clicked item into the item that can really own the element, which may be a holder
    // of the target rather than the target itself. An invalid id means refusal, and both callers
    // warn on it.
    MModel* model = CurrentModel();
    wxString elementUuid;
    wxString targetUuid;
    if (!model || !elementItem.IsOk() || !targetItem.IsOk() ||
        !GetItemUuid(elementItem, elementUuid) || !GetItemUuid(targetItem, targetUuid))
        return wxTreeItemId();
    const MElement* element = model->FindElement(elementUuid);
    if (!element || !model->FindElement(targetUuid))
        return wxTreeItemId();
    const wxString owner = model->FindAllowedOwner(targetUuid, element);
    // The owner is the target or holds it: its item is made.
    return owner.empty() ? wxTreeItemId() : m_content.FindMadeItem(owner);
}

// --- the engine ---

MElement* AX_ProjectTree::MoveOrCopyItem(const wxTreeItemId& source, const wxTreeItemId& target,
                                         bool copy)
{
    // Returns the moved element or the new copy, and null whenever nothing was done. Some refusals
    // show a message and others are silent, so callers set their own status text on null.
    MGuard guard;
    MModel* model = CurrentModel();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!model || !guard.MayProceed() || !source.IsOk() || !target.IsOk())
        return nullptr;
    const wxString failed = copy ? "Copy failed" : "Move failed";

    // Source and its current owner.
    wxString sourceUuid;
    const bool sourceData = GetItemUuid(source, sourceUuid);
    MElement* element = sourceData ? model->FindElement(sourceUuid) : nullptr;
    // Stays invalid when the source has no uuid, the model lacks the element or the owner has no
    // item. The single test below catches all three, and from there on element is used without a
    // null check.
    wxTreeItemId ownerItem;
    if (element) {
        // Only a move takes the element away from its owner, so a read-only element may still be
        // copied.
        if (!copy && element->IsReadOnly(true)) {
            Warn("Cannot move read-only element!\n", "Move failed");
            return nullptr;
        }
        ownerItem = m_content.FindItemByUuid(element->GetOwnerUuid());
    }
    if (!ownerItem.IsOk()) {
        Warn("Cannot find element's current owner!", failed);
        return nullptr;
    }

    // A diagram goes under the owner its kind needs at the target.
    wxTreeItemId targetItem = target;
    wxString targetUuid;
    if (GetItemUuid(targetItem, targetUuid) && element->GetKind() == MKind::Diagram) {
        if (MElement* dropTarget = model->FindElement(targetUuid)) {
            // Without a diagram manager the owner stays empty, which ends in the same refusal as a
            // target that offers no place for this kind of diagram.
            const wxString owner =
                diagrams ? diagrams->EnsureDiagramOwner(
                               dropTarget, static_cast<const MDiagram*>(element)->m_diagramKind)
                         : wxString();
            const wxTreeItemId item = owner.empty() ? wxTreeItemId() : m_content.FindItemByUuid(owner);
            if (!item.IsOk()) {
                Warn("Cannot determine owner element for dropped item.\n", failed);
                return nullptr;
            }
            // Only the item changes here; targetUuid still names the original target until it is
            // read again below.
            targetItem = item;
        }
    }
    // Compared after the diagram's target has been replaced, so a diagram whose resolved owner is
    // the one it already has also stops here, without a message.
    if (ownerItem == targetItem)
        return nullptr;
    wxString ownerUuid;
    if (!GetItemUuid(ownerItem, ownerUuid) || !GetItemUuid(targetItem, targetUuid))
        return nullptr;

    // What the target item is.
    const int targetImage = GetItemImage(targetItem);
    // Images 4 to 7 mark packages that are read-only or not loaded, as the message says. This
    // check needs only the icon and comes before the target element is looked up.
    if (targetImage >= 4 && targetImage <= 7) {
        Warn("Cannot add to this package!\nRead-only or unloaded package.\n", failed);
        return nullptr;
    }
    const int sourceImage = GetItemImage(source);
    // A root may receive elements but cannot itself be moved or copied, which is why the source
    // test is stricter than the target test that follows.
    if (IsRootImage(sourceImage) || !IsElementImage(sourceImage))
        return nullptr;
    if (!IsRootImage(targetImage) && !IsElementImage(targetImage))
        return nullptr;

    // The element and the target element.
    const wxString oldContainer = element->GetOwnerContainerUuid(false);
    // Taken before the model call, because afterwards the element would report its new owner. The
    // tree refresh needs the old place; for a package that is its direct owner.
    const wxString oldPackage = element->GetKind() == MKind::Package
                                    ? element->GetOwnerUuid()
                                    : element->GetOwnerPackageUuid();
    if (element->GetUuid() == targetUuid)
        return nullptr;
    MElement* targetElement = model->FindElement(targetUuid);
    if (!targetElement || !targetElement->IsContainer()) {
        Warn("Cannot add to this element!\nElement is not a container.\n", failed);
        return nullptr;
    }
    // Keeps the model a tree. If package A contains B, moving A under B would leave A inside its
    // own content. Dropping A on itself was already stopped by the uuid comparison above.
    if (const auto* container = dynamic_cast<const MContainer*>(element);
        container && element->IsContainer() && container->ContainsUuid(targetUuid)) {
        Warn("Cannot add under this element!\nTarget is a sub-element of moved element.\n", failed);
        return nullptr;
    }
    const wxString newContainer = targetUuid;
    if (targetElement->IsReadOnly(true)) {
        Warn("Cannot add to this element!\nRead-only element.\n", failed);
        return nullptr;
    }

    // Two elements of one kind and name in one package cannot be told
    // apart (code generation would write both into one file): a move that
    // would make them is refused as a rename to that name is.
    if (!copy && ModelManager() && !ModelManager()->CheckNameFreeUnder(element, targetUuid))
        return nullptr;

    // A diagram leaves its window behind; a move may take its elements along.
    bool moveAlong = false;
    if (!copy && element->GetKind() == MKind::Diagram) {
        // The window is closed only after the checks above, so a move they refuse leaves it open.
        if (diagrams && diagrams->FindOpenDiagram(sourceUuid)) {
            diagrams->CloseDiagramByUuid(sourceUuid);
            // Looked up a second time because closing may not take effect; only a diagram without
            // an open window goes on.
            if (diagrams->FindOpenDiagram(sourceUuid)) {
                // Moving it now would leave the window over a stale owner.
                Warn("Cannot move " + element->GetName() + ": its diagram window stays open.\n",
                     failed);
                return nullptr;
            }
        }
        // Asked only when the diagram has element records. Answering No does not cancel the move:
        // the diagram goes alone and the step stays undoable.
        if (HasDiagramElementRecords(*element))
            moveAlong = Prompt().MessageBox(
                            "Would you like to move also model elements shown in this diagram?\n"
                            "(Moving them along cannot be undone.)",
                            "Move elements?", wxYES_NO | wxICON_QUESTION) == wxYES;
    }

    // A relationship leaving the element it starts from is confirmed.
    if (!copy && element->IsRelationship()) {
        // Messages cannot be moved by themselves; they are refused without a question.
        if (element->IsMessage())
            return nullptr;
        const wxString from = RelationshipSource(*model, *element);
        // The question comes up only while the relationship lies under its own source. One from
        // class A owned by A is asked about; the same one owned by a package is moved at once.
        // Anything but Yes cancels.
        if (!from.empty() && from == ownerUuid &&
            Prompt().MessageBox("Are you sure you want to move relationship out from its source "
                                "element?\n",
                                "Move relationship", wxYES_NO | wxICON_QUESTION) != wxYES)
            return nullptr;
    }

    wxString error;
    // Must be read before MoveElement changes it, as both undo records below need the former
    // owner.
    const wxString oldOwner = element->GetOwnerUuid();
    MElement* result = copy ? model->CopyElement(sourceUuid, targetUuid, error)
                            : model->MoveElement(sourceUuid, targetUuid, moveAlong, error);
    // A move and a copy are each one undoable step of the open diagram
    // window; a diagram moved with its elements is not.
    if (result && !moveAlong && diagrams && !diagrams->GetOpenDocuments().empty()) {
        std::vector<std::unique_ptr<AX_CommandState>> records;
        // A copy needs one record naming the new element. A move needs a pair with the same three
        // uuids, one marked for doing and one for undoing. The model has already changed when the
        // step is submitted.
        if (copy) {
            records.push_back(std::make_unique<AX_ElementAdditionState>(result->GetUuid()));
        } else {
            records.push_back(std::make_unique<AX_OwnerChangeState>(
                sourceUuid, oldOwner, targetUuid, AX_OwnerChangeState::kOnDo));
            records.push_back(std::make_unique<AX_OwnerChangeState>(
                sourceUuid, oldOwner, targetUuid, AX_OwnerChangeState::kOnUndo));
        }
        diagrams->SubmitModelStep((copy ? "Copy " : "Move ") + result->GetName(),
                                  std::move(records), {});
    }

    // The tree follows whether or not the model did it.
    if (moveAlong) {
        // Several elements may have left with the diagram, so whole packages are refreshed on both
        // sides. If the new container is not a package, the package that owns it is used.
        RefreshSubtree(oldPackage);
        if (const MElement* container = model->FindElement(newContainer))
            RefreshSubtree(container->GetKind() == MKind::Package
                               ? newContainer
                               : container->GetOwnerPackageUuid());
    } else if (result && !copy && diagrams) {
        diagrams->ShowMovedElement(sourceUuid, oldContainer);
    } else {
        // Reached by copies, failed moves and moves without a diagram manager. When either side is
        // the root, everything is refreshed through the manager; otherwise the two affected
        // subtrees are enough.
        const wxString root = model->GetRoot()->GetUuid();
        if ((newContainer == root || oldContainer == root) && diagrams) {
            diagrams->RefreshAll();
        } else {
            RefreshSubtree(oldPackage);
            RefreshSubtree(newContainer);
        }
    }

    // Reported only after the refresh, so the tree already matches the model while the message box
    // is open.
    if (!result) {
        wxString text = copy ? "Copying element failed!" : "Moving element failed!\n";
        if (!error.empty())
            text += error;
        Prompt().MessageBox(text + "\n", "Problem", wxOK | wxICON_ERROR);
        return nullptr;
    }
    // The refresh may have replaced the items passed in, so target and source are found again by
    // uuid before they are expanded and selected.
    const wxTreeItemId expanded = m_content.FindItemByUuid(targetUuid);
    if (expanded.IsOk())
        Expand(expanded);
    UnselectAll();
    const wxTreeItemId selected = m_content.FindItemByUuid(sourceUuid);
    if (selected.IsOk())
        wxTreeCtrl::SelectItem(selected);
    // Reached only on success; a refused or failed request does not set the flag here.
    if (AX_ModelManager* models = ModelManager())
        models->SetModified(true);
    return result;
}

// --- drag and drop ---

void AX_ProjectTree::OnBeginDrag(wxTreeEvent& event)
{
    MGuard guard;
    MModel* model = CurrentModel();
    if (!model || !guard.MayProceed()) {
        event.Veto();
        return;
    }
    const wxTreeItemId item = event.GetItem();
    // A drag can start with nothing selected; the dragged item is then selected so the user sees
    // what is moving.
    if (!m_content.GetFirstSelection().IsOk())
        wxTreeCtrl::SelectItem(item);
    const int image = GetItemImage(item);
    if (IsRootImage(image) || !IsElementImage(image)) {
        event.Veto();
        return;
    }
    wxString uuid;
    if (!GetItemUuid(item, uuid))
        return;
    const MElement* element = model->FindElement(uuid);
    if (!element)
        return;
    Status("Dragging " + ElementStatusText(*element));
    AX_DnDMElementDataObject data(*element);
    AX_DropSourcePtree source(data, this);
    // Blocks until the button is released, so a drop on this tree runs through OnData and
    // HandleDrop inside this call. Only error and cancel set a status afterwards; otherwise the
    // text set by the drop stays.
    const wxDragResult result = source.DoDragDrop(wxDrag_DefaultMove);
    if (result == wxDragError)
        Status("Drag and drop failed!");
    else if (result == wxDragCancel)
        Status("Drag and drop canceled.");
}

void AX_ProjectTree::HandleDrop(int x, int y, wxDragResult proposed, const wxString& text)
{
    int flags = 0;
    const wxTreeItemId target = HitTest(wxPoint(x, y), flags);
    if (!target.IsOk()) {
        ResetPalette();
        return;
    }
    wxTreeCtrl::SelectItem(target);
    // A leading @ marks a palette tool; any other text is taken as the uuid of an element.
    if (!text.empty() && text[0] == '@')
        DropPaletteTool(target, text);
    else
        DropElement(target, proposed, text);
}

void AX_ProjectTree::DropElement(const wxTreeItemId& target, wxDragResult proposed,
                                 const wxString& uuid)
{
    MModel* model = CurrentModel();
    const wxTreeItemId item = m_content.FindItemByUuid(uuid);
    if (!model || !item.IsOk()) {
        ResetPalette();
        return;
    }
    if (GetItemImage(item) == 46) {
        Warn("Cannot drop port here.\n", "Drop failed");
        return;
    }
    const MElement* element = model->FindElement(uuid);
    // The element goes to this owner, which may lie above the item it was dropped on.
    const wxTreeItemId owner = FindAllowedOwnerItem(item, target);
    if (!owner.IsOk()) {
        wxString ignored;
        if (GetItemUuid(item, ignored)) {
            wxString kind = "element";
            if (element) {
                kind = element->GetKindName();
                if (element->m_stereotype == "profile")
                    kind = "Profile";
            }
            Warn("Cannot drop " + kind + " here.\n", "Drop failed");
        }
        ResetPalette();
        return;
    }
    // A plain drag moves elements and copies members; the copy key turns
    // both round.
    const bool member =
        element && (element->GetKind() == MKind::Attribute || element->GetKind() == MKind::Operation);
    // A class dropped without a key arrives as wxDragMove and gives false, a move. An attribute
    // dropped the same way gives true, a copy, and with Ctrl it gives false and is moved.
    const bool copy = member ? proposed == wxDragMove : proposed != wxDragMove;
    // The move may rebuild the target's item; it is found again by its uuid.
    wxString targetUuid;
    GetItemUuid(target, targetUuid);
    const bool done = MoveOrCopyItem(item, owner, copy) != nullptr;
    // A move has had the texts that show the element built again; a copy
    // adds to what its target shows.
    if (AX_DiagramManager* diagrams = DiagramManager()) {
        if (!done || copy)
            diagrams->RefreshDiagrams(true);
        diagrams->RefreshDiagrams(false);
    }
    if (done) {
        const MElement* dropped = model->FindElement(uuid);
        Status(dropped ? "Dropped " + ElementStatusText(*dropped) + "." : wxString("Dropped."));
    } else {
        Status("...");
        UnselectAll();
        // Checked in the model first, so the selection returns to the drop target only if that
        // element still exists.
        const wxTreeItemId again = model->FindElement(targetUuid)
                                       ? m_content.FindItemByUuid(targetUuid)
                                       : wxTreeItemId();
        if (again.IsOk())
            wxTreeCtrl::SelectItem(again);
    }
    ResetPalette();
}

void AX_ProjectTree::DropPaletteTool(const wxTreeItemId& target, const wxString& text)
{
    MModel* model = CurrentModel();
    wxString toolName = text;
    // Replaces each @, not just the first, so "@Actor" is looked up as "Actor".
    toolName.Replace("@", wxString());
    AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
    AX_Symbol* symbol = symbols ? symbols->FindByName(toolName) : nullptr;
    if (!model || !symbol) {
        ResetPalette();
        return;
    }
    wxString owner;
    wxString uuid;
    if (GetItemUuid(target, uuid)) {
        // A tool dropped on something that cannot contain elements makes its element beside it,
        // under the same owner.
        if (const MElement* element = model->FindElement(uuid))
            owner = element->IsContainer() ? element->GetUuid() : element->GetOwnerUuid();
    }
    if (owner.empty())
        return;
    if (const MElement* ownerElement = model->FindElement(owner);
        ownerElement && ownerElement->IsReadOnly(true)) {
        Warn("Cannot drop to this element!\nRead-only element.\n", "Drop failed");
        return;
    }
    wxShape* prototype = symbol->GetPrototype();
    // Line tools are not made by a drop on the tree; only other shapes go on.
    if (!prototype || dynamic_cast<AX_MLineShape*>(prototype))
        return;
    // The element is made through the view of the diagram the palette serves.
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = diagrams ? diagrams->GetCurrentDiagram() : nullptr;
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    // Works on a copy so that the palette's prototype stays unchanged. The unique_ptr owns the
    // copy, so each early return below frees it.
    std::unique_ptr<wxShape> copy(prototype->CreateNewCopy(true, true));
    if (!copy || dynamic_cast<AX_BoxShape*>(copy.get()) || !view ||
        !view->CreateShapeElement(copy.get(), owner, true))
        return;
    // The shape serves only to create the element and tell its uuid. The tree is then refreshed
    // from the container that holds the new element.
    if (auto* shape = dynamic_cast<AX_MShape*>(copy.get())) {
        shape->RestoreMetaElement();
        diagrams->RefreshDiagrams(true);
        if (const MElement* created = model->FindElement(shape->GetElementUuid()))
            RefreshSubtree(created->GetOwnerContainerUuid(false));
    }
    // Frees the temporary shape before the palette is reset; shape points into it and must not be
    // used after this.
    copy.reset();
    ResetPalette();
}
