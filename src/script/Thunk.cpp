/*
 * Keeps the variables of one scope as an owned list searched from the front, and classifies type
 * names by exact match. The lookups compare names, removal compares addresses.
 */
#include "script/Thunk.h"

void Thunk::AddSymbol(std::unique_ptr<Symbol> symbol)
{
    if (!symbol)
        return;
    ++symbol->useCount;
    // A name already present is not rejected; the earlier symbol keeps winning in FindOwnSymbol.
    m_symbols.push_back(std::move(symbol));
}

Symbol* Thunk::FindOwnSymbol(const wxString& name) const
{
    for (const auto& symbol : m_symbols)
        if (symbol->name == name)
            return symbol.get();
    return nullptr;
}

Symbol* Thunk::FindSymbol(const wxString& name) const
{
    Symbol* symbol = FindOwnSymbol(name);
    // One alias step is followed, so the result may belong to another thunk, where RemoveSymbol on
    // this one returns false.
    return symbol && symbol->alias ? symbol->alias : symbol;
}

bool Thunk::RemoveSymbol(const Symbol* symbol)
{
    for (auto it = m_symbols.begin(); it != m_symbols.end(); ++it) {
        if (it->get() == symbol) {
            m_symbols.erase(it);
            return true;
        }
    }
    return false;
}

bool IsElementType(const wxString& name)
{
    static const wxString kTypes[] = {"Element", "Package",   "Class",     "Interface", "Attribute",
                                      "Operation", "Parameter", "Actor", "UseCase"};
    for (const wxString& type : kTypes)
        if (name == type)
            return true;
    return false;
}

bool IsCoreType(const wxString& name)
{
    return name == wxS("String") || name == wxS("Number");
}

bool IsTypeName(const wxString& name)
{
    return IsCoreType(name) || IsElementType(name);
}
