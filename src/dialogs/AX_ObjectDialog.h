#pragma once
// The property dialog of objects: the General page (name, classifier,
// stereotype, flags, documentation, the shape's display), the Values page of
// the shape, the tagged values and the constraints. It writes into the object
// and the shape only when the user confirms; Cancel leaves both as they were,
// also after a classifier was chosen.

#include "dialogs/AX_Dialog.h"

class AX_ConstraintPanel;
class AX_ObjectAttribValPanel;
class AX_ObjectGeneralPanel;
class AX_ObjectShape;
class AX_TaggedValuePanel;
class MElement;
class wxButton;
class wxNotebook;

class AX_ObjectDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1009;

    AX_ObjectDialog(wxWindow* parent, const wxString& title, AX_ObjectShape* shape,
                    MElement* element);
    ~AX_ObjectDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when an object dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ObjectGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_ObjectAttribValPanel* GetValuesPage() const { return m_values; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    AX_ObjectGeneralPanel* m_general = nullptr;
    AX_ObjectAttribValPanel* m_values = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_ObjectShape* m_shape;
    MElement* m_element;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_ObjectDialog);
    wxDECLARE_EVENT_TABLE();
};
