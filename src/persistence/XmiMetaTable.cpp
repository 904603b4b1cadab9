#include "persistence/XmiMetaTable.h"

#include "model/MActor.h"

MElement* XmiMetaTable::Find(const wxString& uuid) const
{
    const auto found = m_index.find(uuid);
    return found == m_index.end() ? nullptr : m_carriers[found->second].get();
}

MElement* XmiMetaTable::Obtain(const wxString& uuid)
{
    if (MElement* carrier = Find(uuid))
        return carrier;
    AutoUuidOff noUuid;
    auto carrier = std::make_unique<MActor>("D");
    carrier->m_uuid = uuid;
    MElement* result = carrier.get();
    Enter(std::move(carrier));
    return result;
}

void XmiMetaTable::Enter(std::unique_ptr<MElement> carrier)
{
    const wxString uuid = carrier->m_uuid;
    const auto found = m_index.find(uuid);
    if (found != m_index.end()) {
        m_carriers[found->second] = std::move(carrier);
        return;
    }
    m_index.emplace(uuid, m_carriers.size());
    m_carriers.push_back(std::move(carrier));
}

void XmiMetaTable::Clear()
{
    m_carriers.clear();
    m_index.clear();
}
