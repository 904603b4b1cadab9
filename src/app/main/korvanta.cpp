// The program's entry point.
#include "app/AX_App.h"
#include "platform/SystemLeaks.h"

wxIMPLEMENT_APP(AX_App);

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
