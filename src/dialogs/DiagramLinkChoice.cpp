#include "dialogs/DiagramLinkChoice.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/ModalRun.h"
#include "model/MElement.h"
#include "model/MElementKind.h"
#include "model/MModel.h"

#include <memory>

bool DiagramLinkChoice::Choose(wxWindow* parent, const MElement& element, wxString& name)
{
    AX_BrowseDiagDialog browse(parent, "Select diagram", "Link diagram", element.GetKind(), true);
    if (RunModal(browse) == kDialogCancel)
        return false;
    m_chosen = true;
    m_uuid = browse.GetResultUuid();
    m_newKind = browse.GetNewDiagramKind();
    m_newName = browse.GetNewDiagramName();
    name = browse.GetName();
    return true;
}

void DiagramLinkChoice::Apply(MElement& element)
{
    if (!m_chosen)
        return;
    wxString uuid = m_uuid;
    if (m_newKind) {
        AX_DiagramManager* diagrams = AX_DiagramManager::Current();
        std::unique_ptr<AX_Diagram> made(
            diagrams ? diagrams->MakeNewDiagram(m_newKind, m_newName, false) : nullptr);
        uuid = made ? made->GetUuid() : wxString();
    }
    element.SetTypeUuid(uuid, false);
    m_chosen = false;
}

wxString LinkedDiagramName(const MElement& element)
{
    const MModel* model = MModel::Current();
    const MElement* linked = model && !element.m_typeUuid.empty()
                                 ? model->FindElement(element.m_typeUuid)
                                 : nullptr;
    return linked && linked->GetKind() == MKind::Diagram ? linked->GetName() : wxString();
}
