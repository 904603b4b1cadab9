#pragma once
// The pages of the member dialog: the General pages of attributes and
// operations and of parameters, the Details pages of attributes and of
// operations (with the operation's parameter list) and the Code pages of
// operations (with the method body when the model keeps it) and of
// attributes. Each writes into the member only in SaveValues, that is when
// the dialog is confirmed.

#include "dialogs/AX_MemberListPanel.h"
#include "dialogs/AX_Panel.h"

class AX_Dialog;
class AX_TextCtrl;
class MAttribute;
class MOperation;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxRadioBox;
class wxStaticText;

class AX_OperAttrGeneralPanel : public AX_Panel
{
public:
    static constexpr int kProfileId = 6003;
    static constexpr int kTypeId = 6023;
    static constexpr int kCreateTypeId = 6024;

    AX_OperAttrGeneralPanel(wxWindow* parent, AX_Dialog* dialog, MElement* element,
                            const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnProfile(wxCommandEvent& event);
    void OnCreateType(wxCommandEvent& event);
    void OnTypeSelected(wxCommandEvent& event);

    AX_TextCtrl* name = nullptr;
    wxChoice* stereotype = nullptr;
    wxButton* profile = nullptr;
    wxComboBox* type = nullptr;
    wxButton* createType = nullptr;
    AX_TextCtrl* defaultValue = nullptr;  // attributes only
    wxRadioBox* visibility = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    MElement* m_element;
    AX_Dialog* m_dialog;
    // The documentation field shows the diagnostic listing, which OK keeps
    // out of the documentation.
    bool m_showsListing = false;

    wxDECLARE_CLASS(AX_OperAttrGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_ParameterGeneralPanel : public AX_Panel
{
public:
    static constexpr int kCreateTypeId = 6024;

    AX_ParameterGeneralPanel(wxWindow* parent, MElement* parameter,
                             const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnCreateType(wxCommandEvent& event);

    AX_TextCtrl* name = nullptr;
    wxComboBox* type = nullptr;
    wxButton* createType = nullptr;
    AX_TextCtrl* defaultValue = nullptr;

private:
    MElement* m_parameter;

    wxDECLARE_CLASS(AX_ParameterGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_AttributeDetailsPanel : public AX_Panel
{
public:
    AX_AttributeDetailsPanel(wxWindow* parent, MElement* attribute,
                             const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* classifierScope = nullptr;
    wxCheckBox* frozen = nullptr;
    wxCheckBox* derived = nullptr;
    wxCheckBox* composite = nullptr;
    wxComboBox* multiplicity = nullptr;

private:
    MElement* m_attribute;

    wxDECLARE_CLASS(AX_AttributeDetailsPanel);
};

class AX_OperationDetailsPanel : public AX_MemberListPanel
{
public:
    static constexpr int kListId = 6101;

    AX_OperationDetailsPanel(wxWindow* parent, MElement* operation,
                             const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* abstract = nullptr;
    wxCheckBox* polymorphic = nullptr;
    wxCheckBox* classifierScope = nullptr;
    wxCheckBox* query = nullptr;
    wxCheckBox* leaf = nullptr;
    wxCheckBox* synchronized = nullptr;

protected:
    ElementList* MemberList() const override;
    wxString NewMemberOwner() const override;
    wxString NewMemberBase() const override { return "newparam"; }

private:
    MElement* m_operation;

    wxDECLARE_CLASS(AX_OperationDetailsPanel);
};

class AX_ImplementationPanel : public AX_Panel
{
public:
    static constexpr int kEditId = 6039;

    AX_ImplementationPanel(wxWindow* parent, MElement* operation,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnEditCode(wxCommandEvent& event);

    wxCheckBox* generateCode = nullptr;
    wxStaticText* label = nullptr;   // null while the model keeps no bodies
    AX_TextCtrl* body = nullptr;     // likewise
    wxButton* edit = nullptr;        // likewise

private:
    MOperation* m_operation;

    wxDECLARE_CLASS(AX_ImplementationPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_AttrCodePanel : public AX_Panel
{
public:
    AX_AttrCodePanel(wxWindow* parent, MElement* attribute, const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* generateCode = nullptr;

private:
    MElement* m_attribute;

    wxDECLARE_CLASS(AX_AttrCodePanel);
};
