#include "persistence/XmiMetaIndex.h"

#include "persistence/XmlText.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kHashStart = 1469598103934665603ull;
constexpr std::uint64_t kHashFactor = 1099511628211ull;

bool IsPlain(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One hash for a text and for the UTF-8 bytes that read as that text.
std::uint64_t HashText(const wxString& text)
{
    std::uint64_t hash = kHashStart;
    const wchar_t* at = text.wc_str();
    for (std::size_t i = 0, n = text.length(); i < n; ++i)
        hash = (hash ^ static_cast<std::uint32_t>(at[i])) * kHashFactor;
    return hash;
}

std::uint64_t HashBytes(std::string_view bytes, bool plain)
{
    if (!plain)
        return HashText(Utf8ToLatin1(bytes));
    std::uint64_t hash = kHashStart;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * kHashFactor;
    return hash;
}

bool PlainEquals(std::string_view bytes, const wxString& text)
{
    if (bytes.size() != text.length())
        return false;
    const wchar_t* at = text.wc_str();
    return std::equal(bytes.begin(), bytes.end(), at,
                      [](char a, wchar_t b) { return static_cast<wchar_t>(a) == b; });
}

} // namespace

void XmiMetaIndex::Clear()
{
    std::vector<Slot>().swap(m_slots);
    std::vector<Filed>().swap(m_order);
    m_cursor = 0;
    m_count = 0;
    m_ownedKeys.clear();
}

void XmiMetaIndex::Reserve(std::size_t count)
{
    std::size_t size = 16;
    while (size < count * 2)
        size *= 2;
    m_order.reserve(count);
    if (size <= m_slots.size())
        return;
    std::vector<Slot>().swap(m_slots);
    m_slots.resize(size);
    // The keys' hashes are not kept whole, so they are made again.
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const Filed& filed = m_order[i];
        const std::uint64_t hash = HashBytes(std::string_view(filed.key, filed.length), filed.plain);
        std::size_t at = hash & (m_slots.size() - 1);
        while (m_slots[at].order)
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = {static_cast<std::uint32_t>(i + 1), Upper(hash)};
    }
}

void XmiMetaIndex::Grow()
{
    if ((m_count + 1) * 2 > m_slots.size())
        Reserve(std::max<std::size_t>(m_count + 1, m_slots.size()));
}

std::size_t XmiMetaIndex::SlotOf(std::uint64_t hash, std::string_view key, bool plain,
                                 const wxString* text) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (!slot.order)
            return at;
        if (slot.hash != Upper(hash))
            continue;
        const Filed& filed = m_order[slot.order - 1];
        const std::string_view stored(filed.key, filed.length);
        bool same;
        if (text)
            same = SameText(filed.key, filed.length, filed.plain, *text);
        else if (filed.plain && plain)
            same = stored == key;
        else
            same = Utf8ToLatin1(stored) == Utf8ToLatin1(key);
        if (same)
            return at;
    }
}

void XmiMetaIndex::Add(std::string_view uuid, const AX_XmlNode* record)
{
    Grow();
    const bool plain = IsPlain(uuid);
    const std::uint64_t hash = HashBytes(uuid, plain);
    Slot& slot = m_slots[SlotOf(hash, uuid, plain, nullptr)];
    if (!slot.order) {
        m_order.push_back({uuid.data() ? uuid.data() : "", static_cast<std::uint32_t>(uuid.size()), plain, nullptr});
        slot = {static_cast<std::uint32_t>(m_order.size()), Upper(hash)};
        ++m_count;
    }
    m_order[slot.order - 1].record = record;
}

bool XmiMetaIndex::SameText(const char* key, std::uint32_t length, bool plain, const wxString& text)
{
    const std::string_view stored(key, length);
    return plain ? PlainEquals(stored, text) : Utf8ToLatin1(stored) == text;
}

void XmiMetaIndex::Add(const wxString& uuid, const AX_XmlNode* record)
{
    m_ownedKeys.push_back(Latin1ToUtf8(uuid));
    Add(std::string_view(m_ownedKeys.back()), record);
}

const AX_XmlNode* XmiMetaIndex::Find(const wxString& uuid)
{
    if (m_count == 0)
        return nullptr;
    if (m_cursor < m_order.size()) {
        const Filed& next = m_order[m_cursor];
        if (SameText(next.key, next.length, next.plain, uuid)) {
            ++m_cursor;
            return next.record;
        }
    }
    const Slot& slot = m_slots[SlotOf(HashText(uuid), std::string_view(), true, &uuid)];
    if (!slot.order)
        return nullptr;
    m_cursor = slot.order;
    return m_order[slot.order - 1].record;
}
