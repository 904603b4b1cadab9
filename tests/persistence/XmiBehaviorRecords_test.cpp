// The model file records of actors, use cases, interactions, state machines,
// activities, components, artifacts and deployment nodes: golden fragments of
// what is written, round trips, the reading of other layouts, the conversion
// of old component-artifacts, and the losses the file format makes on purpose.

#include "XmiTestSupport.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MControlNode.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MInteractionUse.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"
#include "persistence/AX_PITask.h"
#include "persistence/IXmiDiagramProcessor.h"
#include "persistence/AX_XmiParserUML21.h"
#include "persistence/AX_XmlDocument.h"
#include "persistence/AX_XmlParser.h"
#include "platform/ProcessLauncher.h"
#include "support/FakePrompt.h"

#include <wx/arrstr.h>

#include <functional>
#include <ostream>

namespace {

using namespace xmitest;

// The number is written in hexadecimal, padded to twelve digits, so Id(10) ends in 00000000000a
// and Id(12) in 00000000000c; the golden fragments have to be read that way. The result has 39
// characters, "kv:" and a 36-character uuid.
wxString Id(int number)
{
    return wxString::Format("kv:00000000-0000-0000-0000-%012x", number);
}

// Files `element` under `owner` with the uuid Id(number).
template <typename T>
T* Put(MContainer* owner, T* element, int number)
{
    // The uuid goes in before the element is filed, so whatever filing records about the element
    // is recorded under the fixed uuid that tests look up later.
    element->SetUuid(Id(number));
    // EXPECT is used because ASSERT works only in functions returning void. A refused element is
    // still returned, so the test goes on but is marked as failed.
    EXPECT_TRUE(owner->AddOwned(element, true)) << element->m_name;
    return element;
}

// Files an element where the ownership rule would refuse it, as the diagrams
// of some kinds do with the objects they show.
template <typename T>
T* Force(MContainer* owner, T* element, int number)
{
    // These steps do by hand what AddOwned would refuse to do: link the child to its owner, list
    // it among the members and make it findable by uuid. The uuid has to be set first, because
    // registration follows it.
    element->SetUuid(Id(number));
    element->m_ownerUuid = owner->m_uuid;
    owner->m_members.push_back(element);
    // Registration goes to the current model, so this works only while the model being built is
    // the current one.
    MModel::Current()->RegisterElement(element);
    return element;
}

// The ends are stored as uuids copied at this moment. Both elements must therefore have been given
// their final uuid, through Put or Force, before they are connected.
MTransition* Connect(MContainer* owner, int number, MElement* from, MElement* to)
{
    auto* transition = new MTransition();
    transition->m_sourceUuid = from->m_uuid;
    transition->m_targetUuid = to->m_uuid;
    return Put(owner, transition, number);
}

// The kind is taken as given and not checked against the ends. The loss cases rely on that to
// build, for instance, a SelfMessage between two different objects.
MMessage* Send(MContainer* owner, int number, MElementKind kind, const wxString& name,
               MElement* from, MElement* to)
{
    auto* message = new MMessage(kind, name);
    message->m_sourceUuid = from->m_uuid;
    message->m_targetUuid = to->m_uuid;
    return Put(owner, message, number);
}

// Like Connect, this copies the uuids of the ends at the time of the call, so the nodes must be
// filed before the flow.
MActivityEdge* Flow(MContainer* owner, int number, MElementKind kind, MElement* from, MElement* to)
{
    auto* flow = new MActivityEdge(kind, wxString());
    flow->m_sourceUuid = from->m_uuid;
    flow->m_targetUuid = to->m_uuid;
    return Put(owner, flow, number);
}

// Id(1) is taken by the root in these tests, which is why the builders number their own elements
// from 2 upwards.
void NameRootWithId(TestModel& model, const wxString& name)
{
    model.Root()->SetUuid(Id(1));
    model.Root()->SetName(name, true);
    // The root already exists when its uuid is replaced, so it is registered again; otherwise a
    // lookup by Id(1) would depend on what was registered under the earlier uuid.
    model->RegisterElement(model.Root());
    model->GetProperties().modelName = name;
}

// Every element below `element` (ports, members, relationships, class
// features) in the order the file holds them.
void Flatten(MElement* element, std::vector<MElement*>& out)
{
    // The walk is depth first with the parent before its children, and the element itself is part
    // of the list. Two trees of the same shape therefore give lists that match index by index.
    out.push_back(element);
    // Attributes and operations are held apart from the child lists, so they are added here, ahead
    // of the ports. They are not descended into; parameters of an operation do not show up in the
    // list.
    if (auto* cls = dynamic_cast<MClass*>(element)) {
        for (const auto& attribute : cls->m_attributes)
            out.push_back(attribute.get());
        for (const auto& operation : cls->m_operations)
            out.push_back(operation.get());
    }
    // Only containers have the three lists used below, and the static_cast that follows depends on
    // this check.
    if (!element->IsContainer())
        return;
    auto* container = static_cast<MContainer*>(element);
    // Ports, then members, then relationships: the golden state machine shows the same order,
    // where the state numbered 12 is written before the transition numbered 9.
    for (const ChildList* list : {&container->m_ports, &container->m_members, &container->m_relationships})
        for (MElement* child : *list)
            Flatten(child, out);
}

// Compares two whole trees by flattening both and pairing the entries by position. A moved element
// therefore shows as a mismatch of uuids, even if its own data survived.
void ExpectSameElements(MElement* original, MElement* reopened)
{
    std::vector<MElement*> a;
    std::vector<MElement*> b;
    Flatten(original, a);
    Flatten(reopened, b);
    // Different lengths end the comparison here, since the loop would otherwise index past the
    // shorter list. ASSERT leaves only this helper; the calling test continues.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Uuids of constraints are kept out of the comparison by blanking them on both sides. This
        // changes both models for good, so a caller must not rely on those uuids afterwards.
        for (MElement* element : {a[i], b[i]})
            for (auto& entry : element->m_constraints)
                entry.item->m_uuid.clear();
        EXPECT_EQ(a[i]->m_uuid, b[i]->m_uuid) << i;
        EXPECT_EQ(a[i]->m_ownerUuid, b[i]->m_ownerUuid) << a[i]->m_name;
        EXPECT_TRUE(a[i]->IsEqual(*b[i])) << a[i]->GetKindName() << " " << a[i]->m_name;
    }
}

// Every table of cases names its rows, for test names and messages.
const auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Lines without their indentation, so fragments can be compared whatever the
// depth of the record.
wxString Unindented(const wxString& text)
{
    // The '\0' passed to wxSplit switches its escape character off; with the default, a backslash
    // before a line feed would join two lines. Blank lines are dropped, and each remaining line
    // ends in exactly one line feed.
    wxString out;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        wxString trimmed = line;
        trimmed.Trim(false).Trim(true);
        if (!trimmed.empty())
            out += trimmed + "\n";
    }
    return out;
}

// The fragment must appear as one unbroken run of lines, so it also proves the order of the
// records and that nothing stands between them. As its last line ends in a line feed too, extra
// text at the end of that line makes the match fail.
void ExpectFragment(const wxString& document, const wxString& fragment)
{
    EXPECT_NE(Unindented(document).Find(Unindented(fragment)), wxNOT_FOUND)
        << "missing:\n" << fragment << "\nin:\n" << document;
}

// Drops each carriage return, whether or not a line feed follows, so that texts compare the same
// whichever line ending the file was written with.
std::string LF(const std::string& bytes)
{
    std::string out;
    for (char c : bytes)
        if (c != '\r')
            out += c;
    return out;
}

// Leaves the diagram part out: the records under test only collect their
// diagrams, and diagrams link to them by uuid.
class NoDiagramPart : public IXmiDiagramProcessor
{
public:
    // Both methods report success without touching the stream or the node, so saving and loading
    // run through to the end with no diagram data in the file.
    bool Save(AX_PITask&, XmlStreamNode, const std::vector<MElement*>&) override { return true; }
    bool Read(AX_PITask&, const AX_XmlNode*) override { return true; }
};

// Saving and reopening through the XMI manager with fixed uuids and clock.
class BehaviorFile : public ::testing::Test
{
protected:
    // The processor is a setting outside the fixture, and setting it hands back the previous one.
    // TearDown must restore that, because m_noDiagrams is destroyed with the fixture and the
    // setting would be left pointing at it.
    void SetUp() override
    {
        kvtest::UseFixedClock(FixedTime());
        m_oldProcessor = SetXmiDiagramProcessor(&m_noDiagrams);
    }
    void TearDown() override { SetXmiDiagramProcessor(m_oldProcessor); }

    // Saves the model; the text of the file (line feeds only). Auxiliary uuids
    // made while saving count from 0x900.
    wxString Save(TestModel& model, const wxString& name)
    {
        // The counter starts over at each save, so two saves of equal models draw the same
        // auxiliary uuids and can be compared byte for byte. Numbers passed to Id in the builders
        // have to stay below 0x900 to avoid a clash.
        kvtest::UseCountingUuids(0x900);
        const wxString path = m_dir.File(name);
        AX_XmiManager manager;
        EXPECT_TRUE(manager.SaveModel(&model.Model(), model.Root(), path, false, false))
            << manager.GetMessage();
        // One process holds one model's files: let the lock go.
        model->CloseFiles();
        model.Root()->m_lockHandle = -1;
        // The file is read back only after the model has let go of it, and what is returned is the
        // text on disk, not something kept in memory.
        return wxString::FromUTF8(LF(Bytes(path)));
    }

    // Loads the named file from the fixture's directory into a model of its own. A failed load is
    // reported but a model is still returned, so tests that go on to use an element should check
    // that it was found.
    std::unique_ptr<TestModel> Reopen(const wxString& name)
    {
        auto model = std::make_unique<TestModel>();
        AX_XmiManager manager;
        EXPECT_TRUE(manager.LoadModel(&model->Model(), model->Root(), m_dir.File(name), false))
            << manager.GetMessage();
        // The reopened model gives up its files just as Save does, so that a test can save it
        // again or open another model in the same process.
        model->Model().CloseFiles();
        model->Root()->m_lockHandle = -1;
        return model;
    }

    // Gives a null pointer when no element has that number, so a caller that is not sure of the
    // element asserts on the result before using it.
    MElement* Find(TestModel& model, int number) { return model->FindElement(Id(number)); }

    kvtest::TempDir m_dir;
    NoDiagramPart m_noDiagrams;
    // Holds the processor that was in place before SetUp, for TearDown to put back.
    IXmiDiagramProcessor* m_oldProcessor = nullptr;
};

// --- golden fragments ---

struct FragmentCase
{
    // Becomes part of the test's name through CaseName. GoogleTest wants such names to be unique
    // within the suite and made of letters and digits.
    const char* name;
    // Runs on a model whose root is already named and numbered, and adds the elements under test
    // to that root.
    std::function<void(TestModel&)> build;
    // Each fragment is searched for on its own, so the order of the fragments among themselves is
    // not checked, only the order of lines inside one.
    std::vector<const char*> fragments;
};
// GoogleTest picks this up to print the parameter in failure messages; without it the case would
// be shown as raw bytes.
void PrintTo(const FragmentCase& c, std::ostream* out) { *out << c.name; }

class BehaviorGolden : public BehaviorFile, public ::testing::WithParamInterface<FragmentCase> {};

// Builds one family of elements, saves it and looks for each expected fragment in the file. Two
// general rules are then checked for all families: where the tool's own tags may stand in the
// file, and that saving leaves none behind in the model.
TEST_P(BehaviorGolden, RecordsAreWrittenByTheRules)
{
    const FragmentCase& c = GetParam();
    TestModel model;
    NameRootWithId(model, "M");
    c.build(model);
    const wxString text = Save(model, "golden.xkvd");
    for (const char* fragment : c.fragments)
        ExpectFragment(text, wxString::FromUTF8(fragment));
    // Tool properties travel only in the metaElement records.
    const int extension = text.Find("<xmi:Extension");
    // This has to stop the test, because Find reports a missing text as a negative number and Left
    // would then be given a meaningless length.
    ASSERT_NE(extension, wxNOT_FOUND);
    EXPECT_EQ(text.Left(extension).Find("__K_"), wxNOT_FOUND);
    // And the model in memory keeps none of them.
    std::vector<MElement*> all;
    // The walk is done on the model that was just saved, not on a reopened one, so it catches tags
    // that the writer puts on elements and fails to take off again.
    Flatten(model.Root(), all);
    for (MElement* element : all)
        for (const auto& tag : element->m_taggedValues)
            EXPECT_FALSE(tag.key.StartsWith("__K_")) << element->m_name << " " << tag.key;
}

// The fragments show how data is split: what UML knows goes into the element's record, the rest
// into __K_ data under a metaElement naming the same uuid. Auxiliary uuids start at 900, the first
// value of the counter restarted in Save.
const FragmentCase kFragments[] = {
    {"ActorAndUseCase",
     [](TestModel& model) {
         Put(model.Root(), new MActor("User"), 2);
         auto* useCase = Put(model.Root(), new MUseCase("Buy"), 3);
         // Visibility 3 is written as "private". The other rows show 2 as "protected" and 4 with
         // no visibility attribute; an element left alone is written as "public".
         useCase->m_visibility = 3;
         useCase->m_isLeaf = true;
         useCase->m_isAbstract = true;
         // Extension points and documentation have no attribute in the record of the use case, so
         // they are expected only in the metaElement.
         useCase->m_extensionPoints = "after payment";
         useCase->SetDocumentation("buys");
     },
     {R"(<packagedElement xmi:type="uml:Actor" xmi:id="kv:00000000-0000-0000-0000-000000000002" name="User" visibility="public"/>
<packagedElement xmi:type="uml:UseCase" xmi:id="kv:00000000-0000-0000-0000-000000000003" name="Buy" visibility="private" isLeaf="true" isAbstract="true"/>)",
      R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000003">
<data tag="__K_extpoints" value="after payment"/>
<data tag="__K_documentation" value="buys"/>
</metaElement>)"}},
    {"CollaborationWithInteraction",
     [](TestModel& model) {
         auto* shop = Put(model.Root(), new MClass(MKind::Class, "Shop"), 2);
         auto* talk = Put(model.Root(), new MCollaboration("Talk"), 3);
         auto* a = Put(talk, new MObject("a"), 4);
         // The class of an object is reached in two steps: lifeline 4 represents the auxiliary
         // property 901, and that property has type 2, the class Shop.
         a->m_classUuid = shop->m_uuid;
         a->m_isActive = true;
         // This object has no class. It still gets its own property, 902, but without a type
         // attribute, and its visibility of 4 leaves the attribute out of the lifeline.
         auto* b = Put(talk, new MObject("b"), 5);
         b->m_visibility = 4;
         // The diagram belongs to the collaboration, and that is what lets the interaction use
         // refer to interaction 900. The diagram itself gets no record among the lines of the
         // collaboration.
         auto* diagram = Put(talk, new MDiagram(DiagramKind::Sequence, "seq"), 9);
         // The name given here must not reach the file; the expected record has no name attribute.
         auto* use = Put(talk, new MInteractionUse("ignored"), 8);
         use->SetTypeUuid(diagram->m_uuid, false);
         use->m_valueText = "x, y";
         // The time mark of a message is tool data, so "t0" is expected in the metaElement and not
         // in the message record.
         Send(talk, 6, MKind::Message, "hello", a, b)->m_timeSource = "t0";
         // A return message differs from a plain one by messageSort="reply"; the messageKind is
         // "complete" for both.
         Send(talk, 7, MKind::ReturnMessage, "ok", b, a);
     },
     {R"(<packagedElement xmi:type="uml:Collaboration" xmi:id="kv:00000000-0000-0000-0000-000000000003" name="Talk">
<ownedBehavior xmi:type="uml:Interaction" xmi:id="kv:00000000-0000-0000-0000-000000000900">
<lifeline xmi:type="uml:Lifeline" xmi:id="kv:00000000-0000-0000-0000-000000000004" name="a" visibility="public" represents="kv:00000000-0000-0000-0000-000000000901"/>
<lifeline xmi:type="uml:Lifeline" xmi:id="kv:00000000-0000-0000-0000-000000000005" name="b" represents="kv:00000000-0000-0000-0000-000000000902"/>
<ownedElement xmi:type="uml:InteractionUse" xmi:id="kv:00000000-0000-0000-0000-000000000008" refersTo="kv:00000000-0000-0000-0000-000000000900"/>
<message xmi:type="uml:Message" xmi:id="kv:00000000-0000-0000-0000-000000000006" name="hello" visibility="public" messageKind="complete" sendEvent="kv:00000000-0000-0000-0000-000000000004" receiveEvent="kv:00000000-0000-0000-0000-000000000005"/>
<message xmi:type="uml:Message" xmi:id="kv:00000000-0000-0000-0000-000000000007" name="ok" visibility="public" messageKind="complete" messageSort="reply" sendEvent="kv:00000000-0000-0000-0000-000000000005" receiveEvent="kv:00000000-0000-0000-0000-000000000004"/>
</ownedBehavior>
<ownedAttribute xmi:type="uml:Property" name="_type_" xmi:id="kv:00000000-0000-0000-0000-000000000901" type="kv:00000000-0000-0000-0000-000000000002"/>
<ownedAttribute xmi:type="uml:Property" name="_type_" xmi:id="kv:00000000-0000-0000-0000-000000000902"/>
</packagedElement>)",
      R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000004">
<data tag="__K_isactive" value="true"/>
</metaElement>)",
      R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000008">
<data tag="__K_diagref" value="kv:00000000-0000-0000-0000-000000000009"/>
<data tag="__K_params" value="x, y"/>
</metaElement>
<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000006">
<data tag="__K_timesource" value="t0"/>
</metaElement>)"}},
    {"StateMachine",
     [](TestModel& model) {
         auto* machine = Put(model.Root(), new MStateMachine("Life"), 2);
         machine->m_visibility = 2;
         Put(machine, new MPort("p"), 3);
         // The number picks the record: 0 becomes a PseudoState of kind "initial", 9 a connection
         // point of kind "entryPoint", and 6 a FinalState with no kind attribute at all.
         auto* start = Put(machine, new MPseudoState(0, wxString()), 4);
         auto* busy = Put(machine, new MState("Busy"), 5);
         busy->m_actions = "entry/ go";
         // Nothing in the model has this uuid. The link is expected in the file all the same,
         // since it is written as plain tool data.
         busy->SetTypeUuid(Id(0x77), false);
         Put(busy, new MPseudoState(9, "in"), 6);
         // The node names depend on the depth: states directly in the machine are ownedElement
         // records, while one inside another state is a subvertex, and its transitions are
         // transition records.
         auto* inner = Put(busy, new MState("Inner"), 7);
         auto* end = Put(machine, new MPseudoState(6, "end"), 8);
         // A state with nothing inside is written without a region, unlike Busy above. It also
         // shows that members come before the transitions, although its number is higher than
         // theirs.
         Put(machine, new MState("Simple"), 12);
         auto* go = Connect(machine, 9, start, busy);
         go->SetName("go", true);
         // Trigger, guard and effect become child nodes of the transition. The guard is wrapped in
         // a constraint with a specification, and its ">" must come out escaped as "&gt;".
         go->m_trigger = "click";
         go->m_guard = "x > 0";
         go->m_effect = "beep";
         Connect(busy, 10, inner, inner);
         Connect(machine, 11, busy, end);
     },
     {R"(<packagedElement xmi:type="uml:StateMachine" xmi:id="kv:00000000-0000-0000-0000-000000000002" name="Life" visibility="protected">
<ownedPort xmi:type="uml:Port" xmi:id="kv:00000000-0000-0000-0000-000000000003" name="p" visibility="public"/>
<region xmi:type="uml:Region">
<ownedElement xmi:type="uml:PseudoState" xmi:id="kv:00000000-0000-0000-0000-000000000004" visibility="public" kind="initial"/>
<ownedElement xmi:type="uml:State" xmi:id="kv:00000000-0000-0000-0000-000000000005" name="Busy" visibility="public">
<region xmi:type="uml:Region">
<connectionPoint xmi:type="uml:PseudoState" xmi:id="kv:00000000-0000-0000-0000-000000000006" name="in" visibility="public" kind="entryPoint"/>
<subvertex xmi:type="uml:State" xmi:id="kv:00000000-0000-0000-0000-000000000007" name="Inner" visibility="public"/>
<transition xmi:type="uml:Transition" xmi:id="kv:00000000-0000-0000-0000-00000000000a" visibility="public" source="kv:00000000-0000-0000-0000-000000000007" target="kv:00000000-0000-0000-0000-000000000007"/>
</region>
</ownedElement>
<ownedElement xmi:type="uml:FinalState" xmi:id="kv:00000000-0000-0000-0000-000000000008" name="end" visibility="public"/>
<ownedElement xmi:type="uml:State" xmi:id="kv:00000000-0000-0000-0000-00000000000c" name="Simple" visibility="public"/>
<ownedElement xmi:type="uml:Transition" xmi:id="kv:00000000-0000-0000-0000-000000000009" name="go" visibility="public" source="kv:00000000-0000-0000-0000-000000000004" target="kv:00000000-0000-0000-0000-000000000005">
<trigger xmi:type="uml:Trigger" name="click"/>
<guard xmi:type="uml:Constraint">
<specification xmi:type="uml:OpaqueExpression" body="x &gt; 0"/>
</guard>
<effect xmi:type="uml:OpaqueBehavior" body="beep"/>
</ownedElement>
<ownedElement xmi:type="uml:Transition" xmi:id="kv:00000000-0000-0000-0000-00000000000b" visibility="public" source="kv:00000000-0000-0000-0000-000000000005" target="kv:00000000-0000-0000-0000-000000000008"/>
</region>
</packagedElement>)",
      R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000005">
<data tag="__K_diagref" value="kv:00000000-0000-0000-0000-000000000077"/>
<data tag="__K_actions" value="entry/ go"/>
</metaElement>)"}},
    {"Activity",
     [](TestModel& model) {
         auto* activity = Put(model.Root(), new MActivity("Work"), 2);
         // The number decides the node type in the file: 2 gives an InitialNode and 0 a
         // DecisionNode.
         auto* start = Put(activity, new MControlNode(2, wxString()), 3);
         auto* call = Put(activity, new MAction("call"), 4);
         // Kind 6 is stored as the word "callOperation" in the tool data. The second action keeps
         // its default kind, for comparison.
         call->m_actionKind = 6;
         call->m_effect = "f 1";
         auto* plain = Put(activity, new MAction("plain"), 5);
         Put(activity, new MControlNode(0, wxString()), 6);
         auto* flow = Flow(activity, 7, MKind::ControlFlow, start, call);
         // The two texts of a flow part ways: the guard is a child node of the edge, while the
         // effect is found only in the metaElement of the edge.
         flow->m_guard = "ok";
         flow->m_effect = "log";
         Flow(activity, 8, MKind::ObjectFlow, call, plain);
     },
     {R"(<packagedElement xmi:type="uml:Activity" xmi:id="kv:00000000-0000-0000-0000-000000000002" name="Work" visibility="public">
<node xmi:type="uml:InitialNode" xmi:id="kv:00000000-0000-0000-0000-000000000003" visibility="public"/>
<node xmi:type="uml:Action" xmi:id="kv:00000000-0000-0000-0000-000000000004" name="call" visibility="public"/>
<node xmi:type="uml:Action" xmi:id="kv:00000000-0000-0000-0000-000000000005" name="plain" visibility="public"/>
<node xmi:type="uml:DecisionNode" xmi:id="kv:00000000-0000-0000-0000-000000000006" visibility="public"/>
<edge xmi:type="uml:ControlFlow" xmi:id="kv:00000000-0000-0000-0000-000000000007" visibility="public" source="kv:00000000-0000-0000-0000-000000000003" target="kv:00000000-0000-0000-0000-000000000004">
<guard xmi:type="uml:Constraint">
<specification xmi:type="uml:OpaqueExpression" body="ok"/>
</guard>
</edge>
<edge xmi:type="uml:ObjectFlow" xmi:id="kv:00000000-0000-0000-0000-000000000008" visibility="public" source="kv:00000000-0000-0000-0000-000000000004" target="kv:00000000-0000-0000-0000-000000000005"/>
</packagedElement>)",
      R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000004">
<data tag="__K_kind" value="callOperation"/>
<data tag="__K_effect" value="f 1"/>
</metaElement>
<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000007">
<data tag="__K_effect" value="log"/>
</metaElement>)"}},
    {"Deployment",
     [](TestModel& model) {
         auto* server = Put(model.Root(), new MNode("Server"), 2);
         server->m_visibility = 4;
         // The component holds one of each sort of content, which fixes the order within a record:
         // attributes, operations, ports, then owned elements.
         auto* component = Put(server, new MComponent("Core"), 3);
         // The expected aggregation="shared" comes from an attribute on which nothing but the uuid
         // was set after it was added.
         AddAttribute(component, "a")->SetUuid(Id(4));
         AddAttribute(component, "b")->SetUuid(Id(5));
         AddOperation(component, "run")->SetUuid(Id(6));
         Put(component, new MPort("api"), 7);
         Put(component, new MArtifact("core.so"), 8)->SetDocumentation("lib");
         Put(server, new MNode("Rack"), 9);
     },
     {R"(<packagedElement xmi:type="uml:Node" xmi:id="kv:00000000-0000-0000-0000-000000000002" name="Server">
<ownedElement xmi:type="uml:Component" xmi:id="kv:00000000-0000-0000-0000-000000000003" name="Core" visibility="public">
<ownedAttribute xmi:type="uml:Property" xmi:id="kv:00000000-0000-0000-0000-000000000004" name="a" visibility="public" aggregation="shared"/>
<ownedAttribute xmi:type="uml:Property" xmi:id="kv:00000000-0000-0000-0000-000000000005" name="b" visibility="public" aggregation="shared"/>
<ownedOperation xmi:type="uml:Operation" xmi:id="kv:00000000-0000-0000-0000-000000000006" name="run" visibility="public"/>
<ownedPort xmi:type="uml:Port" xmi:id="kv:00000000-0000-0000-0000-000000000007" name="api" visibility="public"/>
<ownedElement xmi:type="uml:Artifact" xmi:id="kv:00000000-0000-0000-0000-000000000008" name="core.so" visibility="public"/>
</ownedElement>
<ownedElement xmi:type="uml:Node" xmi:id="kv:00000000-0000-0000-0000-000000000009" name="Rack" visibility="public"/>
</packagedElement>)",
      R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000008">
<data tag="__K_documentation" value="lib"/>
</metaElement>)"}},
};

INSTANTIATE_TEST_SUITE_P(Families, BehaviorGolden, ::testing::ValuesIn(kFragments),
                         CaseName);

// --- round trips ---

// Every record of this family, with the data the plain records would lose:
// extension points, a state's linked diagram, a flow's effect, a state
// machine's ports and visibility, a component's operations, an actor's own
// state machine, nested collaborations and an object outside any
// collaboration.
void BuildBehaviour(TestModel& model)
{
    // Values the format is known to drop are avoided here, since the reopened model has to be
    // equal: the interaction use has no name, the collaborations keep their default visibility,
    // and the kind of each message fits its ends. The DeliberateLoss rows cover the opposite.
    NameRootWithId(model, "Behaviour");
    auto* shop = Put(model.Root(), new MClass(MKind::Class, "Shop"), 2);
    auto* clerk = Put(model.Root(), new MClass(MKind::Class, "Clerk"), 3);
    auto* user = Put(model.Root(), new MActor("User"), 4);
    user->m_isAbstract = true;
    user->SetDocumentation("the user");
    Put(user, new MPort("ear"), 5);
    Put(user, new MStateMachine("Mood"), 6);
    auto* buy = Put(model.Root(), new MUseCase("Buy"), 7);
    buy->m_extensionPoints = "pay;ship";
    buy->m_isLeaf = true;
    buy->m_visibility = 3;

    auto* outer = Put(model.Root(), new MCollaboration("Outer"), 10);
    auto* a = Put(outer, new MObject("a"), 11);
    a->m_classUuid = shop->m_uuid;
    a->m_multiplicity = "1..*";
    // A nested collaboration with a lifeline of its own, filed between the objects a and c. It
    // checks that lifelines of the inner and the outer one do not get mixed up and that the order
    // of members survives.
    auto* inner = Put(outer, new MCollaboration("Inner"), 12);
    auto* b = Put(inner, new MObject("b"), 13);
    b->m_classUuid = clerk->m_uuid;
    b->m_isActive = true;
    auto* c = Put(outer, new MObject("c"), 14);
    c->m_classUuid = clerk->m_uuid;
    // An object owned by another object, so the class of a lifeline must be found below the first
    // level too.
    Put(a, new MObject("part"), 15)->m_classUuid = shop->m_uuid;
    auto* call = Send(outer, 16, MKind::Message, "ask", a, c);
    call->m_timeSource = "t0";
    call->m_timeTarget = "t1";
    call->SetTypeUuid(shop->m_uuid, true);
    // Sender and receiver are the same object, which is what makes this message come back as a
    // SelfMessage.
    Send(outer, 17, MKind::SelfMessage, "think", c, c);
    Send(outer, 18, MKind::ReturnMessage, "answer", c, a)->SetDocumentation("reply");
    auto* use = Put(outer, new MInteractionUse(wxString()), 19);
    // No element has the number 0x55, so the link must survive saving and loading without its
    // target. The state Busy does the same with 0x56.
    use->SetTypeUuid(Id(0x55), false);
    use->m_valueText = "1, 2";

    auto* machine = Put(model.Root(), new MStateMachine("Life"), 20);
    machine->m_visibility = 3;
    Put(machine, new MPort("in"), 21);
    auto* start = Put(machine, new MPseudoState(0, wxString()), 22);
    auto* busy = Put(machine, new MState("Busy"), 23);
    busy->m_actions = "entry/ go";
    busy->SetTypeUuid(Id(0x56), false);
    auto* entry = Put(busy, new MPseudoState(9, "in"), 24);
    auto* deep = Put(busy, new MPseudoState(2, "H*"), 25);
    Connect(busy, 26, entry, deep)->m_effect = "e";
    auto* end = Put(machine, new MPseudoState(6, "end"), 27);
    auto* go = Connect(machine, 28, start, busy);
    go->SetName("go", true);
    go->m_trigger = "click";
    go->m_guard = "x > 0";
    go->m_effect = "beep";
    Connect(machine, 29, busy, end)->SetDocumentation("done");

    auto* work = Put(model.Root(), new MActivity("Work"), 30);
    work->m_actions = "details";
    auto* init = Put(work, new MControlNode(2, wxString()), 31);
    auto* act = Put(work, new MAction("act"), 32);
    act->m_actionKind = 6;
    act->m_effect = "f 1";
    auto* fork = Put(work, new MControlNode(1, "fork"), 33);
    auto* flow = Flow(work, 34, MKind::ControlFlow, init, act);
    flow->m_guard = "ready";
    flow->m_effect = "log";
    Flow(work, 35, MKind::ObjectFlow, act, fork);
    // An activity refuses objects under the ownership rule, hence Force. This is the object
    // outside any collaboration, whose class cannot travel through a collaboration's property.
    auto* loose = Force(work, new MObject("loose"), 36);
    loose->m_classUuid = shop->m_uuid;
    loose->m_isActive = true;

    auto* server = Put(model.Root(), new MNode("Server"), 40);
    server->m_visibility = 4;
    auto* core = Put(server, new MComponent("Core"), 41);
    // This is the stereotype that makes the reader convert components of old files into artifacts.
    core->SetStereotype("artifact");  // a component of a new file stays one
    AddAttribute(core, "state")->SetUuid(Id(42));
    MOperation* run = AddOperation(core, "run");
    run->SetUuid(Id(43));
    run->m_typeText = "int";
    Put(core, new MPort("api"), 44);
    Put(server, new MArtifact("core.so"), 45)->SetDocumentation("binary");
    Put(server, new MNode("Rack"), 46);
}

// Saves a model with the whole family, loads it, compares the two trees and saves the loaded one
// again. The second file catches what IsEqual might not look at.
TEST_F(BehaviorFile, EveryRecordReopensEqualAndSavesIdentically)
{
    TestModel original;
    BuildBehaviour(original);
    const wxString first = Save(original, "first.xkvd");
    std::unique_ptr<TestModel> reopened = Reopen("first.xkvd");
    // The model was put together by setting uuids directly, so its type names are brought up to
    // date before it is compared with one that went through loading.
    original->UpdateTypeNames();
    ExpectSameElements(original.Root(), reopened->Root());
    // The collaborations resolved their own lifelines, the nested one too.
    EXPECT_EQ(static_cast<MObject*>(Find(*reopened, 11))->m_classUuid, Id(2));
    // Object b lies in the inner collaboration and has the class Clerk, while a and its part have
    // Shop; a mix-up between the two levels would show here.
    EXPECT_EQ(static_cast<MObject*>(Find(*reopened, 13))->m_classUuid, Id(3));
    EXPECT_EQ(static_cast<MObject*>(Find(*reopened, 14))->m_classUuid, Id(3));
    EXPECT_EQ(static_cast<MObject*>(Find(*reopened, 15))->m_classUuid, Id(2));
    // The object outside any collaboration came back where it was.
    EXPECT_EQ(Find(*reopened, 36)->m_ownerUuid, Id(30));
    EXPECT_EQ(static_cast<MObject*>(Find(*reopened, 36))->m_classUuid, Id(2));
    // A transition without a type must not pick one up on the way, for example from the elements
    // it connects.
    EXPECT_EQ(Find(*reopened, 28)->m_typeUuid, wxString());
    EXPECT_EQ(Find(*reopened, 23)->m_typeUuid, Id(0x56));
    EXPECT_EQ(static_cast<MUseCase*>(Find(*reopened, 7))->m_extensionPoints, "pay;ship");
    EXPECT_EQ(Find(*reopened, 6)->m_ownerUuid, Id(4));
    // Core would come back as an Artifact if a freshly saved file were taken for an old one.
    EXPECT_EQ(Find(*reopened, 41)->m_kind, MKind::Component);
    EXPECT_EQ(static_cast<MClass*>(Find(*reopened, 41))->m_operations.size(), 1u);
    // Saved again, the file is the same byte for byte.
    EXPECT_EQ(Save(*reopened, "second.xkvd"), first);
    // Starts at a value that is not success, so the check below cannot pass unless the launcher
    // filled in a real exit code.
    int exitCode = -1;
    // With --noout the tool prints no document and only reports whether the file parses as XML.
    // The test needs xmllint on the machine; if it cannot be started, the assertion fails.
    ASSERT_TRUE(ProcessLauncher::Run({"xmllint", "--noout", m_dir.File("first.xkvd")}, true, &exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(BehaviorFile, ObjectOutsideCollaborationWritesNoDanglingRepresents)
{
    TestModel model;
    NameRootWithId(model, "M");
    auto* activity = Put(model.Root(), new MActivity("Work"), 2);
    // The activity has no _type_ properties to carry a class, so the uuid is expected as
    // __K_classifier in the tool data. The class 0x44 does not exist in the model, and its uuid
    // must be written regardless.
    Force(activity, new MObject("loose"), 3)->m_classUuid = Id(0x44);
    const wxString text = Save(model, "loose.xkvd");
    ExpectFragment(text, R"(<lifeline xmi:type="uml:Lifeline" xmi:id="kv:00000000-0000-0000-0000-000000000003" name="loose" visibility="public"/>)");
    ExpectFragment(text, R"(<metaElement xmi:idref="kv:00000000-0000-0000-0000-000000000003">
<data tag="__K_classifier" value="kv:00000000-0000-0000-0000-000000000044"/>
</metaElement>)");
    // Both texts are searched for in the whole file, so neither a reference nor a leftover
    // property may appear anywhere.
    EXPECT_EQ(text.Find("represents"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("_type_"), wxNOT_FOUND);
}

TEST_F(BehaviorFile, InteractionUseRefersOnlyToAnInteractionOfTheFile)
{
    TestModel model;
    NameRootWithId(model, "M");
    auto* package = Put(model.Root(), new MPackage("P"), 2);
    // The diagram is owned by a package here. In the golden case it lay in a collaboration, which
    // has an interaction record to refer to; a package has none.
    auto* diagram = Put(package, new MDiagram(DiagramKind::Sequence, "seq"), 3);
    auto* talk = Put(model.Root(), new MCollaboration("Talk"), 4);
    auto* use = Put(talk, new MInteractionUse(wxString()), 5);
    use->SetTypeUuid(diagram->m_uuid, false);
    const wxString text = Save(model, "use.xkvd");
    // A package's second uuid names nothing in the file.
    ExpectFragment(text, R"(<ownedElement xmi:type="uml:InteractionUse" xmi:id="kv:00000000-0000-0000-0000-000000000005"/>)");
    EXPECT_EQ(text.Find("refersTo"), wxNOT_FOUND);
}

// An interaction use that refers to an interaction by a typed name no
// diagram has keeps the name through saving and reopening.
TEST_F(BehaviorFile, InteractionUseKeepsATypedReferenceName)
{
    TestModel model;
    NameRootWithId(model, "M");
    auto* talk = Put(model.Root(), new MCollaboration("Talk"), 4);
    auto* use = Put(talk, new MInteractionUse(wxString()), 5);
    // Only the text is set and no uuid, so the name is all there is to identify the interaction.
    use->m_typeText = "Payment";
    use->m_valueText = "user, 42";
    const wxString text = Save(model, "named.xkvd");
    EXPECT_NE(text.Find(R"(<data tag="__K_diagname" value="Payment"/>)"), wxNOT_FOUND) << text;
    std::unique_ptr<TestModel> reopened = Reopen("named.xkvd");
    ASSERT_TRUE(reopened);
    const MElement* again = Find(*reopened, 5);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(wxString(again->m_typeText), "Payment");
    EXPECT_EQ(wxString(again->m_valueText), "user, 42");
    // The tag only carries the name through the file. After loading it must have been turned back
    // into the type text and not stay behind as a tagged value.
    EXPECT_EQ(again->FindTaggedValue("__K_diagname"), nullptr);
}

TEST_F(BehaviorFile, ToolTagOfOlderVersionsIsDroppedOnSave)
{
    TestModel model;
    NameRootWithId(model, "M");
    auto* machine = Put(model.Root(), new MStateMachine("S"), 2);
    auto* state = Put(machine, new MState("A"), 3);
    // One tool tag and one ordinary tag are set side by side, to show that the dropping is limited
    // to the former.
    state->SetTaggedValue("__K_cstype", "1");
    state->SetTaggedValue("note", "kept");
    const wxString text = Save(model, "cstype.xkvd");
    EXPECT_EQ(text.Find("__K_cstype"), wxNOT_FOUND);
    // Saving also removes the tag from the model in memory, not just from the file, while the tag
    // "note" stays on the state.
    EXPECT_EQ(state->FindTaggedValue("__K_cstype"), nullptr);
    ASSERT_NE(state->FindTaggedValue("note"), nullptr);
}

// --- losses the file format makes on purpose ---

struct LossCase
{
    const char* name;
    // Builds the element under the package; its uuid is Id(10).
    std::function<void(MContainer* package)> build;
    // Receives the element found under Id(10) after reopening, already checked not to be null.
    std::function<void(MElement* reopened)> check;
};
void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

class DeliberateLoss : public BehaviorFile, public ::testing::WithParamInterface<LossCase> {};

TEST_P(DeliberateLoss, ReadsBackAsTheFileFormatAllows)
{
    const LossCase& c = GetParam();
    {
        // The inner block destroys this model before the file is opened again, so what the check
        // sees can have come only from the file.
        TestModel model;
        NameRootWithId(model, "M");
        c.build(model.Root());
        Save(model, "loss.xkvd");
    }
    std::unique_ptr<TestModel> reopened = Reopen("loss.xkvd");
    MElement* element = Find(*reopened, 10);
    ASSERT_NE(element, nullptr);
    c.check(element);
}

// Takes number 20 for the collaboration. Rows that need objects use 21 and 22, and 10 stays free
// for the element under test.
MCollaboration* Talk(MContainer* package)
{
    return Put(package, new MCollaboration("Talk"), 20);
}

// Numbers without a word of their own in the file fall back to a default on reading: pseudostate 3
// becomes 0, control node 6 becomes 2 and action kind 9 becomes 0. The last row loses nothing and
// pins that pseudostate 7 comes back as 7.
const LossCase kLosses[] = {
    {"UnusedPseudostateSubKindsReadAsInitial",
     [](MContainer* p) { Put(Put(p, new MStateMachine("S"), 20), new MPseudoState(3, "x"), 10); },
     [](MElement* e) { EXPECT_EQ(static_cast<MPseudoState*>(e)->m_subKind, 0); }},
    {"ControlNodeKindBeyondObjectNodeReadsAsInitial",
     [](MContainer* p) { Put(Put(p, new MActivity("A"), 20), new MControlNode(6, "x"), 10); },
     [](MElement* e) { EXPECT_EQ(static_cast<MControlNode*>(e)->m_nodeKind, 2); }},
    {"ActionKindBeyondRaiseExceptionReadsAsUndefined",
     [](MContainer* p) { Put(Put(p, new MActivity("A"), 20), new MAction("x"), 10)->m_actionKind = 9; },
     [](MElement* e) { EXPECT_EQ(static_cast<MAction*>(e)->m_actionKind, 0); }},
    {"MessageBetweenOneObjectReadsAsSelfMessage",
     [](MContainer* p) {
         // The ends decide the kind on reading: with the same sender and receiver, a plain Message
         // turns into a SelfMessage.
         auto* talk = Talk(p);
         auto* a = Put(talk, new MObject("a"), 21);
         Send(talk, 10, MKind::Message, "m", a, a);
     },
     [](MElement* e) { EXPECT_EQ(e->m_kind, MKind::SelfMessage); }},
    {"ReturnMessageToItselfReadsAsSelfMessage",
     [](MContainer* p) {
         // Equal ends win over the reply mark as well, so a ReturnMessage from an object to itself
         // is not recognised as one afterwards.
         auto* talk = Talk(p);
         auto* a = Put(talk, new MObject("a"), 21);
         Send(talk, 10, MKind::ReturnMessage, "m", a, a);
     },
     [](MElement* e) { EXPECT_EQ(e->m_kind, MKind::SelfMessage); }},
    {"SelfMessageBetweenTwoObjectsReadsAsMessage",
     [](MContainer* p) {
         // The reverse case: SelfMessage is not recorded as such, and two different ends give a
         // plain Message.
         auto* talk = Talk(p);
         auto* a = Put(talk, new MObject("a"), 21);
         auto* b = Put(talk, new MObject("b"), 22);
         Send(talk, 10, MKind::SelfMessage, "m", a, b);
     },
     [](MElement* e) { EXPECT_EQ(e->m_kind, MKind::Message); }},
    {"InteractionUseLosesItsName",
     [](MContainer* p) { Put(Talk(p), new MInteractionUse("call"), 10); },
     [](MElement* e) { EXPECT_EQ(e->m_name, ""); }},
    {"CollaborationLosesItsVisibility",
     [](MContainer* p) { Put(p, new MCollaboration("C"), 10)->m_visibility = 3; },
     [](MElement* e) { EXPECT_EQ(e->m_visibility, 1); }},
    {"ForkAndJoinOfOtherToolsAreJunctions",
     [](MContainer* p) { Put(Put(p, new MStateMachine("S"), 20), new MPseudoState(7, "j"), 10); },
     [](MElement* e) { EXPECT_EQ(static_cast<MPseudoState*>(e)->m_subKind, 7); }},
};

INSTANTIATE_TEST_SUITE_P(Rows, DeliberateLoss, ::testing::ValuesIn(kLosses),
                         CaseName);

// --- reading other layouts ---

const char* const kHeader = R"(<?xml version="1.0" encoding="UTF-8"?>
<xmi:XMI xmi:version="2.1" xmlns:xmi="http://schema.omg.org/spec/XMI/2.1" xmlns:uml="http://schema.omg.org/spec/UML/2.3">
)";

// Reads a document (the content is placed inside a model) into a fresh model.
class BehaviorReading : public ::testing::Test
{
protected:
    // Wraps the given records in a complete document, parses it and runs the reader over it. A
    // false result leaves the reason in m_task.errorText, which tests print or compare.
    bool Read(const wxString& content, const wxString& documentation = wxString(), bool foreign = false,
              const wxString& extension = wxString())
    {
        // The order matters to the tests: the documentation part stands before the model and the
        // extension after it. The strings are inserted as they are, so callers must pass
        // well-formed, escaped XML.
        const wxString text = wxString(kHeader) + documentation +
                              "<uml:Model xmi:type=\"uml:Model\" xmi:id=\"" + Id(1) + "\" name=\"M\">\n" +
                              content + "</uml:Model>\n" + extension + "</xmi:XMI>\n";
        AX_XmlParser parser(text.ToStdString(wxConvUTF8));
        m_document = parser.Parse();
        EXPECT_TRUE(m_document);
        if (!m_document)
            return false;
        // The task gets plain pointers to the model, its root and the document. All of them are
        // members of the fixture, so they outlive the reader and can still be examined when Read
        // has returned.
        m_task.model = &m_model.Model();
        m_task.package = m_model.Root();
        m_task.document = m_document.get();
        m_task.version = "2.1";
        // Marks the document as coming from another tool, which changes how ids and build numbers
        // are treated in the tests below.
        m_task.foreign = foreign;
        AX_XmiParserUML21 reader(&m_task);
        return reader.ReadDocument(m_document->GetRoot());
    }

    MElement* Find(int number) { return m_model->FindElement(Id(number)); }

    TestModel m_model;
    AX_PITask m_task;
    // Owns the parsed tree that m_task.document points into; keeping it in a local variable of
    // Read would leave that pointer dangling.
    std::unique_ptr<AX_XmlDocument> m_document;
};

// Builds the text of one record. The attributes in `more` must start with a space, because they
// are appended directly after the id, and children bring their own line feeds. With no children
// the node closes itself.
wxString Record(const char* node, const char* type, int id, const wxString& more = wxString(),
                const wxString& children = wxString())
{
    wxString text = wxString::Format("<%s xmi:type=\"%s\" xmi:id=\"%s\"", node, type, Id(id)) + more;
    if (children.empty())
        return text + "/>\n";
    return text + ">\n" + children + wxString::Format("</%s>\n", node);
}

TEST_F(BehaviorReading, LifelinesInAPackageShareItsCollaborationNamedMain)
{
    // The message stands next to its lifelines directly in the package, with no interaction around
    // them, so the reader has to supply a collaboration by itself.
    ASSERT_TRUE(Read(Record("packagedElement", "uml:Package", 2, " name=\"P\"",
                            Record("lifeline", "uml:Lifeline", 3, " name=\"a\"") +
                                Record("lifeline", "uml:Lifeline", 4, " name=\"b\"") +
                                Record("message", "uml:Message", 5,
                                       wxString::Format(" name=\"m\" sendEvent=\"%s\" receiveEvent=\"%s\"", Id(3), Id(4))))))
        << m_task.errorText;
    auto* package = static_cast<MPackage*>(Find(2));
    // Exactly one member proves that the second lifeline reused the collaboration made for the
    // first and that the message did not stay in the package.
    ASSERT_EQ(package->m_members.size(), 1u);
    MElement* main = package->m_members[0];
    EXPECT_EQ(main->m_kind, MKind::Collaboration);
    EXPECT_EQ(main->m_name, "main");
    EXPECT_EQ(Find(3)->m_ownerUuid, main->m_uuid);
    EXPECT_EQ(Find(4)->m_ownerUuid, main->m_uuid);
    // A message another tool put beside its lifelines joins them.
    EXPECT_EQ(Find(5)->m_ownerUuid, main->m_uuid);
    EXPECT_EQ(Find(5)->m_kind, MKind::Message);
}

TEST_F(BehaviorReading, ForeignInteractionInAPackageGivesThePackageItsId)
{
    // The ids are in the tool's own 39-character form, so although the document is marked as
    // foreign, no question about renewing them is expected.
    ASSERT_TRUE(Read(Record("packagedElement", "uml:Package", 2, " name=\"P\"",
                            "<packagedElement xmi:type=\"uml:Interaction\" xmi:id=\"" + Id(3) + "\">\n" +
                                Record("lifeline", "uml:Lifeline", 4, " name=\"a\"") +
                                Record("fragment", "uml:OccurrenceSpecification", 5) +
                                "</packagedElement>\n"),
                     wxString(), true))
        << m_task.errorText;
    // The interaction does not become an element of its own. Its id is kept as the second uuid of
    // the package, so the number 3 is still known somewhere.
    EXPECT_EQ(Find(2)->m_auxUuid, Id(3));
    // The fragment record has no counterpart in the model; it is skipped without making the
    // reading fail.
    EXPECT_EQ(Find(5), nullptr);
    MElement* owner = m_model->FindElement(Find(4)->m_ownerUuid);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->m_name, "main");
    EXPECT_EQ(owner->m_ownerUuid, Id(2));
}

TEST_F(BehaviorReading, ForeignLifelinesFindTheirClassWhenIdsAreRenewed)
{
    // The prompt is set up before reading because the short ids such as "c1" make the reader ask.
    // The answer yes means that all ids are replaced, so the references between the records must
    // be carried over to the new ones.
    kvtest::ThePrompt().ExpectMessage(
        "Incoming element has invalid uuid or uuid generated by an external system. Korvanta can now "
        "regenerate a new uuid for all elements with foreign uuid. Answering No will try to use the "
        "uuids as such.\n\nGenerate new uuids? (recommended)\n",
        "Uuid length mismatch", wxYES);
    // The lifeline names its property before the property is read, and the
    // property names its class before the class is read.
    ASSERT_TRUE(Read("<packagedElement xmi:type=\"uml:Collaboration\" xmi:id=\"c1\" name=\"C\">\n"
                     "<ownedBehavior xmi:type=\"uml:Interaction\" xmi:id=\"i1\">\n"
                     "<lifeline xmi:type=\"uml:Lifeline\" xmi:id=\"l1\" name=\"a\" represents=\"p1\"/>\n"
                     "</ownedBehavior>\n"
                     "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"p1\" name=\"_type_\" type=\"k1\"/>\n"
                     "</packagedElement>\n"
                     "<packagedElement xmi:type=\"uml:Class\" xmi:id=\"k1\" name=\"K\"/>\n",
                     wxString(), true))
        << m_task.errorText;
    // The new uuids are not known to the test, so the two elements are told apart by kind.
    // Whatever is not a collaboration is taken for the class, which works because the document has
    // just these two at the top.
    MElement* collaboration = nullptr;
    MElement* cls = nullptr;
    for (MElement* member : m_model.Root()->m_members)
        (member->m_kind == MKind::Collaboration ? collaboration : cls) = member;
    ASSERT_TRUE(collaboration && cls);
    auto* members = &static_cast<MContainer*>(collaboration)->m_members;
    ASSERT_EQ(members->size(), 1u);
    // The length of a renewed uuid: "kv:" followed by 36 characters, where the original id "k1"
    // had two.
    EXPECT_EQ(cls->m_uuid.length(), 39u);
    // The link has gone from l1 through p1 to k1 and must end at the new uuid of the class, not at
    // the text "k1".
    EXPECT_EQ(static_cast<MObject*>(members->at(0))->m_classUuid, cls->m_uuid);
}

struct MisplacedCase
{
    const char* name;
    wxString content;
    // The whole expected message, compared exactly and not as a part of the text.
    wxString error;
};
void PrintTo(const MisplacedCase& c, std::ostream* out) { *out << c.name; }

class MisplacedRecord : public BehaviorReading, public ::testing::WithParamInterface<MisplacedCase> {};

// A record in a place that cannot hold it makes the whole reading fail. The message names the kind
// of the element around it, not the kind of the misplaced record.
TEST_P(MisplacedRecord, FailsWithTheContextsKind)
{
    const MisplacedCase& c = GetParam();
    EXPECT_FALSE(Read(c.content));
    EXPECT_EQ(m_task.errorText, c.error);
}

// In each row the outer record is valid and only the inner one is out of place, so the kind in the
// message is that of the outer record, for example Class for a message inside a class.
const MisplacedCase kMisplaced[] = {
    {"MessageUnderAClass",
     Record("packagedElement", "uml:Class", 2, " name=\"C\"", Record("message", "uml:Message", 3)),
     "type mismatch - Class"},
    {"TriggerUnderAControlFlow",
     Record("packagedElement", "uml:Activity", 2, " name=\"A\"",
            Record("edge", "uml:ControlFlow", 3, wxString(), "<trigger xmi:type=\"uml:Trigger\" name=\"t\"/>\n")),
     "type mismatch - ControlFlow"},
    {"StateUnderAnActivity",
     Record("packagedElement", "uml:Activity", 2, " name=\"A\"", Record("node", "uml:State", 3)),
     "type mismatch - Activity"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MisplacedRecord, ::testing::ValuesIn(kMisplaced),
                         CaseName);

TEST_F(BehaviorReading, GuardWithoutSpecificationChangesNothing)
{
    // The first child of the guard is some other node, and the specification only comes second.
    // Its text "late" must not be picked up, nor the body of the first node.
    ASSERT_TRUE(Read(Record("packagedElement", "uml:StateMachine", 2, " name=\"S\"",
                            Record("ownedElement", "uml:Transition", 3, wxString(),
                                   "<guard xmi:type=\"uml:Constraint\">\n<other body=\"no\"/>\n"
                                   "<specification body=\"late\"/>\n</guard>\n"))))
        << m_task.errorText;
    EXPECT_EQ(static_cast<MTransition*>(Find(3))->m_guard, "");
    // The guard must not turn up as an ordinary constraint of the transition either.
    EXPECT_TRUE(Find(3)->m_constraints.empty());
}

// --- old component-artifacts ---

struct ConverterCase
{
    const char* name;
    const char* documentation;  // the xmi:Documentation element, or empty
    // Passed on as the foreign mark of the task; with it set, the component is treated as old
    // whatever build number the document gives.
    bool foreign;
    // Written as kstereo into the extension and expected back unchanged, whether or not the
    // component is converted.
    const char* stereotype;
    bool withAttribute;
    // The kind expected after reading: Artifact if true, Component if false.
    bool becomesArtifact;
};
void PrintTo(const ConverterCase& c, std::ostream* out) { *out << c.name; }

class ComponentArtifact : public BehaviorReading, public ::testing::WithParamInterface<ConverterCase> {};

// Reads a component that owns a bit of everything and checks its kind afterwards. The remaining
// checks apply to both outcomes, so conversion must not lose or move anything that an untouched
// component would have kept.
TEST_P(ComponentArtifact, OldFilesTurnItIntoAnArtifactKeepingItsContents)
{
    const ConverterCase& c = GetParam();
    const wxString attribute =
        c.withAttribute ? Record("ownedAttribute", "uml:Property", 9, " name=\"size\"") : wxString();
    // The component stands between two nodes, so a converted element that was appended at the end
    // instead of taking the old place would be noticed.
    const wxString content =
        Record("packagedElement", "uml:Node", 2, " name=\"Server\"",
               Record("ownedElement", "uml:Node", 3, " name=\"before\"") +
                   Record("ownedElement", "uml:Component", 4, " name=\"app.jar\" visibility=\"private\"",
                          attribute + Record("ownedPort", "uml:Port", 5, " name=\"p\"") +
                              Record("ownedElement", "uml:Artifact", 6, " name=\"lib\"") +
                              Record("ownedElement", "uml:StateMachine", 7, " name=\"life\"") +
                              Record("ownedElement", "uml:Transition", 8,
                                     wxString::Format(" source=\"%s\" target=\"%s\"", Id(6), Id(7)))) +
                   Record("ownedElement", "uml:Node", 10, " name=\"after\""));
    // The stereotype comes only here, behind the model in the document, and so after the record of
    // the component with all its contents.
    const wxString extension = wxString::Format(
        "<xmi:Extension extender=\"Korvanta\">\n<profileContainer>\n"
        "<metaElement xmi:idref=\"%s\" kstereo=\"%s\">\n<data tag=\"__K_documentation\" value=\"docs\"/>\n"
        "</metaElement>\n</profileContainer>\n</xmi:Extension>\n",
        Id(4), c.stereotype);
    ASSERT_TRUE(Read(content, c.documentation, c.foreign, extension)) << m_task.errorText;
    // The lookup uses the original number, so a converted element must have kept the uuid of the
    // component and be registered under it.
    MElement* element = Find(4);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_kind, c.becomesArtifact ? MKind::Artifact : MKind::Component);
    EXPECT_EQ(element->m_name, "app.jar");
    EXPECT_EQ(element->m_stereotype, c.stereotype);
    // The record says "private", which is visibility 3 in memory.
    EXPECT_EQ(element->m_visibility, 3);
    EXPECT_EQ(element->m_documentation, "docs");
    // It keeps its place among its siblings and everything it owned.
    auto* server = static_cast<MContainer*>(Find(2));
    ASSERT_EQ(server->m_members.size(), 3u);
    // Position 1 is the place between "before" and "after"; together with the count of three it
    // rules out that the old component stays beside the new artifact.
    EXPECT_EQ(server->m_members[1], element);
    auto* container = static_cast<MContainer*>(element);
    ASSERT_EQ(container->m_ports.size(), 1u);
    // The children are compared as pointers found by uuid, so the lists must hold the very
    // elements that the model has registered, not copies of them.
    EXPECT_EQ(container->m_ports[0], Find(5));
    ASSERT_EQ(container->m_members.size(), 2u);
    EXPECT_EQ(container->m_members[0], Find(6));
    EXPECT_EQ(container->m_members[1], Find(7));
    // The transition belongs to the relationships and not to the members, and is expected there
    // after a conversion too.
    ASSERT_EQ(container->m_relationships.size(), 1u);
    EXPECT_EQ(container->m_relationships[0], Find(8));
    // Besides standing in the lists, each child must still name element 4 as its owner.
    for (int id : {5, 6, 7, 8})
        EXPECT_EQ(Find(id)->m_ownerUuid, Id(4)) << id;
    // The cast to a class fits because a row with an attribute expects the element to stay a
    // component. A row that has an attribute and becomes an artifact would have to change this
    // check.
    if (c.withAttribute) {
        EXPECT_EQ(static_cast<MClass*>(element)->m_attributes.size(), 1u);
    }
}

// A document without a build number counts as old, as does build 999, while 1401 does not; the
// rows do not fix where between the two the limit lies. The last two rows keep the component
// because of its stereotype or its attribute, although their documents count as old.
const ConverterCase kConverterCases[] = {
    {"NoBuildNumber", "", false, "artifact", false, true},
    {"Build999", "<xmi:Documentation exporter=\"Korvanta\" exporterVersion=\"6.1 (build 999)\"/>\n",
     false, "artifact", false, true},
    {"Build1401", "<xmi:Documentation exporter=\"Korvanta\" exporterVersion=\"6.1 (build 1401)\"/>\n",
     false, "artifact", false, false},
    {"ImportedAlwaysOld",
     "<xmi:Documentation exporter=\"Korvanta\" exporterVersion=\"6.1 (build 1401)\"/>\n", true,
     "artifact", false, true},
    {"OtherStereotypeStays", "", false, "subsystem", false, false},
    {"AttributesHaveNoPlaceInAnArtifact", "", false, "artifact", true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ComponentArtifact, ::testing::ValuesIn(kConverterCases),
                         CaseName);

} // namespace
