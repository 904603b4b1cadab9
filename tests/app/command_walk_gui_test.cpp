// No command does nothing in silence: every entry of the main window's menus
// and of the menus of a diagram window of each of the fourteen kinds, and
// every tool of each kind's palette used on the canvas, either changes what
// the user sees (the model, the open diagrams, the shapes, the selection, the
// zoom, the chosen tool, the panes) or says something (a message, a question,
// a dialog, a status text). Questions and dialogs are answered with Cancel.

#include "ShellFixture.h"

#include "model/PathVariables.h"

#include "app/AX_HelpController.h"
#include "app/AX_MainPanes.h"
#include "app/AX_Toolbar.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramClipboard.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_Palette.h"
#include "diagrams/AX_PrintPreview.h"
#include "diagrams/DiagramWindows.h"
#include "model/MContainer.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxShape.h"
#include "support/ScriptedPrintDialogs.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/menu.h>

#include <algorithm>
#include <functional>
#include <map>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// What the user can see change.
struct Seen
{
    wxString rootUuid;
    int elements = 0;
    bool modified = false;
    std::vector<wxString> openDiagrams;
    wxString current;
    size_t shapes = 0;
    size_t selected = 0;
    int inZoom = 0;
    int outZoom = 0;
    bool inZoomActive = false;
    bool hideDetails = false;
    int clipboard = 0;
    bool treeVisible = false;
    wxString chosenTool;
    int toggledTool = 0;
    int previews = 0;
    bool helpShown = false;
    bool operator==(const Seen&) const = default;
};

// A dialog answered with Cancel.
void CancelDialog(wxDialog& dialog)
{
    dialog.SetReturnCode(wxID_CANCEL);
    dialog.Hide();
}

class CommandWalk : public Shell
{
protected:
    // The questions a command asks, each answered with Cancel (or "no
    // file"): the command has said something, and nothing changes.
    void ExpectCancelledQuestions(int id)
    {
        const wxString note =
            "Please note this is only a semi-automatic tool to help migrating to the\n"
            "new XMI based model system. Only use case, class, package and component diagrams\n"
            "are supported, some details may not be converted.\n";
        const std::map<int, std::function<void()>> scripts = {
            {CommandId::kOpenModel, [] { ThePrompt().ExpectFile("Open model", ""); }},
            {CommandId::kSaveModel, [] { ThePrompt().ExpectFile("Save model as", ""); }},
            {CommandId::kSaveModelAs, [] { ThePrompt().ExpectFile("Save model as", ""); }},
            {CommandId::kModelProperties, [this] { m_dialogs.Expect("Korvanta Model", CancelDialog); }},
            {CommandId::kOptions, [this] { m_dialogs.Expect("Options", CancelDialog); }},
            {CommandId::kAbout, [this] { m_dialogs.Expect("About Korvanta", CancelDialog); }},
            {CommandId::kBrowseDiagrams,
             [this] { m_dialogs.Expect("Browse Diagrams", CancelDialog); }},
            {CommandId::kGenerateDocument,
             [this] { m_dialogs.Expect("Generate Document", CancelDialog); }},
            {CommandId::kGenerateCode, [this] { m_dialogs.Expect("Generate Code", CancelDialog); }},
            {CommandId::kAnalyzeCode,
             [this] {
                 // A diagram analyses into the package that owns it.
                 AX_Diagram* diagram = DiagramManager()->GetCurrentDiagram();
                 MElement* owner = diagram ? diagram->GetOwnerElement() : nullptr;
                 if (owner && owner->GetKind() == MKind::Package)
                     m_dialogs.Expect("Analyze Code", CancelDialog);
                 else
                     ThePrompt().ExpectMessage("No package found!", "Error");
             }},
            {CommandId::kImportCode, [this] { m_dialogs.Expect("Import Code", CancelDialog); }},
            {CommandId::kNewDiagram,
             [] { ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", -1); }},
            {CommandId::kDiscardDiagram,
             [] {
                 ThePrompt().ExpectMessage(
                     "Are you sure you want to discard changes to the current diagram?\n"
                     "(model changes are not discarded)\n",
                     "Discard diagram", wxCANCEL);
             }},
            {CommandId::kFindElement,
             [] {
                 ThePrompt().ExpectText("Give element name as POSIX regex (e.g. .*myclass.*)",
                                        "Find Meta Element", "", false);
             }},
            {CommandId::kExportXmi,
             [] { ThePrompt().ExpectChoice("XMI version", "Export XMI", -1); }},
            {CommandId::kExportRose,
             [] { ThePrompt().ExpectFile("Export .MDL (Rose) from model", ""); }},
            {CommandId::kImportXmi, [] { ThePrompt().ExpectFile("Import XMI to model", ""); }},
            {CommandId::kImportRose,
             [] { ThePrompt().ExpectFile("Import .mdl (Rose) file to model", ""); }},
            {CommandId::kImportLegacyProject,
             [note] {
                 ThePrompt().ExpectMessage(note, "Import legacy 2.x project");
                 ThePrompt().ExpectFile("Import Korvanta 2.x project to model", "");
             }},
            {CommandId::kRunScript, [] { ThePrompt().ExpectFile("Run KorvantaScript", ""); }},
            {CommandId::kPageSetup, [this] { m_printDialogs.ExpectPageSetup(nullptr); }},
            {CommandId::kPrint,
             [this] {
                 if (Current())
                     m_printDialogs.ExpectPrintDialog({false, {}, {}});
             }},
            // Layout asks first; it is offered only where it can act.
            {CommandId::kLayoutDiagram,
             [] {
                 ThePrompt().ExpectMessage(
                     "Ready to layout diagram elements?\n",
                     "Layout diagram", wxCANCEL);
             }},
            {CommandId::kExportDiagram, [] { ThePrompt().ExpectFile("Export Diagram", ""); }},
            // Every open diagram goes to its export file; one whose folder
            // is missing says so.
            {CommandId::kExportAllDiagrams,
             [] {
                 for (AX_Diagram* diagram : DiagramManager()->GetOpenDocuments()) {
                     const wxFileName path(ExpandExportPath(diagram->GetExportFile()));
                     if (!wxDirExists(path.GetPath()))
                         ThePrompt().ExpectMessageContaining("File: ", "Diagram Export Failed");
                 }
             }},
            {CommandId::kDiagramProperties,
             [this] {
                 if (AX_Diagram* diagram = Current())
                     m_dialogs.Expect(diagram->GetKindName(), CancelDialog);
             }},
        };
        if (const auto found = scripts.find(id); found != scripts.end())
            found->second();
    }

    AX_Diagram* Current() const { return DiagramManager()->GetCurrentDiagram(); }
    AX_Palette* Palette() const { return DiagramWindows().GetPalette(); }
    AX_Toolbar* PaletteBar() const { return Frame()->GetPanes()->GetPaletteToolBar(); }

    Seen Look() const
    {
        Seen seen;
        if (MModel* model = Models()->GetModel()) {
            seen.rootUuid = model->GetRoot()->GetUuid();
            seen.elements = CountElements(model->GetRoot());
            seen.modified = model->IsModified();
        }
        seen.openDiagrams = DiagramManager()->GetOpenDiagramUuids();
        if (AX_Diagram* diagram = Current()) {
            seen.current = diagram->GetUuid();
            AX_DiagramView* view = diagram->GetDiagramView();
            for (wxShape* shape : *diagram->GetShapeList())
                if (IsPrimaryShape(shape))
                    ++seen.shapes;
            seen.selected = view->GetSelection().size();
            seen.inZoom = view->GetInZoom();
            seen.outZoom = view->GetOutZoom();
            seen.inZoomActive = view->IsInZoomActive();
            seen.hideDetails = diagram->GetHideDetails();
        }
        seen.clipboard = m_shell->GetServices()->GetClipboard()->GetShapeCount();
        seen.treeVisible = m_shell->GetServices()->GetSettings()->ptreeVisi;
        if (AX_Palette* palette = Palette())
            seen.chosenTool = palette->GetChosenToolName();
        seen.toggledTool = PaletteBar()->GetSelectedTool();
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<AX_PreviewFrame*>(window) && !window->IsBeingDeleted())
                ++seen.previews;
        AX_HelpController* help = m_shell->GetServices()->GetHelpController();
        seen.helpShown = help && help->GetHelpFrame() && help->GetHelpFrame()->IsShown();
        return seen;
    }

    // What was said since the count was taken: messages, questions and
    // dialogs, and status texts other than the empty one and the current
    // diagram's name.
    size_t Said() const
    {
        size_t said = ThePrompt().Shown().size() + m_dialogs.Titles().size() - m_dialogsBefore +
                      m_printDialogs.dialogsShown - m_printDialogsBefore;
        // The status field of the current diagram names it again after
        // many commands without telling anything new.
        std::vector<wxString> diagramStatus;
        for (const AX_Diagram* diagram : DiagramManager()->GetOpenDocuments())
            diagramStatus.push_back(DiagramKindAbbreviation(diagram->GetKind()) + " " +
                                    diagram->GetName());
        for (const wxString& text : ThePrompt().StatusTexts())
            if (!text.empty() &&
                std::find(diagramStatus.begin(), diagramStatus.end(), text) == diagramStatus.end())
                ++said;
        return said;
    }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxMilliSleep(2);
        }
    }

    // A new diagram of the kind under the root (a profile diagram in the
    // profile package) with one note on it, current and with nothing
    // selected.
    AX_Diagram* OpenDiagram(int kind, const wxString& name)
    {
        NewDiagramUnderRoot(Frame(), *Models()->GetModel(), kind, name);
        AX_Diagram* diagram = Current();
        if (!diagram)
            return nullptr;
        SendMenu(diagram->GetDiagramView()->GetFrame(), CommandId::kInsertNote);
        diagram->GetDiagramView()->OnCanvasLeftClick(60, 60, 0);
        Settle();
        return diagram;
    }

    // The walk starts each command from the same place: the model as it was
    // made, unmodified, its root selected in the tree, the diagram of the
    // kind (when one) open and current with nothing selected, the pointer
    // tool chosen. A command that closed or replaced what was there makes
    // it anew.
    wxFrame* Prepare(int kind)
    {
        MModel* model = Models()->GetModel();
        const bool sameModel = model && model->GetRoot()->GetUuid() == m_rootUuid;
        if (!sameModel) {
            if (model)
                Models()->SetModified(false);
            if (!model || !Models()->NewModel(false))
                return nullptr;
            m_rootUuid = Models()->GetModel()->GetRoot()->GetUuid();
            DiagramManager()->RefreshAll();
            m_diagramUuid.clear();
            m_otherUuid.clear();
        }
        if (kind) {
            if (m_otherUuid.empty() || !DiagramManager()->FindOpenDiagram(m_otherUuid)) {
                AX_Diagram* other = OpenDiagram(DiagramKind::Class, kOther);
                m_otherUuid = other ? other->GetUuid() : wxString();
            }
            if (m_diagramUuid.empty() || !DiagramManager()->FindOpenDiagram(m_diagramUuid)) {
                AX_Diagram* diagram = OpenDiagram(kind, kName);
                m_diagramUuid = diagram ? diagram->GetUuid() : wxString();
            }
            DiagramManager()->OpenDiagram(m_diagramUuid);
            Settle();
            AX_Diagram* diagram = Current();
            if (!diagram || diagram->GetUuid() != m_diagramUuid)
                return nullptr;
            diagram->GetDiagramView()->SelectAll(false);
        }
        Models()->SetModified(false);
        DiagramManager()->SelectTreeItem(m_rootUuid, false);
        ShapeShell().ResetTool();
        // A preview or the help book a command opened closes again.
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<AX_PreviewFrame*>(window) && !window->IsBeingDeleted())
                window->Close(true);
        if (AX_HelpController* help = m_shell->GetServices()->GetHelpController())
            help->CloseHelpFrame();
        Settle();
        ThePrompt().Reset();
        m_dialogsBefore = m_dialogs.Titles().size();
        m_printDialogsBefore = m_printDialogs.dialogsShown;
        return kind ? Current()->GetDiagramView()->GetFrame() : Frame();
    }

    // Sends every enabled entry of the window's menus; `kind` 0 for the main
    // window.
    void WalkMenus(int kind)
    {
        wxFrame* window = Prepare(kind);
        ASSERT_TRUE(window) << DiagramKindName(kind);
        std::vector<const wxMenuItem*> items;
        const std::function<void(const wxMenu&)> collect = [&](const wxMenu& menu) {
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                if (item->IsSubMenu())
                    collect(*item->GetSubMenu());
                else if (!item->IsSeparator())
                    items.push_back(item);
            }
        };
        wxMenuBar* bar = window->GetMenuBar();
        for (size_t index = 0; index < bar->GetMenuCount(); ++index)
            collect(*bar->GetMenu(index));
        std::vector<std::pair<int, wxString>> entries;
        for (const wxMenuItem* item : items)
            entries.emplace_back(item->GetId(), item->GetItemLabelText());

        int sent = 0;
        for (const auto& [id, label] : entries) {
            // Exit ends the program; the recent models are none here.
            if (id == CommandId::kExit ||
                (id >= CommandId::kFirstRecentModel && id <= CommandId::kLastRecentModel))
                continue;
            window = Prepare(kind);
            ASSERT_TRUE(window) << DiagramKindName(kind) << " before " << label;
            window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            wxMenuItem* item = window->GetMenuBar()->FindItem(id);
            if (!item || !item->IsEnabled())
                continue;
            const Seen before = Look();
            ExpectCancelledQuestions(id);
            SendMenu(window, id);
            Settle();
            const bool insert = id >= DiagramCommand::FirstInsert && id <= DiagramCommand::LastInsert;
            if (insert && kind && ChosenToolPlacesByClick()) {
                // Choosing is half the command: the click with the tool
                // must place its shape or say why not.
                const Seen chosen = Look();
                const size_t saidBefore = Said();
                ClickWith(Palette()->GetChosenToolName());
                EXPECT_TRUE(Said() > saidBefore || !(Look() == chosen))
                    << DiagramKindName(kind) << ": " << label << " (" << id
                    << ") chooses a tool whose click does nothing and says nothing";
                ++sent;
                continue;
            }
            ThePrompt().VerifyAndClear();
            ++sent;
            EXPECT_TRUE(Said() > 0 || !(Look() == before))
                << (kind ? DiagramKindName(kind) : wxString("main window")) << ": " << label
                << " (" << id << ") does nothing and says nothing";
        }
        // The walk reached the menus: File, Diagram, Edit, View, Tools, Help.
        EXPECT_GT(sent, 15);
    }

    // Whether the chosen tool is used with a click on empty canvas: line
    // tools the program can draw wait for a drag from a shape instead.
    bool ChosenToolPlacesByClick() const
    {
        AX_Palette* palette = Palette();
        const wxString tool = palette ? palette->GetChosenToolName() : wxString();
        const AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
        return !tool.empty() && !(AX_SymbolTable::GetLineKind(tool) != 0 && symbols &&
                                  symbols->FindByName(tool));
    }

    // A click on empty canvas with the chosen tool: a tool whose shape the
    // program makes places it; any other says once that it is not
    // available yet and gives the pointer back.
    void ClickWith(const wxString& tool)
    {
        const AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
        AX_Symbol* symbol = symbols ? symbols->FindByName(tool) : nullptr;
        const bool built = (symbol && symbol->GetPrototype()) || tool == "Port" || tool == "Part";
        if (!built)
            ThePrompt().ExpectMessage("This command is not available yet.", "Information");
        // A stop mark ends the lifeline under the click; a lifeline ended
        // already refuses a second one.
        if (tool == "Stop" && LifelineEndedAt(300))
            ThePrompt().ExpectMessage("Object already has end of life line.", "Rejected");
        m_clickY += 40;
        Current()->GetDiagramView()->OnCanvasLeftClick(300, m_clickY, 0);
        Settle();
        ThePrompt().VerifyAndClear();
        if (!built) {
            EXPECT_TRUE(Palette()->GetChosenToolName().empty()) << tool;
        }
    }

    // Whether the first object whose lifeline runs within 20 of x ends it.
    bool LifelineEndedAt(double x) const
    {
        for (wxShape* shape : *Current()->GetShapeList())
            if (auto* object = dynamic_cast<AX_ObjectShape*>(shape);
                object && object->GetCanvas() && object->GetX() > x - 20.0 &&
                object->GetX() < x + 20.0)
                return object->m_stopOn || object->m_stopY != 0.0;
        return false;
    }

    // Every tool of the kind's palette, picked by a click on its button and
    // then used with a click on empty canvas.
    void WalkPalette(int kind)
    {
        ASSERT_TRUE(Prepare(kind)) << DiagramKindName(kind);
        const int count = PaletteBar()->GetPaletteToolCount();
        ASSERT_GT(count, 0) << DiagramKindName(kind);
        for (int id = PaletteToolId::Text; id < PaletteToolId::FirstKindTool + count; ++id) {
            ASSERT_TRUE(Prepare(kind)) << DiagramKindName(kind) << " before tool " << id;
            AX_Toolbar* bar = PaletteBar();
            const wxString help = bar->ToolShortHelp(id);
            bar->ToggleTool(id, true);
            bar->OnLeftClick(id, true);
            const Seen before = Look();
            const size_t saidBefore = Said();
            const AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
            const wxString name = PaletteToolName(help);
            if (AX_SymbolTable::GetLineKind(name) != 0 && symbols && symbols->FindByName(name))
                continue;
            ClickWith(name);
            EXPECT_TRUE(Said() > saidBefore || !(Look() == before))
                << DiagramKindName(kind) << ": palette tool " << help
                << " does nothing and says nothing";
        }
    }

    const wxString kName = "Walk";
    const wxString kOther = "Other";
    wxString m_rootUuid;
    wxString m_diagramUuid;
    wxString m_otherUuid;
    double m_clickY = 60;
    size_t m_dialogsBefore = 0;
    kvtest::ScriptedPrintDialogs m_printDialogs;
    int m_printDialogsBefore = 0;
};

TEST_F(CommandWalk, EveryMainWindowEntrySaysOrDoesSomething)
{
    ASSERT_TRUE(StartQuietly());
    m_rootUuid = Models()->GetModel()->GetRoot()->GetUuid();
    WalkMenus(0);
    Models()->SetModified(false);
}

class KindWalk : public CommandWalk, public ::testing::WithParamInterface<int>
{
};

TEST_P(KindWalk, EveryMenuEntryAndPaletteToolSaysOrDoesSomething)
{
    const int kind = GetParam();
    ASSERT_TRUE(StartQuietly());
    m_rootUuid = Models()->GetModel()->GetRoot()->GetUuid();
    WalkMenus(kind);
    WalkPalette(kind);
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindWalk, ::testing::Range(1, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             wxString name = DiagramKindName(info.param);
                             name.Replace(" ", "");
                             return name.ToStdString();
                         });

} // namespace
} // namespace shelltest
