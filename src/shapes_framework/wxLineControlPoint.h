#pragma once
// The handle on one point of a selected line: dragging it bends the line
// (interior points) or moves a line end to another attachment (end points).
// Every drag goes to the line's handler chain as a sizing event.

#include "shapes_framework/wxControlPoint.h"

#include <wx/cursor.h>

class wxLineControlPoint : public wxControlPoint
{
public:
    wxLineControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* line = nullptr,
                       double size = 0.0, double x = 0.0, double y = 0.0, int type = 0);

    void OnDraw(wxDC& dc) override;

    // The line point the handle sits on (not owned).
    wxRealPoint* m_point = nullptr;
    // Where the point was when the drag began.
    wxRealPoint m_originalPos;
    // The cursor to put back after an end drag.
    const wxCursor* m_oldCursor = nullptr;

protected:
    // On the line's point, where the handle was put.
    wxRealPoint DrawnCentre() const override { return wxRealPoint(m_xpos, m_ypos); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxLineControlPoint);
};
