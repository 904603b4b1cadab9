/*
 * Writes the frame of an XMI 2.x document around content that a derived class supplies. Run resets
 * the per-run state, calls WriteDocument and then turns the replaced characters it counted into a
 * notice. The root and its documentation come first, then the content through WriteTopElement, and
 * last the extension. The extension is built from the collected diagrams and metaElement records,
 * so these must be gathered before WriteExtension runs. The first error recorded in the task
 * stays, and later ones are dropped.
 */
#include "persistence/AX_XmiGeneratorUML2x.h"

#include "model/MModel.h"
#include "model/MPseudoState.h"
#include "persistence/AX_PITask.h"
#include "persistence/IXmiDiagramProcessor.h"
#include "platform/CharacterRule.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <initializer_list>

wxString AX_XmiGeneratorUML2x::s_contact;

namespace {

const char* const kOmgSchemaSite = "http://schema.omg.org";
// Goes into both the exporter version and the extender id, so the two name the same build.
const char* const kBuild = "(build 1401)";

bool KindIn(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

void AX_XmiGeneratorUML2x::AddAttribute(XmlStreamNode node, const char* name, const wxString& value)
{
    if (node && !value.empty())
        node.AppendAttribute(name, value);
}

void AX_XmiGeneratorUML2x::AddAttribute(XmlStreamNode node, const char* name, const MText& value)
{
    if (node && !value.empty())
        node.AppendAttribute(name, value);
}

void AX_XmiGeneratorUML2x::AddAttribute(XmlStreamNode node, const char* name, const char* value)
{
    // A string literal picks this overload rather than the wxString one. The null test must come
    // before the dereference.
    if (node && value && *value)
        node.AppendAttributeUtf8(name, value);
}

void AX_XmiGeneratorUML2x::RecordError(const wxString& message)
{
    if (m_task->errorText.empty())
        m_task->errorText = message;
}

void AX_XmiGeneratorUML2x::ClearCollections()
{
    // Run calls this before and after writing, so no element pointer collected in one run reaches
    // the next. The unstorable lists are left alone because callers read them after Run.
    m_stereotypeUses.clear();
    m_profileItems.clear();
    m_diagrams.clear();
    m_metaElements.Clear();
    m_ownerUuid.clear();
    m_owner = nullptr;
}

const MElement* AX_XmiGeneratorUML2x::OwnerOf(const MElement& element) const
{
    // An empty uuid counts as a miss, since the cleared cache also holds an empty one. A failed
    // lookup is cached too: ten siblings with the same unknown owner cost one search and all get
    // null.
    if (element.m_ownerUuid.empty() || !(element.m_ownerUuid == m_ownerUuid)) {
        m_ownerUuid = element.m_ownerUuid;
        m_owner = m_task->model->FindElement(m_ownerUuid);
    }
    return m_owner;
}

bool AX_XmiGeneratorUML2x::Run()
{
    ClearCollections();
    // A document written into a file keeps its metaElement records out of
    // memory too.
    if (m_task->output && m_task->output->SendsToFile())
        m_metaElements.KeepBeside(m_task->file);
    XmlReplacementCounter replacements;
    // Points at a local, so it must be null again before Run returns.
    m_replacements = &replacements;
    m_notedReplacements = 0;
    m_unstorableElements.clear();
    m_unstorableOrder.clear();
    m_unstorableElsewhere = false;
    const bool ok = WriteDocument();
    // Replacements counted after the last element was named belong to no element. With 7 counted
    // and 5 noted, the remaining 2 set this flag.
    m_unstorableElsewhere = m_unstorableElsewhere || replacements.Count() > m_notedReplacements;
    m_unstorableNotice = ok ? UnstorableNoticeFor(m_unstorableOrder, m_unstorableElsewhere) : wxString();
    m_replacements = nullptr;
    ClearCollections();
    return ok;
}

void AX_XmiGeneratorUML2x::NoteReplacedCharacters(const MElement* element)
{
    // The writer names the enclosing element before a member's record
    // starts and each element once its own record is done, so what was
    // replaced is put to the element whose texts held it.
    if (!m_replacements || m_replacements->Count() == m_notedReplacements || !element)
        return;
    // Moving the mark makes each replacement count once: from 2 noted to 5 counted, three go to
    // this element. A null element returned above without moving it, so its replacements pass to
    // the next element named, or to "elsewhere".
    m_notedReplacements = m_replacements->Count();
    if (m_unstorableElements.insert(element).second)
        m_unstorableOrder.push_back(element);
}

void AX_XmiGeneratorUML2x::AdoptUnstorable(const std::vector<const MElement*>& elements,
                                           bool elsewhere)
{
    // Call this while WriteDocument is running: Run clears these lists before it and builds the
    // notice right after it. An element already named is not listed again.
    for (const MElement* element : elements)
        if (m_unstorableElements.insert(element).second)
            m_unstorableOrder.push_back(element);
    m_unstorableElsewhere = m_unstorableElsewhere || elsewhere;
}

wxString AX_XmiGeneratorUML2x::UnstorableNoticeFor(const std::vector<const MElement*>& elements,
                                                   bool elsewhere)
{
    const std::size_t named = elements.size();
    if (named == 0 && !elsewhere)
        return wxString();
    wxString notice(L"Some texts hold characters that a model file cannot store (control "
                    L"characters, or the non-characters U+FFFE and U+FFFF). The file holds the "
                    L"replacement character \uFFFD in their place.\n");
    // Limits the listing only: 8 elements give five lines and "and 3 more elements".
    constexpr std::size_t kNamedAtMost = 5;
    if (named > 0) {
        notice << "\nFound in:\n";
        for (std::size_t i = 0; i < named && i < kNamedAtMost; ++i)
            notice << elements[i]->GetKindDisplayName() << " '"
                   << CharacterRule::VisibleName(elements[i]->GetQualifiedName()) << "'\n";
        if (named > kNamedAtMost)
            notice << wxString::Format("and %zu more elements\n", named - kNamedAtMost);
    }
    if (elsewhere)
        notice << (named > 0 ? "and " : "\nFound in ")
               << "the model's diagrams or settings\n";
    return notice;
}

bool AX_XmiGeneratorUML2x::WriteDocument()
{
    AX_PITask& task = *m_task;
    XmlStreamNode root = task.output->CreateRoot("xmi:XMI");
    AddAttribute(root, "xmi:version", task.version);
    // Only the XMI namespace follows the task's version; the UML one below is fixed.
    AddAttribute(root, "xmlns:xmi", wxString(kOmgSchemaSite) + "/spec/XMI/" + task.version);
    AddAttribute(root, "xmlns:uml", wxString(kOmgSchemaSite) + "/spec/UML/2.3");

    XmlStreamNode documentation = root.AppendChild("xmi:Documentation");
    MModel& model = *task.model;
    // Overwrites the exporter the model was loaded with, and does so before anything is known to
    // succeed, so the change stays even when the save fails.
    model.m_exporter = "Korvanta";
    model.m_exporterVersion = wxString("6.1 ") + kBuild;
    AddAttribute(documentation, "contact", s_contact);
    AddAttribute(documentation, "exporter", model.m_exporter);
    AddAttribute(documentation, "exporterVersion", model.m_exporterVersion);
    AddAttribute(documentation, "shortDescription", model.m_shortDescription);
    AddAttribute(documentation, "notice", model.m_notice);

    // A failure in the content stops here, and no extension is written after it.
    return WriteContent(root) && WriteExtension(root);
}

bool AX_XmiGeneratorUML2x::WriteContent(XmlStreamNode root)
{
    return WriteTopElement(root);
}

bool AX_XmiGeneratorUML2x::WriteExtension(XmlStreamNode root)
{
    // Nothing collected is a success, and the document then has no extension element.
    if (m_diagrams.empty() && m_metaElements.Empty())
        return true;
    XmlStreamNode extension = root.AppendChild("xmi:Extension");
    // The part is this program's whatever the model's header says (an
    // import of another tool's XMI 1.x file names that tool there): its own
    // reader reads the part only under its own name.
    AddAttribute(extension, "extender", "Korvanta");
    AddAttribute(extension, "extenderID", kBuild);
    if (!WriteProfileContainer(extension))
        return false;
    return XmiDiagramProcessor().Save(*m_task, extension, m_diagrams);
}

bool AX_XmiGeneratorUML2x::WriteProfileContainer(XmlStreamNode extension)
{
    // The container element is appended even when only diagrams were collected.
    if (m_metaElements.WriteInto(extension.AppendChild("profileContainer")))
        return true;
    // Reads errno as the failed write left it, so put no call that could change it in between.
    RecordError("Writing the metaElement records failed!\nError code: " +
                FileIo::ErrorText(errno));
    return false;
}

void AX_XmiGeneratorUML2x::ReportGenerationError(const wxString& message, const MElement* element)
{
    // Text and trace are set together, so the trace belongs to the error that stays. An empty
    // message would not hold the place against a later error.
    if (!m_task->errorText.empty())
        return;
    m_task->errorText = message;
    if (!element) {
        m_task->traceText = "element points to NULL";
        return;
    }
    m_task->traceText = "generation failed for element: \n  kind: " + element->GetKindName() +
                        "\n  name: " + element->GetQualifiedName() +
                        "\n  uuid: " + element->m_uuid;
}

// The order of the tests decides the name. Constraint and Port come before the tests on the owner
// alone, so a Constraint in a Package is an "ownedRule", not a "packagedElement", and a Port in a
// Class is an "ownedPort", not a "nestedClassifier".
const char* AX_XmiGeneratorUML2x::ContainmentName(const MElement* element) const
{
    const MElement* owner = element ? OwnerOf(*element) : nullptr;
    if (!owner)
        return "ownedElement";
    using namespace MKind;
    const int kind = element->m_kind;
    const int o = owner->m_kind;
    if (kind == Constraint)
        return KindIn(o, {Package, Class, Interface, Operation, Association, Actor, UseCase,
                          Transition, State, Component, Node, Collaboration, Statemachine,
                          Activity, Artifact})
                   ? "ownedRule"
                   : "ownedElement";
    if (kind == Port)
        return KindIn(o, {Class, Component, Node, Statemachine, Activity, Artifact})
                   ? "ownedPort"
                   : "ownedElement";
    if (o == Package)
        return "packagedElement";
    if (o == Class || o == Interface)
        return "nestedClassifier";
    if (o == State || o == PseudoState) {
        // The kind test makes the cast below valid. Other sub kinds go on to "subvertex".
        if (kind == PseudoState) {
            const int sub = static_cast<const MPseudoState*>(element)->m_subKind;
            if (sub == 9 || sub == 10)
                return "connectionPoint";
        }
        if (kind == State || kind == PseudoState)
            return "subvertex";
        if (kind == Transition)
            return "transition";
        return "ownedElement";
    }
    // Kinds not matched here fall through to the last return: an Action gives "node", a Class
    // "ownedElement".
    if (o == Activity) {
        if (KindIn(kind, {Action, Object, ControlNode}))
            return "node";
        if (kind == ControlFlow || kind == ObjectFlow)
            return "edge";
    }
    return "ownedElement";
}
