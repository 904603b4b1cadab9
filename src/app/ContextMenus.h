#pragma once
// The right-click menus of a diagram: one for the diagram's background and one
// for a shape or line. Both are built afresh on every right click from the
// diagram's kind and read-only mark and from the shape's class and state; the
// keeper holds the last menu of each sort until the next one of that sort is
// built or it goes itself. The builders enable and tick nothing beyond the
// check entries they add: the diagram view's menu rules enable the entries
// while the menu is shown and the callers set the check marks.

#include <wx/menu.h>

#include <memory>

class AX_Diagram;
class wxShape;

// A new background menu for the diagram (or for none). `treeSelection`: at
// least one item of the model tree is selected.
std::unique_ptr<wxMenu> NewDiagramPopup(const AX_Diagram* diagram, bool treeSelection);
// A new menu for the shape or line (or for none).
std::unique_ptr<wxMenu> NewShapePopup(wxShape* shape);

class AX_ContextMenus
{
public:
    // Each deletes the last menu of its sort and keeps the new one.
    wxMenu* BuildDiagramPopup(const AX_Diagram* diagram, bool treeSelection);
    wxMenu* BuildShapePopup(wxShape* shape);

    wxMenu* GetDiagramPopup() const { return m_diagramPopup.get(); }
    wxMenu* GetShapePopup() const { return m_shapePopup.get(); }

private:
    std::unique_ptr<wxMenu> m_diagramPopup;
    std::unique_ptr<wxMenu> m_shapePopup;
};
