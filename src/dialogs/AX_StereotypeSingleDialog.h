#pragma once
// Edits one stereotype of a package's list: its name and the kind of
// elements it applies to. The record is the caller's working copy and is
// written only on OK; an empty name counts as Cancel. The stereotypes that
// the model makes by itself (their uuid is their name) are shown read-only.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class MStereotype;
class wxButton;
class wxChoice;
class wxStaticText;

class AX_StereotypeSingleDialog : public AX_Dialog
{
public:
    AX_StereotypeSingleDialog(wxWindow* parent, MStereotype* record);

    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* GetNameField() const { return m_name; }
    wxStaticText* GetUuidLabel() const { return m_uuid; }
    wxChoice* GetBaseKindChoice() const { return m_baseKind; }

private:
    AX_TextCtrl* m_name = nullptr;
    wxStaticText* m_uuid = nullptr;
    wxChoice* m_baseKind = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    MStereotype* m_record = nullptr;

    wxDECLARE_CLASS(AX_StereotypeSingleDialog);
    wxDECLARE_EVENT_TABLE();
};
