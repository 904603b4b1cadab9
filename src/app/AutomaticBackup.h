#pragma once
// The automatic backup's clock, its state and the backup file's name. The
// clock counts milliseconds from program start and never goes back; tests
// replace it to step through the interval without waiting.

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace AutomaticBackup {

// Milliseconds since program start (wrapping at 32 bits).
std::uint32_t ElapsedMilliseconds();

using ElapsedFunction = std::function<std::uint32_t()>;
// Installs a replacement clock; empty restores the real one. Returns the one
// installed before.
ElapsedFunction SetElapsedClock(ElapsedFunction clock);

// The backup file of a model: the backup directory (one trailing separator
// removed), "/", "~B_", the model file's base name and extension. A model
// without a file is "newmodel", a file without an extension "xkvd".
wxString BackupPath(const wxString& backupDirectory, const wxString& modelFile);

// The moment the next interval is measured from (0: not yet set).
std::uint32_t ReferenceTime();
// Forgets the reference time and the running mark, as at program start.
void ResetState();

struct State
{
    bool running = false;
    std::uint32_t reference = 0;
};
// The state of the run; one per process.
State& CurrentState();

} // namespace AutomaticBackup
