// The property dialog openers as the model tree and the diagram shapes call
// them: which dialog an element or a shape gets and under which title, what
// reaches the model on OK (a copy assigned back, a rename carried into type
// texts, the "Edit properties" step of a shape), that Cancel and a read-only
// element change nothing (the saved file keeps its bytes), and the placement
// each dialog group remembers.

#include "OpenerFixture.h"

#include "dialogs/AX_CTextBox.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementDialog.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MControlNode.h"
#include "model/MActivityEdge.h"
#include "model/MGeneralization.h"
#include "model/MNode.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MStateMachine.h"
#include "model/MStereotype.h"
#include "model/MUseCase.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_UseCaseShape.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

const char* const kNotAvailable = "This command is not available yet.";

// The cast throws if the opener brings up any other type of dialog under the expected title, so
// the drivers below can use the pages without checking.
AX_ElementDialog& AsElementDialog(wxDialog& dialog)
{
    return dynamic_cast<AX_ElementDialog&>(dialog);
}

// Types a new name into the General page and presses the button.
ScriptedDialogs::Driver Rename(const wxString& name, int button)
{
    // Both values are copied into the driver, which runs only when the opener shows the dialog.
    // The button decides the outcome: the same typed name is confirmed with OK or dropped with
    // Cancel.
    return [name, button](wxDialog& shown) {
        AX_ElementDialog& dialog = AsElementDialog(shown);
        dialog.GetGeneralPage()->name->SetValue(name);
        PressButton(dialog, button);
    };
}

// --- titles and rows ---

struct TitleCase
{
    const char* what;
    // Some cases make a loose element and others one that is owned inside the model. The test
    // tells them apart by the owner uuid when it cleans up.
    std::function<MElement*(OpenerFixture&)> make;
    bool readOnly;
    const char* title;
};

class Titles : public OpenerFixture, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P(Titles, NameTheKindAsTheUserKnowsIt)
{
    const TitleCase& c = GetParam();
    MElement* element = c.make(*this);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(AX_DialogHelper::PropertyDialogTitle(*element, c.readOnly), c.title) << c.what;
    // An element without an owner belongs to the test and is deleted here. The inner classes are
    // owned by a class in the current model, so deleting them here would leave their owner with a
    // dangling pointer.
    if (element->GetOwnerUuid().empty())
        delete element;
}

// The "Inner" in the title depends on being owned by another class, so the class is built inside
// an outer one that hangs under the model's root. The checks use EXPECT because the ASSERT macros
// can only be used in functions that return nothing.
MElement* InnerClass(OpenerFixture&, MElementKind kind)
{
    auto* outer = new MClass(MKind::Class, "Outer");
    outer->NewUuid();
    EXPECT_TRUE(MModel::Current()->GetRoot()->AddOwned(outer, true));
    auto* inner = new MClass(kind, "Inner");
    inner->NewUuid();
    EXPECT_TRUE(outer->AddOwned(inner, true));
    return inner;
}

// The title follows the kind and not the C++ type: one MPseudoState is "Choice" with sub kind 5
// and "Shallow history" with 1, and an MGeneralization made as a realization is titled
// "Realization". Read-only adds two blanks and "(readonly)" to the same title.
INSTANTIATE_TEST_SUITE_P(
    Cases, Titles,
    ::testing::Values(
        TitleCase{"actor", [](OpenerFixture&) { return new MActor("a"); }, false, "Actor"},
        TitleCase{"use case", [](OpenerFixture&) { return new MUseCase("u"); }, false,
                  "Use case"},
        TitleCase{"collaboration", [](OpenerFixture&) { return new MCollaboration("c"); },
                  true, "Collaboration  (readonly)"},
        TitleCase{"inner class", [](OpenerFixture& f) { return InnerClass(f, MKind::Class); },
                  true, "Inner Class  (readonly)"},
        TitleCase{"inner interface",
                  [](OpenerFixture& f) { return InnerClass(f, MKind::Interface); }, false,
                  "Inner Interface"},
        TitleCase{"choice", [](OpenerFixture&) { return new MPseudoState(5, ""); }, false,
                  "Choice"},
        TitleCase{"shallow history", [](OpenerFixture&) { return new MPseudoState(1, ""); },
                  false, "Shallow history"},
        TitleCase{"realization",
                  [](OpenerFixture&) { return new MGeneralization(MKind::Realization, ""); },
                  false, "Realization"},
        TitleCase{"control flow",
                  [](OpenerFixture&) { return new MActivityEdge(MKind::ControlFlow, ""); },
                  false, "Control flow"}));

// Initial, the two histories and the final state open the state dialog; the
// other pseudostates the generic shape dialog.
TEST(PseudoStateRows, FollowTheSubKinds)
{
    for (int subKind : {0, 1, 2, 6})
        EXPECT_TRUE(AX_DialogHelper::PseudoStateUsesStateDialog(subKind)) << subKind;
    for (int subKind : {5, 7, 8, 9, 10})
        EXPECT_FALSE(AX_DialogHelper::PseudoStateUsesStateDialog(subKind)) << subKind;
}

class Openers : public OpenerFixture
{
};

TEST_F(Openers, ElementsWithoutADialogOpenNothing)
{
    AX_DialogHelper helper;
    EXPECT_FALSE(helper.EditElementProperties(nullptr));
    // A state machine has no dialog and says nothing.
    MStateMachine machine("m");
    // False here means that no dialog ran. The prompt list checked next makes sure that no message
    // was shown in its place.
    EXPECT_FALSE(helper.EditElementByKind(&machine, nullptr, nullptr, false));
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// --- the model tree's opener ---

TEST_F(Openers, TreeEditAssignsTheCopyOnOkAndMarksTheModelModified)
{
    MActor* actor = File(new MActor("Clerk"));
    // Clearing the flag after the actor is filed makes the later check speak about the edit alone.
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    // The driver has to be queued before the opener is called, because the opener returns only
    // after the dialog has closed.
    dialogs.Expect("Actor", [](wxDialog& shown) {
        AX_ElementDialog& dialog = AsElementDialog(shown);
        // Nothing reaches the element while the dialog is open.
        dialog.GetGeneralPage()->name->SetValue("Teller");
        dialog.GetGeneralPage()->documentation->SetValue("Serves customers.");
        PressButton(dialog, kDialogOK);
    });
    EXPECT_TRUE(AX_DialogHelper().EditElementProperties(actor));
    EXPECT_EQ(actor->GetName(), "Teller");
    EXPECT_EQ(wxString(actor->m_documentation), "Serves customers.");
    EXPECT_TRUE(Model().IsModified());
    // The copy's values are assigned into the existing actor. The model must still find the same
    // object under the same uuid, so pointers held elsewhere stay valid.
    EXPECT_EQ(Model().FindElement(actor->GetUuid()), actor);
}

TEST_F(Openers, TreeEditOfAReadOnlyElementAssignsNothing)
{
    MActor* actor = File(new MActor("Clerk"));
    const std::string before = SavedBytes();
    manager.SetModified(false);
    // The flag is set on the root and not on the actor: an element under a read-only owner counts
    // as read-only too, as the title below shows.
    Root()->m_readOnly = true;
    ScriptedDialogs dialogs;
    // The driver types a name and presses OK, so it is the opener that has to drop the edit; the
    // actor keeps "Clerk" and the call reports false.
    dialogs.Expect("Actor  (readonly)", Rename("Teller", kDialogOK));
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(actor));
    // The flag is taken back before the file is saved again, so both snapshots are made with the
    // root in the same state.
    Root()->m_readOnly = false;
    EXPECT_EQ(actor->GetName(), "Clerk");
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(Openers, UnloadedManagedPackageOpensNoDialog)
{
    auto* package = File(new MPackage("Remote"));
    package->m_managed = true;
    package->m_loaded = false;
    // A managed package that is not loaded is turned down without a dialog and without a message,
    // so the caller sees only the false.
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(package));
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// Whatever the run of a package's dialog, the package's profile items stand
// in the model's lookup maps again afterwards, where they stood.
TEST_F(Openers, PackageProfileItemsAreRegisteredAgainAfterTheRun)
{
    auto* package = File(new MPackage("Shop"));
    MStereotype* stored = package->NewStereotype("persistent", MKind::Class, wxString(), true);
    const wxString uuid = stored->GetUuid();
    // The stereotype must be registered before the run; otherwise its absence while the dialog is
    // open would prove nothing.
    ASSERT_NE(manager.FindStereotype(uuid), nullptr);
    const std::string before = SavedBytes();
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    // The uuid can be captured by reference because the dialog opens and closes inside the opener
    // call below, while the variable still exists.
    dialogs.Expect("Package", [this, &uuid](wxDialog& shown) {
        // Meanwhile the dialog edits the copy's lists.
        EXPECT_EQ(manager.FindStereotype(uuid), nullptr);
        PressButton(shown, kDialogCancel);
    });
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(package));
    EXPECT_EQ(manager.FindStereotype(uuid), stored);
    // One entry with the original pointer means that the stereotype was neither replaced by the
    // copy's one nor added a second time.
    ASSERT_EQ(package->m_stereotypes.size(), 1u);
    EXPECT_EQ(package->m_stereotypes[0], stored);
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

// A rename reaches the type texts that name the element only when the user
// confirmed it and the element is writable.
TEST_F(Openers, RenameReachesTypeTextsOnlyOnOk)
{
    MActor* actor = File(new MActor("Clerk"));
    auto* desk = File(new MClass(MKind::Class, "Desk"));
    auto* attendant = new MAttribute("attendant");
    desk->AddAttribute(attendant, true);
    // The attribute refers to the actor twice, by the written name and by the uuid. The rename
    // must bring the written text into line while the uuid stays the link.
    attendant->m_typeText = "Clerk";
    attendant->m_typeName = "Clerk";
    attendant->SetTypeUuid(actor->GetUuid(), true);

    struct Run
    {
        int button;
        bool readOnly;
        const char* title;
        const char* typeText;
    };
    // The order of the runs matters. Cancel and the read-only OK both leave the actor as "Clerk",
    // so the next run starts from the same state. The confirmed rename comes last because after it
    // the actor is "Teller" and the first two expectations could no longer hold.
    for (const Run& run : {Run{kDialogCancel, false, "Actor", "Clerk"},
                           Run{kDialogOK, true, "Actor  (readonly)", "Clerk"},
                           Run{kDialogOK, false, "Actor", "Teller"}}) {
        Root()->m_readOnly = run.readOnly;
        ScriptedDialogs dialogs;
        dialogs.Expect(run.title, Rename("Teller", run.button));
        AX_DialogHelper().EditElementProperties(actor);
        // The flag is cleared in every round so that a read-only run does not reach into the
        // checks or the next run.
        Root()->m_readOnly = false;
        EXPECT_EQ(wxString(attendant->m_typeText), run.typeText) << run.title << run.button;
    }
}

// Cancel after edits on every page and the immediate buttons leaves the
// model file as it was.
TEST_F(Openers, TreeCancelAfterEditsEverywhereKeepsTheFile)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    File(new MUseCase("Refund"));
    // The snapshot is taken after both use cases are filed, so a difference at the end can only
    // come from the dialog.
    const std::string before = SavedBytes();
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect("Use case", [](wxDialog& shown) {
        AX_ElementDialog& dialog = AsElementDialog(shown);
        dialog.GetGeneralPage()->name->SetValue("Settle");
        dialog.GetGeneralPage()->documentation->SetValue("changed");
        // The New button opens a second dialog while the first is still running. That dialog is
        // confirmed, so there is an accepted tagged value that the outer Cancel has to throw away.
        PressButton(*dialog.GetTagsPage(), kListNew);
        PressButton(dialog, kDialogCancel);
    });
    // This is queued after the outer dialog, in the order in which the two open, and before the
    // opener is called, because everything runs inside that one call.
    dialogs.Expect("Tagged value", [](wxDialog& single) { PressButton(single, kDialogOK); });
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(useCase));
    EXPECT_EQ(useCase->GetName(), "Pay");
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

// --- ports ---

TEST_F(Openers, PortLabelBoxRenamesAndItsCancelKeepsTheName)
{
    auto* owner = File(new MClass(MKind::Class, "Engine"));
    auto* port = new MPort("p1");
    port->NewUuid();
    // The port must be owned by the class before the snapshot is taken; otherwise the file would
    // not contain it and the comparison after Cancel would say nothing about it.
    ASSERT_TRUE(owner->AddOwned(port, true));
    const std::string before = SavedBytes();
    manager.SetModified(false);

    // A port gets a small text box in place of the property dialog, so this driver casts to that
    // type and fills its only text field.
    auto answer = [](const wxString& text, int button) {
        return [text, button](wxDialog& shown) {
            auto& box = dynamic_cast<AX_CTextBox&>(shown);
            box.GetTextField()->SetValue(text);
            PressButton(box, button);
        };
    };
    {
        // The script lives in its own block, so it is finished before the one for the OK run is
        // set up under the same title.
        ScriptedDialogs dialogs;
        dialogs.Expect("Label", answer("ignored", kDialogCancel));
        EXPECT_FALSE(AX_DialogHelper().EditElementProperties(port));
    }
    EXPECT_EQ(port->GetName(), "p1");
    EXPECT_EQ(SavedBytes(), before);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Label", answer("shaft", kDialogOK));
        // The same port is edited again after the cancelled run, which shows that Cancel left it
        // in a usable state. This time the name is written and the model is marked as modified.
        EXPECT_TRUE(AX_DialogHelper().EditElementProperties(port));
    }
    EXPECT_EQ(port->GetName(), "shaft");
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(Openers, KindsWithoutDialogsSaySoOrNothing)
{
    auto* note = File(new MNote("n"));
    // A note takes the path that ends in a message, unlike a state machine, which is passed over
    // silently. Both report false.
    ThePrompt().ExpectMessage("Unrecognised base element", "Problem");
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(note));
    ThePrompt().VerifyAndClear();
}

// --- shapes ---

TEST_F(Openers, ShapeEditIsOneUndoableStep)
{
    MActor* actor = File(new MActor("Clerk"));
    auto* shape = Place<AX_ActorShape>(actor, 100, 100);
    ScriptedDialogs dialogs;
    dialogs.Expect("Actor", Rename("Teller", kDialogOK));
    // The double click goes through the shape's own event handler, the same way as a click in the
    // view, so the edit runs through the command processor and not through the tree's opener.
    shape->GetEventHandler()->OnLeftDoubleClick(100, 100, 0, 0);
    // One dialog has to make one command, however many fields it changed, so that a single undo
    // takes back the whole edit.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(actor->GetName(), "Teller");
    ASSERT_TRUE(Processor().Undo());
    // Undo restores the name in the same actor object, which is why the pointer from the start can
    // still be read.
    EXPECT_EQ(actor->GetName(), "Clerk");
}

// The shape menu's "Edit Properties" opens the selected shape's dialog as a
// double click does; without a selection the view leaves the command alone.
TEST_F(Openers, EditPropertiesCommandEditsTheSelectedShape)
{
    MActor* actor = File(new MActor("Clerk"));
    auto* shape = Place<AX_ActorShape>(actor, 100, 100);
    // Without a selection the view reports the event as not handled, so it is free to go on to
    // other handlers. This call comes before any dialog is scripted, since none may open.
    wxCommandEvent unselected(wxEVT_MENU, DiagramCommand::EditProperties);
    EXPECT_FALSE(view->ProcessEvent(unselected));
    // Selected as a click selects it: the shape and the view's list.
    shape->Select(true);
    // Both steps are needed: the shape keeps its own selected flag, and the view keeps a separate
    // list of the selected shapes.
    view->SetShapeSelected(shape, true);
    ScriptedDialogs dialogs;
    dialogs.Expect("Actor", Rename("Teller", kDialogOK));
    wxCommandEvent command(wxEVT_MENU, DiagramCommand::EditProperties);
    EXPECT_TRUE(view->ProcessEvent(command));
    EXPECT_EQ(actor->GetName(), "Teller");
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
}

TEST_F(Openers, ShapeCancelKeepsTheModelAndTheLayout)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto* shape = Place<AX_UseCaseShape>(useCase, 150, 120);
    // The snapshot is taken after the shape is placed, so it covers the layout as well as the
    // model.
    const std::string before = SavedBytes();
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect("Use case", [](wxDialog& shown) {
        AX_ElementDialog& dialog = AsElementDialog(shown);
        dialog.GetGeneralPage()->name->SetValue("Settle");
        // The value is inverted and not set to a fixed one, so it is a real change whatever the
        // shape started with.
        dialog.GetGeneralPage()->autosize->SetValue(!dialog.GetGeneralPage()->autosize->GetValue());
        dialog.GetDetailsPage()->fillColour->SetValue("10,20,30");
        PressButton(*dialog.GetTagsPage(), kListNew);
        PressButton(*dialog.GetConstraintsPage(), kListNew);
        PressButton(dialog, kDialogCancel);
    });
    auto ok = [](wxDialog& single) { PressButton(single, kDialogOK); };
    // The two inner dialogs are queued in the order in which the driver above presses the New
    // buttons: tags first, then constraints.
    dialogs.Expect("Tagged value", ok).Expect("Constraint", ok);
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
    // A cancelled edit must not leave a command behind, or the user would get an undo step that
    // does nothing.
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(useCase->GetName(), "Pay");
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(Openers, NoteLinksAndNestingLinksOpenNothing)
{
    AX_NotelinkShape noteLink;
    EXPECT_FALSE(AX_DialogHelper().EditElementByKind(nullptr, &noteLink, &Document(), false));
    AX_RelationshipShape nesting;
    // The line kind is what makes this relationship a nesting link. It has no element, and the
    // opener is given none, so the answer has to come from the shape alone.
    nesting.StoreLineKind(15);
    EXPECT_FALSE(AX_DialogHelper().EditElementByKind(nullptr, &nesting, &Document(), false));
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// On a sequence diagram the lifeline stands for its object; a stop mark
// opens nothing, whatever element it is given.
TEST_F(Openers, LifelineEditsItsObjectAndAStopMarkOpensNothing)
{
    // The collaboration is filed first, as the inner call, and then owns the object.
    auto* object = File(new MObject("till"), File(new MCollaboration("sale")));
    auto* shape = Place<AX_ObjectShape>(object, 200, 80);
    AX_LifeLineShape lifeline(shape, 200);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Object", [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
        // The lifeline was built from the object's shape, and the dialog that opens is titled
        // "Object": the opener goes from the lifeline to the element behind it.
        EXPECT_FALSE(AX_DialogHelper().EditShapeElementProperties(&lifeline, &Document()));
    }

    AX_StopShape stop(shape);
    // The stop mark is given a real object here, the one whose dialog opened above, and still
    // nothing may open: the type of the shape decides before the element does.
    EXPECT_FALSE(AX_DialogHelper().EditElementByKind(object, &stop, &Document(), false));
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// A combined fragment, a shape without an element, opens its own dialog
// when double-clicked; Cancel reports no change.
TEST_F(Openers, FragmentOpensItsDialog)
{
    AX_CombinedFragmentShape fragment;
    ScriptedDialogs dialogs;
    dialogs.Expect("Combined fragment", [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
    // The fragment is not placed on the diagram and has no element, so the dialog has to be chosen
    // by the shape's type.
    EXPECT_FALSE(AX_DialogHelper().EditShapeElementProperties(&fragment, &Document()));
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// "Assign from Model": the selected class shape shows another class the
// user picks, as one step that undo takes back.
TEST_F(Openers, AssignFromModelIsOneUndoableStep)
{
    auto* order = File(new MClass(MKind::Class, "Order"));
    auto* invoice = File(new MClass(MKind::Class, "Invoice"));
    // The actor is filed only to be left out: it must not appear among the entries offered for a
    // class shape.
    File(new MActor("Clerk"));
    auto* shape = Place<AX_ClassShape>(order, 150, 150);
    const std::string before = SavedBytes();
    view->SetShapeSelected(shape, true);
    std::vector<wxString> offered;
    {
        ScriptedDialogs dialogs;
        // The list is captured by reference and declared outside the block, so it can still be
        // checked after the script is gone.
        dialogs.Expect("Select element from model", [&offered](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_ModelSelectDialog&>(shown);
            for (unsigned i = 0; i < dialog.GetList()->GetCount(); ++i)
                offered.push_back(dialog.GetList()->GetString(i));
            // An exact, case-sensitive search picks the row by its text, so the test does not
            // depend on where "Invoice" stands in the list.
            dialog.GetList()->SetSelection(dialog.GetList()->FindString("Invoice", true));
            PressButton(dialog, kDialogOK);
        });
        wxCommandEvent command(wxEVT_MENU, DiagramCommand::AssignFromModel);
        EXPECT_TRUE(view->ProcessEvent(command));
    }
    // Only the classes are offered.
    EXPECT_EQ(offered, (std::vector<wxString>{"Invoice", "Order"}));
    // Only the shape's link moves to the other class. Both classes keep their names, so this is a
    // change of reference and not a copy of one element into the other.
    EXPECT_EQ(shape->GetElementUuid(), invoice->GetUuid());
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(order->GetName(), "Order");
    EXPECT_EQ(invoice->GetName(), "Invoice");
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(shape->GetElementUuid(), order->GetUuid());
    // After the undo the file must match byte by byte, so the step may leave no trace in the model
    // or in the layout.
    EXPECT_EQ(SavedBytes(), before);
}

// An object shape takes the pick as the classifier of its object, with the
// classifier's stereotype, and keeps showing the same object.
TEST_F(Openers, AssignFromModelGivesAnObjectItsClassifier)
{
    auto* account = File(new MClass(MKind::Class, "Account"));
    // The stereotype is set on the class only, so finding "entity" on the object later proves that
    // it was carried over with the pick.
    account->m_stereotype = "entity";
    auto* object = File(new MObject("savings"), File(new MCollaboration("open")));
    auto* shape = Place<AX_ObjectShape>(object, 200, 120);
    view->SetShapeSelected(shape, true);
    manager.SetModified(false);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Select element from model", [](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_ModelSelectDialog&>(shown);
            dialog.GetList()->SetSelection(dialog.GetList()->FindString("Account", true));
            PressButton(dialog, kDialogOK);
        });
        wxCommandEvent command(wxEVT_MENU, DiagramCommand::AssignFromModel);
        EXPECT_TRUE(view->ProcessEvent(command));
    }
    // This is the difference from a class shape: the shape stays linked to its object, and the
    // pick is stored in the object as the uuid of its class.
    EXPECT_EQ(shape->GetElementUuid(), object->GetUuid());
    EXPECT_EQ(wxString(object->m_classUuid), account->GetUuid());
    EXPECT_EQ(wxString(object->m_stereotype), "entity");
    EXPECT_TRUE(Model().IsModified());
}

// --- placement memory ---

struct PlacementCase
{
    wxPoint position;
    wxSize size;
    // The last two fields are what the memory should hold after the second save. They differ from
    // the first two where a value was turned down and the earlier one kept.
    wxPoint rememberedPosition;
    wxSize rememberedSize;
};

class Placement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, KeepsOnlyUsableValues)
{
    const PlacementCase& c = GetParam();
    // The memory is shared by all dialogs of the program, so it is emptied before the test and
    // again at the end. Otherwise an earlier test could supply the values, or this one could
    // disturb a later test.
    ForgetDialogPlacements();
    wxDialog first(nullptr, wxID_ANY, "first", wxPoint(30, 40), wxSize(300, 200));
    // The first dialog stores a usable place, position 30,40 and size 300 by 200. These are the
    // values that must survive when the second dialog offers something unusable.
    SaveDialogPlacement(&first, DialogGroup::Actor);
    wxDialog second(nullptr, wxID_ANY, "second", c.position, c.size);
    second.SetPosition(c.position);
    SaveDialogPlacement(&second, DialogGroup::Actor);
    const DialogPlace place = RememberedPlacement(DialogGroup::Actor);
    EXPECT_EQ(place.position, c.rememberedPosition);
    EXPECT_EQ(place.size, c.rememberedSize);
    // Nothing was saved for this group, so its size is still the empty one: saving for one group
    // must not reach another.
    EXPECT_EQ(RememberedPlacement(DialogGroup::UseCase).size, wxSize());
    ForgetDialogPlacements();
}

// Position and size are judged separately, each as a whole. An x of -20 or a y of 0 brings back
// the position 30,40 but keeps the new size 400 by 350. A width of 40 brings back 300 by 200,
// although the height of 350 would do, and the position 50,60 is still taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{{50, 60}, {400, 350}, {50, 60}, {400, 350}},
        PlacementCase{{-20, 60}, {400, 350}, {30, 40}, {400, 350}},
        PlacementCase{{50, 0}, {400, 350}, {30, 40}, {400, 350}},
        PlacementCase{{50, 60}, {40, 350}, {50, 60}, {300, 200}},
        PlacementCase{{50, 60}, {400, 50}, {50, 60}, {300, 200}}));

TEST_F(Openers, SecondDialogOfAGroupOpensAtTheSizeTheFirstClosedWith)
{
    MActor* clerk = File(new MActor("Clerk"));
    // A second actor is used so that the size can only come from the group's memory and not from
    // anything kept for one element.
    MActor* guard = File(new MActor("Guard"));
    ScriptedDialogs dialogs;
    dialogs.Expect("Actor", [](wxDialog& dialog) {
        // The dialog is resized and then cancelled: the placement is remembered however the dialog
        // is closed, while the edits are not.
        dialog.SetSize(wxSize(520, 470));
        PressButton(dialog, kDialogCancel);
    });
    wxSize opened;
    dialogs.Expect("Actor", [&opened](wxDialog& dialog) {
        // The size is read before the button is pressed, while the dialog still has the size it
        // was opened with.
        opened = dialog.GetSize();
        PressButton(dialog, kDialogCancel);
    });
    AX_DialogHelper().EditElementProperties(clerk);
    EXPECT_EQ(RememberedPlacement(DialogGroup::Actor).size, wxSize(520, 470));
    AX_DialogHelper().EditElementProperties(guard);
    EXPECT_EQ(opened, wxSize(520, 470));
}

} // namespace
