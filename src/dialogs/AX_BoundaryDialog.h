#pragma once
// Two small one-page dialogs that edit a text and a documentation:
// AX_BoundaryDialog the label of a system boundary or a region (shapes
// without a model element, so it writes into the shape), AX_MShapeDialog the
// name of the element behind a node for which no richer dialog exists (the
// pseudostates other than initial, history and final states, and the control
// nodes of activities). Both write only when the user confirms; texts are
// stored as typed, an empty one included, and a name is taken as it is,
// even when a sibling has it.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

class AX_BoundaryShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxNotebook;
class wxShape;

class AX_BoundaryGeneralPanel : public AX_Panel
{
public:
    AX_BoundaryGeneralPanel(wxWindow* parent, AX_BoundaryShape* shape, const wxString& label);

    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* text = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    AX_BoundaryShape* m_shape;

    wxDECLARE_CLASS(AX_BoundaryGeneralPanel);
};

class AX_BoundaryDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1014;

    // `label` names the text field: "Name" for a system boundary, "Label"
    // for a region.
    AX_BoundaryDialog(wxWindow* parent, const wxString& title, const wxString& label,
                      AX_BoundaryShape* shape);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;

    AX_BoundaryGeneralPanel* GetGeneralPage() const { return m_general; }

private:
    AX_BoundaryGeneralPanel* m_general = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_BoundaryShape* m_shape;

    wxDECLARE_CLASS(AX_BoundaryDialog);
    wxDECLARE_EVENT_TABLE();
};

class AX_MShapeGeneralPanel : public AX_Panel
{
public:
    AX_MShapeGeneralPanel(wxWindow* parent, wxShape* shape, MElement* element);

    void LoadValues() override;
    void SaveValues() override;

    AX_TextCtrl* name = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    wxShape* m_shape;
    MElement* m_element;

    wxDECLARE_CLASS(AX_MShapeGeneralPanel);
};

class AX_MShapeDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1015;

    // The shape (may be null) is kept but not edited: the dialog writes
    // into the element.
    AX_MShapeDialog(wxWindow* parent, const wxString& title, wxShape* shape, MElement* element);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;

    AX_MShapeGeneralPanel* GetGeneralPage() const { return m_general; }

private:
    AX_MShapeGeneralPanel* m_general = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxShape* m_shape;
    MElement* m_element;

    wxDECLARE_CLASS(AX_MShapeDialog);
    wxDECLARE_EVENT_TABLE();
};
