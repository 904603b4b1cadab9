#pragma once
// The classes of each diagram kind: the factory makes a kind's view and
// document through these, the main window its child window and its palette.

#include <wx/gdicmn.h>
#include <wx/string.h>

class AX_Diagram;
class AX_DiagramView;
class AX_MDIChildFrame;
class wxMDIParentFrame;

// Null for a kind outside 1 to 14. The view takes the Insert ids of the
// kind's palette tools (`AX_DiagramView::BindKindInsertIds`).
AX_DiagramView* CreateKindView(int kind);
AX_Diagram* CreateKindDocument(int kind, AX_DiagramView* view);
// The child window of the kind, owning the view from then on.
AX_MDIChildFrame* CreateKindFrame(int kind, AX_DiagramView* view, wxMDIParentFrame* parent,
                                  wxWindowID id, const wxString& title,
                                  const wxPoint& position, const wxSize& size, long style);
