// The columns a character takes in a fixed-width text, by the classes of the
// Unicode character database: wide East Asian characters two, combining and
// format characters none, everything else one.

#include "docgen/TextColumns.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks the column width of single characters and of whole strings. Each ColumnCase row pairs a
// code point with its expected width, and the parameterised test sends that code point through
// CharacterColumns. A separate plain test then checks that TextColumns gives the sum over a mixed
// string, and zero for an empty one.
struct ColumnCase
{
    // Also used as the suffix of the generated test, so it must be unique in the table and made of
    // letters and digits; GoogleTest rejects spaces and hyphens.
    const char* name;
    wxUint32 character;
    size_t columns;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColumnCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* out)
{
    *out << c.name;
}

class CharacterColumnsOf : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(CharacterColumnsOf, TakesItsColumns)
{
    EXPECT_EQ(CharacterColumns(wxUniChar(GetParam().character)), GetParam().columns);
}

// Several rows sit close to each other on purpose of their widths: 0x115F takes two columns and
// 0x1161 none; 0x3000 takes two, 0x302A none and 0x303F one.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterColumnsOf,
    ::testing::Values(ColumnCase{"Letter", 'a', 1}, ColumnCase{"SoftHyphen", 0xAD, 1},
                      ColumnCase{"LatinAccented", 0xE9, 1}, ColumnCase{"CombiningAcute", 0x301, 0},
                      ColumnCase{"Greek", 0x3A9, 1}, ColumnCase{"HebrewPoint", 0x5B0, 0},
                      ColumnCase{"DevanagariSign", 0x93C, 0}, ColumnCase{"HangulInitial", 0x1100, 2},
                      ColumnCase{"HangulInitialLast", 0x115F, 2}, ColumnCase{"HangulVowel", 0x1161, 0},
                      ColumnCase{"HangulFinal", 0x11AB, 0}, ColumnCase{"ZeroWidthSpace", 0x200B, 0},
                      ColumnCase{"ZeroWidthJoiner", 0x200D, 0}, ColumnCase{"EnDash", 0x2013, 1},
                      ColumnCase{"Umbrella", 0x2614, 2}, ColumnCase{"IdeographicSpace", 0x3000, 2},
                      ColumnCase{"IdeographicToneMark", 0x302A, 0}, ColumnCase{"HalfFillSpace", 0x303F, 1},
                      ColumnCase{"HiraganaA", 0x3042, 2}, ColumnCase{"VoicingMark", 0x3099, 0},
                      ColumnCase{"KatakanaKa", 0x30AB, 2}, ColumnCase{"CircledNumber", 0x3251, 2},
                      ColumnCase{"CjkExtensionA", 0x3400, 2}, ColumnCase{"Hexagram", 0x4DC0, 1},
                      ColumnCase{"Ideograph", 0x4E2D, 2}, ColumnCase{"YiSyllable", 0xA000, 2},
                      ColumnCase{"HangulSyllable", 0xAC00, 2}, ColumnCase{"HangulLastSyllable", 0xD7A3, 2},
                      ColumnCase{"HangulExtendedVowel", 0xD7B0, 0}, ColumnCase{"PrivateUse", 0xE000, 1},
                      ColumnCase{"CompatibilityIdeograph", 0xF900, 2},
                      ColumnCase{"VariationSelector", 0xFE0F, 0}, ColumnCase{"ByteOrderMark", 0xFEFF, 0},
                      ColumnCase{"FullWidthA", 0xFF21, 2}, ColumnCase{"HalfWidthKa", 0xFF76, 1},
                      ColumnCase{"FullWidthYen", 0xFFE5, 2}, ColumnCase{"Replacement", 0xFFFD, 1},
                      ColumnCase{"MusicalSymbol", 0x1D11E, 1}, ColumnCase{"Mahjong", 0x1F004, 2},
                      ColumnCase{"Smiley", 0x1F600, 2}, ColumnCase{"Rocket", 0x1F680, 2},
                      ColumnCase{"Thermometer", 0x1F321, 1}, ColumnCase{"ExtensionB", 0x20000, 2},
                      ColumnCase{"ExtensionG", 0x30000, 2}, ColumnCase{"Tag", 0xE0041, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The widths add up as a 1, KA 2, voicing mark 0, HIEUH 2, A 0, NIEUN 0, e 1, acute 0, which makes
// 6. The literal is split before the "e" because a hex escape would otherwise take that letter as
// one more digit.
TEST(TextColumns, CountsTheTextAsShown)
{
    // "ガ한" decomposed: KA and the voicing mark, HIEUH, A and NIEUN.
    EXPECT_EQ(TextColumns(wxString::FromUTF8("a\xe3\x82\xab\xe3\x82\x99\xe1\x84\x92\xe1\x85\xa1"
                                             "\xe1\x86\xab" "e\xcc\x81")),
              6u);
    EXPECT_EQ(TextColumns(wxString()), 0u);
}

} // namespace
