#pragma once
// The box of a part in a composite structure: an attribute of the enclosing
// classifier shown with its name (and type), its multiplicity in the top
// right corner and a compartment of initial values under a separator line.
// A part that is not composite has a dashed border. Ports may sit on its
// border.

#include "shapes/AX_ElementShape.h"

class MAttribute;

class AX_PartShape : public AX_ElementShape
{
public:
    AX_PartShape();
    ~AX_PartShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    using AX_ElementShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MShape& other) const override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;
    bool IsRegionVisible(int region) const override;
    void LayoutCompartments() override;
    void AdjustNameText(wxString& name) override;
    void GetMinSize(double* width, double* height) const override;
    void GetAttributesText(wxString& text, bool compact) override;

    // The shape's attribute; the placeholder (and the found flag cleared)
    // when the element is missing or of another kind. Never null.
    MAttribute* GetPartElement();
    bool HasValues() const { return !m_values.empty(); }

    bool m_showType = true;
    // The values compartment as the user entered it.
    wxString m_values;
    // The element's multiplicity as of the last rebuild; not stored.
    wxString m_multiplicity;

    static constexpr double kDefaultWidth = 46.0;
    static constexpr double kDefaultHeight = 28.0;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_PartShape);
};
