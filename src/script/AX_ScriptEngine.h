#pragma once
// The one entry to scripting: reads a KorvantaScript file, parses it and runs
// it against the current model of a model manager. Afterwards it holds the
// report of a failed run ("PARSE ERROR at line ..." or "RUNTIME ERROR at
// line ...") and the path of the output file the run wrote.

#include "script/ScriptLimits.h"

#include <wx/string.h>

class AX_ModelManager;

class AX_ScriptEngine
{
public:
    explicit AX_ScriptEngine(const ScriptLimits& limits = ScriptLimits()) : m_limits(limits) {}

    // True when the script was read, parsed and run without error. An empty
    // start uuid starts at the model's root package.
    bool Run(AX_ModelManager& manager, const wxString& startUuid, const wxString& scriptPath);
    // The same for a script text already in memory.
    bool RunText(AX_ModelManager& manager, const wxString& startUuid, const wxString& text);

    const wxString& GetError() const { return m_error; }
    const wxString& GetOutputFileName() const { return m_outputFileName; }

private:
    ScriptLimits m_limits;
    wxString m_error;
    wxString m_outputFileName;
};
