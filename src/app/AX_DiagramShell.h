#pragma once
// The main window's side of the diagrams: it hands the shapes the model, the
// settings and the prototype registry, keeps the chosen tool until the
// palette control takes it over, builds the diagram child windows with their
// menus, and fills the prototype registry for the diagram kind shown.

#include "diagrams/DiagramWindows.h"
#include "shapes/ShapeServices.h"

#include <vector>

class AX_DiagramShell : public IShapeShell, public IDiagramWindows
{
public:
    // --- the shapes' main window ---
    AX_ModelManager* GetModelManager() override;
    AX_Settings* GetSettings() override;
    AX_SymbolTable* GetSymbolTable() override;
    void SetStatusText(const wxString& text) override;
    void SetDocumentation(const wxString& text) override;
    bool IsNodeToolSelected() override;
    bool IsLineToolSelected() override;
    wxString GetCurrentToolName() override { return m_tool; }
    void ResetTool() override;
    void SelectTool(const wxString& toolName) override;

    // --- diagram windows ---
    AX_MDIChildFrame* CreateDiagramFrame(int kind, AX_DiagramView* view, wxMenu** editMenu) override;
    void LayoutPanes() override;
    void DiagramActivated(int kind) override;

    // Empties the prototype registry and, for a diagram kind (1 to 14),
    // registers a prototype for each tool whose shape class the program has.
    // Nothing when the kind is the one shown already.
    void SetDiagramKind(int kind);
    int GetDiagramKind() const { return m_kind; }

    static void Install(AX_DiagramShell* shell);
    static void Uninstall(AX_DiagramShell* shell);

private:
    wxString m_tool;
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
