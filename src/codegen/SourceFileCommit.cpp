/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target.
 * CommitSourceFile makes its create, write, close and rename calls through small wrappers, which
 * look up a process-wide set of replacements on each call and fall back to the system's own.
 * SetSourceFileOps swaps that set, so a change affects each later commit.
 */
#include "codegen/SourceFileCommit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

SourceFileOps& Installed()
{
    static SourceFileOps ops;
    return ops;
}

int MakeTemp(char* nameTemplate)
{
    return Installed().makeTemp ? Installed().makeTemp(nameTemplate) : ::mkstemp(nameTemplate);
}

ssize_t WriteSome(int fd, const void* data, size_t size)
{
    return Installed().write ? Installed().write(fd, data, size) : ::write(fd, data, size);
}

int CloseFd(int fd)
{
    return Installed().close ? Installed().close(fd) : ::close(fd);
}

int RenameFile(const char* from, const char* to)
{
    return Installed().rename ? Installed().rename(from, to) : ::rename(from, to);
}

// The mode a new file gets: the target's own, else what the user's umask allows.
mode_t ModeFor(const std::string& target)
{
    struct stat info;
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

wxString SystemError(const char* what)
{
    // Reads errno, so it must be called right after the failing call, before another one can
    // change it.
    return wxString(what) + ": " + wxString(std::strerror(errno));
}

} // namespace

SourceFileOps SetSourceFileOps(const SourceFileOps& ops)
{
    SourceFileOps before = Installed();
    Installed() = ops;
    return before;
}

bool CommitSourceFile(const wxString& target, const std::string& bytes, wxString& error)
{
    const std::string targetPath(target.utf8_str());
    // The temporary file shares the target's directory because a rename cannot cross file systems.
    std::string name = targetPath + ".kvgen-XXXXXX";
    // mkstemp writes the final name into its argument, so it needs a modifiable buffer with a
    // terminating zero.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = MakeTemp(buffer.data());
    if (fd < 0) {
        error = SystemError("Cannot create a temporary file beside the target");
        return false;
    }
    const std::string temporary(buffer.data());
    ::fchmod(fd, ModeFor(targetPath));

    bool ok = true;
    // A write may take only part of the data, so the loop continues from `done`. Empty content
    // skips it, and the target becomes an empty file.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t written = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno; it is reported as a full disk, since trying
            // again could loop forever.
            if (written == 0)
                errno = ENOSPC;
            error = SystemError("Writing the generated file failed");
            ok = false;
        } else {
            done += static_cast<size_t>(written);
        }
    }
    // The descriptor is closed even after a failed write, but the first error is the one kept.
    if (CloseFd(fd) != 0 && ok) {
        error = SystemError("Closing the generated file failed");
        ok = false;
    }
    if (ok && RenameFile(temporary.c_str(), targetPath.c_str()) != 0) {
        error = SystemError("Replacing the target file failed");
        ok = false;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
