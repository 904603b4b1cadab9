#pragma once
// One text area of a shape: its text, the lines the text was broken into, the
// font, the area's size and place inside the shape, how the text is centred,
// and the colours of the text and of the divider line a shape may draw.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <vector>

// One formatted line of a region: its text and the offset of its left end and
// top (from the shape centre for centred text, else from the region's edge).
class wxShapeTextLine : public wxObject
{
public:
    wxShapeTextLine(double x = 0.0, double y = 0.0, const wxString& text = wxEmptyString)
        : m_line(text), m_x(x), m_y(y)
    {
    }

    const wxString& GetText() const { return m_line; }
    void SetText(const wxString& text) { m_line = text; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }

private:
    wxString m_line;
    double m_x;
    double m_y;

    wxDECLARE_DYNAMIC_CLASS(wxShapeTextLine);
};

using wxShapeTextLines = std::vector<wxShapeTextLine>;

class wxShapeRegion : public wxObject
{
public:
    wxShapeRegion();
    // Copies the texts, font, sizes, place, proportions, format mode and pen
    // colour and style, and the formatted lines; the copy looks its text colour
    // up by name on first use.
    wxShapeRegion(const wxShapeRegion& other);
    wxShapeRegion& operator=(const wxShapeRegion&) = delete;
    ~wxShapeRegion() override;

    void ClearText() { m_formattedText.clear(); }

    void SetText(const wxString& text) { m_regionText = text; }
    const wxString& GetText() const { return m_regionText; }
    void SetFont(wxFont* font) { m_font = font; }
    wxFont* GetFont() const { return m_font; }
    void SetMinSize(double w, double h)
    {
        m_minWidth = w;
        m_minHeight = h;
    }
    void GetMinSize(double* w, double* h) const
    {
        *w = m_minWidth;
        *h = m_minHeight;
    }
    void SetSize(double w, double h)
    {
        m_width = w;
        m_height = h;
    }
    void GetSize(double* w, double* h) const
    {
        *w = m_width;
        *h = m_height;
    }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetPosition(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    void GetPosition(double* x, double* y) const
    {
        *x = m_x;
        *y = m_y;
    }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetProportions(double x, double y)
    {
        m_regionProportionX = x;
        m_regionProportionY = y;
    }
    void GetProportion(double* x, double* y) const
    {
        *x = m_regionProportionX;
        *y = m_regionProportionY;
    }
    void SetFormatMode(int mode) { m_formatMode = mode; }
    int GetFormatMode() const { return m_formatMode; }
    void SetName(const wxString& name) { m_regionName = name; }
    const wxString& GetName() const { return m_regionName; }
    // A new text colour name; the colour is looked up again on next use.
    void SetColour(const wxString& name)
    {
        m_textColour = name;
        m_actualColourObject = nullptr;
    }
    const wxString& GetColour() const { return m_textColour; }
    // Copies the colour into the region and draws with it from now on; the
    // text colour name stays.
    void SetColour(const wxColour& colour);
    // The colour the text is drawn with: looked up by name on first use (black
    // when the name is unknown), then kept.
    const wxColour* GetActualColourObject();
    void SetPenColour(const wxString& name) { m_penColour = name; }
    const wxString& GetPenColour() const { return m_penColour; }
    void SetPenStyle(int style) { m_penStyle = style; }
    int GetPenStyle() const { return m_penStyle; }
    void SetActualPen(const wxPen* pen) { m_actualPenObject = pen; }
    // The divider pen: the one set, else a pen of the pen colour name from the
    // toolkit's pen list (kept); none for an empty or "Invisible" name.
    const wxPen* GetActualPen();

    wxShapeTextLines& GetFormattedText() { return m_formattedText; }
    const wxShapeTextLines& GetFormattedText() const { return m_formattedText; }

private:
    wxString m_regionText;
    wxShapeTextLines m_formattedText;
    wxFont* m_font;
    double m_minHeight = 5.0;
    double m_minWidth = 5.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_regionProportionX = -1.0;
    double m_regionProportionY = -1.0;
    int m_formatMode = 3;
    wxString m_regionName;
    wxString m_textColour = "BLACK";
    wxColour m_ownColour;
    const wxColour* m_actualColourObject = nullptr;
    wxString m_penColour = "BLACK";
    int m_penStyle = wxPENSTYLE_SOLID;
    const wxPen* m_actualPenObject = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxShapeRegion);
};
