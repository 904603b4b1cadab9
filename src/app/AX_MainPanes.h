#pragma once
// The panes around the main window's diagram area: a thin layout strip under
// the tool bar; the left pane with the model tree above the documentation
// pane; the palette pane; the two rulers with the corner button where they
// meet. Each outer pane is a sash layout window that the frame's layout
// algorithm places along its edge; the diagram area takes the rest. The
// windows belong to the main window; this object only knows them.

#include <wx/gdicmn.h>

class AX_IndexBar;
class AX_ProjectTree;
class AX_TextCtrl;
class wxFrame;
class wxPanel;
class wxSashLayoutWindow;
class wxSashWindow;
class AX_Toolbar;
class wxWindow;

class AX_MainPanes
{
public:
    static constexpr int kPaletteId = 260;
    static constexpr int kLeftPaneId = 262;
    static constexpr int kTreePaneId = 263;
    static constexpr int kCornerButtonId = 264;
    static constexpr int kHorizontalRulerId = 265;
    static constexpr int kVerticalRulerId = 266;
    static constexpr int kPaletteToolBarId = 300;
    static constexpr int kLeftPanelId = 301;
    // Gaps inside the left panel: 2 around, 6 between tree and documentation.
    static constexpr int kPanelMargin = 2;
    static constexpr int kPaneGap = 6;

    explicit AX_MainPanes(wxFrame& frame) : m_frame(frame) {}

    // Built in this order at start-up.
    void CreateLayoutStrip();
    void CreateProjectPane(int treeWidth, int treeHeight);
    void CreateDocumentPane();
    void CreatePaletteAndRulers();

    // Places the tree pane and the documentation pane inside the left panel.
    void LayoutLeftPanel();
    // The tree pane's new height (the rest of the left panel goes to the
    // documentation pane).
    void SetTreePaneHeight(int height);
    void SetLeftPaneWidth(int width);
    // The smallest area the outer panes can be laid out in with a diagram
    // area of at least one pixel: the widths of the panes along the left
    // edge, the heights of those along the top.
    wxSize MinimumLayoutSize() const;
    // Makes the palette pane as wide as the palette's tools.
    void FitPalettePane();
    // Lets every sash window take its size and draw its borders: they wait
    // until the main window is shown.
    void SizeSashes();

    wxSashLayoutWindow* GetLayoutStrip() const { return m_layoutStrip; }
    wxSashLayoutWindow* GetLeftPane() const { return m_leftPane; }
    wxPanel* GetLeftPanel() const { return m_leftPanel; }
    wxSashWindow* GetTreePane() const { return m_treePane; }
    AX_ProjectTree* GetTree() const { return m_tree; }
    AX_TextCtrl* GetDocumentation() const { return m_documentation; }
    wxSashLayoutWindow* GetPalettePane() const { return m_palettePane; }
    AX_Toolbar* GetPaletteToolBar() const { return m_paletteToolBar; }
    // A picture that sends a button event with its id when clicked.
    wxWindow* GetCornerButton() const { return m_cornerButton; }
    AX_IndexBar* GetHorizontalRuler() const { return m_horizontalRuler; }
    AX_IndexBar* GetVerticalRuler() const { return m_verticalRuler; }

private:
    wxFrame& m_frame;
    wxSashLayoutWindow* m_layoutStrip = nullptr;
    wxSashLayoutWindow* m_leftPane = nullptr;
    wxPanel* m_leftPanel = nullptr;
    wxSashWindow* m_treePane = nullptr;
    AX_ProjectTree* m_tree = nullptr;
    AX_TextCtrl* m_documentation = nullptr;
    wxSashLayoutWindow* m_palettePane = nullptr;
    AX_Toolbar* m_paletteToolBar = nullptr;
    wxWindow* m_cornerButton = nullptr;
    AX_IndexBar* m_horizontalRuler = nullptr;
    AX_IndexBar* m_verticalRuler = nullptr;
    int m_treeHeight = 0;
    int m_leftPaneWidth = 0;
    int m_palettePaneWidth = 0;
};
