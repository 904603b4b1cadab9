#pragma once
// The two oval element shapes: use cases and collaborations. Their outline is
// the icon the stereotype icons draw for their kind; their texts sit in a
// text area centred in the oval, and the oval takes the size its texts need,
// growing and shrinking with them but never below 96 x 40. Neither offers
// icon mode. Use cases have their own class default style, which the
// application sets from the settings; collaborations take the element
// shapes' one and draw their texts on a transparent background.

#include "shapes/AX_ElementShape.h"

class AX_OvalShape : public AX_ElementShape
{
public:
    AX_OvalShape() = default;
    AX_OvalShape(int symbolKind, double width, double height);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void Copy(wxShape& copy) override;
    void ReadLayout(const MDiagramElement& record) override;
    void LayoutCompartments() override;
    int GetMaxNameLength() const override { return 60; }

    // The smallest size the layout gives the oval.
    void GetDefaultSize(double* width, double* height) const override;
    double GetTextAreaHeight() const { return m_textAreaHeight; }

    static constexpr double kDefaultWidth = 96.0;
    static constexpr double kDefaultHeight = 40.0;

protected:
    // Sets up a new oval once its element is there: sized, flags set, no
    // icon mode.
    void SetUpOval();
    // Whether the texts are drawn on a transparent background.
    virtual bool TransparentText() const { return false; }
    // The middle of the text area: the oval's centre, unless shapes nested
    // in the oval lie across the texts there; then the texts sit just above
    // the topmost of them, in the room the fit to inner shapes keeps above
    // them, so that no inner shape covers the name.
    double TextAreaCentreY() const;

    // Height of the band in which the region texts are laid out.
    double m_textAreaHeight = 0.0;

    wxDECLARE_ABSTRACT_CLASS(AX_OvalShape);
};

class AX_UseCaseShape : public AX_OvalShape
{
public:
    AX_UseCaseShape();
    ~AX_UseCaseShape() override;

    MElement* CreateMetaElement() override;
    void AdjustNameText(wxString&) override {}
    const AX_Style& GetClassStyle() const override;

    static void SetDefaultStyle(const AX_Style& style);

private:
    static AX_Style& ClassStyle();

    wxDECLARE_DYNAMIC_CLASS(AX_UseCaseShape);
};

class AX_CollaborationShape : public AX_OvalShape
{
public:
    AX_CollaborationShape();
    ~AX_CollaborationShape() override;

    MElement* CreateMetaElement() override;

protected:
    bool TransparentText() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(AX_CollaborationShape);
};
