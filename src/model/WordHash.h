#pragma once
// Hashing a 64-bit word at a time, for the tables keyed by uuids: one
// multiply and one shift a word, which spreads every input bit over the
// result well enough for tables indexed by the low bits.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
    // A word is loaded whole and put in little-endian order, so the bytes
    // need no step each.
    const auto little = [](std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::big)
            return __builtin_bswap64(word);
        return word;
    };
    std::uint64_t hash = Mix(seed, length);
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        hash = Mix(hash, little(word));
    }
    std::uint64_t word = 0;
    if (at < length) {
        unsigned char tail[8] = {};
        std::memcpy(tail, bytes + at, length - at);
        std::memcpy(&word, tail, sizeof word);
        word = little(word);
    }
    return Mix(hash, word);
}

}  // namespace WordHash
