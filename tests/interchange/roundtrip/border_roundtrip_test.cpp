// Files of other tools carried through every border of the program: each
// fixture is imported into a new model (as Import does into the root), saved
// and reopened; exported, the export imported into a new model, saved and
// reopened. At every step the model holds the same number of elements of
// every kind, no written file gives one id twice, reopening a saved model
// asks no question, and the first import names exactly what it left out.
//
// To add a file: put it under tests/data and add a row to kCases (its format,
// the answer to the uuid question its ids raise, the summary of what its
// import leaves out).

#include "interchange/xmi1/AX_Xmi1Interchange.h"

#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "support/FakePrompt.h"
#include "support/ModelKindCounts.h"
#include "support/RepeatedXmiIds.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string U8(const wxString& text) { return text.utf8_string(); }

enum class Format { Xmi1 };

struct BorderCase
{
    const char* fixture;  // below tests/data
    Format format;
    // The answer to the foreign-uuid question of the first import; 0 when the
    // file's ids raise none.
    int uuidAnswer;
    // What the first import says it left out; empty when nothing.
    const char* leftOut;
    // Whether the first import has warnings besides (its warnings box is
    // shown then even when it left nothing out).
    bool warns;
    // The exports that the file goes through after its import.
    std::vector<Format> exports;
};

void PrintTo(const BorderCase& c, std::ostream* out) { *out << c.fixture; }

// One model as the program holds it: current while it is worked on.
class HeldModel
{
public:
    // A new model as an import into the root starts one: emptied, with the
    // standard stereotypes.
    HeldModel() : m_model(std::make_unique<MModel>()), m_previous(MModel::SetCurrent(m_model.get()))
    {
        m_model->InitNewModel();
        m_model->GetRoot()->Clear();
        m_model->AddStandardStereotypes();
    }
    ~HeldModel()
    {
        m_model->CloseFiles();
        MModel::SetCurrent(m_previous);
    }
    HeldModel(const HeldModel&) = delete;
    HeldModel& operator=(const HeldModel&) = delete;

    MModel& Model() { return *m_model; }
    MPackage* Root() { return m_model->GetRoot(); }

private:
    std::unique_ptr<MModel> m_model;
    MModel* m_previous;
};

class BorderRoundTrip : public ::testing::TestWithParam<BorderCase>
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_oldFactory = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    }
    void TearDown() override { SetXmi1Interchange(m_oldFactory); }

    // Reads the file into the model's root; `leftOut` gets the import's
    // summary.
    bool Import(Format format, HeldModel& model, const wxString& path, wxString& leftOut)
    {
        switch (format) {
        case Format::Xmi1: {
            AX_XmiManager manager;
            const bool ok = manager.ImportXmi(&model.Model(), model.Root(), path);
            m_message = manager.GetMessage();
            leftOut = manager.GetLeftOut().Text();
            return ok;
        }
        }
        return false;
    }
    // Writes the model's root in the format; the written file must give
    // every id once.
    wxString Export(Format format, HeldModel& model, const std::string& name)
    {
        const wxString path = m_dir.File(name);
        switch (format) {
        case Format::Xmi1: {
            AX_XmiManager manager;
            EXPECT_TRUE(manager.ExportXmi(&model.Model(), model.Root(), path, "1.2")) << U8(manager.GetMessage());
            break;
        }
        }
        EXPECT_EQ(kvtest::RepeatedXmiIds(path), std::vector<std::string>()) << name;
        return path;
    }
    // Saves the model as a model file and reopens it into a new model:
    // the reopened model must hold what the saved one held, and no question
    // may be asked on the way.
    void SaveAndReopen(HeldModel& model, const kvtest::KindCounts& expected, const std::string& name)
    {
        const wxString path = m_dir.File(name);
        model.Model().SetFileName(path);
        {
            AX_XmiManager manager;
            ASSERT_TRUE(manager.SaveModel(&model.Model(), model.Root(), path, false, false))
                << name << ": " << U8(manager.GetMessage());
        }
        EXPECT_EQ(kvtest::RepeatedXmiIds(path), std::vector<std::string>()) << name;
        HeldModel reopened;
        reopened.Model().SetFileName(path);
        AX_XmiManager manager;
        ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), path, false))
            << name << ": " << U8(manager.GetMessage());
        EXPECT_EQ(kvtest::CountKinds(reopened.Root()), expected)
            << name << " reopened holds\n"
            << kvtest::DescribeKindCounts(kvtest::CountKinds(reopened.Root()));
        MModel::SetCurrent(&model.Model());
    }

    kvtest::TempDir m_dir;
    wxString m_message;
    IXmi1Interchange* m_oldFactory = nullptr;
};

TEST_P(BorderRoundTrip, EveryStepHoldsTheSameElements)
{
    const BorderCase& c = GetParam();
    const wxString fixture = kvtest::DataFile(c.fixture);
    HeldModel first;
    if (c.uuidAnswer != 0)
        kvtest::ThePrompt().ExpectMessageContaining("Generate new uuids?", "Uuid length mismatch", c.uuidAnswer);
    if (*c.leftOut || c.warns)
        kvtest::ThePrompt().ExpectMessageContaining(*c.leftOut ? c.leftOut : "was imported with these warnings",
                                                    "XMI Import warnings", wxOK);
    wxString leftOut;
    ASSERT_TRUE(Import(c.format, first, fixture, leftOut)) << U8(m_message);
    EXPECT_EQ(U8(leftOut), c.leftOut);
    kvtest::ThePrompt().VerifyAndClear();
    const kvtest::KindCounts imported = kvtest::CountKinds(first.Root());
    SaveAndReopen(first, imported, "imported.xkvd");

    for (Format format : c.exports) {
        const wxString exported = Export(format, first, "exported.xmi");
        HeldModel second;
        ASSERT_TRUE(Import(format, second, exported, leftOut)) << U8(m_message);
        EXPECT_EQ(U8(leftOut), "");
        EXPECT_EQ(kvtest::CountKinds(second.Root()), imported)
            << "the import of the export holds\n"
            << kvtest::DescribeKindCounts(kvtest::CountKinds(second.Root())) << "the first import held\n"
            << kvtest::DescribeKindCounts(imported);
        SaveAndReopen(second, imported, "reimported.xkvd");
        MModel::SetCurrent(&first.Model());
    }
}

const BorderCase kCases[] = {
    {"xmi1/roundtrip/ea_profile_reopen.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/roundtrip/ea_profile_package.xmi", Format::Xmi1, wxYES, "Not imported: 2 diagrams", false, {Format::Xmi1}},
    {"xmi1/roundtrip/ea_metaclass_outside_profile.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/roundtrip/ea_profile_with_plain_classes.xmi", Format::Xmi1, wxYES, "", true, {Format::Xmi1}},
    {"xmi1/roundtrip/umbrello_diagrams_qualifiers.xmi", Format::Xmi1, wxYES,
     "Not imported: 2 note links, 2 diagrams, 1 qualifier", false, {Format::Xmi1}},
    {"xmi1/roundtrip/ea_stereotypes_without_ids.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/roundtrip/ea_stub_types.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/roundtrip/ea_requirements_note_links.xmi", Format::Xmi1, wxYES, "Not imported: 2 note links, 1 diagram", false,
     {Format::Xmi1}},
    {"xmi1/roundtrip/uml14_diagram_interchange.xmi", Format::Xmi1, wxYES, "Not imported: 3 diagrams", false, {Format::Xmi1}},
    {"xmi1/roundtrip/uml14_activity_graph.xmi", Format::Xmi1, wxYES, "Not imported: 1 partition, 1 stub state, 1 synch state", false, {Format::Xmi1}},
    {"xmi1/shipping_other_tool.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/library_other_tool.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/library_uml13_xmi10.xmi", Format::Xmi1, 0, "Not imported: 1 interaction, 1 message, 1 state machine", false, {Format::Xmi1}},
    {"xmi1/library_uml13_xmi11.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/faults/association_class.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/faults/ids_missing_and_shared.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/faults/interface_stereotypes.xmi", Format::Xmi1, wxYES, "", true, {Format::Xmi1}},
    {"xmi1/faults/repeated_ids.xmi", Format::Xmi1, wxYES, "", true, {Format::Xmi1}},
    {"xmi1/faults/misplaced_elements.xmi", Format::Xmi1, wxYES, "Not imported: 1 event, 1 attribute", true, {Format::Xmi1}},
    {"xmi1/faults/href_proxies.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
    {"xmi1/faults/uml13_collaboration_xmi10.xmi", Format::Xmi1, 0, "Not imported: 1 classifier role", false, {Format::Xmi1}},
    {"xmi1/faults/uml13_collaboration_xmi11.xmi", Format::Xmi1, wxYES, "", false, {Format::Xmi1}},
};

INSTANTIATE_TEST_SUITE_P(Files, BorderRoundTrip, ::testing::ValuesIn(kCases));

} // namespace
