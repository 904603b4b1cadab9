#pragma once
// What the lists of class members and parameters share: the attributes and
// operations of a class, the parameters of an operation and the template
// parameters of a class. Each row owns a copy of one member (uuid kept), shows
// its one-line text, opens the member dialog on a working copy and takes a
// typed line through the member text parsers. The element's list is replaced
// by copies of the rows only when the dialog is confirmed; a member that the
// model's uuid maps hold is taken out of them before it is deleted and its
// replacement is registered in its place, so the maps never point at freed
// members.

#include "dialogs/AX_RecordListPanel.h"
#include "model/MElement.h"

#include <set>

class wxLayoutConstraints;

class AX_MemberListPanel : public AX_RecordListPanel<MElement>
{
public:
    // The member of a row, or null.
    MElement* MemberAt(long row) const { return RecordAt(row); }

protected:
    AX_MemberListPanel(wxWindow* parent, MElement* element, int listId, const wxString& heading,
                       MElementKind memberKind, const wxSize& size);

    // The element's list that the page shows; null without an element.
    virtual ElementList* MemberList() const = 0;
    // The owner uuid that new and cloned members get.
    virtual wxString NewMemberOwner() const;
    // The name new rows are numbered after ("newattr", "T", ...).
    virtual wxString NewMemberBase() const = 0;

    std::vector<const MElement*> ElementItems() const override;
    MElement* CopyRecord(const MElement& record) const override;
    void AssignRecord(MElement& target, const MElement& source) const override;
    wxString RowText(const MElement& record) const override
    {
        return record.GetDisplayText(false);
    }
    bool RemoveElementItems() override;
    void AddElementItem(MElement* copy) override;
    MElement* NewRecord() const override;
    int RunItemDialog(MElement& working) override;
    bool ParseRow(const wxString& text, MElement& record) const override;
    void RelabelRows() override { GetList()->RelabelItems(); }
    MElement* CloneRecord(const MElement& record) const override;
    wxString DeleteQuestion(const MElement& record, wxString& title) const override;

    // Puts the list at the constraints given, leaving its buttons the room
    // they need below it.
    void PlaceList(wxLayoutConstraints* constraints);
    // The room the button row takes under the list.
    int ButtonRowHeight() const;

    MElementKind m_memberKind;

private:
    // The uuids of the members that stood in the model's maps when the
    // element's list was emptied, and whether the element itself does.
    std::set<wxString> m_registered;
    bool m_ownerRegistered = false;
};
