// The structural content of the exported package: packages, classifiers,
// their members, generalizations, realizations, dependencies and
// associations with their roles.

#include "interchange/rose/AX_RoseExport.h"

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MPackage.h"

namespace {

// Turns a multiplicity such as 0..* into (value Cardinality "0..*"). The result already carries
// its own parentheses and quotes, so callers hand it to WriteValue, as they do with bare words
// like TRUE, and not to WriteString.
wxString Cardinality(const wxString& multiplicity)
{
    return "(value Cardinality \"" + multiplicity + "\")";
}

// Names the kinds whose contents CollectAssociations descends into. Package is left out on
// purpose: WritePackage and CollectExportedAssociations recurse into nested packages themselves,
// so adding it here would list an association again for every enclosing package.
bool CollectsAssociationsOf(MElementKind kind)
{
    return kind == MKind::Class || kind == MKind::Interface || kind == MKind::Actor || kind == MKind::UseCase ||
           kind == MKind::Object || kind == MKind::Component || kind == MKind::Collaboration;
}

} // namespace

// Gives null both for an empty uuid and when no model is set, so callers can pass on a link
// unchecked but must test the result, as SourceRelationships does.
const MElement* AX_RoseExport::Find(const wxString& uuid) const
{
    if (uuid.empty() || !m_model)
        return nullptr;
    return m_model->FindElement(uuid);
}

// Writes one package as an object holding a single list of its members and associations, recursing
// for nested packages. The same code serves both views: m_componentView switches the class word
// and the list name together. Each Begin call, for a list as well as an object, needs its own
// EndObject, or everything after it nests wrongly.
void AX_RoseExport::WritePackage(const MPackage& package, const wxString& displayName)
{
    const wxString classWord = m_componentView ? "SubSystem" : "Class_Category";
    const wxString listProperty = m_componentView ? "physical_models" : "logical_models";
    // An empty displayName falls back to the package's own name; the recursive call below passes
    // the member's name explicitly.
    BeginObject(classWord, displayName.empty() ? package.GetName() : displayName);
    // A package whose unit was never read stands for that unit, as the
    // other tool writes one it has not loaded: a later import reads the
    // unit, or keeps the placeholder that can still be filled from it.
    wxString unitFile;
    wxString unitQuid;
    // Both tags must be present and the file name must not be empty, but load_quid may be empty:
    // the package is then still marked as an unloaded unit and simply takes its quid from Quid. An
    // entry already in m_quids is kept, so a quid recorded earlier for this package does not
    // change halfway through the export.
    if (package.GetTag("old_filename", unitFile) && !unitFile.empty() && package.GetTag("load_quid", unitQuid)) {
        WriteValue("is_unit", "TRUE");
        WriteValue("is_loaded", "FALSE");
        WriteString("file_name", unitFile);
        // Under the unit's own quid, so that the unit read later fills it.
        if (!unitQuid.empty() && !m_quids.count(package.GetUuid()))
            m_quids[package.GetUuid()] = unitQuid;
    }
    // Has to come after the block above, which may have put the unit's quid into m_quids for this
    // package.
    WriteString("quid", Quid(package.GetUuid()));
    WriteDependencies(package, "Class_Category");
    if (!m_componentView)
        WriteString("exportControl", "Public");
    if (!package.m_documentation.empty())
        WriteValue("documentation", FormatText(package.m_documentation));
    BeginList(listProperty, "unit_reference_list");
    // Packages recurse and everything else goes to WriteClassifier, which writes nothing for kinds
    // it has no form for. Members of any kind can therefore be passed without a check here.
    for (const MElement* member : package.m_members) {
        if (member->GetKind() == MKind::Package)
            WritePackage(*static_cast<const MPackage*>(member), member->GetName());
        else
            WriteClassifier(*member);
    }
    // Associations join the same list, after the members. They include those owned by classifiers
    // nested at any depth in this package, since the format places them at package level and not
    // inside a class.
    std::vector<const MElement*> associations;
    CollectAssociations(package, associations);
    for (const MElement* association : associations)
        WriteAssociation(*association);
    // Closes the member list only. The state machine and the presentations that follow belong to
    // the package object itself, which the last EndObject closes.
    EndObject();
    WriteStateMachine(package);
    WritePresentations(package);
    EndObject();
}

// Records the uuids of the associations that WritePackage would write for this package and the
// packages nested in it. It must keep using CollectAssociations and the same recursion, or the set
// would no longer match what is written.
void AX_RoseExport::CollectExportedAssociations(const MPackage& package)
{
    // The same walk as the writing of packages below.
    std::vector<const MElement*> associations;
    CollectAssociations(package, associations);
    for (const MElement* association : associations)
        m_exportedAssociations.insert(association->GetUuid());
    for (const MElement* member : package.m_members)
        if (member->GetKind() == MKind::Package)
            CollectExportedAssociations(*static_cast<const MPackage*>(member));
}

// Appends depth first: what the members own comes before what the container owns. For a package P
// with a class A that holds a class B, the list receives B's associations, then A's, then P's. The
// list is added to and never cleared, so a caller starts with an empty one.
void AX_RoseExport::CollectAssociations(const MContainer& container, std::vector<const MElement*>& list)
{
    // The IsContainer test guards the static_cast; the kind alone is not taken as proof that the
    // member can hold others.
    for (const MElement* member : container.m_members)
        if (CollectsAssociationsOf(member->GetKind()) && member->IsContainer())
            CollectAssociations(*static_cast<const MContainer*>(member), list);
    for (const MElement* relationship : container.m_relationships)
        if (relationship->GetKind() == MKind::Association || relationship->GetKind() == MKind::CommunicationPath)
            list.push_back(relationship);
}

// Kinds that fit the common class layout only choose a class word and a stereotype in the switch,
// then share the code after it. Components and collaborations have a layout of their own, so they
// write themselves completely and return. Any other kind leaves no output.
void AX_RoseExport::WriteClassifier(const MElement& element)
{
    wxString classWord;
    wxString stereotype;
    switch (element.GetKind()) {
    case MKind::Class:
        // Template parameters decide the class word: with at least one the class becomes a
        // Parameterized_Class, and WriteParameters near the end then has something to write.
        classWord = element.m_parameters.empty() ? "Class" : "Parameterized_Class";
        stereotype = element.m_stereotype;
        break;
    case MKind::Interface:
        classWord = "Class";
        // Interfaces and actors are both written with the word Class, so the fixed stereotype is
        // what tells them apart. The element's own stereotype is not used for these two kinds.
        stereotype = "Interface";
        break;
    case MKind::Actor:
        classWord = "Class";
        stereotype = "Actor";
        break;
    case MKind::UseCase:
        classWord = "UseCase";
        stereotype = element.m_stereotype;
        break;
    case MKind::Component:
        BeginModule(element.GetName());
        // The quid lets the component's diagram views name it on reading;
        // its stereotype ("EXE", "DLL") would be lost without its line.
        WriteString("quid", Quid(element.GetUuid()));
        if (!element.m_stereotype.empty())
            WriteString("stereotype", element.m_stereotype);
        // The interfaces it realizes and the components it depends on.
        WriteGeneralizations(element);
        WriteDependencies(element, "module");
        if (element.IsContainer()) {
            WriteOwnedMechanisms(static_cast<const MContainer&>(element));
            WriteStateMachine(static_cast<const MContainer&>(element));
            WritePresentations(static_cast<const MContainer&>(element));
        }
        // Closes the object opened by BeginModule; the return keeps the component away from the
        // shared class layout below.
        EndObject();
        return;
    case MKind::Collaboration:
        if (element.IsContainer())
            WriteMechanism(static_cast<const MContainer&>(element));
        return;
    default:
        return;
    }

    BeginObject(classWord, element.GetName());
    WriteString("quid", Quid(element.GetUuid()));
    if (!element.m_documentation.empty())
        WriteValue("documentation", FormatText(element.m_documentation));
    if (!stereotype.empty())
        WriteString("stereotype", stereotype);
    if (element.m_isAbstract)
        WriteValue("abstract", "TRUE");
    if (element.IsContainer()) {
        WriteGeneralizations(element);
        WriteDependencies(element, classWord);
    }
    // Use cases and actors skip this block, so they get no export control, members, concurrency or
    // cardinality. The later steps for mechanisms, state machine and presentations still apply to
    // them.
    if ((classWord == "Class" || classWord == "Parameterized_Class") && stereotype != "Actor") {
        WriteString("exportControl", VisibilityText(element.m_visibility));
        WriteMembers(element);
        // Zero is the default concurrency and is expressed by leaving the line out; operations
        // follow the same rule.
        if (element.m_concurrency != 0)
            WriteString("concurrency", ConcurrencyText(element.m_concurrency));
        if (!element.m_multiplicity.empty())
            WriteValue("cardinality", Cardinality(element.m_multiplicity));
    }
    if (classWord == "Parameterized_Class")
        WriteParameters(element);
    if (element.IsContainer()) {
        WriteOwnedMechanisms(static_cast<const MContainer&>(element));
        WriteStateMachine(static_cast<const MContainer&>(element));
        WritePresentations(static_cast<const MContainer&>(element));
    }
    EndObject();
}

// Writes operations, attributes and nested classes, each as its own list. The element is tested
// separately for being an MClass and for being an MContainer, so one that is only a container
// still gets its nested classes.
void AX_RoseExport::WriteMembers(const MElement& element)
{
    const auto* owner = dynamic_cast<const MClass*>(&element);
    if (owner && !owner->m_operations.empty()) {
        BeginList("operations", "Operations");
        for (const auto& operation : owner->m_operations) {
            BeginObject("Operation", operation->GetName());
            WriteString("quid", Quid(operation->GetUuid()));
            if (!operation->m_documentation.empty())
                WriteValue("documentation", FormatText(operation->m_documentation));
            if (!operation->m_stereotype.empty())
                WriteString("stereotype", operation->m_stereotype);
            WriteParameters(*operation);
            if (!operation->m_typeText.empty())
                WriteString("result", operation->m_typeText);
            if (operation->m_concurrency != 0)
                WriteString("concurrency", ConcurrencyText(operation->m_concurrency));
            if (operation->m_isAbstract)
                WriteValue("abstract", "TRUE");
            if (operation->m_ownerScope == 1)
                WriteValue("static", "TRUE");
            // Written for public members too: a member without it reads as
            // private.
            WriteString("opExportControl", VisibilityText(operation->m_visibility));
            EndObject();
        }
        EndObject();
    }
    if (owner && !owner->m_attributes.empty()) {
        BeginList("class_attributes", "class_attribute_list");
        for (const auto& attribute : owner->m_attributes) {
            BeginObject("ClassAttribute", attribute->GetName());
            WriteString("quid", Quid(attribute->GetUuid()));
            if (!attribute->m_documentation.empty())
                WriteValue("documentation", FormatText(attribute->m_documentation));
            if (!attribute->m_stereotype.empty())
                WriteString("stereotype", attribute->m_stereotype);
            if (!attribute->m_typeText.empty())
                WriteString("type", attribute->m_typeText);
            // The type text is what a reader sees, while quidu ties the attribute to the model
            // element that is its type. A type given only as text has no uuid and gets no such
            // line.
            if (!attribute->m_typeUuid.empty())
                WriteString("quidu", Quidu(attribute->m_typeUuid));
            if (!attribute->m_valueText.empty())
                WriteString("initv", attribute->m_valueText);
            WriteString("exportControl", VisibilityText(attribute->m_visibility));
            if (attribute->m_ownerScope == 1)
                WriteValue("static", "TRUE");
            if (attribute->m_isDerived)
                WriteValue("derived", "TRUE");
            EndObject();
        }
        EndObject();
    }
    const auto* container = dynamic_cast<const MContainer*>(&element);
    if (container && !container->m_members.empty()) {
        BeginList("nestedClasses", "nestedClasses");
        // Going back through WriteClassifier gives a nested class its full layout, including its
        // own members and deeper nested classes. Only classes and interfaces are taken; other
        // member kinds are passed over here.
        for (const MElement* member : container->m_members)
            if (member->GetKind() == MKind::Class || member->GetKind() == MKind::Interface)
                WriteClassifier(*member);
        EndObject();
    }
}

// Serves both the arguments of an operation and the parameters of a template class. Parameters
// keep their model order, and with none the list is left out altogether. Type and initial value
// are written even when empty, unlike for attributes.
void AX_RoseExport::WriteParameters(const MElement& element)
{
    if (element.m_parameters.empty())
        return;
    BeginList("parameters", "Parameters");
    for (const auto& parameter : element.m_parameters) {
        BeginObject("Parameter", parameter->GetName());
        WriteString("quid", Quid(parameter->GetUuid()));
        WriteString("type", parameter->m_typeText);
        if (!parameter->m_typeUuid.empty())
            WriteString("quidu", Quidu(parameter->m_typeUuid));
        WriteString("initv", parameter->m_valueText);
        EndObject();
    }
    EndObject();
}

// Picks from the element's links the relationships of one kind that this element must write. A
// link can lead to a relationship in which the element is only the target, so the source is
// compared: for A depending on B, the call for A returns the dependency and the call for B does
// not. The order of the links is kept.
std::vector<const MElement*> AX_RoseExport::SourceRelationships(const MElement& element, int kind) const
{
    std::vector<const MElement*> found;
    for (const wxString uuid : element.m_links) {
        const MElement* relationship = Find(uuid);
        // Drops links that lead nowhere, relationships switched off for generation, other kinds,
        // and those a caller has already put into m_writtenRelationships.
        if (!relationship || !relationship->m_generate || relationship->GetKind() != kind ||
            m_writtenRelationships.count(relationship))
            continue;
        const auto* directed = dynamic_cast<const MDirectedRelationship*>(relationship);
        if (!directed || directed->m_sourceUuid != element.GetUuid())
            continue;
        // The same relationship may be linked more than once, and the written set cannot catch
        // that yet because callers fill it only after this list is complete.
        if (std::find(found.begin(), found.end(), relationship) == found.end())
            found.push_back(relationship);
    }
    return found;
}

// Splits inheritance into two lists, one for superclasses and one for realized interfaces, and
// opens each only when it has entries. Marking each relationship as written makes
// SourceRelationships pass over it in later calls.
void AX_RoseExport::WriteGeneralizations(const MElement& element)
{
    const std::vector<const MElement*> generalizations = SourceRelationships(element, MKind::Generalization);
    if (!generalizations.empty()) {
        BeginList("superclasses", "inheritance_relationship_list");
        for (const MElement* relationship : generalizations) {
            WriteInheritance(*relationship);
            m_writtenRelationships.insert(relationship);
        }
        EndObject();
    }
    const std::vector<const MElement*> realizations = SourceRelationships(element, MKind::Realization);
    if (!realizations.empty()) {
        BeginList("realized_interfaces", "realize_rel_list");
        for (const MElement* relationship : realizations) {
            WriteInheritance(*relationship);
            m_writtenRelationships.insert(relationship);
        }
        EndObject();
    }
}

void AX_RoseExport::WriteInheritance(const MElement& relationship)
{
    const bool realization = relationship.GetKind() == MKind::Realization;
    BeginPlainObject(realization ? "Realize_Relationship" : "Inheritance_Relationship");
    WriteString("quid", Quid(relationship.GetUuid()));
    if (!relationship.m_documentation.empty())
        WriteValue("documentation", FormatText(relationship.m_documentation));
    if (!relationship.m_stereotype.empty())
        WriteString("stereotype", relationship.m_stereotype);
    WriteString("label", relationship.GetName());
    WriteString("supplier", relationship.GetQualifiedName());
    const auto* directed = dynamic_cast<const MDirectedRelationship*>(&relationship);
    WriteString("quidu", Quidu(directed ? directed->m_targetUuid : wxString()));
    // Public is the implied visibility of an inheritance, so only another one is written, and a
    // realization gets no such line at all. Operations and attributes differ: they always state
    // theirs.
    if (!realization) {
        const wxString visibility = VisibilityText(relationship.m_visibility);
        if (visibility != "Public")
            WriteString("exportControl", visibility);
    }
    EndObject();
}

void AX_RoseExport::WriteDependencies(const MElement& element, const wxString& ownerClassWord)
{
    const std::vector<const MElement*> dependencies = SourceRelationships(element, MKind::Dependency);
    if (dependencies.empty())
        return;
    // The owner's class word selects the list here and the object word in WriteDependency. The two
    // chains of tests must stay in step: a Class gives a uses_relationship_list of
    // Uses_Relationship objects, a Class_Category a visibility_relationship_list of
    // Visibility_Relationship objects.
    if (ownerClassWord == "Class" || ownerClassWord == "Parameterized_Class")
        BeginList("used_nodes", "uses_relationship_list");
    else if (ownerClassWord == "Class_Category")
        BeginList("visible_categories", "visibility_relationship_list");
    else
        BeginList("visible_modules", "dependency_list");
    for (const MElement* relationship : dependencies) {
        WriteDependency(*relationship, ownerClassWord);
        m_writtenRelationships.insert(relationship);
    }
    EndObject();
}

void AX_RoseExport::WriteDependency(const MElement& relationship, const wxString& ownerClassWord)
{
    wxString classWord = "Dependency_Relationship";
    if (ownerClassWord == "Class" || ownerClassWord == "Parameterized_Class")
        classWord = "Uses_Relationship";
    else if (ownerClassWord == "Class_Category")
        classWord = "Visibility_Relationship";
    else if (ownerClassWord == "module")
        classWord = "Module_Visibility_Relationship";
    BeginPlainObject(classWord);
    WriteString("quid", Quid(relationship.GetUuid()));
    // A Visibility_Relationship, the form used between packages, is written without its
    // documentation; the other forms keep it.
    if (classWord != "Visibility_Relationship" && !relationship.m_documentation.empty())
        WriteValue("documentation", FormatText(relationship.m_documentation));
    if (!relationship.m_stereotype.empty())
        WriteString("stereotype", relationship.m_stereotype);
    WriteString("supplier", relationship.GetQualifiedName());
    const auto* directed = dynamic_cast<const MDirectedRelationship*>(&relationship);
    WriteString("quidu", Quidu(directed ? directed->m_targetUuid : wxString()));
    EndObject();
}

// An association without a name gets one from NextUnnamed, since BeginObject is given a name in
// every case. The roles go into a list of their own, and the derived flag follows after that list
// is closed, so it belongs to the association.
void AX_RoseExport::WriteAssociation(const MElement& association)
{
    const wxString name = association.GetName().empty() ? NextUnnamed() : association.GetName();
    BeginObject("Association", name);
    const wxString quid = Quid(association.GetUuid());
    WriteString("quid", quid);
    if (!association.m_documentation.empty())
        WriteValue("documentation", FormatText(association.m_documentation));
    if (!association.m_stereotype.empty())
        WriteString("stereotype", association.m_stereotype);
    BeginList("roles", "role_list");
    if (const auto* ends = dynamic_cast<const MAssociation*>(&association)) {
        // The import makes the second role read the first end (no role is
        // principal): the ends are written the other way round, so they keep
        // their order over a round trip.
        WriteRole(ends->m_end2);
        // With A as first end and B as second, the file holds B and then A; on import the second
        // role, A, becomes the first end again.
        WriteRole(ends->m_end1);
    }
    EndObject();
    if (association.m_isDerived)
        WriteValue("derived", "TRUE");
    EndObject();
}

void AX_RoseExport::WriteRole(const MAssociationEnd& end)
{
    BeginObject("Role", end.GetName().empty() ? NextUnnamed() : end.GetName());
    WriteString("quid", Quid(end.GetUuid()));
    if (!end.m_documentation.empty())
        WriteValue("documentation", FormatText(end.m_documentation));
    if (!end.m_stereotype.empty())
        WriteString("stereotype", end.m_stereotype);
    // The label keeps the real name, even when empty, while the object itself may carry a
    // generated one. This keeps an unnamed end distinguishable from a named one.
    WriteString("label", end.GetName());
    WriteString("supplier", end.GetQualifiedName());
    WriteString("quidu", Quidu(end.m_typeUuid));
    if (!end.m_multiplicity.empty())
        WriteValue("client_cardinality", Cardinality(end.m_multiplicity));
    const wxString visibility = VisibilityText(end.m_visibility);
    if (visibility != "Public")
        WriteString("exportControl", visibility);
    // Flags are written only when true, so a missing line means not navigable, not an aggregate or
    // not static.
    if (end.m_navigable)
        WriteValue("is_navigable", "TRUE");
    // Every non-zero aggregation value ends up as the same flag; the file does not show here which
    // one it was.
    if (end.m_aggregation != 0)
        WriteValue("is_aggregate", "TRUE");
    if (end.m_ownerScope == 1)
        WriteValue("static", "TRUE");
    EndObject();
}
