#pragma once
// Activities and the boxes of activity diagrams that show an activity's or an
// action's details text below the name. An activity is a rounded box of at
// least 56 x 38 that keeps the size the user gives it; its texts stand in
// bands from the top, with a line between the name (or the tagged values)
// and the details. Activities have their own class default style, which the
// application sets from the settings.

#include "model/MElementKind.h"
#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ElementShape.h"

class AX_ActivityBoxShape : public AX_ElementShape
{
public:
    AX_ActivityBoxShape() = default;
    AX_ActivityBoxShape(int symbolKind, double width, double height);

    // The details text stands in the extra compartment while the texts are
    // rebuilt; the element's own extra text comes back afterwards.
    using AX_ElementShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    // A line ends on the rounded outline near a corner.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    // Regions 5 and 6 show only with their display flags: these boxes have
    // no attribute or operation compartments of their own.
    bool IsRegionVisible(int region) const override;

    // The element of the class's kind; the placeholder (found cleared) when
    // the element is missing or of another kind.
    MElement* GetTypedElement();
    // The details text of the element (empty without one).
    wxString GetDetailsText() const;

    virtual double GetCornerRoundness() const = 0;

protected:
    virtual MElementKind GetElementKind() const = 0;
    virtual MElement* Placeholder() const = 0;

    // The visible regions in bands from the top, each centred on `centreX`;
    // the name's band moved down by `nameShift`, the details' band up by
    // `detailsShift`; a line below the tagged values (or below the name
    // without them) when `separator` allows it and details follow.
    void DrawTextBands(wxDC& dc, double centreX, double nameShift, double detailsShift,
                       bool separator);

    wxDECLARE_ABSTRACT_CLASS(AX_ActivityBoxShape);
};

class AX_ActivityShape : public AX_ActivityBoxShape, public AX_ClassStyle<AX_ActivityShape>
{
public:
    AX_ActivityShape();
    ~AX_ActivityShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    MElement* CreateMetaElement() override;
    void ReadLayout(const MDiagramElement& record) override;
    bool CheckMetaElement() override;
    bool IsRegionVisible(int region) const override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override;
    double GetCornerRoundness() const override { return kCornerRadius; }

    MElement* GetActivityElement() { return GetTypedElement(); }

    using AX_ClassStyle<AX_ActivityShape>::SetDefaultStyle;
    using AX_ClassStyle<AX_ActivityShape>::DefaultStyle;

    static constexpr double kCornerRadius = 9.0;
    static constexpr double kMinWidth = 56.0;
    static constexpr double kMinHeight = 38.0;
    // The size of the palette's activity.
    static constexpr double kToolWidth = 124.0;
    static constexpr double kToolHeight = 84.0;

protected:
    MElementKind GetElementKind() const override;
    MElement* Placeholder() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_ActivityShape);
};
