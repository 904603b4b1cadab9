#pragma once
// The one way to draw on a shape canvas outside its paint event: a recording
// context prepared for the canvas's scroll position and scale. Figures drawn
// with an inverting logical function go to the canvas's feedback layer;
// anything drawn with the copy function asks the canvas to repaint where it
// lands, and the repaint draws the diagram there as it now is. Without a
// canvas it only records.

#include "shapes_framework/ShapeRecordingDC.h"

class wxShapeCanvas;

class ShapeCanvasDC : public ShapeRecordingDC
{
public:
    explicit ShapeCanvasDC(wxShapeCanvas* canvas);
};

// Sets up a context for drag feedback: the inverting function, the dotted
// pen and no fill.
void oglBeginFeedback(wxDC& dc);
