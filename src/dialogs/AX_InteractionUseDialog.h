#pragma once
// The property dialog of interaction uses: the General page with the diagram
// the interaction use refers to, its call parameters and its documentation,
// and the Details page with the shape's fill colour. Everything, the diagram
// chosen with "select" included, reaches the element and the shape only when
// the user confirms.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"
#include "dialogs/DiagramLinkChoice.h"

class AX_ElementDetailsPanel;
class AX_InteractionUseShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxNotebook;

class AX_InterUseGeneralPanel : public AX_Panel
{
public:
    static constexpr int kSelectDiagramId = 6043;

    AX_InterUseGeneralPanel(wxWindow* parent, MElement* element,
                            const wxPoint& position = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    // Lets the user choose the referred diagram, from the model tree too:
    // the link belongs to the element, not to the shape.
    void OnSelectDiagram(wxCommandEvent& event);

    AX_TextCtrl* diagram = nullptr;
    wxButton* selectDiagram = nullptr;
    AX_TextCtrl* parameters = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    // Links the element to the model's diagram of the typed name, or keeps
    // the name as its text when no diagram has it; empty removes the link.
    void TakeTypedDiagram(const wxString& typed);

    MElement* m_element;
    DiagramLinkChoice m_link;
    // What the diagram field showed when the values were loaded.
    wxString m_shownName;

    wxDECLARE_CLASS(AX_InterUseGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_InteractionUseDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1019;

    // `shape` is the diagram's interaction use shape, or none (from the
    // model tree).
    AX_InteractionUseDialog(wxWindow* parent, const wxString& title,
                            AX_InteractionUseShape* shape, MElement* element);
    ~AX_InteractionUseDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;

    // The page shown when a dialog of this class was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_InterUseGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_ElementDetailsPanel* GetDetailsPage() const { return m_details; }

private:
    AX_InterUseGeneralPanel* m_general = nullptr;
    AX_ElementDetailsPanel* m_details = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_InteractionUseDialog);
    wxDECLARE_EVENT_TABLE();
};
