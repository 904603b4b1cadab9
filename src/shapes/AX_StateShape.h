#pragma once
// The one shape for every vertex of a state machine: states, initial and
// final states, history states, junctions, terminate nodes, entry and exit
// points, and the state invariants drawn on sequence lifelines. The state
// type selects the figure, the symbol kind and the kind of model element: a
// plain state is a rounded box with compartments, every other type a small
// fixed-size figure in icon mode whose name shows in the name label. Entry
// and exit points sit on the border of the state that holds them.

#include "shapes/AX_ElementShape.h"

class AX_StateShape : public AX_ElementShape
{
public:
    // The state types; 5 is no type of its own (older layouts store it for
    // a junction).
    enum : unsigned char {
        kInitial = 1,
        kState = 2,
        kFinal = 3,
        kShallowHistory = 4,
        kOldJunction = 5,
        kDeepHistory = 6,
        kJunction = 7,
        kTerminate = 8,
        kEntryPoint = 9,
        kExitPoint = 10,
    };

    AX_StateShape();
    ~AX_StateShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                    bool display = true) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    // The entry and exit points stay on the border of the sized state.
    void SetSize(double width, double height, bool recursive = true) override;
    void RebuildText(wxDC& dc) override;
    using AX_ElementShape::RebuildText;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;
    bool CheckMetaElement() override;
    bool IsRegionVisible(int region) const override;
    void LayoutCompartments() override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override;

    // The model's element, or the placeholder state (found cleared); never
    // null.
    virtual MElement* GetStateElement();

    // Changes the figure, the symbol kind and the element kind. The new
    // element keeps its own kind code and pseudostate kind and takes
    // everything else from the element the shape had. A type without a figure
    // is reported and leaves the shape without an element.
    void SetStateType(unsigned char type);
    unsigned char GetStateType() const { return m_stateType; }
    bool IsPseudoState() const { return m_stateType != kState; }
    void SetInvariant(bool on);
    bool IsInvariant() const { return m_invariant; }
    bool GetOldBranch() const { return m_oldBranch; }
    void SetOldBranch(bool oldBranch) { m_oldBranch = oldBranch; }
    bool IsBorderPoint() const
    {
        return m_stateType == kEntryPoint || m_stateType == kExitPoint;
    }

    // Entry and exit points only: the point where the line from the parent
    // state's centre through (x, y) (the shape's centre when not given)
    // meets the parent's border, written back into x and y; with `move` the
    // shape goes there (never below 0).
    void SnapToParentBorder(bool move, double* x = nullptr, double* y = nullptr);

    static void SetDefaultStyle(const AX_Style& style);
    static void SetInvariantStyle(const AX_Style& style);
    static const AX_Style& GetStateStyle();
    static const AX_Style& GetInvariantStyle();
    // The state type that shows an element of that pseudostate kind; 0 for
    // none (a choice has a shape of its own).
    static unsigned char StateTypeOfPseudoState(int subKind);

private:
    void ChangeStateType(unsigned char type, bool report);

    unsigned char m_stateType = kState;
    bool m_oldBranch = false;
    bool m_invariant = false;

    wxDECLARE_DYNAMIC_CLASS(AX_StateShape);
};
