/*
 * Records drawing calls as a list of operation objects and replays them on a device context, so
 * that a picture can be scaled, moved, turned, copied and measured afterwards. Recording appends
 * in call order, and replay keeps that order because a pen, brush or clipping operation affects
 * the shapes after it. Pens, brushes and fonts sit in a table in the image, and their operations
 * hold only an index into it. Scale, Translate and Rotate alter the stored coordinates for good,
 * while the offsets passed to Draw apply to that one replay.
 */
#include "shapes_framework/wxPseudoMetaFile.h"

#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxDrawnShape.h"

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxPseudoMetaFile, wxObject);

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

// Turns a point about (cx, cy). With y growing downwards, as on a device context by default, a
// positive angle looks clockwise: (10, 0) turned by 90 degrees about the origin becomes (0, 10).
void TurnPoint(double cx, double cy, double sinTheta, double cosTheta, double& px, double& py)
{
    // Both results are computed before either is stored, since each needs the old px and py.
    const double x = cx + (px - cx) * cosTheta - (py - cy) * sinTheta;
    const double y = cy + (px - cx) * sinTheta + (py - cy) * cosTheta;
    px = x;
    py = y;
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// ---------------------------------------------------------------------------
// Operations

void wxOpSetGDI::Do(wxDC& dc, double, double)
{
    // The tables are read from the image at replay time, so replacing the outline pen or fill
    // brush changes the picture without recording it again.
    auto& objects = m_image->GetGDIObjects();
    const bool present = m_gdiIndex >= 0 && m_gdiIndex < static_cast<int>(objects.size());
    switch (m_op) {
    case DrawOpCode::kSetPen:
        // An index marked as outline uses the image's outline pen in place of the recorded one. If
        // no outline pen is set, the device context simply keeps the pen it has.
        if (Contains(m_image->GetOutlineColours(), m_gdiIndex)) {
            if (m_image->GetOutlinePen())
                dc.SetPen(*m_image->GetOutlinePen());
        } else if (present && objects[m_gdiIndex].pen) {
            dc.SetPen(*objects[m_gdiIndex].pen);
        }
        break;
    case DrawOpCode::kSetBrush:
        if (Contains(m_image->GetOutlineColours(), m_gdiIndex)) {
            // An outline index on a brush operation fills with the outline pen's colour. The brush
            // comes from wxWidgets' shared brush list, which owns it, so nothing is freed here.
            if (const wxPen* pen = m_image->GetOutlinePen())
                dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(pen->GetColour(),
                                                               wxBRUSHSTYLE_SOLID));
        } else if (Contains(m_image->GetFillColours(), m_gdiIndex)) {
            if (m_image->GetFillBrush())
                dc.SetBrush(*m_image->GetFillBrush());
        } else if (present && objects[m_gdiIndex].brush) {
            dc.SetBrush(*objects[m_gdiIndex].brush);
        }
        break;
    case DrawOpCode::kSetFont:
        if (present && objects[m_gdiIndex].font)
            dc.SetFont(*objects[m_gdiIndex].font);
        break;
    case DrawOpCode::kSetTextColour:
        dc.SetTextForeground(wxColour(m_r, m_g, m_b));
        break;
    case DrawOpCode::kSetBackgroundColour:
        dc.SetTextBackground(wxColour(m_r, m_g, m_b));
        break;
    case DrawOpCode::kSetBackgroundMode:
        dc.SetBackgroundMode(m_mode);
        break;
    default:
        break;
    }
}

// The copy is tied to newImage because Do looks up its index there; the index stays valid since
// the image copies its whole table.
wxOpBase* wxOpSetGDI::Copy(wxPseudoMetaFile* newImage)
{
    auto* copy = new wxOpSetGDI(m_op, newImage, m_gdiIndex, m_mode);
    copy->m_r = m_r;
    copy->m_g = m_g;
    copy->m_b = m_b;
    return copy;
}

// The first pair of values is a position and the second a size, so only the first takes the
// offset. All four are cut to whole numbers by the cast, not rounded.
void wxOpSetClipping::Do(wxDC& dc, double xoffset, double yoffset)
{
    if (m_op == DrawOpCode::kSetClippingRect)
        dc.SetClippingRegion(static_cast<int>(m_x1 + xoffset), static_cast<int>(m_y1 + yoffset),
                             static_cast<int>(m_x2), static_cast<int>(m_y2));
    else
        dc.DestroyClippingRegion();
}

void wxOpSetClipping::Scale(double xScale, double yScale)
{
    m_x1 *= xScale;
    m_y1 *= yScale;
    m_x2 *= xScale;
    m_y2 *= yScale;
}

// Only the corner moves; the other two values are width and height, which a shift leaves
// unchanged.
void wxOpSetClipping::Translate(double x, double y)
{
    m_x1 += x;
    m_y1 += y;
}

wxOpBase* wxOpSetClipping::Copy(wxPseudoMetaFile*)
{
    return new wxOpSetClipping(m_op, m_x1, m_y1, m_x2, m_y2);
}

// What the second and third pairs mean depends on the operation. For a line the second pair is its
// end point and takes the offset; for rectangles and ellipses it is width and height and does not.
void wxOpDraw::Do(wxDC& dc, double xoffset, double yoffset)
{
    const int x1 = oglRound(m_x1 + xoffset);
    const int y1 = oglRound(m_y1 + yoffset);
    switch (m_op) {
    case DrawOpCode::kDrawLine:
        dc.DrawLine(x1, y1, oglRound(m_x2 + xoffset), oglRound(m_y2 + yoffset));
        break;
    case DrawOpCode::kDrawRect:
        dc.DrawRectangle(x1, y1, oglRound(m_x2), oglRound(m_y2));
        break;
    case DrawOpCode::kDrawRoundedRect:
        dc.DrawRoundedRectangle(x1, y1, oglRound(m_x2), oglRound(m_y2), m_radius);
        break;
    case DrawOpCode::kDrawEllipse:
        oglDrawEllipse(dc, x1, y1, oglRound(m_x2), oglRound(m_y2));
        break;
    case DrawOpCode::kDrawPoint:
        dc.DrawPoint(x1, y1);
        break;
    case DrawOpCode::kDrawText:
        dc.DrawText(m_textString, x1, y1);
        break;
    case DrawOpCode::kDrawArc:
        // The arc is stored as centre, start, end, but wxDC::DrawArc wants start, end, centre, so
        // the centre goes last.
        dc.DrawArc(oglRound(m_x2 + xoffset), oglRound(m_y2 + yoffset), oglRound(m_x3 + xoffset),
                   oglRound(m_y3 + yoffset), x1, y1);
        break;
    case DrawOpCode::kDrawEllipticArc:
        // The third pair holds the start and end angles in radians, while wxDC expects degrees.
        dc.DrawEllipticArc(x1, y1, oglRound(m_x2), oglRound(m_y2),
                           oglRound(m_x3 * kRadiansToDegrees), oglRound(m_y3 * kRadiansToDegrees));
        break;
    default:
        break;
    }
}

void wxOpDraw::Scale(double scaleX, double scaleY)
{
    m_x1 *= scaleX;
    m_y1 *= scaleY;
    m_x2 *= scaleX;
    m_y2 *= scaleY;
    // For an elliptic arc the third pair is angles, which must not be stretched along with the
    // coordinates.
    if (m_op != DrawOpCode::kDrawEllipticArc) {
        m_x3 *= scaleX;
        m_y3 *= scaleY;
    }
    // A single radius cannot follow two scales, so it follows the horizontal one.
    m_radius *= scaleX;
}

void wxOpDraw::Translate(double x, double y)
{
    m_x1 += x;
    m_y1 += y;
    // The first pair is a position for each operation and has been moved already. Lines and arcs
    // also keep points in the later pairs, which have to move too; elsewhere those pairs are sizes
    // or angles.
    if (m_op == DrawOpCode::kDrawLine) {
        m_x2 += x;
        m_y2 += y;
    } else if (m_op == DrawOpCode::kDrawArc) {
        m_x2 += x;
        m_y2 += y;
        m_x3 += x;
        m_y3 += y;
    }
}

void wxOpDraw::Rotate(double x, double y, double theta, double sinTheta, double cosTheta)
{
    switch (m_op) {
    case DrawOpCode::kDrawLine:
        TurnPoint(x, y, sinTheta, cosTheta, m_x1, m_y1);
        TurnPoint(x, y, sinTheta, cosTheta, m_x2, m_y2);
        break;
    case DrawOpCode::kDrawArc:
        TurnPoint(x, y, sinTheta, cosTheta, m_x1, m_y1);
        TurnPoint(x, y, sinTheta, cosTheta, m_x2, m_y2);
        TurnPoint(x, y, sinTheta, cosTheta, m_x3, m_y3);
        break;
    case DrawOpCode::kDrawRect:
    case DrawOpCode::kDrawRoundedRect:
    case DrawOpCode::kDrawEllipticArc: {
        // Turns two opposite corners and stores the upright box they span, since a rectangle is
        // kept as a corner and a size. A box at (0, 0) of 20 by 10 turned by 90 degrees about the
        // origin gets corners (0, 0) and (-10, 20), so it is stored as (-10, 0) with size 10 by
        // 20.
        double ax = m_x1, ay = m_y1, bx = m_x1 + m_x2, by = m_y1 + m_y2;
        TurnPoint(x, y, sinTheta, cosTheta, ax, ay);
        TurnPoint(x, y, sinTheta, cosTheta, bx, by);
        m_x1 = std::min(ax, bx);
        m_y1 = std::min(ay, by);
        m_x2 = std::max(ax, bx) - m_x1;
        m_y2 = std::max(ay, by) - m_y1;
        if (m_op == DrawOpCode::kDrawEllipticArc) {
            m_x3 += theta;
            m_y3 += theta;
        }
        break;
    }
    default:
        break;
    }
}

// The third pair is not a constructor argument, so it is copied by hand; without it an arc would
// lose its end point or its angles.
wxOpBase* wxOpDraw::Copy(wxPseudoMetaFile*)
{
    auto* copy = new wxOpDraw(m_op, m_x1, m_y1, m_x2, m_y2, m_radius, m_textString);
    copy->m_x3 = m_x3;
    copy->m_y3 = m_y3;
    return copy;
}

// The points are rounded on their own and the offset is rounded separately, so the figure keeps
// the same pixel shape wherever it is drawn. An empty point list draws nothing.
void wxOpPolyDraw::Do(wxDC& dc, double xoffset, double yoffset)
{
    std::vector<wxPoint> points;
    for (const wxRealPoint& p : m_points)
        points.emplace_back(oglRound(p.x), oglRound(p.y));
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return;
    if (m_op == DrawOpCode::kDrawPolyline)
        dc.DrawLines(n, points.data(), oglRound(xoffset), oglRound(yoffset));
    else if (m_op == DrawOpCode::kDrawPolygon)
        oglDrawPolygon(dc, n, points.data(), oglRound(xoffset), oglRound(yoffset), wxODDEVEN_RULE);
}

void wxOpPolyDraw::Scale(double scaleX, double scaleY)
{
    for (wxRealPoint& p : m_points) {
        p.x *= scaleX;
        p.y *= scaleY;
    }
}

void wxOpPolyDraw::Translate(double x, double y)
{
    for (wxRealPoint& p : m_points) {
        p.x += x;
        p.y += y;
    }
}

void wxOpPolyDraw::Rotate(double x, double y, double, double sinTheta, double cosTheta)
{
    for (wxRealPoint& p : m_points)
        TurnPoint(x, y, sinTheta, cosTheta, p.x, p.y);
}

wxOpBase* wxOpPolyDraw::Copy(wxPseudoMetaFile*)
{
    return new wxOpPolyDraw(m_op, m_points);
}

// Draws the points scaled from the old size to the new one, leaving the stored points as they are.
// An old size of 0 scales by 1, which avoids a division by zero.
bool wxOpPolyDraw::OnDrawOutline(wxDC& dc, double x, double y, double w, double h, double oldW,
                                 double oldH)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double scaleX = oldW == 0.0 ? 1.0 : std::fabs(w / oldW);
    const double scaleY = oldH == 0.0 ? 1.0 : std::fabs(h / oldH);
    std::vector<wxPoint> points;
    for (const wxRealPoint& p : m_points)
        points.emplace_back(oglRound(p.x * scaleX), oglRound(p.y * scaleY));
    if (!points.empty())
        oglDrawPolygon(dc, static_cast<int>(points.size()), points.data(), static_cast<int>(x),
                       static_cast<int>(y), wxODDEVEN_RULE);
    return true;
}

bool wxOpPolyDraw::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3, double xOffset, double yOffset,
                                     int attachmentMode)
{
    // Handles a vertical line that runs through a corner: a point with x exactly 0 on the side the
    // line heads for is returned as it is. Other cases go through the general search along the
    // edges.
    if (attachmentMode == 0 && x1 == x2) {
        for (const wxRealPoint& p : m_points) {
            if (p.x == 0.0 && ((y2 > y1 && p.y > 0.0) || (y2 < y1 && p.y < 0.0))) {
                *x3 = p.x + xOffset;
                *y3 = p.y + yOffset;
                return true;
            }
        }
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (const wxRealPoint& p : m_points) {
        xs.push_back(p.x + xOffset);
        ys.push_back(p.y + yOffset);
    }
    oglFindEndForPolyline(static_cast<int>(xs.size()), xs.data(), ys.data(), x1, y1, x2, y2, x3,
                          y3);
    return true;
}

// ---------------------------------------------------------------------------
// The drawing

wxPseudoMetaFile::wxPseudoMetaFile() = default;

wxPseudoMetaFile::wxPseudoMetaFile(const wxPseudoMetaFile& other) : wxObject()
{
    other.Copy(*this);
}

wxPseudoMetaFile::~wxPseudoMetaFile()
{
    Clear();
}

// Empties the drawing and its tables but keeps the size, the rotation, the outline pen and the
// fill brush. The outline index goes back to -1, as it would otherwise refer to a removed
// operation.
void wxPseudoMetaFile::Clear()
{
    m_ops.clear();
    m_gdiObjects.clear();
    m_outlineColours.clear();
    m_fillColours.clear();
    m_outlineOp = -1;
}

// The target is cleared first, so it must be a different object from the source. The outline index
// is set after that, because Clear resets it.
void wxPseudoMetaFile::Copy(wxPseudoMetaFile& copy) const
{
    copy.Clear();
    copy.m_currentRotation = m_currentRotation;
    copy.m_width = m_width;
    copy.m_height = m_height;
    copy.m_rotateable = m_rotateable;
    copy.m_fillBrush = m_fillBrush;
    copy.m_outlinePen = m_outlinePen;
    copy.m_outlineOp = m_outlineOp;
    // The table entries hold pointers, so both images refer to the same pens, brushes and fonts
    // afterwards.
    copy.m_gdiObjects = m_gdiObjects;
    // Each operation makes its own duplicate, bound to the new image where it needs one, and the
    // new list takes ownership of it.
    for (const auto& op : m_ops)
        copy.m_ops.emplace_back(op->Copy(&copy));
    copy.m_outlineColours = m_outlineColours;
    copy.m_fillColours = m_fillColours;
}

void wxPseudoMetaFile::Draw(wxDC& dc, double xoffset, double yoffset)
{
    for (const auto& op : m_ops)
        op->Do(dc, xoffset, yoffset);
}

void wxPseudoMetaFile::Scale(double sx, double sy)
{
    for (const auto& op : m_ops)
        op->Scale(sx, sy);
    // The recorded size follows the scale so that a later ScaleTo works from the present size.
    m_width *= sx;
    m_height *= sy;
}

// Turns a wanted size into factors: a picture 50 by 40 scaled to 100 by 20 uses 2 and 0.5. A
// dimension of 0 has no usable ratio and keeps factor 1.
void wxPseudoMetaFile::ScaleTo(double w, double h)
{
    Scale(m_width == 0.0 ? 1.0 : w / m_width, m_height == 0.0 ? 1.0 : h / m_height);
}

void wxPseudoMetaFile::Translate(double x, double y)
{
    for (const auto& op : m_ops)
        op->Translate(x, y);
}

// Theta is an absolute angle in radians, and the points turn only by the difference from the
// current rotation. Asking for 1.2 twice in a row therefore turns the picture once; the second
// call returns early.
void wxPseudoMetaFile::Rotate(double x, double y, double theta)
{
    const double turn = theta - m_currentRotation;
    if (turn == 0.0)
        return;
    const double sinTheta = std::sin(turn);
    const double cosTheta = std::cos(turn);
    for (const auto& op : m_ops)
        op->Rotate(x, y, theta, sinTheta, cosTheta);
    m_currentRotation = theta;
}

void wxPseudoMetaFile::GetBounds(double* boundMinX, double* boundMinY, double* boundMaxX,
                                 double* boundMaxY)
{
    // The limits start inverted so that the first counted point replaces them, which holds for
    // coordinates between -99999.9 and 99999.9.
    double minX = 99999.9, minY = 99999.9, maxX = -99999.9, maxY = -99999.9;
    auto count = [&](double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    };
    for (const auto& op : m_ops) {
        const int code = op->GetOp();
        if (auto* draw = dynamic_cast<wxOpDraw*>(op.get())) {
            switch (code) {
            case DrawOpCode::kDrawLine:
                count(draw->m_x1, draw->m_y1);
                count(draw->m_x2, draw->m_y2);
                break;
            case DrawOpCode::kDrawRect:
            case DrawOpCode::kDrawRoundedRect:
            case DrawOpCode::kDrawEllipse:
                count(draw->m_x1, draw->m_y1);
                // The second pair is a size here, so the far corner has to be worked out: a box at
                // (10, 20) of 30 by 40 reaches (40, 60).
                count(draw->m_x1 + draw->m_x2, draw->m_y1 + draw->m_y2);
                break;
            case DrawOpCode::kDrawPoint:
            case DrawOpCode::kDrawText:
                // A text counts only with the point it is drawn at; its width and height are not
                // part of the bounds.
                count(draw->m_x1, draw->m_y1);
                break;
            case DrawOpCode::kDrawArc:
                count(draw->m_x1, draw->m_y1);
                count(draw->m_x2, draw->m_y2);
                break;
            default:
                break;
            }
        } else if (auto* poly = dynamic_cast<wxOpPolyDraw*>(op.get())) {
            for (const wxRealPoint& p : poly->m_points)
                count(p.x, p.y);
        }
    }
    *boundMinX = minX;
    *boundMinY = minY;
    *boundMaxX = maxX;
    *boundMaxY = maxY;
}

// Takes the size from the recorded coordinates and passes it on to the shape, if one is given. Pen
// widths are not included.
void wxPseudoMetaFile::CalculateSize(wxDrawnShape* shape)
{
    double minX, minY, maxX, maxY;
    GetBounds(&minX, &minY, &maxX, &maxY);
    m_width = maxX - minX;
    m_height = maxY - minY;
    if (shape) {
        shape->SetWidth(m_width);
        shape->SetHeight(m_height);
    }
}

bool wxPseudoMetaFile::LoadFromMetaFile(const wxString&, double*, double*)
{
    return false;
}

wxOpBase* wxPseudoMetaFile::GetOutlineOperation() const
{
    // The index is checked against the list, so the result is null both when no outline was marked
    // and when the index lies past the end. The image keeps ownership of the operation returned.
    if (m_outlineOp < 0 || m_outlineOp >= static_cast<int>(m_ops.size()))
        return nullptr;
    return m_ops[m_outlineOp].get();
}

// ---------------------------------------------------------------------------
// Recording

void wxPseudoMetaFile::DrawLine(const wxPoint& pt1, const wxPoint& pt2)
{
    m_ops.push_back(std::make_unique<wxOpDraw>(DrawOpCode::kDrawLine, pt1.x, pt1.y, pt2.x, pt2.y));
}

void wxPseudoMetaFile::DrawRectangle(const wxRect& rect)
{
    m_ops.push_back(
        std::make_unique<wxOpDraw>(DrawOpCode::kDrawRect, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DrawRoundedRectangle(const wxRect& rect, double radius)
{
    m_ops.push_back(std::make_unique<wxOpDraw>(DrawOpCode::kDrawRoundedRect, rect.x, rect.y,
                                               rect.width, rect.height, radius));
}

void wxPseudoMetaFile::DrawArc(const wxPoint& centrePt, const wxPoint& startPt,
                               const wxPoint& endPt)
{
    // The constructor takes two pairs, the centre and the start point; the end point goes into the
    // third pair afterwards.
    auto op = std::make_unique<wxOpDraw>(DrawOpCode::kDrawArc, centrePt.x, centrePt.y, startPt.x,
                                         startPt.y);
    op->m_x3 = endPt.x;
    op->m_y3 = endPt.y;
    m_ops.push_back(std::move(op));
}

void wxPseudoMetaFile::DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle)
{
    auto op = std::make_unique<wxOpDraw>(DrawOpCode::kDrawEllipticArc, rect.x, rect.y, rect.width,
                                         rect.height);
    // Angles arrive in degrees and are kept in radians, the unit Rotate works in: 90 is stored as
    // about 1.5708, and Do converts it back.
    op->m_x3 = startAngle * kDegreesToRadians;
    op->m_y3 = endAngle * kDegreesToRadians;
    m_ops.push_back(std::move(op));
}

void wxPseudoMetaFile::DrawEllipse(const wxRect& rect)
{
    m_ops.push_back(std::make_unique<wxOpDraw>(DrawOpCode::kDrawEllipse, rect.x, rect.y,
                                               rect.width, rect.height));
}

void wxPseudoMetaFile::DrawPoint(const wxPoint& pt)
{
    m_ops.push_back(std::make_unique<wxOpDraw>(DrawOpCode::kDrawPoint, pt.x, pt.y, 0.0, 0.0));
}

void wxPseudoMetaFile::DrawText(const wxString& text, const wxPoint& pt)
{
    m_ops.push_back(
        std::make_unique<wxOpDraw>(DrawOpCode::kDrawText, pt.x, pt.y, 0.0, 0.0, 0.0, text));
}

namespace {

// Copies the caller's points, so the array need not outlive the recording call. A count of 0 or
// less gives an empty list.
std::vector<wxRealPoint> RealPoints(int n, const wxPoint pts[])
{
    std::vector<wxRealPoint> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(pts[i].x, pts[i].y);
    return points;
}

} // namespace

void wxPseudoMetaFile::DrawLines(int n, const wxPoint pts[])
{
    m_ops.push_back(std::make_unique<wxOpPolyDraw>(DrawOpCode::kDrawPolyline, RealPoints(n, pts)));
}

void wxPseudoMetaFile::DrawPolygon(int n, const wxPoint pts[], int flags)
{
    m_ops.push_back(std::make_unique<wxOpPolyDraw>(DrawOpCode::kDrawPolygon, RealPoints(n, pts)));
    // Bit 0 of the flags marks this polygon as the outline that GetOutlineOperation returns. The
    // index is taken after the append, so it names this polygon, and a later marked polygon
    // replaces it.
    if (flags & 1)
        m_outlineOp = static_cast<int>(m_ops.size()) - 1;
}

void wxPseudoMetaFile::DrawSpline(int n, const wxPoint pts[])
{
    m_ops.push_back(std::make_unique<wxOpPolyDraw>(DrawOpCode::kDrawSpline, RealPoints(n, pts)));
}

void wxPseudoMetaFile::SetClippingRect(const wxRect& rect)
{
    m_ops.push_back(std::make_unique<wxOpSetClipping>(DrawOpCode::kSetClippingRect, rect.x,
                                                      rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DestroyClippingRect()
{
    m_ops.push_back(
        std::make_unique<wxOpSetClipping>(DrawOpCode::kDestroyClippingRect, 0.0, 0.0, 0.0, 0.0));
}

// Stores the pointer and not a copy of the pen, so the pen must stay alive as long as the drawing
// or a copy of it is replayed. A null pointer is accepted, and replay then leaves the current pen
// in place unless the entry is marked as outline.
void wxPseudoMetaFile::SetPen(const wxPen* pen, bool isOutline)
{
    GdiObject object;
    object.pen = pen;
    m_gdiObjects.push_back(object);
    // The table entry goes in first so that its index is known to the operation and to the outline
    // list.
    const int position = static_cast<int>(m_gdiObjects.size()) - 1;
    m_ops.push_back(std::make_unique<wxOpSetGDI>(DrawOpCode::kSetPen, this, position));
    if (isOutline)
        m_outlineColours.push_back(position);
}

void wxPseudoMetaFile::SetBrush(const wxBrush* brush, bool isFill)
{
    GdiObject object;
    object.brush = brush;
    m_gdiObjects.push_back(object);
    const int position = static_cast<int>(m_gdiObjects.size()) - 1;
    m_ops.push_back(std::make_unique<wxOpSetGDI>(DrawOpCode::kSetBrush, this, position));
    // Marking the index lets the image's fill brush stand in for this brush at replay.
    if (isFill)
        m_fillColours.push_back(position);
}

void wxPseudoMetaFile::SetFont(const wxFont* font)
{
    GdiObject object;
    object.font = font;
    m_gdiObjects.push_back(object);
    const int position = static_cast<int>(m_gdiObjects.size()) - 1;
    m_ops.push_back(std::make_unique<wxOpSetGDI>(DrawOpCode::kSetFont, this, position));
}

namespace {

// Colours are kept as three components in the operation itself, not in the table, so the index 0
// passed here is not looked up when a colour is replayed.
std::unique_ptr<wxOpSetGDI> ColourOp(int code, wxPseudoMetaFile* image, const wxColour& colour)
{
    auto op = std::make_unique<wxOpSetGDI>(code, image, 0);
    op->m_r = colour.Red();
    op->m_g = colour.Green();
    op->m_b = colour.Blue();
    return op;
}

} // namespace

void wxPseudoMetaFile::SetTextColour(const wxColour& colour)
{
    m_ops.push_back(ColourOp(DrawOpCode::kSetTextColour, this, colour));
}

void wxPseudoMetaFile::SetBackgroundColour(const wxColour& colour)
{
    m_ops.push_back(ColourOp(DrawOpCode::kSetBackgroundColour, this, colour));
}

// The mode travels in the operation's last argument; the index before it is only a filler, as this
// operation uses no table entry.
void wxPseudoMetaFile::SetBackgroundMode(int mode)
{
    m_ops.push_back(std::make_unique<wxOpSetGDI>(DrawOpCode::kSetBackgroundMode, this, 0, mode));
}
