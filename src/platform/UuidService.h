#pragma once
// The operating system's uuid service: a random (version 4) uuid as its
// 36-character lower-case text. Tests replace the generator so that files
// written with generated uuids can be compared byte for byte.

#include <wx/string.h>

#include <functional>

namespace UuidService {

// Fills `text` with a new uuid's 36-character text; false when the service
// failed (callers then fall back to a time-based value of the same form).
bool Generate(wxString& text);

// Replaces the generator; an empty function restores the system one.
using Generator = std::function<bool(wxString&)>;
Generator SetGenerator(Generator generator);

} // namespace UuidService
