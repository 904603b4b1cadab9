#pragma once
// The common base of every line that stands for a relationship, transition,
// link, sequence message or note link. On top of the model-bound line it
// keeps the line kind, the straight-mode end sides and offsets, its own
// style, the seven labels (stereotype and name in the middle, the rest filled
// by the subclasses) with movable label shapes while selected, and writes its
// layout (kind, straight mode, colour, attachments, points, label offsets)
// into the diagram's line record.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_Style.h"

#include <functional>
#include <optional>

class AX_DiagramCommand;
class MAssociationEnd;
class wxLineControlPoint;

class AX_BaseRelationshipShape : public AX_MLineShape,
                                 public AX_ClassStyle<AX_BaseRelationshipShape>
{
public:
    AX_BaseRelationshipShape();
    ~AX_BaseRelationshipShape() override;

    // --- overrides of the framework line ---
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                   bool display = true) override;
    void OnDragLeft(bool, double, double, int = 0, int = 0) override {}
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    void OnRerouteLink(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    bool Draggable() const override { return true; }
    void Copy(wxShape& copy) override;
    void SetEnds(double x1, double y1, double x2, double y2) override;
    void DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y) override;
    void GetLabelPosition(int index, double* x, double* y) override;
    // Where the label of that index stands: its place along the line moved by
    // the region's own offset (none without a region).
    wxRealPoint LabelCentre(int index);
    // Where an end label (index 3 to 6) stands by its own line alone, before
    // it makes way for the labels of the other lines at the same box.
    wxRealPoint EndLabelAnchor(int index);
    wxLabelShape* OnCreateLabelShape(wxLineShape* line, wxShapeRegion* region, double w,
                                     double h) override;
    // Points are inserted and deleted by dragging only.
    wxRealPoint* InsertLineControlPoint(wxDC*) override { return nullptr; }
    bool DeleteLineControlPoint() override { return false; }
    void DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset) override;

    // --- the model-bound line ---
    // Compares everything a copy carries except the state of a running drag.
    bool IsEqual(const AX_MLineShape& other) const override;
    MElement* CreateMetaElement() override { return nullptr; }
    void WriteLayout(MDiagramLine& record) override;
    void ReadLayout(const MDiagramLine& record) override;
    // Never null: a missing element gives the class's empty association.
    MElement* GetMetaElement() override;

    // The texts and end symbols from the element as the model holds it now,
    // measured on the line's canvas; a diagram rebuilds its lines through
    // this one after it is opened, once every element can be found.
    void RebuildText() override;

    // --- added operations ---
    virtual void RebuildText(wxDC& dc);
    // Note links and nesting links show no model element.
    virtual bool HasModelElement() const;
    virtual void RecomputeEnds();
    virtual void GetEndPoints(double* fromX, double* fromY, double* toX, double* toY);
    virtual void SetLineKind(int) {}
    virtual MAssociationEnd& GetSourceEnd();
    virtual MAssociationEnd& GetTargetEnd();
    // One arrow head; the subclasses draw their own symbols.
    virtual void DrawEndSymbols(wxDC&, wxArrowHead*, double, double, double, double, double,
                                double, double, double)
    {
    }
    virtual void SetLabelFormats();
    virtual void ApplyStyle(const AX_Style& style);
    virtual const AX_Style& GetStyle() const { return m_style; }
    virtual void SetStyle(const AX_Style& style) { m_style = style; }
    virtual const AX_Style& GetDefaultStyle() const { return GetClassStyle(); }

    // The own line colour as "r,g,b" while the style is custom, else "".
    wxString GetLineColourText() const;
    // A text that differs from the class default's line colour makes the
    // style custom; anything else gives back the class default.
    void SetLineColourText(const wxString& text);
    // "{" + the shown constraints' bodies, one a line, + "}"; "" for none.
    static void FormatConstraints(const MElement& element, wxString& text);

    int GetLineKind() const { return m_lineKind; }
    void StoreLineKind(int kind) { m_lineKind = static_cast<unsigned char>(kind); }
    wxLineControlPoint* GetDragHandle() const { return m_dragHandle; }
    void SetDragHandle(wxLineControlPoint* handle) { m_dragHandle = handle; }

    wxLineControlPoint* m_dragHandle = nullptr;
    bool m_segmentDrag = false;
    unsigned char m_lineKind = 3;
    bool m_selectInTree = true;
    int m_fromOffset = 0;
    int m_toOffset = 0;
    bool m_fromHoriz = false;
    bool m_toHoriz = false;

    static constexpr int kLabelCount = 7;

    // --- straight mode: orthogonal routing ---
    // Makes every segment horizontal or vertical.
    void Straighten(wxDC* dc = nullptr) override;
    // Chooses the side of each end from the geometry, straightens, centres
    // the last leg on small targets and aligns the first leg.
    virtual void StraightEnds();
    // The first routing of a new line and the "Keep Straight" command.
    virtual void KeepStraight();
    // Puts a step of 15 into the segment at (x, y); x = 0 turns a two-point
    // line into an L.
    virtual void SplitLine(double x, double y);
    // Cleans the line up after an edit; true when it changed the line.
    virtual bool Route();
    // Moves the dragged point or segment of a straight line.
    virtual void DragPoint(wxLineControlPoint* handle, double x, double y);
    // Moves the end past a corner of its shape onto the neighbouring side;
    // the half sizes are whole numbers. True when the line changed.
    virtual bool TurnEndCorner(bool horizSide, bool fromEnd, const wxSize& fromHalfSize,
                               const wxSize& toHalfSize);
    // Places the end segment p to q at (x, y) under the side and offset rules.
    virtual void AlignEnd(wxRealPoint* p, wxRealPoint* q, double x, double y);
    // Where the way from (x1, y1) towards (x2, y2) leaves the shape; element
    // shapes count as their plain rectangle.
    static bool GetShapePerimeterPoint(wxShape* shape, double x1, double y1, double x2, double y2,
                                       double* x3, double* y3);
    // A segment is vertical when steeper than 45 degrees.
    static bool IsVertical(const wxRealPoint& p, const wxRealPoint& q);

    // The class-wide routing modes, one each for all lines:
    // - Connecting: a new line is being connected or kept straight; the
    //   second point of the first leg is pulled onto the from shape's centre
    //   line when it lies beyond the shape;
    // - ReroutingAfterMove: the lines of moved shapes are re-routed; the last
    //   leg may gain or lose a bend;
    // - Straightening: inside the nested re-choice of the ends that such a
    //   bend causes; no second bend;
    // - EndDropped: a dragged point or end was dropped; a line reduced to two
    //   points is re-routed at once;
    // - Routing: inside a nested re-application of a drag or an end
    //   alignment; no corner checks and no further nesting.
    enum class RoutingMode { Connecting, ReroutingAfterMove, Straightening, EndDropped, Routing };
    static bool InRoutingMode(RoutingMode mode);

    // The one way to set or clear a routing mode: for the lifetime of the
    // scope, after which the mode is what it was before, however the scope
    // is left (a return, an exception).
    class RoutingModeScope
    {
    public:
        explicit RoutingModeScope(RoutingMode mode, bool on = true);
        ~RoutingModeScope();
        RoutingModeScope(const RoutingModeScope&) = delete;
        RoutingModeScope& operator=(const RoutingModeScope&) = delete;

    private:
        bool& m_flag;
        bool m_before;
    };

    // The source of the pseudo-random part (0 to 14) of a self loop's size;
    // answers the source installed before. An empty one restores the default.
    using LoopSizeSource = std::function<int()>;
    static LoopSizeSource SetLoopSizeSource(LoopSizeSource source);
    static int NextLoopSize();

    // --- editing points and ends with the mouse ---
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    // The drag ended without its release: the line goes back to how it was.
    void OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                int attachment = 0) override;
    bool OnMoveMiddleControlPoint(wxDC& dc, wxControlPoint* pt, const wxRealPoint& point) override;
    // Raw changes of the point list. Inserting answers the new point's
    // position in the list (the end without a point list); deleting refuses
    // the ends and lines of fewer than 3 points.
    virtual wxLinePointList::iterator InsertControlPoint(wxLinePointList::iterator before,
                                                         const wxRealPoint& point);
    virtual bool DeleteControlPoint(wxLinePointList::iterator node);
    // Replaces the point list with the given points; `points` ends empty.
    virtual void SetControlPoints(wxLinePointList* points);
    wxLineControlPoint* FindControlPointHandle(double x, double y);
    // The nearest point (the first of equally near ones); the end without one.
    wxLinePointList::iterator FindNearestPoint(double x, double y);
    // Moves one end to the shape under (x, y); true when a command was
    // submitted.
    virtual bool MoveEnd(wxDC& dc, double x, double y, bool fromEnd);

private:
    static bool& RoutingFlag(RoutingMode mode);
    static bool s_connecting;
    static bool s_reroutingAfterMove;
    static bool s_straightening;
    static bool s_endDropped;
    static bool s_routing;

protected:
    // The middle point of the segment from point n to n + 1, n = count / 2 - 1.
    bool GetMiddleSegmentCentre(double* x, double* y) const;
    void DeleteLabel(int index, wxDC* dc);

    AX_Style m_style;

    // The points and end sides a handle drag began with: a cancelled drag
    // and the command of a finished one put the live line back to them.
    struct DragStart
    {
        wxLinePointList points;
        int fromOffset = 0;
        int toOffset = 0;
        bool fromHoriz = false;
        bool toHoriz = false;
    };
    std::optional<DragStart> m_dragStart;
    void SaveDragStart();
    void RestoreDragStart();
    // Submits the live line's present form as "Move line point" and puts
    // the line back to where the drag began.
    bool SubmitPointMove();
    // Draws the dotted outline of the line in its present form.
    void DrawDragOutline(wxDC& dc);

    wxDECLARE_DYNAMIC_CLASS(AX_BaseRelationshipShape);
};
