#include "dialogs/AX_RecordListPanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/ListPanelAccelerators.h"
#include "model/MElement.h"
#include "model/MTaggedValue.h"
#include "platform/Prompt.h"

#include <wx/button.h>
#include <wx/layout.h>

#include <algorithm>

namespace {

// Room under the list for the button row.
constexpr int kListTop = 20;
constexpr int kListBottom = 44;
constexpr int kButtonGap = 8;
// The list's one column spans the page less this.
constexpr int kColumnMargin = 22;
// A page made without a size starts at this one until its notebook sizes it.
// At the toolkit's default size the list would be laid out far below the
// room its scroll bars need, and the toolkit would complain when it first
// places it; this start stays below every property page's own size, so the
// dialogs keep theirs.
constexpr int kStartWidth = 200;
constexpr int kStartHeight = 160;

wxSize StartSize(const wxSize& size)
{
    return wxSize(size.x > 0 ? size.x : kStartWidth, size.y > 0 ? size.y : kStartHeight);
}

} // namespace

template <typename Record>
AX_RecordListPanel<Record>::AX_RecordListPanel(wxWindow* parent, MElement* element,
                                               const wxPoint& position, const wxSize& size,
                                               int listId, const wxString& heading,
                                               bool shiftAndClone)
    : AX_ListPanel(parent, wxID_ANY, position, StartSize(size), wxTAB_TRAVERSAL),
      m_element(element), m_shiftAndClone(shiftAndClone)
{
    // The list starts where the constraints below put it, so that it is never
    // placed smaller than its scroll bars.
    const wxSize page = GetClientSize();
    m_list = new AX_ListCtrl(this, listId, heading, wxPoint(kSideMargin, kListTop),
                             wxSize(page.x - 2 * kSideMargin, page.y - kListTop - kListBottom),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxSUNKEN_BORDER);
    m_list->SetName("WFIRST");
    m_list->CreateButtons(this, m_new, m_edit, m_delete, m_shift, m_clone);
    PlaceList(kListBottom);
    if (m_shiftAndClone) {
        m_clone->SetName("WLAST");
    } else {
        m_delete->SetName("WLAST");
        for (wxButton* button : {m_shift, m_clone}) {
            button->Enable(false);
            button->Hide();
        }
    }

    Bind(wxEVT_BUTTON, &AX_RecordListPanel::OnNew, this, kListNew);
    Bind(wxEVT_BUTTON, &AX_RecordListPanel::OnEdit, this, kListEdit);
    Bind(wxEVT_BUTTON, &AX_RecordListPanel::OnDelete, this, kListDelete);
    Bind(wxEVT_BUTTON, &AX_RecordListPanel::OnShift, this, kListShift);
    if (m_shiftAndClone)
        Bind(wxEVT_BUTTON, &AX_RecordListPanel::OnClone, this, kListClone);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &AX_RecordListPanel::OnItemActivated, this, listId);
    Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &AX_RecordListPanel::OnBeginLabelEdit, this, listId);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &AX_RecordListPanel::OnEndLabelEdit, this, listId);
    Bind(wxEVT_UPDATE_UI, &AX_RecordListPanel::OnUpdateButtons, this, kListEdit, kListClone);
    SetAutoLayout(true);
    Layout();
}

template <typename Record>
void AX_RecordListPanel<Record>::PlaceList(int room)
{
    // Where the toolkit's buttons are taller than the design, the list leaves
    // them the room they need.
    const int bottom = std::max(room, ButtonRowHeight() + 4);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, kSideMargin);
    c->top.SameAs(this, wxTop, kListTop);
    c->right.SameAs(this, wxRight, kSideMargin);
    c->bottom.SameAs(this, wxBottom, bottom);
    m_list->SetConstraints(c);
}

template <typename Record>
int AX_RecordListPanel<Record>::ButtonRowHeight() const
{
    return kButtonGap + m_new->GetSize().y;
}

template <typename Record>
void AX_RecordListPanel<Record>::SetRoomBelowList(int room)
{
    PlaceList(room);
    for (wxButton* button : {m_new, m_edit, m_delete, m_shift, m_clone})
        if (button->GetName() == "WLAST")
            button->SetName(wxASCII_STR(wxButtonNameStr));
}

template <typename Record>
AX_RecordListPanel<Record>::~AX_RecordListPanel()
{
    // The rows point into the records: empty the list before they go.
    if (m_list)
        m_list->DeleteAllItems();
    m_records.clear();
}

template <typename Record>
Record* AX_RecordListPanel<Record>::Adopt(Record* record)
{
    m_records.emplace_back(record);
    return record;
}

template <typename Record>
void AX_RecordListPanel<Record>::Drop(Record* record)
{
    std::erase_if(m_records, [record](const std::unique_ptr<Record>& owned) {
        return owned.get() == record;
    });
}

template <typename Record>
Record* AX_RecordListPanel<Record>::RecordAt(long row) const
{
    if (row < 0 || row >= m_list->GetItemCount())
        return nullptr;
    return reinterpret_cast<Record*>(m_list->GetItemData(row));
}

template <typename Record>
std::vector<const Record*> AX_RecordListPanel<Record>::Records() const
{
    std::vector<const Record*> records;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        records.push_back(RecordAt(row));
    return records;
}

template <typename Record>
void AX_RecordListPanel<Record>::ClearRows()
{
    m_list->DeleteAllItems();
    m_records.clear();
}

template <typename Record>
void AX_RecordListPanel<Record>::OnSize(wxSizeEvent& event)
{
    m_list->SetColumnWidth(0, std::max(0, event.GetSize().x - kColumnMargin));
    Layout();
    event.Skip();
}

template <typename Record>
void AX_RecordListPanel<Record>::LoadValues()
{
    if (!HasItemsOwner())
        return;
    ClearRows();
    for (const Record* item : ElementItems()) {
        Record* record = Adopt(CopyRecord(*item));
        m_list->InsertItemData(m_list->GetItemCount(), RowText(*record), record);
    }
    m_list->SelectItem(0);
    if (SortsRows()) {
        // The selected row stays selected wherever the sort puts it.
        Record* selected = RecordAt(m_list->GetSelectedRow());
        m_list->SortItems(AX_ListCtrl::CompareByName, 0);
        if (selected)
            m_list->SelectItem(m_list->FindItem(-1, reinterpret_cast<wxUIntPtr>(selected)));
    }
}

template <typename Record>
void AX_RecordListPanel<Record>::SaveValues()
{
    if (!HasItemsOwner() || !RemoveElementItems())
        return;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        if (const Record* record = RecordAt(row))
            AddElementItem(CopyRecord(*record));
    AfterSave();
}

template <typename Record>
bool AX_RecordListPanel<Record>::EditSelected()
{
    const long row = m_list->GetSelectedRow();
    Record* record = RecordAt(row);
    if (!record)
        return true;
    const std::unique_ptr<Record> working(CopyRecord(*record));
    const std::unique_ptr<Record> before(CopyRecord(*record));
    if (RunItemDialog(*working) == kDialogCancel)
        return false;
    AssignRecord(*record, *working);
    m_list->SetItemText(row, RowText(*record));
    m_list->Refresh();
    AfterEdit(*before, *record);
    return true;
}

template <typename Record>
void AX_RecordListPanel<Record>::OnNew(wxCommandEvent& /*event*/)
{
    if (!RowsEditable())
        return;
    const long selected = m_list->GetSelectedRow();
    const long index = selected >= 0 ? selected + 1 : m_list->GetItemCount();
    Record* record = Adopt(NewRecord());
    const long row = m_list->InsertItemData(index, RowText(*record), record);
    if (row < 0) {
        Drop(record);
        return;
    }
    m_list->SelectItem(row);
    AfterRowAdded();
    // A new row the user cancels goes again at once, without a question.
    if (EditsNewRows() && !EditSelected())
        DeleteSelected(false);
}

template <typename Record>
void AX_RecordListPanel<Record>::OnEdit(wxCommandEvent& /*event*/)
{
    if (RowsEditable())
        EditSelected();
}

template <typename Record>
void AX_RecordListPanel<Record>::DeleteSelected(bool ask)
{
    const long row = m_list->GetSelectedRow();
    Record* record = RecordAt(row);
    if (!record)
        return;
    if (ask) {
        wxString title;
        const wxString question = DeleteQuestion(*record, title);
        if (!question.empty() &&
            Prompt().MessageBox(question, title, wxYES_NO | wxCANCEL | wxICON_QUESTION) != wxYES)
            return;
    }
    BeforeDelete(*record);
    m_list->DeleteItem(row);
    Drop(record);
    m_list->SelectItem(row > 0 ? row - 1 : 0);
}

template <typename Record>
void AX_RecordListPanel<Record>::OnDelete(wxCommandEvent& /*event*/)
{
    if (RowsEditable())
        DeleteSelected(true);
}

template <typename Record>
void AX_RecordListPanel<Record>::OnShift(wxCommandEvent& /*event*/)
{
    if (RowsEditable())
        m_list->ShiftSelected();
}

template <typename Record>
void AX_RecordListPanel<Record>::OnClone(wxCommandEvent& /*event*/)
{
    const long row = m_list->GetSelectedRow();
    const Record* record = RecordAt(row);
    if (!record || !RowsEditable())
        return;
    Record* copy = CloneRecord(*record);
    if (!copy)
        return;
    Adopt(copy);
    const long inserted = m_list->InsertItemData(row + 1, RowText(*copy), copy);
    if (inserted < 0) {
        Drop(copy);
        return;
    }
    m_list->SelectItem(inserted);
    AfterRowAdded();
}

template <typename Record>
void AX_RecordListPanel<Record>::OnItemActivated(wxListEvent& /*event*/)
{
    EditSelected();
}

template <typename Record>
void AX_RecordListPanel<Record>::OnBeginLabelEdit(wxListEvent& event)
{
    // Delete, Insert, Enter and Escape belong to the edit field meanwhile.
    SetListPanelAccelerators(this, false);
    event.Skip();
}

template <typename Record>
void AX_RecordListPanel<Record>::OnEndLabelEdit(wxListEvent& event)
{
    SetListPanelAccelerators(this, true);
    // A cancelled edit keeps the record as it was: its label shows line
    // breaks as ";" and parsing it back would store them so.
    if (Record* record = RecordAt(event.GetIndex()); record && !event.IsEditCancelled()) {
        const std::unique_ptr<Record> before(CopyRecord(*record));
        if (ParseRow(event.GetLabel(), *record)) {
            AfterLabelEdit(*before, *record);
            RelabelRows();
            m_list->Refresh();
        }
    }
    // The label shown is always the one made from the record.
    event.Veto();
}

template <typename Record>
void AX_RecordListPanel<Record>::OnUpdateButtons(wxUpdateUIEvent& event)
{
    if (!RowsEditable()) {
        for (wxButton* button : {m_edit, m_delete, m_shift, m_clone})
            button->Enable(false);
        event.Enable(false);
        return;
    }
    const bool selected = m_list->GetSelectedRow() >= 0;
    // The later buttons take their state before the rule picks the last
    // usable one for "WLAST"; hidden buttons stay off.
    m_edit->Enable(selected);
    m_delete->Enable(selected);
    if (m_shiftAndClone) {
        m_shift->Enable(selected);
        m_clone->Enable(selected);
    } else if (event.GetId() == kListShift || event.GetId() == kListClone) {
        event.Enable(false);
        return;
    }
    m_list->UpdateButtons(this, event);
}

template class AX_RecordListPanel<MTaggedValue>;
template class AX_RecordListPanel<MElement>;
template class AX_RecordListPanel<wxString>;
