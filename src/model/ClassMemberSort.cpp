/*
 * Sorts a class's attributes and operations, each list by visibility rank and then by name without
 * regard to case.
 */
#include "model/ClassMemberSort.h"

#include "model/MClass.h"

#include <algorithm>

namespace {

int VisibilityRank(const MElement& member)
{
    // 1 public, 2 protected, 3 private, 4 package; none after all of them.
    return member.m_visibility >= 1 && member.m_visibility <= 4 ? member.m_visibility : 5;
}

void SortMembers(ElementList& members)
{
    // Stability matters for overloads, which share a name and compare equal here.
    std::stable_sort(members.begin(), members.end(),
                     [](const std::unique_ptr<MElement>& a, const std::unique_ptr<MElement>& b) {
                         const int rankA = VisibilityRank(*a);
                         const int rankB = VisibilityRank(*b);
                         if (rankA != rankB)
                             return rankA < rankB;
                         const int byLetters = a->m_name.CmpNoCase(b->m_name);
                         if (byLetters != 0)
                             return byLetters < 0;
                         // Decides between names that differ only in case, such as "count" and
                         // "Count", so their order does not depend on where they stood before.
                         return a->m_name < b->m_name;
                     });
}

} // namespace

void SortClassMembers(MClass& cls)
{
    SortMembers(cls.m_attributes);
    SortMembers(cls.m_operations);
}
