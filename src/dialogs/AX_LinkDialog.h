#pragma once
// The property dialog of a link between two objects and of the line that
// shows it: the link's stereotype, documentation, tagged values and
// constraints, the line's colour and, on a diagram, the messages written
// beside the link in each direction with their procedural and asynchronous
// forms. Nothing reaches the link or the line before the user confirms.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

class AX_ConstraintPanel;
class AX_LinkShape;
class AX_RelationshipDetailsPanel;
class AX_TaggedValuePanel;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxStaticText;

class AX_LinkGeneralPanel : public AX_Panel
{
public:
    static constexpr int kProfileId = 6003;

    AX_LinkGeneralPanel(wxWindow* parent, AX_Dialog* dialog, MElement* element,
                        const wxPoint& position = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnProfile(wxCommandEvent& event);

    wxStaticText* ends = nullptr;
    wxChoice* stereotype = nullptr;
    wxButton* profile = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    MElement* m_element;
    AX_Dialog* m_dialog;

    wxDECLARE_CLASS(AX_LinkGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_LinkMessagesPanel : public AX_Panel
{
public:
    AX_LinkMessagesPanel(wxWindow* parent, AX_LinkShape* shape,
                         const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    // The going direction runs from the link's source to its target.
    wxCheckBox* goingProcedural = nullptr;
    wxCheckBox* goingAsynchronous = nullptr;
    AX_TextCtrl* goingMessages = nullptr;
    wxCheckBox* comingProcedural = nullptr;
    wxCheckBox* comingAsynchronous = nullptr;
    AX_TextCtrl* comingMessages = nullptr;

private:
    AX_LinkShape* m_shape;

    wxDECLARE_CLASS(AX_LinkMessagesPanel);
};

class AX_LinkDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1012;

    AX_LinkDialog(wxWindow* parent, const wxString& title, AX_LinkShape* shape,
                  MElement* element);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when a link dialog was last confirmed, counted over the
    // pages that dialog had.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_LinkGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_RelationshipDetailsPanel* GetDetailsPage() const { return m_details; }
    // Null without a line.
    AX_LinkMessagesPanel* GetMessagesPage() const { return m_messages; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    AX_LinkGeneralPanel* m_general = nullptr;
    AX_RelationshipDetailsPanel* m_details = nullptr;
    AX_LinkMessagesPanel* m_messages = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_LinkShape* m_shape;
    MElement* m_element;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_LinkDialog);
    wxDECLARE_EVENT_TABLE();
};
