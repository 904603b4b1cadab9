/*
 * Keeps two maps in step: lists of classes by name, and the name each class was filed under. Add
 * writes both; Remove clears both along with the cached qualified name.
 */
#include "model/MClassNameIndex.h"

#include "model/MElement.h"
#include "model/MUuidMap.h"

#include <algorithm>

MClassNameIndex::MClassNameIndex(const MUuidMap& classes)
{
    for (const auto& entry : classes)
        Add(entry.element);
}

void MClassNameIndex::Add(MElement* cls)
{
    // A class already filed is skipped even if its name has changed since; it has to be removed
    // before it can be filed anew.
    if (!cls || m_filedAs.count(cls))
        return;
    const wxString name = cls->m_name;
    m_byName[name].push_back(cls);
    m_filedAs.emplace(cls, name);
}

void MClassNameIndex::Remove(const MElement* cls)
{
    const auto filed = m_filedAs.find(cls);
    if (filed == m_filedAs.end())
        return;
    const auto list = m_byName.find(filed->second);
    if (list != m_byName.end()) {
        auto& classes = list->second;
        classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
        if (classes.empty())
            m_byName.erase(list);
    }
    m_filedAs.erase(filed);
    m_qualified.erase(cls);
}

const std::vector<MElement*>& MClassNameIndex::Named(const wxString& name) const
{
    // Shared empty list, so that a miss can return a reference too.
    static const std::vector<MElement*> kNone;
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? kNone : found->second;
}
