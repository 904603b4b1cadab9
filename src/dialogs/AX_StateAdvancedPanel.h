#pragma once
// The "Advanced" page of the state dialog: the state's actions, activities
// and events as one free text, whether the state shape shows that text, the
// shape's fill colour and the diagram linked to the state. It writes into the
// state and the shape only when the dialog is confirmed; the diagram chosen
// with "select" is held until then too (a new one is made then).

#include "dialogs/AX_Panel.h"
#include "dialogs/DiagramLinkChoice.h"

class AX_StateShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;

class AX_StateAdvancedPanel : public AX_Panel
{
public:
    static constexpr int kSetColourId = 6035;
    static constexpr int kSelectDiagramId = 6043;

    AX_StateAdvancedPanel(wxWindow* parent, AX_StateShape* shape, MElement* element,
                          const wxPoint& position = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetColour(wxCommandEvent& event);
    void OnSelectDiagram(wxCommandEvent& event);

    wxCheckBox* visible = nullptr;
    AX_TextCtrl* actions = nullptr;
    AX_TextCtrl* fillColour = nullptr;
    wxButton* setColour = nullptr;
    AX_TextCtrl* diagram = nullptr;
    wxButton* selectDiagram = nullptr;

private:
    // Only a plain state's shape shows the actions text.
    bool ShowsActions() const;

    AX_StateShape* m_shape;
    MElement* m_element;
    DiagramLinkChoice m_link;

    wxDECLARE_CLASS(AX_StateAdvancedPanel);
    wxDECLARE_EVENT_TABLE();
};
