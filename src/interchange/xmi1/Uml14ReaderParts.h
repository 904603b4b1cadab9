#pragma once
// What the files of the UML 1.4 reader share: the reader is split by what it
// reads (the frame and the common parts of every element; packages,
// classifiers and their members; relationships; use cases, interactions and
// state machines; components and nodes), and these few helpers serve more
// than one of them.

#include <libxml/tree.h>
#include <wx/string.h>

#include <vector>

namespace uml14 {

// The XMI version whose vocabulary the values are read in, made a text once:
// nearly every element's visibility is parsed with it.
extern const wxString kXmiVersion;

// A path as the list of the model files being read compares it.
wxString ChainKey(const wxString& path);

// Whether the element's own tagged values give the tag that value, both as
// attributes, the form the other tool that marks its own kinds so writes
// ("ea_stype" "Requirement", "ea_type" "NoteLink").
bool HasOwnTag(xmlNodePtr node, const char* tag, const char* value);

// The element's name after its namespace prefix, as libxml2 holds it.
const char* LocalNameOf(xmlNodePtr node);
// The events of UML 1.4 that trigger a transition: the model keeps their name
// as the transition's trigger.
bool IsEventName(const char* local);
// The actions of UML 1.4: the model keeps their name as the effect of a
// transition or flow, or as an entry, exit or do action of a state.
bool IsActionName(const char* local);

} // namespace uml14
