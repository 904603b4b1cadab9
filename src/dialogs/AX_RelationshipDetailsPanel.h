#pragma once
// The "Details" page of lines: the line colour, written to the line only when
// the dialog is confirmed; the empty text gives the line its class's colour.

#include "dialogs/AX_Panel.h"

class AX_BaseRelationshipShape;
class AX_TextCtrl;
class MElement;
class wxButton;

class AX_RelationshipDetailsPanel : public AX_Panel
{
public:
    static constexpr int kSetColourId = 6035;

    AX_RelationshipDetailsPanel(wxWindow* parent, AX_BaseRelationshipShape* line,
                                MElement* element, const wxPoint& position = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetLineColour(wxCommandEvent& event);

    AX_TextCtrl* lineColour = nullptr;
    wxButton* setColour = nullptr;

private:
    AX_BaseRelationshipShape* m_line;
    MElement* m_element;

    wxDECLARE_CLASS(AX_RelationshipDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};
