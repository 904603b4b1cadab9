#pragma once
// Carrying an element's contents over into an element of another class or
// kind, as a line does when the user changes what kind of relationship it
// is. The element's own `Assign` copies the kind code too, which would leave
// a dependency's code inside a new generalization.

class MElement;

// Copies into `target` every field that all elements have (uuid, names,
// stereotype, flags, documentation, tagged values, constraints, parameters,
// links), except the kind code: `target` keeps its own kind and the fields of
// its class (association ends, guards, texts). Parts that carry the uuid
// (association ends) follow it.
void AssignCommon(MElement& target, const MElement& source);
