// Deleting an element on the real program, from a script or from the model
// tree, takes it with its relationships and every diagram record and shape
// that shows one of them or ends on one, from open and closed diagrams
// alike: the saved file reopens with nothing pointing at nothing. A file of
// an older build that holds such records is mended once when it opens. Redo
// of a deletion closes the windows that the first run closed.

#include "DiagramRunHelpers.h"
#include "ModelReferences.h"

#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/CommandIds.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "platform/TextFile.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_MShape.h"
#include "shapes_framework/wxLineShape.h"
#include "support/ModelFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

std::vector<wxString> RecordsPointingAtNothing(MModel& model)
{
    return ReferencesToNothing(model);
}

class DeleteEverywhere : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        ModelRec properties = Models()->GetModel()->GetProperties();
        properties.scriptDir = m_output.Path();
        Models()->GetModel()->SetProperties(properties);
    }
    void TearDown() override
    {
        if (m_shell && Models()->GetModel())
            Models()->SetModified(false);
        Shell::TearDown();
    }
    AX_ProjectTree* Tree() const { return Frame()->GetPanes()->GetTree(); }
    wxString Root() const { return Models()->GetModel()->GetRoot()->GetUuid(); }
    MElement* Find(const wxString& uuid) const { return Models()->FindElement(uuid); }
    // A class placed with the class tool and named.
    wxString PlaceClass(AX_Diagram* diagram, double x, double y, const wxString& name)
    {
        auto* shape = dynamic_cast<AX_MShape*>(PlaceWithTool(diagram, 120, x, y));
        EXPECT_TRUE(shape);
        if (!shape)
            return wxString();
        Find(shape->GetElementUuid())->SetName(name, true);
        return shape->GetElementUuid();
    }
    static wxShape* ShapeOf(AX_Diagram* diagram, const wxString& uuid)
    {
        return diagram->FindShapeByElementUuid(uuid);
    }
    static size_t Lines(AX_Diagram* diagram)
    {
        size_t count = 0;
        for (wxShape* shape : *diagram->GetShapeList())
            if (dynamic_cast<wxLineShape*>(shape) && IsPrimaryShape(shape))
                ++count;
        return count;
    }
    // Saves, opens the file again, and returns what the open said.
    std::vector<wxString> SaveAndReopen(const wxString& name)
    {
        const wxString path = SaveModel(name);
        ThePrompt().VerifyAndClear();
        EXPECT_TRUE(Models()->NewModel(false));
        return OpenAndTell(path);
    }
    // Opens the file; the status texts of the open.
    std::vector<wxString> OpenAndTell(const wxString& path)
    {
        const size_t from = ThePrompt().StatusTexts().size();
        EXPECT_TRUE(Models()->OpenModel(path));
        const auto& texts = ThePrompt().StatusTexts();
        return std::vector<wxString>(texts.begin() + static_cast<std::ptrdiff_t>(from), texts.end());
    }
    // Opens the diagram; the status texts of the open.
    std::vector<wxString> OpenDiagramAndTell(const wxString& uuid)
    {
        const size_t from = ThePrompt().StatusTexts().size();
        EXPECT_TRUE(DiagramManager()->OpenDiagram(uuid));
        const auto& texts = ThePrompt().StatusTexts();
        return std::vector<wxString>(texts.begin() + static_cast<std::ptrdiff_t>(from), texts.end());
    }
    static bool Mentions(const std::vector<wxString>& texts, const wxString& fragment)
    {
        for (const wxString& text : texts)
            if (text.Contains(fragment))
                return true;
        return false;
    }
    void DeleteInTree(const wxString& uuid, const wxString& question, const wxString& title)
    {
        Tree()->Rebuild();
        Tree()->ExpandAll();
        Tree()->UnselectAll();
        const wxTreeItemId item = Tree()->Content().FindItemByUuid(uuid);
        ASSERT_TRUE(item.IsOk());
        Tree()->SelectItem(item);
        ThePrompt().ExpectMessage(question, title, wxYES);
        SendMenu(Tree(), CommandId::kDelete);
        ThePrompt().VerifyAndClear();
    }

    kvtest::TempDir m_output;
};

// A class with four relationships and a note link, shown on a closed and on
// an open diagram, removed by a script: nothing of it stays on either, and
// the saved file reopens without a record pointing at nothing.
TEST_F(DeleteEverywhere, ScriptRemoveTakesTheClassOffOpenAndClosedDiagrams)
{
    AX_Diagram* closed = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Closed");
    ASSERT_TRUE(closed);
    const wxString closedUuid = closed->GetUuid();
    const wxString order = PlaceClass(closed, 100, 100, "Order");
    const wxString customer = PlaceClass(closed, 400, 100, "Customer");
    const wxString item = PlaceClass(closed, 250, 320, "Item");
    wxShape* note = PlaceWithTool(closed, CommandId::kInsertNote, 550, 320);
    ASSERT_TRUE(note);
    AX_DiagramView* view = closed->GetDiagramView();
    DrawLine(view, 160, ShapeOf(closed, order), ShapeOf(closed, customer)); // Dependency
    DrawLine(view, 161, ShapeOf(closed, order), ShapeOf(closed, item));     // Association
    DrawLine(view, 164, ShapeOf(closed, customer), ShapeOf(closed, order)); // Generalization
    DrawLine(view, 162, ShapeOf(closed, item), ShapeOf(closed, order));     // Aggregation
    DrawLine(view, CommandId::kInsertNoteLink, note, ShapeOf(closed, order));
    DrawLine(view, CommandId::kInsertNoteLink, note, ShapeOf(closed, customer));
    ASSERT_EQ(Lines(closed), 6u);
    ASSERT_EQ(Find(order)->m_links.size(), 4u);
    DiagramManager()->CloseDiagramByUuid(closedUuid);
    ASSERT_FALSE(DiagramManager()->FindOpenDiagram(closedUuid));

    AX_Diagram* open = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Open");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->GetDiagramView()->DropModelElement(order, 100, 100) || ShapeOf(open, order));
    wxShape* openNote = PlaceWithTool(open, CommandId::kInsertNote, 400, 300);
    ASSERT_TRUE(openNote && ShapeOf(open, order));
    DrawLine(open->GetDiagramView(), CommandId::kInsertNoteLink, openNote, ShapeOf(open, order));
    ASSERT_GE(Lines(open), 1u);

    const wxString script = m_output.File("remove.kvsc");
    ASSERT_TRUE(TextFile::WriteBytes(
        script, "script t(String rootid) begin var Package p load rootid;\n"
                "for each Class c in p.elementlist do\n"
                "  if c.name is \"Order\" then remove c; endif\n"
                "endfor\nend."));
    DiagramManager()->SelectTreeItem(Find(order)->GetOwnerUuid(), false);
    ThePrompt().ExpectFile("Run KorvantaScript", script);
    ThePrompt().ExpectMessageContaining("completed successfully", "KorvantaScript");
    SendMenu(Frame(), 60);
    ThePrompt().VerifyAndClear();

    EXPECT_FALSE(Find(order));
    EXPECT_TRUE(Find(customer) && Find(customer)->m_links.empty());
    EXPECT_TRUE(Find(item) && Find(item)->m_links.empty());
    EXPECT_FALSE(ShapeOf(open, order));
    EXPECT_EQ(Lines(open), 0u) << "the note link to the removed class stayed";
    EXPECT_TRUE(RecordsPointingAtNothing(*Models()->GetModel()).empty());

    const std::vector<wxString> opened = SaveAndReopen("removed.xkvd");
    EXPECT_FALSE(Mentions(opened, "Removed")) << "the saved file held records of nothing";
    EXPECT_FALSE(Models()->GetModel()->IsModified());
    EXPECT_FALSE(Find(order));
    ThePrompt().VerifyAndClear();
    // Customer, Item and the note, with the note's link to Customer.
    EXPECT_TRUE(Mentions(OpenDiagramAndTell(closedUuid), "Opened diagram with 3 elements and 1 line."));
}

// A class deleted in the tree while the one diagram that shows it, with a
// note linked to it, is closed: the note link goes with the class's record.
TEST_F(DeleteEverywhere, TreeDeleteWithTheDiagramClosedTakesTheNoteLink)
{
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Notes");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    const wxString order = PlaceClass(diagram, 100, 100, "Order");
    wxShape* note = PlaceWithTool(diagram, CommandId::kInsertNote, 400, 300);
    ASSERT_TRUE(note);
    DrawLine(diagram->GetDiagramView(), CommandId::kInsertNoteLink, note, ShapeOf(diagram, order));
    ASSERT_EQ(Lines(diagram), 1u);
    DiagramManager()->CloseDiagramByUuid(uuid);

    DeleteInTree(order, "Are you sure you want to delete class Order?\n\nNo diagram window is "
                        "open: this cannot be undone.",
                 "Delete element");
    EXPECT_FALSE(Find(order));
    EXPECT_TRUE(RecordsPointingAtNothing(*Models()->GetModel()).empty());

    const std::vector<wxString> opened = SaveAndReopen("deleted.xkvd");
    EXPECT_FALSE(Mentions(opened, "Removed"));
    ThePrompt().VerifyAndClear();
    const std::vector<wxString> shown = OpenDiagramAndTell(uuid);
    EXPECT_TRUE(Mentions(shown, "Opened diagram with 1 element and 0 lines."));
    EXPECT_FALSE(Mentions(shown, "zombie"));
}

// A package deleted in the tree closes its diagram's window; after Undo the
// user opens that diagram again, and Redo closes it again, as the first run
// did: no window outlives its package, and Save stores every open diagram.
TEST_F(DeleteEverywhere, RedoOfAPackageDeleteClosesTheWindowsOpenedSinceTheUndo)
{
    const wxString inner = Add(new MPackage("Inner"), Root())->GetUuid();
    const wxString innerDiagram = Add(new MDiagram(DiagramKind::Class, "Inner"), inner)->GetUuid();
    const wxString mainDiagram = Add(new MDiagram(DiagramKind::Class, "Main"), Root())->GetUuid();
    ASSERT_TRUE(DiagramManager()->OpenDiagram(innerDiagram));
    ASSERT_TRUE(DiagramManager()->OpenDiagram(mainDiagram));
    AX_Diagram* main = DiagramManager()->FindOpenDiagram(mainDiagram);
    ASSERT_TRUE(main);
    wxWindow* mainFrame = main->GetDiagramView()->GetFrame();

    DeleteInTree(inner, "Are you sure you want to delete package Inner\nand all elements under it?",
                 "Delete package");
    EXPECT_FALSE(Find(inner));
    EXPECT_FALSE(DiagramManager()->FindOpenDiagram(innerDiagram));

    SendMenu(mainFrame, DiagramCommand::Undo);
    ASSERT_TRUE(Find(inner));
    ASSERT_TRUE(DiagramManager()->OpenDiagram(innerDiagram));
    ASSERT_TRUE(DiagramManager()->FindOpenDiagram(innerDiagram));

    SendMenu(mainFrame, DiagramCommand::Redo);
    EXPECT_FALSE(Find(inner));
    EXPECT_FALSE(Find(innerDiagram));
    EXPECT_FALSE(DiagramManager()->FindOpenDiagram(innerDiagram)) << "the window outlived its package";
    EXPECT_TRUE(DiagramManager()->FindOpenDiagram(mainDiagram));
    // An unexpected "Storing diagram meta elements failed!" fails the test.
    SaveModel("redone.xkvd");
    ThePrompt().VerifyAndClear();

    // Undo once more brings the package and its diagram back.
    SendMenu(mainFrame, DiagramCommand::Undo);
    EXPECT_TRUE(Find(inner));
    EXPECT_TRUE(Find(innerDiagram));
}

// A file an older build saved after a deletion that left records behind: a
// class's record and the note link to it name nothing. Opening it drops
// them, says so once, and counts the model as changed; the file saved then
// holds none of them.
TEST_F(DeleteEverywhere, OpeningAFileWithRecordsOfNothingMendsItOnce)
{
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Old");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    const wxString order = PlaceClass(diagram, 100, 100, "Order");
    wxShape* note = PlaceWithTool(diagram, CommandId::kInsertNote, 400, 300);
    ASSERT_TRUE(note);
    DrawLine(diagram->GetDiagramView(), CommandId::kInsertNoteLink, note, ShapeOf(diagram, order));
    DiagramManager()->CloseDiagramByUuid(uuid);
    // What an older build's deletion did: the class left the model, its
    // records stayed.
    ASSERT_TRUE(Models()->GetModel()->DeleteElement(order));
    ASSERT_EQ(RecordsPointingAtNothing(*Models()->GetModel()).size(), 1u);
    const wxString old = SaveModel("old.xkvd");
    ASSERT_TRUE(ReadBytes(old).Contains(order));

    ThePrompt().VerifyAndClear();
    ASSERT_TRUE(Models()->NewModel(false));
    int told = 0;
    for (const wxString& text : OpenAndTell(old))
        told += text.Contains("Removed 2 diagram records that pointed at deleted elements.") ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Models()->GetModel()->IsModified());
    EXPECT_TRUE(RecordsPointingAtNothing(*Models()->GetModel()).empty());
    const wxString mended = SaveModel("mended.xkvd");
    EXPECT_FALSE(ReadBytes(mended).Contains(order));

    ThePrompt().VerifyAndClear();
    ASSERT_TRUE(Models()->NewModel(false));
    EXPECT_FALSE(Mentions(OpenAndTell(mended), "Removed"));
    EXPECT_FALSE(Models()->GetModel()->IsModified());
    EXPECT_TRUE(Mentions(OpenDiagramAndTell(uuid), "Opened diagram with 1 element and 0 lines."));
}

// Deep delete on a diagram takes the class out of the model as the tree's
// delete does: its relationship, its record and note link on a closed
// diagram and its shape on another open one go with it, and a note of the
// selection is cut in the same step. Undo brings back the class, its shapes
// and its records; redo takes them again; the saved file reopens with
// nothing pointing at nothing.
TEST_F(DeleteEverywhere, DeepDeleteTakesTheClassOffOpenAndClosedDiagramsInOneStep)
{
    AX_Diagram* closed = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Closed");
    ASSERT_TRUE(closed);
    const wxString closedUuid = closed->GetUuid();
    const wxString order = PlaceClass(closed, 100, 100, "Order");
    const wxString customer = PlaceClass(closed, 400, 100, "Customer");
    wxShape* note = PlaceWithTool(closed, CommandId::kInsertNote, 550, 320);
    ASSERT_TRUE(note);
    DrawLine(closed->GetDiagramView(), 161, ShapeOf(closed, order), ShapeOf(closed, customer));
    DrawLine(closed->GetDiagramView(), CommandId::kInsertNoteLink, note, ShapeOf(closed, order));
    ASSERT_EQ(Lines(closed), 2u);
    ASSERT_EQ(Find(order)->m_links.size(), 1u);
    DiagramManager()->CloseDiagramByUuid(closedUuid);

    AX_Diagram* other = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Other");
    ASSERT_TRUE(other);
    other->GetDiagramView()->DropModelElement(order, 100, 100);
    ASSERT_TRUE(ShapeOf(other, order));

    AX_Diagram* current = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Current");
    ASSERT_TRUE(current);
    AX_DiagramView* view = current->GetDiagramView();
    view->DropModelElement(order, 100, 100);
    view->DropModelElement(customer, 400, 100);
    wxShape* loose = PlaceWithTool(current, CommandId::kInsertNote, 250, 350);
    wxShape* linked = PlaceWithTool(current, CommandId::kInsertNote, 550, 350);
    ASSERT_TRUE(ShapeOf(current, order) && ShapeOf(current, customer) && loose && linked);
    DrawLine(view, CommandId::kInsertNoteLink, linked, ShapeOf(current, order));
    const size_t shapesBefore = current->GetShapeList()->size();
    const size_t linesBefore = Lines(current);
    ASSERT_GE(linesBefore, 1u);

    view->SelectAll(false);
    for (wxShape* shape : {ShapeOf(current, order), loose}) {
        shape->Select(true, nullptr);
        view->SetShapeSelected(shape, true);
    }
    ThePrompt().ExpectMessage("Are you sure to delete selected elements from model?", "Deep delete",
                              wxYES);
    SendMenu(view->GetFrame(), DiagramCommand::DeepDelete);
    ThePrompt().VerifyAndClear();

    auto expectDeleted = [&] {
        EXPECT_FALSE(Find(order));
        EXPECT_TRUE(Find(customer) && Find(customer)->m_links.empty());
        EXPECT_FALSE(ShapeOf(current, order));
        EXPECT_FALSE(ShapeOf(other, order));
        EXPECT_TRUE(ShapeOf(current, customer));
        EXPECT_EQ(Lines(current), 0u) << "the note link to the deleted class stayed";
        EXPECT_EQ(std::count(current->GetShapeList()->begin(), current->GetShapeList()->end(), loose),
                  0);
        EXPECT_TRUE(RecordsPointingAtNothing(*Models()->GetModel()).empty());
    };
    expectDeleted();
    AX_CommandProcessor* history = view->GetCommandProcessor();
    ASSERT_TRUE(history->CanUndo());
    EXPECT_EQ(history->GetCurrentCommand()->GetName(), "Deep cut");

    SendMenu(view->GetFrame(), DiagramCommand::Undo);
    ASSERT_TRUE(Find(order));
    EXPECT_EQ(Find(order)->m_links.size(), 1u);
    EXPECT_TRUE(ShapeOf(current, order));
    EXPECT_EQ(current->GetShapeList()->size(), shapesBefore);
    EXPECT_EQ(Lines(current), linesBefore);
    EXPECT_TRUE(RecordsPointingAtNothing(*Models()->GetModel()).empty());
    const wxString undone = SaveModel("undone.xkvd");
    ThePrompt().VerifyAndClear();
    EXPECT_TRUE(ReadBytes(undone).Contains(order));

    SendMenu(view->GetFrame(), DiagramCommand::Redo);
    expectDeleted();

    const std::vector<wxString> opened = SaveAndReopen("deep-deleted.xkvd");
    EXPECT_FALSE(Mentions(opened, "Removed")) << "the saved file held records of nothing";
    EXPECT_FALSE(Find(order));
    ThePrompt().VerifyAndClear();
    // Customer and the note; the association and the note link went.
    EXPECT_TRUE(Mentions(OpenDiagramAndTell(closedUuid), "Opened diagram with 2 elements and 0 lines."));
}

// Deep delete of a package shape that holds class shapes, on the real
// program: the package goes with everything it owns (a sub-package with its
// class, classes with members, their relationships among them and to a
// class outside, the package's own diagram with its records) as one undo
// step. Undo gives back every field of the model and the very bytes of the
// saved file; redo deletes again and closes the window of the package's
// diagram; the file saved then reopens as it was saved.
TEST_F(DeleteEverywhere, DeepDeleteOfAPackageShapeIsOneStepThatUndoGivesBackWhole)
{
    // Every save writes the same time, so the files of two saves compare.
    kvtest::UseFixedClock(wxDateTime(29, wxDateTime::Dec, 2026, 12, 0, 0));
    AX_Diagram* main = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Main");
    ASSERT_TRUE(main);
    AX_DiagramView* view = main->GetDiagramView();
    const wxString customer = PlaceClass(main, 750, 100, "Customer");
    auto* shopShape = dynamic_cast<AX_MShape*>(PlaceWithTool(main, InsertId::kPackage, 300, 300));
    ASSERT_TRUE(shopShape);
    const wxString shop = shopShape->GetElementUuid();
    Find(shop)->SetName("Shop", true);
    {
        wxShape* copy = shopShape->CreateNewCopy(true, true);
        copy->SetSize(460, 400, true);
        view->GetCommandProcessor()->Submit(
            new AX_DiagramCommand("Size", main, new AX_CommandState(kStateSize, copy, shopShape), true),
            true);
        main->Refresh(true);
    }
    const wxString order = PlaceClass(main, 200, 220, "Order");
    const wxString item = PlaceClass(main, 400, 380, "Item");
    ASSERT_EQ(Find(order)->GetOwnerUuid(), shop);
    ASSERT_EQ(Find(item)->GetOwnerUuid(), shop);
    ASSERT_EQ(shopShape->GetInnerShapes().size(), 2u);
    auto* orderClass = dynamic_cast<MClass*>(Find(order));
    ASSERT_TRUE(orderClass);
    auto* total = new MAttribute("total");
    total->m_typeText = "int";
    orderClass->AddAttribute(total, true);
    orderClass->AddOperation(new MOperation("close"), true);
    DrawLine(view, InsertId::kAssociation, ShapeOf(main, order), ShapeOf(main, customer));
    DrawLine(view, InsertId::kAssociation, ShapeOf(main, order), ShapeOf(main, item));
    wxShape* note = PlaceWithTool(main, InsertId::kNote, 750, 400);
    ASSERT_TRUE(note);
    DrawLine(view, InsertId::kNoteLink, note, ShapeOf(main, item));
    ASSERT_EQ(Lines(main), 3u);
    const wxString inner = Add(new MPackage("Inner"), shop)->GetUuid();
    const wxString deep = Add(new MClass(MKind::Class, "Deep"), inner)->GetUuid();
    const wxString own = Add(new MDiagram(DiagramKind::Class, "ShopView"), shop)->GetUuid();
    // A closed diagram at the root shows Order and its association to
    // Customer; the package's own diagram is open.
    AX_Diagram* closed = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Closed");
    ASSERT_TRUE(closed);
    const wxString closedUuid = closed->GetUuid();
    ASSERT_EQ(Find(customer)->m_links.size(), 1u);
    DropFromTree(closed, wxString(*Find(customer)->m_links.begin()), 300, 200);
    ASSERT_EQ(Lines(closed), 1u);
    DiagramManager()->CloseDiagramByUuid(closedUuid);
    ASSERT_TRUE(DiagramManager()->OpenDiagram(own));
    AX_Diagram* shopView = DiagramManager()->FindOpenDiagram(own);
    ASSERT_TRUE(shopView);
    DropFromTree(shopView, order, 100, 100);
    DropFromTree(shopView, deep, 400, 100);
    ASSERT_TRUE(ShapeOf(shopView, order) && ShapeOf(shopView, deep));
    DiagramManager()->ActivateDiagramWindow(main);

    // Saving stores the open diagrams' records: the fields are taken after
    // each save.
    auto fields = [&] { return kvtest::ModelFields(Models()->GetModel()->GetRoot()); };
    const wxString bytesBefore = ReadBytes(SaveModel("before.xkvd"));
    const auto fieldsBefore = fields();
    const size_t shapesBefore = main->GetShapeList()->size();
    ThePrompt().VerifyAndClear();

    view->SelectAll(false);
    shopShape->Select(true, nullptr);
    view->SetShapeSelected(shopShape, true);
    ThePrompt().ExpectMessage("Are you sure to delete selected elements from model?", "Deep delete",
                              wxYES);
    SendMenu(view->GetFrame(), DiagramCommand::DeepDelete);
    ThePrompt().VerifyAndClear();

    auto expectDeleted = [&](const std::string& step) {
        SCOPED_TRACE(step);
        for (const wxString& gone : {shop, order, item, inner, deep, own})
            EXPECT_FALSE(Find(gone)) << gone;
        ASSERT_TRUE(Find(customer));
        EXPECT_TRUE(Find(customer)->m_links.empty());
        EXPECT_FALSE(DiagramManager()->FindOpenDiagram(own)) << "the window outlived its package";
        EXPECT_FALSE(ShapeOf(main, shop));
        EXPECT_TRUE(ShapeOf(main, customer));
        EXPECT_EQ(Lines(main), 0u);
        EXPECT_TRUE(RecordsPointingAtNothing(*Models()->GetModel()).empty());
    };
    expectDeleted("deep delete");
    const wxString bytesAfter = ReadBytes(SaveModel("after.xkvd"));
    const auto fieldsAfter = fields();
    ThePrompt().VerifyAndClear();
    AX_CommandProcessor* history = view->GetCommandProcessor();
    ASSERT_TRUE(history->CanUndo()) << "the deep delete stayed out of the undo history";
    EXPECT_EQ(history->GetCurrentCommand()->GetName(), "Deep cut");

    SendMenu(view->GetFrame(), DiagramCommand::Undo);
    EXPECT_EQ(main->GetShapeList()->size(), shapesBefore);
    EXPECT_EQ(Lines(main), 3u);
    ASSERT_TRUE(ShapeOf(main, shop));
    EXPECT_EQ(dynamic_cast<AX_MShape*>(ShapeOf(main, shop))->GetInnerShapes().size(), 2u);
    EXPECT_EQ(ReadBytes(SaveModel("undone.xkvd")), bytesBefore);
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(kvtest::FieldDifferences(fieldsBefore, fields()), std::vector<std::string>{});
    // The package's diagram comes back in the model; opened again, it shows
    // what it showed.
    ASSERT_TRUE(DiagramManager()->OpenDiagram(own));
    shopView = DiagramManager()->FindOpenDiagram(own);
    ASSERT_TRUE(shopView);
    EXPECT_TRUE(ShapeOf(shopView, order) && ShapeOf(shopView, deep));
    DiagramManager()->ActivateDiagramWindow(main);

    SendMenu(view->GetFrame(), DiagramCommand::Redo);
    expectDeleted("redo");
    const wxString redone = SaveModel("redone.xkvd");
    ThePrompt().VerifyAndClear();
    EXPECT_EQ(ReadBytes(redone), bytesAfter);
    EXPECT_EQ(kvtest::FieldDifferences(fieldsAfter, fields()), std::vector<std::string>{});

    const std::vector<wxString> opened = OpenAndTell(redone);
    EXPECT_FALSE(Mentions(opened, "Removed")) << "the saved file held records of nothing";
    ThePrompt().VerifyAndClear();
    // The records read back without the element names they carry in memory,
    // so the reopened model is compared by what it saves.
    EXPECT_EQ(ReadBytes(SaveModel("reopened.xkvd")), bytesAfter);
    ThePrompt().VerifyAndClear();
    // Customer alone, the note and no line on the closed diagram's record.
    EXPECT_TRUE(Mentions(OpenDiagramAndTell(closedUuid), "Opened diagram with 1 element and 0 lines."));
}

} // namespace
} // namespace shelltest
