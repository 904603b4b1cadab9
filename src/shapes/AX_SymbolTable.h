#pragma once
// The registry of shape prototypes by tool name; palette tools take their ids
// from the first tool id upward. It holds no prototypes until the element
// shapes exist.

class AX_SymbolTable
{
public:
    explicit AX_SymbolTable(int firstToolId) : m_firstToolId(firstToolId) {}
    ~AX_SymbolTable() = default;
    AX_SymbolTable(const AX_SymbolTable&) = delete;
    AX_SymbolTable& operator=(const AX_SymbolTable&) = delete;

    int GetFirstToolId() const { return m_firstToolId; }

private:
    int m_firstToolId;
};
