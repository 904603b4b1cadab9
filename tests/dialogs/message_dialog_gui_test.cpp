// The message dialog as the dispatcher opens it for the three message kinds:
// the ends and the label with the operation it calls, the "method" pick held
// until OK, the time observations with their braces, the message type of the
// line with the refusal of an asynchronous call that still has nested
// messages, the pages of return and self messages, the tree's run without a
// line, and the remembered page.

#include "OpenerFixture.h"

#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_MessageDialog.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActor.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MElementKind.h"
#include "model/MGeneralization.h"
#include "model/MMemberText.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_SymbolTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

AX_MessageDialog& AsMessageDialog(wxDialog& dialog)
{
    // A cast to a reference throws when the dialog is of another type, so a wrong dialog fails the
    // test at this point.
    return dynamic_cast<AX_MessageDialog&>(dialog);
}

// Sets up a collaboration with two objects. Only register_ has a class, Till with the operation
// pay, so a message to it can call an operation. Tests make their message with NewMessage, a line
// with NewLine when they need one, and open the dialog with Run.
class MessageDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The remembered page belongs to the class and outlives each dialog. It is reset before
        // and after a test so that no test depends on which one ran earlier.
        AX_MessageDialog::SetRememberedPage(0);
        sale = File(new MCollaboration("sale"));
        till = File(new MClass(MKind::Class, "Till"));
        pay = new MOperation("pay");
        pay->NewUuid();
        till->AddOperation(pay, true);
        shop = File(new MObject("shop"), sale);
        register_ = File(new MObject("register"), sale);
        // This id is the link by which the dialog gets from the receiving object to the operations
        // on offer.
        register_->m_classUuid = till->GetUuid();
    }
    void TearDown() override
    {
        AX_MessageDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }

    MMessage* NewMessage(MElementKind kind, const wxString& name, MObject* from, MObject* to)
    {
        auto* message = File(new MMessage(kind, name), sale);
        // A null end gets an id that no element has, which stands for an end that can't be found
        // in the model.
        message->m_sourceUuid = from ? from->GetUuid() : wxString("missing");
        message->m_targetUuid = to ? to->GetUuid() : wxString("missing");
        return message;
    }
    // A message line of the message's kind, off any canvas, as the shape
    // handler hands its copy to the dialog.
    std::unique_ptr<AX_MessageShape> NewLine(const MMessage& message, bool synchronous)
    {
        auto line = std::make_unique<AX_MessageShape>();
        line->AssignNewIds();
        // A straight line from sender to receiver needs two control points.
        line->MakeLineControlPoints(2);
        const int kind = message.GetKind() == MKind::SelfMessage     ? LineKind::SelfMessage
                         : message.GetKind() == MKind::ReturnMessage ? LineKind::ReturnMessage
                                                                     : LineKind::Message;
        line->SetLineKind(kind);
        // Ties the line to its message; the line carries the element's id, not a pointer to it.
        line->SetElementUuid(message.GetUuid());
        if (synchronous)
            line->SetSynchronous();
        else
            line->SetAsynchronous();
        return line;
    }
    // Runs the message's dialog through the dispatcher, as a double click on
    // its line (or, without a line, the model tree) opens it.
    bool Run(MMessage* message, AX_MessageShape* line, const ScriptedDialogs::Driver& driver)
    {
        ScriptedDialogs dialogs;
        // The title is asked from the same helper that opens the dialog, so the driver fits each
        // of the message kinds.
        dialogs.Expect(AX_DialogHelper::PropertyDialogTitle(*message, false), driver);
        // The result is true when the dialog ends with OK and false on Cancel. Without a line the
        // null pointer is passed on, as from the model tree.
        return AX_DialogHelper().EditElementByKind(message, line, &Document(), false);
    }

    MCollaboration* sale = nullptr;
    MClass* till = nullptr;
    MOperation* pay = nullptr;
    MObject* shop = nullptr;
    MObject* register_ = nullptr;
};

// --- the General page ---

TEST_F(MessageDialog, EndsShowThePlainNamesAndAQuestionMarkForAMissingEnd)
{
    MMessage* known = NewMessage(MKind::Message, "m", shop, register_);
    MMessage* lost = NewMessage(MKind::Message, "m", shop, nullptr);
    // Filled by the driver while each dialog is open, since the dialog is gone once Run returns.
    wxString shown[2];
    int i = 0;
    for (MMessage* message : {known, lost})
        Run(message, nullptr, [&](wxDialog& d) {
            shown[i++] = AsMessageDialog(d).GetGeneralPage()->ends->GetLabel();
            PressButton(d, kDialogCancel);
        });
    EXPECT_EQ(shown[0], "(shop ----> register)");
    EXPECT_EQ(shown[1], "(shop ----> ?)");
}

TEST_F(MessageDialog, WithoutAModelTheEndsReadNomodel)
{
    MMessage message(MKind::Message, "m");
    // The current model is global, so it is kept here and put back after the dialog has been
    // destroyed at the end of the inner block.
    MModel* model = MModel::Current();
    MModel::SetCurrent(nullptr);
    wxString ends;
    {
        AX_MessageDialog dialog(frame, "Message", nullptr, &message);
        // The dialog is not shown, so nothing else fills its controls; without this call the label
        // would not be set.
        dialog.TransferDataToWindow();
        ends = dialog.GetGeneralPage()->ends->GetLabel();
    }
    MModel::SetCurrent(model);
    EXPECT_EQ(ends, "nomodel");
}

struct LabelCase
{
    const char* typed;
    bool keepsOperation;
};

// MessageDialog already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class LabelChanges : public MessageDialog, public ::testing::WithParamInterface<LabelCase>
{
};

// Blanks around the label keep the operation it calls; any other change, and
// a blank label, drop it. The label is stored as typed.
TEST_P(LabelChanges, KeepOrDropTheCalledOperation)
{
    const LabelCase& c = GetParam();
    MMessage* message = NewMessage(MKind::Message, "pay()", shop, register_);
    // The message starts out calling pay, so an empty id after OK means that the changed label
    // dropped the call.
    message->SetTypeUuid(pay->GetUuid(), false);
    EXPECT_TRUE(Run(message, nullptr, [&](wxDialog& d) {
        AsMessageDialog(d).GetGeneralPage()->label->SetValue(c.typed);
        PressButton(d, kDialogOK);
    }));
    // The blanks of "  pay()  " are ignored when deciding about the operation but kept in the
    // stored name.
    EXPECT_EQ(message->GetName(), c.typed);
    EXPECT_EQ(wxString(message->m_typeUuid), c.keepsOperation ? pay->GetUuid() : wxString());
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelChanges,
                         ::testing::Values(LabelCase{"pay()", true}, LabelCase{"  pay()  ", true},
                                           LabelCase{"pay(x)", false}, LabelCase{"", false},
                                           LabelCase{"   ", false}));

struct MethodCase
{
    // Shown with a failure, to tell which kind of target went wrong.
    const char* what;
    // What the message's target is: 0 an object of a class, 1 of an
    // interface, 2 of no class, 3 of an actor, 4 an actor itself.
    int target;
    bool button;
};

class MethodButton : public MessageDialog, public ::testing::WithParamInterface<MethodCase>
{
};

TEST_P(MethodButton, ShowsOnlyForAnObjectOfAClassOrInterface)
{
    const MethodCase& c = GetParam();
    auto* contract = File(new MClass(MKind::Interface, "Contract"));
    auto* clerk = File(new MActor("Clerk"));
    auto* target = File(new MObject("target"), sale);
    // Made before the switch, because case 4 replaces the target with the actor itself. The other
    // cases keep the object and at most give it a class.
    MMessage* message = NewMessage(MKind::Message, "m", shop, target);
    switch (c.target) {
    case 0:
        target->m_classUuid = till->GetUuid();
        break;
    case 1:
        target->m_classUuid = contract->GetUuid();
        break;
    case 3:
        target->m_classUuid = clerk->GetUuid();
        break;
    case 4:
        message->m_targetUuid = clerk->GetUuid();
        break;
    // Case 2 lands here: the object keeps an empty class id.
    default:
        break;
    }
    bool shown = false;
    Run(message, nullptr, [&](wxDialog& d) {
        // When there is nothing to pick from, the button is not created at all, so its pointer is
        // null rather than its window hidden.
        shown = AsMessageDialog(d).GetGeneralPage()->method != nullptr;
        PressButton(d, kDialogCancel);
    });
    EXPECT_EQ(shown, c.button) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MethodButton,
                         ::testing::Values(MethodCase{"class", 0, true},
                                           MethodCase{"interface", 1, true},
                                           MethodCase{"no class", 2, false},
                                           MethodCase{"actor as class", 3, false},
                                           MethodCase{"actor as target", 4, false}));

// Picks the operation at `index` in the "Select method" list.
ScriptedDialogs::Driver PickOperation(int index)
{
    // The index is captured by value, because the driver runs long after PickOperation has
    // returned.
    return [index](wxDialog& shown) {
        auto& picker = dynamic_cast<AX_ModelSelectDialog&>(shown);
        picker.SetSelection(index);
        PressButton(picker, kDialogOK);
    };
}

// The operation picked with "method" and its name reach the message only
// on OK: Cancel leaves the message as it was.
TEST_F(MessageDialog, MethodPickIsHeldUntilOk)
{
    MMessage* message = NewMessage(MKind::Message, "ask", shop, register_);
    // Cancel comes first on the same message: it has to leave "ask" and an empty id behind, from
    // which the round with OK then starts.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        wxString label;
        dialogs.Expect("Message", [&](wxDialog& d) {
            AX_MessageDialog& dialog = AsMessageDialog(d);
            // The picker opens and closes inside this press. On the next line the pick has been
            // made, yet the message must still be unchanged.
            PressButton(*dialog.GetGeneralPage(), AX_MessageGeneralPanel::kMethodId);
            EXPECT_EQ(message->GetName(), "ask");
            EXPECT_TRUE(message->m_typeUuid.empty());
            // The label field already shows the picked operation while the message keeps its old
            // name.
            label = dialog.GetGeneralPage()->label->GetValue();
            PressButton(d, button);
        });
        // Queued after the outer driver, because its dialog opens second; both must be in place
        // before the opener runs.
        dialogs.Expect("Select method", PickOperation(0));
        EXPECT_EQ(AX_DialogHelper().EditElementByKind(message, nullptr, &Document(), false),
                  button == kDialogOK);
        EXPECT_EQ(label, "pay()");
        if (button == kDialogCancel) {
            EXPECT_EQ(message->GetName(), "ask");
            EXPECT_TRUE(message->m_typeUuid.empty());
        }
    }
    EXPECT_EQ(message->GetName(), "pay()");
    EXPECT_EQ(wxString(message->m_typeUuid), pay->GetUuid());
}

// A signature longer than a member line is one line in the message name:
// no line break and no "." continuation.
TEST_F(MessageDialog, MethodNameIsTheSignatureOnOneLine)
{
    auto* total = new MOperation("computeTotalWithTaxesAndDiscounts");
    total->NewUuid();
    till->AddOperation(total, true);
    for (const char* name : {"customerAccountNumber", "invoiceReferenceCode", "discountRate"}) {
        auto* parameter = new MParameter(name);
        parameter->NewUuid();
        parameter->m_typeText = "String";
        total->AddParameter(parameter);
    }
    // Without a continuation in the ordinary text the signature would fit on one line anyway, and
    // the test would prove nothing.
    ASSERT_TRUE(total->GetDisplayText(false).Contains(kMemberContinuation));
    MMessage* message = NewMessage(MKind::Message, "ask", shop, register_);
    // The width limit for members is a setting shared by the program. It is noted here to check
    // below that making the one-line name leaves it as it was.
    const int width = MaxMemberWidth();
    ScriptedDialogs dialogs;
    dialogs.Expect("Message", [&](wxDialog& d) {
        PressButton(*AsMessageDialog(d).GetGeneralPage(), AX_MessageGeneralPanel::kMethodId);
        PressButton(d, kDialogOK);
    });
    // Index 0 is pay from the fixture, index 1 the long operation added above.
    dialogs.Expect("Select method", PickOperation(1));
    EXPECT_TRUE(AX_DialogHelper().EditElementByKind(message, nullptr, &Document(), false));
    const wxString name = message->GetName();
    EXPECT_TRUE(name.StartsWith("computeTotalWithTaxesAndDiscounts(")) << name;
    EXPECT_FALSE(name.Contains("\n")) << name;
    EXPECT_TRUE(name.Contains("customerAccountNumber")) << name;
    EXPECT_TRUE(name.Contains("discountRate")) << name;
    EXPECT_EQ(wxString(message->m_typeUuid), total->GetUuid());
    // The operation's own text is continued as before.
    EXPECT_EQ(MaxMemberWidth(), width);
    EXPECT_TRUE(total->GetDisplayText(false).Contains(kMemberContinuation));
}

// The picker lists the receiving class's own operations, then those it
// inherits; an inherited one is called as well as an own one.
TEST_F(MessageDialog, MethodPickerOffersOwnThenInheritedOperations)
{
    auto* base = File(new MClass(MKind::Class, "Device"));
    auto* reset = new MOperation("reset");
    reset->NewUuid();
    base->AddOperation(reset, true);
    auto* generalization = new MGeneralization(MKind::Generalization, "");
    // The generalization runs from the subclass to the base class: Till is the source and Device
    // the target, so Till inherits reset.
    generalization->m_sourceUuid = till->GetUuid();
    generalization->m_targetUuid = base->GetUuid();
    File(generalization);
    MMessage* message = NewMessage(MKind::Message, "ask", shop, register_);
    std::vector<wxString> offered;
    ScriptedDialogs dialogs;
    dialogs.Expect("Message", [&](wxDialog& d) {
        PressButton(*AsMessageDialog(d).GetGeneralPage(), AX_MessageGeneralPanel::kMethodId);
        PressButton(d, kDialogOK);
    });
    // Copies the offered lines first and then hands over to the ordinary driver, which picks index
    // 1, the inherited reset.
    dialogs.Expect("Select method", [&](wxDialog& shown) {
        auto& picker = dynamic_cast<AX_ModelSelectDialog&>(shown);
        for (unsigned i = 0; i < picker.GetList()->GetCount(); ++i)
            offered.push_back(picker.GetList()->GetString(i));
        PickOperation(1)(shown);
    });
    EXPECT_TRUE(AX_DialogHelper().EditElementByKind(message, nullptr, &Document(), false));
    // An ASSERT, because the next lines index into the vector.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_TRUE(offered[0].Contains("pay(")) << offered[0];
    EXPECT_TRUE(offered[1].Contains("reset(")) << offered[1];
    // The name and the id come from the base class's operation, though the receiver is an object
    // of Till.
    EXPECT_EQ(message->GetName(), "reset()");
    EXPECT_EQ(wxString(message->m_typeUuid), reset->GetUuid());
}

TEST_F(MessageDialog, CancelledMethodPickerChangesNothing)
{
    MMessage* message = NewMessage(MKind::Message, "ask", shop, register_);
    ScriptedDialogs dialogs;
    wxString label;
    dialogs.Expect("Message", [&](wxDialog& d) {
        PressButton(*AsMessageDialog(d).GetGeneralPage(), AX_MessageGeneralPanel::kMethodId);
        // Read after the picker was cancelled, so it shows whether the cancelled pick touched the
        // label.
        label = AsMessageDialog(d).GetGeneralPage()->label->GetValue();
        PressButton(d, kDialogOK);
    });
    dialogs.Expect("Select method", [](wxDialog& d) { PressButton(d, kDialogCancel); });
    // The message's own dialog ends with OK, so the result is true although nothing has changed.
    EXPECT_TRUE(AX_DialogHelper().EditElementByKind(message, nullptr, &Document(), false));
    EXPECT_EQ(label, "ask");
    EXPECT_EQ(message->GetName(), "ask");
    EXPECT_TRUE(message->m_typeUuid.empty());
}

// --- time observations ---

struct TimeCase
{
    const char* stored;
    const char* shown;
    bool constraint;
    // May differ from the stored text: OK writes the observation again from the field and its box,
    // which tidies the braces and the blanks within them.
    const char* storedAfterOk;
};

class TimeObservations : public MessageDialog, public ::testing::WithParamInterface<TimeCase>
{
};

// What a stored observation shows, and what OK without a change stores.
TEST_P(TimeObservations, ShowTheBracedTextAsAConstraint)
{
    const TimeCase& c = GetParam();
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    // Both ends get the same text, so one case covers the source and the target fields.
    message->m_timeSource = c.stored;
    message->m_timeTarget = c.stored;
    wxString source, target;
    bool sourceBox = false, targetBox = false;
    EXPECT_TRUE(Run(message, nullptr, [&](wxDialog& d) {
        AX_MessageDetailsPanel* details = AsMessageDialog(d).GetDetailsPage();
        source = details->sourceTime->GetValue();
        target = details->targetTime->GetValue();
        sourceBox = details->sourceConstraint->GetValue();
        targetBox = details->targetConstraint->GetValue();
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(source, c.shown);
    EXPECT_EQ(target, c.shown);
    EXPECT_EQ(sourceBox, c.constraint);
    EXPECT_EQ(targetBox, c.constraint);
    EXPECT_EQ(wxString(message->m_timeSource), c.storedAfterOk);
    EXPECT_EQ(wxString(message->m_timeTarget), c.storedAfterOk);
}

// "{  t < 5 ms }" loses its braces and the blanks next to them in the field and is stored as "{t <
// 5 ms}". An opening brace alone is enough for a constraint: "{d" shows "d" with the box ticked
// and is stored as "{d}". Empty braces stay a constraint with no text, unlike an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, TimeObservations,
                         ::testing::Values(TimeCase{"{  t < 5 ms }", "t < 5 ms", true, "{t < 5 ms}"},
                                           TimeCase{"{}", "", true, "{}"},
                                           TimeCase{"{d", "d", true, "{d}"},
                                           TimeCase{"t=now", "t=now", false, "t=now"},
                                           TimeCase{"", "", false, ""}));

struct TypedTimeCase
{
    const char* typed;
    bool constraint;
    const char* stored;
};

class TypedTimes : public MessageDialog, public ::testing::WithParamInterface<TypedTimeCase>
{
};

TEST_P(TypedTimes, AreBracedOnlyAsConstraints)
{
    const TypedTimeCase& c = GetParam();
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    EXPECT_TRUE(Run(message, nullptr, [&](wxDialog& d) {
        // Just the target's field and box are changed, so the source has to stay empty after OK.
        AX_MessageDetailsPanel* details = AsMessageDialog(d).GetDetailsPage();
        details->targetTime->SetValue(c.typed);
        details->targetConstraint->SetValue(c.constraint);
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(wxString(message->m_timeTarget), c.stored);
    EXPECT_TRUE(message->m_timeSource.empty());
}

// A ticked box adds the braces, even around an empty text, but does not double those already
// typed.
INSTANTIATE_TEST_SUITE_P(Cases, TypedTimes,
                         ::testing::Values(TypedTimeCase{"d+2", true, "{d+2}"},
                                           TypedTimeCase{"", true, "{}"},
                                           TypedTimeCase{"{d+2}", true, "{d+2}"},
                                           // Typed with its braces but unchecked: stored as
                                           // typed, a constraint when next shown.
                                           TypedTimeCase{"{d+2}", false, "{d+2}"},
                                           TypedTimeCase{"d+2", false, "d+2"}));

// --- the message type and the line ---

TEST_F(MessageDialog, CallResetsItsArrowAndActivationOnEveryOk)
{
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    auto line = NewLine(*message, true);
    // The line slants from 100 at the sender to 140 at the receiver, and the activation starts at
    // the receiver's end. OK on a call levels the arrow at the sender's 100 and moves the
    // activation there with a length of 18, though the user changed nothing.
    line->SetEndsY(100, 140);
    line->GetActivation().m_y = 140;
    EXPECT_TRUE(Run(message, line.get(), [](wxDialog& d) { PressButton(d, kDialogOK); }));
    EXPECT_EQ(line->GetSynchType(), AX_MessageShape::kSynchronous);
    EXPECT_EQ(line->m_sourceY, 100);
    EXPECT_EQ(line->m_targetY, 100);
    EXPECT_DOUBLE_EQ(line->GetActivation().m_y, 100.0);
    EXPECT_DOUBLE_EQ(line->GetActivation().m_length, 18.0);
}

TEST_F(MessageDialog, SendMakesTheMessageAsynchronous)
{
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    auto line = NewLine(*message, true);
    line->SetEndsY(100, 100);
    // The value -1 is no entry of the box, so the check below also shows that the driver ran.
    int shownEntry = -1;
    EXPECT_TRUE(Run(message, line.get(), [&](wxDialog& d) {
        wxRadioBox* type = AsMessageDialog(d).GetDetailsPage()->messageType;
        shownEntry = type->GetSelection();
        // Entry 0 is the synchronous call and entry 1 the asynchronous send.
        type->SetSelection(1);
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(shownEntry, 0);
    EXPECT_EQ(line->GetSynchType(), AX_MessageShape::kAsynchronous);
    // Unlike after OK on a call, the activation is not placed at the line's height of 100.
    EXPECT_DOUBLE_EQ(line->GetActivation().m_y, 0.0);
}

// A call whose activation still holds messages stays a call; the box says
// why, and everything else typed is stored all the same.
TEST_F(MessageDialog, RefusedSendKeepsTheCallAndStoresTheRest)
{
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    auto line = NewLine(*message, true);
    line->SetEndsY(100, 100);
    AX_MessageShape nested;
    nested.AssignNewIds();
    // One message in the activation is enough to have the change to asynchronous refused.
    line->GetActivation().AddMessage(&nested);
    ThePrompt().ExpectMessage("Cannot set to asynchronous! Message has linked messages.",
                              "Not allowed");
    // The result is true in spite of the refusal: the message box concerns the type alone, and the
    // dialog still closes with OK.
    EXPECT_TRUE(Run(message, line.get(), [](wxDialog& d) {
        AX_MessageDialog& dialog = AsMessageDialog(d);
        dialog.GetGeneralPage()->documentation->SetValue("Asks for payment.");
        dialog.GetDetailsPage()->messageType->SetSelection(1);
        dialog.GetDetailsPage()->sourceTime->SetValue("t0");
        dialog.GetDetailsPage()->lineColour->SetValue("200,0,0");
        PressButton(d, kDialogOK);
    }));
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(line->GetSynchType(), AX_MessageShape::kSynchronous);
    EXPECT_EQ(wxString(message->m_documentation), "Asks for payment.");
    EXPECT_EQ(wxString(message->m_timeSource), "t0");
    EXPECT_EQ(line->GetLineColourText(), "200,0,0");
    // The nested shape is declared after the line and so destroyed before it. Taking it out first
    // leaves the activation without a reference to it.
    line->GetActivation().RemoveMessage(&nested);
}

TEST_F(MessageDialog, ReturnMessageHasOnlyTheLineColourAsDetails)
{
    MMessage* message = NewMessage(MKind::ReturnMessage, "", register_, shop);
    auto line = NewLine(*message, true);
    EXPECT_TRUE(Run(message, line.get(), [](wxDialog& d) {
        AX_MessageDialog& dialog = AsMessageDialog(d);
        EXPECT_EQ(dialog.GetTitle(), "ReturnMessage");
        // GetDetailsPage stands for the page with times and message type, which a return message
        // lacks. Its second page is the relationship panel, reached through GetDetailsPanel.
        EXPECT_EQ(dialog.GetDetailsPage(), nullptr);
        auto* details = dynamic_cast<AX_RelationshipDetailsPanel*>(dialog.GetDetailsPanel());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(dialog.GetNotebook()->GetPageText(1), "Details");
        details->lineColour->SetValue("0,0,255");
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(line->GetLineColourText(), "0,0,255");
}

TEST_F(MessageDialog, SelfMessageShowsNoMessageType)
{
    MMessage* message = NewMessage(MKind::SelfMessage, "check", shop, shop);
    auto line = NewLine(*message, true);
    // Starts as true, so the check fails if the driver does not run.
    bool typeShown = true;
    wxString title;
    EXPECT_TRUE(Run(message, line.get(), [&](wxDialog& d) {
        title = d.GetTitle();
        // The control exists for a self message too but is hidden, so the pointer can be used
        // here.
        typeShown = AsMessageDialog(d).GetDetailsPage()->messageType->IsShown();
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(title, "SelfMessage");
    EXPECT_FALSE(typeShown);
    // OK must not take a type from the hidden box that differs from the line's.
    EXPECT_EQ(line->GetSynchType(), AX_MessageShape::kSynchronous);
}

// From the model tree there is no line: type and colour are inert and OK
// stores only the element's fields.
TEST_F(MessageDialog, WithoutALineTypeAndColourAreInert)
{
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    // Both start with the value that would fail, so a driver that does not run cannot pass for
    // disabled controls.
    bool colourEnabled = true, setEnabled = true;
    int entry = -1;
    EXPECT_TRUE(Run(message, nullptr, [&](wxDialog& d) {
        AX_MessageDetailsPanel* details = AsMessageDialog(d).GetDetailsPage();
        colourEnabled = details->lineColour->IsEnabled();
        setEnabled = details->setColour->IsEnabled();
        entry = details->messageType->GetSelection();
        // Entry 1 would make a line asynchronous; with no line the choice has no effect, and no
        // message box may appear.
        details->messageType->SetSelection(1);
        details->targetTime->SetValue("t1");
        PressButton(d, kDialogOK);
    }));
    EXPECT_FALSE(colourEnabled);
    EXPECT_FALSE(setEnabled);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(wxString(message->m_timeTarget), "t1");
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// --- the remembered page ---

TEST_F(MessageDialog, OkRemembersThePageAndCancelDoesNot)
{
    MMessage* message = NewMessage(MKind::Message, "m", shop, register_);
    Run(message, nullptr, [](wxDialog& d) {
        AsMessageDialog(d).GetNotebook()->SetSelection(1);
        PressButton(d, kDialogOK);
    });
    int opened = -1;
    Run(message, nullptr, [&](wxDialog& d) {
        // The second dialog opens on page 1, stored by the first one's OK. It then moves to page 0
        // and is cancelled, which must leave the stored page at 1.
        opened = AsMessageDialog(d).GetNotebook()->GetSelection();
        AsMessageDialog(d).GetNotebook()->SetSelection(0);
        PressButton(d, kDialogCancel);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(AX_MessageDialog::RememberedPage(), 1);
}

} // namespace
