// The object shape as the owner of a sequence diagram lifeline: its lifeline
// and stop mark, the limits the messages set, the root activations with
// their orderings, and the tidying of all lifelines of the diagram.

#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kSequenceDiagram = 8;
// How far above a root bar and below any bar a point still finds it.
constexpr double kActivationSlack = 10.0;
// Start value for searches of the smallest y. It comes back unchanged when nothing was found, so a
// limit worked out from it holds nothing back.
constexpr double kNoTop = 2147483647.0;

// Keeps ArrangeLifelines from running inside itself.
bool s_arranging = false;

double NotBelowZero(double value)
{
    // Written as a test for greater than zero, so a value that is not a number also becomes 0.
    return value > 0.0 ? value : 0.0;
}

bool IsCallKind(int kind)
{
    // Return, create and destroy messages are the exceptions; every other kind counts as a call,
    // whose activation is listed and searched below.
    return kind != LineKind::ReturnMessage && kind != LineKind::CreateMessage &&
           kind != LineKind::DestroyMessage;
}

// Takes a shape off its canvas without deleting it; the caller still owns it. The canvas pointer
// is cleared last because the removal needs it. Null is accepted.
void TakeOff(wxShape* shape)
{
    if (!shape)
        return;
    if (shape->IsShown())
        shape->Show(false);
    if (wxShapeCanvas* canvas = shape->GetCanvas())
        shape->RemoveFromCanvas(canvas);
    shape->SetCanvas(nullptr);
}

} // namespace

// --- lifeline and stop mark ---

void AX_ObjectShape::ShowLifeline(bool on)
{
    // The flag records what is wanted, the pointer whether the shape exists. Switching off takes
    // the shape off the canvas before deleting it, so the canvas is not left listing a freed
    // shape. Switching on when the lifeline exists only clamps the object's position again.
    if (!on) {
        m_lifelineOn = false;
        if (m_lifeline) {
            TakeOff(m_lifeline);
            delete m_lifeline;
            m_lifeline = nullptr;
        }
        return;
    }
    m_lifelineOn = true;
    if (!m_lifeline) {
        // The length is kept in the object, so a lifeline switched off and on again starts from
        // the last known length.
        m_lifeline = new AX_LifeLineShape(this, m_lifelineLength);
        m_lifeline->ApplyStyle(GetStyle());
        m_lifeline->SetEventHandler(new AX_EvtHandler(m_lifeline, m_lifeline));
        if (wxShapeCanvas* canvas = GetCanvas())
            canvas->AddShape(m_lifeline, this);
        m_lifeline->RebuildBars();
        m_lifeline->Show(true);
    }
    ClampVerticalPosition();
}

void AX_ObjectShape::ShowStop(bool on)
{
    if (!on) {
        m_stopOn = false;
        if (m_stopMark) {
            TakeOff(m_stopMark);
            delete m_stopMark;
            m_stopMark = nullptr;
        }
        // Zero means no stop to SetLifelineBottom, so the lifeline is no longer cut short there. A
        // caller that needs the old value must save it first, as OnEndMoveFrom does.
        m_stopY = 0.0;
        return;
    }
    m_stopOn = true;
    if (!m_stopMark) {
        m_stopMark = new AX_StopShape(this);
        m_stopMark->SetEventHandler(new AX_EvtHandler(m_stopMark, m_stopMark));
        if (wxShapeCanvas* canvas = GetCanvas())
            canvas->AddShape(m_stopMark, this);
        m_stopMark->OnEndMoveFrom(0.0, 0.0);
        m_stopMark->FollowOwner();
        m_stopMark->Show(true);
    }
    ClampVerticalPosition();
}

void AX_ObjectShape::TakeCompanionsOff()
{
    // The shapes are hidden and taken off but not deleted, so PutCompanionsOn can bring the very
    // same ones back when the object is restored.
    TakeOff(m_lifeline);
    TakeOff(m_stopMark);
}

void AX_ObjectShape::PutCompanionsOn()
{
    wxShapeCanvas* canvas = GetCanvas();
    // The casts give both pointers one type, which the braced list needs.
    for (wxShape* companion : {static_cast<wxShape*>(m_lifeline), static_cast<wxShape*>(m_stopMark)}) {
        if (!companion || !canvas)
            continue;
        canvas->AddShape(companion, this);
        companion->Show(true);
    }
    // The object may have moved while its companions were off the canvas, so they are placed by it
    // afresh.
    if (m_lifeline)
        m_lifeline->FollowOwner();
    if (m_stopMark)
        m_stopMark->FollowOwner();
}

void AX_ObjectShape::OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                                bool display)
{
    AX_ElementShape::OnMovePost(dc, x, y, oldX, oldY, display);
    // The bars stand at the object's x: whatever moves the object (a drag,
    // a push, an undo putting it back) takes them along.
    if (m_lifeline) {
        m_lifeline->FollowOwner();
        m_lifeline->RebuildBars();
    }
    if (m_stopMark && m_stopOn)
        m_stopMark->FollowOwner();
}

void AX_ObjectShape::OnRemoved(int reason)
{
    AX_ElementShape::OnRemoved(reason);
    TakeCompanionsOff();
}

void AX_ObjectShape::OnRestored(int reason)
{
    AX_ElementShape::OnRestored(reason);
    PutCompanionsOn();
}

void AX_ObjectShape::OnBeginMoveTo(double x, double y)
{
    AX_ElementShape::OnBeginMoveTo(x, y);
}

void AX_ObjectShape::OnEndMoveFrom(double x, double y)
{
    AX_ElementShape::OnEndMoveFrom(x, y);
    // These states take over the object's final x, held at zero or more. The list serves one move
    // only and is emptied afterwards, so a later move does not pull them along again.
    for (wxShape* state : m_attachedStates)
        state->SetX(NotBelowZero(GetX()));
    m_attachedStates.clear();
    // The state copied in may switch the lifeline or the stop mark on or
    // off; the shapes that show them follow.
    if (!m_lifelineOn && m_lifeline)
        ShowLifeline(false);
    else if (m_lifelineOn && !m_lifeline && GetCanvas())
        ShowLifeline(true);
    // ShowStop(false) sets m_stopY to 0, but the value here belongs to the state just copied in.
    // It is put back so that the copied state stays whole.
    if (!m_stopOn && m_stopMark) {
        const double kept = m_stopY;
        ShowStop(false);
        m_stopY = kept;
    } else if (m_stopOn && !m_stopMark && GetCanvas()) {
        ShowStop(true);
    }
    if (m_lifeline)
        m_lifeline->FollowOwner();
    if (m_stopMark)
        m_stopMark->FollowOwner();
    // Its lifeline may end elsewhere now.
    ArrangeLifelines(false);
}

void AX_ObjectShape::AlignToLifeline(wxShape* shape)
{
    wxShapeCanvas* canvas = shape ? shape->GetCanvas() : nullptr;
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    if (!diagram)
        return;
    // Snaps the shape to an object only when exactly one is close enough. A shape 40 wide at x 100
    // looks strictly between 75 and 125: a lone object at 110 moves it to 110, but a second one at
    // 120 makes the choice unclear and the shape stays where it is.
    double width = 0.0;
    double height = 0.0;
    shape->GetBoundingBoxMax(&width, &height);
    const double left = shape->GetX() - width / 2.0 - 5.0;
    const double right = shape->GetX() + width / 2.0 + 5.0;
    AX_ObjectShape* found = nullptr;
    for (wxShape* candidate : *diagram->GetShapeList()) {
        auto* object = dynamic_cast<AX_ObjectShape*>(candidate);
        if (!object || object->GetX() <= left || object->GetX() >= right)
            continue;
        if (found)
            return;
        found = object;
    }
    if (found && found->GetX() != 0.0)
        shape->SetX(found->GetX());
}

// --- positions and limits ---

std::vector<AX_MessageShape*> AX_ObjectShape::GetMessages() const
{
    // Lines of other classes, messages off the canvas and messages on their way out are passed
    // over, so positions and limits worked out from this list follow only what is present in the
    // diagram.
    std::vector<AX_MessageShape*> messages;
    for (wxLineShape* line : GetLines())
        if (auto* message = dynamic_cast<AX_MessageShape*>(line);
            message && message->GetCanvas() && !message->IsLeaving())
            messages.push_back(message);
    return messages;
}

void AX_ObjectShape::ClampVerticalPosition()
{
    // An object made by a create message stands at that message's height, and the ordinary limits
    // do not apply to it.
    if (m_creationY != 0.0) {
        SetY(NotBelowZero(m_creationY));
        return;
    }
    // With a height of 60 and the topmost message at 200, y is kept between 50 and 190. Without
    // messages or bars the upper limit comes from kNoTop and does not restrain the object.
    const double lower = NotBelowZero(m_height * 0.5 + 20.0);
    const double upper = NotBelowZero(GetTopmostMessageY() - 10.0);
    if (GetY() < lower)
        SetY(lower);
    else if (GetY() > upper)
        SetY(upper);
}

double AX_ObjectShape::GetTopmostMessageY() const
{
    double top = kNoTop;
    for (AX_MessageShape* message : GetMessages()) {
        // Two separate tests rather than an else, because a message from the object to itself
        // touches the lifeline at both its ends.
        if (message->GetFrom() == this)
            top = std::min(top, static_cast<double>(message->m_sourceY));
        if (message->GetTo() == this)
            top = std::min(top, static_cast<double>(message->m_targetY));
    }
    for (const ActivationPtr& activation : m_rootActivations)
        top = std::min(top, activation->m_y);
    return top;
}

double AX_ObjectShape::GetLowestMessageY() const
{
    // Starting from 0 means an object without messages or bars answers 0 and does not lower the
    // common bottom in ArrangeLifelines.
    double bottom = 0.0;
    for (AX_MessageShape* message : GetMessages()) {
        if (message->GetFrom() == this)
            bottom = std::max(bottom, static_cast<double>(message->m_sourceY));
        if (message->GetTo() == this)
            bottom = std::max(bottom, static_cast<double>(message->m_targetY));
    }
    for (const ActivationPtr& activation : m_rootActivations)
        bottom = std::max(bottom, activation->m_y + activation->m_length);
    return bottom;
}

void AX_ObjectShape::SetLifelineBottom(double bottom)
{
    // The length is measured from the object's lower edge. With height 60 and bottom 500, an
    // object at y 50 gets 440 and ends at 80 + 440 = 520. One created at y 200 gets 670 - 200 =
    // 470, less 180, so 290, and ends at 230 + 290 = 520 as well.
    double length = bottom - m_height;
    double base = GetY() + m_height * 0.5;
    const double creation = m_creationY;
    // A destroyed object's lifeline ends at the destroy message's X, as it
    // ends at a stop mark: nothing of it runs on below.
    const double stop = m_stopY != 0.0 ? m_stopY : m_destructionY;
    if (creation != 0.0) {
        length = (base + length) - creation;
        base = creation;
    }
    // With a stop at 400, the object at y 50 gets 400 - 80 = 320. For one created at 200 the base
    // is its middle, so half its height comes off below: 200 - 30 = 170, from 230 to 400.
    if (stop != 0.0)
        length = stop - base;
    if (creation != 0.0 && stop == 0.0)
        length = length - (GetY() - 20.0);
    else if (creation != 0.0 && stop != 0.0)
        length = length - m_height * 0.5;
    m_lifelineLength = static_cast<int>(length);
    if (m_lifeline) {
        m_lifeline->SetLength(m_lifelineLength);
        // Read back because the lifeline has the last word on its length; the stored value must
        // agree with what it shows.
        m_lifelineLength = m_lifeline->GetLength();
    }
}

double AX_ObjectShape::GetMessageExtent(bool top, bool include, bool all) const
{
    // One search serves both directions: the smallest y when `top` is set, otherwise the largest.
    // Root bars count in any case. Messages count only with `include` or `all`, and without `all`
    // a create message does not bound the top, nor a destroy message the bottom. With nothing to
    // count, the result is kNoTop or 0.
    double result = top ? kNoTop : 0.0;
    auto take = [&](double value) {
        result = top ? std::min(result, value) : std::max(result, value);
    };
    for (const ActivationPtr& activation : m_rootActivations) {
        take(activation->m_y);
        take(activation->m_y + activation->m_length);
    }
    for (AX_MessageShape* message : GetMessages()) {
        const int kind = message->GetLineKind();
        if (!all) {
            if (!include)
                continue;
            if ((top && kind == LineKind::CreateMessage) ||
                (!top && kind == LineKind::DestroyMessage))
                continue;
        }
        // A message that is not synchronous counts at the height where it meets this object. A
        // synchronous one counts through its bar, and only on the receiving object, as the bar
        // stands there.
        if (!message->IsSynchronous()) {
            take(message->GetTo() == this ? message->m_targetY : message->m_sourceY);
        } else if (message->GetTo() == this) {
            const AX_Activation& activation = message->GetActivation();
            take(activation.m_y);
            take(activation.m_y + activation.m_length);
        }
    }
    return result;
}

double AX_ObjectShape::GetTopMessageLimit(bool include) const
{
    // Leaves room for the object's full height and a gap of 14 above the first thing counted: an
    // extent of 200 and a height of 60 give 126.
    return GetMessageExtent(true, include, false) - 14.0 - m_height;
}

double AX_ObjectShape::GetBottomMessageLimit(bool include, bool all) const
{
    return GetMessageExtent(false, include, all) + 8.0;
}

bool AX_ObjectShape::HasIncomingMessage(int lineKind) const
{
    for (AX_MessageShape* message : GetMessages())
        if (message->GetTo() == this && message->GetLineKind() == lineKind)
            return true;
    return false;
}

// --- root activations ---

// The root activations stand in the order of their tops (equal tops in the
// order they came): an activation that leaves the list and comes back, as
// with every move of its message and that move's undo, takes its old place
// again, so that undo gives back the very list.
void AX_ObjectShape::InsertRootActivation(const ActivationPtr& activation)
{
    // upper_bound finds the place after any equal tops: among 50, 80 and 120, a new 80 goes just
    // before 120. This needs the list to be in order already, so changing m_y of a listed
    // activation can upset later insertions.
    const auto at = std::upper_bound(
        m_rootActivations.begin(), m_rootActivations.end(), activation->m_y,
        [](double y, const ActivationPtr& listed) { return y < listed->m_y; });
    m_rootActivations.insert(at, activation);
}

ActivationPtr AX_ObjectShape::CreateRootActivation(double y)
{
    auto activation = std::make_shared<AX_Activation>(AX_Activation::kRoot, y);
    InsertRootActivation(activation);
    return activation;
}

void AX_ObjectShape::AddRootActivation(const ActivationPtr& activation)
{
    if (!activation)
        return;
    // Adding the same activation again is quietly ignored. A different one with the same uuid is
    // reported and refused, because FindActivation stops at the first match and would not reach
    // the second.
    for (const ActivationPtr& listed : m_rootActivations) {
        if (listed == activation)
            return;
        if (listed->m_uuid == activation->m_uuid) {
            ReportActivationProblem(activation->m_uuid + " root activation already there");
            return;
        }
    }
    InsertRootActivation(activation);
}

void AX_ObjectShape::RemoveRootActivation(const AX_Activation* activation)
{
    // Compares by identity, not by uuid, and does nothing if the activation is not listed. Only
    // this list's share is given up; the activation lives on while another shared pointer holds
    // it.
    m_rootActivations.erase(std::remove_if(m_rootActivations.begin(), m_rootActivations.end(),
                                           [&](const ActivationPtr& listed) {
                                               return listed.get() == activation;
                                           }),
                            m_rootActivations.end());
}

bool AX_ObjectShape::HasRootActivation(const AX_Activation* activation) const
{
    return std::any_of(m_rootActivations.begin(), m_rootActivations.end(),
                       [&](const ActivationPtr& listed) { return listed.get() == activation; });
}

void AX_ObjectShape::RemoveEmptyRootActivations()
{
    m_rootActivations.erase(std::remove_if(m_rootActivations.begin(), m_rootActivations.end(),
                                           [](const ActivationPtr& listed) {
                                               return listed->HasNoMessages();
                                           }),
                            m_rootActivations.end());
}

ActivationPtr AX_ObjectShape::FindActivation(const wxString& uuid) const
{
    for (const ActivationPtr& activation : m_rootActivations)
        if (activation->m_uuid == uuid)
            return activation;
    // Goes through the lines directly instead of GetMessages, so a bar is found even if its
    // message is off the canvas or leaving. The direction is not checked either: a call sent from
    // this object matches too.
    for (wxLineShape* line : GetLines()) {
        auto* message = dynamic_cast<AX_MessageShape*>(line);
        if (message && message->IsSynchronous() && IsCallKind(message->GetLineKind()) &&
            message->GetActivation().m_uuid == uuid)
            return message->GetActivationPtr();
    }
    return nullptr;
}

void AX_ObjectShape::GetSortedActivations(std::vector<ActivationPtr>& out, int mode) const
{
    out.clear();
    // Takes the longest remaining bar on each pass, from the root bars and those of incoming
    // calls. Bars without length are left out. Lengths 40, 100, 0 and 70 come out as 100, 70, 40,
    // or as 40, 70, 100 in mode 2, which inserts at the front.
    std::vector<ActivationPtr> candidates = m_rootActivations;
    for (AX_MessageShape* message : GetMessages())
        if (message->GetTo() == this && message->IsSynchronous() &&
            IsCallKind(message->GetLineKind()))
            candidates.push_back(message->GetActivationPtr());
    for (int pass = 1; !candidates.empty(); ++pass) {
        auto chosen = candidates.end();
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if ((*it)->m_length > 0.0 &&
                (chosen == candidates.end() || (*it)->m_length > (*chosen)->m_length))
                chosen = it;
        if (chosen == candidates.end())
            break;
        if (mode == 2)
            out.insert(out.begin(), *chosen);
        else
            out.push_back(*chosen);
        candidates.erase(chosen);
        // A bound on the passes; when it is reached the result holds the longest bars only.
        if (pass == kSortPassLimit) {
            ReportActivationProblem("Semi-infinite sort activation list recursion stopped");
            break;
        }
    }
}

bool AX_ObjectShape::IsInCallChain(const AX_Activation* activation, AX_MessageShape* message,
                                   std::vector<AX_MessageShape*>& visited)
{
    // Tells whether the message's own bar, or a bar opened by calls nested in it, is the given
    // activation. FindActivationAt uses this to keep a message from being placed on a bar that it
    // opened itself.
    if (!activation || !message)
        return false;
    // The visited list is shared by all branches and must start empty for each question. It ends
    // the walk when calls lead back to a message already seen, which is reported and counts as no
    // match.
    if (std::find(visited.begin(), visited.end(), message) != visited.end()) {
        ReportActivationProblem("Semi-infinite message self recursion check stopped!");
        return false;
    }
    visited.push_back(message);
    if (!message->IsSynchronous())
        return false;
    if (message->GetActivation().m_uuid == activation->m_uuid)
        return true;
    for (AX_MessageShape* nested : message->GetActivation().GetMessages()) {
        if (!nested->GetCanvas() || !nested->IsSynchronous() || !IsCallKind(nested->GetLineKind()))
            continue;
        if (IsInCallChain(activation, nested, visited))
            return true;
    }
    return false;
}

ActivationPtr AX_ObjectShape::FindActivationAt(double y, AX_MessageShape* message) const
{
    std::vector<ActivationPtr> sorted;
    // Mode 2 puts the shortest bars first, so the innermost of several nested bars is found before
    // those around it.
    GetSortedActivations(sorted, 2);
    // A bar that holds the point itself comes before one that is only near
    // it: the 10 of slack around a short nested bar would otherwise cover
    // the end of the bar it is nested in, and a point on that one's own
    // stretch would be taken for the nested one.
    for (const double tolerance : {0.0, kActivationSlack})
        for (const ActivationPtr& activation : sorted) {
            if (!activation->ContainsY(y, tolerance))
                continue;
            std::vector<AX_MessageShape*> visited;
            // A bar in the message's own call chain is passed over and the search goes on. A null
            // message rules out no bar.
            if (!IsInCallChain(activation.get(), message, visited))
                return activation;
        }
    return nullptr;
}

void AX_ObjectShape::IndentActivations()
{
    std::vector<ActivationPtr> sorted;
    GetSortedActivations(sorted, 1);
    // Indents add up, so they are reset before each count; otherwise every run would push the bars
    // further out.
    for (const ActivationPtr& activation : sorted)
        activation->ResetIndent();
    // The list runs from longest to shortest, so a bar is indented once for each longer one it
    // overlaps. Three bars of lengths 100, 60 and 20 that all overlap get 0, 1 and 2 steps.
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1; j < sorted.size(); ++j)
            if (sorted[i]->Overlaps(*sorted[j]))
                sorted[j]->Indent();
}

void AX_ObjectShape::TuneActivations(bool adjustStart)
{
    for (const ActivationPtr& activation : m_rootActivations) {
        // Each root starts with a fresh visited list, so that one root's walk does not affect the
        // next. The tuned length is never stored below kRootLength.
        std::vector<AX_Activation*> visited;
        const double length = AX_MessageShape::TuneLength(*activation, visited, adjustStart);
        activation->m_length = length < AX_Activation::kRootLength ? AX_Activation::kRootLength
                                                                   : length;
    }
}

void AX_ObjectShape::ArrangeLifelines(bool force)
{
    // Brings all lifelines to one common bottom, pushes apart objects that overlap this one, and
    // redraws if needed. It does nothing without a canvas, outside a sequence diagram, or when
    // called from within its own run.
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    IDiagramDocument* document = DiagramDocumentOf(canvas);
    if (!diagram || !document || document->GetDiagramKind() != kSequenceDiagram || s_arranging)
        return;
    s_arranging = true;
    // The destructor resets the flag however the function is left, even by an exception; a flag
    // left set would block every later run.
    struct Release
    {
        ~Release() { s_arranging = false; }
    } release;

    double bottom = kBottomStart;
    std::vector<AX_ObjectShape*> objects;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape); object && object->GetCanvas()) {
            objects.push_back(object);
            bottom = std::max(bottom, object->GetLowestMessageY());
        }
    for (AX_ObjectShape* object : objects)
        object->RemoveEmptyRootActivations();
    // The order is fixed before anything is pushed, and the pushing loop below relies on going
    // from left to right. Objects at equal x keep their order in the diagram.
    std::vector<AX_ObjectShape*> byX = objects;
    std::stable_sort(byX.begin(), byX.end(), [](const AX_ObjectShape* a, const AX_ObjectShape* b) {
        return a->GetX() < b->GetX();
    });
    // The margin of 40 is added only if something reaches below the starting value; an empty
    // diagram keeps kBottomStart itself.
    if (bottom != kBottomStart)
        bottom += 40.0;

    ShapeCanvasDC dc(canvas);
    SetLifelineBottom(bottom);
    for (AX_ObjectShape* other : objects) {
        if (other == this)
            continue;
        other->SetLifelineBottom(bottom);
        const double left = GetX() - m_width * 0.5;
        const double right = GetX() + m_width * 0.5;
        const double otherLeft = other->GetX() - other->m_width * 0.5;
        const double otherRight = other->GetX() + other->m_width * 0.5;
        const bool overlaps = (left >= otherLeft && left <= otherRight) ||
                              (right >= otherLeft && right <= otherRight);
        if (!overlaps)
            continue;
        AX_ObjectShape* leftOne = GetX() <= other->GetX() ? this : other;
        AX_ObjectShape* rightOne = leftOne == this ? other : this;
        // The push leaves a gap of 6 between the two edges. With the left object at x 100 and 80
        // wide, and the right at 150 and 60 wide, it is 100 + 40 + 6 + 30 - 150 = 26: the right
        // one goes to 176, its left edge to 146.
        const double push = leftOne->GetX() + leftOne->m_width * 0.5 + 6.0 +
                            rightOne->m_width * 0.5 - rightOne->GetX();
        if (push <= 0.0)
            continue;
        // The huge start value lets the first object to the right move in any case. Later ones
        // move only if the last one moved now comes within 6 of them: after a right edge of 206,
        // an object at 230 and 40 wide has 210 - 6 = 204 and is pushed too, while one at 240
        // stays.
        double limit = 999999999.0;
        for (AX_ObjectShape* moved : byX) {
            if (moved->GetX() <= leftOne->GetX())
                continue;
            if (moved->GetX() - moved->m_width * 0.5 - 6.0 < limit) {
                moved->SetX(NotBelowZero(moved->GetX() + push));
                limit = moved->GetX() + moved->m_width * 0.5;
                // The links are moved after the object, so that its messages are laid out from the
                // new x.
                moved->RebuildText(dc);
                moved->Move(dc, moved->GetX(), moved->GetY(), false);
                moved->MoveLinks(dc, false);
            }
        }
    }
    const int stored = static_cast<int>(bottom);
    // Compared as whole numbers, the form in which the document stores the bottom, so a change in
    // the fraction alone causes no redraw.
    const bool changed = stored != document->GetLifelineBottom();
    if (changed)
        document->SetLifelineBottom(stored);
    if (changed || force)
        for (AX_ObjectShape* object : objects) {
            object->RebuildText(dc);
            object->Move(dc, object->GetX(), object->GetY(), false);
        }
    // Only this object's bars are indented and rebuilt here. The indents come first because the
    // rebuilt bars are to show them.
    IndentActivations();
    if (m_lifeline)
        m_lifeline->RebuildBars();
}
