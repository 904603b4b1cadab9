#pragma once
// The partition separator of activity and interaction overview diagrams: a
// grey bar 6 wide that runs from the top of the diagram down its whole
// height and only moves sideways. It shows no model element and no text and
// takes no lines. The diagrams draw their swimlanes before every other shape,
// so the bars lie behind the boxes; the diagram's own redraw of top-level
// shapes leaves them out.

#include "shapes/AX_BoxShape.h"

class AX_SwimlaneShape : public AX_BoxShape
{
public:
    static constexpr double kWidth = 6.0;
    // What a bar drawn for printing or export is as long as until a view
    // measures its diagram.
    static constexpr double kDefaultOutputLength = 200.0;

    AX_SwimlaneShape();
    ~AX_SwimlaneShape() override;

    void OnDraw(wxDC& dc) override;
    // The bar hangs from the top down the canvas, as its drawing puts it.
    void SettleDrawing() override;
    void OnDrawContents(wxDC&) override {}
    // The outline always spans the bar's whole length at the given x.
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    // Dragging the handle moves the whole swimlane.
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    // The given size is ignored: the bar is as long as the canvas is high.
    void SetSize(double width, double height, bool recursive = true) override;
    void Copy(wxShape& copy) override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }

    // The one length every swimlane has while diagrams are drawn for
    // printing or export.
    static void SetOutputLength(double length);
    static double GetOutputLength();

private:
    // Where the bar hangs and how long it is, for the screen or for output;
    // false without a canvas on the screen.
    bool HangFromTop(double& length);
    // The canvas's virtual height less 10; the current length without a
    // canvas.
    double CanvasLength() const;
    // Where the handle sits from the bar's centre: right of the bar when
    // made, left of it after each reset.
    double HandleOffsetY();

    double m_length = 100.0;

    wxDECLARE_DYNAMIC_CLASS(AX_SwimlaneShape);
};
