#include "script/AX_ScriptEngine.h"

#include "model/AX_ModelManager.h"
#include "model/FileUtil.h"
#include "script/KLCode.h"
#include "script/KLEngine.h"
#include "script/KLScript.h"

bool AX_ScriptEngine::Run(AX_ModelManager& manager, const wxString& startUuid,
                          const wxString& scriptPath)
{
    m_error.clear();
    m_outputFileName.clear();
    wxString text;
    if (!ReadTextFile(scriptPath, text)) {
        m_error = "Cannot read script file: " + scriptPath;
        return false;
    }
    return RunText(manager, startUuid, text);
}

bool AX_ScriptEngine::RunText(AX_ModelManager& manager, const wxString& startUuid,
                              const wxString& text)
{
    m_error.clear();
    m_outputFileName.clear();
    KLCode code;
    KLScript parser(code, text, m_limits);
    if (!parser.Parse()) {
        m_error = wxString::Format("PARSE ERROR at line %d", parser.GetErrorLine()) + " :\n" +
                  parser.GetError() + "\n";
        return false;
    }
    KLEngine engine(manager, startUuid, code, m_limits);
    const bool ok = engine.Execute();
    if (!ok)
        m_error = wxString::Format("RUNTIME ERROR at line %d", engine.GetErrorLine()) + " :\n" +
                  engine.GetError() + "\n";
    m_outputFileName = engine.GetOutputFileName();
    return ok;
}
