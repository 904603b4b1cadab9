#pragma once
// Anonymous memory for large tables and regions that are filled once and
// then read at random: mapped on a boundary of the caller's choice and
// advised to the system as wanting huge pages (one fault and one
// address-translation entry per 2 MB where the system offers them; ordinary
// pages otherwise).

#include <cstddef>

namespace LargePages {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// `bytes` of zeroed read-write memory starting on a multiple of `alignment`
// (a power of two); throws std::bad_alloc when nothing can be mapped.
void* Map(std::size_t bytes, std::size_t alignment);
// Gives back memory from Map, with the same size.
void Unmap(void* memory, std::size_t bytes) noexcept;

}  // namespace LargePages
