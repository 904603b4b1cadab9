// The generated Java tree and C# files of the fixed models are accepted by
// the real compilers, javac and mcs, at every marker level. Both must be
// installed: a missing compiler fails the test.

#include "JavaCsModel.h"

namespace kv_test_java_cs {
namespace {

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

class JavaCsCompile : public JavaCsModel, public ::testing::WithParamInterface<int>
{
protected:
    // Returns full paths, so the compilers find the files from whatever directory they run in.
    // FilesBelow also lists other files, so the language's extension does the filtering.
    std::vector<std::string> SourceFiles(Lang lang)
    {
        std::vector<std::string> files;
        for (const auto& [name, bytes] : FilesBelow(SourceDir()))
            if (name.EndsWith(LangExt(lang)))
                files.push_back(Utf8(SourceDir() + "/" + name));
        return files;
    }
    void ExpectCompiles(std::vector<std::string> args, size_t fileCount)
    {
        // Checked first, since a generation that wrote too few files could still compile. Both
        // models must give 11 files; adjust the number when a model gains or loses one.
        ASSERT_EQ(fileCount, 11u);
        const wxString log = m_dir.File("compiler.log");
        const int status = RunProgram(args, log);
        // The two statuses keep a setup problem apart from a compile error: 127 is what a shell
        // reports for a command it cannot find.
        ASSERT_NE(status, -1) << args[0] << " could not be started";
        ASSERT_NE(status, 127) << args[0] << " is not installed";
        std::string sources;
        for (const auto& [name, bytes] : FilesBelow(SourceDir()))
            sources += "---- " + Utf8(name) + "\n" + bytes;
        // On failure the log comes first, then every generated file under its name, as the
        // compiler's messages refer to lines in them.
        EXPECT_EQ(status, 0) << ReadBytes(log) << "\n" << sources;
    }
};

TEST_P(JavaCsCompile, JavacAcceptsTheGeneratedTree)
{
    ASSERT_TRUE(Generate(Lang::Java, BuildJavaModel(), GetParam()));
    const std::vector<std::string> files = SourceFiles(Lang::Java);
    const wxString classes = m_dir.Path() + "/classes";
    // Made beforehand, as javac may refuse a -d directory that does not exist.
    ASSERT_TRUE(wxFileName::Mkdir(classes, 0755, wxPATH_MKDIR_FULL));
    std::vector<std::string> args = {"javac", "-encoding", "UTF-8", "-d", Utf8(classes)};
    args.insert(args.end(), files.begin(), files.end());
    ExpectCompiles(args, files.size());
}

TEST_P(JavaCsCompile, McsAcceptsTheGeneratedFilesAsOneLibrary)
{
    ASSERT_TRUE(Generate(Lang::CSharp, BuildCSharpModel(), GetParam()));
    const std::vector<std::string> files = SourceFiles(Lang::CSharp);
    // A library needs no Main method. All files go into one call, so that classes can refer to
    // each other across files.
    std::vector<std::string> args = {"mcs", "-target:library", "-out:" + Utf8(m_dir.File("model.dll"))};
    args.insert(args.end(), files.begin(), files.end());
    ExpectCompiles(args, files.size());
}

INSTANTIATE_TEST_SUITE_P(MarkerLevels, JavaCsCompile, ::testing::Values(0, 1, 2));

} // namespace
} // namespace kv_test_java_cs
