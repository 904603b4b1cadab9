// Ports on the border of their owner: where they land, which edge they take
// and the size that goes with it, their name labels and what their layout
// records keep.

#include "shapes/AX_PortShape.h"

#include "model/MDiagramElement.h"
#include "model/MPort.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/ElementCanvasFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv_test_i24b {

using kv_test_i21a::ElementCanvasFixture;

// The fixture owns one class box and one port and hands bare pointers to the canvas and to the
// tests. PlaceOwner has to run before PlacePort, which dereferences owner.
class PortShapeTest : public ElementCanvasFixture
{
protected:
    // A class box of 100 x 60 centred on (x, y): its own size, not the one
    // its texts would give.
    AX_ClassShape* PlaceOwner(double x, double y, bool isTemplate = false)
    {
        MClass* element = AddClass(isTemplate ? "Holder" : "Engine");
        element->m_isTemplate = isTemplate;
        owner = std::make_unique<AX_ClassShape>();
        // The id given here is the one a copied port is later compared with through
        // GetContainerId.
        owner->AssignNewIds();
        owner->SetElementUuid(element->GetUuid());
        owner->SetAutosize(false);
        owner->SetX(x);
        owner->SetY(y);
        owner->SetAttachmentSize(100.0, 60.0);
        owner->SetWidth(100.0);
        owner->SetHeight(60.0);
        canvas->AddShape(owner.get());
        return owner.get();
    }

    // Puts a new port element under the model root, not under the owner's class. The uuid must be
    // set before PlacePort reads it, since the shape is tied to its element by uuid alone.
    MPort* AddPort(const wxString& name)
    {
        auto* element = new MPort(name);
        element->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(element, true));
        return element;
    }

    // Puts the port at exactly (x, y) without snapping it; a test that needs it on the border
    // calls SnapToOwner itself. A null element leaves the port without an element uuid, which is
    // enough for tests of geometry alone.
    AX_PortShape* PlacePort(MPort* element, double x, double y)
    {
        port = std::make_unique<AX_PortShape>(owner.get());
        if (element)
            port->SetElementUuid(element->GetUuid());
        // SetOwner and AddPort are the two halves of one link: the port knows its owner, and the
        // owner lists the port. Both are needed, since snapping works from the port's side and
        // PlacePorts from the owner's list.
        port->SetOwner(owner.get());
        port->SetX(x);
        port->SetY(y);
        canvas->AddShape(port.get());
        owner->AddPort(port.get());
        return port.get();
    }

    // The port goes before its owner: it takes itself off the owner's list.
    void TearDown() override
    {
        port.reset();
        owner.reset();
        // The base teardown comes last, so both shapes are destroyed before anything it releases.
        ElementCanvasFixture::TearDown();
    }

    // Members are destroyed in reverse order of declaration, so keeping owner before port gives
    // the same order as TearDown: port first, then owner.
    std::unique_ptr<AX_ClassShape> owner;
    std::unique_ptr<AX_PortShape> port;
};

// --- landing on the border ---

struct SnapCase
{
    // Becomes part of the test name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    bool templateOwner;
    double dropX;
    double dropY;
    double endX;
    double endY;
    // True for the top or bottom edge, where the port lies flat (20 x 12); false for the left or
    // right edge, where it stands upright (12 x 20).
    bool horizontal;
};

class PortSnapTest : public PortShapeTest, public ::testing::WithParamInterface<SnapCase>
{
};

// Runs each drop twice: first as a question, where the answer comes back through the pointers and
// the shape is left alone, then for real, where the shape itself takes the position and the size.
TEST_P(PortSnapTest, DroppedPortLandsOnTheBorderWithTheSizeOfItsEdge)
{
    const SnapCase& c = GetParam();
    // Owner box 150..250 x 120..180.
    PlaceOwner(200.0, 150.0, c.templateOwner);
    AX_PortShape* shape = PlacePort(nullptr, c.dropX, c.dropY);

    // Asked only, the port stays where it is.
    double x = c.dropX;
    double y = c.dropY;
    // Starts as the opposite of the expected answer, so a call that never writes it fails the
    // check below.
    bool horizontal = !c.horizontal;
    EXPECT_EQ(shape->SnapToOwner(false, &x, &y, &horizontal), c.horizontal);
    EXPECT_NEAR(x, c.endX, 1e-9);
    EXPECT_NEAR(y, c.endY, 1e-9);
    EXPECT_EQ(horizontal, c.horizontal);
    EXPECT_DOUBLE_EQ(shape->GetX(), c.dropX);

    // With no pointers given, the result can only be read from the shape.
    shape->SnapToOwner(true);
    EXPECT_NEAR(shape->GetX(), c.endX, 1e-9);
    EXPECT_NEAR(shape->GetY(), c.endY, 1e-9);
    EXPECT_EQ(shape->IsOnHorizontalEdge(), c.horizontal);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), c.horizontal ? 20.0 : 12.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), c.horizontal ? 12.0 : 20.0);
}

// The border point lies on the ray from the owner's centre (200, 150) through the drop. On the top
// edge, the distance to a corner then decides which edge counts: x = 245 is 5 from the right side,
// within 8, so it takes the side's upright form, while 241 is 9 away and stays flat. For a
// template owner the right zone is 8 + 10 = 18 wide, so 235, at 15, falls in it. The left zone is
// still 8, so 160, at 10, stays outside.
INSTANTIATE_TEST_SUITE_P(
    Drops, PortSnapTest,
    ::testing::Values(
        SnapCase{"insideGoesOutAlongTheRay", false, 210.0, 150.0, 250.0, 150.0, false},
        SnapCase{"insideTowardsTheTop", false, 200.0, 130.0, 200.0, 120.0, true},
        SnapCase{"outsideComesBack", false, 200.0, 300.0, 200.0, 180.0, true},
        SnapCase{"onTheTopAwayFromTheCorner", false, 227.0, 120.0, 227.0, 120.0, true},
        // Within 8 of the right edge on the top: the side's zone.
        SnapCase{"topWithinEightOfTheSide", false, 245.0, 120.0, 245.0, 120.0, false},
        SnapCase{"topJustOutsideTheSideZone", false, 241.0, 120.0, 241.0, 120.0, true},
        // A template owner keeps 10 more on the right for its template box.
        SnapCase{"templateOwnerWidensTheRightZone", true, 235.0, 120.0, 235.0, 120.0, false},
        SnapCase{"templateOwnerLeftZoneUnchanged", true, 160.0, 120.0, 160.0, 120.0, true},
        SnapCase{"onTheCentreGoesLeft", false, 200.0, 150.0, 150.0, 150.0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PortShapeTest, BorderPointLeftOfTheCanvasIsClampedToZero)
{
    // Owner box -30..70 x 20..80.
    PlaceOwner(20.0, 50.0);
    // The left edge is at 20 - 50 = -30. The question reports that raw border point, and only the
    // real move stops at 0, so the two results differ here on purpose.
    AX_PortShape* shape = PlacePort(nullptr, -50.0, 50.0);
    double x = -50.0;
    double y = 50.0;
    shape->SnapToOwner(false, &x, &y);
    EXPECT_DOUBLE_EQ(x, -30.0);
    shape->SnapToOwner(true);
    EXPECT_DOUBLE_EQ(shape->GetX(), 0.0);
    EXPECT_DOUBLE_EQ(shape->GetY(), 50.0);
}

TEST_F(PortShapeTest, PortsFollowTheirOwnerWhenItGrows)
{
    PlaceOwner(200.0, 150.0);
    AX_PortShape* shape = PlacePort(nullptr, 250.0, 150.0);
    shape->SnapToOwner(true);
    // The box keeps its centre at 200, so a width of 200 puts the right edge at 200 + 100 = 300.
    // PlacePorts then carries the port there from 250.
    owner->SetSize(200.0, 60.0);
    owner->PlacePorts();
    EXPECT_DOUBLE_EQ(shape->GetX(), 300.0);
    EXPECT_DOUBLE_EQ(shape->GetY(), 150.0);
}

TEST_F(PortShapeTest, PortWithoutOwnerStaysPut)
{
    AX_PortShape free(nullptr);
    free.SetX(40.0);
    free.SetY(30.0);
    double x = 40.0;
    // Without an owner there is no border to snap to: the call returns false and touches neither
    // the shape nor the value behind the pointer, even though a real move was asked for.
    EXPECT_FALSE(free.SnapToOwner(true, &x));
    EXPECT_DOUBLE_EQ(free.GetX(), 40.0);
    EXPECT_DOUBLE_EQ(x, 40.0);
}

// --- the name label ---

TEST_F(PortShapeTest, FoundPortWithoutNameShowsNoLabelUntilNamed)
{
    PlaceOwner(200.0, 150.0);
    MPort* element = AddPort("");
    AX_PortShape* shape = PlacePort(element, 150.0, 150.0);
    ShapeRecordingDC dc;
    // Drawing brings the label up to date. The first draw finds an empty name and makes none; the
    // second, after the rename, creates it without a call to ShowNameLabel.
    shape->OnDraw(dc);
    EXPECT_EQ(shape->GetNameLabel(), nullptr);
    element->SetName("in", true);
    shape->OnDraw(dc);
    ASSERT_NE(shape->GetNameLabel(), nullptr);
    EXPECT_EQ(shape->GetNameLabel()->GetText(), "in");
    EXPECT_TRUE(shape->GetNameLabel()->IsShown());
}

TEST_F(PortShapeTest, SelectingShowsTheKindAndNameButNoUuid)
{
    PlaceOwner(200.0, 150.0);
    MPort* element = AddPort("in");
    element->m_documentation = "Takes the fuel.";
    AX_PortShape* shape = PlacePort(element, 150.0, 150.0);
    shape->Select(true);
    EXPECT_EQ(shell.LastStatus(), "Port \"in\"");
    // Must stop the test on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(shell.documentation.empty());
    EXPECT_EQ(shell.documentation.back(), "Takes the fuel.");
    // Deselected again so that the port is not destroyed while it is still selected.
    shape->Select(false);
}

TEST_F(PortShapeTest, MissingElementShowsItsLabelMarked)
{
    PlaceOwner(200.0, 150.0);
    AX_PortShape* shape = PlacePort(nullptr, 150.0, 150.0);
    // No element has this uuid. That differs from the port of the geometry tests, which has no
    // uuid set at all. Only the end of the text is checked, so what stands before the mark is left
    // open.
    shape->SetElementUuid("kv:missing");
    ShapeRecordingDC dc;
    shape->OnDraw(dc);
    ASSERT_NE(shape->GetNameLabel(), nullptr);
    EXPECT_TRUE(shape->GetNameLabel()->GetText().EndsWith(" (M)"));
}

TEST_F(PortShapeTest, LongNameWrapsAtBlanksPastTwentyCharacters)
{
    PlaceOwner(200.0, 150.0);
    MPort* element = AddPort("incoming request handler for all pending orders");
    AX_PortShape* shape = PlacePort(element, 150.0, 150.0);
    shape->ShowNameLabel(true);
    ASSERT_NE(shape->GetNameLabel(), nullptr);
    // The twentieth character falls inside "handler", so the break waits for the next blank, after
    // 24 characters. That blank is kept and opens the second line. The rest passes twenty only
    // within "orders", where no blank follows, so there is no further break.
    EXPECT_EQ(shape->GetNameLabel()->GetText(),
              "incoming request handler\n for all pending orders");
    // A name of twenty characters stays on one line.
    element->SetName("exactly twenty chars", true);
    // The label was built from the old name; RebuildText makes it take up the new one.
    shape->RebuildText();
    EXPECT_EQ(shape->GetNameLabel()->GetText(), "exactly twenty chars");
    shape->ShowNameLabel(false);
    EXPECT_EQ(shape->GetNameLabel(), nullptr);
}

TEST_F(PortShapeTest, FirstPlacedLabelSitsLeftOfAndAboveTheCorner)
{
    PlaceOwner(200.0, 150.0);
    // On the left edge: 12 x 20 at (150, 150), right edge 156, top 140.
    AX_PortShape* shape = PlacePort(AddPort("in"), 150.0, 150.0);
    shape->SnapToOwner(true);
    shape->ShowNameLabel(true);
    AX_IconLabelShape* label = shape->GetNameLabel();
    ASSERT_NE(label, nullptr);
    // Taken from the label itself, since the size of its text depends on the font.
    const double w = label->GetWidth();
    const double h = label->GetHeight();
    EXPECT_FALSE(shape->IsLabelOffsetPending());
    // The offset runs from the port's top right corner to the centre of the label. Half the
    // label's size plus the gap leaves its right edge 20 left of the corner, at 136, and its lower
    // edge 3 above it, at 137.
    EXPECT_DOUBLE_EQ(shape->GetLabelOffsetX(), -(w / 2.0 + 20.0));
    EXPECT_DOUBLE_EQ(shape->GetLabelOffsetY(), -(h / 2.0 + 3.0));
    EXPECT_DOUBLE_EQ(label->GetX(), 156.0 - w / 2.0 - 20.0);
    EXPECT_DOUBLE_EQ(label->GetY(), 140.0 - h / 2.0 - 3.0);

    // A label the user moved keeps its place relative to the port.
    label->SetX(label->GetX() + 15.0);
    ShapeRecordingDC dc;
    // Drawing takes the offset from where the label now stands instead of putting the label back:
    // -(w / 2 + 20) + 15 = -(w / 2 + 5).
    shape->OnDraw(dc);
    EXPECT_DOUBLE_EQ(shape->GetLabelOffsetX(), -(w / 2.0 + 5.0));
}

// --- layout record ---

struct OffsetCase
{
    const char* label;
    double offsetX;
    double offsetY;
    const char* cgeom; // "" when the record has none
};

class PortRecordTest : public PortShapeTest, public ::testing::WithParamInterface<OffsetCase>
{
};

TEST_P(PortRecordTest, WrittenOffsetReadsBackUnchanged)
{
    const OffsetCase& c = GetParam();
    AX_PortShape shape(nullptr);
    shape.SetLabelOffset(c.offsetX, c.offsetY);
    // Braces are needed here: with round brackets the line would declare a function.
    MDiagramElement record{wxString()};
    // A stale tag left in on purpose. For the default offset (20, 3) WriteLayout must remove it,
    // not merely skip writing, or the old (1, 1) would be read back.
    record.SetTag("cgeom", "offset=(1.00,1.00)");
    shape.WriteLayout(record);
    wxString text;
    EXPECT_EQ(record.GetTag("cgeom", text), *c.cgeom != '\0');
    EXPECT_EQ(text, c.cgeom);

    AX_PortShape read(nullptr);
    read.ReadLayout(record);
    EXPECT_DOUBLE_EQ(read.GetLabelOffsetX(), c.offsetX);
    EXPECT_DOUBLE_EQ(read.GetLabelOffsetY(), c.offsetY);
}

// Only the starting offset (20, 3) is left out of the record. An offset of (0, 0) is a real
// position and has to be written, otherwise it would come back as (20, 3).
INSTANTIATE_TEST_SUITE_P(
    Offsets, PortRecordTest,
    ::testing::Values(OffsetCase{"defaultLeftOut", 20.0, 3.0, ""},
                      OffsetCase{"computedDefault", -35.5, -13.0, "offset=(-35.50,-13.00)"},
                      OffsetCase{"centredOnTheCorner", 0.0, 0.0, "offset=(0.00,0.00)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PortShapeTest, RecordWithoutGeometryReadsAsANewPortsOffset)
{
    // A record left without "cgeom" was written for the offset a port starts
    // with; it must not come back as an offset of (0, 0).
    MDiagramElement record{wxString()};
    AX_PortShape read(nullptr);
    // Values other than the default, so the test shows that ReadLayout resets the offset and does
    // not just leave it as it was.
    read.SetLabelOffset(-7.0, -7.0);
    read.ReadLayout(record);
    EXPECT_DOUBLE_EQ(read.GetLabelOffsetX(), 20.0);
    EXPECT_DOUBLE_EQ(read.GetLabelOffsetY(), 3.0);
    EXPECT_TRUE(read.IsLabelOffsetPending());
}

TEST_F(PortShapeTest, CopyKeepsOffsetsButNeitherOwnerNorLabel)
{
    PlaceOwner(200.0, 150.0);
    AX_PortShape* shape = PlacePort(AddPort("in"), 150.0, 150.0);
    shape->ShowNameLabel(true);
    shape->SetLabelOffset(-4.0, 9.0);
    AX_PortShape copy(nullptr);
    shape->Copy(copy);
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_EQ(copy.GetNameLabel(), nullptr);
    EXPECT_DOUBLE_EQ(copy.GetLabelOffsetX(), -4.0);
    EXPECT_DOUBLE_EQ(copy.GetLabelOffsetY(), 9.0);
    // The copy has no pointer to the owner but does carry the owner's id.
    EXPECT_EQ(copy.GetContainerId(), owner->GetId());
}

TEST_F(PortShapeTest, MovedPortStaysOnItsOwnerThroughUndoAndRedo)
{
    PlaceOwner(200.0, 150.0);
    AX_PortShape* shape = PlacePort(AddPort("in"), 150.0, 150.0);
    shape->SnapToOwner(true);
    // The copy holds the state to move to: it gets the new x, and the command applies it to the
    // real shape.
    auto* copy = static_cast<AX_PortShape*>(shape->CreateNewCopy(true, true));
    copy->SetX(250.0);
    AX_DiagramCommand command("Move", &document, new AX_CommandState(kStateMove, copy, shape));
    // The second round's Do is the redo. The port list is compared as a whole each time, so a port
    // that is lost or listed twice fails.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(command.Do());
        EXPECT_DOUBLE_EQ(shape->GetX(), 250.0);
        EXPECT_EQ(shape->GetOwner(), owner.get());
        EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{shape});
        ASSERT_TRUE(command.Undo());
        EXPECT_DOUBLE_EQ(shape->GetX(), 150.0);
        EXPECT_EQ(shape->GetOwner(), owner.get());
        EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{shape});
    }
}

TEST_F(PortShapeTest, MovedOwnerKeepsItsPortsOnItsBorder)
{
    PlaceOwner(200.0, 150.0);
    AX_PortShape* shape = PlacePort(AddPort("in"), 150.0, 150.0);
    shape->SnapToOwner(true);
    auto* copy = static_cast<AX_ClassShape*>(owner->CreateNewCopy(true, true));
    // The box is moved by its centre, so its left edge goes from 150 to 220 - 50 = 170, and the
    // port has to follow although the command names only the owner.
    copy->SetX(220.0);
    AX_DiagramCommand command("Move", &document,
                              new AX_CommandState(kStateMove, copy, owner.get()));
    ASSERT_TRUE(command.Do());
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{shape});
    EXPECT_DOUBLE_EQ(shape->GetX(), 170.0);
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(owner->GetPorts(), std::vector<wxShape*>{shape});
    EXPECT_DOUBLE_EQ(shape->GetX(), 150.0);
}

TEST_F(PortShapeTest, OwnerStopsGoingToIconModeWithAPort)
{
    PlaceOwner(200.0, 150.0);
    PlacePort(AddPort("in"), 150.0, 150.0);
    owner->SetIconMode(true);
    EXPECT_FALSE(owner->GetIconMode());
}

TEST_F(PortShapeTest, ClicksGoToTheOwner)
{
    // A handler that counts what reaches the owner.
    struct Counter : wxShapeEvtHandler
    {
        int left = 0;
        int right = 0;
        int doubled = 0;
        void OnLeftClick(double, double, int, int) override { ++left; }
        void OnRightClick(double, double, int, int) override { ++right; }
        void OnLeftDoubleClick(double, double, int, int) override { ++doubled; }
    };
    PlaceOwner(200.0, 150.0);
    AX_PortShape* shape = PlacePort(AddPort("in"), 150.0, 150.0);
    Counter counter;
    counter.SetShape(owner.get());
    // Events that Counter does not override go on to the owner.
    counter.SetPreviousHandler(owner.get());
    owner->SetEventHandler(&counter);
    shape->OnLeftClick(150.0, 150.0);
    shape->OnRightClick(150.0, 150.0);
    shape->OnLeftDoubleClick(150.0, 150.0);
    // The counter is a local, so the owner must be its own handler again before the counter goes
    // out of scope.
    owner->SetEventHandler(owner.get());
    EXPECT_EQ(counter.left, 1);
    EXPECT_EQ(counter.right, 1);
    EXPECT_EQ(counter.doubled, 1);
}

} // namespace kv_test_i24b
