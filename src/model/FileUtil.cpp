#include "model/FileUtil.h"

#include "platform/FileIo.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

// Text from file bytes: CR LF becomes LF; UTF-8 where the bytes are UTF-8,
// otherwise ISO-8859-1, so no byte is dropped. False for a NUL byte, which no
// text file holds and which would cut the text short.
bool DecodeText(const std::string& bytes, wxString& text)
{
    if (bytes.find('\0') != std::string::npos)
        return false;
    const std::string body = TextFile::FromCrLf(bytes);
    wxString decoded = wxString::FromUTF8(body.data(), body.size());
    if (decoded.empty() && !body.empty())
        decoded = wxString(body.data(), wxConvISO8859_1, body.size());
    text = decoded;
    return true;
}

enum class ReadResult { Complete, Grew, Failed };

// Reads from the descriptor's position to its end. A file that yields more
// than `size` bytes grew while being read: `readBefore` then tells how many
// bytes had been read before the piece that passed the size.
ReadResult ReadToEnd(int fd, off_t size, std::string& bytes, size_t& readBefore)
{
    bytes.clear();
    bytes.reserve(static_cast<size_t>(size));
    char piece[65536];
    for (;;) {
        const ssize_t got = FileIo::Operations().Read(fd, piece, sizeof piece);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return ReadResult::Failed;
        }
        if (got == 0)
            return ReadResult::Complete;
        if (bytes.size() + static_cast<size_t>(got) > static_cast<size_t>(size)) {
            readBefore = bytes.size();
            return ReadResult::Grew;
        }
        bytes.append(piece, static_cast<size_t>(got));
    }
}

// Reads a whole text from an open descriptor; a file that grows meanwhile is
// reported under `title`.
bool ReadDescriptorText(int fd, const wxString& title, wxString& text)
{
    struct stat status;
    if (FileIo::Operations().Status(fd, status) != 0)
        return false;
    std::string bytes;
    size_t readBefore = 0;
    switch (ReadToEnd(fd, status.st_size, bytes, readBefore)) {
    case ReadResult::Complete:
        return DecodeText(bytes, text);
    case ReadResult::Grew:
        Prompt().MessageBox(wxString::Format("Reading file failed at byte %d",
                                             static_cast<int>(readBefore)),
                            title, wxOK | wxICON_WARNING);
        return false;
    case ReadResult::Failed:
        break;
    }
    return false;
}

} // namespace

int OpenFileRetryOnce(const wxString& path, int flags, int mode)
{
    return FileIo::OpenRetryOnce(path, flags, static_cast<mode_t>(mode));
}

int CloseFileHandle(int handle)
{
    return FileIo::Close(handle) ? 0 : -1;
}

bool ReadFileToString(const wxString& path, wxString& text)
{
    FileIo::Descriptor fd(FileIo::Open(path, O_RDONLY));
    if (!fd.IsOpen())
        return false;
    return ReadDescriptorText(fd.Get(), "ReadFileToString failed", text);
}

bool ReadStringFromFD(int handle, wxString& text)
{
    if (handle < 0)
        return false;
    return ReadDescriptorText(handle, "ReadStringFromFD failed", text);
}

bool WriteStringToFD(int handle, const wxString& text)
{
    if (handle < 0 || FileIo::Operations().Seek(handle, 0, SEEK_SET) != 0)
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string bytes = TextFile::ToCrLf(std::string(utf8.data(), utf8.length()));
    return FileIo::WriteAll(handle, bytes.data(), bytes.size());
}

bool ReadTextFile(const wxString& path, wxString& text)
{
    FileIo::Descriptor fd(FileIo::Open(path, O_RDONLY));
    if (!fd.IsOpen())
        return false;
    return ReadStringFromFD(fd.Get(), text);
}

bool WriteStringToFile(const wxString& path, const wxString& text)
{
    FileIo::Descriptor fd(FileIo::Open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600));
    if (!fd.IsOpen())
        return false;
    const bool written = WriteStringToFD(fd.Get(), text);
    return fd.Close() && written;
}

bool CopyFileToDescriptor(const wxString& path, int handle)
{
    if (handle < 0)
        return false;
    FileIo::Descriptor in(FileIo::Open(path, O_RDONLY));
    if (!in.IsOpen())
        return false;
    return FileIo::Copy(in.Get(), 0, handle, nullptr, SIZE_MAX) >= 0;
}

wxString ConvertCrLfToLf(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar c = text[i];
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            continue;
        out += (c == '\r' && i + 1 == n) ? wxUniChar('\n') : c;
    }
    return out;
}

wxString ConvertLfToCrLf(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + text.length() / 32);
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}
