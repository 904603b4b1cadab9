// UML 1.3 files in the shapes other tools write, imported through the XMI
// manager into a package: the XMI 1.0 form with full metaclass names (values
// as child elements with text and with "xmi.value", references by
// "xmi.idref", ranges with their bounds as child elements, tagged values in
// both forms) and the XMI 1.1 form with "UML:" names. Each import is compared
// with the model picture kept next to its file.

#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"
#include "Uml13Dump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FixtureCase
{
    const char* file;
    const char* picture;
    // The answer to the question about foreign ids, when the reader asks it.
    int uuidAnswer;
    // What the import names as not read; empty when nothing.
    const char* leftOut;
};

class Uml13FixtureTest : public ::testing::TestWithParam<FixtureCase>
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
        m_oldFactory = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    }
    void TearDown() override
    {
        SetXmi1Interchange(m_oldFactory);
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    IXmi1Interchange* m_oldFactory = nullptr;
    kvtest::TempDir m_dir;
};

TEST_P(Uml13FixtureTest, ImportGivesTheExpectedModel)
{
    const FixtureCase& c = GetParam();
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile(wxString("xmi1/") + c.file), bytes));
    const wxString path = m_dir.File(c.file);
    ASSERT_TRUE(TextFile::WriteBytes(path, bytes));
    auto* target = dynamic_cast<MPackage*>(
        m_model->FindElement(m_model->NewSubPackage(m_model->GetRoot()->GetUuid())));
    ASSERT_NE(target, nullptr);
    target->SetName("Imported", true);
    if (c.uuidAnswer != 0)
        kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", c.uuidAnswer);
    if (*c.leftOut)
        kvtest::ThePrompt().ExpectMessageContaining(c.leftOut, "XMI Import warnings", wxOK);
    AX_XmiManager manager;
    ASSERT_TRUE(manager.ImportXmi(m_model.get(), target, path)) << manager.GetMessage().utf8_string();
    EXPECT_EQ(manager.GetLeftOut().Text().utf8_string(), c.leftOut);
    std::string expected;
    ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile(wxString("xmi1/") + c.picture), expected));
    EXPECT_EQ(uml13dump::Dump(*target), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, Uml13FixtureTest,
                         ::testing::Values(FixtureCase{"library_uml13_xmi10.xmi", "library_uml13_xmi10.dump", 0,
                                                       "Not imported: 1 interaction, 1 message, 1 state machine"},
                                           FixtureCase{"library_uml13_xmi11.xmi", "library_uml13_xmi11.dump", wxNO, ""}));

} // namespace
