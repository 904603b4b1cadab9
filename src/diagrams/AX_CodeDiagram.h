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
    // lines, and submits it to the view. Arranged shapes are laid out
    // automatically below the lowest shape that was there before, base
    // classes above their subclasses. Without a view nothing reaches the
    // diagram.
    int ShowRun(const wxString& stepName, const std::vector<MClass*>& classes,
                const std::vector<MElement*>& relationships, bool arrange) override;

private:
    AX_Diagram& m_diagram;
};
