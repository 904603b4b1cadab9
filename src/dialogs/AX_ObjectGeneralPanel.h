#pragma once
// The "General" page of the object dialog: the object's name, its classifier
// (a class, interface or actor of the model, chosen with "select"), its
// stereotype, the multiobject and active flags, the documentation, and the
// shape's icon mode and class name display. An object with a classifier
// carries the classifier's stereotype; only one without chooses its own. The
// page holds the chosen classifier and stereotype until the dialog is
// confirmed, so Cancel leaves the object as it was.

#include "dialogs/AX_Panel.h"

class AX_Dialog;
class AX_ObjectShape;
class AX_TextCtrl;
class MElement;
class MObject;
class wxButton;
class wxCheckBox;
class wxChoice;

class AX_ObjectGeneralPanel : public AX_Panel
{
public:
    static constexpr int kSelectClassId = 6028;
    static constexpr int kProfileId = 6003;

    AX_ObjectGeneralPanel(wxWindow* parent, AX_Dialog* dialog, AX_ObjectShape* shape,
                          MElement* element, const wxPoint& position = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSelectClass(wxCommandEvent& event);
    void OnProfile(wxCommandEvent& event);
    // Shows the held classifier and the stereotypes it allows: with a
    // classifier only its stereotype, in a disabled choice; without one the
    // applicable stereotypes and the object's own.
    void UpdateClassControls();

    // The classifier uuid that OK stores (empty for none).
    const wxString& GetHeldClassifier() const { return m_classUuid; }

    AX_TextCtrl* name = nullptr;
    AX_TextCtrl* className = nullptr;
    wxButton* selectClass = nullptr;
    wxChoice* stereotype = nullptr;
    wxButton* profile = nullptr;
    wxCheckBox* iconMode = nullptr;
    wxCheckBox* showClass = nullptr;
    wxCheckBox* multiObject = nullptr;
    wxCheckBox* activeClass = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    // Fills the choice with the applicable stereotypes and selects `shown`,
    // adding it when the list lacks it.
    void FillStereotypes(const wxString& shown);

    AX_ObjectShape* m_shape;
    MObject* m_object;
    AX_Dialog* m_dialog;
    // The classifier and the stereotype that OK writes; the stereotype is
    // the classifier's while one is found, else what the choice shows.
    wxString m_classUuid;
    wxString m_stereotype;

    wxDECLARE_CLASS(AX_ObjectGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};
