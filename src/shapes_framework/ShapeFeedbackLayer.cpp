#include "shapes_framework/ShapeFeedbackLayer.h"

#include <algorithm>

void ShapeFeedbackLayer::Record(const ShapeDrawOp& op)
{
    if (op.kind == ShapeDrawOp::Kind::Clear)
        return;
    if (op.function == wxINVERT || op.function == wxXOR) {
        Toggle(op);
        return;
    }
    if (m_painting)
        return;
    ++m_repaintRequests;
    if (m_window)
        m_window->Refresh(false);
}

void ShapeFeedbackLayer::Toggle(const ShapeDrawOp& op)
{
    auto same = std::find_if(m_pieces.begin(), m_pieces.end(),
                             [&](const ShapeDrawOp& piece) { return piece.SameFigureAs(op); });
    if (same != m_pieces.end()) {
        RefreshArea(same->deviceBounds);
        m_pieces.erase(same);
    } else {
        m_pieces.push_back(op);
        RefreshArea(op.deviceBounds);
    }
}

void ShapeFeedbackLayer::Clear()
{
    for (const ShapeDrawOp& piece : m_pieces)
        RefreshArea(piece.deviceBounds);
    m_pieces.clear();
}

void ShapeFeedbackLayer::RefreshArea(const wxRect& deviceBounds)
{
    if (m_window && !deviceBounds.IsEmpty())
        m_window->RefreshRect(deviceBounds, false);
}

void ShapeFeedbackLayer::Paint(wxDC& dc) const
{
    for (const ShapeDrawOp& piece : m_pieces) {
        ShapeDrawOp shown = piece;
        shown.function = wxCOPY;
        if (shown.pen.IsOk())
            shown.pen.SetColour(*wxBLACK);
        if (shown.brush.IsOk() && !shown.brush.IsTransparent())
            shown.brush = wxBrush(*wxBLACK, shown.brush.GetStyle());
        shown.textForeground = *wxBLACK;
        shown.Replay(dc);
    }
}
