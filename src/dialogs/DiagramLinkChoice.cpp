/*
 * Splits linking an element to a diagram into two steps: Choose copies the picker's answers into
 * the members, and ApplyTo later turns them into a uuid on the element. LinkedDiagramName reads
 * such a link back through the current model.
 */
#include "dialogs/DiagramLinkChoice.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/ModalRun.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "model/MModel.h"

#include <memory>

bool DiagramLinkChoice::Choose(wxWindow* parent, const wxString& message, const wxString& title,
                               int elementKind)
{
    AX_BrowseDiagDialog browse(parent, message, title, elementKind, true);
    if (RunModal(browse) == kDialogCancel)
        return false;
    m_chosen = true;
    m_uuid = browse.GetResultUuid();
    m_name = browse.GetName();
    m_newDiagramKind = browse.GetNewDiagramKind();
    m_newDiagramName = browse.GetNewDiagramName();
    return true;
}

void DiagramLinkChoice::ApplyTo(MElement& element)
{
    if (!m_chosen)
        return;
    wxString uuid = m_uuid;
    // A nonzero kind asks for a new diagram, whose uuid then replaces the held one. Without a
    // diagram manager, or when making it fails, the uuid is empty and the element's link is
    // cleared.
    if (m_newDiagramKind) {
        AX_DiagramManager* diagrams = AX_DiagramManager::Current();
        std::unique_ptr<AX_Diagram> made(
            diagrams ? diagrams->MakeNewDiagram(m_newDiagramKind, m_newDiagramName, false)
                     : nullptr);
        uuid = made ? made->GetUuid() : wxString();
    }
    element.SetTypeUuid(uuid, false);
    Forget();
}

void DiagramLinkChoice::Forget()
{
    m_chosen = false;
    m_uuid.clear();
    m_name.clear();
    m_newDiagramKind = 0;
    m_newDiagramName.clear();
}

wxString LinkedDiagramName(const MElement& element)
{
    const MModel* model = MModel::Current();
    const MElement* linked = model && !element.m_typeUuid.empty()
                                 ? model->FindElement(element.m_typeUuid)
                                 : nullptr;
    // The kind is checked because the same uuid field also holds references to types, which are
    // not diagrams.
    return linked && linked->GetKind() == MKind::Diagram ? linked->GetName() : wxString();
}
