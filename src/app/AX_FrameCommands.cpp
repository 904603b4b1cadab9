// The main window's model, file, diagram, view and help commands: each checks
// a precondition or asks a question, calls the model or diagram manager, and
// keeps the recent-models list and the workspace in step.

#include "app/AX_AboutDialog.h"
#include "app/AX_FileHistory.h"
#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Workspace.h"
#include "app/CommandIds.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_OptionsDialog.h"
#include "dialogs/ModalRun.h"
#include "model/ClassMemberSort.h"
#include "model/MClass.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_TextShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxLineShape.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <algorithm>

namespace {

// Shared by OnFindElement and LastSearchText. It starts empty and holds its text for the rest of
// the run, so the next Find Element dialog opens with the previous pattern filled in.
wxString s_lastSearchText;

// The file of the current model, empty when there is none or it was never
// saved.
wxString CurrentModelPath()
{
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    return model ? model->GetFileName() : wxString();
}

// Whether the text compiles as a POSIX extended regular expression.
bool IsValidPattern(const wxString& pattern)
{
    // wxRegEx::Compile logs an error for a malformed pattern. The log stays silenced until this
    // function returns, so the user gets just the message box that OnFindElement shows.
    wxLogNull quiet;
    wxRegEx regex;
    return regex.Compile(pattern, wxRE_EXTENDED);
}

} // namespace

const wxString& AX_Frame::LastSearchText()
{
    return s_lastSearchText;
}

// Works in two steps: the path goes into the shared list, then the Recent Models menu of each open
// diagram window that has a menu bar is filled from that list. The list has to be updated first,
// or the diagram windows would show it without the new entry.
void AX_Frame::AddRecentModel(const wxString& path)
{
    // The main window's submenu is registered with the list before a path is added. An empty path,
    // from a model that was never saved, adds nothing, but the diagram windows below are still
    // refilled.
    if (SetRecentModelsMenu() && RecentModels() && !path.empty())
        RecentModels()->AddFileToHistory(path);
    // Every diagram window has a Recent Models menu of its own.
    if (AX_DiagramManager* diagrams = DiagramManager())
        for (AX_Diagram* diagram : diagrams->GetOpenDocuments())
            if (AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr)
                if (wxFrame* window = view->GetFrame(); window && window->GetMenuBar())
                    FillRecentModels(*window->GetMenuBar());
}

void FillRecentModels(wxMenuBar& bar)
{
    AX_FileHistory* history = AX_Frame::RecentModels();
    // FindItem also searches submenus and gives null when the bar has no such entry; such a bar is
    // left as it is.
    wxMenuItem* item = bar.FindItem(CommandId::kRecentModels);
    if (history && item && item->GetSubMenu())
        history->AddFilesToMenu(item->GetSubMenu());
}

void AX_Frame::OnNewModel(wxCommandEvent& /*event*/)
{
    // The guard is a local variable, so it lasts until the handler returns and spans the model
    // calls below. The other guarded commands follow the same pattern: construct, ask MayProceed,
    // and leave without touching anything when it says no.
    MGuard guard;
    if (!guard.MayProceed())
        return;
    if (AX_ModelManager* models = ModelManager())
        models->NewModel(true);
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->RefreshAll();
}

void AX_Frame::OnOpenModel(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    if (!guard.MayProceed() || !models)
        return;
    // No path is known at this point, so an empty one is passed. What counts afterwards is whether
    // the manager holds a model.
    models->OpenModel(wxEmptyString);
    if (!models->GetModel()) {
        // A failed open leaves no model; the program goes on with an empty one.
        models->NewModel(false);
        return;
    }
    // The path is read back from the model, because the call above does not hand back which file
    // was opened.
    AddRecentModel(CurrentModelPath());
}

void AX_Frame::OnCloseModel(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    // Closing puts an empty model in place of the old one instead of leaving none, so commands
    // that need GetModel() still find one.
    if (AX_ModelManager* models = ModelManager())
        models->NewModel(false);
}

void AX_Frame::OnSaveModel(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    if (!guard.MayProceed() || !models)
        return;
    // The path is read after the save, so a file name given to the model while saving is the one
    // that is recorded. A save that reports false leaves the recent list alone.
    if (models->SaveModel() && models->GetModel())
        AddRecentModel(CurrentModelPath());
}

void AX_Frame::OnSaveModelAs(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    if (AX_ModelManager* models = ModelManager())
        models->SaveModelAs(wxEmptyString, false, false);
}

void AX_Frame::OnModelProperties(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    if (AX_ModelManager* models = ModelManager())
        models->EditModelProperties();
}

void AX_Frame::OnRecentModel(wxCommandEvent& event)
{
    AX_ModelManager* models = ModelManager();
    if (!models || !SetRecentModelsMenu() || !RecentModels())
        return;
    // The menu items have consecutive ids starting at kFirstId, so the id kFirstId + 2 gives index
    // 2, the third entry of the list.
    const int index = event.GetId() - AX_FileHistory::kFirstId;
    const wxString path = RecentModels()->GetHistoryFile(index);
    if (path.empty())
        return;
    // A listed file that is gone from the disk is dropped from the list and the command ends
    // there, with the current model untouched.
    if (!wxFileExists(path)) {
        RecentModels()->RemoveFileFromHistory(index);
        return;
    }
    // Two outcomes are told apart below: no model at all, which is replaced by an empty one, and a
    // model that is present. In the second case the list is updated just when the open itself
    // reported success.
    const bool opened = models->OpenModel(path);
    if (!models->GetModel()) {
        models->NewModel(false);
        return;
    }
    if (opened)
        AddRecentModel(CurrentModelPath());
}

// Runs in stages: find the selected package, reject changes to a read-only one, carry out the
// command, make sure a model exists, then refresh the diagrams and the tree item.
void AX_Frame::OnManagedPackage(wxCommandEvent& event)
{
    MGuard guard;
    AX_ModelManager* models = ModelManager();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !diagrams)
        return;
    // With nothing selected the cast gives null as well, so one test covers both no selection and
    // an element that is not a package. The kind is compared too, since an MPackage object can
    // carry another kind.
    auto* package = dynamic_cast<MPackage*>(diagrams->GetSelectedElement());
    if (!package || package->m_kind != MKind::Package)
        return;
    const int id = event.GetId();
    // Loading, unloading and unprotecting leave the package's contents as its
    // file has them; everything else would change a read-only package.
    if (id != CommandId::kLoadPackage && id != CommandId::kUnloadPackage &&
        id != CommandId::kUnprotectPackage && package->IsReadOnly(true)) {
        Prompt().MessageBox("Cannot modify read-only package!", "Rejected",
                            wxOK | wxICON_EXCLAMATION);
        return;
    }
    // Protecting and unprotecting the root reopen the model: the package is
    // known by its uuid afterwards.
    const wxString uuid = package->m_uuid;
    // The root package is shut out of loading, unloading, saving, managing and unmanaging.
    // Protecting and unprotecting fall through the switch's default and are handled after it, for
    // the root and other packages alike.
    if (uuid != models->GetModel()->GetRoot()->m_uuid) {
        switch (id) {
        case CommandId::kLoadPackage: models->LoadManagedPackage(package); break;
        case CommandId::kUnloadPackage: models->UnloadManagedPackage(package, true); break;
        case CommandId::kSavePackage: models->SaveManagedPackage(package); break;
        case CommandId::kManagePackage: models->ManagePackage(package); break;
        case CommandId::kUnmanagePackage: models->UnmanagePackage(package); break;
        default: break;
        }
    }
    if (id == CommandId::kProtectPackage)
        models->ProtectPackage(package);
    else if (id == CommandId::kUnprotectPackage)
        models->UnprotectPackage(package);
    // A model that could not be reopened leaves none; the program goes on
    // with an empty one.
    if (!models->GetModel())
        models->NewModel(false);
    diagrams->RefreshDiagrams(true);
    // Uses the uuid copied before the commands ran; the package pointer must not be used here,
    // because reopening the model replaces its elements.
    diagrams->UpdateTreeItem(uuid);
}

void AX_Frame::OnSaveWorkspace(wxCommandEvent& /*event*/)
{
    AX_Workspace* workspace = Workspace();
    AX_Settings* settings = Settings();
    AX_DiagramManager* diagrams = DiagramManager();
    if (!workspace || !settings || !diagrams)
        return;
    BusyScope busy;
    // Emptied first so that the workspace ends up with just the diagrams open now. With A, B and C
    // open and B current, they are added as A, C, B.
    workspace->ClearDiagrams();
    for (const wxString& uuid : WorkspaceDiagramOrder(diagrams->GetOpenDiagramUuids(),
                                                      diagrams->GetCurrentDiagramUuid()))
        workspace->AddDiagram(uuid);
    Prompt().SetStatusText("Saving workspace...", 0);
    const bool written = workspace->Write(*settings);
    // Blocks the handler for a tenth of a second, so that the result of a quick write does not
    // replace the "Saving workspace..." text at once.
    Clock::SleepMilliseconds(100);
    Prompt().SetStatusText(written ? "Workspace saved." : "Saving workspace failed!", 0);
}

void AX_Frame::OnBrowseDiagrams(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_DiagramManager* diagrams = DiagramManager();
    if (!guard.MayProceed() || !diagrams)
        return;
    wxString uuid;
    wxString name;
    // Cancelling the dialog or confirming without a diagram ends the command before the tree or
    // the windows change.
    if (!AX_DialogHelper().BrowseDiagram(this, "Browse Diagrams", "Pick diagram", 0, false, uuid,
                                         name) ||
        uuid.empty())
        return;
    diagrams->SelectTreeItem(uuid, true);
    diagrams->OpenDiagram(uuid);
}

void AX_Frame::OnFindInDiagram(wxCommandEvent& /*event*/)
{
    // Diagram views select the shape of the tree's element; without an open
    // diagram there is nothing to select.
}

namespace {

// The open diagram windows form a ring in the order they were opened: after
// the last comes the first again, so Next and Previous always move while
// another diagram is open (the tabs of the client area stop at either end).
void ActivateNeighbourDiagram(AX_DiagramManager* diagrams, int step)
{
    if (!diagrams)
        return;
    const std::vector<wxString>& open = diagrams->GetOpenDiagramUuids();
    const auto current =
        std::find(open.begin(), open.end(), diagrams->GetCurrentDiagramUuid());
    // With a single diagram there is no neighbour to go to, and without a current one in the list
    // there is no place to step from.
    if (open.size() < 2 || current == open.end())
        return;
    const int count = static_cast<int>(open.size());
    // Adding count keeps the left side from going negative, since % in C++ keeps the sign: -1 % 3
    // is -1. With three open, stepping back from index 0 gives (0 - 1 + 3) % 3 = 2, and stepping
    // on from index 2 gives (2 + 1 + 3) % 3 = 0.
    const int next = (static_cast<int>(current - open.begin()) + step + count) % count;
    diagrams->ActivateDiagramWindow(diagrams->FindOpenDiagram(open[next]));
    diagrams->SetCurrentDiagram(open[next]);
    diagrams->RefreshDiagrams(false);
}

} // namespace

void AX_Frame::OnNextDiagram(wxCommandEvent& /*event*/)
{
    ActivateNeighbourDiagram(DiagramManager(), 1);
}

namespace {

// The diagram Layout Diagram acts on; null when there is none it may change.
AX_Diagram* LayoutTarget(AX_DiagramManager* diagrams)
{
    // Used by both the menu update and the command, so the entry is enabled under the same
    // conditions under which the command acts.
    AX_Diagram* diagram = diagrams ? diagrams->GetCurrentDiagram() : nullptr;
    if (!diagram || diagram->GetKind() == DiagramKind::Sequence || diagram->IsReadOnly())
        return nullptr;
    return diagram;
}

} // namespace

void AX_Frame::OnUpdateLayoutDiagram(wxUpdateUIEvent& event)
{
    event.Enable(LayoutTarget(DiagramManager()) != nullptr);
}

void AX_Frame::OnLayoutDiagram(wxCommandEvent& /*event*/)
{
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = LayoutTarget(diagrams);
    if (!diagram)
        return;
    if (Prompt().MessageBox("Ready to layout diagram elements?\n(operation cannot be undone)\n",
                            "Layout diagram", wxOK | wxCANCEL | wxICON_QUESTION) != wxOK)
        return;
    std::vector<wxShape*> selected;
    // The first pass clears old highlights and remembers the selection; the second highlights the
    // shapes to be laid out. They have to be separate, because whether anything is selected is
    // known only after the whole list has been seen.
    for (wxShape* shape : *diagram->GetShapeList()) {
        shape->SetHighlight(false);
        if (shape->Selected())
            selected.push_back(shape);
    }
    // With two of five shapes selected, just those two are considered; with none selected, all
    // five are.
    const bool anySelected = !selected.empty();
    for (wxShape* shape : *diagram->GetShapeList()) {
        if (anySelected && !shape->Selected())
            continue;
        // AutoLayout takes no arguments, so the highlight is what marks the chosen shapes. Lines
        // are left out, and so are shapes without a canvas, shapes that are not primary, and those
        // that are neither model elements, notes nor texts.
        if (shape->GetCanvas() && !shape->IsKindOf(wxCLASSINFO(wxLineShape)) &&
            IsPrimaryShape(shape) &&
            (dynamic_cast<AX_MShape*>(shape) || dynamic_cast<AX_NoteShape*>(shape) ||
             dynamic_cast<AX_TextShape*>(shape)))
            shape->SetHighlight(true);
    }
    diagram->AutoLayout();
    // The selection handles follow their shapes to the new places.
    for (wxShape* shape : selected)
        if (diagram->ContainsShape(shape)) {
            // Switching the selection off and on again makes the handles anew at the shape's
            // present position. Shapes no longer in the diagram after the layout are skipped by
            // the test above.
            shape->Select(false, nullptr);
            shape->Select(true, nullptr);
        }
    diagrams->RefreshDiagrams(true);
}

void AX_Frame::OnPreviousDiagram(wxCommandEvent& /*event*/)
{
    ActivateNeighbourDiagram(DiagramManager(), -1);
}

void AX_Frame::OnFindElement(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    if (!model)
        return;
    wxString text;
    if (!Prompt().GetText("Give element name as POSIX regex (e.g. .*myclass.*)", "Find Meta Element",
                          s_lastSearchText, text) ||
        text.empty())
        return;
    // Stored before the pattern is checked, so a mistyped one is offered again for correction.
    // Cancelling or an empty text returns earlier and keeps the previous search.
    s_lastSearchText = text;
    // Checked separately so that a malformed pattern is reported as such and not as an element
    // that was not found.
    if (!IsValidPattern(text)) {
        Prompt().MessageBox("Invalid pattern '" + text + "': not a POSIX regular expression.",
                            "Find Meta Element", wxOK | wxICON_WARNING | wxCENTRE);
        return;
    }
    MElement* found = model->FindMetaElement(text);
    if (!found) {
        Prompt().MessageBox("No element '" + text + "' in the model.", "Not Found",
                            wxOK | wxCENTRE);
        return;
    }
    AX_DiagramManager* diagrams = DiagramManager();
    if (!diagrams)
        return;
    // For a datatype the tree goes to the model's root instead of the element, and the command
    // ends without a status text.
    if (found->GetKind() == MKind::Datatype) {
        diagrams->SelectTreeItem(model->GetRoot()->GetUuid(), true);
        return;
    }
    diagrams->SelectTreeItem(found->GetUuid(), true);
    wxCommandEvent findInDiagram;
    OnFindInDiagram(findInDiagram);
    Prompt().SetStatusText("Meta element found: " + found->GetScopedName(), 0);
}

void AX_Frame::OnOrganizeRelationships(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    if (!model)
        return;
    if (Prompt().MessageBox("This will move all relationships under their source element where "
                            "allowed.\nReady to start?\n",
                            "Organize Relationships", wxYES | wxCANCEL) != wxYES)
        return;
    const AX_Settings* settings = Settings();
    // Without settings the diagnostics flag is simply false.
    const bool organized = model->OrganizeRelationships(settings && settings->WantsDiagnostics());
    // Done whatever the result, so the views show the model as it now stands; the success message
    // depends on the result.
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->RefreshAll();
    if (organized)
        Prompt().MessageBox("Relationships organized successfully.", "Done", wxOK | wxCENTRE);
}

void AX_Frame::OnRefresh(wxCommandEvent& /*event*/)
{
    BusyScope busy;
    Refresh();
    ShowMousePosition();
    Prompt().SetStatusText("Screen refreshed.", 0);
}

void AX_Frame::OnOptions(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_Settings* settings = Settings();
    if (!guard.MayProceed() || !settings)
        return;
    AX_ConfigRec record;
    // The dialog edits this copy, so Cancel leaves the settings in force untouched.
    settings->CopyValuesTo(record);
    // Taken before the dialog can change the record; it is compared with the new setting further
    // down.
    const bool wasSorting = record.sortMembers;
    // The diagram shortcuts (Delete, Return ...) stay off while the dialog
    // needs the keys.
    auto* diagramWindow = dynamic_cast<AX_MDIChildFrame*>(GetActiveChild());
    // Null when no diagram window is active, in which case there are no shortcuts to switch off.
    if (diagramWindow)
        diagramWindow->SetAccelerators(false);
    const int result = RunOptionsDialog(this, record);
    // Restored right after the dialog and before its result is looked at, so Cancel brings the
    // shortcuts back too.
    if (diagramWindow)
        diagramWindow->SetAccelerators(true);
    if (result != kDialogCancel) {
        // Assign comes before ApplySettings, which takes no record and so has to find the new
        // values already in place.
        settings->Assign(record);
        ApplySettings();
        AX_ModelManager* models = ModelManager();
        MModel* model = models ? models->GetModel() : nullptr;
        AX_DiagramManager* diagrams = DiagramManager();
        // Open diagrams are drawn anew in the new colours and styles.
        if (diagrams && diagrams->HasOpenDiagrams()) {
            if (model)
                model->SetModified(true);
            diagrams->RefreshDiagrams(true);
        }
        // Switching sorting on sorts every class and interface once.
        if (model && settings->sortMembers && !wasSorting) {
            // Runs just for a change from off to on. Staying on sorts nothing again, and switching
            // off does not bring back the earlier member order.
            std::vector<MElement*> classes;
            model->CollectElementsOfKind(model->GetRoot(), MKind::Class, classes);
            for (MElement* element : classes)
                if (auto* cls = dynamic_cast<MClass*>(element))
                    SortClassMembers(*cls);
            // Any class at all marks the model as changed, even if its members were already in
            // order.
            if (!classes.empty())
                model->SetModified(true);
        }
    }
    // Reached after Cancel as well as after OK.
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->RefreshAll();
}

void AX_Frame::OnAbout(wxCommandEvent& /*event*/)
{
    AX_AboutDialog dialog(this);
    RunModal(dialog);
}

void AX_Frame::OnExit(wxCommandEvent& /*event*/)
{
    // Not forced: the question about a changed model offers Cancel, which
    // keeps the program running.
    Close(false);
}

// --- diagram commands ---

void AX_Frame::OnNewDiagram(wxCommandEvent& /*event*/)
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->NewDiagram(true);
}

void AX_Frame::OnDeleteDiagram(wxCommandEvent& /*event*/)
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->DeleteCurrentDiagram();
}

void AX_Frame::OnCloseDiagram(wxCommandEvent& /*event*/)
{
    // True closes the diagram with its changes kept; OnDiscardDiagram passes false to drop them.
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->CloseCurrentDiagram(true);
}

void AX_Frame::OnDiscardDiagram(wxCommandEvent& /*event*/)
{
    AX_DiagramManager* diagrams = DiagramManager();
    // Tested before the question, so the user is not asked about discarding when no diagram is
    // current.
    if (!diagrams || !diagrams->GetCurrentDiagram())
        return;
    // Any answer but Yes leaves the diagram open with its changes.
    if (Prompt().MessageBox("Are you sure you want to discard changes to the current diagram?\n"
                            "(model changes are not discarded)\n",
                            "Discard diagram", wxYES_NO | wxCANCEL | wxICON_QUESTION) == wxYES)
        diagrams->CloseCurrentDiagram(false);
}

void AX_Frame::OnGoBack(wxCommandEvent& /*event*/)
{
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->OpenPreviousDiagram();
}
