#pragma once
// A package drawn as a folder: a tab at the upper left carrying the
// stereotype and the name, and a body below it holding the other texts and,
// for a package marked global, the word "global". It never shows as an icon
// and grows to fit its texts (with autosize on it also shrinks to them). It
// has its own class default style, which the application sets from the
// settings.

#include "shapes/AX_ElementShape.h"

class AX_PackageShape : public AX_ElementShape
{
public:
    AX_PackageShape();
    ~AX_PackageShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    // A line aimed at the empty space right of the tab ends on the body.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    using AX_ElementShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MShape& other) const override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;
    void LayoutCompartments() override;
    // The stereotype shows in the tab, not as a keyword line in the body.
    void AdjustKeywordText(wxString& keyword) override;
    void GetMinSize(double* width, double* height) const override;
    double GetBaseHeight() const override { return kBodyTextTop; }
    const AX_Style& GetClassStyle() const override;

    static void SetDefaultStyle(const AX_Style& style);

    bool IsGlobal() const { return m_global; }
    void SetGlobal(bool global) { m_global = global; }
    const wxString& GetTabText() const { return m_tabText; }
    int GetTabWidth() const { return m_tabWidth; }

    static constexpr double kTabHeight = 22.0;
    static constexpr double kMinTabWidth = 44.0;
    static constexpr double kMinWidth = 62.0;
    static constexpr double kMinHeight = 48.0;
    // The body's texts begin this far below the top.
    static constexpr double kBodyTextTop = kTabHeight + 4.0;
    // The word a global package shows at its lower left.
    static inline const char* const kGlobalText = "global";

private:
    static AX_Style& ClassStyle();

    bool m_global = false;
    wxString m_tabText;
    int m_tabWidth = 20;

    wxDECLARE_DYNAMIC_CLASS(AX_PackageShape);
};
