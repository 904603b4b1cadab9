// A model with every construct of a class diagram, generated with default
// settings in each language, is accepted by the language's real compiler
// (g++, gcc, javac, mcs) without an error; the VB.Net files, for which there
// is no compiler here, are read back by our own VB.Net parser without a
// failure and follow the language's keyword rules. A missing compiler fails
// the test.

#include "ConstructsModel.h"

#include "codegen/AX_GeneModuleC.h"
#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/AX_GeneModuleJava.h"
#include "codegen/AX_GeneModuleVBNet.h"
#include "codegen/SourceBytes.h"
#include "reverse/AX_VBParse.h"
#include "reverse/AX_VBScan.h"

#include <set>

namespace kv_test_constructs {
namespace {

class EveryConstructCompiles : public ConstructsModel
{
protected:
    // Generates every top-level class the way the code manager does: the
    // header first and, when that worked, the implementation file.
    template <typename Generator>
    void GenerateTwoFiles()
    {
        Generator generator(m_manager);
        for (MClass* cls : TopLevelClasses()) {
            generator.SetMarkerLevel(Models().GetCodeMarkers());
            ASSERT_TRUE(generator.WriteHeaderFile(*cls)) << cls->m_name;
            ASSERT_TRUE(generator.WriteImplementationFile(*cls)) << cls->m_name;
        }
    }
    template <typename Generator>
    void GenerateOneFile()
    {
        Generator generator(m_manager);
        for (MClass* cls : TopLevelClasses()) {
            generator.SetMarkerLevel(Models().GetCodeMarkers());
            ASSERT_TRUE(generator.GenerateClass(*cls)) << cls->m_name;
        }
    }
    const AX_ModelManager& Models() const { return m_manager; }

    std::vector<std::string> FilesEndingWith(std::initializer_list<const char*> extensions) const
    {
        std::vector<std::string> files;
        for (const auto& [name, bytes] : GeneratedFiles())
            for (const char* extension : extensions)
                if (name.EndsWith(extension))
                    files.push_back(Utf8(SourceDir() + "/" + name));
        return files;
    }
    // One -I option per directory that holds a generated header: the
    // include lines name headers without their package directories.
    std::vector<std::string> IncludeOptions() const
    {
        std::set<std::string> directories;
        for (const std::string& header : FilesEndingWith({".h"}))
            directories.insert("-I" + header.substr(0, header.rfind('/')));
        return {directories.begin(), directories.end()};
    }

    // Runs the compiler once per file; every failure is reported with the
    // compiler's messages and the generated tree.
    void ExpectEachFileCompiles(const std::vector<std::string>& command,
                                const std::vector<std::string>& files)
    {
        int failed = 0;
        std::string messages;
        for (const std::string& file : files) {
            std::vector<std::string> args = command;
            const std::vector<std::string> includes = IncludeOptions();
            args.insert(args.end(), includes.begin(), includes.end());
            args.push_back(file);
            const wxString log = m_dir.File("compiler.log");
            const int status = RunTool(args, log);
            ASSERT_NE(status, -1) << command[0] << " could not be started";
            ASSERT_NE(status, 127) << command[0] << " is not installed";
            if (status != 0) {
                ++failed;
                messages += ReadBytes(log);
            }
        }
        EXPECT_EQ(failed, 0) << messages << "\n" << AllFilesText();
    }
    void ExpectAllFilesCompileTogether(std::vector<std::string> args,
                                       const std::vector<std::string>& files)
    {
        args.insert(args.end(), files.begin(), files.end());
        const wxString log = m_dir.File("compiler.log");
        const int status = RunTool(args, log);
        ASSERT_NE(status, -1) << args[0] << " could not be started";
        ASSERT_NE(status, 127) << args[0] << " is not installed";
        EXPECT_EQ(status, 0) << ReadBytes(log) << "\n" << AllFilesText();
    }
};

TEST_F(EveryConstructCompiles, CppHeadersAndImplementationFilesPassGxx)
{
    Build(kCppTypes);
    GenerateTwoFiles<AX_GeneModuleCpp>();
    // A template's implementation file is compiled through its header,
    // which includes it at its end.
    std::vector<std::string> files;
    for (const std::string& file : FilesEndingWith({".h", ".cpp"}))
        if (file.find("/Box.cpp") == std::string::npos)
            files.push_back(file);
    EXPECT_TRUE(wxFileExists(SourceDir() + "/shop/Box.cpp"));
    ASSERT_EQ(files.size(), 13u);
    ExpectEachFileCompiles({"g++", "-std=c++17", "-fsyntax-only", "-Wall", "-x", "c++"}, files);
}

TEST_F(EveryConstructCompiles, CHeadersAndImplementationFilesPassGcc)
{
    Build(kCTypes);
    GenerateTwoFiles<AX_GeneModuleC>();
    const std::vector<std::string> files = FilesEndingWith({".h", ".c"});
    ASSERT_GE(files.size(), 8u);
    ExpectEachFileCompiles({"gcc", "-fsyntax-only", "-Wall", "-x", "c"}, files);
}

TEST_F(EveryConstructCompiles, JavaTreePassesJavac)
{
    Build(kJavaTypes);
    GenerateOneFile<AX_GeneModuleJava>();
    const std::vector<std::string> files = FilesEndingWith({".java"});
    ASSERT_EQ(files.size(), 8u);
    const wxString classes = m_dir.Path() + "/classes";
    ASSERT_TRUE(wxFileName::Mkdir(classes, 0755, wxPATH_MKDIR_FULL));
    ExpectAllFilesCompileTogether({"javac", "-encoding", "UTF-8", "-d", Utf8(classes)}, files);
}

TEST_F(EveryConstructCompiles, CSharpFilesPassMcsAsOneLibrary)
{
    Build(kCSharpTypes);
    GenerateOneFile<AX_GeneModuleCSharp>();
    const std::vector<std::string> files = FilesEndingWith({".cs"});
    ASSERT_EQ(files.size(), 8u);
    ExpectAllFilesCompileTogether({"mcs", "-target:library", "-out:" + Utf8(m_dir.File("model.dll"))},
                                  files);
}

// The lines of a VB.Net file that declare a member or type, without the
// user-block and key comments.
std::vector<std::string> CodeLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '\'')
            lines.push_back(line.substr(first));
        start = end + 1;
    }
    return lines;
}

bool HasLine(const std::string& text, const std::string& line)
{
    for (const std::string& code : CodeLines(text))
        if (code == line)
            return true;
    return false;
}

TEST_F(EveryConstructCompiles, VBNetFilesParseBackAndFollowTheKeywordRules)
{
    Build(kVBTypes);
    GenerateOneFile<AX_GeneModuleVBNet>();
    const auto files = GeneratedFiles();
    ASSERT_EQ(files.size(), 8u);
    for (const auto& [name, bytes] : files) {
        AX_VBScan scan;
        scan.SetText(DecodeSourceBytes(bytes));
        scan.Reset();
        AX_VBParse parser(&scan, SourceDir() + "/" + name);
        EXPECT_TRUE(parser.Parse()) << name << ": line " << scan.ErrorLine() << ", token "
                                    << scan.token << "\n" << bytes;
    }

    const std::string priced = files.at("shop/Priced.vb");
    const std::string product = files.at("shop/Product.vb");
    const std::string book = files.at("shop/Book.vb");
    const std::string rareBook = files.at("shop/RareBook.vb");
    const std::string invoice = files.at("shop/billing/Invoice.vb");
    // Package visibility is Friend; static members are Shared; a read-only
    // member with a value is a constant, which is shared by itself.
    EXPECT_TRUE(HasLine(product, "Friend Shared m_counterPackage As Integer = 0")) << product;
    EXPECT_TRUE(HasLine(product, "Friend Const m_limitPackage As Integer = 10")) << product;
    EXPECT_TRUE(HasLine(product, "Protected Const m_maxProtected As Integer = 99")) << product;
    EXPECT_TRUE(HasLine(product, "Public Shared Function count() As Integer")) << product;
    // Interface members carry no access keyword.
    EXPECT_TRUE(HasLine(priced, "Function price() As Double")) << priced;
    EXPECT_TRUE(HasLine(priced, "Sub discount(percent As Integer)")) << priced;
    // An abstract class declares what it leaves of its interface abstract,
    // and a subclass overrides it and the abstract operations of its base.
    EXPECT_TRUE(HasLine(product, "Public MustOverride Function price() As Double Implements Priced.price"))
        << product;
    EXPECT_TRUE(HasLine(product, "Public MustOverride Function describe() As Integer")) << product;
    EXPECT_TRUE(HasLine(book, "Public Overrides Function price() As Double")) << book;
    EXPECT_TRUE(HasLine(book, "Public Overrides Sub discount(percent As Integer)")) << book;
    EXPECT_TRUE(HasLine(book, "Public Overrides Function describe() As Integer")) << book;
    EXPECT_TRUE(HasLine(rareBook, "Public Overrides Function price() As Double")) << rareBook;
    EXPECT_TRUE(HasLine(invoice, "Public Function amount() As Double")) << invoice;
}

} // namespace
} // namespace kv_test_constructs
