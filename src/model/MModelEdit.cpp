// The model object's operations that change the owner tree: new sub-packages,
// deleting, moving and copying elements, and bare elements for scripts.

#include "model/MModel.h"

#include "model/MClassNameIndex.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MComponent.h"
#include "model/MDatatype.h"
#include "model/MDiagram.h"
#include "model/MInteractionUse.h"
#include "model/MNode.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MState.h"
#include "model/MStereotype.h"
#include "model/MUseCase.h"
#include "model/ModelInternals.h"

#include <memory>

namespace {

MContainer* AsContainer(MElement* element)
{
    return element && element->IsContainer() ? static_cast<MContainer*>(element) : nullptr;
}

// A copied package is never the root and never kept in a file: a copy that
// kept the original's file and lock would write itself over that file at the
// next save.
void MakeOrdinaryPackage(MElement& element)
{
    auto* package = dynamic_cast<MPackage*>(&element);
    if (!package)
        return;
    package->m_modelRoot = false;
    package->m_managed = false;
    package->m_packageFile.clear();
    package->m_loaded = true;
    package->m_readOnly = false;
    package->m_lockHandle = -1;
    package->m_fileChanged = false;
}

// A registered clone of the element under the container, with new uuids and
// without relationships of its own; null when the container refuses it.
// `blankName` files it without a name (a member is then named by the caller,
// made unique among its new siblings).
MElement* AddClone(const MElement& element, MContainer& container, bool blankName)
{
    std::unique_ptr<MElement> clone;
    {
        AutoUuidOff noUuid;
        clone.reset(element.Clone());
    }
    if (auto* association = dynamic_cast<MAssociation*>(clone.get()))
        association->NewUuids();
    else
        clone->NewUuid();
    // The copy starts without relationships of its own: those attached to the
    // original do not end at the copy.
    clone->m_links.clear();
    MakeOrdinaryPackage(*clone);
    if (blankName)
        clone->SetName(wxString(), true);
    if (!container.AddOwned(clone.get(), true))
        return nullptr;
    MElement* copy = clone.release();
    // Attributes and operations of a copied class are copies too: they get
    // identities of their own and are registered under the copy.
    copy->AdoptMembers(true, true, nullptr);
    return copy;
}

// Copies of the elements the source holds, each under the same name, with
// their own contents in turn. Relationships and diagrams stay with the
// original: they refer to elements by identity.
void CopyMembers(const MContainer& source, MContainer& target)
{
    for (const MElement* member : source.m_members) {
        if (!member)
            continue;
        MElement* copy = AddClone(*member, target, false);
        if (!copy)
            continue;
        copy->SetName(member->m_name, false);
        if (const auto* inner = dynamic_cast<const MContainer*>(member))
            CopyMembers(*inner, static_cast<MContainer&>(*copy));
    }
}

// Whether the element is a container that holds the target (or is it).
bool PutsInsideItself(MElement* element, const MContainer* target)
{
    const MContainer* self = AsContainer(element);
    return self && target && self->ContainsUuid(target->m_uuid);
}

} // namespace

MElement* MModel::FindMovable(const wxString& elementUuid, const wxString& newOwnerUuid,
                              MElement*& newOwner) const
{
    if (elementUuid.empty() || newOwnerUuid.empty())
        return nullptr;
    newOwner = FindElement(newOwnerUuid);
    if (!newOwner || IsReadOnly(newOwner, true))
        return nullptr;
    MElement* element = FindElement(elementUuid);
    // Ports go with their owner; stereotypes and datatypes live in the
    // profile lists of a package and are moved with those.
    if (!element ||
        KindIn(element->m_kind, {MKind::Port, MKind::Stereotype, MKind::Datatype}) ||
        IsReadOnly(element, false) || !CanOwn(newOwner, element))
        return nullptr;
    return element;
}

wxString MModel::FindAllowedOwner(const wxString& startUuid, const MElement* element) const
{
    if (!element)
        return wxEmptyString;
    const MElement* current = FindElement(startUuid);
    for (int depth = 0; current && depth < kMaxOwnerDepth; ++depth) {
        if (CanOwn(current, element))
            return current->m_uuid;
        current = FindOwner(current);
    }
    return wxEmptyString;
}

wxString MModel::NewSubPackage(const wxString& parentUuid)
{
    CurrentModelScope scope(this);
    m_modified = true;
    auto* parent = dynamic_cast<MPackage*>(FindElement(parentUuid));
    if (!parent)
        return wxEmptyString;
    if (IsReadOnly(parent, true))
        return "#R";
    const bool profile = parent->m_name == "ProfileView";
    auto* package = new MPackage(wxString());
    package->NewUuid();
    if (profile)
        package->SetStereotype("profile");
    if (!parent->AddOwned(package, true)) {
        delete package;
        return wxEmptyString;
    }
    wxString name = MakeNewElementName(package, parent->m_uuid, true);
    if (profile)
        name.Replace("Package", "Profile");
    package->SetName(name, true);
    return package->m_uuid;
}

bool MModel::DeleteElement(const wxString& uuid)
{
    CurrentModelScope scope(this);
    m_modified = true;
    MElement* element = FindElement(uuid);
    if (!element || IsReadOnly(element, false))
        return false;
    MElement* owner = FindOwner(element);
    if (!owner)
        return false;
    if (auto* package = dynamic_cast<MPackage*>(owner)) {
        // Profile items are not members: they leave through their own lists.
        if (auto* datatype = dynamic_cast<MDatatype*>(element);
            datatype && element->m_kind == MKind::Datatype) {
            if (!package->RemoveDatatype(datatype, true))
                return false;
            delete datatype;
            return true;
        }
        if (auto* stereotype = dynamic_cast<MStereotype*>(element);
            stereotype && element->m_kind == MKind::Stereotype) {
            if (!package->RemoveStereotype(stereotype, true))
                return false;
            delete stereotype;
            return true;
        }
        // The stereotypes and datatypes of a package outlive it: other
        // elements may still use them.
        if (auto* doomed = dynamic_cast<MPackage*>(element))
            doomed->MoveProfileItems(FindStoragePackage(doomed, false), true);
    }
    MContainer* container = AsContainer(owner);
    return container && container->RemoveOwned(element, true, true);
}

MElement* MModel::MoveElement(const wxString& elementUuid, const wxString& newOwnerUuid,
                              bool moveDiagramElements, wxString& description)
{
    CurrentModelScope scope(this);
    MElement* newOwner = nullptr;
    MElement* element = FindMovable(elementUuid, newOwnerUuid, newOwner);
    if (!element)
        return nullptr;
    description = element->GetKindName() + ": " + GetQualifiedName(element, false);
    const wxString oldPackageUuid = element->GetOwnerPackageUuid();
    MContainer* oldContainer = AsContainer(FindOwner(element));
    MContainer* newContainer = AsContainer(newOwner);
    if (PutsInsideItself(element, newContainer) || !oldContainer || !newContainer)
        return nullptr;

    if (m_classIndex)
        m_classIndex->ForgetQualifiedNames();
    if (!oldContainer->RemoveOwned(element, false, false))
        return nullptr;
    if (!newContainer->AddOwned(element, false)) {
        oldContainer->AddOwned(element, false);
        return nullptr;
    }
    if (moveDiagramElements && element->m_kind == MKind::Diagram &&
        !MoveDiagramElements(element, oldPackageUuid, newOwnerUuid, description))
        return nullptr;
    return element;
}

bool MModel::MoveDiagramElements(const MElement* diagram, const wxString& oldPackageUuid,
                                 const wxString& newOwnerUuid, wxString& description)
{
    const auto* records = dynamic_cast<const MDiagram*>(diagram);
    if (!records)
        return false;
    CurrentModelScope scope(this);
    for (const auto& item : records->m_items) {
        MElement* shown = item ? FindElement(item->m_elementUuid) : nullptr;
        // A port travels with its owner, which the diagram shows as well.
        if (!shown || shown->m_kind == MKind::Port)
            continue;
        if (shown->GetOwnerPackageUuid() != oldPackageUuid || shown->m_uuid == newOwnerUuid)
            continue;
        if (!MoveElement(shown->m_uuid, FindAllowedOwner(newOwnerUuid, shown), false,
                         description))
            return false;
    }
    return true;
}

MElement* MModel::CopyElement(const wxString& elementUuid, const wxString& newOwnerUuid,
                              wxString& description)
{
    CurrentModelScope scope(this);
    MElement* newOwner = nullptr;
    MElement* element = FindMovable(elementUuid, newOwnerUuid, newOwner);
    if (!element)
        return nullptr;
    description = GetQualifiedName(element, false);
    MContainer* newContainer = AsContainer(newOwner);
    if (PutsInsideItself(element, newContainer) || !newContainer)
        return nullptr;

    const bool member = KindIn(element->m_kind, {MKind::Attribute, MKind::Operation});
    // A refused copy is discarded with everything made for it.
    MElement* copy = AddClone(*element, *newContainer, member);
    if (!copy)
        return nullptr;
    copy->SetName(member ? element->m_name : element->m_name + "_c", false);
    // A package kept in a file of its own is copied with its contents, as an
    // ordinary package: the copy is the user's to change, the file stays the
    // original's.
    if (const auto* package = dynamic_cast<const MPackage*>(element); package && package->m_managed)
        CopyMembers(*package, static_cast<MContainer&>(*copy));
    return copy;
}

MElement* MModel::NewElement(int kind)
{
    std::unique_ptr<MElement> element;
    switch (kind) {
    case MKind::Package: element = std::make_unique<MPackage>(wxString()); break;
    case MKind::Class:
    case MKind::Interface:
        element = std::make_unique<MClass>(static_cast<MElementKind>(kind), wxString());
        break;
    case MKind::Actor: element = std::make_unique<MActor>(wxString()); break;
    case MKind::UseCase: element = std::make_unique<MUseCase>(wxString()); break;
    case MKind::State: element = std::make_unique<MState>(wxString()); break;
    case MKind::Action: element = std::make_unique<MAction>(wxString()); break;
    case MKind::Component: element = std::make_unique<MComponent>(wxString()); break;
    case MKind::Node: element = std::make_unique<MNode>(wxString()); break;
    case MKind::Activity: element = std::make_unique<MActivity>(wxString()); break;
    case MKind::InteractionUse: element = std::make_unique<MInteractionUse>(wxString()); break;
    case MKind::Artifact: element = std::make_unique<MArtifact>(wxString()); break;
    case MKind::Attribute: element = std::make_unique<MAttribute>("attr"); break;
    case MKind::Operation: element = std::make_unique<MOperation>("oper"); break;
    case MKind::Parameter: element = std::make_unique<MParameter>("p"); break;
    default: return nullptr;
    }
    element->NewUuid();
    return element.release();
}
