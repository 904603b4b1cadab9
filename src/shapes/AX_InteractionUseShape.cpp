/*
 * Sizes and paints a frame whose texts are stacked in bands, one per region. LayoutCompartments
 * measures the visible regions and leaves two results behind: the block height in
 * m_textBlockHeight and each region's share of it as a proportion. OnDrawContents turns the shares
 * back into bands, so it needs a layout that ran after the last change of texts or visibility.
 * AdjustNameText builds the name text from the shown element's type uuid, type text and value
 * text, and PickReferencedDiagram sets that uuid.
 */
#include "shapes/AX_InteractionUseShape.h"

#include "model/AX_ModelManager.h"
#include "model/MDiagramElement.h"
#include "model/MInteractionUse.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/geometry.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_InteractionUseShape, AX_ElementShape);

namespace {

// The texts stand right of the tab: the widths they need grow by the
// margins and the tab's room, and they are drawn this far right of the
// centre.
constexpr double kTabRoom = 52.0;
constexpr double kTextOffsetX = 43.0;
constexpr double kTextCentreShift = 20.0;
// The room kept between the text block and the frame's top and bottom.
constexpr double kBlockMargin = 6.0;
// Added once to the block height but to no region's share, so it stays as free space at the foot
// of the block.
constexpr double kBlockExtra = 3.0;
// A keyword line takes this much more room than its text.
constexpr double kKeywordRoom = 6.0;

// The room a visible region's lines take: an empty attribute or operation
// region counts as a thin band.
void MeasureLines(const AX_ElementShape& shape, wxDC& dc, int index, double* width,
                  double* height)
{
    const wxShapeRegion* region = shape.GetRegion(index);
    *width = 0.0;
    *height = 0.0;
    // A missing region takes no room: both results are already 0 here.
    if (!region)
        return;
    // The extent depends on the font, so the region's own must be in the DC first; it stays
    // selected there afterwards.
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    const wxShapeTextLines& lines = region->GetFormattedText();
    if (lines.empty() && (index == AX_ElementShape::kAttributesRegion ||
                          index == AX_ElementShape::kOperationsRegion)) {
        *width = 1.0;
        *height = 5.0;
        return;
    }
    oglGetCentredTextExtent(dc, lines, 0.0, 0.0, 0.0, 0.0, width, height);
}

} // namespace

const AX_Style& AX_InteractionUseShape::GetClassStyle() const
{
    return DefaultStyle();
}

AX_InteractionUseShape::AX_InteractionUseShape()
    : AX_ElementShape(SymbolKind::InteractionUse, kMinWidth, kMinHeight)
{
    // During construction a virtual call reaches this class's version, so a derived class's
    // CreateMetaElement would not be used here.
    SetSavedElement(CreateMetaElement());
    SetSize(kMinWidth, kMinHeight, true);
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = false;
    m_taggedValuesVisible = true;
    // The property dialog offers no icon mode for interaction uses.
    m_iconModeOption = false;
    m_iconMode = false;
    SetStyle(DefaultStyle());
    // The flag is cleared after SetStyle and before ApplyStyle, so the style applied counts as the
    // class default and not as one set for this shape.
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_InteractionUseShape::~AX_InteractionUseShape() = default;

MElement* AX_InteractionUseShape::CreateMetaElement()
{
    return new MInteractionUse(wxString());
}

void AX_InteractionUseShape::GetFrameMinSize(double* width, double* height) const
{
    *width = kMinWidth;
    *height = kMinHeight;
}

void AX_InteractionUseShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    // The drawing centres the texts by this height; without it a copy would paint them with the
    // block height it had before, 0 for a new shape, until its next layout.
    if (auto* target = wxDynamicCast(&copy, AX_InteractionUseShape))
        target->m_textBlockHeight = m_textBlockHeight;
}

void AX_InteractionUseShape::ReadLayout(const MDiagramElement& record)
{
    AX_ElementShape::ReadLayout(record);
    // Set again after the base has read the record, so the option stays off whatever the base did
    // with it.
    m_iconModeOption = false;
}

bool AX_InteractionUseShape::IsRegionVisible(int region) const
{
    // The flags can only hide a region: when they allow it, the base class still decides.
    if (region == kAttributesRegion && !m_attributesVisible)
        return false;
    if (region == kOperationsRegion && !m_operationsVisible)
        return false;
    return AX_ElementShape::IsRegionVisible(region);
}

void AX_InteractionUseShape::AdjustNameText(wxString& name)
{
    name.clear();
    const MElement* element = ShownElement();
    const wxString diagramUuid = element->m_typeUuid;
    const wxString arguments = element->m_valueText;
    // The diagram referred to, or the name the user typed for an
    // interaction that no diagram of the model shows.
    wxString referred;
    // A uuid takes precedence over the typed name. When it leads to no diagram, or to an element
    // of another kind, the typed name is not used instead and the name stays empty.
    if (!diagramUuid.empty()) {
        AX_ModelManager* manager = ShapeModelManager();
        const MElement* diagram = manager ? manager->FindElement(diagramUuid) : nullptr;
        if (diagram && diagram->GetKind() == MKind::Diagram)
            referred = diagram->GetName();
    } else {
        referred = element->m_typeText;
    }
    // A diagram "Login" with the arguments "user" gives "Login (user)"; without arguments the name
    // is just "Login".
    if (!referred.empty()) {
        name = referred;
        if (!arguments.empty())
            name += " (" + arguments + ")";
        return;
    }
    // Arguments without a reference, or a uuid that finds no diagram, leave the line empty; the
    // placeholder needs both texts to be empty.
    if (diagramUuid.empty() && arguments.empty())
        name = kNoReference;
}

bool AX_InteractionUseShape::PickReferencedDiagram(MElement& element)
{
    wxString uuid;
    wxString name;
    // Cancelling returns before the element is touched, so its earlier reference survives.
    if (!ShapeDialogs().BrowseDiagram("Interaction use", "Assign diagram", MKind::InteractionUse,
                                      true, uuid, name))
        return false;
    element.SetTypeUuid(uuid, false);
    return true;
}

// --- drawing ---

void AX_InteractionUseShape::OnDraw(wxDC& dc)
{
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    // The shape's position is its centre, so the corner lies half the size away. With the corner
    // at (100, 50) the tab runs through (100, 74), (126, 74), (134, 66) and (134, 50).
    const double left = GetX() - m_width * 0.5;
    const double top = GetY() - m_height * 0.5;
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width),
                                oglRound(m_height), m_cornerRadius);
    else
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
    // The tab is the same whatever the frame's size.
    const wxPoint tab[4] = {{oglRound(left), oglRound(top + 24.0)},
                            {oglRound(left + 26.0), oglRound(top + 24.0)},
                            {oglRound(left + 34.0), oglRound(top + 16.0)},
                            {oglRound(left + 34.0), oglRound(top)}};
    dc.DrawLines(4, tab);
    // A line leaves out its last pixel.
    dc.DrawPoint(tab[3]);
    if (m_pen)
        dc.SetPen(*m_pen);
    DrawHighlight(dc);
}

void AX_InteractionUseShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    if (const AX_Settings* settings = AX_Settings::Current())
        if (wxFont* bold = settings->GetFont(AX_Settings::kBoldFont))
            dc.SetFont(*bold);
    dc.SetBackgroundMode(wxTRANSPARENT);
    const double left = GetX() - m_width * 0.5;
    const double top = GetY() - m_height * 0.5;
    dc.DrawText(kTabText, oglRound(left + 5.0), oglRound(top + 3.0));

    // The block stands centred in the frame, which keeps a margin above and
    // below it; each region's lines start at the top of their band.
    const double block = m_textBlockHeight;
    // With the centre at y 100 and a block of 40, the bands lie between 80 and 120; a first region
    // with proportion 0.5 gets 80 to 100 and its text centre is at 90.
    const double blockBottom = GetY() + block * 0.5;
    double bandTop = GetY() - block * 0.5;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        if (const wxColour* colour = region->GetActualColourObject())
            dc.SetTextForeground(*colour);
        double proportionX = 0.0;
        double proportionY = -1.0;
        region->GetProportion(&proportionX, &proportionY);
        // A negative proportion means none was set, and the region then gets an equal part of the
        // block. The clamp below keeps the bands from running past the block's end.
        const double share = proportionY < 0.0 ? block / count : block * proportionY;
        const double bandBottom = std::min(bandTop + share, blockBottom);
        const double band = bandBottom - bandTop;
        if (IsRegionVisible(index)) {
            wxShapeTextLines& lines = region->GetFormattedText();
            const int mode = region->GetFormatMode();
            const double centreX = GetX() + kTextCentreShift;
            const double centreY = bandTop + band / 2.0;
            // This call positions the lines that the next one draws, so both must get the same
            // centre, size and mode.
            oglCentreText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin, band, mode);
            oglDrawFormattedText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin, band,
                                 mode);
        }
        // A hidden region keeps its band.
        bandTop = bandBottom;
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
}

// --- layout ---

void AX_InteractionUseShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    // Holds the centre, not a corner, as its origin; it serves only for the comparison at the end.
    const wxRect2DDouble before(GetX(), GetY(), m_width, m_height);
    BeginAutoSize();
    ShapeCanvasDC dc(canvas);
    double newWidth = m_width;
    double newHeight = m_height;
    // The block starts with the room outside the regions' lines, and the loop adds the visible
    // regions to it. The running height also counts the keyword room, which affects the frame but
    // not the bands.
    m_textBlockHeight = m_extraHeight + GetBaseHeight() + kBlockExtra;
    double running = m_textBlockHeight;
    const MElement* element = ShownElement();
    const double keywordRoom = element->m_stereotype.empty() ? 0.0 : kKeywordRoom;

    const int count = GetNumberOfTextRegions();
    std::vector<double> widths(count, 0.0);
    std::vector<double> heights(count, 0.0);
    for (int index = 0; index < count; ++index) {
        // Skipped regions keep width and height 0, which later gives them a proportion of 0 and so
        // an empty band.
        if (!IsRegionVisible(index))
            continue;
        MeasureLines(*this, dc, index, &widths[index], &heights[index]);
        if (index > kFromRegion)
            heights[index] += 3.0;
        m_textBlockHeight += heights[index];
        running += heights[index] + (index == kKeywordRegion ? keywordRoom : 0.0);
        // A text 110 wide needs 162, which widens a frame of 154; one 100 wide needs 152 and
        // leaves it. Both sizes start from the current ones and only grow in this loop.
        newWidth = std::max(newWidth, widths[index] + kTabRoom);
        newHeight = std::max(newHeight, running);
    }
    // The texts keep the margin from the frame's top and bottom lines.
    newHeight = std::max(newHeight, m_textBlockHeight + 2.0 * kBlockMargin);
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetFrameMinSize(&minWidth, &minHeight);
    newWidth = std::max(newWidth, minWidth);
    newHeight = std::max(newHeight, minHeight);
    const bool changed = newWidth != m_width || newHeight != m_height;
    if (changed) {
        // Called while the members still hold the old size; the assignments must follow it.
        SetAttachmentSize(newWidth, newHeight);
        m_width = newWidth;
        m_height = newHeight;
    }

    double offset = 0.0;
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        const double width = IsRegionVisible(index) ? widths[index] + kTextMargin : 0.0;
        region->SetSize(width, heights[index]);
        region->SetPosition(kTextOffsetX, offset);
        // The shares can be computed only now that the block height is complete. They add up to
        // less than 1 because the block also holds room that belongs to no region.
        region->SetProportions(0.0, heights[index] / m_textBlockHeight);
        offset += heights[index];
    }
    EndAutoSize();

    if (m_tagLabel) {
        // The width is reset first so that the label's previous width does not limit the fit, and
        // the label is placed last because its position takes the fitted size.
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
    if (changed) {
        // Selecting anew lets a selected shape's handles follow the new frame; an unselected shape
        // is left alone.
        if (Selected() && before != wxRect2DDouble(GetX(), GetY(), m_width, m_height)) {
            Select(false, &dc);
            Select(true, &dc);
        }
        // Comes last, so the links are moved against the final size.
        MoveLinks(dc, false);
    }
}
