/*
 * Draws relationship lines with their arrow heads and labels, and stores and restores their
 * layout. The control points are the base of it all: label places, hit tests, arrow heads and box
 * ends are worked out from them on demand. Labels 0 to 2 stand around the middle segment, 3 and 4
 * at the from end, 5 and 6 at the to end; a region's own position is only the offset the user
 * dragged it by. While a line is selected, its labels also exist as label shapes that this line
 * creates and deletes. RebuildText has to run before label sizes mean anything.
 */
#include "shapes/AX_BaseRelationshipShape.h"

#include "model/AX_ConfigRec.h"
#include "model/AX_TagPacker.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MConstraint.h"
#include "model/MDiagramLine.h"
#include "model/MGeometry.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxLabelShape.h"
#include "shapes_framework/wxShapeRegion.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/geometry.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_BaseRelationshipShape, AX_MLineShape);

namespace {

constexpr double kLabelAbove = 20.0;
constexpr double kLabelBelow = 30.0;
constexpr double kAnchorLength = 32.0;
constexpr double kAnchorWidth = 320.0 / 13.0;
constexpr double kHitTolerance = 6.0;
constexpr double kPi = 3.14159265;
// The gap between arrow heads that share one end of a relationship line.
constexpr double kArrowSpacing = 5.0;
// The hollow triangle of realizations, left out at an interface icon.
constexpr int kRealizationArrowType = 24;

// Only one line draws its labels at a time.
bool s_drawingContents = false;

MAssociation& EmptyAssociation()
{
    // One object shared by all lines without an element, so callers get a usable reference instead
    // of null. What is written into it is seen by the next line that falls back on it.
    static MAssociation association(MKind::Association, wxString());
    return association;
}

MAssociationEnd& EmptyAssociationEnd()
{
    static MAssociationEnd end{wxString()};
    return end;
}

std::vector<wxRealPoint> Points(const wxLinePointList* list)
{
    // A copy in a vector, for access by index; a missing list gives an empty one, which the
    // callers test by size.
    return list ? std::vector<wxRealPoint>(list->begin(), list->end())
                : std::vector<wxRealPoint>();
}

// One side point of an anchor on the segment from `inner` to the end point
// `end` (the first side or the second), truncated to whole numbers, for a
// label of the given size centred there. The anchor stands 32 back from the
// end, or on a segment too short for that, as far back as keeps the labels
// of its two ends apart along it (at least a quarter of the segment back),
// so that the labels of one end do not stand on those of the other. The point stands
// 320/13 off the line, or as far as keeps a wider label 3 clear of it, so
// that no label is drawn across its line or over the label on its other
// side.
wxRealPoint AnchorSide(const wxRealPoint& inner, const wxRealPoint& end, bool first,
                       double labelWidth, double labelHeight)
{
    constexpr double kEndsApart = 16.0;
    constexpr double kClearOfLine = 3.0;
    double tx = 0.0;
    double ty = 0.0;
    // Gives the point one unit short of the end, from which the direction and the distance back
    // are taken.
    oglGetPointOnLine(inner.x, inner.y, end.x, end.y, 1.0, &tx, &ty);
    double ux = tx - inner.x;
    double uy = ty - inner.y;
    // The lower bound keeps the division below defined when the segment is hardly longer than that
    // one unit.
    const double length = std::max(0.01, std::sqrt(ux * ux + uy * uy));
    ux /= length;
    uy /= length;
    // Puts back the unit taken off above, so this is the full length of the segment.
    const double segment = length + 1.0;
    // How far the label reaches from its centre along the line, and across.
    const double along = std::fabs(ux) * labelWidth / 2.0 + std::fabs(uy) * labelHeight / 2.0;
    const double reach = std::fabs(uy) * labelWidth / 2.0 + std::fabs(ux) * labelHeight / 2.0;
    const double apart = std::max(kEndsApart, 2.0 * along + 4.0);
    double back = kAnchorLength;
    // For a horizontal segment of 100 and a label of 40 x 14, along is 20 and apart is 44. As 100
    // is less than 64 + 44, back becomes the larger of 25 and 28, which is 28 instead of 32.
    if (segment < 2.0 * kAnchorLength + apart)
        back = std::min(kAnchorLength, std::max(segment / 4.0, (segment - apart) / 2.0));
    const double bx = tx - back * ux;
    const double by = ty - back * uy;
    // A label reaching 7 across the line stays at the usual 320/13, about 24.6; one reaching 40
    // across is pushed out to 43.
    const double away = (first ? 1.0 : -1.0) * std::max(kAnchorWidth, reach + kClearOfLine);
    return {std::trunc(bx + away * -uy), std::trunc(by + away * ux)};
}

// The box of an end label of `line` (index 3 to 6) where its own line puts
// it, moved by `shift`; none when the label shows no text. The offset of a
// label dragged to a place of its own is left out: the labels make way for
// one another where the lines put them, so that a label's place does not
// change when it or another one is dragged, and a dragged label keeps its
// offset from that place.
std::optional<wxRect2DDouble> EndLabelBox(AX_BaseRelationshipShape& line, int index,
                                          const wxRealPoint& shift)
{
    // A label that is not drawn takes no room, so no other label has to make way for it.
    wxShapeRegion* region = line.GetRegion(index);
    if (!region || region->GetFormattedText().empty() || line.GetDisableLabel())
        return std::nullopt;
    const wxRealPoint anchor = line.EndLabelAnchor(index);
    const double width = region->GetWidth();
    const double height = region->GetHeight();
    return wxRect2DDouble(anchor.x + shift.x - width / 2.0, anchor.y + shift.y - height / 2.0,
                          width, height);
}

// The step by which an end label of `line` moves back along its last
// segment, away from the box, and how many steps it may take (up to half
// the segment).
void EndLabelStep(AX_BaseRelationshipShape& line, int index, wxRealPoint& step, int& steps)
{
    constexpr double kStep = 2.0;
    const wxLinePointList* list = line.GetLineControlPoints();
    step = {};
    steps = 0;
    if (!list || list->size() < 2)
        return;
    const std::vector<wxRealPoint> points(list->begin(), list->end());
    // Labels 3 and 4 belong to the first control point, 5 and 6 to the last; the inner point is
    // the neighbour on the same segment.
    const wxRealPoint end = index <= 4 ? points[0] : points.back();
    const wxRealPoint inner = index <= 4 ? points[1] : points[points.size() - 2];
    const double length = std::hypot(inner.x - end.x, inner.y - end.y);
    // Too short to have a useful direction; the step stays zero and the label does not move.
    if (length < 1.0)
        return;
    step = {(inner.x - end.x) / length * kStep, (inner.y - end.y) / length * kStep};
    // On a segment of 100 the label may go back 50, which is 25 steps of 2.
    steps = static_cast<int>(length / 2.0 / kStep);
}

// How far an end label of `line` moves so that it stands clear of the end
// labels of the lines before it that end at the same box (in the order the
// box lists its lines); the first line's labels stay where their own line
// puts them. Lines that end side by side would otherwise have their texts
// at that box stand on each other.
wxRealPoint EndLabelShift(AX_BaseRelationshipShape& line, int index)
{
    if (index < 3 || index > 6)
        return {};
    wxShape* box = index <= 4 ? line.GetFrom() : line.GetTo();
    if (!box || box->GetLines().size() < 2)
        return {};
    // The boxes of the labels settled so far, in the order of the box's line list. They are worked
    // out anew on each call and not stored, so the answer does not depend on which line is drawn
    // first.
    std::vector<wxRect2DDouble> placed;
    for (wxLineShape* other : box->GetLines()) {
        auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(other);
        if (!relationship || !relationship->IsShown())
            continue;
        const bool self = relationship == &line;
        // A line that starts and ends at the same box is handled twice, once for the labels of
        // each end.
        for (const int end : {3, 5}) {
            if ((end == 3 ? relationship->GetFrom() : relationship->GetTo()) != box)
                continue;
            for (const int label : {end, end + 1}) {
                std::optional<wxRect2DDouble> at = EndLabelBox(*relationship, label, {});
                if (!at)
                    continue;
                wxRealPoint moved;
                wxRealPoint shift;
                wxRealPoint step;
                int steps = 0;
                EndLabelStep(*relationship, label, step, steps);
                // The comparisons are strict: two labels whose edges just touch count as clear of
                // each other.
                const auto clear = [&placed](const wxRect2DDouble& rect) {
                    return std::none_of(placed.begin(), placed.end(),
                                        [&rect](const wxRect2DDouble& other) {
                                            return rect.m_x < other.m_x + other.m_width &&
                                                   other.m_x < rect.m_x + rect.m_width &&
                                                   rect.m_y < other.m_y + other.m_height &&
                                                   other.m_y < rect.m_y + rect.m_height;
                                        });
                };
                // Whole units, as the anchors are.
                for (int taken = 0; taken < steps && !clear(*at); ++taken) {
                    // The exact sum is kept and only the shift is truncated. Three steps of 1.41
                    // make 4.23 and a shift of 4; truncating each step would have given 3.
                    moved.x += step.x;
                    moved.y += step.y;
                    shift = {std::trunc(moved.x), std::trunc(moved.y)};
                    at = EndLabelBox(*relationship, label, shift);
                }
                // The asked label has been reached with the labels before it in place. When the
                // steps ran out first, this is the farthest shift allowed, even if some overlap
                // remains.
                if (self && label == index)
                    return shift;
                // Another label, or this line's label before the asked one: its final box blocks
                // the ones that follow.
                placed.push_back(*at);
            }
        }
        // Lines listed after this one make way for it, not the other way round.
        if (self)
            break;
    }
    // Reached when the asked label has no text or the line is hidden.
    return {};
}

// A class or interface box shown as its icon.
bool IsClassIcon(const wxShape* shape, bool interfaceOnly)
{
    // The cast turns a null shape into null as well, so an unattached line end is simply no icon.
    const auto* element = dynamic_cast<const AX_ElementShape*>(shape);
    if (!element || !element->GetIconMode())
        return false;
    const int kind = element->GetSymbolKind();
    return kind == SymbolKind::Interface || (!interfaceOnly && kind == SymbolKind::Class);
}

// The (x, y) of a "(x,y)" pair text; false when it is none.
bool ReadPair(const wxString& text, double& x, double& y)
{
    AX_TagPacker packer;
    // The text is stored under a passing name so that the packer's own pair parser can read it.
    packer.Add("p", text);
    return packer.GetRealPair("p", x, y);
}

} // namespace

AX_BaseRelationshipShape::AX_BaseRelationshipShape()
{
    SetSensitivityFilter(ShapeOp::kClickLeft | ShapeOp::kClickRight | ShapeOp::kDragLeft);
    SetDraggable(true);
    SetArrowSpacing(kArrowSpacing);
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    // Only the starting value for a new line; ReadLayout replaces it with what was stored.
    m_maintainStraightLines = settings && settings->maintStraight;
    SetStyle(GetClassStyle());
    ApplyStyle(GetClassStyle());
    // Cleared last, so that WriteLayout does not store the default colour as one the user chose.
    m_style.SetCustom(false);
    SetLabelFormats();
}

AX_BaseRelationshipShape::~AX_BaseRelationshipShape()
{
    // Without a drawing context the labels are taken off the canvas and deleted, but nothing is
    // erased on screen.
    for (int index = 0; index < kLabelCount; ++index)
        DeleteLabel(index, nullptr);
}

// --- model element ---

bool AX_BaseRelationshipShape::HasModelElement() const
{
    // These two kinds of line stand for no element of the model.
    return m_lineKind != LineKind::NoteLink && m_lineKind != LineKind::NestingLink;
}

MElement* AX_BaseRelationshipShape::GetMetaElement()
{
    // The result is never null. On either failing path m_found is cleared, which is how
    // RebuildText knows to mark the name.
    if (m_metaSave) {
        if (m_savedElement)
            return m_savedElement;
        m_found = false;
        ShowShapeStatus("Warning! cannot find metasave: " + GetElementUuid());
        return &EmptyAssociation();
    }
    if (MElement* element = LookUpElement())
        return element;
    m_found = false;
    return &EmptyAssociation();
}

MAssociationEnd& AX_BaseRelationshipShape::GetSourceEnd()
{
    // Without m_found no lookup is made, so CheckMetaElement has to have run before. Only
    // associations and communication paths have ends; for other kinds the flag is cleared and the
    // shared empty end comes back, which callers should not write to.
    auto* association = dynamic_cast<MAssociation*>(m_found ? LookUpElement() : nullptr);
    if (association && (association->GetKind() == MKind::Association ||
                        association->GetKind() == MKind::CommunicationPath))
        return association->m_end1;
    m_found = false;
    return EmptyAssociationEnd();
}

MAssociationEnd& AX_BaseRelationshipShape::GetTargetEnd()
{
    auto* association = dynamic_cast<MAssociation*>(m_found ? LookUpElement() : nullptr);
    if (association && (association->GetKind() == MKind::Association ||
                        association->GetKind() == MKind::CommunicationPath))
        return association->m_end2;
    m_found = false;
    return EmptyAssociationEnd();
}

void AX_BaseRelationshipShape::FormatConstraints(const MElement& element, wxString& text)
{
    // Shown constraints a and b give {a, a line break and b}; hidden ones add neither text nor
    // line break.
    text = "{";
    bool first = true;
    for (const auto& entry : element.m_constraints) {
        const MConstraint* constraint = entry.item.get();
        if (!constraint || !constraint->m_show)
            continue;
        if (!first)
            text += "\n";
        text += constraint->m_valueText;
        first = false;
    }
    text += "}";
    // Nothing to show: the bare braces are dropped so that the label counts as empty and is not
    // drawn.
    if (text == "{}")
        text.clear();
}

// --- style ---

void AX_BaseRelationshipShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // The font is replaced only when the style has one; colour and pen are taken over in any case.
    if (style.GetFont())
        SetFont(style.GetFont(), 0);
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = m_regions[index].get();
        if (style.GetFont())
            region->SetFont(style.GetFont());
        region->SetColour(style.GetTextColour());
        region->SetActualPen(style.GetPen());
    }
}

wxString AX_BaseRelationshipShape::GetLineColourText() const
{
    if (!m_style.IsCustom())
        return wxString();
    return AX_Settings::FormatColour(m_style.GetLineColour());
}

void AX_BaseRelationshipShape::SetLineColourText(const wxString& text)
{
    const wxString defaultText = AX_Settings::FormatColour(GetDefaultStyle().GetLineColour());
    // Naming the default colour counts as having no colour of its own, so such a line follows the
    // default style again and WriteLayout drops its tag.
    if (!text.empty() && text != defaultText) {
        m_style.SetLineColour(AX_Settings::ParseColour(text, GetDefaultStyle().GetLineColour()));
        m_style.SetCustom(true);
    } else {
        // The whole style goes back to the default here, not just the colour.
        m_style = GetDefaultStyle();
        m_style.SetCustom(false);
    }
}

void AX_BaseRelationshipShape::SetLabelFormats()
{
    for (int index = 0; index < GetNumberOfTextRegions(); ++index)
        m_regions[index]->SetFormatMode(TextFormat::kSizeToContents);
}

// --- copy and equality ---

void AX_BaseRelationshipShape::Copy(wxShape& copy)
{
    AX_MLineShape::Copy(copy);
    auto* target = dynamic_cast<AX_BaseRelationshipShape*>(&copy);
    // The base part is copied by now; a target of another class takes nothing more.
    if (!target)
        return;
    // The handle of a drag belongs to this line's handles, which the copy
    // does not share: they are deleted when this line is deselected.
    target->m_dragHandle = nullptr;
    target->m_segmentDrag = m_segmentDrag;
    target->m_lineKind = m_lineKind;
    target->m_selectInTree = m_selectInTree;
    target->m_fromOffset = m_fromOffset;
    target->m_toOffset = m_toOffset;
    target->m_fromHoriz = m_fromHoriz;
    target->m_toHoriz = m_toHoriz;
    target->m_style = m_style;
}

bool AX_BaseRelationshipShape::IsEqual(const AX_MLineShape& other) const
{
    // The drag handle and the segment drag state are left out: they belong to a running mouse
    // action, not to what the line is.
    const auto* line = dynamic_cast<const AX_BaseRelationshipShape*>(&other);
    return line && AX_MLineShape::IsEqual(other) && m_lineKind == line->m_lineKind &&
           m_selectInTree == line->m_selectInTree && m_fromOffset == line->m_fromOffset &&
           m_toOffset == line->m_toOffset && m_fromHoriz == line->m_fromHoriz &&
           m_toHoriz == line->m_toHoriz && m_style == line->m_style;
}

// --- texts and labels ---

void AX_BaseRelationshipShape::RebuildText()
{
    wxShapeCanvas* canvas = GetCanvas();
    // Text is measured with the canvas's drawing context, so without a canvas the labels keep
    // their old sizes.
    if (!canvas)
        return;
    ShapeCanvasDC dc(canvas);
    RebuildText(dc);
}

void AX_BaseRelationshipShape::RebuildText(wxDC& dc)
{
    // Comes first because it settles m_found for the current element; GetMetaElement can still
    // clear it afterwards.
    CheckMetaElement();
    MElement* element = GetMetaElement();
    const wxString stereotype =
        element->m_stereotype.empty() ? wxString() : "<<" + element->m_stereotype + ">>";
    wxString name = element->GetName();
    // Marks a line whose model element could not be found.
    if (!m_found)
        name += " (M)";
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = m_regions[index].get();
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        // Region 0 takes the stereotype and region 1 the name; the others are emptied, which also
        // clears texts left from before.
        region->SetText(index == 0 ? stereotype : index == 1 ? name : wxString());
    }
    // A second pass, after all the texts are set, breaks them into lines and gives the regions the
    // sizes the label places depend on.
    for (int index = 0; index < GetNumberOfTextRegions(); ++index)
        FormatText(dc, index == 0 ? stereotype : index == 1 ? name : wxString(), index);
}

bool AX_BaseRelationshipShape::GetMiddleSegmentCentre(double* x, double* y) const
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (points.size() < 2)
        return false;
    // Two or three points give segment 0, four or five give segment 1. With an even number of
    // points that is the true middle segment, with an odd number the one just before the middle
    // point.
    const size_t n = points.size() / 2 - 1;
    *x = (points[n].x + points[n + 1].x) / 2.0;
    *y = (points[n].y + points[n + 1].y) / 2.0;
    return true;
}

void AX_BaseRelationshipShape::GetLabelPosition(int index, double* x, double* y)
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    // The outputs stay untouched in this case, which is why the callers start theirs at 0.
    if (index < 0 || index >= kLabelCount || points.size() < 2)
        return;
    // The name stands on the middle of the segment, the stereotype 20 above it and label 2 30
    // below.
    if (index <= 2) {
        GetMiddleSegmentCentre(x, y);
        if (index == 0)
            *y -= kLabelAbove;
        else if (index == 2)
            *y += kLabelBelow;
        return;
    }
    const wxRealPoint chosen = EndLabelAnchor(index);
    // The anchor depends on this line alone; the shift adds the room other lines at the same box
    // need.
    const wxRealPoint shift = EndLabelShift(*this, index);
    *x = chosen.x + shift.x;
    *y = chosen.y + shift.y;
}

wxRealPoint AX_BaseRelationshipShape::EndLabelAnchor(int index)
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (index < 3 || index >= kLabelCount || points.size() < 2)
        return {};
    // The size the label's text takes (a region without text takes none).
    wxShapeRegion* region = GetRegion(index);
    // Regions without text may still carry a size, which must not push the anchor away from the
    // line.
    const bool shown = region && !region->GetFormattedText().empty();
    const double width = shown ? region->GetWidth() : 0.0;
    const double height = shown ? region->GetHeight() : 0.0;
    // The two ends are seen in opposite directions, from the inner point outwards, so the sides
    // are swapped at one of them. On a line running to the right, labels 3 and 5 come out above it
    // and 4 and 6 below.
    const bool first = index == 3 || index == 6;
    return index <= 4
               ? AnchorSide(points[1], points[0], first, width, height)
               : AnchorSide(points[points.size() - 2], points.back(), first, width, height);
}

wxRealPoint AX_BaseRelationshipShape::LabelCentre(int index)
{
    double offsetX = 0.0;
    double offsetY = 0.0;
    // The dragged offset is added to the place worked out from the line, so a moved label follows
    // when the line changes.
    if (wxShapeRegion* region = GetRegion(index))
        region->GetPosition(&offsetX, &offsetY);
    double x = 0.0;
    double y = 0.0;
    GetLabelPosition(index, &x, &y);
    return wxRealPoint(offsetX + x, offsetY + y);
}

wxLabelShape* AX_BaseRelationshipShape::OnCreateLabelShape(wxLineShape* line,
                                                           wxShapeRegion* region, double w,
                                                           double h)
{
    return new wxLabelShape(line, region, w, h);
}

void AX_BaseRelationshipShape::DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y)
{
    if (!region || GetDisableLabel())
        return;
    double offsetX = 0.0;
    double offsetY = 0.0;
    region->GetPosition(&offsetX, &offsetY);
    const double centreX = offsetX + x;
    const double centreY = offsetY + y;
    if (region->GetFormattedText().empty())
        return;
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(*region->GetActualColourObject());
    AX_Settings* settings = AX_Settings::Current();
    // An export has a white ground, whatever background colour the user has set for the diagram.
    dc.SetTextBackground(IsExportMode() || !settings
                             ? *wxWHITE
                             : settings->GetColour(AX_Settings::kBackgroundColour));
    oglDrawFormattedText(dc, region->GetFormattedText(), centreX, centreY, region->GetWidth(),
                         region->GetHeight(), region->GetFormatMode());
}

void AX_BaseRelationshipShape::OnDrawContents(wxDC& dc)
{
    // The static flag also stops a nested call while another line is drawing its labels, so it has
    // to be cleared on the way out below.
    if (s_drawingContents || !GetDrawHandles() || GetDisableLabel())
        return;
    s_drawingContents = true;
    if (m_brush)
        dc.SetBrush(*m_brush);
    for (int index = 0; index < kLabelCount; ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (!region)
            continue;
        double x = 0.0;
        double y = 0.0;
        GetLabelPosition(index, &x, &y);
        DrawRegion(dc, region, x, y);
    }
    s_drawingContents = false;
}

void AX_BaseRelationshipShape::DeleteLabel(int index, wxDC* dc)
{
    wxLabelShape* label = m_labelObjects[index];
    if (!label)
        return;
    // The order matters: deselecting and erasing need a living label that is still on its canvas,
    // and the canvas must have let go of it before it is deleted. Clearing the slot makes a second
    // call harmless.
    label->Select(false, dc);
    if (dc && m_canvas)
        label->Erase(*dc);
    if (m_canvas)
        label->RemoveFromCanvas(m_canvas);
    delete label;
    m_labelObjects[index] = nullptr;
}

void AX_BaseRelationshipShape::Select(bool select, wxDC* dc)
{
    // Selecting a selected line again would throw its label shapes away and build them anew.
    if (Selected() == select)
        return;
    // The qualified call goes straight to wxShape, past any override in the line classes between,
    // as the labels are handled here.
    wxShape::Select(select, dc);
    if (select) {
        // An export draws the texts but needs no label shapes to drag.
        if (IsExportMode())
            return;
        for (int index = 0; index < kLabelCount; ++index) {
            wxShapeRegion* region = GetRegion(index);
            if (!region || region->GetFormattedText().empty())
                continue;
            // A label still in the slot goes first, since its pointer is about to be overwritten.
            DeleteLabel(index, nullptr);
            wxLabelShape* label =
                OnCreateLabelShape(this, region, region->GetWidth(), region->GetHeight());
            m_labelObjects[index] = label;
            // A derived line may return no shape for a region; the slot is then empty and the
            // other loops skip it.
            if (!label)
                continue;
            if (m_canvas)
                label->AddToCanvas(m_canvas, this);
            label->Show(true);
            // Its place is worked out only when it is drawn here: Select All
            // selects every line without a drawing context.
            if (dc) {
                const wxRealPoint centre = LabelCentre(index);
                label->Move(*dc, centre.x, centre.y);
                label->Draw(*dc);
            }
        }
        return;
    }
    for (int index = 0; index < kLabelCount; ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (!region)
            continue;
        // A label without text erases nothing: its place is not worked out.
        if (dc && !m_disableLabel && !region->GetFormattedText().empty()) {
            double x = 0.0;
            double y = 0.0;
            GetLabelPosition(index, &x, &y);
            // The drawn text is erased while the region's place can still be compared with the
            // screen; the label shape over it goes next.
            EraseRegion(*dc, region, x, y);
        }
        DeleteLabel(index, dc);
    }
}

// --- drawing ---

void AX_BaseRelationshipShape::OnDraw(wxDC& dc)
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (points.empty())
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // The points are rounded to whole units: 10.6 becomes 11 and 10.4 becomes 10.
    std::vector<wxPoint> whole;
    whole.reserve(points.size());
    for (const wxRealPoint& point : points)
        whole.emplace_back(static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5));
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    // Realizing an interface shown as a lollipop is drawn solid.
    if (m_lineKind == LineKind::Realization && IsClassIcon(m_to, false))
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawLines(static_cast<int>(whole.size()), whole.data());
    // A device context leaves out the last point of a line, so it is set separately.
    dc.DrawPoint(whole.back());
    // Arrow heads keep a solid outline even when the line itself is dashed.
    if (m_pen && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    DrawArrows(dc);
}

void AX_BaseRelationshipShape::DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset,
                                         bool proportionalOffset)
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (points.size() < 2 || !arrow)
        return;
    // Only the triangle is left out at an interface icon; other arrow heads on the same line are
    // still drawn.
    if (m_lineKind == LineKind::Realization && arrow->GetType() == kRealizationArrowType &&
        IsClassIcon(m_to, true))
        return;
    wxRealPoint start;
    wxRealPoint tip;
    // The arrow head looks from start to tip. End 0 is the first point, end 1 the last, and end 2
    // the middle of the last segment.
    switch (arrow->GetArrowEnd()) {
    case 0:
        start = points[1];
        tip = points[0];
        break;
    case 1:
        start = points[points.size() - 2];
        tip = points.back();
        break;
    case 2:
        start = points[points.size() - 2];
        tip = {(start.x + points.back().x) / 2.0, (start.y + points.back().y) / 2.0};
        break;
    default:
        return;
    }
    double offset = xOffset;
    if (proportionalOffset) {
        const double dx = tip.x - start.x;
        const double dy = tip.y - start.y;
        // A proportional offset of 0.25 on a stretch of 80 sets the head 20 back from the tip. For
        // end 2 the stretch is half the segment, as the tip is its middle.
        offset = xOffset * std::sqrt(dx * dx + dy * dy);
    }
    double anchorX = 0.0;
    double anchorY = 0.0;
    oglGetPointOnLine(start.x, start.y, tip.x, tip.y, offset, &anchorX, &anchorY);
    double shiftX = 0.0;
    double shiftY = 0.0;
    // Moves the head at right angles to the line. On a horizontal line theta is 0, so an offset of
    // 5 gives a shift of (0, -5), which is upwards.
    if (arrow->GetYOffset() != 0.0 && !m_ignoreArrowOffsets) {
        const double d = -arrow->GetYOffset();
        // A vertical line has no slope to divide by, so its angle is given directly.
        const double theta =
            anchorX == start.x ? kPi / 2.0 : std::atan((anchorY - start.y) / (anchorX - start.x));
        shiftX = -d * std::sin(theta);
        shiftY = d * std::cos(theta);
    }
    DrawEndSymbols(dc, arrow, start.x, start.y, start.x, start.y, anchorX, anchorY, shiftX,
                   shiftY);
}

// --- moving and hit testing ---

bool AX_BaseRelationshipShape::OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                                         bool display)
{
    (void)display;
    const double dx = x - oldX;
    const double dy = y - oldY;
    // The bends travel with the ends, so the line keeps its shape.
    if (m_lineControlPoints && (dx != 0.0 || dy != 0.0)) {
        for (wxRealPoint& point : *m_lineControlPoints) {
            point.x += dx;
            point.y += dy;
        }
    }
    if (GetDisableLabel())
        return true;
    for (int index = 0; index < kLabelCount; ++index) {
        wxLabelShape* label = m_labelObjects[index];
        if (!label)
            continue;
        // Erased at its old place before it moves; the new centre already follows from the shifted
        // points above.
        label->Erase(dc);
        const wxRealPoint centre = LabelCentre(index);
        label->Move(dc, centre.x, centre.y);
    }
    return true;
}

void AX_BaseRelationshipShape::OnEndDragLeft(double, double, int, int)
{
    // The handle is not deleted here, the line merely stops referring to it.
    m_dragHandle = nullptr;
}

bool AX_BaseRelationshipShape::HitTest(double x, double y, int* attachment, double* distance)
{
    // Every line of a diagram is asked on each press: the points are read in
    // place, not copied.
    const wxLinePointList* points = m_lineControlPoints.get();
    if (!points || points->empty())
        return false;
    bool inLabel = false;
    // A press on a label counts as a press on the line. Regions without text are passed over
    // before their place is worked out, which is the costly part.
    for (int index = 0; index < kLabelCount && !inLabel; ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (!region || region->GetFormattedText().empty())
            continue;
        const wxRealPoint centre = LabelCentre(index);
        const double cx = centre.x;
        const double cy = centre.y;
        const double halfW = region->GetWidth() / 2.0;
        const double halfH = region->GetHeight() / 2.0;
        inLabel = x > cx - halfW && x < cx + halfW && y > cy - halfH && y < cy + halfH;
    }
    const MPoint at{x, y};
    // With a single point, to is the end at once, so nothing is hit.
    for (auto from = points->begin(), to = std::next(from); to != points->end(); from = to++) {
        const MPoint start{from->x, from->y};
        const MPoint end{to->x, to->y};
        // Inside a label the first segment is accepted at once, and the distance is measured to
        // that segment's middle.
        if (inLabel || IsPointNearSegment(&start, &end, at, kHitTolerance)) {
            const double mx = (start.x + end.x) / 2.0;
            const double my = (start.y + end.y) / 2.0;
            *attachment = 0;
            *distance = std::sqrt((x - mx) * (x - mx) + (y - my) * (y - my));
            return true;
        }
    }
    return false;
}

bool AX_BaseRelationshipShape::GetPerimeterPoint(double, double, double, double, double* x3,
                                                 double* y3)
{
    // A line attached to this one ends at the middle of its middle segment, from whatever side it
    // comes.
    GetMiddleSegmentCentre(x3, y3);
    return true;
}

// --- ends ---

void AX_BaseRelationshipShape::SetEnds(double x1, double y1, double x2, double y2)
{
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    m_lineControlPoints->front() = {x1, y1};
    m_lineControlPoints->back() = {x2, y2};
    // The shape's position is the midpoint between the two ends; bends do not count.
    SetX((x1 + x2) * 0.5);
    SetY((y1 + y2) * 0.5);
}

void AX_BaseRelationshipShape::GetEndPoints(double* fromX, double* fromY, double* toX,
                                            double* toY)
{
    const std::vector<wxRealPoint> points = Points(m_lineControlPoints.get());
    if (points.size() < 2 || !m_from || !m_to)
        return;
    // Each end is aimed at its neighbouring point, which on a line without bends is the other end.
    const wxRealPoint nearFrom = points.size() == 2 ? points.back() : points[1];
    const wxRealPoint nearTo = points.size() == 2 ? points.front() : points[points.size() - 2];
    auto endOn = [this](wxShape* shape, const wxRealPoint& towards, bool horiz, int offset,
                        double* x, double* y) {
        const double cx = shape->GetX();
        const double cy = shape->GetY();
        if (!m_maintainStraightLines) {
            shape->GetPerimeterPoint(cx, cy, towards.x, towards.y, x, y);
        } else if (horiz) {
            // The ray is vertical, so y comes from where it leaves the shape, and x is then fixed
            // at the centre plus the offset: centre 100 and offset 10 give 110. The line thus
            // keeps its place along the side when the other shape moves.
            shape->GetPerimeterPoint(towards.x, cy, towards.x, towards.y, x, y);
            *x = cx + offset;
        } else {
            // The same with the axes changed: x comes from a horizontal ray, y from the centre and
            // the offset.
            shape->GetPerimeterPoint(cx, towards.y, towards.x, towards.y, x, y);
            *y = cy + offset;
        }
    };
    endOn(m_from, nearFrom, m_fromHoriz, m_fromOffset, fromX, fromY);
    endOn(m_to, nearTo, m_toHoriz, m_toOffset, toX, toY);
}

void AX_BaseRelationshipShape::RecomputeEnds()
{
    if (!m_from || !m_to || !m_lineControlPoints)
        return;
    if (m_lineControlPoints->size() > 2)
        Initialise();
    // Each end is aimed at a point that may itself be the other end, which the first pass has just
    // moved; the second pass aims at the new places.
    for (int pass = 0; pass < 2; ++pass) {
        double fromX = 0.0;
        double fromY = 0.0;
        double toX = 0.0;
        double toY = 0.0;
        // Fills in the present ends first, so that values exist even if GetEndPoints returns
        // without setting any.
        GetEnds(&fromX, &fromY, &toX, &toY);
        GetEndPoints(&fromX, &fromY, &toX, &toY);
        SetEnds(fromX, fromY, toX, toY);
    }
}

// --- layout record ---

void AX_BaseRelationshipShape::WriteLayout(MDiagramLine& record)
{
    AX_MLineShape::WriteLayout(record);
    ResetShapeRegionTexts(this);
    record.m_lineKind = m_lineKind;

    // The tag's presence is itself the setting: ReadLayout takes a record without it as a line
    // that is not kept straight, so an old tag has to be removed.
    if (m_maintainStraightLines) {
        AX_TagPacker straight;
        straight.AddBool("fm_horiz", m_fromHoriz);
        straight.AddLong("fm_off", m_fromOffset);
        straight.AddBool("to_horiz", m_toHoriz);
        straight.AddLong("to_off", m_toOffset);
        record.SetTag("straight", straight.Serialize());
    } else {
        record.RemoveTaggedValue("straight");
    }

    if (m_style.IsCustom())
        record.SetTag("linecolor", GetLineColourText());
    else
        record.RemoveTaggedValue("linecolor");

    AX_TagPacker attach;
    // A zero attachment is left out, since ReadLayout starts both from 0.
    if (m_attachmentFrom != 0)
        attach.AddLong("attach_from", m_attachmentFrom);
    if (m_attachmentTo != 0)
        attach.AddLong("attach_to", m_attachmentTo);
    if (attach.GetCount())
        record.SetTag("attach", attach.Serialize());
    else
        record.RemoveTaggedValue("attach");

    AX_TagPacker points;
    int index = 0;
    if (m_lineControlPoints)
        for (const wxRealPoint& point : *m_lineControlPoints)
            points.AddRealPair(wxString::Format("p%d", index++), point.x, point.y);
    // Written even when there are no points, as an empty text, so that points from an earlier save
    // do not stay in the record.
    record.SetTag("controlpoints", points.GetCount() ? points.Serialize() : wxString());

    AX_TagPacker labels;
    bool moved = false;
    for (int region = 0; region < kLabelCount; ++region) {
        wxShapeRegion* shapeRegion = GetRegion(region);
        if (!shapeRegion)
            continue;
        double x = 0.0;
        double y = 0.0;
        shapeRegion->GetPosition(&x, &y);
        // Offsets of zero are packed too, because ReadLayout assigns entries to labels by their
        // order and not by their names.
        labels.AddRealPair(wxString::Format("p%d", region), x, y);
        moved = moved || x != 0.0 || y != 0.0;
    }
    // With no label dragged the tag is dropped altogether.
    if (moved)
        record.SetTag("labels", labels.Serialize());
    else
        record.RemoveTaggedValue("labels");

    // The region texts were reset above, so they are built again for display; without a canvas
    // that waits for a later RebuildText.
    if (wxShapeCanvas* canvas = GetCanvas()) {
        ShapeCanvasDC dc(canvas);
        RebuildText(dc);
    }
}

void AX_BaseRelationshipShape::ReadLayout(const MDiagramLine& record)
{
    AX_MLineShape::ReadLayout(record);
    m_lineKind = record.m_lineKind;

    wxString text;
    if (record.GetTag("straight", text)) {
        m_maintainStraightLines = true;
        // Cleared before parsing, so that nothing of an earlier layout remains for a key the tag
        // does not have.
        m_fromHoriz = false;
        m_toHoriz = false;
        m_fromOffset = 0;
        m_toOffset = 0;
        AX_TagPacker straight;
        straight.Parse(text);
        straight.GetBool("fm_horiz", m_fromHoriz);
        straight.GetInt("fm_off", m_fromOffset);
        straight.GetBool("to_horiz", m_toHoriz);
        straight.GetInt("to_off", m_toOffset);
    } else {
        // A line stored without the tag is never straight, whatever the
        // user's setting for new lines.
        m_maintainStraightLines = false;
    }

    // The default comes first, so a record without a colour also removes a custom one the line had
    // before.
    SetStyle(GetDefaultStyle());
    m_style.SetCustom(false);
    text.clear();
    if (record.GetTag("linecolor", text) && !text.empty())
        SetLineColourText(text);

    m_attachmentFrom = 0;
    m_attachmentTo = 0;
    text.clear();
    if (record.GetTag("attach", text)) {
        AX_TagPacker attach;
        attach.Parse(text);
        attach.GetInt("attach_to", m_attachmentTo);
        attach.GetInt("attach_from", m_attachmentFrom);
    }

    text.clear();
    record.GetTag("controlpoints", text);
    AX_TagPacker points;
    points.Parse(text);
    std::vector<wxRealPoint> read;
    // The entries are taken in stored order, one point for each, and their names are not looked
    // at.
    for (const AX_TagPacker::Entry* entry = points.First(); entry; entry = points.Next()) {
        double x = 0.0;
        double y = 0.0;
        ReadPair(entry->GetValue(), x, y);
        read.emplace_back(x, y);
    }
    // A record without points leaves the present ones in place instead of emptying the line.
    if (!read.empty()) {
        if (!m_lineControlPoints)
            m_lineControlPoints = std::make_unique<wxLinePointList>();
        m_lineControlPoints->assign(read.begin(), read.end());
    }

    text.clear();
    record.GetTag("labels", text);
    AX_TagPacker labels;
    labels.Parse(text);
    int region = 0;
    // Entries beyond the number of labels are ignored, and labels without an entry keep their
    // offset.
    for (const AX_TagPacker::Entry* entry = labels.First(); entry && region < kLabelCount;
         entry = labels.Next(), ++region) {
        double x = 0.0;
        double y = 0.0;
        ReadPair(entry->GetValue(), x, y);
        if (wxShapeRegion* shapeRegion = GetRegion(region))
            shapeRegion->SetPosition(x, y);
    }

    // Done last, when the style is settled, to carry its pen, brush, font and text colour over to
    // the line and its regions.
    ApplyStyle(GetStyle());
}
