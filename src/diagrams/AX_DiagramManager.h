#pragma once
// Keeps the open diagram documents of the current model, the history of
// opened diagrams, and the print and page setup data. The main window offers
// every event to it first so that the current diagram view answers diagram
// commands. Until diagram documents exist it holds no diagrams and answers no
// events.

#include "model/IDiagramStore.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class AX_CodeManager;
class AX_CommandState;
class AX_Diagram;
class IProjectTree;
class MElement;
class wxEvent;
class wxPageSetupDialogData;
class wxPrintData;
class wxShape;

class AX_DiagramManager : public IDiagramStore
{
public:
    AX_DiagramManager();
    ~AX_DiagramManager() override;
    AX_DiagramManager(const AX_DiagramManager&) = delete;
    AX_DiagramManager& operator=(const AX_DiagramManager&) = delete;

    // The manager of the running application (the first one made and not yet
    // destroyed); null when there is none.
    static AX_DiagramManager* Current();

    // True when the current diagram view handled the event.
    bool ProcessEvent(wxEvent& event);

    bool HasOpenDiagrams() const { return !m_openDiagrams.empty(); }
    bool IsDiagramActive() const { return !m_currentDiagram.empty(); }
    // Number of entries of the opened-diagram history.
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }
    const std::vector<wxString>& GetHistory() const { return m_history; }

    // The uuids of the open diagrams in the order they were opened, and the
    // current one (empty when none). Diagram windows register here when they
    // open and leave when they close.
    const std::vector<wxString>& GetOpenDiagramUuids() const { return m_openDiagrams; }
    const wxString& GetCurrentDiagramUuid() const { return m_currentDiagram; }
    void RegisterOpenDiagram(const wxString& uuid);
    void SetCurrentDiagram(const wxString& uuid);
    void UnregisterOpenDiagram(const wxString& uuid);

    // The application's code manager (not owned), which the views' Generate
    // Code and Analyze Code run; installed at start, null when there is none
    // (the commands then do nothing).
    void SetCodeManager(AX_CodeManager* code) { m_codeManager = code; }
    AX_CodeManager* GetCodeManager() const { return m_codeManager; }

    // The model tree (not owned), installed when its pane is built; null when
    // there is none.
    void SetProjectTree(IProjectTree* tree) { m_projectTree = tree; }
    bool HasProjectTree() const { return m_projectTree != nullptr; }
    // Forwarding to the model tree; each does nothing without one.
    void AddTreeElementItem(MElement* element) override;
    void UpdateTreeItem(const wxString& uuid) override;
    void RefreshTreeSubtree(const wxString& uuid) override;
    void ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid) override;
    void RefreshTreeItemTexts(bool keepDecorations, const MElement* element);
    void SelectTreeItem(const wxString& uuid, bool scroll) override;
    MElement* GetSelectedElement() const;
    // Empty without a tree.
    wxString GetSelectedUuid() const;

    // Opens the diagram element in a window of its own (or activates its
    // window when it is open); false when it cannot.
    bool OpenDiagram(MElement* diagram);
    bool OpenDiagram(const wxString& uuid);
    // The diagram a package, use case, state, collaboration, activity or
    // interaction use links to (its type uuid) opens; false for other
    // elements, an empty link or a diagram that does not open.
    bool OpenLinkedDiagram(MElement* element);
    // A new diagram under the element selected in the model tree, of a kind
    // the user chooses. With its window it is opened and becomes current;
    // without, the returned document has no view and is the caller's.
    AX_Diagram* NewDiagram(bool withWindow);
    // The two halves of a new diagram for a dialog that makes it only when
    // the user confirms: the kind and (when the settings say so) the name are
    // asked at once, false when either question was cancelled; the diagram is
    // made later with them (a kind of 0 asks as NewDiagram does).
    bool AskNewDiagram(int& kind, wxString& name) const;
    AX_Diagram* MakeNewDiagram(int kind, const wxString& name, bool withWindow);
    // The uuid of the element a new diagram of the kind goes under, found
    // from the element up (behaviour diagrams get a "main" owner made when
    // there is none); empty when there is none.
    wxString EnsureDiagramOwner(MElement* element, int kind);
    // The "Go back" command: the diagram opened before the current one.
    void OpenPreviousDiagram();
    // Asks the diagram's window to close; the close may be refused.
    void CloseDiagram(AX_Diagram* diagram);
    // `keep` false discards the diagram's changes. Null without a current
    // diagram.
    AX_Diagram* CloseCurrentDiagram(bool keep);
    void CloseDiagramByUuid(const wxString& uuid);
    void CloseDiagramsOf(const wxString& packageUuid) override;
    // Asks, closes the current diagram and removes it from the model once
    // its window has closed.
    void DeleteCurrentDiagram();
    void StoreOpenDiagrams() override;
    // Every open diagram into its export file (placeholders expanded), each
    // in the picture type of the file's extension, without success
    // messages; false when any of them failed.
    bool ExportAllDiagrams();
    // Places the elements selected in the model tree on the current diagram,
    // each as a drop at the canvas's point 100, 100, and lays the new shapes
    // out automatically.
    void DropTreeSelection();
    void RefreshDiagrams(bool rebuildTexts) override;
    void RefreshCurrentDiagram();
    // A change of the model made outside the diagrams (in the model tree) as
    // one undoable step of the current diagram (the first open one when
    // none is current): the shapes of the current
    // diagram that show one of `removedUuids` leave it, then the records
    // run. Every other open diagram takes those shapes off in a step of its
    // own, which can be undone only once the elements are back. False, with
    // nothing changed, when no diagram is open or a record fails.
    bool SubmitModelStep(const wxString& name,
                         std::vector<std::unique_ptr<AX_CommandState>> records,
                         const std::vector<wxString>& removedUuids);
    bool CloseDiagramsAmong(const std::vector<wxString>& uuids) override;
    std::vector<wxString> OpenDiagramsAmong(const std::vector<wxString>& uuids) const override;
    void OpenDiagrams(const std::vector<wxString>& uuids) override;
    std::vector<wxString> OpenDiagramsShowing(const std::vector<wxString>& uuids) const override;
    bool HasOpenDocuments() const override { return !m_documents.empty(); }
    // One deletion record per element, in the given order, as a model step.
    bool SubmitDeletionStep(const wxString& name, const std::vector<wxString>& uuids) override;
    // The elements and what deleting each takes with it, deleted from the
    // model as one step of `diagram`'s history, as the tree deletes them:
    // their shapes leave every open diagram and their records every closed
    // one. `alsoCut` (shapes of `diagram` that show no model element) are
    // cut in the same step. Elements that another one's deletion takes
    // already, and elements the model cannot delete, are passed over. The
    // other diagrams are those of the current manager, when there is one.
    static bool SubmitDeletionStepIn(AX_Diagram& diagram, const wxString& name,
                                     const std::vector<wxString>& uuids,
                                     const std::vector<wxShape*>& alsoCut, bool undoable);

    // The open documents, in the order they were opened.
    void AddOpenDiagram(AX_Diagram* diagram);
    void RemoveOpenDiagram(AX_Diagram* diagram);
    AX_Diagram* FindOpenDiagram(const wxString& uuid) const;
    AX_Diagram* GetCurrentDiagram() const;
    const std::vector<AX_Diagram*>& GetOpenDocuments() const { return m_documents; }
    // The window title: the diagram's name, " (R)" added when read-only.
    void UpdateDiagramTitle(AX_Diagram* diagram);
    void ActivateDiagramWindow(AX_Diagram* diagram);
    // Rebuilds the model tree, redraws the open diagrams and clears the
    // status text.
    void RefreshAll() override;
    // Status field 2: the text, or for "__X" the current diagram's kind
    // abbreviation and name.
    void ShowDiagramStatus(const wxString& text);

    void CreatePrintData();
    wxPrintData* GetPrintData() const { return m_printData.get(); }
    wxPageSetupDialogData* GetPageSetupData() const { return m_pageSetupData.get(); }
    // The page setup as a property text, kept in the settings between runs.
    // Loading also recomputes the printable page size from it.
    void LoadPageSetup(const wxString& stored);
    wxString SavePageSetup() const;
    // The main window's Page Setup, Print and Print Preview commands on the
    // current diagram; the dialogs go through the print seam.
    void PageSetup();
    void Print();
    void PrintPreview();
    // Closes every diagram at shut-down.
    void Exit();

private:
    std::unique_ptr<wxPrintData> m_printData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
    wxString m_pageSetup;
    std::vector<wxString> m_openDiagrams;
    std::vector<AX_Diagram*> m_documents;
    std::vector<wxString> m_history;
    wxString m_currentDiagram;
    IProjectTree* m_projectTree = nullptr;
    AX_CodeManager* m_codeManager = nullptr;
};
