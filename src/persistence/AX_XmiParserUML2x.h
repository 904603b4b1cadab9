#pragma once
// Walks the frame of an XMI 2.x document read into the own XML tree: the
// "xmi:XMI" root, the documentation element, the content (read by the derived
// reader through ReadContents), a difference element and the tool's extension
// with its diagram part. It keeps the first error of a load with the trace of
// the node where it arose, and finds the owner under which a new element is
// filed.

#include "model/MObjectStack.h"

#include <wx/string.h>

class AX_XmlNode;
class MContainer;
class MElement;
class MModel;
struct AX_PITask;

class AX_XmiParserUML2x
{
public:
    explicit AX_XmiParserUML2x(AX_PITask* task) : m_task(task) {}
    virtual ~AX_XmiParserUML2x() = default;
    AX_XmiParserUML2x(const AX_XmiParserUML2x&) = delete;
    AX_XmiParserUML2x& operator=(const AX_XmiParserUML2x&) = delete;

    virtual bool ReadDocument(const AX_XmlNode* node);
    virtual bool ReadDocumentation(const AX_XmlNode*& cursor);
    virtual bool ReadContent(const AX_XmlNode*& cursor);
    virtual bool ReadDifference(const AX_XmlNode*& cursor);
    virtual bool ReadExtension(const AX_XmlNode*& cursor);
    virtual bool ReadDocumentationItems(const AX_XmlNode* node, MModel* model);
    virtual bool ReadContents(const AX_XmlNode* node) = 0;
    virtual void EndDocument() {}
    virtual wxString GetValue(const AX_XmlNode* node, const char* name, const char* childName) const;
    virtual wxString GetAttribute(const AX_XmlNode* node, const char* name) const;
    virtual wxString GetText(const AX_XmlNode* node) const;

    // Records the first error of the load with the node's trace.
    void SetError(const wxString& message, const AX_XmlNode* node);
    // Records "node points to NULL (#n)".
    void SetNullNodeError(int number);
    // The owner under which `element` is filed, looking up from `candidate`;
    // null when the candidate is missing or no container.
    MContainer* FindOwner(MElement* candidate, const MElement* element) const;

    AX_PITask& Task() const { return *m_task; }

protected:
    // The trace of an error that SetError does not give in full names the
    // node read last. While reading goes well that node is only noted here;
    // FlushTrace turns it into the task's trace text, and must run before the
    // node can be given back (a failed read, a finished content, a release
    // while an error is kept).
    void FlushTrace();
    // Counts the diagrams of another tool's extension in the import's
    // summary.
    void CountForeignDiagrams(const AX_XmlNode* extension);

    const AX_XmlNode* m_traceNode = nullptr;
    ObjectStack m_owners;
    ObjectStack m_contexts;
    AX_PITask* m_task;
    int m_associationEndCounter = 0;
};
