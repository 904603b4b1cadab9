// Attachments: where lines end on a shape, how lines at one side are spread
// and ordered, moving a line end to another attachment, branching forks and
// rotation.

#include "ShapeTestSupport.h"

#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxRectangleShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A 100 x 50 box centred at (50, 100) with edge attachments, and boxes above
// it that its lines lead to.
class Attachments : public ::testing::Test
{
protected:
    // The box spans x 0 to 100 and y 75 to 125. In the tests side 0 is therefore the line y = 75,
    // side 1 is x = 100 and side 3 is x = 0.
    Attachments() : m_box(100, 50)
    {
        m_box.SetX(50);
        m_box.SetY(100);
        m_box.SetAttachmentMode(AttachmentMode::kEdge);
    }
    ~Attachments() override
    {
        // Every line lets go of both its shapes while the box and the targets still exist, since
        // this body runs before the members are destroyed.
        for (auto& line : m_lines)
            line->Unlink();
    }

    // A line from the box (at the attachment) to a new box at (x, 0).
    wxLineShape* AddLineTo(double x, int attachment)
    {
        // The target and the line are linked through raw pointers before their owners move into
        // the vectors. Moving a unique_ptr leaves the object where it is, so those pointers stay
        // valid, also when a vector grows later.
        auto target = std::make_unique<wxRectangleShape>(10, 10);
        target->SetX(x);
        target->SetY(0);
        auto line = std::make_unique<wxLineShape>();
        line->MakeLineControlPoints(2);
        m_box.AddLine(line.get(), target.get(), attachment, 0);
        m_targets.push_back(std::move(target));
        m_lines.push_back(std::move(line));
        return m_lines.back().get();
    }

    // Makes each line work out its ends again. Tests call it after adding, sorting or moving
    // lines, before they read where a line starts.
    void MoveAllLinks()
    {
        for (auto& line : m_lines)
            line->OnMoveLink(m_dc, false);
    }

    double StartX(wxLineShape* line)
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        line->GetEnds(&x1, &y1, &x2, &y2);
        return x1;
    }

    // Members are destroyed in reverse order, so lines go before targets and targets before the
    // box. Keep m_lines below the shapes it refers to.
    wxRectangleShape m_box;
    std::vector<std::unique_ptr<wxRectangleShape>> m_targets;
    std::vector<std::unique_ptr<wxLineShape>> m_lines;
    ShapeRecordingDC m_dc;
};

TEST_F(Attachments, LinesAtOneSideAreSpreadEvenly)
{
    // Three lines cut the 100 wide side into four equal parts of 25, which puts them at x 25, 50
    // and 75, away from the corners.
    for (int nth = 0; nth < 3; ++nth) {
        double x = 0, y = 0;
        ASSERT_TRUE(m_box.GetAttachmentPosition(0, &x, &y, nth, 3));
        EXPECT_DOUBLE_EQ(x, 25.0 * (nth + 1));
        EXPECT_DOUBLE_EQ(y, 75.0);
    }
    double x = 0, y = 0;
    ASSERT_TRUE(m_box.GetAttachmentPosition(1, &x, &y, 0, 1));
    EXPECT_DOUBLE_EQ(x, 100.0);
    EXPECT_DOUBLE_EQ(y, 100.0);
    // The second of three lines on the 50 high left side lies at 75 + 50 * 2 / 4 = 100, the same
    // height as a single line.
    ASSERT_TRUE(m_box.GetAttachmentPosition(3, &x, &y, 1, 3));
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 100.0);
}

TEST_F(Attachments, WithoutSpacingEveryLineEndsMidSide)
{
    m_box.SetSpaceAttachments(false);
    for (int nth = 0; nth < 3; ++nth) {
        double x = 0, y = 0;
        ASSERT_TRUE(m_box.GetAttachmentPosition(1, &x, &y, nth, 3));
        EXPECT_DOUBLE_EQ(x, 100.0);
        EXPECT_DOUBLE_EQ(y, 100.0);
    }
}

TEST_F(Attachments, ModeNoneIsTheCentreAndUnknownSideIsNoPosition)
{
    // The same id 5 is used twice: with edge attachments it names no side and fails, while in mode
    // none the id plays no part and the centre is given.
    double x = 0, y = 0;
    EXPECT_FALSE(m_box.GetAttachmentPosition(5, &x, &y));
    EXPECT_FALSE(m_box.AttachmentIsValid(5));
    EXPECT_TRUE(m_box.AttachmentIsValid(3));
    m_box.SetAttachmentMode(AttachmentMode::kNone);
    ASSERT_TRUE(m_box.GetAttachmentPosition(5, &x, &y));
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_DOUBLE_EQ(y, 100.0);
}

TEST_F(Attachments, ExplicitPointsCountAndPlace)
{
    EXPECT_EQ(m_box.GetNumberOfAttachments(), 4);
    m_box.GetAttachmentPoints().emplace_back(0, -10.0, 0.0);
    m_box.GetAttachmentPoints().emplace_back(7, 10.0, 5.0);
    // The count is the highest id plus one, here 7 + 1, and not the number of points. Ids without
    // a point, such as 1, are inside the count but not valid.
    EXPECT_EQ(m_box.GetNumberOfAttachments(), 8);
    EXPECT_TRUE(m_box.AttachmentIsValid(7));
    EXPECT_FALSE(m_box.AttachmentIsValid(1));
    double x = 0, y = 0;
    // Points are offsets from the centre: (50 + 10, 100 + 5).
    ASSERT_TRUE(m_box.GetAttachmentPosition(7, &x, &y));
    EXPECT_DOUBLE_EQ(x, 60.0);
    EXPECT_DOUBLE_EQ(y, 105.0);
    EXPECT_FALSE(m_box.GetAttachmentPosition(3, &x, &y));
    m_box.ClearAttachments();
    m_box.GetAttachmentPoints().emplace_back(2, 0.0, 0.0);
    // Highest id plus one would be 3 here; the count does not drop below the four sides.
    EXPECT_EQ(m_box.GetNumberOfAttachments(), 4);
}

TEST_F(Attachments, ScalingPointsOfZeroWidthShapeKeepsX)
{
    // A width of 0 gives no factor to scale x by, so x keeps its 4. The height doubles from 10 to
    // 20 and takes y from 5 to 10.
    wxRectangleShape flat(0, 10);
    flat.GetAttachmentPoints().emplace_back(0, 4.0, 5.0);
    flat.SetAttachmentSize(50, 20);
    EXPECT_DOUBLE_EQ(flat.GetAttachmentPoints()[0].m_x, 4.0);
    EXPECT_DOUBLE_EQ(flat.GetAttachmentPoints()[0].m_y, 10.0);
}

TEST_F(Attachments, LineEndsFollowTheLineOrder)
{
    wxLineShape* a = AddLineTo(0, 0);
    wxLineShape* b = AddLineTo(50, 0);
    wxLineShape* c = AddLineTo(100, 0);
    MoveAllLinks();
    EXPECT_DOUBLE_EQ(StartX(a), 25);
    EXPECT_DOUBLE_EQ(StartX(b), 50);
    EXPECT_DOUBLE_EQ(StartX(c), 75);
    EXPECT_EQ(m_box.GetAttachmentLineCount(0), 3);
    EXPECT_EQ(m_box.GetLinePosition(c), 2);
    wxLineShape stranger;
    // A line that is not attached gets 0, the same answer as the first line, so the result cannot
    // tell whether a line belongs to the shape.
    EXPECT_EQ(m_box.GetLinePosition(&stranger), 0);

    // Only c and a are named. Lines left out of the order, here b, follow behind the named ones
    // instead of being lost.
    m_box.SortLines(0, {c, a});
    EXPECT_EQ(m_box.GetLines(), (std::vector<wxLineShape*>{c, a, b}));
    MoveAllLinks();
    EXPECT_DOUBLE_EQ(StartX(c), 25);
    EXPECT_DOUBLE_EQ(StartX(a), 50);
    EXPECT_DOUBLE_EQ(StartX(b), 75);
}

struct DropCase
{
    const char* name;
    double x, y;
    int attachment;
    std::vector<int> order; // indexes of the lines a, b, c in the new order
    double startX, startY;  // where the moved line c starts afterwards
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineEndDrop : public Attachments, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(LineEndDrop, ChangesAttachmentAndOrder)
{
    const DropCase drop = GetParam();
    // Before the drop a, b and c start at x 25, 50 and 75. A drop at x 35 falls between a and b,
    // so the order becomes a, c, b and c then starts at 50.
    wxLineShape* lines[3] = {AddLineTo(0, 0), AddLineTo(50, 0), AddLineTo(100, 0)};
    MoveAllLinks();
    ASSERT_TRUE(m_box.MoveLineToNewAttachment(m_dc, lines[2], drop.x, drop.y));
    EXPECT_EQ(lines[2]->GetAttachmentFrom(), drop.attachment);
    std::vector<wxLineShape*> expected;
    for (int i : drop.order)
        expected.push_back(lines[i]);
    // GetLines holds the lines of all sides together, so a move to the right side leaves this
    // order as it was and changes only the attachment.
    EXPECT_EQ(m_box.GetLines(), expected);
    MoveAllLinks();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    lines[2]->GetEnds(&x1, &y1, &x2, &y2);
    EXPECT_DOUBLE_EQ(x1, drop.startX);
    EXPECT_DOUBLE_EQ(y1, drop.startY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndDrop,
    ::testing::Values(DropCase{"BetweenTheOtherTwo", 35, 76, 0, {0, 2, 1}, 50, 75},
                      DropCase{"BeforeTheFirst", 20, 76, 0, {2, 0, 1}, 25, 75},
                      DropCase{"AtTheSameSideEnd", 80, 76, 0, {0, 1, 2}, 75, 75},
                      DropCase{"ToTheRightSide", 99, 100, 1, {0, 1, 2}, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Attachments, DropOutsideOrInModeNoneChangesNothing)
{
    wxLineShape* line = AddLineTo(0, 0);
    EXPECT_FALSE(m_box.MoveLineToNewAttachment(m_dc, line, 500, 500));
    EXPECT_FALSE(m_box.MoveLineToNewAttachment(m_dc, nullptr, 50, 100));
    // In edge mode a drop at (99, 100) goes to the right side; here it must be refused and leave
    // the attachment at 0.
    m_box.SetAttachmentMode(AttachmentMode::kNone);
    EXPECT_FALSE(m_box.MoveLineToNewAttachment(m_dc, line, 99, 100));
    EXPECT_EQ(line->GetAttachmentFrom(), 0);
}

TEST_F(Attachments, AddLineAtPositionAndRemoveLine)
{
    wxLineShape* a = AddLineTo(0, 0);
    wxLineShape* b = AddLineTo(50, 0);
    auto other = std::make_unique<wxRectangleShape>(10, 10);
    wxLineShape extra;
    m_box.AddLine(&extra, other.get(), 1, 2, 0, -1);
    EXPECT_EQ(m_box.GetLines(), (std::vector<wxLineShape*>{&extra, a, b}));
    EXPECT_EQ(extra.GetFrom(), &m_box);
    EXPECT_EQ(extra.GetTo(), other.get());
    EXPECT_EQ(extra.GetAttachmentFrom(), 1);
    EXPECT_EQ(extra.GetAttachmentTo(), 2);
    // Adding again at a position beyond the end moves it last.
    m_box.AddLine(&extra, other.get(), 1, 2, 10, -1);
    EXPECT_EQ(m_box.GetLines(), (std::vector<wxLineShape*>{a, b, &extra}));
    // Removal takes the line out of both shapes' lists. It has to happen before extra, a local
    // object, goes out of scope.
    m_box.RemoveLine(&extra);
    EXPECT_EQ(m_box.GetLines(), (std::vector<wxLineShape*>{a, b}));
    EXPECT_TRUE(other->GetLines().empty());
    m_box.AddLine(nullptr, other.get());
    EXPECT_EQ(m_box.GetLines().size(), 2u);
}

TEST_F(Attachments, AlignedToNextHandleFollowsTheBend)
{
    wxLineShape* line = AddLineTo(0, 0);
    line->MakeLineControlPoints(3);
    auto bend = std::next(line->GetLineControlPoints()->begin());
    *bend = wxRealPoint(30, 20);
    line->SetAlignmentType(false, LineAlignment::kToNextHandle);
    EXPECT_EQ(line->GetAlignmentType(false), LineAlignment::kToNextHandle);
    double x = 0, y = 0;
    // The position follows the bend only because the line is passed in; one line alone would
    // otherwise sit at x 50. A bend at x 30 is met straight above, one at -40 is held at the
    // corner x 0.
    ASSERT_TRUE(m_box.GetAttachmentPosition(0, &x, &y, 0, 1, line));
    EXPECT_DOUBLE_EQ(x, 30);
    *bend = wxRealPoint(-40, 20);
    ASSERT_TRUE(m_box.GetAttachmentPosition(0, &x, &y, 0, 1, line));
    EXPECT_DOUBLE_EQ(x, 0);
}

TEST_F(Attachments, BranchingForkAtTopSide)
{
    m_box.SetAttachmentMode(AttachmentMode::kBranching);
    AddLineTo(0, 0);
    AddLineTo(100, 0);
    wxRealPoint root, neck, shoulder1, shoulder2;
    // The neck lies 10 above the root at the middle of the side. The two lines are 10 apart around
    // it, which puts the shoulders at 45 and 55.
    ASSERT_TRUE(m_box.GetBranchingAttachmentInfo(0, root, neck, shoulder1, shoulder2));
    EXPECT_EQ(root, wxRealPoint(50, 75));
    EXPECT_EQ(neck, wxRealPoint(50, 65));
    EXPECT_EQ(shoulder1, wxRealPoint(45, 65));
    EXPECT_EQ(shoulder2, wxRealPoint(55, 65));
    double x = 0, y = 0;
    // The second line's end is above the second shoulder, another 10 further out: 65 - 10 = 55.
    ASSERT_TRUE(m_box.GetAttachmentPosition(0, &x, &y, 1, 2));
    EXPECT_DOUBLE_EQ(x, 55);
    EXPECT_DOUBLE_EQ(y, 55);
    // The edge variant answers on the side itself.
    ASSERT_TRUE(m_box.GetAttachmentPositionEdge(0, &x, &y, 1, 2));
    EXPECT_DOUBLE_EQ(y, 75);
    // No line is attached at side 2, so there is no fork to describe.
    EXPECT_FALSE(m_box.GetBranchingAttachmentInfo(2, root, neck, shoulder1, shoulder2));
}

struct TurnCase
{
    double rotation;
    int logical;
    int physical;
};

class AttachmentRotation : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P(AttachmentRotation, MapsBothWays)
{
    // A quarter turn adds one to the side, modulo 4: three quarter turns take side 2 to (2 + 3) %
    // 4 = 1. An angle such as 1.0, which is no quarter turn, leaves the sides as they are.
    const TurnCase c = GetParam();
    wxRectangleShape shape(10, 10);
    shape.SetRotationValue(c.rotation);
    EXPECT_EQ(shape.LogicalToPhysicalAttachment(c.logical), c.physical);
    EXPECT_EQ(shape.PhysicalToLogicalAttachment(c.physical), c.logical);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachmentRotation,
                         ::testing::Values(TurnCase{0.0, 2, 2}, TurnCase{M_PI / 2, 0, 1},
                                           TurnCase{M_PI / 2, 3, 0}, TurnCase{M_PI, 1, 3},
                                           TurnCase{3 * M_PI / 2, 2, 1}, TurnCase{1.0, 2, 2}));

TEST(AttachmentSortTest, ComparesAlongTheSide)
{
    // Sides 0 and 2 compare x, sides 1 and 3 compare y. The other coordinate often points the
    // opposite way, to show that it is ignored. An unknown side gives false even when both
    // coordinates ascend.
    wxRectangleShape shape(10, 10);
    EXPECT_TRUE(shape.AttachmentSortTest(0, wxRealPoint(1, 9), wxRealPoint(2, 0)));
    EXPECT_FALSE(shape.AttachmentSortTest(2, wxRealPoint(3, 0), wxRealPoint(2, 0)));
    EXPECT_TRUE(shape.AttachmentSortTest(1, wxRealPoint(9, 1), wxRealPoint(0, 2)));
    EXPECT_FALSE(shape.AttachmentSortTest(3, wxRealPoint(0, 3), wxRealPoint(0, 2)));
    EXPECT_FALSE(shape.AttachmentSortTest(4, wxRealPoint(0, 0), wxRealPoint(1, 1)));
}

} // namespace
