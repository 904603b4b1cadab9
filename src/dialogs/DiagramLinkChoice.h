#pragma once
// The diagram link that a page's "select" button chooses for an element, held
// by the page until the user confirms the dialog: Cancel then leaves the
// element linked as it was, and a new diagram asked for in the picker is made
// only on OK.

#include <wx/string.h>

class MElement;
class wxWindow;

class DiagramLinkChoice
{
public:
    // Runs the diagram picker ("Link diagram", with "< new diagram >" and
    // "< none >") for the element; true when the user chose an entry, whose
    // name (empty for "< none >") is then in `name`.
    bool Choose(wxWindow* parent, const MElement& element, wxString& name);
    // Writes the chosen link into the element, making the new diagram first;
    // nothing when no choice is held. The choice is forgotten.
    void Apply(MElement& element);
    void Forget() { m_chosen = false; }
    bool IsChosen() const { return m_chosen; }

private:
    bool m_chosen = false;
    // The uuid of an existing diagram (empty for none), or the kind and name
    // of a diagram to make.
    wxString m_uuid;
    int m_newKind = 0;
    wxString m_newName;
};

// The name of the diagram the element's type uuid links to; empty without a
// model, without a link and for a uuid that names no diagram.
wxString LinkedDiagramName(const MElement& element);
