#pragma once
// Replacing a source file with its new text without ever leaving it half
// written: the text goes into a fresh temporary file beside the target, which
// is renamed over the target only after every write and the close succeeded.
// A failure leaves the target as it was and removes the temporary file.
//
// The few system calls involved can be replaced, so that tests can make a
// write come up short or a close or rename fail.

#include <wx/string.h>

#include <sys/types.h>

#include <functional>
#include <string>

struct SourceFileOps
{
    // mkstemp: fills in the "XXXXXX" of the name, returns the descriptor or -1.
    std::function<int(char* nameTemplate)> makeTemp;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
};

// Installs the calls (an empty one is the real call); returns those before.
SourceFileOps SetSourceFileOps(const SourceFileOps& ops);

// Installs calls for the lifetime of the object.
class SourceFileOpsScope
{
public:
    explicit SourceFileOpsScope(const SourceFileOps& ops) : m_previous(SetSourceFileOps(ops)) {}
    ~SourceFileOpsScope() { SetSourceFileOps(m_previous); }
    SourceFileOpsScope(const SourceFileOpsScope&) = delete;
    SourceFileOpsScope& operator=(const SourceFileOpsScope&) = delete;

private:
    SourceFileOps m_previous;
};

// Writes the bytes as the new content of the target; false (with the reason)
// when any step failed, the target then unchanged.
bool CommitSourceFile(const wxString& target, const std::string& bytes, wxString& error);
