/*
 * Builds two one-page dialogs from shared helpers for the page, the notebook, the sizes and the
 * style. Each dialog hands its target to its panel, has the panel load the fields in
 * TransferDataToWindow and store them in TransferDataFromWindow. The boundary panel reads and
 * writes the shape itself, while the generic panel works on the element and leaves its shape
 * alone. As nothing is written before the transfer back, cancelling needs no backup.
 */
#include "dialogs/AX_BoundaryDialog.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "model/MElement.h"
#include "shapes/AX_BoundaryShape.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace {

// The dialog is 40 larger than the notebook in each direction: 434 against 394 and 300 against
// 260. Change the two sizes together.
const wxSize kDialogSize(434, 300);
const wxSize kNotebookSize(394, 260);

// The page of both dialogs: the text beside its label, the documentation
// under it.
void BuildTextPage(wxWindow* page, const wxString& label, AX_TextCtrl*& text,
                   AX_TextCtrl*& documentation)
{
    wxBoxSizer* column = PageColumn(page, true);
    // Both fields are references to pointers, so this sets the public members of the calling
    // panel, which its LoadValues and SaveValues then use.
    text = NewField(page, 300, "WFIRST");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(NewLabel(page, label), 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(10);
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxEXPAND | wxRIGHT, 10);
    column->AddSpacer(5);
    column->Add(NewLabel(page, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(page, 300, "WLAST", wxTE_MULTILINE, 150);
    // Only the documentation has a proportion in the column, so it takes the height gained by
    // resizing; the text field above grows in width only.
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    text->SetFocus();
}

wxNotebook* NewNotebook(wxWindow* dialog, int id)
{
    return new wxNotebook(dialog, id, wxDefaultPosition, kNotebookSize, 0, "notebook");
}

constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

} // namespace

// --- boundary ---

wxIMPLEMENT_CLASS(AX_BoundaryGeneralPanel, AX_Panel);

AX_BoundaryGeneralPanel::AX_BoundaryGeneralPanel(wxWindow* parent, AX_BoundaryShape* shape,
                                                 const wxString& label)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_shape(shape)
{
    BuildTextPage(this, label, text, documentation);
}

void AX_BoundaryGeneralPanel::LoadValues()
{
    // Without a shape the fields stay empty, and SaveValues likewise returns without storing
    // anything.
    if (!m_shape)
        return;
    text->ChangeValue(m_shape->GetLabelText());
    text->SelectAll();
    documentation->ChangeValue(m_shape->GetDocumentation());
}

void AX_BoundaryGeneralPanel::SaveValues()
{
    if (!m_shape)
        return;
    m_shape->SetLabelText(text->GetValue());
    m_shape->SetDocumentation(documentation->GetValue());
}

wxIMPLEMENT_CLASS(AX_BoundaryDialog, AX_Dialog);

// OnOK and OnCharHook are inherited and only OnCancel is overridden. This table is searched before
// the one of AX_Dialog.
wxBEGIN_EVENT_TABLE(AX_BoundaryDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_BoundaryDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_BoundaryDialog::OnCancel)
    EVT_CHAR_HOOK(AX_BoundaryDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_BoundaryDialog::AX_BoundaryDialog(wxWindow* parent, const wxString& title,
                                     const wxString& label, AX_BoundaryShape* shape)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, kDialogSize, kStyle, "dialogBox"),
      m_shape(shape)
{
    m_notebook = NewNotebook(this, kNotebookId);
    m_general = new AX_BoundaryGeneralPanel(m_notebook, m_shape, label);
    m_notebook->AddPage(m_general, "General");
    // With a single page there is no choice to remember, so each dialog starts from a local index
    // of 0.
    int firstPage = 0;
    FinishNotebookDialog(*this, *m_notebook, firstPage, m_ok, m_cancel, kDialogSize);
}

bool AX_BoundaryDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    m_general->SetFocus();
    // The last call decides where the focus ends up: in the text, which LoadValues has just
    // selected, so that typing replaces it.
    m_general->text->SetFocus();
    return true;
}

bool AX_BoundaryDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    return true;
}

void AX_BoundaryDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndWithCancel();
}

// --- generic shape ---

wxIMPLEMENT_CLASS(AX_MShapeGeneralPanel, AX_Panel);

AX_MShapeGeneralPanel::AX_MShapeGeneralPanel(wxWindow* parent, wxShape* shape, MElement* element)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element)
{
    BuildTextPage(this, "Name", name, documentation);
}

void AX_MShapeGeneralPanel::LoadValues()
{
    // The element alone decides whether there is anything to edit; a null shape makes no
    // difference here.
    if (!m_element)
        return;
    name->ChangeValue(m_element->GetName());
    name->SelectAll();
    documentation->ChangeValue(m_element->m_documentation);
}

void AX_MShapeGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    // Not forced: pseudostates and control nodes take any name as it is.
    m_element->SetName(name->GetValue());
    // Storing goes through the setter, although LoadValues reads the member directly.
    m_element->SetDocumentation(documentation->GetValue());
}

wxIMPLEMENT_CLASS(AX_MShapeDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_MShapeDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_MShapeDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_MShapeDialog::OnCancel)
    EVT_CHAR_HOOK(AX_MShapeDialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_MShapeDialog::AX_MShapeDialog(wxWindow* parent, const wxString& title, wxShape* shape,
                                 MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, kDialogSize, kStyle, "dialogBox"),
      m_shape(shape),
      m_element(element)
{
    m_notebook = NewNotebook(this, kNotebookId);
    m_general = new AX_MShapeGeneralPanel(m_notebook, m_shape, m_element);
    m_notebook->AddPage(m_general, "General");
    int firstPage = 0;
    FinishNotebookDialog(*this, *m_notebook, firstPage, m_ok, m_cancel, kDialogSize);
}

bool AX_MShapeDialog::TransferDataToWindow()
{
    m_general->LoadValues();
    // Comes after the loading, so the user starts in the name field with the whole name selected.
    m_general->name->SetFocus();
    return true;
}

bool AX_MShapeDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    return true;
}

void AX_MShapeDialog::OnCancel(wxCommandEvent& /*event*/)
{
    // Nothing has to be undone, since the element is written only by SaveValues.
    EndWithCancel();
}
