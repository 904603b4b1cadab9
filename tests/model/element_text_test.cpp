#include "model/MText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

wxString Wide(std::initializer_list<wchar_t> characters)
{
    return wxString(std::wstring(characters));
}

// Texts of every kind a field may hold: ASCII of the program's own forms,
// characters beyond ASCII in one, two, three and four UTF-8 bytes, an
// embedded zero, the last ASCII character and the first beyond it, and a
// lone surrogate value, which no UTF-8 form holds but a `wxString` can.
std::vector<wxString> Samples()
{
    return {wxString(),
            "a",
            "kv:0c4f61a2-3e7b-4b1c-9d2e-5f6a7b8c9d0e",
            "Name with spaces",
            Wide({L'd', 0xE9, L'j', 0xE0}),
            Wide({0x4E2D, 0x6587}),
            Wide({0x1F600}),
            Wide({L'a', 0, L'b'}),
            Wide({L'a', 0}),
            Wide({0x7F}),
            Wide({0x80}),
            Wide({L'x', 0xD800, L'y'}),
            // Lengths around the longest text kept in the field itself, and
            // around the step where a narrow text's length no longer fits its
            // first byte, and a long wide text.
            "abcdefg",
            "abcdefgh",
            wxString('a', 253),
            wxString('a', 254),
            wxString('a', 255),
            wxString('a', 300),
            wxString(wxUniChar(0xE9), 300)};
}

TEST(ElementText, EveryTextReadsBackAsItWasStored)
{
    for (const wxString& sample : Samples()) {
        const MText text(sample);
        EXPECT_EQ(text.ToString(), sample);
        EXPECT_EQ(wxString(text), sample);
        EXPECT_EQ(text.length(), sample.length());
        EXPECT_EQ(text.empty(), sample.empty());
        EXPECT_TRUE(text == sample);
        EXPECT_TRUE(sample == text);
        EXPECT_FALSE(text != sample);
        EXPECT_FALSE(text == sample + "z");
        EXPECT_FALSE(text == MText(sample + "z"));
        const wxCharBuffer bytes = text.utf8_str();
        const wxScopedCharBuffer expected = sample.utf8_str();
        EXPECT_EQ(std::string(bytes.data(), bytes.length()),
                  std::string(expected.data(), expected.length()));
        EXPECT_EQ(text.ToUtf8String(), std::string(expected.data(), expected.length()));
        // Appended after a text of its own, and to an empty one.
        wxString appended = Wide({L'<', 0xE9, L'>'});
        text.AppendTo(appended);
        EXPECT_EQ(appended, Wide({L'<', 0xE9, L'>'}) + sample);
        wxString alone;
        text.AppendTo(alone);
        EXPECT_EQ(alone, sample);
    }
}

TEST(ElementText, EqualTextsCompareEqualHoweverTheyWereMade)
{
    const std::vector<wxString> samples = Samples();
    for (size_t i = 0; i < samples.size(); ++i) {
        for (size_t j = 0; j < samples.size(); ++j) {
            const MText a(samples[i]);
            MText b;
            b = samples[j];
            EXPECT_EQ(a == b, i == j) << i << " " << j;
            if (i == j) {
                EXPECT_EQ(a.HashCode(), b.HashCode()) << i;
            }
            EXPECT_EQ(a == samples[j], i == j) << i << " " << j;
        }
        const wxScopedCharBuffer utf8 = samples[i].utf8_str();
        if (samples[i] == wxString::FromUTF8(utf8.data(), utf8.length())) {
            const MText read = MText::FromUtf8(utf8.data(), utf8.length());
            EXPECT_TRUE(read == MText(samples[i])) << i;
            EXPECT_EQ(read.ToUtf8String(), std::string(utf8.data(), utf8.length())) << i;
        }
    }
}

// Texts of every length up to a few blocks of sixteen, all ASCII or with one
// character beyond ASCII at each position in turn (in the Latin-1 range, past
// it, and one whose low seven bits alone would read as ASCII): each is stored
// narrow exactly when it is all ASCII and reads back as it was; the byte forms
// agree; the narrow text equals none of those texts, nor one with another
// ASCII character in one place.
TEST(ElementText, AsciiIsFoundAtEveryLengthAndPosition)
{
    for (size_t length = 0; length <= 70; ++length) {
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
            bytes += static_cast<char>('!' + (i * 7) % 90);
        const wxString ascii = wxString::FromAscii(bytes.c_str());
        ASSERT_EQ(ascii.length(), length);
        const MText plain(ascii);
        EXPECT_EQ(plain.ToString(), ascii) << length;
        EXPECT_EQ(plain.AsciiData() != nullptr, length > 0) << length;
        if (length > 0) {
            EXPECT_EQ(std::string(plain.AsciiData(), plain.length()), bytes) << length;
        }
        // Read from bytes, copied or moved, the text is the same text.
        const MText read = MText::FromUtf8(bytes.data(), bytes.size());
        EXPECT_TRUE(read == plain) << length;
        EXPECT_EQ(read.HashCode(), plain.HashCode()) << length;
        MText copy(read);
        const MText moved(std::move(copy));
        EXPECT_TRUE(moved == plain) << length;
        EXPECT_EQ(moved.ToString(), ascii) << length;
        EXPECT_TRUE(MText::IsAsciiBytes(bytes.data(), bytes.size())) << length;
        std::wstring widened(length, L'?');
        MText::WidenAscii(bytes.data(), bytes.size(), widened.data());
        EXPECT_EQ(wxString(widened), ascii) << length;
        for (size_t at = 0; at < length; ++at) {
            for (const wchar_t odd : {wchar_t(0xE9), wchar_t(0x4E2D), wchar_t(0x10041)}) {
                wxString text = ascii;
                text[at] = wxUniChar(static_cast<wxUint32>(odd));
                const MText field(text);
                EXPECT_EQ(field.ToString(), text) << length << " " << at;
                EXPECT_EQ(field.AsciiData(), nullptr) << length << " " << at;
                // The narrow text is not the one with that character in its place.
                EXPECT_FALSE(plain == text) << length << " " << at;
            }
            wxString other = ascii;
            other[at] = ascii[at] == 'q' ? 'r' : 'q';
            EXPECT_FALSE(plain == other) << length << " " << at;
            std::string odd = bytes;
            odd[at] = static_cast<char>(0x80 | odd[at]);
            EXPECT_FALSE(MText::IsAsciiBytes(odd.data(), odd.size())) << length << " " << at;
            EXPECT_TRUE(MText::FromUtf8(odd.data(), odd.size()) == wxString::FromUTF8(odd.data(), odd.size()))
                << length << " " << at;
        }
    }
}

TEST(ElementText, CopiesAndMovesKeepTheirOwnText)
{
    MText original(wxString("first"));
    MText copy(original);
    original = "second";
    EXPECT_EQ(copy.ToString(), "first");
    EXPECT_EQ(original.ToString(), "second");

    MText moved(std::move(copy));
    EXPECT_EQ(moved.ToString(), "first");
    copy = moved;
    EXPECT_EQ(copy.ToString(), "first");

    // Assigning a text its own value, directly or through a copy, keeps it.
    MText& same = moved;
    moved = same;
    EXPECT_EQ(moved.ToString(), "first");
    moved = moved.ToString();
    EXPECT_EQ(moved.ToString(), "first");
    moved += Wide({0xE9});
    EXPECT_EQ(moved.ToString(), "first" + Wide({0xE9}));

    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.ToString(), wxString());
    moved = wxString();
    EXPECT_TRUE(moved.empty());
}

// A field takes short, long, wide and empty texts in turn, by assignment,
// copy and move, and each reads back as itself; the texts it held before
// are not seen through it or through its copies.
TEST(ElementText, ShortAndLongTextsTakeEachOthersPlace)
{
    const std::vector<wxString> turns = {"int", "kv:0c4f61a2-3e7b-4b1c-9d2e-5f6a7b8c9d0e", "0..*",
                                         Wide({0xE9}), "x", wxString(), "Boolean", "Booleans"};
    MText field;
    MText previous;
    for (const wxString& turn : turns) {
        const MText copyOfPrevious(field);
        field = turn;
        EXPECT_EQ(field.ToString(), turn);
        EXPECT_EQ(field.length(), turn.length());
        EXPECT_EQ(copyOfPrevious.ToString(), previous.ToString());
        MText taken(std::move(field));
        EXPECT_TRUE(field.empty());
        EXPECT_EQ(taken.ToString(), turn);
        field = std::move(taken);
        EXPECT_EQ(field.ToString(), turn);
        MText assigned;
        assigned = field;
        EXPECT_TRUE(assigned == field);
        EXPECT_EQ(assigned.HashCode(), field.HashCode());
        previous = field;
    }
    MText a(wxString("abc"));
    MText b(wxString("abcdefghij"));
    std::swap(a, b);
    EXPECT_EQ(a.ToString(), "abcdefghij");
    EXPECT_EQ(b.ToString(), "abc");
    b += "defg";
    EXPECT_EQ(b.ToString(), "abcdefg");
    b += "h";
    EXPECT_EQ(b.ToString(), "abcdefgh");
    EXPECT_FALSE(b == MText(wxString("abcdefg")));
    EXPECT_TRUE(b.StartsWithAscii("abcdefg", 7));
    EXPECT_FALSE(MText(wxString("abc")).StartsWithAscii("abcd", 4));
    EXPECT_TRUE(MText(wxString("abc")).StartsWithAscii("ab", 2));
}

TEST(ElementText, PrintfLikeCallsTakeTheTextLikeAString)
{
    const MText ascii(wxString("Order"));
    const MText other(Wide({0x4E2D, 0x6587}));
    EXPECT_EQ(wxString::Format("%s/%s/%d", ascii, other, 3), "Order/" + Wide({0x4E2D, 0x6587}) + "/3");
}

TEST(ElementText, ForwardedQueriesAnswerAsOnTheString)
{
    const wxString plain = "Package::Class<int>";
    const MText text(plain);
    EXPECT_EQ(text.Contains("::"), plain.Contains("::"));
    EXPECT_EQ(text.StartsWith("Pack"), plain.StartsWith("Pack"));
    EXPECT_EQ(text.Find('<'), plain.Find('<'));
    EXPECT_EQ(text.Mid(9, 5), plain.Mid(9, 5));
    EXPECT_EQ(text.BeforeFirst(':'), plain.BeforeFirst(':'));
    EXPECT_EQ(text.Lower(), plain.Lower());
    ASSERT_NE(text.AsciiData(), nullptr);
    EXPECT_EQ(std::string(text.AsciiData(), text.length()), "Package::Class<int>");
    EXPECT_EQ(MText(Wide({0xE9})).AsciiData(), nullptr);
    EXPECT_EQ(MText().AsciiData(), nullptr);
}

}  // namespace
