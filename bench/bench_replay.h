#pragma once
// The yardstick of the drawing benches: the calls a recording context took
// down, played on a bare device context, with a pen, brush, font or text
// colour set only when it changes, as the shapes' own drawing does.

#include "shapes_framework/ShapeRecordingDC.h"

#include <wx/dc.h>

#include <vector>

inline void ReplayDrawing(wxDC& dc, const std::vector<ShapeDrawOp>& ops)
{
    const ShapeDrawOp* previous = nullptr;
    for (const ShapeDrawOp& op : ops) {
        if (!previous || !(op.pen == previous->pen))
            dc.SetPen(op.pen);
        if (!previous || !(op.brush == previous->brush))
            dc.SetBrush(op.brush);
        if (op.font.IsOk() && (!previous || !(op.font == previous->font)))
            dc.SetFont(op.font);
        if (op.textForeground.IsOk() &&
            (!previous || op.textForeground != previous->textForeground))
            dc.SetTextForeground(op.textForeground);
        const wxPoint* p = op.points.data();
        switch (op.kind) {
        case ShapeDrawOp::Kind::Line: dc.DrawLine(p[0], p[1]); break;
        case ShapeDrawOp::Kind::Lines: dc.DrawLines(static_cast<int>(op.points.size()), p); break;
        case ShapeDrawOp::Kind::Rectangle: dc.DrawRectangle(p[0], op.size); break;
        case ShapeDrawOp::Kind::Ellipse: dc.DrawEllipse(p[0], op.size); break;
        case ShapeDrawOp::Kind::Text: dc.DrawText(op.text, p[0]); break;
        default: op.Replay(dc); break;
        }
        previous = &op;
    }
}
