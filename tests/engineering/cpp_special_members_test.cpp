// Hand-written C++ classes whose members are deleted or defaulted in their
// declarations ("= delete", "= default"). Each is imported into a new
// model, generated into a new folder and into the files it came from, and
// built and linked with a small program that uses the class and asserts at
// compile time what the declarations make of it: a lost "= delete" lets a
// copy compile, a lost "= default" leaves an undefined member or a class
// that is no longer trivial. A second generation writes the same bytes.

#include "codegen/ConstructsModel.h"
#include "engineering/AX_CodeManager.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <map>

namespace {

using kv_test_constructs::RunTool;
using kv_test_constructs::Utf8;
using kvtest::ThePrompt;

struct SourceFile
{
    const char* name;
    const char* text;
};

// The parts of a case take different paths: files is written to disk and imported, main is only
// compiled against the generated classes, and written is searched for in what the generator wrote.
struct SpecialMembers
{
    // Becomes the end of the test's name, so it has to be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<SourceFile> files;
    // A program that uses the classes; it is not imported.
    const char* main;
    // Texts each generated file (named first) holds once its comment lines
    // are left out.
    std::vector<std::pair<const char*, const char*>> written;
};

void PrintTo(const SpecialMembers& c, std::ostream* os) { *os << c.name; }

// The text without its lines that hold only a comment.
std::string WithoutCommentLines(const std::string& text)
{
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The end lies behind the newline, so a kept line keeps it and texts that span two lines
        // can match. From "a\n//b\nc" the pieces are 0 to 2, 2 to 6 and 6 to 7, and "a\nc"
        // remains.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        // A blank line passes, since its newline counts as the first character. npos comes up only
        // for a last line of blanks without a newline, and it must be tested first because compare
        // throws on a position beyond the end.
        if (first == std::string::npos || line.compare(first, 2, "//") != 0)
            kept += line;
        start = end;
    }
    return kept;
}

// Maps each path below the folder to its bytes. The folder must come without a trailing separator:
// length() + 1 cuts the folder and one slash, so "/t/out/Handle.h" under "/t/out" becomes
// "Handle.h".
std::map<std::string, std::string> Tree(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files);
    std::map<std::string, std::string> tree;
    for (const wxString& file : files)
        tree[Utf8(file.Mid(folder.length() + 1))] = ReadBytes(file);
    return tree;
}

std::string Listing(const std::map<std::string, std::string>& tree)
{
    std::string text;
    for (const auto& [name, bytes] : tree)
        text += "==== " + name + "\n" + bytes;
    return text;
}

class CppSpecialMembers : public CodegenFixture, public ::testing::WithParamInterface<SpecialMembers>
{
protected:
    // In() and Out() are siblings, and the program, its binary and the log go beside them, so a
    // tree taken of either folder holds no build products.
    wxString In() const { return m_dir.Path() + "/in"; }
    wxString Out() const { return m_dir.Path() + "/out"; }

    void Import()
    {
        ASSERT_TRUE(wxFileName::Mkdir(In(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        wxArrayString files;
        for (const SourceFile& file : GetParam().files) {
            WriteBytes(In() + "/" + file.name, file.text);
            files.Add(In() + "/" + file.name);
        }
        files.Sort();
        Settings().codeLanguage = 1;
        AX_CodeManager manager(&m_manager);
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
        ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
        ASSERT_TRUE(manager.ImportCode(DesignView(), In(), "", true, true, false, files));
        ThePrompt().VerifyAndClear();
    }

    void Generate(const wxString& folder)
    {
        Settings().sourceDir = folder;
        m_settings.sourceDir = folder;
        AX_CodeManager manager(&m_manager);
        ThePrompt().ExpectMessageContaining("Code generated successfully.\nClasses: ", "Information");
        ASSERT_TRUE(manager.GenerateCode(DesignView(), 1));
        ThePrompt().VerifyAndClear();
    }

    // Builds and runs the program with the classes of `folder`: "" when it
    // compiles, links and exits with 0; the messages otherwise.
    std::string BuildAndRun(const wxString& folder)
    {
        // Kept out of the generated folder: the search for units below would otherwise find
        // main.cpp a second time and the link would see two main functions.
        const wxString program = m_dir.File("main.cpp");
        WriteBytes(program, GetParam().main);
        wxArrayString units;
        wxDir::GetAllFiles(folder, &units, "*.cpp");
        units.Sort();
        const wxString binary = m_dir.File("program");
        // -Wall and -Wextra only add messages to the log; of the warnings, just a missing return
        // value fails the build. -I lets the program find the generated headers by their plain
        // names.
        std::vector<std::string> args = {"g++", "-std=c++17", "-Wall", "-Wextra", "-Werror=return-type",
                                         "-o", Utf8(binary), "-I", Utf8(folder), Utf8(program)};
        for (const wxString& unit : units)
            args.push_back(Utf8(unit));
        const wxString log = m_dir.File("build.log");
        const int status = RunTool(args, log);
        // 127 is the customary status for a command that was not found, so a machine without the
        // compiler is told apart from code that does not compile.
        if (status != 0)
            return status == 127 ? "g++ is not installed" : ReadBytes(log);
        if (RunTool({Utf8(binary)}, log) != 0)
            return "the program failed: " + ReadBytes(log);
        return std::string();
    }

    // Generation into `folder` builds, and a second one writes the same bytes.
    void GenerateBuildAndAgain(const wxString& folder)
    {
        Generate(folder);
        const std::map<std::string, std::string> first = Tree(folder);
        // Two empty listings would compare equal below, so a generation that wrote nothing has to
        // stop here.
        ASSERT_FALSE(first.empty());
        for (const auto& [file, text] : GetParam().written) {
            const auto it = first.find(file);
            ASSERT_NE(it, first.end()) << file;
            // Comment lines are dropped first so that a declaration and its "= default;" on the
            // next line match even with a comment between them.
            EXPECT_NE(WithoutCommentLines(it->second).find(text), std::string::npos)
                << text << "\n" << it->second;
        }
        EXPECT_EQ(BuildAndRun(folder), "") << Listing(first);
        Generate(folder);
        EXPECT_EQ(Listing(Tree(folder)), Listing(first));
    }
};

TEST_P(CppSpecialMembers, GeneratedIntoANewFolderTheyStayDeletedAndDefaulted)
{
    Import();
    GenerateBuildAndAgain(Out());
}

TEST_P(CppSpecialMembers, GeneratedIntoTheirOwnFilesTheyStayDeletedAndDefaulted)
{
    // The generator now meets the hand-written files themselves. A text such as "   Handle() =
    // default;" is also found in the deeper indentation of the input, but the parameter name _n1
    // appears only in newly written declarations.
    Import();
    GenerateBuildAndAgain(In());
}

// The asserts on the trivial constructor and destructor hold only while "= default" stands on the
// first declaration. get() returns a constant, as the defaulted constructor leaves fd
// uninitialized.
const SpecialMembers kNoCopies{
    "NoCopies",
    {
        {"Handle.h",
         "#ifndef HANDLE_H\n#define HANDLE_H\n\n"
         "class Handle\n{\npublic:\n"
         "    Handle() = default;\n"
         "    ~Handle() = default;\n"
         "    Handle(const Handle&) = delete;\n"
         "    Handle& operator=(const Handle&) = delete;\n"
         "    int get() const;\n\n"
         "private:\n"
         "    int fd;\n"
         "};\n\n#endif\n"},
        {"Handle.cpp",
         "#include \"Handle.h\"\n\n"
         "int Handle::get() const\n{\n    return 7;\n}\n"},
    },
    "#include \"Handle.h\"\n#include <type_traits>\n\n"
    "static_assert(!std::is_copy_constructible_v<Handle>);\n"
    "static_assert(!std::is_copy_assignable_v<Handle>);\n"
    "static_assert(std::is_trivially_default_constructible_v<Handle>);\n"
    "static_assert(std::is_trivially_destructible_v<Handle>);\n\n"
    "int main()\n{\n    Handle h;\n    return h.get() == 7 ? 0 : 1;\n}\n",
    {{"Handle.h", "   Handle() = default;\n"},
     {"Handle.h", "   ~Handle() = default;\n"},
     {"Handle.h", "   Handle(const Handle& _n1) = delete;\n"},
     {"Handle.h", "   Handle& operator=(const Handle& _n1) = delete;\n"}}};

// ResizesBy is true when resize(T()) compiles. For double the deleted overload is the exact match
// and makes the call ill-formed; if that declaration vanished, double would convert to int, the
// trait would turn true and the assert would fail. At run time a buffer of 3 is moved and resized
// to 5.
const SpecialMembers kMoveOnly{
    "MoveOnly",
    {
        {"Buffer.h",
         "#ifndef BUFFER_H\n#define BUFFER_H\n\n"
         "#include <vector>\n\n"
         "class Buffer\n{\npublic:\n"
         "    explicit Buffer(int size);\n"
         "    Buffer(Buffer&&) noexcept = default;\n"
         "    Buffer& operator=(Buffer&&) noexcept = default;\n"
         "    Buffer(const Buffer&) = delete;\n"
         "    Buffer& operator=(const Buffer&) = delete;\n"
         "    virtual ~Buffer() = default;\n"
         "    int size() const;\n"
         "    void resize(int size);\n"
         "    void resize(double size) = delete;\n\n"
         "private:\n"
         "    std::vector<char> bytes;\n"
         "};\n\n#endif\n"},
        {"Buffer.cpp",
         "#include \"Buffer.h\"\n\n"
         "Buffer::Buffer(int size) : bytes(size)\n{\n}\n\n"
         "int Buffer::size() const\n{\n    return static_cast<int>(bytes.size());\n}\n\n"
         "void Buffer::resize(int size)\n{\n    bytes.resize(size);\n}\n"},
    },
    "#include \"Buffer.h\"\n#include <type_traits>\n#include <utility>\n\n"
    "static_assert(!std::is_copy_constructible_v<Buffer>);\n"
    "static_assert(!std::is_copy_assignable_v<Buffer>);\n"
    "static_assert(std::is_nothrow_move_constructible_v<Buffer>);\n"
    "static_assert(std::is_nothrow_move_assignable_v<Buffer>);\n"
    "static_assert(std::has_virtual_destructor_v<Buffer>);\n"
    "template <typename T, typename = void> struct ResizesBy : std::false_type {};\n"
    "template <typename T> struct ResizesBy<T, std::void_t<decltype(std::declval<Buffer&>().resize(T()))>>\n"
    "    : std::true_type {};\n"
    "static_assert(ResizesBy<int>::value && !ResizesBy<double>::value);\n\n"
    "int main()\n{\n    Buffer a(3);\n    Buffer b(std::move(a));\n    b.resize(5);\n"
    "    return b.size() == 5 ? 0 : 1;\n}\n",
    {{"Buffer.h", "   virtual ~Buffer() = default;\n"}, {"Buffer.h", "   void resize(double size) = delete;\n"}}};

// Defaulted outside the class, the destructor counts as user-provided and so is not trivial;
// moving the default into the header would break that assert, and dropping it from the .cpp would
// leave the linker without a definition.
const SpecialMembers kDefinedInTheImplementation{
    "DefinedInTheImplementation",
    {
        {"Counter.h",
         "#ifndef COUNTER_H\n#define COUNTER_H\n\n"
         "class Counter\n{\npublic:\n"
         "    Counter();\n"
         "    ~Counter();\n"
         "    Counter(const Counter&) = delete;\n"
         "    int next();\n\n"
         "private:\n"
         "    int count;\n"
         "};\n\n#endif\n"},
        {"Counter.cpp",
         "#include \"Counter.h\"\n\n"
         "Counter::Counter() = default;\n\n"
         "Counter::~Counter() = default;\n\n"
         "int Counter::next()\n{\n    return ++count;\n}\n"},
    },
    "#include \"Counter.h\"\n#include <type_traits>\n\n"
    "static_assert(!std::is_copy_constructible_v<Counter>);\n"
    "static_assert(!std::is_trivially_destructible_v<Counter>);\n\n"
    "int main()\n{\n    Counter c;\n    c.next();\n    return 0;\n}\n",
    {{"Counter.cpp", "Counter::Counter()\n= default;\n"}, {"Counter.cpp", "Counter::~Counter()\n= default;\n"}}};

INSTANTIATE_TEST_SUITE_P(Forms, CppSpecialMembers,
                         ::testing::Values(kNoCopies, kMoveOnly, kDefinedInTheImplementation),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
