#pragma once
// The settings of one import of source files into a package: the import root,
// the search rules that tell which names belong to the model, whether files
// are found by a pattern from a start directory or picked by hand, and what
// is imported. It edits a record the caller owns, written only on OK.

#include "dialogs/AX_Dialog.h"

class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;
class wxStaticText;

struct AX_ImportCodeRec
{
    wxString importRoot;
    wxString searchRules;
    bool scanWithPattern = false;
    wxString searchPattern;
    wxString startDirectory;
    bool importClassDetails = true;
    bool recurseSubdirectories = true;
    bool resolveDependencies = false;
};

class AX_ImportCodeDialog : public AX_Dialog
{
public:
    static constexpr int kBrowseRootId = 6150;
    static constexpr int kBrowseStartId = 6151;
    static constexpr int kEditRulesId = 6152;
    static constexpr int kScanBoxId = 6034;

    AX_ImportCodeDialog(wxWindow* parent, const MElement* package, AX_ImportCodeRec& record);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Enables the pattern, start directory and recursion by the scan box; a
    // checked box copies the import root into the start directory.
    void UpdateControls();

    AX_TextCtrl* GetRootField() const { return m_root; }
    AX_TextCtrl* GetRulesField() const { return m_rules; }
    wxCheckBox* GetScanBox() const { return m_scan; }
    wxStaticText* GetPatternLabel() const { return m_patternLabel; }
    AX_TextCtrl* GetPatternField() const { return m_pattern; }
    wxStaticText* GetStartLabel() const { return m_startLabel; }
    AX_TextCtrl* GetStartField() const { return m_start; }
    wxButton* GetStartBrowse() const { return m_browseStart; }
    wxCheckBox* GetDetailsBox() const { return m_details; }
    wxCheckBox* GetRecurseBox() const { return m_recurse; }
    wxCheckBox* GetDependenciesBox() const { return m_dependencies; }

private:
    void OnScanToggled(wxCommandEvent& event);
    void OnBrowseRoot(wxCommandEvent& event);
    void OnBrowseStart(wxCommandEvent& event);
    void OnEditRules(wxCommandEvent& event);

    AX_TextCtrl* m_root = nullptr;
    AX_TextCtrl* m_rules = nullptr;
    wxCheckBox* m_scan = nullptr;
    wxStaticText* m_patternLabel = nullptr;
    AX_TextCtrl* m_pattern = nullptr;
    wxStaticText* m_startLabel = nullptr;
    AX_TextCtrl* m_start = nullptr;
    wxCheckBox* m_details = nullptr;
    wxCheckBox* m_recurse = nullptr;
    wxCheckBox* m_dependencies = nullptr;
    wxButton* m_editRules = nullptr;
    wxButton* m_browseRoot = nullptr;
    wxButton* m_browseStart = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_ImportCodeRec& m_record;

    wxDECLARE_CLASS(AX_ImportCodeDialog);
    wxDECLARE_EVENT_TABLE();
};

// Builds the dialog over the parent for the package, runs it modally and
// destroys it; true unless it ended with Cancel.
bool RunImportCodeDialog(wxWindow* parent, const MElement* package, AX_ImportCodeRec& record);
