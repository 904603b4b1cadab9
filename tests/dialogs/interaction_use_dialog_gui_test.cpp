// The interaction use dialog: the referred diagram shown and chosen (with or
// without a shape, linked only on OK), "< none >", a diagram that was
// deleted, the call parameters and documentation written on OK, the fill
// colour of the shape, and the remembered page.

#include "OpenerFixture.h"
#include "PickDiagram.h"

#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_InteractionUseDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MInteractionUse.h"
#include "shapes/AX_InteractionUseShape.h"

#include <wx/button.h>
#include <wx/notebook.h>

namespace {

using dialogtest::PickDiagram;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

class InteractionUseDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        AX_InteractionUseDialog::SetRememberedPage(0);
        use = File(new MInteractionUse("ref"));
        checkout = File(new MDiagram(8, "Checkout"));
    }
    void TearDown() override
    {
        AX_InteractionUseDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    std::unique_ptr<AX_InteractionUseDialog> Open(AX_InteractionUseShape* shape)
    {
        auto dialog = std::make_unique<AX_InteractionUseDialog>(frame, "InteractionUse", shape, use);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
    void Select(AX_InteractionUseDialog& dialog)
    {
        PressButton(*dialog.GetGeneralPage(), AX_InterUseGeneralPanel::kSelectDiagramId);
    }

    MInteractionUse* use = nullptr;
    MDiagram* checkout = nullptr;
};

TEST_F(InteractionUseDialog, WithoutADiagramOpensEmptyAndNoneKeepsItEmpty)
{
    auto dialog = Open(nullptr);
    EXPECT_EQ(dialog->GetGeneralPage()->diagram->GetValue(), "");
    EXPECT_EQ(dialog->GetNotebook()->GetId(), AX_InteractionUseDialog::kNotebookId);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->GetGeneralPage()->diagram);
    ScriptedDialogs dialogs;
    dialogs.Expect("Interaction use", PickDiagram(AX_BrowseDiagDialog::kNoneEntry));
    Select(*dialog);
    EXPECT_EQ(dialog->GetGeneralPage()->diagram->GetValue(), "");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(use->m_typeUuid), "");
}

// The chosen diagram, the parameters and the documentation reach the element
// only on OK; with or without a shape (the link is the element's).
TEST_F(InteractionUseDialog, ChosenDiagramAndTextsAreWrittenOnlyOnOk)
{
    auto* shape = Place<AX_InteractionUseShape>(use, 200, 150);
    for (AX_InteractionUseShape* given : {static_cast<AX_InteractionUseShape*>(nullptr), shape}) {
        for (int button : {kDialogCancel, kDialogOK}) {
            use->SetTypeUuid(wxString(), false);
            use->m_valueText = "";
            use->SetDocumentation("");
            ScriptedDialogs dialogs;
            dialogs.Expect("Interaction use", PickDiagram("Checkout"));
            auto dialog = Open(given);
            Select(*dialog);
            EXPECT_EQ(dialog->GetGeneralPage()->diagram->GetValue(), "Checkout");
            EXPECT_EQ(wxString(use->m_typeUuid), "");
            dialog->GetGeneralPage()->parameters->SetValue("cart, 2");
            dialog->GetGeneralPage()->documentation->SetValue("Pays.");
            PressButton(*dialog, button);
            const bool ok = button == kDialogOK;
            EXPECT_EQ(wxString(use->m_typeUuid), ok ? checkout->GetUuid() : wxString());
            EXPECT_EQ(wxString(use->m_valueText), ok ? "cart, 2" : "");
            EXPECT_EQ(wxString(use->m_documentation), ok ? "Pays." : "");
        }
    }
    auto dialog = Open(nullptr);
    EXPECT_EQ(dialog->GetGeneralPage()->diagram->GetValue(), "Checkout");
    EXPECT_EQ(dialog->GetGeneralPage()->parameters->GetValue(), "cart, 2");
}

// A name typed into the diagram field: the model's diagram of that name is
// linked, another name is kept as text and shown in the frame with the call
// parameters; an emptied field removes the link.
struct TypedCase
{
    const char* label;
    bool linkedBefore;
    const char* typed;
    bool linksCheckout;
    const char* keptText;
    const char* frameText;
};

class TypedDiagramName : public InteractionUseDialog,
                         public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(TypedDiagramName, IsMatchedToTheModelsDiagramsOrKeptAsText)
{
    const TypedCase& c = GetParam();
    auto* shape = Place<AX_InteractionUseShape>(use, 200, 150);
    use->SetTypeUuid(c.linkedBefore ? wxString(checkout->GetUuid()) : wxString(), false);
    {
        auto dialog = Open(shape);
        dialog->GetGeneralPage()->diagram->SetValue(c.typed);
        dialog->GetGeneralPage()->parameters->SetValue("user, 42");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(wxString(use->m_typeUuid), c.linksCheckout ? checkout->GetUuid() : wxString());
    EXPECT_EQ(wxString(use->m_typeText), c.keptText);
    wxString frame;
    shape->AdjustNameText(frame);
    EXPECT_EQ(frame, c.frameText);
    // The field comes back with what was kept.
    auto again = Open(nullptr);
    EXPECT_EQ(again->GetGeneralPage()->diagram->GetValue(), c.linksCheckout ? "Checkout" : c.keptText);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedDiagramName,
    ::testing::Values(
        TypedCase{"nameOfADiagram", false, "Checkout", true, "", "Checkout (user, 42)"},
        TypedCase{"nameOfNoDiagram", false, "Payment", false, "Payment", "Payment (user, 42)"},
        TypedCase{"otherNameOverALink", true, "Payment", false, "Payment", "Payment (user, 42)"},
        TypedCase{"blanksAroundAName", false, "  Checkout ", true, "", "Checkout (user, 42)"},
        TypedCase{"emptiedField", true, "", false, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InteractionUseDialog, NewDiagramIsMadeOnlyOnOk)
{
    AX_DiagramManager diagrams;
    const std::string before = SavedBytes();
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Interaction use", PickDiagram(AX_BrowseDiagDialog::kNewEntry));
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", 7);
        ThePrompt().ExpectText("Enter name", "New Sequence Diagram", "");
        auto dialog = Open(nullptr);
        Select(*dialog);
        PressButton(*dialog, button);
        ThePrompt().VerifyAndClear();
        if (button == kDialogCancel) {
            EXPECT_EQ(SavedBytes(), before);
            continue;
        }
        const MElement* linked = Model().FindElement(use->m_typeUuid);
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(linked->GetKind(), MKind::Diagram);
        EXPECT_EQ(linked->GetName(), "NewSequenceDiagram");
    }
}

// A referred diagram that was deleted shows as none; OK keeps the uuid.
TEST_F(InteractionUseDialog, DeletedDiagramShowsEmptyAndOkKeepsItsUuid)
{
    const wxString gone = checkout->GetUuid();
    use->SetTypeUuid(gone, false);
    ASSERT_TRUE(Root()->RemoveOwned(checkout, true, true));
    ASSERT_EQ(Model().FindElement(gone), nullptr);
    auto dialog = Open(nullptr);
    EXPECT_EQ(dialog->GetGeneralPage()->diagram->GetValue(), "");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(use->m_typeUuid), gone);
}

TEST_F(InteractionUseDialog, DetailsHoldTheShapesFillColour)
{
    auto* shape = Place<AX_InteractionUseShape>(use, 200, 150);
    {
        auto dialog = Open(nullptr);
        EXPECT_FALSE(dialog->GetDetailsPage()->fillColour->IsEnabled());
        EXPECT_FALSE(dialog->GetDetailsPage()->setColour->IsEnabled());
    }
    auto dialog = Open(shape);
    AX_ElementDetailsPanel& details = *dialog->GetDetailsPage();
    EXPECT_TRUE(details.fillColour->IsEnabled());
    EXPECT_EQ(FindNamedUnder(&details, "WFIRST"), details.fillColour);
    ThePrompt().ExpectColour("", "10,20,30");
    PressButton(details, AX_ElementDetailsPanel::kSetColourId);
    EXPECT_EQ(details.fillColour->GetValue(), "10,20,30");
    EXPECT_EQ(shape->GetFillColourText(), "");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
}

// Reopened on its Details page from the tree, where the colour field is
// disabled, the keys go to a control that can take them on that page.
// The Details page holds only the shape's fill colour: without a shape
// nothing on it can be used, and the dialog opens on General, with the
// keyboard on a usable control there; the remembered page stays for the
// next dialog over a shape.
TEST_F(InteractionUseDialog, ReopenedOnDetailsWithoutAShapeFocusesAUsableControl)
{
    AX_InteractionUseDialog::SetRememberedPage(1);
    {
        auto dialog = Open(nullptr);
        ASSERT_EQ(dialog->GetNotebook()->GetSelection(), 0);
        for (int i = 0; i < 5; ++i)
            wxYield();
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, dialog->GetDetailsPage()->fillColour);
        EXPECT_TRUE(focus->IsEnabled());
        EXPECT_TRUE(focus->IsShownOnScreen());
        bool onGeneral = false;
        for (wxWindow* up = focus; up && !onGeneral; up = up->GetParent())
            onGeneral = up == dialog->GetGeneralPage();
        EXPECT_TRUE(onGeneral) << focus->GetName();
    }
    EXPECT_EQ(AX_InteractionUseDialog::RememberedPage(), 1);
    auto* shape = Place<AX_InteractionUseShape>(use, 200, 150);
    EXPECT_EQ(Open(shape)->GetNotebook()->GetSelection(), 1);
}

TEST_F(InteractionUseDialog, ReopensOnThePageOfTheLastOk)
{
    auto* shape = Place<AX_InteractionUseShape>(use, 200, 150);
    {
        auto dialog = Open(shape);
        dialog->GetNotebook()->SetSelection(1);
        PressButton(*dialog, kDialogCancel);
    }
    EXPECT_EQ(AX_InteractionUseDialog::RememberedPage(), 0);
    {
        auto dialog = Open(shape);
        EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
        dialog->GetNotebook()->SetSelection(1);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(AX_InteractionUseDialog::RememberedPage(), 1);
    EXPECT_EQ(Open(shape)->GetNotebook()->GetSelection(), 1);
}

} // namespace
