#pragma once
// Puts together the objects of an open diagram of a kind: its view, its
// document, its child window with the kind's menus and the canvas inside it.
// The documents come out empty; the diagram manager fills them from the model.

#include <wx/string.h>

class AX_Diagram;

class AX_DiagramFactory
{
public:
    // Null for a kind outside 1 to 14 or when no window can be made.
    static AX_Diagram* CreateDiagram(int kind, const wxString& uuid);
    // The same in a hidden frame of its own, without menus, for drawing a
    // diagram that is not open into a picture. The caller destroys the frame
    // (which the view's canvas lives in) and deletes the view.
    static AX_Diagram* CreateDiagramForExport(int kind, const wxString& uuid);
};
