/*
 * Shows objects as rows of a one-column list, each row carrying a raw pointer as its item data,
 * and runs the row of buttons below it. Rows with data come in through InsertItemData, and
 * CreateButtons builds the buttons; UpdateButtons later finds them again by id under the page, so
 * the ids in the button table tie the two together. Nothing here frees the pointers, and the casts
 * that read them back check no type, so a list must hold the kind of object that the method called
 * on it expects.
 */
#include "dialogs/AX_ListCtrl.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_Panel.h"
#include "model/MElement.h"
#include "model/MTaggedValue.h"

#include <wx/button.h>
#include <wx/layout.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_CLASS(AX_ListCtrl, wxListCtrl);

namespace {

// The mark is a window name, so the buttons themselves hold the state and UpdateButtons needs no
// member for it.
const wxString kLast = "WLAST";

struct ButtonRow
{
    int id;
    const char* label;
    int width;
};

// Left to right under the list.
const ButtonRow kButtons[] = {
    {kListNew, "new", 38}, {kListEdit, "edit", 38}, {kListDelete, "delete", 44},
    {kListShift, "shift", 38}, {kListClone, "clone", 40},
};

wxButton* FindButton(wxWindow* page, int id)
{
    return dynamic_cast<wxButton*>(FindIdUnder(page, id));
}

} // namespace

AX_ListCtrl::AX_ListCtrl(wxWindow* parent, wxWindowID id, const wxString& heading,
                         const wxPoint& position, const wxSize& size, long style)
    : wxListCtrl(parent, id, position, size, style, wxDefaultValidator, "wxListCtrl")
{
    ClearAll();
    InsertColumn(0, heading, wxLIST_FORMAT_LEFT);
    SetColumnWidth(0, 100);
}

bool AX_ListCtrl::EditSelected()
{
    auto* page = dynamic_cast<AX_ListPanel*>(GetParent());
    return page && page->EditSelected();
}

void AX_ListCtrl::CreateButtons(wxWindow* page, wxButton*& newButton, wxButton*& editButton,
                                wxButton*& deleteButton, wxButton*& shiftButton,
                                wxButton*& cloneButton)
{
    if (!page)
        return;
    // Pointers to the caller's variables in the order of kButtons, so table entry i fills out[i];
    // the two must keep the same order and length.
    wxButton** out[] = {&newButton, &editButton, &deleteButton, &shiftButton, &cloneButton};
    wxWindow* previous = nullptr;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonRow& row = kButtons[i];
        // Never smaller than the toolkit needs to show the label.
        auto* button = new wxButton(page, row.id, row.label, wxPoint(0, 0));
        const wxSize best = button->GetBestSize();
        button->SetSize(std::max(row.width, best.x), std::max(22, best.y));
        auto* c = new wxLayoutConstraints;
        // The first button hangs from the list, the others from their left neighbour with their
        // tops on the first one, so a layout of the page moves the whole row along with the list.
        if (previous) {
            c->left.RightOf(previous, 5);
            c->top.SameAs(out[0][0], wxTop);
        } else {
            c->left.SameAs(this, wxLeft, 5);
            c->top.Below(this, 8);
        }
        c->width.AsIs();
        c->height.AsIs();
        button->SetConstraints(c);
        *out[i] = button;
        previous = button;
    }
}

long AX_ListCtrl::InsertItemData(long index, const wxString& label, void* data)
{
    const long row = InsertItem(index, label);
    // The data goes to the row InsertItem returned, which in a sorted list need not be the index
    // asked for.
    if (row >= 0)
        SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(data));
    return row;
}

void AX_ListCtrl::SelectItem(long index)
{
    if (index >= 0 && index < GetItemCount())
        SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

long AX_ListCtrl::GetSelectedRow() const
{
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Deletes the row and inserts it again with the same label and pointer. The target is compared
// with the count after the deletion: of three rows, row 1 aims at 2, which equals the new count
// and appends, while row 2 aims at 3 and wraps to 0.
void AX_ListCtrl::ShiftSelected()
{
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    const wxString label = GetItemText(row);
    void* data = reinterpret_cast<void*>(GetItemData(row));
    DeleteItem(row);
    long target = row + 1;
    if (target > GetItemCount())
        target = 0;
    const long inserted = InsertItem(target, label);
    if (inserted < 0)
        return;
    SetItemPtrData(inserted, reinterpret_cast<wxUIntPtr>(data));
    SelectItem(inserted);
}

void AX_ListCtrl::RelabelItems()
{
    for (long row = 0; row < GetItemCount(); ++row)
        if (const auto* element = reinterpret_cast<const MElement*>(GetItemData(row)))
            SetItemText(row, element->GetDisplayText(false));
    Refresh();
}

void AX_ListCtrl::RelabelTaggedValues()
{
    for (long row = 0; row < GetItemCount(); ++row)
        if (const auto* tag = reinterpret_cast<const MTaggedValue*>(GetItemData(row)))
            SetItemText(row, tag->GetText(false));
    Refresh();
}

int wxCALLBACK AX_ListCtrl::CompareByName(wxIntPtr first, wxIntPtr second, wxIntPtr /*unused*/)
{
    const auto* a = reinterpret_cast<const MElement*>(first);
    const auto* b = reinterpret_cast<const MElement*>(second);
    // A missing element counts as 1 and a present one as 0, so null against an element gives 1
    // (after it) and two nulls give 0.
    if (!a || !b)
        return (a ? 0 : 1) - (b ? 0 : 1);
    const std::string left = a->GetName().utf8_string();
    const std::string right = b->GetName().utf8_string();
    return left < right ? -1 : (right < left ? 1 : 0);
}

void AX_ListCtrl::UpdateButtons(wxWindow* page, wxUpdateUIEvent& event)
{
    if (!page)
        return;
    const bool selected = GetSelectedRow() >= 0;
    event.Enable(selected);
    wxButton* newButton = FindButton(page, kListNew);
    wxButton* deleteButton = FindButton(page, kListDelete);
    wxButton* shiftButton = FindButton(page, kListShift);
    wxButton* cloneButton = FindButton(page, kListClone);
    if (!newButton || !deleteButton || !shiftButton || !cloneButton)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    wxButton* later[] = {deleteButton, shiftButton, cloneButton};
    if (!selected) {
        // Update events keep coming while nothing changes. When none of the three buttons has the
        // mark, there is nothing to move and the focus is left alone.
        bool named = false;
        for (wxButton* button : later)
            named = named || button->GetName() == kLast;
        if (!named)
            return;
        for (wxButton* button : later)
            button->SetName(wxString());
        newButton->SetName(kLast);
        for (wxButton* button : later)
            if (focus == button)
                newButton->SetFocus();
        return;
    }
    // The mark still on "new" means that a selection has appeared since the last move; otherwise
    // there is nothing to do.
    if (newButton->GetName() != kLast)
        return;
    newButton->SetName(wxString());
    wxButton* last = cloneButton->IsEnabled()   ? cloneButton
                     : shiftButton->IsEnabled() ? shiftButton
                                                : deleteButton;
    last->SetName(kLast);
    if (focus == newButton)
        last->SetFocus();
}

wxString NextNumberedName(const wxString& base, const std::vector<wxString>& names)
{
    // For the base "T", the names "T", "T3" and "Tx" count as 0, 3 and not at all, so the result
    // is "T4".
    long long largest = 0;
    for (const wxString& name : names) {
        if (!name.StartsWith(base))
            continue;
        const wxString rest = name.Mid(base.length());
        long long number = 0;
        if (!rest.empty()) {
            // A leading sign is skipped in the digit test but still read by ToLongLong, so "-2"
            // becomes -2 and cannot beat the starting 0; a sign alone is no number.
            size_t digits = rest[0] == '+' || rest[0] == '-' ? 1 : 0;
            if (digits == rest.length())
                continue;
            bool allDigits = true;
            for (size_t i = digits; i < rest.length(); ++i)
                allDigits = allDigits && rest[i] >= '0' && rest[i] <= '9';
            // A number too long to read does not take part.
            if (!allDigits || !rest.ToLongLong(&number))
                continue;
        }
        largest = std::max(largest, number);
    }
    // One more than the largest, without running past the largest number.
    const long long next = largest < LLONG_MAX ? largest + 1 : largest;
    return base + wxString::Format("%lld", next);
}

wxString MakeUniqueItemName(const AX_ListCtrl* list, const wxString& base)
{
    // A null list, or one whose rows hold no elements, leaves this empty, and the result is the
    // base with 1.
    std::vector<wxString> names;
    if (list)
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (const auto* element = reinterpret_cast<const MElement*>(list->GetItemData(row)))
                names.push_back(element->GetName());
    return NextNumberedName(base, names);
}
