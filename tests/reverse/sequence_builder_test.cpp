// The sequence diagram built from the call records of a traced operation:
// lifelines, messages and loop frames as the diagram records hold them, with
// every number written as the diagram reader takes it, also while the
// program runs under a locale with a decimal comma.

#include "codegen/CodegenFixture.h"

#include "model/MCollaboration.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "reverse/AX_SDDiagramBuilder.h"
#include "reverse/AX_SDRevJava.h"

#include <clocale>
#include <map>
#include <string>

namespace {

using Call = AX_SDMatrix::CallRec;

// A message record of kind 1. A call from a class to itself gets the object name this, as in the
// case with tidy; a call to another class gets obj.
Call Message(const wxString& from, const wxString& to, const wxString& operation,
             const wxString& arguments = wxString())
{
    Call call;
    call.kind = 1;
    call.callerKey = from;
    call.calleeKey = to;
    call.objectName = from == to ? "this" : "obj";
    call.operationName = operation;
    call.argumentText = arguments;
    return call;
}

// A loop opening of kind 2. It has no callee; the number goes into both the caller key and the
// object name, and LoopEnd repeats it in the object name so that the two can be paired.
Call LoopStart(const wxString& number, const wxString& keyword, const wxString& condition)
{
    Call call;
    call.kind = 2;
    call.callerKey = number;
    call.objectName = number;
    call.operationName = keyword;
    call.argumentText = condition;
    return call;
}

Call LoopEnd(const wxString& number)
{
    Call call;
    call.kind = 3;
    call.objectName = number;
    return call;
}

// One diagram record as a line of text: lifelines "O x=..;..", messages
// "M label geometry | lfpos | controlpoints | from>to", frames
// "F geometry | operand | cgeom".
wxString Describe(const MDiagramItem& item, const std::map<wxString, wxString>& names)
{
    // Lines come first: whatever is not a line is taken for an element by the static_cast below.
    if (const auto* line = dynamic_cast<const MDiagramLine*>(&item)) {
        wxString from;
        wxString to;
        line->GetTag("sourceId", from);
        line->GetTag("targetId", to);
        wxString lfpos;
        wxString points;
        wxString synch;
        line->GetTag("lfpos", lfpos);
        line->GetTag("controlpoints", points);
        line->GetTag("synchtype", synch);
        // names.at throws for an end that is no known lifeline, so a message with a wrong sourceId
        // or targetId cannot pass unseen.
        return wxString::Format("M%d %s %s | %s | %s | %s>%s | %s", line->m_lineKind,
                                line->GetName(), line->m_geometry, lfpos, points,
                                names.at(from), names.at(to), synch);
    }
    const auto& node = static_cast<const MDiagramElement&>(item);
    if (node.m_shapeClass == "AX_ObjectShape")
        return wxString::Format("O%d %s", node.m_symbolKind, node.m_geometry);
    wxString operatorText;
    wxString operand;
    wxString geometry;
    node.GetTag("operator", operatorText);
    node.GetTag("operand", operand);
    node.GetTag("cgeom", geometry);
    return wxString::Format("F %s %s | %s | %s | %s", node.m_shapeClass, node.m_geometry,
                            operatorText, operand, geometry);
}

struct BuildCase
{
    const char* name;
    std::vector<Call> calls;
    std::vector<std::string> records;
};

// Lifelines stand 150 apart from x=160, and messages 50 apart from y=138, with the label halfway:
// (160 + 310) / 2 = 235. A self message leaves its lifeline at 160, runs out to 194 and returns 12
// lower. Of the nested loops the inner one spans 310 to 460 and is 150 + 100 = 250 wide; the outer
// one spans 160 to 460 and is 300 + 112 = 412 wide. A closed loop with a message takes 50 more, so
// the g after it stands at 238, not 188; an empty loop takes no room.
const BuildCase kBuildCases[] = {
    {"OneCallTwoLifelines",
     {Message("A", "B", "run", "1")},
     {"O6 x=160;y=105;width=179;height=88", "O6 x=310;y=105;width=179;height=88",
      "M8 run(1) x=235;y=138 | yposfm=138;yposto=138 | "
      "p0=(160.000000,138.000000);p1=(310.000000,138.000000) | A>B | 2"}},
    {"OwnCallIsASelfMessage",
     {Message("A", "A", "tidy")},
     {"O6 x=160;y=105;width=179;height=88",
      "M9 tidy() x=194;y=144 | yposfm=132;yposto=144 | "
      "p0=(160.000000,132.000000);p1=(194.000000,132.000000);p2=(194.000000,144.000000);"
      "p3=(160.000000,144.000000) | A>A | 2"}},
    {"SecondCallToTheSameClassSharesItsLifeline",
     {Message("A", "B", "f"), Message("A", "B", "g")},
     {"O6 x=160;y=105;width=179;height=88", "O6 x=310;y=105;width=179;height=88",
      "M8 f() x=235;y=138 | yposfm=138;yposto=138 | "
      "p0=(160.000000,138.000000);p1=(310.000000,138.000000) | A>B | 2",
      "M8 g() x=235;y=188 | yposfm=188;yposto=188 | "
      "p0=(160.000000,188.000000);p1=(310.000000,188.000000) | A>B | 2"}},
    {"LoopAroundOneCallThenTheNextMessageBelowIt",
     {LoopStart("7", "for", "i < n"), Message("A", "B", "f"), LoopEnd("7"),
      Message("A", "B", "g")},
     {"O6 x=160;y=105;width=179;height=88", "O6 x=310;y=105;width=179;height=88",
      "M8 f() x=235;y=138 | yposfm=138;yposto=138 | "
      "p0=(160.000000,138.000000);p1=(310.000000,138.000000) | A>B | 2",
      "F AX_CombinedFragmentShape x=206;y=135;width=262;height=64 | loop | for i < n | "
      "off0=(0.123456,54.00)",
      "M8 g() x=235;y=238 | yposfm=238;yposto=238 | "
      "p0=(160.000000,238.000000);p1=(310.000000,238.000000) | A>B | 2"}},
    {"BothOpenLoopsWidenToAMessageOfTheInnerOne",
     {LoopStart("1", "while", "a"), Message("A", "B", "f"), LoopStart("2", "for", "b"),
      Message("B", "C", "g"), LoopEnd("2"), LoopEnd("1")},
     {"O6 x=160;y=105;width=179;height=88", "O6 x=310;y=105;width=179;height=88",
      "M8 f() x=235;y=138 | yposfm=138;yposto=138 | "
      "p0=(160.000000,138.000000);p1=(310.000000,138.000000) | A>B | 2",
      "O6 x=460;y=105;width=179;height=88",
      "M8 g() x=385;y=188 | yposfm=188;yposto=188 | "
      "p0=(310.000000,188.000000);p1=(460.000000,188.000000) | B>C | 2",
      // inner, depth 2: from 310 to 460
      "F AX_CombinedFragmentShape x=357;y=185;width=250;height=64 | loop | for b | "
      "off0=(0.123456,54.00)",
      // outer, depth 1: widened from 160 to 460
      "F AX_CombinedFragmentShape x=281;y=185;width=412;height=164 | loop | while a | "
      "off0=(0.123456,154.00)"}},
    {"LoopWithoutMessagesGetsNoFrameAndTakesNoRoom",
     {LoopStart("3", "while", "busy"), LoopEnd("3"), Message("A", "B", "f")},
     {"O6 x=160;y=105;width=179;height=88", "O6 x=310;y=105;width=179;height=88",
      "M8 f() x=235;y=138 | yposfm=138;yposto=138 | "
      "p0=(160.000000,138.000000);p1=(310.000000,138.000000) | A>B | 2"}},
    {"UnmatchedEndAndOpenLoopWriteNoFrame",
     {LoopEnd("9"), LoopStart("4", "do while", "x"), Message("A", "B", "f")},
     {"O6 x=160;y=105;width=179;height=88", "O6 x=310;y=105;width=179;height=88",
      "M8 f() x=235;y=138 | yposfm=138;yposto=138 | "
      "p0=(160.000000,138.000000);p1=(310.000000,138.000000) | A>B | 2"}},
};

// Each case runs under a locale as well, because the numbers in the records are text. With a
// decimal comma a plain printf would write 160,000000, and the comma already parts x from y in a
// point.
class SequenceBuilder : public CodegenFixture,
                        public ::testing::WithParamInterface<std::tuple<BuildCase, const char*>>
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        m_locale = std::get<1>(GetParam());
        // Saved before the change, and as a copy: a later setlocale call may overwrite the text
        // that this one returns. TearDown also runs after a skip and needs the name then.
        m_saved = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, m_locale))
            GTEST_SKIP() << m_locale << " is not installed";
    }
    void TearDown() override
    {
        // The locale belongs to the whole process, so without this the tests that follow could run
        // with a decimal comma.
        std::setlocale(LC_ALL, m_saved.c_str());
        CodegenFixture::TearDown();
    }
    const char* m_locale = "C";
    std::string m_saved;
};

TEST_P(SequenceBuilder, WritesTheRecordsOfLifelinesMessagesAndFrames)
{
    const BuildCase& item = std::get<0>(GetParam());
    auto* collaboration = new MCollaboration("main");
    ASSERT_TRUE(DesignView()->AddOwned(collaboration, true));
    MDiagram diagram(8, "sqdiag_run");
    std::vector<const Call*> calls;
    for (const Call& call : item.calls)
        calls.push_back(&call);

    AX_SDDiagramBuilder builder;
    builder.Build(*collaboration, diagram, calls);

    // The lifelines' objects name their class by the key; the record names
    // the object, and its uuid is the key of the message ends.
    std::map<wxString, wxString> names;
    // Lifelines are collected before any record is described, since a message needs the names of
    // both ends. Lines fail the cast and frames have no element uuid, so both are passed over. The
    // class key, such as A, becomes the name.
    for (const auto& record : diagram.m_items) {
        const auto* node = dynamic_cast<const MDiagramElement*>(record.get());
        if (!node || node->m_elementUuid.empty())
            continue;
        const auto* object = dynamic_cast<const MObject*>(Model().FindElement(node->m_elementUuid));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetOwnerUuid(), collaboration->GetUuid());
        EXPECT_FALSE(object->m_auxUuid.empty());
        names[node->GetUuid()] = object->m_classUuid;
    }
    std::vector<std::string> described;
    for (const auto& record : diagram.m_items)
        described.push_back(Describe(*record, names).ToStdString());
    EXPECT_EQ(described, item.records);
    // The last id equals the number of records: three for OneCallTwoLifelines. A builder that
    // spent an id on a loop without messages would fail here.
    EXPECT_EQ(builder.GetLastShapeId(), static_cast<int>(item.records.size()));

    // Every message is a model message of the collaboration between the
    // lifelines' objects.
    for (const auto& record : diagram.m_items) {
        const auto* line = dynamic_cast<const MDiagramLine*>(record.get());
        if (!line)
            continue;
        const auto* message = dynamic_cast<const MMessage*>(Model().FindElement(line->m_elementUuid));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetName(), line->GetName());
        EXPECT_EQ(message->GetOwnerUuid(), collaboration->GetUuid());
        EXPECT_EQ(message->m_kind, line->m_lineKind == 9 ? MKind::SelfMessage : MKind::Message);
    }
}

// Seven cases under two locales give fourteen tests. A test name may hold only letters, digits and
// underscores and must be unique, so the German run gets a suffix instead of the locale's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceBuilder,
    ::testing::Combine(::testing::ValuesIn(kBuildCases), ::testing::Values("C", "de_DE.UTF-8")),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::string(std::get<1>(info.param)) == "C" ? "" : "_German");
    });

// A traced Java body: calls of a model class and of a type the model does
// not know each get a lifeline, in the order they are met.
using TracedSequence = CodegenFixture;

TEST_F(TracedSequence, JavaBodyGivesLifelinesInTheOrderTheirClassesAreMet)
{
    Settings().integralMethodCode = true;
    Settings().codeLanguage = 2;
    MClass* shop = AddClass(DesignView(), "Shop");
    MClass* till = AddClass(DesignView(), "Till");
    // The attribute till is written m_till in the body, and the calls must still reach the class
    // Till.
    AddAttribute(shop, "till", "Till");
    AddOperation(till, "open", "void");
    MOperation* run = AddOperation(shop, "run", "void");
    // No class Vector is added to the model, so items.clear() is the call to an unknown type.
    AddParameter(run, "items", "Vector");
    run->m_implementation =
        "m_till.open(); for (int i = 0; i < 3; i++) { m_till.open(); } tidy(); items.clear();";
    AddOperation(shop, "tidy", "void");

    AX_SDRevJava analyser(&m_manager);
    // Holds pointers only, so the traced records must stay alive until Build has read them;
    // analyser stays in scope until then.
    std::vector<const Call*> calls;
    analyser.TraceOperation(*shop, *run, calls);
    ASSERT_FALSE(calls.empty());
    auto* collaboration = new MCollaboration("main");
    ASSERT_TRUE(shop->AddOwned(collaboration, true));
    MDiagram diagram(8, "sqdiag_run");
    AX_SDDiagramBuilder().Build(*collaboration, diagram, calls);

    std::vector<wxString> classes;
    int messages = 0;
    int frames = 0;
    // The order of the tests matters: lines are taken out first, because the casts to
    // MDiagramElement hold only for the rest, and frames next, because they have no element to
    // look up.
    for (const auto& record : diagram.m_items) {
        if (dynamic_cast<const MDiagramLine*>(record.get()))
            ++messages;
        else if (const auto* node = static_cast<const MDiagramElement*>(record.get());
                 node->m_elementUuid.empty())
            ++frames;
        else if (const auto* object = static_cast<MObject*>(Model().FindElement(node->m_elementUuid));
                 Model().FindElement(object->m_classUuid))
            classes.push_back(object->m_classUuid + object->m_name);
        else
            // A type the model does not know names its lifeline itself.
            classes.push_back("named " + object->m_name);
    }
    // Shop comes first as the caller, then Till and Vector. Class uuid and object name are joined,
    // so the first two entries also show that those objects have no name of their own.
    EXPECT_EQ(classes, (std::vector<wxString>{shop->GetUuid(), till->GetUuid(), "named Vector"}));
    // These are open before the loop, open inside it, tidy and clear. The loop body is traced
    // once, not three times, and both open calls share the lifeline of Till.
    EXPECT_EQ(messages, 4);
    EXPECT_EQ(frames, 1);
}

} // namespace
