#pragma once
// The box of a component: the component mark at its upper right corner and
// the keyword component, or in the old notation a box with two lugs on its
// left side. Its compartments are drawn without separator lines and laid out
// with room for the lugs. Ports may sit on its border.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ElementShape.h"

class AX_ComponentShape : public AX_ElementShape, public AX_ClassStyle<AX_ComponentShape>
{
public:
    AX_ComponentShape();

    using AX_ClassStyle<AX_ComponentShape>::SetDefaultStyle;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    // The record always says autosize off, as a loaded component is.
    void WriteLayout(MDiagramElement& record) override;
    // A loaded component is never autosized and never in icon mode.
    void ReadLayout(const MDiagramElement& record) override;
    void LayoutCompartments() override;
    void AdjustKeywordText(wxString& keyword) override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override
    {
        return AX_ClassStyle<AX_ComponentShape>::GetClassStyle();
    }

    // The lugs of the old notation for a box `width` wide (and this shape's
    // height); both 0 in the new notation.
    double GetLugWidth(double width) const;
    double GetLugHeight() const;

    bool IsOldNotation() const { return m_oldNotation; }
    void SetOldNotation(bool oldNotation) { m_oldNotation = oldNotation; }

    static constexpr double kDefaultWidth = 62.0;
    static constexpr double kDefaultHeight = 48.0;

private:
    bool m_oldNotation = false;

    wxDECLARE_DYNAMIC_CLASS(AX_ComponentShape);
};
