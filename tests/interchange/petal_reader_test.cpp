/*
 * Checks the petal reader through a builder that records what it is told. Texts go in through
 * Read, and the recorded calls show which objects started, which properties and points they
 * received, and whether they were finished into their owner or discarded. Elements are numbered as
 * they are made, with Target#0 as the outermost owner, so an object that makes no element uses no
 * number. Further tests cover coordinate scaling, the log and its cap, the nesting limit, and a
 * second text read in the middle of the first.
 */
#include "interchange/AX_PetalReader.h"
#include "RecordingPetalBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <utility>

namespace {

using kvtest::RecordingPetalBuilder;

// A petal text, the calls it must cause and, through the defaulted fields, the failures the
// builder is told to produce.
struct ItemCase
{
    const char* name;
    std::string text;
    const char* calls;  // UTF-8, one call a line
    // Expected result of Read.
    bool ok = true;
    // The complete expected log, so an empty text also demands that nothing was logged.
    const char* log = "";
    // Property the builder refuses to set; empty for none.
    const char* failingProperty = "";
    // Object type whose finish the builder reports as failed; empty for none.
    const char* failingFinish = "";
    // Object type for which the builder makes an element although it normally makes none, as with
    // Petal.
    const char* extraElement = "";
    // False lets the builder behave as if there were no model to fill.
    bool hasModel = true;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class PetalItems : public ::testing::TestWithParam<ItemCase> {};

// The builder is set up completely before Read, as its answers steer how the reader goes on.
TEST_P(PetalItems, HandsObjectsPropertiesAndPointsToTheBuilder)
{
    const ItemCase& c = GetParam();
    RecordingPetalBuilder builder;
    builder.m_failingProperty = c.failingProperty;
    builder.m_failingFinish = c.failingFinish;
    // An empty text stands for no extra type and must not enter the set.
    if (*c.extraElement)
        builder.m_extraElements.insert(c.extraElement);
    builder.m_hasModel = c.hasModel;

    EXPECT_EQ(builder.Read(c.text), c.ok);
    EXPECT_EQ(builder.Joined(), wxString::FromUTF8(c.calls));
    EXPECT_EQ(builder.Reader().Log(), c.log);
    // The owners must be unwound on failure as well, or a later text would attach its objects to a
    // leftover element.
    EXPECT_EQ(builder.Reader().OwnerCount(), 0u);
}

// A value item is stored under its own type name: client_cardinality (value cardinality "0..n")
// sets cardinality. Design makes no element, so its properties are dropped, but the class inside
// it goes to the nearest enclosing element, Class#1. Unknown groups are skipped by matching
// parentheses, where a quoted one does not count. Documentation lines each end in CR LF; a blank
// line is kept if another marked line follows, and left out if it merely ends the block.
INSTANTIATE_TEST_SUITE_P(
    Objects, PetalItems,
    ::testing::Values(
        ItemCase{"ClassWithQuid", "(object Class \"A\"\n\tquid \"3A1\")",
                 "start Class \"A\"\nset Class#1 quid=3A1\nfinish Class#1 in Target#0\n"},
        ItemCase{"UnquotedWordIsFirstProperty", "(object Petal version 42)",
                 "start Petal \"\"\nset Petal#1 version=42\nfinish Petal#1 in Target#0\n", true, "", "", "",
                 "Petal"},
        ItemCase{"FurtherQuotedNamesAndReference",
                 "(object ClassView \"Class\" \"Logical View::A\" @7 quidu \"q\")",
                 "start ClassView \"Class\"\nset ClassView#1 quidu=q\nfinish ClassView#1 in Target#0\n"},
        ItemCase{"NameWithBlanksAndParentheses", "(object Class \"a (b) c\")",
                 "start Class \"a (b) c\"\nfinish Class#1 in Target#0\n"},
        ItemCase{"ValueItemNamedByItsType", "(object Role \"r\" client_cardinality (value cardinality \"0..n\"))",
                 "start Role \"r\"\nset Role#1 cardinality=0..n\nfinish Role#1 in Target#0\n"},
        ItemCase{"ObjectsInAList",
                 "(object Class_Category \"P\" logical_models (list unit_reference_list\n"
                 "  (object Class \"A\") (object Class \"B\")))",
                 "start Class_Category \"P\"\nstart Class \"A\"\nfinish Class#2 in Class_Category#1\n"
                 "start Class \"B\"\nfinish Class#3 in Class_Category#1\nfinish Class_Category#1 in Target#0\n"},
        ItemCase{"EmptyLists", "(object Class \"A\" a (list) b (list unit_reference_list) quid \"q\")",
                 "start Class \"A\"\nset Class#1 quid=q\nfinish Class#1 in Target#0\n"},
        ItemCase{"CompartmentListIgnored",
                 "(object Class \"A\" c (list Compartment \"x\" (a (b)) \"\" \"y\") quid \"q\")",
                 "start Class \"A\"\nset Class#1 quid=q\nfinish Class#1 in Target#0\n"},
        ItemCase{"UnknownItemSkippedWhole", "(object Class \"A\" origin (100 (2 3) \")\" 4) quid \"q\")",
                 "start Class \"A\"\nset Class#1 quid=q\nfinish Class#1 in Target#0\n"},
        ItemCase{"EmptyGroupSkipped", "(object Class \"A\" x () y ((1 2) 3) quid \"q\")",
                 "start Class \"A\"\nset Class#1 quid=q\nfinish Class#1 in Target#0\n"},
        ItemCase{"NestedObjectLeavesParentCurrent",
                 "(object Class \"A\" attrs (list x (object ClassAttribute \"x\" type \"int\")) quid \"q\")",
                 "start Class \"A\"\nstart ClassAttribute \"x\"\nset ClassAttribute#2 type=int\n"
                 "finish ClassAttribute#2 in Class#1\nset Class#1 quid=q\nfinish Class#1 in Target#0\n"},
        ItemCase{"ObjectThatMakesNothingDropsItsProperties",
                 "(object Class \"A\" p (object Design \"D\" name \"n\" v (value Text \"t\")\n"
                 " q (object Class \"B\")) r \"s\")",
                 "start Class \"A\"\nstart Design \"D\"\nstart Class \"B\"\nfinish Class#2 in Class#1\n"
                 "set Class#1 r=s\nfinish Class#1 in Target#0\n"},
        ItemCase{"StrayTopLevelTokensPassedOver", "stray ) , (object Class \"A\") more",
                 "start Class \"A\"\nfinish Class#1 in Target#0\n"},
        ItemCase{"NameWithoutValue", "(object Class \"A\" quid)", "start Class \"A\"\nfinish Class#1 in Target#0\n"},
        ItemCase{"QuotedParenthesisIsAValue", "(object Class \"A\" name \"(\" quid \")\")",
                 "start Class \"A\"\nset Class#1 name=(\nset Class#1 quid=)\nfinish Class#1 in Target#0\n"},
        ItemCase{"DocumentationBlock", "(object Class \"A\"\r\n documentation \r\n|one\r\n|two\r\n\r\n quid \"q\")",
                 "start Class \"A\"\nset Class#1 documentation=one\\r\\ntwo\\r\\n\nset Class#1 quid=q\n"
                 "finish Class#1 in Target#0\n"},
        // A paragraph break inside the text: the later properties still reach the object.
        ItemCase{"DocumentationWithBlankLine",
                 "(object Class \"A\"\r\n documentation \r\n|one\r\n\r\n|two ( x\r\n"
                 " quid \"q\"\r\n stereotype \"s\")",
                 "start Class \"A\"\nset Class#1 documentation=one\\r\\n\\r\\ntwo ( x\\r\\n\n"
                 "set Class#1 quid=q\nset Class#1 stereotype=s\nfinish Class#1 in Target#0\n"}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

// An ItemLabel inside a NoteView passes its properties and location to the view, but inside a
// ClassView they are dropped. A view can be referred to while it is still open, as Parent_View=@2
// shows. Coordinates are scaled by 0.38: 100 gives 38, 250 gives 95, and -7 gives -2.66, rounded
// to -3. When two views carry @1 the first keeps it, so client resolves to ClassView#2; the
// unknown @3 gives "?". The character set of the Petal object applies to the names after it.
INSTANTIATE_TEST_SUITE_P(
    Views, PetalItems,
    ::testing::Values(
        ItemCase{"LabelObjectWorksOnItsView",
                 "(object NoteView @2 label (object ItemLabel Parent_View @2 label \"text\") width 300)",
                 "start NoteView \"\"\nstart ItemLabel \"\"\n"
                 "set NoteView#1 [ItemLabel] Parent_View=@2 -> NoteView#1\nset NoteView#1 [ItemLabel] label=text\n"
                 "set NoteView#1 width=300\nfinish NoteView#1 in Target#0\n"},
        ItemCase{"OtherPairIsNoLabel",
                 "(object ClassView \"Class\" @1 label (object ItemLabel Parent_View @1 label \"A\") quidu \"q\")",
                 "start ClassView \"Class\"\nstart ItemLabel \"\"\nset ClassView#1 quidu=q\n"
                 "finish ClassView#1 in Target#0\n"},
        ItemCase{"StateMachineOfAStateIsALabel",
                 "(object State \"S\" statemachine (object State_Machine \"M\" quid \"m\"))",
                 "start State \"S\"\nstart State_Machine \"M\"\nset State#1 [State_Machine] quid=m\n"
                 "finish State#1 in Target#0\n"},
        ItemCase{"LocationScaled", "(object ClassView \"Class\" @1 location (100, 250))",
                 "start ClassView \"Class\"\npoint ClassView#1 location=38,95\nfinish ClassView#1 in Target#0\n"},
        ItemCase{"NegativeLocationRoundedToNearest", "(object ClassView \"Class\" @1 location (-7, 3))",
                 "start ClassView \"Class\"\npoint ClassView#1 location=-3,1\nfinish ClassView#1 in Target#0\n"},
        ItemCase{"LocationWithoutElementSkipped", "(object Design \"D\" location (100, 250))",
                 "start Design \"D\"\n"},
        ItemCase{"LabelLocationGoesToItsView", "(object NoteView @1 label (object ItemLabel location (100, 100)))",
                 "start NoteView \"\"\nstart ItemLabel \"\"\npoint NoteView#1 location=38,38\n"
                 "finish NoteView#1 in Target#0\n"},
        ItemCase{"ViewReferencesKeepTheFirstRecord",
                 "(object ClassDiagram \"Main\" items (list diagram_item_list\n"
                 " (object ClassView \"Class\" @1) (object ClassView \"Class\" @1)\n"
                 " (object InheritView \"\" @2 client @1 supplier @3)))",
                 "start ClassDiagram \"Main\"\ndiagram ClassDiagram#1\nstart ClassView \"Class\"\n"
                 "finish ClassView#2 in ClassDiagram#1\nstart ClassView \"Class\"\nfinish ClassView#3 in ClassDiagram#1\n"
                 "start InheritView \"\"\nset InheritView#4 client=@1 -> ClassView#2\n"
                 "set InheritView#4 supplier=@3 -> ?\nfinish InheritView#4 in ClassDiagram#1 points=\n"
                 "finish ClassDiagram#1 in Target#0\n"},
        ItemCase{"CollaborationNamedByReference",
                 "(object Mechanism @5 logical_models (list unit_reference_list))\n"
                 "(object InteractionDiagram \"S\" mechanism_ref @5)",
                 "start Mechanism \"\"\nfinish Mechanism#1 in Target#0\nstart InteractionDiagram \"S\"\n"
                 "diagram InteractionDiagram#2\nset InteractionDiagram#2 mechanism_ref=@5 -> Mechanism#1\n"
                 "finish InteractionDiagram#2 in Target#0\n"},
        ItemCase{"CharSetOfTheHeaderDecodesNames", "(object Petal version 47 charSet 134)\n(object Class \"\xd6\xd0\xce\xc4\")",
                 "start Petal \"\"\nstart Class \"\xe4\xb8\xad\xe6\x96\x87\"\nfinish Class#1 in Target#0\n"},
        ItemCase{"AnsiByDefault", "(object Class \"Caf\xe9\")",
                 "start Class \"Caf\xc3\xa9\"\nfinish Class#1 in Target#0\n"}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

// Text that ends inside an object still finishes the object but makes Read fail; the other syntax
// errors discard it. A refused property discards from the inside out, Class#2 before
// Class_Category#1, and quid "p" is no longer read. The log stays empty there, since the reader
// logs its own parse errors and not the builder's refusals. A failed finish stops before class B.
// The uuid in a message is the last quid read, empty if there was none yet.
INSTANTIATE_TEST_SUITE_P(
    Failures, PetalItems,
    ::testing::Values(
        ItemCase{"EndOfTextInsideObject", "(object Class \"A\"\n quid \"q\"",
                 "start Class \"A\"\nset Class#1 quid=q\nfinish Class#1 in Target#0\n", false,
                 "(E) Line: 2 -- Expected token ')' instead of '', last uuid: q"},
        ItemCase{"ListOfBareTexts", "(object Class \"A\" quid \"Q7\"\n x (list Foo\n \"a\"))",
                 "start Class \"A\"\nset Class#1 quid=Q7\ndiscard Class#1\n", false,
                 "(E) Line: 3 -- Cannot parse list: Foo, expect '(' or ')' instead of 'a', last uuid: Q7"},
        ItemCase{"PointPairWithoutClose", "(object InheritView \"\" @1 vertices (list Points (1, 2 3)))",
                 "start InheritView \"\"\ndiscard InheritView#1\n", false,
                 "(E) Line: 1 -- Cannot parse vertices: Point, expect '(' or ')' instead of '3', last uuid: "},
        ItemCase{"LocationWithoutClose", "(object ClassView \"C\" location (1, 2, 3))",
                 "start ClassView \"C\"\ndiscard ClassView#1\n", false,
                 "(E) Line: 1 -- Cannot parse location, expect ')' instead of ',', last uuid: "},
        ItemCase{"ParenthesisForPropertyName", "(object Class \"A\" (x))", "start Class \"A\"\ndiscard Class#1\n",
                 false, "(E) Line: 1 -- Expected property name instead of '(', last uuid: "},
        ItemCase{"FailedPropertyFailsEveryEnclosingObject",
                 "(object Class_Category \"P\" x (list l (object Class \"A\" bad \"1\" quid \"q\")) quid \"p\")",
                 "start Class_Category \"P\"\nstart Class \"A\"\nset Class#2 bad=1\ndiscard Class#2\n"
                 "discard Class_Category#1\n",
                 false, "", "bad"},
        ItemCase{"FailedFinishStopsTheDocument", "(object Class \"A\") (object Class \"B\")",
                 "start Class \"A\"\nfinish Class#1 in Target#0\n", false, "", "", "Class"},
        ItemCase{"NoModel", "(object Class \"A\")", "", false, "", "", "", "", false}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

// A text with point lists and the points its last line view must end up with.
struct PointsCase
{
    const char* name;
    std::string text;
    const char* points;  // of the line view that ends last
};

void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }

class PetalPoints : public ::testing::TestWithParam<PointsCase> {};

// The text must read without error, since points are only reported when a line view finishes.
TEST_P(PetalPoints, StoresScaledPointsInViewOrder)
{
    const PointsCase& c = GetParam();
    RecordingPetalBuilder builder;
    ASSERT_TRUE(builder.Read(c.text)) << builder.Reader().Log();
    // Stays empty if no line view finishes, and each later one replaces it, so the outermost view,
    // finishing last, is the one compared.
    wxString lastFinish;
    for (const wxString& call : builder.Calls()) {
        // Only line views have this part in their finish call; other calls are passed over.
        if (call.Contains(" points="))
            lastFinish = call.AfterFirst('=');
    }
    EXPECT_EQ(lastFinish, c.points);
}

// The first list of an association view is stored backwards: 100 and 200 scale to 38 and 76 and
// come out as (76,76)(38,38). A later list is appended in its own order, giving 114 and 152.
// Points of a role view count towards the association view around it, so they are reversed if they
// come first and appended otherwise. Other line views keep the written order. Points inside an
// object without an element are dropped, and points of an earlier view must not show up in the
// next one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PetalPoints,
    ::testing::Values(
        PointsCase{"RoleViewFirstListReversed",
                   "(object AssociationViewNew \"\" @1 roleview_list (list RoleViews\n"
                   " (object RoleView \"r\" @2 vertices (list Points (100,100) (200,200) (300,300)))))",
                   "(114,114)(76,76)(38,38)"},
        PointsCase{"AssociationViewSecondListAppended",
                   "(object AssociationViewNew \"\" @1 vertices (list Points (100,100) (200,200))\n"
                   " more (list Points (300, 300) (400, 400)))",
                   "(76,76)(38,38)(114,114)(152,152)"},
        PointsCase{"RoleViewAfterOwnPointsAppended",
                   "(object AssociationViewNew \"\" @1 vertices (list Points (100,100))\n"
                   " roleview_list (list RoleViews (object RoleView \"r\" vertices (list Points (200,200) (300,300)))))",
                   "(38,38)(76,76)(114,114)"},
        PointsCase{"OtherViewsInOrder", "(object InheritView \"\" @1 vertices (list Points (100,100) (200,-200)))",
                   "(38,38)(76,-76)"},
        PointsCase{"PointsWithoutElementDropped",
                   "(object InheritView \"\" @1 x (object Design \"\" v (list Points (100,100)))\n"
                   " vertices (list Points (200,200)))",
                   "(76,76)"},
        PointsCase{"LineViewWithoutReferenceStartsAfresh",
                   "(object ClassView \"\" v (list Points (100,100)))\n(object InheritView \"\" v (list Points (200,200)))",
                   "(76,76)"},
        PointsCase{"DiagramStartsAfresh",
                   "(object ClassView \"\" v (list Points (100,100)))\n"
                   "(object ClassDiagram \"D\" items (list l (object InheritView \"\" @1 v (list Points (200,200)))))",
                   "(76,76)"}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

// Rounding goes to the nearest number on both sides of zero: -5 gives -1.9 and so -2, -2631 gives
// -999.78 and so -1000. Leading blanks and a plus sign are accepted, reading stops at the first
// character that is no digit, and a text without digits gives 0. The int limits apply to the
// scaled result: limiting the input first would give about 816 million instead of INT_MAX.
TEST(PetalCoordinates, ScaleByPointThirtyEightRoundedToNearest)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"100", 38},    {"250", 95},        {"-7", -3},     {"3", 1},
        {" \t+50", 19}, {"12abc", 5},       {"abc", 0},     {"", 0},
        {"-", 0},       {"1000", 380},      {"-2631", -1000}, {"-5", -2},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AX_PetalReader::ScaleCoordinate(c.text), c.expected) << c.text;
}

// The flag chooses the mark, (E) for true and (W) for false. Lines are separated by a line break
// without one at the end, and before any text is read the line number is 1.
TEST(PetalLog, LinesCarryMarkLineAndLastQuidUntilTheCap)
{
    RecordingPetalBuilder builder;
    AX_PetalReader& reader = builder.Reader();
    reader.SetLastQuid("3A0B");
    reader.AddLogLine("first", false);
    reader.AddLogLine("second", true);
    EXPECT_EQ(reader.Log(), "(W) Line: 1 -- first, last uuid: 3A0B\n(E) Line: 1 -- second, last uuid: 3A0B");

    const wxString message(wxUniChar('m'), 100);
    // Ends only once the log has grown past the limit, so the cap must let the line that crosses
    // it in.
    while (reader.Log().length() <= AX_PetalReader::kLogLimit)
        reader.AddLogLine(message, true);
    const wxString capped = reader.Log();
    EXPECT_TRUE(capped.EndsWith("\n...")) << capped.Right(20);
    // The excess is at most that one line and the closing dots: 100 characters of message, about
    // 30 of mark, line number and uuid, and the dots stay below 200.
    EXPECT_LE(capped.length(), AX_PetalReader::kLogLimit + 200);
    // Once capped, the log takes neither errors nor warnings, and the dots are not repeated.
    reader.AddLogLine("later", true);
    reader.AddLogLine("later", false);
    EXPECT_EQ(reader.Log(), capped);
}

// The two documentation lines are read as a block, and their line ends must still count.
TEST(PetalLog, ErrorLineCountsLinesOfEarlierBlocksAndUnits)
{
    RecordingPetalBuilder builder;
    const std::string text = "(object Class \"A\"\n documentation\n|a\n|b\n quid \"q\"\n x (list Foo bar))";
    EXPECT_FALSE(builder.Read(text));
    EXPECT_EQ(builder.Reader().Log(),
              "(E) Line: 6 -- Cannot parse list: Foo, expect '(' or ')' instead of 'bar', last uuid: q");
}

// Tries the deepest allowed nesting, one level more, and a depth far beyond it that would use up
// the stack if the reader simply recursed.
TEST(PetalNesting, DeepNestingEndsWithAnErrorInsteadOfExhaustingTheStack)
{
    struct Case
    {
        int depth;
        bool ok;
    };
    const Case cases[] = {{AX_PetalReader::kMaxNesting, true}, {AX_PetalReader::kMaxNesting + 1, false},
                          {100000, false}};
    for (const Case& c : cases) {
        RecordingPetalBuilder builder;
        std::string text = "(object Class \"A\" x ";
        // Starts at 1 because the object itself is the first level. That makes c.depth opening
        // parentheses, matched by as many closing ones below.
        for (int i = 1; i < c.depth; ++i)
            text += "(list l ";
        text += std::string(c.depth, ')');
        EXPECT_EQ(builder.Read(text), c.ok) << c.depth;
        // A single line, although many open levels are left on the way out: the enclosing levels
        // must not log the failure again.
        const wxString expectedLog =
            c.ok ? wxString()
                 : wxString::Format("(E) Line: 1 -- Items nested deeper than %d levels, last uuid: ",
                                    AX_PetalReader::kMaxNesting);
        EXPECT_EQ(builder.Reader().Log(), expectedLog) << c.depth;
        // The class started before the limit was met, so on failure it has to be discarded and not
        // left half read.
        EXPECT_EQ(builder.Calls().back(), c.ok ? "finish Class#1 in Target#0" : "discard Class#1") << c.depth;
    }
}

// Complements the test of bare lists: here the levels are real objects, so a long chain of owners
// has to be kept and unwound.
TEST(PetalNesting, NestedObjectsWithinTheCapAttachInOrder)
{
    RecordingPetalBuilder builder;
    // A package takes two levels, the object and its list, so the text stays at least two levels
    // below the limit.
    const int depth = AX_PetalReader::kMaxNesting / 2 - 1;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "(object Class_Category \"P\" logical_models (list unit_reference_list ";
    text += std::string(2 * depth, ')');
    ASSERT_TRUE(builder.Read(text)) << builder.Reader().Log();
    // Inner packages finish first: the last call closes the outermost one, and the call before it
    // puts package 2 into package 1.
    EXPECT_EQ(builder.Calls().back(), "finish Class_Category#1 in Target#0");
    EXPECT_EQ(builder.Calls()[builder.Calls().size() - 2], "finish Class_Category#2 in Class_Category#1");
}

// A builder that reads a unit text while it finishes a package, as the Rose
// importer does with the unit files that packages name.
class UnitReadingBuilder : public RecordingPetalBuilder
{
public:
    // Text read once, when the next package finishes; empty means there is none.
    std::string m_unit;

    // The base call comes first, so the package's own finish is recorded before anything from the
    // unit. The unit is then read with the package as its target, and it is read even if the base
    // call failed; the result is true only if both succeed.
    bool FinishObject(MElement* element) override
    {
        const bool ok = RecordingPetalBuilder::FinishObject(element);
        // The type is taken from the call just recorded, so this check has to follow the base call
        // directly.
        if (!m_unit.empty() && Calls().back().StartsWith("finish Class_Category")) {
            // Emptied before reading, because a package inside the unit would enter this method
            // again and start the same text anew.
            const std::string unit = std::exchange(m_unit, std::string());
            return Reader().ReadDocument(unit, element) && ok;
        }
        return ok;
    }
};

// Both texts define @1 and name a character set, so anything that leaks from the unit into the
// outer text changes the calls recorded after it.
TEST(PetalDocuments, UnitReadInsideAnObjectKeepsItsOwnTextReferencesAndCharSet)
{
    UnitReadingBuilder builder;
    builder.m_unit = "(object Petal charSet 134)\n(object ClassView \"\xd6\xd0\" @1)\n(object Class \"U\" x (list l\n))";
    // The last object comes after the unit has been read: its @1 must mean ClassView#2 and not the
    // unit's ClassView#4, and its byte 0xe9 must be decoded with character set 0 again. It also
    // has to land in Target#0, not in the package.
    const std::string text = "(object Petal charSet 0)\n"
                             "(object ClassDiagram \"D\" items (list l (object ClassView \"V\" @1)))\n"
                             "(object Class_Category \"P\" file_name \"u.cat\")\n"
                             "(object InheritView \"\" client @1 label \"\xe9\")";
    ASSERT_TRUE(builder.Read(text)) << builder.Reader().Log();
    const wxString expected = wxString::FromUTF8(
        "start Petal \"\"\n"
        "start ClassDiagram \"D\"\ndiagram ClassDiagram#1\nstart ClassView \"V\"\nfinish ClassView#2 in ClassDiagram#1\n"
        "finish ClassDiagram#1 in Target#0\n"
        "start Class_Category \"P\"\nset Class_Category#3 file_name=u.cat\nfinish Class_Category#3 in Target#0\n"
        "start Petal \"\"\nstart ClassView \"\xe4\xb8\xad\"\nfinish ClassView#4 in Class_Category#3\n"
        "start Class \"U\"\nfinish Class#5 in Class_Category#3\n"
        "start InheritView \"\"\nset InheritView#6 client=@1 -> ClassView#2\nset InheritView#6 label=\xc3\xa9\n"
        "finish InheritView#6 in Target#0 points=\n");
    EXPECT_EQ(builder.Joined(), expected);
    // The line count, unlike references and character set, runs on through both texts: three line
    // ends in the outer text and three in the unit.
    EXPECT_EQ(builder.Reader().Tokens().Line(), 6);
}

} // namespace
