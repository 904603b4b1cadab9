#include "shapes/AX_EvtHandler.h"

#include "model/AX_ModelManager.h"
#include "model/CloneItems.h"
#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MDatatype.h"
#include "model/MDiagramKind.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "platform/Prompt.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeMenuChecks.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(AX_EvtHandler, wxShapeEvtHandler);

namespace {

// The copy's lists become clones of the package's, uuids included; the
// clones are no elements of the model of their own, so none draws a fresh
// uuid.
void CloneProfileItems(const MPackage& package, MPackage& copy)
{
    AutoUuidOff off;
    CloneItems(package.m_stereotypes, copy.m_stereotypes);
    CloneItems(package.m_datatypes, copy.m_datatypes);
}

// The shapes of a list with the wanted ids, the first of a repeated id
// winning as in wxDiagram::FindShape; built once per gesture or refresh so
// that looking up every moved shape stays linear in the size of the diagram.
// Only the wanted ids are kept, and the walk stops once all are found.
class ShapeIndex
{
public:
    template <typename List>
    ShapeIndex(const List& shapes, const std::vector<wxString>& ids)
    {
        if (ids.empty())
            return;
        m_shapes.reserve(ids.size());
        for (const wxString& id : ids)
            m_shapes.emplace(id, nullptr);
        size_t missing = m_shapes.size();
        for (wxShape* shape : shapes) {
            if (!shape)
                continue;
            auto found = m_shapes.find(shape->GetId());
            if (found == m_shapes.end() || found->second)
                continue;
            found->second = shape;
            if (--missing == 0)
                break;
        }
    }
    wxShape* Find(const wxString& id) const
    {
        auto found = m_shapes.find(id);
        return found == m_shapes.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<wxString, wxShape*> m_shapes;
};

// The shapes that could hold a moved shape, on a grid of cells, so that a
// gesture moving many shapes asks the diagram for a container only where one
// could be. The diagram takes as container only a shape that is not selected,
// is on the canvas, has no parent, is a model shape and whose outline, shrunk
// by the margin, holds the moved shape's centre: where no such outline (grown
// by a little, for the diagram's rounding) holds the centre, there is none.
// The same walk notes which shapes hold others now.
class ContainerCandidates
{
public:
    explicit ContainerCandidates(const std::vector<wxShape*>& shapes)
    {
        for (wxShape* shape : shapes) {
            auto* node = KindCast<AX_MShape>(shape);
            if (node && !node->GetContainerId().empty())
                m_named.insert(node->GetContainerId());
            if (!node || shape->Selected() || !shape->GetCanvas() || shape->GetParent())
                continue;
            double width = 0.0;
            double height = 0.0;
            shape->GetBoundingBoxMin(&width, &height);
            const double halfW = std::abs(width) / 2.0 + kSlack;
            const double halfH = std::abs(height) / 2.0 + kSlack;
            const Box box{shape->GetX() - halfW, shape->GetY() - halfH, shape->GetX() + halfW,
                          shape->GetY() + halfH};
            const int index = static_cast<int>(m_boxes.size());
            m_boxes.push_back(box);
            for (long column = Cell(box.left); column <= Cell(box.right); ++column)
                for (long row = Cell(box.top); row <= Cell(box.bottom); ++row)
                    m_cells.push_back({Key(column, row), index});
        }
        // One sorted array of cell entries instead of a list per cell: a
        // diagram of thousands of shapes fills it without an allocation per
        // cell, once per gesture.
        std::sort(m_cells.begin(), m_cells.end());
    }

    // Whether some shape names the shape id as its container (ports name
    // their owners).
    bool IsNamed(const wxString& id) const { return m_named.count(id) != 0; }

    // False when no candidate can hold a shape centred at the point with a
    // margin of at most zero.
    bool MayHold(double x, double y) const
    {
        const long long key = Key(Cell(x), Cell(y));
        auto entry = std::lower_bound(m_cells.begin(), m_cells.end(), CellEntry{key, 0});
        for (; entry != m_cells.end() && entry->key == key; ++entry) {
            const Box& box = m_boxes[static_cast<size_t>(entry->index)];
            if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom)
                return true;
        }
        return false;
    }

private:
    struct Box
    {
        double left;
        double top;
        double right;
        double bottom;
    };
    static constexpr double kCellSize = 128.0;
    static constexpr double kSlack = 2.0;

    static long Cell(double coordinate)
    {
        return static_cast<long>(std::floor(coordinate / kCellSize));
    }
    static long long Key(long column, long row)
    {
        return (static_cast<long long>(column) << 32) ^ static_cast<long long>(row & 0xffffffffL);
    }

    struct CellEntry
    {
        long long key;
        int index;
        bool operator<(const CellEntry& other) const
        {
            return key < other.key || (key == other.key && index < other.index);
        }
    };

    std::vector<Box> m_boxes;
    std::vector<CellEntry> m_cells;
    std::unordered_set<wxString> m_named;
};

// --- module-wide gesture state: one gesture runs at a time ---

wxString s_pendingToolName;
wxShape* s_lastRightClicked = nullptr;
wxShape* s_lastClicked = nullptr;
int s_autoScrollCalls = 0;
wxRealPoint s_dragOffset;
wxRealPoint s_dragStart;
// The possible containers while a move gesture builds its command; null
// otherwise, and then the diagram is asked for every shape.
const ContainerCandidates* s_containerCandidates = nullptr;

// Steps of a drag, for passing one on to a parent.
enum DragStep { kBegin, kStep, kEnd, kCancel };

wxLineShape* AsLine(wxShape* shape)
{
    return KindCast<wxLineShape>(shape);
}

// Whether the shape is selected, asked of the selection first: most shapes
// of a large diagram are not, and the selection answers without reaching
// into the shape's memory.
bool InSelection(wxShape* shape)
{
    return SelectedShapes().count(shape) != 0 && shape->Selected();
}

// Relationship lines, stop marks and the message arrows of links handle a
// whole drag themselves.
bool DragsItself(const wxShape* shape)
{
    return dynamic_cast<const AX_BaseRelationshipShape*>(shape) != nullptr ||
           dynamic_cast<const AX_StopShape*>(shape) != nullptr ||
           dynamic_cast<const AX_LinkMsgShape*>(shape) != nullptr;
}

// A lifeline stands for its object: a drag on it with the pointer moves the
// object. With a line tool it starts the object's message instead.
wxShape* LifelineOwner(const wxShape* shape)
{
    const auto* lifeline = dynamic_cast<const AX_LifeLineShape*>(shape);
    return lifeline ? lifeline->GetOwner() : nullptr;
}

// The shape a click on this one is meant for: a lifeline's object, or the
// link of a message arrow.
wxShape* ClickOwner(const wxShape* shape)
{
    if (wxShape* owner = LifelineOwner(shape))
        return owner;
    const auto* arrow = dynamic_cast<const AX_LinkMsgShape*>(shape);
    return arrow ? arrow->GetLink() : nullptr;
}

bool IsNestingLink(const wxShape* shape)
{
    const auto* line = dynamic_cast<const AX_BaseRelationshipShape*>(shape);
    return line && line->GetLineKind() == AX_EvtHandler::kNestingLinkKind;
}

void ShowCursor(wxShapeCanvas* canvas, AX_Settings::CursorIndex index, wxStockCursor fallback)
{
    AX_Settings* settings = AX_Settings::Current();
    wxCursor* cursor = settings ? settings->GetCursor(index) : nullptr;
    canvas->SetCursor(cursor ? *cursor : wxCursor(fallback));
}

// Ends a gesture on every path out of its last step: the mouse is released,
// the standard cursor is back and the scroll timer stops.
class GestureEnd
{
public:
    explicit GestureEnd(wxShapeCanvas* canvas) : m_canvas(canvas) {}
    ~GestureEnd()
    {
        if (!m_canvas)
            return;
        m_canvas->ReleaseGestureMouse();
        m_canvas->SetCursor(wxNullCursor);
        if (auto* canvas = dynamic_cast<AX_Canvas*>(m_canvas); canvas && canvas->GetScrollTimer().IsRunning())
            canvas->GetScrollTimer().Stop();
    }
    GestureEnd(const GestureEnd&) = delete;
    GestureEnd& operator=(const GestureEnd&) = delete;

private:
    wxShapeCanvas* m_canvas;
};

// Whether moving the shape changes its position alone, given that it lands
// outside every container: an element shape at top level that holds no other
// shape, port, child or label, whose texts are laid out around its centre.
// Parts are placed by their owners.
bool MovesOnlyPosition(wxShape* shape, const ContainerCandidates& candidates)
{
    auto* element = dynamic_cast<AX_ElementShape*>(shape);
    // An object carries its lifeline, stop mark and activations: its moves
    // are whole state exchanges.
    return element && !dynamic_cast<AX_PartShape*>(shape) &&
           !dynamic_cast<AX_ObjectShape*>(shape) && element->GetContainerId().empty() &&
           !element->GetNameLabel() && !element->GetTagLabel() && element->GetPorts().empty() &&
           element->GetChildren().empty() && !candidates.IsNamed(element->GetId());
}

AX_CommandProcessor* ProcessorOf(IDiagramView* view)
{
    return view ? view->GetCommandProcessor() : nullptr;
}

MModel* CurrentModel()
{
    AX_ModelManager* manager = ShapeModelManager();
    return manager ? manager->GetModel() : nullptr;
}

void MarkModelModified()
{
    if (AX_ModelManager* manager = ShapeModelManager())
        manager->SetModified(true);
}

double NotBelowZero(double value)
{
    return value > 0.0 ? value : 0.0;
}

// Whether both shapes cover the same box: the same centre and size.
bool SameBox(wxShape& one, wxShape& other)
{
    double width = 0.0, height = 0.0, otherWidth = 0.0, otherHeight = 0.0;
    one.GetBoundingBoxMin(&width, &height);
    other.GetBoundingBoxMin(&otherWidth, &otherHeight);
    return one.GetX() == other.GetX() && one.GetY() == other.GetY() && width == otherWidth &&
           height == otherHeight;
}

// A record that keeps a container's present state, so that whatever the
// refresh after a move does to its size and autosize flag is undone with the
// move. Once per container in a command.
AX_CommandState* AddContainerRecord(wxShape* container, AX_DiagramCommand* command)
{
    if (!container || command->FindState(container))
        return nullptr;
    wxShape* copy = container->CreateNewCopy(true, true);
    if (!copy)
        return nullptr;
    auto* state = new AX_CommandState(kStateMove, copy, container);
    command->AddState(state);
    return state;
}

// The undo side of the owner changes of a command under construction; they
// go last, after every shape record.
std::vector<std::pair<AX_DiagramCommand*, AX_CommandState*>>& PendingOwnerRecords()
{
    static std::vector<std::pair<AX_DiagramCommand*, AX_CommandState*>> pending;
    return pending;
}

// Submits a move and makes the shapes the move pushes aside part of it:
// on a sequence diagram the lifelines keep apart, and an object moved onto
// another pushes it and those beyond it to the right (or is pushed itself)
// while the command runs. The places every object had before and has after
// go with the command, so one Undo puts them all back and a Redo gives the
// very places the move gave, whichever way the push went. The straight lines
// the move reroutes are kept so too: Undo gives each the points it had
// before (drawn by hand or read from a file), not a route made anew.
void SubmitMove(AX_CommandProcessor& processor, AX_DiagramCommand* command, wxDiagram& diagram,
                std::vector<wxShape*> kept)
{
    IDiagramDocument* document = DiagramDocumentOf(diagram.GetCanvas());
    // The messages between the objects are kept too: a pushed object takes
    // their ends along, and its way back must give them their points again.
    if (document && document->GetDiagramKind() == DiagramKind::Sequence)
        for (wxShape* shape : *diagram.GetShapeList())
            if (dynamic_cast<AX_ObjectShape*>(shape) ||
                (AsLine(shape) && std::find(kept.begin(), kept.end(), shape) == kept.end()))
                kept.push_back(shape);
    std::unique_ptr<AX_PlacesState> pushed;
    if (!kept.empty())
        pushed = std::make_unique<AX_PlacesState>(kept);
    // The move's steps each ask for what changed to be repainted; the
    // diagram is compared with what the window showed once, as it ends.
    std::optional<wxShapeCanvas::ChangesHold> hold;
    if (wxShapeCanvas* canvas = diagram.GetCanvas())
        hold.emplace(*canvas);
    if (!processor.Submit(command, true) || !pushed || processor.GetCurrentCommand() != command)
        return;
    if (pushed->TakeAfter())
        command->AddState(pushed.release());
}

// Takes back, newest first, the owner changes that a move under
// construction made in the model at once, and forgets their records: a
// gesture refused part way leaves every element in the owner it had.
void TakeBackOwnerRecords(AX_DiagramCommand* command)
{
    auto& pending = PendingOwnerRecords();
    for (auto it = pending.end(); it != pending.begin();) {
        --it;
        if (it->first != command)
            continue;
        it->second->Undo();
        delete it->second;
        it = pending.erase(it);
    }
}

void AppendOwnerRecords(AX_DiagramCommand* command)
{
    auto& pending = PendingOwnerRecords();
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->first == command) {
            command->AddState(it->second);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

AX_EvtHandler::AX_EvtHandler(wxShapeEvtHandler* previous, wxShape* shape)
    : wxShapeEvtHandler(previous, shape)
{
}

AX_EvtHandler::~AX_EvtHandler()
{
    ClearPoints();
}

AX_EvtHandler* AX_EvtHandler::Install(wxShape* shape)
{
    if (!shape)
        return nullptr;
    if (auto* head = dynamic_cast<AX_EvtHandler*>(shape->GetEventHandler()))
        return head;
    auto* handler = new AX_EvtHandler(shape->GetEventHandler(), shape);
    shape->SetEventHandler(handler);
    return handler;
}

void AX_EvtHandler::CopyData(wxShapeEvtHandler& copy)
{
    if (auto* target = dynamic_cast<AX_EvtHandler*>(&copy)) {
        target->m_connectionPending = m_connectionPending;
        target->m_pendingLineKind = m_pendingLineKind;
    }
}

void AX_EvtHandler::SetPendingTool(int lineKind)
{
    m_connectionPending = true;
    m_pendingLineKind = lineKind;
}

void AX_EvtHandler::ClearPendingTool()
{
    m_connectionPending = false;
    m_pendingLineKind = 0;
    s_pendingToolName.clear();
}

const wxString& AX_EvtHandler::GetPendingToolName()
{
    return s_pendingToolName;
}

void AX_EvtHandler::SetPendingToolName(const wxString& name)
{
    s_pendingToolName = name;
}

wxShape* AX_EvtHandler::GetLastRightClickedShape()
{
    return s_lastRightClicked;
}

wxShape* AX_EvtHandler::GetLastClickedShape()
{
    return s_lastClicked;
}

void AX_EvtHandler::SetLastClickedShape(wxShape* shape)
{
    s_lastClicked = shape;
}

void AX_EvtHandler::SetLastRightClickedShape(wxShape* shape)
{
    s_lastRightClicked = shape;
}

// --- clicks ---

void AX_EvtHandler::OnLeftClick(double x, double y, int keys, int)
{
    // A click on a lifeline is one on its object, on a message arrow one on
    // its link.
    if (wxShape* owner = ClickOwner(GetShape())) {
        owner->GetEventHandler()->OnLeftClick(x, y, keys, 0);
        return;
    }
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    IDiagramView* view = DiagramViewOf(shape);
    if (!canvas || !view)
        return;
    if (!shape->IsKindOf(wxCLASSINFO(wxLineShape)))
        s_lastClicked = shape;
    ShapeCanvasDC dc(canvas);
    if (keys == 0) {
        // A plain click selects the shape alone, or leaves nothing selected
        // when it was selected.
        const bool wasSelected = shape->Selected();
        view->SelectAll(false);
        shape->Select(!wasSelected, &dc);
        canvas->RefreshChanges();
        view->SetShapeSelected(shape, !wasSelected);
    } else if (keys & ShapeKey::kShift) {
        const bool select = !shape->Selected();
        shape->Select(select, &dc);
        view->SetShapeSelected(shape, select);
        canvas->RefreshChanges();
    }
}

void AX_EvtHandler::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    // A click on a lifeline is one on its object, on a message arrow one on
    // its link.
    if (wxShape* owner = ClickOwner(GetShape())) {
        owner->GetEventHandler()->OnLeftDoubleClick(x, y, keys, 0);
        return;
    }
    wxShape* shape = GetShape();
    if (!shape)
        return;
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape); element && element->CheckMetaElement()) {
        IDiagramView* view = DiagramViewOf(shape);
        if (view && view->OpenLinkedDiagram(element->GetElementUuid()))
            return;
    }
    EditProperties(wxString());
}

void AX_EvtHandler::OnRightClick(double x, double y, int, int)
{
    // A click on a lifeline is one on its object, on a message arrow one on
    // its link.
    if (wxShape* owner = ClickOwner(GetShape())) {
        owner->GetEventHandler()->OnRightClick(x, y, 0, 0);
        return;
    }
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    if (!canvas)
        return;
    if (!AsLine(shape))
        s_lastRightClicked = shape;
    IDiagramView* view = DiagramViewOf(shape);
    if (view) {
        view->SetClickPosition(static_cast<int>(x), static_cast<int>(y));
        if (!shape->Selected()) {
            ShapeCanvasDC dc(canvas);
            shape->Select(true, &dc);
            canvas->RefreshChanges();
            view->SetShapeSelected(shape, true);
        }
    }

    // The menu's place in window pixels.
    double scaleX = 1.0;
    double scaleY = 1.0;
    {
        ShapeCanvasDC scaled(canvas);
        scaled.GetUserScale(&scaleX, &scaleY);
    }
    int unitX = 0;
    int unitY = 0;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = canvas->GetViewStart();
    const wxPoint at(static_cast<int>(x * scaleX) - start.x * unitX,
                     static_cast<int>(y * scaleY) - start.y * unitY);

    const std::vector<ShapeMenuCheck> checks = ShapeMenuChecks(shape);
    wxMenu* menu = ShapeShell().PopupShapeMenu(shape);
    if (!menu)
        return;
    for (const ShapeMenuCheck& check : checks) {
        if (wxMenuItem* item = menu->FindItem(check.id); item && item->IsCheckable())
            item->Check(check.state);
        if (view)
            view->SetMenuCheckState(check.id, check.state);
    }
    canvas->PopupMenu(menu, at);
}

// --- moving ---

void AX_EvtHandler::AutoScroll(AX_Canvas* canvas)
{
    if (!canvas)
        return;
    if (++s_autoScrollCalls < 5)
        return;
    s_autoScrollCalls = 0;
    const wxPoint mouse = wxGetMousePosition();
    const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
    const wxSize size = canvas->GetClientSize();
    int direction = 0;
    if (mouse.y > origin.y + size.y)
        direction = 2;
    else if (mouse.y < origin.y)
        direction = 1;
    else if (mouse.x > origin.x + size.x)
        direction = 4;
    else if (mouse.x < origin.x)
        direction = 3;
    wxTimer& timer = canvas->GetScrollTimer();
    if (direction == 0) {
        if (timer.IsRunning())
            timer.Stop();
        return;
    }
    if (timer.IsRunning() && canvas->GetScrollDirection() == direction)
        return;
    if (timer.IsRunning())
        timer.Stop();
    canvas->SetScrollDirection(direction);
    timer.Start(80);
}

bool AX_EvtHandler::PassDragToParent(int step, bool draw, double x, double y, int keys)
{
    wxShape* shape = GetShape();
    if (wxShape* owner = LifelineOwner(shape)) {
        const bool connecting =
            step == kBegin ? ShapeShell().IsLineToolSelected() : m_connectionPending;
        if (connecting)
            return false;
        wxShapeEvtHandler* handler = owner->GetEventHandler();
        switch (step) {
        case kBegin: handler->OnBeginDragLeft(x, y, keys, 0); break;
        case kStep: handler->OnDragLeft(draw, x, y, keys, 0); break;
        case kEnd: handler->OnEndDragLeft(x, y, keys, 0); break;
        default: handler->OnCancelDragLeft(x, y, keys, 0); break;
        }
        return true;
    }
    if ((shape->GetSensitivityFilter() & ShapeOp::kDragLeft) == ShapeOp::kDragLeft)
        return false;
    wxShape* parent = shape->GetParent();
    if (!parent)
        return true;
    int attachment = 0;
    double distance = 0.0;
    if (!parent->HitTest(x, y, &attachment, &distance))
        attachment = 0;
    wxShapeEvtHandler* handler = parent->GetEventHandler();
    switch (step) {
    case kBegin: handler->OnBeginDragLeft(x, y, keys, attachment); break;
    case kStep: handler->OnDragLeft(draw, x, y, keys, attachment); break;
    case kEnd: handler->OnEndDragLeft(x, y, keys, attachment); break;
    default: handler->OnCancelDragLeft(x, y, keys, attachment); break;
    }
    return true;
}

wxRealPoint AX_EvtHandler::DragPosition(double x, double y) const
{
    double px = x + s_dragOffset.x;
    double py = y + s_dragOffset.y;
    if (wxShapeCanvas* canvas = GetShape()->GetCanvas())
        canvas->Snap(&px, &py);
    return wxRealPoint(px, py);
}

void AX_EvtHandler::DrawMoveOutlines(wxDC& dc, double x, double y, double dx, double dy)
{
    wxShape* shape = GetShape();
    wxDiagram* diagram = shape->GetCanvas() ? shape->GetCanvas()->GetDiagram() : nullptr;
    oglBeginFeedback(dc);
    double w = 0.0;
    double h = 0.0;
    shape->GetBoundingBoxMax(&w, &h);
    shape->GetEventHandler()->OnDrawOutline(dc, x, y, w, h);
    if (diagram) {
        // The shapes outlined along with this one, in drawing order. Each
        // step of a drag outlines the same ones: they are found again only
        // once the selection or the diagram's shapes changed.
        struct Outlined
        {
            const wxShape* dragged = nullptr;
            const wxDiagram* diagram = nullptr;
            std::uint64_t changes = 0;
            std::vector<wxShape*> shapes;
        };
        static Outlined outlined;
        if (outlined.dragged != shape || outlined.diagram != diagram ||
            outlined.changes != ShapeSelectionChanges()) {
            outlined.shapes.clear();
            for (wxShape* other : *diagram->GetShapeList())
                if (other != shape && InSelection(other) && !AsLine(other))
                    outlined.shapes.push_back(other);
            outlined.dragged = shape;
            outlined.diagram = diagram;
            outlined.changes = ShapeSelectionChanges();
        }
        for (wxShape* other : outlined.shapes) {
            other->GetBoundingBoxMax(&w, &h);
            other->GetEventHandler()->OnDrawOutline(dc, other->GetX() + dx, other->GetY() + dy, w, h);
        }
    }
    auto* element = dynamic_cast<AX_ElementShape*>(shape);
    if (element && element->GetIconMode() && element->GetNameLabel()) {
        AX_IconLabelShape* label = element->GetNameLabel();
        label->GetBoundingBoxMax(&w, &h);
        label->GetEventHandler()->OnDrawOutline(dc, label->GetX() + dx, label->GetY() + dy, w, h);
    }
}

void AX_EvtHandler::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    wxShape* shape = GetShape();
    if (!shape || PassDragToParent(kBegin, false, x, y, keys))
        return;
    wxShapeCanvas* canvas = shape->GetCanvas();
    if (!canvas)
        return;
    if (auto* diagramCanvas = dynamic_cast<AX_Canvas*>(canvas);
        diagramCanvas && diagramCanvas->GetScrollTimer().IsRunning())
        diagramCanvas->GetScrollTimer().Stop();
    if (DragsItself(shape)) {
        if (GetPreviousHandler())
            GetPreviousHandler()->OnBeginDragLeft(x, y, keys, attachment);
        return;
    }
    if (BeginConnectionFromPalette(x, y, keys, attachment))
        return;
    // A line tool starts a line or does nothing: it never moves a shape.
    if (ShapeShell().IsLineToolSelected())
        return;
    IDiagramView* view = DiagramViewOf(shape);
    if (view)
        view->ResetDropTarget(false);
    if (!view || !canvas->GetDiagram())
        return;

    ShapeCanvasDC dc(canvas);
    if (!shape->Selected()) {
        view->SelectAll(false);
        shape->Select(true, &dc);
        canvas->RefreshChanges();
        view->SetShapeSelected(shape, true);
    }
    // Inner shapes of the selected containers move along with them.
    view->SelectInnerShapes(true);
    view->SelectEnclosedShapes();

    s_dragOffset = wxRealPoint(shape->GetX() - x, shape->GetY() - y);
    s_dragStart = wxRealPoint(shape->GetX(), shape->GetY());
    wxRealPoint at = DragPosition(x, y);
    // The first outline of an entry or exit point stands where the drag
    // steps put theirs, on its state's border, so that the next step wipes it.
    if (auto* state = dynamic_cast<AX_StateShape*>(shape))
        state->SnapToParentBorder(false, &at.x, &at.y);
    DrawMoveOutlines(dc, at.x, at.y, at.x - s_dragStart.x, at.y - s_dragStart.y);

    if (auto* node = dynamic_cast<AX_MShape*>(shape); node && !node->GetContainerId().empty())
        ShowShapeStatus(_("Hold CTRL to move element outside the container"));
    ShowCursor(canvas, AX_Settings::kHandCursor, wxCURSOR_HAND);
    canvas->CaptureGestureMouse();
}

void AX_EvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    wxShape* shape = GetShape();
    if (!shape || PassDragToParent(kStep, draw, x, y, keys))
        return;
    wxShapeCanvas* canvas = shape->GetCanvas();
    if (!canvas)
        return;
    auto* diagramCanvas = dynamic_cast<AX_Canvas*>(canvas);
    if (draw)
        AutoScroll(diagramCanvas);
    if (DragsItself(shape)) {
        if (GetPreviousHandler())
            GetPreviousHandler()->OnDragLeft(draw, x, y, keys, attachment);
        return;
    }
    if (m_connectionPending) {
        OnConnectDrag(draw, x, y, keys, attachment);
        return;
    }
    // A press with a line tool that started no line (on a shape that holds
    // none, or handed on from a label) draws no move outline.
    if (ShapeShell().IsLineToolSelected())
        return;
    IDiagramView* view = DiagramViewOf(shape);
    if (!view || !canvas->GetDiagram())
        return;

    ShapeCanvasDC dc(canvas);
    wxRealPoint at = DragPosition(x, y);
    if (auto* port = dynamic_cast<AX_PortShape*>(shape)) {
        // A port slides along its owner's border; its outline turns with the
        // edge it would land on.
        bool horizontal = port->IsOnHorizontalEdge();
        port->SnapToOwner(false, &at.x, &at.y, &horizontal);
        double w = 0.0;
        double h = 0.0;
        port->GetBoundingBoxMax(&w, &h);
        if (horizontal != port->IsOnHorizontalEdge())
            std::swap(w, h);
        if (!diagramCanvas || !diagramCanvas->GetScrollTimer().IsRunning()) {
            oglBeginFeedback(dc);
            port->GetEventHandler()->OnDrawOutline(dc, at.x, at.y, w, h);
        }
        return;
    }
    // Entry and exit points slide along their state's border.
    if (auto* state = dynamic_cast<AX_StateShape*>(shape))
        state->SnapToParentBorder(false, &at.x, &at.y);
    const double dx = at.x - s_dragStart.x;
    const double dy = at.y - s_dragStart.y;
    IDiagramDocument* document = DiagramDocumentOf(shape);
    if (draw && document && document->GetDiagramKind() != 8)
        view->HighlightDropContainer(dc, shape, at.x, at.y);
    if (!diagramCanvas || !diagramCanvas->GetScrollTimer().IsRunning())
        DrawMoveOutlines(dc, at.x, at.y, dx, dy);
}

void AX_EvtHandler::OnCancelDragLeft(double x, double y, int keys, int attachment)
{
    wxShape* shape = GetShape();
    if (!shape || PassDragToParent(kCancel, false, x, y, keys))
        return;
    GestureEnd end(shape->GetCanvas());
    if (DragsItself(shape)) {
        if (GetPreviousHandler())
            GetPreviousHandler()->OnCancelDragLeft(x, y, keys, attachment);
        return;
    }
    if (IDiagramView* view = DiagramViewOf(shape))
        view->ResetDropTarget(true);
    if (m_connectionPending) {
        if (auto* canvas = dynamic_cast<AX_Canvas*>(shape->GetCanvas()))
            canvas->SetPendingConnection(nullptr);
        if (shape->GetCanvas())
            shape->GetCanvas()->GetFeedbackLayer().Clear();
    }
    ClearPendingTool();
    ClearPoints();
    ShowShapeStatus(wxString());
}

void AX_EvtHandler::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    wxShape* shape = GetShape();
    if (!shape || PassDragToParent(kEnd, false, x, y, keys))
        return;
    wxShapeCanvas* canvas = shape->GetCanvas();
    GestureEnd end(canvas);
    IDiagramView* view = DiagramViewOf(shape);
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!view || !diagram)
        return;
    if (m_connectionPending) {
        MarkModelModified();
        Connect(x, y, keys, attachment);
        return;
    }
    if (DragsItself(shape)) {
        MarkModelModified();
        if (GetPreviousHandler())
            GetPreviousHandler()->OnEndDragLeft(x, y, keys, attachment);
        return;
    }
    // The end of a line tool's gesture that started no line: nothing moves,
    // and whatever feedback it left goes.
    if (ShapeShell().IsLineToolSelected()) {
        if (canvas)
            canvas->GetFeedbackLayer().Clear();
        return;
    }
    MarkModelModified();
    view->ResetDropTarget(true);
    AX_CommandProcessor* processor = ProcessorOf(view);
    if (!CurrentModel() || !processor)
        return;

    ShapeCanvasDC dc(canvas);
    dc.SetLogicalFunction(wxCOPY);
    wxRealPoint at = DragPosition(x, y);
    at.x = NotBelowZero(at.x);
    at.y = NotBelowZero(at.y);
    auto* port = dynamic_cast<AX_PortShape*>(shape);
    if (port)
        port->SnapToOwner(false, &at.x, &at.y);
    if (auto* state = dynamic_cast<AX_StateShape*>(shape)) {
        state->SnapToParentBorder(false, &at.x, &at.y);
        at.x = NotBelowZero(at.x);
        at.y = NotBelowZero(at.y);
    }
    const double dx = at.x - s_dragStart.x;
    const double dy = at.y - s_dragStart.y;

    auto* node = dynamic_cast<AX_MShape*>(shape);
    const bool draggedNested = node && !node->GetContainerId().empty();
    // The shapes that could take the moved ones in, found once for the
    // gesture. A nested dragged shape deselects the others as it goes, which
    // makes them candidates: then the diagram is asked each time.
    // Selecting and moving may change the list: walk a copy of it.
    const std::vector<wxShape*> shapes(diagram->GetShapeList()->begin(),
                                       diagram->GetShapeList()->end());
    std::optional<ContainerCandidates> candidates;
    if (!draggedNested)
        candidates.emplace(shapes);
    s_containerCandidates = candidates ? &*candidates : nullptr;
    struct CandidatesEnd
    {
        ~CandidatesEnd() { s_containerCandidates = nullptr; }
    } candidatesEnd;
    // The record of one moved shape: its position alone where that is all
    // the move changes, else a copy of its state at the new place.
    auto recordOf = [&](wxShape* moved, double toX, double toY) -> AX_CommandState* {
        // A swimlane only moves sideways: it always hangs from the top.
        if (dynamic_cast<AX_SwimlaneShape*>(moved))
            toY = moved->GetY();
        if (candidates && MovesOnlyPosition(moved, *candidates) && !candidates->MayHold(toX, toY))
            return new AX_MoveState(moved, toX, toY);
        wxShape* movedCopy = moved->CreateNewCopy(true, true);
        if (!movedCopy)
            return nullptr;
        movedCopy->SetX(toX);
        movedCopy->SetY(toY);
        return new AX_CommandState(kStateMove, movedCopy, moved);
    };

    AX_CommandState* first = recordOf(shape, at.x, at.y);
    if (!first)
        return;
    auto* command = new AX_DiagramCommand(_("Move"), diagram, first, true);
    // Only a shape that may land in or leave a container looks for one.
    bool refused = false;
    auto reparent = [&](wxShape* moved, AX_CommandState* state) {
        return state->GetSavedShape() &&
               Reparent(moved, state->GetSavedShape(), keys, command, &refused);
    };
    // A shape of the gesture may not go where it was dropped (its new owner
    // holds its name): the whole gesture is refused and nothing moves, the
    // shapes that went before it into a new owner included.
    auto refuse = [&] {
        TakeBackOwnerRecords(command);
        delete command;
        canvas->GetFeedbackLayer().Clear();
    };
    bool nested = reparent(shape, first);
    if (refused) {
        refuse();
        return;
    }
    first->GetMovedShapeIds().push_back(shape->GetId());
    std::vector<wxShape*> movedShapes{shape};
    for (wxShape* other : shapes) {
        if (other == shape || !InSelection(other) || AsLine(other))
            continue;
        AX_CommandState* state = recordOf(other, NotBelowZero(other->GetX() + dx),
                                          NotBelowZero(other->GetY() + dy));
        if (!state)
            continue;
        first->GetMovedShapeIds().push_back(other->GetId());
        movedShapes.push_back(other);
        if (draggedNested) {
            other->Select(false, &dc);
            canvas->RefreshChanges();
            view->SetShapeSelected(other, false);
        }
        command->AddState(state);
        if (auto* otherNode = dynamic_cast<AX_MShape*>(other);
            otherNode && otherNode->GetContainerId().empty())
            nested = reparent(other, state) || nested;
        if (refused) {
            refuse();
            return;
        }
    }
    first->SetNestingChanged(nested);

    // Lines whose both ends move keep their bend points with them. Such a
    // line hangs on a selected shape: those lines are found first, and the
    // diagram is walked, for the drawing order, only when there are any.
    std::unordered_set<wxShape*> bentLines;
    for (wxShape* selected : SelectedShapes())
        for (wxLineShape* line : selected->GetLines())
            if (line->GetFrom() && line->GetTo() && line->GetFrom()->Selected() &&
                line->GetTo()->Selected() && line->GetLineControlPoints() &&
                line->GetLineControlPoints()->size() > 2)
                bentLines.insert(line);
    static const std::vector<wxShape*> none;
    for (wxShape* item : bentLines.empty() ? none : shapes) {
        if (bentLines.count(item) == 0)
            continue;
        wxLineShape* line = AsLine(item);
        if (!line)
            continue;
        auto* lineCopy = dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true));
        if (!lineCopy)
            continue;
        if (wxLinePointList* points = lineCopy->GetLineControlPoints())
            for (wxRealPoint& point : *points) {
                point.x += dx;
                point.y += dy;
            }
        command->AddState(new AX_CommandState(kStateLineMove, lineCopy, line));
        line->Erase(dc);
    }

    // Containers that hold a moved shape before or after the move are fitted
    // to their contents afterwards; their present state goes with the command.
    if (auto* document = DiagramDocumentOf(shape)) {
        for (wxShape* moved : movedShapes) {
            wxShape* top = document->GetTopContainer(moved);
            if (top && top != moved)
                AddContainerRecord(top, command);
        }
    }

    std::vector<wxShape*> straightLines;
    for (wxLineShape* line : shape->GetLines())
        if (line->GetMaintainStraightLines()) {
            first->GetStraightLineIds().push_back(line->GetId());
            if (bentLines.count(line) == 0)
                straightLines.push_back(line);
        }

    FinishMoveCommand(command);
    canvas->ReleaseGestureMouse();
    canvas->SetCursor(wxNullCursor);
    SubmitMove(*processor, command, *diagram, std::move(straightLines));
    // The port takes the size of the edge it landed on.
    if (port && port->GetCanvas())
        port->SnapToOwner(true);
}

void AX_EvtHandler::FinishMoveCommand(AX_DiagramCommand* command)
{
    AppendOwnerRecords(command);
}

bool AX_EvtHandler::MoveElementTo(MElement* element, const wxString& ownerUuid,
                                  AX_DiagramCommand* command, const wxString& failure)
{
    MModel* model = CurrentModel();
    const wxString uuid = element->GetUuid();
    const wxString oldOwner = element->GetOwnerUuid();
    const wxString remembered = element->GetOwnerContainerUuid(false);
    const wxString scopedName = element->GetScopedName();
    // The new owner may hold an element of that name already.
    if (AX_ModelManager* manager = ShapeModelManager();
        !manager || !manager->CheckNameFreeUnder(element, ownerUuid))
        return false;
    wxString description;
    if (!model->MoveElement(uuid, ownerUuid, false, description)) {
        Prompt().MessageBox(failure + scopedName, _("Problem"), wxOK | wxICON_ERROR);
        return false;
    }
    DiagramStore().ShowMovedElement(uuid, remembered);
    // The model moved at once so that the outcome decides the nesting; the
    // record moves it back on undo and again on redo.
    command->InsertState(
        new AX_OwnerChangeState(uuid, oldOwner, ownerUuid, AX_OwnerChangeState::kOnDo));
    PendingOwnerRecords().emplace_back(
        command, new AX_OwnerChangeState(uuid, oldOwner, ownerUuid, AX_OwnerChangeState::kOnUndo));
    return true;
}

bool AX_EvtHandler::Reparent(wxShape* shape, wxShape* copy, int keys, AX_DiagramCommand* command,
                             bool* refused)
{
    wxShape* own = GetShape();
    if (!own || !shape || !copy || !command)
        return false;
    wxShapeCanvas* canvas = own->GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    IDiagramDocument* document = DiagramDocumentOf(own);
    if (!diagram || !document || !DiagramViewOf(own) || document->LocksInnerElements())
        return false;
    if (auto* element = dynamic_cast<AX_ElementShape*>(own); element && element->m_lockInner)
        return false;
    if (document->GetDiagramKind() == 8)
        return false;
    auto* nodeCopy = dynamic_cast<AX_MShape*>(copy);
    const auto* elementCopy = dynamic_cast<AX_ElementShape*>(copy);
    if (!nodeCopy || dynamic_cast<AX_PortShape*>(copy) || dynamic_cast<AX_PartShape*>(copy) ||
        (elementCopy && elementCopy->GetSymbolKind() == SymbolKind::Object))
        return false;
    MModel* model = CurrentModel();
    MElement* element = model ? model->FindElement(nodeCopy->GetElementUuid()) : nullptr;
    if (!element)
        return false;

    bool changed = false;
    const bool control = (keys & ShapeKey::kControl) != 0;
    // An entry or exit point stays on the border of its state; only with
    // CTRL held does it leave it.
    if (const auto* state = dynamic_cast<const AX_StateShape*>(copy);
        state && state->IsBorderPoint() && !state->GetContainerId().empty() && !control)
        return false;
    const wxString oldOwner = element->GetOwnerUuid();
    wxShape* container =
        s_containerCandidates && !s_containerCandidates->MayHold(copy->GetX(), copy->GetY())
            ? nullptr
            : document->FindContainerAt(copy, 0.0, 0.0, -10.0);
    auto* containerNode = dynamic_cast<AX_MShape*>(container);

    if (!control && containerNode) {
        const wxString newOwner = containerNode->GetElementUuid();
        const wxString oldContainer = nodeCopy->GetContainerId();
        if (dynamic_cast<AX_ElementShape*>(copy))
            RemoveNestingLinks(copy, command);
        nodeCopy->SetContainerId(container->GetId());
        // The container stops following its contents' texts; the record
        // keeps its former state for undo.
        if (AX_CommandState* state = AddContainerRecord(container, command))
            if (auto* saved = dynamic_cast<AX_MShape*>(state->GetSavedShape()))
                saved->SetAutosize(false);
        if (!newOwner.empty() && newOwner != oldOwner) {
            changed = true;
            MElement* owner = model->FindElement(newOwner);
            if (!owner || !model->CanOwn(owner, element)) {
                nodeCopy->SetContainerId(wxString());
            } else if (!MoveElementTo(element, newOwner, command,
                                      _("Moving element failed!\nName: "))) {
                // Refused: the shape stays where it was, in its container.
                nodeCopy->SetContainerId(oldContainer);
                copy->SetX(shape->GetX());
                copy->SetY(shape->GetY());
                if (refused)
                    *refused = true;
                return false;
            }
        }
        return changed;
    }

    // A shape at top level stays there; only a nested one looks further.
    if (nodeCopy->GetContainerId().empty())
        return false;
    if (document->FindContainerAt(copy, 0.0, 0.0, control ? 0.0 : 300.0))
        return false;
    changed = true;
    if (dynamic_cast<AX_ElementShape*>(copy))
        RemoveNestingLinks(copy, command);
    if (control) {
        MElement* owner = model->FindElement(oldOwner);
        if (owner) {
            const wxString allowed = model->FindAllowedOwner(owner->GetOwnerUuid(), element);
            if (MElement* above = model->FindElement(allowed))
                owner = above;
            if (model->CanOwn(owner, element))
                MoveElementTo(element, owner->GetUuid(), command,
                              _("Unnesting element failed!\nName: "));
        }
    } else {
        // The element stays in its owner: a nesting link shows where it
        // belongs.
        auto* containerShape =
            dynamic_cast<AX_ElementShape*>(diagram->FindShape(nodeCopy->GetContainerId()));
        auto* liveShape = dynamic_cast<AX_ElementShape*>(shape);
        MElement* containerElement =
            containerShape ? model->FindElement(containerShape->GetElementUuid()) : nullptr;
        if (containerShape && liveShape && containerShape != liveShape && containerElement &&
            element->GetOwnerUuid() == containerElement->GetUuid() &&
            model->CanOwn(containerElement, element))
            AddNestingLink(containerShape, shape, command);
    }
    nodeCopy->SetContainerId(wxString());
    return changed;
}

void AX_EvtHandler::AddNestingLink(wxShape* container, wxShape* shape, AX_DiagramCommand* command)
{
    auto* containerNode = dynamic_cast<AX_MShape*>(container);
    auto* shapeNode = dynamic_cast<AX_MShape*>(shape);
    if (!container || !shape || !command)
        return;
    if (containerNode && shapeNode && containerNode->GetElementUuid() == shapeNode->GetElementUuid())
        return;
    auto* line = new AX_RelationshipShape;
    line->AssignNewIds();
    Install(line);
    line->MakeLineControlPoints(2);
    for (wxRealPoint& point : *line->GetLineControlPoints())
        point = wxRealPoint(-999.0, -999.0);
    line->SetFrom(shape);
    line->SetTo(container);
    line->SetAttachments(0, 0);
    line->SetMaintainStraightLines(true);
    line->SetLineKind(kNestingLinkKind);
    line->StoreLineKind(kNestingLinkKind);
    line->SetElementUuid(wxString());
    line->SetHasElement(false);
    auto* state = new AX_CommandState(kStateAddLineSelected, line, nullptr);
    state->SetElementFlag(false);
    command->AddState(state);
}

void AX_EvtHandler::RemoveNestingLinks(wxShape* shape, AX_DiagramCommand* command)
{
    if (!shape || !command)
        return;
    for (wxLineShape* line : shape->GetLines()) {
        if (!IsNestingLink(line) || !line->GetTo() || !line->GetFrom() ||
            line->GetFrom()->GetId() != shape->GetId() || command->FindState(line))
            continue;
        auto* state = new AX_CommandState(kStateCut, nullptr, line);
        state->SetElementFlag(false);
        command->AddState(state);
    }
}

// --- sizing and attachments ---

// Lines and swimlanes size through their own handles: a swimlane's handle
// moves the whole bar. The handles of a stop mark only show its selection:
// drags on them do nothing.

namespace {

bool SizesItself(wxShape* shape)
{
    return AsLine(shape) || dynamic_cast<AX_SwimlaneShape*>(shape) != nullptr;
}

} // namespace

void AX_EvtHandler::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                          int attachment)
{
    wxShape* shape = GetShape();
    if (!pt || !shape)
        return;
    if (dynamic_cast<AX_StopShape*>(shape))
        return;
    if (SizesItself(shape)) {
        if (GetPreviousHandler())
            GetPreviousHandler()->OnSizingBeginDragLeft(pt, x, y, keys, attachment);
        return;
    }
    shape->wxShape::OnSizingBeginDragLeft(pt, x, y, keys, attachment);
    if (wxShapeCanvas* canvas = shape->GetCanvas())
        ShowCursor(canvas, AX_Settings::kHandCursor, wxCURSOR_HAND);
}

void AX_EvtHandler::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys,
                                     int attachment)
{
    wxShape* shape = GetShape();
    if (!pt || !shape)
        return;
    if (dynamic_cast<AX_StopShape*>(shape))
        return;
    if (SizesItself(shape)) {
        if (GetPreviousHandler())
            GetPreviousHandler()->OnSizingDragLeft(pt, draw, x, y, keys, attachment);
        return;
    }
    shape->wxShape::OnSizingDragLeft(pt, draw, x, y, keys, attachment);
}

void AX_EvtHandler::OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                           int attachment)
{
    wxShape* shape = GetShape();
    if (!shape)
        return;
    GestureEnd end(shape->GetCanvas());
    if (GetPreviousHandler())
        GetPreviousHandler()->OnSizingCancelDragLeft(pt, x, y, keys, attachment);
}

namespace {

// The side of a box that a handle drag moved, from the edge that stayed at
// `fixed`, with the size already whole: the centre a whole unit too (the
// layout record keeps whole units, and a centre cut by half a unit moves
// the texts drawn from it), the size one unit more when that keeps the edge
// that stayed where it was, or else the centre at the nearest whole unit.
void WholeSpan(double fixed, double& size, double& centre)
{
    const double side = centre >= fixed ? 1.0 : -1.0;
    centre = fixed + side * size / 2.0;
    if (centre == std::round(centre))
        return;
    const double wider = fixed + side * (size + 1.0) / 2.0;
    if (wider == std::round(wider)) {
        size += 1.0;
        centre = wider;
        return;
    }
    centre = std::round(centre);
}

} // namespace

void AX_EvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys,
                                        int attachment)
{
    wxShape* shape = GetShape();
    if (!pt || !shape) {
        if (shape)
            GestureEnd end(shape->GetCanvas());
        return;
    }
    if (SizesItself(shape)) {
        if (GetPreviousHandler())
            GetPreviousHandler()->OnSizingEndDragLeft(pt, x, y, keys, attachment);
        return;
    }
    wxShapeCanvas* canvas = shape->GetCanvas();
    GestureEnd end(canvas);
    if (dynamic_cast<AX_StopShape*>(shape))
        return;
    IDiagramView* view = DiagramViewOf(shape);
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    AX_CommandProcessor* processor = ProcessorOf(view);
    if (!diagram || !processor)
        return;
    canvas->ReleaseGestureMouse();
    canvas->SetCursor(wxNullCursor);

    std::unique_ptr<wxShape> copy(shape->CreateNewCopy(true, true));
    if (!copy)
        return;
    // Whole units, as the layout record keeps them: let go on a zoomed
    // canvas, a handle gives sizes such as 257.5, which would come back a
    // unit smaller after saving and reopening.
    double width = std::round(wxControlPoint::sizingEndWidth);
    double height = std::round(wxControlPoint::sizingEndHeight);
    double centreX = wxControlPoint::sizingPosX;
    double centreY = wxControlPoint::sizingPosY;
    if (!shape->GetCentreResize()) {
        if (pt->m_type != HandleKind::kVertical)
            WholeSpan(wxControlPoint::sizingStartX, width, centreX);
        if (pt->m_type != HandleKind::kHorizontal)
            WholeSpan(wxControlPoint::sizingStartY, height, centreY);
    }
    copy->SetSize(width, height, true);
    if (!shape->GetCentreResize()) {
        copy->SetX(NotBelowZero(centreX));
        copy->SetY(NotBelowZero(centreY));
    }
    // A drag released back on its handle, or one that never got past the
    // shape's own limits, changes nothing and leaves nothing to undo.
    double handleWidth = 0.0;
    double handleHeight = 0.0;
    pt->GetBoundingBoxMin(&handleWidth, &handleHeight);
    const bool backOnHandle =
        std::abs(x - (shape->GetX() + pt->m_xoffset)) <= handleWidth / 2.0 &&
        std::abs(y - (shape->GetY() + pt->m_yoffset)) <= handleHeight / 2.0;
    if (backOnHandle || SameBox(*shape, *copy))
        return;
    // The user's size holds from now on: a shape that sized itself to its
    // texts would shrink back at its next refresh.
    if (auto* node = dynamic_cast<AX_MShape*>(copy.get()))
        node->SetAutosize(false);
    else if (auto* box = dynamic_cast<AX_BoxShape*>(copy.get()))
        box->SetAutosize(false);
    MarkModelModified();
    // The framework's own end step would resize the live shape; the command
    // does it instead.
    processor->Submit(
        new AX_DiagramCommand(_("Size"), diagram,
                              new AX_CommandState(kStateSize, copy.release(), shape), true),
        true);
}

void AX_EvtHandler::OnEndSize(double, double)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    IDiagramDocument* document = DiagramDocumentOf(shape);
    if (!canvas || !DiagramViewOf(shape) || !document)
        return;
    MarkModelModified();
    ShapeCanvasDC dc(canvas);
    shape->RebuildText();
    for (wxLineShape* line : std::vector<wxLineShape*>(shape->GetLines())) {
        auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(line);
        if (!relationship || !relationship->GetMaintainStraightLines())
            continue;
        relationship->Straighten(nullptr);
        relationship->RecomputeEnds();
        relationship->GetEventHandler()->OnRerouteLink(dc);
    }
    canvas->RefreshChanges();
}

void AX_EvtHandler::OnChangeAttachment(int attachment, wxLineShape* line,
                                       const std::vector<wxLineShape*>& ordering)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    IDiagramView* view = DiagramViewOf(shape);
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    AX_CommandProcessor* processor = ProcessorOf(view);
    if (!line || !diagram || !processor)
        return;
    MarkModelModified();
    auto* command = new AX_DiagramCommand(_("Change attachment"), diagram, nullptr, true);
    auto* lineCopy = dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true));
    if (lineCopy) {
        if (line->GetTo() == shape)
            lineCopy->SetAttachmentTo(attachment);
        else
            lineCopy->SetAttachmentFrom(attachment);
        command->AddState(new AX_CommandState(kStateLineAttachments, lineCopy, line));
    }
    if (wxShape* shapeCopy = shape->CreateNewCopy(true, true)) {
        shapeCopy->ApplyAttachmentOrdering(ordering);
        command->AddState(new AX_CommandState(kStateShapeAttachments, shapeCopy, shape));
    }
    processor->Submit(command, true);
}

// --- refresh after a command ---

namespace {

struct HeldMoveRefreshes
{
    int depth = 0;
    std::vector<IDiagramView*> views;
    std::vector<IDiagramDocument*> documents;
    // Set when a held command may have changed texts of shapes it did not
    // move; else the shapes of its move records.
    bool rebuildAll = false;
    // How many callers build the texts of the command they run themselves.
    int callerTexts = 0;
    std::vector<wxShape*> moved;
    // The shape ids that some shape of `indexed` names as its container.
    const wxDiagram* indexed = nullptr;
    std::unordered_set<wxString> containerIds;
};

HeldMoveRefreshes& HeldRefreshes()
{
    static HeldMoveRefreshes held;
    return held;
}

// Gathers the shape's inner shapes again. While refreshes are held the records
// have all been run and no container id changes, so one walk of the diagram
// tells which shapes hold others: any other shape gets an empty list without
// a walk of its own.
void CollectInnerShapesOf(IDiagramDocument* document, const wxDiagram* diagram, wxShape* shape)
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    HeldMoveRefreshes& held = HeldRefreshes();
    if (node && held.depth > 0) {
        if (held.indexed != diagram) {
            held.containerIds.clear();
            for (wxShape* listed : *diagram->GetShapeList())
                if (auto* inner = KindCast<AX_MShape>(listed);
                    inner && !inner->GetContainerId().empty())
                    held.containerIds.insert(inner->GetContainerId());
            held.indexed = diagram;
        }
        if (held.containerIds.count(node->GetId()) == 0) {
            node->GetInnerShapes().clear();
            return;
        }
    }
    document->CollectInnerShapes(shape);
}

// The refresh after a moved shape: at once, or once for the whole command
// while refreshes are held.
void RefreshAfterMove(IDiagramDocument* document)
{
    HeldMoveRefreshes& held = HeldRefreshes();
    if (held.depth == 0) {
        document->RefreshChanges(true);
        return;
    }
    if (std::find(held.documents.begin(), held.documents.end(), document) == held.documents.end())
        held.documents.push_back(document);
}

// The refresh after a command that only moved shapes: the texts of the moved
// shapes' lines and of the moved containers (fitted to their contents after
// their records ran) are rebuilt, in drawing order and with the second pass
// of element shapes a full refresh makes, and the diagram is redrawn. Any
// other moved shape had its texts rebuilt by its own record where it stands
// now; the texts of every other shape are what they were.
void RefreshMovedShapes(IDiagramDocument* document, const std::vector<wxShape*>& moved)
{
    wxShapeCanvas* canvas = nullptr;
    std::unordered_set<wxShape*> shapes;
    std::unordered_set<wxShape*> lines;
    for (wxShape* shape : moved) {
        if (DiagramDocumentOf(shape) != document)
            continue;
        canvas = shape->GetCanvas();
        auto* node = dynamic_cast<AX_MShape*>(shape);
        if (!node || !node->GetInnerShapes().empty())
            shapes.insert(shape);
        for (wxLineShape* line : shape->GetLines())
            lines.insert(line);
    }
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!diagram) {
        document->RefreshChanges(true);
        return;
    }
    {
        ShapeCanvasDC dc(canvas);
        std::vector<AX_ElementShape*> elements;
        // A line's texts depend on the line alone: the lines are rebuilt
        // first, and the list is walked for drawing order only when other
        // shapes are to be rebuilt. The set is asked before the shape: most
        // shapes of the list are not in it, and asking a shape reaches into
        // its memory.
        for (wxShape* line : lines)
            if (line->GetCanvas() && diagram->ContainsShape(line))
                line->RebuildText();
        static const wxShapeList none;
        const wxShapeList& walked = shapes.empty() ? none : *diagram->GetShapeList();
        for (wxShape* shape : walked) {
            if (shapes.count(shape) == 0 || !shape || !shape->GetCanvas())
                continue;
            shape->RebuildText();
            if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
                elements.push_back(element);
        }
        for (AX_ElementShape* element : elements)
            element->RebuildText(dc);
    }
    document->RefreshChanges(false);
}

// After a move, nested shapes that were selected along with their container
// are deselected: at once, or once for the whole command while held.
void DeselectNestedAfterMove(IDiagramView* view)
{
    HeldMoveRefreshes& held = HeldRefreshes();
    if (held.depth == 0) {
        view->SelectInnerShapes(false);
        return;
    }
    if (std::find(held.views.begin(), held.views.end(), view) == held.views.end())
        held.views.push_back(view);
}

} // namespace

void AX_EvtHandler::HoldMoveRefreshes(bool shapesOnly)
{
    HeldMoveRefreshes& held = HeldRefreshes();
    ++held.depth;
    if (!shapesOnly)
        held.rebuildAll = true;
}

void AX_EvtHandler::ReleaseMoveRefreshes()
{
    HeldMoveRefreshes& held = HeldRefreshes();
    if (held.depth == 0 || --held.depth > 0)
        return;
    const std::vector<IDiagramView*> views = std::move(held.views);
    const std::vector<IDiagramDocument*> documents = std::move(held.documents);
    held.views.clear();
    held.documents.clear();
    held.indexed = nullptr;
    held.containerIds.clear();
    const bool rebuildAll = held.rebuildAll;
    const std::vector<wxShape*> moved = std::move(held.moved);
    held.rebuildAll = false;
    held.moved.clear();
    for (IDiagramView* view : views)
        view->SelectInnerShapes(false);
    for (IDiagramDocument* document : documents) {
        if (rebuildAll)
            document->RefreshChanges(held.callerTexts == 0);
        else
            RefreshMovedShapes(document, moved);
    }
}

AX_EvtHandler::CallerBuildsTexts::CallerBuildsTexts()
{
    ++HeldRefreshes().callerTexts;
}

AX_EvtHandler::CallerBuildsTexts::~CallerBuildsTexts()
{
    --HeldRefreshes().callerTexts;
}

void AX_EvtHandler::OnStateRestored(AX_CommandState* state, MElement* saved)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    IDiagramView* view = DiagramViewOf(shape);
    IDiagramDocument* document = DiagramDocumentOf(shape);
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!state || !canvas || !view || !document || !diagram)
        return;
    wxString uuid;
    if (auto* node = dynamic_cast<AX_MShape*>(shape))
        uuid = node->GetElementUuid();
    else if (auto* line = dynamic_cast<AX_MLineShape*>(shape); line && line->HasElement())
        uuid = line->GetElementUuid();

    ShapeCanvasDC dc(canvas);
    switch (state->GetKind()) {
    case kStateProperties: {
        if (!uuid.empty()) {
            DiagramStore().UpdateTreeItem(uuid);
            MModel* model = CurrentModel();
            MElement* element = model ? model->FindElement(uuid) : nullptr;
            // Classes and interfaces whose member lists changed get their
            // tree items rebuilt.
            auto* before = dynamic_cast<MClass*>(saved);
            auto* now = dynamic_cast<MClass*>(element);
            if (before && now &&
                (!MElement::ElementListsEqual(before->m_attributes, now->m_attributes) ||
                 !MElement::ElementListsEqual(before->m_operations, now->m_operations)))
                DiagramStore().RefreshTreeSubtree(now->GetOwnerUuid());
        }
        shape->RebuildText();
        view->TuneContainerSize(shape);
        document->Refresh(true);
        break;
    }
    case kStateMove: {
        // The containers' inner-shape lists follow the nesting first, so that
        // fitting a container sees what it holds now.
        // Taking a state drops a shape's inner-shape list: it is collected
        // again, all of them when the nesting changed.
        if (state->GetNestingChanged())
            document->RebuildInnerShapes();
        else
            CollectInnerShapesOf(document, diagram, shape);
        std::set<wxShape*> fitted;
        // Only the first record of a move lists the moved shapes.
        const wxShapeList& listed = *diagram->GetShapeList();
        const ShapeIndex index(listed, state->GetMovedShapeIds());
        for (const wxString& id : state->GetMovedShapeIds()) {
            wxShape* moved = index.Find(id);
            if (!moved)
                continue;
            wxShape* top = document->GetTopContainer(moved);
            if (!top || fitted.insert(top).second)
                view->TuneContainerSize(moved);
            if (auto* element = dynamic_cast<AX_ElementShape*>(moved))
                for (wxShape* port : element->GetPorts())
                    port->Select(false, &dc);
            moved->MoveLinks(dc, true);
        }
        DeselectNestedAfterMove(view);
        const ShapeIndex lines(listed, state->GetStraightLineIds());
        for (const wxString& id : state->GetStraightLineIds())
            if (auto* line = dynamic_cast<AX_BaseRelationshipShape*>(lines.Find(id))) {
                const AX_BaseRelationshipShape::RoutingModeScope rerouting(
                    AX_BaseRelationshipShape::RoutingMode::ReroutingAfterMove);
                line->GetEventHandler()->OnRerouteLink(dc);
            }
        if (HeldRefreshes().depth > 0)
            HeldRefreshes().moved.push_back(shape);
        RefreshAfterMove(document);
        break;
    }
    case kStateSize:
        view->TuneContainerSize(shape);
        document->RefreshChanges(true);
        break;
    case kStateAddLineSelected:
        document->RefreshChanges(true);
        if (IsNestingLink(shape)) {
            auto* line = AsLine(shape);
            if (line->GetFrom())
                document->CollectInnerShapes(line->GetFrom());
            if (line->GetTo())
                document->CollectInnerShapes(line->GetTo());
            document->RefreshChanges(true);
        }
        break;
    default:
        break;
    }
}

// --- property editing ---

bool AX_EvtHandler::AssignFromModel(const wxString& uuid)
{
    return EditProperties(uuid);
}

bool AX_EvtHandler::EditProperties(const wxString& uuid)
{
    wxShape* shape = GetShape();
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    if (dynamic_cast<AX_NotelinkShape*>(shape) || IsNestingLink(shape))
        return true;
    wxShape* target = shape;

    bool found = true;
    wxString elementUuid;
    auto* targetNode = dynamic_cast<AX_MShape*>(target);
    auto* targetLine = dynamic_cast<AX_MLineShape*>(target);
    if (targetNode) {
        found = targetNode->CheckMetaElement();
        elementUuid = targetNode->GetElementUuid();
    } else if (targetLine) {
        found = targetLine->CheckMetaElement();
        elementUuid = targetLine->GetElementUuid();
    }
    if (!found) {
        Prompt().MessageBox(_("Meta element cannot be found in the model.\n") + _("Uuid: ") +
                                elementUuid,
                            _("Meta element missing"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager)
        return false;
    // Editing another element ends the provisional state of a just-created one.
    if (manager->GetLastCreatedUuid() != elementUuid)
        manager->SetLastCreatedUuid(wxString());
    IDiagramView* view = DiagramViewOf(shape);
    wxDiagram* diagram = canvas->GetDiagram();
    AX_CommandProcessor* processor = ProcessorOf(view);
    if (!diagram || !processor)
        return false;

    std::unique_ptr<wxShape> copy(target->CreateNewCopy(true, true));
    if (!copy)
        return false;
    // The fragment dialog edits the operands of a copy without labels; the
    // live fragment makes its labels again from what the dialog leaves.
    if (auto* fragment = dynamic_cast<AX_FragmentShape*>(copy.get()))
        fragment->ShowLabels(false);
    auto* copyNode = dynamic_cast<AX_MShape*>(copy.get());
    auto* copyLine = dynamic_cast<AX_MLineShape*>(copy.get());
    // The copy's saved element starts from the model element's contents.
    if (copyNode && copyNode->GetSavedElement() && copyNode->CheckMetaElement())
        copyNode->UpdateSavedElement();
    else if (copyLine && copyLine->GetSavedElement() && copyLine->CheckMetaElement())
        copyLine->UpdateSavedElement();

    // A package that keeps its own stereotypes and datatypes lends clones of
    // them to the copy; the dialog edits those, and the command puts them
    // into the package (and the ones it had back on undo).
    auto* package = dynamic_cast<MPackage*>(manager->FindElement(elementUuid));
    auto* packageCopy =
        copyNode && uuid.empty() ? dynamic_cast<MPackage*>(copyNode->GetSavedElement()) : nullptr;
    const bool carriesItems = package && packageCopy && packageCopy != package &&
                              AX_ProfileItemsState::KeepsOwnItems(*package);
    if (carriesItems)
        CloneProfileItems(*package, *packageCopy);

    if (!uuid.empty()) {
        MElement* chosen = manager->FindElement(uuid);
        if (!chosen || (!copyNode && !copyLine))
            return false;
        MElement* saved = copyNode ? copyNode->GetSavedElement() : copyLine->GetSavedElement();
        if (saved && saved->m_kind != chosen->m_kind) {
            Prompt().MessageBox(_("Model element mismatch.") + _("\nExisting element is ") +
                                    saved->GetKindName() + _(" and new element is ") +
                                    chosen->GetKindName() + "\n",
                                _("Element type mismatch"), wxOK | wxICON_EXCLAMATION);
            return false;
        }
        if (saved)
            saved->Assign(*chosen);
        if (copyNode)
            copyNode->SetElementUuid(uuid);
        else
            copyLine->SetElementUuid(uuid);
    } else if (!ShapeDialogs().EditShapeElementProperties(copy.get(), diagram)) {
        return false;
    }

    manager->SetModified(true);
    auto* command = new AX_DiagramCommand(_("Edit properties"), diagram, nullptr, true);

    const bool replacedShape = copyNode && targetNode &&
                               copyNode->GetElementUuid() != targetNode->GetElementUuid();
    const bool replacedLine = copyLine && targetLine &&
                              copyLine->GetElementUuid() != targetLine->GetElementUuid();
    AX_CommandState* removal = nullptr;
    if (replacedShape || replacedLine) {
        // A just-created element that nothing else uses yet goes with the
        // change; the deletion is a record of the command, so undo brings it
        // back.
        MElement* old = manager->FindElement(elementUuid);
        const wxString oldName = old ? old->GetName() : wxString();
        if (old && elementUuid == manager->GetLastCreatedUuid() && oldName.StartsWith("_") &&
            target->GetLines().empty())
            removal = new AX_ElementRemovalState(elementUuid, replacedLine);
        // Lines drawn for the old element are removed with the change.
        for (wxLineShape* line : target->GetLines())
            if (!command->FindState(line))
                command->InsertState(new AX_CommandState(kStateCut, nullptr, line));
        copy->GetLines().clear();
    }

    // The edited lists leave the copy for a record of their own; an edit
    // that left them as they were needs none.
    AX_CommandState* items = nullptr;
    if (carriesItems &&
        !AX_ProfileItemsState::SameItems(*package, packageCopy->m_stereotypes,
                                         packageCopy->m_datatypes)) {
        items = new AX_ProfileItemsState(package->GetUuid(),
                                         std::exchange(packageCopy->m_stereotypes, {}),
                                         std::exchange(packageCopy->m_datatypes, {}));
    }
    command->AddState(new AX_CommandState(kStateProperties, copy.release(), target));
    command->AddState(items);
    command->AddState(removal);
    return processor->Submit(command, true);
}
