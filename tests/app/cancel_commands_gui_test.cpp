// Cancel cancels: every command that asks a question, a name or a file stops
// when the user answers with Cancel (or Escape, or No where No means "do not"),
// and leaves the model and the open diagrams exactly as they were.

#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/MContainer.h"

#include <gtest/gtest.h>

#include <functional>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

struct ModelState
{
    wxString rootUuid;
    int elements = 0;
    std::vector<wxString> openDiagrams;
    bool operator==(const ModelState&) const = default;
};

struct CancelCase
{
    const char* name;
    int command;
    // Expects the command's questions, the last one answered with cancel.
    std::function<void()> expect;
};

void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.name;
}

const wxString kDiscardQuestion =
    "Are you sure you want to discard changes to the current diagram?\n"
    "(model changes are not discarded)\n";
const wxString kLegacyNote =
    "Please note this is only a semi-automatic tool to help migrating to the\n"
    "new XMI based model system. Only use case, class, package and component diagrams\n"
    "are supported, some details may not be converted.\n";

// The name question of New Diagram for the kind, cancelled.
std::function<void()> NameCancelled(int kind)
{
    return [kind] {
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", kind - 1);
        ThePrompt().ExpectText("Enter name", "New " + DiagramKindName(kind), "", false);
    };
}

class CancelledCommand : public Shell, public ::testing::WithParamInterface<CancelCase>
{
protected:
    ModelState State() const
    {
        MModel* model = Models()->GetModel();
        ModelState state;
        state.rootUuid = model ? model->GetRoot()->GetUuid() : wxString();
        state.elements = model ? CountElements(model->GetRoot()) : 0;
        state.openDiagrams = DiagramManager()->GetOpenDiagramUuids();
        return state;
    }
};

TEST_P(CancelledCommand, LeavesTheModelAndTheDiagramsAsTheyWere)
{
    const CancelCase c = GetParam();
    ASSERT_TRUE(StartQuietly());
    ASSERT_TRUE(NewDiagramFromMenu(Frame(), DiagramKind::Class, "Kept"));
    const ModelState before = State();

    c.expect();
    SendMenu(Frame(), c.command);
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(State(), before);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, CancelledCommand,
    ::testing::Values(
        CancelCase{"NewDiagramKind", CommandId::kNewDiagram,
                   [] { ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", -1); }},
        // Profile diagrams belong under ProfileView or a profile: choosing
        // the kind elsewhere says so and makes nothing.
        CancelCase{"NewProfileDiagramOutsideAProfile", CommandId::kNewDiagram,
                   [] {
                       ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram",
                                                DiagramKind::Profile - 1);
                       ThePrompt().ExpectMessage(
                           "A profile diagram can only be added under ProfileView or a profile.\n",
                           "Hint");
                   }},
        CancelCase{"NewClassDiagramName", CommandId::kNewDiagram,
                   NameCancelled(DiagramKind::Class)},
        // A sequence diagram needs a collaboration to own it: none is added.
        CancelCase{"NewSequenceDiagramName", CommandId::kNewDiagram,
                   NameCancelled(DiagramKind::Sequence)},
        CancelCase{"NewStateMachineDiagramName", CommandId::kNewDiagram,
                   NameCancelled(DiagramKind::StateMachine)},
        CancelCase{"DiscardDiagram", CommandId::kDiscardDiagram,
                   [] { ThePrompt().ExpectMessage(kDiscardQuestion, "Discard diagram", wxCANCEL); }},
        CancelCase{"DeleteDiagram", CommandId::kDeleteDiagram,
                   [] {
                       ThePrompt().ExpectMessage(
                           "Are you sure you want to delete the current diagram?\n",
                           "Delete diagram", wxNO);
                   }},
        CancelCase{"ImportLegacyProjectFile", CommandId::kImportLegacyProject,
                   [] {
                       ThePrompt().ExpectMessage(kLegacyNote, "Import legacy 2.x project");
                       ThePrompt().ExpectFile("Import Korvanta 2.x project to model", "");
                   }},
        CancelCase{"ImportLegacyProjectSaveQuestion", CommandId::kImportLegacyProject,
                   [] {
                       ThePrompt().ExpectMessage(kLegacyNote, "Import legacy 2.x project");
                       ThePrompt().ExpectFile("Import Korvanta 2.x project to model",
                                              kvtest::DataFile("legacy/Demo/Demo.kpf"));
                       ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?",
                                                 "Close model", wxCANCEL);
                   }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// Escape in the name box means cancel; OK with an empty name takes the
// kind's default name.
TEST_F(Shell, NewDiagramWithAnEmptyNameTakesTheDefaultName)
{
    ASSERT_TRUE(StartQuietly());
    ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", DiagramKind::Component - 1);
    ThePrompt().ExpectText("Enter name", "New Component Diagram", "");
    SendMenu(Frame(), CommandId::kNewDiagram);
    AX_Diagram* diagram = DiagramManager()->GetCurrentDiagram();
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->GetName(), "NewComponentDiagram");
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

} // namespace
} // namespace shelltest
