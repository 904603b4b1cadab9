#include "model/MUuidPresence.h"

#include <utility>

namespace {

constexpr std::size_t kFirstSlots = 64;

} // namespace

bool MUuidPresence::Matches(const Slot& slot, const MUuidMap::Key& key) const
{
    if (key.text)
        return slot.text != kNoText && m_texts[slot.text] == *key.text;
    return slot.text == kNoText && slot.high == key.high && slot.low == key.low;
}

std::size_t MUuidPresence::SlotOf(const MUuidMap::Key& key) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = key.hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (!slot.used || Matches(slot, key))
            return at;
    }
}

std::uint64_t MUuidPresence::HashOfSlot(const Slot& slot) const
{
    return slot.text == kNoText ? MUuidMap::HashOfValue(slot.high, slot.low)
                                : MUuidMap::HashOf(m_texts[slot.text]);
}

void MUuidPresence::Rebuild(std::size_t slots)
{
    UuidTable<Slot> old(slots);
    old.swap(m_slots);
    std::vector<wxString> oldTexts;
    oldTexts.swap(m_texts);
    m_filter.Reset(slots * 8);
    const std::size_t mask = m_slots.size() - 1;
    m_used = 0;
    for (Slot& slot : old) {
        if (!slot.used || slot.maps == 0)
            continue;
        if (slot.text != kNoText) {
            m_texts.push_back(std::move(oldTexts[slot.text]));
            slot.text = static_cast<std::uint32_t>(m_texts.size() - 1);
        }
        const std::uint64_t hash = HashOfSlot(slot);
        m_filter.Mark(hash);
        std::size_t at = hash & mask;
        while (m_slots[at].used)
            at = (at + 1) & mask;
        m_slots[at] = slot;
        ++m_used;
    }
}

void MUuidPresence::Add(const MUuidMap::Key& key, unsigned map)
{
    // At most three quarters of the slots are taken (a model's table is one of
    // its larger parts), so a probe still soon meets a free one. A table
    // crowded by left uuids is rebuilt at its size, one crowded by live ones
    // grows until they take at most half of it.
    if ((m_used + 1) * 4 > m_slots.size() * 3) {
        std::size_t slots = m_slots.empty() ? kFirstSlots : m_slots.size();
        while ((m_live + 1) * 2 > slots)
            slots *= 2;
        Rebuild(slots);
    }
    Slot& slot = m_slots[SlotOf(key)];
    if (!slot.used) {
        m_filter.Mark(key.hash);
        slot.used = true;
        if (key.text) {
            m_texts.push_back(*key.text);
            slot.text = static_cast<std::uint32_t>(m_texts.size() - 1);
        } else {
            slot.high = key.high;
            slot.low = key.low;
        }
        ++m_used;
    }
    if (slot.maps == 0)
        ++m_live;
    slot.maps = static_cast<std::uint8_t>(slot.maps | (1u << map));
}

void MUuidPresence::Remove(const MUuidMap::Key& key, unsigned map)
{
    if (m_slots.empty())
        return;
    Slot& slot = m_slots[SlotOf(key)];
    if (!slot.used || slot.maps == 0)
        return;
    slot.maps = static_cast<std::uint8_t>(slot.maps & ~(1u << map));
    if (slot.maps == 0)
        --m_live;
}

unsigned MUuidPresence::MapsOf(const MUuidMap::Key& key) const
{
    if (m_live == 0 || !m_filter.MayHold(key.hash))
        return 0;
    return m_slots[SlotOf(key)].maps;
}

void MUuidPresence::Clear()
{
    UuidTable<Slot>().swap(m_slots);
    m_filter.Clear();
    std::vector<wxString>().swap(m_texts);
    m_used = 0;
    m_live = 0;
}

void MUuidPresence::Reserve(std::size_t count)
{
    // The size Add would grow to for `count` live uuids, so that none of them
    // makes the table rebuild.
    std::size_t slots = m_slots.empty() ? kFirstSlots : m_slots.size();
    while ((count + 1) * 4 > slots * 3 || (count + 1) * 2 > slots)
        slots *= 2;
    if (slots > m_slots.size())
        Rebuild(slots);
}
