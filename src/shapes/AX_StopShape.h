#pragma once
// The 20 x 20 cross that ends an object's lifeline on a sequence diagram. It
// belongs to its object shape, which makes and removes it; it can only be
// moved along the lifeline, never above the object's creation point or the
// messages on the lifeline.

#include "shapes/AX_BoxShape.h"

class AX_ObjectShape;

class AX_StopShape : public AX_BoxShape
{
public:
    static constexpr double kSize = 20.0;
    static constexpr double kHandleSize = 6.0;

    explicit AX_StopShape(AX_ObjectShape* owner = nullptr);
    ~AX_StopShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRemoved(int) override {}
    void OnRestored(int) override {}
    void OnEndMoveFrom(double oldX, double oldY) override;
    // The size never changes.
    void SetSize(double width, double height, bool recursive = true) override;
    void RebuildText() override { FollowOwner(); }
    // Three handles that show the selection: above the mark and on either
    // side. The shape handler ignores drags on them: the size never changes.
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void Copy(wxShape& copy) override;

    // At the owner's x and stop position.
    void FollowOwner();
    AX_ObjectShape* GetOwner() const { return m_owner; }
    void SetOwner(AX_ObjectShape* owner) { m_owner = owner; }

private:
    AX_ObjectShape* m_owner = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AX_StopShape);
};
