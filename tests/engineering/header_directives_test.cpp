// A hand-written C++ header imported into a new model: its own "#define"
// lines, with the conditionals around them, come back on each class it
// declares as the text written before the class; the include guard, the
// conditionals that enclose the class, includes and what a user block or a
// comment holds do not.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "support/FakePrompt.h"

#include <wx/filename.h>

namespace {

using kvtest::ThePrompt;

// Checks which preprocessor lines of an imported C++ header end up on a class, and in which of its
// four tags. Each DirectiveCase pairs the source of a small header with one class name and the
// exact texts expected. The fixture writes that source to disk, runs a real import with the
// dialogs answered in advance, and hands back the class found in the model. The test then reads
// the tags through Tag and compares them whole, so line breaks and blank lines count too.
struct DirectiveCase
{
    // Becomes the last part of the test's name through the lambda of the instantiation, so it must
    // be unique and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* header;
    // The class looked at, and the texts it must hold: the lines before the
    // header's first include, those after it, its include list, and the
    // lines after the class.
    const char* className;
    // A header without includes has all its leading lines here. Lines that did not stand together
    // are parted by a blank line: LIB_A before First and LIB_B after it reach Second as "#define
    // LIB_A 1\n\n#define LIB_B 2".
    const char* beforeIncludes;
    // An include inside a conditional stays here with its #ifdef and #endif, and so is not
    // expected in the include list.
    const char* afterIncludes;
    // A case that leaves this out still demands an empty tag. The values are given by position, so
    // a case with text after the class must also pass this one, even as "".
    const char* includes = "";
    // Reaches no further than the next class: for First it is "#define LIB_B 2", which Second in
    // turn holds among the lines before it.
    const char* afterClass = "";
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of DirectiveCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const DirectiveCase& c, std::ostream* os) { *os << c.name; }

// CodegenFixture already brings the GoogleTest base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class HeaderDirectives : public CodegenFixture, public ::testing::WithParamInterface<DirectiveCase>
{
protected:
    // Returns null when no class of that name is found. The checks inside are EXPECT because
    // ASSERT needs a function returning void, so the caller has to test the pointer.
    MClass* Imported(const wxString& name)
    {
        const wxString folder = m_dir.Path() + "/in";
        EXPECT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        WriteBytes(folder + "/lib.h", GetParam().header);
        wxArrayString files;
        files.Add(folder + "/lib.h");
        Settings().codeLanguage = 1;
        AX_CodeManager manager(&m_manager);
        // Both answers must be queued before ImportCode, which raises the boxes while it runs. Yes
        // selects C++, in line with the language set above.
        ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxYES);
        // Only the start of the text is given, as the number of classes follows it.
        ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
        EXPECT_TRUE(manager.ImportCode(DesignView(), folder, "", true, true, false, files));
        ThePrompt().VerifyAndClear();
        return dynamic_cast<MClass*>(Model().FindClassBySuffix(name, wxString()));
    }
};

// The string starts out empty, so a tag that GetTag leaves unwritten compares equal to an expected
// "".
wxString Tag(const MClass& cls, const char* name)
{
    wxString value;
    cls.GetTag(name, value);
    return value;
}

TEST_P(HeaderDirectives, ComeBackOnTheClassAsWritten)
{
    const DirectiveCase& c = GetParam();
    MClass* cls = Imported(c.className);
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(Tag(*cls, "ic_header"), c.beforeIncludes);
    EXPECT_EQ(Tag(*cls, "defineh"), c.afterIncludes);
    EXPECT_EQ(Tag(*cls, "includeh"), c.includes);
    EXPECT_EQ(Tag(*cls, "ic_global"), c.afterClass);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderDirectives,
    ::testing::Values(
        DirectiveCase{"GuardIncludeThenDefine",
                      "#ifndef LIB_H\n#define LIB_H\n#include <string>\n#define LIB_VERSION 3\n"
                      "class Lib { int a; };\n#endif\n",
                      "Lib", "", "#define LIB_VERSION 3", "<string>"},
        DirectiveCase{"DefineBeforeTheIncludes",
                      "#pragma once\n#define _GNU_SOURCE\n#include <string>\nclass Lib { int a; };\n",
                      "Lib", "#define _GNU_SOURCE", "", "<string>"},
        DirectiveCase{"GuardWrittenWithDefined",
                      "#if !defined(LIB_H)\n#define LIB_H\n#define LIB_ON 1\nclass Lib { int a; };\n#endif\n",
                      "Lib", "#define LIB_ON 1", ""},
        DirectiveCase{"ExportMacroChosenByPlatform",
                      "#ifndef LIB_H\n#define LIB_H\n\n#include <string>\n\n"
                      "#if defined(_WIN32)\n#  define LIB_API __declspec(dllexport)\n"
                      "#elif defined(__GNUC__)\n#  define LIB_API __attribute__((visibility(\"default\")))\n"
                      "#else\n#  define LIB_API\n#endif\n\nclass LIB_API Lib { int a; };\n\n#endif\n",
                      "Lib", "",
                      "#if defined(_WIN32)\n#  define LIB_API __declspec(dllexport)\n"
                      "#elif defined(__GNUC__)\n#  define LIB_API __attribute__((visibility(\"default\")))\n"
                      "#else\n#  define LIB_API\n#endif",
                      "<string>"},
        DirectiveCase{"ContinuedDefineKeepsItsLines",
                      "#include <string>\n#define LIB_MAX(a, b) \\\n    ((a) > (b) ? \\\n     (a) : (b))\n"
                      "class Lib { int a; };\n",
                      "Lib", "", "#define LIB_MAX(a, b) \\\n    ((a) > (b) ? \\\n     (a) : (b))", "<string>"},
        DirectiveCase{"ConditionalIncludeStaysInItsConditional",
                      "#include <string>\n#ifdef _WIN32\n#include <windows.h>\n#else\n#include <unistd.h>\n#endif\n"
                      "#define LIB_ON 1\nclass Lib { int a; };\n",
                      "Lib", "",
                      "#ifdef _WIN32\n#include <windows.h>\n#else\n#include <unistd.h>\n#endif\n#define LIB_ON 1",
                      "<string>"},
        DirectiveCase{"EmptyConditionalIsLeftOut",
                      "#ifdef LIB_X\n#endif\n#define LIB_ON 1\nclass Lib { int a; };\n",
                      "Lib", "#define LIB_ON 1", ""},
        DirectiveCase{"ConditionalAroundTheClassKeepsTheBranchOfTheClass",
                      "#ifdef LIB_SMALL\n#define LIB_SIZE 8\n#else\n#define LIB_SIZE 64\n"
                      "class Lib { int a; };\n#endif\n",
                      "Lib", "#define LIB_SIZE 64", ""},
        DirectiveCase{"FirstClassGetsWhatStoodAroundIt",
                      "#define LIB_A 1\nclass First {\n#ifdef LIB_DEBUG\n    int trace;\n#endif\n};\n"
                      "#define LIB_B 2\nclass Second { int b; };\n",
                      "First", "#define LIB_A 1", "", "", "#define LIB_B 2"},
        DirectiveCase{"SecondClassGetsWhatStoodBeforeItOutsideTheFirst",
                      "#define LIB_A 1\nclass First {\n#ifdef LIB_DEBUG\n    int trace;\n#endif\n};\n"
                      "#define LIB_B 2\nclass Second { int b; };\n",
                      "Second", "#define LIB_A 1\n\n#define LIB_B 2", ""},
        DirectiveCase{"PackPragmasAroundTheClassComeBackOnBothSides",
                      "#pragma pack(push, 1)\nstruct Record { int a; char b; };\n#pragma pack(pop)\n",
                      "Record", "#pragma pack(push, 1)", "", "", "#pragma pack(pop)"},
        DirectiveCase{"MacroAfterTheLastClassInsideTheGuard",
                      "#ifndef LIB_H\n#define LIB_H\nclass Lib { int a; };\n\n"
                      "#define LIB_CAST(p) static_cast<Lib*>(p)\n#endif\n",
                      "Lib", "", "", "", "#define LIB_CAST(p) static_cast<Lib*>(p)"},
        DirectiveCase{"OtherBranchOfTheConditionalAroundTheClassIsLeftOut",
                      "#ifndef LIB_OFF\nclass Lib { int a; };\n#define LIB_ON 1\n#else\n#define LIB_NONE 1\n"
                      "#endif\n#ifdef LIB_DEBUG\n#define LIB_TRACE 1\n#endif\n",
                      "Lib", "", "", "", "#define LIB_ON 1\n\n#ifdef LIB_DEBUG\n#define LIB_TRACE 1\n#endif"},
        DirectiveCase{"CommentGoingOnBehindADefineIsLeftOut",
                      "#define LIB_A 1 /* the first\n   of two */\n#define LIB_B \"/*\" /* one line */\n"
                      "class Lib { int a; };\n",
                      "Lib", "#define LIB_A 1\n\n#define LIB_B \"/*\" /* one line */", ""},
        DirectiveCase{"UserBlocksAndCommentsAreNotTaken",
                      "//#UBLK-BEG-HEADERH\n#define LIB_USER 1\n//#UBLK-END-HEADERH\n"
                      "/*\n#define LIB_OLD 1\n*/\n#define LIB_ON 1\nclass Lib { int a; };\n",
                      "Lib", "#define LIB_ON 1", "",}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
