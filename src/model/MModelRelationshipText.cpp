/*
 * Turns a relationship into text for its two ends. The kind decides which class the end uuids are
 * read from; the model then looks the uuids up, and the elements found supply the names. An end
 * that cannot be named shows as "?", so a half-connected relationship still gets a text.
 */
#include "model/MAssociation.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"

bool MModel::GetRelationshipEnds(const MElement& relationship, wxString& source,
                                 wxString& target)
{
    switch (relationship.GetKind()) {
    case MKind::Association:
    case MKind::CommunicationPath: {
        const auto& association = static_cast<const MAssociation&>(relationship);
        association.GetSourceUuid(source);
        association.GetTargetUuid(target);
        return true;
    }
    case MKind::Generalization:
    case MKind::Realization:
    case MKind::Dependency:
    case MKind::Message:
    case MKind::SelfMessage:
    case MKind::ReturnMessage:
    case MKind::Link:
    case MKind::Transition:
    case MKind::ControlFlow:
    case MKind::ObjectFlow: {
        const auto& directed = static_cast<const MDirectedRelationship&>(relationship);
        source = directed.m_sourceUuid;
        target = directed.m_targetUuid;
        return true;
    }
    // For other kinds source and target keep what the caller put in them, so the result has to be
    // tested before they are used.
    default:
        return false;
    }
}

wxString MModel::GetRelationshipText(const MElement& relationship, const wxString& separator,
                                     bool unambiguous) const
{
    wxString sourceName = "?";
    wxString targetName = "?";
    wxString source, target;
    // With either uuid empty, both ends stay "?"; a uuid that finds no element costs only its own
    // name. Name "uses", separator " -> " and ends A and B give "uses (A -> B)".
    if (GetRelationshipEnds(relationship, source, target) && !source.empty() && !target.empty()) {
        const auto endName = [&](const wxString& uuid, wxString& name) {
            if (const MElement* end = FindElement(uuid))
                name = unambiguous ? end->GetUnambiguousName() : end->GetScopedName();
        };
        endName(source, sourceName);
        endName(target, targetName);
    }
    wxString text;
    if (!relationship.IsMessage() && !relationship.m_name.empty())
        text = relationship.m_name + " ";
    return text + "(" + sourceName + separator + targetName + ")";
}

wxString MModel::GetRelationshipEndName(const MElement& relationship, bool source) const
{
    wxString sourceUuid, targetUuid;
    if (!GetRelationshipEnds(relationship, sourceUuid, targetUuid))
        return "?";
    // Each end stands alone here, so an empty uuid at the other end does not matter.
    const wxString& uuid = source ? sourceUuid : targetUuid;
    const MElement* end = uuid.empty() ? nullptr : FindElement(uuid);
    return end ? end->m_name : wxString("?");
}
