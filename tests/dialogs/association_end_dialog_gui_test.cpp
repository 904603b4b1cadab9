// The association end dialog: its pages for the ends of associations and
// communication paths, the page it remembers, the General page's values
// (the participant's name, codes outside the option lists, texts stored as
// typed) and the Code page with the declaration that code generation makes
// of the end.

#include "ClassDialogTest.h"

#include "dialogs/AX_TextCtrl.h"
#include "engineering/AX_CodeManager.h"
#include "model/MAssociation.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

namespace {

using classtest::ClassFixture;
using classtest::PageTitles;
using kvtest::PressButton;

// Holds two classes and an association between them. Tests open the dialog on a separate
// MAssociationEnd, so edits can be compared with the end stored in the model.
class AssociationEndDialog : public ClassFixture
{
protected:
    void SetUp() override
    {
        ClassFixture::SetUp();
        // The language is set before EndCode, which builds on this SetUp, asks the code manager
        // for a declaration.
        Model().GetProperties().codeLanguage = 2;
        order = File(new MClass(MKind::Class, "Order"));
        item = File(new MClass(MKind::Class, "Item"));
        association = Connect(MKind::Association);
    }
    // A relationship from Order to Item whose second end is the role "items".
    MAssociation* Connect(MElementKind kind)
    {
        auto* made = new MAssociation(kind, wxString());
        // The near end gets only its participant. The role, navigability and multiplicity go to
        // the far end, which is the one the tests copy and open.
        MAssociationEnd own{wxString()};
        own.m_typeUuid = order->GetUuid();
        MAssociationEnd far("items");
        // An end refers to its participant by uuid, not by pointer, so it can name a class that
        // the model does not hold.
        far.m_typeUuid = item->GetUuid();
        far.m_navigable = true;
        far.m_multiplicity = "*";
        made->SetEnd1(own);
        made->SetEnd2(far);
        return File(made);
    }
    // The dialog over a copy of the stored end, as the relationship dialog
    // hands it its own copy.
    std::unique_ptr<AX_AssociationEndDialog> Open(MAssociationEnd& end)
    {
        // The dialog is given the address of the end and writes to it on OK, so the end must
        // outlive the dialog.
        auto dialog = std::make_unique<AX_AssociationEndDialog>(frame, "AssociationEnd", &end);
        // Show returns at once, unlike ShowModal, so the test can work on the controls itself. The
        // end's values are loaded into the pages before the dialog is handed over.
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
    // Sets the box to a given state and sends the event that SetValue leaves out. The event goes
    // out even if the box already had that state, so the page's handler runs in either case.
    static void Tick(wxCheckBox* box, bool on)
    {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    MClass* order = nullptr;
    MClass* item = nullptr;
    MAssociation* association = nullptr;
};

// The association end has four pages, and OK on page 3 makes the next dialog open there. The path
// end has only pages 0 to 2, so the remembered 3 does not fit; its dialog opens on 0 and the
// remembered page becomes 0 as well.
TEST_F(AssociationEndDialog, CommunicationPathEndsHaveNoCodePage)
{
    MAssociation* path = Connect(MKind::CommunicationPath);
    MAssociationEnd atAssociation{wxString()};
    atAssociation.Assign(association->m_end2);
    MAssociationEnd atPath{wxString()};
    atPath.Assign(path->m_end2);
    {
        auto dialog = Open(atAssociation);
        EXPECT_EQ(PageTitles(*dialog->GetNotebook()),
                  (std::vector<wxString>{"General", "Tags", "Constraints", "Code"}));
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    // The temporary dialog is destroyed at the end of this statement, before the path's dialog
    // opens.
    EXPECT_EQ(Open(atAssociation)->GetNotebook()->GetSelection(), 3);
    auto dialog = Open(atPath);
    EXPECT_EQ(PageTitles(*dialog->GetNotebook()),
              (std::vector<wxString>{"General", "Tags", "Constraints"}));
    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
    EXPECT_EQ(AX_AssociationEndDialog::RememberedPage(), 0);
}

// The multiplicity box shows "0..*" whole, not "..*".
TEST_F(AssociationEndDialog, MultiplicityBoxShowsTheWholeMultiplicity)
{
    MAssociationEnd end{wxString()};
    end.Assign(association->m_end2);
    auto dialog = Open(end);
    wxComboBox* box = dialog->GetGeneralPage()->multiplicity;
    // GetSizeFromTextSize adds the room that the box needs around its text, such as the drop-down
    // button. Comparing with the bare text width would pass for a box that still cuts the text.
    const int needed = box->GetSizeFromTextSize(box->GetTextExtent("0..*").x).x;
    EXPECT_GE(box->GetSize().x, needed);
}

TEST_F(AssociationEndDialog, GeneralPageShowsAndStoresTheEnd)
{
    MAssociationEnd end{wxString()};
    end.Assign(association->m_end2);
    // Neither code has an entry in its list, so the first row is shown for both. OK then stores
    // what that row stands for: visibility 0 comes back as 1, and aggregation 3 comes back as 0.
    end.m_visibility = 0;
    end.m_aggregation = 3;
    auto dialog = Open(end);
    AX_AssoEndGeneralPanel& page = *dialog->GetGeneralPage();
    EXPECT_EQ(page.endText->GetLabel(), "Item");
    EXPECT_EQ(page.role->GetValue(), "items");
    EXPECT_EQ(page.visibility->GetSelection(), 0);
    EXPECT_EQ(page.aggregation->GetSelection(), 0);
    EXPECT_TRUE(page.navigable->GetValue());
    // A role like another end's stays as typed, so does a multiplicity that
    // the list does not offer.
    page.role->SetValue("items");
    page.multiplicity->SetValue("2..5");
    page.ordered->SetValue(true);
    page.documentation->SetValue("The lines.");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(end.GetName(), "items");
    EXPECT_EQ(wxString(end.m_multiplicity), "2..5");
    EXPECT_EQ(end.m_visibility, 1);
    EXPECT_EQ(end.m_aggregation, 0);
    EXPECT_TRUE(end.m_isOrdered);
    EXPECT_EQ(wxString(end.m_documentation), "The lines.");
}

TEST_F(AssociationEndDialog, ParticipantMissingFromTheModelReadsNotFound)
{
    // The role is set but does not help: the label comes from looking up the uuid, which belongs
    // to no class filed here.
    MAssociationEnd end("lost");
    end.m_typeUuid = "kv:00000000-0000-0000-0000-000000000001";
    EXPECT_EQ(Open(end)->GetGeneralPage()->endText->GetLabel(), "<notfound>");
}

// Works with two ends: the stored one in the association, which yields the default declaration,
// and the copy in end, which the dialog edits.
class EndCode : public AssociationEndDialog
{
protected:
    void SetUp() override
    {
        AssociationEndDialog::SetUp();
        codes = std::make_unique<AX_CodeManager>(&manager);
        // What the generator declares for the stored end without a custom
        // declaration.
        expected = codes->GetAssociationAttribute(association->m_end2);
        // An empty default would let the later comparisons pass without showing anything. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_FALSE(expected.empty());
        end.Assign(association->m_end2);
    }
    void TearDown() override
    {
        // The code manager was given the address of the fixture's manager, so it is released
        // before the base class tears down.
        codes.reset();
        AssociationEndDialog::TearDown();
    }
    std::unique_ptr<AX_CodeManager> codes;
    wxString expected;
    MAssociationEnd end{wxString()};
};

// With customCode off the field shows the default but is disabled, and OK does not copy the shown
// text into m_codeType.
TEST_F(EndCode, DefaultDeclarationIsShownAndNotStored)
{
    auto dialog = Open(end);
    AX_AssoEndCodePanel& page = *dialog->GetCodePage();
    EXPECT_EQ(page.declaration->GetValue(), expected);
    EXPECT_FALSE(page.declaration->IsEnabled());
    EXPECT_TRUE(page.customCode->IsEnabled());
    // The page's unsaved ticks do not change the default.
    dialog->GetGeneralPage()->navigable->SetValue(false);
    Tick(page.customCode, false);
    EXPECT_EQ(page.declaration->GetValue(), expected);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(end.m_codeType), "");
    EXPECT_TRUE(end.m_generate);
}

TEST_F(EndCode, CustomDeclarationStartsFromTheDefault)
{
    // A stored custom declaration does not stand for the default.
    association->m_end2.m_codeType = "List<Item> stored;";
    auto dialog = Open(end);
    AX_AssoEndCodePanel& page = *dialog->GetCodePage();
    // The stored end now holds "List<Item> stored;", yet the field must show expected, which SetUp
    // computed before that text was set.
    Tick(page.customCode, false);
    EXPECT_EQ(page.declaration->GetValue(), expected);
    Tick(page.customCode, true);
    EXPECT_TRUE(page.declaration->IsEnabled());
    EXPECT_EQ(page.declaration->GetValue(), expected);
    EXPECT_EQ(page.declaration->GetName(), "WLAST");
    page.declaration->SetValue("private Item[] items;");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(end.m_codeType), "private Item[] items;");
}

// Unlike Cancel, OK makes the loss final: the custom text is emptied in the page and then in the
// end.
TEST_F(EndCode, UntickedGenerateEmptiesAndStoresNothing)
{
    end.m_codeType = "custom;";
    auto dialog = Open(end);
    AX_AssoEndCodePanel& page = *dialog->GetCodePage();
    EXPECT_EQ(page.declaration->GetValue(), "custom;");
    Tick(page.generateCode, false);
    EXPECT_EQ(page.declaration->GetValue(), "");
    EXPECT_FALSE(page.customCode->IsEnabled());
    EXPECT_FALSE(page.declaration->IsEnabled());
    // The box's window name depends on the ticks: WSINGLE here, with the other two controls
    // disabled, and WFIRST in the last test, once generation is ticked.
    EXPECT_EQ(page.generateCode->GetName(), "WSINGLE");
    PressButton(*dialog, kDialogOK);
    EXPECT_FALSE(end.m_generate);
    EXPECT_EQ(wxString(end.m_codeType), "");
}

// Unticking customCode changes the page alone; the end is written on OK, so its text survives.
TEST_F(EndCode, CancelKeepsTheCustomDeclaration)
{
    end.m_codeType = "custom;";
    auto dialog = Open(end);
    Tick(dialog->GetCodePage()->customCode, false);
    PressButton(*dialog, kDialogCancel);
    EXPECT_EQ(wxString(end.m_codeType), "custom;");
}

TEST_F(EndCode, StoredWithoutCodeTheDefaultStaysEmptyUntilConfirmed)
{
    // The default is worked out from the stored end. With generation off there too, ticking the
    // box in the page cannot yet bring a declaration.
    association->m_end2.m_generate = false;
    end.m_generate = false;
    auto dialog = Open(end);
    AX_AssoEndCodePanel& page = *dialog->GetCodePage();
    Tick(page.generateCode, true);
    EXPECT_EQ(page.declaration->GetValue(), "");
    EXPECT_EQ(page.generateCode->GetName(), "WFIRST");
}

} // namespace
