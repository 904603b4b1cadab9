#pragma once
// Where a dialog opens: over the main window, a third of the way in from its
// top-left corner, so that dialogs appear in the same place wherever the main
// window stands.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The top-left corner for a dialog over a main window occupying `frame`:
// its position plus a third of its width and height, each truncated.
wxPoint DialogPositionOverFrame(const wxRect& frame);

// Moves `dialog` to DialogPositionOverFrame of the application's top window,
// which the application sets to its main window; the dialog's size stays.
// Nothing without a dialog or a main window, or when the dialog is the top
// window itself.
void PlaceDialogOverFrame(wxTopLevelWindow* dialog);

// The groups of property dialogs that share one remembered place and size
// for the rest of the run (never stored in the settings): a user who moved
// the actor dialog aside finds the next actor dialog there again.
enum class DialogGroup {
    TextAndNote,
    Boxes,
    Class,
    Actor,
    UseCase,
    Package,
    Component,
    Artifact,
    Node,
    Object,
    Message,
    State,
    ControlNode,
    Line,
    InteractionUse,
    Member,
    Parameter,
    AssociationEnd,
    Diagram,
    Count
};

struct DialogPlace
{
    wxPoint position;
    wxSize size;
};

// What the group remembers (all zero until a dialog of it was closed).
DialogPlace RememberedPlacement(DialogGroup group);
// Forgets every group's place and size.
void ForgetDialogPlacements();
// Moves the dialog to the group's remembered position, or over the main
// window while the position is not positive in both coordinates; then gives
// it the remembered size when both sides are larger than 50.
void RestoreDialogPlacement(wxTopLevelWindow* dialog, DialogGroup group);
// Remembers the dialog's position when both coordinates are positive and its
// size when both sides are larger than 50, so a dialog closed while
// minimised or pushed off the screen leaves the last good values.
void SaveDialogPlacement(const wxTopLevelWindow* dialog, DialogGroup group);
