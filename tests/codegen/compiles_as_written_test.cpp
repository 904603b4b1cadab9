// Small models of what real models hold, each generated into a fresh tree
// and handed to the language's real compiler as written: no include path,
// g++ refusing a function that returns no value, gcc linking every C module
// into one library, javac and mcs on the whole tree. There is no VB.Net
// compiler here: its text is checked line by line and read back by our own
// parser. A missing compiler fails the test.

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

class CompilesAsWritten : public ConstructsModel
{
protected:
    // Both files of a C++ or C class, the one file of the others.
    void Generate(const std::vector<MClass*>& classes, int markerLevel = 2)
    {
        AX_GeneModuleCpp cpp(m_manager);
        AX_GeneModuleC c(m_manager);
        AX_GeneModuleJava java(m_manager);
        AX_GeneModuleCSharp csharp(m_manager);
        AX_GeneModuleVBNet vbnet(m_manager);
        for (AX_GeneModuleBase* generator : std::initializer_list<AX_GeneModuleBase*>{&cpp, &c, &java, &csharp, &vbnet}) {
            generator->BeginRun();
            generator->SetIndent(3);
            generator->SetMarkerLevel(markerLevel);
        }
        for (MClass* cls : classes) {
            bool ok = false;
            switch (Settings().codeLanguage) {
            case 1: ok = cpp.WriteHeaderFile(*cls) && cpp.WriteImplementationFile(*cls); break;
            case 2: ok = java.GenerateClass(*cls); break;
            case 3: ok = csharp.GenerateClass(*cls); break;
            case 4: ok = c.WriteHeaderFile(*cls) && c.WriteImplementationFile(*cls); break;
            default: ok = vbnet.GenerateClass(*cls); break;
            }
            ASSERT_TRUE(ok) << cls->m_name;
        }
        m_problems.clear();
        for (AX_GeneModuleBase* generator : std::initializer_list<AX_GeneModuleBase*>{&cpp, &c, &java, &csharp, &vbnet})
            m_problems.insert(m_problems.end(), generator->GetNameProblems().begin(),
                              generator->GetNameProblems().end());
    }
    // What the names check reported while the last Generate ran.
    std::vector<wxString> m_problems;

    std::vector<std::string> Files(std::initializer_list<const char*> extensions) const
    {
        std::vector<std::string> files;
        for (const auto& [name, bytes] : GeneratedFiles())
            for (const char* extension : extensions)
                if (name.EndsWith(extension))
                    files.push_back(Utf8(SourceDir() + "/" + name));
        return files;
    }

    // Runs the program on the files; its messages when it fails.
    std::string Run(std::vector<std::string> args, const std::vector<std::string>& files)
    {
        args.insert(args.end(), files.begin(), files.end());
        const wxString log = m_dir.File("compiler.log");
        const int status = RunTool(args, log);
        if (status == 127)
            return args[0] + " is not installed\n";
        if (status == -1)
            return args[0] + " could not be started\n";
        return status == 0 ? std::string() : ReadBytes(log) + "\n";
    }

    // The compiler's complaints about the generated tree, "" when it takes it.
    std::string CompileMessages()
    {
        std::string messages;
        switch (Settings().codeLanguage) {
        case 1:
            for (const std::string& file : Files({".h", ".cpp"}))
                messages += Run({"g++", "-std=c++17", "-fsyntax-only", "-Wall", "-Werror=return-type", "-x", "c++"},
                                {file});
            break;
        case 2: {
            const wxString classes = m_dir.Path() + "/classes";
            EXPECT_TRUE(wxFileName::Mkdir(classes, 0755, wxPATH_MKDIR_FULL));
            messages += Run({"javac", "-encoding", "UTF-8", "-d", Utf8(classes)}, Files({".java"}));
            break;
        }
        case 3:
            messages += Run({"mcs", "-target:library", "-out:" + Utf8(m_dir.File("model.dll"))}, Files({".cs"}));
            break;
        default:
            for (const std::string& file : Files({".h", ".c"}))
                messages += Run({"gcc", "-fsyntax-only", "-Wall", "-Werror=return-type", "-x", "c"}, {file});
            messages += Run({"gcc", "-shared", "-fPIC", "-o", Utf8(m_dir.File("model.so"))}, Files({".c"}));
            break;
        }
        return messages;
    }

    void ExpectCompiles()
    {
        const std::string messages = CompileMessages();
        EXPECT_EQ(messages, "") << AllFilesText();
    }

    std::string File(const char* name) const { return ReadBytes(SourceDir() + "/" + name); }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    MOperation* Abstract(MClass* cls, const wxString& name, const wxString& type)
    {
        MOperation* operation = Operation(cls, name, type, 1);
        operation->m_isAbstract = true;
        return operation;
    }
};

// An interface's default methods keep their bodies there and get no stub;
// a method whose parameter is final implements the abstract one.
TEST_F(CompilesAsWritten, JavaDefaultMethodsAndFinalParameters)
{
    Settings().codeLanguage = 2;
    MClass* shape = AddClass(DesignView(), "Shape", MKind::Interface);
    Abstract(shape, "area", "double");
    AddParameter(Abstract(shape, "scaled", "Shape"), "factor", "double");
    AddConstraint(Operation(shape, "describe", "String", 1), "default");
    // As an import names it, the word in front of the type.
    Operation(shape, "label", "default String", 1);
    MClass* circle = AddClass(DesignView(), "Circle");
    AddGeneralization(circle, shape, MKind::Realization);
    AddParameter(Operation(circle, "scaled", "Shape", 1), "by", "final double");
    Generate({shape, circle});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    const std::string text = File("Circle.java");
    EXPECT_EQ(Count(text, "scaled("), 1u) << text;
    EXPECT_EQ(Count(text, "describe"), 0u) << text;
    EXPECT_EQ(Count(text, "label"), 0u) << text;
    EXPECT_EQ(Count(text, "public double area()"), 1u) << text;
    EXPECT_EQ(Count(File("Shape.java"), "public default String label()"), 1u) << File("Shape.java");
}

// VB.Net wants every member of an interface implemented and every
// MustOverride member of a base overridden; the stubs say which.
TEST_F(CompilesAsWritten, VBNetClassImplementingAnInterfaceAndInheritingAMustInheritBase)
{
    Settings().codeLanguage = 5;
    MClass* shape = AddClass(DesignView(), "IShape", MKind::Interface);
    Abstract(shape, "area", "Double");
    AddParameter(Abstract(shape, "draw", ""), "times", "Integer");
    MClass* base = AddClass(DesignView(), "Figure");
    base->m_isAbstract = true;
    Abstract(base, "size", "Integer");
    MClass* circle = AddClass(DesignView(), "Circle");
    AddGeneralization(circle, base);
    AddGeneralization(circle, shape, MKind::Realization);
    for (const int level : {2, 0}) {
        Generate({shape, base, circle}, level);
        ASSERT_FALSE(HasFatalFailure());
        const std::string text = File("Circle.vb");
        const std::string block = level == 0 ? "" : "'#UBLK-BEG-METHOD ";
        for (const char* stub : {"   Public Overrides Function size() As Integer  ''+noeng\n",
                                 "   Public Function area() As Double Implements IShape.area  ''+noeng\n",
                                 "   Public Sub draw(times As Integer) Implements IShape.draw  ''+noeng\n"})
            EXPECT_EQ(Count(text, stub + (level == 0 ? std::string() : "   " + block)), 1u) << stub << text;
        EXPECT_EQ(Count(text, "      Return Nothing\n"), 2u) << text;
        EXPECT_EQ(Count(text, "   End Function\n"), 2u) << text;
        EXPECT_EQ(Count(text, "   End Sub\n"), 1u) << text;

        // Read back, the stubs are no operations of the class.
        AX_VBScan scan;
        scan.SetText(DecodeSourceBytes(text));
        scan.Reset();
        AX_VBParse parser(&scan, SourceDir() + "/Circle.vb");
        ASSERT_TRUE(parser.Parse()) << "line " << scan.ErrorLine() << "\n" << text;
        ASSERT_FALSE(parser.classes.empty());
        EXPECT_TRUE(parser.classes.front()->operations.empty()) << text;
        ASSERT_TRUE(wxRemoveFile(SourceDir() + "/Circle.vb"));
    }
}

// In C++ a "const" of the value itself does not change the signature: the
// class's operation implements the pure one and gets no second declaration.
TEST_F(CompilesAsWritten, CppOperationWithAConstParameterImplementsThePureOne)
{
    Settings().codeLanguage = 1;
    MClass* shape = AddClass(DesignView(), "Shape", MKind::Interface);
    AddParameter(Abstract(shape, "scaled", "double"), "factor", "double");
    MClass* circle = AddClass(DesignView(), "Circle");
    AddGeneralization(circle, shape, MKind::Realization);
    AddParameter(Operation(circle, "scaled", "double", 1), "by", "const double");
    Generate({shape, circle});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    EXPECT_EQ(Count(File("Circle.h"), "scaled("), 1u) << File("Circle.h");
}

// A template interface has no implementation file: its header compiles on
// its own and includes none.
TEST_F(CompilesAsWritten, CppTemplateInterface)
{
    Settings().codeLanguage = 1;
    MClass* store = AddClass(DesignView(), "Store", MKind::Interface);
    AddParameter(store, "T", "");
    AddParameter(Abstract(store, "put", ""), "value", "T");
    Abstract(store, "get", "T");
    Generate({store});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(File("Store.h").find("Store.cpp"), std::string::npos) << File("Store.h");
    EXPECT_FALSE(wxFileExists(SourceDir() + "/Store.cpp"));
    ExpectCompiles();
}

// Two packages that name each other's classes: every include names the
// header's path from the including file's folder.
TEST_F(CompilesAsWritten, CppTreeOfTwoPackagesWithNoIncludePath)
{
    Settings().codeLanguage = 1;
    MPackage* lending = AddPackage(DesignView(), "lending");
    MPackage* members = AddPackage(DesignView(), "members");
    MClass* loan = AddClass(lending, "Loan");
    Attribute(loan, "days", "int", 3);
    MClass* member = AddClass(members, "Member");
    AddAttribute(member, "current", "Loan", 3)->SetTypeUuid(loan->m_uuid, true);
    AddParameter(Operation(member, "borrow", "Loan", 1), "other", "Loan")->SetTypeUuid(loan->m_uuid, true);
    AddAssociation(loan, member, "borrower", "1");
    Generate({loan, member});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    EXPECT_NE(File("members/Member.h").find("#include \"../lending/Loan.h\"\n"), std::string::npos)
        << File("members/Member.h");
}

// Until the user writes a body, an operation returns a value of its type:
// a number, a pointer, a class by value, a reference, an enumeration.
TEST_F(CompilesAsWritten, CppOperationsWithAReturnTypeAndNoBody)
{
    Settings().codeLanguage = 1;
    MClass* color = AddClass(DesignView(), "Color");
    color->SetStereotype("enumeration");
    Attribute(color, "Red", "", 1);
    MClass* point = AddClass(DesignView(), "Point");
    Attribute(point, "x", "int", 1);
    MClass* canvas = AddClass(DesignView(), "Canvas");
    Operation(canvas, "count", "int", 1);
    Operation(canvas, "first", "Point*", 1);
    Operation(canvas, "origin", "Point", 1)->SetTypeUuid(point->m_uuid, true);
    Operation(canvas, "last", "const Point&", 1);
    Operation(canvas, "tint", "Color", 1)->SetTypeUuid(color->m_uuid, true);
    // No object of an abstract class can be made for a reference to it.
    MClass* figure = AddClass(DesignView(), "Figure");
    figure->m_isAbstract = true;
    Abstract(figure, "area", "double");
    Operation(canvas, "top", "Figure&", 1)->SetTypeUuid(figure->m_uuid, true);
    AddConstraint(Operation(canvas, "width", "double", 1), "inline");
    Operation(canvas, "clear", "", 1);
    for (const int level : {2, 0}) {
        Generate({color, point, figure, canvas}, level);
        ASSERT_FALSE(HasFatalFailure());
        ExpectCompiles();
    }
}

// A C enumeration's literals are all written, private ones (the default of
// some tools) too.
TEST_F(CompilesAsWritten, CEnumerationWithPrivateLiterals)
{
    Settings().codeLanguage = 4;
    MClass* category = AddClass(DesignView(), "BookCategory");
    category->SetStereotype("enumeration");
    for (const char* literal : {"Novel", "Poetry", "Essay"})
        Attribute(category, literal, "", 3);
    MClass* shelf = AddClass(DesignView(), "Shelf");
    AddAttribute(shelf, "kind", "BookCategory", 1)->SetTypeUuid(category->m_uuid, true);
    Generate({category, shelf});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    const std::string header = File("BookCategory.h");
    for (const char* literal : {"\nNovel,\n", "\nPoetry,\n", "\nEssay\n"})
        EXPECT_EQ(Count(header, literal), 1u) << literal << header;
}

struct SharedLiteralCase
{
    const char* name;
    int language;
    // Whether the second enumeration is nested in a class (another scope).
    bool nested;
    size_t problems;
};

void PrintTo(const SharedLiteralCase& c, std::ostream* os) { *os << c.name; }

class SharedLiteral : public CompilesAsWritten, public ::testing::WithParamInterface<SharedLiteralCase>
{
};

// Two enumerations of one package that share a literal collide in C and
// C++: the names check says so, once for the pair, whichever is generated
// first. In another scope the same literal is fine.
TEST_P(SharedLiteral, IsReportedOnceWhereTheScopeIsOne)
{
    const SharedLiteralCase& c = GetParam();
    Settings().codeLanguage = c.language;
    MClass* color = AddClass(DesignView(), "Color");
    color->SetStereotype("enumeration");
    for (const char* literal : {"Red", "Green"})
        Attribute(color, literal, "", 1);
    MClass* holder = AddClass(DesignView(), "Lamp");
    MClass* light = AddClass(c.nested ? static_cast<MContainer*>(holder) : DesignView(), "Light");
    light->SetStereotype("enumeration");
    for (const char* literal : {"Off", "Red"})
        Attribute(light, literal, "", 1);
    std::vector<MClass*> classes{color, holder};
    if (!c.nested)
        classes.push_back(light);
    Generate(classes);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(m_problems.size(), c.problems);
    if (c.problems) {
        EXPECT_EQ(m_problems[0], "Attribute 'Red': a literal of both enumerations 'Color' and 'Light', which "
                                 "share one scope in " +
                                     wxString(c.language == 1 ? "C++" : "C"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SharedLiteral,
                         ::testing::Values(SharedLiteralCase{"Cpp", 1, false, 1}, SharedLiteralCase{"C", 4, false, 1},
                                           SharedLiteralCase{"CppNested", 1, true, 0},
                                           SharedLiteralCase{"Java", 2, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two C modules with a variable of one name would not link: the names
// check names both modules, once; a static variable is the file's own.
TEST_F(CompilesAsWritten, TwoCModulesWithAVariableOfOneName)
{
    Settings().codeLanguage = 4;
    MClass* account = AddClass(DesignView(), "Account");
    Attribute(account, "count", "int", 3);
    Attribute(account, "total", "int", 3, "0", true);
    MClass* ledger = AddClass(DesignView(), "Ledger");
    Attribute(ledger, "count", "int", 1);
    Attribute(ledger, "total", "int", 3, "0", true);
    Generate({account, ledger});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0],
              "Attribute 'count': a variable of both modules 'Account' and 'Ledger', which collide when linked");
    // Without the shared name the modules link.
    ledger->m_attributes.front()->m_name = "entries";
    Generate({account, ledger});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(m_problems.empty());
    ExpectCompiles();
}

// A member whose class cannot be copied gets accessors by reference; one
// that cannot be assigned either gets none, and the names check says why.
TEST_F(CompilesAsWritten, CppClassWithAMemberThatCannotBeCopied)
{
    Settings().codeLanguage = 1;
    // Copied only by assignment: its copy constructor is private.
    MClass* pair = AddClass(DesignView(), "StrPair");
    Attribute(pair, "start", "int", 3);
    Operation(pair, "StrPair", "", 1);
    AddParameter(Operation(pair, "StrPair", "", 3), "other", "const StrPair&");
    // Neither copied nor assigned: both are deleted.
    MClass* lock = AddClass(DesignView(), "Lock");
    Operation(lock, "Lock", "", 1);
    AddParameter(Operation(lock, "Lock", "", 1), "other", "const Lock&");
    lock->m_operations.back()->SetConstraint("delete", true, false);
    AddParameter(Operation(lock, "operator=", "Lock&", 1), "other", "const Lock&");
    lock->m_operations.back()->SetConstraint("delete", true, false);
    MClass* node = AddClass(DesignView(), "XmlNode");
    AddAttribute(node, "value", "StrPair", 3)->SetTypeUuid(pair->m_uuid, true);
    AddAttribute(node, "guard", "Lock", 3)->SetTypeUuid(lock->m_uuid, true);
    AddAttribute(node, "depth", "int", 3);
    Generate({pair, lock, node});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    const std::string header = File("XmlNode.h");
    EXPECT_EQ(Count(header, "inline const StrPair& get_value() const { return m_value; }"), 1u) << header;
    EXPECT_EQ(Count(header, "inline void set_value(const StrPair& _val) { m_value = _val; }"), 1u) << header;
    EXPECT_EQ(Count(header, "inline int get_depth() const"), 1u) << header;
    EXPECT_EQ(Count(header, "_guard("), 0u) << header;
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0], "Attribute 'guard': its type 'Lock' can be neither copied nor assigned, so it gets "
                             "no accessors");
}

// A static read-only array (or object) is no constant in C# and VB.Net:
// it is a static read-only field; a number, a text and an enumeration
// literal stay constants.
TEST_F(CompilesAsWritten, StaticReadOnlyArraysInCSharp)
{
    Settings().codeLanguage = 3;
    MClass* color = AddClass(DesignView(), "Color");
    color->SetStereotype("enumeration");
    Attribute(color, "Red", "", 1);
    MClass* names = AddClass(DesignView(), "Names");
    const auto constant = [&](const char* name, const char* type, const char* value) {
        Attribute(names, name, type, 1, value, true)->m_changeability = 1;
    };
    constant("days", "string[]", "{ \"Mon\", \"Tue\" }");
    constant("sizes", "int[]", "new int[] { 1, 2 }");
    constant("origin", "System.Text.StringBuilder", "new System.Text.StringBuilder()");
    constant("limit", "int", "10");
    constant("title", "string", "\"x\"");
    constant("tint", "Color", "Color.Red");
    Generate({color, names});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    const std::string text = File("Names.cs");
    for (const char* line : {"public static readonly string[] m_days = ", "public static readonly int[] m_sizes = ",
                             "public static readonly System.Text.StringBuilder m_origin = ",
                             "public const int m_limit = 10;", "public const string m_title = ",
                             "public const Color m_tint = Color.Red;"})
        EXPECT_EQ(Count(text, line), 1u) << line << "\n" << text;
}

TEST_F(CompilesAsWritten, StaticReadOnlyArraysInVBNet)
{
    Settings().codeLanguage = 5;
    MClass* names = AddClass(DesignView(), "Names");
    const auto constant = [&](const char* name, const char* type, const char* value) {
        Attribute(names, name, type, 1, value, true)->m_changeability = 1;
    };
    constant("days", "String()", "{\"Mon\", \"Tue\"}");
    constant("limit", "Integer", "10");
    Generate({names});
    ASSERT_FALSE(HasFatalFailure());
    const std::string text = File("Names.vb");
    EXPECT_EQ(Count(text, "   Public Shared ReadOnly m_days() As String = {\"Mon\", \"Tue\"}\n"), 1u) << text;
    EXPECT_EQ(Count(text, "   Public Const m_limit As Integer = 10\n"), 1u) << text;
    EXPECT_EQ(Count(text, "Const m_days"), 0u) << text;
}

// A type text that names a model class through its packages is written as
// C++ names the class: its namespace, not its packages; a library's scoped
// name stays as written.
TEST_F(CompilesAsWritten, QualifiedTypeTextOfAModelClass)
{
    Settings().codeLanguage = 1;
    MPackage* library = AddPackage(DesignView(), "Library");
    MClass* category = AddClass(library, "BookCategory");
    Attribute(category, "code", "int", 1);
    MClass* genre = AddClass(library, "Genre");
    genre->SetNamespace("lib");
    Attribute(genre, "code", "int", 1);
    MClass* book = AddClass(library, "Book");
    Attribute(book, "category", "Library::BookCategory", 1);
    Attribute(book, "genre", "Library::Genre*", 1);
    Attribute(book, "title", "std::string", 1);
    AddParameter(Operation(book, "sort", "Library::BookCategory", 1), "by", "const Library::BookCategory&");
    book->SetTag("includeh", "<string>");
    Generate({category, genre, book});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    const std::string header = File("Library/Book.h");
    EXPECT_EQ(header.find("Library::"), std::string::npos) << header;
    for (const char* line : {"   BookCategory m_category;\n", "   lib::Genre* m_genre;\n", "   std::string m_title;\n",
                             "   BookCategory sort(const BookCategory& by);\n"})
        EXPECT_EQ(Count(header, line), 1u) << line << header;
}

struct RawIdCase
{
    const char* name;
    int language;
};

void PrintTo(const RawIdCase& c, std::ostream* os) { *os << c.name; }

class RawTypeId : public CompilesAsWritten, public ::testing::WithParamInterface<RawIdCase>
{
};

// A data type without a name leaves an import its id as the type text; the
// code names a valid type instead (the language's own when the id carries
// it), never the id.
TEST_P(RawTypeId, IsNeverWritten)
{
    Settings().codeLanguage = GetParam().language;
    // The type's id names nothing the model holds.
    const wxString id = "EAID_5A1B2C3D_9E8F_4a7b_B6C5_D4E3F2A1B0C9";
    MClass* record = AddClass(DesignView(), "Record");
    AddAttribute(record, "size", id, 1)->SetTypeUuid(id, false);
    AddAttribute(record, "count", "EAJava_int", 1);
    AddParameter(Operation(record, "resize", "EAID_5A1B2C3D_9E8F_4a7b_B6C5_D4E3F2A1B0C9", 1), "by", "EAJava_int");
    Generate({record});
    ASSERT_FALSE(HasFatalFailure());
    ExpectCompiles();
    const std::string text = AllFilesText();
    EXPECT_EQ(text.find("EAID_"), std::string::npos) << text;
    EXPECT_EQ(text.find("EAJava_"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, RawTypeId,
                         ::testing::Values(RawIdCase{"Cpp", 1}, RawIdCase{"Java", 2}, RawIdCase{"CSharp", 3},
                                           RawIdCase{"C", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv_test_constructs
