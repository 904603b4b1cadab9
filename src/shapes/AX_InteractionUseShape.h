#pragma once
// Interaction uses of sequence and interaction overview diagrams: a frame
// with the "ref" tab at its upper left whose name line shows the diagram the
// interaction use refers to, with its call arguments, instead of the
// element's own name. The element keeps the diagram's uuid as its type uuid
// and the arguments as its value text. The frame grows with its texts to the
// right of the tab and never gets smaller than 154 x 34. Interaction uses
// have their own class default style, which the application sets from the
// settings.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ElementShape.h"

class AX_InteractionUseShape : public AX_ElementShape, public AX_ClassStyle<AX_InteractionUseShape>
{
public:
    AX_InteractionUseShape();
    ~AX_InteractionUseShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void ReadLayout(const MDiagramElement& record) override;
    // Regions 5 and 6 show only with their display flags: an interaction
    // use has no attribute or operation compartments.
    bool IsRegionVisible(int region) const override;
    void LayoutCompartments() override;
    void AdjustNameText(wxString& name) override;
    const AX_Style& GetClassStyle() const override;

    virtual void GetFrameMinSize(double* width, double* height) const;

    // Lets the user pick the referenced diagram of `element` (an interaction
    // use, normally the copy a property dialog edits) through the shapes'
    // diagram picker; the pick is written into the element at once, "none"
    // removing the reference. False when the picker was cancelled.
    static bool PickReferencedDiagram(MElement& element);

    double GetTextBlockHeight() const { return m_textBlockHeight; }

    using AX_ClassStyle<AX_InteractionUseShape>::SetDefaultStyle;
    using AX_ClassStyle<AX_InteractionUseShape>::DefaultStyle;

    static constexpr double kMinWidth = 154.0;
    static constexpr double kMinHeight = 34.0;
    // What the name line shows without a reference and without arguments.
    static inline const char* const kNoReference = "(no reference)";
    static inline const char* const kTabText = "ref";

private:
    double m_textBlockHeight = 0.0;

    wxDECLARE_DYNAMIC_CLASS(AX_InteractionUseShape);
};
