// The bytes a drag carries in the "kvelement" format: 40 bytes, the text
// followed by zero bytes, never more than 39 characters of text.

#include "diagrams/AX_DnDMElementDataObject.h"
#include "model/MClass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the bytes a drag source writes and what a receiver reads back from them. PayloadOf
// extracts the 40 bytes and Padded builds the expected ones, so each comparison covers the text
// and its zero filling together. The tests go from an empty object through a full-length uuid sent
// from one object to another, up to a table of SetData inputs that are too long, cut short or hold
// a zero byte.
const wxDataFormat kFormat(AX_DnDMElementDataObject::kFormatName);

std::string PayloadOf(const AX_DnDMElementDataObject& data)
{
    // Filled with 'x' beforehand, so a byte that GetDataHere leaves unwritten differs from the
    // zeros Padded expects.
    std::string bytes(AX_DnDMElementDataObject::kPayloadSize, 'x');
    EXPECT_TRUE(data.GetDataHere(kFormat, bytes.data()));
    return bytes;
}

std::string Padded(const std::string& text)
{
    // The text may be at most 40 characters, since the unsigned subtraction would wrap beyond
    // that; 39 characters get one zero byte.
    return text + std::string(AX_DnDMElementDataObject::kPayloadSize - text.size(), '\0');
}

TEST(DnDMElementDataObject, OffersOnlyItsOwnFormatOf40Bytes)
{
    AX_DnDMElementDataObject data;
    EXPECT_EQ(data.GetFormatCount(), 1u);
    wxDataFormat formats[1];
    data.GetAllFormats(formats);
    EXPECT_EQ(formats[0].GetId(), "kvelement");
    EXPECT_EQ(data.GetPreferredFormat().GetId(), "kvelement");
    EXPECT_EQ(data.GetDataSize(kFormat), 40u);
    EXPECT_EQ(PayloadOf(data), Padded(""));
    char buffer[40];
    EXPECT_FALSE(data.GetDataHere(wxDataFormat(wxDF_TEXT), buffer));
    EXPECT_FALSE(data.SetData(wxDataFormat(wxDF_TEXT), 3, "abc"));
}

TEST(DnDMElementDataObject, AnElementUuidArrivesWholeWithOneZeroByte)
{
    MClass element(MKind::Class, "Order");
    element.SetUuid("kv:0123456789abcdef0123456789abcdef0123");
    // 3 characters of prefix and 36 digits make 39, the longest text that still leaves room for a
    // zero byte.
    ASSERT_EQ(element.GetUuid().length(), 39u);
    AX_DnDMElementDataObject sent(element);
    const std::string bytes = PayloadOf(sent);
    EXPECT_EQ(bytes, Padded("kv:0123456789abcdef0123456789abcdef0123"));

    AX_DnDMElementDataObject received;
    ASSERT_TRUE(received.SetData(kFormat, bytes.size(), bytes.data()));
    EXPECT_EQ(received.GetText(), element.GetUuid());
}

TEST(DnDMElementDataObject, APaletteToolArrivesAsTyped)
{
    AX_DnDMElementDataObject sent(wxString("@Message (asynch)"));
    EXPECT_EQ(PayloadOf(sent), Padded("@Message (asynch)"));
    EXPECT_EQ(sent.GetText(), "@Message (asynch)");
}

struct SetDataCase
{
    std::string buffer;
    size_t length;
    std::string text;
};

class DnDSetData : public ::testing::TestWithParam<SetDataCase>
{
};

// Only the given length is read, up to the first zero byte and at most 39
// bytes, and the payload always ends in zero bytes.
TEST_P(DnDSetData, KeepsAtMost39BytesOfTheGivenLength)
{
    const SetDataCase c = GetParam();
    // Starts with a longer text, so leftovers of it would show up behind a shorter new one.
    AX_DnDMElementDataObject data(wxString("previous text"));
    ASSERT_TRUE(data.SetData(kFormat, c.length, c.buffer.data()));
    EXPECT_EQ(PayloadOf(data), Padded(c.text));
    EXPECT_EQ(data.GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DnDSetData,
    ::testing::Values(SetDataCase{"kv:short", 8, "kv:short"},
                      SetDataCase{"kv:shortXYZ", 8, "kv:short"},
                      SetDataCase{std::string("ab\0cd", 5), 5, "ab"},
                      SetDataCase{"", 0, ""},
                      SetDataCase{std::string(45, 'a'), 45, std::string(39, 'a')},
                      SetDataCase{std::string(40, 'b'), 40, std::string(39, 'b')}));

} // namespace
