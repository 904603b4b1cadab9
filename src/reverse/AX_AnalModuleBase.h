#pragma once
// The language-specific entries of reverse engineering. A front end makes the
// language's scanner and parser, loads and parses a source file and either
// hands the parsed class records back (an import of files into a package) or
// merges them into the model class they were generated from (an analysis).
// A failure leaves the line, the token and a message that names the file in
// the error fields; the code manager shows them. The model changes are made
// by the model builder.

#include "reverse/AN_Class.h"
#include "reverse/AnalysisOptions.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class AX_BaseParse;
class AX_LexScan;
class AX_ModelManager;
class AX_RelationsTable;
class MClass;
class MElement;

// Sets the scanner's class-wide element-key flag for the lifetime of the
// object: imported code never binds to model elements through keys.
class ElementKeysIgnored
{
public:
    explicit ElementKeysIgnored(bool on);
    ~ElementKeysIgnored();
    ElementKeysIgnored(const ElementKeysIgnored&) = delete;
    ElementKeysIgnored& operator=(const ElementKeysIgnored&) = delete;

private:
    bool m_old;
};

// Parsed class records; the list owns them.
using ClassRecords = std::vector<std::unique_ptr<AN_Class>>;

class AX_AnalModuleBase
{
public:
    AX_AnalModuleBase(unsigned char language, AX_ModelManager& models);
    virtual ~AX_AnalModuleBase() = default;
    AX_AnalModuleBase(const AX_AnalModuleBase&) = delete;
    AX_AnalModuleBase& operator=(const AX_AnalModuleBase&) = delete;

    // Parses the file and appends the records of its classes to `records`.
    // The package and the table are not used here; every language takes them.
    virtual bool ImportFile(MElement* package, const wxString& path, ClassRecords& records,
                            AX_RelationsTable& table) = 0;
    // Parses the source file of a model class and merges it into the model;
    // classes made or found for other records of the file join `classes`.
    virtual bool AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                              AX_RelationsTable& table) = 0;
    // Merges the records of the class's file into the model and deletes them.
    virtual bool UpdateModel(MClass* cls, ClassRecords& records, AX_RelationsTable& table,
                             std::vector<MClass*>& classes);
    // The token, or "<EOF>" for the scanner's end-of-text token.
    virtual wxString TokenText(const wxString& token) const;

    // Deletes the generated nested classes of the class that the last parse
    // no longer produced (those without a record in the table).
    void RemoveVanishedInnerClasses(MClass* cls, const AX_RelationsTable& table);

    unsigned char GetLanguage() const { return m_language; }

    // The options of the run, set by whoever drives it.
    AnalysisOptions options;
    int errorLine = 0;
    wxString errorToken;
    wxString errorMessage;
    // Why a file that was read gave no classes; empty when it gave some or
    // there is nothing to say.
    wxString noticeMessage;
    int classesHandled = 0;

protected:
    void ClearError();
    // The scanner takes the model's macros and method-code setting.
    void PrepareScanner(AX_LexScan& scan) const;
    bool UsePreprocessor() const;
    // Loads the file into the prepared scanner; the scanner's message on failure.
    bool LoadSource(AX_LexScan& scan, const wxString& path);
    // Runs the parser; with `importing` element keys are not read. On failure
    // the error fields describe the place.
    bool RunParse(AX_LexScan& scan, AX_BaseParse& parser, const wxString& path, bool importing);
    // The source file of a model class with the extension; false with the
    // message set when it does not exist.
    bool FindClassSource(const MClass& cls, const wxString& extension, wxString& path);
    // The package path of the directory code generation writes the class to.
    wxString GeneratedPackagePath(const MClass& cls) const;
    // The implementation file beside the class's file: its directory, the
    // file's name and the extension (with its dot).
    wxString ImplementationPathFor(const MClass& cls, const wxString& extension) const;
    // Hands the parser's records over to the caller's list.
    void AppendRecords(AX_BaseParse& parser, ClassRecords& records);

    AX_ModelManager& m_models;
    unsigned char m_language;
    // "C++", "Java", "C#", "C" or "VB.Net" in the parse error message.
    wxString m_title;
};

// Makes or finds the model class of every record below the package (a
// package, or a class) in two cycles: all classes first, then their contents.
// Every class met for the first time in this call joins `newClasses` and gets
// a relationship record; two records of one class ask the duplicate question.
// False with the reasons in `errorText` when a class could not be made or the
// user stopped at a duplicate.
bool ImportParsedClasses(AX_ModelManager& models, const AnalysisOptions& options, MElement* package,
                         ClassRecords& records,
                         AX_RelationsTable& table, std::vector<MClass*>& newClasses,
                         wxString& errorText);

// Whether a file extension (without its dot) names an implementation file
// rather than a header, compared without case.
bool IsImplementationExtension(const wxString& extension, const wxString& modelExtension);
