#include "docgen/AX_HtmlDocGenerator.h"

#include "docgen/IDiagramPictureSource.h"
#include "model/PathVariables.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "persistence/XmlText.h"
#include "platform/CharacterRule.h"
#include "platform/FileIo.h"
#include "platform/Prompt.h"

#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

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

// The log of the last saved page beside the model files.
wxString LogPath()
{
    return LogFilePath("htmtrans.log");
}

bool IsClassifier(const MElement* element)
{
    return element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface;
}

} // namespace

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

std::string AX_HtmlDocGenerator::SafeName(const char* prefix, const MElement* element,
                                          const char* suffix)
{
    std::string name(prefix);
    if (const char* uuid = element->m_uuid.AsciiData()) {
        // The rule of SafeFileNamePart on the uuid's bytes, by a table: the
        // reports make a name for every link.
        static const auto kKept = [] {
            std::array<char, 256> kept{};
            for (int c = 0; c < 256; ++c) {
                const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '-' || c == '_';
                kept[static_cast<size_t>(c)] = keep ? static_cast<char>(c) : '_';
            }
            return kept;
        }();
        const size_t start = name.size();
        const size_t length = element->m_uuid.length();
        name.resize(start + length + std::strlen(suffix));
        for (size_t i = 0; i < length; ++i)
            name[start + i] = kKept[static_cast<unsigned char>(uuid[i])];
        std::memcpy(name.data() + start + length, suffix, std::strlen(suffix));
        return name;
    }
    name += SafeFileNamePart(element->GetUuid()).ToStdString();
    name += suffix;
    return name;
}

std::string AX_HtmlDocGenerator::PageName(const MElement* element)
{
    return SafeName("ELEM-", element, ".html");
}

wxString AX_HtmlDocGenerator::GetElementFileName(const MElement* element) const
{
    return m_outputDirectory + wxS("/") + wxString::FromAscii(PageName(element).c_str());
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

    // What every page's header shows, looked up once.
    MModel* model = MModel::Current();
    m_hasModel = model != nullptr;
    if (model) {
        const MPackage* modelRoot = model->GetRoot();
        m_pageHeader = kDefaultHeader;
        wxString style;
        if (modelRoot->GetTag("doc_header", style) && style == "simple")
            m_pageHeader = " ";
        if (!m_reportHeader.empty())
            m_pageHeader = m_reportHeader + " ";
        m_modelName = modelRoot->GetName();
    }
    m_mainIndexLink = GetFileNamePart(m_mainIndexPath);
    m_packageIndexLink = GetFileNamePart(m_packageIndexPath);

    // The log beside the model files is made afresh for the run and takes
    // libxml2's error output meanwhile; the earlier output is put back.
    SaveLog log(LogPath());
    m_pages = std::make_unique<FileIo::FileWriterPool>(FileIo::kReportRoad);
    m_existingFiles = FileIo::FolderNames(m_outputDirectory);
    bool ok = WriteElementPages(root);
    if (ok) {
        // One index serves both index pages: the package tree needs only the
        // file names of the packages, which the whole index holds as well.
        BuildIndex(root, 0);
        ok = WriteMainIndex(root) && WritePackageIndex(root);
        FreeIndex();
    }
    ok = FinishPages() && ok;
    m_pages.reset();
    m_existingFiles.clear();
    return ok;
}

bool AX_HtmlDocGenerator::FinishPages()
{
    wxString path;
    int error = 0;
    if (m_pages->Finish(&path, &error))
        return true;
    NoteWriteFailure(path, error);
    return false;
}

// --- page frame ---

void AX_HtmlDocGenerator::StartPage(const wxString& subject)
{
    m_page.Begin();
    m_page.Open("html");
    m_page.Attribute("lang", "en");
    m_page.Open("head");
    m_page.Open("meta");
    m_page.Attribute("charset", "utf-8");
    m_page.Close();
    // Each page is titled by what it documents, so browser tabs, history and
    // bookmarks tell the pages apart.
    m_page.Open("title");
    if (!subject.empty()) {
        m_page.Text(subject);
        m_page.Text(" - ");
    }
    m_page.Text(kPageTitle);
    m_page.Close();
    m_page.TextElement("style", kStyleSheet);
    m_page.Close();
    m_page.Open("body");
    WriteAnchor("_top_");
    m_page.Text("\n");
    WritePageHeader();
}

void AX_HtmlDocGenerator::WritePageHeader()
{
    if (!m_hasModel)
        return;
    m_page.Open("img");
    m_page.Attribute("width", "32");
    m_page.Attribute("height", "32");
    m_page.Attribute("src", "kvicon.png");
    m_page.Attribute("alt", "Korvanta");
    m_page.Close();
    m_page.Open("span");
    m_page.Attribute("class", "header");
    m_page.Text(m_pageHeader);
    m_page.Close();
    m_page.Open("b");
    m_page.Open("span");
    m_page.Attribute("class", "model");
    m_page.Text(m_modelName);
    m_page.Close();
    m_page.Close();
    m_page.Open("pre");
    WriteLink("Index", m_mainIndexLink);
    m_page.Text("|");
    WriteLink("Packages", m_packageIndexLink);
    m_page.Close();
    m_page.EmptyElement("hr");
}

bool AX_HtmlDocGenerator::SavePage(const wxString& path)
{
    // A page that already holds these bytes is left alone, so writing over
    // an earlier report costs a read per page; the others are written whole
    // beside their page and renamed over it, a new one is named once whole.
    // Each is not flushed on its own: a report can be made again, and a
    // thousand flushes would cost more than the whole report.
    const bool absent =
        m_existingFiles.count(GetFileNamePart(path).ToStdString(wxConvUTF8)) == 0;
    return m_pages->Write(path, m_page.Finish(), absent);
}

void AX_HtmlDocGenerator::WriteTextLines(std::string_view utf8)
{
    m_page.Text("\n");
    // Each line, also the last one without its line feed, ends with a break.
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        m_page.Text(utf8.substr(start, end - start));
        m_page.EmptyElement("br");
        m_page.Text("\n");
        start = end + 1;
    }
}

void AX_HtmlDocGenerator::WriteTextLines(const MText& text)
{
    if (const char* ascii = text.AsciiData())
        WriteTextLines(std::string_view(ascii, text.length()));
    else
        WriteTextLines(text.ToUtf8String());
}

// --- element pages ---

bool AX_HtmlDocGenerator::WriteElementPages(const MElement* element)
{
    bool ok = true;
    std::vector<PageLink> memberLinks;
    std::vector<PageLink> diagramLinks;

    for (MElement* member : SortedDocumentedMembers(element)) {
        if (!ok)
            break;
        if (member->IsContainer()) {
            ok = WriteElementPages(member);
        } else {
            StartPage(PageSubject(member));
            WriteElementBody(member);
            ok = SavePage(GetElementFileName(member));
        }
        memberLinks.push_back(PageLink{wxString(), member, PageName(member)});
    }

    if (m_diagramPages && element->IsContainer()) {
        for (MElement* item : static_cast<const MContainer*>(element)->m_diagrams) {
            if (!ok)
                break;
            const auto* diagram = dynamic_cast<const MDiagram*>(item);
            if (!diagram || diagram->GetKind() != MKind::Diagram)
                continue;
            StartPage(PageSubject(diagram));
            WriteDiagramBody(diagram);
            ok = SavePage(GetElementFileName(diagram));
            diagramLinks.push_back(PageLink{diagram->GetKindName(), diagram, PageName(diagram)});
        }
    }

    StartPage(PageSubject(element));
    WriteElementBody(element);
    m_page.Open("div");
    for (const PageLink& link : diagramLinks) {
        m_page.Open("div");
        m_page.Text(link.kindName);
        m_page.Text("  ");
        WriteLink(link.element->m_name, link.fileName);
        m_page.Close();
    }
    m_page.Close();
    m_page.EmptyElement("hr");
    // Each link leads to the member's own page, which it names whole.
    m_page.Open("div");
    for (const PageLink& link : memberLinks) {
        m_page.Open("div");
        WriteLink(link.element->m_name, link.fileName);
        m_page.Close();
    }
    m_page.Close();
    m_page.EmptyElement("hr");
    return SavePage(GetElementFileName(element)) && ok;
}

wxString AX_HtmlDocGenerator::PageSubject(const MElement* element)
{
    if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
        return diagram->GetKindName() + wxS(" ") + diagram->GetName();
    return element->GetKindDisplayName() + wxS(" ") + element->GetName();
}

std::string AX_HtmlDocGenerator::MemberAnchor(const MElement* member)
{
    return SafeName("M-", member, "");
}

bool AX_HtmlDocGenerator::HasPage(const MElement* element) const
{
    // A page is written for the root and for every documented element whose
    // owners up to the root are all documented.
    const MModel* model = MModel::Current();
    for (const MElement* at = element; at; at = model ? model->FindElement(at->m_ownerUuid) : nullptr) {
        if (at == m_root)
            return true;
        if (!IncludeElement(at))
            return false;
    }
    return false;
}

void AX_HtmlDocGenerator::WriteElementBody(const MElement* element)
{
    const wxString kind = element->GetKindDisplayName();
    m_page.Comment(kind + wxS(" documentation starts here"));
    m_page.Text("\n");
    if (!element->m_stereotype.empty()) {
        m_page.Open("div");
        m_page.Text("<<");
        m_page.Text(element->m_stereotype);
        m_page.Text(">>");
        m_page.Close();
    }
    m_page.TextElement("div", kind);
    m_page.Open("h2");
    m_page.Text(element->m_name);
    m_page.Close();
    WriteTextLines(element->m_documentation);
    WriteInheritance(element);
    m_page.EmptyElement("hr");
    const auto* cls = dynamic_cast<const MClass*>(element);
    if (cls && IsClassifier(element)) {
        const std::vector<wxString> attributes = Signatures(cls->m_attributes);
        const std::vector<wxString> operations = Signatures(cls->m_operations);
        WriteMemberIndex(cls->m_attributes, attributes, "Attribute index", false);
        WriteMemberIndex(cls->m_operations, operations, "Operation index", true);
        m_page.EmptyElement("p");
        m_page.EmptyElement("hr");
        WriteTagsAndConstraints(element);
        WriteMemberDetails(cls->m_attributes, attributes, "Attributes");
        m_page.EmptyElement("hr");
        WriteMemberDetails(cls->m_operations, operations, "Operations");
    } else {
        WriteTagsAndConstraints(element);
    }
}

void AX_HtmlDocGenerator::WriteInheritance(const MElement* element)
{
    const std::vector<InheritanceTarget> targets = InheritanceTargets(element);
    if (!targets.empty()) {
        m_page.EmptyElement("hr");
        m_page.Open("div");
        m_page.TextElement("div", FormatSignature(element));
        // "extends" and "realizes" lines; each target that has a page of
        // this report links to it.
        for (const bool realization : {false, true}) {
            bool open = false;
            bool first = true;
            for (const InheritanceTarget& entry : targets) {
                if (entry.realization != realization)
                    continue;
                if (!open) {
                    m_page.Open("div");
                    m_page.Text(realization ? "realizes " : "extends ");
                    open = true;
                }
                if (entry.target) {
                    if (!first)
                        m_page.Text(", ");
                    first = false;
                    if (HasPage(entry.target))
                        WriteLink(entry.name, PageName(entry.target));
                    else
                        m_page.Text(entry.name);
                }
                if (!entry.modifiers.empty()) {
                    m_page.Text("  ");
                    m_page.Text(entry.modifiers);
                }
            }
            if (open)
                m_page.Close();
        }
        m_page.Close();
    }
    m_page.EmptyElement("p");
}

void AX_HtmlDocGenerator::WriteTagsAndConstraints(const MElement* element)
{
    bool any = false;
    for (const auto& entry : element->m_taggedValues) {
        if (!entry.item)
            continue;
        m_page.Open("div");
        m_page.Text("tag: ");
        m_page.Text(entry.item->GetName());
        m_page.Text(" = ");
        m_page.Text(entry.item->GetValue());
        m_page.Close();
        any = true;
    }
    for (const auto& entry : element->m_constraints) {
        if (!entry.item)
            continue;
        m_page.Open("div");
        m_page.Text("constraint: ");
        m_page.Text(entry.item->m_valueText);
        m_page.Close();
        any = true;
    }
    m_page.EmptyElement("p");
    if (any)
        m_page.EmptyElement("hr");
}

std::vector<wxString> AX_HtmlDocGenerator::Signatures(const ElementList& members)
{
    std::vector<wxString> signatures;
    signatures.reserve(members.size());
    for (const auto& member : members)
        signatures.push_back(member ? FormatSignature(member.get()) : wxString());
    return signatures;
}

void AX_HtmlDocGenerator::WriteMemberIndex(const ElementList& members,
                                           const std::vector<wxString>& signatures,
                                           const char* title, bool finalBreak)
{
    m_page.TextElement("h3", title);
    // Each entry shows the visibility sign and the signature on one line,
    // so overloads are told apart, and links to the member's own anchor.
    for (size_t i = 0; i < members.size(); ++i) {
        const MElement* member = members[i].get();
        if (!member)
            continue;
        wxString line = signatures[i];
        line.Replace(wxS("\n    "), wxS("  "));
        m_page.Open("div");
        m_page.Open("a");
        m_page.Attribute("href", SafeName("#M-", member, ""));
        m_page.Text(member->GetVisibilitySign());
        m_page.Text(" ");
        m_page.Text(line);
        m_page.Close();
        m_page.Close();
    }
    if (finalBreak && !members.empty())
        m_page.Text("\n");
}

void AX_HtmlDocGenerator::WriteMemberDetails(const ElementList& members,
                                             const std::vector<wxString>& signatures,
                                             const char* title)
{
    m_page.TextElement("h3", title);
    // The order of SortedMembers, kept as positions so each member finds
    // its signature.
    std::vector<size_t> order;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i])
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&members](size_t a, size_t b) {
        return CompareVisibility(members[a].get(), members[b].get()) < 0;
    });
    for (const size_t i : order)
        WriteMemberDetail(members[i].get(), signatures[i]);
}

void AX_HtmlDocGenerator::WriteMemberDetail(const MElement* member, const wxString& signature)
{
    m_page.Open("span");
    m_page.Attribute("id", MemberAnchor(member));
    m_page.Open("b");
    m_page.Text(member->GetVisibilitySign());
    m_page.Text(" ");
    m_page.Text(signature);
    m_page.Close();
    m_page.Close();
    m_page.Text("\n");
    m_page.Open("div");
    m_page.Attribute("class", "doc");
    WriteTextLines(member->m_documentation);
    m_page.Close();
    WriteTagsAndConstraints(member);
}

// --- diagram pages ---

void AX_HtmlDocGenerator::WriteDiagramBody(const MDiagram* diagram)
{
    m_page.Comment("Diagram documentation starts here");
    m_page.Text("\n");
    m_page.Open("h2");
    m_page.Text(diagram->m_name);
    m_page.Close();
    wxString documentation;
    diagram->GetTag("documentation", documentation);
    WriteTextLines(Latin1ToUtf8(documentation));
    m_page.EmptyElement("hr");

    // The page names its picture as the report's pages link to each other,
    // by the name beside it: the path of the machine that wrote the report
    // means nothing where it is read, and names the writer's folders.
    const wxString pageName = GetFileNamePart(GetElementFileName(diagram)).BeforeLast('.');
    wxString shownName = pageName + ".html";
    if (IDiagramPictureSource* source = DiagramPictureSource()) {
        const wxString picturePath = m_outputDirectory + "/" + pageName + ".png";
        shownName = pageName + ".png";
        DiagramPicture picture;
        const bool made = source->MakePicture(*diagram, 1.0, picture) &&
                          FileIo::UpdateFile(picturePath, picture.png, FileIo::kReportRoad, false);
        if (!made)
            Prompt().MessageBox("File: " + CharacterRule::VisibleName(picturePath),
                                "Diagram Generation Failed", wxOK | wxICON_EXCLAMATION);
        m_page.Open("img");
        m_page.Attribute("width", wxString::Format("%d", picture.width));
        m_page.Attribute("height", wxString::Format("%d", picture.height));
        m_page.Attribute("src", pageName + ".png");
        m_page.Attribute("alt", PageSubject(diagram));
        m_page.Close();
    }
    m_page.EmptyElement("hr");
    m_page.Text("file: ");
    m_page.Text(shownName);
}
