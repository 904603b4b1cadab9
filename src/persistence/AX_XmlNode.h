#pragma once
// One element of the own XML tree: a name, an optional text, attributes in
// document order and an ordered list of child elements. Names and values are
// kept as UTF-8 bytes inside the owning document (views into the loaded file or
// its arena); the wxString accessors convert on request.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class AX_XmlDocument;

struct AX_XmlAttribute
{
    std::string_view name;
    std::string_view value;  // resolved: no references, line ends normalised
};

class AX_XmlNode
{
public:
    AX_XmlNode(const AX_XmlNode&) = delete;
    AX_XmlNode& operator=(const AX_XmlNode&) = delete;

    wxString GetName() const;
    std::string_view Name() const { return {m_name, m_nameLength}; }
    bool IsNamed(std::string_view name) const { return Name() == name; }
    // Starts fetching the node, its attribute table and the start of its
    // text in the loaded file (name and attributes), for a reader that will
    // come to it after other work. Changes nothing.
    void Prefetch() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(m_attributes);
        __builtin_prefetch(m_name);
        __builtin_prefetch(m_name + 64);
    }

    AX_XmlNode* GetParent() const { return m_parent; }
    AX_XmlNode* GetFirstChild() const { return m_firstChild; }
    AX_XmlNode* GetLastChild() const { return m_lastChild; }
    AX_XmlNode* GetNext() const { return m_parent ? m_next : nullptr; }
    // The first child of that name, or null.
    AX_XmlNode* FindChild(std::string_view name) const;

    // A node may have no text at all (written as an empty element) or a text,
    // which may be empty.
    bool HasText() const { return m_text != nullptr; }
    wxString GetText() const;
    std::string_view Text() const { return {m_text ? m_text : "", m_textLength}; }
    void SetText(const wxString& text);
    void SetTextUtf8(std::string_view text);
    void RemoveText();

    std::size_t GetAttributeCount() const { return m_attributeInfo & kCountMask; }
    AX_XmlAttribute GetAttributeAt(std::size_t index) const;
    // The value of the first attribute of that name; the empty text when there
    // is none.
    wxString GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const { return FindAttribute(name).has_value(); }
    // The value of the first attribute of that name, if there is one.
    std::optional<std::string_view> FindAttribute(std::string_view name) const;
    // A bit for each attribute name (NameBit of it): a name whose bit is
    // clear is not among the node's attributes, so a reader asking for many
    // names a file leaves out settles most of them without a search.
    std::uint64_t NameBits() const;
    static std::uint64_t NameBit(std::string_view name)
    {
        if (name.empty())
            return 1;
        const auto byte = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c)); };
        return std::uint64_t{1} << ((name.size() + byte(name.back()) + 2 * byte(name.front())) & 63);
    }
    // Appends an attribute after the others; the value is escaped when written.
    void AppendAttribute(const wxString& name, const wxString& value);
    void AppendAttributeUtf8(std::string_view name, std::string_view value);

    // Makes a new node of that name the last child of this one.
    AX_XmlNode* AppendChild(const wxString& name);
    AX_XmlNode* AppendChildUtf8(std::string_view name);

private:
    friend class AX_XmlDocument;
    friend class AX_XmlParser;

    // Parsed attributes are kept compactly as offsets from the node's name,
    // which lies before them in the loaded text; attributes appended later, or
    // out of that reach, are kept as views after a capacity header.
    struct CompactAttribute
    {
        std::uint32_t nameOffset;
        std::uint32_t nameLength;
        std::uint32_t valueOffset;
        std::uint32_t valueLength;
    };
    struct WideHeader
    {
        std::size_t capacity;
        std::size_t reserved;
    };
    static constexpr std::uint32_t kWide = 0x80000000u;
    static constexpr std::uint32_t kCountMask = 0x7FFFFFFFu;

    AX_XmlNode(std::string_view storedName, AX_XmlNode* parent, AX_XmlDocument* owner);
    void Link(AX_XmlNode* child);
    AX_XmlDocument& Document() const;
    AX_XmlAttribute* WideItems() const;
    // Stores the attributes read for this node, compactly when all of them lie
    // in the loaded text, which ends at `textEnd`.
    void StoreParsedAttributes(const AX_XmlAttribute* attributes, std::size_t count, const char* textEnd);

    const char* m_name;
    const char* m_text = nullptr;
    std::size_t m_textLength = 0;
    void* m_attributes = nullptr;
    AX_XmlNode* m_parent;
    AX_XmlNode* m_firstChild = nullptr;
    AX_XmlNode* m_lastChild = nullptr;
    // The next sibling; the root, which has none, keeps its document here.
    union {
        AX_XmlNode* m_next;
        AX_XmlDocument* m_owner;
    };
    std::uint32_t m_nameLength;
    std::uint32_t m_attributeInfo = 0;  // count, and kWide for the wide form
};
