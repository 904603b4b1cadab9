/*
 * Draws a part as a box and lays out the texts inside it. The texts have two sources: the
 * attribute found through GetPartElement, and m_values, which belongs to the shape and travels in
 * its layout record. RebuildText and LayoutCompartments copy the multiplicity from the attribute
 * into m_multiplicity, and the sizing, visibility and drawing methods read that copy, so it must
 * be refreshed before they run. OnDraw paints the border and OnDrawContents the texts; both share
 * one flag that stops them from being entered again while either is running.
 */
#include "shapes/AX_PartShape.h"

#include "model/MAttribute.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(AX_PartShape, AX_ElementShape);

namespace {

constexpr double kMultiplicityLine = 14.0;
// Taken twice, and the two must agree: LayoutCompartments reserves it in m_extraHeight, and
// OnDrawContents moves down by it after the separator line.
constexpr double kSeparatorRoom = 4.0;
constexpr double kTopMargin = 4.0;

// Drawing one part may draw another (inner shapes and ports are drawn with
// their owner); a nested call returns at once.
bool g_drawing = false;

// Clears the flag however the scope is left. It is created after g_drawing was found false, so an
// inner call cannot clear the flag of the outer one.
class DrawingGuard
{
public:
    DrawingGuard() { g_drawing = true; }
    ~DrawingGuard() { g_drawing = false; }
    DrawingGuard(const DrawingGuard&) = delete;
    DrawingGuard& operator=(const DrawingGuard&) = delete;
};

// One attribute shared by the part shapes that have no usable element. It is for reading: a change
// made through one shape would show in the others. noUuid lives until the lambda returns, so it
// covers the construction.
MAttribute* PlaceholderAttribute()
{
    static const std::unique_ptr<MAttribute> placeholder = [] {
        AutoUuidOff noUuid;
        return std::make_unique<MAttribute>(wxString());
    }();
    return placeholder.get();
}

} // namespace

AX_PartShape::AX_PartShape()
    : AX_ElementShape(SymbolKind::Part, kDefaultWidth, kDefaultHeight)
{
    // A new part starts with an attribute of its own, so it has an element before it is tied to
    // one in the model.
    SetSavedElement(CreateMetaElement());
    m_iconMode = false;
    m_operationsVisible = false;
    m_extraVisible = false;
    m_iconModeOption = false;
}

AX_PartShape::~AX_PartShape() = default;

MElement* AX_PartShape::CreateMetaElement()
{
    return new MAttribute(wxString());
}

MAttribute* AX_PartShape::GetPartElement()
{
    MElement* element = LookUpElement();
    if (element && element->GetKind() == MKind::Attribute)
        return static_cast<MAttribute*>(element);
    m_found = false;
    return PlaceholderAttribute();
}

void AX_PartShape::RebuildText(wxDC& dc)
{
    // Comes before the base class call so that IsRegionVisible and GetMinSize see the current
    // multiplicity if the base asks them.
    m_multiplicity = GetPartElement()->m_multiplicity;
    AX_ElementShape::RebuildText(dc);
}

void AX_PartShape::AdjustNameText(wxString& name)
{
    if (!m_showType)
        return;
    // A name "engine" with type text "Motor" becomes "engine : Motor"; with an empty type the name
    // stays as it is.
    const wxString& type = GetPartElement()->m_typeText;
    if (!type.empty())
        name += " : " + type;
}

void AX_PartShape::GetAttributesText(wxString& text, bool compact)
{
    text = compact ? wxString() : m_values;
}

void AX_PartShape::GetMinSize(double* width, double* height) const
{
    *width = kDefaultWidth;
    *height = kDefaultHeight;
    wxShapeCanvas* canvas = GetCanvas();
    if (m_multiplicity.empty() || !canvas)
        return;
    // Measured in the context's own font, not the small one it is drawn in.
    ShapeCanvasDC dc(canvas);
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    // Widens the box to the text plus 3: a text 60 wide asks for 63, while one 40 wide leaves the
    // default 46. The height stays at 28.
    dc.GetTextExtent(m_multiplicity, &textWidth, &textHeight);
    *width = std::max(*width, textWidth + 3.0);
}

bool AX_PartShape::IsRegionVisible(int region) const
{
    switch (region) {
    // The template region stands for the multiplicity here. OnDrawContents leaves it out of its
    // loop and draws that text itself in the corner.
    case kTemplateRegion:
        return !m_multiplicity.empty();
    case kKeywordRegion: {
        const MElement* element = LookUpElement();
        return element && !element->m_stereotype.empty();
    }
    case kNameRegion:
        return true;
    case kTaggedValuesRegion:
        return m_taggedValuesVisible && !m_noTaggedValues && !IsCompactDisplay();
    case kAttributesRegion:
        return m_attributesVisible && !IsCompactDisplay();
    case kOperationsRegion:
        return m_operationsVisible;
    case kExtraRegion:
        return m_extraVisible;
    default:
        return false;
    }
}

void AX_PartShape::LayoutCompartments()
{
    m_extraHeight = 0;
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    {
        // Erases the box at its old size before the layout may change it; the inner scope ends
        // this device context before the base class starts its work.
        ShapeCanvasDC dc(canvas);
        Erase(dc);
    }
    if (!m_values.empty())
        m_extraHeight += static_cast<int>(kSeparatorRoom);
    m_multiplicity = GetPartElement()->m_multiplicity;
    AX_ElementShape::LayoutCompartments();
}

void AX_PartShape::OnDraw(wxDC& dc)
{
    if (g_drawing)
        return;
    DrawingGuard guard;
    if (m_pen) {
        dc.SetPen(*m_pen);
        // The dash takes the pen's colour at width 1. The plain pen is set again before
        // DrawHighlight.
        if (!GetPartElement()->m_composite)
            dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SHORT_DASH));
    }
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
    if (m_pen)
        dc.SetPen(*m_pen);
    DrawHighlight(dc);
}

void AX_PartShape::OnDrawContents(wxDC& dc)
{
    if (g_drawing)
        return;
    DrawingGuard guard;
    const int count = GetNumberOfTextRegions();
    // The equal share of the height, for a region whose own proportion is negative. With no
    // regions it is 0, which avoids a division by zero.
    const double share = count > 0 ? 1.0 / count : 0.0;
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);

    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    const double bottom = top + m_height;
    double current = top + kTopMargin;
    if (!m_multiplicity.empty())
        current += kMultiplicityLine;
    for (int index = 0; index < count; ++index) {
        if (!IsRegionVisible(index) || index == kTemplateRegion || index > kAttributesRegion)
            continue;
        if (index == kAttributesRegion) {
            if (m_values.empty() || current >= bottom)
                continue;
            const int lineY = oglRound(current + kSeparatorRoom / 3.0);
            dc.DrawLine(oglRound(left), lineY, oglRound(left + m_width), lineY);
            current += kSeparatorRoom;
        }
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        dc.SetTextForeground(*region->GetActualColourObject());
        double proportionX = 0.0;
        double proportionY = -1.0;
        region->GetProportion(&proportionX, &proportionY);
        const double band = m_height * (proportionY < 0.0 ? share : proportionY);
        // A band is cut off at the lower edge. With the centre at y 100 and height 28 the box
        // spans 86 to 114; a multiplicity moves the first band to 104, so a proportion of 0.5 asks
        // for 14 and gets 10, with its text centred on 109.
        const double bandBottom = std::min(current + band, bottom);
        wxShapeTextLines& lines = region->GetFormattedText();
        const int mode = region->GetFormatMode();
        const double centreY = current + (bandBottom - current) / 2.0;
        oglCentreText(dc, lines, GetX(), centreY, m_width - 6.0, band - 2.0, mode);
        oglDrawFormattedText(dc, lines, GetX(), centreY, m_width - 6.0, band - 2.0, mode);
        current = bandBottom;
    }

    if (!m_multiplicity.empty()) {
        AX_Settings* settings = AX_Settings::Current();
        if (wxFont* font = settings ? settings->GetFont(AX_Settings::kSmallFont) : nullptr)
            dc.SetFont(*font);
        dc.SetTextForeground(*wxBLACK);
        wxCoord textWidth = 0;
        wxCoord textHeight = 0;
        dc.GetTextExtent(m_multiplicity, &textWidth, &textHeight);
        dc.DrawText(m_multiplicity, static_cast<wxCoord>(left + m_width - textWidth - 2.0),
                    static_cast<wxCoord>(top + kTopMargin));
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

void AX_PartShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_PartShape);
    if (!target)
        return;
    target->m_showType = m_showType;
    target->m_values = m_values;
    target->m_multiplicity = m_multiplicity;
}

bool AX_PartShape::IsEqual(const AX_MShape& other) const
{
    // The multiplicity is left out of the comparison because it is a copy of the element's text,
    // not a property of the shape.
    const auto* part = wxDynamicCast(&other, AX_PartShape);
    return part && AX_ElementShape::IsEqual(other) && m_showType == part->m_showType &&
           m_values == part->m_values;
}

void AX_PartShape::WriteLayout(MDiagramElement& record)
{
    AX_ElementShape::WriteLayout(record);
    record.SetTag("showtype", m_showType ? "true" : "false");
    record.SetTag("values", m_values);
}

void AX_PartShape::ReadLayout(const MDiagramElement& record)
{
    AX_ElementShape::ReadLayout(record);
    wxString text;
    // A missing tag leaves the member as it was. A text other than exactly "true" turns the type
    // off.
    if (record.GetTag("showtype", text))
        m_showType = text == "true";
    if (record.GetTag("values", text))
        m_values = text;
}
