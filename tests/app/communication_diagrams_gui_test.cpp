// Object and communication diagrams drawn on the real program with every tool
// of their palettes: links between objects carry their messages as arrows,
// the diagram is saved, reopened and saved again byte for byte; a message
// arrow dragged beside another segment of its link is one step that undo and
// redo take back and forth exactly.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace shelltest {
namespace {

// Both ids are sent to the diagram window's own frame, taken from its view, and not to the main
// window.
constexpr int kUndo = 5007;
constexpr int kRedo = 5008;

// Paints the diagram at once instead of waiting for a paint event. The tests call it after a
// change and before they read arrow positions or compare stored records.
void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

// Picks the links out of the diagram's shape list by their run-time type, in list order. The
// pointers still belong to the diagram, so after a model is reopened the list has to be fetched
// again.
std::vector<AX_LinkShape*> Links(AX_Diagram* diagram)
{
    std::vector<AX_LinkShape*> links;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* link = dynamic_cast<AX_LinkShape*>(shape))
            links.push_back(link);
    return links;
}

// Counts every line shape, links between objects included: the cast's outcome adds 1 for a line
// and 0 for any other shape.
size_t LineCount(AX_Diagram* diagram)
{
    size_t count = 0;
    for (wxShape* shape : *diagram->GetShapeList())
        count += dynamic_cast<wxLineShape*>(shape) != nullptr;
    return count;
}

// The messages page of a link's dialog: sets the texts and arrow forms on
// the edited copy as the page does when confirmed.
class MessagesPage : public IShapeDialogs
{
public:
    // Returning true stands for a confirmed dialog; a shape that is no link is left alone and
    // answered with false.
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        auto* link = dynamic_cast<AX_LinkShape*>(copy);
        if (!link)
            return false;
        // Each direction gets a different form, async one way and flat the other, so arrows
        // swapped in saving or reading would fail the checks after reopening.
        link->m_toMessages = "1: order()\n2: pay()";
        link->m_toAsync = true;
        link->m_backMessages = "3: receipt()";
        link->m_backFlat = true;
        // Comes last, when the texts and forms of both directions are already set.
        link->UpdateMessageArrows(true);
        return true;
    }
};

// One shape to place: the tool, the point to use it at and the run-time class name expected of the
// result. The name is only the key by which a LineStep finds the shape.
struct PlaceStep
{
    const char* name;
    int tool;
    double x;
    double y;
    const char* shapeClass;
};

// One line to draw. Both ends must be names from the places of the same case: the lookup with []
// yields a null shape for an unknown name.
struct LineStep
{
    int tool;
    const char* from;
    const char* to;
};

// A palette's whole script. The label ends up in the test's name, so it must be unique and made of
// letters, digits or underscores. The lines must hold exactly one link between objects, because
// the test asserts that number.
struct PaletteCase
{
    const char* label;
    int kind;
    std::vector<PlaceStep> places;
    std::vector<LineStep> lines;
};

class ObjectDiagrams : public Shell, public ::testing::WithParamInterface<PaletteCase>
{
};

TEST_P(ObjectDiagrams, EveryToolPlacedSavesTheSameAfterReopening)
{
    const PaletteCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    MessagesPage page;
    // The page is declared before this object and so outlives it.
    ScopedShapeDialogs dialogs(&page);
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), c.kind, "Drawn");
    ASSERT_TRUE(diagram);
    // Copied because the diagram is looked up by uuid once the model has been replaced; the old
    // pointer is not used after that.
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();

    std::map<std::string, wxShape*> placed;
    for (const PlaceStep& step : c.places) {
        wxShape* shape = PlaceWithTool(diagram, step.tool, step.x, step.y);
        ASSERT_TRUE(shape) << step.name;
        EXPECT_EQ(wxString(shape->GetClassInfo()->GetClassName()), step.shapeClass) << step.name;
        placed[step.name] = shape;
    }
    size_t lines = 0;
    for (const LineStep& line : c.lines) {
        DrawLine(view, line.tool, placed[line.from], placed[line.to]);
        // Each tool must add exactly one line, and the first that does not ends the test. The
        // object case counts up to 4, the communication case to 3.
        ASSERT_EQ(LineCount(diagram), ++lines) << "tool " << line.tool;
    }
    const std::vector<AX_LinkShape*> links = Links(diagram);
    ASSERT_EQ(links.size(), 1u);
    AX_LinkShape* link = links.front();
    // The double click opens the link's properties, which MessagesPage answers without a window.
    link->GetEventHandler()->OnLeftDoubleClick(link->GetX(), link->GetY(), 0, 0);
    Draw(diagram);
    ASSERT_TRUE(link->GetToArrow());
    ASSERT_TRUE(link->GetBackArrow());
    // Copies, since the link itself is not used again after the model is replaced.
    const wxRealPoint toPos = link->m_toPos;
    const wxRealPoint backPos = link->m_backPos;

    const wxString first = SaveModel("objects.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());
    // Without these checks, a save that lost the messages both times would still compare equal.
    EXPECT_NE(saved.Find("to_messages"), wxNOT_FOUND);
    EXPECT_NE(saved.Find("async=true"), wxNOT_FOUND);
    EXPECT_NE(saved.Find("flat=true"), wxNOT_FOUND);

    AX_DiagramManager* diagrams = DiagramManager();
    // A new model comes in between, so that what is compared below has been read from the file.
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    Draw(reopened);
    EXPECT_EQ(LineCount(reopened), lines);
    const std::vector<AX_LinkShape*> read = Links(reopened);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(read.front()->GetToArrow());
    ASSERT_TRUE(read.front()->GetBackArrow());
    EXPECT_TRUE(read.front()->GetToArrow()->m_async);
    EXPECT_TRUE(read.front()->GetBackArrow()->m_flat);
    // The tolerance leaves room for rounding to two decimals: 12.344 read back as 12.34 is off by
    // 0.004.
    EXPECT_NEAR(read.front()->m_toPos.x, toPos.x, 0.005);
    EXPECT_NEAR(read.front()->m_toPos.y, toPos.y, 0.005);
    EXPECT_NEAR(read.front()->m_backPos.x, backPos.x, 0.005);
    EXPECT_NEAR(read.front()->m_backPos.y, backPos.y, 0.005);
    const wxString second = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
    const wxString again = DiagramPart(ReadBytes(second));
    // Compared by hand so that a failure prints both texts in full.
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
}

// Both cases link shop and till, the two objects that carry the messages. The communication case
// has a collaboration in place of the second class and draws no association.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjectDiagrams,
    ::testing::Values(
        PaletteCase{"object",
                    DiagramKind::Object,
                    {{"shop", InsertId::kObject, 100, 100, "AX_ObjectShape"},
                     {"till", InsertId::kObject, 450, 100, "AX_ObjectShape"},
                     {"goods", InsertId::kClass, 100, 400, "AX_ClassShape"},
                     {"stock", InsertId::kClass, 450, 400, "AX_ClassShape"},
                     {"note", InsertId::kNote, 300, 600, "AX_NoteShape"}},
                    {{InsertId::kLink, "shop", "till"},
                     {InsertId::kAssociation, "goods", "stock"},
                     {InsertId::kDependency, "shop", "goods"},
                     {InsertId::kNoteLink, "note", "stock"}}},
        PaletteCase{"communication",
                    DiagramKind::Communication,
                    {{"shop", InsertId::kObject, 100, 100, "AX_ObjectShape"},
                     {"till", InsertId::kObject, 450, 100, "AX_ObjectShape"},
                     {"goods", InsertId::kClass, 100, 400, "AX_ClassShape"},
                     {"sale", InsertId::kCollaboration, 450, 400, "AX_CollaborationShape"},
                     {"note", InsertId::kNote, 300, 600, "AX_NoteShape"}},
                    {{InsertId::kLink, "shop", "till"},
                     {InsertId::kDependency, "sale", "goods"},
                     {InsertId::kNoteLink, "note", "till"}}}),
    [](const auto& info) { return std::string(info.param.label); });

class CommunicationDiagram : public Shell
{
};

TEST_F(CommunicationDiagram, ArrowDraggedToAnotherSegmentIsUndoneAndRedoneExactly)
{
    ASSERT_TRUE(StartQuietly());
    MessagesPage page;
    ScopedShapeDialogs dialogs(&page);
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Communication, "Arrows");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    // Keeps the grid from shifting the positions that are checked to 1e-6 below.
    diagram->SetSnapToGrid(false);
    wxShape* shop = PlaceWithTool(diagram, InsertId::kObject, 100, 100);
    wxShape* till = PlaceWithTool(diagram, InsertId::kObject, 500, 400);
    ASSERT_TRUE(shop && till);

    // A link with a bend: released on empty canvas, then clicked on the
    // other object.
    SendMenu(view->GetFrame(), InsertId::kLink);
    wxShapeEvtHandler* handler = shop->GetEventHandler();
    handler->OnBeginDragLeft(shop->GetX(), shop->GetY(), 0, 0);
    handler->OnDragLeft(true, 500, 100, 0, 0);
    handler->OnEndDragLeft(500, 100, 0, 0);
    auto* canvas = dynamic_cast<AX_Canvas*>(diagram->GetCanvas());
    // The first release, over no shape, leaves the connection pending; the second, over till,
    // completes it with the bend in between.
    ASSERT_TRUE(canvas && canvas->GetPendingConnection());
    canvas->GetPendingConnection()->GetEventHandler()->OnEndDragLeft(till->GetX(), till->GetY(),
                                                                     0, 0);
    ASSERT_EQ(Links(diagram).size(), 1u);
    AX_LinkShape* link = Links(diagram).front();
    ASSERT_EQ(link->GetLineControlPoints()->size(), 3u);
    link->GetEventHandler()->OnLeftDoubleClick(link->GetX(), link->GetY(), 0, 0);
    Draw(diagram);
    AX_LinkMsgShape* arrow = link->GetToArrow();
    ASSERT_TRUE(arrow);

    // The arrow starts beside the first segment (the middle one of three
    // points); dropped near the second segment's middle, it lies beside it.
    const std::vector<wxRealPoint> points(link->GetLineControlPoints()->begin(),
                                          link->GetLineControlPoints()->end());
    // For points (100,100), (500,100) and (500,400) the middles would be (300,100) for the first
    // segment and (500,250) for the second.
    const wxRealPoint second((points[1].x + points[2].x) / 2.0, (points[1].y + points[2].y) / 2.0);
    const wxRealPoint first((points[0].x + points[1].x) / 2.0, (points[0].y + points[1].y) / 2.0);
    // A distance of 12 from the middle holds on either side of the segment, so the side is not
    // fixed here.
    EXPECT_NEAR(std::hypot(arrow->GetX() - first.x, arrow->GetY() - first.y), 12.0, 1e-6);
    const auto before = StoredRecords(diagram, Models());
    wxShapeEvtHandler* arrowHandler = arrow->GetEventHandler();
    arrowHandler->OnBeginDragLeft(arrow->GetX(), arrow->GetY(), 0, 0);
    arrowHandler->OnDragLeft(true, second.x, second.y, 0, 0);
    // Released 3 units off the middle both ways, yet the arrow must again lie 12 from the middle
    // itself: the segment decides its place, not the pointer.
    arrowHandler->OnEndDragLeft(second.x + 3, second.y + 3, 0, 0);
    Draw(diagram);
    ASSERT_EQ(link->GetToArrow(), arrow);
    EXPECT_NEAR(std::hypot(arrow->GetX() - second.x, arrow->GetY() - second.y), 12.0, 1e-6);
    EXPECT_FALSE(arrow->Selected());
    const auto after = StoredRecords(diagram, Models());
    // If the drag changed nothing, the undo and redo checks below would pass without proving
    // anything.
    ASSERT_NE(after, before);

    // A single undo must restore every record, which shows that the drag was stored as one step.
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    EXPECT_NEAR(std::hypot(arrow->GetX() - first.x, arrow->GetY() - first.y), 12.0, 1e-6);
    SendMenu(view->GetFrame(), kRedo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    EXPECT_NEAR(std::hypot(arrow->GetX() - second.x, arrow->GetY() - second.y), 12.0, 1e-6);

    // Cutting the link takes its arrows along; undo brings them back.
    view->SelectAll(false);
    {
        ShapeCanvasDC dc(canvas);
        link->Select(true, &dc);
    }
    // The link is marked both on the shape and in the view, after everything else was deselected,
    // so the command finds only the link.
    view->SetShapeSelected(link, true);
    SendMenu(view->GetFrame(), 5030);
    Draw(diagram);
    EXPECT_TRUE(Links(diagram).empty());
    // The cut takes the arrow off its canvas but the object is still read here and must come back
    // as the same one after undo.
    EXPECT_FALSE(arrow->GetCanvas());
    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), after);
    EXPECT_EQ(arrow->GetCanvas(), canvas);
    // Clears the changed mark, as a changed model brings up the question whether to save it on
    // closing.
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
