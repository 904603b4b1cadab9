#pragma once
// Small questions the generators of several languages ask alike: a tag's text
// made safe for a generated file, the model root's switches, whether a class
// needs an implementation file, and moving an old one out of the way.

#include <wx/string.h>

class MClass;
class MElement;

// The text of the element's tag, neutralised so it cannot plant markers.
wxString TagValue(const MElement& element, const char* name);
// The attribute prefix a member is declared with: the model's prefix, which
// is its rule for the names it makes, or none for a member that was read from
// code without it (the constraint "noprefix"), so that the names the code's
// own bodies use stay valid.
wxString MemberPrefix(const wxString& prefix, const MElement& member);
// Whether a C++ or C type text says itself that what it declares is
// constant, so a read-only member takes no second "const": it begins with
// "const", or ends with the "const" of a constant pointer ("char*const").
bool TypeSaysConst(const wxString& type);
// The element count of a multiplicity text: the upper bound, 0 for many, 1
// for an empty or unreadable text.
long MultiplicityCount(const wxString& multiplicity);
// Whether the model's root package carries the constraint.
bool RootHasConstraint(const char* text);
// An interface with only abstract operations to generate (or none).
bool IsPureInterface(const MClass& cls);
// Pure interfaces, typedefs, structs, unions, enumerations and classes marked
// "templ_no_impl" get no implementation file.
bool NeedsNoImplementation(const MClass& cls);
// Moves an implementation file the class no longer needs to the first free
// ".bak" name beside it (Foo.bak, Foo.1.bak, ...), never over an older copy.
void MoveToBackup(const wxString& path);
