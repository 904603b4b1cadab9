#pragma once
// Element kind codes: the first field of every model element. The whole system
// tells kinds apart and names them through these codes and the functions below;
// the names are those shown in messages and reports and used in model files.

#include <wx/string.h>

using MElementKind = unsigned char;

namespace MKind {
enum : MElementKind {
    None = 0,
    Package = 1,
    Class = 2,
    Interface = 3,
    Attribute = 4,
    Operation = 5,
    Parameter = 6,
    Note = 7,
    Generalization = 8,
    Realization = 9,
    Dependency = 10,
    Association = 11,
    AssociationEnd = 12,
    Constraint = 13,
    Stereotype = 14,
    Datatype = 15,
    Actor = 16,
    UseCase = 17,
    Message = 18,
    SelfMessage = 19,
    ReturnMessage = 20,
    Link = 21,
    Transition = 22,
    State = 23,
    PseudoState = 25,
    Action = 26,
    Object = 27,
    Component = 28,
    Node = 29,
    Collaboration = 30,
    Statemachine = 31,
    Port = 32,
    ControlNode = 33,
    Activity = 34,
    CommunicationPath = 35,
    ControlFlow = 36,
    ObjectFlow = 37,
    InteractionUse = 38,
    Artifact = 39,
    Diagram = 100,
    DiagramElement = 101,
    DiagramLine = 102,
};
} // namespace MKind

// The name of a kind code; "???" for codes that name no kind.
wxString ElementKindName(int kind);
// The code whose name equals the text exactly. "None", "Constraint",
// "Stereotype", "Datatype" and unknown texts give 0.
MElementKind ElementKindFromName(const wxString& name);
// The kind whose stereotypes an element of this kind shares (0: none).
MElementKind StereotypeBaseKind(int kind);

// Kind families.
bool IsRelationshipKind(int kind);
bool IsStateVertexKind(int kind);
bool IsMessageKind(int kind);
