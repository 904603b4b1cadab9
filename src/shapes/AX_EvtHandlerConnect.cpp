// Drawing a new line with a line tool: press on the source shape, release on
// the target; a release on empty canvas adds a bend point and keeps the
// connection going until a click on a target or a cancel. The rules of the
// pending line kind decide whether the ends may be joined; the new line gets
// its model element and goes to the diagram as one "Add Relationship"
// command.

#include "shapes/AX_EvtHandler.h"

#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MDiagram.h"
#include "model/MElement.h"
#include "platform/Prompt.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TextShape.h"
#include "shapes/AX_TransitionShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

bool IsPort(const wxShape* shape)
{
    return dynamic_cast<const AX_PortShape*>(shape) != nullptr;
}

bool IsMessageLineKind(int kind)
{
    return kind >= LineKind::Message && kind <= LineKind::DestroyMessage;
}

// The shape a port sits on: the shape its container id names.
wxShape* PortOwner(wxShape* port)
{
    auto* node = dynamic_cast<AX_MShape*>(port);
    wxShapeCanvas* canvas = port ? port->GetCanvas() : nullptr;
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!node || !diagram || node->GetContainerId().empty())
        return nullptr;
    return diagram->FindShape(node->GetContainerId());
}

// The line classes by kind. Links come with their class; until the program
// has it that kind makes no line.
wxLineShape* MakeBuiltInLine(int kind)
{
    switch (kind) {
    case LineKind::NoteLink:
        return new AX_NotelinkShape;
    case LineKind::Message:
    case LineKind::SelfMessage:
    case LineKind::ReturnMessage:
    case LineKind::CreateMessage:
    case LineKind::DestroyMessage:
        return new AX_MessageShape;
    case LineKind::Link:
        return new AX_LinkShape;
    case LineKind::Transition:
        return new AX_TransitionShape;
    default:
        return new AX_RelationshipShape;
    }
}

// The object whose box or lifeline (or stop mark) lies under (x, y), lines
// left aside; the topmost one.
wxShape* ObjectAt(wxDiagram& diagram, double x, double y)
{
    const wxShapeList& shapes = *diagram.GetShapeList();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        wxShape* shape = *it;
        if (!shape->IsShown() || dynamic_cast<wxLineShape*>(shape))
            continue;
        int attachment = 0;
        double distance = 0.0;
        if (!shape->HitTest(x, y, &attachment, &distance))
            continue;
        if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(shape))
            return lifeline->GetOwner();
        if (auto* stop = dynamic_cast<AX_StopShape*>(shape))
            return stop->GetOwner();
        if (dynamic_cast<AX_ObjectShape*>(shape))
            return shape;
        if (!dynamic_cast<wxControlPoint*>(shape))
            return nullptr;
    }
    return nullptr;
}

AX_EvtHandler::LineMaker& LineMakerSlot()
{
    static AX_EvtHandler::LineMaker maker;
    return maker;
}

// A symbol whose state kind is that of an initial or a final state.
bool IsStateOfKind(const wxShape* shape, int symbolKind)
{
    const auto* element = dynamic_cast<const AX_ElementShape*>(shape);
    return element && element->GetSymbolKind() == symbolKind;
}

wxPoint Rounded(const wxRealPoint& point)
{
    return wxPoint(static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5));
}

void DrawRubber(wxDC& dc, const wxRealPoint& from, const wxRealPoint& to)
{
    const wxPoint a = Rounded(from);
    const wxPoint b = Rounded(to);
    // A line of no length would stay behind as a dot.
    if (a != b)
        dc.DrawLine(a, b);
}

void Inform(const wxString& text)
{
    Prompt().MessageBox(text, _("Information"), wxOK | wxICON_EXCLAMATION);
}

// The box test of a connection: the rectangle of the shape's size about its
// centre, each value rounded.
bool InsideBox(const wxShape* shape, const wxRealPoint& point)
{
    double width = 0.0;
    double height = 0.0;
    const_cast<wxShape*>(shape)->GetBoundingBoxMax(&width, &height);
    const int left = static_cast<int>(shape->GetX() - width / 2.0 + 0.5);
    const int top = static_cast<int>(shape->GetY() - height / 2.0 + 0.5);
    const int w = static_cast<int>(width + 0.5);
    const int h = static_cast<int>(height + 0.5);
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    return left <= x && x < left + w && top <= y && y < top + h;
}

// The point on the shape's border towards (x, y).
wxRealPoint StartPoint(wxShape* shape, double x, double y)
{
    double sx = shape->GetX();
    double sy = shape->GetY();
    if (!shape->GetPerimeterPoint(shape->GetX(), shape->GetY(), x, y, &sx, &sy)) {
        sx = shape->GetX();
        sy = shape->GetY();
    }
    return wxRealPoint(sx, sy);
}

// Lines that join the same two shapes would lie on top of each other and
// read as one line with mixed end symbols, so a new straight one takes a way
// of its own: the nth such line is moved 20 units (then 40, 60...) off the
// straight way, on alternating sides. A line the user routed through bend
// points already has its own way.
void KeepApartFromTwins(AX_BaseRelationshipShape& line)
{
    wxShape* from = line.GetFrom();
    wxShape* to = line.GetTo();
    wxLinePointList* points = line.GetLineControlPoints();
    if (!from || !to || from == to || !points || points->size() != 2)
        return;
    int twins = 0;
    for (const wxLineShape* other : from->GetLines())
        if (other != &line && ((other->GetFrom() == from && other->GetTo() == to) ||
                               (other->GetFrom() == to && other->GetTo() == from)))
            ++twins;
    if (twins == 0)
        return;
    constexpr double kTwinSpacing = 20.0;
    const double distance = kTwinSpacing * ((twins + 1) / 2) * (twins % 2 == 1 ? 1.0 : -1.0);
    const wxRealPoint start = points->front();
    const wxRealPoint end = points->back();

    if (line.GetMaintainStraightLines()) {
        // A straight line moves sideways along the sides its ends sit on,
        // as far as both sides reach.
        const bool vertical = AX_BaseRelationshipShape::IsVertical(start, end);
        double room = 1e9;
        for (wxShape* shape : {from, to}) {
            double width = 0.0;
            double height = 0.0;
            shape->GetBoundingBoxMax(&width, &height);
            room = std::min(room, (vertical ? width : height) / 2.0 - 4.0);
        }
        const double shift = std::clamp(distance, -room, room);
        if (room <= 0.0 || shift == 0.0)
            return;
        for (wxRealPoint& point : *points)
            (vertical ? point.x : point.y) += shift;
        line.m_fromOffset = static_cast<int>(vertical ? points->front().x - from->GetX()
                                                      : points->front().y - from->GetY());
        line.m_toOffset = static_cast<int>(vertical ? points->back().x - to->GetX()
                                                    : points->back().y - to->GetY());
        line.m_fromHoriz = vertical;
        line.m_toHoriz = vertical;
    } else {
        // Any other line bends once, off the middle of the way between the
        // two shapes' centres; the sides are counted the same way whichever
        // end a line starts from.
        wxShape* first = from->GetId() < to->GetId() ? from : to;
        wxShape* second = first == from ? to : from;
        const double dx = second->GetX() - first->GetX();
        const double dy = second->GetY() - first->GetY();
        const double length = std::hypot(dx, dy);
        if (length < 1.0)
            return;
        // The bend sits on whole units, so that the ends recomputed from the
        // stored points when the diagram is opened again are the same.
        const wxRealPoint bend(
            std::round((from->GetX() + to->GetX()) / 2.0 - dy / length * distance),
            std::round((from->GetY() + to->GetY()) / 2.0 + dx / length * distance));
        points->insert(std::next(points->begin()), bend);
    }
    line.RecomputeEnds();
}

// The line the user drew goes in as one "Add Relationship" step and is
// then the one shape selected: the popup and the commands that follow are
// the line's alone, not those of a selection that still holds the shape
// placed before it.
void SubmitNewLine(IDiagramView& view, AX_CommandProcessor& processor, wxDiagram* diagram,
                   wxShape* line)
{
    view.SelectAll(false);
    processor.Submit(new AX_DiagramCommand(_("Add Relationship"), diagram,
                                           new AX_CommandState(kStateAddLineSelected, line,
                                                               nullptr),
                                           true),
                     true);
}

} // namespace

AX_EvtHandler::LineMaker AX_EvtHandler::SetLineMaker(LineMaker maker)
{
    LineMaker before = LineMakerSlot();
    LineMakerSlot() = std::move(maker);
    return before;
}

bool AX_EvtHandler::BeginConnectionFromPalette(double x, double y, int keys, int attachment)
{
    IShapeShell& shell = ShapeShell();
    if (!shell.IsLineToolSelected())
        return false;
    const wxString tool = shell.GetCurrentToolName();
    const int kind = AX_SymbolTable::GetLineKind(tool);
    if (kind == LineKind::None)
        return false;
    SetPendingTool(kind);
    SetPendingToolName(tool);
    OnBeginConnect(x, y, keys, attachment);
    return true;
}

void AX_EvtHandler::OnBeginConnect(double x, double y, int, int)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    if (!canvas)
        return;
    ClearPoints();
    m_routePoints.emplace_back(std::trunc(x), std::trunc(y));
    ShapeCanvasDC dc(canvas);
    oglBeginFeedback(dc);
    DrawRubber(dc, StartPoint(shape, x, y), wxRealPoint(x, y));
    canvas->CaptureGestureMouse();
}

void AX_EvtHandler::OnConnectDrag(bool, double x, double y, int, int)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    if (!canvas)
        return;
    if (auto* diagramCanvas = dynamic_cast<AX_Canvas*>(canvas);
        diagramCanvas && diagramCanvas->GetScrollTimer().IsRunning())
        return;
    const wxRealPoint from =
        m_routePoints.size() > 1 ? m_routePoints.back() : StartPoint(shape, x, y);
    ShapeCanvasDC dc(canvas);
    oglBeginFeedback(dc);
    DrawRubber(dc, from, wxRealPoint(x, y));
}

void AX_EvtHandler::OnConnectBend(double x, double y, int, int)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    if (!canvas || m_routePoints.size() < 2)
        return;
    // The fixed segments are drawn afresh: whatever rubber line the pointer
    // left goes with the old figures.
    canvas->GetFeedbackLayer().Clear();
    ShapeCanvasDC dc(canvas);
    oglBeginFeedback(dc);
    wxRealPoint from = StartPoint(shape, m_routePoints[1].x, m_routePoints[1].y);
    for (size_t i = 1; i < m_routePoints.size(); ++i) {
        const wxRealPoint to = i + 1 == m_routePoints.size() ? wxRealPoint(x, y) : m_routePoints[i];
        DrawRubber(dc, from, to);
        from = to;
    }
}

bool AX_EvtHandler::CanConnect(wxShape* from, wxShape* to)
{
    if (!from || !to)
        return false;
    if (IsPort(from))
        from = PortOwner(from);
    if (IsPort(to))
        to = PortOwner(to);
    if (!from || !to || m_routePoints.size() < 2)
        return false;
    const wxRealPoint& last = m_routePoints.back();
    return !InsideBox(from, last) && !InsideBox(to, last);
}

void AX_EvtHandler::Connect(double x, double y, int keys, int attachment)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    auto* diagramCanvas = dynamic_cast<AX_Canvas*>(canvas);
    IDiagramView* view = DiagramViewOf(shape);
    IDiagramDocument* document = DiagramDocumentOf(shape);
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    // Whatever becomes of the gesture, its rubber line goes, unless the
    // gesture goes on from a new bend point.
    struct RubberLineEnd
    {
        wxShapeCanvas* canvas;
        bool goesOn = false;
        ~RubberLineEnd()
        {
            if (canvas && !goesOn)
                canvas->GetFeedbackLayer().Clear();
        }
    } rubberLineEnd{canvas};
    if (!canvas || !view || !diagram)
        return;
    const int kind = GetPendingLineKind();
    const bool cancel = x == 0.0 && y == 0.0;
    // A lifeline draws for its object; the press on it is where an
    // asynchronous message may start.
    wxShape* from = shape;
    wxRealPoint press(0.0, 0.0);
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(shape)) {
        if (!lifeline->GetOwner()) {
            if (diagramCanvas)
                diagramCanvas->SetPendingConnection(nullptr);
            canvas->ReleaseGestureMouse();
            ClearPoints();
            ClearPendingTool();
            canvas->RefreshChanges();
            return;
        }
        from = lifeline->GetOwner();
        if (!m_routePoints.empty())
            press = m_routePoints.front();
    }

    auto abort = [&]() {
        if (diagramCanvas)
            diagramCanvas->SetPendingConnection(nullptr);
        canvas->ReleaseGestureMouse();
        canvas->GetFeedbackLayer().Clear();
        ClearPoints();
        from->RebuildText();
        if (document)
            document->RefreshChanges(true);
        else
            canvas->RefreshChanges();
        ClearPendingTool();
    };

    wxShape* target = nullptr;
    int targetAttachment = 0;
    if (!cancel) {
        if (kind == LineKind::SelfMessage) {
            target = from;
        } else {
            target = canvas->FindFirstSensitiveShape(x, y, &targetAttachment, ShapeOp::kDragLeft);
            if (kind != LineKind::NoteLink && dynamic_cast<wxLineShape*>(target))
                target = nullptr;
            if (auto* handle = dynamic_cast<wxControlPoint*>(target))
                target = handle->GetOwner();
        }
    }
    // Messages join objects, and have no bend points: anywhere else ends
    // the gesture.
    if (IsMessageLineKind(kind)) {
        // Where other messages already meet the lifeline, the release still
        // lands on the lifeline (or the object) under them.
        if (kind != LineKind::SelfMessage && !cancel)
            target = ObjectAt(*diagram, x, y);
        if (cancel || !dynamic_cast<AX_ObjectShape*>(from) ||
            !dynamic_cast<AX_ObjectShape*>(target)) {
            abort();
            return;
        }
        if (diagramCanvas)
            diagramCanvas->SetPendingConnection(nullptr);
        canvas->ReleaseGestureMouse();
        canvas->GetFeedbackLayer().Clear();
        ConnectMessage(from, target, x, y, press);
        return;
    }

    auto* fromNode = dynamic_cast<AX_MShape*>(from);
    auto* targetNode = dynamic_cast<AX_MShape*>(target);
    if (fromNode && targetNode) {
        if (IsPort(from) && PortOwner(from)) {
            wxShape* owner = PortOwner(from);
            auto* ownerNode = dynamic_cast<AX_MShape*>(owner);
            if (target == owner || (ownerNode && target->GetId() == ownerNode->GetContainerId()))
                target = nullptr;
        } else if (document) {
            // Within one container tree a line joins only shapes of the same
            // container, unless it was routed outside both or ends on a port.
            // A broken container chain counts as a tree of its own.
            wxShape* fromTop = document->GetTopContainer(from);
            wxShape* targetTop = document->GetTopContainer(target);
            if (fromTop && fromTop == targetTop && !CanConnect(from, target) && !IsPort(target) &&
                fromNode->GetContainerId() != targetNode->GetContainerId())
                target = nullptr;
        }
    }

    if (!target && !cancel) {
        rubberLineEnd.goesOn = true;
        m_routePoints.emplace_back(x, y);
        OnConnectBend(x, y, keys, attachment);
        if (diagramCanvas)
            diagramCanvas->SetPendingConnection(from);
        return;
    }
    if (!target) {
        abort();
        return;
    }

    if (diagramCanvas)
        diagramCanvas->SetPendingConnection(nullptr);
    canvas->ReleaseGestureMouse();
    // The rubber line has done its work: a refusal's message shows over the
    // diagram without it.
    canvas->GetFeedbackLayer().Clear();
    if (auto* label = dynamic_cast<AX_IconLabelShape*>(target); label && label->GetOwner())
        target = label->GetOwner();

    if (kind == LineKind::SelfMessage) {
        m_routePoints.emplace_back(x, y);
        m_routePoints.emplace_back(x, y + 20.0);
    }
    if (m_routePoints.size() == 2 && target == from) {
        // A loop on one shape with one bend point gets a second one.
        const wxRealPoint last = m_routePoints.back();
        m_routePoints.emplace_back(last.x + 50.0, last.y + 50.0);
    }
    if (!ValidateAttachment(from, target, y)) {
        abort();
        return;
    }
    m_routePoints.emplace_back(std::trunc(x), std::trunc(y));
    canvas->GetFeedbackLayer().Clear();

    LineMaker& maker = LineMakerSlot();
    wxLineShape* line = maker ? maker(kind) : MakeBuiltInLine(kind);
    auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(line);
    if (!line) {
        abort();
        return;
    }
    line->AssignNewIds();
    line->SetCanvas(canvas);
    auto* handler = new AX_EvtHandler(line, line);
    line->SetEventHandler(handler);
    line->MakeLineControlPoints(static_cast<int>(m_routePoints.size()));
    std::copy(m_routePoints.begin(), m_routePoints.end(), line->GetLineControlPoints()->begin());
    ClearPoints();
    line->SetFrom(from);
    line->SetTo(target);
    line->SetAttachments(attachment, targetAttachment);
    if (auto* noteLink = dynamic_cast<AX_NotelinkShape*>(line))
        noteLink->MakeNoteLink();
    else if (relationship)
        relationship->SetLineKind(kind);
    if (relationship) {
        relationship->StoreLineKind(kind);
        if (relationship->GetMaintainStraightLines())
            relationship->Straighten(nullptr);
        relationship->RecomputeEnds();
    }
    if (relationship)
        KeepApartFromTwins(*relationship);

    AX_ModelManager* manager = ShapeModelManager();
    auto* modelLine = dynamic_cast<AX_MLineShape*>(line);
    if (modelLine && modelLine->HasElement()) {
        MDiagram* record = document ? document->GetDiagramElement() : nullptr;
        wxString owner = record ? record->GetUuid() : wxString();
        if (fromNode) {
            if (IsPort(from) && PortOwner(from)) {
                if (auto* ownerNode = dynamic_cast<AX_MShape*>(PortOwner(from)))
                    owner = ownerNode->GetElementUuid();
            } else if (MElement* element =
                           manager ? manager->FindElement(fromNode->GetElementUuid()) : nullptr) {
                owner = element->IsContainer() ? element->GetUuid() : element->GetOwnerUuid();
            }
        }
        if (relationship && GetPendingToolName() == "Extension") {
            // The stereotype decides the owner the element may have, so the
            // saved element carries it before the element is made.
            if (!modelLine->GetSavedElement())
                modelLine->SetSavedElement(modelLine->CreateMetaElement());
            if (MElement* saved = modelLine->GetSavedElement())
                saved->SetStereotype("extension");
        }
        if (!view->CreateShapeElement(line, owner, true)) {
            delete line;
            canvas->GetFeedbackLayer().Clear();
            ClearPendingTool();
            if (document)
                document->RefreshChanges(true);
            else
                canvas->RefreshChanges();
            return;
        }
    }

    // What the chosen tool adds to its kind.
    MElement* saved = modelLine ? modelLine->GetSavedElement() : nullptr;
    const wxString tool = GetPendingToolName();
    if (relationship && saved && !tool.empty()) {
        if (auto* association = dynamic_cast<MAssociation*>(saved);
            association && kind == LineKind::Association) {
            if (tool == "Aggregation" || tool == "Composition") {
                association->m_end1.m_aggregation = tool == "Aggregation" ? 1 : 2;
                association->m_end1.m_navigable = false;
                association->m_end2.m_aggregation = 0;
            }
            if (document && document->GetDiagramKind() == 12)
                association->m_end1.m_navigable = true;
            association->m_end2.m_navigable = true;
        } else if (kind == LineKind::Dependency) {
            static const struct
            {
                const char* tool;
                const char* stereotype;
            } kStereotypes[] = {{"Deployment", "deploy"}, {"Manifestation", "manifest"},
                                {"Extend", "extend"},     {"Include", "include"},
                                {"Extension", "extension"}};
            for (const auto& row : kStereotypes)
                if (tool == row.tool)
                    saved->SetStereotype(row.stereotype);
        }
    }

    AX_CommandProcessor* processor = view->GetCommandProcessor();
    if (!processor) {
        delete line;
        ClearPendingTool();
        return;
    }
    SubmitNewLine(*view, *processor, diagram, line);
    ShapeShell().ResetTool();
    ClearPendingTool();
}

bool AX_EvtHandler::ValidateAttachment(wxShape* from, wxShape* to, double y)
{
    const int kind = GetPendingLineKind();
    if (!from || !to || kind == LineKind::None)
        return false;
    auto isLine = [](const wxShape* shape) {
        return dynamic_cast<const AX_BaseRelationshipShape*>(shape) != nullptr;
    };
    auto isNoteLink = [](const wxShape* shape) {
        return dynamic_cast<const AX_NotelinkShape*>(shape) != nullptr;
    };
    if (kind != LineKind::NoteLink && (isLine(from) || isLine(to)))
        return false;
    if (isNoteLink(from) || isNoteLink(to))
        return false;
    if (kind != LineKind::NoteLink &&
        (dynamic_cast<AX_BoxShape*>(from) || dynamic_cast<AX_BoxShape*>(to))) {
        Inform(_("Cannot attach to boundary or auxiliary element."));
        return false;
    }
    // Not even a note link ends on a swimlane.
    if (dynamic_cast<AX_SwimlaneShape*>(from) || dynamic_cast<AX_SwimlaneShape*>(to))
        return false;
    switch (kind) {
    case LineKind::Generalization:
    case LineKind::Realization:
    case LineKind::Message:
    case LineKind::ReturnMessage:
    case LineKind::CreateMessage:
    case LineKind::DestroyMessage:
    case LineKind::NestingLink:
        if (from == to) {
            Inform(_("Cannot attach to self."));
            return false;
        }
        break;
    default: {
        // A loop needs bend points to be drawn at all.
        size_t points = m_routePoints.size();
        if (auto* own = dynamic_cast<wxLineShape*>(GetShape()); own && own->GetLineControlPoints())
            points = own->GetLineControlPoints()->size();
        if (from == to && points < 3)
            return false;
        break;
    }
    }
    auto isNoteOrText = [](const wxShape* shape) {
        return dynamic_cast<const AX_NoteShape*>(shape) || dynamic_cast<const AX_TextShape*>(shape);
    };
    if (kind == LineKind::NoteLink && !isNoteOrText(from) && !isNoteOrText(to)) {
        Inform(_("Note link must attach to a note or text."));
        return false;
    }
    if (kind == LineKind::Transition) {
        bool refused = false;
        if (IsStateOfKind(to, SymbolKind::InitialState)) {
            Inform(_("Cannot create transition to initial state."));
            refused = true;
        }
        if (IsStateOfKind(from, SymbolKind::FinalState)) {
            Inform(_("Cannot create transition from final state."));
            refused = true;
        }
        if (refused)
            return false;
    }
    if (kind == LineKind::ReturnMessage) {
        // A return goes back to where the call that opened the activation
        // came from.
        if (auto* source = dynamic_cast<AX_ObjectShape*>(from)) {
            ActivationPtr activation = source->FindActivationAt(y, nullptr);
            AX_MessageShape* opener = activation ? activation->m_ownerMessage : nullptr;
            if (!opener || opener->GetFrom() != to) {
                Inform(_("Return message must attach to the same object\n"
                         "the activation's owner message comes from."));
                return false;
            }
        }
    }
    if (kind == LineKind::NestingLink) {
        if (auto* node = dynamic_cast<AX_MShape*>(from); node && !node->GetContainerId().empty()) {
            Inform(_("Cannot add nesting to explicitly nested element."));
            return false;
        }
    }
    if (kind == LineKind::Dependency) {
        AX_ModelManager* manager = ShapeModelManager();
        auto elementOf = [&](wxShape* shape) -> MElement* {
            auto* node = dynamic_cast<AX_MShape*>(shape);
            return node && manager ? manager->FindElement(node->GetElementUuid()) : nullptr;
        };
        if (dynamic_cast<AX_MShape*>(from)) {
            MElement* element = elementOf(from);
            if (!element || element->m_stereotype == "metaclass")
                return false;
        }
        if (dynamic_cast<AX_MShape*>(to)) {
            MElement* element = elementOf(to);
            if (!element || element->m_stereotype == "stereotype")
                return false;
        }
    }
    return true;
}

void AX_EvtHandler::ConnectMessage(wxShape* from, wxShape* target, double x, double y,
                                   const wxRealPoint& press)
{
    wxShapeCanvas* canvas = from->GetCanvas();
    IDiagramView* view = DiagramViewOf(from);
    IDiagramDocument* document = DiagramDocumentOf(from);
    const int kind = GetPendingLineKind();
    const wxString tool = GetPendingToolName();
    auto* source = dynamic_cast<AX_ObjectShape*>(from);
    auto* object = dynamic_cast<AX_ObjectShape*>(target);
    auto discard = [&](AX_MessageShape* message) {
        delete message;
        ClearPoints();
        ClearPendingTool();
        if (document)
            document->RefreshChanges(true);
        else
            canvas->RefreshChanges();
    };
    if (kind == LineKind::SelfMessage) {
        m_routePoints.emplace_back(x, y);
        m_routePoints.emplace_back(x, y + 20.0);
    }
    if (!ValidateAttachment(from, target, y)) {
        discard(nullptr);
        return;
    }
    auto* message = new AX_MessageShape;
    message->AssignNewIds();
    message->SetEventHandler(new AX_EvtHandler(message, message));
    if (kind == LineKind::CreateMessage && object->HasIncomingMessage(LineKind::CreateMessage)) {
        Prompt().MessageBox(_("Object already has a create message."), _("Information"),
                            wxOK | wxCENTRE);
        discard(message);
        return;
    }
    if (kind == LineKind::DestroyMessage &&
        (object->m_stopOn || object->HasIncomingMessage(LineKind::DestroyMessage))) {
        Prompt().MessageBox(_("Object already has a destroy message or stop element."),
                            _("Information"), wxOK | wxCENTRE);
        discard(message);
        return;
    }
    message->SetCanvas(canvas);
    message->MakeLineControlPoints(kind == LineKind::SelfMessage ? 4 : 2);
    message->SetFrom(from);
    message->SetTo(target);
    message->SetAttachments(0, 0);
    message->SetLineKind(kind);
    message->StoreLineKind(kind);
    if (tool == "Message (asynch)" || tool == "Message to self (asynch)") {
        message->SetAsynchronous();
    } else if (kind == LineKind::CreateMessage || kind == LineKind::DestroyMessage) {
        const int answer = Prompt().MessageBox(_("Make the message synchronous?"),
                                               _("Synch type"), wxYES_NO | wxICON_QUESTION);
        if (answer == wxYES)
            message->SetSynchronous();
        else
            message->SetAsynchronous();
    } else {
        message->SetSynchronous();
    }
    const double checked = message->CheckVerticalMove(y, y);
    if (checked == -1.0) {
        discard(message);
        return;
    }
    const int level = static_cast<int>(checked);
    double sourceY = level;
    if (kind == LineKind::Message && !message->IsSynchronous() && press.y != 0.0 &&
        std::fabs(level - press.y) >= 20.0)
        sourceY = press.y;
    message->SetY(level > 0 ? level : 0);
    message->m_sourceY = static_cast<int>(sourceY + 0.5);
    message->m_targetY = level;
    message->GetActivation().m_y = level;
    message->SetOwnerActivation(nullptr);
    if (kind == LineKind::SelfMessage) {
        message->m_targetY = static_cast<int>(message->m_sourceY + AX_MessageShape::kSelfStep + 0.5);
        message->GetActivation().m_y = message->m_targetY;
    }
    if (kind == LineKind::ReturnMessage) {
        ActivationPtr activation = source->FindActivationAt(y, message);
        if (!activation) {
            discard(message);
            return;
        }
        if (activation->m_closingMessage) {
            Prompt().MessageBox(_("Focus-of-control already has a return message."),
                                _("Information"), wxOK | wxCENTRE);
            discard(message);
            return;
        }
    }
    message->RecomputeEnds();
    ClearPoints();

    // The message element follows the sending object's element, as every
    // new line's element follows its source's.
    AX_ModelManager* manager = ShapeModelManager();
    MDiagram* record = document ? document->GetDiagramElement() : nullptr;
    wxString owner = record ? record->GetUuid() : wxString();
    if (MElement* element = manager ? manager->FindElement(source->GetElementUuid()) : nullptr)
        owner = element->IsContainer() ? element->GetUuid() : element->GetOwnerUuid();
    if (!view || !view->CreateShapeElement(message, owner, true)) {
        discard(message);
        return;
    }
    AX_CommandProcessor* processor = view->GetCommandProcessor();
    if (!processor) {
        discard(message);
        return;
    }
    SubmitNewLine(*view, *processor, canvas->GetDiagram(), message);
    ShapeShell().ResetTool();
    ClearPendingTool();
    if (document)
        document->RefreshChanges(true);
    else
        canvas->RefreshChanges();
}
