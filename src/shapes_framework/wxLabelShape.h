#pragma once
// The dotted box that stands for one text region of a selected line; dragging
// it moves the region's text relative to its place on the line.

#include "shapes_framework/wxRectangleShape.h"

class wxLineShape;

class wxLabelShape : public wxRectangleShape
{
public:
    wxLabelShape(wxLineShape* parent = nullptr, wxShapeRegion* region = nullptr, double w = 0.0,
                 double h = 0.0);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                   bool display = true) override;
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    // A label never shows handles and never counts as selected.
    void Select(bool select = true, wxDC* dc = nullptr) override;

    wxLineShape* GetLine() const { return m_lineShape; }
    wxShapeRegion* GetShapeRegion() const { return m_shapeRegion; }

private:
    wxLineShape* m_lineShape;
    wxShapeRegion* m_shapeRegion;

    wxDECLARE_DYNAMIC_CLASS(wxLabelShape);
};
