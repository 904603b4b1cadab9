/*
 * Places top-level dialogs and remembers, for each DialogGroup, where one last stood and how large
 * it was. Saving and restoring share one static slot per group, so the values last as long as the
 * process. Position and size are judged separately, and one can be kept without the other.
 */
#include "dialogs/DialogPlacement.h"

#include <wx/app.h>
#include <wx/toplevel.h>

wxPoint DialogPositionOverFrame(const wxRect& frame)
{
    // A frame at (100, 50) of 1000 by 700 gives (433, 283).
    return {frame.x + frame.width / 3, frame.y + frame.height / 3};
}

void PlaceDialogOverFrame(wxTopLevelWindow* dialog)
{
    if (!dialog || !wxTheApp)
        return;
    const wxWindow* main = wxTheApp->GetTopWindow();
    if (!main || main == dialog)
        return;
    // A main window partly off the left or top of the screen gives a
    // position of -1, which is a real place here, not "keep the old one".
    dialog->Move(DialogPositionOverFrame(main->GetRect()), wxSIZE_ALLOW_MINUS_ONE);
}

namespace {

constexpr int kSmallestRememberedSide = 50;

// Count gives the array its length, so it must stay the last enumerator and is not itself a valid
// group.
DialogPlace s_places[static_cast<int>(DialogGroup::Count)];

DialogPlace& PlaceOf(DialogGroup group)
{
    return s_places[static_cast<int>(group)];
}

} // namespace

DialogPlace RememberedPlacement(DialogGroup group)
{
    return PlaceOf(group);
}

void ForgetDialogPlacements()
{
    for (DialogPlace& place : s_places)
        place = DialogPlace();
}

void RestoreDialogPlacement(wxTopLevelWindow* dialog, DialogGroup group)
{
    if (!dialog)
        return;
    const DialogPlace& place = PlaceOf(group);
    // A slot never saved holds (0, 0) and so takes this branch.
    if (place.position.x <= 0 || place.position.y <= 0)
        PlaceDialogOverFrame(dialog);
    else
        dialog->Move(place.position);
    if (place.size.x > kSmallestRememberedSide && place.size.y > kSmallestRememberedSide)
        dialog->SetSize(place.size);
}

void SaveDialogPlacement(const wxTopLevelWindow* dialog, DialogGroup group)
{
    if (!dialog)
        return;
    DialogPlace& place = PlaceOf(group);
    const wxPoint position = dialog->GetPosition();
    // A dialog at x = -5 leaves the old position standing, yet its size can still be stored below.
    if (position.x > 0 && position.y > 0)
        place.position = position;
    const wxSize size = dialog->GetSize();
    if (size.x > kSmallestRememberedSide && size.y > kSmallestRememberedSide)
        place.size = size;
}
