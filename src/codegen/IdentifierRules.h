#pragma once
// Which names each generated language accepts as identifiers: the characters
// a name may hold and start with, and the words the language reserves. The
// generators check every name they write against these rules, so that a
// model name no compiler accepts ("Bit of", "java.lang.Class") is reported
// instead of written silently.

#include <wx/string.h>

// Whether the name is made of the characters an identifier of the language
// (code 1 C++ to 5 VB.Net) may hold, starting as it must: letters (those
// beyond ASCII too), digits and "_", "$" in Java, a leading "@" in C# and
// the brackets of an escaped VB.Net name.
bool HasIdentifierShape(int language, const wxString& name);
// Whether the language reserves the word (VB.Net without regard to case).
bool IsReservedWord(int language, const wxString& name);
// Whether the name can stand as an identifier in the language: the right
// shape and no reserved word, unless escaped ("@class", "[Class]").
bool IsLegalIdentifier(int language, const wxString& name);
