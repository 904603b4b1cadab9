// Use case, package and profile diagrams drawn on the real program with every
// element and relationship tool of their palettes: each placement is undone
// and redone record by record, and the diagram saves the same after
// reopening. The system boundary's properties go through the shape dialogs.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "dialogs/AX_BoundaryDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/AX_UseCaseShape.h"
#include "shapes/ShapeDialogs.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxLineShape.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// The shown labels in the diagram's list that belong to the shape.
size_t ShownLabelsOf(AX_Diagram* diagram, const wxShape* owner)
{
    return std::count_if(diagram->GetShapeList()->begin(), diagram->GetShapeList()->end(),
                         [owner](wxShape* shape) {
                             auto* label = dynamic_cast<AX_IconLabelShape*>(shape);
                             return label && label->GetOwner() == owner && label->IsShown();
                         });
}

size_t PrimaryCount(AX_Diagram* diagram)
{
    return std::count_if(diagram->GetShapeList()->begin(), diagram->GetShapeList()->end(),
                         [](const wxShape* shape) { return IsPrimaryShape(shape); });
}

struct Node
{
    int tool;
    double x;
    double y;
    const wxClassInfo* shapeClass;
};

struct Line
{
    int tool;
    int from;
    int to;
};

class StructuralDiagrams : public Shell
{
protected:
    // A new diagram of the kind under the owner (the model's root when none),
    // opened in its window.
    AX_Diagram* OpenNewDiagram(int kind, const wxString& name, const wxString& owner = wxString())
    {
        MDiagram record(kind, name);
        record.NewUuid();
        record.m_ownerUuid = owner.empty() ? Models()->GetModel()->GetRoot()->GetUuid() : owner;
        if (!Models()->AddElement(&record) || !DiagramManager()->OpenDiagram(record.GetUuid()))
            return nullptr;
        return DiagramManager()->FindOpenDiagram(record.GetUuid());
    }

    // The line gesture from one shape to another with the line tool chosen;
    // the line it added.
    wxShape* Connect(AX_Diagram* diagram, int toolId, wxShape* from, wxShape* to)
    {
        const std::vector<wxShape*> before(diagram->GetShapeList()->begin(),
                                           diagram->GetShapeList()->end());
        DrawLine(diagram->GetDiagramView(), toolId, from, to);
        for (wxShape* shape : *diagram->GetShapeList())
            if (std::find(before.begin(), before.end(), shape) == before.end() &&
                dynamic_cast<wxLineShape*>(shape))
                return shape;
        return nullptr;
    }

    // One undo gives back the records of before the step, one redo those of
    // after it.
    void ExpectUndoAndRedo(AX_Diagram* diagram, const std::vector<std::string>& before)
    {
        const std::vector<std::string> after = StoredRecords(diagram, Models());
        ASSERT_EQ(after.size(), before.size() + 1);
        wxWindow* frame = diagram->GetDiagramView()->GetFrame();
        SendMenu(frame, DiagramCommand::Undo);
        EXPECT_EQ(StoredRecords(diagram, Models()), before);
        SendMenu(frame, DiagramCommand::Redo);
        EXPECT_EQ(StoredRecords(diagram, Models()), after);
    }

    // Saves, reopens the saved file and its diagram, saves again: the two
    // diagram parts are the same, byte for byte, with as many shapes.
    void ExpectSameAfterReopening(AX_Diagram* diagram, const wxString& file)
    {
        const wxString uuid = diagram->GetUuid();
        const size_t shapes = PrimaryCount(diagram);
        const wxString first = SaveModel(file);
        const wxString saved = DiagramPart(ReadBytes(first));
        ASSERT_FALSE(saved.empty());
        ASSERT_TRUE(Models()->NewModel(false));
        ASSERT_TRUE(Models()->OpenModel(first));
        ASSERT_TRUE(DiagramManager()->OpenDiagram(uuid));
        AX_Diagram* reopened = DiagramManager()->FindOpenDiagram(uuid);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(PrimaryCount(reopened), shapes);
        const wxString second = m_home.File("again-" + file);
        ASSERT_TRUE(Models()->SaveModelAs(second, false, false));
        const wxString again = DiagramPart(ReadBytes(second));
        EXPECT_TRUE(again == saved) << "first:\n" << saved << "\nagain:\n" << again;
    }

    // Places the nodes and draws the lines (ends by index into the nodes), each
    // step undone and redone; then the round trip through the file.
    void DrawEveryTool(AX_Diagram* diagram, const std::vector<Node>& nodes,
                       const std::vector<Line>& lines, const wxString& file)
    {
        std::vector<wxShape*> placed;
        for (const Node& node : nodes) {
            SCOPED_TRACE(testing::Message() << "tool " << node.tool);
            const auto before = StoredRecords(diagram, Models());
            wxShape* shape = PlaceWithTool(diagram, node.tool, node.x, node.y);
            ASSERT_TRUE(shape);
            EXPECT_TRUE(shape->GetClassInfo()->IsKindOf(node.shapeClass))
                << shape->GetClassInfo()->GetClassName();
            ExpectUndoAndRedo(diagram, before);
            placed.push_back(shape);
        }
        for (const Line& line : lines) {
            SCOPED_TRACE(testing::Message() << "line tool " << line.tool);
            const auto before = StoredRecords(diagram, Models());
            ASSERT_TRUE(Connect(diagram, line.tool, placed[line.from], placed[line.to]));
            ExpectUndoAndRedo(diagram, before);
        }
        ExpectSameAfterReopening(diagram, file);
    }
};

TEST_F(StructuralDiagrams, UseCaseDiagramWithEveryToolSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = OpenNewDiagram(DiagramKind::UseCase, "Shop");
    ASSERT_TRUE(diagram);
    DrawEveryTool(diagram,
                  {{123, 80, 100, wxCLASSINFO(AX_ActorShape)},
                   {123, 80, 300, wxCLASSINFO(AX_ActorShape)},
                   {124, 300, 100, wxCLASSINFO(AX_UseCaseShape)},
                   {124, 300, 300, wxCLASSINFO(AX_UseCaseShape)},
                   {147, 700, 500, wxCLASSINFO(AX_SystemBoundaryShape)}},
                  {{160, 2, 3},   // Dependency
                   {194, 3, 2},   // Extend
                   {195, 2, 3},   // Include
                   {161, 0, 2},   // Association
                   {161, 1, 2},   // Association, slanting up to the oval
                   {164, 1, 0},   // Generalization
                   {165, 3, 2}},  // Realization
                  "cases.xkvd");
}

TEST_F(StructuralDiagrams, PackageDiagramWithEveryToolSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = OpenNewDiagram(DiagramKind::Package, "Layers");
    ASSERT_TRUE(diagram);
    DrawEveryTool(diagram,
                  {{126, 100, 100, wxCLASSINFO(AX_PackageShape)},
                   {126, 400, 100, wxCLASSINFO(AX_PackageShape)},
                   {121, 250, 400, wxCLASSINFO(AX_ClassShape)}},
                  {{160, 0, 1},   // Dependency
                   {165, 1, 2},   // Realization
                   {171, 1, 0}},  // Nesting link
                  "layers.xkvd");
}

TEST_F(StructuralDiagrams, ProfileDiagramWithEveryToolSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    // Profiles and their diagrams live in the model's profile view.
    MPackage view("ProfileView");
    view.NewUuid();
    view.m_ownerUuid = Models()->GetModel()->GetRoot()->GetUuid();
    ASSERT_TRUE(Models()->AddElement(&view));
    AX_Diagram* diagram = OpenNewDiagram(DiagramKind::Profile, "Extensions", view.GetUuid());
    ASSERT_TRUE(diagram);
    DrawEveryTool(diagram,
                  {{198, 100, 100, wxCLASSINFO(AX_PackageShape)},
                   {199, 400, 100, wxCLASSINFO(AX_ClassShape)},
                   {200, 400, 400, wxCLASSINFO(AX_ClassShape)},
                   // The diagram's context menu also offers regions.
                   {180, 700, 500, wxCLASSINFO(AX_RegionShape)}},
                  {{201, 1, 2}},  // Extension
                  "profile.xkvd");
}

// Collaborations come with the class, composite structure and communication
// palettes; on a class diagram one is placed, undone, redone and saved.
TEST_F(StructuralDiagrams, CollaborationOnAClassDiagramSavesTheSameAfterReopening)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = OpenNewDiagram(DiagramKind::Class, "Roles");
    ASSERT_TRUE(diagram);
    DrawEveryTool(diagram,
                  {{175, 200, 100, wxCLASSINFO(AX_CollaborationShape)},
                   {120, 200, 400, wxCLASSINFO(AX_ClassShape)}},
                  {{160, 0, 1}}, // Dependency
                  "roles.xkvd");
}

// A shape dialog that renames the boundary it is given.
class RenamingDialogs : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        auto* boundary = dynamic_cast<AX_SystemBoundaryShape*>(copy);
        if (!boundary)
            return false;
        boundary->SetLabelText("Web shop");
        boundary->SetDocumentation("Everything the customer sees");
        return true;
    }
};

// The boundary's properties are edited on a copy through the shape dialogs;
// without dialogs nothing changes, with them the change is one undoable step.
TEST_F(StructuralDiagrams, BoundaryPropertiesGoThroughTheShapeDialogs)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = OpenNewDiagram(DiagramKind::UseCase, "Shop");
    ASSERT_TRUE(diagram);
    auto* boundary = dynamic_cast<AX_SystemBoundaryShape*>(PlaceWithTool(diagram, 147, 400, 300));
    ASSERT_TRUE(boundary);
    auto* handler = dynamic_cast<AX_EvtHandler*>(boundary->GetEventHandler());
    ASSERT_TRUE(handler);
    const auto untouched = StoredRecords(diagram, Models());

    {
        // The boundary dialog, its label typed over and cancelled.
        kvtest::ScriptedDialogs shown;
        shown.Expect("System boundary", [](wxDialog& dialog) {
            dynamic_cast<AX_BoundaryDialog&>(dialog).GetGeneralPage()->text->SetValue("Typed");
            kvtest::PressButton(dialog, kDialogCancel);
        });
        EXPECT_FALSE(handler->EditProperties(wxString()));
    }
    EXPECT_EQ(boundary->GetLabelText(), "boundary");
    EXPECT_EQ(StoredRecords(diagram, Models()), untouched);

    RenamingDialogs dialogs;
    ScopedShapeDialogs installed(&dialogs);
    EXPECT_TRUE(handler->EditProperties(wxString()));
    EXPECT_EQ(boundary->GetLabelText(), "Web shop");
    EXPECT_EQ(boundary->GetDocumentation(), "Everything the customer sees");
    const auto edited = StoredRecords(diagram, Models());
    EXPECT_NE(edited, untouched);
    wxWindow* frame = diagram->GetDiagramView()->GetFrame();
    SendMenu(frame, DiagramCommand::Undo);
    EXPECT_EQ(boundary->GetLabelText(), "boundary");
    EXPECT_EQ(StoredRecords(diagram, Models()), untouched);
    SendMenu(frame, DiagramCommand::Redo);
    EXPECT_EQ(boundary->GetLabelText(), "Web shop");
    EXPECT_EQ(StoredRecords(diagram, Models()), edited);
    // Each exchange leaves the boundary one label, showing its text.
    diagram->Refresh(true);
    EXPECT_EQ(ShownLabelsOf(diagram, boundary), 1u);
    ASSERT_TRUE(boundary->GetLabel());
    EXPECT_EQ(boundary->GetLabel()->GetText(), "Web shop");

    // Taking the placement back takes the label off with the boundary.
    SendMenu(frame, DiagramCommand::Undo);
    SendMenu(frame, DiagramCommand::Undo);
    EXPECT_EQ(ShownLabelsOf(diagram, boundary), 0u);
    SendMenu(frame, DiagramCommand::Redo);
    diagram->Refresh(true);
    EXPECT_EQ(ShownLabelsOf(diagram, boundary), 1u);
    Models()->SetModified(false);
}

} // namespace
} // namespace shelltest
