/*
 * Checks the C preprocessor in three layers: the rewriting of text, the evaluation of conditions,
 * and installed system headers. The rewriting cases import macro settings, then resolve the
 * conditional sections, then expand macros, all on one text that is changed in place. Dropped text
 * turns into blanks and line feeds are kept, so line numbers still fit the source. Conditions are
 * also evaluated on their own, against a small macro table behind a lookup function. The header
 * cases run loading and tokenising together on real input.
 */
#include "ScanTestHelpers.h"

#include "reverse/AX_CPPExpression.h"
#include "reverse/AX_CPreProcessor.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/filefn.h>

#include <algorithm>
#include <map>

namespace {

// The source goes in with the macro settings and must come out exactly as expected, blanks
// included. An empty settings text matters: names that the source doesn't define are then
// undecided, while a list with any entry makes them count as undefined.
struct PassCase
{
    const char* name;
    const char* settings;  // the model's macro text
    const char* source;
    const char* expected;
    int language = 1;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class Preprocessing : public ::testing::TestWithParam<PassCase> {};

size_t LineFeeds(const wxString& s)
{
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

// The three steps depend on their order: the settings take part in deciding conditions, so they
// are imported before Preprocess, and ApplyMacros then works on text whose dropped branches are
// already blank.
TEST_P(Preprocessing, RewritesTheText)
{
    const PassCase& c = GetParam();
    wxString text = wxString::FromUTF8(c.source);
    // The preprocessor works on this variable itself, so text must outlive pp and holds the result
    // after the calls.
    AX_CPreProcessor pp(text, c.language);
    ASSERT_TRUE(pp.ImportMacros(wxString::FromUTF8(c.settings)));
    ASSERT_TRUE(pp.Preprocess()) << pp.message;
    ASSERT_TRUE(pp.ApplyMacros());
    EXPECT_EQ(text, wxString::FromUTF8(c.expected));
    // Checked apart from the text, so that a case whose expected string was written with a line
    // too many or too few fails as well.
    EXPECT_EQ(LineFeeds(text), LineFeeds(wxString::FromUTF8(c.source)));
}

// Every character of a dropped branch becomes one blank and its line feeds stay: "x = 1;" gives
// six blanks, and "a\r" gives two. The directives that decide a section remain in the text. Once a
// branch is known to be true, the rest up to #endif is blanked: in ElifChain the second "#elif 1"
// keeps its word but loses the 1, and the five characters of #else go too. "LISTED 1" defines
// nothing the sources use; it is there so that X counts as undefined instead of undecided.
INSTANTIATE_TEST_SUITE_P(
    Conditionals, Preprocessing,
    ::testing::Values(
        PassCase{"IfZeroBlanksBranch", "", "#if 0\nx = 1;\n#endif\ny", "#if 0\n      \n#endif\ny"},
        PassCase{"IfOneKeeps", "", "#if 1\nx\n#endif", "#if 1\nx\n#endif"},
        PassCase{"OctalZeroIsFalse", "", "#if 00\nx\n#endif", "#if 00\n \n#endif"},
        PassCase{"HexZeroIsFalse", "", "#if 0x0\nx\n#endif", "#if 0x0\n \n#endif"},
        PassCase{"EmptyIfTaken", "", "#if\nx\n#endif", "#if\nx\n#endif"},
        PassCase{"DefinedNameValue", "", "#define X 2\n#if X\nx\n#endif", "#define X 2\n#if X\nx\n#endif"},
        PassCase{"NameDefinedZero", "", "#define X 0\n#if X\nx\n#endif", "#define X 0\n#if X\n \n#endif"},
        PassCase{"NameDefinedEmpty", "", "#define X\n#if X\nx\n#endif", "#define X\n#if X\nx\n#endif"},
        PassCase{"UndefinedNameIsZero", "LISTED 1", "#if X\nx\n#endif", "#if X\n \n#endif"},
        PassCase{"AndUsesBothSides", "", "#define A 1\n#define B 0\n#if A && B\nx\n#endif",
                 "#define A 1\n#define B 0\n#if A && B\n \n#endif"},
        PassCase{"NotOfZeroIsTrue", "", "#define A 0\n#if !A\nx\n#endif", "#define A 0\n#if !A\nx\n#endif"},
        PassCase{"NumbersCompareAsNumbers", "", "#define V 10\n#if V > 9\nx\n#endif",
                 "#define V 10\n#if V > 9\nx\n#endif"},
        PassCase{"ComparisonWithoutBlanks", "", "#define V 10\n#if V>9\nx\n#endif",
                 "#define V 10\n#if V>9\nx\n#endif"},
        PassCase{"IfdefElse", "LISTED 1", "#ifdef X\na\n#else\nb\n#endif", "#ifdef X\n \n#else\nb\n#endif"},
        PassCase{"IfndefTaken", "LISTED 1", "#ifndef X\na\n#else\nb\n#endif", "#ifndef X\na\n#else\n \n#endif"},
        PassCase{"ElifChain", "", "#if 0\na\n#elif 1\nb\n#elif 1\nc\n#else\nd\n#endif",
                 "#if 0\n \n#elif 1\nb\n#elif  \n \n     \n \n#endif"},
        PassCase{"ElsifSpelling", "", "#if 0\na\n#elsif 1\nb\n#endif", "#if 0\n \n#elsif 1\nb\n#endif"},
        PassCase{"ParenthesisAfterIf", "", "#define X 1\n#if(X)\na\n#else\nb\n#endif",
                 "#define X 1\n#if(X)\na\n#else\n \n#endif"},
        PassCase{"NestedFalseInsideTrue", "", "#if 1\n#if 0\na\n#endif\nb\n#else\nc\n#endif",
                 "#if 1\n#if 0\n \n#endif\nb\n#else\n \n#endif"},
        PassCase{"NestedInsideFalseBlankedWhole", "", "#if 0\n#if 1\na\n#endif\n#else\nb\n#endif",
                 "#if 0\n     \n \n      \n#else\nb\n#endif"},
        PassCase{"DefineInFalseBranchDoesNotCount", "", "#if 0\n#define Y\n#endif\n#ifdef Y\nz\n#endif",
                 "#if 0\n         \n#endif\n#ifdef Y\n \n#endif"},
        PassCase{"UndefRemoves", "", "#define Y\n#undef Y\n#ifdef Y\nz\n#endif",
                 "#define Y\n#undef Y\n#ifdef Y\n \n#endif"},
        // Without a macro list a name no line of the file defines cannot be
        // decided: the branch is read, and so is the next one when the first
        // closes what it opens.
        PassCase{"UnknownNameReadsTheBranch", "", "#if wxUSE_GUI\nclass A {};\n#endif",
                 "#if wxUSE_GUI\nclass A {};\n#endif"},
        PassCase{"UnknownIfdefReadsBothBalancedBranches", "", "#ifdef _WIN32\na();\n#else\nb();\n#endif",
                 "#ifdef _WIN32\na();\n#else\nb();\n#endif"},
        PassCase{"UnbalancedBranchKeepsOnlyTheFirst", "",
                 "#ifdef X\nclass A : public B {\n#else\nclass A : public C {\n#endif\n};",
                 "#ifdef X\nclass A : public B {\n#else\n                    \n#endif\n};"},
        PassCase{"KnownFalseElifAfterUnknown", "", "#if X\na\n#elif 0\nb\n#else\nc\n#endif",
                 "#if X\na\n#elif 0\n \n#else\nc\n#endif"},
        PassCase{"NameTheFileDefinesIsKnown", "", "#define Y\n#undef Y\n#ifdef Y\nz\n#else\nw\n#endif",
                 "#define Y\n#undef Y\n#ifdef Y\n \n#else\nw\n#endif"},
        PassCase{"MacroListDecidesOtherNames", "Y 1", "#if X\na\n#endif\n#if Y\nb\n#endif",
                 "#if X\n \n#endif\n#if Y\nb\n#endif"},
        PassCase{"DirectiveInsideCommentIgnored", "", "/*\n#if 0\n*/\nx", "/*\n#if 0\n*/\nx"},
        PassCase{"DirectiveInForeignUserBlockIgnored", "",
                 "//#UBLK-BEG-HEADERH\n#if 0\n//#UBLK-END-HEADERH\nx", "//#UBLK-BEG-HEADERH\n#if 0\n//#UBLK-END-HEADERH\nx"},
        PassCase{"CDirectiveInCUserBlockIgnored", "",
                 "/*#UBLK-BEG-GLOBAL*/\n#if 0\n/*#UBLK-END-GLOBAL*/\nx", "/*#UBLK-BEG-GLOBAL*/\n#if 0\n/*#UBLK-END-GLOBAL*/\nx", 4},
        PassCase{"UnclosedConditionalRunsToEnd", "", "#if 0\na\nb", "#if 0\n \n "},
        PassCase{"StrayElseBlanksToEndif", "", "a\n#else\nb\n#endif\nc", "a\n#else\n \n#endif\nc"},
        PassCase{"CarriageReturnsBecomeSpaces", "", "#if 0\na\r\n#endif", "#if 0\n  \n#endif"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only macros from the settings are expanded, and a replacement is not searched again: with A as B
// and B as 1, the text A ends as B. A name ending in a semicolon removes text up to the next
// semicolon outside parentheses, which itself stays. In ArgumentsOverLinesKeepLineCount the line
// feed inside the arguments becomes a blank in the replacement and is put back right after it, so
// "int g;" is still on the third line. An #undef in the source stops expansion of that name
// everywhere, even in the lines above it.
INSTANTIATE_TEST_SUITE_P(
    Macros, Preprocessing,
    ::testing::Values(
        PassCase{"FunctionMacro", "MAX(a, b) ((a) > (b) ? (a) : (b))", "m = MAX(x, y + 1);",
                 "m = ((x) > (y + 1) ? (x) : (y + 1));"},
        PassCase{"MissingArgumentIsSpace", "MAX(a, b) ((a) > (b) ? (a) : (b))", "MAX(x)",
                 "((x) > ( ) ? (x) : ( ))"},
        PassCase{"SourceDefineNeverExpanded", "", "#define SQ(x) x*x\nSQ(2)", "#define SQ(x) x*x\nSQ(2)"},
        PassCase{"SettingsWinOverSourceDefine", "SQ(v) v", "#define SQ(x) x*x\nSQ(2)", "#define SQ(x) x*x\n2"},
        PassCase{"SemicolonMacroEatsStatement", "EXEC;", "EXEC SQL SELECT (a;b) x;\nint y;", ";\nint y;"},
        PassCase{"UndefAnywhereStopsExpansion", "FAR", "FAR a;\n#undef FAR\nFAR b;", "FAR a;\n#undef FAR\nFAR b;"},
        PassCase{"NotInCommentsDirectivesOrLiterals", "FOO bar",
                 "/* FOO */ // FOO\n#pragma FOO\ns = \"FOO\"; c = 'FOO'; FOO;",
                 "/* FOO */ // FOO\n#pragma FOO\ns = \"FOO\"; c = 'FOO'; bar;"},
        PassCase{"CommentBeforeUseStays", "FOO bar", "x /* c */FOO", "x /* c */bar"},
        PassCase{"EmptyArgumentKeepsTheList", "F(x, y, z) [x|y|z]", "F(a,,b) rest", "[a||b] rest"},
        PassCase{"ObjectMacroLeavesParentheses", "CALLBACK", "int CALLBACK (x);", "int  (x);"},
        PassCase{"FunctionMacroWithoutArgumentsIsNoUse", "OF(a) a", "int OF;", "int OF;"},
        PassCase{"ArgumentsOverLinesKeepLineCount", "OF(args) args", "int f OF((int a,\n  int b));\nint g;",
                 "int f (int a,   int b)\n;\nint g;"},
        PassCase{"NeighbouringUsesBothExpand", "F(p) p\nG 3", "F(x)G", "x3"},
        PassCase{"ExpansionIsNotReadAgain", "A B\nB 1", "A", "B"},
        PassCase{"BasicCommentsNotExpanded", "FOO bar", "x = FOO ' FOO\n", "x = bar ' FOO\n", 5},
        PassCase{"ContinuedSettingsLine", "LONG(a) \\\n  (a + 1)", "LONG(2)", "(2 + 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The macro table can be used without Preprocess, so the text stays empty here.
TEST(Preprocessor, DefinitionsFromSettings)
{
    wxString text;
    AX_CPreProcessor pp(text, 1);
    ASSERT_TRUE(pp.ImportMacros("DEBUG=1\n\n  // a comment line\nAFTER 2\nP(a,b) a##b"));
    // An equals sign doesn't end a name: "DEBUG=1" is defined as a whole, and DEBUG alone is not.
    EXPECT_TRUE(pp.IsDefined("DEBUG=1"));
    EXPECT_FALSE(pp.IsDefined("DEBUG"));
    EXPECT_TRUE(pp.IsDefined("AFTER"));
    const AX_CPPMacro* p = pp.FindMacro("P");
    ASSERT_NE(p, nullptr);
    // Parameters are stored as numbered placeholders in the order of the parameter list: a becomes
    // __var0__ and b becomes __var1__. The ## between them is kept as text.
    EXPECT_EQ(p->replacement, "__var0__##__var1__");
    EXPECT_TRUE(p->fromSettings);
    // With false the definition counts as one from the source. The call succeeds, yet the value 2
    // from the settings stays. Undefine below does remove a settings macro.
    EXPECT_TRUE(pp.DefineMacro("AFTER 3", false));
    EXPECT_EQ(pp.FindMacro("AFTER")->replacement, "2");
    pp.Undefine("AFTER");
    EXPECT_FALSE(pp.IsDefined("AFTER"));
}

// A definition without a name fails and leaves the message empty, so callers can't rely on a
// message being there. Text after the semicolon of a name fails with a message that gives the
// macro's name.
TEST(Preprocessor, BadDefinitionsFail)
{
    wxString text;
    AX_CPreProcessor pp(text, 1);
    EXPECT_FALSE(pp.DefineMacro("(a) x", true));
    EXPECT_EQ(pp.message, "");
    EXPECT_FALSE(pp.DefineMacro("NAME; extra", true));
    EXPECT_EQ(pp.message, "Characters after semicolon in macro NAME");
    // One bad line makes the whole import fail, even when a good line comes before it.
    EXPECT_FALSE(pp.ImportMacros("OK 1\n;x"));
}

TEST(Preprocessor, DeepNestingFailsClearly)
{
    wxString text;
    for (int i = 0; i < AX_CPreProcessor::kDeepestConditional + 1; ++i)
        text += "#if 1\n";
    AX_CPreProcessor pp(text, 1);
    EXPECT_FALSE(pp.Preprocess());
    EXPECT_TRUE(pp.message.Contains("nested more than 256 deep")) << pp.message;
    EXPECT_TRUE(pp.message.Contains("line 257")) << pp.message;
}

// In this mode Preprocess succeeds but leaves conditionals and definitions alone: the text under
// #if 0 is not blanked, and Q is not entered in the table. Macros from the settings are still
// expanded, even inside the #if 0 section, so FAR becomes far there.
TEST(Preprocessor, MethodCodeInModelResolvesNoSections)
{
    wxString text = "#if 0\nFAR x;\n#endif\n#define Q\n";
    AX_CPreProcessor pp(text, 1);
    pp.SetMethodCodeInModel(true);
    ASSERT_TRUE(pp.ImportMacros("FAR far"));
    ASSERT_TRUE(pp.Preprocess());
    ASSERT_TRUE(pp.ApplyMacros());
    EXPECT_EQ(text, "#if 0\nfar x;\n#endif\n#define Q\n");
    EXPECT_FALSE(pp.IsDefined("Q"));
}

// An empty value stands for a malformed expression, which is a different result from a condition
// that evaluates to 0. The expression is only a pointer, so its text must live as long as the
// tests.
struct ExpressionCase
{
    const char* name;
    const char* expression;
    std::optional<int64_t> value;
};

void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << c.name; }

class ConditionValues : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ConditionValues, Evaluate)
{
    // Has to outlive the evaluator, because the lookup below returns pointers into this map. A
    // null pointer tells the evaluator that the name isn't defined.
    std::map<wxString, AX_CPPMacro> known;
    // Sets the function-like flag directly and gives no parameter list; CALL therefore yields 7
    // whatever its arguments are.
    auto define = [&known](const char* name, const char* body, bool functionLike = false) {
        AX_CPPMacro m(name);
        m.SetBody(body);
        m.functionLike = functionLike;
        known.emplace(name, m);
    };
    define("ONE", "1");
    define("SUM", "1 + 2");
    define("EMPTY", "");
    // Names itself in its own body. The inner SELF counts as 0, so the value is 0 + 1 and the
    // evaluation ends.
    define("SELF", "SELF + 1");
    define("VERSION", "(3 * 100 + 2)");
    define("CALL", "7", true);
    AX_CPPExpression evaluator([&known](const wxString& name) -> const AX_CPPMacro* {
        auto it = known.find(name);
        return it == known.end() ? nullptr : &it->second;
    });
    EXPECT_EQ(evaluator.Evaluate(GetParam().expression), GetParam().value);
}

// Builds a valid expression, 1 inside 300 pairs of parentheses. The evaluator must refuse it as
// too deep instead of using up the stack.
std::string DeepParentheses()
{
    return std::string(300, '(') + "1" + std::string(300, ')');
}
// Kept in a static string because the case below stores only its c_str(); the pointer into a
// temporary would dangle by the time the test runs.
const std::string kDeep = DeepParentheses();

// Macro bodies are spliced in as text, without added parentheses: "SUM * 2" is read as 1 + 2 * 2
// and gives 5. Literals adds 16, 8, 3, 10 and 1000 to 1037, and CharacterLiterals adds 65, 10 and
// 1 to 76. Division by zero is malformed only where its value is needed: behind "0 &&", "1 ||" or
// in the branch of ?: that isn't chosen, it does no harm. Arithmetic past the 64-bit range wraps
// to the negative side, also when the smallest number is divided by -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionValues,
    ::testing::Values(
        ExpressionCase{"Precedence", "1 + 2 * 3 == 7", 1},
        ExpressionCase{"Shifts", "(1 << 4) | (256 >> 8)", 17},
        ExpressionCase{"Unary", "-1 < 0 && ~0 == -1 && !0 && +2 == 2", 1},
        ExpressionCase{"DivisionAndRemainder", "10 / 3 * 10 + 10 % 3", 31},
        ExpressionCase{"Conditional", "0 ? 2 : ONE ? 3 : 4", 3},
        ExpressionCase{"BitOperators", "6 & 3 ^ 1", 3},
        ExpressionCase{"LogicalResultsAreOne", "5 || 0", 1},
        ExpressionCase{"Literals", "0x10 + 010 + 0b11 + 10UL + 1'000", 1037},
        ExpressionCase{"CharacterLiterals", "'A' + '\\n' + '\\x01'", 76},
        ExpressionCase{"DefinedForms", "defined ONE + defined(SUM) + defined NOPE", 2},
        ExpressionCase{"MacroTextIsSpliced", "SUM * 2", 5},
        ExpressionCase{"ParenthesisedMacro", "VERSION >= 302", 1},
        ExpressionCase{"EmptyMacroIsTrue", "EMPTY", 1},
        ExpressionCase{"SelfReferenceStops", "SELF", 1},
        ExpressionCase{"FunctionMacroCall", "CALL(1, (2)) + 1", 8},
        ExpressionCase{"FunctionMacroWithoutCallIsZero", "CALL", 0},
        ExpressionCase{"UnknownCallIsZero", "__has_include(<stdio.h>) || ONE", 1},
        ExpressionCase{"TrueKeyword", "true", 1},
        ExpressionCase{"ShortCircuitHidesDivisionByZero", "0 && 1 / 0", 0},
        ExpressionCase{"OrShortCircuit", "1 || 1 % 0", 1},
        ExpressionCase{"UnchosenBranchHidesDivisionByZero", "1 ? 2 : 1 / 0", 2},
        ExpressionCase{"DivisionByZeroIsMalformed", "1 / 0", std::nullopt},
        ExpressionCase{"OverflowWraps", "0x7fffffffffffffff + 1 < 0", 1},
        ExpressionCase{"MinByMinusOne", "(-0x7fffffffffffffff - 1) / -1 < 0", 1},
        ExpressionCase{"HugeShiftIsZero", "1 << 200", 0},
        ExpressionCase{"TrailingOperator", "1 +", std::nullopt},
        ExpressionCase{"UnbalancedParenthesis", "(1", std::nullopt},
        ExpressionCase{"StringIsMalformed", "\"a\" == 1", std::nullopt},
        ExpressionCase{"FloatIsMalformed", "1.5 > 1", std::nullopt},
        ExpressionCase{"DeepNestingIsMalformedNotACrash", kDeep.c_str(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// System headers from the -dev packages: they must preprocess and tokenise to
// the end with the settings their own macros need, keeping every line.
struct HeaderCase
{
    const char* name;
    const char* path;
    const char* settings;
    const char* mustContain;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class RealHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RealHeaders, PreprocessAndTokenise)
{
    const HeaderCase& c = GetParam();
    // A header that isn't installed skips its case, so the run doesn't depend on which development
    // packages are present.
    if (!wxFileExists(c.path))
        GTEST_SKIP() << c.path << " is not installed";
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(c.path, bytes));
    // Counted from the raw bytes of the file, independently of the scanner, to compare with the
    // text after loading.
    const size_t rawLines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));

    AX_CScan scan;
    // Set before LoadFile, as nothing later in this test hands the settings over.
    scan.macros = c.settings;
    ASSERT_TRUE(scan.LoadFile(c.path, true, 4)) << scan.errorText;
    EXPECT_EQ(LineFeeds(scan.text), rawLines);
    const wxString tokens = revtest::AllTokens(scan);
    // The listing must not close with the mark "<no end>", and must hold a declaration that reads
    // correctly only with its macros replaced.
    EXPECT_FALSE(tokens.EndsWith("<no end>"));
    EXPECT_TRUE(tokens.Contains(c.mustContain));
    for (const wxString& settingsName : wxSplit(c.settings, '\n')) {
        // Cuts a settings line down to the macro's name: "OF(args) args" gives OF, "ZEXTERN
        // extern" gives ZEXTERN, and a name that stands alone stays whole.
        const wxString name = settingsName.BeforeFirst('(').BeforeFirst(' ');
        // Tokens are joined by " | ", so searching with the separators on both sides finds the
        // name as a whole token and not as part of a longer one.
        EXPECT_FALSE(tokens.Contains(" | " + name + " | ")) << name << " was not expanded";
    }
}

// A name without replacement text, such as ZEXPORT or SQLITE_API, vanishes from the tokens.
// OF(args) args drops the outer pair of the double parentheses in zlib's prototypes, which leaves
// an ordinary argument list.
INSTANTIATE_TEST_SUITE_P(
    Debian, RealHeaders,
    ::testing::Values(
        HeaderCase{"Zlib", "/usr/include/zlib.h", "ZEXTERN extern\nZEXPORT\nOF(args) args\nFAR",
                   "extern | int | deflate | ( | z_streamp | strm | , | int | flush | )"},
        HeaderCase{"Bzip2", "/usr/include/bzlib.h", "BZ_API(func) func\nBZ_EXTERN extern",
                   "extern | int | BZ2_bzCompressInit | ("},
        HeaderCase{"Sqlite", "/usr/include/sqlite3.h", "SQLITE_API\nSQLITE_APICALL\nSQLITE_CALLBACK",
                   "int | sqlite3_open | ("}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
