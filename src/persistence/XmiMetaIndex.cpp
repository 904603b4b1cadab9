#include "persistence/XmiMetaIndex.h"

#include "persistence/XmlText.h"
#include "model/MText.h"
#include "model/WordHash.h"

#include <algorithm>

namespace {

using WordHash::Mix;

constexpr std::uint64_t kHashSeed = 0x243F6A8885A308D3ull;

bool IsPlain(std::string_view bytes)
{
    return MText::IsAsciiBytes(bytes.data(), bytes.size());
}

// One hash for a text and for the UTF-8 bytes that read as that text, made
// eight characters a step: a text's characters are taken as their low bytes
// (texts that differ only above them share a code and are told apart by the
// comparison), so plain bytes hash as the text they read as.
std::uint64_t HashText(const wxString& text)
{
    const wchar_t* at = text.wc_str();
    const std::size_t length = text.length();
    std::uint64_t hash = Mix(kHashSeed, length);
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < length; ++i) {
        word |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(at[i])) << (8 * (i % 8));
        if (i % 8 == 7) {
            hash = Mix(hash, word);
            word = 0;
        }
    }
    return Mix(hash, word);
}

std::uint64_t HashBytes(std::string_view bytes, bool plain)
{
    if (!plain)
        return HashText(Utf8ToLatin1(bytes));
    return WordHash::OfBytes(kHashSeed, bytes.data(), bytes.size());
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
    m_first = 0;
    m_waiting = 0;
    UuidTable<Slot>().swap(m_slots);
    m_filter.Clear();
    UuidTable<Filed>().swap(m_order);
    m_cursor = 0;
    m_count = 0;
    m_taken = 0;
    m_forgotten = 0;
    m_mayForget = true;
    m_ownedKeys.clear();
}

void XmiMetaIndex::Reserve(std::size_t count)
{
    Settle();
    std::size_t size = 16;
    while (size < count * 2)
        size *= 2;
    m_order.reserve(count);
    if (size <= m_slots.size())
        return;
    UuidTable<Slot>().swap(m_slots);
    m_slots.resize(size);
    // Four bits of filter a slot: eight or more a record.
    m_filter.Reset(size * 4);
    // The keys' hashes are not kept whole, so they are made again.
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const Filed& filed = m_order[i];
        if (filed.forgotten)
            continue;
        const std::uint64_t hash = HashBytes(std::string_view(filed.key, filed.length), filed.plain);
        m_filter.Mark(hash);
        std::size_t at = hash & (m_slots.size() - 1);
        while (m_slots[at].order)
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = {static_cast<std::uint32_t>(i + 1), Upper(hash)};
    }
}

void XmiMetaIndex::Grow()
{
    // Waiting records count as filed, so none of them finds the table full.
    const std::size_t count = m_count + m_waiting;
    if ((count + 1) * 2 > m_slots.size())
        Reserve(std::max<std::size_t>(count + 1, m_slots.size()));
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
        if (text ? SameText(filed, *text) : SameBytes(filed, key, plain))
            return at;
    }
}

void XmiMetaIndex::Add(std::string_view uuid, const AX_XmlNode* record)
{
    Grow();
    Waiting waiting;
    waiting.key = uuid.data() ? uuid : std::string_view("");
    waiting.plain = IsPlain(uuid);
    waiting.hash = HashBytes(uuid, waiting.plain);
    waiting.record = record;
    __builtin_prefetch(&m_slots[waiting.hash & (m_slots.size() - 1)]);
    if (m_waiting == kWaiting)
        FileOldest();
    m_queue[(m_first + m_waiting) % kWaiting] = waiting;
    ++m_waiting;
}

void XmiMetaIndex::FileOldest()
{
    const Waiting waiting = m_queue[m_first];
    m_first = (m_first + 1) % kWaiting;
    --m_waiting;
    File(waiting);
}

void XmiMetaIndex::Settle()
{
    // Reserve may run while records are filed here: they leave the queue first.
    while (m_waiting != 0)
        FileOldest();
    m_first = 0;
}

void XmiMetaIndex::File(const Waiting& waiting)
{
    Slot& slot = m_slots[SlotOf(waiting.hash, waiting.key, waiting.plain, nullptr)];
    if (!slot.order) {
        Filed filed;
        filed.key = waiting.key.data();
        filed.length = static_cast<std::uint32_t>(waiting.key.size());
        filed.plain = waiting.plain;
        m_order.push_back(filed);
        slot = {static_cast<std::uint32_t>(m_order.size()), Upper(waiting.hash)};
        m_filter.Mark(waiting.hash);
        ++m_count;
    } else {
        // A record replaced by a later one lies before it in the document
        // but after it in the order filed.
        m_mayForget = false;
    }
    m_order[slot.order - 1].record = waiting.record;
}

bool XmiMetaIndex::SameText(const Filed& filed, const wxString& text)
{
    if (filed.forgotten)
        return false;
    const std::string_view stored(filed.key, filed.length);
    return filed.plain ? PlainEquals(stored, text) : Utf8ToLatin1(stored) == text;
}

bool XmiMetaIndex::SameBytes(const Filed& filed, std::string_view bytes, bool plain)
{
    if (filed.forgotten)
        return false;
    const std::string_view stored(filed.key, filed.length);
    if (filed.plain && plain)
        return stored == bytes;
    return Utf8ToLatin1(stored) == Utf8ToLatin1(bytes);
}

void XmiMetaIndex::Add(const wxString& uuid, const AX_XmlNode* record)
{
    // A uuid of its own (renamed) may be asked for by more than one reading.
    m_mayForget = false;
    m_ownedKeys.push_back(Latin1ToUtf8(uuid));
    Add(std::string_view(m_ownedKeys.back()), record);
}

const AX_XmlNode* XmiMetaIndex::TakeFrom(std::size_t order)
{
    m_cursor = order;
    if (m_cursor < m_order.size()) {
        const Filed& next = m_order[m_cursor];
        __builtin_prefetch(next.key);
        __builtin_prefetch(next.record);
    }
    Filed& taken = m_order[order - 1];
    taken.taken = true;
    while (m_taken < m_order.size() && m_order[m_taken].taken)
        ++m_taken;
    return taken.record;
}

const AX_XmlNode* XmiMetaIndex::FirstNotTaken() const
{
    if (!m_mayForget || m_waiting != 0 || m_taken == m_forgotten || m_taken >= m_order.size())
        return nullptr;
    return m_order[m_taken].record;
}

void XmiMetaIndex::ForgetTaken()
{
    if (!FirstNotTaken())
        return;
    for (; m_forgotten < m_taken; ++m_forgotten) {
        Filed& filed = m_order[m_forgotten];
        filed.forgotten = true;
        filed.key = nullptr;
        filed.length = 0;
        filed.record = nullptr;
    }
}

void XmiMetaIndex::Prefetch(std::string_view uuid) const
{
    if (m_count == 0 || m_waiting != 0)
        return;
    const bool plain = IsPlain(uuid);
    if (m_cursor < m_order.size() && SameBytes(m_order[m_cursor], uuid, plain))
        return;
    const std::uint64_t hash = HashBytes(uuid, plain);
    m_filter.Prefetch(hash);
    __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
}

const AX_XmlNode* XmiMetaIndex::Find(const wxString& uuid)
{
    Settle();
    if (m_count == 0)
        return nullptr;
    if (m_cursor < m_order.size()) {
        const Filed& next = m_order[m_cursor];
        if (SameText(next, uuid))
            return TakeFrom(m_cursor + 1);
    }
    const std::uint64_t hash = HashText(uuid);
    if (!m_filter.MayHold(hash))
        return nullptr;
    const Slot& slot = m_slots[SlotOf(hash, std::string_view(), true, &uuid)];
    return slot.order ? TakeFrom(slot.order) : nullptr;
}

const AX_XmlNode* XmiMetaIndex::Find(const MText& uuid)
{
    Settle();
    if (m_count == 0)
        return nullptr;
    const char* ascii = uuid.AsciiData();
    if (!ascii)
        return Find(uuid.ToString());
    // ASCII bytes are their own UTF-8 form, and hash as their text does.
    const std::string_view bytes(ascii, uuid.length());
    if (m_cursor < m_order.size() && SameBytes(m_order[m_cursor], bytes, true))
        return TakeFrom(m_cursor + 1);
    const std::uint64_t hash = HashBytes(bytes, true);
    if (!m_filter.MayHold(hash))
        return nullptr;
    const Slot& slot = m_slots[SlotOf(hash, bytes, true, nullptr)];
    return slot.order ? TakeFrom(slot.order) : nullptr;
}
