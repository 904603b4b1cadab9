#include "script/AX_ScriptEngine.h"

#include "model/AX_ModelManager.h"
#include "platform/TextFile.h"
#include "script/KLCode.h"
#include "script/KLEngine.h"
#include "script/KLScript.h"

#include <string>

namespace {

// The text of a script file. A script is read up to its first zero byte,
// as the language reads its text (a file saved by a tool that pads it still
// runs); a UTF-8 byte-order mark at the start is no part of the script.
// Bytes that are UTF-8 are read as UTF-8, other files as ISO-8859-1, so no
// character is dropped.
bool ReadScriptFile(const wxString& path, wxString& text)
{
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes))
        return false;
    if (const size_t zero = bytes.find('\0'); zero != std::string::npos)
        bytes.resize(zero);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    const std::string body = TextFile::FromCrLf(bytes);
    text = wxString::FromUTF8(body.data(), body.size());
    if (text.empty() && !body.empty())
        text = wxString(body.data(), wxConvISO8859_1, body.size());
    return true;
}

} // namespace

bool AX_ScriptEngine::Run(AX_ModelManager& manager, const wxString& startUuid,
                          const wxString& scriptPath)
{
    m_error.clear();
    m_outputFileName.clear();
    wxString text;
    if (!ReadScriptFile(scriptPath, text)) {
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
