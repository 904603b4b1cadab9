#pragma once
// Which of a model's uuid maps hold a uuid, for all of them in one flat
// table: a look-up across the maps, or the check that a new uuid is not
// registered anywhere yet, costs one probe here instead of one probe in every
// map. Each entry keeps the uuid's 128-bit value (or its position among the
// copied texts of other forms) and one bit per map inline.

#include "model/MUuidMap.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class MUuidPresence
{
public:
    static constexpr unsigned kMostMaps = 8;

    // Notes that map number `map` (below kMostMaps) now holds the uuid.
    void Add(const MUuidMap::Key& key, unsigned map);
    // Notes that it no longer does.
    void Remove(const MUuidMap::Key& key, unsigned map);
    // One bit (1 << map) for each map that holds the uuid; 0 for none.
    unsigned MapsOf(const MUuidMap::Key& key) const;
    // Starts fetching the slot where a look-up of the key begins.
    void Prefetch(const MUuidMap::Key& key) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[key.hash & (m_slots.size() - 1)]);
    }
    void Clear();
    // Room for `count` uuids without a rebuild.
    void Reserve(std::size_t count);

private:
    static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;
    // No hash code is kept: a probe compares the value itself, which is as
    // cheap, and a rebuild works the code out again.
    struct Slot
    {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        std::uint32_t text = kNoText;  // position in m_texts for other forms
        std::uint8_t maps = 0;  // 0 on a slot whose uuid left every map
        bool used = false;
    };

    bool Matches(const Slot& slot, const MUuidMap::Key& key) const;
    std::uint64_t HashOfSlot(const Slot& slot) const;
    // The slot of the key, or the free slot where it would go.
    std::size_t SlotOf(const MUuidMap::Key& key) const;
    // A table of `slots` slots holding the uuids still in some map.
    void Rebuild(std::size_t slots);

    UuidTable<Slot> m_slots;
    std::vector<wxString> m_texts;
    std::size_t m_used = 0;  // slots taken, those of left uuids included
    std::size_t m_live = 0;  // slots whose uuid some map holds
};
