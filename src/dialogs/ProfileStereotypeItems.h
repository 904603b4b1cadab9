#pragma once
// What a property dialog takes over from a profile stereotype the user picked:
// its documentation into the documentation field and copies of its tagged
// values and constraints into the Tags and Constraints lists. Nothing reaches
// the edited element until the pages save on OK.

class AX_ConstraintPanel;
class AX_TaggedValuePanel;
class AX_TextCtrl;
class MElement;

// Nothing when the source or any of the three is missing.
void ShowProfileStereotypeItems(const MElement* source, AX_TextCtrl* documentation,
                                AX_TaggedValuePanel* tags, AX_ConstraintPanel* constraints);
