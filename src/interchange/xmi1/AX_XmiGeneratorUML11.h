#pragma once
// The writer of XMI 1.1, 1.2 and 1.3 documents in the UML 1.4 vocabulary (the
// output is the same for the three versions). It walks the exported model or
// package, dispatching each element by its kind, and writes the identities,
// tagged values (the tool's own properties among them as "__K_" tags),
// constraints and owned elements of every element. The tool's activities are
// written with the state-machine vocabulary, tool tags keeping what UML 1.4
// cannot say. Diagrams are not written. The model is never changed: the tool
// tags are merged into the written list, not set on the elements.

#include "interchange/xmi1/AX_Xmi1WriterFrame.h"

#include <vector>

class MClass;
class MContainer;
class MElement;

class AX_XmiGeneratorUML11 : public AX_Xmi1WriterFrame
{
public:
    explicit AX_XmiGeneratorUML11(AX_PTask& task) : AX_Xmi1WriterFrame(task) {}

    // Elements dispatched between two yields to pending events.
    static constexpr int kYieldInterval = 500;

    // The containment element names that WriteOwnedElements understands
    // besides the empty one ("UML:Namespace.ownedElement").
    static const char* const kPortsOnly;
    static const char* const kSubstates;

    // One tagged value as it is written.
    struct TagEntry
    {
        wxString name;
        wxString value;
        bool show = false;
    };
    using TagList = std::vector<TagEntry>;
    // A tool tag and its value (an empty value: not written, and a tagged
    // value of that name is left out).
    struct ToolTag
    {
        const char* name;
        wxString value;
    };

    bool WriteTopElement(xmlNodePtr& content) override;

    virtual bool WriteId(xmlNodePtr& node, MElement* element);
    virtual bool WriteElement(xmlNodePtr& node, MElement* element);
    virtual bool WriteTaggedValues(xmlNodePtr& node, MElement* element);
    virtual bool WriteExpression(xmlNodePtr& node, MElement* element, const char* elementName);
    virtual bool WriteStereotype(xmlNodePtr& node, MElement* element);
    virtual bool WriteDataType(xmlNodePtr& node, MElement* element);
    virtual bool WriteConstraints(xmlNodePtr& node, MElement* element);
    virtual bool WriteComment(xmlNodePtr& node, MElement* element);
    virtual bool WriteModel(xmlNodePtr& node, MElement* element);
    virtual bool WritePackage(xmlNodePtr& node, MElement* element);
    virtual bool WriteOwnedElements(xmlNodePtr& node, MElement* container, const wxString& containment);
    virtual bool WriteClass(xmlNodePtr& node, MElement* element);
    virtual bool WriteAttribute(xmlNodePtr& node, MElement* element);
    virtual bool WriteOperation(xmlNodePtr& node, MElement* element);
    virtual bool WriteParameter(xmlNodePtr& node, MElement* element);
    virtual bool WriteGeneralization(xmlNodePtr& node, MElement* element);
    virtual bool WriteDependency(xmlNodePtr& node, MElement* element);
    virtual bool WriteAssociation(xmlNodePtr& node, MElement* element);
    virtual bool WriteLink(xmlNodePtr& node, MElement* element);
    virtual bool WriteAssociationEnd(xmlNodePtr& node, MElement* element);
    virtual bool WriteActor(xmlNodePtr& node, MElement* element);
    virtual bool WriteUseCase(xmlNodePtr& node, MElement* element);
    virtual bool WriteCollaboration(xmlNodePtr& node, MElement* element);
    virtual bool WriteClassifierRole(xmlNodePtr& node, MElement* element);
    virtual bool WriteMessage(xmlNodePtr& node, MElement* element);
    virtual bool WriteStateMachine(xmlNodePtr& node, MElement* element);
    virtual bool WriteStateVertex(xmlNodePtr& node, MElement* element);
    virtual bool WriteTransition(xmlNodePtr& node, MElement* element);
    virtual bool WriteComponent(xmlNodePtr& node, MElement* element);
    virtual bool WriteNode(xmlNodePtr& node, MElement* element);
    virtual bool WritePort(xmlNodePtr& node, MElement* element);
    virtual bool WriteCommunicationPath(xmlNodePtr& node, MElement* element);
    virtual bool WriteActivityEdge(xmlNodePtr& node, MElement* element);
    virtual bool WriteDiagram(xmlNodePtr& node, MElement* element);

    // The element's tagged values with the tool tags merged in: a tag the
    // element has keeps its place and takes the tool value (or is left out
    // for an empty one); a new one is appended in the order given.
    static TagList MergeToolTags(const MElement& element, const std::vector<ToolTag>& toolTags);
    // The project settings of the model as the tags of the "UML:Model".
    TagList ProjectSettingTags() const;

private:
    // Tagged values (the merged list) and constraints of the element; their
    // outcome does not change the writer's result.
    void WriteToolTagStep(xmlNodePtr node, MElement* element, const std::vector<ToolTag>& toolTags);
    void WriteTagList(xmlNodePtr node, const TagList& tags);
    // Fails with "type mismatch - " and the kind name.
    bool TypeMismatch(const MElement* element);
    // Fails with "element points to NULL".
    bool NullElement();
    // The association and communication path writers.
    bool WriteAssociationKind(xmlNodePtr& node, MElement* element, int kind);
    // The shared part of an actor and a use case.
    bool WriteActorOrUseCase(xmlNodePtr& node, MElement* element, int kind, const char* elementName);
    // The effect of a transition or a flow.
    static void WriteEffect(xmlNodePtr node, const wxString& effect);

    int m_elementCounter = 0;
};
