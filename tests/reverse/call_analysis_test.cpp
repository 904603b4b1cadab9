// Call analysis over operation bodies kept in the model: own calls, calls on
// parameters, locals, attributes and association ends, the argument rule,
// loops, cycles, the order of the records and the dependency names.

#include "codegen/CodegenFixture.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AX_SDRevCpp.h"
#include "reverse/AX_SDRevJava.h"
#include "support/FakePrompt.h"

#include <algorithm>

namespace {

// Gives each test a small model: Shop with operations run, refresh and f, Order with confirm and
// ship, and one association from Shop to Order. Tests put a body text into run, trace it and
// compare the records as plain text lines.
class CallAnalysis : public CodegenFixture
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        // With this setting on, the tests can put code straight into m_implementation and have it
        // analysed. NoBodyGivesNoRecordsAndAKeptBodyIsRead turns it off again.
        Settings().integralMethodCode = true;
        m_shop = AddClass(DesignView(), "Shop");
        m_order = AddClass(DesignView(), "Order");
        m_run = AddOperation(m_shop, "run", "void");
        AddParameter(m_run, "count", "int");
        m_refresh = AddOperation(m_shop, "refresh", "void");
        // The body holds a call so that reading it would show: run's "refresh();" is expected to
        // give one record with no ship record after it.
        m_refresh->m_implementation = "m_theOrder->ship();";
        // Neither parameter has a default, so f(a) falls short of the argument rule and f(a, b)
        // meets it.
        m_f = AddOperation(m_shop, "f", "void");
        AddParameter(m_f, "a", "int");
        AddParameter(m_f, "b", "int");
        m_confirm = AddOperation(m_order, "confirm", "void");
        AddParameter(m_confirm, "quantity", "int");
        // The default "0" makes x optional: confirm(1) is a full call, confirm() is not.
        AddParameter(m_confirm, "x", "int", "0");
        m_ship = AddOperation(m_order, "ship", "void");
        // The role name is left empty on purpose, so bodies reach the Order end under the derived
        // name m_theOrder.
        AddAssociation(m_shop, m_order, wxString(), "1");
    }

    // One line per record, uuids of model classes shown as "#" and the name,
    // loop numbers counted from the first loop of the case.
    std::vector<wxString> Trace(AX_SDRevBase& analyser, MClass* cls, MOperation* operation)
    {
        // Loop numbers keep rising from one analyser to the next, so the next number must be taken
        // before the trace. If it is 17, loops 17 and 18 become L0 and L1, and the expected lines
        // don't depend on which tests ran earlier.
        const int firstLoop = AX_SDRevBase::PeekNextLoopNumber();
        std::vector<const AX_SDMatrix::CallRec*> calls;
        analyser.TraceOperation(*cls, *operation, calls);
        std::vector<wxString> lines;
        for (const AX_SDMatrix::CallRec* call : calls) {
            wxString object = call->objectName;
            long number = 0;
            // Kind 1 is a call and its object name is a name from the code. The other kinds, 2 for
            // a loop's start and 3 for its end, carry the loop number there, which is made
            // relative to firstLoop.
            if (call->kind != 1 && object.ToLong(&number))
                object = wxString::Format("L%ld", number - firstLoop);
            // The fields are kind, caller, callee, object, operation and arguments. A loop record
            // has no callee and puts the loop keyword and condition in the last two, as in
            // "2|Shop||L0|for|(;;)".
            lines.push_back(wxString::Format("%d|%s|%s|%s|%s|%s", call->kind, Key(call->callerKey),
                                             Key(call->calleeKey), object, call->operationName,
                                             call->argumentText));
        }
        return lines;
    }
    // A key that no model element has is returned unchanged. That is why a callee of type int
    // shows as "int", a loop's caller as "Shop" without "#", and an empty callee stays empty.
    wxString Key(const wxString& key)
    {
        MElement* element = Model().FindElement(key);
        return element ? "#" + element->m_name : key;
    }

    MClass* m_shop = nullptr;
    MClass* m_order = nullptr;
    MOperation* m_run = nullptr;
    MOperation* m_refresh = nullptr;
    MOperation* m_f = nullptr;
    MOperation* m_confirm = nullptr;
    MOperation* m_ship = nullptr;
};

struct BodyCase
{
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* body;
    // Compared as a whole, so a missing, extra or reordered record fails the case.
    std::vector<wxString> records;
};

class CppBodies : public CallAnalysis, public ::testing::WithParamInterface<BodyCase>
{
};

TEST_P(CppBodies, GiveTheirRecordsInReadingOrder)
{
    m_run->m_implementation = GetParam().body;
    // Tells a call that is followed from one that is only recorded: a followed confirm adds
    // "1|#Order|#Order|this|ship|" after its own record.
    m_confirm->m_implementation = "ship();";
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, m_shop, m_run), GetParam().records);
}

// Own calls and calls on another object differ when arguments are missing: f(a) leaves no record
// at all, while m_theOrder->confirm() is recorded and only its body is skipped. Loops that end at
// the same statement close from the inside out, so L1 gets its end record before L0.
INSTANTIATE_TEST_SUITE_P(
    CallAnalysis, CppBodies,
    ::testing::Values(
        // The own operation's body (which calls ship) is not read.
        BodyCase{"OwnCall", "refresh();", {"1|#Shop|#Shop|this|refresh|"}},
        // The association end without a role name is m_the + the far class;
        // the call comes before the records of the body it leads into.
        BodyCase{"AssociationEndThenCalledBody",
                 "m_theOrder->confirm(1, x);",
                 {"1|#Shop|#Order|m_theOrder|confirm|1, x", "1|#Order|#Order|this|ship|"}},
        BodyCase{"DefaultedParameterMayBeLeftOut",
                 "m_theOrder->confirm(1);",
                 {"1|#Shop|#Order|m_theOrder|confirm|1", "1|#Order|#Order|this|ship|"}},
        // Too few arguments: the call is recorded but its body is not read.
        BodyCase{"TooFewArgumentsReadNoBody", "m_theOrder->confirm();",
                 {"1|#Shop|#Order|m_theOrder|confirm|"}},
        BodyCase{"OwnCallNeedsEveryArgument", "f(a, b); f(a);", {"1|#Shop|#Shop|this|f|a, b"}},
        BodyCase{"LocalOfAModelClass", "Order o; o.ship();", {"1|#Shop|#Order|o|ship|"}},
        BodyCase{"ParameterOfNoModelClass", "count.bits();", {"1|#Shop|int|count|bits|"}},
        BodyCase{"UnknownObjectIsNoCall", "other.ship(); m_theOrder = 0;", {}},
        BodyCase{"BracedDoWhileIsOneLoop",
                 "do { refresh(); } while (count > 0); refresh();",
                 {"2|Shop||L0|do while|(count > 0)", "1|#Shop|#Shop|this|refresh|", "3|Shop||L0||",
                  "1|#Shop|#Shop|this|refresh|"}},
        BodyCase{"SingleStatementBodyIsReadFromItsStart",
                 "for (int i = 0; i < 3; ++i) refresh(); f(1, 2);",
                 {"2|Shop||L0|for|(int i = 0; i < 3; ++i)", "1|#Shop|#Shop|this|refresh|", "3|Shop||L0||",
                  "1|#Shop|#Shop|this|f|1, 2"}},
        BodyCase{"LoopOpenAtTheEndOfTheBodyIsClosedThere",
                 "while (count) { refresh(); }",
                 {"2|Shop||L0|while|(count)", "1|#Shop|#Shop|this|refresh|", "3|Shop||L0||"}},
        BodyCase{"LoopsEndingTogetherCloseBeforeTheNextCall",
                 "for (;;) while (count) refresh(); m_theOrder->ship();",
                 {"2|Shop||L0|for|(;;)", "2|Shop||L1|while|(count)", "1|#Shop|#Shop|this|refresh|",
                  "3|Shop||L1||", "3|Shop||L0||", "1|#Shop|#Order|m_theOrder|ship|"}},
        BodyCase{"LoopWithoutConditionInCpp", "do refresh(); while (count);",
                 {"2|Shop||L0|do while|()", "1|#Shop|#Shop|this|refresh|", "3|Shop||L0||"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The loop inside confirm is reported with Order as its caller and is closed before control
// returns to Shop's loop. Both draw from one number sequence, giving L0 outside and L1 inside.
TEST_F(CallAnalysis, LoopsOfACalledBodyBelongToThatBody)
{
    m_run->m_implementation = "for (;;) { m_theOrder->confirm(1); } refresh();";
    m_confirm->m_implementation = "while (more) ship();";
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, m_shop, m_run),
              (std::vector<wxString>{"2|Shop||L0|for|(;;)", "1|#Shop|#Order|m_theOrder|confirm|1",
                                     "2|Order||L1|while|(more)", "1|#Order|#Order|this|ship|",
                                     "3|Order||L1||", "3|Shop||L0||", "1|#Shop|#Shop|this|refresh|"}));
}

// The name o is declared in run only, so o.pack() in confirm finds no object and gives no record.
// Once confirm has been read, run's own o must be known again for o.ship() to be recorded.
TEST_F(CallAnalysis, LocalsLiveOnlyInTheirBody)
{
    m_run->m_implementation = "Order o; m_theOrder->confirm(1); o.ship();";
    m_confirm->m_implementation = "o.pack();";
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, m_shop, m_run),
              (std::vector<wxString>{"1|#Shop|#Order|m_theOrder|confirm|1", "1|#Shop|#Order|o|ship|"}));
}

// Each trace meets one loop, so the second analyser must start exactly one number higher than the
// first.
TEST_F(CallAnalysis, LoopNumbersContinueAcrossAnalysers)
{
    m_run->m_implementation = "while (count) refresh();";
    std::vector<const AX_SDMatrix::CallRec*> calls;
    AX_SDRevCpp first(&m_manager);
    first.TraceOperation(*m_shop, *m_run, calls);
    ASSERT_FALSE(calls.empty());
    long number = 0;
    ASSERT_TRUE(calls.front()->objectName.ToLong(&number));
    AX_SDRevCpp second(&m_manager);
    // The same vector is passed again. The check below needs TraceOperation to replace its
    // contents: appended records would leave the first trace's loop in front.
    second.TraceOperation(*m_shop, *m_run, calls);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front()->objectName, wxString::Format("%ld", number + 1));
}

// A::f calls B::g, which calls A::f again. The call back is still recorded, but f is already being
// read, so the message appears and the trace stops there.
TEST_F(CallAnalysis, MutualRecursionIsReportedOnceAndNotReadAgain)
{
    MClass* a = AddClass(DesignView(), "A");
    MClass* b = AddClass(DesignView(), "B");
    // An attribute is reached in code with the m_ prefix, so "b" is called as m_b.
    AddAttribute(a, "b", "B");
    AddAttribute(b, "a", "A");
    MOperation* f = AddOperation(a, "f", "void");
    MOperation* g = AddOperation(b, "g", "void");
    f->m_implementation = "m_b.g();";
    g->m_implementation = "m_a.f();";
    // Registered before the trace, because the message comes up while the bodies are being read.
    kvtest::ThePrompt().ExpectMessage(
        "Cyclic call pattern detected: A::f()\nFunction call is ignored and processing continues on next step.",
        "CYCLIC CALL DETECTED");
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, a, f), (std::vector<wxString>{"1|#A|#B|m_b|g|", "1|#B|#A|m_a|f|"}));
}

// Unlike the cycle through two classes, f's body is read a second time here. The first reading
// records m_next.f() and follows it, the second records it again, and only then is the cycle
// reported, hence two equal records.
TEST_F(CallAnalysis, SelfCallThroughAnAttributeReadsTheBodyOnceMore)
{
    MClass* a = AddClass(DesignView(), "A");
    AddAttribute(a, "next", "A");
    MOperation* f = AddOperation(a, "f", "void");
    f->m_implementation = "m_next.f();";
    kvtest::ThePrompt().ExpectMessage(
        "Cyclic call pattern detected: A::f()\nFunction call is ignored and processing continues on next step.",
        "CYCLIC CALL DETECTED");
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, a, f), (std::vector<wxString>{"1|#A|#A|m_next|f|", "1|#A|#A|m_next|f|"}));
}

TEST_F(CallAnalysis, MembersOfBaseClassesAndSwitchedOffMembers)
{
    MClass* base = AddClass(DesignView(), "Base");
    AddAttribute(base, "log", "Order");
    // An attribute with m_generate off is not known to the analyser, so m_hidden.ship() gives no
    // record although its type is a model class.
    AddAttribute(base, "hidden", "Order")->m_generate = false;
    MClass* derived = AddClass(DesignView(), "Derived");
    AddGeneralization(derived, base);
    MOperation* go = AddOperation(derived, "go", "void");
    go->m_implementation = "m_log.ship(); m_hidden.ship();";
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, derived, go), (std::vector<wxString>{"1|#Derived|#Order|m_log|ship|"}));
}

// Vector is no model class, so its plain type name stands as the callee. The last call uses "->",
// which the Java analyser does not take as a member call, so no ship record is expected.
TEST_F(CallAnalysis, JavaMemberCalls)
{
    AddParameter(m_run, "list", "Vector");
    // A field of a model object compared or read is no call.
    m_run->m_implementation =
        "list.size(); if (m_theOrder.count == 0) m_theOrder.confirm(2, 3); m_theOrder->ship();";
    // An empty body keeps the followed call to confirm from adding records.
    m_confirm->m_implementation = "";
    AX_SDRevJava analyser(&m_manager);
    EXPECT_EQ(Trace(analyser, m_shop, m_run),
              (std::vector<wxString>{"1|#Shop|Vector|list|size|", "1|#Shop|#Order|m_theOrder|confirm|2, 3"}));
}

// Without integral code and without a source file, the body is the one an
// import kept in the model; with none kept either, there is nothing to read.
TEST_F(CallAnalysis, NoBodyGivesNoRecordsAndAKeptBodyIsRead)
{
    Settings().integralMethodCode = false;
    m_run->m_implementation.clear();
    AX_SDRevCpp analyser(&m_manager);
    EXPECT_TRUE(Trace(analyser, m_shop, m_run).empty());
    EXPECT_FALSE(analyser.FindsMethodBody(*m_shop, *m_run));

    m_run->m_implementation = "refresh();";
    // A new analyser is made after the body changes, so the result does not rest on anything the
    // first one may have kept.
    AX_SDRevCpp kept(&m_manager);
    EXPECT_TRUE(kept.FindsMethodBody(*m_shop, *m_run));
    EXPECT_FALSE(Trace(kept, m_shop, m_run).empty());
}

// Names are kept per class and with repeats, so the counts show which places contribute. Order is
// expected exactly twice, which means that neither the association end nor the call in refresh
// adds it.
TEST_F(CallAnalysis, DependencyNamesReachTheTableOnce)
{
    AddAttribute(m_shop, "stock", "Order");
    m_run->m_implementation = "Order o; o.ship(); helper(1);";
    AX_RelationsTable table;
    AX_SDRevJava analyser(&m_manager);
    analyser.CollectDependencies(*m_shop, table);
    analyser.CollectDependencies(*m_order, table);
    // Get's result is dereferenced on the next line, so the entry must be there first.
    ASSERT_TRUE(table.Has(m_shop->m_uuid));
    const std::vector<wxString>& names = table.Get(m_shop->m_uuid)->dependencies;
    // The attribute, the declaration in the body; the call is no use.
    EXPECT_EQ(std::count(names.begin(), names.end(), wxString("Order")), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), wxString("int")), 3);  // count, a, b
    EXPECT_EQ(std::count(names.begin(), names.end(), wxString("helper")), 0);
    const std::vector<wxString>& orderNames = table.Get(m_order->m_uuid)->dependencies;
    // These are confirm's two parameters; the void return types add no name.
    EXPECT_EQ(orderNames, (std::vector<wxString>{"int", "int"}));
}

} // namespace
