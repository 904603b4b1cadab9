// A user's run through the real program: a new diagram from the menu, a
// shape placed with an Insert entry and a click of the mouse, drawn on the
// canvas, undone and redone, saved with the model and reopened from the
// workspace at the next start with the same records in the model file.

#include "ShellFixture.h"
#include "WhitePicture.h"

#include "app/AX_DiagramShell.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_MShape.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/uiaction.h>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

struct RunCase
{
    const char* name;
    int kind;           // diagram kind, 1 to 14
    int insertId;       // Insert menu entry
    const char* tool;   // the tool it chooses
    MElementKind elementKind;
};

class DiagramRun : public Shell, public ::testing::WithParamInterface<RunCase>
{
protected:
    // New Diagram from the main window's menu, the kind chosen from the list.
    AX_Diagram* NewDiagram(int kind, const wxString& name)
    {
        AX_Diagram* diagram = NewDiagramFromMenu(Frame(), kind, name);
        Settle();
        return diagram;
    }
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }
    // The primary shapes of the document that show a model element.
    static std::vector<AX_MShape*> Placed(AX_Diagram* diagram)
    {
        std::vector<AX_MShape*> placed;
        for (wxShape* shape : *diagram->GetShapeList())
            if (auto* node = dynamic_cast<AX_MShape*>(shape); node && IsPrimaryShape(shape))
                placed.push_back(node);
        return placed;
    }
    // A left click at the canvas position with the real pointer; the server
    // moves the pointer when it gets to it, and a busy server may drop the
    // first click, so the click is repeated once when nothing happened.
    // Where the pointer was on the canvas at the click goes to `clicked`.
    static bool ClickCanvas(AX_Canvas* canvas, const wxPoint& at,
                            const std::function<bool()>& happened, wxPoint& clicked)
    {
        wxUIActionSimulator mouse;
        Settle();
        const wxPoint screen = canvas->ClientToScreen(at);
        mouse.MouseMove(screen);
        for (int i = 0; i < 200 && wxGetMousePosition() != screen; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        clicked = canvas->ScreenToClient(wxGetMousePosition());
        for (int attempt = 0; attempt < 2 && !happened(); ++attempt) {
            mouse.MouseClick();
            for (int i = 0; i < 200 && !happened(); ++i) {
                wxYield();
                wxMilliSleep(5);
            }
        }
        return happened();
    }
    // The canvas as it paints itself.
    static wxImage Picture(AX_Canvas* canvas)
    {
        return WhitePicture(canvas->GetClientSize(), [&](wxDC& dc) { canvas->PaintTo(dc); });
    }
    // The diagram's element in the model file's bytes, records included; empty
    // when the file has none of that uuid.
    static std::string DiagramBytes(const wxString& path, const wxString& uuid)
    {
        const std::string bytes = ReadBytes(path).ToStdString(wxConvISO8859_1);
        const size_t id = bytes.find("xmi:id=\"" + uuid.ToStdString() + "\"");
        const size_t start = id == std::string::npos ? id : bytes.rfind("<diagram ", id);
        const size_t end = start == std::string::npos ? start : bytes.find("</diagram>", start);
        if (end == std::string::npos)
            return std::string();
        return bytes.substr(start, end - start);
    }
    // The diagram's layout records as texts, in record order, after storing.
    std::vector<std::string> Records(AX_Diagram* diagram)
    {
        diagram->StoreToModel();
        std::vector<std::string> texts;
        auto* stored = dynamic_cast<MDiagram*>(Models()->FindDiagram(diagram->GetUuid()));
        if (!stored)
            return texts;
        for (const auto& item : stored->m_items)
            texts.push_back((item->m_shapeClass + "|" + item->GetUuid() + "|" +
                             item->m_elementUuid + "|" + item->m_geometry + "|" +
                             item->m_parentId + wxString::Format("|%d", item->m_order))
                                .ToStdString());
        return texts;
    }
};

TEST_P(DiagramRun, PlacedShapeIsDrawnUndoneAndComesBackFromTheWorkspace)
{
    const RunCase c = GetParam();
    ASSERT_TRUE(StartQuietly());
    AX_Diagram* diagram = NewDiagram(c.kind, "Run");
    ASSERT_TRUE(diagram);
    const wxString uuid = diagram->GetUuid();
    AX_DiagramView* view = diagram->GetDiagramView();
    wxFrame* window = view->GetFrame();
    ASSERT_TRUE(window);

    // The tab's seven menus, the Insert menu holding the entry.
    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_TRUE(bar);
    std::vector<wxString> titles;
    for (size_t index = 0; index < bar->GetMenuCount(); ++index)
        titles.push_back(bar->GetMenuLabel(index));
    EXPECT_EQ(titles, (std::vector<wxString>{"&File", "&Diagram", "&Edit", "&View", "&Insert",
                                             "&Tools", "&Help"}));
    wxMenu* insert = bar->GetMenu(bar->FindMenu("Insert"));
    ASSERT_TRUE(insert && insert->FindItem(c.insertId));

    // Insert > entry, then a click on the canvas.
    AX_Canvas* canvas = view->GetCanvas();
    ASSERT_TRUE(canvas);
    const wxImage before = Picture(canvas);
    SendMenu(window, c.insertId);
    const wxPoint at(160, 120);
    wxPoint clicked;
    ASSERT_TRUE(ClickCanvas(canvas, at, [&] { return !Placed(diagram).empty(); }, clicked));
    EXPECT_EQ(clicked, at);
    const std::vector<AX_MShape*> placed = Placed(diagram);
    ASSERT_EQ(placed.size(), 1u);
    const MElement* element = Models()->FindElement(placed[0]->GetElementUuid());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetKind(), c.elementKind);
    // The shape stands where the click was: the point is inside its box.
    double width = 0;
    double height = 0;
    placed[0]->GetBoundingBoxMin(&width, &height);
    const int left = static_cast<int>(placed[0]->GetX() - width / 2);
    const int top = static_cast<int>(placed[0]->GetY() - height / 2);
    EXPECT_LE(left, clicked.x);
    EXPECT_GE(left + width, clicked.x);
    EXPECT_LE(top, clicked.y);
    EXPECT_GE(top + height, clicked.y);

    // The shape is drawn where it stands: pixels that were background are not.
    Settle();
    const wxImage after = Picture(canvas);
    int changed = 0;
    for (int x = left; x <= left + static_cast<int>(width); ++x)
        for (int y = top; y <= top + static_cast<int>(height); ++y)
            if (x >= 0 && y >= 0 && x < after.GetWidth() && y < after.GetHeight() &&
                (after.GetRed(x, y) != before.GetRed(x, y) ||
                 after.GetGreen(x, y) != before.GetGreen(x, y) ||
                 after.GetBlue(x, y) != before.GetBlue(x, y)))
                ++changed;
    EXPECT_GT(changed, static_cast<int>(width + height));

    // Edit names the step; undo takes shape and element out, redo puts the
    // same records back.
    wxMenu* edit = bar->GetMenu(bar->FindMenu("Edit"));
    ASSERT_TRUE(edit);
    window->UpdateWindowUI();
    EXPECT_EQ(edit->GetLabel(DiagramCommand::Undo).BeforeFirst('\t'),
              "&Undo Add " + wxString(c.tool));
    const std::vector<std::string> records = Records(diagram);
    ASSERT_EQ(records.size(), 1u);
    const wxString elementUuid = element->GetUuid();
    SendMenu(window, DiagramCommand::Undo);
    EXPECT_TRUE(Placed(diagram).empty());
    EXPECT_TRUE(Records(diagram).empty());
    SendMenu(window, DiagramCommand::Redo);
    EXPECT_EQ(Records(diagram), records);
    EXPECT_TRUE(Models()->FindElement(elementUuid));

    // Save, keep the workspace, stop; the next start reopens model and
    // diagram, and saving again writes the same bytes.
    const wxString path = SaveModel("run.xkvd");
    const std::string saved = DiagramBytes(path, uuid);
    // The diagram's element holds the shape's record.
    ASSERT_NE(saved.find(elementUuid.ToStdString()), std::string::npos);
    SendMenu(Frame(), CommandId::kSaveWorkspace);
    Shutdown();
    m_shell = std::make_unique<AX_Shell>();
    ASSERT_TRUE(Start());
    Settle();
    AX_Diagram* reopened = DiagramManager()->FindOpenDiagram(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Records(reopened), records);
    ASSERT_TRUE(Models()->SaveModelAs(path, false, false));
    EXPECT_EQ(DiagramBytes(path, uuid), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramRun,
    ::testing::Values(RunCase{"Class", DiagramKind::Class, 120, "Class", MKind::Class},
                      RunCase{"Interface", DiagramKind::Class, 121, "Interface", MKind::Interface},
                      RunCase{"Actor", DiagramKind::UseCase, 123, "Actor", MKind::Actor}),
    [](const auto& info) { return std::string(info.param.name); });

// A diagram of a read-only package opens marked and takes no shape.
TEST_F(Shell, ReadOnlyPackagesDiagramRefusesPlacement)
{
    ASSERT_TRUE(StartQuietly());
    auto* locked = new MPackage("Locked");
    locked->NewUuid();
    locked->m_managed = true;
    locked->m_readOnly = true;
    ASSERT_TRUE(Models()->GetModel()->GetRoot()->AddOwned(locked, true));
    auto* stored = new MDiagram(DiagramKind::Class, "Frozen");
    stored->NewUuid();
    ASSERT_TRUE(locked->AddOwned(stored, true));

    AX_DiagramManager* diagrams = DiagramManager();
    ASSERT_TRUE(diagrams->OpenDiagram(stored->GetUuid()));
    AX_Diagram* diagram = diagrams->FindOpenDiagram(stored->GetUuid());
    ASSERT_TRUE(diagram);
    AX_DiagramView* view = diagram->GetDiagramView();
    EXPECT_EQ(view->GetFrame()->GetTitle(), "Frozen (R)");
    SendMenu(view->GetFrame(), 120);
    view->OnCanvasLeftClick(160, 120, 0);
    EXPECT_TRUE(diagram->GetShapeList()->empty());
    ASSERT_FALSE(ThePrompt().StatusTexts().empty());
    EXPECT_EQ(ThePrompt().StatusTexts().back(), "READ-ONLY diagram.");
    ThePrompt().ExpectMessage("Model has changed.\nSave it before closing?", "Close model", wxNO);
}

} // namespace
} // namespace shelltest
