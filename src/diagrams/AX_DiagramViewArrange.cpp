// The view's arrangement commands: finding a shape's element in the model
// tree, aligning shapes, their drawing order and straightening lines.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes_framework/wxLineShape.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const kReadOnlyStatus = "READ-ONLY diagram.";

// Shared check of OnAlign and OnStraighten. True means the command has to stop and the user has
// already been told in status field 0, so callers simply return. It takes a reference, so
// m_diagram must be tested for null first.
bool RefusedAsReadOnly(const AX_Diagram& diagram)
{
    if (!diagram.IsReadOnly())
        return false;
    Prompt().SetStatusText(kReadOnlyStatus, 0);
    return true;
}

// The shape that moves with a shape sent to the back or brought to the
// front: an element's icon-mode name label, an object's stop mark.
wxShape* CompanionOf(wxShape* shape)
{
    // The stop mark is tested first; an object without one falls through to the element test
    // rather than ending here. The result can be null, which ChangeZOrder checks.
    if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
        if (object->GetStopMark())
            return object->GetStopMark();
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
        return element->GetNameLabel();
    return nullptr;
}

// Where a drawing-order step leaves the shape; false stops the command.
bool MoveInDrawingOrder(AX_Diagram& diagram, wxShape* shape, int id)
{
    // The list runs from back to front: its first shape is drawn first and lies under the others.
    // RemoveShape takes out the entry that the iterator points to, so neighbours have to be read
    // before the shape is removed.
    const wxShapeList& list = *diagram.GetShapeList();
    auto at = std::find(list.begin(), list.end(), shape);
    if (at == list.end())
        return false;
    switch (id) {
    case DiagramCommand::SendToBack:
        diagram.RemoveShape(shape);
        diagram.InsertShape(shape);
        break;
    case DiagramCommand::BringToFront:
        diagram.RemoveShape(shape);
        diagram.AddShape(shape);
        break;
    case DiagramCommand::SendBackward: {
        if (at == list.begin())
            return false;
        auto before = std::prev(at);
        // The shape has to land before its predecessor, which means after the one before that. In
        // A B C D, sending C backward gives anchor A and the order A C B D. For B the predecessor
        // is already first, so there is no anchor and InsertShape puts B at the start.
        wxShape* anchor = before == list.begin() ? nullptr : *std::prev(before);
        diagram.RemoveShape(shape);
        if (anchor)
            diagram.AddShape(shape, anchor);
        else
            diagram.InsertShape(shape);
        break;
    }
    case DiagramCommand::BringForward: {
        auto after = std::next(at);
        if (after == list.end())
            return false;
        // One step forward means landing right after the next shape: in A B C D, bringing B
        // forward uses C as anchor and gives A C B D.
        wxShape* anchor = *after;
        diagram.RemoveShape(shape);
        diagram.AddShape(shape, anchor);
        break;
    }
    default:
        return false;
    }
    return true;
}

} // namespace

void AX_DiagramView::OnFindInModel(wxCommandEvent& /*event*/)
{
    if (!m_diagram || !m_canvas)
        return;
    wxString uuid;
    // With nothing selected the diagram itself is looked up; otherwise the first selected shape
    // decides and the rest are ignored. A shape that is neither a node nor a line leaves the uuid
    // empty, and the command ends without a message.
    if (m_selection.empty()) {
        uuid = m_diagram->GetUuid();
    } else if (auto* node = dynamic_cast<AX_MShape*>(m_selection.front())) {
        uuid = node->GetElementUuid();
    } else if (auto* line = dynamic_cast<AX_MLineShape*>(m_selection.front())) {
        uuid = line->GetElementUuid();
    }
    if (uuid.empty())
        return;
    if (AX_DiagramManager* manager = AX_DiagramManager::Current())
        manager->SelectTreeItem(uuid, true);
    Prompt().SetStatusText(" Meta element found: " + uuid, 0);
}

void AX_DiagramView::OnAlign(wxCommandEvent& event)
{
    // The read-only test stands last because it dereferences the diagram and writes to the status
    // bar.
    if (!m_diagram || !m_canvas || !m_diagram->GetShapeList() || RefusedAsReadOnly(*m_diagram))
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected, nullptr);
    std::vector<wxShape*> kept;
    // Lines and shapes inside a parent are left out, so they are neither moved nor picked as the
    // fallback reference.
    for (wxShape* shape : selected)
        if (shape && !shape->GetParent() && !shape->IsKindOf(wxCLASSINFO(wxLineShape)))
            kept.push_back(shape);
    if (kept.empty())
        return;

    // The last clicked shape sets the line the others are aligned to, even if it is not selected.
    // The click may have been on another diagram, hence the containment test; without a usable
    // click the first kept shape takes over.
    wxShape* reference = AX_EvtHandler::GetLastClickedShape();
    if (!reference || !m_diagram->ContainsShape(reference))
        reference = kept.front();
    const double rx = reference->GetX();
    const double ry = reference->GetY();
    double rw = 0.0;
    double rh = 0.0;
    reference->GetBoundingBoxMax(&rw, &rh);

    std::vector<wxShape*> moved;
    std::vector<wxShape*> copies;
    for (wxShape* shape : kept) {
        if (shape == reference)
            continue;
        double sw = 0.0;
        double sh = 0.0;
        shape->GetBoundingBoxMax(&sw, &sh);
        // The new position goes into a copy while the shape stays put. Entries of moved and copies
        // pair up by index, so both vectors must grow together.
        wxShape* copy = shape->CreateNewCopy();
        switch (event.GetId()) {
        case DiagramCommand::AlignTop:
            // Positions are centres, so half heights turn them into edges. With ry 100, rh 40 and
            // sh 20 the centre goes to 100 - 20 + 10 = 90, and both tops lie at 80. The clamp
            // keeps the centre, not the edge, from going below zero.
            copy->SetY(std::max(0.0, ry - 0.5 * rh + 0.5 * sh));
            break;
        case DiagramCommand::AlignHorizontal:
            copy->SetY(std::max(0.0, ry));
            break;
        case DiagramCommand::AlignBottom:
            copy->SetY(std::max(0.0, ry + 0.5 * rh - 0.5 * sh));
            break;
        case DiagramCommand::AlignLeft:
            copy->SetX(std::max(0.0, rx - 0.5 * rw + 0.5 * sw));
            break;
        case DiagramCommand::AlignVertical:
            copy->SetX(std::max(0.0, rx));
            break;
        case DiagramCommand::AlignRight:
            // The same sum on the horizontal axis: rx 200, rw 100 and sw 60 give 200 + 50 - 30 =
            // 220, so both right edges lie at 250.
            copy->SetX(std::max(0.0, rx + 0.5 * rw - 0.5 * sw));
            break;
        default:
            break;
        }
        moved.push_back(shape);
        copies.push_back(copy);
    }
    SubmitStateCommand(moved, copies, kStateAlign, "Align");
    m_canvas->Refresh();
}

void AX_DiagramView::OnZOrder(wxCommandEvent& event)
{
    ChangeZOrder(event.GetId());
}

void AX_DiagramView::ChangeZOrder(int id)
{
    if (!m_diagram || !m_diagram->GetShapeList())
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected, nullptr);
    for (wxShape* shape : selected) {
        if (!MoveInDrawingOrder(*m_diagram, shape, id))
            return;
        // Moves by a single step leave the companion where it is; the two moves to an end of the
        // list take it along.
        if (id != DiagramCommand::SendToBack && id != DiagramCommand::BringToFront)
            continue;
        wxShape* companion = CompanionOf(shape);
        // A companion can exist without being on the diagram, and then it has no place in the
        // drawing order to change.
        if (companion && m_diagram->ContainsShape(companion))
            MoveInDrawingOrder(*m_diagram, companion, id);
    }
    m_diagram->Refresh(false);
    if (m_canvas)
        m_canvas->Refresh();
}

void AX_DiagramView::OnStraighten(wxCommandEvent& /*event*/)
{
    if (!m_diagram || RefusedAsReadOnly(*m_diagram))
        return;
    std::vector<wxShape*> lines;
    std::vector<wxShape*> copies;
    for (wxShape* shape : m_selection) {
        if (!shape || !shape->IsKindOf(wxCLASSINFO(wxLineShape)))
            continue;
        wxShape* copy = shape->CreateNewCopy();
        // The cast relies on the copy being a line like the shape tested above. No device context
        // is passed, as drawing is left to the canvas refresh at the end.
        static_cast<wxLineShape*>(copy)->Straighten(nullptr);
        lines.push_back(shape);
        copies.push_back(copy);
    }
    SubmitStateCommand(lines, copies, kStateStraighten, "Straighten lines");
    if (m_canvas)
        m_canvas->Refresh();
}

void AX_DiagramView::OnUpdateStraighten(wxUpdateUIEvent& event)
{
    // Mirrors the conditions of OnStraighten, so the menu item is enabled when the command has a
    // line to work on. An empty selection gives false; change the two methods together.
    const bool hasLine =
        std::any_of(m_selection.begin(), m_selection.end(), [](const wxShape* shape) {
            return shape && shape->IsKindOf(wxCLASSINFO(wxLineShape));
        });
    event.Enable(m_diagram && !m_diagram->IsReadOnly() && hasLine);
}
