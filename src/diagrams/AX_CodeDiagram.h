#pragma once
// An open diagram as an analysis or import run of the code manager sees it:
// the run's classes and relationships go onto it through the diagram builder
// in one command, which the view's undo history keeps as one step.

#include "engineering/ICodeDiagram.h"

#include <wx/gdicmn.h>

class AX_Diagram;

class AX_CodeDiagram : public ICodeDiagram
{
public:
    explicit AX_CodeDiagram(AX_Diagram& diagram) : m_diagram(diagram) {}

    // Deselects the view's shapes when arranging, makes one command with a
    // shape per class not shown yet (at 100, 100) and the relationships'
    // lines, and submits it to the view. Arranged shapes stand in rows below
    // the lowest shape that was there before, every base class's row above
    // the rows of its subclasses, with the diagram's (else the settings')
    // spacing and row width. Without a view nothing reaches the diagram.
    int ShowRun(const wxString& stepName, const std::vector<MClass*>& classes,
                const std::vector<MElement*>& relationships, bool arrange) override;

private:
    AX_Diagram& m_diagram;
};

// Where arranged shapes go: rows of shapes `gapX` apart, `gapY` between rows,
// which wrap past `maxWidth`, the first row starting `gapY` below `top`. `level` puts a
// shape into the rows of its inheritance depth (0 for a class without a base
// among the shapes). Sizes are whole widths and heights; the result holds
// the centres, in the order of the sizes.
struct ArrangedBox
{
    int width = 0;
    int height = 0;
    int level = 0;
};
std::vector<wxPoint> ArrangeInRows(const std::vector<ArrangedBox>& boxes, int top, int maxWidth,
                                   int gapX, int gapY);
