// The runner on script files: reading, the parse and runtime reports, and the
// output file it hands back.

#include "ScriptFixture.h"

#include <ostream>
#include <string>

namespace {

class ScriptRunner : public ScriptFixture
{
protected:
    // Runs a script from the test data folder with the shop as its start element; the result is
    // the engine's own, so a test can expect failure as well as success.
    bool RunFile(const wxString& name)
    {
        // A new engine for each run, so that no error text or output name of an earlier run can
        // satisfy a check.
        engine = AX_ScriptEngine(limits);
        return engine.Run(Manager(), shop->m_uuid, kvtest::DataFile("script/" + name));
    }
};

TEST_F(ScriptRunner, MissingFileIsReportedWithItsPath)
{
    const wxString path = m_scripts.File("nothing.kvsc");
    EXPECT_FALSE(engine.Run(Manager(), shop->m_uuid, path));
    EXPECT_EQ(engine.GetError(), "Cannot read script file: " + path);
    EXPECT_EQ(engine.GetOutputFileName(), "");
}

TEST_F(ScriptRunner, ParseErrorRunsNothingAndWritesNoOutput)
{
    EXPECT_FALSE(RunFile("parse_error_line3.kvsc"));
    EXPECT_EQ(engine.GetError(),
              "PARSE ERROR at line 3 :\n"
              "when parsing var expecting 'load' or 'create in' instead of 'crate'\n");
    EXPECT_EQ(engine.GetOutputFileName(), "");
    EXPECT_FALSE(FileExists(DefaultOutput()));
    // Five is the member count before the run, so the failed script added nothing to the model.
    EXPECT_EQ(shop->m_members.size(), 5u);
}

TEST_F(ScriptRunner, RuntimeErrorKeepsWhatWasPrinted)
{
    EXPECT_FALSE(RunFile("fails_after_printing.kvsc"));
    EXPECT_EQ(engine.GetError(), "RUNTIME ERROR at line 9 :\nDivision by zero!!!\n");
    // Unlike a parse error, a runtime error still hands back the output file, holding what was
    // printed up to the failing line.
    EXPECT_EQ(engine.GetOutputFileName(), DefaultOutput());
    EXPECT_EQ(Output(), "Order\nItem\n");
}

TEST_F(ScriptRunner, SuccessWritesTheDefaultOutputFileWithCrLf)
{
    // Set before the run because the script prints it: total, the second attribute, must come out
    // as "-total", while the untouched id comes out as "+id".
    order->AttributeAt(1)->m_visibility = 3;
    ASSERT_TRUE(RunFile("list_classes.kvsc")) << engine.GetError();
    EXPECT_EQ(engine.GetError(), "");
    EXPECT_EQ(engine.GetOutputFileName(), m_scripts.Path() + "/korvantascript.out");
    std::string bytes;
    // Read as raw bytes, because the line ends themselves are under test.
    ASSERT_TRUE(TextFile::ReadBytes(DefaultOutput(), bytes));
    EXPECT_EQ(bytes, "Package Shop\r\n  Order\r\n    +id\r\n    -total\r\n  Item\r\n");
}

TEST_F(ScriptRunner, ScriptBytesThatAreNotUtf8AreReadAsLatin1)
{
    const wxString path = m_scripts.File("latin1.kvsc");
    // A lone E9 byte is not valid UTF-8 but is é in Latin-1; the output must hold the same letter
    // as the UTF-8 pair C3 A9.
    ASSERT_TRUE(TextFile::WriteBytes(path, "script t(String rootid) begin\r\nprint \"caf\xe9\";\r\nend."));
    ASSERT_TRUE(engine.Run(Manager(), shop->m_uuid, path)) << engine.GetError();
    EXPECT_EQ(Output(), "caf\xc3\xa9");
}

// What the file holds around the script: a byte-order mark before it, a zero
// byte and anything after it.
struct FileBytesCase
{
    const char* name;
    std::string bytes;
    const char* output;
};

void PrintTo(const FileBytesCase& c, std::ostream* os) { *os << c.name; }

class ScriptFileBytes : public ScriptFixture, public ::testing::WithParamInterface<FileBytesCase> {};

TEST_P(ScriptFileBytes, AreReadAsTheLanguageReadsThem)
{
    const wxString path = m_scripts.File("bytes.kvsc");
    ASSERT_TRUE(TextFile::WriteBytes(path, GetParam().bytes));
    ASSERT_TRUE(engine.Run(Manager(), shop->m_uuid, path)) << engine.GetError();
    EXPECT_EQ(Output(), GetParam().output);
}

// A std::string and not a literal, so that the cases can join bytes to either side with +.
const std::string kScript = "script t(String rootid) begin\r\nprint \"caf\xc3\xa9\";\r\nend.";

// Strings with a zero byte are built with an explicit length, since the constructor would
// otherwise stop at the first zero. In ZeroByteInsideTheBody the script ends at that byte, without
// its "end.", and still prints "kept". The names become test names here, so they must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFileBytes,
    ::testing::Values(
        FileBytesCase{"ByteOrderMark", "\xEF\xBB\xBF" + kScript, "caf\xc3\xa9"},
        FileBytesCase{"ZeroByteAfterTheScript", kScript + std::string("\0\0 trailing pad", 14), "caf\xc3\xa9"},
        FileBytesCase{"ZeroByteInsideTheBody",
                      "script t(String rootid) begin\nprint \"kept\";\n" + std::string("\0", 1) +
                          "print \"never\"; end.",
                      "kept"},
        FileBytesCase{"MarkAndZeroByte", "\xEF\xBB\xBF" + kScript + std::string("\0", 1), "caf\xc3\xa9"}),
    [](const ::testing::TestParamInfo<FileBytesCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunner, SecondRunReplacesTheOutput)
{
    ASSERT_TRUE(RunBody("println \"first run\";"));
    ASSERT_TRUE(RunBody("print \"second\";"));
    // The first text is longer than the second, so both appended text and leftover bytes would
    // show.
    EXPECT_EQ(Output(), "second");
}

TEST_F(ScriptRunner, EmptyStartRunsAtTheRootPackage)
{
    engine = AX_ScriptEngine(limits);
    // The empty start id must reach the script as the root's uuid; the uuid is built into the
    // condition, and "root" is printed when the loaded package has it.
    ASSERT_TRUE(engine.RunText(Manager(), wxString(),
                               "script t(String rootid) begin var Package p load rootid;"
                               " if p.uuid is \"" + Root()->m_uuid + "\" then print \"root\"; endif end."))
        << engine.GetError();
    EXPECT_EQ(Output(), "root");
}

} // namespace
