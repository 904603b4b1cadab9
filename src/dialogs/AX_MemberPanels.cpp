/*
 * Builds the dialog pages for attributes, operations and parameters and moves values between their
 * controls and one model element. A constructor creates and arranges the controls and fills the
 * choice lists. LoadValues then copies the element into the controls and SaveValues copies them
 * back, so a page must be loaded before it is saved, or blank controls would overwrite the
 * element. The pages hold a plain pointer to the element, which may be null; loading and saving
 * then do nothing. The default value and the method body have fields only on some pages, and code
 * that uses them tests the pointer first.
 */
#include "dialogs/AX_MemberPanels.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/MethodCodeEditor.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MAttribute.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "shapes/ShapeServices.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/layout.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

// Run-time type information only. The constructors need a parent and an element, so the pages
// cannot be created by class name.
wxIMPLEMENT_CLASS(AX_OperAttrGeneralPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_ParameterGeneralPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_AttributeDetailsPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_OperationDetailsPanel, AX_ListPanel);
wxIMPLEMENT_CLASS(AX_ImplementationPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_AttrCodePanel, AX_Panel);

// A button's command event goes up to its parent, the panel, and is looked up in that panel's own
// table. That is why two panels can both use 6024 for their "create" button.
wxBEGIN_EVENT_TABLE(AX_OperAttrGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_OperAttrGeneralPanel::kProfileId, AX_OperAttrGeneralPanel::OnProfile)
    EVT_BUTTON(AX_OperAttrGeneralPanel::kCreateTypeId, AX_OperAttrGeneralPanel::OnCreateType)
    EVT_COMBOBOX(AX_OperAttrGeneralPanel::kTypeId, AX_OperAttrGeneralPanel::OnTypeSelected)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AX_ParameterGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_ParameterGeneralPanel::kCreateTypeId, AX_ParameterGeneralPanel::OnCreateType)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AX_ImplementationPanel, AX_Panel)
    EVT_BUTTON(AX_ImplementationPanel::kEditId, AX_ImplementationPanel::OnEditCode)
wxEND_EVENT_TABLE()

namespace {

// True when the configured user name equals the diagnostic one. Without a configuration the answer
// is false, so the normal documentation is shown.
bool IsDiagnosticUser()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings && settings->userName == AX_ConfigRec::kDiagnosticUserName;
}

// The model's data types and classes, as the type boxes offer them.
wxComboBox* NewTypeBox(wxWindow* parent, int id, int width)
{
    // Without wxCB_READONLY the box also accepts typed text, so its value need not be one of the
    // listed types.
    auto* box = new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), 0,
                               nullptr, wxCB_DROPDOWN);
    std::vector<MElement*> types;
    // With no current model the list stays empty, but the box is still created and usable for
    // typing.
    if (const MModel* model = MModel::Current())
        model->CollectTypes(types, true);
    FillTypeChoice(box, types);
    return box;
}

wxComboBox* NewMultiplicityBox(wxWindow* parent, const wxString& name)
{
    auto* box = new wxComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(68, -1),
                               kMultiplicityChoiceCount, MultiplicityChoices, wxCB_DROPDOWN,
                               wxDefaultValidator, name);
    // The 68 pixels are a starting width; the box is then fitted to the widest entry, so that no
    // multiplicity is cut off.
    WidenToFit(box, kWidestMultiplicity);
    return box;
}

// The window name sets a box apart on its page: callers pass WFIRST for the first input, WLAST for
// the last and WSINGLE for a lone one. Other boxes keep "check".
wxCheckBox* NewBox(wxWindow* parent, const wxString& label, const wxString& name = "check")
{
    return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name);
}

// A label of the left column, at least as wide as the column.
wxStaticText* ColumnLabel(wxWindow* parent, const wxString& text, int width)
{
    wxStaticText* label = NewLabel(parent, text);
    // With a column of 75, a label needing 60 pixels becomes 75 wide, so the fields line up. A
    // label needing 90 stays 90 and pushes its field to the right instead of being cut.
    label->SetMinSize(wxSize(std::max(width, label->GetBestSize().x), -1));
    return label;
}

} // namespace

// --- General page of attributes and operations ---

AX_OperAttrGeneralPanel::AX_OperAttrGeneralPanel(wxWindow* parent, AX_Dialog* dialog,
                                                 MElement* element, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_element(element),
      m_dialog(dialog)
{
    // One class serves both kinds of member. Anything but an attribute, a null element included,
    // gets the layout of an operation: "Return type" and no default field.
    const bool attribute = m_element && m_element->GetKind() == MKind::Attribute;
    const int labelWidth = 75;
    wxBoxSizer* column = PageColumn(this, true);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* fields = new wxBoxSizer(wxVERTICAL);

    name = NewField(this, 220, "WFIRST");
    fields->Add(Row({{ColumnLabel(this, "Name", labelWidth), 0}, {name, 0}}));
    fields->AddSpacer(8);

    stereotype = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
    std::vector<MElement*> stereotypes;
    // The stereotypes offered depend on the element, so both a model and an element are needed.
    // Otherwise an empty list is passed on and the control still exists for LoadValues and
    // SaveValues.
    if (MModel* model = MModel::Current(); model && m_element)
        model->CollectStereotypesFor(m_element, stereotypes);
    FillElementChoice(stereotype, stereotypes);
    profile = new wxButton(this, kProfileId, "profile", wxDefaultPosition, wxSize(38, 22),
                           wxBU_EXACTFIT);
    WidenToBestWidth(profile);
    fields->Add(Row({{ColumnLabel(this, "Stereotype", labelWidth), 0},
                     {stereotype, 0},
                     {profile, 4}}));
    fields->AddSpacer(8);

    // Uses kTypeId so that a selection reaches OnTypeSelected through the event table.
    type = NewTypeBox(this, kTypeId, 160);
    createType = new wxButton(this, kCreateTypeId, "create", wxDefaultPosition, wxSize(54, 22),
                              wxBU_EXACTFIT);
    fields->Add(Row({{ColumnLabel(this, attribute ? "Type" : "Return type", labelWidth), 0},
                     {type, 0},
                     {createType, 4}}));
    // For operations defaultValue stays null; LoadValues and SaveValues rely on that to leave
    // m_valueText alone.
    if (attribute) {
        fields->AddSpacer(8);
        defaultValue = NewField(this, 220);
        fields->Add(Row({{ColumnLabel(this, "Default", labelWidth), 0}, {defaultValue, 0}}));
    }
    top->Add(fields, 1);
    visibility = new wxRadioBox(this, wxID_ANY, "Visibility", wxDefaultPosition, wxDefaultSize,
                                kVisibilityChoiceCount, VisibilityChoices, 1,
                                wxRA_SPECIFY_COLS);
    top->Add(visibility, 0, wxLEFT | wxRIGHT, 10);
    column->Add(top, 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 430, "WLAST", wxTE_MULTILINE, 150);
    // The only item of the column with a stretch factor, so extra height of the page goes to the
    // documentation.
    column->Add(documentation, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
}

void AX_OperAttrGeneralPanel::LoadValues()
{
    if (!m_element)
        return;
    // ChangeValue, unlike SetValue, sends no text event, so filling the page does not look like
    // typing by the user.
    name->ChangeValue(m_element->GetName());
    ShowTypeInChoice(type, m_element);
    ShowStereotypeInChoice(stereotype, m_element);
    AX_DialogHelper().AddStereotypeToChoice(m_element->m_stereotype, stereotype);
    if (defaultValue)
        defaultValue->ChangeValue(m_element->m_valueText);
    visibility->SetSelection(VisibilityToChoiceIndex(m_element->m_visibility));
    // Decided once per load and remembered, so that SaveValues follows what the field really shows
    // even if the configured user name has changed since.
    m_showsListing = IsDiagnosticUser();
    // The listing has three lines, uuid, typeid and typename, and is read-only. For other users
    // the field is made editable again, so a repeated load is correct too.
    documentation->SetEditable(!m_showsListing);
    if (m_showsListing)
        documentation->ChangeValue("uuid=" + m_element->GetUuid() + "\ntypeid=" +
                                   m_element->m_typeUuid + "\ntypename=" +
                                   m_element->m_typeName);
    else
        documentation->ChangeValue(m_element->m_documentation);
    // The whole name is selected, so the first key typed replaces it.
    name->SelectAll();
    name->SetFocus();
}

void AX_OperAttrGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    m_element->SetName(name->GetValue());
    ApplyStereotypeFromChoice(stereotype, m_element);
    ApplyTypeFromChoice(type, m_element);
    if (defaultValue)
        m_element->m_valueText = defaultValue->GetValue();
    // Inverse of the mapping in LoadValues: the radio box holds a position in VisibilityChoices,
    // the element a visibility code stored in one byte.
    m_element->m_visibility =
        static_cast<unsigned char>(VisibilityFromChoiceIndex(visibility->GetSelection()));
    // The listing is for looking only: the documentation stays.
    if (!m_showsListing)
        m_element->SetDocumentation(documentation->GetValue());
}

void AX_OperAttrGeneralPanel::OnProfile(wxCommandEvent& /*event*/)
{
    // The helper gets the stereotype control as well as the element, so that its result can show
    // up on this page, where SaveValues reads it.
    if (m_element)
        AX_DialogHelper().SelectProfileStereotype(GetParent(), m_dialog, stereotype, m_element);
}

void AX_OperAttrGeneralPanel::OnCreateType(wxCommandEvent& /*event*/)
{
    CreateClassForType(type, m_element);
}

void AX_OperAttrGeneralPanel::OnTypeSelected(wxCommandEvent& event)
{
    if (!m_element)
        return;
    // Runs when a list entry is picked, not while text is typed; typed text is handled by
    // ApplyTypeFromChoice in SaveValues.
    const int index = event.GetSelection();
    // Entry 0 counts as "no type", and so does an index of -1. The test for client data comes
    // first because wxWidgets allows GetClientData only on a control whose entries carry untyped
    // pointers.
    const auto* chosen = index > 0 && type->HasClientUntypedData()
                             ? static_cast<const MElement*>(type->GetClientData(index))
                             : nullptr;
    // Uuid and name are set as a pair. With no type chosen both become empty, so no old name is
    // left beside a cleared reference.
    m_element->SetTypeUuid(chosen ? chosen->GetUuid() : wxString(), false);
    m_element->m_typeName = chosen ? chosen->GetScopedName() : wxString();
}

// --- General page of parameters ---

AX_ParameterGeneralPanel::AX_ParameterGeneralPanel(wxWindow* parent, MElement* parameter,
                                                   const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_parameter(parameter)
{
    const int labelWidth = 60;
    wxBoxSizer* column = PageColumn(this, true);
    name = NewField(this, 300, "WFIRST");
    column->Add(Row({{ColumnLabel(this, "Name", labelWidth), 0}, {name, 0}}));
    column->AddSpacer(8);
    // No id of its own, as this panel's table handles no selection: the chosen type is applied to
    // the parameter by ApplyTypeFromChoice in SaveValues.
    type = NewTypeBox(this, wxID_ANY, 160);
    createType = new wxButton(this, kCreateTypeId, "create", wxDefaultPosition, wxSize(46, 22),
                              wxBU_EXACTFIT);
    column->Add(Row({{ColumnLabel(this, "Type", labelWidth), 0}, {type, 0}, {createType, 4}}));
    column->AddSpacer(8);
    // Parameters always have a default field, so the methods below use it without a null test.
    defaultValue = NewField(this, 300, "WLAST");
    column->Add(Row({{ColumnLabel(this, "Default", labelWidth), 0}, {defaultValue, 0}}));
}

void AX_ParameterGeneralPanel::LoadValues()
{
    if (!m_parameter)
        return;
    name->ChangeValue(m_parameter->GetName());
    ShowTypeInChoice(type, m_parameter);
    defaultValue->ChangeValue(m_parameter->m_valueText);
    name->SelectAll();
    name->SetFocus();
}

void AX_ParameterGeneralPanel::SaveValues()
{
    if (!m_parameter)
        return;
    m_parameter->SetName(name->GetValue());
    // Takes the type from the box, whether it was picked from the list or typed.
    ApplyTypeFromChoice(type, m_parameter);
    m_parameter->m_valueText = defaultValue->GetValue();
}

void AX_ParameterGeneralPanel::OnCreateType(wxCommandEvent& /*event*/)
{
    CreateClassForType(type, m_parameter);
}

// --- Details page of attributes ---

AX_AttributeDetailsPanel::AX_AttributeDetailsPanel(wxWindow* parent, MElement* attribute,
                                                   const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_attribute(attribute)
{
    wxBoxSizer* column = PageColumn(this, true);
    classifierScope = NewBox(this, "Classifierscope", "WFIRST");
    frozen = NewBox(this, "Frozen");
    derived = NewBox(this, "Derived");
    column->Add(Row({{classifierScope, 0}, {frozen, 10}, {derived, 10}}));
    column->AddSpacer(10);
    composite = NewBox(this, "Composite");
    column->Add(composite);
    column->AddSpacer(15);
    // The last input of the page, hence WLAST, as the Classifierscope box is WFIRST.
    multiplicity = NewMultiplicityBox(this, "WLAST");
    column->Add(Row({{NewLabel(this, "Multiplicity"), 0}, {multiplicity, 8}}));
}

void AX_AttributeDetailsPanel::LoadValues()
{
    if (!m_attribute)
        return;
    // Only the value 1 shows as checked. SaveValues writes 1 or 0, so the box and the field agree
    // after a save.
    classifierScope->SetValue(m_attribute->m_ownerScope == 1);
    // Every nonzero changeability shows as frozen; saving a checked box writes 1.
    frozen->SetValue(m_attribute->m_changeability != 0);
    derived->SetValue(m_attribute->m_isDerived);
    // m_composite is reached through MAttribute, while the page holds a general element. If the
    // cast fails, the box stays unchecked and SaveValues skips the field as well.
    if (const auto* attribute = dynamic_cast<const MAttribute*>(m_attribute))
        composite->SetValue(attribute->m_composite);
    multiplicity->SetValue(m_attribute->m_multiplicity);
}

void AX_AttributeDetailsPanel::SaveValues()
{
    if (!m_attribute)
        return;
    m_attribute->m_ownerScope = classifierScope->GetValue() ? 1 : 0;
    m_attribute->m_changeability = frozen->GetValue() ? 1 : 0;
    m_attribute->m_isDerived = derived->GetValue();
    if (auto* attribute = dynamic_cast<MAttribute*>(m_attribute))
        attribute->m_composite = composite->GetValue();
    m_attribute->m_multiplicity = multiplicity->GetValue();
}

// --- Details page of operations ---

AX_OperationDetailsPanel::AX_OperationDetailsPanel(wxWindow* parent, MElement* operation,
                                                   const wxSize& size)
    : AX_MemberListPanel(parent, operation, kListId, "Operation arguments", MKind::Parameter,
                         size),
      m_operation(operation)
{
    // m_operation is set only after the base constructor has run, and virtual calls made there do
    // not reach the overrides of this class. The argument list therefore cannot be read from the
    // operation before LoadValues.
    abstract = NewBox(this, "Abstract", "WFIRST");
    polymorphic = NewBox(this, "Polymorphic");
    classifierScope = NewBox(this, "Classifierscope");
    query = NewBox(this, "Query");
    leaf = NewBox(this, "Leaf");
    synchronized = NewBox(this, "Synchronized");
    // Places a box 15 to the right of leftOf, or 10 from the page's left edge when that is null,
    // and 8 under below, or 20 from the top when that is null. Each call needs a fresh constraints
    // object, because the window takes ownership of it.
    auto place = [this](wxWindow* box, wxWindow* leftOf, wxWindow* below) {
        auto* c = KeepSize();
        if (leftOf)
            c->left.RightOf(leftOf, 15);
        else
            c->left.SameAs(this, wxLeft, 10);
        if (below)
            c->top.Below(below, 8);
        else
            c->top.SameAs(this, wxTop, 20);
        box->SetConstraints(c);
    };
    place(abstract, nullptr, nullptr);
    place(polymorphic, abstract, nullptr);
    place(classifierScope, polymorphic, nullptr);
    place(query, classifierScope, nullptr);
    // Starts the second row: no left neighbour, and placed under the first box.
    place(leaf, nullptr, abstract);
    // Under "Polymorphic", whatever the widths of the boxes.
    auto* c = KeepSize();
    c->left.SameAs(polymorphic, wxLeft);
    c->top.Below(abstract, 8);
    synchronized->SetConstraints(c);

    GetList()->SetName("list");
    // All four edges are tied, so the list grows and shrinks with the page.
    c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 10);
    c->top.Below(leaf, 10);
    c->right.SameAs(this, wxRight, 15);
    // Keeps a strip of ButtonRowHeight() free under the list for its buttons.
    c->bottom.SameAs(this, wxBottom, ButtonRowHeight());
    PlaceList(c);
}

ElementList* AX_OperationDetailsPanel::MemberList() const
{
    // Hands out the operation's own list, not a copy, so changes made through the pointer change
    // the operation. It is null when there is no operation.
    return m_operation ? &m_operation->m_parameters : nullptr;
}

wxString AX_OperationDetailsPanel::NewMemberOwner() const
{
    // Parameters name the operation's classifier as their owner.
    return m_operation ? m_operation->GetOwnerUuid() : wxString();
}

void AX_OperationDetailsPanel::LoadValues()
{
    if (!m_operation)
        return;
    abstract->SetValue(m_operation->m_isAbstract);
    polymorphic->SetValue(m_operation->m_isPolymorphic);
    classifierScope->SetValue(m_operation->m_ownerScope == 1);
    // The query flag exists only on MOperation. For another element the box is shown unchecked,
    // and SaveValues writes nothing for it.
    const auto* operation = dynamic_cast<const MOperation*>(m_operation);
    query->SetValue(operation && operation->m_isQuery);
    leaf->SetValue(m_operation->m_isLeaf);
    // Every nonzero concurrency counts as synchronized; a save stores 1 for a checked box and 0
    // otherwise.
    synchronized->SetValue(m_operation->m_concurrency != 0);
    // The base class handles the argument list. It is reached only with an operation, as
    // MemberList would return null without one.
    AX_MemberListPanel::LoadValues();
}

void AX_OperationDetailsPanel::SaveValues()
{
    if (!m_operation)
        return;
    m_operation->m_isAbstract = abstract->GetValue();
    m_operation->m_isPolymorphic = polymorphic->GetValue();
    m_operation->m_ownerScope = classifierScope->GetValue() ? 1 : 0;
    if (auto* operation = dynamic_cast<MOperation*>(m_operation))
        operation->m_isQuery = query->GetValue();
    m_operation->m_isLeaf = leaf->GetValue();
    m_operation->m_concurrency = synchronized->GetValue() ? 1 : 0;
    AX_MemberListPanel::SaveValues();
}

// --- Code page of operations ---

AX_ImplementationPanel::AX_ImplementationPanel(wxWindow* parent, MElement* operation,
                                               const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_operation(dynamic_cast<MOperation*>(operation))
{
    const AX_ModelManager* manager = ShapeModelManager();
    // Read once, here. The other methods do not ask the manager again but test body, so the page
    // stays consistent if the setting changes while it is open. No manager counts as no bodies.
    const bool bodies = manager && manager->IsMethodCodeInModel();
    wxBoxSizer* column = PageColumn(this, true);
    // The box is the page's only input when no bodies are kept, hence WSINGLE; otherwise the
    // "edit" button ends the sequence as WLAST.
    generateCode = NewBox(this, "Generate code", bodies ? "WFIRST" : "WSINGLE");
    column->Add(generateCode);
    if (!bodies)
        return;
    column->AddSpacer(8);
    // Built once: an operation named run gives "Implementation for run(...)", and a new name typed
    // on the General page does not alter it.
    label = NewLabel(this, "Implementation for " +
                               (m_operation ? m_operation->GetName() + "(...)" : wxString()));
    column->Add(label);
    column->AddSpacer(5);
    // wxTE_PROCESS_TAB lets the Tab key insert a tab into the code; otherwise it would move the
    // focus to the next control.
    body = NewField(this, 430, "text", wxTE_MULTILINE | wxTE_PROCESS_TAB, 150);
    column->Add(body, 1, wxEXPAND);
    column->AddSpacer(5);
    edit = new wxButton(this, kEditId, "edit", wxDefaultPosition, wxSize(38, 22), wxBU_EXACTFIT,
                        wxDefaultValidator, "WLAST");
    column->Add(edit);
}

void AX_ImplementationPanel::LoadValues()
{
    if (!m_operation)
        return;
    generateCode->SetValue(m_operation->m_generate);
    // Without the field m_implementation is neither shown nor, in SaveValues, overwritten, so a
    // stored body is kept.
    if (body)
        body->ChangeValue(m_operation->m_implementation);
}

void AX_ImplementationPanel::SaveValues()
{
    if (!m_operation)
        return;
    m_operation->m_generate = generateCode->GetValue();
    if (body)
        m_operation->m_implementation = body->GetValue();
}

void AX_ImplementationPanel::OnEditCode(wxCommandEvent& /*event*/)
{
    if (!body)
        return;
    // Starts from the field and not from the operation, so text typed but not yet saved goes into
    // the editor. The editor works on this copy.
    wxString code = body->GetValue();
    // Only a true result puts the code back, and only into the field; SaveValues carries it on to
    // the operation.
    if (EditMethodCode(code, m_operation))
        body->ChangeValue(code);
}

// --- Code page of attributes ---

AX_AttrCodePanel::AX_AttrCodePanel(wxWindow* parent, MElement* attribute, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_attribute(attribute)
{
    wxBoxSizer* column = PageColumn(this, true);
    // The page has this one input, hence WSINGLE.
    generateCode = NewBox(this, "Generate code", "WSINGLE");
    column->Add(generateCode);
}

void AX_AttrCodePanel::LoadValues()
{
    if (m_attribute)
        generateCode->SetValue(m_attribute->m_generate);
}

void AX_AttrCodePanel::SaveValues()
{
    if (m_attribute)
        m_attribute->m_generate = generateCode->GetValue();
}
