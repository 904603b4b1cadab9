#pragma once
// The dashed line under an object on a sequence diagram, with the bars of
// the object's activations drawn over it. It belongs to its object shape,
// which makes, places, sizes and removes it; it is never stored itself.

#include "shapes_framework/wxShape.h"

#include <vector>

class AX_ObjectShape;
class AX_Style;

class AX_LifeLineShape : public wxShape
{
public:
    // One activation bar: x, y, width and height.
    struct Bar
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr int kMinimumLength = 120;
    static constexpr double kBarWidth = 8.0;

    AX_LifeLineShape();
    AX_LifeLineShape(AX_ObjectShape* owner, int length);
    ~AX_LifeLineShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // The line and every bar drawn over it, an indented bar's too.
    ShapeExtent GetDrawnExtent() override;
    // Changes with the places and lengths of the bars: a step that lengthens
    // an activation far from the message it drew (the caller's, when a self
    // call lengthens the callee's) repaints the bar although the line stays.
    std::uint64_t GetLookDigest() override;
    // The bars follow the owner's activations as they are now, whichever
    // step changed them.
    void SettleDrawing() override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    // Selecting the lifeline selects its object.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    void RebuildText() override;
    void Copy(wxShape& copy) override;

    // The bars of the owner's activations, longest first.
    virtual void RebuildBars();

    // At least 120 while the owner has neither a creation nor a destruction
    // point; the line is placed again under the owner.
    void SetLength(int length);
    int GetLength() const { return m_length; }
    void ApplyStyle(const AX_Style& style);
    // Gives the other lifeline copies of this one's bars.
    void CopyBars(AX_LifeLineShape& other) const;
    AX_ObjectShape* GetOwner() const { return m_owner; }
    void SetOwner(AX_ObjectShape* owner) { m_owner = owner; }
    const std::vector<Bar>& GetBars() const { return m_bars; }
    // Puts the line under its owner: from the bottom of the box down.
    void FollowOwner();

private:
    AX_ObjectShape* m_owner = nullptr;
    int m_length = 1;
    std::vector<Bar> m_bars;

    wxDECLARE_DYNAMIC_CLASS(AX_LifeLineShape);
};
