#include "shapes/AX_CommandProcessor.h"

#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MElement.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "platform/Prompt.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_CommandState, wxObject);
wxIMPLEMENT_CLASS(AX_DiagramCommand, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CommandProcessor, wxObject);

namespace {

// Where the two "should never happen" warnings ask the user to write.
const char* const kSupportContact = "support@korvanta.example";

void WarnZombie(const wxString& what)
{
    Prompt().MessageBox(wxString::Format(_("Zombie element on canvas (%s)!"), what) + "\n" +
                            wxString::Format(_("Please report this problem to %s."),
                                             kSupportContact),
                        _("Warning"), wxOK | wxICON_WARNING);
}

// A shape off the diagram must not reach back to a canvas when destroyed.
void DetachTree(wxShape* shape)
{
    shape->Detach();
    for (wxShape* child : shape->GetChildren())
        DetachTree(child);
}

wxLineShape* AsLine(wxShape* shape)
{
    return dynamic_cast<wxLineShape*>(shape);
}

bool HasBothEnds(wxLineShape* line)
{
    return line && line->GetFrom() && line->GetTo();
}

// A model-bound line that stands for a relationship element; lines without
// one have nothing to save.
AX_MLineShape* ElementLine(wxShape* shape)
{
    auto* line = dynamic_cast<AX_MLineShape*>(shape);
    return line && line->HasElement() ? line : nullptr;
}

// The saved copy of the element a model-bound shape or line carries.
MElement* SavedCopyOf(wxShape* shape)
{
    if (auto* mshape = dynamic_cast<AX_MShape*>(shape))
        return mshape->GetSavedElement();
    if (AX_MLineShape* line = ElementLine(shape))
        return line->GetSavedElement();
    return nullptr;
}

// The model's element behind a model-bound shape or line; null for other
// shapes and when the model does not have it.
MElement* ModelElementOf(wxShape* shape)
{
    wxString uuid;
    if (auto* mshape = dynamic_cast<AX_MShape*>(shape))
        uuid = mshape->GetElementUuid();
    else if (AX_MLineShape* line = ElementLine(shape))
        uuid = line->GetElementUuid();
    AX_ModelManager* manager = ShapeModelManager();
    return manager && !uuid.empty() ? manager->FindElement(uuid) : nullptr;
}

IDiagramDocument* DocumentOf(wxDiagram* diagram)
{
    return dynamic_cast<IDiagramDocument*>(diagram);
}

IDiagramView* ViewOf(wxDiagram* diagram)
{
    IDiagramDocument* document = DocumentOf(diagram);
    return document ? document->GetView() : nullptr;
}

// Plain diagrams (without a document) keep no modified flag.
void SetModified(wxDiagram* diagram)
{
    if (IDiagramDocument* document = DocumentOf(diagram))
        document->SetModified(true);
}

void FileSelection(wxDiagram* diagram, wxShape* shape, bool selected)
{
    if (IDiagramView* view = ViewOf(diagram))
        view->SetShapeSelected(shape, selected);
}

// The shape's place in the diagram's drawing order; -1 when absent.
int ListIndex(wxDiagram* diagram, const wxShape* shape)
{
    int index = 0;
    for (const wxShape* listed : *diagram->GetShapeList()) {
        if (listed == shape)
            return index;
        ++index;
    }
    return -1;
}

// Puts the shape back at its old place in the drawing order; at the end when
// the place is not known or the list has become shorter.
void PutAtIndex(wxDiagram* diagram, wxShape* shape, int index)
{
    if (index == 0) {
        diagram->InsertShape(shape);
        return;
    }
    wxShape* before = nullptr;
    if (index > 0 && index <= diagram->GetCount())
        before = *std::next(diagram->GetShapeList()->begin(), index - 1);
    diagram->AddShape(shape, before);
}

// Whether the two states of a shape have the same extent, so that handles
// made for one fit the other.
bool SameOutline(wxShape& one, wxShape& other)
{
    double oneWidth = 0.0;
    double oneHeight = 0.0;
    double otherWidth = 0.0;
    double otherHeight = 0.0;
    one.GetBoundingBoxMax(&oneWidth, &oneHeight);
    other.GetBoundingBoxMax(&otherWidth, &otherHeight);
    double oneMinWidth = 0.0;
    double oneMinHeight = 0.0;
    double otherMinWidth = 0.0;
    double otherMinHeight = 0.0;
    one.GetBoundingBoxMin(&oneMinWidth, &oneMinHeight);
    other.GetBoundingBoxMin(&otherMinWidth, &otherMinHeight);
    return oneWidth == otherWidth && oneHeight == otherHeight && oneMinWidth == otherMinWidth &&
           oneMinHeight == otherMinHeight;
}

// Holds the drawing of the command's canvas while its records run, when what
// follows the records redraws the whole diagram anyway: that is so for a
// command of shape moves alone (with the model records of their owner
// changes and of the shapes the moves pushed aside), each moved shape on the
// diagram's canvas under the interaction handler, on a diagram with a view,
// whose refresh after the moves repaints what they changed. Without the hold
// each record, and then each handler told of it, would draw its shape, lines
// and handles one by one. Should nothing at all be drawn after the records
// after all (the command failed and was taken back), the release asks for the
// repaint itself, so the canvas never stays short of a drawing the records
// would have asked for.
class HeldDrawing
{
public:
    explicit HeldDrawing(const AX_DiagramCommand& command)
    {
        wxDiagram* diagram = command.GetDiagram();
        wxShapeCanvas* canvas = diagram ? diagram->GetCanvas() : nullptr;
        if (!canvas || canvas->IsDrawingHeld() || !ViewOf(diagram))
            return;
        bool moves = false;
        for (const auto& state : command.GetStates()) {
            if (dynamic_cast<AX_OwnerChangeState*>(state.get()) ||
                dynamic_cast<AX_ElementRemovalState*>(state.get()) ||
                dynamic_cast<AX_PlacesState*>(state.get()))
                continue;
            wxShape* live = state->GetLiveShape();
            if (state->GetKind() != kStateMove || !live || live->GetCanvas() != canvas ||
                !dynamic_cast<AX_EvtHandler*>(live->GetEventHandler()))
                return;
            moves = true;
        }
        if (!moves)
            return;
        m_canvas = canvas;
        m_canvas->HoldDrawing(true);
    }
    ~HeldDrawing() { Finish(); }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

    // The records have run and their handlers have been told: drawing is
    // allowed again, and the repaint requests from here on are counted.
    void Release()
    {
        if (!m_canvas || !m_canvas->IsDrawingHeld())
            return;
        m_canvas->HoldDrawing(false);
        m_repaints = m_canvas->GetFeedbackLayer().RepaintRequests();
    }

private:
    void Finish()
    {
        if (!m_canvas)
            return;
        Release();
        if (m_canvas->GetFeedbackLayer().RepaintRequests() != m_repaints)
            return;
        m_canvas->RefreshChanges();
    }

    wxShapeCanvas* m_canvas = nullptr;
    int m_repaints = 0;
};

} // namespace

// --- records ---

AX_CommandState::AX_CommandState(int kind, wxShape* saved, wxShape* live)
    : m_savedShape(saved), m_liveShape(live), m_kind(kind)
{
}

AX_CommandState::~AX_CommandState()
{
    if (m_savedShape) {
        DetachTree(m_savedShape);
        delete m_savedShape;
    }
}

bool AX_CommandState::Do()
{
    switch (m_kind) {
    case kStateAddShape:
    case kStateAddSelected:
        return AddShape();
    case kStateAddLine:
    case kStateAddLineSelected:
    case kStateReplaceLineNew:
        return AddLine();
    case kStateDeepCut:
    case kStateReplaceLineOld:
    case kStateCut:
        return RemoveShape();
    case kStateProperties:
    case kStateMove:
    case kStateSize:
    case kStateShapeAttachments:
    case kStateLineAttachments:
    case kStateAlign:
    case kStateLinePoints:
    case kStateStraighten:
    case kStateLineMove:
    case kStateMessageMove:
        return Exchange();
    default:
        return true;
    }
}

bool AX_CommandState::Undo()
{
    switch (m_kind) {
    case kStateAddShape:
    case kStateAddSelected:
        return TakeBack(false);
    case kStateAddLine:
    case kStateAddLineSelected:
    case kStateReplaceLineNew:
        return TakeBack(true);
    case kStateDeepCut:
    case kStateReplaceLineOld:
    case kStateCut:
        return PutBack();
    case kStateProperties:
    case kStateMove:
    case kStateSize:
    case kStateShapeAttachments:
    case kStateLineAttachments:
    case kStateAlign:
    case kStateLinePoints:
    case kStateStraighten:
    case kStateLineMove:
    case kStateMessageMove:
        return Exchange();
    default:
        return true;
    }
}

bool AX_CommandState::AddShape()
{
    if (m_liveShape || !m_savedShape || !m_diagram)
        return true;
    if (!FileAddedElement())
        return false;
    m_liveShape = m_savedShape;
    m_savedShape = nullptr;
    m_diagram->AddShape(m_liveShape);
    m_liveShape->Show(true);
    m_liveShape->OnRestored(m_kind);
    ShapeCanvasDC dc(m_liveShape->GetCanvas());
    m_liveShape->RebuildText();
    m_liveShape->RebuildText();
    if (m_kind == kStateAddSelected) {
        if (IDiagramView* view = ViewOf(m_diagram)) {
            view->SelectAll(false);
            m_liveShape->Select(true, &dc);
            view->SetShapeSelected(m_liveShape, true);
        }
    }
    SetModified(m_diagram);
    return true;
}

bool AX_CommandState::AddLine()
{
    wxLineShape* line = AsLine(m_savedShape);
    if (m_liveShape || !HasBothEnds(line) || !m_diagram)
        return true;
    if (!FileAddedElement())
        return false;
    m_liveShape = m_savedShape;
    m_savedShape = nullptr;
    m_diagram->AddShape(line);
    line->GetFrom()->AddLine(line, line->GetTo(), line->GetAttachmentFrom(),
                             line->GetAttachmentTo(), -1, -1);
    line->Show(true);
    line->OnRestored(m_kind);
    ShapeCanvasDC dc(line->GetCanvas());
    if (line->GetMaintainStraightLines()) {
        line->GetFrom()->MoveLinks(dc, true);
        line->GetTo()->MoveLinks(dc, true);
    }
    for (wxShape* end : {line->GetFrom(), line->GetTo()})
        end->Move(dc, end->GetX(), end->GetY(), true);
    if (m_kind == kStateAddLineSelected) {
        // The new line is the one line selected: lines selected before stay
        // no longer, or a Delete after drawing (or redoing) several lines
        // would take all of them.
        // Deselecting deletes handles from the shape list: the lines are
        // found first.
        std::vector<wxShape*> others;
        for (wxShape* other : *m_diagram->GetShapeList())
            if (other != line && other->Selected() && AsLine(other))
                others.push_back(other);
        for (wxShape* other : others) {
            other->Select(false, &dc);
            FileSelection(m_diagram, other, false);
        }
        line->Select(true, &dc);
        FileSelection(m_diagram, line, true);
    }
    SetModified(m_diagram);
    return true;
}

bool AX_CommandState::RemoveShape()
{
    if (!m_liveShape || !m_diagram)
        return true;
    if (!m_liveShape->GetCanvas()) {
        // A message nested in a call the same edit removed went with that
        // call, which brings it back on undo.
        if (!AsLine(m_liveShape))
            WarnZombie("cut");
        return true;
    }
    wxShapeCanvas* canvas = m_liveShape->GetCanvas();
    SaveElement(m_liveShape);
    if (m_kind == kStateDeepCut)
        RemoveElement(m_liveShape);
    wxLineShape* line = AsLine(m_liveShape);
    const bool ends = HasBothEnds(line);
    wxShape* from = ends ? line->GetFrom() : nullptr;
    wxShape* to = ends ? line->GetTo() : nullptr;
    const int attachFrom = ends ? line->GetAttachmentFrom() : 0;
    const int attachTo = ends ? line->GetAttachmentTo() : 0;
    if (ends) {
        m_fromPosition = from->GetLinePosition(line);
        m_toPosition = to->GetLinePosition(line);
    }
    m_liveShape->OnRemoved(m_kind);
    m_liveShape->Select(false, nullptr);
    FileSelection(m_diagram, m_liveShape, false);
    m_liveShape->Unlink();
    m_listIndex = ListIndex(m_diagram, m_liveShape);
    m_diagram->RemoveShape(m_liveShape);
    m_savedShape = m_liveShape;
    m_liveShape = nullptr;
    if (ends) {
        // The detached line keeps its ends so that undoing can link it again.
        line->SetFrom(from);
        line->SetTo(to);
        line->SetAttachments(attachFrom, attachTo);
        ShapeCanvasDC dc(canvas);
        from->MoveLinks(dc, false);
        to->MoveLinks(dc, false);
    }
    SetModified(m_diagram);
    return true;
}

bool AX_CommandState::PutBack()
{
    if (!m_savedShape || !m_diagram)
        return true;
    PutAtIndex(m_diagram, m_savedShape, m_listIndex);
    m_liveShape = m_savedShape;
    m_savedShape = nullptr;
    RestoreElement(m_liveShape);
    if (wxLineShape* line = AsLine(m_liveShape)) {
        if (!HasBothEnds(line))
            return true;
        line->GetFrom()->AddLine(line, line->GetTo(), line->GetAttachmentFrom(),
                                 line->GetAttachmentTo(), m_fromPosition, m_toPosition);
        ShapeCanvasDC dc(line->GetFrom()->GetCanvas());
        line->GetFrom()->MoveLinks(dc, false);
        line->GetTo()->MoveLinks(dc, false);
    }
    m_liveShape->Show(true);
    m_liveShape->OnRestored(m_kind);
    SetModified(m_diagram);
    return true;
}

bool AX_CommandState::TakeBack(bool lineKind)
{
    if (!m_liveShape || m_savedShape || !m_diagram)
        return true;
    wxLineShape* line = lineKind ? AsLine(m_liveShape) : nullptr;
    const bool ends = HasBothEnds(line);
    wxShape* from = ends ? line->GetFrom() : nullptr;
    wxShape* to = ends ? line->GetTo() : nullptr;
    const int attachFrom = ends ? line->GetAttachmentFrom() : 0;
    const int attachTo = ends ? line->GetAttachmentTo() : 0;
    m_liveShape->OnRemoved(m_kind);
    {
        ShapeCanvasDC dc(m_liveShape->GetCanvas());
        m_liveShape->Select(false, &dc);
    }
    FileSelection(m_diagram, m_liveShape, false);
    m_diagram->RemoveShape(m_liveShape);
    m_liveShape->Unlink();
    if (ends) {
        line->SetFrom(from);
        line->SetTo(to);
        line->SetAttachments(attachFrom, attachTo);
    }
    m_savedShape = m_liveShape;
    m_liveShape = nullptr;
    TakeBackAddedElement();
    SetModified(m_diagram);
    return true;
}

bool AX_CommandState::FileAddedElement()
{
    const bool present = ModelElementOf(m_savedShape) != nullptr;
    // The line that replaces another one ("Move line end") carries the
    // element with its new end: that change is the command's own.
    if (m_ranOnce && present && m_kind != kStateReplaceLineNew)
        return true;
    if (!RestoreElement(m_savedShape))
        return false;
    if (!m_ranOnce)
        m_filedElement = !present && m_elementFlag && SavedCopyOf(m_savedShape);
    m_ranOnce = true;
    return true;
}

void AX_CommandState::TakeBackAddedElement()
{
    if (!m_filedElement || !m_elementFlag || !ModelElementOf(m_savedShape))
        return;
    if (auto* mshape = dynamic_cast<AX_MShape*>(m_savedShape)) {
        mshape->UpdateSavedElement();
        mshape->RemoveMetaElement();
    } else if (AX_MLineShape* line = ElementLine(m_savedShape)) {
        line->UpdateSavedElement();
        line->RemoveMetaElement();
    }
}

bool AX_CommandState::Exchange()
{
    if (!m_liveShape || !m_savedShape || !m_diagram)
        return true;
    if (!m_liveShape->GetCanvas()) {
        WarnZombie("move");
        return true;
    }
    wxShape* live = m_liveShape;
    const double oldX = live->GetX();
    const double oldY = live->GetY();
    ShapeCanvasDC dc(live->GetCanvas());
    // While the canvas holds its drawing the whole diagram is redrawn after
    // the command, handles included: nothing is drawn or erased here.
    const bool drawn = !live->GetCanvas()->IsDrawingHeld();
    const bool selected = live->Selected();
    // A selected shape that only moves keeps its handles: they sit at fixed
    // offsets from its centre and follow it. Any other change of state
    // remakes them for the new outline.
    const bool keepHandles = selected && m_kind == kStateMove && !AsLine(live) &&
                             SameOutline(*live, *m_savedShape);
    if (keepHandles) {
        if (drawn)
            live->GetEventHandler()->OnEraseControlPoints(dc);
    } else if (selected) {
        live->Select(false, drawn ? &dc : nullptr);
    }
    live->OnBeginMoveTo(m_savedShape->GetX(), m_savedShape->GetY());
    if (m_kind == kStateSize || m_kind == kStateShapeAttachments ||
        m_kind == kStateLineAttachments)
        live->Erase(dc);
    wxShape* current = live->CreateNewCopy(true, true);
    if (!current)
        return true;
    // The shapes a container holds are the diagram's, named by their own
    // container ids, not part of the state exchanged; taking a state empties
    // the list, which would leave them undrawn and outside every fit. A move
    // collects the lists again after its records, for what they moved in and
    // out.
    auto* container = m_kind == kStateMove ? nullptr : dynamic_cast<AX_MShape*>(live);
    std::vector<wxShape*> inner;
    if (container)
        inner = container->GetInnerShapes();
    m_savedShape->CopyWithHandler(*live);
    if (container)
        container->GetInnerShapes() = std::move(inner);
    if (m_kind == kStateProperties) {
        // The element's contents go with the outgoing state and come back
        // from the incoming one.
        SaveElement(current);
        RestoreElement(m_savedShape);
    }
    DetachTree(m_savedShape);
    delete m_savedShape;
    m_savedShape = current;
    live->OnEndMoveFrom(oldX, oldY);

    wxLineShape* line = AsLine(live);
    switch (m_kind) {
    case kStateMove:
        live->RebuildText();
        live->Move(dc, live->GetX(), live->GetY(), true);
        live->MoveLinks(dc, true);
        live->MoveLinks(dc, false);
        break;
    case kStateAlign:
        live->RebuildText();
        live->Move(dc, live->GetX(), live->GetY(), true);
        break;
    case kStateLineMove:
    case kStateMessageMove:
        live->RebuildText();
        live->Move(dc, live->GetX(), live->GetY(), true);
        if (HasBothEnds(line)) {
            line->GetFrom()->MoveLinks(dc, false);
            line->GetTo()->MoveLinks(dc, false);
        }
        break;
    case kStateStraighten:
        live->RebuildText();
        if (HasBothEnds(line)) {
            line->GetFrom()->MoveLinks(dc, true);
            line->GetTo()->MoveLinks(dc, true);
        }
        break;
    case kStateShapeAttachments:
    case kStateLinePoints:
        live->RebuildText();
        live->MoveLinks(dc, false);
        break;
    case kStateLineAttachments:
        if (!HasBothEnds(line))
            return true;
        line->GetFrom()->MoveLinks(dc, false);
        line->GetTo()->MoveLinks(dc, false);
        break;
    case kStateSize: {
        double w = 0.0;
        double h = 0.0;
        live->GetBoundingBoxMax(&w, &h);
        live->SetSize(w, h, true);
        live->Move(dc, live->GetX(), live->GetY(), true);
        live->Show(true);
        if (!live->GetChildren().empty())
            live->DrawLinks(dc, -1, true);
        live->GetEventHandler()->OnEndSize(w, h);
        break;
    }
    case kStateProperties:
        // A property change keeps the shape where it is now.
        live->RebuildText();
        live->Move(dc, oldX, oldY, true);
        live->RebuildText();
        live->MoveLinks(dc, false);
        break;
    default:
        break;
    }
    // Drawing the handles puts them where the shape is now (while drawing is
    // held, the redraw after the command does).
    if (keepHandles) {
        if (drawn)
            live->GetEventHandler()->OnDrawControlPoints(dc);
    } else if (selected) {
        live->Select(true, drawn ? &dc : nullptr);
    }
    SetModified(m_diagram);
    return true;
}

AX_MoveState::AX_MoveState(wxShape* live, double x, double y)
    : AX_CommandState(kStateMove, nullptr, live), m_otherX(x), m_otherY(y)
{
}

bool AX_MoveState::Do()
{
    return ExchangePosition();
}

bool AX_MoveState::Undo()
{
    return ExchangePosition();
}

bool AX_MoveState::ExchangePosition()
{
    wxShape* live = GetLiveShape();
    if (!live || !GetDiagram())
        return true;
    if (!live->GetCanvas()) {
        WarnZombie("move");
        return true;
    }
    ShapeCanvasDC dc(live->GetCanvas());
    const bool drawn = !live->GetCanvas()->IsDrawingHeld();
    // The outline does not change: a selected shape keeps its handles, which
    // follow it.
    const bool selected = live->Selected();
    if (selected && drawn)
        live->GetEventHandler()->OnEraseControlPoints(dc);
    const double x = live->GetX();
    const double y = live->GetY();
    live->SetX(m_otherX);
    live->SetY(m_otherY);
    m_otherX = x;
    m_otherY = y;
    // The texts stay as they are: they depend on the element, the size and
    // the container, none of which a move of this kind changes, and they
    // are laid out around the shape's centre.
    live->Move(dc, live->GetX(), live->GetY(), true);
    live->MoveLinks(dc, true);
    live->MoveLinks(dc, false);
    if (selected && drawn)
        live->GetEventHandler()->OnDrawControlPoints(dc);
    SetModified(GetDiagram());
    return true;
}

AX_PlacesState::AX_PlacesState(const std::vector<wxShape*>& shapes)
{
    m_entries.reserve(shapes.size());
    for (wxShape* shape : shapes)
        if (shape)
            m_entries.push_back({shape, PlaceOf(*shape), {}});
}

AX_PlacesState::Place AX_PlacesState::PlaceOf(const wxShape& shape)
{
    Place place;
    place.x = shape.GetX();
    place.y = shape.GetY();
    if (const auto* line = dynamic_cast<const wxLineShape*>(&shape)) {
        if (const wxLinePointList* points = line->GetLineControlPoints())
            place.points.assign(points->begin(), points->end());
        place.straight = line->GetMaintainStraightLines();
    }
    return place;
}

bool AX_PlacesState::TakeAfter()
{
    // A shape the change left where it was stays in the record: undoing the
    // change can push it (an object moved back onto a lifeline that kept its
    // place), and the record then puts it back too.
    bool changed = false;
    for (Entry& entry : m_entries) {
        entry.after = PlaceOf(*entry.shape);
        changed = changed || entry.before != entry.after;
    }
    return changed;
}

bool AX_PlacesState::Do()
{
    return PutAt(true);
}

bool AX_PlacesState::Undo()
{
    return PutAt(false);
}

void AX_PlacesState::PutAgainAt(bool after)
{
    PutAt(after);
}

bool AX_PlacesState::PutAt(bool after)
{
    wxDiagram* diagram = GetDiagram();
    wxShapeCanvas* canvas = diagram ? diagram->GetCanvas() : nullptr;
    if (!canvas || m_entries.empty())
        return true;
    ShapeCanvasDC dc(canvas);
    // Boxes first, each moved as the change moved it (its lines' ends and
    // its companions follow); then every line takes the very points it had,
    // which no move of its ends can alter any more.
    for (const bool lines : {false, true})
        for (const Entry& entry : m_entries) {
            wxShape* shape = entry.shape;
            wxLineShape* line = AsLine(shape);
            if ((line != nullptr) != lines || !shape->GetCanvas())
                continue;
            const Place& place = after ? entry.after : entry.before;
            if (line) {
                if (wxLinePointList* points = line->GetLineControlPoints())
                    points->assign(place.points.begin(), place.points.end());
                line->SetMaintainStraightLines(place.straight);
                line->SetX(place.x);
                line->SetY(place.y);
                line->ResetControlPoints();
                continue;
            }
            shape->SetX(place.x);
            shape->SetY(place.y);
            shape->Move(dc, place.x, place.y, false);
        }
    SetModified(diagram);
    // Inside a command of moves the whole diagram is redrawn after it;
    // otherwise the record shows what it changed.
    if (!canvas->IsDrawingHeld())
        if (IDiagramDocument* document = DiagramDocumentOf(canvas))
            document->Refresh(false);
    return true;
}

void AX_CommandState::SaveElement(wxShape* shape)
{
    if (!m_elementFlag)
        return;
    if (auto* mshape = dynamic_cast<AX_MShape*>(shape)) {
        if (mshape->CheckMetaElement())
            mshape->UpdateSavedElement();
        else
            m_elementFlag = false;
    } else if (AX_MLineShape* line = ElementLine(shape)) {
        if (line->CheckMetaElement())
            line->UpdateSavedElement();
        else
            m_elementFlag = false;
    }
}

bool AX_CommandState::RestoreElement(wxShape* shape)
{
    if (!m_elementFlag)
        return true;
    if (auto* mshape = dynamic_cast<AX_MShape*>(shape))
        return mshape->RestoreMetaElement();
    if (AX_MLineShape* line = ElementLine(shape))
        return line->RestoreMetaElement();
    return true;
}

void AX_CommandState::RemoveElement(wxShape* shape)
{
    if (!m_elementFlag)
        return;
    if (auto* mshape = dynamic_cast<AX_MShape*>(shape))
        mshape->RemoveMetaElement();
    else if (AX_MLineShape* line = ElementLine(shape))
        line->RemoveMetaElement();
}

MElement* AX_CommandState::GetSavedElement(wxShape* shape)
{
    if (!m_elementFlag)
        return nullptr;
    if (auto* mshape = dynamic_cast<AX_MShape*>(shape))
        return mshape->GetSavedElement();
    if (AX_MLineShape* line = ElementLine(shape))
        return line->GetSavedElement();
    return nullptr;
}

// --- commands ---

AX_DiagramCommand::AX_DiagramCommand(const wxString& name, wxDiagram* diagram,
                                     AX_CommandState* first, bool canUndo)
    : m_canUndo(canUndo), m_name(name), m_diagram(diagram)
{
    AddState(first);
}

AX_DiagramCommand::~AX_DiagramCommand() = default;

void AX_DiagramCommand::AddState(AX_CommandState* state)
{
    if (!state)
        return;
    state->SetDiagram(m_diagram);
    m_states.emplace_back(state);
}

void AX_DiagramCommand::InsertState(AX_CommandState* state)
{
    if (!state)
        return;
    state->SetDiagram(m_diagram);
    m_states.emplace(m_states.begin(), state);
}

AX_CommandState* AX_DiagramCommand::FindState(const wxShape* shape) const
{
    for (const auto& state : m_states)
        if (state->GetLiveShape() == shape || state->GetSavedShape() == shape)
            return state.get();
    return nullptr;
}

void AX_DiagramCommand::AddAttachedLineStates(bool deep)
{
    const int kind = deep ? kStateDeepCut : kStateCut;
    size_t before = 0;
    do {
        before = m_states.size();
        std::vector<wxShape*> shapes;
        for (const auto& state : m_states)
            if (state->GetLiveShape())
                shapes.push_back(state->GetLiveShape());
        for (wxShape* shape : shapes)
            for (wxLineShape* line : shape->GetLines())
                if (!FindState(line))
                    InsertState(new AX_CommandState(kind, nullptr, line));
    } while (m_states.size() != before);
}

void AX_DiagramCommand::AddPortStates(bool deep)
{
    // The ports of every element shape in the command go (and come back)
    // with it, put first so that they leave before their owner and return
    // after it.
    const int kind = deep ? kStateDeepCut : kStateCut;
    size_t before = 0;
    do {
        before = m_states.size();
        std::vector<AX_ElementShape*> owners;
        for (const auto& state : m_states)
            if (auto* owner = dynamic_cast<AX_ElementShape*>(state->GetLiveShape()))
                owners.push_back(owner);
        for (AX_ElementShape* owner : owners)
            for (wxShape* port : std::vector<wxShape*>(owner->GetPorts()))
                if (!FindState(port))
                    InsertState(new AX_CommandState(kind, nullptr, port));
    } while (m_states.size() != before);
}

bool AX_DiagramCommand::Do()
{
    HeldDrawing held(*this);
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (!m_states[i]->Do()) {
            while (i-- > 0)
                m_states[i]->Undo();
            return false;
        }
    }
    NotifyHandlers(true, [&held] { held.Release(); });
    return true;
}

bool AX_DiagramCommand::Undo()
{
    HeldDrawing held(*this);
    for (size_t i = m_states.size(); i-- > 0;) {
        if (!m_states[i]->Undo()) {
            for (size_t j = i + 1; j < m_states.size(); ++j)
                m_states[j]->Do();
            return false;
        }
    }
    NotifyHandlers(false, [&held] { held.Release(); });
    return true;
}

bool AX_DiagramCommand::MovesShapesOnly() const
{
    // The shapes a move pushed aside count as moved ones.
    bool moves = false;
    for (const auto& state : m_states) {
        if (dynamic_cast<const AX_PlacesState*>(state.get()))
            continue;
        if (state->GetKind() != kStateMove || state->GetNestingChanged() ||
            KindCast<AX_OwnerChangeState>(state.get()))
            return false;
        moves = true;
    }
    return moves;
}

bool AX_DiagramCommand::ChangesProperties() const
{
    return std::any_of(m_states.begin(), m_states.end(),
                       [](const auto& state) { return state->GetKind() == kStateProperties; });
}

void AX_DiagramCommand::NotifyHandlers(bool done, const std::function<void()>& release)
{
    // A command of move records alone that changed no nesting (and so no
    // owner) leaves the texts of the shapes it did not move as they were.
    AX_EvtHandler::HoldMoveRefreshes(MovesShapesOnly());
    for (const auto& state : m_states) {
        const int kind = state->GetKind();
        if (kind != kStateProperties && kind != kStateMove && kind != kStateSize &&
            !(kind == kStateAddLineSelected && done))
            continue;
        wxShape* live = state->GetLiveShape();
        auto* handler = live ? KindCast<AX_EvtHandler>(live->GetEventHandler()) : nullptr;
        if (!handler)
            continue;
        MElement* saved = kind == kStateProperties && state->GetSavedShape()
                              ? state->GetSavedElement(state->GetSavedShape())
                              : nullptr;
        handler->OnStateRestored(state.get(), saved);
    }
    // What the records and the handlers did after the places were put (the
    // straight lines of a moved shape routed anew, the lifelines a moved
    // object pushed aside on its way back) cannot put a kept shape or line
    // out of the place its record gives it.
    for (const auto& state : m_states)
        if (auto* places = dynamic_cast<AX_PlacesState*>(state.get()))
            places->PutAgainAt(done);
    // The handlers' own drawing stays held with the records' (the lines
    // following their moved shapes, the containers fitted): the refresh that
    // now follows redraws the whole diagram.
    release();
    AX_EvtHandler::ReleaseMoveRefreshes();
}

// --- model records ---

AX_OwnerChangeState::AX_OwnerChangeState(const wxString& elementUuid,
                                         const wxString& oldOwnerUuid,
                                         const wxString& newOwnerUuid, Direction direction)
    : m_elementUuid(elementUuid), m_oldOwnerUuid(oldOwnerUuid), m_newOwnerUuid(newOwnerUuid),
      m_direction(direction)
{
}

bool AX_OwnerChangeState::MoveTo(const wxString& ownerUuid)
{
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    MElement* element = model ? model->FindElement(m_elementUuid) : nullptr;
    if (!element || element->GetOwnerUuid() == ownerUuid)
        return true;
    const wxString before = element->GetOwnerContainerUuid(false);
    wxString description;
    if (!model->MoveElement(m_elementUuid, ownerUuid, false, description))
        return false;
    DiagramStore().ShowMovedElement(m_elementUuid, before);
    manager->SetModified(true);
    return true;
}

bool AX_OwnerChangeState::Do()
{
    return m_direction != kOnDo || MoveTo(m_newOwnerUuid);
}

bool AX_OwnerChangeState::Undo()
{
    return m_direction != kOnUndo || MoveTo(m_oldOwnerUuid);
}

AX_ElementRemovalState::AX_ElementRemovalState(const wxString& elementUuid, bool lineElement)
    : m_elementUuid(elementUuid), m_lineElement(lineElement)
{
}

AX_ElementRemovalState::~AX_ElementRemovalState() = default;

bool AX_ElementRemovalState::Do()
{
    AX_ModelManager* manager = ShapeModelManager();
    MElement* element = manager ? manager->FindElement(m_elementUuid) : nullptr;
    if (!element)
        return true;
    std::unique_ptr<MElement> copy(element->Clone());
    const wxString name = element->GetName();
    if (!manager->RemoveElement(m_elementUuid, true)) {
        // The edit goes on; only the deletion is lost.
        const wxString text = m_lineElement ? _("Deleting old line element failed (%s).")
                                            : _("Deleting old element failed (%s).");
        Prompt().MessageBox(wxString::Format(text, name),
                            _("Problem"), wxOK | wxICON_EXCLAMATION);
        return true;
    }
    m_copy = std::move(copy);
    return true;
}

bool AX_ElementRemovalState::Undo()
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!m_copy || !manager)
        return true;
    if (!manager->FindElement(m_elementUuid) && !manager->AddElement(m_copy.get()))
        return false;
    m_copy.reset();
    DiagramStore().UpdateTreeItem(m_elementUuid);
    return true;
}

AX_ProfileItemsState::AX_ProfileItemsState(const wxString& packageUuid,
                                           std::vector<MStereotype*>&& stereotypes,
                                           std::vector<MDatatype*>&& datatypes)
    : m_packageUuid(packageUuid), m_stereotypes(std::move(stereotypes)),
      m_datatypes(std::move(datatypes))
{
}

AX_ProfileItemsState::~AX_ProfileItemsState()
{
    // The held items stand in no lookup map and belong to no package.
    for (MStereotype* stereotype : m_stereotypes)
        delete stereotype;
    for (MDatatype* datatype : m_datatypes)
        delete datatype;
}

bool AX_ProfileItemsState::Do()
{
    return Exchange();
}

bool AX_ProfileItemsState::Undo()
{
    return Exchange();
}

bool AX_ProfileItemsState::KeepsOwnItems(const MPackage& package)
{
    if (package.m_managed)
        return true;
    const MModel* model = MModel::Current();
    const MPackage* root = model ? model->GetRootConst() : nullptr;
    return root && root->GetUuid() == package.GetUuid();
}

bool AX_ProfileItemsState::SameItems(const MPackage& package,
                                     const std::vector<MStereotype*>& stereotypes,
                                     const std::vector<MDatatype*>& datatypes)
{
    auto same = [](const auto& left, const auto& right) {
        return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                          [](const MElement* a, const MElement* b) {
                              return a->GetUuid() == b->GetUuid() && a->IsEqual(*b);
                          });
    };
    return same(package.m_stereotypes, stereotypes) && same(package.m_datatypes, datatypes);
}

bool AX_ProfileItemsState::Exchange()
{
    MModel* model = MModel::Current();
    auto* package = model ? dynamic_cast<MPackage*>(model->FindElement(m_packageUuid)) : nullptr;
    // A package no longer in the model has no lists to exchange; the record
    // keeps its items for a later run.
    if (!package)
        return true;
    package->UnregisterProfileItems();
    std::swap(package->m_stereotypes, m_stereotypes);
    std::swap(package->m_datatypes, m_datatypes);
    for (MStereotype* stereotype : package->m_stereotypes)
        stereotype->m_ownerUuid = package->GetUuid();
    for (MDatatype* datatype : package->m_datatypes)
        datatype->m_ownerUuid = package->GetUuid();
    package->RegisterProfileItems();
    return true;
}

// --- the history ---

AX_CommandProcessor::AX_CommandProcessor(int maxCommands)
    : m_maxCommands(std::max(1, maxCommands)), m_current(m_commands.end())
{
}

AX_CommandProcessor::~AX_CommandProcessor()
{
    ClearCommands();
}

AX_DiagramCommand* AX_CommandProcessor::GetCurrentCommand() const
{
    return m_current == m_commands.end() ? nullptr : m_current->get();
}

AX_DiagramCommand* AX_CommandProcessor::GetRedoCommand()
{
    auto next = NextCommand();
    return next == m_commands.end() ? nullptr : next->get();
}

AX_CommandProcessor::CommandList::iterator AX_CommandProcessor::NextCommand()
{
    return m_current == m_commands.end() ? m_commands.begin() : std::next(m_current);
}

bool AX_CommandProcessor::Submit(AX_DiagramCommand* command, bool store)
{
    std::unique_ptr<AX_DiagramCommand> owned(command);
    if (!owned || !owned->Do())
        return false;
    if (store)
        Keep(owned.release());
    return true;
}

void AX_CommandProcessor::Keep(AX_DiagramCommand* command)
{
    std::unique_ptr<AX_DiagramCommand> owned(command);
    if (!owned)
        return;
    // The redo tail goes first, so a full history only loses its oldest
    // step when it is still full without it.
    m_commands.erase(NextCommand(), m_commands.end());
    if (static_cast<int>(m_commands.size()) >= m_maxCommands)
        m_commands.pop_front();
    m_commands.push_back(std::move(owned));
    m_current = std::prev(m_commands.end());
    SetMenuStrings();
}

bool AX_CommandProcessor::Undo()
{
    if (!CanUndo())
        return false;
    if (!(*m_current)->Undo())
        return false;
    m_current = m_current == m_commands.begin() ? m_commands.end() : std::prev(m_current);
    SetMenuStrings();
    return true;
}

bool AX_CommandProcessor::Redo()
{
    auto next = NextCommand();
    if (next == m_commands.end())
        return false;
    if (!(*next)->Do())
        return false;
    m_current = next;
    SetMenuStrings();
    return true;
}

bool AX_CommandProcessor::CanUndo() const
{
    return m_current != m_commands.end() && (*m_current)->CanUndo();
}

bool AX_CommandProcessor::CanRedo() const
{
    if (m_current == m_commands.end())
        return !m_commands.empty();
    return std::next(m_current) != m_commands.end();
}

void AX_CommandProcessor::Initialize()
{
    m_current = m_commands.empty() ? m_commands.end() : std::prev(m_commands.end());
    SetMenuStrings();
}

void AX_CommandProcessor::ClearCommands()
{
    m_commands.clear();
    m_current = m_commands.end();
}

void AX_CommandProcessor::SetMenuStrings()
{
    if (!m_editMenu)
        return;
    auto shownName = [](const AX_DiagramCommand& command) {
        const wxString name = command.GetName();
        return name.empty() ? wxString(_("Unnamed command")) : name;
    };
    // The item keeps the shortcut its menu gives it ("\tCtrl+Z"): only the
    // text before the tab is the command's.
    auto setItem = [this](int id, const wxString& label, bool enable) {
        if (wxMenuItem* item = m_editMenu->FindItem(id)) {
            const wxString current = item->GetItemLabel();
            const int tab = current.Find('\t');
            item->SetItemLabel(tab == wxNOT_FOUND ? label : label + current.Mid(tab));
            item->Enable(enable);
        }
    };
    if (AX_DiagramCommand* current = GetCurrentCommand()) {
        const bool canUndo = current->CanUndo();
        setItem(kUndoMenuId,
                (canUndo ? wxString(_("&Undo ")) : wxString(_("Can't &Undo "))) +
                    shownName(*current),
                canUndo);
    } else {
        setItem(kUndoMenuId, _("&Undo"), false);
    }
    auto next = m_current == m_commands.end() ? m_commands.begin() : std::next(m_current);
    if (next != m_commands.end())
        setItem(kRedoMenuId, wxString(_("&Redo ")) + shownName(**next), true);
    else
        setItem(kRedoMenuId, _("&Redo"), false);
}
