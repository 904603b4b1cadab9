// Hand-written C++ classes whose member declarations say more than a type
// and a name: members deleted or defaulted ("= delete", "= default"), data
// members with their first value, pure operations with a throw list,
// "noexcept" and "override". Each is imported into a new model, generated
// into a new folder and into the files it came from, and built and linked
// with a small program that uses the class and asserts at compile time what
// the declarations make of it: a lost "= delete" lets a copy compile, a lost
// "= default" leaves an undefined member or a class that is no longer
// trivial, a lost value leaves a member uninitialised. A second generation
// writes the same bytes.

#include "codegen/ConstructsModel.h"
#include "engineering/AX_CodeManager.h"
#include "engineering/FolderTree.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <map>

namespace {

using kv_test_constructs::RunTool;
using kv_test_constructs::Utf8;
using kvtest::ThePrompt;

// One file of a case as it is written to disk before the import. Both pointers refer to string
// literals, so copies of a case stay valid for the whole run.
struct SourceFile
{
    // Joined to In() to make the path. The same name serves in the #include lines and as the key
    // in `written`, so generation has to keep it.
    const char* name;
    const char* text;
};

// One test parameter. Its parts are used in turn: `files` are written and imported, `written` is
// looked up in the generated text, and `main` is compiled with `options` against the generated
// classes.
struct MemberForms
{
    // Becomes the last part of the test name, so it has to be unique among the cases and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Headers and implementation files alike are imported. For the build, only the generated *.cpp
    // files go on the command line; the headers are reached through -I.
    std::vector<SourceFile> files;
    // A program that uses the classes; it is not imported.
    const char* main;
    // Texts each generated file (named first) holds once its comment lines
    // are left out.
    std::vector<std::pair<const char*, const char*>> written;
    // The compiler options the program is built with beside the warnings.
    std::vector<const char*> options = {"-std=c++17"};
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MemberForms. It makes a failing test show the name of the case.
void PrintTo(const MemberForms& c, std::ostream* os) { *os << c.name; }

// The text without its lines that hold only a comment.
std::string WithoutCommentLines(const std::string& text)
{
    // Kept lines are copied whole, with their line ends, so an expected text may span several
    // lines. A comment after code on the same line stays, and so does a block comment. "a\n//b\nc"
    // gives "a\nc".
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // `end` is one past the newline, or the end of the text for a last line without one.
        // Either way it is greater than `start`, so the loop ends.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        // The newline is not among the skipped characters, so an empty line gives its position and
        // is kept. Only a last line that is blank and has no newline gives npos.
        const size_t first = line.find_first_not_of(" \t");
        // npos has to be tested first, because compare() throws when its position lies beyond the
        // string.
        if (first == std::string::npos || line.compare(first, 2, "//") != 0)
            kept += line;
        start = end;
    }
    return kept;
}

// Each test calls Import() once and then GenerateBuildAndAgain() on one folder. The model held by
// m_manager carries the classes from the one to the other, so the order can't be changed.
class CppMemberForms : public CodegenFixture, public ::testing::WithParamInterface<MemberForms>
{
protected:
    // The imported sources. This folder is also the target of the second test, where generation
    // meets the files it was imported from.
    wxString In() const { return m_dir.Path() + "/in"; }
    // A sibling of In(), not a folder inside it, so the recursive search for *.cpp files in one
    // never finds those of the other.
    wxString Out() const { return m_dir.Path() + "/out"; }

    // Returns void because the ASSERT macros need that. The prompts have to be expected before
    // ImportCode() runs, as they are raised and answered during that call.
    void Import()
    {
        // wxPATH_MKDIR_FULL also creates missing parent folders, and a folder that already exists
        // counts as success.
        ASSERT_TRUE(wxFileName::Mkdir(In(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        wxArrayString files;
        for (const SourceFile& file : GetParam().files) {
            WriteBytes(In() + "/" + file.name, file.text);
            files.Add(In() + "/" + file.name);
        }
        // Gives the import a fixed order whatever order the case lists its files in. Handle.cpp
        // comes before Handle.h here, so a class's function bodies are listed ahead of its
        // declaration.
        files.Sort();
        Settings().codeLanguage = 1;
        AX_CodeManager manager(&m_manager);
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
        // Only the start of the message is matched, since the number of classes differs: NoCopies
        // has one, MemberInitializers two.
        ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
        ASSERT_TRUE(manager.ImportCode(DesignView(), In(), "", true, true, false, files));
        // Checks that the expected prompts came up and clears them, so that none is left over for
        // the generation that follows.
        ThePrompt().VerifyAndClear();
    }

    void Generate(const wxString& folder)
    {
        // The folder is set in both settings objects, so whichever of them is read during
        // generation names the same place.
        Settings().sourceDir = folder;
        m_settings.sourceDir = folder;
        // A new manager for each run: a second generation can't lean on anything the first one
        // left in this object, only on the model and the files on disk.
        AX_CodeManager manager(&m_manager);
        ThePrompt().ExpectMessageContaining("Code generated successfully.\nClasses: ", "Information");
        ASSERT_TRUE(manager.GenerateCode(DesignView(), 1));
        ThePrompt().VerifyAndClear();
    }

    // Builds and runs the program with the classes of `folder`: "" when it
    // compiles, links and exits with 0; the messages otherwise.
    std::string BuildAndRun(const wxString& folder)
    {
        // The program must stay out of `folder`: there the search for *.cpp would find it as well,
        // and main() would be linked twice. It would also show up as a difference between the two
        // generations.
        const wxString program = m_dir.File("main.cpp");
        WriteBytes(program, GetParam().main);
        wxArrayString units;
        // Searches subfolders too, so each generated implementation file is linked wherever it was
        // put. A function that is used but was generated without a body then fails at the link.
        wxDir::GetAllFiles(folder, &units, "*.cpp");
        // The order in which a folder is read isn't fixed; sorting keeps the command line the same
        // from run to run.
        units.Sort();
        const wxString binary = m_dir.File("program");
        std::vector<std::string> args = {"g++", "-Wall", "-Wextra", "-Werror=return-type",
                                         "-o", Utf8(binary), "-I", Utf8(folder), Utf8(program)};
        for (const wxString& unit : units)
            args.push_back(Utf8(unit));
        // Inserted right behind "g++", which has to stay first as the tool to run. For
        // PureWithThrowList the command starts "g++ -std=c++14 -Wall".
        args.insert(args.begin() + 1, GetParam().options.begin(), GetParam().options.end());
        const wxString log = m_dir.File("build.log");
        const int status = RunTool(args, log);
        // 127 is the shell's status for a command that was not found. It gets its own text, so a
        // missing compiler isn't taken for an error in the generated code.
        if (status != 0)
            return status == 127 ? "g++ is not installed" : ReadBytes(log);
        // A static_assert has already failed the build by now; this run checks values, which
        // main() reports by its exit code. The programs print nothing, so the fixed words keep the
        // result from being empty, which would mean success.
        if (RunTool({Utf8(binary)}, log) != 0)
            return "the program failed: " + ReadBytes(log);
        return std::string();
    }

    // Generation into `folder` builds, and a second one writes the same bytes.
    void GenerateBuildAndAgain(const wxString& folder)
    {
        Generate(folder);
        // Taken before the build as the reference for the second generation. The keys are file
        // names, the values their contents.
        const std::map<std::string, std::string> first = FolderTree(folder);
        // Matters for a new folder: without files, the comparison at the end would find two empty
        // listings equal.
        ASSERT_FALSE(first.empty());
        for (const auto& [file, text] : GetParam().written) {
            const auto it = first.find(file);
            // Has to be an ASSERT: the next check reads through `it`, which is not allowed for
            // end().
            ASSERT_NE(it, first.end()) << file;
            // Comment lines are left out first, so a declaration that was only written as a
            // comment doesn't count. The texts also fix the layout, such as the name _n1 given to
            // a parameter that had none.
            EXPECT_NE(WithoutCommentLines(it->second).find(text), std::string::npos)
                << text << "\n" << it->second;
        }
        // Compared with "" rather than tested for being empty, so a failure shows the compiler's
        // messages, followed by the generated files.
        EXPECT_EQ(BuildAndRun(folder), "") << FolderListing(first);
        // Runs on the same model without a new import, over files that now exist. Text that is
        // added again on each run, such as a repeated declaration, shows up in the comparison
        // below.
        Generate(folder);
        EXPECT_EQ(FolderListing(FolderTree(folder)), FolderListing(first));
    }
};

// Out() holds none of the sources, so the function bodies have to come through as well: the
// program of NoCopies exits with 0 only if get() still returns 7.
TEST_P(CppMemberForms, GeneratedIntoANewFolderTheyStayDeletedAndDefaulted)
{
    Import();
    GenerateBuildAndAgain(Out());
}

// Here the target files already hold the declarations in their first layout. One that is added
// beside the old one instead of replacing it would be a redeclaration and fail the build.
TEST_P(CppMemberForms, GeneratedIntoTheirOwnFilesTheyStayDeletedAndDefaulted)
{
    Import();
    GenerateBuildAndAgain(In());
}

// Triviality is what shows a lost "= default": a constructor or destructor that is only declared
// counts as user-provided, and its trait turns false. The constructor stays trivial only as long
// as `fd` has no first value. get() returns a constant, so the uninitialised `fd` is never read.
const MemberForms kNoCopies{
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

// ResizesBy<T> asks whether resize(T()) compiles. For double, the deleted overload is the best
// match and the answer is false. If that overload or its "= delete" were lost, the call would
// compile, in the first case by converting to int, and the static_assert would fail. The declared
// destructor and copy operations suppress implicit moves, so both move operations have to be
// written out.
const MemberForms kMoveOnly{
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

// Defaulted outside the class, the destructor is user-provided and so not trivial. Moving "=
// default" into the header would make it trivial and fail the static_assert, while dropping the
// definition from Counter.cpp fails the link. The expected texts have "= default;" on a line of
// its own.
const MemberForms kDefinedInTheImplementation{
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

// Members given their first value in the class: a value lost or turned into
// a comment leaves the member uninitialised, which the trait and the run over
// a filled buffer both catch.
const MemberForms kMemberInitializers{
    "MemberInitializers",
    {
        {"Tally.h",
         "#ifndef TALLY_H\n#define TALLY_H\n\n"
         "#include <string>\n\n"
         "class Tally\n{\npublic:\n"
         "    int next();\n"
         "    std::string label() const;\n\n"
         "private:\n"
         "    int count = 0;\n"
         "    int step{2};\n"
         "    std::string name{\"tally\"};\n"
         "};\n\n#endif\n"},
        {"Tally.cpp",
         "#include \"Tally.h\"\n\n"
         "int Tally::next()\n{\n    count += step;\n    return count;\n}\n\n"
         "std::string Tally::label() const\n{\n    return name;\n}\n"},
        {"Point.h",
         "#ifndef POINT_H\n#define POINT_H\n\n"
         "class Point\n{\npublic:\n"
         "    int sum() const;\n\n"
         "private:\n"
         "    int x = 1;\n"
         "    int y{2};\n"
         "};\n\n#endif\n"},
        {"Point.cpp",
         "#include \"Point.h\"\n\n"
         "int Point::sum() const\n{\n    return x + y;\n}\n"},
    },
    "#include \"Point.h\"\n#include \"Tally.h\"\n#include <cstring>\n#include <new>\n#include <type_traits>\n\n"
    "static_assert(!std::is_trivially_default_constructible_v<Point>);\n\n"
    "int main()\n{\n"
    "    alignas(Point) unsigned char place[sizeof(Point)];\n"
    "    std::memset(place, 0x55, sizeof place);\n"
    "    Point* p = new (place) Point;\n"
    "    Tally t;\n"
    "    t.next();\n"
    "    return p->sum() == 3 && t.next() == 4 && t.label() == \"tally\" ? 0 : 1;\n}\n",
    {{"Tally.h", "   int count = 0;\n"},
     {"Tally.h", "   int step{2};\n"},
     {"Tally.h", "   std::string name{\"tally\"};\n"},
     {"Point.h", "   int x = 1;\n"},
     {"Point.h", "   int y{2};\n"}}};

// Pure operations with a throw list: the list stands before "= 0", and an
// empty one still makes the operation noexcept. A list of types needs a
// standard before C++17.
const MemberForms kPureWithThrowList{
    "PureWithThrowList",
    {
        {"Shape.h",
         "#ifndef SHAPE_H\n#define SHAPE_H\n\n"
         "class Shape\n{\npublic:\n"
         "    virtual ~Shape();\n"
         "    virtual double area() const throw() = 0;\n"
         "    virtual void check(int limit) throw(int) = 0;\n"
         "};\n\n#endif\n"},
        {"Shape.cpp", "#include \"Shape.h\"\n\nShape::~Shape()\n{\n}\n"},
        {"Square.h",
         "#ifndef SQUARE_H\n#define SQUARE_H\n\n"
         "#include \"Shape.h\"\n\n"
         "class Square : public Shape\n{\npublic:\n"
         "    double area() const throw();\n"
         "    void check(int limit) throw(int);\n"
         "};\n\n#endif\n"},
        {"Square.cpp",
         "#include \"Square.h\"\n\n"
         "double Square::area() const throw()\n{\n    return 4.0;\n}\n\n"
         "void Square::check(int limit) throw(int)\n{\n    if (limit < 4)\n        throw limit;\n}\n"},
    },
    "#include \"Square.h\"\n#include <type_traits>\n#include <utility>\n\n"
    "static_assert(std::is_abstract<Shape>::value, \"\");\n"
    "static_assert(noexcept(std::declval<Shape&>().area()), \"\");\n\n"
    "int main()\n{\n    Square s;\n    s.check(5);\n    return s.area() == 4.0 ? 0 : 1;\n}\n",
    {{"Shape.h", "   virtual double area() const throw () = 0;\n"},
     {"Shape.h", "   virtual void check(int limit) throw (int) = 0;\n"}},
    {"-std=c++14"}};

// Noexcept, throw lists and overrides: a lost "noexcept" changes what the
// traits and noexcept() say, a lost "override" is an error with
// -Werror=suggest-override.
const MemberForms kNoexceptAndOverride{
    "NoexceptAndOverride",
    {
        {"Base.h",
         "#ifndef BASE_H\n#define BASE_H\n\n"
         "class Base\n{\npublic:\n"
         "    Base() noexcept;\n"
         "    virtual ~Base() noexcept;\n"
         "    virtual int size() const noexcept;\n"
         "    virtual void reset() noexcept(false);\n"
         "    void swap(Base& other) noexcept(sizeof(int) >= 2);\n"
         "};\n\n#endif\n"},
        {"Base.cpp",
         "#include \"Base.h\"\n\n"
         "Base::Base() noexcept\n{\n}\n\n"
         "Base::~Base() noexcept\n{\n}\n\n"
         "int Base::size() const noexcept\n{\n    return 1;\n}\n\n"
         "void Base::reset() noexcept(false)\n{\n}\n\n"
         "void Base::swap(Base& other) noexcept(sizeof(int) >= 2)\n{\n    (void)other;\n}\n"},
        {"Derived.h",
         "#ifndef DERIVED_H\n#define DERIVED_H\n\n"
         "#include \"Base.h\"\n\n"
         "class Derived : public Base\n{\npublic:\n"
         "    ~Derived() noexcept override;\n"
         "    int size() const noexcept override;\n"
         "    void reset() override;\n"
         "};\n\n#endif\n"},
        {"Derived.cpp",
         "#include \"Derived.h\"\n\n"
         "Derived::~Derived() noexcept\n{\n}\n\n"
         "int Derived::size() const noexcept\n{\n    return 2;\n}\n\n"
         "void Derived::reset()\n{\n}\n"},
    },
    "#include \"Derived.h\"\n#include <type_traits>\n#include <utility>\n\n"
    "static_assert(std::is_nothrow_default_constructible_v<Base>);\n"
    "static_assert(noexcept(std::declval<Base&>().size()));\n"
    "static_assert(noexcept(std::declval<Derived&>().size()));\n"
    "static_assert(!noexcept(std::declval<Base&>().reset()));\n"
    "static_assert(noexcept(std::declval<Base&>().swap(std::declval<Base&>())));\n\n"
    "int main()\n{\n    Derived d;\n    Base& b = d;\n    b.reset();\n"
    "    return b.size() == 2 ? 0 : 1;\n}\n",
    {{"Base.h", "   Base() noexcept;\n"},
     {"Base.h", "   virtual ~Base() noexcept;\n"},
     {"Base.h", "   virtual void reset() noexcept(false);\n"},
     {"Base.h", "   void swap(Base& other) noexcept(sizeof(int) >= 2);\n"},
     {"Derived.h", "   ~Derived() noexcept override;\n"},
     {"Derived.h", "   int size() const noexcept override;\n"},
     {"Derived.h", "   void reset() override;\n"}},
    {"-std=c++17", "-Werror=suggest-override"}};

// A case runs only if it is listed here. Six cases and two tests make twelve runs, each with the
// case's name at its end, such as
// Forms/CppMemberForms.GeneratedIntoTheirOwnFilesTheyStayDeletedAndDefaulted/MoveOnly.
INSTANTIATE_TEST_SUITE_P(Forms, CppMemberForms,
                         ::testing::Values(kNoCopies, kMoveOnly, kDefinedInTheImplementation, kMemberInitializers,
                                           kPureWithThrowList, kNoexceptAndOverride),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
