#pragma once
// The main window's tool bar: 22 push tools in seven groups, each sending the
// command of the menu entry with the same id.

#include <vector>

class wxToolBar;

struct MainTool
{
    static constexpr int kSeparator = -1;

    // A command id, or kSeparator.
    int id;
    const char* bitmap;
    const char* tooltip;
};

// The tools and separators in order.
const std::vector<MainTool>& MainToolTable();
// The tools that are disabled right after the bar is built.
const std::vector<int>& InitiallyDisabledTools();

// Adds the tools, realises the bar and disables the initial set.
void FillMainToolBar(wxToolBar& bar);
