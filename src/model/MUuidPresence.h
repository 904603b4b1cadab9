#pragma once
// Which of a model's uuid maps hold a uuid, for all of them in one flat
// table: a look-up across the maps, or the check that a new uuid is not
// registered anywhere yet, costs one probe here instead of one probe in every
// map. Each entry keeps the uuid's 128-bit value (or its position among the
// copied texts of other forms) and one bit per map inline.
//
// Most uuids asked about while a large file is read are new ones, of elements
// that go to the elements map, which the table does not record. A small
// filter in front of the table, two bits a uuid, answers most of those
// without a probe into the much larger table.

#include "model/MUuidFilter.h"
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
    // Starts fetching what a look-up of the key reads first.
    void Prefetch(const MUuidMap::Key& key) const
    {
        m_filter.Prefetch(key.hash);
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
    // Of the uuids in the slots (those that left every map may stay marked);
    // eight bits a slot, sixteen or more a live uuid.
    MUuidFilter m_filter;
    std::vector<wxString> m_texts;
    std::size_t m_used = 0;  // slots taken, those of left uuids included
    std::size_t m_live = 0;  // slots whose uuid some map holds
};
