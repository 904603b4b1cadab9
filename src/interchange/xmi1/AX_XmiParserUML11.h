#pragma once
// The reader of XMI 1.1/1.2 documents in the UML 1.4 vocabulary and of the
// model files that the tool's 3.x and 4.x versions wrote in it: dispatch,
// identity (uuid map, uuid question, clash check), tagged values with the
// old root's project settings, stereotypes, data types, constraints, the
// model element, packages (managed packages loaded from their own files),
// classes, interfaces, ports and their members, relationships, use cases,
// interactions, state machines with their states and transitions (and the
// tool's activities carried by them), components and nodes. Elements of
// other metaclasses are passed over.

#include "interchange/xmi1/AX_Xmi1Frame.h"
#include "model/MText.h"

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class MAssociation;
class MElement;
class MPackage;

class AX_XmiParserUML11 : public AX_Xmi1Frame
{
public:
    using AX_Xmi1Frame::GetValue;
    explicit AX_XmiParserUML11(AX_PTask& task) : AX_Xmi1Frame(task) {}

    bool ReadContents(xmlNodePtr& node) override;
    // References read before their element are mapped again; element-form
    // stereotype references become names; builds 1 to 537 wrote uuids into
    // stereotype and type texts, which become the referenced elements' names.
    void FinishRead() override;
    bool IsNodeNamed(xmlNodePtr node, const wxString& name) const override;
    // The same for a name given as ASCII bytes, compared without a text.
    bool IsNodeNamed(xmlNodePtr node, const char* name) const;

    bool IsTransparent(xmlNodePtr node) const;
    bool MapUuid(wxString& id) const;
    bool MapUuid(MText& id) const;
    // How an id seen for the first time is taken: a uuid of the program's
    // own form stands for itself (recorded in the tool's own files only); any
    // other id becomes a new uuid unless the user keeps foreign ids (asked
    // once per read); the new uuid is the one `made`, an element made by the
    // read, has already, when it has one. `id` becomes the uuid to use; true
    // when the uuid map must record it.
    bool TakeFirstSight(wxString& id, const MElement* made = nullptr);
    // What MapOrCheckUuid found: the map held the id, the id stands as read,
    // or a new uuid was made for it.
    enum class IdSight { Mapped, AsRead, NewUuid };
    // Maps the id through the uuid map; an id the map does not hold yet is
    // taken as at its first sight and recorded when it must be.
    IdSight MapOrCheckUuid(wxString& id, const MElement* made = nullptr);
    bool ReadIdentity(xmlNodePtr node, MElement* element, bool check);
    bool ReadElement(xmlNodePtr node);
    // Passes over an element of an import whose reader failed, with a
    // warning; the read goes on.
    bool SkipElement(xmlNodePtr node);
    bool ReadChildren(xmlNodePtr node);
    bool ReadTaggedValue(xmlNodePtr node);
    bool ReadExpression(xmlNodePtr node, wxString& body);
    bool ReadConstraint(xmlNodePtr node);
    bool ReadComment(xmlNodePtr node);
    bool ReadStereotype(xmlNodePtr node);
    bool ReadDataType(xmlNodePtr node);
    bool ReadModel(xmlNodePtr node);
    bool ReadPackage(xmlNodePtr node);
    bool ReadClass(xmlNodePtr node);
    bool ReadAttribute(xmlNodePtr node);
    bool ReadOperation(xmlNodePtr node);
    bool ReadParameter(xmlNodePtr node);
    bool ReadTemplateParameters(xmlNodePtr node);
    bool ReadGeneralization(xmlNodePtr node);
    // A dependency or association that the other tool's own tag calls a
    // note link: counted as left out (true), never read as a relationship.
    bool IsNoteLink(xmlNodePtr node);
    bool ReadDependency(xmlNodePtr node);
    // "UML:Association" and its "UML:AssociationEnd" children.
    bool ReadAssociation(xmlNodePtr node);
    bool ReadLink(xmlNodePtr node);
    // A class and an association of the same name.
    bool ReadAssociationClass(xmlNodePtr node);
    bool ReadActor(xmlNodePtr node);
    bool ReadUseCase(xmlNodePtr node);
    bool ReadCollaboration(xmlNodePtr node);
    // An object, or an object node inside an activity or a state.
    bool ReadClassifierRole(xmlNodePtr node);
    // A requirement of the other tool, which keeps it as a role of the
    // collaboration it gives each package: the class «requirement» it
    // stands for.
    bool ReadRequirement(xmlNodePtr node);
    bool ReadMessage(xmlNodePtr node);
    bool ReadStateMachine(xmlNodePtr node);
    // A UML 1.4 activity graph, as the model's activity.
    bool ReadActivityGraph(xmlNodePtr node);
    // Whether the elements being read are owned by an activity.
    bool InActivity() const;
    // Pseudostates (control nodes of activities among them), simple, action,
    // activity and composite states.
    bool ReadState(xmlNodePtr node);
    // A transition, or a control or object flow of an activity.
    bool ReadTransition(xmlNodePtr node);
    // The trigger, guard and effect of the transition being read.
    bool ReadTransitionPart(xmlNodePtr node);
    bool ReadComponent(xmlNodePtr node);
    bool ReadNode(xmlNodePtr node);
    // An "XMI.extensions" element among the model elements of the content.
    bool ReadContentExtensions(xmlNodePtr node);
    // A member's type text from the tool's tagged values.
    wxString GetTypeText(MElement* element, const wxString& typeRef);
    // A multiplicity as an attribute, as the text of the child element or as
    // the "UML:Multiplicity" element inside it.
    wxString GetMultiplicity(xmlNodePtr node, const char* attribute, const char* childName);

    // Elements dispatched between two yields to pending events.
    static constexpr int kYieldInterval = 2000;
    // Managed packages nested deeper than this are not loaded.
    static constexpr size_t kMaxManagedPackageDepth = 16;

private:
    // A type reference of a filed element, as read and whether the uuid map
    // had an entry for it then.
    struct TypeReference
    {
        MElement* element;
        bool updateIndex;
        bool mapped;
        wxString asRead;
    };
    // A stereotype given by id: in element form always, in attribute form
    // when the text is the id of a stereotype of the document (other tools,
    // and the tool's old builds, whose stereotype may be one the model has
    // already under another uuid).
    struct StereotypeReference
    {
        MElement* element;
        wxString uuid;
        wxString id;
        bool elementForm;
    };

    // A type reference as an attribute or as an element inside the child;
    // mapped, or noted for the end of the read when the map has no entry yet.
    wxString GetTypeRef(xmlNodePtr node, const char* childName, bool& mapped);
    void SetTypeReference(MElement* element, const wxString& typeRef, bool mapped, bool updateIndex);
    // A reference given as an attribute or, when that is empty, as an element
    // inside the child of that name; the latter registered with the uuid
    // question's answer at its first sight. Mapped; `mapped` tells whether the
    // uuid map had an entry.
    wxString GetReference(xmlNodePtr node, const char* attribute, const char* childName, bool& mapped);
    // Notes a reference of a filed element that the map could not resolve
    // yet, to be mapped again when the read ends.
    void NoteLateReference(MElement* filed, MText* slot);
    bool ReadAssociationEnd(xmlNodePtr node);
    // Reads the ends among the holder's children into the association and
    // files it; the association is destroyed when it is not filed.
    bool FileAssociation(xmlNodePtr holder, MAssociation* association);
    // The name, visibility, stereotype and root, leaf and abstract flags of an
    // actor or a use case.
    void ReadClassifierValues(xmlNodePtr node, MElement* element);
    // The collaboration "main" of the owner, made when there is none.
    MContainer* MainCollaborationOf(MContainer* owner);
    // Notes the stereotype text of a filed element: it may be the id of a
    // stereotype of the document.
    void NoteStereotype(MElement* filed);
    // The body of the last expression inside the node, or empty.
    bool ReadLastExpression(xmlNodePtr node, wxString& body);
    // The value of an attribute or the default of a parameter: the node's
    // last expression becomes the value text of the element being read.
    bool ReadValueOfCurrent(xmlNodePtr node);
    bool ReadChildrenOf(xmlNodePtr node, MElement* element);
    // Reads the element's identity, files it under the allowed owner and reads
    // its children with it on the stacks (`ok`: their result). Destroys the
    // element and gives null when it is not filed.
    // A container is pushed on the owner stack too unless `asOwner` is false.
    MElement* FileAndReadChildren(xmlNodePtr node, MElement* element, bool& ok, bool asOwner = true);
    // The container an element read inside `holder` is filed under: the one
    // the ownership rule allows, walking up from the holder; for what a
    // profile holds besides its stereotypes, the package that stands for the
    // profile where the file has it.
    MContainer* OwnerFor(MElement* holder, MElement* element);
    // The package in the profile's place (made at its first use) that keeps
    // the elements of a profile moved to ProfileView that a profile may not
    // hold; null when `holder` is no profile moved so.
    MContainer* StandInOfProfile(MElement* holder);
    // The value of a tool tagged value that the node's own tagged values give
    // (the last one of that name), read without side effects before the
    // element's kind is chosen; false when there is none.
    bool PeekToolTag(xmlNodePtr node, const wxString& name, wxString& value);
    // The name, visibility and stereotype of a state element onto the element.
    void ReadVertexValues(xmlNodePtr node, MElement* element);
    // Files a vertex, reads its children, and takes its tool tagged values.
    bool FileVertex(xmlNodePtr node, MElement* element, bool asOwner);
    // Fails with "type mismatch - " when the top of the element stack is none
    // of the kinds.
    bool CheckTopKind(std::initializer_list<int> kinds);
    // Files a package kept in a file of its own and loads that file.
    bool ReadManagedPackage(xmlNodePtr node, MPackage* package, wxString link);
    // The root's tool tagged values into the model's settings.
    void ApplyRootSettings(MElement* root);
    // The "UML:TagDefinition" of the document with that id, or null.
    xmlNodePtr FindTagDefinition(const wxString& id);
    void ResolveLateReferences();
    // The type text of an element whose type reference names no element of
    // the model.
    void NameTypeOutsideTheFile(MElement& element, const wxString& reference);
    // Gives the element the stereotype named by a reference resolved late,
    // unless that would change the element's kind.
    void ApplyLateStereotype(MElement* element, const wxString& name);

    bool m_existingElement = false;
    int m_elementCounter = 0;
    std::vector<TypeReference> m_typeReferences;
    // A reference field of a relationship filed in the model.
    struct LateReference
    {
        MElement* element;
        wxString uuid;
        MText* slot;
    };
    std::vector<LateReference> m_lateReferences;
    // Per end of the association being read (the first two): whether its
    // participant waits for the end of the read to be mapped.
    std::vector<bool> m_lateEnds;
    std::vector<StereotypeReference> m_stereotypeReferences;
    // Each profile placed in ProfileView, with the container the file had it
    // in, and the package that stands for it there (null until needed).
    struct MovedProfile
    {
        MContainer* home = nullptr;
        MContainer* standIn = nullptr;
    };
    std::unordered_map<const MElement*, MovedProfile> m_movedProfiles;
    // Document id -> name of each stereotype read.
    std::unordered_map<wxString, wxString> m_stereotypeNames;
    // A stereotype of the document: its name by its id, and by the ids of
    // the elements it names as extended by it.
    void IndexStereotype(xmlNodePtr node);
    // The stereotype an element's node gives, in whichever form: the
    // "stereotype" attribute (a name, or the id of a stereotype of the
    // document), a stereotype inside the element by name or by reference, or
    // a stereotype that names the element. Known before the element is
    // placed, so the ownership rule sees the element as it will be.
    wxString StereotypeOf(xmlNodePtr node);
    // Element id -> name of the stereotype that names it as extended.
    std::unordered_map<wxString, wxString> m_extendedBy;
    // Event id -> name: a transition's trigger may refer to its event.
    std::unordered_map<wxString, wxString> m_eventNames;
    // Id -> name of the stubs a file gives for elements outside it, which
    // its members may be typed by.
    std::unordered_map<wxString, wxString> m_stubNames;
    // The ids of the object flow states: the flows to and from them carry
    // objects.
    std::unordered_set<wxString> m_objectFlowStates;
    // One walk over the document before the read: the first element bearing
    // each "xmi.id", and on an import the ids that the model already holds
    // mapped to new uuids, so a file exported from this model reads back
    // into it beside the elements it was made from.
    void IndexDocument();
    // Whether a later element bearing an id that an earlier one bears is a
    // copy of it (same metaclass and name), to be skipped.
    bool IsCopyOfFirst(xmlNodePtr node, const wxString& id, xmlNodePtr first);
    // A stereotype or data type of the document, which the model keeps by name.
    static bool IsProfileNode(xmlNodePtr node);

    bool m_documentIndexed = false;
    // An element bearing an id that an element before it bears -> that
    // first element. Empty for most documents.
    std::unordered_map<xmlNodePtr, xmlNodePtr> m_laterBearers;
    std::unordered_map<wxString, xmlNodePtr> m_tagDefinitions;
    // Set when ReadIdentity skipped an element as a copy (its warning given).
    bool m_copySkipped = false;
};
