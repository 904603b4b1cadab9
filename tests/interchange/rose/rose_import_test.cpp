/*
 * Feeds small petal texts to AX_RoseImport and compares what comes out: a text dump of the model,
 * the importer's log and its summary of what was left out. Most model tests wrap their objects
 * with LogicalView, write them to model.mdl, register the prompts they expect, run the import and
 * then look elements up by path below the root. ImportModels does these steps for input that must
 * import without a warning; tests that expect warnings do them by hand. The mapping functions for
 * multiplicities, codes and stereotypes are called directly, without a file or a model.
 */
#include "RoseImportFixture.h"

#include "model/MState.h"

#include <algorithm>

namespace {

// Takes up exactly one line of the file. The line numbers in the expected warnings count it, so
// another line break here would shift them all.
const std::string kHeader = "(object Petal version 50 charSet 0)\n";

// A Logical View package holding the given objects.
std::string LogicalView(const std::string& models, const std::string& presentations = "")
{
    return kHeader + "(object Design \"Logical View\" quid \"D0\"\n"
                     " root_category (object Class_Category \"Logical View\" quid \"P0\"\n"
                     "  logical_models (list unit_reference_list\n" +
           models + ")\n  logical_presentations (list unit_reference_list\n" + presentations + ")))\n";
}

class RoseImportElements : public RoseImportTest
{
protected:
    // Imports into the emptied root and returns the dump of the Logical View.
    wxString ImportModels(const std::string& models, const std::string& presentations = "")
    {
        Root()->Clear();
        const wxString path = Write("model.mdl", LogicalView(models, presentations));
        // Must come before the import, which raises the question while it runs.
        ExpectUuidQuestion();
        AX_RoseImport importer;
        EXPECT_TRUE(Import(importer, path)) << importer.Log();
        // Input given to this helper has to import with an empty log. A test whose input leaves
        // something out cannot use it.
        EXPECT_EQ(U8(importer.Log()), "");
        MElement* view = Find("DesignView");
        // A missing view comes back as text, so the caller's comparison fails with a readable
        // message instead of following a null pointer.
        return view ? Dump(view) : wxString("no DesignView");
    }
};

TEST_F(RoseImportElements, ClassesMembersAndActors)
{
    // The documentation uses the petal form for long text, each line led by a bar, here with CR LF
    // ends. The byte E9 is an accented e in the single-byte Western character set and has to
    // arrive as the two UTF-8 bytes C3 A9.
    const wxString dump = ImportModels(
        "(object Class \"Shop\" quid \"C1\" documentation\n|Sells things.\r\n|Caf\xe9.\r\n\n"
        " class_attributes (list class_attribute_list\n"
        "  (object ClassAttribute \"name\" quid \"A1\" type \"String\" initv \"\\\"x\\\"\")\n"
        "  (object ClassAttribute \"code\" quid \"A2\" exportControl \"Implementation\"))\n"
        " operations (list Operations\n"
        "  (object Operation \"open\" quid \"O1\" opExportControl \"Public\" result \"bool\"\n"
        "   parameters (list Parameters (object Parameter \"when\" quid \"R1\" type \"Date\")))))\n"
        "(object Class \"Buyer\" quid \"C2\" stereotype \"Actor\")\n"
        "(object Class \"Payment\" quid \"C3\" stereotype \"Interface\")\n"
        "(object Class \"$UNNAMED$7\" quid \"C4\" cardinality \"0..n\")\n");
    // An attribute without exportControl gets visibility 3, the code for Private, while
    // Implementation gives 0 and Public 1. The Actor and Interface stereotypes choose the
    // element's kind and also stay on it in lower case. A name starting with $UNNAMED$ becomes an
    // empty name, and the cardinality 0..n becomes 0..*.
    EXPECT_EQ(U8(dump), "Package 'DesignView'\n"
                        "  Class 'Shop' doc=Sells things.\n"
                        "Caf\xc3\xa9.\n"
                        "    Attribute 'name' vis=3 type=String value=\"x\"\n"
                        "    Attribute 'code' vis=0\n"
                        "    Operation 'open' vis=1 type=bool\n"
                        "      Parameter 'when' type=Date\n"
                        "  Actor 'Buyer' <<actor>>\n"
                        "  Interface 'Payment' <<interface>>\n"
                        "  Class '' mult=0..*\n");
    // The dump shows only the stereotype's text. This checks that the model also holds a
    // stereotype of that name for interfaces.
    EXPECT_FALSE(Model().FindStereotypeUuid("interface", StereotypeBaseKind(MKind::Interface)).empty());
}

struct MultiplicityCase
{
    const char* in;
    const char* out;
};

class RoseMultiplicity : public ::testing::TestWithParam<MultiplicityCase> {};

TEST_P(RoseMultiplicity, FollowsTheTable)
{
    EXPECT_EQ(U8(AX_RoseImport::MapMultiplicity(GetParam().in)), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoseMultiplicity,
                         ::testing::Values(MultiplicityCase{"1..1", "1"}, MultiplicityCase{"0..n", "0..*"},
                                           MultiplicityCase{"1..n", "1..*"}, MultiplicityCase{"n", "*"},
                                           MultiplicityCase{"2..5", "2..5"}, MultiplicityCase{" 3 ", "3"},
                                           MultiplicityCase{"", ""}));

// One row for any of three lookups; the table text says which function receives the input.
struct CodeCase
{
    const char* table;
    const char* in;
    int out;
};

class RoseCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(RoseCodes, FollowTheTables)
{
    const wxString table = GetParam().table;
    // Any table name other than export and concurrency ends up at IsTrueText, so a further table
    // needs a branch of its own here. The result of IsTrueText is compared as a number, 1 for true
    // and 0 for false.
    const int code = table == "export" ? AX_RoseImport::ExportControlCode(GetParam().in)
                     : table == "concurrency" ? AX_RoseImport::ConcurrencyCode(GetParam().in)
                                              : AX_RoseImport::IsTrueText(GetParam().in);
    EXPECT_EQ(code, GetParam().out);
}

// The last two rows fix that the truth test is case-sensitive: TRUE counts, True does not.
INSTANTIATE_TEST_SUITE_P(Cases, RoseCodes,
                         ::testing::Values(CodeCase{"export", "Public", 1}, CodeCase{"export", "Protected", 2},
                                           CodeCase{"export", "Private", 3}, CodeCase{"export", "Implementation", 0},
                                           CodeCase{"concurrency", "Guarded", 1},
                                           CodeCase{"concurrency", "Synchronous", 2},
                                           CodeCase{"concurrency", "Active", 0}, CodeCase{"true", "TRUE", 1},
                                           CodeCase{"true", "True", 0}));

TEST(RoseStereotype, MapsRoseWordsAndDropsBooleans)
{
    EXPECT_EQ(U8(AX_RoseImport::MapStereotype("Interface")), "interface");
    EXPECT_EQ(U8(AX_RoseImport::MapStereotype("Actor")), "actor");
    // A boolean word in the stereotype's place is not a stereotype and must leave the element
    // without one.
    EXPECT_EQ(U8(AX_RoseImport::MapStereotype("TRUE")), "");
    EXPECT_EQ(U8(AX_RoseImport::MapStereotype(" entity ")), "entity");
}

// Role, inheritance and uses objects in the tests below refer to these classes through quidu, so
// the quids CA and CB must stay as they are.
const char* const kTwoClasses = "(object Class \"A\" quid \"CA\")\n(object Class \"B\" quid \"CB\")\n";

struct RoleCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    const char* firstRole;   // properties of the role at A
    const char* secondRole;  // properties of the role at B
    const char* ends;        // the association's ends in the dump
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoleCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one the import fixture already has.
class RoseRoles : public RoseImportElements, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(RoseRoles, EndsFollowPrincipalAndAggregation)
{
    const RoleCase& c = GetParam();
    const wxString dump = ImportModels(std::string(kTwoClasses) +
                                       "(object Association \"uses\" quid \"S1\" roles (list role_list\n"
                                       " (object Role \"a\" quid \"RA\" quidu \"CA\" " +
                                       c.firstRole +
                                       ")\n"
                                       " (object Role \"b\" quid \"RB\" quidu \"CB\" " +
                                       c.secondRole + ")))\n");
    const int at = dump.Find("Association 'uses'");
    // Stops here if the association is absent, because the not-found value would otherwise be used
    // as a position in the next line.
    ASSERT_NE(at, wxNOT_FOUND) << U8(dump);
    // Compares just the association's own line, so the classes listed around it do not matter.
    EXPECT_EQ(U8(dump.Mid(at).BeforeFirst('\n')), std::string("Association 'uses' ") + c.ends);
}

// With no principal role the second role becomes the first end, so B comes before A; is_principal
// on the first role puts A first. Aggregation and multiplicity stay with the role that carries
// them. In the last case, A is an aggregate held By Reference and gets agg=1, while B has no
// containment and gets agg=2. Only B is navigable, and its cardinality n reads *.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoseRoles,
    ::testing::Values(
        RoleCase{"NoPrincipal", "", "", "(B#1 'b'  agg=0 nav=0) (A#2 'a'  agg=0 nav=0)"},
        RoleCase{"FirstPrincipal", "is_principal TRUE", "",
                 "(A#1 'a'  agg=0 nav=0) (B#2 'b'  agg=0 nav=0)"},
        RoleCase{"ByReferenceThenComposite", "Containment \"By Reference\" is_aggregate TRUE cardinality \"1..n\"",
                 "is_aggregate TRUE is_navigable TRUE cardinality \"n\"",
                 "(B#1 'b' * agg=2 nav=1) (A#2 'a' 1..* agg=1 nav=0)"}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

TEST_F(RoseImportElements, RelationshipUnderAClassIsFiledInTheClass)
{
    const wxString dump = ImportModels(std::string(kTwoClasses) +
                                       "(object Class \"C\" quid \"CC\" superclasses (list inheritance_relationship_list\n"
                                       " (object Inheritance_Relationship quid \"G1\" quidu \"CA\"))\n"
                                       " used_nodes (list uses_relationship_list\n"
                                       " (object Uses_Relationship quid \"U1\" label \"calls\" quidu \"CB\")))\n");
    // Each relationship is filed in the class whose petal object lists it, and that class is its
    // source. The numbers after # are given in the order in which ids are first met, the target
    // before the source: A gets 1 and C gets 2, then C keeps 2 in the next line and B gets 3.
    EXPECT_EQ(U8(dump), "Package 'DesignView'\n"
                        "  Class 'A'\n"
                        "  Class 'B'\n"
                        "  Class 'C'\n"
                        "    Generalization '' C#2 -> A#1\n"
                        "    Dependency 'calls' C#2 -> B#3\n");
}

TEST_F(RoseImportElements, StartStateOwnsItsTransitionsAndEverythingElse)
{
    // The transition T0 names S1, which is defined only after it, so targets have to be resolved
    // across the whole file and not just backwards.
    const wxString dump = ImportModels(
        "(object State_Machine \"life\" quid \"SM\"\n"
        " states (list States\n"
        "  (object State \"$UNNAMED$0\" quid \"S0\" type \"StartState\"\n"
        "   transitions (list transition_list\n"
        "    (object State_Transition quid \"T0\" label \"go\" supplier \"Open\" quidu \"S1\"\n"
        "     event (object Event \"start\") action (object action \"init\"))))\n"
        "  (object State \"Open\" quid \"S1\" type \"Normal\"\n"
        "   transitions (list transition_list\n"
        "    (object State_Transition quid \"T1\" condition \"done\" quidu \"S2\"))\n"
        "   statemachine (object State_Machine \"inner\"\n"
        "    states (list States (object State \"Busy\" quid \"S3\"))))\n"
        "  (object State \"$UNNAMED$2\" quid \"S2\" type \"EndState\")\n"
        "  (object Decision \"which\" quid \"S4\")))\n");
    // Each transition lies in its source state, with event, condition and action between the
    // brackets: T0 has no condition and reads start||init, T1 has only a condition and reads
    // |done|. The inner state machine gets no element of its own; its state Busy goes straight
    // into Open. The start state, the end state and the decision all become pseudostates, told
    // apart by subkinds 0, 6 and 5.
    EXPECT_EQ(U8(dump), "Package 'DesignView'\n"
                        "  Statemachine 'life'\n"
                        "    PseudoState '' subkind=0\n"
                        "      Transition 'go' PseudoState#2 -> Open#1 [start||init]\n"
                        "    State 'Open'\n"
                        "      State 'Busy'\n"
                        "      Transition '' Open#1 -> PseudoState#3 [|done|]\n"
                        "    PseudoState '' subkind=6\n"
                        "    PseudoState 'which' subkind=5\n");
    auto* machine = dynamic_cast<MContainer*>(Find("DesignView/life"));
    ASSERT_NE(machine, nullptr);
    auto* start = dynamic_cast<MContainer*>(machine->m_members[0]);
    ASSERT_NE(start, nullptr);
    // The dump cannot show which object the model's lookup returns. It must be the very
    // pseudostate that stands in the tree, and the transition must name that one as its owner.
    EXPECT_EQ(Model().FindElement(start->GetUuid()), start);
    EXPECT_EQ(Tag(*start, "____k_pseudo"), "");
    EXPECT_EQ(start->m_relationships[0]->GetOwnerUuid(), start->GetUuid());
}

TEST_F(RoseImportElements, PseudoStateTakesTheStatesNestedElementsToo)
{
    const wxString dump = ImportModels(
        "(object State_Machine \"m\" quid \"SM\" states (list States\n"
        "  (object State \"h\" quid \"S0\" type \"History\"\n"
        "   statemachine (object State_Machine \"x\" states (list States (object State \"In\" quid \"S5\"))))))\n");
    // The nested machine is dissolved for a pseudostate as well, so the state In becomes a direct
    // child of h.
    EXPECT_EQ(U8(dump), "Package 'DesignView'\n"
                        "  Statemachine 'm'\n"
                        "    PseudoState 'h' subkind=1\n"
                        "      State 'In'\n");
    const MElement* inner = Find("DesignView/m/h/In");
    ASSERT_NE(inner, nullptr);
    // Being in the member list is not enough: the nested state must also be found through its uuid
    // and must name the pseudostate as its owner.
    EXPECT_EQ(Model().FindElement(inner->GetUuid()), inner);
    EXPECT_EQ(inner->GetOwnerUuid(), Find("DesignView/m/h")->GetUuid());
}

// Two objects with a link each. The first link leads from a to b and carries a message in either
// direction; the second leads from b back to b. The mechanism has no name, only the reference @50,
// by which a diagram can point to it. Object b names no class.
const char* const kCollaboration =
    "(object Class \"Shop\" quid \"CS\")\n"
    "(object Mechanism @50 quid \"M1\" logical_models (list unit_reference_list\n"
    " (object Object \"a\" quid \"OA\" quidu \"CS\" multi TRUE collaborators (list link_list\n"
    "  (object Link quid \"L1\" supplier \"b\" quidu \"OB\" messages (list Messages\n"
    "   (object Message \"ping\" quid \"G1\" dir \"FromClientToSupplier\")\n"
    "   (object Message \"pong\" quid \"G2\" dir \"ToClientFromSupplier\")))))\n"
    " (object Object \"b\" quid \"OB\" collaborators (list link_list\n"
    "  (object Link quid \"L2\" supplier \"b\" quidu \"OB\" messages (list Messages\n"
    "   (object Message \"self\" quid \"G3\" dir \"FromClientToSupplier\")))))))\n";

TEST_F(RoseImportElements, MessagesTakeTheirLinksEndsAndDirection)
{
    const wxString dump = ImportModels(kCollaboration,
                                       "(object InteractionDiagram \"checkout\" mechanism_ref @50 quid \"I1\"\n"
                                       " items (list diagram_item_list))\n");
    // The collaboration takes its name from the diagram that refers to it, and the diagram is
    // filed inside it and not in the package. Messages leave their links and become members of the
    // collaboration. FromClientToSupplier runs from the object that owns the link to the supplier,
    // and ToClientFromSupplier runs the other way, so pong goes from b to a. A link with the same
    // object at both ends gives a SelfMessage.
    EXPECT_EQ(U8(dump), "Package 'DesignView'\n"
                        "  Class 'Shop'\n"
                        "  Collaboration 'checkout'\n"
                        "    Object 'a' mult=* of Shop#1\n"
                        "    Object 'b' of -\n"
                        "    Message 'ping' a#3 -> b#2\n"
                        "    Message 'pong' b#2 -> a#3\n"
                        "    SelfMessage 'self' b#2 -> b#2\n"
                        "    Diagram 'checkout' diagramkind=8\n");
}

// A message names the operation it calls by its quid; the "no operation"
// quid the export writes for a message without one names nothing.
TEST_F(RoseImportElements, MessageCallsTheOperationItNames)
{
    // The returned dump is not needed, since the called operation is checked on the elements
    // themselves. The helper still insists on an empty log.
    ImportModels("(object Class \"Shop\" quid \"CS\" operations (list Operations\n"
                 " (object Operation \"pay\" quid \"OP\")))\n"
                 "(object Mechanism @50 quid \"M1\" logical_models (list unit_reference_list\n"
                 " (object Object \"a\" quid \"OA\" quidu \"CS\" collaborators (list link_list\n"
                 "  (object Link quid \"L1\" supplier \"b\" quidu \"OB\" messages (list Messages\n"
                 "   (object Message \"ping\" quid \"G1\" quidu \"OP\" dir \"FromClientToSupplier\")\n"
                 "   (object Message \"pong\" quid \"G2\" quidu \"000000000000\"\n"
                 "    dir \"ToClientFromSupplier\")))))\n"
                 " (object Object \"b\" quid \"OB\" quidu \"CS\")))\n",
                 "(object InteractionDiagram \"checkout\" mechanism_ref @50 quid \"I1\"\n"
                 " items (list diagram_item_list))\n");
    const auto* shop = dynamic_cast<const MClass*>(Find("DesignView/Shop"));
    ASSERT_NE(shop, nullptr);
    const MElement* pay = shop->OperationAt(0);
    const MElement* ping = Find("DesignView/checkout/ping");
    const MElement* pong = Find("DesignView/checkout/pong");
    ASSERT_NE(pay, nullptr);
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(pong, nullptr);
    // A message keeps the operation it calls as its type uuid. That is the uuid the operation has
    // in the model, not the quid written in the file.
    EXPECT_EQ(U8(ping->m_typeUuid.ToString()), U8(pay->GetUuid()));
    EXPECT_TRUE(pong->m_typeUuid.empty());
}

TEST_F(RoseImportElements, SequenceDiagramWithoutItsCollaborationIsNotAdded)
{
    Root()->Clear();
    const wxString path =
        Write("model.mdl", LogicalView("", "(object InteractionDiagram \"lost\" mechanism_ref @9 quid \"I1\")\n"));
    ExpectUuidQuestion();
    // The first warning carries the line of the element that failed, the closing summary the last
    // line of the file.
    const wxString warning = "(W) Line: 7 -- Cannot add Diagram 'lost' on Package 'DesignView', last uuid: I1\n"
                             "(W) Line: 8 -- Not imported: 1 diagram, last uuid: I1";
    ExpectWarningsBox(warning);
    AX_RoseImport importer;
    // Leaving elements out is reported through the log and the warnings box; the import as a whole
    // still succeeds.
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(warning));
    EXPECT_EQ(Find("DesignView/lost"), nullptr);
}

TEST_F(RoseImportElements, DiagramOfAMechanismThatWasNotAddedIsNotAddedEither)
{
    // The mechanism cannot go into the state and is dropped; the diagram
    // naming it must not be put into the dropped mechanism, where it would
    // never reach the model (and never be freed).
    Root()->Clear();
    const wxString path = Write(
        "model.mdl",
        LogicalView("(object State \"s\" quid \"S1\"\n"
                    " nested (list (object Mechanism @10 quid \"M1\")\n"
                    "  (object InteractionDiagram \"talk\" mechanism_ref @10 quid \"I1\"))))\n"));
    ExpectUuidQuestion();
    const wxString warning = "(W) Line: 6 -- Cannot add Collaboration '' on State 's', last uuid: M1\n"
                             "(W) Line: 7 -- Cannot add Diagram 'talk' on State 's', last uuid: I1\n"
                             "(W) Line: 10 -- Not imported: 1 collaboration, 1 diagram, last uuid: I1";
    ExpectWarningsBox(warning);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(warning));
    auto* state = dynamic_cast<MContainer*>(Find("DesignView/s"));
    ASSERT_NE(state, nullptr);
    // Both lists are checked because members and diagrams are kept apart: the mechanism would show
    // up in the first, the diagram in the second.
    EXPECT_TRUE(state->m_members.empty());
    EXPECT_TRUE(state->m_diagrams.empty());
}

// The summary names the kinds left out in the user's words and plurals.
TEST_F(RoseImportElements, KindsThatCannotBeAddedAreNamedInWords)
{
    Root()->Clear();
    const wxString path = Write("model.mdl", LogicalView("(object State \"s\" quid \"S1\"\n"
                                                         " nested (list (object UseCase \"u1\" quid \"U1\")\n"
                                                         "  (object UseCase \"u2\" quid \"U2\"))))\n"));
    ExpectUuidQuestion();
    // Only the summary is compared, so the wording of the other warnings may change without
    // touching this test.
    kvtest::ThePrompt().ExpectMessageContaining("Not imported: 2 use cases, last uuid: U2", ".MDL Import Warnings");
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_TRUE(importer.Log().EndsWith("Not imported: 2 use cases, last uuid: U2")) << U8(importer.Log());
    // LeftOut gives the bare summary, while the log adds the line number before it and the last
    // uuid after it.
    EXPECT_EQ(U8(importer.LeftOut().Text()), "Not imported: 2 use cases");
}

// A petal object that the import has no words of its own for is named by its
// class word in the user's words, never by the word itself.
struct PassedOverCase
{
    const char* name;
    // Just the class word of the object; the test adds the quid.
    const char* object;   // the object inside the class
    const char* summary;
};

void PrintTo(const PassedOverCase& c, std::ostream* os) { *os << c.name; }

class RosePassedOverObjects : public RoseImportTest, public ::testing::WithParamInterface<PassedOverCase>
{
};

TEST_P(RosePassedOverObjects, AreNamedInTheUsersWords)
{
    Root()->Clear();
    // The object is written twice with different quids, so that the summary has to count to two
    // and use the plural.
    const wxString path =
        Write("model.mdl", LogicalView(std::string("(object Class \"C\" quid \"C1\"\n  external_docs (list list\n") +
                                       "   (object " + GetParam().object + " quid \"X1\")\n" + "   (object " +
                                       GetParam().object + " quid \"X2\")))\n"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessageContaining(GetParam().summary, ".MDL Import Warnings");
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.LeftOut().Text()), GetParam().summary);
}

// Words are split at a capital inside the word as well as at underscores, and put in lower case:
// externalDoc gives external docs, Instantiation_Relationship gives instantiation relationships.
INSTANTIATE_TEST_SUITE_P(
    ClassWords, RosePassedOverObjects,
    ::testing::Values(PassedOverCase{"OneWord", "externalDoc", "Not imported: 2 external docs"},
                      PassedOverCase{"Underscores", "Instantiation_Relationship", "Not imported: 2 instantiation relationships"}),
    [](const ::testing::TestParamInfo<PassedOverCase>& info) { return std::string(info.param.name); });

TEST_F(RoseImportElements, QuidDefinedTwiceGivesTheSecondElementAUuidOfItsOwn)
{
    Root()->Clear();
    // A and B share the quid Q1, and C inherits from Q1, so the reference could mean either of
    // them.
    const wxString path = Write("model.mdl", LogicalView("(object Class \"A\" quid \"Q1\")\n"
                                                         "(object Class \"B\" quid \"Q1\")\n"
                                                         "(object Class \"C\" quid \"Q2\" superclasses (list x\n"
                                                         " (object Inheritance_Relationship quid \"G\" quidu \"Q1\")))\n"));
    ExpectUuidQuestion();
    const wxString warning =
        "(W) Line: 6 -- Quid Q1 defined twice; the second element gets a new uuid, last uuid: Q1";
    ExpectWarningsBox(warning);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(warning));
    const MElement* a = Find("DesignView/A");
    const MElement* b = Find("DesignView/B");
    ASSERT_TRUE(a && b);
    // Both classes are kept, under different uuids, and each uuid must lead back to its own
    // element. With a shared uuid, one of the two could not be looked up.
    EXPECT_NE(a->GetUuid(), b->GetUuid());
    EXPECT_EQ(Model().FindElement(a->GetUuid()), a);
    EXPECT_EQ(Model().FindElement(b->GetUuid()), b);
    const auto* c = static_cast<const MContainer*>(Find("DesignView/C"));
    ASSERT_EQ(c->m_relationships.size(), 1u);
    // The reference to the doubled quid goes to the first element that used it, here A. The size
    // check above makes the access to the first relationship valid.
    EXPECT_EQ(static_cast<const MDirectedRelationship*>(c->m_relationships[0])->m_targetUuid, a->GetUuid());
}

} // namespace
