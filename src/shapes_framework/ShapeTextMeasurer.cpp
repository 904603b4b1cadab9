#include "shapes_framework/ShapeTextMeasurer.h"

#include "shapes_framework/OglGeometry.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

namespace {

class ToolkitTextMeasurer : public ShapeTextMeasurer
{
public:
    void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                       wxCoord* height) override
    {
        if (!m_dc) {
            m_bitmap = std::make_unique<wxBitmap>(4, 4);
            m_dc = std::make_unique<wxMemoryDC>(*m_bitmap);
        }
        m_dc->SetFont(font);
        m_dc->GetTextExtent(text, width, height);
    }
    void Release()
    {
        m_dc.reset();
        m_bitmap.reset();
    }

private:
    std::unique_ptr<wxBitmap> m_bitmap;
    std::unique_ptr<wxMemoryDC> m_dc;
};

ToolkitTextMeasurer s_toolkitMeasurer;
ShapeTextMeasurer* s_installed = nullptr;

} // namespace

ShapeTextMeasurer& ShapeTextMeasurer::Current()
{
    return s_installed ? *s_installed : s_toolkitMeasurer;
}

ShapeTextMeasurer* ShapeTextMeasurer::Install(ShapeTextMeasurer* measurer)
{
    ShapeTextMeasurer* previous = s_installed;
    s_installed = measurer;
    return previous;
}

void ShapeTextMeasurer::ReleaseDefault()
{
    s_toolkitMeasurer.Release();
}

void FixedTextMeasurer::GetTextExtent(const wxString& text, const wxFont&, wxCoord* width,
                                      wxCoord* height)
{
    if (width)
        *width = static_cast<wxCoord>(text.length()) * m_charWidth;
    if (height)
        *height = m_lineHeight;
}

void oglGetTextExtent(const wxDC& dc, const wxString& text, wxCoord* width, wxCoord* height)
{
    wxFont font = dc.GetFont();
    if (!font.IsOk())
        font = g_oglNormalFont ? *g_oglNormalFont : *wxNORMAL_FONT;
    wxCoord w = 0;
    wxCoord h = 0;
    ShapeTextMeasurer::Current().GetTextExtent(text, font, &w, &h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}
