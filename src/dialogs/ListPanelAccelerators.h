#pragma once
// The keys of a list page: Delete, Insert and Enter, Alt+N/E/D/S for the list
// buttons, and Escape for OK. Dialogs take them away while a control needs
// those keys itself; the dialogs' own keyboard handling then reads whether
// they are off through the process-wide flag below.

class wxWindow;

// Installs the list keys on `window` (and clears the flag) or removes every
// accelerator of it (and sets the flag); nothing for a null window.
void SetListPanelAccelerators(wxWindow* window, bool install);

// True after the list keys were last removed, false after they were last
// installed (and before either).
bool ListPanelAcceleratorsRemoved();
