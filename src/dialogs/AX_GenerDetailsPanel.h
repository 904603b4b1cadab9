#pragma once
// The "Details" page of generalizations and realizations: the polymorphic
// flag and the visibility above the line colour of the shared line page.
// Like that page it writes only when the dialog is confirmed.

#include "dialogs/AX_RelationshipDetailsPanel.h"

class wxCheckBox;
class wxRadioBox;

class AX_GenerDetailsPanel : public AX_RelationshipDetailsPanel
{
public:
    AX_GenerDetailsPanel(wxWindow* parent, AX_BaseRelationshipShape* line, MElement* element);

    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* polymorphic = nullptr;
    wxRadioBox* visibility = nullptr;

private:
    MElement* m_element;

    wxDECLARE_CLASS(AX_GenerDetailsPanel);
};
