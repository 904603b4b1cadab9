#pragma once
// A text field of a model element, stored compactly: one word, zero while
// the text is empty. A text of up to seven ASCII characters (a type such as
// "int" or "String", a multiplicity, a default value) is held in the word
// itself; any other is a pointer to a block holding the length and the
// characters, one byte each when every character is ASCII (uuids, most names)
// and wide otherwise. A large model holds several texts per element, most of
// them empty or short, so the element's size and its heap blocks decide how
// much an open costs, and rebuilding a diagram's texts reads a short text
// where its element is, without a block of its own to fetch. Reads give a
// `wxString` copy; nothing hands out a pointer into the field that could
// outlive it.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class MText
{
public:
    MText() noexcept = default;
    explicit MText(const wxString& text) { Store(text.wc_str(), text.length()); }
    // The `length` characters at `chars`.
    MText(const wchar_t* chars, size_t length) { Store(chars, length); }
    MText(const MText& other);
    MText(MText&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}
    ~MText() { Release(); }

    MText& operator=(const MText& other);
    MText& operator=(MText&& other) noexcept;
    MText& operator=(const wxString& text);
    MText& operator=(const char* text) { return *this = wxString(text); }
    MText& operator=(const wchar_t* text) { return *this = wxString(text); }
    MText& operator+=(const wxString& text);

    // A text read from UTF-8 bytes (a file's attribute): ASCII is stored as
    // it is, without making a `wxString` first.
    static MText FromUtf8(const char* bytes, size_t size);

    operator wxString() const { return ToString(); }
    wxString ToString() const;
    // Appends the characters to `text` without a copy of their own made first.
    void AppendTo(wxString& text) const;

    bool empty() const noexcept { return m_bits == 0; }
    bool IsEmpty() const noexcept { return m_bits == 0; }
    // Starts fetching the stored characters, for a walk that reads them soon
    // (a short text has them already).
    void Prefetch() const noexcept
    {
        if (m_bits != 0 && !IsShort())
            __builtin_prefetch(HeapBlock());
    }
    // Length in characters, as `wxString::length` counts them.
    size_t length() const noexcept;
    size_t Len() const noexcept { return length(); }
    size_t size() const noexcept { return length(); }
    void clear() noexcept { Release(); }
    void Clear() noexcept { Release(); }
    void Empty() noexcept { Release(); }

    // The characters as bytes when the text is ASCII (so also its UTF-8
    // form), `length()` of them with no terminating zero; null when the text
    // is empty or not ASCII. They stay valid while the field is neither
    // changed, moved nor destroyed.
    const char* AsciiData() const noexcept;

    // The ASCII fast paths of text conversion, shared with the file layer:
    // whether all `size` bytes are below 128, and such bytes widened to
    // characters (`out` has room for `size` of them).
    static bool IsAsciiBytes(const char* bytes, size_t size) noexcept;
    static void WidenAscii(const char* bytes, size_t size, wchar_t* out) noexcept;

    // Whether the text is the `length` characters at `chars`.
    bool Equals(const wchar_t* chars, size_t length) const noexcept;
    // Whether the text begins with the ASCII bytes of `prefix`.
    bool StartsWithAscii(const char* prefix, size_t length) const noexcept;

    // A hash code of the characters; equal texts give equal codes.
    size_t HashCode() const noexcept;

    // Queries of `wxString` that callers ask of these fields, answered on a
    // copy: each returns a value, never a reference into the copy.
    template <typename... A> auto Contains(A&&... a) const { return ToString().Contains(std::forward<A>(a)...); }
    template <typename... A> auto StartsWith(A&&... a) const { return ToString().StartsWith(std::forward<A>(a)...); }
    template <typename... A> auto EndsWith(A&&... a) const { return ToString().EndsWith(std::forward<A>(a)...); }
    template <typename... A> auto Find(A&&... a) const { return ToString().Find(std::forward<A>(a)...); }
    template <typename... A> auto find(A&&... a) const { return ToString().find(std::forward<A>(a)...); }
    template <typename... A> auto Mid(A&&... a) const { return ToString().Mid(std::forward<A>(a)...); }
    template <typename... A> auto Left(A&&... a) const { return ToString().Left(std::forward<A>(a)...); }
    template <typename... A> auto Right(A&&... a) const { return ToString().Right(std::forward<A>(a)...); }
    template <typename... A> auto BeforeFirst(A&&... a) const { return ToString().BeforeFirst(std::forward<A>(a)...); }
    template <typename... A> auto AfterFirst(A&&... a) const { return ToString().AfterFirst(std::forward<A>(a)...); }
    template <typename... A> auto BeforeLast(A&&... a) const { return ToString().BeforeLast(std::forward<A>(a)...); }
    template <typename... A> auto AfterLast(A&&... a) const { return ToString().AfterLast(std::forward<A>(a)...); }
    template <typename... A> auto Cmp(A&&... a) const { return ToString().Cmp(std::forward<A>(a)...); }
    template <typename... A> auto CmpNoCase(A&&... a) const { return ToString().CmpNoCase(std::forward<A>(a)...); }
    template <typename... A> auto IsSameAs(A&&... a) const { return ToString().IsSameAs(std::forward<A>(a)...); }
    template <typename... A> auto Freq(A&&... a) const { return ToString().Freq(std::forward<A>(a)...); }
    template <typename... A> auto ToLong(A&&... a) const { return ToString().ToLong(std::forward<A>(a)...); }
    template <typename... A> auto ToCDouble(A&&... a) const { return ToString().ToCDouble(std::forward<A>(a)...); }
    wxString Lower() const { return ToString().Lower(); }
    wxString Upper() const { return ToString().Upper(); }
    std::string ToStdString() const { return ToString().ToStdString(); }
    std::string ToUtf8String() const;
    // Converted bytes that own their memory: a `wxString` keeps its converted
    // forms inside itself, so they must not be taken from the copy.
    wxCharBuffer utf8_str() const;
    wxCharBuffer ToUTF8() const { return utf8_str(); }
    wxCharBuffer mb_str() const;

    friend bool operator==(const MText& a, const MText& b) noexcept;
    friend bool operator==(const MText& a, const wxString& b) noexcept;
    friend bool operator==(const MText& a, const char* b) { return a == wxString(b); }
    friend bool operator==(const MText& a, const wchar_t* b) { return a == wxString(b); }
    friend bool operator<(const MText& a, const MText& b) { return a.ToString() < b.ToString(); }

private:
    struct Block;
    // The longest text held in the word: its first byte is the tag, odd
    // (a block's address is even), the characters follow in its other bytes,
    // and the bytes after them are zero, so equal texts have equal words.
    static constexpr size_t kShortMax = sizeof(std::uintptr_t) - 1;
    bool IsShort() const noexcept { return (m_bits & 1) != 0; }
    size_t ShortLength() const noexcept { return (m_bits & 0xFF) >> 1; }
    const char* ShortChars() const noexcept { return reinterpret_cast<const char*>(&m_bits) + 1; }
    Block* HeapBlock() const noexcept { return reinterpret_cast<Block*>(m_bits); }
    // Holds `length` ASCII bytes (1 to kShortMax) in the word.
    void StoreShort(const char* bytes, size_t length) noexcept;
    void Store(const wchar_t* chars, size_t length);
    void Release() noexcept;

    // Zero while empty, a short text itself, or the address of the block.
    std::uintptr_t m_bits = 0;
};

// Hashes fields for the standard unordered containers.
struct MTextHash
{
    size_t operator()(const MText& text) const noexcept { return text.HashCode(); }
};

// `wxString::Format`, the log functions and other printf-like calls take a
// field as they take a `wxString`; the copy lives as long as the call.
template <>
struct wxArgNormalizerWchar<const MText&>
{
    wxArgNormalizerWchar(const MText& text, const wxFormatString* format, unsigned index)
        : m_text(text.ToString())
    {
        wxASSERT_ARG_TYPE(format, index, wxFormatString::Arg_String);
    }
    const wchar_t* get() const { return m_text.wc_str(); }

    wxString m_text;
};

template <>
struct wxArgNormalizerWchar<MText> : wxArgNormalizerWchar<const MText&>
{
    wxArgNormalizerWchar(const MText& text, const wxFormatString* format, unsigned index)
        : wxArgNormalizerWchar<const MText&>(text, format, index)
    {
    }
};
