// The generated C and VB.Net files of fixed models compared byte for byte
// with golden files, at every marker level, with and without code templates.

#include "CVbModel.h"

#include <cstdlib>

namespace kv_test_c_vb {
namespace {

// One row of the parameter table. The language and set together name the golden directory, so "c"
// and "level0" compare against codegen/c/level0; the language also picks the model and the
// generator.
struct GoldenCase
{
    const char* language;
    const char* set;
    int level;
    bool templates;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as "c/level0"
// instead of its raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.language << "/" << c.set;
}

class CVbGolden : public CVbModel, public ::testing::WithParamInterface<GoldenCase>
{
};

TEST_P(CVbGolden, GeneratedFilesEqualTheGoldenFiles)
{
    const GoldenCase& c = GetParam();
    const bool isC = wxString(c.language) == "c";
    std::vector<MClass*> classes = isC ? BuildCGoldenModel() : BuildVBGoldenModel();
    if (c.templates) {
        if (isC)
            InstallTemplates("c", {"code_h.txt", "code_c.txt"});
        else
            InstallTemplates("vbnet", {"code_vb.txt"});
        classes.resize(2);  // the templates change only head and tail
    }
    ASSERT_TRUE(isC ? GenerateC(classes, c.level) : GenerateVB(classes, c.level));

    const wxString golden = kvtest::DataFile(wxString("codegen/") + c.language + "/" + c.set);
    const auto generated = FilesBelow(SourceDir());
    // With KV_WRITE_GOLDENS set, the output is written before the golden files are read, so
    // contents then agree. Files no longer generated are not deleted here and still fail the
    // lookup below.
    if (std::getenv("KV_WRITE_GOLDENS")) {
        for (const auto& [name, bytes] : generated) {
            wxFileName::Mkdir(wxFileName(golden + "/" + name).GetPath(), 0755, wxPATH_MKDIR_FULL);
            WriteBytes(golden + "/" + name, bytes);
        }
    }
    const auto expected = FilesBelow(golden);
    // Without this, an absent or empty golden directory would let the loop below pass with nothing
    // compared.
    ASSERT_FALSE(expected.empty());
    for (const auto& [name, bytes] : expected) {
        const auto found = generated.find(name);
        ASSERT_NE(found, generated.end()) << name;
        EXPECT_EQ(found->second, bytes) << name;
    }
    // The loop has found each golden name among the generated ones, so equal counts mean that no
    // extra file was generated.
    EXPECT_EQ(generated.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CVbGolden,
    ::testing::Values(GoldenCase{"c", "level0", 0, false}, GoldenCase{"c", "level1", 1, false},
                      GoldenCase{"c", "level2", 2, false}, GoldenCase{"c", "templated0", 0, true},
                      GoldenCase{"c", "templated1", 1, true}, GoldenCase{"c", "templated2", 2, true},
                      GoldenCase{"vbnet", "level0", 0, false}, GoldenCase{"vbnet", "level1", 1, false},
                      GoldenCase{"vbnet", "level2", 2, false},
                      GoldenCase{"vbnet", "templated0", 0, true},
                      GoldenCase{"vbnet", "templated1", 1, true},
                      GoldenCase{"vbnet", "templated2", 2, true}),
    [](const auto& info) { return std::string(info.param.language) + "_" + info.param.set; });

} // namespace
} // namespace kv_test_c_vb
