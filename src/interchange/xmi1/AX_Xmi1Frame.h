#pragma once
// The outer frame of an XMI 1.x document as the readers walk it: header,
// content, difference and extensions below the root, each optional and in
// this order. The frame reads the header into the model, hands the content to
// the vocabulary reader (ReadContents), passes over a difference part and
// hands the extension part to the diagram reader. It also holds what every
// element reader shares: the owner and element stacks, the ways a value or a
// reference is found in either XMI form, and the first error with its trace.

#include "persistence/IXmi1Interchange.h"

#include <libxml/tree.h>

#include <wx/string.h>

#include <cstddef>
#include <vector>

class MContainer;
class MElement;

class AX_Xmi1Frame : public AX_XmiParserUML1x
{
public:
    // Text that entity references may add to the texts of one read; beyond it
    // the read fails instead of expanding nested entities without end.
    static constexpr std::size_t kEntityTextLimit = 1024 * 1024;

    explicit AX_Xmi1Frame(AX_PTask& task);
    ~AX_Xmi1Frame() override = default;

    // The driver: header, content, difference and extensions on one current
    // node, then FinishRead whatever their outcome.
    bool Read(xmlNodePtr content) override;
    wxString GetErrorText() const override { return m_task.errorText; }
    wxString GetErrorTrace() const override { return m_task.traceText; }

    virtual bool ReadHeader(xmlNodePtr& node);
    virtual bool ReadContent(xmlNodePtr& node);
    virtual bool ReadDifference(xmlNodePtr& node);
    virtual bool ReadExtensions(xmlNodePtr& node);
    virtual bool ReadDocumentation(xmlNodePtr& node, MModel* model);
    // Reads the children of "XMI.content", starting at the first one (null
    // when there is none).
    virtual bool ReadContents(xmlNodePtr& node) = 0;
    virtual void FinishRead() {}
    // Reads the child of "XMI.extensions" that holds the diagrams into the
    // model's diagram records.
    virtual bool ReadDiagrams(xmlNodePtr node);

    wxString GetAttribute(xmlNodePtr node, const char* name) const;
    // The text of the node's children, declared internal entities expanded
    // (within the limit of the read), as the system's text.
    wxString GetNodeText(xmlNodePtr node);
    // Whether the element's name, without its namespace prefix, is the given
    // name (a leading "UML:" of the latter dropped).
    virtual bool IsNodeNamed(xmlNodePtr node, const wxString& name) const;
    // A property given as an attribute or as a child element (its text or its
    // "xmi.value").
    virtual wxString GetValue(xmlNodePtr node, const char* attribute, const wxString& childName);
    // The same for a child name given as ASCII bytes ("UML:ModelElement.name"),
    // compared without making a text of it.
    wxString GetValue(xmlNodePtr node, const char* attribute, const char* childName);
    // The "xmi.idref" of the first element inside a child element of that name.
    virtual wxString GetIdRef(xmlNodePtr node, const wxString& childName) const;
    // The same for a child name given as ASCII bytes, compared without
    // making a text of it.
    wxString GetIdRef(xmlNodePtr node, const char* childName) const;

    // Records the first error of the read with the element path of the node.
    void SetError(const wxString& message, xmlNodePtr node);
    // Adds a line for the user to the warnings of the read.
    void AddWarning(const wxString& text);
    // The element for a message: its name in the document, its "name" when it
    // has one and the line it starts on ("UML:Event 'e1' at line 12").
    wxString Describe(xmlNodePtr node);
    // Counts an element of the document that the read passes over as not
    // imported, by its metaclass, and with `withInner` every element inside
    // it that bears an id (a property passed over counts what it holds).
    void CountLeftOut(xmlNodePtr node, bool withInner = true);
    // Records "node points to NULL (#n)" as the first error, trace untouched.
    void SetNullError(int operation);
    // The container that may own the element, walking up from the owner; for
    // a profile that none of them may own, the ProfileView package of the
    // package read into (made when it has none).
    MContainer* GetAllowedOwner(MElement* owner, MElement* element);
    // Files the element under the owner (which may be null). A refusal of
    // the ownership rule shows no box: the caller passes the element over
    // and the import's summary counts it with the others.
    bool FileUnder(MContainer* owner, MElement* element);

    MModel* GetModel() const { return m_task.model; }
    MPackage* GetPackage() const { return m_task.package; }
    xmlNsPtr GetUmlNamespace() const { return m_task.umlNamespace; }
    AX_PTask& Task() { return m_task; }

    // The name of an element without its namespace prefix.
    static wxString LocalName(xmlNodePtr node);
    // Whether the walk passes over the node: blank text, a comment or a
    // processing instruction.
    static bool IsSkipped(xmlNodePtr node);
    // The node itself or the first sibling after it that is not skipped.
    static xmlNodePtr SkipFrom(xmlNodePtr node);
    static xmlNodePtr NextOf(xmlNodePtr node) { return node ? SkipFrom(node->next) : nullptr; }
    static xmlNodePtr FirstChildOf(xmlNodePtr node) { return node ? SkipFrom(node->children) : nullptr; }
    // The multiplicity text of a range ("-1" unlimited): "0".."-1" gives "*",
    // equal bounds give one number.
    static wxString FormatMultiplicity(wxString lower, wxString upper);
    // The build number in an exporter version text ("6.1 (build 1401)").
    static int BuildFromExporterVersion(const wxString& version);

protected:
    // Whether the read must stop whatever its element readers do: the
    // entities of the document expand beyond the limit.
    bool EntityLimitHit() const { return m_entityLimitHit; }

    std::vector<MElement*> m_ownerStack;
    std::vector<MElement*> m_elementStack;
    AX_PTask& m_task;
    int m_associationEnds = 0;

private:
    MContainer* ProfileViewOfTarget();
    bool AppendText(xmlNodePtr node, std::string& out, int depth);
    // The text (or "xmi.value") of the first child element whose name,
    // without its prefix, `matches` accepts and whose value is not empty.
    template <typename Matches>
    wxString ChildValue(xmlNodePtr node, Matches matches);

    std::size_t m_entityText = 0;
    bool m_entityLimitHit = false;
};
