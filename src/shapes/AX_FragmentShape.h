#pragma once
// Combined fragments of sequence diagrams: a rectangle with the interaction
// operator ("alt", "loop", ...) in a tag at its top-left corner, divided into
// operands whose guard texts are shown by movable labels; the labels of the
// second and later operands draw the dotted line between the operands. The
// fragment shows no model element: operator, guards and label places live in
// the shape and its layout record. Only the border and the operator tag react
// to the mouse, so messages and shapes inside stay clickable. All fragments
// share one class default style, which the application sets from the
// settings.

#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ClassStyle.h"

#include <vector>

class AX_IconLabelShape;
class AX_Style;

// One operand: its guard text and where its label's centre sits, measured
// from the fragment's top-left corner.
struct AX_PartitionRec
{
    // The label showing the guard; owned by the fragment while its labels
    // are shown, null otherwise (copies never share a label).
    AX_IconLabelShape* label = nullptr;
    wxString text;
    // The offset is worked out from the label's size at its first placement.
    bool offsetUnset = true;
    double offsetX = 10.0;
    double offsetY = 8.0;
    // The label shows the guard cut short: it is wider than the fragment.
    bool shortened = false;
};

// The operands of a fragment, in order. Records are copied with their label
// pointer as it is; emptying the array never deletes a label.
class AX_OperandArray
{
public:
    void Add(const AX_PartitionRec& record) { m_records.push_back(record); }
    void Empty() { m_records.clear(); }
    void RemoveLast() { m_records.pop_back(); }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    AX_PartitionRec& operator[](int index) { return m_records.at(index); }
    const AX_PartitionRec& operator[](int index) const { return m_records.at(index); }
    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::vector<AX_PartitionRec> m_records;
};

class AX_FragmentShape : public AX_BoxShape, public AX_ClassStyle<AX_FragmentShape>
{
public:
    AX_FragmentShape();
    ~AX_FragmentShape() override;
    AX_FragmentShape(const AX_FragmentShape&) = delete;
    AX_FragmentShape& operator=(const AX_FragmentShape&) = delete;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // The labels, made as the first drawing makes them, and their offsets.
    void SettleDrawing() override;
    // The labels leave the canvas with the fragment and come back with it.
    void OnRemoved(int reason) override;
    void OnRestored(int reason) override;
    // Undo copies another state into this shape, and the copy deletes the
    // labels: they leave the canvas first.
    void OnBeginMoveTo(double x, double y) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    // The operator tag and the border (6 units either side) are hit; the
    // inside is not.
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    // The label offsets follow the height; across, a label keeps its place
    // unless the right edge comes closer than its width.
    void SetSize(double width, double height, bool recursive = true) override;
    void RebuildText() override;
    virtual void RebuildText(wxDC& dc);
    // The target's own labels go; it makes new ones on its next draw.
    void Copy(wxShape& copy) override;
    // The box, the operator and the operands text count; label places do not.
    bool IsEqual(const AX_BoxShape& other) const override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    // Keeps the fragment large enough for its tag and places the labels.
    virtual void UpdateLayout();
    // True makes one label per operand on the canvas (once); false takes
    // the labels off and deletes them.
    virtual void ShowLabels(bool show);
    virtual void PlaceOperandLabel(wxDC& dc, double labelWidth, double labelHeight,
                                   AX_PartitionRec& record, double y);
    // Longer guards are shown wrapped at blanks.
    virtual int GetMaxLabelLength() const { return 80; }
    virtual void ApplyStyle(const AX_Style& style);
    // Turns the operands text into operand records; nothing while the
    // labels are shown (their texts reach the live shape through a copy).
    void UpdateOperands();

    // The user dropped an operand label with its centre at (x, y): one undo
    // step that moves the label there. False when the label is none of
    // this fragment's or no command processor is at hand.
    bool DropOperandLabel(AX_IconLabelShape* label, double x, double y);

    const wxString& GetOperator() const { return m_operator; }
    void SetOperator(const wxString& text) { m_operator = text; }
    const wxString& GetOperandsText() const { return m_operandsText; }
    void SetOperandsText(const wxString& text) { m_operandsText = text; }
    double GetTagWidth() const { return m_tagWidth; }
    bool AreLabelsShown() const { return m_labelsShown; }
    AX_OperandArray& GetOperands() { return m_operands; }
    const AX_OperandArray& GetOperands() const { return m_operands; }

    static constexpr double kDefaultWidth = 280.0;
    static constexpr double kDefaultHeight = 120.0;
    // The operator tag: its height, and the room kept beside it.
    static constexpr double kTagHeight = 24.0;
    static constexpr double kTagMargin = 12.0;
    // The first operand's label sits this far below the top.
    static constexpr double kFirstOperandY = 38.0;
    static constexpr double kHitTolerance = 6.0;
    // Where an operand's label centre sits until it is first placed, and
    // what a layout record without an offset for the operand means.
    static constexpr double kDefaultOffsetX = 10.0;
    static constexpr double kDefaultOffsetY = 8.0;

protected:
    wxString m_operator;
    wxString m_operandsText;
    double m_tagWidth = 0.0;
    bool m_labelsShown = false;
    AX_OperandArray m_operands;

private:
    void MakeLabels(wxDC& dc);
    void KeepDraggedLabelOffsets();
    // Hides the labels and takes them off the canvas; they are kept.
    void TakeLabelsOff();

    wxDECLARE_DYNAMIC_CLASS(AX_FragmentShape);
};

// The combined fragment of the sequence palette: operator "alt" with two
// empty operands.
class AX_CombinedFragmentShape : public AX_FragmentShape
{
public:
    AX_CombinedFragmentShape();
    ~AX_CombinedFragmentShape() override;

    wxDECLARE_DYNAMIC_CLASS(AX_CombinedFragmentShape);
};
