#pragma once
// Two small question dialogs: a confirmation with an optional check box bound
// to a flag of the caller (asked before code generation and analysis), and a
// question for one directory, typed or picked (the base directory). Each
// writes into the caller's value only on OK.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class wxButton;
class wxCheckBox;

class AX_AskEngineerDialog : public AX_Dialog
{
public:
    // An empty label means no check box; the flag is then never touched.
    AX_AskEngineerDialog(wxWindow* parent, const wxString& title, const wxString& message,
                         const wxString& label, bool* flag);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxCheckBox* GetCheckBox() const { return m_check; }

private:
    wxCheckBox* m_check = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    bool* m_flag;

    wxDECLARE_CLASS(AX_AskEngineerDialog);
    wxDECLARE_EVENT_TABLE();
};

class AX_AskDirectoryDialog : public AX_Dialog
{
public:
    static constexpr int kBrowseId = 6155;

    AX_AskDirectoryDialog(wxWindow* parent, const wxString& title, const wxString& message,
                          wxString* directory);

    bool TransferDataToWindow() override;
    // The caller's text takes the field's text less one trailing separator.
    bool TransferDataFromWindow() override;
    void OnBrowse(wxCommandEvent& event);

    AX_TextCtrl* GetField() const { return m_field; }

private:
    AX_TextCtrl* m_field = nullptr;
    wxButton* m_browse = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxString* m_directory;

    wxDECLARE_CLASS(AX_AskDirectoryDialog);
    wxDECLARE_EVENT_TABLE();
};

// Each builds its dialog over the parent, runs it modally and destroys it;
// true when it ended with OK.
bool AskEngineer(wxWindow* parent, const wxString& title, const wxString& message,
                 const wxString& label, bool* flag);
bool AskDirectory(wxWindow* parent, const wxString& title, const wxString& message,
                  wxString& directory);
