#include "model/MTypeRefIndex.h"

#include "model/WordHash.h"

#include <algorithm>

std::size_t MTypeRefIndex::TypeUuidHash::operator()(const MText& uuid) const
{
    // A text is kept one byte a character whenever it is ASCII, so equal
    // texts are both read here or both hashed by the field itself.
    const char* ascii = uuid.AsciiData();
    if (!ascii)
        return uuid.HashCode();
    return static_cast<std::size_t>(WordHash::OfBytes(0x13198A2E03707344ull, ascii, uuid.length()));
}

void MTypeRefIndex::AddTypeReference(const wxString& typeUuid, const wxString& elementUuid)
{
    AddTypeReference(MText(typeUuid), MText(elementUuid));
}

void MTypeRefIndex::AddTypeReference(const MText& typeUuid, const MText& elementUuid)
{
    auto entry = m_refs.find(typeUuid);
    if (entry == m_refs.end()) {
        entry = m_refs.try_emplace(typeUuid).first;
        m_order.push_back(typeUuid);
    }
    entry->second.push_back(elementUuid);
}

void MTypeRefIndex::RemoveTypeReference(const wxString& typeUuid, const wxString& elementUuid)
{
    RemoveTypeReference(MText(typeUuid), MText(elementUuid));
}

void MTypeRefIndex::RemoveTypeReference(const MText& typeUuid, const MText& elementUuid)
{
    const auto entry = m_refs.find(typeUuid);
    if (entry == m_refs.end())
        return;
    auto& users = entry->second;
    const auto found = std::find(users.begin(), users.end(), elementUuid);
    if (found != users.end())
        users.erase(found);
}

const std::vector<MText>* MTypeRefIndex::GetTypeReferences(const wxString& typeUuid) const
{
    const auto entry = m_refs.find(MText(typeUuid));
    return entry == m_refs.end() ? nullptr : &entry->second;
}

const std::vector<MText>* MTypeRefIndex::GetTypeReferences(const MText& typeUuid) const
{
    const auto entry = m_refs.find(typeUuid);
    return entry == m_refs.end() ? nullptr : &entry->second;
}

std::vector<wxString> MTypeRefIndex::TypeUuids() const
{
    return std::vector<wxString>(m_order.begin(), m_order.end());
}

void MTypeRefIndex::Clear()
{
    m_refs.clear();
    m_order.clear();
}
