// The main window's diagram commands on the real program: a new class diagram
// opens in a tab with the seven menus and the kind's Insert entries, closes
// into the model and opens again.

#include "ShellFixture.h"
#include "DiagramRunHelpers.h"

#include "app/AX_DiagramShell.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_DropTargetCanvas.h"
#include "diagrams/IOperationTextParser.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/AX_TextDialog.h"
#include "model/MClass.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MDiagram.h"
#include "shapes/AX_Canvas.h"
#include "model/MDiagramKind.h"
#include "diagrams/InsertIds.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes_framework/wxShapeRegion.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

// The test keeps the diagram's uuid and follows it through three states: open after the menu
// command, closed but still stored in the model, and open again through the manager.
TEST_F(Shell, NewClassDiagramOpensWithItsMenusAndReopensAfterClosing)
{
    ASSERT_TRUE(StartQuietly());
    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(diagrams);
    // Both answers are queued before the menu command is sent, because the command asks its
    // questions while it runs and the new diagram is read on the line after it.
    ThePrompt().ExpectChoice("Select diagram kind", "New UML diagram", 0);
    ThePrompt().ExpectText("Enter name", "New Class Diagram", "");
    SendMenu(Frame(), CommandId::kNewDiagram);
    AX_Diagram* diagram = diagrams->GetCurrentDiagram();
    ASSERT_TRUE(diagram);
    // Copied as a value while the diagram is open: after the close every lookup goes by uuid, and
    // the old diagram pointer is not used again.
    const wxString uuid = diagram->GetUuid();
    wxFrame* window = diagram->GetDiagramView()->GetFrame();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetTitle(), "NewClassDiagram");
    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_TRUE(bar);
    std::vector<wxString> titles;
    // The titles are collected first and then searched one by one, so the check depends neither on
    // the order of the menus nor on there being no others.
    for (size_t index = 0; index < bar->GetMenuCount(); ++index)
        titles.push_back(bar->GetMenuLabel(index));
    for (const char* title : {"&File", "&Diagram", "&Edit", "&View", "&Insert", "&Tools", "&Help"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    // FindMenu ignores the mnemonic mark, so "Insert" finds the menu whose label is "&Insert".
    wxMenu* insert = bar->GetMenu(bar->FindMenu("Insert"));
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->GetLabel(120), "&Class");
    EXPECT_EQ(insert->GetLabel(171), "Nesting &link");

    // Closing takes the diagram out of the manager's open ones but must leave its record in the
    // model, so the two lookups with the same uuid have opposite results.
    SendMenu(Frame(), CommandId::kCloseDiagram);
    EXPECT_FALSE(diagrams->FindOpenDiagram(uuid));
    auto* stored = dynamic_cast<MDiagram*>(Models()->FindDiagram(uuid));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetName(), "NewClassDiagram");

    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    EXPECT_TRUE(diagrams->FindOpenDiagram(uuid));
    // The model is left changed, so closing it after the test body brings up this question; wxNO
    // answers it without saving.
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// Saving stores the open diagram; closing the model closes it; the reopened
// model holds the same diagram record, which opens again.
TEST_F(Shell, SavedDiagramComesBackWithTheModel)
{
    ASSERT_TRUE(StartQuietly());
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    const wxString path = SaveModel("orders.xkvd");
    auto* stored = dynamic_cast<MDiagram*>(Models()->FindDiagram(uuid));
    ASSERT_TRUE(stored);
    // Geometry and zoom are read after the save and copied as strings, so the later comparison
    // does not go through a record of the model that is about to be replaced.
    const wxString geometry = stored->m_geometry;
    const wxString zoom = stored->m_zoom;

    // Replacing the model first must close the diagram's window; otherwise the checks below could
    // be met by what is still in memory instead of by the file.
    ASSERT_TRUE(Models()->NewModel(false));
    EXPECT_TRUE(diagrams->GetOpenDocuments().empty());
    ASSERT_TRUE(Models()->OpenModel(path));
    auto* reread = dynamic_cast<MDiagram*>(Models()->FindDiagram(uuid));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetName(), "Orders");
    EXPECT_EQ(reread->m_geometry, geometry);
    EXPECT_EQ(reread->m_zoom, zoom);
    ASSERT_TRUE(diagrams->OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetName(), "Orders");
    // The last status text is made of the kind's abbreviation and the diagram's name: "cd" for a
    // class diagram, then "Orders".
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "cd Orders");
}

// Insert > Class, then a click on the canvas: the program places its own
// class shape with a new class, as one step that undo takes back.
TEST_F(Shell, InsertedClassIsPlacedWithANewClass)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    // The menu entry only chooses the tool; the click on the canvas that follows is what places
    // the shape, so the two calls belong together in this order.
    SendMenu(view->GetFrame(), 120);
    view->OnCanvasLeftClick(200, 150, 0);

    std::vector<AX_ClassShape*> classes;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* cls = dynamic_cast<AX_ClassShape*>(shape))
            classes.push_back(cls);
    ASSERT_EQ(classes.size(), 1u);
    // The shape refers to its element by uuid, so the kind has to be looked up in the model.
    const MElement* element = Models()->FindElement(classes[0]->GetElementUuid());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetKind(), MKind::Class);
    EXPECT_TRUE(view->GetCommandProcessor()->CanUndo());

    // Insert > Interface places an interface, not a class.
    SendMenu(view->GetFrame(), 121);
    view->OnCanvasLeftClick(400, 150, 0);
    int interfaces = 0;
    for (wxShape* shape : *diagram->GetShapeList()) {
        // Interfaces are drawn by AX_ClassShape too, so the shape's type cannot tell the two
        // apart; the element's kind does. Other shapes give a null node and are passed over.
        auto* node = dynamic_cast<AX_ClassShape*>(shape);
        const MElement* placed = node ? Models()->FindElement(node->GetElementUuid()) : nullptr;
        if (placed && placed->GetKind() == MKind::Interface)
            ++interfaces;
    }
    EXPECT_EQ(interfaces, 1);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// Insert > Text, then a click: a text that shows ("{}") and that a double
// click edits in the text dialog, as one step that undo takes back. A note
// is edited the same way; Cancel changes nothing.
TEST_F(Shell, PlacedTextShowsAndADoubleClickEditsIt)
{
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Notes");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    auto* text = dynamic_cast<AX_TextShape*>(PlaceWithTool(diagram, CommandId::kInsertText, 100, 100));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "{}");
    EXPECT_EQ(view->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Add Text box");

    kvtest::ScriptedDialogs dialogs;
    // The handler is registered before the double click, since the dialog opens and is answered
    // inside that event. It checks the old text, enters the new one and presses OK.
    dialogs.Expect("Text", [](wxDialog& dialog) {
        // A cast to a reference throws when the dialog is of another type, so a wrong dialog
        // cannot pass unnoticed as a null pointer would.
        auto& edit = dynamic_cast<AX_TextDialog&>(dialog);
        EXPECT_EQ(edit.GetTextField()->GetValue(), "{}");
        edit.GetTextField()->SetValue("Ship\nby Friday");
        kvtest::PressButton(dialog, kDialogOK);
    });
    text->GetEventHandler()->OnLeftDoubleClick(text->GetX(), text->GetY(), 0, 0);
    EXPECT_EQ(text->GetText(), "Ship\nby Friday");
    ASSERT_TRUE(text->GetRegion(0));
    // The line break splits the text into two formatted lines, "Ship" and "by Friday".
    EXPECT_EQ(text->GetRegion(0)->GetFormattedText().size(), 2u);
    // One undo takes back the edit alone: the shape stays, with its first text, because placing it
    // was an earlier step of its own.
    ASSERT_TRUE(view->GetCommandProcessor()->Undo());
    EXPECT_EQ(text->GetText(), "{}");

    auto* note = dynamic_cast<AX_NoteShape*>(PlaceWithTool(diagram, CommandId::kInsertNote, 300, 100));
    ASSERT_TRUE(note);
    // Counted after the note is placed, so that its own step is included and any further step
    // would have to come from the cancelled dialog.
    const size_t steps = view->GetCommandProcessor()->GetCommands().size();
    dialogs.Expect("Note", [](wxDialog& dialog) {
        dynamic_cast<AX_NoteDialog&>(dialog).GetTextField()->SetValue("lost");
        kvtest::PressButton(dialog, kDialogCancel);
    });
    note->GetEventHandler()->OnLeftDoubleClick(note->GetX(), note->GetY(), 0, 0);
    EXPECT_EQ(note->GetText(), "");
    EXPECT_EQ(view->GetCommandProcessor()->GetCommands().size(), steps);
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

// The program's diagram windows take drops, its diagrams read operation
// texts with the source reader, and packages open the diagram they link to.
TEST_F(Shell, DiagramWindowsTakeDropsAndOpenLinkedDiagrams)
{
    ASSERT_TRUE(StartQuietly());
    AX_DiagramManager* diagrams = DiagramManager();
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Orders");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    auto* target = dynamic_cast<AX_DropTargetCanvas*>(diagram->GetCanvas()->GetDropTarget());
    ASSERT_TRUE(target);
    // The cast to the base class lets the two canvas pointers be compared; the drop target must
    // refer to the very canvas it is installed on.
    EXPECT_EQ(static_cast<wxShapeCanvas*>(target->GetCanvas()), diagram->GetCanvas());

    MOperation operation;
    ASSERT_TRUE(ParseOperationTextInDiagrams("+ total(rate : double) : int", &operation));
    EXPECT_EQ(operation.GetName(), "total");

    // The diagram is closed first, so that finding it open at the end can only be the work of the
    // last OpenLinkedDiagram call.
    SendMenu(Frame(), CommandId::kCloseDiagram);
    ASSERT_FALSE(diagrams->FindOpenDiagram(uuid));
    MPackage linked("Linked");
    linked.m_typeUuid = "kv:no-such-diagram";
    EXPECT_FALSE(diagrams->OpenLinkedDiagram(&linked));
    EXPECT_FALSE(diagrams->FindOpenDiagram(uuid));
    MClass cls(MKind::Class, "Order");
    // The class carries the uuid of a real diagram and is still refused, which shows that the kind
    // of element decides here and not the link.
    cls.m_typeUuid = uuid;
    EXPECT_FALSE(diagrams->OpenLinkedDiagram(&cls));
    EXPECT_FALSE(diagrams->OpenLinkedDiagram(nullptr));
    // The same package that was refused above now succeeds; only its link has changed, from an
    // unknown uuid to that of the stored diagram.
    linked.m_typeUuid = uuid;
    EXPECT_TRUE(diagrams->OpenLinkedDiagram(&linked));
    EXPECT_TRUE(diagrams->FindOpenDiagram(uuid));
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

// One row of the table below: the diagram kind to ask, the command id to look for among its
// entries, and the exact label expected, mnemonic included.
struct InsertCase
{
    int kind;
    int id;
    const char* label;
};

class KindInsertMenu : public ::testing::TestWithParam<InsertCase>
{
};

// The kinds' Insert entries; the asynchronous self message's label is closed.
TEST_P(KindInsertMenu, HoldsTheEntry)
{
    const InsertCase c = GetParam();
    // The list is kept in a local variable because the iterator found in it, and the label read
    // through that iterator, need it to stay alive.
    const auto entries = KindInsertEntries(c.kind);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const InsertEntry& entry) { return entry.id == c.id; });
    ASSERT_NE(found, entries.end());
    EXPECT_STREQ(found->label, c.label);
}

INSTANTIATE_TEST_SUITE_P(Cases, KindInsertMenu,
                         ::testing::Values(InsertCase{1, 120, "&Class"},
                                           InsertCase{1, 121, "&Interface"},
                                           InsertCase{8, 191, "Message to &self (asynch)"},
                                           InsertCase{12, 123, "&Actor"},
                                           InsertCase{14, 201, "&Extension"}));

// A plain test without parameters; the table's cases run under the separate suite name
// "Cases/KindInsertMenu".
TEST(KindInsertMenu, UnknownKindHasNoEntries)
{
    // The kinds run from 1 to 14, so 0 and 15 are the nearest values outside at either end.
    EXPECT_TRUE(KindInsertEntries(0).empty());
    EXPECT_TRUE(KindInsertEntries(15).empty());
}

} // namespace
namespace {

// Send to Back and Bring to Front take a shape's companion along: an
// actor's name label under its figure, an object's stop mark at the end of
// its lifeline. Sent to the back, the companion is drawn first, then its
// shape; brought to the front, the shape and then its companion last.
struct CompanionCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    int kind;
    int tool;
};

// Shell already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second such base.
class DrawingOrderCompanions : public Shell, public ::testing::WithParamInterface<CompanionCase>
{
};

TEST_P(DrawingOrderCompanions, TheCompanionGoesWithItsShape)
{
    const CompanionCase& c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagramFromMenu(Frame(), c.kind, "Order");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    // One note is placed before the shape and another after it, so the shape starts at neither end
    // of the drawing order and both commands have something to move.
    PlaceWithTool(diagram, InsertId::kNote, 500, 300);
    wxShape* shape = PlaceWithTool(diagram, c.tool, 200, 80);
    ASSERT_TRUE(shape);
    PlaceWithTool(diagram, InsertId::kNote, 500, 450);
    if (auto* object = dynamic_cast<AX_ObjectShape*>(shape)) {
        ShapeCanvasDC dc(diagram->GetCanvas());
        diagram->Redraw(dc);
        // An object gets its stop mark from a second tool. The click uses the object's own x and y
        // 300, well below the 80 it was placed at, to meet its lifeline.
        SendMenu(view->GetFrame(), InsertId::kStop);
        view->OnCanvasLeftClick(object->GetX(), 300, 0);
    }
    wxShape* companion = nullptr;
    if (auto* object = dynamic_cast<AX_ObjectShape*>(shape))
        companion = object->GetStopMark();
    else if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
        companion = element->GetNameLabel();
    ASSERT_TRUE(companion);
    ASSERT_TRUE(diagram->ContainsShape(companion));
    // Copies the shape list, which is in drawing order with the front last, into a vector that can
    // be indexed. It is a snapshot, so it is taken anew after each command.
    auto drawn = [&] {
        return std::vector<wxShape*>(diagram->GetShapeList()->begin(),
                                     diagram->GetShapeList()->end());
    };

    // The selection is cleared and then set on the shape alone, both in the shape and in the view.
    // The companion stays unselected, so it can move only by being taken along.
    view->SelectAll(false);
    shape->Select(true, nullptr);
    view->SetShapeSelected(shape, true);
    SendMenu(view->GetFrame(), DiagramCommand::SendToBack);
    std::vector<wxShape*> order = drawn();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], companion);
    EXPECT_EQ(order[1], shape);

    SendMenu(view->GetFrame(), DiagramCommand::BringToFront);
    // With just the pair and the two notes, the order goes from companion, shape, note, note to
    // note, note, shape, companion.
    order = drawn();
    EXPECT_EQ(order[order.size() - 2], shape);
    EXPECT_EQ(order.back(), companion);
    // Clearing the changed mark keeps the closing model from asking to be saved, so no answer has
    // to be queued here.
    Models()->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DrawingOrderCompanions,
    ::testing::Values(CompanionCase{"actorAndItsNameLabel", DiagramKind::UseCase, InsertId::kActor},
                      CompanionCase{"objectAndItsStopMark", DiagramKind::Sequence,
                                    InsertId::kObject}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace shelltest
