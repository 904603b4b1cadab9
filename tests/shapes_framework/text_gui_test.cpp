// Text regions and the text of shapes: region defaults and copies, breaking
// text into lines, placing and measuring lines, and the mark-up of member
// lines, all with fixed text metrics; and the toolkit's own measurer.

#include "ShapeTestSupport.h"

#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxRectangleShape.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <ostream>

namespace {

// Every test binary starts the framework once.
const ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new shapetest::FrameworkEnvironment);

TEST(ShapeRegion, FreshRegionHasItsDefaults)
{
    wxShapeRegion region;
    double w = -1, h = -1;
    region.GetMinSize(&w, &h);
    EXPECT_EQ(w, 5.0);
    EXPECT_EQ(h, 5.0);
    region.GetSize(&w, &h);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
    region.GetProportion(&w, &h);
    EXPECT_EQ(w, -1.0);
    EXPECT_EQ(h, -1.0);
    EXPECT_EQ(region.GetFormatMode(), 3);
    EXPECT_EQ(region.GetColour(), "BLACK");
    EXPECT_EQ(region.GetPenColour(), "BLACK");
    EXPECT_EQ(region.GetPenStyle(), 100);
    EXPECT_EQ(region.GetFont(), g_oglNormalFont);
}

TEST(ShapeRegion, UnknownColourNameDrawsBlackAndIsLookedUpOnce)
{
    wxShapeRegion region;
    region.SetColour(wxString("NoSuchColourName"));
    const wxColour* first = region.GetActualColourObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, *wxBLACK);
    EXPECT_EQ(region.GetActualColourObject(), first);
}

TEST(ShapeRegion, CopyLooksTextColourUpByNameNotOwnColour)
{
    wxShapeRegion region;
    region.SetColour(wxColour(255, 0, 0));
    EXPECT_EQ(*region.GetActualColourObject(), wxColour(255, 0, 0));
    wxShapeRegion copy(region);
    EXPECT_EQ(*copy.GetActualColourObject(), *wxBLACK);
    region.SetColour(wxString("BLUE"));
    wxShapeRegion blueCopy(region);
    EXPECT_EQ(*blueCopy.GetActualColourObject(), wxColour(0, 0, 255));
}

TEST(ShapeRegion, NewColourNameIsLookedUpAgain)
{
    wxShapeRegion region;
    EXPECT_EQ(*region.GetActualColourObject(), *wxBLACK);
    region.SetColour(wxString("RED"));
    EXPECT_EQ(*region.GetActualColourObject(), wxColour(255, 0, 0));
}

TEST(ShapeRegion, InvisiblePenIsNoneAndNamedPenIsKept)
{
    wxShapeRegion region;
    region.SetPenColour("Invisible");
    EXPECT_EQ(region.GetActualPen(), nullptr);
    region.SetPenColour("BLACK");
    const wxPen* pen = region.GetActualPen();
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColour(), *wxBLACK);
    EXPECT_EQ(region.GetActualPen(), pen);
}

TEST(ShapeRegion, CopyOwnsItsOwnLines)
{
    auto region = std::make_unique<wxShapeRegion>();
    region->SetText("text");
    region->SetName("Name");
    region->SetSize(40, 30);
    region->SetPosition(3, 4);
    region->SetProportions(0.5, 0.25);
    region->SetFormatMode(1);
    for (int i = 0; i < 3; ++i)
        region->GetFormattedText().emplace_back(i, 10.0 * i, wxString::Format("line %d", i));
    wxShapeRegion copy(*region);
    region.reset();
    ASSERT_EQ(copy.GetFormattedText().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.GetFormattedText()[i].GetX(), i);
        EXPECT_EQ(copy.GetFormattedText()[i].GetY(), 10.0 * i);
        EXPECT_EQ(copy.GetFormattedText()[i].GetText(), wxString::Format("line %d", i));
    }
    EXPECT_EQ(copy.GetText(), "text");
    EXPECT_EQ(copy.GetName(), "Name");
    EXPECT_EQ(copy.GetWidth(), 40.0);
    EXPECT_EQ(copy.GetX(), 3.0);
    double px = 0, py = 0;
    copy.GetProportion(&px, &py);
    EXPECT_EQ(px, 0.5);
    EXPECT_EQ(copy.GetFormatMode(), 1);
}

// --- Breaking text into lines -------------------------------------------------

struct FormatCase
{
    const char* name;
    const char* text;
    double width;
    int mode;
    std::vector<const char*> lines;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatText : public ::testing::TestWithParam<FormatCase>
{
protected:
    FixedTextMeasurer m_metrics{7, 13};
    ScopedTextMeasurer m_scope{&m_metrics};
};

TEST_P(FormatText, BreaksIntoLines)
{
    const FormatCase c = GetParam();
    ShapeRecordingDC dc;
    const wxArrayString lines = oglFormatText(dc, wxString::FromUTF8(c.text), c.width, 100, c.mode);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], wxString::FromUTF8(c.lines[i])) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatText,
    ::testing::Values(
        FormatCase{"PercentNBreaks", "one%ntwo", 500, 3, {"one", "two"}},
        FormatCase{"DoublePercentStaysInWord", "a%%b", 500, 3, {"a%%b"}},
        FormatCase{"PercentAtEndStays", "end%", 500, 3, {"end%"}},
        FormatCase{"TwoLineFeedsGiveEmptyLine", "a\n\nb", 500, 3, {"a", "", "b"}},
        FormatCase{"CarriageReturnLineFeedIsOneBreak", "a\r\nb", 500, 3, {"a", "b"}},
        FormatCase{"WrapsAtWidth", "aaa bbb ccc", 50, 3, {"aaa bbb", "ccc"}},
        FormatCase{"SizeToContentsNeverWraps", "aaa bbb ccc", 50, 4, {"aaa bbb ccc"}},
        FormatCase{"WideWordStaysWhole", "abcdefghij xy", 20, 3, {"abcdefghij", "xy"}},
        FormatCase{"BreakThenWrap", "aa%nbbb ccc dd", 50, 3, {"aa", "bbb ccc", "dd"}},
        FormatCase{"EmptyText", "", 50, 3, {}},
        FormatCase{"TrailingLineFeedAddsNoLine", "a\n", 50, 3, {"a"}},
        FormatCase{"LoneLineFeedIsOneEmptyLine", "\n", 50, 3, {""}},
        // Leading spaces go, inner and trailing ones stay, also where a line
        // breaks.
        FormatCase{"SpacesAsTyped", "  aa  bb ", 500, 3, {"aa  bb "}},
        FormatCase{"DoubleSpaceBeforeWrap", "aaa  bbb", 50, 3, {"aaa ", "bbb"}},
        FormatCase{"WideLineAfterBreakWrapsAfresh", "aaaaaaa%nbb cc", 30, 3,
                   {"aaaaaaa", "bb", "cc"}},
        FormatCase{"NegativeWidthPutsEveryWordOnItsOwnLine", "a b", -2, 3, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Widths of one unit per character per point of the font, lines three higher
// than the point size; counts the texts it is asked to measure. Fonts of one
// size measure alike, so their extents may be kept, unless it keeps nothing.
class CountingMeasurer : public ShapeTextMeasurer
{
public:
    explicit CountingMeasurer(bool keepsExtents = true) : m_keepsExtents(keepsExtents) {}
    void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                       wxCoord* height) override
    {
        ++m_asked;
        *width = static_cast<wxCoord>(text.length()) * font.GetPointSize();
        *height = font.GetPointSize() + 3;
    }
    std::uint32_t FontNumber(const wxFont& font) override
    {
        return m_keepsExtents ? static_cast<std::uint32_t>(font.GetPointSize()) : 0;
    }
    int TakeAsked() { return std::exchange(m_asked, 0); }

private:
    bool m_keepsExtents;
    int m_asked = 0;
};

TEST(FormatTextMeasuring, LinesThatFitAreMeasuredOnceAndSizeToContentsNotAtAll)
{
    CountingMeasurer counting;
    ScopedTextMeasurer scope(&counting);
    ShapeRecordingDC dc;
    dc.SetFont(wxFont(wxFontInfo(7)));
    const wxString text = "-a : int = 1\n+b(in x : T) : U\n+c()";
    const wxArrayString lines = oglFormatText(dc, text, 500, 100, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "+b(in x : T) : U");
    EXPECT_EQ(counting.TakeAsked(), 3);
    EXPECT_EQ(oglFormatText(dc, text, 5, 100, TextFormat::kSizeToContents | 3).size(), 3u);
    EXPECT_EQ(counting.TakeAsked(), 0);
}

// --- Formatting a region again ---------------------------------------------------

// Fonts the cases give a region: a larger one, and one equal to the normal
// font made apart from it.
// The first region of `shape` holds the lines, at the places, that it holds
// in `fresh`, a shape formatted once.
void ExpectSameLines(wxShape& shape, wxShape& fresh)
{
    const wxShapeTextLines& kept = shape.GetRegion(0)->GetFormattedText();
    const wxShapeTextLines& expected = fresh.GetRegion(0)->GetFormattedText();
    ASSERT_EQ(kept.size(), expected.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].GetText(), expected[i].GetText()) << "line " << i;
        EXPECT_DOUBLE_EQ(kept[i].GetX(), expected[i].GetX()) << "line " << i;
        EXPECT_DOUBLE_EQ(kept[i].GetY(), expected[i].GetY()) << "line " << i;
    }
}

struct CaseFonts
{
    wxFont larger{wxFontInfo(14)};
    wxFont equalToNormal{wxFontInfo(10)};
};

struct AgainCase
{
    const char* name;
    // What happens to the shape between its two formattings (a fresh shape
    // gets it before its only one).
    void (*change)(wxRectangleShape& shape, CaseFonts& fonts);
    const char* secondText;
    bool measuresAgain;
};

void PrintTo(const AgainCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatAgain : public ::testing::TestWithParam<AgainCase>
{
protected:
    FormatAgain()
    {
        m_normal = wxFont(wxFontInfo(10));
        m_dc.SetFont(m_normal);
    }
    // A 60 x 50 rectangle at (200, 100) with its region in the normal font.
    void Place(wxRectangleShape& shape)
    {
        shape.SetX(200);
        shape.SetY(100);
        shape.GetRegion(0)->SetFont(&m_normal);
    }

    CountingMeasurer m_counting;
    ScopedTextMeasurer m_scope{&m_counting};
    ShapeRecordingDC m_dc;
    wxFont m_normal;
    CaseFonts m_fonts;
};

// A shape formatted twice shows what a shape formatted once with the second
// text shows, and its lines are measured again only when something they
// depend on changed.
TEST_P(FormatAgain, GivesWhatFreshFormattingGives)
{
    const AgainCase c = GetParam();
    wxRectangleShape shape(60, 50);
    Place(shape);
    shape.FormatText(m_dc, "aa bb cc dd");
    ASSERT_GT(shape.GetRegion(0)->GetFormattedText().size(), 1u);
    c.change(shape, m_fonts);
    m_counting.TakeAsked();
    shape.FormatText(m_dc, c.secondText);
    EXPECT_EQ(m_counting.TakeAsked() > 0, c.measuresAgain);

    wxRectangleShape fresh(60, 50);
    Place(fresh);
    c.change(fresh, m_fonts);
    fresh.FormatText(m_dc, c.secondText);
    ExpectSameLines(shape, fresh);
    EXPECT_EQ(shape.GetRegion(0)->GetText(), c.secondText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatAgain,
    ::testing::Values(
        AgainCase{"SameTextKeepsItsLines", [](wxRectangleShape&, CaseFonts&) {}, "aa bb cc dd",
                  false},
        AgainCase{"OtherText", [](wxRectangleShape&, CaseFonts&) {}, "aa bbbb cc", true},
        AgainCase{"NarrowerRegion",
                  [](wxRectangleShape& s, CaseFonts&) { s.GetRegion(0)->SetSize(30, 50); },
                  "aa bb cc dd", true},
        AgainCase{"LargerFont",
                  [](wxRectangleShape& s, CaseFonts& f) { s.GetRegion(0)->SetFont(&f.larger); },
                  "aa bb cc dd", true},
        AgainCase{"EqualFontMadeApart",
                  [](wxRectangleShape& s, CaseFonts& f) {
                      s.GetRegion(0)->SetFont(&f.equalToNormal);
                  },
                  "aa bb cc dd", false},
        AgainCase{"SizeToContentsMode",
                  [](wxRectangleShape& s, CaseFonts&) {
                      s.SetFormatMode(TextFormat::kSizeToContents | 3);
                  },
                  "aa bb cc dd", true},
        // The lines were broken from the text formatted again, at the same
        // width and in the same font: they are taken as they are.
        AgainCase{"TextSetWithoutFormatting",
                  [](wxRectangleShape& s, CaseFonts&) { s.GetRegion(0)->SetText("other"); },
                  "aa bb cc dd", false},
        AgainCase{"LinesCleared", [](wxRectangleShape& s, CaseFonts&) { s.ClearText(0); },
                  "aa bb cc dd", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatAgainMeasurers, MeasurerThatKeepsNothingIsAskedEveryTime)
{
    CountingMeasurer forgetful(false);
    ScopedTextMeasurer scope(&forgetful);
    ShapeRecordingDC dc;
    wxRectangleShape shape(60, 50);
    shape.FormatText(dc, "aa bb cc dd");
    forgetful.TakeAsked();
    shape.FormatText(dc, "aa bb cc dd");
    EXPECT_GT(forgetful.TakeAsked(), 0);
    oglCentreText(dc, shape.GetRegion(0)->GetFormattedText(), 0, 0, 60, 50, 3);
    EXPECT_GT(forgetful.TakeAsked(), 0);
}

// A measurer made where the one before it was, with other metrics, is not
// taken for it: the lines break and sit by the new metrics.
TEST(FormatAgainMeasurers, NewMeasurerAtTheOldOnesAddressMeasuresAfresh)
{
    ShapeRecordingDC dc;
    wxRectangleShape shape(60, 50);
    std::optional<FixedTextMeasurer> metrics;
    metrics.emplace(7, 13);
    {
        ScopedTextMeasurer scope(&*metrics);
        shape.FormatText(dc, "aaa bbb ccc");
    }
    ASSERT_EQ(shape.GetRegion(0)->GetFormattedText().size(), 2u);
    metrics.emplace(20, 13);
    ScopedTextMeasurer scope(&*metrics);
    shape.FormatText(dc, "aaa bbb ccc");
    const wxShapeTextLines& lines = shape.GetRegion(0)->GetFormattedText();
    ASSERT_EQ(lines.size(), 3u);
    // 60 wide at 20 a character, centred on the shape.
    EXPECT_DOUBLE_EQ(lines[0].GetX(), -30);
    double w = 0, h = 0;
    oglGetCentredTextExtent(dc, lines, 0, 0, 0, 0, &w, &h);
    EXPECT_DOUBLE_EQ(w, 64);
}

// A shape placed at (200, 100) with its region in the font.
void PlaceInFont(wxRectangleShape& shape, wxFont& font)
{
    shape.SetX(200);
    shape.SetY(100);
    shape.GetRegion(0)->SetFont(&font);
}

// A counting measurer in use, a recording dc in the normal font and a
// 60 x 50 rectangle at (200, 100) with its region in that font.
struct TurnsSetup
{
    TurnsSetup()
    {
        dc.SetFont(normal);
        PlaceInFont(shape, normal);
    }
    CountingMeasurer counting;
    ScopedTextMeasurer scope{&counting};
    ShapeRecordingDC dc;
    wxFont normal{wxFontInfo(10)};
    wxRectangleShape shape{60, 50};
};

// A region whose texts take turns reuses the lines it had, also after a text
// with fewer lines or none: after every formatting it shows exactly what a
// fresh region shows, no line of an earlier text stays, and only lines that
// differ from what their place held before are measured.
TEST(FormatInTurns, ShowsWhatFreshFormattingShowsAndMeasuresOnlyChangedLines)
{
    struct Step
    {
        const char* text;
        int asked;
    };
    // 60 wide at 10 a character (the region is 58 wide inside): a whole line
    // that fits is measured once; "aa bb cc dd" is too wide and measured
    // word by word.
    const Step steps[] = {
        {"a\nbbb\ncc\nd", 4},
        {"a\nbbb", 0},            // fewer lines: the first two stay as they were
        {"", 0},                  // none
        {"a\nbbb\ncc\nd", 0},    // the same lines back in their places
        {"a\nbbbb\ncc\nd", 1},   // one line changed
        // A wrapped line before the last one: measured whole, then four
        // times word by word, and its two lines once each when placed.
        {"aa bb cc dd\nd", 8},
        {"e", 1},
        {"a\nbbbb\ncc\nd\nffff", 4},
    };
    TurnsSetup setup;
    CountingMeasurer& counting = setup.counting;
    ShapeRecordingDC& dc = setup.dc;
    wxFont& normal = setup.normal;
    wxRectangleShape& shape = setup.shape;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        counting.TakeAsked();
        shape.FormatText(dc, step.text);
        EXPECT_EQ(counting.TakeAsked(), step.asked);

        wxRectangleShape fresh(60, 50);
        PlaceInFont(fresh, normal);
        fresh.FormatText(dc, step.text);
        ExpectSameLines(shape, fresh);
    }
}

// Lines are kept a byte a character while ASCII and wide otherwise, and a
// line whose text comes back unchanged is kept: a region whose texts take
// turns, differing in one character inside or after the first sixteen, or in
// one that is not ASCII in place of one that is, draws exactly the lines of
// the text it was given last.
TEST(FormatInTurns, DrawsExactlyTheLinesOfTheLastText)
{
    const wchar_t* const steps[] = {
        L"0123456789abcdefXYZ\nshort",
        L"0123456789abcdeFXYZ\nshort",          // in the first sixteen
        L"0123456789abcdeFXYz\nshort",          // after them
        L"0123456789abcdeFXYz\nshort",          // unchanged
        L"0123456789abcde\u0161XYz\nshort",     // not ASCII in place of an ASCII letter
        L"0123456789abcdeaXYz\nshort",          // its low byte is not that letter's
        L"0123456789abcde\u0161XYz\nshort",
        L"\u00dcn\u00efc\u00f8d\u00e9 \u2603 \U0001D11E over sixteen\nshort",
        L"0123456789abcdeFXYz\nshor\u00e9",
        L"0123456789abcdeFXYz\nshort",
        L"0123456789abcdeFXY\u0100\nshort",     // wide after the sixteen
        L"0123456789abcdeFXY\u0001\nshort",     // ASCII with the same low byte
    };
    FixedTextMeasurer metrics;
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    wxRectangleShape shape(2000, 50);
    for (const wchar_t* step : steps) {
        const wxString text(step);
        SCOPED_TRACE(text.utf8_str().data());
        shape.FormatText(dc, text);
        EXPECT_EQ(shape.GetRegion(0)->GetText(), text);

        ShapeRecordingDC drawn;
        oglDrawFormattedText(drawn, shape.GetRegion(0)->GetFormattedText(), 0, 0, 2000, 50, 0);
        wxArrayString texts;
        for (const ShapeDrawOp& op : drawn.Ops())
            if (op.kind == ShapeDrawOp::Kind::Text)
                texts.Add(op.text);
        EXPECT_EQ(texts, wxSplit(text, '\n', '\0'));
    }
}

// A line too wide for its region that comes back, in the same place or
// another, at the same width, is taken as it was broken before, unmeasured;
// at another width, with another character, after other lines or beside an
// equal broken line it breaks exactly as a fresh region breaks it.
TEST(FormatInTurns, BrokenLineComingBackBreaksAsFreshFormattingBreaksIt)
{
    struct Step
    {
        const char* text;
        double width;
        bool unmeasured;
    };
    const Step steps[] = {
        {"aa bb cc dd ee\nx", 60, false},
        {"", 60, false},
        {"aa bb cc dd ee\nx", 60, true},   // back in its place
        {"aa bb cc dd ee\nx", 90, false},  // wider: fewer lines
        {"aa bb cc dd ee\nx", 60, false},  // narrower again
        {"aa bb cc dd eX\nx", 60, false},  // one character changed
        {"zz\naa bb cc dd ee\nx", 60, false}, // one line down
        {"aa bb cc dd ee\nx", 60, false},  // one line up
        {"aa bb cc dd ee\naa bb cc dd ee", 60, false},
        {"aa bb cc dd ee\naa bb cc dd ee", 60, true},
        {"aa bb cc dd ee", 60, true},
        {"  aa bb cc dd\nx", 60, false},   // leading spaces
        {"aa bb cc dd\nx", 60, false},
    };
    TurnsSetup setup;
    CountingMeasurer& counting = setup.counting;
    ShapeRecordingDC& dc = setup.dc;
    wxFont& normal = setup.normal;
    wxRectangleShape& shape = setup.shape;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.text << " at " << step.width);
        shape.GetRegion(0)->SetSize(step.width, 50);
        counting.TakeAsked();
        shape.FormatText(dc, step.text);
        const int asked = counting.TakeAsked();
        if (step.unmeasured) {
            EXPECT_EQ(asked, 0);
        }

        wxRectangleShape fresh(60, 50);
        PlaceInFont(fresh, normal);
        fresh.GetRegion(0)->SetSize(step.width, 50);
        fresh.FormatText(dc, step.text);
        if (*step.text != 0) {
            EXPECT_GT(fresh.GetRegion(0)->GetFormattedText().size(), 2u);
        }
        ExpectSameLines(shape, fresh);
    }
}

// A copy of a region has its lines, not the lines the region keeps spare.
TEST(FormatInTurns, CopyHasNoSpareLines)
{
    FixedTextMeasurer metrics;
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    wxRectangleShape shape(60, 50);
    shape.FormatText(dc, "a\nb\nc");
    shape.FormatText(dc, "a");
    wxShapeRegion copy(*shape.GetRegion(0));
    ASSERT_EQ(copy.GetFormattedText().size(), 1u);
    EXPECT_EQ(copy.GetFormattedText()[0].GetText(), "a");
    EXPECT_EQ(shape.GetRegion(0)->GetFormattedText().SpareCount(), 2u);
    EXPECT_EQ(copy.GetFormattedText().SpareCount(), 0u);
}

// A line's text digest is kept between texts: each way of giving a line a
// new text must give the digest of that text, also when the old text's digest
// was read just before (a kept digest of the old text would hide the change
// from the comparison of looks after a command).
struct LineEdit
{
    const char* name;
    std::function<void(wxShapeTextLine&)> edit;
    const wchar_t* becomes;
};

std::ostream& operator<<(std::ostream& out, const LineEdit& edit)
{
    return out << edit.name;
}

class LineDigest : public ::testing::TestWithParam<LineEdit>
{
};

std::uint64_t DigestOfFresh(const wxString& text)
{
    return wxShapeTextLine(0, 0, text).GetTextDigest();
}

TEST_P(LineDigest, IsTheDigestOfTheNewText)
{
    wxShapeTextLine line(0, 0, "count : int");
    const std::uint64_t before = line.GetTextDigest();
    ASSERT_EQ(before, DigestOfFresh("count : int"));
    GetParam().edit(line);
    EXPECT_EQ(line.GetText(), wxString(GetParam().becomes));
    EXPECT_EQ(line.GetTextDigest(), DigestOfFresh(wxString(GetParam().becomes)));
    if (line.GetText() != "count : int") {
        EXPECT_NE(line.GetTextDigest(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LineDigest,
    ::testing::Values(
        LineEdit{"SetTextOfTheSameLength", [](wxShapeTextLine& l) { l.SetText("count : rnt"); },
                 L"count : rnt"},
        LineEdit{"SetTextLonger", [](wxShapeTextLine& l) { l.SetText("count : int = 0"); },
                 L"count : int = 0"},
        LineEdit{"SetTextEmpty", [](wxShapeTextLine& l) { l.SetText(""); }, L""},
        LineEdit{"SetTextWide", [](wxShapeTextLine& l) { l.SetText(L"count : \u00e9nt"); },
                 L"count : \u00e9nt"},
        LineEdit{"SetTextPartChanged",
                 [](wxShapeTextLine& l) { l.SetTextPart("a\ncount : uint\nb", 2, 12); },
                 L"count : uint"},
        LineEdit{"SetTextPartUnchanged",
                 [](wxShapeTextLine& l) { l.SetTextPart("x count : int", 2, 11); },
                 L"count : int"},
        LineEdit{"AssignedAnotherLine",
                 [](wxShapeTextLine& l) {
                     wxShapeTextLine other(0, 0, "total : int");
                     other.GetTextDigest();
                     l = other;
                 },
                 L"total : int"},
        LineEdit{"ChangedAndChangedBack",
                 [](wxShapeTextLine& l) {
                     l.SetText("other");
                     l.GetTextDigest();
                     l.SetTextPart("count : int", 0, 11);
                 },
                 L"count : int"}),
    [](const ::testing::TestParamInfo<LineEdit>& info) { return std::string(info.param.name); });

// Formatting a text again fills the lines it keeps with the new texts: the
// shape's look changes with the text and comes back with it.
TEST(LookDigestOfShapes, TextFormattedAgainChangesTheLookAndBringsItBack)
{
    FixedTextMeasurer metrics;
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    wxRectangleShape shape(60, 50);
    shape.FormatText(dc, "name\nab");
    const std::uint64_t first = shape.GetLookDigest();
    shape.FormatText(dc, "name\ncd");
    const std::uint64_t second = shape.GetLookDigest();
    EXPECT_NE(second, first);
    shape.FormatText(dc, "name\nab");
    EXPECT_EQ(shape.GetLookDigest(), first);
}

// The colour names are kept as a digest too: each new name changes the look,
// and the look comes back with the name.
TEST(LookDigestOfShapes, ColourNamesChangeTheLookAndBringItBack)
{
    wxRectangleShape shape(60, 50);
    const std::uint64_t black = shape.GetLookDigest();
    shape.GetRegion(0)->SetColour(wxString("RED"));
    const std::uint64_t red = shape.GetLookDigest();
    EXPECT_NE(red, black);
    shape.GetRegion(0)->SetPenColour("BLUE");
    EXPECT_NE(shape.GetLookDigest(), red);
    shape.GetRegion(0)->SetPenColour("BLACK");
    EXPECT_EQ(shape.GetLookDigest(), red);
    shape.GetRegion(0)->SetColour(wxString("BLACK"));
    EXPECT_EQ(shape.GetLookDigest(), black);
}

// Placing lines again measures only the lines whose text changed; another
// measurer places them by its own metrics.
TEST(CentreTextAgain, MeasuresOnlyChangedLines)
{
    CountingMeasurer counting;
    ShapeRecordingDC dc;
    dc.SetFont(wxFont(wxFontInfo(10)));
    wxShapeTextLines lines{wxShapeTextLine(0, 0, "abc"), wxShapeTextLine(0, 0, "abcdefg")};
    {
        ScopedTextMeasurer scope(&counting);
        oglCentreText(dc, lines, 100, 50, 100, 60, 3);
        EXPECT_EQ(counting.TakeAsked(), 2);
        oglCentreText(dc, lines, 100, 50, 100, 60, 3);
        EXPECT_EQ(counting.TakeAsked(), 0);
        lines[1].SetText("a");
        oglCentreText(dc, lines, 100, 50, 100, 60, 3);
        EXPECT_EQ(counting.TakeAsked(), 1);
        // 10 wide at 10 points, centred in 100 at 100.
        EXPECT_DOUBLE_EQ(lines[1].GetX(), -5);
        dc.SetFont(wxFont(wxFontInfo(20)));
        oglCentreText(dc, lines, 100, 50, 100, 60, 3);
        EXPECT_EQ(counting.TakeAsked(), 2);
        EXPECT_DOUBLE_EQ(lines[0].GetX(), -30);
    }
    FixedTextMeasurer metrics(7, 13);
    ScopedTextMeasurer scope(&metrics);
    oglCentreText(dc, lines, 100, 50, 100, 60, 3);
    EXPECT_DOUBLE_EQ(lines[0].GetX(), -10.5);
    EXPECT_DOUBLE_EQ(lines[1].GetX(), -3.5);
}

// --- Placing and measuring lines ----------------------------------------------

struct CentreCase
{
    const char* name;
    int mode;
    double x0, y0, x1, y1; // expected offsets of the two lines
};

void PrintTo(const CentreCase& c, std::ostream* os)
{
    *os << c.name;
}

class CentreText : public ::testing::TestWithParam<CentreCase>
{
protected:
    FixedTextMeasurer m_metrics{7, 13};
    ScopedTextMeasurer m_scope{&m_metrics};
};

// Lines "abc" (21 wide) and "abcdefg" (49 wide), 13 high, in a 100 x 60
// region at (100, 50).
TEST_P(CentreText, PlacesLinesByMode)
{
    const CentreCase c = GetParam();
    ShapeRecordingDC dc;
    wxShapeTextLines lines{wxShapeTextLine(0, 0, "abc"), wxShapeTextLine(0, 0, "abcdefg")};
    oglCentreText(dc, lines, 100, 50, 100, 60, c.mode);
    EXPECT_DOUBLE_EQ(lines[0].GetX(), c.x0);
    EXPECT_DOUBLE_EQ(lines[0].GetY(), c.y0);
    EXPECT_DOUBLE_EQ(lines[1].GetX(), c.x1);
    EXPECT_DOUBLE_EQ(lines[1].GetY(), c.y1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentreText,
    ::testing::Values(CentreCase{"BothWays", 3, -10.5, -15, -24.5, -2},
                      CentreCase{"HorizontalOnly", 1, -10.5, 0, -24.5, 13},
                      CentreCase{"VerticalOnly", 2, 0, -15, 0, -2},
                      CentreCase{"Neither", 0, 0, 0, 0, 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CentreText, TallTextStartsAtTopEdge)
{
    FixedTextMeasurer metrics(7, 13);
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    // Three lines need 45 but the region is only 20 high.
    wxShapeTextLines lines{wxShapeTextLine(0, 0, "a"), wxShapeTextLine(0, 0, ""),
                           wxShapeTextLine(0, 0, "b")};
    oglCentreText(dc, lines, 0, 0, 100, 20, 3);
    EXPECT_DOUBLE_EQ(lines[0].GetY(), -10);
    EXPECT_DOUBLE_EQ(lines[2].GetY(), -10 + 26);
}

TEST(CentredTextExtent, WidestLinePlusFourAndHeightsPlusTwo)
{
    FixedTextMeasurer metrics(10, 13);
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    double w = -1, h = -1;
    oglGetCentredTextExtent(dc, {wxShapeTextLine(0, 0, "abc"), wxShapeTextLine(0, 0, "abcde")}, 0,
                            0, 0, 0, &w, &h);
    EXPECT_DOUBLE_EQ(w, 54);
    EXPECT_DOUBLE_EQ(h, 28);
    oglGetCentredTextExtent(dc, {}, 0, 0, 0, 0, &w, &h);
    EXPECT_DOUBLE_EQ(w, 0);
    EXPECT_DOUBLE_EQ(h, 0);
    // An empty line is measured as "m": it keeps its height.
    oglGetCentredTextExtent(dc, {wxShapeTextLine(0, 0, "")}, 0, 0, 0, 0, &w, &h);
    EXPECT_DOUBLE_EQ(w, 14);
    EXPECT_DOUBLE_EQ(h, 15);
}

// --- Mark-up ---------------------------------------------------------------------

struct MarkupCase
{
    const char* name;
    const char* line;
    const char* prefix;
    const char* member;
    const char* tail;
};

void PrintTo(const MarkupCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupSplit : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(MarkupSplit, FindsNamePart)
{
    const MarkupCase c = GetParam();
    const MarkupParts parts = oglSplitMarkupLine(c.line);
    EXPECT_EQ(parts.prefix, c.prefix);
    EXPECT_EQ(parts.name, c.member);
    EXPECT_EQ(parts.tail, c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupSplit,
    ::testing::Values(MarkupCase{"Attribute", "+  count : int", "+   ", "count", ": int"},
                      MarkupCase{"Operation", "#  run(int a) : void", "#  ", "run",
                                 "(int a) : void"},
                      MarkupCase{"DollarAfterVisibility", "+$ total : long", "+$  ", "total",
                                 ": long"},
                      MarkupCase{"EqualsEndsName", "+  x=5", "+  ", "x", "=5"},
                      MarkupCase{"OperatorKeepsEquals", "+  operator=(x)", "+  ", "operator=",
                                 "(x)"},
                      MarkupCase{"NoTail", "-  plain", "-  ", "plain", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class DrawFormattedText : public ::testing::Test
{
protected:
    FixedTextMeasurer m_metrics{7, 13};
    ScopedTextMeasurer m_scope{&m_metrics};
    ShapeRecordingDC m_dc;

    std::vector<ShapeDrawOp> OpsOf(ShapeDrawOp::Kind kind) const
    {
        std::vector<ShapeDrawOp> found;
        for (const ShapeDrawOp& op : m_dc.Ops())
            if (op.kind == kind)
                found.push_back(op);
        return found;
    }
};

TEST_F(DrawFormattedText, UnderlineMarksOnlyTheMemberName)
{
    // Centred both ways, so the line's offset is from (100, 50).
    oglDrawFormattedText(m_dc, {wxShapeTextLine(-20.4, -6.6, "artik$+  count : int")}, 100, 50,
                         80, 40, 3);
    const auto texts = OpsOf(ShapeDrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+  count : int");
    EXPECT_EQ(texts[0].points[0], wxPoint(80, 43));
    const auto lines = OpsOf(ShapeDrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // From the width of the three-character prefix to the end of "count".
    EXPECT_EQ(lines[0].points[0], wxPoint(80 + 21, 43 + 13 - 2));
    EXPECT_EQ(lines[0].points[1], wxPoint(80 + 21 + 35, 43 + 13 - 2));
}

TEST_F(DrawFormattedText, ItalicNameBetweenNormalParts)
{
    oglDrawFormattedText(m_dc, {wxShapeTextLine(0, 0, "artikA+  run(int a)")}, 10, 20, 80, 40, 3);
    const auto texts = OpsOf(ShapeDrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "+  ");
    EXPECT_EQ(texts[0].points[0], wxPoint(10, 20));
    EXPECT_EQ(texts[1].text, "run");
    EXPECT_EQ(texts[1].points[0], wxPoint(10 + 21, 20));
    EXPECT_EQ(texts[1].font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(texts[2].text, "(int a)");
    EXPECT_EQ(texts[2].points[0], wxPoint(10 + 21 + 21 + 2, 20));
    EXPECT_EQ(texts[2].font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(m_dc.GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
}

TEST_F(DrawFormattedText, UncentredLinesStartAtRegionCorner)
{
    oglDrawFormattedText(m_dc, {wxShapeTextLine(2, 3, "plain")}, 100, 50, 80, 40, 0);
    const auto texts = OpsOf(ShapeDrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "plain");
    EXPECT_EQ(texts[0].points[0], wxPoint(100 - 40 + 2, 50 - 20 + 3));
}

// --- Region operations of a shape ----------------------------------------------------

TEST(ShapeRegions, LookupsAndNames)
{
    wxRectangleShape shape(100, 50);
    EXPECT_EQ(shape.GetNumberOfTextRegions(), 1);
    EXPECT_EQ(shape.GetRegionName(0), "0");
    EXPECT_EQ(shape.GetRegionId("0"), 0);
    EXPECT_EQ(shape.GetRegionId("missing"), -1);
    EXPECT_EQ(shape.GetFormatMode(5), 0);
    EXPECT_EQ(shape.GetFont(5), nullptr);
    shape.SetFormatMode(1, 5); // no region 5: nothing happens
    auto* second = new wxShapeRegion;
    shape.AddRegion(second);
    shape.AddRegion(nullptr);
    EXPECT_EQ(shape.GetNumberOfTextRegions(), 2);

    auto* child = new wxRectangleShape(10, 10);
    shape.GetChildren().push_back(child);
    child->SetParent(&shape);
    shape.NameRegions("top");
    EXPECT_EQ(shape.GetRegionName(0), "top.0");
    EXPECT_EQ(shape.GetRegionName(1), "top.1");
    EXPECT_EQ(child->GetRegionName(0), "top.0.0");
    int id = -1;
    EXPECT_EQ(shape.FindRegion("top.0.0", &id), child);
    EXPECT_EQ(id, 0);
    wxArrayString names;
    shape.FindRegionNames(names);
    EXPECT_EQ(names.size(), 3u);
    delete child;
    EXPECT_TRUE(shape.GetChildren().empty());
}

TEST(ShapeRegions, TextColourGoesToRegion)
{
    wxRectangleShape shape(100, 50);
    shape.SetTextColour("RED");
    EXPECT_EQ(shape.GetTextColour(), "RED");
    EXPECT_EQ(shape.GetTextColourName(), "RED");
    EXPECT_EQ(*shape.GetRegion(0)->GetActualColourObject(), wxColour(255, 0, 0));
}

TEST(ShapeRegions, FormatTextCentresRegionLines)
{
    FixedTextMeasurer metrics(7, 13);
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    wxRectangleShape shape(60, 50);
    shape.SetX(200);
    shape.SetY(100);
    shape.FormatText(dc, "aaa bbb ccc");
    const wxShapeTextLines& lines = shape.GetRegion(0)->GetFormattedText();
    // The region is 60 wide, so 58 is the breaking width.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].GetText(), "aaa bbb");
    EXPECT_EQ(lines[1].GetText(), "ccc");
    EXPECT_DOUBLE_EQ(lines[0].GetX(), -24.5);
    EXPECT_DOUBLE_EQ(lines[0].GetY(), -15);
    EXPECT_TRUE(shape.IsFormatted());
}

TEST(ShapeRegions, SizeToContentsGrowsLoneRegionShape)
{
    FixedTextMeasurer metrics(7, 13);
    ScopedTextMeasurer scope(&metrics);
    ShapeRecordingDC dc;
    wxRectangleShape shape(20, 20);
    shape.SetFormatMode(TextFormat::kSizeToContents | 3);
    shape.FormatText(dc, "abcdefghij");
    // Widest line 70 + 4 and height 13 + 2, plus the text margins of 5.
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 79);
    EXPECT_DOUBLE_EQ(shape.GetHeight(), 20);
}

} // namespace

// The toolkit's measurer keeps the extents it measured: whatever it kept, a
// text measured again in any font gives what the toolkit gives for that font.
class ToolkitMeasurer : public ::testing::Test
{
protected:
    static wxSize Direct(const wxString& text, const wxFont& font)
    {
        wxBitmap bitmap(4, 4);
        wxMemoryDC dc(bitmap);
        dc.SetFont(font);
        wxCoord w = 0;
        wxCoord h = 0;
        dc.GetTextExtent(text, &w, &h);
        return wxSize(w, h);
    }
    static wxSize Measured(const wxString& text, const wxFont& font)
    {
        wxCoord w = -1;
        wxCoord h = -1;
        ShapeTextMeasurer::Current().GetTextExtent(text, font, &w, &h);
        return wxSize(w, h);
    }
};

TEST_F(ToolkitMeasurer, EachFontKeepsItsOwnExtents)
{
    const wxFont small(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    const wxFont large(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    const wxFont bold(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold());
    const wxString texts[] = {"Class1", "WWWW mmm", "+ attribute : Integer"};
    ASSERT_NE(Direct("WWWW mmm", small), Direct("WWWW mmm", large));
    // Twice over, the second time from what was kept, alternating the fonts.
    for (int round = 0; round < 2; ++round)
        for (const wxString& text : texts)
            for (const wxFont* font : {&small, &large, &bold})
                EXPECT_EQ(Measured(text, *font), Direct(text, *font))
                    << text << " at " << font->GetPointSize() << " round " << round;
}

TEST_F(ToolkitMeasurer, ManyFontsAndTextsKeepGivingTheToolkitsExtents)
{
    // More fonts than it keeps apart and more texts per font than a set of its
    // table holds: what it forgets it measures again, never another font's or
    // text's extent.
    std::vector<wxFont> fonts;
    for (int size = 6; size < 46; ++size)
        fonts.emplace_back(wxFontInfo(size).Family(wxFONTFAMILY_SWISS));
    for (int round = 0; round < 2; ++round)
        for (const wxFont& font : fonts)
            for (int n = 0; n < 40; ++n) {
                const wxString text = wxString::Format("+operation%d(in value : String)", n);
                ASSERT_EQ(Measured(text, font), Direct(text, font))
                    << text << " at " << font.GetPointSize() << " round " << round;
            }
}

TEST_F(ToolkitMeasurer, FontChangedAfterMeasuringIsMeasuredAnew)
{
    wxFont font(wxFontInfo(9).Family(wxFONTFAMILY_ROMAN));
    const wxFont kept = font;
    EXPECT_EQ(Measured("Package", font), Direct("Package", kept));
    font.SetPointSize(30);
    EXPECT_EQ(Measured("Package", font), Direct("Package", font));
    EXPECT_NE(Measured("Package", font), Measured("Package", kept));
    // An equal font made separately shares the extents of the first.
    const wxFont again(wxFontInfo(9).Family(wxFONTFAMILY_ROMAN));
    EXPECT_EQ(Measured("Package", again), Direct("Package", kept));
}
