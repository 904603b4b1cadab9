// The package, component, artifact, node and interaction use dialogs as the
// model tree and a double click on their shapes open them: the dialog and
// title each gets; Cancel after edits on every page and presses of every
// button leaves the saved model file and the diagram's layout as they were;
// OK from a shape is the one undoable "Edit properties" step, whose undo
// gives the earlier file back; and what OK stored survives a save and a
// reopen.

#include "OpenerFixture.h"
#include "PagesTestDialog.h"
#include "PickDiagram.h"

#include "dialogs/AX_ComponentDialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_InteractionUseDialog.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_PackageDialog.h"
#include "dialogs/AX_PackagePanels.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MArtifact.h"
#include "persistence/AX_XmiFileStore.h"
#include "model/MComponent.h"
#include "model/MInteractionUse.h"
#include "model/MNode.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_PackageShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>

#include <algorithm>

namespace {

using dialogtest::PickDiagram;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// A driver for nested dialogs that only need to be accepted with what they already show.
void Ok(wxDialog& shown)
{
    PressButton(shown, kDialogOK);
}

void Cancel(wxDialog& shown)
{
    PressButton(shown, kDialogCancel);
}

// Skips a box that is missing or disabled, so one edit function can serve dialogs with different
// controls, with and without a shape. A plain SetValue would change a disabled box as well.
void Toggle(wxCheckBox* box)
{
    if (box && box->IsEnabled())
        box->SetValue(!box->GetValue());
}

// Chooses by name because the position in the list depends on what else the model holds.
void PickFromModel(const wxString& name, wxDialog& shown)
{
    auto& list = *dynamic_cast<AX_ModelSelectDialog&>(shown).GetList();
    list.SetSelection(list.FindString(name));
    PressButton(shown, kDialogOK);
}

// --- every page edited, every button pressed ---

void EditPackage(wxDialog& shown, bool withShape)
{
    auto& dialog = dynamic_cast<AX_PackageDialog&>(shown);
    AX_PackageGeneralPanel& general = *dialog.GetGeneralPage();
    general.name->SetValue("Store");
    general.documentation->SetValue("changed");
    general.stereotype->SetSelection(general.stereotype->GetCount() - 1);
    // Each press that opens another dialog or prompt needs its answer in ExpectPackage. The two
    // functions have to be changed together.
    PressButton(general, AX_PackageGeneralPanel::kProfileId);
    Toggle(general.global);
    Toggle(general.autosize);
    AX_PackageDetailsPanel& details = *dialog.GetDetailsPage();
    details.managedFile->SetValue("/elsewhere.xkvp");
    Toggle(details.generateCode);
    // Pressed only with a shape, under the same condition by which ExpectPackage scripts the
    // colour.
    if (withShape)
        PressButton(details, AX_PackageDetailsPanel::kSetColourId);
    PressButton(details, AX_PackageDetailsPanel::kSelectDiagramId);
    dialogtest::PressListButton(*dialog.GetTagsPage(), kListNew);
    dialogtest::PressListButton(*dialog.GetConstraintsPage(), kListNew);
    PressButton(dialog, kDialogCancel);
}

// Registers the answers for the buttons that EditPackage presses, in the same order. The colour
// goes through the prompt and not through the dialog script.
void ExpectPackage(ScriptedDialogs& dialogs, bool withShape)
{
    dialogs.Expect("Profile / Stereotype", Cancel);
    if (withShape)
        ThePrompt().ExpectColour("", "10,20,30");
    // "Plans" is the diagram that the package row adds to the model for this step.
    dialogs.Expect("Link diagram", PickDiagram("Plans"));
    dialogs.Expect("Tagged value", Ok).Expect("Constraint", Ok);
}

// Serves components, artifacts and nodes alike, as it works through their common dialog class.
// ExpectElementFamily supplies the answers.
void EditElementFamily(wxDialog& shown, bool withShape)
{
    auto& dialog = dynamic_cast<AX_ElementDialog&>(shown);
    AX_ElementGeneralPanel& general = *dialog.GetGeneralPage();
    general.name->SetValue("Renamed");
    general.documentation->SetValue("changed");
    general.stereotype->SetSelection(general.stereotype->GetCount() - 1);
    PressButton(general, AX_ElementGeneralPanel::kProfileId);
    // The button can be absent. ExpectElementFamily scripts its dialog just for the shape case, so
    // the button has to exist with a shape and be missing without one.
    if (general.select)
        PressButton(general, AX_ElementGeneralPanel::kSelectId);
    Toggle(general.autosize);
    AX_ElementDetailsPanel& details = *dialog.GetDetailsPage();
    if (withShape)
        PressButton(details, AX_ElementDetailsPanel::kSetColourId);
    // Toggle takes care of kinds whose page lacks one of these boxes or has it disabled.
    Toggle(details.instance);
    Toggle(details.oldIcon);
    dialogtest::PressListButton(*dialog.GetTagsPage(), kListNew);
    dialogtest::PressListButton(*dialog.GetConstraintsPage(), kListNew);
    PressButton(dialog, kDialogCancel);
}

void ExpectElementFamily(ScriptedDialogs& dialogs, bool withShape)
{
    dialogs.Expect("Profile / Stereotype", Cancel);
    // With a shape, "select" shows the other element of the kind in it.
    if (withShape) {
        // "Spare" is the second element that FamilyCase creates next to the edited one.
        dialogs.Expect("Select element from model",
                       [](wxDialog& shown) { PickFromModel("Spare", shown); });
        ThePrompt().ExpectColour("", "10,20,30");
    }
    dialogs.Expect("Tagged value", Ok).Expect("Constraint", Ok);
}

// Has no profile, tag or constraint steps, so ExpectInteractionUse scripts just the diagram picker
// and, with a shape, the colour.
void EditInteractionUse(wxDialog& shown, bool withShape)
{
    auto& dialog = dynamic_cast<AX_InteractionUseDialog&>(shown);
    AX_InterUseGeneralPanel& general = *dialog.GetGeneralPage();
    PressButton(general, AX_InterUseGeneralPanel::kSelectDiagramId);
    general.parameters->SetValue("x, y");
    general.documentation->SetValue("changed");
    if (withShape)
        PressButton(*dialog.GetDetailsPage(), AX_ElementDetailsPanel::kSetColourId);
    PressButton(dialog, kDialogCancel);
}

void ExpectInteractionUse(ScriptedDialogs& dialogs, bool withShape)
{
    // This is the title of the diagram picker. The edited dialog's own title is "InteractionUse",
    // written as one word in the case table.
    dialogs.Expect("Interaction use", PickDiagram("Checkout"));
    if (withShape)
        ThePrompt().ExpectColour("", "10,20,30");
}

// --- the cases ---

// The fixture with the helpers the case table calls.
class StructureFixture : public OpenerFixture
{
public:
    // Public, because the lambdas in the case table are not members of the fixture. Returns the
    // element with its own type, so a row can go on using it.
    template <typename T>
    T* Add(T* element)
    {
        return File(element);
    }
    // Static, with the fixture as a parameter, so that each instantiation can be stored directly
    // in a row's place function.
    template <typename Shape>
    static wxShape* Put(StructureFixture& f, MElement* element)
    {
        // ShapeOkIsOneUndoableStep double-clicks at 200, 150; both places must use the same point.
        return f.Place<Shape>(element, 200, 150);
    }
};


// One row drives all the parameterised tests below. Each calls make and, for a shape, place. The
// Cancel tests then use edit with its matching expect, and the OK tests use change with changed.
struct OpenerCase
{
    // Also becomes the test's name through CaseName, so it must be unique among the rows.
    const char* what;
    const char* title;
    // Returns the element to edit, and may file others that the row's edit steps need. It runs
    // once per test, on that test's own fixture.
    std::function<MElement*(StructureFixture&)> make;
    std::function<wxShape*(StructureFixture&, MElement*)> place;
    // A plain function pointer, so a lambda used here or in the next members cannot capture
    // anything.
    void (*edit)(wxDialog&, bool withShape);
    void (*expect)(ScriptedDialogs&, bool withShape);
    // Changes made in the dialog before OK, and how the element shows them.
    void (*change)(wxDialog&);
    // Must be false for the untouched element: it is expected to be true after OK and after
    // reopening, and false again after undo.
    std::function<bool(const MElement&)> changed;
};

// The name goes into the element and the colour into the shape. Without a shape only the name can
// be checked, which is why the row's changed function looks at nothing else.
void RenameFamily(wxDialog& shown)
{
    auto& dialog = dynamic_cast<AX_ElementDialog&>(shown);
    dialog.GetGeneralPage()->name->SetValue("Renamed");
    dialog.GetDetailsPage()->fillColour->SetValue("10,20,30");
}

// Builds the row for an element kind that uses the common dialog class; the kinds differ in model
// class, labels and shape.
template <typename Model>
OpenerCase FamilyCase(const char* what, const char* title,
                      std::function<wxShape*(StructureFixture&, MElement*)> place)
{
    return OpenerCase{what,
                      title,
                      [](StructureFixture& f) {
                          // "Spare" is filed only to be picked by the "select" button. The element
                          // under test is "Server", the one returned.
                          f.Add(new Model("Spare"));
                          return f.Add(new Model("Server"));
                      },
                      std::move(place),
                      EditElementFamily,
                      ExpectElementFamily,
                      RenameFamily,
                      [](const MElement& element) { return element.GetName() == "Renamed"; }};
}

const OpenerCase kCases[] = {
    OpenerCase{"package", "Package",
               [](StructureFixture& f) {
                   // Gives the "select diagram" step of EditPackage something to pick by name.
                   f.Add(new MDiagram(1, "Plans"));
                   return f.Add(new MPackage("Shop"));
               },
               StructureFixture::Put<AX_PackageShape>, EditPackage, ExpectPackage,
               [](wxDialog& shown) {
                   auto& dialog = dynamic_cast<AX_PackageDialog&>(shown);
                   dialog.GetGeneralPage()->name->SetValue("Store");
                   dialog.GetDetailsPage()->fillColour->SetValue("10,20,30");
               },
               [](const MElement& element) { return element.GetName() == "Store"; }},
    FamilyCase<MComponent>("component", "Component", StructureFixture::Put<AX_ComponentShape>),
    FamilyCase<MArtifact>("artifact", "Artifact", StructureFixture::Put<AX_ArtifactShape>),
    FamilyCase<MNode>("node", "Node", StructureFixture::Put<AX_NodeShape>),
    OpenerCase{"interaction use", "InteractionUse",
               [](StructureFixture& f) {
                   // The diagram that ExpectInteractionUse picks.
                   f.Add(new MDiagram(8, "Checkout"));
                   return f.Add(new MInteractionUse("ref"));
               },
               StructureFixture::Put<AX_InteractionUseShape>, EditInteractionUse, ExpectInteractionUse,
               [](wxDialog& shown) {
                   auto& dialog = dynamic_cast<AX_InteractionUseDialog&>(shown);
                   // This row is judged by the parameters, which are stored as the element's value
                   // text, and not by a new name as in the other rows.
                   dialog.GetGeneralPage()->parameters->SetValue("cart");
                   dialog.GetDetailsPage()->fillColour->SetValue("10,20,30");
               },
               [](const MElement& element) { return element.m_valueText == "cart"; }},
};

class StructureOpeners : public StructureFixture,
                         public ::testing::WithParamInterface<OpenerCase>
{
protected:
    // Remembered pages outlive the dialogs that stored them, so they are cleared before the next
    // test opens one.
    void TearDown() override
    {
        AX_PackageDialog::SetRememberedPage(0);
        AX_ComponentDialog::SetRememberedPage(0);
        StructureFixture::TearDown();
    }
};

// Test names in googletest may hold only letters, digits and underscores, so "interaction use"
// becomes "interaction_use". The other labels pass through unchanged.
std::string CaseName(const ::testing::TestParamInfo<OpenerCase>& info)
{
    std::string name = info.param.what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

TEST_P(StructureOpeners, TreeCancelAfterEditingEverythingKeepsTheFile)
{
    const OpenerCase& c = GetParam();
    MElement* element = c.make(*this);
    // Taken after make, so the elements the row files are part of the starting state and do not
    // count as changes.
    const std::string before = SavedBytes();
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    // The main dialog is scripted before the nested ones, since it opens first and its driver
    // presses the buttons that open them.
    dialogs.Expect(c.title, [&c](wxDialog& shown) { c.edit(shown, false); });
    c.expect(dialogs, false);
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(element));
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_P(StructureOpeners, ShapeCancelAfterEditingEverythingKeepsTheFileAndTheLayout)
{
    const OpenerCase& c = GetParam();
    MElement* element = c.make(*this);
    wxShape* shape = c.place(*this, element);
    // Taken once the shape is placed, so the comparison at the end starts from a model that
    // already contains it.
    const std::string before = SavedBytes();
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [&c](wxDialog& shown) { c.edit(shown, true); });
    c.expect(dialogs, true);
    // Calls the handler directly, because EditProperties returns whether the edit was accepted,
    // which a double click does not report. The cast is needed as wxShape hands out its handler by
    // base class.
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_P(StructureOpeners, ShapeOkIsOneUndoableStep)
{
    const OpenerCase& c = GetParam();
    MElement* element = c.make(*this);
    // The row returns a plain wxShape; the fill colour text can be read only through the element
    // shape class.
    auto* shape = dynamic_cast<AX_ElementShape*>(c.place(*this, element));
    ASSERT_NE(shape, nullptr);
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [&c](wxDialog& shown) {
        c.change(shown);
        PressButton(shown, kDialogOK);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(200, 150, 0, 0);
    // The name and colour, or parameters and colour, have to end up in one command although they
    // belong to two objects.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_TRUE(c.changed(*element));
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
    const std::string after = SavedBytes();
    // Guards the undo and redo checks: with equal snapshots they would hold for an edit that
    // stored nothing.
    EXPECT_NE(after, before);
    ASSERT_TRUE(Processor().Undo());
    // The same element pointer is used after undo, so undo is expected to restore the existing
    // object and not put another in its place.
    EXPECT_FALSE(c.changed(*element));
    EXPECT_EQ(SavedBytes(), before);
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(SavedBytes(), after);
}

// What OK stored from the tree survives a save and a reopen: the reopened
// model saves to the same bytes.
TEST_P(StructureOpeners, TreeOkSurvivesSaveAndReopen)
{
    AX_XmiFileStore store;
    // Declared after the store, and therefore destroyed before it, so the registration ends while
    // the store still exists.
    ScopedService<&AX_ModelManager::SetFileStore> installed{&store};
    const OpenerCase& c = GetParam();
    MElement* element = c.make(*this);
    // Copied while the element exists. After the model is closed, the uuid is the only way to find
    // its reopened counterpart.
    const wxString uuid = element->GetUuid();
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [&c](wxDialog& shown) {
        c.change(shown);
        PressButton(shown, kDialogOK);
    });
    ASSERT_TRUE(AX_DialogHelper().EditElementProperties(element));
    EXPECT_TRUE(c.changed(*element));
    // Saving also has to produce the model.xkvd that is opened below, as nothing else in this test
    // writes it.
    const std::string saved = SavedBytes();
    const wxString path = m_dir.File("model.xkvd");
    manager.SetModified(false);
    manager.CloseModel(false);
    ASSERT_TRUE(manager.OpenModel(path));
    // A fresh lookup, because the element edited above went away with the closed model.
    const MElement* reopened = manager.FindElement(uuid);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(c.changed(*reopened));
    AX_XmiManager xmi;
    // A second file name keeps the first file untouched while the reopened model is saved.
    const wxString again = m_dir.File("again.xkvd");
    ASSERT_TRUE(xmi.SaveModel(&Model(), Root(), again, false, false)) << xmi.GetMessage();
    // The model's files are closed before the bytes are read back from disk.
    Model().CloseFiles();
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(again, bytes));
    EXPECT_EQ(bytes, saved);
}

// Each test above runs once for every row, with CaseName supplying the suffix of its name.
INSTANTIATE_TEST_SUITE_P(Rows, StructureOpeners, ::testing::ValuesIn(kCases), CaseName);

} // namespace
