#pragma once
// What an analysis or import run needs of the diagram it was given: the
// classes of the run and the relationships it resolved shown on the diagram
// in one undoable step. The diagram layer implements it over an open diagram,
// so the code manager stays free of the toolkit.

#include <wx/string.h>

#include <vector>

class MClass;
class MElement;

class ICodeDiagram
{
public:
    virtual ~ICodeDiagram() = default;

    // Shows the classes (none of them nested in another) with new shapes
    // where the diagram shows them not yet, and the lines of the
    // relationships between them (a generalization or realization also to a
    // class the diagram shows already), in one undoable step named
    // `stepName`. With `arrange` the shapes of the step are laid out below
    // what the diagram held. The number of shapes and lines the step added.
    virtual int ShowRun(const wxString& stepName, const std::vector<MClass*>& classes,
                        const std::vector<MElement*>& relationships, bool arrange) = 0;
};
