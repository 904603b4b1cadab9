#pragma once
// The property dialog of a sequence diagram's messages (ordinary, self and
// return): the label and the operation it calls, the documentation, the time
// observations at both ends, and, for a message shown by a message line, the
// line's message type (a synchronous call or an asynchronous send) and its
// colour. Everything reaches the element and the line only when the user
// confirms; an operation picked with "method" is held until then too.

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"

class AX_MessageShape;
class AX_TextCtrl;
class MClass;
class MElement;
class MOperation;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxRadioBox;
class wxStaticText;

class AX_MessageGeneralPanel : public AX_Panel
{
public:
    static constexpr int kMethodId = 6028;

    AX_MessageGeneralPanel(wxWindow* parent, MElement* element,
                           const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSelectMethod(wxCommandEvent& event);

    // The class or interface of the object that receives the message; null
    // when the receiver is no object or its classifier no class or
    // interface.
    static MClass* ReceivingClass(const MElement* message);
    // The message name an operation gives: its signature as one line,
    // without the visibility sign and the marker before the name.
    static wxString NameFromOperation(const MOperation& operation);

    // The operation picked with "method" and the name it gave, not yet
    // written to the element.
    bool HasPickedOperation() const { return m_picked; }
    const wxString& GetPickedOperationUuid() const { return m_pickedUuid; }

    wxStaticText* ends = nullptr;
    AX_TextCtrl* label = nullptr;
    wxButton* method = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    MElement* m_element;
    bool m_picked = false;
    wxString m_pickedUuid;
    wxString m_pickedName;

    wxDECLARE_CLASS(AX_MessageGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_MessageDetailsPanel : public AX_Panel
{
public:
    static constexpr int kSetColourId = 6035;

    AX_MessageDetailsPanel(wxWindow* parent, AX_MessageShape* shape, MElement* element,
                           const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetColour(wxCommandEvent& event);

    // A stored time observation as shown: the text inside its braces,
    // trimmed, with `constraint` set; any other text as it is.
    static wxString ShownTime(const wxString& stored, bool& constraint);
    // The text stored for what the user typed: a constraint is braced ("{}"
    // when empty) unless it already begins with a brace.
    static wxString StoredTime(const wxString& typed, bool constraint);

    wxRadioBox* messageType = nullptr;
    AX_TextCtrl* sourceTime = nullptr;
    AX_TextCtrl* targetTime = nullptr;
    wxCheckBox* sourceConstraint = nullptr;
    wxCheckBox* targetConstraint = nullptr;
    AX_TextCtrl* lineColour = nullptr;
    wxButton* setColour = nullptr;

private:
    AX_MessageShape* m_shape;
    MElement* m_element;

    wxDECLARE_CLASS(AX_MessageDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_MessageDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1010;

    AX_MessageDialog(wxWindow* parent, const wxString& title, AX_MessageShape* shape,
                     MElement* element);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The page shown when a message dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_MessageGeneralPanel* GetGeneralPage() const { return m_general; }
    // The message Details page; null for a return message, whose Details
    // page is the line colour page of lines.
    AX_MessageDetailsPanel* GetDetailsPage() const;
    AX_Panel* GetDetailsPanel() const { return m_details; }

private:
    AX_MessageGeneralPanel* m_general = nullptr;
    AX_Panel* m_details = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_MessageShape* m_shape;
    MElement* m_element;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_MessageDialog);
    wxDECLARE_EVENT_TABLE();
};
