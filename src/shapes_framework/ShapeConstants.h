#pragma once
// Numbers shared by the diagram shape framework and the shapes built on it:
// which mouse operations a shape handles itself, the key flags of mouse
// operations, text format bits, attachment modes, handle kinds and sizes.

namespace ShapeOp {
// Sensitivity bits: the mouse operations a shape handles itself.
constexpr int kClickLeft = 1;
constexpr int kClickRight = 2;
constexpr int kDragLeft = 4;
constexpr int kDragRight = 8;
constexpr int kAll = 15;
} // namespace ShapeOp

namespace ShapeKey {
// The keys argument of every mouse operation.
constexpr int kShift = 1;
constexpr int kControl = 2;
constexpr int kAlt = 4;
} // namespace ShapeKey

namespace TextFormat {
constexpr int kCentreHorizontal = 1;
constexpr int kCentreVertical = 2;
constexpr int kSizeToContents = 4;
} // namespace TextFormat

namespace AttachmentMode {
constexpr int kNone = 0;
constexpr int kEdge = 1;
constexpr int kBranching = 2;
} // namespace AttachmentMode

namespace BranchStyle {
constexpr int kNormal = 1;
constexpr int kBlob = 2;
} // namespace BranchStyle

namespace HandleKind {
// Sizing handles of boxes.
constexpr int kVertical = 1;
constexpr int kHorizontal = 2;
constexpr int kDiagonal = 3;
// Handles on the points of a line.
constexpr int kLineEndTo = 4;
constexpr int kLineEndFrom = 5;
constexpr int kLinePoint = 6;
} // namespace HandleKind

namespace LineAlignment {
constexpr int kHorizontal = 1;
constexpr int kToNextHandle = 2;
} // namespace LineAlignment

namespace ArrowKind {
constexpr int kHollowCircle = 1;
constexpr int kFilledCircle = 2;
constexpr int kArrow = 3;
constexpr int kSingleOblique = 4;
constexpr int kPicture = 20;
} // namespace ArrowKind

namespace ArrowEnd {
constexpr int kStart = 0;
constexpr int kEnd = 1;
constexpr int kMiddle = 2;
} // namespace ArrowEnd

// Side of a sizing handle.
constexpr double kControlPointSize = 6.0;
// How far a box's handles stand out beyond it, from the box to their centre
// and the pen around them.
constexpr double kHandleGap = 5.0;
// Room around a drawn figure for the pen's rounding and smoothing: what a
// repaint of a shape's extent takes in beyond its outline.
constexpr double kDrawnMargin = 2.0;
// How far the marks a line draws at its ends and on its way (diamonds,
// crosses, the zigzag of an interrupting flow, sockets) may stand from its
// points beyond its arrow heads.
constexpr double kLineMarkReach = 12.0;

// Canvas drag states.
namespace DragState {
constexpr int kNone = 0;
constexpr int kLeftDown = 1;
constexpr int kLeftDragging = 2;
constexpr int kRightDown = 3;
constexpr int kRightDragging = 4;
} // namespace DragState
