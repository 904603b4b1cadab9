// The frame of an XMI 1.x export: header, content, extensions with their
// stubs, failures, the version 1.0, the yields of a long walk and the guard
// that keeps the model still while the writer yields.

#include "Xmi1ExportFixture.h"

#include "interchange/xmi1/AX_XmiGeneratorUML10.h"
#include "interchange/xmi1/AX_XmiGeneratorUML11.h"
#include "model/MAssociation.h"
#include "model/MGuard.h"
#include "model/MMessage.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MCollaboration.h"
#include "model/MPort.h"
#include "persistence/AX_XmiManager.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <wx/filename.h>

namespace {

using namespace xmi1test;

TEST(Xmi1WriterFactoryTest, MakesTheWriterOfEachVersion)
{
    AX_PTask task;
    AX_Xmi1Interchange& factory = AX_Xmi1Interchange::Instance();
    for (const char* version : {"1.1", "1.2", "1.3"})
        EXPECT_NE(dynamic_cast<AX_XmiGeneratorUML11*>(factory.CreateGenerator(version, task).get()), nullptr)
            << version;
    EXPECT_NE(dynamic_cast<AX_XmiGeneratorUML10*>(factory.CreateGenerator("1.0", task).get()), nullptr);
}

// Whatever version the root carries, the header reads the same, and the
// exporter texts an earlier import stored are replaced.
TEST_F(ExportTest, HeaderNamesThisToolAndTheMetamodelInOrder)
{
    for (const char* version : {"1.1", "1.2", "1.3"}) {
        m_model->m_exporter = "Other Tool";
        m_model->m_exporterVersion = "9.9";
        m_model->m_shortDescription = "Korvanta Model (Shop)";
        ASSERT_TRUE(Run(Root(), version)) << m_error;
        EXPECT_EQ(Written::Children(m_written.One("/XMI")),
                  (Strings{"XMI.header", "XMI.content", "XMI.extensions"}));
        xmlNodePtr header = m_written.One("/XMI/XMI.header");
        EXPECT_EQ(Written::Children(header), (Strings{"XMI.documentation", "XMI.metamodel"}));
        EXPECT_EQ(Written::Children(m_written.One("//XMI.documentation")),
                  (Strings{"XMI.exporter", "XMI.exporterVersion", "XMI.shortDescription"}));
        EXPECT_EQ(m_written.Count("//XMI.exporter[text()='Korvanta']"), 1u);
        EXPECT_EQ(m_written.Count("//XMI.exporterVersion[text()='6.1 (build 1401)']"), 1u);
        EXPECT_EQ(m_written.Count("//XMI.shortDescription[text()='Korvanta Model (Shop)']"), 1u);
        xmlNodePtr metamodel = m_written.One("//XMI.metamodel");
        EXPECT_EQ(Written::Attr(metamodel, "xmi.name"), "UML");
        EXPECT_EQ(Written::Attr(metamodel, "xmi.version"), "1.5");
        EXPECT_EQ(U8(m_model->m_exporter), "Korvanta");
        EXPECT_EQ(U8(m_model->m_exporterVersion), "6.1 (build 1401)");
    }
    // Without a short description there is no element for it.
    m_model->m_shortDescription.clear();
    ASSERT_TRUE(Run(Root()));
    EXPECT_EQ(m_written.Count("//XMI.shortDescription"), 0u);
}

TEST_F(ExportTest, ExtensionsCarryTheExtenderAndOneStubPerStereotypeName)
{
    struct Case
    {
        const char* extender;
        std::vector<const char*> stereotypes;  // of the classes
        bool port;
        Strings stubs;
    };
    const Case cases[] = {
        {"", {nullptr}, false, {}},
        {"Other", {nullptr}, false, {}},
        {"", {"entity", "entity", "control"}, false, {"entity", "control"}},
        {"", {nullptr}, true, {"__K_port"}},
        {"", {"entity"}, true, {"entity", "__K_port"}},
    };
    for (const Case& test : cases) {
        m_model = NewModel("Shop");
        MModel::SetCurrent(m_model.get());
        m_model->m_extender = test.extender;
        for (const char* stereotype : test.stereotypes) {
            MClass* cls = AddClass(Root(), "C");
            if (stereotype)
                cls->SetStereotype(stereotype);
        }
        if (test.port)
            Add(static_cast<MContainer*>(Root()->m_members.front()), new MPort("in"));
        ASSERT_TRUE(Run(Root())) << m_error;
        xmlNodePtr extensions = m_written.One("/XMI/XMI.extensions");
        EXPECT_EQ(Written::Attr(extensions, "xmi.extender"), *test.extender ? test.extender : "<none>");
        Strings stubs;
        for (xmlNodePtr stub : m_written.All("/XMI/XMI.extensions/UML:ImportedElements/UML:ElementStub"))
            stubs.push_back(Written::Attr(stub, "xmi.id"));
        EXPECT_EQ(stubs, test.stubs) << test.stereotypes.size();
        if (test.stubs.empty()) {
            EXPECT_TRUE(Written::Children(extensions).empty());
        }
    }
}

// A stereotype text that is the uuid of an element of the model names an
// element of the document: no stub.
TEST_F(ExportTest, StereotypeGivenByAnElementUuidGetsNoStub)
{
    MClass* marker = AddClass(Root(), "Marker");
    AddClass(Root(), "User")->SetStereotype(marker->GetUuid());
    ASSERT_TRUE(Run(Root()));
    Strings stubs;
    for (xmlNodePtr stub : m_written.All("//UML:ElementStub"))
        stubs.push_back(Written::Attr(stub, "xmi.id"));
    EXPECT_EQ(stubs, Strings{});
}

TEST_F(ExportTest, FirstOfTwoFailuresIsKept)
{
    // A faulty model: both ends of an association claim another kind. The
    // second end is still written, but its failure is not recorded.
    MClass* a = AddClass(Root(), "A");
    auto* association = Add(Root(), new MAssociation(MKind::Association, "ab"));
    association->m_end1.SetTypeUuid(a->GetUuid(), false);
    association->m_end1.m_kind = MKind::Note;
    association->m_end2.m_kind = MKind::Port;
    EXPECT_FALSE(Run(Root()));
    EXPECT_EQ(m_error, "type mismatch - Note");
    EXPECT_EQ(m_trace, "");
    EXPECT_EQ(m_written.Count("//UML:Association/UML:Association.connection/UML:AssociationEnd"), 2u);
    // The export stops there: no extensions.
    EXPECT_EQ(m_written.Count("/XMI/XMI.extensions"), 0u);
}

TEST_F(ExportTest, FailureWithoutTextIsTracedWithTheElement)
{
    MClass* order = AddClass(Root(), "Order");
    MAttribute* id = AddAttribute(order, "id");
    AX_PTask task;
    task.model = m_model.get();
    task.package = Root();
    AX_XmiGeneratorUML11 writer(task);
    xmlNodePtr node = xmlNewNode(nullptr, BAD_CAST "holder");
    EXPECT_FALSE(writer.WriteOwnedElements(node, id, wxString()));
    EXPECT_EQ(U8(writer.GetErrorText()), "Element is not a container");
    EXPECT_EQ(U8(writer.GetErrorTrace()), "generation failed for element: \n  kind: Attribute\n  name: " +
                                              U8(id->GetQualifiedName()) + "\n  uuid: " + U8(id->GetUuid()));
    writer.ReportFailure("Generation error!", order);
    EXPECT_EQ(U8(writer.GetErrorText()), "Element is not a container");
    // Frame operations given no node.
    AX_PTask other;
    AX_XmiGeneratorUML11 second(other);
    xmlNodePtr none = nullptr;
    EXPECT_FALSE(second.WriteExtensions(none));
    EXPECT_EQ(U8(second.GetErrorText()), "node points to NULL (#163)");
    EXPECT_FALSE(second.WriteHeader(none));
    EXPECT_EQ(U8(second.GetErrorText()), "node points to NULL (#163)");
    xmlFreeNode(node);
}

// Version 1.0 is refused with a message saying so, after the header.
TEST_F(ExportTest, Version10FailsWithAMessage)
{
    AddClass(Root(), "Order");
    EXPECT_FALSE(Run(Root(), "1.0"));
    EXPECT_EQ(m_error, "XMI 1.0 export is not supported");
    EXPECT_EQ(m_written.Count("/XMI/XMI.header"), 1u);
    EXPECT_TRUE(Written::Children(m_written.One("/XMI/XMI.content")).empty());

    kvtest::TempDir dir;
    AX_XmiManager manager;
    const wxString path = dir.File("out.xmi");
    EXPECT_FALSE(manager.ExportXmi(m_model.get(), Root(), path, "1.0"));
    EXPECT_EQ(U8(manager.GetMessage()), "ERROR: XMI 1.0 export is not supported\nTRACE: \n");
    EXPECT_FALSE(wxFileName::FileExists(path));
}

// The exported package and the features of classes are written without the
// dispatcher: 1,200 classes give yields before the 502nd and the 1,003rd.
TEST_F(ExportTest, LongWalkYieldsEveryFiveHundredElements)
{
    MPackage* package = Add(Root(), new MPackage("many"));
    for (int i = 0; i < 1200; ++i) {
        MClass* cls = AddClass(package, wxString::Format("C%d", i));
        AddAttribute(cls, "a");
    }
    const int before = kvtest::ThePrompt().YieldCount();
    ASSERT_TRUE(Run(package)) << m_error;
    EXPECT_EQ(kvtest::ThePrompt().YieldCount() - before, 2);
    EXPECT_EQ(m_written.Count("//UML:Class"), 1200u);
    // Saving each class shows its name.
    EXPECT_EQ(U8(kvtest::ThePrompt().StatusTexts().back()), "Saving class C1199");
}

// What the event loop starts while the writer yields (a command that would
// change the model) is refused: the writer holds pointers into the model.
class CommandDuringYieldPrompt : public kvtest::FakePrompt
{
public:
    void Yield() override
    {
        ++yields;
        MGuard command;
        if (!command.MayProceed())
            ++refused;
    }
    int yields = 0;
    int refused = 0;
};

TEST_F(ExportTest, CommandsStartedDuringTheExportsYieldsAreRefused)
{
    kvtest::UseInstantSleep();
    for (int i = 0; i < 600; ++i)
        AddClass(Root(), wxString::Format("C%d", i));
    CommandDuringYieldPrompt prompt;
    IPrompt* before = SetPrompt(&prompt);
    kvtest::TempDir dir;
    AX_XmiManager manager;
    const bool ok = manager.ExportXmi(m_model.get(), Root(), dir.File("out.xmi"), "1.2");
    SetPrompt(before);
    ASSERT_TRUE(ok) << U8(manager.GetMessage());
    EXPECT_GE(prompt.yields, 1);
    EXPECT_EQ(prompt.refused, prompt.yields);
    // After the export a command runs again.
    MGuard after;
    EXPECT_TRUE(after.MayProceed());
}

// Every export is well-formed whatever control characters the model's texts
// hold: such a character is written as U+FFFD, as in every file written.
TEST_F(ExportTest, CharactersXmlCannotHoldAreWrittenAsReplacementCharacters)
{
    MClass* cls = AddClass(Root(), wxString("Bad") + wxUniChar(1) + "Name");
    cls->SetDocumentation(wxString("line\tone\nline") + wxUniChar(0x1B) + "two" + wxUniChar(0xFFFF));
    cls->SetTaggedValue(wxString("k") + wxUniChar(0x0B), "v<&>\"" + wxString(wxUniChar(0xE9)));
    ASSERT_TRUE(Run(Root()));
    ASSERT_TRUE(m_written.WellFormed()) << m_written.Text();
    xmlNodePtr written = ById(cls->GetUuid());
    EXPECT_EQ(Written::Attr(written, "name"), "Bad\xEF\xBF\xBDName");
    EXPECT_EQ(Written::Tags(written),
              (Strings{"k\xEF\xBF\xBD=v<&>\"\xC3\xA9",
                       "__K_documentation=line\tone\nline\xEF\xBF\xBDtwo\xEF\xBF\xBD"}));
    // The model keeps its texts.
    EXPECT_EQ(cls->GetName(), wxString("Bad") + wxUniChar(1) + "Name");
}

} // namespace
