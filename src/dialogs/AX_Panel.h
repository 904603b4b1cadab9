#pragma once
// The bases of a dialog's notebook pages. A page shows fields of the element
// the dialog edits: LoadValues fills its controls when the dialog is shown,
// SaveValues writes them back only when the user confirms. A list page also
// carries the list keys and opens the single-item dialog of its selected row.

#include <wx/panel.h>

class AX_Panel : public wxPanel
{
public:
    AX_Panel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
             long style);

    virtual void OnSize(wxSizeEvent& event);
    virtual void SaveValues() = 0;
    virtual void LoadValues() = 0;

    // The control the page's layout gives the focus: it takes it now, and
    // again whenever the dialog gives the page the focus when it opens on
    // it. So what the user types at once goes into that field, and Enter in
    // a multi-line one breaks the line as in every other multi-line field,
    // instead of confirming the dialog from the page's first control.
    void SetFocusControl(wxWindow* control);
    // To the focus control while it can take the focus, else as a panel
    // gives it.
    void SetFocus() override;

private:
    wxWindow* m_focusControl = nullptr;

    wxDECLARE_ABSTRACT_CLASS(AX_Panel);
};

class AX_ListPanel : public wxPanel
{
public:
    // Installs the list keys on the page.
    AX_ListPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                 long style);

    virtual void OnSize(wxSizeEvent& event);
    virtual void SaveValues() = 0;
    virtual void LoadValues() = 0;
    // Opens the single-item dialog of the selected row; false when it was
    // cancelled.
    virtual bool EditSelected() = 0;

    wxDECLARE_ABSTRACT_CLASS(AX_ListPanel);
};
