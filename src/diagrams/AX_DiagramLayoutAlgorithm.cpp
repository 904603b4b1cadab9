#include "diagrams/AX_DiagramLayoutAlgorithm.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <algorithm>

namespace {

int s_horizontalGap = 60;
int s_verticalGap = 78;
// Set while the run over the whole diagram that a lone shape starts is
// going, so that it starts no further one.
bool s_nestedRun = false;

// A shape's size as the layout counts it: its minimum bounding box in whole
// units; no shape counts as 20 x 20.
void SizeOf(wxShape* shape, int& width, int& height)
{
    if (!shape) {
        width = 20;
        height = 20;
        return;
    }
    double w = 0.0;
    double h = 0.0;
    shape->GetBoundingBoxMin(&w, &h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

MElement* ElementOf(wxShape* shape)
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    AX_ModelManager* manager = ShapeModelManager();
    if (!node || !manager || node->GetElementUuid().empty())
        return nullptr;
    return manager->FindElement(node->GetElementUuid());
}

bool IsLine(const wxShape* shape)
{
    return shape && shape->IsKindOf(wxCLASSINFO(wxLineShape));
}

const AX_ConfigRec& Settings()
{
    static const AX_ConfigRec defaults;
    const AX_ConfigRec* current = AX_ConfigRec::Current();
    return current ? *current : defaults;
}

} // namespace

int AX_DiagramLayoutAlgorithm::HorizontalGap()
{
    return s_horizontalGap;
}

int AX_DiagramLayoutAlgorithm::VerticalGap()
{
    return s_verticalGap;
}

void AX_DiagramLayoutAlgorithm::FindGeneralRelatives(const MElement& element,
                                                     std::vector<MElement*>& out, bool children)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!manager)
        return;
    std::set<wxString> added;
    for (const wxString uuid : element.m_links) {
        const auto* relation = dynamic_cast<const MDirectedRelationship*>(manager->FindElement(uuid));
        if (!relation || (relation->GetKind() != MKind::Generalization &&
                          relation->GetKind() != MKind::Realization))
            continue;
        const wxString& source = relation->m_sourceUuid;
        const wxString& target = relation->m_targetUuid;
        if (source == target)
            continue;
        const wxString* relative = nullptr;
        if (!children && source == element.GetUuid())
            relative = &target;
        else if (children && target == element.GetUuid())
            relative = &source;
        if (!relative || !added.insert(*relative).second)
            continue;
        if (MElement* found = manager->FindElement(*relative))
            out.push_back(found);
    }
}

bool AX_DiagramLayoutAlgorithm::Run(AX_Diagram* diagram)
{
    m_diagram = diagram;
    if (!diagram)
        return false;
    if (diagram->GetKind() == DiagramKind::Sequence)
        return true;

    const int spacing =
        diagram->GetLayoutSpacing() > 0 ? diagram->GetLayoutSpacing() : Settings().laySpacing;
    s_horizontalGap = spacing > 0 ? spacing : 60;
    s_verticalGap = spacing > 0 ? spacing + 32 : 78;

    std::vector<wxShape*> all;
    for (wxShape* shape : *diagram->GetShapeList())
        if (shape && shape->GetCanvas())
            all.push_back(shape);

    std::vector<wxShape*> arranged;
    int lowest = 0;
    bool anyBottom = false;
    for (wxShape* shape : all) {
        if (IsLine(shape))
            continue;
        if (shape->IsHighlighted()) {
            auto* node = dynamic_cast<AX_MShape*>(shape);
            if (!node || node->GetContainerId().empty())
                arranged.push_back(shape);
        } else if (IsPrimaryShape(shape) && !dynamic_cast<AX_BoundaryShape*>(shape)) {
            double width = 0.0;
            double height = 0.0;
            shape->GetBoundingBoxMin(&width, &height);
            const int bottom = static_cast<int>(shape->GetY() + height);
            lowest = anyBottom ? std::max(lowest, bottom) : bottom;
            anyBottom = true;
        }
    }
    m_cursorX = 10;
    m_topY = anyBottom ? lowest : 0;

    const bool lone = arranged.size() == 1;
    std::vector<MElement*> generals;
    MElement* loneElement = lone ? ElementOf(arranged.front()) : nullptr;
    if (loneElement)
        FindGeneralRelatives(*loneElement, generals, false);
    // A lone subclass stays where it is: its place is under its general.
    const bool keepLone = lone && dynamic_cast<AX_MShape*>(arranged.front()) && !generals.empty();
    if (!keepLone) {
        if (lone && loneElement)
            CollectSubtree(loneElement, arranged);
        if (arranged.size() == 1 && !s_nestedRun &&
            diagram->ContainsShape(arranged.front()) && diagram->GetDiagramView()) {
            // A lone new shape rearranges the whole diagram, starting with it.
            wxShape* first = arranged.front();
            diagram->GetDiagramView()->SelectAll(false);
            diagram->RemoveShape(first);
            diagram->InsertShape(first);
            for (wxShape* shape : *diagram->GetShapeList())
                if (shape && IsPrimaryShape(shape))
                    shape->SetHighlight(true);
            s_nestedRun = true;
            AX_DiagramLayoutAlgorithm whole;
            const bool done = whole.Run(diagram);
            s_nestedRun = false;
            return done;
        }
        if (lone)
            m_topY = 0;
        Arrange(arranged);
    }

    // Lines follow once every shape stands in its place.
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        for (wxShape* shape : all) {
            shape->SetHighlight(false);
            if (!IsLine(shape))
                shape->MoveLinks(dc, true);
        }
    }
    if (AX_DiagramManager* manager = AX_DiagramManager::Current())
        manager->RefreshCurrentDiagram();
    diagram->RefreshChanges(false);
    return true;
}

void AX_DiagramLayoutAlgorithm::CollectSubtree(MElement* root, std::vector<wxShape*>& shapes)
{
    std::set<wxString> visited;
    std::vector<MElement*> pending{root};
    visited.insert(root->GetUuid());
    while (!pending.empty()) {
        MElement* element = pending.back();
        pending.pop_back();
        std::vector<MElement*> children;
        FindGeneralRelatives(*element, children, true);
        // Depth first in the order the specializations are found.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!visited.insert((*child)->GetUuid()).second)
                continue;
            pending.push_back(*child);
        }
        if (element == root)
            continue;
        wxShape* shape = m_diagram->FindShapeByElementUuid(element->GetUuid());
        if (shape && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    }
}

void AX_DiagramLayoutAlgorithm::PrepareLines(wxShape* shape)
{
    for (wxLineShape* line : shape->GetLines()) {
        wxLinePointList* points = line ? line->GetLineControlPoints() : nullptr;
        if (!points)
            continue;
        if (line->GetFrom() == line->GetTo())
            if (auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(line))
                relationship->SetMaintainStraightLines(true);
        while (points->size() > 2)
            points->erase(std::next(points->begin()));
    }
}

AX_DiagramLayoutAlgorithm::Node* AX_DiagramLayoutAlgorithm::NodeOf(const wxString& uuid,
                                                                  wxShape* shape)
{
    Node*& node = m_nodes[uuid];
    if (!node) {
        m_allNodes.push_back(std::make_unique<Node>());
        node = m_allNodes.back().get();
    }
    if (shape && !node->shape)
        node->shape = shape;
    return node;
}

void AX_DiagramLayoutAlgorithm::Arrange(const std::vector<wxShape*>& shapes)
{
    int maxWidth = m_diagram->GetLayoutMaxWidth() > 0 ? m_diagram->GetLayoutMaxWidth()
                                                      : Settings().layMaxWid;
    maxWidth = std::max(maxWidth, 200);

    std::map<wxString, wxShape*> shapeOfElement;
    for (wxShape* shape : shapes) {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        if (!node)
            continue;
        m_arranged.insert(node->GetElementUuid());
        shapeOfElement.emplace(node->GetElementUuid(), shape);
        PrepareLines(shape);
    }

    std::vector<Node*> roots;
    for (wxShape* shape : shapes) {
        if (dynamic_cast<AX_NoteShape*>(shape) || dynamic_cast<AX_TextShape*>(shape)) {
            m_allNodes.push_back(std::make_unique<Node>());
            m_allNodes.back()->shape = shape;
            roots.push_back(m_allNodes.back().get());
            continue;
        }
        MElement* element = ElementOf(shape);
        if (!element)
            continue;
        // Two shapes of one element: the first one stands for it.
        if (shapeOfElement[element->GetUuid()] != shape)
            continue;
        std::vector<MElement*> generals;
        FindGeneralRelatives(*element, generals, false);
        Node* node = NodeOf(element->GetUuid(), shape);
        auto general = std::find_if(generals.begin(), generals.end(), [this](MElement* parent) {
            return m_arranged.count(parent->GetUuid()) != 0;
        });
        if (general != generals.end()) {
            Node* parent = NodeOf((*general)->GetUuid(), shapeOfElement[(*general)->GetUuid()]);
            node->parent = parent;
            parent->children.push_back(node);
        } else {
            roots.push_back(node);
        }
    }

    std::vector<Node*> trees;
    std::vector<Node*> singles;
    for (Node* root : roots) {
        m_cursorX = 18;
        PlaceTree(root, 0);
        (root->children.empty() ? singles : trees).push_back(root);
    }
    OrderRows(trees, singles);

    const int hGap = s_horizontalGap;
    const int vGap = s_verticalGap;
    int x = hGap;
    int y = m_topY + vGap;
    int rowTop = y;
    int lowest = 0;
    int previousWidth = 0;
    bool stacked = false;
    for (size_t i = 0; i < trees.size(); ++i) {
        Node* item = trees[i];
        const int w = item->treeWidth;
        const int h = item->treeHeight;
        m_offsetX = x;
        m_offsetY = y;
        PlaceSubtree(item);
        const bool hasNext = i + 1 < trees.size();
        if (!stacked && hasNext && trees[i + 1]->treeHeight < h / 2) {
            // The next item is too small to share the column: it opens the
            // next one.
            previousWidth = w;
            stacked = true;
        } else if (!stacked) {
            // The next item goes below this one in the same column.
            rowTop = y;
            y = y + h + vGap;
            lowest = std::max(lowest, y);
            previousWidth = w;
            stacked = !stacked;
            if (x > maxWidth) {
                x = hGap;
                y = lowest + vGap;
                rowTop = y;
                stacked = false;
            }
            continue;
        }
        y = y + h;
        lowest = std::max(lowest, y);
        x = x + std::max(w, previousWidth) + hGap;
        y = rowTop;
        previousWidth = w;
        stacked = !stacked;
        if (x > maxWidth) {
            x = hGap;
            y = lowest + vGap;
            rowTop = y;
            stacked = false;
        }
    }

    m_arranged.clear();
    m_nodes.clear();
    m_allNodes.clear();
}

void AX_DiagramLayoutAlgorithm::OrderRows(std::vector<Node*>& trees,
                                          const std::vector<Node*>& singles)
{
    std::map<wxShape*, Node*> treeOfShape;
    for (Node* tree : trees) {
        std::vector<Node*> pending{tree};
        std::set<Node*> seen;
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            if (!seen.insert(node).second)
                continue;
            if (node->shape)
                treeOfShape.emplace(node->shape, tree);
            pending.insert(pending.end(), node->children.begin(), node->children.end());
        }
    }
    for (Node* single : singles) {
        int width = 0;
        int height = 0;
        SizeOf(single->shape, width, height);
        Node* before = nullptr;
        if (single->shape && width < 300 && height < 300 && !single->shape->GetLines().empty()) {
            wxLineShape* line = single->shape->GetLines().front();
            wxShape* other = line->GetTo() == single->shape ? line->GetFrom() : line->GetTo();
            if (auto found = treeOfShape.find(other); found != treeOfShape.end())
                before = found->second;
        }
        auto at = before ? std::find(trees.begin(), trees.end(), before) : trees.end();
        trees.insert(at, single);
    }
}

void AX_DiagramLayoutAlgorithm::PlaceTree(Node* node, int depth)
{
    if (!node || node->visited)
        return;
    node->visited = true;
    int width = 0;
    int height = 0;
    SizeOf(node->shape, width, height);
    if (depth == 0) {
        node->y = 0;
        m_treeWidth = width;
        m_treeHeight = height;
    } else if (node->parent) {
        int parentWidth = 0;
        int parentHeight = 0;
        SizeOf(node->parent->shape, parentWidth, parentHeight);
        node->y = node->parent->y + parentHeight + m_levelGap;
        m_treeHeight = std::max(m_treeHeight, node->y + height + m_siblingGap);
    } else {
        node->y = 0;
    }
    for (Node* child : node->children)
        if (!child->visited)
            PlaceTree(child, depth + 1);
    if (node->children.empty()) {
        node->x = m_cursorX;
        m_cursorX = node->x + width + m_siblingGap;
    } else {
        long sum = 0;
        for (const Node* child : node->children)
            sum += child->x;
        node->x = static_cast<int>(sum / static_cast<long>(node->children.size()));
        m_cursorX = std::max(m_cursorX, node->x + width + m_siblingGap);
    }
    m_treeWidth = std::max(m_treeWidth, m_cursorX);
    if (depth == 0) {
        node->treeWidth = m_treeWidth;
        node->treeHeight = m_treeHeight;
    }
}

void AX_DiagramLayoutAlgorithm::PlaceSubtree(Node* node)
{
    std::vector<Node*> pending{node};
    std::set<Node*> placed;
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        if (!placed.insert(next).second)
            continue;
        PlaceNode(next);
        pending.insert(pending.end(), next->children.rbegin(), next->children.rend());
    }
}

void AX_DiagramLayoutAlgorithm::PlaceNode(Node* node)
{
    wxShape* shape = node->shape;
    if (!shape)
        return;
    int width = 0;
    int height = 0;
    SizeOf(shape, width, height);
    const int oldX = static_cast<int>(shape->GetX());
    const int oldY = static_cast<int>(shape->GetY());
    const int cx = node->x + width / 2 + m_offsetX;
    const int cy = node->y + height / 2 + m_offsetY;
    const int dx = cx - oldX;
    const int dy = cy - oldY;
    auto* container = dynamic_cast<AX_MShape*>(shape);
    if (container && !container->GetInnerShapes().empty()) {
        for (wxShape* inner : *m_diagram->GetShapeList()) {
            if (!inner || inner == shape || IsLine(inner) ||
                !m_diagram->IsInsideContainer(shape, inner, 1.0))
                continue;
            inner->SetX(std::max(0.0, inner->GetX() + dx));
            inner->SetY(std::max(0.0, inner->GetY() + dy));
        }
    }
    shape->SetX(std::max(0, cx));
    shape->SetY(std::max(0, cy));
}

bool AX_Diagram::AutoLayout()
{
    AX_DiagramLayoutAlgorithm layout;
    return layout.Run(this);
}
