// The list control of the list pages: rows with data, selecting and shifting
// rows, relabelling, the byte-wise name order, the button row under the list
// and the rule that enables the buttons and moves "WLAST".

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_Panel.h"
#include "model/MPackage.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>

#include <memory>
#include <ostream>

namespace {

// A list page with the list and its buttons; it counts the row edits asked
// of it.
class RowsPage : public AX_ListPanel
{
public:
    // Builds the list first, then the button row under it. CreateButtons fills the five button
    // members, which is why cloneButton can be renamed right after the call.
    explicit RowsPage(wxWindow* parent)
        : AX_ListPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 240), wxTAB_TRAVERSAL)
    {
        list = new AX_ListCtrl(this, 6100, "Items", wxPoint(10, 10), wxSize(200, 120),
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxSUNKEN_BORDER);
        // The names "WFIRST" and "WLAST" mark the first and last keyboard stops of the page.
        // "WLAST" starts on "clone" and is moved by the update rule.
        list->SetName("WFIRST");
        list->CreateButtons(this, newButton, editButton, deleteButton, shiftButton, cloneButton);
        cloneButton->SetName("WLAST");
        SetAutoLayout(true);
        Layout();
    }
    // Loading and saving do nothing, as the tests put rows straight into the list.
    void SaveValues() override {}
    void LoadValues() override {}
    bool EditSelected() override
    {
        // The count lets a test see that a key press reached the page as a request to edit.
        ++edits;
        return true;
    }
    // Runs the update rule for one button as an update-UI event would.
    bool Update(wxButton* button)
    {
        // The rule gets the button through the event's id and object and leaves its verdict in the
        // event. Moving "WLAST" and the focus are side effects on the page.
        wxUpdateUIEvent event(button->GetId());
        event.SetEventObject(button);
        list->UpdateButtons(this, event);
        return event.GetEnabled();
    }

    AX_ListCtrl* list = nullptr;
    wxButton* newButton = nullptr;
    wxButton* editButton = nullptr;
    wxButton* deleteButton = nullptr;
    wxButton* shiftButton = nullptr;
    wxButton* cloneButton = nullptr;
    int edits = 0;
};

class ListDialog : public AX_Dialog
{
public:
    ListDialog()
        : AX_Dialog(nullptr, wxID_ANY, "List", wxPoint(0, 0), wxSize(360, 320),
                    wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox")
    {
        page = new RowsPage(this);
        // With a real OK button present, Enter has something to confirm, so the Enter test can
        // tell editing a row from closing the dialog.
        new wxButton(this, kDialogOK, "OK", wxPoint(200, 260));
        new wxButton(this, kDialogCancel, "Cancel", wxPoint(280, 260));
    }
    RowsPage* page = nullptr;
};

class ListControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made with new because a wxWidgets top-level window is ended with Destroy, not with
        // delete. It is shown without being modal, so the test code goes on running beside it.
        m_dialog = new ListDialog;
        m_dialog->Show();
        Settle();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion, and the yield gives the application a chance to
        // carry it out. The elements are members and go later, so no row ever points at a deleted
        // one.
        m_dialog->Destroy();
        wxYield();
    }
    static void Settle()
    {
        // Handling one event can queue another, as focus changes do, so a single pass might not be
        // enough.
        for (int i = 0; i < 5; ++i)
            wxYield();
    }
    AX_ListCtrl& List() { return *m_dialog->page->list; }
    RowsPage& Page() { return *m_dialog->page; }
    void Fill(const std::vector<wxString>& names)
    {
        for (const wxString& name : names) {
            // The list holds bare pointers and m_elements owns the packages. When the vector grows
            // it moves the smart pointers, not the packages, so the pointers in the rows stay
            // valid.
            m_elements.push_back(std::make_unique<MPackage>(name));
            List().InsertItemData(List().GetItemCount(), name, m_elements.back().get());
        }
    }
    // Reads the labels and checks that each row's data moved along with its text. Every row must
    // have an element, as the data is dereferenced without a test for null.
    std::vector<wxString> Labels()
    {
        std::vector<wxString> labels;
        for (long row = 0; row < List().GetItemCount(); ++row) {
            labels.push_back(List().GetItemText(row));
            // Every row keeps its own element.
            EXPECT_EQ(reinterpret_cast<MElement*>(List().GetItemData(row))->GetName(), labels.back());
        }
        return labels;
    }

    ListDialog* m_dialog = nullptr;
    std::vector<std::unique_ptr<MElement>> m_elements;
};

struct ShiftCase
{
    const char* name;
    std::vector<wxString> rows;
    // A value of -1, here and in selectedAfter, means that no row is selected.
    long selected;
    std::vector<wxString> after;
    long selectedAfter;
};

// Makes a failing case print its name instead of the bytes of the struct.
void PrintTo(const ShiftCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShiftRow : public ListControl, public ::testing::WithParamInterface<ShiftCase>
{
};

TEST_P(ShiftRow, MovesTheSelectedRowOnePlaceDown)
{
    const ShiftCase& c = GetParam();
    Fill(c.rows);
    // In the case with -1 this call does nothing, so the shift starts without a selection.
    List().SelectItem(c.selected);
    List().ShiftSelected();
    EXPECT_EQ(Labels(), c.after);
    EXPECT_EQ(List().GetSelectedRow(), c.selectedAfter);
}

// The last row wraps round by rotation, not by a swap: A, B, C with C selected gives C, A, B,
// where swapping the ends would give C, B, A. In each case the selection stays with the row that
// moved.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftRow,
    ::testing::Values(ShiftCase{"LastGoesToTheTop", {"A", "B", "C"}, 2, {"C", "A", "B"}, 0},
                      ShiftCase{"FirstGoesSecond", {"A", "B", "C"}, 0, {"B", "A", "C"}, 1},
                      ShiftCase{"OneRowStays", {"A"}, 0, {"A"}, 0},
                      ShiftCase{"NoSelectionNoChange", {"A", "B"}, -1, {"A", "B"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListControl, SelectItemOutsideTheRowsChangesNothing)
{
    Fill({"A", "B"});
    // The two values just outside a list of two rows: one below the first index and one past the
    // last.
    for (long index : {-1L, 2L})
        List().SelectItem(index);
    EXPECT_EQ(List().GetSelectedRow(), -1);
    List().SelectItem(1);
    EXPECT_EQ(List().GetSelectedRow(), 1);
}

TEST_F(ListControl, HasOneColumnOfItsHeading)
{
    EXPECT_EQ(List().GetColumnCount(), 1);
    wxListItem column;
    // wxWidgets fills in only the parts of a column that the mask names, so without it the heading
    // would not be read.
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(List().GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Items");
    EXPECT_EQ(List().GetColumnWidth(0), 100);
}

TEST_F(ListControl, SortsByNameByteWiseWithRowsWithoutDataLast)
{
    Fill({"alpha", "Zeta", "beta", "Alpha"});
    // Put between the others at row 1, so it reaches the end only if the sort moves it.
    List().InsertItemData(1, "none", nullptr);
    // SortItems gives the comparison the rows' data, not their labels, so a row without an element
    // arrives as null and has to be handled there.
    List().SortItems(AX_ListCtrl::CompareByName, 0);
    // Read directly and not with Labels(), which would dereference the null data of the "none"
    // row.
    std::vector<wxString> labels;
    for (long row = 0; row < List().GetItemCount(); ++row)
        labels.push_back(List().GetItemText(row));
    // Capitals have the lower byte values, A 65 and Z 90 against a 97, so "Zeta" stands before
    // "alpha". An order that ignored case would put it after "beta".
    EXPECT_EQ(labels, (std::vector<wxString>{"Alpha", "Zeta", "alpha", "beta", "none"}));
}

TEST_F(ListControl, RelabelShowsEachElementsText)
{
    Fill({"A", "B"});
    // Row 0 gets a wrong label over an unchanged element, and row 1 an element renamed under an
    // unchanged label. Relabelling must repair both from the element.
    List().SetItemText(0, "stale");
    static_cast<MElement*>(reinterpret_cast<void*>(List().GetItemData(1)))->SetName("Renamed", true);
    List().RelabelItems();
    EXPECT_EQ(List().GetItemText(0), m_elements[0]->GetDisplayText(false));
    EXPECT_EQ(List().GetItemText(1), m_elements[1]->GetDisplayText(false));
}

TEST_F(ListControl, ButtonsStandInARowUnderTheList)
{
    const wxRect list = List().GetRect();
    const wxButton* buttons[] = {Page().newButton, Page().editButton, Page().deleteButton,
                                 Page().shiftButton, Page().cloneButton};
    const char* labels[] = {"new", "edit", "delete", "shift", "clone"};
    // The ids rise by one from 268 in the same order as the labels.
    const int ids[] = {268, 269, 270, 271, 272};
    EXPECT_EQ(buttons[0]->GetRect().x, list.x + 5);
    // GetBottom is the last pixel row inside the list, so 1 steps outside it and 8 is the gap. A
    // list at y 10 and 120 high has its bottom at 129 and its buttons at 138.
    EXPECT_EQ(buttons[0]->GetRect().y, list.GetBottom() + 1 + 8);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->GetLabel(), labels[i]);
        EXPECT_EQ(buttons[i]->GetId(), ids[i]);
        EXPECT_GE(buttons[i]->GetSize().x, buttons[i]->GetBestSize().x);
        if (i > 0) {
            // GetRight is the last pixel column inside the button, so 1 steps outside it and the
            // gap between neighbours is 5.
            EXPECT_EQ(buttons[i]->GetRect().x, buttons[i - 1]->GetRect().GetRight() + 1 + 5);
            EXPECT_EQ(buttons[i]->GetRect().y, buttons[0]->GetRect().y);
        }
    }
}

TEST_F(ListControl, UpdateRuleFollowsTheSelectionAndMovesWlast)
{
    Fill({"A", "B"});
    // Nothing selected: the buttons but "new" are off and "new" is WLAST.
    EXPECT_FALSE(Page().Update(Page().editButton));
    EXPECT_EQ(Page().newButton->GetName(), "WLAST");
    EXPECT_NE(Page().cloneButton->GetName(), "WLAST");

    // A selection brings "WLAST" back to "clone", and "new" has to give it up, so that the page
    // never has two last stops.
    List().SelectItem(0);
    EXPECT_TRUE(Page().Update(Page().editButton));
    EXPECT_EQ(Page().cloneButton->GetName(), "WLAST");
    EXPECT_NE(Page().newButton->GetName(), "WLAST");

    // Losing the selection while "delete" has the focus moves it to "new".
    Page().deleteButton->SetFocus();
    Settle();
    // A state of 0 under the selected mask clears the selection of row 0.
    List().SetItemState(0, 0, wxLIST_STATE_SELECTED);
    // The button that has the focus is the one about to be disabled. The focus must move on, or
    // the keyboard would be left on a control that takes no keys.
    Page().Update(Page().deleteButton);
    Settle();
    EXPECT_EQ(wxWindow::FindFocus(), Page().newButton);
    EXPECT_EQ(Page().newButton->GetName(), "WLAST");

    // With "clone" and "shift" off, the name goes to "delete".
    Page().cloneButton->Enable(false);
    Page().shiftButton->Enable(false);
    List().SelectItem(1);
    // The rule is run for "edit", yet "WLAST" moves to "delete": it goes to the last button that
    // is still enabled, whichever button the event was for.
    Page().Update(Page().editButton);
    EXPECT_EQ(Page().deleteButton->GetName(), "WLAST");
}

TEST_F(ListControl, EnterOnTheListEditsTheSelectedRow)
{
    Fill({"A"});
    List().SelectItem(0);
    List().SetFocus();
    Settle();
    // Enter edits a row only while the list has the focus, so without it the rest of the test
    // would prove nothing.
    ASSERT_EQ(wxWindow::FindFocus(), &List());
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_RETURN;
    event.SetEventObject(m_dialog);
    // The hook is called directly, so the result does not depend on how the platform delivers
    // keys.
    m_dialog->OnCharHook(event);
    // An event that is not skipped has been used up, so the key does not go on to confirm the
    // dialog as well.
    EXPECT_FALSE(event.GetSkipped());
    EXPECT_EQ(Page().edits, 1);
    EXPECT_TRUE(m_dialog->IsShown());
}

} // namespace
