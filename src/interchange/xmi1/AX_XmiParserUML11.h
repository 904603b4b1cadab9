#pragma once
// The reader of XMI 1.1/1.2 documents in the UML 1.4 vocabulary and of the
// model files that the tool's 3.x and 4.x versions wrote in it. This is its
// core: dispatch, identity (uuid map, uuid question, clash check), tagged
// values, the model element, packages and classes. Elements whose readers are
// not built yet are passed over.

#include "interchange/xmi1/AX_Xmi1Frame.h"

class MElement;

class AX_XmiParserUML11 : public AX_Xmi1Frame
{
public:
    explicit AX_XmiParserUML11(AX_PTask& task) : AX_Xmi1Frame(task) {}

    bool ReadContents(xmlNodePtr& node) override;
    // Builds 1 to 537 wrote uuids into stereotype and type texts: they become
    // the referenced elements' names.
    void FinishRead() override;
    bool IsNodeNamed(xmlNodePtr node, const wxString& name) const override;

    bool IsTransparent(xmlNodePtr node) const;
    bool MapUuid(wxString& id) const;
    bool CheckUuid(MElement* element, wxString& id);
    bool ReadIdentity(xmlNodePtr node, MElement* element, bool check);
    bool ReadElement(xmlNodePtr node);
    bool ReadChildren(xmlNodePtr node);
    bool ReadTaggedValue(xmlNodePtr node);
    bool ReadExpression(xmlNodePtr node, wxString& body);
    bool ReadComment(xmlNodePtr node);
    bool ReadStereotype(xmlNodePtr node);
    bool ReadDataType(xmlNodePtr node);
    bool ReadModel(xmlNodePtr node);
    bool ReadPackage(xmlNodePtr node);
    bool ReadClass(xmlNodePtr node);
    bool ReadAttribute(xmlNodePtr node);
    bool ReadOperation(xmlNodePtr node);
    bool ReadParameter(xmlNodePtr node);
    // A member's type text from the tool's tagged values.
    wxString GetTypeText(MElement* element, const wxString& typeRef);

    // Elements dispatched between two yields to pending events.
    static constexpr int kYieldInterval = 2000;

private:
    // A type reference as an attribute or as an element inside the child.
    wxString GetTypeRef(xmlNodePtr node, const wxString& childName);
    // The body of the last expression inside the node, or empty.
    bool ReadLastExpression(xmlNodePtr node, wxString& body);
    bool ReadChildrenOf(xmlNodePtr node, MElement* element);
    // Reads the element's identity, files it under the allowed owner and reads
    // its children with it on the stacks. Destroys the element when it is not
    // filed.
    bool FileAndReadChildren(xmlNodePtr node, MElement* element);

    bool m_existingElement = false;
    int m_elementCounter = 0;
};
