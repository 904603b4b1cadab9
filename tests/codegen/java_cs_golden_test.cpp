// The Java and C# files of fixed models compared byte for byte with golden
// files, at every marker level, with and without code templates.

#include "JavaCsModel.h"

#include <cstdlib>

namespace kv_test_java_cs {
namespace {

// One golden set to compare. The member set is both the folder below the language's folder in the
// test data and, through CaseName, the end of the test's name, so two cases of one language may
// not share it: gtest wants unique names within a suite.
struct GoldenCase
{
    Lang lang;
    const char* set;
    int level;
    bool templates;
};

std::string CaseName(const GoldenCase& c)
{
    return std::string(LangDir(c.lang)) + "_" + c.set;
}

class JavaCsGolden : public JavaCsModel, public ::testing::WithParamInterface<GoldenCase>
{
};

TEST_P(JavaCsGolden, GeneratedFilesEqualTheGoldenFiles)
{
    const GoldenCase& c = GetParam();
    std::vector<MClass*> classes = c.lang == Lang::Java ? BuildJavaModel() : BuildCSharpModel();
    if (c.templates) {
        const wxString name = c.lang == Lang::Java ? "code_java.txt" : "code_cs.txt";
        // The template has to lie in the settings' system directory before Generate runs.
        ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
        WriteBytes(m_settings.systemDir + "/" + name,
                   ReadBytes(kvtest::DataFile(wxString("codegen/") + LangDir(c.lang) + "/templates/" + name)));
        classes.resize(4);  // the templates change only head and tail
    }
    ASSERT_TRUE(Generate(c.lang, classes, c.level));

    const wxString golden = kvtest::DataFile(wxString("codegen/") + LangDir(c.lang) + "/" + c.set);
    const auto generated = FilesBelow(SourceDir());
    // getenv gives a non-null pointer for an empty value or "0" too, so the mere presence of the
    // variable rewrites the golden files. Old files are not removed: one that is no longer
    // generated still fails below.
    if (std::getenv("KV_WRITE_GOLDENS")) {
        for (const auto& [name, bytes] : generated) {
            wxFileName::Mkdir(wxFileName(golden + "/" + name).GetPath(), 0755, wxPATH_MKDIR_FULL);
            WriteBytes(golden + "/" + name, bytes);
        }
    }
    // Read after the rewrite above, so that fresh golden files are the ones compared. An empty
    // result must stop the test, or the loop would check nothing.
    const auto expected = FilesBelow(golden);
    ASSERT_FALSE(expected.empty());
    for (const auto& [name, bytes] : expected) {
        const auto found = generated.find(name);
        ASSERT_NE(found, generated.end()) << name;
        EXPECT_EQ(found->second, bytes) << name;
    }
    // The loop walks the golden files only; the count catches a generated file that has no golden
    // one.
    EXPECT_EQ(generated.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Sets, JavaCsGolden,
    ::testing::Values(GoldenCase{Lang::Java, "level0", 0, false}, GoldenCase{Lang::Java, "level1", 1, false},
                      GoldenCase{Lang::Java, "level2", 2, false},
                      GoldenCase{Lang::Java, "templated0", 0, true},
                      GoldenCase{Lang::Java, "templated1", 1, true},
                      GoldenCase{Lang::Java, "templated2", 2, true},
                      GoldenCase{Lang::CSharp, "level0", 0, false},
                      GoldenCase{Lang::CSharp, "level1", 1, false},
                      GoldenCase{Lang::CSharp, "level2", 2, false},
                      GoldenCase{Lang::CSharp, "templated0", 0, true},
                      GoldenCase{Lang::CSharp, "templated1", 1, true},
                      GoldenCase{Lang::CSharp, "templated2", 2, true}),
    [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace kv_test_java_cs
