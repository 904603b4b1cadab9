/*
 * Turns the typed texts of a timing lifeline into a laid-out drawing. A rebuild parses the states
 * and events texts, grows the box where they need room, fits a time axis to the scanned times and
 * stores offsets in the states and events. Drawing then adds those offsets to the box's current
 * position and parses nothing, so a changed text or size shows properly only after the next
 * rebuild. State lifelines become a step line over rows of labels, value lifelines two lines that
 * cross at the events. The layout record holds the typed texts and not the offsets, so a shape
 * that has been read in needs a rebuild too.
 */
#include "shapes/AX_TimelineShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "platform/CNumber.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(AX_TimelineShape, AX_BoxShape);

namespace {

// The constructor applies this size twice, before and after the region and style are set up; a
// long name can still raise the height through FitToName.
constexpr double kDefaultWidth = 280.0;
constexpr double kDefaultHeight = 100.0;

// The delimiters of the states text, of the event lines and of the fields
// of one event line.
const char* const kStateDelimiters = "\t\r\n,;:";
// Both characters are white space, so the tokenizer runs in its strtok-like mode and skips blank
// lines: they produce no event.
const char* const kLineDelimiters = "\r\n";
// A space ends a field as well, so "NewEvent 0 State1" splits into the name, the time and the
// target state.
const char* const kFieldDelimiters = " \t;:";

// Pixel coordinates from layout values. A value out of any sensible range
// (a time text of 1e308 makes the axis infinite) lands on the edge of the
// range instead of being undefined.
int ClampedInt(double value)
{
    // Clamping lets a NaN through unchanged, and converting it to int is undefined, so it has to
    // be caught first.
    if (std::isnan(value))
        return 0;
    // Both limits fit a 32-bit int, which is what makes the cast defined for huge and infinite
    // values.
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

// v + 0.5 truncated toward zero.
int R(double value)
{
    // 2.4 gives 2 and 2.5 gives 3; below zero the truncation pulls toward zero, so -2.7 becomes
    // -2.2 and then -2.
    return ClampedInt(value + 0.5);
}

// v truncated toward zero.
int T(double value)
{
    return ClampedInt(value);
}

wxFont* SettingsFont(AX_Settings::FontIndex index)
{
    // Without current settings the result is null, which UseFont accepts by leaving the DC's font
    // as it was.
    AX_Settings* settings = AX_Settings::Current();
    return settings ? settings->GetFont(index) : nullptr;
}

void UseFont(wxDC& dc, wxFont* font)
{
    if (font && font->IsOk())
        dc.SetFont(*font);
}

// Measures in the font the DC holds at that moment, so callers select the font they will draw with
// beforehand.
wxSize Extent(const wxDC& dc, const wxString& text)
{
    wxCoord width = 0;
    wxCoord height = 0;
    oglGetTextExtent(dc, text, &width, &height);
    return {width, height};
}

// A time or bound as typed: a number at the start of the text, in the C
// locale whatever the user's locale. Infinite and not-a-number values count
// as no number: they would leave no axis to draw.
bool ReadNumber(const wxString& text, double& value)
{
    size_t consumed = 0;
    const double parsed = CNumber::ParseDoublePrefix(text, consumed);
    // On failure the caller's value stays untouched; callers either test the result or set their
    // own fallback.
    if (consumed == 0 || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The digits typed after the first point of a number, which decide how many
// decimals every time is printed with.
int DigitsAfterPoint(const wxString& text)
{
    // "12.50" has its point at index 2 and a length of 5, so it counts 5 - 2 - 1 = 2; the trailing
    // zero counts too.
    const int point = text.Find('.');
    return point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1;
}

// The clamps that keep a text inside the box.
double KeepInside(double x, double width, double left, double right)
{
    // With edges 0 and 100 and a width of 40, x = -5 moves to 2 and x = 70 moves to 58. The right
    // edge is tested last and wins: a text wider than the box ends 2 before it and sticks out on
    // the left.
    if (x < left)
        x = left + 2.0;
    if (x + width > right)
        x = right - width - 2.0;
    return x;
}

void DrawPolylineWithEnd(wxDC& dc, const std::vector<wxPoint>& points)
{
    // The closing DrawPoint reads the last element, which an empty list does not have. A single
    // point is drawn as a dot without a polyline.
    if (points.empty())
        return;
    if (points.size() > 1)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    // The polyline leaves its last pixel out.
    dc.DrawPoint(points.back());
}

// Tick marks on the axis, on every x divisible by 10 from the axis start up
// to 4 pixels before the axis end.
void DrawTicks(wxDC& dc, int xAxis, int end, double bottom)
{
    // Ticks are 10 pixels apart whatever the time scale; they mark distance and not round times.
    int x = xAxis;
    // The % operator keeps the sign of x, so 10 is added to get a rest from 0 to 9 for an axis
    // left of zero as well: x = -13 gives 7 and moves on to -10, x = 47 gives 7 and moves on to
    // 50.
    const int rest = ((x % 10) + 10) % 10;
    if (rest != 0)
        x += 10 - rest;
    const int top = T(bottom - 3.0);
    const int low = T(bottom + 3.0);
    for (; x < end; x += 10)
        dc.DrawLine(x, top, x, low);
}

} // namespace

// The virtual methods are called with their class name because a constructor runs this class's
// version anyway. Region 0 must exist before ApplyStyle, which sets the font of that region, and
// OnDrawContents later draws the state labels in it.
AX_TimelineShape::AX_TimelineShape()
{
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    SetBrush(wxTRANSPARENT_BRUSH);
    AX_TimelineShape::SetSize(kDefaultWidth, kDefaultHeight, true);
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetName("0");
    region->SetFormatMode(0);
    AddRegion(region);
    AX_TimelineShape::ApplyStyle(AX_TimelineShape::GetDefaultStyle());
    AX_TimelineShape::SetSize(kDefaultWidth, kDefaultHeight, true);
    ClearAttachments();
    SetAttachmentMode(0);
    SetCentreResize(false);
    AX_TimelineShape::FitToName();
}

AX_TimelineShape::~AX_TimelineShape() = default;

void AX_TimelineShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // A style without a font leaves the region's font as it is.
    if (style.GetFont())
        SetFont(style.GetFont(), 0);
}

wxString AX_TimelineShape::FormatValue(double value, int decimals)
{
    // 12.5 prints as "12" with no decimals and as "12.50" with two. The number of decimals comes
    // from the typed times and shown bounds, so the labels of one axis agree in precision.
    if (decimals <= 0)
        return CNumber::Format("%ld", static_cast<long>(std::clamp(std::trunc(value), -1.0e18, 1.0e18)));
    return CNumber::Format("%.*f", decimals, value);
}

void AX_TimelineShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    if (select)
        ShapeShell().SetDocumentation(m_documentation);
}

// The recursive flag is ignored. The height may end up larger than asked for, since FitToName runs
// last, and the offsets and scale of the previous layout stay as they are until RebuildText.
void AX_TimelineShape::SetSize(double width, double height, bool)
{
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    FitToName();
}

// The name is written upward, so its text width takes up box height: a name 120 wide needs 120 +
// 18 = 138, and a box 100 high grows to that. It does not shrink a box that is higher. The centre
// stays in place, so the growth goes half up and half down.
void AX_TimelineShape::FitToName()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    ShapeCanvasDC dc(canvas);
    // Measured in the font the name is drawn with.
    UseFont(dc, SettingsFont(AX_Settings::kBoldFont));
    const double required = Extent(dc, m_name).GetWidth() + kNameMargin;
    if (m_height < required) {
        SetAttachmentSize(m_width, required);
        m_height = required;
    }
}

void AX_TimelineShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

// Appends to m_states, so the caller clears the list first. With a DC and a width it also raises
// that width to the widest name, measured in the DC's current font; the value lifeline passes null
// for both because it has no label column. A space is no delimiter here, so a state's name may
// contain spaces.
void AX_TimelineShape::ParseStates(wxDC* dc, double* widest)
{
    wxStringTokenizer tokens(m_statesText, kStateDelimiters);
    while (tokens.HasMoreTokens()) {
        TimelineState state;
        state.name = tokens.GetNextToken();
        if (dc && widest)
            *widest = std::max(*widest, static_cast<double>(Extent(*dc, state.name).GetWidth()));
        m_states.push_back(state);
    }
    // The last state of the text comes first.
    std::reverse(m_states.begin(), m_states.end());
}

// Appends events in the order of the text and does not sort them by time. A line with fewer fields
// keeps the "N/A" and 0 defaults for the rest, and a line without a time leaves the scanned range
// alone. Because the largest time starts at 0, times of -5 and -3 give a range from -5 to 0.
AX_TimelineShape::EventScan AX_TimelineShape::ParseEvents()
{
    EventScan scan;
    wxStringTokenizer lines(m_eventsText, kLineDelimiters);
    while (lines.HasMoreTokens()) {
        TimelineEvent event;
        wxStringTokenizer fields(lines.GetNextToken(), kFieldDelimiters);
        if (fields.HasMoreTokens())
            event.name = fields.GetNextToken();
        if (fields.HasMoreTokens()) {
            const wxString timeText = fields.GetNextToken();
            scan.decimals = std::max(scan.decimals, DigitsAfterPoint(timeText));
            double time = 0.0;
            // A time that cannot be read counts as 0 and still takes part in the range, so the
            // event stays on the axis.
            if (!ReadNumber(timeText, time))
                time = 0.0;
            event.time = time;
            scan.smallest = std::min(scan.smallest, time);
            scan.largest = std::max(scan.largest, time);
            scan.hadTime = true;
        }
        if (fields.HasMoreTokens())
            event.targetState = fields.GetNextToken();
        m_events.push_back(event);
    }
    return scan;
}

// Needs at least one event, since the margin divides by their number, and m_decimals already set
// from the scan, since the bounds only raise it. Example: four events from 0 to 40 with a share of
// 0.5 get a margin of 40 / 4 * 0.5 = 5, so the axis runs from -5 to 45. On a plot 200 wide the
// scale is 4, and the event at 10 lands at (10 + 5) * 4 = 60.
void AX_TimelineShape::LayOutAxis(EventScan& scan, double labelColumn, double plotWidth,
                                  double marginShare)
{
    m_showMinLabel = false;
    m_showMaxLabel = false;
    if (m_forcedBounds) {
        double bound = 0.0;
        // A bound can widen the range but not cut events off: with a first event at 5 a minimum of
        // 0 is taken and labelled, while a minimum of 8 is ignored and gets no label.
        if (ReadNumber(m_minimumText, bound) && scan.smallest > bound) {
            scan.smallest = bound;
            m_showMinLabel = true;
            m_decimals = std::max(m_decimals, DigitsAfterPoint(m_minimumText));
        }
        if (ReadNumber(m_maximumText, bound) && scan.largest < bound) {
            scan.largest = bound;
            m_showMaxLabel = true;
            m_decimals = std::max(m_decimals, DigitsAfterPoint(m_maximumText));
        }
    }
    m_labelColumnWidth = labelColumn;
    // Taken before the margins are added, so that the labels show the bound itself and not the
    // padded end of the axis.
    m_minLabelValue = scan.smallest;
    m_maxLabelValue = scan.largest;
    double range = scan.largest - scan.smallest;
    // When the times span nothing, the time itself serves as range, and 1 if that is 0 too;
    // otherwise the margin would be 0 and the scale a division by zero. A single event at 0 gets
    // an axis from -0.5 to 0.5 and stands in its middle.
    if (range == 0.0)
        range = scan.smallest;
    if (range == 0.0)
        range = 1.0;
    const double margin = range / static_cast<double>(m_events.size()) * marginShare;
    // A side with a shown bound gets no margin, so that the bound falls exactly on the end of the
    // axis.
    if (!(m_forcedBounds && m_showMinLabel))
        scan.smallest -= margin;
    if (!(m_forcedBounds && m_showMaxLabel))
        scan.largest += margin;
    m_scale = plotWidth / (scan.largest - scan.smallest);
    m_axisMinimum = scan.smallest;
    m_axisMaximum = scan.largest;
    for (TimelineEvent& event : m_events)
        event.xOffset = (event.time - m_axisMinimum) * m_scale;
}

// The lists are emptied first because the parsers append. Labels are measured before the box is
// sized, and the box is sized before rows and axis are placed, since both are shares of the final
// width and height. The early returns leave no states, or events that were not placed on an axis.
void AX_TimelineShape::RebuildText(wxDC& dc)
{
    m_states.clear();
    m_events.clear();
    UseFont(dc, SettingsFont(AX_Settings::kNormalFont));
    if (m_width < kMinWidth || m_height < kMinHeight) {
        m_width = std::max(m_width, kMinWidth);
        m_height = std::max(m_height, kMinHeight);
        SetAttachmentSize(m_width, m_height);
    }
    if (m_lifelineType == kValueLifeline) {
        RebuildValueLifeline();
        return;
    }
    double widest = 0.0;
    ParseStates(&dc, &widest);
    if (m_states.empty())
        return;

    const double rowHeight = Extent(dc, "ABCDE12345").GetHeight();
    const double count = static_cast<double>(m_states.size());
    // Five rows of 16 need 5 * 16 + 30 = 110 in height, and a widest label of 60 needs 29 + 60 +
    // 80 = 169 in width.
    const double minHeight = count * rowHeight + kRowAreaTop;
    const double minWidth = kLabelColumnX + widest + kEventAreaWidth;
    if (m_width < minWidth || m_height < minHeight) {
        m_width = std::max(m_width, minWidth);
        m_height = std::max(m_height, minHeight);
        SetAttachmentSize(m_width, m_height);
    }

    // Rows from the top; a name given twice keeps the row of its first
    // place in the text, which is the later one here.
    const double step = (m_height - kRowAreaTop) / count;
    std::map<wxString, double> rows;
    double offset = 0.0;
    // With a height of 120 and three states a row takes (120 - 30) / 3 = 30, so the offsets are 0,
    // 30 and 60 from the top row down.
    for (TimelineState& state : m_states) {
        state.rowOffset = offset;
        rows[state.name] = offset;
        offset += step;
    }

    EventScan scan = ParseEvents();
    m_decimals = scan.decimals;
    if (!scan.hadTime || m_events.empty())
        return;
    const double labelColumn = widest + kLabelGap;
    // The plot gets what the labels leave, up to the right edge: width 280 and a widest label of
    // 45 give a column of 51 and a plot of 280 - 51 - 29 = 200.
    LayOutAxis(scan, labelColumn, m_width - labelColumn - kLabelColumnX, 0.5);
    for (TimelineEvent& event : m_events) {
        // A target that names no state goes to the foot of the row area, below the last row's
        // start, so the step line still has a place to go.
        auto found = rows.find(event.targetState);
        event.rowOffset = found == rows.end() ? m_height - kRowAreaTop : found->second;
    }
    FitToName();
}

// The states text only decides here whether there is anything to draw. The values shown come
// straight from the initial state and the events' targets, which are not looked up among the
// states.
void AX_TimelineShape::RebuildValueLifeline()
{
    ParseStates(nullptr, nullptr);
    if (m_states.empty())
        return;
    EventScan scan = ParseEvents();
    m_decimals = scan.decimals;
    if (!scan.hadTime || m_events.empty())
        return;
    // No label column; the margin is one whole event spacing, so that the
    // first and last crossings stay clear of the box's edges.
    LayOutAxis(scan, 0.0, m_width - kLabelColumnX, 1.0);
    for (TimelineEvent& event : m_events)
        event.rowOffset = 0.0;
    FitToName();
}

void AX_TimelineShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    // Assigning the contents part also takes the laid-out states, events and scale along. A target
    // of another class receives the box's part and nothing more.
    if (auto* target = wxDynamicCast(&copy, AX_TimelineShape))
        static_cast<AX_TimelineContents&>(*target) = *this;
}

bool AX_TimelineShape::IsEqual(const AX_BoxShape& other) const
{
    const auto* timeline = dynamic_cast<const AX_TimelineShape*>(&other);
    return timeline && AX_BoxShape::IsEqual(other) && m_name == timeline->m_name &&
           m_lifelineType == timeline->m_lifelineType;
}

// The show-events flag is written only when it is off and the bounds only when they are forced;
// ReadLayout depends on that and resets both flags before it looks for the tags.
void AX_TimelineShape::WriteLayout(MDiagramElement& record)
{
    AX_BoxShape::WriteLayout(record);
    record.SetTag("lfname", m_name);
    record.SetTag("lftype", wxString::Format("%d", m_lifelineType));
    record.SetTag("states", m_statesText);
    record.SetTag("events", m_eventsText);
    record.SetTag("initial", m_initialState);
    record.SetTag("unit", m_unit);
    if (!m_showEvents)
        record.SetTag("showevents", "false");
    if (m_forcedBounds) {
        record.SetTag("minx", m_minimumText);
        record.SetTag("maxx", m_maximumText);
    }
    record.SetTag("documentation", m_documentation);
}

void AX_TimelineShape::ReadLayout(const MDiagramElement& record)
{
    AX_BoxShape::ReadLayout(record);
    // A missing tag leaves the text fields as they were, but for these two flags its absence
    // carries meaning, so they return to their defaults first.
    m_showEvents = true;
    m_forcedBounds = false;
    wxString value;
    if (record.GetTag("lfname", value))
        m_name = value;
    if (record.GetTag("lftype", value)) {
        long type = 0;
        if (value.ToLong(&type))
            m_lifelineType = static_cast<int>(type);
    }
    if (record.GetTag("states", value))
        m_statesText = value;
    if (record.GetTag("events", value))
        m_eventsText = value;
    if (record.GetTag("initial", value))
        m_initialState = value;
    if (record.GetTag("unit", value))
        m_unit = value;
    if (record.GetTag("showevents", value))
        m_showEvents = value == "true";
    // The presence of the minimum is what turns forced bounds on; a maximum alone is stored
    // without doing so.
    if (record.GetTag("minx", value)) {
        m_minimumText = value;
        m_forcedBounds = true;
    }
    if (record.GetTag("maxx", value))
        m_maximumText = value;
    if (record.GetTag("documentation", value))
        m_documentation = value;
}

// --- drawing ---

void AX_TimelineShape::OnDraw(wxDC& dc)
{
    // The box is always white, whatever the style's fill.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    if (m_pen)
        dc.SetPen(*m_pen);
    // The shape's position is its centre, so the corner lies half the size up and to the left.
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    dc.DrawRectangle(R(left), R(top), R(m_width), R(m_height));
}

ShapeExtent AX_TimelineShape::GetDrawnExtent()
{
    ShapeExtent extent = AX_BoxShape::GetDrawnExtent();
    // The time labels stand below the box, 4 down, in the small font, each
    // centred on its time: the outermost half a label out to the sides.
    wxCoord width = 0;
    wxCoord height = 0;
    wxFont* font = SettingsFont(AX_Settings::kSmallFont);
    // No DC is at hand here, so a sample text is measured in place of the real labels. If it is 50
    // by 12, the extent grows by 25 on both sides and by 4 + 12 plus the margin below.
    ShapeTextMeasurer::Current().GetTextExtent("00000.000", font ? *font : *wxNORMAL_FONT,
                                               &width, &height);
    extent.bottom += 4.0 + height + kDrawnMargin;
    extent.left -= width / 2.0;
    extent.right += width / 2.0;
    return extent;
}

// Relies on the offsets of the last rebuild. Fonts change on the way, bold for the name, the
// region's own for the state labels and small for everything on the axis, and each must be
// selected before its texts are measured.
void AX_TimelineShape::OnDrawContents(wxDC& dc)
{
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double right = left + m_width;
    const double bottom = top + m_height;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (GetTextColourObject().IsOk())
        dc.SetTextForeground(GetTextColourObject());
    UseFont(dc, SettingsFont(AX_Settings::kBoldFont));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextBackground(*wxWHITE);

    // The name reads upward, centred on the box's vertical middle.
    const int nameWidth = Extent(dc, m_name).GetWidth();
    // Rotated by 90 degrees the text runs up from its starting point, so it starts half its width
    // below the middle: with the centre at 100 and a width of 60 it runs from 130 up to 70.
    dc.DrawRotatedText(":" + m_name, R(left + 5.0), R(GetY() + nameWidth / 2.0), 90.0);
    UseFont(dc, GetFont(0));

    if (m_states.empty())
        return;
    if (m_lifelineType == kValueLifeline) {
        DrawValueLifeline(dc);
        return;
    }
    // A label's top lies 15 + offset below the box's top and the step line of the same row 30 +
    // offset - 6, so the line passes 9 below the top of the label.
    for (const TimelineState& state : m_states)
        dc.DrawText(state.name, R(left + kLabelColumnX), R(top + kRowAreaTop / 2.0 + state.rowOffset));
    if (m_events.empty())
        return;

    UseFont(dc, SettingsFont(AX_Settings::kSmallFont));
    // Truncated once and then used as the base of the events, the ticks and the bound labels, so
    // that they line up.
    const int xAxis = T(left + kLabelColumnX + m_labelColumnWidth);
    const int yRows = T(top + kRowAreaTop);
    const int yLabels = R(bottom + 4.0);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    DrawBoundLabels(dc, xAxis, yLabels);

    // The step line starts on the initial state's row, the first of that
    // name in the text; without one 15 above the bottom edge.
    double level = bottom - 15.0;
    // The list is in reverse order of the text, so walking it backwards meets the names as they
    // were typed.
    for (auto state = m_states.rbegin(); state != m_states.rend(); ++state) {
        if (state->name == m_initialState) {
            level = yRows + state->rowOffset - 6.0;
            break;
        }
    }
    std::vector<wxPoint> points;
    // Two points for an event, plus the start and the closing stretch.
    points.reserve(m_events.size() * 2 + 2);
    points.emplace_back(xAxis, T(level));
    double previousX = xAxis;
    for (const TimelineEvent& event : m_events) {
        const double ex = xAxis + event.xOffset;
        const double ey = yRows + event.rowOffset - 6.0;
        // The line first runs level to the event's x on the old row, then straight up or down to
        // the new one.
        points.emplace_back(T(ex), T(level));
        points.emplace_back(T(ex), T(ey));
        const wxString time = FormatValue(event.time, m_decimals);
        dc.DrawText(time, R(ex - Extent(dc, time).GetWidth() / 2.0 + 1.0), yLabels);
        if (m_showEvents) {
            const double width = Extent(dc, event.name).GetWidth();
            double nameX = ex + 3.0;
            if (nameX + width > right)
                nameX = right - width - 2.0;
            // Just below the line the event leaves.
            dc.DrawText(event.name, R(nameX), R(level));
        }
        previousX = ex;
        level = ey;
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    const int endX = T(GetX() + m_width / 2.0 - 10.0);
    // The last level runs on to 10 before the right edge, unless the last event already lies there
    // or beyond; the line would otherwise turn back.
    if (endX > previousX)
        points.emplace_back(endX, T(level));
    DrawPolylineWithEnd(dc, points);
    // The axis range times the scale is the plot width again, for example 50 * 4 = 200.
    DrawTicks(dc, xAxis, T((m_axisMaximum - m_axisMinimum) * m_scale + xAxis - 4.0), bottom);
}

// Draws and measures in the DC's current font, so both callers select the small font first.
void AX_TimelineShape::DrawBoundLabels(wxDC& dc, double xAxis, int yLabels)
{
    const double left = GetX() - m_width / 2.0;
    const double right = left + m_width;
    double unitShift = 0.0;
    if (m_forcedBounds) {
        if (m_showMinLabel) {
            const wxString text = FormatValue(m_minLabelValue, m_decimals);
            const double width = Extent(dc, text).GetWidth();
            dc.DrawText(text, R(xAxis - width / 2.0 + 1.0), yLabels);
            // Half the label lies left of the axis start, and the unit has to clear it: with the
            // axis at 80, a bound 20 wide and a unit 30 wide, the unit starts at 80 - 30 - 2 - 12
            // = 36.
            unitShift = width / 2.0 + 2.0;
        }
        if (m_showMaxLabel) {
            const wxString text = FormatValue(m_maxLabelValue, m_decimals);
            dc.DrawText(text, R(right - Extent(dc, text).GetWidth() - 2.0), yLabels);
        }
    }
    double unitX = xAxis - Extent(dc, m_unit).GetWidth() - 2.0 - unitShift;
    if (unitX < left)
        unitX = left + 2.0;
    dc.DrawText(m_unit, R(unitX), yLabels);
}

void AX_TimelineShape::DrawValueLifeline(wxDC& dc)
{
    const double left = GetX() - m_width / 2.0;
    const double right = left + m_width;
    const double bottom = GetY() + m_height / 2.0;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (GetTextColourObject().IsOk())
        dc.SetTextForeground(GetTextColourObject());
    UseFont(dc, SettingsFont(AX_Settings::kNormalFont));
    dc.SetBrush(*wxWHITE_BRUSH);

    const double mid = GetY() - 4.0;
    const double upper = mid - 15.0;
    const double lower = mid + 15.0;
    const int xAxis = T(left + kLabelColumnX);
    constexpr double kHalfCrossing = 8.0;
    const int yLabels = R(bottom + 4.0);
    double previousX = xAxis;
    // Holds the value in force up to the next event, beginning with the initial state.
    wxString value = m_initialState;

    UseFont(dc, SettingsFont(AX_Settings::kSmallFont));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawBoundLabels(dc, xAxis, yLabels);

    // The value written centred between two crossings, kept inside the box.
    auto drawValue = [&](double fromX, double toX) {
        const wxSize extent = Extent(dc, value);
        const double x = KeepInside(fromX + (toX - fromX) / 2.0 - extent.GetWidth() / 2.0,
                                    extent.GetWidth(), left, right);
        dc.DrawText(value, R(x), R(mid - extent.GetHeight() / 2.0));
    };

    std::vector<wxPoint> onTop{wxPoint(xAxis, T(upper))};
    std::vector<wxPoint> below{wxPoint(xAxis, T(lower))};
    onTop.reserve(m_events.size() * 2 + 2);
    below.reserve(m_events.size() * 2 + 2);
    for (const TimelineEvent& event : m_events) {
        const double ex = xAxis + event.xOffset;
        // The crossing is 16 wide and centred on the event: at x = 100 the lines leave their
        // levels at 92 and have changed places at 108.
        onTop.emplace_back(T(ex - kHalfCrossing), T(upper));
        onTop.emplace_back(T(ex + kHalfCrossing), T(lower));
        below.emplace_back(T(ex - kHalfCrossing), T(lower));
        below.emplace_back(T(ex + kHalfCrossing), T(upper));
        // The two lists have just changed levels, so their names are exchanged to match. Without
        // this the next stretch would start from the wrong level.
        std::swap(onTop, below);

        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxString time = FormatValue(event.time, m_decimals);
        dc.DrawText(time, R(ex - Extent(dc, time).GetWidth() / 2.0 + 1.0), yLabels);
        // The value stands in the band between the lines and is written on solid white, unlike the
        // time label before it.
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        // Must come before the new value is taken over, because the stretch that ends at this
        // event still shows the old one.
        drawValue(previousX, ex);
        value = event.targetState;
        if (m_showEvents) {
            const double width = Extent(dc, event.name).GetWidth();
            const double x = KeepInside(ex - width / 2.0, width, left, right);
            dc.DrawText(event.name, R(x), R(lower + 2.0));
        }
        previousX = ex;
    }
    const int endX = T(GetX() + m_width / 2.0 - 10.0);
    // With no room left after the last crossing, neither the closing stretch nor the last value is
    // drawn.
    if (T(previousX + kHalfCrossing) < endX) {
        onTop.emplace_back(endX, T(upper));
        below.emplace_back(endX, T(lower));
        drawValue(previousX, endX);
    }
    // The polylines keep their drawing order: the one that started on the
    // upper line first.
    const bool swapped = m_events.size() % 2 == 1;
    // After an odd number of events the names are exchanged: with three events the list that began
    // on the upper line is now called below.
    DrawPolylineWithEnd(dc, swapped ? below : onTop);
    DrawPolylineWithEnd(dc, swapped ? onTop : below);
    DrawTicks(dc, xAxis, T((m_axisMaximum - m_axisMinimum) * m_scale + xAxis - 4.0), bottom);
}
