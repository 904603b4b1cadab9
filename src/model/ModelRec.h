#pragma once
// The project settings record of a model: its name and file, the project
// directories and the code-engineering settings. Only the fields the model
// object itself reads are here so far.

#include <wx/string.h>

struct ModelRec
{
    wxString modelName;
    wxString modelFile;
    wxString mpacksDir;
    wxString sourceDir;
    wxString documsDir;
    wxString scriptDir;
    wxString exportDir;
    wxString importRules;
    int codeLanguage = 1;
    int codeMarkers = 1;
    wxString headerExtension = ".hpp";
    wxString listCpp = "list<*>";
    wxString listJava = "Vector";
    wxString listCs = "List<>";
    wxString listVb = "List<>";
    wxString documentation;

    // The values of a freshly constructed model.
    void SetBlank() { *this = ModelRec(); }
    // The values of a new model.
    void SetNewModel(const wxString& fileName);
};
