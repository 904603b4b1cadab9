#pragma once
// Moves the stored diagrams of a model between the model and the diagram part
// ("visualContainer") of the tool's extension in an XMI 2.x model file: one
// "diagram" per MDiagram with its settings and tagged values, one "element" per
// node record and one "line" per line record. It only moves records; diagram
// windows are built from them when a diagram is opened. One processor serves
// one save or one load and lives on the stack.

#include "persistence/XmlStreamWriter.h"

#include "model/MText.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class AX_XmlNode;
class MDiagram;
class MDiagramElement;
class MDiagramItem;
class MDiagramLine;
class MElement;
class XmiDiagramIdRenewal;
struct AX_PITask;

class AX_XmiDiagramProcessor2X
{
public:
    explicit AX_XmiDiagramProcessor2X(AX_PITask* task);
    virtual ~AX_XmiDiagramProcessor2X();
    AX_XmiDiagramProcessor2X(const AX_XmiDiagramProcessor2X&) = delete;
    AX_XmiDiagramProcessor2X& operator=(const AX_XmiDiagramProcessor2X&) = delete;

    // Appends "visualContainer" with every diagram of the list to the extension
    // node; nothing for an empty list. False fails the save (the reason is in
    // the task).
    virtual bool SaveDiagrams(XmlStreamNode extension, const std::vector<MElement*>& diagrams);
    // Reads the diagram part from the node found after the profile container;
    // a node of another name is passed over.
    virtual bool ResolveDiagrams(const AX_XmlNode* node);

    virtual bool WriteDiagramList(XmlStreamNode container, const std::vector<MElement*>& diagrams);
    virtual bool WriteDiagram(XmlStreamNode container, MElement* element);
    virtual bool WriteDiagramElement(XmlStreamNode elements, const MDiagramElement& record);
    virtual bool WriteDiagramLine(XmlStreamNode lines, const MDiagramLine& record);
    virtual bool WriteDiagramTags(XmlStreamNode node, const MElement& element);
    virtual bool ReadDiagram(const AX_XmlNode* node);
    virtual bool ReadDiagramElement(const AX_XmlNode* node, MDiagram& diagram);
    virtual bool ReadDiagramLine(const AX_XmlNode* node, MDiagram& diagram);
    virtual bool ReadDiagramTags(const AX_XmlNode* node, MElement& element);

    // Records the first error of the run; later ones are dropped.
    void SetError(const wxString& text);
    // The attribute's value; empty when the node or the attribute is missing.
    wxString GetAttribute(const AX_XmlNode* node, const char* name) const;
    // Replaces a document uuid by the uuid its element got in the model; true
    // when the task's map held it.
    bool MapUuid(wxString& uuid) const;
    bool MapUuid(MText& uuid) const;

private:
    void SetNullNodeError(int number);
    // The attributes and tagged values of a record, in the format's order (a
    // line has a line code and no parent, a node record the other way round).
    bool WriteRecord(XmlStreamNode node, const MDiagramItem& record, const wxString& lineCode,
                     const wxString& parentId);
    // Whether the node is a record of that name; records the error when not.
    bool IsRecordNode(const AX_XmlNode* node, const char* name, int nullNumber, const wxString& error);
    // The uuid, element uuid, layout text and order number of a record.
    void ReadRecordFields(const AX_XmlNode* node, MDiagramItem& record);
    // Reads the record's tagged values and appends it to the diagram.
    bool AddRecord(const AX_XmlNode* node, MDiagram& diagram, std::unique_ptr<MDiagramItem> record);

    AX_PITask* m_task;
    // Present while an import is read: gives ids already in the model new ones.
    std::unique_ptr<XmiDiagramIdRenewal> m_renewal;
    // The diagrams filed by this load.
    std::vector<MDiagram*> m_read;
};
