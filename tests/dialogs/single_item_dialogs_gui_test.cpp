// The four single-item dialogs: what each shows for its record, when "Show on
// screen" is offered, what OK writes (trimmed names, values as typed), that
// Cancel and an empty stereotype or datatype name write nothing, the
// read-only built-in stereotypes, the import-rules editor, and that no
// control of any of them is smaller than the toolkit needs or runs out of the
// dialog or into another.

#include "DialogTestModel.h"
#include "dialogs/AX_ConstraintSingleDialog.h"
#include "dialogs/AX_CTextBox.h"
#include "dialogs/AX_DatatypeSingleDialog.h"
#include "dialogs/AX_StereotypeSingleDialog.h"
#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MStereotype.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

using dialogtest::CurrentModel;
using kvtest::PressButton;

// Shows a dialog modeless the way the modal-run seam does.
template <typename Dialog>
void Open(Dialog& dialog)
{
    // Clears the code first, so a value read later comes from the button that was pressed.
    dialog.SetReturnCode(0);
    dialog.Show();
}

// Every shown control of the window: at least its best size (in height; in
// width too for buttons, check boxes, labels and choices), inside the client
// area, and not overlapping a shown sibling.
void ExpectNothingClipped(wxWindow& dialog)
{
    // Child rectangles are relative to the client area, so it starts at 0,0 here whatever the
    // dialog's position on screen.
    const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
    std::vector<wxWindow*> shown;
    // Looks at direct children only. Hidden ones are left out because they take no visible room,
    // and top-level ones because they are windows with a place of their own.
    for (wxWindow* child : dialog.GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            shown.push_back(child);
    for (wxWindow* child : shown) {
        const wxRect rect = child->GetRect();
        const wxSize best = child->GetBestSize();
        // Names the class, the label and the dialog, since the same checks run over several
        // dialogs.
        const wxString what = child->GetClassInfo()->GetClassName() + wxString(" ") +
                              child->GetLabel() + " in " + dialog.GetLabel();
        EXPECT_TRUE(client.Contains(rect)) << what << " at " << rect.x << "," << rect.y << " "
                                           << rect.width << "x" << rect.height;
        EXPECT_GE(rect.height, best.y) << what;
        const bool multiLine = child->HasFlag(wxTE_MULTILINE);
        // Text fields may be narrower than their best size because they scroll. The flag check
        // extends this to multi-line controls that are not derived from wxTextCtrl.
        if (!dynamic_cast<wxTextCtrl*>(child) && !multiLine) {
            EXPECT_GE(rect.width, best.x) << what;
        }
        // Every pair is visited from both sides, so one overlap is reported twice. Controls that
        // merely touch share no pixel and pass.
        for (wxWindow* other : shown) {
            if (other != child) {
                EXPECT_FALSE(rect.Intersects(other->GetRect()))
                    << what << " overlaps " << other->GetLabel();
            }
        }
    }
}

// Each test gets a new fixture and with it a new model, so elements added by one test are not seen
// by the next.
class SingleItemDialogs : public ::testing::Test
{
protected:
    CurrentModel m_model;
};

struct ShowOnScreenCase
{
    const char* name;
    // A function and not a pointer, because the cases are built when the tests are registered,
    // before the fixture and its model exist.
    std::function<MElement*(CurrentModel&)> element;
    // Passed to the dialog as it is. It locks the tag field and, for some kinds, also decides
    // whether the box is offered.
    bool tagEditable;
    // Stands for three things at once: the box is shown, enabled and checked.
    bool offered;
};

// GoogleTest finds this function through the argument's namespace and prints the case name;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const ShowOnScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class TaggedShowOnScreen : public ::testing::TestWithParam<ShowOnScreenCase>
{
protected:
    CurrentModel m_model;
};

TEST_P(TaggedShowOnScreen, IsOfferedByTheElementsKind)
{
    MElement* element = GetParam().element(m_model);
    MTaggedValue record("author", "Smith");
    // Set in every case, so an unchecked box means the dialog left the flag out because the box is
    // not offered, not because the record had it off.
    record.SetShow(true);
    AX_TaggedSingleDialog dialog(nullptr, "Tagged value", &record, element,
                                 GetParam().tagEditable);
    EXPECT_EQ(dialog.GetShowBox()->IsShown(), GetParam().offered);
    EXPECT_EQ(dialog.GetShowBox()->IsEnabled(), GetParam().offered);
    EXPECT_EQ(dialog.GetShowBox()->GetValue(), GetParam().offered);
    EXPECT_EQ(dialog.GetTagField()->IsEnabled(), GetParam().tagEditable);
}

// A locked tag takes the box away from a class but not from a sub-package. The root, an attribute
// and a missing element do not get it even with an editable tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedShowOnScreen,
    ::testing::Values(
        ShowOnScreenCase{"RootPackage", [](CurrentModel& m) { return m.Root(); }, true, false},
        ShowOnScreenCase{"RootPackageCopy",
                         [](CurrentModel& m) {
                             // Static, so that the copy outlives the lambda, which returns only a
                             // raw pointer. A clone is another object than the root, so the box
                             // cannot be hidden by comparing pointers alone.
                             static std::unique_ptr<MElement> copy;
                             copy.reset(m.Root()->Clone());
                             return copy.get();
                         },
                         true, false},
        ShowOnScreenCase{"SubPackageEvenWithTheTagLocked",
                         [](CurrentModel& m) { return m.Add(m.Root(), new MPackage("Sub")); },
                         false, true},
        ShowOnScreenCase{"Class",
                         [](CurrentModel& m) {
                             return m.Add(m.Root(), new MClass(MKind::Class, "Order"));
                         },
                         true, true},
        ShowOnScreenCase{"ClassWithTheTagLocked",
                         [](CurrentModel& m) {
                             return m.Add(m.Root(), new MClass(MKind::Class, "Order"));
                         },
                         false, false},
        ShowOnScreenCase{"Component",
                         [](CurrentModel& m) { return m.Add(m.Root(), new MComponent("Engine")); },
                         true, true},
        ShowOnScreenCase{"Attribute",
                         [](CurrentModel& m) {
                             auto* cls = m.Add(m.Root(), new MClass(MKind::Class, "Order"));
                             auto* attribute = new MAttribute("total");
                             // Attached to a class first, so the dialog sees an attribute with an
                             // owner, as it would in a model.
                             cls->AddAttribute(attribute, true);
                             return static_cast<MElement*>(attribute);
                         },
                         true, false},
        ShowOnScreenCase{"NoElement", [](CurrentModel&) { return nullptr; }, true, false}));

TEST_F(SingleItemDialogs, TaggedValueOkTrimsTheTagKeepsTheValueAndTakesTheFlag)
{
    auto* cls = m_model.Add(m_model.Root(), new MClass(MKind::Class, "Order"));
    MTaggedValue record("author", "Smith");
    record.SetShow(true);
    AX_TaggedSingleDialog dialog(nullptr, "Tagged value", &record, cls, true);
    // The fields are already filled by the constructor, before the dialog is shown.
    EXPECT_EQ(dialog.GetTagField()->GetValue(), "author");
    EXPECT_EQ(dialog.GetValueField()->GetValue(), "Smith");
    EXPECT_TRUE(dialog.GetShowBox()->GetValue());
    Open(dialog);
    ExpectNothingClipped(dialog);
    // Blanks and the tab are both trimmed from the tag, while the value below keeps its outer
    // blanks and its line break.
    dialog.GetTagField()->SetValue("  owner \t");
    dialog.GetValueField()->SetValue("  two\nlines  ");
    dialog.GetShowBox()->SetValue(false);
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
    EXPECT_EQ(record.GetName(), "owner");
    EXPECT_EQ(record.GetValue(), "  two\nlines  ");
    EXPECT_FALSE(record.GetShow());
    // The text joins tag and value with " = " and turns the line break into a semicolon. Three
    // blanks follow the equals sign: one from the separator and two from the value.
    EXPECT_EQ(record.GetText(false), "owner =   two;lines  ");
}

TEST_F(SingleItemDialogs, CancelLeavesEachRecordAsItWas)
{
    MTaggedValue tag("a", "1");
    // The element may be null, as in several tests here; the record alone is enough to edit.
    AX_TaggedSingleDialog tagDialog(nullptr, "Tagged value", &tag, nullptr, true);
    Open(tagDialog);
    tagDialog.GetTagField()->SetValue("b");
    PressButton(tagDialog, kDialogCancel);
    EXPECT_EQ(tagDialog.GetReturnCode(), kDialogCancel);
    EXPECT_EQ(tag.GetName(), "a");

    MConstraint constraint("x > 0");
    // The constraint gets the same check, since it has a dialog and a record type of its own.
    AX_ConstraintSingleDialog constraintDialog(nullptr, &constraint, nullptr);
    Open(constraintDialog);
    constraintDialog.GetTextField()->SetValue("y");
    PressButton(constraintDialog, kDialogCancel);
    EXPECT_EQ(constraint.m_valueText, "x > 0");
}

TEST_F(SingleItemDialogs, ImportRulesEditorLocksTheTagAndChangesOnlyTheValue)
{
    MTaggedValue rules("importrules", "A::*");
    // The import rules reuse the tagged value dialog: the last argument locks the tag, and the
    // missing element hides the box.
    AX_TaggedSingleDialog dialog(nullptr, "Search rules (e.g. MyTools::*;System::* )", &rules,
                                 nullptr, false);
    EXPECT_FALSE(dialog.GetTagField()->IsEnabled());
    EXPECT_FALSE(dialog.GetShowBox()->IsShown());
    Open(dialog);
    // Two rules in one string, which the dialog neither splits nor reorders.
    dialog.GetValueField()->SetValue("MyTools::*;System::*");
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(rules.GetName(), "importrules");
    EXPECT_EQ(rules.GetValue(), "MyTools::*;System::*");
}

TEST_F(SingleItemDialogs, ConstraintOkTrimsTheTextAndTheRootHidesShowOnScreen)
{
    auto* cls = m_model.Add(m_model.Root(), new MClass(MKind::Class, "Order"));
    MConstraint constraint("x > 0");
    AX_ConstraintSingleDialog dialog(nullptr, &constraint, cls);
    EXPECT_EQ(dialog.GetTitle(), "Constraint");
    EXPECT_TRUE(dialog.GetShowBox()->IsShown());
    Open(dialog);
    ExpectNothingClipped(dialog);
    // Unlike a tagged value, the text of a constraint is trimmed on OK.
    dialog.GetTextField()->SetValue("  x > 1  ");
    dialog.GetShowBox()->SetValue(true);
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(constraint.m_valueText, "x > 1");
    EXPECT_TRUE(constraint.m_show);

    // The constraint's flag is true by now, so the unchecked box shows that the root overrules the
    // record.
    AX_ConstraintSingleDialog onRoot(nullptr, &constraint, m_model.Root());
    EXPECT_FALSE(onRoot.GetShowBox()->IsShown());
    EXPECT_FALSE(onRoot.GetShowBox()->GetValue());
}

TEST_F(SingleItemDialogs, StereotypeOkRenamesAndSetsTheBaseKind)
{
    MStereotype stereotype("persistent", MKind::Class);
    // Gives the stereotype a uuid, which the dialog shows in its label. The read-only case further
    // down leaves this call out.
    stereotype.NewUuid();
    AX_StereotypeSingleDialog dialog(nullptr, &stereotype);
    EXPECT_EQ(dialog.GetUuidLabel()->GetLabel(), stereotype.GetUuid());
    EXPECT_EQ(dialog.GetBaseKindChoice()->GetStringSelection(), "Class");
    // Adding or removing a base kind in the choice means changing this number too.
    EXPECT_EQ(dialog.GetBaseKindChoice()->GetCount(), 16u);
    Open(dialog);
    ExpectNothingClipped(dialog);
    dialog.GetNameField()->SetValue("  stored ");
    // Selecting from code sends no event in wxWidgets, so OK has to read the selection from the
    // control itself.
    dialog.GetBaseKindChoice()->SetStringSelection("Association");
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
    EXPECT_EQ(stereotype.GetName(), "stored");
    EXPECT_EQ(stereotype.m_baseKind, MKind::Association);
}

TEST_F(SingleItemDialogs, StereotypeWithoutAnEntryForItsKindKeepsItUnlessOneIsPicked)
{
    MStereotype stereotype("hero", MKind::Actor);
    stereotype.NewUuid();
    AX_StereotypeSingleDialog dialog(nullptr, &stereotype);
    // The choice has no entry for Actor and therefore starts with nothing selected.
    EXPECT_EQ(dialog.GetBaseKindChoice()->GetSelection(), wxNOT_FOUND);
    Open(dialog);
    PressButton(dialog, kDialogOK);
    // OK with no selection must leave the kind alone; the index wxNOT_FOUND does not stand for any
    // kind.
    EXPECT_EQ(stereotype.m_baseKind, MKind::Actor);
}

TEST_F(SingleItemDialogs, BuiltInStereotypeIsReadOnlyAndOkKeepsIt)
{
    MStereotype entity("entity", MKind::Class);
    AX_StereotypeSingleDialog dialog(nullptr, &entity);
    EXPECT_FALSE(dialog.GetNameField()->IsEnabled());
    EXPECT_FALSE(dialog.GetBaseKindChoice()->IsEnabled());
    Open(dialog);
    // OK is pressed with both fields disabled, so neither the name nor the kind may be touched on
    // the way out.
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(entity.GetName(), "entity");
    EXPECT_EQ(entity.m_baseKind, MKind::Class);
}

TEST_F(SingleItemDialogs, BlankNameEndsStereotypeAndDatatypeDialogsAsCancel)
{
    MStereotype stereotype("persistent", MKind::Class);
    stereotype.NewUuid();
    AX_StereotypeSingleDialog stereotypeDialog(nullptr, &stereotype);
    Open(stereotypeDialog);
    // Three blanks are trimmed to an empty name, which counts as no name.
    stereotypeDialog.GetNameField()->SetValue("   ");
    PressButton(stereotypeDialog, kDialogOK);
    // OK was pressed, yet the code says Cancel, so a caller that tests the code treats the
    // stereotype as unchanged.
    EXPECT_EQ(stereotypeDialog.GetReturnCode(), kDialogCancel);
    EXPECT_EQ(stereotype.GetName(), "persistent");

    MDatatype datatype("money");
    datatype.NewUuid();
    AX_DatatypeSingleDialog datatypeDialog(nullptr, &datatype);
    EXPECT_EQ(datatypeDialog.GetNameField()->GetValue(), "money");
    EXPECT_EQ(datatypeDialog.GetUuidLabel()->GetLabel(), datatype.GetUuid());
    Open(datatypeDialog);
    ExpectNothingClipped(datatypeDialog);
    // The datatype is tried with a truly empty text, the stereotype above with blanks; both have
    // to end the same way.
    datatypeDialog.GetNameField()->SetValue("");
    PressButton(datatypeDialog, kDialogOK);
    EXPECT_EQ(datatypeDialog.GetReturnCode(), kDialogCancel);
    EXPECT_EQ(datatype.GetName(), "money");
}

TEST_F(SingleItemDialogs, DatatypeOkTakesTheTrimmedName)
{
    MDatatype datatype("money");
    datatype.NewUuid();
    AX_DatatypeSingleDialog dialog(nullptr, &datatype);
    Open(dialog);
    // One blank on each side, so the trimming is seen at both ends.
    dialog.GetNameField()->SetValue(" amount ");
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
    EXPECT_EQ(datatype.GetName(), "amount");
}

TEST_F(SingleItemDialogs, MissingRecordsLeaveTheFieldsEmpty)
{
    // Neither a record nor an element: the dialog must still open, and OK must cope with having
    // nothing to write to.
    AX_TaggedSingleDialog tag(nullptr, "Tagged value", nullptr, nullptr, true);
    EXPECT_EQ(tag.GetTagField()->GetValue(), "");
    Open(tag);
    PressButton(tag, kDialogOK);
    // Only constructed and read, never shown or confirmed.
    AX_StereotypeSingleDialog stereotype(nullptr, nullptr);
    EXPECT_EQ(stereotype.GetNameField()->GetValue(), "");
    AX_DatatypeSingleDialog datatype(nullptr, nullptr);
    Open(datatype);
    // The name must not be blank here, or the dialog would end as Cancel. With "x" it ends as OK
    // although there is no record to rename.
    datatype.GetNameField()->SetValue("x");
    PressButton(datatype, kDialogOK);
    EXPECT_EQ(datatype.GetReturnCode(), kDialogOK);
}

TEST_F(SingleItemDialogs, TextBoxReturnsTheTextOnOkAndEmptyOnCancel)
{
    kvtest::ScriptedDialogs dialogs;
    // Three answers for the same title, used up in order by the three AskText calls below.
    dialogs
        .Expect("Rename",
                [](wxDialog& box) {
                    ExpectNothingClipped(box);
                    auto& text = *static_cast<AX_CTextBox&>(box).GetTextField();
                    EXPECT_EQ(text.GetValue(), "Order");
                    EXPECT_EQ(text.GetName(), "text");
                    text.SetValue("Invoice");
                    PressButton(box, kDialogOK);
                })
        .Expect("Rename", [](wxDialog& box) { PressButton(box, kDialogCancel); })
        .Expect("Rename", [](wxDialog& box) {
            // Confirms an emptied field, which is a different path from Cancel but gives the same
            // result.
            static_cast<AX_CTextBox&>(box).GetTextField()->SetValue("");
            PressButton(box, kDialogOK);
        });
    EXPECT_EQ(AskText("Give new name", "Rename", "Order", nullptr), "Invoice");
    // An empty result stands for Cancel as well as for a confirmed empty text, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(AskText("Give new name", "Rename", "Order", nullptr), "");
    EXPECT_EQ(AskText("Give new name", "Rename", "Order", nullptr), "");
}

// The real keys through the toolkit: Enter in the one-line tag field and
// Escape both confirm the dialog, which runs before the field sees them.
TEST_F(SingleItemDialogs, RealEnterAndEscapeConfirmTheDialog)
{
    // Each key gets its own record and dialog, so the second round does not depend on the first.
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        MTaggedValue record("a", "1");
        AX_TaggedSingleDialog dialog(nullptr, "Tagged value", &record, nullptr, true);
        Open(dialog);
        dialog.Raise();
        wxUIActionSimulator keys;
        // Without a window manager the keyboard follows the pointer.
        const wxPoint inside = dialog.GetTagField()->GetScreenRect().GetPosition() + wxPoint(5, 5);
        keys.MouseMove(inside);
        // Simulated moves arrive asynchronously. The loop gives the pointer up to 200 times 5 ms,
        // about a second, and goes on even if it has not arrived.
        for (int i = 0; i < 200 && wxGetMousePosition() != inside; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        dialog.GetTagField()->SetFocus();
        // Differs from the record's "a", so the check at the end proves that the key wrote the
        // field and did not just close the window.
        dialog.GetTagField()->SetValue("b");
        // About 50 ms of event handling, so the focus change is done before the first key is sent.
        for (int i = 0; i < 10; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        // A busy server may drop a key before the window has the keyboard.
        for (int attempt = 0; attempt < 3 && dialog.IsShown(); ++attempt) {
            keys.Char(key);
            // Up to 40 times 5 ms, about 200 ms per attempt, and it stops as soon as the dialog
            // closes. Three attempts take about 600 ms at most.
            for (int i = 0; i < 40 && dialog.IsShown(); ++i) {
                wxYield();
                wxMilliSleep(5);
            }
        }
        EXPECT_FALSE(dialog.IsShown()) << key;
        // Holds for Escape too, although wxWidgets dialogs by default treat that key as Cancel.
        EXPECT_EQ(dialog.GetReturnCode(), kDialogOK) << key;
        EXPECT_EQ(record.GetName(), "b") << key;
    }
}

} // namespace
