#include "app/AX_App.h"

#include "app/AX_Shell.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>

AX_App::AX_App() = default;

AX_App::~AX_App()
{
    SetPrompt(nullptr);
}

bool AX_App::OnInit()
{
    SetPrompt(&m_prompt);
    m_shell = std::make_unique<AX_Shell>();
    AX_Shell::Options options;
    options.startDirectory = wxGetCwd();
    if (argc > 1)
        options.argument = argv[1];
    return m_shell->Start(options);
}

int AX_App::OnExit()
{
    if (m_shell)
        m_shell->Stop();
    m_shell.reset();
    return wxApp::OnExit();
}
