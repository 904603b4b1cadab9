/*
 * Swaps an id for its new one by a single lookup; a new id that is itself a key is not followed
 * further.
 */
#include "persistence/UuidMapping.h"

#include "model/MText.h"

bool MapThroughRenames(const UuidRenames& renames, wxString& id)
{
    if (id.empty() || renames.empty())
        return false;
    const auto found = renames.find(id);
    if (found == renames.end())
        return false;
    id = found->second;
    return true;
}

bool MapThroughRenames(const UuidRenames& renames, MText& id)
{
    if (id.empty() || renames.empty())
        return false;
    // Works on a copy, so id is written only on a hit.
    wxString text = id;
    if (!MapThroughRenames(renames, text))
        return false;
    id = text;
    return true;
}
