/*
 * Swaps a window's accelerator table between the list keys and an empty one, and notes the last
 * change in one flag that keyboard handling can ask for.
 */
#include "dialogs/ListPanelAccelerators.h"

#include <wx/accel.h>
#include <wx/window.h>

#include <iterator>

namespace {

// The commands of the list control's "new", "edit", "delete" and "shift"
// buttons and of a dialog's OK button.
constexpr int kNewCommand = 268;
constexpr int kEditCommand = 269;
constexpr int kDeleteCommand = 270;
constexpr int kShiftCommand = 271;
constexpr int kOKCommand = 5100;

// One flag serves all windows, so the latest call on any of them decides it.
bool s_listKeysRemoved = false;

} // namespace

void SetListPanelAccelerators(wxWindow* window, bool install)
{
    if (!window)
        return;
    if (!install) {
        // A default-built table has no entries, so accelerators set on this window by other code
        // go too.
        window->SetAcceleratorTable(wxAcceleratorTable());
        s_listKeysRemoved = true;
        return;
    }
    wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_DELETE, kDeleteCommand},
        {wxACCEL_NORMAL, WXK_INSERT, kNewCommand},
        {wxACCEL_NORMAL, WXK_RETURN, kEditCommand},
        {wxACCEL_ALT, WXK_RETURN, kEditCommand},
        {wxACCEL_NORMAL, WXK_ESCAPE, kOKCommand},
        {wxACCEL_ALT, 'N', kNewCommand},
        {wxACCEL_ALT, 'E', kEditCommand},
        {wxACCEL_ALT, 'D', kDeleteCommand},
        {wxACCEL_ALT, 'S', kShiftCommand},
    };
    // This replaces the window's whole table; it does not add to it.
    window->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(entries)), entries));
    s_listKeysRemoved = false;
}

bool ListPanelAcceleratorsRemoved()
{
    return s_listKeysRemoved;
}
