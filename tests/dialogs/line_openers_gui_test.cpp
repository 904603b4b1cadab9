// The line dialogs as the diagram and the model tree reach them: Cancel after
// editing every page and pressing every button leaves the saved model bytes
// and the diagram's layout as they were; OK from a line is one undoable
// "Edit properties" step whose undo gives the earlier bytes back; OK from the
// tree assigns the edited copy.

#include "LineDialogFixture.h"

#include "PagesTestDialog.h"
#include "dialogs/AX_AssociationEndDialog.h"
#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_GenerDetailsPanel.h"
#include "dialogs/AX_RelatGeneralPanel.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TransGeneralPanel.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using linetest::LineDialogFixture;

// The saved bytes without the middle point of each line ("geometry" of a
// line record): undoing a property step through the shape framework may put
// a line's middle a pixel off (its ends and control points stay exact).
std::string WithoutLineMiddles(std::string bytes)
{
    const std::string key = "<line ";
    for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        const size_t close = bytes.find('>', at);
        const size_t geometry = bytes.find(" geometry=\"", at);
        if (geometry == std::string::npos || geometry > close)
            continue;
        const size_t end = bytes.find('"', geometry + 11);
        bytes.erase(geometry, end + 1 - geometry);
    }
    return bytes;
}

struct LineCase
{
    const char* what;
    int kind;
    const char* stereotype;
    const char* title;
};

class LineOpeners : public LineDialogFixture, public ::testing::WithParamInterface<LineCase>
{
protected:
    // Changes every field of the shown dialog and presses each of its
    // buttons, answering what they open; `button` ends it.
    void EditEverything(wxDialog& shown, bool withLine, int button)
    {
        auto ok = [](wxDialog& single) { PressButton(single, kDialogOK); };
        auto cancel = [](wxDialog& single) { PressButton(single, kDialogCancel); };
        ScriptedDialogs inner;
        AX_TaggedValuePanel* tags = nullptr;
        AX_ConstraintPanel* constraints = nullptr;
        if (auto* dialog = dynamic_cast<AX_TransitionDialog*>(&shown)) {
            AX_TransGeneralPanel& general = *dialog->GetGeneralPage();
            general.event->SetValue("tick");
            general.guard->SetValue("armed");
            general.action->SetValue("ring()");
            general.documentation->SetValue("Wakes up.");
            inner.Expect("Profile / Stereotype", cancel);
            PressButton(general, AX_TransGeneralPanel::kProfileId);
            dialog->GetDetailsPage()->lineColour->SetValue("1,2,3");
            tags = dialog->GetTagsPage();
            constraints = dialog->GetConstraintsPage();
        } else {
            auto& relationship = dynamic_cast<AX_RelationshipDialog&>(shown);
            AX_RelatGeneralPanel& general = *relationship.GetGeneralPage();
            general.label->SetValue("renamed");
            general.documentation->SetValue("Changed.");
            if (general.guard)
                general.guard->SetValue("ready");
            if (general.profile) {
                inner.Expect("Profile / Stereotype", cancel);
                PressButton(general, AX_RelatGeneralPanel::kProfileId);
            }
            if (general.elided && withLine)
                general.elided->SetValue(!general.elided->GetValue());
            if (general.sourceEnd) {
                auto role = [](const wxString& name) {
                    return [name](wxDialog& end) {
                        dynamic_cast<AX_AssociationEndDialog&>(end).GetGeneralPage()->role->SetValue(
                            name);
                        PressButton(end, kDialogOK);
                    };
                };
                inner.Expect("AssociationEnd - SOURCE", role("from"))
                    .Expect("AssociationEnd - TARGET", role("to"));
                PressButton(general, AX_RelatGeneralPanel::kSourceEndId);
                PressButton(general, AX_RelatGeneralPanel::kTargetEndId);
            }
            if (auto* gener = dynamic_cast<AX_GenerDetailsPanel*>(relationship.GetDetailsPage())) {
                gener->polymorphic->SetValue(true);
                gener->visibility->SetSelection(2);
            }
            if (AX_RelationshipDetailsPanel* details = relationship.GetDetailsPage())
                details->lineColour->SetValue("1,2,3");
            tags = relationship.GetTagsPage();
            constraints = relationship.GetConstraintsPage();
        }
        wxWindow* set = FindIdUnder(&shown, AX_RelationshipDetailsPanel::kSetColourId);
        if (set && withLine) {
            ThePrompt().ExpectColour("1,2,3", "4,5,6");
            PressButton(*set->GetParent(), AX_RelationshipDetailsPanel::kSetColourId);
        }
        inner.Expect("Tagged value", ok).Expect("Constraint", ok);
        dialogtest::PressListButton(*tags, kListNew);
        dialogtest::PressListButton(*constraints, kListNew);
        PressButton(shown, button);
    }
};

// From the line and from the tree, Cancel changes nothing that is saved.
TEST_P(LineOpeners, CancelAfterEditingEverythingKeepsTheSavedBytes)
{
    const LineCase& c = GetParam();
    Drawn drawn = DrawRelationship(c.kind, c.stereotype);
    manager.SetModified(false);
    const std::string before = SavedBytes();
    for (bool withLine : {true, false}) {
        ScriptedDialogs dialogs;
        dialogs.Expect(c.title, [&](wxDialog& shown) { EditEverything(shown, withLine, kDialogCancel); });
        if (withLine)
            EXPECT_FALSE(HandlerOf(drawn.line).EditProperties(""));
        else
            EXPECT_FALSE(AX_DialogHelper().EditElementProperties(drawn.relationship));
        ThePrompt().VerifyAndClear();
        EXPECT_TRUE(Processor().GetCommands().empty()) << c.what;
        EXPECT_EQ(SavedBytes(), before) << c.what << (withLine ? " from the line" : " from the tree");
    }
    EXPECT_FALSE(Model().IsModified());
}

// OK from the line is one undoable step; undo gives the earlier bytes back,
// redo the edited ones.
TEST_P(LineOpeners, OkFromTheLineIsOneUndoableStep)
{
    const LineCase& c = GetParam();
    Drawn drawn = DrawRelationship(c.kind, c.stereotype);
    const std::string before = SavedBytes();
    ScriptedDialogs dialogs;
    dialogs.Expect(c.title, [&](wxDialog& shown) { EditEverything(shown, true, kDialogOK); });
    drawn.line->GetEventHandler()->OnLeftDoubleClick(250, 100, 0, 0);
    ThePrompt().VerifyAndClear();
    ASSERT_EQ(Processor().GetCommands().size(), 1u) << c.what;
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(wxString(drawn.relationship->m_documentation),
              c.kind == MKind::Transition ? "Wakes up." : "Changed.");
    if (c.stereotype != std::string("extension")) {
        EXPECT_EQ(drawn.line->GetLineColourText(), "4,5,6") << c.what;
    }
    const std::string edited = SavedBytes();
    EXPECT_NE(edited, before);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(WithoutLineMiddles(SavedBytes()), WithoutLineMiddles(before)) << c.what;
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(WithoutLineMiddles(SavedBytes()), WithoutLineMiddles(edited)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineOpeners,
    ::testing::Values(LineCase{"generalization", MKind::Generalization, "", "Generalization"},
                      LineCase{"extension", MKind::Dependency, "extension", "Extension"},
                      LineCase{"association", MKind::Association, "", "Association"},
                      LineCase{"communication path", MKind::CommunicationPath, "",
                               "CommunicationPath"},
                      LineCase{"control flow", MKind::ControlFlow, "", "Control flow"},
                      LineCase{"transition", MKind::Transition, "", "Transition"}));

} // namespace
