// The shape menu's display commands on the view: each changes every selected
// shape it applies to as one undo step of its name, turning around the state
// the right-clicked shape showed; keep straight leaves sequence messages
// alone and split line needs exactly one straight line.

#include "DiagramFixture.h"

#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <gtest/gtest.h>

namespace kv_test_display {
namespace {

using kv_test_i22::ClassStandIn;
using kv_test_i22::DiagramFixture;

class DisplayCommands : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The default style belongs to the class, not to a shape, so it outlives a test and is set
        // anew for each one.
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    // The element is made first because the shape refers to it only by uuid.
    AX_ClassShape* PlaceClassShape(const wxString& name, double x, double y)
    {
        MClass* element = AddClass(name);
        auto* shape = new AX_ClassShape;
        shape->AssignNewIds();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        Document().AddShape(shape);
        return shape;
    }

    // Makes a line with no model element behind it. The kind is a plain number: the tests pass 3
    // for an association and 8 for a sequence message.
    AX_BaseRelationshipShape* Connect(wxShape* from, wxShape* to, int kind)
    {
        auto* line = new AX_BaseRelationshipShape;
        line->StoreLineKind(kind);
        line->AssignNewIds();
        line->SetHasElement(false);
        // The line needs its two end points before it is attached, since attaching and moving
        // place them.
        line->MakeLineControlPoints(2);
        from->AddLine(line, to, 0, 0);
        line->SetCanvas(Document().GetCanvas());
        line->Show(true);
        Document().AddShape(line);
        ShapeCanvasDC dc(Document().GetCanvas());
        // Moves the shape to where it already is, which makes it work out the ends of its attached
        // lines. Without this the new line would have no proper end positions.
        from->Move(dc, from->GetX(), from->GetY(), false);
        return line;
    }

    // Replaces the selection instead of adding to it. Each shape is marked itself and also filed
    // with the view, as the commands work on the view's list.
    void Select(std::initializer_list<wxShape*> shapes)
    {
        view->SelectAll(false);
        ShapeCanvasDC dc(Document().GetCanvas());
        for (wxShape* shape : shapes) {
            shape->Select(true, &dc);
            view->SetShapeSelected(shape, true);
        }
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }

    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }
    wxString LastStepName()
    {
        AX_DiagramCommand* command = Processor().GetCurrentCommand();
        // Gives an empty name when there is no step, so a comparison fails cleanly instead of
        // following a null pointer.
        return command ? command->GetName() : wxString();
    }
};

// --- element shapes ---

struct ToggleCase
{
    const char* name;
    int menuId;
    const char* stepName;
    bool classOnly;  // other element shapes stay as they are
    // A pointer to a member lets one test body read a different flag of any element shape for each
    // case.
    bool AX_ElementShape::*flag;  // null: icon mode
    bool flagMeansHidden; // the menu's check shows the opposite of the flag
};

class DisplayToggles : public DisplayCommands, public ::testing::WithParamInterface<ToggleCase>
{
protected:
    static bool Read(AX_ElementShape& shape, const ToggleCase& c)
    {
        // A class has no icon: its icon mode is the box without compartments.
        return c.flag ? shape.*(c.flag) : shape.GetIconMode() || shape.GetCompartmentsSuppressed();
    }
};

// Both class shapes start in the same state and must end in the opposite one. For HideAttributes
// with visible attributes, the flag is true, so the menu item is unchecked; the command must turn
// the flag false on both, and one undo must make it true again.
TEST_P(DisplayToggles, TurnsTheRightClickedStateAroundOnEverySelectedShapeAsOneStep)
{
    const ToggleCase c = GetParam();
    AX_ClassShape* first = PlaceClassShape("Order", 100, 100);
    AX_ClassShape* second = PlaceClassShape("Line", 300, 100);
    ClassStandIn* other = PlaceClass("Other", 500, 100);
    const bool otherBefore = Read(*other, c);
    // The menu was opened on `first` showing its present state.
    const bool checked = c.flagMeansHidden ? !Read(*first, c) : Read(*first, c);
    // Stands in for opening the menu: the command takes its direction from this stored check. It
    // must be set before the command is sent, and reads false again afterwards.
    view->SetMenuCheckState(c.menuId, checked);
    Select({first, second, other});
    const bool expected = !Read(*first, c);
    Command(c.menuId);

    EXPECT_EQ(Read(*first, c), expected);
    EXPECT_EQ(Read(*second, c), expected);
    EXPECT_EQ(Read(*other, c), c.classOnly ? otherBefore : expected);
    EXPECT_EQ(LastStepName(), c.stepName);
    EXPECT_FALSE(view->GetMenuCheckState(c.menuId));
    // One undo brings every shape back.
    Processor().Undo();
    EXPECT_EQ(Read(*first, c), !expected);
    EXPECT_EQ(Read(*second, c), !expected);
    EXPECT_EQ(Read(*other, c), otherBefore);
    // With nothing left to undo, the change to all the shapes was one step and not one for each
    // shape.
    EXPECT_FALSE(Processor().CanUndo());
}

// The visibility flags are true when a part is shown while their menu items are checked when it is
// hidden, hence the last value of true. The inner lock and the icon mode read the same way as
// their checks.
INSTANTIATE_TEST_SUITE_P(
    Commands, DisplayToggles,
    ::testing::Values(
        ToggleCase{"IconMode", AX_EvtHandler::kIconModeMenuId, "Set icon mode", false, nullptr, false},
        ToggleCase{"LockInner", AX_EvtHandler::kLockInnerMenuId, "Set lock inner elements", false,
                   &AX_ElementShape::m_lockInner, false},
        ToggleCase{"HideAttributes", AX_EvtHandler::kHideAttributesMenuId, "Hide attributes", true,
                   &AX_ElementShape::m_attributesVisible, true},
        ToggleCase{"HideOperations", AX_EvtHandler::kHideOperationsMenuId, "Hide operations", true,
                   &AX_ElementShape::m_operationsVisible, true},
        ToggleCase{"HideSignatures", AX_EvtHandler::kHideSignaturesMenuId, "Hide signatures", true,
                   &AX_ElementShape::m_signaturesVisible, true},
        ToggleCase{"HideNonPublic", AX_EvtHandler::kHideNonPublicMenuId, "Hide non-public", true,
                   &AX_ElementShape::m_nonPublicVisible, true},
        ToggleCase{"HideNestedName", AX_EvtHandler::kHideNestedNameMenuId, "Hide nested names",
                   false, &AX_ElementShape::m_innerNameVisible, true},
        ToggleCase{"HideLocation", AX_EvtHandler::kHideLocationMenuId, "Hide from", false,
                   &AX_ElementShape::m_fromVisible, true}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayCommands, HideWithoutElementShapesMakesNoStep)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 300, 100);
    AX_BaseRelationshipShape* line = Connect(a, b, 3);
    Select({line});
    Command(AX_EvtHandler::kHideAttributesMenuId);
    // A command that finds no shape to change must not leave an empty step on the undo list.
    EXPECT_FALSE(Processor().CanUndo());
}

// --- lines ---

TEST_F(DisplayCommands, KeepStraightChangesTheAssociationAndSkipsTheMessage)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    // Set off from the first class in both directions, so the line starts out slanted and
    // straightening has something to change.
    ClassStandIn* b = PlaceClass("B", 300, 200);
    AX_BaseRelationshipShape* association = Connect(a, b, 3);
    AX_BaseRelationshipShape* message = Connect(b, a, 8);
    Select({association, message});
    view->SetMenuCheckState(AX_EvtHandler::kKeepStraightMenuId, false);
    Command(AX_EvtHandler::kKeepStraightMenuId);
    EXPECT_TRUE(association->GetMaintainStraightLines());
    EXPECT_FALSE(message->GetMaintainStraightLines());
    EXPECT_EQ(LastStepName(), "Keep straight");
    // Every segment of the straightened line is horizontal or vertical.
    const auto& points = *association->GetLineControlPoints();
    // The loop below looks one point ahead, which on an empty list would step past its end.
    ASSERT_GE(points.size(), 2u);
    for (auto it = points.begin(); std::next(it) != points.end(); ++it) {
        const wxRealPoint& p = *it;
        const wxRealPoint& q = *std::next(it);
        EXPECT_TRUE(p.x == q.x || p.y == q.y) << p.x << "," << p.y << " " << q.x << "," << q.y;
    }
    // The step stores a state only for the association; the skipped message must not be in it,
    // although it was selected too.
    ASSERT_EQ(Processor().GetCurrentCommand()->GetStates().size(), 1u);
    Processor().Undo();
    EXPECT_FALSE(association->GetMaintainStraightLines());
}

TEST_F(DisplayCommands, SplitLineNeedsOneStraightLine)
{
    ClassStandIn* a = PlaceClass("A", 100, 100);
    ClassStandIn* b = PlaceClass("B", 400, 100);
    ClassStandIn* c = PlaceClass("C", 400, 300);
    AX_BaseRelationshipShape* ab = Connect(a, b, 3);
    AX_BaseRelationshipShape* ac = Connect(a, c, 3);
    // Not straight: nothing.
    Select({ab});
    Command(AX_EvtHandler::kSplitLineMenuId);
    EXPECT_FALSE(Processor().CanUndo());
    // Set directly on the lines and not through the menu command, so no undo step is made and the
    // next CanUndo check still speaks for the split alone.
    ab->SetMaintainStraightLines(true);
    ac->SetMaintainStraightLines(true);
    // Two lines: nothing.
    Select({ab, ac});
    Command(AX_EvtHandler::kSplitLineMenuId);
    EXPECT_FALSE(Processor().CanUndo());

    Select({ab});
    const size_t before = ab->GetLineControlPoints()->size();
    // The split works from the last click. This point is halfway along the line, between the
    // classes centred at x 100 and x 400.
    view->SetClickPosition(250, 100);
    Command(AX_EvtHandler::kSplitLineMenuId);
    EXPECT_EQ(LastStepName(), "Split line");
    EXPECT_GT(ab->GetLineControlPoints()->size(), before);
    Processor().Undo();
    EXPECT_EQ(ab->GetLineControlPoints()->size(), before);
}

} // namespace
} // namespace kv_test_display
