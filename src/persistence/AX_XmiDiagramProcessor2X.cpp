/*
 * Writes and reads the "visualContainer" element that holds the diagrams of an XMI 2.x document.
 * Saving runs from SaveDiagrams through WriteDiagram to WriteRecord, which shapes and lines share;
 * loading runs from ResolveDiagrams through ReadDiagram to the two record readers, which share
 * ReadRecordFields and AddRecord. The two directions must agree on the attribute names and on the
 * group order "tags", "elements", "lines". The task carries the model, the uuid map and the first
 * error, and the model's elements must be in place before diagrams are resolved, because owners
 * are looked up there.
 */
#include "persistence/AX_XmiDiagramProcessor2X.h"

#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MModel.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmlNode.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiDiagramIdRenewal.h"
#include "persistence/XmiVocabulary.h"
#include "persistence/XmlText.h"
#include "platform/Prompt.h"

#include <memory>
#include <unordered_set>

namespace {

const char* const kTrace = "xmi:Extension (visualContainer)";

// Files older than this wrote the control nodes of activities as object shapes.
constexpr int kFirstBuildWithControlNodeShapes = 850;
constexpr int kControlNodeShapeType = 6;

// Appends an attribute unless its value is empty.
void AddAttribute(XmlStreamNode node, const char* name, const wxString& value)
{
    if (!value.empty())
        node.AppendAttribute(name, value);
}

void AddAttribute(XmlStreamNode node, const char* name, const MText& value)
{
    if (!value.empty())
        node.AppendAttribute(name, value);
}

int ParseOrder(const wxString& text)
{
    long value = 0;
    // ToLong fails on empty or partly numeric text, which then counts as 0.
    return text.ToLong(&value) ? static_cast<int>(value) : 0;
}

// The diagram kinds a file can carry: those the reader knows by name.
bool IsWritableDiagramKind(int kind)
{
    // The number has to survive the way to its name and back. The test for a positive kind is
    // needed because DiagramKindFromName answers 0 for an unknown name, so kind 0 could otherwise
    // pass as a match.
    return kind > 0 && DiagramKindFromName(DiagramKindName(kind)) == kind;
}

} // namespace

AX_XmiDiagramProcessor2X::AX_XmiDiagramProcessor2X(AX_PITask* task) : m_task(task) {}

AX_XmiDiagramProcessor2X::~AX_XmiDiagramProcessor2X() = default;

// --- helpers ---

void AX_XmiDiagramProcessor2X::SetError(const wxString& text)
{
    // Later errors are dropped, so the text and the trace stay those of the first failure.
    if (!m_task->errorText.empty())
        return;
    m_task->errorText = text;
    m_task->traceText = kTrace;
}

void AX_XmiDiagramProcessor2X::SetNullNodeError(int number)
{
    // The trace is left alone; on a load ResolveDiagrams has set it. The number tells the checks
    // apart, such as 328 for a diagram, 429 for a shape and 491 for a line.
    if (m_task->errorText.empty())
        m_task->errorText = wxString::Format("node points to NULL (#%d)", number);
}

wxString AX_XmiDiagramProcessor2X::GetAttribute(const AX_XmlNode* node, const char* name) const
{
    return node ? node->GetAttribute(name) : wxString();
}

bool AX_XmiDiagramProcessor2X::MapUuid(wxString& uuid) const
{
    return MapThroughRenames(m_task->uuidMap, uuid);
}

bool AX_XmiDiagramProcessor2X::MapUuid(MText& uuid) const
{
    return MapThroughRenames(m_task->uuidMap, uuid);
}

// --- writing ---

bool AX_XmiDiagramProcessor2X::SaveDiagrams(XmlStreamNode extension,
                                            const std::vector<MElement*>& diagrams)
{
    Prompt().SetStatusText("Saving diagrams, please wait...", 0);
    // Tested before the node, so a model without diagrams needs no extension node and gets no
    // empty "visualContainer".
    if (diagrams.empty())
        return true;
    if (!extension) {
        SetNullNodeError(76);
        return false;
    }
    return WriteDiagramList(extension.AppendChild("visualContainer"), diagrams);
}

bool AX_XmiDiagramProcessor2X::WriteDiagramList(XmlStreamNode container,
                                                const std::vector<MElement*>& diagrams)
{
    // Null entries are skipped here because WriteDiagram uses the element even in its error text.
    // The first diagram that fails ends the list.
    for (MElement* diagram : diagrams)
        if (diagram && !WriteDiagram(container, diagram))
            return false;
    return true;
}

bool AX_XmiDiagramProcessor2X::WriteDiagram(XmlStreamNode container, MElement* element)
{
    // The list holds plain elements, so the type is checked before any diagram field is used.
    const auto* diagram = dynamic_cast<const MDiagram*>(element);
    if (!diagram) {
        SetError("type mismatch - " + element->GetKindName());
        return false;
    }
    // A kind the reader does not know would make a file that can never be
    // opened again: the save fails instead.
    if (!IsWritableDiagramKind(diagram->m_diagramKind)) {
        SetError(wxString::Format("Diagram '%s' has the unknown diagram kind %d (1 to 14 are "
                                  "known); it cannot be saved.\nUuid: %s",
                                  diagram->GetQualifiedName(), diagram->m_diagramKind,
                                  diagram->m_uuid));
        return false;
    }
    // Opened only after the type and the kind have passed, so a refused diagram leaves no partial
    // element in the output.
    XmlStreamNode node = container.AppendChild("diagram");
    AddAttribute(node, "name", diagram->m_name);
    AddAttribute(node, "xmi:id", diagram->m_uuid);
    AddAttribute(node, "kind", DiagramKindName(diagram->m_diagramKind));
    AddAttribute(node, "owner", diagram->m_ownerUuid);
    AddAttribute(node, "geometry", diagram->m_geometry);
    AddAttribute(node, "zoom", diagram->m_zoom);
    // Tags go out before the shapes because ReadDiagram looks for the "tags" group first.
    bool ok = WriteDiagramTags(node, *diagram);
    if (diagram->m_items.empty())
        return ok;
    XmlStreamNode elements = node.AppendChild("elements");
    // Shapes and lines are mixed in one list but go into separate groups, so the list is walked
    // twice. This pass writes the shapes and only notes whether there are lines: shape, line,
    // shape gives two entries in "elements" and later one in "lines".
    bool hasLines = false;
    for (const auto& item : diagram->m_items) {
        if (item->m_kind == MKind::DiagramLine)
            hasLines = true;
        else if (item->m_kind == MKind::DiagramElement && ok)
            ok = WriteDiagramElement(elements, static_cast<const MDiagramElement&>(*item));
    }
    // No empty "lines" group is written; the reader treats each group as optional.
    if (!hasLines)
        return ok;
    XmlStreamNode lines = node.AppendChild("lines");
    for (const auto& item : diagram->m_items) {
        if (!ok)
            break;
        if (item->m_kind == MKind::DiagramLine)
            ok = WriteDiagramLine(lines, static_cast<const MDiagramLine&>(*item));
    }
    return ok;
}

bool AX_XmiDiagramProcessor2X::WriteDiagramElement(XmlStreamNode elements,
                                                   const MDiagramElement& record)
{
    // A shape has no line code. The empty text makes AddAttribute leave out "rstype", just as
    // WriteDiagramLine's empty parent leaves out "parent".
    return WriteRecord(elements.AppendChild("element"), record, wxString(), record.m_parentId);
}

bool AX_XmiDiagramProcessor2X::WriteDiagramLine(XmlStreamNode lines, const MDiagramLine& record)
{
    return WriteRecord(lines.AppendChild("line"), record, LineKindToRsType(record.m_lineKind),
                       wxString());
}

bool AX_XmiDiagramProcessor2X::WriteRecord(XmlStreamNode node, const MDiagramItem& record,
                                           const wxString& lineCode, const wxString& parentId)
{
    // The attributes belong to the start tag, so they must all be appended before WriteDiagramTags
    // adds child nodes.
    AddAttribute(node, "vcode", ShapeClassToViewCode(record.m_shapeClass));
    AddAttribute(node, "rstype", lineCode);
    AddAttribute(node, "xmi:id", record.m_uuid);
    AddAttribute(node, "metaid", record.m_elementUuid);
    AddAttribute(node, "geometry", record.m_geometry);
    AddAttribute(node, "parent", parentId);
    // An order of 0 or less is not written. A missing order is read as empty text, which
    // ParseOrder turns into 0, so 0 survives a save and a load.
    if (record.m_order > 0)
        AddAttribute(node, "order", wxString::Format("%d", record.m_order));
    return WriteDiagramTags(node, record);
}

bool AX_XmiDiagramProcessor2X::WriteDiagramTags(XmlStreamNode node, const MElement& element)
{
    // Returning here keeps an empty "tags" node out of the file.
    if (element.m_taggedValues.empty())
        return true;
    // A diagram gathers its tagged values in "tags"; a record holds them itself.
    XmlStreamNode parent = element.m_kind == MKind::Diagram ? node.AppendChild("tags") : node;
    for (const auto& entry : element.m_taggedValues) {
        const MTaggedValue& tag = *entry.item;
        // Only an entry with neither name nor value is skipped; a named tag with an empty value is
        // written with its "tag" attribute alone.
        if (tag.m_name.empty() && tag.m_value.empty())
            continue;
        XmlStreamNode data = parent.AppendChild("data");
        AddAttribute(data, "tag", tag.m_name);
        AddAttribute(data, "value", tag.m_value);
    }
    return true;
}

// --- reading ---

bool AX_XmiDiagramProcessor2X::ResolveDiagrams(const AX_XmlNode* node)
{
    // Set first so that a null-node error has a trace as well, unless an earlier error has already
    // left its own.
    if (m_task->errorText.empty())
        m_task->traceText = kTrace;
    Prompt().SetStatusText("Resolving diagrams, please wait...", 0);
    if (!node) {
        SetNullNodeError(76);
        return false;
    }
    if (!node->IsNamed("visualContainer"))
        return true;
    // ReadDiagram and ReadRecordFields test this pointer to choose between a renewed id and the id
    // of the file, so it must be set before the first diagram is read.
    if (m_task->foreign)
        m_renewal = std::make_unique<XmiDiagramIdRenewal>(*m_task->model);
    bool ok = true;
    for (const AX_XmlNode* child = node->GetFirstChild(); child && ok; child = child->GetNext())
        ok = ReadDiagram(child);
    if (m_renewal && m_renewal->RenewedAny()) {
        // The elements this import brought in are those the uuid map leads to.
        std::vector<MElement*> imported;
        // Two document uuids can be mapped to one model uuid, and the set keeps that element from
        // being listed twice.
        std::unordered_set<wxString> seen;
        for (const auto& entry : m_task->uuidMap)
            if (seen.insert(entry.second).second)
                if (MElement* element = m_task->model->FindElement(entry.second))
                    imported.push_back(element);
        // Needs the diagrams of the whole run, so it comes after the loop. It runs after a failed
        // read too, with those already filed.
        m_renewal->Finish(m_read, imported);
    }
    // The diagrams belong to their containers; the list and the renewal serve one run and must not
    // carry over into the next.
    m_read.clear();
    m_renewal.reset();
    return ok;
}

bool AX_XmiDiagramProcessor2X::ReadDiagram(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(328);
        return false;
    }
    if (!node->IsNamed("diagram")) {
        SetError("Error parsing diagram at node " + node->GetName());
        return false;
    }
    const wxString id = GetAttribute(node, "xmi:id");
    const wxString name = GetAttribute(node, "name");
    const wxString kindName = GetAttribute(node, "kind");
    wxString ownerUuid = GetAttribute(node, "owner");
    // The "owner" attribute holds a document uuid, and the element may have been given another one
    // in the model, so it is mapped before the lookup.
    MapUuid(ownerUuid);
    const int kind = DiagramKindFromName(kindName);
    // Zero stands for an unknown name. IsWritableDiagramKind puts the same question before a save,
    // so a kind that was written can be read again.
    if (kind == 0) {
        SetError("Unknown diagram kind: " + kindName);
        return false;
    }
    MModel& model = *m_task->model;
    MElement* owner = model.FindElement(ownerUuid);
    if (!owner) {
        SetError("Cannot find diagram owner: " + ownerUuid);
        return false;
    }
    if (!owner->IsContainer()) {
        SetError("Diagram owner is not a container: " + ownerUuid);
        return false;
    }
    auto diagram = std::make_unique<MDiagram>(kind, name);
    diagram->m_uuid = m_renewal ? m_renewal->TakeDiagramId(id) : id;
    // Like any element read without an id, the diagram needs one to be found.
    if (diagram->m_uuid.empty())
        diagram->NewUuid();
    diagram->m_geometry = GetAttribute(node, "geometry");
    diagram->m_zoom = GetAttribute(node, "zoom");
    // A diagram its owner may not hold would be left outside the model and be
    // lost on the next save: the load fails instead.
    auto* container = static_cast<MContainer*>(owner);
    // CanOwn is asked first, and AddOwned is not called when it refuses. In either case of refusal
    // the unique_ptr still owns the diagram and deletes it on return.
    if (!model.CanOwn(container, diagram.get()) || !container->AddOwned(diagram.get(), true)) {
        SetError("Not allowed to add " + diagram->GetKindName() + " " + name + " under " +
                 owner->GetKindName() + " " + owner->m_name + "!");
        return false;
    }
    // The container has taken the diagram over, so the unique_ptr gives it up. A shape or line
    // that fails later leaves the diagram in the model.
    MDiagram& filed = *diagram.release();
    m_read.push_back(&filed);

    bool ok = true;
    const AX_XmlNode* child = node->GetFirstChild();
    // Reads one group and moves the shared cursor past it, but only when the group has the
    // expected name. With the children "elements" and "lines", the call for "tags" leaves the
    // cursor on "elements" for the next call. Once a read has failed, the remaining calls do
    // nothing.
    auto readGroup = [&](const char* groupName, auto readOne) {
        if (!ok || !child || !child->IsNamed(groupName))
            return;
        for (const AX_XmlNode* item = child->GetFirstChild(); item && ok; item = item->GetNext())
            ok = readOne(item);
        child = child->GetNext();
    };
    readGroup("tags", [&](const AX_XmlNode* item) { return ReadDiagramTags(item, filed); });
    readGroup("elements", [&](const AX_XmlNode* item) { return ReadDiagramElement(item, filed); });
    readGroup("lines", [&](const AX_XmlNode* item) { return ReadDiagramLine(item, filed); });
    // Comes after all three groups, and runs even when one of them failed.
    if (m_renewal)
        m_renewal->FinishDiagram(filed);
    return ok;
}

bool AX_XmiDiagramProcessor2X::ReadDiagramElement(const AX_XmlNode* node, MDiagram& diagram)
{
    // Must come first, since the reading below uses the node without a null check.
    if (!IsRecordNode(node, "element", 429, "Error parsing diagram element for diagram " + diagram.m_name))
        return false;
    auto record = std::make_unique<MDiagramElement>(GetAttribute(node, "name"));
    // Fills in the mapped uuid of the shown element, which the control node check below looks up.
    ReadRecordFields(node, *record);
    wxString viewCode = GetAttribute(node, "vcode");
    // Up to build 849 "VObject" may stand for a control node, so the kind of the shown element
    // decides. If it is one, the shape gets the control node code and "cnodetype" 6; otherwise the
    // code stays.
    if (m_task->buildNumber < kFirstBuildWithControlNodeShapes && viewCode == "VObject") {
        const MElement* shown = m_task->model->FindElement(record->m_elementUuid);
        if (shown && shown->m_kind == MKind::ControlNode) {
            viewCode = "VControlNode";
            record->SetTagInt("cnodetype", kControlNodeShapeType);
        }
    }
    // Taken from the corrected view code, so this has to follow the check above.
    record->m_shapeClass = ViewCodeToShapeClass(viewCode);
    record->m_symbolKind = ViewCodeToSymbolKind(viewCode);
    // A missing attribute becomes empty text, which WriteRecord in turn leaves out.
    record->m_parentId = Utf8ToText(node->FindAttribute("parent").value_or(std::string_view()));
    return AddRecord(node, diagram, std::move(record));
}

bool AX_XmiDiagramProcessor2X::ReadDiagramLine(const AX_XmlNode* node, MDiagram& diagram)
{
    if (!IsRecordNode(node, "line", 491, "Error parsing diagram line for diagram " + diagram.m_name))
        return false;
    auto record = std::make_unique<MDiagramLine>(GetAttribute(node, "name"));
    ReadRecordFields(node, *record);
    record->m_shapeClass = ViewCodeToShapeClass(GetAttribute(node, "vcode"));
    // Reverses the LineKindToRsType step of WriteDiagramLine; the line kind is stored apart from
    // the shape class, which comes from "vcode".
    record->m_lineKind = static_cast<unsigned char>(RsTypeToLineKind(GetAttribute(node, "rstype")));
    return AddRecord(node, diagram, std::move(record));
}

// The check both record readers start with. The caller supplies the number for a null node and the
// text for a wrong name, so the error tells a shape from a line.
bool AX_XmiDiagramProcessor2X::IsRecordNode(const AX_XmlNode* node, const char* name, int nullNumber,
                                            const wxString& error)
{
    if (!node) {
        SetNullNodeError(nullNumber);
        return false;
    }
    if (!node->IsNamed(name)) {
        SetError(error);
        return false;
    }
    return true;
}

void AX_XmiDiagramProcessor2X::ReadRecordFields(const AX_XmlNode* node, MDiagramItem& record)
{
    const wxString id = GetAttribute(node, "xmi:id");
    record.m_uuid = m_renewal ? m_renewal->TakeRecordId(id) : id;
    record.m_elementUuid = Utf8ToText(node->FindAttribute("metaid").value_or(std::string_view()));
    // "metaid" names the shown element by its document uuid; without the mapping, a shape whose
    // element got another uuid would no longer lead to it.
    MapUuid(record.m_elementUuid);
    record.m_geometry = Utf8ToText(node->FindAttribute("geometry").value_or(std::string_view()));
    record.m_order = ParseOrder(GetAttribute(node, "order"));
}

bool AX_XmiDiagramProcessor2X::AddRecord(const AX_XmlNode* node, MDiagram& diagram,
                                         std::unique_ptr<MDiagramItem> record)
{
    bool ok = true;
    // A record has no "tags" group: WriteDiagramTags puts its "data" nodes directly below it, so
    // each child is tried as a tag.
    for (const AX_XmlNode* child = node->GetFirstChild(); child && ok; child = child->GetNext())
        ok = ReadDiagramTags(child, *record);
    // Kept even when a tag failed: the load fails, but nothing read is lost.
    diagram.AddDiagramElement(record.release());
    return ok;
}

bool AX_XmiDiagramProcessor2X::ReadDiagramTags(const AX_XmlNode* node, MElement& element)
{
    if (!node) {
        SetNullNodeError(536);
        return false;
    }
    // The writer uses "data", and "tagged" is read the same way. A node of any other name is
    // passed over and still counts as success, so only a null node fails.
    if (node->IsNamed("data") || node->IsNamed("tagged"))
        element.SetTaggedValue(GetAttribute(node, "tag"), GetAttribute(node, "value"));
    return true;
}
