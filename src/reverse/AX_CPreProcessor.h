#pragma once
// The preprocessor that runs over a freshly loaded source text before it is
// scanned. It learns macros from the model's macro settings and from
// "#define" lines, resolves the conditional sections (a branch not taken
// becomes spaces, line feeds kept, so line numbers stay right) and expands the
// macros that came from the settings. Directive lines stay in the text; the
// scanners pass over them.

#include "reverse/AX_CPPMacro.h"
#include "reverse/AX_CPPScanner.h"

#include <wx/hashmap.h>
#include <wx/string.h>

#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

class AX_CPreProcessor
{
public:
    // Conditional sections nested deeper than this fail the directive pass.
    static constexpr int kDeepestConditional = 256;
    // Macro uses inside arguments are expanded down to this depth.
    static constexpr int kDeepestArgumentNesting = 32;

    // Works on text in place; languageCode 1 C++, 2 Java, 3 C#, 4 C, 5 VB.Net.
    AX_CPreProcessor(wxString& source, int languageCode);
    AX_CPreProcessor(const AX_CPreProcessor&) = delete;
    AX_CPreProcessor& operator=(const AX_CPreProcessor&) = delete;

    // The model's macro text: one definition a line, written as after "#define".
    bool ImportMacros(const wxString& macroText);
    // The directive pass over the whole text.
    bool Preprocess();
    // Expands the macros from the settings; cannot fail.
    bool ApplyMacros();

    bool DefineMacro(const wxString& definition, bool fromSettings);
    bool IsDefined(const wxString& name) const { return FindMacro(name) != nullptr; }
    AX_CPPMacro* FindMacro(const wxString& name) const;
    void Undefine(const wxString& name);

    // While the model keeps operation bodies itself, no directive counts.
    void SetMethodCodeInModel(bool on) { m_methodCodeInModel = on; }

    wxString& text;
    wxString message;
    int mark = 0;
    std::vector<std::unique_ptr<AX_CPPMacro>> macros;
    unsigned char language;
    AX_CPPScanner reader;

private:
    bool EvaluateCondition(const wxString& expression) const;
    // Whether every name the condition asks about is a macro this pass
    // knows. Without a macro list from the settings, a header's conditions
    // name macros of other headers (configuration, platform) that were
    // never read: such a condition cannot be decided.
    bool ConditionIsKnown(const wxString& expression) const;
    // Whether the braces and parentheses of the text between the positions
    // close as they open.
    bool Balanced(int from, int to) const;
    void BlankOut(int from, int to);
    int LineOf(int position) const;
    // The macros to expand by name; the first of a name wins.
    // Keyed by views of the macros' own names: the index is made for every
    // file, and copying the names of a long macro list cost more than the
    // lookups.
    using MacroIndex = std::unordered_map<std::wstring_view, const AX_CPPMacro*>;
    wxString ExpandText(const wxString& source, const MacroIndex& toApply, int depth);
    wxString ExpandUse(const AX_CPPMacro& macro, AX_CPPScanner& scanner, const MacroIndex& toApply,
                       int depth);

    bool m_methodCodeInModel = false;
    // Macros came from the settings: conditions are decided by them, a name
    // they do not define counting as 0.
    bool m_hasMacroList = false;
    // Names a "#define" or "#undef" of the text mentions, in any branch: the
    // file itself says whether they are defined.
    std::set<wxString> m_namesOfTheText;
};
