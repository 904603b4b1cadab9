/*
 * Checks how directory variables such as ${BASESOURCEDIR} in stored paths are replaced by real
 * directories and put back, and which folder a log file goes to. The results depend on
 * process-wide state: the current model, the current settings and, for logs, the TMPDIR variable.
 * The fixture and the scope objects install that state before a call and restore it afterwards, so
 * tests do not affect one another. The tables then run each kind of path through its own function
 * against the same set of directories.
 */
#include "model/PathVariables.h"

#include "model/AX_ConfigRec.h"
#include "model/MModel.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// A current model with its own directories and file, and current settings
// with the base directories.
class PathVariables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_model = std::make_unique<MModel>();
        m_previousModel = MModel::SetCurrent(m_model.get());
        ModelRec& rec = m_model->GetProperties();
        // The model's directory itself holds a base variable, so expansion has to go on after the
        // first replacement: "${MODELMPACKSDIR}/a.xkvp" becomes "${BASEMPACKSDIR}/shop/a.xkvp" and
        // then "/home/ann/packs/shop/a.xkvp".
        rec.mpacksDir = "${BASEMPACKSDIR}/shop";
        rec.sourceDir = "/work/src/";
        rec.documsDir = "${MODELFILEDIR}/doc";
        // Left empty on purpose, as is the base export directory below, for the rows where a
        // variable has to stay in the path.
        rec.scriptDir = "";
        rec.exportDir = "C:\\pictures\\";
        m_model->SetFileName("/home/ann/models/shop.xkvd");

        m_settings.mpacksDir = "/home/ann/packs/";
        m_settings.sourceDir = "/home/ann/src";
        m_settings.documsDir = "/home/ann/doc";
        m_settings.scriptDir = "/home/ann/scripts";
        m_settings.exportDir = "";
    }
    void TearDown() override
    {
        // The earlier model becomes current again before this one is destroyed, so the current
        // pointer does not refer to a model that is being taken apart.
        MModel::SetCurrent(m_previousModel);
        m_model.reset();
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_previousModel = nullptr;
    AX_ConfigRec m_settings;
    // Must be declared after m_settings: members are built in order and destroyed in reverse, so
    // the pointer is valid for the whole life of the scope. The settings are used through that
    // pointer, and values set later, in SetUp or in a test, still count.
    CurrentConfigScope m_current{&m_settings};
};

struct ExpandCase
{
    const char* name;
    // Holding the function in the row lets one table and one test body cover all the kinds of
    // path.
    std::function<wxString(const wxString&)> expand;
    const char* in;
    const char* out;
};

void PrintTo(const ExpandCase& c, std::ostream* out)
{
    *out << c.name << " \"" << c.in << '"';
}

// PathVariables is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PathExpansion : public PathVariables, public ::testing::WithParamInterface<ExpandCase> {};

// The order matters because a value may hold a variable of a later step:
// "${MODELDOCUMSDIR}/index.html" becomes "${MODELFILEDIR}/doc/index.html", and the last step turns
// that into "/home/ann/models/doc/index.html".
TEST_P(PathExpansion, ReplacesModelThenBaseThenModelFileDirectory)
{
    EXPECT_EQ(GetParam().expand(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathExpansion,
    ::testing::Values(
        // A model directory that holds the base variable is expanded fully.
        ExpandCase{"mpacks", ExpandMPacksPath, "${MODELMPACKSDIR}/a.xkvp",
                   "/home/ann/packs/shop/a.xkvp"},
        ExpandCase{"mpacks", ExpandMPacksPath, "${BASEMPACKSDIR}/a.xkvp",
                   "/home/ann/packs/a.xkvp"},
        // Names of variables match in any letter case.
        ExpandCase{"mpacks", ExpandMPacksPath, "${modelMpacksDir}/a.xkvp",
                   "/home/ann/packs/shop/a.xkvp"},
        // A trailing separator of a directory is not inserted.
        ExpandCase{"source", ExpandSourcePath, "${MODELSOURCEDIR}/gen", "/work/src/gen"},
        ExpandCase{"source", ExpandSourcePath, "${BASESOURCEDIR}", "/home/ann/src"},
        ExpandCase{"source", ExpandSourcePath, "${MODELFILEDIR}/src/", "/home/ann/models/src"},
        // Only the first occurrence of a variable is replaced.
        ExpandCase{"source", ExpandSourcePath, "${BASESOURCEDIR}/${BASESOURCEDIR}",
                   "/home/ann/src/${BASESOURCEDIR}"},
        ExpandCase{"documents", ExpandDocumsPath, "${MODELDOCUMSDIR}/index.html",
                   "/home/ann/models/doc/index.html"},
        // Another kind's variables are not touched.
        ExpandCase{"documents", ExpandDocumsPath, "${BASESOURCEDIR}/x", "${BASESOURCEDIR}/x"},
        // An empty directory leaves its variable in the path.
        ExpandCase{"script", ExpandScriptPath, "${MODELSCRIPTDIR}/s.kvsc",
                   "${MODELSCRIPTDIR}/s.kvsc"},
        ExpandCase{"script", ExpandScriptPath, "${BASESCRIPTDIR}/s.kvsc",
                   "/home/ann/scripts/s.kvsc"},
        ExpandCase{"export", ExpandExportPath, "${BASEEXPORTDIR}/p.svg", "${BASEEXPORTDIR}/p.svg"},
        // Directories and paths stored in Windows form are read with "/".
        ExpandCase{"export", ExpandExportPath, "${MODELEXPORTDIR}\\d\\p.svg",
                   "C:/pictures/d/p.svg"},
        ExpandCase{"export", ExpandExportPath, "/plain/path/", "/plain/path"}));

TEST(PathVariablesWithoutModel, ModelVariablesStayInThePath)
{
    // A model left current by an earlier test would make the expectations below meaningless, so
    // the test stops here in that case.
    ASSERT_EQ(MModel::Current(), nullptr);
    AX_ConfigRec settings;
    settings.sourceDir = "/home/ann/src";
    CurrentConfigScope current(&settings);
    EXPECT_EQ(ExpandSourcePath("${MODELFILEDIR}/x.cpp"), "${MODELFILEDIR}/x.cpp");
    EXPECT_EQ(ExpandSourcePath("${MODELSOURCEDIR}/x.cpp"), "${MODELSOURCEDIR}/x.cpp");
    EXPECT_EQ(ExpandSourcePath("${BASESOURCEDIR}/x.cpp"), "/home/ann/src/x.cpp");
}

TEST(PathVariablesWithoutSettings, BaseVariablesStayInThePath)
{
    ASSERT_EQ(AX_ConfigRec::Current(), nullptr);
    EXPECT_EQ(ExpandMPacksPath("${BASEMPACKSDIR}/p.xkvp"), "${BASEMPACKSDIR}/p.xkvp");
}

struct ReplaceCase
{
    const char* path;
    const char* part;
    const char* replacement;
    const char* out;
};

void PrintTo(const ReplaceCase& c, std::ostream* out)
{
    *out << '"' << c.path << "\" \"" << c.part << "\" -> \"" << c.replacement << '"';
}

class ReplacePart : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacePart, ReplacesTheFirstOccurrence)
{
    const ReplaceCase c = GetParam();
    EXPECT_EQ(ReplacePathPart(c.path, c.part, c.replacement), c.out);
}

// A variable matches in any letter case, a directory does not. An empty replacement leaves the
// part in place, yet a final slash is still removed. "/a/${X}" with "/d/" gives "/a//d": the inner
// double slash stays. In the last row separators are treated alike for matching, but the rest of
// the path keeps its backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacePart,
    ::testing::Values(ReplaceCase{"${X}/a", "${X}", "/d", "/d/a"},
                      ReplaceCase{"${x}/a", "${X}", "/d", "/d/a"},
                      ReplaceCase{"${X}/a", "${X}", "", "${X}/a"},
                      ReplaceCase{"/a/${X}", "${X}", "/d/", "/a//d"},
                      ReplaceCase{"/a/b/", "${X}", "", "/a/b"},
                      // Directories are matched exactly, letter case counting.
                      ReplaceCase{"/Work/x", "/work", "${W}", "/Work/x"},
                      ReplaceCase{"/work/x", "/work", "${W}", "${W}/x"},
                      ReplaceCase{"\\work\\x", "/work", "${W}", "${W}\\x"}));

TEST_F(PathVariables, CollapsingAManagedPackagePathUndoesItsExpansion)
{
    const wxString path = "/home/ann/packs/shop/orders.xkvp";
    // The model's directory is expanded to "/home/ann/packs/shop" before it is looked for in the
    // path; its stored text, with the variable, would not match.
    const wxString collapsed = CollapseMPacksPath(path);
    EXPECT_EQ(collapsed, "${MODELMPACKSDIR}/orders.xkvp");
    EXPECT_EQ(ExpandMPacksPath(collapsed), path);

    EXPECT_EQ(CollapseMPacksPath("/elsewhere/orders.xkvp"), "/elsewhere/orders.xkvp");
    // The path is expanded as well, so a variable of another sort is resolved even when the result
    // lies outside the package directory and cannot be collapsed.
    EXPECT_EQ(CollapseMPacksPath("${MODELFILEDIR}/o.xkvp"), "/home/ann/models/o.xkvp");
}

TEST_F(PathVariables, CollapsingNeedsAModelDirectoryOfMoreThanOneCharacter)
{
    // "/" occurs in every absolute path, so replacing it would give
    // "${MODELMPACKSDIR}home/ann/p.xkvp".
    m_model->GetProperties().mpacksDir = "/";
    EXPECT_EQ(CollapseMPacksPath("/home/ann/p.xkvp"), "/home/ann/p.xkvp");
    m_model->GetProperties().mpacksDir = "${BASEMPACKSDIR}";
    // With no base directory the model's value stays an unexpanded variable, which does not occur
    // in the path.
    m_settings.mpacksDir = "";
    EXPECT_EQ(CollapseMPacksPath("/home/ann/p.xkvp"), "/home/ann/p.xkvp");
}


// --- where the program's own logs go ---

// The system's folder for temporary files is a folder of the test's own, for
// the lifetime of the object.
class TemporaryFolderScope
{
public:
    TemporaryFolderScope()
    {
        // Whether the variable was set is kept apart from its value, so that an unset TMPDIR ends
        // up unset again and not empty.
        m_had = wxGetEnv("TMPDIR", &m_before);
        wxSetEnv("TMPDIR", m_folder.Path());
    }
    ~TemporaryFolderScope()
    {
        if (m_had)
            wxSetEnv("TMPDIR", m_before);
        else
            wxUnsetEnv("TMPDIR");
    }
    // A copy would restore TMPDIR a second time, perhaps while another scope is in force.
    TemporaryFolderScope(const TemporaryFolderScope&) = delete;
    TemporaryFolderScope& operator=(const TemporaryFolderScope&) = delete;
    const wxString& Path() const { return m_folder.Path(); }

private:
    // The destructor's body runs before the members are destroyed, so TMPDIR stops naming this
    // folder while it still exists.
    kvtest::TempDir m_folder;
    wxString m_before;
    bool m_had = false;
};

struct LogCase
{
    const char* name;
    bool settings;             // whether settings are loaded at all
    const char* modelsDir;     // "@" stands for an existing folder
    bool inModels;             // the log goes into that folder
};

void PrintTo(const LogCase& c, std::ostream* out)
{
    *out << c.name;
}

class LogFile : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogFile, GoesIntoTheModelsFolderOrElseTheTemporaryFolder)
{
    const LogCase& c = GetParam();
    TemporaryFolderScope temporary;
    kvtest::TempDir models;
    AX_ConfigRec settings;
    settings.modelsDir = wxString(c.modelsDir);
    // The real folder is known only at run time, so the rows carry "@" in its place: "@/gone"
    // becomes a path below the folder that does not exist.
    settings.modelsDir.Replace("@", models.Path());
    CurrentConfigScope scope(c.settings ? &settings : nullptr);
    EXPECT_EQ(LogFilePath("xmitrans.log"),
              (c.inModels ? models.Path() : temporary.Path()) + "/xmitrans.log");
}

// Settings, an absolute path and an existing folder are all needed for the log to go there;
// otherwise the temporary folder is used. "@/" must not lead to a double slash. The lambda makes
// the row's name part of the test's name, so names have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFile,
    ::testing::Values(LogCase{"NoSettings", false, "", false},
                      LogCase{"EmptyModelsFolder", true, "", false},
                      LogCase{"RelativeModelsFolder", true, "models", false},
                      LogCase{"MissingModelsFolder", true, "@/gone", false},
                      LogCase{"ModelsFolder", true, "@", true},
                      LogCase{"ModelsFolderWithSeparator", true, "@/", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
