#pragma once
// One macro known to the preprocessor: from the model's macro settings (only
// those are expanded) or from a "#define" of the source (those only decide
// conditional sections).

#include <wx/string.h>

#include <vector>

class AX_CPPMacro
{
public:
    explicit AX_CPPMacro(const wxString& macroName) : name(macroName) {}

    void SetBody(const wxString& text) { replacement = text; }
    void AddParameter(const wxString& parameter) { parameters.push_back(parameter); }

    // "__var<i>__": how parameter i is written in the replacement of a macro
    // from the settings.
    static wxString Placeholder(size_t index);

    wxString name;
    wxString replacement;
    bool fromSettings = false;
    bool endsWithSemicolon = false;
    // Defined with a parameter list (possibly empty): only then does a use
    // take arguments.
    bool functionLike = false;
    std::vector<wxString> parameters;
};
