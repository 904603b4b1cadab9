// The combined fragment dialog as the dispatcher opens it on a fragment: the
// operator as picked or typed, the operands text split into guards, the
// label places of the operands that stay, and Cancel leaving the fragment
// alone.

#include "OpenerFixture.h"

#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_FragmentDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "shapes/AX_FragmentShape.h"

#include <wx/combobox.h>

#include <vector>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using openertest::OpenerFixture;

// The cast is to a reference, so a dialog of another class throws std::bad_cast here instead of
// giving a null pointer to trip over later.
AX_FragmentDialog& AsFragmentDialog(wxDialog& dialog)
{
    return dynamic_cast<AX_FragmentDialog&>(dialog);
}

// Copies the guard texts in operand order, so that a test can compare them with a plain list. It
// reads the stored records, not the operands text, and the two can differ: a new fragment has the
// text of two operands but no records.
std::vector<wxString> Guards(const AX_FragmentShape& fragment)
{
    std::vector<wxString> guards;
    for (const AX_PartitionRec& record : fragment.GetOperands())
        guards.push_back(record.text);
    return guards;
}

class FragmentDialog : public OpenerFixture
{
protected:
    // Types the operator and the operands and presses the button.
    bool Edit(AX_FragmentShape& fragment, const wxString& op, const wxString& operands,
              int button)
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Combined fragment", [&](wxDialog& d) {
            // The handler runs while EditElementByKind is open, so the arguments captured by
            // reference are still alive.
            AX_FragmentGeneralPanel* page = AsFragmentDialog(d).GetGeneralPage();
            page->interactionOperator->SetValue(op);
            page->operands->SetValue(operands);
            PressButton(d, button);
        });
        // The element is null because the fragment is edited through its shape alone. The result
        // is true after OK and false after Cancel, which the tests rely on.
        return AX_DialogHelper().EditElementByKind(nullptr, &fragment, &Document(), false);
    }
};

TEST_F(FragmentDialog, ShowsTheNewFragmentsOperatorAndOperands)
{
    AX_CombinedFragmentShape fragment;
    wxString op, operands;
    std::vector<wxString> offered;
    ScriptedDialogs dialogs;
    // The values are copied out while the dialog is open, since its controls can't be relied on
    // after it closes. The checks follow afterwards.
    dialogs.Expect("Combined fragment", [&](wxDialog& d) {
        AX_FragmentGeneralPanel* page = AsFragmentDialog(d).GetGeneralPage();
        op = page->interactionOperator->GetValue();
        operands = page->operands->GetValue();
        for (unsigned i = 0; i < page->interactionOperator->GetCount(); ++i)
            offered.push_back(page->interactionOperator->GetString(i));
        PressButton(d, kDialogCancel);
    });
    EXPECT_FALSE(AX_DialogHelper().EditElementByKind(nullptr, &fragment, &Document(), false));
    EXPECT_EQ(op, "alt");
    // A line with a single full stop separates operands, so this text stands for two operands with
    // empty guards.
    EXPECT_EQ(operands, "[]\n.\n[]");
    EXPECT_EQ(offered, (std::vector<wxString>{"alt", "opt", "loop", "break", "par", "seq",
                                              "strict", "critical", "ignore", "consider", "neg",
                                              "assert"}));
}

struct SplitCase
{
    const char* what;
    // Both the input of the dialog and the text expected back from the fragment.
    const char* text;
    std::vector<wxString> guards;
};

class OperandSplitting : public FragmentDialog, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(OperandSplitting, GivesTheGuardsOfTheOperands)
{
    const SplitCase& c = GetParam();
    AX_CombinedFragmentShape fragment;
    EXPECT_TRUE(Edit(fragment, "alt", c.text, kDialogOK));
    // The text comes back exactly as typed, with its blank lines and a closing stop, although the
    // guards split from it leave these out.
    EXPECT_EQ(fragment.GetOperandsText(), c.text) << c.what;
    EXPECT_EQ(Guards(fragment), c.guards) << c.what;
}

// Lines between stops are joined with nothing added: "[a and" and " b]" give "[a and b]", the
// space coming from the second line. Two stops in a row enclose an operand without text, which
// becomes "[]", while a stop at the end opens no further operand.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperandSplitting,
    ::testing::Values(
        SplitCase{"two guards", "[x > 0]\n.\n[else]", {"[x > 0]", "[else]"}},
        SplitCase{"joined lines", "[a and\n b]", {"[a and b]"}},
        SplitCase{"ends with a stop", "[a]\n.\n[b]\n.", {"[a]", "[b]"}},
        SplitCase{"two stops in a row", "[a]\n.\n.\n[b]", {"[a]", "[]", "[b]"}},
        SplitCase{"empty lines ignored", "\n[a]\n\n.\n\n", {"[a]"}},
        SplitCase{"empty text", "", {}}));

// Operands that stay keep where the user put their labels; a surplus one
// goes, a new one starts at the default place.
TEST_F(FragmentDialog, OperandsThatStayKeepTheirLabelPlaces)
{
    AX_CombinedFragmentShape fragment;
    ASSERT_TRUE(Edit(fragment, "alt", "[a]\n.\n[b]\n.\n[c]", kDialogOK));
    ASSERT_EQ(fragment.GetOperands().GetCount(), 3);
    // Gives each operand a place of its own, (40, 70), (41, 100) and (42, 130), so that a mix-up
    // between operands would show. Clearing offsetUnset marks the place as set.
    for (int i = 0; i < 3; ++i) {
        fragment.GetOperands()[i].offsetX = 40.0 + i;
        fragment.GetOperands()[i].offsetY = 70.0 + 30 * i;
        fragment.GetOperands()[i].offsetUnset = false;
    }
    // Both guards change as well, so the places are kept by position in the list and not by
    // matching text.
    ASSERT_TRUE(Edit(fragment, "alt", "[x]\n.\n[y]", kDialogOK));
    ASSERT_EQ(fragment.GetOperands().GetCount(), 2);
    EXPECT_EQ(Guards(fragment), (std::vector<wxString>{"[x]", "[y]"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(fragment.GetOperands()[i].offsetX, 40.0 + i);
        EXPECT_DOUBLE_EQ(fragment.GetOperands()[i].offsetY, 70.0 + 30 * i);
    }
    // The third operand is new, although one stood at this position before. It must get the
    // default place and not the (42, 130) of the removed one.
    ASSERT_TRUE(Edit(fragment, "alt", "[x]\n.\n[y]\n.\n[z]", kDialogOK));
    ASSERT_EQ(fragment.GetOperands().GetCount(), 3);
    EXPECT_DOUBLE_EQ(fragment.GetOperands()[2].offsetX, AX_FragmentShape::kDefaultOffsetX);
    EXPECT_DOUBLE_EQ(fragment.GetOperands()[2].offsetY, AX_FragmentShape::kDefaultOffsetY);
    // The second operand still has 70 + 30 * 1 = 100 after both edits.
    EXPECT_DOUBLE_EQ(fragment.GetOperands()[1].offsetY, 100.0);
}

// The text is not one of the offered operators, so this shows that the combo box takes free text
// and that its spaces and brackets are kept.
TEST_F(FragmentDialog, TypedOperatorIsStoredAsTyped)
{
    AX_CombinedFragmentShape fragment;
    EXPECT_TRUE(Edit(fragment, "loop (1, 3)", "[i < 3]", kDialogOK));
    EXPECT_EQ(fragment.GetOperator(), "loop (1, 3)");
}

// The typed values differ from those of a new fragment in both fields, so a change that slipped
// through would be seen.
TEST_F(FragmentDialog, CancelLeavesTheFragmentAsItWas)
{
    AX_CombinedFragmentShape fragment;
    EXPECT_FALSE(Edit(fragment, "par", "[a]\n.\n[b]\n.\n[c]", kDialogCancel));
    EXPECT_EQ(fragment.GetOperator(), "alt");
    EXPECT_EQ(fragment.GetOperandsText(), "[]\n.\n[]");
    // Cancel must not create operand records either, not even for the two operands that the
    // default text shows.
    EXPECT_TRUE(Guards(fragment).empty());
}

} // namespace
