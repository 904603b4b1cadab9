// States, pseudostates and state invariants, choice diamonds and fork bars:
// their elements and sizes per type, what they draw (recorded and on a
// bitmap), their layout records, entry and exit points on their state's
// border and invariants on lifelines, on a canvas with fixed text metrics.

#include "shapes/AX_StateShape.h"

#include "ElementCanvasFixture.h"
#include "model/AX_TagPacker.h"
#include "model/ElementStatusText.h"
#include "model/MControlNode.h"
#include "model/MDiagramElement.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "shapes/AX_ChoiceShape.h"
#include "shapes/AX_ForkShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxAttachmentPoint.h"
#include "shapes_framework/wxRectangleShape.h"
#include "shapes_framework/wxShapeRegion.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kv_test_states {

using kv_test_i21a::ElementCanvasFixture;

// Neither black nor white, so Figure reports it as "fill". All its channels are 200 or more, which
// keeps it clear of the threshold of 100 used for dark pixels.
const wxColour kFill(255, 255, 200);

// Builds shapes on the base fixture's canvas, bound by uuid to elements in its model. The default
// styles are static and are set before a test makes its shapes. The fixture owns the placed
// shapes, while the canvas works with plain pointers to them.
class StateShapeTest : public ElementCanvasFixture
{
protected:
    void SetUp() override
    {
        ElementCanvasFixture::SetUp();
        AX_Style style;
        style.SetFillColour(kFill);
        style.SetLineColour(*wxBLACK);
        style.SetTextColour(*wxBLACK);
        AX_StateShape::SetDefaultStyle(style);
        AX_Style invariant = style;
        // A different fill from the default style, so a test can tell from the colour alone which
        // of the two styles a shape took.
        invariant.SetFillColour(wxColour(200, 230, 255));
        AX_StateShape::SetInvariantStyle(invariant);
        AX_ChoiceShape::SetDefaultStyle(style);
    }
    void TearDown() override
    {
        // Shapes leave the canvas before clear() destroys them, so the canvas is not left with
        // pointers to freed shapes. Both steps come before the base TearDown because they use its
        // canvas.
        for (auto& shape : placed)
            shape->RemoveFromCanvas(canvas);
        placed.clear();
        ElementCanvasFixture::TearDown();
        prompt.VerifyAndClear();
    }

    // An element filed under the root (or under the given owner).
    template <typename Element, typename... Args>
    Element* File(MElement* owner, Args&&... args)
    {
        auto* element = new Element(std::forward<Args>(args)...);
        // The uuid is given before the element is filed, as shapes are bound to it by that uuid
        // and not by pointer. The caller must not delete the returned pointer.
        element->NewUuid();
        EXPECT_TRUE(static_cast<MContainer*>(owner ? owner : Root())->AddOwned(element, true));
        return element;
    }

    // A shape of the type on the canvas at (x, y), bound to a new element of
    // its kind filed under the root, with its texts built.
    AX_StateShape* PlaceState(unsigned char type, const wxString& name, double x = 200.0,
                              double y = 100.0)
    {
        auto shape = std::make_unique<AX_StateShape>();
        // The type has to be set first, because CreateMetaElement picks the kind of element from
        // it.
        shape->SetStateType(type);
        MElement* element = shape->CreateMetaElement();
        element->SetName(name, true);
        element->NewUuid();
        EXPECT_TRUE(Root()->AddOwned(element, true));
        // The link is the uuid alone. Removing the element from the manager later leaves the shape
        // with a uuid that finds nothing, which some tests rely on.
        shape->SetElementUuid(element->GetUuid());
        shape->AssignNewIds();
        return Put(std::move(shape), x, y);
    }
    template <typename Shape>
    Shape* Put(std::unique_ptr<Shape> shape, double x, double y)
    {
        shape->SetX(x);
        shape->SetY(y);
        canvas->AddShape(shape.get());
        // Taken before the move below, which empties the unique_ptr.
        Shape* raw = shape.get();
        placed.push_back(std::move(shape));
        // Comes last, when the shape is bound, placed and on the canvas, since building the texts
        // can also change its size.
        raw->RebuildText();
        return raw;
    }

    // Owns the shapes on the canvas until TearDown. A test may take a shape off the canvas itself,
    // but must not delete it.
    std::vector<std::unique_ptr<wxShape>> placed;
};

// --- types ---

struct TypeCase
{
    // What one state type must produce. The label becomes part of the test's name, and `name` is
    // the default name of a new element as well as the key looked up in the symbol table.
    const char* label;
    unsigned char type;
    int symbolKind;
    MElementKind elementKind;
    int subKind; // -1 for a plain state
    const char* name;
    double width;
    double height;
};

// The type and the element's subKind are separate numberings: a final state is type 3 but subKind
// 6, a deep history type 6 but subKind 2. Type 5 is left out because SetStateType refuses it,
// which has its own test.
const TypeCase kTypes[] = {
    {"initial", 1, 8, MKind::PseudoState, 0, "Initial state", 12, 12},
    {"state", 2, 11, MKind::State, -1, "State", 46, 28},
    {"final", 3, 9, MKind::PseudoState, 6, "Final state", 18, 18},
    {"shallowHistory", 4, 10, MKind::PseudoState, 1, "Shallow history", 17, 17},
    {"deepHistory", 6, 20, MKind::PseudoState, 2, "Deep history", 17, 17},
    {"junction", 7, 22, MKind::PseudoState, 7, "Junction", 18, 18},
    {"terminate", 8, 29, MKind::PseudoState, 8, "Terminate", 18, 18},
    {"entryPoint", 9, 30, MKind::PseudoState, 9, "Entry point", 18, 18},
    {"exitPoint", 10, 31, MKind::PseudoState, 10, "Exit point", 18, 18},
};

class StateTypes : public StateShapeTest, public ::testing::WithParamInterface<TypeCase>
{
};

// Every type starts from the default "State" shape, as the palette's
// prototypes do: the element it ends with is of the type's own kind, keeps
// what the old element carried, and the figure takes the type's size.
TEST_P(StateTypes, TypeGivesKindElementAndSize)
{
    const TypeCase& c = GetParam();
    AX_StateShape shape;
    ASSERT_NE(shape.GetSavedElement(), nullptr);
    // Marks the old element with a stereotype and an action text. Both have to turn up on the
    // element that the shape holds after the type change.
    shape.GetSavedElement()->SetStereotype("kept");
    static_cast<MBehaviorNode*>(shape.GetSavedElement())->m_actions = "entry / lamp on";
    // Can replace the saved element with one of another kind, so the element is fetched again
    // below instead of being kept in a pointer across the call.
    shape.SetStateType(c.type);

    EXPECT_EQ(shape.GetSymbolKind(), c.symbolKind);
    EXPECT_EQ(AX_SymbolTable::GetKindCode(c.name), c.symbolKind);
    // A subKind of 0 or more marks the pseudostates in the table. They are also the types drawn as
    // icons; the plain state with -1 is neither.
    EXPECT_EQ(shape.IsPseudoState(), c.subKind >= 0);
    EXPECT_EQ(shape.GetIconMode(), c.subKind >= 0);
    MElement* saved = shape.GetSavedElement();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetKind(), c.elementKind);
    if (c.subKind >= 0) {
        auto* pseudo = dynamic_cast<MPseudoState*>(saved);
        ASSERT_NE(pseudo, nullptr);
        // The kind alone can't tell an entry point from an exit point, as both are PseudoState
        // elements; the subKind can.
        EXPECT_EQ(pseudo->m_subKind, c.subKind);
    } else {
        EXPECT_NE(dynamic_cast<MState*>(saved), nullptr);
    }
    EXPECT_EQ(saved->m_stereotype, "kept");
    EXPECT_EQ(static_cast<MBehaviorNode*>(saved)->m_actions, "entry / lamp on");
    // The new element belongs to the caller, hence the unique_ptr. It carries the type's default
    // name, not anything from the saved element.
    std::unique_ptr<MElement> made(shape.CreateMetaElement());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetKind(), c.elementKind);
    EXPECT_EQ(made->GetName(), c.name);

    double w = 0.0;
    double h = 0.0;
    shape.GetMinSize(&w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);

    // On a canvas a pseudostate takes exactly its size at every layout.
    AX_StateShape* placedShape = PlaceState(c.type, "S1");
    if (c.subKind >= 0) {
        // Asks for a size that no pseudostate has. The request must be ignored, so that an initial
        // state, for example, stays 12 x 12.
        placedShape->SetSize(80.0, 60.0);
        EXPECT_EQ(placedShape->GetWidth(), c.width);
        EXPECT_EQ(placedShape->GetHeight(), c.height);
    }
    // A copy is the same type with an element of the same kind.
    std::unique_ptr<wxShape> copy(placedShape->CreateNewCopy(true, true));
    auto* copied = dynamic_cast<AX_StateShape*>(copy.get());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetStateType(), c.type);
    EXPECT_EQ(copied->GetSymbolKind(), c.symbolKind);
    ASSERT_TRUE(copied->GetSavedElement());
    EXPECT_EQ(copied->GetSavedElement()->GetKind(), c.elementKind);
}

// GoogleTest builds the test names from the labels, so a label must be unique within its table and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(All, StateTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StateShapeTest, StateBackFromPseudoStateIsAStateAgain)
{
    AX_StateShape shape;
    shape.SetStateType(AX_StateShape::kFinal);
    // Named while it is a pseudostate: the name has to be carried over to the MState element that
    // the next call creates.
    shape.GetSavedElement()->SetName("Done", true);
    shape.SetStateType(AX_StateShape::kState);
    MElement* saved = shape.GetSavedElement();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetKind(), MKind::State);
    EXPECT_NE(dynamic_cast<MState*>(saved), nullptr);
    EXPECT_EQ(saved->GetName(), "Done");
    EXPECT_FALSE(shape.GetIconMode());
}

TEST_F(StateShapeTest, TypeWithoutFigureIsReportedAndLeavesNoElement)
{
    AX_StateShape shape;
    // Starts from a type that works, to show what the refused type leaves behind: the symbol kind
    // stays that of a junction.
    shape.SetStateType(AX_StateShape::kJunction);
    prompt.ExpectMessage("Cannot handle type 5", "State type error");
    // After the message the shape has no saved element and CreateMetaElement gives null, so
    // callers must allow for both. GetMinSize still answers, with the 46 x 28 of a plain state.
    shape.SetStateType(AX_StateShape::kOldJunction);
    EXPECT_TRUE(prompt.AllMet());
    EXPECT_EQ(shape.GetSymbolKind(), SymbolKind::Junction);
    EXPECT_EQ(shape.GetSavedElement(), nullptr);
    EXPECT_EQ(shape.CreateMetaElement(), nullptr);
    double w = 0.0;
    double h = 0.0;
    shape.GetMinSize(&w, &h);
    EXPECT_EQ(w, 46.0);
    EXPECT_EQ(h, 28.0);
    // Copies the undo records make of it say nothing more.
    std::unique_ptr<wxShape> copy(shape.CreateNewCopy(true, true));
    // Still one message, the one from SetStateType: copying the shape must not report the type
    // again.
    EXPECT_EQ(prompt.Shown().size(), 1u);
}

TEST_F(StateShapeTest, MissingElementGivesThePlaceholderState)
{
    AX_StateShape* shape = PlaceState(AX_StateShape::kState, "Idle");
    EXPECT_EQ(shape->GetStateElement()->GetName(), "Idle");
    // The shape keeps its uuid, but the manager no longer finds an element for it.
    manager.RemoveElement(shape->GetElementUuid(), true);
    EXPECT_FALSE(shape->CheckMetaElement());
    MElement* placeholder = shape->GetStateElement();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetName(), "ERR");
    EXPECT_EQ(placeholder->GetKind(), MKind::State);
    EXPECT_FALSE(shape->IsFound());
}

// An element of another kind under the uuid is no state.
TEST_F(StateShapeTest, ElementOfAnotherKindIsNotFound)
{
    AX_StateShape shape;
    // The uuid is valid and its element exists, so the check can fail only because of the
    // element's kind.
    MClass* other = AddClass("Lamp");
    shape.SetElementUuid(other->GetUuid());
    EXPECT_FALSE(shape.CheckMetaElement());
    auto* state = File<MState>(nullptr, "On");
    shape.SetElementUuid(state->GetUuid());
    EXPECT_TRUE(shape.CheckMetaElement());
}

// --- drawing ---

// A figure as a line of text: kind, place, size and fill of each ellipse,
// arc, rounded box and line.
std::string Figure(const ShapeRecordingDC& dc)
{
    std::string out;
    // Reduces a brush to one of four words. A missing brush and a transparent one both give
    // "none", and a colour other than black or white gives "fill", so the exact shade doesn't
    // matter to the expected texts.
    auto brush = [](const wxBrush& b) -> std::string {
        if (!b.IsOk() || b.GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
            return "none";
        if (b.GetColour() == *wxBLACK)
            return "black";
        if (b.GetColour() == *wxWHITE)
            return "white";
        return "fill";
    };
    auto point = [](const wxPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    auto size = [](const wxSize& s) { return std::to_string(s.x) + "x" + std::to_string(s.y); };
    for (const ShapeDrawOp& op : dc.Ops()) {
        std::string item;
        switch (op.kind) {
        case ShapeDrawOp::Kind::Ellipse:
            item = "E " + point(op.points[0]) + " " + size(op.size) + " " + brush(op.brush);
            break;
        case ShapeDrawOp::Kind::EllipticArc:
            // The angles are cut to whole degrees, which keeps the text free of decimals.
            item = "A " + point(op.points[0]) + " " + size(op.size) + " " +
                   std::to_string(static_cast<int>(op.startAngle)) + "-" +
                   std::to_string(static_cast<int>(op.endAngle)) + " " + brush(op.brush);
            break;
        case ShapeDrawOp::Kind::RoundedRectangle:
            item = "R " + point(op.points[0]) + " " + size(op.size) + " r" +
                   std::to_string(static_cast<int>(op.radius));
            break;
        case ShapeDrawOp::Kind::Line:
            // The pen width is recorded for lines alone, because it is what sets the thick cross
            // of a terminate apart from the thin one of an exit point.
            item = "L " + point(op.points[0]) + " " + point(op.points[1]) + " w" +
                   std::to_string(op.pen.GetWidth());
            break;
        // Texts, plain rectangles and polygons are skipped, so a name label doesn't change the
        // figure. The `continue` also passes over the append below, which would otherwise add an
        // empty item.
        default:
            continue;
        }
        out += (out.empty() ? "" : "; ") + item;
    }
    return out;
}

struct DrawCase
{
    // One figure, given both as recorded operations and as pixels. The recording proves the exact
    // geometry; the probes prove that the same calls leave visible marks on a real bitmap.
    const char* label;
    unsigned char type;
    bool oldBranch;
    const char* figure;
    // Pixel probes around the centre (200, 100): offset and whether dark.
    struct Probe
    {
        int dx;
        int dy;
        // Three probes per case. A case that listed fewer would get zeroed ones, which demand a
        // light pixel at the centre.
        bool dark;
    } probes[3];
};

// Figures at (200, 100); every coordinate is rounded by adding 0.5.
const DrawCase kDrawings[] = {
    {"initial", 1, false, "E 194,94 12x12 black", {{0, 0, true}, {4, 0, true}, {8, 0, false}}},
    {"state", 2, false, "R 177,86 46x28 r10", {{0, 0, false}, {-23, 0, true}, {0, -14, true}}},
    {"final", 3, false, "E 191,91 18x18 white; E 194,94 12x12 black",
     {{0, 0, true}, {7, 0, false}, {9, 0, true}}},
    // The H of a shallow history stands on the centre.
    {"shallowHistory", 4, false,
     "E 192,92 17x17 white; L 197,96 197,105 w1; L 203,96 203,105 w1; L 197,100 203,100 w1",
     {{0, 0, true}, {0, -4, false}, {-3, -3, true}}},
    // A deep history's H stands 2 left of the centre, its asterisk right.
    {"deepHistory", 6, false,
     "E 192,92 17x17 white; L 195,96 195,105 w1; L 201,96 201,105 w1; L 195,100 201,100 w1; "
     "L 204,95 204,99 w1; L 202,95 206,99 w1; L 202,99 206,95 w1",
     {{-2, 0, true}, {4, -3, true}, {3, 4, false}}},
    {"junction", 7, false, "E 191,91 18x18 black", {{0, 0, true}, {6, 0, true}, {12, 0, false}}},
    {"oldBranch", 7, true, "E 191,91 18x18 white; A 195,95 10x10 64-324 none",
     {{0, 0, false}, {-5, 0, true}, {-9, 0, true}}},
    {"terminate", 8, false, "L 191,91 209,109 w3; L 191,109 209,91 w3",
     {{0, 0, true}, {0, -7, false}, {-8, -8, true}}},
    {"entryPoint", 9, false, "E 191,91 18x18 white", {{0, 0, false}, {-9, 0, true}, {5, 0, false}}},
    {"exitPoint", 10, false, "E 191,91 18x18 white; L 194,94 206,106 w1; L 194,106 206,94 w1",
     {{0, 0, true}, {-4, -4, true}, {0, -5, false}}},
};

class StateDrawings : public StateShapeTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(StateDrawings, FigureIsRecordedAndReachesTheBitmap)
{
    const DrawCase& c = GetParam();
    AX_StateShape* shape = PlaceState(c.type, "");
    // Changes only how the junction is drawn, a white circle with an arc instead of a black disc.
    // The type stays 7.
    shape->SetOldBranch(c.oldBranch);
    {
        ShapeRecordingDC first;
        shape->OnDraw(first); // makes the name label of a pseudostate
    }
    ShapeRecordingDC dc;
    shape->OnDraw(dc);
    // Rounding example: the 17 wide history circle starts at 200 - 8.5 = 191.5, which becomes 192,
    // while the 18 wide final state starts at 200 - 9 = 191.
    EXPECT_EQ(Figure(dc), c.figure);

    wxBitmap bitmap(300, 200, 24);
    {
        // The inner block ends the memory DC before the bitmap is converted, since a bitmap should
        // not be read while it is still selected into a DC.
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        shape->OnDraw(memory);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (const auto& probe : c.probes) {
        const int x = 200 + probe.dx;
        const int y = 100 + probe.dy;
        // A threshold instead of exact black, so a pixel softened by antialiasing still counts as
        // dark. White and the fill colour are far above it.
        const bool dark =
            image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
        EXPECT_EQ(dark, probe.dark) << "at " << x << "," << y;
    }
    if (c.type == AX_StateShape::kState) {
        EXPECT_EQ(wxColour(image.GetRed(200, 100), image.GetGreen(200, 100),
                           image.GetBlue(200, 100)),
                  kFill);
    }
}

INSTANTIATE_TEST_SUITE_P(All, StateDrawings, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.label); });

// The name's band: 6 lower when no keyword, tagged value or details shows;
// the line under the name only with details shown.
TEST_F(StateShapeTest, LoneNameSitsLowerAndDetailsBringTheSeparator)
{
    // Gives the y of the first text operation that equals the name. If there is none the failure
    // is recorded and 0 returned, so the test goes on with a meaningless position.
    auto nameTop = [](AX_StateShape& shape, const wxString& name) {
        ShapeRecordingDC dc;
        shape.OnDrawContents(dc);
        for (const ShapeDrawOp& op : dc.Ops())
            if (op.kind == ShapeDrawOp::Kind::Text && op.text == name)
                return op.points.front().y;
        ADD_FAILURE() << "name not drawn";
        return 0;
    };
    // Counts the plain lines drawn with the contents; for a state the separator is the only one
    // expected.
    auto separators = [](AX_StateShape& shape) {
        ShapeRecordingDC dc;
        shape.OnDrawContents(dc);
        return std::count_if(dc.Ops().begin(), dc.Ops().end(), [](const ShapeDrawOp& op) {
            return op.kind == ShapeDrawOp::Kind::Line;
        });
    };
    AX_StateShape* lone = PlaceState(AX_StateShape::kState, "Idle");
    AX_StateShape* detailed = PlaceState(AX_StateShape::kState, "Idle", 200.0, 300.0);
    auto* element = static_cast<MState*>(manager.FindElement(detailed->GetElementUuid()));
    // Details need both the text on the element and the flag on the shape. Neither shows until
    // Rebuild has refreshed the regions.
    element->m_actions = "entry / beep";
    detailed->m_extraVisible = true;
    Rebuild(*detailed);
    EXPECT_EQ(detailed->GetRegion(AX_ElementShape::kExtraRegion)->GetText(), "entry / beep");

    // Measured from the shape's own top edge, because the two states stand at different heights on
    // the canvas and may differ in size.
    const int loneTop = nameTop(*lone, "Idle") - static_cast<int>(lone->GetY() - lone->GetHeight() / 2.0);
    const int detailedTop =
        nameTop(*detailed, "Idle") - static_cast<int>(detailed->GetY() - detailed->GetHeight() / 2.0);
    EXPECT_EQ(loneTop - detailedTop, 6);
    EXPECT_EQ(separators(*lone), 0);
    EXPECT_EQ(separators(*detailed), 1);
    // The details text goes back out of the element's extra text.
    EXPECT_TRUE(element->m_extraData.empty());

    // Details switched on but empty draw no separator either.
    element->m_actions.clear();
    // The flag is still on, so this shows that the separator depends on there being text and not
    // on the flag alone.
    Rebuild(*detailed);
    EXPECT_EQ(separators(*detailed), 0);
}

// Without autosize a state grows to its texts and keeps that size.
TEST_F(StateShapeTest, StateGrowsWithItsNameButNeverShrinks)
{
    AX_StateShape* shape = PlaceState(AX_StateShape::kState, "A");
    // A one-letter name needs less than the minimum, so the state stays at 46 x 28.
    EXPECT_EQ(shape->GetWidth(), 46.0);
    EXPECT_EQ(shape->GetHeight(), 28.0);
    MElement* element = manager.FindElement(shape->GetElementUuid());
    element->SetName(wxString('W', 20), true);
    Rebuild(*shape);
    // 20 characters of 7, 4 of text box and 16 of margins.
    EXPECT_EQ(shape->GetWidth(), 20 * 7 + 4 + 16.0);
    // The short name would fit into 46 again, but the width has to stay at 20 * 7 + 4 + 16 = 160.
    element->SetName("A", true);
    Rebuild(*shape);
    EXPECT_EQ(shape->GetWidth(), 20 * 7 + 4 + 16.0);
}

TEST_F(StateShapeTest, LinesEndOnTheCircleOrTheRoundedCorner)
{
    AX_StateShape* initial = PlaceState(AX_StateShape::kInitial, "", 100.0, 100.0);
    double x = 0.0;
    double y = 0.0;
    // The direction (30, 40) is 50 long, so its parts are 0.6 and 0.8. With the radius of 6 of a
    // 12 x 12 circle the line ends at (103.6, 104.8).
    ASSERT_TRUE(initial->GetPerimeterPoint(100.0, 100.0, 100.0 + 30.0, 100.0 + 40.0, &x, &y));
    EXPECT_NEAR(x, 100.0 + 6.0 * 0.6, 1e-6);
    EXPECT_NEAR(y, 100.0 + 6.0 * 0.8, 1e-6);

    // A line towards the upper left corner of a 46 x 28 state ends on the
    // corner's arc of radius 10, not on the box's corner.
    AX_StateShape* state = PlaceState(AX_StateShape::kState, "S", 200.0, 200.0);
    // The offset (-230, -140) is ten times the half size (23, 14), so the line runs exactly
    // through the box corner at (177, 186), where a plain rectangle would end it.
    ASSERT_TRUE(state->GetPerimeterPoint(200.0, 200.0, 200.0 - 230.0, 200.0 - 140.0, &x, &y));
    // Centre of the corner's arc: 10 in from the left and top edges, at (187, 196).
    const double cx = 200.0 - 23.0 + 10.0;
    const double cy = 200.0 - 14.0 + 10.0;
    EXPECT_NEAR(std::hypot(x - cx, y - cy), 10.0, 1e-6);
    // The distance check holds for the whole circle; these two limit it to the upper left quarter,
    // the part that belongs to the outline.
    EXPECT_LT(x, cx);
    EXPECT_LT(y, cy);
    // Straight to the side it is the box's edge.
    ASSERT_TRUE(state->GetPerimeterPoint(200.0, 200.0, 400.0, 200.0, &x, &y));
    // The right edge: 200 plus half of the width of 46.
    EXPECT_NEAR(x, 223.0, 1e-6);
    EXPECT_NEAR(y, 200.0, 1e-6);
}

// --- layout records ---

struct RecordCase
{
    // One layout record and what must come of it: the tags it holds, the element it points to, the
    // type read from it and the tags written back.
    const char* label;
    const char* statetype; // nullptr: no tag
    const char* oldbranch;
    int elementSubKind; // -1: a state element, -2: none
    int type;
    bool oldBranch;
    const char* written; // "statetype|oldbranch" as written back
};

// A stored type 5 is read as a junction, 7, and written back as 7, although SetStateType refuses
// 5. With no tag the type follows the element: subKind 6 gives type 3, subKind 2 gives type 6, and
// a state element gives 2.
const RecordCase kRecords[] = {
    {"junctionFromFive", "5", nullptr, 7, 7, false, "7|"},
    {"oldBranchJunction", "5", "1", 7, 7, true, "7|1"},
    {"plainFinal", "3", nullptr, 6, 3, false, "3|"},
    {"derivedInitial", nullptr, nullptr, 0, 1, false, "1|"},
    {"derivedShallow", nullptr, nullptr, 1, 4, false, "4|"},
    {"derivedDeep", nullptr, nullptr, 2, 6, false, "6|"},
    {"derivedFinal", nullptr, nullptr, 6, 3, false, "3|"},
    {"derivedJunction", nullptr, nullptr, 7, 7, false, "7|"},
    {"derivedTerminate", nullptr, nullptr, 8, 8, false, "8|"},
    {"derivedEntry", nullptr, nullptr, 9, 9, false, "9|"},
    {"derivedExit", nullptr, nullptr, 10, 10, false, "10|"},
    {"derivedState", nullptr, nullptr, -1, 2, false, "2|"},
};

class StateRecords : public StateShapeTest, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(StateRecords, ReadTypeAndWriteItBack)
{
    const RecordCase& c = GetParam();
    MElement* element = nullptr;
    if (c.elementSubKind == -1)
        element = File<MState>(nullptr, "S");
    else
        element = File<MPseudoState>(nullptr, c.elementSubKind, wxString());
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object.
    MDiagramElement record{wxString()};
    record.SetUuid("kv:shape");
    // Must be set before ReadLayout, because a record with no type tag gets its type from the
    // element found under this uuid.
    record.m_elementUuid = element->GetUuid();
    record.m_geometry = "x=100;y=80;width=46;height=28";
    // A null entry leaves the tag out altogether, which is the case that makes the shape derive
    // its type.
    if (c.statetype)
        record.SetTag("statetype", c.statetype);
    if (c.oldbranch)
        record.SetTag("oldbranch", c.oldbranch);
    AX_StateShape shape;
    shape.ReadLayout(record);
    EXPECT_EQ(shape.GetStateType(), c.type);
    EXPECT_EQ(shape.GetOldBranch(), c.oldBranch);
    EXPECT_FALSE(shape.IsInvariant());

    MDiagramElement written{wxString()};
    // Writes into a fresh record, so a tag found there was put there by WriteLayout and not left
    // over from the input.
    shape.WriteLayout(written);
    wxString type;
    wxString branch;
    // A tag that wasn't written leaves its string empty. The expected "7|" therefore means type 7
    // and no oldbranch tag.
    written.GetTag("statetype", type);
    written.GetTag("oldbranch", branch);
    EXPECT_EQ(type + "|" + branch, c.written);
    wxString invariant;
    // The invariant tag is left out for ordinary states, not written as 0.
    EXPECT_FALSE(written.GetTag("invariant", invariant));
}

INSTANTIATE_TEST_SUITE_P(All, StateRecords, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StateShapeTest, RecordOfAChoiceElementWithoutTypeIsReported)
{
    // SubKind 5 is a choice, which has its own shape class and no matching state type. With no
    // statetype tag to go by the type remains 0, and that is the number in the message.
    auto* choice = File<MPseudoState>(nullptr, 5, wxString());
    MDiagramElement record{wxString()};
    record.m_elementUuid = choice->GetUuid();
    AX_StateShape shape;
    prompt.ExpectMessage("Cannot handle type 0", "State type error");
    shape.ReadLayout(record);
    EXPECT_TRUE(prompt.AllMet());
    // As with a refused SetStateType, the shape is left without a saved element.
    EXPECT_EQ(shape.GetSavedElement(), nullptr);
}

TEST_F(StateShapeTest, InvariantRecordTakesTheInvariantStyle)
{
    AX_StateShape* invariant = PlaceState(AX_StateShape::kState, "x > 0");
    // Switches the style at once, with no rebuild or repaint in between.
    invariant->SetInvariant(true);
    EXPECT_EQ(invariant->GetStyle().GetFillColour(), wxColour(200, 230, 255));
    MDiagramElement record{wxString()};
    invariant->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("invariant", text));
    EXPECT_EQ(text, "1");

    AX_StateShape read;
    // The tag alone has to restore both the flag and the style, as the new shape was never told
    // that it is an invariant.
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsInvariant());
    EXPECT_EQ(read.GetStyle().GetFillColour(), wxColour(200, 230, 255));
    EXPECT_EQ(read.GetStateType(), AX_StateShape::kState);
}

// --- invariants on lifelines ---

TEST_F(StateShapeTest, InvariantMovedNearALifelineIsCentredOnIt)
{
    auto object = std::make_unique<AX_ObjectShape>();
    object->AssignNewIds();
    AX_ObjectShape* lifelineOwner = Put(std::move(object), 300.0, 60.0);
    AX_StateShape* invariant = PlaceState(AX_StateShape::kState, "x > 0", 200.0, 200.0);
    // The one difference that matters between the two states below: only an invariant is drawn to
    // a lifeline.
    invariant->SetInvariant(true);
    AX_StateShape* plain = PlaceState(AX_StateShape::kState, "Idle", 200.0, 300.0);

    ShapeRecordingDC dc;
    // Both states are moved to x 310, 10 beside the object's centre line at 300. The invariant
    // lands on 300 and the plain state keeps 310.
    invariant->Move(dc, 310.0, 200.0, false);
    plain->Move(dc, 310.0, 300.0, false);
    EXPECT_EQ(invariant->GetX(), lifelineOwner->GetX());
    EXPECT_EQ(plain->GetX(), 310.0);
    // Far from any lifeline it stays where it was put.
    invariant->Move(dc, 100.0, 200.0, false);
    EXPECT_EQ(invariant->GetX(), 100.0);
}

// One repaint asked of the canvas, not a redraw of every shape each time an
// invariant's texts are rebuilt.
class CountingShape : public wxRectangleShape
{
public:
    // Small and placed away from the invariants, so there is no overlap that would call for
    // drawing it again.
    CountingShape() : wxRectangleShape(20.0, 20.0) {}
    void OnDraw(wxDC& dc) override
    {
        // Counts the call, then draws as usual, so the shape behaves like any other on the canvas.
        ++draws;
        wxRectangleShape::OnDraw(dc);
    }
    int draws = 0;
};

TEST_F(StateShapeTest, RebuildingInvariantsRedrawsNoOtherShape)
{
    auto counting = std::make_unique<CountingShape>();
    CountingShape* other = Put(std::move(counting), 20.0, 20.0);
    std::vector<AX_StateShape*> invariants;
    for (int i = 0; i < 20; ++i) {
        AX_StateShape* invariant = PlaceState(AX_StateShape::kState, "x > 0", 100.0 + i, 200.0);
        invariant->SetInvariant(true);
        invariants.push_back(invariant);
    }
    // Placing the shapes and making them invariants may have drawn this one, so counting starts
    // only now.
    other->draws = 0;
    for (AX_StateShape* invariant : invariants)
        Rebuild(*invariant);
    EXPECT_EQ(other->draws, 0);
}

// --- entry and exit points ---

struct BorderCase
{
    // The parent's centre, the point where the exit point is dropped, and where it must end up.
    const char* label;
    double parentX;
    double parentY;
    double dropX;
    double dropY;
    double landX;
    double landY;
};

// A 120 x 80 parent: points land where the line from its centre through the
// drop point crosses its border.
const BorderCase kBorders[] = {
    {"right", 200, 150, 210, 150, 260, 150},
    {"bottom", 200, 150, 200, 160, 200, 190},
    {"left", 200, 150, 150, 150, 140, 150},
    {"upperRight", 200, 150, 230, 130, 0, 0}, // on the corner arc, checked below
    {"clampedAtZero", 30, 150, 10, 150, 0, 150},
};

class BorderPoints : public StateShapeTest, public ::testing::WithParamInterface<BorderCase>
{
};

TEST_P(BorderPoints, ExitPointDroppedInsideLandsOnTheBorder)
{
    const BorderCase& c = GetParam();
    AX_StateShape* parent = PlaceState(AX_StateShape::kState, "Busy", c.parentX, c.parentY);
    // Half of 120 x 80 is 60 and 40, so a parent at (200, 150) has its right edge at 260 and its
    // bottom at 190. With its centre at x 30 the left edge would lie at -30, and the point is held
    // at 0 instead.
    parent->SetSize(120.0, 80.0);
    AX_StateShape* exit = PlaceState(AX_StateShape::kExitPoint, "", c.dropX, c.dropY);
    // The link has two sides, the container id on the point and the parent's list of inner shapes.
    // The test sets both by hand, as no drop on the canvas does it here.
    exit->SetContainerId(parent->GetId());
    parent->GetInnerShapes().push_back(exit);

    double x = c.dropX;
    double y = c.dropY;
    // With false the shape isn't moved; the landing point is handed back through the two pointers.
    exit->SnapToParentBorder(false, &x, &y);
    // Asked only, the point stays.
    EXPECT_EQ(exit->GetX(), c.dropX);
    exit->SnapToParentBorder(true);
    if (std::string(c.label) == "upperRight") {
        // The drop offset (30, -20) is half of the box corner's offset (60, -40), so the line
        // heads straight for the upper right corner. The arc there has its centre at (250, 120)
        // and a radius of 10.
        const double cx = c.parentX + 60.0 - 10.0;
        const double cy = c.parentY - 40.0 + 10.0;
        EXPECT_NEAR(std::hypot(exit->GetX() - cx, exit->GetY() - cy), 10.0, 1e-6);
        // Out in the corner, beyond the arc's centre on both axes.
        EXPECT_GT(exit->GetX(), cx);
        EXPECT_LT(exit->GetY(), cy);
    } else {
        EXPECT_NEAR(exit->GetX(), c.landX, 1e-6);
        EXPECT_NEAR(exit->GetY(), c.landY, 1e-6);
        // Leaves out the clamped case, where only the position applied to the shape is compared.
        if (c.landX > 0.0) {
            EXPECT_NEAR(x, c.landX, 1e-6);
        }
    }
    EXPECT_GE(exit->GetX(), 0.0);
    // Snapping moves the point but must not resize it.
    EXPECT_EQ(exit->GetWidth(), 18.0);
}

INSTANTIATE_TEST_SUITE_P(All, BorderPoints, ::testing::ValuesIn(kBorders),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StateShapeTest, SizedStateTakesItsExitPointAlongOnItsBorder)
{
    AX_StateShape* parent = PlaceState(AX_StateShape::kState, "Busy", 200.0, 150.0);
    parent->SetSize(120.0, 80.0);
    AX_StateShape* exit = PlaceState(AX_StateShape::kExitPoint, "", 260.0, 150.0);
    exit->SetContainerId(parent->GetId());
    // The point has to be linked before the resize below, which is what should carry it along.
    parent->GetInnerShapes().push_back(exit);
    // Widening from 120 to 200 moves the right edge from 260 to 300, and the exit point on it goes
    // along.
    parent->SetSize(200.0, 80.0);
    EXPECT_NEAR(exit->GetX(), 300.0, 1e-6);
    EXPECT_NEAR(exit->GetY(), 150.0, 1e-6);
    // The state does not grow to take the point in.
    EXPECT_EQ(parent->GetWidth(), 200.0);
}

TEST_F(StateShapeTest, OnlyEntryAndExitPointsSnap)
{
    AX_StateShape* parent = PlaceState(AX_StateShape::kState, "Busy", 200.0, 150.0);
    parent->SetSize(120.0, 80.0);
    AX_StateShape* initial = PlaceState(AX_StateShape::kInitial, "", 210.0, 150.0);
    // The initial state has a parent just like an exit point would, so its type is the only reason
    // for it to stay at 210.
    initial->SetContainerId(parent->GetId());
    initial->SnapToParentBorder(true);
    EXPECT_EQ(initial->GetX(), 210.0);
    // Without a parent nothing happens either.
    AX_StateShape* loose = PlaceState(AX_StateShape::kEntryPoint, "", 210.0, 150.0);
    loose->SnapToParentBorder(true);
    EXPECT_EQ(loose->GetX(), 210.0);
}

// --- choice ---

class ChoiceShapeTest : public StateShapeTest
{
protected:
    AX_ChoiceShape* PlaceChoice(const wxString& name, double x = 200.0, double y = 100.0)
    {
        auto shape = std::make_unique<AX_ChoiceShape>();
        // A choice has no type to set, so the element is made directly as a pseudostate with
        // subKind 5 and then bound by uuid.
        auto* element = File<MPseudoState>(nullptr, 5, name);
        shape->SetElementUuid(element->GetUuid());
        shape->AssignNewIds();
        return Put(std::move(shape), x, y);
    }
};

TEST_F(ChoiceShapeTest, NewChoiceIsAnUnnamedChoicePseudoState)
{
    AX_ChoiceShape shape;
    auto* element = dynamic_cast<MPseudoState*>(shape.GetSavedElement());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->m_subKind, 5);
    EXPECT_TRUE(element->GetName().empty());
    EXPECT_EQ(shape.GetWidth(), 30.0);
    EXPECT_EQ(shape.GetHeight(), 30.0);
    // Together these two make resizing by a handle keep the diamond square and its centre in
    // place.
    EXPECT_TRUE(shape.GetMaintainAspectRatio());
    EXPECT_TRUE(shape.GetCentreResize());
}

struct ChoiceSizeCase
{
    // A requested size and the one side length that the square must end up with.
    double width;
    double height;
    double side;
};

class ChoiceSizes : public ChoiceShapeTest, public ::testing::WithParamInterface<ChoiceSizeCase>
{
};

TEST_P(ChoiceSizes, SizedChoiceStaysSquareAndAtLeastThirty)
{
    const ChoiceSizeCase& c = GetParam();
    AX_ChoiceShape* shape = PlaceChoice("");
    shape->SetSize(c.width, c.height);
    EXPECT_EQ(shape->GetWidth(), c.side);
    EXPECT_EQ(shape->GetHeight(), c.side);
}

// The smaller of the two sides counts, is cut to a whole number and then raised to at least 30: 50
// x 80 gives 50, 80 x 44.9 gives 44, and 10 x 200 gives 30.
INSTANTIATE_TEST_SUITE_P(All, ChoiceSizes,
                         ::testing::Values(ChoiceSizeCase{50, 80, 50}, ChoiceSizeCase{20, 20, 30},
                                           ChoiceSizeCase{80, 44.9, 44},
                                           ChoiceSizeCase{10, 200, 30}));

TEST_F(ChoiceShapeTest, ChoiceGrowsToItsNameAndNeverShrinks)
{
    // Six characters of 6 and 4 of text box: 40 wide, 16 more for margins.
    FixedTextMeasurer sixWide{6, 13};
    // Has to be in force before the choice is placed, because its name is measured then. The
    // measurer is declared first so that it outlives this object, which holds its address.
    ScopedTextMeasurer wider{&sixWide};
    AX_ChoiceShape* shape = PlaceChoice("okay>1");
    EXPECT_EQ(shape->GetWidth(), 56.0);
    EXPECT_EQ(shape->GetHeight(), 56.0);
    // One character would need only 6 + 4 + 16 = 26, below even the minimum of 30, yet the choice
    // keeps its 56 while the text changes.
    manager.FindElement(shape->GetElementUuid())->SetName("y", true);
    shape->RebuildText();
    EXPECT_EQ(shape->GetWidth(), 56.0);
    EXPECT_EQ(shape->GetRegion(0)->GetText(), "y");
}

TEST_F(ChoiceShapeTest, MissingElementShowsItsMark)
{
    AX_ChoiceShape* shape = PlaceChoice("c");
    manager.RemoveElement(shape->GetElementUuid(), true);
    shape->RebuildText();
    // The mark is added at the end of the shown text, so the comparison looks at the ending only.
    EXPECT_TRUE(shape->GetRegion(0)->GetText().EndsWith(" (M)"));
}

TEST_F(ChoiceShapeTest, LinesEndOnTheDiamondOrJustBeyondItsTip)
{
    AX_ChoiceShape* shape = PlaceChoice("", 200.0, 100.0);
    double x = 0.0;
    double y = 0.0;
    // From the side: on the diamond's edge, where |dx| + |dy| = 15.
    ASSERT_TRUE(shape->GetPerimeterPoint(200.0, 100.0, 300.0, 100.0, &x, &y));
    EXPECT_NEAR(x, 215.0, 1e-6);
    EXPECT_NEAR(y, 100.0, 1e-6);
    ASSERT_TRUE(shape->GetPerimeterPoint(200.0, 100.0, 300.0, 200.0, &x, &y));
    // The line runs at 45 degrees, so it meets the edge halfway between two tips, at (207.5,
    // 107.5).
    EXPECT_NEAR(x - 200.0 + y - 100.0, 15.0, 1e-6);
    // Almost vertical: on the circle of 16 around the centre, 1 beyond the
    // tip.
    ASSERT_TRUE(shape->GetPerimeterPoint(203.0, 100.0, 203.0, 300.0, &x, &y));
    // The line runs 3 to the right of the centre. The diamond's edge would stop it 12 below the
    // centre, but the circle of 16 lets it run to the square root of 256 - 9, about 15.7.
    EXPECT_NEAR(std::hypot(x - 200.0, y - 100.0), 16.0, 1e-6);
}

TEST_F(ChoiceShapeTest, DiamondIsFilledAndHasFourHandles)
{
    AX_ChoiceShape* shape = PlaceChoice("", 100.0, 100.0);
    ShapeRecordingDC dc;
    shape->OnDraw(dc);
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].kind, ShapeDrawOp::Kind::Polygon);
    // The corners go top, left, bottom, right, each 15 from the centre. The order matters, as the
    // comparison is made point by point.
    EXPECT_EQ(dc.Ops()[0].points,
              (std::vector<wxPoint>{{100, 85}, {85, 100}, {100, 115}, {115, 100}}));

    wxBitmap bitmap(200, 200, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        shape->OnDraw(memory);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto at = [&image](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    EXPECT_EQ(at(100, 100), kFill);
    // Ten to the side is still inside, as |dx| + |dy| is 10, less than 15.
    EXPECT_EQ(at(110, 100), kFill);
    // Outside the diamond, inside its box.
    EXPECT_EQ(at(88, 88), *wxWHITE);

    ShapeRecordingDC handles;
    // Set before the selection, because selecting is what sends the element's documentation to the
    // shell.
    manager.FindElement(shape->GetElementUuid())->m_documentation = "Which way";
    shape->Select(true, &handles);
    EXPECT_EQ(shape->GetControlPoints().size(), 4u);
    EXPECT_EQ(shell.LastStatus(), ElementStatusText(*manager.FindElement(shape->GetElementUuid())));
    ASSERT_FALSE(shell.documentation.empty());
    EXPECT_EQ(shell.documentation.back(), "Which way");
    // Deselecting must put the status text back to its idle dots, or it would still describe a
    // shape that is no longer selected.
    shape->Select(false, &handles);
    EXPECT_EQ(shell.LastStatus(), "...");
}

// --- fork and join bars ---

TEST_F(StateShapeTest, ForkBarsSpreadTheirAttachmentsAlongTheirLength)
{
    for (unsigned char orientation : {AX_ForkShape::kHorizontal, AX_ForkShape::kVertical}) {
        SCOPED_TRACE(int(orientation));
        AX_ForkShape fork(orientation);
        auto* element = dynamic_cast<MControlNode*>(fork.GetSavedElement());
        ASSERT_TRUE(element);
        EXPECT_EQ(element->m_nodeKind, 1);
        // Returns the attachments' positions along the bar, in their own order, and checks on the
        // way that they all lie on its middle line.
        auto offsets = [&fork, orientation]() {
            std::vector<double> out;
            for (const wxAttachmentPoint& point : fork.GetAttachmentPoints()) {
                EXPECT_EQ(orientation == AX_ForkShape::kVertical ? point.m_x : point.m_y, 0.0);
                out.push_back(orientation == AX_ForkShape::kVertical ? point.m_y : point.m_x);
            }
            return out;
        };
        const std::vector<double> at34 = offsets();
        // The centre first, then pairs working inwards. The outermost lie 2 short of the ends, 34
        // / 2 - 2 = 15, and the step is a twentieth of the length, 34 / 20 = 1.7, so the next are
        // at 13.3.
        const double expected34[] = {0, -15, 15, -13.3, 13.3, -11.6, 11.6, -9.9, 9.9, -8.2, 8.2};
        // Stops on a wrong count, as the loop below indexes the expected values by the size of the
        // actual list.
        ASSERT_EQ(at34.size(), std::size(expected34));
        for (size_t i = 0; i < at34.size(); ++i)
            EXPECT_NEAR(at34[i], expected34[i], 1e-9) << i;
        double w = 0.0;
        double h = 0.0;
        fork.GetBoundingBoxMin(&w, &h);
        EXPECT_EQ(orientation == AX_ForkShape::kVertical ? h : w, 34.0);
        EXPECT_EQ(orientation == AX_ForkShape::kVertical ? w : h, 6.0);

        // A square request sets the length alone. The attachments must be worked out anew from it:
        // 60 / 2 - 2 = 28, then steps of 60 / 20 = 3.
        fork.SetSize(60.0, 60.0);
        const std::vector<double> at60 = offsets();
        const double expected60[] = {0, -28, 28, -25, 25, -22, 22, -19, 19, -16, 16};
        for (size_t i = 0; i < at60.size(); ++i)
            EXPECT_NEAR(at60[i], expected60[i], 1e-9) << i;
    }
}

TEST_F(StateShapeTest, ForkBarIsDrawnBlackAlongItsOrientation)
{
    for (unsigned char orientation : {AX_ForkShape::kHorizontal, AX_ForkShape::kVertical}) {
        SCOPED_TRACE(int(orientation));
        auto fork = std::make_unique<AX_ForkShape>(orientation);
        fork->AssignNewIds();
        AX_ForkShape* bar = Put(std::move(fork), 100.0, 100.0);
        bar->SetSize(40.0, 40.0);
        ShapeRecordingDC dc;
        bar->OnDraw(dc);
        ASSERT_EQ(dc.Ops().size(), 1u);
        const ShapeDrawOp& op = dc.Ops()[0];
        EXPECT_EQ(op.kind, ShapeDrawOp::Kind::Rectangle);
        EXPECT_EQ(op.brush.GetColour(), *wxBLACK);
        const bool vertical = orientation == AX_ForkShape::kVertical;
        // From the centre at 100 the bar reaches half its length, 20, one way and half its
        // thickness, 3, the other, so it starts at 80 and 97.
        EXPECT_EQ(op.points[0], vertical ? wxPoint(97, 80) : wxPoint(80, 97));
        EXPECT_EQ(op.size, vertical ? wxSize(6, 40) : wxSize(40, 6));

        wxBitmap bitmap(200, 200, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            bar->OnDraw(memory);
        }
        const wxImage image = bitmap.ConvertToImage();
        auto dark = [&image](int x, int y) { return image.GetRed(x, y) < 100; };
        EXPECT_TRUE(dark(100, 100));
        // The same distance of 15 is tried along the bar and across it: along it lies inside the
        // half length of 20, across it lies well outside the half thickness of 3.
        EXPECT_EQ(dark(vertical ? 100 : 115, vertical ? 115 : 100), true);
        EXPECT_EQ(dark(vertical ? 115 : 100, vertical ? 100 : 115), false);
        // Clears the place for the bar of the second orientation, which goes to the same spot. The
        // fixture still owns this one until TearDown.
        bar->RemoveFromCanvas(canvas);
    }
}

TEST_F(StateShapeTest, ForkRecordKeepsOrientationAndWholeLength)
{
    auto fork = std::make_unique<AX_ForkShape>(AX_ForkShape::kVertical);
    fork->AssignNewIds();
    // A fractional length is cut, not rounded, when the record is written: 40.7 becomes 40, and 40
    // is what comes back.
    fork->SetSize(40.7, 40.7);
    MDiagramElement record{wxString()};
    fork->WriteLayout(record);
    wxString text;
    ASSERT_TRUE(record.GetTag("forkdata", text));
    EXPECT_EQ(text, "orientation=2;length=40");
    AX_ForkShape read;
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsVertical());
    EXPECT_EQ(read.GetLength(), 40.0);
}

struct ForkRecordCase
{
    // The tags of one record, where null means that the tag is absent, and the bar that reading it
    // must give.
    const char* label;
    const char* synchdata;
    const char* forkdata;
    bool vertical;
    double length;
};

class ForkRecords : public StateShapeTest, public ::testing::WithParamInterface<ForkRecordCase>
{
};

TEST_P(ForkRecords, OlderTagFirstAndMissingEntriesGiveANewBar)
{
    const ForkRecordCase& c = GetParam();
    MDiagramElement record{wxString()};
    if (c.synchdata)
        record.SetTag("synchdata", c.synchdata);
    if (c.forkdata)
        record.SetTag("forkdata", c.forkdata);
    // Starts vertical so that a horizontal result proves something: reading a record without an
    // orientation has to reset the bar, not leave it as it was.
    AX_ForkShape fork(AX_ForkShape::kVertical);
    fork.ReadLayout(record);
    EXPECT_EQ(fork.IsVertical(), c.vertical);
    EXPECT_EQ(fork.GetLength(), c.length);
}

// When both tags are present synchdata decides both values and forkdata is ignored. A missing
// orientation gives a horizontal bar and a missing length gives 34, independently of each other.
INSTANTIATE_TEST_SUITE_P(
    All, ForkRecords,
    ::testing::Values(
        ForkRecordCase{"synchdataFirst", "orientation=2;length=50", "orientation=1;length=70",
                       true, 50.0},
        ForkRecordCase{"forkdataAlone", nullptr, "orientation=2;length=70", true, 70.0},
        ForkRecordCase{"noEntries", nullptr, nullptr, false, 34.0},
        ForkRecordCase{"lengthOnly", nullptr, "length=48", false, 48.0},
        ForkRecordCase{"orientationOnly", nullptr, "orientation=2", true, 34.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(StateShapeClasses, ShapesAreMadeByTheirClassNames)
{
    const auto built = BuiltShapeClasses();
    for (const char* name : {"AX_StateShape", "AX_ChoiceShape", "AX_ForkShape"}) {
        // Looks the class up in the wxWidgets runtime registry by its exact name, which is how a
        // shape can be made from text.
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(std::find(built.begin(), built.end(), info), built.end()) << name;
        // CreateObject returns a new object that the caller must delete, and null for a class that
        // was registered without dynamic creation.
        std::unique_ptr<wxObject> made(info->CreateObject());
        EXPECT_TRUE(made) << name;
    }
}

} // namespace kv_test_states
