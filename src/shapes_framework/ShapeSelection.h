#pragma once
// Every selected shape of the program, kept up to date as shapes are
// selected, deselected and deleted, so that a gesture can ask about the
// selection without walking a whole diagram. The change count grows with
// every change to the selection, every deleted shape and every shape added
// to or taken from a diagram: something worked out from the selection and
// the shape lists still holds while the count stays the same.

#include <cstdint>
#include <unordered_set>

class wxShape;

const std::unordered_set<wxShape*>& SelectedShapes();
std::uint64_t ShapeSelectionChanges();

// For the shapes framework itself: a shape's selected flag changed, or a
// diagram's list of shapes did.
void NoteShapeSelection(wxShape* shape, bool selected);
void NoteShapeListChanged();
