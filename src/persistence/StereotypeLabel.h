#pragma once
// Another tool's class may carry the words of a profile («metaclass»,
// «stereotype») as a plain stereotype while it stands among ordinary classes
// (the conceptual models of many standards do so). The model keeps classes
// of those stereotypes inside profiles only, so a reader that placed such a
// class under its stereotype would find no owner for it anywhere and lose
// it with its members. The readers therefore file it as the class it is:
// its stereotype is set aside while it is placed and its members are read,
// and given back afterwards.

#include <wx/string.h>

class MElement;

// When `element` is a class whose stereotype is a profile word and `owner`
// (the container the file puts it in) is no profile and no profile view:
// empties the element's stereotype and gives it back. Otherwise leaves the
// element as it is and gives an empty text.
wxString TakeStereotypeLabel(const MElement* owner, MElement* element);

// Gives back a stereotype taken by TakeStereotypeLabel (nothing when empty).
void RestoreStereotypeLabel(MElement* element, const wxString& label);
