// The object dialog: the classifier and the stereotype it imposes, both held
// until OK; the object's own stereotype kept where the applicable list lacks
// it; the multiobject flag; the shape's icon mode, class name, state, values,
// compartment and fill colour; the lifeline switching "Visible" off; the
// profile stereotype; the remembered page; the shape's undoable "Edit
// properties" step; and that Cancel leaves the saved model as it was.

#include "OpenerFixture.h"
#include "ReopenedModel.h"

#include "dialogs/AX_BrowseListDialog.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_ObjectAttribValPanel.h"
#include "dialogs/AX_ObjectDialog.h"
#include "dialogs/AX_ObjectGeneralPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActor.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MDependency.h"
#include "model/MObject.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_ObjectShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// A failed reference cast throws std::bad_cast, so a driver cannot go on with a dialog of another
// class.
AX_ObjectDialog& AsObjectDialog(wxDialog& shown)
{
    return dynamic_cast<AX_ObjectDialog&>(shown);
}

// Entries keep the order of the list, so a comparison also shows that nothing else is offered.
std::vector<wxString> ChoiceEntries(const wxChoice& choice)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        entries.push_back(choice.GetString(i));
    return entries;
}

// Answers the class picker with the entry of that text ("<EMPTY>" too), or
// cancels it when the text is empty.
ScriptedDialogs::Driver PickClass(const wxString& text)
{
    // The text is captured by value because the driver runs later, after PickClass has returned
    // and its argument may be gone.
    return [text](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_ModelSelectDialog&>(shown);
        if (text.empty()) {
            PressButton(dialog, kDialogCancel);
            return;
        }
        // The second argument makes the search case-sensitive. A missing entry ends the driver at
        // the assertion, before a selection with wxNOT_FOUND is made.
        const int entry = dialog.GetList()->FindString(text, true);
        ASSERT_NE(entry, wxNOT_FOUND) << text;
        dialog.GetList()->SetSelection(entry);
        PressButton(dialog, kDialogOK);
    };
}

// Prepares a collaboration to hold the objects and two classes to classify them with: Account
// carries a stereotype and Till has none until a test gives it one. Tests then create an object,
// place a shape for it if they need one, and open the dialog.
class ObjectDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the elements are filed while it
        // is in place.
        OpenerFixture::SetUp();
        // The remembered page is static and survives a test, so it is reset both before and after.
        AX_ObjectDialog::SetRememberedPage(0);
        sale = File(new MCollaboration("sale"));
        account = File(new MClass(MKind::Class, "Account"));
        account->SetStereotype("entity");
        till = File(new MClass(MKind::Class, "Till"));
    }
    void TearDown() override
    {
        AX_ObjectDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    MObject* NewObject(const wxString& name) { return File(new MObject(name), sale); }
    // The position 200, 120 is also the point the double-click test uses. The lifeline flag is set
    // after placing, and each call makes a new shape for the object.
    AX_ObjectShape* PlaceObject(MObject* object, bool lifeline)
    {
        auto* shape = Place<AX_ObjectShape>(object, 200, 120);
        shape->m_lifelineOn = lifeline;
        return shape;
    }
    // The dialog is shown modelessly, so the test keeps control and can check the fields between
    // steps. Data is transferred explicitly, so the controls hold the stored values when the
    // caller gets the dialog. The caller owns it, and loops therefore work on a fresh dialog in
    // each pass. A null shape stands for opening from the model tree.
    std::unique_ptr<AX_ObjectDialog> Open(MElement* element, AX_ObjectShape* shape)
    {
        auto dialog = std::make_unique<AX_ObjectDialog>(frame, "t", shape, element);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }

    MCollaboration* sale = nullptr;
    MClass* account = nullptr;
    MClass* till = nullptr;
};

TEST_F(ObjectDialog, HasItsFourPagesAndItsKeyboardStops)
{
    MObject* object = NewObject("savings");
    auto dialog = Open(object, PlaceObject(object, false));
    wxNotebook& notebook = *dialog->GetNotebook();
    // An ASSERT, because the page texts read below need those indices to exist.
    ASSERT_EQ(notebook.GetPageCount(), 4u);
    EXPECT_EQ(notebook.GetPageText(0), "General");
    EXPECT_EQ(notebook.GetPageText(1), "Values");
    // The names WFIRST and WLAST mark the first and last keyboard stops of a page. The search
    // starts at the page itself, since both pages use the same two names.
    EXPECT_EQ(FindNamedUnder(dialog->GetGeneralPage(), "WFIRST"), dialog->GetGeneralPage()->name);
    EXPECT_EQ(FindNamedUnder(dialog->GetGeneralPage(), "WLAST"),
              dialog->GetGeneralPage()->documentation);
    EXPECT_EQ(FindNamedUnder(dialog->GetValuesPage(), "WFIRST"), dialog->GetValuesPage()->state);
    EXPECT_EQ(FindNamedUnder(dialog->GetValuesPage(), "WLAST"),
              dialog->GetValuesPage()->setColour);
}

// --- multiobject ---

struct MultiplicityCase
{
    // Multiplicity the object has before the dialog opens.
    const char* stored;
    // State of the box on opening.
    bool shown;
    // State the test gives the box before it presses OK.
    bool checked;
    // Multiplicity expected after OK: "*" for a ticked box and empty for an unticked one, whatever
    // was stored before.
    const char* saved;
};

class Multiobject : public ObjectDialog, public ::testing::WithParamInterface<MultiplicityCase>
{
};

TEST_P(Multiobject, IsExactlyTheStar)
{
    const MultiplicityCase& c = GetParam();
    MObject* object = NewObject("lines");
    object->m_multiplicity = c.stored;
    // The flag belongs to the object and not to a shape, so the dialog is opened without one.
    auto dialog = Open(object, nullptr);
    EXPECT_EQ(dialog->GetGeneralPage()->multiObject->GetValue(), c.shown) << c.stored;
    dialog->GetGeneralPage()->multiObject->SetValue(c.checked);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(object->m_multiplicity), c.saved) << c.stored;
}

// "0..*" contains a star but is not exactly "*": the box opens unticked, and OK with the box still
// unticked replaces the multiplicity by an empty text. The two cases that start from "*" differ
// only in whether the box is cleared.
INSTANTIATE_TEST_SUITE_P(Cases, Multiobject,
                         ::testing::Values(MultiplicityCase{"0..*", false, false, ""},
                                           MultiplicityCase{"*", true, true, "*"},
                                           MultiplicityCase{"*", true, false, ""},
                                           MultiplicityCase{"", false, true, "*"}));

// --- classifier and stereotype ---

// A classifier's stereotype is shown alone in the disabled choice as soon as
// the dialog is built, but reaches the object only on OK.
TEST_F(ObjectDialog, ClassifierStereotypeIsShownAtOnceAndStoredOnOk)
{
    MObject* object = NewObject("savings");
    object->m_classUuid = account->GetUuid();
    // Differs on purpose from the "entity" of the class, so what is shown can be told from what is
    // stored.
    object->SetStereotype("control");
    // Cancel comes first, because the OK pass needs the object still unchanged and is the one that
    // alters it.
    for (int button : {kDialogCancel, kDialogOK}) {
        auto dialog = Open(object, nullptr);
        AX_ObjectGeneralPanel& page = *dialog->GetGeneralPage();
        EXPECT_EQ(ChoiceEntries(*page.stereotype), std::vector<wxString>{"entity"});
        EXPECT_EQ(page.stereotype->GetStringSelection(), "entity");
        EXPECT_FALSE(page.stereotype->IsEnabled());
        EXPECT_FALSE(page.profile->IsEnabled());
        EXPECT_TRUE(page.className->IsEnabled());
        EXPECT_EQ(page.className->GetValue(), "Account");
        // Read while the dialog is open: the choice already says "entity" and the object must
        // still say "control".
        EXPECT_EQ(wxString(object->m_stereotype), "control");
        PressButton(*dialog, button);
        EXPECT_EQ(wxString(object->m_stereotype), button == kDialogOK ? "entity" : "control");
    }
}

// A classifier uuid that finds nothing is shown as stored and keeps the
// choice disabled; OK keeps the object's stereotype and the uuid.
TEST_F(ObjectDialog, UnresolvedClassifierShowsTheStoredText)
{
    MObject* object = NewObject("savings");
    // No element has this uuid, so the lookup finds nothing although the object does have a
    // classifier entry.
    object->m_classUuid = "gone-uuid";
    object->SetStereotype("control");
    auto dialog = Open(object, nullptr);
    AX_ObjectGeneralPanel& page = *dialog->GetGeneralPage();
    EXPECT_EQ(page.className->GetValue(), "gone-uuid");
    EXPECT_FALSE(page.stereotype->IsEnabled());
    // With no class to impose a stereotype, the choice falls back to the object's own, and OK
    // writes that same value back.
    EXPECT_EQ(page.stereotype->GetStringSelection(), "control");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(object->m_classUuid), "gone-uuid");
    EXPECT_EQ(wxString(object->m_stereotype), "control");
}

// The picker's "<EMPTY>" entry and a cancelled picker clear the classifier:
// the choice and "profile" are usable again and show the stereotype the
// object carried from its classifier; the new classifier, or none, reaches
// the object only on OK.
struct PickCase
{
    const char* picked;  // "" cancels the picker
    // Text expected in the class field straight after the picker closes.
    const char* classText;
    // Expected for the stereotype choice and the profile button alike; the class field is expected
    // to be in the opposite state.
    bool choiceEnabled;
    // Stereotype expected in the choice after the picker, and in the object after OK.
    const char* shown;
};

class ClassPicker : public ObjectDialog, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(ClassPicker, IsHeldUntilOk)
{
    const PickCase& c = GetParam();
    MObject* object = NewObject("savings");
    object->m_classUuid = account->GetUuid();
    object->SetStereotype("entity");
    auto* shape = PlaceObject(object, false);
    // Gives Till a stereotype other than Account's, so the third case shows that the new class
    // replaces "entity" with "boundary".
    till->SetStereotype("boundary");
    // The Cancel pass leaves the object classified by Account, which is the state the OK pass
    // starts from.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        // Registered before the button is pressed, because the picker opens and has to be answered
        // within that press.
        dialogs.Expect("Select element from model", PickClass(c.picked));
        auto dialog = Open(object, shape);
        AX_ObjectGeneralPanel& page = *dialog->GetGeneralPage();
        PressButton(page, AX_ObjectGeneralPanel::kSelectClassId);
        EXPECT_EQ(page.className->GetValue(), c.classText) << c.picked;
        EXPECT_EQ(page.stereotype->IsEnabled(), c.choiceEnabled) << c.picked;
        EXPECT_EQ(page.profile->IsEnabled(), c.choiceEnabled) << c.picked;
        // The class field is enabled exactly when a classifier is held, the reverse of the choice
        // and the profile button.
        EXPECT_EQ(page.className->IsEnabled(), !c.choiceEnabled) << c.picked;
        EXPECT_EQ(page.stereotype->GetStringSelection(), c.shown) << c.picked;
        // Nothing reaches the object before OK.
        EXPECT_EQ(wxString(object->m_classUuid), account->GetUuid());
        EXPECT_EQ(wxString(object->m_stereotype), "entity");
        PressButton(*dialog, button);
        if (button == kDialogCancel) {
            EXPECT_EQ(wxString(object->m_classUuid), account->GetUuid());
            EXPECT_EQ(wxString(object->m_stereotype), "entity");
            continue;
        }
        // Only "Till" leaves a classifier. "<EMPTY>" and the cancelled picker both end with an
        // empty uuid, so after OK the object has lost Account in either case.
        const bool picked = wxString(c.picked) == "Till";
        EXPECT_EQ(wxString(object->m_classUuid), picked ? till->GetUuid() : wxString());
        // In the two cleared cases the object keeps "entity" as its own stereotype, although the
        // class it came from is gone.
        EXPECT_EQ(wxString(object->m_stereotype), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassPicker,
                         ::testing::Values(PickCase{"<EMPTY>", "", true, "entity"},
                                           PickCase{"", "", true, "entity"},
                                           PickCase{"Till", "Till", false, "boundary"}));

// The picker offers the model's classes, interfaces and actors after
// "<EMPTY>"; from the model tree there is no picker.
TEST_F(ObjectDialog, PickerOffersClassifiersAndIsOffWithoutAShape)
{
    // Filed after Account and Till but expected between them, so the list must be in name order
    // and not in the order of filing.
    File(new MActor("Clerk"));
    MObject* object = NewObject("savings");
    std::vector<wxString> offered;
    {
        // The block ends the script and the first dialog before the object is opened again without
        // a shape.
        ScriptedDialogs dialogs;
        dialogs.Expect("Select element from model", [&offered](wxDialog& shown) {
            auto& list = *dynamic_cast<AX_ModelSelectDialog&>(shown).GetList();
            for (unsigned i = 0; i < list.GetCount(); ++i)
                offered.push_back(list.GetString(i));
            PressButton(shown, kDialogCancel);
        });
        auto dialog = Open(object, PlaceObject(object, false));
        PressButton(*dialog->GetGeneralPage(), AX_ObjectGeneralPanel::kSelectClassId);
    }
    // The collaboration from SetUp is in the model too, and its absence here shows that elements
    // of other kinds are left out.
    EXPECT_EQ(offered, (std::vector<wxString>{"<EMPTY>", "Account", "Clerk", "Till"}));
    auto dialog = Open(object, nullptr);
    EXPECT_FALSE(dialog->GetGeneralPage()->selectClass->IsEnabled());
}

// An object without classifier whose stereotype the applicable list lacks
// keeps it selectable, and OK keeps it.
TEST_F(ObjectDialog, OwnStereotypeOutsideTheListIsKept)
{
    MObject* object = NewObject("server");
    object->SetStereotype("device");
    // Checks the premise of the test: if "device" were in the applicable list, finding it in the
    // choice would prove nothing.
    std::vector<MElement*> applicable;
    Model().CollectStereotypesFor(object, applicable);
    for (const MElement* stereotype : applicable)
        ASSERT_NE(stereotype->GetName(), "device");
    auto dialog = Open(object, nullptr);
    AX_ObjectGeneralPanel& page = *dialog->GetGeneralPage();
    EXPECT_TRUE(page.stereotype->IsEnabled());
    EXPECT_EQ(page.stereotype->GetStringSelection(), "device");
    // The ordinary entries must still be there, so the object's own stereotype is added to the
    // list and does not replace it.
    EXPECT_NE(page.stereotype->FindString("entity", true), wxNOT_FOUND);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(object->m_stereotype), "device");
}

TEST_F(ObjectDialog, ClasslessObjectTakesTheStereotypeChosen)
{
    MObject* object = NewObject("server");
    auto dialog = Open(object, nullptr);
    AX_ObjectGeneralPanel& page = *dialog->GetGeneralPage();
    // With neither a stereotype nor a classifier, the first entry is selected and the class field
    // is off.
    EXPECT_EQ(page.stereotype->GetSelection(), 0);
    EXPECT_FALSE(page.className->IsEnabled());
    page.stereotype->SetStringSelection("entity");
    page.activeClass->SetValue(true);
    page.name->SetValue("host");
    page.documentation->SetValue("Serves.");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(object->m_stereotype), "entity");
    EXPECT_TRUE(object->m_isActive);
    EXPECT_EQ(object->GetName(), "host");
    EXPECT_EQ(wxString(object->m_documentation), "Serves.");
}

TEST_F(ObjectDialog, ProfileStereotypeFillsThePagesAndCancelKeepsTheObject)
{
    // Builds a small profile: a class marked as a stereotype, a class marked as a metaclass, and
    // an "extension" dependency that runs from the first to the second and is filed under the
    // stereotype. The documentation and the tag are what applying the stereotype should bring to
    // the object.
    auto* stereotype = File(new MClass(MKind::Class, "Audited"));
    stereotype->SetStereotype("stereotype");
    stereotype->SetDocumentation("Every change is logged.");
    stereotype->SetTaggedValue("log", "yes");
    auto* metaclass = File(new MClass(MKind::Class, "Class"));
    metaclass->SetStereotype("metaclass");
    auto* extension = new MDependency("e");
    extension->m_stereotype = "extension";
    extension->m_sourceUuid = stereotype->GetUuid();
    extension->m_targetUuid = metaclass->GetUuid();
    File(extension, stereotype);

    MObject* object = NewObject("ledger");
    // Text the profile's documentation replaces in the field, and which Cancel has to leave in the
    // object.
    object->SetDocumentation("Books.");
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        // The driver chooses "Audited" in the browse list. It is registered in both passes, since
        // each pass presses the profile button once.
        dialogs.Expect("Profile / Stereotype", [](wxDialog& shown) {
            auto& browse = dynamic_cast<AX_BrowseListDialog&>(shown);
            browse.GetList()->SetSelection(browse.GetList()->FindString("Audited"));
            PressButton(browse, kDialogOK);
        });
        auto dialog = Open(object, nullptr);
        PressButton(*dialog->GetGeneralPage(), AX_ObjectGeneralPanel::kProfileId);
        // Shown as soon as the browse dialog has closed, before either button is pressed, so the
        // pass with Cancel really has something to discard.
        EXPECT_EQ(dialog->GetGeneralPage()->documentation->GetValue(), "Every change is logged.");
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(wxString(object->m_documentation), kept ? "Every change is logged." : "Books.");
        EXPECT_EQ(wxString(object->m_stereotype), kept ? "Audited" : "");
        // The tag must be absent after Cancel and present after OK, so the tags page holds its
        // additions back just as the general page does.
        EXPECT_EQ(object->FindTaggedValue("log") != nullptr, kept);
    }
}

// --- the shape ---

struct IconCase
{
    // Label printed when a check fails.
    const char* what;
    // Selects the route to the icon: an actor as classifier when true, otherwise the object's own
    // stereotype.
    bool actorClassifier;
    const char* stereotype;
    // Width expected once icon mode is switched on; the height follows the same rule.
    double width;
    double height;
};

class IconMode : public ObjectDialog, public ::testing::WithParamInterface<IconCase>
{
};

TEST_P(IconMode, OnTakesTheIconSizeAndOffKeepsTheSize)
{
    const IconCase& c = GetParam();
    MObject* object = NewObject("o");
    object->SetStereotype(c.stereotype);
    if (c.actorClassifier)
        object->m_classUuid = File(new MActor("Clerk"))->GetUuid();
    // Off the canvas: there the object lays itself out as a box after any
    // resize, which is the shape's own rule.
    AX_ObjectShape offCanvas;
    // The uuid is the shape's link to the object, which Place would otherwise provide.
    offCanvas.SetElementUuid(object->GetUuid());
    AX_ObjectShape* shape = &offCanvas;
    shape->StoreIconMode(false);
    // A starting size unlike the listed icon sizes, so that taking the icon's size is visible as a
    // change.
    shape->SetSize(150, 90);
    {
        auto dialog = Open(object, shape);
        dialog->GetGeneralPage()->iconMode->SetValue(true);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_TRUE(shape->GetIconMode()) << c.what;
    EXPECT_DOUBLE_EQ(shape->GetWidth(), c.width) << c.what;
    EXPECT_DOUBLE_EQ(shape->GetHeight(), c.height) << c.what;
    // Resized while in icon mode, so switching the mode off can be seen to keep the current 120 by
    // 80 and not bring back the earlier 150 by 90.
    shape->SetSize(120, 80);
    {
        // A second dialog, so the box has to be loaded from the mode that the first one stored.
        auto dialog = Open(object, shape);
        EXPECT_TRUE(dialog->GetGeneralPage()->iconMode->GetValue());
        dialog->GetGeneralPage()->iconMode->SetValue(false);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_FALSE(shape->GetIconMode()) << c.what;
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 120) << c.what;
    EXPECT_DOUBLE_EQ(shape->GetHeight(), 80) << c.what;
}

// An actor gives 18 by 37 whether it comes from the classifier or from the stereotype. The plain
// object has neither, and switching the mode on gives it the shape's default size.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconMode,
    ::testing::Values(IconCase{"actor classifier", true, "", 18, 37},
                      IconCase{"actor stereotype", false, "actor", 18, 37},
                      IconCase{"entity", false, "entity", 36, 36},
                      IconCase{"boundary", false, "boundary", 44, 36},
                      IconCase{"interface", false, "interface", 20, 20},
                      IconCase{"plain", false, "", AX_ObjectShape::kDefaultWidth,
                               AX_ObjectShape::kDefaultHeight}));

// The lifeline takes the compartment's place: "Visible" is off and disabled,
// and OK turns the flag off.
TEST_F(ObjectDialog, LifelineSwitchesTheCompartmentOff)
{
    MObject* object = NewObject("till");
    for (bool lifeline : {true, false}) {
        auto* shape = PlaceObject(object, lifeline);
        // Set before the dialog opens, so the lifeline pass shows the box unticked against a
        // stored true, and OK then has something to change. Without a lifeline the flag must come
        // through OK unchanged.
        shape->m_attributesVisible = true;
        auto dialog = Open(object, shape);
        AX_ObjectAttribValPanel& page = *dialog->GetValuesPage();
        EXPECT_EQ(page.visible->IsEnabled(), !lifeline);
        EXPECT_EQ(page.visible->GetValue(), !lifeline);
        PressButton(*dialog, kDialogOK);
        EXPECT_EQ(shape->m_attributesVisible, !lifeline) << lifeline;
    }
}

TEST_F(ObjectDialog, ValuesPageWritesTheShapeOnlyOnOk)
{
    MObject* object = NewObject("savings");
    auto* shape = PlaceObject(object, false);
    // Known texts to load; the compartment flag is left as placed, and the check after Cancel
    // shows that this is on.
    shape->m_state = "open";
    shape->m_values = "balance = 10";
    shape->m_showClass = true;
    for (int button : {kDialogCancel, kDialogOK}) {
        auto dialog = Open(object, shape);
        AX_ObjectAttribValPanel& page = *dialog->GetValuesPage();
        // On the second pass these two checks also show that the earlier Cancel left the shape's
        // state and values alone.
        EXPECT_EQ(page.state->GetValue(), "open");
        EXPECT_EQ(page.values->GetValue(), "balance = 10");
        page.state->SetValue("closed");
        page.values->SetValue("balance = 0");
        page.visible->SetValue(false);
        // The answer "10,20,30" goes into the page's colour field; the shape keeps its empty fill
        // colour until OK. One prompt is expected for each pass.
        ThePrompt().ExpectColour("", "10,20,30");
        PressButton(page, AX_ObjectAttribValPanel::kSetColourId);
        EXPECT_EQ(page.fillColour->GetValue(), "10,20,30");
        // This box sits on the general page but describes the shape, so it is held back and stored
        // together with the values.
        dialog->GetGeneralPage()->showClass->SetValue(false);
        PressButton(*dialog, button);
        if (button == kDialogCancel) {
            EXPECT_EQ(shape->m_state, "open");
            EXPECT_EQ(shape->GetFillColourText(), "");
            EXPECT_TRUE(shape->m_showClass);
            EXPECT_TRUE(shape->m_attributesVisible);
        }
    }
    // Reached after the second pass, so these checks describe the shape as OK left it.
    EXPECT_EQ(shape->m_state, "closed");
    EXPECT_EQ(shape->m_values, "balance = 0");
    EXPECT_FALSE(shape->m_attributesVisible);
    EXPECT_FALSE(shape->m_showClass);
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
}

TEST_F(ObjectDialog, WithoutAShapeTheValuesPageIsOffAndEmpty)
{
    MObject* object = NewObject("savings");
    auto dialog = Open(object, nullptr);
    AX_ObjectAttribValPanel& page = *dialog->GetValuesPage();
    // The controls have different classes, so the list names wxWindow* as its type and each
    // pointer is converted to it.
    for (wxWindow* control : std::initializer_list<wxWindow*>{page.state, page.visible,
                                                               page.values, page.fillColour,
                                                               page.setColour})
        EXPECT_FALSE(control->IsEnabled());
    EXPECT_EQ(page.values->GetValue(), "");
    EXPECT_FALSE(dialog->GetGeneralPage()->iconMode->IsEnabled());
    EXPECT_FALSE(dialog->GetGeneralPage()->showClass->IsEnabled());
    // OK with no shape to write to must still go through; there is nothing further to compare.
    PressButton(*dialog, kDialogOK);
}

TEST_F(ObjectDialog, RememberedPageChangesOnlyOnOk)
{
    MObject* object = NewObject("savings");
    {
        auto dialog = Open(object, nullptr);
        // Index 3 is the "Constraints" page, as the second dialog confirms by its title.
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    {
        auto dialog = Open(object, nullptr);
        EXPECT_EQ(dialog->GetNotebook()->GetPageText(dialog->GetNotebook()->GetSelection()),
                  "Constraints");
        // Moves off the remembered page before cancelling: had Cancel stored the page, the final
        // check would read 1 instead of 3.
        dialog->GetNotebook()->SetSelection(1);
        PressButton(*dialog, kDialogCancel);
    }
    EXPECT_EQ(AX_ObjectDialog::RememberedPage(), 3);
}

// --- through the openers ---

// A double click on the object, or on its lifeline, opens the dialog; OK is
// one undoable step and undo gives the earlier file back.
TEST_F(ObjectDialog, ShapeEditIsOneUndoableStep)
{
    MObject* object = NewObject("savings");
    auto* shape = PlaceObject(object, true);
    // Taken after the shape is placed and before the edit, so it is the state that undo has to
    // bring back byte for byte.
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    dialogs.Expect("Object", [](wxDialog& shown) {
        AX_ObjectDialog& dialog = AsObjectDialog(shown);
        dialog.GetGeneralPage()->name->SetValue("current");
        dialog.GetGeneralPage()->multiObject->SetValue(true);
        dialog.GetValuesPage()->values->SetValue("balance = 5");
        PressButton(dialog, kDialogOK);
    });
    // Hits the shape at the position where it was placed. The dialog is opened, driven and closed
    // within this call, so the checks can follow directly.
    shape->GetEventHandler()->OnLeftDoubleClick(200, 120, 0, 0);
    // The name, the multiplicity and the shape's values change together and must still make a
    // single command, so that one undo takes all of them back.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(object->GetName(), "current");
    EXPECT_EQ(wxString(object->m_multiplicity), "*");
    EXPECT_EQ(shape->m_values, "balance = 5");
    // The dialog never touched this box; the flag is off because the shape has a lifeline.
    EXPECT_FALSE(shape->m_attributesVisible);
    const std::string after = SavedBytes();
    ASSERT_TRUE(Processor().Undo());
    // The same pointer is read after the undo, so the test relies on the element being restored in
    // place.
    EXPECT_EQ(object->GetName(), "savings");
    EXPECT_EQ(SavedBytes(), before);
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(SavedBytes(), after);

    // The lifeline is a shape of its own, and it must lead to the same "Object" dialog. Cancelling
    // it gives false.
    ASSERT_NE(shape->GetLifeline(), nullptr);
    ScriptedDialogs again;
    again.Expect("Object", [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
    EXPECT_FALSE(AX_DialogHelper().EditShapeElementProperties(shape->GetLifeline(), &Document()));
}

// Every page edited and every button pressed, then Cancel: the file keeps
// its bytes, from the model tree and from the shape.
TEST_F(ObjectDialog, CancelAfterEditingEverythingKeepsTheFile)
{
    MObject* object = NewObject("savings");
    object->m_classUuid = account->GetUuid();
    auto* shape = PlaceObject(object, false);
    // Saves are compared with each other before anything is edited. Only if saving twice gives the
    // same bytes can a later difference be put down to the dialog.
    SavedBytes();
    const std::string before = SavedBytes();
    EXPECT_EQ(SavedBytes(), before) << "twice";
    // Cleared after the setup, so the check at the end sees what the cancelled dialogs did.
    manager.SetModified(false);

    for (bool fromShape : {false, true}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Object", [fromShape](wxDialog& shown) {
            AX_ObjectDialog& dialog = AsObjectDialog(shown);
            AX_ObjectGeneralPanel& general = *dialog.GetGeneralPage();
            general.name->SetValue("current");
            general.documentation->SetValue("changed");
            general.multiObject->SetValue(true);
            general.activeClass->SetValue(true);
            // From the tree there is no shape, so these controls are left alone there. The order
            // matters: picking "<EMPTY>" releases the stereotype choice and the profile button,
            // which the classifier Account keeps disabled until then.
            if (fromShape) {
                PressButton(general, AX_ObjectGeneralPanel::kSelectClassId);
                general.stereotype->SetStringSelection("control");
                PressButton(general, AX_ObjectGeneralPanel::kProfileId);
                general.iconMode->SetValue(true);
                general.showClass->SetValue(false);
                AX_ObjectAttribValPanel& values = *dialog.GetValuesPage();
                values.state->SetValue("closed");
                values.values->SetValue("x = 1");
                values.visible->SetValue(false);
                PressButton(values, AX_ObjectAttribValPanel::kSetColourId);
            }
            // Each press opens a dialog that is confirmed, so a new tag and a new constraint are
            // pending when the outer dialog is cancelled and must vanish with it.
            PressButton(*dialog.GetTagsPage(), kListNew);
            PressButton(*dialog.GetConstraintsPage(), kListNew);
            PressButton(dialog, kDialogCancel);
        });
        // Added before the object dialog opens, in the order the driver presses the buttons:
        // class, profile, then tag and constraint. The tree pass expects only the last two.
        if (fromShape) {
            dialogs.Expect("Select element from model", PickClass("<EMPTY>"));
            dialogs.Expect("Profile / Stereotype",
                           [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
            ThePrompt().ExpectColour("", "10,20,30");
        }
        auto ok = [](wxDialog& single) { PressButton(single, kDialogOK); };
        dialogs.Expect("Tagged value", ok).Expect("Constraint", ok);
        // The shape goes through its event handler and the tree through the dialog helper; both
        // must report false for a cancelled dialog.
        if (fromShape)
            EXPECT_FALSE(
                static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
        else
            EXPECT_FALSE(AX_DialogHelper().EditElementProperties(object));
        // Checked in each pass, so an expected colour prompt that never came is reported for the
        // pass it belongs to.
        ThePrompt().VerifyAndClear();
        // A cancelled edit must not leave an empty step that the user would have to undo.
        EXPECT_TRUE(Processor().GetCommands().empty());
        EXPECT_EQ(wxString(object->m_classUuid), account->GetUuid());
        EXPECT_FALSE(Model().IsModified());
        EXPECT_EQ(SavedBytes(), before) << (fromShape ? "shape" : "tree");
    }
}

} // namespace

namespace {

// What OK writes into an object opened from the model tree is saved and read
// back; the file read saves to the same bytes.
TEST_F(ObjectDialog, TreeEditIsSavedAndReadBack)
{
    MObject* object = NewObject("savings");
    object->m_classUuid = account->GetUuid();
    // A copy of the text, because the object's pointer is of no use once the model has been
    // reopened; the element is found again by this uuid.
    const wxString uuid = object->GetUuid();
    // The model read back holds other elements under the same uuids.
    const wxString accountUuid = account->GetUuid();
    ScriptedDialogs dialogs;
    dialogs.Expect("Object", [](wxDialog& shown) {
        AX_ObjectGeneralPanel& page = *AsObjectDialog(shown).GetGeneralPage();
        page.name->SetValue("current");
        page.multiObject->SetValue(true);
        page.activeClass->SetValue(true);
        page.documentation->SetValue("The account in use.");
        PressButton(shown, kDialogOK);
    });
    ASSERT_TRUE(AX_DialogHelper().EditElementProperties(object));
    // The driver sets no stereotype; "entity" comes from the classifier and reaches the object
    // with OK.
    EXPECT_EQ(wxString(object->m_stereotype), "entity");
    // Taken before the model is reopened, as the reference for the file saved again at the end.
    const std::string saved = SavedBytes();

    ASSERT_TRUE(dialogtest::ReopenModel(manager, m_dir.File("model.xkvd")));
    const auto* read = dynamic_cast<const MObject*>(Model().FindElement(uuid));
    // An ASSERT, because a null pointer here means that the element was not found or is no
    // MObject, and the checks below dereference it.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "current");
    EXPECT_EQ(wxString(read->m_multiplicity), "*");
    EXPECT_TRUE(read->m_isActive);
    EXPECT_EQ(wxString(read->m_documentation), "The account in use.");
    EXPECT_EQ(wxString(read->m_classUuid), accountUuid);
    // Written under another name, so the file just read stays as it is. Equal bytes mean that
    // reading and saving lost nothing, including what the field checks above do not cover.
    EXPECT_EQ(dialogtest::SaveAgain(manager, m_dir.File("again.xkvd")), saved);
}

} // namespace
