#pragma once
// The diamond of a choice pseudostate on state machine diagrams, with the
// choice's name inside. It stays square, at least 30 on a side, and grows
// (never shrinks) to hold its name; its four handles size it about its
// centre. Lines end on the diamond, or on a circle around it when they come
// in almost vertically.

#include "shapes/AX_MShape.h"
#include "shapes/AX_Style.h"

class AX_ChoiceShape : public AX_MShape
{
public:
    AX_ChoiceShape();
    ~AX_ChoiceShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void SetSize(double width, double height, bool recursive = true) override;
    // Selecting names the choice in the status bar, shows its documentation
    // and selects it in the model tree.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void RebuildText() override;
    virtual void RebuildText(wxDC& dc);
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;

    // Grows the diamond to hold its name and places the name's region.
    virtual void FitToText();
    void ApplyStyle(const AX_Style& style);

    static void SetDefaultStyle(const AX_Style& style);
    static const AX_Style& GetClassStyle();

    static constexpr double kSmallestSide = 30.0;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_ChoiceShape);
};
