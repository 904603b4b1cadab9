#pragma once
// The activity diagram's own classes: the child window, which shows the
// kind's tools in the palette whenever it is activated; the palette with
// those tools; the document; and the view, whose Insert items choose the
// matching palette tool.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/AX_Palette.h"

#include <vector>

// Draws the top-level swimlanes of the diagram, in list order.
void DrawSwimlanes(AX_Diagram& diagram, wxDC& dc);

class AX_MDIActivityDiagFrame : public AX_MDIChildFrame
{
public:
    using AX_MDIChildFrame::AX_MDIChildFrame;
    void OnActivate(wxActivateEvent& event) override;

private:
    wxDECLARE_CLASS(AX_MDIActivityDiagFrame);
};

class AX_ActivityDiagPalette : public AX_Palette
{
public:
    using AX_Palette::AX_Palette;
    void AddTools() override;
    // The kind's tools from id 204 on, with the Insert items that choose them.
    static const std::vector<PaletteTool>& Tools();
};

class AX_ActivityDiagram : public AX_Diagram
{
public:
    explicit AX_ActivityDiagram(AX_DiagramView* view = nullptr);

    // Swimlanes go underneath everything else.
    void Redraw(wxDC& dc) override;
    // The length the swimlanes get in printing and export: 40 below the
    // lowest shape (its centre plus its height), from 200 at least.
    double ComputeSwimlaneOutputLength();
    // The one length every swimlane uses while drawing for output; 200
    // until set.
    static void SetSwimlaneOutputLength(double length);
    static double GetSwimlaneOutputLength();

private:
    wxDECLARE_CLASS(AX_ActivityDiagram);
};

class AX_ActivityDiagView : public AX_DiagramView
{
public:
    AX_ActivityDiagView() = default;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_ActivityDiagView);
};
