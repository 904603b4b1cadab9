#pragma once
// The property dialog of actors, use cases and collaborations: the General
// page, the Details page (use cases and collaborations), the tagged values and
// the constraints. It writes into the element and the shape it is given only
// when the user confirms; Cancel leaves both as they were when it opened,
// also after another element was selected or a diagram linked.

#include "dialogs/AX_Dialog.h"

#include <memory>

class AX_ConstraintPanel;
class AX_ElementDetailsPanel;
class AX_ElementGeneralPanel;
class AX_ElementShape;
class AX_TaggedValuePanel;
class MElement;
class wxButton;
class wxNotebook;
class wxShape;

class AX_ElementDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1002;

    AX_ElementDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                     MElement* element);
    ~AX_ElementDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithOK() override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when a dialog of this class was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ElementGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_ElementDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

protected:
    // How a dialog of the family is built and confirmed.
    struct Build
    {
        int notebookId;
        // The dialog's designed size; the notebook is 40 x 40 smaller, its
        // pages 40 x 60.
        wxSize size;
        bool details;
        // The class-wide index of the page shown at the last OK.
        int* rememberedPage;
        // OK refuses a name a sibling already has (the model manager says
        // so); without the check a clashing name is made unique when saved.
        bool checksName;
        // OK remembers the page even when the name is then refused.
        bool remembersPageFirst;
        // Showing the dialog focuses the remembered page; otherwise the
        // name field has the focus.
        bool focusesPage;
    };
    AX_ElementDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                     MElement* element, const Build& build);

private:
    // Whether the name typed may be stored; asks the model manager, which
    // shows the clash box, when the dialog checks names.
    bool NameAccepted();
    // Puts the element and the shape back as they were when the dialog
    // opened.
    void RestoreBackups();

    Build m_build;

    AX_ElementGeneralPanel* m_general = nullptr;
    AX_ElementDetailsPanel* m_details = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_ElementShape* m_shape;
    MElement* m_element;
    std::unique_ptr<wxShape> m_shapeBackup;
    std::unique_ptr<MElement> m_elementBackup;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_ElementDialog);
    wxDECLARE_EVENT_TABLE();
};
