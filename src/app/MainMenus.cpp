#include "app/MainMenus.h"

#include "app/AX_FileHistory.h"

#include <wx/menu.h>

namespace {

struct Entry
{
    int id;
    const char* label;
};

constexpr int kSeparator = -1;

void Fill(wxMenu* menu, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        if (entry.id == kSeparator)
            menu->AppendSeparator();
        else
            menu->Append(entry.id, wxString::FromUTF8(entry.label));
    }
}

} // namespace

MainMenuSet CreateMainMenus(bool treeVisible, AX_FileHistory* history)
{
    MainMenuSet set;
    auto* recent = new wxMenu;

    set.file = new wxMenu;
    Fill(set.file, {{50, "&New Model..."},
                    {51, "&Open Model...\tCtrl+O"},
                    {52, "&Close Model"},
                    {53, "&Save Model\tCtrl+S"},
                    {54, "Save &As..."},
                    {kSeparator, ""},
                    {57, "&Model Properties..."},
                    {kSeparator, ""},
                    {267, "Pa&ge Setup..."},
                    {5012, "Print Pre&view..."},
                    {5010, "&Print...\tCtrl+P"},
                    {kSeparator, ""},
                    {284, "Save Workspace\tCtrl+W"},
                    {kSeparator, ""}});
    set.file->Append(MenuId::RecentModels, "Recent Models", recent);
    Fill(set.file, {{kSeparator, ""}, {5006, "E&xit"}});

    set.diagram = new wxMenu;
    Fill(set.diagram, {{108, "&New Diagram...\tCtrl+N"},
                       {5001, "&Close Diagram"},
                       {280, "Discard Diagram"},
                       {kSeparator, ""},
                       {290, "Layout Diagram\tF12"},
                       {kSeparator, ""},
                       {362, "&Browse Diagrams...\tCtrl+B"},
                       {kSeparator, ""},
                       {39, "&Export Diagram...\tCtrl+E"},
                       {42, "E&xport All Diagrams\tF10"},
                       {kSeparator, ""},
                       {104, "&Diagram Properties..."}});

    set.edit = new wxMenu;
    Fill(set.edit, {{5007, "&Undo\tCtrl+Z"},
                    {5008, "&Redo\tCtrl+Y"},
                    {kSeparator, ""},
                    {5030, "Cu&t\tCtrl+X"},
                    {5031, "&Copy\tCtrl+C"},
                    {5032, "&Paste\tCtrl+V"},
                    {105, "Delete"},
                    {kSeparator, ""},
                    {102, "Select A&ll\tCtrl+A"},
                    {kSeparator, ""},
                    {67, "&Find Element...\tCtrl+F"},
                    {kSeparator, ""},
                    {363, "Summon Related Elements"},
                    {4, "Element P&roperties..."}});

    set.view = new wxMenu;
    set.view->AppendCheckItem(MenuId::ShowModelTree, "Show Model Tree\tF4", "Show PTree");
    Fill(set.view, {{kSeparator, ""},
                    {31, "Previous Diagram\tF5"},
                    {30, "Next Diagram\tF6"},
                    {kSeparator, ""},
                    {24, "&Switch Zoom\tF9"},
                    {26, "Zoom &In  (+)"},
                    {25, "Zoom &Out (-)"},
                    {kSeparator, ""},
                    {27, "&Refresh\tCtrl+L"}});

    set.insert = new wxMenu;
    Fill(set.insert, {{113, "&Text"}, {114, "&Note"}, {115, "&Note link"}, {kSeparator, ""}});

    set.tools = new wxMenu;
    Fill(set.tools, {{37, "&Generate Code\tCtrl+G"},
                     {38, "&Analyze Code\tCtrl+R"},
                     {kSeparator, ""},
                     {41, "&Import Code..."},
                     {kSeparator, ""}});
    auto* exportMenu = new wxMenu;
    Fill(exportMenu, {{55, "Export XMI..."}, {286, "Export .mdl (Rose)..."}});
    auto* importMenu = new wxMenu;
    Fill(importMenu, {{56, "Import XMI..."}, {285, "Import .mdl (Rose)..."}});
    set.tools->Append(288, "Export Model", exportMenu);
    set.tools->Append(287, "Import Model", importMenu);
    Fill(set.tools, {{64, "Import Korvanta 2.x ..."},
                     {kSeparator, ""},
                     {59, "Generate Document..."},
                     {60, "Run KorvantaScript..."},
                     {kSeparator, ""},
                     {103, "&Options..."}});

    set.help = new wxMenu;
    Fill(set.help, {{kSeparator, ""}, {5009, "&Help Contents\tF1"}, {364, "UML Element Reference"}});
    set.help->Append(100, wxString("&About ") + "Korvanta");

    set.view->Check(MenuId::ShowModelTree, treeVisible);

    if (history) {
        history->UseMenu(recent);
        history->AddFilesToMenu(recent);
    }
    return set;
}
