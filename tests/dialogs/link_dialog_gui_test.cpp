// The link dialog as the dispatcher opens it: four pages from the model tree
// and five, with the messages beside the link, from a diagram; the messages
// and their forms stored as typed; the ends and stereotypes without a model;
// the remembered page counted over the pages a dialog has; and Cancel
// leaving link and line alone.

#include "OpenerFixture.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_LinkDialog.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MConstraint.h"
#include "model/MTaggedValue.h"
#include "model/MElementKind.h"
#include "model/MLink.h"
#include "model/MObject.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_SymbolTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using openertest::OpenerFixture;

// The drivers get a plain wxDialog. A cast to a reference throws std::bad_cast when the dialog is
// of another class, so a wrong dialog fails the test here instead of being read as a link dialog.
AX_LinkDialog& AsLinkDialog(wxDialog& dialog)
{
    return dynamic_cast<AX_LinkDialog&>(dialog);
}

// The titles come back in page order, so one comparison checks the number of pages, their names
// and where each one stands.
std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

// Fixture with one link, "serves", from shop to till inside the collaboration "sale", and one line
// shape that stands for it. Each test opens the dialog through Run, does its work in a driver
// while the dialog is up, and checks link and line afterwards.
class LinkDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The remembered page is static and outlives each dialog. It is reset before and after
        // every test, so the page one test confirmed on cannot decide where the dialog of another
        // opens.
        AX_LinkDialog::SetRememberedPage(0);
        auto* sale = File(new MCollaboration("sale"));
        shop = File(new MObject("shop"), sale);
        till = File(new MObject("till"), sale);
        link = File(new MLink("serves"), sale);
        // The link knows its ends by uuid, not by pointer. Source and target decide the order in
        // the ends label, which reads "shop ----> till" for these two.
        link->m_sourceUuid = shop->GetUuid();
        link->m_targetUuid = till->GetUuid();
        line = std::make_unique<AX_LinkShape>();
        line->AssignNewIds();
        line->SetLineKind(LineKind::Link);
        // The shape finds its link by uuid too. It is put on no canvas, which is why the messages
        // test expects it to have no arrows.
        line->SetElementUuid(link->GetUuid());
    }
    void TearDown() override
    {
        // The line was made after the base fixture was set up, so it is released before the base
        // is torn down.
        line.reset();
        AX_LinkDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
    // Opens the link's dialog through the dispatcher and hands it to the driver, which must close
    // it. A null shape stands for opening from the model tree, a shape for opening from a diagram.
    // The result is the dispatcher's own, and the tests that press OK expect true. The script
    // lives only for this call, so each Run expects exactly one dialog titled "Link".
    bool Run(AX_LinkShape* shape, const ScriptedDialogs::Driver& driver)
    {
        ScriptedDialogs dialogs;
        dialogs.Expect("Link", driver);
        return AX_DialogHelper().EditElementByKind(link, shape, &Document(), false);
    }

    MObject* shop = nullptr;
    MObject* till = nullptr;
    MLink* link = nullptr;
    std::unique_ptr<AX_LinkShape> line;
};

TEST_F(LinkDialog, TreeHasFourPagesAndADiagramFiveWithTheMessagesThird)
{
    std::vector<wxString> fromTree, fromDiagram;
    // The driver runs before Run returns, so it can fill the locals it captures by reference, and
    // they are compared once the dialog has closed.
    Run(nullptr, [&](wxDialog& d) {
        fromTree = PageTitles(*AsLinkDialog(d).GetNotebook());
        EXPECT_EQ(AsLinkDialog(d).GetMessagesPage(), nullptr);
        // Without a shape there is no line to take a colour, so the field is disabled. The second
        // run finds it enabled.
        EXPECT_FALSE(AsLinkDialog(d).GetDetailsPage()->lineColour->IsEnabled());
        PressButton(d, kDialogCancel);
    });
    Run(line.get(), [&](wxDialog& d) {
        fromDiagram = PageTitles(*AsLinkDialog(d).GetNotebook());
        EXPECT_TRUE(AsLinkDialog(d).GetDetailsPage()->lineColour->IsEnabled());
        PressButton(d, kDialogCancel);
    });
    EXPECT_EQ(fromTree, (std::vector<wxString>{"General", "Details", "Tags", "Constraints"}));
    // Messages goes in at index 2 and pushes Tags from 2 to 3 and Constraints from 3 to 4. The
    // same index can therefore mean different pages in the two dialogs.
    EXPECT_EQ(fromDiagram,
              (std::vector<wxString>{"General", "Details", "Messages", "Tags", "Constraints"}));
}

// The page index counts the pages of the dialog that was confirmed: the
// Constraints page of a five-page dialog is beyond a four-page one.
// The "profile" button beside the stereotype shows its whole label.
TEST_F(LinkDialog, ProfileButtonShowsItsLabel)
{
    Run(line.get(), [](wxDialog& d) {
        wxButton* profile = AsLinkDialog(d).GetGeneralPage()->profile;
        // Two lower bounds: the size the toolkit finds best for the button, and the bare width of
        // the text. The second still holds if the best size were worked out from something other
        // than the label.
        EXPECT_GE(profile->GetSize().x, profile->GetBestSize().x);
        EXPECT_GE(profile->GetSize().x, profile->GetTextExtent("profile").x);
        PressButton(d, kDialogCancel);
    });
}

TEST_F(LinkDialog, RememberedConstraintsPageOfFivePagesOpensFourPagesOnTheFirst)
{
    Run(line.get(), [](wxDialog& d) {
        // Index 4 is Constraints, the last of the five pages. OK stores the index; the later runs
        // end in Cancel.
        AsLinkDialog(d).GetNotebook()->SetSelection(4);
        PressButton(d, kDialogOK);
    });
    EXPECT_EQ(AX_LinkDialog::RememberedPage(), 4);
    // The start value of -1 is no page index the test expects, so a driver that never ran would
    // show up as a failure.
    int fromTree = -1, fromDiagram = -1;
    Run(nullptr, [&](wxDialog& d) {
        fromTree = AsLinkDialog(d).GetNotebook()->GetSelection();
        PressButton(d, kDialogCancel);
    });
    // Index 2 exists in the five-page dialog, so it must be taken as it is. This separates a
    // fallback for an index out of range from a dialog that ignores the remembered page.
    AX_LinkDialog::SetRememberedPage(2);
    Run(line.get(), [&](wxDialog& d) {
        fromDiagram = AsLinkDialog(d).GetNotebook()->GetSelection();
        PressButton(d, kDialogCancel);
    });
    // The four-page dialog ends at index 3. The remembered 4 falls back to the first page and is
    // not cut down to the last one.
    EXPECT_EQ(fromTree, 0);
    EXPECT_EQ(fromDiagram, 2);
}

TEST_F(LinkDialog, MessagesAndBothFormsAreStoredAsTyped)
{
    // The returning direction starts filled and the going direction empty. The driver swaps them,
    // so the test covers loading, storing and clearing in one run.
    line->m_backMessages = "3: receipt()";
    line->m_backFlat = true;
    wxString ends;
    EXPECT_TRUE(Run(line.get(), [&](wxDialog& d) {
        ends = AsLinkDialog(d).GetGeneralPage()->ends->GetLabel();
        AX_LinkMessagesPanel* page = AsLinkDialog(d).GetMessagesPage();
        EXPECT_EQ(page->comingMessages->GetValue(), "3: receipt()");
        EXPECT_TRUE(page->comingProcedural->GetValue());
        page->goingMessages->SetValue("1: order()\n2: pay()");
        // The procedural box carries the Flat flag and the asynchronous box the Async flag. Both
        // are ticked together, so neither may switch the other off.
        page->goingProcedural->SetValue(true);
        page->goingAsynchronous->SetValue(true);
        page->comingMessages->SetValue("");
        page->comingProcedural->SetValue(false);
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(ends, "serves (shop ----> till)");
    EXPECT_EQ(line->m_toMessages, "1: order()\n2: pay()");
    EXPECT_TRUE(line->m_toFlat);
    EXPECT_TRUE(line->m_toAsync);
    // An emptied field must overwrite the old text and not count as unchanged.
    EXPECT_EQ(line->m_backMessages, "");
    EXPECT_FALSE(line->m_backFlat);
    // The asynchronous box of the returning direction was never touched, so it must not pick up
    // the tick of the going one.
    EXPECT_FALSE(line->m_backAsync);
    // Off the canvas the edited line keeps no arrows; the live link makes
    // them when the edit step copies the texts in.
    EXPECT_EQ(line->GetToArrow(), nullptr);
    EXPECT_EQ(line->GetBackArrow(), nullptr);
}

// The dialog opens on the page it was last confirmed on, with the focus in
// the field the page names: what the user types goes into it, and Enter in
// that multi-line field breaks the line, as in every multi-line field of the
// dialogs, instead of confirming the dialog from the check box above it.
TEST_F(LinkDialog, TypingOnOpeningGoesIntoTheFieldAndEnterBreaksTheLine)
{
    // Page 0 should focus the documentation and page 2 the going messages. Page 2 is the Messages
    // page only when a shape is passed, hence the line in both runs.
    for (const int page : {0, 2}) {
        AX_LinkDialog::SetRememberedPage(page);
        wxWindow* focused = nullptr;
        wxWindow* field = nullptr;
        bool openAfterEnter = false;
        EXPECT_TRUE(Run(line.get(), [&](wxDialog& d) {
            AX_LinkDialog& dialog = AsLinkDialog(d);
            field = page == 0 ? static_cast<wxWindow*>(dialog.GetGeneralPage()->documentation)
                              : dialog.GetMessagesPage()->goingMessages;
            // Focus changes arrive as events, so the queue is run several times before the focus
            // is read.
            for (int i = 0; i < 10; ++i)
                wxYield();
            focused = wxWindow::FindFocus();
            kvtest::TypeAsUser(d, "one\ntwo");
            // Had the line break confirmed the dialog, it would be hidden by now. The OK below is
            // pressed only if it is still open, so the dialog is not confirmed twice.
            openAfterEnter = d.IsShown();
            if (d.IsShown())
                PressButton(d, kDialogOK);
        })) << page;
        // Only the addresses are compared here; the windows are not used after their dialog has
        // closed.
        EXPECT_EQ(focused, field) << page;
        EXPECT_TRUE(openAfterEnter) << page;
    }
    EXPECT_EQ(wxString(link->m_documentation), "one\ntwo");
    EXPECT_EQ(line->m_toMessages, "one\ntwo");
}

TEST_F(LinkDialog, GeneralPageStoresStereotypeAndDocumentationOnOkOnly)
{
    // Cancel has to come first. Once OK has written to link and line, the checks for empty values
    // could no longer hold.
    for (int button : {kDialogCancel, kDialogOK}) {
        Run(line.get(), [button](wxDialog& d) {
            AX_LinkGeneralPanel* page = AsLinkDialog(d).GetGeneralPage();
            page->documentation->SetValue("Daily takings.");
            // The helper adds the entry and leaves it selected, as the OK run stores "audited"
            // without another choice being made.
            AX_DialogHelper().AddStereotypeToChoice("audited", page->stereotype);
            AsLinkDialog(d).GetDetailsPage()->lineColour->SetValue("0,128,0");
            AsLinkDialog(d).GetMessagesPage()->goingMessages->SetValue("1: count()");
            PressButton(d, button);
        });
        if (button == kDialogCancel) {
            EXPECT_TRUE(link->m_documentation.empty());
            EXPECT_TRUE(link->m_stereotype.empty());
            EXPECT_EQ(line->GetLineColourText(), "");
            EXPECT_EQ(line->m_toMessages, "");
        }
    }
    EXPECT_EQ(wxString(link->m_documentation), "Daily takings.");
    EXPECT_EQ(wxString(link->m_stereotype), "audited");
    EXPECT_EQ(line->GetLineColourText(), "0,128,0");
    EXPECT_EQ(line->m_toMessages, "1: count()");
}

// A profile stereotype hands its documentation, tagged values and
// constraints to the pages; the link takes them only on OK.
TEST_F(LinkDialog, ProfileStereotypeFillsThePagesAndReachesTheLinkOnOk)
{
    MClass carrier(MKind::Class, wxString());
    // The carrier is an unnamed class that bears the stereotype's name. It is declared outside the
    // loop, so it outlives both dialogs that receive a pointer to it.
    carrier.m_stereotype = "audited";
    carrier.SetDocumentation("Checked every evening.");
    carrier.SetTaggedValue("auditor", "head office");
    carrier.SetConstraint("closed before 18:00", true, false);
    for (int button : {kDialogCancel, kDialogOK}) {
        long tags = 0, constraints = 0;
        wxString documentation;
        Run(line.get(), [&](wxDialog& d) {
            AX_LinkDialog& dialog = AsLinkDialog(d);
            dialog.ApplyStereotype(&carrier);
            documentation = dialog.GetGeneralPage()->documentation->GetValue();
            tags = dialog.GetTagsPage()->GetList()->GetItemCount();
            constraints = dialog.GetConstraintsPage()->GetList()->GetItemCount();
            // While the dialog is open the pages already show the new values, but the link is
            // still empty: the pages edit values of their own.
            EXPECT_TRUE(link->m_documentation.empty());
            EXPECT_TRUE(link->m_taggedValues.empty());
            PressButton(d, button);
        });
        EXPECT_EQ(documentation, "Checked every evening.");
        EXPECT_EQ(tags, 1);
        EXPECT_EQ(constraints, 1);
        if (button == kDialogCancel) {
            EXPECT_TRUE(link->m_documentation.empty());
            EXPECT_TRUE(link->m_taggedValues.empty());
            EXPECT_TRUE(link->m_constraints.empty());
        }
    }
    EXPECT_EQ(wxString(link->m_documentation), "Checked every evening.");
    // An ASSERT, because the next line dereferences the tag.
    ASSERT_NE(link->FindTaggedValue("auditor"), nullptr);
    EXPECT_EQ(link->FindTaggedValue("auditor")->GetValue(), "head office");
    EXPECT_TRUE(link->HasConstraint("closed before 18:00"));
}

TEST_F(LinkDialog, WithoutAModelEndsReadNomodelAndNoStereotypeIsOffered)
{
    // This link is filed nowhere and has no ends set.
    MLink loose("loose");
    // The current model is global, so it is kept here and put back before anything else can need
    // it.
    MModel* model = MModel::Current();
    MModel::SetCurrent(nullptr);
    wxString ends;
    unsigned entries = 0;
    {
        // The dialog is built directly and never shown. The inner block destroys it while there is
        // still no model, before the old one returns.
        AX_LinkDialog dialog(frame, "Link", nullptr, &loose);
        // Called by hand, as the dialog is not run and the label and the choice must be filled
        // before they are read.
        dialog.TransferDataToWindow();
        ends = dialog.GetGeneralPage()->ends->GetLabel();
        entries = dialog.GetGeneralPage()->stereotype->GetCount();
    }
    MModel::SetCurrent(model);
    EXPECT_EQ(ends, "nomodel");
    // The choice keeps a single entry even when there is no model to supply stereotypes.
    EXPECT_EQ(entries, 1u);
}

} // namespace
