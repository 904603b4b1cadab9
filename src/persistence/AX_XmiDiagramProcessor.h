#pragma once
// Reads the diagram part of the tool's older model files: the "UML:Diagrams"
// element in "XMI.extensions" of an XMI 1.x document, with one "UML:Diagram"
// per diagram and one "UML:DiagramElement" or "UML:DiagramLine" per shape.
// They become the same diagram records (MDiagram with its node and line
// records) that an XMI 2.x model file gives; diagram windows are built from
// them when a diagram is opened. The XMI 1.x export writes no diagrams, so
// only reading is here. One processor serves one load and lives on the stack.

#include <libxml/tree.h>

#include "model/MText.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class MDiagram;
class MDiagramItem;
class MElement;
class XmiDiagramIdRenewal;
struct AX_PTask;

class AX_XmiDiagramProcessor
{
public:
    explicit AX_XmiDiagramProcessor(AX_PTask* task);
    virtual ~AX_XmiDiagramProcessor();
    AX_XmiDiagramProcessor(const AX_XmiDiagramProcessor&) = delete;
    AX_XmiDiagramProcessor& operator=(const AX_XmiDiagramProcessor&) = delete;

    // Reads a "UML:Diagrams" element; a node of another name is passed over.
    virtual bool ResolveDiagrams(xmlNodePtr node);
    virtual bool ReadDiagram(xmlNodePtr node);
    virtual bool ReadDiagramElement(xmlNodePtr node, MDiagram& diagram);
    virtual bool ReadDiagramLine(xmlNodePtr node, MDiagram& diagram);
    // A tag container or one "UML:TaggedValue"; false for any other node.
    virtual bool ReadDiagramTags(xmlNodePtr node, MElement& element);

    // Records the first error of the load with the trace "XMI.extensions".
    void SetError(const wxString& text);
    // The attribute's value as the system's text; empty when it is missing.
    wxString GetAttribute(xmlNodePtr node, const char* name) const;
    // Replaces a document uuid by the uuid its element got in the model; true
    // when the task's map held it.
    bool MapUuid(wxString& uuid) const;
    bool MapUuid(MText& uuid) const;

    // Files older than this wrote control nodes as branch shapes and actions as
    // action states.
    static constexpr int kFirstBuildWithControlNodes = 600;

private:
    void SetNullNodeError(int number);
    // Whether the element's name without its namespace prefix is `name`.
    static bool IsNamed(xmlNodePtr node, const char* name);
    // The node itself or its first following sibling that is an element.
    static xmlNodePtr ElementFrom(xmlNodePtr node);
    // Reads the record's tag container (its first child) and appends it.
    void AddRecord(xmlNodePtr node, const char* tagContainer, MDiagram& diagram,
                   std::unique_ptr<MDiagramItem> record);

    AX_PTask* m_task;
    // Present while an import is read: gives ids already in the model new ones.
    std::unique_ptr<XmiDiagramIdRenewal> m_renewal;
    std::vector<MDiagram*> m_read;
};
