#pragma once
// One element of the own XML tree: a name, an optional text, attributes in
// document order and an ordered list of child elements. Names and values are
// kept as UTF-8 bytes inside the owning document (views into the loaded file or
// its arena); the wxString accessors convert on request.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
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

    AX_XmlNode* GetParent() const { return m_parent; }
    AX_XmlNode* GetFirstChild() const { return m_firstChild; }
    AX_XmlNode* GetLastChild() const { return m_lastChild; }
    AX_XmlNode* GetNext() const { return m_next; }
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

    std::size_t GetAttributeCount() const { return m_attributeCount; }
    const AX_XmlAttribute& GetAttributeAt(std::size_t index) const { return m_attributes[index]; }
    // The value of the first attribute of that name; the empty text when there
    // is none.
    wxString GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const { return FindAttribute(name) != nullptr; }
    // The first attribute of that name, or null.
    const AX_XmlAttribute* FindAttribute(std::string_view name) const;
    // Appends an attribute after the others; the value is escaped when written.
    void AppendAttribute(const wxString& name, const wxString& value);
    void AppendAttributeUtf8(std::string_view name, std::string_view value);

    // Makes a new node of that name the last child of this one.
    AX_XmlNode* AppendChild(const wxString& name);
    AX_XmlNode* AppendChildUtf8(std::string_view name);

private:
    friend class AX_XmlDocument;
    friend class AX_XmlParser;

    AX_XmlNode(AX_XmlDocument* document, std::string_view storedName);
    void Link(AX_XmlNode* child);

    const char* m_name;
    std::size_t m_nameLength;
    std::size_t m_attributeCount = 0;
    const char* m_text = nullptr;
    std::size_t m_textLength = 0;
    AX_XmlAttribute* m_attributes = nullptr;
    std::size_t m_attributeCapacity = 0;
    AX_XmlNode* m_parent = nullptr;
    AX_XmlNode* m_firstChild = nullptr;
    AX_XmlNode* m_lastChild = nullptr;
    AX_XmlNode* m_next = nullptr;
    AX_XmlDocument* m_document;
};
