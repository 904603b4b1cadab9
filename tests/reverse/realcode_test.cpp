// The C++ and Java parsers on real files: the generated C++ files of the code
// generators, and the java.util and java.io sources of the JDK counted
// against universal-ctags. The tools are required: without them the tests fail.

#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/ffile.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

// POSIX has programs declare this variable themselves. RunTool passes it on, so a tool runs with
// the environment of the test process.
extern char** environ;

namespace {

// Runs a program with an argument vector, its standard output into a file.
int RunTool(const std::vector<std::string>& arguments, const std::string& outputPath)
{
    // The pointers borrow the strings in arguments, which live until the call returns. The cast is
    // needed because posix_spawnp takes char* without const; the null pointer added after the loop
    // ends the list.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both actions take effect in the child only: descriptor 1 goes to the output file, which is
    // emptied first, and descriptor 2 is thrown away.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The result is an error number, not -1 with errno. A tool that can't be started gives -1 here
    // or a nonzero exit status below, so callers compare with 0.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal has no exit status and is reported as -1 too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts line feeds, so a last line without one isn't counted. A file that can't be read gives -1,
// which no count of records can equal.
int CountLines(const wxString& path)
{
    wxFFile in(path, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text))
        return -1;
    int lines = 0;
    for (wxChar c : text)
        if (c == '\n')
            ++lines;
    return lines;
}

// The fallback is a relative path, so without the variable the tests must be started from the
// folder that contains tests/data.
wxString TestData()
{
    const char* data = std::getenv("KV_TEST_DATA");
    return data ? wxString::FromUTF8(data) : wxString("tests/data");
}

TEST(CppRealFiles, GeneratedHeadersParseWithTheirImplementationFiles)
{
    wxArrayString headers;
    wxDir::GetAllFiles(TestData() + "/codegen", &headers, "*.h");
    // Without a lower bound, a missing folder would let the loop run zero times.
    ASSERT_GT(headers.size(), 20u);
    int keyed = 0;
    for (const wxString& header : headers) {
        // The C generator's headers are C modules, read by the C parser.
        if (header.Contains("/codegen/c/"))
            continue;
        SCOPED_TRACE(header.ToStdString());
        AX_CppScan scan;
        ASSERT_TRUE(scan.LoadFile(header, false, 1));
        scan.Reset();
        AX_CppParse parser(scan, wxEmptyString);
        ASSERT_TRUE(parser.Parse()) << "code " << scan.internalCode << " line " << scan.ErrorLine();
        ASSERT_FALSE(parser.classes.empty());
        // Holds plain pointers to records that parser.classes owns, so parser must stay alive
        // while ParseImplementation uses the list.
        std::vector<AN_Class*> list;
        for (const auto& record : parser.classes) {
            list.push_back(record.get());
            EXPECT_FALSE(record->name.empty());
            for (const auto& operation : record->operations) {
                // Accessors are marked "//+noeng" and left out.
                EXPECT_FALSE(operation->name.StartsWith("get_") || operation->name.StartsWith("set_"))
                    << operation->name;
                if (!operation->uuid.empty())
                    ++keyed;
            }
        }
        wxFileName implementation(header);
        implementation.SetExt("cpp");
        // A header without a .cpp file beside it is accepted; only its classes are checked.
        if (implementation.FileExists()) {
            AX_CppScan implScan;
            ASSERT_TRUE(implScan.LoadFile(implementation.GetFullPath(), false, 1));
            implScan.Reset();
            AX_CppParse implParser(implScan, wxEmptyString);
            EXPECT_TRUE(implParser.ParseImplementation(list, true));
        }
    }
    // Counted over all headers together: a single operation may lack a key, but not all of them.
    EXPECT_GT(keyed, 0) << "the element keys of the generated operations are read";
}

TEST(CppRealFiles, GeneratedCircleGivesTheModelsClass)
{
    AX_CppScan scan;
    ASSERT_TRUE(scan.LoadFile(TestData() + "/codegen/level1/shapes/Circle.h", false, 1));
    scan.Reset();
    AX_CppParse parser(scan, wxEmptyString);
    ASSERT_TRUE(parser.Parse());
    // Exact counts are asserted before the elements are indexed, so a parser that finds less ends
    // the test instead of reading past the end.
    ASSERT_EQ(1u, parser.classes.size());
    const AN_Class& circle = *parser.classes[0];
    EXPECT_EQ("Circle", circle.name);
    EXPECT_EQ("a ::b", circle.namespaceText);
    ASSERT_EQ(2u, circle.baseClasses.size());
    EXPECT_EQ("Shape", circle.baseClasses[0].name);
    EXPECT_EQ("Named", circle.baseClasses[1].name);
    EXPECT_EQ("virtual private", circle.baseClasses[1].modifier);
    ASSERT_EQ(1u, circle.attributes.size());
    EXPECT_EQ("double", circle.attributes[0]->type);
    EXPECT_EQ("m_radius", circle.attributes[0]->name);
    ASSERT_EQ(2u, circle.operations.size());
    EXPECT_TRUE(circle.operations[0]->isConstructor);
    EXPECT_EQ("double", circle.operations[0]->arguments[0]->type);
    EXPECT_EQ("area", circle.operations[1]->name);
    EXPECT_EQ("double", circle.operations[1]->returnType);
    EXPECT_FALSE(circle.operations[1]->uuid.empty());

    // The flag is static and thus shared by every scan in the process. The result of Parse is kept
    // in ok and the flag reset before the assertion, because a failing ASSERT leaves the test at
    // once and would leave the flag set for later tests.
    AX_LexScan::ignoreElementKeys = true;
    AX_CppScan again;
    again.LoadFile(TestData() + "/codegen/level1/shapes/Circle.h", false, 1);
    again.Reset();
    AX_CppParse ignoring(again, wxEmptyString);
    const bool ok = ignoring.Parse();
    AX_LexScan::ignoreElementKeys = false;
    ASSERT_TRUE(ok);
    for (const auto& operation : ignoring.classes[0]->operations)
        EXPECT_TRUE(operation->uuid.empty());
}

// Unpacks the needed JDK packages anew for each test. If SetUp fails, GoogleTest skips the test
// body but still calls TearDown, which removes the folder with whatever was unpacked.
class JdkSources : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = wxFileName::GetTempDir() + wxString::Format("/kv_jdk_%d", static_cast<int>(getpid()));
        const wxString zip = "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip";
        ASSERT_TRUE(wxFileName::FileExists(zip)) << "openjdk-17-source is not installed";
        // No shell is involved, so the patterns reach unzip unchanged and unzip matches them
        // itself. The option -o overwrites without asking, which would otherwise wait for input.
        ASSERT_EQ(0, RunTool({"unzip", "-q", "-o", zip.ToStdString(), "java.base/java/util/*", "java.base/java/io/*",
                          "java.base/java/lang/constant/*", "-d", dir.ToStdString()},
                         "/dev/null"));
    }
    void TearDown() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }

    wxString dir;
};

TEST_F(JdkSources, UtilAndIoParseAndCountAsCtags)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir + "/java.base/java/util", &files, "*.java");
    wxDir::GetAllFiles(dir + "/java.base/java/io", &files, "*.java");
    ASSERT_GT(files.size(), 400u);
    files.Sort();
    int records = 0;
    wxString list;
    for (const wxString& path : files) {
        // The same loop parses a file and lists it for ctags, so both counts cover the same files.
        list += path + "\n";
        AX_JavaScan scan;
        ASSERT_TRUE(scan.LoadFile(path, false, 2));
        scan.Reset();
        AX_JavaParse parser(scan, wxEmptyString);
        EXPECT_TRUE(parser.Parse()) << path << ": code " << scan.internalCode << " line " << scan.ErrorLine()
                                    << " token " << scan.token;
        // Matches the kinds asked of ctags below, where c, g and i stand for classes, enums and
        // interfaces. Other records the parser may return are left out of the count.
        for (const auto& record : parser.classes)
            if (record->keyword == "class" || record->keyword == "interface" || record->keyword == "enum")
                ++records;
    }
    const wxString listPath = dir + "/files.txt";
    const wxString tagsPath = dir + "/tags.txt";
    wxFFile out(listPath, "wb");
    out.Write(list);
    // Closing writes out the buffered list before ctags opens the file.
    out.Close();
    // With -x ctags prints one line for each tag, so the number of lines is the number of types.
    ASSERT_EQ(0, RunTool({"ctags", "-x", "--kinds-Java=cgi", "--languages=Java", "-L", listPath.ToStdString()},
                     tagsPath.ToStdString()))
        << "universal-ctags is not installed";
    // Local and anonymous classes inside bodies are skipped by the parser;
    // ctags lists none in these packages, so the counts agree exactly.
    EXPECT_EQ(CountLines(tagsPath), records);
}

// Failing is the expected result for some files here. A file that parses is passed over; one that
// doesn't must leave a usable report: a code other than 1, a token, and a line between 1 and the
// line at the end of the text.
TEST_F(JdkSources, NewerSyntaxFailsCleanlyWithLineTokenAndCode)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir + "/java.base/java/lang/constant", &files, "*.java");
    ASSERT_FALSE(files.empty());
    int failed = 0;
    for (const wxString& path : files) {
        AX_JavaScan scan;
        ASSERT_TRUE(scan.LoadFile(path, false, 2));
        scan.Reset();
        AX_JavaParse parser(scan, wxEmptyString);
        if (parser.Parse())
            continue;
        ++failed;
        EXPECT_NE(1, scan.internalCode) << path;
        EXPECT_GE(scan.ErrorLine(), 1);
        EXPECT_LE(scan.ErrorLine(), scan.LineAt(scan.length));
        EXPECT_FALSE(scan.token.empty());
    }
    EXPECT_GT(failed, 0) << "sealed interfaces and records are beyond the parser";
}

} // namespace
