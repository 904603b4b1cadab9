#pragma once
// Shows model elements and their relationships on a diagram. It makes the
// shapes and lines but never puts them on the diagram itself: every new shape,
// line and change goes into one undoable command as a state record, and the
// caller submits the command, which puts them in and can take them out again.
// One builder serves one command; it keeps nothing its callers use.

#include <wx/string.h>

#include <vector>

class AX_Diagram;
class AX_DiagramCommand;
class MElement;
class wxShape;

class AX_DiagramBuilder
{
public:
    AX_DiagramBuilder() = default;
    virtual ~AX_DiagramBuilder() = default;
    AX_DiagramBuilder(const AX_DiagramBuilder&) = delete;
    AX_DiagramBuilder& operator=(const AX_DiagramBuilder&) = delete;

    // An attribute or operation goes into the class or interface shape under
    // (x, y): the result is that class's shape on the diagram. Any other
    // element gets a new shape at (x, y) (100 on an axis that is not above
    // 0), attached to `owner` when it is a port: the result is the new shape,
    // which the command puts on the diagram when it is done. Null when
    // nothing was recorded, among others for an element the diagram or the
    // command shows already. With `unshown` the caller has looked over the
    // diagram and found no shape of the element: only the command's shapes
    // are looked at.
    wxShape* AddElement(AX_Diagram* diagram, AX_DiagramCommand* command, MElement* element, int x,
                        int y, wxShape* owner, bool unshown = false);
    // The top-level model shape showing the element on the diagram, else
    // the first one among the shapes the command adds; null when none.
    wxShape* FindElementShape(AX_Diagram* diagram, AX_DiagramCommand* command,
                              const wxString& uuid);
    // The relationship's line between the shapes of its ends, when its ends
    // are among `uuids` (one end is enough for generalizations and
    // realizations) and the diagram does not show it yet; null otherwise.
    wxShape* AddRelationship(AX_Diagram* diagram, AX_DiagramCommand* command,
                             MElement* relationship, const std::vector<wxString>& uuids);
    // The line of the kind for the relationship between the shapes of the
    // two elements; null when an end has no shape or the line is shown.
    wxShape* AddLine(AX_Diagram* diagram, AX_DiagramCommand* command, MElement* relationship,
                     const wxString& sourceUuid, const wxString& targetUuid,
                     const wxString& label, int lineKind);

    // The palette tool whose prototype shows the element; "Unknown" when no
    // tool does.
    static wxString GetToolName(const MElement& element);

private:
    wxShape* AddMember(AX_Diagram* diagram, AX_DiagramCommand* command, MElement* member, int x,
                       int y);
};
