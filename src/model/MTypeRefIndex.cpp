#include "model/MTypeRefIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
{
    hash ^= word;
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

} // namespace

std::size_t MTypeRefIndex::TypeUuidHash::operator()(const MText& uuid) const
{
    // A text is kept one byte a character whenever it is ASCII, so equal
    // texts are both read here or both hashed by the field itself.
    const char* ascii = uuid.AsciiData();
    if (!ascii)
        return uuid.HashCode();
    const std::size_t length = uuid.length();
    std::uint64_t hash = Mix(0x13198A2E03707344ull, length);
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= length; at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, ascii + at, sizeof word);
        hash = Mix(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, ascii + at, length - at);
    return static_cast<std::size_t>(Mix(hash, tail));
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
        m_lists.push_back(&entry->second);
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
    m_lists.clear();
}
