#pragma once
// The outer frame of an XMI 1.x document as the writers build it below the
// root "XMI" that the XMI manager made: header, content, difference (never
// written) and extensions with the stubs of the ids the content refers to
// but no element of the document carries. The frame also holds what every
// element writer shares: the first error with its trace, and the way a model
// text becomes an XML text. The writers build the tree only; the manager
// serialises it.

#include "persistence/IXmi1Interchange.h"

#include <libxml/tree.h>

#include <wx/string.h>

#include <string>
#include <vector>

class MElement;

class AX_Xmi1WriterFrame : public AX_XmiGeneratorUML1x
{
public:
    explicit AX_Xmi1WriterFrame(AX_PTask& task);
    ~AX_Xmi1WriterFrame() override = default;

    // The driver: header, content, difference and extensions, each only while
    // the ones before succeeded. What was added before a failure stays.
    bool Write(xmlNodePtr root) override;
    wxString GetErrorText() const override { return m_task.errorText; }
    wxString GetErrorTrace() const override { return m_task.traceText; }

    virtual bool WriteHeader(xmlNodePtr& root);
    virtual bool WriteContent(xmlNodePtr& root);
    virtual bool WriteDifference(xmlNodePtr& root);
    virtual bool WriteExtensions(xmlNodePtr& root);
    virtual bool WriteImportedElements(xmlNodePtr& extensions);
    // Writes the exported model or package into "XMI.content".
    virtual bool WriteTopElement(xmlNodePtr& content) = 0;

    // Records the first failure of the export, with a trace naming the
    // element.
    void ReportFailure(const wxString& message, const MElement* element);
    // Records the first error of the export; the trace stays as it is.
    void SetError(const wxString& message);
    // Records "node points to NULL (#n)".
    void SetNullError(int operation);

    MModel* GetModel() const { return m_task.model; }
    MPackage* GetPackage() const { return m_task.package; }
    const std::vector<wxString>& ImportedElements() const { return m_importedElements; }
    // Notes an id for a stub of "UML:ImportedElements" (once).
    void AddImportedElement(const wxString& id);

    // The UTF-8 form of a model text for the tree. A character that XML 1.0
    // cannot hold (a control character other than tab, line feed and carriage
    // return, an unpaired surrogate, U+FFFE, U+FFFF) becomes U+FFFD, as in
    // every file this system writes, so that every export is well-formed
    // whatever the model's texts hold.
    static std::string XmlText(const wxString& text);
    // Appends an element of that name (given whole, with its prefix).
    static xmlNodePtr AddChild(xmlNodePtr parent, const char* name);
    // Appends an element holding the text as its content.
    static xmlNodePtr AddTextChild(xmlNodePtr parent, const char* name, const wxString& text);
    // Sets the attribute when the value is not empty.
    static void SetAttribute(xmlNodePtr node, const char* name, const wxString& value);
    // Sets the attribute also with an empty value.
    static void SetAttributeAlways(xmlNodePtr node, const char* name, const wxString& value);

    // What the header names as the exporter of every export.
    static const char* const kExporter;
    static const char* const kExporterVersion;

protected:
    AX_PTask& m_task;
    // Ids in order of first addition, no duplicates.
    std::vector<wxString> m_importedElements;
};
