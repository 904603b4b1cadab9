/*
 * Checks how text bytes turn into wide text under the character set number that a petal file
 * gives. The table covers ordinary text, bytes that have no meaning in the code page, and numbers
 * that are not known. A separate test checks which encoding is chosen for a number.
 */
#include "interchange/AX_PetalCharSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CharSetCase
{
    const char* name;
    int charSet;
    std::string bytes;
    std::wstring expected;
};

void PrintTo(const CharSetCase& c, std::ostream* os) { *os << c.name; }

class PetalCharSet : public ::testing::TestWithParam<CharSetCase> {};

TEST_P(PetalCharSet, DecodesBytesOfTheFilesCharacterSet)
{
    const CharSetCase& c = GetParam();
    const AX_PetalCharSet charSet(c.charSet);
    // Built with an explicit length, since a text with an embedded NUL would otherwise be cut
    // short.
    EXPECT_EQ(charSet.Decode(c.bytes), wxString(c.expected.data(), c.expected.size())) << charSet.EncodingName();
}

// Bytes that cannot be decoded keep their value instead of spoiling the text: the lone lead byte
// 0xce becomes U+00CE after a correctly decoded pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, PetalCharSet,
    ::testing::Values(
        CharSetCase{"AsciiUnchanged", 0, "Logical View::A", L"Logical View::A"},
        CharSetCase{"AnsiAccents", 0, "Caf\xe9 \xc4rger", L"Caf\u00e9 \u00c4rger"},
        CharSetCase{"AnsiEuroAndQuotes", 0, "\x80 \x93x\x94", L"\u20ac \u201cx\u201d"},
        // 0x81 is undefined in the ANSI code page: it keeps its value and the
        // letters around it are not lost.
        CharSetCase{"AnsiUndefinedByteKept", 0, "a\xe9\x81z", L"a\u00e9\u0081z"},
        CharSetCase{"SimplifiedChinese", 134, "\xd6\xd0\xce\xc4 Order", L"\u4e2d\u6587 Order"},
        CharSetCase{"ChineseBeyondGb2312", 134, "\x81\x40", L"\u4e02"},
        CharSetCase{"ChineseTruncatedPairKeepsLeadByte", 134, "\xd6\xd0\xce", L"\u4e2d\u00ce"},
        CharSetCase{"Cyrillic", 204, "\xc0\xe1", L"\u0410\u0431"},
        CharSetCase{"UnknownNumberIsAnsi", 99, "\xe9", L"\u00e9"},
        CharSetCase{"EmbeddedNulKept", 0, std::string("a\0\xe9", 3), std::wstring(L"a\0\u00e9", 3)}),
    [](const ::testing::TestParamInfo<CharSetCase>& info) { return std::string(info.param.name); });

// An unknown number is replaced, not remembered: 99 reports code 0.
TEST(PetalCharSet, CodePagesOfTheHeaderAreAvailableOnThisMachine)
{
    EXPECT_EQ(AX_PetalCharSet(0).EncodingName(), "CP1252");
    EXPECT_EQ(AX_PetalCharSet(134).EncodingName(), "CP936");
    EXPECT_EQ(AX_PetalCharSet(134).Code(), 134);
    EXPECT_EQ(AX_PetalCharSet(99).Code(), 0);
}

} // namespace
