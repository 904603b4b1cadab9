#pragma once
// The control nodes of activity diagrams: initial node, activity final, flow
// final, decision node and object node. The node type picks the figure, the
// symbol kind and the kind of the model element. All but the object node are
// small figures of a fixed size whose name stands in a label under them, with
// four sizing handles; the object node is a box with compartments. A node can
// change its type, which gives it a new element of the new kind carrying the
// old element's contents. Control nodes have their own class default style,
// which the application sets from the settings.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ElementShape.h"

class AX_ControlNodeShape : public AX_ElementShape, public AX_ClassStyle<AX_ControlNodeShape>
{
public:
    AX_ControlNodeShape();
    ~AX_ControlNodeShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void SettleDrawing() override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    using AX_ElementShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;
    bool CheckMetaElement() override;
    bool IsRegionVisible(int region) const override;
    void LayoutCompartments() override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override;

    // The element; the placeholder control node (found cleared) when it is
    // missing.
    virtual MElement* GetNodeElement();

    // Changes the type: symbol kind, a new element of the type's kind with
    // the old one's contents, icon mode and style.
    void SetNodeType(unsigned char type);
    unsigned char GetNodeType() const { return m_nodeType; }

    using AX_ClassStyle<AX_ControlNodeShape>::SetDefaultStyle;
    using AX_ClassStyle<AX_ControlNodeShape>::DefaultStyle;

    static constexpr unsigned char kInitialNode = 1;
    static constexpr unsigned char kActivityFinal = 3;
    static constexpr unsigned char kFlowFinal = 4;
    static constexpr unsigned char kDecisionNode = 5;
    static constexpr unsigned char kObjectNode = 6;
    // Object nodes draw their texts from this far below their top.
    static constexpr double kObjectTextTop = 14.0;

private:
    bool MakeNameLabel(wxDC& dc);
    // The offsets of the four handles of the small figures, top, right,
    // bottom and left.
    void HandleOffsets(double offsets[4][2]);

    unsigned char m_nodeType = kInitialNode;

    wxDECLARE_DYNAMIC_CLASS(AX_ControlNodeShape);
};
