/*
 * Checks how a model names, finds and collects its elements. Tests build a small tree through the
 * fixture helpers, then query Model() and compare the returned pointers or the names gathered in a
 * list. Links refer to their ends by uuid, so the elements at both ends must exist before a link
 * is filled in. Where a search asks the user, the expected messages are set on the prompt before
 * the call, since the answers decide the result.
 */
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MControlNode.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MGeneralization.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "model/MStateMachine.h"
#include "model/MUseCase.h"
#include "ModelFixture.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kvtest::ThePrompt;

class Lookup : public ModelFixture
{
protected:
    // Files the element under the owner, or under DesignView when the owner is null, and hands
    // back the same pointer with its concrete type, so calls can be nested. The tests never delete
    // an element added this way.
    template <typename T>
    T* Add(T* element, MContainer* owner = nullptr)
    {
        EXPECT_TRUE((owner ? owner : View("DesignView"))->AddOwned(element, true));
        return element;
    }
    MClass* AddClass(const wxString& name, MContainer* owner = nullptr)
    {
        return Add(new MClass(MKind::Class, name), owner);
    }
    // A stereotype-defining class or a metaclass under ProfileView.
    MClass* AddProfileClass(const wxString& name, const wxString& stereotype)
    {
        auto* cls = new MClass(MKind::Class, name);
        cls->m_stereotype = stereotype;
        return Add(cls, View("ProfileView"));
    }
    // Keeps order and duplicates, so comparing the result with a literal list also checks sequence
    // and count.
    static std::vector<wxString> Names(const std::vector<MElement*>& list)
    {
        std::vector<wxString> names;
        for (const MElement* element : list)
            names.push_back(element->m_name);
        return names;
    }
    static bool Holds(const std::vector<MElement*>& list, const wxString& name)
    {
        const auto names = Names(list);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// --- default names ---

struct NewNameCase
{
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // A factory rather than an instance, because parameters are copied while the test needs an
    // element of its own to delete.
    std::function<MElement*()> make;
    std::vector<const char*> siblings; // classes already in DesignView
    bool useKindName;
    const char* result;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NewNameCase. Without it, failures would print the struct as raw bytes.
void PrintTo(const NewNameCase& c, std::ostream* out)
{
    *out << c.name;
}

template <typename T, typename... Args>
std::function<MElement*()> Make(const char* stereotype, Args... args)
{
    // Captures by value, because the lambda runs inside the test, when the parameters of Make are
    // long gone. The const char* values stay valid since the callers pass string literals.
    return [=] {
        auto* element = new T(args...);
        element->m_stereotype = stereotype;
        return static_cast<MElement*>(element);
    };
}

class NewElementNames : public Lookup, public ::testing::WithParamInterface<NewNameCase> {};

TEST_P(NewElementNames, FollowKindStereotypeAndSiblings)
{
    MPackage* design = View("DesignView");
    for (const char* sibling : GetParam().siblings)
        AddClass(sibling, design);
    std::unique_ptr<MElement> element(GetParam().make());
    EXPECT_EQ(Model().MakeNewElementName(element.get(), design->m_uuid, GetParam().useKindName),
              GetParam().result);
}

// A taken base gets a number that continues from the siblings rather than filling the first gap:
// with Order and Order4 present the result is Order5, although Order1 is free. Case counts, so
// order does not block Order. A stereotype takes the place of the kind, which turns the component
// into NewArtifact. The metaclass case has no New prefix: with Metaclass taken it yields
// Metaclass1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewElementNames,
    ::testing::Values(
        NewNameCase{"Class", Make<MClass>("", MKind::Class, ""), {}, true, "NewClass"},
        NewNameCase{"ClassTaken", Make<MClass>("", MKind::Class, ""), {"NewClass"}, true,
                    "NewClass1"},
        NewNameCase{"AnyKindOfSiblingCounts", Make<MActor>("", "x"), {"NewActor"}, true,
                    "NewActor1"},
        NewNameCase{"UseCase", Make<MUseCase>("", ""), {}, true, "NewUseCase"},
        NewNameCase{"Statemachine", Make<MStateMachine>("", ""), {}, true, "NewStatemachine"},
        NewNameCase{"ControlNode", Make<MControlNode>("", 1, ""), {}, true, "NewControlNode"},
        NewNameCase{"ArtifactStereotype", Make<MComponent>("artifact", ""), {}, true,
                    "NewArtifact"},
        NewNameCase{"Profile", Make<MPackage>("profile", ""), {}, true, "NewProfile"},
        NewNameCase{"Stereotype", Make<MClass>("stereotype", MKind::Class, ""), {}, true,
                    "NewStereotype"},
        NewNameCase{"Metaclass", Make<MClass>("metaclass", MKind::Class, ""), {"Metaclass"},
                    true, "Metaclass1"},
        NewNameCase{"OwnName", Make<MClass>("", MKind::Class, "Order"), {"Order", "Order4"},
                    false, "Order5"},
        NewNameCase{"OwnNameFree", Make<MClass>("", MKind::Class, "Order"), {"order"}, false,
                    "Order"}),
    [](const auto& info) { return std::string(info.param.name); });

// The element being named is left out of the comparison, so both classes may keep the name they
// already have.
TEST_F(Lookup, NameIsFreeUnlessASiblingHasIt)
{
    MClass* order = AddClass("Order");
    MClass* cart = AddClass("Cart");
    EXPECT_FALSE(Model().IsNameFree(cart, "Order", 0));
    EXPECT_TRUE(Model().IsNameFree(cart, "order", 0));
    EXPECT_TRUE(Model().IsNameFree(cart, "Cart", 0));
    EXPECT_TRUE(Model().IsNameFree(order, "Order", 0));
    // A diagram may share the name of a class beside it.
    EXPECT_TRUE(Model().IsNameFree(cart, "Order", MKind::Diagram));
    // Set after the refusal above, so that the same query now succeeding shows the effect of the
    // template flag alone.
    cart->m_isTemplate = true;
    EXPECT_TRUE(Model().IsNameFree(cart, "Order", 0));
}

// --- finding ---

TEST_F(Lookup, FindByNameTriesScopedNamesFirstAndNeverPackagePaths)
{
    MPackage* pkg = Add(new MPackage("pkg"));
    MClass* outer = AddClass("Outer", pkg);
    MClass* inner = AddClass("Inner", outer);
    MClass* plain = AddClass("Class", pkg);
    MDatatype* money = View("DesignView")->NewDatatype("money", wxString(), true);

    EXPECT_EQ(Model().FindElementByName("Outer::Inner"), inner);
    EXPECT_EQ(Model().FindElementByName("Inner"), inner);
    EXPECT_EQ(Model().FindElementByName("Class"), plain);
    // Both pkg and the class in it can be found by their bare names, yet the joined path yields
    // null: only enclosing classes work as qualifiers.
    EXPECT_EQ(Model().FindElementByName("pkg::Class"), nullptr);
    EXPECT_EQ(Model().FindElementByName("pkg"), pkg);
    EXPECT_EQ(Model().FindElementByName("money"), money);
    EXPECT_EQ(Model().FindElementByName("actor"), nullptr); // stereotypes are not found
}

// Reads the uuid from the element itself, so the expected text fits whatever uuid it was given.
wxString FoundText(const MElement* element)
{
    return "Found  " + element->GetQualifiedName() + "\nUuid = " + element->m_uuid +
           "\nType = " + element->GetKindName() + "\n\nSelect this?\n";
}

TEST_F(Lookup, MetaSearchOffersEveryMatchOnceUntilOneIsTaken)
{
    MClass* customer = AddClass("Customer");
    MClass* list = AddClass("CustomerList");
    AddClass("Order");
    // This name matches the pattern too, but no message is expected for it, so the attribute must
    // not be offered.
    auto* attribute = new MAttribute("Customer");
    list->AddAttribute(attribute, true);

    ThePrompt()
        .ExpectMessage(FoundText(customer), "Find meta element", wxNO)
        .ExpectMessage(FoundText(list), "Find meta element", wxNO);
    EXPECT_EQ(Model().FindMetaElement("Cust.*"), nullptr);

    // The first no moves the search on; the yes ends it and makes that element the result.
    ThePrompt()
        .ExpectMessage(FoundText(customer), "Find meta element", wxNO)
        .ExpectMessage(FoundText(list), "Find meta element", wxYES);
    EXPECT_EQ(Model().FindMetaElement("Cust.*"), list);
}

TEST_F(Lookup, MetaSearchReportsAnInvalidPatternAndMatchesOnlyTheSameName)
{
    MClass* odd = AddClass("Cust(");
    AddClass("Customer");
    // The unclosed parenthesis breaks the pattern, so the search falls back to plain equality.
    // Customer is therefore not offered, although it starts with Cust.
    ThePrompt()
        .ExpectMessage("The search text is not a valid regular expression:\nCust(\n\n"
                       "Only names equal to it are found.",
                       "Find meta element")
        .ExpectMessage(FoundText(odd), "Find meta element", wxYES);
    EXPECT_EQ(Model().FindMetaElement("Cust("), odd);
}

// --- collecting ---

TEST_F(Lookup, StereotypesOfAnObjectAreThoseOfClassesActorsAndObjects)
{
    MClass* stereotypeClass = AddProfileClass("Persistent", "stereotype");
    MClass* metaclass = AddProfileClass("Class", "metaclass");
    // This dependency ties the stereotype Persistent to the metaclass Class. The object's list
    // must contain Persistent because of it, while the component's must not.
    auto* extension = new MDependency("ext");
    extension->m_stereotype = "extension";
    extension->m_sourceUuid = stereotypeClass->m_uuid;
    extension->m_targetUuid = metaclass->m_uuid;
    Add(extension, stereotypeClass);

    MObject object("o");
    std::vector<MElement*> list;
    Model().CollectStereotypesFor(&object, list);
    for (const char* name : {"centralBuffer", "boundary", "entity", "actor", "Persistent"})
        EXPECT_TRUE(Holds(list, name)) << name;
    EXPECT_FALSE(Holds(list, "device"));
    // The order ignores case: Persistent has to stand after boundary, though by character code its
    // capital P would come first.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](MElement* a, MElement* b) {
        return a->m_name.Lower() < b->m_name.Lower();
    }));

    std::vector<MElement*> forActor;
    MActor actor("a");
    Model().CollectStereotypesFor(&actor, forActor);
    EXPECT_EQ(Names(forActor), std::vector<wxString>{"actor"});

    std::vector<MElement*> forComponent;
    MComponent component("c");
    Model().CollectStereotypesFor(&component, forComponent);
    EXPECT_TRUE(Holds(forComponent, "subsystem"));
    EXPECT_TRUE(Holds(forComponent, "executable"));
    EXPECT_FALSE(Holds(forComponent, "Persistent"));
}

TEST_F(Lookup, TypesAreDatatypesAndOrdinaryClassesSorted)
{
    View("DesignView")->NewDatatype("money", wxString(), true);
    AddClass("Zone");
    AddClass("account");
    AddProfileClass("Persistent", "stereotype");
    Add(new MClass(MKind::Interface, "IShop"));

    std::vector<MElement*> types;
    Model().CollectTypes(types, false);
    EXPECT_EQ(Names(types), std::vector<wxString>{"money"});
    types.clear();
    Model().CollectTypes(types, true);
    // Interfaces count as classes here, while Persistent is left out because of its stereotype.
    // Sorting ignores case; by character code the order would be IShop, Zone, account, money.
    EXPECT_EQ(Names(types), (std::vector<wxString>{"account", "IShop", "money", "Zone"}));
}

TEST_F(Lookup, RelationshipsAreFoundFromTheirSourceToTheirTargetOrItsPorts)
{
    MClass* a = AddClass("A");
    MClass* b = AddClass("B");
    // The port belongs to B, so an association that ends at it counts as reaching B.
    auto* port = Add(new MPort("p"), b);
    auto* general = new MGeneralization(MKind::Generalization, "");
    general->m_sourceUuid = a->m_uuid;
    general->m_targetUuid = b->m_uuid;
    Add(general);
    auto* backwards = new MDependency("back");
    backwards->m_sourceUuid = b->m_uuid;
    backwards->m_targetUuid = a->m_uuid;
    Add(backwards);
    auto* association = new MAssociation(MKind::Association, "toPort");
    // An association holds its ends in m_end1 and m_end2 instead of source and target uuids; the
    // first end acts as the source.
    association->m_end1.m_typeUuid = a->m_uuid;
    association->m_end2.m_typeUuid = port->m_uuid;
    Add(association);

    std::vector<MElement*> found;
    Model().CollectRelationshipsBetween(a->m_uuid, b->m_uuid, 0, found);
    // The links come in the order they were added. The dependency is missing because it starts at
    // B, and direction matters.
    EXPECT_EQ(found, (std::vector<MElement*>{general, association}));
    found.clear();
    Model().CollectRelationshipsBetween(a->m_uuid, b->m_uuid, MKind::Association, found);
    EXPECT_EQ(found, std::vector<MElement*>{association});
    found.clear();
    Model().CollectRelationshipsBetween(b->m_uuid, a->m_uuid, 0, found);
    EXPECT_EQ(found, std::vector<MElement*>{backwards});
    found.clear();
    Model().CollectRelationshipsBetween(a->m_uuid, "kv:none", 0, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Lookup, ElementsOfAKindComeNestedFirst)
{
    MPackage* pkg = Add(new MPackage("pkg"));
    MClass* outer = AddClass("Outer", pkg);
    AddClass("Inner", outer);
    Add(new MClass(MKind::Interface, "IFace"), pkg);
    Add(new MActor("User"), pkg);
    Add(new MObject("o"), Add(new MCollaboration("c"), pkg));
    outer->AddAttribute(new MAttribute("x"), true);

    std::vector<MElement*> list;
    Model().CollectElementsOfKind(pkg, MKind::Class, list);
    // A nested class comes before its container, and asking for Class brings interfaces as well.
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Inner", "Outer", "IFace"}));
    list.clear();
    Model().CollectElementsOfKind(pkg, MKind::Object, list);
    // Asking for Object gives the classes, the interface and the actor. The object o, which lies
    // in the collaboration, is not in the result.
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Inner", "Outer", "IFace", "User"}));
    list.clear();
    Model().CollectElementsOfKind(outer, MKind::Attribute, list);
    EXPECT_EQ(Names(list), std::vector<wxString>{"x"});
    list.clear();
    // Outer holds x, yet asking the package above it for attributes gives nothing; the query has
    // to name the class. Both calls share one list, so a hit from either would show.
    Model().CollectElementsOfKind(pkg, MKind::Attribute, list);
    Model().CollectElementsOfKind(pkg, MKind::Message, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Lookup, DiagramsOfAKindOrAll)
{
    Add(new MDiagram(DiagramKind::Class, "classes"));
    Add(new MDiagram(DiagramKind::UseCase, "cases"), View("UseCaseView"));
    std::vector<MElement*> list;
    Model().CollectDiagrams(DiagramKind::UseCase, list);
    EXPECT_EQ(Names(list), std::vector<wxString>{"cases"});
    list.clear();
    // Kind 0 stands for all kinds. The two diagrams lie in different views, so the search is not
    // limited to one of them.
    Model().CollectDiagrams(0, list);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace
