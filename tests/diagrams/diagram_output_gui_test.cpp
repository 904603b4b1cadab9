// The view's drawing for output, its zoom and scrolling, the container
// highlighted under a dragged shape, the shape information shown on a press,
// and the page setup kept between runs.

#include "DiagramFixture.h"
#include "diagrams/AX_ActivityDiagram.h"

#include "model/AX_ConfigRec.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Settings.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxLineControlPoint.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>

#include <functional>

namespace kv_test_i22 {
namespace {

// --- which shapes a user selects ---

struct PrimaryCase
{
    const char* name;
    // Holds a factory rather than a shape, so each case builds a fresh one when it runs and the
    // table itself owns nothing.
    std::function<wxShape*()> make;
    bool primary;
};

class PrimaryShape : public ::testing::TestWithParam<PrimaryCase>
{
};

TEST_P(PrimaryShape, FollowsTheShapesClass)
{
    // The unique_ptr deletes the shape after the check. For the "Nothing" case it holds null, and
    // IsPrimaryShape must answer false for that instead of reading it.
    std::unique_ptr<wxShape> shape(GetParam().make());
    EXPECT_EQ(IsPrimaryShape(shape.get()), GetParam().primary);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrimaryShape,
    ::testing::Values(
        PrimaryCase{"SizingHandle", [] { return new wxControlPoint; }, false},
        // Subclasses of the auxiliary classes are auxiliary too.
        PrimaryCase{"LineHandle", [] { return new wxLineControlPoint; }, false},
        PrimaryCase{"LineLabel", [] { return new wxLabelShape; }, false},
        PrimaryCase{"IconLabel", [] { return new AX_IconLabelShape; }, false},
        PrimaryCase{"ClassBox", [] { return new ClassStandIn; }, true},
        PrimaryCase{"Line", [] { return new LineStandIn; }, true},
        PrimaryCase{"Nothing", []() -> wxShape* { return nullptr; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

class DiagramOutputTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // These tests paint: the element shapes' class style takes this
        // test's framework font (an earlier test's was freed with it).
        AX_ElementShape::SetDefaultStyle(AX_Style());
        // A small window, so that the diagram scrolls in both directions.
        frame->SetClientSize(300, 250);
        // Lets the pending size events run, so that the client size and the scrollbars have
        // settled before a test reads them.
        wxYield();
    }
    // The export mode and the drop target are reached through free functions and are not part of
    // the view, so they would carry over into the next test. Passing false forgets the target
    // without touching its highlight. Both are reset before the base class takes the fixture down.
    void TearDown() override
    {
        ::SetExportMode(false);
        ResetDropTarget(false);
        DiagramFixture::TearDown();
    }
    AX_Canvas& Canvas() { return *view->GetCanvas(); }
};

TEST_F(DiagramOutputTest, ExportDrawsOnWhiteAndGivesTheBackgroundBack)
{
    // The configured background (the light grey of the defaults).
    AX_Settings settings;
    settings.Assign(AX_ConfigRec());
    const wxColour background = settings.GetColour(AX_Settings::kBackgroundColour);
    // With a white background the later comparisons could not tell export mode from normal
    // drawing, so the test stops here if the defaults ever become white.
    ASSERT_NE(background, *wxWHITE);
    // Declared after the settings, so it is destroyed before the object it points to.
    ScopedService<&AX_Settings::SetCurrent> installed(&settings);

    view->SetExportMode(true);
    EXPECT_TRUE(IsExportMode());
    EXPECT_EQ(Canvas().GetBackgroundColour(), *wxWHITE);
    view->SetExportMode(false);
    EXPECT_FALSE(IsExportMode());
    EXPECT_EQ(Canvas().GetBackgroundColour(), background);
}

// Output of an activity diagram measures its swimlanes first; output of any
// other kind leaves the stored length alone.
TEST_F(DiagramOutputTest, ExportOfAnActivityDiagramMeasuresItsSwimlanes)
{
    // The length is static and shared by every activity diagram, so the old value is kept here and
    // written back at the end.
    const double before = AX_ActivityDiagram::GetSwimlaneOutputLength();
    // 123 is only a marker: it must still be there after the class diagram has gone in and out of
    // export mode.
    AX_ActivityDiagram::SetSwimlaneOutputLength(123.0);

    view->SetExportMode(true);  // a class diagram
    view->SetExportMode(false);
    EXPECT_DOUBLE_EQ(AX_ActivityDiagram::GetSwimlaneOutputLength(), 123.0);

    // The fixture's view shows a class diagram, so a second view, document and canvas are wired by
    // hand. The links run both ways, document to canvas and view to both, and must be complete
    // before export mode is set.
    auto* activityView = new AX_ActivityDiagView;
    auto* document = new AX_ActivityDiagram(activityView);
    auto* canvas = new AX_Canvas(activityView, frame);
    canvas->SetDiagram(document);
    document->SetCanvas(canvas);
    activityView->SetDiagram(document);
    activityView->SetCanvas(canvas);
    activityView->SetFrame(frame);
    // The position is the shape's centre: at y 400 and 100 high, its lower edge is at 450. The
    // expected length of 540 therefore reaches 90 beyond the lowest shape.
    auto* shape = new wxRectangleShape(60, 100);
    shape->SetY(400);
    shape->Show(true);
    document->AddShape(shape);

    activityView->SetExportMode(true);
    EXPECT_DOUBLE_EQ(AX_ActivityDiagram::GetSwimlaneOutputLength(), 540.0);
    activityView->SetExportMode(false);
    delete activityView;
    AX_ActivityDiagram::SetSwimlaneOutputLength(before);
}

// --- zoom ---

struct ZoomCase
{
    int percent;
    int scrollX;
    int scrollY;
    // The percentage as a factor after limiting to 5 to 200: 250 gives 2.0 and 2 gives 0.05.
    double scale;
    int virtualWidth;   // pixels: scroll units of 20 pixels; 0 when within the window
    int viewStartX;
    int viewStartY;
};

class DiagramZoom : public DiagramOutputTest, public ::testing::WithParamInterface<ZoomCase>
{
};

// The expected width is the document's 800 times the limited scale, so 150 % gives 1200. At 2 %
// the scale is 0.05 and the diagram only 40 pixels wide, less than the window, so the virtual
// width is the client width. Negative scroll positions such as -4 and -1 end at 0.
TEST_P(DiagramZoom, ScalesAndScrollsWithinTheDiagram)
{
    const ZoomCase c = GetParam();
    view->SetZoom(c.percent, c.scrollX, c.scrollY);
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), c.scale);
    EXPECT_DOUBLE_EQ(Canvas().GetScaleY(), c.scale);
    int ppx = 0;
    int ppy = 0;
    Canvas().GetScrollPixelsPerUnit(&ppx, &ppy);
    EXPECT_EQ(ppx, 20);
    EXPECT_EQ(Canvas().GetVirtualSize().x,
              c.virtualWidth ? c.virtualWidth : Canvas().GetClientSize().x);
    // Starts at -1, which no case expects, so a call that left the values unset would fail the
    // test.
    int x = -1;
    int y = -1;
    Canvas().GetViewStart(&x, &y);
    EXPECT_EQ(x, c.viewStartX);
    EXPECT_EQ(y, c.viewStartY);
    // The view keeps its own settings: setting a zoom stores none.
    EXPECT_EQ(view->GetInZoom(), 100);
}

// The document is 800 x 1100: 40 x 55 units at 100 %.
INSTANTIATE_TEST_SUITE_P(Cases, DiagramZoom,
                         ::testing::Values(ZoomCase{100, 10, 3, 1.0, 800, 10, 3},
                                           ZoomCase{250, 0, 0, 2.0, 1600, 0, 0},
                                           ZoomCase{150, -4, -1, 1.5, 1200, 0, 0},
                                           ZoomCase{2, 0, 0, 0.05, 0, 0, 0}));

// The zoom commands change the active setting by 4 within 5 to 200 and
// leave the other setting alone.
struct ZoomStepCase
{
    const char* name;
    int command;
    // True when the "in" setting is the active one; before and after then refer to it, and
    // otherwise to the "out" setting.
    bool inActive;
    int before;
    int after;
};

// GoogleTest finds this by its name and signature and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ZoomStepCase& c, std::ostream* out)
{
    *out << c.name;
}

class ZoomStep : public DiagramOutputTest, public ::testing::WithParamInterface<ZoomStepCase>
{
};

TEST_P(ZoomStep, StaysWithinItsLimits)
{
    const ZoomStepCase& c = GetParam();
    const int other = 60;
    // Puts the tested value into the active slot and 60 into the other. OutSettingOutFrom40 calls
    // SetZooms(60, 40, false); zooming out must then give 36 for the out setting, leave the in
    // setting at 60 and scale the canvas to 0.36.
    view->SetZooms(c.inActive ? c.before : other, c.inActive ? other : c.before, c.inActive);
    wxCommandEvent command(wxEVT_MENU, c.command);
    view->ProcessEvent(command);
    EXPECT_EQ(c.inActive ? view->GetInZoom() : view->GetOutZoom(), c.after);
    EXPECT_EQ(c.inActive ? view->GetOutZoom() : view->GetInZoom(), other);
    EXPECT_EQ(view->IsInZoomActive(), c.inActive);
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), c.after * 0.01);
}

// The first and third cases would pass a limit: 198 + 4 is 202 and stops at 200, 7 - 4 is 3 and
// stops at 5. In the last case both settings start at 60, so only the active one may become 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomStep,
    ::testing::Values(ZoomStepCase{"InFrom198", DiagramCommand::ZoomIn, true, 198, 200},
                      ZoomStepCase{"InFrom100", DiagramCommand::ZoomIn, true, 100, 104},
                      ZoomStepCase{"OutFrom7", DiagramCommand::ZoomOut, true, 7, 5},
                      ZoomStepCase{"OutSettingOutFrom40", DiagramCommand::ZoomOut, false, 40, 36},
                      ZoomStepCase{"OutSettingInFrom60", DiagramCommand::ZoomIn, false, 60, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramOutputTest, ZoomAtItsLimitChangesNothing)
{
    view->SetZooms(200, 5, true);
    // A scale that matches neither setting. Had the command applied the zoom again at its limit,
    // the canvas would show 2.0 here, or 0.05 in the second half, instead of 0.5.
    Canvas().SetScale(0.5, 0.5);
    wxCommandEvent zoomIn(wxEVT_MENU, DiagramCommand::ZoomIn);
    view->ProcessEvent(zoomIn);
    EXPECT_EQ(view->GetInZoom(), 200);
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), 0.5);

    view->SetZooms(200, 5, false);
    wxCommandEvent zoomOut(wxEVT_MENU, DiagramCommand::ZoomOut);
    view->ProcessEvent(zoomOut);
    EXPECT_EQ(view->GetOutZoom(), 5);
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), 0.5);
}

// The command both changes the active setting and applies it at once: the canvas goes to 0.4 for
// the out setting of 40 and back to 1.0, with no separate call to ApplyZoomMode.
TEST_F(DiagramOutputTest, SwitchZoomCommandTogglesTheActiveSetting)
{
    view->SetZooms(100, 40, true);
    wxCommandEvent command(wxEVT_MENU, DiagramCommand::SwitchZoom);
    view->ProcessEvent(command);
    EXPECT_FALSE(view->IsInZoomActive());
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), 0.4);
    view->ProcessEvent(command);
    EXPECT_TRUE(view->IsInZoomActive());
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), 1.0);
}

TEST_F(DiagramOutputTest, SwitchingTwiceKeepsTheZoomAndCentresTheSelection)
{
    ClassStandIn* shape = PlaceClass("Order", 600, 700);
    view->SetZooms(100, 40, true);
    view->ApplyZoomMode();
    {
        ShapeCanvasDC dc(&Canvas());
        // Selecting takes two steps: the shape marks itself, and the view files it in its own
        // selection, which the centring works from. The block ends the device context before the
        // zoom changes.
        shape->Select(true, &dc);
        view->SetShapeSelected(shape, true);
    }
    // The first round goes from 100 % to 40 %, the second back again. SetZooms only stores the
    // settings, so each round needs ApplyZoomMode to bring them to the canvas.
    for (int i = 0; i < 2; ++i) {
        view->SetZooms(view->GetInZoom(), view->GetOutZoom(), !view->IsInZoomActive());
        view->ApplyZoomMode();
    }
    EXPECT_TRUE(view->IsInZoomActive());
    EXPECT_DOUBLE_EQ(Canvas().GetScaleX(), 1.0);
    EXPECT_EQ(palette.LastStatus(), "Switch to zoom in.");
    // The last status belongs to the second switch, so the message of the first has to be looked
    // for among the earlier ones.
    EXPECT_NE(std::find(palette.status.begin(), palette.status.end(), "Switch to zoom out."),
              palette.status.end());
    // The shape's centre is in the middle of the window, to a scroll unit.
    int x = 0;
    int y = 0;
    Canvas().GetViewStart(&x, &y);
    int w = 0;
    int h = 0;
    Canvas().GetClientSize(&w, &h);
    // The view start counts units of 20 pixels, and at scale 1.0 a pixel is a diagram unit. In a
    // window 300 wide the exact start would be 600 - 150 = 450 pixels, or 22.5 units; starting at
    // 22 or 23 puts the centre at 590 or 610, within the tolerance.
    EXPECT_NEAR(x * 20 + w / 2, 600, 20);
    EXPECT_NEAR(y * 20 + h / 2, 700, 20);
}

TEST_F(DiagramOutputTest, CentringWithoutSelectionKeepsThePosition)
{
    PlaceClass("Order", 600, 700);
    int x = 7;
    int y = 9;
    // The class is placed but not selected, so the position passed in must come back untouched.
    view->CenterOnSelection(100, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

// --- the container under a dragged shape ---

class DropContainer : public DiagramOutputTest
{
protected:
    // A package folder filed under the root, shown at (x, y), 300 x 200.
    PackageStandIn* PlacePackage(double x, double y)
    {
        auto* shape = new PackageStandIn;
        shape->AssignNewIds();
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(&Canvas());
        shape->Show(true);
        Document().AddShape(shape);
        return shape;
    }
    // Runs only the highlighting for a drag to this point. The shape itself does not move, so it
    // stays where the test placed it.
    void DragTo(wxShape* shape, double x, double y)
    {
        ShapeCanvasDC dc(&Canvas());
        view->HighlightDropContainer(dc, shape, x, y);
    }
};

// At 300 x 200 the first package covers y 100 to 300 and the second y 500 to 700, both x 50 to
// 350. The drag enters one, then the other, then the point (700, 900) outside both; each move must
// take the previous highlight off, so that at most one container is lit.
TEST_F(DropContainer, HighlightFollowsTheContainerUnderTheShape)
{
    PackageStandIn* first = PlacePackage(200, 200);
    PackageStandIn* second = PlacePackage(200, 600);
    ClassStandIn* dragged = PlaceClass("Order", 700, 900);

    DragTo(dragged, 200, 200);
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), first);
    DragTo(dragged, 200, 600);
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_TRUE(second->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), second);
    DragTo(dragged, 700, 900);
    EXPECT_FALSE(second->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), nullptr);
}

TEST_F(DropContainer, ResetTakesTheHighlightOffOnlyWhenAsked)
{
    PackageStandIn* package = PlacePackage(200, 200);
    ClassStandIn* dragged = PlaceClass("Order", 700, 900);
    DragTo(dragged, 200, 200);
    // Passing false only forgets the target; the package keeps its highlight, although the target
    // is already null.
    view->ResetDropTarget(false);
    EXPECT_TRUE(package->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), nullptr);

    // The reset has cleared the target, so the drag is repeated to set it again before the other
    // form of reset is tried.
    DragTo(dragged, 200, 200);
    view->ResetDropTarget(true);
    EXPECT_FALSE(package->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), nullptr);
}

// Nothing is highlighted where nothing may be nested.
struct RefusedDrop
{
    const char* name;
    std::function<void(AX_Diagram&, ClassStandIn&)> prepare;
};

class DropContainerRefused : public DropContainer, public ::testing::WithParamInterface<RefusedDrop>
{
};

TEST_P(DropContainerRefused, HighlightsNothing)
{
    PackageStandIn* package = PlacePackage(200, 200);
    ClassStandIn* dragged = PlaceClass("Order", 700, 900);
    // Runs after placing and before the drag, so the lock is the one thing that differs from a
    // drop at the same point that does highlight the package.
    GetParam().prepare(Document(), *dragged);
    DragTo(dragged, 200, 200);
    EXPECT_FALSE(package->IsHighlighted());
    EXPECT_EQ(GetDropTargetShape(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropContainerRefused,
    ::testing::Values(
        RefusedDrop{"ReadOnlyDiagram", [](AX_Diagram& d, ClassStandIn&) { d.SetReadOnly(true); }},
        RefusedDrop{"DiagramLocksInners",
                    [](AX_Diagram& d, ClassStandIn&) {
                        AX_DiagramRec settings;
                        // Reads the present settings first, so that writing the record back
                        // changes lockInners alone.
                        d.GetSettings(settings);
                        settings.lockInners = true;
                        d.SetSettings(settings);
                    }},
        RefusedDrop{"ShapeLocksInners",
                    [](AX_Diagram&, ClassStandIn& shape) { shape.m_lockInner = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a shape pressed with the left button ---

TEST_F(DiagramOutputTest, PressedShapeShowsItsElement)
{
    ClassStandIn* shape = PlaceClass("Order", 200, 200);
    MElement* element = manager.FindElement(shape->GetElementUuid());
    ASSERT_TRUE(element);
    element->m_documentation = "Placed by a customer.";
    view->ShowShapeInfo(shape);
    // The kind and the name, never the uuid.
    EXPECT_EQ(palette.LastStatus(), "Class \"Order\"");
    // Stops the test before back(), which must not be called on an empty list.
    ASSERT_FALSE(palette.documentation.empty());
    EXPECT_EQ(palette.documentation.back(), "Placed by a customer.");

    // A shape whose element is gone says so without naming one.
    shape->SetElementUuid("kv:gone");
    view->ShowShapeInfo(shape);
    EXPECT_EQ(palette.LastStatus(), "...");
    // The number of messages is compared, not the last text: a null shape must add no message at
    // all, and a repeated "..." would not show in the text.
    const size_t shown = palette.status.size();
    view->ShowShapeInfo(nullptr);
    EXPECT_EQ(palette.status.size(), shown);
}

// --- page setup kept between runs ---

struct PageSetupCase
{
    const char* name;
    const char* stored;
    const char* saved;
};

class PageSetupText : public DiagramFixture, public ::testing::WithParamInterface<PageSetupCase>
{
};

TEST_P(PageSetupText, ComesBackAsSaved)
{
    AX_DiagramManager diagrams;
    // Needed before loading: without print data the manager keeps the text as it is, and the round
    // trip would not go through the parsed values.
    diagrams.CreatePrintData();
    diagrams.LoadPageSetup(GetParam().stored);
    EXPECT_EQ(diagrams.SavePageSetup(), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageSetupText,
    ::testing::Values(
        PageSetupCase{"Full", "color=true;landscape=true;paper=9;ml=10;mr=12;mt=14;mb=16",
                      "color=true;landscape=true;paper=9;ml=10;mr=12;mt=14;mb=16"},
        // Keys in another order are written in the usual one.
        PageSetupCase{"Reordered", "mb=4;paper=1;ml=1;landscape=false;mt=3;color=false;mr=2",
                      "color=false;landscape=false;paper=1;ml=1;mr=2;mt=3;mb=4"},
        // Missing keys read as false and 0.
        PageSetupCase{"Partial", "landscape=true;mt=5",
                      "color=false;landscape=true;paper=0;ml=0;mr=0;mt=5;mb=0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramFixture, PageSetupTextSetsThePrintData)
{
    AX_DiagramManager diagrams;
    diagrams.CreatePrintData();
    diagrams.LoadPageSetup("color=true;landscape=true;paper=9;ml=10;mr=12;mt=14;mb=16");
    const wxPrintData& print = *diagrams.GetPrintData();
    EXPECT_TRUE(print.GetColour());
    EXPECT_EQ(print.GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(print.GetPaperId(), static_cast<wxPaperSize>(9));
    const wxPageSetupDialogData& page = *diagrams.GetPageSetupData();
    // The margins come back as points, with x from the left or right margin and y from the top or
    // bottom one: ml=10 and mt=14 give (10, 14), mr=12 and mb=16 give (12, 16).
    EXPECT_EQ(page.GetMarginTopLeft(), wxPoint(10, 14));
    EXPECT_EQ(page.GetMarginBottomRight(), wxPoint(12, 16));
    // The page setup data holds print data of its own, so the orientation has to have reached both
    // objects.
    EXPECT_EQ(page.GetPrintData().GetOrientation(), wxLANDSCAPE);

    // An empty text gives the default print data back.
    diagrams.LoadPageSetup(wxString());
    // Compared with a fresh wxPrintData because the defaults depend on the platform. The pointer
    // is fetched again, so the check does not rely on the earlier reference outliving the second
    // load.
    EXPECT_EQ(diagrams.GetPrintData()->GetOrientation(), wxPrintData().GetOrientation());
    EXPECT_EQ(diagrams.GetPrintData()->GetPaperId(), wxPrintData().GetPaperId());
}

TEST_F(DiagramFixture, PageSetupWithoutPrintDataIsKeptUnchanged)
{
    // CreatePrintData is left out on purpose: with nothing to parse into, the text must come back
    // whole, even the part that is not a key and value.
    AX_DiagramManager diagrams;
    diagrams.LoadPageSetup("paper=9;junk");
    EXPECT_EQ(diagrams.SavePageSetup(), "paper=9;junk");
}

} // namespace
} // namespace kv_test_i22
