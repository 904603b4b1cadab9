#pragma once
// The "Values" page of the object dialog: the state and attribute values
// texts the object shape shows, whether the shape shows the attribute values
// compartment, and the shape's fill colour. Everything belongs to the shape;
// without one the page stays empty and disabled. It writes only when the
// dialog is confirmed.

#include "dialogs/AX_Panel.h"

class AX_ObjectShape;
class AX_TextCtrl;
class wxButton;
class wxCheckBox;

class AX_ObjectAttribValPanel : public AX_Panel
{
public:
    static constexpr int kSetColourId = 6035;

    AX_ObjectAttribValPanel(wxWindow* parent, AX_ObjectShape* shape,
                            const wxPoint& position = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetColour(wxCommandEvent& event);

    AX_TextCtrl* state = nullptr;
    wxCheckBox* visible = nullptr;
    AX_TextCtrl* values = nullptr;
    AX_TextCtrl* fillColour = nullptr;
    wxButton* setColour = nullptr;

private:
    AX_ObjectShape* m_shape;

    wxDECLARE_CLASS(AX_ObjectAttribValPanel);
    wxDECLARE_EVENT_TABLE();
};
