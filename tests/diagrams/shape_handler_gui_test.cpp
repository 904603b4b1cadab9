// The interaction handler in front of the shapes of an open class diagram:
// moves with nesting into and out of containers, sizing, property editing and
// assignment, each one undoable command whose undo and redo give back the
// exact layout records and model elements.

#include "DiagramFixture.h"

#include "model/IDiagramStore.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/ShapeDialogs.h"
#include "shapes_framework/ShapeTestSupport.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxControlPoint.h"

#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <sstream>

using namespace kv_test_i22;

namespace {

// A class box that keeps a saved copy of its element, as the real class
// shape does, so that property records carry the element.
class SavedClassStandIn : public ClassStandIn
{
public:
    SavedClassStandIn() { SetSavedElement(new MClass(MKind::Class, "saved")); }
    wxDECLARE_DYNAMIC_CLASS(SavedClassStandIn);
};

wxIMPLEMENT_DYNAMIC_CLASS(SavedClassStandIn, ClassStandIn);

// What a user would see of the diagram and the model: every shape's layout
// record, the owner of every shown element and the lines between shapes.
struct DiagramState
{
    std::map<wxString, std::unique_ptr<MDiagramElement>> records;
    std::map<wxString, wxString> owners;
    std::map<wxString, wxString> lines;
    std::map<wxString, bool> autosize;
    std::map<wxString, std::vector<wxString>> inner;

    bool operator==(const DiagramState& other) const
    {
        if (records.size() != other.records.size())
            return false;
        for (const auto& [id, record] : records) {
            auto found = other.records.find(id);
            if (found == other.records.end() || !record->IsEqual(*found->second))
                return false;
        }
        return owners == other.owners && lines == other.lines && autosize == other.autosize &&
               inner == other.inner;
    }
};

std::ostream& operator<<(std::ostream& out, const DiagramState& state)
{
    for (const auto& [id, record] : state.records)
        out << "\n  " << record->m_geometry << " in '" << record->m_parentId << "' owner "
            << state.owners.at(id);
    for (const auto& [id, on] : state.autosize)
        out << "\n  autosize " << on << " inner " << state.inner.at(id).size();
    for (const auto& [id, ends] : state.lines)
        out << "\n  line " << ends;
    return out;
}

// Runs the event loop until the condition holds or two seconds passed.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000)
{
    for (int i = 0; i < milliseconds / 5; ++i) {
        wxTheApp->Yield(true);
        if (condition())
            return true;
        wxMilliSleep(5);
    }
    wxTheApp->Yield(true);
    return condition();
}

class ShapeHandler : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The class default style still names the font of the framework
        // started by an earlier test.
        AX_ElementShape::SetDefaultStyle(AX_Style());
        // Exact positions: the nesting margins are a few units wide.
        Document().SetSnapToGrid(false);
    }
    void TearDown() override
    {
        if (wxWindow::GetCapture())
            wxWindow::GetCapture()->ReleaseMouse();
        DiagramFixture::TearDown();
    }

    AX_CommandProcessor& Processor() { return *view->GetCommandProcessor(); }

    template <typename T = ClassStandIn>
    T* Place(MElement* element, double x, double y)
    {
        auto* shape = new T;
        shape->AssignNewIds();
        shape->SetElementUuid(element->GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        AX_EvtHandler::Install(shape);
        Document().AddShape(shape);
        shape->RebuildText();
        return shape;
    }

    // A package element under the root with its 300 x 200 folder at (400, 300).
    PackageStandIn* PlacePackage(const wxString& name)
    {
        auto* package = new MPackage(name);
        package->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(package, true));
        return Place<PackageStandIn>(package, 400.0, 300.0);
    }

    MElement* ElementOf(wxShape* shape)
    {
        return Model().FindElement(static_cast<AX_MShape*>(shape)->GetElementUuid());
    }

    // A class shown nested in the package, its element owned by the package.
    ClassStandIn* PlaceNestedClass(PackageStandIn* package, const wxString& name, double x, double y)
    {
        MClass* element = AddClass(name);
        wxString description;
        EXPECT_TRUE(Model().MoveElement(element->GetUuid(), package->GetElementUuid(), false,
                                        description));
        ClassStandIn* shape = Place(element, x, y);
        shape->SetContainerId(package->GetId());
        Document().RebuildInnerShapes();
        return shape;
    }

    DiagramState State()
    {
        DiagramState state;
        for (wxShape* shape : *Document().GetShapeList()) {
            if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
                auto record = std::make_unique<MDiagramElement>("");
                node->WriteLayout(*record);
                MElement* element = ElementOf(shape);
                state.owners[shape->GetId()] = element ? element->GetOwnerUuid() : "(gone)";
                state.autosize[shape->GetId()] = node->GetAutosize();
                std::vector<wxString>& inner = state.inner[shape->GetId()];
                for (wxShape* held : node->GetInnerShapes())
                    inner.push_back(held->GetId());
                state.records[shape->GetId()] = std::move(record);
            } else if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
                auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(line);
                state.lines[line->GetId()] =
                    (line->GetFrom() ? line->GetFrom()->GetId() : wxString("-")) + " -> " +
                    (line->GetTo() ? line->GetTo()->GetId() : wxString("-")) + " kind " +
                    wxString::Format("%d", relationship ? relationship->GetLineKind() : -1);
            }
        }
        return state;
    }

    // A left drag of the shape from its centre by (dx, dy), as the canvas
    // reports it to the head of the shape's chain.
    void DragBy(wxShape* shape, double dx, double dy, int keys = 0)
    {
        wxShapeEvtHandler* handler = shape->GetEventHandler();
        const double x = shape->GetX();
        const double y = shape->GetY();
        handler->OnBeginDragLeft(x, y, keys, 0);
        handler->OnDragLeft(false, x, y, keys, 0);
        handler->OnDragLeft(true, x + dx, y + dy, keys, 0);
        handler->OnDragLeft(false, x + dx, y + dy, keys, 0);
        handler->OnEndDragLeft(x + dx, y + dy, keys, 0);
    }

    // The gesture is one command: one undo gives back the state before it
    // and one redo the state after it.
    void ExpectUndoRedo(const DiagramState& before, const wxString& name)
    {
        ASSERT_EQ(Processor().GetCommands().size(), 1u);
        EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), name);
        const DiagramState after = State();
        ASSERT_TRUE(Processor().Undo());
        EXPECT_EQ(State(), before);
        ASSERT_TRUE(Processor().Redo());
        EXPECT_EQ(State(), after);
    }
};

// --- moves and nesting ---

struct NestingCase
{
    const char* name;
    bool startNested;
    double x;  // where the class's centre is dropped; the package spans 250 to 550
    int keys;
    bool nestedAfter;
    bool ownedByPackageAfter;
    bool nestingLinkAfter;
};

class MoveNesting : public ShapeHandler, public ::testing::WithParamInterface<NestingCase>
{
};

TEST_P(MoveNesting, DropDecidesContainerAndOwnerAndUndoRevertsBoth)
{
    const NestingCase c = GetParam();
    PackageStandIn* package = PlacePackage("P");
    ClassStandIn* shape = c.startNested ? PlaceNestedClass(package, "C", 400.0, 300.0)
                                        : Place(AddClass("C"), 100.0, 300.0);
    const DiagramState before = State();

    DragBy(shape, c.x - shape->GetX(), 0.0, c.keys);

    EXPECT_DOUBLE_EQ(shape->GetX(), c.x);
    EXPECT_EQ(shape->GetContainerId(), c.nestedAfter ? package->GetId() : wxString());
    EXPECT_EQ(ElementOf(shape)->GetOwnerUuid(),
              c.ownedByPackageAfter ? package->GetElementUuid() : Root()->GetUuid());
    int nestingLinks = 0;
    for (wxLineShape* line : shape->GetLines()) {
        auto* link = dynamic_cast<AX_BaseRelationshipShape*>(line);
        if (link && link->GetLineKind() == AX_EvtHandler::kNestingLinkKind &&
            link->GetTo() == package)
            ++nestingLinks;
    }
    EXPECT_EQ(nestingLinks, c.nestingLinkAfter ? 1 : 0);
    if (c.nestedAfter && !c.startNested) {
        EXPECT_FALSE(package->GetAutosize());
    }
    ExpectUndoRedo(before, "Move");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveNesting,
    ::testing::Values(
        // Dropping in: the centre must lie 5 units inside the border.
        NestingCase{"FourInsideStaysOut", false, 254.0, 0, false, false, false},
        NestingCase{"SixInsideNests", false, 256.0, 0, true, true, false},
        NestingCase{"ControlNeverNests", false, 400.0, ShapeKey::kControl, false, false, false},
        // Taking out: 150 units of slack beyond the border without control.
        NestingCase{"HundredOutsideStays", true, 650.0, 0, true, true, false},
        NestingCase{"TwoHundredOutsideLeavesWithLink", true, 750.0, 0, false, true, true},
        NestingCase{"ControlOutsideMovesOwnerUp", true, 600.0, ShapeKey::kControl, false, false,
                    false},
        NestingCase{"ControlInsideStays", true, 500.0, ShapeKey::kControl, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeHandler, DropLeftOfTheDiagramStopsAtZero)
{
    ClassStandIn* shape = Place(AddClass("C"), 100.0, 100.0);
    DragBy(shape, -112.0, 0.0);
    EXPECT_DOUBLE_EQ(shape->GetX(), 0.0);
    EXPECT_DOUBLE_EQ(shape->GetY(), 100.0);
}

TEST_F(ShapeHandler, SelectedShapesMoveTogetherInOneCommand)
{
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 200.0, 100.0);
    const DiagramState before = State();
    a->GetEventHandler()->OnLeftClick(a->GetX(), a->GetY(), 0, 0);
    b->GetEventHandler()->OnLeftClick(b->GetX(), b->GetY(), ShapeKey::kShift, 0);
    DragBy(a, 30.0, 40.0);
    EXPECT_DOUBLE_EQ(b->GetX(), 230.0);
    EXPECT_DOUBLE_EQ(b->GetY(), 140.0);
    ExpectUndoRedo(before, "Move");
}

TEST_F(ShapeHandler, ShapeMovedAlongIsNestedWhereItLandsAndTheDraggedOneKeepsItsHandles)
{
    PackageStandIn* package = PlacePackage("P");
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 160.0, 300.0);
    const DiagramState before = State();
    a->GetEventHandler()->OnLeftClick(a->GetX(), a->GetY(), 0, 0);
    b->GetEventHandler()->OnLeftClick(b->GetX(), b->GetY(), ShapeKey::kShift, 0);
    // B lands near the package's right border, far from its centre; A stays
    // above the package.
    DragBy(a, 380.0, 0.0);
    EXPECT_DOUBLE_EQ(b->GetX(), 540.0);
    EXPECT_EQ(b->GetContainerId(), package->GetId());
    EXPECT_EQ(ElementOf(b)->GetOwnerUuid(), package->GetElementUuid());
    EXPECT_EQ(a->GetContainerId(), wxString());
    EXPECT_EQ(ElementOf(a)->GetOwnerUuid(), Root()->GetUuid());
    EXPECT_EQ(package->GetInnerShapes(), std::vector<wxShape*>{b});
    ASSERT_TRUE(a->Selected());
    ASSERT_EQ(a->GetControlPoints().size(), 8u);
    for (wxControlPoint* point : a->GetControlPoints()) {
        EXPECT_DOUBLE_EQ(point->GetX(), a->GetX() + point->m_xoffset);
        EXPECT_DOUBLE_EQ(point->GetY(), a->GetY() + point->m_yoffset);
    }
    ExpectUndoRedo(before, "Move");
}

// A class listed before the package reaches into the part of the canvas
// where B lands without holding B's centre: B still finds the package.
TEST_F(ShapeHandler, ShapeMovedAlongFindsItsContainerPastAnotherShapeNearby)
{
    ClassStandIn* near = Place(AddClass("N"), 0.0, 0.0);
    double width = 0.0;
    double height = 0.0;
    near->GetBoundingBoxMin(&width, &height);
    near->SetX(560.0 + width / 2.0);
    near->SetY(266.0 - height / 2.0);
    PackageStandIn* package = PlacePackage("P");
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 160.0, 300.0);
    a->GetEventHandler()->OnLeftClick(a->GetX(), a->GetY(), 0, 0);
    b->GetEventHandler()->OnLeftClick(b->GetX(), b->GetY(), ShapeKey::kShift, 0);
    DragBy(a, 380.0, 0.0);
    EXPECT_DOUBLE_EQ(b->GetX(), 540.0);
    EXPECT_EQ(b->GetContainerId(), package->GetId());
    EXPECT_EQ(ElementOf(b)->GetOwnerUuid(), package->GetElementUuid());
    EXPECT_EQ(near->GetContainerId(), wxString());
}

// Moving a shape into a container moves its element: another shape of the
// same element, which did not move, tells at once that the element now comes
// from the package, and no longer after undo.
TEST_F(ShapeHandler, NestingMoveRenewsTheTextsOfShapesItDidNotMove)
{
    auto fromText = [](wxShape* shape) {
        wxString text;
        for (const wxShapeTextLine& line :
             shape->GetRegion(AX_ElementShape::kFromRegion)->GetFormattedText())
            text += line.GetText();
        return text;
    };
    PackageStandIn* package = PlacePackage("P");
    MElement* element = AddClass("C");
    ClassStandIn* moved = Place(element, 100.0, 300.0);
    ClassStandIn* other = Place(element, 100.0, 600.0);
    ASSERT_EQ(fromText(other), wxString());
    DragBy(moved, 300.0, 0.0);
    ASSERT_EQ(moved->GetContainerId(), package->GetId());
    EXPECT_TRUE(fromText(other).Contains("from")) << fromText(other);
    EXPECT_TRUE(fromText(other).Contains("P")) << fromText(other);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(fromText(other), wxString());
}

TEST_F(ShapeHandler, ContainerTakesItsInnerShapesAlong)
{
    PackageStandIn* package = PlacePackage("P");
    ClassStandIn* inner = PlaceNestedClass(package, "C", 350.0, 280.0);
    const DiagramState before = State();
    DragBy(package, 50.0, 20.0);
    EXPECT_DOUBLE_EQ(package->GetX(), 450.0);
    EXPECT_DOUBLE_EQ(inner->GetX(), 400.0);
    EXPECT_DOUBLE_EQ(inner->GetY(), 300.0);
    EXPECT_EQ(inner->GetContainerId(), package->GetId());
    EXPECT_EQ(package->GetInnerShapes(), std::vector<wxShape*>{inner});
    ExpectUndoRedo(before, "Move");
}

// Everything of a shape that a move could touch, with full precision: place,
// extent, container, autosize, selection, the lines in their order and the
// texts; for a line its points and ends. The layout records above leave out
// the points, line orders and texts. (Where a text line sits within its
// shape is left out: rebuilding the texts centres a line in its region and
// drawing centres it again in its band, which can be taller, so the place
// kept is that of whichever ran last. Drawing always centres before it
// draws, and the place is not stored.)
using ShapeGeometry = std::map<std::string, std::string>;

ShapeGeometry Geometry(wxDiagram& diagram)
{
    ShapeGeometry shapes;
    for (wxShape* shape : *diagram.GetShapeList()) {
        // Handles go with their shape's selection.
        if (dynamic_cast<wxControlPoint*>(shape))
            continue;
        std::ostringstream out;
        out.precision(17);
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxMin(&width, &height);
        out << wxString(shape->GetClassInfo()->GetClassName()) << " at " << shape->GetX() << ","
            << shape->GetY() << " size " << width << "x" << height << " selected "
            << shape->Selected();
        if (auto* node = dynamic_cast<AX_MShape*>(shape))
            out << " in '" << node->GetContainerId() << "' autosize " << node->GetAutosize();
        out << " lines";
        for (wxLineShape* line : shape->GetLines())
            out << " " << line->GetId();
        for (int index = 0; index < shape->GetNumberOfTextRegions(); ++index)
            for (const wxShapeTextLine& text : shape->GetRegion(index)->GetFormattedText())
                out << " [" << text.GetText() << "]";
        if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
            out << " from " << (line->GetFrom() ? line->GetFrom()->GetId() : wxString("-"))
                << " to " << (line->GetTo() ? line->GetTo()->GetId() : wxString("-"));
            if (wxLinePointList* points = line->GetLineControlPoints())
                for (const wxRealPoint& point : *points)
                    out << " (" << point.x << "," << point.y << ")";
        }
        shapes[shape->GetId().ToStdString()] = out.str();
    }
    return shapes;
}

// The shapes whose geometry differs, as both sides tell it; empty when none.
std::string Differences(const ShapeGeometry& one, const ShapeGeometry& other)
{
    std::string text;
    for (const auto& [id, shape] : one) {
        auto found = other.find(id);
        if (found == other.end() || found->second != shape)
            text += "\n  " + shape + "\n  " + (found == other.end() ? "(none)" : found->second);
    }
    for (const auto& [id, shape] : other)
        if (one.count(id) == 0)
            text += "\n  (none)\n  " + shape;
    return text;
}

// A move of lone shapes keeps only their other positions, while a container
// with its inner shape and a bent line between moved shapes keep their whole
// state. Undo and redo give back every place, point, line order and text.
TEST_F(ShapeHandler, MixedMoveGivesBackEveryPointAndText)
{
    PackageStandIn* package = PlacePackage("P");
    ClassStandIn* inner = PlaceNestedClass(package, "N", 350.0, 280.0);
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 100.0, 500.0);
    auto join = [&](wxShape* from, wxShape* to, std::vector<wxRealPoint> points) {
        auto* line = new LineStandIn;
        line->AssignNewIds();
        line->MakeLineControlPoints(static_cast<int>(points.size()));
        std::copy(points.begin(), points.end(), line->GetLineControlPoints()->begin());
        line->SetCanvas(Document().GetCanvas());
        Document().AddShape(line);
        from->AddLine(line, to, 0, 0);
        AX_EvtHandler::Install(line);
        return line;
    };
    LineStandIn* bent = join(a, b, {{100.0, 125.0}, {40.0, 300.0}, {100.0, 475.0}});
    LineStandIn* across = join(a, inner, {{140.0, 100.0}, {310.0, 280.0}});
    // A line from a moved shape to one left in place.
    ClassStandIn* still = Place(AddClass("S"), 700.0, 600.0);
    join(b, still, {{140.0, 500.0}, {660.0, 600.0}});
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        for (wxShape* shape : {static_cast<wxShape*>(a), static_cast<wxShape*>(b),
                               static_cast<wxShape*>(still)})
            shape->MoveLinks(dc, false);
    }
    a->GetEventHandler()->OnLeftClick(a->GetX(), a->GetY(), 0, 0);
    b->GetEventHandler()->OnLeftClick(b->GetX(), b->GetY(), ShapeKey::kShift, 0);
    package->GetEventHandler()->OnLeftClick(package->GetX(), package->GetY() + 80.0,
                                            ShapeKey::kShift, 0);
    ASSERT_TRUE(package->Selected());
    const DiagramState before = State();
    const auto placesBefore = Geometry(Document());

    DragBy(a, 30.0, 20.0);

    EXPECT_DOUBLE_EQ(a->GetX(), 130.0);
    EXPECT_DOUBLE_EQ(b->GetY(), 520.0);
    EXPECT_DOUBLE_EQ(inner->GetX(), 380.0);
    EXPECT_EQ(inner->GetContainerId(), package->GetId());
    ASSERT_GE(bent->GetLineControlPoints()->size(), 3u);
    EXPECT_DOUBLE_EQ(std::next(bent->GetLineControlPoints()->begin())->x, 70.0);
    (void)across;
    AX_DiagramCommand* command = Processor().GetCurrentCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_NE(dynamic_cast<AX_MoveState*>(command->FindState(a)), nullptr);
    EXPECT_NE(dynamic_cast<AX_MoveState*>(command->FindState(b)), nullptr);
    for (wxShape* whole : {static_cast<wxShape*>(package), static_cast<wxShape*>(inner),
                           static_cast<wxShape*>(bent)}) {
        AX_CommandState* state = command->FindState(whole);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(dynamic_cast<AX_MoveState*>(state), nullptr);
        EXPECT_NE(state->GetSavedShape(), nullptr);
    }
    const auto placesAfter = Geometry(Document());
    ASSERT_NE(placesAfter, placesBefore);

    ExpectUndoRedo(before, "Move");
    EXPECT_EQ(Differences(Geometry(Document()), placesAfter), "");
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(Differences(Geometry(Document()), placesBefore), "");
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(Differences(Geometry(Document()), placesAfter), "");
}

// The shapes outlined along with a dragged one are found once per drag; a
// shape deleted in the middle of the drag is outlined no more, and the end
// of the drag moves what is left.
TEST_F(ShapeHandler, ShapeDeletedDuringADragIsNoLongerOutlined)
{
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 300.0, 100.0);
    ClassStandIn* c = Place(AddClass("C"), 500.0, 100.0);
    a->GetEventHandler()->OnLeftClick(a->GetX(), a->GetY(), 0, 0);
    b->GetEventHandler()->OnLeftClick(b->GetX(), b->GetY(), ShapeKey::kShift, 0);
    c->GetEventHandler()->OnLeftClick(c->GetX(), c->GetY(), ShapeKey::kShift, 0);
    ASSERT_TRUE(b->Selected());
    wxShapeEvtHandler* handler = a->GetEventHandler();
    handler->OnBeginDragLeft(100.0, 100.0, 0, 0);
    handler->OnDragLeft(false, 100.0, 100.0, 0, 0);
    handler->OnDragLeft(true, 130.0, 120.0, 0, 0);
    handler->OnDragLeft(false, 130.0, 120.0, 0, 0);
    Document().RemoveShape(b);
    delete b;
    handler->OnDragLeft(true, 140.0, 130.0, 0, 0);
    handler->OnDragLeft(false, 140.0, 130.0, 0, 0);
    handler->OnEndDragLeft(140.0, 130.0, 0, 0);
    EXPECT_DOUBLE_EQ(a->GetX(), 140.0);
    EXPECT_DOUBLE_EQ(c->GetX(), 540.0);
    EXPECT_DOUBLE_EQ(c->GetY(), 130.0);
}

TEST_F(ShapeHandler, RefusedOwnerKeepsTheShapeAtTopLevel)
{
    PackageStandIn* package = PlacePackage("P");
    auto* attribute = new MAttribute("a");
    attribute->NewUuid();
    // The model lets no package own an attribute.
    MClass* holder = AddClass("Holder");
    ASSERT_TRUE(holder->AddOwned(attribute, true));
    auto* shape = Place<AttributeStandIn>(attribute, 100.0, 300.0);
    shape->SetAutosize(false);
    const double startX = shape->GetX();
    const DiagramState before = State();
    DragBy(shape, 300.0, 0.0);
    ASSERT_NE(Document().FindContainerAt(shape, 0.0, 0.0, -10.0), nullptr);
    EXPECT_DOUBLE_EQ(shape->GetX(), startX + 300.0);
    EXPECT_TRUE(shape->GetContainerId().empty());
    EXPECT_TRUE(package->GetInnerShapes().empty());
    EXPECT_EQ(attribute->GetOwnerUuid(), holder->GetUuid());
    ExpectUndoRedo(before, "Move");
}

// The canvas draws nothing while the records of a move run; what they changed
// is repainted once after them. A move whose owner change the model refuses
// is taken back whole, and its canvas draws again with nothing changed.
TEST_F(ShapeHandler, RefusedMoveCommandLeavesTheCanvasDrawingAndNothingChanged)
{
    PackageStandIn* package = PlacePackage("P");
    auto* attribute = new MAttribute("a");
    attribute->NewUuid();
    MClass* holder = AddClass("Holder");
    ASSERT_TRUE(holder->AddOwned(attribute, true));
    auto* shape = Place<AttributeStandIn>(attribute, 100.0, 300.0);
    shape->SetAutosize(false);
    const double startX = shape->GetX();
    const double startY = shape->GetY();
    wxShapeCanvas* canvas = Document().GetCanvas();
    wxShape* target = shape->CreateNewCopy(true, true);
    target->SetX(500.0);
    auto* command = new AX_DiagramCommand("Move", &Document(),
                                          new AX_CommandState(kStateMove, target, shape));
    command->AddState(new AX_OwnerChangeState(attribute->GetUuid(), holder->GetUuid(),
                                              package->GetElementUuid(),
                                              AX_OwnerChangeState::kOnDo));
    Document().NoteShown();
    EXPECT_FALSE(Processor().Submit(command));
    EXPECT_DOUBLE_EQ(shape->GetX(), startX);
    EXPECT_EQ(attribute->GetOwnerUuid(), holder->GetUuid());
    EXPECT_FALSE(canvas->IsDrawingHeld());
    // Taken back, the command leaves nothing the window does not show.
    EXPECT_TRUE(Document().TakeChanges().IsEmpty());

    // A move that goes through leaves the canvas drawing too.
    DragBy(shape, 0.0, 40.0);
    EXPECT_DOUBLE_EQ(shape->GetY(), startY + 40.0);
    EXPECT_FALSE(canvas->IsDrawingHeld());
}

TEST_F(ShapeHandler, ClicksSelectAloneOrToggleWithShift)
{
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 200.0, 100.0);
    a->GetEventHandler()->OnLeftClick(100.0, 100.0, 0, 0);
    b->GetEventHandler()->OnLeftClick(200.0, 100.0, ShapeKey::kShift, 0);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    // A plain click on a selected shape leaves nothing selected; on an
    // unselected one it selects that shape alone.
    b->GetEventHandler()->OnLeftClick(200.0, 100.0, 0, 0);
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(b->Selected());
    a->GetEventHandler()->OnLeftClick(100.0, 100.0, ShapeKey::kShift, 0);
    b->GetEventHandler()->OnLeftClick(200.0, 100.0, 0, 0);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(b->Selected());
    // Shift takes one shape out without touching the others.
    a->GetEventHandler()->OnLeftClick(100.0, 100.0, ShapeKey::kShift, 0);
    a->GetEventHandler()->OnLeftClick(100.0, 100.0, ShapeKey::kShift, 0);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(b->Selected());
}

TEST_F(ShapeHandler, PlacedShapesGetTheHandlerInFront)
{
    ClickWith("Class", 120.0, 80.0);
    wxShape* placed = nullptr;
    for (wxShape* shape : *Document().GetShapeList())
        if (dynamic_cast<ClassStandIn*>(shape))
            placed = shape;
    ASSERT_NE(placed, nullptr);
    auto* handler = dynamic_cast<AX_EvtHandler*>(placed->GetEventHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetShape(), placed);
    EXPECT_EQ(handler->GetPreviousHandler(), placed);
    // Installing again keeps the one handler.
    EXPECT_EQ(AX_EvtHandler::Install(placed), handler);
}

TEST_F(ShapeHandler, RightClickAddsToTheSelectionAndRemembersBoxesOnly)
{
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 300.0, 100.0);
    auto* line = new LineStandIn;
    line->AssignNewIds();
    line->MakeLineControlPoints(2);
    line->SetCanvas(Document().GetCanvas());
    Document().AddShape(line);
    a->AddLine(line, b);
    AX_EvtHandler::Install(line);
    AX_EvtHandler::SetLastRightClickedShape(nullptr);

    a->GetEventHandler()->OnLeftClick(100.0, 100.0, 0, 0);
    b->GetEventHandler()->OnRightClick(300.0, 100.0, 0, 0);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(AX_EvtHandler::GetLastRightClickedShape(), b);
    line->GetEventHandler()->OnRightClick(200.0, 100.0, 0, 0);
    EXPECT_EQ(AX_EvtHandler::GetLastRightClickedShape(), b);
}

TEST_F(ShapeHandler, ChangingAttachmentIsOneCommandForLineAndShape)
{
    ClassStandIn* a = Place(AddClass("A"), 100.0, 100.0);
    ClassStandIn* b = Place(AddClass("B"), 300.0, 100.0);
    ClassStandIn* c = Place(AddClass("C"), 300.0, 300.0);
    std::vector<wxLineShape*> lines;
    for (ClassStandIn* to : {b, c}) {
        auto* line = new LineStandIn;
        line->AssignNewIds();
        line->MakeLineControlPoints(2);
        line->SetCanvas(Document().GetCanvas());
        Document().AddShape(line);
        a->AddLine(line, to);
        lines.push_back(line);
    }
    const std::vector<wxLineShape*> order = a->GetLines();
    a->GetEventHandler()->OnChangeAttachment(2, lines[0], {lines[1], lines[0]});
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Change attachment");
    EXPECT_EQ(lines[0]->GetAttachmentFrom(), 2);
    EXPECT_EQ(a->GetLines(), (std::vector<wxLineShape*>{lines[1], lines[0]}));
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(lines[0]->GetAttachmentFrom(), 0);
    EXPECT_EQ(a->GetLines(), order);
}

// --- the feedback of a gesture ---

TEST_F(ShapeHandler, CancelledMoveLeavesNoFigureNoCaptureAndNoCommand)
{
    ClassStandIn* shape = Place(AddClass("C"), 100.0, 100.0);
    wxShapeCanvas* canvas = Document().GetCanvas();
    auto mouse = [&](wxEventType type, int x, int y, bool down) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = down;
        canvas->OnMouseEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    mouse(wxEVT_MOTION, 120, 110, true);
    mouse(wxEVT_MOTION, 140, 120, true);
    EXPECT_FALSE(canvas->GetFeedbackLayer().IsEmpty());
    canvas->CancelGesture();
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(canvas->HasGestureCapture());
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_DOUBLE_EQ(shape->GetX(), 100.0);
}

TEST_F(ShapeHandler, FinishedMoveLeavesNoFigure)
{
    Place(AddClass("C"), 100.0, 100.0);
    wxShapeCanvas* canvas = Document().GetCanvas();
    auto mouse = [&](wxEventType type, int x, int y, bool down) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = down;
        canvas->OnMouseEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    mouse(wxEVT_MOTION, 120, 110, true);
    mouse(wxEVT_MOTION, 140, 120, true);
    mouse(wxEVT_LEFT_UP, 140, 120, false);
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(canvas->HasGestureCapture());
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
}

TEST_F(ShapeHandler, CancelledResizeLeavesNoFigureNoCaptureAndNoCommand)
{
    ClassStandIn* shape = Place(AddClass("C"), 200.0, 200.0);
    wxShapeCanvas* canvas = Document().GetCanvas();
    {
        ShapeCanvasDC dc(canvas);
        shape->Select(true, &dc);
    }
    wxControlPoint* corner = nullptr;
    for (wxControlPoint* point : shape->GetControlPoints())
        if (point->m_xoffset > 0 && point->m_yoffset > 0)
            corner = point;
    ASSERT_NE(corner, nullptr);
    const int x = static_cast<int>(shape->GetX() + corner->m_xoffset);
    const int y = static_cast<int>(shape->GetY() + corner->m_yoffset);
    auto mouse = [&](wxEventType type, int at, int down) {
        wxMouseEvent event(type);
        event.m_x = x + at;
        event.m_y = y + at;
        event.m_leftDown = down;
        canvas->OnMouseEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, 0, true);
    mouse(wxEVT_MOTION, 20, true);
    mouse(wxEVT_MOTION, 40, true);
    EXPECT_FALSE(canvas->GetFeedbackLayer().IsEmpty());
    canvas->CancelGesture();
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(canvas->HasGestureCapture());
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 80.0);
}

// Where the pointer rests, relative to the canvas, and the direction the
// canvas scrolls in (0: none).
struct ScrollCase
{
    const char* name;
    double fx, fy;  // fractions of the canvas's width and height
    int direction;
};

class AutoScrolling : public ShapeHandler, public ::testing::WithParamInterface<ScrollCase>
{
};

TEST_P(AutoScrolling, EveryFifthCallStartsOrStopsTheTimer)
{
    const ScrollCase c = GetParam();
    frame->SetPosition(wxPoint(100, 100));
    frame->SetSize(wxSize(600, 400));
    auto* canvas = static_cast<AX_Canvas*>(Document().GetCanvas());
    ASSERT_TRUE(WaitFor([&] { return canvas->IsShownOnScreen(); }));
    const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
    const wxSize size = canvas->GetClientSize();
    const wxPoint at(origin.x + static_cast<int>(size.x * c.fx),
                     origin.y + static_cast<int>(size.y * c.fy));
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == at; }));
    canvas->SetScrollDirection(0);
    wxTimer& timer = canvas->GetScrollTimer();
    auto acted = [&] { return c.direction == 0 ? !timer.IsRunning() : timer.IsRunning(); };
    auto reset = [&] {
        if (c.direction == 0)
            timer.Start(80);
        else
            timer.Stop();
    };
    // The call counter runs across gestures: the first action comes within
    // five calls.
    reset();
    int calls = 0;
    while (!acted() && calls < 5) {
        AX_EvtHandler::AutoScroll(canvas);
        ++calls;
    }
    ASSERT_TRUE(acted());
    if (c.direction != 0) {
        EXPECT_EQ(canvas->GetScrollDirection(), c.direction);
    }
    // From then on only every fifth call acts.
    reset();
    for (int call = 0; call < 4; ++call)
        AX_EvtHandler::AutoScroll(canvas);
    EXPECT_FALSE(acted());
    AX_EvtHandler::AutoScroll(canvas);
    EXPECT_TRUE(acted());
    canvas->GetScrollTimer().Stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoScrolling,
                         ::testing::Values(ScrollCase{"Below", 0.5, 1.1, 2},
                                           ScrollCase{"Above", 0.5, -0.05, 1},
                                           ScrollCase{"Right", 1.05, 0.5, 4},
                                           ScrollCase{"Left", -0.05, 0.5, 3},
                                           ScrollCase{"Inside", 0.5, 0.5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- sizing ---

struct SizeCase
{
    const char* name;
    bool centreResize;
    double toX, toY;  // where the bottom right handle is released
    double width, height, x, y;
};

class SizeRecord : public ShapeHandler, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(SizeRecord, HandleDragSubmitsOneSizeCommand)
{
    const SizeCase c = GetParam();
    ClassStandIn* shape = Place(AddClass("C"), 200.0, 200.0);
    shape->SetSize(100.0, 50.0);
    shape->SetCentreResize(c.centreResize);
    const DiagramState before = State();
    {
        ShapeCanvasDC dc(Document().GetCanvas());
        shape->Select(true, &dc);
    }
    wxControlPoint* corner = nullptr;
    for (wxControlPoint* point : shape->GetControlPoints())
        if (point->m_xoffset > 0 && point->m_yoffset > 0)
            corner = point;
    ASSERT_NE(corner, nullptr);
    wxShapeEvtHandler* handler = shape->GetEventHandler();
    handler->OnSizingBeginDragLeft(corner, 250.0, 225.0, 0, 0);
    handler->OnSizingDragLeft(corner, true, c.toX, c.toY, 0, 0);
    // Until the release the live shape keeps its size.
    EXPECT_DOUBLE_EQ(shape->GetWidth(), 100.0);
    handler->OnSizingEndDragLeft(corner, c.toX, c.toY, 0, 0);

    EXPECT_DOUBLE_EQ(shape->GetWidth(), c.width);
    EXPECT_DOUBLE_EQ(shape->GetHeight(), c.height);
    EXPECT_DOUBLE_EQ(shape->GetX(), c.x);
    EXPECT_DOUBLE_EQ(shape->GetY(), c.y);
    EXPECT_FALSE(Document().GetCanvas()->HasGestureCapture());
    ExpectUndoRedo(before, "Size");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SizeRecord,
    ::testing::Values(
        // The opposite corner (150, 175) stays.
        SizeCase{"Corner", false, 290.0, 245.0, 140.0, 70.0, 220.0, 210.0},
        // The centre stays; the size doubles the distance from it.
        SizeCase{"Centre", true, 290.0, 245.0, 180.0, 90.0, 200.0, 200.0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- resizing with the mouse ---

// A class shown by the real class box, which sizes itself to its texts, and
// the pointer as the window reports it: presses, moves with the button held
// and releases at canvas positions.
class MouseSizing : public ShapeHandler
{
protected:
    AX_ClassShape* PlaceSizedClass(const wxString& name, double x, double y)
    {
        auto* shape = new AX_ClassShape(SymbolKind::Class);
        shape->AssignNewIds();
        shape->SetElementUuid(AddClass(name)->GetUuid());
        shape->SetX(x);
        shape->SetY(y);
        shape->SetCanvas(Document().GetCanvas());
        shape->Show(true);
        AX_EvtHandler::Install(shape);
        Document().AddShape(shape);
        shape->RebuildText();
        return shape;
    }
    void Mouse(wxEventType type, double x, double y, bool held)
    {
        shapetest::Held buttons;
        buttons.left = held;
        shapetest::SendMouse(*Document().GetCanvas(), type, static_cast<int>(x),
                             static_cast<int>(y), buttons);
    }
    void Click(double x, double y)
    {
        Mouse(wxEVT_LEFT_DOWN, x, y, true);
        Mouse(wxEVT_LEFT_UP, x, y, false);
    }
    // Presses at `from`, moves the pointer through `path` in steps of a few
    // units and releases where the path ends.
    void Drag(wxRealPoint from, const std::vector<wxRealPoint>& path)
    {
        Mouse(wxEVT_LEFT_DOWN, from.x, from.y, true);
        wxRealPoint at = from;
        for (const wxRealPoint& to : path) {
            for (int step = 1; step <= 5; ++step)
                Mouse(wxEVT_MOTION, at.x + (to.x - at.x) * step / 5.0,
                      at.y + (to.y - at.y) * step / 5.0, true);
            at = to;
        }
        Mouse(wxEVT_LEFT_UP, at.x, at.y, false);
    }
    // The lower right corner of the shape's box, where its handle sits.
    static wxRealPoint LowerRight(wxShape* shape)
    {
        double w = 0.0, h = 0.0;
        shape->GetBoundingBoxMin(&w, &h);
        return wxRealPoint(shape->GetX() + w / 2.0, shape->GetY() + h / 2.0);
    }
    static wxSize Size(wxShape* shape)
    {
        double w = 0.0, h = 0.0;
        shape->GetBoundingBoxMin(&w, &h);
        return wxSize(static_cast<int>(w), static_cast<int>(h));
    }
};

TEST_F(MouseSizing, CornerDragOnASelectedClassResizesItAndOneUndoGivesItBack)
{
    AX_ClassShape* shape = PlaceSizedClass("Resized", 200.0, 200.0);
    ASSERT_TRUE(shape->GetAutosize());
    const wxSize fitted = Size(shape);
    const wxRealPoint centre(shape->GetX(), shape->GetY());
    Click(centre.x, centre.y);
    ASSERT_TRUE(shape->Selected());
    const DiagramState before = State();

    const wxRealPoint corner = LowerRight(shape);
    Drag(corner, {wxRealPoint(corner.x + 40.0, corner.y + 30.0)});

    // The box grows with the pointer (the fixed corner stays; whole pixels
    // may round a unit away) and keeps the size the user gave it: sizing
    // itself to its texts would take the drag back.
    const wxSize sized = Size(shape);
    EXPECT_GE(sized.x, fitted.x + 38);
    EXPECT_GE(sized.y, fitted.y + 28);
    EXPECT_FALSE(shape->GetAutosize());
    shape->RebuildText();
    EXPECT_EQ(Size(shape), sized);
    EXPECT_TRUE(Document().GetCanvas()->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(Document().GetCanvas()->HasGestureCapture());
    ExpectUndoRedo(before, "Size");
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(Size(shape), fitted);
    EXPECT_TRUE(shape->GetAutosize());
}

struct IdleDragCase
{
    const char* name;
    std::vector<wxRealPoint> path;  // moves from the handle, relative to it
};

class IdleSizing : public MouseSizing, public ::testing::WithParamInterface<IdleDragCase>
{
};

TEST_P(IdleSizing, HandleDragThatChangesNothingRecordsNothing)
{
    AX_ClassShape* shape = PlaceSizedClass("Kept", 200.0, 200.0);
    Click(shape->GetX(), shape->GetY());
    ASSERT_TRUE(shape->Selected());
    const DiagramState before = State();
    const wxRealPoint corner = LowerRight(shape);
    std::vector<wxRealPoint> path;
    for (const wxRealPoint& step : GetParam().path)
        path.push_back(corner + step);
    Drag(corner, path);
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(shape->GetAutosize());
    EXPECT_TRUE(Document().GetCanvas()->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(Document().GetCanvas()->HasGestureCapture());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleSizing,
    ::testing::Values(IdleDragCase{"PressAndRelease", {}},
                      IdleDragCase{"OutAndBack", {wxRealPoint(30, 20), wxRealPoint(0, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseSizing, AutosizeEntryTurnsTheRightClickedStateAroundEachTime)
{
    AX_ClassShape* shape = PlaceSizedClass("Toggled", 200.0, 200.0);
    Click(shape->GetX(), shape->GetY());
    ASSERT_TRUE(shape->Selected());
    const wxSize fitted = Size(shape);
    auto chooseAutosize = [&] {
        // What the right click leaves for the entry: the state the menu shows.
        view->SetMenuCheckState(AX_EvtHandler::kAutosizeMenuId, shape->GetAutosize());
        wxCommandEvent entry(wxEVT_MENU, AX_EvtHandler::kAutosizeMenuId);
        view->ProcessEvent(entry);
    };
    chooseAutosize();
    EXPECT_FALSE(shape->GetAutosize());
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Set autosize");

    // Without autosize a drag to a smaller size holds; with it switched on
    // again the box fits its texts once more.
    const wxRealPoint corner = LowerRight(shape);
    Drag(corner, {wxRealPoint(corner.x + 50.0, corner.y + 40.0)});
    EXPECT_GT(Size(shape).x, fitted.x);
    chooseAutosize();
    EXPECT_TRUE(shape->GetAutosize());
    EXPECT_EQ(Size(shape), fitted);
    ASSERT_EQ(Processor().GetCommands().size(), 3u);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_FALSE(shape->GetAutosize());
    EXPECT_GT(Size(shape).x, fitted.x);
}

// --- property editing and assignment ---

TEST_F(ShapeHandler, EditingWithoutDialogsSaysSoAndChangesNothing)
{
    auto* shape = Place<SavedClassStandIn>(AddClass("C"), 100.0, 100.0);
    const DiagramState before = State();
    prompt.ExpectMessage("This command is not available yet.", "Information");
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
    prompt.VerifyAndClear();
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(State(), before);
}

TEST_F(ShapeHandler, AssigningAnElementOfAnotherKindIsRefused)
{
    auto* shape = Place<SavedClassStandIn>(AddClass("C"), 100.0, 100.0);
    MClass* other = AddClass("I", MKind::Interface);
    const DiagramState before = State();
    prompt.ExpectMessage("Model element mismatch.\nExisting element is Class and new element is "
                         "Interface\n",
                         "Element type mismatch");
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())
                     ->AssignFromModel(other->GetUuid()));
    prompt.VerifyAndClear();
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(State(), before);
}

TEST_F(ShapeHandler, MissingElementIsReported)
{
    auto* shape = Place<SavedClassStandIn>(AddClass("C"), 100.0, 100.0);
    shape->SetElementUuid("kv:missing");
    prompt.ExpectMessage("Meta element cannot be found in the model.\nUuid: kv:missing",
                         "Meta element missing");
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
    prompt.VerifyAndClear();
}

// The property dialog as a user fills it in: a new name for the element, or
// Cancel.
class RenamingDialogs : public IShapeDialogs
{
public:
    bool EditShapeElementProperties(wxShape* copy, wxDiagram*) override
    {
        ++runs;
        auto* node = dynamic_cast<AX_MShape*>(copy);
        if (!node || !node->GetSavedElement() || newName.empty())
            return false;
        node->GetSavedElement()->m_name = newName;
        return true;
    }

    wxString newName;
    int runs = 0;
};

// The model tree as the shapes tell it about changed elements.
class RecordingStore : public IDiagramStore
{
public:
    void UpdateTreeItem(const wxString& uuid) override { updated.push_back(uuid); }
    std::vector<wxString> updated;
};

TEST_F(ShapeHandler, DoubleClickEditsTheElementAndUndoBringsBackItsName)
{
    RenamingDialogs dialogs;
    dialogs.newName = "Invoice";
    ScopedShapeDialogs installedDialogs(&dialogs);
    RecordingStore store;
    ScopedService<&SetDiagramStore> installedStore(&store);
    MClass* element = AddClass("Order");
    auto* shape = Place<SavedClassStandIn>(element, 100.0, 100.0);

    shape->GetEventHandler()->OnLeftDoubleClick(100.0, 100.0, 0, 0);

    EXPECT_EQ(dialogs.runs, 1);
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(Processor().GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(element->GetName(), "Invoice");
    EXPECT_EQ(store.updated, std::vector<wxString>{element->GetUuid()});
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(element->GetName(), "Order");
    EXPECT_EQ(store.updated.size(), 2u);
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(element->GetName(), "Invoice");
}

TEST_F(ShapeHandler, CancelledDialogMakesNoCommand)
{
    RenamingDialogs dialogs;
    ScopedShapeDialogs installedDialogs(&dialogs);
    MClass* element = AddClass("Order");
    auto* shape = Place<SavedClassStandIn>(element, 100.0, 100.0);
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_TRUE(Processor().GetCommands().empty());
    EXPECT_EQ(element->GetName(), "Order");
}

struct ProvisionalCase
{
    const char* name;
    const char* oldName;
    bool lastCreated;
    bool withLine;
    bool oldElementKept;
};

class Provisional : public ShapeHandler, public ::testing::WithParamInterface<ProvisionalCase>
{
};

TEST_P(Provisional, AssignmentDeletesOnlyAnUnusedJustCreatedElementAndUndoBringsItBack)
{
    const ProvisionalCase c = GetParam();
    MClass* old = AddClass(c.oldName);
    const wxString oldUuid = old->GetUuid();
    auto* shape = Place<SavedClassStandIn>(old, 100.0, 100.0);
    ClassStandIn* neighbour = Place(AddClass("N"), 300.0, 100.0);
    if (c.withLine) {
        auto* line = new LineStandIn;
        line->AssignNewIds();
        line->MakeLineControlPoints(2);
        line->SetCanvas(Document().GetCanvas());
        Document().AddShape(line);
        shape->AddLine(line, neighbour);
    }
    if (c.lastCreated)
        manager.SetLastCreatedUuid(oldUuid);
    MClass* chosen = AddClass("Chosen");
    const DiagramState before = State();

    ASSERT_TRUE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())
                    ->AssignFromModel(chosen->GetUuid()));

    EXPECT_EQ(shape->GetElementUuid(), chosen->GetUuid());
    EXPECT_EQ(Model().FindElement(oldUuid) != nullptr, c.oldElementKept);
    EXPECT_TRUE(shape->GetLines().empty());
    EXPECT_TRUE(neighbour->GetLines().empty());
    ExpectUndoRedo(before, "Edit properties");
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(shape->GetElementUuid(), oldUuid);
    ASSERT_NE(Model().FindElement(oldUuid), nullptr);
    EXPECT_EQ(Model().FindElement(oldUuid)->GetName(), c.oldName);
    EXPECT_EQ(shape->GetLines().size(), c.withLine ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Provisional,
    ::testing::Values(ProvisionalCase{"JustCreatedUnused", "_New", true, false, false},
                      ProvisionalCase{"JustCreatedWithLine", "_New", true, true, true},
                      ProvisionalCase{"NamedByTheUser", "Order", true, false, true},
                      ProvisionalCase{"CreatedEarlier", "_New", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a real pointer ---


TEST_F(ShapeHandler, PointerDragMovesTheClassIntoThePackage)
{
    frame->SetPosition(wxPoint(40, 40));
    frame->Raise();
    wxShapeCanvas* canvas = Document().GetCanvas();
    canvas->SetSize(wxSize(780, 560));
    PackageStandIn* package = PlacePackage("P");
    ClassStandIn* shape = Place(AddClass("C"), 100.0, 100.0);
    ASSERT_TRUE(WaitFor([&] { return canvas->IsShownOnScreen(); }));
    const DiagramState before = State();

    wxUIActionSimulator sim;
    bool pressed = false;
    auto moveTo = [&](wxPoint at) {
        const wxPoint screen = canvas->ClientToScreen(at);
        sim.MouseMove(screen);
        EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == screen; }));
    };
    // In from outside the frame: a window mapped under a resting pointer may
    // miss its first move.
    sim.MouseMove(frame->GetScreenPosition() - wxSize(30, 30));
    WaitFor([] { return false; }, 50);
    moveTo(wxPoint(100, 100));
    sim.MouseDown();
    pressed = true;
    WaitFor([] { return false; }, 50);
    // The drag starts at the first motion beyond the canvas's tolerance, 4
    // units to the right, and the shape keeps that offset to the pointer.
    moveTo(wxPoint(104, 100));
    for (int step = 1; step <= 6; ++step) {
        moveTo(wxPoint(104 + step * 50, 100 + step * 33));
        WaitFor([] { return false; }, 20);
    }
    moveTo(wxPoint(404, 300));
    sim.MouseUp();
    pressed = false;
    EXPECT_TRUE(WaitFor([&] { return !Processor().GetCommands().empty(); }));
    if (pressed)
        sim.MouseUp();

    EXPECT_DOUBLE_EQ(shape->GetX(), 400.0);
    EXPECT_DOUBLE_EQ(shape->GetY(), 300.0);
    EXPECT_EQ(shape->GetContainerId(), package->GetId());
    EXPECT_EQ(ElementOf(shape)->GetOwnerUuid(), package->GetElementUuid());
    EXPECT_TRUE(canvas->GetFeedbackLayer().IsEmpty());
    EXPECT_FALSE(canvas->HasGestureCapture());
    ExpectUndoRedo(before, "Move");
}

} // namespace
