/*
 * Describes the main tool bar as data and builds the wxToolBar from it. One table gives the tools
 * and separators in display order, and a second lists the ids that start out greyed.
 * FillMainToolBar walks the first table, realises the bar, then applies the second, so a new tool
 * needs just a row in the table and, if it starts disabled, its id in the list.
 */
#include "app/MainToolBar.h"

#include "app/AX_Images.h"
#include "app/CommandIds.h"

#include <wx/toolbar.h>

const std::vector<MainTool>& MainToolTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MainTool> kTools = {
        {CommandId::kNewModel, "new", "New model"},
        {CommandId::kOpenModel, "open", "Open model"},
        {CommandId::kSaveModel, "save", "Save model"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kNewDiagram, "newdia", "New diagram"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kPrint, "print", "Print diagram"},
        {CommandId::kGenerateCode, "generate", "Generate code from diagram"},
        {CommandId::kAnalyzeCode, "analyze", "Analyze code for diagram"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kCut, "cut", "Cut"},
        {CommandId::kCopy, "copy", "Copy"},
        {CommandId::kPaste, "paste", "Paste"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kBrowseDiagrams, "browse", "Browse diagrams"},
        {CommandId::kGenerateDocument, "genedoc", "Generate document"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kFindElement, "find", "Find"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kUndo, "undo", "Undo"},
        {CommandId::kRedo, "redo", "Redo"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kPreviousInHistory, "goback", "Go back"},
        {CommandId::kPreviousDiagram, "prevdiag", "Previous diagram"},
        {CommandId::kNextDiagram, "nextdiag", "Next diagram"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kSwitchZoom, "zoomsw", "Switch zoom"},
        {CommandId::kZoomIn, "zoomin", "Zoom in"},
        {CommandId::kZoomOut, "zoomout", "Zoom out"},
        {MainTool::kSeparator, "", ""},
        {CommandId::kHelpContents, "help", "Help"},
    };
    return kTools;
}

const std::vector<int>& InitiallyDisabledTools()
{
    // Each id here also has a row in MainToolTable; EnableTool looks tools up by id.
    static const std::vector<int> kDisabled = {
        CommandId::kCopy,           CommandId::kPaste,      CommandId::kPrint,
        CommandId::kPreviousInHistory, CommandId::kPreviousDiagram, CommandId::kNextDiagram,
        CommandId::kSwitchZoom,     CommandId::kZoomIn,     CommandId::kZoomOut};
    return kDisabled;
}

void FillMainToolBar(wxToolBar& bar)
{
    // The size has to be set before tools are added and the bar is realised.
    bar.SetToolBitmapSize(wxSize(24, 28));
    for (const MainTool& tool : MainToolTable()) {
        if (tool.id == MainTool::kSeparator)
            bar.AddSeparator();
        else
            bar.AddTool(tool.id, wxEmptyString, AX_Images::GetBitmap(tool.bitmap), tool.tooltip);
    }
    // wxWidgets lays out added tools in Realize, so it follows the last AddTool.
    bar.Realize();
    for (int id : InitiallyDisabledTools())
        bar.EnableTool(id, false);
}
