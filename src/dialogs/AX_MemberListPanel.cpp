/*
 * Supplies the member-specific steps for a list page whose rows hold copies of an element's
 * attributes, operations or parameters. New, cloned and edited rows stay copies until the
 * element's list is rewritten: RemoveElementItems empties it, then AddElementItem puts in one copy
 * at a time. The first records which uuids were registered in the model and the second reads that
 * record, so they must run in this order.
 */
#include "dialogs/AX_MemberListPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "model/MAttribute.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "reverse/MemberTextParser.h"

#include <wx/button.h>
#include <wx/layout.h>

#include <algorithm>

namespace {

// Whether the model's maps hold this very element under its uuid.
bool IsRegistered(const MElement* element)
{
    const MModel* model = MModel::Current();
    // The comparison is by address: a copy shares its original's uuid but is not the object in the
    // maps, so it gives false.
    return element && model && !element->m_uuid.empty() &&
           model->FindElement(element->m_uuid) == element;
}

} // namespace

AX_MemberListPanel::AX_MemberListPanel(wxWindow* parent, MElement* element, int listId,
                                       const wxString& heading, MElementKind memberKind,
                                       const wxSize& size)
    : AX_RecordListPanel<MElement>(parent, element, wxDefaultPosition, size, listId, heading,
                                   true),
      m_memberKind(memberKind)
{
}

wxString AX_MemberListPanel::NewMemberOwner() const
{
    return GetElement() ? GetElement()->GetUuid() : wxString();
}

std::vector<const MElement*> AX_MemberListPanel::ElementItems() const
{
    // The pointers are borrowed from the element's list and dangle once RemoveElementItems clears
    // it.
    std::vector<const MElement*> items;
    if (const ElementList* list = MemberList())
        for (const auto& member : *list)
            if (member)
                items.push_back(member.get());
    return items;
}

MElement* AX_MemberListPanel::CopyRecord(const MElement& record) const
{
    // The copy keeps the member's uuid; none is drawn for it meanwhile.
    AutoUuidOff off;
    return record.Clone();
}

void AX_MemberListPanel::AssignRecord(MElement& target, const MElement& source) const
{
    // The member dialog offers no direction: a parameter keeps its own.
    auto* parameter = dynamic_cast<MParameter*>(&target);
    const unsigned char direction = parameter ? parameter->m_direction : 0;
    target.Assign(source);
    if (parameter)
        parameter->m_direction = direction;
}

bool AX_MemberListPanel::RemoveElementItems()
{
    ElementList* list = MemberList();
    if (!list)
        return false;
    MModel* model = MModel::Current();
    m_registered.clear();
    m_ownerRegistered = IsRegistered(GetElement());
    // Each registered member leaves the maps, and its uuid is noted, while it still exists;
    // clearing the list destroys it. The model cannot be null past the test, since IsRegistered is
    // false without one.
    for (const auto& member : *list) {
        if (!IsRegistered(member.get()))
            continue;
        m_registered.insert(member->GetUuid());
        model->UnregisterElement(member.get());
    }
    list->clear();
    return true;
}

// Takes ownership of the copy and deletes it when there is no list to hold it. A copy is
// registered if its uuid was registered before or if the owner is, so a new member with a fresh
// uuid enters the maps only through a registered owner.
void AX_MemberListPanel::AddElementItem(MElement* copy)
{
    ElementList* list = MemberList();
    if (!list || !copy) {
        delete copy;
        return;
    }
    list->emplace_back(copy);
    MModel* model = MModel::Current();
    if (model && !copy->m_uuid.empty() &&
        (m_ownerRegistered || m_registered.count(copy->GetUuid()) != 0))
        model->RegisterElement(copy);
}

MElement* AX_MemberListPanel::NewRecord() const
{
    // The number comes from the rows, not from the element's list, so rows not yet saved count:
    // "newattr1" and "newattr4" lead to "newattr5".
    const wxString name = MakeUniqueItemName(GetList(), NewMemberBase());
    MElement* member = nullptr;
    switch (m_memberKind) {
    case MKind::Attribute: member = new MAttribute(name); break;
    case MKind::Operation: member = new MOperation(name); break;
    default: member = new MParameter(name); break;
    }
    member->NewUuid();
    member->m_ownerUuid = NewMemberOwner();
    return member;
}

int AX_MemberListPanel::RunItemDialog(MElement& working)
{
    return AX_DialogHelper().EditSubElementProperties(GetParent(), &working, wxString())
               ? kDialogOK
               : kDialogCancel;
}

bool AX_MemberListPanel::ParseRow(const wxString& text, MElement& record) const
{
    // The record's actual type picks the parser, not m_memberKind; a record of none of the three
    // types is refused.
    if (auto* attribute = dynamic_cast<MAttribute*>(&record))
        return ParseAttributeText(text, attribute);
    if (auto* operation = dynamic_cast<MOperation*>(&record))
        return ParseOperationText(text, operation);
    if (auto* parameter = dynamic_cast<MParameter*>(&record))
        return ParseParameterText(text, parameter);
    return false;
}

MElement* AX_MemberListPanel::CloneRecord(const MElement& record) const
{
    const wxString name = record.GetName() + "_copy";
    MElement* copy = CopyRecord(record);
    copy->SetName(name, true);
    // CopyRecord kept the original's uuid, so the clone needs its own before it can stand beside
    // the original.
    copy->NewUuid();
    copy->m_ownerUuid = NewMemberOwner();
    // The copy's parameters are parameters of another operation.
    if (copy->GetKind() == MKind::Operation && GetElement())
        GetElement()->AdoptList(copy->m_parameters, true, false, nullptr);
    return copy;
}

wxString AX_MemberListPanel::DeleteQuestion(const MElement& record, wxString& title) const
{
    title = "Delete " + record.GetKindName();
    return "Are you sure you want to delete  " + record.GetName() + "\nDelete it?";
}

int AX_MemberListPanel::ButtonRowHeight() const
{
    const wxWindow* button = FindWindow(kListNew);
    // The 8 is the gap CreateButtons leaves under the list, and 4 stays free below the buttons. A
    // button 30 high needs 42 and gets the minimum of 44; one 36 high gets 48. Before the buttons
    // exist, a height of 22 is assumed.
    return std::max(44, 8 + (button ? button->GetSize().y : 22) + 4);
}

void AX_MemberListPanel::PlaceList(wxLayoutConstraints* constraints)
{
    GetList()->SetConstraints(constraints);
    // The buttons are constrained to the list, so the page is laid out again to bring them along.
    Layout();
}
