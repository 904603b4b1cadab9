// What saves and exports leave beside their target when the program is killed
// in the middle of them (a real child process killed at a file call), what
// the next run of the same road does with it, and saving a model file that is
// a link into another file system.

#include "XmiTestSupport.h"

#include "model/AX_ConfigRec.h"
#include "platform/FileIo.h"
#include "support/FailingFileOperations.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <algorithm>
#include <functional>
#include <vector>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using namespace xmitest;
using Call = kvtest::FailingFileOperations::Call;

using Names = std::vector<wxString>;

// Every file in the folder, hidden ones too, in order, but `except`.
Names FilesIn(const wxString& path, const wxString& except = wxString())
{
    wxArrayString found;
    wxDir::GetAllFiles(path, &found, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    Names names;
    for (const wxString& name : found)
        if (name != except)
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

struct Folder
{
    kvtest::TempDir dir;
    AX_ConfigRec settings;
    std::unique_ptr<CurrentConfigScope> config;
    TestModel model;

    Folder()
    {
        settings.modelsDir = dir.Path();
        config = std::make_unique<CurrentConfigScope>(&settings);
        BuildDemo(model);
    }
    wxString File(const wxString& name) const { return dir.File(name); }
    // Every file in the folder, hidden ones too, without the translation log.
    Names Files() const { return FilesIn(dir.Path(), dir.File("xmitrans.log")); }
    bool Save(const wxString& path)
    {
        AX_XmiManager manager;
        return manager.SaveModel(&model.Model(), model.Root(), path, false, false);
    }
    // Runs a save in a child process that is killed at the `nth` call of the
    // kind; true when it died there.
    bool SaveKilledAt(const wxString& path, Call call, int nth = 1)
    {
        return kvtest::DiesInChild([&] {
            kvtest::FailingFileOperations files;
            files.KillAt(call, nth);
            Save(path);
        });
    }
};

// Sets the file's modification time an hour back.
void MakeOlder(const wxString& path)
{
    struct stat status {};
    ASSERT_EQ(::stat(path.utf8_str(), &status), 0);
    struct utimbuf times {};
    times.actime = status.st_atime - 3600;
    times.modtime = status.st_mtime - 3600;
    ASSERT_EQ(::utime(path.utf8_str(), &times), 0);
}

TEST(XmiLeftFiles, KilledSavesLeaveOneCacheFileThatIsNotedOnOpenAndKeptAsideByTheNextSave)
{
    Folder folder;
    const wxString model = folder.File("demo.xkvd");
    kvtest::UseFixedClock(FixedTime());
    ASSERT_TRUE(folder.Save(model));
    const std::string saved = Bytes(model);
    folder.model.Root()->SetName("Changed", true);
    // Two crashes at different times, each just before the new file would
    // have taken the model file's place.
    ASSERT_TRUE(folder.SaveKilledAt(model, Call::Rename));
    kvtest::UseFixedClock(FixedTime() + wxTimeSpan::Minutes(3));
    ASSERT_TRUE(folder.SaveKilledAt(model, Call::Rename));

    const wxString cache = AX_XmiManager::CacheFileName(model);
    EXPECT_EQ(cache, folder.File(".demo.xkvd.kvsave"));
    EXPECT_EQ(folder.Files(), Names({cache, model}));
    EXPECT_EQ(Bytes(model), saved);
    EXPECT_NE(Bytes(cache).find("name=\"Changed\""), std::string::npos);

    // Opening the model says that a newer whole save lies beside it.
    MakeOlder(model);
    {
        TestModel reader;
        AX_XmiManager manager;
        ASSERT_TRUE(manager.LoadModel(&reader.Model(), reader.Root(), model, false))
            << manager.GetMessage();
        EXPECT_EQ(manager.GetNotice(),
                  "A newer complete save of this model was left by an interrupted save: " + cache +
                      " (the next save keeps it in a file of its own)");
    }
    // The next save writes the model file and keeps the newer save, which
    // the user has not chosen, under a name of its own.
    folder.model.Root()->SetName("Saved", true);
    ASSERT_TRUE(folder.Save(model));
    const wxString kept = folder.File("demo-interrupted-save.xkvd");
    EXPECT_EQ(folder.Files(), Names({kept, model}));
    EXPECT_NE(Bytes(model).find("name=\"Saved\""), std::string::npos);
    EXPECT_NE(Bytes(kept).find("name=\"Changed\""), std::string::npos);
    // Saved again, with nothing left beside it, the model file alone changes.
    ASSERT_TRUE(folder.Save(model));
    EXPECT_EQ(folder.Files(), Names({kept, model}));
}

// What lies at the cache file's name when a model is opened, and whether the
// user is told of it.
struct NoteCase
{
    const char* name;
    std::function<void(Folder&, const wxString& model, const wxString& cache)> make;
    bool noted;
};

void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeftSaveNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(LeftSaveNote, IsGivenOnlyForANewerWholeSaveOfOurs)
{
    Folder folder;
    const wxString model = folder.File("demo.xkvd");
    const wxString cache = AX_XmiManager::CacheFileName(model);
    ASSERT_TRUE(folder.Save(model));
    folder.model.Root()->SetName("Changed", true);
    GetParam().make(folder, model, cache);
    EXPECT_EQ(!AX_XmiManager::LeftSaveNote(model).empty(), GetParam().noted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftSaveNote,
    ::testing::Values(
        NoteCase{"WholeAndNewer",
                 [](Folder& f, const wxString& model, const wxString&) {
                     ASSERT_TRUE(f.SaveKilledAt(model, Call::Rename));
                     MakeOlder(model);
                 },
                 true},
        NoteCase{"WholeButOlder",
                 [](Folder& f, const wxString& model, const wxString& cache) {
                     ASSERT_TRUE(f.SaveKilledAt(model, Call::Rename));
                     MakeOlder(cache);
                     MakeOlder(cache);
                 },
                 false},
        NoteCase{"KilledBeforeFlushing",
                 [](Folder& f, const wxString& model, const wxString&) {
                     ASSERT_TRUE(f.SaveKilledAt(model, Call::Sync));
                     MakeOlder(model);
                 },
                 true},
        NoteCase{"KilledAtTheFirstWrite",
                 [](Folder& f, const wxString& model, const wxString&) {
                     ASSERT_TRUE(f.SaveKilledAt(model, Call::Write));
                     MakeOlder(model);
                 },
                 false},
        NoteCase{"TornInTheMiddle",
                 [](Folder&, const wxString& model, const wxString& cache) {
                     std::string bytes = Bytes(model);
                     bytes.resize(bytes.size() / 2);
                     ASSERT_TRUE(TextFile::WriteBytes(cache, bytes));
                     MakeOlder(model);
                 },
                 false},
        NoteCase{"NotOurs",
                 [](Folder&, const wxString& model, const wxString& cache) {
                     ASSERT_TRUE(TextFile::WriteBytes(cache, "notes ending in </xmi:XMI>\n"));
                     MakeOlder(model);
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmiLeftFiles, FileOfTheUsersAtTheCacheNameIsKeptAndTheSaveFails)
{
    Folder folder;
    const wxString model = folder.File("demo.xkvd");
    ASSERT_TRUE(folder.Save(model));
    const std::string saved = Bytes(model);
    const wxString cache = AX_XmiManager::CacheFileName(model);
    ASSERT_TRUE(TextFile::WriteBytes(cache, "my own notes\n"));
    AX_XmiManager manager;
    EXPECT_FALSE(manager.SaveModel(&folder.model.Model(), folder.model.Root(), model, false, false));
    EXPECT_EQ(manager.GetMessage(), "Writing XMI file failed!\nCache file: " + cache +
                                        "\nError code: " + FileIo::ErrorText(EEXIST) + "\n");
    EXPECT_EQ(Bytes(cache), "my own notes\n");
    EXPECT_EQ(Bytes(model), saved);
}

// Each export road killed twice at the rename leaves its one temporary file,
// which the road's next run removes.
struct RoadCase
{
    const char* name;
    const char* road;
    std::function<bool(Folder&, const wxString& target)> run;
};

void PrintTo(const RoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class KilledRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(KilledRoad, LeavesOneTemporaryThatItsNextRunRemoves)
{
    const RoadCase& c = GetParam();
    Folder folder;
    const wxString target = folder.File("e.xmi");
    ASSERT_TRUE(TextFile::WriteBytes(target, "<old/>"));
    for (int crash = 0; crash < 2; ++crash)
        ASSERT_TRUE(kvtest::DiesInChild([&] {
            kvtest::FailingFileOperations files;
            files.KillAt(Call::Rename);
            c.run(folder, target);
        }));
    const wxString temporary = folder.File(wxString(".e.xmi.") + c.road);
    EXPECT_EQ(folder.Files(), Names({temporary, target}));
    EXPECT_EQ(Bytes(target), "<old/>");
    ASSERT_TRUE(c.run(folder, target));
    EXPECT_EQ(folder.Files(), Names({target}));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, KilledRoad,
    ::testing::Values(
        RoadCase{"Export", FileIo::kExportRoad,
                 [](Folder& f, const wxString& target) {
                     AX_XmiManager manager;
                     return manager.ExportXmi(&f.model.Model(), f.model.Root(), target, "2.1");
                 }},
        RoadCase{"BackupCopy", FileIo::kCopyRoad,
                 [](Folder& f, const wxString& target) {
                     AX_XmiManager manager;
                     return manager.SaveModel(&f.model.Model(), f.model.Root(), target, false, true);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Renames between two folders fail as between two file systems.
class TwoFileSystems : public kvtest::FailingFileOperations
{
public:
    int Rename(const char* from, const char* to) override
    {
        if (wxFileName(wxString::FromUTF8(from)).GetPath() != wxFileName(wxString::FromUTF8(to)).GetPath()) {
            errno = EXDEV;
            return -1;
        }
        return FailingFileOperations::Rename(from, to);
    }
};

TEST(XmiLeftFiles, ModelFileLinkedIntoAnotherFileSystemSavesThroughTheLink)
{
    Folder folder;
    kvtest::TempDir elsewhere;
    const wxString real = elsewhere.File("real.xkvd");
    const wxString link = folder.File("demo.xkvd");
    ASSERT_TRUE(TextFile::WriteBytes(real, "<old/>"));
    ASSERT_EQ(::symlink(real.utf8_str(), link.utf8_str()), 0);
    TwoFileSystems files;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.SaveModel(&folder.model.Model(), folder.model.Root(), link, false, false))
        << manager.GetMessage();
    EXPECT_TRUE(wxFileName::Exists(link, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_NE(Bytes(real).find("name=\"Demo\""), std::string::npos);
    EXPECT_EQ(folder.Files(), Names({link}));
    EXPECT_EQ(FilesIn(elsewhere.Path()), Names({real}));
}

} // namespace
