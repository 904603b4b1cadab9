#pragma once
// Keeps the open diagram documents of the current model, the history of
// opened diagrams, and the print and page setup data. The main window offers
// every event to it first so that the current diagram view answers diagram
// commands. Until diagram documents exist it holds no diagrams and answers no
// events.

#include <wx/string.h>

#include <memory>

class MElement;
class wxEvent;
class wxPageSetupDialogData;
class wxPrintData;

class AX_DiagramManager
{
public:
    AX_DiagramManager();
    ~AX_DiagramManager();
    AX_DiagramManager(const AX_DiagramManager&) = delete;
    AX_DiagramManager& operator=(const AX_DiagramManager&) = delete;

    // True when the current diagram view handled the event.
    bool ProcessEvent(wxEvent& event);

    bool HasOpenDiagrams() const { return false; }
    bool IsDiagramActive() const { return false; }
    // Number of entries of the opened-diagram history.
    int GetHistoryCount() const { return 0; }

    // Opens the diagram element in a window of its own; false when it cannot.
    bool OpenDiagram(MElement* diagram);
    // Rebuilds the model tree and redraws the open diagrams.
    void RefreshAll();
    // Writes the current diagram's kind and name into status field 2.
    void ShowDiagramStatus(const wxString& text);

    void CreatePrintData();
    wxPrintData* GetPrintData() const { return m_printData.get(); }
    wxPageSetupDialogData* GetPageSetupData() const { return m_pageSetupData.get(); }
    // The page setup as a property text, kept in the settings between runs.
    void LoadPageSetup(const wxString& stored);
    wxString SavePageSetup() const;
    // Closes every diagram at shut-down.
    void Exit();

private:
    std::unique_ptr<wxPrintData> m_printData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
    wxString m_pageSetup;
};
