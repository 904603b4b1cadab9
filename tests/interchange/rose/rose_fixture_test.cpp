#include "RoseImportFixture.h"

#include "persistence/ImportSummary.h"

namespace {

// A model file shaped as the other tool writes them (CR LF, ANSI letters in
// "|" blocks, the three top packages, a unit named by a Windows path) and
// its unit, written by hand; the expected dumps are in tests/data/petal.
class RoseFixture : public RoseImportTest
{
protected:
    void ExpectQuestions()
    {
        ExpectUuidQuestion();
        kvtest::ThePrompt().ExpectMessage("Do you wish to import .CAT files?\n", "Import CAT files", wxYES);
        ExpectWarningsBox(kStoreLog);
    }
    // The store's sequence diagram draws an activation, which no diagram
    // here has.
    static constexpr const char* kStoreLog = "(W) Line: 410 -- Not imported: 1 activation, last uuid: 4A1000000031";
    static wxString Expected(const wxString& name)
    {
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(kvtest::DataFile("petal/" + name), bytes));
        return wxString::FromUTF8(bytes);
    }
};

TEST_F(RoseFixture, ModelWithItsUnitImportsIntoTheRoot)
{
    Root()->Clear();
    ExpectQuestions();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/store.mdl")));
    EXPECT_EQ(U8(importer.Log()), kStoreLog);
    EXPECT_EQ(U8(Dump(Root())), U8(Expected("store_root.dump")));
}

TEST_F(RoseFixture, ModelWithItsUnitImportsIntoASubPackage)
{
    auto* target = new MPackage("Imported");
    ASSERT_TRUE(Root()->AddOwned(target, true));
    target->SetTag("load_quid", "");
    const wxString uuid = target->GetUuid();
    ExpectQuestions();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/store.mdl"), target));
    EXPECT_EQ(U8(importer.Log()), kStoreLog);
    EXPECT_EQ(target->GetUuid(), uuid);
    EXPECT_EQ(U8(Dump(target)), U8(Expected("store_package.dump")));
    EXPECT_NE(Find("ProfileView"), nullptr);
}

TEST_F(RoseFixture, ChineseModelKeepsItsNames)
{
    Root()->Clear();
    ExpectUuidQuestion();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/gb2312.mdl")));
    EXPECT_EQ(U8(importer.Log()), "");
    const wxString orders = wxString::FromUTF8("DesignView/订单管理");
    MElement* package = Find(orders);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(U8(package->m_documentation), "订单和客户");
    auto* customer = dynamic_cast<MClass*>(Find(orders + wxString::FromUTF8("/客户")));
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(customer->m_attributes.size(), 1u);
    EXPECT_EQ(U8(customer->AttributeAt(0)->m_name), "名称");
    EXPECT_EQ(U8(customer->AttributeAt(0)->m_valueText), "\"无名\"");
}

// A quid written after the members, nested classes and superclasses of its
// class: everything filed under the class names it by the uuid it ends with.
TEST_F(RoseFixture, QuidAfterTheMembersStillOwnsThem)
{
    Root()->Clear();
    ExpectUuidQuestion();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/quid_after_members.mdl")));
    EXPECT_EQ(U8(importer.Log()), "");
    auto* order = dynamic_cast<MClass*>(Find("DesignView/Order"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(Model().FindElement(order->GetUuid()), order);
    ASSERT_EQ(order->m_attributes.size(), 1u);
    ASSERT_EQ(order->m_operations.size(), 1u);
    for (const auto* list : {&order->m_attributes, &order->m_operations}) {
        for (const auto& member : *list) {
            SCOPED_TRACE(U8(member->GetName()));
            EXPECT_EQ(member->GetOwnerUuid(), order->GetUuid());
            EXPECT_EQ(Model().FindElement(member->GetUuid()), member.get());
        }
    }
    ASSERT_EQ(order->OperationAt(0)->m_parameters.size(), 1u);
    EXPECT_EQ(order->OperationAt(0)->m_parameters[0]->GetOwnerUuid(), order->GetUuid());
    MElement* line = Find("DesignView/Order/Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetOwnerUuid(), order->GetUuid());
    // The generalization starts at the class and ends at its base.
    EXPECT_EQ(U8(Dump(Find("DesignView"))), "Package 'DesignView'\n"
                                            "  Class 'Base'\n"
                                            "  Class 'Order'\n"
                                            "    Attribute 'total' vis=3\n"
                                            "    Operation 'pay' vis=3\n"
                                            "      Parameter 'amount' type=double\n"
                                            "    Class 'Line'\n"
                                            "    Generalization '' Order#2 -> Base#1\n");
}

// Transitions from and to activity states, which the import does not make,
// are left out with a warning each, and so are their lines; the transition
// between two states stays.
TEST_F(RoseFixture, TransitionsOfStatesNotImportedAreLeftOut)
{
    Root()->Clear();
    ExpectUuidQuestion();
    const wxString log = "(W) Line: 34 -- Transition 'finish' left out: its source state was not imported, last "
                         "uuid: 6C0000000017\n"
                         "(W) Line: 22 -- Transition 'start' left out: its target state was not imported, last "
                         "uuid: 6C0000000013\n"
                         "(W) Line: 64 -- Not imported: 2 transitions, 1 activity state, last uuid: 6C0000000020";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/activity_transitions.mdl")));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    auto* job = dynamic_cast<MContainer*>(Find("DesignView/Job"));
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->m_members.size(), 1u);
    MElement* machine = job->m_members[0];
    const wxString dump = Dump(machine);
    EXPECT_NE(dump.find("Transition 'give up' Waiting#2 -> Done#1"), wxString::npos) << U8(dump);
    EXPECT_EQ(dump.find("'start'"), wxString::npos) << U8(dump);
    EXPECT_EQ(dump.find("'finish'"), wxString::npos) << U8(dump);
    // Only the line of the transition that stayed is drawn.
    auto* diagram = dynamic_cast<MDiagram*>(Find("Job", machine));
    ASSERT_NE(diagram, nullptr);
    int lines = 0;
    for (const auto& record : diagram->m_items) {
        if (record->m_kind != MKind::DiagramLine)
            continue;
        ++lines;
        const MElement* transition = Model().FindElement(record->m_elementUuid);
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(U8(transition->GetName()), "give up");
    }
    EXPECT_EQ(lines, 1);
}

// A model holding what the import does not read: an activity diagram with
// its activity states, bar and swimlanes, a state's entry action, a
// deployment diagram with its processors, device and connection, a note link,
// an activation and a destruction mark. The import's last log line and the
// status bar count each kind; what is read is there.
TEST_F(RoseFixture, WhatIsNotReadIsCountedByKind)
{
    Root()->Clear();
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessageContaining("Not imported: ", ".MDL Import Warnings");
    AX_RoseImport importer;
    const wxString path = kvtest::DataFile("petal/leftout.mdl");
    EXPECT_TRUE(Import(importer, path));
    std::map<std::string, size_t> counted;
    for (const ImportSummary::Kind& kind : importer.LeftOut().Kinds())
        counted[U8(kind.singular)] = kind.count;
    const std::map<std::string, size_t> expected = {
        {"activity diagram", 1}, {"activity state", 2}, {"synchronization bar", 1}, {"swimlane", 2},
        {"state action", 1},     {"transition", 1},     {"deployment diagram", 1},  {"processor", 2},
        {"device", 1},           {"connection", 1},     {"note link", 1},           {"activation", 1},
        {"destruction mark", 1},
    };
    EXPECT_EQ(counted, expected);
    const wxString summary = importer.LeftOut().Text();
    EXPECT_TRUE(summary.StartsWith("Not imported: 2 activity states, 2 swimlanes, 2 processors, ")) << U8(summary);
    EXPECT_TRUE(importer.Log().AfterLast('\n').StartsWith("(W) Line: ")) << U8(importer.Log());
    EXPECT_TRUE(importer.Log().AfterLast('\n').Contains(" -- " + summary + ", last uuid: ")) << U8(importer.Log());
    EXPECT_EQ(U8(kvtest::ThePrompt().StatusText(0)), U8("Imported file " + path + ". " + summary));
    EXPECT_EQ(U8(Dump(Find("DesignView"))), "Package 'DesignView'\n"
                                            "  Class 'Order'\n"
                                            "    Statemachine 'State/Activity Model'\n"
                                            "      State 'Waiting'\n"
                                            "  Class 'Customer'\n"
                                            "  Collaboration 'Ordering'\n"
                                            "    Object 'shop' of Order#1\n"
                                            "    Object 'buyer' of Customer#2\n"
                                            "    Message 'order' shop#4 -> buyer#3\n"
                                            "    Diagram 'Ordering' diagramkind=8 zoom=inZoom=100;outZoom=40;currZoom=100\n"
                                            "      node 1 AX_ObjectShape kind=6 of=shop#4 at=x=91;y=85;width=114;height=228 "
                                            "flags=attrvisi=false;opervisi=false\n"
                                            "      node 2 AX_ObjectShape kind=6 of=buyer#3 at=x=292;y=85;width=114;"
                                            "height=228 flags=attrvisi=false;opervisi=false\n"
                                            "      line 3 AX_MessageShape kind=8 of=order#5 at=x=6;y=146 sourceId=r1 "
                                            "targetId=r2 synchtype=2 lfpos=yposfm=146.00;yposto=146.00\n"
                                            "  Diagram 'Main' diagramkind=1 zoom=inZoom=100;outZoom=40;currZoom=100\n"
                                            "    node 1 AX_ClassShape kind=4 of=Order#1 at=x=152;y=114;width=65;height=46 "
                                            "flags=autosize=false;attrvisi=true;opervisi=true\n"
                                            "    node 2 AX_NoteShape kind=0 of=- at=x=342;y=138;width=93;height=43 "
                                            "contents=Paid before \nit ships flags=attrvisi=false;opervisi=false\n");
}

// The reply of a teaching model's use case ("synchronization" "Return")
// comes back as a return message, drawn as one on its sequence diagram; the
// other messages stay what they were.
TEST_F(RoseFixture, ReplyOfAUseCaseInteractionIsAReturnMessage)
{
    Root()->Clear();
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessageContaining("Not imported: ", ".MDL Import Warnings");
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/roundtrip/hotel.mdl")));
    auto* booking = dynamic_cast<MContainer*>(Find("UseCaseView/Book room"));
    ASSERT_NE(booking, nullptr);
    ASSERT_EQ(booking->m_members.size(), 1u);
    auto* interaction = dynamic_cast<MContainer*>(booking->m_members[0]);
    ASSERT_NE(interaction, nullptr);
    std::map<std::string, std::string> kinds;
    for (const MElement* message : interaction->m_relationships)
        kinds[U8(message->GetName())] = U8(message->GetKindName());
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"ask for room", "Message"},
                                                        {"is free", "Message"},
                                                        {"note booking", "SelfMessage"},
                                                        {"room number", "ReturnMessage"}}));
    auto* sequence = dynamic_cast<MDiagram*>(Find("Book room", interaction));
    ASSERT_NE(sequence, nullptr);
    std::map<std::string, int> lineKinds;
    for (const auto& record : sequence->m_items)
        if (const auto* line = dynamic_cast<const MDiagramLine*>(record.get()))
            lineKinds[U8(Model().FindElement(line->m_elementUuid)->GetName())] = line->m_lineKind;
    EXPECT_EQ(lineKinds, (std::map<std::string, int>{
                             {"ask for room", 8}, {"is free", 8}, {"note booking", 9}, {"room number", 10}}));
}

} // namespace
