#pragma once
// The property dialog of the actions and activities of activity diagrams.
// Both get the General page, the tagged values and the constraints; an
// activity adds the element Details page (fill colour, linked diagram) and
// its details text on the Advanced page, an action its kind, details text,
// effect, fill colour and the horizontal swap of its figure. It writes into
// the element and the shape only when the user confirms; Cancel leaves both
// as they were when it opened, also after another element was selected or a
// diagram linked. Actions and activities share one remembered page index.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

#include <memory>

class AX_ConstraintPanel;
class AX_ElementDetailsPanel;
class AX_ElementGeneralPanel;
class AX_ElementShape;
class AX_TaggedValuePanel;
class AX_TextCtrl;
class MElement;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxShape;

// The Advanced page of an activity: its details text and whether the shape
// shows it.
class AX_ActivityAdvancedPanel : public AX_Panel
{
public:
    AX_ActivityAdvancedPanel(wxWindow* parent, AX_ElementShape* shape, MElement* element,
                             const wxPoint& position = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* detailsVisible = nullptr;
    AX_TextCtrl* details = nullptr;

private:
    AX_ElementShape* m_shape;
    MElement* m_element;

    wxDECLARE_CLASS(AX_ActivityAdvancedPanel);
};

// The Advanced page of an action: its kind, details text and effect, and the
// shape's details display, swap and fill colour.
class AX_ActionAdvancedPanel : public AX_Panel
{
public:
    static constexpr int kKindChoiceId = 6040;
    static constexpr int kSetColourId = 6035;

    AX_ActionAdvancedPanel(wxWindow* parent, AX_ElementShape* shape, MElement* element,
                           const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetColour(wxCommandEvent& event);

    // The shape's size after OK while the kind is "Accept time event"; the
    // shape's own minimum then decides what it shows.
    static constexpr double kTimeEventSize = 10.0;

    wxChoice* kind = nullptr;
    wxCheckBox* detailsVisible = nullptr;
    wxCheckBox* swapped = nullptr;
    AX_TextCtrl* details = nullptr;
    AX_TextCtrl* effect = nullptr;
    AX_TextCtrl* fillColour = nullptr;
    wxButton* setColour = nullptr;

private:
    AX_ElementShape* m_shape;
    MElement* m_element;

    wxDECLARE_CLASS(AX_ActionAdvancedPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_ActionDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1005;

    AX_ActionDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                    MElement* element);
    ~AX_ActionDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when an action or activity dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ElementGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_ElementDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_ActivityAdvancedPanel* GetActivityPage() const { return m_activity; }
    AX_ActionAdvancedPanel* GetActionPage() const { return m_action; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    AX_ElementGeneralPanel* m_general = nullptr;
    AX_ElementDetailsPanel* m_details = nullptr;
    AX_ActivityAdvancedPanel* m_activity = nullptr;
    AX_ActionAdvancedPanel* m_action = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_ElementShape* m_shape;
    MElement* m_element;
    // What "select" on the General page may change before OK: the element's
    // contents and the element the shape shows.
    std::unique_ptr<MElement> m_elementBackup;
    wxString m_shapeElementUuid;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_ActionDialog);
    wxDECLARE_EVENT_TABLE();
};
