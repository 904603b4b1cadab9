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

namespace {

// The depth of each class in the inheritance among the run's
// generalizations and realizations: 0 without a base among them. A cycle
// ends where it meets a class already on the path.
std::map<wxString, int> InheritanceLevels(const std::vector<MClass*>& classes,
                                          const std::vector<MElement*>& relationships)
{
    std::multimap<wxString, wxString> bases;
    for (const MElement* element : relationships) {
        const auto* relation = dynamic_cast<const MDirectedRelationship*>(element);
        if (relation && (element->GetKind() == MKind::Generalization ||
                         element->GetKind() == MKind::Realization) &&
            relation->m_sourceUuid != relation->m_targetUuid)
            bases.emplace(relation->m_sourceUuid, relation->m_targetUuid);
    }
    std::map<wxString, int> levels;
    std::vector<wxString> path;
    std::function<int(const wxString&)> level = [&](const wxString& uuid) -> int {
        if (auto known = levels.find(uuid); known != levels.end())
            return known->second;
        if (std::find(path.begin(), path.end(), uuid) != path.end())
            return 0;
        path.push_back(uuid);
        int depth = 0;
        auto [first, last] = bases.equal_range(uuid);
        for (auto it = first; it != last; ++it)
            depth = std::max(depth, level(it->second) + 1);
        path.pop_back();
        levels[uuid] = depth;
        return depth;
    };
    for (const MClass* cls : classes)
        level(cls->GetUuid());
    return levels;
}

} // namespace

std::vector<wxPoint> ArrangeInRows(const std::vector<ArrangedBox>& boxes, int top, int maxWidth,
                                   int gapX, int gapY)
{
    std::vector<wxPoint> centres(boxes.size());
    int maxLevel = 0;
    for (const ArrangedBox& box : boxes)
        maxLevel = std::max(maxLevel, box.level);
    int y = top + gapY;
    for (int level = 0; level <= maxLevel; ++level) {
        int x = gapX;
        int rowHeight = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ArrangedBox& box = boxes[i];
            if (box.level != level)
                continue;
            // A row holds at least one shape, however wide.
            if (rowHeight > 0 && x + box.width > maxWidth) {
                x = gapX;
                y += rowHeight + gapY;
                rowHeight = 0;
            }
            centres[i] = wxPoint(x + box.width / 2, y + box.height / 2);
            x += box.width + gapX;
            rowHeight = std::max(rowHeight, box.height);
        }
        if (rowHeight > 0)
            y += rowHeight + gapY;
    }
    return centres;
}

int AX_CodeDiagram::ShowRun(const wxString& stepName, const std::vector<MClass*>& classes,
                            const std::vector<MElement*>& relationships, bool arrange)
{
    auto* view = m_diagram.GetDiagramView();
    if (arrange && view)
        view->SelectAll(false);

    // The lowest bottom of what the diagram shows before the run: arranged
    // shapes go below it.
    int lowest = 0;
    for (wxShape* shape : *m_diagram.GetShapeList()) {
        if (!dynamic_cast<AX_MShape*>(shape) || shape->GetParent())
            continue;
        double width = 0;
        double height = 0;
        shape->GetBoundingBoxMin(&width, &height);
        lowest = std::max(lowest, static_cast<int>(shape->GetY() + height / 2.0));
    }

    auto command = std::make_unique<AX_DiagramCommand>(stepName, &m_diagram);
    AX_DiagramBuilder builder;
    std::vector<wxString> uuids;
    std::vector<std::pair<wxShape*, MClass*>> added;
    for (MClass* cls : classes) {
        if (!cls)
            continue;
        uuids.push_back(cls->GetUuid());
        if (wxShape* shape = builder.AddElement(&m_diagram, command.get(), cls, 0, 0, nullptr))
            added.emplace_back(shape, cls);
    }
    for (MElement* relationship : relationships)
        if (relationship && relationship->IsRelationship())
            builder.AddRelationship(&m_diagram, command.get(), relationship, uuids);

    const int count = static_cast<int>(command->GetStates().size());
    if (!view || count == 0)
        return 0;
    if (!view->GetCommandProcessor()->Submit(command.release(), true))
        return 0;

    if (arrange && !added.empty() && m_diagram.GetCanvas()) {
        AX_DiagramRec settings;
        m_diagram.GetSettings(settings);
        const AX_ConfigRec* config = AX_ConfigRec::Current();
        int spacing = settings.layoutSpacing > 0 ? settings.layoutSpacing
                                                 : (config ? config->laySpacing : 0);
        int maxWidth = settings.layoutMaxWidth > 0 ? settings.layoutMaxWidth
                                                   : (config ? config->layMaxWid : 0);
        maxWidth = std::max(maxWidth, 200);
        const int gapX = spacing > 0 ? spacing : 60;
        const int gapY = spacing > 0 ? spacing + 32 : 78;

        const std::map<wxString, int> levels = InheritanceLevels(classes, relationships);
        std::vector<ArrangedBox> boxes;
        for (const auto& [shape, cls] : added) {
            double width = 0;
            double height = 0;
            shape->GetBoundingBoxMin(&width, &height);
            const auto level = levels.find(cls->GetUuid());
            boxes.push_back({static_cast<int>(width), static_cast<int>(height),
                             level == levels.end() ? 0 : level->second});
        }
        const std::vector<wxPoint> centres = ArrangeInRows(boxes, lowest, maxWidth, gapX, gapY);
        ShapeCanvasDC dc(m_diagram.GetCanvas());
        for (size_t i = 0; i < added.size(); ++i) {
            wxShape* shape = added[i].first;
            const double dx = centres[i].x - shape->GetX();
            const double dy = centres[i].y - shape->GetY();
            shape->SetX(centres[i].x);
            shape->SetY(centres[i].y);
            // A loop of the shape with itself keeps its bends around the
            // shape; other lines get their ends from their end shapes.
            for (wxLineShape* line : shape->GetLines()) {
                if (line->GetFrom() != shape || line->GetTo() != shape ||
                    !line->GetLineControlPoints())
                    continue;
                for (wxRealPoint& point : *line->GetLineControlPoints()) {
                    point.x += dx;
                    point.y += dy;
                }
            }
        }
        // Lines follow once every end stands in its place.
        for (const auto& entry : added)
            entry.first->Move(dc, entry.first->GetX(), entry.first->GetY(), false);
    }
    m_diagram.RebuildInnerShapes();
    m_diagram.TuneSizes();
    m_diagram.Refresh(true);
    if (m_diagram.GetCanvas())
        m_diagram.GetCanvas()->Refresh();
    return count;
}
