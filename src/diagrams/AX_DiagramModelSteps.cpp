// Model changes made in the model tree as undoable steps of the diagrams:
// the shapes that showed a deleted element leave every open diagram, and
// the current diagram's history keeps the step that brings both back.

#include "diagrams/AX_DiagramManager.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/MDetachedElement.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ModelStates.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxShape.h"

#include <algorithm>
#include <set>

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

bool SubmitStepIn(AX_Diagram* current, const std::vector<AX_Diagram*>& documents,
                  const wxString& name, std::vector<std::unique_ptr<AX_CommandState>> records,
                  const std::vector<wxString>& removedUuids, const std::vector<wxShape*>& alsoCut,
                  bool undoable);

} // namespace

bool AX_DiagramManager::SubmitModelStep(const wxString& name,
                                        std::vector<std::unique_ptr<AX_CommandState>> records,
                                        const std::vector<wxString>& removedUuids)
{
    AX_Diagram* current = GetCurrentDiagram();
    if (!current && !m_documents.empty())
        current = m_documents.front();
    return SubmitStepIn(current, m_documents, name, std::move(records), removedUuids, {}, true);
}

namespace {

// The model step as a step of `current`'s history; the other open diagrams
// among `documents` take their shapes of the removed elements off in steps
// of their own.
bool SubmitStepIn(AX_Diagram* current, const std::vector<AX_Diagram*>& documents,
                  const wxString& name, std::vector<std::unique_ptr<AX_CommandState>> records,
                  const std::vector<wxString>& removedUuids, const std::vector<wxShape*>& alsoCut,
                  bool undoable)
{
    AX_DiagramView* view = current ? current->GetDiagramView() : nullptr;
    if (!view || !view->GetCommandProcessor())
        return false;
    std::vector<wxString> sorted = removedUuids;
    std::sort(sorted.begin(), sorted.end());
    // Shapes are found before anything changes; the other diagrams' are
    // taken off only once the step has run.
    std::vector<std::pair<AX_Diagram*, std::vector<wxShape*>>> others;
    for (AX_Diagram* diagram : documents)
        if (diagram && diagram != current && diagram->GetDiagramView())
            if (std::vector<wxShape*> shapes = ShapesShowing(*diagram, sorted); !shapes.empty())
                others.emplace_back(diagram, std::move(shapes));
    std::vector<wxShape*> shapes = ShapesShowing(*current, sorted);
    shapes.insert(shapes.end(), alsoCut.begin(), alsoCut.end());
    if (!view->SubmitRemovalStep(name, shapes, std::move(records), undoable))
        return false;
    for (auto& [diagram, shapes] : others) {
        std::vector<std::unique_ptr<AX_CommandState>> guard;
        guard.push_back(std::make_unique<AX_ElementsPresentState>(removedUuids));
        diagram->GetDiagramView()->SubmitRemovalStep(name, shapes, std::move(guard));
    }
    return true;
}

} // namespace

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

bool AX_DiagramManager::SubmitDeletionStepIn(AX_Diagram& diagram, const wxString& name,
                                             const std::vector<wxString>& uuids,
                                             const std::vector<wxShape*>& alsoCut,
                                             bool undoable)
{
    AX_ModelManager* models = ShapeModelManager();
    const MModel* model = models ? models->GetModel() : nullptr;
    if (!model)
        return false;
    // An element below one deleted already goes with it; a relationship
    // that two deleted elements share goes once.
    std::set<wxString> gone;
    std::vector<wxString> goneOrder;
    std::vector<std::unique_ptr<AX_CommandState>> records;
    for (const wxString& uuid : uuids) {
        const MElement* element = model->FindElement(uuid);
        if (!element || gone.count(uuid) || element->IsReadOnly(false))
            continue;
        const std::vector<wxString> tree = MDetachedElement::TreeUuids(*model, uuid);
        // The diagram being edited cannot close under its own command.
        if (std::find(tree.begin(), tree.end(), diagram.GetUuid()) != tree.end())
            continue;
        for (const wxString& one : MDetachedElement::DeletionOrder(*model, uuid)) {
            if (gone.count(one))
                continue;
            records.push_back(std::make_unique<AX_ElementDeletionState>(one));
            for (const wxString& below : MDetachedElement::TreeUuids(*model, one))
                if (gone.insert(below).second)
                    goneOrder.push_back(below);
        }
    }
    // The windows of diagrams that go close before anything changes.
    AX_DiagramManager* manager = Current();
    if (manager && !manager->CloseDiagramsAmong(goneOrder))
        return false;
    static const std::vector<AX_Diagram*> none;
    return SubmitStepIn(&diagram, manager ? manager->m_documents : none, name, std::move(records),
                        goneOrder, alsoCut, undoable);
}
