/*
 * Checks MCompactList, a list with the interface of a vector that takes up a single pointer.
 * Random edits are compared step by step with a std::vector, and further tests cover adding a
 * list's own entries during growth, copying and moving, and the release of the block. Entries of
 * type unique_ptr, wxString and a counting type are used, so lost, doubled or shallowly copied
 * entries show up.
 */
#include "model/MCompactList.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Counts the entries alive, so a test sees every entry destroyed exactly once.
struct Counted
{
    static int s_alive;
    int value = 0;

    // Every constructor adds one and the destructor takes one away. A moved-from entry therefore
    // still counts until it is destroyed, and assignment leaves the count alone because no object
    // begins or ends.
    explicit Counted(int v = 0) : value(v) { ++s_alive; }
    Counted(const Counted& other) : value(other.value) { ++s_alive; }
    Counted(Counted&& other) noexcept : value(other.value) { ++s_alive; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --s_alive; }
    bool operator==(const Counted& other) const { return value == other.value; }
};
int Counted::s_alive = 0;

std::vector<int> Values(const MCompactList<std::unique_ptr<int>>& list)
{
    std::vector<int> values;
    for (const auto& entry : list)
        values.push_back(*entry);
    return values;
}

// Random additions, insertions and erasures of owning entries, through many
// regrowths, against a plain vector.
TEST(CompactList, EditsMatchAVectorThroughGrowth)
{
    MCompactList<std::unique_ptr<int>> list;
    std::vector<int> reference;
    // The fixed seed gives the same sequence of edits in each run, so a reported step can be
    // reached again.
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const int value = step;
        // The position runs from 0 up to and including the size. The end is a valid place to
        // insert but not to erase, which is why case 3 tests it first.
        const std::size_t at = reference.empty() ? 0 : random() % (reference.size() + 1);
        switch (random() % 6) {
        case 0:
        case 1:
            list.emplace_back(std::make_unique<int>(value));
            reference.push_back(value);
            break;
        case 2: {
            const auto placed = list.insert(list.begin() + at, std::make_unique<int>(value));
            ASSERT_EQ(**placed, value);
            reference.insert(reference.begin() + at, value);
            break;
        }
        case 3:
            if (at < reference.size()) {
                const auto next = list.erase(list.begin() + at);
                ASSERT_EQ(next, list.begin() + at);
                reference.erase(reference.begin() + at);
            }
            break;
        case 4: {
            // Takes up to three entries and is cut off at the end. With 10 entries, at = 9 and a
            // drawn 3, last is 10 and one entry goes. The range may also be empty, which must
            // change nothing.
            const std::size_t last = std::min(reference.size(), at + random() % 4);
            list.erase(list.begin() + at, list.begin() + last);
            reference.erase(reference.begin() + at, reference.begin() + last);
            break;
        }
        default:
            if (!reference.empty()) {
                list.pop_back();
                reference.pop_back();
            }
            break;
        }
        ASSERT_EQ(Values(list), reference) << "step " << step;
    }
    // The standard algorithms work on it as on a vector.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return *entry % 2; }),
               list.end());
    reference.erase(std::remove_if(reference.begin(), reference.end(), [](int v) { return v % 2; }),
                    reference.end());
    EXPECT_EQ(Values(list), reference);
}

// An entry of the list itself, added while the list must grow, is copied
// before the old block goes.
TEST(CompactList, AddingOneOfItsOwnEntriesWhileGrowing)
{
    MCompactList<wxString> list;
    // Fills the list to its capacity, so that the next addition has to move to a new block while
    // its argument still refers to the old one. push_back, insert and emplace_back are each put
    // through this.
    auto fill = [&] {
        while (list.size() < list.capacity())
            list.push_back("first");
    };
    list.push_back("first");
    for (int i = 0; i < 5; ++i) {
        fill();
        list.push_back(list[0]);
        fill();
        list.insert(list.begin(), list.back());
        fill();
        list.emplace_back(list.front());
    }
    EXPECT_GT(list.size(), 30u);
    for (const wxString& text : list)
        EXPECT_EQ(text, "first");
}

TEST(CompactList, CopiesAreDeepAndEveryEntryIsDestroyedOnce)
{
    Counted::s_alive = 0;
    {
        MCompactList<Counted> list{Counted(1), Counted(2), Counted(3)};
        MCompactList<Counted> copy = list;
        EXPECT_TRUE(copy == list);
        copy[0].value = 9;
        EXPECT_EQ(list[0].value, 1);
        EXPECT_FALSE(copy == list);
        // The temporaries of the initializer list are gone by now, which leaves three entries in
        // each list.
        EXPECT_EQ(Counted::s_alive, 6);

        MCompactList<Counted> moved = std::move(copy);
        // A moved-from list is required to be empty, not just valid.
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(moved.size(), 3u);
        // Three old entries are destroyed and three copies made, so the count stays at 6. Erasing
        // them leaves the 3 of the first list, resize adds 2, and clearing the first list leaves
        // just those 2.
        moved = list;  // the old entries go
        EXPECT_EQ(Counted::s_alive, 6);
        moved.erase(moved.begin(), moved.end());
        EXPECT_EQ(Counted::s_alive, 3);
        moved.resize(2);
        EXPECT_EQ(Counted::s_alive, 5);
        list.clear();
        EXPECT_EQ(Counted::s_alive, 2);
    }
    EXPECT_EQ(Counted::s_alive, 0);
}

// What the type is for: an empty list is one pointer, and a cleared list
// gives its block back.
TEST(CompactList, EmptyListHoldsNoBlock)
{
    // Size and capacity have no room beside the pointer; a further data member in the list would
    // break this.
    static_assert(sizeof(MCompactList<wxString>) == sizeof(void*));
    MCompactList<wxString> list;
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(list.capacity(), 0u);
    list.emplace_back("a");
    EXPECT_GT(list.capacity(), 0u);
    list.clear();
    EXPECT_TRUE(list.empty());
    // This differs from std::vector, whose clear keeps the capacity.
    EXPECT_EQ(list.capacity(), 0u);
    EXPECT_EQ(list.data(), nullptr);
}

} // namespace
