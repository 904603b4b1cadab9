#include "persistence/AX_XmiFileStore.h"
#include "persistence/AX_XmiManager.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/HeldFile.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "support/FailingFileOperations.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

using kvtest::ThePrompt;

// The model manager with the real model file reader and writer.
class ManagerWithXmiFiles : public ::testing::Test
{
protected:
    void TearDown() override { m_manager.reset(); }

    AX_XmiFileStore m_store;
    ScopedService<&AX_ModelManager::SetFileStore> m_installed{&m_store};
    std::unique_ptr<AX_ModelManager> m_manager = std::make_unique<AX_ModelManager>();
    kvtest::TempDir m_folder;
};

TEST_F(ManagerWithXmiFiles, SavedModelOpensAgainWithItsElements)
{
    const wxString path = m_folder.File("shop.xkvd");
    ASSERT_TRUE(m_manager->NewModel(false));
    MClass order(MKind::Class, "Order");
    order.NewUuid();
    ASSERT_NE(m_manager->AddElement(&order), nullptr);
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    EXPECT_FALSE(MGuard::IsBusy());
    ASSERT_TRUE(m_manager->CloseModel(false));

    ASSERT_TRUE(m_manager->OpenModel(path));
    EXPECT_FALSE(MGuard::IsBusy());
    MModel* model = m_manager->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetFileName(), path);
    EXPECT_FALSE(model->IsModified());
    MElement* reopened = m_manager->FindElement(order.m_uuid, MKind::Class);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_name, "Order");

    // Saved again to its own file, under the lock the open took.
    model->SetModified(true);
    EXPECT_TRUE(m_manager->SaveModel());
    EXPECT_FALSE(model->IsModified());
}

TEST_F(ManagerWithXmiFiles, SaveAsOntoItsOwnFileHeldByAnotherInstanceIsReported)
{
    const wxString path = m_folder.File("shop.xkvd");
    ASSERT_TRUE(m_manager->NewModel(false));
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    ASSERT_TRUE(m_manager->CloseModel(false));
    std::string saved;
    ASSERT_TRUE(TextFile::ReadBytes(path, saved));

    // Another instance holds the file: this one opens it read-only.
    HeldFile other;
    ASSERT_TRUE(other.Open(path));
    ASSERT_FALSE(other.IsReadOnly());
    ASSERT_TRUE(m_manager->OpenModel(path));
    MModel* model = m_manager->GetModel();
    ASSERT_TRUE(model->GetRoot()->m_readOnly);
    model->SetModified(true);

    ThePrompt().ExpectFile("Save model as", path);
    ThePrompt().ExpectMessageContaining("Model file is READ-ONLY!", "XMI Save failed");
    EXPECT_FALSE(m_manager->SaveModelAs("", true, false));
    EXPECT_TRUE(model->IsModified());
    std::string after;
    ASSERT_TRUE(TextFile::ReadBytes(path, after));
    EXPECT_EQ(after, saved);
}

TEST_F(ManagerWithXmiFiles, FileThatIsNoModelLeavesAnUnnamedModel)
{
    const wxString path = m_folder.File("broken.xkvd");
    ASSERT_TRUE(TextFile::WriteText(path, "this is not a model file\n"));
    ThePrompt().ExpectMessageContaining(path, "XMI Open failed");
    EXPECT_FALSE(m_manager->OpenModel(path));
    ASSERT_NE(m_manager->GetModel(), nullptr);
    EXPECT_TRUE(m_manager->GetModel()->GetFileName().empty());
    EXPECT_TRUE(m_manager->GetModel()->OpenFiles().empty());
    EXPECT_FALSE(MGuard::IsBusy());
}

// A save killed just before its new file took the model file's place left a
// newer complete save beside it. Opening the model asks which of the two to
// open and keeps the other under the name the question gives; nothing is
// deleted, and the next save leaves the kept file alone.
struct LeftSaveCase
{
    const char* name;
    int answer;
    const char* openedRoot;
    const char* keptFile;
    const char* keptRoot;
};

class LeftSaveOnOpen : public ManagerWithXmiFiles,
                       public ::testing::WithParamInterface<LeftSaveCase>
{
};

TEST_P(LeftSaveOnOpen, AsksWhichToOpenAndKeepsTheOther)
{
    const LeftSaveCase& c = GetParam();
    const wxString path = m_folder.File("shop.xkvd");
    ASSERT_TRUE(m_manager->NewModel(false));
    m_manager->GetModel()->GetRoot()->SetName("Before", true);
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    m_manager->GetModel()->GetRoot()->SetName("After", true);
    m_manager->SetModified(true);
    ASSERT_TRUE(kvtest::DiesInChild([&] {
        kvtest::FailingFileOperations files;
        files.KillAt(kvtest::FailingFileOperations::Call::Rename, 1);
        AX_XmiManager writer;
        MModel* model = m_manager->GetModel();
        writer.SaveModel(model, model->GetRoot(), path, false, false);
    }));
    m_manager->SetModified(false);
    ASSERT_TRUE(m_manager->CloseModel(false));
    // The model file is older than the save left beside it.
    struct stat status {};
    ASSERT_EQ(::stat(path.utf8_str(), &status), 0);
    struct utimbuf times {};
    times.actime = status.st_atime - 3600;
    times.modtime = status.st_mtime - 3600;
    ASSERT_EQ(::utime(path.utf8_str(), &times), 0);
    const wxString left = m_folder.File(".shop.xkvd.kvsave");
    ASSERT_TRUE(wxFileExists(left));

    const wxString kept = m_folder.File(c.keptFile);
    ThePrompt().ExpectMessage(
        "A newer complete save of this model was left by an interrupted save:\n" + left +
            "\n\nOpen that save?\nYes opens it and keeps the model file as it was in\n" +
            m_folder.File("shop-before-interrupted-save.xkvd") +
            "\nNo opens the model file and keeps the newer save in\n" +
            m_folder.File("shop-interrupted-save.xkvd"),
        "Newer save found", c.answer);
    ASSERT_TRUE(m_manager->OpenModel(path));
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(m_manager->GetModel()->GetRoot()->m_name, c.openedRoot);
    EXPECT_FALSE(wxFileExists(left));
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(kept, bytes));
    EXPECT_NE(bytes.find(std::string("name=\"") + c.keptRoot + "\""), std::string::npos);

    m_manager->SetModified(true);
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    EXPECT_TRUE(wxFileExists(kept));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftSaveOnOpen,
    ::testing::Values(LeftSaveCase{"OpenTheSave", wxYES, "After",
                                   "shop-before-interrupted-save.xkvd", "Before"},
                      LeftSaveCase{"OpenTheModelFile", wxNO, "Before",
                                   "shop-interrupted-save.xkvd", "After"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
