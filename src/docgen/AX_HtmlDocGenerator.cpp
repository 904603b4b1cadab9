#include "docgen/AX_HtmlDocGenerator.h"

#include "docgen/IDiagramPictureSource.h"
#include "model/AX_ConfigRec.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "persistence/XmlText.h"
#include "platform/FileIo.h"
#include "platform/Prompt.h"

#include <libxml/HTMLtree.h>
#include <libxml/encoding.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

const char* const kPageTitle = "Korvanta 6.1 HTML Report";
const char* const kDefaultHeader = " Korvanta 6.1 / ";

// The look the pages had with presentational markup, kept in a style sheet
// so the markup stays valid: the light background, the header's font sizes,
// pictures without borders and member documentation indented as before.
const char* const kStyleSheet =
    "\nbody { background-color: #fafafa; }\n"
    "img { border: 0; }\n"
    ".header { font-size: medium; }\n"
    ".model { font-size: x-large; }\n"
    ".doc { margin-left: 40px; }\n";

// --- libxml2's error output during a save ---

// Routes libxml2's error and warning output into the log for its lifetime
// (when the log could be opened) and puts the earlier output back on every
// path out.
class SaveLog
{
public:
    explicit SaveLog(const wxString& path)
        : m_oldFunction(xmlGenericError), m_oldContext(xmlGenericErrorContext)
    {
        if (path.empty())
            return;
        m_file = std::fopen(path.utf8_str(), "w");
        if (m_file)
            xmlSetGenericErrorFunc(m_file, &SaveLog::Write);
    }
    ~SaveLog()
    {
        if (!m_file)
            return;
        xmlSetGenericErrorFunc(m_oldContext, m_oldFunction);
        std::fclose(m_file);
    }
    SaveLog(const SaveLog&) = delete;
    SaveLog& operator=(const SaveLog&) = delete;

private:
    static void Write(void* context, const char* format, ...)
    {
        va_list arguments;
        va_start(arguments, format);
        std::vfprintf(static_cast<FILE*>(context), format, arguments);
        va_end(arguments);
    }

    xmlGenericErrorFunc m_oldFunction;
    void* m_oldContext;
    FILE* m_file = nullptr;
};

// The log of the last saved page beside the model files; none without a
// models directory.
wxString LogPath()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    wxString directory = settings ? settings->modelsDir : wxString();
    if (directory.empty())
        return wxString();
    StripTrailingSeparator(directory);
    return directory + "/htmtrans.log";
}

struct NodeDeleter
{
    void operator()(xmlNodePtr node) const { xmlFreeNode(node); }
};
using DetachedNode = std::unique_ptr<xmlNode, NodeDeleter>;

struct DocDeleter
{
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};

// The bytes a page is saved as: the serialiser's own HTML output, in the
// encoding it chooses for a page without one (character references for
// everything beyond ASCII).
int AppendToString(void* context, const char* buffer, int length)
{
    static_cast<std::string*>(context)->append(buffer, static_cast<size_t>(length));
    return length;
}

bool SerializePage(xmlDocPtr page, std::string& bytes)
{
    xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler("HTML");
    if (!encoder)
        encoder = xmlFindCharEncodingHandler("ascii");
    xmlOutputBufferPtr output = xmlOutputBufferCreateIO(&AppendToString, nullptr, &bytes, encoder);
    if (!output)
        return false;
    htmlDocContentDumpOutput(output, page, nullptr);
    return xmlOutputBufferClose(output) >= 0 && !bytes.empty();
}

const xmlChar* Name(const char* name)
{
    return reinterpret_cast<const xmlChar*>(name);
}

const xmlChar* Utf8(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

bool IsClassifier(const MElement* element)
{
    return element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface;
}

} // namespace

// --- tree helpers ---

namespace HtmlTree {

xmlNodePtr AddElement(xmlNodePtr parent, const char* name)
{
    return xmlNewChild(parent, nullptr, Name(name), nullptr);
}

xmlNodePtr AddTextElement(xmlNodePtr parent, const char* name, const wxString& text)
{
    xmlNodePtr node = AddElement(parent, name);
    AddText(node, text);
    return node;
}

void AddText(xmlNodePtr parent, const wxString& text)
{
    if (!text.empty())
        xmlAddChild(parent, xmlNewText(Utf8(Latin1ToUtf8(text))));
}

void AddComment(xmlNodePtr parent, const wxString& text)
{
    xmlAddChild(parent, xmlNewComment(Utf8(Latin1ToUtf8(text))));
}

void SetAttribute(xmlNodePtr node, const char* name, const wxString& value)
{
    // The value is stored as given; entity references in it are not read.
    xmlNewProp(node, Name(name), Utf8(Latin1ToUtf8(value)));
}

xmlNodePtr AddLink(xmlNodePtr parent, const wxString& text, const wxString& href)
{
    xmlNodePtr link = AddTextElement(parent, "a", text);
    SetAttribute(link, "href", href);
    return link;
}

xmlNodePtr AddAnchor(xmlNodePtr parent, const wxString& id)
{
    xmlNodePtr anchor = AddElement(parent, "span");
    SetAttribute(anchor, "id", id);
    return anchor;
}

void WriteTextLines(xmlNodePtr parent, const wxString& text)
{
    AddText(parent, "\n");
    if (text.empty())
        return;
    wxString rest = text;
    if (!rest.EndsWith("\n"))
        rest += "\n";
    size_t start = 0;
    while (start < rest.length()) {
        const size_t end = rest.find('\n', start);
        AddText(parent, rest.substr(start, end - start));
        AddElement(parent, "br");
        AddText(parent, "\n");
        start = end + 1;
    }
}

} // namespace HtmlTree

using namespace HtmlTree;

// --- the run ---

wxString AX_HtmlDocGenerator::SafeFileNamePart(const wxString& uuid)
{
    wxString part;
    part.reserve(uuid.length());
    for (const wxUniChar c : uuid) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        part += keep ? c : wxUniChar('_');
    }
    return part;
}

wxString AX_HtmlDocGenerator::GetElementFileName(const MElement* element) const
{
    return m_outputDirectory + "/ELEM-" + SafeFileNamePart(element->GetUuid()) + ".html";
}

bool AX_HtmlDocGenerator::Generate(MElement* root, const wxString& outputDirectory,
                                   const wxString& fileName)
{
    if (!root)
        return false;
    m_root = root;
    m_reportHeader.clear();
    m_errorText.clear();
    wxString header;
    if (root->GetTag("report_header", header))
        m_reportHeader = header.empty() ? wxString(" ") : header;
    m_outputDirectory = outputDirectory.empty() ? wxString(".") : outputDirectory;
    m_mainIndexPath =
        m_outputDirectory + "/" + (fileName.empty() ? wxString("kvindex.html") : fileName);
    m_packageIndexPath = m_outputDirectory + "/kpindex.html";
    if (!WriteElementPages(root))
        return false;
    if (!WriteMainIndex(root))
        return false;
    return WritePackageIndex(root);
}

// --- page frame ---

xmlDocPtr AX_HtmlDocGenerator::NewPage()
{
    // An HTML document with the plain "<!DOCTYPE html>", which the pages'
    // markup is valid against.
    xmlDocPtr document = htmlNewDocNoDtD(nullptr, nullptr);
    if (document && !xmlCreateIntSubset(document, Name("html"), nullptr, nullptr)) {
        xmlFreeDoc(document);
        return nullptr;
    }
    return document;
}

xmlNodePtr AX_HtmlDocGenerator::StartPage(xmlDocPtr document, const wxString& subject)
{
    xmlNodePtr html = xmlNewDocNode(document, nullptr, Name("html"), nullptr);
    xmlDocSetRootElement(document, html);
    SetAttribute(html, "lang", "en");
    xmlNodePtr head = AddElement(html, "head");
    SetAttribute(AddElement(head, "meta"), "charset", "utf-8");
    // Each page is titled by what it documents, so browser tabs, history and
    // bookmarks tell the pages apart.
    AddTextElement(head, "title", subject.empty() ? wxString(kPageTitle)
                                                  : subject + " - " + kPageTitle);
    AddTextElement(head, "style", kStyleSheet);
    xmlNodePtr body = AddElement(html, "body");
    AddAnchor(body, "_top_");
    AddText(body, "\n");
    WritePageHeader(body);
    return body;
}

void AX_HtmlDocGenerator::WritePageHeader(xmlNodePtr body)
{
    MModel* model = MModel::Current();
    if (!model)
        return;
    const MPackage* modelRoot = model->GetRoot();
    wxString header = kDefaultHeader;
    wxString style;
    if (modelRoot->GetTag("doc_header", style) && style == "simple")
        header = " ";
    if (!m_reportHeader.empty())
        header = m_reportHeader + " ";

    xmlNodePtr icon = AddElement(body, "img");
    SetAttribute(icon, "width", "32");
    SetAttribute(icon, "height", "32");
    SetAttribute(icon, "src", "kvicon.png");
    SetAttribute(icon, "alt", "Korvanta");
    SetAttribute(AddTextElement(body, "span", header), "class", "header");
    SetAttribute(AddTextElement(AddElement(body, "b"), "span", modelRoot->GetName()), "class",
                 "model");
    xmlNodePtr links = AddElement(body, "pre");
    AddLink(links, "Index", GetFileNamePart(m_mainIndexPath));
    AddText(links, "|");
    AddLink(links, "Packages", GetFileNamePart(m_packageIndexPath));
    AddElement(body, "hr");
}

bool AX_HtmlDocGenerator::SavePage(xmlDocPtr document, const wxString& path)
{
    std::unique_ptr<xmlDoc, DocDeleter> page(document);
    std::string bytes;
    {
        SaveLog log(LogPath());
        if (!SerializePage(page.get(), bytes)) {
            if (m_errorText.empty())
                m_errorText = "File: " + path + "\nThe page could not be serialised.";
            return false;
        }
    }
    // A page that already holds these bytes is left alone, so writing over
    // an earlier report costs a read per page; the others are renamed over
    // their page whole. Each is not flushed on its own: a report can be made
    // again, and a thousand flushes would cost more than the whole report.
    return WriteOutputFile(path, bytes, true, false);
}

// --- element pages ---

bool AX_HtmlDocGenerator::WriteElementPages(const MElement* element)
{
    bool ok = true;
    DetachedNode memberList(xmlNewNode(nullptr, Name("div")));
    DetachedNode diagramList(xmlNewNode(nullptr, Name("div")));

    for (MElement* member : SortedDocumentedMembers(element)) {
        if (!ok)
            break;
        const wxString path = GetElementFileName(member);
        if (member->IsContainer()) {
            ok = WriteElementPages(member);
        } else {
            xmlDocPtr page = NewPage();
            if (!page)
                return false;
            WriteElementBody(StartPage(page, PageSubject(member)), member);
            ok = SavePage(page, path);
        }
        WriteMemberLink(memberList.get(), member, path);
    }

    if (m_diagramPages && element->IsContainer()) {
        for (MElement* item : static_cast<const MContainer*>(element)->m_diagrams) {
            if (!ok)
                break;
            const auto* diagram = dynamic_cast<const MDiagram*>(item);
            if (!diagram || diagram->GetKind() != MKind::Diagram)
                continue;
            xmlDocPtr page = NewPage();
            if (!page)
                return false;
            WriteDiagramBody(StartPage(page, PageSubject(diagram)), diagram);
            const wxString path = GetElementFileName(diagram);
            ok = SavePage(page, path);
            WriteDiagramLink(diagramList.get(), diagram, path);
        }
    }

    xmlDocPtr page = NewPage();
    if (!page)
        return false;
    xmlNodePtr body = StartPage(page, PageSubject(element));
    WriteElementBody(body, element);
    xmlAddChild(body, diagramList.release());
    AddElement(body, "hr");
    xmlAddChild(body, memberList.release());
    AddElement(body, "hr");
    return SavePage(page, GetElementFileName(element)) && ok;
}

wxString AX_HtmlDocGenerator::PageSubject(const MElement* element)
{
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
        return diagram->GetKindName() + " " + diagram->GetName();
    return element->GetKindDisplayName() + " " + element->GetName();
}

wxString AX_HtmlDocGenerator::MemberAnchor(const MElement* member)
{
    return "M-" + SafeFileNamePart(member->GetUuid());
}

bool AX_HtmlDocGenerator::HasPage(const MElement* element) const
{
    // A page is written for the root and for every documented element whose
    // owners up to the root are all documented.
    const MModel* model = MModel::Current();
    for (const MElement* at = element; at; at = model ? model->FindElement(at->GetOwnerUuid()) : nullptr) {
        if (at == m_root)
            return true;
        if (!IncludeElement(at))
            return false;
    }
    return false;
}

void AX_HtmlDocGenerator::WriteMemberLink(xmlNodePtr list, const MElement* member,
                                          const wxString& path)
{
    // The link leads to the member's own page, which it names whole.
    AddLink(AddElement(list, "div"), member->GetName(), GetFileNamePart(path));
}

void AX_HtmlDocGenerator::WriteDiagramLink(xmlNodePtr list, const MDiagram* diagram,
                                           const wxString& path)
{
    xmlNodePtr entry = AddTextElement(list, "div", diagram->GetKindName() + "  ");
    AddLink(entry, diagram->GetName(), GetFileNamePart(path));
}

void AX_HtmlDocGenerator::WriteElementBody(xmlNodePtr parent, const MElement* element)
{
    const wxString kind = element->GetKindDisplayName();
    AddComment(parent, kind + " documentation starts here");
    AddText(parent, "\n");
    if (!element->m_stereotype.empty())
        AddTextElement(parent, "div", "<<" + element->m_stereotype + ">>");
    AddTextElement(parent, "div", kind);
    AddTextElement(parent, "h2", element->GetName());
    WriteTextLines(parent, element->m_documentation);
    WriteInheritance(parent, element);
    AddElement(parent, "hr");
    const auto* cls = dynamic_cast<const MClass*>(element);
    if (cls && IsClassifier(element)) {
        WriteMemberIndex(parent, cls->m_attributes, "Attribute index", false);
        WriteMemberIndex(parent, cls->m_operations, "Operation index", true);
        AddElement(parent, "p");
        AddElement(parent, "hr");
        WriteTagsAndConstraints(parent, element);
        WriteMemberDetails(parent, cls->m_attributes, "Attributes");
        AddElement(parent, "hr");
        WriteMemberDetails(parent, cls->m_operations, "Operations");
    } else {
        WriteTagsAndConstraints(parent, element);
    }
}

void AX_HtmlDocGenerator::WriteInheritance(xmlNodePtr parent, const MElement* element)
{
    const std::vector<InheritanceTarget> targets = InheritanceTargets(element);
    if (!targets.empty()) {
        AddElement(parent, "hr");
        xmlNodePtr list = AddElement(parent, "div");
        AddTextElement(list, "div", FormatSignature(element));
        // "extends" and "realizes" lines; each target that has a page of
        // this report links to it.
        for (const bool realization : {false, true}) {
            xmlNodePtr line = nullptr;
            bool first = true;
            for (const InheritanceTarget& entry : targets) {
                if (entry.realization != realization)
                    continue;
                if (!line)
                    line = AddTextElement(list, "div", realization ? "realizes " : "extends ");
                if (entry.target) {
                    if (!first)
                        AddText(line, ", ");
                    first = false;
                    if (HasPage(entry.target))
                        AddLink(line, entry.name, GetFileNamePart(GetElementFileName(entry.target)));
                    else
                        AddText(line, entry.name);
                }
                if (!entry.modifiers.empty())
                    AddText(line, "  " + entry.modifiers);
            }
        }
    }
    AddElement(parent, "p");
}

void AX_HtmlDocGenerator::WriteTagsAndConstraints(xmlNodePtr parent, const MElement* element)
{
    bool any = false;
    for (const auto& entry : element->m_taggedValues) {
        if (!entry.item)
            continue;
        AddTextElement(parent, "div",
                       "tag: " + entry.item->GetName() + " = " + entry.item->GetValue());
        any = true;
    }
    for (const auto& entry : element->m_constraints) {
        if (!entry.item)
            continue;
        AddTextElement(parent, "div", "constraint: " + entry.item->m_valueText);
        any = true;
    }
    AddElement(parent, "p");
    if (any)
        AddElement(parent, "hr");
}

wxString AX_HtmlDocGenerator::MemberSignature(const MElement* member)
{
    wxString signature = FormatSignature(member);
    signature.Replace("\n    ", "  ");
    return member->GetVisibilitySign() + " " + signature;
}

void AX_HtmlDocGenerator::WriteMemberIndex(xmlNodePtr parent, const ElementList& members,
                                           const char* title, bool finalBreak)
{
    AddTextElement(parent, "h3", title);
    // Each entry shows the signature, so overloads are told apart, and links
    // to the member's own anchor.
    for (const auto& member : members) {
        if (!member)
            continue;
        AddLink(AddElement(parent, "div"), MemberSignature(member.get()),
                "#" + MemberAnchor(member.get()));
    }
    if (finalBreak && !members.empty())
        AddText(parent, "\n");
}

void AX_HtmlDocGenerator::WriteMemberDetails(xmlNodePtr parent, const ElementList& members,
                                             const char* title)
{
    AddTextElement(parent, "h3", title);
    for (const MElement* member : SortedMembers(members))
        WriteMemberDetail(parent, member);
}

void AX_HtmlDocGenerator::WriteMemberDetail(xmlNodePtr parent, const MElement* member)
{
    xmlNodePtr anchor = AddAnchor(parent, MemberAnchor(member));
    AddText(parent, "\n");
    AddTextElement(anchor, "b", member->GetVisibilitySign() + " " + FormatSignature(member));
    xmlNodePtr detail = AddElement(parent, "div");
    SetAttribute(detail, "class", "doc");
    WriteTextLines(detail, member->m_documentation);
    WriteTagsAndConstraints(parent, member);
}

// --- diagram pages ---

void AX_HtmlDocGenerator::WriteDiagramBody(xmlNodePtr parent, const MDiagram* diagram)
{
    AddComment(parent, "Diagram documentation starts here");
    AddText(parent, "\n");
    AddTextElement(parent, "h2", diagram->GetName());
    wxString documentation;
    diagram->GetTag("documentation", documentation);
    WriteTextLines(parent, documentation);
    AddElement(parent, "hr");

    wxString picturePath = GetElementFileName(diagram);
    if (IDiagramPictureSource* source = DiagramPictureSource()) {
        const wxString pageName = GetFileNamePart(picturePath).BeforeLast('.');
        picturePath = m_outputDirectory + "/" + pageName + ".png";
        DiagramPicture picture;
        const bool made = source->MakePicture(*diagram, 1.0, picture) &&
                          FileIo::UpdateFile(picturePath, picture.png, FileIo::kReportRoad, false);
        if (!made)
            Prompt().MessageBox("File: " + picturePath, "Diagram Generation Failed",
                                wxOK | wxICON_EXCLAMATION);
        xmlNodePtr image = AddElement(parent, "img");
        SetAttribute(image, "width", wxString::Format("%d", picture.width));
        SetAttribute(image, "height", wxString::Format("%d", picture.height));
        SetAttribute(image, "src", pageName + ".png");
        SetAttribute(image, "alt", PageSubject(diagram));
    }
    AddElement(parent, "hr");
    if (!picturePath.empty())
        AddText(parent, "file: " + picturePath);
}
