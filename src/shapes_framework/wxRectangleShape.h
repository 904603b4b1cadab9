#pragma once
// A box with square or rounded corners; also the base of the text shape, the
// sizing handles, line labels and drawn shapes.

#include "shapes_framework/wxShape.h"

class wxRectangleShape : public wxShape
{
public:
    explicit wxRectangleShape(double width = 0.0, double height = 0.0);

    void OnDraw(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void SetSize(double x, double y, bool recursive = true) override;
    void Copy(wxShape& copy) override;

    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    double GetCornerRadius() const { return m_cornerRadius; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetWidth(double width) { m_width = width; }
    void SetHeight(double height) { m_height = height; }

protected:
    // A box that starts with no text region (see wxShape).
    wxRectangleShape(double width, double height, WithoutTextRegion);

    // Draws the box (rounded when the radius is not 0) with the corner at
    // (left, top); shared by the handles and labels.
    void DrawBox(wxDC& dc, double left, double top) const;

    double m_width;
    double m_height;
    double m_cornerRadius = 0.0;

    wxDECLARE_DYNAMIC_CLASS(wxRectangleShape);
};

// A box that shows only its text.
class wxTextShape : public wxRectangleShape
{
public:
    explicit wxTextShape(double width = 0.0, double height = 0.0)
        : wxRectangleShape(width, height)
    {
    }
    void OnDraw(wxDC&) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(wxTextShape);
};
