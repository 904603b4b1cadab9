#pragma once
// The connector between two shapes: a polyline from its from shape to its to
// shape with bends, arrow heads, seven text regions used as line labels
// (0-2 middle, 3-4 start, 5-6 end) and handles for reshaping it.

#include "shapes_framework/wxShape.h"

#include <array>
#include <list>
#include <memory>

class wxLabelShape;
class wxLineControlPoint;
class wxArrowHead;
class wxPseudoMetaFile;

using wxLinePointList = std::list<wxRealPoint>;

class wxLineShape : public wxShape
{
public:
    wxLineShape();
    ~wxLineShape() override;

    // --- shape and handler operations ---
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnErase(wxDC& dc) override;
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                   bool display = true) override;
    void OnDragLeft(bool, double, double, int = 0, int = 0) override {}
    void OnBeginDragLeft(double, double, int = 0, int = 0) override {}
    void OnEndDragLeft(double, double, int = 0, int = 0) override {}
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void OnDrawControlPoints(wxDC& dc) override;
    void OnEraseControlPoints(wxDC& dc) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    void OnRerouteLink(wxDC&) override {}
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    void OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                int attachment = 0) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    // The polyline with its arrow heads, handles and labels.
    ShapeExtent GetDrawnExtent() override;
    void PrefetchDrawnExtent(int step) const override;
    std::uint64_t GetLookDigest() override;
    void Unlink() override;
    // The point handles, one on each point, the first and last for the
    // ends; owed when the line has none yet.
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    void FormatText(wxDC& dc, const wxString& text, int regionId = 0) override;
    bool Draggable() const override { return false; }
    void Copy(wxShape& copy) override;

    // --- operations the line adds ---
    virtual bool AcceptsPosition(const wxRealPoint&) { return false; }
    virtual bool OnMoveMiddleControlPoint(wxDC& dc, wxControlPoint* pt, const wxRealPoint& point);
    virtual bool OnLabelMovePre(wxDC& dc, wxLabelShape* labelShape, double x, double y,
                                double oldX, double oldY, bool display);
    virtual void SetEnds(double x1, double y1, double x2, double y2);
    virtual void GetEnds(double* x1, double* y1, double* x2, double* y2);
    virtual wxShape* GetFrom() const { return m_from; }
    virtual wxShape* GetTo() const { return m_to; }
    virtual int GetAttachmentFrom() const { return m_attachmentFrom; }
    virtual int GetAttachmentTo() const { return m_attachmentTo; }
    virtual void SetFrom(wxShape* object) { m_from = object; }
    virtual void SetTo(wxShape* object) { m_to = object; }
    virtual void DrawArrows(wxDC& dc);
    virtual void DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y);
    virtual void EraseRegion(wxDC& dc, wxShapeRegion* region, double x, double y);
    virtual void GetLabelPosition(int position, double* x, double* y);
    virtual wxLabelShape* OnCreateLabelShape(wxLineShape* parent, wxShapeRegion* region,
                                             double w, double h);
    virtual void Straighten(wxDC* dc = nullptr);
    virtual void MakeLineControlPoints(int n);
    // The new point, or null without a point list.
    virtual wxRealPoint* InsertLineControlPoint(wxDC* dc);
    virtual bool DeleteLineControlPoint();
    virtual void Initialise();
    virtual void FindNth(wxShape* image, int* nth, int* noArcs, bool incoming);
    virtual void DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset);
    virtual void OnLineHook1() {}
    virtual void OnLineHook2() {}

    // --- plain operations ---
    void SetAttachments(int fromAttach, int toAttach)
    {
        m_attachmentFrom = fromAttach;
        m_attachmentTo = toAttach;
    }
    void SetAttachmentFrom(int attach) { m_attachmentFrom = attach; }
    void SetAttachmentTo(int attach) { m_attachmentTo = attach; }
    void FindLineEndPoints(double* fromX, double* fromY, double* toX, double* toY);
    // The second-last point when the shape is the to shape, else the second
    // point; null when there is none.
    wxRealPoint* GetNextControlPoint(wxShape* shape);
    // 0 start, 1 end, 2 middle: which part of the line (x, y) is nearest.
    int FindLinePosition(double x, double y);
    void SetAlignmentOrientation(bool isEnd, bool isHorizontal);
    void SetAlignmentType(bool isEnd, int alignType);
    bool GetAlignmentOrientation(bool isEnd) const;
    int GetAlignmentType(bool isEnd) const;

    // Arrow heads.
    wxArrowHead* AddArrow(int type, int end = 1, double arrowSize = 10.0, double xOffset = 0.0,
                          const wxString& name = wxEmptyString, wxPseudoMetaFile* mf = nullptr,
                          long arrowId = -1);
    bool AddArrowOrdered(wxArrowHead* arrow, const std::vector<wxArrowHead*>& referenceList,
                         int end);
    void ClearArrowsAtPosition(int end = -1);
    bool ClearArrow(const wxString& name);
    wxArrowHead* FindArrowHead(int position, const wxString& name);
    wxArrowHead* FindArrowHead(long arrowId);
    bool DeleteArrowHead(int position, const wxString& name);
    bool DeleteArrowHead(long arrowId);
    double FindMinimumWidth();
    const std::vector<std::unique_ptr<wxArrowHead>>& GetArrows() const { return m_arcArrows; }

    wxLinePointList* GetLineControlPoints() const { return m_lineControlPoints.get(); }
    bool IsErasing() const { return m_erasing; }
    // Arrow heads are drawn on the line itself, whatever their offset across
    // it says.
    void SetIgnoreOffsets(bool ignore) { m_ignoreArrowOffsets = ignore; }
    bool GetIgnoreOffsets() const { return m_ignoreArrowOffsets; }
    // The gap after each arrow head that the line adds from now on, where
    // several share one end.
    void SetArrowSpacing(double spacing) { m_arrowSpacing = spacing; }
    double GetArrowSpacing() const { return m_arrowSpacing; }
    void SetMaintainStraightLines(bool flag) { m_maintainStraightLines = flag; }
    bool GetMaintainStraightLines() const { return m_maintainStraightLines; }
    wxLabelShape* GetLabelShape(int i) const { return m_labelObjects[i]; }

protected:
    // What working out the drawn extent reads of the line's own comes first.
    std::unique_ptr<wxLinePointList> m_lineControlPoints;
    std::vector<std::unique_ptr<wxArrowHead>> m_arcArrows;
    bool m_erasing = false;
    bool m_maintainStraightLines = false;
    bool m_ignoreArrowOffsets = false;
    double m_arrowSpacing = 5.0;
    std::array<wxLabelShape*, 7> m_labelObjects{};
    wxShape* m_to = nullptr;
    wxShape* m_from = nullptr;
    int m_attachmentTo = 0;
    int m_attachmentFrom = 0;
    int m_alignmentStart = 0;
    int m_alignmentEnd = 0;

    void MakeOwedSet() override;
    ShapeExtent OwedHandlesExtent() const override;

private:
    // Where an owed point handle will stand and the point it will sit on,
    // as the point was when the line was selected (or last reset).
    struct OwedPointHandle
    {
        wxRealPoint at;
        wxRealPoint* point;
    };
    // One handle of a set of count in the block: its kind follows from its
    // place in the set.
    void AddPointHandle(std::byte*& block, wxShapeCanvas* canvas, size_t index, size_t count,
                        const wxRealPoint& at, wxRealPoint* point);

    void DeleteLabelShape(int i, wxDC* dc);
    // Puts a bend handle and its point at (x, y) and draws the line dotted.
    void MoveRubberBandPoint(wxDC& dc, wxLineControlPoint& handle, double x, double y);

    // Works out where the owed point handles draw, from where they stand.
    void NoteOwedPointHandlesExtent();

    // The owed point handles (see m_handlesOwed); kept for the next
    // selection once made or dropped.
    std::vector<OwedPointHandle> m_owedPointHandles;
    // Where they draw, asked by every walk that counts extents: it changes
    // only when they are placed.
    ShapeExtent m_owedPointHandlesExtent;

    wxDECLARE_ABSTRACT_CLASS(wxLineShape);
};
