#pragma once
// The one layer through which the program reads and writes files by
// descriptor: opening (with the one retry a file another program holds for a
// moment needs), whole reads and writes, copies between files, locks, flushes
// to disk, renames and removals. Every system call goes through the installed
// file operations, so a test can make a chosen call fail as the system would;
// the program always runs on the system's own. A system error number is shown
// through ErrorText, with the system's own words.

#include <wx/string.h>

#include <cstdint>

#include <string>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace FileIo {

// The system's file calls, one each, with the system's results (-1 and errno
// on failure).
class IFileOperations
{
public:
    virtual ~IFileOperations() = default;
    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual int Close(int fd) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
    virtual ssize_t WriteAt(int fd, const void* data, size_t size, off_t offset) = 0;
    // Copies between two open files inside the kernel (a null offset means the
    // descriptor's position).
    virtual ssize_t CopyRange(int from, off_t* in, int to, off_t* out, size_t size) = 0;
    virtual int Truncate(int fd, off_t length) = 0;
    virtual off_t Seek(int fd, off_t offset, int whence) = 0;
    virtual int Sync(int fd) = 0;
    // Sets the permission bits of an open file (no umask applies).
    virtual int ChangeMode(int fd, mode_t mode) = 0;
    // A write lock on the whole file, held by the open file description.
    virtual int LockForWriting(int fd) = 0;
    // Whether another open file description holds a lock that would keep a
    // write lock out: 1 when one does, 0 when none does, -1 on failure.
    virtual int HeldByAnother(int fd) = 0;
    // A second descriptor of the same open file description.
    virtual int Duplicate(int fd) = 0;
    virtual int Status(int fd, struct stat& status) = 0;
    virtual int PathStatus(const char* path, struct stat& status) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Remove(const char* path) = 0;
    // Gives an open file that has no name yet (opened with O_TMPFILE) the
    // name `path`; fails with EEXIST when the name is taken.
    virtual int LinkOpenFile(int fd, const char* path) = 0;
};

// The system's own calls.
class SystemFileOperations : public IFileOperations
{
public:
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
    int ChangeMode(int fd, mode_t mode) override;
    int LockForWriting(int fd) override;
    int HeldByAnother(int fd) override;
    int Duplicate(int fd) override;
    int Status(int fd, struct stat& status) override;
    int PathStatus(const char* path, struct stat& status) override;
    int Rename(const char* from, const char* to) override;
    int Remove(const char* path) override;
    int LinkOpenFile(int fd, const char* path) override;
};

// The installed operations, the system's own when none are installed.
IFileOperations& Operations();
// Installs operations (not owned; null for the system's own); returns the
// ones installed before.
IFileOperations* SetOperations(IFileOperations* operations);

// "2 (No such file or directory)": the number and the system's words for it.
wxString ErrorText(int error);

// Opens with the descriptor closed on exec; -1 with errno on failure.
int Open(const wxString& path, int flags, mode_t mode = 0);
// The same, but when the first attempt fails it waits 100 ms and tries once
// more.
int OpenRetryOnce(const wxString& path, int flags, mode_t mode = 0);
// False (errno set) when closing fails; a negative descriptor is refused.
bool Close(int fd);

// An owned descriptor, closed when it goes out of scope.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now; false (errno set) when closing fails.
    bool Close();
    // Gives the descriptor up without closing it.
    int Release();

private:
    int m_fd = -1;
};

// From the descriptor's position to the end of the file.
bool ReadToEnd(int fd, std::string& bytes);
// The whole contents from offset 0; the descriptor's position stays.
bool ReadWhole(int fd, std::string& bytes);
// The size of the system's memory pages.
size_t PageSize();

// A file's text in pages of its own anonymous mapping, writable, followed by
// at least one zero byte. A reader that has finished with a part of the text
// can give the whole pages inside it back to the system (the resident memory
// shrinks at once); those bytes must not be read again. In builds with the
// address checker they are marked unreadable, so a late read is reported.
class PagedText
{
public:
    PagedText() = default;
    ~PagedText();
    PagedText(PagedText&& other) noexcept;
    PagedText& operator=(PagedText&& other) noexcept;
    PagedText(const PagedText&) = delete;
    PagedText& operator=(const PagedText&) = delete;

    char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    // Gives back the whole pages that lie inside [from, to); bytes outside the
    // text are ignored. The number of bytes given back by this call.
    size_t Release(const char* from, const char* to);
    // A text of a huge page or more lies in pieces of LargePages::kHugePage
    // on their boundaries. Recycle hands each whole piece inside [from, to)
    // to LargePages::Recycle, for the next user of fresh memory; the bytes of
    // partial pieces stay resident. None of [from, to) may be read again. The
    // number of bytes handed over by this call.
    bool InPieces() const { return !m_handedOver.empty(); }
    size_t Recycle(const char* from, const char* to);
    // Bytes given back so far.
    size_t Released() const { return m_released; }
    // Unmaps the text; the object is empty again.
    void Reset();

private:
    friend bool ReadWhole(int fd, PagedText& text);
    // A zero-filled mapping with room for `size` bytes and the zero after them.
    bool Map(size_t size);
    // Moves the text into a larger mapping (the file grew while being read).
    bool Grow(size_t size);

    // Calls action(start, size) for each run of [from, to) inside one piece
    // that was not handed over (the whole range for a text not in pieces).
    template <typename Action>
    void ForOwnRuns(const char* from, const char* to, Action action) const;

    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;
    size_t m_released = 0;
    // Per piece of a text in pieces (empty for a text that is not): handed
    // over, so no longer the text's.
    std::vector<bool> m_handedOver;
};

// The whole contents from offset 0 into a paged text (replacing what it held);
// the descriptor's position stays.
bool ReadWhole(int fd, PagedText& text);
// Writes every byte at the descriptor's position (no flush).
bool WriteAll(int fd, const char* data, size_t size);
// Writes every byte from `offset` on (no flush); the file is not shortened.
bool WriteAllAt(int fd, const std::string& bytes, off_t offset = 0);
// Flushes the file's data to disk. A file that cannot be flushed by its
// nature (a pipe, a special file) counts as flushed.
bool Sync(int fd);
// Gives an open file exactly these permission bits.
bool ChangeMode(int fd, mode_t mode);
// Cuts the file to length 0 and moves the position to the start.
bool TruncateAndRewind(int fd);
// A write lock on the open file description (see IFileOperations).
bool LockForWriting(int fd);
// Copies up to `length` bytes (to the end at most) from offset `in` of one
// descriptor: to offset *out of the other, or to its position when `out` is
// null. The kernel copies where it can, otherwise a small buffer does. The
// number of bytes copied, or -1 (errno set).
ssize_t Copy(int from, off_t in, int to, off_t* out, size_t length);
// Whether the descriptor is open on the file at `path`.
bool DescribesFile(int fd, const wxString& path);
bool Rename(const wxString& from, const wxString& to);
bool Remove(const wxString& path);

// The whole file's bytes.
bool ReadFile(const wxString& path, std::string& bytes);
// Creates or truncates the file with the mode (before the umask), writes the
// bytes and, when asked, flushes them to disk.
bool WriteFile(const wxString& path, const std::string& bytes, mode_t mode = 0666, bool sync = true);
// --- temporary files beside a target ---
//
// Every road that replaces a file writes the new contents into a temporary
// file beside it first, under one name per target and road:
// "<folder>/.<name>.<road>". A run cut short (the program killed, the disk
// full) leaves at most that one file per target and road, and the next write
// of the same target by the same road removes it before making its own, so
// full-size copies never pile up beside the user's files.

// The road names, as they end the temporary file's name.
inline constexpr const char* kSaveRoad = "kvsave";
inline constexpr const char* kCopyRoad = "kvcopy";
inline constexpr const char* kExportRoad = "kvexport";
inline constexpr const char* kReportRoad = "kvtmp";

// The temporary file the road writes beside `path`.
wxString TemporaryName(const wxString& path, const char* road);
// The first line of a file's new contents (at most 200 bytes): what the same
// road wrote first when it was cut short, by which its file is known.
std::string Signature(const std::string& bytes);
// Whether the file at `temporary` was left there by this program: a regular
// file (not a link) of this user that no one holds locked for writing and
// whose bytes begin as `signature` does (an empty one too: the run stopped
// before writing anything). A file that was not written by us is never
// taken for one.
bool IsLeftTemporary(const wxString& temporary, const std::string& signature);
// Removes the file at `temporary` when this program left it there
// (IsLeftTemporary): its writer is gone, so no one holds its lock. An empty
// file made in the last minute stays: it may be a write that has made its
// file and not taken its lock yet. The bytes freed, 0 when nothing was
// removed.
std::uintmax_t RemoveLeftTemporary(const wxString& temporary, const std::string& signature);
// The temporary files of the road in the folder, named as TemporaryName
// makes them, with the names of their targets; none when it cannot be read.
struct FoundTemporary
{
    wxString path;
    wxString target;
};
std::vector<FoundTemporary> TemporariesIn(const wxString& folder, const char* road);
// Creates `temporary` anew (never opening an existing file), locked for
// writing, with `mode` before the umask. A file left at that name by an
// earlier run (IsLeftTemporary) is removed first; any other file of that name
// is left alone and the creation fails with EEXIST. -1 with errno on failure.
int CreateTemporary(const wxString& temporary, const std::string& signature, mode_t mode);

// Replaces the file as a whole: the bytes go into the road's temporary file
// beside it, which is flushed to disk (when `sync` is set) and then renamed
// over the target, so that a failure or a crash at any point leaves either
// the old file whole or the new one. The new file takes the permission bits
// of the file it replaces; a file that did not exist is created with the
// user's default ones. The temporary file is removed when anything fails;
// errno tells the failure, and `created` whether the temporary file was made.
bool ReplaceFile(const wxString& path, const std::string& bytes, const char* road = kExportRoad,
                 bool sync = true, bool* created = nullptr);
// As ReplaceFile, but a file that already holds exactly these bytes is left
// as it is (nothing is written). `written` tells whether the file was
// replaced. With `believedAbsent` (the caller saw no file of that name a
// moment ago) the file is written without a name in its folder and named
// once whole, without looking the name up first: a crash leaves nothing
// behind, and no temporary name is made, locked and renamed. When the name
// is taken after all, or the folder cannot hold a file without a name, the
// file is updated as any other.
bool UpdateFile(const wxString& path, const std::string& bytes, const char* road, bool sync,
                bool* written = nullptr, bool believedAbsent = false);

// The names in a folder now (none when it cannot be read), as the system
// gives them.
std::unordered_set<std::string> FolderNames(const wxString& folder);

} // namespace FileIo
