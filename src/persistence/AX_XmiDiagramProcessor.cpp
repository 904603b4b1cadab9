/*
 * Builds diagram records from libxml nodes and files them in the model the task points to.
 * ResolveDiagrams walks the diagrams; ReadDiagram files each one under its owner and then passes
 * its shapes and lines to ReadDiagramElement and ReadDiagramLine, which both finish in AddRecord.
 * A false from one of these three readers ends the loops above it, and the task keeps the first
 * error. Owners and shown elements are looked up in the model through the task's uuid map, so both
 * must be filled before ResolveDiagrams is called.
 */
#include "persistence/AX_XmiDiagramProcessor.h"

#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MModel.h"
#include "persistence/IXmi1Interchange.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiDiagramIdRenewal.h"
#include "persistence/XmiVocabulary.h"
#include "persistence/XmlText.h"
#include "platform/Prompt.h"

#include <cstring>
#include <unordered_set>

namespace {

const char* const kTrace = "XMI.extensions";

// Files older than this wrote the control nodes of activities as object shapes.
constexpr int kFirstBuildWithControlNodeShapes = 850;
constexpr int kBranchNodeType = 5;
constexpr int kControlNodeShapeType = 6;

int ParseOrder(const wxString& text)
{
    long value = 0;
    // Text that is not wholly a number gives 0, the empty text of a missing attribute included:
    // "12" gives 12, "12a" gives 0.
    return text.ToLong(&value) ? static_cast<int>(value) : 0;
}

// The diagrams of interactions belong in the interaction's collaboration.
bool IsInteractionDiagram(int kind)
{
    return kind == DiagramKind::Object || kind == DiagramKind::Sequence ||
           kind == DiagramKind::Communication;
}

} // namespace

AX_XmiDiagramProcessor::AX_XmiDiagramProcessor(AX_PTask* task) : m_task(task) {}

AX_XmiDiagramProcessor::~AX_XmiDiagramProcessor() = default;

// --- helpers ---

void AX_XmiDiagramProcessor::SetError(const wxString& text)
{
    // Only the first error is kept, so the text and the trace belong to the same failure.
    if (!m_task->errorText.empty())
        return;
    m_task->errorText = text;
    m_task->traceText = kTrace;
}

void AX_XmiDiagramProcessor::SetNullNodeError(int number)
{
    // Sets the text alone, since ResolveDiagrams has already set the trace. The number tells which
    // check failed, for example 87 for the diagram list and 317 for a single diagram.
    if (m_task->errorText.empty())
        m_task->errorText = wxString::Format("node points to NULL (#%d)", number);
}

wxString AX_XmiDiagramProcessor::GetAttribute(xmlNodePtr node, const char* name) const
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return wxString();
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    if (!value)
        return wxString();
    // xmlGetProp returns a copy that the caller must free, so the text is converted before
    // xmlFree.
    const wxString text = Utf8ToLatin1(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool AX_XmiDiagramProcessor::MapUuid(wxString& uuid) const
{
    return MapThroughRenames(m_task->uuidMap, uuid);
}

bool AX_XmiDiagramProcessor::MapUuid(MText& uuid) const
{
    return MapThroughRenames(m_task->uuidMap, uuid);
}

bool AX_XmiDiagramProcessor::IsNamed(xmlNodePtr node, const char* name)
{
    // Null is accepted so that callers can pass on what ElementFrom returned without a check of
    // their own.
    if (!node || node->type != XML_ELEMENT_NODE || !node->name)
        return false;
    const char* local = reinterpret_cast<const char*>(node->name);
    // libxml leaves the prefix in the name when its namespace is not declared. Cutting at the
    // colon makes "UML:Diagram" and "Diagram" compare alike.
    if (const char* colon = std::strchr(local, ':'))
        local = colon + 1;
    return std::strcmp(local, name) == 0;
}

xmlNodePtr AX_XmiDiagramProcessor::ElementFrom(xmlNodePtr node)
{
    // Blank text, comments and processing instructions are passed over.
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

// --- reading ---

bool AX_XmiDiagramProcessor::ResolveDiagrams(xmlNodePtr node)
{
    // Set before any reading so that a null-node error has a trace too; an error recorded earlier
    // keeps its own.
    if (m_task->errorText.empty())
        m_task->traceText = kTrace;
    Prompt().SetStatusText("Resolving diagrams, please wait...", 0);
    if (!node) {
        SetNullNodeError(87);
        return false;
    }
    if (!IsNamed(node, "Diagrams"))
        return true;
    // Must exist before the first diagram is read, because ReadDiagram and the record readers ask
    // it for ids. Without it the ids of the file are used as they are.
    if (m_task->foreign)
        m_renewal = std::make_unique<XmiDiagramIdRenewal>(*m_task->model);
    bool ok = true;
    for (xmlNodePtr child = ElementFrom(node->children); child && ok; child = ElementFrom(child->next))
        ok = ReadDiagram(child);
    if (m_renewal && m_renewal->RenewedAny()) {
        // The elements this import brought in are those the uuid map leads to.
        std::vector<MElement*> imported;
        // Several document uuids may lead to the same model uuid; the set lets each element into
        // the list once.
        std::unordered_set<wxString> seen;
        for (const auto& entry : m_task->uuidMap)
            if (seen.insert(entry.second).second)
                if (MElement* element = m_task->model->FindElement(entry.second))
                    imported.push_back(element);
        // Runs after the loop because it needs the diagrams together. A failed read gets here as
        // well, with the diagrams filed up to then.
        m_renewal->Finish(m_read, imported);
    }
    // These pointers do not own the diagrams, which belong to their containers, so they are
    // dropped as soon as the run is over.
    m_read.clear();
    m_renewal.reset();
    return ok;
}

bool AX_XmiDiagramProcessor::ReadDiagram(xmlNodePtr node)
{
    if (!node) {
        SetNullNodeError(317);
        return false;
    }
    if (!IsNamed(node, "Diagram")) {
        wxString text = "Error parsing diagram";
        if (node->name)
            text += " at node " + Utf8ToLatin1(reinterpret_cast<const char*>(node->name));
        SetError(text);
        return false;
    }
    const wxString id = GetAttribute(node, "xmi.id");
    const wxString name = GetAttribute(node, "name");
    const wxString kindName = GetAttribute(node, "kind");
    wxString ownerUuid = GetAttribute(node, "owner");
    // The file names the owner by its document uuid, while the model may know that element by
    // another one, so this must precede the lookup.
    MapUuid(ownerUuid);
    int kind = DiagramKindFromName(kindName);
    // Zero means that DiagramKindFromName does not know the name. Two further names are accepted
    // here for existing kinds, so "Statechart Diagram" is read as a state machine diagram; any
    // other name fails the load.
    if (kind == 0) {
        if (kindName == "Statechart Diagram")
            kind = DiagramKind::StateMachine;
        else if (kindName == "Collaboration Diagram")
            kind = DiagramKind::Communication;
        else {
            SetError("Unknown diagram kind: " + kindName);
            return false;
        }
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
    auto* container = static_cast<MContainer*>(owner);
    // An interaction diagram filed under something other than a collaboration moves into the
    // owner's direct member collaboration named "main". A sequence diagram of a package thus lands
    // in that package's "main"; when there is none, it stays with the owner the file names.
    if (IsInteractionDiagram(kind) && owner->m_kind != MKind::Collaboration) {
        for (MElement* member : container->m_members) {
            if (member && member->m_kind == MKind::Collaboration && member->m_name == "main") {
                container = static_cast<MContainer*>(member);
                break;
            }
        }
    }
    // The unique_ptr owns the diagram until the container has accepted it, so a refusal deletes
    // it.
    auto diagram = std::make_unique<MDiagram>(kind, name);
    diagram->m_uuid = m_renewal ? m_renewal->TakeDiagramId(id) : id;
    // Like any element read without an id, the diagram needs one to be found.
    if (diagram->m_uuid.empty())
        diagram->NewUuid();
    diagram->m_geometry = GetAttribute(node, "geometry");
    diagram->m_zoom = GetAttribute(node, "zoom");

    // The groups are expected in the order tagged values, elements, lines. Each may be missing,
    // and the cursor moves on only past a group that was recognised.
    xmlNodePtr child = ElementFrom(node->children);
    if (IsNamed(child, "Diagram.taggedValue")) {
        ReadDiagramTags(child, *diagram);
        child = ElementFrom(child->next);
    }
    // A diagram its owner may not hold would be left outside the model and be
    // lost on the next save: the load fails instead.
    if (!model.CanOwn(container, diagram.get()) || !container->AddOwned(diagram.get(), true)) {
        SetError("Not allowed to add " + diagram->GetKindName() + " " + name + " under " +
                 container->GetKindName() + " " + container->m_name + "!");
        return false;
    }
    // The container owns the diagram from here on, so the unique_ptr must let go of it. If a shape
    // fails later, the diagram stays in the model with the records read so far.
    MDiagram& filed = *diagram.release();
    m_read.push_back(&filed);

    bool ok = true;
    if (IsNamed(child, "Diagram.elements")) {
        for (xmlNodePtr item = ElementFrom(child->children); item && ok; item = ElementFrom(item->next))
            ok = ReadDiagramElement(item, filed);
        child = ElementFrom(child->next);
    }
    if (ok && IsNamed(child, "Diagram.lines")) {
        for (xmlNodePtr item = ElementFrom(child->children); item && ok; item = ElementFrom(item->next))
            ok = ReadDiagramLine(item, filed);
    }
    // Called when the diagram's records are in, and also when one of them failed.
    if (m_renewal)
        m_renewal->FinishDiagram(filed);
    return ok;
}

bool AX_XmiDiagramProcessor::ReadDiagramElement(xmlNodePtr node, MDiagram& diagram)
{
    if (!node) {
        SetNullNodeError(441);
        return false;
    }
    if (!IsNamed(node, "DiagramElement")) {
        SetError("Error parsing diagram element for diagram " + diagram.m_name);
        return false;
    }
    auto record = std::make_unique<MDiagramElement>(GetAttribute(node, "name"));
    const wxString id = GetAttribute(node, "xmi.id");
    record->m_uuid = m_renewal ? m_renewal->TakeRecordId(id) : id;
    record->m_elementUuid = GetAttribute(node, "modelElement");
    // Must come before the view code is examined, since the control node check below finds the
    // shown element by this uuid.
    MapUuid(record->m_elementUuid);
    record->m_geometry = GetAttribute(node, "geometry");
    record->m_order = ParseOrder(GetAttribute(node, "order"));
    wxString viewCode = GetAttribute(node, "vcode");
    // A file of build 599 still gets these two codes translated, one of build 600 does not.
    // "VBranch" loses its own code, so the tag "cnodetype" records which control node it was.
    if (m_task->buildNumber < kFirstBuildWithControlNodes) {
        if (viewCode == "VBranch") {
            viewCode = "VControlNode";
            record->SetTagInt("cnodetype", kBranchNodeType);
        } else if (viewCode == "VActState") {
            viewCode = "VAction";
        }
    }
    // "VObject" alone does not tell a control node from an object, so the kind of the shown
    // element decides. In a file of build 700 such a shape becomes "VControlNode" with "cnodetype"
    // 6, while the shape of any other element keeps its code.
    if (m_task->buildNumber < kFirstBuildWithControlNodeShapes && viewCode == "VObject") {
        const MElement* shown = m_task->model->FindElement(record->m_elementUuid);
        if (shown && shown->m_kind == MKind::ControlNode) {
            viewCode = "VControlNode";
            record->SetTagInt("cnodetype", kControlNodeShapeType);
        }
    }
    // Class and symbol are both derived from the corrected view code, so the translations above
    // have to be done first.
    record->m_shapeClass = ViewCodeToShapeClass(viewCode);
    record->m_symbolKind = ViewCodeToSymbolKind(viewCode);
    record->m_parentId = GetAttribute(node, "parent");
    AddRecord(node, "DiagramElement.taggedValue", diagram, std::move(record));
    return true;
}

// Works like ReadDiagramElement, but the view code is taken as it stands whatever the build, and
// the line kind comes from "rstype". Lines have no parent to read.
bool AX_XmiDiagramProcessor::ReadDiagramLine(xmlNodePtr node, MDiagram& diagram)
{
    if (!node) {
        SetNullNodeError(519);
        return false;
    }
    if (!IsNamed(node, "DiagramLine")) {
        SetError("Error parsing diagram line for diagram " + diagram.m_name);
        return false;
    }
    auto record = std::make_unique<MDiagramLine>(GetAttribute(node, "name"));
    const wxString id = GetAttribute(node, "xmi.id");
    record->m_uuid = m_renewal ? m_renewal->TakeRecordId(id) : id;
    record->m_elementUuid = GetAttribute(node, "modelElement");
    MapUuid(record->m_elementUuid);
    record->m_geometry = GetAttribute(node, "geometry");
    record->m_order = ParseOrder(GetAttribute(node, "order"));
    record->m_shapeClass = ViewCodeToShapeClass(GetAttribute(node, "vcode"));
    record->m_lineKind = static_cast<unsigned char>(RsTypeToLineKind(GetAttribute(node, "rstype")));
    AddRecord(node, "DiagramLine.taggedValue", diagram, std::move(record));
    return true;
}

void AX_XmiDiagramProcessor::AddRecord(xmlNodePtr node, const char* tagContainer, MDiagram& diagram,
                                       std::unique_ptr<MDiagramItem> record)
{
    xmlNodePtr first = ElementFrom(node->children);
    if (IsNamed(first, tagContainer))
        ReadDiagramTags(first, *record);
    // The tags are read while the record is still owned here; release then hands it to the
    // diagram.
    diagram.AddDiagramElement(record.release());
}

// Calls itself for each child of a tag container, and a "TaggedValue" node ends the recursion by
// setting one value on the element. The first child that returns false ends the container's loop.
bool AX_XmiDiagramProcessor::ReadDiagramTags(xmlNodePtr node, MElement& element)
{
    if (!node) {
        SetNullNodeError(571);
        return false;
    }
    if (IsNamed(node, "Diagram.taggedValue") || IsNamed(node, "DiagramElement.taggedValue") ||
        IsNamed(node, "DiagramLine.taggedValue")) {
        bool ok = true;
        for (xmlNodePtr child = ElementFrom(node->children); child && ok; child = ElementFrom(child->next))
            ok = ReadDiagramTags(child, element);
        return ok;
    }
    if (IsNamed(node, "TaggedValue")) {
        element.SetTaggedValue(GetAttribute(node, "tag"), GetAttribute(node, "value"));
        return true;
    }
    return false;
}
