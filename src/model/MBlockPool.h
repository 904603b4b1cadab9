#pragma once
// Small blocks for the model's elements, texts and lists, handed out from
// large regions of memory the pool maps itself.
//
// A model is hundreds of thousands of small objects made in one burst when a
// file opens and freed in one burst when it closes. From the system allocator
// each object costs a search of its bins and, the first time its page is
// touched, a page fault per 4 KB. The pool carves blocks one after another
// from regions the system backs with large pages (one fault per 2 MB), and
// keeps a freed block on a list of its size for the next one of that size.
// A new region is a recycled piece when there is one (a file's text and parse
// tree given back while the model is read from them), else a fresh mapping.
//
// Sizes are rounded up to 16 bytes; blocks larger than kLargest go to the
// system allocator. A block is freed with the size it was asked for. Regions
// that hold no live block any more are given back by GiveBackEmptyRegions.
//
// In sanitizer builds the shared pool passes every block to the system
// allocator, so the address sanitizer keeps its guards around each object;
// a pool of one's own (as the tests make) always carves.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

class MBlockPool
{
public:
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kGrain = 16;
    // One huge page: a region can be a piece of memory another user gave
    // back (see LargePages::Recycle).
    static constexpr std::size_t kRegionBytes = std::size_t{2} << 20;

    MBlockPool() = default;
    // Unmaps every region: no block of the pool may be used afterwards.
    ~MBlockPool();
    MBlockPool(const MBlockPool&) = delete;
    MBlockPool& operator=(const MBlockPool&) = delete;

    // A block of at least `bytes` bytes, aligned to 16; throws std::bad_alloc.
    void* Allocate(std::size_t bytes);
    // Takes back a block of this pool, with the size it was asked for.
    void Free(void* block, std::size_t bytes) noexcept;
    // Gives every region that holds no live block back to the system.
    void GiveBackEmptyRegions() noexcept;

    std::size_t LiveBlocks() const;
    std::size_t Regions() const;

    // The pool of the program's model objects.
    static void* AllocateShared(std::size_t bytes);
    static void FreeShared(void* block, std::size_t bytes) noexcept;
    static void GiveBackShared() noexcept;

private:
    static constexpr std::size_t kClasses = kLargest / kGrain;

    // The start of every region: how many of its blocks are live and how far
    // its carving has gone.
    struct Region
    {
        std::size_t live = 0;
        std::size_t used = 0;
    };
    struct FreeBlock
    {
        FreeBlock* next;
    };

    class Lock
    {
    public:
        explicit Lock(std::atomic_flag& flag) : m_flag(flag)
        {
            // The model is used from one thread at a time, so the lock is
            // almost never taken by someone else: spinning stays cheap.
            while (m_flag.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        ~Lock() { m_flag.clear(std::memory_order_release); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag& m_flag;
    };

    static std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }
    static Region* RegionOf(const void* block)
    {
        return reinterpret_cast<Region*>(reinterpret_cast<std::uintptr_t>(block) & ~(kRegionBytes - 1));
    }
    static Region* MapRegion();
    static void UnmapRegion(Region* region) noexcept;

    void* Carve(std::size_t bytes);

    mutable std::atomic_flag m_busy;
    FreeBlock* m_free[kClasses] = {};
    Region* m_current = nullptr;
    std::vector<Region*> m_regions;
    std::size_t m_live = 0;
};
