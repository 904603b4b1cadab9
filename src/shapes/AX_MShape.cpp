/*
 * Ties a box on a diagram to its model element by uuid and moves its layout to and from the
 * diagram's record. Lookups run through LookUpElement, which answers from the saved copy in
 * metasave mode and from the model manager otherwise; the public getters turn a miss into a shared
 * placeholder. The saved copy also serves undo: UpdateSavedElement refreshes it, RemoveMetaElement
 * deletes the model's element, and RestoreMetaElement brings the contents back. The refresh has to
 * come before the removal, since it reads the element that the removal deletes.
 */
#include "shapes/AX_MShape.h"

#include "model/AX_ModelManager.h"
#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MUuid.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"

wxIMPLEMENT_ABSTRACT_CLASS(AX_MShape, wxShape);

namespace {

// Reads the keys of the geometry text that are present into the fields.
void ReadGeometry(const wxString& text, wxShape& shape, double& width, double& height,
                  double* corner, bool* autosize)
{
    AX_TagPacker packer;
    packer.Parse(text);
    double value = 0.0;
    if (packer.GetReal("x", value))
        shape.SetX(value);
    if (packer.GetReal("y", value))
        shape.SetY(value);
    packer.GetReal("width", width);
    packer.GetReal("height", height);
    if (corner)
        packer.GetReal("corner", *corner);
    if (autosize)
        packer.GetBool("autosize", *autosize);
}

} // namespace

AX_MShape::AX_MShape() : wxShape(nullptr) {}

AX_MShape::~AX_MShape()
{
    // Frees only the copy held now; one replaced through SetSavedElement stays with the caller.
    delete m_savedElement;
}

MElement* AX_MShape::PlaceholderElement()
{
    // Made on the first call and kept for the run. Failed lookups return this same object, so a
    // change written to it would show up in all shapes that have lost their element.
    static MElement* const placeholder = new MParameter("ERR");
    return placeholder;
}

MPackage* AX_MShape::PlaceholderPackage()
{
    static MPackage* const placeholder = new MPackage("ERR");
    return placeholder;
}

void AX_MShape::AssignNewIds()
{
    SetId(NewUuid());
}

void AX_MShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_MShape);
    if (!target)
        return;
    // The saved copy is not handed over, because both destructors would delete it, so the target
    // starts outside metasave mode and looks its element up in the model.
    target->m_metaSave = false;
    target->m_elementUuid = m_elementUuid;
    target->m_elementUuidKey = m_elementUuidKey;
    target->m_found = m_found;
    target->m_sourceUuid = m_sourceUuid;
    target->m_containerId = m_containerId;
    target->m_width = m_width;
    target->m_height = m_height;
    target->m_cornerRadius = m_cornerRadius;
    target->m_autosize = m_autosize;
    target->m_innerShapes.clear();
}

bool AX_MShape::IsEqual(const AX_MShape& other) const
{
    return m_elementUuid == other.m_elementUuid && m_found == other.m_found &&
           m_sourceUuid == other.m_sourceUuid && m_containerId == other.m_containerId &&
           m_width == other.m_width && m_height == other.m_height &&
           m_cornerRadius == other.m_cornerRadius && m_autosize == other.m_autosize;
}

void AX_MShape::WriteLayout(MDiagramElement& record)
{
    ResetShapeRegionTexts(this);
    record.SetUuid(GetId());
    record.m_elementUuid = m_elementUuid;
    record.m_geometry = FormatShapeGeometry(GetX(), GetY(), m_width, m_height);
    record.m_parentId = m_containerId;
}

void AX_MShape::ReadLayout(const MDiagramElement& record)
{
    SetId(record.GetUuid());
    SetElementUuid(record.m_elementUuid);
    m_sourceUuid.clear();
    m_containerId.clear();
    // The record's geometry holds only place and size, so corner radius and autosize keep the
    // values the shape already has.
    ReadGeometry(record.m_geometry, *this, m_width, m_height, nullptr, nullptr);
    m_containerId = record.m_parentId;
}

MElement* AX_MShape::LookUpElement() const
{
    if (m_metaSave)
        return m_savedElement;
    AX_ModelManager* manager = ShapeModelManager();
    return manager ? manager->FindElement(m_elementUuid) : nullptr;
}

MElement* AX_MShape::GetMetaElement()
{
    MElement* element = LookUpElement();
    // Also false for an unbound shape, which gets the placeholder below without a warning.
    m_found = element != nullptr;
    if (element)
        return element;
    // A shape not bound to an element yet (a prototype, a shape being made)
    // misses nothing.
    if (!m_metaSave && m_elementUuid.empty())
        return PlaceholderElement();
    ShowShapeStatus((m_metaSave ? "Warning! cannot find metasave: "
                                : "Warning! cannot find element: ") +
                    m_elementUuid);
    return PlaceholderElement();
}

MElement* AX_MShape::FindMetaElement()
{
    if (MElement* element = LookUpElement())
        return element;
    if (!m_metaSave && m_elementUuid.empty())
        return PlaceholderElement();
    ShowShapeStatus((m_metaSave ? "Warning! cannot find metasave: "
                                : "Warning! cannot find elem: ") +
                    m_elementUuid);
    return PlaceholderElement();
}

MPackage* AX_MShape::GetMetaPackage()
{
    if (m_metaSave)
        return PlaceholderPackage();
    // An element not filed yet (a prototype's, or one whose shape is being
    // placed) or filed under no package has no package to look for: nothing
    // is missing, and the status bar keeps what it says. Only a package that
    // the element names and the model lacks is reported.
    const MElement* element = LookUpElement();
    const wxString packageUuid = element ? element->GetOwnerPackageUuid() : wxString();
    if (packageUuid.empty())
        return PlaceholderPackage();
    AX_ModelManager* manager = ShapeModelManager();
    MElement* found = manager ? manager->FindElement(packageUuid) : nullptr;
    if (!found)
    {
        ShowShapeStatus("Warning! cannot find package: " + packageUuid);
        return PlaceholderPackage();
    }
    auto* package = dynamic_cast<MPackage*>(found);
    // The uuid may name an element of another kind, so both the kind and the C++ type must say
    // package before the pointer is returned.
    if (found->GetKind() != MKind::Package || !package)
    {
        ShowShapeStatus("Warning! cannot find actual package: " + found->GetUuid());
        return PlaceholderPackage();
    }
    return package;
}

bool AX_MShape::CheckMetaElement()
{
    if (m_metaSave)
        m_found = m_savedElement != nullptr;
    else
    {
        AX_ModelManager* manager = ShapeModelManager();
        m_found = manager && manager->FindElement(m_elementUuid) != nullptr;
    }
    return m_found;
}

void AX_MShape::UpdateSavedElement()
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!m_savedElement || !manager)
        return;
    if (MElement* element = manager->FindElement(m_elementUuid))
        if (element != m_savedElement)
            m_savedElement->Assign(*element);
}

bool AX_MShape::RestoreMetaElement()
{
    if (!m_savedElement)
        return true;
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager)
        return false;
    MElement* element = manager->FindElement(m_elementUuid);
    if (!element)
    {
        if (!manager->AddElement(m_savedElement))
            return false;
        // The model files a clone, so the element to fill is looked up again instead of using the
        // saved pointer.
        element = manager->FindElement(m_elementUuid);
        if (!element)
        {
            ShowShapeStatus("Warning! cannot restore elem: " + m_elementUuid);
            return false;
        }
    }
    if (element != m_savedElement)
    {
        // The element keeps the owner it has in the model now: Assign may bring the owner recorded
        // in the copy, so the uuid is taken before and put back after.
        const wxString owner = element->GetOwnerUuid();
        element->Assign(*m_savedElement);
        element->m_ownerUuid = owner;
        element->AdoptMembers(false, true, nullptr);
    }
    return true;
}

void AX_MShape::RemoveMetaElement()
{
    AX_ModelManager* manager = ShapeModelManager();
    // Without a saved copy nothing is deleted, as RestoreMetaElement would then have no contents
    // to bring back.
    if (!m_savedElement || !manager || !manager->FindElement(m_elementUuid))
        return;
    manager->RemoveElement(m_elementUuid, true);
    m_found = false;
}
