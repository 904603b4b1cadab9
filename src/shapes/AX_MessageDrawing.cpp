// How a sequence message draws itself: its ends on the edges of the
// activation bars, the dotted return, its own arrow heads, the cross of a
// destroy message, the drag outline, the name label and the time
// observations beside its ends, and what a click on them finds.

#include "shapes/AX_MessageShape.h"

#include "model/MElementKind.h"
#include "model/MMessage.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <cmath>
#include <vector>

namespace {

// One message drawing at a time.
bool s_drawingMessage = false;

int Rounded(double value)
{
    return static_cast<int>(value + 0.5);
}

wxFont* SmallFont()
{
    AX_Settings* settings = AX_Settings::Current();
    return settings ? settings->GetFont(AX_Settings::kSmallFont) : nullptr;
}

// Stands between a time label and its lifeline, so each label puts it on the side that faces the
// lifeline.
const char* const kObservationMark = "___";

} // namespace

void AX_MessageShape::OnDraw(wxDC& dc)
{
    if (!m_from || !m_to || s_drawingMessage)
        return;
    s_drawingMessage = true;
    // Lowers the flag on each way out, an exception included. The flag is shared by all messages,
    // so if it stayed up none of them would be drawn again.
    struct Release
    {
        ~Release() { s_drawingMessage = false; }
    } release;
    const bool leftward = m_to->GetX() < m_from->GetX();
    // Horizontal shifts from the lifeline centres to the edges of the activation bars. A
    // synchronous message to the right starts at +4 and ends at -4, one to the left starts at -6
    // and ends at +4, and a self message has both ends on the right. The end shift is a member
    // because DrawEndSymbols places the arrow head with it.
    double start = 0.0;
    if (IsSynchronous() && m_lineKind == LineKind::SelfMessage) {
        start = 4.0;
        m_endOffset = 4.0;
    } else if (IsSynchronous() && leftward) {
        start = -6.0;
        m_endOffset = 4.0;
    } else if (IsSynchronous()) {
        start = 4.0;
        m_endOffset = -4.0;
    } else {
        m_endOffset = 0.0;
    }
    if (m_lineControlPoints && !m_lineControlPoints->empty()) {
        if (m_pen)
            dc.SetPen(*m_pen);
        if (m_brush)
            dc.SetBrush(*m_brush);
        std::vector<wxPoint> points;
        for (const wxRealPoint& point : *m_lineControlPoints)
            points.emplace_back(Rounded(point.x), Rounded(point.y));
        auto* target = GetToObject();
        const double halfBox = target ? target->GetWidth() / 2.0 : 0.0;
        if (IsSynchronous()) {
            if (m_ownerActivation)
                start += m_ownerActivation->m_indent;
            if (m_lineKind == LineKind::ReturnMessage) {
                // A return goes back to the bar its call came from. The owner activation is the
                // one being closed, its m_ownerMessage is the call that opened it, and that call's
                // own owner activation gives the indent to add.
                AX_MessageShape* opener =
                    m_ownerActivation ? m_ownerActivation->m_ownerMessage : nullptr;
                if (opener && opener->m_ownerActivation)
                    m_endOffset += opener->m_ownerActivation->m_indent;
            } else if (m_lineKind == LineKind::CreateMessage && target) {
                // A create message ends at the side of the target's box instead of at its
                // lifeline. With a box 80 wide and a synchronous message to the right, the end
                // shift is -4 - 40 = -44.
                m_endOffset += leftward ? halfBox : -halfBox;
            } else {
                m_endOffset += m_activation->m_indent;
            }
        } else if (m_lineKind == LineKind::CreateMessage && target) {
            m_endOffset += leftward ? halfBox : -halfBox;
        }
        // Only the local points are shifted; the stored control points stay as they are, so
        // repeated draws do not add up.
        points.front().x += static_cast<int>(start + 0.5);
        points.back().x += static_cast<int>(m_endOffset + 0.5);
        const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
        if (m_lineKind == LineKind::ReturnMessage) {
            if (IsExportMode()) {
                DrawDottedPolyline(dc, static_cast<int>(points.size()), points.data());
            } else {
                dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
                dc.DrawLines(static_cast<int>(points.size()), points.data());
                // Sets the last pixel separately, since a line drawn through a device context can
                // stop just short of its end.
                dc.DrawPoint(points.back());
            }
        } else {
            dc.DrawLines(static_cast<int>(points.size()), points.data());
            dc.DrawPoint(points.back());
        }
        if (!m_pen || m_pen->GetStyle() != wxPENSTYLE_SOLID ||
            m_lineKind == LineKind::ReturnMessage)
            dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
        DrawArrows(dc);
    }
    if (wxFont* font = SmallFont())
        dc.SetFont(*font);
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (m_lineKind == LineKind::Message || m_lineKind == LineKind::SelfMessage) {
        if (!m_sourceLabel.empty()) {
            const wxRect rect = SourceLabelRect();
            dc.DrawText(m_sourceLabel, rect.x, rect.y);
        }
        if (!m_targetLabel.empty()) {
            const wxRect rect = TargetLabelRect();
            dc.DrawText(m_targetLabel, rect.x, rect.y);
        }
    }
}

// OnDraw and HitTest both take the box from here, so a click is tested against the place where the
// text was drawn. Both ends must be set. The label sits on the side away from the message with its
// bottom at m_sourceY: for a source at x 100 and a label 40 wide it starts at 57 when the message
// runs right, at 103 when it runs left.
wxRect AX_MessageShape::SourceLabelRect() const
{
    const bool leftward = m_to && m_from && m_to->GetX() < m_from->GetX();
    const double x = leftward ? m_from->GetX() + 3.0
                              : m_from->GetX() - m_sourceLabelWidth - 3.0;
    const double y = m_sourceY - m_sourceLabelHeight;
    return wxRect(Rounded(x), Rounded(y), m_sourceLabelWidth, m_sourceLabelHeight);
}

wxRect AX_MessageShape::TargetLabelRect() const
{
    const bool leftward = m_to && m_from && m_to->GetX() < m_from->GetX();
    // A self message loops out to the right, so its target label goes to the left of the lifeline,
    // as its source label does.
    const double x = (m_isSelf || leftward) ? m_to->GetX() - m_targetLabelWidth - 3.0
                                            : m_to->GetX() + 3.0;
    const double y = m_targetY - m_targetLabelHeight;
    return wxRect(Rounded(x), Rounded(y), m_targetLabelWidth, m_targetLabelHeight);
}

void AX_MessageShape::DrawEndSymbols(wxDC& dc, wxArrowHead* arrow, double x1, double y1, double,
                                     double, double anchorX, double anchorY, double shiftX,
                                     double shiftY)
{
    if (!arrow)
        return;
    // Asynchronous messages get the open head whatever type the arrow object has.
    const int type = IsSynchronous() ? arrow->GetType() : kOpenArrow;
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    const double size = arrow->GetArrowSize();
    double tipX = 0.0;
    double tipY = 0.0;
    double side1X = 0.0;
    double side1Y = 0.0;
    double side2X = 0.0;
    double side2Y = 0.0;
    // The same shift goes to the tip and to the anchor, which moves the head to the bar's edge
    // without turning it.
    oglGetArrowPoints(x1 + shiftX + m_endOffset, y1 + shiftY, anchorX + shiftX + m_endOffset,
                      anchorY + shiftY, size, size / 3.0, &tipX, &tipY, &side1X, &side1Y,
                      &side2X, &side2Y);
    const wxPoint points[] = {{static_cast<int>(side1X), static_cast<int>(side1Y)},
                              {static_cast<int>(tipX), static_cast<int>(tipY)},
                              {static_cast<int>(side2X), static_cast<int>(side2Y)}};
    if (type == kFilledArrow) {
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
        const wxBrush* brush = wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID);
        dc.SetBrush(brush ? *brush : *wxBLACK_BRUSH);
        oglDrawPolygon(dc, 3, points);
        if (m_brush)
            dc.SetBrush(*m_brush);
    } else if (type == kOpenArrow) {
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
        dc.DrawLines(3, points);
    }
    // The cross is centred on the target's lifeline, without the end shift: at x 200, y 150 it
    // spans 192 to 208 and 139 to 161.
    if (m_lineKind == LineKind::DestroyMessage && m_to) {
        const int x = Rounded(m_to->GetX());
        const int y = m_targetY;
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 2, wxPENSTYLE_SOLID));
        dc.DrawLine(x - 8, y - 11, x + 8, y + 11);
        dc.DrawLine(x - 8, y + 11, x + 8, y - 11);
    }
}

void AX_MessageShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    dc.SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Keeps the slope and the two lifelines while dragging, and follows only the height of the
    // box. With the source at 100, the target at 140 and a box centred on 120 and 40 high, yy is
    // 140 and the line starts at 100.
    if (!IsSynchronous() && m_lineKind != LineKind::SelfMessage && m_from && m_to) {
        const double dy = m_targetY - m_sourceY;
        const double yy = dy >= 0.0 ? y + h / 2.0 : y - h / 2.0;
        dc.DrawLine(Rounded(m_from->GetX()), Rounded(yy - dy), Rounded(m_to->GetX()), Rounded(yy));
        return;
    }
    dc.DrawLine(Rounded(x - w / 2.0), Rounded(y - h / 2.0), Rounded(x + w / 2.0),
                Rounded(y - h / 2.0));
}

void AX_MessageShape::RebuildText(wxDC& dc)
{
    CheckMetaElement();
    MElement* element = GetMetaElement();
    wxString label;
    if (!element->m_stereotype.empty())
        label = "<<" + element->m_stereotype + ">>";
    wxString name = element->GetName();
    // A failed lookup gives a placeholder element, so it can be used without a null test; m_found
    // tells the two cases apart and adds the (M) to the name.
    if (!m_found)
        name += " (M)";
    if (!label.empty())
        label += "\n";
    label += name;
    m_sourceLabel.clear();
    m_targetLabel.clear();
    m_isSelf = element->GetKind() == MKind::SelfMessage;
    auto* message = dynamic_cast<MMessage*>(element);
    if (message && IsMessageKind(element->GetKind()) && m_from && m_to) {
        const wxString source = message->m_timeSource;
        const wxString target = message->m_timeTarget;
        const bool leftward = m_to->GetX() < m_from->GetX();
        // Widths and heights are measured in the small font that OnDraw uses and are kept, because
        // the label rectangles are worked out later without a device context.
        const wxFont previous = dc.GetFont();
        if (wxFont* font = SmallFont())
            dc.SetFont(*font);
        if (!source.empty()) {
            m_sourceLabel = leftward ? wxString(kObservationMark) + " " + source
                                     : source + " " + kObservationMark;
            wxCoord w = 0;
            wxCoord h = 0;
            dc.GetTextExtent(m_sourceLabel, &w, &h);
            m_sourceLabelWidth = w;
            m_sourceLabelHeight = h;
        }
        if (!target.empty()) {
            m_targetLabel = (m_isSelf || leftward) ? target + " " + kObservationMark
                                                   : wxString(kObservationMark) + " " + target;
            wxCoord w = 0;
            wxCoord h = 0;
            dc.GetTextExtent(m_targetLabel, &w, &h);
            m_targetLabelWidth = w;
            m_targetLabelHeight = h;
        }
        if (previous.IsOk())
            dc.SetFont(previous);
    }
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        region->SetText(index == 1 ? label : wxString());
    }
    for (int index = 0; index < GetNumberOfTextRegions() && index < kLabelCount; ++index)
        FormatText(dc, index == 1 ? label : wxString(), index);
    AddMessageArrow();
}

bool AX_MessageShape::HitTest(double x, double y, int* attachment, double* distance)
{
    if (AX_BaseRelationshipShape::HitTest(x, y, attachment, distance))
        return true;
    if (!m_from || !m_to)
        return false;
    // The same line kinds that OnDraw gives time labels; others may hold label text that is not
    // shown.
    if (m_lineKind != LineKind::Message && m_lineKind != LineKind::SelfMessage)
        return false;
    auto inside = [&](const wxRect& rect) {
        return rect.x < x && x < rect.x + rect.width && rect.y < y && y < rect.y + rect.height;
    };
    if ((!m_sourceLabel.empty() && inside(SourceLabelRect())) ||
        (!m_targetLabel.empty() && inside(TargetLabelRect()))) {
        if (attachment)
            *attachment = 0;
        if (distance)
            *distance = std::hypot(GetX() - x, GetY() - y);
        return true;
    }
    return false;
}

void AX_MessageShape::GetLabelPosition(int index, double* x, double* y)
{
    AX_BaseRelationshipShape::GetLabelPosition(index, x, y);
    constexpr double kLoopGap = 4.0;
    if (m_lineKind != LineKind::SelfMessage || index > 2 || !m_lineControlPoints ||
        m_lineControlPoints->size() < 4)
        return;
    // The position is taken as the label's centre, so half its width plus the gap puts its left
    // edge 4 beyond the point the base class gave: a region 60 wide moves by 34.
    const wxShapeRegion* region = GetRegion(index);
    *x += kLoopGap + (region ? region->GetWidth() / 2.0 : 0.0);
}

// Ignores the ray it is given and answers with the middle of the message, from the ends as just
// recomputed. Lifelines at 100 and 300 give x 200; a self message's middle lies on its own
// lifeline, so the loop width plus 2 is added.
bool AX_MessageShape::GetPerimeterPoint(double, double, double, double, double* x3, double* y3)
{
    if (!m_lineControlPoints)
        return true;
    RecomputeEnds();
    if (!m_from || !m_to)
        return false;
    const double sx = m_from->GetX();
    const double tx = m_to->GetX();
    *x3 = std::min(sx, tx) + std::abs(static_cast<int>((sx - tx) / 2.0));
    *y3 = std::min(m_sourceY, m_targetY) + std::abs(static_cast<int>((m_sourceY - m_targetY) / 2.0));
    if (m_lineKind == LineKind::SelfMessage)
        *x3 += kSelfLoopWidth + 2.0;
    return true;
}
