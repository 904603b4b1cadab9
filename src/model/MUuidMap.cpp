#include "model/MUuidMap.h"

#include "model/WordHash.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

constexpr std::size_t kFirstSlots = 64;
constexpr std::size_t kUuidLength = 39;  // "kv:" + 8-4-4-4-12
constexpr std::size_t kLargeTable = std::size_t(1) << 20;

std::size_t RoundToHugePages(std::size_t bytes)
{
    return (bytes + LargePages::kHugePage - 1) & ~(LargePages::kHugePage - 1);
}

std::uint32_t SlotHash(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash);
}

using WordHash::Mix;

bool IsDashAt(std::size_t i)
{
    return i == 11 || i == 16 || i == 21 || i == 26;
}

// The positions of the 32 digits in a uuid text of the program's own form.
constexpr unsigned char kDigitAt[32] = {3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14,
                                        15, 17, 18, 19, 20, 22, 23, 24, 25, 27, 28,
                                        29, 30, 31, 32, 33, 34, 35, 36, 37, 38};

// The value of a lower-case hexadecimal digit; 0xFF for any other character
// below 128.
struct DigitTable
{
    unsigned char value[128];
    constexpr DigitTable() : value()
    {
        for (unsigned char& v : value)
            v = 0xFF;
        for (int c = '0'; c <= '9'; ++c)
            value[c] = static_cast<unsigned char>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c)
            value[c] = static_cast<unsigned char>(c - 'a' + 10);
    }
};
constexpr DigitTable kDigits;

// The 128-bit value of the kUuidLength characters of a uuid text of the
// program's own form; false for any other text (upper-case digits included,
// so that the value gives back the very text).
template <typename Char>
bool ParseOwnForm(const Char* at, std::uint64_t& high, std::uint64_t& low)
{
    if (at[0] != 'k' || at[1] != 'v' || at[2] != ':' || at[11] != '-' || at[16] != '-' ||
        at[21] != '-' || at[26] != '-')
        return false;
    unsigned bad = 0;
    // Sixteen digits make one half of the value.
    auto half = [&](int first) {
        std::uint64_t word = 0;
        for (int digit = first; digit < first + 16; ++digit) {
            const auto c = static_cast<std::uint32_t>(
                static_cast<std::make_unsigned_t<Char>>(at[kDigitAt[digit]]));
            const unsigned value = kDigits.value[c & 0x7F];
            bad |= (c >> 7) | (value >> 4);
            word = (word << 4) | (value & 0xF);
        }
        return word;
    };
    high = half(0);
    low = half(16);
    return bad == 0;
}

// Eight lower-case hexadecimal digits, loaded as one little-endian word with
// the first digit in its lowest byte, as their 32-bit value; false when any
// byte is not such a digit. Every byte is tested and converted at once: a byte
// below 128 with its top bit set before a subtraction keeps that bit exactly
// when it is not below the subtracted bound, and no borrow leaves its byte.
bool ParseEightDigits(std::uint64_t word, std::uint64_t& value)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kTops = 0x8080808080808080ull;
    if (word & kTops)
        return false;
    const std::uint64_t raised = word | kTops;
    auto atLeast = [raised](unsigned bound) { return (raised - bound * kOnes) & kTops; };
    const std::uint64_t decimal = atLeast('0') & ~atLeast('9' + 1);
    const std::uint64_t letter = atLeast('a') & ~atLeast('f' + 1);
    if ((decimal | letter) != kTops)
        return false;
    // '0'-'9' keep their low four bits; 'a'-'f' add nine to theirs.
    std::uint64_t x = (word & (0x0F * kOnes)) + (letter >> 7) * 9;
    // Pairs of digits into bytes, bytes into halves, halves into the value,
    // the first digit ending up highest.
    x = ((x << 4) | (x >> 8)) & 0x00FF00FF00FF00FFull;
    x = ((x << 8) | (x >> 16)) & 0x0000FFFF0000FFFFull;
    value = ((x << 16) | (x >> 32)) & 0xFFFFFFFFull;
    return true;
}

std::uint64_t LoadWord(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t LoadTwoHalves(const char* first, const char* second)
{
    std::uint32_t a;
    std::uint32_t b;
    std::memcpy(&a, first, sizeof a);
    std::memcpy(&b, second, sizeof b);
    return a | (std::uint64_t(b) << 32);
}

// The bytes of a uuid text take the word-at-a-time form where words are
// little-endian; the same result as the digit-by-digit form.
bool ParseOwnForm(const char* at, std::uint64_t& high, std::uint64_t& low)
{
    if constexpr (std::endian::native != std::endian::little) {
        return ParseOwnForm<char>(at, high, low);
    } else {
        if (at[0] != 'k' || at[1] != 'v' || at[2] != ':' || at[11] != '-' || at[16] != '-' ||
            at[21] != '-' || at[26] != '-')
            return false;
        std::uint64_t parts[4];
        if (!ParseEightDigits(LoadWord(at + 3), parts[0]) ||
            !ParseEightDigits(LoadTwoHalves(at + 12, at + 17), parts[1]) ||
            !ParseEightDigits(LoadTwoHalves(at + 22, at + 27), parts[2]) ||
            !ParseEightDigits(LoadWord(at + 31), parts[3]))
            return false;
        high = (parts[0] << 32) | parts[1];
        low = (parts[2] << 32) | parts[3];
        return true;
    }
}

bool ParseOwnForm(const wxString& uuid, std::uint64_t& high, std::uint64_t& low)
{
    return uuid.length() == kUuidLength && ParseOwnForm(uuid.wc_str(), high, low);
}

wxString FormatOwnForm(std::uint64_t high, std::uint64_t low)
{
    static const char kDigits[] = "0123456789abcdef";
    char text[kUuidLength + 1];
    std::memcpy(text, "kv:", 3);
    int digit = 0;
    for (std::size_t i = 3; i < kUuidLength; ++i) {
        if (IsDashAt(i)) {
            text[i] = '-';
            continue;
        }
        const std::uint64_t word = digit < 16 ? high : low;
        const int shift = 4 * (15 - digit % 16);
        text[i] = kDigits[(word >> shift) & 0xF];
        ++digit;
    }
    text[kUuidLength] = '\0';
    return wxString::FromAscii(text, kUuidLength);
}

} // namespace

void* AllocateUuidTable(std::size_t bytes)
{
    if (bytes < kLargeTable)
        return ::operator new(bytes);
    const std::size_t mapped = RoundToHugePages(bytes);
    auto* table = static_cast<char*>(LargePages::Map(mapped, LargePages::kHugePage));
    // A table made while a file is read takes the pieces the read has given
    // back, as far as they go: memory already backed is filled much faster
    // than fresh memory.
    for (std::size_t at = 0; at < mapped && LargePages::PlaceRecycled(table + at); at += LargePages::kHugePage) {
    }
    return table;
}

namespace {

// Takes a recycled piece for the huge page starting at `next`, the first
// byte of a table's room never written (`room` bytes of it).
void UseRecycledAhead(const void* next, std::size_t room)
{
    const auto at = reinterpret_cast<std::uintptr_t>(next);
    if (at % LargePages::kHugePage == 0 && room >= LargePages::kHugePage)
        LargePages::PlaceRecycled(reinterpret_cast<void*>(at));
}

} // namespace

void FreeUuidTable(void* table, std::size_t bytes)
{
    if (!table)
        return;
    if (bytes >= kLargeTable)
        LargePages::Unmap(table, RoundToHugePages(bytes));
    else
        ::operator delete(table);
}

std::uint64_t MUuidMap::HashOfValue(std::uint64_t high, std::uint64_t low)
{
    const std::uint64_t hash = Mix(Mix(0x452821E638D01377ull, high), low);
    return hash == 0 ? 1 : hash;
}

std::uint64_t MUuidMap::HashOf(const wxString& uuid)
{
    const wchar_t* at = uuid.wc_str();
    const std::size_t length = uuid.length();
    std::uint64_t hash = Mix(0x243F6A8885A308D3ull, length);
    std::size_t i = 0;
    // Two characters a step where a character is four bytes; one otherwise.
    if constexpr (sizeof(wchar_t) == 4) {
        for (; i + 2 <= length; i += 2) {
            std::uint64_t word;
            std::memcpy(&word, at + i, sizeof word);
            hash = Mix(hash, word);
        }
    }
    for (; i < length; ++i)
        hash = Mix(hash, static_cast<std::uint64_t>(at[i]));
    return hash == 0 ? 1 : hash;
}

wxString MUuidMap::OwnFormText(std::uint64_t high, std::uint64_t low)
{
    return FormatOwnForm(high, low);
}

MUuidMap::Key MUuidMap::KeyOf(const wxString& uuid)
{
    Key key;
    if (ParseOwnForm(uuid, key.high, key.low)) {
        key.hash = HashOfValue(key.high, key.low);
    } else {
        key.text = &uuid;
        key.hash = HashOf(uuid);
    }
    return key;
}

MUuidMap::Key MUuidMap::KeyOf(const MText& uuid, wxString& text)
{
    Key key;
    const char* ascii = uuid.AsciiData();
    if (ascii && uuid.length() == kUuidLength && ParseOwnForm(ascii, key.high, key.low)) {
        key.hash = HashOfValue(key.high, key.low);
        return key;
    }
    text = uuid.ToString();
    return KeyOf(text);
}

bool MUuidMap::KeyOfOwnForm(std::string_view uuid, Key& key)
{
    if (uuid.size() != kUuidLength || !ParseOwnForm(uuid.data(), key.high, key.low))
        return false;
    key.text = nullptr;
    key.hash = HashOfValue(key.high, key.low);
    return true;
}

bool MUuidMap::Matches(const Stored& stored, const Key& key) const
{
    if (key.text)
        return stored.text != kNoText && m_texts[stored.text] == *key.text;
    return stored.text == kNoText && stored.high == key.high && stored.low == key.low;
}

std::uint64_t MUuidMap::HashOfStored(const Stored& stored) const
{
    return stored.text == kNoText ? HashOfValue(stored.high, stored.low) : HashOf(m_texts[stored.text]);
}

wxString MUuidMap::TextOf(const Stored& stored) const
{
    return stored.text == kNoText ? OwnFormText(stored.high, stored.low) : m_texts[stored.text];
}

std::size_t MUuidMap::SlotOf(const Key& key) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = key.hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.entry == 0 || (slot.hash == SlotHash(key.hash) && Matches(m_entries[slot.entry - 1], key)))
            return at;
    }
}

void MUuidMap::Rehash(std::size_t slots)
{
    UuidTable<Slot>(slots).swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Stored& stored = m_entries[i];
        if (!stored.alive)
            continue;
        const std::uint32_t hash = SlotHash(HashOfStored(stored));
        std::size_t at = hash & mask;
        while (m_slots[at].entry != 0)
            at = (at + 1) & mask;
        m_slots[at].hash = hash;
        m_slots[at].entry = static_cast<std::uint32_t>(i + 1);
    }
}

void MUuidMap::Compact()
{
    const std::size_t dead = m_entries.size() - m_live;
    if (dead < 64 || dead < m_live)
        return;
    UuidTable<Stored> entries;
    entries.reserve(m_live);
    std::vector<wxString> texts;
    for (Stored& stored : m_entries) {
        if (!stored.alive)
            continue;
        if (stored.text != kNoText) {
            texts.push_back(std::move(m_texts[stored.text]));
            stored.text = static_cast<std::uint32_t>(texts.size() - 1);
        }
        entries.push_back(stored);
    }
    m_entries.swap(entries);
    m_texts.swap(texts);
    Rehash(m_slots.size());
}

MElement* MUuidMap::Find(const wxString& uuid) const
{
    return m_live == 0 ? nullptr : Find(KeyOf(uuid));
}

MElement* MUuidMap::Find(const Key& key) const
{
    if (m_live == 0)
        return nullptr;
    const Slot& slot = m_slots[SlotOf(key)];
    return slot.entry == 0 ? nullptr : m_entries[slot.entry - 1].element;
}

bool MUuidMap::Insert(const wxString& uuid, MElement* element)
{
    return Insert(KeyOf(uuid), element);
}

void MUuidMap::Reserve(std::size_t count)
{
    std::size_t slots = m_slots.empty() ? kFirstSlots : m_slots.size();
    while (count * 2 > slots)
        slots *= 2;
    if (slots != m_slots.size())
        Rehash(slots);
    // Room for as many entries as the table takes before it grows: a count
    // that falls short then costs no copy of the entries, and room never
    // filled is never touched.
    m_entries.reserve(std::max(count, slots / 2));
}

bool MUuidMap::Insert(const Key& key, MElement* element)
{
    // At most half the slots are used, so a probe soon meets a free one.
    if ((m_live + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    Slot& slot = m_slots[SlotOf(key)];
    if (slot.entry != 0)
        return false;
    Stored stored;
    stored.element = element;
    if (key.text) {
        m_texts.push_back(*key.text);
        stored.text = static_cast<std::uint32_t>(m_texts.size() - 1);
    } else {
        stored.high = key.high;
        stored.low = key.low;
        stored.text = kNoText;
    }
    // Entries are filled in order into room reserved beforehand: a huge page
    // about to be touched for the first time is taken from the pieces a read
    // gives back, when there is one.
    if (m_entries.size() < m_entries.capacity() && m_entries.capacity() * sizeof(Stored) >= kLargeTable)
        UseRecycledAhead(m_entries.data() + m_entries.size(),
                         (m_entries.capacity() - m_entries.size()) * sizeof(Stored));
    m_entries.push_back(stored);
    slot.hash = SlotHash(key.hash);
    slot.entry = static_cast<std::uint32_t>(m_entries.size());
    ++m_live;
    return true;
}

bool MUuidMap::Erase(const wxString& uuid)
{
    return m_live != 0 && Erase(KeyOf(uuid));
}

bool MUuidMap::Erase(const Key& key)
{
    if (m_live == 0)
        return false;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = SlotOf(key);
    if (m_slots[hole].entry == 0)
        return false;
    Stored& stored = m_entries[m_slots[hole].entry - 1];
    stored.alive = false;
    stored.element = nullptr;
    if (stored.text != kNoText)
        m_texts[stored.text].clear();
    --m_live;
    m_slots[hole] = Slot();
    // Moves back every later slot of the run that its probe would otherwise no
    // longer reach, so no tombstones are needed.
    for (std::size_t at = (hole + 1) & mask; m_slots[at].entry != 0; at = (at + 1) & mask) {
        const std::size_t home = m_slots[at].hash & mask;
        const bool reachable = hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (reachable)
            continue;
        m_slots[hole] = m_slots[at];
        m_slots[at] = Slot();
        hole = at;
    }
    if (m_live == 0) {
        m_entries.clear();
        m_texts.clear();
    } else {
        Compact();
    }
    return true;
}

void MUuidMap::Clear()
{
    UuidTable<Stored>().swap(m_entries);
    std::vector<wxString>().swap(m_texts);
    UuidTable<Slot>().swap(m_slots);
    m_live = 0;
}

bool MUuidKeyCache::Keep(std::string_view uuid, MUuidMap::Key& key)
{
    if (!MUuidMap::KeyOfOwnForm(uuid, key))
        return false;
    std::memcpy(m_text, uuid.data(), kLength);
    m_key = key;
    m_kept = true;
    return true;
}

bool MUuidKeyCache::IsKept(const wchar_t* uuid, std::size_t length) const
{
    if (!m_kept || length != kLength)
        return false;
    // Every character is compared (no early way out), so the loop runs
    // without branches.
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < kLength; ++i)
        differ |= static_cast<std::uint32_t>(uuid[i]) ^ static_cast<unsigned char>(m_text[i]);
    return differ == 0;
}

bool MUuidKeyCache::IsKept(const char* uuid, std::size_t length) const
{
    return m_kept && length == kLength && std::memcmp(uuid, m_text, kLength) == 0;
}

MUuidMap::Key MUuidKeyCache::KeyOf(const wxString& uuid) const
{
    if (IsKept(uuid.wc_str(), uuid.length()))
        return m_key;
    return MUuidMap::KeyOf(uuid);
}

MUuidMap::Key MUuidKeyCache::KeyOf(const MText& uuid, wxString& text) const
{
    if (const char* ascii = uuid.AsciiData(); ascii && IsKept(ascii, uuid.length()))
        return m_key;
    return MUuidMap::KeyOf(uuid, text);
}
