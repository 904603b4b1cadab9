/*
 * Opens a file for reading and writing under a write lock, or read-only when its mode, the open or
 * the lock rules that out. Descriptor, flag and path change together: Open sets them, Close resets
 * them, a move hands them on. Truncate and Rewrite refuse a read-only descriptor.
 */
#include "platform/HeldFile.h"

#include "platform/FileIo.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

HeldFile::HeldFile(HeldFile&& other) noexcept
    : m_fd(other.m_fd), m_readOnly(other.m_readOnly), m_path(std::move(other.m_path))
{
    // Otherwise closing the source would close the descriptor taken over here.
    other.m_fd = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_readOnly = other.m_readOnly;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

bool HeldFile::Open(const wxString& path, bool create)
{
    Close();
    int fd = -1;
    // A missing file counts as not read-only, so `create` still reaches the O_CREAT open.
    bool readOnly = FilePermissions::IsReadOnly(path);
    if (!readOnly) {
        fd = FileIo::Open(path, O_RDWR | (create ? O_CREAT : 0), 0666);
        if (fd >= 0 && !FileIo::LockForWriting(fd)) {
            FileIo::Close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        // Also reached when only the lock failed, so a file locked elsewhere can still be read.
        fd = FileIo::Open(path, O_RDONLY);
        readOnly = true;
    }
    if (fd < 0)
        return false;
    m_fd = fd;
    m_readOnly = readOnly;
    m_path = path;
    return true;
}

void HeldFile::Close()
{
    if (m_fd >= 0)
        FileIo::Close(m_fd);
    m_fd = -1;
    m_readOnly = false;
    m_path.clear();
}

bool HeldFile::ReadAll(std::string& bytes) const
{
    return TextFile::ReadDescriptor(m_fd, bytes);
}

bool HeldFile::Truncate()
{
    return m_fd >= 0 && !m_readOnly && FileIo::Operations().Truncate(m_fd, 0) == 0;
}

bool HeldFile::Rewrite(const std::string& bytes)
{
    return Truncate() && TextFile::WriteDescriptor(m_fd, bytes);
}

namespace FilePermissions {

bool IsReadOnly(const wxString& path)
{
    struct stat info;
    if (FileIo::Operations().PathStatus(path.utf8_str(), info) != 0)
        return false;
    return (info.st_mode & S_IWUSR) == 0;
}

bool MakeReadOnly(const wxString& path)
{
    struct stat info;
    if (::stat(path.utf8_str(), &info) != 0)
        return false;
    // The 07777 mask drops the file type: 0100664 becomes 0444.
    return ::chmod(path.utf8_str(), info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) & 07777) == 0;
}

bool MakeWritable(const wxString& path)
{
    struct stat info;
    if (::stat(path.utf8_str(), &info) != 0)
        return false;
    // Only the owner regains writing: 0444 becomes 0644, not 0666.
    return ::chmod(path.utf8_str(), (info.st_mode | S_IWUSR) & 07777) == 0;
}

} // namespace FilePermissions
