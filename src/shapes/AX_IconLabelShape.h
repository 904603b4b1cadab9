#pragma once
// A text label that belongs to an owner shape: the name label (centred) or
// the tag label (left-aligned) of an element shape in icon mode, and the
// labels of boundaries, regions, fragment operands and ports. It is a shape on
// the canvas itself, moved, shown and drawn like any other, but never
// selected: clicks on it act on its owner, and a drag moves the label only
// when the owner allows it (a centred label only with CTRL held), else the
// owner; with a line tool the line starts at the owner, or for an operand
// label at the shape beneath it. While the owner is selected it may draw a
// dotted frame; an operand
// label stays inside its fragment while dragged and the later ones draw the
// dotted separator across it.

#include "shapes_framework/wxRectangleShape.h"

class AX_ElementShape;
class AX_Style;

class AX_IconLabelShape : public wxRectangleShape
{
public:
    AX_IconLabelShape();
    // The label of an element shape; takes the owner's own style. The owner
    // is not owned; a centred label centres its text.
    AX_IconLabelShape(AX_ElementShape* owner, bool centred, double width, double height);
    // The label of a plain shape (boundary, region, fragment, port).
    AX_IconLabelShape(wxShape* owner, bool centred, double width, double height);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // The label has no handles of its own, but it lies close under its
    // owner and is drawn after it: the owner's handles are drawn again on
    // top of the label, so they stay seen.
    void OnDrawControlPoints(wxDC& dc) override;
    // With the owner's handles, which the label draws while the owner is
    // selected.
    ShapeExtent GetDrawnExtent() override;
    // With whether the frame shows, which follows the owner's selection.
    std::uint64_t GetLookDigest() override;
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                   bool display = true) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint*, bool, double, double, int = 0, int = 0) override {}
    void OnSizingBeginDragLeft(wxControlPoint*, double, double, int = 0, int = 0) override {}
    void OnSizingEndDragLeft(wxControlPoint*, double, double, int = 0, int = 0) override {}
    // A label is never selected and never shows handles.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    // Every drag reaches the label, which decides whether it moves itself or
    // hands the drag to its owner.
    bool Draggable() const override { return true; }
    void Copy(wxShape& copy) override;

    // Width of the label and of its region become 1000 before the text is
    // fitted again.
    void ResetWidth();
    // The text of the only region, formatted for the label, which grows
    // with it.
    void SetText(const wxString& text);
    wxString GetText() const;
    // The label's size becomes that of its formatted lines plus margins.
    void FitToText();
    void SetFramed(bool framed) { m_framed = framed; }
    bool IsFramed() const { return m_framed; }
    void SetMovable(bool movable) { m_movable = movable; }
    bool IsMovable() const { return m_movable; }
    // Pen, brush, text colour and font of the style; a centred name label of
    // an element shape takes the bold font of the settings (underlined for
    // objects, components, nodes and artifacts).
    void ApplyStyle(const AX_Style& style);

    // The owner that clicks and drags go to: the element shape when there is
    // one, else the plain owner.
    wxShape* GetOwner() const;
    AX_ElementShape* GetOwnerElement() const { return m_ownerElement; }
    void SetOwner(wxShape* owner) { m_owner = owner; }
    bool IsCentred() const { return m_centred; }
    bool IsDragging() const { return m_dragging; }
    // Drags of the label keep its centre inside the owner's box (operand
    // labels of a fragment).
    void SetKeepInside(bool keepInside) { m_keepInside = keepInside; }
    bool IsKeepInside() const { return m_keepInside; }
    void SetOperandLabel(bool operand) { m_keepInside = operand; }
    bool IsOperandLabel() const { return m_keepInside; }
    // The label draws a dotted line across the owner's width, one label height
    // above its own centre.
    void SetSeparator(bool separator) { m_separator = separator; }
    bool IsSeparator() const { return m_separator; }

    // The separator at the label centre's height y.
    void DrawSeparator(wxDC& dc, double y);
    // The separator as an inverted outline while the label is dragged.
    void DrawSeparatorOutline(double y);
    // Moves the mouse position (x, y) so that the label's centre, kept at the
    // drag offset from it, stays 2 units inside the owner's sides, and below
    // the owner's top by 4 units (12 for a label with a separator).
    void KeepInsideOwner(double& x, double& y);

    static constexpr double kCornerRadius = 0.8;

private:
    // With a line tool a press on the label starts the line at the shape
    // it is for: the owner, or for an operand's guard the shape beneath it
    // (a lifeline); null when there is none.
    wxShape* LineStartAt(double x, double y);

    wxShape* m_owner = nullptr;
    AX_ElementShape* m_ownerElement = nullptr;
    bool m_centred = true;
    bool m_framed = false;
    bool m_movable = false;
    bool m_dragging = false;
    bool m_keepInside = false;
    bool m_separator = false;
    // The shape a line tool's drag begun on the label goes to.
    wxShape* m_lineStart = nullptr;

    // The label centre minus the mouse position at the start of a drag.
    static double s_dragOffsetX;
    static double s_dragOffsetY;

    wxDECLARE_DYNAMIC_CLASS(AX_IconLabelShape);
};
