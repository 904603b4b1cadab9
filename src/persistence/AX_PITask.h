#pragma once
// The record of one XMI 2.x load or save, shared by the XMI manager, the reader,
// the writer and the record readers and writers: what is read or written, the
// flags of the run, the first error with its trace, and the map that turns the
// uuids of the document into the uuids used in the model.

#include "persistence/ImportSummary.h"
#include "persistence/ManagedPackagesAnswer.h"

#include <wx/string.h>

#include <unordered_map>

class AX_XmlDocument;
class XmlStreamWriter;
class MModel;
class MPackage;

struct AX_PITask
{
    MModel* model = nullptr;
    // The package read into or written: the model's root for a model file, the
    // managed package for a package file, the chosen package for an import.
    MPackage* package = nullptr;
    // The parsed document of a load; the output of a save or export.
    AX_XmlDocument* document = nullptr;
    XmlStreamWriter* output = nullptr;
    wxString file;
    wxString version;
    bool packageFile = false;
    // On during an import and an export.
    bool foreign = false;
    // The answer to the foreign-uuid question: true to regenerate.
    bool regenerateUuids = false;
    bool uuidQuestionAsked = false;
    bool topPackageTaken = false;
    // Whether the managed packages this read links are loaded: handed in by
    // the read of the file that links this one, settled otherwise at the
    // first link.
    ManagedPackagesAnswer managedPackages;
    int buildNumber = 0;
    wxString errorText;
    wxString traceText;
    // Document uuid -> uuid in the model.
    std::unordered_map<wxString, wxString> uuidMap;
    // What an import found in the document and did not read.
    ImportSummary leftOut;
};
