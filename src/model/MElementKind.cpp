/*
 * Translates element kind codes to names and back through one table, and sorts the codes into
 * families. Both directions scan the table from its top, so a kind without a row has no name and
 * cannot be found by one. The family tests do not use the table: they rely on the order and gaps
 * of the numbers in the enum, so renumbering a kind can move it into or out of a family.
 */
#include "model/MElementKind.h"

#include <iterator>
#include <vector>

namespace {

struct KindName
{
    MElementKind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {MKind::None, "None"},
    {MKind::Package, "Package"},
    {MKind::Class, "Class"},
    {MKind::Interface, "Interface"},
    {MKind::Attribute, "Attribute"},
    {MKind::Operation, "Operation"},
    {MKind::Parameter, "Parameter"},
    {MKind::Note, "Note"},
    {MKind::Generalization, "Generalization"},
    {MKind::Realization, "Realization"},
    {MKind::Dependency, "Dependency"},
    {MKind::Association, "Association"},
    {MKind::AssociationEnd, "AssociationEnd"},
    {MKind::Constraint, "Constraint"},
    {MKind::Stereotype, "Stereotype"},
    {MKind::Datatype, "Datatype"},
    {MKind::Actor, "Actor"},
    {MKind::UseCase, "UseCase"},
    {MKind::Message, "Message"},
    {MKind::SelfMessage, "SelfMessage"},
    {MKind::ReturnMessage, "ReturnMessage"},
    {MKind::Link, "Link"},
    {MKind::Transition, "Transition"},
    {MKind::State, "State"},
    {MKind::PseudoState, "PseudoState"},
    {MKind::Action, "Action"},
    {MKind::Object, "Object"},
    {MKind::Component, "Component"},
    {MKind::Node, "Node"},
    {MKind::Collaboration, "Collaboration"},
    {MKind::Statemachine, "Statemachine"},
    {MKind::Port, "Port"},
    {MKind::ControlNode, "ControlNode"},
    {MKind::Activity, "Activity"},
    {MKind::CommunicationPath, "CommunicationPath"},
    {MKind::ControlFlow, "ControlFlow"},
    {MKind::ObjectFlow, "ObjectFlow"},
    {MKind::InteractionUse, "InteractionUse"},
    {MKind::Artifact, "Artifact"},
    {MKind::Diagram, "Diagram"},
    {MKind::DiagramElement, "DiagramElement"},
    {MKind::DiagramLine, "DiagramLine"},
};

} // namespace

wxString ElementKindName(int kind)
{
    // Made once: reports and lists ask for a name per element of a model.
    static const std::vector<wxString> names = [] {
        std::vector<wxString> list;
        for (const KindName& entry : kKindNames)
            list.emplace_back(entry.name);
        return list;
    }();
    // Row i of the table and names[i] belong together, because the list was filled from the table
    // in the same order. A code without a row, such as 24, runs through to the question marks.
    for (size_t i = 0; i < std::size(kKindNames); ++i)
        if (kKindNames[i].kind == kind)
            return names[i];
    return wxS("???");
}

MElementKind ElementKindFromName(const wxString& name)
{
    // These names are written but never read back as kinds.
    if (name == "Constraint" || name == "Stereotype" || name == "Datatype")
        return MKind::None;
    for (const KindName& entry : kKindNames)
        if (name == entry.name)
            return entry.kind;
    return MKind::None;
}

MElementKind StereotypeBaseKind(int kind)
{
    // Special forms share the stereotypes of their general kind: a ReturnMessage (20) answers
    // Message (18).
    switch (kind) {
    case MKind::Interface:
        return MKind::Class;
    case MKind::Realization:
        return MKind::Generalization;
    case MKind::AssociationEnd:
    case MKind::CommunicationPath:
        return MKind::Association;
    case MKind::SelfMessage:
    case MKind::ReturnMessage:
        return MKind::Message;
    case MKind::PseudoState:
        return MKind::State;
    case MKind::ObjectFlow:
        return MKind::ControlFlow;
    case MKind::Parameter:
    case MKind::Note:
    case MKind::Constraint:
    case MKind::Stereotype:
    case MKind::Datatype:
    case MKind::Diagram:
    case MKind::DiagramElement:
    case MKind::DiagramLine:
        return MKind::None;
    default:
        // Other kinds are their own base. The cast keeps eight bits, so the code must lie in 0 to
        // 255.
        return static_cast<MElementKind>(kind);
    }
}

bool IsRelationshipKind(int kind)
{
    // By number these are 8 to 11, 18 to 22 and 35 to 37. AssociationEnd (12) lies just outside
    // the first range.
    return (kind >= MKind::Generalization && kind <= MKind::Association) ||
           (kind >= MKind::Message && kind <= MKind::Transition) ||
           (kind >= MKind::CommunicationPath && kind <= MKind::ObjectFlow);
}

bool IsStateVertexKind(int kind)
{
    // Compared one by one because 24, between State (23) and PseudoState (25), is no kind.
    return kind == MKind::State || kind == MKind::PseudoState;
}

bool IsMessageKind(int kind)
{
    // The codes 18 to 20; Link (21) follows directly.
    return kind >= MKind::Message && kind <= MKind::ReturnMessage;
}
