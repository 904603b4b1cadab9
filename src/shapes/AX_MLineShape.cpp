/*
 * Binds a diagram line to its model element through a uuid that is looked up again on each use, so
 * no pointer into the model is kept. In metasave mode the lookups answer with the saved copy
 * instead of the model's element. UpdateSavedElement carries contents from the model to that copy,
 * RestoreMetaElement carries them back, and RemoveMetaElement takes the element out of the model.
 * The layout part writes the uuids, position and elided flag to a line record and reads them
 * again.
 */
#include "shapes/AX_MLineShape.h"

#include "model/AX_ModelManager.h"
#include "model/AX_TagPacker.h"
#include "model/MContainer.h"
#include "model/MDiagramLine.h"
#include "model/MModel.h"
#include "model/MUuid.h"
#include "shapes/AX_MShape.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"

wxIMPLEMENT_ABSTRACT_CLASS(AX_MLineShape, wxLineShape);

AX_MLineShape::AX_MLineShape() = default;

AX_MLineShape::~AX_MLineShape()
{
    delete m_savedElement;
}

// Only the line's own id changes; the element uuid stays, so the line goes on showing the same
// element.
void AX_MLineShape::AssignNewIds()
{
    SetId(NewUuid());
}

void AX_MLineShape::Copy(wxShape& copy)
{
    wxLineShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_MLineShape);
    if (!target)
        return;
    // The target looks its element up in the model until SetMetaSave is called on it. The saved
    // copy is not passed on, since both destructors would delete it.
    target->m_metaSave = false;
    target->m_elementUuid = m_elementUuid;
    target->m_elementUuidKey = m_elementUuidKey;
    target->m_found = m_found;
    target->m_hasElement = m_hasElement;
    target->m_elided = m_elided;
    target->m_sourceUuid = m_sourceUuid;
}

bool AX_MLineShape::IsEqual(const AX_MLineShape& other) const
{
    // The saved copy and the metasave flag are not compared, so a line in an undo record can equal
    // the one on the diagram.
    return m_elementUuid == other.m_elementUuid && m_found == other.m_found &&
           m_hasElement == other.m_hasElement && m_elided == other.m_elided &&
           m_sourceUuid == other.m_sourceUuid;
}

void AX_MLineShape::WriteLayout(MDiagramLine& record)
{
    ResetShapeRegionTexts(this);
    record.SetUuid(GetId());
    record.m_elementUuid = m_elementUuid;
    AX_TagPacker packer;
    // The cast cuts off fractions: 10.9 is stored as 10.
    packer.AddInt("x", static_cast<int>(GetX()));
    packer.AddInt("y", static_cast<int>(GetY()));
    // Written only when false; ReadLayout assumes true when the entry is absent.
    if (!m_elided)
        packer.AddBool("elided", false);
    record.m_geometry = packer.Serialize();
}

void AX_MLineShape::ReadLayout(const MDiagramLine& record)
{
    SetId(record.GetUuid());
    SetElementUuid(record.m_elementUuid);
    // The record does not carry the source uuid, so one left from before must not survive the
    // reading.
    m_sourceUuid.clear();
    m_elided = true;
    AX_TagPacker packer;
    packer.Parse(record.m_geometry);
    double value = 0.0;
    // A missing coordinate leaves the present one unchanged.
    if (packer.GetReal("x", value))
        SetX(value);
    if (packer.GetReal("y", value))
        SetY(value);
    packer.GetBool("elided", m_elided);
}

MElement* AX_MLineShape::LookUpElement() const
{
    if (m_metaSave)
        return m_savedElement;
    AX_ModelManager* manager = ShapeModelManager();
    return manager ? manager->FindElement(m_elementUuid) : nullptr;
}

// Differs from FindMetaElement in one point: a failed lookup also clears m_found. A successful one
// does not set it; that is up to CheckMetaElement.
MElement* AX_MLineShape::GetMetaElement()
{
    if (MElement* element = LookUpElement())
        return element;
    m_found = false;
    if (m_metaSave)
        ShowShapeStatus("Warning! cannot find metasave: " + m_elementUuid);
    return AX_MShape::PlaceholderElement();
}

MElement* AX_MLineShape::FindMetaElement()
{
    if (MElement* element = LookUpElement())
        return element;
    if (m_metaSave)
        ShowShapeStatus("Warning! cannot find metasave: " + m_elementUuid);
    return AX_MShape::PlaceholderElement();
}

bool AX_MLineShape::CheckMetaElement()
{
    // A line that shows no element has nothing to miss.
    if (!m_hasElement)
        m_found = true;
    else if (m_metaSave)
        m_found = m_savedElement != nullptr;
    else
    {
        AX_ModelManager* manager = ShapeModelManager();
        m_found = manager && manager->FindElement(m_elementUuid) != nullptr;
    }
    return m_found;
}

void AX_MLineShape::UpdateSavedElement()
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!m_savedElement || !m_hasElement || !manager)
        return;
    // When the element is gone from the model the copy keeps its last contents, so it can still be
    // restored.
    if (MElement* element = manager->FindElement(m_elementUuid))
        if (element != m_savedElement)
            m_savedElement->Assign(*element);
}

bool AX_MLineShape::RestoreMetaElement()
{
    // Nothing to restore counts as success.
    if (!m_savedElement || !m_hasElement)
        return true;
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager)
        return false;
    MElement* element = manager->FindElement(m_elementUuid);
    if (element)
    {
        // Has to come before Assign, which may change the ends: the relationship is removed at the
        // old ends here and recorded at the restored ones below.
        ConnectMetaElement(element, false);
        const wxString owner = element->GetOwnerUuid();
        element->Assign(*m_savedElement);
        // The element is still filed under its present owner, so that uuid is kept whatever Assign
        // brought in; the move below does the change of owner.
        element->m_ownerUuid = owner;
        const wxString savedOwner = m_savedElement->GetOwnerUuid();
        if (savedOwner != owner)
        {
            auto* from = dynamic_cast<MContainer*>(manager->FindElement(owner));
            auto* to = dynamic_cast<MContainer*>(manager->FindElement(savedOwner));
            // Added to the saved owner only after the present one has let go of it, so it is never
            // filed under both. If either is missing or no container, the element stays where it
            // is.
            if (from && to && from->IsContainer() && to->IsContainer() &&
                from->RemoveOwned(element, false, false))
                to->AddOwned(element, false);
        }
        element->AdoptMembers(false, true, nullptr);
        ConnectMetaElement(element, true);
        return true;
    }
    if (!manager->AddElement(m_savedElement))
        return false;
    // Looked up again because the model holds its own element, while the saved copy remains with
    // this line.
    element = manager->FindElement(m_elementUuid);
    if (!element)
    {
        ShowShapeStatus("Warning! cannot restore elem: " + m_elementUuid);
        return false;
    }
    const wxString owner = element->GetOwnerUuid();
    element->Assign(*m_savedElement);
    element->m_ownerUuid = owner;
    element->AdoptMembers(false, true, nullptr);
    return true;
}

void AX_MLineShape::RemoveMetaElement()
{
    AX_ModelManager* manager = ShapeModelManager();
    // Without a saved copy the element stays in the model, as RestoreMetaElement could not bring
    // it back.
    if (!m_savedElement || !m_hasElement || !manager || !manager->FindElement(m_elementUuid))
        return;
    manager->RemoveElement(m_elementUuid, true);
    m_found = false;
}

void AX_MLineShape::ConnectMetaElement(MElement* element, bool connect)
{
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    // A null element or a missing model is passed over silently.
    if (element && model)
        model->ConnectRelationship(element, connect);
}
