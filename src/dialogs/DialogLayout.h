#pragma once
// Small helpers for dialogs laid out in code with layout constraints. The
// sizes a dialog is designed with are minimums: where the toolkit's font needs
// more room, a control gets its best size and the dialog grows, so nothing is
// clipped or overlaps.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>
#include <utility>

class AX_TextCtrl;
class wxBoxSizer;
class wxButton;
class wxControl;
class wxDialog;
class wxLayoutConstraints;
class wxNotebook;
class wxStaticText;
class wxWindow;

// Gives the control at least its best size and at least `wanted`.
void SizeAtLeast(wxWindow* control, const wxSize& wanted);
// New constraints with every edge unconstrained; width and height keep the
// control's size unless the caller sets them.
wxLayoutConstraints* KeepSize();
// Makes the window's client area at least `needed` in both directions.
void GrowClientTo(wxWindow* window, const wxSize& needed);

// The width a notebook needs to show every tab of its pages side by side.
int NotebookTabRowWidth(const wxNotebook& notebook);

// Finishes a dialog made of a notebook over an OK and a Cancel button: shows
// the remembered page (the first when the remembered index is out of range,
// which is then forgotten), makes the two buttons (OK the default), lays the
// notebook over them, gives the dialog at least `minimum` and the width of all
// its tabs, and centres it.
void FinishNotebookDialog(wxDialog& dialog, wxNotebook& notebook, int& rememberedPage, wxButton*& ok,
                          wxButton*& cancel, const wxSize& minimum);

// --- pages laid out with sizers ---

// Gives the keyboard focus to the first control below the window that a
// user can use (shown, enabled, taking the focus); false when there is none.
// Focusing a page itself would leave the keys the user types nowhere.
bool FocusFirstControl(wxWindow* window);
// Whether some control below the window could take the focus that way.
bool HasUsableControl(const wxWindow* window);
// Gives the keyboard to the page the notebook shows: its "WFIRST" control
// when that can take it, else its first control that can, else the page's
// tab (where the arrow keys turn the pages). A control on a hidden page or a
// disabled one never gets it: what the user types would be lost.
void FocusShownPage(wxNotebook& notebook);
// Makes a text field or combo box at least wide enough to show the sample
// whole in the toolkit's font, whatever width it was made with (measured
// with one character to spare: before the field is on the screen the
// toolkit measures a little short).
void WidenToFit(wxControl* field, const wxString& sample);
// Makes a choice or button at least as wide as the toolkit needs for its
// longest entry or its label, whatever width it was made with: a fixed width
// cuts the text off in a larger font.
void WidenToBestWidth(wxWindow* control);
// A text field of the given width (and height; -1 takes the toolkit's), named
// for the keyboard routing.
AX_TextCtrl* NewField(wxWindow* parent, int width, const wxString& name = "text", long style = 0,
                      int height = -1);
wxStaticText* NewLabel(wxWindow* parent, const wxString& text);
// A row of controls, each centred on the row, with the given gaps before
// them.
wxBoxSizer* Row(std::initializer_list<std::pair<wxWindow*, int>> items);
// The General pages' stereotype row: "Stereotype", the choice, its "profile"
// button and two check boxes one above the other.
wxBoxSizer* StereotypeRow(wxWindow* parent, wxWindow* stereotype, wxWindow* profile, wxWindow* upper,
                          wxWindow* lower);
// The page's column: 5 from the left, top and right (and bottom when asked),
// the first row 20 from the top.
wxBoxSizer* PageColumn(wxWindow* page, bool bottomBorder);
