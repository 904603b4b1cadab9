#pragma once
// Relationships filed in a model through its manager, the way the diagrams
// file them, so that both ends list the relationship among their links.

#include "model/AX_ModelManager.h"
#include "model/MElement.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvtest {

// Files a copy of the relationship (which it deletes) under the owner with a
// new uuid; the uuid of the filed copy, empty when the model refused it.
inline wxString FileRelationship(AX_ModelManager& manager, MElement* relationship,
                                 const wxString& ownerUuid)
{
    std::unique_ptr<MElement> owned(relationship);
    owned->NewUuid();
    owned->m_ownerUuid = ownerUuid;
    const MElement* added = manager.AddElement(owned.get());
    EXPECT_NE(added, nullptr) << relationship->GetName();
    return added ? added->GetUuid() : wxString();
}

} // namespace kvtest
