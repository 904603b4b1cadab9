// Drawing lines with the line tools on an open class diagram: the connection
// rules, bend points and cancels, the nesting rule, what the tools add to
// their relationship, note links and moving their ends, each one undoable
// command, and note links stored and read back with the diagram.

#include "DiagramFixture.h"

#include "model/MAssociation.h"
#include "model/MDependency.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/app.h>
#include <wx/uiaction.h>

#include <cmath>
#include <functional>
#include <map>

using namespace kv_test_i22;

namespace {

// A relationship line whose element follows its kind, as the real
// relationship lines make them.
class RelationshipStandIn : public AX_BaseRelationshipShape
{
public:
    // CreateMetaElement chooses the element by the kind stored here, so the kind has to be set
    // before the element is made.
    void SetLineKind(int kind) override { StoreLineKind(kind); }
    // Only three kinds have a case of their own; for all others, such as a transition or a nesting
    // link, the element is a plain dependency. Generalization and realization share
    // MGeneralization and differ in the MKind given to it.
    MElement* CreateMetaElement() override
    {
        switch (GetLineKind()) {
        case LineKind::Association: return new MAssociation(MKind::Association, "");
        case LineKind::Generalization: return new MGeneralization(MKind::Generalization, "");
        case LineKind::Realization: return new MGeneralization(MKind::Realization, "");
        default: return new MDependency("");
        }
    }
    wxDECLARE_DYNAMIC_CLASS(RelationshipStandIn);
};

// Gives the class its wx run-time class information, with which wx can make an object from the
// class name alone. That needs a constructor without arguments, so adding one with required
// arguments would break it.
wxIMPLEMENT_DYNAMIC_CLASS(RelationshipStandIn, AX_BaseRelationshipShape);

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000)
{
    // The time is counted in sleeps of 5 ms, so the default 2000 gives 400 rounds and the handling
    // of events comes on top. Below 5 ms there are no rounds, only the one check at the end.
    for (int i = 0; i < milliseconds / 5; ++i) {
        // Events are handled before the condition is looked at, as they are what makes it true.
        // With true as argument a nested call returns quietly when a yield is already under way.
        wxTheApp->Yield(true);
        if (condition())
            return true;
        wxMilliSleep(5);
    }
    // Events that arrived during the last sleep still count: they are handled once more before the
    // final answer.
    wxTheApp->Yield(true);
    return condition();
}

// What the diagram stores: its records, cloned.
using Records = std::vector<std::unique_ptr<MDiagramItem>>;

// Base of the tests below. They draw through the shapes' event handlers, read the result from the
// shape list, and compare the stored records before and after undo and redo. The relationship
// lines are RelationshipStandIn objects, note links are real AX_NotelinkShape objects.
class Connecting : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The default styles belong to the shape classes and not to one diagram, so they are set
        // to plain ones here, whatever ran before this test.
        AX_ElementShape::SetDefaultStyle(AX_Style());
        AX_NoteShape::SetDefaultStyle(AX_Style());
        AX_TextShape::SetDefaultStyle(AX_Style());
        // With snapping on, bend points could be moved to the grid; the tests compare points such
        // as (200, 300) and (250, 250) exactly.
        Document().SetSnapToGrid(false);
        // SetLineMaker hands back the maker it replaces, which TearDown puts in again. The new one
        // captures nothing, so it can safely outlive this function.
        m_before = AX_EvtHandler::SetLineMaker([](int kind) -> wxLineShape* {
            if (kind == LineKind::NoteLink)
                return new AX_NotelinkShape;
            // The kinds from Message to Link are taken as one numeric range, so the order of the
            // LineKind constants matters here. A null result means that no line can be made, which
            // MessagesAreRefusedUntilTheirObjectsExist relies on.
            if (kind >= LineKind::Message && kind <= LineKind::Link)
                return nullptr;
            return new RelationshipStandIn;
        });
    }
    // The maker applies to all handlers, so it is put back for the tests that follow. A test that
    // stops in the middle of a gesture may leave the mouse captured; the capture is released
    // before the base class takes its windows down.
    void TearDown() override
    {
        AX_EvtHandler::SetLineMaker(m_before);
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
        DiagramFixture::TearDown();
    }

    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
    AX_Canvas& Canvas() { return *view->GetCanvas(); }

    // PlaceClass gives the shape and its element; the installed AX_EvtHandler is what takes the
    // line gestures. The tests cast GetEventHandler() to that type, so shapes they draw from must
    // come through here or through Box.
    ClassStandIn* Class(const wxString& name, double x, double y)
    {
        ClassStandIn* shape = PlaceClass(name, x, y);
        AX_EvtHandler::Install(shape);
        return shape;
    }
    // Makes a note or text, which has no model element, and so does by hand what PlaceClass does
    // for a class. T needs a default constructor, SetText and RebuildText.
    template <typename T>
    T* Box(double x, double y, const wxString& text)
    {
        auto* shape = new T;
        shape->AssignNewIds();
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        shape->SetText(text);
        AX_EvtHandler::Install(shape);
        Document().AddShape(shape);
        shape->RebuildText();
        return shape;
    }
    // Nodes and lines keep their element's id in two separate base classes, so both casts are
    // tried. The shape has to be one of the two. The element is looked up in the model on every
    // call, so after an undo the answer follows the model.
    MElement* ElementOf(wxShape* shape)
    {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        auto* line = dynamic_cast<AX_MLineShape*>(shape);
        return Model().FindElement(node ? node->GetElementUuid() : line->GetElementUuid());
    }

    // Presses on the shape with the line tool chosen and drags to (x, y),
    // where the button goes up, as the canvas reports it.
    void Draw(const wxString& tool, wxShape* from, double x, double y)
    {
        // The palette has to hold the tool before the press, since the handler is told only
        // positions and learns from the palette that this drag draws a line.
        palette.tool = tool;
        palette.lineTool = true;
        wxShapeEvtHandler* handler = from->GetEventHandler();
        handler->OnBeginDragLeft(from->GetX(), from->GetY(), 0, 0);
        // The flag is false for the place being left and true for the new one. That is why the end
        // point comes twice: once true when the pointer gets there, once false just before the
        // button goes up.
        handler->OnDragLeft(false, from->GetX(), from->GetY(), 0, 0);
        handler->OnDragLeft(true, x, y, 0, 0);
        handler->OnDragLeft(false, x, y, 0, 0);
        handler->OnEndDragLeft(x, y, 0, 0);
    }
    // A click while a connection with bend points is pending (x = y = 0 is
    // the canvas's cancel).
    void ClickPending(double x, double y)
    {
        wxShape* source = Canvas().GetPendingConnection();
        // A failed assertion leaves only this helper, not the test that called it; it keeps the
        // next line from using a null source.
        ASSERT_TRUE(source);
        source->GetEventHandler()->OnEndDragLeft(x, y, 0, 0);
    }

    // The lines come in the order of the shape list. Anything else in that list, such as nodes and
    // the handles of a selected line, is passed over.
    std::vector<wxLineShape*> Lines()
    {
        std::vector<wxLineShape*> lines;
        for (wxShape* shape : *Document().GetShapeList())
            if (auto* line = dynamic_cast<wxLineShape*>(shape))
                lines.push_back(line);
        return lines;
    }
    // The points are copied into a vector so that tests can index them. The first and last are the
    // line's ends; bend points start at index 1.
    std::vector<wxRealPoint> PointsOf(wxLineShape* line)
    {
        return {line->GetLineControlPoints()->begin(), line->GetLineControlPoints()->end()};
    }

    // Storing writes into the diagram's record, and the next store works on that same record. The
    // clones keep this state for a later comparison, and the caller owns them.
    Records Stored()
    {
        EXPECT_TRUE(Document().StoreToModel());
        Records records;
        for (const auto& item : record->m_items)
            records.emplace_back(static_cast<MDiagramItem*>(item->Clone()));
        return records;
    }
    // Text for failure messages only; whether two records are equal is decided by IsEqual, which
    // may look at more than is printed here.
    static wxString Describe(const MDiagramItem& item)
    {
        wxString text = item.m_shapeClass + " " + item.GetUuid() + " " + item.m_geometry +
                        wxString::Format(" order %d", item.m_order);
        for (const auto& entry : item.m_taggedValues)
            text += " " + entry.item->GetName() + "=" + entry.item->GetValue();
        return text;
    }
    // Records are compared by position, so the same records in another order count as different.
    // The sizes are checked first, which keeps b[i] within range; the message shows the first pair
    // that differs.
    static ::testing::AssertionResult Same(const Records& a, const Records& b)
    {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << a.size() << " records against " << b.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (!a[i]->IsEqual(*b[i]))
                return ::testing::AssertionFailure()
                       << "record " << i << ":\n  " << Describe(*a[i]).utf8_string() << "\n  "
                       << Describe(*b[i]).utf8_string();
        return ::testing::AssertionSuccess();
    }
    // One command of the name; one undo gives back the records before it and
    // one redo those after it.
    void ExpectUndoRedo(const Records& before, const wxString& name)
    {
        // The history must hold exactly this one command. A test that ran other commands first has
        // to call ClearCommands before the step it wants to check.
        ASSERT_EQ(Processor().GetCommands().size(), 1u);
        EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), name);
        // Taken before the undo, as it is the state the redo has to reach. The helper ends redone,
        // so the caller finds the change in place, though it should fetch lines again through
        // Lines().
        const Records after = Stored();
        ASSERT_TRUE(Processor().Undo());
        EXPECT_TRUE(Same(Stored(), before));
        ASSERT_TRUE(Processor().Redo());
        EXPECT_TRUE(Same(Stored(), after));
    }
    // Nothing of the gesture is left behind.
    void ExpectGestureOver(bool toolKept)
    {
        // A gesture leaves traces in several places: the canvas's pending source, the feedback
        // drawing, the mouse capture and the handler's pending tool. A leftover in one of them
        // would affect the next gesture.
        EXPECT_EQ(Canvas().GetPendingConnection(), nullptr);
        EXPECT_TRUE(Canvas().GetFeedbackLayer().IsEmpty());
        EXPECT_FALSE(Canvas().HasGestureCapture());
        EXPECT_TRUE(AX_EvtHandler::GetPendingToolName().empty());
        // A line that was drawn resets the palette, so toolKept is false then. After a cancel or a
        // refusal the tool stays chosen and the user can try again.
        EXPECT_EQ(palette.tool.empty(), !toolKept);
    }

private:
    AX_EvtHandler::LineMaker m_before;
};

// --- the connection rules ---

struct RuleCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    int kind;
    // Both ends are keys of the shapes map filled in the test. A key that is not there makes at()
    // throw.
    const char* from;
    const char* to;
    bool accepted;
    // The messages expected for this case. An empty list on a refused case means that the refusal
    // is silent.
    std::vector<const char*> messages;
};

class AttachmentRules : public Connecting, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(AttachmentRules, DecideAndTellTheUser)
{
    const RuleCase& c = GetParam();
    std::map<wxString, wxShape*> shapes;
    shapes["A"] = Class("A", 100.0, 100.0);
    shapes["B"] = Class("B", 300.0, 100.0);
    ClassStandIn* initial = Class("Initial", 100.0, 300.0);
    // The state symbols are a property of the shape, while the stereotypes further down are set on
    // the model element; the rules look at both.
    initial->SetSymbolKind(SymbolKind::InitialState);
    shapes["initial"] = initial;
    ClassStandIn* final = Class("Final", 300.0, 300.0);
    final->SetSymbolKind(SymbolKind::FinalState);
    shapes["final"] = final;
    ClassStandIn* meta = Class("Meta", 500.0, 100.0);
    ElementOf(meta)->SetStereotype("metaclass");
    shapes["meta"] = meta;
    ClassStandIn* stereotype = Class("Stereo", 500.0, 300.0);
    ElementOf(stereotype)->SetStereotype("stereotype");
    shapes["stereo"] = stereotype;
    ClassStandIn* nested = Class("Nested", 700.0, 100.0);
    // Only the container id makes this class nested. It stands at (700, 100), well away from B at
    // (300, 100), so its position plays no part.
    nested->SetContainerId(shapes["B"]->GetId());
    shapes["nested"] = nested;
    shapes["note"] = Box<AX_NoteShape>(100.0, 500.0, "n");
    shapes["text"] = Box<AX_TextShape>(300.0, 500.0, "t");
    auto* lane = new AX_SwimlaneShape;
    lane->AssignNewIds();
    lane->SetX(900.0);
    lane->SetCanvas(Document().GetCanvas());
    AX_EvtHandler::Install(lane);
    Document().AddShape(lane);
    shapes["lane"] = lane;
    // These two are never added to the diagram, so the test deletes them itself at the end.
    auto* line = new RelationshipStandIn;
    auto* link = new AX_NotelinkShape;
    shapes["line"] = line;
    shapes["link"] = link;

    for (const char* message : c.messages)
        prompt.ExpectMessage(message, "Information");
    // The handler of A answers for every row, also when A is neither end: both shapes are passed
    // in, and the handler supplies only the pending tool.
    auto* handler = static_cast<AX_EvtHandler*>(shapes["A"]->GetEventHandler());
    // The kind of line is not an argument of ValidateAttachment; it is taken from the pending
    // tool, which must be set first and cleared afterwards so that it does not reach the next
    // case.
    handler->SetPendingTool(c.kind);
    EXPECT_EQ(handler->ValidateAttachment(shapes.at(c.from), shapes.at(c.to), 0.0), c.accepted);
    handler->ClearPendingTool();
    prompt.VerifyAndClear();
    delete line;
    delete link;
}

// Some rows differ only in direction or kind. A dependency may end on a metaclass but not start
// from one; a stereotype refuses a dependency and accepts an association. Two broken rules give
// two messages, as from the final to the initial state.
INSTANTIATE_TEST_SUITE_P(
    Table, AttachmentRules,
    ::testing::Values(
        RuleCase{"DependencyBetweenClasses", LineKind::Dependency, "A", "B", true, {}},
        RuleCase{"NoKind", LineKind::None, "A", "B", false, {}},
        RuleCase{"DependencyToLine", LineKind::Dependency, "A", "line", false, {}},
        RuleCase{"NoteLinkToLine", LineKind::NoteLink, "note", "line", true, {}},
        RuleCase{"NoteLinkToNoteLink", LineKind::NoteLink, "note", "link", false, {}},
        RuleCase{"DependencyToNote", LineKind::Dependency, "A", "note",  false,
                 {"Cannot attach to boundary or auxiliary element."}},
        RuleCase{"GeneralizationToSelf", LineKind::Generalization, "A", "A", false,
                 {"Cannot attach to self."}},
        RuleCase{"RealizationToSelf", LineKind::Realization, "A", "A", false,
                 {"Cannot attach to self."}},
        RuleCase{"AssociationToSelfWithoutBends", LineKind::Association, "A", "A", false, {}},
        RuleCase{"NoteLinkFromNote", LineKind::NoteLink, "note", "A", true, {}},
        RuleCase{"NoteLinkToText", LineKind::NoteLink, "A", "text", true, {}},
        RuleCase{"NoteLinkBetweenClasses", LineKind::NoteLink, "A", "B", false,
                 {"Note link must attach to a note or text."}},
        // Not even a note link ends on a swimlane.
        RuleCase{"NoteLinkToSwimlane", LineKind::NoteLink, "note", "lane", false, {}},
        RuleCase{"DependencyToSwimlane", LineKind::Dependency, "A", "lane", false,
                 {"Cannot attach to boundary or auxiliary element."}},
        RuleCase{"TransitionToInitial", LineKind::Transition, "A", "initial", false,
                 {"Cannot create transition to initial state."}},
        RuleCase{"TransitionFromFinal", LineKind::Transition, "final", "B", false,
                 {"Cannot create transition from final state."}},
        RuleCase{"TransitionFinalToInitial", LineKind::Transition, "final", "initial", false,
                 {"Cannot create transition to initial state.",
                  "Cannot create transition from final state."}},
        RuleCase{"NestingLinkFromNested", LineKind::NestingLink, "nested", "A", false,
                 {"Cannot add nesting to explicitly nested element."}},
        RuleCase{"NestingLinkToSelf", LineKind::NestingLink, "A", "A", false,
                 {"Cannot attach to self."}},
        RuleCase{"DependencyFromMetaclass", LineKind::Dependency, "meta", "B", false, {}},
        RuleCase{"DependencyToMetaclass", LineKind::Dependency, "A", "meta", true, {}},
        RuleCase{"DependencyToStereotype", LineKind::Dependency, "A", "stereo", false, {}},
        RuleCase{"AssociationToStereotype", LineKind::Association, "A", "stereo", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connecting, CanConnectOnlyThroughABendOutsideBothShapes)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    auto* handler = static_cast<AX_EvtHandler*>(a->GetEventHandler());
    EXPECT_FALSE(handler->CanConnect(a, nullptr));
    // The first route point is the start of the line and not a bend, so one point alone is not
    // enough to connect.
    handler->GetRoutePoints() = {{100.0, 100.0}};
    EXPECT_FALSE(handler->CanConnect(a, b));
    handler->GetRoutePoints().emplace_back(200.0, 300.0);
    EXPECT_TRUE(handler->CanConnect(a, b));
    // The boxes (80 x 50 about the centre) take their left and top edges in.
    handler->GetRoutePoints().back() = wxRealPoint(60.0, 75.0);
    // (60, 75) is the top left corner of A: 100 - 40 and 100 - 25. It counts as inside, so this
    // bend does not lead out of the shape.
    EXPECT_FALSE(handler->CanConnect(a, b));
    // The right edge of B is 300 + 40 = 340. It no longer belongs to the box, so a bend lying
    // exactly on it is accepted.
    handler->GetRoutePoints().back() = wxRealPoint(340.0, 100.0);
    EXPECT_TRUE(handler->CanConnect(a, b));
    handler->ClearPoints();
}

// --- drawing ---

TEST_F(Connecting, DependencyBetweenTwoClassesIsOneUndoableCommand)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    const Records before = Stored();

    // (300, 100) is the centre of B, so the button goes up on the other class and no bend point is
    // needed.
    Draw("Dependency", a, 300.0, 100.0);

    ASSERT_EQ(Lines().size(), 1u);
    auto* line = dynamic_cast<AX_BaseRelationshipShape*>(Lines().front());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetLineKind(), LineKind::Dependency);
    EXPECT_EQ(line->GetFrom(), a);
    EXPECT_EQ(line->GetTo(), b);
    auto* element = dynamic_cast<MDependency*>(ElementOf(line));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->m_sourceUuid, ElementOf(a)->GetUuid());
    EXPECT_EQ(element->m_targetUuid, ElementOf(b)->GetUuid());
    // A class owns the relationships drawn from it.
    EXPECT_EQ(element->GetOwnerUuid(), ElementOf(a)->GetUuid());
    // One reset for one line: the palette gives up the tool as soon as the line is drawn.
    EXPECT_EQ(palette.resets, 1);
    ExpectGestureOver(false);
    ExpectUndoRedo(before, "Add Relationship");
    // Undo and redo have run by now, so the line is fetched again. Its element has to be back in
    // the model too, not just the shape.
    EXPECT_TRUE(ElementOf(Lines().front()));
}

TEST_F(Connecting, ReleaseOnEmptyCanvasAddsABendPointAndTheNextClickEndsTheLine)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    const Records before = Stored();

    Draw("Dependency", a, 200.0, 300.0);
    EXPECT_TRUE(Lines().empty());
    // The source shape stays pending, the feedback stays visible and the tool stays chosen,
    // because the line is still being drawn.
    EXPECT_EQ(Canvas().GetPendingConnection(), a);
    EXPECT_FALSE(Canvas().GetFeedbackLayer().IsEmpty());
    EXPECT_EQ(palette.tool, "Dependency");

    ClickPending(300.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    wxLineShape* line = Lines().front();
    EXPECT_EQ(line->GetTo(), b);
    // Start, one bend and end make three points, with the bend at index 1.
    ASSERT_EQ(line->GetLineControlPoints()->size(), 3u);
    EXPECT_EQ(PointsOf(line)[1], wxRealPoint(200.0, 300.0));
    ExpectGestureOver(false);
    ExpectUndoRedo(before, "Add Relationship");
}

TEST_F(Connecting, CancelAfterABendPointLeavesNoLine)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    Class("B", 300.0, 100.0);
    Draw("Association", a, 200.0, 300.0);
    ClickPending(0.0, 0.0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(Processor().CanUndo());
    ExpectGestureOver(true);
    // The handler keeps its own pending state besides the canvas's, so both have to be cleared by
    // the cancel.
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(a->GetEventHandler())->IsConnectionPending());
}

TEST_F(Connecting, SelfAssociationNeedsABendPointAndGetsASecondOne)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    // (110, 100) lies inside A, whose box runs from 60 to 140. Without a bend the association is
    // refused silently, while a generalization to itself gives a message.
    Draw("Association", a, 110.0, 100.0);
    EXPECT_TRUE(Lines().empty());
    ExpectGestureOver(true);

    Draw("Association", a, 200.0, 200.0);
    ClickPending(110.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    wxLineShape* line = Lines().front();
    EXPECT_EQ(line->GetFrom(), a);
    EXPECT_EQ(line->GetTo(), a);
    // Start, the user's bend, an added bend and the end. The added one lies 50 to the right of and
    // 50 below the first, (200, 200) giving (250, 250); with a single bend the line would run out
    // and back along the same way.
    ASSERT_EQ(line->GetLineControlPoints()->size(), 4u);
    EXPECT_EQ(PointsOf(line)[1], wxRealPoint(200.0, 200.0));
    EXPECT_EQ(PointsOf(line)[2], wxRealPoint(250.0, 250.0));
}

// The point half way along a line's points, taking each segment's length.
wxRealPoint Halfway(wxLineShape* line)
{
    // The line must have at least one point, since the last one is the fallback result.
    const std::vector<wxRealPoint> points(line->GetLineControlPoints()->begin(),
                                          line->GetLineControlPoints()->end());
    double total = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    // What is left of half the length is used up segment by segment. For (0,0), (10,0), (10,30)
    // the total is 40 and left is 20; the first segment takes 10, and the second is entered with
    // 10 of its 30, which gives (10, 10).
    double left = total / 2.0;
    for (size_t i = 1; i < points.size(); ++i) {
        const double length =
            std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        // The second test avoids dividing by zero when two points coincide. If all points do, no
        // segment qualifies and the last point is returned.
        if (length >= left && length > 0.0)
            return points[i - 1] + (points[i] - points[i - 1]) * (left / length);
        left -= length;
    }
    return points.back();
}

struct TwinCase
{
    const char* name;
    // Tool names as the palette knows them, in the order in which the lines are drawn.
    std::vector<const char*> tools;
};

class TwinLines : public Connecting, public ::testing::WithParamInterface<TwinCase>
{
};

TEST_P(TwinLines, LinesBetweenTheSameTwoShapesAreDrawnApart)
{
    const TwinCase c = GetParam();
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 400.0, 160.0);
    // Changing the direction each time checks that the spacing holds whichever shape a line starts
    // from. If each end worked out its own side, lines drawn in opposite directions could fall on
    // top of each other.
    bool backwards = false;
    for (const char* tool : c.tools) {
        const size_t before = Lines().size();
        // Every other line is drawn from the far end.
        ClassStandIn* from = backwards ? b : a;
        ClassStandIn* to = backwards ? a : b;
        Draw(tool, from, to->GetX(), to->GetY());
        ASSERT_EQ(Lines().size(), before + 1) << tool;
        backwards = !backwards;
    }
    // Each pair of lines is compared once, so three lines give three comparisons. The half way
    // points must be at least 10 apart. The size check comes first, as with no lines the loops
    // would pass without testing anything.
    auto expectApart = [&] {
        const std::vector<wxLineShape*> lines = Lines();
        ASSERT_EQ(lines.size(), c.tools.size());
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j) {
                const wxRealPoint p = Halfway(lines[i]);
                const wxRealPoint q = Halfway(lines[j]);
                EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 10.0) << i << " and " << j;
            }
    };
    expectApart();
    // Undoing and redoing every line gives the same ways back.
    for (size_t i = 0; i < c.tools.size(); ++i)
        ASSERT_TRUE(Processor().Undo());
    EXPECT_TRUE(Lines().empty());
    for (size_t i = 0; i < c.tools.size(); ++i)
        ASSERT_TRUE(Processor().Redo());
    expectApart();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwinLines,
    ::testing::Values(TwinCase{"Two", {"Association", "Generalization"}},
                      TwinCase{"Three", {"Association", "Dependency", "Realization"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connecting, SelfGeneralizationIsRefusedWithAMessage)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    // The expected message is registered before the gesture, because the prompt appears while Draw
    // is running.
    prompt.ExpectMessage("Cannot attach to self.", "Information");
    Draw("Generalization", a, 110.0, 100.0);
    prompt.VerifyAndClear();
    EXPECT_TRUE(Lines().empty());
    ExpectGestureOver(true);
}

TEST_F(Connecting, LineToTheOwnContainerNeedsARouteOutsideBoth)
{
    // With 300 x 200 about (300, 300) the container covers x from 150 to 450 and y from 200 to
    // 400. The point (420, 380) is therefore on the container but outside the inner class, while
    // (600, 600) is outside both.
    ClassStandIn* package = Class("P", 300.0, 300.0);
    package->SetWidth(300.0);
    package->SetHeight(200.0);
    ClassStandIn* inner = Class("C", 300.0, 300.0);
    inner->SetContainerId(package->GetId());

    // Released on the container: taken as a bend point, no line.
    Draw("Dependency", inner, 420.0, 380.0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Canvas().GetPendingConnection(), inner);
    // The unfinished connection has to be cancelled before the second attempt, which starts again
    // from the same shape.
    ClickPending(0.0, 0.0);
    ExpectGestureOver(true);

    // Through a bend point outside both it is drawn.
    Draw("Dependency", inner, 600.0, 600.0);
    ClickPending(420.0, 380.0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front()->GetTo(), package);
}

struct ToolCase
{
    // Serves both as the palette's tool name and as the test's name, so a tool with a space in its
    // name, such as "Note link", cannot be a row here.
    const char* tool;
    // Expected aggregation of the first end: 0 for a plain association, 1 for an aggregation, 2
    // for a composition.
    int end1Aggregation;
    bool end1Navigable;
    bool end2Navigable;
    const char* stereotype;
    // Extensions join a stereotype to a metaclass, and only a stereotype
    // owns them.
    bool profile = false;
};

class ToolSettings : public Connecting, public ::testing::WithParamInterface<ToolCase>
{
};

TEST_P(ToolSettings, TheToolShapesItsRelationship)
{
    const ToolCase& c = GetParam();
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    // The stereotypes must be in place before drawing, since the connection rules look at them
    // during the gesture.
    if (c.profile) {
        ElementOf(a)->SetStereotype("stereotype");
        ElementOf(b)->SetStereotype("metaclass");
    }
    Draw(c.tool, a, 300.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    MElement* element = ElementOf(Lines().front());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->m_stereotype, c.stereotype);
    // The end values of a row are compared only when the element is an association; for other
    // elements the stereotype is what tells the tools apart. The second end is expected without
    // aggregation whatever the tool.
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        EXPECT_EQ(association->m_end1.m_aggregation, c.end1Aggregation);
        EXPECT_EQ(association->m_end1.m_navigable, c.end1Navigable);
        EXPECT_EQ(association->m_end2.m_aggregation, 0);
        EXPECT_EQ(association->m_end2.m_navigable, c.end2Navigable);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ToolSettings,
                         ::testing::Values(ToolCase{"Association", 0, false, true, ""},
                                           ToolCase{"Aggregation", 1, false, true, ""},
                                           ToolCase{"Composition", 2, false, true, ""},
                                           ToolCase{"Include", 0, false, false, "include"},
                                           ToolCase{"Extend", 0, false, false, "extend"},
                                           ToolCase{"Deployment", 0, false, false, "deploy"},
                                           ToolCase{"Manifestation", 0, false, false, "manifest"},
                                           ToolCase{"Extension", 0, false, false, "extension", true},
                                           ToolCase{"Dependency", 0, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.tool); });

TEST_F(Connecting, MessagesAreRefusedUntilTheirObjectsExist)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    Class("B", 300.0, 100.0);
    // The line maker of this fixture returns null for message kinds. The gesture must then end
    // cleanly, without a line or a prompt and with the tool still chosen.
    Draw("Message", a, 300.0, 100.0);
    EXPECT_TRUE(Lines().empty());
    ExpectGestureOver(true);
}

// --- note links ---

TEST_F(Connecting, NoteLinkFromANoteHasNoElementAndClassesRefuseIt)
{
    auto* note = Box<AX_NoteShape>(100.0, 300.0, "remember");
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    const Records before = Stored();

    Draw("Note link", note, 100.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    auto* link = dynamic_cast<AX_NotelinkShape*>(Lines().front());
    ASSERT_TRUE(link);
    // A note link exists only as a shape. Nothing in the model stands for it, so its stored record
    // is all there is to bring it back.
    EXPECT_FALSE(link->HasElement());
    EXPECT_EQ(link->GetLineKind(), LineKind::NoteLink);
    EXPECT_EQ(link->GetTo(), a);
    ExpectUndoRedo(before, "Add Relationship");

    prompt.ExpectMessage("Note link must attach to a note or text.", "Information");
    Draw("Note link", a, 300.0, 100.0);
    prompt.VerifyAndClear();
    EXPECT_EQ(Lines().size(), 1u);
    (void)b;
}

TEST_F(Connecting, MovingANoteLinkEndReplacesTheLinkInOneCommand)
{
    auto* note = Box<AX_NoteShape>(100.0, 300.0, "remember");
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    Draw("Note link", note, 100.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    auto* link = static_cast<AX_NotelinkShape*>(Lines().front());
    // Drawing the link was a command itself; without clearing it ExpectUndoRedo would find two
    // commands instead of one.
    Processor().ClearCommands();

    ShapeCanvasDC dc(&Canvas());
    // Back on its own end, or on empty canvas: nothing changes.
    EXPECT_FALSE(link->OnDropLineEnd(dc, 100.0, 100.0, 0, 0, ArrowEnd::kEnd));
    EXPECT_FALSE(link->OnDropLineEnd(dc, 600.0, 500.0, 0, 0, ArrowEnd::kEnd));
    EXPECT_FALSE(Processor().CanUndo());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front(), link);

    // Taken after the refused drops, so it is exactly the state that undoing the real move has to
    // restore.
    const Records before = Stored();
    EXPECT_TRUE(link->OnDropLineEnd(dc, 300.0, 100.0, 0, 0, ArrowEnd::kEnd));
    ASSERT_EQ(Lines().size(), 1u);
    wxLineShape* moved = Lines().front();
    // The end is moved by putting a new link in place of the old one, so pointers to the old link
    // must not be used for the line on the diagram any more.
    EXPECT_NE(moved, link);
    EXPECT_EQ(moved->GetFrom(), note);
    EXPECT_EQ(moved->GetTo(), b);
    // The old end has to forget the link as well; a line left in A's list would still be treated
    // as attached to it.
    EXPECT_TRUE(a->GetLines().empty());
    ExpectUndoRedo(before, "Move line end");
}

// A note link may end on a line; stored and opened again, the diagram has the
// same shapes and lines, and storing it again gives the same records.
TEST_F(Connecting, NoteLinksComeBackWithTheDiagram)
{
    auto* note = Box<AX_NoteShape>(200.0, 300.0, "about the use");
    auto* text = Box<AX_TextShape>(400.0, 300.0, "free");
    ClassStandIn* a = Class("A", 100.0, 100.0);
    Class("B", 300.0, 100.0);
    Draw("Dependency", a, 300.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    wxLineShape* dependency = Lines().front();
    // (200, 100) is half way between the centres of A and B, so the button goes up on the
    // dependency drawn just before and not on a class.
    Draw("Note link", note, 200.0, 100.0);
    Draw("Note link", text, 100.0, 100.0);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[1]->GetTo(), dependency);

    // Stored while the lines are still selected: the reopened diagram has
    // nothing selected and stores the same.
    const Records stored = Stored();
    // A second view on the same record gets its own shapes, which lets the loaded diagram be
    // compared with the one still open.
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    // Four elements are the note, the text and the two classes; three lines are the dependency and
    // the two note links.
    EXPECT_EQ(prompt.StatusTexts().back(), "Opened diagram with 4 elements and 3 lines.");
    std::map<wxString, wxString> ends;
    int links = 0;
    for (wxShape* shape : *reopened->GetDiagram()->GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
            ASSERT_TRUE(line->GetFrom() && line->GetTo());
            // The reopened shapes are different objects, so the ends are compared by their ids,
            // which are stored with the diagram. Each line's entry reads "from>to".
            ends[line->GetId()] = line->GetFrom()->GetId() + ">" + line->GetTo()->GetId();
            links += dynamic_cast<AX_NotelinkShape*>(line) ? 1 : 0;
        }
    EXPECT_EQ(links, 2);
    for (wxLineShape* line : Lines())
        EXPECT_EQ(ends[line->GetId()], line->GetFrom()->GetId() + ">" + line->GetTo()->GetId());
    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    // Stored() would store the first diagram again and overwrite the record, so the records are
    // cloned directly after the reopened diagram has stored its own.
    Records again;
    for (const auto& item : record->m_items)
        again.emplace_back(static_cast<MDiagramItem*>(item->Clone()));
    EXPECT_TRUE(Same(again, stored));
    delete reopened;
}

// A drawn line stays selected with its handles in the shape list, ahead of
// any shape added later; the handles take no drawing-order number, so the
// diagram stores the numbers its reopened copy (nothing selected) stores.
TEST_F(Connecting, DiagramStoredWithALineSelectedNumbersItsShapesAsWhenReopened)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    Class("B", 300.0, 100.0);
    Draw("Dependency", a, 300.0, 100.0);
    ASSERT_EQ(Lines().size(), 1u);
    // The case means something only while the line is selected and its handles are in the list, so
    // this is checked before the last class is added.
    ASSERT_TRUE(Lines().front()->Selected());
    Class("C", 500.0, 100.0);

    const Records stored = Stored();
    std::vector<int> orders;
    for (const auto& item : stored)
        orders.push_back(item->m_order);
    // Three classes and one line give four records. If handles took numbers, the class added after
    // them would get a higher one and leave a gap.
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4}));

    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    Records again;
    for (const auto& item : record->m_items)
        again.emplace_back(static_cast<MDiagramItem*>(item->Clone()));
    EXPECT_TRUE(Same(again, stored));
    delete reopened;
}

TEST_F(Connecting, NoteLinkRecordWithoutItsEndsIsDroppedAndCounted)
{
    Box<AX_NoteShape>(200.0, 300.0, "n");
    ASSERT_TRUE(Document().StoreToModel());
    // A line record written by hand. Its end ids match no shape, and its order 2 puts it behind
    // the note, the only shape of the diagram.
    auto* item = new MDiagramLine(wxString());
    item->NewUuid();
    item->m_shapeClass = "AX_NotelinkShape";
    item->m_order = 2;
    item->SetTag("sourceId", "###");
    item->SetTag("targetId", "###");
    record->AddDiagramElement(item);
    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    // Loading still succeeds: only the line is dropped, the note stays, and the status text tells
    // the user about the loss.
    EXPECT_EQ(reopened->GetDiagram()->GetCount(), 1);
    EXPECT_EQ(prompt.StatusTexts().back(),
              "Diagram with 1 zombie line, including 0 end mismatches.");
    delete reopened;
}

// The real pointer on the diagram window: a press on a class with the tool
// chosen, a release on empty canvas (a bend point) and a right click cancel;
// then the same with a click on the other class, which draws the line.
TEST_F(Connecting, PointerDrawsThroughABendPointAndARightClickCancels)
{
    ClassStandIn* a = Class("A", 100.0, 100.0);
    ClassStandIn* b = Class("B", 300.0, 100.0);
    AX_Canvas* canvas = &Canvas();
    // Real pointer events reach only a window that is on the screen, so nothing is sent before
    // that.
    ASSERT_TRUE(WaitFor([&] { return canvas->IsShownOnScreen(); }));
    const Records before = Stored();

    wxUIActionSimulator sim;
    // The simulated move takes effect some time after the call. Waiting until the pointer is
    // really there keeps a following press or click from landing at the old place.
    auto moveTo = [&](wxPoint at) {
        const wxPoint screen = canvas->ClientToScreen(at);
        sim.MouseMove(screen);
        EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == screen; }));
    };
    auto pressDragRelease = [&](wxPoint to) {
        moveTo(wxPoint(100, 100));
        sim.MouseDown();
        // The condition is never true, so this simply runs the event loop for about 50 ms and lets
        // the press be handled before the pointer moves.
        WaitFor([] { return false; }, 50);
        // Several moves with the button down make the canvas see a drag that goes on, where a
        // single jump might be taken for a click.
        moveTo(wxPoint(104, 100));
        moveTo(wxPoint(150, 200));
        moveTo(to);
        sim.MouseUp();
    };
    // The pointer starts outside the window, 30 to the left of and above its corner, so it does
    // not rest on a shape before the test begins.
    sim.MouseMove(frame->GetScreenPosition() - wxSize(30, 30));
    WaitFor([] { return false; }, 50);

    palette.tool = "Dependency";
    palette.lineTool = true;
    pressDragRelease(wxPoint(200, 300));
    // The release is handled later than the call that sends it, so the test waits for the pending
    // source before it goes on. The same holds for the right click and for the finished command
    // below.
    ASSERT_TRUE(WaitFor([&] { return canvas->GetPendingConnection() == a; }));
    moveTo(wxPoint(250, 250));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return canvas->GetPendingConnection() == nullptr; }));
    EXPECT_TRUE(Lines().empty());
    ExpectGestureOver(true);

    // The tool is not chosen again: the second attempt works only because the right click left it
    // active.
    pressDragRelease(wxPoint(200, 300));
    ASSERT_TRUE(WaitFor([&] { return canvas->GetPendingConnection() == a; }));
    moveTo(wxPoint(250, 200));
    moveTo(wxPoint(300, 100));
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !Processor().GetCommands().empty(); }));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front()->GetFrom(), a);
    EXPECT_EQ(Lines().front()->GetTo(), b);
    EXPECT_EQ(Lines().front()->GetLineControlPoints()->size(), 3u);
    ExpectGestureOver(false);
    // The check for exactly one command also shows that the cancelled attempt left nothing in the
    // history.
    ExpectUndoRedo(before, "Add Relationship");
}

// Texts and notes are placed with their tools like element shapes, without
// a model element, as one undoable step.
TEST_F(Connecting, TextAndNoteToolsPlaceTheirShapes)
{
    // The palette finds what to place by the symbol's name, so the name must match the tool given
    // to ClickWith.
    palette.symbols.Append(new AX_Symbol("Text", new AX_TextShape));
    palette.symbols.Append(new AX_Symbol("Note", new AX_NoteShape));
    const Records before = Stored();
    ClickWith("Note", 100.0, 100.0);
    AX_NoteShape* note = nullptr;
    for (wxShape* shape : *Document().GetShapeList())
        if (auto* found = dynamic_cast<AX_NoteShape*>(shape))
            note = found;
    ASSERT_TRUE(note);
    EXPECT_DOUBLE_EQ(note->GetWidth(), 64.0);
    EXPECT_EQ(palette.resets, 1);
    ExpectUndoRedo(before, "Add Note");
}

// A new text starts as "{}", so that it shows and can be double-clicked; an
// empty one would be a 10 x 10 box with nothing in it.
TEST_F(Connecting, TextToolPlacesATextThatShows)
{
    palette.symbols.Append(new AX_Symbol("Text", new AX_TextShape));
    const Records before = Stored();
    ClickWith("Text", 300.0, 100.0);
    AX_TextShape* text = nullptr;
    for (wxShape* shape : *Document().GetShapeList())
        if (auto* found = dynamic_cast<AX_TextShape*>(shape))
            text = found;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "{}");
    ASSERT_TRUE(text->GetRegion(0));
    // The text has to reach the region's formatted lines, which are what gets drawn, and not just
    // the shape's own text value. One line holding "{}" is expected.
    ASSERT_EQ(text->GetRegion(0)->GetFormattedText().size(), 1u);
    EXPECT_EQ(text->GetRegion(0)->GetFormattedText().front().GetText(), "{}");
    EXPECT_GT(text->GetWidth(), 10.0);
    EXPECT_EQ(palette.resets, 1);
    // The command's name differs from the tool's: the tool is "Text", the undo step "Add Text
    // box".
    ExpectUndoRedo(before, "Add Text box");
}

} // namespace
