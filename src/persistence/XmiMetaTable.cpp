/*
 * Looks up entries through a map from uuid to position in a deque, and finds tagged values by
 * scanning an entry's list linearly by name.
 */
#include "persistence/XmiMetaTable.h"

const MTaggedValue* XmiMetaEntry::FindTag(const wxString& name) const
{
    for (const auto& entry : taggedValues)
        if (entry.key == name)
            return entry.item.get();
    return nullptr;
}

void AddMetaTag(TaggedValueList& list, const wxString& name, const wxString& value, bool show)
{
    AddMetaTag(list, MText(name), MText(value), show);
}

void AddMetaTag(TaggedValueList& list, MText&& name, MText&& value, bool show)
{
    for (auto& entry : list) {
        if (entry.key == name) {
            entry.item->m_value = std::move(value);
            entry.item->m_show = show;
            return;
        }
    }
    auto tag = std::make_unique<MTaggedValue>(wxString(), wxString());
    tag->m_value = std::move(value);
    tag->m_show = show;
    // Copies the name while it is still intact; the next line moves it into the list entry's key.
    tag->m_name = name;
    list.push_back({std::move(name), std::move(tag)});
}

void XmiMetaEntry::AddTag(const wxString& name, const wxString& value, bool show)
{
    AddMetaTag(taggedValues, name, value, show);
}

const XmiMetaEntry* XmiMetaTable::Find(const wxString& uuid) const
{
    const auto found = m_index.find(uuid);
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

XmiMetaEntry& XmiMetaTable::Obtain(const wxString& uuid)
{
    // The size before insertion is the new entry's position: with two entries, a new uuid maps to
    // 2, where emplace_back then puts it.
    const auto [at, made] = m_index.try_emplace(uuid, m_entries.size());
    if (!made)
        return m_entries[at->second];
    XmiMetaEntry& entry = m_entries.emplace_back();
    entry.uuid = uuid;
    return entry;
}

void XmiMetaTable::Clear()
{
    // Both go together, since a position left in the map would index an entry that is gone.
    m_entries.clear();
    m_index.clear();
}
