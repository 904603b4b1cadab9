#include "codegen/AX_GeneModuleBase.h"

#include "codegen/SourceBytes.h"
#include "codegen/SourceFileCommit.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MElement.h"
#include "model/MTextUtil.h"
#include "platform/Clock.h"

#include <wx/tokenzr.h>

namespace {

// The lines of a comment text: cut at line feeds, a final line feed starting
// no further line.
std::vector<wxString> CommentLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < text.length()) {
        const size_t lineFeed = text.find('\n', start);
        if (lineFeed == wxString::npos) {
            lines.push_back(text.Mid(start));
            break;
        }
        lines.push_back(text.Mid(start, lineFeed - start));
        start = lineFeed + 1;
    }
    return lines;
}

wxString PrefixEveryLine(const wxString& prefix, const wxString& lead, const wxString& text)
{
    wxString result;
    for (const wxString& line : CommentLines(NeutralText(text)))
        result += prefix + lead + line + "\n";
    return result;
}

wxString TrimBoth(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

} // namespace

wxString NeutralText(const wxString& text)
{
    wxString neutral = text;
    DisableUserBlockMarkers(neutral);
    return neutral;
}

AX_GeneModuleBase::AX_GeneModuleBase(int language, const AX_ModelManager& models)
    : m_language(language), m_models(models)
{
}

AX_GeneModuleBase::~AX_GeneModuleBase() = default;

void AX_GeneModuleBase::IndentLines(wxString& text, const wxString& prefix) const
{
    text.Replace("\n", "\n" + prefix);
}

wxString AX_GeneModuleBase::FormatDocComment(const wxString& prefix, const wxString& text) const
{
    return prefix + "/**\n" + PrefixEveryLine(prefix, " * ", text) + prefix + " */\n";
}

wxString AX_GeneModuleBase::FormatSlashComment(const wxString& prefix, const wxString& text) const
{
    return PrefixEveryLine(prefix, "/// ", text);
}

wxString AX_GeneModuleBase::FormatQuoteComment(const wxString& prefix, const wxString& text) const
{
    return PrefixEveryLine(prefix, "' ", text);
}

wxString AX_GeneModuleBase::DefaultAttributeType(const MElement& attribute) const
{
    const wxString& type = attribute.m_typeText;
    return type.empty() || type == "???" ? wxString("int") : type;
}

wxString AX_GeneModuleBase::DefaultReturnType(const MElement& operation) const
{
    const wxString& type = operation.m_typeText;
    return type.empty() || type == "???" ? wxString("void") : type;
}

bool AX_GeneModuleBase::IsEmptyBody(const wxString& text) const
{
    for (const wxUniChar c : TrimBoth(text))
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ' && c != '{' && c != '}')
            return false;
    return true;
}

wxString AX_GeneModuleBase::FinishRemovedSection(const wxString& text, const wxString& prefix,
                                                 const char* dateFormat)
{
    if (text.empty())
        return wxString();
    wxString section = prefix + "*** Removed methods: " + Clock::Now().Format(dateFormat) + text;
    IndentLines(section, prefix);
    section += "\n";
    m_removedMethods = true;
    return section;
}

wxString AX_GeneModuleBase::AppendRemovedMethods(const std::vector<RemovedEntry>& entries,
                                                 const wxString& prefix)
{
    m_removedMethods = false;
    wxString text;
    for (const RemovedEntry& entry : entries) {
        if (!entry.hasBody || IsEmptyBody(entry.body))
            continue;
        wxString body = entry.body;
        DisableUserBlockMarkers(body);
        text += "\n---\nuuid=" + entry.key + "\n" +
                (entry.hasSignature ? entry.signature : wxString("<cannot find signature>")) +
                "\n" + body;
    }
    return FinishRemovedSection(text, prefix, "%d-%b-%Y %H:%M");
}

wxString AX_GeneModuleBase::AppendRemovedMethodsC(const std::vector<RemovedEntry>& entries,
                                                  const wxString& prefix)
{
    m_removedMethods = false;
    const bool blockComment = prefix == "/**/";
    const wxString working = blockComment ? wxString("//") : prefix;
    wxString text;
    for (const RemovedEntry& entry : entries) {
        wxString signature = entry.hasSignature ? entry.signature : wxString("<cannot find signature>");
        DisableUserBlockMarkers(signature);
        text += "\n---\nuuid=" + entry.key + "\n" + signature;
        if (entry.hasBody && !IsEmptyBody(entry.body)) {
            wxString body = entry.body;
            DisableUserBlockMarkers(body);
            text += "\n" + body;
        }
    }
    wxString section = FinishRemovedSection(text, working, "%d %b %Y %H:%M");
    if (blockComment && !section.empty())
        section = "/*\n" + section + "*/\n";
    return section;
}

wxString AX_GeneModuleBase::VisibilityKeyword(int visibility) const
{
    switch (visibility) {
    case 1: return "public ";
    case 2: return "protected ";
    case 3: return "private ";
    default: return wxString();
    }
}

void AX_GeneModuleBase::SplitArraySuffix(wxString& text, wxString& suffix) const
{
    const size_t first = text.find('[');
    if (first == wxString::npos)
        return;
    size_t at = first;
    wxString groups;
    while (at < text.length() && text[at] == '[') {
        const size_t close = text.find(']', at);
        const size_t end = close == wxString::npos ? text.length() : close + 1;
        groups += text.Mid(at, end - at);
        at = end;
    }
    const size_t where = text.find(groups);
    if (where != wxString::npos)
        text.erase(where, groups.length());
    suffix += groups;
}

wxString AX_GeneModuleBase::FormatImports(const wxString& prefix, const wxString& keyword,
                                          const wxString& kind, const wxString& list) const
{
    if (list.empty() || list == ";")
        return wxString();
    wxString result;
    wxStringTokenizer items(list, ";", wxTOKEN_RET_EMPTY_ALL);
    while (items.HasMoreTokens()) {
        const wxString item = TrimBoth(items.GetNextToken());
        if (item.empty())
            continue;
        if (kind == "<>") {
            result += prefix + keyword + " " + item + "\n";
        } else if (kind.empty()) {
            result += prefix + keyword + " " + item + ";\n";
        } else if (kind == "namespace") {
            wxString name = item;
            const bool wholeNamespace = name.Replace("::*", "") > 0;
            result += prefix + keyword + " " + (wholeNamespace ? "namespace " : "") + name + ";\n";
        } else {
            wxString name = item;
            result += prefix + keyword + " ";
            if (name.Replace("::*", "") > 0 && kind != "C#" && kind != "VB.Net")
                result += kind + " ";
            result += name + (kind == "VB.Net" ? "\n" : ";\n");
        }
    }
    return result;
}

wxString AX_GeneModuleBase::AssociationAttribute(const MAssociationEnd&, const MAssociationEnd&)
{
    return wxString();
}

void AX_GeneModuleBase::SetIndent(int width)
{
    m_indentWidth = width;
    m_indent.clear();
    m_indentUnit = wxString(' ', width);
}

bool AX_GeneModuleBase::IsDestructorName(const wxString& className, const wxString& operationName)
{
    return operationName.StartsWith("~") && operationName.Mid(1) == className;
}

wxString AX_GeneModuleBase::MarkerLevelName() const
{
    switch (m_markerLevel) {
    case 2: return "Full";
    case 1: return "Medium";
    default: return "No";
    }
}

bool AX_GeneModuleBase::OpenOutput(const wxString& targetPath)
{
    m_lastFile = targetPath;
    m_output.clear();
    m_outputCrLf = false;
    m_outputOpen = true;
    return true;
}

void AX_GeneModuleBase::Write(const wxString& text)
{
    if (m_outputOpen)
        m_output += text;
}

bool AX_GeneModuleBase::CloseOutput()
{
    if (!m_outputOpen)
        return false;
    m_outputOpen = false;
    m_lastError.clear();
    const bool written =
        CommitSourceFile(m_lastFile, EncodeSourceText(m_output, m_outputCrLf), m_lastError);
    m_output.clear();
    return written;
}

void AX_GeneModuleBase::FormatMethodBody(wxString& body, const wxString& indentation) const
{
    if (m_models.IsMethodCodeInModel()) {
        if (!indentation.empty())
            body.Replace("\n", "\n" + indentation);
        return;
    }
    body = TrimBoth(body);
    if (!body.empty()) {
        // An opening brace on a later line, with only blanks before it, moves
        // to the indentation; other text before it stays where it is.
        const size_t brace = body.find('{');
        if (brace != wxString::npos && brace > 0) {
            const size_t lineFeed = body.rfind('\n', brace - 1);
            if (lineFeed != wxString::npos) {
                const wxString before = body.Mid(lineFeed + 1, brace - lineFeed - 1);
                if (before.find_first_not_of(' ') == wxString::npos)
                    body = body.Left(lineFeed + 1) + indentation + body.Mid(brace);
            }
        }
    }
    if (body.EndsWith("}")) {
        body.RemoveLast();
        body.Trim(true);
        body += "\n" + indentation + "}";
    }
    if (body.StartsWith(":"))
        body = indentation + " " + body;
    if (!indentation.empty()) {
        std::vector<wxString> lines;
        wxStringTokenizer cut(body, "\n", wxTOKEN_RET_EMPTY_ALL);
        while (cut.HasMoreTokens()) {
            const wxString line = cut.GetNextToken();
            if (!line.empty())
                lines.push_back(line);
        }
        wxString rebuilt;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool edge = i == 0 || i + 1 == lines.size();
            rebuilt += (edge ? wxString() : indentation) + lines[i] + "\n";
        }
        body = rebuilt;
    }
}

void AX_GeneModuleBase::LoadTemplate(const wxString& templateName, int which)
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    wxString path;
    if (settings && !settings->systemDir.empty()) {
        wxString directory = settings->systemDir;
        if (directory.EndsWith("/"))
            directory.RemoveLast();
        path = directory + "/" + templateName + ".txt";
    }
    (which == 1 ? m_headerTemplate : m_implementationTemplate).Read(path);
}
