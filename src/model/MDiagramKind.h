#pragma once
// The fourteen diagram kinds with their names, abbreviations and the kind of
// element a diagram of the kind must be owned by.

#include "model/MElementKind.h"

#include <wx/string.h>

#include <utility>

namespace DiagramKind {
enum : int {
    Class = 1,
    CompositeStructure = 2,
    Component = 3,
    Deployment = 4,
    Object = 5,
    Package = 6,
    Activity = 7,
    Sequence = 8,
    Communication = 9,
    InteractionOverview = 10,
    Timing = 11,
    UseCase = 12,
    StateMachine = 13,
    Profile = 14,
};
} // namespace DiagramKind

// "Class Diagram" ...; "UNKNOWN DIAGRAM" for other codes.
wxString DiagramKindName(int kind);
// "cd" ...; "??" for other codes.
wxString DiagramKindAbbreviation(int kind);
// Exact, case-sensitive match of the names; 0 when none matches.
int DiagramKindFromName(const wxString& name);
// The element kind a diagram of the kind must be owned by, twice; 0 for none.
std::pair<MElementKind, MElementKind> DiagramOwnerKinds(int kind);
