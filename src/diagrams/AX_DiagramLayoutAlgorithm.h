#pragma once
// Automatic layout of an open diagram: the highlighted node shapes are
// grouped into inheritance trees (generalizations and realizations between
// their elements), each tree is laid out with parents above their children,
// and the trees and the single shapes stand in rows from left to right, two
// to a column where their heights allow, wrapping at the diagram's row
// width. The shapes go below the lowest shape that is not arranged. On a
// diagram with swimlanes each lane arranges the nodes inside it within its
// bars, and a lane grows (its bar and everything right of it moving right)
// where its nodes need more room. One object serves one run; positions are
// set directly: the document makes the change one undo step.

#include <wx/string.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

class AX_Diagram;
class MElement;
class wxShape;

class AX_DiagramLayoutAlgorithm
{
public:
    AX_DiagramLayoutAlgorithm() = default;
    virtual ~AX_DiagramLayoutAlgorithm() = default;
    AX_DiagramLayoutAlgorithm(const AX_DiagramLayoutAlgorithm&) = delete;
    AX_DiagramLayoutAlgorithm& operator=(const AX_DiagramLayoutAlgorithm&) = delete;

    // True when done or when there was nothing to do (a sequence diagram is
    // never rearranged); false for no document.
    bool Run(AX_Diagram* diagram);

    // The general elements of the element (children false) or its
    // specializations (children true) through generalizations and
    // realizations, each once, self references left out.
    static void FindGeneralRelatives(const MElement& element, std::vector<MElement*>& out,
                                     bool children);

    // The gaps between neighbouring columns and rows of the last run.
    static int HorizontalGap();
    static int VerticalGap();

private:
    struct Node
    {
        wxShape* shape = nullptr;
        Node* parent = nullptr;
        int x = 0;
        int y = 0;
        int treeWidth = 0;
        int treeHeight = 0;
        bool visited = false;
        std::vector<Node*> children;
    };

    // Adds the shapes of the element's specializations, depth first; each
    // element is visited once, so a cycle in the model ends.
    void CollectSubtree(MElement* root, std::vector<wxShape*>& shapes);
    // The lane a shape's centre lies in: 0 left of the first bar, i right of
    // the i-th.
    size_t LaneOf(const wxShape* shape) const;
    // Arranges the shapes lane by lane, each below the lowest shape that
    // stays in its lane (`lowest`, one entry per lane).
    void ArrangeLanes(const std::vector<wxShape*>& shapes, const std::vector<int>& lowest);
    // Arranges the shapes in rows whose first column stands at `start`;
    // within a lane no column starts past `right` but a row's first one.
    void Arrange(const std::vector<wxShape*>& shapes, int start, int right);
    void PrepareLines(wxShape* shape);
    Node* NodeOf(const wxString& uuid, wxShape* shape);
    void OrderRows(std::vector<Node*>& trees, const std::vector<Node*>& singles);
    void PlaceTree(Node* node, int depth);
    void PlaceSubtree(Node* node);
    void PlaceNode(Node* node);

    AX_Diagram* m_diagram = nullptr;
    int m_siblingGap = 30;
    int m_levelGap = 68;
    int m_treeWidth = 0;
    int m_treeHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_cursorX = 10;
    int m_topY = 10;

    // The lanes' bars of the diagram, left to right.
    std::vector<wxShape*> m_lanes;

    std::set<wxString> m_arranged;
    std::map<wxString, Node*> m_nodes;
    std::vector<std::unique_ptr<Node>> m_allNodes;
};
