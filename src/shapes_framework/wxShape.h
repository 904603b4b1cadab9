#pragma once
// The base of everything drawn on a diagram: boxes, lines, labels and sizing
// handles. A shape has a centre position in logical diagram units, pens,
// brushes and fonts it does not own, text regions, attachment points, lines
// attached at either end, children, and the handler chain in front of it
// through which every event-style call goes.

#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeDrawArea.h"
#include "shapes_framework/wxAttachmentPoint.h"
#include "shapes_framework/wxShapeEvtHandler.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class wxShapeCanvas;
class wxControlPoint;
class wxLineShape;

class wxShape : public wxShapeEvtHandler
{
public:
    explicit wxShape(wxShapeCanvas* canvas = nullptr);
    ~wxShape() override;

    // --- handler operations: the shape's own defaults ---
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnDrawBranches(wxDC& dc, bool erase = false) override;
    void OnMoveLinks(wxDC& dc, bool reroute = false) override;
    void OnErase(wxDC& dc) override;
    void OnEraseContents(wxDC& dc) override;
    void OnHighlight(wxDC& dc) override;
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSize(double x, double y) override;
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY,
                   bool display = true) override;
    void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                    bool display = true) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void OnDrawControlPoints(wxDC& dc) override;
    void OnEraseControlPoints(wxDC& dc) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    void OnRerouteLink(wxDC& dc) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    void OnChangeAttachment(int attachment, wxLineShape* line,
                            const std::vector<wxLineShape*>& ordering) override;
    void OnCancelDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnCancelDragRight(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                int attachment = 0) override;

    // --- operations the shape adds ---
    // Everything Draw may touch, in diagram units: the outline and shadow,
    // the sizing handles while selected, the children and the texts, with
    // room for the pen. A redraw of a damaged area leaves out the shapes
    // whose extent does not meet it, so a class that draws beyond this box
    // widens it here.
    virtual ShapeExtent GetDrawnExtent();
    // A number that changes with anything but the extent that changes how
    // the shape looks (selection, highlight, pens, fills, shadow, texts): a
    // refresh of what changed repaints the shapes whose extent or number
    // differ from when they were last shown.
    virtual std::uint64_t GetLookDigest();
    // Completes what the shape keeps beside its drawing and would otherwise
    // complete only when drawn (the labels it makes on its first drawing,
    // the offsets of labels the user dragged). The diagram settles every
    // shape before it repaints what changed, so that a repaint drawing only
    // some shapes leaves every shape as drawing all of them would.
    virtual void SettleDrawing() {}
    // Starts loading what the walks over a whole diagram read of the shape
    // (see oglPrefetch): asked of a shape some places ahead of the one a
    // walk is at, so that the loads of several shapes overlap instead of
    // waiting for one after the other.
    void PrefetchWalked() const { oglPrefetch(this, kWalkedBytes); }
    // The same for what GetDrawnExtent reads beyond those fields, in steps
    // asked of a shape nearer and nearer the walk's place: step 0 what the
    // loaded fields lead to and the class's own fields, each later step what
    // the one before loaded leads to in turn.
    virtual void PrefetchDrawnExtent(int step) const;
    static constexpr int kExtentPrefetchSteps = 3;
    // The same for what rebuilding the shape's texts reads, in steps asked
    // of the shapes ahead of the one being rebuilt: step 0 the shape itself,
    // each later step what the one before loaded leads to (its text
    // regions, then their texts and lines).
    virtual void PrefetchTextSources(int step) const;
    static constexpr int kTextPrefetchSteps = 5;
    // The box around the shape's handles where they are drawn (they are
    // drawn also while the shape is hidden); false when it has none shown.
    bool GetHandlesExtent(ShapeExtent* extent);
    virtual void GetBoundingBoxMax(double* width, double* height);
    virtual void GetBoundingBoxMin(double* width, double* height) = 0;
    virtual bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                   double* y3);
    virtual void AddToCanvas(wxShapeCanvas* canvas, wxShape* addAfter = nullptr);
    virtual void InsertInCanvas(wxShapeCanvas* canvas);
    virtual void RemoveFromCanvas(wxShapeCanvas* canvas);
    virtual void Unlink() {}
    virtual void OnRemoved(int reason) {}
    virtual void OnRestored(int reason) {}
    virtual void OnBeginMoveTo(double x, double y) {}
    virtual void OnEndMoveFrom(double x, double y) {}
    virtual void MakeControlPoints();
    virtual void DeleteControlPoints(wxDC* dc = nullptr);
    virtual void ResetControlPoints();
    virtual void MakeMandatoryControlPoints();
    virtual void ResetMandatoryControlPoints();
    virtual bool Recompute() { return true; }
    virtual void CalculateSize() {}
    virtual void Select(bool select = true, wxDC* dc = nullptr);
    virtual void SetHighlight(bool highlight = true, bool recurse = false);
    virtual bool IsHighlighted() const { return m_highlighted; }
    virtual bool Selected() const { return m_selected; }
    virtual bool AncestorSelected() const;
    virtual bool HitTest(double x, double y, int* attachment, double* distance);
    virtual void Show(bool show);
    virtual bool IsShown() const { return m_visible; }
    virtual void Move(wxDC& dc, double x, double y, bool display = true);
    // Neither draws anything while the shape's canvas holds its drawing.
    virtual void Erase(wxDC& dc);
    virtual void EraseContents(wxDC& dc);
    virtual void Draw(wxDC& dc);
    virtual void Flash();
    virtual void MoveLinks(wxDC& dc, bool reroute = false);
    virtual void DrawContents(wxDC& dc);
    virtual void SetSize(double x, double y, bool recursive = true);
    virtual void SetAttachmentSize(double x, double y);
    virtual bool Constrain() { return false; }
    virtual void FormatText(wxDC& dc, const wxString& text, int regionId = 0);
    virtual void SetFormatMode(int mode, int regionId = 0);
    virtual int GetFormatMode(int regionId = 0) const;
    virtual void SetFont(wxFont* font, int regionId = 0);
    virtual wxFont* GetFont(int regionId = 0) const;
    virtual void SetTextColour(const wxString& colour, int regionId = 0);
    virtual wxString GetTextColour(int regionId = 0) const;
    virtual int GetNumberOfTextRegions() const { return static_cast<int>(m_regions.size()); }
    virtual void SetRegionName(const wxString& name, int regionId = 0);
    virtual wxString GetRegionName(int regionId = 0) const;
    virtual int GetRegionId(const wxString& name) const;
    virtual void NameRegions(const wxString& parentName = wxEmptyString);
    virtual void AddRegion(wxShapeRegion* region);
    virtual void ClearRegions();
    virtual void AssignNewIds() {}
    virtual wxShape* FindRegion(const wxString& regionName, int* regionId);
    virtual void FindRegionNames(wxArrayString& list) const;
    virtual void ClearText(int regionId = 0);
    virtual void RebuildText() {}
    virtual bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0,
                                       int noArcs = 1, wxLineShape* line = nullptr);
    virtual int GetNumberOfAttachments() const;
    virtual bool AttachmentIsValid(int attachment) const;
    virtual bool GetAttachmentPositionEdge(int attachment, double* x, double* y, int nth = 0,
                                           int noArcs = 1, wxLineShape* line = nullptr);
    virtual wxRealPoint CalcSimpleAttachment(const wxRealPoint& pt1, const wxRealPoint& pt2,
                                             int nth, int noArcs, wxLineShape* line);
    virtual bool AttachmentSortTest(int attachmentPoint, const wxRealPoint& pt1,
                                    const wxRealPoint& pt2);
    virtual void EraseLinks(wxDC& dc, int attachment = -1, bool recurse = false);
    virtual void DrawLinks(wxDC& dc, int attachment = -1, bool recurse = false);
    virtual bool MoveLineToNewAttachment(wxDC& dc, wxLineShape* to, double x, double y);
    virtual void SortLines(int attachment, const std::vector<wxLineShape*>& linesToSort);
    virtual wxRealPoint GetBranchingAttachmentRoot(int attachment);
    virtual bool GetBranchingAttachmentInfo(int attachment, wxRealPoint& root, wxRealPoint& neck,
                                            wxRealPoint& shoulder1, wxRealPoint& shoulder2);
    virtual bool GetBranchingAttachmentPoint(int attachment, int n, wxRealPoint& attachmentPoint,
                                             wxRealPoint& stemPoint);
    virtual int GetAttachmentLineCount(int attachment) const;
    virtual void OnDrawBranches(wxDC& dc, int attachment, bool erase = false);
    virtual int PhysicalToLogicalAttachment(int physicalAttachment) const;
    virtual int LogicalToPhysicalAttachment(int logicalAttachment) const;
    virtual bool Draggable() const { return true; }
    virtual void Copy(wxShape& copy);
    virtual void Rotate(double x, double y, double theta);
    virtual double GetRotation() const { return m_rotation; }

    // --- plain operations ---
    void SetSensitivityFilter(int sens = ShapeOp::kAll, bool recursive = false);
    int GetSensitivityFilter() const { return m_sensitivity; }
    void SetDraggable(bool drag, bool recursive = false);
    bool IsDraggable() const { return m_draggable; }
    void SetDrawHandles(bool drawHandles);
    bool GetDrawHandles() const { return m_drawHandles; }
    void SetShadowMode(int mode, bool redraw = false);
    int GetShadowMode() const { return m_shadowMode; }
    void SetCanvas(wxShapeCanvas* canvas);
    wxShapeCanvas* GetCanvas() const { return m_canvas; }
    void Attach(wxShapeCanvas* canvas) { m_canvas = canvas; }
    void Detach() { m_canvas = nullptr; }
    void SetPen(const wxPen* pen) { m_pen = pen; }
    void SetBrush(const wxBrush* brush) { m_brush = brush; }
    const wxPen* GetPen() const { return m_pen; }
    const wxBrush* GetBrush() const { return m_brush; }
    wxShape* GetTopAncestor();
    bool HasDescendant(wxShape* image);
    // A new shape of this shape's class (through its class information) with
    // this shape's data and a copy of its handler; null when the class or its
    // handler's class cannot be created by name.
    wxShape* CreateNewCopy(bool resetMapping = true, bool recompute = true);
    void CopyWithHandler(wxShape& copy);
    void SetDefaultRegionSize();
    void Recentre(wxDC& dc);
    // Starts loading the text regions, their texts and lines into the
    // processor's cache together, ahead of formatting all of them (see
    // oglPrefetch).
    void PrefetchText() const;
    void AddText(const wxString& text);
    void AddLine(wxLineShape* line, wxShape* other, int attachFrom = 0, int attachTo = 0,
                 int positionFrom = -1, int positionTo = -1);
    void RemoveLine(wxLineShape* line);
    int GetLinePosition(wxLineShape* line) const;
    void ApplyAttachmentOrdering(const std::vector<wxLineShape*>& ordering);
    void ClearAttachments() { m_attachmentPoints.clear(); }

    // --- fields ---
    void SetClientData(wxObject* data) { m_clientData = data; }
    wxObject* GetClientData() const { return m_clientData; }
    void SetId(const wxString& id)
    {
        m_id = id;
        m_idKey = IdKeyOf(id);
    }
    const wxString& GetId() const { return m_id; }
    // A number that equal ids share, kept with the id through every change:
    // a walk that looks for a few ids turns the other shapes away by it,
    // without reading their ids' text. The empty id's number is 0.
    std::size_t GetIdKey() const { return m_idKey; }
    static std::size_t IdKeyOf(const wxString& id);
    void SetEventHandler(wxShapeEvtHandler* handler) { m_eventHandler = handler; }
    wxShapeEvtHandler* GetEventHandler() const { return m_eventHandler; }
    double GetX() const { return m_xpos; }
    double GetY() const { return m_ypos; }
    void SetX(double x) { m_xpos = x; }
    void SetY(double y) { m_ypos = y; }
    const wxColour& GetTextColourObject() const { return m_textColour; }
    const wxString& GetTextColourName() const { return m_textColourName; }
    std::vector<wxLineShape*>& GetLines() { return m_lines; }
    const std::vector<wxLineShape*>& GetLines() const { return m_lines; }
    wxShapeTextLines& GetText() { return m_text; }
    // The handles; those a selection still owes are made first.
    std::vector<wxControlPoint*>& GetControlPoints()
    {
        if (m_handlesOwed)
            MakeOwedHandles();
        return m_controlPoints;
    }
    // Whether the shape has handles, made or owed.
    bool HasControlPoints() const { return m_handlesOwed || !m_controlPoints.empty(); }
    // Whether its handles are owed: not made until something asks for them
    // (see m_handlesOwed).
    bool HandlesOwed() const { return m_handlesOwed; }
    // Takes a new handle into the shape's handles. Handles are kept by their
    // shape alone, not in the diagram's list: the diagram draws them above
    // its shapes and the canvas looks for them before the shapes under them.
    void AddControlPoint(wxControlPoint* point);
    wxShapeRegion* GetRegion(int regionId) const;
    std::vector<wxAttachmentPoint>& GetAttachmentPoints() { return m_attachmentPoints; }
    const std::vector<wxAttachmentPoint>& GetAttachmentPoints() const
    {
        return m_attachmentPoints;
    }
    void SetDisableLabel(bool flag) { m_disableLabel = flag; }
    bool GetDisableLabel() const { return m_disableLabel; }
    void SetAttachmentMode(int mode) { m_attachmentMode = mode; }
    int GetAttachmentMode() const { return m_attachmentMode; }
    void SetSpaceAttachments(bool space) { m_spaceAttachments = space; }
    bool GetSpaceAttachments() const { return m_spaceAttachments; }
    void SetFixedSize(bool x, bool y)
    {
        m_fixedWidth = x;
        m_fixedHeight = y;
    }
    void GetFixedSize(bool* x, bool* y) const
    {
        *x = m_fixedWidth;
        *y = m_fixedHeight;
    }
    bool GetFixedWidth() const { return m_fixedWidth; }
    bool GetFixedHeight() const { return m_fixedHeight; }
    void SetCentreResize(bool centre) { m_centreResize = centre; }
    bool GetCentreResize() const { return m_centreResize; }
    std::vector<wxShape*>& GetChildren() { return m_children; }
    void SetParent(wxShape* parent) { m_parent = parent; }
    wxShape* GetParent() const { return m_parent; }
    void SetShadowBrush(const wxBrush* brush) { m_shadowBrush = brush; }
    const wxBrush* GetShadowBrush() const { return m_shadowBrush; }
    void SetShadowOffsets(int x, int y)
    {
        m_shadowOffsetX = x;
        m_shadowOffsetY = y;
    }
    int GetShadowOffsetX() const { return m_shadowOffsetX; }
    int GetShadowOffsetY() const { return m_shadowOffsetY; }
    void SetTextMargins(int x, int y)
    {
        m_textMarginX = x;
        m_textMarginY = y;
    }
    int GetTextMarginX() const { return m_textMarginX; }
    int GetTextMarginY() const { return m_textMarginY; }
    void SetMaintainAspectRatio(bool flag) { m_maintainAspectRatio = flag; }
    bool GetMaintainAspectRatio() const { return m_maintainAspectRatio; }
    void SetBranchNeckLength(int len) { m_branchNeckLength = len; }
    int GetBranchNeckLength() const { return m_branchNeckLength; }
    void SetBranchStemLength(int len) { m_branchStemLength = len; }
    int GetBranchStemLength() const { return m_branchStemLength; }
    void SetBranchSpacing(int len) { m_branchSpacing = len; }
    int GetBranchSpacing() const { return m_branchSpacing; }
    void SetBranchStyle(long style) { m_branchStyle = style; }
    long GetBranchStyle() const { return m_branchStyle; }
    void SetOrderIndex(int index) { m_orderIndex = index; }
    int GetOrderIndex() const { return m_orderIndex; }
    void SetDrawnWithDiagram(bool flag) { m_drawnWithDiagram = flag; }
    bool GetDrawnWithDiagram() const { return m_drawnWithDiagram; }
    bool IsFormatted() const { return m_formatted; }
    void SetFormatted(bool flag) { m_formatted = flag; }
    void SetRotationValue(double theta) { m_rotation = theta; }
    // How the diagram listing the shape last saw it (kept for the diagram).
    ShapeShownState& GetShownState() { return m_shownState; }

protected:
    // Picks the constructor for a shape that never shows text of its own
    // (the sizing handles, made and dropped by the thousand as a diagram is
    // selected): it starts with no text region.
    struct WithoutTextRegion
    {
    };
    wxShape(wxShapeCanvas* canvas, WithoutTextRegion);

    // Passes a click or drag the shape does not handle itself to its parent.
    bool PassToParent() const { return m_parent != nullptr; }
    int ParentAttachment(double x, double y);
    // The outline pen (invisible for a pen of width 0) and the fill.
    void SelectPenAndBrush(wxDC& dc) const;
    // The shadow's fill with no outline.
    void SelectShadowPenAndBrush(wxDC& dc) const;
    // Widens the extent to the handles, where each is drawn.
    void IncludeHandles(ShapeExtent& extent);
    // Offsets of the eight box handles from the centre.
    void ControlPointOffsets(double* left, double* top, double* right, double* bottom);
    // Makes the handles owed since the shape was selected, if any.
    void MakeOwedHandles();
    // Makes the set owed (the flag is already down): the box handles here.
    virtual void MakeOwedSet();
    // Where the owed set will stand once made: the box of the handles.
    virtual ShapeExtent OwedHandlesExtent() const;
    // The eight box handles on that canvas at these offsets (left, top,
    // right, bottom) from the centre.
    void MakeBoxHandles(wxShapeCanvas* canvas, const double (&offsets)[4]);
    // Whether the handle lives in m_handleBlock (ended in place, not deleted).
    bool InHandleBlock(const wxControlPoint* point) const;
    // Takes one of the shape's handles away and ends it, as its set does.
    void RemoveControlPoint(wxControlPoint* point);
    // Ends a handle no longer listed: in place in the block, else deleted.
    void EndHandle(wxControlPoint* point);
    // Room for a set of handles made together, bytes long; null while the
    // shape's block holds handles still standing (a second set is then made
    // one by one).
    std::byte* TakeHandleBlock(std::size_t bytes);
    // A handle of the set: made in the block, moving it on, or on its own
    // when there is no block.
    template <class Handle, class... Args>
    static Handle* NewHandle(std::byte*& block, Args&&... args)
    {
        static_assert(alignof(Handle) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (!block)
            return new Handle(std::forward<Args>(args)...);
        auto* handle = new (block) Handle(std::forward<Args>(args)...);
        block += sizeof(Handle);
        return handle;
    }

    // What the walks over every shape of a diagram read (the compare after a
    // command, the paint's culling, the settling) comes first, together in
    // the first lines of the processor's cache the shape takes: a large
    // diagram's shapes are rarely in the cache, and each line read is a wait.
    double m_xpos = 0.0;
    double m_ypos = 0.0;
    const wxPen* m_pen;
    wxShapeCanvas* m_canvas;
    wxShape* m_parent = nullptr;
    bool m_visible = false;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_drawHandles = true;
    bool m_disableLabel = false;
    bool m_drawnWithDiagram = true;
    // Whether the handles are owed (see m_owedCanvas).
    bool m_handlesOwed = false;
    int m_shadowMode = 0;
    int m_shadowOffsetX = 6;
    int m_shadowOffsetY = 6;
    std::vector<std::unique_ptr<wxShapeRegion>> m_regions;
    std::vector<wxControlPoint*> m_controlPoints;
    std::vector<wxShape*> m_children;
    ShapeShownState m_shownState;
    // The bytes from the shape's start that hold the members above (the
    // constructor checks that they do).
    static constexpr std::size_t kWalkedBytes = 256;
    wxObject* m_clientData = nullptr;

private:
    // Written only together (SetId, Copy).
    wxString m_id;
    std::size_t m_idKey = 0;

protected:
    wxShapeEvtHandler* m_eventHandler;
    bool m_formatted = false;
    const wxBrush* m_brush;
    wxFont* m_font;
    wxColour m_textColour;
    // Named by the usual constructor; a shape without text (a handle) has no
    // name, which saves an allocation for every handle made.
    wxString m_textColourName;
    std::vector<wxLineShape*> m_lines;
    wxShapeTextLines m_text;
    // Room for the set of handles made together when the shape is selected,
    // one allocation for all of them; they are listed in m_controlPoints as
    // any other handle and DeleteControlPoints ends them in place.
    std::unique_ptr<std::byte[]> m_handleBlock;
    std::size_t m_handleBlockSize = 0;
    // A selected shape's handles (the eight box handles, a line's point
    // handles) are made when something first asks for them (the window
    // drawing them in view, a press looking for one, a reset, a listing):
    // selecting a whole large diagram would otherwise make them for
    // thousands of shapes out of view. Until then the shape keeps what they
    // are made from, as it was when selected, and counts their extent from
    // it.
    wxShapeCanvas* m_owedCanvas = nullptr;
    double m_owedOffsets[4] = {};
    std::vector<wxAttachmentPoint> m_attachmentPoints;
    double m_rotation = 0.0;
    int m_sensitivity = ShapeOp::kAll;
    bool m_draggable = true;
    int m_attachmentMode = AttachmentMode::kNone;
    bool m_spaceAttachments = true;
    bool m_fixedWidth = false;
    bool m_fixedHeight = false;
    bool m_centreResize = true;
    int m_formatMode = TextFormat::kCentreHorizontal | TextFormat::kCentreVertical;
    const wxBrush* m_shadowBrush;
    int m_textMarginX = 5;
    int m_textMarginY = 5;
    wxString m_regionName = L"0";
    bool m_maintainAspectRatio = false;
    int m_branchNeckLength = 10;
    int m_branchStemLength = 10;
    int m_branchSpacing = 10;
    long m_branchStyle = BranchStyle::kNormal;
    int m_orderIndex = 0;

    wxDECLARE_ABSTRACT_CLASS(wxShape);
};
