// Texts, regions and compartments of element shapes on a canvas, with fixed
// text metrics (7 x 13 per character) so that sizes are exact.

#include "shapes/AX_ElementShape.h"

#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ElementCanvasFixture.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <wx/frame.h>

#include <map>

namespace kv_test_i21a {

// An element shape whose member texts and hooks the tests set.
class TextShape : public AX_ElementShape
{
public:
    // The 60 by 40 is the smallest size that the layout tests below keep running into.
    TextShape() : AX_ElementShape(AX_SymbolTable::GetKindCode("Class"), 60.0, 40.0) {}

    // Returns the text set by the test and logs the compact argument, so a test can see what the
    // layout passed down.
    void GetAttributesText(wxString& text, bool compact) override
    {
        compactSeen.push_back(compact);
        text = attributes;
    }
    void AdjustNameText(wxString& name) override { name += nameSuffix; }
    // Fills in only when the element has no keyword of its own; a stereotype such as "entity"
    // passes through unchanged.
    void AdjustKeywordText(wxString& keyword) override
    {
        if (keyword.empty())
            keyword = emptyKeyword;
    }
    // Zero means no limit set by the test and falls back to the base class, whose limit is 20.
    int GetMaxNameLength() const override
    {
        return maxName ? maxName : AX_ElementShape::GetMaxNameLength();
    }

    wxString RegionText(int region) const { return GetRegion(region)->GetText(); }
    // The band height the layout gave a region.
    double Band(int region) const
    {
        // The region stores its height as a share of the shape's height, so it is multiplied back.
        // A name band of 15 in a shape 62 high is stored as 15 / 62 and comes out as 15 again.
        double x = 0.0;
        double y = 0.0;
        GetRegion(region)->GetProportion(&x, &y);
        return y * GetHeight();
    }

    wxString attributes;
    wxString nameSuffix;
    wxString emptyKeyword;
    int maxName = 0;
    // One entry for each request for the attributes text; the last one belongs to the latest
    // rebuild.
    std::vector<bool> compactSeen;
};

class ElementTextsTest : public ElementCanvasFixture
{
protected:
    void TearDown() override
    {
        // The shapes must leave the canvas before they are destroyed, and both must happen before
        // the base fixture is torn down, since the loop still uses its canvas.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
    }

    // A shape bound to `element`, on the canvas with its upper left corner at
    // (100, 100) before the first layout.
    TextShape* Place(MElement* element)
    {
        auto shape = std::make_unique<TextShape>();
        shape->SetElementUuid(element->GetUuid());
        // A new shape is 10 by 10 and is positioned by its centre, so 105 puts its corner at 100.
        shape->SetX(105.0);
        shape->SetY(105.0);
        canvas->AddShape(shape.get());
        placed.push_back(std::move(shape));
        // The local pointer is empty after the move, so the result comes from the vector. It stays
        // valid when more shapes are placed, because the vector moves only the owning pointers,
        // and it ends with TearDown.
        return placed.back().get();
    }

    std::vector<std::unique_ptr<TextShape>> placed;
};

// --- the name line ---

struct NameCase
{
    const char* label;
    const char* name;
    // Zero keeps the default limit of 20.
    int maxName;
    const char* shown;
};

class NameWrapping : public ElementTextsTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(NameWrapping, LongNamesBreakAtTheFirstBlankAfterTheLimit)
{
    const NameCase& c = GetParam();
    TextShape* shape = Place(AddClass(c.name));
    shape->maxName = c.maxName;
    // The name is wrapped during the rebuild, so the limit has to be set before it.
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(2), wxString(c.shown));
    // Wrapping touches only the text in the region; the name itself stays in one piece.
    EXPECT_EQ(shape->GetName(), c.name);
}

// The break goes in front of the blank, so the second line starts with it. In longRest the rest
// with its blank has 21 characters, one more than the limit of 20, and moves to a new line. In
// shorterLimit the blank directly after the fifth character is passed over and the next one, after
// "Order Line", is used; the rest of 6 characters exceeds 5.
INSTANTIATE_TEST_SUITE_P(
    Names, NameWrapping,
    ::testing::Values(
        // 25 characters, a blank after character 22: the short rest stays on
        // the line (the model's wrapping joins a rest no longer than the limit).
        NameCase{"blankAfter22", "OrderProcessingManager XY", 0, "OrderProcessingManager XY"},
        NameCase{"longRest", "OrderProcessingManager ForTheWholeCompanyXY", 0,
                 "OrderProcessingManager\n ForTheWholeCompanyXY"},
        NameCase{"noBlank", "OrderProcessingManagerXYZ", 0, "OrderProcessingManagerXYZ"},
        NameCase{"exactlyTwenty", "Twenty characters ok", 0, "Twenty characters ok"},
        NameCase{"shorterLimit", "Order Line Items", 5, "Order Line\n Items"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ElementTextsTest, HooksChangeTheNameAndKeywordBeforeTheyShow)
{
    MClass* element = AddClass("Engine");
    TextShape* shape = Place(element);
    shape->nameSuffix = "!";
    shape->emptyKeyword = "component";
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(2), "Engine!");
    EXPECT_EQ(shape->RegionText(1), "<<component>>");
    EXPECT_EQ(shape->GetKeyword(), "component");
    // The keyword line stays hidden for a kind that does not count an empty
    // stereotype as its keyword.
    EXPECT_FALSE(shape->IsRegionVisible(1));
    // With a real stereotype the hook has nothing to fill in, and the line becomes visible.
    // Visibility thus follows the element, not the text that the hook supplied.
    element->m_stereotype = "entity";
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(1), "<<entity>>");
    EXPECT_TRUE(shape->IsRegionVisible(1));
}

TEST_F(ElementTextsTest, ComponentAndArtifactKindsShowTheKeywordLineWithoutStereotype)
{
    for (const char* kind : {"Component", "Artifact", "Class"}) {
        // These shapes are never put on a canvas: visibility is answered from kind and element,
        // without a layout.
        AX_ElementShape shape(AX_SymbolTable::GetKindCode(kind), 60.0, 40.0);
        shape.SetElementUuid(AddClass("Part")->GetUuid());
        EXPECT_EQ(shape.IsRegionVisible(1), wxString(kind) != "Class") << kind;
        EXPECT_FALSE(shape.IsRegionVisible(8)) << kind;
    }
}

TEST_F(ElementTextsTest, MissingElementShowsPlaceholderLastNameAndMark)
{
    MClass* element = AddClass("Customer");
    TextShape* shape = Place(element);
    // The element is shown once before it is removed, so that the shape has a last known name to
    // fall back on.
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(2), "Customer");
    shape->SetContainerId("box-1");
    ASSERT_TRUE(manager.RemoveElement(element->GetUuid(), false));
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(2), "ERRCustomer (M)");
    // Losing the element also takes the shape out of its container, and a status message is left
    // in the shell.
    EXPECT_TRUE(shape->GetContainerId().empty());
    EXPECT_FALSE(shell.LastStatus().empty());
    // The last known name stays, so a second rebuild shows the same.
    Rebuild(*shape);
    // The prefix and the mark are put around the stored name at each rebuild and do not pile up.
    EXPECT_EQ(shape->RegionText(2), "ERRCustomer (M)");
}

// --- the other regions ---

TEST_F(ElementTextsTest, TemplateWithoutParametersShowsDotsInItsBox)
{
    MClass* element = AddClass("List");
    TextShape* shape = Place(element);
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(0), "...    ");
    EXPECT_FALSE(shape->IsRegionVisible(0));
    // The flag decides only whether region 0 is visible; its text was filled in before as well.
    element->m_isTemplate = true;
    Rebuild(*shape);
    EXPECT_TRUE(shape->IsRegionVisible(0));
    EXPECT_EQ(shape->RegionText(0), "...    ");
    double w = 0.0;
    double h = 0.0;
    shape->GetTemplateBoxSize(&w, &h);
    // "...    " is 7 characters, 49 + 4 wide: the first pass makes the shape
    // 53 + 12 = 65 wide, which bounds the box to 65 - 10.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 65.0);
    // In a shape 100 wide the same text gets a box 58 wide, as in the perimeter tests below. Here
    // the bound of 55 is smaller and wins.
    EXPECT_DOUBLE_EQ(w, 55.0);
    EXPECT_DOUBLE_EQ(h, 20.0);
}

TEST_F(ElementTextsTest, CompactHidesTaggedValuesAndReachesTheTextBuilders)
{
    MClass* element = AddClass("Account");
    element->SetTaggedValue("owner", "bank");
    element->FindTaggedValue("owner")->SetShow(true);
    // Never marked as shown, so it must be absent from the text expected below.
    element->SetTaggedValue("hidden", "x");
    TextShape* shape = Place(element);
    Rebuild(*shape);
    EXPECT_EQ(shape->RegionText(4), "{owner=bank}");
    EXPECT_TRUE(shape->IsRegionVisible(4));
    ASSERT_FALSE(shape->compactSeen.empty());
    EXPECT_FALSE(shape->compactSeen.back());

    document.compact = true;
    Rebuild(*shape);
    EXPECT_TRUE(shape->compactSeen.back());
    EXPECT_FALSE(shape->IsRegionVisible(4));
    document.compact = false;
    // Compact is off again, so this flag alone hides the region, and it takes effect without a
    // rebuild.
    shape->m_taggedValuesVisible = false;
    EXPECT_FALSE(shape->IsRegionVisible(4));
}

TEST_F(ElementTextsTest, HiddenConstraintsGiveBracesAndTakeTheTagLabelAway)
{
    MClass* element = AddClass("Account");
    element->SetConstraint("ordered", true, true);
    // The last argument is the show flag, so this constraint exists but must not appear in the
    // text.
    element->SetConstraint("frozen", true, false);
    TextShape* shape = Place(element);
    Rebuild(*shape);
    wxString text;
    shape->GetConstraintsText(text, false);
    EXPECT_EQ(text, "{ordered}");
    ASSERT_NE(shape->GetTagLabel(), nullptr);
    EXPECT_EQ(shape->GetTagLabel()->GetText(), "{ordered}");
    EXPECT_EQ(shape->GetTagLabel()->GetCanvas(), canvas);

    element->FindConstraint("ordered")->m_show = false;
    shape->GetConstraintsText(text, false);
    // Constraints that are all hidden still give the braces, so an empty pair does not mean that
    // the element has none.
    EXPECT_EQ(text, "{}");
    Rebuild(*shape);
    // The text changes as soon as it is asked for, but the label goes only with the rebuild. It
    // also leaves the diagram, where just the shape remains.
    EXPECT_EQ(shape->GetTagLabel(), nullptr);
    EXPECT_EQ(document.GetShapeList()->size(), 1u);
}

struct FromCase
{
    const char* label;
    bool nested;
    bool unqualified;
    bool fromVisible;
    bool metaSave;
    const char* text;
};

class FromLine : public ElementTextsTest, public ::testing::WithParamInterface<FromCase>
{
};

TEST_P(FromLine, NamesThePackageUnlessLocal)
{
    const FromCase& c = GetParam();
    MClass* element = nullptr;
    if (c.nested) {
        MPackage* orders = AddPackage(AddPackage(Root(), "Sales"), "Orders");
        // Built by hand so that it can be filed in the inner package. It needs its UUID before
        // Place, which binds the shape by that alone.
        element = new MClass(MKind::Class, "Invoice");
        element->NewUuid();
        ASSERT_TRUE(orders->AddOwned(element, true));
    } else {
        element = AddClass("Invoice");
    }
    // Added with its show flag off: it shortens the package path to its last name without being
    // displayed itself.
    if (c.unqualified)
        element->SetConstraint("vi_nqualfrom", true, false);
    TextShape* shape = Place(element);
    shape->m_fromVisible = c.fromVisible;
    if (c.metaSave) {
        // The saved copy is handed over before the mode that uses it is switched on.
        shape->SetSavedElement(element->Clone());
        shape->SetMetaSave(true);
    }
    wxString text;
    shape->GetFromText(text, false);
    EXPECT_EQ(text, c.text);
    // Visibility of region 3 depends on the package alone: in the switchedOff case the text is
    // empty and the region still counts as visible.
    EXPECT_EQ(shape->IsRegionVisible(3), c.nested);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, FromLine,
    ::testing::Values(FromCase{"local", false, false, true, false, ""},
                      FromCase{"qualified", true, false, true, false, "[from Sales::Orders]"},
                      FromCase{"unqualified", true, true, true, false, "[from Orders]"},
                      FromCase{"switchedOff", true, false, false, false, ""},
                      FromCase{"metaSave", true, false, true, true, "[from CC]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ElementTextsTest, AContainedShapeIsLocalWithoutACanvasNot)
{
    MClass* element = AddClass("Invoice");
    AX_ElementShape shape(AX_SymbolTable::GetKindCode("Class"), 60.0, 40.0);
    shape.SetElementUuid(element->GetUuid());
    // Without canvas and container the shape is not local; a container id is enough to make it so,
    // even when no canvas is there.
    EXPECT_FALSE(shape.IsLocalToDiagram());
    shape.SetContainerId("box");
    EXPECT_TRUE(shape.IsLocalToDiagram());
}

// --- the compartment layout ---

// Base 1 + extra 30 + name 15 (13 + 2) + two empty compartments of 5 + 3;
// one attribute line takes 13 + 2 + 3 instead.
TEST_F(ElementTextsTest, EmptyCompartmentTakesEightInTheLayout)
{
    TextShape* shape = Place(AddClass("Cart"));
    // Without the extra height the parts add up to 1 + 15 + 8 + 8 = 32, and the smallest height of
    // 40 would hide the sum. With it the shape is 62 high and each band can be checked.
    shape->m_extraHeight = 30;
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->Band(5), 8.0);
    EXPECT_DOUBLE_EQ(shape->Band(6), 8.0);
    EXPECT_DOUBLE_EQ(shape->Band(2), 15.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 1.0 + 30.0 + 15.0 + 8.0 + 8.0);
    // "Cart" needs only 28 for its four characters, so the smallest width decides.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 60.0);

    shape->attributes = "+ total : int";
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->Band(5), 18.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 1.0 + 30.0 + 15.0 + 18.0 + 8.0);
}

TEST_F(ElementTextsTest, AutosizeGrowsFromTheUpperLeftCornerToTheTexts)
{
    TextShape* shape = Place(AddClass("Cart"));
    Rebuild(*shape);
    shape->SetX(200.0);
    shape->SetY(100.0);
    // Around the centre (200, 100) this size puts the corner at (100, 25). The layout runs inside
    // the call and shrinks the shape to 60 by 40, which moves the centre to (130, 45).
    shape->SetSize(200.0, 150.0);
    // The texts need less: back to the smallest size, the corner kept.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 60.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 40.0);
    EXPECT_DOUBLE_EQ(shape->GetX() - shape->GetWidth() / 2.0, 100.0);
    EXPECT_DOUBLE_EQ(shape->GetY() - shape->GetHeight() / 2.0, 25.0);

    // A long attribute widens it: 30 characters = 210, + 4 + 12.
    shape->attributes = "+ aVeryLongAttributeName : int";
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 226.0);
    EXPECT_DOUBLE_EQ(shape->GetX() - shape->GetWidth() / 2.0, 100.0);

    // Without autosize the size only grows.
    shape->SetAutosize(false);
    // With no attributes left, the size asked for next can come only from the caller, not from the
    // texts.
    shape->attributes.clear();
    shape->SetSize(300.0, 200.0);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 300.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 200.0);
}

// The layout record stores whole-number centres: a shape that grows to an odd
// width keeps its centre on a whole unit (the corner moves by half a unit
// once), so reopening its diagram does not move it or the lines at it.
TEST_F(ElementTextsTest, AutosizeToAnOddSizeKeepsTheCentreOnWholeUnits)
{
    TextShape* shape = Place(AddClass("Cart"));
    Rebuild(*shape);
    shape->SetX(200.0);
    shape->SetY(100.0);
    shape->SetSize(200.0, 150.0);
    ASSERT_DOUBLE_EQ(shape->GetX() - shape->GetWidth() / 2.0, 100.0);

    // 31 characters = 217, + 4 + 12: an odd width.
    shape->attributes = "+ aVeryLongAttributeName1 : int";
    Rebuild(*shape);
    ASSERT_DOUBLE_EQ(shape->GetWidth(), 233.0);
    // Growing from the corner at 100 would put the centre at 100 + 233 / 2 = 216.5; the fraction
    // is cut off.
    EXPECT_DOUBLE_EQ(shape->GetX(), 216.0);
    EXPECT_DOUBLE_EQ(shape->GetX(), std::trunc(shape->GetX()));
    EXPECT_DOUBLE_EQ(shape->GetY(), std::trunc(shape->GetY()));
    // Settled: the next rebuild leaves it where it is.
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->GetX(), 216.0);
    // The corner lost its half unit once, in the first rebuild; a second loss here would let the
    // shape creep with every layout.
    EXPECT_DOUBLE_EQ(shape->GetX() - shape->GetWidth() / 2.0, 99.5);
}

TEST_F(ElementTextsTest, BaseHeightAndNameLengthDefaults)
{
    AX_ElementShape shape(AX_SymbolTable::GetKindCode("Class"), 60.0, 40.0);
    // The layout starts its height sum from this value.
    EXPECT_DOUBLE_EQ(shape.GetBaseHeight(), 1.0);
    EXPECT_EQ(shape.GetMaxNameLength(), 20);
    double w = 0.0;
    double h = 0.0;
    shape.GetMinSize(&w, &h);
    // The smallest size is the pair given to the constructor.
    EXPECT_DOUBLE_EQ(w, 60.0);
    EXPECT_DOUBLE_EQ(h, 40.0);
}

TEST_F(ElementTextsTest, SuppressedLayoutLeavesTheSizeToTheCaller)
{
    TextShape* shape = Place(AddClass("Cart"));
    Rebuild(*shape);
    const double height = shape->GetHeight();
    // Five lines of 13 need at least 65, more than the 40 the shape has, so a layout that does run
    // must change the height.
    shape->attributes = "a\nb\nc\nd\ne";
    {
        // Suppression lasts as long as this object lives and applies to the class as a whole, not
        // to one shape, so it belongs in a narrow scope.
        AX_ElementShape::SuppressLayout suppress;
        EXPECT_TRUE(AX_ElementShape::IsLayoutSuppressed());
        Rebuild(*shape);
        EXPECT_DOUBLE_EQ(shape->GetHeight(), height);
    }
    EXPECT_FALSE(AX_ElementShape::IsLayoutSuppressed());
    Rebuild(*shape);
    EXPECT_GT(shape->GetHeight(), height);
}

struct IconSizeCase
{
    const char* label;
    double width;
    double height;
    double laidOutWidth;
    double laidOutHeight;
};

class IconWithoutSize : public ElementTextsTest,
                        public ::testing::WithParamInterface<IconSizeCase>
{
};

// A class kind has no icon: in icon mode the shape keeps its size and only
// grows to the smallest size.
TEST_P(IconWithoutSize, KeepsItsSizeThenGrowsToTheSmallest)
{
    const IconSizeCase& c = GetParam();
    TextShape* shape = Place(AddClass("Plain"));
    // Autosize would fit the shape to its texts and cover up the sizes given by the cases.
    shape->SetAutosize(false);
    Rebuild(*shape);
    shape->StoreIconMode(true);
    // Storing the mode does not replace this call: the layout under test is the one that SetSize
    // runs.
    shape->SetSize(c.width, c.height);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), c.laidOutWidth);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), c.laidOutHeight);
    double w = 0.0;
    double h = 0.0;
    shape->GetRegion(AX_ElementShape::kNameRegion)->GetSize(&w, &h);
    // The name region gets no width, since the compartments are suppressed in this mode.
    EXPECT_DOUBLE_EQ(w, 0.0);
    shape->StoreIconMode(false);
}

// Width and height are raised separately: 30 by 80 becomes 60 by 80, with the height untouched.
INSTANTIATE_TEST_SUITE_P(Sizes, IconWithoutSize,
                         ::testing::Values(IconSizeCase{"small", 30.0, 20.0, 60.0, 40.0},
                                           IconSizeCase{"narrow", 30.0, 80.0, 60.0, 80.0},
                                           IconSizeCase{"large", 100.0, 80.0, 100.0, 80.0}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- containers ---

struct FitCase
{
    const char* label;
    double innerX;
    double innerY;
    double width;
    double height;
    double x;
    double y;
};

class FitToInner : public ElementTextsTest, public ::testing::WithParamInterface<FitCase>
{
};

// A container at (200, 200), 200 x 200, holding a 60 x 40 shape.
TEST_P(FitToInner, GrowsOnlyWhenAnInnerShapeLacksRoom)
{
    const FitCase& c = GetParam();
    TextShape* container = Place(AddClass("Box"));
    // With autosize on, the container would shrink to its texts instead of keeping its 200 by 200.
    container->SetAutosize(false);
    TextShape* inner = Place(AddClass("In"));
    inner->SetSize(60.0, 40.0);
    inner->SetX(c.innerX);
    inner->SetY(c.innerY);
    container->SetX(200.0);
    container->SetY(200.0);
    // The inner shape is registered after both are positioned and before SetSize, whose layout
    // does the fitting.
    container->GetInnerShapes().push_back(inner);
    container->SetSize(200.0, 200.0);
    EXPECT_DOUBLE_EQ(container->GetWidth(), c.width);
    EXPECT_DOUBLE_EQ(container->GetHeight(), c.height);
    EXPECT_DOUBLE_EQ(container->GetX(), c.x);
    EXPECT_DOUBLE_EQ(container->GetY(), c.y);
    // The list holds plain pointers, so it is emptied before TearDown destroys the shapes one
    // after another.
    container->GetInnerShapes().clear();
}

// The container spans 100 to 300 both ways and wants 8 free at the left and 36 at the top. In
// leftShort the inner left edge is 136 - 30 = 106, so the box must start at 98: width 202, right
// edge still 300, centre 199. In topShort the inner top is 152 - 20 = 132, so the box starts at
// 96: height 204, centre 198.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FitToInner,
    ::testing::Values(
        // Left edge 100 + 8 + 30, top 100 + 36 + 20: exactly the room needed.
        FitCase{"exactRoom", 138.0, 156.0, 200.0, 200.0, 200.0, 200.0},
        FitCase{"inside", 200.0, 200.0, 200.0, 200.0, 200.0, 200.0},
        // 2 too far left: grows left by 2, the centre moves with it.
        FitCase{"leftShort", 136.0, 200.0, 202.0, 200.0, 199.0, 200.0},
        // Too high by 4: the top grows, the bottom stays.
        FitCase{"topShort", 200.0, 152.0, 200.0, 204.0, 200.0, 198.0}),
    [](const auto& info) { return std::string(info.param.label); });

// --- template strip of the perimeter ---

struct PerimeterCase
{
    const char* label;
    // The far end of a line that starts at the centre of the shape.
    double toX;
    double toY;
    double x;
    double y;
};

class TemplatePerimeter : public ElementTextsTest,
                          public ::testing::WithParamInterface<PerimeterCase>
{
};

// A 100 x 100 template shape at (100, 100): its template box is 58 x 20, so
// the visible class box is 10 narrower at the right and 10 lower at the top.
TEST_P(TemplatePerimeter, LinesEndOnTheVisibleBox)
{
    const PerimeterCase& c = GetParam();
    MClass* element = AddClass("List");
    element->m_isTemplate = true;
    TextShape* shape = Place(element);
    shape->SetAutosize(false);
    Rebuild(*shape);
    shape->SetSize(100.0, 100.0);
    // The layouts before this may have moved the centre, so it is set last.
    shape->SetX(100.0);
    shape->SetY(100.0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(shape->GetPerimeterPoint(100.0, 100.0, c.toX, c.toY, &x, &y));
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
}

// The line is first cut with the full box, 50 to 150 both ways, and the hit is then shifted, not
// cut again. In upLeftOfBox it meets the top at (80, 50) and moves down by 9 with x unchanged; in
// rightBelowBox it meets the side at (150, 110) and moves left by 9. Hits on the template box
// stay, including its lower edge at 50 + 20 = 70 in rightInTemplateBox.
INSTANTIATE_TEST_SUITE_P(
    Ends, TemplatePerimeter,
    ::testing::Values(PerimeterCase{"upLeftOfBox", 60.0, 0.0, 80.0, 59.0},
                      PerimeterCase{"upUnderTemplateBox", 140.0, 0.0, 120.0, 50.0},
                      PerimeterCase{"rightBelowBox", 200.0, 120.0, 141.0, 110.0},
                      PerimeterCase{"rightInTemplateBox", 200.0, 40.0, 150.0, 70.0},
                      PerimeterCase{"down", 100.0, 200.0, 100.0, 150.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ElementTextsTest, NonTemplatePerimeterIsTheBox)
{
    TextShape* shape = Place(AddClass("Plain"));
    shape->SetAutosize(false);
    shape->SetSize(100.0, 100.0);
    shape->SetX(100.0);
    shape->SetY(100.0);
    double x = 0.0;
    double y = 0.0;
    // The same line as in the upLeftOfBox case, which ends at y = 59 there; without a template it
    // stops at the box itself.
    shape->GetPerimeterPoint(100.0, 100.0, 60.0, 0.0, &x, &y);
    EXPECT_DOUBLE_EQ(x, 80.0);
    EXPECT_DOUBLE_EQ(y, 50.0);
}

// --- drawing the compartments ---

TEST_F(ElementTextsTest, DrawsTextsAndSeparatorsBetweenCompartments)
{
    TextShape* shape = Place(AddClass("Cart"));
    shape->attributes = "+ total : int";
    Rebuild(*shape);
    ShapeRecordingDC dc;
    // Called directly instead of OnDraw, so that the count of lines holds only the separators.
    shape->OnDrawContents(dc);
    std::vector<wxString> texts;
    std::vector<int> separators;
    for (const ShapeDrawOp& op : dc.Ops()) {
        if (op.kind == ShapeDrawOp::Kind::Text)
            texts.push_back(op.text);
        if (op.kind == ShapeDrawOp::Kind::Line) {
            // Each separator runs across the full width of the shape, from edge to edge.
            EXPECT_EQ(op.points[0].x, oglRound(shape->GetX() - shape->GetWidth() / 2.0));
            EXPECT_EQ(op.points[1].x, oglRound(shape->GetX() + shape->GetWidth() / 2.0));
            separators.push_back(op.points[0].y);
        }
    }
    // Hidden regions draw no text, so only name and attributes appear, in order from top to
    // bottom.
    EXPECT_EQ(texts, (std::vector<wxString>{"Cart", "+ total : int"}));
    // Under the name (region 4's empty band) and under the attributes; none
    // under the operations while the extra compartment is hidden.
    const double top = shape->GetY() - shape->GetHeight() / 2.0;
    // Rounded with oglRound just like the expected edges above, since the recorded points are
    // whole pixels.
    EXPECT_EQ(separators, (std::vector<int>{oglRound(top + 15.0), oglRound(top + 15.0 + 18.0)}));

    // Recorded operations pile up, so the first drawing must go before the lines are counted
    // again.
    dc.ClearOps();
    shape->m_extraVisible = true;
    Rebuild(*shape);
    shape->OnDrawContents(dc);
    int lines = 0;
    for (const ShapeDrawOp& op : dc.Ops())
        lines += op.kind == ShapeDrawOp::Kind::Line;
    // The visible extra compartment adds the line under the operations.
    EXPECT_EQ(lines, 3);
}

} // namespace kv_test_i21a
