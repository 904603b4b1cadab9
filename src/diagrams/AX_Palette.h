#pragma once
// The symbol palette: the column of tool buttons beside the diagram windows
// from which the user picks what the next click on a diagram creates. The
// four common tools (pointer, text, note, note link) stay for every kind; a
// palette object per diagram kind puts in the kind's tools after them and
// answers which tool is chosen. The tool buttons themselves belong to the
// main window; the palette reaches them through `IPaletteToolbar`.

#include <wx/string.h>

#include <memory>
#include <vector>

// Palette tool ids: positions in the current palette, never stored.
namespace PaletteToolId {
enum : int {
    None = -1,
    Pointer = 200,
    Text = 201,
    Note = 202,
    NoteLink = 203,
    FirstKindTool = 204,
};
}

// What a palette needs of the main window's tool buttons.
class IPaletteToolbar
{
public:
    virtual ~IPaletteToolbar() = default;
    // A check tool with the picture of that name; the short help is the
    // tool's name as the user reads it.
    virtual void AddPaletteTool(int id, const wxString& bitmapName, const wxString& shortHelp) = 0;
    // Removes the kind's tools, 204 up to 203 + the count; the count stays
    // until the next palette sets it.
    virtual void DeletePaletteTools() = 0;
    // Makes the tool the single toggled one; sends no command.
    virtual void SelectTool(int id) = 0;
    // The toggled tool's id; -1 when none.
    virtual int GetSelectedTool() const = 0;
    // The short help of the tool; empty when the tool is not there.
    virtual wxString ToolShortHelp(int id) const = 0;
    virtual int GetPaletteToolCount() const = 0;
    virtual void SetPaletteToolCount(int count) = 0;
};

// One palette tool: its short help (its name up to any "/"), its picture and
// the Insert menu id that chooses it (0 when none does).
struct PaletteTool
{
    const char* shortHelp;
    const char* bitmap;
    int insertId;
};

// The tools 200 to 203, in id order.
const std::vector<PaletteTool>& CommonPaletteTools();
// The tool name of a short help: the text up to the first "/", without the
// blanks around it ("State/Invariant" places a state).
wxString PaletteToolName(const wxString& shortHelp);

class AX_Palette
{
public:
    // Removes the tools of the kind shown before; the caller then adds the
    // new kind's tools with `AddTools`.
    explicit AX_Palette(IPaletteToolbar* toolbar);
    virtual ~AX_Palette() = default;
    AX_Palette(const AX_Palette&) = delete;
    AX_Palette& operator=(const AX_Palette&) = delete;

    // Puts the kind's tools in from id 204 on and sets the tool count.
    virtual void AddTools() = 0;
    // Whether the chosen tool draws a line (the note link counts).
    virtual bool IsLineTool();

    // Back to the pointer, forgetting a name chosen from the Insert menu.
    void ResetTool();
    // A tool chosen from the Insert menu by name; the toggled tool stays.
    void SetCurrentToolName(const wxString& name);
    // A tool chosen by id (the Insert menu of the kind, or a click on the
    // button): it becomes the toggled tool, and a name chosen before no
    // longer counts, so the next click places what the user chose last.
    void SelectTool(int id);
    // The user clicked a tool button: a name chosen before no longer counts.
    void ForgetToolName() { m_currentToolName.clear(); }
    // The name of what the next click creates; empty for the pointer, for no
    // tool and for a tool whose name has no prototype.
    wxString GetCurrentToolName() const;
    // The name of the tool the user chose last (from the Insert menu or the
    // palette), whether or not the program can place its shape yet; empty
    // for the pointer and for no tool.
    wxString GetChosenToolName() const;
    const wxString& GetStoredToolName() const { return m_currentToolName; }
    IPaletteToolbar* GetToolbar() const { return m_toolbar; }

protected:
    // Adds the tools from id 204 on, in order, and sets the count.
    void AddToolRows(const std::vector<PaletteTool>& tools);

    IPaletteToolbar* m_toolbar;
    wxString m_currentToolName;
};

// The palette while no diagram window is active: the application removes its
// one tool again right after adding it, so only the common tools remain.
class AX_EmptyPalette : public AX_Palette
{
public:
    using AX_Palette::AX_Palette;
    void AddTools() override;
};

// The palette object of a diagram kind (1 to 14); the empty palette for any
// other code. The tools of the previous kind are gone when it returns.
std::unique_ptr<AX_Palette> CreateKindPalette(int kind, IPaletteToolbar* toolbar);
// The kind's own tools from id 204 on, in order; empty for other codes.
const std::vector<PaletteTool>& KindPaletteTools(int kind);
