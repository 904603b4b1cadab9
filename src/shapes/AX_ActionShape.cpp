/*
 * Sizes and draws an action figure chosen by one stored type value. A layout pass first takes that
 * type from the model element, then either enforces the hourglass minimum or fits the box to its
 * texts. Drawing happens in two steps, outline and then texts, and both go through the same
 * normalised type so that they agree on the figure. The swapped flag mirrors the pentagons and
 * shifts their texts, and is what this class adds to the diagram record.
 */
#include "shapes/AX_ActionShape.h"

#include "model/MAction.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/geometry.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ActionShape, AX_ActivityBoxShape);

namespace {

constexpr double kMinWidth = 46.0;
constexpr double kMinHeight = 28.0;
constexpr double kTimeEventWidth = 38.0;
constexpr double kTimeEventHeight = 40.0;
// The hourglass stands this far inside the box's sides and above its bottom,
// where the name goes.
constexpr double kHourglassInset = 6.0;
constexpr double kHourglassLift = 10.0;
// Room the pentagons' notch or point takes from the texts.
constexpr double kPentagonRoom = 14.0;
constexpr double kPentagonDetailsRoom = 34.0;
// The name alone moves this much down; the details this much up.
constexpr double kLoneNameShift = 6.0;
constexpr double kDetailsShift = 6.0;

bool IsPentagon(unsigned char type)
{
    return type == AX_ActionShape::kAcceptEvent || type == AX_ActionShape::kSendSignal;
}

// The type of an element's action kind: the three drawn kinds, else plain.
unsigned char TypeOfKind(unsigned char kind)
{
    // The range test relies on the three drawn kinds being consecutive, 1 to 3. Both 0 and 4 give
    // 0, so a new figure has to extend the range here as well.
    return kind >= AX_ActionShape::kAcceptEvent && kind <= AX_ActionShape::kSendSignal
               ? kind
               : AX_ActionShape::kPlainAction;
}

} // namespace

const AX_Style& AX_ActionShape::GetClassStyle() const
{
    return DefaultStyle();
}

AX_ActionShape::AX_ActionShape()
    : AX_ActivityBoxShape(SymbolKind::Action, kMinWidth, kMinHeight)
{
    // The member initialisers have already run, so CreateMetaElement sees kPlainAction and the
    // saved element starts with kind 0.
    SetSavedElement(CreateMetaElement());
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = true;
    m_autosize = true;
    SetStyle(DefaultStyle());
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_ActionShape::~AX_ActionShape() = default;

MElementKind AX_ActionShape::GetElementKind() const
{
    return MKind::Action;
}

MElement* AX_ActionShape::Placeholder() const
{
    // Created on the first call and then shared by all action shapes, so a caller must neither
    // delete it nor store per-shape data in it.
    static MElement* const placeholder = new MAction("ERR");
    return placeholder;
}

MElement* AX_ActionShape::CreateMetaElement()
{
    auto* action = new MAction(wxString());
    action->m_actionKind = TypeOfKind(m_actionType);
    return action;
}

bool AX_ActionShape::CheckMetaElement()
{
    // While m_metaSave is set, having a saved element is enough and its kind is not tested.
    // Otherwise the looked-up element must exist and be an action. The result stays in m_found,
    // which LayoutCompartments reads.
    if (m_metaSave) {
        m_found = m_savedElement != nullptr;
        return m_found;
    }
    const MElement* element = LookUpElement();
    m_found = element && element->GetKind() == MKind::Action;
    return m_found;
}

void AX_ActionShape::SetActionType(unsigned char type)
{
    // The value is stored as given and normalised where it is used: type 9 stays 9 here, but gets
    // the plain symbol kind, gives the saved element kind 0 and is drawn as a rounded box.
    m_actionType = type;
    switch (type) {
    case kAcceptEvent:
        m_symbolKind = SymbolKind::AcceptEventAction;
        break;
    case kAcceptTimeEvent:
        m_symbolKind = SymbolKind::TimeEventAction;
        break;
    case kSendSignal:
        m_symbolKind = SymbolKind::SendSignalAction;
        break;
    default:
        m_symbolKind = SymbolKind::Action;
        break;
    }
    // The cast also yields null when there is no saved element, so no separate test is needed.
    if (auto* action = dynamic_cast<MAction*>(m_savedElement))
        action->m_actionKind = TypeOfKind(type);
    ApplyStyle(m_style);
}

void AX_ActionShape::StoreActionType(unsigned char kind)
{
    m_actionType = TypeOfKind(kind);
}

unsigned char AX_ActionShape::DrawnType() const
{
    return TypeOfKind(m_actionType);
}

void AX_ActionShape::GetMinSize(double* width, double* height) const
{
    const bool timeEvent = m_actionType == kAcceptTimeEvent;
    *width = timeEvent ? kTimeEventWidth : kMinWidth;
    *height = timeEvent ? kTimeEventHeight : kMinHeight;
}

double AX_ActionShape::GetNotchDepth() const
{
    // The depth grows with the height and meets its cap without a jump: 40 high gives 14, 100
    // gives 17, and 500 would give 25 + 12 = 37, the fixed value from there on.
    return m_height < 500.0 ? m_height * 0.05 + 12.0 : 37.0;
}

void AX_ActionShape::Copy(wxShape& copy)
{
    AX_ActivityBoxShape::Copy(copy);
    if (auto* target = wxDynamicCast(&copy, AX_ActionShape)) {
        target->m_actionType = m_actionType;
        target->m_swapped = m_swapped;
    }
}

void AX_ActionShape::WriteLayout(MDiagramElement& record)
{
    AX_ActivityBoxShape::WriteLayout(record);
    // Only the swapped state is written. Removing the tag otherwise keeps a record that is written
    // again from holding on to an earlier "true".
    if (m_swapped)
        record.SetTagBool("swapped", true);
    else
        record.RemoveTaggedValue("swapped");
}

void AX_ActionShape::ReadLayout(const MDiagramElement& record)
{
    // What a record without the flags means.
    m_autosize = true;
    m_extraVisible = false;
    AX_ActivityBoxShape::ReadLayout(record);
    wxString swapped;
    if (record.GetTag("swapped", swapped))
        m_swapped = swapped == "true";
}

// --- figure ---

void AX_ActionShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double x = GetX();
    const double y = GetY();
    const double hw = m_width * 0.5;
    const double hh = m_height * 0.5;
    const double d = GetNotchDepth();
    // The corners are already in canvas coordinates, hence the zero offsets in the polygon call.
    // Rounding happens once per corner, after all the arithmetic in doubles.
    auto polygon = [&dc](std::initializer_list<wxRealPoint> corners) {
        std::vector<wxPoint> points;
        for (const wxRealPoint& corner : corners)
            points.emplace_back(oglRound(corner.x), oglRound(corner.y));
        oglDrawPolygon(dc, static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
    };
    switch (DrawnType()) {
    // The notch is a fifth corner at mid-height, moved inwards by d. For a box 80 by 40 centred at
    // x = 100, d is 14, so the tip lies at 74 on the left, or at 126 when swapped.
    case kAcceptEvent:
        if (m_swapped)
            polygon({{x - hw, y - hh}, {x + hw, y - hh}, {x + hw - d, y}, {x + hw, y + hh},
                     {x - hw, y + hh}});
        else
            polygon({{x - hw, y - hh}, {x + hw, y - hh}, {x + hw, y + hh}, {x - hw, y + hh},
                     {x - hw + d, y}});
        break;
    // For a 38 by 40 box centred on the origin the corners are (-13, -20), (13, -20), (-13, 10)
    // and (13, 10), which leaves the lowest 10 units free.
    case kAcceptTimeEvent:
        // Drawn in this order the outline crosses itself into an hourglass.
        polygon({{x - hw + kHourglassInset, y - hh},
                 {x + hw - kHourglassInset, y - hh},
                 {x - hw + kHourglassInset, y + hh - kHourglassLift},
                 {x + hw - kHourglassInset, y + hh - kHourglassLift}});
        break;
    // The point touches the box's side and the two corners next to it are pulled in by d, so the
    // whole figure stays within m_width.
    case kSendSignal:
        if (m_swapped)
            polygon({{x - hw + d, y - hh}, {x + hw, y - hh}, {x + hw, y + hh},
                     {x - hw + d, y + hh}, {x - hw, y}});
        else
            polygon({{x - hw, y - hh}, {x + hw - d, y - hh}, {x + hw, y}, {x + hw - d, y + hh},
                     {x - hw, y + hh}});
        break;
    default:
        dc.DrawRoundedRectangle(oglRound(x - hw), oglRound(y - hh), oglRound(m_width),
                                oglRound(m_height), kCornerRadius);
        break;
    }
    if (m_brush)
        dc.SetBrush(*m_brush);
    DrawHighlight(dc);
}

void AX_ActionShape::OnDrawContents(wxDC& dc)
{
    const unsigned char type = DrawnType();
    // This branch returns before DrawTextBands, so it sets up the pen, brush and text colours and
    // draws the tag label and attachments itself.
    if (type == kAcceptTimeEvent) {
        if (m_pen)
            dc.SetPen(*m_pen);
        dc.SetTextForeground(m_style.GetTextColour());
        if (m_brush) {
            dc.SetBrush(*m_brush);
            dc.SetTextBackground(m_brush->GetColour());
        }
        dc.SetBackgroundMode(wxTRANSPARENT);
        // Only the name, centred on the bottom edge under the hourglass.
        if (GetNumberOfTextRegions() > kNameRegion) {
            wxShapeRegion* region = GetRegion(kNameRegion);
            if (region->GetFont())
                dc.SetFont(*region->GetFont());
            // A colour of the region's own replaces the style's text colour set above.
            if (const wxColour* colour = region->GetActualColourObject())
                dc.SetTextForeground(*colour);
            wxShapeTextLines& lines = region->GetFormattedText();
            double textWidth = 0.0;
            double textHeight = 0.0;
            oglGetCentredTextExtent(dc, lines, 0.0, 0.0, 0.0, 0.0, &textWidth, &textHeight);
            // The name is centred on this edge, so half of it hangs below the box: a text 14 high
            // reaches 7 above the edge, still clear of the hourglass, which ends 10 above it.
            const double bottom = GetY() + m_height / 2.0;
            const int mode = region->GetFormatMode();
            // A name wider than the hourglass stays centred under it.
            const double width = std::max(m_width - 2.0 * kTextMargin, textWidth);
            oglCentreText(dc, lines, GetX(), bottom, width, textHeight, mode);
            oglDrawFormattedText(dc, lines, GetX(), bottom, width, textHeight, mode);
        }
        if (m_tagLabel && m_tagLabel->IsShown())
            m_tagLabel->OnDrawContents(dc);
        ShowAttached(dc, true);
        return;
    }
    // The shift is 10 below a height of 100 and 20 from there on. With the notch or point on the
    // right the texts stay centred on the box.
    double centreX = GetX();
    // Texts keep clear of a notch on the left or a point on the left.
    if ((type == kAcceptEvent && !m_swapped) || (type == kSendSignal && m_swapped))
        centreX += m_height < 100.0 ? 10.0 : 20.0;
    // A visible extra region with empty details still counts as absent, so the name then moves
    // down by kLoneNameShift as if it stood by itself.
    const bool alone = !IsRegionVisible(kKeywordRegion) &&
                       !IsRegionVisible(kTaggedValuesRegion) &&
                       !(IsRegionVisible(kExtraRegion) && !GetDetailsText().empty());
    DrawTextBands(dc, centreX, alone ? kLoneNameShift : 0.0, kDetailsShift,
                  type == kPlainAction);
}

// --- layout ---

void AX_ActionShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    // The figure follows the element's kind; the record does not keep it.
    MElement* element = GetActionElement();
    // Without a found element the type already stored is kept, so the figure does not fall back to
    // a plain box. This must precede the branch below, which picks the layout by type.
    if (m_found)
        if (auto* action = dynamic_cast<MAction*>(element))
            StoreActionType(action->m_actionKind);
    if (m_actionType == kAcceptTimeEvent) {
        double minWidth = 0.0;
        double minHeight = 0.0;
        GetMinSize(&minWidth, &minHeight);
        // The box grows to the minimum but is never shrunk: 46 by 28 becomes 46 by 40. The name is
        // not measured, as it may be wider than the figure.
        const double width = std::max(m_width, minWidth);
        const double height = std::max(m_height, minHeight);
        if (width != m_width || height != m_height) {
            // The attachments are given the new size while m_width and m_height still hold the old
            // one.
            SetAttachmentSize(width, height);
            m_width = width;
            m_height = height;
        }
        if (m_tagLabel) {
            ShapeCanvasDC dc(canvas);
            m_tagLabel->ResetWidth();
            m_tagLabel->FitToText();
            PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
        }
        return;
    }
    FitTexts();
}

void AX_ActionShape::FitTexts()
{
    wxShapeCanvas* canvas = GetCanvas();
    // Taken before anything changes the size, to tell later whether the selection has to be
    // rebuilt.
    const wxRect2DDouble before(GetX(), GetY(), m_width, m_height);
    BeginAutoSize();
    ShapeCanvasDC dc(canvas);
    double room = 0.0;
    // A pentagon's texts get 14 extra units of width, or 48 when there are details; a plain action
    // gets none.
    if (IsPentagon(m_actionType))
        room = kPentagonRoom + (GetDetailsText().empty() ? 0.0 : kPentagonDetailsRoom);

    double newWidth = m_width;
    double running = GetBaseHeight() + m_extraHeight;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureRegionText(dc, index, 4.0 * kTextMargin, 10.0, &textWidth, &textHeight);
        // Widths compete while heights add up. In a pentagon with details, a visible text measured
        // at 60 asks for 108, and the widest request wins unless the box is already wider.
        if (IsRegionVisible(index))
            textWidth += room;
        running += textHeight;
        newWidth = std::max(newWidth, textWidth);
    }
    const bool changed = TakeLayoutSize(newWidth, std::max(m_height, running));
    // The bands are stacked after the new size has been taken, so they are placed within the final
    // box.
    StackRegionBands(dc, 10.0);
    EndAutoSize();

    if (m_tagLabel) {
        // The label is fitted first because PlaceTagLabel needs its final width and height.
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
    if (changed) {
        // Deselecting and selecting again rebuilds the selection around the new rectangle; an
        // unselected or unmoved shape skips this. The links are moved after any layout change.
        if (Selected() && before != wxRect2DDouble(GetX(), GetY(), m_width, m_height)) {
            Select(false, &dc);
            Select(true, &dc);
        }
        MoveLinks(dc, false);
    }
}
