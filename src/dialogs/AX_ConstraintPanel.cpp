/*
 * Connects an element's constraints to the generic record list. ElementItems lends out plain
 * pointers that the element still owns, while saving clears the element's list and hands copies
 * back through AddElementItem. New, edited and typed rows are all MConstraint objects passed
 * around as MElement, hence the casts.
 */
#include "dialogs/AX_ConstraintPanel.h"

#include "dialogs/AX_ConstraintSingleDialog.h"
#include "dialogs/ModalRun.h"
#include "model/MConstraint.h"
#include "reverse/MemberTextParser.h"

wxIMPLEMENT_CLASS(AX_ConstraintPanel, AX_ListPanel);

AX_ConstraintPanel::AX_ConstraintPanel(wxWindow* parent, MElement* element,
                                       const wxPoint& position, const wxSize& size)
    : AX_RecordListPanel(parent, element, position, size, kListId, "Constraint", true)
{
}

std::vector<const MElement*> AX_ConstraintPanel::ElementItems() const
{
    std::vector<const MElement*> items;
    for (const auto& entry : GetElement()->m_constraints)
        items.push_back(entry.item.get());
    return items;
}

bool AX_ConstraintPanel::RemoveElementItems()
{
    GetElement()->m_constraints.clear();
    return true;
}

void AX_ConstraintPanel::AddElementItem(MElement* copy)
{
    // The copy belongs to this method: it either passes to the element or is deleted here, so a
    // dropped row does not leak.
    auto* constraint = dynamic_cast<MConstraint*>(copy);
    if (!constraint || constraint->m_valueText.empty()) {
        delete copy;
        return;
    }
    GetElement()->AddConstraint(constraint);
}

MElement* AX_ConstraintPanel::NewRecord() const
{
    return new MConstraint("expression");
}

int AX_ConstraintPanel::RunItemDialog(MElement& working)
{
    AX_ConstraintSingleDialog dialog(GetParent(), dynamic_cast<MConstraint*>(&working),
                                     GetElement());
    return RunModal(dialog);
}

bool AX_ConstraintPanel::ParseRow(const wxString& text, MElement& record) const
{
    return ParseConstraintText(text, dynamic_cast<MConstraint*>(&record));
}

MElement* AX_ConstraintPanel::CloneRecord(const MElement& record) const
{
    MElement* copy = record.Clone();
    // Clone may carry over the identity of the source, so the duplicate gets its own uuid.
    copy->NewUuid();
    copy->SetName(record.GetName() + "_copy", true);
    return copy;
}
