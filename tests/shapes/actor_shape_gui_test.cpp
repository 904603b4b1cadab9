#include "shapes/AX_ActorShape.h"

#include "model/MActor.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "persistence/AX_XmiFileStore.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/image.h>

#include <algorithm>

namespace kv_test_i21b {

class ActorShapeTest : public ShapeFixture
{
protected:
    // The class default style keeps the framework's font of its first use;
    // every test starts the framework anew, so the style starts anew too.
    void SetUp() override
    {
        ShapeFixture::SetUp();
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    // An actor bound to an actor element filed under the root.
    std::unique_ptr<AX_ActorShape> MakeActor(const wxString& name,
                                             const wxString& stereotype = "actor")
    {
        auto* element = new MActor(name);
        element->SetStereotype(stereotype);
        element->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(element, true));
        auto shape = std::make_unique<AX_ActorShape>();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(100.0);
        shape->SetY(80.0);
        shape->Show(true);
        return shape;
    }

    // The name under the figure, placed as the compartment layout places it.
    static void ShowName(AX_ActorShape& shape, const wxString& name)
    {
        ShapeRecordingDC scratch;
        AX_IconLabelShape* label = shape.GetNameLabel();
        ASSERT_NE(label, nullptr);
        label->ResetWidth();
        label->SetText(name);
        label->FitToText();
        shape.PlaceNameLabel(scratch, label->GetWidth(), label->GetHeight());
        label->Show(true);
    }

    static int Count(const ShapeRecordingDC& dc, ShapeDrawOp::Kind kind)
    {
        return static_cast<int>(std::count_if(dc.Ops().begin(), dc.Ops().end(),
                                              [kind](const auto& op) { return op.kind == kind; }));
    }
};

TEST_F(ActorShapeTest, NewActorIsAnIconOfDefaultSizeWithAnActorElement)
{
    AX_ActorShape shape;
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::Actor);
    EXPECT_TRUE(shape.GetIconMode());
    EXPECT_NE(shape.GetNameLabel(), nullptr);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 34.0);
    EXPECT_DOUBLE_EQ(shape.GetHeight(), 47.0);
    ASSERT_NE(shape.GetSavedElement(), nullptr);
    EXPECT_EQ(shape.GetSavedElement()->GetKind(), MKind::Actor);
    EXPECT_EQ(shape.GetSavedElement()->m_stereotype, "actor");
    EXPECT_TRUE(shape.GetSavedElement()->GetName().empty());
    EXPECT_EQ(wxString(shape.GetClassInfo()->GetBaseClassName1()), "AX_ElementShape");
    auto made = std::unique_ptr<wxObject>(wxCreateDynamicObject("AX_ActorShape"));
    EXPECT_NE(dynamic_cast<AX_ActorShape*>(made.get()), nullptr);
}

TEST_F(ActorShapeTest, SmallestSizeIsTheFigureInIconModeAndLowerAsABox)
{
    AX_ActorShape shape;
    double width = 0.0;
    double height = 0.0;
    shape.GetMinSize(&width, &height);
    EXPECT_DOUBLE_EQ(width, 34.0);
    EXPECT_DOUBLE_EQ(height, 47.0);
    shape.SetIconMode(false);
    EXPECT_FALSE(shape.GetIconMode());
    EXPECT_EQ(shape.GetNameLabel(), nullptr);
    shape.GetMinSize(&width, &height);
    EXPECT_DOUBLE_EQ(width, 34.0);
    EXPECT_DOUBLE_EQ(height, 37.0);
}

// Whatever the stereotype, the actor kind draws the stick figure: a head, a
// body, arms and legs, and no box.
class ActorStereotype : public ActorShapeTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ActorStereotype, DrawsTheStickFigure)
{
    auto shape = MakeActor("Customer", GetParam());
    ShapeRecordingDC dc;
    shape->Draw(dc);
    EXPECT_EQ(Count(dc, ShapeDrawOp::Kind::Ellipse), 1);
    EXPECT_EQ(Count(dc, ShapeDrawOp::Kind::Line), 2);
    EXPECT_EQ(Count(dc, ShapeDrawOp::Kind::Lines), 1);
    EXPECT_EQ(Count(dc, ShapeDrawOp::Kind::Rectangle), 0);
    const auto head = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const auto& op) {
        return op.kind == ShapeDrawOp::Kind::Ellipse;
    });
    // The head sits at the top of the 34 x 47 box centred on (100, 80).
    EXPECT_EQ(head->points.front().y, 80 - 47 / 2);
}

INSTANTIATE_TEST_SUITE_P(Stereotypes, ActorStereotype,
                         ::testing::Values("actor", "boundary", ""),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.empty() ? std::string("none") : name;
                         });

TEST_F(ActorShapeTest, BoxFormDrawsARectangleAndTheNameBand)
{
    auto shape = MakeActor("Customer");
    shape->SetIconMode(false);
    shape->SetSize(80.0, 60.0);
    ShapeRecordingDC dc;
    shape->FormatText(dc, "Customer", 2);
    dc.ClearOps();
    shape->Draw(dc);
    EXPECT_EQ(Count(dc, ShapeDrawOp::Kind::Rectangle), 1);
    EXPECT_EQ(Count(dc, ShapeDrawOp::Kind::Ellipse), 0);
    const auto text = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const auto& op) {
        return op.kind == ShapeDrawOp::Kind::Text;
    });
    ASSERT_NE(text, dc.Ops().end());
    EXPECT_EQ(text->text, "Customer");
}

// Pixel probes on a white bitmap: the figure's head and legs, the name under
// it, and nothing beside it.
TEST_F(ActorShapeTest, FigureAndNameLabelReachTheBitmap)
{
    auto shape = MakeActor("Customer");
    ShowName(*shape, "Customer");
    AX_IconLabelShape* label = shape->GetNameLabel();
    EXPECT_GT(label->GetY(), shape->GetY() + 47.0 / 2.0);

    wxBitmap bitmap(200, 160, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto darkIn = [&image](int left, int top, int right, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 &&
                    image.GetBlue(x, y) < 128)
                    return true;
        return false;
    };
    // Body line down the middle between the neck and the hip.
    EXPECT_TRUE(darkIn(99, 75, 101, 78));
    // Head outline near the top.
    EXPECT_TRUE(darkIn(90, 56, 110, 60));
    // Legs at the bottom corners.
    EXPECT_TRUE(darkIn(84, 100, 90, 104));
    // The name, centred below the figure.
    const int labelTop = static_cast<int>(label->GetY() - label->GetHeight() / 2.0);
    const int labelBottom = static_cast<int>(label->GetY() + label->GetHeight() / 2.0);
    EXPECT_TRUE(darkIn(80, labelTop, 120, labelBottom));
    // Nothing beside the figure.
    EXPECT_FALSE(darkIn(130, 50, 190, 100));
    EXPECT_FALSE(darkIn(5, 50, 60, 100));
}

TEST_F(ActorShapeTest, LineFromBelowEndsOnTheNameAndFromTheSideOnTheFigure)
{
    auto shape = MakeActor("Customer");
    ShowName(*shape, "Customer");
    AX_IconLabelShape* label = shape->GetNameLabel();
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(shape->GetPerimeterPoint(100.0, 80.0, 100.0, 300.0, &x, &y));
    EXPECT_NEAR(x, 100.0, 0.5);
    EXPECT_NEAR(y, label->GetY() + label->GetHeight() / 2.0, 0.5);

    ASSERT_TRUE(shape->GetPerimeterPoint(100.0, 80.0, 400.0, 80.0, &x, &y));
    EXPECT_NEAR(x, 100.0 + 34.0 / 2.0, 0.5);
    EXPECT_NEAR(y, 80.0, 0.5);

    // As a box the line ends on the rectangle, from below too.
    shape->SetIconMode(false);
    shape->SetSize(34.0, 47.0);
    ASSERT_TRUE(shape->GetPerimeterPoint(100.0, 80.0, 100.0, 300.0, &x, &y));
    EXPECT_NEAR(y, 80.0 + 47.0 / 2.0, 0.5);
}

TEST_F(ActorShapeTest, CopyIsEqualAndMakesNoLabelOfItsOwn)
{
    auto shape = MakeActor("Customer");
    AX_ActorShape copy;
    shape->Copy(copy);
    EXPECT_TRUE(copy.IsEqual(*shape));
    EXPECT_EQ(copy.GetNameLabel(), nullptr);
}

// The record goes through the model file: saved with the XMI writer, reopened,
// read into a new actor that equals the first, and saved again unchanged.
TEST_F(ActorShapeTest, RecordSurvivesSaveAndReopen)
{
    AX_XmiFileStore store;
    ScopedService<&AX_ModelManager::SetFileStore> installed{&store};
    const wxString path = m_models.File("usecases.xkvd");
    // The file notes when it was saved: both saves happen at the same time.
    kvtest::UseFixedClock(wxDateTime(16, wxDateTime::Dec, 2026, 12, 0, 0));

    auto shape = MakeActor("Customer");
    shape->SetIconMode(false);
    shape->SetSize(90.0, 50.0);
    shape->m_extraVisible = true;
    shape->SetFillColourText("200,10,10");
    shape->SetIconMode(true);
    shape->SetSize(34.0, 47.0);
    auto* diagram = new MDiagram(DiagramKind::UseCase, "Actors");
    diagram->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(diagram, true));
    auto* record = new MDiagramElement("");
    shape->WriteLayout(*record);
    record->m_shapeClass = shape->GetClassInfo()->GetClassName();
    diagram->AddDiagramElement(record);
    const wxString diagramUuid = diagram->GetUuid();

    ASSERT_TRUE(manager.SaveModelAs(path, true, false));
    wxString first;
    ASSERT_TRUE(wxFFile(path).ReadAll(&first));
    ASSERT_TRUE(manager.CloseModel(false));
    ASSERT_TRUE(manager.OpenModel(path));

    auto* reopened = dynamic_cast<MDiagram*>(manager.FindElement(diagramUuid));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->m_items.size(), 1u);
    auto* read = dynamic_cast<MDiagramElement*>(reopened->m_items.front().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_shapeClass, "AX_ActorShape");
    EXPECT_EQ(read->m_symbolKind, SymbolKind::Actor);
    auto reread = std::unique_ptr<AX_ElementShape>(
        dynamic_cast<AX_ElementShape*>(wxCreateDynamicObject(read->m_shapeClass)));
    ASSERT_NE(reread, nullptr);
    reread->ReadLayout(*read);
    shape->CheckMetaElement();
    reread->CheckMetaElement();
    EXPECT_TRUE(reread->IsEqual(*shape));
    EXPECT_TRUE(reread->GetIconMode());
    EXPECT_TRUE(reread->m_extraVisible);
    EXPECT_EQ(reread->GetFillColourText(), "200,10,10");
    EXPECT_DOUBLE_EQ(reread->GetX(), 100.0);
    EXPECT_DOUBLE_EQ(reread->GetY(), 80.0);

    // Written again from the reread shape and saved: the same bytes.
    reread->WriteLayout(*read);
    manager.GetModel()->SetModified(true);
    ASSERT_TRUE(manager.SaveModel());
    wxString second;
    ASSERT_TRUE(wxFFile(path).ReadAll(&second));
    EXPECT_EQ(second, first);
}

} // namespace kv_test_i21b
