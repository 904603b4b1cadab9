#pragma once
// Helpers of the class, member and association end dialog tests: the rows of
// a list page, an in-place edit of a row as the list control sends it, and
// the opener fixture with the remembered pages of those dialogs reset.

#include "OpenerFixture.h"
#include "PagesTestDialog.h"

#include "dialogs/AX_ClassDialog.h"
#include "dialogs/AX_ListCtrl.h"
#include "dialogs/AX_MemberDialog.h"
#include "dialogs/AX_AssociationEndDialog.h"
#include "model/MClass.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <vector>

namespace classtest {

inline std::vector<wxString> Rows(const AX_RecordListPanel<MElement>& page)
{
    std::vector<wxString> rows;
    for (long row = 0; row < page.GetList()->GetItemCount(); ++row)
        rows.push_back(page.GetList()->GetItemText(row));
    return rows;
}

inline std::vector<wxString> PageTitles(const wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

// Ends an in-place edit of the row with the text, as the list sends it.
inline void EditInPlace(AX_ListCtrl* list, long row, const wxString& text)
{
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, list->GetId());
    begin.SetEventObject(list);
    begin.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(begin);
    wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
    end.SetEventObject(list);
    end.m_itemIndex = row;
    end.m_item.SetText(text);
    list->GetEventHandler()->ProcessEvent(end);
}

// Selects the row and presses the list button, as a user would.
inline void PressOnRow(AX_RecordListPanel<MElement>& page, long row, int button)
{
    page.GetList()->SelectItem(row);
    dialogtest::PressListButton(page, button);
}

template <typename Dialog>
Dialog& As(wxDialog& shown)
{
    return dynamic_cast<Dialog&>(shown);
}

class ClassFixture : public openertest::OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        ResetPages();
    }
    void TearDown() override
    {
        ResetPages();
        OpenerFixture::TearDown();
    }
    static void ResetPages()
    {
        AX_ClassDialog::SetRememberedPage(0);
        AX_MemberDialog::SetRememberedPage(0);
        AX_AssociationEndDialog::SetRememberedPage(0);
    }
    // A dialog shown modeless over the class and shape, its pages loaded.
    std::unique_ptr<AX_ClassDialog> OpenClass(MClass* cls, AX_ElementShape* shape = nullptr,
                                              std::vector<wxString>* changes = nullptr)
    {
        auto dialog = std::make_unique<AX_ClassDialog>(frame, "Class", shape, cls, changes);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
    std::unique_ptr<AX_MemberDialog> OpenMember(MElement* member)
    {
        auto dialog = std::make_unique<AX_MemberDialog>(frame, member->GetKindName(), member);
        dialog->Show();
        dialog->TransferDataToWindow();
        return dialog;
    }
};

} // namespace classtest
