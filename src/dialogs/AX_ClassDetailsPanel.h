#pragma once
// The "Details" page of the class dialog: multiplicity, the abstract, leaf,
// active and synchronized flags, the visibility, the template flag with the
// list of template parameters, and the fill colour of the shape. Template
// parameters are added without a dialog ("T" followed by a number), deleted
// without a question and edited in the parameter dialog or in place; their
// direction never changes here.

#include "dialogs/AX_MemberListPanel.h"

class AX_ElementShape;
class AX_TextCtrl;
class MClass;
class wxButton;
class wxCheckBox;
class wxRadioBox;

class AX_ClassDetailsPanel : public AX_MemberListPanel
{
public:
    static constexpr int kParameterizedId = 6002;
    static constexpr int kListId = 6104;
    static constexpr int kSetColourId = 6035;

    AX_ClassDetailsPanel(wxWindow* parent, AX_ElementShape* shape, MClass* element,
                         const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSize(wxSizeEvent& event) override;

    void OnParameterizedClicked(wxCommandEvent& event);
    void OnSetFillColour(wxCommandEvent& event);

    AX_TextCtrl* multiplicity = nullptr;
    wxCheckBox* abstract = nullptr;
    wxCheckBox* leaf = nullptr;
    wxCheckBox* active = nullptr;
    wxCheckBox* synchronized = nullptr;
    wxRadioBox* visibility = nullptr;
    wxCheckBox* parameterized = nullptr;
    AX_TextCtrl* fillColour = nullptr;
    wxButton* setColour = nullptr;

protected:
    ElementList* MemberList() const override;
    wxString NewMemberBase() const override { return "T"; }
    bool RowsEditable() const override;
    bool EditsNewRows() const override { return false; }
    wxString DeleteQuestion(const MElement&, wxString&) const override { return wxString(); }

private:
    // The list and its buttons follow the template flag.
    void EnableList(bool on);

    AX_ElementShape* m_shape;
    MClass* m_class;

    wxDECLARE_CLASS(AX_ClassDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};
