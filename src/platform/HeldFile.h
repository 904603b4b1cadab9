#pragma once
// A file held open for the whole time a model or package is loaded. Other
// processes are kept from writing it through an advisory lock on the open file
// description (a write lock on a read-write descriptor); when the lock cannot
// be had or the file cannot be opened for writing, the file is held read-only
// and nothing is locked.

#include <wx/string.h>

#include <string>

class HeldFile
{
public:
    HeldFile() = default;
    ~HeldFile() { Close(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;

    // Opens an existing file (or creates it when asked) and holds it; false
    // when it cannot be opened at all. A file whose permission bits forbid
    // writing is always held read-only, whoever the process runs as.
    bool Open(const wxString& path, bool create = false);
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    bool IsReadOnly() const { return m_readOnly; }
    int Descriptor() const { return m_fd; }
    const wxString& Path() const { return m_path; }

    // Whole contents from the start; false on a read error.
    bool ReadAll(std::string& bytes) const;
    // Cuts the file to length 0 (only when held for writing).
    bool Truncate();
    // Replaces the contents with the bytes and flushes them to disk.
    bool Rewrite(const std::string& bytes);

private:
    int m_fd = -1;
    bool m_readOnly = false;
    wxString m_path;
};

namespace FilePermissions {

// Read-only judged by the permission bits alone (the owner's write bit), not by
// whether this process could write: tests and CI run as root.
bool IsReadOnly(const wxString& path);
// Removes every write bit (protect).
bool MakeReadOnly(const wxString& path);
// Gives the owner's write bit back (unprotect); never opens the file to others.
bool MakeWritable(const wxString& path);

} // namespace FilePermissions
