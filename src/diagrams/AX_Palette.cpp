/*
 * Turns the toggled button or a name chosen from the Insert menu into the name of what the next
 * click creates. A stored menu name outranks the button, so choosing by id or resetting clears it.
 * Kind tools are replaced by deleting the old ones on construction and adding the new rows
 * afterwards.
 */
#include "diagrams/AX_Palette.h"

#include "platform/Prompt.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"

const std::vector<PaletteTool>& CommonPaletteTools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Pointer", "toolarrow", 0},
        {"Text", "symtextbox", 113},
        {"Note", "symnote", 114},
        {"Note link", "symanchor", 115},
    };
    return kTools;
}

wxString PaletteToolName(const wxString& shortHelp)
{
    wxString name = shortHelp.BeforeFirst('/');
    name.Trim(true).Trim(false);
    return name;
}

AX_Palette::AX_Palette(IPaletteToolbar* toolbar) : m_toolbar(toolbar)
{
    // Must run before the new rows are added, because the toolbar still holds the old tool count
    // that tells it which ids to remove.
    if (m_toolbar)
        m_toolbar->DeletePaletteTools();
}

void AX_Palette::AddToolRows(const std::vector<PaletteTool>& tools)
{
    if (!m_toolbar)
        return;
    int id = PaletteToolId::FirstKindTool;
    for (const PaletteTool& tool : tools)
        m_toolbar->AddPaletteTool(id++, tool.bitmap, tool.shortHelp);
    // The next palette's deletion relies on this count: five rows take ids 204 to 208, which is
    // 203 + 5.
    m_toolbar->SetPaletteToolCount(static_cast<int>(tools.size()));
}

bool AX_Palette::IsLineTool()
{
    // A stored menu name is taken as it is; otherwise the toggled tool decides.
    const wxString name = m_currentToolName.empty() ? GetCurrentToolName() : m_currentToolName;
    return AX_SymbolTable::GetLineKind(name) != 0;
}

void AX_Palette::ResetTool()
{
    if (m_toolbar)
        m_toolbar->SelectTool(PaletteToolId::Pointer);
    m_currentToolName.clear();
}

void AX_Palette::SetCurrentToolName(const wxString& name)
{
    m_currentToolName = name;
    Prompt().SetStatusText("Inserting symbol: " + name, 0);
}

void AX_Palette::SelectTool(int id)
{
    m_currentToolName.clear();
    if (m_toolbar)
        m_toolbar->SelectTool(id);
}

wxString AX_Palette::GetCurrentToolName() const
{
    const wxString name = GetChosenToolName();
    // A name stored from the Insert menu is returned without asking for a prototype; the checks
    // below concern toggled buttons.
    if (name.empty() || !m_currentToolName.empty())
        return name;
    // Ports and parts are placed by their own operations, not from a
    // prototype.
    if (name == "Text" || name == "Note" || name == "Note link" || name == "Port" ||
        name == "Part")
        return name;
    // A tool whose shape class the program lacks has no prototype and acts
    // as the pointer.
    const AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
    // Without a symbol table the tool acts as the pointer too.
    return symbols && symbols->FindByName(name) ? name : wxString();
}

wxString AX_Palette::GetChosenToolName() const
{
    if (!m_currentToolName.empty())
        return m_currentToolName;
    if (!m_toolbar)
        return wxString();
    const int id = m_toolbar->GetSelectedTool();
    if (id == PaletteToolId::Pointer || id == PaletteToolId::None)
        return wxString();
    const wxString name = PaletteToolName(m_toolbar->ToolShortHelp(id));
    return name == "Pointer" ? wxString() : name;
}

void AX_EmptyPalette::AddTools()
{
    if (!m_toolbar)
        return;
    m_toolbar->AddPaletteTool(PaletteToolId::FirstKindTool, "symactor", "Actor");
    m_toolbar->SetPaletteToolCount(1);
}
