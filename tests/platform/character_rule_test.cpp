// The one rule for characters that no file or message holds as they are,
// character by character at the edges of each range.

#include "platform/CharacterRule.h"

#include <gtest/gtest.h>

namespace {

using CharacterRule::Kind;

// One row gives a character and the kind it must sort into. The results expected of the other
// functions are worked out from the kind, so a new row needs nothing more.
struct RuleCase
{
    // Also becomes the last part of the test's name, so it must differ in every row and hold only
    // letters, digits and underscores.
    const char* name;
    char32_t character;
    Kind kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class CharacterRuleCase : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CharacterRuleCase, SortsTheCharacterAndReplacesItInEveryForm)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(CharacterRule::KindOf(c.character), c.kind);
    // Tab, line feed and carriage return are controls that a text may hold, so they count as
    // writable here.
    const bool unwritable = c.kind != Kind::Plain && c.kind != Kind::LineControl;
    EXPECT_EQ(CharacterRule::IsUnwritable(c.character), unwritable);

    // The letters on both sides show that only the character between them is touched and that a
    // zero character does not cut the text short.
    const wxString text = wxString("a") + wxUniChar(c.character) + "b";
    EXPECT_EQ(CharacterRule::Holds(text), unwritable);
    const wxString replaced = CharacterRule::Replaced(text);
    EXPECT_EQ(replaced, unwritable ? wxString(L"a\uFFFDb") : text);
    const std::string utf8 = CharacterRule::ToUtf8(text);
    // The expected literal is split before the b because a hex escape takes every hex digit that
    // follows, and b is one.
    if (unwritable)
        EXPECT_EQ(utf8, "a\xEF\xBF\xBD" "b");
    else
        EXPECT_EQ(wxString::FromUTF8(utf8), text);
    // A visible name is stricter than a file: the tab row holds nothing unwritable and keeps its
    // text, yet its visible name is a?b.
    const bool hidden = unwritable || c.kind == Kind::LineControl;
    EXPECT_EQ(CharacterRule::VisibleName(text), hidden ? wxString("a?b") : text);
}

// Ranges are tested from both sides: 0xFDCF is plain, 0xFDD0 and 0xFDEF are not, 0xFDF0 is plain
// again. The replacement character 0xFFFD is itself plain, so text already replaced stays as it is
// when replaced again.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterRuleCase,
    ::testing::Values(RuleCase{"Nul", 0x00, Kind::Control},
                      RuleCase{"Bell", 0x07, Kind::Control},
                      RuleCase{"Tab", 0x09, Kind::LineControl},
                      RuleCase{"LineFeed", 0x0A, Kind::LineControl},
                      RuleCase{"VerticalTab", 0x0B, Kind::Control},
                      RuleCase{"CarriageReturn", 0x0D, Kind::LineControl},
                      RuleCase{"Escape", 0x1B, Kind::Control},
                      RuleCase{"UnitSeparator", 0x1F, Kind::Control},
                      RuleCase{"Blank", 0x20, Kind::Plain},
                      RuleCase{"Tilde", 0x7E, Kind::Plain},
                      RuleCase{"Delete", 0x7F, Kind::Delete},
                      RuleCase{"FirstC1", 0x80, Kind::C1Control},
                      RuleCase{"NextLine", 0x85, Kind::C1Control},
                      RuleCase{"LastC1", 0x9F, Kind::C1Control},
                      RuleCase{"NoBreakSpace", 0xA0, Kind::Plain},
                      RuleCase{"BeforeSurrogates", 0xD7FF, Kind::Plain},
                      RuleCase{"HighSurrogate", 0xD800, Kind::Surrogate},
                      RuleCase{"LastHighSurrogate", 0xDBFF, Kind::Surrogate},
                      RuleCase{"LowSurrogate", 0xDC00, Kind::Surrogate},
                      RuleCase{"LastSurrogate", 0xDFFF, Kind::Surrogate},
                      RuleCase{"PrivateUse", 0xE000, Kind::Plain},
                      RuleCase{"BeforeArabicNonCharacters", 0xFDCF, Kind::Plain},
                      RuleCase{"FirstArabicNonCharacter", 0xFDD0, Kind::NonCharacter},
                      RuleCase{"LastArabicNonCharacter", 0xFDEF, Kind::NonCharacter},
                      RuleCase{"AfterArabicNonCharacters", 0xFDF0, Kind::Plain},
                      RuleCase{"ReplacementCharacter", 0xFFFD, Kind::Plain},
                      RuleCase{"ReversedByteOrderMark", 0xFFFE, Kind::NonCharacter},
                      RuleCase{"LastOfBasicPlane", 0xFFFF, Kind::NonCharacter},
                      RuleCase{"FirstSupplementary", 0x10000, Kind::Plain},
                      RuleCase{"EndOfPlaneOne", 0x1FFFE, Kind::NonCharacter},
                      RuleCase{"MusicalSymbol", 0x1D11E, Kind::Plain},
                      RuleCase{"BeforeLastNonCharacters", 0x10FFFD, Kind::Plain},
                      RuleCase{"LastOfUnicode", 0x10FFFF, Kind::NonCharacter},
                      RuleCase{"BeyondUnicode", 0x110000, Kind::BeyondUnicode}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterRule, TextWithoutSuchCharactersStaysAsItIs)
{
    // Characters of two, three and four UTF-8 bytes, with a tab and a line feed among them.
    const wxString text = wxString::FromUTF8("caf\xc3\xa9 \xe5\xad\x97 \xf0\x9f\x98\x80\ttab\nline");
    EXPECT_FALSE(CharacterRule::Holds(text));
    EXPECT_EQ(CharacterRule::Replaced(text), text);
    EXPECT_EQ(CharacterRule::ToUtf8(text), std::string(text.utf8_str()));
}

TEST(CharacterRule, EveryOneOfManyIsReplacedAndTheRestKept)
{
    // Two unwritable characters stand side by side in each group, which would show if a run were
    // merged into one mark.
    const wxString text = wxString("x") + wxUniChar(0x01) + wxUniChar(0xD800) + "y" +
                          wxUniChar(0xFFFF) + wxUniChar(0x7F) + wxString::FromUTF8("\xc3\xa9");
    EXPECT_EQ(CharacterRule::Replaced(text), wxString(L"x\uFFFD\uFFFDy\uFFFD\uFFFD\u00e9"));
    EXPECT_EQ(CharacterRule::ToUtf8(text),
              "x\xEF\xBF\xBD\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9");
    // One question mark stands for each hidden character, while the accented letter stays: a
    // visible name is not limited to ASCII.
    EXPECT_EQ(CharacterRule::VisibleName(text), wxString(L"x??y??\u00e9"));
}

} // namespace
