#include "model/MUuidMap.h"

#include <cstring>

namespace {

constexpr std::size_t kFirstSlots = 64;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash ^= word;
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

} // namespace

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

std::size_t MUuidMap::SlotOf(const wxString& uuid, std::uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.hash == 0 || (slot.hash == hash && slot.entry->first == uuid))
            return at;
    }
}

void MUuidMap::Rehash(std::size_t slots)
{
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.hash == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].hash != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

MElement* MUuidMap::Find(const wxString& uuid) const
{
    return m_entries.empty() ? nullptr : Find(uuid, HashOf(uuid));
}

MElement* MUuidMap::Find(const wxString& uuid, std::uint64_t hash) const
{
    if (m_entries.empty())
        return nullptr;
    const Slot& slot = m_slots[SlotOf(uuid, hash)];
    return slot.hash == 0 ? nullptr : slot.entry->second;
}

bool MUuidMap::Insert(const wxString& uuid, MElement* element)
{
    // At most half the slots are used, so a probe soon meets a free one.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    const std::uint64_t hash = HashOf(uuid);
    Slot& slot = m_slots[SlotOf(uuid, hash)];
    if (slot.hash != 0)
        return false;
    m_entries.emplace_back(uuid, element);
    slot.hash = hash;
    slot.entry = std::prev(m_entries.end());
    return true;
}

bool MUuidMap::Erase(const wxString& uuid)
{
    if (m_entries.empty())
        return false;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = SlotOf(uuid, HashOf(uuid));
    if (m_slots[hole].hash == 0)
        return false;
    m_entries.erase(m_slots[hole].entry);
    m_slots[hole] = Slot();
    // Moves back every later slot of the run that its probe would otherwise no
    // longer reach, so no tombstones are needed.
    for (std::size_t at = (hole + 1) & mask; m_slots[at].hash != 0; at = (at + 1) & mask) {
        const std::size_t home = m_slots[at].hash & mask;
        const bool reachable = hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (reachable)
            continue;
        m_slots[hole] = m_slots[at];
        m_slots[at] = Slot();
        hole = at;
    }
    return true;
}

void MUuidMap::Clear()
{
    m_entries.clear();
    std::vector<Slot>().swap(m_slots);
}
