#pragma once
// A filter in front of a large uuid table, two bits a filed hash: a hash with
// either of its bits clear was never filed, which settles most look-ups of
// uuids that are not there without a probe into the table. The bits are the
// top bits of two products of the hash, which neither a table slot's position
// (the hash's low bits) nor each other decide. Bits stay set until the filter
// is made anew.

#include "model/MUuidMap.h"

#include <cstddef>
#include <cstdint>

class MUuidFilter
{
public:
    // A filter of `bits` bits (a power of two, at least 64), all clear.
    void Reset(std::size_t bits)
    {
        UuidTable<std::uint64_t>(bits / 64).swap(m_words);
        m_shift = 64;
        for (; bits > 1; bits /= 2)
            --m_shift;
    }
    void Clear()
    {
        UuidTable<std::uint64_t>().swap(m_words);
        m_shift = 63;
    }

    bool MayHold(std::uint64_t hash) const
    {
        const std::uint64_t first = BitOf(hash, kFirstFactor);
        const std::uint64_t second = BitOf(hash, kSecondFactor);
        return (m_words[first / 64] >> (first % 64) & 1) != 0 && (m_words[second / 64] >> (second % 64) & 1) != 0;
    }
    void Mark(std::uint64_t hash)
    {
        const std::uint64_t first = BitOf(hash, kFirstFactor);
        const std::uint64_t second = BitOf(hash, kSecondFactor);
        m_words[first / 64] |= std::uint64_t(1) << (first % 64);
        m_words[second / 64] |= std::uint64_t(1) << (second % 64);
    }
    // Starts fetching the words MayHold reads for the hash.
    void Prefetch(std::uint64_t hash) const
    {
        if (m_words.empty())
            return;
        __builtin_prefetch(&m_words[BitOf(hash, kFirstFactor) / 64]);
        __builtin_prefetch(&m_words[BitOf(hash, kSecondFactor) / 64]);
    }

private:
    static constexpr std::uint64_t kFirstFactor = 0xD6E8FEB86659FD93ull;
    static constexpr std::uint64_t kSecondFactor = 0xA0761D6478BD642Full;
    std::uint64_t BitOf(std::uint64_t hash, std::uint64_t factor) const { return (hash * factor) >> m_shift; }

    UuidTable<std::uint64_t> m_words;
    unsigned m_shift = 63;
};
