/*
 * Checks how the manager adds, finds, names and removes single elements, and how it merges an
 * inner class into its owner. Each test starts with an Order class under DesignView, a price
 * attribute in it, and empty logs. AddElement files a copy, so tests can build elements on the
 * stack, give them a uuid and go on with the returned pointer. Outcomes are judged by lookups, by
 * messages announced on the prompt beforehand and by the log of tree updates.
 */
#include "ModelManagerFixture.h"

#include "model/MAttribute.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "model/MOperation.h"

namespace {

class ManagerElements : public ModelManagerFixture
{
protected:
    // The class goes in before the attribute, because the attribute needs the uuid of the filed
    // Order as its owner. ASSERT ends the setup on a null result, which the next step would
    // dereference.
    void SetUp() override
    {
        ModelManagerFixture::SetUp();
        ASSERT_TRUE(Manager().NewModel(false));
        MClass order(MKind::Class, "Order");
        order.NewUuid();
        order.m_ownerUuid = DesignView()->m_uuid;
        m_order = Manager().AddElement(&order);
        ASSERT_NE(m_order, nullptr);
        MAttribute price("price");
        price.NewUuid();
        price.m_ownerUuid = m_order->m_uuid;
        m_price = Manager().AddElement(&price);
        ASSERT_NE(m_price, nullptr);
        // Drops what the setup itself recorded, so a test can compare the whole log with its own
        // calls.
        ClearLogs();
    }
    MPackage* DesignView()
    {
        for (MElement* member : Root()->m_members)
            if (member->m_name == "DesignView")
                return static_cast<MPackage*>(member);
        return nullptr;
    }

    // These point to the manager's copies, not to the locals of SetUp. Treat them as invalid once
    // the element is removed or the model closed.
    MElement* m_order = nullptr;
    MElement* m_price = nullptr;
};

TEST_F(ManagerElements, AddedCopyIsFiledUnderItsOwnerAndTheCallerKeepsItsElement)
{
    MClass local(MKind::Class, "Customer");
    local.NewUuid();
    MElement* added = Manager().AddElement(&local);
    ASSERT_NE(added, nullptr);
    // Same uuid, different address: the model has its own copy, so the local may go out of scope.
    EXPECT_NE(added, &local);
    EXPECT_EQ(added->m_ownerUuid, Root()->m_uuid);
    EXPECT_EQ(Manager().FindElement(local.m_uuid), added);
    EXPECT_EQ(local.m_name, "Customer");
    EXPECT_EQ(diagrams.log, CallLog({"tree:Customer"}));
    // Members of a class get no tree item of their own.
    EXPECT_EQ(m_price->m_ownerUuid, m_order->m_uuid);
    MAttribute amount("amount");
    amount.NewUuid();
    amount.m_ownerUuid = m_order->m_uuid;
    ASSERT_NE(Manager().AddElement(&amount), nullptr);
    EXPECT_EQ(diagrams.log, CallLog({"tree:Customer"}));
}

TEST_F(ManagerElements, RefusedElementsLeaveTheModelAsItWas)
{
    enum class Owner { Root, Unknown, Attribute, Class };
    struct Case
    {
        const char* name;
        bool withUuid;
        bool clash;
        Owner owner;
        MElementKind kind;
        // A function rather than a string, since some texts need uuids and names that exist only
        // while the test runs.
        std::function<wxString(const MElement&)> message;
    };
    // Every case breaks one rule and keeps the others, so the message tells which check refused
    // the element. The ownership case, for instance, has a fresh uuid and a known container, and
    // fails only because a package may not lie in a class.
    const Case cases[] = {
        {"empty uuid", false, false, Owner::Root, MKind::Class,
         [](const MElement&) { return wxString("Forgot to generate new uuid (empty)!"); }},
        {"uuid clash", true, true, Owner::Root, MKind::Class,
         [this](const MElement&) {
             return "New uuid clash with existing element!\nuuid=" + m_order->m_uuid;
         }},
        {"unknown owner", true, false, Owner::Unknown, MKind::Class,
         [](const MElement&) {
             return wxString("Cannot create model element with unknown owner.\n"
                             "Ownerid: kv:nowhere\nEltype: Class\nName: Extra\n");
         }},
        {"owner no container", true, false, Owner::Attribute, MKind::Class,
         [](const MElement&) { return wxString("Owner must be a container.\nOwner: price\n"); }},
        {"ownership rule", true, false, Owner::Class, MKind::Package,
         [this](const MElement& element) {
             return "Cannot add Package '" + element.GetScopedName() + "' on Class '" +
                    m_order->GetScopedName() + "'\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MElement> element;
        if (c.kind == MKind::Package)
            element = std::make_unique<MPackage>("Extra");
        else
            element = std::make_unique<MClass>(c.kind, "Extra");
        // Cleared first, so that the case without a uuid really hands in an empty one.
        element->m_uuid.clear();
        if (c.withUuid)
            element->NewUuid();
        if (c.clash)
            element->m_uuid = m_order->m_uuid;
        switch (c.owner) {
        case Owner::Root: element->m_ownerUuid.clear(); break;
        case Owner::Unknown: element->m_ownerUuid = "kv:nowhere"; break;
        case Owner::Attribute: element->m_ownerUuid = m_price->m_uuid; break;
        case Owner::Class: element->m_ownerUuid = m_order->m_uuid; break;
        }
        const size_t members = Root()->m_members.size();
        // Built only after uuid and owner are set, because the ownership text asks the finished
        // element for its scoped name. It has to be announced before the call that shows it.
        prompt.ExpectMessage(c.message(*element), "Problem");
        EXPECT_EQ(Manager().AddElement(element.get()), nullptr);
        EXPECT_EQ(Root()->m_members.size(), members);
        EXPECT_EQ(Manager().FindElement(m_order->m_uuid), m_order);
        // In the clash case the uuid belongs to Order and is found, and an empty uuid gives
        // nothing to look up. The remaining cases can show that the refused element was not filed.
        if (!c.clash && c.withUuid) {
            EXPECT_EQ(Manager().FindElement(element->m_uuid), nullptr);
        }
        EXPECT_TRUE(diagrams.log.empty());
    }
    prompt.ExpectMessage("Model or meta-element points to NULL!", "Problem");
    EXPECT_EQ(Manager().AddElement(nullptr), nullptr);
}

// An existing uuid is not enough: a finder for another kind returns null instead of a pointer of
// the wrong type.
TEST_F(ManagerElements, FindersCheckTheKind)
{
    EXPECT_EQ(Manager().FindElement(m_order->m_uuid, MKind::Class), m_order);
    EXPECT_EQ(Manager().FindElement(m_order->m_uuid, MKind::Interface), nullptr);
    EXPECT_EQ(Manager().FindDiagram(m_order->m_uuid), nullptr);
    EXPECT_EQ(Manager().FindPackage(m_order->m_uuid), nullptr);
    EXPECT_EQ(Manager().FindPackage(DesignView()->m_uuid), DesignView());
    EXPECT_NE(Manager().FindStereotype("interface"), nullptr);
    EXPECT_EQ(Manager().FindStereotype(m_order->m_uuid), nullptr);
    EXPECT_EQ(Manager().FindDatatype(m_order->m_uuid), nullptr);
    // A package is its own owning package, and a class gets the package that holds it. The search
    // does not climb from an attribute through its class, so price yields null.
    EXPECT_EQ(Manager().FindOwningPackage(DesignView()), DesignView());
    EXPECT_EQ(Manager().FindOwningPackage(m_order), DesignView());
    EXPECT_EQ(Manager().FindOwningPackage(m_price), nullptr);
}

TEST_F(ManagerElements, NamesTellAMissingElementFromAMissingModel)
{
    EXPECT_EQ(Manager().GetElementName(m_order->m_uuid), "Order");
    EXPECT_EQ(Manager().GetElementName("kv:nowhere"), "???");
    EXPECT_EQ(Manager().GetStereotypeName("interface"), "interface");
    EXPECT_EQ(Manager().GetStereotypeName(m_order->m_uuid), "???");
    EXPECT_EQ(Manager().GetDatatypeName("kv:nowhere"), "???");
    // Marked as unmodified so that closing does not hinge on unsaved changes. The lines after the
    // close use literal keys and a new local, and so do not depend on m_order.
    Manager().SetModified(false);
    ASSERT_TRUE(Manager().CloseModel(false));
    EXPECT_EQ(Manager().GetElementName("kv:nowhere"), "!!!");
    EXPECT_EQ(Manager().GetStereotypeName("interface"), "!!!");
    EXPECT_EQ(Manager().GetDatatypeName("kv:nowhere"), "!!!");
    EXPECT_EQ(Manager().FindElement("interface"), nullptr);
    MClass local(MKind::Class, "Customer");
    local.NewUuid();
    // With no model open, a valid element meets the same message as a null one.
    prompt.ExpectMessage("Model or meta-element points to NULL!", "Problem");
    EXPECT_EQ(Manager().AddElement(&local), nullptr);
}

class RemovingElements : public ManagerElements
{
protected:
    // A diagram of that kind under DesignView whose one shape shows `shown`.
    MElement* AddDiagram(int kind, const MElement* shown)
    {
        MDiagram diagram(kind, "Scenario");
        diagram.NewUuid();
        diagram.m_ownerUuid = DesignView()->m_uuid;
        // The shape refers to the shown element by uuid only. It is allocated here and handed to
        // the diagram, so the test does not delete it.
        auto* record = new MDiagramElement("shape");
        record->m_elementUuid = shown->m_uuid;
        diagram.AddDiagramElement(record);
        return Manager().AddElement(&diagram);
    }
    MElement* AddClass(const wxString& name)
    {
        MClass local(MKind::Class, name);
        local.NewUuid();
        local.m_ownerUuid = DesignView()->m_uuid;
        return Manager().AddElement(&local);
    }
};

TEST_F(RemovingElements, SequenceDiagramTakesTheElementsItShowsAlong)
{
    // Uuids are kept instead of pointers, because both elements are gone after the removal and the
    // lookups still need a key.
    const wxString customer = AddClass("Customer")->m_uuid;
    const wxString diagram = AddDiagram(DiagramKind::Sequence, Manager().FindElement(customer))->m_uuid;
    ClearLogs();
    EXPECT_TRUE(Manager().RemoveElement(diagram, true));
    EXPECT_EQ(Manager().FindElement(diagram), nullptr);
    EXPECT_EQ(Manager().FindElement(customer), nullptr);
    // The tree is refreshed from the container above the diagram's owner.
    const wxString target = Root()->m_uuid;
    EXPECT_EQ(diagrams.log, CallLog({"subtree:" + target, "select:" + target}));
}

TEST_F(RemovingElements, OtherDiagramsLeaveTheirElementsAlone)
{
    const wxString customer = AddClass("Customer")->m_uuid;
    const wxString diagram = AddDiagram(DiagramKind::Class, Manager().FindElement(customer))->m_uuid;
    ClearLogs();
    // With false as second argument the diagram leaves the model but no tree update is logged. The
    // customer stays, since this is a class diagram.
    EXPECT_TRUE(Manager().RemoveElement(diagram, false));
    EXPECT_EQ(Manager().FindElement(diagram), nullptr);
    EXPECT_NE(Manager().FindElement(customer), nullptr);
    EXPECT_TRUE(diagrams.log.empty());
}

TEST_F(RemovingElements, MembersAndUnknownUuidsTouchNoTreeItem)
{
    MOperation local("total");
    local.NewUuid();
    local.m_ownerUuid = m_order->m_uuid;
    ASSERT_NE(Manager().AddElement(&local), nullptr);
    ClearLogs();
    // Even with true as second argument nothing is logged for an operation, nor for the unknown
    // uuid below, whose removal returns false.
    EXPECT_TRUE(Manager().RemoveElement(local.m_uuid, true));
    EXPECT_EQ(Manager().FindElement(local.m_uuid), nullptr);
    EXPECT_FALSE(Manager().RemoveElement("kv:nowhere", true));
    EXPECT_TRUE(diagrams.log.empty());
    // Copied first, since m_order points to the very element that the next call removes.
    const wxString order = m_order->m_uuid;
    EXPECT_TRUE(Manager().RemoveElement(order, true));
    EXPECT_EQ(Manager().FindElement(order), nullptr);
    // The refresh starts at the owner itself, DesignView, whereas for a diagram it starts one
    // level higher.
    EXPECT_EQ(diagrams.log, CallLog({"subtree:" + DesignView()->m_uuid, "select:" + DesignView()->m_uuid}));
}

TEST_F(RemovingElements, NameClashIsShownAndDefaultNamesAreFree)
{
    MElement* other = AddClass("Invoice");
    ASSERT_NE(other, nullptr);
    prompt.ExpectMessage("Choose other name, package already has an element with that name!",
                         "Element name clash");
    // A rejected name comes with a message. The accepted ones, the element's own name and an
    // unused one, have none.
    EXPECT_FALSE(Manager().CheckNameUnique(other, "Order"));
    EXPECT_TRUE(Manager().CheckNameUnique(other, "Invoice"));
    EXPECT_TRUE(Manager().CheckNameUnique(other, "Bill"));

    MClass local(MKind::Class, "");
    const wxString first = Manager().MakeNewElementName(&local, DesignView()->m_uuid);
    EXPECT_TRUE(first.StartsWith("NewClass"));
    // Once a class holds the first proposal, the same request must give another name.
    ASSERT_NE(AddClass(first), nullptr);
    EXPECT_NE(Manager().MakeNewElementName(&local, DesignView()->m_uuid), first);

    std::vector<MElement*> found;
    Manager().CollectRelationshipsBetween(m_order->m_uuid, other->m_uuid, 0, found);
    EXPECT_TRUE(found.empty());
    Manager().SetModified(false);
    ASSERT_TRUE(Manager().CloseModel(false));
    // Without a model the proposed name is a fixed placeholder and the uniqueness check answers
    // false, with no message expected.
    EXPECT_EQ(Manager().MakeNewElementName(&local, ""), "NewElement###");
    EXPECT_FALSE(Manager().CheckNameUnique(&local, "Bill"));
}

} // namespace

namespace {

// Merge Members to Owner without a window: the inner class's attributes and
// operations move to its owner with new uuids (their old ones leave the
// model), and the inner class stays, empty.
TEST_F(ManagerElements, MergeInnerClassMembersMovesThemToTheOwner)
{
    MClass line(MKind::Class, "Line");
    line.NewUuid();
    line.m_ownerUuid = m_order->m_uuid;
    auto* inner = dynamic_cast<MClass*>(Manager().AddElement(&line));
    ASSERT_NE(inner, nullptr);
    // These members go straight into the filed class, not through AddElement, so count points to
    // the element in the model itself.
    auto* count = new MAttribute("count");
    inner->AddAttribute(count, true);
    auto* price = new MOperation("price");
    inner->AddOperation(price, true);
    // Copied before the merge, because count should not be dereferenced once the old member has
    // left the model.
    const wxString countUuid = count->m_uuid;
    // Reset here, so the modified state checked at the end comes from the merge.
    Model().SetModified(false);

    ASSERT_TRUE(Manager().MergeInnerClassMembers(*inner));
    auto* owner = dynamic_cast<MClass*>(m_order);
    // The price from the setup and the moved count make two, with the newcomer at index 1. The
    // operation price keeps its name beside the attribute of the same name.
    ASSERT_EQ(owner->m_attributes.size(), 2u);
    EXPECT_EQ(owner->m_attributes[1]->m_name, "count");
    EXPECT_NE(owner->m_attributes[1]->m_uuid, countUuid);
    ASSERT_EQ(owner->m_operations.size(), 1u);
    EXPECT_EQ(owner->m_operations[0]->m_name, "price");
    EXPECT_TRUE(inner->m_attributes.empty());
    EXPECT_TRUE(inner->m_operations.empty());
    EXPECT_EQ(Manager().FindElement(countUuid), nullptr);
    EXPECT_EQ(Manager().FindElement(inner->m_uuid), inner);
    EXPECT_TRUE(Model().IsModified());

    // A top-level class has no class to merge into.
    EXPECT_FALSE(Manager().MergeInnerClassMembers(*owner));
    EXPECT_EQ(owner->m_attributes.size(), 2u);
}

} // namespace
