#pragma once
// The readers and writers of XMI 1.x documents (UML 1.3 and 1.4), as the XMI
// manager constructs and runs them. They live in the interchange library, which
// installs its factory at start-up; until one is installed, an XMI 1.x
// document is refused whole ("NO PARSER FOR VERSION ...") and never half-read.

#include "persistence/ImportSummary.h"
#include "persistence/ManagedPackagesAnswer.h"

#include <libxml/tree.h>

#include <wx/string.h>

#include <memory>
#include <unordered_map>
#include <vector>

class MModel;
class MPackage;

// The record of one XMI 1.x read or write.
struct AX_PTask
{
    MModel* model = nullptr;
    MPackage* package = nullptr;
    xmlDocPtr document = nullptr;
    // The UML namespace declared on (export) or found on (read) the root.
    xmlNsPtr umlNamespace = nullptr;
    xmlNodePtr nodeSlot = nullptr;
    wxString file;
    wxString version;
    bool callerFlag = false;
    bool foreign = false;
    // The answer to the question about foreign ids (written by the reader).
    bool keepForeignUuids = false;
    bool uuidQuestionAsked = false;
    bool firstPackageRead = false;
    int buildNumber = 0;
    wxString errorText;
    wxString traceText;
    std::unordered_map<wxString, wxString> uuidMap;
    // The model files being read, outermost first, this one last once its
    // content is read: a managed package file read inside this read starts
    // from them, so one that links back into them is not read again.
    std::vector<wxString> openFiles;
    // Whether the managed packages this read links are loaded, handed on to
    // the reads of the package files inside it as the list above is.
    ManagedPackagesAnswer managedPackages;
    // What an import left out or changed, one line each, for the user.
    std::vector<wxString> warnings;
    // What an import found in the document and did not read, by kind.
    ImportSummary leftOut;
};

class AX_XmiParserUML1x
{
public:
    virtual ~AX_XmiParserUML1x() = default;
    // Reads the document body, starting at the given child of the root.
    virtual bool Read(xmlNodePtr content) = 0;
    virtual wxString GetErrorText() const = 0;
    virtual wxString GetErrorTrace() const = 0;
};

class AX_XmiGeneratorUML1x
{
public:
    virtual ~AX_XmiGeneratorUML1x() = default;
    // Fills the root "XMI" with the header, content and extensions.
    virtual bool Write(xmlNodePtr root) = 0;
    virtual wxString GetErrorText() const = 0;
    virtual wxString GetErrorTrace() const = 0;
};

class IXmi1Interchange
{
public:
    virtual ~IXmi1Interchange() = default;
    virtual std::unique_ptr<AX_XmiParserUML1x> CreateParser(const wxString& version, AX_PTask& task) = 0;
    virtual std::unique_ptr<AX_XmiGeneratorUML1x> CreateGenerator(const wxString& version,
                                                                  AX_PTask& task) = 0;
};

// The installed factory, or null.
IXmi1Interchange* Xmi1Interchange();
// Installs a factory (not owned); returns the one installed before.
IXmi1Interchange* SetXmi1Interchange(IXmi1Interchange* factory);
