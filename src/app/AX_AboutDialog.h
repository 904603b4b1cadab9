#pragma once
// The About window: logo, product line with version and build, copyright,
// trademark notice, emblem and contact line; OK, Enter and Escape close it.

#include "dialogs/AX_Dialog.h"

class wxButton;

class AX_AboutDialog : public AX_Dialog
{
public:
    explicit AX_AboutDialog(wxWindow* parent);

    void OnOK(wxCommandEvent& event) override;
    bool TransferDataFromWindow() override { return true; }

    wxButton* GetOKButton() const { return m_ok; }

private:
    wxButton* m_ok = nullptr;

    wxDECLARE_CLASS(AX_AboutDialog);
    wxDECLARE_EVENT_TABLE();
};
