#pragma once
// Edits the name of one primitive datatype of a package's list. The record is
// the caller's working copy and is written only on OK; an empty name counts
// as Cancel.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class MDatatype;
class wxButton;
class wxStaticText;

class AX_DatatypeSingleDialog : public AX_Dialog
{
public:
    AX_DatatypeSingleDialog(wxWindow* parent, MDatatype* record);

    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* GetNameField() const { return m_name; }
    wxStaticText* GetUuidLabel() const { return m_uuid; }

private:
    AX_TextCtrl* m_name = nullptr;
    wxStaticText* m_uuid = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    MDatatype* m_record = nullptr;

    wxDECLARE_CLASS(AX_DatatypeSingleDialog);
    wxDECLARE_EVENT_TABLE();
};
