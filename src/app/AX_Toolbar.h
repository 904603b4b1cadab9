#pragma once
// The palette control: one column of check tools in the palette pane, made
// once at start-up. The four common tools stay; the palette object of the
// active diagram kind puts the kind's tools in after them. Exactly one tool
// is toggled down at a time; choosing a tool only changes this state and
// never sends a command. A tool can be dragged out onto a diagram or the
// model tree; the drag carries "@" and the tool's name.

#include "diagrams/AX_Palette.h"

#include <wx/dnd.h>
#include <wx/toolbar.h>

#include <functional>

class AX_Toolbar : public wxToolBar, public IPaletteToolbar
{
public:
    // `vertical` puts the tools in one column, otherwise in one row.
    AX_Toolbar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               long style, bool vertical);

    // The tools 200 to 203.
    void AddCommonTools();

    // --- what the palette objects use ---
    void AddPaletteTool(int id, const wxString& bitmapName, const wxString& shortHelp) override;
    void DeletePaletteTools() override;
    void SelectTool(int id) override;
    int GetSelectedTool() const override { return m_selectedTool; }
    wxString ToolShortHelp(int id) const override;
    int GetPaletteToolCount() const override { return m_paletteToolCount; }
    void SetPaletteToolCount(int count) override { m_paletteToolCount = count; }

    // The toolkit calls this after it toggled the clicked tool: the other
    // tool goes up, or no tool stays chosen when the chosen one was clicked
    // again.
    bool OnLeftClick(int id, bool toggleDown) override;
    // The hint of the tool under the mouse in the status bar; -1 when the
    // mouse left the tools.
    void OnMouseEnter(int id) override;
    // Starts dragging a tool out of the palette.
    virtual void OnMouseEvent(wxMouseEvent& event);

    void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    bool IsDragEnabled() const { return m_dragEnabled; }
    // -1 idle, 0 while a drag is being started, else the dragged tool's id.
    int GetDragTool() const { return m_dragTool; }

    // Runs the drag of the text ("@" and the tool name) and answers how it
    // ended. The drop targets of diagrams and of the model tree install it;
    // without one no drag runs.
    using DragRunner = std::function<wxDragResult(wxWindow* source, const wxString& text)>;
    static void SetDragRunner(DragRunner runner);

protected:
    // The id of the tool at a position of the bar; -1 when none is there.
    // The toolkit cannot tell this here, so the position's share of the
    // length the tools take decides: all tools are of one size, in one
    // column (or row).
    virtual int ToolIdAt(wxCoord x, wxCoord y) const;

private:
    // The name a drag of the tool carries; empty for the pointer, for no
    // tool and for a short help that is no registered symbol.
    wxString DraggedName(int id) const;

    int m_selectedTool = PaletteToolId::None;
    int m_paletteToolCount = 0;
    int m_dragTool = -1;
    bool m_dragEnabled = false;

    wxDECLARE_EVENT_TABLE();
};
