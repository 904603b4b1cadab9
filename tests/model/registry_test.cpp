/*
 * Checks the maps in which a model files its elements by uuid, together with what hangs on
 * registration: clashes, links between elements, type references and the clean-up on deletion.
 * Most tests build a small tree with AddOwned, which files an element under its owner and
 * registers it, and then look it up again through the model. The tree owns what was added to it,
 * while elements on the stack or removed from the tree stay with the test. A warning has to be
 * announced to ThePrompt before the call that raises it. The later tests cover the root, the
 * contents of a new model, dumps, reserved room and open file handles.
 */
#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MGeneralization.h"
#include "model/MNote.h"
#include "model/MPort.h"
#include "model/MStereotype.h"
#include "support/FakePrompt.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using kvtest::ThePrompt;

// Works on the fixture's model, whose standard views serve as owners.
class Registry : public ModelFixture
{
protected:
    // A class filed and registered under DesignView.
    MClass* AddClass(const wxString& name, MContainer* owner = nullptr)
    {
        // Once AddOwned has succeeded, the class belongs to its owner. The pointer returned is
        // only for looking at it and must not be deleted while the class is in the tree.
        auto* cls = new MClass(MKind::Class, name);
        EXPECT_TRUE((owner ? owner : View("DesignView"))->AddOwned(cls, true));
        return cls;
    }
};

TEST_F(Registry, RegisteredElementsAreFoundAndUnregisteredOnesAreNot)
{
    MClass* cls = AddClass("A");
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
    EXPECT_EQ(Model().FindInElementMap(cls->m_uuid), nullptr);  // classes have their own map
    EXPECT_EQ(Model().FindInElementMap(View("DesignView")->m_uuid), View("DesignView"));
    Model().UnregisterElement(cls);
    EXPECT_EQ(Model().FindElement(cls->m_uuid), nullptr);
    // The class never left the tree, so it can be registered again as it is, under the same uuid.
    Model().RegisterElement(cls);
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
}

TEST_F(Registry, EmptyUuidIsRefusedWithAWarningAndMarksTheModelModified)
{
    // While this object lives, a new element gets no uuid of its own; otherwise the note could not
    // reach the model with an empty one.
    AutoUuidOff off;
    MNote note("n");
    ThePrompt().ExpectMessage("Registering Note which has empty uuid! Ignored.\nUuid: ", "Warning");
    Model().RegisterElement(&note);
    // The model counts as modified although the note was refused.
    EXPECT_TRUE(Model().IsModified());
    ThePrompt().ExpectMessage("Unregistering Note which has empty uuid! Ignored.\nUuid: ",
                              "Warning");
    Model().UnregisterElement(&note);
}

TEST_F(Registry, SameKindClashGivesTheNewElementANewUuid)
{
    MClass* first = AddClass("A");
    auto* second = new MClass(MKind::Class, "B");
    const wxString uuid = first->m_uuid;
    // Set before the class is added, since the clash is looked for while AddOwned registers it.
    second->m_uuid = uuid;
    ThePrompt().ExpectMessage("Registering Class which clashes with already registered Class. "
                              "Ignored.\nUuid: " + uuid,
                              "Warning");
    ASSERT_TRUE(View("DesignView")->AddOwned(second, true));
    EXPECT_NE(second->m_uuid, uuid);
    // A uuid of the program's own form has 39 characters: the prefix "kv:" takes 3 and the
    // hexadecimal groups with their hyphens take 36.
    EXPECT_EQ(second->m_uuid.length(), 39u);
    EXPECT_EQ(Model().FindElement(uuid), first);
    // In spite of the word "Ignored" in the warning, the second class is registered, only under
    // its new uuid.
    EXPECT_EQ(Model().FindElement(second->m_uuid), second);
}

TEST_F(Registry, OtherKindClashInTheSameMapIsRefused)
{
    MPackage* view = View("UseCaseView");
    auto* actor = new MActor("User");
    actor->m_uuid = view->m_uuid;
    ThePrompt().ExpectMessage("Registering Actor which clashes with already registered Package. "
                              "Ignored.\nUuid: " + view->m_uuid,
                              "Warning");
    // Unlike a clash within one kind, this one brings no new uuid. The actor is filed in the tree
    // but not registered, and a lookup of the shared uuid goes on giving the view.
    ASSERT_TRUE(view->AddOwned(actor, true));
    EXPECT_EQ(actor->m_uuid, view->m_uuid);
    EXPECT_EQ(Model().FindElement(view->m_uuid), view);
}

TEST_F(Registry, ClashIsSeenAcrossMaps)
{
    MClass* cls = AddClass("A");
    auto* package = new MPackage("P");
    package->m_uuid = cls->m_uuid;
    ThePrompt().ExpectMessage("Registering Package which clashes with already registered Class. "
                              "Ignored.\nUuid: " + cls->m_uuid,
                              "Warning");
    ASSERT_TRUE(View("DesignView")->AddOwned(package, true));
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
    // The uuid was free in the element map, but the package is kept out of it because the class
    // map already holds that uuid.
    EXPECT_EQ(Model().FindInElementMap(cls->m_uuid), nullptr);
    // Removing the refused package must not take the class out.
    ThePrompt().Reset();
    // The package still carries the uuid of the class, so unregistering has to compare the element
    // itself and not just look up the uuid.
    ASSERT_TRUE(View("DesignView")->RemoveOwned(package, true, true));
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
}

TEST_F(Registry, RegisteringTheSameElementTwiceChangesNothing)
{
    MClass* cls = AddClass("A");
    const wxString uuid = cls->m_uuid;
    // Meeting the same element under its uuid is no clash: no warning is announced here, and the
    // uuid must not be replaced.
    Model().RegisterElement(cls);
    EXPECT_EQ(cls->m_uuid, uuid);
    EXPECT_EQ(Model().FindElement(uuid), cls);
}

// The uuid fetched ahead of a reader's registration may belong to another
// element than the one registered or looked up next: each is still filed and
// found under its own uuid, and a clash still gives a new uuid.
TEST_F(Registry, AUuidFetchedAheadNeverStandsInForAnother)
{
    // The string is gone when the lambda returns, so whatever is kept for later calls must not
    // point into it.
    auto prefetch = [&](const wxString& uuid) {
        const std::string bytes = uuid.ToStdString();
        Model().PrefetchUuid(bytes);
    };
    MClass* first = AddClass("A");
    const wxString firstUuid = first->GetUuid();
    wxString nearUuid = firstUuid;
    // The two uuids differ in their last character alone: a final "0" becomes "1", anything else
    // becomes "0". A comparison of length or beginning would take one for the other.
    nearUuid.Last() = firstUuid.Last() == '0' ? '1' : '0';

    // The uuid fetched is already registered and the one filed next is not. Using the result for
    // the wrong uuid would report a clash that is not there.
    prefetch(firstUuid);
    auto* near = new MClass(MKind::Class, "B");
    near->SetUuid(nearUuid);
    ASSERT_TRUE(View("DesignView")->AddOwned(near, true));
    EXPECT_EQ(near->GetUuid(), nearUuid);
    EXPECT_EQ(Model().FindElement(nearUuid), near);
    EXPECT_EQ(Model().FindElement(firstUuid), first);

    // The reverse case: the fetched uuid belongs to another class, and the clash over firstUuid
    // must still be noticed.
    prefetch(nearUuid);
    auto* clash = new MClass(MKind::Class, "C");
    clash->SetUuid(firstUuid);
    ThePrompt().ExpectMessage("Registering Class which clashes with already registered Class. "
                              "Ignored.\nUuid: " + firstUuid,
                              "Warning");
    ASSERT_TRUE(View("DesignView")->AddOwned(clash, true));
    ASSERT_NE(clash->GetUuid(), firstUuid);
    EXPECT_EQ(Model().FindElement(clash->m_uuid), clash);

    // The lookups that follow ask for other uuids than the fetched one, some as text from GetUuid
    // and some through the field m_uuid. Both ways have to give the right class.
    prefetch(clash->GetUuid());
    EXPECT_EQ(Model().FindElement(firstUuid), first);
    EXPECT_EQ(Model().FindElement(first->m_uuid), first);
    EXPECT_EQ(Model().FindElement(nearUuid), near);
    EXPECT_EQ(Model().FindElement(clash->GetUuid()), clash);
    Model().UnregisterElement(near);
    EXPECT_EQ(Model().FindElement(nearUuid), nullptr);
    EXPECT_EQ(Model().FindElement(firstUuid), first);
}

TEST_F(Registry, CopyWithTheUuidOfARegisteredElementNeverUnregistersIt)
{
    MClass* cls = AddClass("A");
    // The clone has the uuid of the original but is never filed in the tree, so the unique_ptr has
    // to free it.
    std::unique_ptr<MElement> copy(cls->Clone());
    Model().UnregisterElement(copy.get());
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
}

// Two maps may hold the same uuid here, and FindElement answers from the first one it searches.
// The test gives different elements one uuid to make that order visible.
TEST_F(Registry, FindElementSearchesClassesElementsRelationshipsDatatypesStereotypes)
{
    MClass* cls = AddClass("A");
    MDatatype sameAsClass("int");
    sameAsClass.m_uuid = cls->m_uuid;
    // A datatype with the uuid of a class is accepted without a warning or a new uuid, and
    // FindDatatype returns it below. FindElement still gives the class.
    Model().RegisterDatatype(&sameAsClass);
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);

    MDatatype datatype("long");
    MStereotype stereotype("long", MKind::Class);
    stereotype.m_uuid = datatype.m_uuid;
    Model().RegisterStereotype(&stereotype);
    // Only the stereotype has this uuid so far. Two lines down the datatype is registered too and
    // hides it from FindElement, though not from FindStereotype.
    EXPECT_EQ(Model().FindElement(datatype.m_uuid), &stereotype);
    Model().RegisterDatatype(&datatype);
    EXPECT_EQ(Model().FindElement(datatype.m_uuid), &datatype);
    EXPECT_EQ(Model().FindDatatype(datatype.m_uuid), &datatype);
    EXPECT_EQ(Model().FindStereotype(datatype.m_uuid), &stereotype);
    EXPECT_EQ(Model().FindDatatype(cls->m_uuid), &sameAsClass);

    // These elements live on the stack and the model outlives them, so each must be taken out
    // before the test ends. Otherwise the maps would keep pointers to destroyed objects.
    Model().UnregisterDatatype(&datatype);
    Model().UnregisterStereotype(&stereotype);
    Model().UnregisterDatatype(&sameAsClass);
    EXPECT_EQ(Model().FindElement(datatype.m_uuid), nullptr);
}

TEST_F(Registry, RecursiveDeleteLeavesNoRegisteredUuid)
{
    MPackage* design = View("DesignView");
    auto* package = new MPackage("Shop");
    ASSERT_TRUE(design->AddOwned(package, true));
    MClass* cart = AddClass("Cart", package);
    auto* attribute = new MAttribute("items");
    cart->AddAttribute(attribute, true);
    auto* operation = new MOperation("total");
    cart->AddOperation(operation, true);
    auto* port = new MPort("p");
    ASSERT_TRUE(cart->AddOwned(port, true));
    auto* inner = new MPackage("Inner");
    ASSERT_TRUE(package->AddOwned(inner, true));
    MClass* item = AddClass("Item", inner);
    auto* nested = new MClass(MKind::Class, "Nested");
    ASSERT_TRUE(item->AddOwned(nested, true));
    auto* diagram = new MDiagram(1, "Main");
    ASSERT_TRUE(package->AddOwned(diagram, true));
    auto* association = new MAssociation(MKind::Association, "has");
    // The association joins classes in two different packages of the tree, so deleting the tree
    // also has to cope with links across its levels.
    association->m_end1.m_typeUuid = cart->m_uuid;
    association->m_end2.m_typeUuid = item->m_uuid;
    ASSERT_TRUE(package->AddOwned(association, true));
    EXPECT_NE(cart->FindLink(association->m_uuid), nullptr);

    // The uuids are copied now because the elements no longer exist after the removal.
    const std::vector<wxString> uuids = {package->m_uuid,   cart->m_uuid,    attribute->m_uuid,
                                         operation->m_uuid, port->m_uuid,    inner->m_uuid,
                                         item->m_uuid,      nested->m_uuid,  diagram->m_uuid,
                                         association->m_uuid};
    // Shows that each uuid was registered to begin with; without this the null results below would
    // prove nothing.
    for (const wxString& uuid : uuids)
        ASSERT_NE(Model().FindElement(uuid), nullptr);
    ASSERT_TRUE(design->RemoveOwned(package, true, true));
    for (const wxString& uuid : uuids)
        EXPECT_EQ(Model().FindElement(uuid), nullptr) << uuid;
    EXPECT_TRUE(design->m_members.empty());
}

TEST_F(Registry, DeleteWithoutRecursionTakesTheContainerAndWhatHangsOnIt)
{
    MClass* outer = AddClass("Outer");
    MClass* inner = AddClass("Inner", outer);
    auto* port = new MPort("p");
    ASSERT_TRUE(outer->AddOwned(port, true));
    auto* attribute = new MAttribute("a");
    outer->AddAttribute(attribute, true);
    // Copied before the removal, which deletes the port and the attribute along with their class.
    const wxString portUuid = port->m_uuid;
    const wxString attributeUuid = attribute->m_uuid;
    ASSERT_TRUE(View("DesignView")->RemoveOwned(outer, false, true));
    EXPECT_EQ(Model().FindElement(portUuid), nullptr);
    EXPECT_EQ(Model().FindElement(attributeUuid), nullptr);
    // Members are left to the caller: still registered, with their old owner.
    EXPECT_EQ(Model().FindElement(inner->m_uuid), inner);
    // The map still points to the inner class, so it is unregistered first and deleted after that.
    // The other way round, the map would hold a dangling pointer for a moment.
    Model().UnregisterElement(inner);
    delete inner;
}

TEST_F(Registry, DeletingAPackageAlwaysTakesItsWholeContents)
{
    MPackage* design = View("DesignView");
    auto* package = new MPackage("P");
    ASSERT_TRUE(design->AddOwned(package, true));
    MClass* cls = AddClass("C", package);
    const wxString uuid = cls->m_uuid;
    // The same flag value that leaves the members of a class to the caller has no such effect on a
    // package: its contents are deleted and unregistered with it.
    ASSERT_TRUE(design->RemoveOwned(package, false, true));
    EXPECT_EQ(Model().FindElement(uuid), nullptr);
}

TEST_F(Registry, ExtensionsAreKeptAndFoundThroughTheRelationshipsMap)
{
    auto* stereotypeClass = new MClass(MKind::Class, "Tagged");
    // With this stereotype the class may own an extension, which a package such as DesignView
    // refuses.
    stereotypeClass->m_stereotype = "stereotype";
    ASSERT_TRUE(View("ProfileView")->AddOwned(stereotypeClass, true));
    auto* dependency = new MDependency("ext");
    dependency->m_stereotype = "extension";
    ThePrompt().ExpectMessage("Not allowed to add Dependency ext under Package DesignView!",
                              "Add Failed");
    // A refused element is not taken over: it still belongs to the test and can be added to
    // another owner on the next line.
    EXPECT_FALSE(View("DesignView")->AddOwned(dependency, true));
    ASSERT_TRUE(stereotypeClass->AddOwned(dependency, true));
    EXPECT_TRUE(Model().IsExtensionRegistered(dependency->m_uuid));
    EXPECT_EQ(Model().FindElement(dependency->m_uuid), dependency);
    Model().UnregisterElement(dependency);
    EXPECT_FALSE(Model().IsExtensionRegistered(dependency->m_uuid));
    Model().RegisterElement(dependency);
}

TEST_F(Registry, ConnectingThroughAPortReachesThePortsOwner)
{
    MClass* a = AddClass("A");
    MClass* b = AddClass("B");
    auto* port = new MPort("p");
    ASSERT_TRUE(b->AddOwned(port, true));
    auto* association = new MAssociation(MKind::Association, "");
    association->m_end1.m_typeUuid = a->m_uuid;
    // The end names the port and not class B. The link must be recorded on the port and also on
    // the class that owns it.
    association->m_end2.m_typeUuid = port->m_uuid;
    ASSERT_TRUE(View("DesignView")->AddOwned(association, true));
    EXPECT_NE(a->FindLink(association->m_uuid), nullptr);
    EXPECT_NE(port->FindLink(association->m_uuid), nullptr);
    EXPECT_NE(b->FindLink(association->m_uuid), nullptr);
    // False takes the links away again. The association keeps the uuids of its ends, and from
    // these ConnectAllRelationships rebuilds the links.
    Model().ConnectRelationship(association, false);
    EXPECT_TRUE(a->m_links.empty());
    EXPECT_TRUE(b->m_links.empty());
    Model().ConnectAllRelationships();
    EXPECT_NE(b->FindLink(association->m_uuid), nullptr);
}

// While a file is read, a relationship whose ends are all there when it is
// registered is connected then and passed over afterwards; one registered
// before an end is connected afterwards, after the links its ends got on
// registration, as when every relationship is connected again.
TEST_F(Registry, NotedReadConnectsEachRelationshipOnceInTheRegistrationOrder)
{
    // Has to be on before the first relationship is registered, so that the model can note which
    // ones were connected at once.
    Model().NoteConnections(true);
    MClass* a = AddClass("A");
    MClass* b = AddClass("B");
    auto* ab = new MAssociation(MKind::Association, "");
    ab->m_end1.m_typeUuid = a->m_uuid;
    ab->m_end2.m_typeUuid = b->m_uuid;
    ASSERT_TRUE(View("DesignView")->AddOwned(ab, true));
    auto* c = new MClass(MKind::Class, "C");
    // Its source C is not registered yet, so this one cannot be connected when it is added and has
    // to wait for the later pass. The association cb below is added after C and is connected at
    // once.
    auto* early = new MGeneralization(MKind::Generalization, "");
    early->m_sourceUuid = c->m_uuid;
    early->m_targetUuid = a->m_uuid;
    ASSERT_TRUE(View("DesignView")->AddOwned(early, true));
    ASSERT_TRUE(View("DesignView")->AddOwned(c, true));
    auto* cb = new MAssociation(MKind::Association, "");
    cb->m_end1.m_typeUuid = c->m_uuid;
    cb->m_end2.m_typeUuid = b->m_uuid;
    ASSERT_TRUE(View("DesignView")->AddOwned(cb, true));
    // The notes are still in force here, so ab and cb are passed over and only early is connected.
    // A then has ab and early, C has cb and early: early comes last although it was added before
    // cb.
    Model().ConnectAllRelationships();
    Model().NoteConnections(false);

    // The lists are compared in order, so the sequence of the arguments matters.
    const auto links = [](std::initializer_list<const MElement*> relationships) {
        LinkList list;
        for (const MElement* relationship : relationships)
            list.push_back(relationship->m_uuid);
        return list;
    };
    EXPECT_EQ(a->m_links, links({ab, early}));
    EXPECT_EQ(b->m_links, links({ab, cb}));
    EXPECT_EQ(c->m_links, links({cb, early}));

    // The notes are spent: a later pass connects every relationship.
    Model().ConnectRelationship(ab, false);
    Model().ConnectAllRelationships();
    EXPECT_EQ(a->m_links, links({early, ab}));
    EXPECT_EQ(b->m_links, links({cb, ab}));
}

TEST_F(Registry, TypeReferencesFollowRegistration)
{
    MClass* type = AddClass("Order");
    auto* attribute = new MAttribute("o");
    attribute->m_typeText = "Order*";
    // The reference is made through the uuid; the text alone does not name a particular class. It
    // is recorded when the attribute is added to User.
    attribute->m_typeUuid = type->m_uuid;
    MClass* user = AddClass("User");
    user->AddAttribute(attribute, true);
    const auto users = Model().TypeRefs().GetTypeReferences(type->m_uuid);
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(*users, std::vector<MText>{attribute->m_uuid});
    Model().UpdateTypeNames();
    // The name comes from the class itself, so it does not have the "*" of the type text.
    EXPECT_EQ(attribute->m_typeName, "Order");
    user->RemoveAttribute(attribute, true);
    // The type keeps its entry with an empty list once the last user is gone. The result is used
    // without a check for a value and relies on that.
    EXPECT_TRUE(Model().TypeRefs().GetTypeReferences(type->m_uuid)->empty());
    // Removing an attribute hands it back to the caller.
    delete attribute;
}

TEST_F(Registry, RootIsNeverNull)
{
    Model().DeleteRoot();
    EXPECT_FALSE(Model().HasRoot());
    // Without a root the model gives out one named "null_root", so callers can use the result
    // without a null check. Both ways of asking return the same object.
    ASSERT_NE(Model().GetRoot(), nullptr);
    EXPECT_EQ(Model().GetRoot()->m_name, "null_root");
    EXPECT_EQ(Model().GetRootConst(), Model().GetRoot());
    Model().SetFileName("/tmp/x.xkvd");
    // With no real root there is nothing to keep the file name in, so it stays empty.
    EXPECT_EQ(Model().GetFileName(), "");
}

TEST_F(Registry, ResetRootKeepsAnEmptyRegisteredRoot)
{
    const wxString uuid = Root()->m_uuid;
    // The root keeps its uuid and its place in the map; its members and stereotypes go. Lookups of
    // "actor" fail until the standard stereotypes are added again.
    Model().ResetRoot();
    EXPECT_TRUE(Root()->m_members.empty());
    EXPECT_TRUE(Root()->m_stereotypes.empty());
    EXPECT_TRUE(Root()->m_modelRoot);
    EXPECT_EQ(Root()->m_name, "empty");
    EXPECT_EQ(Model().FindElement(uuid), Root());
    EXPECT_EQ(Model().FindStereotype("actor"), nullptr);
    Model().AddStandardStereotypes();
    EXPECT_NE(Model().FindStereotype("actor"), nullptr);
}

TEST_F(Registry, NewModelContent)
{
    EXPECT_EQ(Root()->m_name, "new_model");
    EXPECT_TRUE(Root()->m_modelRoot);
    EXPECT_TRUE(Root()->m_ownerUuid.empty());
    EXPECT_EQ(Root()->m_uuid.length(), 39u);
    EXPECT_EQ(Model().FindElement(Root()->m_uuid), Root());
    ASSERT_EQ(Root()->m_members.size(), 4u);
    const char* names[] = {"UseCaseView", "DesignView", "ImplView", "ProfileView"};
    const bool generate[] = {false, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        MElement* view = Root()->m_members[i];
        EXPECT_EQ(view->m_name, names[i]);
        EXPECT_EQ(view->m_kind, MKind::Package);
        EXPECT_EQ(view->m_generate, generate[i]) << names[i];
        EXPECT_EQ(view->m_ownerUuid, Root()->m_uuid);
        EXPECT_EQ(Model().FindElement(view->m_uuid), view);
    }
    ASSERT_EQ(View("ProfileView")->m_constraints.size(), 1u);
    EXPECT_TRUE(View("ProfileView")->HasConstraint("no_docgen"));
    EXPECT_FALSE(View("ProfileView")->m_constraints[0].item->m_show);
    EXPECT_TRUE(View("DesignView")->m_constraints.empty());

    ASSERT_EQ(Root()->m_stereotypes.size(), 68u);
    // Neighbours are compared in lower case, so the order ignores letter case. Equal names may
    // stand side by side.
    for (size_t i = 1; i < Root()->m_stereotypes.size(); ++i)
        EXPECT_LE(Root()->m_stereotypes[i - 1]->m_name.Lower(),
                  Root()->m_stereotypes[i]->m_name.Lower());
    // The dump has 63 lines while the root holds 68 stereotypes, so the two counts must not be
    // expected to agree.
    EXPECT_EQ(Model().DumpMap("stype").Freq('\n'), 63);
    // The kind is part of the search: the same name gives a uuid for an association and an empty
    // text for a dependency.
    EXPECT_EQ(Model().FindStereotypeUuid("call", MKind::Association), "call");
    EXPECT_EQ(Model().FindStereotypeUuid("call", MKind::Dependency), "");
    EXPECT_EQ(Model().FindStereotype("actor")->m_ownerUuid, Root()->m_uuid);

    // Setting up the views and stereotypes must not leave a new model looking changed.
    EXPECT_FALSE(Model().IsModified());
    EXPECT_FALSE(Model().IsOldFormat());
    EXPECT_EQ(Model().GetFileName(), "");
    const ModelRec& properties = Model().GetProperties();
    EXPECT_EQ(properties.modelName, "new_model");
    EXPECT_EQ(properties.mpacksDir, "${BASEMPACKSDIR}");
    EXPECT_EQ(properties.exportDir, "${BASEEXPORTDIR}");
    EXPECT_EQ(properties.headerExtension, ".h");
    EXPECT_EQ(Model().m_exporter, "Korvanta");
    EXPECT_EQ(Model().m_exporterVersion, "6.1 (build 1401)");
}

TEST(ModelObject, FreshModelHasAnUnregisteredRootWithoutUuid)
{
    // Only the constructor has run here, without InitNewModel. The root has no uuid, and the
    // header extension is ".hpp", not the ".h" found in NewModelContent.
    MModel model;
    EXPECT_TRUE(model.HasRoot());
    EXPECT_TRUE(model.GetRoot()->m_uuid.empty());
    EXPECT_TRUE(model.GetRoot()->m_modelRoot);
    EXPECT_EQ(model.GetProperties().headerExtension, ".hpp");
    EXPECT_EQ(model.GetListTypeForLanguage(1), "list<*>");
    EXPECT_EQ(model.GetListTypeForLanguage(2), "Vector");
    EXPECT_EQ(model.GetListTypeForLanguage(3), "List<>");
    EXPECT_EQ(model.GetListTypeForLanguage(4), "Vector");
    EXPECT_EQ(model.GetListTypeForLanguage(5), "List<>");
}

TEST(ModelObject, DestroyingAModelDeletesItsTreeAndStopsBeingCurrent)
{
    // The leak checker of the sanitizer build fails this test if anything of
    // the tree survives.
    auto* model = new MModel;
    MModel* old = MModel::SetCurrent(model);
    model->InitNewModel();
    auto* cls = new MClass(MKind::Class, "A");
    cls->AddAttribute(new MAttribute("x"), true);
    // The static_cast on the next line is not checked at run time, so the test first makes sure
    // that the second member, DesignView, is a container.
    EXPECT_TRUE(model->GetRoot()->m_members[1]->IsContainer());
    EXPECT_TRUE(static_cast<MContainer*>(model->GetRoot()->m_members[1])->AddOwned(cls, true));
    delete model;
    // The destructor has to clear the current pointer itself, as nothing else is called between
    // the deletion and this check. The former model is then made current again for the tests that
    // follow.
    EXPECT_EQ(MModel::Current(), nullptr);
    MModel::SetCurrent(old);
}

TEST(ModelObject, InitNewModelWorksOnAModelThatIsNotCurrent)
{
    MModel other;
    // With no current model, any step of InitNewModel that went through MModel::Current() and not
    // through its own object would show up here.
    NoModel none;
    other.InitNewModel();
    EXPECT_EQ(other.GetRoot()->m_members.size(), 4u);
    EXPECT_EQ(MModel::Current(), nullptr);
}

TEST_F(Registry, SetFileNameMarksTheRootsFileChanged)
{
    Root()->m_fileChanged = false;
    // The name is empty already, so setting it again is no change and leaves the flag alone.
    Model().SetFileName("");
    EXPECT_FALSE(Root()->m_fileChanged);
    Model().SetFileName("/models/a.xkvd");
    EXPECT_TRUE(Root()->m_fileChanged);
    EXPECT_EQ(Model().GetProperties().modelFile, "/models/a.xkvd");
    ModelRec record = Model().GetProperties();
    record.modelFile = "/models/b.xkvd";
    record.importRules = "rules";
    // The file name is part of the properties, so replacing the record also changes what
    // GetFileName returns.
    Model().SetProperties(record);
    EXPECT_EQ(Model().GetFileName(), "/models/b.xkvd");
    EXPECT_EQ(Model().GetProperties().importRules, "rules");
}

TEST_F(Registry, DumpListsEveryEntryOnce)
{
    MClass* cls = AddClass("Cart");
    EXPECT_EQ(Model().DumpMap("class"), cls->m_uuid + "  Class  \"Cart\"\n");
    // Null entries in the list are skipped.
    EXPECT_EQ(MModel::DumpList({cls, nullptr}), cls->m_uuid + "  Class  \"Cart\"\n");
    NoModel none;
    // The dump depends on a current model, even though it is called on a model that exists.
    EXPECT_EQ(Model().DumpMap("class"), "NO MODEL");
}

// Room made ahead, partway through filling the maps, with uuids of the
// program's own form and of other forms (one not ASCII): every element is
// still found through its text and through its field, the walks keep the
// order of registration, and unregistering still takes each one out.
TEST_F(Registry, RoomMadeAheadKeepsLookupsAndOrder)
{
    std::vector<MClass*> classes;
    wxString expected;
    for (int i = 0; i < 300; ++i) {
        // At this point 20 classes are filed, so room is added to a map in use, and the 280 that
        // follow go into the enlarged one.
        if (i == 20)
            Model().Reserve(1000);
        auto* cls = new MClass(MKind::Class, wxString::Format("C%d", i));
        if (i % 3 == 1)
            cls->SetUuid(wxString::Format("ext_%d", i));
        else if (i % 3 == 2)
            cls->SetUuid(wxString::FromUTF8("kv:\xc3\xa9-") << i);
        ASSERT_TRUE(View("DesignView")->AddOwned(cls, true));
        classes.push_back(cls);
        // Built in the order of registration, so the comparison with the dump checks the order as
        // well as the contents.
        expected += MModel::DumpList({cls});
    }
    EXPECT_EQ(Model().DumpMap("class"), expected);
    for (MClass* cls : classes) {
        EXPECT_EQ(Model().FindElement(cls->GetUuid()), cls) << cls->m_name;
        EXPECT_EQ(Model().FindElement(cls->m_uuid), cls) << cls->m_name;
    }
    // Every second class goes while the forms of uuid repeat every three, so both the removed and
    // the remaining half contain all the forms: 1, 3 and 5 are an "ext_" uuid, the program's own
    // form and the one that is not ASCII.
    for (std::size_t i = 0; i < classes.size(); i += 2) {
        Model().UnregisterElement(classes[i]);
        EXPECT_EQ(Model().FindElement(classes[i]->m_uuid), nullptr) << classes[i]->m_name;
    }
    for (std::size_t i = 1; i < classes.size(); i += 2)
        EXPECT_EQ(Model().FindElement(classes[i]->m_uuid), classes[i]) << classes[i]->m_name;
}

TEST_F(Registry, ResolvesUuidReferencesInTypeTexts)
{
    MClass* cls = AddClass("Cart");
    auto* attribute = new MAttribute("a");
    // The uuid and the marker are both replaced by the name, and the text after them is kept, so
    // the result is "Cart*".
    attribute->m_typeText = cls->m_uuid + "{TYPENAME}*";
    auto* other = new MAttribute("b");
    other->m_typeText = cls->m_uuid;
    auto* unknown = new MAttribute("c");
    // No element has this uuid, so the text must come through unchanged.
    unknown->m_typeText = "kv:00000000-0000-0000-0000-000000000000*";
    MClass* user = AddClass("User");
    user->AddAttribute(attribute, true);
    user->AddAttribute(other, true);
    user->AddAttribute(unknown, true);
    user->m_stereotype = "actor";
    user->m_stereotype = "kv:none";
    Model().ResolveUuidReferences();
    EXPECT_EQ(attribute->m_typeText, "Cart*");
    // Only the text is resolved; the attribute does not gain a reference to the class.
    EXPECT_TRUE(attribute->m_typeUuid.empty());
    EXPECT_EQ(other->m_typeText, "Cart");
    EXPECT_EQ(unknown->m_typeText, "kv:00000000-0000-0000-0000-000000000000*");
}

TEST_F(Registry, CloseFilesClosesAndForgetsEveryHandle)
{
    // A duplicate gives the model a real descriptor to close while standard input itself stays
    // open.
    const int handle = ::dup(0);
    ASSERT_GE(handle, 0);
    Model().AddOpenFile(handle);
    // A handle of -1 must not make CloseFiles fail.
    Model().AddOpenFile(-1);
    EXPECT_TRUE(Model().CloseFiles());
    EXPECT_TRUE(Model().OpenFiles().empty());
    // Closing fails with EBADF only as long as the number is unused, so nothing may open a file
    // between the two calls to CloseFiles. The list is emptied even after a failure, so a bad
    // handle is not tried again.
    Model().AddOpenFile(handle);  // closed already: closing fails
    EXPECT_FALSE(Model().CloseFiles());
    EXPECT_TRUE(Model().OpenFiles().empty());
}

} // namespace
