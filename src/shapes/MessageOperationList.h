#pragma once
// The operations a message's popup offered, by command id: the popup fills
// it when it lists the operations of the receiving class, and the view's
// command for a chosen entry asks it for the operation's uuid. One list for
// the whole application, as only one popup is open at a time.

#include <wx/string.h>

#include <map>

class MessageOperationList
{
public:
    void Clear() { m_uuids.clear(); }
    void Add(int commandId, const wxString& operationUuid) { m_uuids[commandId] = operationUuid; }
    // Empty for an id the popup did not offer.
    wxString GetOperationUuid(int commandId) const
    {
        const auto found = m_uuids.find(commandId);
        return found == m_uuids.end() ? wxString() : found->second;
    }
    int GetCount() const { return static_cast<int>(m_uuids.size()); }

private:
    std::map<int, wxString> m_uuids;
};

MessageOperationList& MessageOperations();
