#pragma once
// The property dialog of states and of the initial, shallow history, deep
// history and final pseudostates: the General page, for a state the Advanced
// page (actions text, its display, fill colour, linked diagram), the tagged
// values and the constraints. It writes into the element and the shape only
// when the user confirms; Cancel leaves both as they were when it opened,
// also after a diagram was chosen or another state selected.

#include "dialogs/AX_Dialog.h"

#include <memory>

class AX_ConstraintPanel;
class AX_ElementGeneralPanel;
class AX_StateAdvancedPanel;
class AX_StateShape;
class AX_TaggedValuePanel;
class MElement;
class wxButton;
class wxNotebook;

class AX_StateDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1005;

    AX_StateDialog(wxWindow* parent, const wxString& title, AX_StateShape* shape,
                   MElement* element);
    ~AX_StateDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when a state dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ElementGeneralPanel* GetGeneralPage() const { return m_general; }
    // Null for a pseudostate.
    AX_StateAdvancedPanel* GetAdvancedPage() const { return m_advanced; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    AX_ElementGeneralPanel* m_general = nullptr;
    AX_StateAdvancedPanel* m_advanced = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_StateShape* m_shape;
    MElement* m_element;
    // What the General page's "select" changes at once (the element's
    // contents and the element the shape shows), put back on Cancel.
    std::unique_ptr<MElement> m_elementBackup;
    wxString m_shownUuid;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_StateDialog);
    wxDECLARE_EVENT_TABLE();
};
