// Use case and collaboration ovals: their elements and styles, the size they
// take from their texts, their outline and their layout records, on a canvas
// with fixed text metrics (7 x 13 per character) so that sizes are exact.

#include "shapes/AX_UseCaseShape.h"

#include "ElementCanvasFixture.h"
#include "model/MCollaboration.h"
#include "model/MDiagramElement.h"
#include "model/MUseCase.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>
#include <wx/geometry.h>

#include <algorithm>
#include <memory>

namespace kv_test_i24a {

using kv_test_i21a::ElementCanvasFixture;

class UseCaseShapeTest : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        AX_UseCaseShape::SetDefaultStyle(AX_Style());
    }
    void TearDown() override
    {
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
    }

    // An element filed under the root.
    template <typename Element>
    Element* File(const wxString& name, const wxString& stereotype = wxString())
    {
        auto* element = new Element(name);
        element->SetStereotype(stereotype);
        element->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(element, true));
        return element;
    }

    // A shape of the class bound to the element, on the canvas at (200, 100),
    // with its texts built.
    template <typename Shape = AX_UseCaseShape>
    Shape* Place(MElement* element)
    {
        auto shape = std::make_unique<Shape>();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(200.0);
        shape->SetY(100.0);
        canvas->AddShape(shape.get());
        Shape* raw = shape.get();
        placed.push_back(std::move(shape));
        Rebuild(*raw);
        return raw;
    }

    std::vector<std::unique_ptr<AX_ElementShape>> placed;
};

TEST_F(UseCaseShapeTest, NewOvalsCarryTheirKindElementAndFlags)
{
    AX_Style useCaseStyle;
    useCaseStyle.SetFillColour(wxColour(10, 20, 30));
    AX_UseCaseShape::SetDefaultStyle(useCaseStyle);
    AX_Style elementStyle;
    elementStyle.SetFillColour(wxColour(40, 50, 60));
    AX_ElementShape::SetDefaultStyle(elementStyle);

    AX_UseCaseShape useCase;
    AX_CollaborationShape collaboration;
    struct Expect
    {
        AX_OvalShape* shape;
        int kind;
        MElementKind element;
        wxColour fill;
    };
    for (const Expect& e :
         {Expect{&useCase, SymbolKind::UseCase, MKind::UseCase, wxColour(10, 20, 30)},
          Expect{&collaboration, SymbolKind::Collaboration, MKind::Collaboration,
                 wxColour(40, 50, 60)}}) {
        SCOPED_TRACE(e.kind);
        EXPECT_EQ(e.shape->GetSymbolKind(), e.kind);
        ASSERT_NE(e.shape->GetSavedElement(), nullptr);
        EXPECT_EQ(e.shape->GetSavedElement()->GetKind(), e.element);
        EXPECT_TRUE(e.shape->GetSavedElement()->GetName().empty());
        EXPECT_DOUBLE_EQ(e.shape->GetWidth(), 96.0);
        EXPECT_DOUBLE_EQ(e.shape->GetHeight(), 40.0);
        EXPECT_FALSE(e.shape->m_attributesVisible);
        EXPECT_FALSE(e.shape->m_operationsVisible);
        EXPECT_FALSE(e.shape->m_extraVisible);
        EXPECT_TRUE(e.shape->m_taggedValuesVisible);
        EXPECT_FALSE(e.shape->m_iconModeOption);
        EXPECT_FALSE(e.shape->GetIconMode());
        EXPECT_EQ(e.shape->GetMaxNameLength(), 60);
        EXPECT_EQ(e.shape->GetStyle().GetFillColour(), e.fill);
        std::unique_ptr<MElement> made(e.shape->CreateMetaElement());
        EXPECT_EQ(made->GetKind(), e.element);
    }
    for (const char* name : {"AX_UseCaseShape", "AX_CollaborationShape"}) {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(AX_ElementShape)));
        const auto built = BuiltShapeClasses();
        EXPECT_NE(std::find(built.begin(), built.end(), info), built.end()) << name;
    }
}

struct SizeCase
{
    const char* label;
    int nameLength;
    const char* stereotype;
    double width;
    double height;
    double textArea;
};

class OvalSizes : public UseCaseShapeTest, public ::testing::WithParamInterface<SizeCase>
{
};

// A one-line name is 15 high (13 + 2) and 7 per character + 4 wide; the empty
// attribute and operation regions take 1 x 5 each. Widths grow by 12 and then
// by 1.18, heights by 1.5; the keyword line adds 0.5 more.
TEST_P(OvalSizes, TheOvalTakesTheSizeItsTextsNeed)
{
    const SizeCase& c = GetParam();
    MUseCase* element = File<MUseCase>(wxString('N', c.nameLength), c.stereotype);
    AX_UseCaseShape* shape = Place(element);
    EXPECT_NEAR(shape->GetWidth(), c.width, 1e-9);
    EXPECT_NEAR(shape->GetHeight(), c.height, 1e-9);
    EXPECT_NEAR(shape->GetTextAreaHeight(), c.textArea, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OvalSizes,
    ::testing::Values(
        SizeCase{"shortName", 3, "", 96.0, 40.0, 26.0},
        SizeCase{"longName", 40, "", (40 * 7 + 4 + 12) * 1.18, 40.0, 26.0},
        // "<<business>>": 88 x 15; the oval grows by 15 * 1.5 + 0.5, the text
        // area by 15.
        SizeCase{"stereotype", 3, "business", 118.0, 1.0 + 23.0 + 22.5 + 7.5 + 7.5, 41.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UseCaseShapeTest, ShorteningTheNameShrinksTheOvalBackToItsSmallestSize)
{
    MUseCase* element = File<MUseCase>(wxString('N', 40));
    AX_UseCaseShape* shape = Place(element);
    ASSERT_GT(shape->GetWidth(), 96.0);
    element->SetName("Pay");
    Rebuild(*shape);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 96.0);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 40.0);
}

TEST_F(UseCaseShapeTest, LongNamesWrapAtSixtyCharacters)
{
    // A rest no longer than 60 stays on the line; this one is longer.
    const wxString name = wxString('x', 62) + " " + wxString('y', 65);
    AX_UseCaseShape* shape = Place(File<MUseCase>(name));
    EXPECT_EQ(shape->GetRegion(AX_ElementShape::kNameRegion)->GetText(),
              wxString('x', 62) + "\n " + wxString('y', 65));
    // Two lines of 13 and 2 more, scaled by 1.5; the wider line is the
    // second, whose leading blank takes no room.
    EXPECT_NEAR(shape->GetHeight(), 1.0 + 28.0 * 1.5 + 7.5 + 7.5, 1e-9);
    EXPECT_NEAR(shape->GetWidth(), (65 * 7 + 4 + 12) * 1.18, 1e-9);
}

// The name band begins 4.5 lower while neither the keyword nor tagged values
// show; a stereotype takes that shift away.
TEST_F(UseCaseShapeTest, ALoneNameIsDrawnLowerInItsBand)
{
    auto nameTop = [](AX_OvalShape& shape) {
        ShapeRecordingDC dc;
        shape.OnDrawContents(dc);
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Text && op.text == "Pay")
                return op.points.front().y;
        ADD_FAILURE() << "name not drawn";
        return 0;
    };
    // A line of 13 is drawn from 6.5 above its band's middle, rounded.
    auto expectedTop = [](double bandTop) { return static_cast<int>(bandTop + 7.5 - 6.5 + 0.5); };
    AX_UseCaseShape* plain = Place(File<MUseCase>("Pay"));
    // Text area 26 centred on the shape: the name's 15-high band starts 4.5
    // below its top.
    EXPECT_EQ(nameTop(*plain), expectedTop(plain->GetY() - 13.0 + 4.5));
    AX_UseCaseShape* marked = Place(File<MUseCase>("Pay", "business"));
    // Text area 41: the keyword's band of 15 first, then the name's.
    EXPECT_EQ(nameTop(*marked), expectedTop(marked->GetY() - 20.5 + 15.0));
}

// A class nested in a collaboration, at the collaboration's centre or lower
// down, after the collaboration has fitted itself around it: the name is
// drawn inside the oval and clear of the class's box, which is drawn over it.
struct NestedCase
{
    bool large;      // a 300 x 200 oval with autosize off, else the smallest one
    double classDy;  // the class's centre below the collaboration's centre
    bool nameMoves;  // the name leaves the oval's centre
};
class NestedInCollaboration : public UseCaseShapeTest,
                              public ::testing::WithParamInterface<NestedCase>
{
};

TEST_P(NestedInCollaboration, TheClassNeverCoversTheName)
{
    const NestedCase c = GetParam();
    auto* collaboration = Place<AX_CollaborationShape>(File<MCollaboration>("Team"));
    collaboration->Show(true);
    if (c.large) {
        collaboration->SetAutosize(false);
        collaboration->SetSize(300.0, 200.0, true);
    }
    auto* inner = Place<AX_ClassShape>(AddClass("Member"));
    inner->Show(true);
    inner->SetAutosize(false);
    inner->SetSize(80.0, 40.0, true);
    inner->SetX(collaboration->GetX());
    inner->SetY(collaboration->GetY() + c.classDy);
    collaboration->GetInnerShapes().push_back(inner);
    collaboration->FitToInnerShapes();

    ShapeRecordingDC dc;
    collaboration->OnDrawContents(dc);
    const auto name = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const ShapeDrawOp& op) {
        return op.kind == ShapeDrawOp::Kind::Text && op.text == "Team";
    });
    ASSERT_NE(name, dc.Ops().end());
    // "Team": 28 x 13 with the fixed metrics.
    const wxRect2DDouble text(name->points.front().x, name->points.front().y, 28.0, 13.0);
    const wxRect2DDouble box(inner->GetX() - 40.0, inner->GetY() - 20.0, 80.0, 40.0);
    EXPECT_FALSE(text.Intersects(box)) << "name at y " << text.m_y << ", class top " << box.m_y;
    // Both ends of the name lie inside the oval.
    const double a = collaboration->GetWidth() / 2.0;
    const double b = collaboration->GetHeight() / 2.0;
    for (const double x : {text.m_x, text.m_x + text.m_width})
        for (const double y : {text.m_y, text.m_y + text.m_height}) {
            const double dx = (x - collaboration->GetX()) / a;
            const double dy = (y - collaboration->GetY()) / b;
            EXPECT_LT(dx * dx + dy * dy, 1.0) << x << "," << y;
        }
    EXPECT_EQ(text.m_y + 6.5 < collaboration->GetY() - 10.0, c.nameMoves);
    collaboration->GetInnerShapes().clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, NestedInCollaboration,
                         ::testing::Values(NestedCase{false, 0.0, true},
                                           NestedCase{true, 0.0, true},
                                           NestedCase{true, 20.0, true},
                                           NestedCase{true, 60.0, false}));

TEST_F(UseCaseShapeTest, LinesEndOnTheOval)
{
    struct Case
    {
        double x2;
        double y2;
        double x3;
        double y3;
    };
    AX_UseCaseShape* shape = Place(File<MUseCase>("Pay"));
    for (const Case& c : {Case{400.0, 100.0, 248.0, 100.0}, Case{200.0, 300.0, 200.0, 120.0},
                          Case{0.0, 100.0, 152.0, 100.0}}) {
        double x3 = 0.0;
        double y3 = 0.0;
        ASSERT_TRUE(shape->GetPerimeterPoint(200.0, 100.0, c.x2, c.y2, &x3, &y3));
        EXPECT_NEAR(x3, c.x3, 0.5);
        EXPECT_NEAR(y3, c.y3, 0.5);
    }
}

TEST_F(UseCaseShapeTest, ReopenedCollaborationKeepsItsKindAndEndsLinesOnItsOval)
{
    auto* shape = Place<AX_CollaborationShape>(File<MCollaboration>("Checkout"));
    MDiagramElement record{wxString()};
    shape->WriteLayout(record);
    // What the file reader gives a view code it knows no kind for.
    record.m_symbolKind = 0;
    AX_CollaborationShape read;
    read.ReadLayout(record);
    EXPECT_EQ(read.GetSymbolKind(), SymbolKind::Collaboration);

    // A slanting line ends on the ellipse, not on the bounding box.
    const double a = read.GetWidth() / 2.0;
    const double b = read.GetHeight() / 2.0;
    double x3 = 0.0;
    double y3 = 0.0;
    ASSERT_TRUE(read.GetPerimeterPoint(read.GetX(), read.GetY(), read.GetX() - 300.0,
                                       read.GetY() - 300.0, &x3, &y3));
    const double dx = (x3 - read.GetX()) / a;
    const double dy = (y3 - read.GetY()) / b;
    EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.02);
    EXPECT_GT(y3, read.GetY() - b);
}

TEST_F(UseCaseShapeTest, OutlinesAreTheKindsIcons)
{
    AX_UseCaseShape* useCase = Place(File<MUseCase>("Pay"));
    auto* collaboration =
        Place<AX_CollaborationShape>(File<MCollaboration>("Checkout"));
    for (AX_OvalShape* shape : {static_cast<AX_OvalShape*>(useCase),
                                static_cast<AX_OvalShape*>(collaboration)}) {
        ShapeRecordingDC dc;
        shape->OnDraw(dc);
        ASSERT_FALSE(dc.Ops().empty());
        EXPECT_EQ(dc.Ops().front().kind, ShapeDrawOp::Kind::Ellipse);
        EXPECT_EQ(dc.Ops().front().size,
                  wxSize(static_cast<int>(shape->GetWidth() + 0.5),
                         static_cast<int>(shape->GetHeight() + 0.5)));
    }
}

TEST_F(UseCaseShapeTest, CopiesAndRecordsKeepTheOvalWithoutIconMode)
{
    AX_UseCaseShape* shape = Place(File<MUseCase>("Pay", "business"));
    AX_UseCaseShape copy;
    shape->Copy(copy);
    EXPECT_DOUBLE_EQ(copy.GetTextAreaHeight(), shape->GetTextAreaHeight());
    EXPECT_TRUE(copy.IsEqual(*shape));

    MDiagramElement record{wxString()};
    shape->WriteLayout(record);
    EXPECT_EQ(record.m_symbolKind, SymbolKind::UseCase);
    // A record that asks for icon mode still leaves the option off.
    AX_UseCaseShape read;
    read.m_iconModeOption = true;
    read.ReadLayout(record);
    EXPECT_FALSE(read.m_iconModeOption);
    EXPECT_EQ(read.GetElementUuid(), shape->GetElementUuid());
    MDiagramElement again{wxString()};
    read.WriteLayout(again);
    EXPECT_EQ(again.m_geometry, record.m_geometry);
    EXPECT_TRUE(again.IsEqual(record));
}

} // namespace kv_test_i24a
