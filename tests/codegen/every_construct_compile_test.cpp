// The model with every construct of a class diagram and of real imported
// models, generated with default settings in each compiled language, is
// accepted by the language's real compiler without one error line: g++ and
// gcc on every header and implementation file on its own, with no include
// path (every include names its header's path from the including file's
// folder) and g++ refusing a function that returns no value, gcc once more
// linking all C files into one library (so that two modules' functions
// cannot collide), javac on the whole tree and mcs on all files as one
// library. The VB.Net files, for which there is no compiler here, are read
// back by our own VB.Net parser without a failure and follow the language's
// keyword rules. A missing compiler fails the test.

#include "ConstructsModel.h"

#include "codegen/AX_GeneModuleC.h"
#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/AX_GeneModuleJava.h"
#include "codegen/AX_GeneModuleVBNet.h"
#include "codegen/SourceBytes.h"
#include "reverse/AX_VBParse.h"
#include "reverse/AX_VBScan.h"


namespace kv_test_constructs {
namespace {

// The lines of a compiler's messages that report an error.
std::vector<std::string> ErrorLines(const std::string& messages)
{
    std::vector<std::string> errors;
    size_t start = 0;
    while (start < messages.size()) {
        size_t end = messages.find('\n', start);
        if (end == std::string::npos)
            end = messages.size();
        const std::string line = messages.substr(start, end - start);
        if (line.find("error") != std::string::npos)
            errors.push_back(line);
        start = end + 1;
    }
    return errors;
}

class EveryConstruct : public ConstructsModel
{
protected:
    const AX_ModelManager& Models() const { return m_manager; }

    // Generates every top-level class the way the code manager does: the
    // C++ and C header first and, when that worked, the implementation file.
    void GenerateAll(int language, int markerLevel)
    {
        AX_GeneModuleCpp cpp(m_manager);
        AX_GeneModuleC c(m_manager);
        AX_GeneModuleJava java(m_manager);
        AX_GeneModuleCSharp csharp(m_manager);
        AX_GeneModuleVBNet vbnet(m_manager);
        for (AX_GeneModuleBase* generator : std::initializer_list<AX_GeneModuleBase*>{&cpp, &c, &java, &csharp, &vbnet})
            generator->SetIndent(3);
        for (MClass* cls : TopLevelClasses()) {
            bool ok = false;
            switch (language) {
            case 1:
                cpp.SetMarkerLevel(markerLevel);
                ok = cpp.WriteHeaderFile(*cls) && cpp.WriteImplementationFile(*cls);
                break;
            case 2:
                java.SetMarkerLevel(markerLevel);
                ok = java.GenerateClass(*cls);
                break;
            case 3:
                csharp.SetMarkerLevel(markerLevel);
                ok = csharp.GenerateClass(*cls);
                break;
            case 4:
                c.SetMarkerLevel(markerLevel);
                ok = c.WriteHeaderFile(*cls) && c.WriteImplementationFile(*cls);
                break;
            default:
                vbnet.SetMarkerLevel(markerLevel);
                ok = vbnet.GenerateClass(*cls);
                break;
            }
            ASSERT_TRUE(ok) << cls->m_name;
        }
    }

    std::vector<std::string> FilesEndingWith(std::initializer_list<const char*> extensions) const
    {
        std::vector<std::string> files;
        for (const auto& [name, bytes] : GeneratedFiles())
            for (const char* extension : extensions)
                if (name.EndsWith(extension))
                    files.push_back(Utf8(SourceDir() + "/" + name));
        return files;
    }

    // Runs the command (with the files appended) and collects the error
    // lines of its messages; a command that fails without one counts its
    // messages as errors.
    void Run(std::vector<std::string> args, const std::vector<std::string>& files,
             std::vector<std::string>& errors, std::string& messages)
    {
        args.insert(args.end(), files.begin(), files.end());
        const wxString log = m_dir.File("compiler.log");
        const int status = RunTool(args, log);
        ASSERT_NE(status, -1) << args[0] << " could not be started";
        ASSERT_NE(status, 127) << args[0] << " is not installed";
        const std::string output = ReadBytes(log);
        std::vector<std::string> found = ErrorLines(output);
        if (status != 0 && found.empty())
            found.push_back(args[0] + " failed: " + output);
        errors.insert(errors.end(), found.begin(), found.end());
        if (!found.empty())
            messages += output;
    }
    void RunEach(const std::vector<std::string>& command, const std::vector<std::string>& files,
                 std::vector<std::string>& errors, std::string& messages)
    {
        // No include path: the include lines name each header by its path
        // from the including file's folder.
        for (const std::string& file : files)
            Run(command, {file}, errors, messages);
    }

    // The compiler's error lines over what was generated for the language.
    std::vector<std::string> CompileErrors(int language, std::string& messages)
    {
        std::vector<std::string> errors;
        switch (language) {
        case 1:
            // A template's implementation file too: it compiles both on its
            // own and through its header, which includes it at its end.
            RunEach({"g++", "-std=c++17", "-fsyntax-only", "-Wall", "-Werror=return-type", "-x", "c++"},
                    FilesEndingWith({".h", ".cpp"}), errors, messages);
            break;
        case 2: {
            const wxString classes = m_dir.Path() + "/classes";
            EXPECT_TRUE(wxFileName::Mkdir(classes, 0755, wxPATH_MKDIR_FULL));
            Run({"javac", "-Xlint:all", "-encoding", "UTF-8", "-d", Utf8(classes)},
                FilesEndingWith({".java"}), errors, messages);
            break;
        }
        case 3:
            Run({"mcs", "-target:library", "-out:" + Utf8(m_dir.File("model.dll"))},
                FilesEndingWith({".cs"}), errors, messages);
            break;
        default: {
            RunEach({"gcc", "-fsyntax-only", "-Wall", "-x", "c"}, FilesEndingWith({".h", ".c"}),
                    errors, messages);
            Run({"gcc", "-shared", "-fPIC", "-o", Utf8(m_dir.File("model.so"))}, FilesEndingWith({".c"}), errors,
                messages);
            break;
        }
        }
        return errors;
    }
};

struct CompileCase
{
    const ConstructLanguage* language;
    int markerLevel;
};

void PrintTo(const CompileCase& c, std::ostream* os)
{
    *os << c.language->name << " markers " << c.markerLevel;
}

class EveryConstructCompiles : public EveryConstruct, public ::testing::WithParamInterface<CompileCase>
{
};

TEST_P(EveryConstructCompiles, WithoutOneErrorLine)
{
    const CompileCase c = GetParam();
    Build(*c.language);
    GenerateAll(c.language->code, c.markerLevel);
    ASSERT_FALSE(HasFatalFailure());
    std::string messages;
    const std::vector<std::string> errors = CompileErrors(c.language->code, messages);
    std::string listed;
    for (const std::string& error : errors)
        listed += error + "\n";
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines:\n"
                                << listed << "\n" << messages << "\n" << AllFilesText();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EveryConstructCompiles,
    ::testing::Values(CompileCase{&kvtest::kConstructCpp, 2}, CompileCase{&kvtest::kConstructCpp, 0},
                      CompileCase{&kvtest::kConstructC, 2}, CompileCase{&kvtest::kConstructC, 0},
                      CompileCase{&kvtest::kConstructJava, 2}, CompileCase{&kvtest::kConstructJava, 0},
                      CompileCase{&kvtest::kConstructCSharp, 2},
                      CompileCase{&kvtest::kConstructCSharp, 0}),
    [](const ::testing::TestParamInfo<CompileCase>& info) {
        return std::string(info.param.language->name) + "Markers" +
               std::to_string(info.param.markerLevel);
    });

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

TEST_F(EveryConstruct, VBNetFilesParseBackAndFollowTheKeywordRules)
{
    Build(kvtest::kConstructVBNet);
    GenerateAll(5, Models().GetCodeMarkers());
    ASSERT_FALSE(HasFatalFailure());
    const auto files = GeneratedFiles();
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
    const std::string ward = files.at("shop/Ward.vb");
    // Package visibility is Friend; static members are Shared; a shared
    // read-only member with a value is a constant, which is shared by
    // itself; an instance's read-only member is ReadOnly.
    EXPECT_TRUE(HasLine(product, "Friend Shared m_counterPackage As Integer = 0")) << product;
    EXPECT_TRUE(HasLine(product, "Friend ReadOnly m_limitPackage As Integer = 10")) << product;
    EXPECT_TRUE(HasLine(product, "Protected Const m_maxProtected As Integer = 99")) << product;
    EXPECT_TRUE(HasLine(product, "Public Shared Function count() As Integer")) << product;
    // Interface members carry no access keyword.
    EXPECT_TRUE(HasLine(priced, "Function price() As Double")) << priced;
    EXPECT_TRUE(HasLine(priced, "Sub discount(percent As Integer)")) << priced;
    // An abstract class declares what it leaves of its interface abstract,
    // and a subclass overrides it and the abstract operations of its base.
    // The model does not hold these declarations: their marker keeps reading
    // the code back from making them operations of the class.
    EXPECT_TRUE(HasLine(product, "Public MustOverride Function price() As Double Implements Priced.price  ''+noeng"))
        << product;
    EXPECT_TRUE(HasLine(product, "Public MustOverride Function describe() As Integer")) << product;
    EXPECT_TRUE(HasLine(book, "Public Overrides Function price() As Double")) << book;
    EXPECT_TRUE(HasLine(book, "Public Overrides Sub discount(percent As Integer)")) << book;
    EXPECT_TRUE(HasLine(book, "Public Overrides Function describe() As Integer")) << book;
    EXPECT_TRUE(HasLine(rareBook, "Public Overrides Function price() As Double")) << rareBook;
    EXPECT_TRUE(HasLine(invoice, "Public Function amount() As Double")) << invoice;
    // A generic type is a type: its "(Of ...)" stays behind "As".
    EXPECT_TRUE(HasLine(ward, "Private m_history As Archive(Of Patient)")) << ward;
}

} // namespace
} // namespace kv_test_constructs
