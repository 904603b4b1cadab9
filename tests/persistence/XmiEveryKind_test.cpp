// A model with an element of every kind, every relationship, nested
// collaborations, composite states and a diagram of each of the fourteen kinds
// with shape and line records and settings: saved, opened in a fresh model
// without a single question, equal element by element, and saved again to the
// same bytes. Every id the file refers to is an id of the file, and another
// XML reader accepts it.

#include "XmiDiagramTestSupport.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAssociation.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MControlNode.h"
#include "model/MDependency.h"
#include "model/MDiagramKind.h"
#include "model/MGeneralization.h"
#include "model/MInteractionUse.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "platform/ProcessLauncher.h"
#include "support/FakePrompt.h"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace xmitest;

// Ties two elements together by uuid, not by pointer. The uuids are copied here once, so both ends
// must have theirs before the call. The relationship comes back with its own type, which lets a
// caller chain a stereotype, guard or effect onto it.
template <typename T>
T* Relate(MContainer* owner, T* relationship, const MElement* source, const MElement* target)
{
    relationship->m_sourceUuid = source->m_uuid;
    relationship->m_targetUuid = target->m_uuid;
    return Add(owner, relationship);
}

// Gives the parameter a uuid of its own before handing it over. The owner is a plain element
// because operations and template classes both take parameters here.
MParameter* AddParameter(MElement* owner, const wxString& name, const wxString& type)
{
    auto* parameter = new MParameter(name);
    parameter->NewUuid();
    parameter->m_typeText = type;
    owner->AddParameter(parameter);
    return parameter;
}

// Settings of the kind a diagram document stores: size, zoom and its tagged
// values.
MDiagram* AddStoredDiagram(MContainer* owner, int kind, const wxString& name)
{
    MDiagram* diagram = AddDiagram(owner, kind, name, MElement::MakeUuid());
    diagram->m_geometry = "width=1200;height=900";
    diagram->m_zoom = "inZoom=100;outZoom=100;currZoom=80";
    diagram->SetTaggedValue("exportFile", "/tmp/" + name + ".png");
    diagram->SetTaggedValue("flags", "grid=1;hidedetails=0");
    // The line break makes the round trip carry text of two lines. XML parsers turn a raw line
    // break inside an attribute into a space, so such text is a case worth storing.
    diagram->SetTaggedValue("documentation", "The " + name + "\ndiagram");
    return diagram;
}

// A node shape: the shape classes with a view code of the symbol table carry
// its symbol kind, as the reader gives it.
MDiagramElement* Shape(MDiagram* diagram, const wxString& shapeClass, int symbolKind,
                       const MElement* element, int order, const MDiagramItem* parent = nullptr)
{
    // A null element leaves the element uuid empty, for shapes that stand for nothing in the
    // model, such as a system boundary. The position follows from the order, so shapes of one
    // diagram differ in geometry: order 3 gives x=30 and y=60.
    MDiagramElement* record = AddNodeRecord(diagram, MElement::MakeUuid(), shapeClass,
                                            element ? element->m_uuid : wxString(),
                                            wxString::Format("x=%d;y=%d;width=120;height=80", 10 * order, 20 * order),
                                            symbolKind);
    record->m_order = order;
    // The parent is named by the uuid of its shape record, not of the element it shows, so the
    // enclosing shape has to be made before the shapes inside it.
    if (parent)
        record->m_parentId = parent->m_uuid;
    record->SetTaggedValue("flags", "autosize=1;iconmode=0;attrvisi=1;opervisi=1");
    return record;
}

// Joins two shape records of the same diagram. The ends are the uuids of the records, not of the
// model elements, and both may be the same shape for a loop. A null element makes a line that no
// relationship of the model stands behind.
MDiagramLine* Line(MDiagram* diagram, const wxString& shapeClass, int lineKind, const MElement* element,
                   const MDiagramItem* from, const MDiagramItem* to, int order)
{
    MDiagramLine* record = AddLineRecord(diagram, MElement::MakeUuid(), shapeClass,
                                         element ? element->m_uuid : wxString(), lineKind, from->m_uuid,
                                         to->m_uuid);
    record->m_order = order;
    // One coordinate of each point has a fraction and the other has none, so both spellings of a
    // number must come back unchanged.
    record->SetTaggedValue("controlpoints", "p0=10.5,20;p1=30,40.25");
    return record;
}

// Every element kind 1 to 39 and the diagrams of the fourteen kinds.
void BuildEveryKind(TestModel& model)
{
    // The order of the steps matters. References are stored as uuids at the moment of the call, so
    // elements come before the relationships between them, and both come before the diagrams that
    // show them. Several diagram lines pick their relationship by its index in the owner's list,
    // so a relationship inserted earlier in the same owner shifts what those lines show.
    model.NameRoot("Every");
    MPackage* root = model.Root();
    root->SetDocumentation("Every kind\nof element");
    // The stereotype and the datatype are used by name further down: Order carries "persistent",
    // and the operation total returns "money".
    root->NewStereotype("persistent", MKind::Class, wxString(), true);
    root->NewDatatype("money", wxString(), true);

    // --- structure ---
    auto* structure = Add(root, new MPackage("structure"));
    structure->SetStereotype("subsystem");
    auto* base = Add<MClass>(structure, new MClass(MKind::Class, "Base"));
    base->m_isAbstract = true;
    auto* order = Add<MClass>(structure, new MClass(MKind::Class, "Order"));
    order->SetStereotype("persistent");
    order->SetDocumentation("An order");
    order->SetTaggedValue("author", "me");
    // This puts a constraint on a plain element. CollectKinds learns of the constraint kind only
    // from an element whose constraint list is not empty.
    order->SetConstraint("frozen", true, true);
    MAttribute* id = AddAttribute(order, "id");
    id->m_typeText = "int";
    id->m_visibility = 3;
    id->m_multiplicity = "1";
    MOperation* total = AddOperation(order, "total");
    total->m_typeText = "money";
    AddParameter(total, "rate", "double")->SetDocumentation("per cent");
    auto* shop = Add<MClass>(structure, new MClass(MKind::Interface, "IShop"));
    shop->SetStereotype("interface");
    AddOperation(shop, "buy");
    auto* list = Add<MClass>(structure, new MClass(MKind::Class, "List"));
    // The template parameter hangs on the class itself, so parameters are also stored and compared
    // outside an operation.
    AddParameter(list, "T", "class")->m_valueText = "int";
    list->m_isTemplate = true;
    auto* note = Add(structure, new MNote("remember\nthe milk"));
    auto* port = Add(order, new MPort("in"));
    port->m_visibility = 3;
    port->SetDocumentation("entry");
    // These two become entries 0 and 1 of the relationships of Order, and the class diagram's
    // lines fetch them by those numbers. A new relationship of Order belongs after them.
    Relate(order, new MGeneralization(MKind::Generalization, wxString()), order, base);
    Relate(order, new MGeneralization(MKind::Realization, "impl"), order, shop);
    Relate(structure, new MDependency("uses"), order, list)->SetStereotype("use");
    // An association keeps its two ends as objects with their own name, multiplicity and
    // stereotype. The classes are therefore set on the ends, and the association is added
    // directly, without Relate.
    auto* association = new MAssociation(MKind::Association, "owns");
    association->m_end1.SetTypeUuid(order->m_uuid, false);
    association->m_end1.SetName("order", true);
    association->m_end1.m_aggregation = 2;
    association->m_end2.SetTypeUuid(list->m_uuid, false);
    association->m_end2.SetName("items", true);
    association->m_end2.m_multiplicity = "0..*";
    association->m_end2.m_navigable = true;
    association->m_end2.SetStereotype("key");
    Add(structure, association);
    Relate(structure, new MLink("l"), order, list);

    // --- use cases ---
    auto* usecases = Add(root, new MPackage("usecases"));
    auto* customer = Add(usecases, new MActor("Customer"));
    auto* buy = Add(usecases, new MUseCase("Buy"));
    buy->m_extensionPoints = "pay;ship";
    auto* pay = Add(usecases, new MUseCase("Pay"));
    // The include dependency must stay the first relationship of this package, ahead of the
    // association below, because the use case diagram reads it as entry 0.
    Relate(usecases, new MDependency(wxString()), buy, pay)->SetStereotype("include");
    auto* uses = new MAssociation(MKind::Association, wxString());
    uses->m_end1.SetTypeUuid(customer->m_uuid, false);
    uses->m_end2.SetTypeUuid(buy->m_uuid, false);
    Add(usecases, uses);

    // --- interactions: a collaboration with a nested one ---
    auto* checkout = Add(usecases, new MCollaboration("Checkout"));
    auto* client = Add(checkout, new MObject("client"));
    // The objects name classes that live in another package, so these references cross package
    // borders in the file.
    client->m_classUuid = order->m_uuid;
    auto* server = Add(checkout, new MObject("server"));
    server->m_classUuid = list->m_uuid;
    // The sequence diagram takes these three messages as entries 0, 1 and 2, in this order. The
    // second has the same object at both ends.
    Relate(checkout, new MMessage(MKind::Message, "place"), client, server);
    Relate(checkout, new MMessage(MKind::SelfMessage, "check"), server, server);
    Relate(checkout, new MMessage(MKind::ReturnMessage, "done"), server, client);
    auto* inner = Add(checkout, new MCollaboration("Inner"));
    auto* helper = Add(inner, new MObject("helper"));
    helper->m_classUuid = base->m_uuid;
    Relate(inner, new MMessage(MKind::SelfMessage, "think"), helper, helper);

    // --- behaviour: a state machine with a composite state, an activity ---
    auto* life = Add(order, new MStateMachine("Life"));
    auto* start = Add(life, new MPseudoState(0, "start"));
    auto* open = Add(life, new MState("Open"));
    // Editing and the history state lie inside Open, which makes Open a composite state. The
    // transition between them is owned by Open as well, so the relationships of Life hold only the
    // outer transitions.
    auto* editing = Add(open, new MState("Editing"));
    auto* history = Add(open, new MPseudoState(2, "H*"));
    auto* closed = Add(life, new MPseudoState(6, "closed"));
    Relate(life, new MTransition(), start, open);
    // The pointer is kept because trigger, guard and effect are set on it, and because the state
    // diagram shows this transition without looking it up by index.
    auto* close = Relate(life, new MTransition(), open, closed);
    close->m_trigger = "close";
    close->m_guard = "paid";
    close->m_effect = "archive()";
    Relate(open, new MTransition(), history, editing);
    auto* process = Add(structure, new MActivity("Process"));
    auto* initial = Add(process, new MControlNode(2, "begin"));
    auto* check = Add(process, new MAction("check"));
    check->m_actionKind = 6;
    auto* end = Add(process, new MControlNode(3, "end"));
    // The two flows become entries 0 and 1 of the activity. One carries only a guard and the other
    // only an effect, so each field is stored once without the other.
    Relate(process, new MActivityEdge(MKind::ControlFlow, wxString()), initial, check)->m_guard = "ok";
    Relate(process, new MActivityEdge(MKind::ObjectFlow, wxString()), check, end)->m_effect = "log";

    // --- deployment ---
    auto* deployment = Add(root, new MPackage("deployment"));
    auto* engine = Add<MClass>(deployment, new MComponent("Engine"));
    AddOperation(engine, "start");
    auto* jar = Add(deployment, new MArtifact("engine.jar"));
    auto* server1 = Add(deployment, new MNode("server1"));
    auto* server2 = Add(deployment, new MNode("server2"));
    auto* wire = new MAssociation(MKind::CommunicationPath, "wire");
    wire->m_end1.SetTypeUuid(server1->m_uuid, false);
    wire->m_end2.SetTypeUuid(server2->m_uuid, false);
    Add(deployment, wire);
    // Added after the communication path so that it is the last relationship of the package; the
    // component diagram fetches it with back().
    Relate(deployment, new MDependency(wxString()), jar, engine)->SetStereotype("manifest");

    // --- one diagram of every kind ---
    MDiagram* classes = AddStoredDiagram(structure, DiagramKind::Class, "classes");
    MDiagramElement* orderShape = Shape(classes, "AX_ClassShape", 4, order, 1);
    MDiagramElement* baseShape = Shape(classes, "AX_ClassShape", 4, base, 2);
    MDiagramElement* shopShape = Shape(classes, "AX_InterfaceShape", 5, shop, 3);
    MDiagramElement* noteShape = Shape(classes, "AX_NoteShape", 0, note, 4);
    Line(classes, "AX_RelationshipShape", 6, order->m_relationships[0], orderShape, baseShape, 5);
    Line(classes, "AX_RelationshipShape", 7, order->m_relationships[1], orderShape, shopShape, 6);
    // A note link is pure drawing: it joins two shapes and has no element, so its element uuid
    // stays empty.
    Line(classes, "AX_NotelinkShape", 1, nullptr, noteShape, orderShape, 7);

    MDiagram* composite = AddStoredDiagram(order, DiagramKind::CompositeStructure, "inside");
    // The frame shows the very class that owns the diagram. The port and part shapes name the
    // frame as their parent, and the part stands for an attribute of that class.
    MDiagramElement* frame = Shape(composite, "AX_ClassShape", 4, order, 1);
    MDiagramElement* portShape = Shape(composite, "AX_PortShape", 0, port, 2, frame);
    MDiagramElement* part = Shape(composite, "AX_PartShape", 0, id, 3, frame);
    Line(composite, "AX_RelationshipShape", 3, nullptr, portShape, part, 4);

    MDiagram* components = AddStoredDiagram(deployment, DiagramKind::Component, "components");
    MDiagramElement* engineShape = Shape(components, "AX_ComponentShape", 14, engine, 1);
    MDiagramElement* jarShape = Shape(components, "AX_ArtifactShape", 40, jar, 2);
    Line(components, "AX_RelationshipShape", 2, deployment->m_relationships.back(), jarShape, engineShape, 3);

    MDiagram* nodes = AddStoredDiagram(deployment, DiagramKind::Deployment, "nodes");
    MDiagramElement* node1 = Shape(nodes, "AX_NodeShape", 18, server1, 1);
    MDiagramElement* node2 = Shape(nodes, "AX_NodeShape", 18, server2, 2);
    // The jar already has a shape in the component diagram. Here it gets a second record with its
    // own uuid, this time nested in a node's shape.
    Shape(nodes, "AX_ArtifactShape", 40, jar, 3, node1);
    Line(nodes, "AX_RelationshipShape", 16, wire, node1, node2, 4);

    MDiagram* objects = AddStoredDiagram(checkout, DiagramKind::Object, "objects");
    MDiagramElement* clientShape = Shape(objects, "AX_ObjectShape", 6, client, 1);
    MDiagramElement* serverShape = Shape(objects, "AX_ObjectShape", 6, server, 2);
    Line(objects, "AX_LinkShape", 14, nullptr, clientShape, serverShape, 3);

    MDiagram* packages = AddStoredDiagram(root, DiagramKind::Package, "packages");
    MDiagramElement* structureShape = Shape(packages, "AX_PackageShape", 7, structure, 1);
    MDiagramElement* usecasesShape = Shape(packages, "AX_PackageShape", 7, usecases, 2);
    Line(packages, "AX_RelationshipShape", 15, nullptr, structureShape, usecasesShape, 3);
    // The type uuid of a package holds the uuid of a diagram here, so it can be set only once that
    // diagram exists. The activity, the collaboration, a use case and a state get such a link
    // below in the same way.
    structure->SetTypeUuid(packages->m_uuid, false);

    MDiagram* activity = AddStoredDiagram(process, DiagramKind::Activity, "activity");
    MDiagramElement* initialShape = Shape(activity, "AX_ControlNodeShape", 33, initial, 1);
    MDiagramElement* checkShape = Shape(activity, "AX_ActionShape", 12, check, 2);
    MDiagramElement* endShape = Shape(activity, "AX_ControlNodeShape", 33, end, 3);
    Line(activity, "AX_TransitionShape", 17, process->m_relationships[0], initialShape, checkShape, 4);
    Line(activity, "AX_TransitionShape", 18, process->m_relationships[1], checkShape, endShape, 5);
    process->SetTypeUuid(activity->m_uuid, false);

    MDiagram* sequence = AddStoredDiagram(checkout, DiagramKind::Sequence, "sequence");
    MDiagramElement* clientLifeline = Shape(sequence, "AX_ObjectShape", 6, client, 1);
    MDiagramElement* serverLifeline = Shape(sequence, "AX_ObjectShape", 6, server, 2);
    MDiagramLine* place = Line(sequence, "AX_MessageShape", 8, checkout->m_relationships[0], clientLifeline,
                               serverLifeline, 3);
    // These tags sit on one message line only, so tags that the other lines lack are part of the
    // comparison.
    place->SetTaggedValue("synchtype", "2");
    place->SetTaggedValue("lfpos", "yposfm=100;yposto=100");
    Line(sequence, "AX_MessageShape", 9, checkout->m_relationships[1], serverLifeline, serverLifeline, 4);
    Line(sequence, "AX_MessageShape", 10, checkout->m_relationships[2], serverLifeline, clientLifeline, 5);
    // The interaction use refers to the sequence diagram and is itself shown in the overview
    // diagram, so it has to be made between the two.
    auto* reference = Add(checkout, new MInteractionUse(wxString()));
    reference->SetTypeUuid(sequence->m_uuid, false);
    reference->m_valueText = "x, y";
    checkout->SetTypeUuid(sequence->m_uuid, false);

    MDiagram* communication = AddStoredDiagram(inner, DiagramKind::Communication, "talk");
    MDiagramElement* helperShape = Shape(communication, "AX_ObjectShape", 6, helper, 1);
    // The line starts and ends at one shape, so its two end tags hold the same uuid.
    Line(communication, "AX_LinkShape", 14, nullptr, helperShape, helperShape, 2);

    MDiagram* overview = AddStoredDiagram(process, DiagramKind::InteractionOverview, "overview");
    MDiagramElement* useShape = Shape(overview, "AX_InteractionUseShape", 0, reference, 1);
    // The shape shows the activity's first control node, which the activity diagram shows too: one
    // element, two records in two diagrams of the same owner.
    MDiagramElement* decision = Shape(overview, "AX_ControlNodeShape", 33, initial, 2);
    Line(overview, "AX_TransitionShape", 17, nullptr, decision, useShape, 3);

    MDiagram* timing = AddStoredDiagram(structure, DiagramKind::Timing, "timing");
    Shape(timing, "AX_TimingLifelineShape", 0, order, 1);

    MDiagram* cases = AddStoredDiagram(usecases, DiagramKind::UseCase, "cases");
    // The boundary has no element, yet it is the parent of both use case shapes, so a parent
    // reference must work through a record that shows nothing.
    MDiagramElement* boundary = Shape(cases, "AX_SysBoundShape", 3, nullptr, 1);
    MDiagramElement* actorShape = Shape(cases, "AX_ActorShape", 1, customer, 2);
    MDiagramElement* buyShape = Shape(cases, "AX_UseCaseShape", 2, buy, 3, boundary);
    MDiagramElement* payShape = Shape(cases, "AX_UseCaseShape", 2, pay, 4, boundary);
    Line(cases, "AX_RelationshipShape", 3, uses, actorShape, buyShape, 5);
    Line(cases, "AX_RelationshipShape", 2, usecases->m_relationships[0], buyShape, payShape, 6);
    buy->SetTypeUuid(cases->m_uuid, false);

    MDiagram* states = AddStoredDiagram(life, DiagramKind::StateMachine, "states");
    MDiagramElement* startShape = Shape(states, "AX_StateShape", 11, start, 1);
    MDiagramElement* openShape = Shape(states, "AX_StateShape", 11, open, 2);
    Shape(states, "AX_StateShape", 11, editing, 3, openShape);
    MDiagramElement* closedShape = Shape(states, "AX_StateShape", 11, closed, 4);
    Line(states, "AX_TransitionShape", 13, life->m_relationships[0], startShape, openShape, 5);
    Line(states, "AX_TransitionShape", 13, close, openShape, closedShape, 6);
    editing->SetTypeUuid(states->m_uuid, false);

    MDiagram* profile = AddStoredDiagram(root, DiagramKind::Profile, "profile");
    Shape(profile, "AX_MetaClassShape", 0, nullptr, 1);
    // Angle brackets and the ampersand are markup in XML. They have to be escaped on writing and
    // restored on reading for this text to come back the same.
    Shape(profile, "AX_TextShape", 0, nullptr, 2)->SetTaggedValue("contents", "<<stereotype>> & more");
}

// Each element below the two equals its twin, list by list, diagrams and
// their records included.
void ExpectSameTree(MElement* a, MElement* b, const wxString& path)
{
    // A fatal check in here ends only the call it stands in. The calling level goes on with the
    // next sibling, so one run can report several differences in separate branches.
    ASSERT_TRUE(a && b) << path;
    // Constraint records carry no id: a read constraint has none.
    std::vector<MElement*> holders = {a, b};
    // The two ends of an association hold constraints of their own and are not reached as
    // children, so they join the list by hand. Clearing the ids changes both trees, which is why
    // neither is taken as const.
    for (MElement* element : {a, b})
        if (auto* association = dynamic_cast<MAssociation*>(element))
            holders.insert(holders.end(), {&association->m_end1, &association->m_end2});
    for (MElement* element : holders)
        for (auto& entry : element->m_constraints)
            entry.item->m_uuid.clear();
    // The path grows by the kind and name of each level, so a failure deep in the tree tells where
    // it is. The first call starts with an empty path.
    const wxString here = path + "/" + a->GetKindName() + " " + a->m_name;
    EXPECT_TRUE(a->IsEqual(*b)) << here;
    EXPECT_EQ(a->m_uuid, b->m_uuid) << here;
    EXPECT_EQ(a->m_ownerUuid, b->m_ownerUuid) << here;
    if (auto* ca = dynamic_cast<MClass*>(a)) {
        auto* cb = static_cast<MClass*>(b);
        // The sizes are checked fatally before the loop because both lists are read with the same
        // index. Children are compared by position, so a changed order counts as a difference.
        ASSERT_EQ(ca->m_attributes.size(), cb->m_attributes.size()) << here;
        for (size_t i = 0; i < ca->m_attributes.size(); ++i)
            ExpectSameTree(ca->m_attributes[i].get(), cb->m_attributes[i].get(), here);
        ASSERT_EQ(ca->m_operations.size(), cb->m_operations.size()) << here;
        for (size_t i = 0; i < ca->m_operations.size(); ++i)
            ExpectSameTree(ca->OperationAt(i), cb->OperationAt(i), here);
    }
    ASSERT_EQ(a->m_parameters.size(), b->m_parameters.size()) << here;
    for (size_t i = 0; i < a->m_parameters.size(); ++i)
        ExpectSameTree(a->m_parameters[i].get(), b->m_parameters[i].get(), here);
    if (!a->IsContainer())
        return;
    auto* ca = static_cast<MContainer*>(a);
    auto* cb = static_cast<MContainer*>(b);
    // Pointers to members let one loop take the same list from both containers, which keeps ports
    // from ever being compared with members.
    for (auto list : {&MContainer::m_ports, &MContainer::m_members, &MContainer::m_relationships,
                      &MContainer::m_diagrams}) {
        ASSERT_EQ((ca->*list).size(), (cb->*list).size()) << here;
        for (size_t i = 0; i < (ca->*list).size(); ++i)
            ExpectSameTree((ca->*list)[i], (cb->*list)[i], here);
    }
}

// The element kinds that occur below the element.
void CollectKinds(const MElement* element, std::set<int>& kinds)
{
    kinds.insert(element->m_kind);
    for (const auto& parameter : element->m_parameters)
        CollectKinds(parameter.get(), kinds);
    // Constraints are not walked as elements, so their kind is noted at the element that holds
    // them.
    if (!element->m_constraints.empty())
        kinds.insert(MKind::Constraint);
    // The end is a member of the association and appears in no child list; without this step its
    // kind would be missed.
    if (const auto* association = dynamic_cast<const MAssociation*>(element))
        kinds.insert(association->m_end1.m_kind);
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
        for (const auto& item : diagram->m_items)
            kinds.insert(item->m_kind);
    if (const auto* cls = dynamic_cast<const MClass*>(element)) {
        for (const auto& attribute : cls->m_attributes)
            CollectKinds(attribute.get(), kinds);
        for (const auto& operation : cls->m_operations)
            CollectKinds(operation.get(), kinds);
    }
    if (const auto* container = dynamic_cast<const MContainer*>(element))
        for (const ChildList* list : {&container->m_ports, &container->m_members,
                                      &container->m_relationships, &container->m_diagrams})
            for (const MElement* child : *list)
                CollectKinds(child, kinds);
}

// Gives each test its own freshly built model and a file path in a directory of its own. The
// directory is declared first and is therefore destroyed last, after the model that may still have
// files in it.
class XmiEveryKind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock stands still, so a time that goes into the file cannot make two saves differ.
        kvtest::UseFixedClock(FixedTime());
        // Counted from here: the standard stereotypes take uuids of their own.
        kvtest::UseCountingUuids();
        // Only the model is built here. The file comes into being when a test calls Save, and
        // m_bytes is empty until then.
        BuildEveryKind(m_original);
        m_path = m_dir.File("every.xkvd");
    }

    // Saves the model and lets its file go, so that another model may open it.
    void Save()
    {
        AX_XmiManager manager;
        // A failed assertion leaves only this method, so a test has to call it inside
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(manager.SaveModel(&m_original.Model(), m_original.Root(), m_path, false, false))
            << manager.GetMessage();
        // The files are closed first, then the root is marked as holding no lock. The bytes kept
        // afterwards are the reference that the tests compare or search.
        m_original->CloseFiles();
        m_original.Root()->m_lockHandle = -1;
        m_bytes = Bytes(m_path);
    }

    kvtest::TempDir m_dir;
    TestModel m_original;
    wxString m_path;
    std::string m_bytes;
};

// Guards the other two tests: a kind dropped from the builder would otherwise leave them passing
// while covering less.
TEST_F(XmiEveryKind, ModelBuiltInCodeHoldsEveryKind)
{
    std::set<int> kinds;
    CollectKinds(m_original.Root(), kinds);
    // The walk goes through elements and never visits the model's stereotypes and datatypes, so
    // their kinds are entered by hand.
    kinds.insert(MKind::Stereotype);  // the model's own stereotype and datatype
    kinds.insert(MKind::Datatype);
    for (int kind = MKind::Package; kind <= MKind::Artifact; ++kind) {
        if (kind == 24)  // no kind has the code 24
            continue;
        // The check is not fatal, so one run names all missing kinds and not just the first.
        EXPECT_TRUE(kinds.count(kind)) << ElementKindName(kind);
    }
    for (int kind : {MKind::Diagram, MKind::DiagramElement, MKind::DiagramLine})
        EXPECT_TRUE(kinds.count(kind)) << ElementKindName(kind);
    std::set<int> diagramKinds;
    // The containers still to visit are kept in a list instead of recursing. Only members and
    // diagrams are followed, which is enough for the places where the builder puts its diagrams.
    std::vector<const MContainer*> pending = {m_original.Root()};
    while (!pending.empty()) {
        const MContainer* container = pending.back();
        pending.pop_back();
        for (const ChildList* list : {&container->m_members, &container->m_diagrams})
            for (const MElement* child : *list) {
                if (const auto* diagram = dynamic_cast<const MDiagram*>(child))
                    diagramKinds.insert(diagram->m_diagramKind);
                if (child->IsContainer())
                    pending.push_back(static_cast<const MContainer*>(child));
            }
    }
    // The builder makes one diagram per kind and the set drops repeats, so losing a diagram, or
    // giving two the same kind, yields 13.
    EXPECT_EQ(diagramKinds.size(), 14u);
}

// Checks the round trip twice over: first the two models in memory, then the bytes. The comparison
// of bytes also notices a change in order or spelling that leaves the models equal.
TEST_F(XmiEveryKind, OpensWithoutAQuestionEqualAndSavesTheSameBytes)
{
    ASSERT_NO_FATAL_FAILURE(Save());
    TestModel reopened;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), m_path, false)) << manager.GetMessage();
    EXPECT_TRUE(kvtest::ThePrompt().Shown().empty());
    // A load ends with the relationships connected and the type names
    // refreshed; the original gets the same. The file lock is no part of the
    // model's contents.
    m_original->ConnectAllRelationships();
    m_original->UpdateTypeNames();
    // The handle is set aside so that both roots show -1 during the comparison, and put back
    // before the second save, when the reopened model must know its own lock again.
    const int held = reopened.Root()->m_lockHandle;
    reopened.Root()->m_lockHandle = -1;
    ExpectSameTree(m_original.Root(), reopened.Root(), wxString());
    reopened.Root()->m_lockHandle = held;
    // Comparing the joined text with an empty string makes a failure print the repeated uuids
    // themselves.
    EXPECT_EQ(Joined(DuplicateUuids(reopened.Model())), "");

    // The name is copied from the first model so that it cannot be the cause of a difference in
    // the bytes.
    reopened->GetProperties().modelName = m_original->GetProperties().modelName;
    // This save overwrites the first file, which does no harm to the comparison because its bytes
    // were already read into m_bytes.
    ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), m_path, false, false))
        << manager.GetMessage();
    EXPECT_EQ(Bytes(m_path), m_bytes);
}

TEST_F(XmiEveryKind, EveryReferenceNamesAnIdOfTheFileAndAnotherReaderAcceptsIt)
{
    ASSERT_NO_FATAL_FAILURE(Save());
    // Every attribute whose value is a uuid: an id, or a reference (element
    // references, metaElement records, the diagrams' owners and shown
    // elements, shape parents, line ends and linked diagrams in tool tags).
    std::set<std::string> ids;
    // References are gathered first and checked after the scan, since one may stand in the file
    // before the id it names.
    std::vector<std::pair<std::string, std::string>> references;
    const std::string mark = "=\"kv:";
    // The match begins at the equals sign. The name runs back to the last space, and the value
    // starts two characters on, behind the quote. For xmi:id="kv:7" this gives the name xmi:id and
    // the value kv:7. Only values that begin with the mark are found, so a uuid in the middle of a
    // longer text is passed over.
    for (size_t at = m_bytes.find(mark); at != std::string::npos; at = m_bytes.find(mark, at + 1)) {
        const size_t nameStart = m_bytes.rfind(' ', at) + 1;
        const size_t valueStart = at + 2;
        const std::string name = m_bytes.substr(nameStart, at - nameStart);
        const std::string value = m_bytes.substr(valueStart, m_bytes.find('"', valueStart) - valueStart);
        if (name == "xmi:id")
            ids.insert(value);
        else
            references.emplace_back(name, value);
    }
    std::set<std::string> names;
    for (const auto& [attribute, uuid] : references) {
        names.insert(attribute);
        EXPECT_TRUE(ids.count(uuid)) << attribute << "=" << uuid;
    }
    // Without this the loop above could pass on nothing: if the writer stopped writing, say,
    // parent, there would be no such reference left to check.
    for (const char* attribute : {"xmi:idref", "owner", "metaid", "parent", "value"})
        EXPECT_TRUE(names.count(attribute)) << attribute;

    // Starting at -1 keeps an exit code that was never set from looking like success. The program
    // xmllint has to be installed, or the test fails at the launch. With --noout it parses the
    // file and prints no copy; no schema is given, so this tests that the XML is well formed.
    int exitCode = -1;
    ASSERT_TRUE(ProcessLauncher::Run({"xmllint", "--noout", m_path}, true, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

} // namespace
