// The dialog base's keyboard routing over "WFIRST", "WLAST" and "WSINGLE",
// Enter by the kind of the focused control, Escape with and without
// escapeAccepts and during an in-place list edit, and the discard and help
// boxes.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/ListPanelAccelerators.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include <ostream>

namespace {

using kvtest::ThePrompt;

// A first page: a single-line field (WFIRST), a choice, a multi-line field
// and a check box (WLAST).
class GeneralPage : public AX_Panel
{
public:
    // The children are created in the order Tab visits them, so the two marked names really are
    // the ends of the page.
    explicit GeneralPage(wxWindow* parent) : AX_Panel(parent, wxID_ANY, wxDefaultPosition,
                                                      wxDefaultSize, wxTAB_TRAVERSAL)
    {
        new AX_TextCtrl(this, wxID_ANY, "", wxPoint(5, 5), wxDefaultSize, 0, wxDefaultValidator,
                        "WFIRST");
        const wxString entries[] = {"a", "b"};
        new wxChoice(this, wxID_ANY, wxPoint(5, 45), wxDefaultSize, 2, entries, 0,
                     wxDefaultValidator, "choice");
        new AX_TextCtrl(this, wxID_ANY, "", wxPoint(5, 85), wxSize(150, 60), wxTE_MULTILINE,
                        wxDefaultValidator, "notes");
        new wxCheckBox(this, wxID_ANY, "flag", wxPoint(5, 150), wxDefaultSize, 0,
                       wxDefaultValidator, "WLAST");
    }
    // Counts the calls instead of storing anything, which lets a test tell a confirmed dialog from
    // one that was cancelled or stayed open.
    void SaveValues() override { ++saved; }
    void LoadValues() override {}
    int saved = 0;
};

// A list page whose one keyboard stop is WSINGLE, with the "new" and "clone"
// buttons; it notes the button commands it gets.
class ListPage : public AX_ListPanel
{
public:
    explicit ListPage(wxWindow* parent) : AX_ListPanel(parent, wxID_ANY, wxDefaultPosition,
                                                       wxDefaultSize, wxTAB_TRAVERSAL)
    {
        new AX_TextCtrl(this, wxID_ANY, "", wxPoint(5, 5), wxDefaultSize, 0, wxDefaultValidator,
                        "WSINGLE");
        new wxButton(this, kListNew, "new", wxPoint(5, 45));
        new wxButton(this, kListClone, "clone", wxPoint(80, 45));
        // Button events climb from child to parent, so one handler without an id hears both
        // buttons. It does not skip the event, so a click ends at the page and never reaches the
        // dialog.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicked.push_back(event.GetId()); });
    }
    void SaveValues() override {}
    void LoadValues() override {}
    bool EditSelected() override { return true; }
    std::vector<int> clicked;
};

// Two notebook pages with OK and Cancel outside the notebook. The base's key, OK and cancel
// handlers are bound here, so real events reach the same code that the tests also call directly.
class KeyDialog : public AX_Dialog
{
public:
    KeyDialog()
        : AX_Dialog(nullptr, wxID_ANY, "Keys", wxPoint(0, 0), wxSize(400, 320),
                    wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox")
    {
        auto* notebook = new wxNotebook(this, wxID_ANY, wxPoint(5, 5), wxSize(380, 240));
        general = new GeneralPage(notebook);
        list = new ListPage(notebook);
        notebook->AddPage(general, "General");
        notebook->AddPage(list, "List");
        new wxButton(this, kDialogOK, "OK", wxPoint(230, 260));
        new wxButton(this, kDialogCancel, "Cancel", wxPoint(310, 260));
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { OnCharHook(event); });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnOK(event); }, kDialogOK);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnCancel(event); }, kDialogCancel);
    }
    // Only the General page is saved, so its counter reads 1 after one confirmation. Returning
    // true means that validation never keeps the dialog open in these tests.
    bool TransferDataFromWindow() override
    {
        general->SaveValues();
        return true;
    }
    GeneralPage* general = nullptr;
    ListPage* list = nullptr;
};

struct KeyCase
{
    const char* name;
    const char* focus;  // window name, or "#5100" for an id
    int key;
    int modifiers;
    // True when the handler skips the key and so leaves it to the toolkit.
    bool passedOn;
    const char* focusAfter;  // null: unchanged
    int endCode;             // 0: the dialog stays open
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogKeys : public ::testing::TestWithParam<KeyCase>
{
protected:
    void SetUp() override
    {
        m_dialog = new KeyDialog;
        // Zero is the cases' mark for a dialog that has not ended, so the code starts from it.
        m_dialog->SetReturnCode(0);
        m_dialog->Show();
        Settle();
    }
    void TearDown() override
    {
        // The removed flag is shared by all dialogs and outlives this one. Putting the keys back
        // clears it, so a test that took them away does not change the routing in the next test.
        // It has to come before Destroy(), as it needs the list page.
        SetListPanelAccelerators(m_dialog->list, true);
        m_dialog->Destroy();
        wxYield();
    }
    // Page switches and focus changes may take effect only through queued events, and handling one
    // event can queue another, hence several rounds.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            wxYield();
    }
    // "#5100" is cut to "5100" and looked up as an id; other text is looked up as a window name. A
    // miss is reported with the text that was searched for, but null is still returned.
    wxWindow* Find(const wxString& what)
    {
        wxWindow* window = what.StartsWith("#") ? FindIdUnder(m_dialog, wxAtoi(what.Mid(1)))
                                                : FindNamedUnder(m_dialog, what);
        EXPECT_NE(window, nullptr) << what;
        return window;
    }
    // Runs the key through the routing; true when it was passed on.
    bool Press(int key, int modifiers)
    {
        // The handler is called directly, without the toolkit's event chain, so the result shows
        // the routing's own decision. The skipped flag is cleared beforehand, and only the handler
        // can set it again.
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetEventObject(m_dialog);
        event.Skip(false);
        m_dialog->OnCharHook(event);
        return event.GetSkipped();
    }
    // Brings the window's page to the front and gives it the focus.
    void FocusOn(wxWindow* window)
    {
        // Climbs until the parent is the notebook, since FindPage() knows only the notebook's
        // direct children. For OK and Cancel, which lie outside the notebook, the loop runs out at
        // the dialog and the page stays as it is.
        for (wxWindow* page = window; page && page->GetParent(); page = page->GetParent())
            if (auto* book = dynamic_cast<wxNotebook*>(page->GetParent())) {
                book->SetSelection(book->FindPage(page));
                Settle();
                break;
            }
        window->SetFocus();
        Settle();
        // The routing goes by the focused control, so a case says nothing unless the focus really
        // arrived.
        ASSERT_EQ(wxWindow::FindFocus(), window);
    }

    KeyDialog* m_dialog = nullptr;
};

TEST_P(DialogKeys, RoutesTheKey)
{
    const KeyCase& c = GetParam();
    wxWindow* start = Find(c.focus);
    ASSERT_NE(start, nullptr);
    FocusOn(start);
    // A key that is passed on goes no further than Press(), so even a plain Tab must leave the
    // focus on the starting control. For "TabOnLastGoesToOK" the key is held back instead and the
    // focus must be on window 5100.
    EXPECT_EQ(Press(c.key, c.modifiers), c.passedOn);
    Settle();
    // A dialog that ended is hidden and has no focus to check.
    if (c.endCode == 0) {
        EXPECT_EQ(wxWindow::FindFocus(), c.focusAfter ? Find(c.focusAfter) : start);
    }
    EXPECT_EQ(m_dialog->IsShown(), c.endCode == 0);
    EXPECT_EQ(m_dialog->GetReturnCode(), c.endCode);
    // Ending with OK must have saved exactly once; a dialog still open must not have saved at all.
    EXPECT_EQ(m_dialog->general->saved, c.endCode == kDialogOK ? 1 : 0);
}

// Ids are written as text: going by the case names, 5100 is OK, 5101 is Cancel and 272 is the
// clone button. The Ctrl cases come in pairs, because the same key that jumps to the first field
// from a button must be left alone inside a field.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    ::testing::Values(
        KeyCase{"TabOnLastGoesToOK", "WLAST", WXK_TAB, 0, false, "#5100", 0},
        KeyCase{"TabOnSingleGoesToOK", "WSINGLE", WXK_TAB, 0, false, "#5100", 0},
        KeyCase{"TabInTheMiddlePassesOn", "choice", WXK_TAB, 0, true, nullptr, 0},
        KeyCase{"TabOnOKPassesOn", "#5100", WXK_TAB, 0, true, nullptr, 0},
        KeyCase{"ShiftTabOnFirstGoesToCancel", "WFIRST", WXK_TAB, wxMOD_SHIFT, false, "#5101", 0},
        KeyCase{"ShiftTabOnSingleGoesToCancel", "WSINGLE", WXK_TAB, wxMOD_SHIFT, false, "#5101", 0},
        KeyCase{"ShiftTabOnLastPassesOn", "WLAST", WXK_TAB, wxMOD_SHIFT, true, nullptr, 0},
        KeyCase{"CtrlTabFromOKGoesToFirst", "#5100", WXK_TAB, wxMOD_CONTROL, false, "WFIRST", 0},
        KeyCase{"CtrlShiftTabFromCancelGoesToFirst", "#5101", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT,
                false, "WFIRST", 0},
        KeyCase{"CtrlTabInAFieldPassesOn", "choice", WXK_TAB, wxMOD_CONTROL, true, nullptr, 0},
        KeyCase{"CtrlPageDownFromCancelGoesToFirst", "#5101", WXK_PAGEDOWN, wxMOD_CONTROL, false,
                "WFIRST", 0},
        KeyCase{"CtrlPageUpFromOKGoesToFirst", "#5100", WXK_PAGEUP, wxMOD_CONTROL, false, "WFIRST",
                0},
        KeyCase{"PageDownWithoutCtrlPassesOn", "#5100", WXK_PAGEDOWN, 0, true, nullptr, 0},
        KeyCase{"EnterInSingleLineFieldConfirms", "WFIRST", WXK_RETURN, 0, false, nullptr, kDialogOK},
        KeyCase{"EnterInChoiceConfirms", "choice", WXK_RETURN, 0, false, nullptr, kDialogOK},
        KeyCase{"EnterInCheckBoxConfirms", "WLAST", WXK_RETURN, 0, false, nullptr, kDialogOK},
        KeyCase{"EnterInMultiLineFieldPassesOn", "notes", WXK_RETURN, 0, true, nullptr, 0},
        KeyCase{"EnterOnOKIsTheToolkits", "#5100", WXK_RETURN, 0, true, nullptr, 0},
        KeyCase{"EnterOnCloneIsTheToolkits", "#272", WXK_RETURN, 0, true, nullptr, 0},
        KeyCase{"EscapeConfirms", "notes", WXK_ESCAPE, 0, false, nullptr, kDialogOK},
        KeyCase{"OtherKeysPassOn", "WFIRST", 'A', 0, true, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// For the "new" button the routing holds Enter back and sends the click itself, so the page hears
// exactly one click and the dialog stays open. Enter on the clone button, in the cases above, is
// passed on instead.
TEST_F(DialogKeys, EnterOnAListButtonClicksItOnThePage)
{
    FocusOn(Find("#268"));
    EXPECT_FALSE(Press(WXK_RETURN, 0));
    EXPECT_EQ(m_dialog->list->clicked, std::vector<int>{kListNew});
    EXPECT_TRUE(m_dialog->IsShown());
}

TEST_F(DialogKeys, EscapeWithoutAcceptingIsTheToolkitsCancel)
{
    m_dialog->SetEscapeAccepts(false);
    FocusOn(Find("WFIRST"));
    // The direct call only shows that the key is skipped; nothing closes, because the toolkit has
    // not seen it yet.
    EXPECT_TRUE(Press(WXK_ESCAPE, 0));
    EXPECT_TRUE(m_dialog->IsShown());
    // Through the whole event path the toolkit presses Cancel.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_ESCAPE;
    event.SetEventObject(m_dialog);
    // This runs the bound handler and then, as that skips the key, the dialog class's own Escape
    // handling, which ends the dialog through Cancel and saves nothing.
    m_dialog->ProcessWindowEvent(event);
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetReturnCode(), kDialogCancel);
    EXPECT_EQ(m_dialog->general->saved, 0);
}

TEST_F(DialogKeys, KeysDuringAnInPlaceListEditBelongToTheEdit)
{
    FocusOn(Find("WSINGLE"));
    // Removing the list keys is what tells the routing that an edit is running, so the test needs
    // no real list edit. From here Enter is passed on, although in a single-line field it would
    // otherwise confirm.
    SetListPanelAccelerators(m_dialog->list, false);
    EXPECT_TRUE(Press(WXK_RETURN, 0));
    EXPECT_TRUE(m_dialog->IsShown());
    // Escape ends the edit only: the list keys come back, on the dialog.
    EXPECT_TRUE(Press(WXK_ESCAPE, 0));
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_FALSE(ListPanelAcceleratorsRemoved());
    // The keys were taken from the list page but come back on the dialog, so this looks at the
    // dialog's table.
    EXPECT_TRUE(m_dialog->GetAcceleratorTable()->IsOk());
    // The next Escape confirms.
    EXPECT_FALSE(Press(WXK_ESCAPE, 0));
    // With the flag cleared, the same key in the same field is ordinary again and ends the dialog
    // with OK.
    EXPECT_EQ(m_dialog->GetReturnCode(), kDialogOK);
}

TEST_F(DialogKeys, PagesCarryTheirNamesAndTheListKeys)
{
    EXPECT_TRUE(m_dialog->GetEscapeAccepts());
    EXPECT_EQ(m_dialog->general->GetName(), "panel");
    EXPECT_EQ(m_dialog->list->GetName(), "panel");
    // Neither ListPage nor SetUp() installs the list keys, so a valid table here must come from
    // the base classes.
    const wxAcceleratorTable* keys = m_dialog->list->GetAcceleratorTable();
    ASSERT_TRUE(keys && keys->IsOk());
    wxKeyEvent insert(wxEVT_KEY_DOWN);
    insert.m_keyCode = WXK_INSERT;
    EXPECT_EQ(keys->GetCommand(insert), kListNew);
}

TEST_F(DialogKeys, DiscardQuestionAndHelpGoThroughThePrompt)
{
    // Each box is announced before the call that opens it, together with the answer it gets. Only
    // the answer OK lets the changes be discarded.
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxCANCEL);
    EXPECT_FALSE(m_dialog->ConfirmDiscard());
    ThePrompt().ExpectMessage("OK to loose changes?\n", "Close", wxOK);
    EXPECT_TRUE(m_dialog->ConfirmDiscard());
    ThePrompt().ExpectMessage("", "NO HELP");
    wxCommandEvent help;
    m_dialog->OnHelp(help);
    EXPECT_TRUE(m_dialog->IsShown());
}

} // namespace
