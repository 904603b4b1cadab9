/*
 * Sizes and paints a folder-shaped box from texts prepared beforehand. RebuildText composes the
 * tab's text and width, and LayoutCompartments then measures the regions, enlarges the box and
 * stores each region's share of the height. OnDraw and OnDrawContents work from these stored
 * values, so a changed name or stereotype appears only after RebuildText. Layout measures on the
 * canvas and does nothing without one. GetPerimeterPoint relies on the same tab width, so that
 * connected lines end on the drawn outline.
 */
#include "shapes/AX_PackageShape.h"

#include "model/MDiagramElement.h"
#include "model/MPackage.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_PackageShape, AX_ElementShape);

namespace {

// The size a newly made package gets, larger than the minimum of 62 by 48 that layout enforces.
constexpr double kNewWidth = 80.0;
constexpr double kNewHeight = 120.0;
// Room the tab's text needs besides itself.
constexpr double kTabTextMargin = 16.0;
// A global package keeps this much height for the word "global".
constexpr double kGlobalHeight = 24.0;
// The tab is drawn one unit taller than its height and the body begins one
// unit above it, so that the body's top edge covers the tab's bottom.
constexpr double kTabOverlap = 1.0;

// The room a visible region's lines take in the dc; a thin band for an empty
// attribute or operation region, nothing for a hidden one.
bool MeasurePackageRegion(const AX_ElementShape& shape, wxDC& dc, int index, double* width,
                          double* height)
{
    *width = 0.0;
    *height = 0.0;
    // For a missing or hidden region the result is false and both sizes are 0, which the second
    // layout pass relies on when it stores them. The dc is left with the region's font selected.
    const wxShapeRegion* region = shape.GetRegion(index);
    if (!region || !shape.IsRegionVisible(index))
        return false;
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    const wxShapeTextLines& lines = region->GetFormattedText();
    if (lines.empty() && (index == AX_ElementShape::kAttributesRegion ||
                          index == AX_ElementShape::kOperationsRegion)) {
        *width = 1.0;
        *height = 5.0;
    } else {
        oglGetCentredTextExtent(dc, lines, 0.0, 0.0, 0.0, 0.0, width, height);
    }
    return true;
}

// With a null font the text is measured in whatever font the dc has at that moment, so the result
// then depends on earlier calls.
double TextWidth(wxDC& dc, const wxFont* font, const wxString& text)
{
    if (font)
        dc.SetFont(*font);
    wxCoord width = 0;
    wxCoord height = 0;
    oglGetTextExtent(dc, text, &width, &height);
    return width;
}

} // namespace

// The style lives inside the function, so it is built on first use and doesn't depend on the order
// in which static objects of the program are set up.
AX_Style& AX_PackageShape::ClassStyle()
{
    static AX_Style style;
    return style;
}

// The constructor reads this style, so it has to be set before the packages that should start with
// it are made.
void AX_PackageShape::SetDefaultStyle(const AX_Style& style)
{
    ClassStyle() = style;
}

const AX_Style& AX_PackageShape::GetClassStyle() const
{
    return ClassStyle();
}

AX_PackageShape::AX_PackageShape() : AX_ElementShape(SymbolKind::Package, kMinWidth, kMinHeight)
{
    SetSavedElement(CreateMetaElement());
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = false;
    m_iconMode = false;
    // The property dialog offers no icon mode for packages.
    m_iconModeOption = false;
    // A new package keeps its 80 by 120 and doesn't shrink to its texts. ReadLayout sets the
    // opposite default for stored ones.
    m_autosize = false;
    SetSize(kNewWidth, kNewHeight, true);
    SetStyle(ClassStyle());
    // The class default has just been put in as the style, and it must not count as one chosen for
    // this single package.
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_PackageShape::~AX_PackageShape() = default;

MElement* AX_PackageShape::CreateMetaElement()
{
    return new MPackage(wxString());
}

void AX_PackageShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

void AX_PackageShape::GetMinSize(double* width, double* height) const
{
    *width = kMinWidth;
    *height = kMinHeight;
}

void AX_PackageShape::AdjustKeywordText(wxString& keyword)
{
    keyword.clear();
}

void AX_PackageShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_PackageShape);
    if (!target)
        return;
    // The tab's text and width go along with the flag, so the copy can be drawn before its own
    // RebuildText has run.
    target->m_global = m_global;
    target->m_tabText = m_tabText;
    target->m_tabWidth = m_tabWidth;
}

bool AX_PackageShape::IsEqual(const AX_MShape& other) const
{
    const auto* package = wxDynamicCast(&other, AX_PackageShape);
    return package && AX_ElementShape::IsEqual(other) && m_global == package->m_global &&
           m_tabText == package->m_tabText && m_tabWidth == package->m_tabWidth;
}

void AX_PackageShape::WriteLayout(MDiagramElement& record)
{
    AX_ElementShape::WriteLayout(record);
    record.SetTag("global", m_global ? "true" : "false");
}

void AX_PackageShape::ReadLayout(const MDiagramElement& record)
{
    // A record without "autosize" means autosize on.
    m_autosize = true;
    AX_ElementShape::ReadLayout(record);
    wxString global;
    if (record.GetTag("global", global))
        m_global = global == "true";
    // Packages never show as icons, whatever the record says.
    m_iconMode = false;
    m_compartmentsSuppressed = false;
    m_iconModeOption = false;
}

// Finds the end on the full rectangle first, then corrects points that fall in the empty corner
// right of the tab by moving them down 21. With the top at 100, a point on the upper edge goes
// from 100 to 121, where the body starts; one on the right edge at 110 goes to 131 and stays on
// that edge.
bool AX_PackageShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                        double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    if (*y3 < top + kTabHeight && *x3 > left + m_tabWidth)
        *y3 += kTabHeight - kTabOverlap;
    return true;
}

void AX_PackageShape::RebuildText(wxDC& dc)
{
    {
        // The base class would otherwise lay out with the old tab text. The inner block ends the
        // hold before LayoutCompartments is called below, once the new text and width are known.
        SuppressLayout holdLayout;
        AX_ElementShape::RebuildText(dc);
    }
    const MElement* element = LookUpElement();
    const wxString stereotype = element ? element->m_stereotype : wxString();
    // A stereotype "facade" and the name "Billing" give "<<facade>> Billing". When the element is
    // not found, " (M)" follows.
    m_tabText = stereotype.empty() ? m_name : "<<" + stereotype + ">> " + m_name;
    if (!m_found)
        m_tabText += " (M)";

    double width = kMinTabWidth;
    if (!m_tabText.empty()) {
        const wxShapeRegion* name = GetRegion(kNameRegion);
        // Text that is 60 wide makes a tab of 76, while text that is 20 wide would make 36 and is
        // raised to kMinTabWidth, 44.
        width = TextWidth(dc, name ? name->GetFont() : nullptr, m_tabText) + kTabTextMargin;
    }
    m_tabWidth = static_cast<int>(std::max(width, kMinTabWidth));
    LayoutCompartments();
}

void AX_PackageShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    // Paired with EndAutoSize below. The early return stands before it, and a new return between
    // the two would leave the pair open.
    BeginAutoSize();
    ShapeCanvasDC dc(canvas);

    // First pass: the size the texts need.
    double newWidth = m_width;
    double newHeight = m_height;
    // The running height starts below the tab at kBodyTextTop, 26, so the height found includes
    // the tab's part.
    double running = kBodyTextTop;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        double textWidth = 0.0;
        double textHeight = 0.0;
        if (!MeasurePackageRegion(*this, dc, index, &textWidth, &textHeight))
            continue;
        // The side room depends on the region: the keyword region gets 22 in all, and those after
        // it get 36. Regions after kFromRegion also get 3 more in height, which the second pass
        // has to match.
        textWidth += 12.0;
        if (index > kKeywordRegion)
            textWidth += 24.0;
        if (index == kKeywordRegion)
            textWidth += 10.0;
        if (index > kFromRegion)
            textHeight += 3.0;
        running += textHeight;
        newWidth = std::max(newWidth, textWidth);
        newHeight = std::max(newHeight, running);
    }
    const wxShapeRegion* first = GetRegion(0);
    double tabWidth = TextWidth(dc, first ? first->GetFont() : nullptr, m_tabText);
    // Long tab texts get 12 percent in reserve: 150 becomes 168 and asks for a box 198 wide, while
    // 100 stays as it is and asks for 130.
    if (tabWidth > 100.0)
        tabWidth = std::round(tabWidth * 1.12);
    newWidth = std::max(newWidth, tabWidth + 30.0);
    if (m_global) {
        running += kGlobalHeight;
        newHeight = std::max(newHeight, running);
    }
    newWidth = std::max(newWidth, kMinWidth);
    newHeight = std::max(newHeight, kMinHeight);
    // Only growing here; an autosize package was made small just before.
    if (newWidth > m_width || newHeight > m_height) {
        SetAttachmentSize(newWidth, newHeight);
        m_width = newWidth;
        m_height = newHeight;
    }

    // Second pass: each region's size and band.
    double top = 0.0;
    // Runs after the growth, because the shares refer to the final height. Text 20 high in a
    // region after kFromRegion takes 23, which in a box of 120 is a share of about 0.19, and
    // OnDrawContents multiplies it back to 23. Hidden regions store 0 and so take no room.
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        double textWidth = 0.0;
        double textHeight = 0.0;
        if (MeasurePackageRegion(*this, dc, index, &textWidth, &textHeight)) {
            textWidth += 3.0;
            if (index > kFromRegion)
                textHeight += 3.0;
            if (index == kKeywordRegion)
                textWidth += 10.0;
        }
        region->SetSize(textWidth, textHeight);
        region->SetPosition(kTextMargin, top);
        region->SetProportions(0.0, m_height > 0.0 ? textHeight / m_height : 0.0);
        top += textHeight;
    }
    EndAutoSize();

    // The tag label is fitted to its text before its size is read, and it is placed last because
    // the package may have grown above.
    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
}

void AX_PackageShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double left = GetX() - m_width * 0.5;
    const double top = GetY() - m_height * 0.5;
    dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_tabWidth),
                     oglRound(kTabHeight + kTabOverlap));
    // The body starts 21 below the top and is 21 shorter than the shape, so it ends at the shape's
    // lower edge. It must be drawn after the tab, whose lower edge it paints over.
    const double bodyTop = top + kTabHeight - kTabOverlap;
    dc.DrawRectangle(oglRound(left), oglRound(bodyTop), oglRound(m_width),
                     oglRound(m_height - (kTabHeight - kTabOverlap)));
    AX_ExtensionHandler::DrawStereotypeMark(dc, left + m_width, bodyTop, m_keyword,
                                            LookUpElement());
    DrawHighlight(dc);
}

void AX_PackageShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);

    const double left = GetX() - m_width / 2.0;
    const double shapeTop = GetY() - m_height / 2.0;
    const double bottom = GetY() + m_height / 2.0;
    double top = shapeTop + kBodyTextTop;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        if (const wxColour* colour = region->GetActualColourObject())
            dc.SetTextForeground(*colour);
        // The continue leaves the running position alone, so the name's stored share makes no gap
        // between the body's texts.
        if (index == kNameRegion) {
            // The name is in the tab, not in the body.
            if (!m_tabText.empty())
                dc.DrawText(m_tabText, oglRound(left + 7.0), oglRound(shapeTop + 2.0));
            continue;
        }
        double proportionX = 0.0;
        double proportionY = 0.0;
        region->GetProportion(&proportionX, &proportionY);
        // A negative share means none was set, and the height is then split evenly: 120 with four
        // regions gives 30 each.
        const double share = proportionY < 0.0 ? m_height / count : m_height * proportionY;
        // Bands are cut off at the lower edge of the box. Once it is reached, the remaining
        // regions get a band of height 0.
        const double bandBottom = std::min(top + share, bottom);
        const double band = bandBottom - top;
        if (IsRegionVisible(index)) {
            wxShapeTextLines& lines = region->GetFormattedText();
            const double centreY = top + band / 2.0;
            // Centring works out where the lines stand and drawing then uses that, so both calls
            // need the same centre, size and format mode.
            oglCentreText(dc, lines, GetX(), centreY, m_width - 2.0 * kTextMargin, band - 2.0,
                          region->GetFormatMode());
            oglDrawFormattedText(dc, lines, GetX(), centreY, m_width - 2.0 * kTextMargin,
                                 band - 2.0, region->GetFormatMode());
        }
        top = bandBottom;
    }
    if (m_global) {
        wxCoord width = 0;
        wxCoord height = 0;
        oglGetTextExtent(dc, kGlobalText, &width, &height);
        // The measured height is taken off so that the word ends 4 above the lower edge.
        // LayoutCompartments adds kGlobalHeight to keep this strip free of other texts.
        dc.DrawText(kGlobalText, oglRound(left + 8.0), oglRound(bottom - height - 4.0));
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}
