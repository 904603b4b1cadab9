#include "model/MUuidPresence.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Own-form uuids for even numbers, texts of another form for odd ones.
wxString Uuid(int n)
{
    if (n % 2)
        return wxString::Format("other-%d", n);
    return wxString::Format("kv:%08x-0000-4000-8000-%012d", n * 7919, n);
}

// Random adds and removes over five maps, enough to grow the table several
// times and to rebuild it over uuids that left every map; after each round
// every uuid's maps match a plain reference.
TEST(UuidPresence, MapsOfEveryUuidFollowAddsAndRemoves)
{
    MUuidPresence presence;
    std::map<int, unsigned> reference;
    std::mt19937 random(26);
    constexpr int kUuids = 4000;
    auto check = [&] {
        for (int n = 0; n < kUuids; ++n) {
            const wxString uuid = Uuid(n);
            const auto found = reference.find(n);
            ASSERT_EQ(presence.MapsOf(MUuidMap::KeyOf(uuid)), found == reference.end() ? 0u : found->second)
                << n;
        }
    };
    for (int round = 0; round < 6; ++round) {
        // Room made midway, over uuids that left every map, changes nothing.
        if (round == 3)
            presence.Reserve(3 * kUuids);
        for (int step = 0; step < 6000; ++step) {
            const int n = static_cast<int>(random() % kUuids);
            const unsigned map = random() % 5;
            const wxString uuid = Uuid(n);
            if (random() % 3 == 0) {
                presence.Remove(MUuidMap::KeyOf(uuid), map);
                auto found = reference.find(n);
                if (found != reference.end() && (found->second &= ~(1u << map)) == 0)
                    reference.erase(found);
            } else {
                presence.Add(MUuidMap::KeyOf(uuid), map);
                reference[n] |= 1u << map;
            }
        }
        check();
    }
    presence.Clear();
    EXPECT_EQ(presence.MapsOf(MUuidMap::KeyOf(Uuid(2))), 0u);
    // Removing what was never added changes nothing.
    presence.Remove(MUuidMap::KeyOf(Uuid(4)), 1);
    presence.Add(MUuidMap::KeyOf(Uuid(4)), 3);
    presence.Remove(MUuidMap::KeyOf(Uuid(4)), 1);
    EXPECT_EQ(presence.MapsOf(MUuidMap::KeyOf(Uuid(4))), 1u << 3);
}

// A table for a model of this size lives in huge-page storage, and a reserve
// far too small for it or far too large gives the same answers.
TEST(UuidPresence, ModelSizedTableAnswersForEveryUuidWhateverWasReserved)
{
    constexpr int kCount = 120000;
    for (const std::size_t reserved : {std::size_t(0), std::size_t(kCount / 3), std::size_t(8 * kCount)}) {
        MUuidPresence presence;
        presence.Reserve(reserved);
        for (int n = 0; n < kCount; ++n)
            presence.Add(MUuidMap::KeyOf(Uuid(n)), static_cast<unsigned>(n % 5));
        for (int n = 0; n < kCount; n += 3)
            presence.Remove(MUuidMap::KeyOf(Uuid(n)), static_cast<unsigned>(n % 5));
        for (int n = 0; n < kCount + 10; ++n) {
            const unsigned expected = n >= kCount || n % 3 == 0 ? 0u : 1u << (n % 5);
            ASSERT_EQ(presence.MapsOf(MUuidMap::KeyOf(Uuid(n))), expected) << reserved << " " << n;
        }
    }
}

} // namespace
