#pragma once
// Automatic layout of an open diagram: the highlighted node shapes are
// grouped into inheritance trees (generalizations and realizations between
// their elements), each tree is laid out with parents above their children,
// and the trees and the single shapes stand in rows from left to right, two
// to a column where their heights allow, wrapping at the diagram's row
// width. The shapes go below the lowest shape that is not arranged. One
// object serves one run; positions are set directly, not as an undo step.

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
    void Arrange(const std::vector<wxShape*>& shapes);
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

    std::set<wxString> m_arranged;
    std::map<wxString, Node*> m_nodes;
    std::vector<std::unique_ptr<Node>> m_allNodes;
};
