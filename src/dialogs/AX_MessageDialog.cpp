/*
 * Edits a message of a diagram on two pages, General and Details, inside one notebook dialog. The
 * dialog loads both pages when it is shown and saves them in the same order when it is confirmed.
 * Label, documentation and times go to the model element, while type and line colour go to the
 * shape, which may be null. An operation picked for the label is held in the General page until
 * saving. The page number to open with is static, so all message dialogs share it.
 */
#include "dialogs/AX_MessageDialog.h"

#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_RelationshipDetailsPanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MClass.h"
#include "model/MElementKind.h"
#include "model/MMemberText.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "platform/Prompt.h"
#include "shapes/AX_MessageShape.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <climits>

wxIMPLEMENT_CLASS(AX_MessageGeneralPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_MessageDetailsPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_MessageDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_MessageGeneralPanel, AX_Panel)
    EVT_BUTTON(AX_MessageGeneralPanel::kMethodId, AX_MessageGeneralPanel::OnSelectMethod)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AX_MessageDetailsPanel, AX_Panel)
    EVT_BUTTON(AX_MessageDetailsPanel::kSetColourId, AX_MessageDetailsPanel::OnSetColour)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(AX_MessageDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_MessageDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_MessageDialog::OnCancel)
    EVT_CHAR_HOOK(AX_MessageDialog::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

const wxString kEndsSeparator = " ----> ";
const wxString kMessageTypes[] = {"call  (synchronous)", "send  (asynchronous)"};
// These are positions in kMessageTypes; the array and both constants must keep the same order, or
// calls and sends would be swapped.
constexpr int kCallEntry = 0;
constexpr int kSendEntry = 1;

wxString Trimmed(wxString text)
{
    // The text comes in by value, so the caller's string is not changed. Trim(true) cuts at the
    // right end, Trim(false) at the left.
    text.Trim(true);
    text.Trim(false);
    return text;
}

// While it lives, member texts are not continued on a new line.
class NoMemberWrap
{
public:
    // The width is a setting shared by all member texts, so the old value is kept for the
    // destructor.
    NoMemberWrap() : m_width(MaxMemberWidth()) { SetMaxMemberWidth(INT_MAX / 2); }
    // Restores the width on every way out of the block, exceptions included. Copying is ruled out
    // because each copy would restore it once more.
    ~NoMemberWrap() { SetMaxMemberWidth(m_width); }
    NoMemberWrap(const NoMemberWrap&) = delete;
    NoMemberWrap& operator=(const NoMemberWrap&) = delete;

private:
    int m_width;
};

MMessage* AsMessage(MElement* element)
{
    // Accepts null and returns null for anything that is not a message, so callers need only one
    // test.
    return element && element->IsMessage() ? dynamic_cast<MMessage*>(element) : nullptr;
}

} // namespace

// --- General page ---

MClass* AX_MessageGeneralPanel::ReceivingClass(const MElement* message)
{
    // Follows message, target object and class by their uuids. Each link can be missing or lead to
    // an element of another type, and the result is then null.
    MModel* model = MModel::Current();
    const auto* directed = message && message->IsMessage()
                               ? dynamic_cast<const MDirectedRelationship*>(message)
                               : nullptr;
    if (!model || !directed)
        return nullptr;
    const auto* object = dynamic_cast<const MObject*>(model->FindElement(directed->m_targetUuid));
    // The cast alone would also let through classes derived from MObject, so the kind has to match
    // exactly. The same holds for the classifier below.
    if (!object || object->GetKind() != MKind::Object)
        return nullptr;
    auto* classifier = dynamic_cast<MClass*>(model->FindElement(object->m_classUuid));
    if (!classifier ||
        (classifier->GetKind() != MKind::Class && classifier->GetKind() != MKind::Interface))
        return nullptr;
    return classifier;
}

wxString AX_MessageGeneralPanel::NameFromOperation(const MOperation& operation)
{
    // A long signature would be continued with a line break and "." in the
    // operation's own text; a message name is one line.
    NoMemberWrap oneLine;
    // Drops the first two characters of the display text, then the blanks at both ends. A text of
    // two characters or fewer gives an empty name.
    return Trimmed(operation.GetDisplayText(false).Mid(2));
}

AX_MessageGeneralPanel::AX_MessageGeneralPanel(wxWindow* parent, MElement* element,
                                               const wxPoint& position, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_element(element)
{
    wxBoxSizer* column = PageColumn(this, false);
    auto* grid = new wxFlexGridSizer(2, 15, 8);
    grid->AddGrowableCol(1);
    ends = new wxStaticText(this, wxID_ANY, "Ends");
    grid->Add(NewLabel(this, "Ends"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(ends, 0, wxALIGN_CENTER_VERTICAL);
    label = NewField(this, 300, "WFIRST");
    auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
    labelRow->Add(label, 1, wxALIGN_CENTER_VERTICAL);
    // The button is created only if the target has a class to pick from; otherwise method stays
    // null and the label takes the whole row.
    if (ReceivingClass(m_element)) {
        method = new wxButton(this, kMethodId, "method", wxDefaultPosition, wxSize(56, 20),
                              wxBU_EXACTFIT);
        labelRow->AddSpacer(5);
        labelRow->Add(method, 0, wxALIGN_CENTER_VERTICAL);
    }
    grid->Add(NewLabel(this, "Label"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(labelRow, 1, wxEXPAND);
    column->Add(grid, 0, wxEXPAND);
    column->AddSpacer(10);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    SetFocusControl(label);
}

void AX_MessageGeneralPanel::LoadValues()
{
    if (!m_element)
        return;
    const MModel* model = MModel::Current();
    if (!model)
        ends->SetLabel("nomodel");
    else
        ends->SetLabel("(" + model->GetRelationshipEndName(*m_element, true) + kEndsSeparator +
                       model->GetRelationshipEndName(*m_element, false) + ")");
    // A picked operation wins over the stored name, so loading the page again does not lose a
    // choice that is not saved yet.
    label->ChangeValue(m_picked ? m_pickedName : wxString(m_element->GetName()));
    label->SelectAll();
    documentation->ChangeValue(m_element->m_documentation);
}

void AX_MessageGeneralPanel::SaveValues()
{
    if (!m_element)
        return;
    // The label the operation reference belongs to: the picked operation's
    // name, else the element's. Blanks around it do not count; any other
    // change of the label, or an empty label, drops the reference.
    const wxString calledName = m_picked ? m_pickedName : wxString(m_element->GetName());
    // The name to compare with has already been copied above, before SetName replaces it; read
    // later, it would match the new label every time.
    const wxString typed = label->GetValue();
    // With the name "run(x)", typing " run(x) " keeps the reference, while "run(y)" or blanks
    // alone clear it. An unchanged label with nothing picked takes neither branch, so the existing
    // reference stays.
    if (Trimmed(typed).empty() || Trimmed(typed) != Trimmed(calledName))
        m_element->SetTypeUuid(wxString(), false);
    else if (m_picked)
        m_element->SetTypeUuid(m_pickedUuid, false);
    // Stores the label as typed: the trimming serves the comparison only.
    m_element->SetName(typed, true);
    m_element->SetDocumentation(documentation->GetValue());
}

void AX_MessageGeneralPanel::OnSelectMethod(wxCommandEvent& /*event*/)
{
    MClass* classifier = ReceivingClass(m_element);
    if (!classifier)
        return;
    // No operation chosen, or one without a uuid, leaves label and earlier pick as they are, since
    // a reference needs a uuid to point to.
    MOperation* operation = AX_DialogHelper().SelectOperation(GetParent(), classifier);
    if (!operation || operation->GetUuid().empty())
        return;
    // Held until the dialog is confirmed: Cancel leaves the message as it
    // was.
    m_picked = true;
    // Uuid and name belong together: SaveValues stores the uuid only while the label still matches
    // this name.
    m_pickedUuid = operation->GetUuid();
    m_pickedName = NameFromOperation(*operation);
    label->ChangeValue(m_pickedName);
}

// --- Details page ---

wxString AX_MessageDetailsPanel::ShownTime(const wxString& stored, bool& constraint)
{
    // A leading brace alone marks a constraint; the closing one is optional.
    constraint = !stored.empty() && stored[0] == '{';
    if (!constraint)
        return stored;
    wxString text = stored;
    // Braces become blanks that the trim then removes: "{5}" turns into " 5 " and is shown as "5".
    // For "{" alone the last character is by now a blank, and the result is empty.
    text[0] = ' ';
    if (text.Last() == '}')
        text[text.length() - 1] = ' ';
    return Trimmed(text);
}

wxString AX_MessageDetailsPanel::StoredTime(const wxString& typed, bool constraint)
{
    // Without the check mark the text is stored unchanged. If it starts with a brace, the next
    // load shows it as a constraint.
    if (!constraint)
        return typed;
    // An empty constraint must be stored as "{}", or its check mark would be lost. It also has to
    // be caught before typed[0] is read.
    if (typed.empty())
        return "{}";
    // "5" becomes "{5}", while text that already starts with a brace is taken as it is, so braces
    // are not doubled.
    return typed[0] == '{' ? typed : "{" + typed + "}";
}

AX_MessageDetailsPanel::AX_MessageDetailsPanel(wxWindow* parent, AX_MessageShape* shape,
                                               MElement* element, const wxPoint& position,
                                               const wxSize& size)
    : AX_Panel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_element(element)
{
    // For a message to self the type box is created but hidden, so LoadValues and SaveValues can
    // use it without a special case.
    const bool self = m_element && m_element->GetKind() == MKind::SelfMessage;
    wxBoxSizer* column = PageColumn(this, false);
    messageType = new wxRadioBox(this, wxID_ANY, "Message type", wxDefaultPosition,
                                 wxSize(180, -1), 2, kMessageTypes, 1, wxRA_SPECIFY_COLS,
                                 wxDefaultValidator, "WFIRST");
    column->Add(messageType, 0, wxLEFT, 0);
    // A message to self has no choice of type: the gap goes with the box.
    if (self)
        messageType->Hide();
    else
        column->AddSpacer(20);
    column->Add(NewLabel(this, "Time observation:"));
    column->AddSpacer(8);
    sourceTime = NewField(this, 130);
    targetTime = NewField(this, 130);
    sourceConstraint = new wxCheckBox(this, wxID_ANY, "constraint");
    targetConstraint = new wxCheckBox(this, wxID_ANY, "constraint");
    // Four columns: label and field for the source, then the same for the target.
    auto* times = new wxFlexGridSizer(4, 5, 5);
    times->Add(NewLabel(this, "Source"), 0, wxALIGN_CENTER_VERTICAL);
    times->Add(sourceTime, 0, wxALIGN_CENTER_VERTICAL);
    times->Add(NewLabel(this, "Target"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    times->Add(targetTime, 0, wxALIGN_CENTER_VERTICAL);
    // An empty cell under each label, so that the check boxes land below their fields in the
    // second row.
    times->AddSpacer(0);
    times->Add(sourceConstraint, 0, wxLEFT, 2);
    times->AddSpacer(0);
    times->Add(targetConstraint, 0, wxLEFT, 2);
    column->Add(times);
    column->AddSpacer(25);
    lineColour = NewField(this, 90);
    // Sized to its label: at 34 x 20 the toolkit's padding hides the text.
    setColour = new wxButton(this, kSetColourId, "set", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT, wxDefaultValidator, "WLAST");
    column->Add(Row({{NewLabel(this, "Line color"), 0}, {lineColour, 8}, {setColour, 2}}));
    // Without a line there is no type or colour to set.
    messageType->Enable(m_shape != nullptr);
    lineColour->Enable(m_shape != nullptr);
    setColour->Enable(m_shape != nullptr);
    // The focus must go to a visible control, so a message to self starts in the source time.
    if (self)
        SetFocusControl(sourceTime);
    else
        SetFocusControl(messageType);
}

void AX_MessageDetailsPanel::LoadValues()
{
    if (MMessage* message = AsMessage(m_element)) {
        // Filled by ShownTime along with the text, and reused for the target once the source box
        // is set.
        bool constraint = false;
        sourceTime->ChangeValue(ShownTime(message->m_timeSource, constraint));
        sourceConstraint->SetValue(constraint);
        targetTime->ChangeValue(ShownTime(message->m_timeTarget, constraint));
        targetConstraint->SetValue(constraint);
    }
    if (m_shape) {
        // Whatever is not asynchronous is shown as a call.
        messageType->SetSelection(m_shape->GetSynchType() == AX_MessageShape::kAsynchronous
                                      ? kSendEntry
                                      : kCallEntry);
        lineColour->ChangeValue(m_shape->GetLineColourText());
    }
}

void AX_MessageDetailsPanel::SaveValues()
{
    // The times belong to the model element and are saved even when there is no shape.
    if (MMessage* message = AsMessage(m_element)) {
        message->m_timeSource =
            StoredTime(sourceTime->GetValue(), sourceConstraint->GetValue());
        message->m_timeTarget =
            StoredTime(targetTime->GetValue(), targetConstraint->GetValue());
    }
    if (!m_shape)
        return;
    // Run on every confirmation, also when the type did not change: a call
    // gets its arrow level and its activation at the source end again.
    if (messageType->GetSelection() == kSendEntry) {
        // A shape with linked messages is turned back to synchronous and the user is told. The
        // method does not return here, so the colour is still saved.
        if (m_shape->CanBeAsynchronous()) {
            m_shape->SetAsynchronous();
        } else {
            m_shape->SetSynchronous();
            Prompt().MessageBox("Cannot set to asynchronous! Message has linked messages.",
                                "Not allowed", wxOK);
        }
    } else {
        m_shape->SetSynchronous();
        // First the arrow is made level by taking over the height of the source end, then the
        // activation is moved there. The second step reads the first one's result, so the order
        // matters.
        m_shape->m_targetY = m_shape->m_sourceY;
        m_shape->GetActivation().m_y = m_shape->m_targetY;
    }
    m_shape->SetLineColourText(lineColour->GetValue());
    // Applies the shape's own style again, after the new colour text has been set.
    m_shape->ApplyStyle(m_shape->GetStyle());
}

void AX_MessageDetailsPanel::OnSetColour(wxCommandEvent& /*event*/)
{
    ChooseColourForText(this, lineColour);
}

// --- the dialog ---

int AX_MessageDialog::s_rememberedPage = 0;

AX_MessageDialog::AX_MessageDialog(wxWindow* parent, const wxString& title,
                                   AX_MessageShape* shape, MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(440, 400),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_shape(shape),
      m_element(element)
{
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxSize(400, 360), 0,
                                "notebook");
    // Both pages get the same initial size, a little lower than the notebook.
    const wxSize pageSize(400, 340);
    m_general = new AX_MessageGeneralPanel(m_notebook, m_element, wxDefaultPosition, pageSize);
    // Return messages get the general relationship page, as the type and time fields are not
    // offered for them. m_details can therefore hold either class of page.
    if (m_element && m_element->GetKind() == MKind::ReturnMessage)
        m_details = new AX_RelationshipDetailsPanel(m_notebook, m_shape, m_element,
                                                    wxDefaultPosition, pageSize);
    else
        m_details = new AX_MessageDetailsPanel(m_notebook, m_shape, m_element,
                                               wxDefaultPosition, pageSize);
    m_notebook->AddPage(m_general, "General");
    m_notebook->AddPage(m_details, "Details");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(440, 400));
    // Passes the address of the static page number, so it can be updated after the constructor has
    // returned.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

AX_MessageDetailsPanel* AX_MessageDialog::GetDetailsPage() const
{
    // Null for a return message, whose details page is of another class; callers have to test the
    // result.
    return dynamic_cast<AX_MessageDetailsPanel*>(m_details);
}

bool AX_MessageDialog::TransferDataToWindow()
{
    // wxWidgets calls this when the dialog is initialised. Values come first, then the focus.
    m_general->LoadValues();
    m_details->LoadValues();
    // On the General page the label gets the focus, ready for typing. A remembered index beyond
    // the last page is skipped and leaves the focus alone.
    if (s_rememberedPage == 0)
        m_general->label->SetFocus();
    else if (s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

bool AX_MessageDialog::TransferDataFromWindow()
{
    // The pages write separate fields, and neither can refuse: the result is true in every case,
    // so no input keeps the dialog open from here.
    m_general->SaveValues();
    m_details->SaveValues();
    return true;
}

int AX_MessageDialog::RememberedPage()
{
    return s_rememberedPage;
}

void AX_MessageDialog::SetRememberedPage(int index)
{
    // Affects dialogs built afterwards, whose constructor hands the number to
    // FinishNotebookDialog.
    s_rememberedPage = index;
}
