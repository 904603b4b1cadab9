#pragma once
// Drag feedback of a canvas: outlines, rubber bands and other figures that a
// gesture draws with an inverting logical function, then draws again to take
// away. The toolkit's cairo drawing cannot invert pixels, so such a figure is
// kept here instead: drawing it once adds it, drawing the same figure again
// removes it, and the canvas paints what is left over the diagram after each
// repaint. Drawing with the copy function outside a paint event asks the
// window to repaint where that drawing lands instead.

#include "shapes_framework/ShapeRecordingDC.h"

#include <wx/window.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

class ShapeFeedbackLayer : public ShapeDrawSink
{
public:
    explicit ShapeFeedbackLayer(wxWindow* window = nullptr) : m_window(window) {}

    void SetWindow(wxWindow* window) { m_window = window; }
    // While the window paints, copy drawing asks for no further repaint: the
    // paint under way shows it.
    void SetPainting(bool painting) { m_painting = painting; }

    void Record(const ShapeDrawOp& op) override;

    // Adds the figure, or removes it when the same figure is already there.
    void Toggle(const ShapeDrawOp& op);
    // Takes every figure away (a cancelled gesture).
    void Clear();

    bool IsEmpty() const { return m_count == 0; }
    // The figures kept, oldest first.
    const std::vector<ShapeDrawOp>& Pieces() const;
    // Number of copy-function drawings turned into repaint requests (each of
    // where it landed).
    int RepaintRequests() const { return m_repaintRequests; }
    // Counts a repaint the canvas asked for of its own (of changed shapes).
    void CountRepaintRequest() { ++m_repaintRequests; }

    // Paints the figures as inverting them would show on the white canvas:
    // outlines and fills in black, with their recorded pen width and style.
    void Paint(wxDC& dc) const;

private:
    void RefreshArea(const wxRect& deviceBounds);
    // A number that equal figures share, to find a figure drawn again
    // without comparing it with every kept one.
    static size_t Digest(const ShapeDrawOp& op);
    // Drops the places of removed figures.
    void Compact() const;

    wxWindow* m_window;
    // Kept figures in drawing order; a removed one leaves its place marked
    // gone until the next compaction. The index maps each digest to the
    // places of the kept figures with it.
    mutable std::vector<ShapeDrawOp> m_pieces;
    mutable std::vector<bool> m_gone;
    mutable std::unordered_multimap<size_t, size_t> m_index;
    size_t m_count = 0;
    int m_repaintRequests = 0;
    bool m_painting = false;
};
