// The palette control on its own: the common tools, one toggled tool at a
// time, the hints of the tools under the mouse, removing a kind's tools and
// dragging a tool out of the palette.

#include "app/AX_DiagramShell.h"
#include "app/AX_Services.h"
#include "app/AX_Toolbar.h"
#include "diagrams/AX_Palette.h"
#include "platform/ScopedService.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxRectangleShape.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

namespace kv_test_i22a {
namespace {

class RegistryShell : public IShapeShell
{
public:
    AX_SymbolTable* GetSymbolTable() override { return &symbols; }
    AX_SymbolTable symbols{204};
};

// The tool under the mouse is set by the test, so a drag needs no real
// pointer.
class TestToolbar : public AX_Toolbar
{
public:
    using AX_Toolbar::AX_Toolbar;
    int ToolIdAt(wxCoord, wxCoord) const override { return toolUnderMouse; }
    int ToolIdAtForReal(wxCoord x, wxCoord y) const { return AX_Toolbar::ToolIdAt(x, y); }
    int toolUnderMouse = PaletteToolId::None;
};

class PaletteToolbar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry.symbols.Append(new AX_Symbol("Class", new wxRectangleShape(10, 10)));
        registry.symbols.Append(new AX_Symbol("State", new wxRectangleShape(10, 10)));
        frame = new wxFrame(nullptr, wxID_ANY, "palette");
        bar = new TestToolbar(frame, 300, wxPoint(0, 0), wxDefaultSize,
                              wxBORDER_NONE | wxTB_FLAT | wxTB_HORIZONTAL, true);
        bar->SetDragEnabled(true);
        bar->AddCommonTools();
        bar->Realize();
    }
    void TearDown() override
    {
        AX_Toolbar::SetDragRunner({});
        frame->Destroy();
    }
    // The toolkit toggles a clicked check tool, then reports the click.
    void Click(int id)
    {
        const bool down = !bar->GetToolState(id);
        bar->ToggleTool(id, down);
        bar->OnLeftClick(id, down);
    }
    void Mouse(wxEventType type, bool leftDown)
    {
        wxMouseEvent event(type);
        event.m_leftDown = leftDown;
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
    }
    std::vector<int> ToolIds() const
    {
        std::vector<int> ids;
        for (size_t index = 0; index < bar->GetToolsCount(); ++index)
            ids.push_back(bar->GetToolByPos(static_cast<int>(index))->GetId());
        return ids;
    }

    kvtest::FakePrompt prompt;
    RegistryShell registry;
    wxFrame* frame = nullptr;
    TestToolbar* bar = nullptr;

private:
    ScopedService<&SetPrompt> m_installedPrompt{&prompt};
    ScopedShapeShell m_installedShell{&registry};
};

TEST_F(PaletteToolbar, StartsWithTheFourCommonToolsAndNoneChosen)
{
    EXPECT_EQ(ToolIds(), (std::vector<int>{200, 201, 202, 203}));
    EXPECT_EQ(bar->GetToolShortHelp(203), "Note link");
    EXPECT_TRUE(bar->FindById(200)->GetNormalBitmap().IsOk());
    EXPECT_TRUE(bar->FindById(200)->CanBeToggled());
    EXPECT_EQ(bar->GetSelectedTool(), PaletteToolId::None);
}

// The column of four tools: the first at its top, the last at its bottom,
// nothing beyond it or beside it.
TEST_F(PaletteToolbar, APositionInTheColumnFindsItsTool)
{
    frame->Show();
    wxYield();
    const wxSize used = bar->GetBestSize();
    ASSERT_GT(used.y, 4);
    EXPECT_EQ(bar->ToolIdAtForReal(used.x / 2, 1), 200);
    EXPECT_EQ(bar->ToolIdAtForReal(used.x / 2, used.y - 1), 203);
    EXPECT_EQ(bar->ToolIdAtForReal(used.x / 2, used.y * 3 / 8), 201);
    EXPECT_EQ(bar->ToolIdAtForReal(used.x / 2, used.y + 5), PaletteToolId::None);
    EXPECT_EQ(bar->ToolIdAtForReal(used.x + 5, 1), PaletteToolId::None);
    EXPECT_EQ(bar->ToolIdAtForReal(-1, 1), PaletteToolId::None);
}

TEST_F(PaletteToolbar, OneToolIsToggledAtATimeAndAClickOnItAgainChoosesNone)
{
    Click(201);
    Click(202);
    EXPECT_FALSE(bar->GetToolState(201));
    EXPECT_TRUE(bar->GetToolState(202));
    EXPECT_EQ(bar->GetSelectedTool(), 202);
    Click(202);
    EXPECT_EQ(bar->GetSelectedTool(), PaletteToolId::None);
    bar->SelectTool(203);
    EXPECT_TRUE(bar->GetToolState(203));
    bar->SelectTool(200);
    EXPECT_FALSE(bar->GetToolState(203));
    EXPECT_TRUE(bar->GetToolState(200));
}

// The seventeen activity tools go as 204 to 220; the common ones stay, and a
// palette that put nothing in takes nothing out.
TEST_F(PaletteToolbar, DeletingTheKindsToolsLeavesTheCommonOnes)
{
    auto palette = CreateKindPalette(7, bar);
    palette->AddTools();
    bar->Realize();
    ASSERT_EQ(bar->GetToolsCount(), 21u);
    EXPECT_EQ(ToolIds().back(), 220);
    bar->SelectTool(215);
    bar->DeletePaletteTools();
    EXPECT_EQ(ToolIds(), (std::vector<int>{200, 201, 202, 203}));
    EXPECT_EQ(bar->GetSelectedTool(), PaletteToolId::None);
    bar->SetPaletteToolCount(0);
    bar->DeletePaletteTools();
    EXPECT_EQ(bar->GetToolsCount(), 4u);
}

struct HintCase
{
    int kind;
    int tool;
    const char* hint;
};

class ToolHint : public PaletteToolbar, public ::testing::WithParamInterface<HintCase>
{
};

TEST_P(ToolHint, ShowsTheToolsNameWhenItIsARegisteredSymbol)
{
    const HintCase c = GetParam();
    auto palette = CreateKindPalette(c.kind, bar);
    palette->AddTools();
    bar->OnMouseEnter(c.tool);
    ASSERT_FALSE(prompt.StatusTexts().empty());
    EXPECT_EQ(prompt.StatusTexts().back(), c.hint);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolHint,
                         ::testing::Values(HintCase{1, 200, "Pointer"},
                                           HintCase{1, 203, "Note link"},
                                           HintCase{1, 205, "Class"},
                                           HintCase{1, 206, ""},   // no interface prototype
                                           HintCase{8, 213, ""},   // "State/Invariant"
                                           HintCase{1, -1, ""}));

struct DragCase
{
    int kind;
    int tool;
    wxDragResult result;
    const char* carried;   // empty: no drag runs
    int selected;
    const char* status;    // empty: no status text
};

class ToolDrag : public PaletteToolbar, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(ToolDrag, CarriesTheToolNameOrSelectsThePointer)
{
    const DragCase c = GetParam();
    auto palette = CreateKindPalette(c.kind, bar);
    palette->AddTools();
    wxString carried;
    AX_Toolbar::SetDragRunner([&](wxWindow*, const wxString& text) {
        carried = text;
        // The dragged tool is chosen while the drag runs.
        EXPECT_EQ(bar->GetSelectedTool(), c.tool);
        return c.result;
    });
    bar->toolUnderMouse = c.tool;
    Mouse(wxEVT_MOTION, true);
    EXPECT_EQ(carried, c.carried);
    EXPECT_EQ(bar->GetSelectedTool(), c.selected);
    if (*c.status) {
        EXPECT_EQ(prompt.StatusTexts().back(), c.status);
    } else {
        EXPECT_TRUE(prompt.StatusTexts().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolDrag,
    ::testing::Values(DragCase{1, 205, wxDragCopy, "@Class", 205, ""},
                      DragCase{1, 201, wxDragMove, "@Text", 201, ""},
                      DragCase{1, 205, wxDragError, "@Class", 205, "Drag and drop failed!"},
                      DragCase{1, 205, wxDragCancel, "@Class", 205, "Drag and drop canceled."},
                      DragCase{1, 200, wxDragCopy, "", 200, ""},
                      DragCase{8, 213, wxDragCopy, "", 200, ""}));

// A drag that found no tool starts nothing more until the left button is
// released over the palette.
TEST_F(PaletteToolbar, AReleaseAfterAMissedDragArmsDraggingAgain)
{
    int drags = 0;
    AX_Toolbar::SetDragRunner([&](wxWindow*, const wxString&) {
        ++drags;
        return wxDragCopy;
    });
    bar->toolUnderMouse = PaletteToolId::None;
    Mouse(wxEVT_MOTION, true);
    EXPECT_EQ(bar->GetDragTool(), 0);
    bar->toolUnderMouse = 202;
    Mouse(wxEVT_MOTION, true);
    EXPECT_EQ(drags, 0);
    Mouse(wxEVT_LEFT_UP, false);
    EXPECT_EQ(bar->GetDragTool(), -1);
    Mouse(wxEVT_MOTION, true);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(bar->GetDragTool(), -1);
}

TEST_F(PaletteToolbar, WithDraggingOffNoDragStarts)
{
    int drags = 0;
    AX_Toolbar::SetDragRunner([&](wxWindow*, const wxString&) {
        ++drags;
        return wxDragCopy;
    });
    bar->SetDragEnabled(false);
    bar->toolUnderMouse = 202;
    Mouse(wxEVT_MOTION, true);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(bar->GetDragTool(), -1);
}

// Without a main window there is no palette control to show a kind in: the
// user is told and nothing changes.
TEST(DiagramShellPalette, WithoutAPaletteControlNoKindIsShown)
{
    ASSERT_FALSE(AX_Services::Get());
    kvtest::FakePrompt prompt;
    ScopedService<&SetPrompt> installed{&prompt};
    prompt.ExpectMessage("Toolbar not initialized.", "Problem");
    AX_DiagramShell shell;
    shell.SetDiagramKind(1);
    EXPECT_EQ(shell.GetDiagramKind(), 0);
    EXPECT_FALSE(shell.GetPalette());
    EXPECT_TRUE(shell.GetCurrentToolName().empty());
    EXPECT_FALSE(shell.IsNodeToolSelected());
    prompt.VerifyAndClear();
}

} // namespace
} // namespace kv_test_i22a
