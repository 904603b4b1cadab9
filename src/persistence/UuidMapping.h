#pragma once
// Renaming ids while a file is read: a reader that gave elements new uuids
// keeps the old id of each in a map, and references read later go through it.

#include <wx/string.h>

#include <unordered_map>

class MText;

using UuidRenames = std::unordered_map<wxString, wxString>;

// Replaces the id with the one the map gives it; false, leaving the id as it
// is, when the map has none for it. An empty id means "none" and stays empty.
bool MapThroughRenames(const UuidRenames& renames, wxString& id);
bool MapThroughRenames(const UuidRenames& renames, MText& id);
