#include "persistence/AX_XmiFileStore.h"
#include "persistence/AX_XmiManager.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelRec.h"
#include "platform/FileIo.h"
#include "platform/HeldFile.h"
#include "platform/ScopedService.h"
#include "platform/TextFile.h"
#include "support/FailingFileOperations.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <map>
#include <ostream>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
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

// A file an older build wrote holds references to characters that no XML
// document can hold ("&#xFFFE;" in a name, "&#1;" in a text). They read as
// U+FFFD, as the writer now writes them, and the user is told once, in the
// words the save uses, without naming anything of the program's inside; a
// save then writes the replacement character.
TEST_F(ManagerWithXmiFiles, OldFileWithReferencesXmlCannotHoldReadsThemAsReplacementCharacters)
{
    const wxString path = m_folder.File("old.xkvd");
    ASSERT_TRUE(m_manager->NewModel(false));
    MClass order(MKind::Class, "OrXder");
    order.NewUuid();
    order.m_ownerUuid = m_manager->GetModel()->GetRoot()->m_uuid;
    MElement* filed = m_manager->AddElement(&order);
    ASSERT_NE(filed, nullptr);
    filed->SetDocumentation("bellYend");
    const wxString uuid = filed->m_uuid;
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    ASSERT_TRUE(m_manager->CloseModel(false));
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    for (const auto& [plain, old] : {std::pair<std::string, std::string>{"OrXder", "Or&#xFFFE;der"},
                                     {"bellYend", "bell&#1;end"}}) {
        const std::size_t at = bytes.find(plain);
        ASSERT_NE(at, std::string::npos) << plain;
        bytes.replace(at, plain.size(), old);
    }
    ASSERT_TRUE(TextFile::WriteBytes(path, bytes));

    ThePrompt().ExpectMessage(
        wxString(L"Some texts of the file hold characters that a model text cannot hold (control "
                 L"characters, or the non-characters U+FFFE and U+FFFF). They read as the "
                 L"replacement character \uFFFD, and the next save stores them so.\n\nFile: ") +
            path + "\n",
        "Warning");
    ASSERT_TRUE(m_manager->OpenModel(path));
    EXPECT_TRUE(ThePrompt().AllMet());
    const MElement* reopened = m_manager->FindElement(uuid, MKind::Class);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_name, wxString(L"Or\uFFFDder"));
    EXPECT_EQ(reopened->m_documentation, wxString(L"bell\uFFFDend"));

    // Saved, the file holds the replacement character; opened again, nothing
    // is left to tell.
    m_manager->GetModel()->SetModified(true);
    ASSERT_TRUE(m_manager->SaveModel());
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_EQ(bytes.find("&#xFFFE;"), std::string::npos);
    ASSERT_TRUE(m_manager->CloseModel(false));
    ASSERT_TRUE(m_manager->OpenModel(path));
    EXPECT_EQ(m_manager->FindElement(uuid, MKind::Class)->m_name, wxString(L"Or\uFFFDder"));
}

// A managed package saved beside the model, and saved on its own: what its
// texts could not store is told as the model file's is, in one box per
// save, naming the elements of both files.
TEST_F(ManagerWithXmiFiles, ManagedPackagesTellTheCharactersTheyCannotStoreOncePerSave)
{
    const wxString path = m_folder.File("shop.xkvd");
    ASSERT_TRUE(m_manager->NewModel(false));
    MPackage parts("Parts");
    parts.NewUuid();
    MElement* filedParts = m_manager->AddElement(&parts);
    ASSERT_NE(filedParts, nullptr);
    auto* managed = static_cast<MPackage*>(filedParts);
    managed->m_managed = true;
    managed->m_loaded = true;
    managed->m_packageFile = m_folder.File("parts.xkvp");
    MClass bolt(MKind::Class, wxString("Bo") + wxUniChar(0xFFFE) + "lt");
    bolt.NewUuid();
    bolt.m_ownerUuid = managed->m_uuid;
    ASSERT_NE(m_manager->AddElement(&bolt), nullptr);
    MPackage shop("Shop");
    shop.NewUuid();
    MElement* filedShop = m_manager->AddElement(&shop);
    ASSERT_NE(filedShop, nullptr);
    MClass order(MKind::Class, wxString("Or") + wxUniChar(0x01) + "der");
    order.NewUuid();
    order.m_ownerUuid = filedShop->m_uuid;
    ASSERT_NE(m_manager->AddElement(&order), nullptr);

    const wxString lead(L"Some texts hold characters that a model file cannot store (control "
                        L"characters, or the non-characters U+FFFE and U+FFFF). The file holds the "
                        L"replacement character \uFFFD in their place.\n\nFound in:\n");
    // The package's class is written into the package's own file, with the
    // replacement character, and not into the model file.
    const std::string boltName = "name=\"Bo&#xFFFD;lt\"";
    auto expectFiled = [&](const std::string& step) {
        std::string package;
        ASSERT_TRUE(TextFile::ReadBytes(m_folder.File("parts.xkvp"), package)) << step;
        EXPECT_NE(package.find(boltName), std::string::npos) << step;
        std::string model;
        ASSERT_TRUE(TextFile::ReadBytes(path, model)) << step;
        EXPECT_EQ(model.find("lt\""), std::string::npos) << step;
        EXPECT_NE(model.find("name=\"Or&#xFFFD;der\""), std::string::npos) << step;
    };
    // The model file is the model's own, so the package is saved beside it
    // (a save as to another file writes a copy that holds the package).
    m_manager->GetModel()->SetFileName(path);
    ThePrompt().ExpectMessage(lead + "Class 'Parts::Bo?lt'\nClass 'Shop::Or?der'\n", "Warning");
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    EXPECT_TRUE(ThePrompt().AllMet());
    expectFiled("the model's save");

    ASSERT_TRUE(wxRemoveFile(m_folder.File("parts.xkvp")));
    ThePrompt().ExpectMessage("Subpackage Parts saved.", "Xmi Save OK");
    ThePrompt().ExpectMessage(lead + "Class 'Parts::Bo?lt'\n", "Warning");
    ASSERT_TRUE(m_manager->SaveManagedPackage(managed));
    EXPECT_TRUE(ThePrompt().AllMet());
    expectFiled("the package's own save");
    m_manager->GetModel()->SetModified(false);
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

// --- a newer save chosen while the same model is open and changed ---

// Every file of a folder with its bytes; links by what they point to.
std::map<std::string, std::string> FolderFiles(const wxString& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : FileIo::FolderNames(folder)) {
        if (name == "." || name == "..")
            continue;
        const std::string path = std::string(folder.utf8_str()) + "/" + name;
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        std::string bytes;
        if (length >= 0)
            bytes = "-> " + std::string(target, static_cast<size_t>(length));
        else
            TextFile::ReadBytes(wxString::FromUTF8(path), bytes);
        files[name] = bytes;
    }
    return files;
}

bool Names(const std::string& bytes, const char* root)
{
    return bytes.find(std::string("name=\"") + root + "\"") != std::string::npos;
}

// Model Before saved in shop.xkvd, then a save of After killed before its
// new file took the model file's place; the model file is an hour older
// than the save left beside it.
class LeftSaveFixture : public ManagerWithXmiFiles
{
protected:
    // Leaves the model open from its file as it was saved last (Before).
    void LeaveNewerSave(const wxString& path)
    {
        ASSERT_TRUE(m_manager->NewModel(false));
        m_manager->GetModel()->GetRoot()->SetName("Before", true);
        ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
        ASSERT_TRUE(m_manager->CloseModel(false));
        ASSERT_TRUE(m_manager->OpenModel(path));
        // Saved once from its file, the model holds the file's lock as a
        // child process can share it.
        m_manager->SetModified(true);
        ASSERT_TRUE(m_manager->SaveModel());
        m_manager->GetModel()->GetRoot()->SetName("After", true);
        ASSERT_TRUE(kvtest::DiesInChild([&] {
            kvtest::FailingFileOperations files;
            files.KillAt(kvtest::FailingFileOperations::Call::Rename, 1);
            AX_XmiManager writer;
            MModel* model = m_manager->GetModel();
            writer.SaveModel(model, model->GetRoot(), path, false, false);
        }));
        m_manager->GetModel()->GetRoot()->SetName("Before", true);
        m_manager->SetModified(false);
        struct stat status {};
        ASSERT_EQ(::stat(path.utf8_str(), &status), 0);
        struct utimbuf times {};
        times.actime = status.st_atime - 3600;
        times.modtime = status.st_mtime - 3600;
        ASSERT_EQ(::utime(path.utf8_str(), &times), 0);
    }
    void ExpectQuestion(const wxString& folder, int answer)
    {
        ThePrompt().ExpectMessage(
            "A newer complete save of this model was left by an interrupted save:\n" +
                folder + "/.shop.xkvd.kvsave" +
                "\n\nOpen that save?\nYes opens it and keeps the model file as it was in\n" +
                folder + "/shop-before-interrupted-save.xkvd" +
                "\nNo opens the model file and keeps the newer save in\n" + folder +
                "/shop-interrupted-save.xkvd",
            "Newer save found", answer);
    }
};

struct OpenAgainCase
{
    const char* name;
    int open;   // the answer to "Newer save found"
    int close;  // the answer to the close question
    const char* openedRoot;
    // What each file holds afterwards (the root's name), or null: no file.
    const char* modelFile;
    const char* beforeFile;
    const char* newerFile;
};

void PrintTo(const OpenAgainCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenAgainWhileChanged : public LeftSaveFixture,
                              public ::testing::WithParamInterface<OpenAgainCase>
{
};

TEST_P(OpenAgainWhileChanged, FilesChangeOnlyOnceTheModelHasClosed)
{
    const OpenAgainCase& c = GetParam();
    const wxString path = m_folder.File("shop.xkvd");
    LeaveNewerSave(path);
    if (HasFatalFailure())
        return;
    m_manager->GetModel()->GetRoot()->SetName("Changed", true);
    m_manager->SetModified(true);
    const auto before = FolderFiles(m_folder.Path());
    ASSERT_EQ(before.size(), 2u);

    ExpectQuestion(m_folder.Path(), c.open);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model",
                              c.close);
    const bool opened = m_manager->OpenModel(path);
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(opened, c.close != wxCANCEL);
    EXPECT_EQ(m_manager->GetModel()->GetRoot()->m_name, c.openedRoot);
    const auto after = FolderFiles(m_folder.Path());
    if (c.close == wxCANCEL) {
        // Every file as it was; the open model stays changed, and its save
        // keeps the newer save.
        EXPECT_EQ(after, before);
        EXPECT_TRUE(m_manager->GetModel()->IsModified());
        ASSERT_TRUE(m_manager->SaveModel());
        int newer = 0;
        for (const auto& [name, bytes] : FolderFiles(m_folder.Path()))
            newer += Names(bytes, "After");
        EXPECT_EQ(newer, 1);
        return;
    }
    EXPECT_FALSE(m_manager->GetModel()->IsModified());
    EXPECT_EQ(m_manager->GetModel()->GetFileName(), path);
    auto holds = [&](const char* name, const char* root) {
        const auto found = after.find(name);
        if (!root)
            EXPECT_EQ(found, after.end()) << name;
        else if (found == after.end())
            ADD_FAILURE() << name << " is missing";
        else
            EXPECT_TRUE(Names(found->second, root)) << name << " does not hold " << root;
    };
    holds("shop.xkvd", c.modelFile);
    holds("shop-before-interrupted-save.xkvd", c.beforeFile);
    holds("shop-interrupted-save.xkvd", c.newerFile);
    holds(".shop.xkvd.kvsave", nullptr);
    EXPECT_EQ(after.size(), 2u);
    // The open model saves to its file and leaves the kept one alone.
    m_manager->SetModified(true);
    ASSERT_TRUE(m_manager->SaveModel());
    const auto saved = FolderFiles(m_folder.Path());
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_TRUE(Names(saved.at("shop.xkvd"), c.openedRoot));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAgainWhileChanged,
    ::testing::Values(
        OpenAgainCase{"SaveThenCancel", wxYES, wxCANCEL, "Changed", nullptr, nullptr, nullptr},
        OpenAgainCase{"SaveThenDiscard", wxYES, wxNO, "After", "After", "Before", nullptr},
        OpenAgainCase{"SaveThenSaveTheOpenOne", wxYES, wxYES, "After", "After", "Changed",
                      nullptr},
        OpenAgainCase{"FileThenCancel", wxNO, wxCANCEL, "Changed", nullptr, nullptr, nullptr},
        OpenAgainCase{"FileThenDiscard", wxNO, wxNO, "Before", "Before", nullptr, "After"},
        OpenAgainCase{"FileThenSaveTheOpenOne", wxNO, wxYES, "Changed", "Changed", nullptr,
                      "After"}),
    [](const auto& info) { return std::string(info.param.name); });

// A model opened through a symbolic link: whichever file opens, the link
// stays a link to the file it led to, and the kept file lies beside that
// file.
class LeftSaveThroughLink : public LeftSaveFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(LeftSaveThroughLink, LinkStaysALink)
{
    const int answer = GetParam();
    kvtest::TempDir real;
    const wxString file = real.File("shop.xkvd");
    const wxString link = m_folder.File("shop.xkvd");
    LeaveNewerSave(file);
    if (HasFatalFailure())
        return;
    m_manager->SetModified(false);
    ASSERT_TRUE(m_manager->CloseModel(false));
    ASSERT_EQ(::symlink(file.utf8_str(), link.utf8_str()), 0);

    ExpectQuestion(real.Path(), answer);
    ASSERT_TRUE(m_manager->OpenModel(link));
    ThePrompt().VerifyAndClear();
    const char* opened = answer == wxYES ? "After" : "Before";
    EXPECT_EQ(m_manager->GetModel()->GetRoot()->m_name, opened);
    EXPECT_EQ(FolderFiles(m_folder.Path()),
              (std::map<std::string, std::string>{
                  {"shop.xkvd", "-> " + std::string(file.utf8_str())}}));
    auto files = FolderFiles(real.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(Names(files["shop.xkvd"], opened));
    EXPECT_TRUE(Names(files[answer == wxYES ? "shop-before-interrupted-save.xkvd"
                                            : "shop-interrupted-save.xkvd"],
                      answer == wxYES ? "Before" : "After"));

    // Saved through the link again: the link stays, the file changes.
    m_manager->GetModel()->GetRoot()->SetName("Later", true);
    m_manager->SetModified(true);
    ASSERT_TRUE(m_manager->SaveModel());
    EXPECT_EQ(FolderFiles(m_folder.Path()).at("shop.xkvd"), "-> " + std::string(file.utf8_str()));
    EXPECT_TRUE(Names(FolderFiles(real.Path()).at("shop.xkvd"), "Later"));
}

INSTANTIATE_TEST_SUITE_P(Answers, LeftSaveThroughLink, ::testing::Values(wxYES, wxNO),
                         [](const auto& info) {
                             return std::string(info.param == wxYES ? "OpenTheSave"
                                                                    : "OpenTheModelFile");
                         });

// Save As onto a symbolic link writes the file it leads to; the link stays.
TEST_F(LeftSaveFixture, SaveAsOntoALinkWritesItsTarget)
{
    kvtest::TempDir real;
    const wxString file = real.File("shop.xkvd");
    const wxString link = m_folder.File("shop.xkvd");
    ASSERT_TRUE(TextFile::WriteText(file, "an older file\n"));
    ASSERT_EQ(::symlink(file.utf8_str(), link.utf8_str()), 0);
    ASSERT_TRUE(m_manager->NewModel(false));
    m_manager->GetModel()->GetRoot()->SetName("Saved", true);
    ThePrompt().ExpectFile("Save model as", link);
    ASSERT_TRUE(m_manager->SaveModelAs("", true, false));
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(FolderFiles(m_folder.Path()),
              (std::map<std::string, std::string>{
                  {"shop.xkvd", "-> " + std::string(file.utf8_str())}}));
    const auto files = FolderFiles(real.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(Names(files.at("shop.xkvd"), "Saved"));
}

// --- temporary files that killed writes left ---

// Writes a temporary file of the road for the target in a child process that
// then dies without removing it, as a write that was killed does.
bool LeaveDeadWriterFile(const wxString& target, const char* road, const std::string& bytes)
{
    const wxString temporary = FileIo::TemporaryName(target, road);
    return kvtest::DiesInChild([&] {
        const int fd = FileIo::CreateTemporary(temporary, FileIo::Signature(bytes), 0644);
        if (fd >= 0)
            FileIo::WriteAll(fd, bytes.data(), bytes.size());
        ::raise(SIGKILL);
    });
}

// A model with its documentation folder, saved; then a save killed after it
// wrote its whole cache file, older than the model file (so no newer save
// to ask about), an export's file of a killed writer, a report page's of a
// killed report in the documentation folder, and a copy still being written
// (its lock held).
TEST_F(LeftSaveFixture, OpenRemovesWhatKilledWritesLeftButNotARunningWrite)
{
    const wxString path = m_folder.File("shop.xkvd");
    kvtest::TempDir documents;
    ASSERT_TRUE(m_manager->NewModel(false));
    ModelRec properties = m_manager->GetModel()->GetProperties();
    properties.documsDir = documents.Path();
    m_manager->GetModel()->SetProperties(properties);
    ASSERT_TRUE(m_manager->SaveModelAs(path, true, false));
    ASSERT_TRUE(kvtest::DiesInChild([&] {
        kvtest::FailingFileOperations files;
        files.KillAt(kvtest::FailingFileOperations::Call::Rename, 1);
        AX_XmiManager writer;
        MModel* model = m_manager->GetModel();
        writer.SaveModel(model, model->GetRoot(), path, false, false);
    }));
    m_manager->SetModified(false);
    ASSERT_TRUE(m_manager->CloseModel(false));
    const wxString cache = m_folder.File(".shop.xkvd.kvsave");
    struct stat status {};
    ASSERT_EQ(::stat(cache.utf8_str(), &status), 0);
    struct utimbuf times {};
    times.actime = status.st_atime - 3600;
    times.modtime = status.st_mtime - 3600;
    ASSERT_EQ(::utime(cache.utf8_str(), &times), 0);
    const std::uintmax_t cacheSize = static_cast<std::uintmax_t>(status.st_size);
    ASSERT_TRUE(LeaveDeadWriterFile(path, FileIo::kExportRoad, std::string(3000, 'e')));
    ASSERT_TRUE(
        LeaveDeadWriterFile(documents.File("kvindex.html"), FileIo::kReportRoad, std::string(1000, 'r')));
    const wxString running = FileIo::TemporaryName(path, FileIo::kCopyRoad);
    FileIo::Descriptor copy(FileIo::CreateTemporary(running, "", 0644));
    ASSERT_TRUE(copy.IsOpen());
    ASSERT_TRUE(FileIo::WriteAll(copy.Get(), "copy", 4));

    ASSERT_TRUE(m_manager->OpenModel(path));
    EXPECT_EQ(FolderFiles(m_folder.Path()).size(), 2u);
    EXPECT_TRUE(wxFileExists(running));
    EXPECT_FALSE(wxFileExists(cache));
    EXPECT_TRUE(FolderFiles(documents.Path()).empty());
    const double kilobytes = static_cast<double>(cacheSize + 3000 + 1000) / 1024;
    EXPECT_EQ(ThePrompt().StatusText(0),
              "Opened XMI file " + path +
                  ". Removed temporary files left by interrupted writes: " +
                  wxString::FromCDouble(kilobytes, 1) + " KB freed");
    EXPECT_EQ(std::string(FolderFiles(m_folder.Path()).at(".shop.xkvd.kvcopy")), "copy");

    // Once its writer is gone, the next open removes it too.
    ASSERT_TRUE(copy.Close());
    ASSERT_TRUE(m_manager->OpenModel(path));
    EXPECT_FALSE(wxFileExists(running));
    EXPECT_EQ(ThePrompt().StatusText(0), "Opened XMI file " + path +
                                             ". Removed temporary files left by interrupted "
                                             "writes: 4 bytes freed");
}

// A newer whole save is the user's to choose: no removal touches it, and it
// is still offered.
TEST_F(LeftSaveFixture, NewerWholeSaveIsNeverRemoved)
{
    const wxString path = m_folder.File("shop.xkvd");
    LeaveNewerSave(path);
    if (HasFatalFailure())
        return;
    m_manager->SetModified(false);
    ASSERT_TRUE(m_manager->CloseModel(false));
    AX_XmiFileStore store;
    EXPECT_EQ(store.RemoveLeftFiles(path), 0u);
    EXPECT_EQ(store.RemoveLeftFilesIn(m_folder.Path()), 0u);
    EXPECT_TRUE(wxFileExists(m_folder.File(".shop.xkvd.kvsave")));
    ExpectQuestion(m_folder.Path(), wxNO);
    ASSERT_TRUE(m_manager->OpenModel(path));
    ThePrompt().VerifyAndClear();
    EXPECT_TRUE(wxFileExists(m_folder.File("shop-interrupted-save.xkvd")));
}

} // namespace
