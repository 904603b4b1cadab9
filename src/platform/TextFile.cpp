/*
 * Reads and writes whole files and open descriptors through FileIo. The text functions add a layer
 * on top: ReadText takes the raw bytes, drops the byte-order mark, folds the line ends and decodes
 * UTF-8, while WriteText encodes and expands the line ends before writing.
 */
#include "platform/TextFile.h"

#include "platform/FileIo.h"

#include <cerrno>
#include <cstdint>

namespace TextFile {

bool ReadBytes(const wxString& path, std::string& bytes)
{
    return FileIo::ReadFile(path, bytes);
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    return FileIo::WriteFile(path, bytes);
}

bool ReadDescriptor(int fd, std::string& bytes)
{
    return FileIo::ReadWhole(fd, bytes);
}

bool WriteDescriptor(int fd, const std::string& bytes)
{
    return FileIo::WriteAllAt(fd, bytes) && FileIo::Operations().Sync(fd) == 0;
}

bool WriteAtPosition(int fd, const char* data, size_t size)
{
    return FileIo::WriteAll(fd, data, size);
}

bool CopyDescriptor(int from, int to)
{
    off_t out = 0;
    return FileIo::Copy(from, 0, to, &out, SIZE_MAX) >= 0 && FileIo::Operations().Sync(to) == 0;
}

bool CopyRange(int from, off_t offset, size_t length, int to)
{
    const ssize_t copied = FileIo::Copy(from, offset, to, nullptr, length);
    // A short copy is not a failed system call, so errno is set here: 60 of 100 bytes copied gives
    // EIO.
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
        // The look back keeps existing pairs whole: "a\nb" gains a CR, "a\r\nb" does not.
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
    // Copies the runs between carriage returns whole; only a CR before a LF
    // is dropped.
    size_t from = 0;
    while (true) {
        const size_t cr = text.find('\r', from);
        if (cr == std::string::npos) {
            out.append(text, from, std::string::npos);
            return out;
        }
        out.append(text, from, cr - from);
        // A CR at the very end or before anything but LF stays, so CR CR LF becomes CR LF.
        if (cr + 1 >= text.size() || text[cr + 1] != '\n')
            out += '\r';
        from = cr + 1;
    }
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
    // FromUTF8 gives empty text for invalid bytes, so an empty result from a non-empty body means
    // failure; the caller's text is left untouched.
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
