/*
 * Reads the top level of an XMI document in a fixed order: documentation, content, difference,
 * extension. The first three steps take the cursor by reference and move it past the part they
 * consume, so an optional part that is absent leaves it in place for the next step, and the first
 * failure ends the chain. The build number is found in the documentation, before any content that
 * depends on it is read. Errors are collected in the task, where the first message stays. The
 * remaining methods help record readers to fetch values and find owners.
 */
#include "persistence/AX_XmiParserUML2x.h"

#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmlNode.h"
#include "persistence/IXmiDiagramProcessor.h"
#include "persistence/XmlText.h"

#include <vector>

namespace {

// Owner walks stop after this many steps, so a looping owner chain cannot hang
// a load.
constexpr int kMaxOwnerDepth = 10000;

} // namespace

void AX_XmiParserUML2x::SetNullNodeError(int number)
{
    if (m_task->errorText.empty())
        m_task->errorText = wxString::Format("node points to NULL (#%d)", number);
}

// Writes the name of the remembered node to the task and forgets the node, so a second call does
// nothing.
void AX_XmiParserUML2x::FlushTrace()
{
    if (!m_traceNode)
        return;
    AssignUtf8(m_task->traceText, m_traceNode->Name());
    m_traceNode = nullptr;
}

void AX_XmiParserUML2x::SetError(const wxString& message, const AX_XmlNode* node)
{
    // Flushed first, because a flush after this point would overwrite the path stored below.
    FlushTrace();
    if (!m_task->errorText.empty())
        return;
    wxString trace;
    // Builds the path from the failing node up to the root, one line for each node, such as
    // ">ownedMember  uml:Actor  (a1)"; nodes without an id show just their name.
    for (const AX_XmlNode* at = node; at; at = at->GetParent()) {
        trace += "\n>" + at->GetName();
        const wxString id = at->GetAttribute("xmi:id");
        if (!id.empty())
            trace += "  " + at->GetAttribute("xmi:type") + "  (" + id + ")";
    }
    m_task->errorText = message;
    m_task->traceText = trace;
}

bool AX_XmiParserUML2x::ReadDocument(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(64);
        return false;
    }
    // The document may start with the xmi:XMI wrapper or directly with its content.
    const AX_XmlNode* cursor = node->IsNamed("xmi:XMI") ? node->GetFirstChild() : node;
    const bool ok = ReadDocumentation(cursor) && ReadContent(cursor) && ReadDifference(cursor) &&
                    ReadExtension(cursor);
    // Runs after a failed step as well.
    EndDocument();
    return ok;
}

bool AX_XmiParserUML2x::ReadDocumentation(const AX_XmlNode*& cursor)
{
    if (!cursor) {
        SetNullNodeError(110);
        return false;
    }
    // Reset before the early return, so a file without documentation has build 0 and not the
    // number of an earlier load.
    m_task->buildNumber = 0;
    if (!cursor->IsNamed("xmi:Documentation"))
        return true;
    const AX_XmlNode* documentation = cursor;
    cursor = cursor->GetNext();
    return ReadDocumentationItems(documentation, m_task->model);
}

bool AX_XmiParserUML2x::ReadDocumentationItems(const AX_XmlNode* node, MModel* model)
{
    if (!node) {
        SetNullNodeError(207);
        return false;
    }
    model->m_contact = GetAttribute(node, "contact");
    model->m_exporter = GetAttribute(node, "exporter");
    model->m_exporterVersion = GetAttribute(node, "exporterVersion");
    model->m_shortDescription = GetAttribute(node, "shortDescription");
    model->m_notice = GetAttribute(node, "notice");
    if (m_task->foreign)
        return true;
    wxString version = model->m_exporterVersion;
    version.Trim(true).Trim(false);
    if (version.empty())
        return true;
    // For "7.0 (build 1234)" the last 12 characters are "(build 1234)"; the last 5 of these are
    // "1234)", and their first 4 give 1234. With "(build 987)" the same cut gives " 987", which is
    // trimmed, and with "(build 123a)" the trailing letter is dropped, giving 123.
    wxString tail = version.Right(12);
    tail.Trim(true).Trim(false);
    if (tail.length() >= 6 && tail.StartsWith("(build")) {
        wxString digits = tail.Right(5).Left(4);
        digits.Trim(true).Trim(false);
        if (!digits.empty() && !wxIsdigit(digits.Last()))
            digits.RemoveLast();
        long build = 0;
        if (digits.ToLong(&build))
            m_task->buildNumber = static_cast<int>(build);
    }
    return true;
}

bool AX_XmiParserUML2x::ReadContent(const AX_XmlNode*& cursor)
{
    if (!cursor) {
        SetNullNodeError(136);
        return false;
    }
    const AX_XmlNode* node = cursor;
    // An extension is not stepped over, so that ReadExtension still finds it at the cursor.
    if (!node->IsNamed("xmi:Extension"))
        cursor = cursor->GetNext();
    return ReadContents(node);
}

bool AX_XmiParserUML2x::ReadDifference(const AX_XmlNode*& cursor)
{
    if (!cursor)
        return true;
    m_task->model->m_difference.clear();
    if (cursor->IsNamed("xmi:Difference"))
        cursor = cursor->GetNext();
    return true;
}

bool AX_XmiParserUML2x::ReadExtension(const AX_XmlNode*& cursor)
{
    if (!cursor || !cursor->IsNamed("xmi:Extension"))
        return true;
    if (GetAttribute(cursor, "extender") != "Korvanta") {
        // Another tool's part: its diagrams are not read, which an import's
        // summary tells.
        if (m_task->foreign)
            CountForeignDiagrams(cursor);
        return true;
    }
    const AX_XmlNode* part = cursor->GetFirstChild();
    if (part && part->IsNamed("profileContainer"))
        part = part->GetNext();
    if (!part)
        return true;
    // Names the stage for an error in the diagrams, but leaves the trace of an earlier error
    // alone.
    if (m_task->errorText.empty())
        m_task->traceText = "xmi:Extension (visualContainer)";
    return XmiDiagramProcessor().Read(*m_task, part);
}

void AX_XmiParserUML2x::CountForeignDiagrams(const AX_XmlNode* extension)
{
    // Walks the whole subtree with a list of its own instead of recursion, so deep nesting does
    // not use up the call stack.
    std::vector<const AX_XmlNode*> pending{extension};
    std::size_t diagrams = 0;
    while (!pending.empty()) {
        const AX_XmlNode* node = pending.back();
        pending.pop_back();
        // The prefix and the case are ignored: "umldi:Diagram" and "diagram" both count, provided
        // they have an xmi:id.
        const wxString name = node->GetName().AfterLast(':');
        if (name.IsSameAs("diagram", false) && node->FindAttribute("xmi:id"))
            ++diagrams;
        for (const AX_XmlNode* child = node->GetFirstChild(); child; child = child->GetNext())
            pending.push_back(child);
    }
    m_task->leftOut.Count("diagram", "diagrams", diagrams);
}

wxString AX_XmiParserUML2x::GetAttribute(const AX_XmlNode* node, const char* name) const
{
    return node ? node->GetAttribute(name) : wxString();
}

// The attribute wins; if it is empty or absent, the first child called childName that has text
// supplies the value. An empty result can therefore mean absent or empty.
wxString AX_XmiParserUML2x::GetValue(const AX_XmlNode* node, const char* name,
                                     const char* childName) const
{
    wxString value = GetAttribute(node, name);
    if (!value.empty() || !node)
        return value;
    for (const AX_XmlNode* child = node->GetFirstChild(); child; child = child->GetNext())
        if (child->IsNamed(childName) && !child->Text().empty())
            return child->GetText();
    return wxString();
}

wxString AX_XmiParserUML2x::GetText(const AX_XmlNode* node) const
{
    return node ? node->GetText() : wxString();
}

// Climbs from the candidate to the nearest container that may own the element. Null comes back for
// a candidate that is null or no container; when the climb finds nobody, the root is returned
// without asking CanOwn, so callers that depend on the rule must check it themselves.
MContainer* AX_XmiParserUML2x::FindOwner(MElement* candidate, const MElement* element) const
{
    if (!candidate || !candidate->IsContainer())
        return nullptr;
    MModel& model = *m_task->model;
    MElement* at = candidate;
    for (int depth = 0; at && depth < kMaxOwnerDepth; ++depth) {
        if (at->IsContainer() && model.CanOwn(at, element))
            return static_cast<MContainer*>(at);
        at = model.FindElement(at->m_ownerUuid);
    }
    return model.GetRoot();
}
