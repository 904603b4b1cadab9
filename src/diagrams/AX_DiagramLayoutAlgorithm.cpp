/*
 * Moves the highlighted shapes of a diagram into inheritance trees that stand in rows. AutoLayout
 * records the places, calls Run and hands the change to the undo history. Run picks the shapes and
 * finds how far down each lane is taken, ArrangeLanes splits them by lane, and Arrange links them
 * into nodes, measures them with PlaceTree, orders them with OrderRows and moves them through
 * PlaceSubtree. Measuring comes before placing, because a column can be filled once the tree sizes
 * are known. The gaps and the nested-run flag are shared between runs, while the nodes last for
 * one Arrange call.
 */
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
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <algorithm>
#include <limits>
#include <memory>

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

// Gives null when the shape is no AX_MShape, carries no element uuid or has no element in the
// model behind it. Run and Arrange then have no inheritance to look up for it.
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

// The defaults stand in while no configuration is current, so Run and Arrange read spacing and
// width without a null test.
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
        // A relation runs from the special element to the general one. With source Dog and target
        // Animal, asking for Dog with children false gives Animal, and asking for Animal with
        // children true gives Dog; the other two questions leave this null.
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

// The highlight is the input: highlighted shapes are arranged, the others stay, and it is cleared
// at the end. A single highlighted shape is a special case: it stays put when its element has a
// general, it takes along the specializations shown on the diagram, and if there are none it can
// start a run over the whole diagram.
bool AX_DiagramLayoutAlgorithm::Run(AX_Diagram* diagram)
{
    m_diagram = diagram;
    if (!diagram)
        return false;
    if (diagram->GetKind() == DiagramKind::Sequence)
        return true;

    const int spacing =
        diagram->GetLayoutSpacing() > 0 ? diagram->GetLayoutSpacing() : Settings().laySpacing;
    // The diagram's own spacing wins over the configured one. A spacing of 40 gives 40 between
    // columns and 72 between rows; with neither above zero the gaps are 60 and 78.
    s_horizontalGap = spacing > 0 ? spacing : 60;
    s_verticalGap = spacing > 0 ? spacing + 32 : 78;

    std::vector<wxShape*> all;
    for (wxShape* shape : *diagram->GetShapeList())
        if (shape && shape->GetCanvas())
            all.push_back(shape);
    // The lanes' bars, left to right: a node belongs to the lane its centre
    // lies in, and each lane arranges its own nodes.
    m_lanes.clear();
    for (wxShape* shape : all)
        if (auto* lane = dynamic_cast<AX_SwimlaneShape*>(shape))
            m_lanes.push_back(lane);
    // LaneOf stops at the first bar that is not left of the shape, so it needs the bars in
    // ascending x.
    std::stable_sort(m_lanes.begin(), m_lanes.end(),
                     [](const wxShape* a, const wxShape* b) { return a->GetX() < b->GetX(); });

    std::vector<wxShape*> arranged;
    // In each lane, the lowest bottom of the shapes that stay where they are.
    std::vector<int> lowest(m_lanes.size() + 1, 0);
    std::vector<bool> anyBottom(m_lanes.size() + 1, false);
    for (wxShape* shape : all) {
        if (IsLine(shape) || dynamic_cast<AX_SwimlaneShape*>(shape))
            continue;
        // A highlighted shape that sits in a container is not arranged by itself, as PlaceNode
        // carries it along with the container. Boundaries that stay are left out of the lowest
        // bottom, or they would push the arrangement below themselves.
        if (shape->IsHighlighted()) {
            auto* node = dynamic_cast<AX_MShape*>(shape);
            if (!node || node->GetContainerId().empty())
                arranged.push_back(shape);
        } else if (IsPrimaryShape(shape) && !dynamic_cast<AX_BoundaryShape*>(shape)) {
            double width = 0.0;
            double height = 0.0;
            shape->GetBoundingBoxMin(&width, &height);
            const int bottom = static_cast<int>(shape->GetY() + height);
            const size_t lane = LaneOf(shape);
            // The first bottom replaces the starting 0 instead of being compared with it, so a
            // lane whose shapes end above 0 takes their real bottom.
            lowest[lane] = anyBottom[lane] ? std::max(lowest[lane], bottom) : bottom;
            anyBottom[lane] = true;
        }
    }
    m_cursorX = 10;

    const bool lone = arranged.size() == 1;
    std::vector<MElement*> generals;
    // The generals come from the model, not from the diagram, so a subclass whose general has no
    // shape here stays where it is too.
    MElement* loneElement = lone ? ElementOf(arranged.front()) : nullptr;
    if (loneElement)
        FindGeneralRelatives(*loneElement, generals, false);
    // A lone subclass stays where it is: its place is under its general.
    const bool keepLone = lone && dynamic_cast<AX_MShape*>(arranged.front()) && !generals.empty();
    if (!keepLone) {
        // The specializations may bring the list above one shape, while lone goes on telling how
        // the run began.
        if (lone && loneElement)
            CollectSubtree(loneElement, arranged);
        if (arranged.size() == 1 && !s_nestedRun &&
            diagram->ContainsShape(arranged.front()) && diagram->GetDiagramView()) {
            // A lone new shape rearranges the whole diagram, starting with it.
            wxShape* first = arranged.front();
            // Removing and inserting the shape changes its place in the shape list, and the nested
            // run collects its shapes in list order. That run also moves the lines and refreshes
            // the diagram, so its result is returned at once.
            diagram->GetDiagramView()->SelectAll(false);
            diagram->RemoveShape(first);
            diagram->InsertShape(first);
            for (wxShape* shape : *diagram->GetShapeList())
                if (shape && IsPrimaryShape(shape))
                    shape->SetHighlight(true);
            // If the diagram has a single primary shape, the nested run meets the same lone shape
            // again; the flag makes it arrange that shape instead of starting another run.
            s_nestedRun = true;
            AX_DiagramLayoutAlgorithm whole;
            const bool done = whole.Run(diagram);
            s_nestedRun = false;
            return done;
        }
        // A lone shape and its specializations start at the top, whatever else stays on the
        // diagram: with the default gaps the first row stands at y = 0 + 78.
        if (lone)
            std::fill(lowest.begin(), lowest.end(), 0);
        ArrangeLanes(arranged, lowest);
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

// With bars at x 300 and 600, a shape at 300 is in lane 0, one at 450 in lane 1 and one at 700 in
// lane 2. There is one lane more than there are bars, hence the size() + 1 of the per-lane
// vectors.
size_t AX_DiagramLayoutAlgorithm::LaneOf(const wxShape* shape) const
{
    size_t lane = 0;
    while (lane < m_lanes.size() && m_lanes[lane]->GetX() < shape->GetX())
        ++lane;
    return lane;
}

// Goes from left to right, because a lane that grows moves the bars after it, and the next lane
// reads its start from the bar as it then stands. Without bars there is a single lane, open to the
// right.
void AX_DiagramLayoutAlgorithm::ArrangeLanes(const std::vector<wxShape*>& shapes,
                                             const std::vector<int>& lowest)
{
    constexpr int kOpen = std::numeric_limits<int>::max();
    if (m_lanes.empty()) {
        m_topY = lowest.front();
        Arrange(shapes, s_horizontalGap, kOpen);
        return;
    }
    // The lane of every shape on the diagram, taken before anything moves:
    // a lane that grows to hold its nodes pushes the lanes right of it along
    // with everything in them.
    std::vector<std::pair<wxShape*, size_t>> members;
    for (wxShape* shape : *m_diagram->GetShapeList())
        if (shape && shape->GetCanvas() && !IsLine(shape) &&
            !dynamic_cast<AX_SwimlaneShape*>(shape))
            members.emplace_back(shape, LaneOf(shape));
    std::vector<std::vector<wxShape*>> byLane(m_lanes.size() + 1);
    for (wxShape* shape : shapes)
        byLane[LaneOf(shape)].push_back(shape);

    // Nodes keep half a gap from the bars, so neighbours across a bar stand
    // one gap apart.
    const double halfBar = AX_SwimlaneShape::kWidth / 2.0;
    const int margin = s_horizontalGap / 2;
    for (size_t lane = 0; lane < byLane.size(); ++lane) {
        if (byLane[lane].empty())
            continue;
        const bool last = lane == m_lanes.size();
        // Lane 0 starts a whole gap from the diagram's left edge, the others half a gap past the
        // bar on their left. With a gap of 60 and a bar whose right edge is at 304, the rows start
        // at 334.
        const int start = lane == 0 ? s_horizontalGap
                                    : static_cast<int>(m_lanes[lane - 1]->GetX() + halfBar) + margin;
        const int right = last ? kOpen : static_cast<int>(m_lanes[lane]->GetX() - halfBar) - margin;
        m_topY = lowest[lane];
        Arrange(byLane[lane], start, right);
        if (last)
            break;
        double reach = 0.0;
        for (wxShape* shape : byLane[lane]) {
            double width = 0.0;
            double height = 0.0;
            shape->GetBoundingBoxMin(&width, &height);
            reach = std::max(reach, shape->GetX() + width / 2.0);
        }
        // Say the rightmost node ends at 420, the margin is 30 and the bar's left edge is at 400:
        // the shift is 420 + 30 - 400 = 50. Zero or less means that the nodes fit; a lane is not
        // made narrower.
        const double shift = reach + margin - (m_lanes[lane]->GetX() - halfBar);
        if (shift <= 0.0)
            continue;
        for (size_t bar = lane; bar < m_lanes.size(); ++bar)
            m_lanes[bar]->SetX(m_lanes[bar]->GetX() + shift);
        // The indexes date from before the first move. Asking LaneOf here would compare with bars
        // that have just moved, and a shape of the next lane could count as part of this one.
        for (const auto& [shape, index] : members)
            if (index > lane)
                shape->SetX(shape->GetX() + shift);
    }
}

// The root's own shape is not added, as the caller already has it in the list. An element without
// a shape on the diagram is passed over, but its specializations are still followed.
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

// Bend points belong to the old places, so they go: the second point is erased until the two ends
// are left, and a line of five points loses three. A line from a shape to itself is first told to
// keep straight segments.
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

// The node is made on the first request, whether for the element itself or as the parent of
// another, so both requests meet in one node whatever the order of the shapes. m_allNodes owns it
// and m_nodes merely points to it.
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

void AX_DiagramLayoutAlgorithm::Arrange(const std::vector<wxShape*>& shapes, int start, int right)
{
    // A width under 200 counts as 200. Without lanes the start equals the gap, so a width of 900
    // stays 900; in a lane that starts at 334 with a gap of 60 it becomes 334 - 60 + 900 = 1174.
    int maxWidth = m_diagram->GetLayoutMaxWidth() > 0 ? m_diagram->GetLayoutMaxWidth()
                                                      : Settings().layMaxWid;
    // The row width counts from where the rows start, less the first gap
    // (from the diagram's left edge when there are no lanes).
    maxWidth = start - s_horizontalGap + std::max(maxWidth, 200);
    const bool bounded = right != std::numeric_limits<int>::max();

    // A first pass records who takes part, so that the second can tell whether a general is among
    // them even when its shape comes later in the list.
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
        // The first general that is being arranged becomes the parent, so an element with several
        // generals still stands in one tree. If none is being arranged, the element is a root.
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
    // Each tree is measured in its own coordinates, with the cursor back at 18; the placing loop
    // adds the offset later.
    for (Node* root : roots) {
        m_cursorX = 18;
        PlaceTree(root, 0);
        (root->children.empty() ? singles : trees).push_back(root);
    }
    OrderRows(trees, singles);

    const int hGap = s_horizontalGap;
    const int vGap = s_verticalGap;
    int x = start;
    int y = m_topY + vGap;
    int rowTop = y;
    int lowest = 0;
    int previousWidth = 0;
    bool stacked = false;
    // Say the gaps are 60 and 78, x is 60, y is 78 and trees of 148 x 200 and 208 x 150 come
    // first. The second is at least half as high, so it goes below at y = 78 + 200 + 78 = 356, and
    // the next column opens at x = 60 + 208 + 60 = 328, back at y 78. A second tree 90 high would
    // open its own column at x = 60 + 148 + 60 = 268.
    for (size_t i = 0; i < trees.size(); ++i) {
        Node* item = trees[i];
        const int w = item->treeWidth;
        const int h = item->treeHeight;
        // In a lane, a column that would cross the lane's right edge starts
        // the next row instead, unless it is the row's first.
        if (bounded && !stacked && x > start && x + w > right) {
            x = start;
            y = lowest + vGap;
            rowTop = y;
        }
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
            // x passed this same test when the column was opened, so it fails here just where the
            // start itself lies past the limit, as in a very narrow lane. Each item then gets a
            // row of its own.
            if (x > std::min(maxWidth, right)) {
                x = start;
                y = lowest + vGap;
                rowTop = y;
                stacked = false;
            }
            continue;
        }
        // An item that closes its column comes here: the lower one of a pair, or one whose
        // follower is too small to go below it.
        y = y + h;
        lowest = std::max(lowest, y);
        x = x + std::max(w, previousWidth) + hGap;
        y = rowTop;
        previousWidth = w;
        stacked = !stacked;
        if (x > std::min(maxWidth, right)) {
            x = start;
            y = lowest + vGap;
            rowTop = y;
            stacked = false;
        }
    }

    // ArrangeLanes calls this again for the next lane, whose elements must not find parents among
    // the nodes of this one.
    m_arranged.clear();
    m_nodes.clear();
    m_allNodes.clear();
}

// Puts a small single shape directly before the tree its first line leads to, so that a note
// stands near what it is tied to; the other singles go to the end. Two singles tied to one tree
// keep their order, as both are inserted just before it.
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

// Children are placed before their parent's x is set, because that x is the mean of theirs. The y
// goes the other way and is set on the way down, from the parent's y and height.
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
        // A parent 50 high at y 0 puts its child at 0 + 50 + 68 = 118. If the child is 40 high,
        // the tree becomes 118 + 40 + 30 = 188 high.
        node->y = node->parent->y + parentHeight + m_levelGap;
        m_treeHeight = std::max(m_treeHeight, node->y + height + m_siblingGap);
    } else {
        node->y = 0;
    }
    for (Node* child : node->children)
        if (!child->visited)
            PlaceTree(child, depth + 1);
    // Two leaves 100 wide, starting at cursor 18, stand at x 18 and 148 and leave the cursor at
    // 278; their parent stands at (18 + 148) / 2 = 83. The cursor does not go back, and a parent
    // wider than its children pushes it on, so the next subtree starts clear of both.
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
    // The node holds a left upper corner, the shape its centre, hence the half sizes. A node at x
    // 18 and 100 wide, with an offset of 60, gets its centre at 18 + 50 + 60 = 128.
    const int cx = node->x + width / 2 + m_offsetX;
    const int cy = node->y + height / 2 + m_offsetY;
    const int dx = cx - oldX;
    const int dy = cy - oldY;
    auto* container = dynamic_cast<AX_MShape*>(shape);
    if (container && !container->GetInnerShapes().empty()) {
        // What lies inside the container moves by the same distance, and the test for it runs
        // while the container still stands at its old place. The container must therefore be moved
        // last.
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

bool AX_Diagram::AutoLayout(AX_DiagramCommand* joined)
{
    // The layout moves the live shapes; what it moved goes into the view's
    // history, so one Undo puts every shape and line back.
    std::vector<wxShape*> shapes;
    for (wxShape* shape : *GetShapeList())
        if (shape && shape->GetCanvas())
            shapes.push_back(shape);
    // The record has to be made before Run, which overwrites the positions.
    auto places = std::make_unique<AX_PlacesState>(shapes);
    AX_DiagramLayoutAlgorithm layout;
    const bool done = layout.Run(this);
    AX_CommandProcessor* processor = m_view ? m_view->GetCommandProcessor() : nullptr;
    // When TakeAfter gives false, or there is no view to supply a command processor, no step is
    // kept and the record is dropped with its pointer. Otherwise release() passes the record on to
    // the command.
    if (!processor || !places->TakeAfter())
        return done;
    // A step that has run takes the record last: its Undo takes the
    // layout back first, its Redo makes it again after the shapes are back.
    if (joined)
        joined->AddState(places.release());
    else
        processor->Keep(new AX_DiagramCommand("Layout", this, places.release(), true));
    return done;
}
