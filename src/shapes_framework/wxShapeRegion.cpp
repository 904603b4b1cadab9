/*
 * Fills in what a region or line works out late: the text and colour digests, the text colour and
 * the divider pen. Each is computed on first request and kept in a member, where 0 or null means
 * not worked out yet. Giving a new colour name puts the colour digest back to 0, so the next
 * request computes it again.
 */
#include "shapes_framework/wxShapeRegion.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeDrawArea.h"

#include <wx/gdicmn.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeRegion, wxObject);

// The colour names from wide literals: a narrow one would be converted
// through the locale for every region made (eight for every selected
// shape's handles).
wxShapeRegion::wxShapeRegion()
    : m_font(g_oglNormalFont), m_textColour(L"BLACK", 5), m_penColour(L"BLACK", 5)
{
}

// The colour pointer is left null because it may point at the other region's own colour, which
// dies with that region. The formatting stamp stays 0, so HasLinesOf answers false until the
// copy's text is broken anew.
wxShapeRegion::wxShapeRegion(const wxShapeRegion& other)
    : wxObject(),
      m_regionText(other.m_regionText),
      m_font(other.m_font),
      m_width(other.m_width),
      m_formatMode(other.m_formatMode),
      m_formattedText(other.m_formattedText),
      m_height(other.m_height),
      m_minHeight(other.m_minHeight),
      m_minWidth(other.m_minWidth),
      m_x(other.m_x),
      m_y(other.m_y),
      m_regionProportionX(other.m_regionProportionX),
      m_regionProportionY(other.m_regionProportionY),
      m_regionName(other.m_regionName),
      m_textColour(other.m_textColour),
      m_penColour(other.m_penColour),
      m_penStyle(other.m_penStyle)
{
}

wxShapeRegion::~wxShapeRegion()
{
    ClearText();
}

std::uint64_t wxShapeTextLine::DigestOf(const MText& text)
{
    ShapeLookDigest digest;
    digest.AddText(text);
    // A digest that happens to be 0 becomes 1; otherwise GetTextDigest would take it for missing
    // and compute it on every call.
    return digest.Value() != 0 ? digest.Value() : 1;
}

std::uint64_t wxShapeRegion::GetColourDigest() const
{
    if (m_colourDigest == 0) {
        ShapeLookDigest digest;
        digest.AddText(m_textColour);
        digest.AddText(m_penColour);
        m_colourDigest = digest.Value() != 0 ? digest.Value() : 1;
    }
    return m_colourDigest;
}

void wxShapeRegion::SetColour(const wxColour& colour)
{
    m_ownColour = colour;
    m_actualColourObject = &m_ownColour;
}

const wxColour* wxShapeRegion::GetActualColourObject()
{
    if (!m_actualColourObject) {
        const wxColour found = wxTheColourDatabase->Find(m_textColour.ToString());
        if (found.IsOk()) {
            // The database hands out copies; keep one in the region so the
            // pointer stays valid as long as the region.
            m_ownColour = found;
            m_actualColourObject = &m_ownColour;
        } else {
            m_actualColourObject = wxBLACK;
        }
    }
    return m_actualColourObject;
}

const wxPen* wxShapeRegion::GetActualPen()
{
    if (m_actualPenObject)
        return m_actualPenObject;
    if (m_penColour.empty() || m_penColour == "Invisible")
        return nullptr;
    wxColour colour = wxTheColourDatabase->Find(m_penColour.ToString());
    if (!colour.IsOk())
        colour = *wxBLACK;
    // The pen list owns this pen, so the region keeps only the pointer and must not delete it.
    m_actualPenObject =
        wxThePenList->FindOrCreatePen(colour, 1, static_cast<wxPenStyle>(m_penStyle));
    return m_actualPenObject;
}
