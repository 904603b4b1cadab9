#pragma once
// The program's text control: the documentation pane and the text fields of
// the dialogs. It adds the edit shortcuts (Ctrl+X, C, V, Z, Y), a Delete key
// that removes the selection or the next character and leaves the clipboard
// alone, a Tab key that inserts eight blanks (when the control processes Tab)
// and selecting the whole text. The control counts every line end as one
// position, so texts are used as they are, without line-end conversion.

#include <wx/textctrl.h>

class AX_TextCtrl : public wxTextCtrl
{
public:
    // The control's own keys.
    static constexpr int kDeleteId = 5107;
    static constexpr int kTabId = 5106;
    // The edit commands its shortcuts send: the numbers of the main window's
    // Edit menu, so a field answers them while it has the focus.
    static constexpr int kCutId = 5030;
    static constexpr int kCopyId = 5031;
    static constexpr int kPasteId = 5032;
    static constexpr int kUndoId = 5007;
    static constexpr int kRedoId = 5008;
    // Three commands of the main window that a field swallows.
    static constexpr int kFirstIgnoredId = 47;
    static constexpr int kLastIgnoredId = 49;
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
