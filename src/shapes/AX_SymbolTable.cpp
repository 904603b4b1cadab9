/*
 * Keeps the palette's tools in order of appending and translates between names and kind codes. A
 * symbol works out its node kind from its tool name when it is made; Append then gives it an id
 * and takes it over, and the two Find methods scan from the front. The name and code lookups are
 * static, work on two constant tables and need no registry.
 */
#include "shapes/AX_SymbolTable.h"

#include "shapes_framework/wxShape.h"

#include <iterator>
#include <vector>

namespace {

// Names of the node kinds by code; empty where a code has no name.
const char* const kKindNames[] = {
    "",                   "Actor",              "Use case",          "System boundary",
    "Class",              "Interface",          "Object",            "Package",
    "Initial state",      "Final state",        "Shallow history",   "State",
    "Action",             "",                   "Component",         "Choice",
    "Horizontal fork node", "Vertical fork node", "Node",            "Collaboration",
    "Deep history",       "",                   "Junction",          "Part",
    "Activity",           "Accept event action", "Time event action", "Send signal action",
    "",                   "Terminate",          "Entry point",       "Exit point",
    "Decision node",      "Initial node",       "Activity final",    "Flow final",
    "Combined fragment",  "Stop",               "Interaction use",   "Object node",
    "Artifact",
};
// The position in the table is the code, so inserting or removing an entry would shift every later
// code. The 41 entries cover codes 0 to 40.
constexpr int kKindCount = static_cast<int>(std::size(kKindNames));

struct LineTool
{
    const char* name;
    int kind;
};

// Several tools can share a kind: "Extend" and "Include" both give Dependency, so a kind can't be
// turned back into a tool name. No name occurs twice, so the order doesn't matter.
const LineTool kLineTools[] = {
    {"Note link", LineKind::NoteLink},
    {"Dependency", LineKind::Dependency},
    {"Deployment", LineKind::Dependency},
    {"Manifestation", LineKind::Dependency},
    {"Extend", LineKind::Dependency},
    {"Include", LineKind::Dependency},
    {"Extension", LineKind::Dependency},
    {"Association", LineKind::Association},
    {"Aggregation", LineKind::Association},
    {"Composition", LineKind::Association},
    {"Generalization", LineKind::Generalization},
    {"Realization", LineKind::Realization},
    {"Message", LineKind::Message},
    {"Message (asynch)", LineKind::Message},
    {"Message to self", LineKind::SelfMessage},
    {"Message to self (asynch)", LineKind::SelfMessage},
    {"Return message", LineKind::ReturnMessage},
    {"Create message", LineKind::CreateMessage},
    {"Destroy message", LineKind::DestroyMessage},
    {"Transition", LineKind::Transition},
    {"Link", LineKind::Link},
    {"Nesting link", LineKind::NestingLink},
    {"Communication path", LineKind::CommunicationPath},
    {"Control flow", LineKind::ControlFlow},
    {"Interrupt flow", LineKind::ControlFlow},
    {"Object flow", LineKind::ObjectFlow},
};

} // namespace

// A tool whose name is no node kind, such as "Association", gets kind 0. The prototype belongs to
// the symbol from here on.
AX_Symbol::AX_Symbol(const wxString& toolName, wxShape* prototype)
    : m_toolName(toolName), m_prototype(prototype),
      m_symbolKind(AX_SymbolTable::GetKindCode(toolName))
{
}

// Defined here, where wxShape is a complete type; the header only declares it, and deleting the
// prototype needs the full class.
AX_Symbol::~AX_Symbol() = default;

AX_SymbolTable::AX_SymbolTable(int firstToolId)
    : m_firstToolId(firstToolId), m_nextToolId(firstToolId)
{
}

AX_SymbolTable::~AX_SymbolTable()
{
    Clear();
}

// A null symbol uses up no id. With a first id of 100, the third symbol gets 102. A symbol must
// come from new and be appended only once, since each entry deletes what it holds.
void AX_SymbolTable::Append(AX_Symbol* symbol)
{
    if (!symbol)
        return;
    symbol->m_toolId = m_nextToolId++;
    m_entries.emplace_back(symbol);
}

// Pointers returned earlier by the Find methods or GetAt are invalid after this, and the old ids
// are given out again.
void AX_SymbolTable::Clear()
{
    m_entries.clear();
    m_nextToolId = m_firstToolId;
}

AX_Symbol* AX_SymbolTable::FindByName(const wxString& toolName) const
{
    for (const auto& entry : m_entries)
        if (entry->m_toolName == toolName)
            return entry.get();
    return nullptr;
}

// Kind 0 is shared by all tools that aren't nodes, so asking for it returns the first of those.
AX_Symbol* AX_SymbolTable::FindByKind(int symbolKind) const
{
    for (const auto& entry : m_entries)
        if (entry->m_symbolKind == symbolKind)
            return entry.get();
    return nullptr;
}

const wxString& AX_SymbolTable::GetKindName(int symbolKind)
{
    // Made once: every text rebuild of a shape asks for its kind's name.
    static const std::vector<wxString> names = [] {
        // One slot more than there are codes: the last, at kKindCount, holds "Unknown", and blank
        // codes such as 13 get a copy of it.
        std::vector<wxString> made(kKindCount + 1);
        made[kKindCount] = "Unknown";
        for (int code = 1; code < kKindCount; ++code)
            made[code] = *kKindNames[code] ? wxString(kKindNames[code]) : made[kKindCount];
        return made;
    }();
    // Codes such as -1, 0 and 41 end here. The reference returned is to a static text, so it stays
    // valid after the call.
    if (symbolKind <= 0 || symbolKind >= kKindCount)
        return names[kKindCount];
    return names[symbolKind];
}

int AX_SymbolTable::GetKindCode(const wxString& name)
{
    // Without this test an empty name would match the blank entry at 13 and return that unused
    // code.
    if (name.empty())
        return 0;
    for (int code = 1; code < kKindCount; ++code)
        if (name == kKindNames[code])
            return code;
    return 0;
}

int AX_SymbolTable::GetLineKind(const wxString& toolName)
{
    for (const LineTool& tool : kLineTools)
        if (toolName == tool.name)
            return tool.kind;
    return LineKind::None;
}

// Kinds not listed, such as Class or Action, and unknown codes give false, so a new kind keeps its
// name only if it is added here.
bool AX_SymbolTable::KeepsNameOnCopy(int symbolKind)
{
    switch (symbolKind)
    {
    case SymbolKind::Object:
    case SymbolKind::InitialState:
    case SymbolKind::FinalState:
    case SymbolKind::ShallowHistory:
    case SymbolKind::Choice:
    case SymbolKind::HorizontalFork:
    case SymbolKind::VerticalFork:
    case SymbolKind::DeepHistory:
    case SymbolKind::Junction:
    case SymbolKind::Terminate:
    case SymbolKind::EntryPoint:
    case SymbolKind::ExitPoint:
    case SymbolKind::DecisionNode:
    case SymbolKind::InitialNode:
    case SymbolKind::ActivityFinal:
    case SymbolKind::FlowFinal:
    case SymbolKind::InteractionUse:
    case SymbolKind::ObjectNode:
        return true;
    default:
        return false;
    }
}
