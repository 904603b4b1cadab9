// Attachments of a shape: where each attachment lies, how the lines at one
// side are spread along it, the order of the shape's lines, moving a line end
// to another attachment, branching forks and rotation.

#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// A line counts as attached through either end, so a line that both starts and ends on this shape
// matches the attachment of each end.
bool IsAtAttachment(const wxLineShape* line, const wxShape* shape, int attachment)
{
    return (line->GetTo() == shape && line->GetAttachmentTo() == attachment) ||
           (line->GetFrom() == shape && line->GetAttachmentFrom() == attachment);
}

} // namespace

// Puts the point where the nth line meets the attachment into x and y. The attachment mode decides
// how: the centre, the branching fork, the shape's own listed points, or an even spread along one
// side of the bounding box. A false result means the attachment could not be resolved.
bool wxShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int noArcs,
                                    wxLineShape* line)
{
    // Without attachments every line aims at the centre, whatever attachment number is passed.
    if (m_attachmentMode == AttachmentMode::kNone) {
        *x = m_xpos;
        *y = m_ypos;
        return true;
    }
    if (m_attachmentMode == AttachmentMode::kBranching) {
        wxRealPoint point;
        wxRealPoint stem;
        // The fork has its own fixed spacing, so noArcs and line play no part in this mode.
        if (GetBranchingAttachmentPoint(attachment, nth, point, stem)) {
            *x = point.x;
            *y = point.y;
            return true;
        }
        return false;
    }
    if (m_attachmentMode != AttachmentMode::kEdge)
        return false;
    // Listed points replace the four sides altogether. They are offsets from the centre, and all
    // lines at one point share it, since nth is not used. An unknown id still yields the centre,
    // but with false.
    if (!m_attachmentPoints.empty()) {
        for (const wxAttachmentPoint& point : m_attachmentPoints) {
            if (point.m_id == attachment) {
                *x = m_xpos + point.m_x;
                *y = m_ypos + point.m_y;
                return true;
            }
        }
        *x = m_xpos;
        *y = m_ypos;
        return false;
    }
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMax(&w, &h);
    const double top = m_ypos + h / 2.0;
    const double bottom = m_ypos - h / 2.0;
    const double left = m_xpos - w / 2.0;
    const double right = m_xpos + w / 2.0;
    wxRealPoint point;
    // Sides are numbered before rotation, so the number is turned first: after one quarter turn,
    // attachment 0 is looked up on side 1, the one with the largest x.
    switch (LogicalToPhysicalAttachment(attachment)) {
    case 0:
        point = CalcSimpleAttachment(wxRealPoint(left, bottom), wxRealPoint(right, bottom), nth,
                                     noArcs, line);
        break;
    case 1:
        point = CalcSimpleAttachment(wxRealPoint(right, bottom), wxRealPoint(right, top), nth,
                                     noArcs, line);
        break;
    case 2:
        point = CalcSimpleAttachment(wxRealPoint(left, top), wxRealPoint(right, top), nth, noArcs,
                                     line);
        break;
    case 3:
        point = CalcSimpleAttachment(wxRealPoint(left, bottom), wxRealPoint(left, top), nth,
                                     noArcs, line);
        break;
    // Here x and y are left as the caller had them.
    default:
        return false;
    }
    *x = point.x;
    *y = point.y;
    return true;
}

bool wxShape::GetAttachmentPositionEdge(int attachment, double* x, double* y, int nth,
                                        int noArcs, wxLineShape* line)
{
    // GetAttachmentPosition reads the mode from the member, so branching is switched to edge for
    // one call and then put back. Leaving out the restore would change the shape's mode for good.
    // The caller gets the place on the side itself, not the tip of a fork.
    const int oldMode = m_attachmentMode;
    if (m_attachmentMode == AttachmentMode::kBranching)
        m_attachmentMode = AttachmentMode::kEdge;
    const bool found = GetAttachmentPosition(attachment, x, y, nth, noArcs, line);
    m_attachmentMode = oldMode;
    return found;
}

int wxShape::GetNumberOfAttachments() const
{
    if (m_attachmentPoints.empty())
        return 4;
    // The result is the highest id plus one, not the number of points: ids 0 and 7 give 8.
    // Starting at 3 keeps it at four or more. A loop up to this number may meet unused ids, which
    // AttachmentIsValid rejects.
    int largest = 3;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        largest = std::max(largest, point.m_id);
    return largest + 1;
}

bool wxShape::AttachmentIsValid(int attachment) const
{
    // The sides 0 to 3 are valid only while the shape has no points of its own; after that just
    // the listed ids count.
    if (m_attachmentPoints.empty())
        return attachment >= 0 && attachment < 4;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        if (point.m_id == attachment)
            return true;
    return false;
}

// Finds a line's place on the side between two corners, which must share their y (horizontal side)
// or their x (vertical side). With spacing off, all lines meet in the middle; otherwise each gets
// its own share or follows its next control point.
wxRealPoint wxShape::CalcSimpleAttachment(const wxRealPoint& pt1, const wxRealPoint& pt2, int nth,
                                          int noArcs, wxLineShape* line)
{
    const bool isEnd = line && line->GetTo() == this;
    const bool alignToNext =
        line && line->GetAlignmentType(isEnd) == LineAlignment::kToNextHandle;
    // Adding one on both sides of the division keeps lines off the corners: three lines on a side
    // from 0 to 100 land at 25, 50 and 75.
    const double share = static_cast<double>(nth + 1) / static_cast<double>(noArcs + 1);
    wxRealPoint result;
    if (oglRoughlyEqual(pt1.y, pt2.y)) {
        // Horizontal side.
        const wxRealPoint first = pt1.x > pt2.x ? pt2 : pt1;
        // The corners are put in ascending order so that the clamping below works whichever way
        // round they were passed.
        const wxRealPoint second = pt1.x > pt2.x ? pt1 : pt2;
        if (m_spaceAttachments) {
            // A line aligned to its next handle takes that handle's x, so that its last stretch
            // runs straight into the side. The x is held within the side: with a side from 10 to
            // 50, a handle at 70 gives 50. Without a handle the even share is used.
            const wxRealPoint* next = alignToNext ? line->GetNextControlPoint(this) : nullptr;
            if (next) {
                if (next->x < first.x)
                    result.x = first.x;
                else if (next->x > second.x)
                    result.x = second.x;
                else
                    result.x = next->x;
            } else {
                result.x = first.x + (second.x - first.x) * share;
            }
        } else {
            result.x = (second.x - first.x) / 2.0 + first.x;
        }
        result.y = pt1.y;
    } else {
        // Vertical side.
        const wxRealPoint first = pt1.y > pt2.y ? pt2 : pt1;
        const wxRealPoint second = pt1.y > pt2.y ? pt1 : pt2;
        if (m_spaceAttachments) {
            const wxRealPoint* next = alignToNext ? line->GetNextControlPoint(this) : nullptr;
            if (next) {
                if (next->y < first.y)
                    result.y = first.y;
                else if (next->y > second.y)
                    result.y = second.y;
                else
                    result.y = next->y;
            } else {
                result.y = first.y + (second.y - first.y) * share;
            }
        } else {
            result.y = (second.y - first.y) / 2.0 + first.y;
        }
        result.x = pt1.x;
    }
    return result;
}

// Tells whether pt1 comes before pt2 along the attachment's side, by x on sides 0 and 2 and by y
// on 1 and 3. Equal positions count as ordered. For a number that names no side, nothing is
// ordered.
bool wxShape::AttachmentSortTest(int attachmentPoint, const wxRealPoint& pt1,
                                 const wxRealPoint& pt2)
{
    switch (LogicalToPhysicalAttachment(attachmentPoint)) {
    case 0:
    case 2:
        return pt1.x <= pt2.x;
    case 1:
    case 3:
        return pt1.y <= pt2.y;
    default:
        return false;
    }
}

// Counts lines, not line ends: a line with both ends at this attachment adds one.
int wxShape::GetAttachmentLineCount(int attachment) const
{
    int count = 0;
    for (const wxLineShape* line : m_lines)
        if (IsAtAttachment(line, this, attachment))
            ++count;
    return count;
}

void wxShape::AddLine(wxLineShape* line, wxShape* other, int attachFrom, int attachTo,
                      int positionFrom, int positionTo)
{
    if (!line || !other)
        return;
    // Position -1 means "don't care": a line already in the list keeps its place, a new one goes
    // last. Any other position moves the line there, or to the end if out of range.
    auto place = [line](std::vector<wxLineShape*>& lines, int position) {
        if (position == -1) {
            if (std::find(lines.begin(), lines.end(), line) == lines.end())
                lines.push_back(line);
            return;
        }
        // Taking the line out first prevents duplicates and means the position refers to the list
        // without it: moving A to 2 in A, B, C gives B, C, A.
        lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
        if (position >= 0 && position < static_cast<int>(lines.size()))
            lines.insert(lines.begin() + position, line);
        else
            lines.push_back(line);
    };
    place(m_lines, positionFrom);
    place(other->m_lines, positionTo);
    line->SetFrom(this);
    line->SetTo(other);
    line->SetAttachments(attachFrom, attachTo);
}

// Takes the line out of the lists of both shapes it joins. The line's own from and to are not
// reset, and it is not deleted here. For a line from the shape to itself, both removals work on
// the same list and the second finds nothing.
void wxShape::RemoveLine(wxLineShape* line)
{
    wxShape* other = line->GetFrom() == this ? line->GetTo() : line->GetFrom();
    if (other) {
        auto& lines = other->m_lines;
        lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    }
    m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), line), m_lines.end());
}

int wxShape::GetLinePosition(wxLineShape* line) const
{
    auto found = std::find(m_lines.begin(), m_lines.end(), line);
    // Zero stands both for the first line and for a line that is not in the list.
    return found == m_lines.end() ? 0 : static_cast<int>(found - m_lines.begin());
}

// Attachment -1 selects every line. An invisible shape returns before its children are reached,
// and children are asked for the same attachment number.
void wxShape::EraseLinks(wxDC& dc, int attachment, bool recurse)
{
    if (!m_visible)
        return;
    for (wxLineShape* line : m_lines)
        if (attachment == -1 || IsAtAttachment(line, this, attachment))
            line->GetEventHandler()->OnErase(dc);
    if (recurse)
        for (wxShape* child : m_children)
            child->EraseLinks(dc, attachment, true);
}

void wxShape::DrawLinks(wxDC& dc, int attachment, bool recurse)
{
    if (!m_visible)
        return;
    for (wxLineShape* line : m_lines)
        if (attachment == -1 || IsAtAttachment(line, this, attachment))
            line->Draw(dc);
    if (recurse)
        for (wxShape* child : m_children)
            child->DrawLinks(dc, attachment, true);
}

// Handles a line end dropped at x, y: the hit attachment becomes the new one, and the drop point
// decides the line's place in the order. This method only works out the proposed order; the event
// handler's OnChangeAttachment is left to apply it.
bool wxShape::MoveLineToNewAttachment(wxDC& dc, wxLineShape* to, double x, double y)
{
    if (m_attachmentMode == AttachmentMode::kNone || !to)
        return false;
    int newAttachment = 0;
    double distance = 0.0;
    if (!HitTest(x, y, &newAttachment, &distance))
        return false;
    // The links must be erased before anything changes, while the lines still have their old
    // positions.
    EraseLinks(dc);
    const int oldAttachment = to->GetTo() == this ? to->GetAttachmentTo() : to->GetAttachmentFrom();

    std::vector<wxLineShape*> newOrdering;
    for (wxLineShape* line : m_lines)
        if (line != to)
            newOrdering.push_back(line);

    bool inserted = false;
    // Lies far below ordinary coordinates, so that a drop before the first line also passes the
    // second test.
    wxRealPoint previousEnd(-99999.9, -99999.9);
    const wxRealPoint dropped(x, y);
    for (auto it = newOrdering.begin(); it != newOrdering.end(); ++it) {
        wxLineShape* line = *it;
        if (!IsAtAttachment(line, this, oldAttachment))
            continue;
        double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
        line->GetEnds(&startX, &startY, &endX, &endY);
        const wxRealPoint thisEnd =
            line->GetTo() == this ? wxRealPoint(endX, endY) : wxRealPoint(startX, startY);
        // The line goes between the two neighbours that enclose the drop. Dropped back on its own
        // horizontal side at x 20, with other ends at 10 and 30, it fails against 10 and is
        // inserted before 30.
        if (AttachmentSortTest(newAttachment, dropped, thisEnd) &&
            AttachmentSortTest(newAttachment, previousEnd, dropped)) {
            // Inserting invalidates the iterator, so the loop has to stop here.
            newOrdering.insert(it, to);
            inserted = true;
            break;
        }
        previousEnd = thisEnd;
    }
    if (!inserted)
        newOrdering.push_back(to);
    GetEventHandler()->OnChangeAttachment(newAttachment, to, newOrdering);
    return true;
}

void wxShape::OnChangeAttachment(int attachment, wxLineShape* line,
                                 const std::vector<wxLineShape*>& ordering)
{
    if (!line)
        return;
    // The to end is tried first, as in MoveLineToNewAttachment, so both agree on the end for a
    // line that joins the shape to itself.
    if (line->GetTo() == this)
        line->SetAttachmentTo(attachment);
    else
        line->SetAttachmentFrom(attachment);
    ApplyAttachmentOrdering(ordering);
    // Without a canvas the attachment and order are still changed; only moving and redrawing the
    // links is skipped.
    if (!m_canvas)
        return;
    ShapeCanvasDC dc(m_canvas);
    MoveLinks(dc, false);
    if (!m_canvas->GetQuickEditMode())
        m_canvas->RefreshChanges();
}

// Reorders the shape's lines without adding or losing one. Unknown lines in the ordering are
// ignored, and lines it omits follow at the end: A, B, C with the ordering C, X, A becomes C, A,
// B.
void wxShape::ApplyAttachmentOrdering(const std::vector<wxLineShape*>& ordering)
{
    std::vector<wxLineShape*> store = m_lines;
    m_lines.clear();
    for (wxLineShape* line : ordering) {
        auto found = std::find(store.begin(), store.end(), line);
        if (found != store.end()) {
            // Each match is used up, so a line named twice in the ordering is entered once.
            store.erase(found);
            m_lines.push_back(line);
        }
    }
    m_lines.insert(m_lines.end(), store.begin(), store.end());
}

// Reorders only the lines at one attachment, which end up behind all others: for A, B, C, D with B
// and D attached, sorting as D, B gives A, C, D, B. Attached lines not named come last.
void wxShape::SortLines(int attachment, const std::vector<wxLineShape*>& linesToSort)
{
    std::vector<wxLineShape*> atAttachment;
    std::vector<wxLineShape*> others;
    for (wxLineShape* line : m_lines)
        (IsAtAttachment(line, this, attachment) ? atAttachment : others).push_back(line);
    m_lines = others;
    for (wxLineShape* line : linesToSort) {
        auto found = std::find(atAttachment.begin(), atAttachment.end(), line);
        if (found != atAttachment.end()) {
            atAttachment.erase(found);
            m_lines.push_back(line);
        }
    }
    m_lines.insert(m_lines.end(), atAttachment.begin(), atAttachment.end());
}

// Stretches the listed points along with the shape. The factor is new size over current size, so
// this must run before the shape takes its new size. Going from width 100 to 150 moves an offset
// of 20 to 30.
void wxShape::SetAttachmentSize(double width, double height)
{
    double currentWidth = 0.0;
    double currentHeight = 0.0;
    GetBoundingBoxMin(&currentWidth, &currentHeight);
    // A zero size would divide by zero, so that direction stays unscaled.
    const double scaleX = currentWidth == 0.0 ? 1.0 : width / currentWidth;
    const double scaleY = currentHeight == 0.0 ? 1.0 : height / currentHeight;
    for (wxAttachmentPoint& point : m_attachmentPoints) {
        point.m_x *= scaleX;
        point.m_y *= scaleY;
    }
}

// ---------------------------------------------------------------------------
// Branching

wxRealPoint wxShape::GetBranchingAttachmentRoot(int attachment)
{
    // The root is the middle of the attachment's side; a number that names no side gives the
    // centre.
    const int side = LogicalToPhysicalAttachment(attachment);
    double w = 0.0;
    double h = 0.0;
    GetBoundingBoxMax(&w, &h);
    switch (side) {
    case 0:
        return wxRealPoint(m_xpos, m_ypos - h / 2.0);
    case 1:
        return wxRealPoint(m_xpos + w / 2.0, m_ypos);
    case 2:
        return wxRealPoint(m_xpos, m_ypos + h / 2.0);
    case 3:
        return wxRealPoint(m_xpos - w / 2.0, m_ypos);
    default:
        return wxRealPoint(m_xpos, m_ypos);
    }
}

// Lays out the fork: the neck leads straight out from the root, and the shoulder crosses its end,
// centred on it. With no lines at the attachment there is no fork, and the outputs stay untouched.
bool wxShape::GetBranchingAttachmentInfo(int attachment, wxRealPoint& root, wxRealPoint& neck,
                                         wxRealPoint& shoulder1, wxRealPoint& shoulder2)
{
    const int side = LogicalToPhysicalAttachment(attachment);
    const int lineCount = GetAttachmentLineCount(attachment);
    if (lineCount == 0)
        return false;
    // There is one gap fewer than lines: three lines at spacing 10 need 20, so the shoulders lie
    // 10 to either side. With a single line both shoulders fall on the neck.
    const double total = static_cast<double>(m_branchSpacing * (lineCount - 1));
    root = GetBranchingAttachmentRoot(attachment);
    switch (side) {
    case 0:
    case 2:
        neck.x = m_xpos;
        neck.y = side == 0 ? root.y - m_branchNeckLength : root.y + m_branchNeckLength;
        shoulder1.x = root.x - total / 2.0;
        shoulder2.x = root.x + total / 2.0;
        shoulder1.y = neck.y;
        shoulder2.y = neck.y;
        break;
    case 1:
    case 3:
        neck.x = side == 1 ? root.x + m_branchNeckLength : root.x - m_branchNeckLength;
        neck.y = root.y;
        shoulder1.x = neck.x;
        shoulder2.x = neck.x;
        shoulder1.y = neck.y - total / 2.0;
        shoulder2.y = neck.y + total / 2.0;
        break;
    default:
        return false;
    }
    return true;
}

bool wxShape::GetBranchingAttachmentPoint(int attachment, int n, wxRealPoint& attachmentPoint,
                                          wxRealPoint& stemPoint)
{
    const int side = LogicalToPhysicalAttachment(attachment);
    wxRealPoint root, neck, shoulder1, shoulder2;
    GetBranchingAttachmentInfo(attachment, root, neck, shoulder1, shoulder2);
    switch (side) {
    case 0:
    case 2:
        stemPoint.x = shoulder1.x + n * m_branchSpacing;
        stemPoint.y = neck.y;
        attachmentPoint.x = stemPoint.x;
        attachmentPoint.y =
            side == 0 ? stemPoint.y - m_branchStemLength : stemPoint.y + m_branchStemLength;
        break;
    case 1:
    case 3:
        stemPoint.x = neck.x;
        stemPoint.y = shoulder1.y + n * m_branchSpacing;
        attachmentPoint.x =
            side == 1 ? stemPoint.x + m_branchStemLength : stemPoint.x - m_branchStemLength;
        attachmentPoint.y = stemPoint.y;
        break;
    default:
        return false;
    }
    return true;
}

void wxShape::OnDrawBranches(wxDC& dc, int attachment, bool erase)
{
    const int count = GetAttachmentLineCount(attachment);
    if (count == 0)
        return;
    wxRealPoint root, neck, shoulder1, shoulder2;
    GetBranchingAttachmentInfo(attachment, root, neck, shoulder1, shoulder2);
    // Erasing draws the same figure again in white, so it covers the old fork only if lines,
    // position and branch lengths are unchanged since it was drawn.
    if (erase) {
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
    } else {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
    }
    auto toInt = [](double v) { return static_cast<int>(v); };
    dc.DrawLine(toInt(root.x), toInt(root.y), toInt(neck.x), toInt(neck.y));
    if (count > 1)
        dc.DrawLine(toInt(shoulder1.x), toInt(shoulder1.y), toInt(shoulder2.x),
                    toInt(shoulder2.y));
    for (int i = 0; i < count; ++i) {
        wxRealPoint point, stem;
        GetBranchingAttachmentPoint(attachment, i, point, stem);
        dc.DrawLine(toInt(stem.x), toInt(stem.y), toInt(point.x), toInt(point.y));
        // The blob is 6 wide, so an offset of 3 centres it on the joint of stem and shoulder. A
        // lone line has no such joint.
        if ((m_branchStyle & BranchStyle::kBlob) && count > 1)
            oglDrawEllipse(dc, toInt(stem.x - 3.0), toInt(stem.y - 3.0), 6, 6);
    }
}

// ---------------------------------------------------------------------------
// Rotation

namespace {

// Quarter turns of the rotation, or -1 for any other angle.
int QuarterTurns(double rotation)
{
    // The angle is compared as it stands, in radians and without reduction to one turn, so only
    // values near 0, π/2, π and 3π/2 match.
    for (int i = 0; i < 4; ++i)
        if (oglRoughlyEqual(rotation, i * M_PI / 2.0))
            return i;
    return -1;
}

} // namespace

int wxShape::LogicalToPhysicalAttachment(int logicalAttachment) const
{
    const int turns = QuarterTurns(m_rotation);
    // Only the four sides turn; any other number names no side.
    if (turns < 0 || logicalAttachment < 0 || logicalAttachment > 3)
        return logicalAttachment;
    // Sides wrap around: with one quarter turn, logical side 3 becomes 4 and thus physical side 0.
    int physical = logicalAttachment + turns;
    if (physical > 3)
        physical -= 4;
    return physical;
}

int wxShape::PhysicalToLogicalAttachment(int physicalAttachment) const
{
    const int turns = QuarterTurns(m_rotation);
    if (turns < 0 || physicalAttachment < 0 || physicalAttachment > 3)
        return physicalAttachment;
    // Undoes LogicalToPhysicalAttachment, so both must wrap alike: physical side 0 after one
    // quarter turn gives -1 and thus logical side 3.
    int logical = physicalAttachment - turns;
    if (logical < 0)
        logical += 4;
    return logical;
}
