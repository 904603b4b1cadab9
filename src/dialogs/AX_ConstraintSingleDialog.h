#pragma once
// Edits one constraint of a list row: its text and "Show on screen". The
// record is the caller's working copy and is written only on OK.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class MConstraint;
class MElement;
class wxButton;
class wxCheckBox;

class AX_ConstraintSingleDialog : public AX_Dialog
{
public:
    AX_ConstraintSingleDialog(wxWindow* parent, MConstraint* record, MElement* element);

    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* GetTextField() const { return m_text; }
    wxCheckBox* GetShowBox() const { return m_show; }

private:
    AX_TextCtrl* m_text = nullptr;
    wxCheckBox* m_show = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    MElement* m_element = nullptr;
    MConstraint* m_record = nullptr;

    wxDECLARE_CLASS(AX_ConstraintSingleDialog);
    wxDECLARE_EVENT_TABLE();
};
