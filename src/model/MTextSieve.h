#pragma once
// A sieve in front of a small set of uuids or shape ids that a walk over a
// whole diagram asks about for every shape: the last two characters of a
// text pick one of 256 bits, and only a text whose bit was marked needs the
// hashing and the probe of the set itself. A text never marked has its bit
// clear unless another marked text shares it, so the sieve answers "maybe"
// for every marked text and "no" for most others.

#include <wx/string.h>

#include <array>
#include <cstdint>

class MTextSieve
{
public:
    void Mark(const wxString& text)
    {
        const unsigned bit = BitOf(text);
        m_words[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    bool MayHold(const wxString& text) const
    {
        const unsigned bit = BitOf(text);
        return (m_words[bit / 64] >> (bit % 64) & 1) != 0;
    }

private:
    static unsigned BitOf(const wxString& text)
    {
        const std::size_t length = text.length();
        if (length == 0)
            return 0;
        const wchar_t* chars = text.wc_str();
        const unsigned before = length > 1 ? DigitOf(chars[length - 2]) : 0u;
        return DigitOf(chars[length - 1]) | before << 4;
    }
    // Four bits of a character that tell the sixteen hex digits apart, in
    // either case, as uuids spell them; any other character gets some four.
    static unsigned DigitOf(wchar_t c)
    {
        const unsigned code = static_cast<unsigned>(c);
        return (code + (code >> 6 & 1u) * 9u) & 0xFu;
    }

    std::array<std::uint64_t, 4> m_words{};
};
