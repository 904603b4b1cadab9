// Files handed to the writing threads: every one arrives whole with its own
// bytes, writes of one path keep their order, and a failure is told as the
// first file that failed in the order they were handed over.

#include "platform/FileIo.h"
#include "platform/FileWriterPool.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

#include <sys/stat.h>

namespace {

std::string Bytes(int file, int version)
{
    // Sizes from a few bytes to several pages, so that writes differ in length.
    std::string bytes = "file " + std::to_string(file) + " version " + std::to_string(version) + "\n";
    bytes.append(static_cast<size_t>((file * 7919 + version * 104729) % 20000), 'x');
    return bytes;
}

std::string Read(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes)) << path;
    return bytes;
}

TEST(FileWriterPool, EveryFileArrivesWithTheBytesLastHandedOverForIt)
{
    for (const unsigned threads : {1u, 2u, 4u}) {
        SCOPED_TRACE(threads);
        kvtest::TempDir dir;
        // Existing files among new ones, and some paths written several times
        // in a seeded order: the last version handed over must win.
        for (int file = 0; file < 60; file += 3)
            ASSERT_TRUE(TextFile::WriteBytes(dir.File(wxString::Format("f%d", file)), "old"));
        std::mt19937 random(20261219u + threads);
        std::vector<int> last(60, -1);
        {
            FileIo::FileWriterPool pool(FileIo::kReportRoad, threads);
            for (int version = 0; version < 400; ++version) {
                const int file = static_cast<int>(random() % 60);
                last[file] = version;
                ASSERT_TRUE(pool.Write(dir.File(wxString::Format("f%d", file)), Bytes(file, version),
                                       file % 3 != 0));
            }
            ASSERT_TRUE(pool.Finish());
        }
        size_t present = 0;
        for (int file = 0; file < 60; ++file) {
            const wxString path = dir.File(wxString::Format("f%d", file));
            if (last[file] >= 0)
                EXPECT_EQ(Read(path), Bytes(file, last[file])) << path;
            else if (file % 3 == 0)
                EXPECT_EQ(Read(path), "old") << path;
            else
                EXPECT_FALSE(wxFileName::FileExists(path)) << path;
            present += last[file] >= 0 || file % 3 == 0 ? 1 : 0;
        }
        // No temporary file is left beside them ("." and ".." besides).
        EXPECT_EQ(FileIo::FolderNames(dir.Path()).size(), present + 2);
    }
}

TEST(FileWriterPool, FailureTellsTheFirstFileThatFailedAndStopsTakingFiles)
{
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        kvtest::TempDir dir;
        // A regular file where a folder should be, and a folder missing.
        ASSERT_TRUE(TextFile::WriteBytes(dir.File("plain"), "x"));
        FileIo::FileWriterPool pool(FileIo::kReportRoad, 4);
        for (int file = 0; file < 40; ++file) {
            wxString path = dir.File(wxString::Format("f%d", file));
            if (file == 25)
                path = dir.File("missing/f25");
            if (file == 12)
                path = dir.File("plain/f12");
            if (!pool.Write(path, Bytes(file, 0)))
                break;
        }
        wxString failed;
        int error = 0;
        EXPECT_FALSE(pool.Finish(&failed, &error));
        EXPECT_EQ(failed, dir.File("plain/f12"));
        EXPECT_EQ(error, ENOTDIR);
        // Nothing handed over from now on is written.
        EXPECT_FALSE(pool.Write(dir.File("later"), "bytes"));
        EXPECT_FALSE(pool.Finish());
        EXPECT_FALSE(wxFileName::FileExists(dir.File("later")));
        // Every file handed over before the failure is whole.
        for (int file = 0; file < 12; ++file)
            EXPECT_EQ(Read(dir.File(wxString::Format("f%d", file))), Bytes(file, 0));
    }
}

TEST(FileWriterPool, GoingAwayWritesWhatWasHandedOver)
{
    kvtest::TempDir dir;
    {
        FileIo::FileWriterPool pool(FileIo::kReportRoad, 3);
        for (int file = 0; file < 20; ++file)
            ASSERT_TRUE(pool.Write(dir.File(wxString::Format("f%d", file)), Bytes(file, 1), true));
    }
    for (int file = 0; file < 20; ++file)
        EXPECT_EQ(Read(dir.File(wxString::Format("f%d", file))), Bytes(file, 1));
}

} // namespace
