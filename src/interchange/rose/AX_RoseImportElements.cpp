// The element side of the Rose import: which petal objects become which model
// elements, what their properties do, and where each element is filed when its
// object ends.

#include "interchange/rose/AX_RoseImport.h"

#include "model/AX_TagPacker.h"
#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramItem.h"
#include "model/MDirectedRelationship.h"
#include "model/MGeneralization.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"

namespace {

using Kind = PetalToken::Kind;

// A null element counts as no match, so callers can pass the result of a look-up or of PeekOwner
// without testing it first.
bool IsClassOrInterface(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// Null gives false here too. LeaveOutTransitionsWithoutTarget relies on that: a target that cannot
// be found is treated like a target of the wrong kind.
bool IsKind(const MElement* element, MElementKind kind)
{
    return element && element->m_kind == kind;
}

// Rose's own names of the three top packages.
wxString PackageName(const wxString& name)
{
    // The names must match exactly, and a package with another name keeps it. MakeElement tests a
    // SubSystem against "Component View" before this mapping, so that test has to use the petal
    // name and not "ImplView".
    if (name == wxS("Use Case View"))
        return "UseCaseView";
    if (name == wxS("Logical View"))
        return "DesignView";
    if (name == wxS("Component View"))
        return "ImplView";
    return name;
}

// Pseudostate sub-kinds of the "type" words of a state.
int PseudoStateSubKind(const wxString& type)
{
    if (type == wxS("StartState"))
        return 0;
    if (type == wxS("EndState"))
        return 6;
    if (type == wxS("History"))
        return 1;
    if (type == wxS("HistoryAll"))
        return 2;
    // A negative result means a word that makes no pseudostate. Zero is a valid sub-kind, that of
    // "StartState", so callers must test the sign and not the truth of the result.
    return -1;
}

// Diagram kinds of the petal diagram classes.
struct DiagramRow
{
    // Plain characters allow the table to be constexpr; MakeElement turns the words into wxString
    // keys once, on first use.
    const char* classWord;
    // The number is handed to MDiagram unchanged. AttachElement also tests for 8, the row of
    // "InteractionDiagram", so a change to that row has to be made there as well.
    int kind;
};
constexpr DiagramRow kDiagrams[] = {
    {"ClassDiagram", 1}, {"UseCaseDiagram", 12}, {"InteractionDiagram", 8},
    {"State_Diagram", 13}, {"Module_Diagram", 3},
};

// The element properties the import reads.
enum class ElementProperty
{
    // A property that lands here is accepted without effect: SetElementProperty still returns
    // true, so an unknown name does not stop the import.
    Other,
    Quid,
    Stereotype,
    Quidu,
    Type,
    Condition,
    FileName,
    InitialValue,
    Static,
    Derived,
    Result,
    // Two spellings lead here, "opExportControl" and "exportControl", so operations and other
    // elements share one branch.
    ExportControl,
    Concurrency,
    Abstract,
    // This is the one property matched without regard to case, which is why it is missing from the
    // map. The test for 11 letters comes first and spares most other names the slower comparison.
    Cardinality,
    Label,
    Containment,
    IsPrincipal,
    IsAggregate,
    IsNavigable,
    Documentation,
    Multi,
    Direction,
    Synchronization,
    MechanismRef,
    Zoom,
};

// Apart from the cardinality word, names are matched with their case: "Containment" is found and
// "containment" is not. The map is built on the first call and kept.
ElementProperty ElementPropertyOf(const wxString& name)
{
    // One look-up per property instead of a comparison with every name.
    static const std::unordered_map<wxString, ElementProperty> s_properties = {
        {"quid", ElementProperty::Quid},
        {"stereotype", ElementProperty::Stereotype},
        {"quidu", ElementProperty::Quidu},
        {"type", ElementProperty::Type},
        {"condition", ElementProperty::Condition},
        {"file_name", ElementProperty::FileName},
        {"initv", ElementProperty::InitialValue},
        {"static", ElementProperty::Static},
        {"derived", ElementProperty::Derived},
        {"result", ElementProperty::Result},
        {"opExportControl", ElementProperty::ExportControl},
        {"exportControl", ElementProperty::ExportControl},
        {"concurrency", ElementProperty::Concurrency},
        {"abstract", ElementProperty::Abstract},
        {"label", ElementProperty::Label},
        {"Containment", ElementProperty::Containment},
        {"is_principal", ElementProperty::IsPrincipal},
        {"is_aggregate", ElementProperty::IsAggregate},
        {"is_navigable", ElementProperty::IsNavigable},
        {"documentation", ElementProperty::Documentation},
        {"multi", ElementProperty::Multi},
        {"dir", ElementProperty::Direction},
        {"synchronization", ElementProperty::Synchronization},
        {"mechanism_ref", ElementProperty::MechanismRef},
        {"zoom", ElementProperty::Zoom},
    };
    if (const auto found = s_properties.find(name); found != s_properties.end())
        return found->second;
    // The type word of a cardinality value item, written either way.
    if (name.length() == 11 && name.IsSameAs(wxS("cardinality"), false))
        return ElementProperty::Cardinality;
    return ElementProperty::Other;
}

// The petal classes that make elements, by their own names.
enum class PetalClass
{
    // Diagram classes give this value as well. MakeElement looks them up by their word in a second
    // map, built from kDiagrams, after all other classes have been tried.
    Other,
    Class_Category,
    SubSystem,
    Link,
    Role,
    Parameter,
    action,
    Event,
    Message,
    ClassAttribute,
    Operation,
    Class,
    Class_Utility,
    Parameterized_Class,
    Instantiated_Class,
    UseCase,
    Realize_Relationship,
    Inheritance_Relationship,
    Dependency_Relationship,
    Uses_Relationship,
    Visibility_Relationship,
    Module_Visibility_Relationship,
    Association,
    Mechanism,
    Object,
    State_Machine,
    State,
    Decision,
    State_Transition,
    module,
};

// The look-up respects case, so "action" and "module" are found only in lower case. The
// enumerators repeat the petal spelling, which explains their mixed style.
PetalClass PetalClassOf(const wxString& classWord)
{
    // One look-up per object instead of a comparison with every class.
    static const std::unordered_map<wxString, PetalClass> s_classes = {
        {"Class_Category", PetalClass::Class_Category},
        {"SubSystem", PetalClass::SubSystem},
        {"Link", PetalClass::Link},
        {"Role", PetalClass::Role},
        {"Parameter", PetalClass::Parameter},
        {"action", PetalClass::action},
        {"Event", PetalClass::Event},
        {"Message", PetalClass::Message},
        {"ClassAttribute", PetalClass::ClassAttribute},
        {"Operation", PetalClass::Operation},
        {"Class", PetalClass::Class},
        {"Class_Utility", PetalClass::Class_Utility},
        {"Parameterized_Class", PetalClass::Parameterized_Class},
        {"Instantiated_Class", PetalClass::Instantiated_Class},
        {"UseCase", PetalClass::UseCase},
        {"Realize_Relationship", PetalClass::Realize_Relationship},
        {"Inheritance_Relationship", PetalClass::Inheritance_Relationship},
        {"Dependency_Relationship", PetalClass::Dependency_Relationship},
        {"Uses_Relationship", PetalClass::Uses_Relationship},
        {"Visibility_Relationship", PetalClass::Visibility_Relationship},
        {"Module_Visibility_Relationship", PetalClass::Module_Visibility_Relationship},
        {"Association", PetalClass::Association},
        {"Mechanism", PetalClass::Mechanism},
        {"Object", PetalClass::Object},
        {"State_Machine", PetalClass::State_Machine},
        {"State", PetalClass::State},
        {"Decision", PetalClass::Decision},
        {"State_Transition", PetalClass::State_Transition},
        {"module", PetalClass::module},
    };
    const auto found = s_classes.find(classWord);
    return found == s_classes.end() ? PetalClass::Other : found->second;
}

} // namespace

// --- translations ---

wxString AX_RoseImport::LineFeedText(const wxString& value)
{
    // Text without a carriage return needs no replacement and is returned at once. Otherwise only
    // the pair is changed: a carriage return that stands alone stays in the text.
    if (value.find('\r') == wxString::npos)
        return value;
    wxString text = value;
    text.Replace(wxS("\r\n"), wxS("\n"));
    return text;
}

// A word other than these three gives 0. That differs from a missing property: MakeElement starts
// attributes and operations with 3, the code of "Private", and they keep it if the file says
// nothing.
int AX_RoseImport::ExportControlCode(const wxString& value)
{
    if (value == wxS("Public"))
        return 1;
    if (value == wxS("Protected"))
        return 2;
    if (value == wxS("Private"))
        return 3;
    return 0;
}

// "Active" has no code of its own and gives 0; SetElementProperty recognises that word separately
// and sets m_isActive for it.
int AX_RoseImport::ConcurrencyCode(const wxString& value)
{
    if (value == wxS("Guarded"))
        return 1;
    if (value == wxS("Synchronous"))
        return 2;
    return 0;
}

// Only the upper-case word counts as true. An empty value or another spelling reads as false.
bool AX_RoseImport::IsTrueText(const wxString& value)
{
    return value == wxS("TRUE");
}

// The words are compared before trimming, so only exact ones are translated. "TRUE" and "FALSE"
// become empty text, which ApplyStereotype takes as no stereotype at all.
wxString AX_RoseImport::MapStereotype(const wxString& value)
{
    wxString result = value;
    if (value == wxS("Interface"))
        result = "interface";
    else if (value == wxS("Actor"))
        result = "actor";
    else if (value == wxS("TRUE") || value == wxS("FALSE"))
        result.clear();
    return result.Trim(true).Trim(false);
}

// Only these four forms are rewritten, for example "0..n" to "0..*". A range such as "2..5" passes
// through with nothing but its outer blanks removed.
wxString AX_RoseImport::MapMultiplicity(const wxString& value)
{
    wxString result = value;
    if (value == wxS("1..1"))
        result = "1";
    else if (value == wxS("0..n"))
        result = "0..*";
    else if (value == wxS("1..n"))
        result = "1..*";
    else if (value == wxS("n"))
        result = "*";
    return result.Trim(true).Trim(false);
}

// --- objects ---

wxString AX_RoseImport::PeekStereotype()
{
    // Looks ahead over the object's plain properties (name, value) up to its
    // first nested item; nothing moves and no line is counted.
    AX_PetalTokenizer& tokens = m_reader.Tokens();
    // MakeElement has to choose between MActor and MClass before the properties are read, because
    // the C++ type of an element cannot change afterwards. The mark lets it see the stereotype
    // early and still leaves all tokens for the normal reading.
    const AX_PetalTokenizer::Mark mark = tokens.GetMark();
    wxString stereotype;
    // Each round takes one name and one value. For quid "A" followed by stereotype "Actor", the
    // first round discards a pair and the second ends the loop with "Actor".
    while (tokens.PeekKind() == Kind::Text) {
        const wxString name = tokens.NextToken();
        if (tokens.PeekKind() != Kind::Text)
            break;
        const wxString value = tokens.NextToken();
        if (name == wxS("stereotype")) {
            stereotype = value;
            break;
        }
    }
    // Both breaks and the normal end of the loop arrive here, so the position is restored on every
    // path. The returned text is the raw petal word, which is why MakeElement compares it with
    // "Actor" and not with the mapped "actor".
    tokens.SetMark(mark);
    return stereotype;
}

// Makes the element for an object that has just begun, as a child of the innermost open element. A
// result without an element is normal: the object may be of no interest, or MakeElement may have
// stored its name in the parent. The new element stays with the importer until FinishObject files
// it.
PetalStart AX_RoseImport::StartObject(const wxString& classWord, const wxString& rawName)
{
    MElement* parent = m_reader.PeekOwner(0);
    if (!parent) {
        m_reader.AddLogLine("Object '" + classWord + "', meta element points to NULL!", true);
        return {};
    }
    // The prefix marks a placeholder name: "$UNNAMED$12" becomes an empty name, so the placeholder
    // does not show up in the model.
    const wxString name = rawName.StartsWith(wxS("$UNNAMED$")) ? wxString() : rawName;
    PetalStart start;
    start.element = MakeElement(classWord, name, parent, start.kind);
    MElement* made = start.element;
    if (!made) {
        CountPassedOver(classWord, parent);
        return start;
    }
    // SetQuid compares its element with this pointer. As soon as a nested object starts, the
    // pointer names that one, and the outer element no longer counts as fresh.
    m_freshElement = made;
    // The owner is filled in only where the making of the element left it empty. It names the
    // parent in the petal file; AttachElement may still file the element in a container further
    // out.
    if (made->m_ownerUuid.empty() && !parent->m_uuid.empty())
        made->m_ownerUuid = parent->m_uuid;

    if (m_mergeTarget && made->m_kind == MKind::Package) {
        // The first package of the file stands for the target package: the
        // target takes over its fields and is read in its place. It keeps its
        // own place and uuid, so what the model knows of it stays valid.
        MPackage* target = m_mergeTarget;
        // Cleared before anything else, so that only one package of the file is merged and later
        // ones are made in the ordinary way.
        m_mergeTarget = nullptr;
        const wxString owner = target->GetOwnerUuid();
        const wxString uuid = target->GetUuid();
        wxString unitFile;
        // The tag has to be read before Assign, which copies the fields of the file's package over
        // those of the target. The result tells a missing tag from an empty one, so no tag is set
        // where none was.
        const bool namesUnit = target->GetTag(wxS("old_filename"), unitFile);
        // The qualified call runs the copy of MElement alone and not an override in a derived
        // class, so it is the element part of the target that is replaced.
        target->MElement::Assign(*made);
        target->m_ownerUuid = owner;
        target->m_uuid = uuid;
        if (namesUnit)
            target->SetTag(wxS("old_filename"), unitFile);
        Destroy(Release(made));
        // Membership in this set has two effects: SetQuid leaves the uuid of the target alone, and
        // FinishObject does not file the package a second time.
        m_merged.insert(target);
        start.element = target;
    }
    return start;
}

// Chooses the element by the petal class and by what kind of element is open around it. Null means
// that no element is made, either because the class is passed over or because its name went into
// the parent. The order of the tests matters: packages and links come first, then parents that are
// no containers, then the rest.
MElement* AX_RoseImport::MakeElement(const wxString& classWord, const wxString& name, MElement* parent,
                                     PetalMade& kind)
{
    kind = PetalMade::Element;
    const int parentKind = parent->m_kind;
    const PetalClass word = PetalClassOf(classWord);
    if ((word == PetalClass::Class_Category || (word == PetalClass::SubSystem && name == wxS("Component View"))) &&
        parentKind == MKind::Package)
        return Adopt(std::make_unique<MPackage>(PackageName(name)));
    // Tested before the split on IsContainer, so a link is made whether or not its object is a
    // container. The object becomes the source here; the target follows with the quidu property,
    // and messages take both from the link.
    if (word == PetalClass::Link && parentKind == MKind::Object) {
        auto link = std::make_unique<MLink>(name);
        link->m_sourceUuid = parent->GetUuid();
        return Adopt(std::move(link));
    }

    // Every path in this block returns. Below it the parent is therefore known to be a container,
    // which the later branches do not test again.
    if (!parent->IsContainer()) {
        if (word == PetalClass::Role && parentKind == MKind::Association) {
            auto end = std::make_unique<MAssociationEnd>(name);
            end->m_associationUuid = parent->GetUuid();
            return Adopt(std::move(end));
        }
        if (word == PetalClass::Parameter && parentKind == MKind::Operation)
            return Adopt(std::make_unique<MParameter>(name));
        // An action is no element of its own: its name becomes the effect of the open transition,
        // just as the name of an Event becomes its trigger. Null tells the caller that there is
        // nothing to file.
        if (word == PetalClass::action && parentKind == MKind::Transition) {
            static_cast<MTransition*>(parent)->m_effect = name;
            return nullptr;
        }
        if (word == PetalClass::Event && parentKind == MKind::Transition) {
            static_cast<MTransition*>(parent)->m_trigger = name;
            return nullptr;
        }
        if (word == PetalClass::Message && parentKind == MKind::Link)
            return Adopt(std::make_unique<MMessage>(MKind::Message, name));
        // Inside a diagram the class word is not interpreted here. MakeRecord decides which record
        // it makes and can change the kind.
        if (parentKind == MKind::Diagram)
            return MakeRecord(classWord, kind);
        return nullptr;
    }

    // The members of classes, the most frequent objects, are tested first.
    if (word == PetalClass::ClassAttribute && IsClassOrInterface(parent)) {
        auto attribute = std::make_unique<MAttribute>(name);
        // This is the code ExportControlCode gives for "Private". It stands unless an export
        // control property follows.
        attribute->m_visibility = 3;
        return Adopt(std::move(attribute));
    }
    if (word == PetalClass::Operation && IsClassOrInterface(parent)) {
        auto operation = std::make_unique<MOperation>(name);
        operation->m_visibility = 3;
        return Adopt(std::move(operation));
    }
    if (word == PetalClass::Class) {
        if (PeekStereotype() == wxS("Actor"))
            return Adopt(std::make_unique<MActor>(name));
        return Adopt(std::make_unique<MClass>(MKind::Class, name));
    }
    if (word == PetalClass::Class_Utility) {
        auto utility = std::make_unique<MClass>(MKind::Class, name);
        utility->SetStereotype("utility");
        return Adopt(std::move(utility));
    }
    if (word == PetalClass::Parameterized_Class || word == PetalClass::Instantiated_Class)
        return Adopt(std::make_unique<MClass>(MKind::Class, name));
    if (word == PetalClass::Parameter && IsClassOrInterface(parent))
        return Adopt(std::make_unique<MParameter>(name));
    if (word == PetalClass::UseCase)
        return Adopt(std::make_unique<MUseCase>(name));
    if (word == PetalClass::Realize_Relationship || word == PetalClass::Inheritance_Relationship) {
        const bool realize = word == PetalClass::Realize_Relationship;
        auto relationship =
            std::make_unique<MGeneralization>(realize ? MKind::Realization : MKind::Generalization, name);
        relationship->m_sourceUuid = parent->GetUuid();
        // Remembers that a relationship names this uuid as its source. If the parent's quid comes
        // later and changes the uuid, SetQuid sees from this set that the change has to be
        // recorded for FollowRenamedSources.
        m_sourceUuids.insert(TextKey(parent->GetUuid()));
        return Adopt(std::move(relationship));
    }
    if (word == PetalClass::Dependency_Relationship || word == PetalClass::Uses_Relationship ||
        word == PetalClass::Visibility_Relationship || word == PetalClass::Module_Visibility_Relationship) {
        auto dependency = std::make_unique<MDependency>(name);
        dependency->m_sourceUuid = parent->GetUuid();
        m_sourceUuids.insert(TextKey(parent->GetUuid()));
        return Adopt(std::move(dependency));
    }
    if (word == PetalClass::Association) {
        // These three members carry state from one role to the next within an association. They
        // are reset here so that nothing from the previous association influences this one.
        m_compositeDefault = true;
        m_principalEnd = false;
        m_firstEnd = nullptr;
        return Adopt(std::make_unique<MAssociation>(MKind::Association, name));
    }
    if (word == PetalClass::Mechanism) {
        kind = PetalMade::Collaboration;
        return Adopt(std::make_unique<MCollaboration>(name));
    }
    if (word == PetalClass::Object)
        return Adopt(std::make_unique<MObject>(name));
    if (word == PetalClass::State_Machine) {
        if (parentKind == MKind::State)
            return nullptr;  // its properties and states belong to the state
        return Adopt(std::make_unique<MStateMachine>(name));
    }
    if (word == PetalClass::State)
        return Adopt(std::make_unique<MState>(name));
    if (word == PetalClass::Decision) {
        // The class word alone settles that this is a pseudostate, so it is made as one at once. A
        // State has to wait for its type property and is converted only when its object ends.
        auto choice = std::make_unique<MPseudoState>(5, name);
        choice->SetTag(wxS("____k_pseudo"), "Decision");
        return Adopt(std::move(choice));
    }
    if (word == PetalClass::State_Transition) {
        auto transition = std::make_unique<MTransition>();
        transition->SetName(name, true);
        // The state around the transition is its source. AttachElement refuses the transition if
        // that parent turns out to be neither a state nor a pseudostate.
        transition->m_sourceUuid = parent->GetUuid();
        m_sourceUuids.insert(TextKey(parent->GetUuid()));
        return Adopt(std::move(transition));
    }
    if (word == PetalClass::module)
        return Adopt(std::make_unique<MComponent>(name));
    // Built once from kDiagrams, so a new diagram class needs only a row there. A word missing
    // here too makes no element.
    static const std::unordered_map<wxString, int> s_diagramKinds = [] {
        std::unordered_map<wxString, int> kinds;
        for (const DiagramRow& row : kDiagrams)
            kinds.emplace(wxString::FromAscii(row.classWord), row.kind);
        return kinds;
    }();
    if (const auto found = s_diagramKinds.find(classWord); found != s_diagramKinds.end()) {
        kind = PetalMade::Diagram;
        return Adopt(std::make_unique<MDiagram>(found->second, name));
    }
    return nullptr;
}

// --- properties ---

bool AX_RoseImport::SetProperty(const wxString& name, const wxString& value)
{
    MElement* element = m_reader.PeekOwner(0);
    if (!element) {
        m_reader.AddLogLine("Property '" + name + "', meta element points to NULL!", true);
        return false;
    }
    // Label mode is tested before the kind of the element: while it lasts, properties belong to
    // the label even though the element on top is a record or a model element.
    if (m_reader.InLabelMode())
        return SetLabelProperty(name, value);
    if (element->m_kind == MKind::DiagramElement || element->m_kind == MKind::DiagramLine)
        return SetRecordProperty(static_cast<MDiagramItem*>(element), name, value);
    return SetElementProperty(element, name, value);
}

// Turns a reference into a uuid, whether or not the element has been read yet. If an attribute
// names class Q before Q is defined, Q gets uuid U here; when the class arrives, SetQuid finds the
// entry and gives the class U, so the reference is already right.
wxString AX_RoseImport::MapQuid(const wxString& quid, const wxString& fresh)
{
    // The key is inserted and tested in one step. A quid seen before returns the uuid it already
    // has, so repeated references agree.
    const auto [entry, added] = m_quids.try_emplace(TextKey(quid));
    if (!added)
        return entry->second.uuid.ToString();
    const wxString uuid = m_remap->UuidForNew(quid, fresh);
    entry->second.uuid = uuid;
    return uuid;
}

// Zero in definedIn means that the quid has only been referred to so far. A definition from an
// earlier file is noted with its file number before it is overwritten. The address of the entry is
// kept, so entries of m_quids must stay in place while m_takenOver is in use.
void AX_RoseImport::MarkDefined(QuidEntry& entry)
{
    if (entry.definedIn != 0 && entry.definedIn != m_file)
        m_takenOver.emplace_back(&entry, entry.definedIn);
    entry.definedIn = m_file;
}

// Ties the quid to its element and settles the element's uuid. Three cases are kept apart: a
// merged package keeps its own uuid, a second definition in the same file gets a new one, and
// otherwise the element takes the uuid of the entry, which earlier references may have fixed.
void AX_RoseImport::SetQuid(MElement* element, const wxString& quid)
{
    // Set before anything can be logged, so that log lines written from here on can name this
    // quid.
    m_reader.SetLastQuid(quid);
    const auto [found, added] = m_quids.try_emplace(TextKey(quid));
    QuidEntry& entry = found->second;
    if (m_merged.count(element) > 0) {
        // A package that stands for the file's package keeps its uuid; the
        // quid leads to it.
        entry.uuid = element->m_uuid;
        MarkDefined(entry);
        return;
    }
    // Kept because the children and relationships already filed may still name this uuid after the
    // element has received another.
    const wxString before = element->GetUuid();
    // The uuid the element was made with has not been handed out yet while
    // its own object is the last one started: a quid that needs a new uuid
    // takes that one.
    const bool fresh = element == m_freshElement;
    // From here on the uuid is in use, so it must not be offered for a second quid.
    m_freshElement = nullptr;
    // Only a definition in the same file counts as a duplicate. One from another file goes to the
    // other branch and takes over the uuid the entry already has.
    if (entry.definedIn == m_file) {
        // Two definitions of one quid must not give two elements one uuid:
        // references lead to the first, the second gets a uuid of its own.
        element->NewUuid();
        m_reader.AddLogLine("Quid " + quid + " defined twice; the second element gets a new uuid", false);
    } else {
        MarkDefined(entry);
        // When a reference came first, the entry exists and its uuid must be kept. Only a quid
        // never seen before asks for one, and it offers the element's own uuid if that is still
        // unused.
        if (added)
            entry.uuid = m_remap->UuidForNew(quid, fresh ? before : wxString());
        if (!entry.uuid.empty())
            element->SetUuid(MText(entry.uuid));
    }
    // Two repairs are needed after a change. FollowNewUuid corrects what is filed under the
    // element itself; relationships that start at it but are filed in another container are
    // corrected later, by way of m_renamedSources.
    if (element->m_uuid != before) {
        FollowNewUuid(element, before);
        if (m_sourceUuids.count(TextKey(before)) > 0)
            m_renamedSources[before] = element->GetUuid();
    }
    // The pointer stays valid because AttachAssociationEnd moves ends into m_ends instead of
    // destroying them.
    if (element->m_kind == MKind::AssociationEnd)
        m_endMap[TextKey(quid)] = static_cast<MAssociationEnd*>(element);
}

void AX_RoseImport::FollowNewUuid(MElement* element, const wxString& before)
{
    // A quid that follows members, nested elements or relationships in the
    // file: what was filed under the element names it by its new uuid.
    const wxString& uuid = element->GetUuid();
    // Corrects the child and its parameters, but only where they still name the old uuid; a child
    // that names another owner is left as it is.
    const auto follow = [&](MElement* child) {
        if (child->m_ownerUuid == before)
            child->m_ownerUuid = uuid;
        for (auto& parameter : child->m_parameters)
            if (parameter->m_ownerUuid == before)
                parameter->m_ownerUuid = uuid;
    };
    // Attributes and operations are held in lists of the class, apart from the container lists
    // below, so both groups have to be walked.
    if (auto* cls = dynamic_cast<MClass*>(element)) {
        for (auto* list : {&cls->m_attributes, &cls->m_operations})
            for (auto& member : *list)
                follow(member.get());
    }
    for (auto& parameter : element->m_parameters)
        follow(parameter.get());
    if (element->IsContainer()) {
        auto* container = static_cast<MContainer*>(element);
        for (ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams,
                                &container->m_ports}) {
            for (MElement* child : *list) {
                follow(child);
                // A relationship filed in the element that starts at it names it twice, as owner
                // and as source, and both must change.
                if (auto* directed = dynamic_cast<MDirectedRelationship*>(child);
                    directed && directed->m_sourceUuid == before)
                    directed->m_sourceUuid = uuid;
            }
        }
    }
}

// Descends through members only and corrects the relationships of each container. The depth limit
// is the one the reader sets for nesting, so deep or circular membership cannot exhaust the stack.
void AX_RoseImport::FollowRenamedSources(MElement* element, int depth)
{
    // Relationships read before their source's quid start at its new uuid.
    if (!element->IsContainer() || depth > AX_PetalReader::kMaxNesting)
        return;
    auto* container = static_cast<MContainer*>(element);
    for (MElement* relationship : container->m_relationships) {
        auto* directed = dynamic_cast<MDirectedRelationship*>(relationship);
        if (!directed)
            continue;
        const auto renamed = m_renamedSources.find(directed->m_sourceUuid);
        if (renamed != m_renamedSources.end())
            directed->m_sourceUuid = renamed->second;
    }
    for (MElement* member : container->m_members)
        FollowRenamedSources(member, depth + 1);
}

void AX_RoseImport::ApplyStereotype(MElement* element, const wxString& value)
{
    const wxString stereotype = MapStereotype(value);
    // An empty value leaves an existing stereotype in place, such as the "utility" that
    // MakeElement gives to a Class_Utility.
    if (stereotype.empty())
        return;
    // A realize relationship is a realization whatever stereotype it carries;
    // giving it one through the relationship's own rule would make it a
    // generalization.
    if (element->m_kind == MKind::Realization)
        element->m_stereotype = stereotype;
    else
        element->SetStereotype(stereotype);
    // The kind is read only now, because setting a stereotype can change it, and the stereotype is
    // to be registered for the kind the element ends up with.
    m_model->GetRoot()->NewStereotype(stereotype, element->m_kind, wxString(), true);
}

// Stores one property in the element. A property that does not suit the kind of the element is
// ignored without a message, and the result is true in all cases, so no property handled here ends
// the import.
bool AX_RoseImport::SetElementProperty(MElement* element, const wxString& name, const wxString& value)
{
    const int kind = element->m_kind;
    switch (ElementPropertyOf(name)) {
    case ElementProperty::Quid:
        SetQuid(element, value);
        break;
    case ElementProperty::Stereotype:
        ApplyStereotype(element, value);
        break;
    case ElementProperty::Quidu:
        // The meaning of the reference depends on the element: the type of an end, attribute,
        // operation or parameter, the target of a relationship, the class of an object. All go
        // through MapQuid, so the element meant may come later in the file.
        if (kind == MKind::AssociationEnd) {
            element->SetTypeUuid(MapQuid(value), false);
        } else if (kind == MKind::Attribute || kind == MKind::Operation || kind == MKind::Parameter) {
            element->SetTypeUuid(MapQuid(value), true);
        } else if (kind == MKind::Generalization || kind == MKind::Realization || kind == MKind::Dependency ||
                   kind == MKind::Transition || kind == MKind::Link) {
            static_cast<MDirectedRelationship*>(element)->m_targetUuid = MapQuid(value);
        } else if (kind == MKind::Object) {
            static_cast<MObject*>(element)->m_classUuid = MapQuid(value);
        } else if (kind == MKind::Message || kind == MKind::SelfMessage || kind == MKind::ReturnMessage) {
            // The operation the message calls; twelve zeros name none.
            if (value != wxS("000000000000"))
                element->SetTypeUuid(MapQuid(value), true);
        }
        break;
    case ElementProperty::Type:
        if (kind == MKind::State) {
            // The word is only kept as a tag for now, because substates and transitions of the
            // state are still to come. BecomePseudoState acts on it once the object has ended.
            if (PseudoStateSubKind(value) >= 0)
                element->SetTag(wxS("____k_pseudo"), value);
        } else {
            // The text alone describes the type until a quidu read afterwards links it to an
            // element.
            element->m_typeText = value;
            element->SetTypeUuid(wxString(), true);
        }
        break;
    case ElementProperty::Condition:
        if (kind == MKind::Transition)
            static_cast<MTransition*>(element)->m_guard = value;
        break;
    case ElementProperty::FileName:
        if (kind == MKind::Package)
            element->SetTag(wxS("old_filename"), value);
        break;
    case ElementProperty::InitialValue:
        if (kind == MKind::Attribute)
            element->m_valueText = value;
        break;
    case ElementProperty::Static:
        // The export writes the flag for attributes, operations and
        // association ends: each reads it back, as a class does.
        if (IsClassOrInterface(element) || kind == MKind::Attribute || kind == MKind::Operation ||
            kind == MKind::AssociationEnd)
            element->m_ownerScope = IsTrueText(value) ? 1 : 0;
        break;
    case ElementProperty::Derived:
        element->m_isDerived = IsTrueText(value);
        break;
    case ElementProperty::Result:
        if (kind == MKind::Operation) {
            element->m_typeText = value;
            element->SetTypeUuid(wxString(), false);
        }
        break;
    case ElementProperty::ExportControl:
        element->m_visibility = static_cast<unsigned char>(ExportControlCode(value));
        break;
    case ElementProperty::Concurrency:
        if (IsClassOrInterface(element)) {
            element->m_concurrency = static_cast<unsigned char>(ConcurrencyCode(value));
            if (value == wxS("Active"))
                element->m_isActive = true;
        }
        break;
    case ElementProperty::Abstract:
        if (IsClassOrInterface(element) || kind == MKind::Operation)
            element->m_isAbstract = true;
        break;
    case ElementProperty::Cardinality:
        element->m_multiplicity = MapMultiplicity(value);
        break;
    case ElementProperty::Label:
        // Limited to relationships, so a label on another element does not overwrite the name
        // given at the start of its object.
        if (element->IsRelationship())
            element->SetName(value, true);
        break;
    case ElementProperty::Containment:
        // Works on the role being read and has to come before its is_aggregate property, which
        // uses the flag and then resets it.
        if (value == wxS("By Reference"))
            m_compositeDefault = false;
        break;
    case ElementProperty::IsPrincipal:
        // Used when the second role of the association ends, so the value that counts is the last
        // one read up to then.
        m_principalEnd = IsTrueText(value);
        break;
    case ElementProperty::IsAggregate:
        if (kind == MKind::AssociationEnd && IsTrueText(value)) {
            // Without a Containment property an aggregate end gets 2; after "By Reference" it gets
            // 1. The flag then returns to true, so the choice does not carry over to the other
            // role.
            static_cast<MAssociationEnd*>(element)->m_aggregation = m_compositeDefault ? 2 : 1;
            m_compositeDefault = true;
        }
        break;
    case ElementProperty::IsNavigable:
        if (kind == MKind::AssociationEnd && IsTrueText(value))
            static_cast<MAssociationEnd*>(element)->m_navigable = true;
        break;
    case ElementProperty::Documentation:
        if (kind == MKind::Diagram)
            element->SetTag("documentation", LineFeedText(value));
        else
            element->SetDocumentation(LineFeedText(value));
        break;
    case ElementProperty::Multi:
        if (kind == MKind::Object)
            element->m_multiplicity = IsTrueText(value) ? "*" : "";
        break;
    case ElementProperty::Synchronization:
        // A reply is drawn as one: it comes back as a return message.
        if (element->IsMessage() && value == wxS("Return"))
            element->SetTag(wxS("____k_return"), wxS("X"));
        break;
    case ElementProperty::Direction:
        // The direction can be applied only when the ends are copied from the link, so the word
        // waits in a tag for AttachMessage.
        if (element->IsMessage())
            element->SetTag(wxS("____k_swap"), value);
        break;
    case ElementProperty::MechanismRef:
        if (kind == MKind::Diagram)
            element->SetTag(wxS("____k_owneruuid"), value);
        break;
    case ElementProperty::Zoom:
        if (kind == MKind::Diagram) {
            long zoom = 0;
            // Accepts 11 to 139. Other numbers, and text that is no number, leave the diagram's
            // own zoom unchanged. A value of 75 is stored as inZoom 75, outZoom 40 and currZoom
            // 75.
            if (value.ToLong(&zoom) && zoom > 10 && zoom < 140) {
                AX_TagPacker packer;
                packer.AddInt("inZoom", static_cast<int>(zoom));
                packer.AddInt("outZoom", 40);
                packer.AddInt("currZoom", static_cast<int>(zoom));
                static_cast<MDiagram*>(element)->m_zoom = packer.Serialize();
            }
        }
        break;
    case ElementProperty::Other:
        break;
    }
    return true;
}

// --- attaching ---

bool AX_RoseImport::FinishObject(MElement* element)
{
    // The erase both tests and forgets the package, so the entry in m_merged lasts just as long as
    // its object is open.
    if (m_merged.erase(element) > 0)
        return true;  // it is in its place already
    // The ending element is still on the owner stack at position 0, so its parent is at 1.
    MElement* parent = m_reader.PeekOwner(1);
    if (element->m_kind == MKind::DiagramElement || element->m_kind == MKind::DiagramLine) {
        auto owned = Release(element);
        // A record makes sense only in a diagram; one found elsewhere is dropped without stopping
        // the import.
        if (!IsKind(parent, MKind::Diagram)) {
            Destroy(std::move(owned));
            return true;
        }
        // The record now belongs to m_records and not to the diagram. The finishing functions
        // receive it as a plain pointer and must not delete it.
        auto* record = static_cast<MDiagramItem*>(owned.release());
        m_records.emplace_back(record);
        if (record->m_kind == MKind::DiagramElement)
            FinishNodeRecord(record);
        else
            FinishLineRecord(record);
        return true;
    }
    if (!parent) {
        Destroy(Release(element));
        return true;
    }
    return AttachElement(element, parent);
}

// Files the element in its owner and hands over ownership. On false the importer still holds the
// element, whichever test failed, so the caller can report it, try another way or destroy it.
bool AX_RoseImport::AddToOwner(MElement* owner, MElement* element)
{
    if (!owner || !owner->IsContainer() || IsDiscarded(owner))
        return false;
    auto* container = static_cast<MContainer*>(owner);
    if (!container->CanOwn(element))
        return false;
    auto owned = Release(element);
    if (!container->AddOwned(element, true)) {
        // The element was released for the attempt and goes back among the pending ones, where a
        // later Release in ReportCannotAdd can find it again.
        m_pending.emplace(element, std::move(owned));
        return false;
    }
    // The container has the element now; without this call the smart pointer would delete it while
    // the container still points to it.
    owned.release();
    return true;
}

void AX_RoseImport::ReportCannotAdd(MElement* element, MElement* parent)
{
    wxString singular;
    wxString plural;
    ImportSummary::ElementKindWords(element->GetKindName(), singular, plural);
    CountLeftOut(singular, plural);
    m_reader.AddLogLine("Cannot add " + element->GetKindName() + " '" + element->GetName() + "' on " +
                            parent->GetKindName() + " '" + parent->GetScopedName() + "'",
                        false);
    // Must stay last, since the log line uses the name of the element. After this call the
    // caller's pointer is no longer valid.
    Destroy(Release(element));
}

void AX_RoseImport::AttachAssociationEnd(MAssociationEnd* end, MElement* association)
{
    // The importer keeps every end until the import ends: the role and end
    // maps name them, and the association holds copies.
    m_ends.push_back(Release(end));
    // The first role to end is only remembered. The association is given both ends when the second
    // one arrives, because their order depends on the principal flag.
    const auto first = m_roleMap.find(association->GetUuid());
    if (first == m_roleMap.end()) {
        m_roleMap[association->GetUuid()] = end;
        m_firstEnd = end;
        return;
    }
    auto* owner = static_cast<MAssociation*>(association);
    // If role A ends before role B, a set flag gives the order A, B; otherwise it is B, A. The
    // ends are copied here, so they must be complete, which holds because both objects have ended.
    if (m_principalEnd) {
        owner->SetEnd1(*first->second);
        owner->SetEnd2(*end);
    } else {
        owner->SetEnd1(*end);
        owner->SetEnd2(*first->second);
    }
}

bool AX_RoseImport::AttachMessage(MElement* message, MElement* parent, MElement* owner)
{
    auto* link = dynamic_cast<MLink*>(parent);
    if (!link)
        return false;
    auto* sent = static_cast<MMessage*>(message);
    // The link runs from its object to the supplier, and the message starts with the same ends.
    // The link's quidu must therefore be read before the message ends.
    sent->m_sourceUuid = link->m_sourceUuid;
    sent->m_targetUuid = link->m_targetUuid;
    // For a link from A to B, "ToClientFromSupplier" makes this a message from B to A. Other words
    // keep the direction of the link.
    if (message->TakeTaggedValue(wxS("____k_swap")) == wxS("ToClientFromSupplier"))
        std::swap(sent->m_sourceUuid, sent->m_targetUuid);
    const bool reply = !message->TakeTaggedValue(wxS("____k_return")).empty();
    // Equal ends win over the reply mark: a reply an object sends to itself becomes a self message
    // and not a return message.
    if (sent->m_sourceUuid == sent->m_targetUuid)
        sent->m_kind = MKind::SelfMessage;
    else
        sent->m_kind = reply ? MKind::ReturnMessage : MKind::Message;
    return AddToOwner(owner, message);
}

// Returns the element to go on with. If the state is converted, the old object is destroyed, so
// the caller must replace its pointer with the result.
MElement* AX_RoseImport::BecomePseudoState(MElement* state)
{
    wxString type;
    state->GetTag(wxS("____k_pseudo"), type);
    const int subKind = PseudoStateSubKind(type);
    if (subKind < 0)
        return state;
    auto pseudo = std::make_unique<MPseudoState>(subKind, wxString());
    pseudo->Assign(*state);
    // Assign has just copied the fields of the state, so the kind and the sub-kind are set again
    // after it.
    pseudo->m_kind = MKind::PseudoState;
    pseudo->m_subKind = static_cast<unsigned char>(subKind);
    pseudo->TakeTaggedValue(wxS("____k_pseudo"));
    // Everything the state owns goes to the pseudostate, whatever the
    // ownership rule says of a pseudostate: it stays registered, under the
    // same owner uuid, and nothing the file held is lost.
    auto* from = static_cast<MContainer*>(state);
    pseudo->m_members = std::move(from->m_members);
    pseudo->m_relationships = std::move(from->m_relationships);
    pseudo->m_diagrams = std::move(from->m_diagrams);
    pseudo->m_ports = std::move(from->m_ports);
    // A moved-from list need not be empty. Clearing it makes sure that destroying the state does
    // not take along the children that now belong to the pseudostate.
    from->m_members.clear();
    from->m_relationships.clear();
    from->m_diagrams.clear();
    from->m_ports.clear();
    Destroy(Release(state));
    return Adopt(std::move(pseudo));
}

// Finds the container for a finished element and files it there. An element no branch can place is
// reported and destroyed, yet the result is still true: false is returned only when reading a
// package's unit failed.
bool AX_RoseImport::AttachElement(MElement* element, MElement* parent)
{
    MElement* owner = parent->IsContainer() ? parent : nullptr;
    if (element->IsRelationship() && parent->m_kind != MKind::Package) {
        // Position 0 is the element and 1 its parent. A container parent is used itself; otherwise
        // its own parent is. A message sits in a link, which sits in an object, so position 3 is
        // the element that owns the object.
        size_t depth = parent->IsContainer() ? 1 : 2;
        if (element->IsMessage())
            depth = 3;
        MElement* candidate = m_reader.PeekOwner(depth);
        // If the stack is not that deep, the parent is tried; when it is no container either,
        // there is no owner and the element is reported below.
        if (!candidate)
            candidate = parent;
        owner = candidate->IsContainer() ? candidate : nullptr;
    }

    const int kind = element->m_kind;
    if (kind == MKind::AssociationEnd) {
        if (parent->m_kind == MKind::Association) {
            AttachAssociationEnd(static_cast<MAssociationEnd*>(element), parent);
            return true;
        }
    } else if (kind == MKind::Parameter && parent->m_kind == MKind::Operation) {
        // The operation takes over the plain pointer, so ownership leaves the importer at this
        // point.
        parent->AddParameter(Release(element).release());
        return true;
    } else if (IsClassOrInterface(parent) &&
               (kind == MKind::Attribute || kind == MKind::Operation || kind == MKind::Parameter)) {
        auto* cls = static_cast<MClass*>(parent);
        if (kind == MKind::Attribute) {
            cls->AddAttribute(static_cast<MAttribute*>(Release(element).release()), true);
        } else if (kind == MKind::Operation) {
            cls->AddOperation(static_cast<MOperation*>(Release(element).release()), true);
        } else {
            cls->AddParameter(Release(element).release());
            // Only template classes have parameters of their own, so the first one marks the
            // class.
            cls->m_isTemplate = true;
        }
        return true;
    } else if (kind == MKind::Link && owner) {
        Destroy(Release(element));  // it has served as the parent of its messages
        return true;
    } else if (element->IsMessage() && owner) {
        if (AttachMessage(element, parent, owner))
            return true;
    } else if (kind == MKind::Transition && !IsKind(parent, MKind::State) && !IsKind(parent, MKind::PseudoState)) {
        // A transition of a state the import does not make (an activity
        // state): without its source it would be a relationship without ends.
        m_reader.AddLogLine("Transition '" + element->GetName() + "' left out: its source state was not imported",
                            false);
        CountLeftOut("transition", "transitions");
        // The uuid outlives the transition, so that what still refers to it can be recognised as
        // left out.
        m_leftOut.insert(element->GetUuid());
        Destroy(Release(element));
        return true;
    } else if (owner) {
        // The target may be read much later, so the transition can be checked only afterwards. Its
        // line and quid are kept for the log line that may then be written.
        if (kind == MKind::Transition)
            m_transitions.emplace(element->GetUuid(), ReadPlace{m_reader.Tokens().Line(), m_reader.LastQuid()});
        if (kind == MKind::Diagram) {
            wxString reference;
            if (element->GetTag(wxS("____k_owneruuid"), reference)) {
                // A mechanism that could not be placed is no owner: the
                // diagram is refused like one naming no mechanism.
                MElement* named = m_reader.FindReference(reference);
                // Only a diagram that carries a mechanism reference gets here; others stay with
                // the parent. With a null owner AddToOwner fails and the diagram is reported.
                owner = IsKind(named, MKind::Collaboration) && !IsDiscarded(named) ? named : nullptr;
                // Kind 8 is the interaction diagram of kDiagrams; its collaboration takes over the
                // diagram's name.
                if (owner && static_cast<MDiagram*>(element)->m_diagramKind == 8)
                    owner->SetName(element->GetName(), true);
            }
            if (AddToOwner(owner, element)) {
                CompleteDiagram(static_cast<MDiagram*>(element));
                return true;
            }
        } else {
            // Has to happen before filing, because the conversion destroys the state and a
            // container would be left with a dead pointer. All children have been read by now, so
            // they move along.
            if (kind == MKind::State)
                element = BecomePseudoState(element);
            if (kind == MKind::Package && parent->m_kind == MKind::Package) {
                bool unitRead = false;
                if (!ReadUnitOf(static_cast<MPackage*>(element), unitRead)) {
                    // What the unit gave before it failed stays in the model.
                    if (!AddToOwner(owner, element))
                        Destroy(Release(element));
                    return false;
                }
            }
            if (AddToOwner(owner, element))
                return true;
        }
    }
    ReportCannotAdd(element, parent);
    return true;
}

// Removes transitions whose target is neither a state nor a pseudostate and collects their uuids,
// which DropRecordsOf needs afterwards. It can run only when the targets have been read, since a
// target may follow its transition.
void AX_RoseImport::LeaveOutTransitionsWithoutTarget(MElement* element, std::unordered_set<wxString>& removed,
                                                     int depth)
{
    if (!element->IsContainer() || depth > AX_PetalReader::kMaxNesting)
        return;
    auto* container = static_cast<MContainer*>(element);
    // The loop runs over a copy, because RemoveOwned changes the list of the container.
    const ChildList relationships = container->m_relationships;
    for (MElement* relationship : relationships) {
        // Only transitions filed by this import are in the map, so those the model had before are
        // left alone.
        const auto made = m_transitions.find(relationship->GetUuid());
        if (relationship->m_kind != MKind::Transition || made == m_transitions.end())
            continue;
        const MElement* target = m_model->FindElement(static_cast<MTransition*>(relationship)->m_targetUuid);
        if (IsKind(target, MKind::State) || IsKind(target, MKind::PseudoState))
            continue;
        // The log line names the transition's own line and quid.
        const wxString lastQuid = m_reader.LastQuid();
        // Log lines name the last quid read, so it is exchanged for that of the transition and put
        // back after the message.
        m_reader.SetLastQuid(made->second.quid);
        CountLeftOut("transition", "transitions");
        m_reader.AddLogLine("Transition '" + relationship->GetName() +
                                "' left out: its target state was not imported",
                            false, made->second.line);
        m_reader.SetLastQuid(lastQuid);
        // The uuid has to be taken before RemoveOwned, after which the transition may no longer
        // exist.
        removed.insert(relationship->GetUuid());
        container->RemoveOwned(relationship, true, true);
    }
    for (MElement* member : container->m_members)
        LeaveOutTransitionsWithoutTarget(member, removed, depth + 1);
}

// Takes the records that show a removed transition out of the diagrams, so that no diagram item
// names an element that is gone. The set must be complete before this runs, because a diagram may
// lie in another container than the transition.
void AX_RoseImport::DropRecordsOf(MElement* element, const std::unordered_set<wxString>& removed, int depth)
{
    if (!element->IsContainer() || depth > AX_PetalReader::kMaxNesting)
        return;
    auto* container = static_cast<MContainer*>(element);
    for (MElement* child : container->m_diagrams) {
        if (auto* diagram = dynamic_cast<MDiagram*>(child)) {
            std::erase_if(diagram->m_items,
                          [&](const auto& record) { return removed.count(record->m_elementUuid) > 0; });
        }
    }
    for (MElement* member : container->m_members)
        DropRecordsOf(member, removed, depth + 1);
}
