// The relationship dialog of generalizations, realizations, dependencies and
// extensions, associations, communication paths and flows: the pages and
// controls each kind gets, the ends text, what OK writes into the element and
// the line (label, guard, stereotype, elided flag, polymorphic flag,
// visibility, line colour), the end buttons, the two remembered pages and the
// diagnostic listing that OK keeps out of the documentation.

#include "LineDialogFixture.h"

#include "dialogs/AX_AssociationEndDialog.h"
#include "dialogs/AX_BrowseListDialog.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_GenerDetailsPanel.h"
#include "dialogs/AX_RelatGeneralPanel.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MPackage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using linetest::LineDialogFixture;

// Collects the titles in tab order, so one comparison checks both which pages exist and how they
// are arranged.
std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

// The position in this list is the page index that the tests below pass to SetSelection: Details
// is 1 and Constraints is 3. An extension has no Details page, so there Constraints is 2.
const std::vector<wxString> kFourPages = {"General", "Details", "Tags", "Constraints"};

// Runs the dialog without a modal loop, so a test can set controls, press a button and check the
// element in straight-line code. The returned pointer owns the dialog, and its scope decides when
// the window goes away.
class RelationshipDialog : public LineDialogFixture
{
protected:
    // A dialog shown modeless over the element and line.
    std::unique_ptr<AX_RelationshipDialog> Open(MElement* element,
                                                AX_BaseRelationshipShape* line = nullptr,
                                                const wxString& title = "t")
    {
        // The frame is only the window parent. Deleting the dialog through the unique_ptr also
        // takes it off the frame's list of children.
        auto dialog = std::make_unique<AX_RelationshipDialog>(frame, title, line, element);
        dialog->Show();
        // The load is asked for explicitly, so the controls hold the element's values by the time
        // the caller reads them.
        dialog->TransferDataToWindow();
        return dialog;
    }
};

// --- what each kind gets ---

struct KindCase
{
    // Streamed into each failure message, because the checks are shared by all the kinds.
    const char* what;
    int kind;
    // Part of what selects the dialog: a Dependency with the stereotype "extension" gets another
    // title and page set than a plain Dependency.
    const char* stereotype;
    const char* title;
    std::vector<wxString> pages;
    // The flags say whether a control exists at all. The panel leaves the pointer null for a
    // control the kind does not get.
    bool guard;
    // Covers the stereotype choice and the profile button together, which are present or absent as
    // a pair.
    bool stereotypeRow;
    bool endButtons;
    // True when the Details page is the AX_GenerDetailsPanel subclass. False covers both the plain
    // details panel and having no such page.
    bool generalizationDetails;
};

// Needs no Open of its own, since its dialogs come from the dispatcher through the scripted run.
class RelationshipKinds : public LineDialogFixture, public ::testing::WithParamInterface<KindCase>
{
};

// Only reads the dialog, and uses EXPECT throughout, so one run reports every mismatch of a kind
// and the caller still gets to press Cancel.
void ExpectControls(AX_RelationshipDialog& dialog, const KindCase& c, bool withLine)
{
    AX_RelatGeneralPanel& general = *dialog.GetGeneralPage();
    EXPECT_EQ(dialog.GetTitle(), c.title) << c.what;
    EXPECT_EQ(PageTitles(*dialog.GetNotebook()), c.pages) << c.what;
    EXPECT_EQ(general.guard != nullptr, c.guard) << c.what;
    EXPECT_EQ(general.stereotype != nullptr, c.stereotypeRow) << c.what;
    EXPECT_EQ(general.profile != nullptr, c.stereotypeRow) << c.what;
    EXPECT_EQ(general.sourceEnd != nullptr, c.endButtons) << c.what;
    EXPECT_EQ(general.targetEnd != nullptr, c.endButtons) << c.what;
    // A dynamic_cast of a null pointer gives null, so an extension, which has no Details page,
    // passes here with false on both sides.
    EXPECT_EQ(dynamic_cast<AX_GenerDetailsPanel*>(dialog.GetDetailsPage()) != nullptr,
              c.generalizationDetails)
        << c.what;
    // The table has no column for this box, so a kind without it is simply skipped. Where it
    // exists it edits the line, not the element, and therefore is enabled only when a line was
    // passed in.
    if (general.elided) {
        EXPECT_EQ(general.elided->IsEnabled(), withLine) << c.what;
        // A new line is elided; from the tree the box stays unchecked.
        EXPECT_EQ(general.elided->GetValue(), withLine) << c.what;
    }
    // The page titles compared above already prove whether Details exists, so a null page is not
    // an error here. The colour belongs to the line and follows the same rule as the elided box.
    if (AX_RelationshipDetailsPanel* details = dialog.GetDetailsPage()) {
        EXPECT_EQ(details->lineColour->IsEnabled(), withLine) << c.what;
    }
    // The expected text is the same for every kind, so it depends on the name and the end classes
    // that DrawRelationship gives its elements.
    EXPECT_EQ(general.ends->GetLabel(), "places (Order ----> Customer)") << c.what;
}

// The dispatcher gives each kind its dialog, from the tree and from the line.
TEST_P(RelationshipKinds, GetTheirPagesAndControls)
{
    const KindCase& c = GetParam();
    // One drawing serves both rounds. That works because each round is cancelled and must leave
    // the relationship as it found it.
    Drawn drawn = DrawRelationship(c.kind, c.stereotype);
    // Taken after the drawing, so the comparison at the end covers only what the dialogs did.
    const std::string before = SavedBytes();
    for (bool withLine : {false, true}) {
        // Each round has its own script with one expected dialog. It must exist before the edit
        // call below, which opens the dialog.
        ScriptedDialogs dialogs;
        dialogs.Expect(c.title, [&](wxDialog& shown) {
            // A reference cast throws when the dispatcher opened some other dialog class, so a
            // wrong dialog fails the test at once.
            auto& dialog = dynamic_cast<AX_RelationshipDialog&>(shown);
            ExpectControls(dialog, c, withLine);
            PressButton(dialog, kDialogCancel);
        });
        // The line goes through its handler and the element through the helper. Both must report a
        // cancelled dialog as false.
        if (withLine)
            EXPECT_FALSE(HandlerOf(drawn.line).EditProperties(""));
        else
            EXPECT_FALSE(AX_DialogHelper().EditElementProperties(drawn.relationship));
    }
    // The two checks complement each other: no command may be submitted, and the saved bytes would
    // also show a change written past the command processor.
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(SavedBytes(), before);
}

// The four flags read in the order guard, stereotype row, end buttons, generalization details. The
// association's false, true, true, false thus means no guard, a stereotype row, end buttons and
// the plain details page.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelationshipKinds,
    ::testing::Values(
        KindCase{"generalization", MKind::Generalization, "", "Generalization", kFourPages, false,
                 true, false, true},
        KindCase{"realization", MKind::Realization, "", "Realization", kFourPages, false, true,
                 false, true},
        KindCase{"dependency", MKind::Dependency, "", "Dependency", kFourPages, false, true,
                 false, false},
        KindCase{"extension", MKind::Dependency, "extension", "Extension",
                 {"General", "Tags", "Constraints"}, false, false, false, false},
        KindCase{"association", MKind::Association, "", "Association", kFourPages, false, true,
                 true, false},
        KindCase{"communication path", MKind::CommunicationPath, "", "CommunicationPath",
                 kFourPages, false, true, false, false},
        KindCase{"control flow", MKind::ControlFlow, "", "Control flow", kFourPages, true, true,
                 false, false},
        KindCase{"object flow", MKind::ObjectFlow, "", "Object flow", kFourPages, true, true,
                 false, false}));

TEST_F(RelationshipDialog, ReadOnlyExtensionKeepsTheMarkInItsTitle)
{
    // The caller's title names the wrong kind on purpose. The dialog has to swap that word for
    // "Extension" and keep the rest, including both blanks before the bracket.
    auto dialog = Open(Extension("Timed", "Class"), nullptr, "Dependency  (readonly)");
    EXPECT_EQ(dialog->GetTitle(), "Extension  (readonly)");
}

// --- the ends text ---

struct EndsCase
{
    const char* what;
    const char* name;
    // Makes the target uuid point at nothing, which the text has to show as "?".
    bool missingTarget;
    const char* ends;
};

// RelationshipDialog already is a test fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second ::testing::Test base.
class EndsText : public RelationshipDialog, public ::testing::WithParamInterface<EndsCase>
{
};

TEST_P(EndsText, NamesTheRelationshipAndItsEnds)
{
    const EndsCase& c = GetParam();
    MClass* order = Class("Order");
    MClass* customer = Class("Customer");
    // Relate returns the general element type, while the target uuid is a member of MDependency.
    auto* dependency = dynamic_cast<MDependency*>(Relate(MKind::Dependency, order, customer, c.name));
    ASSERT_NE(dependency, nullptr);
    // Has to happen before Open, since the ends text is read from the freshly opened dialog. No
    // element of the model carries this uuid, so the lookup of the target fails.
    if (c.missingTarget)
        dependency->m_targetUuid = "kv:00000000-0000-0000-0000-00000000dead";
    auto dialog = Open(dependency);
    EXPECT_EQ(dialog->GetGeneralPage()->ends->GetLabel(), c.ends) << c.what;
}

// The unnamed case also fixes the spacing: without a name the text starts directly with the
// bracket and has no leading blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndsText,
    ::testing::Values(EndsCase{"named", "uses", false, "uses (Order ----> Customer)"},
                      EndsCase{"without a name", "", false, "(Order ----> Customer)"},
                      EndsCase{"a missing end", "uses", true, "uses (Order ----> ?)"}));

TEST_F(RelationshipDialog, AnEndWhoseNameIsAmbiguousIsQualified)
{
    auto* sales = File(new MPackage("Sales"));
    auto* stock = File(new MPackage("Stock"));
    MClass* order = Class("Order", sales);
    // Order exists once and stays plain, while Item exists in both Sales and Stock, so the short
    // name alone would not tell which one is meant.
    MClass* item = Class("Item", sales);
    Class("Item", stock);
    auto dialog = Open(Relate(MKind::Dependency, order, item));
    const wxString ends = dialog->GetGeneralPage()->ends->GetLabel();
    // Only the start, the difference from the short form and the package name are checked, which
    // leaves the exact spelling of the qualified name open.
    EXPECT_TRUE(ends.StartsWith("(Order ----> ")) << ends;
    EXPECT_NE(ends, "(Order ----> Item)");
    EXPECT_TRUE(ends.Contains("Sales")) << ends;
}

TEST_F(RelationshipDialog, WithoutAModelTheEndsReadNomodelAndTheTextsStillSave)
{
    // The flow lives on the stack and belongs to no model, so it outlives the dialog and can be
    // read after the model is back.
    MActivityEdge flow(MKind::ControlFlow, "next");
    // SetCurrent hands back the previous model, which is restored below. Keep to EXPECT in
    // between: a failing ASSERT would return from the test and leave no current model behind.
    MModel* model = MModel::SetCurrent(nullptr);
    {
        auto dialog = Open(&flow);
        EXPECT_EQ(dialog->GetGeneralPage()->ends->GetLabel(), "nomodel");
        // With no model to collect stereotypes from, a single entry remains. The next test needs a
        // second one and adds an extension to get it.
        EXPECT_EQ(dialog->GetGeneralPage()->stereotype->GetCount(), 1u);
        // The square brackets are part of the typed text and must come back unchanged.
        dialog->GetGeneralPage()->guard->SetValue("[ready]");
        PressButton(*dialog, kDialogOK);
    }
    MModel::SetCurrent(model);
    EXPECT_EQ(wxString(flow.m_guard), "[ready]");
}

// --- what OK and Cancel write ---

TEST_F(RelationshipDialog, OkWritesLabelGuardStereotypeAndDocumentationCancelNothing)
{
    MClass* order = Class("Order");
    MClass* customer = Class("Customer");
    auto* flow = dynamic_cast<MActivityEdge*>(Relate(MKind::ObjectFlow, order, customer, "ship"));
    flow->m_guard = "paid";
    // Gives the object flow a stereotype to offer, so the choice has an entry at index 1.
    Extension("Batched", "ObjectFlow");
    wxString chosen;
    // Cancel goes first and the same edits are repeated for OK. If Cancel had written anything,
    // the second dialog would no longer show the guard "paid".
    for (int button : {kDialogCancel, kDialogOK}) {
        auto dialog = Open(flow);
        AX_RelatGeneralPanel& general = *dialog->GetGeneralPage();
        EXPECT_EQ(general.guard->GetValue(), "paid");
        general.label->SetValue(" send ");
        general.guard->SetValue("paid && packed");
        // Fatal on purpose, because the next line reads entry 1 and would be out of range in a
        // shorter list.
        ASSERT_GT(general.stereotype->GetCount(), 1u);
        chosen = general.stereotype->GetString(1);
        kvtest::ChooseEntry(*general.stereotype, chosen);
        general.documentation->SetValue("Goods leave.");
        PressButton(*dialog, button);
    }
    // The label is taken as typed, blanks included.
    EXPECT_EQ(flow->GetName(), " send ");
    EXPECT_EQ(wxString(flow->m_guard), "paid && packed");
    EXPECT_EQ(wxString(flow->m_stereotype), chosen);
    EXPECT_EQ(wxString(flow->m_documentation), "Goods leave.");
}

TEST_F(RelationshipDialog, RelationshipsSharingALabelKeepIt)
{
    MClass* order = Class("Order");
    MClass* customer = Class("Customer");
    Relate(MKind::Dependency, order, customer, "uses");
    // Starts without a name and runs the other way, from Customer to Order, so the label is the
    // only thing the two dependencies come to share.
    MElement* second = Relate(MKind::Dependency, customer, order);
    auto dialog = Open(second);
    // The duplicate must be taken as typed, neither refused nor made unique by a suffix.
    dialog->GetGeneralPage()->label->SetValue("uses");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(second->GetName(), "uses");
}

TEST_F(RelationshipDialog, ElidedReachesTheLineOnlyOnOk)
{
    Drawn drawn = DrawRelationship(MKind::Association);
    // A precondition of the test: if the line started out not elided, clearing the box would
    // change nothing and prove nothing.
    ASSERT_TRUE(drawn.line->IsElided());
    for (int button : {kDialogCancel, kDialogOK}) {
        auto dialog = Open(drawn.relationship, drawn.line);
        // In the OK round this also shows that the cancelled round did not reach the line.
        ASSERT_TRUE(dialog->GetGeneralPage()->elided->GetValue());
        dialog->GetGeneralPage()->elided->SetValue(false);
        PressButton(*dialog, button);
        EXPECT_EQ(drawn.line->IsElided(), button == kDialogCancel);
    }
}

TEST_F(RelationshipDialog, GeneralizationDetailsWritePolymorphicVisibilityAndLineColour)
{
    Drawn drawn = DrawRelationship(MKind::Generalization);
    // The stored visibility is one more than the index in the choice, so 3 selects the entry at
    // index 2, "private".
    drawn.relationship->m_visibility = 3;
    for (int button : {kDialogCancel, kDialogOK}) {
        auto dialog = Open(drawn.relationship, drawn.line);
        auto* details = dynamic_cast<AX_GenerDetailsPanel*>(dialog->GetDetailsPage());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->visibility->GetStringSelection(), "private");
        // Still unchecked in the second round, although the first one ticked it and was cancelled.
        EXPECT_FALSE(details->polymorphic->GetValue());
        details->polymorphic->SetValue(true);
        // Index 3 is stored as 4, which is the value expected after OK.
        details->visibility->SetSelection(3);
        details->lineColour->SetValue("10,20,30");
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(drawn.relationship->m_isPolymorphic, kept);
        EXPECT_EQ(drawn.relationship->m_visibility, kept ? 4 : 3);
        // The line starts without a colour text of its own, so an empty string after Cancel means
        // it is untouched.
        EXPECT_EQ(drawn.line->GetLineColourText(), kept ? "10,20,30" : "");
    }
    // An emptied colour gives the line its class's colour again.
    auto dialog = Open(drawn.relationship, drawn.line);
    auto* details = dialog->GetDetailsPage();
    EXPECT_EQ(details->lineColour->GetValue(), "10,20,30");
    details->lineColour->SetValue("");
    PressButton(*dialog, kDialogOK);
    // Both the text and the style are checked, since clearing the field must also end the line's
    // custom style and not just blank its text.
    EXPECT_EQ(drawn.line->GetLineColourText(), "");
    EXPECT_FALSE(drawn.line->GetStyle().IsCustom());
}

// The keyboard runs from "Polymorphic" to "set" on the generalization's page.
TEST_F(RelationshipDialog, GeneralizationDetailsStartWithPolymorphicAndEndWithSet)
{
    // A realization is used because it gets the same AX_GenerDetailsPanel as a generalization.
    Drawn drawn = DrawRelationship(MKind::Realization);
    auto dialog = Open(drawn.relationship, drawn.line);
    auto* details = dynamic_cast<AX_GenerDetailsPanel*>(dialog->GetDetailsPage());
    ASSERT_NE(details, nullptr);
    // The window names WFIRST and WLAST mark the two ends of the keyboard run, so a control added
    // before or after these two has to take the name over.
    EXPECT_EQ(FindNamedUnder(details, "WFIRST"), details->polymorphic);
    EXPECT_EQ(FindNamedUnder(details, "WLAST"), details->setColour);
    // Nothing overlaps: the rows stand one below the other.
    dialog->GetNotebook()->SetSelection(1);
    // The rectangles below mean something only once the sizers have placed the controls, so the
    // layout is forced first.
    details->Layout();
    // The bottom of a wxRect is the last pixel row inside it: a control at 10 with height 20 ends
    // at 29, and a next row starting at 30 passes.
    EXPECT_LE(details->polymorphic->GetRect().GetBottom(), details->visibility->GetRect().GetTop());
    EXPECT_LE(details->visibility->GetRect().GetBottom(), details->lineColour->GetRect().GetTop());
}

// The end buttons edit the ends inside the dialog's element: a confirmed end
// change stays only when the relationship dialog is confirmed too.
TEST_F(RelationshipDialog, EndButtonsEditTheEndsInsideTheDialogsElement)
{
    MClass* order = Class("Order");
    MClass* customer = Class("Customer");
    auto* association =
        dynamic_cast<MAssociation*>(Relate(MKind::Association, order, customer, "places"));
    association->m_end1.m_name = "buyer";
    association->m_end2.m_name = "bought";
    // Builds the answer to one end dialog. The role is copied into the inner lambda because that
    // runs later, when the caller's temporary string is already gone.
    auto rename = [](const wxString& role) {
        return [role](wxDialog& shown) {
            auto& end = dynamic_cast<AX_AssociationEndDialog&>(shown);
            end.GetGeneralPage()->role->SetValue(role);
            PressButton(end, kDialogOK);
        };
    };
    // Both end dialogs are confirmed in each round, so the button of the outer dialog alone
    // decides whether the new role names last.
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        // The script lists source before target, the same order in which the buttons are pressed
        // below.
        dialogs.Expect("AssociationEnd - SOURCE", rename("client"))
            .Expect("AssociationEnd - TARGET", rename("purchase"));
        auto dialog = Open(association);
        PressButton(*dialog->GetGeneralPage(), AX_RelatGeneralPanel::kSourceEndId);
        PressButton(*dialog->GetGeneralPage(), AX_RelatGeneralPanel::kTargetEndId);
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(association->m_end1.GetName(), kept ? "client" : "buyer");
        EXPECT_EQ(association->m_end2.GetName(), kept ? "purchase" : "bought");
    }
}

// --- remembered pages ---

TEST_F(RelationshipDialog, PagesAreRememberedPerPageSet)
{
    // Three relationships, but two page sets: the generalization and the dependency share the
    // four-page set, while the extension has its own with three pages.
    Drawn drawn = DrawRelationship(MKind::Generalization);
    MElement* extension = Extension("Timed", "Class");
    MElement* dependency = Relate(MKind::Dependency, drawn.to, drawn.from);
    {
        auto dialog = Open(drawn.relationship, drawn.line);
        // OK stores index 3 for the four-page set.
        dialog->GetNotebook()->SetSelection(3);
        PressButton(*dialog, kDialogOK);
    }
    {
        auto dialog = Open(extension);
        // The 3 just stored belongs to the other set, so the extension opens on its first page.
        EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
        dialog->GetNotebook()->SetSelection(2);
        PressButton(*dialog, kDialogOK);
    }
    {
        // Another kind than the generalization, yet it opens on the page that one left. The title
        // is compared because Constraints has a different index in each set.
        auto dialog = Open(dependency);
        EXPECT_EQ(dialog->GetNotebook()->GetPageText(dialog->GetNotebook()->GetSelection()),
                  "Constraints");
        // Cancel keeps the remembered page.
        dialog->GetNotebook()->SetSelection(1);
        PressButton(*dialog, kDialogCancel);
    }
    // True selects the four-page set and false the extension's set. The value is still 3, not the
    // 1 that was selected before Cancel.
    EXPECT_EQ(AX_RelationshipDialog::RememberedPage(true), 3);
    auto dialog = Open(extension);
    EXPECT_EQ(dialog->GetNotebook()->GetPageText(dialog->GetNotebook()->GetSelection()),
              "Constraints");
}

// An index the dialog's pages do not reach is forgotten for both sets.
TEST_F(RelationshipDialog, AnIndexPastThePagesResetsBoth)
{
    MElement* extension = Extension("Timed", "Class");
    // The extension's last index is 2, so 3 is one too far. The other set gets 2, which would be
    // valid there, to show that it is cleared as well.
    AX_RelationshipDialog::SetRememberedPage(false, 3);
    AX_RelationshipDialog::SetRememberedPage(true, 2);
    auto dialog = Open(extension);
    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), 0);
    EXPECT_EQ(AX_RelationshipDialog::RememberedPage(false), 0);
    EXPECT_EQ(AX_RelationshipDialog::RememberedPage(true), 0);
}

// --- the profile stereotype and the diagnostic listing ---

TEST_F(RelationshipDialog, ProfileStereotypeFillsThePagesAndCancelKeepsTheElement)
{
    // Filled by Extension with the class that stands for the stereotype. Its documentation and
    // tagged value are what the dialog later copies.
    MClass* timed = nullptr;
    Extension("Timed", "Dependency", &timed);
    timed->SetDocumentation("Has a deadline.");
    timed->SetTaggedValue("deadline", "1d");
    MElement* dependency = Relate(MKind::Dependency, Class("A"), Class("B"));
    dependency->SetDocumentation("Own words.");
    // Answers the browse dialog. A failing ASSERT leaves only this lambda, without pressing OK,
    // and the test then goes on to its own checks.
    auto pickTimed = [](wxDialog& shown) {
        auto& list = *dynamic_cast<AX_BrowseListDialog&>(shown).GetList();
        ASSERT_NE(list.FindString("Timed"), wxNOT_FOUND);
        list.SetSelection(list.FindString("Timed"));
        PressButton(shown, kDialogOK);
    };
    for (int button : {kDialogCancel, kDialogOK}) {
        ScriptedDialogs dialogs;
        dialogs.Expect("Profile / Stereotype", pickTimed);
        auto dialog = Open(dependency);
        PressButton(*dialog->GetGeneralPage(), AX_RelatGeneralPanel::kProfileId);
        // The picked stereotype fills the pages at once, before either button, so these checks
        // hold in both rounds. Its text replaces "Own words." in the field only.
        EXPECT_EQ(dialog->GetGeneralPage()->documentation->GetValue(), "Has a deadline.");
        EXPECT_EQ(dialog->GetTagsPage()->GetList()->GetItemCount(), 1);
        EXPECT_EQ(dialog->GetGeneralPage()->stereotype->GetStringSelection(), "Timed");
        PressButton(*dialog, button);
        const bool kept = button == kDialogOK;
        EXPECT_EQ(wxString(dependency->m_documentation), kept ? "Has a deadline." : "Own words.");
        // The element had no tagged values. Only OK brings over the one named "deadline".
        EXPECT_EQ(dependency->m_taggedValues.size(), kept ? 1u : 0u);
        EXPECT_EQ(wxString(dependency->m_stereotype), kept ? "Timed" : "");
    }
}

TEST_F(RelationshipDialog, DiagnosticListingIsReadOnlyAndOkKeepsTheDocumentation)
{
    // This user name switches the documentation field to the listing, so it must be set before the
    // dialog is opened.
    m_settings.userName = AX_ConfigRec::kDiagnosticUserName;
    Drawn drawn = DrawRelationship(MKind::Association);
    drawn.relationship->SetDocumentation("Orders are placed.");
    {
        auto dialog = Open(drawn.relationship, drawn.line);
        AX_TextCtrl* field = dialog->GetGeneralPage()->documentation;
        const wxString shown = field->GetValue();
        // The relationship's uuid is expected twice, under shape.muuid and getmel.uuid. Only the
        // start and the end of the listing are compared, so entries in between may change.
        EXPECT_TRUE(shown.StartsWith("suuid=" + drawn.line->GetId() + "\nshape.muuid=" +
                                     drawn.relationship->GetUuid() + "\ngetmel.uuid=" +
                                     drawn.relationship->GetUuid() + ", places\nmetaelem.uuid="))
            << shown;
        EXPECT_TRUE(shown.EndsWith("---shapeends---\nfromsuuid=" + drawn.line->GetFrom()->GetId() +
                                   "\ntotosuuid=" + drawn.line->GetTo()->GetId()))
            << shown;
        EXPECT_FALSE(field->IsEditable());
        // The field now holds the listing, so an OK that saved it like ordinary text would
        // overwrite "Orders are placed."
        PressButton(*dialog, kDialogOK);
    }
    EXPECT_EQ(wxString(drawn.relationship->m_documentation), "Orders are placed.");
    // Opened without a line, so the part about the shape is missing and the listing starts with
    // the line break before metaelem.uuid.
    auto dialog = Open(drawn.relationship);
    EXPECT_TRUE(dialog->GetGeneralPage()->documentation->GetValue().StartsWith(
        "\nmetaelem.uuid=" + drawn.relationship->GetUuid() + ", places\nmetaelem.ownerid="));
}

} // namespace
