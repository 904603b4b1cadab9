#pragma once
// A text label that belongs to an owner shape: the name label (centred) or
// the tag label (left-aligned) of an element shape in icon mode, and the
// labels of boundaries, fragment operands and ports. It is a shape on the
// canvas itself, moved, shown and drawn like any other. While the owner is
// selected it may draw a frame; the fragment's operand labels also draw a
// dotted separator across the owner.

#include "shapes_framework/wxRectangleShape.h"

class AX_Style;

class AX_IconLabelShape : public wxRectangleShape
{
public:
    AX_IconLabelShape();
    // The owner is not owned; a centred label centres its text.
    AX_IconLabelShape(wxShape* owner, bool centred, double width, double height);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    bool Draggable() const override { return m_movable; }
    void Copy(wxShape& copy) override;

    // Width of the label and of its region become 1000 before the text is
    // fitted again.
    void ResetWidth();
    // The text of the only region, formatted for the label.
    void SetText(const wxString& text);
    const wxString& GetText() const;
    // The label's size becomes that of its measured lines plus margins.
    void FitToText();
    void SetFramed(bool framed) { m_framed = framed; }
    bool IsFramed() const { return m_framed; }
    void SetMovable(bool movable) { m_movable = movable; }
    bool IsMovable() const { return m_movable; }
    // Pen, brush, text colour and font of the style.
    void ApplyStyle(const AX_Style& style);

    wxShape* GetOwner() const { return m_owner; }
    void SetOwner(wxShape* owner) { m_owner = owner; }
    bool IsCentred() const { return m_centred; }
    // Drags of an operand label stay inside the owner.
    void SetOperandLabel(bool operand) { m_operandLabel = operand; }
    bool IsOperandLabel() const { return m_operandLabel; }
    // The label draws a dotted line across the owner's width, one label height
    // above its own centre.
    void SetSeparator(bool separator) { m_separator = separator; }
    bool IsSeparator() const { return m_separator; }

    // Space around the text.
    static constexpr double kMargin = 2.0;

private:
    wxShape* m_owner = nullptr;
    bool m_centred = true;
    bool m_framed = false;
    bool m_movable = true;
    bool m_operandLabel = false;
    bool m_separator = false;

    wxDECLARE_DYNAMIC_CLASS(AX_IconLabelShape);
};
