#pragma once
// Small text functions shared by several subsystems: white space and "{show}"
// suffix removal, label wrapping, neutralising user-block markers in user text,
// taking the bare type name or the declared name out of source texts, and
// emptying a list of text objects.

#include <wx/string.h>

#include <list>
#include <memory>

// A copy without blanks and tabs; with `lineBreaks` also without LF and CR.
wxString StripWhitespace(const wxString& text, bool lineBreaks);
// Breaks a text longer than `width` before the first blank after that
// position, again and again; continuation lines begin with that blank.
void WrapText(wxString& text, int width);
// Removes trailing white space, then a trailing "{show}"; true when it was there.
bool StripShowSuffix(wxString& text);
// The bare type name of a type text ("const std::string&" gives std::string).
wxString NormalizeTypeName(const wxString& typeText);
// The declared name of a declaration ("int x[10] = {0}" gives x).
wxString ExtractDeclaredName(const wxString& declaration);
// Makes the code generator's user-block markers in user text harmless.
void DisableUserBlockMarkers(wxString& text);

// A list of text objects made one by one, each owned by its node.
using MStringList = std::list<std::unique_ptr<wxString>>;
// Destroys every text object of the list with its node, front first, until
// the list is empty.
void DeleteStringList(MStringList& list);
