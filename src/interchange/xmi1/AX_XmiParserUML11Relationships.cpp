// The UML 1.4 reader's relationships: template parameters, generalizations,
// dependencies, associations with their ends, association classes and links.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "interchange/xmi1/Uml14ReaderParts.h"

#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MConstraint.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MLink.h"
#include "model/MContainer.h"
#include "model/MTaggedValue.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiVocabulary.h"

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

using namespace uml14;

// The attribute wins over the child element. The answer in mapped tells the caller whether to note
// the reference for later: for an attribute it is what MapUuid says, for a child element it is
// true in every case, even when the child is missing and the reference comes back empty. So a
// subtype attribute with an id not yet mapped makes ReadGeneralization note its source uuid, while
// a Generalization.child never does.
wxString AX_XmiParserUML11::GetReference(xmlNodePtr node, const char* attribute, const char* childName,
                                         bool& mapped)
{
    wxString reference = GetAttribute(node, attribute);
    if (!reference.empty()) {
        mapped = MapUuid(reference);
        return reference;
    }
    mapped = true;
    reference = GetIdRef(node, childName);
    // The first sight of a foreign id fixes its new uuid, so the element
    // that bears it, read later, gets the same one.
    MapOrCheckUuid(reference);
    return reference;
}

// The slot is kept as a raw pointer, so it must be a field of an element that lives on after the
// call; the callers here pass fields of the element they have just filed. An empty slot refers to
// nothing and is left out, which spares the callers that check.
void AX_XmiParserUML11::NoteLateReference(MElement* filed, MText* slot)
{
    if (!slot->empty())
        m_lateReferences.push_back({filed, filed->GetUuid(), slot});
}

bool AX_XmiParserUML11::ReadTemplateParameters(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1502);
        return false;
    }
    if (!IsNodeNamed(node, "ModelElement.templateParameter")) {
        SetError("Error parsing template", node);
        return false;
    }
    return ReadChildren(node);
}

bool AX_XmiParserUML11::ReadGeneralization(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1522);
        return false;
    }
    if (!IsNodeNamed(node, "Generalization")) {
        SetError("Error parsing generalization", node);
        return false;
    }
    const wxString discriminator = GetValue(node, "discriminator", "UML:Generalization.discriminator");
    const wxString stereotype = StereotypeOf(node);
    bool childMapped = false;
    bool parentMapped = false;
    // The child becomes the source and the parent the target, and the late notes below must keep
    // to the same pairs.
    const wxString child = GetReference(node, "subtype", "Generalization.child", childMapped);
    const wxString parent = GetReference(node, "supertype", "Generalization.parent", parentMapped);
    // The name attribute counts only when there is no discriminator.
    const wxString name = discriminator.empty() ? GetAttribute(node, "name") : discriminator;
    const bool realization = stereotype == "realization";
    auto generalization = std::make_unique<MGeneralization>(
        realization ? MKind::Realization : MKind::Generalization, name);
    // A plain generalization with the discriminator "kind" ends up with a shown constraint "kind"
    // and an empty name; a realization keeps "kind" as its name and gets no constraint.
    if (!realization && !name.empty()) {
        // The discriminator of a generalization is shown as its constraint.
        auto* constraint = new MConstraint(name);
        constraint->m_show = true;
        generalization->AddConstraint(constraint);
        generalization->SetName(wxString(), true);
    }
    generalization->SetStereotype(stereotype);
    generalization->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    generalization->m_sourceUuid = child;
    generalization->m_targetUuid = parent;
    // The release below empties the unique_ptr, so this typed pointer is what reaches the uuid
    // fields afterwards. It may be used only once FileAndReadChildren has returned an element.
    MGeneralization* read = generalization.get();
    bool ok = false;
    if (!FileAndReadChildren(node, generalization.release(), ok))
        return false;
    // Late references are noted even when ok is false, because the element has been filed by then.
    // When filing fails the method has already returned, so no slot of an unfiled element gets
    // into the list.
    if (!childMapped)
        NoteLateReference(read, &read->m_sourceUuid);
    if (!parentMapped)
        NoteLateReference(read, &read->m_targetUuid);
    return ok;
}

// A match is also counted, so this must be asked once for an element: a second call would count
// the same note link again.
bool AX_XmiParserUML11::IsNoteLink(xmlNodePtr node)
{
    // The other tool writes the line from a note to what it explains as a
    // dependency or an association that its own tag calls a note link. The
    // model keeps a note's links only as lines of diagrams, so it is counted
    // as left out, never made a relationship between the note and the
    // element.
    if (!HasOwnTag(node, "ea_type", "NoteLink"))
        return false;
    m_task.leftOut.Count("note link", "note links");
    return true;
}

bool AX_XmiParserUML11::ReadDependency(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1629);
        return false;
    }
    if (!IsNodeNamed(node, "Dependency")) {
        SetError("Error parsing dependency", node);
        return false;
    }
    // True means the element has been dealt with; false would stand for a failure, and the child
    // loops in these readers stop at the first false.
    if (IsNoteLink(node))
        return true;
    auto dependency = std::make_unique<MDependency>(GetValue(node, "name", "UML:ModelElement.name"));
    dependency->SetStereotype(StereotypeOf(node));
    dependency->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    bool clientMapped = false;
    bool supplierMapped = false;
    // The tool's files keep a dependency from its supplier to its client.
    dependency->m_targetUuid = GetReference(node, "client", "Dependency.client", clientMapped);
    // With client A and supplier B the source is B and the target is A. The notes below follow
    // this swap: supplierMapped goes with the source and clientMapped with the target.
    dependency->m_sourceUuid = GetReference(node, "supplier", "Dependency.supplier", supplierMapped);
    MDependency* read = dependency.get();
    bool ok = false;
    if (!FileAndReadChildren(node, dependency.release(), ok))
        return false;
    if (!supplierMapped)
        NoteLateReference(read, &read->m_sourceUuid);
    if (!clientMapped)
        NoteLateReference(read, &read->m_targetUuid);
    return ok;
}

// Ends are accepted here as well and passed on to ReadAssociationEnd, which needs the association
// on top of the element stack.
bool AX_XmiParserUML11::ReadAssociation(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1684);
        return false;
    }
    if (IsNodeNamed(node, "AssociationEnd"))
        return ReadAssociationEnd(node);
    if (!IsNodeNamed(node, "Association")) {
        SetError("Error parsing association", node);
        return false;
    }
    if (IsNoteLink(node))
        return true;
    auto association =
        std::make_unique<MAssociation>(MKind::Association, GetValue(node, "name", "UML:ModelElement.name"));
    association->SetStereotype(StereotypeOf(node));
    association->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    // The identity is read while the association is still owned here, so a failure simply destroys
    // it. FileAssociation leaves this step to its callers because an association class needs
    // another uuid.
    if (!ReadIdentity(node, association.get(), true))
        return false;
    return FileAssociation(node, association.release());
}

// Takes over the created association and destroys it on every failure. The holder is the element
// whose children are read: the association itself, or the connection part of an association class.
// Reading the children comes first, then the tags and the kind, then filing, and last the late
// references.
bool AX_XmiParserUML11::FileAssociation(xmlNodePtr holder, MAssociation* created)
{
    std::unique_ptr<MAssociation> association(created);
    // ReadAssociationEnd counts the ends and adds its flags through these two members, so they
    // must start afresh for each association; left-over values would put the first end in the
    // wrong place.
    m_associationEnds = 0;
    m_lateEnds.clear();
    // ReadAssociationEnd finds its association as the top of this stack. The pointer is popped
    // before any return, since a failure destroys the association and would leave it dangling.
    m_elementStack.push_back(association.get());
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(holder); child && ok; child = NextOf(child))
        ok = ReadElement(child);
    m_elementStack.pop_back();
    // An association enters the model whole or not at all.
    if (!ok)
        return false;
    const wxString documentation = association->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        association->SetDocumentation(documentation);
    // The kind is settled before the owner is looked up, so that GetAllowedOwner and FileUnder see
    // the final one.
    if (association->TakeTaggedValue("__K_assotype") == "connector")
        association->m_kind = MKind::CommunicationPath;
    // In files of a build below 600, two ends that are both not navigable become navigable both.
    // One navigable end is enough to leave the pair as read, and from build 600 on the values
    // stand as they are.
    if (m_task.buildNumber < 600 && !association->m_end1.m_navigable && !association->m_end2.m_navigable) {
        association->m_end1.m_navigable = true;
        association->m_end2.m_navigable = true;
    }
    MContainer* owner =
        m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), association.get());
    // Ownership is given up only after FileUnder has said yes; until then the unique_ptr still
    // frees the association.
    if (!FileUnder(owner, association.get()))
        return false;
    MAssociation* filed = association.release();
    // The size is checked because an association may have come with fewer than two ends. The slots
    // are those of the association's own ends, which stay with it, and not of the objects
    // ReadAssociationEnd worked on.
    if (m_lateEnds.size() > 0 && m_lateEnds[0])
        NoteLateReference(filed, &filed->m_end1.m_typeUuid);
    if (m_lateEnds.size() > 1 && m_lateEnds[1])
        NoteLateReference(filed, &filed->m_end2.m_typeUuid);
    return true;
}

bool AX_XmiParserUML11::ReadAssociationClass(xmlNodePtr node)
{
    // The model has no association class: the class (with the element's
    // id, features and tags) and an association of the same name between
    // its ends, under a uuid of its own.
    if (!ReadClass(node))
        return false;
    // Only the first connection is used. Without one the class alone is the result, and that
    // counts as success.
    xmlNodePtr connection = nullptr;
    for (xmlNodePtr child = FirstChildOf(node); child && !connection; child = NextOf(child))
        if (IsNodeNamed(child, "Association.connection"))
            connection = child;
    if (!connection)
        return true;
    auto association =
        std::make_unique<MAssociation>(MKind::Association, GetValue(node, "name", "UML:ModelElement.name"));
    association->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    // ReadIdentity is not called for this association, as the element's id already went to the
    // class; a uuid is made only if it has none yet.
    if (association->GetUuid().empty())
        association->NewUuid();
    return FileAssociation(connection, association.release());
}

bool AX_XmiParserUML11::ReadAssociationEnd(xmlNodePtr node)
{
    if (m_elementStack.empty())
        return false;
    MElement* top = m_elementStack.back();
    // The kind check is what makes the static_cast below valid. An error text that is already set
    // is kept, so the first cause is the one reported.
    if (top->GetKind() != MKind::Association && top->GetKind() != MKind::CommunicationPath) {
        if (m_task.errorText.empty())
            m_task.errorText = "type mismatch - " + top->GetKindName();
        return false;
    }
    auto* association = static_cast<MAssociation*>(top);
    auto end = std::make_unique<MAssociationEnd>(GetValue(node, "name", "UML:ModelElement.name"));
    end->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    end->m_multiplicity = GetMultiplicity(node, "multiplicity", "UML:AssociationEnd.multiplicity");
    end->m_changeability = static_cast<unsigned char>(
        ParseXmiChangeability(GetValue(node, "changeable", "UML:AssociationEnd.changeable"), kXmiVersion));
    end->m_isOrdered = ParseXmiBool(GetValue(node, "isOrdered", "UML:AssociationEnd.isOrdered"));
    end->m_navigable = ParseXmiBool(GetValue(node, "isNavigable", "UML:AssociationEnd.isNavigable"));
    end->m_aggregation = static_cast<unsigned char>(
        ParseXmiAggregation(GetValue(node, "aggregation", "UML:AssociationEnd.aggregation"), kXmiVersion));
    bool mapped = false;
    // If this comes back empty there was no type attribute, so the second try can only find the
    // child element of the older name, and mapped is then true.
    wxString participant = GetReference(node, "type", "AssociationEnd.participant", mapped);
    // UML 1.3 names the participant the end's type.
    if (participant.empty())
        participant = GetReference(node, "type", "AssociationEnd.type", mapped);
    end->SetTypeUuid(participant, false);
    if (!ReadIdentity(node, end.get(), true))
        return false;
    // While its children are read the end itself is on top of the stack, above its association, so
    // that what they carry goes to the end. It must be popped before the end is destroyed on
    // return.
    m_elementStack.push_back(end.get());
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadElement(child);
    m_elementStack.pop_back();
    const wxString documentation = end->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        end->SetDocumentation(documentation);
    end->m_generate = ParseXmiBoolDefaultTrue(end->TakeTaggedValue("__K_generate"));
    end->m_codeType = end->TakeTaggedValue("__K_codetype");
    // The order in the file decides the place: the first end, the second end, and any further one
    // as an owned element. The first two are passed by value of the object, which dies on return,
    // so everything read from children and tags must be set before this point.
    if (m_associationEnds == 0)
        association->SetEnd1(*end);
    else if (m_associationEnds == 1)
        association->SetEnd2(*end);
    else
        association->AddOwned(end.release());
    // The flag's index is the end's number. If the first type is known and the second is not, the
    // list is false, true, and FileAssociation notes only the second end. Further ends get no
    // flag.
    if (m_associationEnds < 2)
        m_lateEnds.push_back(!mapped && !participant.empty());
    ++m_associationEnds;
    return ok;
}

// The link is filed only after its children are read, because its two ends come from tags found
// there. Any failure before filing destroys it.
bool AX_XmiParserUML11::ReadLink(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1847);
        return false;
    }
    if (!IsNodeNamed(node, "Link")) {
        SetError("Error parsing link", node);
        return false;
    }
    auto link = std::make_unique<MLink>(GetValue(node, "name", "UML:ModelElement.name"));
    link->SetStereotype(StereotypeOf(node));
    if (!ReadIdentity(node, link.get(), true))
        return false;
    // The stack holds a raw pointer to a link still owned here, so it is popped before the result
    // of the loop is looked at.
    m_elementStack.push_back(link.get());
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadElement(child);
    m_elementStack.pop_back();
    if (!ok)
        return false;
    const wxString documentation = link->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        link->SetDocumentation(documentation);
    // The ends travel as tool tags: they are mapped like any reference, now
    // or when the read ends.
    wxString source = link->TakeTaggedValue("__K_sourceid");
    wxString target = link->TakeTaggedValue("__K_targetid");
    // Both texts go through MapUuid before they are stored, so the link's fields receive them as
    // the mapping leaves them.
    const bool sourceMapped = MapUuid(source);
    const bool targetMapped = MapUuid(target);
    link->m_sourceUuid = source;
    link->m_targetUuid = target;
    MContainer* owner = m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), link.get());
    if (!FileUnder(owner, link.get()))
        return false;
    MLink* filed = link.release();
    // A link without one of these tags has an empty uuid there, which NoteLateReference passes
    // over, so no check is needed here.
    if (!sourceMapped)
        NoteLateReference(filed, &filed->m_sourceUuid);
    if (!targetMapped)
        NoteLateReference(filed, &filed->m_targetUuid);
    return true;
}
