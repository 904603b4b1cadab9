#pragma once
// Writes the model, or one package of it, as XMI 2.1 with UML 2.3 records
// through the streaming XML writer: the top element, the element-kind dispatcher, the walk over
// containers, the xmi:id, the tool properties that travel as "__K_" tagged
// values in the profile container, and the records of models, packages,
// managed-package links, classifiers, ports, template signatures, members,
// relationships, associations and their ends, links, notes, constraints,
// literals, stereotypes and data types. Every 301 elements the user interface
// gets a turn.

#include "persistence/AX_XmiGeneratorUML2x.h"

class MClass;
class MObject;
class MPackage;

class AX_XmiGeneratorUML21 : public AX_XmiGeneratorUML2x
{
public:
    explicit AX_XmiGeneratorUML21(AX_PITask* task) : AX_XmiGeneratorUML2x(task) {}

    bool WriteTopElement(XmlStreamNode parent) override;

    virtual bool WriteId(XmlStreamNode node, MElement* element);
    virtual bool WriteElement(XmlStreamNode parent, MElement* element);
    virtual bool CollectMeta(XmlStreamNode node, MElement* element, bool withStereotype);
    virtual bool WriteLiteral(XmlStreamNode parent, MElement* element, const char* nodeName);
    virtual bool WriteStereotype(XmlStreamNode parent, MElement* element);
    virtual bool WritePrimitiveType(XmlStreamNode parent, MElement* element);
    virtual bool WriteConstraints(XmlStreamNode parent, MElement* element);
    virtual bool WriteComment(XmlStreamNode parent, MElement* element);
    virtual bool WriteMultiplicity(XmlStreamNode parent, MElement* element);
    virtual bool WriteModel(XmlStreamNode parent, MElement* element);
    virtual bool WritePackage(XmlStreamNode parent, MElement* element);
    virtual bool WriteOwnedElements(XmlStreamNode node, MElement* element, const wxString& mode);
    virtual bool WriteClass(XmlStreamNode parent, MElement* element);
    virtual bool WriteTemplateSignature(XmlStreamNode parent, MElement* element);
    virtual bool WriteAttribute(XmlStreamNode parent, MElement* element);
    virtual bool WriteOperation(XmlStreamNode parent, MElement* element);
    virtual bool WriteParameter(XmlStreamNode parent, MElement* element);
    virtual bool WriteGeneralization(XmlStreamNode parent, MElement* element);
    virtual bool WriteDependency(XmlStreamNode parent, MElement* element);
    virtual bool WriteAssociation(XmlStreamNode parent, MElement* element);
    virtual bool WriteCommunicationPath(XmlStreamNode parent, MElement* element);
    virtual bool WriteLink(XmlStreamNode parent, MElement* element);
    virtual bool WriteAssociationEnd(XmlStreamNode parent, MElement* element);

    virtual bool WritePort(XmlStreamNode parent, MElement* element);
    virtual bool CollectDiagram(XmlStreamNode node, MElement* element);
    virtual bool CollectProfileItem(XmlStreamNode node, MElement* element);
    virtual bool WriteProfile(XmlStreamNode parent, MElement* package);

    // Elements dispatched since the last yield.
    int ElementCounter() const { return m_elementCounter; }

protected:
    // False, with "element points to NULL" recorded, when there is no element.
    bool HasElement(const MElement* element);
    // Records "type mismatch - " and the kind name.
    void RecordTypeMismatch(const MElement* element);
    // Collects the element's metaElement data as if the tool tags had been set
    // on it (empty values remove them) and taken off again afterwards.
    bool CollectWithTags(XmlStreamNode node, MElement* element, bool withStereotype,
                         std::initializer_list<XmiToolTag> tags);
    // A node appended to the parent with the attribute "xmi:type" and the xmi:id.
    XmlStreamNode AppendRecord(XmlStreamNode parent, const char* nodeName, const char* type,
                             MElement* element);

    // A dependency record for a dependency or, marked by its tool tag, a link;
    // an element of another kind than `kind` fails.
    bool WriteDependencyRecord(XmlStreamNode parent, MElement* element, int kind);
    // An association or communication path record with both its ends.
    bool WriteAssociationRecord(XmlStreamNode parent, MElement* element, int kind, const char* type);

private:
    // The record of the element by its kind (the dispatch of WriteElement).
    bool WriteByKind(XmlStreamNode parent, MElement* element);

    int m_elementCounter = 0;
    // The element whose record is being written, innermost.
    const MElement* m_writing = nullptr;
    // Whether operation bodies travel, asked of the model once per document
    // (-1: not asked yet).
    int m_methodBodies = -1;
    // The last multiplicity text parsed and its bounds: most elements of a
    // model share a few texts.
    MText m_multiplicityText;
    bool m_multiplicityParsed = false;
    wxString m_lowerBound;
    wxString m_upperBound;

    // --- actor, use case, interaction, state machine, activity and deployment records ---
public:
    virtual bool WriteActor(XmlStreamNode parent, MElement* element);
    virtual bool WriteUseCase(XmlStreamNode parent, MElement* element);
    virtual bool WriteInteractionUse(XmlStreamNode parent, MElement* element);
    virtual bool WriteCollaboration(XmlStreamNode parent, MElement* element);
    virtual bool WriteLifeline(XmlStreamNode parent, MElement* element);
    virtual bool WriteMessage(XmlStreamNode parent, MElement* element);
    virtual bool WriteStateMachine(XmlStreamNode parent, MElement* element);
    virtual bool WriteVertex(XmlStreamNode parent, MElement* element);
    virtual bool WriteTransition(XmlStreamNode parent, MElement* element);
    virtual bool WriteActivityEdge(XmlStreamNode parent, MElement* element);
    virtual bool WriteComponent(XmlStreamNode parent, MElement* element);
    virtual bool WriteArtifact(XmlStreamNode parent, MElement* element);
    virtual bool WriteDeploymentNode(XmlStreamNode parent, MElement* element);

protected:
    // False for no element ("element points to NULL") and for another kind
    // ("type mismatch - " unless quiet).
    bool CheckRecordElement(MElement* element, std::initializer_list<int> kinds, bool quiet);
    // A record with "xmi:type", "xmi:id", "name" and "visibility".
    XmlStreamNode AppendNamedRecord(XmlStreamNode parent, const char* nodeName, const char* type,
                                  MElement* element);
    bool WriteActorOrUseCase(XmlStreamNode parent, MElement* element, const char* type,
                             const wxString& extensionPoints);
    void WriteGuard(XmlStreamNode node, const wxString& guard);
    // The attributes, then the operations of a class or component.
    bool WriteClassFeatures(XmlStreamNode node, MClass* cls);
    bool WriteDeploymentRecord(XmlStreamNode parent, MElement* element, const char* type);

    // For each collaboration record being written, innermost last: the
    // lifelines whose represented properties it is to get.
    std::vector<std::vector<MObject*>> m_collaborations;
};
