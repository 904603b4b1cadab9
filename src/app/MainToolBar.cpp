#include "app/MainToolBar.h"

#include "app/AX_Images.h"

#include <wx/toolbar.h>

const std::vector<MainTool>& MainToolTable()
{
    static const std::vector<MainTool> kTools = {
        {50, "new", "New model"},
        {51, "open", "Open model"},
        {53, "save", "Save model"},
        {-1, "", ""},
        {108, "newdia", "New diagram"},
        {-1, "", ""},
        {5010, "print", "Print diagram"},
        {37, "generate", "Generate code from diagram"},
        {38, "analyze", "Analyze code for diagram"},
        {-1, "", ""},
        {5030, "cut", "Cut"},
        {5031, "copy", "Copy"},
        {5032, "paste", "Paste"},
        {-1, "", ""},
        {362, "browse", "Browse diagrams"},
        {59, "genedoc", "Generate document"},
        {-1, "", ""},
        {67, "find", "Find"},
        {-1, "", ""},
        {5007, "undo", "Undo"},
        {5008, "redo", "Redo"},
        {-1, "", ""},
        {291, "goback", "Go back"},
        {31, "prevdiag", "Previous diagram"},
        {30, "nextdiag", "Next diagram"},
        {-1, "", ""},
        {24, "zoomsw", "Switch zoom"},
        {26, "zoomin", "Zoom in"},
        {25, "zoomout", "Zoom out"},
        {-1, "", ""},
        {5009, "help", "Help"},
    };
    return kTools;
}

const std::vector<int>& InitiallyDisabledTools()
{
    static const std::vector<int> kDisabled = {5031, 5032, 5010, 291, 31, 30, 24, 26, 25};
    return kDisabled;
}

void FillMainToolBar(wxToolBar& bar)
{
    bar.SetToolBitmapSize(wxSize(24, 28));
    for (const MainTool& tool : MainToolTable()) {
        if (tool.id < 0)
            bar.AddSeparator();
        else
            bar.AddTool(tool.id, wxEmptyString, AX_Images::GetBitmap(tool.bitmap), tool.tooltip);
    }
    bar.Realize();
    for (int id : InitiallyDisabledTools())
        bar.EnableTool(id, false);
}
