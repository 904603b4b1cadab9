#pragma once
// The model properties dialog: the model's name and documentation, the
// directories it works with, its code-engineering settings and preprocessing
// macros, and the tagged values, constraints, stereotypes and datatypes of
// its root package. It edits a copy of the project settings record and a copy
// of the root package that its caller keeps, and writes into them only when
// the user confirms.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

class AX_ConstraintPanel;
class AX_DatatypePanel;
class AX_StereotypePanel;
class AX_TaggedValuePanel;
class AX_TextCtrl;
class MElement;
class MPackage;
struct ModelRec;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;

class AX_ModelGeneralPanel : public AX_Panel
{
public:
    AX_ModelGeneralPanel(wxWindow* parent, ModelRec* record);
    // With the diagnostic user name the documentation field shows the
    // model's listings, read-only, and saving keeps the documentation.
    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* name = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    ModelRec* m_record;
    bool m_showsListings = false;

    wxDECLARE_CLASS(AX_ModelGeneralPanel);
};

class AX_ModelFilesPanel : public AX_Panel
{
public:
    static constexpr int kFieldCount = 6;

    AX_ModelFilesPanel(wxWindow* parent, ModelRec* record);
    void LoadValues() override;
    void SaveValues() override;

    // Model file, managed packages, source, documents, scripts, exports.
    AX_TextCtrl* fields[kFieldCount] = {};

private:
    ModelRec* m_record;

    wxDECLARE_CLASS(AX_ModelFilesPanel);
};

class AX_ModelCodePanel : public AX_Panel
{
public:
    static constexpr int kGetterBoxId = 6036;
    static constexpr int kSetterBoxId = 6037;
    static constexpr int kIntegralBoxId = 6038;

    AX_ModelCodePanel(wxWindow* parent, ModelRec* record);
    void LoadValues() override;
    void SaveValues() override;
    // Brings both prefix rows up to date with their boxes.
    void OnPrefixCheck(wxCommandEvent& event);
    // Tells what the new state of the integral-code box means.
    void OnIntegralCodeCheck(wxCommandEvent& event);

    wxChoice* language = nullptr;
    wxCheckBox* askCImport = nullptr;
    wxCheckBox* docInImpl = nullptr;
    wxChoice* markers = nullptr;
    wxCheckBox* visualC = nullptr;
    AX_TextCtrl* headerExt = nullptr;
    AX_TextCtrl* implExt = nullptr;
    AX_TextCtrl* headerPattern = nullptr;
    AX_TextCtrl* implPattern = nullptr;
    AX_TextCtrl* attributePrefix = nullptr;
    wxCheckBox* getterBox = nullptr;
    AX_TextCtrl* getterPrefix = nullptr;
    wxCheckBox* setterBox = nullptr;
    AX_TextCtrl* setterPrefix = nullptr;
    AX_TextCtrl* listCpp = nullptr;
    AX_TextCtrl* listJava = nullptr;
    AX_TextCtrl* listCs = nullptr;
    AX_TextCtrl* listVb = nullptr;
    wxCheckBox* integralCode = nullptr;

private:
    ModelRec* m_record;

    wxDECLARE_CLASS(AX_ModelCodePanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_ModelPreProPanel : public AX_Panel
{
public:
    AX_ModelPreProPanel(wxWindow* parent, ModelRec* record);
    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* usePreprocessor = nullptr;
    AX_TextCtrl* macros = nullptr;

private:
    ModelRec* m_record;

    wxDECLARE_CLASS(AX_ModelPreProPanel);
};

class AX_ModelDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1001;

    // The record and the element are the caller's and outlive the dialog;
    // either may be null. The stereotype and datatype pages are built only
    // for a package.
    AX_ModelDialog(wxWindow* parent, const wxString& title, ModelRec* record, MElement* element);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Remembers the selected page, then ends with OK.

    // The page the dialog opens on: the one selected at the last OK.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ModelGeneralPanel* GetModelPage() const { return m_general; }
    AX_ModelFilesPanel* GetFilesPage() const { return m_files; }
    AX_ModelCodePanel* GetCodePage() const { return m_code; }
    AX_ModelPreProPanel* GetMacrosPage() const { return m_macros; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }
    AX_StereotypePanel* GetStereotypesPage() const { return m_stereotypes; }
    AX_DatatypePanel* GetDatatypesPage() const { return m_datatypes; }

private:
    AX_ModelGeneralPanel* m_general = nullptr;
    AX_ModelFilesPanel* m_files = nullptr;
    AX_StereotypePanel* m_stereotypes = nullptr;
    AX_DatatypePanel* m_datatypes = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    AX_ModelCodePanel* m_code = nullptr;
    AX_ModelPreProPanel* m_macros = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_CLASS(AX_ModelDialog);
    wxDECLARE_EVENT_TABLE();
};

// Runs the dialog over the application's main window on the record and the
// root copy; the code it ended with.
int RunModelDialog(const wxString& title, ModelRec& record, MPackage& root);
// Makes the model properties of the dialog helper use this dialog.
void InstallModelDialog();
