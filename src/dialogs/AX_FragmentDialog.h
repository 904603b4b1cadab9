#pragma once
// The property dialog of a combined fragment of a sequence diagram: the
// interaction operator and the operands' guards, one line each, with a line
// holding only "." between two operands. A fragment shows no model element;
// the dialog writes into the shape it is given only when the user confirms,
// and the existing operands keep their label places.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

class AX_FragmentShape;
class AX_TextCtrl;
class wxButton;
class wxComboBox;
class wxNotebook;

class AX_FragmentGeneralPanel : public AX_Panel
{
public:
    AX_FragmentGeneralPanel(wxWindow* parent, AX_FragmentShape* shape,
                            const wxPoint& position = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxComboBox* interactionOperator = nullptr;
    AX_TextCtrl* operands = nullptr;

private:
    AX_FragmentShape* m_shape;

    wxDECLARE_CLASS(AX_FragmentGeneralPanel);
};

class AX_FragmentDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1018;

    AX_FragmentDialog(wxWindow* parent, const wxString& title, AX_FragmentShape* shape);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_FragmentGeneralPanel* GetGeneralPage() const { return m_general; }

private:
    AX_FragmentGeneralPanel* m_general = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_FragmentShape* m_shape;

    wxDECLARE_CLASS(AX_FragmentDialog);
    wxDECLARE_EVENT_TABLE();
};
