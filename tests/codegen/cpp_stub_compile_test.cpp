// The body the C++ generator writes for an operation the user has not
// written yet must compile for every return type: references, pointers,
// enums, classes whose default constructor is explicit, private or missing,
// abstract classes, templates. Each return type is generated once as a
// definition in the implementation file and once inline in the class, and
// the real compiler checks it with the return-type warning as an error.

#include "ConstructsModel.h"

#include <tuple>

namespace {

using kv_test_constructs::RunTool;
using kv_test_constructs::Utf8;

struct StubCase
{
    const char* returnType;
    // The statement the stub holds; empty for none.
    const char* statement;
};

void PrintTo(const StubCase& c, std::ostream* os) { *os << c.returnType; }

class CppStubCompile : public GeneratedModel, public ::testing::WithParamInterface<std::tuple<StubCase, bool>>
{
protected:
    // Classes of every kind a stub may have to return, and Holder, whose
    // operation result() returns the type of the case.
    std::vector<MClass*> BuildModel()
    {
        MPackage* view = DesignView();
        MClass* plain = AddClass(view, "Plain");
        Attribute(plain, "n", "int", 1);
        MClass* strict = AddClass(view, "Strict");
        AddConstraint(Operation(strict, "Strict", "", 1), "explicit");
        MClass* needsArg = AddClass(view, "NeedsArg");
        AddParameter(Operation(needsArg, "NeedsArg", "", 1), "n", "int");
        MClass* defaulted = AddClass(view, "Defaulted");
        AddParameter(Operation(defaulted, "Defaulted", "", 1), "n", "int", "0");
        MClass* hidden = AddClass(view, "Hidden");
        Operation(hidden, "Hidden", "", 3);
        MClass* noCopy = AddClass(view, "NoCopy");
        AddConstraint(Operation(noCopy, "NoCopy", "", 1), "default");
        AddParameter(Operation(noCopy, "NoCopy", "", 1), "other", "const NoCopy&");
        AddConstraint(noCopy->m_operations.back().get(), "delete");
        MClass* shape = AddClass(view, "Shape");
        MOperation* area = Operation(shape, "area", "double", 1);
        area->m_isAbstract = true;
        area->m_isQuery = true;
        Operation(shape, "~Shape", "", 1)->m_isPolymorphic = true;
        MClass* color = AddClass(view, "Color");
        color->SetStereotype("enumeration");
        Attribute(color, "Red", "", 1);
        MClass* box = AddClass(view, "Box");
        AddParameter(box, "T", "");
        Attribute(box, "value", "T", 1);

        MClass* holder = AddClass(view, "Holder");
        holder->SetTag("includeh", "<vector>");
        holder->SetTag("includec", "\"Plain.h\";\"Strict.h\";\"NeedsArg.h\";\"Defaulted.h\";\"Hidden.h\";"
                                   "\"NoCopy.h\";\"Shape.h\";\"Color.h\";\"Box.h\"");
        MOperation* result = Operation(holder, "result", std::get<0>(GetParam()).returnType, 1);
        if (std::get<1>(GetParam())) {
            AddConstraint(result, "inline");
            Settings().integralMethodCode = true;
        }
        return {plain, strict, needsArg, defaulted, hidden, noCopy, shape, color, box, holder};
    }

    // The compiler's verdict on a file of the source directory: "" when it
    // compiles without a warning.
    std::string Compile(const wxString& file)
    {
        const wxString log = m_dir.File("compiler.log");
        const int status = RunTool({"g++", "-fsyntax-only", "-std=c++17", "-Wall", "-Wextra", "-Werror",
                                    "-Werror=return-type", "-I", Utf8(SourceDir()), "-x", "c++", Utf8(file)},
                                   log);
        if (status == 127)
            return "g++ is not installed";
        return status == 0 ? std::string() : ReadBytes(log);
    }
};

TEST_P(CppStubCompile, TheStubReturnsAValueTheCompilerAccepts)
{
    const StubCase& c = std::get<0>(GetParam());
    const bool inClass = std::get<1>(GetParam());
    ASSERT_TRUE(Generate(BuildModel(), 1));
    const wxString header = SourceDir() + "/Holder.h";
    const wxString unit = SourceDir() + "/Holder.cpp";
    const std::string code = ReadBytes(inClass ? header : unit);
    // The stub's statement, on its line in the definition or within the
    // braces of the inline body.
    const std::string statement = c.statement;
    std::string lines = statement;
    for (size_t at = lines.find("; "); at != std::string::npos; at = lines.find("; ", at))
        lines.replace(at, 2, ";\n   ");
    const std::string expected = statement.empty() ? (inClass ? std::string("result() {}") : std::string("{\n}\n"))
                                 : inClass         ? "{ " + statement + " }"
                                                   : "{\n   " + lines + "\n}\n";
    EXPECT_NE(code.find(expected), std::string::npos) << expected << "\n" << code;
    // A test unit that includes the header and calls the operation, so that
    // a template or inline stub is compiled too.
    const wxString caller = SourceDir() + "/Caller.cpp";
    WriteBytes(caller, "#include \"Holder.h\"\n#include \"Plain.h\"\n#include \"Strict.h\"\n#include \"NeedsArg.h\"\n"
                       "#include \"Defaulted.h\"\n#include \"Hidden.h\"\n#include \"NoCopy.h\"\n"
                       "#include \"Shape.h\"\n#include \"Color.h\"\n#include \"Box.h\"\n\n"
                       "void call(Holder& holder)\n{\n   (void)sizeof(&Holder::result);\n   holder.result();\n}\n");
    EXPECT_EQ(Compile(unit), "") << ReadBytes(header) << ReadBytes(unit);
    // A deduced result is known only where the body is.
    if (inClass || std::string(c.returnType) != "auto") {
        EXPECT_EQ(Compile(caller), "") << ReadBytes(header);
    }
}

const StubCase kStubCases[] = {
    {"void", ""},
    {"int", "return {};"},
    {"unsigned long", "return {};"},
    {"const char*", "return {};"},
    {"int&", "static int value{}; return value;"},
    {"Plain", "return {};"},
    {"const Plain", "return {};"},
    {"Plain&", "static Plain value{}; return value;"},
    {"const Plain&", "static const Plain value{}; return value;"},
    {"Plain&&", "static Plain value{}; return static_cast<Plain&&>(value);"},
    {"Plain*", "return {};"},
    {"const Plain*", "return {};"},
    {"Strict", "return Strict{};"},
    {"const Strict", "return Strict{};"},
    {"Strict&", "static Strict value{}; return value;"},
    {"Defaulted", "return {};"},
    {"NeedsArg", "throw 0;"},
    {"NeedsArg&", "throw 0;"},
    {"const NeedsArg&", "throw 0;"},
    {"NeedsArg*", "return {};"},
    {"Hidden", "throw 0;"},
    {"Hidden&", "throw 0;"},
    {"NoCopy", "return {};"},
    {"Shape*", "return {};"},
    {"Shape&", "throw 0;"},
    {"const Shape&", "throw 0;"},
    {"Color", "return {};"},
    {"Color&", "static Color value{}; return value;"},
    {"std::vector<int>", "return {};"},
    {"const std::vector<int>&", "static const std::vector<int> value{}; return value;"},
    {"std::vector<NeedsArg*>", "return {};"},
    {"Box<int>", "return {};"},
    {"Box<NeedsArg>*", "return {};"},
    {"auto", ""},
};

INSTANTIATE_TEST_SUITE_P(ReturnTypes, CppStubCompile,
                         ::testing::Combine(::testing::ValuesIn(kStubCases), ::testing::Bool()),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(std::get<0>(info.param).returnType))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c
                                         : c == '&'                                  ? 'R'
                                         : c == '*'                                  ? 'P'
                                                                                     : '_';
                             return name + (std::get<1>(info.param) ? "_InClass" : "_Defined");
                         });

} // namespace
