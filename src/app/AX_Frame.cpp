#include "app/AX_Frame.h"

#include "app/AX_AboutDialog.h"
#include "app/AX_FileHistory.h"
#include "app/AX_MDIClientWin.h"
#include "app/AX_Services.h"
#include "app/AX_StatusBar.h"
#include "app/AX_Workspace.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "platform/Prompt.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace {

AX_FileHistory* s_recentModels = nullptr;
bool s_startupComplete = false;
int s_eventCounter = 0;

constexpr int kDisabledIds[] = {5007, 5008, 5030, 5031, 5032, 105, 4};
constexpr int kNeedsModelIds[] = {53, 54, 52, 267, 35, 36, 41, 45, 56, 55, 64, 59};
constexpr int kNeedsDiagramIds[] = {5010, 5012, 102, 39, 42, 5001, 280, 290,
                                    104, 30, 31, 37, 38, 24, 25, 26};

// Commands whose subsystems are not part of the program yet.
constexpr int kNotAvailableIds[] = {57, 108, 101, 5001, 280, 290, 362, 5009, 364, 103, 66, 67, 96,
                                    291, 30, 31, 267, 5010, 5012, 35, 36, 41, 45, 56, 55, 64, 285,
                                    286, 59, 60, 356, 95, 365, 292};

} // namespace

bool IsStartupComplete()
{
    return s_startupComplete;
}

void SetStartupComplete(bool complete)
{
    s_startupComplete = complete;
}

AX_FileHistory* AX_Frame::RecentModels()
{
    return s_recentModels;
}

void AX_Frame::SetRecentModels(AX_FileHistory* history)
{
    s_recentModels = history;
}

wxBEGIN_EVENT_TABLE(AX_Frame, wxMDIParentFrame)
    EVT_MENU(50, AX_Frame::OnNewModel)
    EVT_MENU(51, AX_Frame::OnOpenModel)
    EVT_MENU(52, AX_Frame::OnCloseModel)
    EVT_MENU(53, AX_Frame::OnSaveModel)
    EVT_MENU(54, AX_Frame::OnSaveModelAs)
    EVT_MENU(284, AX_Frame::OnSaveWorkspace)
    EVT_MENU_RANGE(5050, 5058, AX_Frame::OnRecentModel)
    EVT_MENU(100, AX_Frame::OnAbout)
    EVT_MENU(5006, AX_Frame::OnExit)
    EVT_MENU(28, AX_Frame::OnShowModelTree)
    EVT_BUTTON(264, AX_Frame::OnShowModelTree)
    EVT_MENU(27, AX_Frame::OnRefresh)
    EVT_TIMER(AX_Frame::kBackupTimerId, AX_Frame::OnBackupTimer)
    EVT_CLOSE(AX_Frame::OnCloseWindow)
    EVT_SYS_COLOUR_CHANGED(AX_Frame::OnSysColourChanged)
    EVT_ACTIVATE(AX_Frame::OnActivate)
    EVT_IDLE(AX_Frame::OnIdle)
wxEND_EVENT_TABLE()

AX_Frame::AX_Frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style)
    : wxMDIParentFrame(parent, id, title, position, size, style, "frame"),
      m_backupTimer(this, kBackupTimerId)
{
    for (int commandId : kNotAvailableIds)
        Bind(wxEVT_MENU, &AX_Frame::OnNotAvailable, this, commandId);
    for (int commandId : kDisabledIds)
        Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateDisabled, this, commandId);
    for (int commandId : kNeedsModelIds)
        Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateNeedsModel, this, commandId);
    for (int commandId : kNeedsDiagramIds)
        Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateNeedsDiagram, this, commandId);
    Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateNeedsHistory, this, 291);

    CreateToolBar(wxBORDER_NONE | wxTB_FLAT | wxTB_HORIZONTAL, wxID_ANY);
    InitToolBar();
    if (!m_backupTimer.Start(15000, wxTIMER_CONTINUOUS))
        Prompt().MessageBox("Cannot start automatic backup timer!\nNo automatic backup will be done.",
                            "Warning", wxOK | wxICON_EXCLAMATION);
}

AX_Frame::~AX_Frame()
{
    m_backupTimer.Stop();
    if (AX_Services* services = AX_Services::Get(); services && services->GetFrame() == this)
        services->SetFrame(nullptr);
}

void AX_Frame::InitToolBar()
{
    wxToolBar* bar = GetToolBar();
    if (!bar)
        return;
    const wxSize size(16, 16);
    bar->AddTool(50, "New Model", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR, size),
                 "New Model");
    bar->AddTool(51, "Open Model", wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, size),
                 "Open Model");
    bar->AddTool(53, "Save Model", wxArtProvider::GetBitmap(wxART_FILE_SAVE, wxART_TOOLBAR, size),
                 "Save Model");
    bar->AddSeparator();
    bar->AddTool(5030, "Cut", wxArtProvider::GetBitmap(wxART_CUT, wxART_TOOLBAR, size), "Cut");
    bar->AddTool(5031, "Copy", wxArtProvider::GetBitmap(wxART_COPY, wxART_TOOLBAR, size), "Copy");
    bar->AddTool(5032, "Paste", wxArtProvider::GetBitmap(wxART_PASTE, wxART_TOOLBAR, size), "Paste");
    bar->AddSeparator();
    bar->AddTool(5007, "Undo", wxArtProvider::GetBitmap(wxART_UNDO, wxART_TOOLBAR, size), "Undo");
    bar->AddTool(5008, "Redo", wxArtProvider::GetBitmap(wxART_REDO, wxART_TOOLBAR, size), "Redo");
    bar->AddSeparator();
    bar->AddTool(100, "About", wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_TOOLBAR, size),
                 "About");
    bar->Realize();
}

bool AX_Frame::ProcessEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_IDLE && s_startupComplete && s_eventCounter > 550) {
        ShowMousePosition();
        s_eventCounter = 0;
    }
    ++s_eventCounter;
    if (AX_DiagramManager* diagrams = DiagramManager(); diagrams && diagrams->ProcessEvent(event))
        return true;
    return wxMDIParentFrame::ProcessEvent(event);
}

wxStatusBar* AX_Frame::OnCreateStatusBar(int /*number*/, long /*style*/, wxWindowID id,
                                         const wxString& /*name*/)
{
    return new AX_StatusBar(this, id);
}

wxMDIClientWindow* AX_Frame::OnCreateClient()
{
    return new AX_MDIClientWin;
}

bool AX_Frame::SetRecentModelsMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar && s_startupComplete) {
        wxMenuItem* item = bar->FindItem(63);
        if (item && item->GetSubMenu()) {
            if (s_recentModels) {
                s_recentModels->UseMenu(item->GetSubMenu());
                s_recentModels->AddFilesToMenu(item->GetSubMenu());
            }
            return true;
        }
    }
    Prompt().MessageBox("Cannot set recent models menu", "Warning", wxOK);
    if (s_recentModels)
        s_recentModels->UseMenu(nullptr);
    return false;
}

void AX_Frame::AddRecentModel(const wxString& path)
{
    SetRecentModelsMenu();
    if (s_recentModels && !path.empty())
        s_recentModels->AddFileToHistory(path);
}

void AX_Frame::ShowModelTree(bool /*show*/)
{
    // The model tree pane is not part of the main window yet.
}

void AX_Frame::LayoutPanes() {}

void AX_Frame::ApplySettings() {}

void AX_Frame::SetDocumentation(const wxString& /*text*/) {}

void AX_Frame::ShowMousePosition()
{
    wxPoint position = wxGetMousePosition();
    position.x = std::max(position.x, 0);
    position.y = std::max(position.y, 0);
    if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
        GetStatusBar()->SetStatusText(wxString::Format("%04d:%04d", position.x, position.y), 1);
}

void AX_Frame::OnNewModel(wxCommandEvent& /*event*/)
{
    if (AX_ModelManager* models = ModelManager())
        models->NewModel(false);
}

void AX_Frame::OnOpenModel(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    if (models && models->OpenModel(wxEmptyString) && models->GetModel())
        AddRecentModel(models->GetModel()->GetFileName());
    else if (models && !models->GetModel())
        models->NewModel(false);
}

void AX_Frame::OnCloseModel(wxCommandEvent& /*event*/)
{
    if (AX_ModelManager* models = ModelManager())
        models->NewModel(false);
}

void AX_Frame::OnSaveModel(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    if (models && models->SaveModel())
        AddRecentModel(models->GetModel()->GetFileName());
}

void AX_Frame::OnSaveModelAs(wxCommandEvent& /*event*/)
{
    AX_ModelManager* models = ModelManager();
    if (models && models->SaveModelAs(wxEmptyString, false, false))
        AddRecentModel(models->GetModel()->GetFileName());
}

void AX_Frame::OnSaveWorkspace(wxCommandEvent& /*event*/)
{
    AX_Workspace* workspace = Workspace();
    AX_ConfigRec* settings = Settings();
    if (!workspace || !settings)
        return;
    Prompt().SetStatusText("Saving workspace...", 0);
    workspace->ClearDiagrams();
    if (workspace->Write(*settings)) {
        Prompt().SetStatusText("Workspace saved.", 0);
    } else {
        Prompt().SetStatusText(wxEmptyString, 0);
        Prompt().MessageBox("Saving workspace failed!", "Warning", wxOK | wxICON_EXCLAMATION);
    }
}

void AX_Frame::OnRecentModel(wxCommandEvent& event)
{
    AX_ModelManager* models = ModelManager();
    if (!models || !s_recentModels)
        return;
    const int index = event.GetId() - AX_FileHistory::kFirstId;
    const wxString path = s_recentModels->GetHistoryFile(index);
    if (path.empty())
        return;
    if (!wxFileExists(path)) {
        Prompt().MessageBox("File not found:\n" + path, "Warning", wxOK | wxICON_EXCLAMATION);
        SetRecentModelsMenu();
        s_recentModels->RemoveFileFromHistory(index);
        return;
    }
    if (models->OpenModel(path))
        AddRecentModel(path);
    else if (!models->GetModel())
        models->NewModel(false);
}

void AX_Frame::OnAbout(wxCommandEvent& /*event*/)
{
    AX_AboutDialog dialog(this);
    dialog.ShowModal();
}

void AX_Frame::OnExit(wxCommandEvent& /*event*/)
{
    Close();
}

void AX_Frame::OnShowModelTree(wxCommandEvent& /*event*/)
{
    AX_ConfigRec* settings = Settings();
    if (!settings)
        return;
    const bool show = !settings->ptreeVisi;
    ShowModelTree(show);
    settings->ptreeVisi = show;
}

void AX_Frame::OnRefresh(wxCommandEvent& /*event*/)
{
    Refresh();
    Prompt().SetStatusText("Screen refreshed.", 0);
}

void AX_Frame::OnNotAvailable(wxCommandEvent& /*event*/)
{
    Prompt().MessageBox("This command is not available yet.", "Information",
                        wxOK | wxICON_INFORMATION);
}

void AX_Frame::OnBackupTimer(wxTimerEvent& /*event*/)
{
    // Automatic backups are written by a later part of the main window.
}

void AX_Frame::OnCloseWindow(wxCloseEvent& event)
{
    if (AX_ConfigRec* settings = Settings()) {
        if (!IsIconized() && !IsMaximized()) {
            const wxRect rect = GetRect();
            settings->frameX = rect.x;
            settings->frameY = rect.y;
            settings->frameWidth = rect.width;
            settings->frameHeight = rect.height;
        } else if (IsMaximized() && settings->frameWidth > 0) {
            settings->frameWidth = -settings->frameWidth;
        }
    }
    AX_ModelManager* models = ModelManager();
    const bool closed = !models || models->CloseModel(event.CanVeto());
    if (closed || !event.CanVeto())
        Destroy();
    else
        event.Veto();
}

void AX_Frame::OnSysColourChanged(wxSysColourChangedEvent& /*event*/) {}

void AX_Frame::OnActivate(wxActivateEvent& event)
{
    AX_DiagramManager* diagrams = DiagramManager();
    if (diagrams && diagrams->HasOpenDiagrams()) {
        diagrams->ShowDiagramStatus("__X");
        event.Skip();
    } else if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 2) {
        GetStatusBar()->SetStatusText(wxEmptyString, 2);
    }
}

void AX_Frame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
}

void AX_Frame::OnUpdateDisabled(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

void AX_Frame::OnUpdateNeedsModel(wxUpdateUIEvent& event)
{
    AX_ModelManager* models = ModelManager();
    event.Enable(models && models->GetModel());
}

void AX_Frame::OnUpdateNeedsDiagram(wxUpdateUIEvent& event)
{
    AX_DiagramManager* diagrams = DiagramManager();
    event.Enable(diagrams && diagrams->IsDiagramActive());
}

void AX_Frame::OnUpdateNeedsHistory(wxUpdateUIEvent& event)
{
    AX_DiagramManager* diagrams = DiagramManager();
    event.Enable(diagrams && diagrams->GetHistoryCount() > 1);
}
