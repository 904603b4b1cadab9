#include "persistence/AX_XmlNode.h"

#include "persistence/AX_XmlDocument.h"
#include "persistence/XmlText.h"

#include <algorithm>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<AX_XmlAttribute>);

AX_XmlNode::AX_XmlNode(AX_XmlDocument* document, std::string_view storedName)
    : m_name(storedName.data()), m_nameLength(storedName.size()), m_document(document)
{
}

wxString AX_XmlNode::GetName() const
{
    return Utf8ToLatin1(Name());
}

AX_XmlNode* AX_XmlNode::FindChild(std::string_view name) const
{
    for (AX_XmlNode* child = m_firstChild; child; child = child->m_next) {
        if (child->IsNamed(name))
            return child;
    }
    return nullptr;
}

wxString AX_XmlNode::GetText() const
{
    return Utf8ToLatin1(Text());
}

void AX_XmlNode::SetText(const wxString& text)
{
    SetTextUtf8(Latin1ToUtf8(text));
}

void AX_XmlNode::SetTextUtf8(std::string_view text)
{
    const std::string_view stored = m_document->m_arena.CopyString(text);
    m_text = stored.data();
    m_textLength = stored.size();
}

void AX_XmlNode::RemoveText()
{
    m_text = nullptr;
    m_textLength = 0;
}

const AX_XmlAttribute* AX_XmlNode::FindAttribute(std::string_view name) const
{
    for (std::size_t i = 0; i < m_attributeCount; ++i) {
        if (m_attributes[i].name == name)
            return &m_attributes[i];
    }
    return nullptr;
}

wxString AX_XmlNode::GetAttribute(std::string_view name) const
{
    const AX_XmlAttribute* attribute = FindAttribute(name);
    return attribute ? Utf8ToLatin1(attribute->value) : wxString();
}

void AX_XmlNode::AppendAttribute(const wxString& name, const wxString& value)
{
    AppendAttributeUtf8(Latin1ToUtf8(name), Latin1ToUtf8(value));
}

void AX_XmlNode::AppendAttributeUtf8(std::string_view name, std::string_view value)
{
    AX_XmlArena& arena = m_document->m_arena;
    if (m_attributeCount == m_attributeCapacity) {
        const std::size_t capacity = std::max<std::size_t>(4, m_attributeCapacity * 2);
        auto* grown = static_cast<AX_XmlAttribute*>(
            arena.Allocate(capacity * sizeof(AX_XmlAttribute), alignof(AX_XmlAttribute)));
        std::copy(m_attributes, m_attributes + m_attributeCount, grown);
        m_attributes = grown;
        m_attributeCapacity = capacity;
    }
    m_attributes[m_attributeCount++] = {arena.CopyString(name), arena.CopyString(value)};
}

void AX_XmlNode::Link(AX_XmlNode* child)
{
    child->m_parent = this;
    if (m_lastChild)
        m_lastChild->m_next = child;
    else
        m_firstChild = child;
    m_lastChild = child;
}

AX_XmlNode* AX_XmlNode::AppendChild(const wxString& name)
{
    return AppendChildUtf8(Latin1ToUtf8(name));
}

AX_XmlNode* AX_XmlNode::AppendChildUtf8(std::string_view name)
{
    AX_XmlNode* child = m_document->NewNode(m_document->m_arena.CopyString(name));
    Link(child);
    return child;
}
