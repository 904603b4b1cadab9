#pragma once
// The base of every box that shows a model element with texts: actors, use
// cases, packages, classes, objects, activities, states, components, nodes
// and the rest. On top of the model binding it keeps the symbol kind, the
// display flags the diagram user sets per shape, eight text regions, the icon
// mode (the shape drawn as its stereotype icon with the name in a label
// below) and the tag label with the element's constraints, the ports
// attached to it and its own style. Concrete shapes override the drawing,
// the texts and the sizes.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_Style.h"

#include <vector>

class AX_IconLabelShape;
class AX_PortShape;

class AX_ElementShape : public AX_MShape, public AX_ClassStyle<AX_ElementShape>
{
public:
    AX_ElementShape();
    AX_ElementShape(int symbolKind, double width, double height);
    ~AX_ElementShape() override;

    // Eight fresh text regions, a 10 x 10 box and the class default style.
    void Init();

    // --- overrides of the base shapes ---
    void OnDraw(wxDC& dc) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    // Ports' lines follow the shape.
    void OnMoveLinks(wxDC& dc, bool reroute = false) override;
    // The labels leave the canvas with the shape and come back with it.
    void OnRemoved(int reason) override;
    void OnRestored(int reason) override;
    void OnBeginMoveTo(double x, double y) override;
    // A state exchange copies the shape without its ports: it keeps the ones
    // it had and places them on its new border.
    void OnEndMoveFrom(double x, double y) override;
    void OnDrawContents(wxDC& dc) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    // With the labels, the inner shapes, the ports and their lines drawn
    // with it, and the highlight frame.
    ShapeExtent GetDrawnExtent() override;
    void PrefetchDrawnExtent(int step) const override;
    void PrefetchTextSources(int step) const override;
    std::uint64_t GetLookDigest() override;
    // The name label of an icon, and the tag label's offset.
    void SettleDrawing() override;
    // For a template element the line ends on the visible box, which leaves
    // the strip of the template box along the top and right free.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void Flash() override;
    void SetSize(double width, double height, bool recursive = true) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MShape& other) const override;
    MElement* CreateMetaElement() override { return nullptr; }
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    // --- added operations ---
    // The drop-target frame; also takes over the place of a dragged tag label.
    virtual void DrawHighlight(wxDC& dc);
    // The tag label's offset from where the label stands (the user may
    // have dragged it): what a copy and the layout record keep, whether or
    // not the shape was drawn since.
    void TakeTagOffsetFromLabel();
    // Draws every inner shape and port, and the lines of those shown except
    // the line the canvas is dragging.
    virtual void ShowAttached(wxDC& dc, bool recurse = true);
    // The template-parameter box at the upper right corner.
    virtual void GetTemplateBoxSize(double* width, double* height) const;
    virtual bool IsRegionVisible(int region) const;
    // An autosize shape without inner shapes shrinks to 10 x 10 before the
    // layout and then grows from its old upper left corner.
    virtual void BeginAutoSize();
    virtual void EndAutoSize();
    // The next fit to the texts keeps the centre instead of the upper left
    // corner: a shape read from a stored record stands where the record
    // puts its centre, whatever size the record gave it.
    void KeepCentreOnNextFit() { m_keepCentre = true; }
    // Rebuilds the eight region texts, the labels and the size from the
    // element; without a context, with one of the shape's canvas.
    virtual void RebuildText(wxDC& dc);
    void RebuildText() override;
    // Rebuilds the texts of the shapes in turn, asking for what each one
    // reads a few shapes ahead, so that the loads of a big diagram's shapes
    // overlap instead of each shape waiting for its own.
    static void RebuildTexts(wxDC& dc, const std::vector<AX_ElementShape*>& shapes);
    // Sizes the shape to its texts and places the regions as bands.
    virtual void LayoutCompartments();
    // A container grows (and only then moves) to hold its inner shapes.
    virtual void FitToInnerShapes();
    virtual void PlacePorts();
    virtual void PlaceNameLabel(wxDC& dc, double width, double height);
    virtual void PlaceTagLabel(wxDC& dc, double width, double height);
    // Hooks for concrete shapes to change the name or keyword before they
    // are shown.
    virtual void AdjustNameText(wxString& name) {}
    virtual void AdjustKeywordText(wxString& keyword) {}
    virtual void GetMinSize(double* width, double* height) const;
    // The width and height that suit the shape's kind and mode: in icon mode
    // the icon of its kind and its element's stereotype; otherwise, and for
    // a kind and stereotype without an icon, the size it has.
    virtual void GetDefaultSize(double* width, double* height) const;
    virtual double GetBaseHeight() const { return 1.0; }
    virtual int GetMaxNameLength() const { return 20; }
    virtual void ApplyStyle(const AX_Style& style);
    virtual const AX_Style& GetStyle() const { return m_style; }
    virtual void SetStyle(const AX_Style& style) { m_style = style; }
    virtual const AX_Style& GetClassStyle() const
    {
        return AX_ClassStyle<AX_ElementShape>::GetClassStyle();
    }

    // The region texts; compact is the diagram's compact display.
    virtual void GetFromText(wxString& text, bool compact);
    virtual void GetAttributesText(wxString& text, bool compact) { text.clear(); }
    virtual void GetOperationsText(wxString& text, bool compact) { text.clear(); }
    virtual void GetTemplateText(wxString& text, bool compact);
    virtual void GetTaggedValuesText(wxString& text, bool compact);
    virtual void GetConstraintsText(wxString& text, bool compact);

    // Whether every text line shown fits the shape's width and all together
    // its height, as far as their extents are known.
    bool TextsFit();
    // Whether the shape sits in a container, or its element lives where the
    // diagram's element does, so that no "[from ...]" line is needed.
    bool IsLocalToDiagram() const;
    // Whether the canvas shows a diagram in compact display.
    bool IsCompactDisplay() const;

    // While set, RebuildText leaves the layout to the caller (a shape that
    // lays itself out after the base rebuild sets it around that call).
    static bool IsLayoutSuppressed();
    class SuppressLayout
    {
    public:
        SuppressLayout();
        ~SuppressLayout();
        SuppressLayout(const SuppressLayout&) = delete;
        SuppressLayout& operator=(const SuppressLayout&) = delete;

    private:
        bool m_old;
    };

    // Icon mode. A shape with ports never enters it; a kind and stereotype
    // without an icon keep the box with compartments suppressed.
    void StoreIconMode(bool iconMode) { m_iconMode = iconMode; }
    void SetIconMode(bool iconMode);
    void SetTagLabel(bool show);
    AX_IconLabelShape* GetNameLabel() const { return m_nameLabel; }
    AX_IconLabelShape* GetTagLabel() const { return m_tagLabel; }

    // The fill colour as "r,g,b" while the style is custom, else "".
    wxString GetFillColourText() const;
    // A text that differs from the class default's makes the style custom;
    // anything else gives back the class default.
    void SetFillColourText(const wxString& text);

    void AddPort(wxShape* port);
    void RemovePort(wxShape* port);
    // Only on a canvas of a diagram document: takes every port of the canvas
    // whose container id is this shape's id as its own, then places them.
    void CollectPorts();
    // Takes the given ports, in their order, as its only ones, then places
    // them: CollectPorts with the ports already found.
    void TakePorts(const std::vector<AX_PortShape*>& ports);
    const std::vector<wxShape*>& GetPorts() const { return m_ports; }

    int GetSymbolKind() const { return m_symbolKind; }
    void SetSymbolKind(int kind) { m_symbolKind = kind; }
    wxString GetSymbolKindName() const;
    bool GetIconMode() const { return m_iconMode; }
    bool GetCompartmentsSuppressed() const { return m_compartmentsSuppressed; }
    // Icon mode held back for a stereotype without an icon: the shape draws
    // as a box while its layout keeps "iconmode".
    void SetCompartmentsSuppressed(bool suppressed) { m_compartmentsSuppressed = suppressed; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetKeyword() const { return m_keyword; }
    void SetKeyword(const wxString& keyword) { m_keyword = keyword; }
    double GetTagOffsetX() const { return m_tagOffsetX; }
    double GetTagOffsetY() const { return m_tagOffsetY; }
    bool IsTagOffsetUnset() const { return m_tagOffsetUnset; }

    // The display flags, public as the property dialogs and handlers set them.
    bool m_lockInner = false;
    bool m_attributesVisible = true;
    bool m_operationsVisible = true;
    bool m_extraVisible = false;
    bool m_taggedValuesVisible = true;
    bool m_signaturesVisible = true;
    bool m_nonPublicVisible = true;
    bool m_inheritedVisible = false;
    bool m_innerNameVisible = true;
    bool m_fromVisible = true;
    bool m_iconModeOption = true;
    bool m_treeSelection = true;
    int m_extraHeight = 0;
    bool m_noTaggedValues = true;
    bool m_instance = false;

    static constexpr double kDefaultTagOffset = 20.0;
    static constexpr double kTextMargin = 3.0;
    // What an element without template parameters shows in its template box.
    static inline const char* const kNoTemplateText = "...    ";
    static constexpr int kRegionCount = 8;
    // The text regions in their order.
    static constexpr int kTemplateRegion = 0;
    static constexpr int kKeywordRegion = 1;
    static constexpr int kNameRegion = 2;
    static constexpr int kFromRegion = 3;
    static constexpr int kTaggedValuesRegion = 4;
    static constexpr int kAttributesRegion = 5;
    static constexpr int kOperationsRegion = 6;
    static constexpr int kExtraRegion = 7;

protected:
    void DeleteNameLabel();
    void DeleteTagLabel();
    // Adds a label to the shape's canvas right after the shape.
    void PutOnCanvas(AX_IconLabelShape* label);
    // Hides the labels and takes them off the canvas.
    void TakeLabelsOff();
    // The element without a status warning: the model's (or saved) element,
    // else the placeholder.
    MElement* ShownElement() const;
    bool IsTemplateElement() const;
    // The uncut height of a region's band: the shape's height times the
    // region's vertical proportion, or an equal share without one.
    double RegionBandHeight(int region) const;
    // The room a visible region's lines take, with `margin` added to the
    // width (and `keywordExtra` to the keyword's); 0 x 0 for a hidden one.
    void MeasureRegionText(wxDC& dc, int region, double margin, double keywordExtra,
                           double* width, double* height) const;
    // The regions drawn as bands from `top` down, without separator lines:
    // each visible region centred on `centreX` (the keyword moved by
    // `keywordShift`) in a box 6 narrower than the shape; then the tag label
    // and what is attached.
    void DrawRegionBands(wxDC& dc, double top, double centreX, double keywordShift);
    // Raises a laid-out size to the shape's smallest one and makes it the
    // shape's size, attachment size included; answers whether it changed.
    bool TakeLayoutSize(double width, double height);
    // The start of the component, artifact and node boxes: a new element of
    // the class's kind, only name and keyword bands, never an icon, and the
    // class's default style.
    void StartAsKeywordBox(bool autosize);
    // Stacks the regions from the top as measured by `MeasureRegionText`
    // (the keyword widened by `keywordExtra`), each a band of its own.
    void StackRegionBands(wxDC& dc, double keywordExtra);

    int m_symbolKind = 0;
    bool m_iconMode = false;
    bool m_compartmentsSuppressed = false;
    wxString m_name;
    AX_IconLabelShape* m_nameLabel = nullptr;
    AX_IconLabelShape* m_tagLabel = nullptr;
    std::vector<wxShape*> m_ports;
    std::vector<wxShape*> m_portsInExchange;
    bool m_tagOffsetUnset = true;
    double m_tagOffsetX = kDefaultTagOffset;
    double m_tagOffsetY = kDefaultTagOffset;
    double m_anchorX = 0.0;
    double m_anchorY = 0.0;
    bool m_keepCentre = false;
    bool m_anchorIsCentre = false;
    wxString m_keyword;
    AX_Style m_style;

    wxDECLARE_DYNAMIC_CLASS(AX_ElementShape);
};
