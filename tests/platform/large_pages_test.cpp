// Pieces given back for reuse: kept up to a limit, handed out last first with
// their bytes as left, and dropped on request; with the address checker a
// kept piece is unreadable until it is taken again.

#include "platform/AddressChecks.h"
#include "platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>


namespace {

using LargePages::kHugePage;

TEST(RecycledPieces, AreHandedOutLastFirstWithTheirBytesUpToALimit)
{
    LargePages::DropRecycled();
    std::vector<char*> pieces;
    for (std::size_t i = 0; i < LargePages::kKeptLimit + 3; ++i) {
        auto* piece = static_cast<char*>(LargePages::Map(kHugePage, kHugePage));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(piece) % kHugePage, 0u);
        std::memset(piece, static_cast<int>('a' + i % 26), 64);
        piece[kHugePage - 1] = 'z';
        pieces.push_back(piece);
    }
    for (char* piece : pieces)
        LargePages::Recycle(piece);
    // The three beyond the limit went back to the system at once.
    EXPECT_EQ(LargePages::RecycledCount(), LargePages::kKeptLimit);
#ifdef KV_ADDRESS_CHECKS
    EXPECT_TRUE(AddressChecks::IsUnreadable(pieces[0]));
    EXPECT_TRUE(AddressChecks::IsUnreadable(pieces[0] + kHugePage - 1));
#endif

    for (std::size_t i = LargePages::kKeptLimit; i-- > LargePages::kKeptLimit - 2;) {
        auto* taken = static_cast<char*>(LargePages::TakeRecycled());
        ASSERT_EQ(taken, pieces[i]);
        EXPECT_EQ(taken[0], static_cast<char>('a' + i % 26));
        EXPECT_EQ(taken[kHugePage - 1], 'z');
        // Taken, it is the taker's to write.
        std::memset(taken, 0, kHugePage);
        LargePages::Unmap(taken, kHugePage);
    }
    EXPECT_EQ(LargePages::RecycledCount(), LargePages::kKeptLimit - 2);

    LargePages::DropRecycled();
    EXPECT_EQ(LargePages::RecycledCount(), 0u);
    EXPECT_EQ(LargePages::TakeRecycled(), nullptr);
    // Nothing to keep is no piece.
    LargePages::Recycle(nullptr);
    EXPECT_EQ(LargePages::RecycledCount(), 0u);
}

} // namespace
