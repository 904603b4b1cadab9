#pragma once
// The variables of a running script: a Symbol is one variable, a Thunk one
// scope (the global one, one per running sub or script body, one per running
// block). The executor keeps its thunks on a stack.

#include <wx/string.h>

#include <memory>
#include <vector>

// A script variable. Every value is text; an element variable holds the uuid
// of its element, a ref parameter the text "REF" and the caller's variable as
// its alias.
struct Symbol
{
    Symbol(const wxString& type_, const wxString& name_, const wxString& value_)
        : type(type_), name(name_), value(value_)
    {
    }
    wxString type;
    wxString name;
    wxString value;
    int useCount = 0;
    Symbol* alias = nullptr;
};

class Thunk
{
public:
    // `runs` names what the scope belongs to, for diagnostics only. A boundary
    // thunk (global, sub or script invocation) ends the outward search.
    Thunk(const void* runs, bool boundary) : m_runs(runs), m_boundary(boundary) {}
    Thunk(const Thunk&) = delete;
    Thunk& operator=(const Thunk&) = delete;

    // Takes the symbol over; null is ignored.
    void AddSymbol(std::unique_ptr<Symbol> symbol);
    // The first symbol of that name (for a ref parameter: the caller's
    // variable), or null.
    Symbol* FindSymbol(const wxString& name) const;
    // The symbol of that name held here, without following an alias.
    Symbol* FindOwnSymbol(const wxString& name) const;
    // Drops the symbol when this thunk holds it; false otherwise.
    bool RemoveSymbol(const Symbol* symbol);
    void ClearSymbols() { m_symbols.clear(); }

    bool IsBoundary() const { return m_boundary; }
    const void* Runs() const { return m_runs; }
    Thunk* m_previous = nullptr;

private:
    std::vector<std::unique_ptr<Symbol>> m_symbols;
    const void* m_runs;
    bool m_boundary;
};

// Type names of the language; compared exactly.
bool IsElementType(const wxString& name);
bool IsCoreType(const wxString& name);
bool IsTypeName(const wxString& name);
