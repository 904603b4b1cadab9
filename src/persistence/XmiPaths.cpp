/*
 * Accepts a link text by its characters and its ending, whatever the ending's case.
 */
#include "persistence/XmiPaths.h"

bool IsAcceptableLinkText(const wxString& link)
{
    for (wxUniChar c : link)
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7f)
            return false;
    // The length test turns away a bare ".xkvp" with no name in front of it.
    return link.Lower().EndsWith(".xkvp") && link.length() > 5;
}
