/*
 * Turns one state type code into a figure, a symbol kind, a model element and a size, with the
 * table of state types as the shared source for the last three. ChangeStateType sits at the
 * centre: SetStateType, Copy and ReadLayout go through it, and it replaces the saved element and
 * sets the icon mode. Drawing, region visibility and layout then branch on that code and mode.
 * Text is rebuilt first, then LayoutCompartments measures the regions and grows the box, and
 * OnDrawContents stacks the same visible regions from the top. Two class styles, one for states
 * and one for invariants, are shared by the shapes.
 */
#include "shapes/AX_StateShape.h"

#include "model/AX_ModelManager.h"
#include "model/MDiagramElement.h"
#include "model/MElementKindChange.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "platform/Prompt.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/geometry.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_StateShape, AX_ElementShape);

namespace {

// One row per state type: its symbol kind, the element it stands for (a
// pseudostate kind, or -1 for a plain state), the element's name and the
// figure's size.
struct StateTypeRow
{
    // The key FindType searches by; it holds the value kept in m_stateType and written to the
    // layout.
    unsigned char type;
    int symbolKind;
    // Zero is a real kind here (the initial state), so tests must compare with 0 and not treat the
    // number as a yes or no.
    int pseudoKind;
    const char* name;
    // For a plain state this is the smallest size it may have; for the other types
    // LayoutCompartments sets it as the exact size.
    double width;
    double height;
};

// A new type needs a row here, or it gets no element. kOldJunction has none on purpose: ReadLayout
// turns 5 into kJunction before the look-up. Both searches take the first match, so type codes and
// pseudostate kinds must stay unique.
const StateTypeRow kStateTypes[] = {
    {AX_StateShape::kInitial, SymbolKind::InitialState, 0, "Initial state", 12.0, 12.0},
    {AX_StateShape::kState, SymbolKind::State, -1, "State", 46.0, 28.0},
    {AX_StateShape::kFinal, SymbolKind::FinalState, 6, "Final state", 18.0, 18.0},
    {AX_StateShape::kShallowHistory, SymbolKind::ShallowHistory, 1, "Shallow history", 17.0,
     17.0},
    {AX_StateShape::kDeepHistory, SymbolKind::DeepHistory, 2, "Deep history", 17.0, 17.0},
    {AX_StateShape::kJunction, SymbolKind::Junction, 7, "Junction", 18.0, 18.0},
    {AX_StateShape::kTerminate, SymbolKind::Terminate, 8, "Terminate", 18.0, 18.0},
    {AX_StateShape::kEntryPoint, SymbolKind::EntryPoint, 9, "Entry point", 18.0, 18.0},
    {AX_StateShape::kExitPoint, SymbolKind::ExitPoint, 10, "Exit point", 18.0, 18.0},
};

// Gives null for a code without a row, such as 0 or 5, so callers must test the result before they
// use it.
const StateTypeRow* FindType(unsigned char type)
{
    for (const StateTypeRow& row : kStateTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Room the texts of a plain state keep: 5 on the left, 3 on the right, and
// both once more around the text box.
constexpr double kTextWidthMargin = 16.0;
// Distance of each text region from the left edge of the box.
constexpr double kRegionLeft = 5.0;
// Used both to draw the box and to find the ends of lines on it; two different values would leave
// lines short of the corner or running into it.
constexpr double kCornerRadius = 10.0;
// A lone name sits this much lower in its band.
constexpr double kLoneNameShift = 6.0;

// The style is built at the first call, so it is ready however early a shape is made. The
// reference can be written to, which is how SetDefaultStyle replaces the style.
AX_Style& StateStyle()
{
    static AX_Style style;
    return style;
}

AX_Style& InvariantStyle()
{
    static AX_Style style;
    return style;
}

// One element serves all the shapes that find none of their own. It is made at the first call and
// kept for the rest of the run, so callers must not delete it.
MElement* PlaceholderState()
{
    static MElement* const placeholder = new MState("ERR");
    return placeholder;
}

wxCoord Round(double value)
{
    return static_cast<wxCoord>(value + 0.5);
}

// A solid pen of the shape pen's colour and the given width; the current one
// stays when the shape pen has no colour.
void SetSolidPen(wxDC& dc, const wxPen* pen, int width)
{
    if (!pen || !pen->IsOk() || !pen->GetColour().IsOk())
        return;
    // The pen list owns the pen and hands out the same one for the same colour and width, so
    // nothing is freed here.
    if (const wxPen* solid = wxThePenList->FindOrCreatePen(pen->GetColour(), width,
                                                           wxPENSTYLE_SOLID))
        dc.SetPen(*solid);
}

// The details text of states and pseudostates (their actions, activities and
// events); empty for any other element.
wxString DetailsOf(const MElement* element)
{
    // A null element is allowed: the cast then gives null and the text is empty.
    const auto* node = dynamic_cast<const MBehaviorNode*>(element);
    return node ? wxString(node->m_actions) : wxString();
}

} // namespace

AX_StateShape::AX_StateShape() : AX_ElementShape(SymbolKind::State, 46.0, 28.0)
{
    SetSize(46.0, 28.0, true);
    // m_stateType already holds its initial value kState, so this makes a plain state element to
    // match the 46 by 28 box.
    SetSavedElement(CreateMetaElement());
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = false;
    m_autosize = false;
    SetStyle(StateStyle());
    // The style in use is the class default, so it is not marked as the shape's own.
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_StateShape::~AX_StateShape() = default;

// --- styles ---

void AX_StateShape::SetDefaultStyle(const AX_Style& style)
{
    // Changes the shared style alone; shapes that already exist are not restyled here.
    StateStyle() = style;
}

void AX_StateShape::SetInvariantStyle(const AX_Style& style)
{
    InvariantStyle() = style;
}

const AX_Style& AX_StateShape::GetStateStyle()
{
    return StateStyle();
}

const AX_Style& AX_StateShape::GetInvariantStyle()
{
    return InvariantStyle();
}

const AX_Style& AX_StateShape::GetClassStyle() const
{
    // The answer follows the invariant flag, so the flag has to be right before code asks for the
    // class style. ReadLayout depends on this.
    return m_invariant ? InvariantStyle() : StateStyle();
}

// Replaces whatever style the shape had, including one set for this shape alone, with the class
// style that fits the new flag.
void AX_StateShape::SetInvariant(bool on)
{
    m_invariant = on;
    const AX_Style& style = on ? InvariantStyle() : StateStyle();
    SetStyle(style);
    m_style.SetCustom(false);
    ApplyStyle(style);
}

// --- type and element ---

unsigned char AX_StateShape::StateTypeOfPseudoState(int subKind)
{
    // The test for 0 or more leaves out the plain state's row, so a kind of -1 gives 0 and not
    // kState. Kind 2 gives kDeepHistory and kind 7 gives kJunction, while kind 3 has no row and
    // gives 0.
    for (const StateTypeRow& row : kStateTypes)
        if (row.pseudoKind >= 0 && row.pseudoKind == subKind)
            return row.type;
    return 0;
}

// Makes a new element for the current type, which the caller takes over; null when the type has no
// row. For kDeepHistory that is a pseudostate of kind 2 named "Deep history".
MElement* AX_StateShape::CreateMetaElement()
{
    const StateTypeRow* row = FindType(m_stateType);
    if (!row)
        return nullptr;
    if (row->pseudoKind < 0)
        return new MState(row->name);
    return new MPseudoState(row->pseudoKind, row->name);
}

void AX_StateShape::SetStateType(unsigned char type)
{
    ChangeStateType(type, true);
}

void AX_StateShape::ChangeStateType(unsigned char type, bool report)
{
    // Set before CreateMetaElement runs, because that reads the type from this field.
    m_stateType = type;
    // Without a row the symbol kind stays as it was and the new element is null, so the shape ends
    // up with no saved element.
    const StateTypeRow* row = FindType(type);
    if (row) {
        m_symbolKind = row->symbolKind;
    } else if (report) {
        Prompt().MessageBox(wxString::Format("Cannot handle type %d", static_cast<int>(type)),
                            "State type error", wxOK | wxCENTRE);
    }
    // Holds the old element until the function returns: its values are still needed for the new
    // one, and it may be freed only after SetSavedElement has put the new one in its place.
    std::unique_ptr<MElement> old(GetSavedElement());
    MElement* created = CreateMetaElement();
    if (created && old) {
        // Everything but what makes the element what it is: the new element
        // stays a state or a pseudostate of its own kind.
        AssignCommon(*created, *old);
        // The actions belong to behaviour nodes, so both elements are cast to that type; if either
        // is something else, the new element keeps the actions it was made with.
        auto* target = dynamic_cast<MBehaviorNode*>(created);
        const auto* source = dynamic_cast<const MBehaviorNode*>(old.get());
        if (target && source)
            target->m_actions = source->m_actions;
    }
    SetSavedElement(created);
    // Only the flag is set: the name label comes with the next drawing. A
    // state keeps its suppressed compartments.
    if (IsPseudoState()) {
        StoreIconMode(true);
    } else {
        // A plain state shows its name in a compartment, so a label left from an earlier type has
        // to go.
        m_iconMode = false;
        DeleteNameLabel();
    }
}

MElement* AX_StateShape::GetStateElement()
{
    // Once a look-up fails the flag is cleared, and later calls go straight to the placeholder
    // until the flag is set again, as CheckMetaElement does.
    if (m_found) {
        if (MElement* element = LookUpElement())
            return element;
    }
    m_found = false;
    return PlaceholderState();
}

bool AX_StateShape::CheckMetaElement()
{
    // In this mode the shape works from its own saved element, so the model is not asked.
    if (m_metaSave) {
        m_found = m_savedElement != nullptr;
        return m_found;
    }
    AX_ModelManager* manager = ShapeModelManager();
    const MElement* element = manager ? manager->FindElement(GetElementUuid()) : nullptr;
    // Either kind is accepted whatever the figure is; the state type is not compared with the
    // element. Without a model manager the element counts as not found.
    m_found = element &&
              (element->GetKind() == MKind::State || element->GetKind() == MKind::PseudoState);
    return m_found;
}

// A type without a row gets the plain state's size, so the layout never works with a size of zero.
void AX_StateShape::GetMinSize(double* width, double* height) const
{
    const StateTypeRow* row = FindType(m_stateType);
    *width = row ? row->width : 46.0;
    *height = row ? row->height : 28.0;
}

void AX_StateShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_StateShape);
    if (!target)
        return;
    // A shape whose type was reported once is not reported again for each
    // copy the undo records make of it.
    target->ChangeStateType(m_stateType, false);
    // Must follow ChangeStateType, which sets the icon mode from the type and would overwrite the
    // copied value.
    target->m_iconMode = m_iconMode;
    target->m_oldBranch = m_oldBranch;
    // The flag is set directly, since SetInvariant would also put the class style over the style
    // of the copy.
    target->m_invariant = m_invariant;
}

// --- drawing ---

void AX_StateShape::OnDraw(wxDC& dc)
{
    // GetX and GetY give the centre of the shape, so the edges lie half the size away on each
    // side.
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // The name label comes with the first drawing; making it lays the figure
    // out and places the label under it.
    if (m_iconMode && !m_nameLabel)
        SetIconMode(true);
    dc.SetBackgroundMode(wxTRANSPARENT);

    auto ellipse = [&dc](double x, double y, double w, double h) {
        oglDrawEllipse(dc, Round(x), Round(y), Round(w), Round(h));
    };
    auto line = [&dc](double x1, double y1, double x2, double y2) {
        dc.DrawLine(Round(x1), Round(y1), Round(x2), Round(y2));
    };
    switch (m_stateType) {
    case kInitial:
        dc.SetBrush(*wxBLACK_BRUSH);
        ellipse(left, top, m_width, m_height);
        break;
    case kFinal:
        dc.SetBrush(*wxWHITE_BRUSH);
        ellipse(left, top, m_width, m_height);
        dc.SetBrush(*wxBLACK_BRUSH);
        // The black disc sits 3 inside the white one: at the usual 18 by 18 it is 12 across and
        // leaves a ring 3 wide.
        ellipse(left + 3.0, top + 3.0, m_width - 6.0, m_height - 6.0);
        break;
    case kShallowHistory:
    case kDeepHistory: {
        dc.SetBrush(*wxWHITE_BRUSH);
        ellipse(left, top, m_width, m_height);
        dc.SetBrush(*wxBLACK_BRUSH);
        // The strokes of the letter are drawn one unit wide, whatever the width of the shape's
        // pen.
        SetSolidPen(dc, m_pen, 1);
        const double x = GetX();
        const double y = GetY();
        // Deep history moves the H two to the left to make room for the star. With the centre at x
        // = 100 the H runs from 95 to 101 and the star from 102 to 106; for shallow history the H
        // runs from 97 to 103.
        const double cx = m_stateType == kDeepHistory ? x - 2.0 : x;
        line(cx - 3.0, top + 4.0, cx - 3.0, bottom - 4.0);
        line(cx + 3.0, top + 4.0, cx + 3.0, bottom - 4.0);
        line(cx - 3.0, top + m_height / 2.0, cx + 3.0, top + m_height / 2.0);
        if (m_stateType == kDeepHistory) {
            // An upright and two diagonals, each 4 high, make the star.
            line(x + 4.0, y - 5.0, x + 4.0, y - 1.0);
            line(x + 2.0, y - 5.0, x + 6.0, y - 1.0);
            line(x + 2.0, y - 1.0, x + 6.0, y - 5.0);
        }
        break;
    }
    case kJunction:
        if (m_oldBranch) {
            dc.SetBrush(*wxWHITE_BRUSH);
            ellipse(left, top, m_width, m_height);
            // The arc would be filled with the current brush, so the brush is made transparent
            // first.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            // The arc runs counterclockwise from 64 to 324 degrees, which leaves a gap of 100
            // degrees on the right, like a letter C.
            dc.DrawEllipticArc(Round(left + 4.0), Round(top + 4.0), Round(m_width - 8.0),
                               Round(m_height - 8.0), 64.0, 324.0);
        } else {
            dc.SetBrush(*wxBLACK_BRUSH);
            ellipse(left, top, m_width, m_height);
        }
        break;
    case kTerminate:
        SetSolidPen(dc, m_pen, 3);
        line(left, top, right, bottom);
        line(left, bottom, right, top);
        // Puts the shape's own pen back, so that the thick one does not stay selected for
        // DrawHighlight.
        if (m_pen)
            dc.SetPen(*m_pen);
        break;
    case kEntryPoint:
    case kExitPoint:
        dc.SetBrush(*wxWHITE_BRUSH);
        ellipse(left, top, m_width, m_height);
        dc.SetBrush(*wxBLACK_BRUSH);
        if (m_stateType == kExitPoint) {
            // The strokes should end at the circle. On a circle 18 across, the diagonal meets the
            // outline 9 - 9 * 0.707, about 2.64, in from the edges, so 2.75 stops just inside it.
            line(left + 2.75, top + 2.75, right - 2.75, bottom - 2.75);
            line(left + 2.75, bottom - 2.75, right - 2.75, top + 2.75);
        }
        break;
    // Plain states come here, and so does a type without a row, which therefore still shows as a
    // box.
    default:
        dc.DrawRoundedRectangle(Round(left), Round(top), Round(m_width), Round(m_height),
                                kCornerRadius);
        break;
    }
    // The cases above leave black, white or transparent brushes selected, so the shape's own comes
    // back before the highlight is drawn.
    if (m_brush)
        dc.SetBrush(*m_brush);
    DrawHighlight(dc);
}

void AX_StateShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    // The small figures have no room for text, so their name is drawn by the label alone.
    if (IsPseudoState()) {
        if (m_nameLabel && m_nameLabel->IsShown())
            m_nameLabel->OnDrawContents(dc);
        return;
    }

    const bool stereotype = IsRegionVisible(kKeywordRegion);
    const bool tags = IsRegionVisible(kTaggedValuesRegion);
    // The compartment may be switched on while the element has no details; it then counts as
    // absent for the name's place and the separator.
    const bool details = IsRegionVisible(kExtraRegion) && !DetailsOf(ShownElement()).empty();
    const double left = GetX() - m_width / 2.0;
    const double right = left + m_width;
    const double bottom = GetY() + m_height / 2.0;
    const int count = GetNumberOfTextRegions();
    double top = GetY() - m_height / 2.0;
    for (int index = 0; index < count; ++index) {
        if (!IsRegionVisible(index))
            continue;
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        if (const wxColour* colour = region->GetActualColourObject())
            dc.SetTextForeground(*colour);
        if (index == kNameRegion && !stereotype && !tags && !details)
            top += kLoneNameShift;
        // The band is cut at the lower edge of the box. Once the edge is reached, the regions that
        // follow get a band of height zero.
        const double bandBottom = std::min(top + RegionBandHeight(index), bottom);
        const double band = bandBottom - top;
        wxShapeTextLines& lines = region->GetFormattedText();
        const int mode = region->GetFormatMode();
        const double centreY = top + band / 2.0;
        // Both calls must get the same box and mode, so that the lines are drawn where they were
        // centred. The box leaves 5 free on each side and 1 above and below.
        oglCentreText(dc, lines, GetX(), centreY, m_width - 10.0, band - 2.0, mode);
        oglDrawFormattedText(dc, lines, GetX(), centreY, m_width - 10.0, band - 2.0, mode);
        bool furtherRegion = false;
        for (int next = index + 1; next < count && !furtherRegion; ++next)
            furtherRegion = IsRegionVisible(next);
        // The separator belongs under the heading part: below the tagged values when they show,
        // otherwise below the name.
        const bool separatorBand =
            index == kTaggedValuesRegion || (index == kNameRegion && !tags);
        // No line is drawn at the very bottom of the box or when there are no details for it to
        // set apart.
        if (separatorBand && bandBottom < bottom && furtherRegion && details && m_pen) {
            dc.SetPen(*m_pen);
            dc.DrawLine(Round(left), Round(bandBottom), Round(right), Round(bandBottom));
        }
        top = bandBottom;
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

bool AX_StateShape::IsRegionVisible(int region) const
{
    if (region < 0 || region >= kRegionCount)
        return false;
    // In icon mode the name is the one region left, but only once its label exists; before that
    // the rules for a plain state apply.
    if (m_iconMode && m_nameLabel)
        return region == kNameRegion;
    // Suppression hides the tagged values and what comes after them. It is tested before the
    // single regions, so it wins over m_extraVisible.
    if (m_compartmentsSuppressed && region >= kTaggedValuesRegion)
        return false;
    switch (region) {
    case kKeywordRegion: {
        const MElement* element = LookUpElement();
        return element && !element->m_stereotype.empty();
    }
    case kNameRegion:
        return true;
    case kFromRegion:
    case kTaggedValuesRegion:
        return AX_ElementShape::IsRegionVisible(region);
    case kExtraRegion:
        return m_extraVisible;
    // Attributes and operations end here: a state does not show these compartments.
    default:
        return false;
    }
}

// --- geometry ---

bool AX_StateShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                      double* y3)
{
    if (m_iconMode) {
        // The small figures are treated as circles of half the width, so the end depends on the
        // centre and on (x2, y2), not on (x1, y1).
        oglFindEndForCircle(m_width / 2.0, GetX(), GetY(), x2, y2, x3, y3);
        return true;
    }
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    // The end is first found on the plain rectangle; the corner test below needs that point.
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    // A point in one of the rounded corners moves onto the corner's arc.
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    const double r = kCornerRadius;
    struct Corner
    {
        // True when the point is closer than the radius to both edges of this corner.
        bool inside;
        double cx;
        double cy;
    };
    // The flags are worked out from the rectangle's point before the loop overwrites it. For a box
    // from (0, 0) to (100, 60), the point (97, 0) is 3 from the right and 0 from the top, so the
    // top right corner applies, with its arc centred at (90, 10).
    const Corner corners[] = {
        {*x3 - left < r && *y3 - top < r, left + r, top + r},
        {right - *x3 < r && *y3 - top < r, right - r, top + r},
        {*x3 - left < r && bottom - *y3 < r, left + r, bottom - r},
        {right - *x3 < r && bottom - *y3 < r, right - r, bottom - r},
    };
    for (const Corner& corner : corners) {
        if (!corner.inside)
            continue;
        // The arc's end is sought from the corner's own centre towards (x2, y2). A point lies in
        // at most one corner of a large enough box, so the search stops here.
        oglFindEndForCircle(r, corner.cx, corner.cy, x2, y2, x3, y3);
        break;
    }
    return true;
}

void AX_StateShape::SetSize(double width, double height, bool recursive)
{
    AX_ElementShape::SetSize(width, height, recursive);
    // The ports are placed by the new size, so this has to come after the base call.
    PlacePorts();
}

void AX_StateShape::OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                               bool display)
{
    AX_ElementShape::OnMovePost(dc, x, y, oldX, oldY, display);
    // An invariant belongs to a lifeline, so it is lined up again after the base has dealt with
    // the move.
    if (m_invariant)
        AX_ObjectShape::AlignToLifeline(this);
}

void AX_StateShape::SnapToParentBorder(bool move, double* x, double* y)
{
    // In this case and when no parent is found, x and y keep the values they came with.
    if (!IsBorderPoint() || m_containerId.empty())
        return;
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    auto* parent = diagram ? dynamic_cast<AX_ElementShape*>(diagram->FindShape(m_containerId))
                           : nullptr;
    if (!parent || parent == this)
        return;
    // Each coordinate falls back on its own, so a caller may give just one of them.
    const double px = x ? *x : GetX();
    const double py = y ? *y : GetY();
    const double cx = parent->GetX();
    const double cy = parent->GetY();
    double borderX = px;
    double borderY = py;
    // The exact comparison keeps the length below from being zero, which would make the division
    // fail.
    if (px == cx && py == cy) {
        // Straight up from the centre when the point gives no direction.
        borderY = cy - parent->GetHeight() / 2.0;
    } else {
        // The far point: on the line from the centre through the point, as
        // far out as the parent is long.
        const double reach = std::max(parent->GetWidth(), parent->GetHeight());
        // The far point has to lie outside the parent. With the parent at (100, 100), 80 by 40,
        // and the point at (110, 100), the length is 10 and the reach 80, so the far point is
        // (180, 100) and the border is met at (140, 100).
        const double length = std::hypot(px - cx, py - cy);
        const double farX = cx + (px - cx) / length * reach;
        const double farY = cy + (py - cy) / length * reach;
        parent->GetPerimeterPoint(cx, cy, farX, farY, &borderX, &borderY);
    }
    if (x)
        *x = borderX;
    if (y)
        *y = borderY;
    if (move) {
        // The limit of zero applies to the shape's position; the values written back through x and
        // y are not limited.
        SetX(std::max(borderX, 0.0));
        SetY(std::max(borderY, 0.0));
        LayoutCompartments();
    }
}

// --- texts and layout ---

void AX_StateShape::RebuildText(wxDC& dc)
{
    // The base rebuild shows the element's extra text in the extra
    // compartment; for the time of the rebuild that is the state's details.
    MElement* element = LookUpElement();
    // Holds the element's real extra text while the details stand in its place, so the element
    // must not be stored or compared until it is put back.
    wxString kept;
    if (element) {
        kept = element->m_extraData;
        element->m_extraData = DetailsOf(element);
    }
    AX_ElementShape::RebuildText(dc);
    // The element is looked up again, and the old pointer is written through only if it is still
    // the shape's element.
    if (element && LookUpElement() == element)
        element->m_extraData = kept;
    // An invariant drawn over a lifeline asks for one repaint of the canvas,
    // which draws the lifeline under it again; no redraw of the whole diagram
    // for each invariant rebuilt.
    if (m_invariant)
        if (wxShapeCanvas* canvas = GetCanvas())
            canvas->Refresh(false);
}

// Sizes the shape from its texts, so the texts must be rebuilt first. A canvas is needed to
// measure them; without one, or without regions, the size stays as it is.
void AX_StateShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    ShapeCanvasDC dc(canvas);
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetMinSize(&minWidth, &minHeight);

    if (IsPseudoState()) {
        // The regions take no room in a small figure, and the size goes back to the table's, so a
        // resize of such a figure does not last.
        for (auto& region : m_regions)
            region->SetSize(0.0, 0.0);
        SetAttachmentSize(minWidth, minHeight);
        m_width = minWidth;
        m_height = minHeight;
        if (m_nameLabel) {
            // The width is reset before fitting so that a shorter name can make the label
            // narrower; the label is then placed by its fitted size.
            m_nameLabel->ResetWidth();
            m_nameLabel->FitToText();
            PlaceNameLabel(dc, m_nameLabel->GetWidth(), m_nameLabel->GetHeight());
        }
        if (m_tagLabel) {
            m_tagLabel->ResetWidth();
            m_tagLabel->FitToText();
            PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
        }
        return;
    }

    // Remembers the place and size from before automatic sizing, to tell at the end whether
    // anything moved.
    const wxRect2DDouble before(GetX(), GetY(), m_width, m_height);
    BeginAutoSize();
    const int count = GetNumberOfTextRegions();
    std::vector<double> widths(static_cast<size_t>(count), 0.0);
    std::vector<double> heights(static_cast<size_t>(count), 0.0);
    // Starting from the present width means that this step can widen the box but not narrow it.
    double neededWidth = m_width;
    double sum = 0.0;
    for (int index = 0; index < count; ++index) {
        const wxShapeRegion* region = GetRegion(index);
        if (!region || !IsRegionVisible(index))
            continue;
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        const wxShapeTextLines& lines = region->GetFormattedText();
        double textWidth = 0.0;
        double textHeight = 0.0;
        if (lines.empty() && (index == kAttributesRegion || index == kOperationsRegion)) {
            textWidth = 1.0;
            textHeight = 5.0;
        } else {
            oglGetCentredTextExtent(dc, lines, 0.0, 0.0, 0.0, 0.0, &textWidth, &textHeight);
        }
        // Bands after this region get 3 more in height, which keeps their text off the band above.
        if (index > kFromRegion)
            textHeight += 3.0;
        widths[static_cast<size_t>(index)] = textWidth;
        heights[static_cast<size_t>(index)] = textHeight;
        // A text 60 wide asks for 76. One 20 wide asks for 36, and the minimum of 46 then decides.
        neededWidth = std::max(neededWidth, textWidth + kTextWidthMargin);
        sum += textHeight;
    }
    const double neededHeight = std::max({m_height, GetBaseHeight() + sum, minHeight});
    neededWidth = std::max(neededWidth, minWidth);
    bool changed = false;
    if (m_width < neededWidth || m_height < neededHeight) {
        SetAttachmentSize(neededWidth, neededHeight);
        m_width = neededWidth;
        m_height = neededHeight;
        changed = true;
    }
    // A second pass is needed because the proportions depend on the final height. Hidden regions
    // kept a height of 0 in the first pass, so they do not push the next region down.
    double top = 0.0;
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        const double height = heights[static_cast<size_t>(index)];
        region->SetSize(widths[static_cast<size_t>(index)] + 3.0, height);
        region->SetPosition(kRegionLeft, top);
        // The share of the box height this region takes: a text 14 high in a box of 28 gets 0.5.
        region->SetProportions(0.0, height / m_height);
        top += height;
    }
    EndAutoSize();
    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
    // The comparison also catches a change of place or size made between BeginAutoSize and
    // EndAutoSize, which the flag does not record.
    if (changed || before != wxRect2DDouble(GetX(), GetY(), m_width, m_height)) {
        // The width and height were set directly and not through SetSize, so the ports have to be
        // placed here.
        PlacePorts();
        if (Selected()) {
            // Selecting anew makes the handles fit the new size.
            Select(false, &dc);
            Select(true, &dc);
        }
        MoveLinks(dc, false);
    }
}

// --- layout record ---

void AX_StateShape::WriteLayout(MDiagramElement& record)
{
    AX_ElementShape::WriteLayout(record);
    record.SetTag("statetype", wxString::Format("%d", static_cast<int>(m_stateType)));
    // The two flags are stored only when set; ReadLayout takes a missing tag as off.
    record.SetTagOrRemove("oldbranch", m_oldBranch ? wxString("1") : wxString());
    record.SetTagOrRemove("invariant", m_invariant ? wxString("1") : wxString());
}

void AX_StateShape::ReadLayout(const MDiagramElement& record)
{
    // Values from before the read must not survive, since a record may lack the tags that would
    // replace them.
    m_autosize = true;
    m_extraVisible = false;
    m_invariant = false;
    wxString text;
    // Read first: the style the element-shape tags read is the invariant's
    // for an invariant.
    if (record.GetTag("invariant", text))
        m_invariant = text == "1";
    AX_ElementShape::ReadLayout(record);

    // Zero stands for "not known" and covers both a missing tag and one that is not a number.
    long type = 0;
    text.clear();
    if (record.GetTag("statetype", text) && !text.ToLong(&type))
        type = 0;
    if (type == kOldJunction)
        type = kJunction;
    // Without a usable tag the type comes from the model's element: a pseudostate of kind 1
    // becomes shallow history, and an element that is no pseudostate becomes a plain state. If
    // there is no element either, the type stays 0 and SetStateType reports it.
    if (type == 0) {
        AX_ModelManager* manager = ShapeModelManager();
        if (const MElement* element = manager ? manager->FindElement(GetElementUuid()) : nullptr) {
            if (const auto* pseudo = dynamic_cast<const MPseudoState*>(element))
                type = StateTypeOfPseudoState(pseudo->m_subKind);
            else
                type = kState;
        }
    }
    // The limits come before the cast because the cast alone would wrap: 258 would turn into 2, a
    // plain state. Limited to 255 it has no row and is reported.
    SetStateType(static_cast<unsigned char>(std::clamp(type, 0L, 255L)));
    m_oldBranch = false;
    // The text still holds an earlier tag's value, so it is emptied before it is used again.
    text.clear();
    if (record.GetTag("oldbranch", text))
        m_oldBranch = text == "1";
}
