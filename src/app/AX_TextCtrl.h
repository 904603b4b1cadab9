#pragma once
// The program's text control: the documentation pane and the text fields of
// the dialogs. It adds the edit shortcuts (Ctrl+X, C, V, Z, Y), a Delete key
// that removes the selection or the next character and leaves the clipboard
// alone, a Tab key that inserts eight blanks (when the control processes Tab)
// and selecting the whole text. The control counts every line end as one
// position, so texts are used as they are, without line-end conversion.

#include "app/CommandIds.h"

#include <wx/textctrl.h>

class AX_TextCtrl : public wxTextCtrl
{
public:
    static constexpr int kDeleteId = CommandId::kTextDelete;
    static constexpr int kTabId = CommandId::kTextTab;
    static constexpr int kTabWidth = 8;

    AX_TextCtrl() = default;
    AX_TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxTextCtrlNameStr));

    void SelectAll() override;
    // The selected text.
    wxString GetSelectedText() const;

private:
    void OnDelete(wxCommandEvent& event);
    void OnTab(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnIgnoredCommand(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(AX_TextCtrl);
    wxDECLARE_EVENT_TABLE();
};
