/*
 * Draws icon labels on a recording device context and sends them mouse events, then compares the
 * drawing operations, sizes and forwarded calls with expected values. A base fixture starts and
 * cleans up the shape library and installs a fixed-size text measurer, so expected pixels can be
 * worked out by hand. A second fixture adds an owner shape whose handler logs what the label
 * passes on, and a shell that collects status texts. Owners and handlers live on the stack or in
 * the fixture, so they have to outlive the labels that point to them.
 */
#include "shapes/AX_IconLabelShape.h"

#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxShapeEvtHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = ShapeDrawOp::Kind;

class IconLabel : public ::testing::Test
{
protected:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override
    {
        // Export mode outlives a test, and the separator test turns it on. Without this reset a
        // later test would draw its separator as solid dashes instead of with a dotted pen.
        SetExportMode(false);
        wxOGLCleanUp();
    }
    FixedTextMeasurer m_metrics{7, 13};
    // Declared after the measurer it points to: members are destroyed in reverse order, so the
    // installation ends before the measurer does.
    ScopedTextMeasurer m_installed{&m_metrics};
};

struct FitCase
{
    // Becomes part of the gtest test name, so it must be unique in the suite and hold letters,
    // digits or underscores.
    const char* name;
    bool elementLabel; // the label of an element shape, else of a plain shape
    bool centred;
    const char* text;
    wxSize frame;                 // the drawn frame
    // The upper left corner of each line, in drawing order. For "Customers", 63 wide and centred,
    // x is 200 - 31.5 = 168.5, rounded to 169; for the port label "in" the frame is 26 wide, so x
    // is 200 - 13 + 1 = 188.
    std::vector<wxPoint> lines;   // where each text line is drawn
};

// gtest finds this through argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const FitCase& c)
{
    return out << c.name;
}

class FittedLabel : public IconLabel, public ::testing::WithParamInterface<FitCase>
{
};

// Letters 7 wide, lines 13 high; the label sits at (200, 100). As its owners
// do: width reset, text set, fitted. The label is then its widest line + 12
// wide and its lines' height + 4 high; a centred label centres each line, an
// element's tag label starts its lines 1 inside its left side, centred
// vertically, and a plain shape's left-aligned label keeps them at its upper
// left.
TEST_P(FittedLabel, DrawsItsFrameAndLinesAsFitted)
{
    const FitCase& c = GetParam();
    wxRectangleShape plainOwner(60, 40);
    // The cast gives the null pointer a type, which selects the constructor for element owners.
    // Those cases run with no owner at all and still expect a frame.
    auto made = c.elementLabel ? std::make_unique<AX_IconLabelShape>(
                                     static_cast<AX_ElementShape*>(nullptr), c.centred, 50, 20)
                               : std::make_unique<AX_IconLabelShape>(&plainOwner, c.centred,
                                                                     50, 20);
    AX_IconLabelShape& label = *made;
    // A plain owner has to be both shown and selected before its label draws a frame, so the
    // boundary and port cases depend on these two calls.
    plainOwner.Show(true);
    plainOwner.Select(true);
    label.SetX(200);
    label.SetY(100);
    label.ResetWidth();
    label.SetText(c.text);
    label.FitToText();
    label.SetFramed(true);
    ShapeRecordingDC dc;
    label.OnDraw(dc);
    label.OnDrawContents(dc);

    std::vector<wxPoint> lines;
    // Points into the recording, so nothing more may be drawn on dc while it is in use.
    const ShapeDrawOp* frame = nullptr;
    for (const ShapeDrawOp& op : dc.Ops()) {
        if (op.kind == Kind::Text)
            lines.push_back(op.points[0]);
        else if (op.kind == Kind::RoundedRectangle)
            frame = &op;
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size, c.frame);
    // Adding 0.5 before the truncating cast rounds these positive coordinates to the nearest
    // pixel. A frame 75 wide starts at 200 - 37.5 + 0.5 = 163.
    EXPECT_EQ(frame->points[0], wxPoint(static_cast<int>(200 - c.frame.x / 2.0 + 0.5),
                                        static_cast<int>(100 - c.frame.y / 2.0 + 0.5)));
    EXPECT_EQ(lines, c.lines);
    EXPECT_DOUBLE_EQ(label.GetWidth(), c.frame.x);
    EXPECT_DOUBLE_EQ(label.GetHeight(), c.frame.y);
    EXPECT_EQ(label.GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedLabel,
    ::testing::Values(
        FitCase{"NameLabel", true, true, "Customer", {68, 17}, {{172, 93}}},
        FitCase{"NameWithKeyword", true, true, "ab\nCustomers", {75, 30}, {{193, 86}, {169, 99}}},
        FitCase{"TagLabel", true, false, "{frozen}", {68, 17}, {{167, 93}}},
        FitCase{"BoundaryLabel", false, true, "System", {54, 17}, {{179, 93}}},
        FitCase{"PortLabel", false, false, "in", {26, 17}, {{188, 93}}},
        FitCase{"TwoLinePortLabel", false, false, "in\nout", {33, 30}, {{185, 86}, {185, 99}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconLabel, FrameOnlyWhileTheOwnerIsSelected)
{
    wxRectangleShape owner(60, 40);
    owner.Show(true);
    AX_IconLabelShape label(&owner, true, 30, 10);
    label.SetFramed(true);
    ShapeRecordingDC dc;
    label.OnDraw(dc);
    EXPECT_TRUE(dc.Ops().empty());
    owner.Select(true);
    label.OnDraw(dc);
    // The same recording served the unselected draw, which added nothing, so the count of one
    // belongs to the draw after selection. The assertion also guards the indexing below.
    ASSERT_EQ(dc.Ops().size(), 1u);
    // A hidden owner hides the label's frame as well.
    owner.Show(false);
    // A fresh recording keeps the frame in dc for the pen and brush checks. The owner is still
    // selected here, so hiding alone must suppress the frame.
    ShapeRecordingDC hidden;
    label.OnDraw(hidden);
    EXPECT_TRUE(hidden.Ops().empty());
    // A dotted frame with rounded corners that leaves the box unfilled.
    EXPECT_EQ(dc.Ops()[0].kind, Kind::RoundedRectangle);
    EXPECT_EQ(dc.Ops()[0].pen.GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(dc.Ops()[0].brush.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
}

TEST_F(IconLabel, SeparatorIsADottedPenOnScreenAndDashesWhenExporting)
{
    wxRectangleShape owner(100, 80);
    owner.SetX(100);
    owner.SetY(100);
    AX_IconLabelShape label(&owner, false, 40, 10);
    label.SetX(100);
    label.SetY(120);
    label.SetSeparator(true);
    ShapeRecordingDC screen;
    label.OnDrawContents(screen);
    ASSERT_FALSE(screen.Ops().empty());
    EXPECT_EQ(screen.Ops()[0].kind, Kind::Line);
    EXPECT_EQ(screen.Ops()[0].pen.GetStyle(), wxPENSTYLE_DOT);
    // The line starts at the owner's left edge, 100 - 50 = 50, not at the label's, which is 80.
    // Its y of 110 lies 5 above the label's top edge at 115.
    EXPECT_EQ(screen.Ops()[0].points[0], wxPoint(50, 110));

    SetExportMode(true);
    ShapeRecordingDC exported;
    label.OnDrawContents(exported);
    // Exporting replaces the one dotted line with many short solid ones. The test asks for more
    // than five and leaves their exact number and length open.
    int dashes = 0;
    for (const ShapeDrawOp& op : exported.Ops())
        if (op.kind == Kind::Line && op.pen.GetStyle() == wxPENSTYLE_SOLID)
            ++dashes;
    EXPECT_GT(dashes, 5);
}

TEST_F(IconLabel, CopyKeepsOwnerAndFlags)
{
    wxRectangleShape owner(60, 40);
    AX_IconLabelShape label(&owner, false, 30, 10);
    label.SetMovable(false);
    label.SetOperandLabel(true);
    AX_Style style(*wxRED, *wxBLUE, *wxGREEN, g_oglNormalFont);
    label.ApplyStyle(style);
    AX_IconLabelShape copy;
    // Copies from label into the argument. The target starts without an owner, so the owner found
    // afterwards must have come from the copy.
    label.Copy(copy);
    EXPECT_EQ(copy.GetOwner(), &owner);
    EXPECT_FALSE(copy.IsCentred());
    EXPECT_FALSE(copy.IsMovable());
    // Every drag reaches the label, which hands it on to its owner.
    EXPECT_TRUE(copy.Draggable());
    EXPECT_TRUE(copy.IsOperandLabel());
    EXPECT_FALSE(IsPrimaryShape(&copy));
    EXPECT_TRUE(IsPrimaryShape(&owner));
}

// Notes what reaches the owner.
class OwnerHandler : public wxShapeEvtHandler
{
public:
    using wxShapeEvtHandler::wxShapeEvtHandler;
    // The handler is a fixture member, so there is nothing to free when its shape goes away.
    void OnDelete() override {}
    void OnLeftClick(double, double, int, int) override { calls.push_back("click"); }
    void OnLeftDoubleClick(double, double, int, int) override { calls.push_back("double"); }
    void OnRightClick(double, double, int, int) override { calls.push_back("right"); }
    void OnBeginDragLeft(double, double, int, int) override { calls.push_back("begin"); }
    void OnDragLeft(bool, double, double, int, int) override { calls.push_back("drag"); }
    void OnEndDragLeft(double, double, int, int) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// Keeps each status text in order, including empty ones, so a test can tell a cleared status line
// from one that was not touched.
class StatusShell : public IShapeShell
{
public:
    void SetStatusText(const wxString& text) override { status.push_back(text); }
    std::vector<wxString> status;
};

class LabelGestures : public IconLabel
{
protected:
    void SetUp() override
    {
        IconLabel::SetUp();
        owner.SetX(100);
        owner.SetY(100);
        owner.SetEventHandler(&handler);
    }
    void TearDown() override
    {
        // The handler is declared after the owner and so is destroyed first. Making the owner its
        // own handler again keeps it from calling a dead object during its destruction.
        owner.SetEventHandler(&owner);
        IconLabel::TearDown();
    }

    wxRectangleShape owner{200, 100};
    OwnerHandler handler{nullptr, &owner};
    StatusShell shell;
    ScopedShapeShell installed{&shell};
};

TEST_F(LabelGestures, ClicksActOnTheOwnerAndTheLabelIsNeverSelected)
{
    AX_IconLabelShape label(&owner, true, 30, 10);
    label.OnLeftClick(1, 1);
    label.OnLeftDoubleClick(1, 1);
    label.OnRightClick(1, 1);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"click", "double", "right"}));
    // Selecting the label directly is ignored too, so the selection state stays with the owner.
    label.Select(true);
    EXPECT_FALSE(label.Selected());
}

struct DragCase
{
    const char* name;
    bool centred;
    bool movable;
    int keys;
    // True when the label itself is dragged, false when the drag goes to the owner. A movable
    // centred label needs Ctrl, a movable left-aligned one moves without it, and an unmovable one
    // hands the drag on even with Ctrl.
    bool labelMoves;
};

class LabelDrag : public LabelGestures, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(LabelDrag, MovesTheLabelOrItsOwner)
{
    const DragCase& c = GetParam();
    AX_IconLabelShape label(&owner, c.centred, 30, 10);
    label.SetMovable(c.movable);
    label.OnBeginDragLeft(100, 130, c.keys);
    EXPECT_EQ(label.IsDragging(), c.labelMoves);
    // The hint is set at the start of a drag that goes to the owner, so right after the begin call
    // an empty log means the label took the drag.
    EXPECT_EQ(shell.status.empty(), c.labelMoves);
    label.OnDragLeft(true, 110, 140, c.keys);
    label.OnEndDragLeft(110, 140, c.keys);
    EXPECT_FALSE(label.IsDragging());
    if (c.labelMoves) {
        EXPECT_TRUE(handler.calls.empty());
    } else {
        EXPECT_EQ(handler.calls, (std::vector<std::string>{"begin", "drag", "end"}));
        // The hint from the start is followed by an empty text by the end of the drag, which
        // clears the status line.
        EXPECT_EQ(shell.status,
                  (std::vector<wxString>{"Hold CTRL to move the label.", wxString()}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelDrag,
    ::testing::Values(DragCase{"CentredWithoutCtrl", true, true, 0, false},
                      DragCase{"CentredWithCtrl", true, true, ShapeKey::kControl, true},
                      DragCase{"PortLabelWithoutCtrl", false, true, 0, true},
                      DragCase{"NotMovable", false, false, ShapeKey::kControl, false},
                      DragCase{"NotMovableCentred", true, false, ShapeKey::kControl, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct InsideCase
{
    const char* name;
    bool separator;
    wxRealPoint mouse;
    // The label's half size plus a margin bounds its centre. On the left that is 0 + 20 + 2 = 22,
    // on the right 200 - 20 - 2 = 178, at the bottom 150 - 5 - 2 = 143. At the top it is 50 + 5 +
    // 6 = 61, and a separator moves this limit down by 8 to 69.
    wxRealPoint kept;
};

class KeepInside : public LabelGestures, public ::testing::WithParamInterface<InsideCase>
{
};

// The owner's box runs from (0, 50) to (200, 150); the label is 40 x 10 and
// the drag starts at its centre.
TEST_P(KeepInside, ClampsTheLabelCentre)
{
    const InsideCase& c = GetParam();
    AX_IconLabelShape label(&owner, false, 40, 10);
    label.SetMovable(true);
    label.SetKeepInside(true);
    label.SetSeparator(c.separator);
    label.SetX(100);
    label.SetY(100);
    // Grabbing the label at its exact centre leaves no offset between mouse and centre, so the
    // mouse positions in the cases can be read as wanted centres.
    label.OnBeginDragLeft(100, 100, 0);
    double x = c.mouse.x;
    double y = c.mouse.y;
    // Takes the wanted position and overwrites both arguments with the clamped one.
    label.KeepInsideOwner(x, y);
    EXPECT_DOUBLE_EQ(x, c.kept.x);
    EXPECT_DOUBLE_EQ(y, c.kept.y);
    label.OnEndDragLeft(x, y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepInside,
    ::testing::Values(InsideCase{"Inside", false, {90, 110}, {90, 110}},
                      InsideCase{"TopLeft", false, {-50, 0}, {22, 61}},
                      InsideCase{"TopLeftBelowASeparator", true, {-50, 0}, {22, 69}},
                      InsideCase{"BottomRight", false, {500, 500}, {178, 143}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelGestures, OnlyAKeptLabelIsClamped)
{
    // Same box and mouse position as the TopLeft case, but without SetKeepInside, so both
    // coordinates must come back unchanged although they lie outside the owner.
    AX_IconLabelShape label(&owner, false, 40, 10);
    double x = -50;
    double y = 0;
    label.KeepInsideOwner(x, y);
    EXPECT_DOUBLE_EQ(x, -50);
    EXPECT_DOUBLE_EQ(y, 0);
}

} // namespace
