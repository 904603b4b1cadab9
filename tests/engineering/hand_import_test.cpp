// Small projects written by hand, shaped as real code is: interfaces with
// default methods, bases from the language's library, members without the
// model's prefix, constructors with initializer lists, collections of the
// project's own classes, C functions that call each other across modules.
// Each is imported into a new model with its default settings, generated
// into a new folder and given to the real compiler (and for C the linker):
// the code the user wrote must still build, and a second generation writes
// the same bytes.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "engineering/FolderTree.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It stands outside the unnamed namespace because
// inside it would name a different variable of its own.
extern char** environ;

namespace {

using kvtest::ThePrompt;

// Serves in two roles: an input file with its whole text, and, in HandProject::kept, a fragment to
// be found in the generated file of that name.
struct SourceFile
{
    const char* name;
    const char* text;
};

struct HandProject
{
    const char* name;
    // 1 is C++, 2 Java and 3 C#; Build() treats other numbers as C, for which the case here uses
    // 4.
    int language;
    // The answer to "Analyze C++?" for ".h" files; 0 when none is asked.
    int headerAnswer;
    std::vector<SourceFile> files;
    // Text that must stand, as written, in the generated file of that name.
    std::vector<SourceFile> kept = {};
};

void PrintTo(const HandProject& c, std::ostream* os) { *os << c.name; }

// Runs the program (argument vector, no shell) in `directory`; its exit
// status, -1 when it could not be started. Its messages go to `log`.
int RunTool(std::vector<std::string> args, const wxString& directory, const wxString& log)
{
    // The pointers lead into args, which is this function's own copy and so outlives the spawn.
    // The list has to end in a null pointer, added after the last argument.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string logPath(log.utf8_str());
    // The actions run in the order they are added. Descriptor 1 is opened on the log first,
    // because the next step copies whatever 1 then refers to onto 2; the other way round, error
    // messages would miss the log.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string folder(directory.utf8_str());
    // Coming after the open, the change of directory does not affect how the log's path is
    // resolved. Anything the tool leaves in its working directory lands in this folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    // Searches the PATH for the program and returns an error number directly; a nonzero result
    // means there is no child to wait for.
    const int started = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A child that a signal ended has no exit status and gives -1 as well. Real statuses run from
    // 0 to 255, so -1 cannot be mistaken for one.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Import() fills the fixture's model, Generate() writes it to the folder set in the settings, and
// Build() compiles what lies in Out(). An ASSERT inside a helper ends that helper, not the test
// that called it.
class HandImport : public CodegenFixture, public ::testing::WithParamInterface<HandProject>
{
protected:
    wxString In() const { return m_dir.Path() + "/in"; }
    wxString Out() const { return m_dir.Path() + "/out"; }

    void Import()
    {
        const HandProject& c = GetParam();
        ASSERT_TRUE(wxFileName::Mkdir(In(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        wxArrayString files;
        for (const SourceFile& file : c.files) {
            WriteBytes(In() + "/" + file.name, file.text);
            files.Add(In() + "/" + file.name);
        }
        files.Sort();
        Settings().codeLanguage = c.language;
        AX_CodeManager manager(&m_manager);
        // wxYES and wxNO are both nonzero, which leaves 0 free for languages without the question.
        // The expectation has to stand before ImportCode, since the dialog comes up during the
        // call.
        if (c.headerAnswer != 0)
            ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", c.headerAnswer);
        ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
        ASSERT_TRUE(manager.ImportCode(DesignView(), In(), "", true, true, false, files));
        ThePrompt().VerifyAndClear();
    }

    void Generate()
    {
        AX_CodeManager manager(&m_manager);
        ThePrompt().ExpectMessageContaining("Code generated successfully.\nClasses: ", "Information");
        ASSERT_TRUE(manager.GenerateCode(DesignView(), GetParam().language));
        ThePrompt().VerifyAndClear();
    }

    // The compiler's verdict on the generated folder: "" when it builds.
    std::string Build()
    {
        // The log and the compilers' products go beside Out(), not into it; otherwise the second
        // listing of the folder would differ from the first.
        const wxString log = m_dir.File("build.log");
        wxArrayString found;
        std::vector<std::string> args;
        switch (GetParam().language) {
        case 2:
            wxDir::GetAllFiles(Out(), &found, "*.java");
            args = {"javac", "-nowarn", "-d", std::string(m_dir.File("classes").utf8_str())};
            break;
        case 3:
            wxDir::GetAllFiles(Out(), &found, "*.cs");
            args = {"mcs", "-target:library", "-nowarn:169,414,649",
                    "-out:" + std::string(m_dir.File("library.dll").utf8_str())};
            break;
        case 1:
            // A linker accepts undefined names in a shared library by default; --no-undefined
            // turns a used member that lost its definition into an error. -fPIC is what makes the
            // objects fit for a shared library.
            wxDir::GetAllFiles(Out(), &found, "*.cpp");
            // C++ classes come without a main program: they link as a shared
            // library in which every name must be defined once.
            args = {"g++", "-std=c++17", "-shared", "-fPIC", "-Wl,--no-undefined", "-Werror=return-type",
                    "-o", std::string(m_dir.File("library.so").utf8_str()), "-I",
                    std::string(Out().utf8_str())};
            break;
        default:
            // C links to a whole program: main.c supplies main, and its calls into the other
            // modules have to be resolved. The program is built but not run.
            wxDir::GetAllFiles(Out(), &found, "*.c");
            args = {"gcc", "-std=c11", "-o", std::string(m_dir.File("program").utf8_str()), "-I",
                    std::string(Out().utf8_str())};
            break;
        }
        found.Sort();
        for (const wxString& file : found)
            args.push_back(std::string(file.utf8_str()));
        const int status = RunTool(args, Out(), log);
        // Checked apart from other failures because a tool that did not start may have left
        // nothing useful in the log.
        if (status == -1)
            return args.front() + " could not be started";
        return status == 0 ? std::string() : ReadBytes(log);
    }
};

TEST_P(HandImport, GeneratedAgainItBuildsAndStaysTheSame)
{
    Import();
    // Set between import and generation: Generate() has no folder argument and writes where the
    // settings point.
    Settings().sourceDir = Out();
    Generate();
    const std::map<std::string, std::string> first = FolderTree(Out());
    ASSERT_FALSE(first.empty());
    // A project that does not build still goes on to the checks below, and the failure shows the
    // compiler's messages with the whole generated text.
    EXPECT_EQ(Build(), "") << FolderListing(first);
    for (const SourceFile& kept : GetParam().kept) {
        // at() throws for a missing key, so the file's presence is settled first.
        ASSERT_EQ(first.count(kept.name), 1u) << kept.name;
        EXPECT_NE(first.at(kept.name).find(kept.text), std::string::npos) << first.at(kept.name);
    }
    // This run finds the files of the first one in place, so text that piles up with each
    // generation, such as a repeated include, would show as a difference.
    Generate();
    EXPECT_EQ(FolderListing(FolderTree(Out())), FolderListing(first));
}

// No text is listed to be kept, so javac is the judge. Drawing calls push and pop on undone, which
// List does not have, so the field must stay a LinkedList. DrawingError needs its RuntimeException
// base for super(message), and add() may throw it undeclared only while it is unchecked. Shape and
// Square name each other, so neither compiles alone.
const HandProject kJavaShapes{
    "JavaShapes", 2, 0,
    {
        {"Shape.java",
         "package shapes;\n\n"
         "/** Something with an area. */\n"
         "public interface Shape extends Comparable<Shape> {\n"
         "    double area();\n\n"
         "    default String describe() {\n"
         "        return \"shape of \" + area();\n"
         "    }\n\n"
         "    static Shape unit() {\n"
         "        return new Square(1.0);\n"
         "    }\n"
         "}\n"},
        {"Square.java",
         "package shapes;\n\n"
         "public class Square implements Shape {\n"
         "    private double side;\n\n"
         "    public Square(double side) {\n"
         "        this.side = side;\n"
         "    }\n\n"
         "    public double area() {\n"
         "        return side * side;\n"
         "    }\n\n"
         "    public String describe() {\n"
         "        return \"square of \" + side;\n"
         "    }\n\n"
         "    public int compareTo(Shape other) {\n"
         "        return Double.compare(area(), other.area());\n"
         "    }\n"
         "}\n"},
        {"DrawingError.java",
         "package shapes;\n\n"
         "public class DrawingError extends RuntimeException {\n"
         "    public DrawingError(String message) {\n"
         "        super(message);\n"
         "    }\n"
         "}\n"},
        {"Drawing.java",
         "package shapes;\n\n"
         "import java.util.ArrayList;\n"
         "import java.util.LinkedList;\n"
         "import java.util.List;\n\n"
         "public class Drawing {\n"
         "    private List<Shape> shapes = new ArrayList<>();\n"
         "    private final LinkedList<Shape> undone = new LinkedList<>();\n"
         "    private String name;\n\n"
         "    public Drawing(String name) {\n"
         "        this.name = name;\n"
         "    }\n\n"
         "    public void add(Shape shape) {\n"
         "        if (shape == null)\n"
         "            throw new DrawingError(\"no shape\");\n"
         "        shapes.add(shape);\n"
         "    }\n\n"
         "    public void undo() {\n"
         "        if (!shapes.isEmpty())\n"
         "            undone.push(shapes.remove(shapes.size() - 1));\n"
         "    }\n\n"
         "    public void redo() {\n"
         "        if (!undone.isEmpty())\n"
         "            shapes.add(undone.pop());\n"
         "    }\n\n"
         "    public double total() {\n"
         "        double sum = 0;\n"
         "        for (Shape shape : shapes)\n"
         "            sum += shape.area();\n"
         "        return sum;\n"
         "    }\n\n"
         "    public String getName() {\n"
         "        return name;\n"
         "    }\n"
         "}\n"},
    }};

// AddLast exists on LinkedList and not on List, so waiting must keep its own collection type.
// Basket calls Price() on the elements of items, so the element type has to survive as well. The
// field price and the method Price() differ only in case, which C# treats as two names.
const HandProject kCSharpShop{
    "CSharpShop", 3, 0,
    {
        {"Item.cs",
         "namespace Shop\n{\n"
         "    public class Item\n    {\n"
         "        private int price;\n\n"
         "        public Item(int price)\n        {\n            this.price = price;\n        }\n\n"
         "        public int Price()\n        {\n            return price;\n        }\n"
         "    }\n}\n"},
        {"Basket.cs",
         "using System.Collections.Generic;\n\n"
         "namespace Shop\n{\n"
         "    public class Basket\n    {\n"
         "        private List<Item> items = new List<Item>();\n"
         "        private readonly LinkedList<Item> waiting = new LinkedList<Item>();\n"
         "        private Item last;\n\n"
         "        public void Add(Item item)\n        {\n"
         "            items.Add(item);\n            waiting.AddLast(item);\n            last = item;\n        }\n\n"
         "        public int Total()\n        {\n"
         "            int sum = 0;\n            foreach (Item item in items)\n                sum += item.Price();\n"
         "            return waiting.Count > 0 && last != null ? sum : 0;\n        }\n"
         "    }\n}\n"},
    }};

// account.h returns size_t and so needs its own <stddef.h>. ACCOUNT_TRACE is not defined, so
// ACCOUNT_LOG expands to ((void)0) and puts is not needed. By the code, deposits of 5 and 7 stay
// under the limit of 100 and give a balance of 12 with 2 entries. The kept block runs across a
// continued line and both branches of the #ifdef, so a lost backslash, a dropped branch or a
// changed order breaks the match.
const HandProject kCAccounts{
    "CAccounts", 4, wxNO,
    {
        {"ledger.h",
         "#ifndef LEDGER_H\n#define LEDGER_H\n\n"
         "void record(int amount);\n"
         "int entries(void);\n\n"
         "#endif\n"},
        {"ledger.c",
         "#include \"ledger.h\"\n\n"
         "static int count = 0;\n\n"
         "void record(int amount)\n{\n    if (amount != 0)\n        count = count + 1;\n}\n\n"
         "int entries(void)\n{\n    return count;\n}\n"},
        {"account.h",
         "#ifndef ACCOUNT_H\n#define ACCOUNT_H\n\n"
         "#include <stddef.h>\n\n"
         "#define ACCOUNT_LIMIT 100\n"
         "#define ACCOUNT_CLAMP(x) \\\n"
         "    ((x) > ACCOUNT_LIMIT ? ACCOUNT_LIMIT : (x))\n\n"
         "#ifdef ACCOUNT_TRACE\n"
         "#define ACCOUNT_LOG(text) puts(text)\n"
         "#else\n"
         "#define ACCOUNT_LOG(text) ((void)0)\n"
         "#endif\n\n"
         "void deposit(int amount);\n"
         "int balance(void);\n"
         "size_t accounts(void);\n\n"
         "#endif\n"},
        {"account.c",
         "#include \"account.h\"\n#include \"ledger.h\"\n\n"
         "static int total = 0;\n\n"
         "void deposit(int amount)\n{\n    ACCOUNT_LOG(\"deposit\");\n"
         "    total = total + ACCOUNT_CLAMP(amount);\n    record(amount);\n}\n\n"
         "int balance(void)\n{\n    return total;\n}\n\n"
         "size_t accounts(void)\n{\n    return (size_t)1;\n}\n"},
        {"main.c",
         "#include \"account.h\"\n#include \"ledger.h\"\n\n"
         "int main(void)\n{\n    deposit(5);\n    deposit(7);\n"
         "    return balance() == 12 && entries() == 2 && accounts() == 1 ? 0 : 1;\n}\n"},
    },
    {
        {"account.h", "#include <stddef.h>\n"},
        {"account.h",
         "\n#define ACCOUNT_LIMIT 100\n"
         "#define ACCOUNT_CLAMP(x) \\\n"
         "    ((x) > ACCOUNT_LIMIT ? ACCOUNT_LIMIT : (x))\n\n"
         "#ifdef ACCOUNT_TRACE\n"
         "#define ACCOUNT_LOG(text) puts(text)\n"
         "#else\n"
         "#define ACCOUNT_LOG(text) ((void)0)\n"
         "#endif\n"},
    }};

// The definitions name some parameters differently from the headers: setValue declares text and
// defines value, and Element's name is tag in the .cpp. The bodies compile only with the names of
// the definition. XMLLIB_MAX_DEPTH is 3 * 64 = 192 and spans two lines. The macros behind Node and
// behind Attribute are used in Node.cpp, so macros between classes must survive. count and limit
// each need exactly one definition for the link. Node cannot be copied, so Element's defaulted
// move constructor is implicitly deleted, which is legal while nothing calls it.
const HandProject kCppXml{
    "CppXml", 1, wxYES,
    {
        {"Node.h",
         "#ifndef NODE_H\n#define NODE_H\n\n"
         "#include <string>\n"
         "#ifdef _WIN32\n#  include <windows.h>\n#endif\n\n"
         "#if defined(_WIN32) && defined(XMLLIB_BUILD)\n"
         "#  define XMLLIB_API __declspec(dllexport)\n"
         "#elif defined(__GNUC__)\n"
         "#  define XMLLIB_API __attribute__((visibility(\"default\")))\n"
         "#else\n"
         "#  define XMLLIB_API\n"
         "#endif\n\n"
         "#define XMLLIB_VERSION 3\n"
         "#define XMLLIB_MAX_DEPTH \\\n"
         "    (XMLLIB_VERSION * 64)\n\n"
         "#ifdef XMLLIB_WIDE\n"
         "#define XMLLIB_CHAR wchar_t\n"
         "#else\n"
         "#define XMLLIB_CHAR char\n"
         "#endif\n\n"
         "class Document;\n\n"
         "class XMLLIB_API Node\n{\npublic:\n"
         "    explicit Node(Document* doc);\n"
         "    Node(const Node&) = delete;\n"
         "    Node& operator=(const Node&) = delete;\n"
         "    virtual ~Node();\n"
         "    const std::string& value() const;\n"
         "    void setValue(const std::string& text);\n\n"
         "protected:\n"
         "    Document* doc;\n"
         "    std::string text;\n"
         "};\n\n"
         "#define XMLLIB_NO_VALUE \"\"\n\n"
         "class XMLLIB_API Attribute\n{\npublic:\n"
         "    Attribute();\n"
         "    XMLLIB_CHAR first() const;\n"
         "    bool empty() const;\n\n"
         "private:\n"
         "    std::string text;\n"
         "};\n\n"
         "#define XMLLIB_EMPTY(a) ((a).first() == XMLLIB_CHAR())\n\n"
         "#endif\n"},
        {"Node.cpp",
         "#include \"Node.h\"\n\n"
         "Node::Node(Document* doc) : doc(doc), text()\n{\n}\n\n"
         "Node::~Node()\n{\n}\n\n"
         "const std::string& Node::value() const\n{\n    return text;\n}\n\n"
         "void Node::setValue(const std::string& value)\n{\n    if (value.size() < XMLLIB_MAX_DEPTH)\n        text = value;\n}\n\n"
         "Attribute::Attribute() : text(XMLLIB_NO_VALUE)\n{\n}\n\n"
         "XMLLIB_CHAR Attribute::first() const\n{\n    return text.empty() ? XMLLIB_CHAR() : text[0];\n}\n\n"
         "bool Attribute::empty() const\n{\n    return XMLLIB_EMPTY(*this);\n}\n"},
        {"Element.h",
         "#ifndef ELEMENT_H\n#define ELEMENT_H\n\n"
         "#define ELEMENT_RESERVE 4\n\n"
         "#include \"Node.h\"\n#include <string>\n#include <vector>\n\n"
         "class __attribute__((visibility(\"default\"))) Element : public Node\n{\npublic:\n"
         "    Element(Document* doc, const std::string& name);\n"
         "    Element(Element&&) = default;\n"
         "    void append(Node* child);\n"
         "    int size() const;\n"
         "    static int made();\n\n"
         "private:\n"
         "    static int count;\n"
         "    static const int limit;\n"
         "    std::string name;\n"
         "    std::vector<Node*> children;\n"
         "};\n\n#endif\n"},
        {"Element.cpp",
         "#include \"Element.h\"\n\n"
         "int Element::count = 5;\n"
         "const int Element::limit = 64;\n\n"
         "Element::Element(Document* doc, const std::string& tag) : Node(doc), name(tag)\n{\n    ++count;\n}\n\n"
         "int Element::made()\n{\n    return count < limit ? count : limit;\n}\n\n"
         "void Element::append(Node* child)\n{\n    if (children.empty())\n        children.reserve(ELEMENT_RESERVE);\n"
         "    children.push_back(child);\n}\n\n"
         "int Element::size() const\n{\n    return static_cast<int>(children.size());\n}\n"},
    }};

// A field of a hand-written Java class that holds instances of another
// class of the project, as the user declared it.
struct HandField
{
    const char* name;
    // The whole declaration without indentation or newline; FieldProject and the test add their
    // own.
    const char* declaration;
    // Java unless the case says otherwise; 3 is C# and 5 Visual Basic.
    int language = 2;
};

void PrintTo(const HandField& c, std::ostream* os) { *os << c.name; }

class HandFieldRoundTrip : public CodegenFixture, public ::testing::WithParamInterface<HandField>
{
};

// The two files of the project in the field's language: an Item, and a
// Basket that holds items in the field.
std::vector<SourceFile> FieldProject(const HandField& field, std::string& basket, std::string& item)
{
    // The returned entries hold bare pointers, so the texts have to outlive the call. They stay
    // valid until the next call overwrites them.
    static std::string texts[2];
    const std::string line = std::string("    ") + field.declaration + "\n";
    // basket and item are set here because their c_str() is returned below; the caller must keep
    // both strings alive and unchanged while it uses the result.
    switch (field.language) {
    case 3:
        basket = "Basket.cs";
        item = "Item.cs";
        texts[0] = "namespace Shop\n{\n    public class Item\n    {\n        private int price;\n    }\n}\n";
        // The extra four blanks go in front of line, which starts with four of its own, as a C#
        // member stands two levels deep inside the namespace.
        texts[1] = "using System.Collections.Generic;\n\nnamespace Shop\n{\n    public class Basket\n    {\n    " + line +
                   "\n        public int Count()\n        {\n            return 1;\n        }\n    }\n}\n";
        break;
    case 5:
        basket = "Basket.vb";
        item = "Item.vb";
        texts[0] = "Public Class Item\n    Private price As Integer\nEnd Class\n";
        texts[1] = "Imports System.Collections.Generic\n\nPublic Class Basket\n" + line +
                   "\n    Public Function Count() As Integer\n        Return 1\n    End Function\nEnd Class\n";
        break;
    default:
        basket = "Basket.java";
        item = "Item.java";
        texts[0] = "package shop;\n\npublic class Item {\n    private int price;\n}\n";
        texts[1] = "package shop;\n\nimport java.util.*;\n\npublic class Basket {\n" + line +
                   "\n    public int count() {\n        return 1;\n    }\n}\n";
        break;
    }
    return {{basket.c_str(), texts[1].c_str()}, {item.c_str(), texts[0].c_str()}};
}

// The generated file of that name below the folder; empty when none.
std::string GeneratedFile(const wxString& folder, const std::string& name)
{
    // A Java file may lie in a folder of its package, so a path also matches when it ends in a
    // slash and the name. For "shop/Basket.java" and "Basket.java" the comparison starts at 16 -
    // 11 - 1 = 4, the slash, which keeps "MyBasket.java" from matching. The size test comes first
    // because the subtraction is unsigned.
    for (const auto& [path, bytes] : FolderTree(folder))
        if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos,
                                                                      "/" + name) == 0))
            return bytes;
    return std::string();
}

// The field becomes the end of an association in the model and is written
// again with the collection and the initializer the user chose; the
// generated code read into a new model gives the same declaration again.
TEST_P(HandFieldRoundTrip, ComesBackAsWritten)
{
    const HandField& c = GetParam();
    // One leading blank lets any indentation by blanks match, while the newline at the end refuses
    // anything added behind the declaration.
    const std::string line = std::string(" ") + c.declaration + "\n";
    const wxString in = m_dir.Path() + "/in";
    ASSERT_TRUE(wxFileName::Mkdir(in, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Declared outside the loop because the file names in FieldProject's result point into these
    // two strings.
    std::string basketName;
    std::string itemName;
    wxArrayString files;
    for (const SourceFile& file : FieldProject(c, basketName, itemName)) {
        WriteBytes(in + "/" + file.name, file.text);
        files.Add(in + "/" + file.name);
    }
    Settings().codeLanguage = c.language;
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
    ASSERT_TRUE(manager.ImportCode(DesignView(), in, "", true, true, false, files));
    ThePrompt().VerifyAndClear();
    Settings().sourceDir = m_dir.Path() + "/out";
    ThePrompt().ExpectMessageContaining("Code generated successfully.\nClasses: ", "Information");
    ASSERT_TRUE(manager.GenerateCode(DesignView(), c.language));
    ThePrompt().VerifyAndClear();
    const std::string basket = GeneratedFile(m_dir.Path() + "/out", basketName);
    EXPECT_NE(basket.find(line), std::string::npos) << basket;

    // A second model with its own settings: only the generated text can carry the declaration
    // over, not what the first model remembers.
    AX_ModelManager fresh;
    ASSERT_TRUE(fresh.NewModel(false));
    ModelRec& freshSettings = fresh.GetModel()->GetProperties();
    freshSettings.codeLanguage = c.language;
    // A folder of its own, so the search for the basket cannot find the first round's output.
    freshSettings.sourceDir = m_dir.Path() + "/again";
    MPackage* freshDesign = nullptr;
    // DesignView() belongs to the fixture's model, so the new one's package is looked up by name
    // among the members of its root.
    for (MElement* member : fresh.GetModel()->GetRoot()->m_members)
        if (member->m_name == "DesignView")
            freshDesign = static_cast<MPackage*>(member);
    ASSERT_NE(freshDesign, nullptr);
    // GetAllFiles appends, and the array still holds the paths of the hand-written input.
    files.Clear();
    wxDir::GetAllFiles(m_dir.Path() + "/out", &files);
    files.Sort();
    AX_CodeManager again(&fresh);
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
    ASSERT_TRUE(again.ImportCode(freshDesign, m_dir.Path() + "/out", "", true, true, false, files));
    ThePrompt().VerifyAndClear();
    ThePrompt().ExpectMessageContaining("Code generated successfully.\nClasses: ", "Information");
    ASSERT_TRUE(again.GenerateCode(freshDesign, c.language));
    ThePrompt().VerifyAndClear();
    const std::string regenerated = GeneratedFile(m_dir.Path() + "/again", basketName);
    EXPECT_NE(regenerated.find(line), std::string::npos) << regenerated;
}

// The cases vary what could be lost on the way through an association: visibility, final or
// readonly, annotations, the declared collection against the created one (List and ArrayList), the
// diamond against the spelled-out type argument, and a missing initializer. In VBNewCollection, As
// New makes type and initializer one clause.
INSTANTIATE_TEST_SUITE_P(
    Fields, HandFieldRoundTrip,
    ::testing::Values(HandField{"ListWithItsInitializer", "private List<Item> items = new ArrayList<>();"},
                      HandField{"FinalSetOfTheModelClass", "protected final Set<Item> seen = new HashSet<Item>();"},
                      HandField{"PackageVisibleListWithoutInitializer", "List<Item> pending;"},
                      HandField{"MapKeyedByText", "private Map<String, Item> byName = new TreeMap<>();"},
                      HandField{"SingleReferenceWithInitializer", "public Item last = new Item();"},
                      HandField{"AnnotatedCollection",
                                "@Deprecated @SuppressWarnings(\"serial\") private List<Item> old = new LinkedList<>();"},
                      HandField{"CSharpListWithItsInitializer", "private List<Item> items = new List<Item>();", 3},
                      HandField{"CSharpReadOnlyDictionary",
                                "protected readonly Dictionary<string, Item> byName = new Dictionary<string, Item>();", 3},
                      HandField{"CSharpInterfaceOfTheList", "public IList<Item> pending;", 3},
                      HandField{"CSharpSingleReference", "internal Item last = new Item();", 3},
                      HandField{"VBListWithItsInitializer", "Private items As List(Of Item) = New List(Of Item)()", 5},
                      HandField{"VBNewCollection", "Protected seen As New HashSet(Of Item)", 5},
                      HandField{"VBReadOnlySingle", "Public ReadOnly last As Item = New Item()", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A member of a hand-written C++ class declared with const, constexpr,
// volatile or mutable in one of the forms real code uses, with its
// definition in the .cpp when it has one.
struct HandCppMember
{
    const char* name;
    // Must end in a semicolon: the test cuts off the last character before it searches.
    const char* declaration;
    // Empty, not null, when the member has no definition, as the test reads its first character.
    const char* definition;
};

void PrintTo(const HandCppMember& c, std::ostream* os) { *os << c.name; }

class HandCppMemberRoundTrip : public CodegenFixture, public ::testing::WithParamInterface<HandCppMember>
{
};

// Imported and generated into a new folder, the member is declared (and
// defined) as the user wrote it, and the class compiles.
TEST_P(HandCppMemberRoundTrip, ComesBackAsWrittenAndCompiles)
{
    const HandCppMember& c = GetParam();
    const wxString in = m_dir.Path() + "/in";
    const wxString out = m_dir.Path() + "/out";
    ASSERT_TRUE(wxFileName::Mkdir(in, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteBytes(in + "/Holder.h", std::string("#ifndef HOLDER_H\n#define HOLDER_H\n\nclass Holder\n{\npublic:\n"
                                             "    int size() const;\n\nprivate:\n    ") +
                                     c.declaration + "\n};\n\n#endif\n");
    WriteBytes(in + "/Holder.cpp", std::string("#include \"Holder.h\"\n\n") + c.definition +
                                       (*c.definition ? "\n\n" : "") +
                                       "int Holder::size() const\n{\n    return 1;\n}\n");
    wxArrayString files;
    files.Add(in + "/Holder.cpp");
    files.Add(in + "/Holder.h");
    Settings().codeLanguage = 1;
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
    ASSERT_TRUE(manager.ImportCode(DesignView(), in, "", true, true, false, files));
    ThePrompt().VerifyAndClear();
    Settings().sourceDir = out;
    ThePrompt().ExpectMessageContaining("Code generated successfully.\nClasses: ", "Information");
    ASSERT_TRUE(manager.GenerateCode(DesignView(), 1));
    ThePrompt().VerifyAndClear();
    const std::string header = ReadBytes(out + "/Holder.h");
    const std::string source = ReadBytes(out + "/Holder.cpp");
    // Blanks aside ("int*const" for "int* const"); a static member's value
    // stands in the header as a note behind the declaration.
    const auto squeezed = [](std::string text) {
        // Only blanks go; newlines stay, so the searches below can still anchor a declaration at
        // the start of its line.
        text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch == ' '; }), text.end());
        return text;
    };
    std::string declared = squeezed(c.declaration);
    // Drops the semicolon, which the two searches add back in their own form. "static const int
    // limit;" becomes "staticconstintlimit", and a header line "static const int limit; // = 64"
    // matches the second one as "staticconstintlimit;//=64".
    declared.pop_back();
    const std::string squeezedHeader = squeezed(header);
    // The newline in front refuses an added or moved specifier: "const static" or an extra const
    // at the front would not match.
    EXPECT_TRUE(squeezedHeader.find("\n" + declared + ";\n") != std::string::npos ||
                squeezedHeader.find("\n" + declared + ";//=") != std::string::npos)
        << header;
    if (*c.definition) {
        EXPECT_NE(squeezed(source).find("\n" + squeezed(c.definition) + "\n"), std::string::npos) << source;
    }
    const wxString log = m_dir.File("build.log");
    // Compiled but not linked, as the class has no program around it. The .cpp finds its header in
    // its own folder, so no -I is given.
    const int status = RunTool({"g++", "-std=c++17", "-c", "-o", std::string(m_dir.File("Holder.o").utf8_str()),
                                std::string((out + "/Holder.cpp").utf8_str())},
                               out, log);
    EXPECT_EQ(status, 0) << ReadBytes(log) << header << source;
}

// Const at different depths of a pointer is kept apart: on the text, on the pointer, or on both.
// Static members come with a definition except the constexpr one, which C++17 makes implicitly
// inline. A const member without a value, such as self, rules out default construction, but the
// class still compiles since nothing creates one.
INSTANTIATE_TEST_SUITE_P(
    Members, HandCppMemberRoundTrip,
    ::testing::Values(
        HandCppMember{"ConstPointerToConstText", "static const char* const title;",
                      "const char* const Holder::title = \"holder\";"},
        HandCppMember{"ConstAfterTheCharacterType", "char const* label;", ""},
        HandCppMember{"ConstPointerToConstPointers", "const int* const* table;", ""},
        HandCppMember{"ConstPointerMember", "static int* const cursor;", "int* const Holder::cursor = nullptr;"},
        HandCppMember{"StaticConstValue", "static const int limit;", "const int Holder::limit = 64;"},
        HandCppMember{"StaticConstexpr", "static constexpr int depth = 8;", ""},
        HandCppMember{"VolatileValue", "volatile int ticks;", ""},
        HandCppMember{"StaticVolatile", "static volatile int flag;", "volatile int Holder::flag = 0;"},
        HandCppMember{"MutableValue", "mutable int hits;", ""},
        HandCppMember{"ConstPointerToItsOwnClass", "Holder* const self;", ""},
        HandCppMember{"StaticConstPointerToItsOwnClass", "static Holder* const first;",
                      "Holder* const Holder::first = nullptr;"}),
    [](const auto& info) { return std::string(info.param.name); });

using SwitchedOffHeader = CodegenFixture;

// A header whose classes all stand in branches the model's macros switch
// off gives nothing; the user is warned and told which classes are there.
TEST_F(SwitchedOffHeader, NamesTheClassesInsideTheBranchesThatAreOff)
{
    Settings().codeLanguage = 1;
    // Lets the #if lines decide what is read: USE_BUTTON is not defined, and an undefined name
    // counts as 0 in #if.
    Settings().usePreprocessor = true;
    const wxString folder = m_dir.Path() + "/in";
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteBytes(folder + "/button.h",
               "#if USE_BUTTON\nclass Button : public Control\n{\n};\nstruct Style { int x; };\n#endif\n");
    wxArrayString files;
    files.Add(folder + "/button.h");
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
    // Style is counted too, so a struct is a class here; 1 + 1 gives the 2 of the message.
    ThePrompt().ExpectMessage("No classes to reverse engineer.\n\nbutton.h: 2 classes are inside #if branches "
                              "that are off: Button, Style\n",
                              "Warning");
    // An import that finds nothing still returns true; it is the warning that tells the user.
    EXPECT_TRUE(manager.ImportCode(DesignView(), folder, "", true, true, false, files));
    ThePrompt().VerifyAndClear();
}

// An installed wx header read alone: the model's macros switch its classes
// off, and the warning names them, not the export macro before their names.
TEST_F(SwitchedOffHeader, NamesTheClassesOfAnInstalledWxHeader)
{
    Settings().codeLanguage = 1;
    Settings().usePreprocessor = true;
    const wxString header = "/usr/include/wx-3.2/wx/button.h";
    // The header comes from the system, so its absence fails the test with a hint on setting it
    // up, before the import could fail for a reason harder to read.
    ASSERT_TRUE(wxFileExists(header)) << "the wx development headers are needed (tools/setup.sh installs them)";
    wxArrayString files;
    files.Add(header);
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
    ThePrompt().ExpectMessage("No classes to reverse engineer.\n\nbutton.h: 1 classes are inside #if branches "
                              "that are off: wxButtonBase\n",
                              "Warning");
    EXPECT_TRUE(manager.ImportCode(DesignView(), "/usr/include/wx-3.2", "", true, true, false, files));
    ThePrompt().VerifyAndClear();
}

INSTANTIATE_TEST_SUITE_P(Projects, HandImport, ::testing::Values(kJavaShapes, kCSharpShop, kCAccounts, kCppXml),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
