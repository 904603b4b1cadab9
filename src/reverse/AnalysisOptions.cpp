/*
 * Builds by-value option sets for two kinds of run, each starting from a freshly constructed
 * AnalysisOptions.
 */
#include "reverse/AnalysisOptions.h"

AnalysisOptions AnalysisRunOptions(const wxString& rootDirectory, bool resolveDependencies)
{
    // secondDirectory, classDetails and importMode are not assigned here, so they keep what
    // construction gives them.
    AnalysisOptions options;
    options.rootDirectory = rootDirectory;
    options.resolveDependencies = resolveDependencies;
    return options;
}

AnalysisOptions ImportRunOptions(const wxString& rootDirectory, const wxString& secondDirectory,
                                 bool classDetails, bool resolveDependencies)
{
    AnalysisOptions options;
    options.rootDirectory = rootDirectory;
    options.secondDirectory = secondDirectory;
    options.classDetails = classDetails;
    options.resolveDependencies = resolveDependencies;
    // Not a parameter: every caller of this builder gets import mode.
    options.importMode = true;
    return options;
}
