#pragma once
// The process-wide options that steer a reverse-engineering run. The code
// manager sets them at the start of every run (an analysis of model classes
// or an import of source files); they keep the last run's values afterwards.
// Runs never overlap, so one set of values serves them all.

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

// The current values.
const AnalysisOptions& GetAnalysisOptions();

// An analysis of classes already in the model: class details on, import mode
// off and no second directory, whatever the last import used.
void SetAnalysisOptionsForAnalysis(const wxString& rootDirectory, bool resolveDependencies);
// An import of source files: import mode on, the rest as given.
void SetAnalysisOptionsForImport(const wxString& rootDirectory, const wxString& secondDirectory,
                                 bool classDetails, bool resolveDependencies);
// Sets every value at once (tests and callers with their own set).
void SetAnalysisOptions(const AnalysisOptions& options);
