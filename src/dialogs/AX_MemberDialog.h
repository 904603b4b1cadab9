#pragma once
// The property dialog of attributes, operations and parameters. Attributes
// and operations get General, Details, Tags, Constraints and Code; a
// parameter only its General page. The dialog edits the member it is given
// (the caller's working copy) only when the user confirms; Cancel leaves it
// as it was when the dialog opened.

#include "dialogs/AX_Dialog.h"

#include <memory>

class AX_AttrCodePanel;
class AX_AttributeDetailsPanel;
class AX_ConstraintPanel;
class AX_ImplementationPanel;
class AX_OperAttrGeneralPanel;
class AX_OperationDetailsPanel;
class AX_ParameterGeneralPanel;
class AX_Panel;
class AX_TaggedValuePanel;
class MElement;
class wxButton;
class wxNotebook;

class AX_MemberDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1013;

    AX_MemberDialog(wxWindow* parent, const wxString& title, MElement* element);
    ~AX_MemberDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when a member dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ParameterGeneralPanel* GetParameterPage() const { return m_parameterGeneral; }
    AX_OperAttrGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_AttributeDetailsPanel* GetAttributeDetailsPage() const { return m_attributeDetails; }
    AX_OperationDetailsPanel* GetOperationDetailsPage() const { return m_operationDetails; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }
    AX_ImplementationPanel* GetOperationCodePage() const { return m_operationCode; }
    AX_AttrCodePanel* GetAttributeCodePage() const { return m_attributeCode; }

private:
    // The pages that exist, in the order they load and save.
    template <typename Visit>
    void ForEachPage(Visit visit);

    AX_ParameterGeneralPanel* m_parameterGeneral = nullptr;
    AX_OperAttrGeneralPanel* m_general = nullptr;
    AX_AttributeDetailsPanel* m_attributeDetails = nullptr;
    AX_OperationDetailsPanel* m_operationDetails = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    AX_ImplementationPanel* m_operationCode = nullptr;
    AX_AttrCodePanel* m_attributeCode = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    MElement* m_element;
    std::unique_ptr<MElement> m_backup;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_MemberDialog);
    wxDECLARE_EVENT_TABLE();
};
