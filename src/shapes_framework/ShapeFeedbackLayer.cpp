/*
 * Keeps the figures drawn with an inverting function as a list, so that drawing one a second time
 * removes it instead of flipping pixels. Record sends inverting figures to Toggle and turns other
 * drawing into a repaint request for its area. Toggle finds an equal figure through an index from
 * digest to place in the list; a removed figure is only marked as gone until Compact closes the
 * gaps. The piece list, the gone marks, the index and the live count describe the same figures and
 * have to change together.
 */
#include "shapes_framework/ShapeFeedbackLayer.h"

#include <functional>
#include <utility>

void ShapeFeedbackLayer::Record(const ShapeDrawOp& op)
{
    if (op.kind == ShapeDrawOp::Kind::Clear)
        return;
    if (op.function == wxINVERT || op.function == wxXOR) {
        Toggle(op);
        return;
    }
    // Drawing done while m_painting is set must not ask for another repaint, or each paint could
    // cause the next.
    if (m_painting)
        return;
    ++m_repaintRequests;
    RefreshArea(op.deviceBounds);
}

// Narrows the search only: figures that differ just in something left out here, such as the pen,
// share a digest, and Toggle settles it with SameFigureAs.
size_t ShapeFeedbackLayer::Digest(const ShapeDrawOp& op)
{
    size_t digest = static_cast<size_t>(op.kind);
    auto mix = [&digest](size_t value) {
        digest ^= value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2);
    };
    for (const wxPoint& point : op.points) {
        mix(std::hash<int>()(point.x));
        mix(std::hash<int>()(point.y));
    }
    mix(std::hash<int>()(op.size.x));
    mix(std::hash<int>()(op.size.y));
    mix(std::hash<double>()(op.radius));
    mix(std::hash<double>()(op.startAngle));
    mix(std::hash<double>()(op.endAngle));
    if (!op.text.empty())
        mix(std::hash<wxString>()(op.text));
    return digest;
}

void ShapeFeedbackLayer::Toggle(const ShapeDrawOp& op)
{
    const size_t digest = Digest(op);
    // The kept figure the same as this one goes, as drawing it again with an
    // inverting function takes it away.
    auto range = m_index.equal_range(digest);
    // Of several equal figures the one with the lowest place, the oldest, is taken, whatever order
    // the index yields them in.
    auto same = m_index.end();
    for (auto it = range.first; it != range.second; ++it)
        if ((same == m_index.end() || it->second < same->second) &&
            m_pieces[it->second].SameFigureAs(op))
            same = it;
    if (same == m_index.end()) {
        m_index.emplace(digest, m_pieces.size());
        m_pieces.push_back(op);
        m_gone.push_back(false);
        ++m_count;
        RefreshArea(op.deviceBounds);
        return;
    }
    const size_t place = same->second;
    RefreshArea(m_pieces[place].deviceBounds);
    m_index.erase(same);
    // Erasing the slot would shift the later pieces and make their places in the index wrong.
    m_gone[place] = true;
    --m_count;
    // Waiting until gone slots outweigh the live ones spreads the cost of rebuilding: with 10 live
    // figures it happens at 85 slots, as 2 * 10 + 64 = 84. With none live, the list is emptied at
    // once.
    if (m_count == 0 || m_pieces.size() > 2 * m_count + 64)
        Compact();
}

const std::vector<ShapeDrawOp>& ShapeFeedbackLayer::Pieces() const
{
    Compact();
    return m_pieces;
}

void ShapeFeedbackLayer::Compact() const
{
    if (m_pieces.size() == m_count)
        return;
    std::vector<ShapeDrawOp> kept;
    kept.reserve(m_count);
    m_index.clear();
    for (size_t place = 0; place < m_pieces.size(); ++place) {
        if (m_gone[place])
            continue;
        // The digest is taken before the piece is moved from, and the place stored is the one it
        // gets in the new list.
        m_index.emplace(Digest(m_pieces[place]), kept.size());
        kept.push_back(std::move(m_pieces[place]));
    }
    m_pieces = std::move(kept);
    m_gone.assign(m_pieces.size(), false);
}

void ShapeFeedbackLayer::Clear()
{
    // The areas are requested first, while the bounds are still there to read.
    for (size_t place = 0; place < m_pieces.size(); ++place)
        if (!m_gone[place])
            RefreshArea(m_pieces[place].deviceBounds);
    m_pieces.clear();
    m_gone.clear();
    m_index.clear();
    m_count = 0;
}

void ShapeFeedbackLayer::RefreshArea(const wxRect& deviceBounds)
{
    if (!m_window || deviceBounds.IsEmpty())
        return;
    // Only what the window shows; most of a large diagram lies beyond it.
    const wxRect shown = deviceBounds.Intersect(wxRect(wxPoint(0, 0), m_window->GetClientSize()));
    if (!shown.IsEmpty())
        m_window->RefreshRect(shown, false);
}

void ShapeFeedbackLayer::Paint(wxDC& dc) const
{
    for (size_t place = 0; place < m_pieces.size(); ++place) {
        if (m_gone[place])
            continue;
        // Works on a copy, so the kept piece retains the function and colours it was recorded
        // with; on screen the figure is plain black.
        ShapeDrawOp shown = m_pieces[place];
        shown.function = wxCOPY;
        if (shown.pen.IsOk())
            shown.pen.SetColour(*wxBLACK);
        if (shown.brush.IsOk() && !shown.brush.IsTransparent())
            shown.brush = wxBrush(*wxBLACK, shown.brush.GetStyle());
        shown.textForeground = *wxBLACK;
        shown.Replay(dc);
    }
}
