#pragma once
// The state machine diagram's own classes: the child window, which shows the
// kind's tools in the palette whenever it is activated; the palette with
// those tools; the document; and the view, whose Insert items choose the
// matching palette tool.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/AX_Palette.h"

#include <vector>

class AX_MDIStateDiagFrame : public AX_MDIChildFrame
{
public:
    using AX_MDIChildFrame::AX_MDIChildFrame;
    void OnActivate(wxActivateEvent& event) override;

private:
    wxDECLARE_CLASS(AX_MDIStateDiagFrame);
};

class AX_StateDiagPalette : public AX_Palette
{
public:
    using AX_Palette::AX_Palette;
    void AddTools() override;
    // The kind's tools from id 204 on, with the Insert items that choose them.
    static const std::vector<PaletteTool>& Tools();
};

class AX_StateDiagram : public AX_Diagram
{
public:
    explicit AX_StateDiagram(AX_DiagramView* view = nullptr);

private:
    wxDECLARE_CLASS(AX_StateDiagram);
};

class AX_StateDiagView : public AX_DiagramView
{
public:
    AX_StateDiagView() = default;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_StateDiagView);
};
