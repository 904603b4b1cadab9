/*
 * Supplies the pen, brush and font a shape draws with, each looked up on request from the stored
 * colours and font pointer.
 */
#include "shapes/AX_Style.h"

#include "shapes_framework/OglGeometry.h"

#include <wx/gdicmn.h>

AX_Style::AX_Style()
    : m_fillColour(255, 255, 255), m_lineColour(0, 0, 0), m_textColour(0, 0, 0)
{
}

AX_Style::AX_Style(const wxColour& fill, const wxColour& line, const wxColour& text, wxFont* font)
    : m_fillColour(fill), m_lineColour(line), m_textColour(text), m_font(font)
{
}

wxFont* AX_Style::GetFont() const
{
    return m_font ? m_font : g_oglNormalFont;
}

// Two styles that differ only in their fonts count as equal, so this can't detect a font change.
bool AX_Style::operator==(const AX_Style& other) const
{
    return m_fillColour == other.m_fillColour && m_lineColour == other.m_lineColour &&
           m_textColour == other.m_textColour && m_custom == other.m_custom;
}

const wxBrush* AX_Style::GetBrush() const
{
    // The list pointer is tested first, so a call while the toolkit has no list still gets a
    // usable brush.
    const wxBrush* brush =
        wxTheBrushList ? wxTheBrushList->FindOrCreateBrush(m_fillColour, wxBRUSHSTYLE_SOLID) : nullptr;
    return brush && brush->IsOk() ? brush : wxWHITE_BRUSH;
}

const wxPen* AX_Style::GetPen() const
{
    const wxPen* pen =
        wxThePenList ? wxThePenList->FindOrCreatePen(m_lineColour, 1, wxPENSTYLE_SOLID) : nullptr;
    return pen && pen->IsOk() ? pen : wxBLACK_PEN;
}
