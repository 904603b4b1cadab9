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

// Texts holding characters that no XML document can store, not even as a
// reference (control characters, U+FFFE, U+FFFF, a lone surrogate): the
// save writes U+FFFD for each, tells the user once which elements held
// them, and the file opens again equal but for those characters. What XML
// does hold (DEL, a C1 control, the other non-characters) comes back as it
// was.
TEST_F(ManagerWithXmiFiles, TextsXmlCannotStoreAreSavedAsReplacementCharacters)
{
    const wxString path = m_folder.File("shop.xkvd");
    ASSERT_TRUE(m_manager->NewModel(false));
    // Filed as copies under the owner their owner uuid names.
    auto add = [this](MElement&& element, const MElement* owner) {
        element.NewUuid();
        if (owner)
            element.m_ownerUuid = owner->m_uuid;
        MElement* filed = m_manager->AddElement(&element);
        EXPECT_NE(filed, nullptr) << element.m_name;
        return filed;
    };
    MElement* shop = add(MPackage("Shop"), nullptr);
    ASSERT_NE(shop, nullptr);
    MElement* order = add(MClass(MKind::Class, wxString("Or") + wxUniChar(0xFFFE) + "der"), shop);
    MElement* item = add(MClass(MKind::Class, "Item"), shop);
    MElement* kept = add(MClass(MKind::Class, wxString("Kept") + wxUniChar(0x7F) + wxUniChar(0x85) +
                                                  wxUniChar(0xFDD0) + wxUniChar(0x1FFFE)),
                         shop);
    ASSERT_TRUE(order && item && kept);
    item->SetDocumentation(wxString("bell") + wxUniChar(0x07) + " end" + wxUniChar(0xFFFF) +
                           wxUniChar(0xD800));
    item->SetTag("note", wxString("esc") + wxUniChar(0x1B));
    const wxString orderUuid = order->m_uuid, itemUuid = item->m_uuid, keptUuid = kept->m_uuid;
    const wxString keptName = kept->m_name;

    ThePrompt().ExpectMessage(
        wxString(L"Some texts hold characters that a model file cannot store (control characters, or "
                 L"the non-characters U+FFFE and U+FFFF). The file holds the replacement character "
                 L"\uFFFD in their place.\n\nFound in:\nClass 'Shop::Or?der'\nClass 'Shop::Item'\n"),
        "Warning");
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    EXPECT_TRUE(ThePrompt().AllMet());
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_EQ(bytes.find("char out of range"), std::string::npos);
    EXPECT_EQ(bytes.find("&#xFFFE;"), std::string::npos);
    ASSERT_TRUE(m_manager->CloseModel(false));

    ASSERT_TRUE(m_manager->OpenModel(path));
    const MElement* order2 = m_manager->FindElement(orderUuid, MKind::Class);
    const MElement* item2 = m_manager->FindElement(itemUuid, MKind::Class);
    const MElement* kept2 = m_manager->FindElement(keptUuid, MKind::Class);
    ASSERT_TRUE(order2 && item2 && kept2);
    EXPECT_EQ(order2->m_name, wxString(L"Or\uFFFDder"));
    EXPECT_EQ(item2->m_name, "Item");
    EXPECT_EQ(item2->m_documentation, wxString(L"bell\uFFFD end\uFFFD\uFFFD"));
    wxString note;
    EXPECT_TRUE(item2->GetTag("note", note));
    EXPECT_EQ(note, wxString(L"esc\uFFFD"));
    EXPECT_EQ(kept2->m_name, keptName);
    // Saved again, the model has nothing left to replace: no question, no box.
    m_manager->GetModel()->SetModified(true);
    EXPECT_TRUE(m_manager->SaveModel());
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
