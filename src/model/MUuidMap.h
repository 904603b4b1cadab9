#pragma once
// A map from uuid text to element that keeps its entries in insertion order,
// so that walks over it (name lookups, listings) give the same answer on every
// run. The map never owns the elements. Look-ups go through an open-addressed
// table of hash codes beside the entries: a uuid that is not there costs one
// probe into a flat array, which matters when a large model file is read.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

class MElement;

class MUuidMap
{
public:
    using Entry = std::pair<wxString, MElement*>;

    MElement* Find(const wxString& uuid) const;
    // The same with the uuid's hash code (HashOf) already at hand, for a uuid
    // looked up in several maps.
    MElement* Find(const wxString& uuid, std::uint64_t hash) const;
    // False (and nothing changed) when the uuid is already present.
    bool Insert(const wxString& uuid, MElement* element);
    bool Erase(const wxString& uuid);
    void Clear();
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // Entries in insertion order.
    std::list<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::list<Entry>::const_iterator end() const { return m_entries.end(); }

    // The hash code of a uuid text (never 0).
    static std::uint64_t HashOf(const wxString& uuid);

private:
    struct Slot
    {
        std::uint64_t hash = 0;  // 0: free
        std::list<Entry>::iterator entry;
    };

    // The slot of the uuid, or the free slot where it would go.
    std::size_t SlotOf(const wxString& uuid, std::uint64_t hash) const;
    void Rehash(std::size_t slots);

    std::list<Entry> m_entries;
    std::vector<Slot> m_slots;
};

// Hashes uuid texts for the standard unordered containers the way the map
// does, without making a copy of the text.
struct UuidTextHash
{
    std::size_t operator()(const wxString& uuid) const { return MUuidMap::HashOf(uuid); }
};
