// The timing lifeline dialog with its state and event dialogs: what a new
// lifeline shows, the numbering of new states, renames reaching the events
// (from the state dialog and from an in-place edit), deletes, shifts and
// clones, the sorting of events, times read in the C locale, names cleaned of
// what would split them, and that the lifeline changes only on OK: Cancel
// keeps the file's bytes, OK from the diagram is one undoable step.

#include "OpenerFixture.h"
#include "PagesTestDialog.h"

#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TimeSingleDialogs.h"
#include "dialogs/AX_TimelineDialog.h"
#include "dialogs/ListPanelAccelerators.h"
#include "dialogs/TimelineTexts.h"
#include "shapes/AX_TimelineShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

#include <random>

namespace {

using dialogtest::PressListButton;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;
using Texts = std::vector<wxString>;

// Both list pages ask under this caption: the delete expectations for states and for events pass
// it alike.
const char* const kDeleteTitle = "Delete item";

// Gives the whole text of the question, for expectations that match it exactly. The argument is
// the item's stored line, so for an event it is the full "name time state" line and not just the
// name.
wxString DeleteQuestion(const wxString& text)
{
    return "Are you sure you want to delete " + text + "\nDelete it?";
}

// Sets the state dialog's name and box and presses the button.
ScriptedDialogs::Driver StateAnswer(const wxString& name, int initial, int button)
{
    // The captures are copies because the driver runs later, when the dialog is shown, and by then
    // the arguments of this call may be gone.
    return [name, initial, button](wxDialog& shown) {
        // A cast to a reference throws when the dialog is of another type, so a driver meeting the
        // wrong dialog fails the test instead of typing into it.
        auto& dialog = dynamic_cast<AX_TimeStateSingleDialog&>(shown);
        dialog.nameField->SetValue(name);
        // -1 leaves the box as the dialog opened it, 0 clears it and 1 checks it.
        if (initial >= 0)
            dialog.isInitial->SetValue(initial == 1);
        PressButton(dialog, button);
    };
}

// Sets the event dialog's fields (a null state leaves the choice) and
// presses the button.
ScriptedDialogs::Driver EventAnswer(const wxString& name, const wxString& time, const char* state,
                                    int button)
{
    // The state is captured as a bare pointer, so its text must outlive the driver. String
    // literals do; the random run below has its state in a wxString and therefore captures its own
    // copy.
    return [name, time, state, button](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_TimeEventSingleDialog&>(shown);
        dialog.nameField->SetValue(name);
        dialog.timeField->SetValue(time);
        // SetStringSelection leaves the choice unchanged when the string is not among its items,
        // so the state must already be offered when the dialog opens.
        if (state)
            dialog.state->SetStringSelection(state);
        PressButton(dialog, button);
    };
}

// Plays a label edit by sending the list its begin and end events, with no edit control involved.
// ProcessEvent runs the handlers before it returns, so callers can check the result at once.
// Nothing here changes the item's label: whatever the list shows afterwards was put there by the
// handlers.
void EditInPlace(AX_ListCtrl* list, long row, const wxString& text)
{
    // The begin event must come first, as in a real edit: handlers may prepare something here that
    // the end event puts back. The in-place state test checks that the accelerators are not left
    // removed after the pair.
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, list->GetId());
    begin.SetEventObject(list);
    begin.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(begin);
    wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
    end.SetEventObject(list);
    end.m_itemIndex = row;
    // The typed text travels in the event's item, which is where wxListEvent::GetLabel reads it.
    end.m_item.SetText(text);
    list->GetEventHandler()->ProcessEvent(end);
}

// Reads what the list control displays. Tests compare it separately from StoredTexts() because an
// edit has to bring both the label and the stored line to the cleaned text.
Texts Labels(AX_ListCtrl* list)
{
    Texts labels;
    for (long row = 0; row < list->GetItemCount(); ++row)
        labels.push_back(list->GetItemText(row));
    return labels;
}

// Puts one lifeline on the document's canvas for each test and opens the dialog on it directly.
// Tests set the lifeline's texts first, then call Open(), act on the pages, and read the lifeline
// again after the closing button.
class TimelineDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The remembered page is static and so outlives a dialog. Setting it to 0 lets each test
        // start on the first page whatever ran before.
        AX_TimelineDialog::SetRememberedPage(0);
        lifeline = new AX_TimelineShape;
        lifeline->AssignNewIds();
        lifeline->SetX(300);
        lifeline->SetY(200);
        lifeline->SetCanvas(Document().GetCanvas());
        lifeline->Show(true);
        // The tests that go through the diagram cast the shape's event handler to AX_EvtHandler
        // and send it a double click, so the handler has to be in place before they run.
        AX_EvtHandler::Install(lifeline);
        Document().AddShape(lifeline);
        // Turns the lifeline's texts into its lists of states and events before the first drawing.
        lifeline->RebuildText();
        wxClientDC dc(Document().GetCanvas());
        // PrepareDC applies the canvas's scroll offset to the device context, so it has to precede
        // the drawing.
        Document().GetCanvas()->PrepareDC(dc);
        Document().Redraw(dc);
    }
    void TearDown() override
    {
        // Clears the page that a confirmed dialog may have left behind, so that it does not reach
        // tests outside this fixture.
        AX_TimelineDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    // Shows the dialog without a modal loop, so the test keeps control and can reach the pages
    // between presses. The fields are filled here, so the lifeline must have its texts before this
    // call. The caller owns the dialog, and it is destroyed when the pointer goes out of scope.
    std::unique_ptr<AX_TimelineDialog> Open()
    {
        auto dialog = std::make_unique<AX_TimelineDialog>(frame, "Lifeline", lifeline);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
    // Sets the raw texts, one item per line, and leaves the parsed m_states and m_events as they
    // were. A test that looks at those lists must call RebuildText() first.
    void UseTexts(const wxString& states, const wxString& initial, const wxString& events)
    {
        lifeline->m_statesText = states;
        lifeline->m_initialState = initial;
        lifeline->m_eventsText = events;
    }

    // Set anew in SetUp and handed to the document there; the fixture itself does not delete it.
    AX_TimelineShape* lifeline = nullptr;
};

// Calls no UseTexts(), so the expected values are the ones the shape gives itself. The range is
// not forced at the start, hence both limit fields are empty and disabled.
TEST_F(TimelineDialog, NewLifelineShowsItsStartingValues)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->GetNotebook()->GetPageCount(), 3u);
    AX_TimelineGeneralPanel& general = *dialog->GetGeneralPage();
    EXPECT_EQ(general.name->GetValue(), "lifeline");
    EXPECT_EQ(general.type->GetStringSelection(), "State lifeline");
    EXPECT_TRUE(general.showEvents->GetValue());
    AX_TimelineStatesPanel& states = *dialog->GetStatesPage();
    EXPECT_EQ(Labels(states.GetList()), Texts{"State1"});
    EXPECT_EQ(states.initial->GetValue(), "State1");
    AX_TimelineEventsPanel& events = *dialog->GetEventsPage();
    EXPECT_EQ(Labels(events.GetList()), Texts{"NewEvent 0 State1"});
    EXPECT_EQ(events.unit->GetValue(), "t=ms");
    EXPECT_FALSE(events.force->GetValue());
    EXPECT_EQ(events.minimum->GetValue(), "");
    EXPECT_EQ(events.maximum->GetValue(), "");
    EXPECT_FALSE(events.minimum->IsEnabled());
    EXPECT_FALSE(events.maximum->IsEnabled());
}

// --- states ---

struct NumberCase
{
    // The lifeline's states text, one name per line, and the name that the "new" button should
    // then propose.
    const char* states;
    const char* proposed;
};

class NewStateNumbers : public TimelineDialog, public ::testing::WithParamInterface<NumberCase>
{
};

TEST_P(NewStateNumbers, FollowTheLargestNumberedName)
{
    UseTexts(GetParam().states, "", "");
    auto dialog = Open();
    // The driver writes to this variable by reference, so it is declared before the dialogs object
    // and stays alive while the driver can run.
    wxString proposed;
    ScriptedDialogs dialogs;
    dialogs.Expect("State", [&proposed](wxDialog& shown) {
        proposed = dynamic_cast<AX_TimeStateSingleDialog&>(shown).nameField->GetValue();
        PressButton(shown, kDialogOK);
    });
    // The state dialog opens and is answered inside this press, so the proposed name is known when
    // the next line compares it.
    PressListButton(*dialog->GetStatesPage(), kListNew);
    EXPECT_EQ(proposed, GetParam().proposed);
}

// With State1, State7 and Idle the largest number is 7, so State8 is proposed and the gap from 2
// to 6 is not filled. State07 counts as 7 and the proposal drops the zero. Without a numbered
// name, or without states, numbering starts at State1.
INSTANTIATE_TEST_SUITE_P(Cases, NewStateNumbers,
                         ::testing::Values(NumberCase{"State1\nState7\nIdle\n", "State8"},
                                           NumberCase{"Idle\nBusy\n", "State1"},
                                           NumberCase{"State07\n", "State8"},
                                           NumberCase{"", "State1"}));

TEST_F(TimelineDialog, CancelledNewStateGoesWithoutAQuestion)
{
    UseTexts("A\nB\n", "A", "");
    auto dialog = Open();
    ScriptedDialogs dialogs;
    dialogs.Expect("State", StateAnswer("C", -1, kDialogCancel));
    // An empty name ends the dialog as Cancel does.
    dialogs.Expect("State", StateAnswer("   ", -1, kDialogOK));
    // The presses use up the scripted answers in the order they were expected: the first meets
    // Cancel, the second the blank name with OK.
    PressListButton(*dialog->GetStatesPage(), kListNew);
    PressListButton(*dialog->GetStatesPage(), kListNew);
    EXPECT_EQ(dialog->GetStatesPage()->StoredTexts(), (Texts{"A", "B"}));
    // A new state that is dropped again must not raise the delete question, so the prompt has to
    // have shown nothing at all.
    EXPECT_TRUE(ThePrompt().Shown().empty());
}

// Renaming the initial state with its box left checked renames it in the
// "Initial state" field and in the events that enter it, exactly.
TEST_F(TimelineDialog, RenameReachesTheInitialStateAndTheEvents)
{
    // AA starts with A, so a rename that matched only the beginning of a word would also change
    // e2. The trailing x tells rewritten lines from untouched ones: e3 comes out as "e3 9 B"
    // without it, while e2 keeps its x.
    UseTexts("A\nAA\n", "A", "e1 5 A\ne2 7 AA x\ne3 9 A x\n");
    auto dialog = Open();
    ScriptedDialogs dialogs;
    dialogs.Expect("State", [](wxDialog& shown) {
        auto& single = dynamic_cast<AX_TimeStateSingleDialog&>(shown);
        EXPECT_TRUE(single.isInitial->GetValue());
        // Builds the usual answer and runs it at once on this dialog; -1 leaves the box checked,
        // which is the case under test.
        StateAnswer("B", -1, kDialogOK)(shown);
    });
    dialog->GetStatesPage()->GetList()->SelectItem(0);
    PressListButton(*dialog->GetStatesPage(), kListEdit);
    EXPECT_EQ(dialog->GetStatesPage()->initial->GetValue(), "B");
    EXPECT_EQ(Labels(dialog->GetStatesPage()->GetList()), (Texts{"B", "AA"}));
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), (Texts{"e1 5 B", "e2 7 AA x", "e3 9 B"}));
    // Until this press the changes live only in the pages. OK joins the lists into texts that end
    // each line with a newline.
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(lifeline->m_statesText, "B\nAA\n");
    EXPECT_EQ(lifeline->m_initialState, "B");
    EXPECT_EQ(lifeline->m_eventsText, "e1 5 B\ne2 7 AA x\ne3 9 B\n");
}

TEST_F(TimelineDialog, InitialStateBoxSetsButNeverClears)
{
    UseTexts("A\nB\n", "A", "");
    auto dialog = Open();
    AX_TimelineStatesPanel& page = *dialog->GetStatesPage();
    ScriptedDialogs dialogs;
    // Clearing the box on A, the current initial state, must leave A in the field. Checking it on
    // B moves the field to B, so the initial state changes only by naming another one.
    dialogs.Expect("State", StateAnswer("A", 0, kDialogOK));
    dialogs.Expect("State", StateAnswer("B", 1, kDialogOK));
    page.GetList()->SelectItem(0);
    PressListButton(page, kListEdit);
    EXPECT_EQ(page.initial->GetValue(), "A");
    page.GetList()->SelectItem(1);
    PressListButton(page, kListEdit);
    EXPECT_EQ(page.initial->GetValue(), "B");
}

// Deleting asks; only Yes deletes, and neither the initial state nor the
// events change.
TEST_F(TimelineDialog, DeletingAStateAsksAndTouchesNothingElse)
{
    UseTexts("A\nB\nC\n", "B", "e1 5 B\n");
    auto dialog = Open();
    AX_TimelineStatesPanel& page = *dialog->GetStatesPage();
    // Row 1 still holds B in the second and third rounds because No and Cancel leave the list
    // alone. If either had deleted it, the next question would name C and not match.
    for (int answer : {wxNO, wxCANCEL, wxYES}) {
        page.GetList()->SelectItem(1);
        ThePrompt().ExpectMessage(DeleteQuestion("B"), kDeleteTitle, answer);
        PressListButton(page, kListDelete);
    }
    EXPECT_EQ(page.StoredTexts(), (Texts{"A", "C"}));
    // The selection moves from the deleted row 1 to the row above it.
    EXPECT_EQ(page.GetList()->GetSelectedRow(), 0);
    // The initial state is a text of its own and goes on naming B although the list no longer has
    // it; the event keeps B as well.
    EXPECT_EQ(page.initial->GetValue(), "B");
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), Texts{"e1 5 B"});
}

TEST_F(TimelineDialog, ShiftMovesTheLastStateToTheTopAndCloneDoubles)
{
    UseTexts("A\nB\nC\n", "A", "");
    auto dialog = Open();
    AX_TimelineStatesPanel& page = *dialog->GetStatesPage();
    // Row 2 is the last, so shifting wraps it round to row 0, giving C, A, B, and the selection
    // follows. Cloning then puts the copy below the original and selects it. The copy has the same
    // name, so the list must accept duplicates.
    page.GetList()->SelectItem(2);
    PressListButton(page, kListShift);
    EXPECT_EQ(page.StoredTexts(), (Texts{"C", "A", "B"}));
    EXPECT_EQ(page.GetList()->GetSelectedRow(), 0);
    PressListButton(page, kListClone);
    EXPECT_EQ(page.StoredTexts(), (Texts{"C", "C", "A", "B"}));
    EXPECT_EQ(page.GetList()->GetSelectedRow(), 1);
}

// An in-place edit of a state name works as "edit": the stored name, the
// label, the initial state and the events follow; an empty edit is refused.
TEST_F(TimelineDialog, InPlaceStateEditTakesEffectAsEditDoes)
{
    UseTexts("Idle\nBusy\n", "Idle", "go 5 Busy\nrest 9 Idle\n");
    auto dialog = Open();
    AX_TimelineStatesPanel& page = *dialog->GetStatesPage();
    // The outer blanks are trimmed and the inner one becomes "_", giving Wait_here. The row held
    // the initial state, so the field and the event "rest" have to follow.
    EditInPlace(page.GetList(), 0, " Wait here ");
    EXPECT_FALSE(ListPanelAcceleratorsRemoved());
    EXPECT_EQ(page.StoredTexts(), (Texts{"Wait_here", "Busy"}));
    EXPECT_EQ(Labels(page.GetList()), (Texts{"Wait_here", "Busy"}));
    EXPECT_EQ(page.initial->GetValue(), "Wait_here");
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), (Texts{"go 5 Busy", "rest 9 Wait_here"}));

    // Only blanks remain to be trimmed here, so the edit counts as empty, and both the stored name
    // and the label must stay Busy.
    EditInPlace(page.GetList(), 1, "  ");
    EXPECT_EQ(page.StoredTexts(), (Texts{"Wait_here", "Busy"}));
    EXPECT_EQ(Labels(page.GetList()), (Texts{"Wait_here", "Busy"}));
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(lifeline->m_statesText, "Wait_here\nBusy\n");
    EXPECT_EQ(lifeline->m_eventsText, "go 5 Busy\nrest 9 Wait_here\n");
}

// Blanks and separators typed into a state or event name would split it in
// the lifeline's texts; the single dialogs store "_" for them.
TEST_F(TimelineDialog, SingleDialogsCleanTypedNames)
{
    UseTexts("A\n", "A", "e1 5 A\n");
    auto dialog = Open();
    ScriptedDialogs dialogs;
    // Blanks at the ends are cut; inside, each offending character becomes one "_". So " On hold;2
    // " gives On_hold_2, and " call, back " gives call__back with two, one for the comma and one
    // for the blank.
    dialogs.Expect("State", StateAnswer(" On hold;2 ", 0, kDialogOK));
    dialogs.Expect("Time event", EventAnswer(" call, back ", "1.5", "On_hold_2", kDialogOK));
    dialog->GetStatesPage()->GetList()->SelectItem(0);
    PressListButton(*dialog->GetStatesPage(), kListEdit);
    EXPECT_EQ(dialog->GetStatesPage()->StoredTexts(), Texts{"On_hold_2"});
    // The event is edited after the state because its dialog offers the states by their current
    // names: On_hold_2 can be chosen only once the rename is done.
    dialog->GetEventsPage()->GetList()->SelectItem(0);
    PressListButton(*dialog->GetEventsPage(), kListEdit);
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), Texts{"call__back 1.5 On_hold_2"});
    PressButton(*dialog, kDialogOK);
    // The lifeline reads back one state and one event at 1.5.
    lifeline->RebuildText();
    // The count is asserted first because the lines after it index the list. A name still holding
    // a blank or a separator could have been read as more than one item.
    ASSERT_EQ(lifeline->m_states.size(), 1u);
    EXPECT_EQ(lifeline->m_states[0].name, "On_hold_2");
    ASSERT_EQ(lifeline->m_events.size(), 1u);
    EXPECT_EQ(lifeline->m_events[0].name, "call__back");
    EXPECT_DOUBLE_EQ(lifeline->m_events[0].time, 1.5);
    EXPECT_EQ(lifeline->m_events[0].targetState, "On_hold_2");
}

// --- events ---

TEST_F(TimelineDialog, EventsLoadSortedSkippingEmptyLines)
{
    // Times are compared as numbers: 5 comes before 10, while as text "10" would come before "5".
    // The blank line in the middle must not turn into an event.
    UseTexts("S1\nS2\n", "S1", "e1 10 S1\n\ne2 5 S2\n");
    auto dialog = Open();
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), (Texts{"e2 5 S2", "e1 10 S1"}));
}

// Events of one time keep their order through every sort.
TEST_F(TimelineDialog, SortIsStableForEqualTimes)
{
    // c, a and b share time 5 and stand in an order that is not alphabetical, so a sort that fell
    // back on names would show up.
    UseTexts("S\n", "S", "c 5 S\na 5 S\nlate 9 S\nb 5 S\nfirst 1 S\n");
    auto dialog = Open();
    const Texts sorted{"first 1 S", "c 5 S", "a 5 S", "b 5 S", "late 9 S"};
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), sorted);
    // On the events page "shift" sorts the list instead of moving a row, so pressing it on a
    // sorted list must change nothing.
    PressListButton(*dialog->GetEventsPage(), kListShift);
    EXPECT_EQ(dialog->GetEventsPage()->StoredTexts(), sorted);
}

TEST_F(TimelineDialog, NewEventTakesTheFirstStateOrState)
{
    UseTexts("Idle\nBusy\n", "Idle", "");
    auto dialog = Open();
    wxString offered;
    ScriptedDialogs dialogs;
    // Records what the dialog offers and then cancels, so the new event leaves the list empty
    // again for the second half of the test.
    auto look = [&offered](wxDialog& shown) {
        auto& single = dynamic_cast<AX_TimeEventSingleDialog&>(shown);
        offered = single.nameField->GetValue() + " " + single.timeField->GetValue() + " " +
                  single.state->GetStringSelection();
        PressButton(shown, kDialogCancel);
    };
    dialogs.Expect("Time event", look);
    PressListButton(*dialog->GetEventsPage(), kListNew);
    EXPECT_EQ(offered, "NewEvent 0 Idle");
    EXPECT_TRUE(dialog->GetEventsPage()->StoredTexts().empty());

    // With the States list emptied the new event names "State", which the
    // dialog cannot offer: OK then counts as Cancel.
    AX_TimelineStatesPanel& states = *dialog->GetStatesPage();
    // Both questions are queued before the presses because a press raises its question at once.
    // Deleting Idle must leave Busy selected, as the second press follows without another
    // selection.
    ThePrompt().ExpectMessage(DeleteQuestion("Idle"), kDeleteTitle, wxYES);
    ThePrompt().ExpectMessage(DeleteQuestion("Busy"), kDeleteTitle, wxYES);
    states.GetList()->SelectItem(0);
    PressListButton(states, kListDelete);
    PressListButton(states, kListDelete);
    wxString line;
    dialogs.Expect("Time event", [&line](wxDialog& shown) {
        auto& single = dynamic_cast<AX_TimeEventSingleDialog&>(shown);
        EXPECT_EQ(single.state->GetCount(), 0u);
        line = single.nameField->GetValue();
        PressButton(shown, kDialogOK);
    });
    PressListButton(*dialog->GetEventsPage(), kListNew);
    // Shows that the second dialog really opened; the empty list alone would look the same if the
    // button had done nothing.
    EXPECT_EQ(line, "NewEvent");
    EXPECT_TRUE(dialog->GetEventsPage()->StoredTexts().empty());
}

TEST_F(TimelineDialog, EventWhoseStateIsGoneNeedsAStateChosen)
{
    UseTexts("S1\nS2\n", "S1", "e1 4 Gone\n");
    auto dialog = Open();
    AX_TimelineEventsPanel& page = *dialog->GetEventsPage();
    ScriptedDialogs dialogs;
    dialogs.Expect("Time event", [](wxDialog& shown) {
        auto& single = dynamic_cast<AX_TimeEventSingleDialog&>(shown);
        // Gone is not one of the lifeline's states, so the choice opens with nothing selected. OK
        // in that condition leaves the event as it was, still naming Gone.
        EXPECT_EQ(single.state->GetSelection(), wxNOT_FOUND);
        PressButton(shown, kDialogOK);
    });
    // The second edit picks S2, an existing state, and now OK replaces the line.
    dialogs.Expect("Time event", EventAnswer("e1", "4", "S2", kDialogOK));
    PressListButton(page, kListEdit);
    EXPECT_EQ(page.StoredTexts(), Texts{"e1 4 Gone"});
    PressListButton(page, kListEdit);
    EXPECT_EQ(page.StoredTexts(), Texts{"e1 4 S2"});
}

struct TimeCase
{
    // The time as typed into the dialog and the text expected for it in the stored line.
    const char* typed;
    const char* stored;
};

class EventTimesTyped : public TimelineDialog, public ::testing::WithParamInterface<TimeCase>
{
};

// A time that does not read as a number is stored as "0"; one that starts
// with a number is stored as typed and sorts as that number.
TEST_P(EventTimesTyped, AreStoredAsTheyRead)
{
    UseTexts("S\n", "S", "early 3 S\nlate 20 S\n");
    auto dialog = Open();
    AX_TimelineEventsPanel& page = *dialog->GetEventsPage();
    ScriptedDialogs dialogs;
    dialogs.Expect("Time event", EventAnswer("mid", GetParam().typed, "S", kDialogOK));
    // Edits "late 20 S" in row 1 and looks for the result in the same row. That works because an
    // edit does not sort: a time stored as "0" would otherwise move above "early 3 S".
    page.GetList()->SelectItem(1);
    PressListButton(page, kListEdit);
    EXPECT_EQ(page.StoredText(1), wxString("mid ") + GetParam().stored + " S");
}

// "abc" and the empty text have no leading number and become "0". "12abc" begins with 12, so it is
// kept whole, as is "7.25".
INSTANTIATE_TEST_SUITE_P(Cases, EventTimesTyped,
                         ::testing::Values(TimeCase{"abc", "0"}, TimeCase{"12abc", "12abc"},
                                           TimeCase{"7.25", "7.25"}, TimeCase{"", "0"}));

// An edited time moves its event only when the list is sorted next.
TEST_F(TimelineDialog, EditedTimeMovesOnlyOnTheNextSort)
{
    UseTexts("S\n", "S", "a 1 S\nb 2 S\nc 3 S\n");
    auto dialog = Open();
    AX_TimelineEventsPanel& page = *dialog->GetEventsPage();
    ScriptedDialogs dialogs;
    // 12abc counts as 12, so the event belongs after c at 3, yet it stays in row 0 until "shift"
    // sorts the list. The selection then goes with it from row 0 to row 2.
    dialogs.Expect("Time event", EventAnswer("a", "12abc", "S", kDialogOK));
    page.GetList()->SelectItem(0);
    PressListButton(page, kListEdit);
    EXPECT_EQ(page.StoredTexts(), (Texts{"a 12abc S", "b 2 S", "c 3 S"}));
    PressListButton(page, kListShift);
    EXPECT_EQ(page.StoredTexts(), (Texts{"b 2 S", "c 3 S", "a 12abc S"}));
    EXPECT_EQ(page.GetList()->GetSelectedRow(), 2);
    EXPECT_EQ(page.GetList()->GetItemText(2), "a 12abc S");
}

// An in-place edit of an event line is cleaned and sorted in; an empty one
// is refused.
TEST_F(TimelineDialog, InPlaceEventEditIsSortedIn)
{
    UseTexts("S\n", "S", "a 1 S\nb 2 S\n");
    auto dialog = Open();
    AX_TimelineEventsPanel& page = *dialog->GetEventsPage();
    page.GetList()->SelectItem(0);
    // Runs of blanks shrink to one, giving "a 9 S". Unlike an edit through the dialog, this one
    // sorts immediately, so a moves below b at 2.
    EditInPlace(page.GetList(), 0, "  a   9  S ");
    EXPECT_EQ(page.StoredTexts(), (Texts{"b 2 S", "a 9 S"}));
    EXPECT_EQ(Labels(page.GetList()), (Texts{"b 2 S", "a 9 S"}));
    EditInPlace(page.GetList(), 0, "");
    EXPECT_EQ(page.StoredTexts(), (Texts{"b 2 S", "a 9 S"}));
}

TEST_F(TimelineDialog, UncheckedRangeIsStoredEmptyAndReopensDisabled)
{
    // Starts from a forced range so that unchecking it has limits to drop. The inner scope
    // destroys the first dialog before the second one opens.
    lifeline->m_forcedBounds = true;
    lifeline->m_minimumText = "2.5";
    lifeline->m_maximumText = "40";
    {
        auto dialog = Open();
        AX_TimelineEventsPanel& page = *dialog->GetEventsPage();
        EXPECT_TRUE(page.force->GetValue());
        EXPECT_EQ(page.minimum->GetValue(), "2.5");
        EXPECT_TRUE(page.maximum->IsEnabled());
        page.force->SetValue(false);
        // SetValue changes the box without sending an event, so the click is sent by hand; it is
        // what lets the page disable the limit fields.
        wxCommandEvent click(wxEVT_CHECKBOX, AX_TimelineEventsPanel::kForceId);
        click.SetEventObject(page.force);
        click.SetInt(0);
        page.force->GetEventHandler()->ProcessEvent(click);
        EXPECT_FALSE(page.minimum->IsEnabled());
        // Unchecking only disables the field and keeps its text. The limits are emptied when OK
        // stores the page.
        EXPECT_EQ(page.minimum->GetValue(), "2.5");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_FALSE(lifeline->m_forcedBounds);
    EXPECT_EQ(lifeline->m_minimumText, "");
    EXPECT_EQ(lifeline->m_maximumText, "");
    auto dialog = Open();
    EXPECT_EQ(dialog->GetEventsPage()->minimum->GetValue(), "");
    EXPECT_FALSE(dialog->GetEventsPage()->minimum->IsEnabled());
}

TEST_F(TimelineDialog, ReopensOnThePageLastConfirmed)
{
    {
        auto dialog = Open();
        dialog->GetNotebook()->SetSelection(2);
        PressButton(*dialog, kDialogOK);
    }
    {
        auto dialog = Open();
        EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 2);
        dialog->GetNotebook()->SetSelection(1);
        // Cancel on page 1 must not be remembered, so the third dialog still opens on page 2 from
        // the earlier OK.
        PressButton(*dialog, kDialogCancel);
    }
    auto dialog = Open();
    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 2);
}

// --- a seeded run of list operations ---

// Random names and times from an alphabet with blanks and the separators;
// after OK the lifeline holds exactly the lists the pages showed (the events
// in time order), the dialog reopens on the same lists, and the lifeline's
// own reading of its texts finds every state and event whole.
TEST_F(TimelineDialog, RandomListOperationsSurviveOkAndReopening)
{
    // The seeds are fixed and printed with a failure, so the run that failed can be found and
    // repeated.
    for (unsigned seed : {7u, 42u, 2026u}) {
        // The same lifeline serves all the seeds, so it is put back to one state and one event
        // before each run.
        lifeline->m_statesText = "State1";
        lifeline->m_initialState = "State1";
        lifeline->m_eventsText = "NewEvent 0 State1";
        std::mt19937 random(seed);
        // Gives 0 to count - 1. The count must be above zero, since a remainder by zero is
        // undefined; callers picking from a list check first that it is not empty.
        auto pick = [&random](int count) {
            return static_cast<int>(random() % static_cast<unsigned>(count));
        };
        const char* const pieces[] = {"Idle", "Busy", " ", ",", ";", ":", "x", "Run 2", "\t"};
        // Joins one to three pieces, so a name can be nothing but blanks. Such a name makes the
        // dialog end as Cancel does and an in-place edit be refused.
        auto name = [&]() {
            wxString text;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                text << pieces[pick(static_cast<int>(std::size(pieces)))];
            return text;
        };
        // Mixes plain numbers with a negative one, a text that counts as 0 and one that starts
        // with a number, so that sorting meets the different readings.
        const char* const times[] = {"0", "5", "12.5", "abc", "3x", "-2", "7"};

        auto dialog = Open();
        AX_TimelineStatesPanel& states = *dialog->GetStatesPage();
        AX_TimelineEventsPanel& events = *dialog->GetEventsPage();
        ScriptedDialogs dialogs;
        for (int step = 0; step < 40; ++step) {
            const bool onStates = pick(2) == 0;
            // The cast gives both arms of the conditional one type, the common base class through
            // which the rest of the step works.
            AX_TimelineListPanel& page =
                onStates ? static_cast<AX_TimelineListPanel&>(states) : events;
            AX_ListCtrl* list = page.GetList();
            if (list->GetItemCount() > 0)
                list->SelectItem(pick(list->GetItemCount()));
            // Below zero when no row is selected, as with an empty list; the branches other than
            // "new" therefore check it.
            const long row = list->GetSelectedRow();
            // Draws one of six consecutive values. One that matches none of the buttons tested
            // below stands for an in-place edit.
            const int button = kListNew + pick(6);
            if (button == kListNew || (button == kListEdit && row >= 0)) {
                // About one dialog in four is cancelled.
                const int answer = pick(4) == 0 ? kDialogCancel : kDialogOK;
                if (onStates) {
                    // pick(3) - 1 gives -1, 0 or 1, the three ways StateAnswer can treat the box.
                    dialogs.Expect("State", StateAnswer(name(), pick(3) - 1, answer));
                } else {
                    const Texts known = states.StoredTexts();
                    // With no states left there is nothing to choose, and pick(0) must not be
                    // called. The event dialog then cannot offer a state and OK counts as Cancel.
                    const bool choose = !known.empty();
                    const wxString chosen = choose ? known[pick(known.size())] : wxString();
                    const wxString typed = name();
                    const wxString time = times[pick(std::size(times))];
                    // Captures by copy: the chosen state, the name and the time go out of scope at
                    // the end of this block, before the press below runs the driver.
                    dialogs.Expect("Time event", [=](wxDialog& shown) {
                        auto& single = dynamic_cast<AX_TimeEventSingleDialog&>(shown);
                        single.nameField->SetValue(typed);
                        single.timeField->SetValue(time);
                        if (choose)
                            single.state->SetStringSelection(chosen);
                        PressButton(single, answer);
                    });
                }
                PressListButton(page, button);
            } else if (button == kListDelete && row >= 0) {
                // The question must quote the row's stored line exactly, so this also checks that
                // the selected row is the one about to be deleted.
                ThePrompt().ExpectMessage(DeleteQuestion(page.StoredText(row)), kDeleteTitle,
                                          pick(2) ? wxYES : wxNO);
                PressListButton(page, button);
            } else if ((button == kListShift || button == kListClone) && row >= 0) {
                PressListButton(page, button);
            } else if (row >= 0) {
                EditInPlace(list, row,
                            onStates ? name() : name() + " " + times[pick(std::size(times))] +
                                                    " " + name());
            }
            // Checked after each step so that a question that failed to appear is reported at the
            // step that should have raised it.
            ASSERT_TRUE(ThePrompt().AllMet()) << seed << " step " << step;
        }
        const Texts shownStates = states.StoredTexts();
        // Two versions of the events are needed: the list order at OK, which the lifeline's text
        // keeps, and the time order, which the reopened dialog shows because it sorts on loading.
        const Texts savedEvents = events.StoredTexts();
        Texts shownEvents = savedEvents;
        // The sort has to be stable, since the page keeps events of equal time in their order. "0"
        // and "abc", for instance, both count as 0.
        std::stable_sort(shownEvents.begin(), shownEvents.end(),
                         [](const wxString& a, const wxString& b) {
                             return TimelineTexts::EventTime(a) < TimelineTexts::EventTime(b);
                         });
        PressButton(*dialog, kDialogOK);

        auto reopened = Open();
        EXPECT_EQ(reopened->GetStatesPage()->StoredTexts(), shownStates) << seed;
        EXPECT_EQ(reopened->GetEventsPage()->StoredTexts(), shownEvents) << seed;
        // Cancel leaves the lifeline's texts as the first OK wrote them, and those are what is
        // read back next.
        PressButton(*reopened, kDialogCancel);

        lifeline->RebuildText();
        ASSERT_EQ(lifeline->m_states.size(), shownStates.size()) << seed;
        // The lifeline keeps the lines in the order the list had at OK; it
        // reads its events only while it has states.
        if (shownStates.empty())
            continue;
        ASSERT_EQ(lifeline->m_events.size(), savedEvents.size()) << seed;
        for (size_t i = 0; i < savedEvents.size(); ++i) {
            // The words of a line are its name, time and state, in that order. An in-place edit
            // can leave a line with fewer than three words, so the state is compared only when a
            // third word exists.
            const Texts words = TimelineTexts::EventWords(savedEvents[i]);
            ASSERT_FALSE(words.empty()) << seed;
            EXPECT_EQ(lifeline->m_events[i].name, words[0]) << seed << " " << savedEvents[i];
            if (words.size() >= 3) {
                EXPECT_EQ(lifeline->m_events[i].targetState, words[2])
                    << seed << " " << savedEvents[i];
            }
        }
    }
}

// --- through the diagram ---

// Every page edited and every list button pressed, then Cancel: nothing is
// recorded and the diagram's layout keeps its bytes.
TEST_F(TimelineDialog, CancelAfterEverythingKeepsTheLayout)
{
    UseTexts("Idle\nBusy\n", "Idle", "go 5 Busy\nrest 9 Idle\n");
    // Taken after UseTexts() so that the bytes already hold these states and events and differ
    // later only if the dialog changed something.
    const std::string before = SavedBytes();
    // Clears the mark left by setting up the diagram; the check at the end then speaks for the
    // dialog alone.
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    // This driver runs while EditProperties() has the dialog open, and the dialogs it raises in
    // turn are answered by the expectations queued below.
    dialogs.Expect("Lifeline", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_TimelineDialog&>(shown);
        AX_TimelineGeneralPanel& general = *dialog.GetGeneralPage();
        general.name->SetValue("Door");
        general.type->SetSelection(1);
        general.showEvents->SetValue(false);
        general.documentation->SetValue("changed");
        // The list's type is spelled out because the two pages are of different classes and a
        // common element type could not be deduced.
        for (AX_TimelineListPanel* page :
             std::initializer_list<AX_TimelineListPanel*>{dialog.GetStatesPage(),
                                                          dialog.GetEventsPage()}) {
            PressListButton(*page, kListNew);
            for (int button : {kListEdit, kListShift, kListClone, kListDelete}) {
                // Shifting and cloning can move the selection, so row 0 is selected again before
                // each button.
                page->GetList()->SelectItem(0);
                PressListButton(*page, button);
            }
            // One text serves both pages: on the states page it is cleaned into a single name, on
            // the events page it reads as name, time and state.
            EditInPlace(page->GetList(), 0, "Renamed 3 Busy");
        }
        dialog.GetStatesPage()->initial->SetValue("Busy");
        AX_TimelineEventsPanel& events = *dialog.GetEventsPage();
        events.unit->SetValue("t=s");
        events.force->SetValue(true);
        PressButton(dialog, kDialogCancel);
    });
    // Each page opens its dialog twice, for "new" and for "edit", the states page first; the
    // answers are queued in that order.
    for (const char* title : {"State", "Time event"}) {
        auto ok = [](wxDialog& single) { PressButton(single, kDialogOK); };
        dialogs.Expect(title, ok).Expect(title, ok);
    }
    // One question per page. Which item stands in row 0 by then depends on the steps before, so
    // only the fixed start of the question is matched.
    ThePrompt().ExpectMessageContaining("Are you sure you want to delete ", kDeleteTitle, wxYES);
    ThePrompt().ExpectMessageContaining("Are you sure you want to delete ", kDeleteTitle, wxYES);
    // The cast relies on the handler installed in SetUp. EditProperties() reports false when the
    // dialog was cancelled.
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(lifeline->GetEventHandler())->EditProperties(""));
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(lifeline->m_name, "lifeline");
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

// OK from the diagram is one "Edit properties" step; undo gives the layout's
// bytes back.
TEST_F(TimelineDialog, OkFromTheDiagramIsOneUndoableStep)
{
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    dialogs.Expect("Lifeline", [](wxDialog& shown) {
        auto& dialog = dynamic_cast<AX_TimelineDialog&>(shown);
        dialog.GetGeneralPage()->name->SetValue("Door");
        dialog.GetGeneralPage()->type->SetSelection(1);
        dialog.GetGeneralPage()->showEvents->SetValue(false);
        // The lifeline's only state is also its initial state and the target of its event, so this
        // one edit must show up in all three stored texts.
        EditInPlace(dialog.GetStatesPage()->GetList(), 0, "Closed");
        dialog.GetEventsPage()->unit->SetValue("t=s");
        PressButton(dialog, kDialogOK);
    });
    // The double click at the lifeline's own position takes the route a user takes; the dialog
    // opens and is answered before the call returns.
    lifeline->GetEventHandler()->OnLeftDoubleClick(lifeline->GetX(), lifeline->GetY(), 0, 0);
    // Asserted because the next line uses the current command, which would be missing if nothing
    // had been recorded.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(lifeline->m_name, "Door");
    EXPECT_EQ(lifeline->m_lifelineType, AX_TimelineShape::kValueLifeline);
    EXPECT_FALSE(lifeline->m_showEvents);
    EXPECT_EQ(lifeline->m_statesText, "Closed\n");
    EXPECT_EQ(lifeline->m_initialState, "Closed");
    EXPECT_EQ(lifeline->m_eventsText, "NewEvent 0 Closed\n");
    const std::string after = SavedBytes();
    // The unit is checked in the saved bytes, which shows that the change reaches the file as well
    // as the shape.
    EXPECT_NE(after.find("t=s"), std::string::npos);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(lifeline->m_name, "lifeline");
    EXPECT_EQ(SavedBytes(), before);
    // Redo must bring back the very bytes saved after OK, so the step has to hold the whole edit
    // and not just the way back.
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(SavedBytes(), after);
}

} // namespace
