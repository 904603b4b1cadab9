/*
 * Answers from a set of name and base kind pairs, built once from a scratch model on the first
 * call and kept for the rest of the run. The element form adds the test that the uuid equals the
 * name, then asks the same set.
 */
#include "persistence/XmiStandardStereotypes.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"

#include <set>
#include <utility>

bool IsStandardStereotype(const wxString& name, int baseKind)
{
    // Taken from a scratch model, so that the list is the one models start with.
    static const std::set<std::pair<wxString, int>> standard = [] {
        std::set<std::pair<wxString, int>> names;
        MModel scratch;
        scratch.AddStandardStereotypes();
        for (const MStereotype* item : scratch.GetRoot()->m_stereotypes)
            names.emplace(item->m_name, item->m_baseKind);
        return names;
    }();
    return standard.count({name, baseKind}) > 0;
}

bool IsStandardStereotype(const MElement& stereotype)
{
    // The cast is unchecked, so the caller must pass an element that really is an MStereotype.
    const auto& item = static_cast<const MStereotype&>(stereotype);
    return item.m_uuid == item.m_name && IsStandardStereotype(item.m_name, item.m_baseKind);
}
