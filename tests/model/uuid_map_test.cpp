#include "model/MUuidMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
            walked.push_back(entry.first);
            EXPECT_EQ(entry.second, reference[entry.first]);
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
    for (int n = 0; n < 2500; n += 2) {
        if (reference.count(Uuid(n)))
            continue;
        ASSERT_TRUE(map.Insert(Uuid(n), Fake(n + 1)));
        reference[Uuid(n)] = Fake(n + 1);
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
