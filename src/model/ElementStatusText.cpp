/*
 * Builds an element's status text: its kind, followed by its name in quotes if it has one.
 */
#include "model/ElementStatusText.h"

#include "model/MElement.h"

wxString ElementStatusText(const wxString& kind, const wxString& name)
{
    if (name.empty())
        return kind;
    return kind + " \"" + name + "\"";
}

wxString ElementStatusText(const MElement& element)
{
    return ElementStatusText(element.GetKindDisplayName(), element.GetName());
}
