#pragma once
// The box of an artifact: the document mark at its upper right corner and the
// keyword artifact, its compartments drawn without separator lines.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ElementShape.h"

class AX_ArtifactShape : public AX_ElementShape, public AX_ClassStyle<AX_ArtifactShape>
{
public:
    AX_ArtifactShape();

    using AX_ClassStyle<AX_ArtifactShape>::SetDefaultStyle;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    MElement* CreateMetaElement() override;
    void AdjustKeywordText(wxString& keyword) override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override
    {
        return AX_ClassStyle<AX_ArtifactShape>::GetClassStyle();
    }

    static constexpr double kDefaultWidth = 66.0;
    static constexpr double kDefaultHeight = 48.0;

private:
    wxDECLARE_DYNAMIC_CLASS(AX_ArtifactShape);
};
