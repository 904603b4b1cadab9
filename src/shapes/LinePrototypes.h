#pragma once
// The prototypes of the palette's line tools: one line per tool name, made
// of its class with its line kind, arrow heads and a model element carrying
// what the tool gives (a dependency's stereotype, an aggregation's ends, the
// interrupting flag). The registry keeps them so that a line tool counts as
// chosen and the connection gesture finds what the tool makes.

#include <wx/string.h>

class AX_SymbolTable;
class wxShape;

// A new prototype for the line tool of that name on a diagram of the kind;
// null for a name that is no line tool or whose line class the program lacks.
wxShape* MakeLinePrototype(const wxString& toolName, int diagramKind);

// Registers the prototype of every line tool the program can make.
void AppendLinePrototypes(AX_SymbolTable& symbols, int diagramKind);
