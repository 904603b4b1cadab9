// The one line that ends every import: what it did not read, by kind and
// count, the most frequent kind first.

#include "persistence/ImportSummary.h"

#include "model/MElementKind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a wxString into UTF-8 bytes in a std::string, so that the expectations below compare it
// with plain literals and a failure prints readable text.
std::string U8(const wxString& text) { return text.utf8_string(); }

TEST(ImportSummary, NothingLeftOutGivesNoText)
{
    ImportSummary summary;
    // A count of zero must leave no entry behind. If the kind were recorded anyway, the summary
    // would stop being empty and its text could list "0 diagrams".
    summary.Count("diagram", "diagrams", 0);
    EXPECT_TRUE(summary.IsEmpty());
    // The text is checked apart from IsEmpty(), because an empty summary must also drop the "Not
    // imported: " lead, not only the list after it.
    EXPECT_EQ(U8(summary.Text()), "");
}

// Counts of one kind add up wherever they were counted; the kinds are listed
// by their counts, those of equal count in the order they were first met,
// one of a kind in the singular.
TEST(ImportSummary, KindsAreListedByCountWithTheirOwnWords)
{
    ImportSummary summary;
    // Counted first but listed fourth: the order comes from the totals, here 3 + 2 = 5, and not
    // from the order of the calls.
    summary.Count("final state", "final states", 3);
    summary.Count("diagram", "diagrams", 8000);
    summary.Count("transition", "transitions", 215);
    // Without a third argument the call counts one, which the expected "1 stub state" shows.
    summary.Count("stub state", "stub states");
    // Joins the entry made above instead of starting a second one: 8000 + 840 = 8840, written as
    // "8,840".
    summary.Count("diagram", "diagrams", 840);
    summary.Count("activity graph vertex", "activity graph vertices", 321);
    summary.Count("final state", "final states", 2);
    // Ties with "stub state" at one. That kind was counted earlier, so it stays in front; a sort
    // that did not keep the order of equal counts could swap the two.
    summary.Count("synch state", "synch states");
    EXPECT_EQ(U8(summary.Text()), "Not imported: 8,840 diagrams, 321 activity graph vertices, 215 transitions, "
                                  "5 final states, 1 stub state, 1 synch state");
    // The lookup goes by the singular word and gives the plain total, without the grouping that
    // the text applies.
    EXPECT_EQ(summary.CountOf("diagram"), 8840u);
    // Asking for a kind that was never counted gives zero and is no error.
    EXPECT_EQ(summary.CountOf("requirement"), 0u);
}

// A nested read (a managed package, a Rose unit) adds its counts to those of
// the read around it.
TEST(ImportSummary, AddTakesInAnotherSummary)
{
    ImportSummary outer;
    outer.Count("diagram", "diagrams", 2);
    ImportSummary inner;
    inner.Count("diagram", "diagrams", 1);
    inner.Count("requirement", "requirements", 4);
    // Diagrams are in both summaries and become 2 + 1 = 3. Requirements are new to the outer one,
    // so their singular and plural must come across with the count. The merged list is ordered by
    // the new totals, which puts the 4 requirements ahead of the diagrams that the outer summary
    // met first.
    outer.Add(inner);
    EXPECT_EQ(U8(outer.Text()), "Not imported: 4 requirements, 3 diagrams");
}

struct CountCase
{
    std::size_t count;
    const char* text;
};

// Adds nothing to the base class; it exists so that the suite has a name and a parameter type of
// its own.
class ImportSummaryCount : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(ImportSummaryCount, IsGroupedByThousands)
{
    // FormatCount() is static, so the grouping is tested here without a summary or any words
    // around the number.
    EXPECT_EQ(U8(ImportSummary::FormatCount(GetParam().count)), GetParam().text);
}

// The values sit at the edges of the grouping: 999 has no comma and 1000 gets the first one, with
// its zeros kept. 100000 fills its leading group without a comma in front, and 1234567 needs two.
// Zero must give "0", not an empty text.
INSTANTIATE_TEST_SUITE_P(Counts, ImportSummaryCount,
                         ::testing::Values(CountCase{0, "0"}, CountCase{7, "7"}, CountCase{999, "999"},
                                           CountCase{1000, "1,000"}, CountCase{8840, "8,840"},
                                           CountCase{100000, "100,000"}, CountCase{1234567, "1,234,567"}));

} // namespace

namespace {

struct WordsCase
{
    // The input, spelled as a file spells it; the two fields after it are the expected results.
    const char* metaclass;
    const char* singular;
    const char* plural;
};

class ImportSummaryWords : public ::testing::TestWithParam<WordsCase>
{
};

// A metaclass of a file is named as the user reads it.
TEST_P(ImportSummaryWords, NameTheMetaclassForOneAndForMore)
{
    wxString singular;
    wxString plural;
    // One call fills both words through its reference arguments. They start empty, so a word left
    // unset fails the comparison below.
    ImportSummary::MetaclassWords(GetParam().metaclass, singular, plural);
    EXPECT_EQ(singular.utf8_string(), GetParam().singular);
    EXPECT_EQ(plural.utf8_string(), GetParam().plural);
}

// Rows that look alike guard different rules. "Key" takes a plain s while "Property" changes its
// y, because only a y after a consonant changes. "Status" becomes "statuses" although "Stimulus"
// becomes "stimuli", so the ending alone cannot decide. A run of capitals stays together, as in
// "UML diagram". In "foci of control" the irregular plural falls on the first noun, while
// "ObjectFlowState" has no joining word and changes its last.
INSTANTIATE_TEST_SUITE_P(
    Metaclasses, ImportSummaryWords,
    ::testing::Values(WordsCase{"Diagram", "diagram", "diagrams"}, WordsCase{"FinalState", "final state", "final states"},
                      WordsCase{"ClassifierRole", "classifier role", "classifier roles"},
                      WordsCase{"ActivityGraphVertex", "activity graph vertex", "activity graph vertices"},
                      WordsCase{"Class", "class", "classes"}, WordsCase{"Property", "property", "properties"},
                      WordsCase{"Key", "key", "keys"}, WordsCase{"Box", "box", "boxes"},
                      WordsCase{"Branch", "branch", "branches"}, WordsCase{"UMLDiagram", "UML diagram", "UML diagrams"},
                      WordsCase{"OpaqueAction", "opaque action", "opaque actions"},
                      // Nouns of the metamodels whose plurals follow no ending.
                      WordsCase{"Stimulus", "stimulus", "stimuli"},
                      WordsCase{"ComponentInstance", "component instance", "component instances"},
                      WordsCase{"Criterion", "criterion", "criteria"},
                      WordsCase{"Analysis", "analysis", "analyses"},
                      WordsCase{"SubsystemInstance", "subsystem instance", "subsystem instances"},
                      WordsCase{"Status", "status", "statuses"}, WordsCase{"Matrix", "matrix", "matrices"},
                      // A UML 1.4 association element is the element at its
                      // second end.
                      WordsCase{"A_context_raisedSignal", "signal", "signals"},
                      WordsCase{"A_stimulus_argument", "argument", "arguments"},
                      WordsCase{"A_constrainedElement_constraint", "constraint", "constraints"},
                      WordsCase{"A_participant_associationEnd", "association end", "association ends"},
                      // Underscores part words.
                      WordsCase{"Data_Value", "data value", "data values"},
                      WordsCase{"Module_Visibility_Relationship", "module visibility relationship",
                                "module visibility relationships"},
                      // A noun joined to a second one takes the plural.
                      WordsCase{"ClassifierInState", "classifier in state", "classifiers in state"},
                      WordsCase{"Focus_Of_Control", "focus of control", "foci of control"},
                      WordsCase{"ObjectFlowState", "object flow state", "object flow states"},
                      WordsCase{"EAStub", "EA stub", "EA stubs"},
                      WordsCase{"Requirement", "requirement", "requirements"}));

} // namespace

namespace {

// Every element kind of the model, as an import that could not place one
// names it in its summary ("Not imported: 2 use cases").
struct KindCase
{
    // Holds one of the MKind values, passed to ElementKindName() as a plain number.
    int kind;
    const char* singular;
    const char* plural;
};

class ImportSummaryKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(ImportSummaryKinds, AreNamedInTheUsersWordsForOneAndForMore)
{
    // The words are derived from the name the model gives the kind, so changing a name there can
    // change what the user reads here.
    const wxString name = ElementKindName(GetParam().kind);
    // Stops the case when the kind has only the placeholder name, since words made from it would
    // mean nothing. The number is printed because the name could not tell which kind failed.
    ASSERT_NE(name, "???") << GetParam().kind;
    wxString singular;
    wxString plural;
    ImportSummary::ElementKindWords(name, singular, plural);
    EXPECT_EQ(singular.utf8_string(), GetParam().singular);
    EXPECT_EQ(plural.utf8_string(), GetParam().plural);
    ImportSummary summary;
    summary.Count(singular, plural, 1);
    // Here the summary makes the words from the metaclass itself, while the line above passes them
    // in; both ways must feed the same list. Nine against one fixes the order for every row,
    // although the stimuli are counted second.
    summary.CountMetaclass("Stimulus", 9);
    EXPECT_EQ(summary.Text().utf8_string(), std::string("Not imported: 9 stimuli, 1 ") + GetParam().singular);
}

// Only kinds with a row here are checked, so a kind added to MKind needs a row too. The function
// at the end names each test after its kind, and GoogleTest accepts only unique names without
// spaces or punctuation, so a kind's name must keep to that.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ImportSummaryKinds,
    ::testing::Values(
        KindCase{MKind::Package, "package", "packages"}, KindCase{MKind::Class, "class", "classes"},
        KindCase{MKind::Interface, "interface", "interfaces"}, KindCase{MKind::Attribute, "attribute", "attributes"},
        KindCase{MKind::Operation, "operation", "operations"}, KindCase{MKind::Parameter, "parameter", "parameters"},
        KindCase{MKind::Note, "note", "notes"},
        KindCase{MKind::Generalization, "generalization", "generalizations"},
        KindCase{MKind::Realization, "realization", "realizations"},
        KindCase{MKind::Dependency, "dependency", "dependencies"},
        KindCase{MKind::Association, "association", "associations"},
        KindCase{MKind::AssociationEnd, "association end", "association ends"},
        KindCase{MKind::Constraint, "constraint", "constraints"},
        KindCase{MKind::Stereotype, "stereotype", "stereotypes"},
        KindCase{MKind::Datatype, "data type", "data types"}, KindCase{MKind::Actor, "actor", "actors"},
        KindCase{MKind::UseCase, "use case", "use cases"}, KindCase{MKind::Message, "message", "messages"},
        KindCase{MKind::SelfMessage, "self message", "self messages"},
        KindCase{MKind::ReturnMessage, "return message", "return messages"},
        KindCase{MKind::Link, "link", "links"}, KindCase{MKind::Transition, "transition", "transitions"},
        KindCase{MKind::State, "state", "states"}, KindCase{MKind::PseudoState, "pseudostate", "pseudostates"},
        KindCase{MKind::Action, "action", "actions"}, KindCase{MKind::Object, "object", "objects"},
        KindCase{MKind::Component, "component", "components"}, KindCase{MKind::Node, "node", "nodes"},
        KindCase{MKind::Collaboration, "collaboration", "collaborations"},
        KindCase{MKind::Statemachine, "state machine", "state machines"}, KindCase{MKind::Port, "port", "ports"},
        KindCase{MKind::ControlNode, "control node", "control nodes"},
        KindCase{MKind::Activity, "activity", "activities"},
        KindCase{MKind::CommunicationPath, "communication path", "communication paths"},
        KindCase{MKind::ControlFlow, "control flow", "control flows"},
        KindCase{MKind::ObjectFlow, "object flow", "object flows"},
        KindCase{MKind::InteractionUse, "interaction use", "interaction uses"},
        KindCase{MKind::Artifact, "artifact", "artifacts"}, KindCase{MKind::Diagram, "diagram", "diagrams"},
        KindCase{MKind::DiagramElement, "diagram element", "diagram elements"},
        KindCase{MKind::DiagramLine, "diagram line", "diagram lines"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return ElementKindName(info.param.kind).utf8_string(); });

} // namespace
