#pragma once
// The project settings record of a model: its name and file, the project
// directories, the rules text of code import, the code-engineering settings
// that code generation and analysis follow, and the model's documentation.
// A plain value: copying copies every field.

#include <wx/string.h>

struct ModelRec
{
    wxString modelName;
    wxString modelFile;
    // The project directories; each may hold path variables.
    wxString mpacksDir;
    wxString sourceDir;
    wxString documsDir;
    wxString scriptDir;
    wxString exportDir;
    wxString importRules;
    // 1 C++, 2 Java, 3 C#, 4 C, 5 VB.Net.
    int codeLanguage = 1;
    // Marker comments in generated code: 0 none, 1 medium, 2 full.
    int codeMarkers = 1;
    // A code import of an ".h" file asks whether it is C++ or legacy C.
    bool askCImport = true;
    bool docInImplementation = false;
    wxString headerExtension = ".hpp";
    wxString implementationExtension = ".cpp";
    // Path patterns with the placeholders "(DIR)", "(FILE)" and "(EXT)".
    wxString headerPattern = "(DIR)/(FILE).(EXT)";
    wxString implementationPattern = "(DIR)/(FILE).(EXT)";
    bool visualCNames = false;
    bool usePreprocessor = true;
    wxString attributePrefix = "m_";
    wxString getterPrefix = "get_";
    wxString setterPrefix = "set_";
    wxString listCpp = "list<*>";
    wxString listJava = "Vector";
    wxString listCs = "List<>";
    wxString listVb = "List<>";
    wxString preprocessorMacros;
    // Operation bodies are kept in the model, not only in the source files.
    bool integralMethodCode = false;
    wxString documentation;

    // The values of a freshly constructed model.
    void SetBlank() { *this = ModelRec(); }
    // The values of a new model whose file is the given one.
    void SetNewModel(const wxString& fileName);
};
