/*
 * Converts the arguments to UTF-8, spawns the program with the current environment and, when
 * asked, waits for its end.
 */
#include "platform/ProcessLauncher.h"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace ProcessLauncher {

bool Run(const std::vector<wxString>& argv, bool wait, int* exitCode)
{
    if (argv.empty() || argv.front().empty())
        return false;
    std::vector<std::string> storage;
    storage.reserve(argv.size());
    for (const wxString& arg : argv)
        storage.emplace_back(arg.utf8_str().data());
    std::vector<char*> pointers;
    // Pointers are taken only once storage is full, as growing it could move the strings.
    for (std::string& arg : storage)
        pointers.push_back(arg.data());
    // posix_spawnp finds the end of the arguments by this null.
    pointers.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return false;
    if (!wait)
        return true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A wait interrupted by a signal is started again.
        if (errno != EINTR)
            return false;
    }
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

} // namespace ProcessLauncher
