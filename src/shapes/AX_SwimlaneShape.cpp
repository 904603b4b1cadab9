/*
 * Draws a vertical bar whose length follows the canvas instead of a size set by the user.
 * HangFromTop picks the length, for output or for the screen, and centres the bar so that its top
 * is at 0; OnDraw and SettleDrawing both go through it. The screen length is kept in m_length,
 * which the outline, bounding box, handle and attachments read. The inherited m_height only
 * carries that length to and from the layout record.
 */
#include "shapes/AX_SwimlaneShape.h"

#include "model/MDiagramKind.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_SwimlaneShape, AX_BoxShape);

namespace {

double s_outputLength = AX_SwimlaneShape::kDefaultOutputLength;

constexpr double kHandleSize = 6.0;
constexpr double kHandleSide = 9.0;

// Adds a half and cuts off the fraction, so 96.5 gives 97; this rounds to the nearest whole number
// for values from 0 up.
int Rounded(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

AX_SwimlaneShape::AX_SwimlaneShape()
{
    // Regions and attachments from the base class are dropped first, leaving one region and no
    // point for a line to attach to.
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetFormatMode(TextFormat::kSizeToContents);
    AddRegion(region);
    ClearAttachments();
    NameRegions();
    SetDrawnWithDiagram(false);
    SetAttachmentMode(AttachmentMode::kEdge);
    SetCentreResize(false);
}

AX_SwimlaneShape::~AX_SwimlaneShape() = default;

void AX_SwimlaneShape::SetOutputLength(double length)
{
    s_outputLength = length;
}

double AX_SwimlaneShape::GetOutputLength()
{
    return s_outputLength;
}

double AX_SwimlaneShape::CanvasLength() const
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return m_length;
    // The larger height counts, so the bar still reaches the window's bottom when the diagram is
    // smaller than the window. With heights of 1000 and 600 and a scale of 0.5, the result is 1000
    // / 0.5 - 10 = 1990.
    const int height = std::max(canvas->GetVirtualSize().GetHeight(),
                                canvas->GetClientSize().GetHeight());
    // In diagram units: a zoomed-out window still shows the bar down the
    // whole diagram, and the stored length does not depend on the zoom.
    const double scaleY = canvas->GetScaleY();
    return (scaleY > 0.0 ? height / scaleY : height) - 10.0;
}

// Output uses the shared length and leaves m_length alone, so the length measured on screen
// survives printing. The y position changes in both modes: a length of 200 puts the centre at 100.
// When this returns false, neither the length nor the position has been touched.
bool AX_SwimlaneShape::HangFromTop(double& length)
{
    if (IsExportMode()) {
        length = s_outputLength;
    } else {
        if (!GetCanvas())
            return false;
        m_length = CanvasLength();
        length = m_length;
    }
    SetY(length / 2.0);
    return true;
}

void AX_SwimlaneShape::SettleDrawing()
{
    // Only the kinds with swimlanes draw them (activity and interaction
    // overview diagrams); elsewhere the bar stays where it was put.
    const IDiagramDocument* document = DiagramDocumentOf(this);
    if (!document || (document->GetDiagramKind() != DiagramKind::Activity &&
                      document->GetDiagramKind() != DiagramKind::InteractionOverview))
        return;
    double length = 0.0;
    // Called for its effect on y and m_length; the length itself isn't needed here.
    HangFromTop(length);
}

void AX_SwimlaneShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // The bar is always grey.
    dc.SetBrush(*wxGREY_BRUSH);
    double length = 0.0;
    if (!HangFromTop(length))
        return;
    // GetX is the bar's centre, so x = 100 gives a left edge of 97. The top is a fixed 0, not
    // worked out from y.
    dc.DrawRectangle(Rounded(GetX() - kWidth / 2.0), Rounded(0.0), static_cast<int>(kWidth),
                     Rounded(length));
}

void AX_SwimlaneShape::OnDrawOutline(wxDC& dc, double x, double, double, double)
{
    const double half = kWidth / 2.0;
    // DrawLines doesn't close a figure, so the fifth point repeats the first. The y passed in is
    // ignored, which keeps a dragged outline hanging from the top.
    const wxPoint points[] = {
        {Rounded(x - half), Rounded(0.0)},      {Rounded(x + half), Rounded(0.0)},
        {Rounded(x + half), Rounded(m_length)}, {Rounded(x - half), Rounded(m_length)},
        {Rounded(x - half), Rounded(0.0)},
    };
    dc.DrawLines(5, points);
}

void AX_SwimlaneShape::OnSizingDragLeft(wxControlPoint*, bool draw, double x, double y, int keys,
                                        int attachment)
{
    // Passed on as a drag of the shape itself. The begin, drag and end calls must all be forwarded
    // alike, or the move would lack one of its stages.
    GetEventHandler()->OnDragLeft(draw, x, y, keys, attachment);
}

void AX_SwimlaneShape::OnSizingBeginDragLeft(wxControlPoint*, double x, double y, int keys,
                                             int attachment)
{
    GetEventHandler()->OnBeginDragLeft(x, y, keys, attachment);
}

void AX_SwimlaneShape::OnSizingEndDragLeft(wxControlPoint*, double x, double y, int keys,
                                           int attachment)
{
    GetEventHandler()->OnEndDragLeft(x, y, keys, attachment);
}

void AX_SwimlaneShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = kWidth;
    *height = m_length;
}

// The offset is measured from the centre and so depends on the length: for a length of 100 it is
// -(100 - 6 - 20) / 2 = -37, and with the centre at 50 the handle lies at 13.
double AX_SwimlaneShape::HandleOffsetY()
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMin(&width, &height);
    // 13 below the bar's top.
    return -(height - kHandleSize - 20.0) / 2.0;
}

void AX_SwimlaneShape::MakeControlPoints()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    auto* handle = new wxControlPoint(canvas, this, kHandleSize, kHandleSide, HandleOffsetY(),
                                      HandleKind::kHorizontal);
    AddControlPoint(handle);
}

void AX_SwimlaneShape::ResetControlPoints()
{
    // Runs before the offsets are set below, so that those have the last word on where the handle
    // goes.
    ResetMandatoryControlPoints();
    if (m_controlPoints.empty())
        return;
    m_controlPoints.front()->m_xoffset = -kHandleSide;
    m_controlPoints.front()->m_yoffset = HandleOffsetY();
}

void AX_SwimlaneShape::SetSize(double, double, bool)
{
    // During output or without a canvas the old length stays, and only the attachment and region
    // sizes are renewed.
    if (!IsExportMode() && GetCanvas())
        m_length = CanvasLength();
    SetAttachmentSize(kWidth, m_length);
    SetDefaultRegionSize();
}

void AX_SwimlaneShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    if (auto* target = wxDynamicCast(&copy, AX_SwimlaneShape))
        target->m_length = m_length;
}

void AX_SwimlaneShape::WriteLayout(MDiagramElement& record)
{
    // The record holds the position and the length; no width.
    m_width = 0.0;
    // Both sizes must be in place before the base class writes the record.
    m_height = m_length;
    AX_BoxShape::WriteLayout(record);
}

void AX_SwimlaneShape::ReadLayout(const MDiagramElement& record)
{
    AX_BoxShape::ReadLayout(record);
    // The reverse of WriteLayout: the base class has to read the record first, as the length
    // arrives in m_height.
    m_length = m_height;
}
