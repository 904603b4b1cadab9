#pragma once
// The base of the boxes that show no model element (boundaries, regions,
// fragments, stop marks, timing lifelines, swimlanes, texts and notes). The
// box keeps its own size, corner radius and autosize flag and stores them in
// the diagram's layout record of it.

#include "shapes_framework/wxShape.h"

class MDiagramElement;

class AX_BoxShape : public wxShape
{
public:
    AX_BoxShape();

    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void AssignNewIds() override;
    void Copy(wxShape& copy) override;

    // Size, corner radius, autosize and parent shape id all equal.
    virtual bool IsEqual(const AX_BoxShape& other) const;
    bool IsNotEqual(const AX_BoxShape& other) const { return !IsEqual(other); }
    virtual void WriteLayout(MDiagramElement& record);
    virtual void ReadLayout(const MDiagramElement& record);

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetWidth(double width) { m_width = width; }
    void SetHeight(double height) { m_height = height; }
    double GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    bool GetAutosize() const { return m_autosize; }
    void SetAutosize(bool autosize) { m_autosize = autosize; }
    const wxString& GetParentShapeId() const { return m_parentShapeId; }
    void SetParentShapeId(const wxString& id) { m_parentShapeId = id; }

protected:
    double m_width = 10.0;
    double m_height = 10.0;
    double m_cornerRadius = 0.0;
    bool m_autosize = true;
    wxString m_parentShapeId;

    wxDECLARE_ABSTRACT_CLASS(AX_BoxShape);
};

// The geometry text of a layout record: "x" and "y" always, "width" and
// "height" when their integer part is not 0; positions and sizes truncated
// toward zero.
wxString FormatShapeGeometry(double x, double y, double width, double height);
