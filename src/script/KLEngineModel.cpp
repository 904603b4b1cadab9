// The model-access layer of the executor: element variables and
// "variable.property" operands become model elements; their properties are
// read and set, their lists handed out; elements are created, copied over one
// another and removed.

#include "script/KLEngine.h"

#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "persistence/XmiVocabulary.h"

#include <algorithm>

namespace {

// Prefix that reading the property "clone" puts before the uuid and that AssignElement cuts off
// again to find the source. Both must use this one constant, or an assignment would look for a
// uuid with the prefix still on it.
const char* const kCloneMarker = "_korvanta____CLONE____=";

// The element flags that scripts read as "1" or "0" and set from the text
// "TRUE".
struct FlagProperty
{
    const char* name;
    bool MElement::*flag;
};

// Both property functions search this table and kTexts before their own chains of names, so a name
// added here hides the same name there. The pointers to members let one loop serve all the
// entries.
const FlagProperty kFlags[] = {
    {"isroot", &MElement::m_isRoot},           {"isleaf", &MElement::m_isLeaf},
    {"isabstract", &MElement::m_isAbstract},   {"isactive", &MElement::m_isActive},
    {"isordered", &MElement::m_isOrdered},     {"ispolymorphic", &MElement::m_isPolymorphic},
    {"isderived", &MElement::m_isDerived},     {"isgenerate", &MElement::m_generate},
};

// The plain text properties that a script reads and replaces as they are.
struct TextProperty
{
    const char* name;
    MText MElement::*text;
};

const TextProperty kTexts[] = {
    {"multiplicity", &MElement::m_multiplicity}, {"type", &MElement::m_typeText},
    {"value", &MElement::m_valueText},           {"extradata", &MElement::m_extraData},
    {"sourcefile", &MElement::m_sourceFile},     {"sourceimpl", &MElement::m_implFile},
};

const MContainer* AsContainer(const MElement* element)
{
    return element && element->IsContainer() ? dynamic_cast<const MContainer*>(element) : nullptr;
}

bool IsClassOrInterface(const MElement* element)
{
    return element->m_kind == MKind::Class || element->m_kind == MKind::Interface;
}

wxString CountText(size_t count)
{
    return wxString::Format("%d", static_cast<int>(count));
}

// New identities for the parameters of an operation whose contents were
// copied from another one: a uuid names one element in a model file.
void RenewParameterUuids(MElement& owner)
{
    auto* operation = dynamic_cast<MOperation*>(&owner);
    for (const auto& parameter : owner.m_parameters) {
        if (!parameter)
            continue;
        // The old uuid is needed because the operation names its return parameter by uuid. If that
        // reference is "A" and parameter "A" becomes "B", the reference must become "B" too, or it
        // would name the parameter of the operation copied from.
        const wxString old = parameter->m_uuid;
        parameter->NewUuid();
        if (operation && operation->m_returnParameterUuid == old)
            operation->m_returnParameterUuid = parameter->m_uuid;
    }
}

// What ties a package to its own file and to the model: it belongs to the
// package, not to its contents.
struct PackageStorage
{
    // Takes the values before the contents are copied, as the package's fields may hold the
    // source's values by the time Restore is called. A field added to the members must also be
    // added here and in Restore.
    explicit PackageStorage(const MPackage& package)
        : modelRoot(package.m_modelRoot), managed(package.m_managed),
          packageFile(package.m_packageFile), loaded(package.m_loaded),
          readOnly(package.m_readOnly), lockHandle(package.m_lockHandle),
          fileChanged(package.m_fileChanged)
    {
    }
    void Restore(MPackage& package) const
    {
        package.m_modelRoot = modelRoot;
        package.m_managed = managed;
        package.m_packageFile = packageFile;
        package.m_loaded = loaded;
        package.m_readOnly = readOnly;
        package.m_lockHandle = lockHandle;
        package.m_fileChanged = fileChanged;
    }
    bool modelRoot;
    bool managed;
    wxString packageFile;
    bool loaded;
    bool readOnly;
    int lockHandle;
    bool fileChanged;
};

} // namespace

MElement* KLEngine::LookUp(const wxString& uuid) const
{
    // The order of the tests matters: the count shows whether the element may have been deleted
    // since it was fetched, so it is compared before the pointer is followed to read m_uuid. This
    // path also finds a loop's current parameter, which the model does not file by uuid.
    if (m_currentElement && m_currentSeen == m_changes && m_currentElement->m_uuid == uuid)
        return m_currentElement;
    return m_model->FindElement(uuid);
}

bool KLEngine::ResolveElement(const wxString& name, MElement*& element)
{
    element = nullptr;
    if (name.Contains(".")) {
        SetError("element expected instead of property expression '%s'", name);
        return false;
    }
    // An element variable holds the uuid of its element and not a pointer, so the element is
    // looked up again here and a removed one ends in the last error below.
    const Symbol* symbol = FindSymbol(name);
    if (!symbol) {
        SetError("unable to resolve element in expression '%s'", name);
        return false;
    }
    if (!IsElementType(symbol->type)) {
        SetError("type '%s' not allowed here", symbol->type);
        return false;
    }
    element = LookUp(symbol->value);
    if (!element) {
        SetError("element '%s' not found in the model", name);
        return false;
    }
    return true;
}

bool KLEngine::ResolveElementProperty(const wxString& operand, MElement*& element,
                                      wxString& property)
{
    element = nullptr;
    // Splits at the first full stop: "cls.name" gives the base "cls" and the property "name",
    // while "cls.a.b" would give the property "a.b".
    const int dot = operand.Find('.');
    if (dot == wxNOT_FOUND) {
        SetError("element property expression expected instead of '%s'", operand);
        return false;
    }
    const wxString base = operand.Left(dot);
    property = operand.Mid(dot + 1);
    // The name "_iter" stands for the running loop, and no variable is looked up for it. Success
    // with a null element is the signal that callers must test for before they follow the pointer.
    if (base == wxS("_iter"))
        return true;
    const Symbol* symbol = FindSymbol(base);
    if (!symbol) {
        SetError("unable to resolve element in expression '%s'", operand);
        return false;
    }
    if (!IsElementType(symbol->type)) {
        SetError("type '%s' not allowed here", symbol->type);
        return false;
    }
    element = LookUp(symbol->value);
    if (!element) {
        SetError("element '%s' not found in the model", base);
        return false;
    }
    return true;
}

bool KLEngine::GetElementProperty(MElement* element, const wxString& property, wxString& text)
{
    // Null comes from an "_iter" operand, which has just the properties "first" and "last": the
    // uuids at the two ends of the running loop's selection.
    if (!element) {
        if (property == wxS("first"))
            text = m_iterFirst;
        else if (property == wxS("last"))
            text = m_iterLast;
        else
            return false;
        return true;
    }
    for (const FlagProperty& entry : kFlags) {
        if (property == entry.name) {
            text = BoolText(element->*entry.flag);
            return true;
        }
    }
    for (const TextProperty& entry : kTexts) {
        if (property == entry.name) {
            text = element->*entry.text;
            return true;
        }
    }
    const MContainer* container = AsContainer(element);
    // The names "isreadonly" and "readonly" read different things: the first the element's
    // changeability, the second the answer of IsReadOnly. An unknown name returns false with no
    // error set, so the caller has to report it.
    if (property == wxS("name"))
        text = element->m_name;
    else if (property == wxS("uuid"))
        text = element->m_uuid;
    else if (property == wxS("eltype"))
        text = element->GetKindName();
    else if (property == wxS("documentation"))
        text = element->m_documentation;
    else if (property == wxS("packageid"))
        text = element->GetOwnerPackageUuid();
    else if (property == wxS("ownerid"))
        text = element->m_ownerUuid;
    else if (property == wxS("elemcount"))
        text = CountText(container ? container->m_members.size() : 0);
    else if (property == wxS("linkcount"))
        text = CountText(container ? container->m_relationships.size() : 0);
    else if (property == wxS("diagcount"))
        text = CountText(container ? container->m_diagrams.size() : 0);
    else if (property == wxS("clone"))
        text = kCloneMarker + element->m_uuid;
    else if (property == wxS("tostring"))
        text = element->GetDisplayText(false);
    else if (property == wxS("visibility"))
        text = element->GetVisibilitySign();
    else if (property == wxS("isreadonly"))
        text = BoolText(element->m_changeability != 0);
    else if (property == wxS("isstatic"))
        text = BoolText(element->m_ownerScope == 1);
    else if (property == wxS("concurrency"))
        text = FormatXmiConcurrency(element->m_concurrency);
    else if (property == wxS("stereotype"))
        text = element->m_stereotype;
    else if (property == wxS("readonly"))
        text = BoolText(element->IsReadOnly(false));
    else if (property == wxS("codelang"))
        text = FormatXmiCodeLanguage(element->m_codeLanguage);
    else if (property == wxS("innername"))
        text = element->GetScopedName();
    else if (property == wxS("qualifiedname"))
        text = element->GetQualifiedName();
    else if (property == wxS("namespace"))
        text = element->GetNamespaceTag();
    else
        return false;
    return true;
}

// Knows fewer names than GetElementProperty: "uuid", "ownerid", the counts and "qualifiedname",
// for example, have no branch and return false, which AssignElement reports as "cannot update
// property". An "_iter" operand arrives as null and is refused in the same way.
bool KLEngine::SetElementProperty(MElement* element, const wxString& property,
                                  const wxString& value)
{
    if (!element)
        return false;
    for (const FlagProperty& entry : kFlags) {
        if (property == entry.name) {
            element->*entry.flag = IsTrueText(value);
            return true;
        }
    }
    for (const TextProperty& entry : kTexts) {
        if (property == entry.name) {
            element->*entry.text = value;
            return true;
        }
    }
    if (property == wxS("name"))
        element->SetName(value, true);
    else if (property == wxS("documentation"))
        element->SetDocumentation(value);
    else if (property == wxS("visibility"))
        element->SetVisibilityFromSign(value);
    else if (property == wxS("isreadonly"))
        element->m_changeability = value == wxS("true") ? 1 : 0;
    else if (property == wxS("isstatic"))
        element->m_ownerScope = ParseXmiOwnerScope(value, "2.1") ? 1 : 0;
    else if (property == wxS("concurrency"))
        element->m_concurrency = static_cast<unsigned char>(ParseXmiConcurrency(value));
    else if (property == wxS("stereotype"))
        element->SetStereotype(value);
    else if (property == wxS("typeid"))
        element->SetTypeUuid(value, true);
    else if (property == wxS("codelang"))
        element->m_codeLanguage = static_cast<unsigned char>(ParseXmiCodeLanguage(value));
    else if (property == wxS("namespace"))
        element->SetNamespace(value);
    else
        return false;
    m_model->SetModified(true);
    return true;
}

// Fills the list with plain pointers to elements the model still owns, so they are good only until
// elements are deleted. The element must not be null. After false the list is empty.
bool KLEngine::GetElementList(MElement* element, const wxString& listName,
                              std::vector<MElement*>& list)
{
    list.clear();
    // These lists hold smart pointers, so the raw pointers are copied out one by one. A null entry
    // would be copied too, which is why FindSelected tests the entries.
    const auto copyOwned = [&list](const ElementList& from) {
        for (const auto& item : from)
            list.push_back(item.get());
    };
    // "parameterlist" is open to every element that is no container, so one without parameters
    // gives an empty list and not an error.
    const MContainer* container = AsContainer(element);
    if (container && listName == wxS("elementlist"))
        list = container->m_members;
    else if (container && listName == wxS("linklist"))
        list = container->m_relationships;
    else if (container && listName == wxS("diagramlist"))
        list = container->m_diagrams;
    else if (!element->IsContainer() && listName == wxS("parameterlist"))
        copyOwned(element->m_parameters);
    else if (const auto* cls = dynamic_cast<const MClass*>(element);
             cls && IsClassOrInterface(element) && listName == wxS("attributelist"))
        copyOwned(cls->m_attributes);
    else if (cls && IsClassOrInterface(element) && listName == wxS("operationlist"))
        copyOwned(cls->m_operations);
    else
        return false;
    return true;
}

bool KLEngine::ResolveList(const wxString& operand, std::vector<MElement*>& list, MElement*& owner)
{
    if (!CheckNotType(operand))
        return false;
    wxString listName;
    if (!ResolveElementProperty(operand, owner, listName))
        return false;
    // For "pkg.elementlist" the owner is the element of pkg. An "_iter" operand resolves to a null
    // owner and must be stopped before GetElementList, which follows the pointer.
    if (!owner || !GetElementList(owner, listName, list)) {
        SetError("cannot resolve list in expression '%s'", operand);
        return false;
    }
    return true;
}

MElement* KLEngine::FindSelected(const wxString& uuid, const wxString& ownerUuid,
                                 const wxString& listName)
{
    if (MElement* element = m_model->FindElement(uuid))
        return element;
    MElement* owner = m_model->FindElement(ownerUuid);
    // The list is read anew from the owner, as pointers taken earlier may belong to deleted
    // elements. Comparing uuids finds the element even if its place in the list has changed; null
    // means that it is gone.
    std::vector<MElement*> list;
    if (!owner || !GetElementList(owner, listName, list))
        return nullptr;
    for (MElement* element : list)
        if (element && element->m_uuid == uuid)
            return element;
    return nullptr;
}

bool KLEngine::AssignElement(const wxString& target, const wxString& value)
{
    if (!CheckNotType(target))
        return false;
    // A target with a full stop sets one property. A plain variable name has the whole contents of
    // its element replaced instead, while the variable goes on naming the same element.
    if (target.Contains(".")) {
        MElement* element = nullptr;
        wxString property;
        if (!ResolveElementProperty(target, element, property))
            return false;
        if (!SetElementProperty(element, property, value)) {
            SetError("cannot update property '%s'", target);
            return false;
        }
        return true;
    }
    const Symbol* symbol = FindSymbol(target);
    if (!symbol) {
        SetError("unable to resolve symbol in assignment '%s'", target);
        return false;
    }
    if (!IsElementType(symbol->type)) {
        SetError("type '%s' not allowed here", symbol->type);
        return false;
    }
    MElement* element = m_model->FindElement(symbol->value);
    if (!element) {
        SetError("unable to find element in assignment '%s'", target);
        return false;
    }
    // The marker is optional: "_korvanta____CLONE____=abc" and plain "abc" both select the element
    // "abc" as the source.
    const wxString sourceUuid =
        value.StartsWith(kCloneMarker) ? value.Mid(wxStrlen(kCloneMarker)) : value;
    const MElement* source = m_model->FindElement(sourceUuid);
    if (!source) {
        SetError("cannot find element '%s' to copy", sourceUuid);
        return false;
    }
    // The kind code travels with the contents: a class must not turn into a
    // package inside its owner's class lists. The caller reports "Cannot set".
    if (source->m_kind != element->m_kind)
        return false;
    CopyElementContents(*element, *source);
    return true;
}

void KLEngine::CopyElementContents(MElement& target, const MElement& source)
{
    // Copying an element over itself would read the contents while replacing them.
    if (&target == &source)
        return;
    // Copying a class replaces (and deletes) its attributes and operations.
    ForgetCurrentElement();
    const wxString uuid = target.m_uuid;
    const wxString ownerUuid = target.m_ownerUuid;
    const wxString typeUuid = target.m_typeUuid;
    // The relationships attached to the target still end at it.
    const LinkList links = target.m_links;
    auto* package = dynamic_cast<MPackage*>(&target);
    std::unique_ptr<PackageStorage> storage;
    if (package)
        storage = std::make_unique<PackageStorage>(*package);

    // The contents come over first and what belongs to the target is put back afterwards; the
    // other way round, the copy could overwrite what was restored.
    target.CopyContents(source);
    target.SetUuid(uuid);
    target.m_ownerUuid = ownerUuid;
    target.m_links = links;
    if (package)
        storage->Restore(*package);
    // The old type is put back for a moment so that SetTypeUuid starts from the type the target
    // had and makes the change itself, instead of finding the new uuid already in the field.
    const wxString newTypeUuid = target.m_typeUuid;
    target.m_typeUuid = typeUuid;
    target.SetTypeUuid(newTypeUuid, true);

    // The copied attributes, operations and parameters are elements of their
    // own, with identities of their own under the target.
    target.AdoptMembers(true, true, nullptr);
    NoteMembersChanged(target);
    // An operation as target has parameters of its own; those of a class sit one level down, in
    // its operations, which the loop below visits.
    RenewParameterUuids(target);
    if (auto* cls = dynamic_cast<MClass*>(&target))
        for (const auto& operation : cls->m_operations)
            if (operation)
                RenewParameterUuids(*operation);
    m_model->SetModified(true);
}

void KLEngine::NoteMembersChanged(const MElement& element)
{
    // Stays empty for kinds other than the four tested here, and then nothing is noted. A member
    // counts for its owner, a class or interface for itself.
    wxString classUuid;
    if (element.m_kind == MKind::Attribute || element.m_kind == MKind::Operation)
        classUuid = element.m_ownerUuid;
    else if (element.m_kind == MKind::Class || element.m_kind == MKind::Interface)
        classUuid = element.m_uuid;
    if (!classUuid.empty() &&
        std::find(m_membersChangedOf.begin(), m_membersChangedOf.end(), classUuid) ==
            m_membersChangedOf.end())
        m_membersChangedOf.push_back(classUuid);
}

void KLEngine::ShowChangedMembers()
{
    // Classes are noted by uuid because one may be removed later in the run; it is then skipped
    // here.
    for (const wxString& uuid : m_membersChangedOf)
        if (m_model->FindElement(uuid))
            DiagramStore().RefreshTreeSubtree(uuid);
    m_membersChangedOf.clear();
}

bool KLEngine::CreateElement(const wxString& type, const wxString& containerUuid, wxString& uuid)
{
    const int kind = ElementKindFromName(type);
    if (kind == MKind::None) {
        SetError("Cannot create element of illegal type '%s'", type);
        return false;
    }
    // A missing container and one that cannot hold elements both lead to the last error, as does a
    // null result from the manager. The uuid is written on success only.
    const MElement* container = m_model->FindElement(containerUuid);
    if (container && container->IsContainer()) {
        // The new element stays owned here and is deleted at the end of this block; the manager
        // gets a plain pointer to it. The uuid handed out is therefore read from the element that
        // AddElement returns.
        std::unique_ptr<MElement> made(MModel::NewElement(kind));
        if (!made) {
            SetError("Cannot create element of type '%s'", type);
            return false;
        }
        // Must be set before AddElement, which is told of the container in no other way.
        made->m_ownerUuid = container->m_uuid;
        if (const MElement* added = m_manager.AddElement(made.get())) {
            NoteMembersChanged(*added);
            uuid = added->m_uuid;
            return true;
        }
    }
    SetError("Cannot create element under package '%s'", containerUuid);
    return false;
}
