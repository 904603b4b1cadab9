/*
 * Checks how packages and classes take in, hold and give up elements, and how ownership decides
 * uuid lookup, read-only state, managed packages and the home of stereotypes and datatypes. The
 * fixture tests build a small tree below a view or the root, change it, and compare the owner's
 * lists with what the model can still find. A child that was added belongs to its owner; one that
 * was refused, or removed without deletion, is again the test's to free. Prompts are announced
 * through ThePrompt before the call that raises them. A NoModel object covers the cases where no
 * model is present, until it goes out of scope.
 */
#include "model/MClass.h"
#include "model/MDatatype.h"
#include "model/MDiagram.h"
#include "model/MDependency.h"
#include "model/MNote.h"
#include "model/MPort.h"
#include "model/MStereotype.h"
#include "support/FakePrompt.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using kvtest::ThePrompt;

class Containers : public ModelFixture
{
protected:
    // The check does not end the calling test: a refused package is still returned, without an
    // owner.
    MPackage* AddPackage(const wxString& name, MContainer* owner)
    {
        auto* package = new MPackage(name);
        EXPECT_TRUE(owner->AddOwned(package, true));
        return package;
    }
};

// The kind of the child picks the list. Class and note share m_members in the order they were
// added, while the diagram and the dependency each go to a list of their own.
TEST_F(Containers, ChildrenAreFiledByKind)
{
    MPackage* design = View("DesignView");
    auto* cls = new MClass(MKind::Class, "C");
    auto* note = new MNote("n");
    auto* diagram = new MDiagram(1, "d");
    auto* port = new MPort("p");
    auto* dependency = new MDependency("dep");
    auto* attribute = new MAttribute("a");
    for (MElement* child : std::vector<MElement*>{cls, note, diagram, dependency})
        ASSERT_TRUE(design->AddOwned(child, true));
    ASSERT_TRUE(cls->AddOwned(port, true));
    ASSERT_TRUE(cls->AddOwned(attribute, true));
    EXPECT_EQ(design->m_members, (ChildList{cls, note}));
    EXPECT_EQ(design->m_diagrams, ChildList{diagram});
    EXPECT_EQ(design->m_relationships, ChildList{dependency});
    EXPECT_EQ(cls->m_ports, ChildList{port});
    ASSERT_EQ(cls->m_attributes.size(), 1u);
    // Attributes sit behind smart pointers, unlike the plain pointers of a ChildList, hence the
    // get().
    EXPECT_EQ(cls->m_attributes[0].get(), attribute);
    EXPECT_TRUE(cls->m_members.empty());
    EXPECT_EQ(attribute->m_ownerUuid, cls->m_uuid);
    EXPECT_EQ(Model().FindElement(attribute->m_uuid), attribute);
    // The two lookups climb to different heights: the port's container is the class that holds it,
    // but its package is found one level further up, past the class.
    EXPECT_EQ(port->GetOwnerPackageUuid(), design->m_uuid);
    EXPECT_EQ(port->GetOwnerContainerUuid(false), cls->m_uuid);
}

TEST_F(Containers, RefusedChildKeepsNoOwnerAndIsReported)
{
    MPackage* package = AddPackage("P", View("DesignView"));
    auto* operation = new MOperation("run");
    // The message must be expected before AddOwned runs, as the refusal raises it during the call.
    ThePrompt().ExpectMessage("Not allowed to add Operation run under Package P!", "Add Failed");
    EXPECT_FALSE(package->AddOwned(operation, true));
    EXPECT_TRUE(operation->m_ownerUuid.empty());
    EXPECT_EQ(Model().FindElement(operation->m_uuid), nullptr);
    // After a refusal nobody else holds the operation, so it is freed here.
    delete operation;
}

TEST_F(Containers, NothingIsFiledWithoutAModel)
{
    MPackage* design = View("DesignView");
    MNote note("n");
    // Declared after View, which needs the model, and after the note, so that it is destroyed
    // before the note is.
    NoModel none;
    EXPECT_FALSE(design->AddOwned(&note, true));
    EXPECT_FALSE(design->AddOwned(nullptr, true));
    EXPECT_TRUE(note.m_ownerUuid.empty());
    EXPECT_TRUE(design->m_members.empty());
    EXPECT_FALSE(design->RemoveOwned(&note, false, false));
    EXPECT_FALSE(design->CanOwn(&note));
}

// A failed removal still has an effect: the owner uuid of the stranger is emptied even though the
// call returns false. The stranger lives on the stack and is read afterwards, so the refusal must
// not delete it.
TEST_F(Containers, RemovingAStrangerWarnsAndOnlyEmptiesItsOwner)
{
    MPackage* package = AddPackage("P", View("DesignView"));
    MClass stranger(MKind::Class, "C");
    stranger.m_ownerUuid = "kv:somewhere";
    ThePrompt().ExpectMessage("Removing Class C which is NOT under this Package P!", "WARNING");
    EXPECT_FALSE(package->RemoveOwned(&stranger, true, false));
    EXPECT_TRUE(stranger.m_ownerUuid.empty());

    auto* cls = new MClass(MKind::Class, "Owner");
    ASSERT_TRUE(package->AddOwned(cls, true));
    MNote note("n");
    // A class words its warning without "this", unlike the package above.
    ThePrompt().ExpectMessage("Removing Note n which is NOT under Class Owner!", "WARNING");
    EXPECT_FALSE(cls->RemoveOwned(&note, false, false));
}

TEST_F(Containers, RemovingWithoutDeleteHandsTheChildBack)
{
    MPackage* design = View("DesignView");
    auto* cls = new MClass(MKind::Class, "C");
    ASSERT_TRUE(design->AddOwned(cls, true));
    auto* attribute = new MAttribute("a");
    cls->AddAttribute(attribute, true);
    ASSERT_TRUE(cls->RemoveOwned(attribute, false, false));
    EXPECT_TRUE(cls->m_attributes.empty());
    EXPECT_TRUE(attribute->m_ownerUuid.empty());
    // Removal without deletion only cuts the tie to the owner; the model still finds the element
    // by its uuid.
    EXPECT_EQ(Model().FindElement(attribute->m_uuid), attribute);
    // Unregister before deleting, otherwise the model's map would keep a pointer to freed memory.
    Model().UnregisterElement(attribute);
    delete attribute;
    ASSERT_TRUE(design->RemoveOwned(cls, false, false));
    EXPECT_EQ(Model().FindElement(cls->m_uuid), cls);
    Model().UnregisterElement(cls);
    delete cls;
}

// The search starts with the container itself and goes down through nested ones: design, A, B,
// Deep. The note is a direct member of design and still not found, because it is no container. The
// search does not go upwards, so A does not contain design.
TEST_F(Containers, ContainsUuidLooksOnlyAtContainers)
{
    MPackage* design = View("DesignView");
    MPackage* a = AddPackage("A", design);
    MPackage* b = AddPackage("B", a);
    auto* deep = new MClass(MKind::Class, "Deep");
    ASSERT_TRUE(b->AddOwned(deep, true));
    auto* note = new MNote("n");
    ASSERT_TRUE(design->AddOwned(note, true));
    EXPECT_TRUE(design->ContainsUuid(design->m_uuid));
    EXPECT_TRUE(design->ContainsUuid(deep->m_uuid));
    EXPECT_FALSE(design->ContainsUuid(note->m_uuid));
    EXPECT_FALSE(a->ContainsUuid(design->m_uuid));
}

TEST_F(Containers, OwnerPackageOfAViewIsTheRootAndTheRootHasNone)
{
    EXPECT_EQ(View("DesignView")->GetOwnerPackageUuid(), Root()->m_uuid);
    EXPECT_EQ(Root()->GetOwnerPackageUuid(), "");
    // With no model the lookups answer the text ERR, which differs from the root's normal answer,
    // and the element counts as read-only.
    NoModel none;
    EXPECT_EQ(Root()->GetOwnerPackageUuid(), "ERR");
    EXPECT_EQ(Root()->GetOwnerContainerUuid(false), "ERR");
    EXPECT_TRUE(Root()->IsReadOnly(false));
}

// Each link gives one line ending in a line break, in the order the links were added. A uuid the
// model does not know is still listed, marked as not found, rather than dropped.
TEST_F(Containers, FormatLinkListNamesKnownElements)
{
    MPackage* design = View("DesignView");
    MNote note("n");
    note.AddLink(design->m_uuid);
    note.AddLink("kv:unknown");
    EXPECT_EQ(note.FormatLinkList(),
              design->m_uuid + " -- DesignView\n" + "kv:unknown -- NOT FOUND!\n");
    MNote empty("e");
    EXPECT_EQ(empty.FormatLinkList(), "");
}

TEST_F(Containers, PackageFileNameAndManagedStates)
{
    MPackage* package = AddPackage("P", View("DesignView"));
    // The root can be neither managed nor unmanaged, and a package that is not managed can be
    // neither unloaded nor prepared for loading.
    EXPECT_FALSE(Root()->SetManaged("/x.xkvp"));
    EXPECT_FALSE(Root()->Unmanage());
    EXPECT_FALSE(package->Unload());
    EXPECT_FALSE(package->PrepareLoad());
    ASSERT_TRUE(package->SetManaged("/models/p.xkvp"));
    EXPECT_TRUE(package->m_managed);
    EXPECT_TRUE(package->m_loaded);
    package->SetFileName("/models/p.xkvp");
    EXPECT_FALSE(package->m_fileChanged);
    package->SetFileName("/models/P.xkvp");
    // The two paths differ only in the case of one letter, which counts as a change; setting the
    // same path again did not.
    EXPECT_TRUE(package->m_fileChanged);

    auto* cls = new MClass(MKind::Class, "C");
    ASSERT_TRUE(package->AddOwned(cls, true));
    // Copied first, because the class goes with the unloading and its pointer must not be used
    // afterwards.
    const wxString uuid = cls->m_uuid;
    ASSERT_TRUE(package->Unload());
    EXPECT_FALSE(package->m_loaded);
    EXPECT_TRUE(package->m_members.empty());
    EXPECT_EQ(Model().FindElement(uuid), nullptr);
    EXPECT_TRUE(package->Unload());  // not loaded: nothing to do
    ASSERT_TRUE(package->PrepareLoad());
    EXPECT_TRUE(package->m_loaded);
    package->m_readOnly = true;
    ASSERT_TRUE(package->Unmanage());
    EXPECT_FALSE(package->m_managed);
    // A package that is no longer managed must not stay locked, so the read-only flag goes too.
    EXPECT_FALSE(package->m_readOnly);
}

TEST_F(Containers, UnmanageReleasesTheLockFirst)
{
    MPackage* package = AddPackage("P", View("DesignView"));
    ASSERT_TRUE(package->SetManaged("/models/p.xkvp"));
    package->m_readOnly = true;
    // Opening and closing a file yields a descriptor number that is no longer valid, so a later
    // close of it fails. This holds only while nothing else opens a file in between.
    const int handle = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(::close(handle), 0);
    // A handle that cannot be closed: the package stays managed and locked.
    package->m_lockHandle = handle;
    EXPECT_FALSE(package->Unmanage());
    EXPECT_TRUE(package->m_managed);
    EXPECT_TRUE(package->m_readOnly);
    EXPECT_EQ(package->m_lockHandle, handle);
    // Unloading needs the lock released as well, so it fails in the same way and the contents stay
    // loaded.
    EXPECT_FALSE(package->Unload());
    EXPECT_TRUE(package->m_loaded);

    const int held = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(held, 0);
    package->m_lockHandle = held;
    // The model keeps its own list of open files; releasing the lock must clear the entry there as
    // well as set the handle to -1.
    Model().AddOpenFile(held);
    EXPECT_TRUE(package->Unmanage());
    EXPECT_FALSE(package->m_managed);
    EXPECT_EQ(package->m_lockHandle, -1);
    EXPECT_TRUE(Model().OpenFiles().empty());
}

// An element asks the nearest managed package above it, or the root if there is none. For a
// managed package, true asks for its own flag, while false passes over the package itself and
// looks further up.
TEST_F(Containers, ReadOnlyFollowsTheNearestManagedPackageOrRoot)
{
    MPackage* design = View("DesignView");
    MPackage* managed = AddPackage("M", design);
    managed->SetManaged("/m.xkvp");
    auto* cls = new MClass(MKind::Class, "C");
    ASSERT_TRUE(managed->AddOwned(cls, true));
    EXPECT_FALSE(cls->IsReadOnly(false));
    managed->m_readOnly = true;
    EXPECT_TRUE(cls->IsReadOnly(false));
    EXPECT_TRUE(managed->IsReadOnly(true));
    EXPECT_FALSE(managed->IsReadOnly(false));  // answered by the root
    Root()->m_readOnly = true;
    EXPECT_TRUE(managed->IsReadOnly(false));
    EXPECT_TRUE(design->IsReadOnly(false));
    EXPECT_TRUE(Root()->IsFullyReadOnly());
    managed->m_readOnly = false;
    // M is writable and answers for the class before the read-only root is reached.
    EXPECT_FALSE(cls->IsReadOnly(false));
    // One writable and one read-only storage make the tree neither fully read-only nor fully
    // writable; both answers need root and M to agree.
    EXPECT_FALSE(Root()->IsFullyReadOnly());
    EXPECT_FALSE(Root()->IsFullyWritable());
    Root()->m_readOnly = false;
    EXPECT_TRUE(Root()->IsFullyWritable());
    managed->m_readOnly = true;
    EXPECT_FALSE(Root()->IsFullyWritable());
}

TEST_F(Containers, StereotypesAndDatatypesOfAPackage)
{
    MPackage* design = View("DesignView");
    // The name "interface" is refused for this kind, while "persistent" is accepted but stored
    // with Class as its base kind.
    EXPECT_EQ(design->NewStereotype("interface", MKind::Interface, "", true), nullptr);
    MStereotype* made = design->NewStereotype("persistent", MKind::Interface, "", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_baseKind, MKind::Class);
    EXPECT_EQ(made->m_ownerUuid, design->m_uuid);
    // The prefix "kv:" has 3 characters and a uuid in its usual text form 36, which makes 39.
    EXPECT_EQ(made->m_uuid.length(), 39u);
    EXPECT_EQ(Model().FindStereotype(made->m_uuid), made);
    EXPECT_EQ(design->NewStereotype("", MKind::Class, "", true), nullptr);

    MDatatype* datatype = design->NewDatatype("money", "kv:money", true);
    ASSERT_NE(datatype, nullptr);
    EXPECT_EQ(Model().FindDatatypeUuidByName("money"), "kv:money");
    EXPECT_EQ(design->NewDatatype("money", "", true), nullptr);

    // Keeps new elements from getting a uuid by themselves while it lives, so the datatype below
    // starts without one; the stereotype's is also cleared by hand.
    AutoUuidOff off;
    auto* nameless = new MStereotype("x", MKind::Class);
    nameless->m_uuid.clear();
    ThePrompt().ExpectMessage("Stereotype has no uuid!", "ERROR");
    design->AddStereotype(nameless, true);
    EXPECT_EQ(design->m_stereotypes.size(), 1u);
    delete nameless;
    auto* typeless = new MDatatype("y");
    ThePrompt().ExpectMessage("Datatype has no uuid!", "ERROR");
    design->AddDatatype(typeless, true);
    delete typeless;

    // Only the model's lookup is emptied. The package keeps its items, so registering them again
    // brings back the same datatype object.
    design->UnregisterProfileItems();
    EXPECT_EQ(Model().FindStereotype(made->m_uuid), nullptr);
    EXPECT_EQ(Model().FindDatatype("kv:money"), nullptr);
    design->RegisterProfileItems();
    EXPECT_EQ(Model().FindDatatype("kv:money"), datatype);
}

TEST_F(Containers, ProfileItemsMoveToTheNearestWritableStorage)
{
    MPackage* design = View("DesignView");
    MPackage* outer = AddPackage("Outer", design);
    outer->SetManaged("/outer.xkvp");
    MPackage* middle = AddPackage("Middle", outer);
    MPackage* inner = AddPackage("Inner", middle);
    inner->SetManaged("/inner.xkvp");
    MStereotype* stereotype = inner->NewStereotype("st", MKind::Class, "", true);
    MDatatype* datatype = inner->NewDatatype("dt", "", true);
    // With no target given, the search climbs from Inner. Middle is not managed and so stores
    // nothing itself, which makes Outer the new owner.
    inner->MoveProfileItems(nullptr, false);
    EXPECT_TRUE(inner->m_stereotypes.empty());
    EXPECT_EQ(outer->m_stereotypes, std::vector<MStereotype*>{stereotype});
    EXPECT_EQ(outer->m_datatypes, std::vector<MDatatype*>{datatype});
    EXPECT_EQ(stereotype->m_ownerUuid, outer->m_uuid);
    EXPECT_EQ(Model().FindStereotype(stereotype->m_uuid), stereotype);
    // A read-only storage package is passed over for the root.
    outer->m_readOnly = true;
    MStereotype* second = inner->NewStereotype("st2", MKind::Class, "", true);
    inner->MoveProfileItems(nullptr, false);
    EXPECT_EQ(second->m_ownerUuid, Root()->m_uuid);
    // With subpackages every package below hands its items over too.
    MStereotype* third = inner->NewStereotype("st3", MKind::Class, "", true);
    outer->m_readOnly = false;
    // Middle has no items of its own; the flag makes the call reach down to Inner, whose st3 goes
    // to the given target.
    middle->MoveProfileItems(outer, true);
    EXPECT_EQ(third->m_ownerUuid, outer->m_uuid);
}

TEST_F(Containers, ClearingThePackageDeletesItsProfileItems)
{
    MPackage* package = AddPackage("P", View("DesignView"));
    MStereotype* stereotype = package->NewStereotype("st", MKind::Class, "", true);
    // Copied because Clear deletes the stereotype it is read from.
    const wxString uuid = stereotype->m_uuid;
    package->Clear();
    EXPECT_TRUE(package->m_stereotypes.empty());
    EXPECT_EQ(Model().FindStereotype(uuid), nullptr);
}

// Children are pushed straight into the lists, since AddOwned refuses without a model. The test
// has no checks of its own: the final delete must free the class, its note, port and attribute,
// the subpackage with its diagram, and the stereotype.
TEST(PackageWithoutModel, DestroyingAPackageDeletesItsContents)
{
    NoModel none;
    // The leak checker of the sanitizer build fails this test if anything
    // below the package survives.
    auto* package = new MPackage("P");
    auto* cls = new MClass(MKind::Class, "C");
    cls->m_members.push_back(new MNote("n"));
    cls->m_ports.push_back(new MPort("p"));
    cls->AddAttribute(new MAttribute("a"), false);
    package->m_members.push_back(cls);
    auto* sub = new MPackage("Sub");
    sub->m_diagrams.push_back(new MDiagram(1, "d"));
    package->m_members.push_back(sub);
    package->m_stereotypes.push_back(new MStereotype("s", MKind::Class));
    delete package;
}

} // namespace
