/*
 * Builds the outer XMI elements around the content that a derived writer supplies, and gives the
 * writers null-tolerant helpers for nodes, attributes and errors. Write runs the four steps in
 * order and stops at the first false. The order matters: ids noted while the content is written
 * become stubs in the extensions step, so that step has to come after it. A step handed a null
 * node records a numbered error, and the first error recorded in the shared task is the one that
 * stays.
 */
#include "interchange/xmi1/AX_Xmi1WriterFrame.h"

#include "model/MElement.h"
#include "model/MModel.h"
#include "persistence/XmlText.h"
#include "platform/CharacterRule.h"

#include <algorithm>

const char* const AX_Xmi1WriterFrame::kExporter = "Korvanta";
const char* const AX_Xmi1WriterFrame::kExporterVersion = "6.1 (build 1401)";

namespace {

const xmlChar* Name(const char* name) { return reinterpret_cast<const xmlChar*>(name); }

bool IsXmlCharacter(wxUniChar::value_type c)
{
    // Zero is refused here too, so a text holding it is not cut short where its c_str() is handed
    // to libxml2.
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

AX_Xmi1WriterFrame::AX_Xmi1WriterFrame(AX_PTask& task) : m_task(task) {}

std::string AX_Xmi1WriterFrame::XmlText(const wxString& text)
{
    // The scan comes first so that a text without bad characters is converted without building a
    // second string. Otherwise characters are swapped one for one: 'a', 0x01, 'b' keeps its length
    // of three.
    bool clean = true;
    for (wxUniChar c : text) {
        if (!IsXmlCharacter(c.GetValue())) {
            clean = false;
            break;
        }
    }
    if (clean)
        return Latin1ToUtf8(text);
    wxString replaced;
    replaced.reserve(text.length());
    for (wxUniChar c : text)
        replaced += IsXmlCharacter(c.GetValue()) ? c : wxUniChar(CharacterRule::kReplacement);
    return Latin1ToUtf8(replaced);
}

xmlNodePtr AX_Xmi1WriterFrame::AddChild(xmlNodePtr parent, const char* name)
{
    // A null parent gives a null child, so chains of calls need no checks between them. With no
    // namespace given, libxml2 lets the child take over its parent's; the prefix in "UML:Class" is
    // simply part of the name.
    return parent ? xmlNewChild(parent, nullptr, Name(name), nullptr) : nullptr;
}

xmlNodePtr AX_Xmi1WriterFrame::AddTextChild(xmlNodePtr parent, const char* name, const wxString& text)
{
    if (!parent)
        return nullptr;
    const std::string content = XmlText(text);
    // The text child escapes what the content holds; a plain child would
    // take "&" as the start of a reference.
    return xmlNewTextChild(parent, nullptr, Name(name), Name(content.c_str()));
}

void AX_Xmi1WriterFrame::SetAttribute(xmlNodePtr node, const char* name, const wxString& value)
{
    if (!value.empty())
        SetAttributeAlways(node, name, value);
}

void AX_Xmi1WriterFrame::SetAttributeAlways(xmlNodePtr node, const char* name, const wxString& value)
{
    if (!node)
        return;
    const std::string text = XmlText(value);
    // libxml2 copies the value, escapes it on output and replaces an attribute of the same name.
    xmlSetProp(node, Name(name), Name(text.c_str()));
}

void AX_Xmi1WriterFrame::SetError(const wxString& message)
{
    if (m_task.errorText.empty())
        m_task.errorText = message;
}

void AX_Xmi1WriterFrame::SetNullError(int operation)
{
    SetError(wxString::Format("node points to NULL (#%d)", operation));
}

void AX_Xmi1WriterFrame::ReportFailure(const wxString& message, const MElement* element)
{
    // The innermost failing element reports first, and callers further up change nothing. After a
    // plain SetError no trace is added.
    if (!m_task.errorText.empty())
        return;
    m_task.errorText = message;
    if (!element) {
        m_task.traceText = "element points to NULL";
        return;
    }
    m_task.traceText = "generation failed for element: \n  kind: " + element->GetKindName() +
                       "\n  name: " + element->GetQualifiedName() + "\n  uuid: " + element->GetUuid();
}

void AX_Xmi1WriterFrame::AddImportedElement(const wxString& id)
{
    if (std::find(m_importedElements.begin(), m_importedElements.end(), id) == m_importedElements.end())
        m_importedElements.push_back(id);
}

bool AX_Xmi1WriterFrame::Write(xmlNodePtr root)
{
    // Ids of an earlier run would otherwise turn up as stubs in this document.
    m_importedElements.clear();
    xmlNodePtr node = root;
    return WriteHeader(node) && WriteContent(node) && WriteDifference(node) && WriteExtensions(node);
}

bool AX_Xmi1WriterFrame::WriteHeader(xmlNodePtr& root)
{
    if (!root) {
        SetNullError(111);
        return false;
    }
    xmlNodePtr header = AddChild(root, "XMI.header");
    xmlNodePtr documentation = AddChild(header, "XMI.documentation");
    xmlNodePtr metamodel = AddChild(header, "XMI.metamodel");
    SetAttributeAlways(metamodel, "xmi.name", "UML");
    SetAttributeAlways(metamodel, "xmi.version", "1.5");
    MModel* model = GetModel();
    // Without a model the documentation element stays empty and the export goes on.
    if (!model)
        return true;
    // The document is this tool's, whatever an earlier import stored here.
    model->m_exporter = kExporter;
    model->m_exporterVersion = kExporterVersion;
    AddTextChild(documentation, "XMI.exporter", model->m_exporter);
    AddTextChild(documentation, "XMI.exporterVersion", model->m_exporterVersion);
    if (!model->m_shortDescription.empty())
        AddTextChild(documentation, "XMI.shortDescription", model->m_shortDescription);
    return true;
}

bool AX_Xmi1WriterFrame::WriteContent(xmlNodePtr& root)
{
    if (!root) {
        SetNullError(142);
        return false;
    }
    xmlNodePtr content = AddChild(root, "XMI.content");
    return WriteTopElement(content);
}

bool AX_Xmi1WriterFrame::WriteDifference(xmlNodePtr&)
{
    return true;
}

bool AX_Xmi1WriterFrame::WriteExtensions(xmlNodePtr& root)
{
    if (!root) {
        SetNullError(163);
        return false;
    }
    xmlNodePtr extensions = AddChild(root, "XMI.extensions");
    if (GetModel())
        SetAttribute(extensions, "xmi.extender", GetModel()->m_extender);
    return WriteImportedElements(extensions);
}

bool AX_Xmi1WriterFrame::WriteImportedElements(xmlNodePtr& extensions)
{
    if (!extensions) {
        SetNullError(188);
        return false;
    }
    // Without ids the extensions element stays, with no list inside.
    if (m_importedElements.empty())
        return true;
    xmlNodePtr imported = AddChild(extensions, "UML:ImportedElements");
    for (const wxString& id : m_importedElements)
        SetAttributeAlways(AddChild(imported, "UML:ElementStub"), "xmi.id", id);
    return true;
}
