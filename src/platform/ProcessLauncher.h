#pragma once
// Starts programs from an argument vector, never through a shell, so no text
// that came from a model or a file can change what is run.

#include <wx/string.h>

#include <vector>

namespace ProcessLauncher {

// Starts argv[0] (searched on PATH when it holds no "/") with the arguments.
// With `wait`, waits for it and stores its exit status in `exitCode` (-1 when
// it did not exit normally). Returns false when the program could not be
// started.
bool Run(const std::vector<wxString>& argv, bool wait, int* exitCode = nullptr);

} // namespace ProcessLauncher
