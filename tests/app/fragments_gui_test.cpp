// Combined fragments on the real program's sequence diagrams: placed with
// the palette's tool, resized by a handle and a guard label dragged with
// mouse events on the diagram's canvas, each gesture undone and redone to
// the exact stored layout; a diagram with a fragment saved, reopened and
// saved again byte for byte; editing its properties goes through the dialog
// seam with a copy that has no labels. A stop mark's handles size nothing.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"
#include "WhitePicture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

constexpr int kUndo = 5007;
constexpr int kRedo = 5008;
constexpr int kCut = 5030;
constexpr int kDelete = 105;

void Draw(AX_Diagram* diagram)
{
    ShapeCanvasDC dc(diagram->GetCanvas());
    diagram->Redraw(dc);
}

std::vector<AX_FragmentShape*> Fragments(AX_Diagram* diagram)
{
    std::vector<AX_FragmentShape*> fragments;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* fragment = dynamic_cast<AX_FragmentShape*>(shape))
            fragments.push_back(fragment);
    return fragments;
}

// The one stored record of the fragment class, tags included.
std::string FragmentRecord(const std::vector<std::string>& records)
{
    for (const std::string& record : records)
        if (record.rfind("AX_CombinedFragmentShape|", 0) == 0)
            return record;
    return std::string();
}

// Takes the copy the property command hands the dialog seam and records
// what it was given; changes the operator as the dialog would.
class RecordingFragmentDialog : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        auto* fragment = dynamic_cast<AX_FragmentShape*>(copy);
        if (!fragment)
            return false;
        ++calls;
        labelsShownOnEntry = fragment->AreLabelsShown();
        for (const AX_PartitionRec& record : fragment->GetOperands())
            labelsOnEntry += record.label != nullptr;
        fragment->SetOperator("loop");
        fragment->SetOperandsText("[i < 10]");
        return true;
    }
    int calls = 0;
    bool labelsShownOnEntry = true;
    int labelsOnEntry = 0;
};

class FragmentRun : public Shell
{
protected:
    AX_Diagram* StartSequence(const wxString& name)
    {
        if (!StartQuietly())
            return nullptr;
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Sequence, name);
        if (!diagram)
            return nullptr;
        for (double x : {100.0, 300.0})
            PlaceWithTool(diagram, InsertId::kObject, x, 60);
        Draw(diagram);
        return diagram;
    }
    AX_FragmentShape* PlaceFragment(AX_Diagram* diagram, double x, double y)
    {
        auto* fragment =
            dynamic_cast<AX_FragmentShape*>(PlaceWithTool(diagram, InsertId::kCombinedFragment, x, y));
        Draw(diagram);
        return fragment;
    }
    void Click(AX_Diagram* diagram, double x, double y)
    {
        SendMouse(diagram, wxEVT_LEFT_DOWN, x, y, true);
        SendMouse(diagram, wxEVT_LEFT_UP, x, y, false);
        Draw(diagram);
    }
    // Presses at `from`, moves to `to` in five steps and releases there.
    void Drag(AX_Diagram* diagram, wxRealPoint from, wxRealPoint to)
    {
        DragOnCanvas(diagram, from, to, 5);
        Draw(diagram);
    }
    // Undo gives back `before` exactly and redo `after`.
    void ExpectUndoRedo(AX_Diagram* diagram, const std::vector<std::string>& before,
                        const std::vector<std::string>& after, const char* gesture)
    {
        wxWindow* window = diagram->GetDiagramView()->GetFrame();
        SendMenu(window, kUndo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), before) << "undo " << gesture;
        SendMenu(window, kRedo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), after) << "redo " << gesture;
    }
};

TEST_F(FragmentRun, PlacedResizedAndItsGuardDraggedEachUndoneAndRedoneExactly)
{
    AX_Diagram* diagram = StartSequence("Fragments");
    ASSERT_TRUE(diagram);
    const auto empty = StoredRecords(diagram, Models());

    // The fragment reaches right of the click: its left edge 12 right of it.
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 260.0);
    ASSERT_TRUE(fragment);
    EXPECT_DOUBLE_EQ(fragment->GetX(), 60.0 + 128.0);
    EXPECT_DOUBLE_EQ(fragment->GetY(), 260.0);
    EXPECT_EQ(fragment->GetOperator(), "alt");
    ASSERT_TRUE(fragment->AreLabelsShown());
    ASSERT_EQ(fragment->GetOperands().GetCount(), 2);
    const auto placed = StoredRecords(diagram, Models());
    const std::string record = FragmentRecord(placed);
    ASSERT_FALSE(record.empty());
    EXPECT_NE(record.find("|operator=alt"), std::string::npos) << record;
    EXPECT_NE(record.find("|operand=[]\n.\n[]"), std::string::npos) << record;
    EXPECT_NE(record.find("|cgeom=off0=("), std::string::npos) << record;
    ExpectUndoRedo(diagram, empty, placed, "place");
    fragment = Fragments(diagram).at(0);

    // A click on the border selects it; a click inside does not reach it.
    const double left = fragment->GetX() - fragment->GetWidth() / 2.0;
    const double top = fragment->GetY() - fragment->GetHeight() / 2.0;
    Click(diagram, fragment->GetX(), fragment->GetY());
    EXPECT_FALSE(fragment->Selected());
    Click(diagram, fragment->GetX(), top + 1.0);
    ASSERT_TRUE(fragment->Selected());

    // The lower-right handle dragged by (60, 40).
    wxControlPoint* handle = nullptr;
    for (wxControlPoint* point : fragment->GetControlPoints())
        if (point->m_xoffset > 0 && point->m_yoffset > 0)
            handle = point;
    ASSERT_TRUE(handle);
    const wxRealPoint handleAt(fragment->GetX() + handle->m_xoffset,
                               fragment->GetY() + handle->m_yoffset);
    Drag(diagram, handleAt, wxRealPoint(handleAt.x + 60.0, handleAt.y + 40.0));
    fragment = Fragments(diagram).at(0);
    // The top-left corner stays; the box reaches to where the handle was let go.
    EXPECT_NEAR(fragment->GetX() - fragment->GetWidth() / 2.0, left, 1.0);
    EXPECT_NEAR(fragment->GetY() - fragment->GetHeight() / 2.0, top, 1.0);
    EXPECT_NEAR(left + fragment->GetWidth(), handleAt.x + 60.0, 1.0);
    EXPECT_NEAR(top + fragment->GetHeight(), handleAt.y + 40.0, 1.0);
    const auto sized = StoredRecords(diagram, Models());
    ASSERT_NE(sized, placed);
    ExpectUndoRedo(diagram, placed, sized, "size");
    fragment = Fragments(diagram).at(0);

    // The second guard's label dragged 50 right and 10 down: the label moves
    // (it needs no CTRL, being left-aligned) and keeps its place inside.
    AX_IconLabelShape* label = fragment->GetOperands()[1].label;
    ASSERT_TRUE(label);
    const wxRealPoint from(label->GetX(), label->GetY());
    const double offsetX = fragment->GetOperands()[1].offsetX;
    const double offsetY = fragment->GetOperands()[1].offsetY;
    Drag(diagram, from, wxRealPoint(from.x + 50.0, from.y + 10.0));
    fragment = Fragments(diagram).at(0);
    // The drag starts once the pointer is past the canvas's tolerance, at
    // the first step, and the drop is snapped to the grid.
    const AX_PartitionRec& moved = fragment->GetOperands()[1];
    ASSERT_TRUE(moved.label);
    EXPECT_NEAR(moved.label->GetX(), from.x + 40.0, 5.0);
    EXPECT_NEAR(moved.label->GetY(), from.y + 8.0, 5.0);
    const double movedX = moved.offsetX;
    EXPECT_GT(movedX, offsetX + 30.0);
    EXPECT_GT(moved.offsetY, offsetY);
    EXPECT_DOUBLE_EQ(movedX, moved.label->GetX() - (fragment->GetX() - fragment->GetWidth() / 2.0));
    const auto dragged = StoredRecords(diagram, Models());
    ASSERT_NE(dragged, sized);
    ExpectUndoRedo(diagram, sized, dragged, "label");
    fragment = Fragments(diagram).at(0);
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[1].offsetX, movedX);

    // The fragment dragged by its top edge 40 right and 30 down: its labels
    // go with it and keep their places in it.
    const double labelX = fragment->GetOperands()[1].label->GetX() - fragment->GetX();
    const double labelY = fragment->GetOperands()[1].label->GetY() - fragment->GetY();
    const wxRealPoint edge(fragment->GetX() + 20.0,
                           fragment->GetY() - fragment->GetHeight() / 2.0 + 1.0);
    const double oldX = fragment->GetX();
    Drag(diagram, edge, wxRealPoint(edge.x + 40.0, edge.y + 30.0));
    fragment = Fragments(diagram).at(0);
    EXPECT_GT(fragment->GetX(), oldX + 20.0);
    ASSERT_TRUE(fragment->GetOperands()[1].label);
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[1].label->GetX() - fragment->GetX(), labelX);
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[1].label->GetY() - fragment->GetY(), labelY);
    const auto shifted = StoredRecords(diagram, Models());
    ASSERT_NE(shifted, dragged);
    ExpectUndoRedo(diagram, dragged, shifted, "move");
    fragment = Fragments(diagram).at(0);
    EXPECT_DOUBLE_EQ(fragment->GetOperands()[1].label->GetX() - fragment->GetX(), labelX);

    // Everything taken back in turn, and brought back again.
    wxWindow* window = diagram->GetDiagramView()->GetFrame();
    for (const auto* state : {&dragged, &sized, &placed, &empty}) {
        SendMenu(window, kUndo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), *state);
    }
    for (const auto* state : {&placed, &sized, &dragged, &shifted}) {
        SendMenu(window, kRedo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), *state);
    }
    Models()->SetModified(false);
    ThePrompt().VerifyAndClear();
}

TEST_F(FragmentRun, ADiagramWithAFragmentSavesTheSameAfterReopening)
{
    AX_Diagram* diagram = StartSequence("Saved");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 240.0);
    ASSERT_TRUE(fragment);
    AX_FragmentShape* second = PlaceFragment(diagram, 80.0, 420.0);
    ASSERT_TRUE(second);
    // A guard dragged away from its first place and a fragment resized:
    // both are stored.
    AX_IconLabelShape* label = fragment->GetOperands()[0].label;
    ASSERT_TRUE(label);
    Drag(diagram, wxRealPoint(label->GetX(), label->GetY()),
         wxRealPoint(label->GetX() + 70.0, label->GetY() + 12.0));
    second->SetSize(320.0, 200.0);
    Draw(diagram);

    const wxString first = SaveModel("fragments.xkvd");
    const wxString saved = DiagramPart(ReadBytes(first));
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.Find("VCombinedFragment"), wxNOT_FOUND) << saved;
    EXPECT_NE(saved.Find("cgeom"), wxNOT_FOUND);

    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(Models()->NewModel(false));
    ASSERT_TRUE(Models()->OpenModel(first));
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    Draw(reopened);
    const auto fragments = Fragments(reopened);
    ASSERT_EQ(fragments.size(), 2u);
    for (AX_FragmentShape* read : fragments) {
        EXPECT_TRUE(read->AreLabelsShown());
        EXPECT_EQ(read->GetOperands().GetCount(), 2);
    }
    const wxString second2 = m_home.File("again.xkvd");
    ASSERT_TRUE(Models()->SaveModelAs(second2, false, false));
    const wxString again = DiagramPart(ReadBytes(second2));
    EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
    ThePrompt().VerifyAndClear();
}

TEST_F(FragmentRun, EditingPropertiesHandsTheDialogACopyWithoutLabelsAndUndoTakesItBack)
{
    AX_Diagram* diagram = StartSequence("Edited");
    ASSERT_TRUE(diagram);
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 260.0);
    ASSERT_TRUE(fragment);
    const auto before = StoredRecords(diagram, Models());

    // Without dialogs installed the seam says so and nothing changes.
    {
        ScopedShapeDialogs none{nullptr};
        ThePrompt().ExpectMessage("This command is not available yet.", "Information");
        fragment->GetEventHandler()->OnLeftDoubleClick(fragment->GetX(),
                                                       fragment->GetY() -
                                                           fragment->GetHeight() / 2.0,
                                                       0, 0);
        Draw(diagram);
        ThePrompt().VerifyAndClear();
        EXPECT_EQ(StoredRecords(diagram, Models()), before);
    }

    RecordingFragmentDialog dialog;
    ScopedShapeDialogs installed{&dialog};
    fragment->GetEventHandler()->OnLeftDoubleClick(
        fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0, 0, 0);
    Draw(diagram);
    ASSERT_EQ(dialog.calls, 1);
    EXPECT_FALSE(dialog.labelsShownOnEntry);
    EXPECT_EQ(dialog.labelsOnEntry, 0);
    fragment = Fragments(diagram).at(0);
    EXPECT_EQ(fragment->GetOperator(), "loop");
    ASSERT_EQ(fragment->GetOperands().GetCount(), 1);
    ASSERT_TRUE(fragment->GetOperands()[0].label);
    EXPECT_EQ(fragment->GetOperands()[0].label->GetText(), "[i < 10]");
    const auto after = StoredRecords(diagram, Models());
    ExpectUndoRedo(diagram, before, after, "properties");
    Models()->SetModified(false);
}

// Edit > Properties with two shapes selected opens the one first in the
// diagram's order, not the one selected first.
class FirstSelectedDialog : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        edited.push_back(copy->GetId());
        return false;
    }
    std::vector<wxString> edited;
};

TEST_F(FragmentRun, PropertiesOpensTheFirstSelectedShapeInTheDiagramsOrder)
{
    AX_Diagram* diagram = StartSequence("Order");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_FragmentShape* first = PlaceFragment(diagram, 60.0, 260.0);
    AX_FragmentShape* second = PlaceFragment(diagram, 60.0, 420.0);
    ASSERT_TRUE(first && second);
    view->SelectAll(false);
    for (AX_FragmentShape* fragment : {second, first}) {
        {
            ShapeCanvasDC dc(diagram->GetCanvas());
            fragment->Select(true, &dc);
        }
        view->SetShapeSelected(fragment, true);
    }
    ASSERT_EQ(view->GetSelection().front(), second);
    FirstSelectedDialog dialog;
    ScopedShapeDialogs installed{&dialog};
    SendMenu(view->GetFrame(), DiagramCommand::EditProperties);
    EXPECT_EQ(dialog.edited, (std::vector<wxString>{first->GetId()}));
    Models()->SetModified(false);
}

// The operand labels on the diagram.
int LabelsOnDiagram(AX_Diagram* diagram)
{
    int labels = 0;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* label = dynamic_cast<AX_IconLabelShape*>(shape); label && label->IsOperandLabel())
            ++labels;
    return labels;
}

TEST_F(FragmentRun, DeletedOrCutFragmentTakesItsLabelsAndUndoBringsThemBack)
{
    AX_Diagram* diagram = StartSequence("Deleted");
    ASSERT_TRUE(diagram);
    const auto without = StoredRecords(diagram, Models());
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 260.0);
    ASSERT_TRUE(fragment);
    const auto with = StoredRecords(diagram, Models());
    wxWindow* window = diagram->GetDiagramView()->GetFrame();
    for (int command : {kDelete, kCut}) {
        SCOPED_TRACE(command);
        fragment = Fragments(diagram).at(0);
        Click(diagram, fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0 + 1.0);
        ASSERT_TRUE(fragment->Selected());
        SendMenu(window, command);
        Draw(diagram);
        EXPECT_TRUE(Fragments(diagram).empty());
        EXPECT_EQ(LabelsOnDiagram(diagram), 0);
        EXPECT_EQ(StoredRecords(diagram, Models()), without);
        SendMenu(window, kUndo);
        Draw(diagram);
        ASSERT_EQ(Fragments(diagram).size(), 1u);
        EXPECT_EQ(LabelsOnDiagram(diagram), 2);
        EXPECT_EQ(StoredRecords(diagram, Models()), with);
        SendMenu(window, kRedo);
        Draw(diagram);
        EXPECT_EQ(LabelsOnDiagram(diagram), 0);
        EXPECT_EQ(StoredRecords(diagram, Models()), without);
        SendMenu(window, kUndo);
        Draw(diagram);
        EXPECT_EQ(LabelsOnDiagram(diagram), 2);
    }
    Models()->SetModified(false);
}

// A seeded run of the user's gestures on fragments: placing, sizing by the
// lower-right handle, dragging a guard label, moving by the top edge and
// deleting. Every step that made a command is undone back to the state
// before it, all the way to the empty diagram, then redone to each state
// after it.
TEST_F(FragmentRun, ASeededRunOfGesturesIsUndoneAndRedoneStepByStep)
{
    AX_Diagram* diagram = StartSequence("Seeded");
    ASSERT_TRUE(diagram);
    AX_CommandProcessor* processor = diagram->GetDiagramView()->GetCommandProcessor();
    wxWindow* window = diagram->GetDiagramView()->GetFrame();
    std::mt19937 random(59);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    auto between = [&](int low, int high) { return low + pick(high - low + 1); };
    std::vector<std::vector<std::string>> states{StoredRecords(diagram, Models())};
    std::vector<std::string> steps;
    auto selectEdge = [&](AX_FragmentShape* fragment) {
        Click(diagram, fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0 + 1.0);
    };
    for (int step = 0; step < 24; ++step) {
        const AX_DiagramCommand* before = processor->GetCurrentCommand();
        auto fragments = Fragments(diagram);
        const int action = fragments.empty() ? 0 : pick(5);
        AX_FragmentShape* fragment =
            fragments.empty() ? nullptr : fragments[static_cast<size_t>(pick(static_cast<int>(fragments.size())))];
        std::string name;
        switch (action) {
        case 0:
            name = "place";
            PlaceFragment(diagram, between(20, 400), between(180, 500));
            break;
        case 1: {
            name = "size";
            selectEdge(fragment);
            wxControlPoint* handle = nullptr;
            for (wxControlPoint* point : fragment->GetControlPoints())
                if (point->m_xoffset > 0 && point->m_yoffset > 0)
                    handle = point;
            if (!handle)
                break;
            const wxRealPoint at(fragment->GetX() + handle->m_xoffset,
                                 fragment->GetY() + handle->m_yoffset);
            Drag(diagram, at, wxRealPoint(at.x + between(-80, 80), at.y + between(-50, 80)));
            break;
        }
        case 2: {
            name = "label";
            const auto& operands = fragment->GetOperands();
            AX_IconLabelShape* label = operands[pick(operands.GetCount())].label;
            if (!label)
                break;
            const wxRealPoint at(label->GetX(), label->GetY());
            Drag(diagram, at, wxRealPoint(at.x + between(-60, 120), at.y + between(-40, 60)));
            break;
        }
        case 3: {
            name = "move";
            const wxRealPoint at(fragment->GetX() + 30.0,
                                 fragment->GetY() - fragment->GetHeight() / 2.0 + 1.0);
            Drag(diagram, at, wxRealPoint(at.x + between(-40, 80), at.y + between(-20, 80)));
            break;
        }
        default:
            name = "delete";
            selectEdge(fragment);
            if (fragment->Selected())
                SendMenu(window, kDelete);
            Draw(diagram);
            break;
        }
        Click(diagram, 5.0, 600.0);
        if (processor->GetCurrentCommand() == before)
            continue;
        steps.push_back(name);
        states.push_back(StoredRecords(diagram, Models()));
    }
    ASSERT_GE(steps.size(), 10u);
    for (size_t i = steps.size(); i-- > 0;) {
        SendMenu(window, kUndo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), states[i]) << "undo " << i << " " << steps[i];
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        SendMenu(window, kRedo);
        Draw(diagram);
        EXPECT_EQ(StoredRecords(diagram, Models()), states[i + 1])
            << "redo " << i << " " << steps[i];
    }
    Models()->SetModified(false);
}

// The canvas as it paints itself.
wxImage Picture(wxShapeCanvas* canvas)
{
    return WhitePicture(canvas->GetClientSize(), [&](wxDC& dc) { canvas->PaintTo(dc); });
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

// How many pixels of the row between x1 and x2 are dark.
int DarkInRow(const wxImage& image, int y, int x1, int x2)
{
    int dark = 0;
    for (int x = x1; x <= x2; ++x)
        dark += Dark(image, x, y);
    return dark;
}

TEST_F(FragmentRun, TheFragmentIsPaintedWithItsFrameTagOperatorAndDottedSeparator)
{
    AX_Diagram* diagram = StartSequence("Painted");
    ASSERT_TRUE(diagram);
    diagram->GetDiagramView()->GetFrame()->SetClientSize(900, 700);
    // Below the objects' heads and clear of their lifelines.
    AX_FragmentShape* fragment = PlaceFragment(diagram, 400.0, 300.0);
    ASSERT_TRUE(fragment);
    const wxImage image = Picture(diagram->GetCanvas());
    const int left = static_cast<int>(fragment->GetX() - fragment->GetWidth() / 2.0 + 0.5);
    const int top = static_cast<int>(fragment->GetY() - fragment->GetHeight() / 2.0 + 0.5);
    const int right = left + static_cast<int>(fragment->GetWidth()) - 1;
    const int bottom = top + static_cast<int>(fragment->GetHeight()) - 1;
    ASSERT_LT(right, image.GetWidth());
    ASSERT_LT(bottom, image.GetHeight());
    // The frame: its top and bottom rows are solid.
    EXPECT_GT(DarkInRow(image, top, left + 1, right - 1), right - left - 10);
    EXPECT_GT(DarkInRow(image, bottom, left + 1, right - 1), right - left - 10);
    // The tag's bottom line, 24 down, reaches its width and no further.
    const int tagRight = left + static_cast<int>(fragment->GetTagWidth());
    EXPECT_GT(DarkInRow(image, top + 24, left + 1, tagRight - 1), tagRight - left - 4);
    EXPECT_EQ(DarkInRow(image, top + 24, tagRight + 8, right - 10), 0);
    // The operator is written inside the tag.
    int ink = 0;
    for (int y = top + 3; y < top + 22; ++y)
        ink += DarkInRow(image, y, left + 4, tagRight - 2);
    EXPECT_GT(ink, 10);
    // The second operand's separator: a dotted row across the fragment, one
    // label height above the label's centre.
    AX_IconLabelShape* second = fragment->GetOperands()[1].label;
    ASSERT_TRUE(second);
    const int separatorY = static_cast<int>(second->GetY() - second->GetHeight() + 0.5);
    const int dotted = DarkInRow(image, separatorY, left + 1, right - 1);
    EXPECT_GT(dotted, (right - left) / 4);
    EXPECT_LT(dotted, right - left - 10);
    // Inside, away from the labels and the separator, nothing is drawn.
    EXPECT_EQ(DarkInRow(image, bottom - 6, left + 60, right - 60), 0);
    Models()->SetModified(false);
}

TEST_F(FragmentRun, DraggingAStopMarksHandleChangesNothingAndRecordsNoStep)
{
    AX_Diagram* diagram = StartSequence("Stopped");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_ObjectShape* object = nullptr;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* found = dynamic_cast<AX_ObjectShape*>(shape); found && !object)
            object = found;
    ASSERT_TRUE(object);
    SendMenu(view->GetFrame(), InsertId::kStop);
    view->OnCanvasLeftClick(object->GetX(), 300, 0);
    Draw(diagram);
    AX_StopShape* stop = object->GetStopMark();
    ASSERT_TRUE(stop);
    Click(diagram, stop->GetX() + 5.0, stop->GetY() + 5.0);
    ASSERT_TRUE(stop->Selected());
    ASSERT_EQ(stop->GetControlPoints().size(), 3u);
    const auto before = StoredRecords(diagram, Models());
    const AX_DiagramCommand* last = view->GetCommandProcessor()->GetCurrentCommand();
    const size_t commands = view->GetCommandProcessor()->GetCommands().size();
    for (wxControlPoint* handle : std::vector<wxControlPoint*>(stop->GetControlPoints())) {
        const wxRealPoint at(stop->GetX() + handle->m_xoffset, stop->GetY() + handle->m_yoffset);
        Drag(diagram, at, wxRealPoint(at.x + 40.0, at.y + 40.0));
        stop = object->GetStopMark();
        ASSERT_TRUE(stop);
        double w = 0.0;
        double h = 0.0;
        stop->GetBoundingBoxMin(&w, &h);
        EXPECT_DOUBLE_EQ(w, 20.0);
        EXPECT_DOUBLE_EQ(h, 20.0);
        if (stop->GetControlPoints().empty())
            break;
    }
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    EXPECT_EQ(view->GetCommandProcessor()->GetCurrentCommand(), last);
    EXPECT_EQ(view->GetCommandProcessor()->GetCommands().size(), commands);
    EXPECT_FALSE(diagram->GetCanvas()->HasGestureCapture());
    Models()->SetModified(false);
}

// With the message tool, a press on a guard label that lies over a
// lifeline starts a message there: released on the other lifeline it adds
// the message from that object and moves no label. The message is then the
// one shape selected (the object placed before it is let go). One Undo
// takes the message away.
TEST_F(FragmentRun, TheMessageToolPressedOnAGuardLabelStartsAMessageFromTheLifelineBeneath)
{
    AX_Diagram* diagram = StartSequence("Guarded");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    std::vector<AX_ObjectShape*> objects;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
            objects.push_back(object);
    ASSERT_EQ(objects.size(), 2u);
    // High enough that its first guard lies on the lifelines, which end at
    // 220 while there are no messages.
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 180.0);
    ASSERT_TRUE(fragment);
    AX_IconLabelShape* label = fragment->GetOperands()[0].label;
    ASSERT_TRUE(label);
    ASSERT_LT(label->GetY(), 200.0);
    // The first object stands with its lifeline under the first guard.
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        objects[0]->Move(dc, label->GetX(), objects[0]->GetY());
    }
    Draw(diagram);
    const double lifelineX = objects[0]->GetX();
    ASSERT_LT(label->GetX() - label->GetWidth() / 2.0, lifelineX);
    ASSERT_GT(label->GetX() + label->GetWidth() / 2.0, lifelineX);
    // The object placed last is selected, as placing leaves it.
    Click(diagram, objects[1]->GetX(), objects[1]->GetY());
    ASSERT_TRUE(objects[1]->Selected());
    const auto before = StoredRecords(diagram, Models());
    const double offsetX = fragment->GetOperands()[0].offsetX;
    const double offsetY = fragment->GetOperands()[0].offsetY;

    SendMenu(view->GetFrame(), InsertId::kMessage);
    Drag(diagram, wxRealPoint(lifelineX, label->GetY()),
         wxRealPoint(objects[1]->GetX(), label->GetY()));
    std::vector<wxLineShape*> messages;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape); line && IsPrimaryShape(shape))
            messages.push_back(line);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->GetFrom(), objects[0]);
    EXPECT_EQ(messages[0]->GetTo(), objects[1]);
    EXPECT_EQ(view->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Add Relationship");
    fragment = Fragments(diagram).at(0);
    EXPECT_EQ(fragment->GetOperands()[0].offsetX, offsetX);
    EXPECT_EQ(fragment->GetOperands()[0].offsetY, offsetY);
    EXPECT_TRUE(messages[0]->Selected());
    EXPECT_FALSE(objects[1]->Selected());
    EXPECT_EQ(view->GetSelectionCount(), 1);

    SendMenu(view->GetFrame(), kUndo);
    Draw(diagram);
    EXPECT_EQ(StoredRecords(diagram, Models()), before);
    Models()->SetModified(false);
}

// The message tool pressed inside a combined fragment, 7 beside a lifeline
// (beyond its reach), on a guard or in an operand's area, and dragged to the
// other lifeline: a line tool starts a line or does nothing, so the fragment
// stays where it was, no "Move" step is made and no outline is left behind.
class MessageToolInAFragment : public FragmentRun,
                               public ::testing::WithParamInterface<std::tuple<double, bool>>
{
};

TEST_P(MessageToolInAFragment, NeverMovesTheFragment)
{
    AX_Diagram* diagram = StartSequence("Operand");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    std::vector<AX_ObjectShape*> objects;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
            objects.push_back(object);
    ASSERT_EQ(objects.size(), 2u);
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 180.0);
    ASSERT_TRUE(fragment);
    AX_IconLabelShape* label = fragment->GetOperands()[0].label;
    ASSERT_TRUE(label);
    {
        ShapeCanvasDC dc(diagram->GetCanvas());
        objects[0]->Move(dc, label->GetX() - 7.0, objects[0]->GetY());
    }
    Draw(diagram);
    // Selected as placing leaves it, or not.
    if (std::get<1>(GetParam()))
        Click(diagram, fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0);
    else
        Click(diagram, 700, 500);
    ASSERT_EQ(fragment->Selected(), std::get<1>(GetParam()));
    const auto before = StoredRecords(diagram, Models());
    const AX_DiagramCommand* last = view->GetCommandProcessor()->GetCurrentCommand();
    const double fragmentX = fragment->GetX();
    const double fragmentY = fragment->GetY();
    const wxRealPoint press(objects[0]->GetX() + 7.0, label->GetY() + std::get<0>(GetParam()));

    SendMenu(view->GetFrame(), InsertId::kMessage);
    Drag(diagram, press, wxRealPoint(objects[1]->GetX(), press.y));
    fragment = Fragments(diagram).at(0);
    EXPECT_EQ(fragment->GetX(), fragmentX);
    EXPECT_EQ(fragment->GetY(), fragmentY);
    const AX_DiagramCommand* now = view->GetCommandProcessor()->GetCurrentCommand();
    if (now != last) {
        ASSERT_TRUE(now);
        EXPECT_EQ(now->GetName(), "Add Relationship");
    }
    EXPECT_TRUE(diagram->GetCanvas()->GetFeedbackLayer().IsEmpty());
    if (now == last) {
        EXPECT_EQ(StoredRecords(diagram, Models()), before);
    }
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(Presses, MessageToolInAFragment,
                         ::testing::Combine(::testing::Values(0.0, 20.0, 40.0),
                                            ::testing::Bool()));

// The fragment widened by its lower-right handle: each guard keeps its
// distance from the left edge, as the user placed it. Narrowed again to
// less than it was at first, the guards come in with the right edge and
// stay inside.
TEST_F(FragmentRun, GuardsKeepTheirPlaceWhenTheFragmentIsWidened)
{
    AX_Diagram* diagram = StartSequence("Widened");
    ASSERT_TRUE(diagram);
    AX_FragmentShape* fragment = PlaceFragment(diagram, 60.0, 260.0);
    ASSERT_TRUE(fragment);
    auto left = [&] { return fragment->GetX() - fragment->GetWidth() / 2.0; };
    auto lowerRight = [&]() -> wxRealPoint {
        for (wxControlPoint* point : fragment->GetControlPoints())
            if (point->m_xoffset > 0 && point->m_yoffset > 0)
                return {fragment->GetX() + point->m_xoffset, fragment->GetY() + point->m_yoffset};
        return {0.0, 0.0};
    };
    std::vector<double> fromLeft;
    for (const AX_PartitionRec& record : fragment->GetOperands()) {
        ASSERT_TRUE(record.label);
        fromLeft.push_back(record.label->GetX() - left());
    }
    const double width = fragment->GetWidth();
    Click(diagram, fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0 + 1.0);
    ASSERT_TRUE(fragment->Selected());
    const wxRealPoint handle = lowerRight();
    Drag(diagram, handle, wxRealPoint(handle.x + 200.0, handle.y));
    fragment = Fragments(diagram).at(0);
    // Where the handle is let go is snapped to the grid.
    ASSERT_GT(fragment->GetWidth(), width + 150.0);
    for (int i = 0; i < fragment->GetOperands().GetCount(); ++i) {
        const AX_PartitionRec& record = fragment->GetOperands()[i];
        ASSERT_TRUE(record.label);
        EXPECT_DOUBLE_EQ(record.label->GetX() - left(), fromLeft[static_cast<size_t>(i)]) << i;
    }

    Click(diagram, fragment->GetX(), fragment->GetY() - fragment->GetHeight() / 2.0 + 1.0);
    ASSERT_TRUE(fragment->Selected());
    const wxRealPoint wide = lowerRight();
    Drag(diagram, wide, wxRealPoint(wide.x - 300.0, wide.y));
    fragment = Fragments(diagram).at(0);
    ASSERT_LT(fragment->GetWidth(), width);
    for (const AX_PartitionRec& record : fragment->GetOperands()) {
        ASSERT_TRUE(record.label);
        EXPECT_GT(record.label->GetX() - record.label->GetWidth() / 2.0, left());
        EXPECT_LT(record.label->GetX() + record.label->GetWidth() / 2.0,
                  left() + fragment->GetWidth());
    }
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
