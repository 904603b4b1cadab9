/*
 * Answers questions about diagram kinds from one constant table, in which a kind's code is its row
 * index plus one. Lookups by code go through Row, which turns an unknown code into null so that
 * each caller supplies its own fallback. The lookup by name scans the table instead.
 */
#include "model/MDiagramKind.h"

#include <iterator>

namespace {

struct DiagramKindRow
{
    const char* name;
    const char* abbreviation;
    MElementKind owner;
};

// The row order must follow the DiagramKind codes: Sequence is 8, so its row is the eighth, at
// index 7. Moving or inserting a row shifts the codes of the rows after it.
constexpr DiagramKindRow kRows[] = {
    {"Class Diagram", "cd", MKind::None},
    {"Composite Structure Diagram", "csd", MKind::None},
    {"Component Diagram", "cmp", MKind::None},
    {"Deployment Diagram", "dep", MKind::None},
    {"Object Diagram", "od", MKind::Collaboration},
    {"Package Diagram", "pkg", MKind::None},
    {"Activity Diagram", "act", MKind::Activity},
    {"Sequence Diagram", "sd", MKind::Collaboration},
    {"Communication Diagram", "com", MKind::Collaboration},
    {"Interaction Overview Diagram", "id", MKind::Activity},
    {"Timing Diagram", "ti", MKind::None},
    {"Use Case Diagram", "uc", MKind::None},
    {"State Machine Diagram", "stm", MKind::Statemachine},
    {"Profile Diagram", "pro", MKind::None},
};

const DiagramKindRow* Row(int kind)
{
    if (kind < 1 || kind > static_cast<int>(std::size(kRows)))
        return nullptr;
    return &kRows[kind - 1];
}

} // namespace

wxString DiagramKindName(int kind)
{
    const DiagramKindRow* row = Row(kind);
    return row ? row->name : "UNKNOWN DIAGRAM";
}

wxString DiagramKindAbbreviation(int kind)
{
    const DiagramKindRow* row = Row(kind);
    return row ? row->abbreviation : "??";
}

int DiagramKindFromName(const wxString& name)
{
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (name == kRows[i].name)
            return static_cast<int>(i) + 1;
    return 0;
}

std::pair<MElementKind, MElementKind> DiagramOwnerKinds(int kind)
{
    const DiagramKindRow* row = Row(kind);
    const MElementKind owner = row ? row->owner : MElementKind(MKind::None);
    return {owner, owner};
}
