// The member dialog of attributes, operations and parameters: its pages, the
// page it remembers, the operation's parameter list, the flags that imported
// models carry, the Code page with and without method bodies in the model
// (its "edit" through the editor the application installs), a type text that
// names no element, the diagnostic listing, and the sub-element opener.

#include "ClassDialogTest.h"

#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_MemberPanels.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/MethodCodeEditor.h"
#include "model/MAssociationEnd.h"
#include "model/MParameter.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>

namespace {

using classtest::As;
using classtest::ClassFixture;
using classtest::PageTitles;
using classtest::PressOnRow;
using classtest::Rows;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

const char* const kNotAvailable = "This command is not available yet.";

// Files one class with an operation and an attribute, the members whose dialogs the tests open.
// Parameters are left to the tests, because their names and order matter there.
class MemberDialog : public ClassFixture
{
protected:
    void SetUp() override
    {
        // Goes first because File, used right after it, comes from the base fixture.
        ClassFixture::SetUp();
        cls = File(new MClass(MKind::Class, "Shop"));
        operation = new MOperation("buy");
        operation->NewUuid();
        cls->AddOperation(operation, true);
        attribute = new MAttribute("count");
        attribute->NewUuid();
        cls->AddAttribute(attribute, true);
    }
    // Appends to the operation, so the order of the calls is the order of the rows in its
    // parameter list. Direction 0 is the default; a test that checks the direction passes another
    // value.
    MParameter* AddParameter(const wxString& name, unsigned char direction = 0)
    {
        auto* parameter = new MParameter(name);
        parameter->NewUuid();
        parameter->m_direction = direction;
        operation->AddParameter(parameter);
        return parameter;
    }
    MClass* cls = nullptr;
    MOperation* operation = nullptr;
    MAttribute* attribute = nullptr;
};

TEST_F(MemberDialog, PagesFollowTheMembersKind)
{
    const std::vector<wxString> full{"General", "Details", "Tags", "Constraints", "Code"};
    EXPECT_EQ(PageTitles(*OpenMember(attribute)->GetNotebook()), full);
    EXPECT_EQ(PageTitles(*OpenMember(operation)->GetNotebook()), full);
    MParameter* parameter = AddParameter("speed");
    // A parameter has neither the detail pages nor the Code page, which is why a remembered page
    // of 4 cannot be applied to it.
    EXPECT_EQ(PageTitles(*OpenMember(parameter)->GetNotebook()),
              std::vector<wxString>{"General"});
}

TEST_F(MemberDialog, ThePageOfTheLastOkIsSharedAndAParameterResetsIt)
{
    {
        auto dialog = OpenMember(attribute);
        // Pages count from 0, so 4 is "Code", the last of the five. The attribute's OK stores it
        // and the operation's dialog below opens on it.
        dialog->GetNotebook()->SetSelection(4);
        PressButton(*dialog, kDialogOK);
    }
    {
        auto dialog = OpenMember(operation);
        EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 4);
        dialog->GetNotebook()->SetSelection(1);
        // Cancel on page 1 must leave the stored page at 4.
        PressButton(*dialog, kDialogCancel);
    }
    EXPECT_EQ(AX_MemberDialog::RememberedPage(), 4);
    // Opening the parameter's dialog is enough to set the remembered page back to 0; no button is
    // pressed here.
    OpenMember(AddParameter("speed"));
    EXPECT_EQ(AX_MemberDialog::RememberedPage(), 0);
    EXPECT_EQ(OpenMember(operation)->GetNotebook()->GetSelection(), 0);
}

TEST_F(MemberDialog, ParameterListRowsAndButtons)
{
    AddParameter("newparam2");
    // The 7 is followed by a letter and must not count as a number: the parameter added below is
    // expected as newparam3, not newparam8.
    AddParameter("newparam7x");
    auto dialog = OpenMember(operation);
    AX_OperationDetailsPanel& page = *dialog->GetOperationDetailsPage();
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Parameter", [](wxDialog& shown) { PressButton(shown, kDialogOK); });
        // The dialog of the new parameter opens inside this press, so its driver has to be queued
        // beforehand. Row 1 is current, yet the new row is expected at the end.
        PressOnRow(page, 1, kListNew);
    }
    EXPECT_EQ(Rows(page), (std::vector<wxString>{"newparam2", "newparam7x", "newparam3"}));
    // The new parameter names the class as its owner, not the operation that holds it.
    EXPECT_EQ(page.MemberAt(2)->GetOwnerUuid(), cls->GetUuid());
    {
        // A new parameter whose dialog is cancelled goes without a question.
        ScriptedDialogs dialogs;
        dialogs.Expect("Parameter", [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
        PressOnRow(page, 2, kListNew);
    }
    EXPECT_EQ(Rows(page).size(), 3u);
    // Clones go right after their source; a clone's clone gets "_copy" twice.
    PressOnRow(page, 0, kListClone);
    // Row 1 is the clone made by the press before, so this one clones a clone and lands on row 2.
    PressOnRow(page, 1, kListClone);
    EXPECT_EQ(Rows(page), (std::vector<wxString>{"newparam2", "newparam2_copy",
                                                 "newparam2_copy_copy", "newparam7x",
                                                 "newparam3"}));
    // "shift" swaps with the next row; the last row goes to the top.
    PressOnRow(page, 0, kListShift);
    // After the first shift the rows are newparam2_copy, newparam2, newparam2_copy_copy,
    // newparam7x, newparam3. Row 4 then moves to the top and the other four slide down one place;
    // it does not trade places with row 0.
    PressOnRow(page, 4, kListShift);
    EXPECT_EQ(Rows(page), (std::vector<wxString>{"newparam3", "newparam2_copy", "newparam2",
                                                 "newparam2_copy_copy", "newparam7x"}));
    // Delete asks; on the first row the new first row is selected.
    ThePrompt().ExpectMessage("Are you sure you want to delete  newparam3\nDelete it?",
                              "Delete Parameter", wxYES);
    PressOnRow(page, 0, kListDelete);
    EXPECT_EQ(page.GetList()->GetSelectedRow(), 0);
    PressButton(*dialog, kDialogOK);
    // Five rows less the deleted newparam3 leave four, and OK hands them to the operation in the
    // order shown in the list.
    ASSERT_EQ(operation->m_parameters.size(), 4u);
    EXPECT_EQ(operation->m_parameters[0]->GetName(), "newparam2_copy");
    // A clone has to get an id of its own; with its source's id the two could not be told apart by
    // uuid.
    EXPECT_NE(operation->m_parameters[0]->GetUuid(), operation->m_parameters[1]->GetUuid());
}

TEST_F(MemberDialog, EditingAParameterNeverChangesItsDirection)
{
    // Direction 2 differs from the default 0, so a dialog that reset the direction on OK would be
    // noticed.
    AddParameter("speed", 2);
    ScriptedDialogs dialogs;
    dialogs.Expect("Parameter", [](wxDialog& shown) {
        auto& dialog = As<AX_MemberDialog>(shown);
        dialog.GetParameterPage()->name->SetValue("pace");
        dialog.GetParameterPage()->type->SetValue("Velocity");
        dialog.GetParameterPage()->defaultValue->SetValue("3");
        PressButton(dialog, kDialogOK);
    });
    auto dialog = OpenMember(operation);
    PressOnRow(*dialog->GetOperationDetailsPage(), 0, kListEdit);
    // The inner OK closes the parameter's dialog; the operation's dialog needs its own OK before
    // the result is read.
    PressButton(*dialog, kDialogOK);
    // Fetched from the operation again, so the checks read what it holds after OK and not a
    // pointer kept from before.
    const auto* parameter = static_cast<const MParameter*>(operation->m_parameters[0].get());
    EXPECT_EQ(parameter->GetName(), "pace");
    EXPECT_EQ(wxString(parameter->m_typeText), "Velocity");
    EXPECT_EQ(wxString(parameter->m_valueText), "3");
    EXPECT_EQ(parameter->m_direction, 2);
}

// Imported models carry values the boxes have no state for: they show
// ticked and are stored as the boxes' own.
TEST_F(MemberDialog, AddOnlyAndConcurrentShowTickedAndStoreTheBoxesValue)
{
    attribute->m_changeability = 2;
    operation->m_concurrency = 2;
    {
        auto dialog = OpenMember(attribute);
        EXPECT_TRUE(dialog->GetAttributeDetailsPage()->frozen->GetValue());
        PressButton(*dialog, kDialogOK);
    }
    auto dialog = OpenMember(operation);
    EXPECT_TRUE(dialog->GetOperationDetailsPage()->synchronized->GetValue());
    PressButton(*dialog, kDialogOK);
    // Both fields started at 2. A ticked box stores 1, so an OK without any change by the user
    // turns 2 into 1.
    EXPECT_EQ(attribute->m_changeability, 1);
    EXPECT_EQ(operation->m_concurrency, 1);
}

TEST_F(MemberDialog, CodePageWithoutBodiesInTheModelLeavesTheBody)
{
    operation->m_implementation = "old();";
    auto dialog = OpenMember(operation);
    AX_ImplementationPanel& page = *dialog->GetOperationCodePage();
    // The model's integralMethodCode is not set in this test, so the page is built without the
    // body field and its button, and both pointers stay null. Code that uses them has to check for
    // that.
    EXPECT_EQ(page.body, nullptr);
    EXPECT_EQ(page.edit, nullptr);
    // The generate box exists without the body field too, and its value is stored while the old
    // body stays.
    page.generateCode->SetValue(false);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(operation->m_implementation), "old();");
    EXPECT_FALSE(operation->m_generate);
}

TEST_F(MemberDialog, EditButtonGoesThroughTheInstalledEditor)
{
    // Has to be set before the dialog opens, because the page decides while it is built whether to
    // create the body field and the edit button.
    Model().GetProperties().integralMethodCode = true;
    operation->m_implementation = "old();";
    auto dialog = OpenMember(operation);
    AX_ImplementationPanel& page = *dialog->GetOperationCodePage();
    ASSERT_NE(page.body, nullptr);
    EXPECT_EQ(page.body->GetValue(), "old();");
    // Nothing installed: the user is told, and the field keeps its text.
    ThePrompt().ExpectMessage(kNotAvailable, "Information");
    PressButton(page, AX_ImplementationPanel::kEditId);
    // Checks that the message came and empties the prompt, so the presses below start with nothing
    // expected.
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(page.body->GetValue(), "old();");

    std::vector<wxString> handed;
    bool succeed = false;
    // The lambda refers to local variables of this test, so the previous editor is kept here and
    // put back before they go out of scope. Because succeed is captured by reference, changing it
    // later changes the installed editor's answer.
    MethodCodeEditor previous =
        SetMethodCodeEditor([&](wxString& code, MOperation* edited) {
            handed.push_back(code + "|" + (edited ? edited->GetName() : wxString()));
            if (succeed)
                code = "edited();";
            return succeed;
        });
    page.body->SetValue("typed();");
    PressButton(page, AX_ImplementationPanel::kEditId);
    // The editor was handed the typed text and returned false, so the field keeps it.
    EXPECT_EQ(page.body->GetValue(), "typed();");
    succeed = true;
    PressButton(page, AX_ImplementationPanel::kEditId);
    SetMethodCodeEditor(previous);
    // Two calls, both with the text of the field and not the "old();" still stored in the
    // operation.
    EXPECT_EQ(handed, (std::vector<wxString>{"typed();|buy", "typed();|buy"}));
    EXPECT_EQ(page.body->GetValue(), "edited();");
    // The body reaches the operation only on OK.
    EXPECT_EQ(wxString(operation->m_implementation), "old();");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(operation->m_implementation), "edited();");
}

TEST_F(MemberDialog, TypeTextNamingNoElementIsStoredAsTyped)
{
    auto dialog = OpenMember(attribute);
    dialog->GetGeneralPage()->type->SetValue("Money<2>");
    dialog->GetGeneralPage()->defaultValue->SetValue("0");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(attribute->m_typeText), "Money<2>");
    // With no element of that name the type is kept as text and the id stays empty.
    EXPECT_EQ(wxString(attribute->m_typeUuid), "");
    EXPECT_EQ(wxString(attribute->m_valueText), "0");
}

TEST_F(MemberDialog, ChosenTypeIsTakenBackByCancel)
{
    // Filed before the dialog opens, so that the type box already offers it.
    auto* money = File(new MClass(MKind::Class, "Money"));
    auto dialog = OpenMember(attribute);
    wxComboBox* type = dialog->GetGeneralPage()->type;
    const int entry = type->FindString("Money");
    // Rules out both -1, which FindString returns when nothing matches, and entry 0.
    ASSERT_GT(entry, 0);
    type->SetSelection(entry);
    // Selecting in code sends no event, so the one a user's choice would cause is sent by hand.
    wxCommandEvent chosen(wxEVT_COMBOBOX, type->GetId());
    chosen.SetInt(entry);
    chosen.SetEventObject(type);
    type->GetEventHandler()->ProcessEvent(chosen);
    // The choice reaches the attribute at once, before OK. Cancel therefore has to restore the
    // former type, here an empty id.
    EXPECT_EQ(wxString(attribute->m_typeUuid), money->GetUuid());
    PressButton(*dialog, kDialogCancel);
    EXPECT_EQ(wxString(attribute->m_typeUuid), "");
}

// The diagnostic user name shows the ids in place of the documentation,
// read-only, and OK keeps the documentation.
TEST_F(MemberDialog, DiagnosticListingNeverReplacesTheDocumentation)
{
    m_settings.userName = AX_ConfigRec::kDiagnosticUserName;
    attribute->m_documentation = "How many.";
    attribute->m_typeUuid = "kv:type";
    attribute->m_typeName = "Number";
    auto dialog = OpenMember(attribute);
    AX_TextCtrl* documentation = dialog->GetGeneralPage()->documentation;
    EXPECT_EQ(documentation->GetValue(),
              "uuid=" + attribute->GetUuid() + "\ntypeid=kv:type\ntypename=Number");
    EXPECT_FALSE(documentation->IsEditable());
    // OK is pressed while the diagnostic name is still set and the field still holds the ids, the
    // moment at which they could overwrite the documentation.
    PressButton(*dialog, kDialogOK);
    m_settings.userName.clear();
    EXPECT_EQ(wxString(attribute->m_documentation), "How many.");
}

TEST_F(MemberDialog, SubElementOpenerSizesParametersAndRefusesReadOnlyMembers)
{
    MParameter* parameter = AddParameter("speed");
    ScriptedDialogs dialogs;
    int height = 0;
    bool defaultShown = false;
    // The drivers are queued in the order in which the dialogs open further down. They fill the
    // two local variables, which are checked after the opener has returned.
    dialogs.Expect("Parameter", [&](wxDialog& shown) {
        height = shown.GetSize().y;
        // The last field of the page is not cut off by the low dialog.
        auto& dialog = As<AX_MemberDialog>(shown);
        wxWindow* field = dialog.GetParameterPage()->defaultValue;
        const wxRect onScreen = field->GetScreenRect();
        // Both rectangles are in screen coordinates, so they can be compared whatever windows lie
        // between the field and its page.
        defaultShown = dialog.GetParameterPage()->GetScreenRect().Contains(onScreen);
        PressButton(shown, kDialogOK);
    });
    dialogs.Expect("Attribute", [](wxDialog& shown) { PressButton(shown, kDialogOK); });
    dialogs.Expect("AssociationEnd - SOURCE",
                   [](wxDialog& shown) { PressButton(shown, kDialogCancel); });
    AX_DialogHelper helper;
    EXPECT_TRUE(helper.EditSubElementProperties(frame, parameter, wxString()));
    EXPECT_GE(height, 210);
    EXPECT_LT(height, 390);
    EXPECT_TRUE(defaultShown);
    // The flag is set on the root, not on the attribute itself, and still makes the opener return
    // false although its dialog is closed with OK.
    Root()->m_readOnly = true;
    EXPECT_FALSE(helper.EditSubElementProperties(frame, attribute, wxString()));
    // Cleared again so that the false results below come from Cancel and from the wrong kind of
    // element.
    Root()->m_readOnly = false;
    MAssociationEnd end("role");
    // The empty text in the calls above leaves the title to the element's kind; here the caller
    // supplies the title.
    EXPECT_FALSE(helper.EditSubElementProperties(frame, &end, "AssociationEnd - SOURCE"));
    ThePrompt().ExpectMessage("Unrecognised sub-element", "Problem");
    // A class is not a sub-element: the opener reports it in a message and returns false.
    EXPECT_FALSE(helper.EditSubElementProperties(frame, cls, wxString()));
}

} // namespace
