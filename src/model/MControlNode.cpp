/*
 * Extends a behavior node's copying and comparison with the node kind, and turns kind codes into
 * display names.
 */
#include "model/MControlNode.h"

#include <iterator>

MElement* MControlNode::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MBehaviorNode::Assign(other);
    if (const auto* source = dynamic_cast<const MControlNode*>(&other))
        m_nodeKind = source->m_nodeKind;
    return this;
}

bool MControlNode::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* node = dynamic_cast<const MControlNode*>(&other);
    return node && MBehaviorNode::IsEqual(other) && m_nodeKind == node->m_nodeKind;
}

wxString ControlNodeKindName(int nodeKind)
{
    static const char* const kNames[] = {"Decision",       "Fork",       "Initial node",
                                         "Activity final", "Flow final", "Object node"};
    // Codes are positions in the table: 0 gives "Decision" and 5 gives "Object node", while -1 and
    // 6 give an empty string.
    if (nodeKind < 0 || nodeKind >= static_cast<int>(std::size(kNames)))
        return wxEmptyString;
    return kNames[nodeKind];
}
