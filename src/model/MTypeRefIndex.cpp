#include "model/MTypeRefIndex.h"

#include <algorithm>

void MTypeRefIndex::AddTypeReference(const wxString& typeUuid, const wxString& elementUuid)
{
    auto [entry, added] = m_refs.try_emplace(typeUuid);
    if (added)
        m_order.push_back(typeUuid);
    entry->second.push_back(elementUuid);
}

void MTypeRefIndex::RemoveTypeReference(const wxString& typeUuid, const wxString& elementUuid)
{
    const auto entry = m_refs.find(typeUuid);
    if (entry == m_refs.end())
        return;
    auto& users = entry->second;
    const auto found = std::find(users.begin(), users.end(), elementUuid);
    if (found != users.end())
        users.erase(found);
}

const std::vector<wxString>* MTypeRefIndex::GetTypeReferences(const wxString& typeUuid) const
{
    const auto entry = m_refs.find(typeUuid);
    return entry == m_refs.end() ? nullptr : &entry->second;
}

std::vector<wxString> MTypeRefIndex::TypeUuids() const
{
    return m_order;
}

void MTypeRefIndex::Clear()
{
    m_refs.clear();
    m_order.clear();
}
