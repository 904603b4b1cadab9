/*
 * Stores relation name lists by class uuid, with the table as sole owner of the records and
 * callers given plain pointers.
 */
#include "reverse/AX_RelationsRec.h"

AX_RelationsRec::AX_RelationsRec(const std::vector<AN_Class::BaseClass>& bases,
                                 const std::vector<wxString>& realized,
                                 const std::vector<wxString>& used)
    : baseClasses(bases), realizations(realized), dependencies(used)
{
}

// The delegated constructor takes three lists, so the package dependencies are copied separately
// here.
AX_RelationsRec::AX_RelationsRec(const AN_Class& record)
    : AX_RelationsRec(record.baseClasses, record.realizations, record.dependencies)
{
    packageDependencies = record.packageDependencies;
}

void AX_RelationsRec::Clear()
{
    baseClasses.clear();
    realizations.clear();
    dependencies.clear();
    packageDependencies.clear();
}

AX_RelationsRec* AX_RelationsTable::Put(const wxString& classUuid,
                                        std::unique_ptr<AX_RelationsRec> record)
{
    // A null record is refused before the slot is made, because ForEach dereferences entries
    // unchecked.
    if (!record)
        return nullptr;
    auto& slot = m_records[classUuid];
    // The move deletes an earlier record under this uuid, so pointers to it become invalid.
    slot = std::move(record);
    return slot.get();
}

AX_RelationsRec* AX_RelationsTable::Get(const wxString& classUuid) const
{
    const auto found = m_records.find(classUuid);
    return found == m_records.end() ? nullptr : found->second.get();
}

void AX_RelationsTable::ForEach(
    const std::function<void(const wxString&, AX_RelationsRec&)>& visit) const
{
    for (const auto& [uuid, record] : m_records)
        visit(uuid, *record);
}
