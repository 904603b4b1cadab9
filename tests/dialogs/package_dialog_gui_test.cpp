// The package dialog: which pages and controls a package, a profile, the
// model's root and a managed package get, with and without a shape; what OK
// writes (the managed file, the shape's flags and colour, the linked
// diagram made only then); the clash box; the remembered page; the
// diagnostic listing that OK does not store; and that building the dialog
// leaves the automatic uuid switch as it was.

#include "PackageDialogFixture.h"
#include "PagesTestDialog.h"
#include "PickDiagram.h"

#include "dialogs/AX_DatatypePanel.h"
#include "dialogs/AX_PackageDialog.h"
#include "dialogs/AX_PackagePanels.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MClass.h"
#include "shapes/AX_PackageShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

namespace {

using dialogtest::PickDiagram;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::PackageDialogFixture;

// Returns the tab texts in page order, so a single vector comparison checks both which pages there
// are and how they are arranged.
std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

// Serves as the suite of the TEST_F cases below and as the base of the parameterised PackageLook.
// The shape handed to Open() may be null, which stands for a package edited without a shape on a
// diagram.
class PackageDialog : public PackageDialogFixture
{
protected:
    // A dialog shown modeless over the package and shape.
    std::unique_ptr<AX_PackageDialog> Open(MPackage* package, AX_PackageShape* shape)
    {
        auto dialog = std::make_unique<AX_PackageDialog>(frame, "Package", shape, package);
        // Show() returns at once where ShowModal() would block, so the test itself can read
        // controls and press buttons. The transfer then fills the controls from the package and
        // has to come before any edit by the test.
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
    // Tests compare this count with an earlier one instead of a fixed number, so diagrams the
    // fixture's model may already hold do not matter.
    size_t DiagramCount()
    {
        std::vector<MElement*> diagrams;
        Model().CollectDiagrams(0, diagrams);
        return diagrams.size();
    }
};

// --- pages and controls ---

enum class Sort { Plain, Profile, Root, Managed, ManagedReadOnly, ManagedProfile };

// One row of the table: the package and shape to set up, then the expected title, the pages and
// the enabled state of the controls. The fileLabel, fileField and colour values are compared only
// when the dialog has a Details page, so for profiles they have no effect.
struct LookCase
{
    const char* what;
    Sort sort;
    bool withShape;
    const char* title;
    std::vector<wxString> pages;
    bool stereotype;
    bool profile;
    bool global;
    bool autosize;
    bool fileLabel;  // the managed file row (when there is a Details page)
    bool fileField;
    // Expected for the colour field and its button alike, and for the field having a window name.
    bool colour;
};

class PackageLook : public PackageDialog, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(PackageLook, PagesAndControlsFollowThePackageAndTheShape)
{
    const LookCase& c = GetParam();
    // The root is edited as it stands; every other sort files a new package. A managed profile
    // passes through both branches below, since the stereotype makes the profile and the flag
    // makes it managed.
    MPackage* package = Root();
    if (c.sort != Sort::Root) {
        package = File(new MPackage("Shop"));
        if (c.sort == Sort::Profile || c.sort == Sort::ManagedProfile)
            package->SetStereotype("profile");
        if (c.sort == Sort::Managed || c.sort == Sort::ManagedReadOnly ||
            c.sort == Sort::ManagedProfile) {
            package->m_managed = true;
            package->m_packageFile = "/models/shop.xkvp";
            package->m_readOnly = c.sort == Sort::ManagedReadOnly;
        }
    }
    // The first two rows of the table differ only in the shape: without it the global, autosize
    // and colour controls are expected disabled, with it enabled.
    AX_PackageShape* shape = c.withShape ? Place<AX_PackageShape>(package, 150, 150) : nullptr;
    auto dialog = Open(package, shape);
    EXPECT_EQ(dialog->GetTitle(), c.title);
    EXPECT_EQ(PageTitles(*dialog->GetNotebook()), c.pages);
    AX_PackageGeneralPanel& general = *dialog->GetGeneralPage();
    EXPECT_EQ(general.stereotype->IsEnabled(), c.stereotype);
    const bool isProfile = c.sort == Sort::Profile || c.sort == Sort::ManagedProfile;
    // A profile's stereotype control is disabled and still has to show "profile", so the selection
    // is checked apart from the enabled state.
    EXPECT_EQ(general.stereotype->GetStringSelection(), isProfile ? "profile" : "");
    EXPECT_EQ(general.profile->IsEnabled(), c.profile);
    EXPECT_EQ(general.global->IsEnabled(), c.global);
    EXPECT_EQ(general.autosize->IsEnabled(), c.autosize);
    // A profile has no Details page, so these checks are skipped for it. A page missing where it
    // belongs does not slip through, because the titles were compared above.
    if (AX_PackageDetailsPanel* details = dialog->GetDetailsPage()) {
        EXPECT_EQ(details->managedFileLabel->IsEnabled(), c.fileLabel);
        EXPECT_EQ(details->managedFile->IsEnabled(), c.fileField);
        // The condition names only the two unmanaged sorts that reach this line; an unmanaged
        // profile would be given the wrong path here, but it has no Details page.
        EXPECT_EQ(details->managedFile->GetValue(),
                  c.sort == Sort::Plain || c.sort == Sort::Root ? "" : "/models/shop.xkvp");
        EXPECT_EQ(details->fillColour->IsEnabled(), c.colour);
        EXPECT_EQ(details->setColour->IsEnabled(), c.colour);
        // Without a shape the colour controls are no keyboard stops.
        EXPECT_EQ(details->fillColour->GetName().empty(), !c.colour);
    }
}

const std::vector<wxString> kPackagePages{"General", "Details", "Tags", "Constraints"};
// The root and managed packages get two list pages more than other packages. Datatypes is at index
// 5, the index the remembered-page test selects.
const std::vector<wxString> kListPages{"General",     "Details",     "Tags",
                                       "Constraints", "Stereotypes", "Datatypes"};

// The seven booleans follow the field order of LookCase: stereotype, profile, global, autosize,
// fileLabel, fileField, colour. In the read-only managed row, for instance, "true, false, false,
// false, true, false, false" leaves the stereotype and the label of the file row enabled while the
// path itself cannot be edited.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageLook,
    ::testing::Values(
        LookCase{"package in the tree", Sort::Plain, false, "Package", kPackagePages, true, true,
                 false, false, false, false, false},
        LookCase{"package shape", Sort::Plain, true, "Package", kPackagePages, true, true, true,
                 true, false, false, true},
        LookCase{"profile shape", Sort::Profile, true, "Profile",
                 {"General", "Tags", "Constraints"}, false, false, false, true, false, false,
                 false},
        LookCase{"model root", Sort::Root, false, "Package", kListPages, true, true, false, false,
                 false, false, false},
        LookCase{"managed package shape", Sort::Managed, true, "Package", kListPages, true, false,
                 true, true, true, true, true},
        LookCase{"read-only managed package", Sort::ManagedReadOnly, false, "Package", kListPages,
                 true, false, false, false, true, false, false},
        LookCase{"managed profile", Sort::ManagedProfile, false, "Profile",
                 {"General", "Tags", "Constraints", "Stereotypes", "Datatypes"}, false, false,
                 false, false, false, false, false}));

// --- what OK writes ---

TEST_F(PackageDialog, OkStoresTheManagedFileAndAnUnmanagedPackageTheEmptyPath)
{
    auto* managed = File(new MPackage("Shop"));
    managed->m_managed = true;
    managed->m_packageFile = "/models/shop.xkvp";
    // What an earlier management left behind.
    auto* plain = File(new MPackage("Depot"));
    plain->m_packageFile = "/models/depot.xkvp";
    {
        // The inner scope destroys the dialog before the package is checked, so the values come
        // from the package alone.
        auto dialog = Open(managed, nullptr);
        dialog->GetDetailsPage()->managedFile->SetValue("/models/store.xkvp");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(wxString(managed->m_packageFile), "/models/store.xkvp");
    EXPECT_TRUE(managed->m_fileChanged);
    {
        auto dialog = Open(plain, nullptr);
        // The field still shows the leftover path, which proves that the empty path found after OK
        // comes from the handling of an unmanaged package and not from an empty field.
        EXPECT_EQ(dialog->GetDetailsPage()->managedFile->GetValue(), "/models/depot.xkvp");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(wxString(plain->m_packageFile), "");
}

TEST_F(PackageDialog, OkWritesTheShapesFlagsColourAndTheCodeFlag)
{
    auto* package = File(new MPackage("Shop"));
    auto* shape = Place<AX_PackageShape>(package, 150, 150);
    // With the flag already set, the check after OK would pass without anything being written. For
    // the same reason the autosize start value is read and its opposite is entered.
    ASSERT_FALSE(shape->IsGlobal());
    const bool autosize = shape->GetAutosize();
    {
        auto dialog = Open(package, shape);
        dialog->GetGeneralPage()->global->SetValue(true);
        dialog->GetGeneralPage()->autosize->SetValue(!autosize);
        // The colour is entered as text, and the same text is expected back from the shape and
        // from a dialog opened later.
        dialog->GetDetailsPage()->fillColour->SetValue("10,20,30");
        dialog->GetDetailsPage()->generateCode->SetValue(false);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_TRUE(shape->IsGlobal());
    EXPECT_EQ(shape->GetAutosize(), !autosize);
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
    EXPECT_FALSE(package->m_generate);
    // A second dialog over the same package and shape shows that what OK stored is also what the
    // controls are filled from.
    auto dialog = Open(package, shape);
    EXPECT_TRUE(dialog->GetGeneralPage()->global->GetValue());
    EXPECT_EQ(dialog->GetDetailsPage()->fillColour->GetValue(), "10,20,30");
    EXPECT_FALSE(dialog->GetDetailsPage()->generateCode->GetValue());
}

// The linked diagram chosen with "select" reaches the package only on OK;
// a new diagram asked for is made only then.
TEST_F(PackageDialog, LinkedDiagramIsSetAndMadeOnlyOnOk)
{
    AX_DiagramManager diagrams;
    auto* package = File(new MPackage("Shop"));
    auto* plans = File(new MDiagram(1, "Plans"));
    // Taken after the package and the diagram are filed, so a later difference can only come from
    // the dialog run.
    const std::string before = SavedBytes();
    // Cancel goes first: it must leave the package unlinked, so the OK round starts from the same
    // state.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        // The answer is queued before the press because the picker opens while the button's
        // handler runs.
        dialogs.Expect("Link diagram", PickDiagram("Plans"));
        auto dialog = Open(package, nullptr);
        PressButton(*dialog->GetDetailsPage(), AX_PackageDetailsPanel::kSelectDiagramId);
        // The page shows the pick at once while the package's uuid stays empty: until OK the
        // choice lives in the dialog only.
        EXPECT_EQ(dialog->GetDetailsPage()->diagram->GetValue(), "Plans");
        EXPECT_EQ(wxString(package->m_typeUuid), "");
        PressButton(*dialog, button);
        if (button == kDialogCancel) {
            EXPECT_EQ(SavedBytes(), before);
        } else {
            EXPECT_EQ(wxString(package->m_typeUuid), plans->GetUuid());
        }
    }
    {
        // Only the uuid is stored, so the name shown here has to be found again through the model.
        auto dialog = Open(package, nullptr);
        EXPECT_EQ(dialog->GetDetailsPage()->diagram->GetValue(), "Plans");
    }
    // This pair starts with "Plans" linked. Cancel has to keep that link, and OK has to replace it
    // with the diagram asked for.
    for (int button : {kDialogCancel, kDialogOK}) {
        const size_t diagramsBefore = DiagramCount();
        ScriptedDialogs dialogs;
        dialogs.Expect("Link diagram", PickDiagram(AX_BrowseDiagDialog::kNewEntry));
        // A new diagram asks for its kind and its name, both answered during the button press. The
        // answer "Overview" appears in the field although the diagram count has not moved yet.
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", 5);
        ThePrompt().ExpectText("Enter name", "New Package Diagram", "Overview");
        auto dialog = Open(package, nullptr);
        PressButton(*dialog->GetDetailsPage(), AX_PackageDetailsPanel::kSelectDiagramId);
        EXPECT_EQ(dialog->GetDetailsPage()->diagram->GetValue(), "Overview");
        EXPECT_EQ(DiagramCount(), diagramsBefore);
        PressButton(*dialog, button);
        // Makes sure both prompts were shown in this round before the next round queues its own.
        ThePrompt().VerifyAndClear();
        // The stored uuid is resolved to tell which diagram is linked. The null check must be an
        // ASSERT, since the next line dereferences the result.
        const MElement* linked = Model().FindElement(package->m_typeUuid);
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(linked->GetName(), button == kDialogOK ? "Overview" : "Plans");
        EXPECT_EQ(DiagramCount(), diagramsBefore + (button == kDialogOK ? 1 : 0));
    }
    // Last, the entry for no diagram: "Overview" is linked at this point, and OK has to clear the
    // uuid again.
    ScriptedDialogs dialogs;
    dialogs.Expect("Link diagram", PickDiagram(AX_BrowseDiagDialog::kNoneEntry));
    auto dialog = Open(package, nullptr);
    PressButton(*dialog->GetDetailsPage(), AX_PackageDetailsPanel::kSelectDiagramId);
    EXPECT_EQ(dialog->GetDetailsPage()->diagram->GetValue(), "");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(package->m_typeUuid), "");
}

TEST_F(PackageDialog, NameOfASiblingShowsTheClashBoxAndKeepsThePage)
{
    auto* shop = File(new MPackage("Shop"));
    File(new MPackage("Depot"));
    auto dialog = Open(shop, nullptr);
    // A known start value, so that 0 after the press shows the refused OK did not end the dialog.
    dialog->SetReturnCode(0);
    // Page 2 is Tags, while the name field is on page 0. The clash is thus met with another page
    // in front than the one that causes it.
    dialog->GetNotebook()->SetSelection(2);
    dialog->GetGeneralPage()->name->SetValue("Depot");
    ThePrompt().ExpectMessage("Choose other name, package already has an element with that name!",
                              "Element name clash");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(dialog->GetReturnCode(), 0);
    EXPECT_TRUE(dialog->IsShown());
    // Still 0 and not 2, as a refused OK must not store the page. The check relies on the
    // remembered page being 0 when the test starts.
    EXPECT_EQ(AX_PackageDialog::RememberedPage(), 0);
    EXPECT_EQ(shop->GetName(), "Shop");
    // The same dialog goes on after the clash: with a free name OK closes it, renames the package
    // and only now remembers page 2.
    dialog->GetGeneralPage()->name->SetValue("Store");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(dialog->GetReturnCode(), kDialogOK);
    EXPECT_EQ(shop->GetName(), "Store");
    EXPECT_EQ(AX_PackageDialog::RememberedPage(), 2);
}

// A managed package's dialog remembers its sixth page; a profile, with three
// pages, opens on the first and forgets the index.
TEST_F(PackageDialog, RememberedPageBeyondTheProfilesPagesOpensOnGeneral)
{
    auto* managed = File(new MPackage("Shop"));
    managed->m_managed = true;
    auto* profile = File(new MPackage("Rules"));
    profile->SetStereotype("profile");
    {
        auto dialog = Open(managed, nullptr);
        // The managed flag alone gives the package six pages, so index 5, Datatypes, exists here.
        dialog->GetNotebook()->SetSelection(5);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(AX_PackageDialog::RememberedPage(), 5);
    // The temporary dialog lives to the end of the statement, so the selection is read before it
    // is destroyed.
    EXPECT_EQ(Open(managed, nullptr)->GetNotebook()->GetSelection(), 5);
    // Index 5 lies beyond the profile's three pages. Opening the dialog is enough to put the
    // remembered page back to 0; no button is pressed.
    EXPECT_EQ(Open(profile, nullptr)->GetNotebook()->GetSelection(), 0);
    EXPECT_EQ(AX_PackageDialog::RememberedPage(), 0);
}

// Typing right away goes into the remembered page's first field, not to
// the notebook's tab.
TEST_F(PackageDialog, FocusStartsInTheFirstControlOfTheRememberedPage)
{
    auto* package = File(new MPackage("Shop"));
    {
        auto dialog = Open(package, nullptr);
        // Nothing in the test sets the focus, so it must come from opening the dialog.
        EXPECT_EQ(wxWindow::FindFocus(), dialog->GetGeneralPage()->name);
        dialog->GetNotebook()->SetSelection(1);
        PressButton(*dialog, kDialogOK);
    }
    auto dialog = Open(package, nullptr);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->GetDetailsPage()->generateCode);
}

// Building the dialog takes a backup that must get no uuid of its own; the
// switch that says so is left as the dialog found it, not switched on.
TEST_F(PackageDialog, BuildingLeavesTheAutomaticUuidSwitchAsItWas)
{
    auto* package = File(new MPackage("Shop"));
    // The switch is static and shared with every other test in the process, hence the restore at
    // the end.
    const bool atStart = MElement::s_autoUuid;
    // Both states are needed: a dialog that ended by always setting the switch to one fixed value
    // would pass with one of them and fail with the other.
    for (bool state : {false, true}) {
        MElement::s_autoUuid = state;
        AX_PackageDialog dialog(frame, "Package", nullptr, package);
        // Checked while the dialog still exists, so the constructor has to restore the switch;
        // leaving that to the destructor would fail.
        EXPECT_EQ(MElement::s_autoUuid, state);
    }
    MElement::s_autoUuid = atStart;
}

// The diagnostic user name shows the type-reference listing in place of the
// documentation of the package named "UseCaseView", for looking only.
TEST_F(PackageDialog, DiagnosticListingIsReadOnlyAndOkKeepsTheDocumentation)
{
    // Has to be set before the dialog is opened. The name alone is not enough: "Shop" below keeps
    // its normal documentation under the same user.
    m_settings.userName = AX_ConfigRec::kDiagnosticUserName;
    auto* view = File(new MPackage("UseCaseView"));
    view->SetDocumentation("The use cases.");
    auto* other = File(new MPackage("Shop"));
    other->SetDocumentation("The shop.");
    auto* type = File(new MClass(MKind::Class, "Order"));
    auto* user = File(new MClass(MKind::Class, "Invoice"));
    // Gives the listing a reference to show: Invoice refers to Order as its type, so Invoice's
    // uuid is expected on a userid line.
    user->SetTypeUuid(type->GetUuid(), true);
    {
        auto dialog = Open(view, nullptr);
        AX_TextCtrl& field = *dialog->GetGeneralPage()->documentation;
        const wxString shown = field.GetValue();
        EXPECT_TRUE(shown.StartsWith("REFMATRIX:\n")) << shown;
        EXPECT_TRUE(shown.EndsWith("END\n")) << shown;
        EXPECT_NE(shown.Find("map----------\n  userid=" + user->GetUuid() + "\n"), wxNOT_FOUND)
            << shown;
        EXPECT_FALSE(field.IsEditable());
        // The listing is still in the field when OK is pressed, so storing the field as usual
        // would overwrite the documentation.
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(wxString(view->m_documentation), "The use cases.");
    auto dialog = Open(other, nullptr);
    EXPECT_EQ(dialog->GetGeneralPage()->documentation->GetValue(), "The shop.");
    EXPECT_TRUE(dialog->GetGeneralPage()->documentation->IsEditable());
}

// A stereotype row added on the root's Stereotypes page reaches the package
// on OK, and not on Cancel.
TEST_F(PackageDialog, RootStereotypesReachThePackageOnlyOnOk)
{
    // A clone owned by the test takes the edits, so the model's own root is not the object
    // changed. It is declared ahead of the dialogs and therefore outlives them.
    std::unique_ptr<MPackage> copy(static_cast<MPackage*>(Root()->Clone()));
    const size_t before = copy->m_stereotypes.size();
    // Cancel goes first and must leave the count at its start value, which the OK round then
    // raises by one.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        // The single dialog is confirmed in both rounds, so only the button of the package dialog
        // decides whether the row is kept.
        dialogs.Expect("Stereotype", [](wxDialog& single) { PressButton(single, kDialogOK); });
        auto dialog = Open(copy.get(), nullptr);
        dialogtest::PressListButton(*dialog->GetStereotypesPage(), kListNew);
        PressButton(*dialog, button);
        EXPECT_EQ(copy->m_stereotypes.size(), before + (button == kDialogOK ? 1 : 0));
    }
}

} // namespace
