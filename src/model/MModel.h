#pragma once
// The in-memory model: it owns the root package through which every element is
// owned, keeps the model file name, the modified flag and the project settings,
// and finds any element by its uuid through its uuid maps. Exactly one model is
// current at a time (MModel::Current); elements register here when they are
// filed under an owner and unregister when they are removed.

#include "model/MElementKind.h"
#include "model/MTypeRefIndex.h"
#include "model/MUuidMap.h"
#include "model/MUuidPresence.h"
#include "model/ModelRec.h"

#include <wx/string.h>

#include <array>

#include <memory>
#include <string_view>
#include <vector>

class MClassNameIndex;
class MElement;
class MPackage;

class MModel
{
public:
    MModel();
    ~MModel();
    MModel(const MModel&) = delete;
    MModel& operator=(const MModel&) = delete;

    // The current model, or null.
    static MModel* Current();
    // Makes a model current (null: none); returns the one current before.
    static MModel* SetCurrent(MModel* model);

    // Fills the model with the content of a new model.
    void InitNewModel();
    // A new package "ProfileView" as a new model has one, the only kind of
    // package that may own profiles: unowned, unregistered, with a new uuid.
    static std::unique_ptr<MPackage> NewProfileView();

    // The root package, or the process-wide empty "null_root" package when the
    // model has none; never null.
    MPackage* GetRoot();
    const MPackage* GetRootConst() const;
    bool HasRoot() const { return m_root != nullptr; }
    void ResetRoot();
    void DeleteRoot();

    // --- uuid registry ---
    // Makes room in the uuid registry for about `elements` more elements, so
    // that an open that knows how many it reads does not grow it step by step.
    void Reserve(std::size_t elements);
    void RegisterElement(MElement* element);
    void UnregisterElement(MElement* element);
    // Adds the relationship to (or takes it off) the links of its ends, and of
    // the owners of port ends; true when every one of them was found.
    bool ConnectRelationship(MElement* relationship, bool connect);
    // Connects every registered relationship, in the order they were
    // registered. Those noted as connected while a file was read are passed
    // over: every end they name already lists them.
    void ConnectAllRelationships();
    // While a file is read, notes each relationship whose ends are all found
    // when it is registered. Reads nest (a model's managed packages): the
    // notes are kept until the outermost one stops, and then forgotten.
    void NoteConnections(bool note);
    // Searches the classes, elements, relationships, datatypes and stereotypes
    // maps in this order.
    MElement* FindElement(const wxString& uuid) const;
    // The same for an element's uuid field, without converting it.
    MElement* FindElement(const MText& uuid) const;
    MElement* FindInElementMap(const wxString& uuid) const;
    // Starts fetching what looking up and registering that uuid (as a file
    // spells it) will read, for a reader that has work to do in between.
    // Changes nothing.
    void PrefetchUuid(std::string_view uuid) const;
    void RegisterDatatype(MElement* datatype);
    void UnregisterDatatype(MElement* datatype);
    MElement* FindDatatype(const wxString& uuid) const;
    void RegisterStereotype(MElement* stereotype);
    void UnregisterStereotype(MElement* stereotype);
    MElement* FindStereotype(const wxString& uuid) const;
    bool IsExtensionRegistered(const wxString& uuid) const;

    // --- post-load passes ---
    void UpdateTypeNames();
    void ResolveUuidReferences();
    void ResolveElementUuidReferences(MElement* element);

    // --- type-reference index ---
    MTypeRefIndex& TypeRefs() { return m_typeRefs; }
    const MTypeRefIndex& TypeRefs() const { return m_typeRefs; }

    // --- ownership, read-only state and storage ---
    bool CanOwn(const MElement* owner, const MElement* child) const;
    bool IsReadOnly(const MElement* element, bool ownState) const;
    MPackage* FindStoragePackage(const MElement* element, bool acceptItself) const;
    // The uuid of the nearest element from the start upwards that may own the
    // element; empty when there is none.
    wxString FindAllowedOwner(const wxString& startUuid, const MElement* element) const;

    // --- creating, moving, copying and deleting ---
    // The uuid of the new package; "#R" when the parent is read-only, empty
    // when the parent is not a package.
    wxString NewSubPackage(const wxString& parentUuid);
    bool DeleteElement(const wxString& uuid);
    // The moved element, or null when it was not moved. `description` names
    // the element for the caller's messages.
    MElement* MoveElement(const wxString& elementUuid, const wxString& newOwnerUuid,
                          bool moveDiagramElements, wxString& description);
    bool MoveDiagramElements(const MElement* diagram, const wxString& oldPackageUuid,
                             const wxString& newOwnerUuid, wxString& description);
    // The registered copy under the new owner, or null.
    MElement* CopyElement(const wxString& elementUuid, const wxString& newOwnerUuid,
                          wxString& description);
    // A new unowned, unregistered element of a kind with a fresh uuid; null for
    // kinds that cannot be made alone.
    static MElement* NewElement(int kind);

    // --- names ---
    wxString MakeUniqueName(const wxString& name, const wxString& ownerUuid, int kindFilter,
                            const MElement* excluded) const;
    wxString GetQualifiedName(const MElement* element, bool withNamespace) const;
    wxString GetScopedName(const MElement* element) const;
    bool IsScopedNameAmbiguous(const wxString& scopedName) const;
    wxString FindDatatypeUuidByName(const wxString& name) const;
    // The default name of a new element (or its own name with `useKindName`
    // off), made unique among the owner's members.
    wxString MakeNewElementName(const MElement* element, const wxString& ownerUuid,
                                bool useKindName) const;
    bool IsNameFree(const MElement* element, const wxString& name, int kindFilter) const;

    // --- finding and collecting ---
    MElement* FindElementByName(const wxString& name) const;
    MElement* FindByNameInMap(const wxString& name, const MUuidMap& map, bool scoped) const;
    // Offers each element whose name matches the pattern (a regular
    // expression, or the exact name) until the user accepts one.
    MElement* FindMetaElement(const wxString& pattern) const;
    void CollectTypes(std::vector<MElement*>& list, bool includeClasses) const;
    void CollectStereotypesFor(const MElement* element, std::vector<MElement*>& list) const;
    void CollectProfileStereotypesFor(const MElement* element,
                                      std::vector<MElement*>& list) const;
    void CollectRelationshipsBetween(const wxString& sourceUuid, const wxString& targetUuid,
                                     int kindFilter, std::vector<MElement*>& list) const;
    void CollectElementsOfKind(const MElement* start, int kind,
                               std::vector<MElement*>& list) const;
    void CollectDiagrams(int diagramKind, std::vector<MElement*>& list) const;
    wxString FindStereotypeUuid(const wxString& name, int baseKind) const;
    void AddStandardStereotypes();
    // "name (source<separator>target)": the relationship's name (none for
    // messages) and its two ends by scoped name, or by unambiguous name with
    // `unambiguous`; an end that cannot be found reads "?".
    wxString GetRelationshipText(const MElement& relationship, const wxString& separator,
                                 bool unambiguous) const;
    // The uuids of a relationship's two ends; false for kinds without ends.
    static bool GetRelationshipEnds(const MElement& relationship, wxString& source,
                                    wxString& target);
    // The plain name of the element at the relationship's source end (or, with
    // `source` off, its target end); "?" when there is no such element.
    wxString GetRelationshipEndName(const MElement& relationship, bool source) const;
    // Files every relationship under the element at its source end (the owner
    // of a port source) where the ownership rule allows it; messages stay.
    // Refused whole, with a box, unless the model is fully writable. A move
    // that fails leaves its relationship where it was, is reported in a box of
    // its own with `reportFailures`, and makes the result false after one
    // summary warning.
    bool OrganizeRelationships(bool reportFailures);

    // --- templates and type resolution ---
    // Cuts the text before its first "<" and returns the template argument
    // text from that "<" on (empty without one).
    static wxString SplitTemplateArgs(wxString& typeText);
    // Whether a class has at least as many template parameters as the
    // argument text has arguments.
    static bool TemplateParamsMatch(const MElement* cls, const wxString& args);
    // Replaces the element's template parameters by one per argument.
    static void ParseTemplateArgs(MElement* element, const wxString& args);
    MElement* FindClassInContainer(const MElement* container, const wxString& name,
                                   const wxString& args) const;
    MElement* FindClassByScopedName(const MElement* container, const wxString& scopedName,
                                    const wxString& args) const;
    MElement* FindClassByQualifiedName(const wxString& qualifiedName) const;
    MElement* FindClassBySuffix(const wxString& name, const wxString& args) const;
    MElement* FindTypeAmongRelated(const MElement* element, const wxString& name,
                                   const wxString& args) const;
    MElement* FindOutermostClass(const MElement* element) const;
    MPackage* FindSubPackage(const MElement* container, const wxString& name) const;
    // While one lives, the class look-ups below read an index of the model's
    // classes and interfaces by name instead of walking all of them, which a
    // code import of a large library asks for many thousands of times. For a
    // run that makes, fills and resolves classes but renames none; scopes
    // nest, and the index follows the classes registered and unregistered
    // while it lives.
    class ClassIndexScope
    {
    public:
        explicit ClassIndexScope(MModel& model);
        ~ClassIndexScope();
        ClassIndexScope(const ClassIndexScope&) = delete;
        ClassIndexScope& operator=(const ClassIndexScope&) = delete;

    private:
        MModel& m_model;
    };
    // The class, interface or datatype that a type name written in the source
    // code of a class means, following the language's package, import and
    // namespace rules; null when the model has none.
    MElement* ResolveTypeName(const MElement* cls, int defaultLanguage, const wxString& typeName,
                              const wxString& imports) const;
    MElement* ResolveViaImport(const wxString& entry, const wxString& typeName,
                               bool namespaceStyle) const;
    static void SplitScopedName(const wxString& typeName, const wxString& enclosingNamespace,
                                wxString& scope, wxString& name);
    // The package of a "::" path below the start package (or the code-import
    // target, or DesignView), made where missing; null when refused.
    MPackage* MakePackagePath(const wxString& path, MPackage* start, int depth);
    void ReplaceTypeName(const MElement* oldDatatype, const MElement* newDatatype);
    void ReplaceStereotypeName(const MElement* oldStereotype, const MElement* newStereotype);

    // --- project settings and files ---
    void SetProperties(const ModelRec& record);
    ModelRec& GetProperties();
    void SetFileName(const wxString& path);
    const wxString& GetFileName() const { return m_fileName; }
    wxString GetListTypeForLanguage(int language) const;
    void AddOpenFile(int handle) { m_openFiles.push_back(handle); }
    void RemoveOpenFile(int handle);
    const std::vector<int>& OpenFiles() const { return m_openFiles; }
    bool CloseFiles();

    // The package into which a running code import puts the packages its
    // files name (empty: DesignView). Set by the import for its run only.
    const wxString& GetCodeImportTarget() const { return m_codeImportTarget; }
    void SetCodeImportTarget(const wxString& uuid) { m_codeImportTarget = uuid; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    bool IsOldFormat() const { return m_oldFormat; }
    void SetOldFormat(bool oldFormat) { m_oldFormat = oldFormat; }

    // Diagnostic listings: "class", "line", "dtype", "stype" or anything else
    // for the elements map; works on the current model.
    wxString DumpMap(const wxString& mapName) const;
    static wxString DumpList(const std::vector<MElement*>& list);

    // Document header texts of the model file.
    wxString m_contact;
    wxString m_shortDescription;
    wxString m_exporter = "Korvanta";
    wxString m_exporterVersion = "6.1 (build 1401)";
    wxString m_notice;
    wxString m_difference;
    wxString m_extender = "Korvanta";

private:
    wxString m_codeImportTarget;
    // The classes and interfaces whose own name is `name`, in the order of the
    // class map: from the index while a ClassIndexScope lives.
    std::vector<MElement*> ClassesNamed(const wxString& name) const;
    // The qualified name of a class of ClassesNamed (without namespace),
    // built once while a ClassIndexScope lives; `scratch` holds it otherwise.
    const wxString& QualifiedNameOfClass(const MElement* cls, wxString& scratch) const;

    // The five maps in the order a look-up across them tries them, and the
    // number of one of them among them.
    std::array<const MUuidMap*, 5> MapsInOrder() const;
    unsigned NumberOf(const MUuidMap* map) const;
    // Inserts into or erases from one of the five maps and keeps the record of
    // which maps hold the uuid.
    bool InsertInto(MUuidMap& map, MElement* element);
    bool InsertInto(MUuidMap& map, MElement* element, const MUuidMap::Key& key);
    bool EraseFrom(MUuidMap& map, const MUuidMap::Key& key);
    MUuidMap* ChooseMap(const MElement* element);
    const MUuidMap* ChooseMap(const MElement* element) const;
    // The registered element of that uuid in any uuid map.
    MElement* FindInAnyMap(const wxString& uuid) const;
    MElement* FindInAnyMap(const MUuidMap::Key& key) const;
    // The datatype and stereotype maps: a uuid keeps its first entry, only the
    // registered element itself is taken out, lookups check the kind.
    void AddToProfileMap(MUuidMap& map, MElement* element);
    void RemoveFromProfileMap(MUuidMap& map, MElement* element);
    MElement* FindInProfileMap(const MUuidMap& map, const wxString& uuid, int kind) const;
    // The owner of an element by its owner uuid, or null.
    MElement* FindOwner(const MElement* element) const;
    // The element to move or copy, when neither it nor the new owner refuses;
    // `newOwner` receives the new owner.
    MElement* FindMovable(const wxString& elementUuid, const wxString& newOwnerUuid,
                          MElement*& newOwner) const;

    MPackage* m_root = nullptr;
    wxString m_fileName;
    bool m_modified = false;
    bool m_oldFormat = false;
    ModelRec m_properties;
    MUuidMap m_elements;
    MUuidMap m_classes;
    MUuidMap m_relationships;
    MUuidMap m_datatypes;
    MUuidMap m_stereotypes;
    // Which of the other four maps above hold each uuid. The elements map,
    // which holds most of a model's uuids, is asked itself, so the table
    // stays small.
    MUuidPresence m_presence;
    MUuidMap m_extensions;
    // The key of the uuid last fetched ahead (PrefetchUuid): the look-up and
    // registration of that element that follow take it.
    mutable MUuidKeyCache m_fetchedKey;
    bool m_mapsAlive = true;
    // Relationships found fully connected when registered while a file was
    // read, in the order they were registered (NoteConnections); compared by
    // address only.
    int m_noteDepth = 0;
    std::vector<const MElement*> m_connected;
    std::vector<int> m_openFiles;
    MTypeRefIndex m_typeRefs;
    // The class index of the living ClassIndexScopes, and how many live.
    std::unique_ptr<MClassNameIndex> m_classIndex;
    int m_classIndexScopes = 0;
};

// The name without the longest leading part of the scope (or of the scope's
// trailing segments) that it starts with.
wxString StripScopePrefix(const wxString& scope, const wxString& name);

// Sorts by scoped name, the letters A to Z compared without case; null entries
// first.
void SortElementsByQualifiedName(std::vector<MElement*>& list);
