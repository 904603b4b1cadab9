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
//
// Every call takes the pool's lock, so any thread may use it. A thread that
// is about to make or free many blocks in a row (a file being read into a
// model) holds the pool instead (Hold): its calls skip the lock, and any other
// thread's call waits until the hold ends. A thread that holds the pool must
// not wait for another thread that uses it.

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

    // Keeps the pool for the calling thread while it lives (see above). A
    // hold inside a hold of the same thread on the same pool changes nothing.
    class Hold
    {
    public:
        explicit Hold(MBlockPool& pool) : Hold(&pool) {}
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    protected:
        // Holds nothing for a null pool.
        explicit Hold(MBlockPool* pool);

    private:
        MBlockPool* m_pool;  // null when nothing is held here
    };
    // A hold of the shared pool (of nothing where the shared pool passes
    // blocks through to the system allocator).
    class SharedHold : public Hold
    {
    public:
        SharedHold() : Hold(SharedOrNull()) {}
    };

    // Whether the calling thread holds the pool.
    bool HeldHere() const { return m_holder.load(std::memory_order_relaxed) == ThreadMark(); }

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

    // Takes the pool's flag unless the calling thread holds the pool.
    class Lock
    {
    public:
        explicit Lock(const MBlockPool& pool) : m_flag(pool.HeldHere() ? nullptr : &pool.m_busy)
        {
            if (m_flag)
                Acquire(*m_flag);
        }
        ~Lock()
        {
            if (m_flag)
                m_flag->clear(std::memory_order_release);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag* m_flag;
    };

    static void Acquire(std::atomic_flag& flag)
    {
        // The model is used from one thread at a time, so the flag is almost
        // never taken by someone else: spinning stays cheap.
        while (flag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    // An address of the calling thread's own: no two live threads share it.
    static const void* ThreadMark()
    {
        static thread_local const char mark = 0;
        return &mark;
    }

    static std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }
    static Region* RegionOf(const void* block)
    {
        return reinterpret_cast<Region*>(reinterpret_cast<std::uintptr_t>(block) & ~(kRegionBytes - 1));
    }
    // The shared pool, or null where it passes blocks through.
    static MBlockPool* SharedOrNull();
    static Region* MapRegion();
    static void UnmapRegion(Region* region) noexcept;

    void* Carve(std::size_t bytes);

    mutable std::atomic_flag m_busy;
    // The mark of the thread that holds the pool; null when none does. Only
    // the holder writes its own mark, so a thread that reads its own mark
    // holds the pool.
    std::atomic<const void*> m_holder{nullptr};
    FreeBlock* m_free[kClasses] = {};
    Region* m_current = nullptr;
    std::vector<Region*> m_regions;
    std::size_t m_live = 0;
};

// A standard allocator whose memory comes from the shared pool: the arrays of
// small records that one object after another makes (a diagram's shapes and
// their texts) then lie one after another, as the objects do, instead of
// wherever the system allocator finds room.
template <typename T>
struct MSharedPoolAllocator
{
    static_assert(alignof(T) <= MBlockPool::kGrain, "the pool aligns its blocks to its grain");
    using value_type = T;

    MSharedPoolAllocator() noexcept = default;
    template <typename U>
    MSharedPoolAllocator(const MSharedPoolAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count) { return static_cast<T*>(MBlockPool::AllocateShared(count * sizeof(T))); }
    void deallocate(T* items, std::size_t count) noexcept { MBlockPool::FreeShared(items, count * sizeof(T)); }
    friend bool operator==(const MSharedPoolAllocator&, const MSharedPoolAllocator&) noexcept { return true; }
};
