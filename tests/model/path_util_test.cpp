/*
 * Pins down the path helpers, mostly through tables: a case struct holds the input and the
 * expected text, a PrintTo overload names the row in a failure message, and one TEST_P body runs
 * for each row. The string helpers work on literals alone. The tests for existence, directories,
 * listings and started programs build what they need inside a kvtest::TempDir, partly with plain
 * POSIX calls, so that the helpers are measured against entries they did not make themselves.
 */
#include "model/PathUtil.h"

#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TextCase
{
    const char* in;
    const char* out;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as its case struct. Without it a failed row would be shown as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << '"' << c.in << '"';
}

class StripSeparator : public ::testing::TestWithParam<TextCase> {};

TEST_P(StripSeparator, RemovesExactlyOneFinalSlash)
{
    wxString path = GetParam().in;
    // The path is changed in place, so the test works on its own wxString and compares that
    // afterwards.
    StripTrailingSeparator(path);
    EXPECT_EQ(path, GetParam().out);
}

// "/" stays whole, since stripping it would turn the root into an empty path. "/a/b//" loses one
// slash and becomes "/a/b/", and a final backslash does not count as a separator here.
INSTANTIATE_TEST_SUITE_P(Cases, StripSeparator,
                         ::testing::Values(TextCase{"/", "/"}, TextCase{"", ""},
                                           TextCase{"a/", "a"}, TextCase{"/a/b//", "/a/b/"},
                                           TextCase{"/a/b", "/a/b"}, TextCase{"a\\", "a\\"}));

struct NormalizeCase
{
    const char* in;
    // Expected when the second argument of NormalizePath is false; the next field is for true.
    const char* plain;
    const char* folded;
};

void PrintTo(const NormalizeCase& c, std::ostream* out)
{
    *out << '"' << c.in << '"';
}

class Normalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, UnifiesSeparatorsAndFoldsOnlyWhenAsked)
{
    const NormalizeCase c = GetParam();
    // FromUTF8 fixes how the bytes are decoded. A wxString built directly from a char pointer
    // would use the current locale, and the row with a non-ASCII letter could then fail on some
    // machines.
    EXPECT_EQ(NormalizePath(wxString::FromUTF8(c.in), false), wxString::FromUTF8(c.plain));
    EXPECT_EQ(NormalizePath(wxString::FromUTF8(c.in), true), wxString::FromUTF8(c.folded));
}

// Backslashes become "/" with or without folding, and a final slash is kept. In the last row only
// "X" is folded: the letter written as two UTF-8 bytes keeps its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Normalize,
    ::testing::Values(NormalizeCase{"C:\\Dir/Sub\\F.txt", "C:/Dir/Sub/F.txt", "c:/dir/sub/f.txt"},
                      NormalizeCase{"/home/Ann/", "/home/Ann/", "/home/ann/"},
                      NormalizeCase{"/\xc3\x84rger/X", "/\xc3\x84rger/X", "/\xc3\x84rger/x"}));

TEST(PathUtil, PathsCompareWithCaseAndWithoutFoldingOtherLetters)
{
    EXPECT_NE(ToComparablePath("/Work/Model"), ToComparablePath("/work/model"));
    // The two letters share their first UTF-8 byte and differ in the second, so a conversion that
    // loses or merges non-ASCII letters would make these paths equal.
    EXPECT_NE(ToComparablePath(wxString::FromUTF8("/\xc3\xa4")),
              ToComparablePath(wxString::FromUTF8("/\xc3\xb6")));
    EXPECT_EQ(ToComparablePath("\\work\\model"), ToComparablePath("/work/model"));
}

struct ExtensionCase
{
    const char* extension;
    const char* fallback;
    const char* result;
};

void PrintTo(const ExtensionCase& c, std::ostream* out)
{
    *out << '"' << c.extension << "\" default \"" << c.fallback << '"';
}

class DotExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DotExtension, StartsWithADot)
{
    wxString extension = GetParam().extension;
    EnsureDotExtension(extension, GetParam().fallback);
    EXPECT_EQ(extension, GetParam().result);
}

// A given extension wins over the fallback, and a dot is added only where none is there: "cpp"
// gives ".cpp", ".h" stays. With both empty the result is still a lone ".".
INSTANTIATE_TEST_SUITE_P(Cases, DotExtension,
                         ::testing::Values(ExtensionCase{"cpp", "", ".cpp"},
                                           ExtensionCase{".h", ".x", ".h"},
                                           ExtensionCase{"", "hpp", ".hpp"},
                                           ExtensionCase{"", ".hpp", ".hpp"},
                                           ExtensionCase{"", "", "."}));

struct BuildCase
{
    const char* directory;
    const char* name;
    const char* extension;
    const char* path;
};

void PrintTo(const BuildCase& c, std::ostream* out)
{
    *out << c.path;
}

class FilePathBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(FilePathBuild, JoinsTheParts)
{
    const BuildCase c = GetParam();
    EXPECT_EQ(MakeFilePath(c.directory, c.name, c.extension), c.path);
}

// An empty extension adds no dot, and an empty directory adds no slash, so "n.x" stays relative.
// "/d/" and "/" already end in a separator and do not get a second one.
INSTANTIATE_TEST_SUITE_P(Cases, FilePathBuild,
                         ::testing::Values(BuildCase{"/usr/bin", "tool", "", "/usr/bin/tool"},
                                           BuildCase{"/d", "n", "x", "/d/n.x"},
                                           BuildCase{"/d/", "n", "tar.gz", "/d/n.tar.gz"},
                                           BuildCase{"/", "n", "", "/n"},
                                           BuildCase{"", "n", "x", "n.x"}));

TEST(PathUtil, DirectoryOfAPath)
{
    EXPECT_EQ(DirectoryOf("/a/b/c.txt"), "/a/b");
    // A file in the root gives "/", which keeps it apart from a bare file name, whose directory is
    // empty.
    EXPECT_EQ(DirectoryOf("/c.txt"), "/");
    EXPECT_EQ(DirectoryOf("c.txt"), "");
}

TEST(PathUtil, OnlyAMissingPathDoesNotExist)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("f"), "x"));
    EXPECT_TRUE(FileExists(dir.File("f")));
    EXPECT_TRUE(FileExists(dir.Path()));
    EXPECT_FALSE(FileExists(dir.File("missing")));
    // "f" is a regular file, so the system reports ENOTDIR here and not ENOENT. Both must count as
    // not existing.
    EXPECT_FALSE(FileExists(dir.File("f/below-a-file")));
    EXPECT_FALSE(FileExists(""));
}

TEST(PathUtil, MakeDirectoryGivesExactlyTheModeAndNoParents)
{
    kvtest::TempDir dir;
    // With this mask a plain mkdir would cut 0777 down to 0755, so the mode checked below shows
    // that the mask does not get through. The mask belongs to the whole process and is put back
    // before the first ASSERT, which could leave the test early.
    const mode_t oldMask = ::umask(022);
    const bool made = MakeDirectory(dir.File("open"), 0777);
    ::umask(oldMask);
    ASSERT_TRUE(made);
    struct stat status;
    ASSERT_EQ(::stat(dir.File("open").utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0777u);

    EXPECT_TRUE(MakeDirectory(dir.File("open"), 0700)) << "an existing directory is fine";
    // The parent "a" is missing. The call has to fail, and the next check shows that it did not
    // create the parent on the way.
    EXPECT_FALSE(MakeDirectory(dir.File("a/b"), 0700));
    EXPECT_FALSE(FileExists(dir.File("a")));
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("file"), "x"));
    EXPECT_FALSE(MakeDirectory(dir.File("file"), 0700));
}

TEST(PathUtil, ListingIsFilteredIntoDirectoriesAndFiles)
{
    kvtest::TempDir dir;
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("a.txt"), "x"));
    ASSERT_TRUE(TextFile::WriteBytes(dir.File(".hidden"), "x"));
    ASSERT_TRUE(TextFile::WriteBytes(dir.File("ro.txt"), "x"));
    ::chmod(dir.File("ro.txt").utf8_str(), 0444);
    ASSERT_EQ(::mkdir(dir.File("sub").utf8_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.File(".git").utf8_str(), 0555), 0);
    // The pipe and the dangling link are neither directories nor regular files, so they must turn
    // up in neither list below.
    ASSERT_EQ(::mkfifo(dir.File("pipe").utf8_str(), 0600), 0);
    ASSERT_EQ(::symlink("nowhere", dir.File("dangling").utf8_str()), 0);

    std::vector<DirEntry> entries;
    ASSERT_TRUE(ReadDirEntries(dir.Path(), entries));
    std::vector<wxString> dirs, files;
    for (const DirEntry& e : entries) {
        if (IsWantedDirEntry(e, kWantDirectories))
            dirs.push_back(e.name);
        if (IsWantedDirEntry(e, kWantFiles))
            files.push_back(e.name);
    }
    // The vectors are compared in order, while the system lists a directory in no fixed order, so
    // the entries have to come back sorted by name. "." and ".." must not appear either.
    EXPECT_EQ(dirs, (std::vector<wxString>{".git", "sub"}));
    EXPECT_EQ(files, (std::vector<wxString>{".hidden", "a.txt", "ro.txt"}));
    EXPECT_FALSE(ReadDirEntries(dir.File("missing"), entries));
}

TEST(PathUtil, FileModeRejectsADirectoryWhateverItsOtherAttributes)
{
    // The attributes are bits that may be combined. Read-only and hidden must not sway the choice:
    // an entry with neither the directory nor the special bit counts as a file.
    for (unsigned extra : {0u, kDirEntryReadOnly, kDirEntryHidden, kDirEntryReadOnly | kDirEntryHidden}) {
        EXPECT_FALSE(IsWantedDirEntry({kDirEntryDirectory | extra, "d"}, kWantFiles)) << extra;
        EXPECT_TRUE(IsWantedDirEntry({kDirEntryDirectory | extra, "d"}, kWantDirectories)) << extra;
        EXPECT_TRUE(IsWantedDirEntry({extra, "f"}, kWantFiles)) << extra;
        EXPECT_FALSE(IsWantedDirEntry({kDirEntrySpecial | extra, "p"}, kWantFiles)) << extra;
    }
    EXPECT_FALSE(IsWantedDirEntry({kDirEntryDirectory, "."}, kWantDirectories));
    EXPECT_FALSE(IsWantedDirEntry({kDirEntryDirectory, ".."}, kWantDirectories));
    EXPECT_TRUE(IsWantedDirEntry({0, "f"}, 7)) << "any other mode lists files";
}

struct RelativeCase
{
    const char* file;
    const char* base;
    const char* scope;
};

void PrintTo(const RelativeCase& c, std::ostream* out)
{
    *out << c.file << " below " << c.base;
}

class RelativePath : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePath, GivesTheScopeOfTheFilesDirectory)
{
    const RelativeCase c = GetParam();
    EXPECT_EQ(MakeRelativePath(c.file, c.base), c.scope);
}

// The base and the file name are cut off and the directories between are joined with "::", so
// "/base/model/util/x.cpp" gives "model::util". If the base does not match, the whole directory
// counts from the root, without a drive: "C:\\src\\m\\x.cpp" gives "src::m".
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativePath,
    ::testing::Values(RelativeCase{"/base/model/util/x.cpp", "/base", "model::util"},
                      RelativeCase{"/base/model/util/x.cpp", "/base/", "model::util"},
                      RelativeCase{"/base/x.cpp", "/base", ""},
                      RelativeCase{"/base/x.cpp", "/base/", ""},
                      // Letter case counts in the file system.
                      RelativeCase{"/Base/m/x.cpp", "/base", "Base::m"},
                      // The base matches whole directory names only.
                      RelativeCase{"/basement/m/x.cpp", "/base", "basement::m"},
                      RelativeCase{"/a/b/x.cpp", "/", "a::b"},
                      RelativeCase{"/a/b/x.cpp", "", "a::b"},
                      RelativeCase{"x.cpp", "/base", ""},
                      RelativeCase{"\\base\\m\\x.cpp", "/base", "m"},
                      RelativeCase{"C:\\src\\m\\x.cpp", "/other", "src::m"}));

class ExternalProgram : public ::testing::Test
{
protected:
    // A script that writes its arguments, one a line, beside itself.
    wxString MakeScript(const wxString& name)
    {
        const wxString path = m_dir.File(name);
        // The first line written is the number of arguments, which tells one argument with spaces
        // from several. The script finds its folder through $0, so it must be started by its path.
        EXPECT_TRUE(TextFile::WriteBytes(
            path, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/out.txt\"\n"));
        ::chmod(path.utf8_str(), 0755);
        return path;
    }
    std::string Output()
    {
        std::string bytes;
        TextFile::ReadBytes(m_dir.File("out.txt"), bytes);
        return bytes;
    }
    // GoogleTest builds a new fixture for each test, so no test can read the out.txt of another.
    kvtest::TempDir m_dir;
};

TEST_F(ExternalProgram, ProgramWithoutExtensionGetsItsArgumentUnsplit)
{
    const wxString script = MakeScript("tool");
    // The output is read right after this call, so with true it must not return before the script
    // has ended. A shell in between would split the text and run the parts after ";" and inside
    // "$(...)".
    EXPECT_TRUE(RunExternalProgram(script, "a b; rm -rf x $(id)", true));
    EXPECT_EQ(Output(), "1\na b; rm -rf x $(id)\n");
}

TEST_F(ExternalProgram, ProgramWithExtensionAndNoArgument)
{
    const wxString script = MakeScript("run.sh");
    EXPECT_TRUE(RunExternalProgram(script, "", true));
    // An empty argument is left out and not passed as an empty string, which would have given a
    // count of 1.
    EXPECT_EQ(Output(), "0\n");
}

TEST_F(ExternalProgram, MissingProgramIsNotStarted)
{
    EXPECT_FALSE(RunExternalProgram(m_dir.File("missing"), "x", true));
    EXPECT_FALSE(RunExternalProgram("", "x", true));
}

} // namespace
