/*
 * Checks that model elements copy and compare by value. A table of factories and mutators drives
 * one parameterised test: it makes an element, fills its base fields, clones it, changes the clone
 * until equality breaks, then assigns the original to a fresh element. The single tests after it
 * pin the special cases, such as which fields equality ignores, what a copy leaves out, and how
 * diagram records change owner. Elements are built with plain new and handed either to a
 * unique_ptr or to the element or list that holds them.
 */
#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MControlNode.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MInteractionUse.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MStereotype.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// Gives an element a value in every base field and in each list.
void FillBase(MElement& e)
{
    // m_uuid, m_auxUuid and m_kind are not set here. The tests compare those on their own, so an
    // element keeps the values it had before this call.
    e.m_quid = "quid";
    e.m_xmiUuid = "xmi";
    e.m_name = "Name";
    e.m_stereotype = "st";
    e.m_multiplicity = "0..*";
    e.m_isRoot = e.m_isLeaf = e.m_isAbstract = e.m_isActive = e.m_isOrdered = true;
    e.m_isInstantiable = e.m_isPolymorphic = e.m_isTemplate = e.m_isDerived = true;
    e.m_isDerivedUnion = true;
    e.m_generate = false;
    e.m_ownerUuid = "kv:owner";
    e.m_typeText = "List<Item>*";
    e.m_typeUuid = "kv:type";
    e.m_typeName = "Item";
    e.m_valueText = "0";
    e.m_extraData = "extra";
    e.m_documentation = "doc";
    e.m_visibility = 3;
    e.m_changeability = 1;
    e.m_ownerScope = 1;
    e.m_concurrency = 2;
    e.m_codeLanguage = 4;
    e.m_sourceFile = "a.cpp";
    e.m_implFile = "a.h";
    // The counts below are relied on: the class test expects exactly two tagged values and one
    // parameter in a clone, and the equality test reaches for the tagged value at index 1.
    e.SetTaggedValue("author", "Ann");
    e.SetTaggedValue("size", "3");
    e.SetConstraint("ordered", true, true);
    e.AddParameter(new MParameter("p"));
    e.AddLink("kv:link");
}

// One row of the table. The mutation has to be one that IsEqual notices, because the test fails if
// the changed clone still equals the original.
struct ClassCase
{
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores. Two rows for one C++ class therefore differ in name, as Action and ActionKind
    // do.
    const char* name;
    // Returns a new element that the caller owns. The test calls it twice, once for the original
    // and once for the assignment target, so it must build a separate object each time.
    std::function<MElement*()> make;
    // Changes one field the class adds (or a base field when it adds none).
    std::function<void(MElement&)> mutate;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClassCase. Without it a failure would print the raw bytes of the struct instead of the row's
// name.
void PrintTo(const ClassCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adapts a change written for one class to the common signature of the table. T cannot be deduced
// from a lambda, so the rows spell it out, and it may be a base of the class made: the Component
// row uses MClass.
template <typename T>
std::function<void(MElement&)> Change(std::function<void(T&)> change)
{
    // The cast is to a reference, so a row whose factory and change disagree throws std::bad_cast
    // and fails its test. The change is captured by copy because the returned function outlives
    // the parameter.
    return [change](MElement& e) { change(dynamic_cast<T&>(e)); };
}

// For rows without a field of their own to change. It runs after FillBase, so "Name" becomes
// "Namex" in the clone while the original keeps "Name".
const auto kChangeName = [](MElement& e) { e.m_name += "x"; };

class EveryElementClass : public ::testing::TestWithParam<ClassCase> {};

// Takes one row through clone, change and assignment. The order matters: the change goes to the
// clone only, so the original is still intact as the source of the assignment at the end.
TEST_P(EveryElementClass, CloneAssignAndIsEqual)
{
    const ClassCase& c = GetParam();
    std::unique_ptr<MElement> original(c.make());
    const MElementKind kind = original->m_kind;
    FillBase(*original);

    std::unique_ptr<MElement> clone(original->Clone());
    // typeid on a dereferenced polymorphic pointer gives the runtime type. A class that merely
    // inherited its parent's Clone would return a parent object and fail here, even if the fields
    // matched.
    EXPECT_EQ(typeid(*clone), typeid(*original));
    EXPECT_EQ(clone->m_kind, kind);
    EXPECT_EQ(clone->m_uuid, original->m_uuid);
    // Equality is asked from both sides, since a comparison that looks only at what its left side
    // holds could pass in one direction.
    EXPECT_TRUE(clone->IsEqual(*original));
    EXPECT_TRUE(original->IsEqual(*clone));
    EXPECT_FALSE(clone->IsDifferent(*original));
    // Nothing is shared: the lists hold records of their own.
    ASSERT_EQ(clone->m_taggedValues.size(), 2u);
    EXPECT_NE(clone->m_taggedValues[0].item.get(), original->m_taggedValues[0].item.get());
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(clone->m_parameters.size(), 1u);
    EXPECT_NE(clone->m_parameters[0].get(), original->m_parameters[0].get());
    // Clone carries the links across, unlike CopyContents, which empties them. This needs a check
    // of its own because IsEqual does not look at links.
    EXPECT_EQ(clone->m_links, original->m_links);

    c.mutate(*clone);
    EXPECT_FALSE(clone->IsEqual(*original));
    EXPECT_TRUE(clone->IsDifferent(*original));

    // The target is not passed through FillBase, so the filled values it ends up with can only
    // have come from Assign.
    std::unique_ptr<MElement> target(c.make());
    target->Assign(*original);
    EXPECT_TRUE(target->IsEqual(*original));
    // Self-assignment must not clear the lists it is about to read. The comparison is with the
    // untouched original, so lost contents would show.
    target->Assign(*target);
    EXPECT_TRUE(target->IsEqual(*original));
    EXPECT_TRUE(original->IsEqual(*original));
}

// A class is covered by this test only if it has a row here. Each row changes one thing, so a
// class with several fields worth checking gets several rows, as Operation, Action and DiagramLine
// do. Some rows change a field through a base class, for example State through MBehaviorNode.
INSTANTIATE_TEST_SUITE_P(
    AllClasses, EveryElementClass,
    ::testing::Values(
        ClassCase{"Package", [] { return new MPackage("P"); },
                  Change<MPackage>([](MPackage& p) { p.m_readOnly = true; })},
        ClassCase{"Class", [] { return new MClass(MKind::Class, "C"); },
                  Change<MClass>([](MClass& c) { c.AddAttribute(new MAttribute("a"), false); })},
        ClassCase{"Interface", [] { return new MClass(MKind::Interface, "I"); },
                  Change<MClass>([](MClass& c) { c.AddOperation(new MOperation("o"), false); })},
        ClassCase{"Component", [] { return new MComponent("Cmp"); },
                  Change<MClass>([](MClass& c) { c.AddAttribute(new MAttribute("a"), false); })},
        ClassCase{"Attribute", [] { return new MAttribute("a"); },
                  Change<MAttribute>([](MAttribute& a) { a.m_composite = false; })},
        ClassCase{"Operation", [] { return new MOperation("o"); },
                  Change<MOperation>([](MOperation& o) { o.m_implementation = "return;"; })},
        ClassCase{"OperationQuery", [] { return new MOperation("o"); },
                  Change<MOperation>([](MOperation& o) { o.m_isQuery = true; })},
        ClassCase{"Parameter", [] { return new MParameter("p"); },
                  Change<MParameter>([](MParameter& p) { p.m_direction = 2; })},
        ClassCase{"Constraint", [] { return new MConstraint("c"); },
                  Change<MConstraint>([](MConstraint& c) { c.m_show = true; })},
        ClassCase{"Stereotype", [] { return new MStereotype("s", MKind::Class); },
                  Change<MStereotype>([](MStereotype& s) { s.SetBaseKind(MKind::Actor); })},
        ClassCase{"Datatype", [] { return new MDatatype("d"); }, kChangeName},
        ClassCase{"Note", [] { return new MNote("n"); }, kChangeName},
        ClassCase{"Actor", [] { return new MActor("a"); }, kChangeName},
        ClassCase{"UseCase", [] { return new MUseCase("u"); },
                  Change<MUseCase>([](MUseCase& u) { u.m_extensionPoints = "ep"; })},
        ClassCase{"Artifact", [] { return new MArtifact("a"); }, kChangeName},
        ClassCase{"Node", [] { return new MNode("n"); }, kChangeName},
        ClassCase{"Port", [] { return new MPort("p"); }, kChangeName},
        ClassCase{"State", [] { return new MState("s"); },
                  Change<MBehaviorNode>([](MBehaviorNode& n) { n.m_actions = "entry/x"; })},
        ClassCase{"PseudoState", [] { return new MPseudoState(9, "ps"); },
                  Change<MPseudoState>([](MPseudoState& p) { p.m_subKind = 10; })},
        ClassCase{"Activity", [] { return new MActivity("a"); },
                  Change<MBehaviorNode>([](MBehaviorNode& n) { n.m_actions = "x"; })},
        ClassCase{"Action", [] { return new MAction("a"); },
                  Change<MAction>([](MAction& a) { a.m_effect = "e"; })},
        ClassCase{"ActionKind", [] { return new MAction("a"); },
                  Change<MAction>([](MAction& a) { a.m_actionKind = 6; })},
        ClassCase{"ControlNode", [] { return new MControlNode(3, "c"); },
                  Change<MControlNode>([](MControlNode& c) { c.m_nodeKind = 4; })},
        ClassCase{"StateMachine", [] { return new MStateMachine("sm"); }, kChangeName},
        ClassCase{"Collaboration", [] { return new MCollaboration("c"); }, kChangeName},
        ClassCase{"Object", [] { return new MObject("o"); },
                  Change<MObject>([](MObject& o) { o.m_classUuid = "kv:class"; })},
        ClassCase{"InteractionUse", [] { return new MInteractionUse("i"); }, kChangeName},
        ClassCase{"Message", [] { return new MMessage(MKind::Message, "m"); },
                  Change<MMessage>([](MMessage& m) { m.m_timeSource = "t0"; })},
        ClassCase{"ReturnMessage", [] { return new MMessage(MKind::ReturnMessage, "r"); },
                  Change<MMessage>([](MMessage& m) { m.m_timeTarget = "t1"; })},
        ClassCase{"Link", [] { return new MLink("l"); },
                  Change<MDirectedRelationship>([](auto& r) { r.m_targetUuid = "kv:t"; })},
        ClassCase{"Generalization", [] { return new MGeneralization(MKind::Generalization, "g"); },
                  Change<MDirectedRelationship>([](auto& r) { r.m_sourceUuid = "kv:s"; })},
        ClassCase{"Realization", [] { return new MGeneralization(MKind::Realization, "r"); },
                  Change<MDirectedRelationship>([](auto& r) { r.m_targetUuid = "kv:t"; })},
        ClassCase{"Dependency", [] { return new MDependency("d"); },
                  Change<MDirectedRelationship>([](auto& r) { r.m_sourceUuid = "kv:s"; })},
        ClassCase{"Transition", [] { return new MTransition(); },
                  Change<MTransition>([](MTransition& t) { t.m_guard = "[x]"; })},
        ClassCase{"ControlFlow", [] { return new MActivityEdge(MKind::ControlFlow, "f"); },
                  Change<MActivityEdge>([](MActivityEdge& f) { f.m_effect = "e"; })},
        ClassCase{"ObjectFlow", [] { return new MActivityEdge(MKind::ObjectFlow, "f"); },
                  Change<MActivityEdge>([](MActivityEdge& f) { f.m_guard = "g"; })},
        ClassCase{"AssociationEnd", [] { return new MAssociationEnd("e"); },
                  Change<MAssociationEnd>([](MAssociationEnd& e) { e.m_aggregation = 2; })},
        ClassCase{"Association", [] { return new MAssociation(MKind::Association, "a"); },
                  Change<MAssociation>([](MAssociation& a) { a.m_end1.m_navigable = true; })},
        ClassCase{"CommunicationPath",
                  [] { return new MAssociation(MKind::CommunicationPath, "c"); },
                  Change<MAssociation>([](MAssociation& a) { a.m_end2.m_codeType = "x"; })},
        ClassCase{"Diagram", [] { return new MDiagram(8, "d"); },
                  Change<MDiagram>([](MDiagram& d) { d.m_zoom = "currZoom=50"; })},
        ClassCase{"DiagramElement", [] { return new MDiagramElement(""); },
                  Change<MDiagramElement>([](MDiagramElement& r) { r.m_symbolKind = 5; })},
        ClassCase{"DiagramElementOrder", [] { return new MDiagramElement(""); },
                  Change<MDiagramItem>([](MDiagramItem& r) { r.m_order = 7; })},
        ClassCase{"DiagramLine", [] { return new MDiagramLine(""); },
                  Change<MDiagramLine>([](MDiagramLine& r) { r.m_lineKind = 6; })},
        ClassCase{"DiagramLineGeometry", [] { return new MDiagramLine(""); },
                  Change<MDiagramItem>([](MDiagramItem& r) { r.m_geometry = "x=1"; })}),
    [](const auto& info) { return std::string(info.param.name); });

// The clone gets an auxiliary id and a second link that the original lacks, and the two still
// compare equal. Flipping m_show inside one tagged value then breaks equality, which shows that
// the records are compared by content and not just by count.
TEST(ElementBase, AuxUuidAndLinksTakeNoPartInEquality)
{
    MNote a("n");
    FillBase(a);
    std::unique_ptr<MElement> b(a.Clone());
    b->GetAuxUuid();
    b->AddLink("kv:another");
    EXPECT_TRUE(b->IsEqual(a));
    EXPECT_TRUE(b->m_auxUuid != a.m_auxUuid);
    b->m_taggedValues[1].item->m_show = true;
    EXPECT_FALSE(b->IsEqual(a));
}

// GetAuxUuid is called on the source first so that there is an id to leave out. Otherwise an empty
// id in the clone would prove nothing.
TEST(ElementBase, AuxUuidIsNotCopied)
{
    MNote a("n");
    a.GetAuxUuid();
    std::unique_ptr<MElement> b(a.Clone());
    EXPECT_TRUE(b->m_auxUuid.empty());
}

// Both elements end up with the same two pairs, x=1 and y=2, but filed as x, y in one and y, x in
// the other. Tagged values are thus compared by position, not as a set.
TEST(ElementBase, TaggedValuesInAnotherOrderAreUnequal)
{
    MNote a("n");
    a.SetTaggedValue("x", "1");
    a.SetTaggedValue("y", "2");
    std::unique_ptr<MElement> b(a.Clone());
    b->m_taggedValues.clear();
    b->SetTaggedValue("y", "2");
    b->SetTaggedValue("x", "1");
    EXPECT_FALSE(b->IsEqual(a));
}

// The target starts with the link kv:old and the source has kv:link; afterwards the target has
// neither. The rest is taken over, the uuid included, so both objects then carry the same
// identity. IsEqual still holds because links play no part in it.
TEST(ElementBase, CopyContentsEmptiesTheLinks)
{
    MNote a("n");
    FillBase(a);
    MNote b("other");
    b.AddLink("kv:old");
    b.CopyContents(a);
    EXPECT_TRUE(b.m_links.empty());
    EXPECT_EQ(b.m_uuid, a.m_uuid);
    EXPECT_EQ(b.m_documentation, "doc");
    EXPECT_TRUE(b.IsEqual(a));
    // Copying an element onto itself has to be harmless too, and it leaves the link list empty.
    b.CopyContents(b);
    EXPECT_TRUE(b.m_links.empty());
}

// AddConstraint files " padded " under the trimmed key "padded", while Clone files its copy under
// the untrimmed text. The two elements are still equal, so the key takes no part in the
// comparison. A lookup by key can therefore succeed on the original and miss on the clone.
TEST(ElementBase, CopiedConstraintIsFiledUnderItsTextAsItStands)
{
    MNote a("n");
    auto* constraint = new MConstraint(" padded ");
    a.AddConstraint(constraint);
    ASSERT_EQ(a.m_constraints[0].key, "padded");
    std::unique_ptr<MElement> b(a.Clone());
    EXPECT_EQ(b->m_constraints[0].key, " padded ");
    EXPECT_TRUE(b->IsEqual(a));
}

// SetDocumentation rewrites the marker as the text comes in: "#UBLK" turns into "(NOTALLOWED)" and
// the words around it stay. Assigning m_documentation directly, as FillBase does, does not pass
// through this step.
TEST(ElementBase, DocumentationNeverOpensAUserBlock)
{
    MNote a("n");
    a.SetDocumentation("see //#UBLK-BEGIN here");
    EXPECT_EQ(a.m_documentation, "see //(NOTALLOWED)-BEGIN here");
}

// A stereotype changes the displayed kind only on a fitting element. "profile" on a package gives
// "Profile", but the same stereotype on a note still gives "Note".
TEST(ElementBase, KindDisplayNames)
{
    MPackage profile("p");
    profile.m_stereotype = "profile";
    MClass stereotypeClass(MKind::Class, "s");
    stereotypeClass.m_stereotype = "stereotype";
    MClass metaclass(MKind::Class, "m");
    metaclass.m_stereotype = "metaclass";
    MDependency extension("e");
    extension.m_stereotype = "extension";
    MNote note("n");
    note.m_stereotype = "profile";
    EXPECT_EQ(profile.GetKindDisplayName(), "Profile");
    EXPECT_EQ(stereotypeClass.GetKindDisplayName(), "Stereotype");
    EXPECT_EQ(metaclass.GetKindDisplayName(), "Metaclass");
    EXPECT_EQ(extension.GetKindDisplayName(), "Extension");
    EXPECT_EQ(note.GetKindDisplayName(), "Note");
    EXPECT_EQ(note.GetDisplayText(false), "...");
}

// Adding kv:1 a second time leaves two entries, not three. Removing kv:9, which was never added,
// changes nothing, so only kv:2 remains at the end.
TEST(ElementBase, LinkListKeepsOneEntryPerUuid)
{
    MNote a("n");
    a.AddLink("kv:1");
    a.AddLink("kv:2");
    a.AddLink("kv:1");
    EXPECT_EQ(a.m_links.size(), 2u);
    ASSERT_NE(a.FindLink("kv:2"), nullptr);
    a.RemoveLink("kv:1");
    a.RemoveLink("kv:9");
    EXPECT_EQ(a.m_links, LinkList{MText(wxString("kv:2"))});
}

// The source holds a, a null entry and b. The null is skipped, so the target ends with two
// elements in source order and its earlier entry "old" is gone. The copies are separate objects,
// and the source keeps its own.
TEST(ElementListCopy, WithoutAModelOldEntriesAreDeletedAndSourceCopied)
{
    NoModel none;
    ElementList source;
    source.emplace_back(new MAttribute("a"));
    source.emplace_back(nullptr);
    source.emplace_back(new MAttribute("b"));
    ElementList target;
    target.emplace_back(new MAttribute("old"));
    MElement::CopyElementListInModel(source, target, true);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0]->m_name, "a");
    EXPECT_EQ(target[1]->m_name, "b");
    EXPECT_NE(target[0].get(), source[0].get());
}

// Builds a diagram with one node record and one line record and checks that a clone has its own
// copies of both, with the fields of each derived class intact.
TEST(DiagramRecords, CloneCopiesEveryRecord)
{
    MDiagram diagram(1, "Main");
    diagram.m_geometry = "width=800;height=600";
    diagram.SetTaggedValue("flags", "3");
    auto* node = new MDiagramElement("");
    node->m_elementUuid = "kv:class";
    node->m_shapeClass = "AX_ClassShape";
    node->m_geometry = "x=10;y=20";
    node->m_order = 1;
    node->m_symbolKind = 3;
    auto* line = new MDiagramLine("");
    line->m_elementUuid = "kv:assoc";
    line->m_shapeClass = "AX_RelationshipShape";
    line->m_parentId = "";
    line->m_order = 2;
    line->m_lineKind = 3;
    // One record refers to another by uuid, not by pointer. Clones keep their uuids, so the
    // reference still fits inside the copied diagram without being rewritten.
    line->SetTaggedValue("sourceId", node->m_uuid);
    // The diagram holds the records from here on. The raw pointers stay usable for the comparisons
    // below only because the diagram outlives them and removes nothing.
    diagram.AddDiagramElement(node);
    diagram.AddDiagramElement(line);
    // A null record is ignored, which is why the count below is two after three calls.
    diagram.AddDiagramElement(nullptr);
    ASSERT_EQ(diagram.m_items.size(), 2u);

    std::unique_ptr<MElement> copy(diagram.Clone());
    auto& cloned = dynamic_cast<MDiagram&>(*copy);
    EXPECT_EQ(cloned.m_diagramKind, 1);
    EXPECT_EQ(cloned.GetKindName(), "Class Diagram");
    ASSERT_EQ(cloned.m_items.size(), 2u);
    EXPECT_NE(cloned.m_items[0].get(), node);
    EXPECT_TRUE(cloned.m_items[0]->IsEqual(*node));
    EXPECT_TRUE(cloned.m_items[1]->IsEqual(*line));
    EXPECT_EQ(dynamic_cast<MDiagramLine&>(*cloned.m_items[1]).m_lineKind, 3);
    EXPECT_EQ(dynamic_cast<MDiagramElement&>(*cloned.m_items[0]).m_symbolKind, 3);
    wxString source;
    EXPECT_TRUE(cloned.m_items[1]->GetTag("sourceId", source));
    EXPECT_EQ(source, node->m_uuid);
    EXPECT_TRUE(cloned.IsEqual(diagram));
}

// Removal and clearing treat ownership differently. RemoveDiagramElement only takes the record out
// of the list and leaves deleting it to the caller, whereas ClearDiagramElements disposes of the
// records still listed.
TEST(DiagramRecords, RemovedRecordStaysAliveClearedRecordsGo)
{
    MDiagram diagram(6, "d");
    auto* kept = new MDiagramElement("");
    diagram.AddDiagramElement(kept);
    diagram.AddDiagramElement(new MDiagramLine(""));
    diagram.RemoveDiagramElement(kept);
    // Taken over right after the removal, since the diagram will no longer delete this record and
    // it would leak otherwise.
    std::unique_ptr<MDiagramItem> owner(kept);  // the caller owns it now
    EXPECT_EQ(diagram.m_items.size(), 1u);
    kept->m_order = 4;  // still a live object
    diagram.ClearDiagramElements();
    EXPECT_TRUE(diagram.m_items.empty());
}

// Assigning a node record to a line record copies what both inherit, here the element uuid, and
// leaves m_lineKind at 4 because the source has no such field. m_kind belongs to the shared part
// and is copied as well, so the object is still an MDiagramLine while its m_kind says
// DiagramElement. After such a mixed assignment, m_kind does not tell which class to cast to.
TEST(DiagramRecords, RecordOfOtherClassGivesItsBasePartOnly)
{
    MDiagramElement node("");
    node.m_elementUuid = "kv:e";
    node.m_symbolKind = 9;
    MDiagramLine line("");
    line.m_lineKind = 4;
    line.Assign(node);
    EXPECT_EQ(line.m_elementUuid, "kv:e");
    EXPECT_EQ(line.m_lineKind, 4);
    EXPECT_EQ(line.m_kind, MKind::DiagramElement);
}

} // namespace
