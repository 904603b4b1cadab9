#pragma once
// The property dialog of an end of an association or a communication path:
// the role, visibility, aggregation, multiplicity, the ordered and navigable
// flags and the documentation, the tagged values and constraints, and for an
// end of an association in the model the code declaration of the end: the
// one code generation makes of it, or a custom one. It writes into the end
// only when the user confirms.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

#include <memory>

class AX_ConstraintPanel;
class AX_TaggedValuePanel;
class AX_TextCtrl;
class MAssociationEnd;
class MElement;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxNotebook;
class wxRadioBox;
class wxStaticText;

// The declaration code generation makes for the end as the model stores it,
// its custom declaration left out; empty without a model, without the code
// manager's generators, or for an end of no association in the model.
wxString DefaultAssociationDeclaration(const MAssociationEnd& end);

class AX_AssoEndGeneralPanel : public AX_Panel
{
public:
    AX_AssoEndGeneralPanel(wxWindow* parent, MAssociationEnd* end,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxStaticText* endText = nullptr;
    AX_TextCtrl* role = nullptr;
    wxRadioBox* visibility = nullptr;
    wxRadioBox* aggregation = nullptr;
    wxComboBox* multiplicity = nullptr;
    wxCheckBox* ordered = nullptr;
    wxCheckBox* navigable = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    MAssociationEnd* m_end;

    wxDECLARE_CLASS(AX_AssoEndGeneralPanel);
};

class AX_AssoEndCodePanel : public AX_Panel
{
public:
    static constexpr int kGenerateId = 6011;
    static constexpr int kCustomId = 6012;

    AX_AssoEndCodePanel(wxWindow* parent, MAssociationEnd* end,
                        const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void UpdateControls();
    void OnCodeOptionChanged(wxCommandEvent& event);

    wxCheckBox* generateCode = nullptr;
    wxCheckBox* customCode = nullptr;
    AX_TextCtrl* declaration = nullptr;

private:
    MAssociationEnd* m_end;

    wxDECLARE_CLASS(AX_AssoEndCodePanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_AssociationEndDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1016;

    AX_AssociationEndDialog(wxWindow* parent, const wxString& title, MAssociationEnd* end);
    ~AX_AssociationEndDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithCancel() override;

    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_AssoEndGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }
    AX_AssoEndCodePanel* GetCodePage() const { return m_code; }

private:
    AX_AssoEndGeneralPanel* m_general = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    AX_AssoEndCodePanel* m_code = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    MAssociationEnd* m_end;
    std::unique_ptr<MElement> m_backup;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_AssociationEndDialog);
    wxDECLARE_EVENT_TABLE();
};
