#pragma once
// System boundaries and regions: plain rectangles that show no model element,
// with a name label near their bottom-right corner. The label text and the
// documentation live in the shape and its layout record. Only the border
// reacts to the mouse, so clicks inside reach the shapes lying in the box or
// the canvas. The label is made on the first draw on a canvas; the user may
// drag it away, and it keeps its place relative to the corner when the box is
// resized. All boundaries share one class default style, which the
// application sets from the settings.

#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ClassStyle.h"

class AX_IconLabelShape;
class AX_Style;

class AX_BoundaryShape : public AX_BoxShape, public AX_ClassStyle<AX_BoundaryShape>
{
public:
    AX_BoundaryShape();
    ~AX_BoundaryShape() override;
    AX_BoundaryShape(const AX_BoundaryShape&) = delete;
    AX_BoundaryShape& operator=(const AX_BoundaryShape&) = delete;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // The label, made as the first drawing makes it, and its offset.
    void SettleDrawing() override;
    // The label leaves the canvas with the box and comes back with it.
    void OnRemoved(int reason) override;
    void OnRestored(int reason) override;
    void OnBeginMoveTo(double x, double y) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    // Only within 4 units of the border; the inside is not hit.
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    // The label offset scales with the box.
    void SetSize(double width, double height, bool recursive = true) override;
    void RebuildText() override;
    virtual void RebuildText(wxDC& dc);
    // The target's own label goes; it makes a new one on its next draw.
    void Copy(wxShape& copy) override;
    // Label text and documentation count; flags and the label offset do not.
    bool IsEqual(const AX_BoxShape& other) const override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    // Keeps the box at least 30 x 20, fits the label to its text and places it.
    virtual void UpdateLabel();
    virtual void ShowLabel(bool show);
    virtual void PlaceLabel(wxDC& dc, double labelWidth, double labelHeight);
    // Longer label texts are shown wrapped at blanks.
    virtual int GetMaxLabelLength() const { return 80; }
    virtual void ApplyStyle(const AX_Style& style);

    const wxString& GetLabelText() const { return m_labelText; }
    void SetLabelText(const wxString& text) { m_labelText = text; }
    const wxString& GetDocumentation() const { return m_documentation; }
    void SetDocumentation(const wxString& text) { m_documentation = text; }
    bool IsDashed() const { return m_dashed; }
    AX_IconLabelShape* GetLabel() const { return m_label; }
    double GetLabelOffsetX() const { return m_labelOffsetX; }
    double GetLabelOffsetY() const { return m_labelOffsetY; }
    void SetLabelOffset(double x, double y)
    {
        m_labelOffsetX = x;
        m_labelOffsetY = y;
        m_offsetUnset = false;
    }
    bool IsLabelOffsetUnset() const { return m_offsetUnset; }

    // Where the label's centre sits, from the box's bottom-right corner,
    // until it is worked out from the label's size; also what a layout
    // record without a stored offset means.
    static constexpr double kDefaultLabelOffset = 10.0;
    static constexpr double kMinWidth = 30.0;
    static constexpr double kMinHeight = 20.0;
    // How far from the border a click still hits the boundary.
    static constexpr double kHitTolerance = 4.0;

protected:
    wxString m_labelText = "boundary";
    wxString m_documentation;
    AX_IconLabelShape* m_label = nullptr;
    bool m_dashed = false;
    bool m_offsetUnset = true;
    double m_labelOffsetX = kDefaultLabelOffset;
    double m_labelOffsetY = kDefaultLabelOffset;

private:
    void MakeLabel(wxDC& dc);
    void KeepDraggedLabelOffset();
    void TakeLabelOff();

    wxDECLARE_DYNAMIC_CLASS(AX_BoundaryShape);
};

// The system boundary of use case diagrams; its class alone tells it apart
// (the property dialog asks for its "Name").
class AX_SystemBoundaryShape : public AX_BoundaryShape
{
public:
    AX_SystemBoundaryShape() = default;
    ~AX_SystemBoundaryShape() override = default;

    wxDECLARE_DYNAMIC_CLASS(AX_SystemBoundaryShape);
};

// A region: a dashed rectangle with rounded corners, labelled "{region}".
class AX_RegionShape : public AX_BoundaryShape
{
public:
    AX_RegionShape();
    ~AX_RegionShape() override = default;

    static constexpr double kRegionCornerRadius = 22.0;

    wxDECLARE_DYNAMIC_CLASS(AX_RegionShape);
};
