// The note and text box dialogs: the shape's text shown as stored, written
// back whole on OK (also empty), kept on Cancel and Escape; the field grows
// with the dialog; one place and size remembered for both dialogs.

#include "OpenerFixture.h"

#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TextDialog.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_TextShape.h"

#include <wx/button.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using openertest::OpenerFixture;

// One of the two boxes, its dialog run through the dispatcher.
struct BoxCase
{
    // Passed to Expect as the title of the dialog that has to open.
    const char* title;
    bool note;
};

// Each test here runs twice, once per BoxCase. The tests reach the shape through Text(), SetText()
// and m_shape, so their bodies hold for both kinds.
class BoxTextDialogs : public OpenerFixture, public ::testing::WithParamInterface<BoxCase>
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // Exactly one of m_note and m_text is filled. Text() and SetText() pick the shape by
        // whether m_note is null, so neither may be called before this has run.
        if (GetParam().note) {
            m_note = std::make_unique<AX_NoteShape>();
            m_shape = m_note.get();
        } else {
            m_text = std::make_unique<AX_TextShape>();
            m_shape = m_text.get();
        }
    }
    wxString Text() const { return m_note ? m_note->GetText() : m_text->GetText(); }
    void SetText(const wxString& text)
    {
        if (m_note)
            m_note->SetText(text);
        else
            m_text->SetText(text);
    }
    // Runs the box's dialog; `drive` works the field, then presses `button`.
    bool Edit(std::function<void(AX_TextCtrl&)> drive, int button)
    {
        // The answer is registered before EditElementByKind, because the dialog runs inside that
        // call. The handler takes `drive` and `button` by reference, which holds as both outlive
        // the call.
        ScriptedDialogs dialogs;
        dialogs.Expect(GetParam().title, [&](wxDialog& shown) {
            // A cast to a reference throws on a dialog of another class, so a wrong dialog fails
            // the test instead of being driven.
            auto& dialog = dynamic_cast<BoxTextDialog&>(shown);
            drive(*dialog.GetTextField());
            // Escape is a key, not a button id, so it is sent to the field, where a user would be
            // typing.
            if (button == WXK_ESCAPE)
                kvtest::SendCharHook(*dialog.GetTextField(), WXK_ESCAPE);
            else
                PressButton(dialog, button);
        });
        return AX_DialogHelper().EditElementByKind(nullptr, m_shape, &Document(), false);
    }

    // Not owning: points into m_note or m_text.
    wxShape* m_shape = nullptr;

private:
    std::unique_ptr<AX_NoteShape> m_note;
    std::unique_ptr<AX_TextShape> m_text;
};

TEST_P(BoxTextDialogs, ShowTheStoredTextAndWriteItBackWholeOnOk)
{
    // The indent, the line breaks and the space at the end would each be lost if the text were
    // trimmed or reflowed. Two breaks give the three lines expected of the field.
    SetText("first\n  second\nthird ");
    EXPECT_TRUE(Edit([](AX_TextCtrl& field) { EXPECT_EQ(field.GetNumberOfLines(), 3); },
                     kDialogOK));
    EXPECT_EQ(Text(), "first\n  second\nthird ");
    // An emptied field has to replace the stored text and not count as "nothing entered".
    EXPECT_TRUE(Edit([](AX_TextCtrl& field) { field.SetValue(""); }, kDialogOK));
    EXPECT_EQ(Text(), "");
}

TEST_P(BoxTextDialogs, CancelAndEscapeKeepTheText)
{
    SetText("kept");
    // The cast gives both entries the type int, which the braced list needs to have its type
    // deduced.
    for (int button : {kDialogCancel, static_cast<int>(WXK_ESCAPE)}) {
        EXPECT_FALSE(Edit([](AX_TextCtrl& field) { field.SetValue("lost"); }, button)) << button;
        EXPECT_EQ(Text(), "kept") << button;
    }
}

TEST_P(BoxTextDialogs, FieldGrowsWithTheDialogAndTheButtonsStayInTheCorner)
{
    // Built directly, not through the dispatcher, so that it stays open while the test resizes and
    // measures it.
    std::unique_ptr<BoxTextDialog> dialog;
    if (GetParam().note)
        dialog = std::make_unique<AX_NoteDialog>(frame, "Note", static_cast<AX_NoteShape*>(m_shape));
    else
        dialog = std::make_unique<AX_TextDialog>(frame, "Text", static_cast<AX_TextShape*>(m_shape));
    dialog->Show();
    const wxSize field = dialog->GetTextField()->GetSize();
    dialog->SetSize(dialog->GetSize() + wxSize(100, 80));
    // Sent by hand so that the layout has run before the sizes are read, without waiting for the
    // event loop.
    wxSizeEvent grown(dialog->GetSize(), dialog->GetId());
    dialog->ProcessWindowEvent(grown);
    EXPECT_EQ(dialog->GetTextField()->GetSize(), field + wxSize(100, 80));
    const wxRect cancel = dialog->FindWindow(kDialogCancel)->GetRect();
    const wxSize client = dialog->GetClientSize();
    // GetRight() is the last pixel inside the rectangle. In a client area 400 wide that pixel is
    // 399, and a margin of 5 puts the button's edge at 394.
    EXPECT_EQ(cancel.GetRight(), client.x - 1 - 5);
    EXPECT_EQ(cancel.GetBottom(), client.y - 1 - 5);
    // Compares two truths: the text dialog's field has kTextFieldId, the note dialog's has another
    // id.
    EXPECT_EQ(dialog->GetTextField()->GetId() == AX_TextDialog::kTextFieldId, !GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTextDialogs,
                         ::testing::Values(BoxCase{"Note", true}, BoxCase{"Text", false}));

// The note and text dialogs share one remembered place and size.
TEST_F(OpenerFixture, NoteDialogPlaceIsWhereTheNextTextDialogOpens)
{
    AX_NoteShape note;
    AX_TextShape text;
    wxRect closedAt;
    ScriptedDialogs dialogs;
    dialogs.Expect("Note", [&](wxDialog& shown) {
        shown.SetSize(60, 70, 520, 430);
        // Read back after the resize, since the window system may not grant exactly the size asked
        // for.
        closedAt = shown.GetRect();
        PressButton(shown, kDialogOK);
    });
    wxRect openedAt;
    dialogs.Expect("Text", [&](wxDialog& shown) {
        openedAt = shown.GetRect();
        PressButton(shown, kDialogCancel);
    });
    // The note has to come first and close with OK, as its place is the one compared. The text
    // dialog is only measured, so Cancel will do.
    EXPECT_TRUE(AX_DialogHelper().EditElementByKind(nullptr, &note, &Document(), false));
    EXPECT_FALSE(AX_DialogHelper().EditElementByKind(nullptr, &text, &Document(), false));
    EXPECT_EQ(openedAt.GetSize(), closedAt.GetSize());
    EXPECT_EQ(openedAt.GetPosition(), closedAt.GetPosition());
}

// On the diagram a box's text is one undoable step; Cancel leaves the saved
// bytes as they were.
TEST_F(OpenerFixture, BoxTextOnTheDiagramIsOneUndoableStepAndCancelKeepsTheBytes)
{
    auto* note = new AX_NoteShape;
    note->AssignNewIds();
    note->SetText("draft");
    note->SetX(200);
    note->SetY(200);
    note->SetCanvas(Document().GetCanvas());
    note->Show(true);
    AX_EvtHandler::Install(note);
    Document().AddShape(note);
    // Taken once the note is in the document, so that Undo is compared with a diagram that already
    // holds "draft".
    const std::string before = SavedBytes();
    // Cancel goes first, while the text is still "draft". After both passes a single command is
    // left, so Cancel added none and OK added one.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Note", [button](wxDialog& shown) {
            dynamic_cast<AX_NoteDialog&>(shown).GetTextField()->SetValue("final\ntext");
            PressButton(shown, button);
        });
        note->GetEventHandler()->OnLeftDoubleClick(200, 200, 0, 0);
    }
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(note->GetText(), "final\ntext");
    // Shows that the saved bytes do depend on the text; without this the equality after Undo would
    // prove little.
    EXPECT_NE(SavedBytes(), before);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(note->GetText(), "draft");
    EXPECT_EQ(SavedBytes(), before);
}

} // namespace
