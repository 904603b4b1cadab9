#include "model/MUuidMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Stand-ins for elements: the map only keeps and returns the pointers.
MElement* Fake(int n)
{
    return reinterpret_cast<MElement*>(static_cast<std::uintptr_t>(n) * 16 + 16);
}

wxString Uuid(int n)
{
    return wxString::Format("kv:%08x-0000-4000-8000-%012d", n * 7919, n);
}

// Inserts, erases and re-inserts enough uuids to grow the table several times
// and to empty slots in the middle of probe runs, and checks every look-up and
// the insertion order against a plain reference after each phase.
TEST(UuidMap, LookupsAndOrderSurviveGrowthAndErasing)
{
    MUuidMap map;
    std::map<wxString, MElement*> reference;
    std::vector<wxString> order;
    auto check = [&] {
        ASSERT_EQ(map.Size(), reference.size());
        std::vector<wxString> walked;
        for (const auto& entry : map) {
            walked.push_back(entry.Uuid());
            EXPECT_EQ(entry.element, reference[entry.Uuid()]);
        }
        EXPECT_EQ(walked, order);
        for (int n = 0; n < 3000; ++n) {
            const auto found = reference.find(Uuid(n));
            EXPECT_EQ(map.Find(Uuid(n)), found == reference.end() ? nullptr : found->second) << n;
        }
    };
    for (int n = 0; n < 2000; ++n) {
        ASSERT_TRUE(map.Insert(Uuid(n), Fake(n)));
        reference[Uuid(n)] = Fake(n);
        order.push_back(Uuid(n));
    }
    EXPECT_FALSE(map.Insert(Uuid(5), Fake(99999)));  // the first entry stays
    check();
    for (int n = 0; n < 2000; n += 3) {
        ASSERT_TRUE(map.Erase(Uuid(n)));
        reference.erase(Uuid(n));
        order.erase(std::find(order.begin(), order.end(), Uuid(n)));
    }
    EXPECT_FALSE(map.Erase(Uuid(0)));
    EXPECT_FALSE(map.Erase(Uuid(2500)));
    check();
    // Making room over erased entries keeps every entry and the order.
    map.Reserve(6000);
    check();
    for (int n = 0; n < 2500; n += 2) {
        if (reference.count(Uuid(n)))
            continue;
        ASSERT_TRUE(map.Insert(Uuid(n), Fake(n + 1)));
        reference[Uuid(n)] = Fake(n + 1);
        order.push_back(Uuid(n));
    }
    check();
    // Erasing most entries makes the map drop the erased ones from its array;
    // order and look-ups stay.
    for (int n = 0; n < 2500; ++n) {
        if (n % 10 == 0 || !reference.count(Uuid(n)))
            continue;
        ASSERT_TRUE(map.Erase(Uuid(n)));
        reference.erase(Uuid(n));
        order.erase(std::find(order.begin(), order.end(), Uuid(n)));
    }
    check();
    for (int n = 1; n < 2500; n += 10) {
        ASSERT_TRUE(map.Insert(Uuid(n), Fake(n + 2)));
        reference[Uuid(n)] = Fake(n + 2);
        order.push_back(Uuid(n));
    }
    check();
    map.Clear();
    reference.clear();
    order.clear();
    check();
    EXPECT_TRUE(map.Insert(Uuid(1), Fake(1)));
    EXPECT_EQ(map.Find(Uuid(1)), Fake(1));
}

// Uuids of the program's own form are kept as values, any other text as text;
// a walk must give back every key exactly as filed, and texts that differ only
// in case or form must never meet.
TEST(UuidMap, KeysOfEveryFormKeepTheirExactText)
{
    const std::vector<wxString> keys = {
        "kv:0123abcd-ef01-4567-89ab-cdef01234567",
        "kv:0123ABCD-EF01-4567-89AB-CDEF01234567",  // upper case: another key
        "kv:0123abcd-ef01-4567-89ab-cdef0123456",   // one digit short
        "kv:0123abcd-ef01-4567-89ab-cdef012345670", // one digit more
        "kv:0123abcd_ef01-4567-89ab-cdef01234567",  // no dash where one belongs
        "xx:0123abcd-ef01-4567-89ab-cdef01234567",
        "kv:00000000-0000-0000-0000-000000000000",
        "kv:ffffffff-ffff-ffff-ffff-ffffffffffff",
        "abstract",
        wxString::FromUTF8("kv:\xc3\xa9"),
        // The length and dashes of the own form, one digit not ASCII.
        wxString::FromUTF8("kv:0123abcd-ef01-4567-89ab-cdef0123456\xc3\xa9"),
    };
    MUuidMap map;
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(map.Insert(keys[i], Fake(static_cast<int>(i) + 1))) << keys[i];
    std::vector<wxString> walked;
    for (const auto& entry : map)
        walked.push_back(entry.Uuid());
    EXPECT_EQ(walked, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(map.Find(keys[i]), Fake(static_cast<int>(i) + 1)) << keys[i];
        const MUuidMap::Key key = MUuidMap::KeyOf(keys[i]);
        EXPECT_EQ(map.Find(key), Fake(static_cast<int>(i) + 1)) << keys[i];
        // A key read from a field is the key of its text.
        const MText field(keys[i]);
        wxString text;
        const MUuidMap::Key fromField = MUuidMap::KeyOf(field, text);
        EXPECT_EQ(fromField.hash, key.hash) << keys[i];
        EXPECT_EQ(fromField.text != nullptr, key.text != nullptr) << keys[i];
        EXPECT_EQ(map.Find(fromField), Fake(static_cast<int>(i) + 1)) << keys[i];
    }
    // Filed and erased by keys from fields, the entries keep their texts.
    MUuidMap byField;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const MText field(keys[i]);
        wxString text;
        ASSERT_TRUE(byField.Insert(MUuidMap::KeyOf(field, text), Fake(static_cast<int>(i) + 1)));
    }
    std::vector<wxString> walkedByField;
    for (const auto& entry : byField)
        walkedByField.push_back(entry.Uuid());
    EXPECT_EQ(walkedByField, keys);
    for (const wxString& uuid : keys) {
        const MText field(uuid);
        wxString text;
        EXPECT_TRUE(byField.Erase(MUuidMap::KeyOf(field, text))) << uuid;
        EXPECT_EQ(byField.Find(uuid), nullptr) << uuid;
    }
    EXPECT_TRUE(byField.Empty());
    EXPECT_EQ(map.Find("kv:0123abcd-ef01-4567-89ab-cdef01234568"), nullptr);
    EXPECT_EQ(map.Find("ABSTRACT"), nullptr);
    ASSERT_TRUE(map.Erase(keys[0]));
    EXPECT_EQ(map.Find(keys[0]), nullptr);
    EXPECT_EQ(map.Find(keys[1]), Fake(2));
}

// A model-sized map: its tables outgrow the ordinary heap (huge-page storage)
// and shrink back into it when most entries go; every look-up, the order and
// the walk's texts stay right through both moves.
TEST(UuidMap, ModelSizedTablesKeepEveryEntryAcrossGrowthAndShrinking)
{
    constexpr int kCount = 150000;
    auto uuid = [](int n) { return n % 5 == 0 ? wxString::Format("other-%d", n) : Uuid(n); };
    MUuidMap map;
    map.Reserve(kCount / 2);  // too small: the map grows past it
    for (int n = 0; n < kCount; ++n)
        ASSERT_TRUE(map.Insert(uuid(n), Fake(n)));
    ASSERT_EQ(map.Size(), static_cast<std::size_t>(kCount));
    for (int n = 0; n < kCount; n += 7)
        ASSERT_EQ(map.Find(uuid(n)), Fake(n)) << n;
    EXPECT_EQ(map.Find(uuid(kCount)), nullptr);
    // All but one in a hundred go; the survivors keep their order.
    for (int n = 0; n < kCount; ++n) {
        if (n % 100 != 0) {
            ASSERT_TRUE(map.Erase(uuid(n))) << n;
        }
    }
    int expected = 0;
    for (const auto& entry : map) {
        ASSERT_EQ(entry.Uuid(), uuid(expected));
        EXPECT_EQ(entry.element, Fake(expected));
        expected += 100;
    }
    EXPECT_EQ(expected, kCount);
    for (int n = 0; n < kCount; n += 50)
        EXPECT_EQ(map.Find(uuid(n)), n % 100 == 0 ? Fake(n) : nullptr) << n;
    // Far more room than needed changes nothing either.
    map.Reserve(4 * kCount);
    EXPECT_EQ(map.Find(uuid(300)), Fake(300));
    EXPECT_EQ(map.Size(), static_cast<std::size_t>(kCount / 100));
}

// A uuid given as a file's bytes has the key its text has when it is of the
// program's own form, and no key otherwise.
TEST(UuidMap, KeyOfOwnFormBytesMatchesTheKeyOfTheText)
{
    const std::string own = Uuid(42).ToStdString();
    MUuidMap::Key key;
    ASSERT_TRUE(MUuidMap::KeyOfOwnForm(own, key));
    const MUuidMap::Key expected = MUuidMap::KeyOf(Uuid(42));
    EXPECT_EQ(key.text, nullptr);
    EXPECT_EQ(key.high, expected.high);
    EXPECT_EQ(key.low, expected.low);
    EXPECT_EQ(key.hash, expected.hash);
    MUuidMap map;
    ASSERT_TRUE(map.Insert(Uuid(42), Fake(42)));
    EXPECT_EQ(map.Find(key), Fake(42));
    std::string upper = own;
    upper[5] = 'A';
    for (const std::string& other : std::vector<std::string>{std::string(), own.substr(0, 38), own + "0", upper,
                                     "kv:0000000g-0000-4000-8000-000000000042",
                                     "kv:00000000+0000-4000-8000-000000000042", std::string("kv:\xC3\xA9") + own.substr(5)})
        EXPECT_FALSE(MUuidMap::KeyOfOwnForm(other, key)) << other;
}

// The bytes of a uuid are read several digits at a time, the characters of a
// text one by one: both forms accept exactly the same texts with the same
// value, whatever byte stands at whatever place.
TEST(UuidMap, BytesAndCharactersOfAUuidGiveOneValue)
{
    const std::vector<std::string> uuids = {"kv:00000000-0000-0000-0000-000000000000",
                                            "kv:ffffffff-ffff-ffff-ffff-ffffffffffff",
                                            "kv:0123abcd-4567-89ef-a0b1-c2d3e4f56789",
                                            "kv:f9e8d7c6-b5a4-3921-0fed-cba987654321"};
    for (const std::string& uuid : uuids) {
        for (std::size_t at = 0; at < uuid.size(); ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string bytes = uuid;
                bytes[at] = static_cast<char>(byte);
                const wxString text(bytes.data(), wxConvISO8859_1, bytes.size());
                ASSERT_EQ(text.length(), bytes.size());
                const MUuidMap::Key wide = MUuidMap::KeyOf(text);
                MUuidMap::Key narrow;
                const bool read = MUuidMap::KeyOfOwnForm(bytes, narrow);
                ASSERT_EQ(read, wide.text == nullptr) << at << " " << byte;
                if (read) {
                    ASSERT_EQ(narrow.high, wide.high) << at << " " << byte;
                    ASSERT_EQ(narrow.low, wide.low) << at << " " << byte;
                }
            }
        }
    }
    MUuidMap::Key key;
    ASSERT_TRUE(MUuidMap::KeyOfOwnForm(uuids[2], key));
    EXPECT_EQ(key.high, 0x0123abcd456789efull);
    EXPECT_EQ(key.low, 0xa0b1c2d3e4f56789ull);
}

// A kept key stands in only for its very text: every other text, however
// close, gets the key it would get without the cache, as a wxString and as an
// element field alike.
TEST(UuidMap, KeptKeyIsTakenOnlyForItsOwnText)
{
    const wxString kept = Uuid(42);
    MUuidKeyCache cache;
    MUuidMap::Key key;
    // Nothing kept yet, and texts of other forms are never kept.
    EXPECT_EQ(cache.KeyOf(kept).hash, MUuidMap::KeyOf(kept).hash);
    EXPECT_FALSE(cache.Keep("kv:0000000g-0000-4000-8000-000000000042", key));
    EXPECT_FALSE(cache.Keep("plain", key));
    ASSERT_TRUE(cache.Keep(kept.ToStdString(), key));
    EXPECT_EQ(key.hash, MUuidMap::KeyOf(kept).hash);
    // Stays kept after a refused text.
    EXPECT_FALSE(cache.Keep(std::string(), key));

    wxString lastDigit = kept;
    lastDigit.Last() = '3';
    wxString firstDigit = kept;
    firstDigit[3] = '1';
    wxString upper = kept;
    upper[5] = 'A';
    wxString wide = kept;
    wide[20] = wxUniChar(0x100 + '0');  // the same low byte as the digit it replaces
    const wxString texts[] = {kept, lastDigit, firstDigit, upper, wide, kept.Left(38), kept + "0",
                              wxString(), "a-uuid-of-another-form"};
    for (const wxString& text : texts) {
        const MUuidMap::Key expected = MUuidMap::KeyOf(text);
        const MUuidMap::Key fromText = cache.KeyOf(text);
        wxString copy;
        const MText field(text);
        const MUuidMap::Key fromField = cache.KeyOf(field, copy);
        for (const MUuidMap::Key& got : {fromText, fromField}) {
            EXPECT_EQ(got.hash, expected.hash) << text;
            EXPECT_EQ(got.high, expected.high) << text;
            EXPECT_EQ(got.low, expected.low) << text;
            EXPECT_EQ(got.text == nullptr, expected.text == nullptr) << text;
        }
        if (fromField.text) {
            EXPECT_EQ(*fromField.text, text);
        }
    }
    cache.Forget();
    EXPECT_EQ(cache.KeyOf(lastDigit).low, MUuidMap::KeyOf(lastDigit).low);
}

TEST(UuidMap, EmptyUuidIsAKeyLikeAnyOther)
{
    MUuidMap map;
    EXPECT_EQ(map.Find(wxString()), nullptr);
    EXPECT_FALSE(map.Erase(wxString()));
    EXPECT_TRUE(map.Insert(wxString(), Fake(1)));
    EXPECT_EQ(map.Find(wxString()), Fake(1));
    EXPECT_EQ(map.Find("kv:"), nullptr);
    EXPECT_TRUE(map.Erase(wxString()));
    EXPECT_TRUE(map.Empty());
}

} // namespace
