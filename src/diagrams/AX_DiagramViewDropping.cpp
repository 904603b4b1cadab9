// Dropping on a diagram: a text dragged from the model tree (an element's
// uuid) or out of the palette ("@" and a tool name) becomes shapes, and the
// relationships of a shape's element can be summoned onto the diagram. All
// shapes one drop adds are one undo step.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramBuilder.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TextShape.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxLineShape.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

const char* const kReadOnlyStatus = "READ-ONLY diagram.";

// Where the two ends of a dropped relationship go, from the drop point.
constexpr int kEndOffsetX = 148;
constexpr int kEndOffsetY = 24;

} // namespace

wxRealPoint AX_DiagramView::DeviceToDiagram(int x, int y) const
{
    double X = x;
    double Y = y;
    if (m_canvas) {
        int unitsX = 0;
        int unitsY = 0;
        int pixelsX = 0;
        int pixelsY = 0;
        m_canvas->GetViewStart(&unitsX, &unitsY);
        m_canvas->GetScrollPixelsPerUnit(&pixelsX, &pixelsY);
        if (pixelsX > 0)
            X += unitsX * pixelsX;
        if (pixelsY > 0)
            Y += unitsY * pixelsY;
    }
    const double scale = (m_inZoomActive ? m_inZoom : m_outZoom) * 0.01;
    if (scale > 0.0) {
        X /= scale;
        Y /= scale;
    }
    return wxRealPoint(X, Y);
}

void AX_DiagramView::DropElementAt(int x, int y, const wxString& text)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_diagram || !m_canvas)
        return;
    if (m_diagram->IsReadOnly()) {
        ShapeShell().SetStatusText(kReadOnlyStatus);
        return;
    }
    const wxRealPoint at = DeviceToDiagram(x, y);
    // Deselecting, adding, selecting and centring each ask for a repaint of
    // what changed: the diagram is compared with what the window showed
    // once, when the drop is done.
    wxShapeCanvas::ChangesHold hold(*m_canvas);
    // The shapes the drop placed have built their texts; an element it
    // nested has had the texts that show it built again as it moved.
    DropModelElement(text, at.x, at.y);
    m_diagram->RefreshChanges(false);
}

bool AX_DiagramView::DropModelElement(const wxString& text, double x, double y)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!m_diagram || !m_canvas || text.empty())
        return false;
    bool movedElements = false;
    IShapeShell& shell = ShapeShell();
    std::unique_ptr<AX_DiagramCommand> command;
    wxShape* produced = nullptr;
    // A shape the command adds (rather than one it changes) may be nested
    // into the container it was dropped into.
    bool producedIsNew = false;
    MElement* dropped = nullptr;
    MElement* selectAfter = nullptr;
    // Whether the shape to select afterwards is known, and which: when the
    // drop added nothing, the one that showed the element already.
    bool selectKnown = false;
    wxShape* selectShape = nullptr;
    wxString statusAfter;

    if (text.StartsWith("@")) {
        wxString tool = text;
        tool.Replace("@", wxString());
        if (tool == "Text" || tool == "Note") {
            const bool isText = tool == "Text";
            wxShape* shape = isText ? static_cast<wxShape*>(new AX_TextShape)
                                    : static_cast<wxShape*>(new AX_NoteShape);
            if (m_droppingFromTree)
                shape->SetHighlight(true, false);
            if (isText)
                static_cast<AX_TextShape*>(shape)->SetText("{}");
            else
                static_cast<AX_NoteShape*>(shape)->SetText(wxString());
            shape->AssignNewIds();
            AX_EvtHandler::Install(shape);
            if (!shape->GetFont(0)) {
                Prompt().MessageBox("Font problems.", "Problem", wxOK | wxICON_ERROR);
                delete shape;
                return false;
            }
            shape->SetX(std::max(0.0, x));
            shape->SetY(std::max(0.0, y));
            command = std::make_unique<AX_DiagramCommand>(
                isText ? "Add Text box" : "Add Note", m_diagram,
                new AX_CommandState(kStateAddSelected, shape, nullptr));
            produced = shape;
            producedIsNew = true;
        } else if (tool == "Note link") {
            Prompt().MessageBox("Start dragging on an element or note.\nRelease mouse on empty "
                                "place to create\nmultiple control points.",
                                "Creating note link", wxOK | wxICON_INFORMATION);
            ResetDropTarget(true);
            m_canvas->RefreshChanges();
            return false;
        } else {
            AX_SymbolTable* symbols = shell.GetSymbolTable();
            AX_Symbol* symbol = symbols ? symbols->FindByName(tool) : nullptr;
            // A name that no palette offers (only offered tools can be
            // dragged out) places nothing.
            if (!symbol || !symbol->GetPrototype())
                return false;
            if (dynamic_cast<AX_MLineShape*>(symbol->GetPrototype()) ||
                dynamic_cast<wxLineShape*>(symbol->GetPrototype())) {
                Prompt().MessageBox("Start dragging on an element.\nRelease mouse on empty "
                                    "place to create\nmultiple control points.",
                                    "Creating relationship", wxOK | wxICON_INFORMATION);
                ResetDropTarget(true);
                m_canvas->RefreshChanges();
                return false;
            }
            // A node tool places its shape as a click with it would; the
            // palette has to know the tool for that.
            shell.SelectTool(tool);
            if (shell.GetCurrentToolName() == tool) {
                OnCanvasLeftClick(x, y, 0);
                movedElements = true;
            }
        }
    } else if (MElement* element = manager ? manager->FindElement(text) : nullptr) {
        dropped = element;
        command = std::make_unique<AX_DiagramCommand>("Drop element", m_diagram);
        AX_DiagramBuilder builder;
        const MElementKind kind = element->GetKind();
        if (kind == MKind::Attribute || kind == MKind::Operation) {
            movedElements = true;
            produced = builder.AddElement(m_diagram, command.get(), element, oglRound(x),
                                          oglRound(y), nullptr);
            if (!produced) {
                shell.SetStatusText(wxString());
            } else if (auto* node = dynamic_cast<AX_MShape*>(produced)) {
                SelectElementOnDiagram(manager->FindElement(node->GetElementUuid()));
                shell.SetStatusText("Element " + element->GetScopedName() +
                                    " dropped to diagram.");
            }
        } else if (element->IsRelationship()) {
            wxString ends[2];
            // Messages are not placed by their ends.
            if (!element->IsMessage())
                MModel::GetRelationshipEnds(*element, ends[0], ends[1]);
            const int positions[2][2] = {{static_cast<int>(x - kEndOffsetX),
                                          static_cast<int>(y - kEndOffsetY)},
                                         {static_cast<int>(x + kEndOffsetX),
                                          static_cast<int>(y + kEndOffsetY)}};
            std::vector<wxString> found;
            for (int i = 0; i < 2; ++i) {
                MElement* end = ends[i].empty() ? nullptr : manager->FindElement(ends[i]);
                if (!end)
                    continue;
                if (end->GetKind() == MKind::Port) {
                    // A port comes with its owner's shape.
                    if (MElement* owner = manager->FindElement(end->GetOwnerUuid())) {
                        wxShape* ownerShape =
                            builder.AddElement(m_diagram, command.get(), owner, positions[i][0],
                                               positions[i][1], nullptr);
                        if (!ownerShape)
                            ownerShape = builder.FindElementShape(m_diagram, command.get(),
                                                                  owner->GetUuid());
                        if (dynamic_cast<AX_ElementShape*>(ownerShape))
                            builder.AddElement(m_diagram, command.get(), end, positions[i][0],
                                               positions[i][1], ownerShape);
                    }
                } else {
                    builder.AddElement(m_diagram, command.get(), end, positions[i][0],
                                       positions[i][1], nullptr);
                }
                found.push_back(end->GetUuid());
            }
            produced = builder.AddRelationship(m_diagram, command.get(), element, found);
            producedIsNew = produced != nullptr;
        } else if (kind == MKind::Port) {
            // A port shows only on the shape of its owner, at its border.
            // The port tool's own step shows it; the drop's step stays empty.
            auto* owner = dynamic_cast<AX_ElementShape*>(
                m_diagram->FindShapeByElementUuid(element->GetOwnerUuid()));
            if (owner && !m_diagram->FindShapeByElementUuid(element->GetUuid()))
                AddPortAt(owner, x, y, element);
        } else {
            // Selected shapes take no others in, so the selection goes before
            // the new shape looks for its container.
            SelectAll(false);
            // One look over the diagram tells which shape shows the element.
            // When none does, the shape the drop adds is the only one that
            // will, and the one selected afterwards; when the drop adds
            // nothing, the diagram stays as it was looked over.
            wxShape* shown = m_diagram->FindShapeByElementUuid(element->GetUuid());
            produced = builder.AddElement(m_diagram, command.get(), element, oglRound(x),
                                          oglRound(y), nullptr, shown == nullptr);
            producedIsNew = produced != nullptr;
            selectKnown = !produced || !shown;
            selectShape = produced ? produced : shown;
            selectAfter = element;
            statusAfter = "Element " + element->GetScopedName() +
                          " dropped to diagram. Use right-mouse Summon to get related elements.";
        }
    }

    // A drop that added nothing leaves no empty step in the undo history.
    if (command && !command->GetStates().empty()) {
        if (manager)
            manager->SetModified(true);
        AX_DiagramCommand* submitted = command.release();
        AX_CommandState* state = produced ? submitted->FindState(produced) : nullptr;
        // A failed command is deleted with its shapes, so nothing may touch
        // them afterwards.
        if (!m_commandProcessor->Submit(submitted))
            produced = nullptr;
        else if (producedIsNew && (!state || state->GetLiveShape() != produced))
            produced = nullptr;
        if (!produced)
            selectKnown = false;
        if (produced && FinishDroppedShape(submitted, produced, producedIsNew, dropped))
            movedElements = true;
    }
    // The new shape is on the diagram only now that its step has run.
    if (selectAfter) {
        if (selectKnown)
            SelectShownElement(selectAfter, selectShape);
        else
            SelectElementOnDiagram(selectAfter);
        shell.SetStatusText(statusAfter);
    }

    shell.ResetTool();
    if (!m_droppingFromTree)
        for (wxShape* shape : *m_diagram->GetShapeList())
            shape->SetHighlight(false, false);
    RefreshCurrentDiagram();
    return movedElements;
}

bool AX_DiagramView::FinishDroppedShape(AX_DiagramCommand* command, wxShape* shape, bool isNew,
                                        MElement* dropped)
{
    AX_ModelManager* manager = ShapeModelManager();
    bool moved = false;
    auto* node = dynamic_cast<AX_MShape*>(shape);
    if (auto* state = dynamic_cast<AX_StateShape*>(shape); state && isNew && state->IsInvariant()) {
        // A dropped state invariant goes onto the lifeline under it.
        AX_ObjectShape::AlignToLifeline(shape);
    } else if (node && isNew) {
        MElement* element = manager ? manager->FindElement(node->GetElementUuid()) : nullptr;
        wxShape* containerBefore = nullptr;
        if (element) {
            const wxString uuid = element->GetUuid();
            const wxString oldOwner = element->GetOwnerUuid();
            // An element that existed before the drop keeps its name when it
            // moves into the container; only new elements take a fresh one.
            const bool existed = dropped && dropped->GetUuid() == uuid;
            // The container is looked up once (again only should copying it
            // have changed the shapes or the selection).
            wxShape* container = nullptr;
            const std::uint64_t listed = ShapeSelectionChanges();
            containerBefore = CopyContainerBefore(shape, &container);
            NestNewShape(shape, element, !existed,
                         ShapeSelectionChanges() == listed ? &container : nullptr);
            MElement* nested = manager->FindElement(uuid);
            const wxString newOwner = nested ? nested->GetOwnerUuid() : oldOwner;
            if (newOwner != oldOwner) {
                moved = true;
                // The move goes with the drop's undo step: redo files the
                // element in the container again, undo takes it back out.
                command->InsertState(new AX_OwnerChangeState(uuid, oldOwner, newOwner,
                                                             AX_OwnerChangeState::kOnDo));
                command->AddState(new AX_OwnerChangeState(uuid, oldOwner, newOwner,
                                                          AX_OwnerChangeState::kOnUndo));
            }
            node->UpdateSavedElement();
        }
        TuneContainerSize(shape);
        KeepContainerBefore(command, shape, containerBefore);
    }
    if (auto* line = dynamic_cast<wxLineShape*>(shape); line && m_canvas) {
        // The line was laid out while its new end shapes had not sized
        // themselves yet; laying it out again from their final places gives
        // the layout that every redo of the step gives.
        ShapeCanvasDC dc(m_canvas);
        for (wxShape* end : {line->GetFrom(), line->GetTo()})
            if (end)
                end->MoveLinks(dc, false);
        for (wxShape* end : {line->GetFrom(), line->GetTo()})
            if (end)
                end->Move(dc, end->GetX(), end->GetY(), true);
    }
    return moved;
}

void AX_DiagramView::SummonRelatedElements(wxShape* shape)
{
    AX_ModelManager* manager = ShapeModelManager();
    auto* node = dynamic_cast<AX_MShape*>(shape);
    if (!m_diagram || !m_canvas || !m_commandProcessor || !node || !manager)
        return;
    MElement* element = manager->FindElement(node->GetElementUuid());
    if (!element)
        return;
    double x = shape->GetX() - 100.0;
    const double y = shape->GetY() + node->GetHeight() / 2.0 + 70.0;
    std::vector<wxString> relationships;
    for (const wxString uuid : element->m_links)
        if (std::find(relationships.begin(), relationships.end(), uuid) == relationships.end() &&
            manager->FindElement(uuid))
            relationships.push_back(uuid);
    // Summoned shapes go beside the shape, never into a container.
    const bool locked = m_diagram->LocksInnerElements();
    m_diagram->SetLockInners(true);
    for (const wxString& uuid : relationships) {
        DropModelElement(uuid, x, y);
        x += 100.0;
    }
    m_diagram->SetLockInners(locked);
}

void AX_DiagramView::OnSummonRelated(wxCommandEvent& /*event*/)
{
    if (!m_diagram || !m_canvas || !m_commandProcessor || m_selection.size() != 1)
        return;
    SummonRelatedElements(m_selection.front());
    m_diagram->RefreshChanges(true);
}

void AX_DiagramView::SelectElementOnDiagram(MElement* element)
{
    if (!m_diagram || !m_diagram->GetShapeList())
        return;
    wxString status = "No element selected";
    if (!element) {
        ShapeShell().SetStatusText(status);
        return;
    }
    SelectShownElement(element, m_diagram->FindShapeByElementUuid(element->GetUuid()));
}

void AX_DiagramView::SelectShownElement(MElement* element, wxShape* target)
{
    if (!m_diagram || !element)
        return;
    wxString status = "Element " + element->GetScopedName() + " not found on current diagram.";
    SelectAll(false);
    if (target && m_canvas) {
        {
            ShapeCanvasDC dc(m_canvas);
            target->Select(true, &dc);
        }
        SetShapeSelected(target, true);
        // As switching the zoom mode there and back would: the zoom stays,
        // and the shape is centred in both settings.
        CenterInBothZooms();
        status = "Element " + element->GetScopedName() + " selected on current diagram.";
    }
    ShapeShell().SetStatusText(status);
}

bool AX_DiagramView::OpenLinkedDiagram(const wxString& elementUuid)
{
    AX_ModelManager* manager = ShapeModelManager();
    AX_DiagramManager* diagrams = AX_DiagramManager::Current();
    if (!manager || !diagrams)
        return false;
    return diagrams->OpenLinkedDiagram(manager->FindElement(elementUuid));
}
