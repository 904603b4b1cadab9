// An element deleted so that an undo can bring it back: while it is out, the
// model knows none of its tree and no diagram shows it; once back, the model
// is as it was, down to its uuid maps, its places and its diagram records.

#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDetachedElement.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MOperation.h"
#include "model/MPort.h"
#include "model/MStereotype.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

namespace {

class DetachedElement : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        MPackage* design = View("DesignView");
        m_shop = Add(new MPackage("Shop"), design);
        m_first = Add(new MClass(MKind::Class, "First"), m_shop);
        m_order = Add(new MClass(MKind::Class, "Order"), m_shop);
        m_customer = Add(new MClass(MKind::Class, "Customer"), m_shop);
        m_total = new MAttribute("total");
        m_order->AddAttribute(m_total, true);
        auto* buyer = new MAttribute("buyer");
        buyer->m_typeUuid = m_customer->m_uuid;
        m_order->AddAttribute(buyer, true);
        m_order->AddOperation(new MOperation("ship"), true);
        Add(new MPort("p"), m_order);
        Add(new MClass(MKind::Class, "Line"), m_order);
        auto* association = new MAssociation(MKind::Association, "buys");
        association->m_end1.m_typeUuid = m_customer->m_uuid;
        association->m_end2.m_typeUuid = m_order->m_uuid;
        m_association = Add(association, m_shop);
        // A diagram elsewhere shows the class, its customer and the line.
        m_diagram = Add(new MDiagram(1, "Orders"), design);
        const std::vector<const MElement*> shownElements{m_customer, m_first, m_order,
                                                         m_association};
        for (const MElement* shown : shownElements) {
            auto* record = new MDiagramElement(shown->m_name);
            record->m_elementUuid = shown->m_uuid;
            m_diagram->AddDiagramElement(record);
        }
    }
    template <typename T>
    T* Add(T* element, MContainer* owner)
    {
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    // The model as far as uuids can tell: every map and every diagram
    // record, in order.
    std::string State()
    {
        std::string state;
        for (const char* map : {"class", "line", "dtype", "stype", "elements"}) {
            wxArrayString lines = wxSplit(Model().DumpMap(map), '\n');
            lines.Sort();
            state += std::string(map) + ":\n" + wxJoin(lines, '\n').ToStdString() + "\n";
        }
        for (const MElement* member : m_shop->m_members)
            state += "member " + member->m_uuid.ToStdString() + "\n";
        for (const auto& record : m_diagram->m_items)
            state += "record " + wxString(record->m_elementUuid).ToStdString() + "\n";
        for (const auto& link : m_customer->m_links)
            state += "link " + wxString(link).ToStdString() + "\n";
        const auto users = Model().TypeRefs().GetTypeReferences(m_customer->m_uuid);
        state += "type users " + std::to_string(users ? users->size() : 0) + "\n";
        return state;
    }

    MPackage* m_shop = nullptr;
    MClass* m_first = nullptr;
    MClass* m_order = nullptr;
    MClass* m_customer = nullptr;
    MAttribute* m_total = nullptr;
    MElement* m_association = nullptr;
    MDiagram* m_diagram = nullptr;
};

TEST_F(DetachedElement, OutTheModelKnowsNoneOfTheTreeAndBackItIsAsBefore)
{
    const std::string before = State();
    const wxString order = m_order->m_uuid;
    const wxString total = m_total->m_uuid;
    Model().SetModified(false);
    std::unique_ptr<MDetachedElement> detached = MDetachedElement::Detach(Model(), order);
    ASSERT_TRUE(detached);
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(Model().FindElement(order), nullptr);
    EXPECT_EQ(Model().FindElement(total), nullptr);
    EXPECT_EQ(m_shop->m_members, (ChildList{m_first, m_customer}));
    // The records of the class are gone, the others stay in their order;
    // the relationship to the class stays in the model.
    ASSERT_EQ(m_diagram->m_items.size(), 3u);
    EXPECT_EQ(wxString(m_diagram->m_items[0]->m_elementUuid), m_customer->m_uuid);
    EXPECT_EQ(wxString(m_diagram->m_items[1]->m_elementUuid), m_first->m_uuid);
    EXPECT_EQ(Model().FindElement(m_association->m_uuid), m_association);
    const auto users = Model().TypeRefs().GetTypeReferences(m_customer->m_uuid);
    EXPECT_TRUE(!users || users->empty());
    EXPECT_EQ(detached->GetTreeUuids().front(), order);

    ASSERT_TRUE(detached->PutBack(Model()));
    EXPECT_FALSE(detached->IsHeld());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Model().FindElement(order), m_order);
    EXPECT_EQ(m_total->m_ownerUuid, order);
}

// The last of a class's attributes and the first of a package's members go
// back to their places, not to the end of their lists.
TEST_F(DetachedElement, MembersAndAttributesGoBackToTheirPlaces)
{
    const std::string before = State();
    std::unique_ptr<MDetachedElement> first = MDetachedElement::Detach(Model(), m_first->m_uuid);
    std::unique_ptr<MDetachedElement> total = MDetachedElement::Detach(Model(), m_total->m_uuid);
    ASSERT_TRUE(first && total);
    ASSERT_EQ(m_order->m_attributes.size(), 1u);
    ASSERT_TRUE(total->PutBack(Model()));
    ASSERT_TRUE(first->PutBack(Model()));
    EXPECT_EQ(m_order->m_attributes[0].get(), m_total);
    EXPECT_EQ(State(), before);
}

// Dropped while out (the undo history forgot it), the tree is deleted; the
// model goes on without it.
TEST_F(DetachedElement, DroppedWhileOutTheTreeIsDeleted)
{
    const wxString order = m_order->m_uuid;
    MDetachedElement::Detach(Model(), order).reset();
    EXPECT_EQ(Model().FindElement(order), nullptr);
    EXPECT_EQ(m_shop->m_members, (ChildList{m_first, m_customer}));
}

TEST_F(DetachedElement, RefusesTheRootUnknownAndReadOnlyElements)
{
    EXPECT_FALSE(MDetachedElement::Detach(Model(), Root()->m_uuid));
    EXPECT_FALSE(MDetachedElement::Detach(Model(), "kv:none"));
    m_shop->m_managed = true;
    m_shop->m_readOnly = true;
    EXPECT_FALSE(MDetachedElement::Detach(Model(), m_order->m_uuid));
    EXPECT_EQ(Model().FindElement(m_order->m_uuid), m_order);
    m_shop->m_managed = false;
    m_shop->m_readOnly = false;
}

// A package's stereotypes stay in the model while the package is out, as a
// deletion leaves them, and the package comes back without them.
TEST_F(DetachedElement, PackageLeavesItsStereotypesToTheStoragePackage)
{
    MStereotype* stereotype = m_shop->NewStereotype("persistent", MKind::Class, wxString(), true);
    std::unique_ptr<MDetachedElement> shop = MDetachedElement::Detach(Model(), m_shop->m_uuid);
    ASSERT_TRUE(shop);
    EXPECT_EQ(Model().FindStereotype(stereotype->m_uuid), stereotype);
    EXPECT_EQ(Model().FindElement(m_order->m_uuid), nullptr);
    ASSERT_TRUE(shop->PutBack(Model()));
    EXPECT_EQ(Model().FindElement(m_order->m_uuid), m_order);
    EXPECT_EQ(Model().FindStereotype(stereotype->m_uuid), stereotype);
}

// The record uuids of the diagram, in order.
std::vector<wxString> RecordIds(const MDiagram& diagram)
{
    std::vector<wxString> ids;
    for (const auto& record : diagram.m_items)
        ids.push_back(record->GetUuid());
    return ids;
}

MDiagramLine* LineRecord(const wxString& id, const wxString& from, const wxString& to)
{
    auto* line = new MDiagramLine(wxString());
    line->m_uuid = id;
    line->m_shapeClass = "AX_NotelinkShape";
    line->SetTag("sourceId", from);
    line->SetTag("targetId", to);
    return line;
}

// A note link that ends on the shape of the element (or on a line that
// goes with it) names a shape that is gone: it leaves the diagram too, and
// comes back at its place; a link between shapes that stay, stays.
TEST_F(DetachedElement, LinesEndingOnATakenRecordGoWithItAndComeBack)
{
    const char* ids[] = {"kv:rec-customer", "kv:rec-first", "kv:rec-order", "kv:rec-buys"};
    for (size_t i = 0; i < m_diagram->m_items.size(); ++i)
        m_diagram->m_items[i]->m_uuid = ids[i];
    auto* note = new MDiagramElement(wxString());
    note->m_uuid = "kv:rec-note";
    note->m_shapeClass = "AX_NoteShape";
    m_diagram->AddDiagramElement(note);
    m_diagram->AddDiagramElement(LineRecord("kv:link-order", "kv:rec-note", "kv:rec-order"));
    m_diagram->AddDiagramElement(LineRecord("kv:link-customer", "kv:rec-note", "kv:rec-customer"));
    // A link that ends on the first link goes as well.
    m_diagram->AddDiagramElement(LineRecord("kv:link-link", "kv:rec-first", "kv:link-order"));
    const std::vector<wxString> before = RecordIds(*m_diagram);

    std::unique_ptr<MDetachedElement> detached = MDetachedElement::Detach(Model(), m_order->m_uuid);
    ASSERT_TRUE(detached);
    EXPECT_EQ(RecordIds(*m_diagram),
              (std::vector<wxString>{"kv:rec-customer", "kv:rec-first", "kv:rec-buys", "kv:rec-note",
                                     "kv:link-customer"}));
    ASSERT_TRUE(detached->PutBack(Model()));
    EXPECT_EQ(RecordIds(*m_diagram), before);
}

// Deleting for good takes the relationships kept elsewhere, the element's
// tree and every record that shows one of them.
TEST_F(DetachedElement, DeleteForGoodTakesTheRelationshipsAndTheirRecords)
{
    const wxString order = m_order->m_uuid;
    const wxString buys = m_association->m_uuid;
    EXPECT_EQ(MDetachedElement::DeletionOrder(Model(), order), (std::vector<wxString>{buys, order}));
    std::vector<wxString> owners;
    ASSERT_TRUE(MDetachedElement::DeleteForGood(Model(), order, owners));
    EXPECT_EQ(Model().FindElement(order), nullptr);
    EXPECT_EQ(Model().FindElement(buys), nullptr);
    EXPECT_TRUE(m_customer->m_links.empty());
    ASSERT_EQ(m_diagram->m_items.size(), 2u);
    EXPECT_EQ(wxString(m_diagram->m_items[0]->m_elementUuid), m_customer->m_uuid);
    EXPECT_EQ(wxString(m_diagram->m_items[1]->m_elementUuid), m_first->m_uuid);
    EXPECT_EQ(owners, (std::vector<wxString>{m_shop->m_uuid, m_shop->m_uuid}));
    EXPECT_FALSE(MDetachedElement::DeleteForGood(Model(), Root()->m_uuid, owners));
    EXPECT_FALSE(MDetachedElement::DeleteForGood(Model(), "kv:none", owners));
}

// Put back fails, changing nothing, once its owner is gone.
TEST_F(DetachedElement, PutBackWithoutItsOwnerChangesNothing)
{
    std::unique_ptr<MDetachedElement> order = MDetachedElement::Detach(Model(), m_order->m_uuid);
    ASSERT_TRUE(order);
    const wxString shop = m_shop->m_uuid;
    ASSERT_TRUE(Model().DeleteElement(shop));
    EXPECT_FALSE(order->PutBack(Model()));
    EXPECT_TRUE(order->IsHeld());
    EXPECT_EQ(Model().FindElement(order->GetUuid()), nullptr);
}

} // namespace
