#pragma once
// Writes the model, or one package of it, as XMI 2.1 with UML 2.3 records into
// the own XML tree: the top element, the element-kind dispatcher, the walk over
// containers, the xmi:id, the tool properties that travel as "__K_" tagged
// values in the profile container, and the records of models, packages,
// managed-package links, classifiers, ports, template signatures, members,
// relationships, associations and their ends, links, notes, constraints,
// literals, stereotypes and data types. Every 301 elements the user interface
// gets a turn.

#include "persistence/AX_XmiGeneratorUML2x.h"

class MClass;
class MPackage;

class AX_XmiGeneratorUML21 : public AX_XmiGeneratorUML2x
{
public:
    explicit AX_XmiGeneratorUML21(AX_PITask* task) : AX_XmiGeneratorUML2x(task) {}

    bool WriteTopElement(AX_XmlNode* parent) override;

    virtual bool WriteId(AX_XmlNode* node, MElement* element);
    virtual bool WriteElement(AX_XmlNode* parent, MElement* element);
    virtual bool CollectMeta(AX_XmlNode* node, MElement* element, bool withStereotype);
    virtual bool WriteLiteral(AX_XmlNode* parent, MElement* element, const wxString& nodeName);
    virtual bool WriteStereotype(AX_XmlNode* parent, MElement* element);
    virtual bool WritePrimitiveType(AX_XmlNode* parent, MElement* element);
    virtual bool WriteConstraints(AX_XmlNode* parent, MElement* element);
    virtual bool WriteComment(AX_XmlNode* parent, MElement* element);
    virtual bool WriteMultiplicity(AX_XmlNode* parent, MElement* element);
    virtual bool WriteModel(AX_XmlNode* parent, MElement* element);
    virtual bool WritePackage(AX_XmlNode* parent, MElement* element);
    virtual bool WriteOwnedElements(AX_XmlNode* node, MElement* element, const wxString& mode);
    virtual bool WriteClass(AX_XmlNode* parent, MElement* element);
    virtual bool WriteTemplateSignature(AX_XmlNode* parent, MElement* element);
    virtual bool WriteAttribute(AX_XmlNode* parent, MElement* element);
    virtual bool WriteOperation(AX_XmlNode* parent, MElement* element);
    virtual bool WriteParameter(AX_XmlNode* parent, MElement* element);
    virtual bool WriteGeneralization(AX_XmlNode* parent, MElement* element);
    virtual bool WriteDependency(AX_XmlNode* parent, MElement* element);
    virtual bool WriteAssociation(AX_XmlNode* parent, MElement* element);
    virtual bool WriteCommunicationPath(AX_XmlNode* parent, MElement* element);
    virtual bool WriteLink(AX_XmlNode* parent, MElement* element);
    virtual bool WriteAssociationEnd(AX_XmlNode* parent, MElement* element);

    virtual bool WritePort(AX_XmlNode* parent, MElement* element);
    virtual bool CollectDiagram(AX_XmlNode* node, MElement* element);
    virtual bool CollectProfileItem(AX_XmlNode* node, MElement* element);
    virtual bool WriteProfile(AX_XmlNode* parent, MElement* package);

    // Elements dispatched since the last yield.
    int ElementCounter() const { return m_elementCounter; }

protected:
    // False, with "element points to NULL" recorded, when there is no element.
    bool HasElement(const MElement* element);
    // Records "type mismatch - " and the kind name.
    void RecordTypeMismatch(const MElement* element);
    // Sets the tool tags (empty values remove them), collects the element's
    // metaElement data and takes the tags off again.
    bool CollectWithTags(AX_XmlNode* node, MElement* element, bool withStereotype,
                         std::initializer_list<std::pair<const char*, wxString>> tags);
    // A node appended to the parent with the attribute "xmi:type" and the xmi:id.
    AX_XmlNode* AppendRecord(AX_XmlNode* parent, const wxString& nodeName, const char* type,
                             MElement* element);

    // A dependency record for a dependency or, marked by its tool tag, a link;
    // an element of another kind than `kind` fails.
    bool WriteDependencyRecord(AX_XmlNode* parent, MElement* element, int kind);
    // An association or communication path record with both its ends.
    bool WriteAssociationRecord(AX_XmlNode* parent, MElement* element, int kind, const char* type);

private:
    int m_elementCounter = 0;

    // --- actor, use case, interaction, state machine, activity and deployment records ---
public:
    virtual bool WriteActor(AX_XmlNode* parent, MElement* element);
    virtual bool WriteUseCase(AX_XmlNode* parent, MElement* element);
    virtual bool WriteInteractionUse(AX_XmlNode* parent, MElement* element);
    virtual bool WriteCollaboration(AX_XmlNode* parent, MElement* element);
    virtual bool WriteLifeline(AX_XmlNode* parent, MElement* element);
    virtual bool WriteMessage(AX_XmlNode* parent, MElement* element);
    virtual bool WriteStateMachine(AX_XmlNode* parent, MElement* element);
    virtual bool WriteVertex(AX_XmlNode* parent, MElement* element);
    virtual bool WriteTransition(AX_XmlNode* parent, MElement* element);
    virtual bool WriteActivityEdge(AX_XmlNode* parent, MElement* element);
    virtual bool WriteComponent(AX_XmlNode* parent, MElement* element);
    virtual bool WriteArtifact(AX_XmlNode* parent, MElement* element);
    virtual bool WriteDeploymentNode(AX_XmlNode* parent, MElement* element);

protected:
    // False for no element ("element points to NULL") and for another kind
    // ("type mismatch - " unless quiet).
    bool CheckRecordElement(MElement* element, std::initializer_list<int> kinds, bool quiet);
    // A record with "xmi:type", "xmi:id", "name" and "visibility".
    AX_XmlNode* AppendNamedRecord(AX_XmlNode* parent, const wxString& nodeName, const char* type,
                                  MElement* element);
    bool WriteActorOrUseCase(AX_XmlNode* parent, MElement* element, const char* type,
                             const wxString& extensionPoints);
    void WriteGuard(AX_XmlNode* node, const wxString& guard);
    // The attributes, then the operations of a class or component.
    bool WriteClassFeatures(AX_XmlNode* node, MClass* cls);
    bool WriteDeploymentRecord(AX_XmlNode* parent, MElement* element, const char* type);

    // The collaboration records being written, innermost last.
    std::vector<AX_XmlNode*> m_collaborationNodes;
};
