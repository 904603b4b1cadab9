#include "model/MGuard.h"
#include "model/MObjectStack.h"
#include "model/MTypeRefIndex.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace {

TEST(Guard, NestedGuardsLeaveTheOuterMarkAlone)
{
    {
        MGuard outer;
        EXPECT_TRUE(outer.MayProceed());
        EXPECT_TRUE(outer.Taken());
        {
            MGuard inner;
            EXPECT_TRUE(inner.MayProceed());
            EXPECT_FALSE(inner.Taken());
        }
        EXPECT_TRUE(MGuard::IsBusy());
        {
            // An exclusive request made now runs nested as well, and holds
            // the others off while it lasts.
            MGuard exclusive(true);
            EXPECT_TRUE(exclusive.MayProceed());
            EXPECT_FALSE(exclusive.Taken());
            EXPECT_TRUE(MGuard::IsExclusive());
        }
        EXPECT_FALSE(MGuard::IsExclusive());
        EXPECT_TRUE(MGuard::IsBusy());
    }
    EXPECT_FALSE(MGuard::IsBusy());
}

TEST(Guard, ExclusiveRequestInsideAPlainHolderStopsWhatTheEventLoopStarts)
{
    kvtest::UseInstantSleep();
    MGuard command;
    MGuard save(true);
    PromptLoopScope loop;
    MGuard other;
    EXPECT_FALSE(other.MayProceed());
    EXPECT_EQ(kvtest::SleptMilliseconds(), 2000u);
}

TEST(Guard, ExclusiveHolderMakesOthersGiveUpAfterTwoWaits)
{
    kvtest::UseInstantSleep();
    MGuard backup(true);
    EXPECT_TRUE(MGuard::IsExclusive());
    {
        // The holder's own nested calls run at once.
        MGuard nested;
        EXPECT_TRUE(nested.MayProceed());
        MGuard nestedExclusive(true);
        EXPECT_TRUE(nestedExclusive.MayProceed());
    }
    EXPECT_EQ(kvtest::SleptMilliseconds(), 0u);
    {
        // A command the event loop runs while the holder yields.
        PromptLoopScope loop;
        MGuard command;
        EXPECT_FALSE(command.MayProceed());
        EXPECT_FALSE(command.Taken());
    }
    EXPECT_EQ(kvtest::SleptMilliseconds(), 2000u);
    EXPECT_TRUE(MGuard::IsBusy());
    EXPECT_TRUE(MGuard::IsExclusive());
}

TEST(Guard, CommandProceedsWhenTheExclusiveHolderEndsDuringTheWait)
{
    std::optional<MGuard> backup(std::in_place, true);
    int waits = 0;
    Clock::SetSleep([&](unsigned long milliseconds) {
        EXPECT_EQ(milliseconds, 1000u);
        if (++waits == 2)
            backup.reset();
    });
    {
        PromptLoopScope loop;
        MGuard command;
        EXPECT_TRUE(command.MayProceed());
        EXPECT_TRUE(command.Taken());
        EXPECT_FALSE(MGuard::IsExclusive());
    }
    Clock::SetSleep({});
    EXPECT_EQ(waits, 2);
    EXPECT_FALSE(MGuard::IsBusy());
}

TEST(ObjectStack, PushPeekPopAndMembership)
{
    int a = 0, b = 0, c = 0, d = 0;
    ObjectStack stack;
    InitObjectStack(stack);
    EXPECT_EQ(PeekObject(stack, 0), nullptr);
    EXPECT_EQ(PopObject(stack), nullptr);
    PushObject(stack, &a);
    PushObject(stack, &b);
    PushObject(stack, &c);
    EXPECT_EQ(PeekObject(stack, 0), &c);
    EXPECT_EQ(PeekObject(stack, -1), &c);
    EXPECT_EQ(PeekObject(stack, 2), &a);
    EXPECT_EQ(PeekObject(stack, 3), nullptr);
    EXPECT_TRUE(ListContainsObject(stack, &a));
    EXPECT_FALSE(ListContainsObject(stack, &d));
    EXPECT_EQ(PopObject(stack), &c);
    EXPECT_EQ(stack, (ObjectStack{&a, &b}));
    FreeObjectStack(stack);
    EXPECT_TRUE(stack.empty());
}

TEST(TypeRefIndex, EveryAddIsMatchedByOneRemove)
{
    MTypeRefIndex index;
    EXPECT_FALSE(index.GetTypeReferences("kv:t").has_value());
    index.AddTypeReference("kv:t", "kv:a");
    index.AddTypeReference("kv:t", "kv:a");
    index.AddTypeReference("kv:t", "kv:b");
    index.RemoveTypeReference("kv:t", "kv:a");
    ASSERT_TRUE(index.GetTypeReferences("kv:t").has_value());
    EXPECT_EQ(*index.GetTypeReferences("kv:t"), (std::vector<MText>{MText(wxString("kv:a")), MText(wxString("kv:b"))}));
    index.RemoveTypeReference("kv:t", "kv:a");
    index.RemoveTypeReference("kv:t", "kv:b");
    index.RemoveTypeReference("kv:t", "kv:b");
    index.RemoveTypeReference("kv:other", "kv:b");
    // The emptied type stays listed.
    ASSERT_TRUE(index.GetTypeReferences("kv:t").has_value());
    EXPECT_TRUE(index.GetTypeReferences("kv:t")->empty());
    EXPECT_EQ(index.TypeUuids(), std::vector<wxString>{"kv:t"});
    index.Clear();
    EXPECT_FALSE(index.GetTypeReferences("kv:t").has_value());
}

// Adds and removes in a mixed order, users of every form (own-form uuids,
// other texts, duplicates), checked after every step against plain lists:
// each type keeps exactly its users in the order added, removing takes the
// earliest equal one, and places of removed users serve later adds without
// reordering any list.
TEST(TypeRefIndex, ListsStayInAddOrderThroughRemovalsAndReuse)
{
    const wxString types[] = {"kv:00000001-0000-4000-8000-000000000001", "ext_type", wxString::FromUTF8("t\xC3\xA9")};
    const wxString users[] = {"kv:00000002-0000-4000-8000-000000000002", "kv:00000003-0000-4000-8000-000000000003",
                              "other-user", wxString::FromUTF8("\xC3\xBCser")};
    MTypeRefIndex index;
    std::vector<std::vector<wxString>> expected(std::size(types));
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int step = 0; step < 600; ++step) {
        const std::size_t type = next(std::size(types));
        const wxString& user = users[next(std::size(users))];
        std::vector<wxString>& list = expected[type];
        if (next(5) < 2) {
            index.RemoveTypeReference(types[type], user);
            const auto found = std::find(list.begin(), list.end(), user);
            if (found != list.end())
                list.erase(found);
        } else {
            index.AddTypeReference(types[type], user);
            list.push_back(user);
        }
        for (std::size_t t = 0; t < std::size(types); ++t) {
            const auto listed = index.GetTypeReferences(types[t]);
            if (!listed) {
                ASSERT_TRUE(expected[t].empty()) << "step " << step;
                continue;
            }
            ASSERT_EQ(std::vector<wxString>(listed->begin(), listed->end()), expected[t]) << "step " << step;
        }
    }
}

// Types of several forms (own-form uuids, other texts, characters beyond
// ASCII) added while the index grows many times, some users removed, then the
// index cleared and filled again: every type is listed once, in the order it
// was first added, and a look-up by its field gives the very list a look-up
// by its text gives, holding the users not removed.
TEST(TypeRefIndex, FieldAndTextLookupsAgreeAcrossGrowthAndClearing)
{
    MTypeRefIndex index;
    for (const int types : {2000, 30}) {
        index.Clear();
        std::vector<wxString> order;
        std::vector<std::size_t> kept(types);
        std::vector<int> firstAdded;
        for (int user = 0; user < 3 * types; ++user) {
            const int type = (user * 7) % types;
            const wxString typeUuid = type % 3 == 0   ? wxString::Format("kv:%08x-0000-4000-8000-%012d", type, type)
                                      : type % 3 == 1 ? wxString::Format("ext_%d", type)
                                                      : wxString::FromUTF8("t\xC3\xA9-") << type;
            if (user < types) {
                order.push_back(typeUuid);
                firstAdded.push_back(type);
            }
            index.AddTypeReference(typeUuid, wxString::Format("kv:user-%d", user));
            if (user % 5 == 0)
                index.RemoveTypeReference(typeUuid, wxString::Format("kv:user-%d", user));
            else
                ++kept[type];
        }
        ASSERT_EQ(index.TypeUuids(), order);
        for (std::size_t position = 0; position < order.size(); ++position) {
            const wxString& typeUuid = order[position];
            const auto found = index.GetTypeReferences(MText(typeUuid));
            ASSERT_TRUE(found.has_value()) << typeUuid;
            EXPECT_EQ(found, index.GetTypeReferences(typeUuid)) << typeUuid;
            EXPECT_EQ(found->size(), kept[firstAdded[position]]) << typeUuid;
        }
    }
}

} // namespace
