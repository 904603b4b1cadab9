/*
 * Copies two older model files into the home directory, queues the answers to the expected boxes,
 * starts the shell with the first file and inspects the loaded model. Files and answers must be in
 * place before Start, because the loading and its questions happen during that call.
 */
#include "ShellFixture.h"

#include "model/MDiagram.h"
#include "platform/TextFile.h"

namespace {

using shelltest::Shell;
using kvtest::ThePrompt;

const char* const kInformation = "This model was created with Korvanta 4.x (build 812)";

// A model file of the 4.x version named on the command line opens through
// the program's own open road, its managed package and diagrams with it.
TEST_F(Shell, ModelFileOfAnOlderVersionOpensAtStartUp)
{
    for (const char* name : {"shop4x.xmi", "billing.xkvp"}) {
        std::string bytes;
        ASSERT_TRUE(TextFile::ReadBytes(kvtest::DataFile(wxString("xmi1/") + name), bytes));
        // The .xmi content is stored under the .xkvd extension, while billing.xkvp keeps its name.
        const wxString target = wxString(name) == "shop4x.xmi" ? wxString("shop.xkvd") : wxString(name);
        ASSERT_TRUE(TextFile::WriteBytes(m_home.File(target), bytes));
    }
    ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n", "Load Packages", wxYES);
    // Both files bring their own version note and conversion question, so with the package
    // question five boxes are expected.
    for (int file = 0; file < 2; ++file) {
        ThePrompt().ExpectMessageContaining(kInformation, "Information", wxOK);
        ThePrompt().ExpectMessageContaining("organize existing relationships", "Converting Old Model", wxNO);
    }
    ASSERT_TRUE(Start("shop.xkvd"));
    MModel* model = Models()->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetFileName(), m_home.File("shop.xkvd"));
    EXPECT_EQ(model->GetRoot()->m_name, "Shop");
    EXPECT_EQ(model->GetProperties().listJava, "ArrayList");
    // The cast gives null for a missing element as well as for one of another kind, so the
    // assertion catches both.
    const auto* billing = dynamic_cast<const MPackage*>(model->FindElementByName("billing"));
    ASSERT_NE(billing, nullptr);
    EXPECT_TRUE(billing->m_managed);
    EXPECT_TRUE(billing->m_loaded);
    ASSERT_NE(model->FindElementByName("Invoice"), nullptr);
    const auto* orders = dynamic_cast<const MContainer*>(model->FindElementByName("orders"));
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->m_diagrams.size(), 1u);
    EXPECT_EQ(static_cast<const MDiagram*>(orders->m_diagrams[0])->m_items.size(), 4u);
    Shutdown();
}

} // namespace
