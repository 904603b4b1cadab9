// The Attributes and Operations pages of the class dialog: the delete
// question, a new row whose dialog is cancelled, the numbering of new rows,
// new operations of Java classes, clones, and that what the member dialog
// confirmed stands in the row (composite, query and the method body too).

#include "ClassDialogTest.h"

#include "dialogs/AX_ClassMemberPanels.h"
#include "dialogs/AX_MemberPanels.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MParameter.h"
#include "shapes/AX_ClassShape.h"

#include <wx/checkbox.h>

namespace {

using classtest::As;
using classtest::ClassFixture;
using classtest::PressOnRow;
using classtest::Rows;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

// The tests add members to cls first and open the dialog afterwards, so the rows are there from
// the start. The pages then work on rows apart from the class, and cls shows a change only once
// the class dialog has ended with OK.
class MemberPages : public ClassFixture
{
protected:
    void SetUp() override
    {
        ClassFixture::SetUp();
        cls = File(new MClass(MKind::Class, "Shop"));
    }
    // The returned pointer is good only until a class dialog on cls ends with OK, because the
    // rows' copies then take the members' place. Keep the uuid instead when a test has to
    // recognise the member later.
    MAttribute* AddAttribute(const wxString& name)
    {
        auto* attribute = new MAttribute(name);
        attribute->NewUuid();
        cls->AddAttribute(attribute, true);
        return attribute;
    }
    MOperation* AddOperation(const wxString& name)
    {
        auto* operation = new MOperation(name);
        operation->NewUuid();
        cls->AddOperation(operation, true);
        return operation;
    }
    MClass* cls = nullptr;
};

ScriptedDialogs::Driver Press(int button)
{
    // The button is captured by value, since the driver runs when the dialog comes up and Press
    // has long returned by then.
    return [button](wxDialog& shown) { PressButton(shown, button); };
}

TEST_F(MemberPages, DeleteAsksWithTheMembersNameAndOnlyYesDeletes)
{
    AddAttribute("count");
    auto dialog = OpenClass(cls);
    AX_ClassAttributesPanel& page = *dialog->GetAttributesPage();
    // Both refusing answers must keep the row, and each round queues its own answer before the
    // press that brings the question.
    for (int answer : {wxNO, wxCANCEL}) {
        ThePrompt().ExpectMessage("Are you sure you want to delete  count\nDelete it?",
                                  "Delete Attribute", answer);
        PressOnRow(page, 0, kListDelete);
        EXPECT_EQ(Rows(page).size(), 1u);
    }
    ThePrompt().ExpectMessage("Are you sure you want to delete  count\nDelete it?",
                              "Delete Attribute", wxYES);
    PressOnRow(page, 0, kListDelete);
    EXPECT_TRUE(Rows(page).empty());
    // The class changes only on OK.
    EXPECT_EQ(cls->m_attributes.size(), 1u);
    PressButton(*dialog, kDialogOK);
    EXPECT_TRUE(cls->m_attributes.empty());
}

TEST_F(MemberPages, NewRowWhoseDialogIsCancelledGoesWithoutAQuestion)
{
    AddOperation("run");
    auto dialog = OpenClass(cls);
    AX_ClassOperationsPanel& page = *dialog->GetOperationsPage();
    {
        // The script covers only the press of New. No question is queued for it, so the cancelled
        // row has to go without one, while the row "run" that was there before stays.
        ScriptedDialogs dialogs;
        dialogs.Expect("Operation", Press(kDialogCancel));
        PressOnRow(page, 0, kListNew);
    }
    EXPECT_EQ(Rows(page), std::vector<wxString>{"+  run() "});
    // The next delete asks again.
    ThePrompt().ExpectMessage("Are you sure you want to delete  run\nDelete it?",
                              "Delete Operation", wxNO);
    PressOnRow(page, 0, kListDelete);
}

TEST_F(MemberPages, NewRowsAreNumberedAfterTheLargestNumber)
{
    auto dialog = OpenClass(cls);
    AX_ClassAttributesPanel& page = *dialog->GetAttributesPage();
    ScriptedDialogs dialogs;
    // Four answers are queued: three for the loop below and one for the press after the row is
    // retyped.
    for (int i = 0; i < 4; ++i)
        dialogs.Expect("Attribute", Press(kDialogOK));
    for (int i = 0; i < 3; ++i)
        dialogtest::PressListButton(page, kListNew);
    EXPECT_EQ(Rows(page), (std::vector<wxString>{"+  newattr1 ", "+  newattr2 ", "+  newattr3 "}));
    // The rows now hold the numbers 1, 9 and 3. The next name is newattr10, where counting the
    // rows or reading on from the last one would both give newattr4. The new row lands at the end,
    // index 3.
    classtest::EditInPlace(page.GetList(), 1, "+ newattr9");
    dialogtest::PressListButton(page, kListNew);
    EXPECT_EQ(page.MemberAt(3)->GetName(), "newattr10");
}

// The language numbers are given for the class and for the model, and polymorphic is what a new
// operation of that class must then show.
struct JavaCase
{
    int classLanguage;
    int modelLanguage;
    bool polymorphic;
};

class NewOperations : public MemberPages, public ::testing::WithParamInterface<JavaCase>
{
};

TEST_P(NewOperations, AreVirtualInJava)
{
    const JavaCase& c = GetParam();
    cls->m_codeLanguage = static_cast<unsigned char>(c.classLanguage);
    Model().GetProperties().codeLanguage = c.modelLanguage;
    auto dialog = OpenClass(cls);
    ScriptedDialogs dialogs;
    dialogs.Expect("Operation", Press(kDialogOK));
    dialogtest::PressListButton(*dialog->GetOperationsPage(), kListNew);
    // The assertion stops the test on a null member, which the next line would otherwise
    // dereference.
    ASSERT_NE(dialog->GetOperationsPage()->MemberAt(0), nullptr);
    EXPECT_EQ(dialog->GetOperationsPage()->MemberAt(0)->m_isPolymorphic, c.polymorphic);
}

// A class language of 0 leaves the choice to the model: {0, 2} gives a virtual operation and {0,
// 1} does not. Any other class language wins over the model's, as {2, 1} and {1, 2} show with
// opposite results.
INSTANTIATE_TEST_SUITE_P(Cases, NewOperations,
                         ::testing::Values(JavaCase{2, 1, true}, JavaCase{0, 2, true},
                                           JavaCase{1, 2, false}, JavaCase{0, 1, false}));

TEST_F(MemberPages, ClonesAreNewMembersOfTheClass)
{
    MOperation* run = AddOperation("run");
    auto* parameter = new MParameter("speed");
    parameter->NewUuid();
    run->AddParameter(parameter);
    run->m_isQuery = true;
    run->m_implementation = "go();";
    auto dialog = OpenClass(cls);
    AX_ClassOperationsPanel& page = *dialog->GetOperationsPage();
    PressOnRow(page, 0, kListClone);
    // Row 0 is still the original, so the second clone is named run_copy as well and not
    // run_copy_copy. Equal names are allowed here; only the uuids must differ.
    PressOnRow(page, 0, kListClone);
    ASSERT_EQ(Rows(page).size(), 3u);
    // The set starts with the two uuids of the original. insert().second is false for one already
    // held, so the loop proves that all six, three operations with a parameter each, are
    // different.
    std::set<wxString> uuids{run->GetUuid(), parameter->GetUuid()};
    for (long row : {1, 2}) {
        const auto* clone = dynamic_cast<const MOperation*>(page.MemberAt(row));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetName(), "run_copy");
        EXPECT_TRUE(clone->m_isQuery);
        EXPECT_EQ(wxString(clone->m_implementation), "go();");
        EXPECT_EQ(clone->GetOwnerUuid(), cls->GetUuid());
        ASSERT_EQ(clone->m_parameters.size(), 1u);
        // A parameter's owner is the class, the same as its operation's, and not the operation it
        // belongs to.
        EXPECT_EQ(clone->m_parameters[0]->GetOwnerUuid(), cls->GetUuid());
        EXPECT_TRUE(uuids.insert(clone->GetUuid()).second);
        EXPECT_TRUE(uuids.insert(clone->m_parameters[0]->GetUuid()).second);
    }
    // "shift" on the last row moves it to the top.
    const MElement* last = page.MemberAt(2);
    // Both clones have the same name, so the move is checked by the element's address.
    PressOnRow(page, 2, kListShift);
    EXPECT_EQ(page.MemberAt(0), last);
}

// What the member dialog confirmed stands, the composite and query flags and
// the method body included.
TEST_F(MemberPages, WhatTheMemberDialogConfirmedStands)
{
    Model().GetProperties().integralMethodCode = true;
    MAttribute* count = AddAttribute("count");
    count->m_composite = false;
    // OK replaces the members by the rows' copies: only the uuid stays.
    const wxString runUuid = AddOperation("run")->GetUuid();
    ScriptedDialogs dialogs;
    // The scripts are queued in the order of the two Edit presses below, attribute first. Each one
    // confirms its own dialog, which brings the values into the row; the class gets them from the
    // last OK.
    dialogs.Expect("Attribute", [](wxDialog& shown) {
        auto& dialog = As<AX_MemberDialog>(shown);
        dialog.GetAttributeDetailsPage()->composite->SetValue(true);
        PressButton(dialog, kDialogOK);
    });
    dialogs.Expect("Operation", [](wxDialog& shown) {
        auto& dialog = As<AX_MemberDialog>(shown);
        dialog.GetOperationDetailsPage()->query->SetValue(true);
        dialog.GetOperationCodePage()->body->SetValue("return 1;");
        PressButton(dialog, kDialogOK);
    });
    auto dialog = OpenClass(cls);
    PressOnRow(*dialog->GetAttributesPage(), 0, kListEdit);
    PressOnRow(*dialog->GetOperationsPage(), 0, kListEdit);
    PressButton(*dialog, kDialogOK);
    // The members are fetched again by index, because count points to the attribute that OK has
    // replaced.
    EXPECT_TRUE(cls->AttributeAt(0)->m_composite);
    EXPECT_TRUE(cls->OperationAt(0)->m_isQuery);
    EXPECT_EQ(wxString(cls->OperationAt(0)->m_implementation), "return 1;");
    EXPECT_EQ(cls->OperationAt(0)->GetUuid(), runUuid);
}

TEST_F(MemberPages, VisibleFollowsTheShapesCompartment)
{
    AddAttribute("count");
    auto* shape = Place<AX_ClassShape>(cls, 100, 100);
    // One compartment is hidden and the other left as it is, so the two boxes must start out
    // different and a mix-up of the pages would show.
    shape->m_operationsVisible = false;
    {
        // The block ends the first dialog before another one is opened on the same class.
        auto dialog = OpenClass(cls, shape);
        EXPECT_TRUE(dialog->GetAttributesPage()->visible->GetValue());
        EXPECT_FALSE(dialog->GetOperationsPage()->visible->GetValue());
        dialog->GetAttributesPage()->visible->SetValue(false);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_FALSE(shape->m_attributesVisible);
    // Without a shape the box cannot be used and the list is the first stop.
    auto dialog = OpenClass(cls);
    EXPECT_FALSE(dialog->GetAttributesPage()->visible->IsEnabled());
    // The window name WFIRST marks the control that is the first stop.
    EXPECT_EQ(dialog->GetAttributesPage()->GetList()->GetName(), "WFIRST");
}

} // namespace
