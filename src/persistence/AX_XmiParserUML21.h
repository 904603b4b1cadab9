#pragma once
// Reads the content of an XMI 2.0 or 2.1 document from the own XML tree into the
// model: the node dispatcher, the owner and context stacks that decide where a
// new element is filed, uuid checking and remapping (foreign uuids may be
// regenerated once per load on the user's word), the metaElement data of the
// tool's profile container, and the records of models, packages, managed
// packages, classifiers, ports, templates, members, relationships,
// associations, links, notes, constraints, literals, stereotypes and data
// types. Every 301 dispatched nodes the user interface gets a turn.

#include "persistence/AX_XmiParserUML2x.h"
#include "model/MElement.h"
#include "persistence/XmiMetaIndex.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MComponent;
class MContainer;
class MDirectedRelationship;
class MPackage;

class AX_XmiParserUML21 : public AX_XmiParserUML2x
{
public:
    explicit AX_XmiParserUML21(AX_PITask* task) : AX_XmiParserUML2x(task) {}

    bool ReadContents(const AX_XmlNode* node) override;

    virtual bool MatchNode(const AX_XmlNode* node, const char* name, const char* type) const;
    virtual bool IsRegionNode(const AX_XmlNode* node) const;
    // The value is handed over as stored, for the element's type text.
    virtual MText TakeTypeTag(MElement* element) const;
    // The type a record handed over through ReadIdTakingType, or else the tag.
    MText TakeTypeTag(MElement* element, MText& handedOver) const;
    virtual bool MapUuid(wxString& uuid) const;
    // The same for an element's own field.
    bool MapUuid(MText& uuid) const;
    virtual bool CheckUuidLength(MElement* element, wxString& uuid);
    // True when no other element has the element's new id, or the same
    // stereotype or datatype has it (which is then kept); on a clash the
    // element gets a new uuid and the read stops with an error.
    template <typename Text>
    bool CheckIdClash(const AX_XmlNode* node, MElement* element, const Text& uuid);
    virtual void ApplyMetaElement(MElement* element);
    virtual bool ReadId(const AX_XmlNode* node, MElement* element, bool check);
    // ReadId of an element whose reader takes the type tag: a record holding
    // nothing but the type gives it to `type` instead of the tags.
    bool ReadIdTakingType(const AX_XmlNode* node, MElement* element, MText& type);
    virtual bool ReadElement(const AX_XmlNode* node);
    virtual bool ReadRegion(const AX_XmlNode* node);
    virtual bool ReadStereotype(const AX_XmlNode* node);
    virtual bool ReadPrimitiveType(const AX_XmlNode* node);
    virtual bool ReadConstraint(const AX_XmlNode* node);
    virtual bool ReadComment(const AX_XmlNode* node);
    virtual bool ReadModel(const AX_XmlNode* node);
    virtual bool ReadPackage(const AX_XmlNode* node);
    virtual bool ReadClassifier(const AX_XmlNode* node);
    virtual bool ReadBoundOrDefault(const AX_XmlNode* node);
    virtual bool ReadProperty(const AX_XmlNode* node);
    virtual bool ReadOperation(const AX_XmlNode* node);
    virtual bool ReadParameter(const AX_XmlNode* node);
    virtual bool ReadTemplate(const AX_XmlNode* node);
    virtual bool ReadGeneralization(const AX_XmlNode* node);
    virtual bool ReadInterfaceRealization(const AX_XmlNode* node);
    virtual bool ReadDependency(const AX_XmlNode* node);
    virtual bool ReadAssociation(const AX_XmlNode* node);

    virtual bool ReadProfile(const AX_XmlNode* node);
    virtual bool ReadProfileContainer(const AX_XmlNode* node);

    // Nodes dispatched since the last yield.
    int DispatchCounter() const { return m_dispatchCounter; }

protected:
    // The attribute, or while importing also a child element of that name.
    wxString ReadValue(const AX_XmlNode* node, const char* name) const;
    // The same value as a word to compare (a flag or an enumerated code). The
    // text is the reader's own and changes with the next call, so it is read
    // at once; a file's value needs no new text each time.
    const wxString& ReadWord(const AX_XmlNode* node, const char* name) const;
    // The same word as UTF-8 bytes, for the byte forms of the word readers:
    // a file's attribute bytes as they are, an imported value converted. The
    // bytes change with the next call.
    // The name is a view, so a literal's length is known where it is written.
    std::string_view ReadWordUtf8(const AX_XmlNode* node, std::string_view name) const;
    // The same value for an element's text field: an ASCII attribute goes into
    // the field straight from its bytes.
    MText ReadField(const AX_XmlNode* node, std::string_view name) const;
    // Reads the children through ReadElement with `element` pushed on the
    // context stack (and on the owner stack when asked). With `release`, each
    // child read is given back to the document (when the document allows it):
    // nothing reads it again.
    bool ReadChildren(const AX_XmlNode* node, MElement* element, bool asOwner, bool release = false);
    // Files a new element under the owner found from the owner stack; on
    // failure the element is deleted.
    bool FileElement(MElement* element, const AX_XmlNode* node);
    MElement* Context() const;
    // The node's xmi:type and xmi:id, as ReadElement found them for the node
    // it is reading (or looked up for another node).
    std::string_view TypeOf(const AX_XmlNode* node) const;
    std::optional<std::string_view> IdOf(const AX_XmlNode* node) const;
    // The node's attribute of that name, as FindAttribute gives it; for the
    // node being read, most names it lacks are settled by its name bits.
    std::optional<std::string_view> AttributeOf(const AX_XmlNode* node, std::string_view name) const;
    // Whether the node has that xmi:type; otherwise `result` becomes what the
    // reader returns: true (skipped) while importing, else false with
    // `message` recorded.
    bool HasType(const AX_XmlNode* node, const char* type, const char* message, bool& result);
    // Reads the uuids of a directed relationship's first and second end; an
    // absent first end is the element whose record holds the relationship.
    // False without such an element.
    bool ReadEnds(const AX_XmlNode* node, MDirectedRelationship& relationship,
                  const char* firstName, const char* secondName);
    // Files a relationship made from its record and reads the record's
    // children with it on the context stack.
    bool ReadRelationship(const AX_XmlNode* node, MElement* relationship);
    // Reads one end of the association on top of the context stack.
    bool ReadAssociationEnd(const AX_XmlNode* node);
    // Gives every reference read before its target the target's new uuid.
    void RemapReferences(MElement* element);
    // The tagged values of a metaElement record, in place of the list's.
    void ReadMetaTags(const AX_XmlNode* record, TaggedValueList& tags) const;
    // Loads the file behind a managed-package link into the package.
    bool LoadManagedPackage(MPackage* package, wxString link, const AX_XmlNode* node);

    bool m_existingElement = false;
    // The node whose reader runs, with its xmi:type and xmi:id; no node
    // between readers.
    struct Dispatched
    {
        const AX_XmlNode* node = nullptr;
        std::string_view type;
        std::optional<std::string_view> id;
        std::uint64_t names = 0;  // its AX_XmlNode::NameBits
    };
    Dispatched m_dispatched;
    // Where ApplyMetaElement puts the type of a record holding nothing else,
    // during ReadIdTakingType.
    MText* m_typeHandover = nullptr;
    // The xmi:id the element being read had in the document (its carrier is
    // filed under it).
    wxString m_documentId;
    wxString m_idText;
    mutable wxString m_word;
    mutable std::string m_wordUtf8;
    // Room for the texts of metaElement records.
    mutable wxString m_tagValue;
    // Room for a multiplicity made of its two bounds.
    wxString m_joined;
    std::string m_joinedUtf8;
    // The reader row chosen for a node's name and type (its position in the
    // table of readers, or -1 for none).
    struct ReaderChoice
    {
        std::string name;
        std::string type;
        bool foreign = false;
        int row = -2;
    };
    static constexpr int kNoChoice = -2;
    // Counts a node that an import passes over, and the records inside it,
    // by their metaclass in the import's summary.
    void CountLeftOut(const AX_XmlNode* node);
    int ChooseReader(std::string_view name, std::string_view type, bool foreign);
    std::array<ReaderChoice, 64> m_readerChoices;
    int m_dispatchCounter = 0;
    bool m_boundRead = false;
    std::vector<MElement*> m_lifelines;
    std::vector<std::unique_ptr<MElement>> m_properties;
    XmiMetaIndex m_metaRecords;
    // The node holding the metaElement records, whose records the elements
    // have taken may be given back with the model's finished children.
    const AX_XmlNode* m_recordContainer = nullptr;

    // --- actor, use case, interaction, state machine, activity and deployment records ---
public:
    virtual bool ReadActor(const AX_XmlNode* node);
    virtual bool ReadUseCase(const AX_XmlNode* node);
    virtual bool ReadInteractionUse(const AX_XmlNode* node);
    virtual bool ReadCollaboration(const AX_XmlNode* node);
    virtual bool ReadLifeline(const AX_XmlNode* node);
    virtual bool ReadMessage(const AX_XmlNode* node);
    virtual bool ReadStateMachine(const AX_XmlNode* node);
    virtual bool ReadVertex(const AX_XmlNode* node);
    virtual bool ReadTransition(const AX_XmlNode* node);
    virtual bool ReadTransitionPart(const AX_XmlNode* node);
    virtual bool ReadComponent(const AX_XmlNode* node);
    virtual bool ReadArtifact(const AX_XmlNode* node);
    virtual bool ReadDeploymentNode(const AX_XmlNode* node);

protected:
    // A node of another type: skipped while importing when `skipForeign`,
    // otherwise the message is recorded and the read fails.
    bool RejectType(const AX_XmlNode* node, const char* message, bool skipForeign);
    // ReadId, then the element is filed from the owner stack; on failure it is
    // deleted.
    bool IdentifyAndFile(const AX_XmlNode* node, MElement* element);
    // Files the element under `owner` (or the nearest owner above it that may
    // own it).
    bool FileUnder(MContainer* owner, MElement* element, const AX_XmlNode* node);
    // Files a member under `owner` where the ownership rule would place a new
    // one elsewhere: it was saved there.
    void KeepUnder(MContainer* owner, MElement* element);
    // The collaboration named "main" of the nearest container from `candidate`
    // up that may own one, made when missing; it holds lifelines and messages
    // that another tool put directly in a package.
    MContainer* MainCollaboration(MElement* candidate);
    // The lifelines and messages of an interaction node, filed under the
    // enclosing collaboration, which takes the interaction's id as its second
    // uuid.
    bool ReadInteraction(const AX_XmlNode* node);
    bool ReadActorOrUseCase(const AX_XmlNode* node, MElement* element);
    bool ReadDeploymentRecord(const AX_XmlNode* node, MElement* element);
    // Replaces a component that an old file used for an artifact by an artifact
    // with its place, uuid, base fields and contents; false when it stays.
    bool ConvertToArtifact(MComponent* component);
};
