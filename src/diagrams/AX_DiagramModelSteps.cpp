// Model changes made in the model tree as undoable steps of the diagrams:
// the shapes that showed a deleted element leave every open diagram, and
// the current diagram's history keeps the step that brings both back.

#include "diagrams/AX_DiagramManager.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MDetachedElement.h"
#include "model/MModel.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ModelStates.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxShape.h"

#include <algorithm>

namespace {

// The shapes of the diagram that show one of the elements (sorted uuids).
std::vector<wxShape*> ShapesShowing(AX_Diagram& diagram, const std::vector<wxString>& sorted)
{
    std::vector<wxShape*> shapes;
    if (sorted.empty())
        return shapes;
    for (wxShape* shape : *diagram.GetShapeList()) {
        if (!IsPrimaryShape(shape))
            continue;
        wxString uuid;
        if (auto* node = dynamic_cast<AX_MShape*>(shape))
            uuid = node->GetElementUuid();
        else if (auto* line = dynamic_cast<AX_MLineShape*>(shape); line && line->HasElement())
            uuid = line->GetElementUuid();
        if (!uuid.empty() && std::binary_search(sorted.begin(), sorted.end(), uuid))
            shapes.push_back(shape);
    }
    return shapes;
}

} // namespace

bool AX_DiagramManager::SubmitModelStep(const wxString& name,
                                        std::vector<std::unique_ptr<AX_CommandState>> records,
                                        const std::vector<wxString>& removedUuids)
{
    AX_Diagram* current = GetCurrentDiagram();
    if (!current && !m_documents.empty())
        current = m_documents.front();
    AX_DiagramView* view = current ? current->GetDiagramView() : nullptr;
    if (!view || !view->GetCommandProcessor())
        return false;
    std::vector<wxString> sorted = removedUuids;
    std::sort(sorted.begin(), sorted.end());
    // Shapes are found before anything changes; the other diagrams' are
    // taken off only once the step has run.
    std::vector<std::pair<AX_Diagram*, std::vector<wxShape*>>> others;
    for (AX_Diagram* diagram : m_documents)
        if (diagram && diagram != current && diagram->GetDiagramView())
            if (std::vector<wxShape*> shapes = ShapesShowing(*diagram, sorted); !shapes.empty())
                others.emplace_back(diagram, std::move(shapes));
    if (!view->SubmitRemovalStep(name, ShapesShowing(*current, sorted), std::move(records)))
        return false;
    for (auto& [diagram, shapes] : others) {
        std::vector<std::unique_ptr<AX_CommandState>> guard;
        guard.push_back(std::make_unique<AX_ElementsPresentState>(removedUuids));
        diagram->GetDiagramView()->SubmitRemovalStep(name, shapes, std::move(guard));
    }
    return true;
}

bool AX_DiagramManager::CloseDiagramsAmong(const std::vector<wxString>& uuids)
{
    bool closed = true;
    for (const wxString& uuid : uuids) {
        if (!FindOpenDiagram(uuid))
            continue;
        CloseDiagramByUuid(uuid);
        closed = closed && !FindOpenDiagram(uuid);
    }
    return closed;
}

std::vector<wxString> AX_DiagramManager::OpenDiagramsAmong(const std::vector<wxString>& uuids) const
{
    std::vector<wxString> open;
    for (const wxString& uuid : uuids)
        if (FindOpenDiagram(uuid))
            open.push_back(uuid);
    return open;
}

std::vector<wxString> AX_DiagramManager::OpenDiagramsShowing(const std::vector<wxString>& uuids) const
{
    std::vector<wxString> sorted = uuids;
    std::sort(sorted.begin(), sorted.end());
    std::vector<wxString> showing;
    for (AX_Diagram* diagram : m_documents)
        if (diagram && !ShapesShowing(*diagram, sorted).empty())
            showing.push_back(diagram->GetUuid());
    return showing;
}

void AX_DiagramManager::OpenDiagrams(const std::vector<wxString>& uuids)
{
    // Only diagrams that are still in the model (an import may have
    // replaced them) and not open already.
    AX_ModelManager* models = ShapeModelManager();
    for (const wxString& uuid : uuids)
        if (models && models->FindDiagram(uuid) && !FindOpenDiagram(uuid))
            OpenDiagram(uuid);
}

bool AX_DiagramManager::SubmitDeletionStep(const wxString& name,
                                           const std::vector<wxString>& uuids)
{
    AX_ModelManager* models = ShapeModelManager();
    const MModel* model = models ? models->GetModel() : nullptr;
    if (!model)
        return false;
    // What leaves the model is known before anything changes.
    std::vector<wxString> gone;
    std::vector<std::unique_ptr<AX_CommandState>> records;
    for (const wxString& uuid : uuids) {
        records.push_back(std::make_unique<AX_ElementDeletionState>(uuid));
        for (const wxString& below : MDetachedElement::TreeUuids(*model, uuid))
            gone.push_back(below);
    }
    return SubmitModelStep(name, std::move(records), gone);
}
