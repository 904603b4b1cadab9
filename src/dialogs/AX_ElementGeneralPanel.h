#pragma once
// The "General" page of the property dialogs of diagram elements: the name,
// the stereotype (with the profile stereotype picker), icon mode and autosize
// of the shape, and the documentation. It writes into the element and the
// shape it is given only when the dialog is confirmed. The "select" button
// shows another model element in the shape: the page loads that element's
// values, and the dialog's confirmation makes the switch.

#include "dialogs/AX_Panel.h"

class AX_Dialog;
class AX_ElementShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;
class wxChoice;

class AX_ElementGeneralPanel : public AX_Panel
{
public:
    static constexpr int kSelectId = 6028;
    static constexpr int kProfileId = 6003;

    AX_ElementGeneralPanel(wxWindow* parent, AX_Dialog* dialog, AX_ElementShape* shape,
                           MElement* element, const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSelectElement(wxCommandEvent& event);
    void OnProfile(wxCommandEvent& event);

    // The kinds whose shapes can show another model element of their kind.
    static bool CanSelectFromModel(int kind);

    AX_TextCtrl* name = nullptr;
    wxButton* select = nullptr;
    wxChoice* stereotype = nullptr;
    wxButton* profile = nullptr;
    wxCheckBox* iconMode = nullptr;
    wxCheckBox* autosize = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    AX_ElementShape* m_shape;
    MElement* m_element;
    AX_Dialog* m_dialog;
    // The documentation field shows the diagnostic listing instead of the
    // documentation, which OK then keeps.
    bool m_showsListing = false;

    wxDECLARE_CLASS(AX_ElementGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};
