// The organising pass of the model object: every relationship is filed under
// the element at its source end, so that the model tree shows it beside what
// it starts from.

#include "model/MModel.h"

#include "model/MElement.h"
#include "model/MPackage.h"
#include "model/ModelInternals.h"
#include "platform/Prompt.h"

#include <vector>

namespace {

// The uuid of the element a relationship belongs under: the source of a
// directed relationship, the first participant of an association or
// communication path. Messages stay in their collaboration: empty.
wxString OrganizingSourceUuid(const MElement& relationship)
{
    wxString source, target;
    if (relationship.IsMessage() || !MModel::GetRelationshipEnds(relationship, source, target))
        return wxEmptyString;
    return source;
}

// The details of one relationship that could not be moved under its source.
wxString MoveFailureText(const MElement& relationship, const MElement& source)
{
    return "name=" + relationship.m_name + "\nuuid=" + relationship.m_uuid +
           "\neltype=" + relationship.GetKindName() + "\nsourceid=" + source.m_uuid +
           "\nownerid=" + relationship.m_ownerUuid + "\n\nsrc-name=" + source.m_name +
           "\nsrc-eltype=" + source.GetKindName();
}

} // namespace

bool MModel::OrganizeRelationships(bool reportFailures)
{
    CurrentModelScope scope(this);
    if (!GetRoot()->IsFullyWritable()) {
        Prompt().MessageBox("Model must be fully writable to perform this operation.\n"
                            "Make model and all managed packages writable.\n",
                            "Organizing relationships failed", wxOK | wxICON_ERROR);
        return false;
    }
    // Moves change owners only, never the map; the walk still runs over a
    // list taken first, so nothing a move does can disturb it.
    std::vector<wxString> uuids;
    uuids.reserve(m_relationships.Size());
    for (const auto& entry : m_relationships)
        uuids.push_back(entry.Uuid());

    bool allMoved = true;
    for (const wxString& uuid : uuids) {
        const MElement* relationship = m_relationships.Find(uuid);
        if (!relationship)
            continue;
        const wxString sourceUuid = OrganizingSourceUuid(*relationship);
        MElement* source = sourceUuid.empty() ? nullptr : FindElement(sourceUuid);
        // A port cannot own anything; what starts at a port belongs to the
        // port's owner.
        if (source && source->m_kind == MKind::Port)
            source = FindOwner(source);
        if (!source || !source->IsContainer() || source->m_uuid == relationship->m_ownerUuid)
            continue;
        wxString description;
        if (MoveElement(uuid, source->m_uuid, false, description)) {
            // Moves leave registrations alone and so do not mark the model
            // changed themselves; without this a closing model would not ask
            // to keep the new owners.
            m_modified = true;
            continue;
        }
        allMoved = false;
        if (reportFailures)
            Prompt().MessageBox(MoveFailureText(*relationship, *source), "REORG MOVE FAILS", wxOK);
    }
    if (!allMoved)
        Prompt().MessageBox("Some relationships were not organized.\n", "Warning",
                            wxOK | wxICON_EXCLAMATION);
    return allMoved;
}
