#pragma once
// What the analysis and import runs of the code manager need of the analysis
// front ends and the model builder: reading a model class back from its
// source, parsing a source file into class records, turning the records into
// model classes, and resolving base classes and relationships once every class
// of a run exists. The code manager runs the frame of a run (questions, status
// texts, results, the dependency collector) and calls these for the steps that
// read code. Until the front ends are installed a run tells the user that
// reading source code is not available and changes nothing.

#include <wx/string.h>

#include <memory>
#include <vector>

class AN_Class;
struct AnalysisOptions;
class AX_RelationsTable;
class MClass;
class MElement;
class MPackage;

class IAnalysisFrontEnds
{
public:
    virtual ~IAnalysisFrontEnds() = default;
    // Starts a run with its options, which every later call of the run
    // reads; the next run brings its own.
    virtual void BeginRun(const AnalysisOptions& options) = 0;

    // Reads the class from its source files in the given language (1 to 5).
    // `handled` receives the number of classes the front end took care of;
    // `error` why it failed.
    virtual bool AnalyzeClass(int language, MClass& cls, std::vector<MClass*>& classes,
                              AX_RelationsTable& table, wxString& error, int& handled) = 0;
    // Parses one file of the given language into class records appended to
    // `parsed`. On success `error` says why the file gave no classes, when
    // there is something to say.
    virtual bool ImportFile(int language, MPackage& package, const wxString& path,
                            std::vector<std::unique_ptr<AN_Class>>& parsed,
                            AX_RelationsTable& table, wxString& error) = 0;
    // Links nested C++ records to their outer records.
    virtual void ResolveOuterClasses(std::vector<std::unique_ptr<AN_Class>>& parsed) = 0;
    // Makes or finds the model classes of the records; `added` receives them.
    virtual bool ImportParsedClasses(MPackage& package, std::vector<std::unique_ptr<AN_Class>>& parsed,
                                     AX_RelationsTable& table, std::vector<MClass*>& added,
                                     wxString& error) = 0;
    // Base classes of the class, found or made; `added` receives those made.
    virtual void ResolveBaseClasses(MClass& cls, AX_RelationsTable& table,
                                    std::vector<MClass*>& added) = 0;
    // Generalizations, realizations and dependencies of the class;
    // `relationships` receives those made.
    virtual void ResolveRelationships(MClass& cls, AX_RelationsTable& table,
                                      std::vector<MElement*>& relationships) = 0;
};
