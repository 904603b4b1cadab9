#pragma once
// The actor of use case diagrams. It starts in icon mode: the stick figure of
// the stereotype icons with the actor's name in a label under it. With icon
// mode off it is an element box with its texts in bands. Its default size is
// also the size class and object shapes take when they show the actor icon.

#include "shapes/AX_ElementShape.h"

class AX_ActorShape : public AX_ElementShape
{
public:
    AX_ActorShape();
    ~AX_ActorShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void GetMinSize(double* width, double* height) const override;

    static constexpr int kDefaultWidth = 34;
    static constexpr int kDefaultHeight = 47;

private:
    // The name label is made when icon mode has none yet; the shape then
    // keeps at least its smallest size and the label sits under the figure.
    void EnsureNameLabel(wxDC& dc);

    wxDECLARE_DYNAMIC_CLASS(AX_ActorShape);
};
