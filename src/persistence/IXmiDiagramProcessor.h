#pragma once
// The writer and reader of the diagram part ("visualContainer") inside the
// tool's extension of a model file. The diagram library implements it and
// installs it at start-up; until one is installed, a model whose file would
// carry diagrams can be neither saved nor read, so no diagram is ever lost
// without a word.

#include <wx/string.h>

#include <vector>

class AX_XmlNode;
class MElement;
struct AX_PITask;

class IXmiDiagramProcessor
{
public:
    virtual ~IXmiDiagramProcessor() = default;
    // Appends "visualContainer" with the diagrams to the extension node (nothing
    // for an empty list). False stops the save; the error goes into the task.
    virtual bool Save(AX_PITask& task, AX_XmlNode& extension,
                      const std::vector<MElement*>& diagrams) = 0;
    // Reads a "visualContainer" node (any other node is accepted as it is).
    virtual bool Read(AX_PITask& task, const AX_XmlNode* node) = 0;
};

// The installed processor: a stand-in that refuses diagrams when none is
// installed.
IXmiDiagramProcessor& XmiDiagramProcessor();
// Installs a processor (not owned); null restores the stand-in. Returns the one
// installed before.
IXmiDiagramProcessor* SetXmiDiagramProcessor(IXmiDiagramProcessor* processor);
