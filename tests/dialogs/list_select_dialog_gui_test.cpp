// The single-choice list dialog as the user sees it on the screen: every entry
// of the lists the program offers in view without scrolling and none cut off
// at the right; OK and a double click give the chosen entry, Cancel none.

#include "dialogs/AX_ListSelectDialog.h"
#include "model/MDiagramKind.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listbox.h>

#include <ostream>

namespace {

using kvtest::PressButton;

// Runs the pending events so that the sizes and positions read after Show are settled. Handling
// one round can queue another, hence the ten rounds. The true passed to Yield makes a nested call
// return quietly instead of raising an assertion.
void LetTheToolkitLayOut()
{
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
}

// The loop includes both ends and relies on the kinds between Class and Profile being consecutive
// numbers; a kind numbered outside that range would not be in the list.
std::vector<wxString> DiagramKindNames()
{
    std::vector<wxString> names;
    for (int kind = DiagramKind::Class; kind <= DiagramKind::Profile; ++kind)
        names.push_back(DiagramKindName(kind));
    return names;
}

struct ListCase
{
    // Becomes part of the test's name through the lambda in the instantiation, so it must be
    // unique and made of letters and digits.
    const char* name;
    wxString message;
    wxString title;
    std::vector<wxString> entries;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Without it a failure prints the raw bytes of the case.
void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListInView : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ListInView, EveryEntryShowsWhole)
{
    const ListCase& c = GetParam();
    AX_ListSelectDialog dialog(nullptr, c.message, c.title, c.entries);
    dialog.Show();
    LetTheToolkitLayOut();
    wxListBox* list = dialog.GetList();
    ASSERT_EQ(list->GetCount(), c.entries.size());
    EXPECT_GE(list->GetCountPerPage(), static_cast<int>(c.entries.size()))
        << "list " << list->GetClientSize().y << " px high";
    EXPECT_EQ(list->GetTopItem(), 0);
    int widest = 0;
    for (const wxString& entry : c.entries)
        widest = std::max(widest, list->GetTextExtent(entry).x);
    // The client width leaves out the border and a scroll bar. The comparison is strict, so a list
    // exactly as wide as its longest entry fails.
    EXPECT_GT(list->GetClientSize().x, widest);
    // The buttons lie inside the dialog, below the list.
    wxWindow* ok = dialog.FindWindow(kDialogOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_GT(ok->GetPosition().y, list->GetRect().GetBottom());
    EXPECT_LE(ok->GetRect().GetBottom(), dialog.GetClientSize().y);
    dialog.Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListInView,
    ::testing::Values(
        ListCase{"DiagramKinds", "Select diagram kind", "New UML diagram", DiagramKindNames()},
        ListCase{"ModelTemplates",
                 "Select model template (ESC for empty model)",
                 "New Model",
                 {"CBaseModel", "CSharpBaseModel", "CppBaseModel", "JavaBaseModel",
                  "VBNetBaseModel"}},
        ListCase{"XmiVersions",
                 "XMI version",
                 "Export XMI",
                 {"XMI 2.1", "XMI 2.0", "XMI 1.3", "XMI 1.2", "XMI 1.1"}},
        ListCase{"OneVeryLongEntry",
                 "Pick",
                 "Pick",
                 {"a", "an entry far longer than the message and the buttons above and below"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListSelectDialog, OkAndDoubleClickGiveTheChosenEntryCancelNone)
{
    const std::vector<wxString> entries = {"one", "two", "three"};
    {
        // Each way of closing gets a dialog of its own, so no return code or selection carries
        // over to the next check.
        AX_ListSelectDialog dialog(nullptr, "Pick", "Pick", entries);
        dialog.Show();
        dialog.SetSelection(2);
        PressButton(dialog, kDialogOK);
        EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
        EXPECT_EQ(dialog.GetSelectedIndex(), 2);
        EXPECT_EQ(dialog.GetSelectedText(), "three");
    }
    {
        AX_ListSelectDialog dialog(nullptr, "Pick", "Pick", entries);
        dialog.Show();
        // SetSelection on a wxListBox sends no event, so the double click is built by hand with
        // the id, source and index a real one carries.
        dialog.GetList()->SetSelection(1);
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, AX_ListSelectDialog::kListId);
        click.SetEventObject(dialog.GetList());
        click.SetInt(1);
        dialog.GetList()->ProcessWindowEvent(click);
        EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
        EXPECT_EQ(dialog.GetSelectedText(), "two");
    }
    {
        AX_ListSelectDialog dialog(nullptr, "Pick", "Pick", entries);
        dialog.Show();
        dialog.SetSelection(1);
        PressButton(dialog, kDialogCancel);
        EXPECT_EQ(dialog.GetReturnCode(), kDialogCancel);
        // Entry 1 is still selected when Cancel is pressed, yet the text reads empty.
        EXPECT_EQ(dialog.GetSelectedText(), "");
        EXPECT_FALSE(dialog.IsShown());
    }
}

} // namespace
