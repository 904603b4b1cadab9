/*
 * Edits a fragment shape's operator and operand text through a notebook with a single page. The
 * dialog's transfer methods hand the work to the page: TransferDataToWindow has it read the shape,
 * TransferDataFromWindow has it write the shape and rebuild the operands. Both classes hold the
 * same shape pointer, and the page skips loading and saving when it is null.
 */
#include "dialogs/AX_FragmentDialog.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "shapes/AX_FragmentShape.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AX_FragmentGeneralPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_FragmentDialog, AX_Dialog);

// The character hook is bound here as well, so key presses reach OnCharHook before the focused
// control handles them.
wxBEGIN_EVENT_TABLE(AX_FragmentDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_FragmentDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_FragmentDialog::OnCancel)
    EVT_CHAR_HOOK(AX_FragmentDialog::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

// The fragment dialog has one page; it opens on it every time.
int s_onlyPage = 0;

} // namespace

AX_FragmentGeneralPanel::AX_FragmentGeneralPanel(wxWindow* parent, AX_FragmentShape* shape,
                                                 const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape)
{
    wxBoxSizer* column = PageColumn(this, false);
    // Any other operator the user types is kept as typed.
    interactionOperator = new wxComboBox(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(132, -1),
        kInteractionOperatorChoiceCount, InteractionOperatorChoices, wxCB_DROPDOWN,
        wxDefaultValidator, "WFIRST");
    column->Add(Row({{NewLabel(this, "Operator"), 0}, {interactionOperator, 10}}));
    column->AddSpacer(5);
    column->Add(NewLabel(this, "Operands"));
    column->AddSpacer(5);
    operands = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    // The proportion of 1 gives the operand field the spare height when the dialog is resized.
    column->Add(operands, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    SetFocusControl(interactionOperator);
}

void AX_FragmentGeneralPanel::LoadValues()
{
    if (!m_shape)
        return;
    interactionOperator->SetValue(m_shape->GetOperator());
    operands->ChangeValue(m_shape->GetOperandsText());
}

void AX_FragmentGeneralPanel::SaveValues()
{
    if (!m_shape)
        return;
    // Operator and text are both stored before UpdateOperands runs, since that call has to work
    // from the new values.
    m_shape->SetOperator(interactionOperator->GetValue());
    m_shape->SetOperandsText(operands->GetValue());
    // The operands that stay keep their label places; new ones get the
    // default place, surplus ones go.
    m_shape->UpdateOperands();
}

AX_FragmentDialog::AX_FragmentDialog(wxWindow* parent, const wxString& title,
                                     AX_FragmentShape* shape)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(360, 330),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape)
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(320, 290), 0,
                                "notebook");
    // The page is a child window of the notebook, so wxWidgets destroys it along with the notebook
    // and the dialog must not delete it.
    m_general = new AX_FragmentGeneralPanel(m_notebook, m_shape);
    m_notebook->AddPage(m_general, "General");
    FinishNotebookDialog(*this, *m_notebook, s_onlyPage, m_ok, m_cancel, wxSize(360, 330));
}

bool AX_FragmentDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    // Focus is set after loading, so each transfer to the window puts the user back at the
    // operator.
    m_general->interactionOperator->SetFocus();
    return true;
}

bool AX_FragmentDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    // Nothing typed is rejected: the result is true even when the page had no shape to write to.
    return true;
}
