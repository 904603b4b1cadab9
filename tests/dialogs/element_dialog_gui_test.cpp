// The dialog of actors, use cases and collaborations and its shared pages:
// which controls a user can use for which element and shape, what OK writes
// into the element and the shape (icon mode resizing, fill colour, the linked
// diagram made only on OK), the name clash box, the remembered page, and
// that Cancel leaves element and shape as they were.

#include "OpenerFixture.h"

#include "dialogs/AX_ElementDetailsPanel.h"
#include "dialogs/AX_ElementDialog.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActor.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MInteractionUse.h"
#include "model/MUseCase.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_UseCaseShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

class ElementDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The remembered page is static and outlives each dialog. It is reset before and after
        // every test, so that no dialog opens on a page chosen in another test.
        AX_ElementDialog::SetRememberedPage(0);
    }
    void TearDown() override
    {
        AX_ElementDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    // A dialog shown modeless over the element and shape.
    std::unique_ptr<AX_ElementDialog> Open(MElement* element, AX_ElementShape* shape)
    {
        // The caller owns the dialog, which goes when the pointer does. Element and shape are only
        // lent and have to live longer.
        auto dialog = std::make_unique<AX_ElementDialog>(frame, "t", shape, element);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
};

// What the user can use on the General page, by element and shape.
struct Enabling
{
    bool stereotype;
    bool iconMode;
    bool autosize;
    // This and details tell whether the control or page exists at all, while the three above tell
    // whether a control is enabled.
    bool select;
    bool details;
};

Enabling Look(AX_ElementDialog& dialog)
{
    AX_ElementGeneralPanel* general = dialog.GetGeneralPage();
    return {general->stereotype->IsEnabled(), general->iconMode->IsEnabled(),
            general->autosize->IsEnabled(), general->select != nullptr,
            dialog.GetDetailsPage() != nullptr};
}

// Looks once and checks each field separately, so a failure names both the field and the case.
void ExpectLook(AX_ElementDialog& dialog, Enabling want, const char* what)
{
    const Enabling seen = Look(dialog);
    EXPECT_EQ(seen.stereotype, want.stereotype) << what;
    EXPECT_EQ(seen.iconMode, want.iconMode) << what;
    EXPECT_EQ(seen.autosize, want.autosize) << what;
    EXPECT_EQ(seen.select, want.select) << what;
    EXPECT_EQ(seen.details, want.details) << what;
}

TEST_F(ElementDialog, ControlsFollowTheElementAndTheShape)
{
    MActor* actor = File(new MActor("Clerk"));
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto* actorShape = Place<AX_ActorShape>(actor, 100, 100);
    auto* useCaseShape = Place<AX_UseCaseShape>(useCase, 300, 100);

    // The dialog is a temporary that lives until the end of the statement, so each one is gone
    // before the next opens.
    ExpectLook(*Open(actor, nullptr), {false, false, false, false, false}, "actor in the tree");
    ExpectLook(*Open(actor, actorShape), {false, true, true, true, false}, "actor shape");
    {
        auto dialog = Open(useCase, useCaseShape);
        // Compared with the actor shape, the use case can take a stereotype and has a Details
        // page, but offers no icon mode.
        ExpectLook(*dialog, {true, false, true, true, true}, "use case shape");
        AX_ElementDetailsPanel* details = dialog->GetDetailsPage();
        EXPECT_NE(details->diagram, nullptr);
        EXPECT_EQ(details->instance, nullptr);
        EXPECT_EQ(PageTitles(*dialog->GetNotebook()),
                  (std::vector<wxString>{"General", "Details", "Tags", "Constraints"}));
    }
    useCase->SetStereotype("metaclass");
    // The stereotype "metaclass" alone takes away the stereotype choice and the select button;
    // autosize and the Details page stay.
    ExpectLook(*Open(useCase, useCaseShape), {false, false, true, false, true}, "metaclass");
}

TEST_F(ElementDialog, InteractionUseDetailsHoldOnlyTheFillColour)
{
    MInteractionUse use("call");
    // The page stands on the stack and leaves its parent frame's children when it is destroyed, so
    // the frame does not delete it a second time. The element is declared before it and therefore
    // outlives it.
    AX_ElementDetailsPanel page(frame, nullptr, &use);
    EXPECT_EQ(page.diagram, nullptr);
    EXPECT_EQ(page.instance, nullptr);
    EXPECT_EQ(page.oldIcon, nullptr);
    EXPECT_EQ(FindNamedUnder(&page, "WLAST"), nullptr);
    EXPECT_FALSE(page.fillColour->IsEnabled());
}

// Reopened on any page, from the tree (no shape: the Details page's colour
// field is disabled) or from a diagram, the dialog gives the keyboard to a
// control of the page it shows that can take the keys, never to the name
// field on the hidden General page or to a disabled field.
class UseCaseDialogPages : public ElementDialog, public ::testing::WithParamInterface<int>
{
};

TEST_P(UseCaseDialogPages, ReopenedOnAPageTheFocusIsOnIt)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto* shape = Place<AX_UseCaseShape>(useCase, 300, 100);
    // The casts give the braced list one element type. The first round opens the dialog as from
    // the tree, the second as from a diagram.
    for (AX_ElementShape* given : {static_cast<AX_ElementShape*>(nullptr),
                                   static_cast<AX_ElementShape*>(shape)}) {
        AX_ElementDialog::SetRememberedPage(GetParam());
        auto dialog = Open(useCase, given);
        wxWindow* page = dialog->GetNotebook()->GetCurrentPage();
        ASSERT_EQ(dialog->GetNotebook()->GetSelection(), GetParam());
        for (int i = 0; i < 5; ++i)
            wxYield();
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr) << (given ? "shape" : "tree");
        EXPECT_TRUE(focus->IsShownOnScreen()) << focus->GetName();
        EXPECT_TRUE(focus->IsEnabled()) << focus->GetName();
        // Focus on the notebook itself counts as well as focus on the page. Otherwise the climb
        // from the focused window must meet the page, which also accepts controls nested in
        // panels.
        bool onThePage = focus == dialog->GetNotebook();
        for (wxWindow* up = focus; up && !onThePage; up = up->GetParent())
            onThePage = up == page;
        EXPECT_TRUE(onThePage) << focus->GetName();
        // Page 1 is Details. With a shape its colour field is enabled and must be the one to get
        // the focus; without a shape the field is disabled and another control may have it.
        if (GetParam() == 1 && given) {
            EXPECT_EQ(focus, dialog->GetDetailsPage()->fillColour);
        }
        PressButton(*dialog, kDialogCancel);
    }
}

// The four indexes stand for General, Details, Tags and Constraints, the pages a use case has.
INSTANTIATE_TEST_SUITE_P(Pages, UseCaseDialogPages, ::testing::Values(0, 1, 2, 3));

TEST_F(ElementDialog, RememberedPageOutOfRangeOpensOnGeneral)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    MActor* actor = File(new MActor("Clerk"));
    {
        auto dialog = Open(useCase, nullptr);
        // Index 3 is the last page of a use case. An actor has no Details page and so fewer pages,
        // and the same index must fall back to 0 there.
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(AX_ElementDialog::RememberedPage(), 3);
    auto dialog = Open(actor, nullptr);
    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
}

TEST_F(ElementDialog, NameOfASiblingIsRefusedAndTheDialogStaysOpen)
{
    MActor* clerk = File(new MActor("Clerk"));
    File(new MActor("Guard"));
    auto dialog = Open(clerk, nullptr);
    // An unchanged name never asks.
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(dialog->GetReturnCode(), kDialogOK);

    auto second = Open(clerk, nullptr);
    // Set to zero so that a refused OK can be told from one that ended the dialog.
    second->SetReturnCode(0);
    second->GetGeneralPage()->name->SetValue("Guard");
    // The box opens inside the button press, so it has to be announced first. After the refusal
    // the typed name stays in the field, while the element keeps its old one.
    ThePrompt().ExpectMessage("Choose other name, package already has an element with that name!",
                              "Element name clash");
    PressButton(*second, kDialogOK);
    EXPECT_EQ(second->GetReturnCode(), 0);
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(second->GetGeneralPage()->name->GetValue(), "Guard");
    EXPECT_EQ(clerk->GetName(), "Clerk");
}

TEST_F(ElementDialog, IconModeOnTakesTheIconSizeAndOffKeepsTheSize)
{
    MClass* entity = File(new MClass(MKind::Class, "Account"));
    entity->SetStereotype("entity");
    auto* shape = Place<AX_ClassShape>(entity, 200, 200);
    // Starts without icon mode and at a size of its own, so that taking over the icon's size is a
    // visible change.
    shape->StoreIconMode(false);
    shape->SetSize(150, 90);
    double width = 0;
    double height = 0;
    AX_ExtensionHandler::GetIconSize("Class", "entity", &width, &height);
    // Without this check, a stereotype that has no icon would leave both sizes at zero and make
    // the comparisons below meaningless.
    ASSERT_GT(width, 0);
    {
        AX_ElementGeneralPanel page(frame, nullptr, shape, entity);
        // Without a dialog, loading and saving are done by hand. Loading comes first, because
        // saving writes back whatever the controls hold.
        page.LoadValues();
        ASSERT_TRUE(page.iconMode->IsEnabled());
        page.iconMode->SetValue(true);
        page.SaveValues();
    }
    EXPECT_TRUE(shape->GetIconMode());
    EXPECT_DOUBLE_EQ(shape->GetWidth(), width);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), height);
    {
        // A fresh page has to read the mode from the shape, which proves that it was stored there
        // and not just in the first page's check box.
        AX_ElementGeneralPanel page(frame, nullptr, shape, entity);
        page.LoadValues();
        EXPECT_TRUE(page.iconMode->GetValue());
        page.iconMode->SetValue(false);
        page.SaveValues();
    }
    EXPECT_FALSE(shape->GetIconMode());
    // Switching off does not bring back 150 by 90; the shape stays at the icon's size.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), width);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), height);
}

TEST_F(ElementDialog, ComponentIconModeShowsTheOldIconAndDetailsDecide)
{
    AX_ComponentShape shape;
    shape.SetOldNotation(true);
    MElement* component = shape.CreateMetaElement();
    component->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(component, true));
    AX_ElementGeneralPanel general(frame, nullptr, &shape, component);
    AX_ElementDetailsPanel details(frame, &shape, component);
    general.LoadValues();
    details.LoadValues();
    // The General page shows the old notation as a ticked box that cannot be changed; the box on
    // the Details page is the one to use.
    EXPECT_FALSE(general.iconMode->IsEnabled());
    EXPECT_TRUE(general.iconMode->GetValue());
    ASSERT_NE(details.oldIcon, nullptr);
    details.oldIcon->SetValue(false);
    // General saves with its box still ticked, then Details saves with its box cleared. The shape
    // must end up with the value from Details.
    general.SaveValues();
    details.SaveValues();
    EXPECT_FALSE(shape.IsOldNotation());
}

TEST_F(ElementDialog, EmptyFillColourGivesBackTheClassColour)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto* shape = Place<AX_UseCaseShape>(useCase, 300, 100);
    {
        auto dialog = Open(useCase, shape);
        dialog->GetDetailsPage()->fillColour->SetValue("10,20,30");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(shape->GetFillColourText(), "10,20,30");
    {
        auto dialog = Open(useCase, shape);
        // A second dialog reads the colour back from the shape as the same text, and clearing that
        // field is what removes the shape's own colour.
        EXPECT_EQ(dialog->GetDetailsPage()->fillColour->GetValue(), "10,20,30");
        dialog->GetDetailsPage()->fillColour->SetValue("");
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(shape->GetFillColourText(), "");
}

// "select" shows another element in the shape only when the user confirms;
// Cancel puts the element and the shape back.
TEST_F(ElementDialog, SelectedElementIsKeptOnlyOnOk)
{
    MActor* clerk = File(new MActor("Clerk"));
    MActor* guard = File(new MActor("Guard"));
    auto* shape = Place<AX_ActorShape>(clerk, 100, 100);
    // The dialog works on a copy, because selecting turns the edited element into the chosen one,
    // uuid included. The clerk in the model stays what it is and supplies the expected uuid after
    // Cancel.
    std::unique_ptr<MElement> copy(clerk->Clone());
    auto pickGuard = [](wxDialog& shown) {
        auto& list = *dynamic_cast<AX_ModelSelectDialog&>(shown).GetList();
        list.SetSelection(list.FindString("Guard"));
        PressButton(shown, kDialogOK);
    };
    // Cancel comes first because it must restore everything, which leaves the same copy and shape
    // fit for the OK round.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Select element from model", pickGuard);
        auto dialog = Open(copy.get(), shape);
        PressButton(*dialog->GetGeneralPage(), AX_ElementGeneralPanel::kSelectId);
        // The choice shows in the page at once, before either button is pressed; the button
        // decides only whether it stays.
        EXPECT_EQ(dialog->GetGeneralPage()->name->GetValue(), "Guard");
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(copy->GetUuid(), kept ? guard->GetUuid() : clerk->GetUuid());
        EXPECT_EQ(shape->GetElementUuid(), kept ? guard->GetUuid() : clerk->GetUuid());
    }
}

// A diagram linked with "select" is set on OK; a new one is asked for at
// once and made only then.
TEST_F(ElementDialog, LinkedDiagramIsSetAndMadeOnlyOnOk)
{
    AX_DiagramManager diagrams;
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto pick = [](int entry) {
        return [entry](wxDialog& shown) {
            auto& list = *dynamic_cast<AX_BrowseDiagDialog&>(shown).GetList();
            list.SetSelection(entry);
            // Selecting an entry from code sends no event, so the double click is built and sent
            // by hand.
            wxCommandEvent click(wxEVT_LISTBOX_DCLICK, list.GetId());
            click.SetEventObject(&list);
            click.SetInt(entry);
            list.ProcessWindowEvent(click);
        };
    };
    // The whole saved model is compared after Cancel, so a change to any saved part would be
    // noticed, not just a new diagram.
    const std::string before = SavedBytes();
    for (int button : {kDialogCancel, kDialogOK}) {
        const size_t diagramsBefore = Root()->m_members.size();
        ScriptedDialogs dialogs;
        dialogs.Expect("Link diagram", pick(0));
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", 11);
        ThePrompt().ExpectText("Enter name", "New Use Case Diagram", "");
        auto dialog = Open(useCase, nullptr);
        PressButton(*dialog->GetDetailsPage(), AX_ElementDetailsPanel::kSelectDiagramId);
        // The page already shows the new name with its spaces taken out, while the root still has
        // the same number of members, so nothing has been made yet.
        EXPECT_EQ(dialog->GetDetailsPage()->diagram->GetValue(), "NewUseCaseDiagram");
        EXPECT_EQ(Root()->m_members.size(), diagramsBefore);
        PressButton(*dialog, button);
        // Checked in every round, so that a prompt left unanswered in the Cancel round cannot be
        // used up by the OK round.
        ThePrompt().VerifyAndClear();
        if (button == kDialogCancel) {
            EXPECT_EQ(SavedBytes(), before);
            continue;
        }
        const MModel& model = Model();
        // The link is held as the uuid of the diagram, so finding that uuid in the model proves
        // both that the diagram was made and that it was linked.
        const MElement* linked = model.FindElement(useCase->m_typeUuid);
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(linked->GetKind(), MKind::Diagram);
        EXPECT_EQ(linked->GetName(), "NewUseCaseDiagram");
    }
    ScriptedDialogs dialogs;
    // Entry 1 asks for no kind or name. It removes the link that the OK round left on the use
    // case.
    dialogs.Expect("Link diagram", pick(1));
    auto dialog = Open(useCase, nullptr);
    PressButton(*dialog->GetDetailsPage(), AX_ElementDetailsPanel::kSelectDiagramId);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(useCase->m_typeUuid), "");
}

TEST_F(ElementDialog, DiagnosticListingStandsInForTheDocumentationWhichOkKeeps)
{
    // Has to be set before the dialog opens, as the listing is put in the field when the page is
    // loaded.
    m_settings.userName = AX_ConfigRec::kDiagnosticUserName;
    MActor* actor = File(new MActor("Clerk"));
    actor->SetDocumentation("Serves customers.");
    auto dialog = Open(actor, nullptr);
    const wxString shown = dialog->GetGeneralPage()->documentation->GetValue();
    EXPECT_TRUE(shown.StartsWith("\nmetaelem.uuid=" + actor->GetUuid() + ", Clerk")) << shown;
    EXPECT_FALSE(dialog->GetGeneralPage()->documentation->IsEditable());
    // The field holds the listing at this point, so an OK that saved its text as usual would
    // overwrite the actor's documentation.
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(actor->m_documentation), "Serves customers.");
}

// The colour buttons are not squeezed below what the toolkit needs to show
// their label.
TEST_F(ElementDialog, ColourButtonsShowTheirLabel)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto* shape = Place<AX_UseCaseShape>(useCase, 300, 100);
    auto dialog = Open(useCase, shape);
    // The page is brought to the front before measuring, since sizes on a page not yet shown need
    // not be final.
    dialog->GetNotebook()->SetSelection(1);
    wxButton* set = dialog->GetDetailsPage()->setColour;
    EXPECT_GE(set->GetSize().x, set->GetBestSize().x);
    EXPECT_GE(set->GetSize().y, set->GetBestSize().y);
    EXPECT_GE(set->GetSize().x, set->GetTextExtent("set").x);
    AX_RelationshipDetailsPanel page(frame, nullptr, nullptr);
    // This page stands outside a dialog, so nothing else gives it a size; without the explicit
    // layout the button would be measured before it is arranged.
    page.SetSize(300, 200);
    page.Layout();
    EXPECT_GE(page.setColour->GetSize().y, page.setColour->GetBestSize().y);
}

// So is the "profile" button beside the stereotype.
TEST_F(ElementDialog, ProfileButtonShowsItsLabel)
{
    MUseCase* useCase = File(new MUseCase("Pay"));
    auto dialog = Open(useCase, nullptr);
    wxButton* profile = dialog->GetGeneralPage()->profile;
    // The best size covers the label and the button's borders. The text width is checked as well,
    // as a lower limit that does not depend on the toolkit's own estimate.
    EXPECT_GE(profile->GetSize().x, profile->GetBestSize().x);
    EXPECT_GE(profile->GetSize().x, profile->GetTextExtent("profile").x);
    PressButton(*dialog, kDialogCancel);
}

TEST_F(ElementDialog, LineColourPageWithoutALineIsDisabled)
{
    AX_RelationshipDetailsPanel page(frame, nullptr, nullptr);
    page.LoadValues();
    EXPECT_FALSE(page.lineColour->IsEnabled());
    EXPECT_FALSE(page.setColour->IsEnabled());
    // The last stop keeps its name even when it is disabled, so a lookup by name finds it whether
    // or not there is a line.
    EXPECT_EQ(FindNamedUnder(&page, "WLAST"), page.setColour);
}

} // namespace
