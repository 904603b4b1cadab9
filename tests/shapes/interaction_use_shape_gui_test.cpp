// Interaction uses: the name line made of the referenced diagram and the
// call arguments, the frame's size, the "ref" tab, picking the diagram
// through the shapes' dialog seam, drawn on a recording context and on a
// real bitmap.

#include "ActivityCanvasFixture.h"

#include "model/MDiagram.h"
#include "model/MInteractionUse.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes/ShapeDialogs.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <string>

namespace kv_test_activity {
namespace {

class InteractionUses : public ActivityCanvasFixture
{
protected:
    MInteractionUse* FileUse(const wxString& diagramUuid, const wxString& arguments,
                             const wxString& stereotype = wxString())
    {
        auto* use = new MInteractionUse(wxString());
        use->m_typeUuid = diagramUuid;
        use->m_valueText = arguments;
        use->SetStereotype(stereotype);
        return File(use);
    }
    MDiagram* FileDiagram(const wxString& name)
    {
        auto* diagram = new MDiagram(8, name);
        diagram->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(diagram, true));
        return diagram;
    }
    AX_InteractionUseShape* PlaceUse(MInteractionUse* element)
    {
        return Place(std::make_unique<AX_InteractionUseShape>(), element, 200.0, 100.0);
    }
    static wxString NameLine(AX_InteractionUseShape& shape)
    {
        return shape.GetRegion(AX_ElementShape::kNameRegion)->GetText();
    }
};

TEST_F(InteractionUses, NewFrameHasItsElementSizeAndFlags)
{
    AX_InteractionUseShape shape;
    ASSERT_TRUE(shape.GetSavedElement());
    EXPECT_EQ(shape.GetSavedElement()->GetKind(), MKind::InteractionUse);
    EXPECT_TRUE(shape.GetSavedElement()->GetName().empty());
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::InteractionUse);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 154.0);
    EXPECT_DOUBLE_EQ(shape.GetHeight(), 34.0);
    EXPECT_FALSE(shape.m_iconModeOption);
    EXPECT_FALSE(shape.GetIconMode());
    EXPECT_FALSE(shape.m_extraVisible);
    const auto built = BuiltShapeClasses();
    EXPECT_NE(std::find(built.begin(), built.end(), wxCLASSINFO(AX_InteractionUseShape)),
              built.end());
    MDiagramElement record{wxString()};
    record.m_geometry = "x=10;y=10";
    record.SetTag("flags", "iconmode=true");
    shape.m_iconModeOption = true;
    shape.ReadLayout(record);
    EXPECT_FALSE(shape.m_iconModeOption);
}

struct NameCase
{
    const char* label;
    bool diagram;        // the element refers to a diagram named Login
    bool deleted;        // which was deleted again
    const char* arguments;
    const char* shown;
};
class NameLines : public InteractionUses, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(NameLines, TheNameLineShowsTheReference)
{
    const NameCase& c = GetParam();
    wxString uuid;
    if (c.diagram) {
        MDiagram* login = FileDiagram("Login");
        uuid = login->GetUuid();
        if (c.deleted) {
            ASSERT_TRUE(manager.RemoveElement(uuid, false));
        }
    }
    AX_InteractionUseShape* shape = PlaceUse(FileUse(uuid, c.arguments));
    EXPECT_EQ(NameLine(*shape), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    References, NameLines,
    ::testing::Values(NameCase{"noReference", false, false, "", "(no reference)"},
                      NameCase{"withArguments", true, false, "a, b", "Login (a, b)"},
                      NameCase{"withoutArguments", true, false, "", "Login"},
                      NameCase{"deletedDiagram", true, true, "a", ""},
                      NameCase{"argumentsOnly", false, false, "a", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InteractionUses, AssignedDiagramAndEmptiedArgumentsShowAfterARebuild)
{
    MInteractionUse* element = FileUse(wxString(), wxString());
    AX_InteractionUseShape* shape = PlaceUse(element);
    EXPECT_EQ(NameLine(*shape), "(no reference)");
    element->m_typeUuid = FileDiagram("Login")->GetUuid();
    element->m_valueText = "a, b";
    Rebuild(*shape);
    EXPECT_EQ(NameLine(*shape), "Login (a, b)");
    element->m_valueText = "";
    Rebuild(*shape);
    EXPECT_EQ(NameLine(*shape), "Login");
}

// The frame grows by the name's width plus 52 (margins and the tab's room);
// a keyword line reserves 6 more than its text; never below 154 x 34.
TEST_F(InteractionUses, TheFrameGrowsWithItsTextsButNeverBelowItsSmallestSize)
{
    AX_InteractionUseShape* small = PlaceUse(FileUse(FileDiagram("Login")->GetUuid(), ""));
    EXPECT_DOUBLE_EQ(small->GetWidth(), 154.0);
    EXPECT_DOUBLE_EQ(small->GetHeight(), 34.0);

    const wxString longName = "Authenticate the customer";
    AX_InteractionUseShape* wide = PlaceUse(FileUse(FileDiagram(longName)->GetUuid(), ""));
    // Names wrap only at a blank after 20 characters, and this one has none
    // there: one line of 25 characters, 7 each plus 4.
    EXPECT_DOUBLE_EQ(wide->GetWidth(), 25 * 7 + 4 + 52.0);
    EXPECT_DOUBLE_EQ(wide->GetHeight(), 34.0);

    // Name 15 and keyword 15 high, plus 1 and 3, with 6 to spare above and
    // below.
    AX_InteractionUseShape* marked =
        PlaceUse(FileUse(FileDiagram("Login")->GetUuid(), "", "call"));
    EXPECT_DOUBLE_EQ(marked->GetHeight(), 6.0 + 1.0 + 3.0 + 15.0 + 15.0 + 6.0);
    EXPECT_DOUBLE_EQ(marked->GetTextBlockHeight(), 1.0 + 3.0 + 15.0 + 15.0);
}

// Whatever the frame shows, one line or several, every text lies inside it
// with 2 or more to spare from its top and bottom lines (a line of text is
// 13 high here).
struct FramedTextCase
{
    const char* label;
    const char* diagram; // "" for no reference
    const char* stereotype;
    size_t lines;
};

class FramedTexts : public InteractionUses, public ::testing::WithParamInterface<FramedTextCase>
{
};

TEST_P(FramedTexts, EveryTextStaysInsideTheFrame)
{
    const FramedTextCase& c = GetParam();
    const wxString uuid = *c.diagram ? FileDiagram(c.diagram)->GetUuid() : wxString();
    AX_InteractionUseShape* shape = PlaceUse(FileUse(uuid, "", c.stereotype));
    const double top = shape->GetY() - shape->GetHeight() / 2.0;
    const double bottom = shape->GetY() + shape->GetHeight() / 2.0;
    size_t texts = 0;
    for (const ShapeDrawOp& op : Record(*shape, true)) {
        if (op.kind != ShapeDrawOp::Kind::Text || op.text == "ref")
            continue;
        ++texts;
        EXPECT_GE(op.points.front().y, top + 2.0) << op.text;
        EXPECT_LE(op.points.front().y + 13, bottom - 2.0) << op.text;
    }
    EXPECT_EQ(texts, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramedTexts,
    ::testing::Values(FramedTextCase{"noReference", "", "", 1},
                      FramedTextCase{"wrappedReference",
                                     "Authenticate the customer and check the card limits", "", 2},
                      FramedTextCase{"keywordAndName", "Login", "call", 2}),
    [](const auto& info) { return std::string(info.param.label); });

// The tab and the "ref" text sit at the upper left corner at the same size
// whatever the frame's size; the name stands right of the centre.
TEST_F(InteractionUses, TheRefTabIsTheSameOnEveryFrame)
{
    for (const double width : {154.0, 400.0}) {
        SCOPED_TRACE(width);
        AX_InteractionUseShape* shape = PlaceUse(FileUse(FileDiagram("Login")->GetUuid(), ""));
        shape->SetAutosize(false);
        shape->SetSize(width, 120.0, true);
        const int left = oglRound(shape->GetX() - width / 2.0);
        const int top = oglRound(shape->GetY() - 60.0);
        const auto frame = Record(*shape, false);
        const auto tab = FindOp(frame, ShapeDrawOp::Kind::Lines);
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->points, (std::vector<wxPoint>{{left, top + 24},
                                                     {left + 26, top + 24},
                                                     {left + 34, top + 16},
                                                     {left + 34, top}}));
        const auto end = FindOp(frame, ShapeDrawOp::Kind::Point);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->points.front(), wxPoint(left + 34, top));
        const auto box = FindOp(frame, ShapeDrawOp::Kind::Rectangle);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->size, wxSize(int(width), 120));

        const auto texts = Record(*shape, true);
        const auto ref = FindOp(texts, ShapeDrawOp::Kind::Text, "ref");
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->points.front(), wxPoint(left + 5, top + 3));
        const auto name = FindOp(texts, ShapeDrawOp::Kind::Text, "Login");
        ASSERT_TRUE(name);
        // "Login" is 35 wide, centred 20 right of the frame's centre.
        EXPECT_NEAR(name->points.front().x + 35 / 2.0, shape->GetX() + 20.0, 1.0);
    }
}

TEST_F(InteractionUses, TabAndFrameReachTheBitmap)
{
    AX_InteractionUseShape* shape = PlaceUse(FileUse(wxString(), wxString()));
    shape->SetX(100.0);
    shape->SetY(60.0);
    // The frame spans 23 to 177 across and 43 to 77 down.
    const wxImage image = Paint(*shape);
    EXPECT_EQ(At(image, 100, 75), kFill);
    // The tab's bottom edge, its slanted side and its right edge.
    EXPECT_TRUE(IsDark(At(image, 35, 67)));
    EXPECT_TRUE(IsDark(At(image, 57, 50)));
    EXPECT_TRUE(IsDark(At(image, 57, 44)));
    EXPECT_FALSE(IsDark(At(image, 40, 72)));
    // Outside the frame.
    EXPECT_EQ(At(image, 20, 60), kBackground);
    EXPECT_EQ(At(image, 100, 80), kBackground);
}

// A scripted diagram picker.
class PickingDialogs : public IShapeDialogs
{
public:
    bool BrowseDiagram(const wxString& title, const wxString& message, int kind,
                       bool offerEntries, wxString& uuid, wxString& name) override
    {
        asked.push_back(title + "|" + message + "|" + wxString::Format("%d", kind) +
                        (offerEntries ? "|entries" : ""));
        uuid = pickUuid;
        name = pickName;
        return confirm;
    }
    std::vector<wxString> asked;
    wxString pickUuid;
    wxString pickName;
    bool confirm = true;
};

TEST_F(InteractionUses, TheDiagramIsPickedThroughTheDialogSeam)
{
    MDiagram* login = FileDiagram("Login");
    MInteractionUse* element = FileUse(wxString(), "a, b");
    AX_InteractionUseShape* shape = PlaceUse(element);
    PickingDialogs dialogs;
    ScopedShapeDialogs installed(&dialogs);

    dialogs.pickUuid = login->GetUuid();
    dialogs.pickName = "Login";
    ASSERT_TRUE(AX_InteractionUseShape::PickReferencedDiagram(*element));
    EXPECT_EQ(dialogs.asked,
              std::vector<wxString>{"Interaction use|Assign diagram|38|entries"});
    EXPECT_EQ(element->m_typeUuid, login->GetUuid());
    Rebuild(*shape);
    EXPECT_EQ(NameLine(*shape), "Login (a, b)");

    // Cancelled: the reference stays.
    dialogs.confirm = false;
    dialogs.pickUuid = "kv:other";
    EXPECT_FALSE(AX_InteractionUseShape::PickReferencedDiagram(*element));
    EXPECT_EQ(element->m_typeUuid, login->GetUuid());

    // "< none >" removes it.
    dialogs.confirm = true;
    dialogs.pickUuid.clear();
    dialogs.pickName.clear();
    ASSERT_TRUE(AX_InteractionUseShape::PickReferencedDiagram(*element));
    EXPECT_TRUE(element->m_typeUuid.empty());
}

TEST_F(InteractionUses, WithoutInstalledDialogsThePickerIsNotAvailableYet)
{
    MInteractionUse* element = FileUse("kv:kept", "");
    prompt.ExpectMessage("This command is not available yet.", "Information");
    EXPECT_FALSE(AX_InteractionUseShape::PickReferencedDiagram(*element));
    EXPECT_EQ(element->m_typeUuid, "kv:kept");
}

} // namespace
} // namespace kv_test_activity
