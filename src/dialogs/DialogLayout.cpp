#include "dialogs/DialogLayout.h"

#include "dialogs/AX_Dialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/layout.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>

void SizeAtLeast(wxWindow* control, const wxSize& wanted)
{
    if (!control)
        return;
    const wxSize best = control->GetBestSize();
    control->SetSize(std::max(wanted.x, best.x), std::max(wanted.y, best.y));
}

wxLayoutConstraints* KeepSize()
{
    auto* c = new wxLayoutConstraints;
    c->width.AsIs();
    c->height.AsIs();
    return c;
}

void GrowClientTo(wxWindow* window, const wxSize& needed)
{
    if (!window)
        return;
    const wxSize now = window->GetClientSize();
    if (now.x >= needed.x && now.y >= needed.y)
        return;
    window->SetClientSize(std::max(now.x, needed.x), std::max(now.y, needed.y));
}

void FinishNotebookDialog(wxDialog& dialog, wxNotebook& notebook, int& rememberedPage, wxButton*& ok,
                          wxButton*& cancel, const wxSize& minimum)
{
    if (rememberedPage < 0 || rememberedPage >= static_cast<int>(notebook.GetPageCount()))
        rememberedPage = 0;
    notebook.SetSelection(rememberedPage);

    ok = new wxButton(&dialog, kDialogOK, "OK", wxDefaultPosition, wxSize(70, 22));
    cancel = new wxButton(&dialog, kDialogCancel, "Cancel", wxDefaultPosition, wxSize(70, 22));
    ok->SetDefault();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&notebook, 1, wxLEFT | wxTOP | wxRIGHT | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(cancel);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    dialog.SetSizer(sizer);
    dialog.SetMinSize(minimum);
    dialog.Fit();
    dialog.Centre();
}
