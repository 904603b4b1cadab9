/*
 * Lays a notebook page out again whenever it is resized and, for AX_Panel, sends the focus to a
 * remembered control; the constructors bind the size event to a lambda that calls the virtual
 * OnSize, so a page's own override runs.
 */
#include "dialogs/AX_Panel.h"

#include "dialogs/ListPanelAccelerators.h"

wxIMPLEMENT_ABSTRACT_CLASS(AX_Panel, wxPanel);
wxIMPLEMENT_ABSTRACT_CLASS(AX_ListPanel, wxPanel);

AX_Panel::AX_Panel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                   long style)
    : wxPanel(parent, id, position, size, style, "panel")
{
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { OnSize(event); });
}

void AX_Panel::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}

void AX_Panel::SetFocusControl(wxWindow* control)
{
    // Null forgets the control, and SetFocus then falls back to the plain panel behaviour.
    m_focusControl = control;
    if (control)
        control->SetFocus();
}

void AX_Panel::SetFocus()
{
    if (m_focusControl && m_focusControl->IsShown() && m_focusControl->IsEnabled())
        m_focusControl->SetFocus();
    else
        wxPanel::SetFocus();
}

AX_ListPanel::AX_ListPanel(wxWindow* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style)
    : wxPanel(parent, id, position, size, style, "panel")
{
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { OnSize(event); });
    SetListPanelAccelerators(this, true);
}

void AX_ListPanel::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}
