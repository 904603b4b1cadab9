#pragma once
// The metaElement data of one model file: for each element uuid, the element's
// stereotype and tagged values, which travel in the profile container of the
// tool's extension. Entries are kept in the order they were first made, so the
// container is written the same way on every run.

#include "model/MElement.h"

#include <wx/string.h>

#include <deque>
#include <unordered_map>

struct XmiMetaEntry
{
    wxString uuid;
    wxString stereotype;
    TaggedValueList taggedValues;

    // The first tagged value of that name, or null.
    const MTaggedValue* FindTag(const wxString& name) const;
    // A value of an existing name replaces that one's value and show flag; a new
    // name is appended.
    void AddTag(const wxString& name, const wxString& value, bool show);
};

// Appends a tagged value to a list, or replaces the value and show flag of the
// first one of that name.
void AddMetaTag(TaggedValueList& list, const wxString& name, const wxString& value, bool show);
// The same for a name and value already held as fields, which are moved in.
void AddMetaTag(TaggedValueList& list, MText&& name, MText&& value, bool show);

class XmiMetaTable
{
public:
    // The entry of that uuid, or null.
    const XmiMetaEntry* Find(const wxString& uuid) const;
    // The entry of that uuid, made empty when missing. It stays where it is
    // while the table grows.
    XmiMetaEntry& Obtain(const wxString& uuid);
    void Clear();
    bool Empty() const { return m_entries.empty(); }
    const std::deque<XmiMetaEntry>& Entries() const { return m_entries; }

private:
    std::deque<XmiMetaEntry> m_entries;
    std::unordered_map<wxString, std::size_t> m_index;
};
