/*
 * Copies the common fields between elements of different classes while the target keeps its kind.
 */
#include "model/MElementKindChange.h"

#include "model/MElement.h"

void AssignCommon(MElement& target, const MElement& source)
{
    if (&target == &source)
        return;
    const MElementKind kind = target.m_kind;
    // The qualified call bypasses the target's own override.
    target.MElement::Assign(source);
    target.m_kind = kind;
    target.SetUuid(target.m_uuid);
}
