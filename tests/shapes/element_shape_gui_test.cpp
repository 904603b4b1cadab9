/*
 * Checks how an element shape saves its layout to a record and reads it back, how icon mode, ports
 * and fill colour change its state, and what it draws. The tests get their shapes from MakeShape,
 * which binds each one to a class newly filed in the model. Layout travels through an
 * MDiagramElement: one shape fills it with WriteLayout and a second takes it over with ReadLayout,
 * followed by CheckMetaElement before the two are compared. Drawing is captured by a recording DC,
 * and waiting is measured as the difference in a running millisecond count.
 */
#include "shapes/AX_ElementShape.h"

#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxRectangleShape.h"

#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class ElementShapeTest : public ShapeFixture
{
protected:
    void SetUp() override
    {
        // The default style belongs to the class, not to one shape, so without the reset below a
        // style set in one test would carry over into the next.
        ShapeFixture::SetUp();
        // The class default keeps the framework's normal font, which each
        // test's framework start makes anew.
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    // A shape of the kind bound to a class filed in the model.
    std::unique_ptr<AX_ElementShape> MakeShape(const wxString& kindName,
                                               const wxString& stereotype = wxString())
    {
        // Each call files another class, so two shapes made in one test are bound to different
        // elements until the test rebinds one with SetElementUuid.
        MClass* element = AddClass("Customer");
        element->m_stereotype = stereotype;
        auto shape = std::make_unique<AX_ElementShape>(AX_SymbolTable::GetKindCode(kindName),
                                                       60.0, 40.0);
        shape->SetElementUuid(element->GetUuid());
        return shape;
    }

    wxString Flags(AX_ElementShape& shape)
    {
        // The result of GetTag is dropped here, so a test that must tell a missing tag from an
        // empty one has to ask the record itself, as the new-shape test does.
        MDiagramElement record("");
        shape.WriteLayout(record);
        wxString text;
        record.GetTag("flags", text);
        return text;
    }
};

TEST_F(ElementShapeTest, NewShapeHasEightRegionsAndNoFlagsTag)
{
    auto shape = MakeShape("Class");
    EXPECT_EQ(shape->GetNumberOfTextRegions(), AX_ElementShape::kRegionCount);
    // The 60 by 40 given to the constructor is the smallest size for the layout, not the starting
    // size: a shape that was never laid out is 10 wide.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 10.0);
    MDiagramElement record("");
    shape->WriteLayout(record);
    wxString text;
    // Values still at their defaults leave no tag at all, so an untouched shape adds none of these
    // three to its record.
    EXPECT_FALSE(record.GetTag("flags", text));
    EXPECT_FALSE(record.GetTag("cgeom", text));
    EXPECT_FALSE(record.GetTag("instance", text));
    EXPECT_TRUE(record.GetTag("name", text));
    EXPECT_EQ(text, "Customer");
    EXPECT_EQ(record.GetName(), "Customer");
    EXPECT_EQ(record.m_symbolKind, shape->GetSymbolKind());
}

struct FlagCase
{
    const char* name;
    // A pointer to member lets one test body flip and compare whichever flag the case names.
    bool AX_ElementShape::*member;
    // The whole expected tag, so a second flag written by mistake fails the test too. It also
    // shows the default: attributes and from start switched on and are written as false, the other
    // three start off and are written as true.
    const char* written;
};

class FlagWriting : public ElementShapeTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(FlagWriting, OnlyTheChangedFlagIsWrittenAndReadBack)
{
    const FlagCase& c = GetParam();
    auto shape = MakeShape("Class");
    (*shape).*c.member = !((*shape).*c.member);
    MDiagramElement record("");
    shape->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("flags", text));
    EXPECT_EQ(text, c.written);

    auto reread = MakeShape("Class");
    // MakeShape bound this shape to a second class; it has to point at the first shape's element
    // before the two are compared.
    reread->SetElementUuid(shape->GetElementUuid());
    reread->ReadLayout(record);
    reread->CheckMetaElement();
    EXPECT_EQ((*reread).*c.member, (*shape).*c.member);
    EXPECT_TRUE(reread->IsEqual(*shape));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlagWriting,
    ::testing::Values(FlagCase{"extra", &AX_ElementShape::m_extraVisible, "extrvisi=true"},
                      FlagCase{"lock", &AX_ElementShape::m_lockInner, "lockinner=true"},
                      FlagCase{"attributes", &AX_ElementShape::m_attributesVisible,
                               "attrvisi=false"},
                      FlagCase{"inherited", &AX_ElementShape::m_inheritedVisible,
                               "inhevisi=true"},
                      FlagCase{"from", &AX_ElementShape::m_fromVisible, "fromvisi=false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementShapeTest, UnplacedTagOffsetIsNotWrittenAndReadsAsSet)
{
    auto shape = MakeShape("Class");
    EXPECT_TRUE(shape->IsTagOffsetUnset());
    MDiagramElement record("");
    shape->WriteLayout(record);
    wxString text;
    EXPECT_FALSE(record.GetTag("cgeom", text));

    auto reread = MakeShape("Class");
    reread->ReadLayout(record);
    reread->CheckMetaElement();
    // Reading a record without the tag does not bring the unset state back: the offset becomes a
    // fixed 20, 20 and counts as placed.
    EXPECT_FALSE(reread->IsTagOffsetUnset());
    EXPECT_DOUBLE_EQ(reread->GetTagOffsetX(), 20.0);
    EXPECT_DOUBLE_EQ(reread->GetTagOffsetY(), 20.0);

    // A new shape places its label by the default rule; the reread one keeps
    // 20 right of and 20 below the upper right corner.
    ShapeRecordingDC dc;
    // The tag label lives while a constraint shows.
    shape->GetMetaElement()->SetConstraint("ordered", true, true);
    // The two shapes have separate elements, so each needs its own constraint before it can carry
    // a label.
    reread->GetMetaElement()->SetConstraint("ordered", true, true);
    shape->SetTagLabel(true);
    shape->PlaceTagLabel(dc, 50.0, 20.0);
    // Offsets count from the upper right corner of the shape, so negative values put the label to
    // the left of it and above it.
    EXPECT_DOUBLE_EQ(shape->GetTagOffsetX(), -49.0);
    EXPECT_DOUBLE_EQ(shape->GetTagOffsetY(), -22.0);
    reread->SetX(100.0);
    reread->SetY(100.0);
    reread->SetTagLabel(true);
    reread->PlaceTagLabel(dc, 50.0, 20.0);
    EXPECT_DOUBLE_EQ(reread->GetTagLabel()->GetX(), 100.0 + 5.0 + 20.0);
    EXPECT_DOUBLE_EQ(reread->GetTagLabel()->GetY(), 100.0 - 5.0 + 20.0);
}

TEST_F(ElementShapeTest, IconModeForAKindWithoutIconSuppressesCompartmentsAndIsKept)
{
    auto shape = MakeShape("Class");
    MDiagramElement record("");
    record.SetTag("flags", "iconmode=true");
    shape->ReadLayout(record);
    // The wish for icon mode and its effect are kept apart: without an icon the mode reads as off,
    // but the compartments are hidden and the flag is written back unchanged.
    EXPECT_FALSE(shape->GetIconMode());
    EXPECT_TRUE(shape->GetCompartmentsSuppressed());
    EXPECT_EQ(Flags(*shape), "iconmode=true");
}

TEST_F(ElementShapeTest, IconModeMakesANameLabelWhenTheKindHasAnIcon)
{
    auto shape = MakeShape("Actor");
    shape->SetIconMode(true);
    EXPECT_TRUE(shape->GetIconMode());
    ASSERT_NE(shape->GetNameLabel(), nullptr);
    EXPECT_TRUE(shape->GetNameLabel()->IsCentred());
    EXPECT_EQ(shape->GetNameLabel()->GetOwner(), shape.get());
    shape->SetIconMode(false);
    EXPECT_FALSE(shape->GetIconMode());
    // The name label exists only during icon mode, so a pointer to it must not be kept across this
    // call.
    EXPECT_EQ(shape->GetNameLabel(), nullptr);
    EXPECT_FALSE(shape->GetCompartmentsSuppressed());
}

TEST_F(ElementShapeTest, IconModeOnAShapeWithAPortChangesNothing)
{
    auto shape = MakeShape("Actor");
    shape->SetSize(80.0, 50.0);
    // The port lives on the stack and is destroyed before the shape, so it must be removed again
    // before the test ends.
    wxRectangleShape port(10.0, 10.0);
    shape->AddPort(&port);
    shape->AddPort(&port);
    // Adding the same port a second time is ignored.
    EXPECT_EQ(shape->GetPorts().size(), 1u);
    shape->SetIconMode(true);
    EXPECT_FALSE(shape->GetIconMode());
    EXPECT_FALSE(shape->GetCompartmentsSuppressed());
    EXPECT_EQ(shape->GetNameLabel(), nullptr);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 80.0);
    shape->RemovePort(&port);
    EXPECT_TRUE(shape->GetPorts().empty());
}

TEST_F(ElementShapeTest, FillEqualToTheClassDefaultStaysNonCustom)
{
    auto shape = MakeShape("Class");
    const wxString classFill =
        AX_Settings::FormatColour(AX_ElementShape::AX_ClassStyle::GetClassStyle().GetFillColour());
    shape->SetFillColourText(classFill);
    EXPECT_FALSE(shape->GetStyle().IsCustom());
    // Choosing the default colour explicitly stores nothing, so the text stays empty.
    EXPECT_EQ(shape->GetFillColourText(), "");

    shape->SetFillColourText("1,2,3");
    EXPECT_TRUE(shape->GetStyle().IsCustom());
    EXPECT_EQ(shape->GetStyle().GetFillColour(), wxColour(1, 2, 3));
    MDiagramElement record("");
    shape->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("cgeom", text));
    // The exact text also shows that the tag offset, still unset, adds nothing to this tag.
    EXPECT_EQ(text, "fill=1,2,3");
    auto reread = MakeShape("Class");
    reread->SetElementUuid(shape->GetElementUuid());
    reread->ReadLayout(record);
    reread->CheckMetaElement();
    EXPECT_EQ(reread->GetStyle().GetFillColour(), wxColour(1, 2, 3));
    EXPECT_TRUE(reread->IsEqual(*shape));
}

TEST_F(ElementShapeTest, InstanceFlagRoundTripsAndCopies)
{
    auto shape = MakeShape("Component");
    shape->m_instance = true;
    MDiagramElement record("");
    shape->WriteLayout(record);
    bool instance = false;
    ASSERT_TRUE(record.GetTagBool("instance", instance));
    EXPECT_TRUE(instance);
    AX_ElementShape copy;
    shape->Copy(copy);
    EXPECT_TRUE(copy.IsEqual(*shape));
    // One differing flag is enough to make two shapes unequal.
    copy.m_extraVisible = true;
    EXPECT_FALSE(copy.IsEqual(*shape));
}

TEST_F(ElementShapeTest, DrawsTheRoundedBoxAndWidensThePenOfAnActiveElement)
{
    auto shape = MakeShape("Class");
    shape->SetSize(80.0, 40.0);
    shape->SetX(100.0);
    shape->SetY(50.0);
    ShapeRecordingDC dc;
    shape->OnDraw(dc);
    ASSERT_FALSE(dc.Ops().empty());
    // A reference into the recorded list, so it must not be used after ClearOps.
    const ShapeDrawOp& box = dc.Ops().front();
    EXPECT_EQ(box.kind, ShapeDrawOp::Kind::Rectangle);
    // The position is the centre: 100 - 80 / 2 = 60 and 50 - 40 / 2 = 30.
    EXPECT_EQ(box.points.front(), wxPoint(60, 30));
    EXPECT_EQ(box.size, wxSize(80, 40));
    EXPECT_EQ(box.pen.GetWidth(), 1);

    dc.ClearOps();
    shape->SetCornerRadius(5.0);
    // The cast holds because MakeShape binds its shapes to an MClass.
    static_cast<MClass*>(shape->GetMetaElement())->m_isActive = true;
    shape->OnDraw(dc);
    ASSERT_FALSE(dc.Ops().empty());
    EXPECT_EQ(dc.Ops().front().kind, ShapeDrawOp::Kind::RoundedRectangle);
    EXPECT_EQ(dc.Ops().front().pen.GetWidth(), 2);
}

TEST_F(ElementShapeTest, FlashOffCanvasNeitherDrawsNorWaits)
{
    auto shape = MakeShape("Class");
    const unsigned long before = kvtest::SleptMilliseconds();
    shape->Flash();
    EXPECT_EQ(kvtest::SleptMilliseconds(), before);
}

// The shape on a canvas: the flash draws a cyan frame and waits 40 ms
// through the sleep seam; the name label goes on the canvas with the shape.
TEST_F(ElementShapeTest, FlashOnACanvasFramesTheBoxAndWaits)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas");
    auto* canvas = new wxShapeCanvas(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    wxDiagram diagram;
    canvas->SetDiagram(&diagram);
    // Canvas and diagram each need to know the other before a shape is added.
    diagram.SetCanvas(canvas);
    {
        // The inner scope makes the shape leave the canvas and be destroyed while frame and
        // diagram still exist.
        auto shape = MakeShape("Actor");
        shape->SetX(100.0);
        shape->SetY(100.0);
        canvas->AddShape(shape.get());
        shape->SetIconMode(true);
        ASSERT_NE(shape->GetNameLabel(), nullptr);
        EXPECT_EQ(shape->GetNameLabel()->GetCanvas(), canvas);

        const unsigned long before = kvtest::SleptMilliseconds();
        shape->Flash();
        EXPECT_EQ(kvtest::SleptMilliseconds() - before, 40u);
        shape->GetMetaElement()->SetConstraint("ordered", true, true);
        shape->SetTagLabel(true);
        // The shape, its name label and its tag label.
        EXPECT_EQ(diagram.GetShapeList()->size(), 3u);

        // Removing takes both labels off the canvas; restoring brings them back.
        shape->OnRemoved(0);
        // The shape itself stays in the list, and the tag label is only hidden, not deleted.
        EXPECT_EQ(diagram.GetShapeList()->size(), 1u);
        EXPECT_FALSE(shape->GetTagLabel()->IsShown());
        shape->OnRestored(0);
        EXPECT_EQ(diagram.GetShapeList()->size(), 3u);
        EXPECT_TRUE(shape->GetTagLabel()->IsShown());
        // The restored labels go behind their shape in the list.
        EXPECT_EQ(diagram.GetShapeList()->front(), shape.get());

        // Both labels are taken away first, so that removing the shape leaves nothing of it in the
        // diagram.
        shape->SetIconMode(false);
        shape->SetTagLabel(false);
        EXPECT_EQ(diagram.GetShapeList()->size(), 1u);
        shape->RemoveFromCanvas(canvas);
    }
    frame->Destroy();
}

} // namespace
