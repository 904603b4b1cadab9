#pragma once
// Every text extent the framework needs comes through one replaceable
// measurer, so that the geometry of texts does not depend on the fonts
// installed and tests can use fixed metrics. The default measures with the
// toolkit.

#include "platform/ScopedService.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>

class ShapeTextMeasurer
{
public:
    virtual ~ShapeTextMeasurer() = default;

    // Width and height of one line of text in the font.
    virtual void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                               wxCoord* height) = 0;

    // The number the extents of texts in the font may be kept under: while
    // this measurer stays installed, a font with the same number measures
    // every text the same. 0 (the default) keeps nothing, for measurers that
    // promise no such thing.
    virtual std::uint32_t FontNumber(const wxFont& font);

    // What an extent measured now in the font, through the measurer in use,
    // can be kept under by whoever measured it: the same stamp later means the
    // same text measures the same again, so it need not be measured anew.
    // Installing a measurer changes every stamp; 0 means keep nothing.
    static std::uint64_t ExtentStamp(const wxFont& font);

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
    // Every font measures alike.
    std::uint32_t FontNumber(const wxFont&) override { return 1; }

private:
    int m_charWidth;
    int m_lineHeight;
};

// Installs a measurer for the lifetime of the object.
using ScopedTextMeasurer = ScopedService<&ShapeTextMeasurer::Install>;

// The extent of a text in the dc's current font (the framework's normal font
// when the dc has none), through the current measurer.
void oglGetTextExtent(const wxDC& dc, const wxString& text, wxCoord* width, wxCoord* height);

// The stamp extents measured through oglGetTextExtent in the dc's current font
// can be kept under (see ShapeTextMeasurer::ExtentStamp).
std::uint64_t oglTextExtentStamp(const wxDC& dc);
