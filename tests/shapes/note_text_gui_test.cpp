// Free texts, notes and note links: their sizes follow their text with fixed
// text metrics (7 x 13 a character), their layout records give them back
// exactly, and a note link stays a plain dotted line without element.

#include "ElementCanvasFixture.h"

#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TextShape.h"

using namespace kv_test_i21a;

namespace {

class NoteText : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        AX_TextShape::SetDefaultStyle(AX_Style());
        AX_NoteShape::SetDefaultStyle(AX_Style());
    }

    // A shape on the canvas with its upper left corner at (left, top).
    template <typename T>
    std::unique_ptr<T> OnCanvas(double left, double top, const wxString& text)
    {
        auto shape = std::make_unique<T>();
        shape->SetX(left + shape->GetWidth() / 2.0);
        shape->SetY(top + shape->GetHeight() / 2.0);
        shape->SetCanvas(canvas);
        shape->SetText(text);
        shape->RebuildText();
        return shape;
    }
};

struct SizeCase
{
    const char* text;
    double width;
    double height;
};

// Left and top stay where they were; the box is 10 x 10 at least and
// otherwise the text's extent (lines + 4, heights + 2) plus 4 wide.
TEST_F(NoteText, TextShapeFitsItsTextFromItsUpperLeftCorner)
{
    const SizeCase cases[] = {
        {"", 10.0, 10.0},
        {"abc", 3 * 7 + 8.0, 13 + 2.0},
        {"ab\ncdef", 4 * 7 + 8.0, 2 * 13 + 2.0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto text = OnCanvas<AX_TextShape>(100.0, 50.0, c.text);
        EXPECT_DOUBLE_EQ(text->GetWidth(), c.width);
        EXPECT_DOUBLE_EQ(text->GetHeight(), c.height);
        EXPECT_DOUBLE_EQ(text->GetX() - text->GetWidth() / 2.0, 100.0);
        EXPECT_DOUBLE_EQ(text->GetY() - text->GetHeight() / 2.0, 50.0);
    }
}

// A note keeps 64 x 40 for short text and grows on the side the text needs,
// keeping its upper left corner; an autosized note shrinks to its text first.
TEST_F(NoteText, NoteGrowsWithItsTextAndAutosizedNoteShrinksFirst)
{
    const SizeCase cases[] = {
        {"", 64.0, 40.0},
        {"hello", 64.0, 40.0},
        {"0123456789", 10 * 7 + 18.0, 40.0},
        {"a\nb\nc\nd", 64.0, 4 * 13 + 5.0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto note = OnCanvas<AX_NoteShape>(20.0, 30.0, c.text);
        EXPECT_DOUBLE_EQ(note->GetWidth(), c.width);
        EXPECT_DOUBLE_EQ(note->GetHeight(), c.height);
        EXPECT_DOUBLE_EQ(note->GetX() - note->GetWidth() / 2.0, 20.0);
        EXPECT_DOUBLE_EQ(note->GetY() - note->GetHeight() / 2.0, 30.0);
    }

    auto note = OnCanvas<AX_NoteShape>(20.0, 30.0, "hi");
    note->SetAutosize(true);
    note->RebuildText();
    EXPECT_DOUBLE_EQ(note->GetWidth(), 32.0);
    EXPECT_DOUBLE_EQ(note->GetHeight(), 40.0);
    EXPECT_DOUBLE_EQ(note->GetX(), 20.0 + 16.0);
    EXPECT_DOUBLE_EQ(note->GetY(), 30.0 + 20.0);
}

TEST_F(NoteText, NewShapesOffCanvasHaveTheirStartingSizes)
{
    AX_TextShape text;
    EXPECT_DOUBLE_EQ(text.GetWidth(), 10.0);
    EXPECT_DOUBLE_EQ(text.GetHeight(), 10.0);
    EXPECT_EQ(text.GetRegionName(0), "0");
    EXPECT_EQ(text.GetFormatMode(0), 0);
    AX_NoteShape note;
    EXPECT_DOUBLE_EQ(note.GetWidth(), 64.0);
    EXPECT_DOUBLE_EQ(note.GetHeight(), 40.0);
    EXPECT_EQ(note.GetRegionName(0), "TEXT");
    EXPECT_FALSE(note.GetAutosize());
}

// Written and read back, texts and notes are equal to what they were and
// stand at the same place with the same size; a second write gives the same
// record.
TEST_F(NoteText, LayoutRecordsGiveTheShapesBack)
{
    auto note = OnCanvas<AX_NoteShape>(21.0, 33.0, "first line\nsecond & <last>");
    auto text = OnCanvas<AX_TextShape>(200.0, 10.0, "free text");
    note->AssignNewIds();
    text->AssignNewIds();
    for (AX_BoxShape* shape : {static_cast<AX_BoxShape*>(note.get()),
                               static_cast<AX_BoxShape*>(text.get())}) {
        SCOPED_TRACE(shape->GetClassInfo()->GetClassName());
        MDiagramElement record("");
        shape->WriteLayout(record);
        wxString contents;
        EXPECT_TRUE(record.GetTag("contents", contents));

        std::unique_ptr<AX_BoxShape> back(
            dynamic_cast<AX_BoxShape*>(shape->GetClassInfo()->CreateObject()));
        ASSERT_TRUE(back);
        back->SetCanvas(canvas);
        back->ReadLayout(record);
        EXPECT_TRUE(back->IsEqual(*shape));
        EXPECT_TRUE(shape->IsEqual(*back));
        EXPECT_EQ(back->GetId(), shape->GetId());
        // Positions are stored as whole numbers.
        EXPECT_NEAR(back->GetX(), shape->GetX(), 1.0);
        EXPECT_NEAR(back->GetY(), shape->GetY(), 1.0);
        MDiagramElement again("");
        back->WriteLayout(again);
        EXPECT_TRUE(again.IsEqual(record));
    }
}

TEST_F(NoteText, TextRecordWithoutContentsStaysEmptyAndIsRebuilt)
{
    MDiagramElement record("");
    record.m_geometry = "x=50;y=60;width=80;height=30";
    AX_TextShape text;
    text.SetCanvas(canvas);
    text.ReadLayout(record);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_DOUBLE_EQ(text.GetWidth(), 10.0);
    EXPECT_DOUBLE_EQ(text.GetHeight(), 10.0);
    // The upper left corner the record gave stays.
    EXPECT_DOUBLE_EQ(text.GetX() - 5.0, 50.0 - 40.0);
}

TEST_F(NoteText, SelectingATextOrNoteClearsTheStatusLine)
{
    auto text = OnCanvas<AX_TextShape>(10.0, 10.0, "t");
    auto note = OnCanvas<AX_NoteShape>(100.0, 10.0, "n");
    for (wxShape* shape : {static_cast<wxShape*>(text.get()), static_cast<wxShape*>(note.get())}) {
        shell.status.clear();
        ShapeRecordingDC dc;
        shape->Select(true, &dc);
        EXPECT_TRUE(shape->Selected());
        ASSERT_EQ(shell.status.size(), 1u);
        EXPECT_EQ(shell.status.back(), "");
    }
}

TEST_F(NoteText, NoteDrawsItsPageWithTheFoldedCorner)
{
    auto note = OnCanvas<AX_NoteShape>(20.0, 30.0, "");
    ShapeRecordingDC dc;
    note->OnDraw(dc);
    ASSERT_EQ(dc.Ops().size(), 2u);
    EXPECT_EQ(dc.Ops()[0].points,
              (std::vector<wxPoint>{{72, 30}, {20, 30}, {20, 70}, {84, 70}, {84, 42}}));
    EXPECT_EQ(dc.Ops()[1].points, (std::vector<wxPoint>{{72, 30}, {72, 42}, {84, 42}}));

    // A free text draws no outline at all.
    auto text = OnCanvas<AX_TextShape>(20.0, 30.0, "x");
    ShapeRecordingDC textDc;
    text->OnDraw(textDc);
    EXPECT_TRUE(textDc.Ops().empty());
}

// --- note links ---

TEST_F(NoteText, NoteLinkStaysANoteLinkWithoutElementOrArrows)
{
    AX_NotelinkShape link;
    EXPECT_EQ(link.GetLineKind(), LineKind::NoteLink);
    EXPECT_FALSE(link.HasElement());
    EXPECT_EQ(link.CreateMetaElement(), nullptr);

    link.AddArrow(ArrowKind::kArrow, ArrowEnd::kEnd, 10.0, 0.0, "head");
    link.SetLineKind(LineKind::Association);
    EXPECT_EQ(link.GetLineKind(), LineKind::NoteLink);
    EXPECT_EQ(link.FindArrowHead(ArrowEnd::kEnd, "head"), nullptr);

    // Its record keeps only the line's own data, and reading it back keeps
    // it a note link.
    link.AssignNewIds();
    link.MakeLineControlPoints(2);
    MDiagramLine record("");
    link.WriteLayout(record);
    AX_NotelinkShape back;
    back.ReadLayout(record);
    back.SetLineKind(back.GetLineKind());
    EXPECT_EQ(back.GetLineKind(), LineKind::NoteLink);
    EXPECT_FALSE(back.HasElement());
    EXPECT_TRUE(back.GetElementUuid().empty());
}

// On screen the link is one dotted polyline; for printing and pictures its
// dots are drawn one by one.
TEST_F(NoteText, NoteLinkIsDottedOnScreenAndDrawnDotByDotForExport)
{
    AX_NotelinkShape link;
    link.MakeLineControlPoints(2);
    link.GetLineControlPoints()->front() = wxRealPoint(10.0, 10.0);
    link.GetLineControlPoints()->back() = wxRealPoint(110.0, 10.0);

    ShapeRecordingDC screen;
    link.OnDraw(screen);
    ASSERT_FALSE(screen.Ops().empty());
    EXPECT_EQ(screen.Ops()[0].kind, ShapeDrawOp::Kind::Lines);
    EXPECT_EQ(screen.Ops()[0].pen.GetStyle(), wxPENSTYLE_DOT);

    SetExportMode(true);
    ShapeRecordingDC exported;
    link.OnDraw(exported);
    SetExportMode(false);
    for (const ShapeDrawOp& op : exported.Ops())
        EXPECT_NE(op.kind, ShapeDrawOp::Kind::Lines);
    EXPECT_GT(exported.Ops().size(), 2u);
}

} // namespace
