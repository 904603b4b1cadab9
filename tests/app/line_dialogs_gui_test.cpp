// The message, link and combined fragment dialogs on the real program: each
// opened by a double click on its line or shape (and the message and link
// dialogs from the model tree's opener), every page edited and every button
// pressed, then cancelled, leaves the saved model file byte for byte as it
// was; confirmed from a diagram, the edit is one undoable step whose undo
// gives the earlier bytes back.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_FragmentDialog.h"
#include "dialogs/AX_LinkDialog.h"
#include "dialogs/AX_MessageDialog.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MDiagramKind.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes_framework/ShapeCanvasDC.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::PressButton;
using kvtest::ThePrompt;

constexpr int kUndo = 5007;

// Draws at once instead of waiting for a paint event, so the test can go on with shapes that have
// been drawn in their present state.
void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

// Collects the shapes of one type, derived types included, in the order of the diagram's list. The
// pointers are borrowed: after a confirmed edit the tests ask again instead of relying on an old
// one.
template <class T>
std::vector<T*> ShapesOf(AX_Diagram* diagram)
{
    std::vector<T*> found;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* typed = dynamic_cast<T*>(shape))
            found.push_back(typed);
    return found;
}

// Confirms a single-item dialog as it opened.
void Confirm(wxDialog& dialog)
{
    PressButton(dialog, kDialogOK);
}

// Fixture for the three kinds of dialog. The tests share one pattern: note the saved bytes and the
// number of undo steps, queue the dialog scripts, open by double click or from the tree's opener,
// then compare. Starting the program is left to the test or to its Start method.
class LineDialogs : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        // With the clock standing still, the passing of time can't make two saves of an unchanged
        // model differ.
        kvtest::UseFixedClock(wxDateTime(19, wxDateTime::Dec, 2026, 11, 0, 0));
        AX_MessageDialog::SetRememberedPage(0);
        AX_LinkDialog::SetRememberedPage(0);
    }
    void TearDown() override
    {
        // The page is remembered by the class, and a confirmed link dialog leaves page 2 behind,
        // so it is reset for tests that follow as well.
        AX_MessageDialog::SetRememberedPage(0);
        AX_LinkDialog::SetRememberedPage(0);
        Shell::TearDown();
    }

    // The model file's bytes as saved now.
    std::string Saved()
    {
        // Each save overwrites the same file, so the path can't be a source of difference between
        // two results.
        const wxString path = m_home.File("lines.xkvd");
        EXPECT_TRUE(Models()->SaveModelAs(path, false, false));
        return ReadBytes(path).ToStdString();
    }
    // Finds the model element through the uuid the line carries. The result can be null, so
    // callers check it before use.
    MElement* ElementOf(AX_MLineShape* line)
    {
        return Models()->FindElement(line->GetElementUuid());
    }
    // Hands the click straight to the shape's handler, without going through the mouse or a search
    // for the shape under the point.
    void DoubleClick(wxShape* shape, double x, double y)
    {
        shape->GetEventHandler()->OnLeftDoubleClick(x, y, 0, 0);
    }
    void Undo(AX_Diagram* diagram)
    {
        // Goes through the frame's menu command, as a user would, and redraws so that the shapes
        // match the restored state before they are looked at.
        SendMenu(diagram->GetDiagramView()->GetFrame(), kUndo);
        Draw(diagram);
    }
    size_t Steps(AX_Diagram* diagram)
    {
        // The tests compare this count before and after a dialog: the same number means Cancel
        // left no command, one more means the whole edit is a single step.
        return diagram->GetDiagramView()->GetCommandProcessor()->GetCommands().size();
    }
};

// --- messages ---

class MessageLines : public LineDialogs
{
protected:
    // Two objects on a sequence diagram, the receiver of class "Till" with
    // the operation "pay", and a call between their lifelines.
    AX_Diagram* StartWithCall()
    {
        // The method returns a value, so gtest's ASSERT macros can't be used in it. Each failed
        // step returns null instead, and the test asserts on the result.
        if (!StartQuietly())
            return nullptr;
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Sale");
        if (!diagram)
            return nullptr;
        for (double x : {100.0, 300.0})
            PlaceWithTool(diagram, InsertId::kObject, x, 60);
        Draw(diagram);
        const auto objects = ShapesOf<AX_ObjectShape>(diagram);
        if (objects.size() != 2)
            return nullptr;
        auto* till = new MClass(MKind::Class, "Till");
        // The receiver refers to its class by uuid, and the message later to its operation in the
        // same way, so both need one before they are used.
        till->NewUuid();
        Models()->GetModel()->GetRoot()->AddOwned(till, true);
        auto* pay = new MOperation("pay");
        pay->NewUuid();
        till->AddOperation(pay, true);
        auto* receiver = dynamic_cast<MObject*>(Models()->FindElement(objects[1]->GetElementUuid()));
        if (!receiver)
            return nullptr;
        // Making the receiver an object of "Till" is what gives the message dialog an operation to
        // offer; "pay" is the only one added to the class.
        receiver->m_classUuid = till->GetUuid();
        m_pay = pay;

        SendMenu(diagram->GetDiagramView()->GetFrame(), InsertId::kMessage);
        // Plays the drag by hand from the sender's lifeline to the receiver's. Height 150 lies
        // below the objects placed at 60, and the sideways moves keep it, so the call is level.
        wxShapeEvtHandler* handler = objects[0]->GetLifeline()->GetEventHandler();
        handler->OnBeginDragLeft(objects[0]->GetX(), 150, 0, 0);
        handler->OnDragLeft(true, objects[1]->GetX(), 150, 0, 0);
        handler->OnDragLeft(false, objects[1]->GetX(), 150, 0, 0);
        handler->OnEndDragLeft(objects[1]->GetX(), 150, 0, 0);
        Draw(diagram);
        const auto messages = ShapesOf<AX_MessageShape>(diagram);
        // Exactly one message must have come of the drag; anything else means the setup failed,
        // and m_call would be unclear.
        if (messages.size() != 1)
            return nullptr;
        m_call = messages[0];
        return diagram;
    }
    void OpenCall()
    {
        // Clicks halfway between the ends of the line. With ends at x 100 and 300 the click falls
        // at 200.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        m_call->GetEnds(&x1, &y1, &x2, &y2);
        DoubleClick(m_call, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
    }
    // Edits every field of both pages and presses "method", "set" picking
    // nothing, then the button.
    void ExpectEverythingEdited(int button)
    {
        // Only queues the scripts, so it must be called before OpenCall. The method list and the
        // colour question open from inside this script, and `button` is captured by value because
        // the script runs after this method has returned.
        m_dialogs.Expect("Message", [button](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_MessageDialog&>(shown);
            AX_MessageGeneralPanel* general = dialog.GetGeneralPage();
            ASSERT_NE(general->method, nullptr);
            PressButton(*general, AX_MessageGeneralPanel::kMethodId);
            general->documentation->SetValue("Takes the money.");
            dialog.GetNotebook()->SetSelection(1);
            AX_MessageDetailsPanel* details = dialog.GetDetailsPage();
            // The second entry is the asynchronous type, which the test reads back from the shape
            // as kAsynchronous.
            details->messageType->SetSelection(1);
            details->sourceTime->SetValue("t");
            // Ticking this box puts the source time in braces, so "t" is stored as "{t}". The
            // target's box is left alone and "t+2" is stored as typed.
            details->sourceConstraint->SetValue(true);
            details->targetTime->SetValue("t+2");
            details->lineColour->SetValue("255,0,0");
            PressButton(*details, AX_MessageDetailsPanel::kSetColourId);
            PressButton(dialog, button);
        });
        m_dialogs.Expect("Select method", [](wxDialog& shown) {
            // The first entry is "pay", as the test confirms by comparing the message's type uuid
            // with that of the operation.
            dynamic_cast<AX_ModelSelectDialog&>(shown).SetSelection(0);
            PressButton(shown, kDialogOK);
        });
        ThePrompt().ExpectColour("255,0,0", "255,0,0");
    }

    AX_MessageShape* m_call = nullptr;
    MOperation* m_pay = nullptr;
};

TEST_F(MessageLines, CancelFromTheDiagramKeepsTheFileAndOkIsOneStepThatUndoTakesBack)
{
    AX_Diagram* diagram = StartWithCall();
    ASSERT_TRUE(diagram);
    const std::string before = Saved();
    const size_t steps = Steps(diagram);

    ExpectEverythingEdited(kDialogCancel);
    OpenCall();
    Draw(diagram);
    // Although a method and a colour were chosen in nested dialogs that were themselves confirmed,
    // cancelling the outer dialog must leave neither a command nor a changed byte.
    EXPECT_EQ(Steps(diagram), steps);
    EXPECT_EQ(Saved(), before);

    ExpectEverythingEdited(kDialogOK);
    OpenCall();
    Draw(diagram);
    ASSERT_EQ(Steps(diagram), steps + 1);
    // The shape is looked up again because the pointer from before the confirmed command is not
    // relied on.
    m_call = ShapesOf<AX_MessageShape>(diagram).at(0);
    auto* message = dynamic_cast<MMessage*>(ElementOf(m_call));
    ASSERT_TRUE(message);
    // Picking the operation does two things: it names the message after it, with brackets added,
    // and stores its uuid as the type.
    EXPECT_EQ(message->GetName(), "pay()");
    EXPECT_EQ(wxString(message->m_typeUuid), m_pay->GetUuid());
    EXPECT_EQ(wxString(message->m_documentation), "Takes the money.");
    EXPECT_EQ(wxString(message->m_timeSource), "{t}");
    EXPECT_EQ(wxString(message->m_timeTarget), "t+2");
    EXPECT_EQ(m_call->GetSynchType(), AX_MessageShape::kAsynchronous);
    EXPECT_EQ(m_call->GetLineColourText(), "255,0,0");
    const std::string after = Saved();
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("pay()"), std::string::npos);

    Undo(diagram);
    // Undo has to restore the model data as well as the drawing, since text, times, type and
    // colour were all changed in the one step.
    EXPECT_EQ(Saved(), before);
    ThePrompt().VerifyAndClear();
}

TEST_F(MessageLines, CancelFromTheTreeKeepsTheFileAndOkStoresTheCopy)
{
    AX_Diagram* diagram = StartWithCall();
    ASSERT_TRUE(diagram);
    MElement* message = ElementOf(m_call);
    ASSERT_TRUE(message);
    const std::string before = Saved();

    m_dialogs.Expect("Message", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_MessageDialog&>(shown);
        PressButton(*dialog.GetGeneralPage(), AX_MessageGeneralPanel::kMethodId);
        dialog.GetDetailsPage()->targetTime->SetValue("now");
        PressButton(dialog, kDialogCancel);
    });
    m_dialogs.Expect("Select method", [](wxDialog& shown) {
        dynamic_cast<AX_ModelSelectDialog&>(shown).SetSelection(0);
        PressButton(shown, kDialogOK);
    });
    // The opener returns false on Cancel. The method picked inside must have gone to a copy, or
    // the saved bytes would differ.
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(message));
    EXPECT_EQ(Saved(), before);

    m_dialogs.Expect("Message", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_MessageDialog&>(shown);
        dialog.GetGeneralPage()->label->SetValue("refund()");
        PressButton(dialog, kDialogOK);
    });
    EXPECT_TRUE(AX_DialogHelper().EditElementProperties(message));
    // Read through the pointer taken before the dialog: the confirmed copy is written into the
    // existing element instead of replacing it.
    EXPECT_EQ(message->GetName(), "refund()");
    EXPECT_NE(Saved(), before);
    ThePrompt().VerifyAndClear();
}

// --- links ---

class LinkLines : public LineDialogs
{
protected:
    AX_Diagram* StartWithLink()
    {
        if (!StartQuietly())
            return nullptr;
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Communication, "Desk");
        if (!diagram)
            return nullptr;
        wxShape* shop = PlaceWithTool(diagram, InsertId::kObject, 100, 100);
        wxShape* till = PlaceWithTool(diagram, InsertId::kObject, 400, 100);
        if (!shop || !till)
            return nullptr;
        // Draws the link from the first object to the second. This gives the direction meant by
        // "going" on the messages page.
        DrawLine(diagram->GetDiagramView(), InsertId::kLink, shop, till);
        Draw(diagram);
        const auto links = ShapesOf<AX_LinkShape>(diagram);
        if (links.size() != 1)
            return nullptr;
        m_link = links[0];
        return diagram;
    }
    void OpenLink() { DoubleClick(m_link, m_link->GetX(), m_link->GetY()); }
    // Edits every page, adds a tagged value and a constraint, then presses
    // the button.
    void ExpectEverythingEdited(int button)
    {
        // The scripts queued below for the profile, tagged value and constraint dialogs follow the
        // order in which this one presses their buttons. Keep both in step when adding a button.
        m_dialogs.Expect("Link", [button](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_LinkDialog&>(shown);
            dialog.GetGeneralPage()->documentation->SetValue("Serves the till.");
            // "daily" is put into the choice by hand, and the confirmed link ends up with it as
            // its stereotype.
            AX_DialogHelper().AddStereotypeToChoice("daily", dialog.GetGeneralPage()->stereotype);
            dialog.GetDetailsPage()->lineColour->SetValue("0,0,200");
            PressButton(*dialog.GetDetailsPage(), AX_RelationshipDetailsPanel::kSetColourId);
            PressButton(*dialog.GetGeneralPage(), AX_LinkGeneralPanel::kProfileId);
            AX_LinkMessagesPanel* messages = dialog.GetMessagesPage();
            ASSERT_NE(messages, nullptr);
            // One field holds several messages, one on each line. They stay together as a single
            // text in m_toMessages.
            messages->goingMessages->SetValue("1: open()\n2: count()");
            messages->goingProcedural->SetValue(true);
            messages->goingAsynchronous->SetValue(true);
            PressButton(*dialog.GetTagsPage(), kListNew);
            PressButton(*dialog.GetConstraintsPage(), kListNew);
            // Leaves the third page selected, so that the test can see OK remember page 2.
            dialog.GetNotebook()->SetSelection(2);
            PressButton(dialog, button);
        });
        m_dialogs.Expect("Profile / Stereotype",
                         [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
        m_dialogs.Expect("Tagged value", Confirm);
        m_dialogs.Expect("Constraint", Confirm);
        ThePrompt().ExpectColour("0,0,200", "0,0,200");
    }

    AX_LinkShape* m_link = nullptr;
};

TEST_F(LinkLines, CancelFromTheDiagramKeepsTheFileAndOkShowsTheArrowUntilUndone)
{
    AX_Diagram* diagram = StartWithLink();
    ASSERT_TRUE(diagram);
    const std::string before = Saved();
    const size_t steps = Steps(diagram);

    ExpectEverythingEdited(kDialogCancel);
    OpenLink();
    Draw(diagram);
    EXPECT_EQ(Steps(diagram), steps);
    // The arrow comes from the messages entered, so a cancelled dialog must not have given the
    // line one.
    EXPECT_EQ(m_link->GetToArrow(), nullptr);
    EXPECT_EQ(Saved(), before);

    ExpectEverythingEdited(kDialogOK);
    OpenLink();
    Draw(diagram);
    ASSERT_EQ(Steps(diagram), steps + 1);
    m_link = ShapesOf<AX_LinkShape>(diagram).at(0);
    EXPECT_EQ(m_link->m_toMessages, "1: open()\n2: count()");
    EXPECT_TRUE(m_link->m_toFlat);
    EXPECT_TRUE(m_link->m_toAsync);
    // Only the going messages were filled in, so there is an arrow forwards and none back. The two
    // messages share one text shape, hence the count of 1.
    ASSERT_NE(m_link->GetToArrow(), nullptr);
    EXPECT_EQ(m_link->GetBackArrow(), nullptr);
    EXPECT_EQ(ShapesOf<AX_LinkMsgShape>(diagram).size(), 1u);
    MElement* element = ElementOf(m_link);
    ASSERT_TRUE(element);
    EXPECT_EQ(wxString(element->m_documentation), "Serves the till.");
    EXPECT_EQ(wxString(element->m_stereotype), "daily");
    EXPECT_EQ(AX_LinkDialog::RememberedPage(), 2);
    const std::string after = Saved();
    EXPECT_NE(after.find("to_messages"), std::string::npos);

    Undo(diagram);
    // The arrow and the text shape were made by the command, so undo must take both away along
    // with the stored messages.
    EXPECT_EQ(m_link->GetToArrow(), nullptr);
    EXPECT_TRUE(ShapesOf<AX_LinkMsgShape>(diagram).empty());
    EXPECT_EQ(Saved(), before);
    ThePrompt().VerifyAndClear();
}

TEST_F(LinkLines, TreeRunHasNoMessagesPageAndCancelKeepsTheFile)
{
    AX_Diagram* diagram = StartWithLink();
    ASSERT_TRUE(diagram);
    MElement* element = ElementOf(m_link);
    ASSERT_TRUE(element);
    const std::string before = Saved();
    // Filled in by the script through the reference and checked after the dialog has closed.
    size_t pages = 0;
    m_dialogs.Expect("Link", [&pages](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_LinkDialog&>(shown);
        pages = dialog.GetNotebook()->GetPageCount();
        dialog.GetGeneralPage()->documentation->SetValue("changed");
        PressButton(*dialog.GetTagsPage(), kListNew);
        PressButton(dialog, kDialogCancel);
    });
    m_dialogs.Expect("Tagged value", Confirm);
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(element));
    // General, details, tagged values and constraints. The messages are kept by the line's shape,
    // and the tree's opener is given only the element, so that page is absent.
    EXPECT_EQ(pages, 4u);
    EXPECT_EQ(Saved(), before);
    ThePrompt().VerifyAndClear();
}

// --- combined fragments ---

TEST_F(LineDialogs, FragmentCancelKeepsTheFileAndOkIsOneStepThatUndoTakesBack)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, "Choice");
    ASSERT_TRUE(diagram);
    for (double x : {100.0, 300.0})
        PlaceWithTool(diagram, InsertId::kObject, x, 60);
    PlaceWithTool(diagram, InsertId::kCombinedFragment, 60.0, 260.0);
    Draw(diagram);
    auto fragments = ShapesOf<AX_FragmentShape>(diagram);
    ASSERT_EQ(fragments.size(), 1u);
    AX_FragmentShape* fragment = fragments[0];
    const std::string before = Saved();
    const size_t steps = Steps(diagram);
    // Builds the script for one run of the dialog. The inner lambda copies its values because it
    // runs after this call has returned.
    const auto edit = [](const wxString& op, const wxString& operands, int button) {
        return [op, operands, button](wxDialog& shown) {
            AX_FragmentGeneralPanel* page =
                dynamic_cast<AX_FragmentDialog&>(shown).GetGeneralPage();
            page->interactionOperator->SetValue(op);
            page->operands->SetValue(operands);
            PressButton(shown, button);
        };
    };
    // Captures by reference, so it clicks on whichever shape `fragment` points to at that moment.
    // The point is the middle of the top edge: at centre y 300 and height 80 it would be y 260.
    const auto open = [&] {
        DoubleClick(fragment, fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0);
        Draw(diagram);
    };

    // A line with a single dot separates operands, so this text describes three, where the new
    // fragment starts as an "alt" with two.
    m_dialogs.Expect("Combined fragment", edit("par", "[a]\n.\n[b]\n.\n[c]", kDialogCancel));
    open();
    EXPECT_EQ(Steps(diagram), steps);
    fragment = ShapesOf<AX_FragmentShape>(diagram).at(0);
    EXPECT_EQ(fragment->GetOperator(), "alt");
    EXPECT_EQ(fragment->GetOperands().GetCount(), 2);
    EXPECT_EQ(Saved(), before);

    m_dialogs.Expect("Combined fragment", edit("par", "[a]\n.\n[b]\n.\n[c]", kDialogOK));
    open();
    ASSERT_EQ(Steps(diagram), steps + 1);
    fragment = ShapesOf<AX_FragmentShape>(diagram).at(0);
    EXPECT_EQ(fragment->GetOperator(), "par");
    ASSERT_EQ(fragment->GetOperands().GetCount(), 3);
    // The added third operand must have its label shape like the two others, not just a record.
    for (const AX_PartitionRec& record : fragment->GetOperands())
        EXPECT_NE(record.label, nullptr);
    EXPECT_NE(Saved(), before);

    Undo(diagram);
    // Looked up once more, as after the edit, before the operator is read; the equal bytes then
    // show that the operands came back too.
    fragment = ShapesOf<AX_FragmentShape>(diagram).at(0);
    EXPECT_EQ(fragment->GetOperator(), "alt");
    EXPECT_EQ(Saved(), before);
    ThePrompt().VerifyAndClear();
}

} // namespace
} // namespace shelltest
