#pragma once
// The program's start-up and shut-down: builds the services object, loads the
// settings and the recent-models list, shows the splash window, builds the main
// window with its menus and status bar, opens the model named on the command
// line or remembered in the workspace, and at the end saves the settings and
// takes everything down in reverse order. The application object drives it;
// tests drive it directly inside their own toolkit instance.

#include <wx/string.h>

#include <functional>
#include <memory>

class AX_ConfigRec;
class AX_Settings;
class wxConfigBase;
class wxSingleInstanceChecker;
class AX_FileHistory;
class AX_DiagramShell;
class AX_DiagramPictureSource;
class IDiagramPictureSource;
class AX_Frame;
class AX_Services;
class AX_XmiFileStore;
class AX_RoseImportCommand;
class IXmi1Interchange;

class AX_Shell
{
public:
    static constexpr const char* kConfigAppName = "Korvanta 6.1";
    static constexpr const char* kConfigVendorName = "Korvanta";
    static constexpr const char* kInstallLockName = "KorvantaInstallMutex";
    // The base-directory setting of an installation whose base directory was
    // never set up.
    static constexpr const char* kBaseDirNeverSetUp = "__X";

    struct Options
    {
        // The one command-line argument, empty when none was given.
        wxString argument;
        // The directory that was current when the program started.
        wxString startDirectory;
        bool showSplash = true;
    };

    AX_Shell();
    ~AX_Shell();
    AX_Shell(const AX_Shell&) = delete;
    AX_Shell& operator=(const AX_Shell&) = delete;

    // The start-up sequence; false when the program should end at once.
    bool Start(const Options& options);
    // The shut-down sequence; the listener hears each services member as it
    // is destroyed.
    int Stop(const std::function<void(const wxString&)>& destroyed = {});

    AX_Services* GetServices() const { return m_services.get(); }
    AX_Frame* GetFrame() const;

    // Settings and recent-models list from and to the configuration.
    // Load is false when the configuration cannot be opened or some font or
    // cursor could not be made.
    static bool LoadSettings(AX_Settings& settings, AX_FileHistory* history);
    static bool SaveSettings(const AX_Settings& settings, const AX_FileHistory* history);
    // The stored values alone (no drawing objects), for tools and tests that
    // run without the toolkit's windows.
    static bool LoadSettings(AX_ConfigRec& settings, AX_FileHistory* history);
    static bool SaveSettings(const AX_ConfigRec& settings, const AX_FileHistory* history);
    // Directories left empty in the settings are placed in the base directory
    // (under the user's home unless set); an empty installation directory is
    // the program's own.
    static void FillDefaultDirectories(AX_ConfigRec& settings);

private:
    static bool ReadConfiguration(const std::function<bool(wxConfigBase&)>& read,
                                  AX_FileHistory* history);
    static bool WriteConfiguration(const std::function<bool(wxConfigBase&)>& write,
                                   const AX_FileHistory* history);
    bool OpenStartModel(const wxString& path, bool fromWorkspace, bool workspaceRead);
    bool ImportRoseModel(const wxString& path);

    std::unique_ptr<AX_Services> m_services;
    std::unique_ptr<AX_FileHistory> m_recentModels;
    std::unique_ptr<AX_XmiFileStore> m_fileStore;
    std::unique_ptr<AX_RoseImportCommand> m_roseImport;
    // The XMI 1.x factory installed before this shell's own.
    IXmi1Interchange* m_previousXmi1 = nullptr;
    std::unique_ptr<AX_DiagramShell> m_diagramShell;
    // Draws the reports' diagram pictures; the source installed before.
    std::unique_ptr<AX_DiagramPictureSource> m_pictureSource;
    IDiagramPictureSource* m_previousPictureSource = nullptr;
    // Tells installers that the program runs; held until the end of the run.
    std::unique_ptr<wxSingleInstanceChecker> m_installLock;
    bool m_started = false;
};
