/*
 * Draws an actor either as a stereotype icon with a separate name label or as a plain element box,
 * depending on the icon mode. Drawing is also the moment a missing name label is made, since
 * placing it needs a drawing context. Line ends follow the same split: the label, then the icon's
 * own outline, then the box of the base class.
 */
#include "shapes/AX_ActorShape.h"

#include "model/MActor.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ActorShape, AX_ElementShape);

namespace {

const wxString kActorKindName = "Actor";
constexpr double kBoxMinHeight = 37.0;

} // namespace

AX_ActorShape::AX_ActorShape()
    : AX_ElementShape(SymbolKind::Actor, kDefaultWidth, kDefaultHeight)
{
    SetSavedElement(CreateMetaElement());
    SetIconMode(true);
    // Set after icon mode is switched on, because making the label can shrink the box.
    SetSize(kDefaultWidth, kDefaultHeight, true);
}

AX_ActorShape::~AX_ActorShape() = default;

MElement* AX_ActorShape::CreateMetaElement()
{
    auto* actor = new MActor(wxString());
    actor->SetStereotype("actor");
    return actor;
}

void AX_ActorShape::GetMinSize(double* width, double* height) const
{
    *width = kDefaultWidth;
    *height = m_iconMode ? kDefaultHeight : kBoxMinHeight;
}

void AX_ActorShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

void AX_ActorShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
}

void AX_ActorShape::EnsureNameLabel(wxDC& dc)
{
    // Does its work once: as soon as a label exists, later draws return here.
    if (!m_iconMode || m_nameLabel)
        return;
    // Making the label shrinks the box until the texts are laid out again;
    // the figure never gets smaller than its smallest size.
    const double width = m_width;
    const double height = m_height;
    // The mode is already on; setting it again is what makes the label. If there is still none,
    // the next draw tries again.
    SetIconMode(true);
    if (!m_nameLabel)
        return;
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetMinSize(&minWidth, &minHeight);
    // The largest of the shrunk size, the smallest size and the size before: 20, 34 and 60 give a
    // width of 60, so a figure the user enlarged keeps its size.
    const double newWidth = std::max({m_width, minWidth, width});
    const double newHeight = std::max({m_height, minHeight, height});
    SetAttachmentSize(newWidth, newHeight);
    m_width = newWidth;
    m_height = newHeight;
    Move(dc, GetX(), GetY(), true);
    // Fitted before it is placed, as the placing is given the label's final width and height.
    m_nameLabel->FitToText();
    PlaceNameLabel(dc, m_nameLabel->GetWidth(), m_nameLabel->GetHeight());
}

void AX_ActorShape::OnDraw(wxDC& dc)
{
    EnsureNameLabel(dc);
    if (!m_iconMode) {
        AX_ElementShape::OnDraw(dc);
        return;
    }
    MElement* element = LookUpElement();
    const wxString stereotype = element ? element->m_stereotype : wxString();
    AX_ExtensionHandler::DrawIcon(dc, this, kActorKindName, stereotype, m_width, m_height);
    DrawHighlight(dc);
}

void AX_ActorShape::OnDrawContents(wxDC& dc)
{
    if (!m_iconMode) {
        // The box form shows its texts as every element box does.
        AX_ElementShape::OnDrawContents(dc);
        return;
    }
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(GetTextColourObject());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (m_nameLabel)
        m_nameLabel->OnDrawContents(dc);
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

bool AX_ActorShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                      double* y3)
{
    if (m_iconMode) {
        // A line from below ends on the name under the figure.
        if (m_nameLabel && y1 + m_height * 0.5 < y2)
            return m_nameLabel->GetPerimeterPoint(m_nameLabel->GetX(), m_nameLabel->GetY(), x2,
                                                  y2, x3, y3);
        // For a figure centred at y 100 and 47 high, lines from beyond y 123.5 have gone to the
        // label; the others ask the icon for its outline and fall through to the box when it gives
        // no point.
        MElement* element = LookUpElement();
        const wxString stereotype = element ? element->m_stereotype : wxString();
        if (AX_ExtensionHandler::GetIconPerimeterPoint(kActorKindName, stereotype, m_width,
                                                       m_height, GetX(), GetY(), x2, y2, x3, y3))
            return true;
    }
    return AX_ElementShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}
