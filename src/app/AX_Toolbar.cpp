/*
 * Keeps a single chosen tool in step with the toggle state of the bar's buttons and turns mouse
 * movement over the bar into hints and drags. Clicks reach OnLeftClick after the toolkit has
 * toggled the button, while code chooses through SelectTool; both first raise the tool held in
 * m_selectedTool. Mouse events go to OnMouseEvent, which finds the tool with ToolIdAt, its name
 * with DraggedName, and hands the text to the one drag runner shared by the process. Common tools
 * are named by their place in CommonPaletteTools, later ones by their short help.
 */
#include "app/AX_Toolbar.h"

#include "app/AX_Images.h"
#include "diagrams/DiagramWindows.h"
#include "platform/Prompt.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"

wxBEGIN_EVENT_TABLE(AX_Toolbar, wxToolBar)
    EVT_MOUSE_EVENTS(AX_Toolbar::OnMouseEvent)
wxEND_EVENT_TABLE()

namespace {

AX_Toolbar::DragRunner& TheDragRunner()
{
    // Starts as an empty function, which OnMouseEvent tests for before it calls.
    static AX_Toolbar::DragRunner runner;
    return runner;
}

bool IsRegisteredSymbol(const wxString& name)
{
    // Without a symbol table no name counts as registered, so hints and drags of kind tools stay
    // empty.
    const AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
    return symbols && symbols->FindByName(name);
}

} // namespace

AX_Toolbar::AX_Toolbar(wxWindow* parent, wxWindowID id, const wxPoint& position,
                       const wxSize& size, long style, bool vertical)
    // The toolkit lays a bar out in one column only when told so by style.
    : wxToolBar(parent, id, position, size,
                vertical ? (style & ~wxTB_HORIZONTAL) | wxTB_VERTICAL : style, "toolbar")
{
}

void AX_Toolbar::SetDragRunner(DragRunner runner)
{
    TheDragRunner() = std::move(runner);
}

void AX_Toolbar::AddCommonTools()
{
    // Ids follow the order of the list, and OnMouseEnter and DraggedName turn an id back into an
    // index by subtracting Pointer. Reordering the list or the ids on one side alone would mix up
    // the names.
    int id = PaletteToolId::Pointer;
    for (const PaletteTool& tool : CommonPaletteTools())
        AddPaletteTool(id++, tool.bitmap, tool.shortHelp);
}

void AX_Toolbar::AddPaletteTool(int id, const wxString& bitmapName, const wxString& shortHelp)
{
    AddCheckTool(id, wxString(), AX_Images::GetBitmap(bitmapName), wxNullBitmap, shortHelp,
                 wxString());
}

void AX_Toolbar::DeletePaletteTools()
{
    // With a count of 3 the ids run from FirstKindTool to FirstKindTool + 2; with 0, last lies
    // below the first id and nothing is deleted. The count itself is not changed here.
    const int last = PaletteToolId::FirstKindTool - 1 + m_paletteToolCount;
    for (int id = PaletteToolId::FirstKindTool; id <= last; ++id) {
        // Forgotten before the tool goes, so that a later SelectTool does not try to raise a
        // button that no longer exists.
        if (id == m_selectedTool)
            m_selectedTool = PaletteToolId::None;
        DeleteTool(id);
    }
}

void AX_Toolbar::SelectTool(int id)
{
    if (m_selectedTool != PaletteToolId::None && m_selectedTool != id)
        ToggleTool(m_selectedTool, false);
    m_selectedTool = id;
    ToggleTool(id, true);
}

wxString AX_Toolbar::ToolShortHelp(int id) const
{
    // The toolkit's getter expects an existing tool, so an unknown id is answered here with an
    // empty string.
    return FindById(id) ? GetToolShortHelp(id) : wxString();
}

bool AX_Toolbar::OnLeftClick(int id, bool toggleDown)
{
    if (toggleDown) {
        if (m_selectedTool != PaletteToolId::None && m_selectedTool != id)
            ToggleTool(m_selectedTool, false);
        m_selectedTool = id;
        // A tool chosen by hand counts over a name chosen earlier from the
        // Insert menu.
        if (AX_Palette* palette = DiagramWindows().GetPalette();
            palette && palette->GetToolbar() == this)
            palette->ForgetToolName();
    } else if (id == m_selectedTool) {
        // The click raised the chosen tool itself, so nothing is left down.
        m_selectedTool = PaletteToolId::None;
    }
    return true;
}

void AX_Toolbar::OnMouseEnter(int id)
{
    wxString hint;
    if (id >= PaletteToolId::Pointer && id <= PaletteToolId::NoteLink) {
        hint = CommonPaletteTools()[id - PaletteToolId::Pointer].shortHelp;
    } else if (id != PaletteToolId::None) {
        // A short help that names no registered symbol shows as an empty hint, which also clears
        // the previous one.
        const wxString help = ToolShortHelp(id);
        if (IsRegisteredSymbol(help))
            hint = help;
    }
    Prompt().SetStatusText(hint, 0);
}

int AX_Toolbar::ToolIdAt(wxCoord x, wxCoord y) const
{
    const int count = static_cast<int>(GetToolsCount());
    const bool vertical = HasFlag(wxTB_VERTICAL);
    const wxSize used = GetBestSize();
    const int length = vertical ? used.y : used.x;
    const int across = vertical ? used.x : used.y;
    const int along = vertical ? y : x;
    const int side = vertical ? x : y;
    if (count == 0 || length <= 0 || along < 0 || along >= length || side < 0 || side >= across)
        return PaletteToolId::None;
    // With 5 tools over a length of 200, position 85 gives 85 * 5 / 200 = 2, the third tool. The
    // check above keeps along below length, so the index stays below count; the wide type keeps
    // the product from overflowing.
    const wxToolBarToolBase* tool = GetToolByPos(static_cast<int>(
        static_cast<long long>(along) * count / length));
    return tool ? tool->GetId() : PaletteToolId::None;
}

wxString AX_Toolbar::DraggedName(int id) const
{
    if (id == PaletteToolId::Pointer || id == PaletteToolId::None)
        return wxString();
    if (id > PaletteToolId::Pointer && id <= PaletteToolId::NoteLink)
        return CommonPaletteTools()[id - PaletteToolId::Pointer].shortHelp;
    const wxString help = ToolShortHelp(id);
    return IsRegisteredSymbol(help) ? help : wxString();
}

void AX_Toolbar::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_dragEnabled) {
        m_dragTool = -1;
        event.Skip();
        return;
    }
    // The release ends a drag attempt that found no tool or no name, and allows the next one.
    if (event.LeftUp() && m_dragTool != -1) {
        m_dragTool = -1;
        event.Skip();
        return;
    }
    if (!(event.Dragging() && m_dragTool == -1)) {
        event.Skip();
        return;
    }
    // Leaving -1 at once makes the further drag events of the same press fall out at the test
    // above instead of starting again.
    m_dragTool = 0;
    const int id = ToolIdAt(event.GetX(), event.GetY());
    // No tool under the mouse: no drag starts until the button is released
    // over the palette.
    if (id == PaletteToolId::None)
        return;
    m_dragTool = id;
    const wxString name = DraggedName(m_dragTool);
    // The pointer and unnamed tools cannot be dragged. m_dragTool keeps the id until the release,
    // so the attempt is not repeated with each movement.
    if (name.empty()) {
        SelectTool(PaletteToolId::Pointer);
        event.Skip();
        return;
    }
    SelectTool(m_dragTool);
    event.Skip();
    // Without a runner the result is wxDragNone, which shows no message.
    const wxDragResult result =
        TheDragRunner() ? TheDragRunner()(this, "@" + name) : wxDragNone;
    if (result == wxDragError)
        Prompt().SetStatusText("Drag and drop failed!", 0);
    else if (result == wxDragCancel)
        Prompt().SetStatusText("Drag and drop canceled.", 0);
    // The drag can swallow the button release, so the state returns to idle here rather than
    // waiting for LeftUp.
    m_dragTool = -1;
}
