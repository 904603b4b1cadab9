#pragma once
// Anonymous memory for large tables and regions that are filled once and
// then read at random: mapped on a boundary of the caller's choice and
// advised to the system as wanting huge pages (one fault and one
// address-translation entry per 2 MB where the system offers them; ordinary
// pages otherwise).
//
// Pieces of kHugePage bytes that one user is done with can be kept for the
// next user that needs fresh memory (Recycle, TakeRecycled): opening a model
// gives back the file's text and parse tree as it reads them while the model
// grows by about as much, and memory that is already backed costs no fault
// and no zeroing by the system.

#include <cstddef>

namespace LargePages {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Recycled pieces kept at most; more are unmapped at once.
constexpr std::size_t kKeptLimit = 64;

// `bytes` of zeroed read-write memory starting on a multiple of `alignment`
// (a power of two); throws std::bad_alloc when nothing can be mapped.
void* Map(std::size_t bytes, std::size_t alignment);
// Gives back memory from Map, with the same size.
void Unmap(void* memory, std::size_t bytes) noexcept;

// Keeps `piece` (kHugePage bytes on a kHugePage boundary, of memory from Map
// or a mapping of one's own) for TakeRecycled; its bytes must not be used
// again. Beyond kKeptLimit pieces it is unmapped instead.
void Recycle(void* piece) noexcept;
// A kept piece, its bytes as its last user left them (not zeroed), or null
// when none is kept. The caller owns it: it goes back with Unmap or Recycle.
void* TakeRecycled() noexcept;
// Moves a kept piece to `at`, a kHugePage boundary in memory from Map whose
// kHugePage bytes from there have never been touched: the memory there is
// then already backed, its bytes as the piece's last user left them. False
// (and nothing changed) when no piece is kept or the move fails.
bool PlaceRecycled(void* at) noexcept;
// Unmaps every kept piece; for when the user that gave them back is done.
void DropRecycled() noexcept;
std::size_t RecycledCount() noexcept;

}  // namespace LargePages
