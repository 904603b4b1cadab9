#pragma once
// The reader of XMI 1.0 documents in the UML 1.3 vocabulary, whose element
// names are the full paths of their metaclasses and properties
// ("Foundation.Core.Class", "Foundation.Core.ModelElement.name"). It imports
// packages, classes and interfaces with their features, generalizations,
// dependencies, associations, actors, use cases, stereotypes, data types,
// tagged values and constraint bodies into the chosen package; every other
// metaclass is passed over with everything inside it.
//
// Identity: the document's ids name elements within the file only; every
// element gets a uuid of the model's own form, and references by id are
// turned into those uuids when the read ends. The same element written twice
// is read once; another element under an id already given gets its own uuid.
// Type and stereotype texts that hold the id of an element read here become
// that element's name.

#include "interchange/xmi1/AX_Xmi1Frame.h"

#include "model/MElementKind.h"
#include "model/MText.h"

#include <unordered_map>
#include <vector>

class MElement;

class AX_XmiParserUML10 : public AX_Xmi1Frame
{
public:
    explicit AX_XmiParserUML10(AX_PTask& task) : AX_Xmi1Frame(task) {}
    ~AX_XmiParserUML10() override = default;

    bool ReadContents(xmlNodePtr& node) override;
    // Resolves type and stereotype texts that name elements of this document,
    // then the model's own uuid references.
    void FinishRead() override;
    // The node's full name equals the name (a leading "UML:" of the latter
    // dropped); an element with an XML namespace never matches.
    bool IsNodeNamed(xmlNodePtr node, const wxString& name) const override;

    // Holders whose children are read as if they stood in their place.
    bool IsTransparent(xmlNodePtr node) const;
    // Takes the node's "xmi.id" as the element's uuid after the clash check.
    bool ReadIdentity(xmlNodePtr node, MElement* element);
    bool ReadElement(xmlNodePtr node);
    bool ReadChildren(xmlNodePtr node);
    bool ReadTaggedValue(xmlNodePtr node);
    bool ReadExpression(xmlNodePtr node, wxString& body);
    bool ReadStereotype(xmlNodePtr node);
    bool ReadConstraint(xmlNodePtr node);
    bool ReadMultiplicityRange(xmlNodePtr node);
    bool ReadDataType(xmlNodePtr node);
    bool ReadComment(xmlNodePtr node);
    bool ReadModel(xmlNodePtr node);
    bool ReadPackage(xmlNodePtr node);
    bool ReadClass(xmlNodePtr node);
    bool ReadAttribute(xmlNodePtr node);
    bool ReadOperation(xmlNodePtr node);
    bool ReadParameter(xmlNodePtr node);
    bool ReadTemplateParameters(xmlNodePtr node);
    bool ReadGeneralization(xmlNodePtr node);
    bool ReadDependency(xmlNodePtr node);
    // "Foundation.Core.Association" and its "Foundation.Core.AssociationEnd"s.
    bool ReadAssociation(xmlNodePtr node);
    bool ReadActor(xmlNodePtr node);
    bool ReadUseCase(xmlNodePtr node);
    // The owned elements of a collaboration, into its owner.
    bool ReadCollaboration(xmlNodePtr node);

private:
    // An id of this document: the uuid of the element that bears it in the
    // model (another one for a stereotype or data type the model had under
    // that name), with the kind and name it was read with.
    struct DocumentId
    {
        wxString uuid;
        MElementKind kind;
        wxString name;
    };

    // Steps 4 to 6 of every placed element: files it under the nearest owner
    // that may own it and reads its children with it on the stacks. Destroys
    // it and fails when it cannot be filed.
    bool FileAndRead(xmlNodePtr node, MElement* element);
    // Reads every child with the element on top of the element stack.
    bool ReadChildrenWith(xmlNodePtr node, MElement* element);
    // The body of the last expression among the node's children.
    bool ReadValueExpression(xmlNodePtr node, wxString& body);
    bool ReadAssociationEnd(xmlNodePtr node);
    // Notes a filed element whose type or stereotype text may be an id.
    void NoteReferences(MElement* filed);
    void ResolveDocumentReferences();
    // The stereotypes of the document by id, and the elements they name as
    // extended, from one walk before the content is read.
    void IndexStereotypes(xmlNodePtr first);
    // The stereotype an element's node names, by name where the document
    // has it; otherwise the reference as it stands.
    wxString StereotypeOf(xmlNodePtr node);
    std::unordered_map<wxString, wxString> m_stereotypeNames;
    std::unordered_map<wxString, wxString> m_extendedBy;

    std::unordered_map<wxString, DocumentId> m_documentIds;
    std::vector<MElement*> m_referencing;
    // A reference field of a filed relationship that holds a document id.
    struct IdSlot
    {
        MElement* element;
        MText* slot;
    };
    std::vector<IdSlot> m_idSlots;
    // Set when ReadIdentity skipped an element as a copy (its warning given).
    bool m_copySkipped = false;
};
