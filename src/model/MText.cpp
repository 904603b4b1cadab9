#include "model/MText.h"

#include "model/MBlockPool.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The block of a text longer than a short one, or not ASCII: a tag byte, then
// the characters, with no terminating zero (every reader takes the length). A
// text is narrow exactly when every character is ASCII, and has a block
// exactly when it is not short and narrow, so two equal texts have equal
// words or equal blocks.
//  - A tag below kLongNarrow is the length of a narrow text whose characters
//    follow at once: a uuid takes 40 bytes, the smallest block the allocator
//    hands out for it.
//  - kLongNarrow: a longer narrow text; its length follows in the next
//    sizeof(size_t) bytes, then the characters.
//  - kWide: wide characters; the length sits at offset 8 and the characters
//    start at offset 16, so they are aligned. The bytes between are zero, so
//    equal texts still have equal blocks.
struct MText::Block
{
    static constexpr unsigned char kLongNarrow = 0xFE;
    static constexpr unsigned char kWide = 0xFF;
    static constexpr size_t kLongHeader = 1 + sizeof(size_t);
    static constexpr size_t kWideHeader = 16;

    unsigned char tag;

    // The block's bytes, reached through the block itself rather than through
    // its first member, so the characters after it are in bounds.
    const unsigned char* Bytes0() const { return static_cast<const unsigned char*>(static_cast<const void*>(this)); }
    unsigned char* Bytes0() { return static_cast<unsigned char*>(static_cast<void*>(this)); }
    size_t Length() const
    {
        if (tag < kLongNarrow)
            return tag;
        size_t length;
        std::memcpy(&length, Bytes0() + (tag == kWide ? 8 : 1), sizeof length);
        return length;
    }
    bool IsWide() const { return tag == kWide; }
    size_t Header() const { return tag < kLongNarrow ? 1 : tag == kWide ? kWideHeader : kLongHeader; }
    char* Narrow() { return reinterpret_cast<char*>(Bytes0() + Header()); }
    const char* Narrow() const { return reinterpret_cast<const char*>(Bytes0() + Header()); }
    wchar_t* Wide() { return reinterpret_cast<wchar_t*>(Bytes0() + kWideHeader); }
    const wchar_t* Wide() const { return reinterpret_cast<const wchar_t*>(Bytes0() + kWideHeader); }
    size_t Bytes() const { return Header() + Length() * (IsWide() ? sizeof(wchar_t) : 1); }

    static Block* Make(size_t length, bool wide)
    {
        const size_t header = wide ? kWideHeader : length < kLongNarrow ? 1 : kLongHeader;
        const size_t bytes = header + length * (wide ? sizeof(wchar_t) : 1);
        void* memory = MBlockPool::AllocateShared(bytes);
        auto* at = static_cast<unsigned char*>(memory);
        if (wide) {
            std::memset(at, 0, kWideHeader);
            at[0] = kWide;
            std::memcpy(at + 8, &length, sizeof length);
        } else if (length < kLongNarrow) {
            at[0] = static_cast<unsigned char>(length);
        } else {
            at[0] = kLongNarrow;
            std::memcpy(at + 1, &length, sizeof length);
        }
        return reinterpret_cast<Block*>(memory);
    }
};
static_assert(sizeof(size_t) <= 8, "the wide header holds the length in 8 bytes");

namespace {

using WideUnit = std::make_unsigned_t<wchar_t>;

// Whether every one of `length` characters is ASCII. Most texts are: the
// characters are looked at sixteen at a time with no branch per character.
bool AllAscii(const wchar_t* text, size_t length)
{
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
        __m128i seen = _mm_setzero_si128();
        for (; i + 16 <= length; i += 16) {
            const auto* at = reinterpret_cast<const __m128i*>(text + i);
            seen = _mm_or_si128(seen, _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                                   _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3))));
        }
        for (; i + 4 <= length; i += 4)
            seen = _mm_or_si128(seen, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)));
        // Some character has a bit above the lowest seven.
        const __m128i high = _mm_andnot_si128(_mm_set1_epi32(0x7F), seen);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xFFFF)
            return false;
    }
#endif
    WideUnit seen = 0;
    for (; i < length; ++i)
        seen |= static_cast<WideUnit>(text[i]);
    return seen < 0x80;
}

// Narrows ASCII characters to their bytes.
void NarrowAscii(const wchar_t* text, size_t length, char* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
        // Every value is below 128, so the saturating packs keep it as it is.
        for (; i + 16 <= length; i += 16) {
            const auto* at = reinterpret_cast<const __m128i*>(text + i);
            const __m128i low = _mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
            const __m128i high = _mm_packs_epi32(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
        }
    }
#endif
    for (; i < length; ++i)
        out[i] = static_cast<char>(text[i]);
}

}  // namespace

bool MText::IsAsciiBytes(const char* bytes, size_t size) noexcept
{
    // The last load of a length that is no multiple of the width overlaps
    // the one before it, so no byte is looked at alone (a uuid is 39).
    size_t i = 0;
#if defined(__SSE2__)
    if (size >= 16) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16));
        for (; i + 16 <= size; i += 16)
            seen = _mm_or_si128(seen, _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)));
        return _mm_movemask_epi8(seen) == 0;
    }
#endif
    if (size >= 8) {
        std::uint64_t seen;
        std::memcpy(&seen, bytes + size - 8, sizeof seen);
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            seen |= word;
        }
        return (seen & 0x8080808080808080ull) == 0;
    }
    unsigned seen = 0;
    for (; i < size; ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return seen < 0x80;
}

void MText::WidenAscii(const char* bytes, size_t size, wchar_t* out) noexcept
{
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= size; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const __m128i low = _mm_unpacklo_epi8(v, zero);
            const __m128i high = _mm_unpackhi_epi8(v, zero);
            auto* at = reinterpret_cast<__m128i*>(out + i);
            _mm_storeu_si128(at, _mm_unpacklo_epi16(low, zero));
            _mm_storeu_si128(at + 1, _mm_unpackhi_epi16(low, zero));
            _mm_storeu_si128(at + 2, _mm_unpacklo_epi16(high, zero));
            _mm_storeu_si128(at + 3, _mm_unpackhi_epi16(high, zero));
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
}

static_assert(std::endian::native == std::endian::little,
              "a short text's tag is the word's lowest byte, its characters the bytes after it");
static_assert(alignof(std::max_align_t) % 2 == 0, "a block's address is even");

MText::MText(const MText& other)
{
    if (other.m_bits == 0 || other.IsShort()) {
        m_bits = other.m_bits;
        return;
    }
    const Block* source = other.HeapBlock();
    const size_t bytes = source->Bytes();
    void* memory = MBlockPool::AllocateShared(bytes);
    std::memcpy(memory, source, bytes);
    m_bits = reinterpret_cast<std::uintptr_t>(memory);
}

MText& MText::operator=(const MText& other)
{
    if (this != &other) {
        MText copy(other);
        std::swap(m_bits, copy.m_bits);
    }
    return *this;
}

MText& MText::operator=(MText&& other) noexcept
{
    if (this != &other) {
        Release();
        m_bits = std::exchange(other.m_bits, 0);
    }
    return *this;
}

MText& MText::operator=(const wxString& text)
{
    // The new text is made before the old one goes, so a text assigned a
    // copy of itself stays intact.
    MText copy(text.wc_str(), text.length());
    std::swap(m_bits, copy.m_bits);
    return *this;
}

MText& MText::operator+=(const wxString& text)
{
    return *this = ToString() + text;
}

void MText::StoreShort(const char* bytes, size_t length) noexcept
{
    std::uintptr_t bits = 0;
    std::memcpy(reinterpret_cast<char*>(&bits) + 1, bytes, length);
    m_bits = bits | (length << 1) | 1;
}

void MText::Store(const wchar_t* source, size_t length)
{
    if (length == 0)
        return;
    const bool ascii = AllAscii(source, length);
    if (ascii && length <= kShortMax) {
        char bytes[kShortMax];
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(source[i]);
        StoreShort(bytes, length);
        return;
    }
    Block* block = Block::Make(length, !ascii);
    if (ascii) {
        NarrowAscii(source, length, block->Narrow());
    } else {
        std::wmemcpy(block->Wide(), source, length);
    }
    m_bits = reinterpret_cast<std::uintptr_t>(block);
}

MText MText::FromUtf8(const char* bytes, size_t size)
{
    MText text;
    if (size == 0)
        return text;
    if (!IsAsciiBytes(bytes, size)) {
        const wxString wide = wxString::FromUTF8(bytes, size);
        text.Store(wide.wc_str(), wide.length());
        return text;
    }
    if (size <= kShortMax) {
        text.StoreShort(bytes, size);
        return text;
    }
    Block* block = Block::Make(size, false);
    std::memcpy(block->Narrow(), bytes, size);
    text.m_bits = reinterpret_cast<std::uintptr_t>(block);
    return text;
}

void MText::Release() noexcept
{
    if (m_bits != 0 && !IsShort()) {
        Block* block = HeapBlock();
        MBlockPool::FreeShared(block, block->Bytes());
    }
    m_bits = 0;
}

wxString MText::ToString() const
{
    if (m_bits == 0)
        return wxString();
    const char* narrow;
    size_t length;
    if (IsShort()) {
        narrow = ShortChars();
        length = ShortLength();
    } else {
        const Block* block = HeapBlock();
        length = block->Length();
        if (block->IsWide())
            return wxString(block->Wide(), length);
        narrow = block->Narrow();
    }
    // Widened on the stack when short, so the text is allocated once.
    constexpr size_t kShort = 256;
    if (length <= kShort) {
        wchar_t wide[kShort];
        WidenAscii(narrow, length, wide);
        return wxString(wide, length);
    }
    std::wstring wide(length, L'\0');
    WidenAscii(narrow, length, wide.data());
    return wxString(wide);
}

void MText::AppendTo(wxString& text) const
{
    if (m_bits == 0)
        return;
    if (!IsShort() && HeapBlock()->IsWide()) {
        text.append(HeapBlock()->Wide(), HeapBlock()->Length());
        return;
    }
    // Widened in steps through a small buffer on the stack.
    const char* narrow = AsciiData();
    const size_t length = this->length();
    constexpr size_t kStep = 64;
    wchar_t wide[kStep];
    for (size_t at = 0; at < length; at += kStep) {
        const size_t n = std::min(kStep, length - at);
        WidenAscii(narrow + at, n, wide);
        text.append(wide, n);
    }
}

std::string MText::ToUtf8String() const
{
    if (const char* ascii = AsciiData())
        return std::string(ascii, length());
    if (m_bits == 0)
        return std::string();
    const wxString text = ToString();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxCharBuffer MText::utf8_str() const
{
    if (const char* ascii = AsciiData()) {
        // Copied by length: the field holds no terminating zero.
        const size_t length = this->length();
        wxCharBuffer bytes(length);
        std::memcpy(bytes.data(), ascii, length);
        return bytes;
    }
    const wxString text = ToString();
    return wxCharBuffer(text.utf8_str());
}

wxCharBuffer MText::mb_str() const
{
    const wxString text = ToString();
    return wxCharBuffer(text.mb_str());
}

size_t MText::length() const noexcept
{
    if (m_bits == 0)
        return 0;
    return IsShort() ? ShortLength() : HeapBlock()->Length();
}

const char* MText::AsciiData() const noexcept
{
    if (m_bits == 0)
        return nullptr;
    if (IsShort())
        return ShortChars();
    return HeapBlock()->IsWide() ? nullptr : HeapBlock()->Narrow();
}

size_t MText::HashCode() const noexcept
{
    if (m_bits == 0)
        return 0;
    // FNV-1a over the block: its header and characters decide equality too.
    // A short text hashes as a block of the same characters would.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto mix = [&hash](const unsigned char* at, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) {
            hash ^= at[i];
            hash *= 0x100000001B3ull;
        }
    };
    if (IsShort()) {
        const auto tag = static_cast<unsigned char>(ShortLength());
        mix(&tag, 1);
        mix(reinterpret_cast<const unsigned char*>(ShortChars()), ShortLength());
    } else {
        mix(reinterpret_cast<const unsigned char*>(HeapBlock()), HeapBlock()->Bytes());
    }
    return static_cast<size_t>(hash ^ (hash >> 32));
}

bool operator==(const MText& a, const MText& b) noexcept
{
    if (a.m_bits == b.m_bits)
        return true;
    // A text is held in its word exactly when it is short and ASCII, so a
    // short text equals no other word.
    if (a.m_bits == 0 || b.m_bits == 0 || a.IsShort() || b.IsShort())
        return false;
    const MText::Block* x = a.HeapBlock();
    const MText::Block* y = b.HeapBlock();
    if (x->tag != y->tag)
        return false;
    const size_t bytes = x->Bytes();
    return bytes == y->Bytes() && std::memcmp(x, y, bytes) == 0;
}

bool MText::Equals(const wchar_t* chars, size_t length) const noexcept
{
    if (length != this->length())
        return false;
    if (length == 0)
        return true;
    const char* narrow = AsciiData();
    if (!narrow)
        return std::wmemcmp(HeapBlock()->Wide(), chars, length) == 0;
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
        // Sixteen characters at a time: a run that is not all ASCII cannot
        // equal a narrow text; one that is narrows to its bytes unchanged.
        for (; i + 16 <= length; i += 16) {
            const auto* at = reinterpret_cast<const __m128i*>(chars + i);
            const __m128i a0 = _mm_loadu_si128(at);
            const __m128i a1 = _mm_loadu_si128(at + 1);
            const __m128i a2 = _mm_loadu_si128(at + 2);
            const __m128i a3 = _mm_loadu_si128(at + 3);
            const __m128i high = _mm_andnot_si128(
                _mm_set1_epi32(0x7F), _mm_or_si128(_mm_or_si128(a0, a1), _mm_or_si128(a2, a3)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xFFFF)
                return false;
            const __m128i packed =
                _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(a2, a3));
            const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i*>(narrow + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(packed, mine)) != 0xFFFF)
                return false;
        }
    }
#endif
    for (; i < length; ++i) {
        if (static_cast<wchar_t>(static_cast<unsigned char>(narrow[i])) != chars[i])
            return false;
    }
    return true;
}

bool MText::StartsWithAscii(const char* prefix, size_t length) const noexcept
{
    if (this->length() < length)
        return false;
    if (length == 0)
        return true;
    if (const char* narrow = AsciiData())
        return std::memcmp(narrow, prefix, length) == 0;
    const wchar_t* wide = HeapBlock()->Wide();
    for (size_t i = 0; i < length; ++i) {
        if (wide[i] != static_cast<wchar_t>(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool operator==(const MText& a, const wxString& b) noexcept
{
    return a.Equals(b.wc_str(), b.length());
}
