#pragma once
// The system libraries under the toolkit keep allocations for the life of the
// process (font caches, type registries, the session bus connection). They are
// not leaks of ours: a program or test built with LeakSanitizer hands this list
// to it from its `__lsan_default_suppressions`, so its report at exit names
// only what our code left behind.

namespace SystemLeaks {

inline constexpr const char* kSuppressions =
    "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2\nleak:libgobject-2\n"
    "leak:libfontconfig\nleak:libpango\nleak:libcairo\nleak:libX11\nleak:libgio-2\n"
    "leak:libatk\nleak:libdbus\n";

// Its options: the table of suppressions used is not printed at exit.
inline constexpr const char* kOptions = "print_suppressions=0";

} // namespace SystemLeaks
