/*
 * Takes the program from its stored settings to a main window with a model, and back down again.
 * The constructor publishes the shell's helper objects through global pointers, Start fills the
 * settings and builds the toolkit state, window and model on top of them, and Stop saves the
 * settings before it dismantles what they describe. The destructor runs Stop if that is still due
 * and then withdraws the pointers. A shell serves one run: Stop destroys the services' members,
 * which Start needs.
 */
#include "app/AX_Shell.h"

#include "app/AX_DiagramPictureSource.h"
#include "app/AX_DiagramShell.h"
#include "app/AX_FileHistory.h"
#include "app/AX_Frame.h"
#include "app/AX_Images.h"
#include "app/AX_RoseImportCommand.h"
#include "app/AX_ModelShell.h"
#include "app/AX_HelpController.h"
#include "app/AX_Services.h"
#include "app/AX_StartBox.h"
#include "app/AX_Workspace.h"
#include "app/BaseDirectory.h"
#include "interchange/xmi1/AX_Xmi1Interchange.h"
#include "persistence/AX_XmiFileStore.h"
#include "app/IRoseImport.h"
#include "app/MainMenus.h"
#include "shapes/ShapeStyles.h"
#include "app/StartupRules.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/MethodCodeEditor.h"
#include "shapes/AX_Settings.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelManagerTexts.h"
#include "platform/CharacterRule.h"
#include "platform/Clock.h"
#include "platform/ConfigStore.h"
#include "persistence/XmlSupport.h"
#include "platform/Prompt.h"
#include "shapes_framework/OglGeometry.h"

#include <wx/display.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/snglinst.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Not owned; the importer belongs to whoever set it.
IRoseImport* s_roseImport = nullptr;

void RegisterImageHandlers()
{
    // wxImage keeps its handlers for the whole process and owns them, so a second start in the
    // same process must not add another.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

} // namespace

IRoseImport* IRoseImport::Get()
{
    return s_roseImport;
}

// Returns the importer that was set before, so that a caller can put it back.
IRoseImport* IRoseImport::Set(IRoseImport* importer)
{
    IRoseImport* before = s_roseImport;
    s_roseImport = importer;
    return before;
}

AX_Shell::AX_Shell()
    : m_services(std::make_unique<AX_Services>()),
      m_recentModels(std::make_unique<AX_FileHistory>(5)),
      m_fileStore(std::make_unique<AX_XmiFileStore>()),
      m_roseImport(std::make_unique<AX_RoseImportCommand>()),
      m_diagramShell(std::make_unique<AX_DiagramShell>()),
      m_pictureSource(std::make_unique<AX_DiagramPictureSource>())
{
    // The picture source and the XMI 1.x factory found here are remembered, and the destructor
    // puts them back; the other hooks are reset to null or uninstalled there.
    m_previousPictureSource = SetDiagramPictureSource(m_pictureSource.get());
    IRoseImport::Set(m_roseImport.get());
    // Model files of the older versions and XMI 1.x documents are read through
    // this factory; without it they are refused.
    m_previousXmi1 = SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    AX_Services::SetInstance(m_services.get());
    AX_Frame::SetRecentModels(m_recentModels.get());
    AX_ModelManager::SetFileStore(m_fileStore.get());
    AX_ModelShell::Install();
    SetDiagramStore(m_services->GetDiagramManager());
    AX_DiagramShell::Install(m_diagramShell.get());
}

// The body runs before the members are destroyed, so the global pointers are withdrawn while their
// objects still exist. Most are compared first, so that a hook someone else has installed since is
// left alone.
AX_Shell::~AX_Shell()
{
    // Covers a start that failed or was never followed by Stop; it needs the services, which are
    // still whole here.
    if (m_started)
        Stop();
    if (AX_Services::Get() == m_services.get())
        AX_Services::SetInstance(nullptr);
    if (AX_Frame::RecentModels() == m_recentModels.get())
        AX_Frame::SetRecentModels(nullptr);
    AX_ModelManager::SetFileStore(nullptr);
    if (IRoseImport::Get() == m_roseImport.get())
        IRoseImport::Set(nullptr);
    if (Xmi1Interchange() == &AX_Xmi1Interchange::Instance())
        SetXmi1Interchange(m_previousXmi1);
    AX_ModelShell::Uninstall();
    if (&DiagramStore() == m_services->GetDiagramManager())
        SetDiagramStore(nullptr);
    AX_DiagramShell::Uninstall(m_diagramShell.get());
    if (DiagramPictureSource() == m_pictureSource.get())
        SetDiagramPictureSource(m_previousPictureSource);
}

AX_Frame* AX_Shell::GetFrame() const
{
    return m_services ? m_services->GetFrame() : nullptr;
}

// Fills only what is empty, so stored values win. The base directory must be settled before the
// loop, which builds on it: with a base of "/home/u/Korvanta", an empty setting whose folder is
// "x" becomes "/home/u/Korvanta/x".
void AX_Shell::FillDefaultDirectories(AX_ConfigRec& settings)
{
    if (settings.instDir.empty())
        settings.instDir = BaseDirectory::DefaultInstallDirectory();
    if (settings.baseDir.empty())
        settings.baseDir = wxGetHomeDir() + "/Korvanta";
    // The subfolders the base directory is made with.
    for (const BaseDirectory::DirectorySetting& setting : BaseDirectory::DirectorySettings()) {
        // The table holds pointers to members, so one loop reaches each directory field of the
        // record.
        wxString& directory = settings.*setting.field;
        if (directory.empty())
            directory = settings.baseDir + "/" + setting.folder;
    }
}

// Opens the configuration, lets the callback read the settings from it and then loads the history.
// A configuration that cannot be opened gives false without calling either.
bool AX_Shell::ReadConfiguration(const std::function<bool(wxConfigBase&)>& read,
                                 AX_FileHistory* history)
{
    std::unique_ptr<wxFileConfig> config = ConfigStore::Open(kConfigAppName, kConfigVendorName);
    if (!config)
        return false;
    // The result is kept aside so that the recent models are loaded even when some settings could
    // not be read.
    const bool ok = read(*config);
    if (history)
        history->Load(*config);
    return ok;
}

bool AX_Shell::WriteConfiguration(const std::function<bool(wxConfigBase&)>& write,
                                  const AX_FileHistory* history)
{
    std::unique_ptr<wxFileConfig> config = ConfigStore::Open(kConfigAppName, kConfigVendorName);
    if (!config)
        return false;
    const bool ok = write(*config);
    if (history)
        history->Save(*config);
    // Flush stands first so that it runs even after a failed write: the values that were set still
    // reach the file, while the result is false.
    return config->Flush() && ok;
}

bool AX_Shell::LoadSettings(AX_Settings& settings, AX_FileHistory* history)
{
    return ReadConfiguration([&](wxConfigBase& config) { return settings.Read(config); }, history);
}

bool AX_Shell::SaveSettings(const AX_Settings& settings, const AX_FileHistory* history)
{
    return WriteConfiguration([&](wxConfigBase& config) { return settings.Write(config); },
                              history);
}

// Chosen by the static type of the argument: an AX_Settings passed as an AX_ConfigRec reference
// lands here and has only its plain values read. The callback reports success, so false means that
// the configuration could not be opened.
bool AX_Shell::LoadSettings(AX_ConfigRec& settings, AX_FileHistory* history)
{
    return ReadConfiguration(
        [&](wxConfigBase& config) {
            settings.ReadValues(config);
            return true;
        },
        history);
}

bool AX_Shell::SaveSettings(const AX_ConfigRec& settings, const AX_FileHistory* history)
{
    return WriteConfiguration(
        [&](wxConfigBase& config) {
            settings.WriteValues(config);
            return true;
        },
        history);
}

// The order of the steps matters: settings come first, then the directories and toolkit state
// derived from them, then the window, and the model last. When this returns false the shell still
// counts as started, so Stop or the destructor must take it down.
bool AX_Shell::Start(const Options& options)
{
    // Set before any work, so that the destructor also cleans up after a start that broke off.
    m_started = true;
    AX_Settings& settings = *m_services->GetSettings();
    AX_ConfigRec::SetCurrent(&settings);
    AX_Settings::SetCurrent(&settings);

    std::unique_ptr<AX_StartBox> splash;
    if (options.showSplash) {
        splash = std::make_unique<AX_StartBox>(nullptr, "startbox", 400, 300, wxBORDER_SIMPLE);
        splash->Popup(false);
        // Lets the pending paint of the splash through, since the event loop is not otherwise
        // served during the steps below.
        if (wxTheApp)
            wxTheApp->Yield(true);
    }
    const wxLongLong splashShown = wxGetLocalTimeMillis();

    // A per-user lock file beside the settings tells an installer that the
    // program runs; a failure is of no concern.
    const wxString lockDirectory = ConfigStore::Directory(kConfigAppName);
    // The lock file is created in this directory, so it must exist first; missing parent
    // directories are made as well.
    wxFileName::Mkdir(lockDirectory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_installLock = std::make_unique<wxSingleInstanceChecker>();
    m_installLock->Create(kInstallLockName, lockDirectory);

    // A failed load only warns, and the start goes on with the values the object holds.
    if (!LoadSettings(settings, m_recentModels.get()))
        Prompt().MessageBox("Failed to read some settings/fonts.", "Warning", wxOK | wxCENTRE);
    FillDefaultDirectories(settings);
    // The base directory with its folders and the installation's files is put
    // in place before anything looks for them: a first start then finds a
    // workspace and a models folder. A base directory never set up ("__X")
    // waits for its set-up command.
    if (settings.baseDir != kBaseDirNeverSetUp)
        BaseDirectory::PutInPlace(settings.instDir, settings.baseDir,
                                  BaseDirectory::MissingSource::Skipped);

    // getenv gives a null pointer when the variable is not set, and it is passed on as it is.
    RaiseFileHandleLimit(ParseFileHandleCount(std::getenv("KV_FHAND")));

    // A missing help book is passed over without a message.
    const wxString helpBook = settings.instDir + "/Korvanta.hhp";
    if (wxFileExists(helpBook))
        m_services->GetHelpController()->AddBook(wxFileName(helpBook));

    // Comes before the settings are applied to the shape framework; wxOGLCleanUp in Stop is its
    // counterpart.
    wxOGLInitialize();
    settings.ApplyBackgroundToFramework();
    ApplyShapeStyles(settings);
    RegisterImageHandlers();
    if (wxTheApp) {
        wxTheApp->SetAppName("Korvanta");
        wxTheApp->SetVendorName("Korvanta");
    }
    m_services->GetDiagramManager()->CreatePrintData();
    InitXmlSupport();

    const FrameGeometry geometry = ComputeFrameGeometry(settings.frameX, settings.frameY,
                                                        settings.frameWidth, settings.frameHeight);
    auto* frame = new AX_Frame(nullptr, wxID_ANY, "Korvanta", geometry.position, geometry.size,
                               wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL);
    // The services keep a plain pointer; the window itself belongs to the toolkit, as top-level
    // windows do.
    m_services->SetFrame(frame);
    // The member dialog's Code page edits operation bodies in the user's
    // editor through the main window.
    SetMethodCodeEditor([this](wxString& code, MOperation* operation) {
        // The frame is looked up at each call rather than captured, because DestroyMembers clears
        // it. Without a frame the edit reports false.
        AX_Frame* current = GetFrame();
        return current && current->EditMethodCode(code, operation);
    });
    // The default width is made for the tool bar's tools; where the toolkit
    // draws them wider, the window grows so that none hides behind the
    // overflow arrow. A stored size is the user's and stays.
    // It never grows beyond the screen.
    if (settings.frameWidth == 0) {
        if (wxToolBar* bar = frame->GetToolBar()) {
            const int screen = wxDisplay(0u).GetClientArea().width;
            // The tool bar's best width plus the frame's borders: a bar of 900 in a frame of 800
            // with a client width of 784 needs 900 + 800 - 784 = 916. On a screen 1366 wide the
            // frame grows to 916; on one 880 wide it stops at 880.
            const int needed = std::min(
                bar->GetBestSize().x + frame->GetSize().x - frame->GetClientSize().x, screen);
            if (needed > frame->GetSize().x)
                frame->SetSize(needed, frame->GetSize().y);
        }
    }
    // Centred after the widening, so that the final width counts.
    frame->Centre(wxBOTH);
    frame->CreateStatusBar(1, wxSTB_SIZEGRIP, 0);

    // The panes are created with a model already in place. It also remains as the open model when
    // there is no path to open.
    m_services->GetModelManager()->NewModel(false);
    frame->CreatePanes(settings.ptreeWidth, settings.ptreeHeight);

    frame->SetIcon(AX_Images::GetIcon("wxSTD_MDIPARENTFRAME"));

    MainMenuSet menus = CreateMainMenus(settings.ptreeVisi, m_recentModels.get());
    // This menu is not put on the bar, so nothing else would free it. The others pass to the menu
    // bar when appended, and the bar passes to the frame.
    delete menus.insert;
    auto* bar = new wxMenuBar;
    bar->Append(menus.file, "&File");
    bar->Append(menus.diagram, "&Diagram");
    bar->Append(menus.edit, "&Edit");
    bar->Append(menus.view, "&View");
    bar->Append(menus.tools, "&Tools");
    bar->Append(menus.help, "&Help");
    frame->SetMenuBar(bar);
    frame->ApplySettings();

    if (splash) {
        // Keeps the splash up for at least 700 ms: if the steps above took 450 ms, the program
        // sleeps another 250; after 900 ms it goes on at once.
        const long waited = (wxGetLocalTimeMillis() - splashShown).ToLong();
        if (waited < 700)
            Clock::SleepMilliseconds(700 - waited);
        splash->Dismiss();
    }
    frame->Show();
    if (geometry.maximise)
        frame->Maximize();
    if (wxTheApp)
        wxTheApp->SetTopWindow(frame);

    wxString modelPath;
    bool workspaceRead = false;
    // Without an argument the workspace names the model. Its path is taken even if Read reports
    // failure, but the diagrams are reopened only after a successful read.
    const bool fromWorkspace = options.argument.empty();
    if (fromWorkspace) {
        workspaceRead = m_services->GetWorkspace()->Read(settings);
        modelPath = m_services->GetWorkspace()->GetModelPath();
    }
    frame->ShowModelTree(settings.ptreeVisi);
    if (!fromWorkspace)
        modelPath = ResolveCommandLinePath(options.argument, options.startDirectory);

    // From here on a relative path is taken from the models folder, which is why the command-line
    // argument is resolved against the directory passed in the options.
    if (wxDirExists(settings.modelsDir))
        wxSetWorkingDirectory(settings.modelsDir);
    m_services->GetDiagramManager()->LoadPageSetup(settings.prnSettings);
    SetStartupComplete(true);
    // What writes cut short (the program killed) left in the models folder
    // goes once no writer holds it.
    if (wxDirExists(settings.modelsDir))
        if (const std::uintmax_t freed = m_fileStore->RemoveLeftFilesIn(settings.modelsDir))
            Prompt().SetStatusText(LeftFilesFreedText(freed), 0);

    // A workspace model that cannot be opened leaves the new empty model in
    // place and the program goes on; a model named on the command line that
    // cannot be opened or imported fails the start.
    bool opened = true;
    // With no path, opened stays true and the start succeeds with the empty model.
    if (!modelPath.empty()) {
        if (IsRoseModelPath(modelPath))
            opened = ImportRoseModel(modelPath);
        else
            opened = OpenStartModel(modelPath, fromWorkspace, workspaceRead);
    }
    return opened || fromWorkspace;
}

// Opens a model and, for a workspace that was read, its diagrams. On failure an empty model takes
// its place; the hint naming the workspace file is shown only when the path came from there.
bool AX_Shell::OpenStartModel(const wxString& path, bool fromWorkspace, bool workspaceRead)
{
    AX_ModelManager* models = m_services->GetModelManager();
    AX_DiagramManager* diagrams = m_services->GetDiagramManager();
    // The workspace's diagram list is replaced when the model opens.
    const std::vector<wxString> openDiagrams = m_services->GetWorkspace()->GetDiagrams();
    if (!models->OpenModel(path)) {
        if (fromWorkspace)
            Prompt().MessageBox("Model quick open failed.\nIf the problem persists, delete file: " +
                                    AX_Workspace::FilePath(*m_services->GetSettings()) + "\n",
                                "Hint", wxOK | wxCENTRE);
        // Replaces whatever the failed attempt left behind, and the diagrams are refreshed to
        // match.
        models->NewModel(false);
        diagrams->RefreshAll();
        return false;
    }
    diagrams->RefreshAll();
    if (fromWorkspace && workspaceRead) {
        // Each remembered diagram goes back into the workspace list even if the model no longer
        // has it; only those found are opened. Of two identifiers with one missing, both are
        // listed and one opens.
        for (const wxString& uuid : openDiagrams) {
            m_services->GetWorkspace()->AddDiagram(uuid);
            if (MElement* diagram = models->FindDiagram(uuid))
                diagrams->OpenDiagram(diagram);
        }
    }
    return true;
}

// Imports into the root package of a new model, so the previous model is replaced even when the
// import fails or no importer is set.
bool AX_Shell::ImportRoseModel(const wxString& path)
{
    AX_ModelManager* models = m_services->GetModelManager();
    models->NewModel(false);
    m_services->GetDiagramManager()->RefreshAll();
    IRoseImport* importer = IRoseImport::Get();
    if (!importer) {
        Prompt().SetStatusText("Importing .MDL failed!", 0);
        Prompt().MessageBox("Importing Rose models is not available yet.\nFile: " +
                                CharacterRule::VisibleName(path),
                            ".MDL import failed", wxOK | wxICON_WARNING);
        return false;
    }
    MModel* model = models->GetModel();
    MPackage* root = model->GetRoot();
    // The tag is read before Clear and set again afterwards, so that its value survives the
    // emptying of the root.
    wxString loadQuid;
    root->GetTag("load_quid", loadQuid);
    root->Clear();
    root->SetTag("load_quid", loadQuid);
    model->AddStandardStereotypes();
    // Marked before the import runs, so the model counts as changed whatever the outcome.
    model->SetModified(true);
    bool ok = false;
    {
        // The inner block ends the busy state before the message box below waits for the user.
        BusyScope busy;
        Prompt().SetStatusText("Importing .MDL, please wait...", 0);
        ok = importer->Import(*root, path);
    }
    // Refreshed after a failure too, since the import may have filled part of the root.
    m_services->GetDiagramManager()->RefreshAll();
    if (ok) {
        Prompt().SetStatusText(".MDL file imported to model root", 0);
        Prompt().MessageBox(".MDL file imported to model root", ".MDL import successful",
                            wxOK | wxICON_INFORMATION);
    } else {
        Prompt().SetStatusText("Importing .MDL failed!", 0);
    }
    return ok;
}

// Saves first, then withdraws the global pointers, then destroys. A call without a running start
// does nothing and also returns 0.
int AX_Shell::Stop(const std::function<void(const wxString&)>& destroyed)
{
    if (!m_started)
        return 0;
    m_started = false;
    AX_Settings* settings = m_services->GetSettings();
    if (AX_DiagramManager* diagrams = m_services->GetDiagramManager()) {
        // The page set-up has to reach the settings before they are saved below, and is taken
        // while the diagram manager is still working.
        if (settings)
            settings->prnSettings = diagrams->SavePageSetup();
        diagrams->Exit();
    }
    // Must come before the recent models and the services' members are destroyed, as both are
    // written here.
    if (settings)
        SaveSettings(*settings, m_recentModels.get());
    CleanupXmlSupport();
    // The frame's pointer is cleared before the list it points to is freed.
    AX_Frame::SetRecentModels(nullptr);
    m_recentModels.reset();
    AX_ConfigRec::SetCurrent(nullptr);
    AX_Settings::SetCurrent(nullptr);
    SetDiagramStore(nullptr);
    // The installed callback captures this shell, so it must not outlive it.
    SetMethodCodeEditor({});
    m_services->DestroyMembers(destroyed);
    SetStartupComplete(false);
    // Comes after the diagram manager is gone, so that the framework's shared objects outlast
    // their user.
    wxOGLCleanUp();
    return 0;
}
