#pragma once
// A polygon: vertices as offsets from the shape position, and the outline at
// its reference size, from which every sizing starts so that repeated sizing
// never accumulates errors.

#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShape.h"

#include <list>
#include <memory>

using wxPolygonPointList = std::list<wxRealPoint>;

class wxPolygonShape : public wxShape
{
public:
    wxPolygonShape();
    ~wxPolygonShape() override;

    // Takes the points as the outline; an empty list is refused (false).
    virtual bool Create(const std::vector<wxRealPoint>& points);
    virtual void ClearPoints();
    // A new vertex halfway between vertex `position` and the next one.
    virtual void AddPolygonPoint(int position = 0);
    // Refused when it would leave the polygon without vertices.
    virtual void DeletePolygonPoint(int position = 0);
    virtual void CalculatePolygonCentre();

    void UpdateReferencePoints();
    void CalculateBoundingBox();

    void OnDraw(wxDC& dc) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    void SetSize(double x, double y, bool recursive = true) override;
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                               wxLineShape* line = nullptr) override;
    int GetNumberOfAttachments() const override;
    void Copy(wxShape& copy) override;
    void Rotate(double x, double y, double theta) override;

    wxPolygonPointList* GetPoints() const { return m_points.get(); }
    wxPolygonPointList* GetOriginalPoints() const { return m_originalPoints.get(); }
    double GetOriginalWidth() const { return m_originalWidth; }
    double GetOriginalHeight() const { return m_originalHeight; }

private:
    std::unique_ptr<wxPolygonPointList> m_points;
    std::unique_ptr<wxPolygonPointList> m_originalPoints;
    double m_boundWidth = 0.0;
    double m_boundHeight = 0.0;
    double m_originalWidth = 0.0;
    double m_originalHeight = 0.0;

    void RenewHandles();

    wxDECLARE_DYNAMIC_CLASS(wxPolygonShape);
};

// The handle on one vertex of a polygon; dragging it scales the polygon about
// its centre.
class wxPolygonControlPoint : public wxControlPoint
{
public:
    wxPolygonControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr,
                          double size = 0.0, wxRealPoint* vertex = nullptr, double xOffset = 0.0,
                          double yOffset = 0.0);

    // New size := size at the start scaled by the pointer's distance from
    // the polygon's position over the distance at the start.
    virtual void CalculateNewSize(double x, double y);

    wxRealPoint* m_polygonVertex;
    wxRealPoint m_originalSize;
    double m_originalDistance = 0.0;
    wxRealPoint m_newSize;

private:
    wxDECLARE_DYNAMIC_CLASS(wxPolygonControlPoint);
};
