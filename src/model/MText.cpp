#include "model/MText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <type_traits>

// The block: a header word holding the length in characters shifted left by
// one, with the low bit set when the characters are wide, then the
// characters and a terminating zero. A text is narrow exactly when every
// character is ASCII, so two equal texts have equal blocks.
struct MText::Block
{
    size_t header;

    size_t Length() const { return header >> 1; }
    bool IsWide() const { return (header & 1) != 0; }
    char* Narrow() { return reinterpret_cast<char*>(this + 1); }
    const char* Narrow() const { return reinterpret_cast<const char*>(this + 1); }
    wchar_t* Wide() { return reinterpret_cast<wchar_t*>(this + 1); }
    const wchar_t* Wide() const { return reinterpret_cast<const wchar_t*>(this + 1); }
    size_t Bytes() const { return sizeof(Block) + (Length() + 1) * (IsWide() ? sizeof(wchar_t) : 1); }

    static Block* Make(size_t length, bool wide)
    {
        const size_t bytes = sizeof(Block) + (length + 1) * (wide ? sizeof(wchar_t) : 1);
        void* memory = std::malloc(bytes);
        if (!memory)
            throw std::bad_alloc();
        auto* block = static_cast<Block*>(memory);
        block->header = (length << 1) | (wide ? 1 : 0);
        return block;
    }
};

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
        void* memory = std::malloc(bytes);
        if (!memory)
            throw std::bad_alloc();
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
        target[length] = '\0';
    } else {
        std::wmemcpy(block->Wide(), source, length);
        block->Wide()[length] = L'\0';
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
    block->Narrow()[size] = '\0';
    text.m_block = block;
    return text;
}

void MText::Release() noexcept
{
    std::free(m_block);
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
    if (m_block && !m_block->IsWide())
        return wxCharBuffer(wxScopedCharBuffer::CreateNonOwned(m_block->Narrow(), m_block->Length()));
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
    if (!a.m_block || !b.m_block || a.m_block->header != b.m_block->header)
        return false;
    return std::memcmp(a.m_block + 1, b.m_block + 1, a.m_block->Bytes() - sizeof(MText::Block)) == 0;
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
