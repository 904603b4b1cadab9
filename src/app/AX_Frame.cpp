#include "app/AX_Frame.h"
#include "app/StartupRules.h"

#include "app/AX_DiagramShell.h"
#include "app/AX_FileHistory.h"
#include "app/AX_HelpController.h"
#include "app/ContextMenus.h"
#include "app/AX_IndexBar.h"
#include "app/AX_MDIClientWin.h"
#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/AX_Services.h"
#include "app/AX_StatusBar.h"
#include "dialogs/AX_ModelDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "app/CommandIds.h"
#include "app/MainMenus.h"
#include "app/MainToolBar.h"
#include "shapes/ShapeStyles.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "shapes/AX_Settings.h"
#include "platform/Prompt.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/laywin.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// May be null, and SetRecentModelsMenu then still succeeds but leaves the submenu as it is.
AX_FileHistory* s_recentModels = nullptr;
// Holds back the mouse position display and the recent-models menu until SetStartupComplete(true).
bool s_startupComplete = false;
// Counts the events that pass through ProcessEvent since the mouse position was last shown.
int s_eventCounter = 0;

using namespace CommandId;

// The frame disables these whenever an update event reaches it. The diagram manager sees the event
// first, so a handler there can decide otherwise.
constexpr int kDisabledIds[] = {kUndo, kRedo, kCut, kCopy, kPaste, kDelete, kElementProperties};
// An id added here or to the next table gets its enabling rule from the constructor's loops; no
// further binding is needed for that.
constexpr int kNeedsModelIds[] = {
    kSaveModel,  kSaveModelAs, kCloseModel, kPageSetup, kTreeGenerateCode,    kTreeAnalyzeCode,
    kImportCode, kEditCode,    kImportXmi,  kExportXmi, kImportLegacyProject, kGenerateDocument};
constexpr int kNeedsDiagramIds[] = {
    kPrint,           kPrintPreview,   kSelectAll,     kExportDiagram,     kExportAllDiagrams,
    kCloseDiagram,    kDiscardDiagram, kDiagramProperties, kNextDiagram,
    kPreviousDiagram, kGenerateCode,   kAnalyzeCode,   kSwitchZoom,        kZoomOut,
    kZoomIn,          kSummonRelated,  kInsertText,    kInsertNote,        kInsertNoteLink};


// The mouse position field never shows negative numbers.
int NotNegative(int value)
{
    return std::max(value, 0);
}

} // namespace

bool IsStartupComplete()
{
    return s_startupComplete;
}

void SetStartupComplete(bool complete)
{
    s_startupComplete = complete;
}

// For "/work/shop.mdl" the title ends in "shop.mdl (/work)". OnIdle compares this text with the
// title shown, so it must depend on the file name alone.
wxString MainWindowTitle(const wxString& modelFile)
{
    if (modelFile.empty())
        return "Korvanta";
    const wxFileName file(modelFile);
    return "Korvanta - " + file.GetFullName() + " (" + file.GetPath() + ")";
}

// Moves the current diagram to the end and keeps the others in order: a, b, c with b current gives
// a, c, b. A current diagram that is not among the open ones is left out.
std::vector<wxString> WorkspaceDiagramOrder(const std::vector<wxString>& open,
                                            const wxString& current)
{
    std::vector<wxString> order;
    for (const wxString& uuid : open) {
        if (uuid != current)
            order.push_back(uuid);
    }
    if (!current.empty() && std::find(open.begin(), open.end(), current) != open.end())
        order.push_back(current);
    return order;
}

AX_FileHistory* AX_Frame::RecentModels()
{
    return s_recentModels;
}

void AX_Frame::SetRecentModels(AX_FileHistory* history)
{
    s_recentModels = history;
}

// The corner button and the menu command share OnShowModelTree, so both toggle the same stored
// flag. The range entries send a whole block of ids to one handler.
wxBEGIN_EVENT_TABLE(AX_Frame, wxMDIParentFrame)
    EVT_MENU(CommandId::kNewModel, AX_Frame::OnNewModel)
    EVT_MENU(CommandId::kOpenModel, AX_Frame::OnOpenModel)
    EVT_MENU(CommandId::kCloseModel, AX_Frame::OnCloseModel)
    EVT_MENU(CommandId::kSaveModel, AX_Frame::OnSaveModel)
    EVT_MENU(CommandId::kSaveModelAs, AX_Frame::OnSaveModelAs)
    EVT_MENU(CommandId::kModelProperties, AX_Frame::OnModelProperties)
    EVT_MENU(CommandId::kBrowseDiagrams, AX_Frame::OnBrowseDiagrams)
    EVT_MENU(CommandId::kAbout, AX_Frame::OnAbout)
    EVT_MENU(CommandId::kExit, AX_Frame::OnExit)
    EVT_MENU(CommandId::kOptions, AX_Frame::OnOptions)
    EVT_MENU(CommandId::kSetupBaseDirectory, AX_Frame::OnSetupBaseDirectory)
    EVT_MENU(CommandId::kShowModelTree, AX_Frame::OnShowModelTree)
    EVT_MENU(CommandId::kFindInDiagram, AX_Frame::OnFindInDiagram)
    EVT_MENU(CommandId::kFindElement, AX_Frame::OnFindElement)
    EVT_MENU(CommandId::kOrganizeRelationships, AX_Frame::OnOrganizeRelationships)
    EVT_MENU(CommandId::kRunScript, AX_Frame::OnRunScript)
    EVT_MENU(CommandId::kImportXmi, AX_Frame::OnImportXmi)
    EVT_MENU(CommandId::kExportXmi, AX_Frame::OnExportXmi)
    EVT_MENU(CommandId::kImportRose, AX_Frame::OnImportRose)
    EVT_MENU(CommandId::kExportRose, AX_Frame::OnExportRose)
    EVT_MENU(CommandId::kImportLegacyProject, AX_Frame::OnImportLegacyProject)
    EVT_MENU(CommandId::kGenerateDocument, AX_Frame::OnGenerateDocument)
    EVT_MENU(CommandId::kRefresh, AX_Frame::OnRefresh)
    EVT_MENU(CommandId::kNextDiagram, AX_Frame::OnNextDiagram)
    EVT_MENU(CommandId::kLayoutDiagram, AX_Frame::OnLayoutDiagram)
    EVT_MENU(CommandId::kPreviousDiagram, AX_Frame::OnPreviousDiagram)
    EVT_MENU(CommandId::kSaveWorkspace, AX_Frame::OnSaveWorkspace)
    EVT_MENU_RANGE(CommandId::kFirstRecentModel, CommandId::kLastRecentModel,
                   AX_Frame::OnRecentModel)
    EVT_MENU_RANGE(CommandId::kFirstPackageCommand, CommandId::kLastPackageCommand,
                   AX_Frame::OnManagedPackage)
    EVT_BUTTON(AX_MainPanes::kCornerButtonId, AX_Frame::OnShowModelTree)
    EVT_TIMER(AX_Frame::kBackupTimerId, AX_Frame::OnBackupTimer)
    EVT_SASH_DRAGGED_RANGE(AX_MainPanes::kLeftPaneId, AX_MainPanes::kTreePaneId,
                           AX_Frame::OnSashDrag)
    EVT_CLOSE(AX_Frame::OnCloseWindow)
    EVT_SYS_COLOUR_CHANGED(AX_Frame::OnSysColourChanged)
    EVT_ACTIVATE(AX_Frame::OnActivate)
    EVT_IDLE(AX_Frame::OnIdle)
    EVT_SIZE(AX_Frame::OnSize)
wxEND_EVENT_TABLE()

AX_Frame::AX_Frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style)
    : wxMDIParentFrame(parent, id, title, position, size, style, "frame"),
      m_backupTimer(this, kBackupTimerId), m_contextMenus(std::make_unique<AX_ContextMenus>())
{
    // Model Properties, here and from the model tree's root, runs the model
    // properties dialog.
    InstallModelDialog();
    InstallEngineeringCommands();
    InstallPrintAndHelpCommands();
    // The handlers are bound once per id, and each loop gives its ids one shared rule. Menu items
    // and tool bar buttons with the same id follow the same answer.
    for (int commandId : kDisabledIds)
        Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateDisabled, this, commandId);
    for (int commandId : kNeedsModelIds)
        Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateNeedsModel, this, commandId);
    for (int commandId : kNeedsDiagramIds)
        Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateNeedsDiagram, this, commandId);
    Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateNeedsHistory, this, CommandId::kPreviousInHistory);
    Bind(wxEVT_UPDATE_UI, &AX_Frame::OnUpdateLayoutDiagram, this, CommandId::kLayoutDiagram);
    Bind(wxEVT_MENU, &AX_Frame::OnNewDiagram, this, kNewDiagram);
    Bind(wxEVT_MENU, &AX_Frame::OnDeleteDiagram, this, kDeleteDiagram);
    Bind(wxEVT_MENU, &AX_Frame::OnCloseDiagram, this, kCloseDiagram);
    Bind(wxEVT_MENU, &AX_Frame::OnDiscardDiagram, this, kDiscardDiagram);
    Bind(wxEVT_MENU, &AX_Frame::OnGoBack, this, kPreviousInHistory);

    if (wxToolBar* bar = CreateToolBar(wxBORDER_NONE | wxTB_FLAT | wxTB_HORIZONTAL, wxID_ANY))
        FillMainToolBar(*bar);
    // The interval is in milliseconds, so a tick comes every 15 seconds. A timer that fails to
    // start costs only the backups; the window is still usable.
    if (!m_backupTimer.Start(15000, wxTIMER_CONTINUOUS))
        Prompt().MessageBox("Cannot start automatic backup timer!\nNo automatic backup will be done.",
                            "Warning", wxOK | wxICON_EXCLAMATION);
}

// The members, m_panes among them, outlive this body, so the diagram manager is made to forget the
// tree while the tree's owner still exists.
AX_Frame::~AX_Frame()
{
    m_backupTimer.Stop();
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->SetProjectTree(nullptr);
    // The registration is cleared only if it still names this window; another frame registered
    // since then keeps its place.
    if (AX_Services* services = AX_Services::Get(); services && services->GetFrame() == this)
        services->SetFrame(nullptr);
}

wxMenu* AX_Frame::PopupShapeMenu(wxShape* shape)
{
    return m_contextMenus->BuildShapePopup(shape);
}

wxMenu* AX_Frame::PopupDiagramMenu(AX_Diagram* diagram)
{
    // Before CreatePanes has run there is no tree, which counts as no selection.
    AX_ProjectTree* tree = m_panes ? m_panes->GetTree() : nullptr;
    const bool treeSelection = tree && !tree->GetSelectedItems().empty();
    return m_contextMenus->BuildDiagramPopup(diagram, treeSelection);
}

bool AX_Frame::ProcessEvent(wxEvent& event)
{
    // The position is refreshed on an idle event once the counter has passed 550, not on each idle
    // event, which would redraw the rulers and the status field far too often. The event is not
    // used up by this and goes on below.
    if (event.GetEventType() == wxEVT_IDLE && s_startupComplete && s_eventCounter > 550) {
        ShowMousePosition();
        s_eventCounter = 0;
    }
    ++s_eventCounter;
    // A true result ends the handling here, so the frame's event table and bound handlers do not
    // see the event.
    if (AX_DiagramManager* diagrams = DiagramManager(); diagrams && diagrams->ProcessEvent(event))
        return true;
    return wxMDIParentFrame::ProcessEvent(event);
}

bool AX_Frame::Show(bool show)
{
    const bool first = show && !m_shownOnce;
    if (first) {
        m_shownOnce = true;
        // With a client size given, the toolkit maps the window at that size
        // at once. Otherwise it first maps it a few pixels large while it
        // waits for the window manager's frame sizes, and the tool bar and
        // the panes are laid out into negative sizes.
        SetClientSize(GetClientSize());
        // Taken before the window is mapped, so the difference does not yet include the window
        // manager's frame. OnCloseWindow subtracts it from the same difference measured later to
        // find that frame's size.
        m_barsBeforeShow = GetSize() - GetClientSize();
    }
    const bool changed = wxMDIParentFrame::Show(show);
    // The sash windows waited for the window to be on the screen.
    if (first && m_panes)
        m_panes->SizeSashes();
    return changed;
}

// The toolkit calls this from CreateStatusBar. The requested field count is ignored, so code that
// writes to field 1 or 2 checks GetFieldsCount first.
wxStatusBar* AX_Frame::OnCreateStatusBar(int /*number*/, long /*style*/, wxWindowID id,
                                         const wxString& /*name*/)
{
    return new AX_StatusBar(this, id);
}

wxMDIClientWindow* AX_Frame::OnCreateClient()
{
    return new AX_MDIClientWin;
}

// The tree must exist before it is handed to the diagram manager, and the layout comes last so
// that it covers all the panes. wxLayoutAlgorithm takes a frame's children in the order they were
// created, so reordering these calls can move panes.
void AX_Frame::CreatePanes(int treeWidth, int treeHeight)
{
    m_panes = std::make_unique<AX_MainPanes>(*this);
    m_panes->CreateLayoutStrip();
    m_panes->CreateProjectPane(treeWidth, treeHeight);
    if (AX_DiagramManager* diagrams = DiagramManager())
        diagrams->SetProjectTree(m_panes->GetTree());
    m_panes->CreateDocumentPane();
    m_panes->CreatePaletteAndRulers();
    LayoutPanes();
}

// Attaches the history to the submenu of the current menu bar, and has to be called again for a
// new bar. True means the submenu was found, even if there is no history to fill it.
bool AX_Frame::SetRecentModelsMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar && s_startupComplete) {
        wxMenuItem* item = bar->FindItem(CommandId::kRecentModels);
        if (item && item->GetSubMenu()) {
            if (s_recentModels) {
                s_recentModels->UseMenu(item->GetSubMenu());
                // This fills the submenu directly because AddFilesToMenus skips an empty list;
                // here the old items go even when there are no files.
                s_recentModels->AddFilesToMenu(item->GetSubMenu());
            }
            return true;
        }
    }
    Prompt().MessageBox("Cannot set recent models menu", "Warning", wxOK);
    // Without this the history would go on relabelling a submenu registered earlier, which may
    // belong to a replaced menu bar.
    if (s_recentModels)
        s_recentModels->UseMenu(nullptr);
    return false;
}

// Only shows or hides; the caller stores the new state in ptreeVisi. Without a left pane nothing
// happens.
void AX_Frame::ShowModelTree(bool show)
{
    if (!m_panes || !m_panes->GetLeftPane())
        return;
    // The item is looked up in the fourth menu by position, so moving that menu in the bar stops
    // the check mark from following the pane.
    if (wxMenuBar* bar = GetMenuBar(); bar && bar->GetMenuCount() > 3) {
        if (wxMenuItem* item = bar->GetMenu(3)->FindItem(CommandId::kShowModelTree))
            item->Check(show);
    }
    if (AX_Settings* settings = Settings()) {
        // Raises stored sizes that are too small, for example a width of 60 left by a sash drag
        // becomes 100. This happens on hiding as well.
        settings->ptreeWidth = std::max(settings->ptreeWidth, 100);
        settings->ptreeHeight = std::max(settings->ptreeHeight, 50);
    }
    wxWindow* pane = m_panes->GetLeftPane();
    if (pane->IsShown() != show)
        pane->Show(show);
    LayoutPanes();
    Refresh();
    // The diagram area takes its new place only after a change of size.
    const wxSize size = GetSize();
    // A window of 1200 by 800 goes to 1199 by 799 and back, so its final size is unchanged.
    SetSize(size.x - 1, size.y - 1);
    SetSize(size);
}

void AX_Frame::LayoutPanes()
{
    wxLayoutAlgorithm layout;
    // A client area smaller than the panes need (a window being mapped or
    // made tiny) would hand the last panes and the diagram area negative
    // sizes; they are laid out in the smallest area that holds them instead,
    // and the part beyond the window is cut off until it grows again.
    wxRect area(wxPoint(0, 0), GetClientSize());
    // A client area of 300 by 40 with a minimum of 500 by 200 is laid out as 500 by 200. Before
    // the panes exist the plain client area is used.
    if (m_panes) {
        const wxSize least = m_panes->MinimumLayoutSize();
        area.width = std::max(area.width, least.x);
        area.height = std::max(area.height, least.y);
    }
    layout.LayoutMDIFrame(this, &area);
    // The left panel follows the frame's layout, since its own space is settled there.
    if (m_panes)
        m_panes->LayoutLeftPanel();
}

void AX_Frame::ApplySettings()
{
    AX_Settings* settings = Settings();
    if (!settings)
        return;
    settings->ApplyBackgroundToFramework();
    ApplyShapeStyles(*settings);
}

namespace {

wxString DocumentationText(const MElement& element)
{
    wxString documentation;
    if (element.GetKind() == MKind::Diagram)
        element.GetTag("documentation", documentation);
    else
        documentation = element.m_documentation;
    return documentation;
}

} // namespace

void AX_Frame::SetDocumentation(const wxString& text)
{
    m_documentedUuid.clear();
    if (m_panes && m_panes->GetDocumentation())
        m_panes->GetDocumentation()->ChangeValue(text);
}

void AX_Frame::ShowDocumentationOf(const MElement& element)
{
    m_documentedUuid = element.GetUuid();
    if (m_panes && m_panes->GetDocumentation())
        m_panes->GetDocumentation()->ChangeValue(DocumentationText(element));
}

void AX_Frame::RefreshDocumentation()
{
    AX_TextCtrl* pane = m_panes ? m_panes->GetDocumentation() : nullptr;
    AX_ModelManager* models = ModelManager();
    if (!pane || m_documentedUuid.empty() || !models || !models->GetModel())
        return;
    // An element no longer in the model keeps its last text until the
    // selection moves on.
    const MElement* element = models->FindElement(m_documentedUuid);
    if (!element)
        return;
    // Only a change is written, so the caret and the selection of the pane
    // stay where they are while the element stays as it is.
    const wxString text = DocumentationText(*element);
    if (pane->GetValue() != text)
        pane->ChangeValue(text);
}

// The rulers get screen coordinates, while the status field gets coordinates relative to the
// active child window, or screen ones without a child.
void AX_Frame::ShowMousePosition()
{
    wxPoint position = wxGetMousePosition();
    if (m_panes && m_panes->GetHorizontalRuler() && m_panes->GetVerticalRuler()) {
        m_panes->GetHorizontalRuler()->SetMarker(position.x);
        m_panes->GetVerticalRuler()->SetMarker(position.y);
    }
    if (wxMDIChildFrame* child = GetActiveChild()) {
        const wxPoint frame = GetPosition();
        const wxPoint diagram = child->GetPosition();
        // With the mouse at (500, 400), the frame at (100, 50) and the child at (20, 10), the
        // result is 500 - 123 = 377 and 400 - 136 = 264. Points left of or above that origin turn
        // negative and are shown as 0.
        position.x -= frame.x + diagram.x + 3;
        position.y -= frame.y + diagram.y + 76;
    }
    if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
        GetStatusBar()->SetStatusText(
            AX_StatusBar::MousePositionText(NotNegative(position.x), NotNegative(position.y)), 1);
}

void AX_Frame::OnShowModelTree(wxCommandEvent& /*event*/)
{
    AX_Settings* settings = Settings();
    if (!settings)
        return;
    // The stored flag, not the pane's visibility, decides the new state.
    const bool show = !settings->ptreeVisi;
    ShowModelTree(show);
    settings->ptreeVisi = show;
}

void AX_Frame::OnBackupTimer(wxTimerEvent& /*event*/)
{
    // Windows queued for deletion are destroyed by the event loop's idle
    // time, which runs before and after every tick.
    AutomaticBackup();
}

void AX_Frame::OnCloseWindow(wxCloseEvent& event)
{
    // The geometry is stored before the model is asked to close, so it is kept even if the close
    // is then refused. A window that is iconized but not maximised leaves the old values alone.
    if (AX_Settings* settings = Settings()) {
        if (!IsIconized() && !IsMaximized()) {
            const wxRect rect = GetRect();
            // The window manager's frame around the window was added to the
            // size the window was made with; taken off again, the next start
            // makes the window as large as it is now instead of growing it
            // by the frame at every start.
            wxSize frame;
            // If outer minus client height was 65 before showing and is 95 now, the frame is 30,
            // and a height of 830 is stored as 800. A window never shown keeps a frame of zero,
            // and the max below stops bars that have shrunk since from enlarging the stored size.
            if (m_shownOnce)
                frame = GetSize() - GetClientSize() - m_barsBeforeShow;
            settings->frameX = rect.x;
            settings->frameY = rect.y;
            settings->frameWidth = rect.width - std::max(frame.x, 0);
            settings->frameHeight = rect.height - std::max(frame.y, 0);
        } else if (IsMaximized()) {
            StoreMaximisedFrame(settings->frameWidth, settings->frameHeight);
        }
    }
    AX_ModelManager* models = ModelManager();
    // Without a model manager there is nothing to close and the window may go. CloseModel is told
    // whether the close can still be refused.
    const bool closed = !models || models->CloseModel(event.CanVeto());
    // A close that cannot be vetoed destroys the window even if the model was not closed.
    if (closed || !event.CanVeto()) {
        // The help frame goes with the main window.
        if (AX_Services* services = AX_Services::Get())
            if (AX_HelpController* help = services->GetHelpController())
                help->CloseHelpFrame();
        Destroy();
    }
    else
        event.Veto();
}

// The toolkit remembers the pane's text while menu help covers it and may put it back later, so
// the remembered text has to change along with the visible one.
void AX_Frame::SetStatusText(const wxString& text, int number)
{
    // An empty remembered text means none; the toolkit keeps a blank one as
    // a single NUL.
    if (number == GetStatusBarPane() && !m_oldStatusText.empty())
        m_oldStatusText = text.empty() ? wxString(wxUniChar(0)) : text;
    wxMDIParentFrame::SetStatusText(text, number);
}

// As the event is not skipped, it ends here and the base classes' handling does not run.
void AX_Frame::OnSysColourChanged(wxSysColourChangedEvent& /*event*/) {}

// Runs on losing activation as well as on gaining it. Without open diagrams the third status field
// is blanked, so no text about a closed diagram lingers.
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
    // Once no diagram window is active (the last one closed, or the model
    // with them), the palette offers no diagram kind's tools any more.
    if (auto* shell = dynamic_cast<AX_DiagramShell*>(&DiagramWindows())) {
        AX_DiagramManager* diagrams = DiagramManager();
        if (shell->GetDiagramKind() != 0 && !(diagrams && diagrams->IsDiagramActive()))
            shell->SetDiagramKind(0);
    }
    // The title names the model's file, so the user sees which model this
    // window holds.
    AX_ModelManager* models = ModelManager();
    const MModel* model = models ? models->GetModel() : nullptr;
    const wxString title = MainWindowTitle(model ? model->GetFileName() : wxString());
    if (GetTitle() != title)
        SetTitle(title);
    RefreshDocumentation();
    event.Skip();
}

// The event is not skipped, so LayoutPanes takes the place of the base class's sizing of the
// client area.
void AX_Frame::OnSize(wxSizeEvent& /*event*/)
{
    LayoutPanes();
}

void AX_Frame::OnSashDrag(wxSashEvent& event)
{
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE)
        return;
    AX_Settings* settings = Settings();
    const wxRect rect = event.GetDragRect();
    // Accepts 6 to 2000; a drag to 5 or to 2001 changes neither the pane nor the settings, though
    // the layout below still runs.
    const auto inRange = [](int value) { return value > 5 && value <= 2000; };
    if (m_panes && settings) {
        if (event.GetId() == AX_MainPanes::kLeftPaneId && inRange(rect.width)) {
            // The pane and the settings get the same value, so the dragged size is the one kept in
            // the settings.
            m_panes->SetLeftPaneWidth(rect.width);
            settings->ptreeWidth = rect.width;
        } else if (event.GetId() == AX_MainPanes::kTreePaneId && inRange(rect.height)) {
            m_panes->SetTreePaneHeight(rect.height);
            settings->ptreeHeight = rect.height;
        }
    }
    LayoutPanes();
    // The diagram window is painted anew in its new place; hiding and
    // showing it for that would move a window the toolkit keeps as a tab.
    if (wxMDIChildFrame* child = GetActiveChild())
        child->Refresh();
}

void AX_Frame::OnUpdateDisabled(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

void AX_Frame::OnUpdateNeedsModel(wxUpdateUIEvent& event)
{
    AX_ModelManager* models = ModelManager();
    // The manager can exist without a model, so both are tested.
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
    // Going back needs a second entry: with a count of 1 the command stays disabled, with 2 it is
    // enabled.
    event.Enable(diagrams && diagrams->GetHistoryCount() > 1);
}
