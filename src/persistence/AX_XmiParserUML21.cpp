#include "persistence/AX_XmiParserUML21.h"

#include "model/AX_ConfigRec.h"
#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MDirectedRelationship.h"
#include "model/MGeneralization.h"
#include "model/MLink.h"
#include "model/MModel.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MPackage.h"
#include "model/PathVariables.h"
#include "model/MParameter.h"
#include "model/MPort.h"
#include "model/MStereotype.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/AX_XmlDocument.h"
#include "persistence/AX_XmlNode.h"
#include "persistence/StereotypeLabel.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiPaths.h"
#include "persistence/XmiProjectSettings.h"
#include "persistence/XmiStandardStereotypes.h"
#include "persistence/XmiMetaTable.h"
#include "persistence/XmiVocabulary.h"
#include "persistence/XmlText.h"
#include "platform/CharacterRule.h"
#include "platform/PlatformPath.h"
#include "platform/Prompt.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// ReadElement compares with "greater than" before it counts, so the first yield comes on the 302nd
// element: the counter is then 301, is set back to 0 and becomes 1 for that element.
constexpr int kYieldEvery = 300;
const wxString kVersion = "2.1";
// The same version for the byte forms of the word readers.
constexpr std::string_view kVersionUtf8 = "2.1";
// The direction code of a return parameter (MParameter::m_direction).
constexpr int kReturnDirection = 3;
// The length of a uuid of the program's own form: "kv:" and 36 characters.
constexpr std::size_t kOwnUuidLength = 39;

using Reader = bool (AX_XmiParserUML21::*)(const AX_XmlNode*);

// One row of the table that maps a node to its reader. Both patterns have to match, and "*"
// matches any text.
struct DispatchRow
{
    std::string_view name;
    // An empty pattern differs from "*": it matches just a node whose type is absent or empty, as
    // in the row for "parameter".
    std::string_view type;
    Reader reader;
    // Set on a row that counts in the import of a foreign document and is skipped for the
    // program's own files.
    bool importOnly = false;
};

// Tested in order; the first row whose name and type match chooses the reader.
const DispatchRow kDispatch[] = {
    // Actor, use case, interaction, state machine, activity and deployment
    // records. The parts of a transition go first: a guard is typed
    // "uml:Constraint". No other row of the table matches the types below, so
    // testing them early changes no other choice.
    {"trigger", "*", &AX_XmiParserUML21::ReadTransitionPart},
    {"effect", "*", &AX_XmiParserUML21::ReadTransitionPart},
    {"guard", "*", &AX_XmiParserUML21::ReadTransitionPart},
    {"*", "uml:Actor", &AX_XmiParserUML21::ReadActor},
    {"*", "uml:UseCase", &AX_XmiParserUML21::ReadUseCase},
    {"*", "uml:Collaboration", &AX_XmiParserUML21::ReadCollaboration},
    {"*", "uml:Interaction", &AX_XmiParserUML21::ReadCollaboration},
    {"*", "uml:Lifeline", &AX_XmiParserUML21::ReadLifeline},
    {"*", "uml:OccurrenceSpecification", &AX_XmiParserUML21::ReadLifeline},
    {"*", "uml:Message", &AX_XmiParserUML21::ReadMessage},
    {"*", "uml:StateMachine", &AX_XmiParserUML21::ReadStateMachine},
    {"*", "uml:PseudoState", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:FinalState", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:State", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:InitialNode", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:DecisionNode", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:ForkNode", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:ActivityFinalNode", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:FlowFinalNode", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:ObjectNode", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:Action", &AX_XmiParserUML21::ReadVertex},
    // The actions of UML 2 that other tools write: the model's action, of
    // the action kind the metaclass names.
    {"*", "uml:OpaqueAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:AcceptEventAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:SendSignalAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:BroadcastSignalAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:CallBehaviorAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:CallOperationAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:RaiseExceptionAction", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:Activity", &AX_XmiParserUML21::ReadVertex},
    {"*", "uml:Transition", &AX_XmiParserUML21::ReadTransition},
    {"*", "uml:ControlFlow", &AX_XmiParserUML21::ReadTransition},
    {"*", "uml:ObjectFlow", &AX_XmiParserUML21::ReadTransition},
    {"*", "uml:Component", &AX_XmiParserUML21::ReadComponent},
    {"*", "uml:Artifact", &AX_XmiParserUML21::ReadArtifact},
    {"*", "uml:Node", &AX_XmiParserUML21::ReadDeploymentNode},
    {"*", "uml:InteractionUse", &AX_XmiParserUML21::ReadInteractionUse},
    {"lowerValue", "*", &AX_XmiParserUML21::ReadBoundOrDefault},
    {"upperValue", "*", &AX_XmiParserUML21::ReadBoundOrDefault},
    {"defaultValue", "*", &AX_XmiParserUML21::ReadBoundOrDefault},
    {"ownedAttribute", "*", &AX_XmiParserUML21::ReadProperty},
    {"*", "uml:Stereotype", &AX_XmiParserUML21::ReadStereotype},
    {"*", "uml:PrimitiveType", &AX_XmiParserUML21::ReadPrimitiveType},
    {"*", "uml:Constraint", &AX_XmiParserUML21::ReadConstraint},
    {"*", "uml:Comment", &AX_XmiParserUML21::ReadComment},
    {"*", "uml:Model", &AX_XmiParserUML21::ReadModel},
    {"*", "uml:Package", &AX_XmiParserUML21::ReadPackage},
    {"*", "uml:Operation", &AX_XmiParserUML21::ReadOperation},
    {"ownedParameteredElement", "*", &AX_XmiParserUML21::ReadTemplate},
    {"*", "uml:Class", &AX_XmiParserUML21::ReadClassifier},
    {"*", "uml:Interface", &AX_XmiParserUML21::ReadClassifier},
    {"*", "uml:Port", &AX_XmiParserUML21::ReadClassifier},
    {"*", "uml:Enumeration", &AX_XmiParserUML21::ReadClassifier},
    {"*", "uml:TemplateSignature", &AX_XmiParserUML21::ReadTemplate},
    {"parameter", "", &AX_XmiParserUML21::ReadTemplate},
    {"ownedParameter", "uml:ClassifierTemplateParameter", &AX_XmiParserUML21::ReadTemplate},
    {"ownedParameter", "*", &AX_XmiParserUML21::ReadParameter},
    {"*", "uml:Generalization", &AX_XmiParserUML21::ReadGeneralization},
    {"*", "uml:InterfaceRealization", &AX_XmiParserUML21::ReadInterfaceRealization},
    {"*", "uml:Dependency", &AX_XmiParserUML21::ReadDependency},
    {"*", "uml:Association", &AX_XmiParserUML21::ReadAssociation},
    {"*", "uml:CommunicationPath", &AX_XmiParserUML21::ReadAssociation},
    {"memberEnd", "*", &AX_XmiParserUML21::ReadAssociation},
    {"ownedEnd", "*", &AX_XmiParserUML21::ReadAssociation},
    {"navigableOwnedEnd", "*", &AX_XmiParserUML21::ReadAssociation},

    {"*", "uml:Profile", &AX_XmiParserUML21::ReadProfile},
    {"uml:Package", "*", &AX_XmiParserUML21::ReadPackage, true},
};

// Nodes that stand for no element of the model. Their children are read as if they were direct
// children of the element around them.
const std::string_view kTransparentNodes[] = {"region"};

// Whether two names of a node (its element name, its type) are the same
// bytes. They are short, so most are compared eight bytes at a time without a
// library call: the words at their two ends cover them up to sixteen bytes.
bool SameShortBytes(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    // The word comparison needs at least eight bytes, or the copies would run past the text, and
    // at most sixteen, or the middle would go unread. With ten bytes the words cover bytes 0 to 7
    // and 2 to 9; the overlap does no harm.
    if (size < 8 || size > 16)
        return a == b;
    std::uint64_t words[4];
    // The names lie at arbitrary addresses, so the words are copied out rather than read through a
    // cast pointer, which would need alignment.
    std::memcpy(&words[0], a.data(), 8);
    std::memcpy(&words[1], a.data() + size - 8, 8);
    std::memcpy(&words[2], b.data(), 8);
    std::memcpy(&words[3], b.data() + size - 8, 8);
    return words[0] == words[2] && words[1] == words[3];
}

bool IsClassLike(int kind)
{
    // The readers rely on this test before they cast an element to MClass, so a kind may be added
    // here only if its objects really are MClass objects.
    return kind == MKind::Class || kind == MKind::Interface || kind == MKind::Component;
}

// A new element that ReadId gives its uuid: none is generated for it first.
template <typename T, typename... Args>
T* NewIdentified(Args&&... arguments)
{
    // The guard is a local variable, so it covers the construction on the next line and ends with
    // the return.
    AutoUuidOff noUuid;
    return new T(std::forward<Args>(arguments)...);
}

// A value that the C library reads as a negative number: blanks, a minus
// sign and a run of digits that is not all zeros.
// `at` holds `length` ASCII characters.
template <typename Char>
bool IsNegativeAscii(const Char* at, std::size_t length)
{
    // The characters from tab to carriage return are the control characters that the C library
    // skips as white space, together with the blank.
    std::size_t i = 0;
    while (i < length && (at[i] == ' ' || (at[i] >= '\t' && at[i] <= '\r')))
        ++i;
    if (i == length || at[i] != '-')
        return false;
    // Digits are examined until one is not zero: "-05" is negative at the 5, while "-0", "-" and
    // "-x" run out of digits and are not. No number is built, so a long run of digits cannot
    // overflow.
    for (++i; i < length && at[i] >= '0' && at[i] <= '9'; ++i)
        if (at[i] != '0')
            return true;
    return false;
}

// Used for multiplicity bounds that did not come as ASCII bytes. The loop only looks for a
// character outside ASCII; a plain text reaches the shared digit test without a conversion.
bool IsNegativeNumber(const wxString& text)
{
    const wchar_t* at = text.wc_str();
    const std::size_t length = text.length();
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<std::uint32_t>(at[i]) >= 0x80) {
            // Such a text goes the C library's own way.
            const std::string bytes = text.ToStdString();
            return std::atol(bytes.c_str()) < 0;
        }
    return IsNegativeAscii(at, length);
}

} // namespace

// --- helpers ---

wxString AX_XmiParserUML21::ReadValue(const AX_XmlNode* node, const char* name) const
{
    // An imported document goes through GetValue, while the program's own files are read from the
    // attribute of that name alone.
    return Task().foreign ? GetValue(node, name, name) : GetAttribute(node, name);
}

// The result refers to m_word, which the next call overwrites. Copy it before another word is read
// if both are needed.
const wxString& AX_XmiParserUML21::ReadWord(const AX_XmlNode* node, const char* name) const
{
    // A null node takes this branch as well, because the other one calls a method of the node.
    if (Task().foreign || !node)
        m_word = ReadValue(node, name);
    else
        AssignUtf8(m_word, node->FindAttribute(name).value_or(std::string_view()));
    return m_word;
}

// The view points either into the document tree or, for an import, into m_wordUtf8. In the second
// case the next call replaces the bytes, so callers parse each word at once instead of keeping the
// view.
std::string_view AX_XmiParserUML21::ReadWordUtf8(const AX_XmlNode* node, std::string_view name) const
{
    if (Task().foreign || !node) {
        const wxString value = ReadValue(node, std::string(name).c_str());
        m_wordUtf8.clear();
        AppendUtf8(value, m_wordUtf8);
        return m_wordUtf8;
    }
    return AttributeOf(node, name).value_or(std::string_view());
}

// Gives a text of its own, unlike the word readers, so the result may be moved into an element and
// outlives later reads.
MText AX_XmiParserUML21::ReadField(const AX_XmlNode* node, std::string_view name) const
{
    if (Task().foreign || !node)
        return MText(ReadValue(node, std::string(name).c_str()));
    return Utf8ToText(AttributeOf(node, name).value_or(std::string_view()));
}

// ReadElement has already looked up the type of the node it dispatched, and this returns that
// result. Once children have been read the remembered node is gone, and the same answer comes from
// the attributes again.
std::string_view AX_XmiParserUML21::TypeOf(const AX_XmlNode* node) const
{
    if (node && node == m_dispatched.node)
        return m_dispatched.type;
    return node->FindAttribute("xmi:type").value_or(std::string_view());
}

std::optional<std::string_view> AX_XmiParserUML21::IdOf(const AX_XmlNode* node) const
{
    if (node && node == m_dispatched.node)
        return m_dispatched.id;
    return node->FindAttribute("xmi:id");
}

// An absent attribute is reported as no value, which is distinct from an attribute that is present
// and empty. Callers that treat both alike add an empty default.
std::optional<std::string_view> AX_XmiParserUML21::AttributeOf(const AX_XmlNode* node, std::string_view name) const
{
    // A clear bit proves that the dispatched node has no attribute of this name, which saves the
    // search. A set bit is no proof of the opposite, since the names share 64 bits, so the search
    // still decides.
    if (node == m_dispatched.node && !(m_dispatched.names & AX_XmlNode::NameBit(name)))
        return std::nullopt;
    return node->FindAttribute(name);
}

// Gives the element whose contents are being read. It can differ from the top of m_owners, because
// attributes, operations, ports and relationships become a context without becoming an owner.
MElement* AX_XmiParserUML21::Context() const
{
    return static_cast<MElement*>(PeekObject(m_contexts, 0));
}

// Reads the nodes below `node` with `element` as their context. `asOwner` also makes it the first
// candidate for owning what is found there. `release` lets the tree give back finished children,
// so it may be set only where nothing returns to those nodes.
bool AX_XmiParserUML21::ReadChildren(const AX_XmlNode* node, MElement* element, bool asOwner, bool release)
{
    if (asOwner)
        PushObject(m_owners, element);
    PushObject(m_contexts, element);
    // Cleared for each element so that the first bound among its children starts a new
    // multiplicity instead of being joined to one read for another element.
    m_boundRead = false;
    bool ok = true;
    // Without `release` the pointer stays null, which switches off the whole giving back of nodes
    // in the loop.
    AX_XmlDocument* document = release ? Task().document : nullptr;
    const AX_XmlNode* child = node->GetFirstChild();
    if (const AX_XmlNode* second = child ? child->GetNext() : nullptr)
        __builtin_prefetch(second);
    while (child && ok) {
        // Siblings lie past each other's subtrees. While a child is read, the
        // next sibling's attributes and text are fetched (its node came while
        // the child before was read, so finding them waits for nothing) and
        // the node after it is fetched in turn.
        if (const AX_XmlNode* following = child->GetNext()) {
            following->Prefetch();
            if (const AX_XmlNode* after = following->GetNext())
                __builtin_prefetch(after);
        }
        ok = ReadElement(child);
        // The next sibling is taken before the finished child is given back.
        const AX_XmlNode* next = child->GetNext();
        // The last child has no following sibling and is not given back here; the calls free what
        // lies before `next`.
        if (document && next) {
            // A kept error's trace may name a node about to be given back.
            if (!Task().errorText.empty())
                FlushTrace();
            document->ReleaseChildrenBefore(node, next);
            // The records the finished child's elements took go as well.
            const AX_XmlNode* record = document->MayRelease() ? m_metaRecords.FirstNotTaken() : nullptr;
            if (record) {
                // The index holds pointers to the record nodes, so the used records are dropped
                // from it before their nodes are given back. The other order would leave it
                // pointing at released memory.
                m_metaRecords.ForgetTaken();
                document->ReleaseChildrenBefore(m_recordContainer, record);
            }
        }
        child = next;
    }
    // Both stacks are popped after a failed child too, so the callers further out find their own
    // elements on top again.
    PopObject(m_contexts);
    if (asOwner)
        PopObject(m_owners);
    return ok;
}

// Hands `element` over to an owner found from the top of m_owners. The element belongs to this
// method from the call on: on success the owner holds it, on failure it has been deleted, so a
// caller must neither use nor delete it after false.
bool AX_XmiParserUML21::FileElement(MElement* element, const AX_XmlNode* node)
{
    MContainer* owner = FindOwner(static_cast<MElement*>(PeekObject(m_owners, 0)), element);
    if (!owner) {
        delete element;
        return false;
    }
    MModel& model = *Task().model;
    // An owner found among the enclosing elements has passed the ownership
    // rule already; only the root taken when none of them may own the element
    // is asked here.
    if (owner == model.GetRoot() && !model.CanOwn(owner, element)) {
        // The message is put together while the element still exists; it reads the kind and name
        // that the deletion below would take away.
        SetError("Not allowed to add " + element->GetKindName() + " " + element->m_name +
                     " under " + owner->GetKindName() + " " + owner->m_name + "!",
                 node);
        delete element;
        return false;
    }
    if (!owner->AddOwned(element, true)) {
        delete element;
        return false;
    }
    return true;
}

// Walks an element and everything below it and translates the uuids by which it refers to others.
// It runs after the whole read, when the map holds the renames of elements that came later in the
// document than the references to them.
void AX_XmiParserUML21::RemapReferences(MElement* element)
{
    if (!element)
        return;
    // The type reference is changed on a copy and put back through SetTypeUuid, because it is kept
    // in an index that a direct change of the field would leave behind. The other references below
    // are translated in place.
    wxString uuid = element->m_typeUuid;
    if (MapUuid(uuid) && uuid != element->m_typeUuid)
        element->SetTypeUuid(uuid, true);
    if (auto* relationship = dynamic_cast<MDirectedRelationship*>(element)) {
        MapUuid(relationship->m_sourceUuid);
        MapUuid(relationship->m_targetUuid);
    }
    // The two ends are members of the association and stand in none of the child lists walked
    // further down, so they are visited here.
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        RemapReferences(&association->m_end1);
        RemapReferences(&association->m_end2);
    }
    if (auto* object = dynamic_cast<MObject*>(element))
        MapUuid(object->m_classUuid);
    for (const auto& parameter : element->m_parameters)
        RemapReferences(parameter.get());
    // Attributes and operations have lists of their own in a class, apart from the container
    // lists. The parameters of an operation are reached through the recursive call.
    if (IsClassLike(element->m_kind)) {
        auto* cls = static_cast<MClass*>(element);
        for (const auto& attribute : cls->m_attributes)
            RemapReferences(attribute.get());
        for (const auto& operation : cls->m_operations)
            RemapReferences(operation.get());
    }
    if (element->IsContainer()) {
        auto* container = static_cast<MContainer*>(element);
        // The four lists together lead to ports, members, relationships and diagrams, so nested
        // packages are translated to their full depth.
        for (const ChildList* list : {&container->m_ports, &container->m_members,
                                      &container->m_relationships, &container->m_diagrams})
            for (MElement* child : *list)
                RemapReferences(child);
    }
}

// --- driver ---

bool AX_XmiParserUML21::ReadContents(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(389);
        return false;
    }
    // State that a previous read may have left in this parser is cleared before the stacks get
    // their first entries.
    m_dispatchCounter = 0;
    m_lifelines.clear();
    m_properties.clear();
    m_metaRecords.Clear();
    m_recordContainer = nullptr;
    // The target package is the bottom entry of both stacks. ReadModel depends on this: it reads
    // its children without pushing an owner, because the package is already there.
    PushObject(m_owners, Task().package);
    PushObject(m_contexts, Task().package);
    // The records have to be indexed before any element is read, since ReadId applies them as soon
    // as an element has its uuid, although the extension is a later sibling of the model.
    ReadProfileContainer(node);
    bool ok = true;
    for (const AX_XmlNode* at = node; at && ok; at = at->GetNext())
        ok = ReadElement(at);
    PopObject(m_owners);
    PopObject(m_contexts);
    FlushTrace();
    m_lifelines.clear();
    m_properties.clear();
    // References read before the element they name still carry the document's
    // uuid; once every element is read they can all be translated.
    if (Task().regenerateUuids)
        RemapReferences(Task().package);
    // The index and the container pointer refer to nodes of the tree, so they are not kept beyond
    // the read.
    m_metaRecords.Clear();
    m_recordContainer = nullptr;
    return ok;
}

// Tests one node against a name and a type, where "*" accepts any text. A node without a type is
// compared as if the type were empty.
bool AX_XmiParserUML21::MatchNode(const AX_XmlNode* node, const char* name, const char* type) const
{
    const std::string_view wanted(name);
    if (wanted != "*" && !node->IsNamed(wanted))
        return false;
    const std::string_view wantedType(type);
    return wantedType == "*" || node->FindAttribute("xmi:type").value_or(std::string_view()) == wantedType;
}

bool AX_XmiParserUML21::IsRegionNode(const AX_XmlNode* node) const
{
    for (const std::string_view name : kTransparentNodes)
        if (node->IsNamed(name))
            return true;
    return false;
}

// Takes the type text out of the element's tags, so that it ends up in one place; a null element
// gives an empty text.
MText AX_XmiParserUML21::TakeTypeTag(MElement* element) const
{
    return element ? element->TakeTaggedText("__K_type") : MText();
}

// Reads the id like ReadId, but offers `type` as a place for the type text of a record that holds
// nothing else. If the record has children, `type` stays empty and the text is among the tags. The
// reader settles the two cases later with the two-argument TakeTypeTag.
bool AX_XmiParserUML21::ReadIdTakingType(const AX_XmlNode* node, MElement* element, MText& type)
{
    m_typeHandover = &type;
    const bool ok = ReadId(node, element, true);
    // `type` is usually a local variable of the reader, so the pointer to it is cleared at once; a
    // later record must not write through it.
    m_typeHandover = nullptr;
    return ok;
}

// An empty hand-over means that the record had children, gave no type or did not exist, and then
// the tags are asked. The first two cases thus need no distinction by the caller.
MText AX_XmiParserUML21::TakeTypeTag(MElement* element, MText& handedOver) const
{
    return handedOver.empty() ? TakeTypeTag(element) : std::move(handedOver);
}

bool AX_XmiParserUML21::MapUuid(wxString& uuid) const
{
    return MapThroughRenames(Task().uuidMap, uuid);
}

bool AX_XmiParserUML21::MapUuid(MText& uuid) const
{
    return MapThroughRenames(Task().uuidMap, uuid);
}

// Decides what becomes of a uuid that does not have 39 characters. True means that the element got
// a new uuid, that the map leads from the document's to the new one, and that `uuid` now holds the
// new one. False leaves all three as they were.
bool AX_XmiParserUML21::CheckUuidLength(MElement* element, wxString& uuid)
{
    AX_PITask& task = Task();
    // A uuid of the system's own form is kept as it is; only foreign ones are
    // entered in the map, so look-ups stay cheap.
    if (uuid.length() == kOwnUuidLength)
        return false;
    // The question is put once per task, at the first such uuid, and the answer holds for the rest
    // of the read.
    if (!task.uuidQuestionAsked) {
        const int answer = Prompt().MessageBox(
            "Incoming element has invalid uuid or uuid generated by an external system. "
            "Korvanta can now regenerate a new uuid for all elements with foreign uuid. "
            "Answering No will try to use the uuids as such.\n\n"
            "Generate new uuids? (recommended)\n",
            "Uuid length mismatch", wxYES_NO | wxICON_QUESTION);
        task.regenerateUuids = answer == wxYES;
        task.uuidQuestionAsked = true;
    }
    if (!task.regenerateUuids)
        return false;
    element->NewUuid();
    // The entry lets later references to the document's uuid find the element. It also brings a
    // second element with the same document id to this new uuid, so the clash check still notices
    // the duplicate.
    task.uuidMap.emplace(uuid, element->m_uuid);
    uuid = element->m_uuid;
    return true;
}

// Transfers the metadata record of an element to it: the stereotype, and the tagged values from
// which the readers afterwards take fields. Without a record the element keeps what it has. It has
// to follow the setting of the uuid, which is the key of the search.
void AX_XmiParserUML21::ApplyMetaElement(MElement* element)
{
    if (!element)
        return;
    const AX_XmlNode* record = m_metaRecords.Find(element->m_uuid);
    // An element renamed during this read is no longer known by its uuid, because the records were
    // indexed under the ids of the document. The second search uses the document's id, which
    // ReadId or ReadPackage has left in m_documentId.
    if (!record && !m_documentId.empty() && !(element->m_uuid == m_documentId))
        record = m_metaRecords.Find(m_documentId);
    if (!record)
        return;
    // ReadMetaTags uses the same scratch text, so the stereotype must be passed to the element
    // before that call.
    AssignUtf8(m_tagValue, record->FindAttribute("kstereo").value_or(std::string_view()));
    // An interface realization stays one whatever its stereotype says: the
    // stereotype would turn any other text into a generalization.
    if (element->m_kind != MKind::Realization)
        element->SetStereotype(m_tagValue);
    else if (!m_tagValue.empty())
        element->m_stereotype = m_tagValue;
    if (m_typeHandover && !record->GetFirstChild()) {
        // A record of nothing but a type (most attributes, operations and
        // parameters have one) gives it to the reader, which would take it
        // out of the tags again at once.
        element->m_taggedValues.clear();
        *m_typeHandover = Utf8ToText(record->FindAttribute("ktype").value_or(std::string_view()));
    } else {
        ReadMetaTags(record, element->m_taggedValues);
    }
    AX_PITask& task = Task();
    MPackage* root = task.model->GetRoot();
    // Project settings belong to the whole model, so they are taken just when the document is read
    // into the root itself. A package file read into another package leaves the settings of the
    // model alone.
    if (element == task.package && element == root) {
        root->SetDocumentation(root->TakeTaggedText("__K_documentation"));
        // The record read through the model carries the root's name, which
        // the model record of the file has just given it.
        ModelRec settings = task.model->GetProperties();
        ApplyProjectSettingTags(*root, settings);
        task.model->SetProperties(settings);
    }
}

// Gives `element` its uuid and applies its record. `check` asks for the treatment of foreign uuids
// and for the clash test; it is off where the uuid is expected to exist already, as for the
// package a file is read into. After a true result m_existingElement tells whether the model
// already has an equal stereotype or datatype.
bool AX_XmiParserUML21::ReadId(const AX_XmlNode* node, MElement* element, bool check)
{
    if (!node) {
        SetNullNodeError(658);
        return false;
    }
    m_existingElement = false;
    const std::string_view id = IdOf(node).value_or(std::string_view());
    // The short way is open only while nothing has been renamed, because it does not consult the
    // map. After the first rename even ids of the usual length go the longer way.
    if (element && check && id.size() == kOwnUuidLength && Task().uuidMap.empty() &&
        MText::IsAsciiBytes(id.data(), id.size())) {
        // The usual id, of the program's own form and renamed by nothing,
        // goes from its bytes into the element, then is checked against the
        // model's.
        element->SetUuid(MText::FromUtf8(id.data(), id.size()));
        if (!CheckIdClash(node, element, element->m_uuid))
            return false;
        ApplyMetaElement(element);
        return true;
    }
    // Both texts keep their room from element to element, so reading an id
    // makes no new text.
    AssignUtf8(m_documentId, id);
    wxString& uuid = m_idText;
    uuid = m_documentId;
    if (element) {
        // The order matters: known renames first, then the question about a foreign form, then the
        // clash test, which has to see the uuid that the element will really carry.
        MapUuid(uuid);
        if (check && !uuid.empty()) {
            CheckUuidLength(element, uuid);
            if (!CheckIdClash(node, element, uuid))
                return false;
        }
        element->SetUuid(uuid);
        // An element the document gives no id still needs one to be found by.
        if (uuid.empty() && element->m_kind != MKind::Constraint)
            element->NewUuid();
    }
    ApplyMetaElement(element);
    // Cleared so that a later ApplyMetaElement for another element cannot fall back on this id and
    // pick up the wrong record.
    m_documentId.clear();
    return true;
}

// Tests whether the model already has another element with this uuid. True means that reading may
// go on; false leaves an error text, and the element has been given a fresh uuid.
template <typename Text>
bool AX_XmiParserUML21::CheckIdClash(const AX_XmlNode* node, MElement* element, const Text& uuid)
{
    const MElement* found = Task().model->FindElement(uuid);
    if (!found || found == element)
        return true;
    const int kind = element->m_kind;
    // Files may repeat stereotypes and datatypes that the model has. One of the same kind, name
    // and uuid counts as the same, and the flag tells the reader not to create a second.
    if ((kind == MKind::Stereotype || kind == MKind::Datatype) && found->m_kind == kind &&
        found->m_name == element->m_name) {
        m_existingElement = true;
        return true;
    }
    // `uuid` may refer to the element's own field, which NewUuid on the next line changes. The
    // copy keeps the clashing uuid for the message.
    const wxString clashed = uuid;
    element->NewUuid();
    SetError("Uuid clash between elements '" + CharacterRule::VisibleName(element->m_name) +
                 "' and '" + CharacterRule::VisibleName(found->m_name) +
                 "'!\nClashed uuid: " + clashed + "\nCannot continue.",
             node);
    return false;
}

// Reads one node with the reader chosen for it. A node that no row matches is passed over without
// an error, so unknown contents do not stop a read.
bool AX_XmiParserUML21::ReadElement(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(717);
        return false;
    }
    if (m_dispatchCounter > kYieldEvery) {
        Prompt().Yield();
        m_dispatchCounter = 0;
    }
    ++m_dispatchCounter;
    AX_PITask& task = Task();
    // The trace stops following the nodes once there is an error, so it keeps pointing at the
    // place of the first one.
    if (task.errorText.empty())
        m_traceNode = node;
    // A region is handled before the table is asked, since no row stands for it.
    if (IsRegionNode(node)) {
        const bool ok = ReadRegion(node);
        if (!ok)
            FlushTrace();
        return ok;
    }
    // The bits are fetched once and serve three purposes: the tests for the type and the id here,
    // and the quick answers of AttributeOf while the reader runs.
    const std::uint64_t names = node->NameBits();
    const std::string_view type = (names & AX_XmlNode::NameBit("xmi:type"))
                                      ? node->FindAttribute("xmi:type").value_or(std::string_view())
                                      : std::string_view();
    const int chosen = ChooseReader(node->Name(), type, task.foreign);
    if (chosen < 0) {
        // What an import's readers do not take is passed over with its
        // contents; the user learns it by kind and count.
        if (task.foreign)
            CountLeftOut(node);
        return true;
    }
    // The element's uuid is looked up and registered once its reader has
    // built it: the memory that takes is fetched meanwhile.
    const std::optional<std::string_view> id =
        (names & AX_XmlNode::NameBit("xmi:id")) ? node->FindAttribute("xmi:id") : std::nullopt;
    if (task.model && id) {
        task.model->PrefetchUuid(*id);
        m_metaRecords.Prefetch(*id);
    }
    // The reader asks for the same two attributes again: they are kept for it
    // while it reads this node (the nodes of its children replace them).
    m_dispatched.node = node;
    m_dispatched.type = type;
    m_dispatched.id = id;
    m_dispatched.names = names;
    // The reader may come back to this method for its children, which overwrites m_dispatched.
    // That is why the chosen row and the node are not read from it afterwards.
    const bool read = (this->*kDispatch[chosen].reader)(node);
    // The node alone says whether the rest holds.
    m_dispatched.node = nullptr;
    if (read)
        return true;
    // The false result travels up through the enclosing readers, and each ReadElement that
    // receives it comes to this call with its own node.
    SetError("Parse error when parsing " + node->GetName(), node);
    return false;
}

void AX_XmiParserUML21::CountLeftOut(const AX_XmlNode* node)
{
    // A record is an element with a type and an id of its own; what is
    // inside a record passed over is passed over with it.
    const auto count = [this](const AX_XmlNode* record) {
        // Both a type and an id are required, so plain values and references inside a skipped
        // element do not raise the counts.
        const std::string_view type = record->FindAttribute("xmi:type").value_or(std::string_view());
        if (type.empty() || !record->FindAttribute("xmi:id"))
            return;
        // The prefix is dropped: "uml:Signal" is counted as "Signal", and a type without a colon
        // is counted as it stands.
        const std::size_t colon = type.find(':');
        const std::string_view metaclass = colon == std::string_view::npos ? type : type.substr(colon + 1);
        Task().leftOut.CountMetaclass(wxString::FromUTF8(metaclass.data(), metaclass.size()));
    };
    // The walk keeps its own list of open nodes instead of calling itself, so a deeply nested
    // document does not deepen the call stack.
    std::vector<const AX_XmlNode*> pending{node};
    while (!pending.empty()) {
        const AX_XmlNode* at = pending.back();
        pending.pop_back();
        count(at);
        // The children in their order: pushed last to first.
        const std::size_t first = pending.size();
        for (const AX_XmlNode* child = at->GetFirstChild(); child; child = child->GetNext())
            pending.push_back(child);
        // The last entry is taken first. With children A and B the new part of the list becomes B,
        // A, so A and all below it are counted before B.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
}

// Returns the index of the first matching row of kDispatch, or -1 when none matches. The result is
// remembered in m_readerChoices, so the rows are walked again only for a pair whose slot holds
// something else.
int AX_XmiParserUML21::ChooseReader(std::string_view name, std::string_view type, bool foreign)
{
    // Most nodes of a file are a few kinds over and over: the choice for a
    // name and type is kept in a small table, found by their lengths and last
    // bytes, and checked against them whole.
    const auto last = [](std::string_view text) {
        return text.empty() ? 0u : static_cast<unsigned>(static_cast<unsigned char>(text.back()));
    };
    // For the name "packagedElement" and the type "uml:Class" the sum is 15*31 + 9*7 + 116 + 115*3
    // = 989, and its remainder by the table size is the slot. Two pairs may share a slot; they
    // then replace each other, which costs time but gives no wrong reader.
    const std::size_t at = (name.size() * 31 + type.size() * 7 + last(name) + last(type) * 3) %
                           m_readerChoices.size();
    ReaderChoice& choice = m_readerChoices[at];
    // `foreign` is part of the key because a row marked importOnly can give the same name and type
    // a different answer in an import.
    if (choice.row != kNoChoice && choice.foreign == foreign && SameShortBytes(choice.name, name) &&
        SameShortBytes(choice.type, type))
        return choice.row;
    int row = -1;
    for (std::size_t i = 0; i < std::size(kDispatch); ++i) {
        const DispatchRow& candidate = kDispatch[i];
        if (candidate.importOnly && !foreign)
            continue;
        if ((candidate.name != "*" && candidate.name != name) ||
            (candidate.type != "*" && candidate.type != type))
            continue;
        row = static_cast<int>(i);
        // The order of the rows decides: an "ownedParameter" typed as a template parameter stops
        // at its own row and does not reach the general one after it.
        break;
    }
    // The name and type are copied, because the views point into nodes that ReadChildren may give
    // back while this choice is still remembered.
    choice.name.assign(name);
    choice.type.assign(type);
    choice.foreign = foreign;
    choice.row = row;
    return row;
}

// Reads the children without pushing anything, so states and transitions in a region find the same
// context and owner as those outside it. The bound flag is cleared as it is in ReadChildren.
bool AX_XmiParserUML21::ReadRegion(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(822);
        return false;
    }
    m_boundRead = false;
    bool ok = true;
    for (const AX_XmlNode* child = node->GetFirstChild(); child && ok; child = child->GetNext())
        ok = ReadElement(child);
    return ok;
}

// --- small records ---

bool AX_XmiParserUML21::ReadStereotype(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(833);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Stereotype"))
        return true;
    if (!Context())
        return false;
    const wxString name = ReadValue(node, "name");
    // The base kind comes from the name of the first child: "base_Class" becomes "Class", which
    // ElementKindFromName turns into a kind. Without a child the name is empty.
    wxString baseName = node->GetFirstChild() ? node->GetFirstChild()->GetAttribute("name") : wxString();
    baseName.Replace("base_", "", false);
    AutoUuidOff noUuid;
    // This object is not filed in the model. It carries the name, base kind and uuid through
    // ReadId, and the package creates the real stereotype from them at the end.
    MStereotype scratch(name, ElementKindFromName(baseName));
    // A standard stereotype carries its name as uuid: no foreign uuid to ask
    // about, and every model has it already.
    const bool standard = node->GetAttribute("xmi:id") == name &&
                          IsStandardStereotype(name, scratch.m_baseKind);
    if (!ReadId(node, &scratch, !standard))
        return false;
    // The checks were skipped for a standard stereotype, so m_existingElement says nothing about
    // it and the model is asked directly. If the model lacks it, it is created like any other.
    if (standard) {
        const MElement* found = Task().model->FindElement(name);
        if (found && found->m_kind == MKind::Stereotype)
            return true;
    }
    if (!m_existingElement)
        Task().package->NewStereotype(name, scratch.m_baseKind, scratch.m_uuid, true);
    return true;
}

// Works like ReadStereotype: a temporary datatype takes the uuid through ReadId, and the package
// creates the lasting one unless the model already has its equal.
bool AX_XmiParserUML21::ReadPrimitiveType(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(877);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:PrimitiveType"))
        return true;
    if (!Context())
        return false;
    const wxString name = ReadValue(node, "name");
    AutoUuidOff noUuid;
    MDatatype scratch(name);
    if (!ReadId(node, &scratch, true))
        return false;
    if (!m_existingElement)
        Task().package->NewDatatype(name, scratch.m_uuid, true);
    return true;
}

// Attaches a constraint to the element it names or, failing that, to the element around it. The
// constraint stays with the smart pointer until AddConstraint, so the early returns free it.
bool AX_XmiParserUML21::ReadConstraint(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(909);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Constraint"))
        return true;
    const wxString name = ReadValue(node, "name");
    wxString constrained = ReadValue(node, "constrainedElement");
    MElement* target = Context();
    if (!target)
        return false;
    // The named element is found only if it was read before this node. If the search fails, the
    // constraint remains with the context.
    if (!constrained.empty()) {
        MapUuid(constrained);
        if (constrained != target->m_uuid)
            if (MElement* found = Task().model->FindElement(constrained))
                target = found;
    }
    std::unique_ptr<MConstraint> constraint(NewIdentified<MConstraint>(wxString()));
    if (!ReadId(node, constraint.get(), true))
        return false;
    wxString body;
    const AX_XmlNode* first = node->GetFirstChild();
    if (first && first->IsNamed("specification"))
        body = ReadValue(first, "body");
    body.Trim(true).Trim(false);
    // The mark at the end of the body is a flag and not part of the text: "x>0{show}" gives the
    // value "x>0" and sets m_show. The number 6 is the length of the mark. Trimming comes first,
    // or a trailing blank would hide it.
    if (body.EndsWith("{show}")) {
        body = body.Left(body.length() - 6);
        constraint->m_show = true;
    }
    // An empty body, or one that held nothing but the mark, is replaced by the constraint's name.
    constraint->m_valueText = body.empty() ? name : body;
    target->AddConstraint(constraint.release());
    return true;
}

bool AX_XmiParserUML21::ReadComment(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(974);
        return false;
    }
    if (!Context())
        return false;
    // A comment is a note: its text is the note's name.
    auto* note = NewIdentified<MNote>(wxString());
    note->SetName(ReadValue(node, "body"), true);
    // The note is deleted here because it has no owner yet. After a failed FileElement below that
    // would be a second deletion.
    if (!ReadId(node, note, true)) {
        delete note;
        return false;
    }
    if (!FileElement(note, node))
        return false;
    // The tags were filled by ReadId, so the documentation can be taken from them without another
    // look at the record.
    note->SetDocumentation(note->TakeTaggedText("__K_documentation"));
    return true;
}

// Serves three kinds of child nodes and writes into the context element: a default value goes into
// its value text, and lower and upper bounds are combined into its multiplicity. m_boundRead
// remembers between the calls whether one bound is already there.
bool AX_XmiParserUML21::ReadBoundOrDefault(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1426);
        return false;
    }
    MElement* element = Context();
    if (!element)
        return false;
    // An ASCII value of the own file goes from its bytes into the field;
    // any other takes the way of a text.
    const bool foreign = Task().foreign;
    const std::string_view bytes =
        foreign ? std::string_view() : node->FindAttribute("value").value_or(std::string_view());
    const bool ascii = !foreign && MText::IsAsciiBytes(bytes.data(), bytes.size());
    if (node->IsNamed("defaultValue")) {
        element->m_valueText = ascii ? MText::FromUtf8(bytes.data(), bytes.size()) : MText(ReadWord(node, "value"));
        return true;
    }
    MText value;
    if (ascii) {
        // A negative bound stands for "no limit" and is stored as "*", so "-1" becomes "*" while
        // "0" stays as it is.
        value = IsNegativeAscii(bytes.data(), bytes.size()) ? MText::FromUtf8("*", 1)
                                                            : MText::FromUtf8(bytes.data(), bytes.size());
    } else {
        const wxString& read = ReadWord(node, "value");
        value = IsNegativeNumber(read) ? wxString(wxS("*")) : read;
    }
    // The first bound replaces whatever multiplicity the element had. The second is joined to it
    // unless both are equal: "1" and "1" stay "1".
    if (!m_boundRead) {
        element->m_multiplicity = std::move(value);
    } else if (!(element->m_multiplicity == value)) {  // "1..1" was written for "1"
        // The element name, not the order in the file, decides which side a bound goes on. A lower
        // "0" and an upper "*" give "0..*" in either order.
        const bool lower = node->IsNamed("lowerValue");
        const char* const beforeBytes = element->m_multiplicity.AsciiData();
        const char* const boundBytes = value.AsciiData();
        if (beforeBytes && boundBytes) {
            // Two ASCII bounds are joined as bytes, without a text for each.
            const std::string_view before(beforeBytes, element->m_multiplicity.length());
            const std::string_view bound(boundBytes, value.length());
            // `before` points into the multiplicity that is about to be replaced, so the joined
            // text is completed in a separate buffer first.
            m_joinedUtf8.assign(lower ? bound : before).append("..").append(lower ? before : bound);
            element->m_multiplicity = MText::FromUtf8(m_joinedUtf8.data(), m_joinedUtf8.size());
        } else {
            const wxString before = element->m_multiplicity;
            const wxString bound = value;
            m_joined.clear();
            m_joined << (lower ? bound : before) << wxS("..") << (lower ? before : bound);
            element->m_multiplicity = m_joined;
        }
    }
    m_boundRead = true;
    return true;
}

// --- model and packages ---

bool AX_XmiParserUML21::ReadModel(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1013);
        return false;
    }
    AX_PITask& task = Task();
    bool result = true;
    if (!HasType(node, "uml:Model", "Error parsing model", result))
        return result;
    const wxString name = ReadValue(node, "name");
    MModel& model = *task.model;
    MPackage* root = model.GetRoot();
    MElement* owner = task.package;
    if (task.package == root) {
        // The root is found in the model by its uuid, so it is taken out of the register before
        // the id changes and entered again afterwards.
        if (!root->m_uuid.empty())
            model.UnregisterElement(root);
        root->SetName(name, true);
        const bool ok = ReadId(node, root, true);
        if (root->m_uuid.empty())
            root->NewUuid();
        // This comes before the result is tested, so the root is registered again with a uuid even
        // when reading its id failed.
        model.RegisterElement(root);
        if (!ok)
            return false;
        owner = root;
    } else if (const wxString id = node->GetAttribute("xmi:id"); !id.empty()) {
        // Read into another package, the document's model stands for that
        // package: what the model owns (its diagrams too) is filed there.
        task.uuidMap.emplace(id, task.package->m_uuid);
    }
    // The model's children are nearly the whole file, and nothing goes back
    // to one once it is read: the extension's records and diagrams, read
    // later, lie after them.
    return ReadChildren(node, owner, false, true);
}

// Handles a package in one of several roles: the top package of an import, a link to a package
// file, the package that the task reads into, or an ordinary nested package. topPackageTaken makes
// sure that only the first package met can take over the target without having its uuid.
bool AX_XmiParserUML21::ReadPackage(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1061);
        return false;
    }
    AX_PITask& task = Task();
    MModel& model = *task.model;
    MPackage* root = model.GetRoot();
    if (task.foreign && node->IsNamed("uml:Package") && !task.topPackageTaken) {
        // Set before the children are read, since the packages below the top one pass through this
        // method too and must become packages of their own.
        task.topPackageTaken = true;
        // An import aimed at a package goes into that package.
        if (task.package != root)
            return ReadChildren(node, task.package, false) || true;
        // Same sequence as in ReadModel: out of the register, new name and id, a uuid if the
        // document gave none, and back into the register.
        if (!root->m_uuid.empty())
            model.UnregisterElement(root);
        root->SetName("Root", true);
        const bool idRead = ReadId(node, root, true);
        if (root->m_uuid.empty())
            root->NewUuid();
        model.RegisterElement(root);
        if (idRead)
            ReadChildren(node, root, false);
        return true;
    }
    bool result = true;
    if (!HasType(node, "uml:Package", "Error parsing package", result))
        return result;
    const wxString name = ReadValue(node, "name");
    const wxString visibility = ReadValue(node, "visibility");
    const wxString link = PlatformPath::FromStored(node->GetAttribute("xml:link"));
    const wxString id = node->GetAttribute("xmi:id");
    // A link counts only in the program's own files; an imported package with one is read as an
    // ordinary package.
    const bool isLink = !link.empty() && !task.foreign;
    // A package with the uuid of the task's package is that package itself. This also keeps a
    // package file from following a link that leads back to the package being filled.
    bool top = !task.foreign && task.package && id == task.package->m_uuid;

    if (isLink && !top) {
        if (!IsAcceptableLinkText(link)) {
            SetError("Managed package link is not a package file: " + link, node);
            return false;
        }
        auto* package = NewIdentified<MPackage>(name);
        // The id is read without the checks. From the next return on, LoadManagedPackage is
        // responsible for the package.
        if (!ReadId(node, package, false)) {
            delete package;
            return false;
        }
        return LoadManagedPackage(package, link, node);
    }

    bool standsIn = false;
    // In an own file read into a package other than the root, the first package takes the target's
    // place even if its id differs, so its contents are not put one level too deep.
    if (!top && !task.topPackageTaken && !task.foreign && task.package != root) {
        top = true;
        standsIn = true;
    }
    task.topPackageTaken = true;
    auto* package = NewIdentified<MPackage>(name);
    // The checks are off for the top package, whose uuid may rightly be in the model already and
    // would otherwise be reported as a clash.
    if (!ReadId(node, package, !top)) {
        delete package;
        return false;
    }
    if (top) {
        // References in the file to the package's own id now lead to the package that receives its
        // contents.
        if (standsIn)
            task.uuidMap.emplace(id, task.package->m_uuid);
        // The new object was needed only to pass through ReadId. From here on `package` is the
        // existing one, which keeps its uuid and must not be filed again.
        delete package;
        package = task.package;
        // The record is indexed under the document's id, which may differ from the target's uuid.
        // Setting it here opens the second search of ApplyMetaElement, and it is cleared right
        // after.
        m_documentId = id;
        ApplyMetaElement(package);
        m_documentId.clear();
    }
    package->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(visibility, kVersion));
    if (!top && !FileElement(package, node))
        return false;
    const bool ok = ReadChildren(node, package, true);
    package->SetTypeUuid(package->TakeTaggedValue("__K_diagref"), false);
    package->m_isInstantiable = package->TakeTaggedValue("__K_instance") == wxS("true");
    package->m_generate = ParseXmiBoolDefaultTrue(package->TakeTaggedValue("__K_generate"));
    package->SetDocumentation(package->TakeTaggedText("__K_documentation"));
    return ok;
}

// Files the package and, if wanted, fills it from its own file. It returns false when the package
// cannot be filed or the user names no folder for a missing file; a file that exists but fails to
// load is reported, and the package stays in the model unloaded.
bool AX_XmiParserUML21::LoadManagedPackage(MPackage* package, wxString link,
                                          const AX_XmlNode* node)
{
    MModel& model = *Task().model;
    // The answer lives in this read's task: settled here at the first link,
    // or handed in by the read of the file that links this one.
    ManagedPackagesAnswer& answer = Task().managedPackages;
    // One answer serves all links of the read. A setting can give it without a question.
    if (!answer.asked) {
        const AX_ConfigRec* settings = AX_ConfigRec::Current();
        if (settings && settings->loadMPacks)
            answer.load = true;
        else
            answer.load = Prompt().MessageBox("Do you want to load all managed packages?\n\n",
                                              "Load Packages", wxYES_NO | wxICON_QUESTION) == wxYES;
        answer.asked = true;
    }
    // The package is filed before its file is opened, so it already has its place in the model
    // when the nested read puts contents into it. After this line it belongs to its owner and is
    // not deleted here.
    if (!FileElement(package, node))
        return false;
    wxString file = ExpandMPacksPath(link);
    if (!wxFileName::FileExists(file)) {
        // The busy state is ended before the folder dialog and begun again after it, so that the
        // two calls stay paired.
        Prompt().EndBusy();
        wxString start = ExpandMPacksPath(model.GetProperties().mpacksDir);
        if (!wxFileName::DirExists(start))
            start = wxFileName(model.GetFileName()).GetPath();
        const wxString chosen = Prompt().DirSelector("Give managed packages directory", start);
        Prompt().BeginBusy();
        if (chosen.empty()) {
            SetError("Failed to load managed package!\nFile: " + file, node);
            return false;
        }
        Prompt().MessageBox("Using absolute path for model managed packages.\nPath: " + chosen + "\n",
                            "Warning", wxOK);
        // Stored in the model's properties, so links that are expanded later can use the chosen
        // folder as well.
        model.GetProperties().mpacksDir = chosen;
        wxString directory = chosen;
        // Trailing slashes are removed because one is added below: "/a/b//" becomes "/a/b". A lone
        // "/" is left, since the loop stops at one character.
        while (directory.length() > 1 && directory.EndsWith("/"))
            directory.RemoveLast();
        // Only the bare file name of the old link survives. With the folder "/a/b", the link
        // "sub/Core.xkvp" becomes "/a/b/Core.xkvp".
        link = directory + "/" + wxFileName(link).GetName() + ".xkvp";
        file = ExpandMPacksPath(link);
    }
    package->SetManaged(link);
    if (answer.load) {
        // The nested file gets a manager of its own, as one manager serves one operation. Passing
        // the answer on keeps files linked from that file from asking again.
        AX_XmiManager manager;
        manager.SetManagedPackagesAnswer(answer);
        if (manager.LoadModel(&model, package, file, true))
            return true;
        Prompt().MessageBox("Managed package resolved filename: \n" + file + "\n\n" +
                                manager.GetMessage(),
                            "XMI Error", wxOK | wxICON_ERROR);
    }
    // Unloaded, the package keeps its link and nothing half-read can ever be
    // saved over its file.
    package->Unload();
    return true;
}

// --- classifiers and members ---

bool AX_XmiParserUML21::ReadClassifier(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1298);
        return false;
    }
    AX_PITask& task = Task();
    // The type names are 7-bit, so the bytes of the file compare as its text.
    const std::string_view type = TypeOf(node);
    if (type != "uml:Class" && type != "uml:Interface" && type != "uml:Port" && type != "uml:Enumeration") {
        if (task.foreign)
            return true;
        SetError("Error parsing class", node);
        return false;
    }
    if (!Context())
        return false;
    // A class that is the parameter of a template is not an element of its own; ReadTemplate
    // handles the parameter.
    if (!AttributeOf(node, "templateParameter").value_or(std::string_view()).empty())
        return true;
    MText name = ReadField(node, "name");
    if (type == "uml:Port") {
        auto* port = NewIdentified<MPort>(wxString());
        port->m_name = std::move(name);
        // Files without a port visibility keep the port public.
        const std::string_view visibility = ReadWordUtf8(node, "visibility");
        // The parser of visibilities is not called for an empty word, so the value set by the
        // constructor remains.
        if (!visibility.empty())
            port->m_visibility = static_cast<unsigned char>(ParseXmiVisibilityUtf8(visibility, kVersionUtf8));
        if (!ReadId(node, port, true)) {
            delete port;
            return false;
        }
        if (!FileElement(port, node))
            return false;
        // The port becomes the context but not an owner, so elements found below it that need a
        // container look for one from the enclosing owner.
        const bool ok = ReadChildren(node, port, false);
        port->SetDocumentation(port->TakeTaggedText("__K_documentation"));
        return ok;
    }
    auto* cls = NewIdentified<MClass>(type == "uml:Interface" ? MKind::Interface : MKind::Class, wxString());
    cls->m_name = std::move(name);
    wxString status(wxS("Resolving class "));
    cls->m_name.AppendTo(status);
    Prompt().SetStatusText(status, 0);
    // The type sets the stereotype first. ReadId comes later, and if the class has a record, the
    // stereotype in it replaces this one.
    cls->SetStereotype(type == "uml:Interface"     ? wxString(wxS("interface"))
                       : type == "uml:Enumeration" ? wxString(wxS("enumeration"))
                                                   : wxString());
    cls->m_visibility = static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
    cls->m_isRoot = ParseXmiBoolUtf8(ReadWordUtf8(node, "isRoot"));
    cls->m_isLeaf = ParseXmiBoolUtf8(ReadWordUtf8(node, "isLeaf"));
    cls->m_isAbstract = ParseXmiBoolUtf8(ReadWordUtf8(node, "isAbstract"));
    cls->m_isActive = ParseXmiBoolUtf8(ReadWordUtf8(node, "isActive"));
    if (!ReadId(node, cls, true)) {
        delete cls;
        return false;
    }
    // A class that carries a profile word as a plain stereotype is placed,
    // and its members read, as the class it is.
    const wxString label = TakeStereotypeLabel(static_cast<MElement*>(PeekObject(m_owners, 0)), cls);
    if (!FileElement(cls, node))
        return false;
    // Passing true makes the class an owner, so nested classifiers and ports can be filed in it.
    const bool ok = ReadChildren(node, cls, true);
    RestoreStereotypeLabel(cls, label);
    // The parameters arrive while the children are read, so this can be known only now.
    if (!cls->m_parameters.empty())
        cls->m_isTemplate = true;
    // These tags were filled from the record by ReadId. Taking them removes them, so that a value
    // is not held both as a tag and as a field.
    cls->m_concurrency = static_cast<unsigned char>(ParseXmiConcurrency(cls->TakeTaggedValue("__K_concurrency")));
    cls->m_multiplicity = cls->TakeTaggedText("__K_multiplicity");
    cls->m_codeLanguage = static_cast<unsigned char>(ParseXmiCodeLanguage(cls->TakeTaggedValue("__K_codelang")));
    cls->m_generate = ParseXmiBoolDefaultTrue(cls->TakeTaggedValue("__K_generate"));
    cls->m_sourceFile = cls->TakeTaggedText("__K_sourcefile");
    cls->m_implFile = cls->TakeTaggedText("__K_sourceimpl");
    cls->m_extraData = cls->TakeTaggedText("__K_extradata");
    cls->SetDocumentation(cls->TakeTaggedText("__K_documentation"));
    // The tag overrides the visibility attribute read earlier, which is why it is evaluated at the
    // end.
    if (ParseXmiBool(cls->TakeTaggedValue("__K_novisibility")))
        cls->m_visibility = 0;
    return ok;
}

// Reads a property in one of two ways. In a class it becomes an attribute; in a collaboration, an
// activity or a package it is only remembered for the lifelines.
bool AX_XmiParserUML21::ReadProperty(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1471);
        return false;
    }
    AX_PITask& task = Task();
    bool result = true;
    if (!HasType(node, "uml:Property", "Error parsing attribute", result))
        return result;
    MText name = ReadField(node, "name");
    if (task.foreign && name.empty())
        return true;
    MElement* owner = Context();
    if (!owner)
        return false;
    MText type = ReadField(node, "type");
    // This finds renames already known. A type that appears later in the document is translated by
    // RemapReferences at the end.
    MapUuid(type);
    const int ownerKind = owner->m_kind;
    if (ownerKind == MKind::Collaboration || ownerKind == MKind::Activity ||
        ownerKind == MKind::Package) {
        std::unique_ptr<MAttribute> attribute(NewIdentified<MAttribute>(wxString()));
        attribute->m_name = std::move(name);
        if (!ReadId(node, attribute.get(), true))
            return false;
        // Kept for the collaboration reader, which gives each lifeline the
        // type of the property it represents; no model element is made.
        attribute->SetTypeUuid(type, false);
        // The list owns these attributes until ReadContents clears it, so pointers to them must
        // not be kept beyond the read.
        m_properties.push_back(std::move(attribute));
        return true;
    }
    // The cast to MClass below depends on this test.
    if (!IsClassLike(ownerKind))
        return false;
    auto* attribute = NewIdentified<MAttribute>(wxString());
    attribute->m_name = std::move(name);
    attribute->m_visibility = static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
    attribute->m_ownerScope = ParseXmiOwnerScopeUtf8(ReadWordUtf8(node, "isStatic"), kVersionUtf8) ? 1 : 0;
    attribute->m_changeability = static_cast<unsigned char>(ParseXmiChangeabilityUtf8(ReadWordUtf8(node, "isReadonly"), kVersionUtf8));
    attribute->m_isDerived = ParseXmiBoolUtf8(ReadWordUtf8(node, "isDerived"));
    attribute->m_isOrdered = ParseXmiBoolUtf8(ReadWordUtf8(node, "isOrdered"));
    attribute->m_isDerivedUnion = ParseXmiBoolUtf8(ReadWordUtf8(node, "isDerivedUnion"));
    attribute->m_composite = ReadWordUtf8(node, "aggregation") == "shared";
    MText typeText;
    if (!ReadIdTakingType(node, attribute, typeText)) {
        delete attribute;
        return false;
    }
    // From here on the class owns the attribute, so a failure among the children is only passed on
    // and nothing is deleted.
    static_cast<MClass*>(owner)->AddAttribute(attribute, true);
    const bool ok = ReadChildren(node, attribute, false);
    // The type text comes from the hand-over or from the tags. The children add the multiplicity
    // and the default value through ReadBoundOrDefault.
    attribute->m_typeText = TakeTypeTag(attribute, typeText);
    attribute->SetTypeUuid(std::move(type), true);
    attribute->SetDocumentation(attribute->TakeTaggedText("__K_documentation"));
    if (ParseXmiBool(attribute->TakeTaggedValue("__K_novisibility")))
        attribute->m_visibility = 0;
    return ok;
}

// Reads an operation, whose type can come from two sources: its own attribute and record, or a
// return parameter among its children. The return parameter wins.
bool AX_XmiParserUML21::ReadOperation(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1560);
        return false;
    }
    bool result = true;
    if (!HasType(node, "uml:Operation", "Error parsing operation", result))
        return result;
    MText name = ReadField(node, "name");
    MText type = ReadField(node, "type");
    MapUuid(type);
    MElement* owner = Context();
    if (!owner || !IsClassLike(owner->m_kind))
        return false;
    auto* operation = NewIdentified<MOperation>(wxString());
    operation->m_name = std::move(name);
    operation->m_visibility = static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
    operation->m_isLeaf = ParseXmiBoolUtf8(ReadWordUtf8(node, "isLeaf"));
    operation->m_isAbstract = ParseXmiBoolUtf8(ReadWordUtf8(node, "isAbstract"));
    operation->m_isQuery = ParseXmiBoolUtf8(ReadWordUtf8(node, "isQuery"));
    operation->m_ownerScope = ParseXmiOwnerScopeUtf8(ReadWordUtf8(node, "isStatic"), kVersionUtf8) ? 1 : 0;
    operation->m_concurrency = static_cast<unsigned char>(ParseXmiConcurrencyUtf8(ReadWordUtf8(node, "concurrency")));
    MText typeText;
    if (!ReadIdTakingType(node, operation, typeText)) {
        delete operation;
        return false;
    }
    // The operation joins the class before its children are read, so the class already owns it if
    // a parameter fails.
    static_cast<MClass*>(owner)->AddOperation(operation, true);
    const bool ok = ReadChildren(node, operation, false);
    // ReadParameter fills this uuid when it meets a return parameter and has then set the type as
    // well. An empty uuid means that the operation's own values are used.
    if (operation->m_returnParameterUuid.empty()) {
        operation->m_typeText = TakeTypeTag(operation, typeText);
        operation->SetTypeUuid(std::move(type), true);
    } else if (!typeText.empty()) {
        // The return parameter gave the type; the record's stays first among
        // the tags, where reading the record as a whole files it.
        TaggedValueList first;
        AddMetaTag(first, MText::FromUtf8("__K_type", 8), std::move(typeText), false);
        // The insertion is done by way of a local list because AddMetaTag works on a whole list,
        // and the entry belongs at the front of the existing tags.
        operation->m_taggedValues.insert(operation->m_taggedValues.begin(), std::move(first.front()));
    }
    operation->m_isPolymorphic = ParseXmiBool(operation->TakeTaggedValue("__K_polymorphic"));
    operation->SetDocumentation(operation->TakeTaggedText("__K_documentation"));
    if (ParseXmiBool(operation->TakeTaggedValue("__K_novisibility")))
        operation->m_visibility = 0;
    operation->m_implementation = operation->TakeTaggedText("__K_implementation");
    return ok;
}

// Reads a parameter of an operation or of a class. A return parameter is read completely but kept
// only long enough to give the operation its type.
bool AX_XmiParserUML21::ReadParameter(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1634);
        return false;
    }
    AX_PITask& task = Task();
    // The type names are 7-bit, so the bytes of the file compare as its text.
    const std::string_view xmiType = TypeOf(node);
    // An ownedParameter without a type attribute is accepted as well. Any other type is passed
    // over in an import and is an error in an own file.
    if (xmiType != "uml:Parameter" && !(node->IsNamed("ownedParameter") && !node->HasAttribute("xmi:type"))) {
        if (task.foreign)
            return true;
        SetError("Error parsing parameter", node);
        return false;
    }
    MElement* owner = Context();
    if (!owner)
        return false;
    std::unique_ptr<MParameter> parameter(NewIdentified<MParameter>(wxString()));
    parameter->m_name = ReadField(node, "name");
    const int direction = ParseXmiDirectionUtf8(ReadWordUtf8(node, "direction"));
    parameter->m_direction = static_cast<unsigned char>(direction);
    MText type = ReadField(node, "type");
    MapUuid(type);
    parameter->m_visibility = static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
    MText typeText;
    if (!ReadIdTakingType(node, parameter.get(), typeText))
        return false;
    const bool isReturn = owner->m_kind == MKind::Operation && direction == kReturnDirection;
    // This pointer stays valid in both cases: either the owner holds the parameter after the
    // release below, or the smart pointer keeps a return parameter until the method ends.
    MParameter* kept = parameter.get();
    if (owner->m_kind == MKind::Class || owner->m_kind == MKind::Interface ||
        (owner->m_kind == MKind::Operation && !isReturn)) {
        owner->AddParameter(parameter.release());
    } else if (!isReturn) {
        return false;
    }
    const bool ok = ReadChildren(node, kept, false);
    kept->m_typeText = TakeTypeTag(kept, typeText);
    kept->SetTypeUuid(type, true);
    kept->SetDocumentation(kept->TakeTaggedText("__K_documentation"));
    if (isReturn) {
        auto* operation = static_cast<MOperation*>(owner);
        operation->m_typeText = kept->m_typeText;
        operation->SetTypeUuid(type, true);
        // This is the sign for ReadOperation not to overwrite the type. It is not empty even if
        // the document gave no id, because ReadId then makes a uuid.
        operation->m_returnParameterUuid = kept->m_uuid;
        // The record only gave the operation its type; take the parameter's
        // own type reference out of the index before it goes.
        kept->SetTypeUuid(wxString(), true);
    }
    return ok;
}

// Reads the parts of a template signature. The signature and its parameters call this method for
// their children directly, without ReadElement, so nodes inside a signature do not go through the
// dispatch table.
bool AX_XmiParserUML21::ReadTemplate(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1724);
        return false;
    }
    AX_PITask& task = Task();
    const wxString type = node->GetAttribute("xmi:type");
    // An untyped "parameter" node makes no element; the parameters come from the nodes that own
    // them.
    if (node->IsNamed("parameter"))
        return true;
    if (type == wxS("uml:TemplateSignature")) {
        m_boundRead = false;
        bool ok = true;
        for (const AX_XmlNode* child = node->GetFirstChild(); child && ok; child = child->GetNext())
            ok = ReadTemplate(child);
        return ok;
    }
    if (node->IsNamed("ownedParameteredElement")) {
        // The context is the parameter that the enclosing template parameter node has pushed. This
        // node supplies its name, type and default.
        MElement* parameter = Context();
        if (!parameter)
            return false;
        parameter->SetName(ReadValue(node, "name"), true);
        // ReadId has applied the record once already. If it is found again by uuid the tags are
        // filled anew; if not, those from ReadId are still there for the next two lines.
        ApplyMetaElement(parameter);
        parameter->m_typeText = parameter->TakeTaggedText("__K_type");
        parameter->m_valueText = parameter->TakeTaggedText("__K_default");
        return true;
    }
    if (type == wxS("uml:ClassifierTemplateParameter")) {
        MElement* classifier = Context();
        if (!classifier)
            return false;
        auto* parameter = NewIdentified<MParameter>(wxString());
        if (!ReadId(node, parameter, true)) {
            delete parameter;
            return false;
        }
        classifier->AddParameter(parameter);
        // Pushed by hand because ReadChildren would send the children to ReadElement instead of to
        // this method. The loop is followed by the pop even when a child fails.
        PushObject(m_contexts, parameter);
        m_boundRead = false;
        bool ok = true;
        for (const AX_XmlNode* child = node->GetFirstChild(); child && ok; child = child->GetNext())
            ok = ReadTemplate(child);
        PopObject(m_contexts);
        return ok;
    }
    if (task.foreign)
        return true;
    SetError("Error parsing template", node);
    return false;
}

// --- relationships ---

bool AX_XmiParserUML21::HasType(const AX_XmlNode* node, const char* type, const char* message,
                                bool& result)
{
    // The type names are 7-bit, so the bytes of the file compare as its text.
    if (TypeOf(node) == std::string_view(type))
        return true;
    result = Task().foreign;
    if (!result)
        SetError(message, node);
    return false;
}

// Fills the two ends of a relationship; the first name given supplies the source, the second the
// target. A missing target stays empty, while a missing source is taken from the context.
bool AX_XmiParserUML21::ReadEnds(const AX_XmlNode* node, MDirectedRelationship& relationship,
                                 const char* firstName, const char* secondName)
{
    MElement* context = Context();
    if (!context)
        return false;
    relationship.m_sourceUuid = Utf8ToText(AttributeOf(node, firstName).value_or(std::string_view()));
    relationship.m_targetUuid = Utf8ToText(AttributeOf(node, secondName).value_or(std::string_view()));
    // Inside its first end's record a relationship leaves that end unsaid.
    if (relationship.m_sourceUuid.empty())
        relationship.m_sourceUuid = context->m_uuid;
    // Only renames known so far are applied. Ends that lie later in the document are translated by
    // RemapReferences after the read.
    MapUuid(relationship.m_sourceUuid);
    MapUuid(relationship.m_targetUuid);
    return true;
}

// Takes over the relationship: FileElement deletes it on failure, so the callers release their
// smart pointer in the call itself.
bool AX_XmiParserUML21::ReadRelationship(const AX_XmlNode* node, MElement* relationship)
{
    if (!FileElement(relationship, node))
        return false;
    return ReadChildren(node, relationship, false);
}

bool AX_XmiParserUML21::ReadGeneralization(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1790);
        return false;
    }
    bool result = true;
    if (!HasType(node, "uml:Generalization", "Error parsing generalization", result))
        return result;
    const wxString visibility = ReadValue(node, "visibility");
    std::unique_ptr<MGeneralization> generalization(NewIdentified<MGeneralization>(MKind::Generalization, wxString()));
    // Both steps come before the relationship is filed, so the smart pointer frees it if either of
    // them fails.
    if (!ReadEnds(node, *generalization, "specific", "general") ||
        !ReadId(node, generalization.get(), true))
        return false;
    // The sources in order of weight: the attribute of the node, then the tag of the record, then
    // "public". The tag is taken out even when the attribute wins.
    wxString visibilityText = generalization->TakeTaggedValue("__K_visibility");
    if (!visibility.empty())
        visibilityText = visibility;
    if (visibilityText.empty())
        visibilityText = wxS("public");
    generalization->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(visibilityText, kVersion));
    generalization->m_isPolymorphic = ParseXmiBool(generalization->TakeTaggedValue("__K_polymorphic"));
    generalization->SetDocumentation(generalization->TakeTaggedText("__K_documentation"));
    return ReadRelationship(node, generalization.release());
}

bool AX_XmiParserUML21::ReadInterfaceRealization(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1852);
        return false;
    }
    bool result = true;
    if (!HasType(node, "uml:InterfaceRealization", "Error parsing generalization", result))
        return result;
    const wxString name = ReadValue(node, "name");
    wxString visibility = ReadValue(node, "visibility");
    if (visibility.empty())
        visibility = wxS("public");
    // The kind has to be Realization before ReadId runs, because ApplyMetaElement then stores the
    // stereotype directly instead of letting it change the element.
    std::unique_ptr<MGeneralization> realization(NewIdentified<MGeneralization>(MKind::Realization, wxString()));
    realization->SetName(name, true);
    realization->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(visibility, kVersion));
    if (!ReadEnds(node, *realization, "implementingClassifier", "contract") ||
        !ReadId(node, realization.get(), true))
        return false;
    realization->m_isPolymorphic = ParseXmiBool(realization->TakeTaggedValue("__K_polymorphic"));
    realization->SetDocumentation(realization->TakeTaggedText("__K_documentation"));
    return ReadRelationship(node, realization.release());
}

bool AX_XmiParserUML21::ReadDependency(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1909);
        return false;
    }
    bool result = true;
    if (!HasType(node, "uml:Dependency", "Error parsing dependency", result))
        return result;
    const wxString name = ReadValue(node, "name");
    // Held as the base type, so that a link can take the place of the dependency further down.
    std::unique_ptr<MDirectedRelationship> relationship(NewIdentified<MDependency>());
    relationship->SetName(name, true);
    relationship->m_visibility =
        static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
    if (!ReadEnds(node, *relationship, "supplier", "client") ||
        !ReadId(node, relationship.get(), true))
        return false;
    relationship->SetDocumentation(relationship->TakeTaggedText("__K_documentation"));
    // The tool tag tells a link from a dependency; it is known as soon as the
    // id is read, so the link takes the dependency's place before anything is
    // filed.
    if (relationship->TakeTaggedValue("__K_linktype") == wxS("link")) {
        auto link = std::make_unique<MLink>(name);
        // The link receives what was read so far, uuid and ends included, and its kind is set
        // after the assignment so that the dependency's kind does not remain.
        link->Assign(*relationship);
        link->m_kind = MKind::Link;
        relationship = std::move(link);
    }
    return ReadRelationship(node, relationship.release());
}

// Receives both the association and the nodes of its ends. The ends come back here through the
// dispatch table while the children of the association are read, and are sent on to
// ReadAssociationEnd.
bool AX_XmiParserUML21::ReadAssociation(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(1973);
        return false;
    }
    // The type names are 7-bit, so the bytes of the file compare as its text.
    const std::string_view type = TypeOf(node);
    const bool communicationPath = type == "uml:CommunicationPath";
    if (type == "uml:Association" || communicationPath) {
        auto association = std::make_unique<MAssociation>(MKind::Association, wxString());
        association->m_name = ReadField(node, "name");
        association->m_visibility =
            static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
        association->m_isLeaf = ParseXmiBoolUtf8(ReadWordUtf8(node, "isLeaf"));
        association->m_isAbstract = ParseXmiBoolUtf8(ReadWordUtf8(node, "isAbstract"));
        association->m_isDerived = ParseXmiBoolUtf8(ReadWordUtf8(node, "isDerived"));
        if (!ReadId(node, association.get(), true))
            return false;
        // Starts the numbering of the ends for this association; ReadAssociationEnd counts on from
        // it.
        m_associationEndCounter = 0;
        const bool ok = ReadChildren(node, association.get(), false);
        association->SetDocumentation(association->TakeTaggedText("__K_documentation"));
        if (communicationPath)
            association->m_kind = MKind::CommunicationPath;
        // Filed once its ends are in place, so that it is registered with them.
        return FileElement(association.release(), node) && ok;
    }
    // This node makes no end; ends are created from the nodes that own them.
    if (node->IsNamed("memberEnd"))
        return true;
    if (node->IsNamed("ownedEnd") || node->IsNamed("navigableOwnedEnd"))
        return ReadAssociationEnd(node);
    if (Task().foreign)
        return true;
    SetError("Error parsing association", node);
    return false;
}

bool AX_XmiParserUML21::ReadAssociationEnd(const AX_XmlNode* node)
{
    MElement* context = Context();
    if (!context || (context->m_kind != MKind::Association &&
                     context->m_kind != MKind::CommunicationPath)) {
        if (context)
            SetError("type mismatch - " + context->GetKindName(), node);
        return false;
    }
    auto* association = static_cast<MAssociation*>(context);
    MText type = ReadField(node, "type");
    MapUuid(type);
    std::unique_ptr<MAssociationEnd> end(NewIdentified<MAssociationEnd>(wxString()));
    end->m_name = ReadField(node, "name");
    end->m_navigable = node->IsNamed("navigableOwnedEnd");
    end->m_visibility = static_cast<unsigned char>(ParseXmiVisibilityUtf8(ReadWordUtf8(node, "visibility"), kVersionUtf8));
    end->m_changeability = static_cast<unsigned char>(ParseXmiChangeabilityUtf8(ReadWordUtf8(node, "isReadonly"), kVersionUtf8));
    end->m_isOrdered = ParseXmiBoolUtf8(ReadWordUtf8(node, "isOrdered"));
    end->m_isDerived = ParseXmiBoolUtf8(ReadWordUtf8(node, "isDerived"));
    end->m_isDerivedUnion = ParseXmiBoolUtf8(ReadWordUtf8(node, "isDerivedUnion"));
    end->m_ownerScope = ParseXmiOwnerScopeUtf8(ReadWordUtf8(node, "isStatic"), kVersionUtf8) ? 1 : 0;
    end->m_aggregation = static_cast<unsigned char>(ParseXmiAggregationUtf8(ReadWordUtf8(node, "aggregation"), kVersionUtf8));
    end->SetTypeUuid(type, false);
    if (!ReadId(node, end.get(), true))
        return false;
    const bool ok = ReadChildren(node, end.get(), false);
    end->SetDocumentation(end->TakeTaggedText("__K_documentation"));
    end->m_generate = ParseXmiBoolDefaultTrue(end->TakeTaggedValue("__K_generate"));
    end->m_codeType = end->TakeTaggedText("__K_codetype");
    if (ParseXmiBool(end->TakeTaggedValue("__K_novisibility")))
        end->m_visibility = 0;
    if (wxString multiplicity = end->TakeTaggedText("__K_multiplicity"); !multiplicity.empty())
        end->m_multiplicity = multiplicity;
    if (m_associationEndCounter == 0)
        association->SetEnd1(*end);
    else if (m_associationEndCounter == 1)
        association->SetEnd2(*end);
    else
        association->AddOwned(end.release());
    ++m_associationEndCounter;
    return ok;
}

// --- profile ---

bool AX_XmiParserUML21::ReadProfile(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(3141);
        return false;
    }
    if (node->GetAttribute("xmi:type") != wxS("uml:Profile"))
        return true;
    MElement* holder = Context();
    if (!holder)
        return false;
    AutoUuidOff noUuid;
    // A temporary element that lets ReadId work out the profile's uuid, renames included. Only the
    // uuid is used, and the actor is not filed.
    MActor scratch;
    if (!ReadId(node, &scratch, true))
        return true;
    // The profile makes no element of its own; the element that holds it remembers the profile's
    // uuid.
    holder->m_auxUuid = scratch.m_uuid;
    MContainer* owner = FindOwner(static_cast<MElement*>(PeekObject(m_owners, 0)), holder);
    if (!owner)
        return false;
    // The contents of the profile go to the container found for the holder, so that container
    // becomes both owner and context. The two pops below match these pushes.
    PushObject(m_owners, owner);
    PushObject(m_contexts, owner);
    m_boundRead = false;
    bool ok = true;
    for (const AX_XmlNode* child = node->GetFirstChild(); child && ok; child = child->GetNext())
        ok = ReadElement(child);
    PopObject(m_contexts);
    PopObject(m_owners);
    return true;
}

// Builds the index from uuid to metadata record. A document without an extension of this program,
// or one without records, simply leaves the index empty, and the elements then keep their plain
// attributes.
bool AX_XmiParserUML21::ReadProfileContainer(const AX_XmlNode* node)
{
    if (!node) {
        SetNullNodeError(3176);
        return false;
    }
    // The extension is a sibling of the model node, not a child, so the search runs along the top
    // level.
    const AX_XmlNode* extension = node;
    while (extension && !extension->IsNamed("xmi:Extension"))
        extension = extension->GetNext();
    if (!extension || extension->GetAttribute("extender") != wxS("Korvanta"))
        return true;
    const AX_XmlNode* container = extension->GetFirstChild();
    // The container is accepted only as the first child of the extension.
    if (!container || !container->IsNamed("profileContainer"))
        return true;
    // Room for every child, records or not: counting them reads no name, so
    // this walk touches only the nodes.
    std::size_t count = 0;
    for (const AX_XmlNode* meta = container->GetFirstChild(); meta; meta = meta->GetNext())
        ++count;
    m_metaRecords.Reserve(count);
    // ReadChildren needs the container later, to give back records in it that have been used.
    m_recordContainer = container;
    if (MModel* model = MModel::Current())
        model->Reserve(count);
    // Renames made before the records are indexed are applied to the keys here. Those made during
    // the read come too late for this, which is why ApplyMetaElement also searches by the
    // document's id.
    const bool mapped = !Task().uuidMap.empty();
    for (const AX_XmlNode* meta = container->GetFirstChild(); meta; meta = meta->GetNext()) {
        if (!meta->IsNamed("metaElement"))
            continue;
        // A later record of the same uuid replaces the earlier one.
        const std::string_view id = meta->FindAttribute("xmi:idref").value_or(std::string_view());
        if (!mapped) {
            m_metaRecords.Add(id, meta);
            continue;
        }
        wxString uuid = Utf8ToLatin1(id);
        MapUuid(uuid);
        m_metaRecords.Add(uuid, meta);
    }
    return true;
}

// Replaces `tags` with the contents of one record: first the type, then one tagged value for each
// "data" or "tagged" child. Other children are passed over.
void AX_XmiParserUML21::ReadMetaTags(const AX_XmlNode* record, TaggedValueList& tags) const
{
    tags.clear();
    // Names and values go from the tree's bytes straight into the fields of
    // the tagged values; only a value that may carry the show mark is read
    // into a text first.
    MText type = Utf8ToText(record->FindAttribute("ktype").value_or(std::string_view()));
    // The type goes in before the children are read, so it is the first tag. ReadOperation keeps
    // to the same order when it puts a type back.
    if (!type.empty())
        AddMetaTag(tags, MText::FromUtf8("__K_type", 8), std::move(type), false);
    for (const AX_XmlNode* data = record->GetFirstChild(); data; data = data->GetNext()) {
        if (!data->IsNamed("data") && !data->IsNamed("tagged"))
            continue;
        const std::string_view bytes = data->FindAttribute("value").value_or(std::string_view());
        bool show = false;
        MText value;
        // Only a value holding the mark can end with it.
        if (bytes.find("{show}") != std::string_view::npos) {
            AssignUtf8(m_tagValue, bytes);
            m_tagValue.Trim(true);
            if (m_tagValue.EndsWith(wxS("{show}"))) {
                show = true;
                m_tagValue.RemoveLast(6);
                value = m_tagValue;
            } else {
                // The mark stood in the middle, as in "{show} all ", so the value is taken from
                // the original bytes again, with the blanks that the trimming removed.
                value = Utf8ToText(bytes);
            }
        } else {
            value = Utf8ToText(bytes);
        }
        AddMetaTag(tags, Utf8ToText(data->FindAttribute("tag").value_or(std::string_view())), std::move(value),
                   show);
    }
}
