/*
 * Runs one text drag from start to end: payload and source live on the stack, because DoDragDrop
 * returns only when the drag is over.
 */
#include "diagrams/AX_DropSourceAll.h"

#include "diagrams/AX_DnDMElementDataObject.h"

AX_DropSourceAll::AX_DropSourceAll(wxDataObject& data, wxWindow* window)
    : wxDropSource(data, window)
{
}

bool AX_DropSourceAll::GiveFeedback(wxDragResult)
{
    return false;
}

wxDragResult AX_DropSourceAll::DragText(wxWindow* window, const wxString& text)
{
    AX_DnDMElementDataObject data(text);
    AX_DropSourceAll source(data, window);
    return source.DoDragDrop(wxDrag_AllowMove);
}
