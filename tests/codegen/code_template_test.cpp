// Code templates: reading, placeholders, the split at the data placeholder
// and the errors that make the generator fall back to its own banner.

#include "CodegenFixture.h"
#include "codegen/AX_CodeTemplate.h"

namespace {

class CodeTemplateTest : public CodegenFixture
{
protected:
    // All templates of a test share one path, so each must be read before the next one is written.
    wxString WriteTemplate(const std::string& text)
    {
        const wxString path = m_dir.File("code_test.txt");
        WriteBytes(path, text);
        return path;
    }
};

// The label names the test case. Head and tail are the texts expected before and after the
// generated code, with all values filled in.
struct SplitCase
{
    const char* label;
    const char* text;
    const char* head;
    const char* tail;
};

class TemplateSplit : public CodeTemplateTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(TemplateSplit, HeadAndTailAroundTheDataPlaceholder)
{
    AX_CodeTemplate codeTemplate;
    // Read comes first, then the values, then Apply. Head and tail are asked for only after Apply
    // has replaced the placeholders.
    codeTemplate.Read(WriteTemplate(GetParam().text));
    codeTemplate.SetFileName("my file.h");
    codeTemplate.SetLanguage("C++");
    codeTemplate.SetMarkers("Medium");
    codeTemplate.Apply();
    EXPECT_EQ(codeTemplate.GetError(), "");
    EXPECT_EQ(codeTemplate.GetHead(), wxString::FromUTF8(GetParam().head));
    EXPECT_EQ(codeTemplate.GetTail(), wxString::FromUTF8(GetParam().tail));
}

// The line end behind the data placeholder belongs to neither part:
// "a\r\n(#GENERATED_DATA)\r\nb\r\n" gives "a\n" and "b\n". A placeholder at the very end of the
// file needs no line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateSplit,
    ::testing::Values(
        SplitCase{"OnlyPlaceholder", "(#GENERATED_DATA)\n", "", ""},
        SplitCase{"PlaceholderEndsFile", "// top\n(#GENERATED_DATA)", "// top\n", ""},
        SplitCase{"EveryValue",
                  "// (#FILENAME) (#FILENAME)\n#ifndef (#HEADERH)\n// (#COMPANY) (#USER) (#LANGUAGE) "
                  "(#MARKERS) (#VERSION) (#DATENOW) (#TIMENOW)\n(#GENERATED_DATA)\n#endif\n",
                  "// my file.h my file.h\n#ifndef MY_FILE_H\n// ACME tester C++ Medium Korvanta 6.1 "
                  "07 Mar 2025 09:05\n",
                  "#endif\n"},
        SplitCase{"CrLfReadAsLf", "a\r\n(#GENERATED_DATA)\r\nb\r\n", "a\n", "b\n"},
        SplitCase{"ValueIsNeverAFormat", "%s %d %n (#USER)\n(#GENERATED_DATA)\n", "%s %d %n tester\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CodeTemplateTest, ErrorsAndWhatTheHeadThenSays)
{
    AX_CodeTemplate missing;
    missing.Read(m_dir.File("none.txt"));
    EXPECT_EQ(missing.GetError(), "NO TEMPLATE");
    // An empty path is reported like a file that does not exist.
    missing.Read(wxString());
    EXPECT_EQ(missing.GetError(), "NO TEMPLATE");

    AX_CodeTemplate noName;
    noName.Read(WriteTemplate("(#GENERATED_DATA)\n"));
    // No file name was set, so Apply fails although the template itself is complete, and the head
    // turns into an error text.
    noName.Apply();
    EXPECT_EQ(noName.GetError(), "Generated filename cannot be empty!");
    EXPECT_EQ(noName.GetHead(), "ERROR: applying template failed!");

    AX_CodeTemplate noData;
    noData.Read(WriteTemplate("just text\n"));
    // The name is set so that the absent data placeholder is the only thing left to report.
    noData.SetFileName("a.h");
    noData.Apply();
    EXPECT_EQ(noData.GetError(), "Cannot find (#GENERATED_DATA) tag!");

    AX_CodeTemplate unreadable;
    unreadable.Read(m_dir.Path());  // exists, but a directory cannot be read
    EXPECT_EQ(unreadable.GetError(), "Cannot read template " + m_dir.Path());
}

TEST_F(CodeTemplateTest, SuccessfulReadClearsAnEarlierError)
{
    AX_CodeTemplate codeTemplate;
    codeTemplate.Read(m_dir.File("none.txt"));
    ASSERT_EQ(codeTemplate.GetError(), "NO TEMPLATE");
    // The same object is used again on purpose: the error of the first Read must not stick to the
    // second template.
    codeTemplate.Read(WriteTemplate("// (#FILENAME)\n(#GENERATED_DATA)\n"));
    codeTemplate.SetFileName("b.h");
    codeTemplate.Apply();
    EXPECT_EQ(codeTemplate.GetError(), "");
    EXPECT_EQ(codeTemplate.GetHead(), "// b.h\n");
}

TEST(TemplateGuard, EveryCharacterOtherThanLetterDigitOrUnderscoreBecomesUnderscore)
{
    EXPECT_EQ(AX_CodeTemplate::MakeGuardName("my file.h"), "MY_FILE_H");
    // Characters are replaced one by one and runs are not merged, so "::" becomes two underscores.
    // An underscore already there stays, and letters become upper case.
    EXPECT_EQ(AX_CodeTemplate::MakeGuardName("a::b_x-y~z.hpp"), "A__B_X_Y_Z_HPP");
    EXPECT_EQ(AX_CodeTemplate::MakeGuardName("List{A++B}.h"), "LIST_A__B__H");
}

} // namespace
