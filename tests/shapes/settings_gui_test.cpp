/*
 * Checks how AX_Settings turns configuration text into fonts, cursors, colours and styles, and how
 * it passes values on to global state. Values enter in two ways: Read takes them from a
 * wxFileConfig, Assign takes them from an AX_ConfigRec, and the tests then query the getters.
 * Assigning also changes the framework's background pen and brush and the process-wide member text
 * width, so the fixture has to set up and restore both around a test. The last part converts
 * colour text to wxColour and back without any settings object.
 */
#include "shapes/AX_Settings.h"

#include "model/MMemberText.h"
#include "shapes_framework/OglGeometry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <memory>

namespace {

// The style flag names the local file alone, so no machine-wide configuration can mix into the
// values a test reads. The caller owns the result, and two calls with one path share only what has
// reached the file.
std::unique_ptr<wxFileConfig> OpenConfig(const wxString& path)
{
    return std::make_unique<wxFileConfig>("korvanta", "", path, "", wxCONFIG_USE_LOCAL_FILE);
}

// The framework's stock objects exist (the settings replace its background
// pen and brush), and the member text width is put back afterwards.
class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxOGLInitialize();
        // Saved before the test body runs, because Assign overwrites this process-wide width and a
        // later test would otherwise wrap texts at the wrong column.
        m_width = MaxMemberWidth();
    }
    void TearDown() override
    {
        SetMaxMemberWidth(m_width);
        wxOGLCleanUp();
    }
    // Settings read from a configuration that holds no keys.
    void ReadEmpty(AX_Settings& settings)
    {
        // Read must return true even though it finds no keys. Missing keys are no error and leave
        // the defaults.
        auto config = OpenConfig(m_dir.File("empty.conf"));
        EXPECT_TRUE(settings.Read(*config));
    }

    kvtest::TempDir m_dir;
    int m_width = 0;
};

TEST_F(Settings, BeforeReadingThereAreNoFontsOrCursorsAndDefaultStyles)
{
    const AX_Settings settings;
    // The index values run from 0 up to the count, which lets a plain int walk them. The cast back
    // is needed because the getters take the enum.
    for (int i = 0; i < AX_Settings::kFontCount; ++i)
        EXPECT_EQ(settings.GetFont(static_cast<AX_Settings::FontIndex>(i)), nullptr);
    for (int i = 0; i < AX_Settings::kCursorCount; ++i)
        EXPECT_EQ(settings.GetCursor(static_cast<AX_Settings::CursorIndex>(i)), nullptr);
    for (int i = 0; i < AX_Settings::kStyleCount; ++i)
        EXPECT_TRUE(settings.GetStyle(static_cast<AX_Settings::StyleIndex>(i)) == AX_Style());
}

// What one font must look like after a read that finds no keys.
struct FontCase
{
    AX_Settings::FontIndex index;
    int points;
    wxFontStyle style;
    wxFontWeight weight;
    bool underlined;
};

TEST_F(Settings, ReadingMakesTheFiveSwissFontsAndThreeCursors)
{
    AX_Settings settings;
    ReadEmpty(settings);
    const FontCase fonts[] = {
        {AX_Settings::kNormalFont, 10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false},
        {AX_Settings::kBoldFont, 10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false},
        {AX_Settings::kBoldUnderlinedFont, 10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true},
        {AX_Settings::kBoldItalicFont, 10, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false},
        {AX_Settings::kSmallFont, 8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false},
    };
    for (const FontCase& c : fonts) {
        const wxFont* font = settings.GetFont(c.index);
        // Stops the test here on a null font, since the next lines dereference it.
        ASSERT_NE(font, nullptr) << c.index;
        EXPECT_EQ(font->GetPointSize(), c.points) << c.index;
        EXPECT_EQ(font->GetStyle(), c.style) << c.index;
        EXPECT_EQ(font->GetWeight(), c.weight) << c.index;
        EXPECT_EQ(font->GetUnderlined(), c.underlined) << c.index;
    }
    for (int i = 0; i < AX_Settings::kCursorCount; ++i) {
        const wxCursor* cursor = settings.GetCursor(static_cast<AX_Settings::CursorIndex>(i));
        ASSERT_NE(cursor, nullptr);
        EXPECT_TRUE(cursor->IsOk());
    }
    // With no keys in the configuration the frame size stays 0 by 0, while the grid spacing has a
    // default of 5.
    EXPECT_EQ(settings.frameWidth, 0);
    EXPECT_EQ(settings.frameHeight, 0);
    EXPECT_EQ(settings.gridSpacing, 5);
}

// Expected colours of one style. The line colour is compared with the text colour as well, so a
// case needs no third field.
struct StyleCase
{
    AX_Settings::StyleIndex index;
    wxColour fill;
    wxColour line;
};

TEST_F(Settings, DefaultStylesTakeTheirColoursAndTheNormalFont)
{
    AX_Settings settings;
    ReadEmpty(settings);
    const wxColour black(0, 0, 0);
    const StyleCase styles[] = {
        {AX_Settings::kElementStyle, wxColour(255, 255, 255), black},
        {AX_Settings::kLineStyle, wxColour(255, 255, 255), black},
        {AX_Settings::kBoundaryStyle, wxColour(255, 255, 255), black},
        {AX_Settings::kTextStyle, wxColour(255, 233, 233), black},
        {AX_Settings::kNoteStyle, wxColour(255, 233, 233), black},
        {AX_Settings::kPackageStyle, wxColour(255, 255, 210), black},
        {AX_Settings::kStateStyle, wxColour(215, 235, 230), black},
        {AX_Settings::kComponentStyle, wxColour(250, 220, 182), black},
        {AX_Settings::kArtifactStyle, wxColour(176, 194, 242), black},
        {AX_Settings::kNodeStyle, wxColour(211, 224, 250), black},
        {AX_Settings::kActivityStyle, wxColour(244, 250, 255), black},
    };
    for (const StyleCase& c : styles) {
        const AX_Style& style = settings.GetStyle(c.index);
        EXPECT_EQ(style.GetFillColour(), c.fill) << c.index;
        EXPECT_EQ(style.GetLineColour(), c.line) << c.index;
        EXPECT_EQ(style.GetTextColour(), c.line) << c.index;
        // Compares pointers: the styles must refer to the settings' own normal font, not to an
        // equal copy of it.
        EXPECT_EQ(style.GetFont(), settings.GetFont(AX_Settings::kNormalFont)) << c.index;
        // A style that comes from the settings doesn't count as custom.
        EXPECT_FALSE(style.IsCustom());
    }
    EXPECT_EQ(settings.GetColour(AX_Settings::kBackgroundColour), wxColour(245, 245, 245));
}

TEST_F(Settings, ElementFillColoursTheElementLineAndBoundaryStylesOnly)
{
    AX_Settings settings;
    ReadEmpty(settings);
    AX_ConfigRec record;
    // Starts from the current values, so the two fields changed below are the only differences
    // that Assign sees.
    settings.CopyValuesTo(record);
    record.elemFillCol = "255,0,0";
    // The message colour becomes the line colour of the line style alone; the element style keeps
    // its black line.
    record.messageCol = "0,0,255";
    settings.Assign(record);

    const wxColour red(255, 0, 0);
    EXPECT_EQ(settings.GetStyle(AX_Settings::kElementStyle).GetFillColour(), red);
    EXPECT_EQ(settings.GetStyle(AX_Settings::kLineStyle).GetFillColour(), red);
    EXPECT_EQ(settings.GetStyle(AX_Settings::kBoundaryStyle).GetFillColour(), red);
    EXPECT_EQ(settings.GetStyle(AX_Settings::kNoteStyle).GetFillColour(), wxColour(255, 233, 233));
    EXPECT_EQ(settings.GetStyle(AX_Settings::kPackageStyle).GetFillColour(),
              wxColour(255, 255, 210));
    EXPECT_EQ(settings.GetStyle(AX_Settings::kLineStyle).GetLineColour(), wxColour(0, 0, 255));
    EXPECT_EQ(settings.GetStyle(AX_Settings::kElementStyle).GetLineColour(), wxColour(0, 0, 0));
    // The text is kept beside the colour parsed from it.
    EXPECT_EQ(settings.elemFillCol, "255,0,0");
}

TEST_F(Settings, MalformedColourTextGivesThatColoursDefault)
{
    AX_Settings settings;
    AX_ConfigRec record;
    // A colour name is malformed here, as only comma-separated numbers are accepted; the field
    // falls back to its own default, 215,235,230.
    record.statFillCol = "green";
    record.backgroundCol = "";
    settings.Assign(record);
    EXPECT_EQ(settings.GetColour(AX_Settings::kStateFillColour), wxColour(215, 235, 230));
    EXPECT_EQ(settings.GetColour(AX_Settings::kBackgroundColour), wxColour(245, 245, 245));
}

TEST_F(Settings, BackgroundPenAndBrushOfTheFrameworkTakeTheBackgroundColour)
{
    AX_Settings settings;
    AX_ConfigRec record;
    record.backgroundCol = "10,20,30";
    settings.Assign(record);
    // Assigned twice on purpose: the second call has to replace the pen and brush that the first
    // one already put in place.
    settings.Assign(record);
    ASSERT_TRUE(g_oglWhiteBackgroundPen && g_oglWhiteBackgroundBrush);
    EXPECT_EQ(g_oglWhiteBackgroundPen->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(g_oglWhiteBackgroundPen->GetWidth(), 1);
    EXPECT_EQ(g_oglWhiteBackgroundPen->GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(g_oglWhiteBackgroundBrush->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(g_oglWhiteBackgroundBrush->GetStyle(), wxBRUSHSTYLE_SOLID);
}

TEST_F(Settings, MemberTextsWrapAtTheAssignedWidth)
{
    // 58 characters long: it stays whole at the default width and must break once the width is 40.
    const wxString text = "first_parameter, second_parameter, third_parameter, fourth";
    AX_Settings settings;
    AX_ConfigRec record;
    settings.Assign(record);
    int column = 0;
    EXPECT_EQ(WrapMemberText(text, column).Find(kMemberContinuation), wxNOT_FOUND);

    record.maxSigWid = 40;
    settings.Assign(record);
    EXPECT_EQ(MaxMemberWidth(), 40);
    // Reset so that both calls start wrapping from the same column and differ only in the width.
    column = 0;
    EXPECT_NE(WrapMemberText(text, column).Find(kMemberContinuation), wxNOT_FOUND);
}

TEST_F(Settings, WrittenSettingsAreReadBack)
{
    const wxString path = m_dir.File("settings.conf");
    {
        // The block ends the first settings object and its configuration before the file is opened
        // again, so the values below can come only from the file.
        AX_Settings settings;
        ReadEmpty(settings);
        // A negative width must survive the round trip with its sign.
        settings.frameWidth = -900;
        settings.frameHeight = 600;
        settings.userName = "ann";
        // Set directly, without Assign, so the colour table isn't refreshed here. Write saves the
        // text, and the later Read makes the colour and the node style from it.
        settings.nodeFillCol = "1,2,3";
        settings.sortMembers = true;
        auto config = OpenConfig(path);
        EXPECT_TRUE(settings.Write(*config));
        config->Flush();
    }
    AX_Settings reread;
    auto config = OpenConfig(path);
    EXPECT_TRUE(reread.Read(*config));
    EXPECT_EQ(reread.frameWidth, -900);
    EXPECT_EQ(reread.frameHeight, 600);
    EXPECT_EQ(reread.userName, "ann");
    EXPECT_TRUE(reread.sortMembers);
    EXPECT_EQ(reread.GetColour(AX_Settings::kNodeFillColour), wxColour(1, 2, 3));
    EXPECT_EQ(reread.GetStyle(AX_Settings::kNodeStyle).GetFillColour(), wxColour(1, 2, 3));

    // A fresh copy holds the same values, so Differs is false until one field of it changes.
    AX_ConfigRec copy;
    reread.CopyValuesTo(copy);
    EXPECT_FALSE(AX_Settings::Differs(reread, copy));
    copy.compFillCol = "0,0,1";
    EXPECT_TRUE(AX_Settings::Differs(reread, copy));
}

struct ColourCase
{
    const char* text;
    wxColour colour;
    const char* formatted;
};

// GoogleTest finds this overload through the argument's namespace and prints the text in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class SettingsColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SettingsColour, TextAndColourConvert)
{
    const ColourCase c = GetParam();
    // The fallback is 1,1,1 rather than black, so a failed parse can't be mistaken for the valid
    // text 0,0,0.
    const wxColour colour = AX_Settings::ParseColour(c.text, wxColour(1, 1, 1));
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(AX_Settings::FormatColour(colour), c.formatted);
}

// A component over 255 wraps instead of being refused: 300 - 256 = 44. Semicolons in place of
// commas make the text malformed and give the fallback.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsColour,
                         ::testing::Values(ColourCase{"255,128,0", wxColour(255, 128, 0), "255,128,0"},
                                           ColourCase{"300,0,0", wxColour(44, 0, 0), "44,0,0"},
                                           ColourCase{"0,0,0", wxColour(0, 0, 0), "0,0,0"},
                                           ColourCase{"", wxColour(1, 1, 1), "1,1,1"},
                                           ColourCase{"9;9;9", wxColour(1, 1, 1), "1,1,1"}));

} // namespace
