// XMI 2.x files of other tools that hold no model of the form this program
// reads (an Eclipse UML2 model, Papyrus' .di and .notation files): Import and
// Open refuse them in one message that says what the file is, and nothing of
// the model changes. The files in tests/data/xmi/foreign are written in the
// shapes those tools write.

#include "XmiTestSupport.h"

#include "persistence/AX_XmiFileStore.h"
#include "support/FakePrompt.h"
#include "support/ModelKindCounts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xmitest;

struct ForeignCase
{
    const char* label;
    const char* file;  // below tests/data/xmi/foreign
    const char* found;  // what the message says the file is
};

void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.label; }

class ForeignXmi2Test : public ::testing::TestWithParam<ForeignCase>
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model.NameRoot("Shop");
        auto* order = Add(m_model.Root(), new MClass(MKind::Class, "Order"));
        AddAttribute(order, "total");
        m_model->m_exporter = "Korvanta";
        m_before = kvtest::CountKinds(m_model.Root());
    }
    wxString Fixture() const { return kvtest::DataFile(wxString("xmi/foreign/") + GetParam().file); }
    std::string Expected(const char* tail) const
    {
        return std::string("The file is not one that Korvanta reads: it is ") + GetParam().found +
               ", and holds no UML model of the form that Korvanta reads and writes.\n" + tail;
    }
    void ExpectModelUnchanged()
    {
        EXPECT_EQ(kvtest::CountKinds(m_model.Root()), m_before);
        EXPECT_EQ(m_model.Root()->GetName(), "Shop");
        EXPECT_EQ(m_model->m_exporter, "Korvanta");
    }

    TestModel m_model;
    kvtest::KindCounts m_before;
};

TEST_P(ForeignXmi2Test, ImportSaysWhatTheFileIsAndChangesNothing)
{
    AX_XmiManager manager;
    EXPECT_FALSE(manager.ImportXmi(&m_model.Model(), m_model.Root(), Fixture()));
    EXPECT_EQ(manager.GetMessage().utf8_string(), Expected(""));
    EXPECT_EQ(manager.GetMessage().Find("TRACE"), wxNOT_FOUND);
    ExpectModelUnchanged();
}

TEST_P(ForeignXmi2Test, OpenIsRefusedBeforeTheOpenModelIsClosed)
{
    AX_XmiFileStore store;
    wxString message;
    EXPECT_FALSE(store.CanOpen(Fixture(), message));
    EXPECT_EQ(message.utf8_string(), Expected(""));
    // Read anyway, the file gives no model either.
    TestModel other;
    AX_XmiManager manager;
    EXPECT_FALSE(manager.LoadModel(&other.Model(), other.Root(), Fixture(), false));
    EXPECT_EQ(manager.GetMessage().utf8_string(), Expected(""));
    other->CloseFiles();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignXmi2Test,
    ::testing::Values(
        ForeignCase{"EclipseUml2Model", "library.uml",
                    "XMI 2.0, root element uml:Model of the namespace http://www.eclipse.org/uml2/3.0.0/UML"},
        ForeignCase{"PapyrusDi", "model.di",
                    "XMI 2.0, root element xmi:XMI of the namespace http://www.omg.org/XMI, holding no element"},
        ForeignCase{"PapyrusSashDi", "sash.di",
                    "XMI 2.0, root element di:SashWindowsMngr of the namespace "
                    "http://www.eclipse.org/papyrus/0.7.0/sashdi"},
        ForeignCase{"PapyrusNotation", "model.notation",
                    "XMI 2.0, root element xmi:XMI of the namespace http://www.omg.org/XMI, holding "
                    "notation:Diagram of the namespace http://www.eclipse.org/gmf/runtime/1.0.2/notation"},
        // Versions no reader here takes, and none at all, are named the same
        // way.
        ForeignCase{"Version2013", "library2013.uml",
                    "XMI 20131001, root element xmi:XMI of the namespace http://www.omg.org/spec/XMI/20131001, "
                    "holding uml:Model of the namespace http://www.eclipse.org/uml2/5.0.0/UML"},
        ForeignCase{"NoVersion", "library_no_version.uml",
                    "a file without an XMI version, root element uml:Model of the namespace "
                    "http://www.eclipse.org/uml2/5.0.0/UML"}));

// The program's own model files and files of tools that write the same
// records are opened as before.
TEST(ForeignXmi2, OwnAndSameRecordFilesCanBeOpened)
{
    AX_XmiFileStore store;
    for (const char* file : {"xmi/minimal.golden.xkvd", "xmi/foreign36.xmi"}) {
        wxString message;
        EXPECT_TRUE(store.CanOpen(kvtest::DataFile(file), message)) << file << " " << message;
    }
}

} // namespace

namespace {

// An XMI 2.1 file of another tool that writes the same records is imported,
// and what it holds that the reader does not take (records of other
// metaclasses, the tool's diagrams in its own extension) is named by kind and
// count in the import's summary and its warnings box.
TEST(ForeignXmi2, ImportNamesTheRecordsAndDiagramsItLeftOut)
{
    xmitest::TestModel model;
    model.NameRoot("Mine");
    auto* target = xmitest::Add(model.Root(), new MPackage("target"));
    kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", wxYES);
    kvtest::ThePrompt().ExpectMessageContaining("Not imported: 2 diagrams, 1 information flow", "XMI Import warnings");
    AX_XmiManager manager;
    ASSERT_TRUE(manager.ImportXmi(&model.Model(), target, kvtest::DataFile("xmi/ea_xmi21_library.xmi")))
        << manager.GetMessage();
    EXPECT_EQ(manager.GetLeftOut().Text().utf8_string(), "Not imported: 2 diagrams, 1 information flow");
    MElement* book = model->FindElementByName("Book");
    ASSERT_NE(book, nullptr);
    EXPECT_NE(model->FindElementByName("Lend"), nullptr);
    // UML 2's actions of other metaclasses are the model's actions.
    MElement* checkOut = model->FindElementByName("Check out");
    ASSERT_NE(checkOut, nullptr);
    EXPECT_EQ(checkOut->m_kind, MKind::Action);
}

} // namespace
