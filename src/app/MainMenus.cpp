/*
 * Builds the seven main menus from tables of command ids and labels. CreateMainMenus fills them
 * one after another, passing runs of plain entries through Fill and adding submenus and the check
 * item by hand between those runs. Each entry from a table goes through AppendMenuEntry, which
 * decides how it gets its id so that the shortcut shown is the one in its label. Marks and the
 * recent models come last, once the items they need exist.
 */
#include "app/MainMenus.h"

#include "app/AX_FileHistory.h"
#include "app/CommandIds.h"

#include <wx/menu.h>
#include <wx/stockitem.h>

namespace {

struct Entry
{
    int id;
    const char* label;
};

// Fill tests for this value before it looks at the label, so the label of a separator row is
// ignored.
constexpr int kSeparator = -1;
// An id the toolkit knows no stock command for.
constexpr int kNonStockId = 32000;

// Appends at the end of the menu, so several calls on one menu continue it in order. That is how a
// submenu gets its place between two runs of entries.
void Fill(wxMenu* menu, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        if (entry.id == kSeparator)
            menu->AppendSeparator();
        else
            AppendMenuEntry(*menu, entry.id, wxString::FromUTF8(entry.label));
    }
}

} // namespace

// An entry with a stock id is made under an id without a stock shortcut and
// then takes its command id, so the toolkit adds nothing to its label.
wxMenuItem* AppendMenuEntry(wxMenu& menu, int id, const wxString& label)
{
    // A label with a tab already names its shortcut, so it can be added directly. Undo, labelled
    // "&Undo\tCtrl+Z", goes this way, while "E&xit" with the stock id 5006 is first made as 32000
    // and then given 5006.
    if (!wxIsStockID(id) || label.Contains('\t'))
        return menu.Append(id, label);
    wxMenuItem* item = menu.Append(kNonStockId, label);
    // Must follow the Append: the label is settled under the neutral id, and only then does the
    // item take the id its command events carry. This also leaves 32000 free for the next entry.
    item->SetId(id);
    return item;
}

MainMenuSet CreateMainMenus(bool treeVisible, AX_FileHistory* history)
{
    MainMenuSet set;
    // Made early but filled last. Once it is appended below, the File menu owns it.
    auto* recent = new wxMenu;

    set.file = new wxMenu;
    Fill(set.file, {{CommandId::kNewModel, "&New Model..."},
                    {CommandId::kOpenModel, "&Open Model...\tCtrl+O"},
                    {CommandId::kCloseModel, "&Close Model"},
                    {CommandId::kSaveModel, "&Save Model\tCtrl+S"},
                    {CommandId::kSaveModelAs, "Save &As..."},
                    {kSeparator, ""},
                    {CommandId::kModelProperties, "&Model Properties..."},
                    {kSeparator, ""},
                    {CommandId::kPageSetup, "Pa&ge Setup..."},
                    {CommandId::kPrintPreview, "Print Pre&view..."},
                    {CommandId::kPrint, "&Print...\tCtrl+P"},
                    {kSeparator, ""},
                    {CommandId::kSaveWorkspace, "Save Workspace\tCtrl+W"},
                    {kSeparator, ""}});
    // Splits the File entries into two Fill calls, because a table row cannot hold a submenu.
    set.file->Append(CommandId::kRecentModels, "Recent Models", recent);
    Fill(set.file, {{kSeparator, ""}, {CommandId::kExit, "E&xit"}});

    set.diagram = new wxMenu;
    Fill(set.diagram, {{CommandId::kNewDiagram, "&New Diagram...\tCtrl+N"},
                       {CommandId::kCloseDiagram, "&Close Diagram"},
                       {CommandId::kDiscardDiagram, "Discard Diagram"},
                       {kSeparator, ""},
                       {CommandId::kLayoutDiagram, "Layout Diagram\tF12"},
                       {kSeparator, ""},
                       {CommandId::kBrowseDiagrams, "&Browse Diagrams...\tCtrl+B"},
                       {kSeparator, ""},
                       {CommandId::kExportDiagram, "&Export Diagram...\tCtrl+E"},
                       {CommandId::kExportAllDiagrams, "E&xport All Diagrams\tF10"},
                       {kSeparator, ""},
                       {CommandId::kDiagramProperties, "&Diagram Properties..."}});

    set.edit = new wxMenu;
    Fill(set.edit, {{CommandId::kUndo, "&Undo\tCtrl+Z"},
                    {CommandId::kRedo, "&Redo\tCtrl+Y"},
                    {kSeparator, ""},
                    {CommandId::kCut, "Cu&t\tCtrl+X"},
                    {CommandId::kCopy, "&Copy\tCtrl+C"},
                    {CommandId::kPaste, "&Paste\tCtrl+V"},
                    {CommandId::kDelete, "Delete"},
                    {kSeparator, ""},
                    {CommandId::kSelectAll, "Select A&ll\tCtrl+A"},
                    {kSeparator, ""},
                    {CommandId::kFindElement, "&Find Element...\tCtrl+F"},
                    {kSeparator, ""},
                    {CommandId::kSummonRelated, "Summon Related Elements"},
                    {CommandId::kElementProperties, "Element P&roperties..."}});

    set.view = new wxMenu;
    // Fill makes plain entries only, so the check item is added directly; its mark is set further
    // down.
    set.view->AppendCheckItem(CommandId::kShowModelTree, "Show Model Tree\tF4", "Show PTree");
    // Only text after a tab becomes a shortcut. The "(+)" and "(-)" of the zoom entries are part
    // of the visible label and bind no key.
    Fill(set.view, {{kSeparator, ""},
                    {CommandId::kPreviousDiagram, "Previous Diagram\tF5"},
                    {CommandId::kNextDiagram, "Next Diagram\tF6"},
                    {kSeparator, ""},
                    {CommandId::kSwitchZoom, "&Switch Zoom\tF9"},
                    {CommandId::kZoomIn, "Zoom &In  (+)"},
                    {CommandId::kZoomOut, "Zoom &Out (-)"},
                    {kSeparator, ""},
                    {CommandId::kRefresh, "&Refresh\tCtrl+L"}});

    set.insert = new wxMenu;
    Fill(set.insert, {{CommandId::kInsertText, "&Text"},
                      {CommandId::kInsertNote, "&Note"},
                      {CommandId::kInsertNoteLink, "&Note link"},
                      {kSeparator, ""}});

    set.tools = new wxMenu;
    Fill(set.tools, {{CommandId::kGenerateCode, "&Generate Code\tCtrl+G"},
                     {CommandId::kAnalyzeCode, "&Analyze Code\tCtrl+R"},
                     {kSeparator, ""},
                     {CommandId::kImportCode, "&Import Code..."},
                     {kSeparator, ""}});
    // Both submenus are filled before they are attached, and the Tools menu owns them from then
    // on.
    auto* exportMenu = new wxMenu;
    Fill(exportMenu, {{CommandId::kExportXmi, "Export XMI..."},
                      {CommandId::kExportRose, "Export .mdl (Rose)..."}});
    auto* importMenu = new wxMenu;
    Fill(importMenu, {{CommandId::kImportXmi, "Import XMI..."},
                      {CommandId::kImportRose, "Import .mdl (Rose)..."}});
    set.tools->Append(CommandId::kExportModel, "Export Model", exportMenu);
    set.tools->Append(CommandId::kImportModel, "Import Model", importMenu);
    Fill(set.tools, {{CommandId::kImportLegacyProject, "Import Korvanta 2.x ..."},
                     {kSeparator, ""},
                     {CommandId::kGenerateDocument, "Generate Document..."},
                     {CommandId::kRunScript, "Run KorvantaScript..."},
                     {kSeparator, ""},
                     {CommandId::kOptions, "&Options..."}});

    set.help = new wxMenu;
    Fill(set.help, {{kSeparator, ""},
                    {CommandId::kHelpContents, "&Help Contents\tF1"},
                    {CommandId::kElementReference, "UML Element Reference"}});
    set.help->Append(CommandId::kAbout, wxString("&About ") + "Korvanta");

    set.view->Check(CommandId::kShowModelTree, treeVisible);

    // Without a history the Recent Models submenu is still in the File menu, but empty.
    if (history) {
        history->UseMenu(recent);
        history->AddFilesToMenu(recent);
    }
    return set;
}
