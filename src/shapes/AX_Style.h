#pragma once
// The colours and font of a shape: what fills it, the colour of its outline
// and of its texts, the font of its texts, and whether the user set the style
// for this one shape. Every shape class keeps a class default, copied from the
// settings; each shape starts with a copy of it. Fonts are shared: a style
// never creates or deletes its font.

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>

class AX_Style
{
public:
    // White fill, black line and text, the framework's normal font (the one
    // current when the font is asked for: the framework makes its fonts again
    // when it is started again).
    AX_Style();
    AX_Style(const wxColour& fill, const wxColour& line, const wxColour& text, wxFont* font);
    AX_Style(const AX_Style&) = default;
    AX_Style& operator=(const AX_Style&) = default;
    virtual ~AX_Style() = default;

    // Equal colours and custom flags; the font is not compared.
    bool operator==(const AX_Style& other) const;
    bool operator!=(const AX_Style& other) const { return !(*this == other); }

    const wxColour& GetFillColour() const { return m_fillColour; }
    const wxColour& GetLineColour() const { return m_lineColour; }
    const wxColour& GetTextColour() const { return m_textColour; }
    wxFont* GetFont() const;
    bool IsCustom() const { return m_custom; }
    void SetFillColour(const wxColour& colour) { m_fillColour = colour; }
    void SetLineColour(const wxColour& colour) { m_lineColour = colour; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    void SetFont(wxFont* font) { m_font = font; }
    void SetCustom(bool custom) { m_custom = custom; }

    // The solid brush of the fill colour and the solid pen (width 1) of the
    // line colour, from the toolkit's shared lists (which own them); the
    // toolkit's stock white brush or black pen when the list gives none.
    const wxBrush* GetBrush() const;
    const wxPen* GetPen() const;

private:
    wxColour m_fillColour;
    wxColour m_lineColour;
    wxColour m_textColour;
    wxFont* m_font = nullptr;  // null: the framework's normal font
    bool m_custom = false;
};
