#pragma once
// The metaElement data of one model file: for each element uuid, a carrier that
// holds the element's stereotype and tagged values, which travel in the
// profile container of the tool's extension. Carriers are kept in the order
// they were first entered, so the container is written the same way on every
// run. The table owns its carriers.

#include <wx/string.h>

#include <memory>
#include <unordered_map>
#include <vector>

class MElement;

class XmiMetaTable
{
public:
    // The carrier of that uuid, or null.
    MElement* Find(const wxString& uuid) const;
    // The carrier of that uuid, made (unregistered, named "D") when missing.
    MElement* Obtain(const wxString& uuid);
    // Enters a carrier under its uuid; an earlier carrier of that uuid is replaced.
    void Enter(std::unique_ptr<MElement> carrier);
    void Clear();
    bool Empty() const { return m_carriers.empty(); }
    const std::vector<std::unique_ptr<MElement>>& Carriers() const { return m_carriers; }

private:
    std::vector<std::unique_ptr<MElement>> m_carriers;
    std::unordered_map<wxString, std::size_t> m_index;
};
