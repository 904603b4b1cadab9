/*
 * Writes and reads the workspace file in a temporary directory and compares its bytes, the
 * in-memory state and the message boxes shown. The fixture supplies one workspace and a settings
 * record whose systemDir decides where the file lies, so a test that changes systemDir moves the
 * file too. An expected box is queued through ThePrompt before the call that raises it. Reading is
 * driven by a table of hand-written files; separate tests handle writing, failures and the rules
 * of the state in memory.
 */
#include "app/AX_Workspace.h"

#include "model/AX_ConfigRec.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <ostream>

namespace {

using kvtest::ThePrompt;

// Binary mode keeps CR LF pairs as they are, where text mode on Windows would fold them and hide
// the line ends under test.
std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return std::string(text.utf8_str());
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

class Workspace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only systemDir is a real directory. The other three are plain text that the placeholder
        // cases look for in the model path.
        settings.systemDir = dir.Path();
        settings.modelsDir = "/models";
        settings.instDir = "/inst";
        settings.baseDir = "/base";
    }
    // Worked out from the settings on every call, so call it after changing systemDir.
    wxString FilePath() const { return AX_Workspace::FilePath(settings); }

    kvtest::TempDir dir;
    AX_ConfigRec settings;
    AX_Workspace workspace;
};

// Every line ends with CR LF, the system's text-file line end.
TEST_F(Workspace, WritesTheGoldenLayout)
{
    workspace.SetModelPath("/models/bank.xkvd");
    // The second argument picks one of four expansion sets; 0, 1, 2 and 3 appear in the file as C,
    // E, R and A lines.
    workspace.SetExpanded("u-1", 0, true);
    workspace.SetExpanded("u-2", 1, true);
    workspace.SetExpanded("u-3", 2, true);
    workspace.SetExpanded("u-4", 3, true);
    workspace.AddDiagram("d-1");
    workspace.AddDiagram("d-2");
    settings.frameWidth = -906;
    settings.frameHeight = 650;
    settings.ptreeWidth = 188;
    settings.ptreeHeight = 368;
    settings.ptreeVisi = true;
    ASSERT_TRUE(workspace.Write(settings));
    EXPECT_EQ(ReadBytes(FilePath()),
              "---- Korvanta workspace version 6.1 ----\r\n"
              "M /models/bank.xkvd\r\n"
              "W mw=-906;mh=650;pw=188;ph=368;pvi=true\r\n"
              "#\r\n"
              "C u-1\r\n"
              "E u-2\r\n"
              "R u-3\r\n"
              "A u-4\r\n"
              "#\r\n"
              "D d-1\r\n"
              "D d-2\r\n"
              "#\r\n");
}

TEST_F(Workspace, RoundTripKeepsModelDiagramsExpansionAndPaneValues)
{
    workspace.SetModelPath("/models/bank.xkvd");
    workspace.SetExpanded("u-1", 0, true);
    workspace.SetExpanded("u-9", 3, true);
    workspace.AddDiagram("d-2");
    // Added in descending order, so the later check fails if the list gets sorted instead of
    // keeping its order.
    workspace.AddDiagram("d-1");
    settings.ptreeWidth = 240;
    settings.ptreeHeight = 90;
    settings.ptreeVisi = false;
    ASSERT_TRUE(workspace.Write(settings));

    // The copy shares systemDir and so finds the same file. Its pane values are set to differ from
    // the written ones, so the checks pass only if Read stores them.
    AX_ConfigRec reread = settings;
    reread.ptreeWidth = 1;
    reread.ptreeHeight = 1;
    reread.ptreeVisi = true;
    AX_Workspace other;
    ASSERT_TRUE(other.Read(reread));
    EXPECT_EQ(other.GetModelPath(), "/models/bank.xkvd");
    EXPECT_EQ(other.GetDiagrams(), (std::vector<wxString>{"d-2", "d-1"}));
    EXPECT_TRUE(other.IsExpanded("u-1", 0));
    EXPECT_TRUE(other.IsExpanded("u-9", 3));
    EXPECT_FALSE(other.IsExpanded("u-9", 0));
    EXPECT_EQ(reread.ptreeWidth, 240);
    EXPECT_EQ(reread.ptreeHeight, 90);
    EXPECT_FALSE(reread.ptreeVisi);
}

struct ReadCase
{
    const char* name;
    std::string bytes;
    bool ok;
    const char* message;  // title|text of the box shown, or ""
    // Path expected after the read, also when the read fails.
    const char* modelPath;
    std::vector<wxString> diagrams;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failure would dump the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkspaceRead : public Workspace, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WorkspaceRead, ReadsLinesOrReportsTheCorruptOne)
{
    const ReadCase& c = GetParam();
    WriteBytes(FilePath(), c.bytes);
    const wxString message = c.message;
    // "Error|Workspace file corrupted at M " splits into the title "Error" and the text after the
    // bar. ExpectMessage takes the text first.
    if (!message.empty())
        ThePrompt().ExpectMessage(message.AfterFirst('|'), message.BeforeFirst('|'));
    EXPECT_EQ(workspace.Read(settings), c.ok);
    EXPECT_EQ(workspace.GetModelPath(), wxString(c.modelPath));
    EXPECT_EQ(workspace.GetDiagrams(), c.diagrams);
}

const std::string kLongUuid(3000, 'x');

// The header is just "h", so its wording doesn't matter to Read. Only one placeholder is replaced:
// with instDir "/inst", "(*INST*)/(*BASE*)" becomes "/inst/(*BASE*)". A failed read keeps what
// came before the bad line, so a bad W line leaves the model path set but no diagrams.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspaceRead,
    ::testing::Values(
        ReadCase{"CrLfLineEnds", "h\r\nM /m/a.xkvd\r\nW pw=5\r\n#\r\n#\r\nD d-1\r\n#\r\n", true, "",
                 "/m/a.xkvd", {"d-1"}},
        ReadCase{"LastLineWithoutNewlineKeepsItsLastCharacter", "h\nM /m/a.xkvd\nW \n#\n#\nD d-12", true,
                 "", "/m/a.xkvd", {"d-12"}},
        ReadCase{"LongLinesStayWhole", "h\nM /m/a.xkvd\nW \n#\n#\nD " + kLongUuid + "\n", true, "",
                 "/m/a.xkvd", {wxString(kLongUuid)}},
        ReadCase{"ModelsPlaceholder", "h\nM (*MODELS*)\\bank.xkvd\nW \n#\n#\n", true, "",
                 "/models/bank.xkvd", {}},
        ReadCase{"InstPlaceholderWinsOverLaterOnes", "h\nM (*INST*)/(*BASE*)\nW \n", true, "",
                 "/inst/(*BASE*)", {}},
        ReadCase{"BlanksAroundPathStripped", "h\nM   /m/a.xkvd  \nW \n", true, "", "/m/a.xkvd", {}},
        ReadCase{"EmptyModelLine", "h\nM \nW \n#\n#\nD d-1\n#\n", true, "", "", {"d-1"}},
        ReadCase{"BadModelLine", "h\nX /m/a.xkvd\nW \n", false,
                 "Error|Workspace file corrupted at M ", "", {}},
        ReadCase{"BadPaneLineKeepsModelPath", "h\nM /m/a.xkvd\nZ pw=1\n#\n#\nD d-1\n", false,
                 "Error|Workspace file corrupted at W ", "/m/a.xkvd", {}},
        ReadCase{"ShortAndUnknownLinesIgnored", "h\nM /m/a.xkvd\nW \n#\nQ q-1\nD\n#\nD d-1\n#\n", true,
                 "", "/m/a.xkvd", {"d-1"}},
        ReadCase{"HeaderOnly", "h\n", true, "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Workspace, MissingFileIsReported)
{
    ThePrompt().ExpectMessage("Failed to load workspace data!\nFile: " + FilePath(), "Warning");
    EXPECT_FALSE(workspace.Read(settings));
}

TEST_F(Workspace, MissingSystemFolderIsMadeOnWrite)
{
    // Two levels are missing, so Write has to create the parent as well.
    settings.systemDir = dir.File("missing/deeper");
    ASSERT_TRUE(workspace.Write(settings));
    EXPECT_TRUE(wxFileExists(FilePath()));
}

TEST_F(Workspace, FailedWriteIsReportedAsFailure)
{
    // A regular file stands where the folder should be, so no file can be created below it,
    // whatever rights the user has.
    WriteBytes(dir.File("plain"), "a file, not a folder");
    settings.systemDir = dir.File("plain");
    ThePrompt().ExpectMessage("Failed to save workspace data!\nFile: " + FilePath(), "Warning");
    EXPECT_FALSE(workspace.Write(settings));
}

TEST_F(Workspace, OnlyModelFilesOwnTheWorkspace)
{
    workspace.SetModelPath("/m/a.xkvd");
    workspace.AddDiagram("d-1");
    // Setting the same path again must keep the diagrams; a different path drops them.
    workspace.SetModelPath("/m/a.xkvd");
    EXPECT_EQ(workspace.GetDiagrams().size(), 1u);
    workspace.SetModelPath("/m/b.xkvd");
    EXPECT_EQ(workspace.GetModelPath(), "/m/b.xkvd");
    EXPECT_TRUE(workspace.GetDiagrams().empty());
    workspace.AddDiagram("d-2");
    for (const char* other : {"/m/t.xkvt", "/m/p.xkvp", "/m/a.XKVD"}) {
        workspace.SetModelPath(other);
        EXPECT_EQ(workspace.GetModelPath(), "") << other;
        EXPECT_TRUE(workspace.GetDiagrams().empty()) << other;
    }
}

TEST_F(Workspace, ExpansionSetsHoldEachUuidOnce)
{
    workspace.SetExpanded("u-1", 2, true);
    workspace.SetExpanded("u-1", 2, true);
    // One removal must undo two additions, which a list with duplicates would fail. An empty uuid
    // and set numbers outside 0 to 3 are ignored.
    workspace.SetExpanded("u-1", 2, false);
    EXPECT_FALSE(workspace.IsExpanded("u-1", 2));
    workspace.SetExpanded("", 0, true);
    EXPECT_FALSE(workspace.IsExpanded("", 0));
    workspace.SetExpanded("u-1", 4, true);
    EXPECT_FALSE(workspace.IsExpanded("u-1", 4));
    EXPECT_FALSE(workspace.IsExpanded("u-1", -1));
}

} // namespace
