#pragma once
// What a line dialog shows of a profile stereotype picked with "profile":
// its documentation in the documentation field and copies of its tagged
// values and constraints in the two list pages, which go on pointing at the
// edited element, so that only the dialog's confirmation writes them.

class AX_ConstraintPanel;
class AX_TaggedValuePanel;
class AX_TextCtrl;
class MElement;

void ShowStereotypeContents(const MElement& source, AX_TextCtrl& documentation,
                            AX_TaggedValuePanel& tags, AX_ConstraintPanel& constraints);
