#pragma once
// A note: a page with a folded upper right corner and its text inside. Like
// the free text it shows no model element and keeps its text in its layout
// record; unless autosized it only grows with its text.

#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ClassStyle.h"

class AX_Style;

class AX_NoteShape : public AX_BoxShape, public AX_ClassStyle<AX_NoteShape>
{
public:
    AX_NoteShape();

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
    virtual void ApplyStyle(const AX_Style& style);
    // Grows the page to its text (shrinking it first when autosized), keeping
    // the upper left corner; only on a canvas.
    virtual void FitToText();

    // Size of the folded corner.
    static constexpr double kFold = 12.0;

protected:
    wxString m_contents;

    wxDECLARE_DYNAMIC_CLASS(AX_NoteShape);
};
