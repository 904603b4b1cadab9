#pragma once
// The properties of one open diagram: its name, documentation, display flags,
// logical size, print options, picture export file and the limits of the
// automatic layout. It edits the diagram's settings record that its caller
// fills and keeps; the record is written only when the user confirms, and the
// zoom values in it pass through untouched.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

struct AX_DiagramRec;
class AX_TextCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;

class AX_DiagramGeneralPanel : public AX_Panel
{
public:
    // Shown for a size not above 0 and stored for a field without a
    // positive leading number.
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 1100;

    AX_DiagramGeneralPanel(wxWindow* parent, AX_DiagramRec* record);
    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* name = nullptr;
    wxCheckBox* hideDetails = nullptr;
    AX_TextCtrl* width = nullptr;
    AX_TextCtrl* height = nullptr;
    wxCheckBox* dynamicSize = nullptr;
    wxCheckBox* fitToPage = nullptr;
    wxCheckBox* pageBorders = nullptr;
    wxChoice* printZoom = nullptr;
    wxCheckBox* lockInners = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    AX_DiagramRec* m_record;

    wxDECLARE_CLASS(AX_DiagramGeneralPanel);
};

class AX_DiagramDetailsPanel : public AX_Panel
{
public:
    static constexpr int kExportBoxId = 6013;
    static constexpr int kLayoutBoxId = 6044;

    AX_DiagramDetailsPanel(wxWindow* parent, AX_DiagramRec* record);
    void LoadValues() override;
    void SaveValues() override;
    void OnCheckBox(wxCommandEvent& event);
    // A cleared box puts the record's export file, or the settings' layout
    // limits, back into its fields; each box enables its fields.
    void UpdateControls();

    wxCheckBox* customExport = nullptr;
    AX_TextCtrl* exportFile = nullptr;
    wxCheckBox* layoutLimits = nullptr;
    AX_TextCtrl* layoutWidth = nullptr;
    AX_TextCtrl* layoutSpacing = nullptr;

private:
    AX_DiagramRec* m_record;

    wxDECLARE_CLASS(AX_DiagramDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_DiagramDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1001;

    // The record is the caller's and outlives the dialog.
    AX_DiagramDialog(wxWindow* parent, const wxString& title, AX_DiagramRec* record);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Remembers the selected page for the next diagram dialog, then ends
    // with OK.

    // The page the dialog opens on: the one selected at the last OK.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_DiagramGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_DiagramDetailsPanel* GetDetailsPage() const { return m_details; }

private:
    AX_DiagramGeneralPanel* m_general = nullptr;
    AX_DiagramDetailsPanel* m_details = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_DiagramRec* m_record;

    wxDECLARE_CLASS(AX_DiagramDialog);
    wxDECLARE_EVENT_TABLE();
};
