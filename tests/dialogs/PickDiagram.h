#pragma once
// Drivers of the diagram picker for the dialog tests: a double click on the
// first entry whose text starts with the given text ("< new diagram >",
// "< none >" or a diagram's name).

#include "dialogs/AX_BrowseDiagDialog.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>

#include <functional>

namespace dialogtest {

inline std::function<void(wxDialog&)> PickDiagram(const wxString& start)
{
    return [start](wxDialog& shown) {
        auto& list = *dynamic_cast<AX_BrowseDiagDialog&>(shown).GetList();
        int entry = wxNOT_FOUND;
        for (unsigned i = 0; i < list.GetCount() && entry == wxNOT_FOUND; ++i)
            if (list.GetString(i).StartsWith(start))
                entry = static_cast<int>(i);
        wxString offered;
        for (unsigned i = 0; i < list.GetCount(); ++i)
            offered << "[" << list.GetString(i) << "] ";
        ASSERT_NE(entry, wxNOT_FOUND) << start << " among " << offered;
        list.SetSelection(entry);
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, list.GetId());
        click.SetEventObject(&list);
        click.SetInt(entry);
        list.ProcessWindowEvent(click);
    };
}

} // namespace dialogtest
