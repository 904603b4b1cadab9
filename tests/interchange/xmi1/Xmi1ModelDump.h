/*
 * Walks a model subtree recursively and appends a line for each element, leaving out most fields
 * that are empty or at zero so that expected files stay short. Dump prints an element's own
 * fields, then descends into its attributes, operations, parameters, members and relationships
 * with two more spaces of indent. References to other elements go through Id, which swaps the uuid
 * for a short label and remembers it in m_ids. The labels are numbered across the whole life of a
 * ModelDump, so comparable dumps need a new object and the same starting element.
 */
#pragma once
// A text picture of a model subtree for comparing a whole read with an
// expected file: one line per element, indented by ownership, with the fields
// the XMI 1.x readers fill. Uuids are named by the element they belong to and
// the order they are first met, so a dump does not depend on generated uuids.

#include "model/MAction.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MAttribute.h"
#include "model/MBehaviorNode.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MControlNode.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MPseudoState.h"
#include "model/MTaggedValue.h"
#include "model/MTransition.h"
#include "model/MUseCase.h"

#include <wx/string.h>

#include <map>

namespace kvtest {

class ModelDump
{
public:
    // Holds a reference, so the model must outlive the dumper.
    explicit ModelDump(const MModel& model) : m_model(model) {}

    wxString Dump(const MElement* element, const wxString& indent = wxString())
    {
        wxString line = indent + element->GetKindName() + " '" + element->m_name + "'";
        if (!element->m_stereotype.empty())
            line += " <<" + element->m_stereotype + ">>";
        // A package's visibility is left out even when it is set.
        if (element->m_visibility != 0 && element->m_kind != MKind::Package)
            line += wxString::Format(" vis=%d", element->m_visibility);
        if (element->m_isAbstract)
            line += " abstract";
        if (!element->m_typeText.empty())
            line += " type=" + element->m_typeText;
        // An association end is skipped here because its type is printed with the association that
        // holds it.
        if (!element->m_typeUuid.empty() && element->m_kind != MKind::AssociationEnd)
            line += " typeof=" + Id(element->m_typeUuid);
        if (!element->m_valueText.empty())
            line += " value=" + element->m_valueText;
        if (!element->m_multiplicity.empty())
            line += " mult=" + element->m_multiplicity;
        // The casts that follow are independent tests, not alternatives, so an element that
        // matches several types gets the fields of each.
        if (const auto* pseudo = dynamic_cast<const MPseudoState*>(element))
            line += wxString::Format(" subkind=%d", pseudo->m_subKind);
        if (const auto* node = dynamic_cast<const MControlNode*>(element))
            line += wxString::Format(" nodekind=%d", node->m_nodeKind);
        if (const auto* action = dynamic_cast<const MAction*>(element)) {
            line += wxString::Format(" actionkind=%d", action->m_actionKind);
            if (!action->m_effect.empty())
                line += " effect=" + action->m_effect;
        }
        if (const auto* vertex = dynamic_cast<const MBehaviorNode*>(element); vertex && !vertex->m_actions.empty())
            line += " actions=" + vertex->m_actions;
        if (const auto* relation = dynamic_cast<const MDirectedRelationship*>(element))
            line += " " + Id(relation->m_sourceUuid) + " -> " + Id(relation->m_targetUuid);
        if (const auto* transition = dynamic_cast<const MTransition*>(element))
            line += " [" + transition->m_trigger + "|" + transition->m_guard + "|" + transition->m_effect + "]";
        if (const auto* flow = dynamic_cast<const MActivityEdge*>(element))
            line += " [" + flow->m_guard + "|" + flow->m_effect + "]";
        if (const auto* object = dynamic_cast<const MObject*>(element); object && !object->m_classUuid.empty())
            line += " of " + Id(object->m_classUuid);
        if (const auto* useCase = dynamic_cast<const MUseCase*>(element); useCase && !useCase->m_extensionPoints.empty())
            line += " points=" + useCase->m_extensionPoints;
        if (const auto* association = dynamic_cast<const MAssociation*>(element)) {
            // The ends are members of the association, not entries in a child list, so they are
            // printed on its line. An end without a type shows "-" as its label.
            for (const MAssociationEnd* end : {&association->m_end1, &association->m_end2})
                line += wxString::Format(" (%s '%s' %s agg=%d nav=%d)", Id(end->m_typeUuid), end->m_name,
                                         end->m_multiplicity, end->m_aggregation, end->m_navigable ? 1 : 0);
        }
        for (const auto& constraint : element->m_constraints)
            line += " {" + constraint.item->m_valueText + "}";
        for (const auto& tag : element->m_taggedValues)
            line += " " + tag.key + "=" + tag.item->GetValue();
        if (!element->m_documentation.empty())
            line += " doc=" + element->m_documentation;
        // The element's own line is complete here; what follows are whole lines of its children. A
        // new field must be added above this point, and it changes the expected files that contain
        // it.
        line += "\n";
        if (const auto* cls = dynamic_cast<const MClass*>(element)) {
            for (const auto& attribute : cls->m_attributes)
                line += Dump(attribute.get(), indent + "  ");
            for (const auto& operation : cls->m_operations)
                line += Dump(operation.get(), indent + "  ");
        }
        for (const auto& parameter : element->m_parameters)
            line += Dump(parameter.get(), indent + "  ");
        if (const auto* container = dynamic_cast<const MContainer*>(element)) {
            // Members come before relationships, both in the order the model stores them, so a
            // reader that changes the order of creation changes the dump.
            for (const ChildList* list : {&container->m_members, &container->m_relationships})
                for (const MElement* child : *list)
                    line += Dump(child, indent + "  ");
        }
        return line;
    }

private:
    wxString Id(const wxString& uuid)
    {
        // An empty reference uses up no number.
        if (uuid.empty())
            return "-";
        // A uuid met before keeps its first label, so equal labels in a dump mean the same
        // element.
        const auto found = m_ids.find(uuid);
        if (found != m_ids.end())
            return found->second;
        const MElement* element = m_model.FindElement(uuid);
        wxString id = element ? element->m_name : wxString("?");
        // An unnamed element is called by its kind, and a uuid the model does not know gives "?".
        if (id.empty())
            id = element ? element->GetKindName() : wxString("?");
        // The number is the count of labels so far plus one. If the first uuid met belongs to
        // "Order" its label is "Order#1"; an unknown uuid met next becomes "?#2". The number keeps
        // two elements of the same name apart.
        id = wxString::Format("%s#%zu", id, m_ids.size() + 1);
        m_ids[uuid] = id;
        return id;
    }

    const MModel& m_model;
    std::map<wxString, wxString> m_ids;
};

} // namespace kvtest
