// The user-block keepers of the five marker forms on hand-made files: what
// they cut, and how they treat broken structures.

#include "codegen/AX_CSourceData.h"
#include "codegen/AX_CppSourceData.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/SourceBytes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

// One marker form with the reader that holds its METHOD blocks.
struct Form
{
    // Becomes part of the generated test names, so it must be unique and hold only letters and
    // digits.
    const char* label;
    const char* comment;
    // Empty where the comment runs to the end of the line; only the C form has to close its
    // marker.
    const char* close;
    const char* head;
    const char* global;
    // Gives each test a fresh keeper, so blocks claimed in one test cannot affect another.
    std::function<std::unique_ptr<AX_SourceData>()> make;
    // This and the two readers below cast the base reference to the form's own keeper class
    // without a check. Pass them only a keeper built by make of the same Form; any other object is
    // undefined behaviour.
    std::function<bool(AX_SourceData&, const std::string&)> parse;
    // Returns the text of a key's block and claims it, which removes it from
    // UnclaimedMethodBlocks.
    std::function<wxString(AX_SourceData&, const wxString&)> takeMethod;
    std::function<wxString(AX_SourceData&)> headText;
};

// Serves the keepers that read a single file through ParseFile and name their blocks HEADER and
// GLOBAL. The C and C++ keepers have ParseImplementation and HEADERC instead, so kForms spells
// them out.
template <typename Keeper>
Form OneFileForm(const char* label, const char* comment)
{
    return Form{label, comment, "", "HEADER", "GLOBAL",
                [] { return std::make_unique<Keeper>(); },
                [](AX_SourceData& d, const std::string& b) { return static_cast<Keeper&>(d).ParseFile(b); },
                [](AX_SourceData& d, const wxString& k) { return static_cast<Keeper&>(d).TakeMethodBody(k); },
                [](AX_SourceData& d) { return static_cast<Keeper&>(d).GetHeader(); }};
}

const Form kForms[] = {
    {"Cpp", "//", "", "HEADERC", "GLOBALC", [] { return std::make_unique<AX_CppSourceData>(); },
     [](AX_SourceData& d, const std::string& b) { return static_cast<AX_CppSourceData&>(d).ParseImplementation(b); },
     [](AX_SourceData& d, const wxString& k) { return static_cast<AX_CppSourceData&>(d).TakeMethodBody(k); },
     [](AX_SourceData& d) { return static_cast<AX_CppSourceData&>(d).GetHeaderC(); }},
    {"C", "/*", "*/", "HEADERC", "GLOBALC", [] { return std::make_unique<AX_CSourceData>(); },
     [](AX_SourceData& d, const std::string& b) { return static_cast<AX_CSourceData&>(d).ParseImplementation(b); },
     [](AX_SourceData& d, const wxString& k) { return static_cast<AX_CSourceData&>(d).TakeMethodBody(k); },
     [](AX_SourceData& d) { return static_cast<AX_CSourceData&>(d).GetHeaderC(); }},
    OneFileForm<AX_JavaSourceData>("Java", "//"),
    OneFileForm<AX_CSharpSourceData>("CSharp", "//"),
    OneFileForm<AX_VBNetSourceData>("VBNet", "'"),
};

// The file text of a case: "{B:HEAD}" stands for the begin marker of the head
// block, "{E:METHOD}" for the end marker of a method block, and so on.
std::string Expand(const Form& form, std::string text)
{
    for (const char* side : {"B", "E"}) {
        for (const char* which : {"HEAD", "GLOBAL", "METHOD"}) {
            const std::string name = std::string(which) == "HEAD"     ? form.head
                                     : std::string(which) == "GLOBAL" ? form.global
                                                                      : "METHOD";
            const std::string marker = std::string(form.comment) + "#UBLK-" +
                                       (side[0] == 'B' ? "BEG-" : "END-") + name + form.close;
            const std::string placeholder = std::string("{") + side + ":" + which + "}";
            // The search goes on behind the inserted marker, so replaced text is not scanned
            // again.
            for (size_t at = text.find(placeholder); at != std::string::npos;
                 at = text.find(placeholder, at + marker.size()))
                text.replace(at, placeholder.size(), marker);
        }
    }
    return text;
}

struct ReadCase
{
    const char* label;
    const char* file;
    // When false, the test ends after the parse and the fields below are not looked at.
    bool valid;
    // The METHOD text of key kv:1 (claimed first), and how many method blocks
    // stay unclaimed afterwards with the signature of the first of them.
    const char* method;
    size_t unclaimed;
    const char* unclaimedBody;
    const char* unclaimedSignature;  // null: none found
};

// A missing head or global block is fine, but one begun without an end, or a second head block,
// makes the file invalid. So does a keyed method block that meets another method begin or the end
// of the text before its own end; otherwise it would swallow foreign code. Head and global markers
// inside a method block are plain text. The signature is the line above the begin marker, so a
// block on the first line has none. With a duplicate key the first text answers to the key and the
// second stays unclaimed, so neither is lost.
const ReadCase kReadCases[] = {
    {"WholeFile",
     "{B:HEAD}\nhead text\n{E:HEAD}\n\nint A::f()\n{B:METHOD} kv:1\n{ return 1; }\n{E:METHOD}\n\n"
     "void A::g()\n{B:METHOD} kv:2\n{ g(); }\n{E:METHOD}\n{B:GLOBAL}\nglobal\n{E:GLOBAL}\n",
     true, "{ return 1; }\n", 1, "{ g(); }\n", "void A::g()"},
    {"UnkeyedBeginWithoutEnd", "{B:HEAD}\nhead\n\nint f()\n{B:METHOD} kv:1\n{}\n{E:METHOD}\n", false,
     "", 0, nullptr, nullptr},
    {"KeyedBeginWithoutLineFeed", "x\n{B:METHOD} kv:1", false, "", 0, nullptr, nullptr},
    {"MethodBeginEndsText", "x\n{B:METHOD}", true, "", 0, nullptr, nullptr},
    {"KeyedBlockWithoutEnd", "int f()\n{B:METHOD} kv:1\n{ keep(); }\n", false, "", 0, nullptr, nullptr},
    {"NextBeginBeforeEnd",
     "int f()\n{B:METHOD} kv:1\n{ lost(); }\nint g()\n{B:METHOD} kv:2\n{ g(); }\n{E:METHOD}\n", false,
     "", 0, nullptr, nullptr},
    {"UnkeyedBlocksMissing", "int f()\n{B:METHOD} kv:1\nbody\n{E:METHOD}\n", true, "body\n", 0,
     nullptr, nullptr},
    {"KeyWithBlanks", "int f()\n{B:METHOD}    kv:1   \t\nbody\n{E:METHOD}\n", true, "body\n", 0,
     nullptr, nullptr},
    {"DuplicateKeyKeepsBothTexts",
     "int f()\n{B:METHOD} kv:1\nfirst\n{E:METHOD}\nint copy()\n{B:METHOD} kv:1\nsecond\n{E:METHOD}\n",
     true, "first\n", 1, "second\n", "int copy()"},
    {"MethodOnFirstLineHasNoSignature", "{B:METHOD} kv:2\n{ x(); }\n{E:METHOD}\n", true, "", 1,
     "{ x(); }\n", nullptr},
    {"SecondHeadBlock", "{B:HEAD}\na\n{E:HEAD}\n{B:HEAD}\nb\n{E:HEAD}\n", false, "", 0, nullptr, nullptr},
    {"OtherMarkersInsideABlockAreText",
     "int f()\n{B:METHOD} kv:1\n{B:HEAD}\n{B:GLOBAL} not a block\n{E:METHOD}\n", true,
     nullptr, 0, nullptr, nullptr},
};

// Runs each of the 12 cases in each of the 5 forms, 60 tests in all, so a new case has to hold for
// all marker forms.
class KeeperReadRules : public ::testing::TestWithParam<std::tuple<Form, ReadCase>>
{
};

TEST_P(KeeperReadRules, CutsBlocksOrRefusesTheStructure)
{
    const auto& [form, c] = GetParam();
    const std::string file = Expand(form, c.file);
    auto keeper = form.make();
    EXPECT_EQ(form.parse(*keeper, file), c.valid) << file;
    if (!c.valid)
        return;
    // Has to come before UnclaimedMethodBlocks, because taking the text claims the block:
    // WholeFile holds two blocks and leaves one. A key the file lacks gives an empty text.
    const wxString method = form.takeMethod(*keeper, "kv:1");
    // A null method marks the case whose expected text itself contains markers. They differ by
    // form, so the text is expanded here instead of standing in the table.
    if (c.method)
        EXPECT_EQ(method, wxString::FromUTF8(c.method));
    else
        EXPECT_EQ(method, wxString::FromUTF8(Expand(form, "{B:HEAD}\n{B:GLOBAL} not a block\n")));
    const auto unclaimed = keeper->UnclaimedMethodBlocks();
    // Stops the test on a wrong count, since unclaimed[0] below would otherwise read past the end
    // of an empty list.
    ASSERT_EQ(unclaimed.size(), c.unclaimed);
    if (c.unclaimed) {
        EXPECT_EQ(unclaimed[0].body, wxString::FromUTF8(c.unclaimedBody));
        EXPECT_EQ(unclaimed[0].hasSignature, c.unclaimedSignature != nullptr);
        if (c.unclaimedSignature) {
            EXPECT_EQ(unclaimed[0].signature, c.unclaimedSignature);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeeperReadRules, ::testing::Combine(::testing::ValuesIn(kForms), ::testing::ValuesIn(kReadCases)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
    });

class KeeperForms : public ::testing::TestWithParam<Form>
{
};

// Indentation, blank lines and trailing blanks all survive. The line feed after the begin marker
// belongs to the marker line, while the one before the end marker belongs to the text.
TEST_P(KeeperForms, HeadBlockTextIsEverythingBetweenTheMarkerLines)
{
    const Form& form = GetParam();
    auto keeper = form.make();
    ASSERT_TRUE(form.parse(*keeper, Expand(form, "{B:HEAD}\n  line one\n\n  two  \n{E:HEAD}\n")));
    EXPECT_EQ(form.headText(*keeper), "  line one\n\n  two  \n");
}

TEST_P(KeeperForms, BytesOfAnyEncodingAndCrLfComeBackExactly)
{
    const Form& form = GetParam();
    // Mixes bytes that are not valid UTF-8 with a valid pair, and CRLF line ends with one bare
    // line feed. The bare one must come back bare, so an encoder that turned every line end into
    // CRLF would fail here. The percent signs would show text being used as a format string.
    const std::string body = "\xE4\xF6\xFC latin-1 \xC3\xA9 utf-8 \xFF\xFE\r\nbare\nlf %s %d\r\n";
    const std::string file =
        Expand(form, "int f()\r\n{B:METHOD} kv:1\r\n" + body + "{E:METHOD}\r\n");
    auto keeper = form.make();
    ASSERT_TRUE(form.parse(*keeper, file));
    EXPECT_TRUE(keeper->UsesCrLf());
    const wxString kept = form.takeMethod(*keeper, "kv:1");
    EXPECT_EQ(EncodeSourceText(kept, true), body);
}

TEST(KeeperFiles, MissingOrUnreadableFileFails)
{
    kvtest::TempDir dir;
    AX_CppSourceData cpp;
    AX_CSourceData c;
    AX_JavaSourceData java;
    // The second path is a directory, which some platforms open like a file and refuse only on
    // reading. It must count as a failure, not as an empty file without blocks.
    for (const wxString& path : {dir.File("missing"), dir.Path()}) {
        EXPECT_FALSE(cpp.ReadImplementation(path)) << path;
        EXPECT_FALSE(cpp.ReadHeader(path)) << path;
        EXPECT_FALSE(c.ReadImplementation(path)) << path;
        EXPECT_FALSE(java.ReadFile(path)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, KeeperForms, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.label); });

// --- header key lines and class blocks ---

TEST(CppHeaderKeeper, KeyLinesGiveTheDeclarationBelowAndCanBeClaimed)
{
    // The blanks and the carriage return after "kv:2" must not become part of the key. The
    // signature keeps its indentation but loses its line end.
    AX_CppSourceData keeper;
    ASSERT_TRUE(keeper.ParseHeader("   // METHOD=kv:1\n   void f();\n   // METHOD=kv:2  \r\n"
                                   "   int g() const;\r\n"));
    // Called only for its effect: it claims kv:1, so that just kv:2 is left below.
    keeper.TakeHeaderMethod("kv:1");
    const auto left = keeper.UnclaimedKeyLines();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].key, "kv:2");
    EXPECT_EQ(left[0].signature, "   int g() const;");
}

// The declaration is the line below the key, and here there can be none.
TEST(CppHeaderKeeper, KeyLineWithoutLineFeedMakesTheStructureInvalid)
{
    AX_CppSourceData keeper;
    EXPECT_FALSE(keeper.ParseHeader("class A {\n// METHOD=kv:1"));
}

// If keys inside user blocks counted, kv:9 would be reported as a lost method although it is only
// text the user wrote.
TEST(CppHeaderKeeper, KeyLinesInsideUserBlocksAreTheUsersText)
{
    AX_CppSourceData keeper;
    ASSERT_TRUE(keeper.ParseHeader("//#UBLK-BEG-HEADERH\n// METHOD=kv:9\nvoid x();\n"
                                   "//#UBLK-END-HEADERH\n"));
    EXPECT_TRUE(keeper.UnclaimedKeyLines().empty());
    EXPECT_EQ(keeper.GetHeaderH(), "// METHOD=kv:9\nvoid x();\n");
}

TEST(CppHeaderKeeper, ClassBlocksByUuidAndUnclaimedOnesWithText)
{
    AX_CppSourceData keeper;
    ASSERT_TRUE(keeper.ParseHeader("   //#UBLK-BEG-CLASSDEF kv:1\n   int mine;\n   //#UBLK-END-CLASSDEF\n"
                                   "   //#UBLK-BEG-CLASSMEMB kv:1\n   //#UBLK-END-CLASSMEMB\n"
                                   "   //#UBLK-BEG-CLASSDEF kv:7\n   int gone;\n   //#UBLK-END-CLASSDEF\n"
                                   "   //#UBLK-BEG-CLASSMEMB kv:7\n      \n   //#UBLK-END-CLASSMEMB\n"));
    // The text runs up to the end marker itself, so the marker's three blanks of indentation close
    // it. Asking for a block also claims it, which is why both kv:1 blocks are fetched before
    // UnclaimedClassBlocks is called.
    EXPECT_EQ(keeper.GetClassDefBlock("kv:1"), "   int mine;\n   ");
    EXPECT_EQ(keeper.GetClassMembersBlock("kv:1"), "   ");
    const auto left = keeper.UnclaimedClassBlocks();
    ASSERT_EQ(left.size(), 1u);  // the blank CLASSMEMB of kv:7 holds nothing
    EXPECT_EQ(left[0].key, "kv:7");
    EXPECT_EQ(left[0].body, "   int gone;\n   ");
}

TEST(CHeaderKeeper, CommentKeyLinesAndClassBlockKeys)
{
    AX_CSourceData keeper;
    // In C the key of a class block stands in a comment of its own behind the marker, and the
    // comment signs must not end up in the key. The end marker is not indented here, so the text
    // ends at its line feed.
    ASSERT_TRUE(keeper.ParseHeader("/*#UBLK-BEG-CLASSDEF*/ /* kv:3 */\nint module;\n/*#UBLK-END-CLASSDEF*/\n"
                                   "/* METHOD=kv:4 */\nvoid io_open(void);\n"));
    EXPECT_EQ(keeper.GetClassDefBlock("kv:3"), "int module;\n");
    const auto left = keeper.UnclaimedKeyLines();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].key, "kv:4");
    EXPECT_EQ(left[0].signature, "void io_open(void);");
}

TEST(SourceBytes, DecodingAndEncodingGiveBackEveryByteSequence)
{
    std::string all;
    // Includes the zero byte and high bytes in an order that is not valid UTF-8, so neither a stop
    // at zero nor a replacement character goes unnoticed.
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // A lax decoder would read C0 80 as character 0 and write it back as one byte. Each sequence
    // here has to be kept byte by byte instead, including E2 82, which lacks its third byte.
    all += "\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82";  // overlong, surrogate, too big, cut
    EXPECT_EQ(EncodeSourceText(DecodeSourceBytes(all), false), all);
}

} // namespace
