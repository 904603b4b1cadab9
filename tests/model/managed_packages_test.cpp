/*
 * Tests the life of a managed package, one whose contents are kept in a file of its own: managing,
 * unmanaging, loading, unloading, saving, and changing the file's write protection. The fixture
 * puts a file store, a diagram store and a prompt that record calls around a real model. A test
 * scripts the expected questions and the store's behaviour first, then calls the manager, then
 * compares the logs, the status texts and the state of the package. Package files are not parsed
 * here: the scripted load function adds the elements a file would bring.
 */
#include "ModelManagerFixture.h"

#include "model/MDependency.h"
#include "model/MStereotype.h"
#include "model/PathVariables.h"
#include "platform/HeldFile.h"
#include "platform/TextFile.h"

#include <wx/filefn.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answering wxYES leads to the selector for an existing file, wxNO to the one for a new file.
const wxString kManageQuestion =
    "Do you want to use an existing package file and replace \ncurrent package with it?\n"
    "Answering 'no' will create a new package file.\n\nChoose existing package?";

// A file store that also reads and writes package files through scripted
// functions, logging "load-package:" and "save-package:" with the path.
class PackageFileStore : public FakeFileStore
{
public:
    // The call is logged before the scripted function runs, so failed reads appear in the log too.
    // With no function set, a load succeeds and adds nothing, which leaves an unloaded package
    // empty.
    bool LoadPackage(MModel& model, MPackage& package, const wxString& path,
                     wxString& message) override
    {
        log.push_back("load-package:" + path);
        return loadPackage ? loadPackage(package, path, message) : true;
    }
    // Logged first like a load; with no function set, the save counts as successful without
    // writing a file.
    bool SavePackage(MModel& model, MPackage& package, const wxString& path,
                     wxString& message) override
    {
        log.push_back("save-package:" + path);
        return savePackage ? savePackage(package, path, message) : true;
    }
    // The last argument is an output: the reason for a failure, which the tests then expect within
    // the error message.
    std::function<bool(MPackage&, const wxString&, wxString&)> loadPackage;
    std::function<bool(MPackage&, const wxString&, wxString&)> savePackage;
};

// A diagram store that can act while the operations refresh the tree.
class HookedDiagramStore : public RecordingDiagramStore
{
public:
    // The entry is logged before the hook runs, so the hook may change the package in the middle
    // of an operation and the log still shows the refresh.
    void RefreshTreeSubtree(const wxString& uuid) override
    {
        RecordingDiagramStore::RefreshTreeSubtree(uuid);
        if (onSubtree)
            onSubtree();
    }
    std::function<void()> onSubtree;
};

// A new model with the package "Sales" (holding the class "Order") under the
// root, the settings' managed-packages folder in a temporary folder.
class ManagedPackages : public ModelManagerFixture
{
protected:
    // Both stores are in place before the model is created. The modified flag and the logs are
    // cleared last, so that a test sees only the effects of its own calls and not those of
    // building the model.
    void SetUp() override
    {
        ModelManagerFixture::SetUp();
        // This folder is what ${MODELMPACKSDIR} stands for in stored package paths.
        m_settings.mpacksDir = m_packs.Path() + "/";
        AX_ModelManager::SetFileStore(&store);
        SetDiagramStore(&hooked);
        ASSERT_TRUE(Manager().NewModel(false));
        sales = new MPackage("Sales");
        sales->NewUuid();
        ASSERT_TRUE(Root()->AddOwned(sales, true));
        order = AddClassTo(*sales, "Order");
        Model().SetModified(false);
        ClearAll();
    }
    void ClearAll()
    {
        store.log.clear();
        hooked.log.clear();
        prompt.Reset();
    }
    // Without a uuid the class gets a new one. A given uuid lets a test read in a second object
    // for an element that exists already. It is set before the class is added, because the tests
    // look the class up in the model by it.
    static MClass* AddClassTo(MPackage& package, const wxString& name, const wxString& uuid = {})
    {
        auto* cls = new MClass(MKind::Class, name);
        if (uuid.empty())
            cls->NewUuid();
        else
            cls->m_uuid = uuid;
        EXPECT_TRUE(package.AddOwned(cls, true));
        return cls;
    }
    // Makes Sales managed under a file in the packages folder, loaded and
    // holding the file open the way a writable package does.
    wxString MakeManaged(bool holdLock = true)
    {
        // The file has to exist before HoldLock, which opens it without creating it.
        const wxString file = m_packs.File("sales.xkvp");
        EXPECT_TRUE(TextFile::WriteText(file, "package\n"));
        EXPECT_TRUE(sales->SetManaged("${MODELMPACKSDIR}/sales.xkvp"));
        // Passing false gives a managed package with no open file, the state the tests use for
        // read-only and for unloaded packages.
        if (holdLock)
            HoldLock(*sales, file);
        return file;
    }
    // The descriptor is entered in two places, the package and the model's list of open files. An
    // operation that lets go of the file has to clear both, and the tests check both.
    void HoldLock(MPackage& package, const wxString& file)
    {
        const int fd = ::open(file.utf8_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        package.m_lockHandle = fd;
        Model().AddOpenFile(fd);
    }
    // The reader of a package file as the file store would run it: the
    // package's read-only state follows the file's permissions.
    void ReadOnlyByPermissions()
    {
        store.loadPackage = [](MPackage& package, const wxString& path, wxString&) {
            package.m_readOnly = FilePermissions::IsReadOnly(path);
            return true;
        };
    }
    // Compares whole entries, so the path or uuid after the colon must match exactly.
    bool Has(const CallLog& log, const wxString& entry) const
    {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    bool HasStatus(const wxString& text) const
    {
        const auto& shown = prompt.StatusTexts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // The absolute path behind "${MODELMPACKSDIR}/sales.xkvp"; it must name the same file as
    // MakeManaged.
    wxString Expanded() const { return m_packs.File("sales.xkvp"); }

    kvtest::TempDir m_packs;
    PackageFileStore store;
    HookedDiagramStore hooked;
    MPackage* sales = nullptr;
    // Unloading or replacing the contents of Sales takes this class out of the model, so tests
    // that do so copy its uuid beforehand.
    MClass* order = nullptr;
};

// --- managing ---

struct ManagedPathCase
{
    const char* name;
    // The file chosen in the selector, below the packages folder or (with a
    // leading "!") below another folder.
    const char* chosen;
    // The path stored in the package; "@" stands for the other folder.
    const char* stored;
};

void PrintTo(const ManagedPathCase& c, std::ostream* os)
{
    *os << c.name;
}

// ManagedPackages is a test fixture already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ManagedPathChoice : public ManagedPackages,
                          public ::testing::WithParamInterface<ManagedPathCase>
{
};

// Follows the chosen path to the stored one and back to the written one. "sales.txt" in the
// packages folder is stored as "${MODELMPACKSDIR}/sales.xkvp", and the store is asked to save
// under its expanded form. A file in another folder keeps its absolute path.
TEST_P(ManagedPathChoice, NewFileIsWrittenWithThePackageExtensionAndStoredRelative)
{
    const ManagedPathCase& c = GetParam();
    kvtest::TempDir elsewhere;
    wxString chosen = c.chosen;
    // On a match StartsWith also writes the rest back into chosen, so "!sales.xkvp" becomes
    // "sales.xkvp"; without the mark chosen stays as it is.
    const bool outside = chosen.StartsWith("!", &chosen);
    const wxString folder = outside ? elsewhere.Path() : m_packs.Path();
    wxString stored = c.stored;
    // The other folder is created anew for each run, so its path can only be filled in here.
    stored.Replace("@", elsewhere.Path());

    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxNO);
    prompt.ExpectFile("Save Managed Package as", folder + "/" + chosen);
    prompt.ExpectMessage("Subpackage Sales saved.", "Xmi Save OK");
    EXPECT_TRUE(Manager().ManagePackage(sales));

    EXPECT_EQ(sales->m_packageFile, stored);
    EXPECT_TRUE(sales->m_managed);
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_EQ(store.log, (CallLog{"save-package:" + ExpandMPacksPath(stored)}));
    EXPECT_TRUE(HasStatus("Subpackage Sales managed."));
    EXPECT_TRUE(Model().IsModified());
    EXPECT_TRUE(Has(hooked.log, "subtree:" + sales->m_uuid));
    // The selector starts in the packages folder and offers the package's name.
    EXPECT_EQ(prompt.selectorDirs.back(), m_packs.Path());
    EXPECT_EQ(prompt.selectorFiles.back(), "Sales");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManagedPathChoice,
    ::testing::Values(
        ManagedPathCase{"InsidePackagesFolder", "sales.xkvp", "${MODELMPACKSDIR}/sales.xkvp"},
        ManagedPathCase{"OtherExtension", "sales.txt", "${MODELMPACKSDIR}/sales.xkvp"},
        ManagedPathCase{"NoExtension", "sales", "${MODELMPACKSDIR}/sales.xkvp"},
        ManagedPathCase{"OtherFolderStaysAbsolute", "!sales.xkvp", "@/sales.xkvp"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both points at which the user can back out: the question itself, and the file selector,
// where an empty path means cancelled.
TEST_F(ManagedPackages, CancellingTheQuestionOrTheSelectorChangesNothing)
{
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxCANCEL);
    EXPECT_FALSE(Manager().ManagePackage(sales));
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    prompt.ExpectFile("Load Existing Managed Package", "");
    EXPECT_FALSE(Manager().ManagePackage(sales));

    EXPECT_FALSE(sales->m_managed);
    EXPECT_EQ(order->m_ownerUuid, sales->m_uuid);
    EXPECT_TRUE(store.log.empty());
    EXPECT_FALSE(Model().IsModified());
    // "No" is the preselected button, so a hasty confirmation does not lead to replacing the
    // contents.
    EXPECT_EQ(prompt.styles.front(), wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION);
}

TEST_F(ManagedPackages, AlreadyManagedPackageIsNotManagedAgain)
{
    MakeManaged();
    EXPECT_FALSE(Manager().ManagePackage(sales));
    EXPECT_FALSE(Manager().ManagePackage(nullptr));
}

// The package must not keep a path to a file that was never written. Its contents stay registered,
// since writing a new file does not replace them.
TEST_F(ManagedPackages, FailedWriteOfTheNewFileLeavesAnOrdinaryPackage)
{
    store.savePackage = [](MPackage&, const wxString&, wxString& message) {
        message = "disk full";
        return false;
    };
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxNO);
    prompt.ExpectFile("Save Managed Package as", Expanded());
    prompt.ExpectMessage(FailureText(Expanded(), "disk full"), "XMI Save failed");
    EXPECT_FALSE(Manager().ManagePackage(sales));

    EXPECT_FALSE(sales->m_managed);
    EXPECT_TRUE(sales->m_packageFile.empty());
    EXPECT_EQ(Model().FindElement(order->m_uuid), order);
    EXPECT_FALSE(HasStatus("Subpackage Sales managed."));
}

TEST_F(ManagedPackages, ExistingFileReplacesTheWholeContents)
{
    MClass* invoice = nullptr;
    // Stands for a file with one class that the model does not know yet.
    store.loadPackage = [&](MPackage& package, const wxString&, wxString&) {
        invoice = AddClassTo(package, "Invoice");
        return true;
    };
    const wxString orderUuid = order->m_uuid;
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    prompt.ExpectFile("Load Existing Managed Package", Expanded());
    EXPECT_TRUE(Manager().ManagePackage(sales));

    EXPECT_EQ(Model().FindElement(orderUuid), nullptr);
    ASSERT_NE(invoice, nullptr);
    // The list holds the read class alone: the old contents are replaced, not merged with the new
    // ones.
    EXPECT_EQ(sales->m_members, ChildList{invoice});
    EXPECT_EQ(Model().FindElement(invoice->m_uuid), invoice);
    EXPECT_TRUE(sales->m_managed);
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_TRUE(HasStatus("Subpackage Sales loaded."));
    EXPECT_TRUE(HasStatus("Subpackage Sales managed."));
    // The diagrams of the old contents were closed before they went.
    EXPECT_EQ(hooked.log.front(), "close-diagrams:" + sales->m_uuid);
}

TEST_F(ManagedPackages, ExistingFileMayHoldTheSameElementsAgain)
{
    // The file is this package's own earlier file: its class has the uuid of
    // the one in memory, and reading it raises no clash.
    const wxString orderUuid = order->m_uuid;
    MClass* reread = nullptr;
    store.loadPackage = [&](MPackage& package, const wxString&, wxString&) {
        // AddClassTo expects the add to succeed, so a clash with the old class of the same uuid
        // would show up here.
        reread = AddClassTo(package, "Order", orderUuid);
        return true;
    };
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    prompt.ExpectFile("Load Existing Managed Package", Expanded());
    EXPECT_TRUE(Manager().ManagePackage(sales));
    EXPECT_EQ(Model().FindElement(orderUuid), reread);
    EXPECT_EQ(reread->m_uuid, orderUuid);
}

// The load fails as late as it can, after adding a class and opening the file. The manager then
// has to remove what was read, close the file, and put back the old members and stereotypes with
// their owner and their registration in the model.
TEST_F(ManagedPackages, FailedReadOfAnExistingFileKeepsTheContents)
{
    auto* stereotype = sales->NewStereotype("ledger", MKind::Class, wxString(), true);
    ASSERT_NE(stereotype, nullptr);
    wxString halfUuid;
    store.loadPackage = [&](MPackage& package, const wxString& path, wxString& message) {
        // Uses the uuid of the old class on purpose, so the half-read one must leave the lookup
        // before the old one can return. Reading it here also needs the old class to be alive
        // while the load runs.
        halfUuid = AddClassTo(package, "Half", order->m_uuid)->m_uuid;
        HoldLock(package, path);
        message = "ERROR: broken";
        return false;
    };
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    prompt.ExpectFile("Load Existing Managed Package", Expanded());
    prompt.ExpectMessage(FailureText(Expanded(), "ERROR: broken"), "XMI Open failed");
    // HoldLock runs inside the load and opens the file, so the file must exist before the manager
    // is called.
    ASSERT_TRUE(TextFile::WriteText(Expanded(), "broken\n"));
    EXPECT_FALSE(Manager().ManagePackage(sales));

    EXPECT_FALSE(sales->m_managed);
    // An ordinary package has its contents in memory and counts as loaded, even after the failed
    // attempt.
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_TRUE(sales->m_packageFile.empty());
    EXPECT_EQ(sales->m_lockHandle, -1);
    EXPECT_TRUE(Model().OpenFiles().empty());
    EXPECT_EQ(sales->m_members, ChildList{order});
    EXPECT_EQ(order->m_ownerUuid, sales->m_uuid);
    // The uuid must lead to the old object again, not to the half-read one that shared it.
    EXPECT_EQ(Model().FindElement(order->m_uuid), order);
    EXPECT_EQ(Model().FindStereotype(stereotype->m_uuid), stereotype);
    EXPECT_EQ(stereotype->m_ownerUuid, sales->m_uuid);
    EXPECT_FALSE(HasStatus("Subpackage Sales managed."));
}

TEST_F(ManagedPackages, RestoredRelationshipsAreAttachedToTheirEndsAgain)
{
    MClass* customer = AddClassTo(*sales, "Customer");
    auto* uses = new MDependency("uses");
    uses->NewUuid();
    uses->m_sourceUuid = order->m_uuid;
    uses->m_targetUuid = customer->m_uuid;
    ASSERT_TRUE(sales->AddOwned(uses, true));
    // Adding the relationship gives its ends a link to it. This is checked first, because the test
    // would mean little if there were no links to restore.
    ASSERT_TRUE(order->FindLink(uses->m_uuid));
    store.loadPackage = [](MPackage&, const wxString&, wxString& message) {
        message = "ERROR: broken";
        return false;
    };
    prompt.ExpectMessage(kManageQuestion, "Manage New Package", wxYES);
    prompt.ExpectFile("Load Existing Managed Package", Expanded());
    prompt.ExpectMessage(FailureText(Expanded(), "ERROR: broken"), "XMI Open failed");
    EXPECT_FALSE(Manager().ManagePackage(sales));

    EXPECT_EQ(Model().FindElement(uses->m_uuid), uses);
    EXPECT_EQ(sales->m_relationships, ChildList{uses});
    // Each end lists the relationship exactly once: the link is neither lost when the contents are
    // set aside nor doubled when they return.
    EXPECT_EQ(order->m_links, LinkList{uses->m_uuid});
    EXPECT_EQ(customer->m_links, LinkList{uses->m_uuid});
}

// --- unmanaging ---

TEST_F(ManagedPackages, UnmanagingReleasesTheFileAndHandsProfileItemsUp)
{
    // Starts with a held file, so that its release can be seen below.
    MakeManaged();
    auto* stereotype = sales->NewStereotype("ledger", MKind::Class, wxString(), true);
    EXPECT_TRUE(Manager().UnmanagePackage(sales));

    EXPECT_FALSE(sales->m_managed);
    EXPECT_EQ(sales->m_lockHandle, -1);
    EXPECT_TRUE(Model().OpenFiles().empty());
    // Stereotypes move up to the root package when the package stops being managed, while the
    // package keeps its other contents.
    EXPECT_EQ(stereotype->m_ownerUuid, Root()->m_uuid);
    EXPECT_TRUE(HasStatus("Subpackage Sales unmanaged."));
    EXPECT_TRUE(Model().IsModified());
    // The whole log is compared: the contents stay in memory, so no diagram is closed and only the
    // tree is refreshed.
    EXPECT_EQ(hooked.log, (CallLog{"subtree:" + sales->m_uuid}));
    EXPECT_FALSE(Manager().UnmanagePackage(sales));
}

// --- loading and unloading ---

TEST_F(ManagedPackages, LoadingReadsTheExpandedFile)
{
    MakeManaged(false);
    // Unloads the package directly rather than through the manager, so the logs stay empty until
    // the load.
    ASSERT_TRUE(sales->Unload());
    EXPECT_TRUE(Manager().LoadManagedPackage(sales));
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_EQ(store.log, (CallLog{"load-package:" + Expanded()}));
    // The order counts as well: diagrams are refreshed before the tree.
    EXPECT_EQ(hooked.log, (CallLog{"refresh-diagrams", "subtree:" + sales->m_uuid}));
    EXPECT_TRUE(HasStatus("Subpackage Sales loaded."));
}

// Loading a loaded package unloads it first and then reads the file. The store has no load
// function here, so the read adds nothing and the old class must be gone afterwards.
TEST_F(ManagedPackages, LoadingALoadedPackageReloadsIt)
{
    MakeManaged();
    const wxString orderUuid = order->m_uuid;
    EXPECT_TRUE(Manager().LoadManagedPackage(sales));
    EXPECT_EQ(Model().FindElement(orderUuid), nullptr);
    EXPECT_EQ(hooked.log.front(), "close-diagrams:" + sales->m_uuid);
    EXPECT_TRUE(HasStatus("Subpackage Sales unloaded."));
    EXPECT_TRUE(HasStatus("Subpackage Sales loaded."));
    // The root is not managed, so there is no file to load it from.
    EXPECT_FALSE(Manager().LoadManagedPackage(Root()));
}

// A reload unloads first, and the tree refresh that follows runs the hook. The package is no
// longer managed when loading is prepared, so the manager reports the failure and never asks the
// store to read.
TEST_F(ManagedPackages, FailedPreparationOfAReloadSaysReloading)
{
    MakeManaged();
    // Something in the tree refresh after the unload lets go of the package.
    hooked.onSubtree = [&] { sales->m_managed = false; };
    prompt.ExpectMessage("Reloading subpackage failed!", "Load failed");
    EXPECT_FALSE(Manager().LoadManagedPackage(sales));
    EXPECT_TRUE(store.log.empty());
}

// Unlike a failed attempt to manage a package, there are no earlier contents to return to. The
// half-read class is removed, the file is closed, and the package stays empty and unloaded.
TEST_F(ManagedPackages, FailedLoadLeavesThePackageUnloadedAndTheFileFree)
{
    MakeManaged(false);
    ASSERT_TRUE(sales->Unload());
    wxString halfUuid;
    store.loadPackage = [&](MPackage& package, const wxString& path, wxString& message) {
        halfUuid = AddClassTo(package, "Half")->m_uuid;
        HoldLock(package, path);
        message = "ERROR: broken";
        return false;
    };
    prompt.ExpectMessage(FailureText(Expanded(), "ERROR: broken"), "XMI Open failed");
    EXPECT_FALSE(Manager().LoadManagedPackage(sales));

    EXPECT_FALSE(sales->m_loaded);
    EXPECT_TRUE(sales->m_members.empty());
    EXPECT_EQ(Model().FindElement(halfUuid), nullptr);
    EXPECT_EQ(sales->m_lockHandle, -1);
    EXPECT_TRUE(Model().OpenFiles().empty());
    EXPECT_EQ(prompt.styles.back(), wxOK | wxICON_ERROR);
    // Nothing is written for it afterwards.
    prompt.ExpectMessage("Subpackage 'Sales' is not loaded!", "Save failed");
    // Saving an unloaded package is refused, otherwise its empty contents would replace the file.
    // The log below still holds only the load.
    EXPECT_FALSE(Manager().SaveManagedPackage(sales));
    EXPECT_EQ(store.log, (CallLog{"load-package:" + Expanded()}));
}

struct UnloadCase
{
    const char* name;
    // The value 0 differs from every wx answer used here, so it can mark the case without a
    // question.
    int answer;  // to "Save subpackage before unloading?"; 0: not asked
    bool readOnly;
    bool saves;
    bool unloads;
};

void PrintTo(const UnloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnloadAnswers : public ManagedPackages, public ::testing::WithParamInterface<UnloadCase>
{
};

// Yes saves and unloads, No unloads without saving, Cancel keeps the package loaded. A read-only
// package is unloaded without a question, since it could not be saved anyway.
TEST_P(UnloadAnswers, SavesAndUnloadsAsAnswered)
{
    const UnloadCase& c = GetParam();
    // A read-only package holds no open file, so the lock is the opposite of the flag.
    MakeManaged(!c.readOnly);
    sales->m_readOnly = c.readOnly;
    if (c.answer)
        prompt.ExpectMessage("Save subpackage before unloading?", "Unload", c.answer);
    if (c.saves)
        prompt.ExpectMessage("Subpackage Sales saved.", "Xmi Save OK");
    const wxString orderUuid = order->m_uuid;
    EXPECT_EQ(Manager().UnloadManagedPackage(sales, true), c.unloads);

    EXPECT_EQ(sales->m_loaded, !c.unloads);
    EXPECT_EQ(Has(store.log, "save-package:" + Expanded()), c.saves);
    // The diagrams are closed whatever the answer is, even for Cancel, which leaves the package
    // loaded.
    EXPECT_EQ(hooked.log.front(), "close-diagrams:" + sales->m_uuid);
    // Only Cancel skips the tree refresh; in the read-only case the answer is 0, so a refresh is
    // expected there.
    EXPECT_EQ(Has(hooked.log, "subtree:" + sales->m_uuid), c.answer != wxCANCEL);
    EXPECT_EQ(HasStatus("Subpackage Sales unloaded."), c.unloads);
    if (c.unloads) {
        EXPECT_EQ(sales->m_lockHandle, -1);
        EXPECT_EQ(Model().FindElement(orderUuid), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadAnswers,
    ::testing::Values(UnloadCase{"Yes", wxYES, false, true, true},
                      UnloadCase{"No", wxNO, false, false, true},
                      UnloadCase{"Cancel", wxCANCEL, false, false, false},
                      UnloadCase{"ReadOnlyAsksNothing", 0, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The user asked for the changes to be kept, so a failed save has to stop the unload; going on
// would discard them.
TEST_F(ManagedPackages, FailedSaveBeforeUnloadingKeepsThePackageLoaded)
{
    MakeManaged();
    store.savePackage = [](MPackage&, const wxString&, wxString& message) {
        message = "disk full";
        return false;
    };
    prompt.ExpectMessage("Save subpackage before unloading?", "Unload", wxYES);
    prompt.ExpectMessage(FailureText(Expanded(), "disk full"), "XMI Save failed");
    EXPECT_FALSE(Manager().UnloadManagedPackage(sales, true));
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_EQ(Model().FindElement(order->m_uuid), order);
}

// An unloaded package is already in the wanted state, so the call succeeds without touching
// diagrams or tree. A package that is not managed is refused.
TEST_F(ManagedPackages, UnloadingAnUnloadedPackageClosesNothing)
{
    MakeManaged(false);
    ASSERT_TRUE(sales->Unload());
    EXPECT_TRUE(Manager().UnloadManagedPackage(sales, true));
    EXPECT_TRUE(hooked.log.empty());
    EXPECT_FALSE(Manager().UnloadManagedPackage(Root(), true));
}

// --- saving ---

TEST_F(ManagedPackages, SavingWritesThePackageAndLeavesTheModifiedFlag)
{
    MakeManaged();
    // Set beforehand to show that saving the package file does not clear the flag of the model as
    // a whole.
    Model().SetModified(true);
    prompt.ExpectMessage("Subpackage Sales saved.", "Xmi Save OK");
    EXPECT_TRUE(Manager().SaveManagedPackage(sales));
    EXPECT_EQ(store.log, (CallLog{"save-package:" + Expanded()}));
    // Saving stores the diagrams too, but it changes nothing in the tree, so no refresh is logged.
    EXPECT_EQ(hooked.log, (CallLog{"store-diagrams"}));
    EXPECT_TRUE(HasStatus("Subpackage Sales saved."));
    EXPECT_TRUE(Model().IsModified());
    EXPECT_EQ(prompt.styles.back(), wxOK | wxCENTRE);
}

TEST_F(ManagedPackages, ReadOnlyPackageIsNotSaved)
{
    MakeManaged(false);
    sales->m_readOnly = true;
    prompt.ExpectMessage("Subpackage 'Sales' is READ-ONLY!", "Save failed");
    EXPECT_FALSE(Manager().SaveManagedPackage(sales));
    // The refusal comes before the store is reached, so the file is left alone.
    EXPECT_TRUE(store.log.empty());
    EXPECT_FALSE(Manager().SaveManagedPackage(Root()));
}

// --- protecting and unprotecting ---

TEST_F(ManagedPackages, ProtectingMakesTheFileReadOnlyAndReadsItBack)
{
    const wxString file = MakeManaged();
    // With this load function the read-only flag checked below comes from the file's real
    // permissions, not from a value set by the test.
    ReadOnlyByPermissions();
    // Protecting unloads the package first, which brings up the usual question. No is answered, so
    // the store log holds one load and no save.
    prompt.ExpectMessage("Save subpackage before unloading?", "Unload", wxNO);
    prompt.ExpectMessage("Package Sales protected.", "Protect OK");
    EXPECT_TRUE(Manager().ProtectPackage(sales));

    EXPECT_TRUE(FilePermissions::IsReadOnly(file));
    EXPECT_TRUE(sales->m_readOnly);
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_TRUE(HasStatus("Package Sales protected."));
    EXPECT_EQ(store.log, (CallLog{"load-package:" + file}));

    // Unprotecting gives the owner's write bit back and nothing more.
    prompt.ExpectMessage("Package Sales unprotected.", "Unprotect OK");
    EXPECT_TRUE(Manager().UnprotectPackage(sales));
    EXPECT_FALSE(sales->m_readOnly);
    struct stat info {};
    ASSERT_EQ(::stat(file.utf8_str(), &info), 0);
    // Protecting leaves read permission for all, 0444; adding the owner's write bit 0200 gives
    // 0644.
    EXPECT_EQ(info.st_mode & 0777, 0444u | 0200u);
}

// A package without an open file is taken as read-only already. The check comes before the unload,
// so the package stays loaded and the file keeps its permissions.
TEST_F(ManagedPackages, ProtectingWithoutAHeldFileChangesNothing)
{
    const wxString file = MakeManaged(false);
    prompt.ExpectMessage("File is not open, probably read as read-only", "Write Protect failed");
    EXPECT_FALSE(Manager().ProtectPackage(sales));
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_FALSE(FilePermissions::IsReadOnly(file));
    EXPECT_FALSE(Manager().ProtectPackage(nullptr));
}

// The reverse of protecting: an open file means the package is writable, so there is nothing to
// unprotect and the file stays held.
TEST_F(ManagedPackages, UnprotectingAHeldFileChangesNothing)
{
    MakeManaged();
    prompt.ExpectMessage("File open error, cannot unprotect!", "Write unprotect failed");
    EXPECT_FALSE(Manager().UnprotectPackage(sales));
    EXPECT_TRUE(sales->m_loaded);
    EXPECT_NE(sales->m_lockHandle, -1);
}

TEST_F(ManagedPackages, OrdinaryPackageIsNeitherProtectedNorUnprotected)
{
    EXPECT_FALSE(Manager().ProtectPackage(sales));
    EXPECT_FALSE(Manager().UnprotectPackage(sales));
}

TEST_F(ManagedPackages, PermissionChangeOfAMissingFileLeavesThePackageUnloaded)
{
    const wxString file = MakeManaged();
    // Removes the name while the descriptor stays open. The package still passes the check for a
    // held file, and the failure comes only at the permission change, after the unload.
    ASSERT_TRUE(wxRemoveFile(file));
    prompt.ExpectMessage("Save subpackage before unloading?", "Unload", wxNO);
    prompt.ExpectMessage("Changing access permissions to read-only failed!", "Write Protect failed");
    EXPECT_FALSE(Manager().ProtectPackage(sales));
    EXPECT_FALSE(sales->m_loaded);

    prompt.ExpectMessage("Changing access permissions to read-write failed!",
                         "Write unprotect failed");
    // The failed attempt has already released the file, so this call gets past the check for a
    // held file and fails at the permission change as well.
    EXPECT_FALSE(Manager().UnprotectPackage(sales));
    EXPECT_TRUE(store.log.empty());
}

// Both cases fail to read the file; they differ in whether the user then agrees to drop the
// management.
struct ForceCase
{
    const char* name;
    int answer;
    bool unmanaged;
};

void PrintTo(const ForceCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnprotectReadFails : public ManagedPackages,
                           public ::testing::WithParamInterface<ForceCase>
{
};

// Unprotecting changes the permissions first and then reads the file again. When that read fails,
// the user may turn the package into an ordinary one. The call returns false for either answer,
// because the package was not loaded.
TEST_P(UnprotectReadFails, OffersToForceUnmanaging)
{
    const ForceCase& c = GetParam();
    const wxString file = MakeManaged(false);
    sales->m_readOnly = true;
    // The file really is read-only at the start, so the check at the end shows that the permission
    // change took place.
    ASSERT_TRUE(FilePermissions::MakeReadOnly(file));
    store.loadPackage = [](MPackage&, const wxString&, wxString& message) {
        message = "ERROR: broken";
        return false;
    };
    prompt.ExpectMessage(FailureText(file, "ERROR: broken"), "XMI Open failed");
    prompt.ExpectMessage("Would you like to force unmanage for the package?\n\n",
                         "Unprotect failed", c.answer);
    EXPECT_FALSE(Manager().UnprotectPackage(sales));
    EXPECT_EQ(sales->m_managed, !c.unmanaged);
    EXPECT_EQ(HasStatus("Subpackage Sales unmanaged."), c.unmanaged);
    // The write permission is not taken back after the failed read, whatever the answer.
    EXPECT_FALSE(FilePermissions::IsReadOnly(file));
    EXPECT_EQ(prompt.styles.back(), wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_EXCLAMATION);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnprotectReadFails,
                         ::testing::Values(ForceCase{"Yes", wxYES, true},
                                           ForceCase{"No", wxNO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
