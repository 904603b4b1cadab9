#pragma once
// File operations that fail where a test asks: the chosen call of one kind
// (the next one, or a later one), optionally only among calls on paths that
// contain a given text, fails with a chosen error number instead of reaching
// the system; every other call is the system's own. Installed for its
// lifetime. Calls may come from several threads at once.

#include "platform/FileIo.h"
#include "platform/ScopedService.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace kvtest {

class FailingFileOperations : public FileIo::SystemFileOperations
{
public:
    enum class Call {
        Open,
        Close,
        Read,
        ReadAt,
        Write,
        WriteAt,
        CopyRange,
        Truncate,
        Seek,
        Sync,
        Lock,
        Duplicate,
        Rename,
        Remove,
        Link,
    };

    FailingFileOperations() : m_installed(this) {}

    // The `nth` call of the kind from now on (1: the next) fails with the
    // error; with `pathPart`, only calls on a path holding it count (for the
    // calls that take a path).
    void FailAt(Call call, int error, int nth = 1, const std::string& pathPart = {});
    // The same, but the process is killed (SIGKILL) at that call instead: a
    // crash there, after which nothing runs and nothing is cleaned up. Meant
    // for work run through DiesInChild.
    void KillAt(Call call, int nth = 1, const std::string& pathPart = {});
    // Forgets a failure of the kind that has not happened yet.
    void Disarm(Call call);
    // How many calls of the kind were made while installed.
    int Calls(Call call) const;

    int Open(const char* path, int flags, mode_t mode) override;
    int Close(int fd) override;
    ssize_t Read(int fd, void* buffer, size_t size) override;
    ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset) override;
    ssize_t Write(int fd, const void* data, size_t size) override;
    ssize_t WriteAt(int fd, const void* data, size_t size, off_t offset) override;
    ssize_t CopyRange(int from, off_t* in, int to, off_t* out, size_t size) override;
    int Truncate(int fd, off_t length) override;
    off_t Seek(int fd, off_t offset, int whence) override;
    int Sync(int fd) override;
    int LockForWriting(int fd) override;
    int Duplicate(int fd) override;
    int Rename(const char* from, const char* to) override;
    int Remove(const char* path) override;
    int LinkOpenFile(int fd, const char* path) override;

private:
    struct Failure
    {
        int error = 0;
        int remaining = 0;
        std::string pathPart;
        bool kill = false;
    };

    // Counts the call; true (errno set) when it is the one to fail.
    bool Fails(Call call, const char* path = nullptr);

    ScopedService<&FileIo::SetOperations> m_installed;
    // Files may be written on several threads at once.
    mutable std::mutex m_lock;
    std::map<Call, Failure> m_failures;
    std::map<Call, int> m_calls;
};

// Runs the work in a child process (a copy of this one) and waits for it;
// true when the child was killed (SIGKILL) before it finished the work. The
// child never returns into the test.
bool DiesInChild(const std::function<void()>& work);

} // namespace kvtest
