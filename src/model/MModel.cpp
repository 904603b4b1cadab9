/*
 * Owns a model's package tree and files its elements by uuid in maps: three chosen by kind, two
 * for datatypes and stereotypes. Registering a relationship also adds its uuid to the links of its
 * ends, and registering a typed element notes the use of that type; unregistering undoes both.
 * Ownership walks, read-only checks and names go from uuid to element through these maps.
 * Relationships may be filed before their ends, so ConnectAllRelationships completes them later,
 * and the passes for type names and uuid references need filled maps.
 */
#include "model/MModel.h"

#include "model/MBlockPool.h"
#include "model/MClassNameIndex.h"

#include "model/ModelInternals.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MDirectedRelationship.h"
#include "model/FileUtil.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>


namespace {

// Texts the registration and the ownership rule compare fields with, made
// once instead of on every comparison.
struct Words
{
    const wxString stereotype{"stereotype"};
    const wxString metaclass{"metaclass"};
    const wxString extension{"extension"};
    const wxString profile{"profile"};
    const wxString profileView{"ProfileView"};
};

const Words& Word()
{
    // Made at the first call, so the texts are ready whatever the order in which static objects of
    // other files are set up.
    static const Words words;
    return words;
}

// Not owned: the destructor of the model it points to sets it back to null.
MModel* s_current = nullptr;

MPackage& NullRoot()
{
    // One package shared by all models without a root, made at the first call and never deleted.
    // Callers of GetRoot must not delete it.
    static MPackage* root = [] {
        AutoUuidOff noUuid;
        return new MPackage("null_root");
    }();
    return *root;
}

// Whether a text is an optional sign followed by decimal digits (empty: 0).
bool ReadNumber(const wxString& text, long long& value)
{
    // MakeUniqueName passes what follows the wanted name, which is empty for an exact match.
    // Counting that as 0 makes the first number given out 1.
    if (text.empty()) {
        value = 0;
        return true;
    }
    size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // A sign alone is no number.
    if (start == text.length())
        return false;
    for (size_t i = start; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // The digits may still be too many for a long long; the result of the conversion then decides.
    return text.ToLongLong(&value);
}

// Orders texts with A to Z folded to small letters and other characters compared by code, whatever
// the locale. When one text begins the other, the shorter comes first: "Use" before "useCase".
// Texts that differ only in such case count as equal.
bool FoldedLess(const wxString& a, const wxString& b)
{
    auto fold = [](wxUniChar c) -> wxUniChar::value_type {
        const auto v = c.GetValue();
        return (v >= 'A' && v <= 'Z') ? v - 'A' + 'a' : v;
    };
    const size_t n = std::min(a.length(), b.length());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = fold(a[i]);
        const auto cb = fold(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    return a.length() < b.length();
}

// One row of the table from which AddStandardStereotypes makes its MStereotype objects.
struct StandardStereotype
{
    int baseKind;
    const char* name;
};

// The base kinds used here are ones StereotypeBaseKind maps to themselves. A look-up through it
// asks for Class when the element is an Interface, so a row filed under Interface would not be
// found. The same name may stand under several kinds, as "call" does under Association and
// Dependency.
constexpr StandardStereotype kStandardStereotypes[] = {
    {MKind::Actor, "actor"},
    {MKind::Class, "interface"}, {MKind::Class, "boundary"}, {MKind::Class, "control"},
    {MKind::Class, "entity"}, {MKind::Class, "utility"}, {MKind::Class, "type"},
    {MKind::Class, "exception"}, {MKind::Class, "enumeration"}, {MKind::Class, "struct"},
    {MKind::Class, "union"}, {MKind::Class, "module"}, {MKind::Class, "typedef"},
    {MKind::Class, "signal"}, {MKind::Class, "auxiliary"}, {MKind::Class, "focus"},
    {MKind::Class, "implementationClass"},
    {MKind::Association, "bind"}, {MKind::Association, "refine"}, {MKind::Association, "call"},
    {MKind::Association, "send"}, {MKind::Association, "trace"}, {MKind::Association, "derive"},
    {MKind::Association, "instanceOf"},
    {MKind::Generalization, "realization"},
    {MKind::Package, "framework"}, {MKind::Package, "model"}, {MKind::Package, "implementation"},
    {MKind::Package, "modelLibrary"},
    {MKind::Message, "create"}, {MKind::Message, "destroy"}, {MKind::Message, "copy"},
    {MKind::Message, "become"},
    {MKind::Link, "self"}, {MKind::Link, "global"},
    {MKind::Dependency, "use"}, {MKind::Dependency, "access"}, {MKind::Dependency, "import"},
    {MKind::Dependency, "extend"}, {MKind::Dependency, "include"}, {MKind::Dependency, "delegate"},
    {MKind::Dependency, "deploy"}, {MKind::Dependency, "manifest"},
    {MKind::Dependency, "instantiate"}, {MKind::Dependency, "call"}, {MKind::Dependency, "create"},
    {MKind::Dependency, "instantiate"}, {MKind::Dependency, "responsibility"},
    {MKind::Dependency, "send"},
    {MKind::Component, "executable"}, {MKind::Component, "library"},
    {MKind::Component, "document"}, {MKind::Component, "file"}, {MKind::Component, "table"},
    {MKind::Component, "script"}, {MKind::Component, "service"}, {MKind::Component, "system"},
    {MKind::Component, "subsystem"}, {MKind::Component, "entity"},
    {MKind::Component, "implement"}, {MKind::Component, "source"},
    {MKind::Component, "specification"}, {MKind::Component, "process"},
    {MKind::Artifact, "deployment spec"},
    {MKind::Node, "device"}, {MKind::Node, "processor"}, {MKind::Node, "network"},
    {MKind::Object, "centralBuffer"},
};

} // namespace

// --- construction ---

MModel::MModel()
{
    // This first root is not filed in the maps; InitNewModel replaces it with one that has a uuid
    // and is registered.
    AutoUuidOff noUuid;
    m_root = new MPackage(wxString());
    m_root->m_modelRoot = true;
    m_properties.SetBlank();
}

MModel::~MModel()
{
    // Closing frees the whole tree in one walk: the maps are emptied first and
    // the tree is deleted with no model current, so no element is looked up,
    // unregistered or disconnected one by one. A root still attached is
    // deleted with everything it owns, so closing a model never leaks its
    // tree.
    m_mapsAlive = false;
    m_classIndex.reset();
    m_elements.Clear();
    m_classes.Clear();
    m_relationships.Clear();
    m_datatypes.Clear();
    m_stereotypes.Clear();
    m_presence.Clear();
    m_extensions.Clear();
    m_typeRefs.Clear();
    m_openFiles.clear();
    if (m_root) {
        CurrentModelScope none(nullptr);
        // Every block of the tree goes back without taking the pool's lock.
        MBlockPool::SharedHold pool;
        // The member is null before the deletion starts, so code reached from the destructors
        // finds no half-deleted root through this model.
        delete std::exchange(m_root, nullptr);
    }
    if (s_current == this)
        s_current = nullptr;
    // The memory of a closed model goes back to the system, not only to the
    // pool, as far as no other model's objects share its regions.
    MBlockPool::GiveBackShared();
}

MModel* MModel::Current()
{
    return s_current;
}

// Hands back the model that was current, so that the caller can restore it afterwards. Null is
// allowed and leaves no model current.
MModel* MModel::SetCurrent(MModel* model)
{
    MModel* old = s_current;
    s_current = model;
    return old;
}

// Throws the present tree away and builds a new one: a registered root, the standard stereotypes,
// three views and the profile view. Registering sets the modified flag, so the flag is cleared at
// the very end and a new model counts as unchanged.
void MModel::InitNewModel()
{
    CurrentModelScope scope(this);
    DeleteRoot();
    m_root = new MPackage(wxString());
    m_root->m_modelRoot = true;
    // The uuid must be there before RegisterElement, which refuses an element without one.
    m_root->NewUuid();
    // With an empty owner uuid, FindOwner gives null for the root, and walks up the owners end
    // there.
    m_root->m_ownerUuid.clear();
    RegisterElement(m_root);
    m_fileName.clear();
    AddStandardStereotypes();
    m_root->SetName("new_model", true);
    m_properties.SetNewModel(m_fileName);
    for (const char* name : {"UseCaseView", "DesignView", "ImplView"}) {
        auto* package = new MPackage(name);
        package->NewUuid();
        // The root owns the package only if it accepts it; a refused one still belongs to this
        // loop.
        if (!m_root->AddOwned(package, true)) {
            delete package;
            continue;
        }
        if (package->m_name != wxS("DesignView"))
            package->m_generate = false;
    }
    std::unique_ptr<MPackage> profiles = NewProfileView();
    // Ownership passes on success alone: after a refusal the unique_ptr deletes the package.
    if (m_root->AddOwned(profiles.get(), true))
        profiles.release();
    m_modified = false;
    m_oldFormat = false;
}

std::unique_ptr<MPackage> MModel::NewProfileView()
{
    // The name is more than a label: CanOwn recognises the profile view by it. The package comes
    // back unattached, and the caller files it under a root.
    auto package = std::make_unique<MPackage>("ProfileView");
    package->NewUuid();
    package->m_generate = false;
    package->SetConstraint("no_docgen", true, false);
    return package;
}

MPackage* MModel::GetRoot()
{
    return m_root ? m_root : &NullRoot();
}

const MPackage* MModel::GetRootConst() const
{
    return m_root ? m_root : &NullRoot();
}

void MModel::ResetRoot()
{
    if (!m_root)
        return;
    CurrentModelScope scope(this);
    m_root->Reset();
    // Set again after the reset, so that the package counts as the model's root whatever Reset
    // leaves in the flag.
    m_root->m_modelRoot = true;
}

void MModel::DeleteRoot()
{
    if (!m_root)
        return;
    CurrentModelScope scope(this);
    MPackage* root = m_root;
    // The contents go first, while the root is still filed and reachable through m_root. The root
    // itself is unregistered and deleted after that.
    root->Clear();
    // A root without a uuid was never filed, and UnregisterElement would show a warning for it.
    if (m_mapsAlive && !root->m_uuid.empty())
        UnregisterElement(root);
    m_root = nullptr;
    delete root;
}

// --- uuid registry ---

MUuidMap* MModel::ChooseMap(const MElement* element)
{
    // The const overload decides; the cast only gives back the right to change a map of this
    // non-const model.
    return const_cast<MUuidMap*>(std::as_const(*this).ChooseMap(element));
}

// The choice follows the element as it is now. An element whose kind moves it to another map, say
// from Class to Component, must be unregistered before the change and registered after it, or the
// entry is looked for in the wrong map. Class and Interface share a map.
const MUuidMap* MModel::ChooseMap(const MElement* element) const
{
    if (element->m_kind == MKind::Class || element->m_kind == MKind::Interface)
        return &m_classes;
    if (element->IsRelationship())
        return &m_relationships;
    return &m_elements;
}

std::array<const MUuidMap*, 5> MModel::MapsInOrder() const
{
    // The position is both the search order and the map's number in the presence table: classes 0,
    // elements 1, relationships 2, datatypes 3, stereotypes 4. Changing the order changes which
    // element wins when two maps hold the same uuid.
    return {&m_classes, &m_elements, &m_relationships, &m_datatypes, &m_stereotypes};
}

// A map that is not among the five gives 5, one past the last number; InsertInto and EraseFrom
// test for that before they touch the presence table.
unsigned MModel::NumberOf(const MUuidMap* map) const
{
    const std::array<const MUuidMap*, 5> maps = MapsInOrder();
    unsigned number = 0;
    while (number < maps.size() && maps[number] != map)
        ++number;
    return number;
}

void MModel::Reserve(std::size_t elements)
{
    // Most elements of a large model (members, parameters, ends) go to the
    // elements map; the presence table only records the other maps' uuids.
    m_elements.Reserve(m_elements.Size() + elements);
}

bool MModel::InsertInto(MUuidMap& map, MElement* element)
{
    wxString text;
    return InsertInto(map, element, MUuidMap::KeyOf(element->m_uuid, text));
}

bool MModel::InsertInto(MUuidMap& map, MElement* element, const MUuidMap::Key& key)
{
    // When the insertion is refused the presence table must stay as it is, or it would count an
    // entry that was not made.
    if (!map.Insert(key, element))
        return false;
    const unsigned number = NumberOf(&map);
    if (number < MapsInOrder().size() && &map != &m_elements)
        m_presence.Add(key, number);
    return true;
}

bool MModel::EraseFrom(MUuidMap& map, const MUuidMap::Key& key)
{
    // The presence entry goes only if the map really gave up an element, which keeps the table in
    // step with the maps.
    if (!map.Erase(key))
        return false;
    const unsigned number = NumberOf(&map);
    if (number < MapsInOrder().size() && &map != &m_elements)
        m_presence.Remove(key, number);
    return true;
}

MElement* MModel::FindInAnyMap(const wxString& uuid) const
{
    return FindInAnyMap(m_fetchedKey.KeyOf(uuid));
}

MElement* MModel::FindInAnyMap(const MUuidMap::Key& key) const
{
    // The first map in order that holds it. The elements map is asked
    // itself; the presence table tells which of the others hold the uuid.
    const unsigned held = m_presence.MapsOf(key);
    const std::array<const MUuidMap*, 5> maps = MapsInOrder();
    // Bit n of `held` stands for map number n. With held at 4 (binary 100) the elements map and
    // the relationships map are searched, and the other three are skipped.
    for (unsigned number = 0; number < maps.size(); ++number)
        if (maps[number] == &m_elements || held & (1u << number))
            if (MElement* found = maps[number]->Find(key))
                return found;
    return nullptr;
}

// Files the element in the map for its kind, then in the class index, the extensions and the type
// references where they apply. An element without a uuid is refused. A clash with an element of
// another kind leaves the new one unregistered; a clash within the same kind gives it a fresh
// uuid, under which it is filed.
void MModel::RegisterElement(MElement* element)
{
    if (!m_mapsAlive || !element)
        return;
    MUuidMap* map = ChooseMap(element);
    m_modified = true;
    if (element->m_uuid.empty()) {
        Prompt().MessageBox("Registering " + element->GetKindName() +
                                " which has empty uuid! Ignored.\nUuid: " + element->m_uuid,
                            "Warning", wxOK | wxICON_EXCLAMATION);
        return;
    }
    // The key refers to `text` for uuids of other forms: it is kept here.
    wxString text;
    MUuidMap::Key key = m_fetchedKey.KeyOf(element->m_uuid, text);
    // Only the maps that hold the uuid are asked (a new uuid: the elements
    // map alone, which the presence table does not record).
    MElement* inElements = m_elements.Find(key);
    const unsigned held = m_presence.MapsOf(key);
    const auto holder = [&](unsigned number, const MUuidMap* in) {
        if (in == &m_elements)
            return inElements;
        return held & (1u << number) ? in->Find(key) : nullptr;
    };
    const std::array<const MUuidMap*, 5> maps = MapsInOrder();
    // The element's own map is asked first, so that a second registration is noticed and ends here
    // without adding links or references again.
    MElement* registered = holder(NumberOf(map), map);
    if (registered == element)
        return;  // already registered under this uuid
    if (!registered && (held != 0 || inElements)) {
        // A uuid names one element in the whole model, whatever map it is in.
        for (unsigned number = 0; number < maps.size(); ++number) {
            MElement* found = holder(number, maps[number]);
            if (found && found != element) {
                registered = found;
                break;
            }
        }
    }
    if (registered) {
        Prompt().MessageBox("Registering " + element->GetKindName() +
                                " which clashes with already registered " +
                                registered->GetKindName() + ". Ignored.\nUuid: " + element->m_uuid,
                            "Warning", wxOK | wxICON_EXCLAMATION);
        if (registered->m_kind != element->m_kind)
            return;
        do {
            // Repeated until no map knows the new uuid, so the insertion below cannot meet another
            // clash.
            element->NewUuid();
        } while (FindInAnyMap(element->m_uuid));
        // The old key names the element already registered; the entries below must go under the
        // new uuid.
        key = MUuidMap::KeyOf(element->m_uuid, text);
    }
    InsertInto(*map, element, key);
    // The index is optional and is kept up to date only while it exists.
    if (m_classIndex && map == &m_classes)
        m_classIndex->Add(element);
    if (element->IsRelationship()) {
        if (element->m_stereotype == Word().extension)
            m_extensions.Insert(key, element);
        // A relationship is noted only when its ends were all found. One with a missing end stays
        // out of the notes, so ConnectAllRelationships tries it again once more elements are
        // filed.
        if (ConnectRelationship(element, true) && m_noteDepth > 0)
            m_connected.push_back(element);
    }
    // The type uuid of an association end names the element the line is attached to.
    // ConnectRelationship deals with that, so ends stay out of the type index.
    if (!element->m_typeUuid.empty() && element->m_kind != MKind::AssociationEnd) {
        m_typeRefs.AddTypeReference(element->m_typeUuid, element->m_uuid);
        element->m_typeIndexed = true;
    }
}

// Undoes RegisterElement. It finds the entries again through the element's present uuid, kind,
// stereotype, type uuid and ends, so it must run before any of these change.
void MModel::UnregisterElement(MElement* element)
{
    if (!m_mapsAlive || !element)
        return;
    MUuidMap* map = ChooseMap(element);
    if (element->m_uuid.empty()) {
        Prompt().MessageBox("Unregistering " + element->GetKindName() +
                                " which has empty uuid! Ignored.\nUuid: " + element->m_uuid,
                            "Warning", wxOK | wxICON_EXCLAMATION);
        return;
    }
    m_modified = true;
    wxString text;
    const MUuidMap::Key key = MUuidMap::KeyOf(element->m_uuid, text);
    MElement* registered = map->Find(key);
    // A copy carrying the uuid of a registered element (a dialog's or an undo
    // record's clone) never takes the original out of the maps.
    if (registered != element)
        return;
    if (registered->IsRelationship()) {
        if (registered->m_stereotype == Word().extension)
            m_extensions.Erase(key);
        // The ends are found through the uuids the relationship holds now. An end that is already
        // gone from the maps is passed over.
        ConnectRelationship(registered, false);
        // Its memory may serve a later relationship: the notes are dropped,
        // so that one is connected as usual.
        std::vector<const MElement*>().swap(m_connected);
    }
    if (!element->m_typeUuid.empty() && element->m_kind != MKind::AssociationEnd) {
        m_typeRefs.RemoveTypeReference(element->m_typeUuid, element->m_uuid);
        element->m_typeIndexed = false;
    }
    if (m_classIndex && map == &m_classes)
        m_classIndex->Remove(element);
    EraseFrom(*map, key);
}

// Adds the relationship's uuid to the links of its two ends, or takes it away. The answer is true
// only if both ends, and the owner of each end that is a port, were found. One missing end does
// not keep the other from being treated.
bool MModel::ConnectRelationship(MElement* relationship, bool connect)
{
    if (!m_mapsAlive || !relationship)
        return false;
    m_modified = true;
    const MText* source = nullptr;
    const MText* target = nullptr;
    // These two kinds keep their ends as parts, each with a type uuid; other relationships hold a
    // source and a target uuid directly.
    if (relationship->m_kind == MKind::Association ||
        relationship->m_kind == MKind::CommunicationPath) {
        const auto* association = dynamic_cast<const MAssociation*>(relationship);
        if (!association)
            return false;
        source = &association->m_end1.m_typeUuid;
        target = &association->m_end2.m_typeUuid;
    } else if (relationship->IsRelationship()) {
        const auto* directed = dynamic_cast<const MDirectedRelationship*>(relationship);
        if (!directed)
            return false;
        source = &directed->m_sourceUuid;
        target = &directed->m_targetUuid;
    } else {
        return false;
    }
    auto attach = [&](MElement* end) {
        if (connect)
            end->AddLink(relationship->m_uuid);
        else
            end->RemoveLink(relationship->m_uuid);
    };
    bool found = true;
    for (const MText* uuid : {target, source}) {
        wxString text;
        const MUuidMap::Key key = MUuidMap::KeyOf(*uuid, text);
        MElement* end = m_classes.Find(key);
        if (!end)
            end = m_elements.Find(key);
        // An end can itself be a relationship, so that map is asked too, as the last one.
        if (!end)
            end = m_relationships.Find(key);
        if (!end) {
            found = false;
            continue;
        }
        attach(end);
        // A line that ends at a port is also a link of the element owning the port, and connecting
        // and disconnecting must treat both alike.
        if (end->m_kind == MKind::Port) {
            MElement* owner = m_classes.Find(end->m_ownerUuid);
            if (!owner)
                owner = m_elements.Find(end->m_ownerUuid);
            if (owner)
                attach(owner);
            else
                found = false;
        }
    }
    return found;
}

void MModel::ConnectAllRelationships()
{
    // The noted relationships follow the map's order, so one cursor passes
    // them over.
    std::vector<MElement*> relationships;
    std::size_t noted = 0;
    for (const auto& entry : m_relationships) {
        // With A, B and C in the map and notes for A and C, the cursor passes A, B is collected,
        // and C is passed. A note out of order would stop the cursor, and the relationships after
        // it would be connected once more.
        if (noted < m_connected.size() && m_connected[noted] == entry.element)
            ++noted;
        else
            relationships.push_back(entry.element);
    }
    std::vector<const MElement*>().swap(m_connected);
    // Connecting starts after the walk, from a list of its own, so the map is not being iterated
    // while links change.
    for (MElement* relationship : relationships)
        ConnectRelationship(relationship, true);
}

void MModel::NoteConnections(bool note)
{
    // Calls nest: the notes live until the outermost call with true has been matched by one with
    // false. ConnectAllRelationships must run before that, or it finds no notes and connects
    // everything again. A surplus false leaves the depth at 0.
    m_noteDepth = note ? m_noteDepth + 1 : std::max(m_noteDepth - 1, 0);
    if (m_noteDepth == 0)
        std::vector<const MElement*>().swap(m_connected);
}

MElement* MModel::FindElement(const wxString& uuid) const
{
    return m_mapsAlive ? FindInAnyMap(uuid) : nullptr;
}

MElement* MModel::FindElement(const MText& uuid) const
{
    if (!m_mapsAlive)
        return nullptr;
    wxString text;
    return FindInAnyMap(m_fetchedKey.KeyOf(uuid, text));
}

// Only a hint: it prepares the key and asks for the memory a look-up of this uuid will touch, and
// it reports nothing. If no key can be kept, the later look-up still does its full work.
void MModel::PrefetchUuid(std::string_view uuid) const
{
    MUuidMap::Key key;
    if (!m_mapsAlive || !m_fetchedKey.Keep(uuid, key))
        return;
    // Most elements of a large model are filed in the elements map.
    m_presence.Prefetch(key);
    m_elements.Prefetch(key);
}

// Asks a single map: a registered class, interface or relationship gives null here, unlike with
// FindElement.
MElement* MModel::FindInElementMap(const wxString& uuid) const
{
    return m_mapsAlive ? m_elements.Find(uuid) : nullptr;
}

void MModel::AddToProfileMap(MUuidMap& map, MElement* element)
{
    if (!m_mapsAlive || !element)
        return;
    m_modified = true;
    // Unlike RegisterElement, this shows no message on a clash and gives out no new uuid.
    InsertInto(map, element);  // an existing entry is kept
}

void MModel::RemoveFromProfileMap(MUuidMap& map, MElement* element)
{
    if (!m_mapsAlive || !element)
        return;
    m_modified = true;
    wxString text;
    const MUuidMap::Key key = MUuidMap::KeyOf(element->m_uuid, text);
    // The pointer is compared, not just the uuid, so another object with the same uuid leaves the
    // entry alone.
    if (map.Find(key) == element)
        EraseFrom(map, key);
}

MElement* MModel::FindInProfileMap(const MUuidMap& map, const wxString& uuid, int kind) const
{
    MElement* found = m_mapsAlive ? map.Find(uuid) : nullptr;
    // An entry filed in this map with another kind code counts as not found.
    return found && found->m_kind == kind ? found : nullptr;
}

void MModel::RegisterDatatype(MElement* datatype)
{
    AddToProfileMap(m_datatypes, datatype);
}

void MModel::UnregisterDatatype(MElement* datatype)
{
    RemoveFromProfileMap(m_datatypes, datatype);
}

MElement* MModel::FindDatatype(const wxString& uuid) const
{
    return FindInProfileMap(m_datatypes, uuid, MKind::Datatype);
}

void MModel::RegisterStereotype(MElement* stereotype)
{
    AddToProfileMap(m_stereotypes, stereotype);
}

void MModel::UnregisterStereotype(MElement* stereotype)
{
    RemoveFromProfileMap(m_stereotypes, stereotype);
}

MElement* MModel::FindStereotype(const wxString& uuid) const
{
    return FindInProfileMap(m_stereotypes, uuid, MKind::Stereotype);
}

bool MModel::IsExtensionRegistered(const wxString& uuid) const
{
    // RegisterElement enters a relationship here if its stereotype is "extension" at that moment.
    return m_extensions.Find(uuid) != nullptr;
}

// --- post-load passes ---

void MModel::UpdateTypeNames()
{
    // The elements the type index lists under their type are reached by
    // walking the registered elements in the order they were filed (about the
    // order of their memory) instead of looking each listed uuid up. The
    // users of one type share its scoped name: it is made once.
    std::unordered_map<const MElement*, MText> names;
    // When neighbouring elements share a type, the last name is used again without asking the
    // table.
    const MElement* lastType = nullptr;
    const MText* lastName = nullptr;
    // Elements are fetched a few entries ahead, and the type uuid of each a
    // few entries later, so the walk seldom waits for memory.
    constexpr int kAhead = 4;
    const auto fetch = [](const MElement* element) {
        __builtin_prefetch(&element->m_kind);
        __builtin_prefetch(&element->m_typeUuid);
    };
    for (const MUuidMap* map : {&m_classes, &m_elements, &m_relationships}) {
        // Two cursors run ahead of the walk: `far` by eight entries, fetching elements, and `near`
        // by four, fetching their type uuids. The gap gives an element time to arrive before
        // `near` reads its uuid field.
        auto near = map->begin();
        auto far = map->begin();
        for (int step = 0; step < 2 * kAhead && far != map->end(); ++step)
            fetch((far++)->element);
        for (int step = 0; step < kAhead && near != map->end(); ++step)
            (near++)->element->m_typeUuid.Prefetch();
        for (const auto& entry : *map) {
            if (far != map->end())
                fetch((far++)->element);
            if (near != map->end())
                (near++)->element->m_typeUuid.Prefetch();
            MElement* element = entry.element;
            if (!element->m_typeIndexed || element->m_typeUuid.empty() ||
                element->m_kind == MKind::AssociationEnd)
                continue;
            // Most types are classes, and the classes map is the first a look-up
            // tries: it is asked before the others.
            wxString text;
            const MUuidMap::Key key = MUuidMap::KeyOf(element->m_typeUuid, text);
            const MElement* type = m_classes.Find(key);
            if (!type)
                type = FindInAnyMap(key);
            // An unknown type leaves the element's type name as it was.
            if (!type)
                continue;
            if (type != lastType) {
                auto [named, fresh] = names.try_emplace(type);
                if (fresh)
                    named->second = MText(GetScopedName(type));
                lastType = type;
                // The pointer stays good while further names are added, because an unordered_map
                // does not move its elements when it grows.
                lastName = &named->second;
            }
            element->m_typeName = *lastName;
        }
    }
}

void MModel::ResolveUuidReferences()
{
    // The elements are gathered before any is changed, so the maps are not being walked while
    // SetStereotype runs.
    std::vector<MElement*> all;
    for (const MUuidMap* map : {&m_elements, &m_classes, &m_relationships})
        for (const auto& entry : *map)
            all.push_back(entry.element);
    for (MElement* element : all)
        ResolveElementUuidReferences(element);
}

void MModel::ResolveElementUuidReferences(MElement* element)
{
    if (!element)
        return;
    // A stereotype may be stored as a uuid, marked by "kv:". It is replaced by the stereotype's
    // name if that is registered; otherwise the uuid stays in the field.
    if (element->m_stereotype.StartsWith("kv:"))
        if (const MElement* stereotype = FindStereotype(element->m_stereotype))
            element->SetStereotype(stereotype->m_name);
    // The first 39 characters hold the uuid and the rest is a pattern. For a type Shape, the rest
    // "const {TYPENAME}&" gives "const Shape&", while an empty rest or one without the mark gives
    // plain "Shape". Only the first mark is filled in.
    const wxString uuidPart = element->m_typeText.Left(39);
    const wxString rest = element->m_typeText.Mid(39);
    if (uuidPart.StartsWith("kv:")) {
        if (const MElement* type = FindElement(uuidPart)) {
            const wxString name = GetScopedName(type);
            wxString text = rest;
            if (rest.empty() || !rest.Contains("{TYPENAME}"))
                text = name;
            else
                text.Replace("{TYPENAME}", name, false);
            element->m_typeText = text;
            element->m_typeUuid.clear();
        }
    }
    // Parts can be reached both from the maps and through their owner. On a second visit the texts
    // already resolved no longer carry a uuid and are left as they are.
    for (const auto& parameter : element->m_parameters)
        ResolveElementUuidReferences(parameter.get());
    if (element->m_kind == MKind::Class || element->m_kind == MKind::Interface) {
        if (auto* cls = dynamic_cast<MClass*>(element)) {
            for (const auto& attribute : cls->m_attributes)
                ResolveElementUuidReferences(attribute.get());
            for (const auto& operation : cls->m_operations)
                ResolveElementUuidReferences(operation.get());
            for (MElement* member : ChildList(cls->m_members))
                ResolveElementUuidReferences(member);
        }
    }
}

// --- ownership, read-only state and storage ---

bool MModel::CanOwn(const MElement* owner, const MElement* child) const
{
    // A missing owner or child is never a match, so callers may pass the result of a failed
    // look-up.
    if (!owner || !child)
        return false;
    const int o = owner->m_kind;
    const int c = child->m_kind;
    // The fields are compared where they are, against texts made once: an
    // open asks this for every element it files.
    const MText& ownerStereotype = owner->m_stereotype;
    const MText& childStereotype = child->m_stereotype;
    const bool childIsStereotypeClass =
        childStereotype == Word().stereotype || childStereotype == Word().metaclass;
    // The class is checked as well as the kind code before the cast, since the code alone does not
    // prove that the object is an MDiagram. Anything else gets 0.
    const int diagramKind =
        c == MKind::Diagram && dynamic_cast<const MDiagram*>(child)
            ? static_cast<const MDiagram*>(child)->m_diagramKind
            : 0;

    // The order of these tests matters: the first that applies decides, and the profile rules come
    // before the rules by kind. A class with the stereotype "metaclass", for example, is accepted
    // by the profile view and by a "profile" package, but the test after them turns it away from
    // an ordinary package.
    if (ownerStereotype == Word().metaclass)
        return false;
    if (ownerStereotype == Word().stereotype)
        return c == MKind::Dependency && childStereotype == Word().extension;
    // The profile view is known by its name alone, so renaming it puts it under the rules for
    // ordinary packages.
    if (o == MKind::Package && owner->m_name == Word().profileView) {
        if (c == MKind::Diagram)
            return diagramKind == DiagramKind::Profile;
        return (c == MKind::Package && childStereotype == Word().profile) || childIsStereotypeClass;
    }
    if (o == MKind::Package && ownerStereotype == Word().profile) {
        if (c == MKind::Diagram)
            return diagramKind == DiagramKind::Profile;
        return c == MKind::Class && childIsStereotypeClass;
    }
    if (childIsStereotypeClass || childStereotype == Word().extension)
        return false;

    using namespace MKind;
    switch (c) {
    case Class:
    case Interface:
        return KindIn(o, {Package, Class, Interface, Collaboration, UseCase}) &&
               !(ownerStereotype == Word().profile);
    case Attribute:
    case Operation:
        return KindIn(o, {Class, Interface, Component});
    case Package:
        return o == Package && !(ownerStereotype == Word().profile) &&
               !(childStereotype == Word().profile);
    case Actor:
    case UseCase:
        return KindIn(o, {Package, Collaboration});
    case Action:
        return KindIn(o, {Activity, Package});
    case State:
        return KindIn(o, {Statemachine, State, Package, Collaboration});
    case PseudoState:
        return KindIn(o, {Statemachine, State, Package});
    case Object:
        return KindIn(o, {Collaboration, Object});
    case Message:
    case SelfMessage:
    case ReturnMessage:
        return o == Collaboration;
    case Generalization:
    case Realization:
    case Dependency:
    case Association:
    case Link:
    case Transition:
    case CommunicationPath:
    case ControlFlow:
    case ObjectFlow:
    case Port:
        // Messages belong to a collaboration alone, but these kinds fit into any container.
        return owner->IsContainer();
    case Collaboration:
        return KindIn(o, {Package, Class, Interface, Collaboration, Actor, UseCase, Component,
                          Artifact, Node});
    case Statemachine:
        return KindIn(o, {Package, Class, Interface, Statemachine, Actor, UseCase, Component,
                          Artifact, Node});
    case Diagram:
        // The diagram's own kind decides here. A sequence diagram may go into a class or a
        // collaboration but not into a state machine; a state machine diagram may go into a class
        // or a state machine but not into a collaboration. Diagram kinds not listed go into
        // packages and use cases only.
        switch (diagramKind) {
        case DiagramKind::CompositeStructure:
        case DiagramKind::Object:
        case DiagramKind::Activity:
        case DiagramKind::Sequence:
        case DiagramKind::Communication:
        case DiagramKind::InteractionOverview:
        case DiagramKind::StateMachine:
            if (KindIn(o, {Package, Class, Interface, Actor, UseCase, Activity, Component,
                           Artifact, Node}))
                return true;
            if (o == Collaboration)
                return KindIn(diagramKind, {DiagramKind::Object, DiagramKind::Sequence,
                                            DiagramKind::Communication});
            if (o == Statemachine)
                return KindIn(diagramKind, {DiagramKind::Activity, DiagramKind::InteractionOverview,
                                            DiagramKind::StateMachine});
            return false;
        default:
            return KindIn(o, {Package, UseCase});
        }
    case Node:
        return KindIn(o, {Package, Node});
    case Component:
        return KindIn(o, {Package, Component, Node});
    case Artifact:
        return KindIn(o, {Package, Component, Artifact, Node});
    default:
        // Kinds without a rule of their own, such as Note, are accepted by every owner that got
        // past the profile tests.
        return true;
    }
}

// Gives null for an element without an owner uuid and for an owner that is not registered. The
// element itself must not be null.
MElement* MModel::FindOwner(const MElement* element) const
{
    return element->m_ownerUuid.empty() ? nullptr : FindElement(element->m_ownerUuid);
}

// The nearest managed package above the element decides, or else the root. With `ownState` a
// managed package answers for itself; without it, the package is judged like any other element, by
// what holds it.
bool MModel::IsReadOnly(const MElement* element, bool ownState) const
{
    if (!element)
        return false;
    if (const auto* package = dynamic_cast<const MPackage*>(element)) {
        if (ownState && package->m_managed)
            return package->m_readOnly;
        // Compared by uuid, so a copy of the root is treated as the root.
        if (m_root && element->m_uuid == m_root->m_uuid)
            return m_root->m_readOnly;
    }
    const MElement* current = element;
    // The depth limit ends the walk should the owners form a loop; an element that names itself as
    // owner is caught below.
    for (int depth = 0; depth < kMaxOwnerDepth; ++depth) {
        const MElement* owner = FindOwner(current);
        if (!owner || owner->m_uuid == current->m_uuid)
            return false;
        if (const auto* package = dynamic_cast<const MPackage*>(owner)) {
            if (package->m_managed || (m_root && owner->m_uuid == m_root->m_uuid))
                return package->m_readOnly;
        }
        current = owner;
    }
    return false;
}

// Finds the nearest writable package with a file of its own: a managed one or the root. Unlike in
// IsReadOnly, a read-only managed package does not end the walk, so an element inside one can get
// the writable root as its answer. A result therefore does not tell that the element itself may be
// changed.
MPackage* MModel::FindStoragePackage(const MElement* element, bool acceptItself) const
{
    if (!element)
        return nullptr;
    if (const auto* package = dynamic_cast<const MPackage*>(element); acceptItself && package) {
        if (package->m_managed && !package->m_readOnly)
            return const_cast<MPackage*>(package);
    }
    const MElement* current = element;
    for (int depth = 0; depth < kMaxOwnerDepth; ++depth) {
        MElement* owner = FindOwner(current);
        if (!owner || owner->m_uuid == current->m_uuid)
            return nullptr;
        if (auto* package = dynamic_cast<MPackage*>(owner)) {
            const bool isRoot = m_root && owner->m_uuid == m_root->m_uuid;
            if ((package->m_managed && !package->m_readOnly) || (isRoot && !package->m_readOnly))
                return package;
        }
        current = owner;
    }
    return nullptr;
}

// --- names ---

wxString MModel::MakeUniqueName(const wxString& name, const wxString& ownerUuid, int kindFilter,
                                const MElement* excluded) const
{
    if (name.empty())
        return wxEmptyString;
    const MElement* owner = FindElement(ownerUuid);
    // Without a registered container there are no siblings to compare with, and the name stands.
    if (!owner || !owner->IsContainer())
        return name;
    // The filter selects the list to search as well as the kind, because diagrams, ports and a
    // class's attributes are kept apart from the other members.
    const auto* container = static_cast<const MContainer*>(owner);
    std::vector<const MElement*> siblings;
    if (kindFilter == MKind::Diagram) {
        siblings.assign(container->m_diagrams.begin(), container->m_diagrams.end());
    } else if (kindFilter == MKind::Port) {
        siblings.assign(container->m_ports.begin(), container->m_ports.end());
    } else if (const auto* cls = dynamic_cast<const MClass*>(owner);
               kindFilter == MKind::Attribute && cls) {
        for (const auto& attribute : cls->m_attributes)
            siblings.push_back(attribute.get());
    } else {
        siblings.assign(container->m_members.begin(), container->m_members.end());
    }
    bool exact = false;
    int counted = 0;
    long long largest = 0;
    for (const MElement* sibling : siblings) {
        // An element that already sits among the siblings is passed as `excluded`, so that it does
        // not clash with its own name.
        if (!sibling || sibling == excluded)
            continue;
        // A filter of 0 compares siblings of all kinds in the list.
        if (kindFilter != 0 && sibling->m_kind != kindFilter)
            continue;
        if (sibling->m_name == name)
            exact = true;
        if (sibling->m_name.StartsWith(name)) {
            ++counted;
            long long number = 0;
            // A number whose successor does not fit counts as no number.
            if (ReadNumber(sibling->m_name.Mid(name.length()), number) &&
                number < std::numeric_limits<long long>::max())
                largest = std::max(largest, number);
        }
    }
    // Only an exact match calls for a number. With "Class", "Class2" and "Class7" present, asking
    // for "Class" gives "Class8"; with "Class" alone it gives "Class1"; with "Class2" and "Class7"
    // alone, "Class" is free and comes back unchanged. A sibling such as "ClassA" has no number
    // and does not raise the result.
    if (counted > 0 && exact)
        return name + wxString::Format("%lld", largest + 1);
    return name;
}

// Puts the owners' names in front, from the inside out. Without a namespace, a class Shape in a
// package Geo below DesignView gives "Geo::Shape", since a DesignView directly under the root is
// left out. The same class directly under the root gives "root::Shape".
wxString MModel::GetQualifiedName(const MElement* element, bool withNamespace) const
{
    if (!element)
        return wxEmptyString;
    // The owners are found by their uuid fields as they stand, without a
    // text copy of each: type resolution asks for many qualified names.
    const MText* rootUuid = m_root ? &m_root->m_uuid : nullptr;
    const bool rootKnown = rootUuid && !rootUuid->empty();
    const wxString space = withNamespace ? element->GetNamespaceTag() : wxString();
    wxString text = element->m_name;
    const MText* previous = nullptr;
    const MText* current = &element->m_ownerUuid;
    bool noPackage = true;
    bool atRoot = rootKnown && *current == *rootUuid;
    // The walk ends at the root, at an unregistered owner, at an element that owns itself, or at
    // the depth limit.
    for (int depth = 0; depth < kMaxOwnerDepth && !current->empty() && !(previous && *current == *previous);
         ++depth) {
        const MElement* owner = FindElement(*current);
        if (!owner || owner == m_root)
            break;
        previous = current;
        current = &owner->m_ownerUuid;
        if (owner->m_kind == MKind::Package) {
            noPackage = false;
            if (!space.empty())
                text = space + "::" + text;
            const bool underRoot = rootUuid ? owner->m_ownerUuid == *rootUuid : owner->m_ownerUuid.empty();
            if (!(underRoot && owner->m_name == wxS("DesignView")))
                text = owner->m_name + "::" + text;
        } else {
            text = owner->m_name + "::" + text;
            // What is nested in an element directly under the root counts as being at the root
            // too: Inner in Shape gives "root::Shape::Inner".
            if (rootKnown && *current == *rootUuid)
                atRoot = true;
        }
    }
    if (noPackage && !space.empty())
        text = space + "::" + text;
    if (atRoot && element->m_kind != MKind::Package)
        return "root::" + text;
    return text;
}

// Joins the names of the owners up to the nearest package, collaboration, state machine or
// activity, which is itself left out. An operation area of a class Shape gives "Shape::area",
// whatever package holds the class. Datatypes and stereotypes have just their name.
wxString MModel::GetScopedName(const MElement* element) const
{
    if (!element)
        return wxEmptyString;
    if (element->m_kind == MKind::Datatype || element->m_kind == MKind::Stereotype)
        return element->m_name;
    wxString text = element->m_name;
    const MElement* current = element;
    for (int depth = 0; depth < kMaxOwnerDepth; ++depth) {
        const MElement* owner = FindOwner(current);
        if (!owner || owner == current ||
            KindIn(owner->m_kind,
                   {MKind::Package, MKind::Collaboration, MKind::Statemachine, MKind::Activity}))
            break;
        text = owner->m_name + "::" + text;
        current = owner;
    }
    return text;
}

// Makes a scoped name for one entry after another until two match, so a call on a large model is
// costly. Relationships are not counted.
bool MModel::IsScopedNameAmbiguous(const wxString& scopedName) const
{
    int count = 0;
    for (const MUuidMap* map : {&m_classes, &m_elements})
        for (const auto& entry : *map) {
            if (count >= 2)
                return true;
            if (GetScopedName(entry.element) == scopedName)
                ++count;
        }
    return count >= 2;
}

wxString MModel::FindDatatypeUuidByName(const wxString& name) const
{
    // The comparison is exact, and the first match in the map's order is returned.
    for (const auto& entry : m_datatypes)
        if (entry.element->m_name == name)
            return entry.element->m_uuid;
    return wxEmptyString;
}

wxString MModel::FindStereotypeUuid(const wxString& name, int baseKind) const
{
    for (const auto& entry : m_stereotypes) {
        const auto* stereotype = dynamic_cast<const MStereotype*>(entry.element);
        // The base kind must match as well, since a name can exist once per kind. For an interface
        // the caller has to ask with Class, as StereotypeBaseKind gives it.
        if (stereotype && stereotype->m_baseKind == baseKind && stereotype->m_name == name)
            return stereotype->m_uuid;
    }
    return wxEmptyString;
}

void MModel::AddStandardStereotypes()
{
    CurrentModelScope scope(this);
    MPackage* root = GetRoot();
    for (const StandardStereotype& entry : kStandardStereotypes)
        root->AddStereotype(new MStereotype(entry.name, entry.baseKind), true);
    // The table is grouped by kind, but the list is ordered by name. Equal names, such as the two
    // "call" entries, keep the order they had in the list.
    std::stable_sort(root->m_stereotypes.begin(), root->m_stereotypes.end(),
                     [](const MStereotype* a, const MStereotype* b) {
                         return FoldedLess(a->m_name, b->m_name);
                     });
}

void SortElementsByQualifiedName(std::vector<MElement*>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const MElement* a, const MElement* b) {
        // A null comes before any element and two nulls count as equal, which gives
        // std::stable_sort the strict order it requires.
        if (!a || !b)
            return !a && b;
        // The key is the scoped name, so packages play no part in the order. Both names are made
        // anew for each comparison.
        return FoldedLess(a->GetScopedName(), b->GetScopedName());
    });
}

// --- project settings and files ---

void MModel::SetProperties(const ModelRec& record)
{
    m_properties = record;
    // Goes through SetFileName so that a new path also marks the root's file as changed.
    SetFileName(record.modelFile);
}

// The path and the model's name are kept in m_fileName and in the root; the copies in the record
// are brought up to date here. Reading m_properties directly can give old values for these two.
ModelRec& MModel::GetProperties()
{
    m_properties.modelFile = m_fileName;
    m_properties.modelName = GetRootConst()->m_name;
    return m_properties;
}

void MModel::SetFileName(const wxString& path)
{
    // The same path again does not mark the file as changed, and a model without a root keeps its
    // old path.
    if (path == m_fileName || !m_root)
        return;
    m_root->m_fileChanged = true;
    m_fileName = path;
}

wxString MModel::GetListTypeForLanguage(int language) const
{
    // Only the codes 1, 2, 3 and 5 have a setting of their own; any other code gets the fixed
    // name.
    switch (language) {
    case 1:
        return m_properties.listCpp;
    case 2:
        return m_properties.listJava;
    case 3:
        return m_properties.listCs;
    case 5:
        return m_properties.listVb;
    default:
        return "Vector";
    }
}

void MModel::RemoveOpenFile(int handle)
{
    // Only forgets the handle and does not close it. An unknown handle changes nothing, and of
    // equal entries the first one goes.
    const auto found = std::find(m_openFiles.begin(), m_openFiles.end(), handle);
    if (found != m_openFiles.end())
        m_openFiles.erase(found);
}

bool MModel::CloseFiles()
{
    bool allClosed = true;
    // One failure does not stop the loop, so the remaining handles are still closed. An entry of
    // -1 is passed over and does not count as a failure.
    for (int handle : m_openFiles)
        if (handle != -1 && CloseFileHandle(handle) == -1)
            allClosed = false;
    // Emptied even after a failure, so no handle is closed twice.
    m_openFiles.clear();
    return allClosed;
}

// --- diagnostics ---

namespace {

wxString DumpLine(const MElement* element)
{
    return element->m_uuid + "  " + element->GetKindName() + "  \"" + element->m_name + "\"\n";
}

} // namespace

wxString MModel::DumpMap(const wxString& mapName) const
{
    const MModel* model = Current();
    if (!model)
        return "NO MODEL";
    if (!model->m_mapsAlive)
        return "NO MAP";
    // The elements map is also shown for a name that is not recognised.
    const MUuidMap* map = &model->m_elements;
    if (mapName == wxS("class"))
        map = &model->m_classes;
    else if (mapName == wxS("line"))
        map = &model->m_relationships;
    else if (mapName == wxS("dtype"))
        map = &model->m_datatypes;
    else if (mapName == wxS("stype"))
        map = &model->m_stereotypes;
    wxString text;
    for (const auto& entry : *map)
        text += DumpLine(entry.element);
    return text;
}

wxString MModel::DumpList(const std::vector<MElement*>& list)
{
    wxString text;
    // Null entries are passed over because DumpLine reads its element without a check.
    for (const MElement* element : list)
        if (element)
            text += DumpLine(element);
    return text;
}
