// State machines of UML 1.4 documents: pseudostates and the control nodes the
// tool writes as pseudostates, the state elements and the kinds the tool's
// tags choose for them, nesting below the top state, transitions with ends in
// either form, triggers, guards and effects, and elements in wrong places.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "Uml14ReadFixture.h"

#include "model/MAction.h"
#include "model/MActivityEdge.h"
#include "model/MControlNode.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs small UML 1.4 fragments through the reader and checks the model elements that come out:
// kind, name, owner, numeric codes and texts. String builders wrap a vertex or a transition in the
// surroundings it needs, and the tests hand the result to the fixture's Read. Its second argument
// chooses between an import (true) and one of the tool's own files (false), and the third gives a
// build number. Lookups in m_model, by the fixed id or by name, make sense only after Read has
// succeeded, so the tests assert that first. Tables of cases drive the vertex, misplacement and
// edge suites, while tests of whole documents cover nesting, ids and ends.
MElement* OwnerOf(const MElement* element)
{
    // An absent element gives a null owner and no crash. Two nulls compare equal, so an owner
    // comparison proves something only when the expected owner is known to exist.
    return element ? MModel::Current()->FindElement(element->m_ownerUuid) : nullptr;
}

// Both the builders and the lookups use this id, so the reader has to keep it unchanged as the
// element's uuid. One document may hold it once only, or the lookup would be ambiguous.
const std::string kVertexId = "kv:0a000000-0000-4000-8000-000000000001";

// A tool tagged value in the attribute form the tool writes.
std::string ToolTag(const std::string& name, const std::string& value)
{
    // Name and value go in unescaped, so they must hold no quotes, ampersands or angle brackets.
    // Each call writes a whole taggedValue wrapper; an element with several tags gets them in one
    // handwritten wrapper, as in kActionTags.
    return "<UML:ModelElement.taggedValue><UML:TaggedValue tag=\"" + name + "\" value=\"" + value +
           "\"/></UML:ModelElement.taggedValue>";
}

// A state machine of the tool's shape holding `vertices` in its top.
std::string Machine(const std::string& vertices, const std::string& transitions = std::string())
{
    // The machine carries no xmi.id, so tests reach it by its name, Life. The top is written even
    // when it holds no vertices, as the edge cases need.
    std::string xml = "<UML:StateMachine name=\"Life\"><UML:StateMachine.top>" + vertices + "</UML:StateMachine.top>";
    // Without transitions the wrapper is left out altogether and not written empty.
    if (!transitions.empty())
        xml += "<UML:StateMachine.transitions>" + transitions + "</UML:StateMachine.transitions>";
    return xml + "</UML:StateMachine>";
}

// Adds nothing to its base but a suite name. Tests of one gtest suite must share one fixture
// class, so the plain tests can't be mixed into the parameterised suites below.
class Uml14Behaviour : public Uml14PartsTest
{};

// One row of the vertex table: a fragment, the build it is read under, and the kind and code
// expected of the element it becomes.
struct VertexCase
{
    const char* label;
    std::string xml;  // one vertex with the id kVertexId, read inside a state machine
    // Passed on to Read; 0 stands for a file that names no build. It matters for the kind
    // "branch", whose meaning changes between 599 and 600.
    int build;
    int kind;
    // A value of -1 leaves the code unchecked, as for states and activities, from which the test
    // reads no code.
    int code;  // pseudostate sub-kind, control node kind or action kind
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of VertexCase.
// Without it a failing case would be shown as raw bytes and not by its label.
void PrintTo(const VertexCase& c, std::ostream* os) { *os << c.label; }

// Joins the document fixture with the case parameter, which gives the test both Read and GetParam.
class Uml14Vertex : public Uml14PartsTest, public ::testing::WithParamInterface<VertexCase>
{};

// The element made for a vertex, with the node's id and its tool tags taken.
TEST_P(Uml14Vertex, BecomesTheKindItsNameAndTagsGive)
{
    const VertexCase& c = GetParam();
    ASSERT_TRUE(Read(Machine(c.xml), true, c.build)) << U8(m_task.errorText);
    MElement* read = m_model->FindElement(kVertexId);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), c.kind) << read->GetKindName();
    EXPECT_EQ(U8(read->GetName()), "v");
    // The code stays -1 when the element is none of the three classes below, so a case that
    // expects a code of 0 or more fails then too.
    int code = -1;
    // The codes of the three classes overlap: 5 is a choice as a pseudostate but an object node as
    // a control node. A code therefore means something only together with the kind checked above.
    if (const auto* pseudo = dynamic_cast<const MPseudoState*>(read))
        code = pseudo->m_subKind;
    else if (const auto* node = dynamic_cast<const MControlNode*>(read))
        code = node->m_nodeKind;
    else if (const auto* action = dynamic_cast<const MAction*>(read))
        code = action->m_actionKind;
    if (c.code >= 0) {
        EXPECT_EQ(code, c.code);
    }
    // The expected text is worked out from the fragment: a case that mentions __K_actions must
    // give it the value "entry/open", and a case without it expects an empty text. A new case with
    // other actions would need a field of its own.
    if (const auto* behaviour = dynamic_cast<const MBehaviorNode*>(read)) {
        EXPECT_EQ(U8(behaviour->m_actions), c.xml.find("__K_actions") != std::string::npos ? "entry/open" : "");
    }
    // Tags that steer the reader must not stay behind as ordinary tagged values. This holds for
    // values without effect too: __K_cstype "x" leaves a plain state, and the tag is still gone.
    for (const char* tag : {"__K_actions", "__K_kind", "__K_effect", "__K_documentation", "__K_cstype"})
        EXPECT_EQ(U8(Tag(read, tag)), "<none>") << tag;
}

// The kind attribute is always written here. Cases with no kind, or with the kind as a child
// element, are therefore built by State with a pseudostate's element name. The element name is
// used for both the opening and the closing tag, so they can't drift apart.
std::string Pseudo(const std::string& kind, const std::string& tags = std::string(),
                   const char* element = "UML:PseudoState")
{
    std::string text = std::string("<") + element;
    text += std::string(" xmi.id=\"") + kVertexId + "\" name=\"v\" kind=\"" + kind + "\">" + tags;
    return text + "</" + element + ">";
}

// Despite the name it builds any vertex without a kind attribute; the tags argument takes any
// child elements, such as UML:PseudoState.kind.
std::string State(const char* element, const std::string& tags)
{
    std::string text = std::string("<") + element;
    text += std::string(" xmi.id=\"") + kVertexId + "\" name=\"v\">" + tags;
    return text + "</" + element + ">";
}

// This tag switches a pseudostate to the control node numbering: "fork" gives pseudostate code 7
// without it and control node code 1 with it.
const std::string kControl = ToolTag("__K_cstype", "controlnode");
// Holds one tag for each text or code an action takes from its tags. The kind "sendSignal" is
// expected as action code 3.
const std::string kActionTags =
    "<UML:ModelElement.taggedValue><UML:TaggedValue tag=\"__K_kind\" value=\"sendSignal\"/>"
    "<UML:TaggedValue tag=\"__K_effect\" value=\"notify\"/><UML:TaggedValue tag=\"__K_actions\" value=\"entry/open\"/>"
    "</UML:ModelElement.taggedValue>";

// Fallbacks differ by element: an unknown or absent kind becomes pseudostate 0, the code of
// "initial", while an unknown control node kind becomes 2, the code of the initial node. Join,
// fork and junction share pseudostate code 7, so the model can't tell them apart. "branch" is a
// pseudostate with code 7 from build 600 on; at 599, or with no build, it is a control node with
// code 0 even without the tag. "objectnode" has a meaning only with the tag.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Uml14Vertex,
    ::testing::Values(
        VertexCase{"initial", Pseudo("initial"), 0, MKind::PseudoState, 0},
        VertexCase{"shallowHistory", Pseudo("shallowHistory"), 0, MKind::PseudoState, 1},
        VertexCase{"deepHistory", Pseudo("deepHistory"), 0, MKind::PseudoState, 2},
        VertexCase{"choice", Pseudo("choice"), 0, MKind::PseudoState, 5},
        VertexCase{"final", Pseudo("final"), 0, MKind::PseudoState, 6},
        VertexCase{"junction", Pseudo("junction"), 0, MKind::PseudoState, 7},
        VertexCase{"join", Pseudo("join"), 0, MKind::PseudoState, 7},
        VertexCase{"fork", Pseudo("fork"), 0, MKind::PseudoState, 7},
        VertexCase{"terminate", Pseudo("terminate"), 0, MKind::PseudoState, 8},
        VertexCase{"entryPoint", Pseudo("entryPoint"), 0, MKind::PseudoState, 9},
        VertexCase{"exitPoint", Pseudo("exitPoint"), 0, MKind::PseudoState, 10},
        VertexCase{"unknown kind", Pseudo("sideways"), 0, MKind::PseudoState, 0},
        VertexCase{"no kind", State("UML:PseudoState", ""), 0, MKind::PseudoState, 0},
        VertexCase{"kind as element", State("UML:PseudoState", "<UML:PseudoState.kind xmi.value=\"choice\"/>"), 0,
                   MKind::PseudoState, 5},
        VertexCase{"other tools' spelling", Pseudo("choice", "", "UML:Pseudostate"), 0, MKind::PseudoState, 5},
        VertexCase{"other tools' kind element",
                   State("UML:Pseudostate", "<UML:Pseudostate.kind xmi.value=\"deepHistory\"/>"), 0,
                   MKind::PseudoState, 2},
        VertexCase{"branch from build 600", Pseudo("branch"), 600, MKind::PseudoState, 7},
        VertexCase{"branch below build 600 is a decision", Pseudo("branch"), 599, MKind::ControlNode, 0},
        VertexCase{"branch without a build is a decision", Pseudo("branch"), 0, MKind::ControlNode, 0},
        VertexCase{"decision node", Pseudo("decision", kControl), 0, MKind::ControlNode, 0},
        VertexCase{"fork node", Pseudo("fork", kControl), 0, MKind::ControlNode, 1},
        VertexCase{"initial node", Pseudo("initial", kControl), 0, MKind::ControlNode, 2},
        VertexCase{"activity final", Pseudo("actifinal", kControl), 0, MKind::ControlNode, 3},
        VertexCase{"flow final", Pseudo("flowfinal", kControl), 0, MKind::ControlNode, 4},
        VertexCase{"object node", Pseudo("objectnode", kControl), 0, MKind::ControlNode, 5},
        VertexCase{"object node name on a pseudostate", Pseudo("objectnode"), 0, MKind::PseudoState, 0},
        VertexCase{"unknown node kind", Pseudo("junction", kControl), 0, MKind::ControlNode, 2},
        VertexCase{"control node tag in element form",
                   Pseudo("fork",
                          "<UML:ModelElement.taggedValue><UML:TaggedValue><UML:TaggedValue.tag>__K_cstype"
                          "</UML:TaggedValue.tag><UML:TaggedValue.value>controlnode</UML:TaggedValue.value>"
                          "</UML:TaggedValue></UML:ModelElement.taggedValue>"),
                   0, MKind::ControlNode, 1},
        VertexCase{"other tag value keeps the pseudostate", Pseudo("fork", ToolTag("__K_cstype", "state")), 0,
                   MKind::PseudoState, 7},
        VertexCase{"pseudostate actions", Pseudo("initial", ToolTag("__K_actions", "entry/open")), 0,
                   MKind::PseudoState, 0},
        VertexCase{"simple state", State("UML:SimpleState", ToolTag("__K_actions", "entry/open")), 0, MKind::State,
                   -1},
        VertexCase{"action state", State("UML:ActionState", kActionTags), 0, MKind::Action, 3},
        VertexCase{"activity state", State("UML:ActivityState", ToolTag("__K_actions", "entry/open")), 0,
                   MKind::Activity, -1},
        VertexCase{"composite state", State("UML:CompositeState", ToolTag("__K_actions", "entry/open")), 0,
                   MKind::State, -1},
        VertexCase{"composite state of another tag value", State("UML:CompositeState", ToolTag("__K_cstype", "x")),
                   0, MKind::State, -1},
        VertexCase{"composite activity", State("UML:CompositeState", ToolTag("__K_cstype", "activity")), 0,
                   MKind::Activity, -1},
        // The tool writes a composite action's kind and effect as it does a
        // simple one's: both come back.
        VertexCase{"composite action",
                   State("UML:CompositeState",
                         "<UML:ModelElement.taggedValue><UML:TaggedValue tag=\"__K_cstype\" value=\"action\"/>"
                         "<UML:TaggedValue tag=\"__K_kind\" value=\"sendSignal\"/><UML:TaggedValue tag=\"__K_effect\" "
                         "value=\"notify\"/></UML:ModelElement.taggedValue>"),
                   0, MKind::Action, 3}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a test name, so "no kind" becomes
        // "no_kind". Labels must still differ after the replacement, because duplicate names are
        // rejected.
        std::string name = info.param.label;
        // The cast matters where char is signed: a byte outside ASCII would be negative, and
        // isalnum has no defined result for that.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The effect text of an action comes from its tool tag in both forms.
TEST_F(Uml14Behaviour, CompositeAndSimpleActionKeepTheirEffect)
{
    ASSERT_TRUE(Read(Machine(State("UML:ActionState", kActionTags)))) << U8(m_task.errorText);
    auto* action = dynamic_cast<MAction*>(m_model->FindElement(kVertexId));
    ASSERT_NE(action, nullptr);
    // The table test shows only that the __K_effect tag is gone; this shows that its value has
    // arrived in the field.
    EXPECT_EQ(U8(action->m_effect), "notify");
    EXPECT_EQ(U8(action->m_actions), "entry/open");
}

// One element in a place the model doesn't allow. Each row is read twice, once as the tool's own
// file and once as an import, and says what each reading must report.
struct MisplacedCase
{
    const char* label;
    // Must be complete, balanced XML, since the import test appends a class right after it.
    std::string content;
    // Looked for anywhere in the error text, whereas the warning below must match from its first
    // character.
    const char* error;
    // The start of the warning an import gives for the skipped element.
    const char* skipped;
};

void PrintTo(const MisplacedCase& c, std::ostream* os) { *os << c.label; }

// Shared by the two tests that follow, so that a new row is checked in both modes.
class Uml14Misplaced : public Uml14PartsTest, public ::testing::WithParamInterface<MisplacedCase>
{};

// The tool's own model files are read whole or not at all.
TEST_P(Uml14Misplaced, FailsWithItsReason)
{
    // Passing false reads the fragment as the tool's own file, where one misplaced element makes
    // the whole read fail.
    EXPECT_FALSE(Read(GetParam().content, false));
    EXPECT_NE(m_task.errorText.find(GetParam().error), wxString::npos) << U8(m_task.errorText);
}

// An import passes over the element with a warning naming it and its line,
// and reads the rest of the file.
TEST_P(Uml14Misplaced, ImportSkipsItWithAWarning)
{
    ASSERT_TRUE(Read(GetParam().content + "<UML:Class name=\"After\"/>")) << U8(m_task.errorText);
    // Exactly one warning: what lies inside the skipped element must not add others. The assertion
    // also guards the index 0 below.
    ASSERT_EQ(m_task.warnings.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test, and text after
    // the prefix is left open.
    EXPECT_EQ(U8(m_task.warnings[0]).rfind(GetParam().skipped, 0), 0u) << U8(m_task.warnings[0]);
    EXPECT_NE(Named("After"), nullptr);
}

// The name Door turns up in the expected warnings of the class cases and has to change together
// with them.
std::string InClass(const std::string& inner)
{
    return "<UML:Class name=\"Door\">" + inner + "</UML:Class>";
}

// The error names the kind of the container, not of the misplaced element: an event under a state
// gives "type mismatch - State". The composite state is the exception, with a reason of its own
// that the import repeats at the end of its warning. An element without a name, such as the guard
// expression, is reported by its tag alone.
INSTANTIATE_TEST_SUITE_P(
    Places, Uml14Misplaced,
    ::testing::Values(
        MisplacedCase{"simple state under a class", InClass("<UML:SimpleState name=\"s\"/>"), "type mismatch - Class",
                      "Skipped UML:SimpleState 's' at line 1 inside Class 'Door'"},
        MisplacedCase{"action state under a class", InClass("<UML:ActionState name=\"a\"/>"), "type mismatch - Class",
                      "Skipped UML:ActionState 'a' at line 1 inside Class 'Door'"},
        MisplacedCase{"event under a state",
                      Machine("<UML:SimpleState name=\"s\"><UML:Event name=\"go\"/></UML:SimpleState>"),
                      "type mismatch - State", "Skipped UML:Event 'go' at line 1 inside State 's'"},
        MisplacedCase{"guard under a state",
                      Machine("<UML:SimpleState name=\"s\"><UML:Guard name=\"g\"/></UML:SimpleState>"),
                      "type mismatch - State", "Skipped UML:Guard 'g' at line 1 inside State 's'"},
        MisplacedCase{"guard expression under a machine", Machine("<UML:Guard.expression/>"),
                      "type mismatch - Statemachine", "Skipped UML:Guard.expression at line 1 inside Statemachine"},
        MisplacedCase{"action under a state",
                      Machine("<UML:SimpleState name=\"s\"><UML:Action name=\"a\"/></UML:SimpleState>"),
                      "type mismatch - State", "Skipped UML:Action 'a' at line 1 inside State 's'"},
        MisplacedCase{"composite state under an attribute",
                      InClass("<UML:Classifier.feature><UML:Attribute name=\"a\"><UML:CompositeState name=\"c\"/>"
                              "</UML:Attribute></UML:Classifier.feature>"),
                      "Composite state owner is not a container",
                      "Skipped UML:CompositeState 'c' at line 1 inside Attribute 'a': Composite state owner is not a container"}),
    [](const auto& info) {
        // Each label ends up in the names of two tests, one for each mode, and must stay unique
        // once its other characters have become underscores.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A simple state directly in a package is read and filed there.
TEST_F(Uml14Behaviour, SimpleStateInAPackage)
{
    ASSERT_TRUE(Read("<UML:Package name=\"P\"><UML:Namespace.ownedElement><UML:SimpleState name=\"Idle\"/>"
                     "</UML:Namespace.ownedElement></UML:Package>"))
        << U8(m_task.errorText);
    MElement* idle = Named("Idle");
    ASSERT_NE(idle, nullptr);
    // A state needs no state machine around it; the package is its direct owner.
    EXPECT_EQ(idle->GetKind(), MKind::State);
    EXPECT_EQ(OwnerOf(idle), Named("P"));
}

// Vertices that the model has no kind for are passed over, their contents too,
// and the read goes on.
// The other state kinds of UML 1.4 are read as the model's kinds where it has
// one: a final state is a final pseudostate, a submachine state a state that
// holds its own states. Stub and synch states, and an object flow state
// outside an activity, are passed over and named in the import's summary.
TEST_F(Uml14Behaviour, OtherVertexKindsBecomeTheModelsKindsOrAreCounted)
{
    // The skipped kinds stand before and between elements that must survive, and the stub state
    // lies one level deeper than the others, inside the submachine state.
    ASSERT_TRUE(Read(Machine("<UML:FinalState name=\"Done\"/>"
                             "<UML:SubmachineState name=\"Sub\"><UML:CompositeState.subvertex>"
                             "<UML:SimpleState name=\"inner\"/><UML:StubState name=\"stub\"/>"
                             "</UML:CompositeState.subvertex></UML:SubmachineState>"
                             "<UML:SynchState name=\"sync\"/><UML:ObjectFlowState name=\"Flow\"/>"
                             "<UML:SimpleState name=\"After\"/>")))
        << U8(m_task.errorText);
    auto* done = dynamic_cast<MPseudoState*>(Named("Done"));
    ASSERT_NE(done, nullptr);
    // The same code that a pseudostate of kind "final" gets, so both spellings give the same
    // element.
    EXPECT_EQ(done->m_subKind, 6);
    // Needed before the next lines: the pointer is dereferenced, and a null here could make the
    // owner comparison pass with nothing found.
    ASSERT_NE(Named("Sub"), nullptr);
    EXPECT_EQ(Named("Sub")->GetKind(), MKind::State);
    EXPECT_EQ(OwnerOf(Named("inner")), Named("Sub"));
    for (const char* name : {"stub", "sync", "Flow"})
        EXPECT_EQ(Named(name), nullptr) << name;
    EXPECT_NE(Named("After"), nullptr);
    // The whole text is compared, so wording, counts and order are fixed. The nested stub state is
    // counted along with those directly in the machine.
    EXPECT_EQ(U8(m_task.leftOut.Text()), "Not imported: 1 stub state, 1 synch state, 1 object flow state");
}

// Without an id the state machine keeps a uuid of its own, even in files of the
// old builds.
TEST_F(Uml14Behaviour, StateMachineWithoutIdGetsAUuid)
{
    ASSERT_TRUE(Read(Machine("<UML:SimpleState name=\"Idle\"/>"), true, 500)) << U8(m_task.errorText);
    MElement* machine = Named("Life");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetKind(), MKind::Statemachine);
    // 39 characters are the prefix "kv:" (3) and a uuid with its hyphens (36).
    EXPECT_EQ(machine->GetUuid().length(), 39u);
    // The element must be registered under the very uuid it reports, or owner and end references
    // to it would lead nowhere.
    EXPECT_EQ(m_model->FindElement(machine->GetUuid()), machine);
    // The child's owner reference must hold the uuid the machine ended up with, not an empty or
    // temporary one.
    EXPECT_EQ(OwnerOf(Named("Idle")), machine);
}

// UML 1.4 as other tools write it: a top composite state, substates in
// "subvertex" or "substate", transition ends as references inside child
// elements, often before the vertices they name.
TEST_F(Uml14Behaviour, TopStateNestsTheStatesAndTransitionsMeetTheirEnds)
{
    // Has to come before Read, since the answer is wanted while reading. The short ids of this
    // document are not uuids; with yes the elements get new ones, as the length checks at the end
    // show.
    AnswerUuidQuestion(wxYES);
    // The references come in several forms on purpose: t1 and t3 use child elements with
    // xmi.idref, t2 uses attributes, and the source of t2 is a state declared only after the
    // machine is closed.
    ASSERT_TRUE(Read(R"(<UML:StateMachine xmi.id="m1" name="Door life"><UML:StateMachine.top>
  <UML:CompositeState xmi.id="top" name="top"><UML:CompositeState.subvertex>
    <UML:Pseudostate xmi.id="i" kind="initial"/>
    <UML:SimpleState xmi.id="s1" name="Open"/>
    <UML:CompositeState xmi.id="s2" name="Closed"><UML:CompositeState.substate>
      <UML:SimpleState xmi.id="s3" name="Locked"/>
    </UML:CompositeState.substate></UML:CompositeState>
    <UML:FinalState xmi.id="f"/>
  </UML:CompositeState.subvertex></UML:CompositeState></UML:StateMachine.top>
<UML:StateMachine.transitions>
  <UML:Transition xmi.id="t1" name="ignored">
    <UML:Transition.source><UML:SimpleState xmi.idref="s1"/></UML:Transition.source>
    <UML:Transition.target><UML:CompositeState xmi.idref="s2"/></UML:Transition.target>
  </UML:Transition>
  <UML:Transition xmi.id="t2" source="s9" target="s1"/>
  <UML:Transition xmi.id="t3"><UML:Transition.source><UML:Pseudostate xmi.idref="i"/></UML:Transition.source>
    <UML:Transition.target><UML:SimpleState xmi.idref="s1"/></UML:Transition.target></UML:Transition>
</UML:StateMachine.transitions></UML:StateMachine>
<UML:SimpleState xmi.id="s9" name="Later"/>)"))
        << U8(m_task.errorText);
    auto* machine = dynamic_cast<MStateMachine*>(Named("Door life"));
    ASSERT_NE(machine, nullptr);
    MElement* top = Named("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetKind(), MKind::State);
    // The top composite state stays as an element of its own and is the machine's single member;
    // its substates are not lifted into the machine.
    ASSERT_EQ(machine->m_members.size(), 1u);
    EXPECT_EQ(machine->m_members[0], top);
    auto* topState = static_cast<MContainer*>(top);
    // The members are the initial pseudostate, Open, Closed and the final state, in document
    // order. Locked is not among them because it belongs to Closed.
    ASSERT_EQ(topState->m_members.size(), 4u);
    // The initial and final states have no names here, so they can be reached only by position.
    EXPECT_EQ(topState->m_members[0]->GetKind(), MKind::PseudoState);
    const auto* final = dynamic_cast<const MPseudoState*>(topState->m_members[3]);
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_subKind, 6);
    EXPECT_EQ(OwnerOf(Named("Locked")), Named("Closed"));
    ASSERT_EQ(machine->m_relationships.size(), 3u);
    auto* t1 = dynamic_cast<MTransition*>(machine->m_relationships[0]);
    auto* t2 = dynamic_cast<MTransition*>(machine->m_relationships[1]);
    auto* t3 = dynamic_cast<MTransition*>(machine->m_relationships[2]);
    // All three casts are checked at once, before the first dereference; a null here would mean
    // that an edge came out as another class.
    ASSERT_TRUE(t1 && t2 && t3);
    // A transition drops the name it was given, here "ignored"; flows keep theirs, as the edge
    // cases show.
    EXPECT_EQ(U8(t1->GetName()), "");
    // The ends are compared with the elements' present uuids and not with "s1" and "s2", since
    // those ids were replaced during the read and the references must have followed.
    EXPECT_EQ(t1->m_sourceUuid, Named("Open")->GetUuid());
    EXPECT_EQ(t1->m_targetUuid, Named("Closed")->GetUuid());
    // An id in an attribute met before its vertex meets it at the end.
    EXPECT_EQ(t2->m_sourceUuid, Named("Later")->GetUuid());
    EXPECT_EQ(t2->m_targetUuid, Named("Open")->GetUuid());
    EXPECT_EQ(t3->m_sourceUuid, topState->m_members[0]->GetUuid());
    // The cast gives the list one element type; with MTransition* beside MElement* the loop would
    // not compile.
    for (const MElement* element : {top, Named("Open"), Named("Later"), static_cast<MElement*>(t1)})
        EXPECT_EQ(element->GetUuid().length(), 39u);
}

// The tool's own files: ends as uuid attributes, taken as they are.
TEST_F(Uml14Behaviour, TransitionEndsAsUuidAttributes)
{
    // Already in the form of the tool's uuids, so no question about replacing ids is prepared in
    // this test.
    const std::string a = "kv:0a000000-0000-4000-8000-00000000000a";
    const std::string b = "kv:0a000000-0000-4000-8000-00000000000b";
    // A lies inside the machine and B behind it, so the target is still unread when the transition
    // is met.
    ASSERT_TRUE(Read(Machine("<UML:SimpleState xmi.id=\"" + a + "\" name=\"A\"/>",
                             "<UML:Transition source=\"" + a + "\" target=\"" + b + "\"/>") +
                     "<UML:SimpleState xmi.id=\"" + b + "\" name=\"B\"/>",
                     false))
        << U8(m_task.errorText);
    auto* machine = dynamic_cast<MStateMachine*>(Named("Life"));
    // The size is checked in the same assertion because the next line takes the first relationship
    // without looking.
    ASSERT_TRUE(machine && machine->m_relationships.size() == 1u);
    const auto* transition = static_cast<MTransition*>(machine->m_relationships[0]);
    // Compared with the literal text of the file: in the tool's own files the ids must come
    // through unchanged.
    EXPECT_EQ(U8(transition->m_sourceUuid), a);
    EXPECT_EQ(U8(transition->m_targetUuid), b);
}

// One row of the edge table: the children of a transition element, and the kind and texts the
// resulting edge must have.
struct EdgeCase
{
    const char* label;
    std::string inner;  // the children of one transition named "go"
    int kind;
    // Empty for plain transitions although the element is always written as "go"; the flows expect
    // "go".
    const char* name;
    // Compared for transitions only, so a value in a flow's row would go unchecked.
    const char* trigger;
    const char* guard;
    const char* effect;
};

// Serves the same purpose as the other PrintTo functions: failures show the label.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.label; }

class Uml14Edge : public Uml14PartsTest, public ::testing::WithParamInterface<EdgeCase>
{};

TEST_P(Uml14Edge, ReadsTriggerGuardAndEffect)
{
    const EdgeCase& c = GetParam();
    // The stereotype is written for every case, which checks that it survives whichever kind of
    // edge the tag chooses.
    ASSERT_TRUE(Read(Machine("", "<UML:Transition xmi.id=\"" + kVertexId + "\" name=\"go\" stereotype=\"st\">" +
                                     c.inner + "</UML:Transition>")))
        << U8(m_task.errorText);
    MElement* edge = m_model->FindElement(kVertexId);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetKind(), c.kind);
    EXPECT_EQ(U8(edge->GetName()), c.name);
    EXPECT_EQ(U8(edge->m_stereotype), "st");
    // The tag is used up even when its value, such as "other", changes nothing.
    EXPECT_EQ(U8(Tag(edge, "__K_assotype")), "<none>");
    // The class of the edge decides which fields exist: a transition has a trigger, guard and
    // effect, and the flow branch checks guard and effect.
    if (const auto* transition = dynamic_cast<const MTransition*>(edge)) {
        EXPECT_EQ(U8(transition->m_trigger), c.trigger);
        EXPECT_EQ(U8(transition->m_guard), c.guard);
        EXPECT_EQ(U8(transition->m_effect), c.effect);
    } else {
        const auto* flow = dynamic_cast<const MActivityEdge*>(edge);
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(U8(flow->m_effect), c.effect);
        EXPECT_EQ(U8(flow->m_guard), c.guard);
    }
}

// Each text comes from a different spot: the trigger from the event's name, the guard from the
// body of its expression and the effect from the action inside the sequence. The guard's own name
// must not appear, and the entity in the body is decoded, giving "count > 0".
const std::string kFull =
    "<UML:Transition.trigger><UML:Event name=\"push\"/></UML:Transition.trigger>"
    "<UML:Transition.guard><UML:Guard name=\"unused\"><UML:Guard.expression>"
    "<UML:BooleanExpression language=\"OCL\" body=\"count &gt; 0\"/></UML:Guard.expression></UML:Guard>"
    "</UML:Transition.guard><UML:Transition.effect><UML:ActionSequence><UML:Action name=\"ring\"/>"
    "</UML:ActionSequence></UML:Transition.effect>";

// Takes any number of expressions. With an empty string the guard is still written, which gives
// the case of a guard that has nothing in it.
std::string Guard(const std::string& expressions)
{
    return "<UML:Transition.guard><UML:Guard><UML:Guard.expression>" + expressions +
           "</UML:Guard.expression></UML:Guard></UML:Transition.guard>";
}

// With two expressions the later one replaces the earlier: bodies "a" and then "b" leave the guard
// "b". An unknown __K_assotype value is treated like no tag at all, so the edge is a plain
// transition and loses its name.
INSTANTIATE_TEST_SUITE_P(
    Parts, Uml14Edge,
    ::testing::Values(
        EdgeCase{"nothing", "", MKind::Transition, "", "", "", ""},
        EdgeCase{"trigger guard effect", kFull, MKind::Transition, "", "push", "count > 0", "ring"},
        EdgeCase{"two expressions keep the last",
                 Guard("<UML:BooleanExpression body=\"a\"/><UML:Expression body=\"b\"/>"), MKind::Transition, "", "",
                 "b", ""},
        EdgeCase{"no expression", Guard(""), MKind::Transition, "", "", "", ""},
        EdgeCase{"body as element",
                 Guard("<UML:BooleanExpression><UML:Expression.body>x = 1</UML:Expression.body>"
                       "</UML:BooleanExpression>"),
                 MKind::Transition, "", "", "x = 1", ""},
        EdgeCase{"control flow keeps its name and effect",
                 ToolTag("__K_assotype", "controlflow") +
                     "<UML:Transition.effect><UML:ActionSequence><UML:Action name=\"log\"/></UML:ActionSequence>"
                     "</UML:Transition.effect>",
                 MKind::ControlFlow, "go", "", "", "log"},
        EdgeCase{"object flow", ToolTag("__K_assotype", "objectflow"), MKind::ObjectFlow, "go", "", "", ""},
        EdgeCase{"another tag value", ToolTag("__K_assotype", "other"), MKind::Transition, "", "", "", ""}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A guard written on a control flow is no transition's guard.
// A flow keeps its guard: the flows of other tools' activity graphs have them.
TEST_F(Uml14Behaviour, GuardOnAFlowIsTheFlowsGuard)
{
    // The transition has no id here, so it is reached through the machine's relationships.
    ASSERT_TRUE(Read(Machine("", "<UML:Transition name=\"f\">" + ToolTag("__K_assotype", "controlflow") +
                                     Guard("<UML:BooleanExpression body=\"x\"/>") + "</UML:Transition>"),
                     false))
        << U8(m_task.errorText);
    auto* machine = dynamic_cast<MStateMachine*>(Named("Life"));
    ASSERT_TRUE(machine && machine->m_relationships.size() == 1u);
    auto* flow = dynamic_cast<MActivityEdge*>(machine->m_relationships[0]);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(U8(flow->GetName()), "f");
    // The tag stands before the guard, so the edge is already known to be a flow when the guard's
    // expression is read, and the text must reach the flow's own field.
    EXPECT_EQ(U8(flow->m_guard), "x");
}

// An activity of the tool with its nodes and flows, as the tool writes it.
TEST_F(Uml14Behaviour, ActivityWithNodesAndFlows)
{
    const std::string start = "kv:0a000000-0000-4000-8000-0000000000a1";
    const std::string work = "kv:0a000000-0000-4000-8000-0000000000a2";
    // The activity stands alone, with no state machine around it, and its flow is written among
    // the substates instead of in a transitions element. The tag on the pseudostate makes it a
    // control node.
    ASSERT_TRUE(Read("<UML:CompositeState name=\"Handle order\">" + ToolTag("__K_cstype", "activity") +
                         "<UML:Namespace.ownedElement/><UML:CompositeState.substate>"
                         "<UML:PseudoState xmi.id=\"" + start + "\" kind=\"initial\">" + kControl +
                         "</UML:PseudoState><UML:ActionState xmi.id=\"" + work + "\" name=\"Pack\"/>"
                         "<UML:Transition name=\"begin\" source=\"" + start + "\" target=\"" + work + "\">" +
                         ToolTag("__K_assotype", "controlflow") + "</UML:Transition>"
                         "</UML:CompositeState.substate></UML:CompositeState>",
                     false))
        << U8(m_task.errorText);
    auto* activity = dynamic_cast<MContainer*>(Named("Handle order"));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->GetKind(), MKind::Activity);
    // Three children are written but two are members: the flow goes into the relationships, and
    // the empty ownedElement adds nothing.
    ASSERT_EQ(activity->m_members.size(), 2u);
    EXPECT_EQ(activity->m_members[0]->GetKind(), MKind::ControlNode);
    EXPECT_EQ(activity->m_members[1]->GetKind(), MKind::Action);
    ASSERT_EQ(activity->m_relationships.size(), 1u);
    const auto* flow = dynamic_cast<MActivityEdge*>(activity->m_relationships[0]);
    ASSERT_NE(flow, nullptr);
    // Both nodes keep the ids written in the file, so the ends can be compared with those strings
    // directly.
    EXPECT_EQ(U8(flow->m_sourceUuid), start);
    EXPECT_EQ(U8(flow->m_targetUuid), work);
}

} // namespace
