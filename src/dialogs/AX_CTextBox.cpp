/*
 * Asks for a line of text in a small dialog laid out with constraints instead of sizers. The
 * constructor creates the controls, ties their edges to the dialog and to each other, and then
 * works out the client size they need. AskText wraps the whole use: it finds a parent, runs the
 * box and reads the field while the box still exists. The constraints and the size sum use the
 * same gaps, so a change to one has to be made in the other.
 */
#include "dialogs/AX_CTextBox.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ModalRun.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/layout.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(AX_CTextBox, wxDialog);

AX_CTextBox::AX_CTextBox(wxWindow* parent, const wxString& prompt, const wxString& title,
                         const wxString& initial)
    : wxDialog(parent, wxID_ANY, title, wxPoint(0, 0), wxSize(320, 132),
               wxCAPTION | wxSYSTEM_MENU, "dialog")
{
    auto* label = new wxStaticText(this, wxID_ANY, prompt);
    m_text = new AX_TextCtrl(this, wxID_ANY, initial, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "text");
    auto* line = new wxStaticLine(this, wxID_ANY);
    auto* cancel = new wxButton(this, kDialogCancel, "Cancel");
    auto* ok = new wxButton(this, kDialogOK, "OK");
    SizeAtLeast(cancel, wxSize(70, 22));
    SizeAtLeast(ok, wxSize(70, 22));
    ok->SetDefault();
    // The toolkit's own OK and Cancel handling ends the box; shown modeless
    // (as the modal-run seam may show it) it would end without a result, so
    // the button pressed is kept as the result first.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            // Skip passes the click on to the toolkit's handler; without it this handler would
            // swallow the click and the box would stay open.
            SetReturnCode(event.GetId());
            event.Skip();
        },
        kDialogOK, kDialogCancel);

    wxLayoutConstraints* c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 15);
    label->SetConstraints(c);

    c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->right.SameAs(this, wxRight, 5);
    c->top.Below(label, 5);
    // Both side edges are tied to the dialog, so the width is left open for them to decide.
    c->width.Unconstrained();
    m_text->SetConstraints(c);

    c = KeepSize();
    c->left.SameAs(this, wxLeft, 5);
    c->right.SameAs(this, wxRight, 5);
    c->top.Below(m_text, 5);
    c->width.Unconstrained();
    line->SetConstraints(c);

    c = KeepSize();
    c->right.SameAs(this, wxRight, 5);
    c->bottom.SameAs(this, wxBottom, 5);
    cancel->SetConstraints(c);

    c = KeepSize();
    c->right.LeftOf(cancel, 5);
    c->bottom.SameAs(this, wxBottom, 5);
    ok->SetConstraints(c);

    const int textHeight = std::max(m_text->GetSize().y, m_text->GetBestSize().y);
    const int needed = 15 + label->GetSize().y + 5 + textHeight + 5 + line->GetSize().y + 5 +
                       ok->GetSize().y + 5;
    // The wider of the prompt and the button row wins: a 200 wide label needs 210, two 70 wide
    // buttons need 155, so the width is 210.
    const int width = std::max({5 + label->GetSize().x + 5,
                                5 + ok->GetSize().x + 5 + cancel->GetSize().x + 5});
    GrowClientTo(this, wxSize(width, needed));
    SetAutoLayout(true);
    Layout();
    CentreOnParent(wxBOTH);
}

wxString AskText(const wxString& prompt, const wxString& title, const wxString& initial,
                 wxWindow* parent)
{
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    AX_CTextBox box(parent, prompt, title, initial);
    const int result = RunModal(box);
    // Any result other than Cancel counts as a confirmation.
    return result != kDialogCancel ? box.GetTextField()->GetValue() : wxString();
}
