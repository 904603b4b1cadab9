/*
 * Declares a shape that is painted by recording into one of four drawings and shown by replaying
 * it. The recording methods and the overrides for drawing, outline and perimeter meet in
 * GetCurrentMetaFile. Drawings for quarter turns are filled through GetMetaFile, and this has to
 * happen before Rotate, which otherwise falls back to drawing 0.
 */
#pragma once
// A box whose look is a recorded drawing, with one drawing for each quarter
// turn.

#include "shapes_framework/wxPseudoMetaFile.h"
#include "shapes_framework/wxRectangleShape.h"

#include <array>

class wxDrawnShape : public wxRectangleShape
{
public:
    wxDrawnShape();

    virtual void DrawLine(const wxPoint& pt1, const wxPoint& pt2);
    virtual void DrawRectangle(const wxRect& rect);
    virtual void DrawRoundedRectangle(const wxRect& rect, double radius);
    virtual void DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt);
    virtual void DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle);
    virtual void DrawEllipse(const wxRect& rect);
    virtual void DrawPoint(const wxPoint& pt);
    virtual void DrawText(const wxString& text, const wxPoint& pt);
    virtual void DrawLines(int n, const wxPoint pts[]);
    // Flag bit 2 also makes every vertex an attachment point.
    virtual void DrawPolygon(int n, const wxPoint pts[], int flags = 0);
    virtual void DrawSpline(int, const wxPoint[]) {}
    virtual void SetClippingRect(const wxRect& rect);
    virtual void DestroyClippingRect();
    virtual void SetDrawnPen(const wxPen* pen, bool isOutline = false);
    virtual void SetDrawnBrush(const wxBrush* brush, bool isFill = false);
    virtual void SetDrawnFont(const wxFont* font);
    virtual void SetDrawnTextColour(const wxColour& colour);
    virtual void SetDrawnBackgroundColour(const wxColour& colour);
    virtual void SetDrawnBackgroundMode(int mode);

    void OnDraw(wxDC& dc) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void CalculateSize() override;
    // Takes the target size and works out the factors itself; the last argument is ignored.
    void SetSize(double w, double h, bool recursive = true) override;
    void Copy(wxShape& copy) override;
    void Rotate(double x, double y, double theta) override;
    // The angle in radians that Rotate last stored; GetCurrentAngle returns a drawing index
    // instead.
    double GetRotation() const override { return m_rotation; }

    // Takes factors, not a size: Scale(2, 1) doubles the width of each valid drawing.
    void Scale(double sx, double sy);
    void Translate(double x, double y);
    bool LoadFromMetaFile(const wxString& filename);
    // The drawing for the angle: 0 to 3 for the quarter turns, else 0; a
    // drawing that holds nothing gives 0.
    int DetermineMetaFile(double rotation);
    // which must be 0 to 3, as the array access is not checked. The reference is to the shape's
    // own drawing, so changes through it take effect at the next draw.
    wxPseudoMetaFile& GetMetaFile(int which = 0) { return m_metafiles[which]; }
    wxPseudoMetaFile& GetCurrentMetaFile() { return m_metafiles[m_currentAngle]; }
    int GetCurrentAngle() const { return m_currentAngle; }
    void SetSaveToFile(bool save) { m_saveToFile = save; }
    bool GetSaveToFile() const { return m_saveToFile; }

private:
    // Drawing 0 is the base and the fallback; 1 to 3 serve a quarter, a half and three quarters of
    // a turn. They are held by value and live as long as the shape.
    std::array<wxPseudoMetaFile, 4> m_metafiles;
    bool m_saveToFile = true;
    // An index into m_metafiles, not an angle. DetermineMetaFile keeps it within 0 to 3.
    int m_currentAngle = 0;

    wxDECLARE_DYNAMIC_CLASS(wxDrawnShape);
};
