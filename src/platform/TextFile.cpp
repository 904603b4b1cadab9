#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Copies up to `length` bytes (or to the end) from offset `in` of one
// descriptor to another: at *out, or at its position when `out` is null. The
// kernel copies between the files itself where it can; otherwise the bytes
// pass through a small buffer. The number of bytes copied, or -1 (errno set).
ssize_t CopyBetween(int from, off_t in, int to, off_t* out, size_t length)
{
    size_t done = 0;
    bool kernelCopy = true;
    while (done < length) {
        const size_t want = std::min(length - done, size_t{1} << 30);
        if (kernelCopy) {
            const ssize_t copied = ::copy_file_range(from, &in, to, out, want, 0);
            if (copied > 0) {
                done += static_cast<size_t>(copied);
                continue;
            }
            if (copied == 0)
                break;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP &&
                errno != EBADF)
                return -1;
            kernelCopy = false;
        }
        char buffer[65536];
        const ssize_t got = ::pread(from, buffer, std::min(want, sizeof buffer), in);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        size_t put = 0;
        while (put < static_cast<size_t>(got)) {
            const size_t rest = static_cast<size_t>(got) - put;
            const ssize_t n = out ? ::pwrite(to, buffer + put, rest, *out) : ::write(to, buffer + put, rest);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            put += static_cast<size_t>(n);
            if (out)
                *out += n;
        }
        in += got;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

namespace TextFile {

bool ReadBytes(const wxString& path, std::string& bytes)
{
    FileDescriptor fd(::open(path.utf8_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return false;
    std::string result;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        result.append(buffer, static_cast<size_t>(got));
    }
    bytes.swap(result);
    return true;
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    FileDescriptor fd(::open(path.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        return false;
    return fd.Close();
}

bool ReadDescriptor(int fd, std::string& bytes)
{
    if (fd < 0)
        return false;
    std::string result;
    // Room for the whole file at once: a buffer grown by appending may hold
    // nearly twice the file, and a model's text is kept while its tree lives.
    struct stat status;
    if (::fstat(fd, &status) == 0 && status.st_size > 0)
        result.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        result.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    bytes.swap(result);
    return true;
}

bool WriteDescriptor(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return ::fsync(fd) == 0;
}

bool WriteAtPosition(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

bool CopyDescriptor(int from, int to)
{
    off_t out = 0;
    return CopyBetween(from, 0, to, &out, SIZE_MAX) >= 0 && ::fsync(to) == 0;
}

bool CopyRange(int from, off_t offset, size_t length, int to)
{
    const ssize_t copied = CopyBetween(from, offset, to, nullptr, length);
    if (copied >= 0 && static_cast<size_t>(copied) != length)
        errno = EIO;
    return copied >= 0 && static_cast<size_t>(copied) == length;
}

std::string ToCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

std::string FromCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

bool ReadText(const wxString& path, wxString& text)
{
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    size_t start = 0;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    const std::string body = FromCrLf(bytes.substr(start));
    wxString result = wxString::FromUTF8(body.data(), body.size());
    if (result.empty() && !body.empty())
        return false;
    text = result;
    return true;
}

bool WriteText(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return WriteBytes(path, ToCrLf(std::string(utf8.data(), utf8.length())));
}

} // namespace TextFile
