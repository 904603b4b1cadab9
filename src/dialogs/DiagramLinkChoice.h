#pragma once
// A diagram link chosen in the diagram picker and held until the dialog that
// asked for it is confirmed: the uuid of an existing diagram (empty for
// "< none >"), or the kind and name of a new diagram, which is made only
// then. A cancelled dialog drops the choice, so neither the element's link
// nor the model's diagrams change.

#include <wx/string.h>

class MElement;
class wxWindow;

class DiagramLinkChoice
{
public:
    // Runs the picker with the "< new diagram >" and "< none >" entries for
    // an element of the kind; true when the user confirmed a choice, which
    // is then held (an earlier one is replaced).
    bool Choose(wxWindow* parent, const wxString& message, const wxString& title,
                int elementKind);
    bool IsChosen() const { return m_chosen; }
    // The held diagram's name as the picker showed it (empty for none).
    const wxString& GetName() const { return m_name; }
    // Sets the element's linked diagram to the held choice (making the new
    // diagram first) without touching the type-reference index, and forgets
    // the choice; nothing when none is held.
    void ApplyTo(MElement& element);
    void Forget();

private:
    bool m_chosen = false;
    wxString m_uuid;
    wxString m_name;
    int m_newDiagramKind = 0;
    wxString m_newDiagramName;
};

// The name of the diagram the element's type uuid links to; empty without a
// model, without a link and for a uuid that names no diagram.
wxString LinkedDiagramName(const MElement& element);
