// A save of the model file stopped at any call that changes the disk, whether
// the process dies there (and nothing after it reaches the disk) or the call
// just fails, leaves the old file or the new one whole at the model's path,
// and the model keeps the file locked against other writers.

#include "XmiTestSupport.h"

#include "platform/FileIo.h"
#include "platform/ScopedService.h"

#include <wx/filename.h>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace xmitest;

// The system's calls until the `stopAt`th call that changes the disk (a file
// created or truncated, bytes written or copied, a flush, a rename, a
// removal). That call fails with EIO; a write or copy puts half of its bytes
// on disk first. When `dies` is set the process counts as dead from there on:
// every later call that changes the disk fails too. Reads, locks and closes
// always reach the system.
class InterruptingFileOperations : public FileIo::SystemFileOperations
{
public:
    InterruptingFileOperations(int stopAt, bool dies) : m_stopAt(stopAt), m_dies(dies), m_installed(this) {}

    bool Reached() const { return m_changes >= m_stopAt; }

    int Open(const char* path, int flags, mode_t mode) override
    {
        if ((flags & (O_CREAT | O_TRUNC)) && Stops())
            return -1;
        return SystemFileOperations::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        if (Stops()) {
            if (m_changes == m_stopAt)
                SystemFileOperations::Write(fd, data, size / 2);
            errno = EIO;
            return -1;
        }
        return SystemFileOperations::Write(fd, data, size);
    }
    ssize_t WriteAt(int fd, const void* data, size_t size, off_t offset) override
    {
        if (Stops()) {
            if (m_changes == m_stopAt)
                SystemFileOperations::WriteAt(fd, data, size / 2, offset);
            errno = EIO;
            return -1;
        }
        return SystemFileOperations::WriteAt(fd, data, size, offset);
    }
    ssize_t CopyRange(int from, off_t* in, int to, off_t* out, size_t size) override
    {
        if (Stops()) {
            if (m_changes == m_stopAt && size != SIZE_MAX)
                SystemFileOperations::CopyRange(from, in, to, out, size / 2);
            errno = EIO;
            return -1;
        }
        return SystemFileOperations::CopyRange(from, in, to, out, size);
    }
    int Truncate(int fd, off_t length) override
    {
        return Stops() ? -1 : SystemFileOperations::Truncate(fd, length);
    }
    int Sync(int fd) override { return Stops() ? -1 : SystemFileOperations::Sync(fd); }
    int ChangeMode(int fd, mode_t mode) override
    {
        return Stops() ? -1 : SystemFileOperations::ChangeMode(fd, mode);
    }
    int Rename(const char* from, const char* to) override
    {
        return Stops() ? -1 : SystemFileOperations::Rename(from, to);
    }
    int Remove(const char* path) override { return Stops() ? -1 : SystemFileOperations::Remove(path); }

private:
    // Counts a call that changes the disk; true (errno EIO) when it must not
    // happen.
    bool Stops()
    {
        ++m_changes;
        if (m_changes == m_stopAt || (m_dies && m_changes > m_stopAt)) {
            errno = EIO;
            return true;
        }
        return false;
    }

    int m_stopAt;
    bool m_dies;
    int m_changes = 0;
    ScopedService<&FileIo::SetOperations> m_installed;
};

// Whether another open of the file could take the write lock (it cannot while
// the model holds it).
bool LockFreeFor(const wxString& path)
{
    FileIo::Descriptor fd(FileIo::Open(path, O_RDWR));
    return fd.IsOpen() && FileIo::LockForWriting(fd.Get());
}

// A model big enough for its file to take several writes.
void BuildLarge(TestModel& model)
{
    BuildDemo(model);
    auto* package = static_cast<MPackage*>(model.Root()->m_members.front());
    package->SetDocumentation(wxString('d', 300 * 1024));
}

struct Outcome
{
    bool dies;
    const char* name;
};

class InterruptedSave : public ::testing::TestWithParam<Outcome> {};

TEST_P(InterruptedSave, LeavesOldOrNewFileWholeAndLocked)
{
    const bool dies = GetParam().dies;
    kvtest::UseFixedClock(FixedTime());
    int stops = 0;
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        kvtest::TempDir dir;
        const wxString file = dir.File("model.xkvd");
        TestModel model;
        BuildLarge(model);
        AX_XmiManager manager;
        ASSERT_TRUE(manager.SaveModel(&model.Model(), model.Root(), file, false, false));
        const std::string older = Bytes(file);
        model.Root()->SetName("Renamed", true);
        model->GetProperties().modelName = "Renamed";

        bool reached = false;
        {
            InterruptingFileOperations files(stopAt, dies);
            const bool saved = manager.SaveModel(&model.Model(), model.Root(), file, false, false);
            reached = files.Reached();
            if (!reached) {
                EXPECT_TRUE(saved) << manager.GetMessage();
            }
        }
        const std::string left = Bytes(file);
        // Held, and by exactly one descriptor on the file now at the path.
        EXPECT_FALSE(LockFreeFor(file));
        ASSERT_EQ(model->OpenFiles().size(), 1u);
        EXPECT_TRUE(FileIo::DescribesFile(model->OpenFiles().front(), file));
        // The next save completes from whatever the interrupted one left.
        ASSERT_TRUE(manager.SaveModel(&model.Model(), model.Root(), file, false, false))
            << manager.GetMessage();
        const std::string newer = Bytes(file);
        EXPECT_FALSE(LockFreeFor(file));
        ASSERT_NE(older, newer);
        EXPECT_NE(newer.find("Renamed"), std::string::npos);
        EXPECT_TRUE(left == older || left == newer)
            << "a file of " << left.size() << " bytes, neither the old (" << older.size()
            << ") nor the new (" << newer.size() << ")";
        if (!reached)
            break;
        ++stops;
    }
    EXPECT_GT(stops, 4);
}

INSTANTIATE_TEST_SUITE_P(Ways, InterruptedSave,
                         ::testing::Values(Outcome{true, "ProcessDies"}, Outcome{false, "CallFails"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The model file reached through a symbolic link stays a link; the file it
// names gets the new contents and keeps its permission bits, group write
// included whatever the umask.
TEST(XmiSaveDurability, LinkedModelFileIsSavedThroughTheLink)
{
    kvtest::UseFixedClock(FixedTime());
    kvtest::TempDir dir;
    const wxString target = dir.File("real.xkvd");
    const wxString link = dir.File("link.xkvd");
    const mode_t umask = ::umask(022);
    TestModel model;
    BuildDemo(model);
    AX_XmiManager manager;
    ASSERT_TRUE(manager.SaveModel(&model.Model(), model.Root(), target, false, false));
    // A new model file has the mode any new file gets.
    struct stat status {};
    ASSERT_EQ(::stat(target.utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    model->CloseFiles();
    model.Root()->m_lockHandle = -1;
    ASSERT_EQ(::chmod(target.utf8_str(), 0664), 0);
    ASSERT_EQ(::symlink("real.xkvd", link.utf8_str()), 0);

    model.Root()->SetName("ViaLink", true);
    model->GetProperties().modelName = "ViaLink";
    const bool saved = manager.SaveModel(&model.Model(), model.Root(), link, false, false);
    ::umask(umask);
    ASSERT_TRUE(saved) << manager.GetMessage();
    ASSERT_EQ(::lstat(link.utf8_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::stat(target.utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0664u);
    EXPECT_NE(Bytes(target).find("ViaLink"), std::string::npos);
    EXPECT_FALSE(LockFreeFor(target));
}

} // namespace
