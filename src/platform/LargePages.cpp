#include "platform/LargePages.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace LargePages {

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

}  // namespace LargePages
