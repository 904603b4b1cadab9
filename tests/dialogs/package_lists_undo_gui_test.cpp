// The stereotypes and datatypes of the model's root and of a managed package
// edited from the package's shape: OK makes one "Edit properties" step whose
// undo gives the package the very items it had (uuids, lookup entries and
// the saved file as before) and whose redo the edited ones, round after
// round; a cancelled or read-only run and an OK that leaves the lists alone
// keep the items the package has.

#include "PackageDialogFixture.h"
#include "PagesTestDialog.h"
#include "ReopenedModel.h"

#include "dialogs/AX_DatatypePanel.h"
#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_PackageDialog.h"
#include "dialogs/AX_PackagePanels.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MDatatype.h"
#include "model/MStereotype.h"
#include "shapes/AX_PackageShape.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::PackageDialogFixture;

// One item of a package's list as the user and the model know it.
struct Item
{
    wxString name;
    wxString uuid;
    const MElement* item;
    bool operator==(const Item&) const = default;
};

template <typename T>
std::vector<Item> Items(const std::vector<T*>& list)
{
    std::vector<Item> items;
    for (const T* element : list)
        items.push_back({element->GetName(), element->GetUuid(), element});
    return items;
}

void PrintTo(const Item& item, std::ostream* out)
{
    *out << item.name.utf8_string() << " " << item.uuid.utf8_string();
}

// The datatype row with the text selected on the page.
void SelectRow(AX_DatatypePanel& page, const wxString& text)
{
    AX_ListCtrl* list = page.GetList();
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row) == text)
            list->SelectItem(row);
}

enum class Which { Root, Managed };

class PackageListsUndo : public PackageDialogFixture
{
protected:

    // The package with a stereotype and two datatypes, on the diagram.
    MPackage* Prepare(Which which)
    {
        MPackage* package = Root();
        if (which == Which::Managed) {
            package = File(new MPackage("Shop"));
            package->m_managed = true;
            package->m_packageFile = m_dir.File("shop.xkvp");
        }
        package->NewStereotype("persistent", MKind::Class, wxString(), true);
        package->NewDatatype("amount", wxString(), true);
        package->NewDatatype("money", wxString(), true);
        m_shape = Place<AX_PackageShape>(package, 150, 120);
        return package;
    }

    bool Edit() { return static_cast<AX_EvtHandler*>(m_shape->GetEventHandler())->EditProperties(""); }

    // What the lookup maps find for the uuid of every item of the lists:
    // always an item of the lists with that uuid (the first of the items
    // that share one, as the standard stereotypes of a new model do), owned
    // by the package.
    std::map<wxString, const MElement*> Lookups(const MPackage& package)
    {
        std::map<wxString, const MElement*> found;
        std::vector<const MElement*> items(package.m_stereotypes.begin(),
                                           package.m_stereotypes.end());
        items.insert(items.end(), package.m_datatypes.begin(), package.m_datatypes.end());
        for (const MElement* item : items) {
            EXPECT_EQ(item->GetOwnerUuid(), package.GetUuid()) << item->GetName();
            const MElement* entry = manager.FindElement(item->GetUuid());
            EXPECT_NE(std::find(items.begin(), items.end(), entry), items.end())
                << item->GetName();
            if (entry) {
                EXPECT_EQ(entry->GetUuid(), item->GetUuid());
            }
            found.emplace(item->GetUuid(), entry);
        }
        return found;
    }

    AX_PackageShape* m_shape = nullptr;
};

class ListsEdit : public PackageListsUndo, public ::testing::WithParamInterface<Which>
{
};

// A stereotype added and a datatype deleted on the pages go with the step:
// undo and redo exchange the lists, round after round, and the saved file
// of the undone step is the file of before.
TEST_P(ListsEdit, UndoPutsTheItemsBackAndRedoTheEditedOnes)
{
    MPackage* package = Prepare(GetParam());
    const bool root = GetParam() == Which::Root;
    const std::vector<Item> stereotypesBefore = Items(package->m_stereotypes);
    const std::vector<Item> datatypesBefore = Items(package->m_datatypes);
    const auto lookupsBefore = Lookups(*package);
    const wxString amount = package->m_datatypes[0]->GetUuid();
    const std::string bytesBefore = root ? SavedBytes() : std::string();

    ScriptedDialogs dialogs;
    dialogs.Expect("Package", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_PackageDialog&>(shown);
        dialogtest::PressListButton(*dialog.GetStereotypesPage(), kListNew);
        SelectRow(*dialog.GetDatatypesPage(), "amount");
        dialogtest::PressListButton(*dialog.GetDatatypesPage(), kListDelete);
        PressButton(dialog, kDialogOK);
    });
    dialogs.Expect("Stereotype", [](wxDialog& single) { PressButton(single, kDialogOK); });
    ThePrompt().ExpectMessage("Are you sure you want to delete  amount\nDelete it?",
                              "Delete Datatype", wxYES);
    ASSERT_TRUE(Edit());
    ThePrompt().VerifyAndClear();
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");

    ASSERT_EQ(package->m_stereotypes.size(), stereotypesBefore.size() + 1);
    ASSERT_EQ(package->m_datatypes.size(), 1u);
    EXPECT_EQ(package->m_datatypes[0]->GetName(), "money");
    const MStereotype* added = nullptr;
    for (const MStereotype* stereotype : package->m_stereotypes)
        if (stereotype->GetName() == "newstereotype1")
            added = stereotype;
    ASSERT_NE(added, nullptr);
    const wxString addedUuid = added->GetUuid();
    EXPECT_EQ(manager.FindElement(amount), nullptr);
    EXPECT_EQ(manager.FindElement(addedUuid), added);
    const auto lookupsEdited = Lookups(*package);
    const std::vector<Item> stereotypesEdited = Items(package->m_stereotypes);
    const std::vector<Item> datatypesEdited = Items(package->m_datatypes);

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Processor().Undo()) << round;
        EXPECT_EQ(Items(package->m_stereotypes), stereotypesBefore) << round;
        EXPECT_EQ(Items(package->m_datatypes), datatypesBefore) << round;
        EXPECT_EQ(manager.FindElement(addedUuid), nullptr) << round;
        EXPECT_EQ(manager.FindElement(amount), package->m_datatypes[0]) << round;
        EXPECT_EQ(Lookups(*package), lookupsBefore) << round;
        if (root) {
            EXPECT_EQ(SavedBytes(), bytesBefore) << round;
        }

        ASSERT_TRUE(Processor().Redo()) << round;
        EXPECT_EQ(Items(package->m_stereotypes), stereotypesEdited) << round;
        EXPECT_EQ(Items(package->m_datatypes), datatypesEdited) << round;
        EXPECT_EQ(manager.FindElement(amount), nullptr) << round;
        EXPECT_EQ(Lookups(*package), lookupsEdited) << round;
    }
    if (!root)
        return;

    // The redone lists are the lists the file keeps.
    const std::string bytesEdited = SavedBytes();
    EXPECT_NE(bytesEdited, bytesBefore);
    const wxString path = m_dir.File("model.xkvd");
    ASSERT_TRUE(dialogtest::ReopenModel(manager, path));
    const MPackage* reopened = Root();
    // The reader files the items in an order of its own.
    auto namesAndUuids = [](std::vector<Item> items) {
        for (Item& item : items)
            item.item = nullptr;
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::tie(a.name, a.uuid) < std::tie(b.name, b.uuid);
        });
        return items;
    };
    EXPECT_EQ(namesAndUuids(Items(reopened->m_stereotypes)), namesAndUuids(stereotypesEdited));
    EXPECT_EQ(namesAndUuids(Items(reopened->m_datatypes)), namesAndUuids(datatypesEdited));
    EXPECT_EQ(dialogtest::SaveAgain(manager, m_dir.File("again.xkvd")), bytesEdited);
}

INSTANTIATE_TEST_SUITE_P(Packages, ListsEdit, ::testing::Values(Which::Root, Which::Managed),
                         [](const auto& info) {
                             return info.param == Which::Root ? "Root" : "Managed";
                         });

// Edits on the pages that end in Cancel, or in OK on a read-only model,
// make no step, and the package keeps its very items in the lookup maps.
TEST_F(PackageListsUndo, CancelAndReadOnlyKeepTheItems)
{
    MPackage* package = Prepare(Which::Root);
    const std::vector<Item> stereotypesBefore = Items(package->m_stereotypes);
    const std::vector<Item> datatypesBefore = Items(package->m_datatypes);
    const auto lookupsBefore = Lookups(*package);
    struct Run
    {
        const char* title;
        int button;
        bool readOnly;
    };
    for (const Run& run :
         {Run{"Package", kDialogCancel, false}, Run{"Package  (readonly)", kDialogOK, true}}) {
        Root()->m_readOnly = run.readOnly;
        ScriptedDialogs dialogs;
        dialogs.Expect(run.title, [&run](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_PackageDialog&>(shown);
            dialogtest::PressListButton(*dialog.GetStereotypesPage(), kListNew);
            SelectRow(*dialog.GetDatatypesPage(), "money");
            dialogtest::PressListButton(*dialog.GetDatatypesPage(), kListDelete);
            PressButton(dialog, run.button);
        });
        dialogs.Expect("Stereotype", [](wxDialog& single) { PressButton(single, kDialogOK); });
        ThePrompt().ExpectMessage("Are you sure you want to delete  money\nDelete it?",
                                  "Delete Datatype", wxYES);
        EXPECT_FALSE(Edit()) << run.title;
        ThePrompt().VerifyAndClear();
        Root()->m_readOnly = false;
        EXPECT_TRUE(Processor().GetCommands().empty()) << run.title;
        EXPECT_EQ(Items(package->m_stereotypes), stereotypesBefore) << run.title;
        EXPECT_EQ(Items(package->m_datatypes), datatypesBefore) << run.title;
        EXPECT_EQ(Lookups(*package), lookupsBefore) << run.title;
    }
}

// An OK that changes only the package's name leaves its lists alone, through
// the step and its undo and redo: the package keeps its very items.
TEST_F(PackageListsUndo, RenameAloneKeepsTheItemsThroughUndoAndRedo)
{
    MPackage* package = Prepare(Which::Managed);
    const std::vector<Item> stereotypesBefore = Items(package->m_stereotypes);
    const std::vector<Item> datatypesBefore = Items(package->m_datatypes);
    const auto lookupsBefore = Lookups(*package);
    ScriptedDialogs dialogs;
    dialogs.Expect("Package", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_PackageDialog&>(shown);
        dialog.GetGeneralPage()->name->SetValue("Store");
        PressButton(dialog, kDialogOK);
    });
    ASSERT_TRUE(Edit());
    EXPECT_EQ(package->GetName(), "Store");
    for (bool undo : {true, false}) {
        ASSERT_TRUE(undo ? Processor().Undo() : Processor().Redo());
        EXPECT_EQ(package->GetName(), undo ? "Shop" : "Store");
        EXPECT_EQ(Items(package->m_stereotypes), stereotypesBefore);
        EXPECT_EQ(Items(package->m_datatypes), datatypesBefore);
        EXPECT_EQ(Lookups(*package), lookupsBefore);
    }
}

} // namespace

namespace {

// Property dialogs that rename the copy's element and confirm, leaving
// everything else of the copy as they found it.
class RenamingDialogs : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        auto* shape = dynamic_cast<AX_MShape*>(copy);
        MElement* element = shape ? shape->GetSavedElement() : nullptr;
        if (!element)
            return false;
        element->SetName("Renamed", true);
        return true;
    }
};

// Whatever dialogs are installed, the copy that reaches them carries the
// package's lists: one that does not touch them leaves the root its items.
TEST_F(PackageListsUndo, DialogsThatLeaveTheListsAloneKeepTheRootsItems)
{
    MPackage* package = Prepare(Which::Root);
    const std::vector<Item> stereotypesBefore = Items(package->m_stereotypes);
    const std::vector<Item> datatypesBefore = Items(package->m_datatypes);
    RenamingDialogs renaming;
    ScopedShapeDialogs installed(&renaming);
    ASSERT_TRUE(Edit());
    EXPECT_EQ(package->GetName(), "Renamed");
    ASSERT_TRUE(Processor().Undo());
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(Items(package->m_stereotypes), stereotypesBefore);
    EXPECT_EQ(Items(package->m_datatypes), datatypesBefore);
}

} // namespace
