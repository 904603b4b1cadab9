#include "persistence/AX_XmiFileStore.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/HeldFile.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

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

} // namespace
