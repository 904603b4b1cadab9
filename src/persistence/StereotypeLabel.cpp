/*
 * Lifts a profile word off a class and puts it back later; between the two calls the returned text
 * is what holds the stereotype, so the caller must keep it.
 */
#include "persistence/StereotypeLabel.h"

#include "model/MElement.h"
#include "model/MElementKind.h"

wxString TakeStereotypeLabel(const MElement* owner, MElement* element)
{
    if (!owner || !element || element->m_kind != MKind::Class)
        return wxString();
    const bool profileWord = element->m_stereotype == wxS("metaclass") || element->m_stereotype == wxS("stereotype");
    if (!profileWord)
        return wxString();
    // Either mark is enough: a package named ProfileView needs no stereotype.
    const bool inProfile = owner->m_kind == MKind::Package &&
                           (owner->m_name == wxS("ProfileView") || owner->m_stereotype == wxS("profile"));
    if (inProfile)
        return wxString();
    wxString label = element->m_stereotype;
    element->m_stereotype.clear();
    return label;
}

void RestoreStereotypeLabel(MElement* element, const wxString& label)
{
    if (element && !label.empty())
        element->m_stereotype = label;
}
