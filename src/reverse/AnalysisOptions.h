#pragma once
// The options that steer one reverse-engineering run (an analysis of model
// classes or an import of source files). The code manager makes them at the
// start of each run and hands them to the front ends and the model builder
// of that run; nothing keeps them for the next one.

#include <wx/string.h>

struct AnalysisOptions
{
    // Package paths of files are their directories relative to this root.
    wxString rootDirectory;
    // Subdirectory of a C++ header's directory that holds its implementation file.
    wxString secondDirectory;
    // Attributes and operations are taken into classes only when on.
    bool classDetails = true;
    // The call analysis collects dependencies only when on.
    bool resolveDependencies = false;
    // On for imports: package paths are made, new classes keep the language
    // of their source, operation bodies are always taken.
    bool importMode = false;
};

// An analysis of classes already in the model: class details on, import mode
// off and no second directory.
AnalysisOptions AnalysisRunOptions(const wxString& rootDirectory, bool resolveDependencies);
// An import of source files: import mode on, the rest as given.
AnalysisOptions ImportRunOptions(const wxString& rootDirectory, const wxString& secondDirectory,
                                 bool classDetails, bool resolveDependencies);
