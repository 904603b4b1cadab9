// Files of other tools as they really come, through the XMI manager's import
// road, each in tests/data/xmi1/faults: every element they hold is imported
// or named in a warning, none changes its kind, and every file written from
// them gives each id once. Also files exported from a model and imported back
// into it, and import, export and import again of a whole file.

#include "interchange/xmi1/AX_Xmi1Interchange.h"
#include "Xmi1ModelDump.h"

#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MControlNode.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MPseudoState.h"
#include "model/MTransition.h"
#include "model/MStereotype.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/RepeatedXmiIds.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

std::vector<std::string> RepeatedIds(const wxString& path)
{
    return kvtest::RepeatedXmiIds(path);
}

class Xmi1ForeignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_oldFactory = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
        NewModel();
    }
    void TearDown() override
    {
        SetXmi1Interchange(m_oldFactory);
        m_model.reset();
        MModel::SetCurrent(m_old);
    }
    void NewModel()
    {
        if (m_model)
            MModel::SetCurrent(m_old);
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
    }
    MPackage* NewSubPackage()
    {
        return dynamic_cast<MPackage*>(m_model->FindElement(m_model->NewSubPackage(m_model->GetRoot()->GetUuid())));
    }
    static wxString Fixture(const char* name) { return kvtest::DataFile(wxString("xmi1/faults/") + name); }
    bool Import(const wxString& path, MPackage* target = nullptr)
    {
        AX_XmiManager manager;
        const bool ok = manager.ImportXmi(m_model.get(), target ? target : m_model->GetRoot(), path);
        m_message = manager.GetMessage();
        m_warnings = manager.GetWarnings();
        return ok;
    }
    // Exports the package as XMI 1.2 into the temporary directory; every
    // file written is checked for repeated ids.
    wxString Export(MPackage* package, const char* name)
    {
        const wxString path = m_dir.File(name);
        AX_XmiManager manager;
        EXPECT_TRUE(manager.ExportXmi(m_model.get(), package, path, "1.2")) << U8(manager.GetMessage());
        EXPECT_EQ(RepeatedIds(path), std::vector<std::string>()) << name;
        return path;
    }
    void ExpectWarningsBox() { kvtest::ThePrompt().ExpectMessageContaining("was imported with these warnings", "XMI Import warnings", wxOK); }
    void ExpectUuidQuestion(int answer = wxYES)
    {
        kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", answer);
    }
    std::vector<MElement*> AllNamed(const wxString& name, const MElement* from = nullptr)
    {
        std::vector<MElement*> found;
        const auto* container = dynamic_cast<const MContainer*>(from ? from : m_model->GetRoot());
        if (!container)
            return found;
        for (const ChildList* list : {&container->m_members, &container->m_relationships})
            for (MElement* child : *list) {
                if (child->GetName() == name)
                    found.push_back(child);
                for (MElement* inner : AllNamed(name, child))
                    found.push_back(inner);
            }
        return found;
    }
    MElement* Named(const wxString& name)
    {
        const std::vector<MElement*> found = AllNamed(name);
        EXPECT_EQ(found.size(), 1u) << U8(name);
        return found.empty() ? nullptr : found[0];
    }
    std::string Warnings() const
    {
        std::string text;
        for (const wxString& line : m_warnings)
            text += U8(line) + "\n";
        return text;
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    IXmi1Interchange* m_oldFactory = nullptr;
    kvtest::TempDir m_dir;
    wxString m_message;
    std::vector<wxString> m_warnings;
};

// The stereotype of an interface, given by reference to a stereotype further
// on, leaves it an interface; a class takes the stereotype it names.
TEST_F(Xmi1ForeignTest, InterfaceWithAStereotypeStaysAnInterface)
{
    ExpectUuidQuestion();
    ExpectWarningsBox();
    ASSERT_TRUE(Import(Fixture("interface_stereotypes.xmi"))) << U8(m_message);
    for (const char* name : {"Drawable", "Scalable"}) {
        MElement* element = Named(name);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetKind(), MKind::Interface) << name;
        EXPECT_EQ(U8(element->m_stereotype), "interface") << name;
    }
    ASSERT_NE(Named("Circle"), nullptr);
    EXPECT_EQ(Named("Circle")->GetKind(), MKind::Class);
    EXPECT_EQ(U8(Named("Circle")->m_stereotype), "entity");
    EXPECT_EQ(Warnings(), "The Interface 'Drawable' keeps its kind; its stereotype 'remote' was not kept\n"
                          "The Interface 'Scalable' keeps its kind; its stereotype 'remote' was not kept\n");
}

// The same class written twice under one id is read once; the copy is named
// in one warning with its line and the file's id, and references to the id
// reach the one read.
TEST_F(Xmi1ForeignTest, ElementWrittenTwiceIsReadOnce)
{
    ExpectUuidQuestion();
    ExpectWarningsBox();
    ASSERT_TRUE(Import(Fixture("repeated_ids.xmi"))) << U8(m_message);
    EXPECT_EQ(Warnings(), "Skipped UML:Class 'Order' at line 21: a copy of the element at line 12 (id 'EAID_11')\n");
    auto* order = dynamic_cast<MClass*>(Named("Order"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->m_attributes.size(), 1u);
    auto* places = dynamic_cast<MAssociation*>(Named("places"));
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->m_end2.m_typeUuid, order->GetUuid());
    EXPECT_EQ(places->m_end1.m_typeUuid, Named("Customer")->GetUuid());
    Export(m_model->GetRoot(), "repeated.xmi");
}

// Elements without an id, and different elements under one id, each get a
// uuid of their own; a reference to the shared id means the first of them.
// The export of what was read gives every id once.
TEST_F(Xmi1ForeignTest, ElementsWithoutOrSharingAnIdGetUuidsOfTheirOwn)
{
    ExpectUuidQuestion();
    ASSERT_TRUE(Import(Fixture("ids_missing_and_shared.xmi"))) << U8(m_message);
    EXPECT_EQ(Warnings(), "");
    std::vector<wxString> uuids;
    for (const char* name : {"Point", "Line", "Shape", "Area", "solids", "Cube"}) {
        MElement* element = Named(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(m_model->FindElement(element->GetUuid()), element) << name;
        uuids.push_back(element->GetUuid());
    }
    std::sort(uuids.begin(), uuids.end());
    EXPECT_EQ(std::unique(uuids.begin(), uuids.end()), uuids.end());
    EXPECT_EQ(Named("Area")->GetKind(), MKind::Interface);
    EXPECT_EQ(Named("solids")->GetKind(), MKind::Package);
    auto* generalization = dynamic_cast<MGeneralization*>(m_model->GetRoot()->m_relationships.empty()
                                                              ? nullptr
                                                              : m_model->GetRoot()->m_relationships.back());
    ASSERT_NE(generalization, nullptr);
    EXPECT_EQ(generalization->m_sourceUuid, Named("Shape")->GetUuid());
    const wxString path = Export(m_model->GetRoot(), "shared.xmi");
    // And the written file reads back whole.
    NewModel();
    ASSERT_TRUE(Import(path)) << U8(m_message);
    for (const char* name : {"Point", "Line", "Shape", "Area", "solids", "Cube"})
        EXPECT_NE(Named(name), nullptr) << name;
}

// An event directly under a package and an attribute under a classifier role
// are skipped, each with a warning naming it and its line; the rest of the
// file is imported.
TEST_F(Xmi1ForeignTest, ElementsInPlacesTheReaderDoesNotHandleAreSkipped)
{
    ExpectUuidQuestion();
    ExpectWarningsBox();
    ASSERT_TRUE(Import(Fixture("misplaced_elements.xmi"))) << U8(m_message);
    EXPECT_EQ(Warnings(), "Skipped UML:Event 'timeout' at line 12 inside Package 'Vending'\n"
                          "Skipped UML:Attribute 'cash' at line 18 inside Object 'till'\n");
    for (const char* name : {"Machine", "Coin", "Sale", "till"})
        EXPECT_NE(Named(name), nullptr) << name;
}

struct CollaborationCase
{
    const char* file;
    int uuidAnswer;  // 0: no question
    const char* leftOut;  // what the import names as not read
};

class Xmi1CollaborationTest : public Xmi1ForeignTest, public ::testing::WithParamInterface<CollaborationCase>
{
};

// Classes, interfaces and associations that a UML 1.3 collaboration owns are
// imported, into the collaboration where the model allows it or else into
// its owner, with the association between them.
TEST_P(Xmi1CollaborationTest, ItsClassesInterfacesAndAssociationsAreImported)
{
    if (GetParam().uuidAnswer)
        ExpectUuidQuestion(GetParam().uuidAnswer);
    if (*GetParam().leftOut)
        kvtest::ThePrompt().ExpectMessageContaining(GetParam().leftOut, "XMI Import warnings", wxOK);
    ASSERT_TRUE(Import(Fixture(GetParam().file))) << U8(m_message);
    for (const char* name : {"Register", "Receipt", "Printer"})
        EXPECT_NE(Named(name), nullptr) << name;
    ASSERT_NE(Named("Printer"), nullptr);
    EXPECT_EQ(Named("Printer")->GetKind(), MKind::Interface);
    auto* prints = dynamic_cast<MAssociation*>(Named("prints"));
    ASSERT_NE(prints, nullptr);
    EXPECT_EQ(prints->m_end1.m_typeUuid, Named("Printer")->GetUuid());
    EXPECT_EQ(prints->m_end2.m_typeUuid, Named("Receipt")->GetUuid());
}

INSTANTIATE_TEST_SUITE_P(Files, Xmi1CollaborationTest,
                         ::testing::Values(CollaborationCase{"uml13_collaboration_xmi10.xmi", 0,
                                                             "Not imported: 1 classifier role"},
                                           CollaborationCase{"uml13_collaboration_xmi11.xmi", wxYES, ""}));

// An association class becomes a class with its features and an association
// of the same name between its ends.
TEST_F(Xmi1ForeignTest, AssociationClassBecomesAClassAndAnAssociation)
{
    ExpectUuidQuestion();
    ASSERT_TRUE(Import(Fixture("association_class.xmi"))) << U8(m_message);
    EXPECT_EQ(Warnings(), "");
    std::vector<MElement*> enrolment = AllNamed("Enrolment");
    ASSERT_EQ(enrolment.size(), 2u);
    auto* cls = dynamic_cast<MClass*>(enrolment[0]->GetKind() == MKind::Class ? enrolment[0] : enrolment[1]);
    auto* association = dynamic_cast<MAssociation*>(enrolment[0]->GetKind() == MKind::Class ? enrolment[1] : enrolment[0]);
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(association, nullptr);
    ASSERT_EQ(cls->m_attributes.size(), 1u);
    EXPECT_EQ(U8(cls->m_attributes[0]->GetName()), "grade");
    EXPECT_EQ(association->m_end1.m_typeUuid, Named("Student")->GetUuid());
    EXPECT_EQ(U8(association->m_end1.m_multiplicity), "*");
    EXPECT_EQ(association->m_end2.m_typeUuid, Named("Course")->GetUuid());
    EXPECT_NE(cls->GetUuid(), association->GetUuid());
    Export(m_model->GetRoot(), "association_class.xmi");
}

// A file whose elements all stand under a wrapper no reader knows imports
// nothing, and says so instead of reporting success.
TEST_F(Xmi1ForeignTest, FileThatYieldsNoElementSaysNothingWasImported)
{
    EXPECT_FALSE(Import(Fixture("unknown_wrapper.xmi")));
    EXPECT_EQ(U8(m_message), "Nothing was imported: the file holds no element that this program reads.\n");
}

// Elements of another file ("href") are references, never new elements of
// their own: no empty package or class appears for them.
TEST_F(Xmi1ForeignTest, ProxiesOfAnotherFileMakeNoElements)
{
    const MPackage* root = m_model->GetRoot();
    const std::size_t before = root->m_members.size();
    ExpectUuidQuestion();
    ASSERT_TRUE(Import(Fixture("href_proxies.xmi"))) << U8(m_message);
    EXPECT_NE(Named("Invoice"), nullptr);
    for (const MElement* member : root->m_members)
        EXPECT_FALSE(member->GetName().empty()) << U8(member->GetKindName());
    EXPECT_EQ(root->m_members.size(), before + 1);
}

// The file of another tool imported, exported as XMI 1.2 and imported again
// into a new model gives the same elements; the export gives every id once.
TEST_F(Xmi1ForeignTest, ImportExportImportGivesTheSameModel)
{
    const wxString source = kvtest::DataFile("xmi1/shipping_other_tool.xmi");
    MPackage* first = NewSubPackage();
    ExpectUuidQuestion();
    ASSERT_TRUE(Import(source, first)) << U8(m_message);
    const std::string before = U8(kvtest::ModelDump(*m_model).Dump(first));
    const wxString written = Export(first, "shipping_12.xmi");

    NewModel();
    MPackage* second = NewSubPackage();
    ASSERT_TRUE(Import(written, second)) << U8(m_message);
    EXPECT_EQ(Warnings(), "");
    EXPECT_EQ(U8(kvtest::ModelDump(*m_model).Dump(second)), before);
    Export(second, "shipping_12_again.xmi");
}

// A file exported from this model imports back into it beside the elements
// it was made from: those that the model holds get new uuids, references
// follow them, and nobody is asked about uuids or told of a clash.
TEST_F(Xmi1ForeignTest, ExportedFileImportsBackIntoTheSameModel)
{
    MPackage* original = NewSubPackage();
    ExpectUuidQuestion();
    ASSERT_TRUE(Import(kvtest::DataFile("xmi1/shipping_other_tool.xmi"), original)) << U8(m_message);
    const std::string before = U8(kvtest::ModelDump(*m_model).Dump(original));
    const wxString written = Export(original, "shipping_back.xmi");
    for (int round = 0; round < 2; ++round) {
        MPackage* copy = NewSubPackage();
        ASSERT_TRUE(Import(written, copy)) << U8(m_message);
        EXPECT_EQ(Warnings(), "");
        EXPECT_EQ(U8(kvtest::ModelDump(*m_model).Dump(copy)), before) << round;
        // No element of the copy is one of the original's.
        for (const MElement* member : copy->m_members)
            EXPECT_EQ(AllNamed(member->GetName(), original).size(), 1u) << U8(member->GetName());
    }
    EXPECT_EQ(U8(kvtest::ModelDump(*m_model).Dump(original)), before);
    Export(m_model->GetRoot(), "whole_model.xmi");
}

// File > Open of another tool's XMI 1.2 file names that tool instead of
// claiming the file was written by this program's 3.x.
TEST_F(Xmi1ForeignTest, OpeningAnotherToolsFileNamesThatTool)
{
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile("xmi1/library_other_tool.xmi"), bytes));
    const wxString path = m_dir.File("library.xmi");
    ASSERT_TRUE(TextFile::WriteBytes(path, bytes));
    ExpectUuidQuestion(wxNO);
    kvtest::ThePrompt().ExpectMessage("This file was written by Sketcher UML, not by Korvanta.\nWhen you save the "
                                      "model, it will be stored in Korvanta's own format.\n",
                                      "Information", wxOK);
    kvtest::ThePrompt().ExpectMessageContaining("organize existing relationships", "Converting Old Model", wxNO);
    AX_XmiManager manager;
    m_model->SetFileName(path);
    ASSERT_TRUE(manager.LoadModel(m_model.get(), m_model->GetRoot(), path, false)) << U8(manager.GetMessage());
    EXPECT_TRUE(m_model->IsOldFormat());
    m_model->CloseFiles();
}

// File > Open of another tool's XMI 1.x file reads what Import reads: an XMI
// 1.0 file, and a file whose misplaced elements the rules of the program's
// own model files would stop at, open with what Import gives and the same
// warnings.
TEST_F(Xmi1ForeignTest, OpeningAnotherToolsFileReadsWhatImportReads)
{
    struct Case
    {
        const char* file;
        const char* exporter;
        bool uuidQuestion;
        const char* leftOut;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"uml13_collaboration_xmi10.xmi", "Modeller", false, "Not imported: 1 classifier role",
         {"Register", "Receipt", "Printer"}},
        {"misplaced_elements.xmi", "Sketcher UML", true, "Not imported: 1 event, 1 attribute",
         {"Machine", "Coin", "Sale", "till"}},
    };
    for (const Case& c : cases) {
        NewModel();
        std::string bytes;
        ASSERT_TRUE(TextFile::ReadBytes(Fixture(c.file), bytes));
        const wxString path = m_dir.File(wxString("opened_") + c.file);
        ASSERT_TRUE(TextFile::WriteBytes(path, bytes));
        if (c.uuidQuestion)
            ExpectUuidQuestion(wxYES);
        kvtest::ThePrompt().ExpectMessageContaining(wxString("This file was written by ") + c.exporter,
                                                    "Information", wxOK);
        kvtest::ThePrompt().ExpectMessageContaining(c.leftOut, "XMI Open warnings", wxOK);
        kvtest::ThePrompt().ExpectMessageContaining("organize existing relationships", "Converting Old Model", wxNO);
        AX_XmiManager manager;
        m_model->SetFileName(path);
        ASSERT_TRUE(manager.LoadModel(m_model.get(), m_model->GetRoot(), path, false))
            << c.file << ": " << U8(manager.GetMessage());
        EXPECT_EQ(U8(manager.GetNotice()), c.leftOut) << c.file;
        for (const char* name : c.names)
            EXPECT_NE(Named(name), nullptr) << c.file << " " << name;
        m_model->CloseFiles();
        kvtest::ThePrompt().VerifyAndClear();
    }
}

} // namespace

namespace {

// A UML 1.4 activity graph as another tool writes it becomes the model's
// activity: its top state stands for the activity, action states become
// actions, the initial, decision and final states and the object flow state
// control nodes, its transitions control flows (object flows where an object
// flow state is an end) with their guards. A state machine's final state and
// submachine state are read; what the model has no kind for is named in the
// summary.
TEST_F(Xmi1ForeignTest, ActivityGraphBecomesAnActivityWithItsNodesAndFlows)
{
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessageContaining("Not imported: 1 partition, 1 stub state, 1 synch state",
                                                "XMI Import warnings", wxOK);
    ASSERT_TRUE(Import(kvtest::DataFile("xmi1/roundtrip/uml14_activity_graph.xmi"))) << U8(m_message);
    auto* activity = dynamic_cast<MContainer*>(Named("Checkout"));
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->GetKind(), MKind::Activity);
    struct Node
    {
        int kind;
        const char* name;
        int nodeKind;  // -1: not a control node
    };
    const Node nodes[] = {{MKind::ControlNode, "", 2},         {MKind::Action, "Pick items", -1},
                          {MKind::ControlNode, "paid?", 0},    {MKind::Action, "Ship", -1},
                          {MKind::ControlNode, "Invoice", 5}, {MKind::ControlNode, "", 3}};
    ASSERT_EQ(activity->m_members.size(), std::size(nodes));
    for (std::size_t i = 0; i < std::size(nodes); ++i) {
        const MElement* member = activity->m_members[i];
        EXPECT_EQ(member->GetKind(), nodes[i].kind) << i;
        EXPECT_EQ(U8(member->GetName()), nodes[i].name) << i;
        if (nodes[i].nodeKind >= 0) {
            const auto* control = dynamic_cast<const MControlNode*>(member);
            ASSERT_NE(control, nullptr) << i;
            EXPECT_EQ(control->m_nodeKind, nodes[i].nodeKind) << i;
        }
    }
    // Flows in the file's order, each from one node to the next but the
    // decision's, which goes to "Ship" under its guard.
    const int flowKinds[] = {MKind::ControlFlow, MKind::ControlFlow, MKind::ControlFlow, MKind::ObjectFlow,
                             MKind::ObjectFlow};
    const std::pair<int, int> ends[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    ASSERT_EQ(activity->m_relationships.size(), std::size(flowKinds));
    for (std::size_t i = 0; i < std::size(flowKinds); ++i) {
        const auto* flow = dynamic_cast<const MActivityEdge*>(activity->m_relationships[i]);
        ASSERT_NE(flow, nullptr) << i;
        EXPECT_EQ(flow->GetKind(), flowKinds[i]) << i;
        EXPECT_EQ(flow->m_sourceUuid, activity->m_members[ends[i].first]->GetUuid()) << i;
        EXPECT_EQ(flow->m_targetUuid, activity->m_members[ends[i].second]->GetUuid()) << i;
        EXPECT_EQ(U8(flow->m_guard), i == 2 ? "paid" : "") << i;
    }

    auto* machine = dynamic_cast<MContainer*>(Named("Door"));
    ASSERT_NE(machine, nullptr);
    ASSERT_EQ(machine->m_members.size(), 1u);
    auto* top = static_cast<MContainer*>(machine->m_members[0]);
    ASSERT_EQ(top->m_members.size(), 4u);
    EXPECT_EQ(U8(top->m_members[2]->GetName()), "Locking");
    EXPECT_EQ(top->m_members[2]->GetKind(), MKind::State);
    const auto* final = dynamic_cast<const MPseudoState*>(top->m_members[3]);
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_subKind, 6);
    ASSERT_EQ(machine->m_relationships.size(), 4u);
    const auto* locking = dynamic_cast<const MTransition*>(machine->m_relationships[1]);
    ASSERT_NE(locking, nullptr);
    EXPECT_EQ(U8(locking->m_trigger), "lock");
    EXPECT_EQ(locking->m_targetUuid, top->m_members[2]->GetUuid());
}

} // namespace

namespace {

// Enterprise Architect types members by ids of elements outside the file (its
// stubs): an attribute, a parameter and a return take the stub's name as
// their type text, or the file's "type" tag where no stub names the id; the
// raw id is never the type.
TEST_F(Xmi1ForeignTest, MembersTypedByStubsTakeTheStubsName)
{
    for (const int answer : {wxYES, wxNO}) {
        NewModel();
        ExpectUuidQuestion(answer);
        ASSERT_TRUE(Import(kvtest::DataFile("xmi1/roundtrip/ea_stub_types.xmi"))) << U8(m_message);
        auto* parcel = dynamic_cast<MClass*>(Named("Parcel"));
        ASSERT_NE(parcel, nullptr);
        ASSERT_EQ(parcel->m_attributes.size(), 3u);
        const char* const types[] = {"CodeType", "DateTime", "Measure"};
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(U8(parcel->m_attributes[i]->m_typeText), types[i]) << answer << " " << i;
        ASSERT_EQ(parcel->m_operations.size(), 1u);
        const MElement* find = parcel->m_operations[0].get();
        EXPECT_EQ(U8(find->m_typeText), "Person") << answer;
        ASSERT_EQ(find->m_parameters.size(), 1u);
        EXPECT_EQ(U8(find->m_parameters[0]->m_typeText), "DateTime") << answer;
    }
}

} // namespace
