#pragma once
// The lifeline of a timing diagram: a box with the participant's name written
// upward along its left edge, the states (or values) it passes through, the
// events that switch it from one to the next and a time axis along its bottom
// edge. It shows no model element: its texts live in the shape and its layout
// record, and every rebuild parses them again into states and events laid out
// on the axis. Type 0 is a state lifeline (one row per state, a step line),
// type 1 a value lifeline (two lines crossing at every event). Times are read
// and printed in the C locale whatever the user's locale.

#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ClassStyle.h"

#include <wx/string.h>

#include <vector>

class AX_Style;

// What a timing lifeline holds of its own beside its box: the texts the
// timeline dialog edits and what the rebuild works out from them. A copy of
// the shape takes all of it in one assignment, so no field can be left out
// of copies.
struct AX_TimelineContents
{
    enum LifelineType { kStateLifeline = 0, kValueLifeline = 1 };

    struct TimelineState
    {
        wxString name;
        // Distance of the state's row from the top of the row area.
        double rowOffset = 0.0;
    };

    struct TimelineEvent
    {
        wxString name = "N/A";
        wxString targetState = "N/A";
        double time = 0.0;
        // Distance from the axis start.
        double xOffset = 0.0;
        double rowOffset = 0.0;
    };

    // What the timeline dialog edits.
    wxString m_name = "lifeline";
    int m_lifelineType = kStateLifeline;
    wxString m_statesText = "State1";
    wxString m_eventsText = "NewEvent 0 State1";
    wxString m_documentation;
    wxString m_initialState = "State1";
    wxString m_unit = "t=ms";
    bool m_showEvents = true;
    bool m_forcedBounds = false;
    wxString m_minimumText = "0.0";
    wxString m_maximumText = "0.0";

    // Worked out by the rebuild.
    double m_labelColumnWidth = 0.0;
    double m_minLabelValue = 0.0;
    double m_maxLabelValue = 1000.0;
    double m_axisMinimum = 0.0;
    double m_axisMaximum = 1000.0;
    bool m_showMinLabel = true;
    bool m_showMaxLabel = true;
    int m_decimals = 0;
    double m_scale = 1.0;
    // In the reverse order of the states text: the last state comes first
    // and has the top row.
    std::vector<TimelineState> m_states;
    std::vector<TimelineEvent> m_events;
};

class AX_TimelineShape : public AX_BoxShape,
                         public AX_ClassStyle<AX_TimelineShape>,
                         public AX_TimelineContents
{
public:
    // Layout constants: where the state rows start below the top, where the
    // state labels start right of the left edge, the gap after the widest
    // label, the smallest box, the room kept for events right of the labels
    // and the room the rotated name needs beyond its width.
    static constexpr double kRowAreaTop = 30.0;
    static constexpr double kLabelColumnX = 29.0;
    static constexpr double kLabelGap = 6.0;
    static constexpr double kMinWidth = 144.0;
    static constexpr double kMinHeight = 64.0;
    static constexpr double kEventAreaWidth = 80.0;
    static constexpr double kNameMargin = 18.0;

    AX_TimelineShape();
    ~AX_TimelineShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // With the time labels under the box.
    ShapeExtent GetDrawnExtent() override;
    // Shows the documentation in the documentation pane when selected.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    // Sets the size, then grows the height when the name needs it.
    void SetSize(double width, double height, bool recursive = true) override;
    // Parses the texts and lays them out, measured on the canvas.
    void RebuildText() override;
    virtual void RebuildText(wxDC& dc);
    void Copy(wxShape& copy) override;
    // The box's equality plus the same name and type.
    bool IsEqual(const AX_BoxShape& other) const override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;

    virtual void DrawValueLifeline(wxDC& dc);
    // Grows the height so that the rotated name fits; needs a canvas.
    virtual void FitToName();
    virtual void RebuildValueLifeline();
    virtual int GetEventAreaWidth() const { return static_cast<int>(kEventAreaWidth); }
    virtual void ApplyStyle(const AX_Style& style);
    virtual const AX_Style& GetDefaultStyle() const { return GetClassStyle(); }

    // A time as the axis shows it: without decimals the value truncated
    // toward zero, otherwise with that many digits after the point.
    static wxString FormatValue(double value, int decimals);

private:
    // What parsing the events text found.
    struct EventScan
    {
        double smallest = 999999999999.9;
        double largest = 0.0;
        int decimals = 0;
        bool hadTime = false;
    };
    void ParseStates(wxDC* dc, double* widest);
    EventScan ParseEvents();
    // Applies the forced bounds to the scanned range and places every event
    // on the axis; `labelColumn` is the width left of the plot, `marginShare`
    // the part of one event spacing added on each free side.
    void LayOutAxis(EventScan& scan, double labelColumn, double plotWidth, double marginShare);
    // Below the axis that starts at xAxis: the forced bounds (when shown)
    // and the unit, left of the axis start and clear of the lower bound.
    void DrawBoundLabels(wxDC& dc, double xAxis, int yLabels);

    wxDECLARE_DYNAMIC_CLASS(AX_TimelineShape);
};
