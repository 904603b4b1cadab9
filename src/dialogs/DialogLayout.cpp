#include "dialogs/DialogLayout.h"

#include <wx/layout.h>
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
