// The symbol palette and the diagram kinds' own classes: which tools each
// kind's palette puts in, which tool an Insert item of a kind chooses, and
// what the palette answers as the tool the next click creates.

#include "diagrams/AX_ActivityDiagram.h"
#include "diagrams/AX_Palette.h"
#include "diagrams/DiagramKindClasses.h"
#include "diagrams/DiagramWindows.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeFixture.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace kv_test_i22a {
namespace {

// The palette control as the palettes see it: tools in the order added.
class FakeToolbar : public IPaletteToolbar
{
public:
    // One tool as the palette added it. KindCase writes its first and last tool as braces in this
    // field order: id, bitmap, short help.
    struct Tool
    {
        int id;
        wxString bitmap;
        wxString help;
    };

    void AddPaletteTool(int id, const wxString& bitmapName, const wxString& shortHelp) override
    {
        tools.push_back({id, bitmapName, shortHelp});
    }
    void DeletePaletteTools() override
    {
        // The range follows from the stored count: 17 tools end at 220, and a count of 0 ends at
        // 203, so nothing goes. The count must therefore still be that of the tools now in the
        // bar; it is left unchanged here, and the palette sets the new one.
        const int last = PaletteToolId::FirstKindTool - 1 + count;
        std::erase_if(tools, [&](const Tool& tool) {
            return tool.id >= PaletteToolId::FirstKindTool && tool.id <= last;
        });
    }
    // Any id is stored, even one that no tool in the bar has, so tests can also try a selection
    // such as -1.
    void SelectTool(int id) override { selected = id; }
    int GetSelectedTool() const override { return selected; }
    wxString ToolShortHelp(int id) const override
    {
        // The short help comes back whole, with any slash part still in it; an id that is not in
        // the bar gives an empty string.
        for (const Tool& tool : tools)
            if (tool.id == id)
                return tool.help;
        return wxString();
    }
    // The count is a value of its own, not the size of the tool list: it covers the kind's tools
    // only, so the four common tools are never part of it.
    int GetPaletteToolCount() const override { return count; }
    void SetPaletteToolCount(int value) override { count = value; }

    std::vector<Tool> tools;
    // Starts as None and not as the pointer, so a test can tell a bar nobody touched from one that
    // was reset.
    int selected = PaletteToolId::None;
    int count = 0;
};

// The main window: a prototype registry with the names given.
class RegistryShell : public RecordingShapeShell
{
public:
    AX_SymbolTable* GetSymbolTable() override { return &symbols; }
    void Register(const wxString& name)
    {
        // Kinds share tool names, "Dependency" for example, and KindInsert registers the tools of
        // all kinds in turn, so a name that is already there is skipped to keep one symbol for
        // each name.
        if (!symbols.FindByName(name))
            symbols.Append(new AX_Symbol(name, new wxRectangleShape(10, 10)));
    }
    AX_SymbolTable symbols{204};
};

// Gives views the palette to work with. It does not own it: ShowKind points it at the fixture's
// palette, and null stands for no palette being shown.
class PaletteWindows : public IDiagramWindows
{
public:
    AX_Palette* GetPalette() override { return palette; }
    AX_Palette* palette = nullptr;
};

class PaletteTest : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        registry.manager = &manager;
        // The control starts with the common tools, as the application's.
        int id = PaletteToolId::Pointer;
        // The ids run from 200 to 203. The tools go straight to the bar without touching its
        // count, which is why removing a kind's tools leaves these four in place.
        for (const PaletteTool& tool : CommonPaletteTools())
            bar.AddPaletteTool(id++, tool.bitmap, tool.shortHelp);
    }
    // The palette of the kind on the fake control, with its tools in.
    AX_Palette& ShowKind(int kind)
    {
        // The assignment destroys the palette of the previous call, so references returned earlier
        // are dead from here on and windows.palette has to be set again below. What carries over
        // to the new palette is the bar, with the old tools and their count.
        palette = CreateKindPalette(kind, &bar);
        palette->AddTools();
        windows.palette = palette.get();
        return *palette;
    }
    wxString LastStatus() const
    {
        // Calling back() on an empty list is undefined, so no status text yet reads as an empty
        // string.
        return prompt.StatusTexts().empty() ? wxString() : prompt.StatusTexts().back();
    }

    RegistryShell registry;
    FakeToolbar bar;
    PaletteWindows windows;
    // Declared after the bar, so it is destroyed before the bar it was given a pointer to.
    std::unique_ptr<AX_Palette> palette;

private:
    // These two come last in the class on purpose: the registry and the windows exist before they
    // are installed, and both are still alive when the installing objects are destroyed.
    ScopedShapeShell m_installedRegistry{&registry};
    ScopedDiagramWindows m_installedWindows{&windows};
};

// --- the kinds' palettes ---

struct KindCase
{
    int kind;
    // The middle part of the kind's class names: "Class" stands for AX_ClassDiagView,
    // AX_ClassDiagram and AX_MDIClassDiagFrame.
    const char* word;
    // The kind's own tools, without the four common ones.
    int count;
    FakeToolbar::Tool first;
    FakeToolbar::Tool last;
    int lastInsertId;
};

// GoogleTest finds this by the argument's type and prints the kind in a failure instead of the raw
// bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << "kind " << c.kind;
}

class KindPalette : public PaletteTest, public ::testing::WithParamInterface<KindCase>
{
};

// A kind's palette removes the previous kind's tools and puts its own in
// from 204 on, consecutive, with the kind's own classes behind it.
TEST_P(KindPalette, ReplacesThePreviousToolsWithTheKindsOwn)
{
    const KindCase c = GetParam();
    // Seventeen tools of an activity diagram were shown before.
    ShowKind(7);
    // Makes sure there is something to remove. With 17 tools in, ids 204 to 220, a shorter palette
    // that left some behind would fail the size check below: timing must end with 2 + 4 = 6 tools.
    ASSERT_EQ(bar.count, 17);

    ShowKind(c.kind);
    ASSERT_EQ(bar.tools.size(), static_cast<size_t>(c.count) + 4);
    // Common and own tools form one unbroken run from the pointer's id. For a class diagram the
    // last index is 14, which gives 214.
    for (int index = 0; index < c.count + 4; ++index)
        EXPECT_EQ(bar.tools[index].id, PaletteToolId::Pointer + index);
    EXPECT_EQ(bar.count, c.count);
    const FakeToolbar::Tool& first = bar.tools[4];
    const FakeToolbar::Tool& last = bar.tools.back();
    EXPECT_EQ(first.help, c.first.help);
    EXPECT_EQ(first.bitmap, c.first.bitmap);
    EXPECT_EQ(last.help, c.last.help);
    EXPECT_EQ(last.bitmap, c.last.bitmap);
    EXPECT_EQ(KindPaletteTools(c.kind).back().insertId, c.lastInsertId);

    std::unique_ptr<AX_DiagramView> view(CreateKindView(c.kind));
    ASSERT_TRUE(view);
    EXPECT_EQ(wxString(view->GetClassInfo()->GetClassName()),
              wxString("AX_") + c.word + "DiagView");
    AX_Diagram* document = CreateKindDocument(c.kind, view.get());
    view->SetDiagram(document);
    EXPECT_EQ(wxString(document->GetClassInfo()->GetClassName()),
              wxString("AX_") + c.word + "Diagram");
    EXPECT_EQ(document->GetKind(), c.kind);
    // Only the lookup by name is checked for the frame; no frame window is created.
    EXPECT_TRUE(wxClassInfo::FindClass(wxString("AX_MDI") + c.word + "DiagFrame"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindPalette,
    ::testing::Values(
        KindCase{1, "Class", 11, {204, "sympackage", "Package"}, {214, "symnesting", "Nesting link"}, 171},
        KindCase{2, "Composite", 7, {204, "symclass", "Class"}, {210, "symassoc", "Association"}, 161},
        KindCase{3, "Component", 6, {204, "symcomponent", "Component"}, {209, "symnesting", "Nesting link"}, 171},
        KindCase{4, "Deployment", 10, {204, "symnode", "Node"}, {213, "symnesting", "Nesting link"}, 171},
        KindCase{5, "Object", 5, {204, "symobject", "Object"}, {208, "symdepend", "Dependency"}, 160},
        KindCase{6, "Package", 5, {204, "sympackage", "Package"}, {208, "symnesting", "Nesting link"}, 171},
        KindCase{7, "Activity", 17, {204, "symactivity", "Activity"}, {220, "symswimlane", "Swimlane"}, 146},
        KindCase{8, "Sequence", 12, {204, "symobjectlf", "Object"}, {215, "symcfragment", "Combined fragment"}, 148},
        KindCase{9, "Communication", 5, {204, "symobject", "Object"}, {208, "symdepend", "Dependency"}, 160},
        KindCase{10, "InterOver", 12, {204, "syminteruse", "Interaction use"}, {215, "symswimlane", "Swimlane"}, 146},
        KindCase{11, "Timing", 2, {204, "symslifeline", "State lifeline"}, {205, "symvlifeline", "Value lifeline"}, 151},
        KindCase{12, "UseCase", 9, {204, "symactor", "Actor"}, {212, "symrealisat", "Realization"}, 165},
        KindCase{13, "State", 11, {204, "symstate", "State"}, {214, "symtransit", "Transition"}, 169},
        KindCase{14, "Profile", 4, {204, "symprofile", "Profile"}, {207, "symextension", "Extension"}, 201}));

// An Insert id names the same tool in every kind that has it, and that name
// is the one the common insert command gives the id.
TEST(KindPaletteTools, AnInsertIdNamesOneToolInEveryKind)
{
    std::map<int, wxString> names;
    for (int kind = 1; kind <= 14; ++kind) {
        for (const PaletteTool& tool : KindPaletteTools(kind)) {
            const wxString name = PaletteToolName(tool.shortHelp);
            // The first kind that has an id puts its name in the map. For later kinds emplace
            // changes nothing and returns the entry already there, so each is compared with the
            // first.
            const auto [at, added] = names.emplace(tool.insertId, name);
            EXPECT_EQ(at->second, name) << "insert id " << tool.insertId << " in kind " << kind;
            const wxString common = InsertCommandToolName(tool.insertId);
            // An empty answer means the common command has no name for the id; such ids are only
            // compared between kinds.
            if (!common.empty()) {
                EXPECT_EQ(common, name) << "insert id " << tool.insertId;
            }
        }
    }
    // 0 and 15 lie just outside the valid kinds 1 to 14 and must give an empty list.
    EXPECT_TRUE(KindPaletteTools(0).empty());
    EXPECT_TRUE(KindPaletteTools(15).empty());
}

TEST_F(PaletteTest, WithoutADiagramKindOnlyTheEmptyPalettesActorIsAdded)
{
    // The list of tools for kind 0 is empty, yet its palette still adds one tool, so the bar holds
    // the four common ones and the actor.
    ShowKind(0);
    ASSERT_EQ(bar.tools.size(), 5u);
    EXPECT_EQ(bar.tools[4].id, 204);
    EXPECT_EQ(bar.tools[4].help, "Actor");
    EXPECT_EQ(bar.tools[4].bitmap, "symactor");
    EXPECT_EQ(bar.count, 1);
    // The application takes it out again.
    bar.DeletePaletteTools();
    // The count is 1, so the range is just 204 and the last common tool, at index 3, stays.
    EXPECT_EQ(bar.tools.size(), 4u);
    EXPECT_EQ(bar.tools[3].help, "Note link");
}

// --- Insert items of a kind ---

struct InsertCase
{
    int kind;
    int insertId;
    int toolId;         // the tool toggled down; -1: the pointer stays
    const char* name;   // the tool name the next click places
    const char* status; // the status text shown; empty: none
};

void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " id " << c.insertId;
}

class KindInsert : public PaletteTest, public ::testing::WithParamInterface<InsertCase>
{
};

TEST_P(KindInsert, ChoosesTheKindsToolOrNamesTheSymbol)
{
    const InsertCase c = GetParam();
    // The names of all kinds are registered, so a tool without a name in the result cannot be
    // blamed on a missing symbol.
    for (int kind = 1; kind <= 14; ++kind)
        for (const PaletteTool& tool : KindPaletteTools(kind))
            registry.Register(PaletteToolName(tool.shortHelp));
    registry.Register("Object");
    AX_Palette& shown = ShowKind(c.kind);
    // Puts the pointer down first. Without it the bar would still be at None, and the cases with
    // -1 could not expect the pointer.
    shown.ResetTool();
    std::unique_ptr<AX_DiagramView> view(CreateKindView(c.kind));
    view->SetDiagram(CreateKindDocument(c.kind, view.get()));
    // Drops what the setup may have reported, so the check for no status text covers the insert
    // command alone.
    prompt.Reset();

    wxCommandEvent event(wxEVT_MENU, c.insertId);
    EXPECT_TRUE(view->ProcessEvent(event));
    EXPECT_EQ(bar.selected, c.toolId < 0 ? PaletteToolId::Pointer : c.toolId);
    EXPECT_EQ(shown.GetCurrentToolName(), c.name);
    if (*c.status) {
        EXPECT_EQ(LastStatus(), c.status);
    } else {
        EXPECT_TRUE(prompt.StatusTexts().empty());
    }
}

// The position in the kind's palette decides the tool: id 160 is Dependency in both kinds 1 and 7,
// but toggles 208 in the one and 219 in the other. Ids 113 and 115 reach the common tools 201 and
// 203.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindInsert,
    ::testing::Values(InsertCase{1, 161, 209, "Association", ""},
                      InsertCase{1, 160, 208, "Dependency", ""},
                      InsertCase{7, 160, 219, "Dependency", ""},
                      InsertCase{8, 127, 213, "State", ""},
                      InsertCase{8, 172, 211, "Create message", ""},
                      InsertCase{7, 197, 214, "Object node", ""},
                      InsertCase{10, 146, 215, "Swimlane", ""},
                      InsertCase{14, 201, 207, "Extension", ""},
                      // Not a tool of the kind: the common insert command names it.
                      InsertCase{7, 125, -1, "Object", "Inserting symbol: Object"},
                      InsertCase{1, 113, 201, "Text", ""},
                      InsertCase{12, 115, 203, "Note link", ""}));

// Every Insert id of every kind's palette toggles that kind's own tool down
// in a view of the kind, whatever tool another kind gives the id.
TEST_F(PaletteTest, EveryKindsInsertIdsChooseTheKindsOwnTools)
{
    for (int kind = 1; kind <= 14; ++kind) {
        AX_Palette& shown = ShowKind(kind);
        std::unique_ptr<AX_DiagramView> view(CreateKindView(kind));
        view->SetDiagram(CreateKindDocument(kind, view.get()));
        const std::vector<PaletteTool>& tools = KindPaletteTools(kind);
        for (size_t index = 0; index < tools.size(); ++index) {
            // Without the reset, a command that did nothing could leave the tool of an earlier
            // turn down and be judged by it.
            shown.ResetTool();
            wxCommandEvent event(wxEVT_MENU, tools[index].insertId);
            EXPECT_TRUE(view->ProcessEvent(event));
            EXPECT_EQ(bar.selected, PaletteToolId::FirstKindTool + static_cast<int>(index))
                << "kind " << kind << " insert id " << tools[index].insertId;
        }
    }
}

TEST_F(PaletteTest, InsertWithoutAPaletteDoesNothing)
{
    std::unique_ptr<AX_DiagramView> view(CreateKindView(1));
    view->SetDiagram(CreateKindDocument(1, view.get()));
    ShowKind(1);
    // Only the windows lose the palette. The object lives on in the fixture, so the test can still
    // ask it whether a name was stored.
    windows.palette = nullptr;
    wxCommandEvent event(wxEVT_MENU, 161);
    view->ProcessEvent(event);
    // ShowKind toggles no tool, so None means that the command never reached the bar.
    EXPECT_EQ(bar.selected, PaletteToolId::None);
    EXPECT_TRUE(palette->GetCurrentToolName().empty());
}

// --- what the next click creates ---

struct ToolCase
{
    int selected;
    // The name given to the palette after the tool is toggled; empty means that none is given.
    const char* stored;
    const char* name;
    bool line;
};

void PrintTo(const ToolCase& c, std::ostream* os)
{
    *os << "tool " << c.selected << " \"" << c.stored << "\"";
}

class CurrentTool : public PaletteTest, public ::testing::WithParamInterface<ToolCase>
{
};

// A sequence palette whose registry knows "State" and "Association" but has
// no object shape.
TEST_P(CurrentTool, IsTheStoredNameOrTheToggledToolsRegisteredName)
{
    const ToolCase c = GetParam();
    registry.Register("State");
    registry.Register("Association");
    registry.Register("Class");
    AX_Palette& shown = ShowKind(8);
    // Toggled on the bar and not through the palette, whose own SelectTool forgets a stored name.
    bar.SelectTool(c.selected);
    if (*c.stored)
        shown.SetCurrentToolName(c.stored);
    // A stored name wins over the toggled tool: 213 with "Class" gives "Class", while 213 alone
    // gives "State". Tool 204 is the object tool, but "Object" is not registered here, so its name
    // is empty. Tools 201 and 203 answer with their names although this test registers neither.
    EXPECT_EQ(shown.GetCurrentToolName(), c.name);
    EXPECT_EQ(shown.IsLineTool(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentTool,
                         ::testing::Values(ToolCase{200, "", "", false},
                                           ToolCase{-1, "", "", false},
                                           ToolCase{201, "", "Text", false},
                                           ToolCase{203, "", "Note link", true},
                                           ToolCase{213, "", "State", false},
                                           ToolCase{204, "", "", false},
                                           ToolCase{200, "Class", "Class", false},
                                           ToolCase{200, "Association", "Association", true},
                                           ToolCase{213, "Class", "Class", false}));

TEST_F(PaletteTest, ResetForgetsTheNameAndTogglesThePointer)
{
    registry.Register("Class");
    AX_Palette& shown = ShowKind(1);
    shown.SetCurrentToolName("Class");
    EXPECT_EQ(LastStatus(), "Inserting symbol: Class");
    // Choosing by name toggles no tool down; the name alone tells what the next click places.
    EXPECT_EQ(bar.selected, PaletteToolId::None);
    shown.ResetTool();
    EXPECT_EQ(bar.selected, PaletteToolId::Pointer);
    // Both are needed: the stored name must be gone, and the current name, which can also come
    // from the toggled tool, must be empty because the pointer creates nothing.
    EXPECT_TRUE(shown.GetStoredToolName().empty());
    EXPECT_TRUE(shown.GetCurrentToolName().empty());
}

// A tool chosen after a name counts: the name chosen first would otherwise
// place the wrong symbol.
TEST_F(PaletteTest, ChoosingAToolForgetsANameChosenBefore)
{
    registry.Register("Object");
    registry.Register("Action");
    AX_Palette& shown = ShowKind(7);
    shown.SetCurrentToolName("Object");
    // This goes through the palette and not the bar. Tool 205 is the second activity tool, Action;
    // had the stored name survived, the answer would be "Object".
    shown.SelectTool(205);
    EXPECT_EQ(shown.GetCurrentToolName(), "Action");
}

struct NameCase
{
    const char* help;
    const char* name;
};

class ToolName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ToolName, IsTheShortHelpUpToTheSlashTrimmed)
{
    EXPECT_EQ(PaletteToolName(GetParam().help), GetParam().name);
}

// Only a slash cuts the text, so "(asynch)" stays part of the name, and a help text that begins
// with the slash leaves an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, ToolName,
                         ::testing::Values(NameCase{"State/Invariant", "State"},
                                           NameCase{" Class ", "Class"},
                                           NameCase{"Message (asynch)", "Message (asynch)"},
                                           NameCase{"/x", ""}));

// --- the activity document ---

TEST_F(PaletteTest, SwimlanesReachFortyBelowTheLowestShapeInOutput)
{
    AX_ActivityDiagram document;
    // A document without shapes gives 240, not zero.
    EXPECT_DOUBLE_EQ(document.ComputeSwimlaneOutputLength(), 240.0);

    auto* low = new wxRectangleShape(60, 100);
    low->SetY(400);
    low->Show(true);
    document.AddShape(low);
    auto* high = new wxRectangleShape(60, 100);
    high->SetY(50);
    high->Show(true);
    document.AddShape(high);
    // A hidden shape and a sizing handle do not count.
    auto* hidden = new wxRectangleShape(60, 100);
    hidden->SetY(900);
    hidden->Show(false);
    document.AddShape(hidden);
    auto* handle = new wxControlPoint(nullptr, high, 6, 0, 0, 0);
    handle->SetY(1000);
    handle->Show(true);
    document.AddShape(handle);
    // The expected length is the low shape's y plus its whole height plus forty: 400 + 100 + 40 =
    // 540. The high shape would give only 190, and the hidden one, if it counted, 1040.
    EXPECT_DOUBLE_EQ(document.ComputeSwimlaneOutputLength(), 540.0);

    // The length is static and so shared by all documents in the process; it is put back at the
    // end so that later tests find the value they would have had.
    const double before = AX_ActivityDiagram::GetSwimlaneOutputLength();
    AX_ActivityDiagram::SetSwimlaneOutputLength(540.0);
    EXPECT_DOUBLE_EQ(AX_ActivityDiagram::GetSwimlaneOutputLength(), 540.0);
    AX_ActivityDiagram::SetSwimlaneOutputLength(before);
}

} // namespace
} // namespace kv_test_i22a
