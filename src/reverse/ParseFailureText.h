#pragma once
// The text with which a front end reports a failed parse: the line of the
// scanner's error position, the token there ("<EOF>" at the end of the text),
// the line of the last valid position, the internal code and the file.

#include <wx/string.h>

class AX_LexScan;

// languageTitle: "C#", "C" or "VB.Net".
wxString ParseFailureText(const wxString& languageTitle, const AX_LexScan& scan, const wxString& file);

// The scanner's current token as a message shows it.
wxString ReportedToken(const wxString& token);
