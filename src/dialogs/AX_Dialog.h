#pragma once
// The base of the program's dialogs, built in code: the OK and Cancel
// protocol, the discard question, the help box and the keyboard routing over
// the window names "WFIRST", "WLAST" and "WSINGLE" that pages give their first
// and last controls. A dialog that binds its character hook to OnCharHook
// gets that routing; one that does not keeps the toolkit's own keys, where
// Escape presses Cancel.

#include <wx/dialog.h>

#include <functional>
#include <vector>

class MElement;
class wxNotebook;

// The commands of the dialogs' OK and Cancel buttons (a modal result of
// kDialogCancel means cancelled, any other confirmed) and of the buttons of a
// list page.
constexpr int kDialogOK = 5100;
constexpr int kDialogCancel = 5101;
constexpr int kListNew = 268;
constexpr int kListEdit = 269;
constexpr int kListDelete = 270;
constexpr int kListShift = 271;
constexpr int kListClone = 272;

class AX_Dialog : public wxDialog
{
public:
    AX_Dialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style, const wxString& name);

    // The keyboard routing; bound by the dialogs that want it.
    virtual void OnCharHook(wxKeyEvent& event);
    // Lays the dialog out again and repaints it.
    virtual void OnSize(wxSizeEvent& event);
    // The OK, Cancel and Help buttons of a dialog's event table. OK keeps
    // the selected page (see RememberPageOnOK) and ends with EndWithOK.
    virtual void OnOK(wxCommandEvent& event);
    virtual void OnCancel(wxCommandEvent& event);
    virtual void OnHelp(wxCommandEvent& event);
    // Takes over the documentation, tagged values and constraints of a
    // profile stereotype; nothing here.
    virtual void ApplyStereotype(const MElement* source) {}
    // Ends the dialog with OK after the controls were validated and their
    // data transferred; stays open when either refuses. A dialog that is not
    // run modally gets the OK code and is hidden.
    virtual void EndWithOK();
    // Asks "OK to loose changes?"; true when the user answers OK.
    virtual bool ConfirmDiscard();
    // Ends the dialog with Cancel, transferring nothing (hidden with the
    // Cancel code when not run modally).
    virtual void EndWithCancel();
    // The help box of a dialog without help of its own.
    virtual void ShowHelp();
    // The notebook whose selected page OnOK keeps in `rememberedPage` before
    // the dialog ends, so that the next dialog of its class opens on the page
    // the user confirmed on. The number outlives the dialog.
    void RememberPageOnOK(const wxNotebook* notebook, int* rememberedPage);
    // While set (from construction on), an Escape that nothing else takes
    // presses OK.
    virtual void SetEscapeAccepts(bool accepts) { m_escapeAccepts = accepts; }
    bool GetEscapeAccepts() const { return m_escapeAccepts; }

    // Model changes that the pages ask for while the dialog is open (a class
    // made for a typed type name, stereotype and datatype renames made in the
    // single-item dialogs). They are carried out in the order asked, once the
    // user confirms and the pages have written the edited element back, and
    // dropped when the dialog is cancelled, so Cancel leaves the model as it
    // was. `key` names a change so that it is recorded once.
    void AddPendingChange(const wxString& key, std::function<void()> change);
    bool HasPendingChange(const wxString& key) const;
    size_t GetPendingChangeCount() const { return m_pending.size(); }
    // Carries out the recorded changes and forgets them.
    void ApplyPendingChanges();

private:
    struct PendingChange
    {
        wxString key;
        std::function<void()> change;
    };

    bool m_escapeAccepts = true;
    const wxNotebook* m_pagedNotebook = nullptr;
    int* m_rememberedPage = nullptr;
    std::vector<PendingChange> m_pending;

    wxDECLARE_CLASS(AX_Dialog);
};

// The dialog that `window` belongs to (itself, or its nearest dialog parent),
// or null.
AX_Dialog* OwningDialog(wxWindow* window);
// Records the change with the dialog that `window` belongs to; carried out at
// once when the window belongs to none, since nothing would confirm it later.
void RecordModelChange(wxWindow* window, const wxString& key, std::function<void()> change);

// The first window named `name` among `start` and its descendants, depth
// first in creation order; null when there is none.
wxWindow* FindNamedUnder(wxWindow* start, const wxString& name);
// The same by window id.
wxWindow* FindIdUnder(wxWindow* start, int id);
