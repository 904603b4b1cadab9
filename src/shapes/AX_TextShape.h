#pragma once
// A free text on a diagram: no border and no fill, only its text, which it
// keeps in its layout record. The box grows with its text from its upper left
// corner.

#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ClassStyle.h"

class AX_Style;

class AX_TextShape : public AX_BoxShape, public AX_ClassStyle<AX_TextShape>
{
public:
    AX_TextShape();

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void SetSize(double width, double height, bool recursive = true) override;
    void RebuildText() override;
    virtual void RebuildText(wxDC& dc);
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_BoxShape& other) const override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    void SetText(const wxString& text) { m_contents = text; }
    const wxString& GetText() const { return m_contents; }
    // Pen, brush and font of the style; every region takes its font, text
    // colour and pen.
    virtual void ApplyStyle(const AX_Style& style);
    // Shrinks the box to 10 x 10 and grows it to its formatted text, keeping
    // the upper left corner; only on a canvas.
    virtual void FitToText();

protected:
    wxString m_contents;

    wxDECLARE_DYNAMIC_CLASS(AX_TextShape);
};

// Applies the style's font, text colour and pen to every text region.
void ApplyStyleToRegions(wxShape& shape, const AX_Style& style);
