/*
 * Tests the editing operations of the model: moving, copying and deleting elements by uuid, and
 * making new ones. A test builds a small tree of packages and classes under a view, calls the
 * model, and then checks owner uuids, the owners' lists and the lookup by uuid, since these must
 * agree after an edit. Refused edits are checked for leaving owner and registration alone. Where a
 * container is expected to complain, the message is announced to the fake prompt before the call
 * that triggers it.
 */
#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDatatype.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "model/MMessage.h"
#include "model/MPort.h"
#include "model/MStereotype.h"
#include "model/MUseCase.h"
#include "ModelFixture.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// Helpers that build a scene inside the fixture's model. They return raw pointers, which dangle
// once the element or its owner is deleted; tests that delete save the uuid first.
class ModelEdit : public ModelFixture
{
protected:
    // Keeps the concrete type of the element, so a new class or actor can be made, added and used
    // in one expression. A refused add fails the test at once in the report but does not stop it.
    template <typename T>
    T* Add(T* element, MContainer* owner)
    {
        EXPECT_TRUE(owner->AddOwned(element, true));
        return element;
    }
    MPackage* AddPackage(const wxString& name, MContainer* owner)
    {
        return Add(new MPackage(name), owner);
    }
    MClass* AddClass(const wxString& name, MContainer* owner)
    {
        return Add(new MClass(MKind::Class, name), owner);
    }
    // Attributes go through the class's own AddAttribute and end up in m_attributes, not through
    // AddOwned like the other elements here.
    MAttribute* AddAttribute(const wxString& name, MClass* owner)
    {
        auto* attribute = new MAttribute(name);
        owner->AddAttribute(attribute, true);
        return attribute;
    }
    // Fill the package before calling this. Both flags are set because m_managed alone does not
    // lock a package: the deletion test below still adds to one that has only that flag.
    static void MakeReadOnly(MPackage* package)
    {
        package->m_managed = true;
        package->m_readOnly = true;
    }
    // Counts the lines in the dumps of the listed maps. The sum is meant for comparing before and
    // after an edit, where fixed lines cancel out; it would not notice one entry replaced by
    // another.
    size_t RegisteredCount()
    {
        size_t count = 0;
        for (const char* map : {"class", "line", "dtype", "stype", "elements"})
            count += Model().DumpMap(map).Freq('\n');
        return count;
    }
    // For tests that do not care about the description. The result is the moved element itself, or
    // null when the move is refused.
    MElement* Move(MElement* element, MElement* owner, bool withDiagramElements = false)
    {
        wxString description;
        return Model().MoveElement(element->m_uuid, owner->m_uuid, withDiagramElements,
                                   description);
    }
    // Returns the new element, or null when the copy is refused; the original is never the result.
    MElement* Copy(MElement* element, MElement* owner)
    {
        wxString description;
        return Model().CopyElement(element->m_uuid, owner->m_uuid, description);
    }
};

// The description is taken before the move: it reads "Shop::Cart", while the qualified name
// afterwards is "Sales::Cart". The view is not part of either path. The returned pointer is the
// same object, so pointers held elsewhere stay good after a move.
TEST_F(ModelEdit, MoveKeepsIdentityAndRegistrationAndDescribesTheElementAsItWas)
{
    MPackage* shop = AddPackage("Shop", View("DesignView"));
    MPackage* sales = AddPackage("Sales", View("DesignView"));
    MClass* cart = AddClass("Cart", shop);
    const wxString uuid = cart->m_uuid;

    wxString description;
    EXPECT_EQ(Model().MoveElement(uuid, sales->m_uuid, false, description), cart);
    EXPECT_EQ(description, "Class: Shop::Cart");
    EXPECT_EQ(cart->m_uuid, uuid);
    EXPECT_EQ(cart->m_ownerUuid, sales->m_uuid);
    EXPECT_EQ(Model().FindElement(uuid), cart);
    EXPECT_TRUE(shop->m_members.empty());
    ASSERT_EQ(sales->m_members.size(), 1u);
    EXPECT_EQ(cart->GetQualifiedName(), "Sales::Cart");
}

// Every refusal of a move (and of a copy, which refuses the same) leaves the
// model as it was.
struct RefusalCase
{
    const char* name;
    // Builds the scene under DesignView; returns the element and the target.
    std::function<std::pair<MElement*, MElement*>(MPackage* design)> scene;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the model fixture with a parameter. ModelEdit itself has none, so that its other tests can
// stay plain TEST_F tests.
class EditRefusals : public ModelEdit, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EditRefusals, MoveAndCopyChangeNothing)
{
    auto [element, target] = GetParam().scene(View("DesignView"));
    // Taken after the scene is built and before the calls, so that the comparison covers only what
    // the two refused edits did.
    const wxString owner = element->m_ownerUuid;
    const size_t registered = RegisteredCount();
    EXPECT_EQ(Move(element, target), nullptr);
    // Runs on the same scene as the move. If the move had wrongly gone through, the owner check
    // below would show it.
    EXPECT_EQ(Copy(element, target), nullptr);
    EXPECT_EQ(element->m_ownerUuid, owner);
    EXPECT_EQ(RegisteredCount(), registered);
}

// The case names become test names, so they must be unique and hold only letters, digits or
// underscores. The scenes are built without the fixture's helpers, because these lambdas stand
// outside the fixture class.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditRefusals,
    ::testing::Values(
        RefusalCase{"PackageIntoItsOwnSubPackage",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        auto* outer = new MPackage("Outer");
                        design->AddOwned(outer, true);
                        auto* inner = new MPackage("Inner");
                        outer->AddOwned(inner, true);
                        // The target lies inside the element, so a move would cut both off from
                        // the tree and a copy would be placed within its own original.
                        return {outer, inner};
                    }},
        RefusalCase{"PackageIntoItself",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        auto* outer = new MPackage("Outer");
                        design->AddOwned(outer, true);
                        return {outer, outer};
                    }},
        RefusalCase{"Port",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        auto* a = new MClass(MKind::Class, "A");
                        auto* b = new MClass(MKind::Class, "B");
                        design->AddOwned(a, true);
                        design->AddOwned(b, true);
                        // The port is accepted by class A when it is first added, so the refusal
                        // for class B is about moving ports, not about classes holding them.
                        auto* port = new MPort("p");
                        a->AddOwned(port, true);
                        return {port, b};
                    }},
        RefusalCase{"IntoReadOnlyPackage",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        auto* cls = new MClass(MKind::Class, "A");
                        design->AddOwned(cls, true);
                        auto* locked = new MPackage("Locked");
                        design->AddOwned(locked, true);
                        // Locked after being added to the view, which leaves the target's
                        // read-only state as the only obstacle: a class may otherwise live in a
                        // package.
                        locked->m_managed = locked->m_readOnly = true;
                        return {cls, locked};
                    }},
        RefusalCase{"OutOfReadOnlyPackage",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        auto* locked = new MPackage("Locked");
                        design->AddOwned(locked, true);
                        auto* cls = new MClass(MKind::Class, "A");
                        // The class goes in before the package is locked. The target accepts
                        // classes, so it is the source that causes the refusal. The copy is
                        // refused as well, although it would not take anything out.
                        locked->AddOwned(cls, true);
                        locked->m_managed = locked->m_readOnly = true;
                        return {cls, design};
                    }},
        RefusalCase{"NotAllowedByTheOwnershipRule",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        auto* actor = new MActor("User");
                        design->AddOwned(actor, true);
                        auto* cls = new MClass(MKind::Class, "A");
                        design->AddOwned(cls, true);
                        return {actor, cls};
                    }},
        RefusalCase{"Datatype",
                    [](MPackage* design) -> std::pair<MElement*, MElement*> {
                        // A datatype is made by its package and kept in m_datatypes, apart from
                        // the members. It cannot change packages this way even though the target
                        // is an ordinary writable one.
                        MDatatype* type = design->NewDatatype("money", wxString(), true);
                        auto* other = new MPackage("Other");
                        design->AddOwned(other, true);
                        return {type, other};
                    }}),
    [](const auto& info) { return wxString(info.param.name).ToStdString(); });

// The same description string goes through the calls, and the last check shows that no refusal
// wrote to it.
TEST_F(ModelEdit, MoveOrCopyOfUnknownUuidsIsRefused)
{
    MClass* cls = AddClass("A", View("DesignView"));
    wxString description;
    EXPECT_EQ(Model().MoveElement("", View("ImplView")->m_uuid, false, description), nullptr);
    EXPECT_EQ(Model().MoveElement(cls->m_uuid, "kv:none", false, description), nullptr);
    EXPECT_EQ(Model().MoveElement("kv:none", View("ImplView")->m_uuid, false, description),
              nullptr);
    EXPECT_EQ(Model().CopyElement(cls->m_uuid, "", description), nullptr);
    EXPECT_EQ(description, "");
}

// What decides is the owner, not the mere presence on the diagram: Local and User belong to the
// diagram's old package and follow it, while Foreign belongs to Elsewhere and stays there.
TEST_F(ModelEdit, MovingADiagramTakesAlongTheElementsOfItsOldPackage)
{
    MPackage* design = View("DesignView");
    MPackage* from = AddPackage("From", design);
    MPackage* elsewhere = AddPackage("Elsewhere", design);
    MPackage* to = AddPackage("To", design);
    MClass* local = AddClass("Local", from);
    // Shown on the diagram but owned by another package, so it must not be dragged along.
    MClass* foreign = AddClass("Foreign", elsewhere);
    auto* port = Add(new MPort("p"), local);
    auto* actor = Add(new MActor("User"), from);
    auto* diagram = Add(new MDiagram(DiagramKind::Class, "Overview"), from);
    // The port is listed first: it travels with its class, not on its own.
    for (MElement* shown : std::initializer_list<MElement*>{port, local, foreign, actor}) {
        auto* record = new MDiagramElement(wxString());
        record->m_elementUuid = shown->m_uuid;
        diagram->AddDiagramElement(record);
    }
    // A record whose uuid leads to no element. The move has to step over it and still succeed.
    auto* missing = new MDiagramElement(wxString());
    missing->m_elementUuid = "kv:gone";
    diagram->AddDiagramElement(missing);

    EXPECT_EQ(Move(diagram, to, true), diagram);
    EXPECT_EQ(diagram->m_ownerUuid, to->m_uuid);
    EXPECT_EQ(local->m_ownerUuid, to->m_uuid);
    EXPECT_EQ(actor->m_ownerUuid, to->m_uuid);
    // The port's owner is still its class; had it been moved by itself, the owner would now be the
    // target package.
    EXPECT_EQ(port->m_ownerUuid, local->m_uuid);
    EXPECT_EQ(foreign->m_ownerUuid, elsewhere->m_uuid);
}

// The same kind of scene with the flag off: the diagram changes its package and the class it shows
// keeps its own. The diagram refers to elements by uuid, so showing something from another package
// is a normal state.
TEST_F(ModelEdit, MovingADiagramWithoutTheFlagLeavesItsElements)
{
    MPackage* from = AddPackage("From", View("DesignView"));
    MPackage* to = AddPackage("To", View("DesignView"));
    MClass* local = AddClass("Local", from);
    auto* diagram = Add(new MDiagram(DiagramKind::Class, "Overview"), from);
    auto* record = new MDiagramElement(wxString());
    record->m_elementUuid = local->m_uuid;
    diagram->AddDiagramElement(record);
    EXPECT_EQ(Move(diagram, to, false), diagram);
    EXPECT_EQ(local->m_ownerUuid, from->m_uuid);
}

// The owner is looked up for each element by itself, so a diagram and what it shows can end up at
// different levels: here the diagram in class Target, the actor in package To.
TEST_F(ModelEdit, DiagramElementsGoToTheNearestOwnerThatMayHoldThem)
{
    MPackage* from = AddPackage("From", View("DesignView"));
    MPackage* to = AddPackage("To", View("DesignView"));
    MClass* target = AddClass("Target", to);
    auto* actor = Add(new MActor("User"), from);
    auto* diagram = Add(new MDiagram(DiagramKind::Sequence, "Flow"), from);
    auto* record = new MDiagramElement(wxString());
    record->m_elementUuid = actor->m_uuid;
    diagram->AddDiagramElement(record);
    // A sequence diagram may live in a class; the actor may not, so it goes
    // to the class's package.
    EXPECT_EQ(Move(diagram, target, true), diagram);
    EXPECT_EQ(diagram->m_ownerUuid, target->m_uuid);
    EXPECT_EQ(actor->m_ownerUuid, to->m_uuid);
    // The model's own search gives the same answer as the move did.
    EXPECT_EQ(Model().FindAllowedOwner(target->m_uuid, actor), to->m_uuid);
}

// The search starts at the given owner and climbs. For the actor it passes Inner and Outer and
// stops at DesignView. For a class it stops at Inner straight away, even when the class asked
// about is Inner: only the ownership rule counts here, so a caller must rule out an element owning
// itself.
TEST_F(ModelEdit, FindAllowedOwnerWalksUpUntilTheRuleAllows)
{
    MPackage* design = View("DesignView");
    MClass* outer = AddClass("Outer", design);
    MClass* inner = AddClass("Inner", outer);
    // Neither of these is added to the model; the search takes the element by pointer and works
    // without it being registered.
    MActor actor("User");
    MMessage message(MKind::Message, "m");
    EXPECT_EQ(Model().FindAllowedOwner(inner->m_uuid, &actor), design->m_uuid);
    EXPECT_EQ(Model().FindAllowedOwner(inner->m_uuid, inner), inner->m_uuid);
    EXPECT_EQ(Model().FindAllowedOwner(inner->m_uuid, &message), "");
    EXPECT_EQ(Model().FindAllowedOwner("kv:none", &actor), "");
    EXPECT_EQ(Model().FindAllowedOwner(inner->m_uuid, nullptr), "");
}

// The suffix comes first and the number after it. Order copied into Target would be "Order_c",
// which is taken, so it becomes "Order_c1". An attribute gets no suffix when copied to another
// class: x stays x in Other and becomes x1 in WithX, where the name exists.
TEST_F(ModelEdit, CopiesGetTheSuffixOrTheSameNameMadeUnique)
{
    MPackage* design = View("DesignView");
    MPackage* target = AddPackage("Target", design);
    MClass* order = AddClass("Order", design);
    AddClass("Order_c", target);
    MAttribute* x = AddAttribute("x", order);
    MClass* other = AddClass("Other", target);
    MClass* withX = AddClass("WithX", target);
    AddAttribute("x", withX);

    MElement* copy = Copy(order, target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_name, "Order_c1");
    EXPECT_EQ(Copy(x, other)->m_name, "x");
    EXPECT_EQ(Copy(x, withX)->m_name, "x1");
    // A copy in the same owner as the original gets the suffix too.
    EXPECT_EQ(Copy(order, design)->m_name, "Order_c");
    // A copy is described by the plain name of the original, without the kind and path that a move
    // gives.
    wxString description;
    Model().CopyElement(order->m_uuid, target->m_uuid, description);
    EXPECT_EQ(description, "Order");
}

// Follows a class with a typed attribute through copy and deletion. The children need new uuids as
// well as the class, because a shared one would leave two elements competing for the same
// registration.
TEST_F(ModelEdit, CopyIsANewRegisteredTreeThatSharesNoIdentityWithTheOriginal)
{
    MPackage* design = View("DesignView");
    MPackage* target = AddPackage("Target", design);
    MClass* order = AddClass("Order", design);
    MClass* customer = AddClass("Customer", design);
    MAttribute* x = AddAttribute("x", order);
    x->SetTypeUuid(customer->m_uuid, true);
    // A relationship's uuid on the original. The copy must start without links, since the
    // relationship knows nothing of it.
    order->AddLink("kv:some-relationship");

    auto* copy = dynamic_cast<MClass*>(Copy(order, target));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_uuid, order->m_uuid);
    EXPECT_EQ(Model().FindElement(copy->m_uuid), copy);
    EXPECT_EQ(copy->m_ownerUuid, target->m_uuid);
    EXPECT_TRUE(copy->m_links.empty());
    ASSERT_EQ(copy->m_attributes.size(), 1u);
    // Only borrowed from the copy, which owns its attributes; do not use it once the copy is
    // deleted below.
    MElement* copiedX = copy->m_attributes[0].get();
    EXPECT_NE(copiedX->m_uuid, x->m_uuid);
    EXPECT_EQ(copiedX->m_ownerUuid, copy->m_uuid);
    EXPECT_EQ(Model().FindElement(copiedX->m_uuid), copiedX);
    EXPECT_EQ(Model().FindElement(x->m_uuid), x);
    // The copied attribute must be recorded as a user of Customer along with the original, which
    // makes two. Without that entry, Customer's list of users would miss the copy.
    const auto users = Model().TypeRefs().GetTypeReferences(customer->m_uuid);
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(users->size(), 2u);

    // Deleting the copy leaves the original whole.
    EXPECT_TRUE(Model().DeleteElement(copy->m_uuid));
    EXPECT_EQ(Model().FindElement(x->m_uuid), x);
    // Deleting the copy takes its attribute's entry away again and leaves the one for the original
    // x.
    EXPECT_EQ(Model().TypeRefs().GetTypeReferences(customer->m_uuid)->size(), 1u);
}

// The refusal comes late here, after the rule has been passed, so a clone may already exist. An
// unchanged count shows that nothing of it stays registered.
TEST_F(ModelEdit, FailedCopyLeavesNoHalfMadeClone)
{
    // A use case posing as a class passes the ownership rule for attributes
    // but cannot hold them: the container refuses the copy.
    auto* fake = Add(new MUseCase("Fake"), View("DesignView"));
    // The kind is changed only after the element was added as a use case. The message below says
    // "Class Fake" because it goes by the kind, not by the C++ type.
    fake->m_kind = MKind::Class;
    MClass* order = AddClass("Order", View("DesignView"));
    MAttribute* x = AddAttribute("x", order);
    const size_t registered = RegisteredCount();
    // Announced before the copy, as the prompt appears during that call.
    kvtest::ThePrompt().ExpectMessage("Cannot add Attribute under Class Fake!", "Add Failed");
    EXPECT_EQ(Copy(x, fake), nullptr);
    EXPECT_EQ(RegisteredCount(), registered);
    // Put back so that the fixture is left with an element whose kind matches its real type.
    fake->m_kind = MKind::UseCase;
}

// Stereotypes and datatypes outlive the package that held them, while ordinary members die with
// it. The search for a new home goes upwards to a writable managed package. Items of nested
// packages are rescued too: the datatype comes from Inner, two levels below Managed.
TEST_F(ModelEdit, DeletingAPackageHandsItsProfileItemsToTheStoragePackage)
{
    MPackage* design = View("DesignView");
    MPackage* managed = AddPackage("Managed", design);
    managed->m_managed = true;
    MPackage* doomed = AddPackage("Doomed", managed);
    MPackage* inner = AddPackage("Inner", doomed);
    // Only the uuid is kept, because the class is destroyed along with the packages around it.
    const wxString clsUuid = AddClass("Cls", inner)->m_uuid;
    MStereotype* stereotype = doomed->NewStereotype("persistent", MKind::Class, wxString(), true);
    MDatatype* innerType = inner->NewDatatype("money", wxString(), true);

    EXPECT_TRUE(Model().DeleteElement(doomed->m_uuid));
    EXPECT_EQ(Model().FindElement(clsUuid), nullptr);
    EXPECT_TRUE(managed->m_members.empty());
    // Compares pointers: the same objects are handed over, not copies, so other holders of them
    // are not left dangling.
    EXPECT_EQ(managed->m_stereotypes, std::vector<MStereotype*>{stereotype});
    EXPECT_EQ(managed->m_datatypes, std::vector<MDatatype*>{innerType});
    EXPECT_EQ(stereotype->m_ownerUuid, managed->m_uuid);
    EXPECT_EQ(Model().FindStereotype(stereotype->m_uuid), stereotype);

    // Without a writable managed package above, the root takes them.
    MPackage* plain = AddPackage("Plain", design);
    MDatatype* plainType = plain->NewDatatype("count", wxString(), true);
    EXPECT_TRUE(Model().DeleteElement(plain->m_uuid));
    // The root may already hold datatypes of its own, so only the last entry is checked.
    EXPECT_EQ(Root()->m_datatypes.back(), plainType);
}

// A deleted item must vanish from the lookup and from its owner's list alike. A leftover in either
// would be a pointer to a destroyed object. The uuids are copied beforehand because the elements
// cannot be asked for them afterwards.
TEST_F(ModelEdit, DeletingProfileItemsAndMembers)
{
    MPackage* design = View("DesignView");
    MDatatype* type = design->NewDatatype("money", wxString(), true);
    const wxString typeUuid = type->m_uuid;
    MStereotype* stereotype = design->NewStereotype("persistent", MKind::Class, wxString(), true);
    const wxString stereotypeUuid = stereotype->m_uuid;
    MClass* cls = AddClass("Cls", design);
    MAttribute* x = AddAttribute("x", cls);
    const wxString xUuid = x->m_uuid;

    EXPECT_TRUE(Model().DeleteElement(typeUuid));
    EXPECT_EQ(Model().FindElement(typeUuid), nullptr);
    EXPECT_TRUE(design->m_datatypes.empty());
    EXPECT_TRUE(Model().DeleteElement(stereotypeUuid));
    EXPECT_EQ(Model().FindStereotype(stereotypeUuid), nullptr);
    EXPECT_TRUE(Model().DeleteElement(xUuid));
    EXPECT_EQ(Model().FindElement(xUuid), nullptr);
    EXPECT_TRUE(cls->m_attributes.empty());
}

TEST_F(ModelEdit, DeleteRefusesWhatItCannotTake)
{
    MPackage* locked = AddPackage("Locked", View("DesignView"));
    MClass* cls = AddClass("Cls", locked);
    MakeReadOnly(locked);
    // Building the scene may have set the flag, so it is cleared to see what the call does. A
    // refused delete still marks the model as modified; the flag is therefore no proof that
    // something was removed.
    Model().SetModified(false);
    EXPECT_FALSE(Model().DeleteElement(cls->m_uuid));
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
    EXPECT_FALSE(Model().DeleteElement("kv:none"));
    // The root is registered like other elements but may not be deleted.
    EXPECT_FALSE(Model().DeleteElement(Root()->m_uuid));
}

// The first package gets the bare name and numbering starts at 1 with the second. Under
// ProfileView the base name changes and the new package is given the stereotype "profile". The
// call returns a uuid, which has to be looked up to reach the package.
TEST_F(ModelEdit, NewSubPackagesAreNumberedAndProfilesUnderProfileView)
{
    MPackage* design = View("DesignView");
    MPackage* profiles = View("ProfileView");
    const wxString first = Model().NewSubPackage(design->m_uuid);
    const wxString second = Model().NewSubPackage(design->m_uuid);
    EXPECT_EQ(Model().FindElement(first)->m_name, "NewPackage");
    EXPECT_EQ(Model().FindElement(second)->m_name, "NewPackage1");
    EXPECT_EQ(Model().FindElement(first)->m_ownerUuid, design->m_uuid);

    // The two rounds depend on each other: the profile made in the first is what forces the number
    // in the second.
    for (const char* expected : {"NewProfile", "NewProfile1"}) {
        MElement* profile = Model().FindElement(Model().NewSubPackage(profiles->m_uuid));
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->m_name, expected);
        EXPECT_EQ(profile->m_stereotype, "profile");
    }
}

TEST_F(ModelEdit, NewSubPackageRefusals)
{
    MPackage* locked = AddPackage("Locked", View("DesignView"));
    MakeReadOnly(locked);
    MClass* cls = AddClass("Cls", View("DesignView"));
    // A read-only parent has its own answer, "#R", which is not a uuid. Callers must check for it
    // before looking the result up.
    EXPECT_EQ(Model().NewSubPackage(locked->m_uuid), "#R");
    EXPECT_TRUE(locked->m_members.empty());
    EXPECT_EQ(Model().NewSubPackage(cls->m_uuid), "");
    EXPECT_EQ(Model().NewSubPackage("kv:none"), "");
    // A profile package holds no packages: the container says so and the
    // package made for it is thrown away.
    MElement* profile = Model().FindElement(Model().NewSubPackage(View("ProfileView")->m_uuid));
    // Counted after the profile was made, so only the refused package could change it.
    const size_t registered = RegisteredCount();
    kvtest::ThePrompt().ExpectMessage("Not allowed to add Package  under Package NewProfile!",
                                      "Add Failed");
    EXPECT_EQ(Model().NewSubPackage(profile->m_uuid), "");
    EXPECT_EQ(RegisteredCount(), registered);
}

struct NewElementCase
{
    int kind;
    const char* name;
};

void PrintTo(const NewElementCase& c, std::ostream* out)
{
    *out << ElementKindName(c.kind);
}

// Needs no model fixture, since NewElement is static and hands out elements that no model owns.
class NewElements : public ::testing::TestWithParam<NewElementCase> {};

TEST_P(NewElements, AreUnownedUnregisteredAndHaveAFreshUuid)
{
    // The caller owns the result, so both elements are held in smart pointers here.
    std::unique_ptr<MElement> element(MModel::NewElement(GetParam().kind));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_kind, GetParam().kind);
    EXPECT_EQ(element->m_name, GetParam().name);
    EXPECT_TRUE(element->m_uuid.StartsWith("kv:"));
    EXPECT_TRUE(element->m_ownerUuid.empty());
    // Kept alive next to the first, so the two uuids come from elements that exist at the same
    // time.
    std::unique_ptr<MElement> other(MModel::NewElement(GetParam().kind));
    EXPECT_NE(other->m_uuid, element->m_uuid);
}

// Attributes, operations and parameters start with the names attr, oper and p. The kind names
// serve as test names, so a kind may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewElements,
    ::testing::Values(NewElementCase{MKind::Package, ""}, NewElementCase{MKind::Class, ""},
                      NewElementCase{MKind::Interface, ""}, NewElementCase{MKind::Actor, ""},
                      NewElementCase{MKind::UseCase, ""}, NewElementCase{MKind::State, ""},
                      NewElementCase{MKind::Action, ""}, NewElementCase{MKind::Component, ""},
                      NewElementCase{MKind::Node, ""}, NewElementCase{MKind::Activity, ""},
                      NewElementCase{MKind::InteractionUse, ""},
                      NewElementCase{MKind::Artifact, ""},
                      NewElementCase{MKind::Attribute, "attr"},
                      NewElementCase{MKind::Operation, "oper"},
                      NewElementCase{MKind::Parameter, "p"}),
    [](const auto& info) { return ElementKindName(info.param.kind).ToStdString(); });

// For kinds it does not make, and for numbers such as 0 and 250, NewElement returns null, so
// callers with a kind from outside must check the result. The casts give the list a single type,
// and the failing number is printed with the check.
TEST(NewElementsOfOtherKinds, AreNotMade)
{
    for (int kind : {0, int(MKind::Note), int(MKind::Association), int(MKind::Diagram), 250})
        EXPECT_EQ(MModel::NewElement(kind), nullptr) << kind;
}

} // namespace
