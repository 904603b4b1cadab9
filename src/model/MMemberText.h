#pragma once
// The continuation-line wrapping shared by the one-line texts of attributes,
// operations and parameters, and the width at which it starts.

#include <wx/string.h>

// A line break, "." and ten blanks: how a member text continues.
extern const char* const kMemberContinuation;

// The maximum width of a member's one-line text before it is continued on a
// new line (the "maxSigWid" setting; 80 by default).
int MaxMemberWidth();
void SetMaxMemberWidth(int width);

// A text no shorter than the width is continued after a comma, blank or tab
// once the column has passed the width; `column` counts the current line.
wxString WrapMemberText(const wxString& text, int& column);
// Continues the line when a text of `length` would pass the width.
void BreakMemberLineIfNeeded(wxString& out, int& column, size_t length, int newColumn = 12);
