#pragma once
// The user settings of the running application: the stored values, and the
// drawing objects made from them (eleven colours, the eleven class-default
// shape styles, five fonts and three cursors). Exactly one exists for the run,
// installed as the current settings; the application reads it at start-up, the options dialog hands edited
// values back through Assign, and it is written at exit.

#include "model/AX_ConfigRec.h"
#include "shapes/AX_Style.h"

#include <wx/colour.h>
#include <wx/cursor.h>
#include <wx/font.h>

#include <array>
#include <memory>

class wxConfigBase;

class AX_Settings : public AX_ConfigRec
{
public:
    enum ColourIndex {
        kBackgroundColour,
        kElementFrameColour,
        kElementFillColour,
        kNoteFillColour,
        kPackageFillColour,
        kStateFillColour,
        kComponentFillColour,
        kArtifactFillColour,
        kNodeFillColour,
        kActivityFillColour,
        kRelationshipColour,
        kColourCount
    };
    enum StyleIndex {
        kElementStyle,
        kLineStyle,
        kBoundaryStyle,
        kTextStyle,
        kNoteStyle,
        kPackageStyle,
        kStateStyle,
        kComponentStyle,
        kArtifactStyle,
        kNodeStyle,
        kActivityStyle,
        kStyleCount
    };
    enum FontIndex { kNormalFont, kBoldFont, kBoldUnderlinedFont, kBoldItalicFont, kSmallFont, kFontCount };
    enum CursorIndex { kHandCursor, kSizingCursor, kNoEntryCursor, kCursorCount };

    // Stored values at their defaults; until Read, no fonts or cursors and
    // default colours and styles.
    AX_Settings();
    ~AX_Settings();
    AX_Settings(const AX_Settings&) = delete;
    AX_Settings& operator=(const AX_Settings&) = delete;

    // Reads every key, makes the fonts and cursors and the objects derived
    // from the values; true when every font and cursor could be made.
    bool Read(wxConfigBase& config);
    // Writes every stored value; always true.
    bool Write(wxConfigBase& config) const;
    void CopyValuesTo(AX_ConfigRec& record) const;
    // Takes every stored value of the record and rebuilds the colours, the
    // styles and the diagram background pen and brush, and the member text
    // width. A colour text that does not parse gives that colour's default.
    void Assign(const AX_ConfigRec& record);

    // "red,green,blue" as a colour; `fallback` when the text does not hold
    // three numbers.
    static wxColour ParseColour(const wxString& text, const wxColour& fallback = *wxBLACK);
    static wxString FormatColour(const wxColour& colour);

    const wxColour& GetColour(ColourIndex index) const { return m_colours[index]; }
    const AX_Style& GetStyle(StyleIndex index) const { return m_styles[index]; }
    // Fonts belong to the toolkit's font list; null before Read.
    wxFont* GetFont(FontIndex index) const { return m_fonts[index]; }
    // Null before Read.
    wxCursor* GetCursor(CursorIndex index) const { return m_cursors[index].get(); }

    // Puts solid pen and brush of the background colour in place of the
    // diagram framework's stock background pen and brush. Nothing before the
    // framework made its stock objects; the application calls it again after.
    void ApplyBackgroundToFramework() const;

    // The settings of the running application, for the shapes, diagrams and
    // dialogs (the application owns them); null when none are installed.
    static AX_Settings* Current();
    // Installs the current settings (not owned); returns the ones before.
    static AX_Settings* SetCurrent(AX_Settings* settings);

private:
    std::array<wxColour, kColourCount> m_colours;
    std::array<AX_Style, kStyleCount> m_styles;
    std::array<wxFont*, kFontCount> m_fonts{};
    std::array<std::unique_ptr<wxCursor>, kCursorCount> m_cursors;
};
