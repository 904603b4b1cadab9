// The diagram manager with real diagram windows: new diagrams, opening,
// closing, the history, deleting, and the windows' shortcuts and closing.

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/DiagramWindows.h"
#include "model/MGuard.h"
#include "platform/Prompt.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes_framework/wxArrowHead.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace kv_test_i22 {
namespace {

// The main window's side: child windows in an MDI parent, each with an Edit
// menu holding Undo and Redo.
class MdiWindows : public IDiagramWindows
{
public:
    // The parent is borrowed: the test fixture creates it and destroys it in TearDown, after the
    // diagrams are closed.
    explicit MdiWindows(wxMDIParentFrame* parent) : m_parent(parent) {}
    // The Edit menu goes back through editMenu so that the view's command processor can rewrite
    // its Undo entry; CommandsReachTheCurrentView checks that label. The menu itself belongs to
    // the menu bar, and the bar to the frame.
    AX_MDIChildFrame* CreateDiagramFrame(int, AX_DiagramView* view, wxMenu** editMenu) override
    {
        auto* frame = new AX_MDIChildFrame(view, m_parent, wxID_ANY, wxString());
        auto* edit = new wxMenu;
        // The ids matter more than the labels: the tests look the entry up and send commands by
        // kUndoMenuId and kRedoMenuId. The text after the tab is the shortcut wxWidgets shows
        // beside the entry.
        edit->Append(kUndoMenuId, "&Undo\tCtrl+Z");
        edit->Append(kRedoMenuId, "&Redo\tCtrl+Y");
        auto* bar = new wxMenuBar;
        bar->Append(edit, "&Edit");
        frame->SetMenuBar(bar);
        *editMenu = edit;
        return frame;
    }

private:
    wxMDIParentFrame* m_parent;
};

// Runs a real manager over the fixture's model. NewDiagram and OpenDiagram ask the installed
// window factory for a frame under the parent window, and the tests then drive the diagram's view
// directly and compare the model, the open documents and the history.
class DiagramManagerTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The manager is a member, so it already exists when SetUp runs, and it has to have made
        // itself the current one by then.
        ASSERT_EQ(AX_DiagramManager::Current(), &diagrams);
        // With the question for a name switched off, a new diagram names itself, and
        // NewClassDiagram needs to prepare only the answer for the kind.
        m_settings.askNewDGName = false;
        parent = new wxMDIParentFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(900, 700));
        parent->Show();
        windows = std::make_unique<MdiWindows>(parent);
        installed = std::make_unique<ScopedDiagramWindows>(windows.get());
    }
    void TearDown() override
    {
        // Undone in reverse: the diagrams close while their frames and the window factory still
        // exist, then the factory is taken out, and the parent goes last.
        diagrams.CloseDiagramsOf(wxString());
        installed.reset();
        parent->Destroy();
        // Destroy on a top-level window only queues the deletion. Idle processing carries it out,
        // so it runs before the fixture's own TearDown.
        wxTheApp->ProcessIdle();
        DiagramFixture::TearDown();
    }

    AX_Diagram* NewClassDiagram()
    {
        // The answer has to be waiting before NewDiagram is called, because the question is asked
        // inside that call. Entry 0 is the class diagram, stored as kind 1.
        prompt.ExpectChoice("Select diagram kind", "New UML diagram", 0);
        return diagrams.NewDiagram(true);
    }

    wxString TitleOf(AX_Diagram* diagram)
    {
        return diagram->GetDiagramView()->GetFrame()->GetTitle();
    }

    // Labels and other helper shapes share the list with the real ones, so only primary shapes are
    // counted.
    int ShapeCount(AX_Diagram* diagram)
    {
        int count = 0;
        for (wxShape* shape : *diagram->GetShapeList())
            count += IsPrimaryShape(shape) ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so installed, which holds a plain pointer to
    // windows, goes before it, and the manager goes last.
    AX_DiagramManager diagrams;
    wxMDIParentFrame* parent = nullptr;
    std::unique_ptr<MdiWindows> windows;
    std::unique_ptr<ScopedDiagramWindows> installed;
};

TEST_F(DiagramManagerTest, NewClassDiagramIsFiledNamedOpenedAndCurrent)
{
    AX_Diagram* diagram = NewClassDiagram();
    ASSERT_TRUE(diagram);
    // The same uuid identifies the open document and its record in the model, so it leads from one
    // to the other.
    auto* stored = dynamic_cast<MDiagram*>(manager.FindDiagram(diagram->GetUuid()));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetName(), "NewClassDiagram");
    EXPECT_EQ(stored->m_diagramKind, 1);
    EXPECT_EQ(stored->GetOwnerUuid(), Root()->GetUuid());
    EXPECT_EQ(diagrams.GetCurrentDiagram(), diagram);
    EXPECT_EQ(TitleOf(diagram), "NewClassDiagram");
    EXPECT_EQ(diagrams.GetHistory(), std::vector<wxString>{diagram->GetUuid()});
    EXPECT_EQ(prompt.StatusTexts().back(), "cd NewClassDiagram");
}

TEST_F(DiagramManagerTest, CancelledKindCreatesNothing)
{
    // An answer of -1 stands for a cancelled choice. NewDiagram then returns null and opens no
    // document.
    prompt.ExpectChoice("Select diagram kind", "New UML diagram", -1);
    EXPECT_EQ(diagrams.NewDiagram(true), nullptr);
    EXPECT_TRUE(diagrams.GetOpenDocuments().empty());
}

// Place a class, close (storing), reopen: the same records come back.
TEST_F(DiagramManagerTest, ClosedDiagramReopensWithItsShapes)
{
    AX_Diagram* diagram = NewClassDiagram();
    ASSERT_TRUE(diagram);
    // The uuid is copied because closing ends the life of the document, and diagram must not be
    // used after CloseCurrentDiagram.
    const wxString uuid = diagram->GetUuid();
    palette.tool = "Class";
    diagram->GetDiagramView()->OnCanvasLeftClick(100, 100, 0);
    ASSERT_EQ(ShapeCount(diagram), 1);
    ASSERT_TRUE(diagrams.CloseCurrentDiagram(true));
    EXPECT_TRUE(diagrams.GetOpenDocuments().empty());
    auto* stored = dynamic_cast<MDiagram*>(manager.FindDiagram(uuid));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->m_items.size(), 1u);
    // A clone is compared, not the record itself, since the second store works on that same
    // record.
    std::unique_ptr<MElement> first(stored->m_items.front()->Clone());

    ASSERT_TRUE(diagrams.OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams.FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(ShapeCount(reopened), 1);
    // This stores without closing, so the record is checked while the reopened document is still
    // there.
    diagrams.StoreOpenDiagrams();
    ASSERT_EQ(stored->m_items.size(), 1u);
    EXPECT_TRUE(stored->m_items.front()->IsEqual(*first));
}

TEST_F(DiagramManagerTest, DiscardedDiagramKeepsItsStoredRecords)
{
    AX_Diagram* diagram = NewClassDiagram();
    const wxString uuid = diagram->GetUuid();
    palette.tool = "Class";
    diagram->GetDiagramView()->OnCanvasLeftClick(100, 100, 0);
    // Closing with false skips the store. The diagram was never stored with its class, so its
    // record stays in the model with no items.
    diagrams.CloseCurrentDiagram(false);
    auto* stored = dynamic_cast<MDiagram*>(manager.FindDiagram(uuid));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->m_items.empty());
}

// Closing a diagram drops its own newest history entry, not the newest one.
TEST_F(DiagramManagerTest, ClosingDropsTheClosedDiagramsHistoryEntry)
{
    AX_Diagram* first = NewClassDiagram();
    AX_Diagram* second = NewClassDiagram();
    ASSERT_TRUE(first && second);
    const wxString secondUuid = second->GetUuid();
    // Before the close the history holds first and then second. Dropping simply the newest entry
    // would leave first, a diagram that is no longer open.
    diagrams.CloseDiagram(first);
    EXPECT_EQ(diagrams.GetHistory(), std::vector<wxString>{secondUuid});
}

TEST_F(DiagramManagerTest, GoBackOpensThePreviousDiagram)
{
    AX_Diagram* first = NewClassDiagram();
    AX_Diagram* second = NewClassDiagram();
    ASSERT_TRUE(first && second);
    // Going back also removes the entry of the diagram that was left, so the history shrinks from
    // two entries to one.
    diagrams.OpenPreviousDiagram();
    EXPECT_EQ(diagrams.GetCurrentDiagram(), first);
    EXPECT_EQ(diagrams.GetHistory(), std::vector<wxString>{first->GetUuid()});
}

// A refused close keeps the diagram in the model.
TEST_F(DiagramManagerTest, DeleteKeepsTheDiagramWhenItsWindowStaysOpen)
{
    AX_Diagram* diagram = NewClassDiagram();
    const wxString uuid = diagram->GetUuid();
    prompt.ExpectMessage("Are you sure you want to delete the current diagram?\n", "Delete diagram",
                         wxYES);
    {
        // The command arrives from the event loop while a save holds the
        // guard.
        MGuard busy(true);
        // The scope marks the command as coming from the event loop and not from the guard's
        // holder, so the window refuses to close and the delete stops there. In
        // GuardHoldersOwnCloseGoesThrough the same guard without this scope lets the close
        // through.
        PromptLoopScope fromEventLoop;
        diagrams.DeleteCurrentDiagram();
    }
    EXPECT_TRUE(manager.FindDiagram(uuid));
    EXPECT_EQ(diagrams.FindOpenDiagram(uuid), diagram);

    // The diagram is made current again before the second attempt, as DeleteCurrentDiagram works
    // on whichever diagram is current. With the guard released, both the window and the model's
    // diagram go.
    diagrams.SetCurrentDiagram(uuid);
    prompt.ExpectMessage("Are you sure you want to delete the current diagram?\n", "Delete diagram",
                         wxYES);
    diagrams.DeleteCurrentDiagram();
    EXPECT_FALSE(manager.FindDiagram(uuid));
    EXPECT_FALSE(diagrams.FindOpenDiagram(uuid));
}

// A diagram of a read-only package opens marked and takes no new shapes.
TEST_F(DiagramManagerTest, ReadOnlyDiagramOpensMarkedAndRefusesPlacement)
{
    auto* locked = new MPackage("Locked");
    locked->NewUuid();
    // The flags are set on the package and not on the diagram: a diagram takes its read-only state
    // from the package that owns it.
    locked->m_managed = true;
    locked->m_readOnly = true;
    ASSERT_TRUE(Root()->AddOwned(locked, true));
    // Filed straight into the model, since the test needs a diagram whose owner was already locked
    // before its first opening.
    auto* stored = new MDiagram(1, "Frozen");
    stored->NewUuid();
    ASSERT_TRUE(locked->AddOwned(stored, true));

    ASSERT_TRUE(diagrams.OpenDiagram(stored->GetUuid()));
    AX_Diagram* diagram = diagrams.FindOpenDiagram(stored->GetUuid());
    ASSERT_TRUE(diagram);
    EXPECT_EQ(TitleOf(diagram), "Frozen (R)");
    palette.tool = "Class";
    diagram->GetDiagramView()->OnCanvasLeftClick(100, 100, 0);
    EXPECT_EQ(ShapeCount(diagram), 0);
    EXPECT_EQ(palette.LastStatus(), "READ-ONLY diagram.");
}

// Commands reach the current diagram's view through the manager and through
// its window.
TEST_F(DiagramManagerTest, CommandsReachTheCurrentView)
{
    AX_Diagram* diagram = NewClassDiagram();
    palette.tool = "Class";
    diagram->GetDiagramView()->OnCanvasLeftClick(100, 100, 0);
    ASSERT_EQ(ShapeCount(diagram), 1);
    AX_CommandProcessor* processor = diagram->GetDiagramView()->GetCommandProcessor();
    ASSERT_TRUE(processor->GetEditMenu());
    // The processor has put the name of the last command into the label and kept the shortcut
    // after the tab.
    EXPECT_EQ(processor->GetEditMenu()->GetLabel(kUndoMenuId), "&Undo Add Class\tCtrl+Z");

    // Undo goes in through the manager and redo through the diagram's own frame, so one round trip
    // covers both ways to the view: the count goes from 1 to 0 and back to 1.
    wxCommandEvent undo(wxEVT_MENU, kUndoMenuId);
    EXPECT_TRUE(diagrams.ProcessEvent(undo));
    EXPECT_EQ(ShapeCount(diagram), 0);
    wxCommandEvent redo(wxEVT_MENU, kRedoMenuId);
    EXPECT_TRUE(diagram->GetDiagramView()->GetFrame()->ProcessWindowEvent(redo));
    EXPECT_EQ(ShapeCount(diagram), 1);
}

struct ShortcutCase
{
    int flags;
    int key;
    int command;
};

// Takes no diagram fixture, because AcceleratorEntries is static and can be asked without a
// window.
class DiagramShortcuts : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(DiagramShortcuts, KeyIsBoundToItsCommand)
{
    const ShortcutCase c = GetParam();
    const auto entries = AX_MDIChildFrame::AcceleratorEntries();
    // The table's size is fixed here, so adding or removing a shortcut means changing this number
    // as well.
    EXPECT_EQ(entries.size(), 31u);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const wxAcceleratorEntry& e) {
        // Modifier and key must both match: Return alone and Alt+Return are separate entries, even
        // though they lead to the same command.
        return e.GetFlags() == c.flags && e.GetKeyCode() == c.key;
    });
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->GetCommand(), c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramShortcuts,
    ::testing::Values(ShortcutCase{wxACCEL_NORMAL, WXK_DELETE, 105},
                      ShortcutCase{wxACCEL_SHIFT, WXK_INSERT, 5032},
                      ShortcutCase{wxACCEL_CTRL, 'V', 5032},
                      ShortcutCase{wxACCEL_NORMAL, WXK_RETURN, 4},
                      ShortcutCase{wxACCEL_ALT, WXK_RETURN, 4},
                      ShortcutCase{wxACCEL_CTRL, 'Z', 5007},
                      ShortcutCase{wxACCEL_CTRL, 'Y', 5008},
                      ShortcutCase{wxACCEL_NORMAL, WXK_NUMPAD_ADD, 26},
                      ShortcutCase{wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, 25},
                      ShortcutCase{wxACCEL_CTRL, 'N', 108},
                      ShortcutCase{wxACCEL_SHIFT, WXK_ESCAPE, 5001},
                      ShortcutCase{wxACCEL_SHIFT, WXK_F7, 292}));

// Closing a model runs under the guard and still closes its diagrams.
TEST_F(DiagramManagerTest, GuardHoldersOwnCloseGoesThrough)
{
    AX_Diagram* diagram = NewClassDiagram();
    const wxString uuid = diagram->GetUuid();
    {
        MGuard closingModel(true);
        // Closing from inside the guard, with no event loop scope in between, counts as the
        // holder's own close.
        diagrams.CloseDiagramsOf(wxString());
    }
    EXPECT_FALSE(diagrams.FindOpenDiagram(uuid));
}

TEST_F(DiagramManagerTest, ExportDiagramHasAHiddenFrameAndACanvas)
{
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagramForExport(8, "kv:x");
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    // The frame is fetched while the view still exists. Deleting the view does not remove it, so
    // the test destroys the frame itself afterwards.
    wxFrame* hidden = view->GetFrame();
    EXPECT_FALSE(hidden->IsShown());
    EXPECT_TRUE(diagram->GetCanvas());
    EXPECT_EQ(diagram->GetKind(), 8);
    delete view;
    hidden->Destroy();
    // A kind the factory does not support gives null, so callers have to check the result.
    EXPECT_EQ(AX_DiagramFactory::CreateDiagram(15, "kv:y"), nullptr);
}

// The end symbols of each arrow end of a line, in the order they are drawn.
std::vector<int> ArrowTypesAt(const wxLineShape& line, int end)
{
    std::vector<int> types;
    // Callers pass 0 for the source end and 1 for the target end. An end without symbols gives an
    // empty list.
    for (const auto& head : line.GetArrows())
        if (head->GetArrowEnd() == end)
            types.push_back(head->GetType());
    return types;
}

wxLineShape* OnlyLineOf(AX_Diagram* diagram)
{
    wxLineShape* found = nullptr;
    int count = 0;
    for (wxShape* shape : *diagram->GetShapeList())
        if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
            found = line;
            ++count;
        }
    // None and more than one both give null, so a caller's dynamic_cast check fails on a stray
    // second line too.
    return count == 1 ? found : nullptr;
}

class ReopenedAssociation : public DiagramManagerTest,
                            public ::testing::WithParamInterface<const char*>
{
};

// An association drawn with the line tool, its diagram closed and opened
// again: the reopened line shows the end symbols it showed when drawn (an
// open arrow at the navigable target, nothing crossed out at the source),
// not the crosses of an association whose element was not found yet.
TEST_P(ReopenedAssociation, ShowsTheEndSymbolsItWasDrawnWith)
{
    // The line maker is shared by all handlers. The former one is kept and put back as soon as the
    // line is drawn, so later tests are not affected.
    const AX_EvtHandler::LineMaker before = AX_EvtHandler::SetLineMaker(nullptr);
    AX_Diagram* diagram = NewClassDiagram();
    ASSERT_TRUE(diagram);
    diagram->SetSnapToGrid(false);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();
    for (const double x : {100.0, 300.0}) {
        palette.tool = "Class";
        view->OnCanvasLeftClick(x, 100, 0);
    }
    wxShape* order = nullptr;
    wxShape* customer = nullptr;
    for (wxShape* shape : *diagram->GetShapeList())
        if (IsPrimaryShape(shape))
            (order ? customer : order) = shape;
    ASSERT_TRUE(order && customer);
    for (wxShape* shape : {order, customer})
        if (!dynamic_cast<AX_EvtHandler*>(shape->GetEventHandler()))
            AX_EvtHandler::Install(shape);

    palette.tool = GetParam();
    palette.lineTool = true;
    wxShapeEvtHandler* handler = order->GetEventHandler();
    const double x = customer->GetX();
    const double y = customer->GetY();
    // Plays a whole drag by hand: begin at the centre of the source, one move over the target
    // drawn and then erased, and the release there, which creates the line.
    handler->OnBeginDragLeft(order->GetX(), order->GetY(), 0, 0);
    handler->OnDragLeft(true, x, y, 0, 0);
    handler->OnDragLeft(false, x, y, 0, 0);
    handler->OnEndDragLeft(x, y, 0, 0);
    palette.lineTool = false;
    AX_EvtHandler::SetLineMaker(before);

    wxLineShape* drawn = OnlyLineOf(diagram);
    ASSERT_TRUE(dynamic_cast<AX_RelationshipShape*>(drawn));
    // The symbols are copied out as numbers because the drawn line is deleted when its diagram
    // closes.
    const std::vector<int> atSource = ArrowTypesAt(*drawn, 0);
    const std::vector<int> atTarget = ArrowTypesAt(*drawn, 1);
    // The target end is navigable: its arrow is drawn.
    ASSERT_FALSE(atTarget.empty());

    ASSERT_TRUE(diagrams.CloseCurrentDiagram(true));
    ASSERT_TRUE(diagrams.OpenDiagram(uuid));
    AX_Diagram* reopened = diagrams.FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    wxLineShape* read = OnlyLineOf(reopened);
    ASSERT_TRUE(dynamic_cast<AX_RelationshipShape*>(read));
    EXPECT_EQ(ArrowTypesAt(*read, 0), atSource);
    EXPECT_EQ(ArrowTypesAt(*read, 1), atTarget);
}

// Each tool draws its own kind of association, so the source end may carry different symbols; the
// comparison takes what was drawn as its measure and needs no expected values per tool.
INSTANTIATE_TEST_SUITE_P(Tools, ReopenedAssociation,
                         ::testing::Values("Association", "Aggregation", "Composition"));

} // namespace
} // namespace kv_test_i22
