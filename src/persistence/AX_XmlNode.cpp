/*
 * Implements an element of the XML tree, whose nodes, names and values lie in storage kept by the
 * document, so that a node holds pointers and lengths and frees nothing itself. Attributes come in
 * two forms: a compact array of offsets from the node's name, made in one go for parsed text, and
 * a wide array of string views that can grow. Lookups read either form, and the first append to a
 * compact list turns it into a wide one. New strings go into the arena of the document, which is
 * found by climbing to the root.
 */
#include "persistence/AX_XmlNode.h"

#include "persistence/AX_XmlDocument.h"
#include "persistence/XmlText.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<AX_XmlNode>);
static_assert(sizeof(AX_XmlNode) <= 72, "nodes are many: keep them small");

// The name is not copied, so its bytes must outlive the node. Only a root records its document; a
// child starts without a next sibling, which ends the list once Link has added it.
AX_XmlNode::AX_XmlNode(std::string_view storedName, AX_XmlNode* parent, AX_XmlDocument* owner)
    : m_name(storedName.data()), m_parent(parent), m_nameLength(static_cast<std::uint32_t>(storedName.size()))
{
    if (parent)
        m_next = nullptr;
    else
        m_owner = owner;
}

// Costs one step per level of depth, and m_owner may be read only at the node without a parent,
// the only one for which the constructor sets it.
AX_XmlDocument& AX_XmlNode::Document() const
{
    const AX_XmlNode* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return *node->m_owner;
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

// The text is copied, so the argument may be temporary; a replaced text keeps its arena bytes. An
// empty text gets a non-null pointer with length zero, unlike the null that RemoveText leaves.
void AX_XmlNode::SetTextUtf8(std::string_view text)
{
    const std::string_view stored = Document().m_arena.CopyString(text);
    m_text = stored.data();
    m_textLength = stored.size();
}

void AX_XmlNode::RemoveText()
{
    m_text = nullptr;
    m_textLength = 0;
}

AX_XmlAttribute* AX_XmlNode::WideItems() const
{
    // The items follow the header in the same allocation, so this holds only once m_attributes
    // points to a wide block.
    return reinterpret_cast<AX_XmlAttribute*>(static_cast<char*>(m_attributes) + sizeof(WideHeader));
}

AX_XmlAttribute AX_XmlNode::GetAttributeAt(std::size_t index) const
{
    if (m_attributeInfo & kWide)
        return WideItems()[index];
    // Offsets count from the first byte of the element name: in <a id="7"> the attribute name has
    // offset 2 and length 2, its value offset 6 and length 1.
    const CompactAttribute& c = static_cast<const CompactAttribute*>(m_attributes)[index];
    return {{m_name + c.nameOffset, c.nameLength}, {m_name + c.valueOffset, c.valueLength}};
}

namespace {

// A name's bytes as the attribute search compares them, without a library
// call per candidate: two loads that cover the name from both ends (they
// overlap when it is shorter than twice their width), or its first, middle and
// last bytes when it is shorter than four. Names longer than sixteen bytes
// also compare the bytes between the two loads.
struct NameKey
{
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
};

// Width may be at most 8. The copy allows unaligned addresses, and unread bytes stay zero, so two
// loads of equal width compare reliably.
std::uint64_t Load(const char* at, std::size_t width)
{
    std::uint64_t value = 0;
    std::memcpy(&value, at, width);
    return value;
}

// Size must be at least 1, as the short case reads the byte at size - 1. For "isLeaf" the two
// loads are "isLe" and "Leaf", which together cover all six bytes.
[[gnu::always_inline]] inline NameKey KeyOf(const char* at, std::size_t size)
{
    if (size >= 8)
        return {Load(at, 8), Load(at + size - 8, 8)};
    if (size >= 4)
        return {Load(at, 4), Load(at + size - 4, 4)};
    const auto byte = [at](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])); };
    return {byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16, 0};
}

[[gnu::always_inline]] inline bool SameName(const char* at, const char* wanted, std::size_t size, const NameKey& key)
{
    const NameKey found = KeyOf(at, size);
    if (found.head != key.head || found.tail != key.tail)
        return false;
    // With 20 bytes the loads cover 0 to 7 and 12 to 19, leaving the four bytes from 8 on to
    // compare here.
    return size <= 16 || std::memcmp(at + 8, wanted + 8, size - 16) == 0;
}

} // namespace

std::optional<std::string_view> AX_XmlNode::FindAttribute(std::string_view name) const
{
    const std::size_t count = GetAttributeCount();
    const std::size_t size = name.size();
    // An empty name must take this plain loop, because KeyOf cannot handle size zero.
    if ((m_attributeInfo & kWide) || size == 0) {
        for (std::size_t i = 0; i < count; ++i) {
            const AX_XmlAttribute attribute = GetAttributeAt(i);
            if (attribute.name == name)
                return attribute.value;
        }
        return std::nullopt;
    }
    // Names of equal length are told apart by the words at their two ends
    // ("isDerived" and "isOrdered", "isLeaf" and "isRoot") before any byte
    // between them is looked at.
    const auto* items = static_cast<const CompactAttribute*>(m_attributes);
    const NameKey key = KeyOf(name.data(), size);
    for (std::size_t i = 0; i < count; ++i) {
        const CompactAttribute& c = items[i];
        // Lengths must match before SameName runs, since keys are comparable only for equal sizes.
        // Of duplicate names the first one wins.
        if (c.nameLength == size && SameName(m_name + c.nameOffset, name.data(), size, key))
            return std::string_view(m_name + c.valueOffset, c.valueLength);
    }
    return std::nullopt;
}

std::uint64_t AX_XmlNode::NameBits() const
{
    // A wide list reports every bit set, so a set bit does not prove that a name is present.
    if (m_attributeInfo & kWide)
        return ~std::uint64_t{0};
    const std::size_t count = GetAttributeCount();
    const auto* items = static_cast<const CompactAttribute*>(m_attributes);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i)
        bits |= NameBit(std::string_view(m_name + items[i].nameOffset, items[i].nameLength));
    return bits;
}

// A missing attribute and an empty one both give an empty string; FindAttribute tells them apart.
wxString AX_XmlNode::GetAttribute(std::string_view name) const
{
    const auto value = FindAttribute(name);
    return value ? Utf8ToLatin1(*value) : wxString();
}

void AX_XmlNode::StoreParsedAttributes(const AX_XmlAttribute* attributes, std::size_t count,
                                       const char* textEnd)
{
    AX_XmlArena& arena = Document().m_arena;
    const auto base = reinterpret_cast<std::uintptr_t>(m_name);
    const auto end = reinterpret_cast<std::uintptr_t>(textEnd);
    // Addresses are compared as integers because a value may lie outside the text. The order
    // checks come first so that neither subtraction can wrap around.
    auto fits = [base, end](std::string_view text) {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data());
        return at >= base && at <= end && end - at >= text.size() && at - base <= 0xFFFFFFFFu &&
               text.size() <= 0xFFFFFFFFu;
    };
    const bool compact = count <= kCountMask && std::all_of(attributes, attributes + count, [&](const auto& a) {
                             return fits(a.name) && fits(a.value);
                         });
    // One string that does not fit sends the whole list to the wide form, where each name and
    // value is copied into the arena.
    if (!compact) {
        for (std::size_t i = 0; i < count; ++i)
            AppendAttributeUtf8(attributes[i].name, attributes[i].value);
        return;
    }
    auto* stored = static_cast<CompactAttribute*>(
        arena.Allocate(count * sizeof(CompactAttribute), alignof(CompactAttribute)));
    for (std::size_t i = 0; i < count; ++i) {
        const AX_XmlAttribute& a = attributes[i];
        stored[i] = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(a.name.data()) - base),
                     static_cast<std::uint32_t>(a.name.size()),
                     static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(a.value.data()) - base),
                     static_cast<std::uint32_t>(a.value.size())};
    }
    m_attributes = stored;
    m_attributeInfo = static_cast<std::uint32_t>(count);
}

void AX_XmlNode::AppendAttribute(const wxString& name, const wxString& value)
{
    AppendAttributeUtf8(Latin1ToUtf8(name), Latin1ToUtf8(value));
}

void AX_XmlNode::AppendAttributeUtf8(std::string_view name, std::string_view value)
{
    AX_XmlArena& arena = Document().m_arena;
    const std::size_t count = GetAttributeCount();
    const bool wide = (m_attributeInfo & kWide) != 0;
    const std::size_t capacity = wide ? static_cast<WideHeader*>(m_attributes)->capacity : 0;
    // A compact array has no spare room, so its first append always moves it. Three compact
    // attributes get a wide block for six, and the next move, at six, makes room for twelve.
    if (!wide || count == capacity) {
        const std::size_t grown = std::max<std::size_t>(4, count * 2);
        void* memory = arena.Allocate(sizeof(WideHeader) + grown * sizeof(AX_XmlAttribute),
                                      alignof(AX_XmlAttribute));
        auto* items = reinterpret_cast<AX_XmlAttribute*>(static_cast<char*>(memory) + sizeof(WideHeader));
        // Must run before m_attributes is replaced, as GetAttributeAt still reads the old array.
        // Only the views are copied; the strings stay where they are.
        for (std::size_t i = 0; i < count; ++i)
            items[i] = GetAttributeAt(i);
        static_cast<WideHeader*>(memory)->capacity = grown;
        m_attributes = memory;
    }
    WideItems()[count] = {arena.CopyString(name), arena.CopyString(value)};
    m_attributeInfo = static_cast<std::uint32_t>(count + 1) | kWide;
}

// Takes constant time through m_lastChild. The child must be new, with this node as its parent,
// and be linked only once.
void AX_XmlNode::Link(AX_XmlNode* child)
{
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
    AX_XmlDocument& document = Document();
    AX_XmlNode* child = document.NewNode(document.m_arena.CopyString(name), this);
    Link(child);
    return child;
}
