#pragma once
// The program's main window: the parent of the diagram windows, with the menu
// bar, tool bar and status bar. Every event is offered to the diagram manager
// first so the current diagram view answers diagram commands; the frame's own
// table answers model, file, view and help commands.

#include <wx/mdi.h>
#include <wx/timer.h>

class AX_FileHistory;

class AX_Frame : public wxMDIParentFrame
{
public:
    static constexpr int kBackupTimerId = 281;

    AX_Frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
             const wxSize& size, long style);
    ~AX_Frame() override;

    bool ProcessEvent(wxEvent& event) override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;
    wxMDIClientWindow* OnCreateClient() override;

    // Re-registers the Recent Models submenu of the menu bar with the list;
    // false (with a warning) before start-up is complete or without the entry.
    bool SetRecentModelsMenu();
    void ShowModelTree(bool show);
    void LayoutPanes();
    void ApplySettings();
    void SetDocumentation(const wxString& text);
    void ShowMousePosition();

    // The recent-models list of the run (null before it exists or after it is
    // gone).
    static AX_FileHistory* RecentModels();
    static void SetRecentModels(AX_FileHistory* history);

private:
    void InitToolBar();
    void AddRecentModel(const wxString& path);

    void OnNewModel(wxCommandEvent& event);
    void OnOpenModel(wxCommandEvent& event);
    void OnCloseModel(wxCommandEvent& event);
    void OnSaveModel(wxCommandEvent& event);
    void OnSaveModelAs(wxCommandEvent& event);
    void OnSaveWorkspace(wxCommandEvent& event);
    void OnRecentModel(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnShowModelTree(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnNotAvailable(wxCommandEvent& event);
    void OnBackupTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnIdle(wxIdleEvent& event);

    void OnUpdateDisabled(wxUpdateUIEvent& event);
    void OnUpdateNeedsModel(wxUpdateUIEvent& event);
    void OnUpdateNeedsDiagram(wxUpdateUIEvent& event);
    void OnUpdateNeedsHistory(wxUpdateUIEvent& event);

    wxTimer m_backupTimer;

    wxDECLARE_EVENT_TABLE();
};

// True once start-up has built the main window, its menus and panes.
bool IsStartupComplete();
void SetStartupComplete(bool complete);
