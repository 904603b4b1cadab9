#pragma once
// The shell started in-process for a test: a temporary home and configuration
// folder, the main window closed and the shell stopped at the end; menu rows
// as data and menu commands sent as events.

#include "app/AX_FileHistory.h"
#include "app/AX_Frame.h"
#include "app/AX_Services.h"
#include "app/AX_Shell.h"
#include "app/CommandIds.h"
#include "app/MainMenus.h"
#include "diagrams/AX_DiagramManager.h"
#include "model/AX_ModelManager.h"
#include "model/MContainer.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <ostream>

namespace shelltest {


using kvtest::ThePrompt;

// Every element below the element, itself included: a command that was
// cancelled or did nothing leaves the count as it was.
inline int CountElements(const MElement* element)
{
    if (!element)
        return 0;
    int count = 1;
    if (const auto* container = dynamic_cast<const MContainer*>(element))
        for (const ChildList* list : {&container->m_members, &container->m_relationships,
                                      &container->m_diagrams, &container->m_ports})
            for (const MElement* child : *list)
                count += CountElements(child);
    return count;
}

// One menu entry as data: id, label (with its shortcut) and kind.
struct Row
{
    int id;
    wxString label;
    char kind;  // 'n' normal, 'c' check, 's' separator, 'm' submenu
    bool operator==(const Row&) const = default;
};

inline void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.id << " \"" << row.label.ToStdString() << "\" " << row.kind;
}

inline std::vector<Row> Rows(const wxMenu* menu)
{
    std::vector<Row> rows;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        char kind = 'n';
        if (item->IsSeparator())
            kind = 's';
        else if (item->IsSubMenu())
            kind = 'm';
        else if (item->IsCheckable())
            kind = 'c';
        rows.push_back({item->IsSeparator() ? -1 : item->GetId(), item->GetItemLabel(), kind});
    }
    return rows;
}

inline const Row kSep{-1, "", 's'};

// A file's bytes, one character each; empty when it cannot be read.
inline wxString ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString bytes;
    if (!file.IsOpened() || !file.ReadAll(&bytes, wxConvISO8859_1))
        return wxString();
    return bytes;
}

// A shell started in a temporary home and configuration folder; the main
// window is closed and the shell stopped at the end.
class Shell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxGetEnv("HOME", &m_savedHome);
        wxGetEnv("XDG_CONFIG_HOME", &m_savedXdg);
        m_savedDirectory = wxGetCwd();
        wxSetEnv("HOME", m_home.Path());
        wxSetEnv("XDG_CONFIG_HOME", m_home.File("config"));
        kvtest::UseInstantSleep();
        m_shell = std::make_unique<AX_Shell>();
    }
    void TearDown() override
    {
        Shutdown();
        // Start-up moves into the temporary models folder.
        wxSetWorkingDirectory(m_savedDirectory);
        wxSetEnv("HOME", m_savedHome);
        if (m_savedXdg.empty())
            wxUnsetEnv("XDG_CONFIG_HOME");
        else
            wxSetEnv("XDG_CONFIG_HOME", m_savedXdg);
    }
    wxString SystemDir() const { return m_home.Path() + "/Korvanta/system"; }
    void WriteWorkspace(const std::string& bytes)
    {
        wxFileName::Mkdir(SystemDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile file(SystemDir() + "/wspace.dat", "wb");
        file.Write(bytes.data(), bytes.size());
    }
    // Starts with an empty models folder (so New Model offers no template)
    // and a workspace file (so start-up shows no warning). Start-up copies the
    // installation's model templates in; they are taken out again.
    bool StartQuietly()
    {
        WriteWorkspace("h\nM \nW \n");
        const wxString models = m_home.Path() + "/Korvanta/models";
        wxFileName::Mkdir(models, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const bool started = Start();
        wxArrayString files;
        wxDir::GetAllFiles(models, &files, wxEmptyString, wxDIR_FILES);
        for (const wxString& file : files)
            wxRemoveFile(file);
        return started;
    }
    bool Start(const wxString& argument = wxEmptyString, bool splash = false)
    {
        AX_Shell::Options options;
        options.argument = argument;
        options.startDirectory = m_home.Path();
        options.showSplash = splash;
        const bool ok = m_shell->Start(options);
        wxYield();
        return ok;
    }
    void CloseFrame()
    {
        if (AX_Frame* frame = m_shell->GetFrame()) {
            frame->Close(true);
            wxYield();
            wxTheApp->ProcessIdle();
        }
    }
    void Shutdown(const std::function<void(const wxString&)>& destroyed = {})
    {
        if (!m_shell)
            return;
        CloseFrame();
        m_shell->Stop(destroyed);
        m_shell.reset();
    }
    AX_Frame* Frame() const { return m_shell->GetFrame(); }
    AX_ModelManager* Models() const { return m_shell->GetServices()->GetModelManager(); }
    // A new element (its uuid made here) filed under the owner as the program
    // adds one; the model keeps a copy.
    MElement* Add(MElement* element, const wxString& owner)
    {
        std::unique_ptr<MElement> owned(element);
        owned->NewUuid();
        owned->m_ownerUuid = owner;
        MElement* added = Models()->AddElement(owned.get());
        EXPECT_TRUE(added) << element->GetName();
        return added;
    }

    // Saves a new model with a named root into the home folder.
    wxString SaveModel(const wxString& name)
    {
        Models()->GetModel()->GetRoot()->m_name = "Bank";
        const wxString path = m_home.File(name);
        EXPECT_TRUE(Models()->SaveModelAs(path, false, false));
        return path;
    }

    kvtest::TempDir m_home;
    wxString m_savedHome, m_savedXdg, m_savedDirectory;
    // Every modal dialog a command opens must be expected here; none blocks.
    kvtest::ScriptedDialogs m_dialogs;
    std::unique_ptr<AX_Shell> m_shell;
};

inline void SendMenu(wxWindow* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

// New Diagram from the main window's menu, the kind chosen from the list and
// the name typed; the diagram the command opened.
inline AX_Diagram* NewDiagramFromMenu(wxWindow* frame, int kind, const wxString& name)
{
    ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", kind - 1);
    ThePrompt().ExpectText("Enter name", "New " + DiagramKindName(kind), name);
    SendMenu(frame, CommandId::kNewDiagram);
    return DiagramManager()->GetCurrentDiagram();
}

// New Diagram of the kind from the menu, under the model's root, or for a
// profile diagram in the profile package (which does not ask for the kind);
// the diagram the command opened.
inline AX_Diagram* NewDiagramUnderRoot(wxWindow* frame, MModel& model, int kind, const wxString& name)
{
    MPackage* root = model.GetRoot();
    wxString owner = root->GetUuid();
    for (MElement* member : root->m_members)
        if (kind == DiagramKind::Profile && member->m_name == "ProfileView")
            owner = member->GetUuid();
    DiagramManager()->SelectTreeItem(owner, false);
    if (kind != DiagramKind::Profile)
        ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", kind - 1);
    ThePrompt().ExpectText("Enter name", "New " + DiagramKindName(kind), name);
    SendMenu(frame, CommandId::kNewDiagram);
    ThePrompt().VerifyAndClear();
    return DiagramManager()->GetCurrentDiagram();
}

} // namespace shelltest
