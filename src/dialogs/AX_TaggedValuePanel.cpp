/*
 * Supplies the tagged-value side of the generic record list: how records are read from the
 * element, put back, created, edited and cloned. Reading lends pointers into the element's own
 * list, while adding takes over a copy. Clearing the element's list therefore ends the use of
 * pointers lent before.
 */
#include "dialogs/AX_TaggedValuePanel.h"

#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/ModalRun.h"
#include "model/MElement.h"
#include "reverse/MemberTextParser.h"

wxIMPLEMENT_CLASS(AX_TaggedValuePanel, AX_ListPanel);

AX_TaggedValuePanel::AX_TaggedValuePanel(wxWindow* parent, MElement* element,
                                         const wxPoint& position, const wxSize& size)
    : AX_RecordListPanel(parent, element, position, size, kListId, "Tagged value", true)
{
}

std::vector<const MTaggedValue*> AX_TaggedValuePanel::ElementItems() const
{
    std::vector<const MTaggedValue*> items;
    for (const auto& entry : GetElement()->m_taggedValues)
        items.push_back(entry.item.get());
    return items;
}

bool AX_TaggedValuePanel::RemoveElementItems()
{
    GetElement()->m_taggedValues.clear();
    return true;
}

// Takes ownership of the copy in both branches: a nameless one is deleted here, any other is
// passed on to the element.
void AX_TaggedValuePanel::AddElementItem(MTaggedValue* copy)
{
    if (copy->GetName().empty()) {
        delete copy;
        return;
    }
    GetElement()->AddTaggedValue(copy);
}

// Names are collected from the rows, not from the element, so rows added or renamed but not yet
// saved count too.
MTaggedValue* AX_TaggedValuePanel::NewRecord() const
{
    std::vector<wxString> names;
    for (long row = 0; row < GetList()->GetItemCount(); ++row)
        if (const MTaggedValue* record = RecordAt(row))
            names.push_back(record->GetName());
    return new MTaggedValue(NextNumberedName("newtag", names), wxString());
}

int AX_TaggedValuePanel::RunItemDialog(MTaggedValue& working)
{
    AX_TaggedSingleDialog dialog(GetParent(), "Tagged value", &working, GetElement(), true);
    return RunModal(dialog);
}

bool AX_TaggedValuePanel::ParseRow(const wxString& text, MTaggedValue& record) const
{
    return ParseTaggedValueText(text, &record);
}

// The suffix keeps the clone apart from its source, "author" giving "author_copy"; under an equal
// name the two would merge on saving.
MTaggedValue* AX_TaggedValuePanel::CloneRecord(const MTaggedValue& record) const
{
    return new MTaggedValue(record.GetName() + "_copy", record.GetValue());
}
