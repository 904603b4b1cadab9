#include "reverse/AnalysisOptions.h"

namespace {
AnalysisOptions s_options;
} // namespace

const AnalysisOptions& GetAnalysisOptions()
{
    return s_options;
}

void SetAnalysisOptionsForAnalysis(const wxString& rootDirectory, bool resolveDependencies)
{
    s_options.rootDirectory = rootDirectory;
    s_options.secondDirectory.clear();
    s_options.classDetails = true;
    s_options.resolveDependencies = resolveDependencies;
    s_options.importMode = false;
}

void SetAnalysisOptionsForImport(const wxString& rootDirectory, const wxString& secondDirectory,
                                 bool classDetails, bool resolveDependencies)
{
    s_options.rootDirectory = rootDirectory;
    s_options.secondDirectory = secondDirectory;
    s_options.classDetails = classDetails;
    s_options.resolveDependencies = resolveDependencies;
    s_options.importMode = true;
}

void SetAnalysisOptions(const AnalysisOptions& options)
{
    s_options = options;
}
