#pragma once
// The property dialog of the relationships that diagrams draw as lines:
// generalizations and realizations, dependencies and extensions, associations
// (with their end buttons) and communication paths, control and object flows.
// Its pages write into the element and the line only when the user confirms;
// Cancel puts the element back as it was when the dialog opened, ends edited
// through the end buttons included.

#include "dialogs/AX_Dialog.h"

#include <memory>

class AX_BaseRelationshipShape;
class AX_ConstraintPanel;
class AX_RelatGeneralPanel;
class AX_RelationshipDetailsPanel;
class AX_TaggedValuePanel;
class MElement;
class wxButton;
class wxNotebook;

class AX_RelationshipDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1006;

    // `line` is the diagram line the dialog was opened from, null from the
    // model tree.
    AX_RelationshipDialog(wxWindow* parent, const wxString& title,
                          AX_BaseRelationshipShape* line, MElement* element);
    ~AX_RelationshipDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // The pages shown when a dialog of each page set (with a Details page,
    // and without one: extensions) was last confirmed.
    static int RememberedPage(bool withDetails);
    static void SetRememberedPage(bool withDetails, int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_RelatGeneralPanel* GetGeneralPage() const { return m_general; }
    // Null for an extension; an AX_GenerDetailsPanel for generalizations
    // and realizations.
    AX_RelationshipDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    int& RememberedIndex();

    AX_RelatGeneralPanel* m_general = nullptr;
    AX_RelationshipDetailsPanel* m_details = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_BaseRelationshipShape* m_line;
    MElement* m_element;
    std::unique_ptr<MElement> m_elementBackup;

    static int s_pageWithDetails;
    static int s_pageWithoutDetails;

    wxDECLARE_CLASS(AX_RelationshipDialog);
    wxDECLARE_EVENT_TABLE();
};
