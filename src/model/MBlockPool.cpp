#include "model/MBlockPool.h"

#include "platform/AddressChecks.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <new>

#ifdef KV_ADDRESS_CHECKS
#define KV_POOL_PASSES_THROUGH 1
#endif

static_assert(MBlockPool::kRegionBytes == LargePages::kHugePage,
              "a recycled piece must be exactly one region");

namespace {

// The region's own record takes the first grain-aligned bytes.
constexpr std::size_t kHeaderBytes = 64;

}  // namespace

MBlockPool::~MBlockPool()
{
    for (Region* region : m_regions)
        UnmapRegion(region);
}

MBlockPool::Region* MBlockPool::MapRegion()
{
    // A region aligned to its own size lets a block find its region by
    // masking. Blocks are carved in order, so large pages fill as they are
    // touched. Nothing carved relies on zeroed memory, so memory another user
    // gave back serves as well as fresh, and costs no page faults.
    void* memory = LargePages::TakeRecycled();
    if (!memory)
        memory = LargePages::Map(kRegionBytes, kRegionBytes);
    auto* region = ::new (memory) Region;
    region->used = kHeaderBytes;
    return region;
}

void MBlockPool::UnmapRegion(Region* region) noexcept
{
    LargePages::Unmap(region, kRegionBytes);
}

void* MBlockPool::Carve(std::size_t bytes)
{
    if (!m_current || m_current->used + bytes > kRegionBytes) {
        // The rest of a full region (under kLargest bytes) stays unused.
        m_regions.reserve(m_regions.size() + 1);
        m_current = MapRegion();
        m_regions.push_back(m_current);
    }
    void* block = reinterpret_cast<char*>(m_current) + m_current->used;
    m_current->used += bytes;
    ++m_current->live;
    return block;
}

void* MBlockPool::Allocate(std::size_t bytes)
{
    if (bytes > kLargest)
        return ::operator new(bytes);
    const std::size_t size_class = ClassOf(bytes);
    Lock lock(*this);
    ++m_live;
    if (FreeBlock* block = m_free[size_class]) {
        m_free[size_class] = block->next;
        ++RegionOf(block)->live;
        return block;
    }
    try {
        return Carve((size_class + 1) * kGrain);
    } catch (...) {
        --m_live;
        throw;
    }
}

void MBlockPool::Free(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t size_class = ClassOf(bytes);
    Lock lock(*this);
    --m_live;
    --RegionOf(block)->live;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free[size_class];
    m_free[size_class] = freed;
}

void MBlockPool::GiveBackEmptyRegions() noexcept
{
    Lock lock(*this);
    const auto empty = [](const Region* region) { return region->live == 0; };
    if (std::none_of(m_regions.begin(), m_regions.end(), empty))
        return;
    if (m_live == 0) {
        // Nothing is live: every list is dropped without reading it.
        std::fill(std::begin(m_free), std::end(m_free), nullptr);
    } else {
        // The freed blocks of empty regions leave their lists; the others
        // keep their order.
        for (FreeBlock*& head : m_free) {
            FreeBlock** link = &head;
            while (FreeBlock* block = *link) {
                if (RegionOf(block)->live == 0)
                    *link = block->next;
                else
                    link = &block->next;
            }
        }
    }
    const auto kept = std::stable_partition(m_regions.begin(), m_regions.end(),
                                            [&](const Region* region) { return !empty(region); });
    for (auto at = kept; at != m_regions.end(); ++at) {
        if (*at == m_current)
            m_current = nullptr;
        UnmapRegion(*at);
    }
    m_regions.erase(kept, m_regions.end());
}

std::size_t MBlockPool::LiveBlocks() const
{
    Lock lock(*this);
    return m_live;
}

std::size_t MBlockPool::Regions() const
{
    Lock lock(*this);
    return m_regions.size();
}

MBlockPool::Hold::Hold(MBlockPool* pool) : m_pool(pool && !pool->HeldHere() ? pool : nullptr)
{
    if (!m_pool)
        return;
    Acquire(m_pool->m_busy);
    m_pool->m_holder.store(ThreadMark(), std::memory_order_relaxed);
}

MBlockPool::Hold::~Hold()
{
    if (!m_pool)
        return;
    m_pool->m_holder.store(nullptr, std::memory_order_relaxed);
    m_pool->m_busy.clear(std::memory_order_release);
}

namespace {

#ifndef KV_POOL_PASSES_THROUGH
// Made on first use and never destroyed: blocks may still be freed while the
// program's static objects are torn down.
MBlockPool& SharedPool()
{
    static MBlockPool* const pool = new MBlockPool;
    return *pool;
}
#endif

}  // namespace

MBlockPool* MBlockPool::SharedOrNull()
{
#ifdef KV_POOL_PASSES_THROUGH
    return nullptr;
#else
    return &SharedPool();
#endif
}

void* MBlockPool::AllocateShared(std::size_t bytes)
{
#ifdef KV_POOL_PASSES_THROUGH
    return ::operator new(bytes);
#else
    return SharedPool().Allocate(bytes);
#endif
}

void MBlockPool::FreeShared(void* block, std::size_t bytes) noexcept
{
#ifdef KV_POOL_PASSES_THROUGH
    (void)bytes;
    ::operator delete(block);
#else
    SharedPool().Free(block, bytes);
#endif
}

void MBlockPool::GiveBackShared() noexcept
{
#ifndef KV_POOL_PASSES_THROUGH
    SharedPool().GiveBackEmptyRegions();
#endif
}
