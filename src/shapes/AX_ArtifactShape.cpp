/*
 * Draws an artifact as a rectangle with the stereotype mark at the upper right corner and its text
 * bands inside. The word artifact stands in wherever the element has no keyword, in the text and
 * for choosing the mark alike.
 */
#include "shapes/AX_ArtifactShape.h"

#include "model/MArtifact.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ArtifactShape, AX_ElementShape);

namespace {

const char* const kArtifactKeyword = "artifact";

} // namespace

AX_ArtifactShape::AX_ArtifactShape()
    : AX_ElementShape(SymbolKind::Artifact, kDefaultWidth, kDefaultHeight)
{
    StartAsKeywordBox(true);
}

MElement* AX_ArtifactShape::CreateMetaElement()
{
    return new MArtifact(wxString());
}

void AX_ArtifactShape::GetMinSize(double* width, double* height) const
{
    *width = kDefaultWidth;
    *height = kDefaultHeight;
}

void AX_ArtifactShape::AdjustKeywordText(wxString& keyword)
{
    // A keyword that is already there is kept, so a stereotyped artifact shows its own.
    if (keyword.empty())
        keyword = kArtifactKeyword;
}

void AX_ArtifactShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
    // The same fallback as in AdjustKeywordText, applied again because the mark is chosen from
    // m_keyword, which may be empty.
    const wxString keyword = m_keyword.empty() ? wxString(kArtifactKeyword) : m_keyword;
    AX_ExtensionHandler::DrawStereotypeMark(dc, left + m_width, top, keyword, ShownElement());
    DrawHighlight(dc);
}

void AX_ArtifactShape::OnDrawContents(wxDC& dc)
{
    // In icon mode no bands are drawn inside the box.
    if (m_iconMode)
        return;
    DrawRegionBands(dc, GetY() - m_height / 2.0, GetX(), 2.0);
}
