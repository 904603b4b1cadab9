/*
 * Draws a line's label box and hands what happens to it back to the line. Moves and clicks are
 * passed to m_lineShape, and a label without a line accepts moves and drops clicks.
 */
#include "shapes_framework/wxLabelShape.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxLineShape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxLabelShape, wxRectangleShape);

wxLabelShape::wxLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h)
    : wxRectangleShape(w, h), m_lineShape(parent), m_shapeRegion(region)
{
    m_pen = &oglDottedPen();
}

void wxLabelShape::OnDraw(wxDC& dc)
{
    // The label shows and hides with the line's handles; one without a line is always drawn.
    if (m_lineShape && !m_lineShape->GetDrawHandles())
        return;
    const double left = m_xpos - m_width / 2.0;
    const double top = m_ypos - m_height / 2.0;
    SelectPenAndBrush(dc);
    // This must follow SelectPenAndBrush, which would otherwise leave a filling brush that covers
    // the text beneath.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (m_cornerRadius > 0.0)
        dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width),
                                oglRound(m_height), m_cornerRadius);
    else
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
}

bool wxLabelShape::OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY, bool display)
{
    if (!m_lineShape)
        return true;
    return m_lineShape->OnLabelMovePre(dc, this, x, y, oldX, oldY, display);
}

void wxLabelShape::OnLeftClick(double x, double y, int keys, int attachment)
{
    // Going through GetEventHandler lets a handler installed on the line see the click.
    if (m_lineShape)
        m_lineShape->GetEventHandler()->OnLeftClick(x, y, keys, attachment);
}

void wxLabelShape::OnRightClick(double x, double y, int keys, int attachment)
{
    if (m_lineShape)
        m_lineShape->GetEventHandler()->OnRightClick(x, y, keys, attachment);
}

void wxLabelShape::Select(bool, wxDC*)
{
    // The requested state is ignored, so even Select(true) leaves the label unselected and reports
    // it so.
    m_selected = false;
    NoteShapeSelection(this, false);
}

