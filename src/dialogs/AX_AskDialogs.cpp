/*
 * Asks the user a yes-or-no question or for a directory, in a modal dialog built on the stack.
 * AskEngineer and AskDirectory construct the dialog, run it and compare the result with kDialogOK.
 * Each dialog keeps a raw pointer to the caller's value: its constructor loads the control through
 * TransferDataToWindow, and TransferDataFromWindow writes the value back. That value must outlive
 * the dialog; a null pointer turns both copies off.
 */
#include "dialogs/AX_AskDialogs.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/ModalRun.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/PathUtil.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// The OK and Cancel row at the bottom right, under a line.
void AddButtons(wxDialog* dialog, wxBoxSizer* sizer, wxButton*& ok, wxButton*& cancel)
{
    // The references set the calling dialog's members. The buttons are its child windows, so it
    // destroys them with itself.
    ok = new wxButton(dialog, kDialogOK, "OK", wxDefaultPosition, wxSize(70, 22));
    cancel = new wxButton(dialog, kDialogCancel, "Cancel", wxDefaultPosition, wxSize(70, 22));
    // Makes Enter press OK.
    ok->SetDefault();
    // Takes all spare height and so pushes the line and buttons to the bottom. The dialog's own
    // content must be in the sizer before AddButtons is called.
    sizer->AddStretchSpacer(1);
    sizer->Add(new wxStaticLine(dialog, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(cancel);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 5);
}

} // namespace

wxIMPLEMENT_CLASS(AX_AskEngineerDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_AskEngineerDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_Dialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
wxEND_EVENT_TABLE()

AX_AskEngineerDialog::AX_AskEngineerDialog(wxWindow* parent, const wxString& title,
                                           const wxString& message, const wxString& label,
                                           bool* flag)
    : AX_Dialog(parent, wxID_ANY, title, wxPoint(0, 0), wxSize(430, 164),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_flag(flag)
{
    // No character hook: Escape keeps the toolkit's meaning, Cancel.
    SetEscapeAccepts(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, message), 0, wxLEFT | wxTOP | wxRIGHT, 10);
    sizer->AddSpacer(10);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // Without a label m_check stays null, and both transfer methods then skip the flag.
    if (!label.empty()) {
        m_check = new wxCheckBox(this, wxID_ANY, label);
        sizer->Add(m_check, 0, wxLEFT | wxTOP, 10);
    }
    AddButtons(this, sizer, m_ok, m_cancel);
    SetSizer(sizer);
    // Set before Fit, which then cannot go below it: a short message keeps 430 x 164, while one
    // that needs 600 across widens the dialog.
    SetMinSize(wxSize(430, 164));
    Fit();
    TransferDataToWindow();
    // Placed last, when Fit has settled the size.
    PlaceDialogOverFrame(this);
}

bool AX_AskEngineerDialog::TransferDataToWindow()
{
    if (m_check && m_flag)
        m_check->SetValue(*m_flag);
    return true;
}

// Needs both box and flag: with a label but a null flag the box is shown and its state dropped.
bool AX_AskEngineerDialog::TransferDataFromWindow()
{
    if (m_check && m_flag)
        *m_flag = m_check->GetValue();
    return true;
}

wxIMPLEMENT_CLASS(AX_AskDirectoryDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_AskDirectoryDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_Dialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_BUTTON(AX_AskDirectoryDialog::kBrowseId, AX_AskDirectoryDialog::OnBrowse)
wxEND_EVENT_TABLE()

AX_AskDirectoryDialog::AX_AskDirectoryDialog(wxWindow* parent, const wxString& title,
                                             const wxString& message, wxString* directory)
    : AX_Dialog(parent, wxID_ANY, title, wxPoint(0, 0), wxSize(482, 234),
                wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox"),
      m_directory(directory)
{
    SetEscapeAccepts(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, message), 0, wxLEFT | wxTOP | wxRIGHT, 10);
    sizer->AddSpacer(10);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_field = new AX_TextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1),
                              0, wxDefaultValidator, "WFIRST");
    m_browse = new wxButton(this, kBrowseId, "browse", wxDefaultPosition, wxSize(56, 20));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The field grows with the row while the browse button keeps its width.
    row->Add(m_field, 1, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(4);
    row->Add(m_browse, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(5);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    AddButtons(this, sizer, m_ok, m_cancel);
    SetSizer(sizer);
    SetMinSize(wxSize(482, 234));
    Fit();
    // Shows the caller's present text as the starting value before the dialog appears.
    TransferDataToWindow();
    PlaceDialogOverFrame(this);
    m_field->SetFocus();
}

bool AX_AskDirectoryDialog::TransferDataToWindow()
{
    // Sets the text without a text event.
    if (m_directory)
        m_field->ChangeValue(*m_directory);
    return true;
}

bool AX_AskDirectoryDialog::TransferDataFromWindow()
{
    if (m_directory) {
        wxString typed = m_field->GetValue();
        // Works on a copy, so the caller's text changes once, in its final form: "src/" typed
        // arrives as "src". An empty field is not refused here, so callers must expect empty text
        // after OK.
        StripTrailingSeparator(typed);
        *m_directory = typed;
    }
    return true;
}

// The picker gets only the field; the caller's text waits for TransferDataFromWindow, so a picked
// directory is still dropped on Cancel.
void AX_AskDirectoryDialog::OnBrowse(wxCommandEvent& /*event*/)
{
    ChooseDirectoryForText(this, m_field, "Select Directory");
}

bool AskEngineer(wxWindow* parent, const wxString& title, const wxString& message,
                 const wxString& label, bool* flag)
{
    AX_AskEngineerDialog dialog(parent, title, message, label, flag);
    // Every result other than kDialogOK counts as no.
    return RunModal(dialog) == kDialogOK;
}

bool AskDirectory(wxWindow* parent, const wxString& title, const wxString& message,
                  wxString& directory)
{
    // The address of the caller's reference is enough, since the dialog is gone before this
    // function returns.
    AX_AskDirectoryDialog dialog(parent, title, message, &directory);
    return RunModal(dialog) == kDialogOK;
}
