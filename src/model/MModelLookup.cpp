// The model object's operations that name new elements, find elements by name
// and collect lists of elements for the choosers of the dialogs.

#include "model/MModel.h"

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDirectedRelationship.h"
#include "model/MStereotype.h"
#include "model/ModelInternals.h"
#include "platform/Prompt.h"

#include <wx/log.h>
#include <wx/regex.h>

#include <memory>
#include <unordered_set>

namespace {

// The uuid of the element a relationship points at: the target of a directed
// relationship, the participant of an association's second end.
wxString RelationshipTargetUuid(const MElement& relationship)
{
    // An association keeps its participants in its two ends and is not read through m_targetUuid,
    // so it is tested first and answers with its second end.
    if (const auto* association = dynamic_cast<const MAssociation*>(&relationship))
        return association->m_end2.m_typeUuid;
    if (const auto* directed = dynamic_cast<const MDirectedRelationship*>(&relationship))
        return directed->m_targetUuid;
    // Anything that is neither kind has no target; CollectRelationshipsBetween treats the empty
    // result as no match.
    return wxEmptyString;
}

// One search of FindMetaElement: the compiled pattern and the elements the
// user has already been offered, shared by every pass over the maps.
class MetaSearch
{
public:
    // Compiles the pattern once for all passes. A pattern that does not compile is no reason to
    // stop: m_regex stays invalid, and Pass then falls back to comparing names for equality.
    explicit MetaSearch(const wxString& pattern) : m_pattern(pattern)
    {
        // The toolkit logs a pattern that does not compile; the user hears of
        // it through one message instead.
        wxLogNull quiet;
        if (!m_regex.Compile(pattern, wxRE_EXTENDED)) {
            Prompt().MessageBox("The search text is not a valid regular expression:\n" +
                                    pattern + "\n\nOnly names equal to it are found.",
                                "Find meta element", wxOK | wxICON_WARNING);
        }
    }

    // Offers each matching element of one map in turn and returns the first one the user accepts.
    // Null means that nothing matched or every offer was refused, and the caller goes on with its
    // next map.
    MElement* Pass(const MModel& model, const MUuidMap& map, bool scoped)
    {
        for (const auto& entry : map) {
            MElement* element = entry.element;
            if (!element || KindIn(element->m_kind, {MKind::Attribute, MKind::Operation}) ||
                m_offered.count(element))
                continue;
            const wxString name = scoped ? model.GetScopedName(element) : element->m_name;
            // Equality is tested first, so a name containing regex characters, such as
            // "operator+", still finds itself. The expression is not anchored: "Item" also matches
            // "OrderItem" unless the user writes "^Item$".
            if (name != m_pattern && !(m_regex.IsValid() && m_regex.Matches(name)))
                continue;
            // Recorded before the question is asked, so an element refused under its scoped name
            // does not come up again when a later pass matches its bare name.
            m_offered.insert(element);
            const int answer = Prompt().MessageBox(
                "Found  " + model.GetQualifiedName(element, false) + "\nUuid = " +
                    element->m_uuid + "\nType = " + element->GetKindName() +
                    "\n\nSelect this?\n",
                "Find meta element", wxYES_NO | wxICON_QUESTION);
            if (answer == wxYES)
                return element;
        }
        return nullptr;
    }

private:
    wxString m_pattern;
    wxRegEx m_regex;
    // Used for identity only; the elements are not owned here.
    std::unordered_set<const MElement*> m_offered;
};

} // namespace

// --- naming ---

wxString MModel::MakeNewElementName(const MElement* element, const wxString& ownerUuid,
                                    bool useKindName) const
{
    if (!element)
        return wxEmptyString;
    // The kind gives the default, which the stereotypes below override: a package with stereotype
    // "profile" starts from "NewProfile" rather than a name built from its kind.
    wxString name = "New" + element->GetKindName();
    const wxString& stereotype = element->m_stereotype;
    if (stereotype == "artifact")
        name = "NewArtifact";
    else if (stereotype == "profile")
        name = "NewProfile";
    else if (stereotype == "stereotype")
        name = "NewStereotype";
    else if (stereotype == "metaclass")
        name = "Metaclass";
    // Without useKindName everything chosen above is dropped, and the element's present name is
    // the one made unique.
    if (!useKindName)
        name = element->m_name;
    return MakeUniqueName(name, ownerUuid, 0, element);
}

// Tests a name by asking MakeUniqueName for it among the siblings under the element's owner: the
// name is free exactly when it comes back unchanged.
bool MModel::IsNameFree(const MElement* element, const wxString& name, int kindFilter) const
{
    if (!element)
        return false;
    // Keeping its own name is no clash for an element, and a template accepts any name, so neither
    // reaches the uniqueness test.
    if (name == element->m_name || element->m_isTemplate)
        return true;
    return MakeUniqueName(name, element->m_ownerUuid, kindFilter, element) == name;
}

// --- finding ---

MElement* MModel::FindByNameInMap(const wxString& name, const MUuidMap& map, bool scoped) const
{
    // The first match in map order wins; later elements of the same name are not reported.
    for (const auto& entry : map) {
        MElement* element = entry.element;
        if (element && (scoped ? GetScopedName(element) : element->m_name) == name)
            return element;
    }
    return nullptr;
}

MElement* MModel::FindElementByName(const wxString& name) const
{
    if (!m_mapsAlive)
        return nullptr;
    // The order decides which of several namesakes is found. Scoped names go before bare ones, so
    // an element whose scoped name matches beats a class that matches only by its bare name.
    // Datatypes come last, and there the bare name is tried first.
    const std::pair<const MUuidMap*, bool> passes[] = {
        {&m_classes, true},    {&m_elements, true},  {&m_classes, false},
        {&m_elements, false}, {&m_datatypes, false}, {&m_datatypes, true},
    };
    for (const auto& [map, scoped] : passes)
        if (MElement* found = FindByNameInMap(name, *map, scoped))
            return found;
    return nullptr;
}

MElement* MModel::FindMetaElement(const wxString& pattern) const
{
    if (!m_mapsAlive)
        return nullptr;
    // One object serves all eight passes; a new one for each pass would repeat the warning about a
    // bad pattern and offer refused elements again.
    MetaSearch search(pattern);
    const std::pair<const MUuidMap*, bool> passes[] = {
        {&m_classes, true},        {&m_elements, true},  {&m_relationships, true},
        {&m_classes, false},       {&m_elements, false}, {&m_relationships, false},
        {&m_datatypes, false},     {&m_datatypes, true},
    };
    for (const auto& [map, scoped] : passes)
        if (MElement* chosen = search.Pass(*this, *map, scoped))
            return chosen;
    return nullptr;
}

// --- collecting ---

void MModel::CollectTypes(std::vector<MElement*>& list, bool includeClasses) const
{
    if (!m_mapsAlive)
        return;
    for (const auto& entry : m_datatypes)
        list.push_back(entry.element);
    if (includeClasses)
        for (const auto& entry : m_classes) {
            // Classes stereotyped "stereotype" or "metaclass" describe a profile and are not
            // offered as types.
            const wxString& stereotype = entry.element->m_stereotype;
            if (KindIn(entry.element->m_kind, {MKind::Class, MKind::Interface}) &&
                stereotype != "stereotype" && stereotype != "metaclass")
                list.push_back(entry.element);
        }
    // The list is appended to, not cleared, so the sort also covers whatever the caller had put in
    // it.
    SortElementsByQualifiedName(list);
}

void MModel::CollectStereotypesFor(const MElement* element, std::vector<MElement*>& list) const
{
    if (!element)
        return;
    const int base = StereotypeBaseKind(element->m_kind);
    for (const auto& entry : m_stereotypes) {
        const auto* stereotype = dynamic_cast<const MStereotype*>(entry.element);
        if (!stereotype)
            continue;
        const int kind = stereotype->m_baseKind;
        // Besides an equal base kind, two cases widen the choice: a base of Object also takes
        // stereotypes made for classes or actors, and a base of Component takes those named
        // "subsystem" or "system" whatever their own base kind.
        if (kind == base ||
            (base == MKind::Object && (kind == MKind::Class || kind == MKind::Actor)) ||
            (base == MKind::Component &&
             (stereotype->m_name == "subsystem" || stereotype->m_name == "system")))
            list.push_back(entry.element);
    }
    // Added before the sort, so that stereotypes from both origins end up in one ordered list.
    CollectProfileStereotypesFor(element, list);
    SortElementsByQualifiedName(list);
}

// Here a stereotype is the source of an extension dependency whose target bears the name of the
// element's kind. The results are appended unsorted; CollectStereotypesFor sorts them.
void MModel::CollectProfileStereotypesFor(const MElement* element,
                                          std::vector<MElement*>& list) const
{
    if (!element)
        return;
    wxString kindName = element->GetKindName();
    // Objects share the extensions made for classes.
    if (kindName == "Object")
        kindName = "Class";
    for (const auto& entry : m_extensions) {
        const auto* extension = dynamic_cast<const MDirectedRelationship*>(entry.element);
        if (!extension || extension->m_kind != MKind::Dependency)
            continue;
        MElement* source = FindElement(extension->m_sourceUuid);
        const MElement* target = FindElement(extension->m_targetUuid);
        if (source && target && target->m_name == kindName)
            list.push_back(source);
    }
}

// The direction counts: for a dependency from A to B, asking for A and B finds it, while asking
// for B and A does not, since its target is not A.
void MModel::CollectRelationshipsBetween(const wxString& sourceUuid, const wxString& targetUuid,
                                         int kindFilter, std::vector<MElement*>& list) const
{
    const MElement* source = FindElement(sourceUuid);
    const MElement* target = FindElement(targetUuid);
    if (!source || !target)
        return;
    // A relationship drawn to a port of the target counts as reaching the target, so the port
    // uuids are accepted as ends too.
    std::unordered_set<wxString> ends = {target->m_uuid};
    if (target->IsContainer())
        for (const MElement* port : static_cast<const MContainer*>(target)->m_ports)
            if (port)
                ends.insert(port->m_uuid);
    for (const wxString uuid : LinkList(source->m_links)) {
        MElement* relationship = FindElement(uuid);
        // A kindFilter of 0 lets every kind through except messages, which are left out in any
        // case.
        if (!relationship || (kindFilter != 0 && relationship->m_kind != kindFilter) ||
            relationship->IsMessage())
            continue;
        const wxString end = RelationshipTargetUuid(*relationship);
        if (!end.empty() && ends.count(end))
            list.push_back(relationship);
    }
}

void MModel::CollectElementsOfKind(const MElement* start, int kind,
                                   std::vector<MElement*>& list) const
{
    if (!start || IsMessageKind(kind))
        return;
    // Attributes are taken from the starting class alone, with no descent; any other start yields
    // nothing.
    if (kind == MKind::Attribute) {
        if (const auto* cls = dynamic_cast<const MClass*>(start))
            for (const auto& attribute : cls->m_attributes)
                list.push_back(attribute.get());
        return;
    }
    if (!start->IsContainer())
        return;
    const auto* container = static_cast<const MContainer*>(start);
    // Relationships are held apart from members, so the kind asked for decides which list is
    // walked.
    const ChildList& children =
        IsRelationshipKind(kind) ? container->m_relationships : container->m_members;
    for (MElement* child : children) {
        if (!child)
            continue;
        // The descent comes before the child's own test, so contents precede their container: for
        // class A holding class B, the list gets B and then A.
        if (child->IsContainer())
            CollectElementsOfKind(child, kind, list);
        const int k = child->m_kind;
        // Asking for Class also brings interfaces, but asking for Interface brings no classes.
        // Object stands for whatever an object can be an instance of, namely classes, interfaces
        // and actors; elements of kind Object themselves are not collected.
        if ((kind != MKind::Object && k == kind) ||
            (kind == MKind::Class && k == MKind::Interface) ||
            (kind == MKind::Object && KindIn(k, {MKind::Class, MKind::Interface, MKind::Actor})))
            list.push_back(child);
    }
}

void MModel::CollectDiagrams(int diagramKind, std::vector<MElement*>& list) const
{
    for (const auto& entry : m_elements) {
        const auto* diagram = dynamic_cast<const MDiagram*>(entry.element);
        // A diagramKind of 0 takes diagrams of every kind. They are appended in map order, without
        // sorting.
        if (diagram && (diagramKind == 0 || diagram->m_diagramKind == diagramKind))
            list.push_back(entry.element);
    }
}
