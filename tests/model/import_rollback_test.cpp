// An import into a package that fails leaves the package and the model as
// they were: contents, the package's own fields, what is registered, the
// order of every element's relationship links, the root's stereotypes and
// members, and the modified flag. One that succeeds keeps what it read.

#include "ModelFixture.h"

#include "model/ImportRollback.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MGeneralization.h"
#include "model/MStereotype.h"

namespace {

class ImportRollbackTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        MPackage* design = View("DesignView");
        m_crm = Add(design, new MPackage("Crm"));
        m_customer = Add(m_crm, new MClass(MKind::Class, "Customer"));
        m_shop = Add(design, new MPackage("Shop"));
        m_shop->SetDocumentation("what the shop sells");
        m_shop->SetTag("load_quid", "Q1");
        m_shop->NewStereotype("persistent", MKind::Class, wxString(), true);
        m_order = Add(m_shop, new MClass(MKind::Class, "Order"));
        auto* total = new MAttribute("total");
        total->m_typeText = "int";
        m_order->AddAttribute(total, true);
        MClass* line = Add(m_shop, new MClass(MKind::Class, "Line"));
        MPackage* detail = Add(m_shop, new MPackage("Detail"));
        Add(detail, new MClass(MKind::Class, "Item"));
        Relate(m_shop, new MGeneralization(MKind::Generalization, ""), line, m_order);
        auto* buys = new MAssociation(MKind::Association, "buys");
        buys->m_end1.NewUuid();
        buys->m_end2.NewUuid();
        buys->m_end1.m_typeUuid = m_order->GetUuid();
        buys->m_end2.m_typeUuid = m_customer->GetUuid();
        Add(m_shop, buys);
        // A relationship outside the package that ends inside it.
        Relate(m_crm, new MDependency("uses"), m_customer, m_order);
        Relate(m_crm, new MDependency("sees"), m_customer, m_shop);
        auto* diagram = Add(m_shop, new MDiagram(1, "Main"));
        auto record = std::make_unique<MDiagramElement>(wxString());
        record->m_elementUuid = m_order->GetUuid();
        record->m_geometry = "x=100;y=50;width=80;height=40";
        diagram->AddDiagramElement(record.release());
        Model().SetModified(false);
    }

    template <typename T>
    T* Add(MContainer* owner, T* element)
    {
        EXPECT_TRUE(owner->AddOwned(element, true)) << element->GetName();
        return element;
    }
    template <typename T>
    T* Relate(MContainer* owner, T* relationship, MElement* source, MElement* target)
    {
        relationship->m_sourceUuid = source->GetUuid();
        relationship->m_targetUuid = target->GetUuid();
        return Add(owner, relationship);
    }

    static wxString Tags(const MElement& element)
    {
        wxString text;
        for (const auto& tag : element.m_taggedValues)
            text += tag.key + "=" + tag.item->m_value + ";";
        return text;
    }

    // Every element below the element, with its owner, links and whether the
    // model finds it by its uuid; the stereotypes of packages by name.
    wxString Dump(const MElement* element, const wxString& indent = wxString())
    {
        wxString text = indent + element->GetKindName() + " '" + element->GetName() + "' " + element->GetUuid() +
                        " owner=" + element->GetOwnerUuid() + " links=" + element->FormatLinkList() +
                        " doc=" + element->m_documentation + " tags=" + Tags(*element) +
                        (Model().FindElement(element->GetUuid()) == element ? " found" : " lost") + "\n";
        if (const auto* cls = dynamic_cast<const MClass*>(element))
            for (const auto& attribute : cls->m_attributes)
                text += Dump(attribute.get(), indent + "  ");
        if (const auto* package = dynamic_cast<const MPackage*>(element))
            for (const MStereotype* stereotype : package->m_stereotypes)
                text += indent + "  stereotype " + stereotype->GetName() + "\n";
        if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
            for (const auto& record : diagram->m_items)
                text += indent + "  record " + record->m_elementUuid + " " + record->m_geometry + "\n";
        if (const auto* container = dynamic_cast<const MContainer*>(element))
            for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams})
                for (const MElement* child : *list)
                    text += Dump(child, indent + "  ");
        return text;
    }

    // What an import does to the package and the model: the file's first
    // package takes over the package's fields, classes are read (one under
    // the uuid a class had before, as an export read back gives it), one of
    // them related to a class outside, and the root gains a stereotype and
    // a package.
    void ImportInto(MPackage& package)
    {
        package.SetName("DesignView", true);
        package.SetDocumentation("from the file");
        package.SetTag("load_quid", "Q2");
        auto* again = new MClass(MKind::Class, "Order");
        again->SetUuid(m_order->GetUuid());
        Add(&package, again);
        MClass* other = Add(&package, new MClass(MKind::Class, "Other"));
        Relate(&package, new MDependency("calls"), other, m_customer);
        Root()->NewStereotype("imported", MKind::Class, wxString(), true);
        Add(Root(), new MPackage("ProfileView"));
    }

    MPackage* m_crm = nullptr;
    MClass* m_customer = nullptr;
    MPackage* m_shop = nullptr;
    MClass* m_order = nullptr;
};

TEST_F(ImportRollbackTest, FailedImportLeavesThePackageAndTheModelAsTheyWere)
{
    const wxString before = Dump(Root());
    const wxString orderUuid = m_order->GetUuid();
    {
        ImportRollback rollback(Model(), *m_shop);
        EXPECT_TRUE(m_shop->m_members.empty());
        EXPECT_TRUE(m_shop->m_relationships.empty());
        EXPECT_TRUE(m_shop->m_diagrams.empty());
        EXPECT_EQ(Model().FindElement(orderUuid), nullptr);
        ImportInto(*m_shop);
        rollback.Restore();
    }
    EXPECT_EQ(Dump(Root()), before);
    EXPECT_EQ(Model().FindElement(orderUuid), m_order);
    EXPECT_FALSE(Model().IsModified());
}

TEST_F(ImportRollbackTest, SucceededImportKeepsWhatItReadAndDropsWhatWasThere)
{
    const wxString orderUuid = m_order->GetUuid();
    const wxString lineUuid = Model().FindElementByName("Line")->GetUuid();
    {
        ImportRollback rollback(Model(), *m_shop);
        ImportInto(*m_shop);
    }
    wxString names;
    for (const MElement* member : m_shop->m_members)
        names += member->GetName() + ";";
    EXPECT_EQ(names, "Order;Other;");
    EXPECT_EQ(m_shop->m_documentation, "from the file");
    EXPECT_EQ(Model().FindElement(orderUuid), m_shop->m_members[0]);
    EXPECT_EQ(Model().FindElement(lineUuid), nullptr);
    EXPECT_EQ(m_shop->m_diagrams.size(), 0u);
    EXPECT_NE(Model().FindStereotypeUuid("imported", MKind::Class), wxString());
}

} // namespace
