#include "model/MBlockPool.h"
#include "platform/LargePages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct Held
{
    unsigned char* at = nullptr;
    std::size_t bytes = 0;
    unsigned char mark = 0;
};

Held Take(MBlockPool& pool, std::size_t bytes, unsigned char mark)
{
    Held held{static_cast<unsigned char*>(pool.Allocate(bytes)), bytes, mark};
    std::memset(held.at, mark, bytes);
    return held;
}

bool Intact(const Held& held)
{
    for (std::size_t i = 0; i < held.bytes; ++i)
        if (held.at[i] != held.mark)
            return false;
    return true;
}

// Enough blocks of the largest pooled size to fill more than one region.
std::size_t BlocksPastOneRegion()
{
    return MBlockPool::kRegionBytes / MBlockPool::kLargest + 16;
}

}  // namespace

TEST(BlockPool, BlocksOfEverySizeAreAlignedAndKeepTheirBytes)
{
    MBlockPool pool;
    std::vector<Held> held;
    for (int round = 0; round < 3; ++round)
        for (std::size_t bytes = 0; bytes <= MBlockPool::kLargest + 8; bytes += 5)
            held.push_back(Take(pool, bytes, static_cast<unsigned char>(held.size() * 7 + 1)));
    // Free every other block and fill the gaps with blocks of other sizes:
    // a block rounded up too little would overlap its neighbour.
    std::vector<Held> kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i % 2)
            pool.Free(held[i].at, held[i].bytes);
        else
            kept.push_back(held[i]);
    }
    for (std::size_t bytes = 1; bytes <= MBlockPool::kLargest; bytes += 3)
        kept.push_back(Take(pool, bytes, static_cast<unsigned char>(bytes)));
    for (const Held& block : kept) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.at) % 16, 0u) << block.bytes;
        EXPECT_TRUE(Intact(block)) << block.bytes;
    }
    for (const Held& block : kept)
        pool.Free(block.at, block.bytes);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeOnly)
{
    MBlockPool pool;
    void* first = pool.Allocate(40);
    pool.Allocate(40);
    pool.Free(first, 40);
    // Another size of the same 16-byte step takes it; a smaller one does not.
    void* smaller = pool.Allocate(16);
    EXPECT_NE(smaller, first);
    EXPECT_EQ(pool.Allocate(33), first);
    // Blocks above the pooled sizes come from the system allocator.
    const std::size_t live = pool.LiveBlocks();
    void* large = pool.Allocate(MBlockPool::kLargest + 1);
    EXPECT_EQ(pool.LiveBlocks(), live);
    pool.Free(large, MBlockPool::kLargest + 1);
}

TEST(BlockPool, EmptyRegionsGoBackAndTheRestStaysUsable)
{
    MBlockPool pool;
    std::vector<Held> held;
    const std::size_t count = BlocksPastOneRegion();
    for (std::size_t i = 0; i < count; ++i)
        held.push_back(Take(pool, MBlockPool::kLargest, static_cast<unsigned char>(i % 251 + 1)));
    // Small blocks in the second region too.
    for (int i = 0; i < 32; ++i)
        held.push_back(Take(pool, 24, 0x5A));
    ASSERT_EQ(pool.Regions(), 2u);

    // Every block of the first region is freed, and a few of the second.
    std::vector<Held> kept;
    const auto regionOf = [](const unsigned char* at) {
        return reinterpret_cast<std::uintptr_t>(at) & ~(MBlockPool::kRegionBytes - 1);
    };
    const auto inFirst = [&](const Held& block) { return regionOf(block.at) == regionOf(held.front().at); };
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (inFirst(held[i]) || i % 3 == 0)
            pool.Free(held[i].at, held[i].bytes);
        else
            kept.push_back(held[i]);
    }
    ASSERT_FALSE(kept.empty());
    pool.GiveBackEmptyRegions();
    EXPECT_EQ(pool.Regions(), 1u);
    for (const Held& block : kept)
        EXPECT_TRUE(Intact(block));

    // The freed blocks of the given-back region are gone from the lists: new
    // blocks are writable (a block in unmapped memory would fault here) and
    // the second region's freed blocks are used again first.
    std::vector<Held> again;
    for (std::size_t i = 0; i < count; ++i)
        again.push_back(Take(pool, MBlockPool::kLargest, 0x33));
    for (int i = 0; i < 32; ++i)
        again.push_back(Take(pool, 20, 0x44));
    for (const Held& block : kept)
        EXPECT_TRUE(Intact(block));
    for (const Held& block : again)
        EXPECT_TRUE(Intact(block));

    // With nothing live, every region goes.
    for (const Held& block : kept)
        pool.Free(block.at, block.bytes);
    for (const Held& block : again)
        pool.Free(block.at, block.bytes);
    pool.GiveBackEmptyRegions();
    EXPECT_EQ(pool.Regions(), 0u);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
    Held last = Take(pool, 100, 0x77);
    EXPECT_TRUE(Intact(last));
    EXPECT_EQ(pool.Regions(), 1u);
    pool.Free(last.at, last.bytes);
}

// A piece another user gave back for reuse becomes the next region as it is,
// bytes and all: the pool's own record and every block carved from it are
// written before they are read.
TEST(BlockPool, ARecycledPieceBecomesTheNextRegionWhateverItHeld)
{
    LargePages::DropRecycled();
    auto* piece = static_cast<unsigned char*>(LargePages::Map(MBlockPool::kRegionBytes, MBlockPool::kRegionBytes));
    std::memset(piece, 0xFF, MBlockPool::kRegionBytes);
    LargePages::Recycle(piece);

    MBlockPool pool;
    std::vector<Held> held;
    for (int i = 0; i < 32; ++i)
        held.push_back(Take(pool, 24, static_cast<unsigned char>(i)));
    for (std::size_t i = 0; i < BlocksPastOneRegion(); ++i)
        held.push_back(Take(pool, MBlockPool::kLargest, static_cast<unsigned char>(i % 251)));
    EXPECT_EQ(LargePages::RecycledCount(), 0u);
    EXPECT_GE(held.front().at, piece);
    EXPECT_LT(held.front().at, piece + MBlockPool::kRegionBytes);
    EXPECT_EQ(pool.Regions(), 2u);
    EXPECT_EQ(pool.LiveBlocks(), held.size());
    for (const Held& block : held)
        EXPECT_TRUE(Intact(block));
    for (const Held& block : held)
        pool.Free(block.at, block.bytes);
    pool.GiveBackEmptyRegions();
    EXPECT_EQ(pool.Regions(), 0u);
}

// Two threads on one pool, one of them holding it for a burst: neither loses
// or shares a block, the other's calls wait while the hold lasts, and both
// then go on side by side through the lock.
TEST(BlockPool, AHeldPoolServesItsThreadAloneAndTheOthersAfterwards)
{
    MBlockPool pool;
    constexpr int kBlocks = 20000;
    auto churn = [&pool](unsigned char mark, std::vector<Held>& kept) {
        std::vector<Held> held;
        for (int i = 0; i < kBlocks; ++i) {
            held.push_back(Take(pool, static_cast<std::size_t>(8 + (i * 37) % 300), mark));
            if (i % 3 == 2) {
                // Frees a block made earlier, so the free lists are used too.
                const auto middle = held.begin() + static_cast<std::ptrdiff_t>(held.size() / 2);
                pool.Free(middle->at, middle->bytes);
                held.erase(middle);
            }
        }
        kept.insert(kept.end(), held.begin(), held.end());
    };
    std::vector<Held> mine;
    std::vector<Held> theirs;
    std::atomic<bool> started{false};
    std::optional<MBlockPool::Hold> hold(std::in_place, pool);
    EXPECT_TRUE(pool.HeldHere());
    {
        // A hold inside a hold of the same thread changes nothing.
        MBlockPool::Hold again(pool);
        EXPECT_TRUE(pool.HeldHere());
    }
    EXPECT_TRUE(pool.HeldHere());
    std::thread other([&] {
        EXPECT_FALSE(pool.HeldHere());
        started = true;
        churn(0xB2, theirs);
    });
    while (!started)
        std::this_thread::yield();
    churn(0xA1, mine);
    // The other thread cannot have made a block yet: it waits for the hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(pool.LiveBlocks(), mine.size());
    hold.reset();
    EXPECT_FALSE(pool.HeldHere());
    churn(0xC3, mine);
    other.join();
    EXPECT_EQ(pool.LiveBlocks(), mine.size() + theirs.size());
    for (const Held& block : mine)
        EXPECT_TRUE(Intact(block));
    for (const Held& block : theirs)
        EXPECT_TRUE(Intact(block));
    for (const Held& block : mine)
        pool.Free(block.at, block.bytes);
    for (const Held& block : theirs)
        pool.Free(block.at, block.bytes);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}
