#include "platform/FileIo.h"

#include "platform/AddressChecks.h"
#include "platform/Clock.h"
#include "platform/LargePages.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstdint>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace FileIo {

namespace {

SystemFileOperations s_system;
IFileOperations* s_installed = nullptr;

constexpr size_t kPiece = 65536;

using AddressChecks::MarkReadable;
using AddressChecks::MarkUnreadable;

} // namespace

// --- the system's calls ---

int SystemFileOperations::Open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int SystemFileOperations::Close(int fd)
{
    return ::close(fd);
}

ssize_t SystemFileOperations::Read(int fd, void* buffer, size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t SystemFileOperations::ReadAt(int fd, void* buffer, size_t size, off_t offset)
{
    return ::pread(fd, buffer, size, offset);
}

ssize_t SystemFileOperations::Write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

ssize_t SystemFileOperations::WriteAt(int fd, const void* data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

ssize_t SystemFileOperations::CopyRange(int from, off_t* in, int to, off_t* out, size_t size)
{
    return ::copy_file_range(from, in, to, out, size, 0);
}

int SystemFileOperations::Truncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

off_t SystemFileOperations::Seek(int fd, off_t offset, int whence)
{
    return ::lseek(fd, offset, whence);
}

int SystemFileOperations::Sync(int fd)
{
    return ::fsync(fd);
}

int SystemFileOperations::ChangeMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int SystemFileOperations::LockForWriting(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &lock);
}

int SystemFileOperations::HeldByAnother(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return -1;
    return lock.l_type == F_UNLCK ? 0 : 1;
}

int SystemFileOperations::Duplicate(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int SystemFileOperations::Status(int fd, struct stat& status)
{
    return ::fstat(fd, &status);
}

int SystemFileOperations::PathStatus(const char* path, struct stat& status)
{
    return ::stat(path, &status);
}

int SystemFileOperations::Rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int SystemFileOperations::Remove(const char* path)
{
    return ::unlink(path);
}

int SystemFileOperations::LinkOpenFile(int fd, const char* path)
{
    // The file is reached through its descriptor's entry under /proc: naming
    // a descriptor directly needs a privilege a user does not hold.
    char entry[64];
    std::snprintf(entry, sizeof entry, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, entry, AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}

IFileOperations& Operations()
{
    return s_installed ? *s_installed : s_system;
}

IFileOperations* SetOperations(IFileOperations* operations)
{
    IFileOperations* previous = s_installed;
    s_installed = operations;
    return previous;
}

// --- the layer ---

wxString ErrorText(int error)
{
    return wxString::Format("%d (%s)", error, wxString::FromUTF8(std::strerror(error)));
}

int Open(const wxString& path, int flags, mode_t mode)
{
    return Operations().Open(path.utf8_str(), flags | O_CLOEXEC, mode);
}

int OpenRetryOnce(const wxString& path, int flags, mode_t mode)
{
    int fd = Open(path, flags, mode);
    if (fd < 0) {
        Clock::SleepMilliseconds(100);
        fd = Open(path, flags, mode);
    }
    return fd;
}

bool Close(int fd)
{
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    return Operations().Close(fd) == 0;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        Operations().Close(m_fd);
}

bool Descriptor::Close()
{
    const int fd = Release();
    return fd < 0 || FileIo::Close(fd);
}

int Descriptor::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

namespace {

// A read from the descriptor's position (`offset` < 0) or from `offset`,
// started again when a signal interrupts it.
ssize_t ReadUninterrupted(int fd, char* into, size_t size, off_t offset)
{
    for (;;) {
        const ssize_t got = offset < 0 ? Operations().Read(fd, into, size)
                                       : Operations().ReadAt(fd, into, size, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

bool ReadToEnd(int fd, std::string& bytes)
{
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    std::string result;
    // Room for the rest of a regular file at once, so a large file is not
    // copied again each time the buffer grows.
    struct stat status;
    if (Operations().Status(fd, status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        result.reserve(static_cast<std::size_t>(status.st_size));
    char piece[kPiece];
    for (;;) {
        const ssize_t got = ReadUninterrupted(fd, piece, sizeof piece, -1);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        result.append(piece, static_cast<size_t>(got));
    }
    bytes.swap(result);
    return true;
}

bool ReadWhole(int fd, std::string& bytes)
{
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    std::string result;
    // Room for the whole file at once: a buffer grown by appending may hold
    // nearly twice the file, and a model's text is kept while its tree lives.
    struct stat status;
    if (Operations().Status(fd, status) == 0 && status.st_size > 0)
        result.reserve(static_cast<std::size_t>(status.st_size));
    char piece[kPiece];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ReadUninterrupted(fd, piece, sizeof piece, offset);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        result.append(piece, static_cast<size_t>(got));
        offset += got;
    }
    bytes.swap(result);
    return true;
}

// --- paged text ---

size_t PageSize()
{
    static const size_t size = [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        return page > 0 ? static_cast<size_t>(page) : size_t{4096};
    }();
    return size;
}

PagedText::~PagedText()
{
    Reset();
}

PagedText::PagedText(PagedText&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0)), m_released(std::exchange(other.m_released, 0)),
      m_handedOver(std::exchange(other.m_handedOver, {}))
{
}

PagedText& PagedText::operator=(PagedText&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
        m_released = std::exchange(other.m_released, 0);
        m_handedOver = std::exchange(other.m_handedOver, {});
    }
    return *this;
}

void PagedText::Reset()
{
    if (m_data) {
        // The addresses may be mapped again for anything else. Pieces handed
        // over belong to their new user: only the runs between them go.
        const size_t pieces = m_handedOver.size();
        size_t start = 0;
        for (size_t i = 0; i <= pieces; ++i) {
            if (i < pieces && !m_handedOver[i])
                continue;
            const size_t from = start * LargePages::kHugePage;
            const size_t to = i < pieces ? i * LargePages::kHugePage : m_mapped;
            if (to > from) {
                MarkReadable(m_data + from, to - from);
                ::munmap(m_data + from, to - from);
            }
            start = i + 1;
        }
    }
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
    m_released = 0;
    m_handedOver.clear();
}

bool PagedText::Map(size_t size)
{
    Reset();
    const size_t page = PageSize();
    size_t mapped = (size / page + 1) * page;
    void* memory = nullptr;
    if (mapped >= LargePages::kHugePage) {
        // A large text is filled once and read through: large pages take it in
        // with a fault per 2 MB instead of one per page (where the system
        // allows), and pieces on their boundaries can be recycled.
        mapped = (mapped + LargePages::kHugePage - 1) / LargePages::kHugePage * LargePages::kHugePage;
        try {
            memory = LargePages::Map(mapped, LargePages::kHugePage);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_handedOver.assign(mapped / LargePages::kHugePage, false);
    } else {
        memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return false;
    }
    m_data = static_cast<char*>(memory);
    m_mapped = mapped;
    return true;
}

bool PagedText::Grow(size_t size)
{
    PagedText larger;
    if (!larger.Map(size))
        return false;
    std::memcpy(larger.m_data, m_data, m_size);
    larger.m_size = m_size;
    *this = std::move(larger);
    return true;
}

template <typename Action>
void PagedText::ForOwnRuns(const char* from, const char* to, Action action) const
{
    while (from < to) {
        // The run up to the end of the piece holding `from`, or to `to`.
        size_t run = static_cast<size_t>(to - from);
        if (InPieces()) {
            const size_t offset = static_cast<size_t>(from - m_data);
            const size_t piece = offset / LargePages::kHugePage;
            run = std::min<size_t>(run, (piece + 1) * LargePages::kHugePage - offset);
            if (m_handedOver[piece]) {
                from += run;
                continue;
            }
        }
        action(from, run);
        from += run;
    }
}

size_t PagedText::Release(const char* from, const char* to)
{
    if (!m_data)
        return 0;
    const char* begin = std::max<const char*>(from, m_data);
    const char* end = std::min<const char*>(to, m_data + m_size);
    if (begin >= end)
        return 0;
    ForOwnRuns(begin, end, [](const char* start, size_t size) { MarkUnreadable(start, size); });
    const size_t page = PageSize();
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (first >= last)
        return 0;
    const size_t before = m_released;
    ForOwnRuns(reinterpret_cast<const char*>(first), reinterpret_cast<const char*>(last),
               [this](const char* start, size_t size) {
                   // Private anonymous pages given back read as zeros if
                   // touched again; the text's owner never does.
                   if (::madvise(const_cast<char*>(start), size, MADV_DONTNEED) == 0)
                       m_released += size;
               });
    return m_released - before;
}

size_t PagedText::Recycle(const char* from, const char* to)
{
    if (!m_data || !InPieces())
        return 0;
    const char* begin = std::max<const char*>(from, m_data);
    const char* end = std::min<const char*>(to, m_data + m_size);
    if (begin >= end)
        return 0;
    // Whole pieces only: the text's end and the zero after it lie in a piece
    // that is never inside the range.
    const size_t firstPiece = (static_cast<size_t>(begin - m_data) + LargePages::kHugePage - 1) /
                              LargePages::kHugePage;
    const size_t endPiece = static_cast<size_t>(end - m_data) / LargePages::kHugePage;
    ForOwnRuns(begin, end, [](const char* start, size_t size) { MarkUnreadable(start, size); });
    size_t handed = 0;
    for (size_t piece = firstPiece; piece < endPiece; ++piece) {
        if (m_handedOver[piece])
            continue;
        m_handedOver[piece] = true;
        // The recycler makes it readable again for whoever takes it next.
        LargePages::Recycle(m_data + piece * LargePages::kHugePage);
        handed += LargePages::kHugePage;
    }
    m_released += handed;
    return handed;
}

bool ReadWhole(int fd, PagedText& text)
{
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    struct stat status;
    size_t expected = 0;
    if (Operations().Status(fd, status) == 0 && status.st_size > 0)
        expected = static_cast<size_t>(status.st_size);
    PagedText result;
    // A byte more than the file, so a file of the reported size ends with a
    // read that finds its end without growing the mapping.
    if (!result.Map(std::max(expected + 1, kPiece)))
        return false;
    for (;;) {
        // One byte more than the text is kept zero.
        if (result.m_size + 1 == result.m_mapped && !result.Grow(result.m_size * 2))
            return false;
        const ssize_t got = ReadUninterrupted(fd, result.m_data + result.m_size,
                                              result.m_mapped - 1 - result.m_size,
                                              static_cast<off_t>(result.m_size));
        if (got < 0)
            return false;
        if (got == 0)
            break;
        result.m_size += static_cast<size_t>(got);
    }
    text = std::move(result);
    return true;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t put = Operations().Write(fd, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

bool WriteAllAt(int fd, const std::string& bytes, off_t offset)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = Operations().WriteAt(fd, bytes.data() + done, bytes.size() - done,
                                                 offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

bool Sync(int fd)
{
    return Operations().Sync(fd) == 0 || errno == EINVAL;
}

bool ChangeMode(int fd, mode_t mode)
{
    return Operations().ChangeMode(fd, mode) == 0;
}

bool TruncateAndRewind(int fd)
{
    return Operations().Truncate(fd, 0) == 0 && Operations().Seek(fd, 0, SEEK_SET) == 0;
}

bool LockForWriting(int fd)
{
    return Operations().LockForWriting(fd) == 0;
}

ssize_t Copy(int from, off_t in, int to, off_t* out, size_t length)
{
    size_t done = 0;
    bool kernelCopy = true;
    while (done < length) {
        const size_t want = std::min(length - done, size_t{1} << 30);
        if (kernelCopy) {
            const ssize_t copied = Operations().CopyRange(from, &in, to, out, want);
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
        char buffer[kPiece];
        const ssize_t got = ReadUninterrupted(from, buffer, std::min(want, sizeof buffer), in);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        if (out) {
            if (!WriteAllAt(to, std::string(buffer, static_cast<size_t>(got)), *out))
                return -1;
            *out += got;
        } else if (!WriteAll(to, buffer, static_cast<size_t>(got))) {
            return -1;
        }
        in += got;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool DescribesFile(int fd, const wxString& path)
{
    struct stat held;
    struct stat named;
    return Operations().Status(fd, held) == 0 &&
           Operations().PathStatus(path.utf8_str(), named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool Rename(const wxString& from, const wxString& to)
{
    return Operations().Rename(from.utf8_str(), to.utf8_str()) == 0;
}

bool Remove(const wxString& path)
{
    return Operations().Remove(path.utf8_str()) == 0;
}

bool ReadFile(const wxString& path, std::string& bytes)
{
    Descriptor fd(Open(path, O_RDONLY));
    return fd.IsOpen() && ReadToEnd(fd.Get(), bytes);
}

bool WriteFile(const wxString& path, const std::string& bytes, mode_t mode, bool sync)
{
    Descriptor fd(Open(path, O_WRONLY | O_CREAT | O_TRUNC, mode));
    if (!fd.IsOpen() || !WriteAll(fd.Get(), bytes.data(), bytes.size()))
        return false;
    if (sync && !Sync(fd.Get()))
        return false;
    return fd.Close();
}

// --- temporary files beside a target ---

wxString TemporaryName(const wxString& path, const char* road)
{
    const wxFileName name(path);
    const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
    return folder + "/." + name.GetFullName() + "." + road;
}

std::string Signature(const std::string& bytes)
{
    constexpr size_t kLongest = 200;
    const size_t end = bytes.find('\n');
    return bytes.substr(0, std::min(end == std::string::npos ? bytes.size() : end + 1, kLongest));
}

bool IsLeftTemporary(const wxString& temporary, const std::string& signature)
{
    // Read-only and without following a link: a temporary file may carry the
    // read-only bits of the file it was to replace, and a link is never ours.
    Descriptor fd(Open(temporary, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat status;
    if (!fd.IsOpen() || Operations().Status(fd.Get(), status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid())
        return false;
    // A writer of this or another instance still at work holds its lock.
    if (Operations().HeldByAnother(fd.Get()) != 0)
        return false;
    const size_t compared = std::min(signature.size(), static_cast<size_t>(status.st_size));
    std::string start(compared, '\0');
    size_t got = 0;
    while (got < compared) {
        const ssize_t read = ReadUninterrupted(fd.Get(), start.data() + got, compared - got,
                                               static_cast<off_t>(got));
        if (read <= 0)
            return false;
        got += static_cast<size_t>(read);
    }
    return signature.compare(0, compared, start) == 0;
}

std::uintmax_t RemoveLeftTemporary(const wxString& temporary, const std::string& signature)
{
    struct stat status {};
    if (Operations().PathStatus(temporary.utf8_str(), status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    constexpr time_t kStartingWrite = 60;
    if (status.st_size == 0 && ::time(nullptr) - status.st_mtime < kStartingWrite)
        return 0;
    if (!IsLeftTemporary(temporary, signature) || !Remove(temporary))
        return 0;
    return static_cast<std::uintmax_t>(status.st_size);
}

std::vector<FoundTemporary> TemporariesIn(const wxString& folder, const char* road)
{
    std::vector<FoundTemporary> found;
    if (folder.empty())
        return found;
    const std::string ending = std::string(".") + road;
    wxString base = folder;
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    const wxString separator = base.EndsWith("/") ? "" : "/";
    for (const std::string& name : FolderNames(base)) {
        if (name.size() <= ending.size() + 1 || name[0] != '.' ||
            name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        const std::string target = name.substr(1, name.size() - ending.size() - 1);
        if (target.empty() || target == "." || target == "..")
            continue;
        found.push_back({base + separator + wxString::FromUTF8(name),
                         base + separator + wxString::FromUTF8(target)});
    }
    return found;
}

int CreateTemporary(const wxString& temporary, const std::string& signature, mode_t mode)
{
    constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    int fd = Open(temporary, kFlags, mode);
    if (fd < 0 && errno == EEXIST) {
        if (!IsLeftTemporary(temporary, signature)) {
            errno = EEXIST;
            return -1;
        }
        if (!Remove(temporary) && errno != ENOENT)
            return -1;
        fd = Open(temporary, kFlags, mode);
    }
    if (fd < 0)
        return -1;
    // Held while it is written, so that another instance writing the same
    // target never takes it for one left behind.
    if (!LockForWriting(fd)) {
        const int error = errno;
        Operations().Close(fd);
        Remove(temporary);
        errno = error;
        return -1;
    }
    return fd;
}

namespace {

// Whether the file at `path` holds exactly `bytes`.
bool HoldsBytes(const wxString& path, const std::string& bytes, const struct stat& status)
{
    if (!S_ISREG(status.st_mode) || static_cast<size_t>(status.st_size) != bytes.size())
        return false;
    Descriptor fd(Open(path, O_RDONLY));
    std::string held;
    return fd.IsOpen() && ReadWhole(fd.Get(), held) && held == bytes;
}

enum class NewFile { Written, Failed, TakeTemporary };

void SyncFolderOf(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    Descriptor fd(Open(folder.empty() ? wxString(".") : folder, O_RDONLY | O_DIRECTORY));
    if (fd.IsOpen())
        Sync(fd.Get());
}

// Writes a file that does not exist yet without a name in its folder and
// names it once whole. Failed (errno set) when the bytes could not be
// written; TakeTemporary when the folder cannot hold a file without a name
// or the name could not be given (taken meanwhile, /proc not there): the
// caller writes it by the temporary file beside it instead.
NewFile WriteNewFile(const wxString& path, const std::string& bytes, bool sync)
{
    const wxString folder = wxFileName(path).GetPath();
    Descriptor fd(Open(folder.empty() ? wxString(".") : folder, O_TMPFILE | O_RDWR, 0666));
    if (!fd.IsOpen())
        return NewFile::TakeTemporary;
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size()) || (sync && !Sync(fd.Get())))
        return NewFile::Failed;
    if (Operations().LinkOpenFile(fd.Get(), path.utf8_str()) != 0)
        return NewFile::TakeTemporary;
    if (!fd.Close())
        return NewFile::Failed;
    if (sync)
        SyncFolderOf(path);
    return NewFile::Written;
}

bool Replace(const wxString& path, const std::string& bytes, const char* road, bool sync,
             bool onlyChanged, bool* written, bool* created, bool believedAbsent)
{
    if (written)
        *written = false;
    if (created)
        *created = false;
    // Looking a missing name up waits for every file being named in the
    // folder meanwhile; a name the caller has just not seen is given at once.
    if (believedAbsent) {
        const NewFile made = WriteNewFile(path, bytes, sync);
        if (made != NewFile::TakeTemporary) {
            if (created)
                *created = true;
            if (written)
                *written = made == NewFile::Written;
            return made == NewFile::Written;
        }
    }
    // The new file takes the permissions of the one it replaces.
    struct stat old;
    const bool replacing = Operations().PathStatus(path.utf8_str(), old) == 0;
    if (replacing && onlyChanged && HoldsBytes(path, bytes, old))
        return true;
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    const wxString fresh = TemporaryName(path, road);
    bool ok = false;
    {
        Descriptor fd(CreateTemporary(fresh, Signature(bytes), mode));
        if (!fd.IsOpen())
            return false;
        if (created)
            *created = true;
        // Creating applies the umask; the old file's bits are set whole. A
        // file system without permission bits refuses, which costs nothing.
        if (replacing)
            ChangeMode(fd.Get(), mode);
        ok = WriteAll(fd.Get(), bytes.data(), bytes.size()) && (!sync || Sync(fd.Get())) &&
             fd.Close();
    }
    ok = ok && Rename(fresh, path);
    if (!ok) {
        const int error = errno;
        Remove(fresh);
        errno = error;
        return false;
    }
    if (written)
        *written = true;
    if (!sync)
        return true;
    // The rename itself reaches the disk with the folder's entries.
    SyncFolderOf(path);
    return true;
}

} // namespace

bool ReplaceFile(const wxString& path, const std::string& bytes, const char* road, bool sync,
                 bool* created)
{
    return Replace(path, bytes, road, sync, false, nullptr, created, false);
}

bool UpdateFile(const wxString& path, const std::string& bytes, const char* road, bool sync,
                bool* written, bool believedAbsent)
{
    return Replace(path, bytes, road, sync, true, written, nullptr, believedAbsent);
}

std::unordered_set<std::string> FolderNames(const wxString& folder)
{
    std::unordered_set<std::string> names;
    if (DIR* listing = ::opendir(folder.utf8_str())) {
        while (const dirent* entry = ::readdir(listing))
            names.insert(entry->d_name);
        ::closedir(listing);
    }
    return names;
}

} // namespace FileIo
