#pragma once
// The diagnostic listing of a line dialog for the diagnostic user name: the
// ids behind the line, its element and the shapes at its ends, shown in the
// documentation field in place of the documentation (which OK then keeps).

#include <wx/string.h>

class AX_MLineShape;
class MElement;

// `line` may be null (a dialog opened from the model tree): the line's items
// are left out.
wxString LineDiagnosticListing(AX_MLineShape* line, const MElement& element);
