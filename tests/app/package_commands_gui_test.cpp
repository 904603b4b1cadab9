// The main window's managed-package and protection commands on the package selected in the
// model tree, with the real model and package files.

#include "ShellFixture.h"

#include "diagrams/AX_DiagramManager.h"
#include "model/MClass.h"
#include "platform/HeldFile.h"

#include <wx/filefn.h>

namespace {

using namespace shelltest;
using kvtest::ThePrompt;

constexpr int kLoad = CommandId::kLoadPackage;
constexpr int kUnload = CommandId::kUnloadPackage;
constexpr int kSave = CommandId::kSavePackage;
constexpr int kProtect = CommandId::kProtectPackage;
constexpr int kUnprotect = CommandId::kUnprotectPackage;
constexpr int kManage = CommandId::kManagePackage;
constexpr int kUnmanage = CommandId::kUnmanagePackage;

// A started shell whose model holds the package "Sales".
class PackageCommands : public Shell
{
protected:
    // The base class starts first, since StartQuietly and Models() need its set-up. A failed
    // ASSERT here ends SetUp early and the test body is skipped, yet TearDown still runs.
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        // The package is a local that dies with SetUp, so the tests keep only the uuid of the
        // element that AddElement returns, and never this object's address.
        MPackage package("Sales");
        package.NewUuid();
        MElement* added = Models()->AddElement(&package);
        ASSERT_NE(added, nullptr);
        m_sales = added->m_uuid;
    }
    void TearDown() override
    {
        // Nothing is asked about the model on the way out.
        if (m_shell && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    // Looked up by uuid on each call, so a check made after a load or unload reads the package the
    // model holds at that moment, not a pointer kept from before.
    MPackage* Sales() const { return Models()->FindPackage(m_sales); }
    wxString RootUuid() const { return Models()->GetModel()->GetRoot()->m_uuid; }
    // Selects the element in the model tree and sends the command.
    void Send(int id, const wxString& uuid)
    {
        AX_DiagramManager* diagrams = m_shell->GetServices()->GetDiagramManager();
        diagrams->SelectTreeItem(uuid, false);
        // The commands take their package from the tree selection, so a selection that did not
        // land stops here, before the command reaches another element. The ASSERT leaves only
        // Send; the calling test goes on.
        ASSERT_EQ(diagrams->GetSelectedUuid(), uuid);
        SendMenu(Frame(), id);
    }
    // Makes Sales a managed package with a new file. The answers are queued before the command is
    // sent, in the order the dialogs come up: wxNO declines an existing file, which leads to the
    // file dialog, and the save message follows.
    void ManageSales()
    {
        ThePrompt().ExpectMessage(
            "Do you want to use an existing package file and replace \ncurrent package with "
            "it?\nAnswering 'no' will create a new package file.\n\nChoose existing package?",
            "Manage New Package", wxNO);
        ThePrompt().ExpectFile("Save Managed Package as", PackFile());
        ThePrompt().ExpectMessage("Subpackage Sales saved.", "Xmi Save OK");
        Send(kManage, m_sales);
        ASSERT_TRUE(Sales()->m_managed);
    }
    wxString PackFile() const { return m_home.File("sales.xkvp"); }

    wxString m_sales;
};

TEST_F(PackageCommands, ManageSaveAndUnmanageTheSelectedPackage)
{
    ManageSales();
    EXPECT_TRUE(wxFileExists(PackFile()));
    // A handle of -1 means that no lock is held: the managed package has one, and unmanaging it
    // below gives it up.
    EXPECT_NE(Sales()->m_lockHandle, -1);

    // The file is known by now, so saving again expects the message alone and no file dialog.
    ThePrompt().ExpectMessage("Subpackage Sales saved.", "Xmi Save OK");
    Send(kSave, m_sales);

    Send(kUnmanage, m_sales);
    EXPECT_FALSE(Sales()->m_managed);
    EXPECT_EQ(Sales()->m_lockHandle, -1);
}

TEST_F(PackageCommands, UnloadAsksToSaveAndLoadReadsTheFileBack)
{
    ManageSales();
    // Cancelling keeps the package loaded, while wxNO below unloads it without saving.
    ThePrompt().ExpectMessage("Save subpackage before unloading?", "Unload", wxCANCEL);
    Send(kUnload, m_sales);
    EXPECT_TRUE(Sales()->m_loaded);

    ThePrompt().ExpectMessage("Save subpackage before unloading?", "Unload", wxNO);
    Send(kUnload, m_sales);
    EXPECT_FALSE(Sales()->m_loaded);

    Send(kLoad, m_sales);
    EXPECT_TRUE(Sales()->m_loaded);
    EXPECT_NE(Sales()->m_lockHandle, -1);
}

TEST_F(PackageCommands, ProtectedPackageRefusesChangesButUnprotects)
{
    ManageSales();
    // Protecting a managed package first asks the same question as unloading it, so two messages
    // are queued for one command.
    ThePrompt().ExpectMessage("Save subpackage before unloading?", "Unload", wxNO);
    ThePrompt().ExpectMessage("Package Sales protected.", "Protect OK");
    Send(kProtect, m_sales);
    EXPECT_TRUE(Sales()->m_readOnly);
    EXPECT_TRUE(FilePermissions::IsReadOnly(PackFile()));

    // Each refused command shows its own message, so one is queued per pass. Protecting a second
    // time is refused as well.
    for (int id : {kSave, kProtect, kUnmanage}) {
        ThePrompt().ExpectMessage("Cannot modify read-only package!", "Rejected");
        Send(id, m_sales);
    }
    EXPECT_TRUE(Sales()->m_managed);

    // Loading a protected package reads it again, still read-only.
    Send(kLoad, m_sales);
    EXPECT_TRUE(Sales()->m_readOnly);

    ThePrompt().ExpectMessage("Package Sales unprotected.", "Unprotect OK");
    Send(kUnprotect, m_sales);
    EXPECT_FALSE(Sales()->m_readOnly);
    EXPECT_FALSE(FilePermissions::IsReadOnly(PackFile()));
}

TEST_F(PackageCommands, RootTakesOnlyProtectAndUnprotect)
{
    // No answers are queued, as these commands are expected to pass over the root without a
    // prompt.
    for (int id : {kLoad, kUnload, kSave, kManage, kUnmanage})
        Send(id, RootUuid());
    EXPECT_FALSE(Models()->GetModel()->GetRoot()->m_managed);

    // A model never saved holds no file to protect.
    ThePrompt().ExpectMessage("File is not open, probably read as read-only",
                              "Write Protect failed");
    Send(kProtect, RootUuid());

    // The name set here is the one the protect and unprotect messages below show.
    Models()->GetModel()->GetRoot()->m_name = "Bank";
    const wxString path = m_home.File("bank.xkvd");
    ThePrompt().ExpectFile("Save model as", path);
    // Saving gives the model a file, so the protect command refused above now succeeds.
    SendMenu(Frame(), CommandId::kSaveModelAs);
    ThePrompt().ExpectMessage("Package Bank protected.", "Protect OK");
    Send(kProtect, RootUuid());
    EXPECT_TRUE(Models()->GetModel()->GetRoot()->m_readOnly);
    EXPECT_EQ(Models()->GetModel()->GetFileName(), path);

    ThePrompt().ExpectMessage("Package Bank unprotected.", "Unprotect OK");
    Send(kUnprotect, RootUuid());
    EXPECT_FALSE(Models()->GetModel()->GetRoot()->m_readOnly);
}

TEST_F(PackageCommands, CommandsOnAnythingButAPackageDoNothing)
{
    MClass order(MKind::Class, "Order");
    order.NewUuid();
    MElement* added = Models()->AddElement(&order);
    ASSERT_NE(added, nullptr);
    // The selection is a class, so neither command may fall back on Sales, the package that is
    // also in the model.
    for (int id : {kManage, kProtect})
        Send(id, added->m_uuid);
    EXPECT_FALSE(Sales()->m_managed);
}

} // namespace
