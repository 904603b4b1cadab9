// The hold that lets a failed import leave its target package as it was: the
// package's contents leave the model's maps while the import runs, and come
// back whole (the same elements, registered as before, connected to elements
// outside) when it fails; when it succeeds they are let go of.

#include "ModelFixture.h"

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MGeneralization.h"
#include "model/MOperation.h"
#include "model/MPackageHold.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PackageHold : public ModelFixture
{
protected:
    template <typename T>
    T* File(MContainer* owner, T* element)
    {
        element->NewUuid();
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    // A package with what an import target holds: classes with members and
    // parameters, a sub-package with a diagram, a relationship inside, one to
    // a class outside, a stereotype and a data type, tags and a constraint.
    void Build()
    {
        m_outside = File(Root(), new MClass(MKind::Class, "Base"));
        m_target = File(Root(), new MPackage("Sales"));
        m_target->SetTaggedValue("owner", "me");
        m_target->SetConstraint("frozen", true, true);
        m_order = File(m_target, new MClass(MKind::Class, "Order"));
        auto* total = new MAttribute("total");
        total->NewUuid();
        m_order->AddAttribute(total, true);
        total->SetTypeUuid(m_outside->m_uuid, true);
        auto* place = new MOperation("place");
        place->NewUuid();
        m_order->AddOperation(place, true);
        auto* sub = File(m_target, new MPackage("lines"));
        File(sub, new MClass(MKind::Class, "Line"));
        File(sub, new MDiagram(1, "Lines"));
        auto* inherits = new MGeneralization(MKind::Generalization, wxString());
        inherits->m_sourceUuid = m_order->m_uuid;
        inherits->m_targetUuid = m_outside->m_uuid;
        File(m_target, inherits);
        m_target->NewStereotype("sale", MKind::Class, wxString(), true);
        m_target->NewDatatype("money", wxString(), true);
    }
    std::vector<wxString> Maps()
    {
        std::vector<wxString> maps;
        for (const char* map : {"class", "line", "dtype", "stype", "elements"})
            maps.push_back(Model().DumpMap(map));
        return maps;
    }
    // What an import does to its target: takes the file's name and id, files
    // elements in it, one at the root beside it, and writes the file's header
    // into the model.
    void ImportInto()
    {
        Model().UnregisterElement(m_target);
        m_target->NewUuid();
        m_target->SetName("Imported", true);
        Model().RegisterElement(m_target);
        File(m_target, new MClass(MKind::Class, "Parcel"));
        m_target->NewStereotype("feature", MKind::Class, wxString(), true);
        File(Root(), new MClass(MKind::Class, "Stray"));
        Model().m_exporter = "Enterprise Architect";
        Model().m_extender = "Enterprise Architect 2.5";
    }

    MClass* m_outside = nullptr;
    MPackage* m_target = nullptr;
    MClass* m_order = nullptr;
};

TEST_F(PackageHold, FailedImportLeavesThePackageAsItWas)
{
    Build();
    Model().SetModified(false);
    const std::vector<wxString> maps = Maps();
    const wxString uuid = m_target->m_uuid;
    const std::size_t rootMembers = Root()->m_members.size();
    const std::vector<MElement*> members = m_target->m_members;
    {
        MPackageHold hold(Model(), *m_target);
        // Nothing of the old contents is in the maps while the import runs.
        EXPECT_TRUE(m_target->m_members.empty());
        EXPECT_EQ(Model().FindElement(m_order->m_uuid), nullptr);
        EXPECT_TRUE(Model().FindStereotypeUuid("sale", MKind::Class).empty());
        ImportInto();
        hold.Restore();
    }
    EXPECT_EQ(Maps(), maps);
    EXPECT_EQ(m_target->m_uuid, uuid);
    EXPECT_EQ(m_target->m_name, "Sales");
    EXPECT_EQ(m_target->m_members, members);
    EXPECT_EQ(Root()->m_members.size(), rootMembers);
    EXPECT_EQ(Model().FindElement(m_order->m_uuid), m_order);
    wxString owner;
    EXPECT_TRUE(m_target->GetTag("owner", owner));
    EXPECT_EQ(owner, "me");
    EXPECT_EQ(m_target->m_constraints.size(), 1u);
    EXPECT_EQ(Model().m_exporter, "Korvanta");
    EXPECT_EQ(Model().m_extender, "Korvanta");
    EXPECT_FALSE(Model().IsModified());
    // The generalization to the class outside is one of that class's links
    // again, and the attribute one of its type's users.
    EXPECT_EQ(m_outside->m_links.size(), 1u);
    const auto users = Model().TypeRefs().GetTypeReferences(m_outside->m_uuid);
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(users->size(), 1u);
}

TEST_F(PackageHold, SucceededImportLetsTheOldContentsGo)
{
    Build();
    const wxString order = m_order->m_uuid;
    {
        MPackageHold hold(Model(), *m_target);
        ImportInto();
    }
    EXPECT_EQ(Model().FindElement(order), nullptr);
    EXPECT_EQ(m_target->m_name, "Imported");
    ASSERT_EQ(m_target->m_members.size(), 1u);
    EXPECT_EQ(m_target->m_members[0]->m_name, "Parcel");
    EXPECT_TRUE(m_outside->m_links.empty());
    EXPECT_FALSE(Model().FindStereotypeUuid("feature", MKind::Class).empty());
    EXPECT_TRUE(Model().FindStereotypeUuid("sale", MKind::Class).empty());
}

} // namespace
