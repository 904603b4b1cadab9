#pragma once
// The "Details" page of node shapes: the fill colour, the diagram the element
// links to (use cases, collaborations and activities), the UML 1.x icon of a
// component and the instance display. Everything reaches the element and the
// shape only when the dialog is confirmed; a new diagram chosen for the link
// is made then too.

#include "dialogs/AX_Panel.h"
#include "dialogs/DiagramLinkChoice.h"

class AX_ElementShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;

class AX_ElementDetailsPanel : public AX_Panel
{
public:
    static constexpr int kSetColourId = 6035;
    static constexpr int kSelectDiagramId = 6043;

    AX_ElementDetailsPanel(wxWindow* parent, AX_ElementShape* shape, MElement* element,
                           const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetFillColour(wxCommandEvent& event);
    void OnSelectDiagram(wxCommandEvent& event);

    // Which rows the page has for an element of the kind.
    static bool HasDiagramRow(int kind);
    static bool HasInstanceRow(int kind);

    AX_TextCtrl* fillColour = nullptr;
    wxButton* setColour = nullptr;
    AX_TextCtrl* diagram = nullptr;
    wxButton* selectDiagram = nullptr;
    wxCheckBox* oldIcon = nullptr;
    wxCheckBox* instance = nullptr;

private:
    AX_ElementShape* m_shape;
    MElement* m_element;
    // The diagram link chosen with "select", written on OK.
    DiagramLinkChoice m_link;

    wxDECLARE_CLASS(AX_ElementDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};
