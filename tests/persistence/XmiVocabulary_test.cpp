/*
 * Checks the conversions between the model's integer codes and the words of XMI files, in both
 * directions and under the version strings that change the words. Rows of the parameterised suites
 * pass through small dispatchers or straight into the function under test, so a new case is
 * usually one more row. Plain tests cover what a row cannot express: words that are read but not
 * written, texts with zero or wide characters, and length limits. The closing test holds the UTF-8
 * byte readers to the results of the text readers. NativeXmiMode outlives a single test, so a test
 * that changes it has to put it back.
 */
#include "persistence/XmiVocabulary.h"

#include "persistence/XmlText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// One code <-> text conversion pair: format gives `text`, parse of `text` gives
// `parsed` (which may differ where several codes share one text).
struct CodeCase
{
    // Key that selects the function pair in Format and Parse; it has to match one of their
    // literals exactly.
    const char* table;
    int code;
    // Empty in the rows whose functions take no version; Format and Parse do not pass it on there.
    const char* version;
    const char* text;
    int parsed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CodeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* out)
{
    *out << c.table << "(" << c.code << ", " << c.version << ") = \"" << c.text << "\"";
}

// Runs the writer that the row names. The tables differ in whether a version goes along:
// concurrency, direction, pseudostate, action, language and line are written from the code alone.
wxString Format(const CodeCase& c)
{
    const wxString table = c.table;
    if (table == "visibility")
        return FormatXmiVisibility(c.code, c.version);
    if (table == "aggregation")
        return FormatXmiAggregation(c.code, c.version);
    if (table == "changeability")
        return FormatXmiChangeability(c.code, c.version);
    if (table == "concurrency")
        return FormatXmiConcurrency(c.code);
    if (table == "direction")
        return FormatXmiDirection(c.code);
    if (table == "pseudostate")
        return FormatXmiPseudoStateKind(c.code);
    if (table == "controlnode")
        return FormatXmiControlNodeKind(c.code, c.version);
    if (table == "action")
        return FormatXmiActionKind(c.code);
    if (table == "language")
        return FormatXmiCodeLanguage(c.code);
    if (table == "line")
        return LineKindToRsType(c.code);
    // No row expects this text, so a misspelt table name fails the comparison instead of passing
    // unnoticed.
    return "?";
}

// Counterpart of Format with the same keys; a table added to one has to be added to the other, or
// its rows fail on the fallback value.
int Parse(const CodeCase& c)
{
    const wxString table = c.table;
    if (table == "visibility")
        return ParseXmiVisibility(c.text, c.version);
    if (table == "aggregation")
        return ParseXmiAggregation(c.text, c.version);
    if (table == "changeability")
        return ParseXmiChangeability(c.text, c.version);
    if (table == "concurrency")
        return ParseXmiConcurrency(c.text);
    if (table == "direction")
        return ParseXmiDirection(c.text);
    if (table == "pseudostate")
        return ParseXmiPseudoStateKind(c.text);
    if (table == "controlnode")
        return ParseXmiControlNodeKind(c.text, c.version);
    if (table == "action")
        return ParseXmiActionKind(c.text);
    if (table == "language")
        return ParseXmiCodeLanguage(c.text);
    if (table == "line")
        return RsTypeToLineKind(c.text);
    // Outside the codes that the rows expect, for the same reason as the question mark in Format.
    // Zero would not do, because it is a valid result in many rows.
    return -99;
}

// Makes each row a test of its own, so one failing conversion does not hide the others.
class CodeTable : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CodeTable, FormatsAndParses)
{
    const CodeCase c = GetParam();
    EXPECT_EQ(Format(c), wxString(c.text));
    // Reads the row's text and not the result of Format, so a wrong writer cannot disguise a wrong
    // reader or the reverse.
    EXPECT_EQ(Parse(c), c.parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Vocabularies, CodeTable,
    ::testing::Values(
        CodeCase{"visibility", 1, "2.1", "public", 1}, CodeCase{"visibility", 2, "2.1", "protected", 2},
        CodeCase{"visibility", 3, "2.1", "private", 3}, CodeCase{"visibility", 4, "2.1", "", 4},
        CodeCase{"visibility", 0, "2.1", "", 4}, CodeCase{"visibility", 3, "1.0", "public", 1},
        CodeCase{"aggregation", 1, "2.1", "shared", 1}, CodeCase{"aggregation", 1, "1.0", "aggregate", 1},
        CodeCase{"aggregation", 2, "1.2", "composite", 2}, CodeCase{"aggregation", 0, "2.1", "", 0},
        CodeCase{"changeability", 0, "1.0", "changeable", 0}, CodeCase{"changeability", 0, "1.2", "none", 0},
        CodeCase{"changeability", 1, "1.2", "frozen", 1}, CodeCase{"changeability", 2, "1.2", "addOnly", 2},
        CodeCase{"changeability", 3, "1.2", "removeOnly", 3}, CodeCase{"changeability", 3, "1.0", "frozen", 1},
        CodeCase{"changeability", 7, "1.2", "none", 0},
        CodeCase{"concurrency", 0, "", "sequential", 0}, CodeCase{"concurrency", 1, "", "guarded", 1},
        CodeCase{"concurrency", 2, "", "concurrent", 2}, CodeCase{"concurrency", 9, "", "sequential", 0},
        CodeCase{"direction", 0, "", "in", 0}, CodeCase{"direction", 1, "", "inout", 1},
        CodeCase{"direction", 2, "", "out", 2}, CodeCase{"direction", 3, "", "return", 3},
        CodeCase{"pseudostate", 0, "", "initial", 0}, CodeCase{"pseudostate", 1, "", "shallowHistory", 1},
        CodeCase{"pseudostate", 2, "", "deepHistory", 2}, CodeCase{"pseudostate", 3, "", "initial", 0},
        CodeCase{"pseudostate", 5, "", "choice", 5}, CodeCase{"pseudostate", 6, "", "final", 6},
        CodeCase{"pseudostate", 7, "", "junction", 7}, CodeCase{"pseudostate", 8, "", "terminate", 8},
        CodeCase{"pseudostate", 9, "", "entryPoint", 9}, CodeCase{"pseudostate", 10, "", "exitPoint", 10},
        CodeCase{"controlnode", 0, "2.1", "uml:DecisionNode", 0}, CodeCase{"controlnode", 1, "2.1", "uml:ForkNode", 1},
        CodeCase{"controlnode", 2, "2.1", "uml:InitialNode", 2},
        CodeCase{"controlnode", 3, "2.1", "uml:ActivityFinalNode", 3},
        CodeCase{"controlnode", 4, "2.1", "uml:FlowFinalNode", 4}, CodeCase{"controlnode", 5, "2.1", "uml:ObjectNode", 5},
        CodeCase{"controlnode", 9, "2.1", "uml:InitialNode", 2}, CodeCase{"controlnode", 0, "1.2", "decision", 0},
        CodeCase{"controlnode", 3, "1.2", "actifinal", 3}, CodeCase{"controlnode", 4, "1.2", "flowfinal", 4},
        CodeCase{"controlnode", 5, "1.2", "initial", 2},
        CodeCase{"action", 0, "", "undefined", 0}, CodeCase{"action", 2, "", "acceptTimeEvent", 2},
        CodeCase{"action", 6, "", "callOperation", 6}, CodeCase{"action", 7, "", "raiseException", 7},
        CodeCase{"action", 12, "", "undefined", 0},
        CodeCase{"language", 1, "", "cpp", 1}, CodeCase{"language", 3, "", "csharp", 3},
        CodeCase{"language", 5, "", "vb", 5}, CodeCase{"language", 0, "", "", 0},
        CodeCase{"line", 1, "", "RSNotelink", 1}, CodeCase{"line", 6, "", "RSGeneralization", 6},
        CodeCase{"line", 12, "", "RSDestroyMessage", 12}, CodeCase{"line", 16, "", "RSCommPath", 16},
        CodeCase{"line", 18, "", "RSObjectFlow", 18}, CodeCase{"line", 4, "", "RSUnknown", 0}));

// A text for a reader alone; there is no code to write, since writing the expected code may give a
// different word.
struct TextCase
{
    const char* text;
    int expected;
};

TEST(XmiVocabulary, TextsOnlyOneWayRead)
{
    // Texts the readers accept besides what the writers write.
    const TextCase pseudo[] = {{"join", 7}, {"fork", 7}, {"branch", 7}, {"Initial", 0}, {"?", 0}};
    // The first three words merge into code 7, which is written as "junction", so they do not
    // survive a round trip. Unknown words give 0, which is also the code of "initial".
    for (const TextCase& c : pseudo)
        EXPECT_EQ(ParseXmiPseudoStateKind(c.text), c.expected) << c.text;
    EXPECT_EQ(ParseXmiVisibility("package", "2.1"), 4);
    // Matching is case-sensitive, and an unknown word gives 0 while an empty text gives 4.
    EXPECT_EQ(ParseXmiVisibility("Public", "2.1"), 0);
    // The word for code 1 depends on the version: "shared" in 2.1 and "aggregate" in 1.0. Each is
    // unknown to the other version and reads as 0.
    EXPECT_EQ(ParseXmiAggregation("aggregate", "2.1"), 0);
    EXPECT_EQ(ParseXmiAggregation("shared", "1.0"), 0);
    // In 2.1 the reader takes a boolean word, where the 1.x versions use names such as "frozen";
    // neither form is accepted under the other version.
    EXPECT_EQ(ParseXmiChangeability("true", "2.1"), 1);
    EXPECT_EQ(ParseXmiChangeability("frozen", "2.1"), 0);
    EXPECT_EQ(ParseXmiChangeability("true", "1.2"), 0);
    // The fallback here is 2, the initial node, and not 0, which would mean a decision node.
    EXPECT_EQ(ParseXmiControlNodeKind("uml:Unknown", "2.1"), 2);
    EXPECT_EQ(ParseXmiControlNodeKind("uml:ForkNode", "1.2"), 2);
    // Code 16 has two names, one for each state of NativeXmiMode, and both lead back to 16.
    EXPECT_EQ(RsTypeToLineKind("RSConnector"), 16);
    EXPECT_EQ(RsTypeToLineKind("rsLink"), 0);
}

// A code is read only from its whole text: a text that starts or ends like a
// table's text, carries a character beyond ASCII or a zero character gives
// the fallback.
TEST(XmiVocabulary, CodesAreReadFromWholeTextsOnly)
{
    // The explicit length keeps the zero character in the text. Without it the text would end at
    // the zero, become plain "c" and read as 4.
    const wxString nul("c\0", 2);
    // The character 0x100 + 'c' has the same low byte as 'c', so a reader that narrows characters
    // to bytes before comparing would wrongly give 4 instead of 0.
    const struct
    {
        // Held as wxString because a C string could carry neither the embedded zero nor the wide
        // character.
        wxString text;
        int language;
    } cases[] = {{"c", 4},          {"cpp", 1},         {"cp", 0},   {"cppx", 0},
                 {"C", 0},          {nul, 0},           {"", 0},     {wxString::FromUTF8("c\xC3\xA9"), 0},
                 {wxString(wxUniChar(0x100 + 'c')), 0}, {"vb", 5},   {"vbs", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseXmiCodeLanguage(c.text), c.language) << c.text;
    EXPECT_EQ(RsTypeToLineKind("RSLink"), 14);
    // One letter short of "RSLink", so a comparison by prefix would show up here.
    EXPECT_EQ(RsTypeToLineKind("RSLin"), 0);
    EXPECT_EQ(ViewCodeToSymbolKind("VClassX"), 0);
    EXPECT_EQ(SymbolKindName(40), "Artifact");
}

TEST(XmiVocabulary, BooleansAndScope)
{
    EXPECT_EQ(FormatXmiBool(true), "true");
    EXPECT_EQ(FormatXmiBool(false), "false");
    // FormatXmiTrue and FormatXmiFalse write just one of the two values and give an empty text for
    // the other, which suits attributes that are left out when they hold their default.
    EXPECT_EQ(FormatXmiTrue(true), "true");
    EXPECT_EQ(FormatXmiTrue(false), "");
    EXPECT_EQ(FormatXmiFalse(false), "false");
    EXPECT_EQ(FormatXmiFalse(true), "");
    EXPECT_TRUE(ParseXmiBool("true"));
    EXPECT_FALSE(ParseXmiBool(""));
    EXPECT_FALSE(ParseXmiBool("TRUE"));
    // Empty text counts as true here, matching what FormatXmiFalse gives for true. Any other text
    // has to be "true" itself, so "yes" is false and does not take the default.
    EXPECT_TRUE(ParseXmiBoolDefaultTrue(""));
    EXPECT_TRUE(ParseXmiBoolDefaultTrue("true"));
    EXPECT_FALSE(ParseXmiBoolDefaultTrue("yes"));
    // The accepted words change with the version: 2.1 takes "true", while the 1.x versions take
    // "classifier" or "static".
    EXPECT_TRUE(ParseXmiOwnerScope("true", "2.1"));
    EXPECT_FALSE(ParseXmiOwnerScope("classifier", "2.1"));
    EXPECT_TRUE(ParseXmiOwnerScope("classifier", "1.2"));
    EXPECT_TRUE(ParseXmiOwnerScope("static", "1.1"));
    EXPECT_FALSE(ParseXmiOwnerScope("instance", "1.2"));
    // The writer has no version parameter and gives the 1.x words.
    EXPECT_EQ(FormatXmiOwnerScope(true), "classifier");
    EXPECT_EQ(FormatXmiOwnerScope(false), "instance");
    EXPECT_TRUE(ParseXmiOrdering("ordered"));
    EXPECT_TRUE(ParseXmiOrdering("sorted"));
    EXPECT_FALSE(ParseXmiOrdering("unordered"));
}

TEST(XmiVocabulary, CommunicationPathIsAConnectorInExports)
{
    // Switches the shared mode off for the next two checks. They are EXPECT and not ASSERT, so a
    // failure still reaches the line that switches it back on, which the line rows of CodeTable
    // rely on.
    NativeXmiMode = false;
    EXPECT_EQ(LineKindToRsType(16), "RSConnector");
    EXPECT_EQ(LineKindToRsType(14), "RSLink");
    NativeXmiMode = true;
    EXPECT_EQ(LineKindToRsType(16), "RSCommPath");
}

struct NameCase
{
    const char* in;
    const char* out;
};

TEST(XmiVocabulary, ViewCodesAndPrefixes)
{
    // The code is "V" plus the name without "AX_" and without its last five characters. The tail
    // is cut by length and not compared with "Shape": "AX_ClassBox" leaves "ClassBox", then "Cla",
    // giving "VCla". A name with nothing left between the two, or with another prefix, gives
    // "VUnknown".
    const NameCase toCode[] = {{"AX_ClassShape", "VClass"}, {"AX_NoteShape", "VNote"},
                               {"AX_Shape", "VUnknown"}, {"XX_ClassShape", "VUnknown"},
                               {"AX_ClassBox", "VCla"}};
    for (const NameCase& c : toCode)
        EXPECT_EQ(ShapeClassToViewCode(c.in), c.out) << c.in;
    // The way back swaps the leading "V" for "AX_" and appends "Shape". A bare "V" therefore gives
    // "AX_Shape", which does not convert back to "V" but to "VUnknown".
    const NameCase toClass[] = {{"VClass", "AX_ClassShape"}, {"", "AX_UnknownShape"},
                                {"Class", "AX_UnknownShape"}, {"V", "AX_Shape"}};
    for (const NameCase& c : toClass)
        EXPECT_EQ(ViewCodeToShapeClass(c.in), c.out) << c.in;
    EXPECT_EQ(ViewCodeToSymbolKind("VState"), 11);
    EXPECT_EQ(ViewCodeToSymbolKind("VArtifact"), 40);
    // A view code can be valid and still have no symbol kind; 0 stands for that as well as for
    // unknown codes.
    EXPECT_EQ(ViewCodeToSymbolKind("VNote"), 0);
    EXPECT_EQ(StripUmlPrefix("UML:Class"), "Class");
    // The prefix is matched with its case and its colon, so lower-case "uml:" stays, as the 2.1
    // type names need it.
    EXPECT_EQ(StripUmlPrefix("uml:Class"), "uml:Class");
    EXPECT_EQ(StripUmlPrefix("UML"), "UML");
}

// The bounds are compared only when ok is true; rows that expect a refusal leave them empty.
struct MultiplicityCase
{
    const char* text;
    bool ok;
    const char* lower;
    const char* upper;
};

void PrintTo(const MultiplicityCase& c, std::ostream* out)
{
    *out << "\"" << c.text << "\"";
}

class Multiplicity : public ::testing::TestWithParam<MultiplicityCase> {};

TEST_P(Multiplicity, SplitsIntoBounds)
{
    const MultiplicityCase c = GetParam();
    // Both start with a text that no row expects, so a successful parse that forgets to set one of
    // them fails the comparison.
    wxString lower = "untouched";
    wxString upper = "untouched";
    ASSERT_EQ(ParseXmiMultiplicity(c.text, lower, upper), c.ok);
    if (c.ok) {
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
}

// The split is at the first "..", so "0..1..2" gives "0" and "1..2". Outer blanks are dropped, and
// "n" or "N" becomes "*". A single number serves as both bounds, but a lone "*" means 0 to "*". A
// text with either side missing is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, Multiplicity,
    ::testing::Values(MultiplicityCase{"0..*", true, "0", "*"}, MultiplicityCase{"1..n", true, "1", "*"},
                      MultiplicityCase{" 1..* ", true, "1", "*"}, MultiplicityCase{"N..2", true, "*", "2"},
                      MultiplicityCase{"1", true, "1", "1"}, MultiplicityCase{"5", true, "5", "5"},
                      MultiplicityCase{"*", true, "0", "*"}, MultiplicityCase{"n", true, "0", "*"},
                      MultiplicityCase{"", false, "", ""}, MultiplicityCase{"   ", false, "", ""},
                      MultiplicityCase{"1..", false, "", ""}, MultiplicityCase{"..3", false, "", ""},
                      MultiplicityCase{"0..1..2", true, "0", "1..2"}));

TEST(XmiVocabulary, MultiplicityLongerThan128IsNotSplit)
{
    wxString lower;
    wxString upper;
    // Three characters plus 126 nines make 129, one over the limit. Cutting the same text to 128
    // makes it acceptable, so length alone decides the result.
    const wxString text = "1.." + wxString('9', 126);
    ASSERT_EQ(text.length(), 129u);
    EXPECT_FALSE(ParseXmiMultiplicity(text, lower, upper));
    EXPECT_TRUE(ParseXmiMultiplicity(text.Left(128), lower, upper));
}

} // namespace

namespace {

struct KindNameCase
{
    int kind;
    const char* name;
};

class SymbolKindNames : public ::testing::TestWithParam<KindNameCase> {};

TEST_P(SymbolKindNames, NameTheKindOrUnknown)
{
    EXPECT_EQ(SymbolKindName(GetParam().kind), GetParam().name);
}

// Unused numbers occur between named kinds as well as at the ends: 13, 21 and 28 give "Unknown"
// just as 0 and 41 do.
INSTANTIATE_TEST_SUITE_P(Cases, SymbolKindNames,
                         ::testing::Values(KindNameCase{4, "Class"}, KindNameCase{1, "Actor"},
                                           KindNameCase{2, "Use case"}, KindNameCase{40, "Artifact"},
                                           KindNameCase{18, "Node"}, KindNameCase{13, "Unknown"},
                                           KindNameCase{21, "Unknown"}, KindNameCase{28, "Unknown"},
                                           KindNameCase{0, "Unknown"}, KindNameCase{41, "Unknown"}));

// The kind is given by its display name, with the spelling that SymbolKindName returns, such as
// "Use case" with a blank.
struct IconCase
{
    const char* kind;
    const char* stereotype;
    bool icon;
};

class StereotypeIcons : public ::testing::TestWithParam<IconCase> {};

TEST_P(StereotypeIcons, FollowKindAndStereotype)
{
    EXPECT_EQ(CanDrawAsIcon(GetParam().kind, GetParam().stereotype), GetParam().icon);
}

// Only for "Class" do these rows turn on the stereotype, and its case matters: "entity" gives an
// icon, "Boundary" does not. Object, Actor and Use case have one even with an empty or unknown
// stereotype, while Package has none even with "actor".
INSTANTIATE_TEST_SUITE_P(Cases, StereotypeIcons,
                         ::testing::Values(IconCase{"Class", "actor", true}, IconCase{"Class", "entity", true},
                                           IconCase{"Class", "Boundary", false}, IconCase{"Class", "", false},
                                           IconCase{"Object", "", true}, IconCase{"Actor", "", true},
                                           IconCase{"Use case", "x", true}, IconCase{"Package", "actor", false},
                                           IconCase{"State", "", false}, IconCase{"Unknown", "interface", false}));

// The byte forms of the word readers give what the text forms give for the
// text those bytes decode to, and for the bytes a text encodes to: every word
// of the vocabulary, near misses, characters of the Latin-1 range and beyond,
// bytes that are no UTF-8, an embedded zero and the empty word.
TEST(XmiVocabulary, ByteFormsReadWordsAsTheirTexts)
{
    // The entries with a zero character need their explicit length. "true" followed by a zero is a
    // near miss that would pass for "true" if a reader stopped at the zero.
    const std::string words[] = {
        "true", "false", "TRUE", "tru", "truee", " true", "public", "protected", "private", "package",
        "Public", "shared", "aggregate", "composite", "classifier", "static", "guarded", "concurrent",
        "sequential", "frozen", "addOnly", "removeOnly", "changeable", "in", "inout", "out", "return",
        "caf\xC3\xA9", "tru\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80", "tru\xE9", "\xC3",
        "\xFF\xFE", "\xED\xA0\x80", std::string("true\0", 5), std::string("\0", 1), ""};
    const std::string versions[] = {"2.1", "1.0", "1.2"};
    // Compares the two forms with each other and not with fixed codes, so an error common to both
    // would pass here; the spot checks at the end tie the words to actual codes.
    auto check = [&](std::string_view bytes, const wxString& text) {
        EXPECT_EQ(ParseXmiBoolUtf8(bytes), ParseXmiBool(text)) << bytes;
        EXPECT_EQ(ParseXmiConcurrencyUtf8(bytes), ParseXmiConcurrency(text)) << bytes;
        EXPECT_EQ(ParseXmiDirectionUtf8(bytes), ParseXmiDirection(text)) << bytes;
        for (const std::string& version : versions) {
            const wxString versionText = wxString::FromUTF8(version);
            EXPECT_EQ(ParseXmiVisibilityUtf8(bytes, version), ParseXmiVisibility(text, versionText))
                << bytes << " " << version;
            EXPECT_EQ(ParseXmiAggregationUtf8(bytes, version), ParseXmiAggregation(text, versionText))
                << bytes << " " << version;
            EXPECT_EQ(ParseXmiOwnerScopeUtf8(bytes, version), ParseXmiOwnerScope(text, versionText))
                << bytes << " " << version;
            EXPECT_EQ(ParseXmiChangeabilityUtf8(bytes, version), ParseXmiChangeability(text, versionText))
                << bytes << " " << version;
        }
    };
    // Each word is tried twice: as it stands against its decoded text, then with the bytes encoded
    // again from that text. The two inputs can differ when the word is not valid UTF-8, such as a
    // lone "\xC3".
    for (const std::string& word : words) {
        const wxString text = Utf8ToLatin1(word);
        check(word, text);
        check(Latin1ToUtf8(text), text);
    }
    // A text no file holds: a lone surrogate value next to a word.
    const wxString surrogate = wxString(L"true") + wxString(wxUniChar(0xD800));
    // Starts from a text, so only the encoding direction is tried. The readers must not take the
    // leading "true" for the whole word.
    check(Latin1ToUtf8(surrogate), surrogate);
    // Spot checks that the words mean what the tables say.
    EXPECT_TRUE(ParseXmiBoolUtf8("true"));
    // An empty word is a value of its own and gives 4, unlike an unknown word, which gives 0.
    EXPECT_EQ(ParseXmiVisibilityUtf8("", "2.1"), 4);
    EXPECT_EQ(ParseXmiVisibilityUtf8("private", "2.1"), 3);
    EXPECT_EQ(ParseXmiAggregationUtf8("shared", "2.1"), 1);
    EXPECT_EQ(ParseXmiDirectionUtf8("return"), 3);
    EXPECT_EQ(ParseXmiChangeabilityUtf8("true", "2.1"), 1);
}

}  // namespace
