#pragma once
// Edits one tagged value of a list row: tag, value and "Show on screen". The
// record is the caller's working copy and is written only on OK. Also the
// editor of the import-code dialog's search rules, with the tag locked and no
// element.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class MElement;
class MTaggedValue;
class wxButton;
class wxCheckBox;

class AX_TaggedSingleDialog : public AX_Dialog
{
public:
    AX_TaggedSingleDialog(wxWindow* parent, const wxString& title, MTaggedValue* record,
                          MElement* element, bool tagEditable);

    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

    AX_TextCtrl* GetTagField() const { return m_tag; }
    AX_TextCtrl* GetValueField() const { return m_value; }
    wxCheckBox* GetShowBox() const { return m_show; }

private:
    AX_TextCtrl* m_tag = nullptr;
    AX_TextCtrl* m_value = nullptr;
    wxCheckBox* m_show = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    MElement* m_element = nullptr;
    MTaggedValue* m_record = nullptr;

    wxDECLARE_CLASS(AX_TaggedSingleDialog);
    wxDECLARE_EVENT_TABLE();
};

// Whether the element is the model's root package (or a working copy of it).
bool IsModelRootPackage(const MElement* element);
// OK and Cancel of the single-item dialogs: 70 by 22 at least, at the bottom
// left, OK the default button.
void PlaceSingleItemButtons(wxWindow* dialog, wxButton*& ok, wxButton*& cancel);
