// The program's entry point.
#include "app/AX_App.h"
#include "platform/SystemLeaks.h"

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(AX_App);

namespace {

// The toolkit keeps the file dialogs' settings (sort order, size, places) in
// the desktop's settings store, which it reaches over the session bus.
// Without a session bus every write fails with a warning on the error stream,
// several for each file dialog; the settings then stay in memory for the run.
void KeepToolkitSettingsInMemoryWithoutASessionBus()
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !std::getenv("GSETTINGS_BACKEND"))
        setenv("GSETTINGS_BACKEND", "memory", 0);
}

} // namespace

int main(int argc, char** argv)
{
    KeepToolkitSettingsInMemoryWithoutASessionBus();
    return wxEntry(argc, argv);
}

// A build with LeakSanitizer reads this list at exit, so the program's error
// stream names only leaks of its own.
extern "C" const char* __lsan_default_suppressions()
{
    return SystemLeaks::kSuppressions;
}

extern "C" const char* __lsan_default_options()
{
    return SystemLeaks::kOptions;
}
