/*
 * Runs the two member pages of the class dialog from one base, which a flag points at either the
 * operations or the attributes of the class. MemberList picks the list behind the page, and when
 * it returns null both LoadValues and SaveValues do nothing. Those two also carry the
 * compartment's visibility between the shape and the check box. The operations page adds a change
 * list: edits, typed rows and deletions go through RecordOperationChange, where the last action on
 * an operation replaces the earlier ones.
 */
#include "dialogs/AX_ClassMemberPanels.h"

#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/ShapeServices.h"

#include <wx/checkbox.h>
#include <wx/layout.h>

wxIMPLEMENT_CLASS(AX_ClassAttributesPanel, AX_ListPanel);
wxIMPLEMENT_CLASS(AX_ClassOperationsPanel, AX_ListPanel);

namespace {

constexpr int kJava = 2;

bool IsClassOrInterface(const MElement* element)
{
    return element && (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface);
}

} // namespace

void RecordOperationChange(std::vector<wxString>& changes, const MElement& operation,
                           bool deleted)
{
    const wxString uuid = operation.GetUuid();
    wxString entry;
    if (deleted) {
        entry = "D" + uuid + "???";
    } else {
        // The one-line text without its visibility sign and the blank after it.
        wxString text = operation.GetDisplayText(false).Mid(2);
        text.Trim(true).Trim(false);
        entry = "U" + uuid + text;
    }
    // Mid(1) skips the leading letter, so "U" and "D" entries of one operation both match. The
    // length test ensures that a whole uuid can fit behind that letter.
    for (wxString& change : changes)
        if (change.length() > uuid.length() && change.Mid(1, uuid.length()) == uuid) {
            change = entry;
            return;
        }
    changes.push_back(entry);
}

AX_ClassMembersPanel::AX_ClassMembersPanel(wxWindow* parent, AX_ElementShape* shape,
                                           MClass* element, bool operations, const wxSize& size)
    : AX_MemberListPanel(parent, element,
                         operations ? AX_ClassOperationsPanel::kListId
                                    : AX_ClassAttributesPanel::kListId,
                         operations ? "Operations" : "Attributes",
                         operations ? MKind::Operation : MKind::Attribute, size),
      m_shape(shape),
      m_class(element),
      m_operations(operations)
{
    visible = new wxCheckBox(this, wxID_ANY, "Visible", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, m_shape ? "WFIRST" : "check");
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 5);
    c->top.SameAs(this, wxTop, 20);
    c->width.AsIs();
    c->height.AsIs();
    visible->SetConstraints(c);
    // Without a shape there is no compartment to show or hide, so the box stays disabled.
    visible->Enable(m_shape != nullptr);
    // The list stands below the box; without a shape it is the first stop.
    GetList()->SetName(m_shape ? "list" : "WFIRST");
    c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 5);
    c->top.Below(visible, 10);
    c->right.SameAs(this, wxRight, 5);
    c->bottom.SameAs(this, wxBottom, ButtonRowHeight());
    PlaceList(c);
}

ElementList* AX_ClassMembersPanel::MemberList() const
{
    if (!IsClassOrInterface(m_class))
        return nullptr;
    return m_operations ? &m_class->m_operations : &m_class->m_attributes;
}

void AX_ClassMembersPanel::LoadValues()
{
    if (!MemberList())
        return;
    AX_MemberListPanel::LoadValues();
    if (m_shape)
        visible->SetValue(m_operations ? m_shape->m_operationsVisible
                                       : m_shape->m_attributesVisible);
}

void AX_ClassMembersPanel::SaveValues()
{
    if (!MemberList())
        return;
    AX_MemberListPanel::SaveValues();
    // The members are already saved here; without a shape only the visibility has nowhere to go.
    if (!m_shape)
        return;
    (m_operations ? m_shape->m_operationsVisible : m_shape->m_attributesVisible) =
        visible->GetValue();
}

AX_ClassAttributesPanel::AX_ClassAttributesPanel(wxWindow* parent, AX_ElementShape* shape,
                                                 MClass* element, const wxSize& size)
    : AX_ClassMembersPanel(parent, shape, element, false, size)
{
}

AX_ClassOperationsPanel::AX_ClassOperationsPanel(wxWindow* parent,
                                                 std::vector<wxString>* changes,
                                                 AX_ElementShape* shape, MClass* element,
                                                 const wxSize& size)
    : AX_ClassMembersPanel(parent, shape, element, true, size), m_changes(changes)
{
}

MElement* AX_ClassOperationsPanel::NewRecord() const
{
    MElement* operation = AX_MemberListPanel::NewRecord();
    // Java methods are virtual unless declared otherwise.
    int language = m_class ? m_class->m_codeLanguage : 0;
    // The class's own language wins, and 0 falls back to the model manager's. A class with 0 under
    // a manager with 2 gets a polymorphic operation; a class with 1 under the same manager does
    // not.
    if (language == 0)
        if (const AX_ModelManager* manager = ShapeModelManager())
            language = manager->GetCodeLanguage();
    if (language == kJava)
        operation->m_isPolymorphic = true;
    return operation;
}

void AX_ClassOperationsPanel::AfterEdit(const MElement& /*before*/, const MElement& after)
{
    if (m_changes)
        RecordOperationChange(*m_changes, after, false);
}

bool AX_ClassOperationsPanel::ParseRow(const wxString& text, MElement& record) const
{
    if (!AX_MemberListPanel::ParseRow(text, record))
        return false;
    // Recorded only after the text has parsed, so rejected input leaves the change list as it was.
    if (m_changes)
        RecordOperationChange(*m_changes, record, false);
    return true;
}

void AX_ClassOperationsPanel::BeforeDelete(const MElement& record)
{
    // Must happen before the row goes, because the entry is built from the record's uuid.
    if (m_changes)
        RecordOperationChange(*m_changes, record, true);
}
