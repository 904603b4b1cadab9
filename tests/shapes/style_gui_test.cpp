/*
 * Checks the colours, font and custom flag a style carries, and the brush and pen it gives out.
 * The fixture starts and stops the OGL framework around each test, since the normal font that a
 * default style answers with exists only between those two calls. Fonts are shared by address, so
 * each test that makes its own font declares it before the styles that point to it.
 */
#include "shapes/AX_Style.h"

#include "shapes_framework/OglGeometry.h"

#include <gtest/gtest.h>
#include <wx/font.h>

#include <memory>

namespace {

class Style : public ::testing::Test
{
protected:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override { wxOGLCleanUp(); }
};

TEST_F(Style, DefaultIsWhiteFillBlackLinesAndTheNormalFont)
{
    const AX_Style style;
    EXPECT_EQ(style.GetFillColour(), wxColour(255, 255, 255));
    EXPECT_EQ(style.GetLineColour(), wxColour(0, 0, 0));
    EXPECT_EQ(style.GetTextColour(), wxColour(0, 0, 0));
    EXPECT_EQ(style.GetFont(), g_oglNormalFont);
    EXPECT_FALSE(style.IsCustom());
}

// A class default style lives as long as the program, while the framework
// may be stopped and started again (as between tests): a default style then
// gives the new normal font, never the freed one.
TEST_F(Style, DefaultStyleFollowsTheFrameworkStartedAgain)
{
    // No font is passed here, so GetFont has to look up the current normal font on each call; a
    // pointer stored now would dangle after the clean-up below.
    const AX_Style style;
    wxOGLCleanUp();
    EXPECT_EQ(style.GetFont(), nullptr);
    // Also leaves the framework running for the clean-up in TearDown.
    wxOGLInitialize();
    ASSERT_NE(g_oglNormalFont, nullptr);
    EXPECT_EQ(style.GetFont(), g_oglNormalFont);
    const AX_Style copy = style;
    EXPECT_EQ(copy.GetFont(), g_oglNormalFont);
}

TEST_F(Style, EqualityComparesColoursAndCustomFlagButNotTheFont)
{
    // Differs from the normal font on purpose, so the equality below can hold only if fonts are
    // ignored.
    wxFont other(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
    const AX_Style a(*wxRED, *wxBLUE, *wxGREEN, g_oglNormalFont);
    const AX_Style b(*wxRED, *wxBLUE, *wxGREEN, &other);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsCustom());

    AX_Style custom = a;
    custom.SetCustom(true);
    EXPECT_TRUE(a != custom);

    // The arguments run fill, line, text; each of these three styles differs from the first in one
    // colour only.
    const AX_Style differentText(*wxRED, *wxBLUE, *wxBLACK, g_oglNormalFont);
    const AX_Style differentLine(*wxRED, *wxBLACK, *wxGREEN, g_oglNormalFont);
    const AX_Style differentFill(*wxBLACK, *wxBLUE, *wxGREEN, g_oglNormalFont);
    EXPECT_TRUE(a != differentText);
    EXPECT_TRUE(a != differentLine);
    EXPECT_TRUE(a != differentFill);
}

TEST_F(Style, CopiesShareTheFontWhichOutlivesThem)
{
    auto font = std::make_unique<wxFont>(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                         wxFONTWEIGHT_NORMAL);
    AX_Style original(*wxRED, *wxBLUE, *wxGREEN, font.get());
    original.SetCustom(true);
    {
        // Lives on the heap and dies with the assigned style at the end of the block, so a
        // destructor that freed the font would break the checks after it.
        auto copy = std::make_unique<AX_Style>(original);
        EXPECT_EQ(copy->GetFont(), font.get());
        EXPECT_TRUE(copy->IsCustom());
        AX_Style assigned;
        assigned = *copy;
        EXPECT_TRUE(assigned == original);
        EXPECT_EQ(assigned.GetFont(), font.get());
    }
    ASSERT_TRUE(font->IsOk());
    EXPECT_EQ(original.GetFont()->GetPointSize(), 9);
}

TEST_F(Style, BrushAndPenComeFromTheSharedListsInTheStyleColours)
{
    const AX_Style style(wxColour(10, 20, 30), wxColour(40, 50, 60), *wxBLACK, g_oglNormalFont);
    const wxBrush* brush = style.GetBrush();
    const wxPen* pen = style.GetPen();
    ASSERT_TRUE(brush && pen);
    EXPECT_EQ(brush->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(brush->GetStyle(), wxBRUSHSTYLE_SOLID);
    EXPECT_EQ(pen->GetColour(), wxColour(40, 50, 60));
    EXPECT_EQ(pen->GetWidth(), 1);
    EXPECT_EQ(pen->GetStyle(), wxPENSTYLE_SOLID);
    // Compares addresses, not colours: the list owns the brush, so a caller must not delete it.
    EXPECT_EQ(style.GetBrush(), brush) << "the list hands out one brush per colour";
}

} // namespace
