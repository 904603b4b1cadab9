#pragma once
// A deployment node drawn as a three-dimensional box: a front face, a top
// face and a light grey right face, the two slanted corners taking part in
// where lines end. Its compartments sit on the front face, without separator
// lines. Ports may sit on its border.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ElementShape.h"

class AX_NodeShape : public AX_ElementShape, public AX_ClassStyle<AX_NodeShape>
{
public:
    AX_NodeShape();

    using AX_ClassStyle<AX_NodeShape>::SetDefaultStyle;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    MElement* CreateMetaElement() override;
    // A loaded node is never autosized and never in icon mode.
    void ReadLayout(const MDiagramElement& record) override;
    void LayoutCompartments() override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override
    {
        return AX_ClassStyle<AX_NodeShape>::GetClassStyle();
    }

    // The depth of the box: a tenth of the shorter side, kept between 8 and 16.
    virtual double GetDepthX() const;
    virtual double GetDepthY() const;

    static constexpr double kDefaultWidth = 212.0;
    static constexpr double kDefaultHeight = 148.0;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_NodeShape);
};
