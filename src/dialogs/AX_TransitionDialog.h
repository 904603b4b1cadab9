#pragma once
// The property dialog of a state-machine transition: its event, guard and
// action texts, stereotype and documentation, the line colour of the line it
// was opened from, its tagged values and constraints. The pages write into
// the transition and the line only when the user confirms.

#include "dialogs/AX_Dialog.h"

class AX_BaseRelationshipShape;
class AX_ConstraintPanel;
class AX_RelationshipDetailsPanel;
class AX_TaggedValuePanel;
class AX_TransGeneralPanel;
class MElement;
class wxButton;
class wxNotebook;

class AX_TransitionDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1004;

    // `line` is the transition line the dialog was opened from, null from
    // the model tree (the Details page is then disabled).
    AX_TransitionDialog(wxWindow* parent, const wxString& title, AX_BaseRelationshipShape* line,
                        MElement* element);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when a transition dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_TransGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_RelationshipDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    AX_TransGeneralPanel* m_general = nullptr;
    AX_RelationshipDetailsPanel* m_details = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_TransitionDialog);
    wxDECLARE_EVENT_TABLE();
};
