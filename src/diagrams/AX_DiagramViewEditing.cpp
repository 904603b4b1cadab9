// The view's editing commands: cut, copy, paste, clear and delete of the
// selection, deep copy and deep delete with the model elements, the one
// builder of removal records they share, and the background context menu.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramClipboard.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/DiagramWindows.h"
#include "diagrams/IOperationTextParser.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDetachedElement.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "platform/Prompt.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ModelStates.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/MessageOperationList.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace {

const char* const kReadOnlyStatus = "READ-ONLY diagram.";
constexpr int kSequenceDiagram = 8;
constexpr int kNoteLinkKind = 1;
constexpr double kDeepCopyOffset = 20.0;
constexpr int kPasteOffset = 20;

// Sequence messages are relationship lines of the message kinds.
bool IsMessage(const wxShape* shape)
{
    const auto* line = dynamic_cast<const AX_BaseRelationshipShape*>(shape);
    if (!line)
        return false;
    const int kind = line->GetLineKind();
    return kind >= LineKind::Message && kind <= LineKind::DestroyMessage;
}

bool IsPort(const wxShape* shape)
{
    return dynamic_cast<const AX_PortShape*>(shape) != nullptr;
}

// A dotted line between a note and what it annotates.
bool IsNoteLink(const wxShape* shape)
{
    if (dynamic_cast<const AX_NotelinkShape*>(shape))
        return true;
    auto* line = dynamic_cast<const AX_BaseRelationshipShape*>(shape);
    return line && line->GetLineKind() == kNoteLinkKind;
}

// A removal record of the shape alone: its model element stays.
AX_CommandState* ShapeRemoval(wxShape* shape)
{
    const int type = IsMessage(shape) ? kStateDeepCut : kStateCut;
    auto* state = new AX_CommandState(type, nullptr, shape);
    if (type == kStateCut)
        state->SetElementFlag(false);
    return state;
}

// A shape read from a stored layout has no saved copy of its element yet;
// removing the element needs one, both to delete it and to bring it back.
void KeepElementCopy(wxShape* shape)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager || !manager->GetModel())
        return;
    if (auto* node = dynamic_cast<AX_MShape*>(shape); node && !node->GetSavedElement()) {
        if (MElement* element = manager->FindElement(node->GetElementUuid()))
            node->SetSavedElement(element->Clone());
    } else if (auto* line = dynamic_cast<AX_MLineShape*>(shape);
               line && line->HasElement() && !line->GetSavedElement()) {
        if (MElement* element = manager->FindElement(line->GetElementUuid()))
            line->SetSavedElement(element->Clone());
    }
}

// The new model element of a deep copy. The record that adds the copied
// shape files the element; undoing that record only takes the shape off, so
// this record, placed first, takes the element out of the model after it
// (keeping its last contents in the shape's saved copy, from which a redo
// files it again).
class NewElementState : public AX_CommandState
{
public:
    explicit NewElementState(AX_MShape* shape) : m_shape(shape) {}

    bool Undo() override
    {
        AX_ModelManager* manager = ShapeModelManager();
        const wxString uuid = m_shape->GetElementUuid();
        if (!manager || !manager->GetModel() || !manager->FindElement(uuid))
            return true;
        m_shape->UpdateSavedElement();
        manager->RemoveElement(uuid, true);
        return true;
    }

private:
    AX_MShape* m_shape;
};

} // namespace

// --- collecting ---

void AX_DiagramView::CollectNestedShapes(wxShape* shape, std::vector<wxShape*>& out,
                                         std::vector<wxShape*>& visited) const
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    if (!node)
        return;
    for (wxShape* inner : node->GetInnerShapes()) {
        if (!dynamic_cast<AX_MShape*>(inner) ||
            std::find(visited.begin(), visited.end(), inner) != visited.end())
            continue;
        visited.push_back(inner);
        CollectNestedShapes(inner, out, visited);
        out.push_back(inner);
    }
}

bool AX_DiagramView::IsMixedMessageSelection(bool selectInner)
{
    if (!m_diagram || m_diagram->GetKind() != kSequenceDiagram)
        return false;
    int messages = 0;
    int others = 0;
    const std::vector<wxShape*> shapes = PrimaryShapes();
    for (wxShape* shape : shapes) {
        if (!shape->Selected() || shape->GetParent())
            continue;
        if (IsMessage(shape))
            ++messages;
        else
            ++others;
        if (selectInner && m_canvas) {
            std::vector<wxShape*> nested;
            std::vector<wxShape*> visited{shape};
            CollectNestedShapes(shape, nested, visited);
            ShapeCanvasDC dc(m_canvas);
            for (wxShape* inner : nested) {
                if (!inner->Selected()) {
                    inner->Select(true, &dc);
                    SetShapeSelected(inner, true);
                }
            }
        }
        if (messages >= 2)
            break;
    }
    return messages >= 2 || (messages == 1 && others > 0);
}

// --- removal records ---

void AX_DiagramView::AddDeleteSteps(AX_DiagramCommand* command, const std::vector<wxShape*>& shapes)
{
    if (!command || shapes.empty())
        return;
    std::set<const AX_CommandState*> before;
    for (const auto& state : command->GetStates())
        before.insert(state.get());

    std::vector<wxShape*> ports;
    std::vector<wxShape*> noteLinks;
    for (wxShape* shape : shapes) {
        if (!shape || command->FindState(shape))
            continue;
        if (IsPort(shape)) {
            ports.push_back(shape);
            continue;
        }
        if (IsNoteLink(shape)) {
            noteLinks.push_back(shape);
            continue;
        }
        if (dynamic_cast<wxLineShape*>(shape))
            command->InsertState(ShapeRemoval(shape));
        else
            command->AddState(ShapeRemoval(shape));
    }
    for (wxShape* port : ports)
        if (!command->FindState(port))
            command->InsertState(ShapeRemoval(port));
    // Ports may carry lines and lines may end on lines: both are repeated
    // until nothing is added.
    size_t count = 0;
    do {
        count = command->GetStates().size();
        command->AddPortStates(false);
        command->AddAttachedLineStates(false);
    } while (command->GetStates().size() != count);
    for (wxShape* link : noteLinks)
        if (!command->FindState(link))
            command->InsertState(ShapeRemoval(link));

    // What was added only takes shapes off the diagram; the elements stay.
    for (const auto& state : command->GetStates())
        if (!before.count(state.get()) && state->GetKind() == kStateCut)
            state->SetElementFlag(false);
}

void AX_DiagramView::SubmitDeleteCommand(const std::vector<wxShape*>& shapes)
{
    if (!m_diagram || shapes.empty())
        return;
    auto* command = new AX_DiagramCommand("Cut", m_diagram, nullptr, true);
    AddDeleteSteps(command, shapes);
    // A command that fails is deleted by the processor.
    const bool done = m_commandProcessor->Submit(command);
    SelectInnerShapes(false);
    m_diagram->RebuildInnerShapes();
    // The shapes left beside what went (its owners, what it held, the other
    // ends of its lines) show what they show now.
    if (!done || !m_diagram->RebuildTextsTouchedBy(*command))
        m_diagram->RebuildTexts();
    m_diagram->RefreshChanges(false);
    RefreshCurrentDiagram();
}

bool AX_DiagramView::SubmitRemovalStep(const wxString& name, const std::vector<wxShape*>& shapes,
                                       std::vector<std::unique_ptr<AX_CommandState>> records,
                                       bool undoable)
{
    if (!m_diagram)
        return false;
    auto* command = new AX_DiagramCommand(name, m_diagram, nullptr, undoable);
    AddDeleteSteps(command, shapes);
    for (auto& record : records)
        command->AddState(record.release());
    if (command->GetStates().empty()) {
        delete command;
        return true;
    }
    const bool done = m_commandProcessor->Submit(command);
    SelectInnerShapes(false);
    m_diagram->RebuildInnerShapes();
    m_diagram->Refresh(true);
    RefreshCurrentDiagram();
    return done;
}

void AX_DiagramView::SubmitStateCommand(const std::vector<wxShape*>& shapes,
                                        const std::vector<wxShape*>& copies, int type,
                                        const wxString& name)
{
    const size_t pairs = std::min(shapes.size(), copies.size());
    for (size_t i = pairs; i < copies.size(); ++i)
        delete copies[i];
    if (shapes.empty() || !m_diagram) {
        for (size_t i = 0; i < pairs; ++i)
            delete copies[i];
        return;
    }
    auto* command = new AX_DiagramCommand(name, m_diagram, nullptr, true);
    for (size_t i = 0; i < pairs; ++i)
        command->AddState(new AX_CommandState(type, copies[i], shapes[i]));
    m_commandProcessor->Submit(command);
}

// --- commands ---

namespace {

// Cut, Clear and Delete remove the selection together with the shapes nested
// inside it, as one command.
// Every removal refuses a read-only diagram itself, since menu rules are
// not the only way in (accelerators, scripts).
bool RefusedAsReadOnly(const AX_Diagram& diagram)
{
    if (!diagram.IsReadOnly())
        return false;
    ShapeShell().SetStatusText(kReadOnlyStatus);
    return true;
}

// Cut, Copy and Delete fill the clipboard with the selection; false, and the
// clipboard left as it was, when nothing is selected.
bool CopySelectionToClipboard(AX_DiagramView& view, AX_Diagram* diagram)
{
    // Whether anything is selected: the walk stops at the first shape that is.
    if (!view.GetFirstSelectedShape())
        return false;
    if (AX_DiagramClipboard* clipboard = AX_DiagramClipboard::Current())
        clipboard->Copy(diagram);
    return true;
}

// False when nothing was selected, so that no step was submitted (a step
// refreshes the current diagram as it ends).
bool RemoveSelectionWithInnerShapes(AX_DiagramView& view)
{
    view.SelectInnerShapes(true);
    std::vector<wxShape*> shapes;
    view.GetSelectedShapes(shapes);
    view.SubmitDeleteCommand(shapes);
    return !shapes.empty();
}

} // namespace

void AX_DiagramView::OnCut(wxCommandEvent& /*event*/)
{
    if (!m_diagram)
        return;
    if (RefusedAsReadOnly(*m_diagram))
        return;
    if (IsMixedMessageSelection(false))
        return;
    // One repaint of what changed, as the command ends (see OnDelete).
    std::optional<wxShapeCanvas::ChangesHold> hold;
    if (m_canvas)
        hold.emplace(*m_canvas);
    if (!CopySelectionToClipboard(*this, m_diagram))
        return;
    RemoveSelectionWithInnerShapes(*this);
}

void AX_DiagramView::OnCopy(wxCommandEvent& /*event*/)
{
    if (!m_diagram || !m_canvas)
        return;
    // The picture is drawn as for export: white, without screen marks.
    SetExportMode(true);
    m_canvas->Refresh();
    if (CopySelectionToClipboard(*this, m_diagram))
        if (AX_DiagramClipboard* clipboard = AX_DiagramClipboard::Current();
            clipboard && !clipboard->IsEmpty())
            clipboard->CopyPicture(1.0);
    SetExportMode(false);
    m_canvas->Refresh();
}

void AX_DiagramView::OnPaste(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_DiagramClipboard* clipboard = AX_DiagramClipboard::Current();
    if (!guard.MayProceed() || !m_diagram || !m_canvas || !clipboard)
        return;
    if (RefusedAsReadOnly(*m_diagram))
        return;
    // The window's keys reach here whatever the menu shows: they paste by
    // the menu's rule.
    if (!CanPaste())
        return;
    if (!clipboard->Paste(m_diagram, 0, kPasteOffset, kPasteOffset))
        return;
    SelectInnerShapes(false);
    m_diagram->RebuildInnerShapes();
    m_diagram->TuneSizes();
    m_diagram->RebuildTexts();
    {
        // The paste left its copies highlighted and everything else
        // deselected: the copies become the selection.
        ShapeCanvasDC dc(m_canvas);
        std::vector<wxShape*> highlighted;
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (shape->IsHighlighted())
                highlighted.push_back(shape);
        for (wxShape* shape : highlighted) {
            shape->SetHighlight(false);
            if (IsPrimaryShape(shape) && !shape->GetParent() && !shape->Selected()) {
                shape->Select(true, &dc);
                SetShapeSelected(shape, true);
            }
        }
    }
    RefreshCurrentDiagram();
}

void AX_DiagramView::OnClear(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_diagram)
        return;
    if (RefusedAsReadOnly(*m_diagram))
        return;
    RemoveSelectionWithInnerShapes(*this);
}

void AX_DiagramView::OnDelete(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_diagram)
        return;
    if (RefusedAsReadOnly(*m_diagram))
        return;
    if (IsMixedMessageSelection(true))
        return;
    // The removal, the texts built again and the diagram's new size each
    // ask for a repaint; the diagram is compared with what the window
    // showed once, as the command ends.
    std::optional<wxShapeCanvas::ChangesHold> hold;
    if (m_canvas)
        hold.emplace(*m_canvas);
    if (!CopySelectionToClipboard(*this, m_diagram))
        return;
    if (!RemoveSelectionWithInnerShapes(*this))
        RefreshCurrentDiagram();
}

void AX_DiagramView::OnDeepCopy(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* manager = ShapeModelManager();
    if (!guard.MayProceed() || !m_diagram || !m_canvas || !manager || !manager->GetModel() ||
        m_diagram->IsReadOnly())
        return;
    std::vector<wxShape*> shapes;
    GetSelectedShapes(shapes);
    if (shapes.empty())
        return;
    auto command = std::make_unique<AX_DiagramCommand>("Deep copy", m_diagram, nullptr, true);
    for (wxShape* shape : shapes) {
        auto* source = dynamic_cast<AX_ElementShape*>(shape);
        if (!source)
            continue;
        if (!source->CheckMetaElement())
            break;
        MElement* original = manager->FindElement(source->GetElementUuid());
        if (!original)
            break;
        wxShape* created = shape->CreateNewCopy(true, true);
        auto* copy = dynamic_cast<AX_ElementShape*>(created);
        if (!copy) {
            delete created;
            break;
        }
        copy->GetLines().clear();
        if (!copy->GetFont(0)) {
            Prompt().MessageBox("Font problems.", "Problem", wxOK | wxICON_ERROR);
            delete copy;
            break;
        }
        copy->AssignNewIds();
        copy->SetX(std::max(0.0, shape->GetX() + kDeepCopyOffset));
        copy->SetY(std::max(0.0, shape->GetY() + kDeepCopyOffset));
        const wxString ownerUuid = original->GetOwnerUuid();
        // The new element is named as one of the original's stereotype.
        if (!copy->GetSavedElement())
            copy->SetSavedElement(copy->CreateMetaElement());
        if (MElement* saved = copy->GetSavedElement())
            saved->SetStereotype(original->m_stereotype);
        if (!CreateShapeElement(copy, ownerUuid, true)) {
            delete copy;
            break;
        }
        MElement* element = copy->GetSavedElement();
        const wxString uuid = element->GetUuid();
        const wxString owner = element->GetOwnerUuid();
        const wxString name = element->GetName();
        element->CopyContents(*original);
        element->SetUuid(uuid);
        element->m_ownerUuid = owner;
        element->SetName(name, false);
        element->AdoptMembers(true, false, nullptr);
        command->InsertState(new NewElementState(copy));
        command->AddState(new AX_CommandState(kStateAddShape, copy, nullptr));
    }
    if (command->GetStates().empty())
        return;
    std::vector<AX_CommandState*> states;
    for (const auto& state : command->GetStates())
        if (state->GetKind() == kStateAddShape)
            states.push_back(state.get());
    if (!m_commandProcessor->Submit(command.release()))
        return;
    SelectAll(false);
    {
        ShapeCanvasDC dc(m_canvas);
        for (AX_CommandState* state : states) {
            if (wxShape* live = state->GetLiveShape()) {
                live->Select(true, &dc);
                SetShapeSelected(live, true);
            }
        }
    }
    m_diagram->TuneSizes();
    m_diagram->RefreshChanges(true);
    RefreshCurrentDiagram();
}

void AX_DiagramView::OnDeepDelete(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_diagram)
        return;
    if (RefusedAsReadOnly(*m_diagram))
        return;
    SelectInnerShapes(true);
    std::vector<wxShape*> shapes;
    GetSelectedShapes(shapes);
    if (shapes.empty())
        return;
    if (Prompt().MessageBox("Are you sure to delete selected elements from model?", "Deep delete",
                            wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    if (m_diagram->GetKind() != kSequenceDiagram) {
        DeepDeleteFromModel(shapes);
        return;
    }
    // A container's element takes its members with it, which one step
    // cannot bring back.
    bool undoable = true;
    for (wxShape* shape : shapes)
        if (auto* node = dynamic_cast<AX_MShape*>(shape); node && !node->GetInnerShapes().empty())
            undoable = false;
    auto* command = new AX_DiagramCommand("Deep cut", m_diagram, nullptr, undoable);
    for (wxShape* shape : shapes) {
        if (command->FindState(shape))
            continue;
        auto* element = dynamic_cast<AX_ElementShape*>(shape);
        const int type = element && !element->CheckMetaElement() ? kStateCut : kStateDeepCut;
        command->AddState(new AX_CommandState(type, nullptr, shape));
    }
    size_t count = 0;
    do {
        count = command->GetStates().size();
        command->AddPortStates(true);
        command->AddAttachedLineStates(true);
    } while (command->GetStates().size() != count);
    std::vector<wxString> doomed;
    for (const auto& state : command->GetStates()) {
        if (state->GetKind() != kStateDeepCut)
            continue;
        KeepElementCopy(state->GetLiveShape());
        if (auto* node = dynamic_cast<AX_MShape*>(state->GetLiveShape()))
            doomed.push_back(node->GetElementUuid());
        else if (auto* line = dynamic_cast<AX_MLineShape*>(state->GetLiveShape());
                 line && line->HasElement())
            doomed.push_back(line->GetElementUuid());
    }
    // Relationships of the deleted elements that this diagram does not draw
    // would be left pointing at nothing: they go first and come back last.
    if (AX_ModelManager* manager = ShapeModelManager(); manager && manager->GetModel())
        for (const wxString& relationship : MDetachedElement::AttachedRelationships(*manager->GetModel(), doomed))
            command->InsertState(new AX_ElementDeletionState(relationship));
    m_commandProcessor->Submit(command);
    SelectInnerShapes(false);
    m_diagram->RebuildInnerShapes();
    m_diagram->TuneSizes();
    m_diagram->Refresh(true);
    RefreshCurrentDiagram();
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
        diagrams->RefreshDiagrams(true);
}

void AX_DiagramView::DeepDeleteFromModel(const std::vector<wxShape*>& shapes)
{
    // The shapes that show a model element take it out of the model, as the
    // tree's delete does, so that it leaves every diagram, open or closed;
    // the others (notes, texts, shapes whose element is gone) are cut.
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager || !manager->GetModel())
        return;
    // A container's element takes its members with it; the deletion records
    // keep each tree whole, so undo brings the container back with all it
    // held, as for any other element.
    std::vector<wxString> elements;
    std::vector<wxShape*> alone;
    for (wxShape* shape : shapes) {
        wxString uuid;
        if (auto* node = dynamic_cast<AX_MShape*>(shape))
            uuid = node->GetElementUuid();
        else if (auto* line = dynamic_cast<AX_MLineShape*>(shape); line && line->HasElement())
            uuid = line->GetElementUuid();
        if (!uuid.empty() && manager->FindElement(uuid))
            elements.push_back(uuid);
        else
            alone.push_back(shape);
    }
    // The lines drawn to a deleted shape take their elements along, even
    // where the model does not tie them to it.
    const size_t selected = elements.size();
    for (wxShape* shape : shapes) {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        if (!node || std::find(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(selected),
                               node->GetElementUuid()) == elements.begin() + static_cast<std::ptrdiff_t>(selected))
            continue;
        for (wxLineShape* line : shape->GetLines())
            if (auto* drawn = dynamic_cast<AX_MLineShape*>(line);
                drawn && drawn->HasElement() && manager->FindElement(drawn->GetElementUuid()))
                elements.push_back(drawn->GetElementUuid());
    }
    AX_DiagramManager::SubmitDeletionStepIn(*m_diagram, "Deep cut", elements, alone, true);
    SelectInnerShapes(false);
    m_diagram->RebuildInnerShapes();
    m_diagram->TuneSizes();
    m_diagram->Refresh(true);
    RefreshCurrentDiagram();
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
        diagrams->RefreshDiagrams(true);
}

// --- menu rules ---

void AX_DiagramView::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(!m_selection.empty() && m_diagram && !m_diagram->IsReadOnly());
}

void AX_DiagramView::OnUpdateCopy(wxUpdateUIEvent& event)
{
    event.Enable(!m_selection.empty() && m_diagram);
}

void AX_DiagramView::OnUpdatePaste(wxUpdateUIEvent& event)
{
    event.Enable(CanPaste());
}

bool AX_DiagramView::CanPaste() const
{
    const AX_DiagramClipboard* clipboard = AX_DiagramClipboard::Current();
    return m_diagram && !m_diagram->IsReadOnly() && clipboard &&
           clipboard->CanPasteInto(m_diagram->GetKind());
}

void AX_DiagramView::OnUpdateClear(wxUpdateUIEvent& event)
{
    event.Enable(!m_selection.empty() && m_diagram && !m_diagram->IsReadOnly());
}

void AX_DiagramView::OnUpdateDelete(wxUpdateUIEvent& event)
{
    event.Enable(!m_selection.empty() && m_diagram && !m_diagram->IsReadOnly());
}

void AX_DiagramView::OnUpdateSelectionEdit(wxUpdateUIEvent& event)
{
    event.Enable(!m_selection.empty() && m_diagram && !m_diagram->IsReadOnly());
}

void AX_DiagramView::OnUpdateSingleSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_selection.size() == 1 && m_diagram && !m_diagram->IsReadOnly());
}

// --- context menus ---

void AX_DiagramView::OnCanvasRightClick(double x, double y, int /*keys*/)
{
    if (!m_canvas || !m_diagram)
        return;
    SelectAll(false);
    double scaleX = 1.0;
    double scaleY = 1.0;
    {
        ShapeCanvasDC scaled(m_canvas);
        scaled.GetUserScale(&scaleX, &scaleY);
    }
    int unitX = 0;
    int unitY = 0;
    m_canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = m_canvas->GetViewStart();
    const wxPoint at(static_cast<int>(x * scaleX) - start.x * unitX,
                     static_cast<int>(y * scaleY) - start.y * unitY);
    wxMenu* menu = DiagramWindows().PopupDiagramMenu(m_diagram);
    if (!menu)
        return;
    if (wxMenuItem* item = menu->FindItem(DiagramCommand::HideDetails); item && item->IsCheckable())
        item->Check(m_diagram->GetHideDetails());
    m_canvas->PopupMenu(menu, at);
}

void AX_DiagramView::SetClickPosition(int x, int y)
{
    m_popupX = x;
    m_popupY = y;
}

namespace {

constexpr int kPopupIds[] = {44, 84, 98, 351, 352, 353, 354, 366, 367, 357};

} // namespace

void AX_DiagramView::SetMenuCheckState(int menuId, bool checked)
{
    bool* flags[] = {&m_popupAutosize,       &m_popupIconMode,       &m_popupLockInner,
                     &m_popupHideAttributes, &m_popupHideOperations, &m_popupHideSignatures,
                     &m_popupHideNonPublic,  &m_popupHideNestedName, &m_popupHideLocation,
                     &m_popupKeepStraight};
    for (size_t i = 0; i < std::size(kPopupIds); ++i)
        if (kPopupIds[i] == menuId)
            *flags[i] = checked;
}

bool AX_DiagramView::GetMenuCheckState(int menuId) const
{
    const bool flags[] = {m_popupAutosize,       m_popupIconMode,       m_popupLockInner,
                          m_popupHideAttributes, m_popupHideOperations, m_popupHideSignatures,
                          m_popupHideNonPublic,  m_popupHideNestedName, m_popupHideLocation,
                          m_popupKeepStraight};
    for (size_t i = 0; i < std::size(kPopupIds); ++i)
        if (kPopupIds[i] == menuId)
            return flags[i];
    return false;
}

// --- the operation a message calls ---

namespace {

// Submits a copy of the message that calls the operation: its name is the
// operation's text without the visibility sign and the blank after it
// ("###" for an operation the model does not have), its type the operation.
void SubmitMessageOperation(AX_DiagramView& view, AX_MessageShape& message,
                            const wxString& operationUuid, const wxString& commandName)
{
    AX_ModelManager* manager = ShapeModelManager();
    AX_CommandProcessor* processor = view.GetCommandProcessor();
    if (!manager || !processor || !view.GetDiagram())
        return;
    std::unique_ptr<wxShape> made(message.CreateNewCopy(true, true));
    auto* copy = dynamic_cast<AX_MessageShape*>(made.get());
    if (!copy)
        return;
    if (copy->CheckMetaElement())
        copy->UpdateSavedElement();
    MElement* saved = copy->GetSavedElement();
    if (!saved)
        return;
    wxString name = "###";
    if (const MElement* operation =
            operationUuid.empty() ? nullptr : manager->FindElement(operationUuid)) {
        name = operation->GetDisplayText(false).Mid(2);
        name.Trim(true).Trim(false);
    }
    saved->m_name = name;
    saved->m_typeUuid = operationUuid;
    processor->Submit(new AX_DiagramCommand(
        commandName, view.GetDiagram(), new AX_CommandState(kStateProperties, made.release(), &message)));
    if (view.GetCanvas())
        view.GetCanvas()->RefreshChanges();
}

} // namespace

void AX_DiagramView::OnNewOperation(wxCommandEvent&)
{
    MGuard guard;
    AX_ModelManager* manager = ShapeModelManager();
    if (!guard.MayProceed() || !m_diagram || !m_canvas || !manager || m_diagram->IsReadOnly())
        return;
    auto* message = dynamic_cast<AX_MessageShape*>(GetFirstSelectedShape());
    if (!message || !message->GetCanvas() || message->GetLineKind() == LineKind::ReturnMessage)
        return;
    auto* target = dynamic_cast<AX_MShape*>(message->GetTo());
    const auto* object =
        dynamic_cast<const MObject*>(target ? manager->FindElement(target->GetElementUuid()) : nullptr);
    if (!object || object->GetKind() != MKind::Object)
        return;
    auto* classifier = dynamic_cast<MClass*>(manager->FindElement(object->m_classUuid));
    if (!classifier ||
        (classifier->GetKind() != MKind::Class && classifier->GetKind() != MKind::Interface))
        return;
    const MElement* current = manager->FindElement(message->GetElementUuid());
    const wxString currentName = current ? current->GetName() : wxString();
    const wxString answer = AskText("Operation", "New operation", currentName);
    if (answer.empty() || answer == currentName)
        return;
    auto operation = std::make_unique<MOperation>(wxString());
    if (!ParseOperationTextInDiagrams(answer, operation.get()))
        return;
    MOperation* added = operation.release();
    classifier->AddOperation(added, true);
    SubmitMessageOperation(*this, *message, added->GetUuid(), "New operation");
}

void AX_DiagramView::OnSetOperation(wxCommandEvent& event)
{
    MGuard guard;
    AX_ModelManager* manager = ShapeModelManager();
    if (!guard.MayProceed() || !m_diagram || !m_canvas || !manager || m_diagram->IsReadOnly())
        return;
    auto* message = dynamic_cast<AX_MessageShape*>(GetFirstSelectedShape());
    if (!message)
        return;
    SubmitMessageOperation(*this, *message, MessageOperations().GetOperationUuid(event.GetId()),
                           "Set operation");
}
