#pragma once
// The one builder of the program's menus: each call makes a fresh set of seven
// menus (File, Diagram, Edit, View, Insert, Tools, Help) owned by the caller.

#include <wx/string.h>

class AX_FileHistory;
class wxMenu;
class wxMenuItem;

struct MainMenuSet
{
    wxMenu* file = nullptr;
    wxMenu* diagram = nullptr;
    wxMenu* edit = nullptr;
    wxMenu* view = nullptr;
    wxMenu* insert = nullptr;
    wxMenu* tools = nullptr;
    wxMenu* help = nullptr;
};

// `treeVisible` sets the check mark of Show Model Tree; with a recent-models
// list the Recent Models submenu is registered with it and filled.
MainMenuSet CreateMainMenus(bool treeVisible, AX_FileHistory* history);

// Appends an entry that shows exactly the shortcut its label names, and none
// when it names none: the toolkit would give an entry with a stock command id
// (Close, Exit, Print Preview) that stock item's own shortcut, so that Close
// would show Ctrl+W, which belongs to Save Workspace.
wxMenuItem* AppendMenuEntry(wxMenu& menu, int id, const wxString& label);
