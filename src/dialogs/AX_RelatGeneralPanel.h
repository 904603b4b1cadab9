#pragma once
// The "General" page of the relationship dialog: the ends, the label, the
// guard of a flow, the stereotype with the profile stereotype picker, the end
// buttons and the elided flag of an association, and the documentation. It
// writes into the element and the line it is given only when the dialog is
// confirmed; the end buttons edit the ends inside the element.

#include "dialogs/AX_Panel.h"

class AX_Dialog;
class AX_MLineShape;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class AX_RelatGeneralPanel : public AX_Panel
{
public:
    static constexpr int kProfileId = 6003;
    static constexpr int kSourceEndId = 6029;
    static constexpr int kTargetEndId = 6030;

    // A dependency with this stereotype is an extension.
    static bool IsExtension(const MElement* element);

    AX_RelatGeneralPanel(wxWindow* parent, AX_Dialog* dialog, AX_MLineShape* line,
                         MElement* element);

    void LoadValues() override;
    void SaveValues() override;
    void OnProfile(wxCommandEvent& event);
    void OnSourceEnd(wxCommandEvent& event);
    void OnTargetEnd(wxCommandEvent& event);

    wxStaticText* ends = nullptr;
    AX_TextCtrl* label = nullptr;
    AX_TextCtrl* guard = nullptr;       // flows only
    wxChoice* stereotype = nullptr;     // not for extensions
    wxButton* profile = nullptr;        // not for extensions
    wxButton* sourceEnd = nullptr;      // associations only
    wxButton* targetEnd = nullptr;      // associations only
    wxCheckBox* elided = nullptr;       // associations only
    AX_TextCtrl* documentation = nullptr;

private:
    void EditEnd(bool source);

    AX_Dialog* m_dialog;
    AX_MLineShape* m_line;
    MElement* m_element;
    // The documentation field shows the diagnostic listing, which OK leaves
    // out of the element.
    bool m_showsListing = false;

    wxDECLARE_CLASS(AX_RelatGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};
