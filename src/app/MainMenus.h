#pragma once
// The one builder of the program's menus: each call makes a fresh set of seven
// menus (File, Diagram, Edit, View, Insert, Tools, Help) owned by the caller.

class AX_FileHistory;
class wxMenu;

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
