#pragma once
// The base of every model element: packages, classifiers, members,
// relationships, behaviour elements and the records that store diagrams. It
// carries what all kinds share (kind, uuid, names, flags, owner, type reference,
// documentation, tagged values, constraints, parameters and the uuids of the
// attached relationships) and the virtual operations through which the model
// copies and compares elements. Several operations ask the current model
// (MModel::Current) and give fixed answers when there is none.

#include "model/MBlockPool.h"
#include "model/MCompactList.h"
#include "model/MElementKind.h"
#include "model/MTaggedValue.h"
#include "model/MText.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class MConstraint;
class MModel;

// Old uuid -> new uuid, for giving a copied tree new identities.
using UuidRemap = std::map<wxString, wxString>;

// A list whose entries are filed under a key text fixed when the entry was
// filed; lookups take the first entry with an equal key.
template <typename T>
struct KeyedEntry
{
    KeyedEntry() = default;
    KeyedEntry(MText entryKey, std::unique_ptr<T> entryItem)
        : key(std::move(entryKey)), item(std::move(entryItem))
    {
    }
    KeyedEntry(const wxString& entryKey, std::unique_ptr<T> entryItem)
        : key(entryKey), item(std::move(entryItem))
    {
    }

    MText key;
    std::unique_ptr<T> item;
};
template <typename T>
using KeyedList = MCompactList<KeyedEntry<T>>;

// The lists an element carries are mostly empty in a large model: each costs
// one pointer until something is added.
using TaggedValueList = KeyedList<MTaggedValue>;
using ConstraintList = KeyedList<MConstraint>;
using ElementList = MCompactList<std::unique_ptr<class MElement>>;
// The uuids of the attached relationships.
using LinkList = MCompactList<MText>;

class MElement
{
public:
    MElement(MElementKind kind, const wxString& name);
    virtual ~MElement();
    MElement(const MElement&) = delete;
    // Elements come from the model's block pool (the size given to delete is
    // that of the element's own class, the destructor being virtual).
    static void* operator new(std::size_t bytes) { return MBlockPool::AllocateShared(bytes); }
    static void operator delete(void* element, std::size_t bytes) noexcept
    {
        MBlockPool::FreeShared(element, bytes);
    }
    // A new uuid text (the uuid service).
    static wxString MakeUuid();
    MElement& operator=(const MElement&) = delete;

    // Process-wide switch: whether a newly constructed element gets a fresh
    // uuid at once (on at start).
    static bool s_autoUuid;

    // --- virtual operations ---
    virtual bool IsContainer() const { return false; }
    // A new element of the same class with every field copied, uuid included.
    virtual MElement* Clone() const = 0;
    virtual MElement* Assign(const MElement& other);
    // Assign, then the attached-relationship list is emptied.
    virtual void CopyContents(const MElement& other);
    virtual bool IsEqual(const MElement& other) const;
    virtual bool IsDifferent(const MElement& other) const { return !IsEqual(other); }
    virtual void SetStereotype(const wxString& stereotype) { m_stereotype = stereotype; }
    // One-line text for lists; "..." unless a class gives its own.
    virtual wxString GetDisplayText(bool brief) const;
    virtual void AddImport(const wxString& item);
    // Members take this element as owner; nothing here.
    virtual void AdoptMembers(bool newUuids, bool registerThem, const UuidRemap* remap) {}

    // --- identity ---
    MElementKind GetKind() const { return m_kind; }
    wxString GetUuid() const { return m_uuid; }
    wxString GetName() const { return m_name; }
    wxString GetOwnerUuid() const { return m_ownerUuid; }
    void NewUuid() { SetUuid(MakeUuid()); }
    // Virtual so that elements holding parts that name them (association ends)
    // stay in step.
    virtual void SetUuid(const wxString& uuid) { m_uuid = uuid; }
    virtual void SetUuid(MText&& uuid) { m_uuid = std::move(uuid); }
    // The second uuid, generated on first request; never copied or compared.
    wxString GetAuxUuid();

    // --- kinds and names ---
    bool IsRelationship() const { return IsRelationshipKind(m_kind); }
    bool IsStateVertex() const { return IsStateVertexKind(m_kind); }
    bool IsMessage() const { return IsMessageKind(m_kind); }
    wxString GetKindName() const { return ElementKindName(m_kind); }
    wxString GetKindDisplayName() const;

    // --- attached relationships ---
    const MText* FindLink(const wxString& uuid) const;
    const MText* FindLink(const MText& uuid) const;
    void AddLink(const wxString& uuid);
    void AddLink(const MText& uuid);
    void RemoveLink(const wxString& uuid);
    void RemoveLink(const MText& uuid);
    wxString FormatLinkList() const;

    // --- owner, read-only state and type reference ---
    wxString GetOwnerPackageUuid() const;
    wxString GetOwnerContainerUuid(bool skipCollaborations) const;
    bool IsReadOnly(bool ownState) const;
    void SetTypeUuid(const wxString& uuid, bool updateIndex);
    // The same for a uuid already held as a field (a file's reader keeps it
    // so), without a text made in between.
    void SetTypeUuid(const MText& uuid, bool updateIndex);
    // The same for a field the caller hands over.
    void SetTypeUuid(MText&& uuid, bool updateIndex);
    void UpdateTypeName(const wxString& newName);
    void SetDocumentation(const wxString& text);
    // The same for a text already held as a field, moved in without a copy
    // when it needs no change.
    void SetDocumentation(MText&& text);

    // --- names, namespaces, imports, visibility ---
    void SetName(const wxString& name, bool forced = false);
    wxString GetQualifiedName() const;
    wxString GetScopedName() const;
    wxString GetNamespacedName() const;
    wxString GetUnambiguousName() const;
    void SetNamespace(const wxString& text);
    wxString GetNamespaceTag() const;
    wxString GetNamespace() const;
    void SetImports(const wxString& text);
    wxString GetImports() const;
    bool ImportListContains(const wxString& tagName, const wxString& item) const;
    wxString GetVisibilitySign() const;
    void SetVisibilityFromSign(const wxString& sign);

    // --- tagged values ---
    void SetTaggedValue(const wxString& name, const wxString& value);
    void SetTag(const wxString& name, const wxString& value) { SetTaggedValue(name, value); }
    void RemoveTaggedValue(const wxString& name);
    // Takes ownership; a record of an existing name updates that record.
    void AddTaggedValue(MTaggedValue* record);
    MTaggedValue* FindTaggedValue(const wxString& name) const;
    void SetTagInt(const wxString& name, int value);
    void SetTagLong(const wxString& name, long value);
    void SetTagReal(const wxString& name, double value);
    void SetTagBool(const wxString& name, bool value);
    bool GetTag(const wxString& name, wxString& value) const;
    bool GetTagInt(const wxString& name, int& value) const;
    bool GetTagLong(const wxString& name, long& value) const;
    bool GetTagReal(const wxString& name, double& value) const;
    bool GetTagBool(const wxString& name, bool& value) const;
    void SetTagOrRemove(const wxString& name, const wxString& value);
    void SetTaggedValueOrRemove(const wxString& name, const wxString& value)
    {
        SetTagOrRemove(name, value);
    }
    wxString TakeTaggedValue(const wxString& name);
    // The same for a name given as a literal, without making a text of it.
    wxString TakeTaggedValue(const char* name);
    // The same, handing over the stored value itself for a caller that keeps
    // it in a field: nothing is converted or copied.
    MText TakeTaggedText(const char* name);

    // --- constraints ---
    // Takes ownership; filed under its text trimmed at both ends.
    void AddConstraint(MConstraint* constraint);
    bool HasConstraint(const wxString& key) const;
    MConstraint* FindConstraint(const wxString& key) const;
    void SetConstraint(const wxString& text, bool on, bool show);
    void SetConstraintByPrefix(const wxString& prefix, const wxString& value, bool show);
    wxString GetConstraintByPrefix(const wxString& prefix) const;
    wxString GetConstraintText() const;

    // --- parameters ---
    // Takes ownership.
    void AddParameter(MElement* parameter);
    void ClearTemplateParameters();

    // --- list copies and comparisons ---
    static void CopyTaggedValues(const TaggedValueList& source, TaggedValueList& target);
    static void CopyConstraintList(const ConstraintList& source, ConstraintList& target);
    static void CopyElementList(const ElementList& source, ElementList& target);
    static void CopyLinkList(const LinkList& source, LinkList& target);
    // The target's elements are deleted (taken out of the current model's uuid
    // maps first with `unregister`), then clones of the source are appended.
    static void CopyElementListInModel(const ElementList& source, ElementList& target,
                                       bool unregister);
    static bool ElementListsEqual(const ElementList& a, const ElementList& b);
    static bool ConstraintListsEqual(const ConstraintList& a, const ConstraintList& b);
    static bool TaggedValueListsEqual(const TaggedValueList& a, const TaggedValueList& b);
    // Each element takes this one as owner, optionally with a new uuid and
    // registered in the current model.
    void AdoptList(ElementList& list, bool newUuids, bool registerThem,
                   const UuidRemap* remap) const;

    // Fields. What a member's one-line text and its showing in a class's
    // compartment read comes first: with the table pointer, the texts and lists
    // it reads and the kind, flags and codes fill the element's first 64 bytes,
    // so rebuilding a diagram's texts meets one or two lines of the
    // processor's cache per member instead of one for each field it reads.
    // The rest follows in the order the model copies and compares them.
    MText m_name;
    MText m_typeText;
    MText m_valueText;
    TaggedValueList m_taggedValues;
    ConstraintList m_constraints;
    MElementKind m_kind;
    bool m_isRoot = false;
    bool m_isLeaf = false;
    bool m_isAbstract = false;
    bool m_isActive = false;
    bool m_isOrdered = false;
    bool m_isInstantiable = false;
    bool m_isPolymorphic = false;
    bool m_isTemplate = false;
    bool m_isDerived = false;
    bool m_isDerivedUnion = false;
    bool m_generate = true;
    // Whether the model's type index lists the element under its type uuid;
    // kept by the model and by the calls that update the index.
    bool m_typeIndexed = false;
    unsigned char m_visibility = 1;     // 0 none, 1 public, 2 protected, 3 private, 4 package
    unsigned char m_changeability = 0;  // 0 changeable, 1 frozen, 2 add only, 3 remove only
    unsigned char m_ownerScope = 0;     // 0 instance, 1 classifier
    ElementList m_parameters;
    MText m_uuid;
    MText m_quid;
    MText m_xmiUuid;
    MText m_stereotype;
    MText m_multiplicity;
    MText m_auxUuid;
    MText m_ownerUuid;
    MText m_typeUuid;
    MText m_typeName;
    MText m_extraData;
    MText m_documentation;
    MText m_sourceFile;
    MText m_implFile;
    LinkList m_links;
    unsigned char m_concurrency = 0;    // 0 sequential, 1 guarded, 2 concurrent
    unsigned char m_codeLanguage = 0;   // 0 none, 1 C++, 2 Java, 3 C#, 4 C, 5 VB.Net
};

// A new element of the class of `source`, built from `arguments`, with every
// field assigned from `source`: the body of every Clone.
template <typename T, typename... Args>
T* CloneElement(const T& source, Args&&... arguments)
{
    auto* copy = new T(std::forward<Args>(arguments)...);
    copy->Assign(source);
    return copy;
}

// Scoped and namespaced names as free functions (used by the code generators).
wxString ElementScopedName(const MElement& element);
wxString ElementNamespacedName(const MElement& element);

// Switches automatic uuids off for its lifetime (throw-away elements).
class AutoUuidOff
{
public:
    AutoUuidOff() : m_old(MElement::s_autoUuid) { MElement::s_autoUuid = false; }
    ~AutoUuidOff() { MElement::s_autoUuid = m_old; }
    AutoUuidOff(const AutoUuidOff&) = delete;
    AutoUuidOff& operator=(const AutoUuidOff&) = delete;

private:
    bool m_old;
};
