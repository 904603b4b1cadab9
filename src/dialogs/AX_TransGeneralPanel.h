#pragma once
// The "General" page of the transition dialog: the ends, the event (the
// trigger), guard and action texts, the stereotype with the profile
// stereotype picker, and the documentation. It writes into the transition
// only when the dialog is confirmed, each text exactly as typed.

#include "dialogs/AX_Panel.h"

class AX_Dialog;
class AX_MLineShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxChoice;
class wxStaticText;

class AX_TransGeneralPanel : public AX_Panel
{
public:
    static constexpr int kProfileId = 6003;

    AX_TransGeneralPanel(wxWindow* parent, AX_Dialog* dialog, AX_MLineShape* line,
                         MElement* element);

    void LoadValues() override;
    void SaveValues() override;
    void OnProfile(wxCommandEvent& clicked);

    wxStaticText* ends = nullptr;
    AX_TextCtrl* event = nullptr;
    AX_TextCtrl* guard = nullptr;
    AX_TextCtrl* action = nullptr;
    wxChoice* stereotype = nullptr;
    wxButton* profile = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    AX_Dialog* m_dialog;
    AX_MLineShape* m_line;
    MElement* m_element;
    // The documentation field shows the diagnostic listing, which OK leaves
    // out of the element.
    bool m_showsListing = false;

    wxDECLARE_CLASS(AX_TransGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};
