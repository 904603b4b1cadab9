#pragma once
// The program's main window: the parent of the diagram windows, with the menu
// bar, tool bar, status bar and the panes around the diagram area (model tree,
// documentation, palette, rulers). Every event is offered to the diagram
// manager first so the current diagram view answers diagram commands; the
// frame's own table answers model, file, view and help commands.

#include <wx/mdi.h>
#include <wx/timer.h>

#include <wx/arrstr.h>

#include <functional>
#include <memory>

class AX_ContextMenus;
class AX_Diagram;
class AX_FileHistory;
class AX_MainPanes;
class MElement;
class MModel;
class MOperation;
class wxMenu;
class wxShape;
class wxSashEvent;

class AX_Frame : public wxMDIParentFrame
{
public:
    static constexpr int kBackupTimerId = 281;

    AX_Frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
             const wxSize& size, long style);
    ~AX_Frame() override;

    bool ProcessEvent(wxEvent& event) override;
    // The first show puts the window on the screen at once at its full size.
    bool Show(bool show = true) override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;
    wxMDIClientWindow* OnCreateClient() override;
    // While a menu's help stands in the bar, the text from before the menu
    // comes back when it closes; a text shown meanwhile (by a command run
    // from the menu) takes that text's place, so no stale one comes back.
    void SetStatusText(const wxString& text, int number = 0) override;

    // Builds the panes around the diagram area, in their order; the model
    // tree is filled from the current model and given to the diagram manager.
    void CreatePanes(int treeWidth, int treeHeight);
    // The panes, or null before they are built.
    AX_MainPanes* GetPanes() const { return m_panes.get(); }

    // Re-registers the Recent Models submenu of the menu bar with the list;
    // false (with a warning) before start-up is complete or without the entry.
    bool SetRecentModelsMenu();
    void ShowModelTree(bool show);
    void LayoutPanes();
    void ApplySettings();
    // Text of the documentation pane that belongs to no element.
    void SetDocumentation(const wxString& text);
    // The element's documentation in the pane (a diagram's is its tagged
    // value "documentation"); the pane then follows the element: whatever
    // changes it (its dialog, undo, redo, a script) shows at the next idle
    // time.
    void ShowDocumentationOf(const MElement& element);
    // Puts the shown element's documentation as it is now into the pane.
    void RefreshDocumentation();
    void ShowMousePosition();

    // The right-click menus of a shape or line and of a diagram's
    // background, built afresh; the window keeps the last one of each sort
    // (the caller only shows it).
    wxMenu* PopupShapeMenu(wxShape* shape);
    wxMenu* PopupDiagramMenu(AX_Diagram* diagram);

    // The recent-models list of the run (null before it exists or after it is
    // gone).
    static AX_FileHistory* RecentModels();
    static void SetRecentModels(AX_FileHistory* history);

    // The text last searched for with Find Element.
    static const wxString& LastSearchText();
    // The target directory of the last document run (empty before the
    // first); the next run's default.
    static const wxString& LastDocumentDirectory();

    // Writes a copy of a model with unsaved changes to its backup file once
    // the backup interval has passed since the last attempt; run by the
    // backup timer.
    void AutomaticBackup();
    // Asks for the base directory, makes it with its subfolders, copies the
    // installation's files into it (never over a file that is there) and
    // points the directory settings at it. `parent` is the dialogs' parent.
    void SetupBaseDirectory(wxWindow* parent);

    // Opens the generated source file of the class or interface in the
    // editor of the "editor" setting (for C and C++ the header or, when the
    // user says No, the implementation file), without waiting for it.
    void EditSourceFile(MElement* element);
    // Lets the user edit an operation body in the editor: the text goes into
    // a file directly in the source directory, the editor runs on it until it
    // ends, and the file's text comes back into `body` (true), after which
    // the file is removed.
    bool EditMethodCode(wxString& body, const MOperation* operation);
    // Import Code: asks for the import root and how the files are found,
    // reverse-engineers them into the package selected in the model tree and,
    // given a class diagram, shows the new classes on it laid out.
    void ImportCode(AX_Diagram* diagram);


private:
    void AddRecentModel(const wxString& path);

    // Model and file commands.
    void OnNewModel(wxCommandEvent& event);
    void OnOpenModel(wxCommandEvent& event);
    void OnCloseModel(wxCommandEvent& event);
    void OnSaveModel(wxCommandEvent& event);
    void OnSaveModelAs(wxCommandEvent& event);
    void OnModelProperties(wxCommandEvent& event);
    void OnSaveWorkspace(wxCommandEvent& event);
    void OnRecentModel(wxCommandEvent& event);
    // The model tree's package commands (70 to 76) on the selected package.
    void OnManagedPackage(wxCommandEvent& event);
    // Diagram commands that need no diagram window of their own.
    void OnNewDiagram(wxCommandEvent& event);
    void OnDeleteDiagram(wxCommandEvent& event);
    void OnCloseDiagram(wxCommandEvent& event);
    void OnDiscardDiagram(wxCommandEvent& event);
    void OnGoBack(wxCommandEvent& event);
    void OnBrowseDiagrams(wxCommandEvent& event);
    void OnFindInDiagram(wxCommandEvent& event);
    void OnNextDiagram(wxCommandEvent& event);
    // Layout Diagram: after the user confirms, the selected shapes (all of
    // them without a selection) are laid out automatically; not undoable.
    void OnLayoutDiagram(wxCommandEvent& event);
    // Offered for a current diagram that may change and is not a sequence
    // diagram (whose places follow the messages).
    void OnUpdateLayoutDiagram(wxUpdateUIEvent& event);
    void OnPreviousDiagram(wxCommandEvent& event);
    // Model-wide, view and help commands.
    void OnFindElement(wxCommandEvent& event);
    void OnOrganizeRelationships(wxCommandEvent& event);
    // Tools > Run KorvantaScript: asks for a script file and runs it against
    // the model from the container selected in the model tree.
    void OnRunScript(wxCommandEvent& event);
    // Tools > Import Model and Export Model: XMI files and Rose petal
    // models, into or from the package selected in the model tree.
    void OnImportXmi(wxCommandEvent& event);
    void OnExportXmi(wxCommandEvent& event);
    void OnImportRose(wxCommandEvent& event);
    void OnExportRose(wxCommandEvent& event);
    // Tools > Import Model > the tool's 2.x project: into a new model.
    void OnImportLegacyProject(wxCommandEvent& event);
    // Tools > Generate Document: a report of the package selected in the
    // model tree, or of the whole model.
    void OnGenerateDocument(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnShowModelTree(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnSetupBaseDirectory(wxCommandEvent& event);
    // Code engineering: Generate and Analyze Code of the element selected in
    // the model tree and of the current diagram's classes, Import Code, Edit
    // Code, Keep Under, Merge Members to Owner and Reverse to Sequence
    // Diagram.
    void InstallEngineeringCommands();
    // Page Setup, Print and Print Preview of the current diagram, and the
    // help book's contents and its UML element reference.
    void InstallPrintAndHelpCommands();
    void OnPageSetup(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnElementReference(wxCommandEvent& event);
    void OnGenerateCode(wxCommandEvent& event);
    void OnAnalyzeCode(wxCommandEvent& event);
    void OnImportCode(wxCommandEvent& event);
    void OnEditCode(wxCommandEvent& event);
    void OnDiagramEditCode(wxCommandEvent& event);
    void OnToggleKeepUnder(wxCommandEvent& event);
    void OnMergeInnerClass(wxCommandEvent& event);
    void OnSequenceFromCode(wxCommandEvent& event);

    void OnBackupTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSashDrag(wxSashEvent& event);

    void OnUpdateDisabled(wxUpdateUIEvent& event);
    void OnUpdateNeedsModel(wxUpdateUIEvent& event);
    void OnUpdateNeedsDiagram(wxUpdateUIEvent& event);
    void OnUpdateNeedsHistory(wxUpdateUIEvent& event);

    // What the window's outer size exceeds its client size by, as known
    // before the first show: menu bar, tool bar and status bar. What the
    // window manager adds later for its frame is not the user's size.
    wxSize m_barsBeforeShow;
    bool m_shownOnce = false;

    wxTimer m_backupTimer;
    std::unique_ptr<AX_MainPanes> m_panes;
    // The element whose documentation the pane shows, empty for none.
    wxString m_documentedUuid;
    std::unique_ptr<AX_ContextMenus> m_contextMenus;

    wxDECLARE_EVENT_TABLE();
};

// True once start-up has built the main window, its menus and panes.
bool IsStartupComplete();
void SetStartupComplete(bool complete);

// The directory Generate Document offers before its first run: the model's
// documentation directory with its path variables expanded, or the
// "documsDir" setting when the model names none.
wxString DefaultDocumentDirectory(MModel& model);

// Fills the Recent Models menu of a window's menu bar from the recent-models
// list (a diagram window's; the main window's is the list's own menu).
void FillRecentModels(wxMenuBar& bar);

// The main window's title: the program's name, then the model file's name
// and folder while the model has a file.
wxString MainWindowTitle(const wxString& modelFile);

// The order in which Save Workspace records the open diagrams: every one but
// the current one in their order, then the current one, so that reopening
// ends with it active.
std::vector<wxString> WorkspaceDiagramOrder(const std::vector<wxString>& open,
                                            const wxString& current);
