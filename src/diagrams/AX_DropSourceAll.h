#pragma once
// The drag source of a palette tool dragged out onto a diagram or the model
// tree. The standard cursors show while dragging.

#include <wx/dnd.h>

class AX_DropSourceAll : public wxDropSource
{
public:
    AX_DropSourceAll(wxDataObject& data, wxWindow* window);

    bool GiveFeedback(wxDragResult effect) override;

    // Drags the text ("@" and a tool name, or an element uuid) from the
    // window in the "kvelement" format, a move allowed; how the drag ended.
    static wxDragResult DragText(wxWindow* window, const wxString& text);
};
