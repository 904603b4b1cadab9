// The model tree's selection put onto the current diagram in one go, laid
// out automatically.

#include "diagrams/AX_DiagramManager.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/IProjectTree.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"

void AX_DiagramManager::DropTreeSelection()
{
    AX_Diagram* diagram = GetCurrentDiagram();
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    if (!m_projectTree || !view)
        return;
    AX_CommandProcessor* processor = view->GetCommandProcessor();
    const AX_DiagramCommand* before = processor ? processor->GetCurrentCommand() : nullptr;
    for (const wxString& uuid : m_projectTree->GetSelectedElementUuids()) {
        view->SetDroppingFromTree(true);
        view->DropElementAt(100, 100, uuid);
        view->SetDroppingFromTree(false);
    }
    // The layout goes with the last drop's step, so that one Undo takes the
    // dropped element away and puts the diagram back as it was.
    AX_DiagramCommand* dropped = processor ? processor->GetCurrentCommand() : nullptr;
    diagram->AutoLayout(dropped != before ? dropped : nullptr);
    // Only the current diagram changed: what changed on it is painted again.
    RefreshCurrentDiagram();
}

void AX_DiagramView::OnDragFromTree(wxCommandEvent& /*event*/)
{
    if (!m_canvas || !m_diagram)
        return;
    if (m_diagram->IsReadOnly()) {
        Prompt().SetStatusText("READ-ONLY diagram.", 0);
        return;
    }
    if (AX_DiagramManager* manager = AX_DiagramManager::Current())
        manager->DropTreeSelection();
}
