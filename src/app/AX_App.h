#pragma once
// The application object: installs the toolkit prompt and runs the shell's
// start-up and shut-down. Under "KV_SCRIPTED_RUN" (end-to-end tests) the
// script answers the prompts and drives the main window instead of a user.

#include "app/AX_WxPrompt.h"

#include <wx/app.h>

#include <memory>

class AX_ScriptedRun;
class AX_Shell;

class AX_App : public wxApp
{
public:
    AX_App();
    ~AX_App() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    AX_Shell* GetShell() const { return m_shell.get(); }

private:
    AX_WxPrompt m_prompt;
    std::unique_ptr<AX_ScriptedRun> m_script;
    bool m_scriptFailed = false;
    std::unique_ptr<AX_Shell> m_shell;
};

wxDECLARE_APP(AX_App);
