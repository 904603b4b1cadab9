#include "platform/LargePages.h"

#include "platform/AddressChecks.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace LargePages {

namespace {

// Kept pieces: a late read of one through its former user's pointers is
// reported by the address checker until the piece is taken again.
struct Kept
{
    std::mutex lock;
    std::array<void*, kKeptLimit> pieces{};
    std::size_t count = 0;
};

Kept& KeptPieces()
{
    static Kept* kept = new Kept;  // outlives every static user
    return *kept;
}

void MarkUnreadable(void* piece)
{
    AddressChecks::MarkUnreadable(piece, kHugePage);
}

void MarkReadable(void* piece)
{
    AddressChecks::MarkReadable(piece, kHugePage);
}

}  // namespace

void* Map(std::size_t bytes, std::size_t alignment)
{
    // Mapped with one alignment of slack, so that the memory can start on the
    // boundary; the slack at both ends is given back at once.
    const std::size_t mapped = bytes + alignment;
    void* memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    if (aligned > start)
        ::munmap(memory, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + bytes)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    auto* base = reinterpret_cast<void*>(aligned);
    // Only advice: where the system has no huge pages the memory serves as is.
    ::madvise(base, bytes, MADV_HUGEPAGE);
    return base;
}

void Unmap(void* memory, std::size_t bytes) noexcept
{
    if (memory)
        ::munmap(memory, bytes);
}

void Recycle(void* piece) noexcept
{
    if (!piece)
        return;
    Kept& kept = KeptPieces();
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        if (kept.count < kKeptLimit) {
            kept.pieces[kept.count++] = piece;
            MarkUnreadable(piece);
            return;
        }
    }
    // The addresses may be mapped again for anything else.
    MarkReadable(piece);
    Unmap(piece, kHugePage);
}

void* TakeRecycled() noexcept
{
    Kept& kept = KeptPieces();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.count == 0)
        return nullptr;
    // The piece given back last has been touched last: most likely still in
    // the caches.
    void* piece = kept.pieces[--kept.count];
    MarkReadable(piece);
    return piece;
}

bool PlaceRecycled(void* at) noexcept
{
    void* piece = TakeRecycled();
    if (!piece)
        return false;
    // Moving keeps the pages (a huge page moves whole); what was mapped at
    // the target, never touched, goes.
    if (::mremap(piece, kHugePage, kHugePage, MREMAP_MAYMOVE | MREMAP_FIXED, at) == MAP_FAILED) {
        Recycle(piece);
        return false;
    }
    return true;
}

void DropRecycled() noexcept
{
    Kept& kept = KeptPieces();
    std::array<void*, kKeptLimit> pieces;
    std::size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(kept.lock);
        pieces = kept.pieces;
        count = std::exchange(kept.count, 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        MarkReadable(pieces[i]);
        Unmap(pieces[i], kHugePage);
    }
}

std::size_t RecycledCount() noexcept
{
    Kept& kept = KeptPieces();
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.count;
}

}  // namespace LargePages
