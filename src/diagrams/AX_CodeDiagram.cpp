/*
 * Puts the classes and relationships of one run onto an open diagram as a single command. The
 * builder first collects the changes in the command, the view's command processor then carries
 * them out, and only after that are the new shapes laid out and the diagram's containers, sizes
 * and texts brought up to date.
 */
#include "diagrams/AX_CodeDiagram.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramBuilder.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ConfigRec.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MShape.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

int AX_CodeDiagram::ShowRun(const wxString& stepName, const std::vector<MClass*>& classes,
                            const std::vector<MElement*>& relationships, bool arrange)
{
    auto* view = m_diagram.GetDiagramView();
    if (arrange && view)
        view->SelectAll(false);

    auto command = std::make_unique<AX_DiagramCommand>(stepName, &m_diagram);
    AX_DiagramBuilder builder;
    std::vector<wxString> uuids;
    std::vector<std::pair<wxShape*, MClass*>> added;
    for (MClass* cls : classes) {
        if (!cls)
            continue;
        // Noted even when no shape is added, so that relationships can also reach classes the
        // diagram already shows.
        uuids.push_back(cls->GetUuid());
        if (wxShape* shape = builder.AddElement(&m_diagram, command.get(), cls, 0, 0, nullptr))
            added.emplace_back(shape, cls);
    }
    for (MElement* relationship : relationships)
        if (relationship && relationship->IsRelationship())
            builder.AddRelationship(&m_diagram, command.get(), relationship, uuids);

    // Counts the command's records, shapes and lines alike, and has to be read before the command
    // is given away.
    const int count = static_cast<int>(command->GetStates().size());
    if (!view || count == 0)
        return 0;
    // Submit takes ownership and release() empties the smart pointer, so the layout below needs
    // this plain pointer to add to the same undo step.
    AX_DiagramCommand* placed = command.get();
    if (!view->GetCommandProcessor()->Submit(command.release(), true))
        return 0;

    if (arrange && !added.empty() && m_diagram.GetCanvas()) {
        // The new shapes are the ones laid out: they go below what the
        // diagram held, in their inheritance trees, as part of the step
        // that placed them.
        for (const auto& entry : added)
            entry.first->SetHighlight(true);
        m_diagram.AutoLayout(placed);
    }
    // Goes before TuneSizes, which passes over nodes whose list of inner shapes is empty.
    m_diagram.RebuildInnerShapes();
    m_diagram.TuneSizes();
    m_diagram.Refresh(true);
    if (m_diagram.GetCanvas())
        m_diagram.GetCanvas()->Refresh();
    return count;
}
