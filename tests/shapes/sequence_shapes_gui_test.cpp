// The sequence diagram's shapes without a window: activation records and
// their arithmetic, the object's root activations and lifeline limits, the
// layout tags of objects and messages, the message kinds and the vertical
// move rules, and the records shared between shapes and their copies.

#include "ElementCanvasFixture.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MElementKind.h"
#include "model/MMessage.h"
#include "shapes/AX_Activation.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxControlPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace kv_test_i21a;

namespace {

// --- activation records ---

struct ContainsCase
{
    int kind;
    double y;
    bool inside;
};

class ActivationContains : public ::testing::TestWithParam<ContainsCase>
{
};

TEST_P(ActivationContains, RootsReachTheToleranceAboveMessageActivationsDoNot)
{
    const ContainsCase c = GetParam();
    AX_Activation activation(c.kind, 100.0);
    activation.m_length = 36.0;
    EXPECT_EQ(activation.ContainsY(c.y, 10.0), c.inside) << c.kind << " at " << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationContains,
    ::testing::Values(ContainsCase{AX_Activation::kRoot, 90.0, true},
                      ContainsCase{AX_Activation::kRoot, 89.9, false},
                      ContainsCase{AX_Activation::kRoot, 146.0, true},
                      ContainsCase{AX_Activation::kRoot, 146.1, false},
                      ContainsCase{AX_Activation::kMessage, 99.9, false},
                      ContainsCase{AX_Activation::kMessage, 100.0, true},
                      ContainsCase{AX_Activation::kMessage, 146.0, true}));

TEST(Activation, NewRecordsHaveTheirKindsLengths)
{
    EXPECT_DOUBLE_EQ(AX_Activation(AX_Activation::kRoot).m_length, 36.0);
    EXPECT_DOUBLE_EQ(AX_Activation(AX_Activation::kMessage).m_length, 18.0);
    EXPECT_NE(AX_Activation().m_uuid, AX_Activation().m_uuid);
}

TEST(Activation, AnEnclosingActivationDoesNotOverlapTheOneItEncloses)
{
    AX_Activation inner(AX_Activation::kMessage, 110.0);
    inner.m_length = 10.0;
    AX_Activation outer(AX_Activation::kRoot, 100.0);
    outer.m_length = 50.0;
    EXPECT_TRUE(outer.Overlaps(inner));
    EXPECT_FALSE(inner.Overlaps(outer));
}

// --- the lifeline's hit test ---

struct LifelineHitCase
{
    const char* label;
    double dx; // from the lifeline's axis
    double y;  // the segment runs from 100 to 300
    bool hit;
};

class LifelineHit : public ::testing::TestWithParam<LifelineHitCase>
{
};

// With the pointer tool the tolerance is 5, beside the segment and beyond
// either of its ends alike.
TEST_P(LifelineHit, APointWithinTheToleranceOfTheSegmentHits)
{
    const LifelineHitCase& c = GetParam();
    AX_LifeLineShape lifeline(nullptr, 200);
    lifeline.SetX(150.0);
    lifeline.SetY(200.0);
    int attachment = -1;
    double distance = -1.0;
    EXPECT_EQ(lifeline.HitTest(150.0 + c.dx, c.y, &attachment, &distance), c.hit);
    if (c.hit) {
        EXPECT_EQ(attachment, 0);
        EXPECT_DOUBLE_EQ(distance, std::hypot(c.dx, c.y - 200.0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, LifelineHit,
    ::testing::Values(LifelineHitCase{"onTheMiddle", 0.0, 200.0, true},
                      LifelineHitCase{"besideWithin", 4.0, 150.0, true},
                      LifelineHitCase{"besideBeyond", 6.0, 150.0, false},
                      LifelineHitCase{"belowTheEndWithin", 0.0, 304.0, true},
                      LifelineHitCase{"belowTheEndBeyond", 0.0, 306.0, false},
                      LifelineHitCase{"aboveTheStartWithin", 3.0, 96.0, true},
                      LifelineHitCase{"aboveTheStartBeyond", 0.0, 94.0, false}),
    [](const auto& info) { return std::string(info.param.label); });

class SequenceShapes : public ElementCanvasFixture
{
protected:
    AX_ObjectShape* AddObject(double x)
    {
        auto* object = new AX_ObjectShape;
        object->AssignNewIds();
        object->SetX(x);
        object->SetY(60.0);
        m_owned.emplace_back(object);
        return object;
    }
    // A message between two objects that are not on a canvas, with its ends
    // at the given heights.
    AX_MessageShape* AddMessage(int kind, AX_ObjectShape* from, AX_ObjectShape* to, int sourceY,
                                int targetY, bool synchronous)
    {
        auto* message = new AX_MessageShape;
        message->AssignNewIds();
        message->MakeLineControlPoints(2);
        message->SetFrom(from);
        message->SetTo(to);
        message->SetLineKind(kind);
        if (synchronous)
            message->SetSynchronous();
        else
            message->SetAsynchronous();
        message->SetEndsY(sourceY, targetY);
        m_messages.emplace_back(message);
        return message;
    }
    void TearDown() override
    {
        m_messages.clear();
        m_owned.clear();
        ElementCanvasFixture::TearDown();
    }
    std::vector<std::unique_ptr<AX_MessageShape>> m_messages;
    std::vector<std::unique_ptr<AX_ObjectShape>> m_owned;
};

TEST_F(SequenceShapes, TuningANestedCallGivesTheDocumentedLengths)
{
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    a->SetCanvas(canvas);
    AX_MessageShape* call = AddMessage(LineKind::Message, a, b, 100, 100, true);
    call->SetCanvas(canvas);
    ActivationPtr root = a->CreateRootActivation(100.0);
    root->AddMessage(call);
    std::vector<AX_Activation*> visited;
    // The nested activation tunes to 18 and answers 28; with the start
    // adjusted the root starts at 86, ends its content at 128: 42 long,
    // answering 52, which the lifeline takes.
    EXPECT_DOUBLE_EQ(AX_MessageShape::TuneLength(*root, visited, true), 52.0);
    EXPECT_DOUBLE_EQ(root->m_y, 86.0);
    EXPECT_DOUBLE_EQ(root->m_length, 42.0);
    EXPECT_DOUBLE_EQ(call->GetActivation().m_length, 18.0);
    a->TuneActivations(true);
    EXPECT_DOUBLE_EQ(root->m_length, 52.0);
    a->SetCanvas(nullptr);
}

// A root whose first message lies above it: its start moves up to 14 above
// the message, and its end is measured from where it started, so it still
// reaches its old top (200) though its content ends at 128.
TEST_F(SequenceShapes, TuningAMovedRootMeasuresItsEndFromItsOldStart)
{
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    a->SetCanvas(canvas);
    AX_MessageShape* call = AddMessage(LineKind::Message, a, b, 100, 100, true);
    call->SetCanvas(canvas);
    ActivationPtr root = a->CreateRootActivation(200.0);
    root->AddMessage(call);
    std::vector<AX_Activation*> visited;
    EXPECT_DOUBLE_EQ(AX_MessageShape::TuneLength(*root, visited, true), 124.0);
    EXPECT_DOUBLE_EQ(root->m_y, 86.0);
    EXPECT_DOUBLE_EQ(root->m_length, 114.0);
    a->SetCanvas(nullptr);
}

TEST_F(SequenceShapes, AnActivationCycleStopsTheTuningWithoutAMessageBox)
{
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    AX_MessageShape* call = AddMessage(LineKind::Message, a, b, 100, 100, true);
    call->SetCanvas(canvas);
    // The call's activation lists the call itself.
    call->GetActivation().AddMessage(call);
    std::vector<AX_Activation*> visited;
    // Tuning runs while the diagram is drawn: the report goes to the status
    // bar (the fake prompt fails the test on any message box).
    EXPECT_DOUBLE_EQ(AX_MessageShape::TuneLength(call->GetActivation(), visited, false), 18.0);
    EXPECT_EQ(prompt.StatusText(0), "Semi-infinite activation tune recursion stopped!");
    call->GetActivation().ForgetMessage(call);
}

struct SortCase
{
    int count;
    size_t kept;
    bool reported;
};

class ActivationSort : public SequenceShapes, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P(ActivationSort, AHundredAndOneActivationsAreCutWithAStatusReport)
{
    const SortCase c = GetParam();
    prompt.SetStatusText(wxString(), 0);
    AX_ObjectShape* object = AddObject(100);
    for (int i = 0; i < c.count; ++i)
        object->CreateRootActivation(i * 10.0)->m_length = 10.0 + i;
    std::vector<ActivationPtr> sorted;
    object->GetSortedActivations(sorted, 1);
    ASSERT_EQ(sorted.size(), c.kept);
    // Longest first: the 101 longest are kept.
    EXPECT_DOUBLE_EQ(sorted.front()->m_length, 10.0 + c.count - 1);
    EXPECT_EQ(prompt.StatusText(0) == "Semi-infinite sort activation list recursion stopped",
              c.reported);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivationSort,
                         ::testing::Values(SortCase{100, 100, false}, SortCase{101, 101, true},
                                           SortCase{150, 101, true}));

TEST_F(SequenceShapes, AZeroLengthRootNeverSorts)
{
    AX_ObjectShape* object = AddObject(100);
    object->CreateRootActivation(10.0)->m_length = 0.0;
    object->CreateRootActivation(20.0);
    std::vector<ActivationPtr> sorted;
    object->GetSortedActivations(sorted, 2);
    EXPECT_EQ(sorted.size(), 1u);
}

TEST_F(SequenceShapes, ARootActivationOfTheSameUuidIsNotAddedTwice)
{
    AX_ObjectShape* object = AddObject(100);
    ActivationPtr first = object->CreateRootActivation(10.0);
    auto twin = std::make_shared<AX_Activation>(AX_Activation::kRoot, 50.0);
    twin->m_uuid = first->m_uuid;
    object->AddRootActivation(twin);
    EXPECT_EQ(object->GetRootActivations().size(), 1u);
    EXPECT_EQ(prompt.StatusText(0), first->m_uuid + " root activation already there");
}

// Root activation records are shared by an object and its copies (undo
// records, the clipboard): reading a layout into the live object must not
// free a record a copy still holds, and nothing leaks.
TEST_F(SequenceShapes, RootActivationsOutliveTheObjectThatMadeThem)
{
    AX_ObjectShape* object = AddObject(100);
    ActivationPtr root = object->CreateRootActivation(120.0);
    std::unique_ptr<wxShape> copy(object->CreateNewCopy(true, true));
    auto* copied = dynamic_cast<AX_ObjectShape*>(copy.get());
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->GetRootActivations().size(), 1u);
    EXPECT_EQ(copied->GetRootActivations().front(), root);
    MDiagramElement record{wxString()};
    object->ReadLayout(record);
    EXPECT_TRUE(object->GetRootActivations().empty());
    m_owned.clear();
    EXPECT_DOUBLE_EQ(copied->GetRootActivations().front()->m_y, 120.0);
}

// A message copy held by an undo step keeps the activation it was sent from
// alive after the message that embeds that activation is gone.
TEST_F(SequenceShapes, AMessageCopyKeepsItsOwnerActivation)
{
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    AX_ObjectShape* c = AddObject(500);
    AX_MessageShape* call = AddMessage(LineKind::Message, a, b, 100, 100, true);
    AX_MessageShape* nested = AddMessage(LineKind::Message, b, c, 110, 110, true);
    nested->SetOwnerActivation(call->GetActivationPtr());
    call->GetActivation().AddMessage(nested);
    std::unique_ptr<wxShape> copy(nested->CreateNewCopy(true, true));
    auto* held = dynamic_cast<AX_MessageShape*>(copy.get());
    ASSERT_TRUE(held);
    m_messages.front().reset();
    ASSERT_TRUE(held->GetOwnerActivation());
    EXPECT_DOUBLE_EQ(held->GetOwnerActivation()->m_y, 100.0);
    EXPECT_EQ(held->GetOwnerActivation()->m_ownerMessage, nullptr);
}

// --- object layout tags ---

TEST_F(SequenceShapes, ObjectTagsAreWrittenAsTheLayoutRecordWantsThem)
{
    AX_ObjectShape* object = AddObject(100);
    object->m_stopOn = true;
    object->m_stopY = 150.0;
    object->m_state = "ready";
    object->CreateRootActivation(136.0)->m_length = 52.0;
    MDiagramElement record{wxString()};
    object->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("stoplife", text));
    EXPECT_EQ(text, "   150.0000");
    ASSERT_TRUE(record.GetTag("lifelineon", text));
    EXPECT_EQ(text, "true");
    ASSERT_TRUE(record.GetTag("lifelinelen", text));
    EXPECT_EQ(text, "20");
    ASSERT_TRUE(record.GetTag("state", text));
    EXPECT_EQ(text, "ready");
    ASSERT_TRUE(record.GetTag("rootacts", text));
    EXPECT_TRUE(text.StartsWith("number=1;uuid0=kv:")) << text;
    EXPECT_TRUE(text.EndsWith(";ypos0=136.00;len0=52.00")) << text;

    // Without a stop position nothing is written; off, no length either.
    object->m_stopY = 0.0;
    object->m_lifelineOn = false;
    object->WriteLayout(record);
    EXPECT_FALSE(record.GetTag("stoplife", text));
    EXPECT_FALSE(record.GetTag("lifelinelen", text));

    AX_ObjectShape* read = AddObject(300);
    object->m_stopY = 150.0;
    object->WriteLayout(record);
    read->ReadLayout(record);
    EXPECT_TRUE(read->m_stopOn);
    EXPECT_DOUBLE_EQ(read->m_stopY, 150.0);
    EXPECT_FALSE(read->m_lifelineOn);
    ASSERT_EQ(read->GetRootActivations().size(), 1u);
    EXPECT_EQ(read->GetRootActivations().front()->m_uuid,
              object->GetRootActivations().front()->m_uuid);
}

TEST_F(SequenceShapes, AtMostFiveThousandRootActivationsAreRead)
{
    AX_TagPacker packer;
    packer.AddInt("number", 6000);
    for (int i = 0; i < 6000; ++i) {
        packer.AddString(wxString::Format("uuid%d", i), wxString::Format("kv:%d", i));
        packer.AddReal(wxString::Format("ypos%d", i), i);
        packer.AddReal(wxString::Format("len%d", i), 40.0);
    }
    MDiagramElement record{wxString()};
    record.SetTag("rootacts", packer.Serialize());
    AX_ObjectShape* object = AddObject(100);
    object->ReadLayout(record);
    EXPECT_EQ(object->GetRootActivations().size(), 5000u);
}

TEST_F(SequenceShapes, AStopWrittenWithoutPositionSwitchesTheStopOnAtNone)
{
    MDiagramElement record{wxString()};
    record.SetTag("stoplife", "0");
    AX_ObjectShape* object = AddObject(100);
    object->ReadLayout(record);
    EXPECT_TRUE(object->m_stopOn);
    EXPECT_DOUBLE_EQ(object->m_stopY, 0.0);
}

// --- messages ---

struct KindCase
{
    int lineKind;
    int elementKind;
    const char* stereotype;
    bool synchronousAfter;
};

class MessageKinds : public SequenceShapes, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(MessageKinds, EachKindMakesItsElementAndKeepsItWhenChanged)
{
    const KindCase c = GetParam();
    auto message = std::make_unique<AX_MessageShape>();
    // A new message: kind 8, asynchronous, both ends at 20, labels 12 above.
    EXPECT_EQ(message->GetLineKind(), LineKind::Message);
    EXPECT_FALSE(message->IsSynchronous());
    EXPECT_EQ(message->m_sourceY, 20);
    EXPECT_EQ(message->GetSavedElement()->GetKind(), MKind::Message);
    message->GetSavedElement()->SetName("call", true);
    message->SetLineKind(c.lineKind);
    ASSERT_TRUE(message->GetSavedElement());
    // The new element keeps its own kind, and the name of the old one.
    EXPECT_EQ(message->GetSavedElement()->GetKind(), c.elementKind);
    EXPECT_EQ(message->GetSavedElement()->m_stereotype, wxString(c.stereotype));
    EXPECT_EQ(message->GetSavedElement()->GetName(), "call");
    EXPECT_EQ(message->IsSynchronous(), c.synchronousAfter);
    ASSERT_EQ(message->GetArrows().size(), 1u);
    EXPECT_EQ(message->GetArrows().front()->GetType(), AX_MessageShape::kOpenArrow);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageKinds,
    ::testing::Values(KindCase{LineKind::Message, MKind::Message, "", false},
                      KindCase{LineKind::SelfMessage, MKind::SelfMessage, "", false},
                      KindCase{LineKind::ReturnMessage, MKind::ReturnMessage, "", true},
                      KindCase{LineKind::CreateMessage, MKind::Message, "create", false},
                      KindCase{LineKind::DestroyMessage, MKind::Message, "destroy", false}));

TEST_F(SequenceShapes, MessageLayoutKeepsEndsSynchTypeAndActivation)
{
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    AX_MessageShape* call = AddMessage(LineKind::Message, a, b, 140, 140, true);
    call->GetActivation().m_length = 42.0;
    MDiagramLine record{wxString()};
    call->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("synchtype", text));
    EXPECT_EQ(text, "1");
    ASSERT_TRUE(record.GetTag("lfpos", text));
    EXPECT_EQ(text, "yposfm=140;yposto=140");
    // Without an owner activation: "activation" but no "focus_ends".
    EXPECT_FALSE(record.GetTag("focus_ends", text));
    ASSERT_TRUE(record.GetTag("activation", text));
    EXPECT_EQ(text, "uuid=" + call->GetActivation().m_uuid + ";ypos=140.00;len=42.00");

    AX_MessageShape* read = AddMessage(LineKind::Message, a, b, 20, 20, false);
    read->ReadLayout(record);
    EXPECT_TRUE(read->IsSynchronous());
    EXPECT_EQ(read->m_sourceY, 140);
    EXPECT_EQ(read->GetActivation().m_uuid, call->GetActivation().m_uuid);
    EXPECT_DOUBLE_EQ(read->GetActivation().m_length, 42.0);

    // An asynchronous message takes the activation away; a record without
    // a synch type reads back asynchronous.
    call->SetAsynchronous();
    call->WriteLayout(record);
    EXPECT_FALSE(record.GetTag("activation", text));
    record.RemoveTaggedValue("synchtype");
    read->ReadLayout(record);
    EXPECT_FALSE(read->IsSynchronous());
}

struct MoveCase
{
    const char* label;
    int kind;
    bool synchronous;
    double creation;    // of the target
    double destruction; // of the target
    double newY;
    const char* refusal; // empty: allowed
};

class VerticalMove : public SequenceShapes, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(VerticalMove, LifelineLimitsRefuseWithTheirTexts)
{
    const MoveCase c = GetParam();
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    b->m_creationY = c.creation;
    b->m_destructionY = c.destruction;
    AX_MessageShape* message = AddMessage(c.kind, a, b, 150, 150, c.synchronous);
    if (*c.refusal)
        prompt.ExpectMessage(c.refusal, "Not allowed", wxOK);
    const double result = message->CheckVerticalMove(150.0, c.newY);
    EXPECT_DOUBLE_EQ(result, *c.refusal ? -1.0 : c.newY) << c.label;
    prompt.VerifyAndClear();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VerticalMove,
    ::testing::Values(
        // A call's activation (18) may not pass the target's end.
        MoveCase{"callBelowEnd", LineKind::Message, true, 0, 200, 190,
                 "Cannot move target below lifeline end"},
        MoveCase{"callAboveEnd", LineKind::Message, true, 0, 200, 180, ""},
        MoveCase{"callAboveStart", LineKind::Message, true, 120, 0, 100,
                 "Cannot move target above lifeline start"},
        // Without a creation point the object's own y is the start of an
        // asynchronous message's target end.
        MoveCase{"asynchAboveObject", LineKind::Message, false, 0, 0, 40,
                 "Cannot move target above lifeline start"},
        MoveCase{"asynchBelowObject", LineKind::Message, false, 0, 0, 80, ""},
        MoveCase{"destroyAboveMessages", LineKind::DestroyMessage, false, 0, 0, 5,
                 "Cannot put destroy object message here"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SequenceShapes, AReturnDragLengthensTheActivationItClosesButNotBelowThirty)
{
    AX_ObjectShape* a = AddObject(100);
    AX_ObjectShape* b = AddObject(300);
    AX_MessageShape* back = AddMessage(LineKind::ReturnMessage, b, a, 150, 150, true);
    auto closed = std::make_shared<AX_Activation>(AX_Activation::kMessage, 130.0);
    closed->m_length = 20.0;
    back->SetOwnerActivation(closed);
    EXPECT_DOUBLE_EQ(back->CheckVerticalMove(150.0, 180.0), 180.0);
    EXPECT_DOUBLE_EQ(closed->m_length, 50.0);
    EXPECT_DOUBLE_EQ(back->CheckVerticalMove(180.0, 100.0), 160.0);
    EXPECT_DOUBLE_EQ(closed->m_length, 30.0);
}

TEST_F(SequenceShapes, AStopMarkMeasuresTwentyAndStaysUnderItsObject)
{
    AX_ObjectShape* object = AddObject(100);
    object->m_stopY = 200.0;
    AX_StopShape stop(object);
    stop.SetSize(100.0, 100.0);
    double w = 0.0;
    double h = 0.0;
    stop.GetBoundingBoxMin(&w, &h);
    EXPECT_DOUBLE_EQ(w, 20.0);
    EXPECT_DOUBLE_EQ(h, 20.0);
    // Dropped beside and above its object, it goes back under it, 20 below
    // the object's centre at least.
    stop.SetX(160.0);
    stop.SetY(30.0);
    stop.OnEndMoveFrom(0.0, 0.0);
    EXPECT_DOUBLE_EQ(stop.GetX(), 100.0);
    EXPECT_DOUBLE_EQ(stop.GetY(), 80.0);
    EXPECT_DOUBLE_EQ(object->m_stopY, 80.0);
    EXPECT_FALSE(IsPrimaryShape(&stop));
}

struct StopDropCase
{
    const char* label;
    double creationY;  // 0: no creation message
    double activationY;  // 0: no activation on the lifeline
    double dropY;
    double stopY;
};

class StopDrop : public SequenceShapes, public ::testing::WithParamInterface<StopDropCase>
{
};

// The object stands at (100, 60). A drop goes back to the object's x, at
// least 20 below its creation point (its centre without one) and 5 below the
// lifeline's message limit, 8 below the lowest activation's end.
TEST_P(StopDrop, ADroppedStopMarkGoesBackUnderItsObjectBelowItsLimits)
{
    const StopDropCase& c = GetParam();
    AX_ObjectShape* object = AddObject(100);
    object->m_creationY = c.creationY;
    if (c.activationY > 0.0)
        object->CreateRootActivation(c.activationY);
    AX_StopShape stop(object);
    stop.SetX(160.0);
    stop.SetY(c.dropY);
    stop.OnEndMoveFrom(0.0, 0.0);
    EXPECT_DOUBLE_EQ(stop.GetX(), 100.0);
    EXPECT_DOUBLE_EQ(stop.GetY(), c.stopY);
    EXPECT_DOUBLE_EQ(object->m_stopY, c.stopY);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, StopDrop,
    ::testing::Values(StopDropCase{"aboveTheObject", 0.0, 0.0, 30.0, 80.0},
                      StopDropCase{"aboveTheCreationPoint", 150.0, 0.0, 100.0, 170.0},
                      // The activation of 36 ends at 336; its limit is 344.
                      StopDropCase{"intoAnActivation", 0.0, 300.0, 320.0, 349.0},
                      StopDropCase{"belowEverything", 150.0, 300.0, 500.0, 500.0}),
    [](const auto& info) { return std::string(info.param.label); });

// Three handles show the selection: above the mark and on both sides, 4
// units clear of its box.
TEST_F(SequenceShapes, AStopMarkShowsThreeHandlesAroundItsBox)
{
    AX_ObjectShape* object = AddObject(100);
    object->m_stopY = 200.0;
    AX_StopShape stop(object);
    stop.SetCanvas(canvas);
    stop.MakeControlPoints();
    const auto& points = stop.GetControlPoints();
    ASSERT_EQ(points.size(), 3u);
    const double expected[3][2] = {{0.0, -14.0}, {14.0, 0.0}, {-14.0, 0.0}};
    const int kinds[3] = {HandleKind::kVertical, HandleKind::kHorizontal, HandleKind::kHorizontal};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(points[i]->m_xoffset, expected[i][0]);
        EXPECT_DOUBLE_EQ(points[i]->m_yoffset, expected[i][1]);
        EXPECT_EQ(points[i]->GetType(), kinds[i]);
        EXPECT_DOUBLE_EQ(points[i]->GetWidth(), 6.0);
        // On the stop mark's canvas, kept by the stop mark (not listed).
        EXPECT_EQ(points[i]->GetCanvas(), canvas);
        EXPECT_FALSE(document.ContainsShape(points[i]));
    }
    points[1]->m_xoffset = 99.0;
    stop.ResetControlPoints();
    EXPECT_DOUBLE_EQ(points[1]->m_xoffset, 14.0);
    stop.DeleteControlPoints();
    EXPECT_TRUE(stop.GetControlPoints().empty());
    stop.SetCanvas(nullptr);
}

} // namespace
