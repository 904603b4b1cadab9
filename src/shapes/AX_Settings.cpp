/*
 * Turns stored configuration values into the fonts, cursors, colours and styles that drawing uses,
 * and keeps a pointer to the settings object currently in force. Read loads the values and creates
 * the fonts and cursors, then hands over to Assign, which parses the colour texts and builds the
 * styles from them. Assign also accepts a separate record, so changed values can be applied
 * without loading the fonts again. It ends by passing the background colour and the member width
 * limit on to state outside the object.
 */
#include "shapes/AX_Settings.h"

#include "model/MMemberText.h"
#include "shapes_framework/OglGeometry.h"

#include <wx/gdicmn.h>

namespace {

AX_Settings* s_current = nullptr;

// The colour text of each derived colour, in the order of the colours.
wxString AX_ConfigRec::* const kColourFields[AX_Settings::kColourCount] = {
    &AX_ConfigRec::backgroundCol, &AX_ConfigRec::elemFrameCol, &AX_ConfigRec::elemFillCol,
    &AX_ConfigRec::noteFillCol,   &AX_ConfigRec::packFillCol,  &AX_ConfigRec::statFillCol,
    &AX_ConfigRec::compFillCol,   &AX_ConfigRec::artiFillCol,  &AX_ConfigRec::nodeFillCol,
    &AX_ConfigRec::actiFillCol,   &AX_ConfigRec::messageCol,
};

// The font list owns the result and shares it between equal requests, so callers must not delete
// it. A font that cannot be made comes back as null.
wxFont* MakeFont(int points, wxFontStyle style, wxFontWeight weight, bool underlined)
{
    wxFont* font =
        wxTheFontList->FindOrCreateFont(points, wxFONTFAMILY_SWISS, style, weight, underlined);
    return font && font->IsOk() ? font : nullptr;
}

} // namespace

AX_Settings::AX_Settings() = default;

AX_Settings::~AX_Settings() = default;

bool AX_Settings::Read(wxConfigBase& config)
{
    ReadValues(config);

    m_fonts[kNormalFont] = MakeFont(10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    m_fonts[kBoldFont] = MakeFont(10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false);
    m_fonts[kBoldUnderlinedFont] = MakeFont(10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true);
    m_fonts[kBoldItalicFont] = MakeFont(10, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false);
    m_fonts[kSmallFont] = MakeFont(8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);

    m_cursors[kHandCursor] = std::make_unique<wxCursor>(wxCURSOR_HAND);
    m_cursors[kSizingCursor] = std::make_unique<wxCursor>(wxCURSOR_SIZING);
    m_cursors[kNoEntryCursor] = std::make_unique<wxCursor>(wxCURSOR_NO_ENTRY);

    // Passing the object itself skips the copy and only rebuilds what is derived. The fonts must
    // already be set, because the styles take the normal font.
    Assign(*this);

    // A missing font or cursor only turns the result false; everything else stays set up.
    bool complete = true;
    for (const wxFont* font : m_fonts)
        complete = complete && font;
    for (const auto& cursor : m_cursors)
        complete = complete && cursor->IsOk();
    return complete;
}

bool AX_Settings::Write(wxConfigBase& config) const
{
    WriteValues(config);
    return true;
}

void AX_Settings::CopyValuesTo(AX_ConfigRec& record) const
{
    record = *this;
}

void AX_Settings::Assign(const AX_ConfigRec& record)
{
    // The cast limits the assignment to the configuration part, leaving fonts and cursors
    // untouched.
    if (&record != this)
        static_cast<AX_ConfigRec&>(*this) = record;

    const AX_ConfigRec defaults;
    // One index serves both arrays, so kColourFields must keep the order of the colour indices.
    // Text that does not parse falls back to the same field of a default record.
    for (int i = 0; i < kColourCount; ++i)
        m_colours[i] =
            ParseColour(this->*kColourFields[i], ParseColour(defaults.*kColourFields[i]));

    wxFont* font = m_fonts[kNormalFont];
    const wxColour& frame = m_colours[kElementFrameColour];
    const auto styled = [&](ColourIndex fill, const wxColour& line) {
        return AX_Style(m_colours[fill], line, line, font);
    };
    m_styles[kElementStyle] = styled(kElementFillColour, frame);
    m_styles[kLineStyle] = styled(kElementFillColour, m_colours[kRelationshipColour]);
    m_styles[kBoundaryStyle] = m_styles[kElementStyle];
    m_styles[kTextStyle] = styled(kNoteFillColour, frame);
    m_styles[kNoteStyle] = m_styles[kTextStyle];
    m_styles[kPackageStyle] = styled(kPackageFillColour, frame);
    m_styles[kStateStyle] = styled(kStateFillColour, frame);
    m_styles[kComponentStyle] = styled(kComponentFillColour, frame);
    m_styles[kArtifactStyle] = styled(kArtifactFillColour, frame);
    m_styles[kNodeStyle] = styled(kNodeFillColour, frame);
    m_styles[kActivityStyle] = styled(kActivityFillColour, frame);

    ApplyBackgroundToFramework();
    SetMaxMemberWidth(maxSigWid);
}

void AX_Settings::ApplyBackgroundToFramework() const
{
    // Nothing is replaced unless both objects exist, so the background needs applying again once
    // the framework has created them.
    if (!g_oglWhiteBackgroundPen || !g_oglWhiteBackgroundBrush)
        return;
    const wxColour& background = m_colours[kBackgroundColour];
    delete g_oglWhiteBackgroundPen;
    g_oglWhiteBackgroundPen = new wxPen(background, 1, wxPENSTYLE_SOLID);
    delete g_oglWhiteBackgroundBrush;
    g_oglWhiteBackgroundBrush = new wxBrush(background, wxBRUSHSTYLE_SOLID);
}

wxColour AX_Settings::ParseColour(const wxString& text, const wxColour& fallback)
{
    unsigned char red = 0, green = 0, blue = 0;
    if (!ParseColourText(text, red, green, blue))
        return fallback;
    return wxColour(red, green, blue);
}

wxString AX_Settings::FormatColour(const wxColour& colour)
{
    return FormatColourText(colour.Red(), colour.Green(), colour.Blue());
}

AX_Settings* AX_Settings::Current()
{
    return s_current;
}

// Ownership stays with the caller, who can pass the returned pointer back later to restore the
// earlier settings.
AX_Settings* AX_Settings::SetCurrent(AX_Settings* settings)
{
    AX_Settings* previous = s_current;
    s_current = settings;
    return previous;
}
