#include "dialogs/DialogLayout.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_TextCtrl.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/layout.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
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

namespace {

// What a tab takes beside its text: the toolkit's padding on both sides of
// the label, the tab's border and the gap to the next tab. Generous on
// purpose: a few pixels too many only widen the dialog, too few hide the last
// tab behind scroll arrows.
constexpr int kTabPadding = 34;
// The ends of the tab row and the notebook's frame.
constexpr int kTabRowMargin = 16;

} // namespace

int NotebookTabRowWidth(const wxNotebook& notebook)
{
    int width = kTabRowMargin;
    for (size_t page = 0; page < notebook.GetPageCount(); ++page)
        width += notebook.GetTextExtent(notebook.GetPageText(page)).x + kTabPadding;
    return width;
}

void FinishNotebookDialog(wxDialog& dialog, wxNotebook& notebook, int& rememberedPage, wxButton*& ok,
                          wxButton*& cancel, const wxSize& minimum)
{
    if (rememberedPage < 0 || rememberedPage >= static_cast<int>(notebook.GetPageCount()))
        rememberedPage = 0;
    // A remembered page on which nothing can be used this time (its fields
    // belong to a shape or a line the dialog was not given) would lose every
    // typed key: the dialog opens on its first page then, and the remembered
    // page stays for the next dialog that can use it.
    if (notebook.GetPageCount() > 0)
        notebook.SetSelection(
            HasUsableControl(notebook.GetPage(static_cast<size_t>(rememberedPage)))
                ? rememberedPage
                : 0);
    // The toolkit sizes a notebook by its pages alone; a row of tabs wider
    // than that would scroll, hiding the last tabs behind arrows.
    notebook.SetMinSize(
        wxSize(std::max(notebook.GetBestSize().x, NotebookTabRowWidth(notebook)), -1));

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

void FocusShownPage(wxNotebook& notebook)
{
    wxWindow* page = notebook.GetCurrentPage();
    wxWindow* first = page ? FindNamedUnder(page, "WFIRST") : nullptr;
    if (first && first->IsShown() && first->IsEnabled() && first->AcceptsFocus())
        first->SetFocus();
    else if (!FocusFirstControl(page))
        notebook.SetFocus();
}

bool HasUsableControl(const wxWindow* window)
{
    if (!window)
        return false;
    for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (dynamic_cast<const wxControl*>(child) && child->AcceptsFocus())
            return true;
        if (HasUsableControl(child))
            return true;
    }
    return false;
}

bool FocusFirstControl(wxWindow* window)
{
    if (!window)
        return false;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (dynamic_cast<wxControl*>(child) && child->AcceptsFocus()) {
            child->SetFocus();
            return true;
        }
        if (FocusFirstControl(child))
            return true;
    }
    return false;
}

void WidenToFit(wxControl* field, const wxString& sample)
{
    if (!field)
        return;
    const int needed = field->GetSizeFromTextSize(field->GetTextExtent(sample + "0").x).x;
    if (needed > field->GetMinSize().x && needed > field->GetSize().x)
        field->SetMinSize(wxSize(needed, -1));
}

void WidenToBestWidth(wxWindow* control)
{
    if (!control)
        return;
    const int needed = control->GetBestSize().x;
    if (needed > control->GetMinSize().x && needed > control->GetSize().x)
        control->SetMinSize(wxSize(needed, control->GetMinSize().y));
}

AX_TextCtrl* NewField(wxWindow* parent, int width, const wxString& name, long style, int height)
{
    return new AX_TextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, height), style,
                           wxDefaultValidator, name);
}

wxStaticText* NewLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

wxBoxSizer* Row(std::initializer_list<std::pair<wxWindow*, int>> items)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [window, gap] : items) {
        if (gap > 0)
            row->AddSpacer(gap);
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
    }
    return row;
}

wxBoxSizer* StereotypeRow(wxWindow* parent, wxWindow* stereotype, wxWindow* profile, wxWindow* upper,
                          wxWindow* lower)
{
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    boxes->Add(upper);
    boxes->Add(lower);
    wxBoxSizer* row = Row({{NewLabel(parent, "Stereotype"), 0}, {stereotype, 5}, {profile, 4}});
    row->AddSpacer(10);
    row->Add(boxes, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxBoxSizer* PageColumn(wxWindow* page, bool bottomBorder)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxLEFT | wxTOP | wxRIGHT | (bottomBorder ? wxBOTTOM : 0) | wxEXPAND, 5);
    column->AddSpacer(15);
    return column;
}
