#pragma once
// The writer and reader of the diagram part ("visualContainer") inside the
// tool's extension of a model file, as the XMI 2.x writer and reader reach it.
// Unless another one is installed (tests install fakes), it is the model-file
// diagram processor, AX_XmiDiagramProcessor2X, made afresh for each call.

#include "persistence/XmlStreamWriter.h"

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
    virtual bool Save(AX_PITask& task, XmlStreamNode extension,
                      const std::vector<MElement*>& diagrams) = 0;
    // Reads the diagram part from the node after the profile container (a node
    // of another name is accepted as it is).
    virtual bool Read(AX_PITask& task, const AX_XmlNode* node) = 0;
};

// The installed processor, or the model-file diagram processor.
IXmiDiagramProcessor& XmiDiagramProcessor();
// Installs a processor (not owned); null restores the model-file one. Returns
// the one installed before.
IXmiDiagramProcessor* SetXmiDiagramProcessor(IXmiDiagramProcessor* processor);
