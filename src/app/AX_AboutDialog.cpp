/*
 * Builds the About window from plain child controls and places them with layout constraints rather
 * than a sizer. The constructor makes the controls first, breaks the contact line if it is too
 * wide, then ties each control to the dialog or to a neighbour and has the whole set solved in one
 * Layout call. Pressing the button runs OnOK, which ends the dialog as accepted.
 */
#include "app/AX_AboutDialog.h"

#include "app/AX_Images.h"

#include <wx/button.h>
#include <wx/layout.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

const wxString kAboutTitle = "About Korvanta";
constexpr int kOkId = 5100;
constexpr int kCancelId = 5101;
// The least room between the contact line and the OK button.
constexpr int kButtonGap = 8;

} // namespace

wxIMPLEMENT_CLASS(AX_AboutDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_AboutDialog, AX_Dialog)
    EVT_CHAR_HOOK(AX_AboutDialog::OnCharHook)
    EVT_BUTTON(kOkId, AX_AboutDialog::OnOK)
    EVT_BUTTON(kCancelId, AX_AboutDialog::OnOK)
wxEND_EVENT_TABLE()

AX_AboutDialog::AX_AboutDialog(wxWindow* parent)
    : AX_Dialog(parent, wxID_ANY, kAboutTitle, wxPoint(0, 0), wxSize(406, 430),
                wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox")
{
    auto* logo = new wxStaticBitmap(this, wxID_ANY, AX_Images::GetBitmap("swlogo"));
    auto* product = new wxStaticText(this, wxID_ANY, "Korvanta  6.1   (build 1401)");
    auto* copyright = new wxStaticText(this, wxID_ANY, "Copyright (c) the Korvanta developers");
    auto* rights = new wxStaticText(this, wxID_ANY, "All rights reserved.");
    auto* trademarks =
        new wxStaticText(this, wxID_ANY, "All trademarks belong to their respective owners.");
    auto* emblem = new wxStaticBitmap(this, wxID_ANY, AX_Images::GetBitmap("emblem"));
    auto* contact = new wxStaticText(this, wxID_ANY, "korvanta.example.org,  info@korvanta.example.org");
    m_ok = new wxButton(this, kOkId, "OK", wxDefaultPosition, wxSize(70, 22));
    // The contact line shares its row with the OK button; where the toolkit's
    // font makes it wider than the room left of the button, it is broken into
    // lines rather than run under the button.
    const int contactLeft = 10 + emblem->GetSize().x + 10;
    // What is left for the text once the emblem, the gap, the button and its right margin of 8 are
    // taken off. With a client width of 406, an emblem 60 wide and a button 70 wide, the text
    // starts at 80 and gets 406 - 80 - 8 - 70 - 8 = 240 pixels.
    const int room = GetClientSize().x - contactLeft - kButtonGap - m_ok->GetSize().x - 8;
    // Wrapping has to come before the constraints are solved, because they take the text's size as
    // it is then.
    if (room > 0 && contact->GetSize().x > room)
        contact->Wrap(room);

    auto place = [](wxWindow* window, auto&& configure) {
        auto* c = new wxLayoutConstraints;
        configure(*c);
        // A size the caller left open is fixed to the control's present one; unconstrained, it
        // would keep the set from being solved.
        if (!c->width.GetDone() && c->width.GetRelationship() == wxUnconstrained)
            c->width.AsIs();
        if (!c->height.GetDone() && c->height.GetRelationship() == wxUnconstrained)
            c->height.AsIs();
        window->SetConstraints(c);
    };
    place(logo, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, 5);
        c.top.SameAs(this, wxTop, 5);
    });
    place(copyright, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, 10);
        c.top.Below(logo, 20);
    });
    place(product, [&](wxLayoutConstraints& c) {
        c.left.SameAs(copyright, wxLeft);
        c.bottom.Above(copyright, 1);
    });
    place(rights, [&](wxLayoutConstraints& c) {
        c.left.SameAs(copyright, wxLeft);
        c.top.Below(copyright, 1);
    });
    place(trademarks, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, 10);
        c.top.Below(rights, 8);
    });
    place(emblem, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, 10);
        c.top.Below(trademarks, 25);
    });
    place(contact, [&](wxLayoutConstraints& c) {
        c.left.RightOf(emblem, 10);
        c.centreY.SameAs(emblem, wxCentreY, 1);
    });
    place(m_ok, [&](wxLayoutConstraints& c) {
        c.right.SameAs(this, wxRight, 8);
        c.centreY.SameAs(emblem, wxCentreY, 1);
    });

    m_ok->SetDefault();
    m_ok->SetFocus();
    SetAutoLayout(true);
    Layout();
    Centre(wxBOTH);
}

void AX_AboutDialog::OnOK(wxCommandEvent& /*event*/)
{
    EndWithOK();
}
