// Resizing a shape by dragging one of its sizing handles.

#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

void wxShape::OnSizingDragLeft(wxControlPoint*, bool, double, double, int, int) {}

void wxShape::OnSizingBeginDragLeft(wxControlPoint*, double, double, int, int) {}

void wxShape::OnSizingEndDragLeft(wxControlPoint*, double, double, int, int) {}

void wxShape::OnSizingCancelDragLeft(wxControlPoint*, double, double, int, int)
{
    if (m_canvas)
        m_canvas->ReleaseGestureMouse();
}
