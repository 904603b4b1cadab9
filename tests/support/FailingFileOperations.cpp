/*
 * Lets a test make a chosen file call fail, or kill the process at it. Tests arm one plan per kind
 * of call; each override first asks Fails, returns -1 if that says true, and otherwise hands its
 * arguments to the base class. The plans and call counts are shared between threads, so they are
 * touched under one mutex, which is released before the real operation runs.
 */
#include "support/FailingFileOperations.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

// Arming a kind again, here or through KillAt, replaces its earlier plan and restarts the
// countdown.
void FailingFileOperations::FailAt(Call call, int error, int nth, const std::string& pathPart)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_failures[call] = Failure{error, nth, pathPart};
}

void FailingFileOperations::KillAt(Call call, int nth, const std::string& pathPart)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_failures[call] = Failure{0, nth, pathPart, true};
}

// The child gets its own copy of the plans and counts, so a KillAt armed beforehand fires there
// while the parent's copy stays armed. A failed fork also gives false.
bool DiesInChild(const std::function<void()>& work)
{
    // Text still buffered would be copied by the fork and could come out twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    // A signal may interrupt the wait, leaving the child unreaped and the status unset, so the
    // wait is repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Another fatal signal, such as SIGABRT, gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void FailingFileOperations::Disarm(Call call)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_failures.erase(call);
}

int FailingFileOperations::Calls(Call call) const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_calls.find(call);
    return found == m_calls.end() ? 0 : found->second;
}

// The call is counted first, so Calls includes failed calls and those the path filter passes over.
bool FailingFileOperations::Fails(Call call, const char* path)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    ++m_calls[call];
    const auto found = m_failures.find(call);
    if (found == m_failures.end())
        return false;
    Failure& failure = found->second;
    // A call on another path leaves the countdown alone, and so does one without a path: a plan
    // with a path part does not fire for Read or Close.
    if (!failure.pathPart.empty() &&
        (!path || std::string(path).find(failure.pathPart) == std::string::npos))
        return false;
    // With `nth` 3 the count goes 2, 1, 0, and the third matching call gets past here.
    if (--failure.remaining > 0)
        return false;
    if (failure.kill)
        ::kill(::getpid(), SIGKILL);
    // The erase makes the plan fire once, but it also ends the life of `failure`, so the error is
    // copied out before. errno is set last so that nothing here can overwrite it.
    const int error = failure.error;
    m_failures.erase(found);
    errno = error;
    return true;
}

int FailingFileOperations::Open(const char* path, int flags, mode_t mode)
{
    return Fails(Call::Open, path) ? -1 : SystemFileOperations::Open(path, flags, mode);
}

int FailingFileOperations::Close(int fd)
{
    // A failed close keeps the descriptor open, so that whoever still lists it
    // closes it later rather than a number the system gave to another file.
    return Fails(Call::Close) ? -1 : SystemFileOperations::Close(fd);
}

ssize_t FailingFileOperations::Read(int fd, void* buffer, size_t size)
{
    return Fails(Call::Read) ? -1 : SystemFileOperations::Read(fd, buffer, size);
}

ssize_t FailingFileOperations::ReadAt(int fd, void* buffer, size_t size, off_t offset)
{
    return Fails(Call::ReadAt) ? -1 : SystemFileOperations::ReadAt(fd, buffer, size, offset);
}

ssize_t FailingFileOperations::Write(int fd, const void* data, size_t size)
{
    return Fails(Call::Write) ? -1 : SystemFileOperations::Write(fd, data, size);
}

ssize_t FailingFileOperations::WriteAt(int fd, const void* data, size_t size, off_t offset)
{
    return Fails(Call::WriteAt) ? -1 : SystemFileOperations::WriteAt(fd, data, size, offset);
}

ssize_t FailingFileOperations::CopyRange(int from, off_t* in, int to, off_t* out, size_t size)
{
    return Fails(Call::CopyRange) ? -1 : SystemFileOperations::CopyRange(from, in, to, out, size);
}

int FailingFileOperations::Truncate(int fd, off_t length)
{
    return Fails(Call::Truncate) ? -1 : SystemFileOperations::Truncate(fd, length);
}

off_t FailingFileOperations::Seek(int fd, off_t offset, int whence)
{
    return Fails(Call::Seek) ? -1 : SystemFileOperations::Seek(fd, offset, whence);
}

int FailingFileOperations::Sync(int fd)
{
    return Fails(Call::Sync) ? -1 : SystemFileOperations::Sync(fd);
}

int FailingFileOperations::LockForWriting(int fd)
{
    return Fails(Call::Lock) ? -1 : SystemFileOperations::LockForWriting(fd);
}

int FailingFileOperations::Duplicate(int fd)
{
    return Fails(Call::Duplicate) ? -1 : SystemFileOperations::Duplicate(fd);
}

// The path filter is matched against the destination, not the source.
int FailingFileOperations::Rename(const char* from, const char* to)
{
    return Fails(Call::Rename, to) ? -1 : SystemFileOperations::Rename(from, to);
}

int FailingFileOperations::Remove(const char* path)
{
    return Fails(Call::Remove, path) ? -1 : SystemFileOperations::Remove(path);
}

int FailingFileOperations::LinkOpenFile(int fd, const char* path)
{
    return Fails(Call::Link, path) ? -1 : SystemFileOperations::LinkOpenFile(fd, path);
}

} // namespace kvtest
