/*
 * Draws small activity diagram figures of a fixed size, and one box with texts, from a single
 * shape class steered by m_nodeType. SetNodeType is the hub: the constructor's defaults aside,
 * copying and reading a record both go through it, and it brings the symbol kind, the saved
 * element and the icon mode in line with the type. Most drawing, line end, handle and layout
 * methods test for kObjectNode first and give that type the box treatment. For the figures the
 * name label is made late, by the first drawing or by SettleDrawing, whichever comes first.
 */
#include "shapes/AX_ControlNodeShape.h"

#include "model/MControlNode.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ControlNodeShape, AX_ElementShape);

namespace {

// One row per node type: looked up by type; a type without a row has no
// element, keeps its symbol kind and is 18 x 18.
struct NodeTypeRow
{
    unsigned char type;
    int symbolKind;
    unsigned char nodeKind; // of the MControlNode
    const char* name;
    double size;
};

constexpr NodeTypeRow kNodeTypes[] = {
    {AX_ControlNodeShape::kInitialNode, SymbolKind::InitialNode, 2, "Initial node", 12.0},
    {AX_ControlNodeShape::kActivityFinal, SymbolKind::ActivityFinal, 3, "Activity final", 18.0},
    {AX_ControlNodeShape::kFlowFinal, SymbolKind::FlowFinal, 4, "Flow final", 18.0},
    {AX_ControlNodeShape::kDecisionNode, SymbolKind::DecisionNode, 0, "Decision node", 25.0},
    {AX_ControlNodeShape::kObjectNode, SymbolKind::ObjectNode, 5, "Object node", 42.0},
};

constexpr double kOtherSize = 18.0;
constexpr double kHandleSize = 6.0;
// Lines nearly straight above or below a decision end on a circle instead of
// the diamond's sharp top.
constexpr double kNearlyVertical = 5.0;

// The result points into the constant table and needs no freeing; it is null for a type without a
// row, such as 0 or 2, and callers must test for that.
const NodeTypeRow* FindNodeType(unsigned char type)
{
    for (const NodeTypeRow& row : kNodeTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

} // namespace

const AX_Style& AX_ControlNodeShape::GetClassStyle() const
{
    return DefaultStyle();
}

// The base constructor cannot reach this class's overrides, so the element and the style are set
// again here. CreateMetaElement reads m_nodeType, which its member initializer has already set to
// the initial node by the time the body runs.
AX_ControlNodeShape::AX_ControlNodeShape()
    : AX_ElementShape(SymbolKind::InitialNode, 12.0, 12.0)
{
    SetSavedElement(CreateMetaElement());
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = true;
    m_autosize = false;
    m_iconMode = true;
    SetStyle(DefaultStyle());
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

AX_ControlNodeShape::~AX_ControlNodeShape() = default;

// Gives a new element for the current m_nodeType, or null when the type has no row. SetNodeType
// takes ownership of what it gets from here.
MElement* AX_ControlNodeShape::CreateMetaElement()
{
    const NodeTypeRow* row = FindNodeType(m_nodeType);
    return row ? new MControlNode(row->nodeKind, row->name) : nullptr;
}

// The placeholder is made on first use and shared by every shape that lacks its element, so
// callers must not store node data in it. LookUpElement is tried first, and m_found is cleared
// just when it finds nothing.
MElement* AX_ControlNodeShape::GetNodeElement()
{
    if (MElement* element = LookUpElement())
        return element;
    m_found = false;
    static MElement* const placeholder = new MControlNode(0, "ERR");
    return placeholder;
}

// With m_metaSave set, the saved element alone decides and its kind is not looked at. Otherwise
// the looked-up element must also be a control node: an element of another kind counts as not
// found.
bool AX_ControlNodeShape::CheckMetaElement()
{
    if (m_metaSave) {
        m_found = m_savedElement != nullptr;
        return m_found;
    }
    const MElement* element = LookUpElement();
    m_found = element && element->GetKind() == MKind::ControlNode;
    return m_found;
}

// m_nodeType has to change before CreateMetaElement runs, since that reads it. The old element is
// deleted after its contents were assigned to the new one. For a type without a row nothing new is
// made, so the saved element ends up null and the symbol kind stays as it was.
void AX_ControlNodeShape::SetNodeType(unsigned char type)
{
    m_nodeType = type;
    const NodeTypeRow* row = FindNodeType(type);
    if (row)
        m_symbolKind = row->symbolKind;

    std::unique_ptr<MElement> fresh(CreateMetaElement());
    if (fresh && m_savedElement) {
        // The old element's contents come over, but the new element stays
        // of its own kind: a decision made from an initial node is no
        // initial node.
        const MElementKind kind = fresh->GetKind();
        auto* node = dynamic_cast<MControlNode*>(fresh.get());
        const unsigned char nodeKind = node ? node->m_nodeKind : 0;
        fresh->Assign(*m_savedElement);
        fresh->m_kind = kind;
        if (node)
            node->m_nodeKind = nodeKind;
    }
    delete m_savedElement;
    m_savedElement = fresh.release();

    // The object node is the one type shown as a box. A name label left from an earlier figure
    // type is removed through SetIconMode, which also lifts the suppression of the compartments.
    m_iconMode = type != kObjectNode;
    if (!m_iconMode && m_nameLabel)
        SetIconMode(false);
    ApplyStyle(m_style);
}

void AX_ControlNodeShape::GetMinSize(double* width, double* height) const
{
    const NodeTypeRow* row = FindNodeType(m_nodeType);
    *width = row ? row->size : kOtherSize;
    *height = *width;
}

void AX_ControlNodeShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    // Setting the type on the copy after the base class has copied its fields gives the copy a
    // saved element of its own and the icon mode that belongs to the type.
    if (auto* target = wxDynamicCast(&copy, AX_ControlNodeShape))
        target->SetNodeType(m_nodeType);
}

void AX_ControlNodeShape::WriteLayout(MDiagramElement& record)
{
    AX_ElementShape::WriteLayout(record);
    record.SetTagInt("cnodetype", m_nodeType);
}

void AX_ControlNodeShape::ReadLayout(const MDiagramElement& record)
{
    // What a record without the flags means.
    m_autosize = true;
    m_extraVisible = false;
    AX_ElementShape::ReadLayout(record);
    int type = 0;
    record.GetTagInt("cnodetype", type);
    // This comes last because SetNodeType works out the icon mode from the type and so overrules
    // the flag the base class has just read.
    SetNodeType(static_cast<unsigned char>(type));
}

// The base class fills the extra compartment from m_extraData. For a behavior node the actions
// stand in for that text during the base call, and the element gets its own text back afterwards.
// An early return added between the two assignments would leave the actions in the element.
void AX_ControlNodeShape::RebuildText(wxDC& dc)
{
    MElement* element = LookUpElement();
    const auto* node = dynamic_cast<const MBehaviorNode*>(element);
    if (!element || !node) {
        AX_ElementShape::RebuildText(dc);
        return;
    }
    const wxString kept = element->m_extraData;
    element->m_extraData = node->m_actions;
    AX_ElementShape::RebuildText(dc);
    element->m_extraData = kept;
}

bool AX_ControlNodeShape::IsRegionVisible(int region) const
{
    // Object nodes have no attribute or operation compartments.
    if (region == kAttributesRegion && !m_attributesVisible)
        return false;
    if (region == kOperationsRegion && !m_operationsVisible)
        return false;
    return AX_ElementShape::IsRegionVisible(region);
}

// --- figure ---

void AX_ControlNodeShape::OnDraw(wxDC& dc)
{
    const double left = GetX() - m_width * 0.5;
    const double top = GetY() - m_height * 0.5;
    if (m_nodeType == kObjectNode) {
        if (m_pen)
            dc.SetPen(*m_pen);
        if (m_brush)
            dc.SetBrush(*m_brush);
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
        return;
    }
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // When the label is made here, MakeNameLabel has already moved the node and placed the label,
    // so this pass draws no figure itself.
    if (MakeNameLabel(dc))
        return;
    const double right = left + m_width;
    const double bottom = top + m_height;
    switch (m_nodeType) {
    case kInitialNode:
        dc.SetBrush(*wxBLACK_BRUSH);
        oglDrawEllipse(dc, oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
        break;
    case kActivityFinal:
        dc.SetBrush(*wxWHITE_BRUSH);
        oglDrawEllipse(dc, oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
        dc.SetBrush(*wxBLACK_BRUSH);
        // A black disc inside the white one, 3 in from each side: a node 18 wide gets a disc 12
        // wide.
        oglDrawEllipse(dc, oglRound(left + 3.0), oglRound(top + 3.0), oglRound(m_width - 6.0),
                       oglRound(m_height - 6.0));
        break;
    case kFlowFinal:
        dc.SetBrush(*wxWHITE_BRUSH);
        oglDrawEllipse(dc, oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawLine(oglRound(left + 2.75), oglRound(top + 2.75), oglRound(right - 2.75),
                    oglRound(bottom - 2.75));
        dc.DrawLine(oglRound(left + 2.75), oglRound(bottom - 2.75), oglRound(right - 2.75),
                    oglRound(top + 2.75));
        break;
    case kDecisionNode: {
        dc.SetBrush(*wxWHITE_BRUSH);
        const double x = GetX();
        const double y = GetY();
        // The diamond is taller than wide. For a width of 25, r is 13.5, which puts the top and
        // bottom corners 15.5 from the centre and the side corners 11.5 from it. GetPerimeterPoint
        // works with the same corners and must follow a change here.
        const double r = m_width * 0.5 + 1.0;
        const wxPoint points[4] = {{oglRound(x), oglRound(y - r - 2.0)},
                                   {oglRound(x - r + 2.0), oglRound(y)},
                                   {oglRound(x), oglRound(y + r + 2.0)},
                                   {oglRound(x + r - 2.0), oglRound(y)}};
        oglDrawPolygon(dc, 4, points, 0, 0, wxODDEVEN_RULE);
        break;
    }
    default:
        dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width),
                                oglRound(m_height), 0.1);
        break;
    }
    if (m_brush)
        dc.SetBrush(*m_brush);
    DrawHighlight(dc);
}

// The name label comes with the node's first drawing, or with the settling
// of the node before it; true when it came now.
bool AX_ControlNodeShape::MakeNameLabel(wxDC& dc)
{
    if (!m_iconMode || m_nameLabel)
        return false;
    // SetIconMode may decline, for a shape with ports or a kind without an icon, so the label is
    // tested again before it is used. On false the caller goes on as if nothing had happened.
    SetIconMode(true);
    if (!m_nameLabel)
        return false;
    // The figure got its size back; the label goes under it.
    Move(dc, GetX(), GetY(), true);
    m_nameLabel->ResetWidth();
    m_nameLabel->FitToText();
    PlaceNameLabel(dc, m_nameLabel->GetWidth(), m_nameLabel->GetHeight());
    return true;
}

void AX_ControlNodeShape::SettleDrawing()
{
    // As the drawing does: an object node is a plain box, and the drawing
    // that makes the label ends there.
    if (m_nodeType == kObjectNode)
        return;
    if (m_iconMode && !m_nameLabel) {
        ShapeCanvasDC dc(GetCanvas());
        if (MakeNameLabel(dc))
            return;
    }
    // OnDraw does the same through DrawHighlight, so settling a node leaves the tag offset as a
    // drawing would.
    TakeTagOffsetFromLabel();
}

void AX_ControlNodeShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (m_nodeType != kObjectNode) {
        if (m_nameLabel)
            m_nameLabel->OnDrawContents(dc);
        if (m_tagLabel)
            m_tagLabel->OnDrawContents(dc);
        return;
    }
    const double bottom = GetY() + m_height / 2.0;
    double top = GetY() - m_height / 2.0 + kObjectTextTop;
    for (int index = kKeywordRegion; index <= kTaggedValuesRegion; ++index) {
        // A region that is skipped does not move top, so hidden texts leave no gap. The bands
        // below start kObjectTextTop under the upper edge and are cut off at the lower one.
        if (index >= GetNumberOfTextRegions() || !IsRegionVisible(index))
            continue;
        wxShapeRegion* region = GetRegion(index);
        const double bandBottom = std::min(top + RegionBandHeight(index), bottom);
        const double band = bandBottom - top;
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        if (const wxColour* colour = region->GetActualColourObject())
            dc.SetTextForeground(*colour);
        wxShapeTextLines& lines = region->GetFormattedText();
        const int mode = region->GetFormatMode();
        const double centreY = top + band / 2.0;
        oglCentreText(dc, lines, GetX(), centreY, m_width - 2.0 * kTextMargin, band - 2.0, mode);
        oglDrawFormattedText(dc, lines, GetX(), centreY, m_width - 2.0 * kTextMargin, band - 2.0,
                             mode);
        top = bandBottom;
    }
}

bool AX_ControlNodeShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                            double* y3)
{
    if (m_nodeType == kObjectNode) {
        double width = 0.0;
        double height = 0.0;
        GetBoundingBoxMax(&width, &height);
        oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
        return true;
    }
    if (m_nodeType == kDecisionNode) {
        // Here the line has 5 or more of sideways run and ends on the diamond, whose first corner
        // is repeated to close the outline. A steeper line goes to a circle of radius 13.5 for a
        // node 25 wide.
        if (std::fabs(x1 - x2) >= kNearlyVertical) {
            const double x = GetX();
            const double y = GetY();
            const double l = m_width * 0.5 + 1.0;
            const double m = m_height * 0.5 + 1.0;
            const double xs[5] = {x, x - l + 2.0, x, x + l - 2.0, x};
            const double ys[5] = {y - m - 2.0, y, y + m + 2.0, y, y - m - 2.0};
            oglFindEndForPolyline(5, xs, ys, x2, y2, x1, y1, x3, y3);
            return true;
        }
        oglFindEndForCircle(m_width * 0.5 + 1.0, x1, y1, x2, y2, x3, y3);
        return true;
    }
    oglFindEndForCircle(m_width * 0.5, x1, y1, x2, y2, x3, y3);
    return true;
}

// --- sizing handles ---

void AX_ControlNodeShape::HandleOffsets(double offsets[4][2])
{
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetBoundingBoxMin(&minWidth, &minHeight);
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    GetBoundingBoxMax(&maxWidth, &maxHeight);
    // Each handle's centre lies 4 outside the smaller box: for a node 18 wide and high with equal
    // boxes, ww and hh are 26 and the handles sit 13 from the centre. Whatever the larger box has
    // beyond the smaller one is added on the right and at the bottom.
    const double ww = minWidth + kHandleSize + 2.0;
    const double hh = minHeight + kHandleSize + 2.0;
    const double places[4][2] = {{0.0, -hh * 0.5},
                                 {ww * 0.5 + maxWidth - minWidth, 0.0},
                                 {0.0, hh * 0.5 + maxHeight - minHeight},
                                 {-ww * 0.5, 0.0}};
    std::copy(&places[0][0], &places[0][0] + 8, &offsets[0][0]);
}

void AX_ControlNodeShape::MakeControlPoints()
{
    if (m_nodeType == kObjectNode) {
        AX_ElementShape::MakeControlPoints();
        return;
    }
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    double offsets[4][2];
    HandleOffsets(offsets);
    const int kinds[4] = {HandleKind::kVertical, HandleKind::kHorizontal, HandleKind::kVertical,
                          HandleKind::kHorizontal};
    // The order top, right, bottom, left matters: ResetControlPoints finds the handles again by
    // these indices.
    for (int i = 0; i < 4; ++i) {
        auto* point =
            new wxControlPoint(canvas, this, kHandleSize, offsets[i][0], offsets[i][1], kinds[i]);
        AddControlPoint(point);
    }
}

void AX_ControlNodeShape::ResetControlPoints()
{
    if (m_nodeType == kObjectNode) {
        AX_ElementShape::ResetControlPoints();
        return;
    }
    ResetMandatoryControlPoints();
    // Without the four handles of MakeControlPoints there is nothing to place, and indexing would
    // run past the end of the list.
    if (m_controlPoints.size() < 4)
        return;
    double offsets[4][2];
    HandleOffsets(offsets);
    for (int i = 0; i < 4; ++i) {
        m_controlPoints[i]->m_xoffset = offsets[i][0];
        m_controlPoints[i]->m_yoffset = offsets[i][1];
    }
}

// --- layout ---

void AX_ControlNodeShape::LayoutCompartments()
{
    if (m_nodeType == kObjectNode) {
        AX_ElementShape::LayoutCompartments();
        return;
    }
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas || !m_iconMode)
        return;
    for (auto& region : m_regions)
        region->SetSize(0.0, 0.0);
    double width = 0.0;
    double height = 0.0;
    // A figure goes back to the size of its type at every layout, whatever size it was given. The
    // labels follow afterwards, since their places are worked out from m_width and m_height.
    GetMinSize(&width, &height);
    if (width != 0.0 && height != 0.0) {
        SetAttachmentSize(width, height);
        m_width = width;
        m_height = height;
    }
    ShapeCanvasDC dc(canvas);
    if (m_nameLabel) {
        m_nameLabel->ResetWidth();
        m_nameLabel->FitToText();
        PlaceNameLabel(dc, m_nameLabel->GetWidth(), m_nameLabel->GetHeight());
    }
    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
}
