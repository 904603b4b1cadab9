#pragma once
// Line jumps: where the segments of a diagram's lines cross, and the small arc
// drawn at each crossing.

#include "shapes_framework/ShapeDrawArea.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/object.h>

#include <memory>
#include <vector>

class wxDiagram;
class wxLineShape;

class wxLineCrossing : public wxObject
{
public:
    wxRealPoint m_pt1;          // segment 1 start: the segment that gets the jump
    wxRealPoint m_pt2;          // segment 1 end
    wxRealPoint m_pt3;          // segment 2 start: the crossed segment
    wxRealPoint m_pt4;          // segment 2 end
    wxRealPoint m_intersect;
    wxLineShape* m_lineShape1 = nullptr;
    wxLineShape* m_lineShape2 = nullptr;
};

class wxLineCrossings : public wxObject
{
public:
    void ClearCrossings() { m_crossings.clear(); }
    void Add(std::unique_ptr<wxLineCrossing> crossing) { m_crossings.push_back(std::move(crossing)); }
    const std::vector<std::unique_ptr<wxLineCrossing>>& GetCrossings() const { return m_crossings; }

private:
    std::vector<std::unique_ptr<wxLineCrossing>> m_crossings;
};

// Records every crossing of two segments of the diagram's lines (each once
// from both sides); a crossing whose crossed segment starts or ends within 3
// units of the exclusion point is left out. With an area, only the segments
// that meet it are looked at, and only the crossings whose jump meets it are
// recorded, in the order they have among all.
void FindLineJumps(wxLineCrossings& crossings, wxDiagram& diagram,
                   const wxRealPoint* exclusion = nullptr, const ShapeDrawArea* area = nullptr);
// The same over the given lines, in their order, as if they were the
// diagram's: a line left out whose drawn extent (which holds every segment
// with the reach of its jumps) misses the area adds no crossing.
void FindLineJumps(wxLineCrossings& crossings, const std::vector<wxLineShape*>& lines,
                   const wxRealPoint* exclusion = nullptr, const ShapeDrawArea* area = nullptr);
// The box a jump at the crossing draws in.
ShapeExtent LineJumpExtent(const wxLineCrossing& crossing);
// Draws an arc over each recorded crossing along segment 1, in black when
// drawing, in white when erasing, and wipes the segment under the arc.
void DrawLineJumps(wxLineCrossings& crossings, wxDiagram& diagram, wxDC& dc, bool draw);
