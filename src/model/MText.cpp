#include "model/MText.h"

#include "model/MBlockPool.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <type_traits>

// The block: a tag byte, then the characters, with no terminating zero
// (every reader takes the length). A text is narrow exactly when every
// character is ASCII, so two equal texts have equal blocks.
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

bool IsAsciiChar(wchar_t c)
{
    return static_cast<std::make_unsigned_t<wchar_t>>(c) < 0x80;
}

}  // namespace

MText::MText(const MText& other)
{
    if (other.m_block) {
        const size_t bytes = other.m_block->Bytes();
        void* memory = MBlockPool::AllocateShared(bytes);
        std::memcpy(memory, other.m_block, bytes);
        m_block = static_cast<Block*>(memory);
    }
}

MText& MText::operator=(const MText& other)
{
    if (this != &other) {
        MText copy(other);
        std::swap(m_block, copy.m_block);
    }
    return *this;
}

MText& MText::operator=(MText&& other) noexcept
{
    if (this != &other) {
        Release();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

MText& MText::operator=(const wxString& text)
{
    // The new block is made before the old one goes, so a text assigned a
    // copy of itself stays intact.
    MText copy(text);
    std::swap(m_block, copy.m_block);
    return *this;
}

MText& MText::operator+=(const wxString& text)
{
    return *this = ToString() + text;
}

void MText::Store(const wxString& text)
{
    const size_t length = text.length();
    if (length == 0)
        return;
    const wchar_t* source = text.wc_str();
    bool ascii = true;
    for (size_t i = 0; i < length && ascii; ++i)
        ascii = IsAsciiChar(source[i]);
    Block* block = Block::Make(length, !ascii);
    if (ascii) {
        char* target = block->Narrow();
        for (size_t i = 0; i < length; ++i)
            target[i] = static_cast<char>(source[i]);
    } else {
        std::wmemcpy(block->Wide(), source, length);
    }
    m_block = block;
}

MText MText::FromUtf8(const char* bytes, size_t size)
{
    MText text;
    if (size == 0)
        return text;
    bool ascii = true;
    for (size_t i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (!ascii) {
        text.Store(wxString::FromUTF8(bytes, size));
        return text;
    }
    Block* block = Block::Make(size, false);
    std::memcpy(block->Narrow(), bytes, size);
    text.m_block = block;
    return text;
}

void MText::Release() noexcept
{
    if (m_block)
        MBlockPool::FreeShared(m_block, m_block->Bytes());
    m_block = nullptr;
}

wxString MText::ToString() const
{
    if (!m_block)
        return wxString();
    const size_t length = m_block->Length();
    if (m_block->IsWide())
        return wxString(m_block->Wide(), length);
    // Widened on the stack when short, so the text is allocated once.
    const char* narrow = m_block->Narrow();
    constexpr size_t kShort = 256;
    if (length <= kShort) {
        wchar_t wide[kShort];
        for (size_t i = 0; i < length; ++i)
            wide[i] = static_cast<unsigned char>(narrow[i]);
        return wxString(wide, length);
    }
    std::wstring wide(length, L'\0');
    for (size_t i = 0; i < length; ++i)
        wide[i] = static_cast<unsigned char>(narrow[i]);
    return wxString(wide);
}

std::string MText::ToUtf8String() const
{
    if (!m_block)
        return std::string();
    if (!m_block->IsWide())
        return std::string(m_block->Narrow(), m_block->Length());
    const wxString text = ToString();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxCharBuffer MText::utf8_str() const
{
    if (m_block && !m_block->IsWide()) {
        // Copied by length: the block holds no terminating zero.
        const size_t length = m_block->Length();
        wxCharBuffer bytes(length);
        std::memcpy(bytes.data(), m_block->Narrow(), length);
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
    return m_block ? m_block->Length() : 0;
}

const char* MText::AsciiData() const noexcept
{
    return m_block && !m_block->IsWide() ? m_block->Narrow() : nullptr;
}

size_t MText::HashCode() const noexcept
{
    if (!m_block)
        return 0;
    // FNV-1a over the block: its header and characters decide equality too.
    const auto* at = reinterpret_cast<const unsigned char*>(m_block);
    const size_t bytes = m_block->Bytes();
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < bytes; ++i) {
        hash ^= at[i];
        hash *= 0x100000001B3ull;
    }
    return static_cast<size_t>(hash ^ (hash >> 32));
}

bool operator==(const MText& a, const MText& b) noexcept
{
    if (a.m_block == b.m_block)
        return true;
    if (!a.m_block || !b.m_block || a.m_block->tag != b.m_block->tag)
        return false;
    const size_t bytes = a.m_block->Bytes();
    return bytes == b.m_block->Bytes() && std::memcmp(a.m_block, b.m_block, bytes) == 0;
}

bool operator==(const MText& a, const wxString& b) noexcept
{
    const size_t length = a.length();
    if (length != b.length())
        return false;
    if (length == 0)
        return true;
    const wchar_t* other = b.wc_str();
    if (a.m_block->IsWide())
        return std::wmemcmp(a.m_block->Wide(), other, length) == 0;
    const char* narrow = a.m_block->Narrow();
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<wchar_t>(static_cast<unsigned char>(narrow[i])) != other[i])
            return false;
    }
    return true;
}
