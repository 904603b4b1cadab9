#include "model/MUuidMap.h"

MElement* MUuidMap::Find(const wxString& uuid) const
{
    const auto found = m_index.find(uuid);
    return found == m_index.end() ? nullptr : found->second->second;
}

bool MUuidMap::Insert(const wxString& uuid, MElement* element)
{
    const auto [at, made] = m_index.try_emplace(uuid);
    if (!made)
        return false;
    m_entries.emplace_back(uuid, element);
    at->second = std::prev(m_entries.end());
    return true;
}

bool MUuidMap::Erase(const wxString& uuid)
{
    const auto found = m_index.find(uuid);
    if (found == m_index.end())
        return false;
    m_entries.erase(found->second);
    m_index.erase(found);
    return true;
}

void MUuidMap::Clear()
{
    m_index.clear();
    m_entries.clear();
}
