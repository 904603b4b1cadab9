#pragma once
// Every text extent the framework needs comes through one replaceable
// measurer, so that the geometry of texts does not depend on the fonts
// installed and tests can use fixed metrics. The default measures with the
// toolkit.

#include "platform/ScopedService.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

class ShapeTextMeasurer
{
public:
    virtual ~ShapeTextMeasurer() = default;

    // Width and height of one line of text in the font.
    virtual void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                               wxCoord* height) = 0;

    // The measurer in use.
    static ShapeTextMeasurer& Current();
    // Installs a measurer (not owned); null restores the toolkit's. Returns the
    // one installed before (null for the toolkit's).
    static ShapeTextMeasurer* Install(ShapeTextMeasurer* measurer);
    // Frees the toolkit measurer's drawing context (at framework clean-up).
    static void ReleaseDefault();
};

// Fixed metrics: every character is `charWidth` wide, every line `lineHeight`
// high, whatever the font.
class FixedTextMeasurer : public ShapeTextMeasurer
{
public:
    FixedTextMeasurer(int charWidth = 7, int lineHeight = 13)
        : m_charWidth(charWidth), m_lineHeight(lineHeight)
    {
    }
    void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                       wxCoord* height) override;

private:
    int m_charWidth;
    int m_lineHeight;
};

// Installs a measurer for the lifetime of the object.
using ScopedTextMeasurer = ScopedService<&ShapeTextMeasurer::Install>;

// The extent of a text in the dc's current font (the framework's normal font
// when the dc has none), through the current measurer.
void oglGetTextExtent(const wxDC& dc, const wxString& text, wxCoord* width, wxCoord* height);
