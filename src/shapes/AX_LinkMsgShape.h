#pragma once
// The small arrow beside a link that shows the messages of one direction:
// a shaft parallel to a segment with a filled, half, stick or half stick
// head. It belongs to its link, which places it; it is never selected, hands
// clicks to the link, and a drag moves it beside another segment of the
// link as one undoable step.

#include "shapes_framework/wxRectangleShape.h"

#include <wx/gdicmn.h>

class AX_LinkShape;
class AX_Style;

class AX_LinkMsgShape : public wxRectangleShape
{
public:
    static constexpr double kHeadLength = 10.0;
    static constexpr double kHeadHalfWidth = 5.0;
    static constexpr double kMinimumSize = 10.0;

    AX_LinkMsgShape();
    // `back`: the arrow of the messages from the to end back to the from end.
    AX_LinkMsgShape(AX_LinkShape* link, bool back);
    ~AX_LinkMsgShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    bool OnMovePre(wxDC&, double, double, double, double, bool = true) override { return true; }
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnCancelDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    // Never selected: the arrow has no handles.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void SetSize(double width, double height, bool recursive = true) override;
    void RebuildText() override {}
    void Copy(wxShape& copy) override;

    void ApplyStyle(const AX_Style& style);

    bool IsBack() const { return m_direction; }
    AX_LinkShape* GetLink() const { return m_link; }
    void SetLink(AX_LinkShape* link) { m_link = link; }

    bool m_direction = false;
    bool m_flat = false;
    bool m_async = false;
    wxRealPoint m_shaftStart{0.0, 0.0};
    wxRealPoint m_shaftEnd{0.0, 0.0};

private:
    // The drop position of a running drag, snapped and offset as the
    // outline shows it.
    wxRealPoint DragPosition(double x, double y) const;

    AX_LinkShape* m_link = nullptr;
    wxRealPoint m_dragOffset{0.0, 0.0};

    wxDECLARE_DYNAMIC_CLASS(AX_LinkMsgShape);
};
