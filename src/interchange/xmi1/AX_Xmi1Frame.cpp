#include "interchange/xmi1/AX_Xmi1Frame.h"

#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiDiagramProcessor.h"
#include "persistence/XmlText.h"

#include <libxml/entities.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Entities that name further entities are followed at most this deep.
constexpr int kEntityDepthLimit = 40;

wxString Utf8(const xmlChar* text)
{
    return text ? Utf8ToLatin1(reinterpret_cast<const char*>(text)) : wxString();
}

bool IsBlankText(xmlNodePtr node)
{
    if (node->type != XML_TEXT_NODE && node->type != XML_CDATA_SECTION_NODE)
        return false;
    for (const xmlChar* p = node->content; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    }
    return true;
}

// A name without its namespace prefix (the part after the first colon).
wxString WithoutPrefix(const wxString& name)
{
    const int colon = name.Find(':');
    return colon == wxNOT_FOUND ? name : name.Mid(colon + 1);
}

// The element's name after its namespace prefix, as the bytes libxml2 holds.
const char* LocalBytes(xmlNodePtr node)
{
    const char* name = reinterpret_cast<const char*>(node->name);
    if (const char* colon = std::strchr(name, ':'))
        return colon + 1;
    return name;
}

// Whether the bytes spell the text exactly. Names are compared at every
// element many times over: no text is made for it.
bool SpellsText(const char* bytes, const wxString& text)
{
    std::size_t i = 0;
    for (const wxUniChar c : text) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0 || byte >= 0x80 || c.GetValue() != byte)
            return byte >= 0x80 && Utf8ToLatin1(bytes) == text;
        ++i;
    }
    return bytes[i] == 0;
}

// The text of an attribute without a copy when it is one plain text node.
const xmlChar* PlainAttribute(xmlNodePtr node, const char* name)
{
    for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
        if (attribute->ns || std::strcmp(reinterpret_cast<const char*>(attribute->name), name) != 0)
            continue;
        xmlNodePtr text = attribute->children;
        if (text && !text->next && text->type == XML_TEXT_NODE)
            return text->content;
        return nullptr;
    }
    return nullptr;
}

// The metaclass an element's name gives: the last part of a dotted name
// when it begins with a capital ("Behavioral_Elements.State_Machines.FinalState"
// gives "FinalState"); null for a property ("ActivityGraph.partition").
const char* MetaclassOf(xmlNodePtr node)
{
    const char* local = LocalBytes(node);
    const char* last = std::strrchr(local, '.');
    const char* metaclass = last ? last + 1 : local;
    return *metaclass >= 'A' && *metaclass <= 'Z' ? metaclass : nullptr;
}

// Metaclasses of values and definitions that stand inside elements: they are
// parts of what holds them, not elements the user would miss on their own.
bool IsPartMetaclass(const char* metaclass)
{
    static const char* const kParts[] = {
        "Multiplicity", "MultiplicityRange", "TaggedValue", "TagDefinition", "Expression", "BooleanExpression",
        "ProcedureExpression", "ObjectSetExpression", "TimeExpression", "ActionExpression", "IterationExpression",
        "TypeExpression", "ArgListsExpression", "MappingExpression", "DiagramElement", "GraphElement"};
    for (const char* part : kParts)
        if (std::strcmp(metaclass, part) == 0)
            return true;
    return false;
}

} // namespace

AX_Xmi1Frame::AX_Xmi1Frame(AX_PTask& task) : m_task(task) {}

void AX_Xmi1Frame::CountLeftOut(xmlNodePtr node, bool withInner)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return;
    // The qualifiers of an association end, with or without ids of their
    // own, are what the user misses, not the attributes they are written as.
    const char* local = LocalBytes(node);
    const std::size_t length = std::strlen(local);
    constexpr std::size_t kQualifier = sizeof(".qualifier") - 1;
    if (length > kQualifier && std::strcmp(local + length - kQualifier, ".qualifier") == 0) {
        std::size_t qualifiers = 0;
        for (xmlNodePtr child = node->children; child; child = child->next)
            qualifiers += child->type == XML_ELEMENT_NODE && !PlainAttribute(child, "xmi.idref") ? 1 : 0;
        m_task.leftOut.Count("qualifier", "qualifiers", qualifiers);
        return;
    }
    // A tool's diagram inside its extension of an element ("diagram" with an
    // id of its own) is one diagram, whatever it holds.
    const auto isToolDiagram = [](xmlNodePtr element) {
        return std::strcmp(LocalBytes(element), "diagram") == 0 && PlainAttribute(element, "xmi.id");
    };
    const auto count = [this, &isToolDiagram](xmlNodePtr element) {
        if (isToolDiagram(element)) {
            m_task.leftOut.Count("diagram", "diagrams");
            return;
        }
        const char* metaclass = MetaclassOf(element);
        // A reference to an element ("xmi.idref") is not one.
        if (!metaclass || IsPartMetaclass(metaclass) || (PlainAttribute(element, "xmi.idref") &&
                                                          !PlainAttribute(element, "xmi.id")))
            return;
        m_task.leftOut.CountMetaclass(wxString::FromUTF8(metaclass));
    };
    // The element itself, when it is one; inside it (or inside a property
    // that holds elements) every element that bears an id of its own. The
    // shapes, edges and points of a diagram are the diagram.
    count(node);
    const char* metaclass = MetaclassOf(node);
    if (!withInner || isToolDiagram(node) || (metaclass && std::strcmp(metaclass, "Diagram") == 0))
        return;
    for (xmlNodePtr inner = node->children; inner && inner != node;) {
        if (inner->type == XML_ELEMENT_NODE && PlainAttribute(inner, "xmi.id"))
            count(inner);
        if (inner->children && inner->type == XML_ELEMENT_NODE && !isToolDiagram(inner)) {
            inner = inner->children;
            continue;
        }
        while (inner != node && !inner->next)
            inner = inner->parent;
        if (inner != node)
            inner = inner->next;
    }
}

wxString AX_Xmi1Frame::LocalName(xmlNodePtr node)
{
    if (!node || !node->name)
        return wxString();
    return WithoutPrefix(Utf8(node->name));
}

bool AX_Xmi1Frame::IsSkipped(xmlNodePtr node)
{
    // Comments and processing instructions stand where blank text may: a
    // comment after the header must not hide the content.
    return node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE || IsBlankText(node);
}

xmlNodePtr AX_Xmi1Frame::SkipFrom(xmlNodePtr node)
{
    while (node && IsSkipped(node))
        node = node->next;
    return node;
}

bool AX_Xmi1Frame::IsNodeNamed(xmlNodePtr node, const wxString& name) const
{
    return node && node->type == XML_ELEMENT_NODE && node->name && SpellsText(LocalBytes(node), name);
}

bool AX_Xmi1Frame::Read(xmlNodePtr content)
{
    xmlNodePtr node = content;
    m_entityText = 0;
    m_entityLimitHit = false;
    bool ok = ReadHeader(node);
    if (ok)
        ok = ReadContent(node);
    if (ok)
        ok = ReadDifference(node);
    if (ok)
        ok = ReadExtensions(node);
    FinishRead();
    // A text that broke the entity limit fails the read even where its reader
    // went on with the empty text.
    return ok && !m_entityLimitHit;
}

bool AX_Xmi1Frame::ReadHeader(xmlNodePtr& node)
{
    if (!node) {
        SetNullError(103);
        return false;
    }
    m_task.buildNumber = 0;
    if (!IsNodeNamed(node, "XMI.header"))
        return true;
    xmlNodePtr header = node;
    node = NextOf(node);
    for (xmlNodePtr child = FirstChildOf(header); child; child = NextOf(child)) {
        if (!IsNodeNamed(child, "XMI.documentation"))
            continue;
        xmlNodePtr current = child;
        if (!ReadDocumentation(current, m_task.model))
            return false;
        // The sibling directly after a documentation element is not looked at.
        child = NextOf(child);
        if (!child)
            break;
    }
    return true;
}

bool AX_Xmi1Frame::ReadDocumentation(xmlNodePtr& node, MModel* model)
{
    if (!node) {
        SetNullError(218);
        return false;
    }
    if (!IsNodeNamed(node, "XMI.documentation") || !model)
        return true;
    xmlNodePtr documentation = node;
    node = NextOf(node);
    for (xmlNodePtr child = FirstChildOf(documentation); child; child = NextOf(child)) {
        const wxString name = LocalName(child);
        wxString* target = nullptr;
        if (name == "XMI.contact")
            target = &model->m_contact;
        else if (name == "XMI.shortDescription")
            target = &model->m_shortDescription;
        else if (name == "XMI.exporter")
            target = &model->m_exporter;
        else if (name == "XMI.exporterVersion")
            target = &model->m_exporterVersion;
        else if (name == "XMI.notice")
            target = &model->m_notice;
        // The model keeps no owner, long description or exporter id: their
        // texts are passed over like any other child.
        if (target && child->type == XML_ELEMENT_NODE)
            *target = GetNodeText(child);
    }
    if (!model->m_exporterVersion.empty())
        m_task.buildNumber = BuildFromExporterVersion(model->m_exporterVersion);
    return true;
}

int AX_Xmi1Frame::BuildFromExporterVersion(const wxString& version)
{
    wxString tail = version.length() > 12 ? version.Right(12) : version;
    tail.Trim(true).Trim(false);
    if (tail.length() < 6 || !tail.StartsWith("(build"))
        return 0;
    wxString digits = tail.Right(5).Left(4);
    digits.Trim(true).Trim(false);
    if (!digits.empty() && !wxIsdigit(digits.Last()))
        digits.RemoveLast();
    return std::atoi(digits.utf8_str().data());
}

bool AX_Xmi1Frame::ReadContent(xmlNodePtr& node)
{
    if (!node) {
        SetNullError(134);
        return false;
    }
    if (!IsNodeNamed(node, "XMI.content"))
        return true;
    xmlNodePtr content = node;
    node = NextOf(node);
    xmlNodePtr first = FirstChildOf(content);
    return ReadContents(first);
}

bool AX_Xmi1Frame::ReadDifference(xmlNodePtr& node)
{
    if (!node || !IsNodeNamed(node, "XMI.difference"))
        return true;
    node = NextOf(node);
    if (m_task.model)
        m_task.model->m_difference.clear();
    return true;
}

bool AX_Xmi1Frame::ReadExtensions(xmlNodePtr& node)
{
    if (!node || !IsNodeNamed(node, "XMI.extensions"))
        return true;
    xmlNodePtr extensions = node;
    node = NextOf(node);
    const wxString extender = GetAttribute(extensions, "xmi.extender");
    if (m_task.model)
        m_task.model->m_extender = extender;
    if (extender.empty()) {
        SetError("Extender expected!", extensions);
        return false;
    }
    // Another tool's diagrams in its extension are not read, which an
    // import's summary tells.
    if (m_task.foreign && !extender.StartsWith("Korvanta")) {
        std::size_t diagrams = 0;
        for (xmlNodePtr inner = extensions->children; inner && inner != extensions;) {
            if (inner->type == XML_ELEMENT_NODE && PlainAttribute(inner, "xmi.id") &&
                wxString::FromUTF8(LocalBytes(inner)).IsSameAs("Diagram", false))
                ++diagrams;
            if (inner->children && inner->type == XML_ELEMENT_NODE) {
                inner = inner->children;
                continue;
            }
            while (inner != extensions && !inner->next)
                inner = inner->parent;
            if (inner != extensions)
                inner = inner->next;
        }
        m_task.leftOut.Count("diagram", "diagrams", diagrams);
    }
    xmlNodePtr child = FirstChildOf(extensions);
    if (child && IsNodeNamed(child, "ImportedElements"))
        child = NextOf(child);
    return child ? ReadDiagrams(child) : true;
}

bool AX_Xmi1Frame::ReadDiagrams(xmlNodePtr node)
{
    AX_XmiDiagramProcessor processor(&m_task);
    return processor.ResolveDiagrams(node);
}

wxString AX_Xmi1Frame::GetAttribute(xmlNodePtr node, const char* name) const
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return wxString();
    // Most values asked for are absent or plain text: both are told in one
    // walk over the element's attributes. Only a value with entities, one
    // of another namespace, or a default that a document type gives is left
    // to libxml2.
    bool elsewhere = false;
    for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
        if (std::strcmp(reinterpret_cast<const char*>(attribute->name), name) != 0)
            continue;
        if (attribute->ns) {
            elsewhere = true;
            continue;
        }
        const xmlNodePtr text = attribute->children;
        if (text && !text->next && text->type == XML_TEXT_NODE)
            return Utf8(text->content);
        elsewhere = true;
        break;
    }
    if (!elsewhere && !(node->doc && (node->doc->intSubset || node->doc->extSubset)))
        return wxString();
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    const wxString text = Utf8(value);
    xmlFree(value);
    return text;
}

bool AX_Xmi1Frame::AppendText(xmlNodePtr node, std::string& out, int depth)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (child->content)
                out += reinterpret_cast<const char*>(child->content);
            break;
        case XML_ENTITY_REF_NODE: {
            // Only entities declared inside the document are expanded; the
            // parser never loads an external one, so its node has no text.
            xmlEntityPtr entity = xmlGetDocEntity(child->doc, child->name);
            if (!entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY)
                break;
            if (depth >= kEntityDepthLimit)
                return false;
            const std::size_t before = out.size();
            if (entity->children) {
                if (!AppendText(reinterpret_cast<xmlNodePtr>(entity), out, depth + 1))
                    return false;
            } else if (entity->content) {
                out += reinterpret_cast<const char*>(entity->content);
            }
            m_entityText += out.size() - before;
            if (m_entityText > kEntityTextLimit)
                return false;
            break;
        }
        case XML_ELEMENT_NODE:
            if (!AppendText(child, out, depth))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

wxString AX_Xmi1Frame::GetNodeText(xmlNodePtr node)
{
    if (!node || m_entityLimitHit)
        return wxString();
    std::string text;
    if (!AppendText(node, text, 0)) {
        m_entityLimitHit = true;
        SetError("The entities of the document expand to more text than a read allows", node);
        return wxString();
    }
    return Utf8ToLatin1(text);
}

template <typename Matches>
wxString AX_Xmi1Frame::ChildValue(xmlNodePtr node, Matches matches)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !child->name || !matches(LocalBytes(child)))
            continue;
        wxString value = GetNodeText(child);
        value.Trim(true).Trim(false);
        if (value.empty())
            value = GetAttribute(child, "xmi.value");
        if (!value.empty())
            return value;
    }
    return wxString();
}

wxString AX_Xmi1Frame::GetValue(xmlNodePtr node, const char* attribute, const wxString& childName)
{
    wxString value = GetAttribute(node, attribute);
    if (!value.empty() || !node)
        return value;
    // Other tools write the child element with a prefix or without one: both
    // sides are compared without it.
    const wxString wanted = WithoutPrefix(childName);
    return ChildValue(node, [&wanted](const char* local) { return SpellsText(local, wanted); });
}

wxString AX_Xmi1Frame::GetValue(xmlNodePtr node, const char* attribute, const char* childName)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return wxString();
    if (const xmlChar* plain = PlainAttribute(node, attribute); plain && *plain)
        return Utf8(plain);
    wxString value = GetAttribute(node, attribute);
    if (!value.empty())
        return value;
    const char* const colon = std::strchr(childName, ':');
    const char* const wanted = colon ? colon + 1 : childName;
    return ChildValue(node, [wanted](const char* local) { return std::strcmp(local, wanted) == 0; });
}

wxString AX_Xmi1Frame::GetIdRef(xmlNodePtr node, const wxString& childName) const
{
    if (!node)
        return wxString();
    const wxString wanted = WithoutPrefix(childName);
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !child->name || !SpellsText(LocalBytes(child), wanted))
            continue;
        const wxString ref = GetAttribute(FirstChildOf(child), "xmi.idref");
        if (!ref.empty())
            return ref;
    }
    return wxString();
}

wxString AX_Xmi1Frame::GetIdRef(xmlNodePtr node, const char* childName) const
{
    if (!node)
        return wxString();
    const char* const colon = std::strchr(childName, ':');
    const char* const wanted = colon ? colon + 1 : childName;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || !child->name || std::strcmp(LocalBytes(child), wanted) != 0)
            continue;
        const wxString ref = GetAttribute(FirstChildOf(child), "xmi.idref");
        if (!ref.empty())
            return ref;
    }
    return wxString();
}

void AX_Xmi1Frame::SetError(const wxString& message, xmlNodePtr node)
{
    if (!m_task.errorText.empty())
        return;
    wxString trace;
    for (xmlNodePtr up = node; up && up->type == XML_ELEMENT_NODE; up = up->parent) {
        trace << "\n>" << LocalName(up);
        const wxString id = GetAttribute(up, "xmi.id");
        if (!id.empty())
            trace << "  (" << id << ")";
    }
    m_task.errorText = message;
    m_task.traceText = trace;
}

void AX_Xmi1Frame::AddWarning(const wxString& text)
{
    m_task.warnings.push_back(text);
}

wxString AX_Xmi1Frame::Describe(xmlNodePtr node)
{
    if (!node)
        return wxString();
    wxString text = Utf8(node->name);
    if (node->ns && node->ns->prefix)
        text = Utf8(node->ns->prefix) + ":" + text;
    const wxString name = GetAttribute(node, "name");
    if (!name.empty())
        text << " '" << name << "'";
    text << " at line " << static_cast<long>(xmlGetLineNo(node));
    return text;
}

void AX_Xmi1Frame::SetNullError(int operation)
{
    if (m_task.errorText.empty())
        m_task.errorText = wxString::Format("node points to NULL (#%d)", operation);
}

MContainer* AX_Xmi1Frame::GetAllowedOwner(MElement* owner, MElement* element)
{
    if (!owner || !owner->IsContainer() || !m_task.model)
        return nullptr;
    const wxString uuid = m_task.model->FindAllowedOwner(owner->GetUuid(), element);
    MElement* found = uuid.empty() ? nullptr : m_task.model->FindElement(uuid);
    if (found && found->IsContainer())
        return static_cast<MContainer*>(found);
    // A profile stands only in a "ProfileView" package: one that the file
    // puts among ordinary packages goes into the ProfileView of the package
    // read into, so that it is read, saved and read back as the profile it is.
    if (element && element->GetKind() == MKind::Package && element->m_stereotype == "profile")
        if (MContainer* profiles = ProfileViewOfTarget())
            return profiles;
    return m_task.model->GetRoot();
}

bool AX_Xmi1Frame::FileUnder(MContainer* owner, MElement* element)
{
    return owner && element && owner->CanOwn(element) && owner->AddOwned(element, true);
}

MContainer* AX_Xmi1Frame::ProfileViewOfTarget()
{
    MPackage* target = m_task.package;
    if (!target)
        return nullptr;
    for (MElement* member : target->m_members)
        if (member->GetKind() == MKind::Package && member->GetName() == "ProfileView" && member->m_stereotype.empty())
            return static_cast<MContainer*>(member);
    std::unique_ptr<MPackage> profiles = MModel::NewProfileView();
    if (!target->CanOwn(profiles.get()) || !target->AddOwned(profiles.get(), true))
        return nullptr;
    return profiles.release();
}

wxString AX_Xmi1Frame::FormatMultiplicity(wxString lower, wxString upper)
{
    // Wide literals: every attribute and association end comes here.
    if (lower == wxS("-1"))
        lower = wxS("*");
    if (upper == wxS("-1"))
        upper = wxS("*");
    if (upper == wxS("*") && lower == wxS("0"))
        return wxS("*");
    if (upper == lower)
        return lower;
    wxString text = lower;
    if (!upper.empty()) {
        if (!lower.empty())
            text += "..";
        text += upper;
    }
    return text;
}
