#pragma once
// Hands the settings' eleven shape styles to the shape classes as their class
// default styles, at start-up and after the options dialog.

#include <wx/colour.h>

class AX_Settings;

void ApplyShapeStyles(const AX_Settings& settings);

// The fill of actions: the activity fill made a little darker (red and green
// lose 15, blue loses 10, each only when above 100).
wxColour DarkerActionFill(const wxColour& activityFill);
