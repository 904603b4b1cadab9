#pragma once
// Hashing a 64-bit word at a time, for the tables keyed by uuids: one
// multiply and one shift a word, which spreads every input bit over the
// result well enough for tables indexed by the low bits.

#include <cstddef>
#include <cstdint>

namespace WordHash {

inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash ^= word;
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

// The bytes from `seed` and their number, eight a step as little-endian
// words, the last one filled with zeros: a text whose characters are taken by
// their low bytes the same way hashes alike.
inline std::uint64_t OfBytes(std::uint64_t seed, const char* bytes, std::size_t length)
{
    std::uint64_t hash = Mix(seed, length);
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < 8; ++i)
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        hash = Mix(hash, word);
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; at + i < length; ++i)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return Mix(hash, word);
}

}  // namespace WordHash
