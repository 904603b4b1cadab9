#pragma once
// The main window's side of the diagrams: it hands the shapes the model, the
// settings and the prototype registry, answers their palette questions from
// the palette object of the kind shown, builds the diagram child windows with
// their menus, and on every change of the active diagram kind replaces the
// palette object and fills the prototype registry for the kind.

#include "diagrams/AX_Palette.h"
#include "diagrams/DiagramWindows.h"
#include "shapes/ShapeServices.h"

#include <memory>
#include <vector>

class AX_Toolbar;

class AX_DiagramShell : public IShapeShell, public IDiagramWindows
{
public:
    // --- the shapes' main window ---
    AX_ModelManager* GetModelManager() override;
    AX_Settings* GetSettings() override;
    AX_SymbolTable* GetSymbolTable() override;
    void SetStatusText(const wxString& text) override;
    void SetDocumentation(const wxString& text) override;
    void ShowDocumentationOf(const MElement& element, const wxString& text) override;
    bool IsNodeToolSelected() override;
    bool IsLineToolSelected() override;
    wxString GetCurrentToolName() override;
    void ResetTool() override;
    void SelectTool(const wxString& toolName) override;
    wxMenu* PopupShapeMenu(wxShape* shape) override;

    // --- diagram windows ---
    AX_MDIChildFrame* CreateDiagramFrame(int kind, AX_DiagramView* view, wxMenu** editMenu) override;
    void LayoutPanes() override;
    void DiagramActivated(int kind) override;
    AX_Palette* GetPalette() override;
    wxMenu* PopupDiagramMenu(AX_Diagram* diagram) override;
    // The dialogs library's diagram properties dialog.
    bool EditDiagramProperties(AX_Diagram& diagram, AX_DiagramRec& settings) override;
    // The dialogs library's confirmation of code generation and analysis.
    bool AskEngineer(wxWindow* parent, const wxString& title, const wxString& message,
                     const wxString& checkLabel, bool* checked) override;

    // Shows the palette of a diagram kind (1 to 14; the common tools only for
    // any other code): empties the prototype registry and, for a kind,
    // registers a prototype for each tool whose shape class the program has.
    // Nothing when the kind is the one shown already.
    void SetDiagramKind(int kind);
    int GetDiagramKind() const { return m_kind; }

    static void Install(AX_DiagramShell* shell);
    static void Uninstall(AX_DiagramShell* shell);

private:
    // The main window's palette control; null without one.
    AX_Toolbar* PaletteControl() const;

    std::unique_ptr<AX_Palette> m_palette;
    int m_kind = 0;
};

// The Insert menu of a diagram kind after the common entries: ids and labels,
// an id of 0 for a separator.
struct InsertEntry
{
    int id;
    const char* label;
};
std::vector<InsertEntry> KindInsertEntries(int kind);
