// The generated files of a fixed model compared byte for byte with golden
// files, at every marker level, with and without code templates.

#include "GoldenModel.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>
#include <map>

namespace {

// Every file below a directory by its path relative to it.
std::map<wxString, std::string> FilesBelow(const wxString& root)
{
    std::map<wxString, std::string> files;
    wxArrayString paths;
    wxDir::GetAllFiles(root, &paths);
    // The relative path starts after the root and one separator: with root "/a/src",
    // "/a/src/x/Foo.h" becomes "x/Foo.h". A root ending in a separator would cost each name its
    // first character.
    for (const wxString& path : paths)
        files[path.Mid(root.length() + 1)] = ReadBytes(path);
    return files;
}

struct GoldenCase
{
    // Both the golden directory below codegen/ and the test's name suffix, so it must be unique
    // and hold only letters, digits and underscores.
    const char* set;
    int level;
    bool templates;
};

class CppGolden : public GeneratedModel, public ::testing::WithParamInterface<GoldenCase>
{
};

TEST_P(CppGolden, GeneratedFilesEqualTheGoldenFiles)
{
    const GoldenCase& c = GetParam();
    std::vector<MClass*> classes = BuildGoldenModel();
    // The templates have to be in systemDir before Generate runs.
    if (c.templates) {
        ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
        for (const char* name : {"code_hpp.txt", "code_cpp.txt"})
            WriteBytes(m_settings.systemDir + "/" + name,
                       ReadBytes(kvtest::DataFile(wxString("codegen/templates/") + name)));
        classes.resize(3);  // the templates change only head and tail
    }
    ASSERT_TRUE(Generate(classes, c.level));

    const wxString golden = kvtest::DataFile(wxString("codegen/") + c.set);
    const auto generated = FilesBelow(SourceDir());
    // With the variable set, the output overwrites the goldens before they are read back. Old
    // goldens that are no longer generated stay on disk and fail the lookup below.
    if (std::getenv("KV_WRITE_GOLDENS")) {
        for (const auto& [name, bytes] : generated) {
            wxFileName::Mkdir(wxFileName(golden + "/" + name).GetPath(), 0755, wxPATH_MKDIR_FULL);
            WriteBytes(golden + "/" + name, bytes);
        }
    }
    const auto expected = FilesBelow(golden);
    ASSERT_FALSE(expected.empty());
    for (const auto& [name, bytes] : expected) {
        const auto found = generated.find(name);
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(found, generated.end()) << name;
        EXPECT_EQ(found->second, bytes) << name;
    }
    // The loop finds missing or differing files but not surplus ones. Once each expected name is
    // found, equal counts mean that nothing extra was generated.
    EXPECT_EQ(generated.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Sets, CppGolden,
                         ::testing::Values(GoldenCase{"level0", 0, false}, GoldenCase{"level1", 1, false},
                                           GoldenCase{"level2", 2, false},
                                           GoldenCase{"templated0", 0, true},
                                           GoldenCase{"templated1", 1, true},
                                           GoldenCase{"templated2", 2, true}),
                         [](const auto& info) { return std::string(info.param.set); });

} // namespace
