// The tagged-value, constraint, stereotype and datatype pages: numbering and
// placing of new rows, a cancelled New, the delete questions, clones, shift,
// saving (duplicate tag names, empty rows, datatype order), in-place edits,
// the button row, and the stereotype and datatype renames, which reach the
// model only when the owning dialog is confirmed.

#include "DialogTestModel.h"
#include "PagesTestDialog.h"
#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_StereotypeSingleDialog.h"
#include "dialogs/AX_DatatypeSingleDialog.h"
#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/ListPanelAccelerators.h"
#include "model/MAttribute.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MStereotype.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <ostream>

namespace {

using dialogtest::CurrentModel;
using dialogtest::PagesTestDialog;
using dialogtest::PressListButton;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

struct NumberingCase
{
    const char* name;
    // The names already on the page. Each case uses the prefix "newtag".
    std::vector<wxString> names;
    const char* expected;
};

// Makes a failing case print its name instead of the bytes of the struct.
void PrintTo(const NumberingCase& c, std::ostream* out)
{
    *out << c.name;
}

class NewRowName : public ::testing::TestWithParam<NumberingCase>
{
};

TEST_P(NewRowName, IsOneMoreThanTheLargestNumberAfterThePrefix)
{
    EXPECT_EQ(NextNumberedName("newtag", GetParam().names), GetParam().expected);
}

// Only a whole number after the exact prefix counts, and the search starts from zero. "newtag2"
// gives 3 because "newtagx" and "NewTag9" are passed over. -5 stays below zero, so the result is
// 1. "+4" and "007" read as 4 and 7 and give 8. "5a" and a number too long to read are ignored and
// leave 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewRowName,
    ::testing::Values(
        NumberingCase{"Empty", {}, "newtag1"},
        NumberingCase{"BareAndNumberedButNotLettersOrOtherCase",
                      {"newtag", "newtag2", "newtagx", "NewTag9"},
                      "newtag3"},
        NumberingCase{"NegativeCountsBelowZero", {"newtag-5"}, "newtag1"},
        NumberingCase{"SignedAndLeadingZeros", {"newtag+4", "newtag007"}, "newtag8"},
        NumberingCase{"SignAloneOrTrailingLetters", {"newtag+", "newtag5a"}, "newtag1"},
        NumberingCase{"NumberTooLongToRead", {"newtag99999999999999999999999"}, "newtag1"}));

// Fixture with a class "Order", whose tags and constraints are edited, and a package "Profile",
// whose stereotypes and datatypes are. One dialog holds all four pages. Their rows are working
// copies, which reach class and package only when the dialog transfers its data back.
class ListPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_class = m_model.Add(m_model.Root(), new MClass(MKind::Class, "Order"));
        m_package = m_model.Add(m_model.Root(), new MPackage("Profile"));
    }
    void TearDown() override
    {
        // A test that never called Dialog() has nothing to close.
        if (m_dialog) {
            // An in-place edit that began but did not end would leave the list accelerators
            // removed, so they are put back before the dialog goes.
            SetListPanelAccelerators(m_dialog, true);
            m_dialog->Destroy();
            wxYield();
        }
    }
    // Makes the dialog on the first call and loads the pages then. What a test adds to class or
    // package before that call is on the pages already; what it adds later shows only after
    // LoadValues on the page concerned.
    PagesTestDialog& Dialog()
    {
        if (!m_dialog) {
            m_dialog = new PagesTestDialog(m_class, m_package);
            m_dialog->TransferDataToWindow();
            // Starts from 0, so a later kDialogOK can only come from the button press.
            m_dialog->SetReturnCode(0);
            // Shown without being modal, so the test can press buttons in it. It still exists
            // after OK, until TearDown destroys it.
            m_dialog->Show();
        }
        return *m_dialog;
    }
    static std::vector<wxString> Rows(AX_ListCtrl* list)
    {
        std::vector<wxString> rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row));
        return rows;
    }
    // Ends an in-place edit of the row with the text; whether it was vetoed.
    static bool EditInPlace(AX_ListCtrl* list, long row, const wxString& text,
                            bool cancelled = false)
    {
        // The begin and end events are made by hand, so no real text field opens. Between the two
        // the accelerators must be off, so that typing in the label does not trigger the list's
        // commands, and after the end they must be back, for a cancelled edit too.
        wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, list->GetId());
        begin.SetEventObject(list);
        begin.m_itemIndex = row;
        list->GetEventHandler()->ProcessEvent(begin);
        EXPECT_TRUE(ListPanelAcceleratorsRemoved());
        wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
        end.SetEventObject(list);
        end.m_itemIndex = row;
        end.m_item.SetText(text);
        end.SetEditCanceled(cancelled);
        list->GetEventHandler()->ProcessEvent(end);
        EXPECT_FALSE(ListPanelAcceleratorsRemoved());
        // A veto stops the control from putting the typed text into the row. The page writes the
        // label itself from the record, so the tests expect a veto even for an edit that was
        // accepted.
        return !end.IsAllowed();
    }
    // Each tag gets the value "v", so its row reads "a = v".
    void AddTags(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_class->SetTaggedValue(name, "v");
    }

    CurrentModel m_model;
    MClass* m_class = nullptr;
    MPackage* m_package = nullptr;
    PagesTestDialog* m_dialog = nullptr;
};

TEST_F(ListPages, NewOnAnEmptyTagPageMakesNewtag1AndOpensTheDialogOnIt)
{
    ScriptedDialogs dialogs;
    // The driver runs while PressListButton is still waiting for the nested dialog, so the row
    // exists under its proposed name before it is confirmed.
    dialogs.Expect("Tagged value", [](wxDialog& dialog) {
        auto& tagged = static_cast<AX_TaggedSingleDialog&>(dialog);
        EXPECT_EQ(tagged.GetTagField()->GetValue(), "newtag1");
        tagged.GetValueField()->SetValue("yes");
        PressButton(dialog, kDialogOK);
    });
    PressListButton(*Dialog().tags, kListNew);
    EXPECT_EQ(Rows(Dialog().tags->GetList()), (std::vector<wxString>{"newtag1 = yes"}));
    EXPECT_EQ(Dialog().tags->GetList()->GetSelectedRow(), 0);
    // The new tag is on the page only; the class has not been written to yet.
    EXPECT_TRUE(m_class->m_taggedValues.empty());
}

TEST_F(ListPages, NewGoesAfterTheSelectedRowOrAtTheEnd)
{
    AddTags({"a", "b", "c"});
    ScriptedDialogs dialogs;
    const auto ok = [](wxDialog& dialog) { PressButton(dialog, kDialogOK); };
    // One expectation for each press of New below, used up in order.
    dialogs.Expect("Tagged value", ok).Expect("Tagged value", ok);
    AX_ListCtrl* list = Dialog().tags->GetList();
    // With "b" at row 1 selected, the new row must land at index 2, before "c".
    list->SelectItem(1);
    PressListButton(*Dialog().tags, kListNew);
    EXPECT_EQ(Rows(list)[2], "newtag1");
    // Clears the selection that New left on its own row, so the next one goes to the end. It is
    // called "newtag2" because "newtag1" is now among the rows.
    list->SetItemState(list->GetSelectedRow(), 0, wxLIST_STATE_SELECTED);
    PressListButton(*Dialog().tags, kListNew);
    // A tag without a value shows its name alone, with no equals sign.
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"a = v", "b = v", "newtag1", "c = v", "newtag2"}));
}

TEST_F(ListPages, CancelledNewRemovesTheRowWithoutAQuestionOnEveryPage)
{
    AddTags({"a"});
    // One row on the stereotype page has to survive the cancelled New, so the test can see that
    // only the new row went.
    m_package->NewStereotype("keep", MKind::Class, wxString(), true);
    ScriptedDialogs dialogs;
    const auto cancel = [](wxDialog& dialog) { PressButton(dialog, kDialogCancel); };
    dialogs.Expect("Tagged value", cancel)
        .Expect("Constraint", cancel)
        .Expect("Stereotype", cancel)
        .Expect("Datatype", [](wxDialog& dialog) {
            // A blank name is a Cancel too.
            static_cast<AX_DatatypeSingleDialog&>(dialog).GetNameField()->SetValue(" ");
            PressButton(dialog, kDialogOK);
        });
    PressListButton(*Dialog().tags, kListNew);
    PressListButton(*Dialog().constraints, kListNew);
    PressListButton(*Dialog().stereotypes, kListNew);
    PressListButton(*Dialog().datatypes, kListNew);
    EXPECT_EQ(Rows(Dialog().tags->GetList()), (std::vector<wxString>{"a = v"}));
    // After the new row is gone the selection is on the row that remains, not lost.
    EXPECT_EQ(Dialog().tags->GetList()->GetSelectedRow(), 0);
    EXPECT_EQ(Dialog().constraints->GetList()->GetItemCount(), 0);
    EXPECT_EQ(Rows(Dialog().stereotypes->GetList()), (std::vector<wxString>{"keep"}));
    EXPECT_EQ(Dialog().datatypes->GetList()->GetItemCount(), 0);
    // Stereotypes and datatypes ask before a delete, but taking back a row that was never
    // confirmed must not.
    EXPECT_TRUE(ThePrompt().Shown().empty());

    // A later delete asks as usual.
    ThePrompt().ExpectMessage("Are you sure you want to delete  keep\nDelete it?",
                              "Delete Stereotype", wxNO);
    Dialog().stereotypes->GetList()->SelectItem(0);
    PressListButton(*Dialog().stereotypes, kListDelete);
    // The answer No keeps the row. Removing the cancelled row silently did not switch the question
    // off for later deletes.
    EXPECT_EQ(Dialog().stereotypes->GetList()->GetItemCount(), 1);
}

TEST_F(ListPages, DeleteSelectsTheRowBeforeAndProfileItemsAskFirst)
{
    AddTags({"a", "b", "c"});
    AX_ListCtrl* tags = Dialog().tags->GetList();
    // Row 0 has no row before it, so the selection goes to the new row 0. The next delete, of row
    // 1, moves it up to 0 in the ordinary way. Neither delete asks a question.
    tags->SelectItem(0);
    PressListButton(*Dialog().tags, kListDelete);
    EXPECT_EQ(Rows(tags), (std::vector<wxString>{"b = v", "c = v"}));
    EXPECT_EQ(tags->GetSelectedRow(), 0);
    tags->SelectItem(1);
    PressListButton(*Dialog().tags, kListDelete);
    EXPECT_EQ(tags->GetSelectedRow(), 0);

    m_package->NewDatatype("money", wxString(), true);
    m_package->NewDatatype("amount", wxString(), true);
    // The dialog already exists, so the page has to be loaded again to show the two datatypes.
    Dialog().datatypes->LoadValues();
    AX_ListCtrl* datatypes = Dialog().datatypes->GetList();
    // The page sorts its rows, so "amount" is at row 0 although "money" was added first. The same
    // question is scripted twice: Cancel keeps both rows and Yes deletes one.
    ThePrompt()
        .ExpectMessage("Are you sure you want to delete  amount\nDelete it?", "Delete Datatype",
                       wxCANCEL)
        .ExpectMessage("Are you sure you want to delete  amount\nDelete it?", "Delete Datatype",
                       wxYES);
    datatypes->SelectItem(0);
    PressListButton(*Dialog().datatypes, kListDelete);
    EXPECT_EQ(datatypes->GetItemCount(), 2);
    // The row is still selected after the refused delete, so it can be deleted without selecting
    // it again.
    PressListButton(*Dialog().datatypes, kListDelete);
    EXPECT_EQ(Rows(datatypes), (std::vector<wxString>{"money"}));
    // Nothing reaches the package before OK.
    EXPECT_EQ(m_package->m_datatypes.size(), 2u);
}

TEST_F(ListPages, CloneInsertsACopyAfterTheRow)
{
    auto* tag = new MTaggedValue("author", "Smith");
    tag->SetShow(true);
    m_class->AddTaggedValue(tag);
    m_class->SetTaggedValue("other", "x");
    AX_ListCtrl* tags = Dialog().tags->GetList();
    tags->SelectItem(0);
    PressListButton(*Dialog().tags, kListClone);
    // Cloning row 0 again puts the second copy directly after the original and before the first
    // copy. Both are called "author_copy": the page allows equal names, and they are merged only
    // on saving.
    tags->SelectItem(0);
    PressListButton(*Dialog().tags, kListClone);
    // The copy of a tag takes over the value but not the show mark, whereas the copy of a
    // constraint below keeps it.
    EXPECT_EQ(Rows(tags), (std::vector<wxString>{"author = Smith  {show}", "author_copy = Smith",
                                                 "author_copy = Smith", "other = x"}));
    EXPECT_EQ(tags->GetSelectedRow(), 1);

    auto* constraint = new MConstraint("x > 0");
    constraint->m_show = true;
    m_class->AddConstraint(constraint);
    Dialog().constraints->LoadValues();
    AX_ListCtrl* constraints = Dialog().constraints->GetList();
    // No row is selected by the test here; loading the page has already selected the first one.
    PressListButton(*Dialog().constraints, kListClone);
    EXPECT_EQ(Rows(constraints), (std::vector<wxString>{"x > 0  {show}", "x > 0  {show}"}));
    const MElement* copy = Dialog().constraints->RecordAt(1);
    // The constraint has no name of its own, so the suffix is all there is. The row shows the
    // constraint's text instead, which is why both rows read alike.
    EXPECT_EQ(copy->GetName(), "_copy");
    // The copy is an element in its own right and must not share the uuid of the original.
    EXPECT_NE(copy->GetUuid(), constraint->GetUuid());
    EXPECT_TRUE(static_cast<const MConstraint*>(copy)->m_show);
}

TEST_F(ListPages, ShiftMovesTheRowDownAndTheLastToTheTop)
{
    AddTags({"a", "b", "c"});
    AX_ListCtrl* tags = Dialog().tags->GetList();
    tags->SelectItem(2);
    PressListButton(*Dialog().tags, kListShift);
    EXPECT_EQ(Rows(tags), (std::vector<wxString>{"c = v", "a = v", "b = v"}));
    EXPECT_EQ(tags->GetSelectedRow(), 0);
    Dialog().TransferDataFromWindow();
    // The order of the rows on the page becomes the order of the tags in the class.
    EXPECT_EQ(m_class->m_taggedValues.front().item->GetName(), "c");
}

TEST_F(ListPages, SavingDropsEmptyRowsAndMergesEqualTagNames)
{
    m_class->SetTaggedValue("a", "first");
    m_class->SetTaggedValue("b", "second");
    m_class->SetTaggedValue("gone", "x");
    m_class->AddConstraint(new MConstraint("x > 0"));
    // The same text twice on purpose: equal constraints are both kept, unlike tags with equal
    // names.
    m_class->AddConstraint(new MConstraint("x > 0"));
    m_class->AddConstraint(new MConstraint("y"));
    // This first call of Dialog() loads the pages, so all the tags and constraints have to be in
    // the class before it.
    AX_ListCtrl* tags = Dialog().tags->GetList();
    // The second row becomes a second "a", shown; the third loses its name.
    Dialog().tags->RecordAt(1)->SetName("a");
    Dialog().tags->RecordAt(1)->SetShow(true);
    // The value "x" is still there, but a tag without a name is dropped all the same. For a
    // constraint it is the empty text that counts, as set below.
    Dialog().tags->RecordAt(2)->SetName("");
    Dialog().constraints->RecordAt(2)->m_valueText = "";
    Dialog().TransferDataFromWindow();
    // An ASSERT, because front() on an empty list is not allowed.
    ASSERT_EQ(m_class->m_taggedValues.size(), 1u);
    const MTaggedValue& merged = *m_class->m_taggedValues.front().item;
    EXPECT_EQ(merged.GetName(), "a");
    // The rows are saved in order and the later one wins: "a" with "first", then "a" with "second"
    // and shown, leaves one tag with the value and the mark of the second.
    EXPECT_EQ(merged.GetValue(), "second");
    EXPECT_TRUE(merged.GetShow());
    ASSERT_EQ(m_class->m_constraints.size(), 2u);
    for (const auto& entry : m_class->m_constraints) {
        EXPECT_EQ(entry.item->m_valueText, "x > 0");
        // The saved constraints must name the class as their owner.
        EXPECT_EQ(entry.item->GetOwnerUuid(), m_class->GetUuid());
    }
    // Saving merges in the class only; the page keeps its three rows.
    EXPECT_EQ(tags->GetItemCount(), 3);
}

TEST_F(ListPages, InPlaceEditsParseIntoTheRecordAndTheLabelIsRebuilt)
{
    auto* tag = new MTaggedValue("note", "one\ntwo");
    tag->SetShow(true);
    m_class->AddTaggedValue(tag);
    AX_ListCtrl* tags = Dialog().tags->GetList();
    // A label has one line, so the line break is shown as a semicolon and the show mark follows
    // after two spaces.
    EXPECT_EQ(Rows(tags)[0], "note = one;two  {show}");

    // A cancelled edit leaves the record, line breaks and all.
    EXPECT_TRUE(EditInPlace(tags, 0, "note = one;two  {show}", true));
    EXPECT_EQ(Dialog().tags->RecordAt(0)->GetValue(), "one\ntwo");
    // Taking away the show mark in place does not clear the flag.
    EXPECT_TRUE(EditInPlace(tags, 0, "note = one;two"));
    EXPECT_EQ(Dialog().tags->RecordAt(0)->GetValue(), "one;two");
    EXPECT_TRUE(Dialog().tags->RecordAt(0)->GetShow());
    EXPECT_EQ(Rows(tags)[0], "note = one;two  {show}");
    // The equals sign is found without spaces around it, so the typed text replaces both name and
    // value.
    EXPECT_TRUE(EditInPlace(tags, 0, "size=10"));
    EXPECT_EQ(Dialog().tags->RecordAt(0)->GetName(), "size");
    EXPECT_EQ(Dialog().tags->RecordAt(0)->GetValue(), "10");

    m_class->AddConstraint(new MConstraint("x > 0"));
    Dialog().constraints->LoadValues();
    AX_ListCtrl* constraints = Dialog().constraints->GetList();
    // Typed with one space and shown with two: the mark is taken out of the text and written anew
    // when the label is rebuilt.
    EXPECT_TRUE(EditInPlace(constraints, 0, "x > 1 {show}"));
    EXPECT_EQ(Rows(constraints)[0], "x > 1  {show}");
}

TEST_F(ListPages, StereotypeRenameInTheDialogReachesTheModelOnlyOnOk)
{
    MStereotype* entity = m_package->NewStereotype("entity2", MKind::Class, wxString(), true);
    // NewStereotype can return null, so the test stops here if nothing was made.
    ASSERT_NE(entity, nullptr);
    auto* tagged = m_model.Add(m_model.Root(), new MClass(MKind::Class, "Account"));
    // The class "Account" is outside the package and refers to the stereotype by name, so it shows
    // whether a rename spreads through the model.
    tagged->SetStereotype("entity2");
    Dialog().stereotypes->LoadValues();
    ScriptedDialogs dialogs;
    dialogs.Expect("Stereotype", [](wxDialog& dialog) {
        static_cast<AX_StereotypeSingleDialog&>(dialog).GetNameField()->SetValue("persistent");
        PressButton(dialog, kDialogOK);
    });
    Dialog().stereotypes->GetList()->SelectItem(0);
    PressListButton(*Dialog().stereotypes, kListEdit);
    EXPECT_EQ(Rows(Dialog().stereotypes->GetList()), (std::vector<wxString>{"persistent"}));
    // The row has its new name, but the class keeps the old one. The rename waits in the dialog as
    // one pending change, which Cancel could still drop.
    EXPECT_EQ(tagged->m_stereotype, "entity2");
    EXPECT_EQ(Dialog().GetPendingChangeCount(), 1u);

    // OK carries out the pending rename and saves the rows.
    PressButton(Dialog(), kDialogOK);
    EXPECT_EQ(Dialog().GetReturnCode(), kDialogOK);
    EXPECT_EQ(tagged->m_stereotype, "persistent");
    // The renamed stereotype takes the place of the old one and is not added beside it.
    ASSERT_EQ(m_package->m_stereotypes.size(), 1u);
    EXPECT_EQ(m_package->m_stereotypes[0]->GetName(), "persistent");
    // The package is the model's own, so its stereotype is registered again.
    EXPECT_EQ(m_model.Model().FindElement(m_package->m_stereotypes[0]->GetUuid()),
              m_package->m_stereotypes[0]);
}

TEST_F(ListPages, StereotypeRenameWithANewBaseKindOrInPlaceRenamesNoOtherElement)
{
    m_package->NewStereotype("entity2", MKind::Class, wxString(), true);
    auto* tagged = m_model.Add(m_model.Root(), new MClass(MKind::Class, "Account"));
    tagged->SetStereotype("entity2");
    Dialog().stereotypes->LoadValues();
    ScriptedDialogs dialogs;
    dialogs.Expect("Stereotype", [](wxDialog& dialog) {
        auto& single = static_cast<AX_StereotypeSingleDialog&>(dialog);
        single.GetNameField()->SetValue("kept");
        // The base kind changes together with the name. This is then no plain rename, so elements
        // that bear the old name are left alone.
        single.GetBaseKindChoice()->SetStringSelection("Package");
        PressButton(dialog, kDialogOK);
    });
    AX_ListCtrl* list = Dialog().stereotypes->GetList();
    list->SelectItem(0);
    PressListButton(*Dialog().stereotypes, kListEdit);
    // The in-place edit comes second, on the same row, so both ways are covered before the one OK
    // below.
    EXPECT_TRUE(EditInPlace(list, 0, "other"));
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"other"}));
    PressButton(Dialog(), kDialogOK);
    EXPECT_EQ(tagged->m_stereotype, "entity2");
}

TEST_F(ListPages, DatatypeRenameRetypesTheModelOnOkAndTheListIsSortedByteWise)
{
    MDatatype* money = m_package->NewDatatype("money", wxString(), true);
    m_package->NewDatatype("alpha", wxString(), true);
    m_package->NewDatatype("Zeta", wxString(), true);
    auto* attribute = new MAttribute("total");
    m_class->AddAttribute(attribute, true);
    // The attribute refers to its type in three ways: the text as typed, the type name and the
    // uuid. The rename has to reach the text and the name together.
    attribute->m_typeText = "money";
    attribute->m_typeName = "money";
    attribute->SetTypeUuid(money->GetUuid(), true);
    AX_ListCtrl* list = Dialog().datatypes->GetList();
    // The page sorts by byte value, which puts the capital Z before the small letters.
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"Zeta", "alpha", "money"}));
    // The first of the package's datatypes stays selected after the sort.
    EXPECT_EQ(list->GetSelectedRow(), 2);

    ScriptedDialogs dialogs;
    dialogs.Expect("Datatype", [](wxDialog& dialog) {
        static_cast<AX_DatatypeSingleDialog&>(dialog).GetNameField()->SetValue("amount");
        PressButton(dialog, kDialogOK);
    });
    list->SelectItem(2);
    PressListButton(*Dialog().datatypes, kListEdit);
    EXPECT_EQ(attribute->m_typeText, "money");
    PressButton(Dialog(), kDialogOK);
    EXPECT_EQ(attribute->m_typeText, "amount");
    EXPECT_EQ(attribute->m_typeName, "amount");
    std::vector<wxString> saved;
    for (const MDatatype* datatype : m_package->m_datatypes)
        saved.push_back(datatype->GetName());
    // The package's own order is not that of the page. Here case does not count, so "Zeta" comes
    // last, and "amount" has been sorted in under its new name.
    EXPECT_EQ(saved, (std::vector<wxString>{"alpha", "amount", "Zeta"}));
}

TEST_F(ListPages, ButtonRowsAndTheLastKeyboardStop)
{
    AddTags({"a"});
    m_package->NewStereotype("keep", MKind::Class, wxString(), true);
    m_package->NewDatatype("money", wxString(), true);
    PagesTestDialog& dialog = Dialog();
    for (AX_ListPanel* page : std::vector<AX_ListPanel*>{dialog.stereotypes, dialog.datatypes}) {
        EXPECT_FALSE(FindIdUnder(page, kListShift)->IsShown());
        EXPECT_FALSE(FindIdUnder(page, kListClone)->IsShown());
        // Both pages are reached through the common base of the record pages, so one loop can
        // serve the two record types.
        EXPECT_EQ(FindNamedUnder(page, "WFIRST"),
                  dynamic_cast<AX_RecordListPanel<MElement>*>(page)->GetList());
        // With a row selected the last stop is delete, never a hidden button.
        page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(FindNamedUnder(page, "WLAST")->GetId(), kListDelete)
            << page->GetClassInfo()->GetClassName() << " selected "
            << dynamic_cast<AX_RecordListPanel<MElement>*>(page)->GetList()->GetSelectedRow();
        // The two hidden buttons must also be disabled, because the rule for the last stop passes
        // over disabled buttons.
        EXPECT_FALSE(FindIdUnder(page, kListShift)->IsEnabled());
        EXPECT_FALSE(FindIdUnder(page, kListClone)->IsEnabled());
    }
    AX_TaggedValuePanel* tags = dialog.tags;
    EXPECT_EQ(tags->GetList()->GetName(), "WFIRST");
    tags->GetList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    tags->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // With nothing selected "new" is the only button in use, so it is the last stop.
    EXPECT_EQ(FindNamedUnder(tags, "WLAST")->GetId(), kListNew);
    EXPECT_FALSE(FindIdUnder(tags, kListEdit)->IsEnabled());
    tags->GetList()->SelectItem(0);
    tags->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The tag page shows all five buttons, so here a selection takes the last stop right to the
    // end of the row.
    EXPECT_EQ(FindNamedUnder(tags, "WLAST")->GetId(), kListClone);
    EXPECT_TRUE(FindIdUnder(tags, kListShift)->IsEnabled());
}

TEST_F(ListPages, EnterOnTheListOpensTheSelectedRow)
{
    AddTags({"a"});
    ScriptedDialogs dialogs;
    dialogs.Expect("Tagged value", [](wxDialog& dialog) { PressButton(dialog, kDialogCancel); });
    AX_ListCtrl* list = Dialog().tags->GetList();
    // The list can take the focus only while its page is in front, and the tags are on page 1.
    Dialog().notebook->SetSelection(1);
    list->SetFocus();
    for (int i = 0; i < 5; ++i)
        wxYield();
    ASSERT_EQ(wxWindow::FindFocus(), list);
    // The key is sent to the list, unlike in the list control's own test, and has to find its way
    // from there to the page's edit.
    kvtest::SendCharHook(*list, WXK_RETURN);
    // Exactly one dialog opened: Enter edited the row once and did nothing else that opens a
    // dialog.
    EXPECT_EQ(dialogs.Titles().size(), 1u);
}

} // namespace
