/*
 * Collects caller and callee pairs, passes them to the relationship table as dependencies and
 * lists the recorded calls.
 */
#include "reverse/AX_SDMatrix.h"

#include "reverse/AX_RelationsRec.h"

void AX_SDMatrix::AddUse(const wxString& caller, const wxString& callee)
{
    m_uses.push_back({caller, callee});
}

void AX_SDMatrix::AddDependencies(AX_RelationsTable& table)
{
    // The position persists between calls, so a repeated call appends only uses added since the
    // last one.
    for (; m_usesAdded < m_uses.size(); ++m_usesAdded) {
        const UseRec& use = m_uses[m_usesAdded];
        AX_RelationsRec* record = table.Get(use.caller);
        if (!record)
            record = table.Put(use.caller, std::make_unique<AX_RelationsRec>());
        record->dependencies.push_back(use.callee);
    }
}

void AX_SDMatrix::GetCalls(std::vector<const CallRec*>& calls) const
{
    calls.clear();
    for (const CallRec& record : m_calls)
        calls.push_back(&record);
}
