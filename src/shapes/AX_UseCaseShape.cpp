/*
 * Sizes and draws the two oval shapes in separate steps that meet in m_textAreaHeight and the
 * regions' proportions. LayoutCompartments measures the visible texts, fits the oval around them
 * and stores each region's share of the text area; OnDrawContents later turns those shares back
 * into bands, from the top down. A layout therefore has to follow a change of text before the next
 * draw, or the bands keep their old heights. The outline and the points where lines meet it come
 * from AX_ExtensionHandler first, with the element shape's own versions as fallback.
 */
#include "shapes/AX_UseCaseShape.h"

#include "model/MCollaboration.h"
#include "model/MUseCase.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(AX_OvalShape, AX_ElementShape);
wxIMPLEMENT_DYNAMIC_CLASS(AX_UseCaseShape, AX_OvalShape);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CollaborationShape, AX_OvalShape);

namespace {

// Room around the texts inside the oval.
constexpr double kMarginX = 3.0;
constexpr double kMarginY = 1.0;
// An oval's texts need more room than their box: the widths and heights the
// texts take are scaled up by these.
constexpr double kWidthFactor = 1.18;
constexpr double kHeightFactor = 1.5;
// The name moves down by this much when neither keyword nor tagged values
// show above it.
constexpr double kLoneNameShift = 4.5;
// Room between texts moved above the inner shapes and the topmost of them.
constexpr double kAboveInnerGap = 4.0;

// The room a visible region's lines take in the dc; a thin band for an empty
// attribute or operation region, nothing for a hidden one.
void MeasureOvalRegion(const AX_ElementShape& shape, wxDC& dc, int index, double* width,
                       double* height)
{
    *width = 0.0;
    *height = 0.0;
    // Both passes of LayoutCompartments measure through here, so they get the same numbers for a
    // region. A hidden region gives 0 x 0, and an empty but visible attribute region gives 1 x 5,
    // which keeps a thin band for it.
    const wxShapeRegion* region = shape.GetRegion(index);
    if (!region || !shape.IsRegionVisible(index))
        return;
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

AX_OvalShape::AX_OvalShape(int symbolKind, double width, double height)
    : AX_ElementShape(symbolKind, width, height)
{
}

void AX_OvalShape::SetUpOval()
{
    // Expects the element to be set already, so the constructors call SetSavedElement first.
    SetSize(kDefaultWidth, kDefaultHeight, true);
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = false;
    m_taggedValuesVisible = true;
    // The property dialog offers no icon mode for ovals.
    m_iconModeOption = false;
    m_iconMode = false;
}

void AX_OvalShape::GetDefaultSize(double* width, double* height) const
{
    *width = kDefaultWidth;
    *height = kDefaultHeight;
}

void AX_OvalShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

void AX_OvalShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    // The copy takes over the proportions' reference height as well; with a height of 0 its bands
    // would collapse until its first layout.
    if (auto* target = wxDynamicCast(&copy, AX_OvalShape))
        target->m_textAreaHeight = m_textAreaHeight;
}

void AX_OvalShape::ReadLayout(const MDiagramElement& record)
{
    AX_ElementShape::ReadLayout(record);
    // Set again after the base class has read the record, so that whatever it did with the option,
    // the oval ends as SetUpOval left it.
    m_iconModeOption = false;
}

bool AX_OvalShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                     double* y3)
{
    const MElement* element = LookUpElement();
    const wxString stereotype = element ? element->m_stereotype : wxString();
    // Asks for the same kind, stereotype and size as OnDraw does, so a line ends on the outline
    // that is really drawn. The base class answers when the handler has no icon for them.
    if (AX_ExtensionHandler::GetIconPerimeterPoint(GetSymbolKindName(), stereotype, m_width,
                                                   m_height, GetX(), GetY(), x2, y2, x3, y3))
        return true;
    return AX_ElementShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

void AX_OvalShape::OnDraw(wxDC& dc)
{
    const MElement* element = LookUpElement();
    const wxString stereotype = element ? element->m_stereotype : wxString();
    if (AX_ExtensionHandler::DrawIcon(dc, this, GetSymbolKindName(), stereotype, m_width,
                                      m_height)) {
        // The base OnDraw is skipped once the icon is drawn, so the highlight has to be drawn
        // here.
        DrawHighlight(dc);
        return;
    }
    AX_ElementShape::OnDraw(dc);
}

double AX_OvalShape::TextAreaCentreY() const
{
    const double centreY = GetY();
    const double half = m_textAreaHeight / 2.0;
    // Starts at the centre, so covering shapes that begin below it still push the texts up from
    // the centre.
    double innerTop = centreY;
    bool covered = false;
    auto look = [&](double y, double height) {
        const double top = y - height / 2.0;
        const double bottom = y + height / 2.0;
        innerTop = std::min(innerTop, top);
        // Shapes that merely touch the edge of the text area do not count as covering it. Each
        // shown shape lowers innerTop, though, even one outside the area, so moved texts clear
        // them all.
        covered = covered || (top < centreY + half && bottom > centreY - half);
    };
    for (wxShape* inner : m_innerShapes) {
        const auto* shape = dynamic_cast<const AX_ElementShape*>(inner);
        if (!shape || !shape->IsShown())
            continue;
        look(shape->GetY(), shape->GetHeight());
        // A name label has a place of its own, so it can cover the texts where its shape does not.
        if (const AX_IconLabelShape* label = shape->GetNameLabel(); label && label->IsShown())
            look(label->GetY(), label->GetHeight());
    }
    // With the centre at 100 and a text area 28 high, the texts span 86 to 114. An inner shape
    // from 90 to 120 covers them, so the centre becomes 90 - 4 - 14 = 72 and the area ends at 86,
    // 4 above the shape.
    return covered ? innerTop - kAboveInnerGap - half : centreY;
}

void AX_OvalShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    if (TransparentText())
        dc.SetBackgroundMode(wxTRANSPARENT);

    const double areaCentre = TextAreaCentreY();
    const double areaBottom = areaCentre + m_textAreaHeight / 2.0;
    double top = areaCentre - m_textAreaHeight / 2.0;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        double proportionX = 0.0;
        double proportionY = 0.0;
        region->GetProportion(&proportionX, &proportionY);
        // A negative proportion means that none was set; such a region gets an equal part of the
        // area.
        const double share =
            proportionY < 0.0 ? m_textAreaHeight / count : m_textAreaHeight * proportionY;
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        if (const wxColour* colour = region->GetActualColourObject())
            dc.SetTextForeground(*colour);
        // Only the top of the band moves, as its bottom is held at the end of the area. When the
        // name fills an area 14 high, its band shrinks to 9.5 and the middle of the text ends 2.25
        // below the area's centre.
        if (index == kNameRegion && !IsRegionVisible(kTaggedValuesRegion) &&
            !IsRegionVisible(kKeywordRegion))
            top += kLoneNameShift;
        const double bottom = std::min(top + share, areaBottom);
        const double band = bottom - top;
        if (IsRegionVisible(index)) {
            wxShapeTextLines& lines = region->GetFormattedText();
            const double centreY = top + band / 2.0;
            // Centred anew at each draw, because the band follows the inner shapes, which may have
            // moved since the layout.
            oglCentreText(dc, lines, GetX(), centreY, m_width - 2.0 * kMarginX,
                          band - 2.0 * kMarginY, region->GetFormatMode());
            oglDrawFormattedText(dc, lines, GetX(), centreY, m_width - 2.0 * kMarginX,
                                 band - 2.0 * kMarginY, region->GetFormatMode());
        }
        top = bottom;
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

void AX_OvalShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    // Taken before BeginAutoSize, so that the comparison at the end sees the whole change and not
    // just the part made here.
    const wxRect2DDouble before(GetX(), GetY(), m_width, m_height);
    BeginAutoSize();
    ShapeCanvasDC dc(canvas);

    // The steps below can only raise these two values, so they are read after BeginAutoSize and
    // not before it.
    double newWidth = m_width;
    double newHeight = m_height;
    m_textAreaHeight = GetBaseHeight() + m_extraHeight;
    // Two heights are summed side by side: m_textAreaHeight takes the plain text heights for the
    // bands, while running takes the scaled ones for the oval. Two texts 14 high add 28 to the
    // first and 42 to the second.
    double running = m_textAreaHeight;
    const MElement* element = LookUpElement();
    const double keywordExtra = element && !element->m_stereotype.empty() ? 0.5 : 0.0;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureOvalRegion(*this, dc, index, &textWidth, &textHeight);
        if (!IsRegionVisible(index))
            continue;
        textWidth += 12.0;
        m_textAreaHeight += textHeight;
        // A text 100 wide asks for (100 + 12) * 1.18 = 132.16; one 60 wide asks for 84.96, and the
        // minimum of 96 wins.
        textWidth *= kWidthFactor;
        textHeight *= kHeightFactor;
        if (index == kKeywordRegion)
            textHeight += keywordExtra;
        running += textHeight;
        newWidth = std::max(newWidth, textWidth);
        newHeight = std::max(newHeight, running);
    }
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetDefaultSize(&minWidth, &minHeight);
    newWidth = std::max(newWidth, minWidth);
    newHeight = std::max(newHeight, minHeight);
    bool changed = false;
    if (newWidth != m_width || newHeight != m_height) {
        // Must come before the new size is stored: OGL scales the attachment points from the old
        // size, which GetBoundingBoxMin reads from m_width and m_height.
        SetAttachmentSize(newWidth, newHeight);
        m_width = newWidth;
        m_height = newHeight;
        changed = true;
    }

    // A second pass is needed because a share can be worked out only from the finished sum: 14 of
    // 28 gives 0.5. Hidden regions get size and share 0, so they take no band when drawn.
    double top = 0.0;
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureOvalRegion(*this, dc, index, &textWidth, &textHeight);
        if (IsRegionVisible(index))
            textWidth += kMarginX;
        region->SetSize(textWidth, textHeight);
        region->SetPosition(kMarginX, top);
        region->SetProportions(0.0, m_textAreaHeight > 0.0 ? textHeight / m_textAreaHeight : 0.0);
        top += textHeight;
    }
    EndAutoSize();

    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
    if (changed) {
        if (Selected() && before != wxRect2DDouble(GetX(), GetY(), m_width, m_height)) {
            // Selecting again makes the handles anew for the new size.
            Select(false, &dc);
            Select(true, &dc);
        }
        MoveLinks(dc, false);
    }
}

// --- use case ---

AX_Style& AX_UseCaseShape::ClassStyle()
{
    static AX_Style style;
    return style;
}

void AX_UseCaseShape::SetDefaultStyle(const AX_Style& style)
{
    // Constructors read this style, so it has to be set before the use cases that are to start
    // with it are made.
    ClassStyle() = style;
}

const AX_Style& AX_UseCaseShape::GetClassStyle() const
{
    return ClassStyle();
}

AX_UseCaseShape::AX_UseCaseShape() : AX_OvalShape(SymbolKind::UseCase, kDefaultWidth, kDefaultHeight)
{
    // Within a constructor the virtual call reaches this class's own CreateMetaElement, so a class
    // derived from this one has to set its own element.
    SetSavedElement(CreateMetaElement());
    SetUpOval();
    SetStyle(ClassStyle());
    // The style just taken is the class default, so it must not count as one chosen for this
    // shape.
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_UseCaseShape::~AX_UseCaseShape() = default;

MElement* AX_UseCaseShape::CreateMetaElement()
{
    return new MUseCase(wxString());
}

// --- collaboration ---

AX_CollaborationShape::AX_CollaborationShape()
    : AX_OvalShape(SymbolKind::Collaboration, kDefaultWidth, kDefaultHeight)
{
    SetSavedElement(CreateMetaElement());
    SetUpOval();
}

AX_CollaborationShape::~AX_CollaborationShape() = default;

MElement* AX_CollaborationShape::CreateMetaElement()
{
    return new MCollaboration(wxString());
}
