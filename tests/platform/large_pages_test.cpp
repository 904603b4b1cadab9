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

// A kept piece moved into a region of its own: the region there holds the
// piece's bytes and stays whole around it; with no piece kept nothing moves
// and the region's memory is as it was.
TEST(RecycledPieces, MoveIntoPlaceInsideALargerRegion)
{
    LargePages::DropRecycled();
    auto* piece = static_cast<char*>(LargePages::Map(kHugePage, kHugePage));
    std::memset(piece, 'p', kHugePage);
    LargePages::Recycle(piece);

    auto* region = static_cast<char*>(LargePages::Map(3 * kHugePage, kHugePage));
    region[0] = 'a';
    region[3 * kHugePage - 1] = 'c';
    ASSERT_TRUE(LargePages::PlaceRecycled(region + kHugePage));
    EXPECT_EQ(LargePages::RecycledCount(), 0u);
    EXPECT_EQ(region[kHugePage], 'p');
    EXPECT_EQ(region[2 * kHugePage - 1], 'p');
    EXPECT_EQ(region[0], 'a');
    EXPECT_EQ(region[3 * kHugePage - 1], 'c');
    // The moved piece is the region's own to write.
    std::memset(region + kHugePage, 'b', kHugePage);

    EXPECT_FALSE(LargePages::PlaceRecycled(region + 2 * kHugePage));
    EXPECT_EQ(region[3 * kHugePage - 1], 'c');
    LargePages::Unmap(region, 3 * kHugePage);
}

} // namespace
