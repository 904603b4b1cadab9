#include "app/AX_App.h"

#include "app/AX_Frame.h"
#include "app/AX_PromptLog.h"
#include "app/AX_ScriptedRun.h"
#include "app/AX_Shell.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

AX_App::AX_App() = default;

AX_App::~AX_App()
{
    SetPrompt(nullptr);
}

bool AX_App::OnInit()
{
    SetPrompt(&m_prompt);
    delete wxLog::SetActiveTarget(new AX_PromptLog);
    wxString script;
    if (wxGetEnv(AX_ScriptedRun::kVariable, &script) && !script.empty()) {
        m_script = std::make_unique<AX_ScriptedRun>();
        if (!m_script->Load(script))
            return false;
        SetPrompt(m_script.get());
        // Nobody answers a scripted run: the toolkit's own logged errors go
        // to the error stream instead of a modal box that would wait forever.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    m_shell = std::make_unique<AX_Shell>();
    AX_Shell::Options options;
    options.startDirectory = wxGetCwd();
    options.showSplash = !m_script;
    if (argc > 1)
        options.argument = argv[1];
    if (!m_shell->Start(options)) {
        // A model named on the command line that cannot be opened ends the
        // run (its error has been shown): the main window closes without a
        // question and the program exits with a failure status.
        if (AX_Frame* frame = m_shell->GetFrame())
            frame->Close(true);
        m_shell->Stop();
        return false;
    }
    if (m_script) {
        CallAfter([this] {
            AX_Frame* frame = m_shell->GetFrame();
            m_scriptFailed = !frame || !m_script->Run(*frame);
            // The run ends with the script, even when its last step left the
            // main window open.
            if (m_shell->GetFrame())
                m_shell->GetFrame()->Close(true);
        });
    }
    return true;
}

int AX_App::OnRun()
{
    const int code = wxApp::OnRun();
    return m_scriptFailed ? 3 : code;
}

int AX_App::OnExit()
{
    if (m_shell)
        m_shell->Stop();
    m_shell.reset();
    return wxApp::OnExit();
}
