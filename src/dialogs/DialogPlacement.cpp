#include "dialogs/DialogPlacement.h"

#include <wx/app.h>
#include <wx/toplevel.h>

wxPoint DialogPositionOverFrame(const wxRect& frame)
{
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
