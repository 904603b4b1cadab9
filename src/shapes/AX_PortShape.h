#pragma once
// A port: a small white square on the border of its owner (a class,
// component, node or part box). Wherever it is dropped and however the owner
// moves or grows, it is projected back onto the owner's outline along the
// ray from the owner's centre; its long side follows the edge it sits on.
// Its name shows in a floating label kept at a fixed offset from the port's
// top-right corner, which the user may drag elsewhere. Clicks on a port count
// as clicks on its owner; a drag moves the port itself.

#include "shapes/AX_MShape.h"

class AX_ElementShape;
class AX_IconLabelShape;
class AX_Style;

class AX_PortShape : public AX_MShape
{
public:
    explicit AX_PortShape(AX_ElementShape* owner = nullptr);
    ~AX_PortShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint*, bool, double, double, int = 0, int = 0) override {}
    void OnSizingBeginDragLeft(wxControlPoint*, double, double, int = 0, int = 0) override {}
    void OnSizingEndDragLeft(wxControlPoint*, double, double, int = 0, int = 0) override {}
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    // The port leaves its owner's list and its label leaves the canvas.
    void OnRemoved(int reason) override;
    void OnBeginMoveTo(double x, double y) override;
    // A state exchange copies a port without its owner: it finds its owner
    // again by its container id and goes back onto its list.
    void OnEndMoveFrom(double x, double y) override;
    // The label comes back right after the port; the owner's list is rebuilt
    // by whoever restores the port.
    void OnRestored(int reason) override;
    // A port is never resized by hand: no sizing handles.
    void MakeControlPoints() override {}
    void ResetControlPoints() override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void RebuildText() override;
    virtual void RebuildText(wxDC& dc);
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    // 20 x 12 on a horizontal edge, 12 x 20 on a side; the label follows.
    // Only with a canvas; answers whether the port sits on a horizontal edge.
    virtual bool UpdateSize();
    virtual void ShowNameLabel(bool show);

    void SetOwner(AX_ElementShape* owner);
    AX_ElementShape* GetOwner() const { return m_owner; }
    // Projects the port's position (or the given x and y) onto the owner's
    // border. The given coordinates receive the border point and `horizontal`
    // whether it lies on the top or bottom edge. With `move` the port goes
    // there and takes the size of that edge. Nothing without an owner.
    bool SnapToOwner(bool move, double* x = nullptr, double* y = nullptr,
                     bool* horizontal = nullptr);
    void ApplyStyle(const AX_Style& style);
    // Puts the label (w x h) at the stored offset from the port's top-right
    // corner; the first time the offset is the default one.
    void PositionLabel(wxDC& dc, double width, double height);
    // Keeps the label's place relative to the port after the user moved it.
    void StoreLabelOffset();

    AX_IconLabelShape* GetNameLabel() const { return m_nameLabel; }
    bool IsOnHorizontalEdge() const { return m_horizontal; }
    bool IsLabelOffsetPending() const { return m_labelOffsetPending; }
    double GetLabelOffsetX() const { return m_labelOffsetX; }
    double GetLabelOffsetY() const { return m_labelOffsetY; }
    void SetLabelOffset(double x, double y)
    {
        m_labelOffsetX = x;
        m_labelOffsetY = y;
        m_labelOffsetPending = false;
    }

    // The label offset a port starts with, which its record leaves out.
    static constexpr double kDefaultLabelOffsetX = 20.0;
    static constexpr double kDefaultLabelOffsetY = 3.0;
    static constexpr double kLongSide = 20.0;
    static constexpr double kShortSide = 12.0;

private:
    void DeleteNameLabel();

    AX_ElementShape* m_owner = nullptr;
    bool m_labelOffsetPending = true;
    double m_labelOffsetX = kDefaultLabelOffsetX;
    double m_labelOffsetY = kDefaultLabelOffsetY;
    bool m_horizontal = false;
    AX_IconLabelShape* m_nameLabel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AX_PortShape);
};
