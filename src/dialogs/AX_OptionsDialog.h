#pragma once
// The preferences dialog: the settings that belong to the installation rather
// than to a model (user, automatic backup, working directories, colours,
// diagram and code defaults). It edits a plain settings record that the
// caller fills from the live settings and applies back when the dialog ends
// with anything but Cancel; it never reads or writes the settings store.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

#include <memory>

class AX_ConfigRec;
class AX_TextCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxStaticText;

// The leading decimal integer of a typed text: leading blanks and one sign
// are allowed; 0 when the text does not start with a number.
int LeadingInteger(const wxString& text);

class AX_OptionsGeneralPanel : public AX_Panel
{
public:
    static constexpr int kBackupBoxId = 6033;

    AX_OptionsGeneralPanel(wxWindow* parent, AX_ConfigRec* record, const wxPoint& position,
                           const wxSize& size);
    void LoadValues() override;
    void SaveValues() override;
    // Enables the interval and the backup directory by the backup box.
    void OnBackupCheck(wxCommandEvent& event);

    AX_TextCtrl* userName = nullptr;
    AX_TextCtrl* company = nullptr;
    wxCheckBox* backupBox = nullptr;
    AX_TextCtrl* backupInterval = nullptr;
    // The interval's unit, right of its field.
    wxStaticText* backupUnit = nullptr;
    wxStaticText* backupLabel = nullptr;
    AX_TextCtrl* backupDir = nullptr;
    AX_TextCtrl* systemDir = nullptr;
    wxCheckBox* loadPackages = nullptr;

private:
    void EnableBackupControls();
    AX_ConfigRec* m_record;

    wxDECLARE_CLASS(AX_OptionsGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_OptionsFilesPanel : public AX_Panel
{
public:
    AX_OptionsFilesPanel(wxWindow* parent, AX_ConfigRec* record, const wxPoint& position,
                         const wxSize& size);
    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* modelsDir = nullptr;
    AX_TextCtrl* packagesDir = nullptr;
    AX_TextCtrl* importDir = nullptr;
    AX_TextCtrl* sourceDir = nullptr;
    AX_TextCtrl* documentsDir = nullptr;
    wxCheckBox* html = nullptr;
    AX_TextCtrl* scriptDir = nullptr;

private:
    AX_ConfigRec* m_record;

    wxDECLARE_CLASS(AX_OptionsFilesPanel);
};

class AX_OptionsColorsPanel : public AX_Panel
{
public:
    static constexpr int kColourCount = 11;

    AX_OptionsColorsPanel(wxWindow* parent, AX_ConfigRec* record, const wxPoint& position,
                          const wxSize& size);
    void LoadValues() override;
    void SaveValues() override;

    // In the order the page shows them: background, element frames, element
    // fill, note fill, relationships, package, state, component, artifact,
    // node and activity fill.
    AX_TextCtrl* colours[kColourCount] = {};

private:
    AX_ConfigRec* m_record;

    wxDECLARE_CLASS(AX_OptionsColorsPanel);
};

class AX_OptionsDiagramsPanel : public AX_Panel
{
public:
    static constexpr int kSnapBoxId = 6007;
    static constexpr int kFlagCount = 8;

    AX_OptionsDiagramsPanel(wxWindow* parent, AX_ConfigRec* record, const wxPoint& position,
                            const wxSize& size);
    void LoadValues() override;
    void SaveValues() override;
    // Enables the grid spacing by the snap box.
    void OnSnapCheck(wxCommandEvent& event);

    wxCheckBox* snapBox = nullptr;
    AX_TextCtrl* gridSpacing = nullptr;
    AX_TextCtrl* exportExt = nullptr;
    AX_TextCtrl* exportDir = nullptr;
    // Print hints, maximized, lock inner elements, switch mouse, straight
    // lines, ask diagram name, diagram title, sort members.
    wxCheckBox* flags[kFlagCount] = {};
    AX_TextCtrl* memberWidth = nullptr;
    AX_TextCtrl* layoutWidth = nullptr;
    AX_TextCtrl* layoutSpacing = nullptr;

private:
    AX_ConfigRec* m_record;

    wxDECLARE_CLASS(AX_OptionsDiagramsPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_OptionsCodePanel : public AX_Panel
{
public:
    AX_OptionsCodePanel(wxWindow* parent, AX_ConfigRec* record, const wxPoint& position,
                        const wxSize& size);
    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* editor = nullptr;
    wxChoice* language = nullptr;

private:
    AX_ConfigRec* m_record;

    wxDECLARE_CLASS(AX_OptionsCodePanel);
};

class AX_OptionsDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1008;

    // The record is the caller's and outlives the dialog; the dialog notes
    // its values as they were, to tell on Cancel whether anything changed.
    AX_OptionsDialog(wxWindow* parent, AX_ConfigRec& record);
    ~AX_OptionsDialog() override;

    // Loads the five pages, then focuses the remembered page.
    bool TransferDataToWindow() override;
    // Saves the five pages into the record; nothing is refused.
    bool TransferDataFromWindow() override;
    // Remembers the selected page, then ends with OK.
    // Saves the pages and asks the discard question when the record now
    // differs from what it held at the start; ends with Cancel unless the
    // user keeps the dialog open.
    void OnCancel(wxCommandEvent& event) override;
    // Escape acts as Cancel; every other key as the framework routes it.
    void OnCharHook(wxKeyEvent& event) override;

    // The page the dialog opens on: the one selected at the last OK.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_OptionsGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_OptionsFilesPanel* GetFilesPage() const { return m_files; }
    AX_OptionsColorsPanel* GetColorsPage() const { return m_colors; }
    AX_OptionsDiagramsPanel* GetDiagramsPage() const { return m_diagrams; }
    AX_OptionsCodePanel* GetCodePage() const { return m_code; }

private:
    AX_OptionsGeneralPanel* m_general = nullptr;
    AX_OptionsFilesPanel* m_files = nullptr;
    AX_OptionsColorsPanel* m_colors = nullptr;
    AX_OptionsDiagramsPanel* m_diagrams = nullptr;
    AX_OptionsCodePanel* m_code = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_ConfigRec& m_record;
    std::unique_ptr<AX_ConfigRec> m_start;

    wxDECLARE_CLASS(AX_OptionsDialog);
    wxDECLARE_EVENT_TABLE();
};

// Builds the dialog over the parent for the record, runs it modally and
// destroys it; the code it ended with (kDialogCancel when cancelled).
int RunOptionsDialog(wxWindow* parent, AX_ConfigRec& record);
