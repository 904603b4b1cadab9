#include "shapes_framework/ShapeTextMeasurer.h"

#include "shapes_framework/OglGeometry.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Measures with the toolkit on a private memory dc and keeps what it measured:
// rebuilding a diagram's texts asks for the same few strings in the same few
// fonts over and over, and asking the toolkit is by far the dearest part of it.
// The private dc never changes, so a text's extent depends on the font and the
// string alone.
class ToolkitTextMeasurer : public ShapeTextMeasurer
{
public:
    void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                       wxCoord* height) override
    {
        Extents& extents = ExtentsOf(font);
        auto found = extents.find(text);
        if (found == extents.end()) {
            if (extents.size() >= kMaxTextsPerFont)
                extents.clear();
            wxCoord w = 0;
            wxCoord h = 0;
            Measure(text, font, &w, &h);
            found = extents.emplace(text, wxSize(w, h)).first;
        }
        if (width)
            *width = found->second.x;
        if (height)
            *height = found->second.y;
    }
    void Release()
    {
        m_known.clear();
        m_fonts.clear();
        m_dc.reset();
        m_bitmap.reset();
    }

private:
    using Extents = std::unordered_map<wxString, wxSize>;
    // The texts of one font, told by its description.
    struct FontTexts
    {
        wxString description;
        Extents extents;
    };
    // A font met before and where its texts are. The copy keeps the font's
    // data, whose address identifies the font, alive, so that the address
    // is never reused for another font.
    struct KnownFont
    {
        wxFont font;
        FontTexts* texts;
    };
    static constexpr size_t kMaxFonts = 32;
    static constexpr size_t kMaxKnownFonts = 128;
    static constexpr size_t kMaxTextsPerFont = 16384;

    void Measure(const wxString& text, const wxFont& font, wxCoord* width, wxCoord* height)
    {
        if (!m_dc) {
            m_bitmap = std::make_unique<wxBitmap>(4, 4);
            m_dc = std::make_unique<wxMemoryDC>(*m_bitmap);
        }
        m_dc->SetFont(font);
        m_dc->GetTextExtent(text, width, height);
    }

    // The texts measured in the font. Copies of one font share its data and
    // are found by its address; an equal font made separately is found by
    // its description.
    Extents& ExtentsOf(const wxFont& font)
    {
        const wxRefCounter* data = font.GetRefData();
        for (const KnownFont& known : m_known)
            if (known.font.GetRefData() == data)
                return known.texts->extents;
        const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
        FontTexts* texts = nullptr;
        for (FontTexts& entry : m_fonts)
            if (entry.description == description)
                texts = &entry;
        if (!texts) {
            if (m_fonts.size() >= kMaxFonts) {
                m_known.clear();
                m_fonts.clear();
            }
            m_fonts.push_back(FontTexts{description, Extents()});
            texts = &m_fonts.back();
        }
        // Fonts made afresh for every text would pile up: the oldest copy
        // is forgotten first.
        if (m_known.size() >= kMaxKnownFonts)
            m_known.erase(m_known.begin());
        m_known.push_back(KnownFont{font, texts});
        return texts->extents;
    }

    std::unique_ptr<wxBitmap> m_bitmap;
    std::unique_ptr<wxMemoryDC> m_dc;
    // A deque keeps the entries where they are as it grows.
    std::deque<FontTexts> m_fonts;
    std::vector<KnownFont> m_known;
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
