#pragma once
// A map from uuid text to element that keeps its entries in insertion order,
// so that walks over it (name lookups, listings) give the same answer on every
// run. The map never owns the elements.

#include <wx/string.h>

#include <list>
#include <unordered_map>
#include <utility>

class MElement;

class MUuidMap
{
public:
    using Entry = std::pair<wxString, MElement*>;

    MElement* Find(const wxString& uuid) const;
    // False (and nothing changed) when the uuid is already present.
    bool Insert(const wxString& uuid, MElement* element);
    bool Erase(const wxString& uuid);
    void Clear();
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // Entries in insertion order.
    std::list<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::list<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::list<Entry> m_entries;
    std::unordered_map<wxString, std::list<Entry>::iterator> m_index;
};
