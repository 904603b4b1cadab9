// Class and interface shapes: member texts, kind switch, drawing on a
// recording context and on a bitmap.

#include "shapes/AX_ClassShape.h"

#include "model/MClass.h"
#include "model/MDependency.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/ElementCanvasFixture.h"
#include "shapes_framework/wxControlPoint.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/sstream.h>

namespace kv_test_i21a {

// Shapes are owned by the placed list while the canvas works with plain pointers to them. A test
// may keep the pointer Place returns until TearDown.
class ClassShapeTest : public ElementCanvasFixture
{
protected:
    void TearDown() override
    {
        // Each shape leaves the canvas before it is destroyed, and the base class tears down last,
        // because the canvas is still needed here.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
    }

    // Kind 4 is a class and 5 an interface. The shape is tied to the element by uuid, not by
    // pointer, so it can outlive the element, as the test with the deleted element needs. Its
    // centre lies at (150, 100).
    AX_ClassShape* Place(MElement* element, int kind = 4)
    {
        placed.push_back(std::make_unique<AX_ClassShape>(kind));
        AX_ClassShape* shape = placed.back().get();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(150.0);
        shape->SetY(100.0);
        canvas->AddShape(shape);
        return shape;
    }
    // With non-public members hidden, visibilities 1 and 4 are still shown while 2 and 3 are not;
    // the default of 1 therefore gives a member that this flag never hides.
    MAttribute* AddAttribute(MClass* owner, const wxString& name, int visibility = 1)
    {
        auto* attribute = new MAttribute(name);
        attribute->NewUuid();
        attribute->m_typeText = "int";
        attribute->m_visibility = static_cast<unsigned char>(visibility);
        owner->AddAttribute(attribute, true);
        return attribute;
    }
    MOperation* AddOperation(MClass* owner, const wxString& name, int visibility = 1)
    {
        auto* operation = new MOperation(name);
        operation->NewUuid();
        operation->m_visibility = static_cast<unsigned char>(visibility);
        owner->AddOperation(operation, true);
        return operation;
    }
    // The texts drawn, in order.
    static std::vector<ShapeDrawOp> Texts(const ShapeRecordingDC& dc)
    {
        // The operations are copied, so the result stays usable after the context's list is
        // cleared for the next drawing.
        std::vector<ShapeDrawOp> texts;
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Text)
                texts.push_back(op);
        return texts;
    }

    std::vector<std::unique_ptr<AX_ClassShape>> placed;
};

// --- member texts ---

struct MemberCase
{
    const char* label;
    // Chooses the compartment under test: the kind of member created, the visibility flag set and
    // the text method called.
    bool operations;
    bool compartmentVisible;
    bool nonPublicVisible;
    bool signaturesVisible;
    bool compact;
    // Per member: visibility, "vi_show" value ("-" for none).
    std::vector<std::pair<int, const char*>> members;
    // The members shown (by index) and whether they show briefly.
    std::vector<int> shown;
    // Which form of each member's display text is expected, the brief or the full one; it applies
    // to all the members of the case.
    bool brief;
};

class MemberTexts : public ClassShapeTest, public ::testing::WithParamInterface<MemberCase>
{
};

// The expected text is put together from the members' own display texts, so the test fixes which
// members appear, in which order and in which form, but not the wording of a single member.
TEST_P(MemberTexts, FollowTheDisplayFlagsAndViShow)
{
    const MemberCase& c = GetParam();
    MClass* element = AddClass("Account");
    std::vector<MElement*> members;
    for (size_t i = 0; i < c.members.size(); ++i) {
        const wxString name = wxString::Format("m%d", int(i));
        MElement* member = c.operations ? static_cast<MElement*>(AddOperation(element, name,
                                                                              c.members[i].first))
                                        : AddAttribute(element, name, c.members[i].first);
        // A dash leaves the tagged value unset, which is a case of its own: only then do the
        // compartment and visibility flags decide about the member.
        if (wxString(c.members[i].second) != "-")
            member->SetTaggedValue("vi_show", c.members[i].second);
        members.push_back(member);
    }
    // Only the tested compartment's flag is set below; the other one keeps its default, as its
    // text is not asked for.
    AX_ClassShape* shape = Place(element);
    (c.operations ? shape->m_operationsVisible : shape->m_attributesVisible) =
        c.compartmentVisible;
    shape->m_nonPublicVisible = c.nonPublicVisible;
    shape->m_signaturesVisible = c.signaturesVisible;
    wxString expected;
    // Each line ends in a newline, the last one too. With visibilities 1, 2, 3, 4 and shown {0,
    // 3}, the text is the line of m0 followed by the line of m3.
    for (int index : c.shown)
        expected += members[index]->GetDisplayText(c.brief) + "\n";
    wxString text;
    if (c.operations)
        shape->GetOperationsText(text, c.compact);
    else
        shape->GetAttributesText(text, c.compact);
    EXPECT_EQ(text, expected);
}

// Some cases are easy to misread. Compact hides the member of visibility 3 although non-public
// members are switched on. Hidden signatures give the brief form without compact. "vi_show" wins
// over both the compartment and the visibility flag: "yes" shows a member of visibility 3 in a
// public-only shape. The value " n o\t" counts as no once its blanks are gone, but "No" with a
// capital does not hide, and even shows its member in a compartment that is off.
INSTANTIATE_TEST_SUITE_P(
    Members, MemberTexts,
    ::testing::Values(
        MemberCase{"allShown", false, true, true, true, false, {{1, "-"}, {3, "-"}}, {0, 1}, false},
        MemberCase{"publicAndPackageOnly", false, true, false, true, false,
                   {{1, "-"}, {2, "-"}, {3, "-"}, {4, "-"}}, {0, 3}, false},
        MemberCase{"compactIsBriefAndPublic", true, true, true, true, true,
                   {{1, "-"}, {3, "-"}}, {0}, true},
        MemberCase{"noSignatures", true, true, true, false, false, {{1, "-"}}, {0}, true},
        MemberCase{"compartmentOff", false, false, true, true, false, {{1, "-"}, {1, "yes"}},
                   {1}, false},
        MemberCase{"noWithBlanks", false, true, true, true, false,
                   {{1, " n o\t"}, {1, "-"}}, {1}, false},
        MemberCase{"capitalNoShows", true, false, true, true, false, {{3, "No"}, {1, "-"}}, {0},
                   false},
        MemberCase{"viShowBeatsPublicOnly", false, true, false, true, false,
                   {{3, "yes"}, {2, "-"}}, {0}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The text methods mark a line with a prefix: "artik$" for a static member and "artikA" for an
// abstract operation. An abstract attribute gets no prefix.
TEST_F(ClassShapeTest, StaticMembersAreUnderlinedAbstractOperationsItalicAbstractAttributesPlain)
{
    MClass* element = AddClass("Shape");
    MAttribute* count = AddAttribute(element, "count");
    count->m_ownerScope = 1;
    MAttribute* area = AddAttribute(element, "area");
    area->m_isAbstract = true;
    MOperation* draw = AddOperation(element, "draw");
    draw->m_isAbstract = true;
    MOperation* make = AddOperation(element, "make");
    make->m_ownerScope = 1;
    // Static and abstract together: the static mark wins and the line carries only that one
    // prefix.
    make->m_isAbstract = true;
    AX_ClassShape* shape = Place(element);
    wxString attributes;
    shape->GetAttributesText(attributes, false);
    EXPECT_EQ(attributes, "artik$" + count->GetDisplayText(false) + "\n" +
                              area->GetDisplayText(false) + "\n");
    wxString operations;
    shape->GetOperationsText(operations, false);
    EXPECT_EQ(operations, "artikA" + draw->GetDisplayText(false) + "\nartik$" +
                              make->GetDisplayText(false) + "\n");
    EXPECT_EQ(attributes.Find("artikG"), wxNOT_FOUND);
}

TEST_F(ClassShapeTest, DeletedElementGivesEmptyMembersAndTheMissingMark)
{
    MClass* element = AddClass("Customer");
    AddAttribute(element, "id");
    AX_ClassShape* shape = Place(element);
    // The element is read once while it still exists; the line drawn after its removal still
    // carries the name Customer.
    Rebuild(*shape);
    ASSERT_TRUE(manager.RemoveElement(element->GetUuid(), false));
    // After the removal the shape still hands out an element object, one without attributes, so
    // the text methods yield nothing instead of meeting a null pointer.
    EXPECT_NE(shape->GetClassElement(), nullptr);
    EXPECT_TRUE(shape->GetClassElement()->m_attributes.empty());
    Rebuild(*shape);
    wxString text;
    shape->GetAttributesText(text, false);
    EXPECT_TRUE(text.empty());

    ShapeRecordingDC dc;
    shape->OnDrawContents(dc);
    const std::vector<ShapeDrawOp> texts = Texts(dc);
    // Exactly two: the marked name and the package line. The empty compartments draw no text.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ERRCustomer (M)");
    // Without an element the shape cannot be local to the diagram; its
    // package is the placeholder package.
    EXPECT_EQ(texts[1].text, "[from ERR]");
}

TEST_F(ClassShapeTest, FollowsTheElementFromClassToInterfaceAndNeverShowsAnInstance)
{
    MClass* element = AddClass("Port");
    AX_ClassShape* shape = Place(element);
    // Set by hand to a value that the rebuild has to take back.
    shape->m_instance = true;
    Rebuild(*shape);
    EXPECT_EQ(shape->GetSymbolKind(), 4);
    EXPECT_FALSE(shape->m_instance);

    // Only the model element changes; the shape's kind moves from 4 to 5 at the next rebuild,
    // without a call on the shape itself.
    element->m_kind = MKind::Interface;
    Rebuild(*shape);
    EXPECT_EQ(shape->GetSymbolKind(), 5);
    shape->SetIconMode(true);
    ASSERT_TRUE(shape->GetIconMode());
    double w = 0.0;
    double h = 0.0;
    shape->GetMinSize(&w, &h);
    double iconW = 0.0;
    double iconH = 0.0;
    AX_ExtensionHandler::GetIconSize("Interface", "", &iconW, &iconH);
    EXPECT_DOUBLE_EQ(w, iconW);
    EXPECT_DOUBLE_EQ(h, iconH);
    // No rebuild lies between the switch and this check, so SetIconMode itself has to resize the
    // shape.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), iconW);
    shape->SetIconMode(false);
}

// A selected interface icon drawn on a white bitmap as the canvas draws it,
// then its name label placed again, as a rename or a new size does while it
// is selected: the label lies over the handles at the icon's bottom, and the
// handles must still be seen whole and be the first thing a press there hits.
TEST_F(ClassShapeTest, SelectedInterfaceIconKeepsItsHandlesAboveItsNameLabel)
{
    // The long name makes a wide label, so that it can reach the handles at the corners and not
    // just the middle one.
    MClass* element = AddClass("IShapeWithALongName", MKind::Interface);
    AX_ClassShape* shape = Place(element, 5);
    shape->SetIconMode(true);
    AX_IconLabelShape* label = shape->GetNameLabel();
    ASSERT_NE(label, nullptr);
    shape->Show(true);
    // Selecting creates the handles that the document lists as control points, so it has to come
    // before the drawing.
    shape->Select(true);

    wxBitmap bitmap(300, 200, 24);
    {
        // The block ends the context's hold on the bitmap before the bitmap is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        document.Redraw(dc);
        // The label keeps its size and is placed once more after the full redraw. This is the step
        // that could paint it over handles already drawn.
        shape->PlaceNameLabel(dc, label->GetWidth(), label->GetHeight());
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto black = [&image](int x, int y) {
        return image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
    };

    // Positions are centres, so an edge lies half the height away: a shape at y 100 that is 40
    // high ends at 120.
    const double iconBottom = shape->GetY() + shape->GetHeight() / 2.0;
    const double labelTop = label->GetY() - label->GetHeight() / 2.0;
    int bottomHandles = 0;
    for (wxControlPoint* handle : document.ControlPoints()) {
        // Handles level with the icon's bottom edge or above it are left out; those below are the
        // ones the label can cover.
        if (handle->GetY() <= iconBottom)
            continue;
        ++bottomHandles;
        const int cx = static_cast<int>(handle->GetX());
        const int cy = static_cast<int>(handle->GetY());
        // The handle's square reaches into the label's box.
        EXPECT_LT(labelTop, cy + 3.0);
        int inked = 0;
        // Four by four pixels inside the handle: for a centre at 100 they run from 98 to 101. All
        // 16 have to be dark, so a label covering even one of them fails the check.
        for (int y = cy - 2; y <= cy + 1; ++y)
            for (int x = cx - 2; x <= cx + 1; ++x)
                inked += black(x, y);
        EXPECT_EQ(inked, 16) << "handle at " << cx << "," << cy;
        EXPECT_EQ(canvas->FindShape(cx, cy, nullptr), handle);
    }
    // Without this count the loop would also pass if no handle had been found.
    EXPECT_EQ(bottomHandles, 3);
    shape->Select(false);
}

struct MinSizeCase
{
    const char* stereotype;
    bool iconMode;
    // A negative width means that the expected size, width and height alike, is asked from the
    // extension handler instead of being written in the table.
    double width;
    double height;
};

class ClassMinSize : public ClassShapeTest, public ::testing::WithParamInterface<MinSizeCase>
{
};

TEST_P(ClassMinSize, DependsOnTheIconForm)
{
    const MinSizeCase& c = GetParam();
    MClass* element = AddClass("Thing");
    element->m_stereotype = c.stereotype;
    // The shape is a local that is never placed on the canvas; the element's uuid is all it needs
    // to find the stereotype.
    AX_ClassShape shape;
    shape.SetElementUuid(element->GetUuid());
    shape.StoreIconMode(c.iconMode);
    double width = 0.0;
    double height = 0.0;
    shape.GetMinSize(&width, &height);
    double iconWidth = c.width;
    double iconHeight = c.height;
    if (c.width < 0.0)
        AX_ExtensionHandler::GetIconSize("Class", c.stereotype, &iconWidth, &iconHeight);
    EXPECT_DOUBLE_EQ(width, iconWidth);
    EXPECT_DOUBLE_EQ(height, iconHeight);
}

// The ordinary minimum is 60 x 40. An actor in icon mode has its own fixed size of 34 x 47, while
// entity and control take the handler's icon size. Utility keeps 60 x 40 although the flag is
// stored, so the flag alone does not make an icon.
INSTANTIATE_TEST_SUITE_P(Forms, ClassMinSize,
                         ::testing::Values(MinSizeCase{"actor", false, 60.0, 40.0},
                                           MinSizeCase{"actor", true, 34.0, 47.0},
                                           MinSizeCase{"entity", true, -1.0, -1.0},
                                           MinSizeCase{"control", true, -1.0, -1.0},
                                           MinSizeCase{"utility", true, 60.0, 40.0}));

// The size the icon mode takes: the icon of the class's stereotype in icon
// mode; the size it has out of icon mode or without an icon.
struct DefaultSizeCase
{
    const char* stereotype;
    bool iconMode;
    bool icon; // the stereotype's icon size; else the shape's own 130 x 70
};

class ClassDefaultSize : public ClassShapeTest, public ::testing::WithParamInterface<DefaultSizeCase>
{
};

TEST_P(ClassDefaultSize, IsTheIconInIconModeAndTheOwnSizeOtherwise)
{
    const DefaultSizeCase& c = GetParam();
    MClass* element = AddClass("Thing");
    element->m_stereotype = c.stereotype;
    AX_ClassShape shape;
    shape.SetElementUuid(element->GetUuid());
    // A size that differs from the 60 x 40 minimum, so a result taken from the minimum by mistake
    // would show.
    shape.SetWidth(130.0);
    shape.SetHeight(70.0);
    shape.StoreIconMode(c.iconMode);
    double width = 0.0;
    double height = 0.0;
    shape.GetDefaultSize(&width, &height);
    double expectedWidth = 130.0;
    double expectedHeight = 70.0;
    if (c.icon) {
        AX_ExtensionHandler::GetIconSize("Class", c.stereotype, &expectedWidth, &expectedHeight);
        // An icon size of zero would make the comparison below meaningless.
        ASSERT_GT(expectedWidth, 0.0);
    }
    EXPECT_DOUBLE_EQ(width, expectedWidth);
    EXPECT_DOUBLE_EQ(height, expectedHeight);
}

// Utility has the icon flag set but still answers 130 x 70: both the flag and an icon for the
// stereotype are needed.
INSTANTIATE_TEST_SUITE_P(Forms, ClassDefaultSize,
                         ::testing::Values(DefaultSizeCase{"entity", true, true},
                                           DefaultSizeCase{"control", true, true},
                                           DefaultSizeCase{"entity", false, false},
                                           DefaultSizeCase{"utility", true, false}));

// --- drawing on a recording context ---

class ClassDrawing : public ClassShapeTest
{
protected:
    // A 100 x 80 shape at (150, 100) with its texts laid out.
    AX_ClassShape* Shape(MClass* element)
    {
        AX_ClassShape* shape = Place(element);
        // Order matters here. Autosize goes off before the texts are laid out, the size is set
        // after the rebuild because that may change it, and the position comes last because a
        // change of size can move the centre. The box then runs from 100 to 200 across and from 60
        // to 140 down.
        shape->SetAutosize(false);
        Rebuild(*shape);
        shape->SetSize(100.0, 80.0);
        shape->SetX(150.0);
        shape->SetY(100.0);
        return shape;
    }
};

TEST_F(ClassDrawing, TemplateClassIsSmallerWithADottedBoxAtTheCorner)
{
    MClass* element = AddClass("List");
    element->m_isTemplate = true;
    AX_ClassShape* shape = Shape(element);
    double tw = 0.0;
    double th = 0.0;
    // Asked from the shape, as the dotted box depends on measured text; the checks below work for
    // whatever size comes back.
    shape->GetTemplateBoxSize(&tw, &th);
    ShapeRecordingDC dc;
    shape->OnDraw(dc);
    std::vector<ShapeDrawOp> boxes;
    for (const ShapeDrawOp& op : dc.Ops())
        if (op.kind == ShapeDrawOp::Kind::Rectangle)
            boxes.push_back(op);
    ASSERT_GE(boxes.size(), 2u);
    // The class box gives up 10 at the top and 10 at the right of the 100 x 80 shape: it starts at
    // (100, 70) and measures 90 x 70, ending at (190, 140).
    EXPECT_EQ(boxes[0].points[0], wxPoint(100, 70));
    EXPECT_EQ(boxes[0].size, wxSize(90, 70));
    EXPECT_EQ(boxes[0].pen.GetStyle(), wxPENSTYLE_SOLID);
    // The dotted box keeps to the shape's upper right corner. With a width of 30 its left edge
    // would be at 200 - 30 = 170, and its top is the shape's own top, 60.
    EXPECT_EQ(boxes[1].points[0], wxPoint(int(200 - tw + 0.5), 60));
    EXPECT_EQ(boxes[1].size, wxSize(int(tw + 0.5), int(th + 0.5)));
    EXPECT_EQ(boxes[1].pen.GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(boxes[0].pen.GetWidth(), 1);

    // Compartment separators stop 10 short of the right edge.
    dc.ClearOps();
    shape->OnDrawContents(dc);
    int separators = 0;
    for (const ShapeDrawOp& op : dc.Ops()) {
        if (op.kind != ShapeDrawOp::Kind::Line)
            continue;
        ++separators;
        EXPECT_EQ(op.points[0].x, 100);
        EXPECT_EQ(op.points[1].x, 190);
    }
    // The checks in the loop prove nothing unless at least one line was drawn.
    EXPECT_GT(separators, 0);

    // An active template class has the thick border too.
    element->m_isActive = true;
    dc.ClearOps();
    // No rebuild is needed: the border width follows the element's flag at the time of drawing.
    shape->OnDraw(dc);
    ASSERT_FALSE(dc.Ops().empty());
    EXPECT_EQ(dc.Ops().front().pen.GetWidth(), 2);
}

// The stereotype mark sits at the box's upper right corner; for a template
// class at the corner of the smaller class box, under the template box.
TEST_F(ClassDrawing, StereotypeMarkFollowsTheVisibleBox)
{
    MClass* element = AddClass("Subsystem");
    element->m_stereotype = "interface";
    AX_ClassShape* shape = Shape(element);
    // Draws anew on each call and gives the first ellipse's point. Without an ellipse it gives
    // (-1, -1), which cannot match a position inside the box, so a missing mark fails the
    // comparison.
    auto markAt = [&]() {
        ShapeRecordingDC dc;
        shape->OnDraw(dc);
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Ellipse)
                return op.points[0];
        return wxPoint(-1, -1);
    };
    // The keyword line widens the box; the circle at (right - 15, top + 4).
    auto right = [&]() { return shape->GetX() + shape->GetWidth() / 2.0; };
    auto top = [&]() { return shape->GetY() - shape->GetHeight() / 2.0; };
    // For a box whose right edge is at 200 and whose top is at 60, the mark would be at (185, 64).
    EXPECT_EQ(markAt(), wxPoint(oglRound(right() - 15.0), oglRound(top() + 4.0)));
    element->m_isTemplate = true;
    Rebuild(*shape);
    // The rebuild may have resized the shape, so the size is set again. The position is not, which
    // is why the expected points are computed from the shape's current edges.
    shape->SetSize(100.0, 80.0);
    double tw = 0.0;
    double th = 0.0;
    shape->GetTemplateBoxSize(&tw, &th);
    // The class box ends 10 left of the shape's edge, and the mark moves down by the template
    // box's height. With right 200, top 60 and a template box 20 high, it would be at (175, 84).
    EXPECT_EQ(markAt(), wxPoint(oglRound(right() - 10.0 - 15.0), oglRound(top() + th + 4.0)));
}

TEST_F(ClassDrawing, AbstractClassNameIsItalic)
{
    wxStringInputStream empty("");
    // An empty configuration has no entries, so the settings take the values that Read falls back
    // on, independent of the user's own configuration.
    wxFileConfig config(empty);
    AX_Settings settings;
    ASSERT_TRUE(settings.Read(config));
    // Declared after the settings, so the installation ends before they are destroyed.
    ScopedService<&AX_Settings::SetCurrent> installed(&settings);

    MClass* element = AddClass("Figure");
    AX_ClassShape* shape = Shape(element);
    ShapeRecordingDC dc;
    shape->OnDrawContents(dc);
    ASSERT_FALSE(Texts(dc).empty());
    EXPECT_EQ(Texts(dc)[0].text, "Figure");
    EXPECT_NE(Texts(dc)[0].font.GetStyle(), wxFONTSTYLE_ITALIC);

    element->m_isAbstract = true;
    // The first drawing has to go, or the first text found would still be the upright name. The
    // shape is not rebuilt: the slant is chosen while drawing.
    dc.ClearOps();
    shape->OnDrawContents(dc);
    ASSERT_FALSE(Texts(dc).empty());
    EXPECT_EQ(Texts(dc)[0].text, "Figure");
    EXPECT_EQ(Texts(dc)[0].font.GetStyle(), wxFONTSTYLE_ITALIC);
}

TEST_F(ClassDrawing, KeywordLineSitsFourLeftOfTheCentre)
{
    MClass* element = AddClass("Store");
    element->m_stereotype = "entity";
    AX_ClassShape* shape = Shape(element);
    ShapeRecordingDC dc;
    shape->OnDrawContents(dc);
    const std::vector<ShapeDrawOp> texts = Texts(dc);
    ASSERT_GE(texts.size(), 2u);
    // The keyword line is drawn before the name, so the order of the texts is part of the check.
    EXPECT_EQ(texts[0].text, "<<entity>>");
    // "<<entity>>" is 70 wide: centred on 150 - 4.
    EXPECT_EQ(texts[0].points[0].x, 146 - 35);
    EXPECT_EQ(texts[1].text, "Store");
    // "Store" is 35 wide: its left end at 132.5, rounded up.
    EXPECT_EQ(texts[1].points[0].x, 133);
}

// --- drawing on a bitmap ---

// A white 300 x 200 bitmap with the shape's frame drawn on it.
class Bitmap
{
public:
    // Draws only the frame, never the contents, so the ink counted later comes from borders and
    // icon and not from texts.
    explicit Bitmap(wxShape& shape) : m_bitmap(300, 200, 24)
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape.OnDraw(dc);
        dc.SelectObject(wxNullBitmap);
        m_image = m_bitmap.ConvertToImage();
    }
    // One channel below 200 is enough, so grey and coloured pixels count as ink too. The point has
    // to lie inside the 300 x 200 image; it is not checked here.
    bool Ink(int x, int y) const
    {
        return m_image.GetRed(x, y) < 200 || m_image.GetGreen(x, y) < 200 ||
               m_image.GetBlue(x, y) < 200;
    }
    // Both ends belong to the range: 90 to 110 covers 21 pixels.
    int InkInRow(int y, int from, int to) const
    {
        int count = 0;
        for (int x = from; x <= to; ++x)
            count += Ink(x, y);
        return count;
    }
    int InkInBox(int left, int top, int right, int bottom) const
    {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            count += InkInRow(y, left, right);
        return count;
    }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

TEST_F(ClassDrawing, ActiveBorderIsThickerOnTheBitmap)
{
    MClass* element = AddClass("Worker");
    AX_ClassShape* shape = Shape(element);
    // Row 100 is the middle of the shape, and x 90 to 110 crosses just its left edge at 100, so
    // the count is the thickness of that one border.
    const int plain = Bitmap(*shape).InkInRow(100, 90, 110);
    EXPECT_GE(plain, 1);
    element->m_isActive = true;
    // The bitmap is drawn again from the same shape without a rebuild; only the element's flag
    // differs.
    EXPECT_GT(Bitmap(*shape).InkInRow(100, 90, 110), plain);
    // Inside stays white.
    EXPECT_EQ(Bitmap(*shape).InkInRow(100, 110, 190), 0);
}

// The whole shape, frame and texts, drawn on a white bitmap.
wxImage DrawnImage(wxShape& shape)
{
    wxBitmap bitmap(300, 200, 24);
    {
        // The context lives in its own block, so it has let go of the bitmap before the
        // conversion.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape.OnDraw(dc);
        shape.OnDrawContents(dc);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, and only if they agree are the bytes read; this keeps the
    // second image from being read past its end. An image holds three bytes a pixel, 180,000 for
    // 300 x 200.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// With the toolkit's own fonts: a shape whose texts were rebuilt again and
// again, before and after its members changed, draws exactly as a shape that
// shows the changed class for the first time.
TEST_F(ClassShapeTest, RebuiltShapeDrawsAsAFreshOneWithTheToolkitsFonts)
{
    ScopedTextMeasurer toolkit{nullptr};
    MClass* element = AddClass("Order");
    MAttribute* count = AddAttribute(element, "count");
    AddAttribute(element, "total");
    AddOperation(element, "run");
    AX_ClassShape* shape = Place(element);
    Rebuild(*shape);
    // The second rebuild has nothing new to show. Lines added twice or a width that grows with
    // every rebuild would make the shape differ from the fresh one at the end.
    Rebuild(*shape);
    const wxImage before = DrawnImage(*shape);
    const double widthBefore = shape->GetWidth();

    // The longer name has to widen the shape and the new operation adds a line, so both the width
    // and the number of lines change.
    count->SetName("itemCountOfTheWholeOrder");
    AddOperation(element, "cancel");
    Rebuild(*shape);
    Rebuild(*shape);
    AX_ClassShape* fresh = Place(element);
    Rebuild(*fresh);
    // A growing shape keeps its left edge, so its centre moved: both are drawn
    // at one place.
    fresh->SetX(shape->GetX());
    fresh->SetY(shape->GetY());
    const wxImage after = DrawnImage(*shape);
    // Makes sure the change is visible at all; otherwise the final comparison could hold for two
    // shapes that both ignore it.
    EXPECT_FALSE(SamePixels(after, before));
    EXPECT_GT(shape->GetWidth(), widthBefore);
    EXPECT_DOUBLE_EQ(shape->GetWidth(), fresh->GetWidth());
    EXPECT_DOUBLE_EQ(shape->GetHeight(), fresh->GetHeight());
    EXPECT_TRUE(SamePixels(after, DrawnImage(*fresh)));
}

// What a shape shows: its size and every region's lines.
wxString ShownTexts(const AX_ClassShape& shape)
{
    // The form is "100 x 80:first|second|", with a bar after every line and nothing for a region
    // without lines. Sizes are printed with six significant digits, so a smaller difference goes
    // unnoticed.
    wxString shown = wxString::Format("%g x %g:", shape.GetWidth(), shape.GetHeight());
    for (int index = 0; index < shape.GetNumberOfTextRegions(); ++index)
        for (const wxShapeTextLine& line : shape.GetRegion(index)->GetFormattedText())
            shown += line.GetText() + "|";
    return shown;
}

class RebuildInTurn : public ClassShapeTest, public ::testing::WithParamInterface<int>
{
};

// A diagram rebuilds its shapes' texts in one walk that loads the shapes
// ahead before their turn. Every shape, first and last of any count, must
// then show what rebuilding it alone shows: classes and interfaces whose
// members changed, and a shape whose class was deleted.
TEST_P(RebuildInTurn, GivesEveryShapeWhatItsOwnRebuildGives)
{
    const int count = GetParam();
    std::vector<MClass*> elements;
    std::vector<AX_ElementShape*> shapes;
    for (int n = 0; n < count; ++n) {
        MClass* element = AddClass(wxString::Format("Class%d", n));
        // Shapes 1, 4, 7 and so on become interfaces after their element was created, so the shape
        // made as kind 4 has to switch.
        if (n % 3 == 1)
            element->m_kind = MKind::Interface;
        AddAttribute(element, "first");
        AddOperation(element, "run");
        elements.push_back(element);
        shapes.push_back(Place(element));
        // Gives every shape its old texts first, so the walk has to replace something and cannot
        // pass by merely filling empty shapes.
        Rebuild(*shapes.back());
    }
    for (int n = 0; n < count; ++n) {
        elements[n]->SetName(wxString::Format("Renamed%d", n));
        AddAttribute(elements[n], wxString::Format("added%d", n));
    }
    // Index 2 exists only from a count of three on. The removal comes after the loop that renames
    // the elements, and the elements list is not used again.
    if (count > 2) {
        ASSERT_TRUE(manager.RemoveElement(elements[2]->GetUuid(), false));
    }

    ShapeRecordingDC dc;
    AX_ElementShape::RebuildTexts(dc, shapes);
    std::vector<wxString> walked;
    // All results are collected before any shape is rebuilt alone, since that rebuild overwrites
    // what the walk left behind.
    for (AX_ElementShape* shape : shapes)
        walked.push_back(ShownTexts(*static_cast<AX_ClassShape*>(shape)));
    for (int n = 0; n < count; ++n) {
        Rebuild(*shapes[n]);
        EXPECT_EQ(walked[n], ShownTexts(*static_cast<AX_ClassShape*>(shapes[n]))) << n;
        // Equality alone would also hold if both ways kept the old texts. The added attribute, or
        // the mark for the deleted class at index 2, shows that the change arrived.
        EXPECT_TRUE(walked[n].Contains(n == 2 ? wxString(" (M)") : wxString::Format("added%d", n)))
            << walked[n];
    }
}

// No shape, one, as many as the walk loads ahead, one more, and several
// times that.
INSTANTIATE_TEST_SUITE_P(Counts, RebuildInTurn,
                         ::testing::Values(0, 1, AX_ElementShape::kTextPrefetchSteps,
                                           AX_ElementShape::kTextPrefetchSteps + 1,
                                           3 * AX_ElementShape::kTextPrefetchSteps + 2));

TEST_F(ClassDrawing, TemplateBoxIsDottedOnTheBitmap)
{
    MClass* element = AddClass("List");
    element->m_isTemplate = true;
    AX_ClassShape* shape = Shape(element);
    double tw = 0.0;
    double th = 0.0;
    shape->GetTemplateBoxSize(&tw, &th);
    const Bitmap bitmap(*shape);
    // The dotted top edge of the template box has gaps; the class box's top
    // edge (10 lower, left of the template box) has none.
    const int from = int(200 - tw) + 2;
    // With a template box 30 wide, the row is read from 172 to 198, which is 27 pixels; between 1
    // and 26 of them have to be inked. The margins keep clear of the box's corners.
    const int dotted = bitmap.InkInRow(60, from, 198);
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, 198 - from + 1);
    // In the same example the class box's top edge is read from 102 to 168, and all 67 pixels have
    // to be inked.
    EXPECT_EQ(bitmap.InkInRow(70, 102, from - 4), from - 4 - 102 + 1);
    // Nothing above the class box left of the template box.
    EXPECT_EQ(bitmap.InkInBox(100, 55, from - 4, 66), 0);
}

// A line bound to a dependency (or another relationship) of the model.
class RelationLine : public AX_MLineShape
{
public:
    // Serves a line that has to make its own element. The test below gives the line an existing
    // element by uuid, and that one need not be a dependency.
    MElement* CreateMetaElement() override { return new MDependency; }
};

// Counts the test's lines as relationship lines of the kind their element
// gives.
class LineAwareClassShape : public AX_ClassShape
{
public:
    explicit LineAwareClassShape(int kind) : AX_ClassShape(kind) {}

protected:
    // Gives -1 for a line that is not the test's own, 2 for a dependency and 0 for a different
    // element or none. The const_cast is needed because the element is looked up through a
    // non-const pointer.
    int GetRelationshipLineKind(const wxLineShape& line) const override
    {
        auto* bound = dynamic_cast<RelationLine*>(const_cast<wxLineShape*>(&line));
        if (!bound)
            return -1;
        MElement* element = bound->FindMetaElement();
        return element && element->GetKind() == MKind::Dependency ? 2 : 0;
    }
};

struct LollipopCase
{
    const char* label;
    bool withLine;
    bool dependency;
    // Sets the direction: true draws the line from the client to the interface, false from the
    // interface to the client.
    bool endsAtInterface;
    const char* stereotype;
    bool drawn;
};

class Lollipop : public ClassDrawing, public ::testing::WithParamInterface<LollipopCase>
{
};

// An interface in icon form is drawn with or without one line, and the ink around it tells whether
// the circle was painted.
TEST_P(Lollipop, HidesOnlyBehindRequiredInterfaceDependencies)
{
    const LollipopCase& c = GetParam();
    MClass* element = AddClass("Printable", MKind::Interface);
    LineAwareClassShape shape(5);
    shape.SetElementUuid(element->GetUuid());
    shape.SetIconMode(true);
    ASSERT_TRUE(shape.GetIconMode());
    // Set after the switch to icon mode so that the size holds: 40 wide around 150 puts the
    // circle's edges at 130 and 170.
    shape.SetSize(40.0, 40.0);
    shape.SetX(150.0);
    shape.SetY(100.0);

    AX_ClassShape client(4);
    client.SetElementUuid(AddClass("Client")->GetUuid());
    RelationLine line;
    // The class stands in for a relationship of another kind: its kind is not Dependency, so the
    // line counts as 0. Root takes the element over once it is added.
    MElement* relation = c.dependency ? static_cast<MElement*>(new MDependency("uses"))
                                      : new MClass(MKind::Class, "NotARelation");
    relation->NewUuid();
    relation->m_stereotype = c.stereotype;
    ASSERT_TRUE(Root()->AddOwned(relation, true));
    line.SetElementUuid(relation->GetUuid());
    if (c.withLine) {
        // The shape on which AddLine is called is the start of the line, and the second argument
        // is its end.
        if (c.endsAtInterface)
            client.AddLine(&line, &shape);
        else
            shape.AddLine(&line, &client);
    }
    const Bitmap bitmap(shape);
    // The box reaches 5 pixels beyond the 40 x 40 icon on every side, so a hidden icon must leave
    // no trace near its edge either.
    const int ink = bitmap.InkInBox(125, 75, 175, 125);
    if (c.drawn) {
        EXPECT_GT(ink, 0);
        // The circle's left edge.
        EXPECT_TRUE(bitmap.Ink(130, 100) || bitmap.Ink(131, 100));
    } else {
        EXPECT_EQ(ink, 0);
    }
    // The line is declared last and so destroyed first; it is taken out of both shapes' lists
    // before that, or they would be left holding a dead pointer.
    if (c.withLine)
        line.Unlink();
    shape.SetIconMode(false);
}

// Only "requiredDependency" hides the circle. Each other case changes one thing about it: no line,
// another stereotype, the opposite direction, or an element that is not a dependency. A failure
// therefore points to the condition that was dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, Lollipop,
    ::testing::Values(LollipopCase{"noLines", false, true, true, "", true},
                      LollipopCase{"requiredDependency", true, true, true, "", false},
                      LollipopCase{"delegate", true, true, true, "delegate", true},
                      LollipopCase{"startsAtInterface", true, true, false, "", true},
                      LollipopCase{"otherRelationship", true, false, true, "", true}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace kv_test_i21a
