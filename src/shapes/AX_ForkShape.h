#pragma once
// The black bar of a fork or join node on activity and interaction overview
// diagrams, horizontal or vertical. Its lines attach at numbered points
// spread along the bar: point 0 at the centre and five pairs at falling
// distances either side of it, spread again whenever the bar is sized.

#include "shapes/AX_MShape.h"

class AX_ForkShape : public AX_MShape
{
public:
    enum : unsigned char { kHorizontal = 1, kVertical = 2 };

    explicit AX_ForkShape(unsigned char orientation = kHorizontal);
    ~AX_ForkShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void SetSize(double width, double height, bool recursive = true) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MShape& other) const override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    unsigned char GetOrientation() const { return m_orientation; }
    bool IsVertical() const { return m_orientation == kVertical; }
    double GetLength() const { return m_length; }

    static constexpr double kThickness = 6.0;
    static constexpr double kDefaultLength = 34.0;

private:
    // Puts the pairs of attachment points at their distances for the length.
    void SpreadAttachments();

    unsigned char m_orientation = kHorizontal;
    double m_length = kDefaultLength;

    wxDECLARE_DYNAMIC_CLASS(AX_ForkShape);
};
