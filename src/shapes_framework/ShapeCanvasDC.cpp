/*
 * Joins a recording context to a canvas's feedback layer and client size; a null canvas gives no
 * sink and a size of 1000 by 1000.
 */
#include "shapes_framework/ShapeCanvasDC.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxShapeCanvas.h"

namespace {

ShapeDrawSink* SinkOf(wxShapeCanvas* canvas)
{
    return canvas ? &canvas->GetFeedbackLayer() : nullptr;
}

wxSize SizeOf(wxShapeCanvas* canvas)
{
    return canvas ? canvas->GetClientSize() : wxSize(1000, 1000);
}

} // namespace

ShapeCanvasDC::ShapeCanvasDC(wxShapeCanvas* canvas)
    : ShapeRecordingDC(SinkOf(canvas), SizeOf(canvas))
{
    // PrepareDC is handed this very context, so the base has to be built first.
    if (canvas)
        canvas->PrepareDC(*this);
}

void oglBeginFeedback(wxDC& dc)
{
    dc.SetLogicalFunction(wxINVERT);
    dc.SetPen(oglDottedPen());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
}
