/*
 * Declares an ellipse sized by its full width and height, and a circle that is an ellipse with
 * both equal and its own perimeter search.
 */
#pragma once
// Ellipses and circles.

#include "shapes_framework/wxShape.h"

class wxEllipseShape : public wxShape
{
public:
    // The defaults also provide the constructor without arguments that wxWidgets needs to create
    // the class by name.
    explicit wxEllipseShape(double width = 0.0, double height = 0.0);

    void OnDraw(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void SetSize(double x, double y, bool recursive = true) override;
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                               wxLineShape* line = nullptr) override;
    void Copy(wxShape& copy) override;

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

protected:
    // Full extents, not radii; subclasses can read them directly, as the circle does for its
    // radius.
    double m_width;
    double m_height;

    wxDECLARE_DYNAMIC_CLASS(wxEllipseShape);
};

// A circle keeps its aspect ratio when sized.
class wxCircleShape : public wxEllipseShape
{
public:
    explicit wxCircleShape(double diameter = 0.0);

    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxCircleShape);
};
