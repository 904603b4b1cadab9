// Managed packages with the real model and package files: managed, saved,
// reopened with and without loading them, loaded, unloaded, protected and
// unprotected, and a package file that cannot be read left as it is.

#include "persistence/AX_XmiFileStore.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/HeldFile.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <functional>
#include <string>

namespace {

using kvtest::ThePrompt;

// Drives AX_ModelManager against real model and package files in a temporary folder, with the
// user's answers scripted through the fake prompt. The fixture installs its own settings and file
// store for each test and puts the previous ones back afterwards. Most tests build and close a
// model with two managed packages, reopen it, and then compare the elements in memory, the lock
// handles and the bytes on disk. Each expected prompt is registered before the call that shows it.
// Packages are remembered by uuid across a close and looked up again in the reopened model.
const wxString kManageQuestion =
    "Do you want to use an existing package file and replace \ncurrent package with it?\n"
    "Answering 'no' will create a new package file.\n\nChoose existing package?";

std::string Bytes(const wxString& path)
{
    std::string bytes;
    // ASSERT macros need a function that returns void, so a failed read only marks the test as
    // failed and the caller goes on with whatever the string holds.
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
    return bytes;
}

size_t Checksum(const wxString& path)
{
    // The hash serves only to compare two states of a file within one run; its values mean nothing
    // outside the process.
    return std::hash<std::string>{}(Bytes(path));
}

// The model "Bank" with the packages "Sales" and "Stock", each holding one
// class, in a model file whose managed packages go into a folder of their own.
class ManagedPackageFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxFileName::Mkdir(PacksDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        m_settings.modelsDir = m_folder.Path() + "/";
        m_settings.mpacksDir = PacksDir() + "/";
        m_settings.loadMPacks = true;
        // Both calls return what was installed before, which TearDown needs to undo them. The
        // settings and the store are members of the fixture, so they must not stay installed after
        // it is gone.
        m_oldSettings = AX_ConfigRec::SetCurrent(&m_settings);
        m_oldStore = AX_ModelManager::SetFileStore(&m_store);
        kvtest::UseInstantSleep();
    }
    void TearDown() override
    {
        // The manager goes first, while the settings and the store it worked with are still
        // installed.
        m_manager.reset();
        AX_ModelManager::SetFileStore(m_oldStore);
        AX_ConfigRec::SetCurrent(m_oldSettings);
    }

    wxString PacksDir() const { return m_folder.File("packs"); }
    wxString PackFile(const wxString& name) const { return PacksDir() + "/" + name + ".xkvp"; }
    wxString ModelFile() const { return m_folder.File("bank.xkvd"); }
    MModel& Model() { return *m_manager->GetModel(); }
    MPackage* Package(const wxString& uuid) { return m_manager->FindPackage(uuid); }

    // A package with one class, both filed through the model manager.
    MPackage* AddPackage(const wxString& name, const wxString& className, wxString& classUuid)
    {
        // The local objects end with this function, so the code goes on with the element that
        // AddElement returns, and the class takes its owner's uuid from there.
        MPackage package(name);
        package.NewUuid();
        auto* added = static_cast<MPackage*>(m_manager->AddElement(&package));
        MClass cls(MKind::Class, className);
        cls.NewUuid();
        cls.m_ownerUuid = added->m_uuid;
        classUuid = m_manager->AddElement(&cls)->m_uuid;
        return added;
    }
    // Manages the package in a new file named after it.
    void ManageNew(MPackage* package)
    {
        // Answering no selects a new file, which is why a save dialog follows and then a message
        // that the package was written.
        ThePrompt().ExpectMessage(kManageQuestion, "Manage New Package", wxNO);
        ThePrompt().ExpectFile("Save Managed Package as", PackFile(package->m_name));
        ThePrompt().ExpectMessage("Subpackage " + package->m_name + " saved.", "Xmi Save OK");
        ASSERT_TRUE(m_manager->ManagePackage(package));
    }
    // Builds the model, manages both packages and saves and closes it.
    void BuildAndClose()
    {
        ASSERT_TRUE(m_manager->NewModel(false));
        Model().GetRoot()->m_name = "Bank";
        m_sales = AddPackage("Sales", "Order", m_order)->m_uuid;
        m_stock = AddPackage("Stock", "Item", m_item)->m_uuid;
        // A failed ASSERT inside a helper leaves only that helper, so this function would carry on
        // after a failed ManageNew. The packages are looked up by uuid here, as the tests do after
        // reopening.
        ManageNew(Package(m_sales));
        ManageNew(Package(m_stock));
        SaveAsModelFile();
        ASSERT_TRUE(m_manager->CloseModel(false));
    }
    // The model becomes the model file's own (not a copy written to it).
    void SaveAsModelFile()
    {
        // SaveModel takes no path, so the name has to be set before it.
        Model().SetFileName(ModelFile());
        ASSERT_TRUE(m_manager->SaveModel());
    }
    void Reopen(bool loadPackages)
    {
        m_settings.loadMPacks = loadPackages;
        // The manager asks about loading only when the setting is off; with it on, no question is
        // expected.
        if (!loadPackages)
            ThePrompt().ExpectMessage("Do you want to load all managed packages?\n\n",
                                      "Load Packages", wxNO);
        ASSERT_TRUE(m_manager->OpenModel(ModelFile()));
    }
    // True only when the package exists, is flagged as loaded and its class can be found. A false
    // result does not tell which of the three failed.
    bool Loaded(const wxString& packageUuid, const wxString& classUuid)
    {
        MPackage* package = Package(packageUuid);
        return package && package->m_loaded && m_manager->FindElement(classUuid) != nullptr;
    }

    kvtest::TempDir m_folder;
    AX_ConfigRec m_settings;
    AX_XmiFileStore m_store;
    // Created together with the fixture, so before SetUp installs the settings and the store.
    std::unique_ptr<AX_ModelManager> m_manager = std::make_unique<AX_ModelManager>();
    wxString m_sales, m_stock, m_order, m_item;

private:
    const AX_ConfigRec* m_oldSettings = nullptr;
    IModelFileStore* m_oldStore = nullptr;
};

TEST_F(ManagedPackageFiles, PackagesLiveInTheirOwnFilesAndComeBackWithTheModel)
{
    BuildAndClose();
    const std::string model = Bytes(ModelFile());
    // The link holds a variable in place of the folder, so the absolute path of the package folder
    // does not appear in it.
    EXPECT_NE(model.find("xml:link=\"${MODELMPACKSDIR}/Sales.xkvp\""), std::string::npos);
    EXPECT_NE(model.find("xml:link=\"${MODELMPACKSDIR}/Stock.xkvp\""), std::string::npos);
    // The classes are in the package files, not in the model file.
    EXPECT_EQ(model.find("Order"), std::string::npos);
    EXPECT_NE(Bytes(PackFile("Sales")).find("Order"), std::string::npos);
    EXPECT_NE(Bytes(PackFile("Stock")).find("Item"), std::string::npos);

    Reopen(true);
    EXPECT_TRUE(Loaded(m_sales, m_order));
    EXPECT_TRUE(Loaded(m_stock, m_item));
    EXPECT_EQ(Package(m_sales)->m_packageFile, "${MODELMPACKSDIR}/Sales.xkvp");
    // A handle of -1 means that no lock is held; a loaded, writable package has one.
    EXPECT_NE(Package(m_sales)->m_lockHandle, -1);
    ASSERT_TRUE(m_manager->CloseModel(false));

    Reopen(false);
    EXPECT_FALSE(Loaded(m_sales, m_order));
    EXPECT_FALSE(Loaded(m_stock, m_item));
    // Without loading, the package itself is still in the model and known as managed; only its
    // contents are absent.
    EXPECT_TRUE(Package(m_sales)->m_managed);

    EXPECT_TRUE(m_manager->LoadManagedPackage(Package(m_sales)));
    EXPECT_TRUE(Loaded(m_sales, m_order));
    EXPECT_FALSE(Loaded(m_stock, m_item));

    ThePrompt().ExpectMessage("Save subpackage before unloading?", "Unload", wxNO);
    EXPECT_TRUE(m_manager->UnloadManagedPackage(Package(m_sales), true));
    EXPECT_FALSE(Loaded(m_sales, m_order));
    EXPECT_EQ(Package(m_sales)->m_lockHandle, -1);
    // Stock was not loaded after this reopening and Sales has just given up its file, so one open
    // file remains.
    EXPECT_TRUE(Model().OpenFiles().size() == 1u);  // the model file only
}

TEST_F(ManagedPackageFiles, ProtectedPackageIsReadBackReadOnlyAndUnprotectedWritable)
{
    BuildAndClose();
    Reopen(true);
    MPackage* stock = Package(m_stock);
    // Protecting a loaded package offers to save it first and then reads it back, so three
    // messages appear and the class can still be found afterwards.
    ThePrompt().ExpectMessage("Save subpackage before unloading?", "Unload", wxYES);
    ThePrompt().ExpectMessage("Subpackage Stock saved.", "Xmi Save OK");
    ThePrompt().ExpectMessage("Package Stock protected.", "Protect OK");
    EXPECT_TRUE(m_manager->ProtectPackage(stock));
    EXPECT_TRUE(FilePermissions::IsReadOnly(PackFile("Stock")));
    EXPECT_TRUE(stock->m_readOnly);
    EXPECT_EQ(stock->m_lockHandle, -1);
    EXPECT_TRUE(Loaded(m_stock, m_item));

    // Nothing can be written into it now, and a model save leaves it alone.
    const size_t before = Checksum(PackFile("Stock"));
    ThePrompt().ExpectMessage("Subpackage 'Stock' is READ-ONLY!", "Save failed");
    EXPECT_FALSE(m_manager->SaveManagedPackage(stock));
    // A read-only package does not make the model save fail: it returns true, expects no message
    // and leaves the package file as it was.
    Model().SetModified(true);
    EXPECT_TRUE(m_manager->SaveModel());
    EXPECT_EQ(Checksum(PackFile("Stock")), before);

    ThePrompt().ExpectMessage("Package Stock unprotected.", "Unprotect OK");
    EXPECT_TRUE(m_manager->UnprotectPackage(stock));
    EXPECT_FALSE(FilePermissions::IsReadOnly(PackFile("Stock")));
    EXPECT_FALSE(stock->m_readOnly);
    // Once the package is writable again it also holds its lock again.
    EXPECT_NE(stock->m_lockHandle, -1);
    EXPECT_TRUE(Loaded(m_stock, m_item));
}

TEST_F(ManagedPackageFiles, ProtectedModelRootRefusesAPlainSave)
{
    ASSERT_TRUE(m_manager->NewModel(false));
    Model().GetRoot()->m_name = "Bank";
    SaveAsModelFile();

    // The root lives in the model file itself, so that file becomes read-only, and no question
    // about saving a subpackage comes up.
    ThePrompt().ExpectMessage("Package Bank protected.", "Protect OK");
    EXPECT_TRUE(m_manager->ProtectPackage(Model().GetRoot()));
    EXPECT_TRUE(FilePermissions::IsReadOnly(ModelFile()));
    EXPECT_TRUE(Model().GetRoot()->m_readOnly);
    EXPECT_EQ(Model().GetFileName(), ModelFile());

    ThePrompt().ExpectMessage(wxString('_', 57) + "\n" + ModelFile() +
                                  "\n\nModel and all its managed subpackages are READ-ONLY!\n",
                              "XMI Save failed");
    // Unlike a protected subpackage, a protected root makes the whole save fail.
    EXPECT_FALSE(m_manager->SaveModel());

    ThePrompt().ExpectMessage("Package Bank unprotected.", "Unprotect OK");
    EXPECT_TRUE(m_manager->UnprotectPackage(Model().GetRoot()));
    EXPECT_FALSE(Model().GetRoot()->m_readOnly);
    EXPECT_TRUE(m_manager->SaveModel());
}

TEST_F(ManagedPackageFiles, CorruptPackageFileStaysUntouchedAndUnloaded)
{
    BuildAndClose();
    // The file is overwritten while the model is closed. Its elements are never closed, so it
    // cannot be parsed.
    ASSERT_TRUE(TextFile::WriteText(PackFile("Sales"), "<xmi:XMI xmi:version=\"2.1\"><broken\n"));
    const size_t before = Checksum(PackFile("Sales"));

    // The model's own reading of the package fails and leaves it unloaded.
    ThePrompt().ExpectMessageContaining(PackFile("Sales"), "XMI Error");
    // Opening the model still succeeds, as Reopen asserts, although one of its packages could not
    // be read.
    Reopen(true);
    EXPECT_FALSE(Loaded(m_sales, m_order));
    EXPECT_TRUE(Loaded(m_stock, m_item));

    // So does loading it by hand.
    ThePrompt().ExpectMessageContaining(PackFile("Sales"), "XMI Open failed");
    EXPECT_FALSE(m_manager->LoadManagedPackage(Package(m_sales)));
    EXPECT_FALSE(Package(m_sales)->m_loaded);
    EXPECT_EQ(Package(m_sales)->m_lockHandle, -1);
    // The failed reading must not leave some of the package's elements behind.
    EXPECT_TRUE(Package(m_sales)->m_members.empty());

    // Neither saving the model nor saving the package directly may write the empty package over
    // its file, since that would destroy what could still be mended.
    Model().SetModified(true);
    EXPECT_TRUE(m_manager->SaveModel());
    ThePrompt().ExpectMessage("Subpackage 'Sales' is not loaded!", "Save failed");
    EXPECT_FALSE(m_manager->SaveManagedPackage(Package(m_sales)));
    EXPECT_EQ(Checksum(PackFile("Sales")), before);
    // The model still links the package for a later, mended file.
    EXPECT_NE(Bytes(ModelFile()).find("${MODELMPACKSDIR}/Sales.xkvp"), std::string::npos);
}

TEST_F(ManagedPackageFiles, ManagingWithAnExistingFileTakesItsContents)
{
    BuildAndClose();
    // The second model is new, but Sales.xkvp from the first one is still on disk and still holds
    // the class Order.
    ASSERT_TRUE(m_manager->NewModel(false));
    wxString draftUuid;
    MPackage* sales = AddPackage("Sales", "Draft", draftUuid);

    // A file that cannot be read costs the package nothing.
    const wxString broken = PacksDir() + "/broken.xkvp";
    ASSERT_TRUE(TextFile::WriteText(broken, "not a package\n"));
    ThePrompt().ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    ThePrompt().ExpectFile("Load Existing Managed Package", broken);
    ThePrompt().ExpectMessageContaining(broken, "XMI Open failed");
    // The chosen file is read before the package gives anything up: after the failure it is still
    // unmanaged and keeps its Draft class.
    EXPECT_FALSE(m_manager->ManagePackage(sales));
    EXPECT_FALSE(sales->m_managed);
    EXPECT_NE(m_manager->FindElement(draftUuid), nullptr);
    // WriteText turned the line feed into CR LF, so the untouched file holds 15 bytes for the 14
    // characters passed in.
    EXPECT_EQ(Bytes(broken), "not a package\r\n");

    ThePrompt().ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    ThePrompt().ExpectFile("Load Existing Managed Package", PackFile("Sales"));
    EXPECT_TRUE(m_manager->ManagePackage(sales));
    // The contents are replaced, not merged: Draft is gone, and Order can be found under the uuid
    // it had in the first model because the file keeps it.
    EXPECT_EQ(m_manager->FindElement(draftUuid), nullptr);
    EXPECT_NE(m_manager->FindElement(m_order), nullptr);
    EXPECT_EQ(sales->m_packageFile, "${MODELMPACKSDIR}/Sales.xkvp");
}

} // namespace
