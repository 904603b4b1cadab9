#pragma once
// The sequence diagram's own classes: the child window, which shows the
// kind's tools in the palette whenever it is activated; the palette with
// those tools; the document; and the view, whose Insert items choose the
// matching palette tool.

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/AX_Palette.h"

#include <vector>

class AX_MDISequenceDiagFrame : public AX_MDIChildFrame
{
public:
    using AX_MDIChildFrame::AX_MDIChildFrame;
    void OnActivate(wxActivateEvent& event) override;

private:
    wxDECLARE_CLASS(AX_MDISequenceDiagFrame);
};

class AX_SequenceDiagPalette : public AX_Palette
{
public:
    using AX_Palette::AX_Palette;
    void AddTools() override;
    // The kind's tools from id 204 on, with the Insert items that choose them.
    static const std::vector<PaletteTool>& Tools();
};

class AX_SequenceDiagram : public AX_Diagram
{
public:
    explicit AX_SequenceDiagram(AX_DiagramView* view = nullptr);

    // The bottom the object shapes last gave all lifelines of the diagram.
    int GetLifelineBottom() const override { return m_commonLifelineLength; }
    void SetLifelineBottom(int bottom) override { m_commonLifelineLength = bottom; }

private:
    int m_commonLifelineLength = 1;

    wxDECLARE_CLASS(AX_SequenceDiagram);
};

class AX_SequenceDiagView : public AX_DiagramView
{
public:
    AX_SequenceDiagView() = default;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_SequenceDiagView);
};
