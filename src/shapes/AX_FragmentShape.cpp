#include "shapes/AX_FragmentShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MTextUtil.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_Style.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_FragmentShape, AX_BoxShape);
wxIMPLEMENT_DYNAMIC_CLASS(AX_CombinedFragmentShape, AX_FragmentShape);

namespace {

// A new label before it is fitted to its guard.
constexpr double kLabelWidth = 50.0;
constexpr double kLabelHeight = 20.0;
// Room around the operator text inside the tag, and the tag's corner cut.
constexpr double kTagTextGap = 10.0;
constexpr double kTagSlant = 5.0;
// The operator text's place inside the tag.
constexpr double kOperatorLeft = 5.0;
constexpr double kOperatorTop = 3.0;
// The smallest fragment whatever its operator.
constexpr double kSmallestWidth = 30.0;
constexpr double kSmallestHeight = 20.0;
// How many characters of a guard too wide for the fragment stay shown.
constexpr size_t kShortenedLength = 10;

// The width of the widest line: a wrapped guard is as wide as its longest
// line, not as all its lines put together.
double TextWidth(wxDC& dc, const wxString& text)
{
    wxCoord widest = 0;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        wxCoord width = 0;
        wxCoord height = 0;
        oglGetTextExtent(dc, line, &width, &height);
        widest = std::max(widest, width);
    }
    return widest;
}

// The operator is written in the bold diagram font when the settings have
// one, else in the fragment's own font.
wxFont* OperatorFont(const wxShape& shape)
{
    AX_Settings* settings = AX_Settings::Current();
    wxFont* bold = settings ? settings->GetFont(AX_Settings::kBoldFont) : nullptr;
    return bold ? bold : shape.GetFont(0);
}

wxString PackedOffsetName(int index)
{
    return wxString::Format("off%d", index);
}

} // namespace

// --- making and destroying ---

AX_FragmentShape::AX_FragmentShape()
{
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    SetBrush(wxTRANSPARENT_BRUSH);
    AX_FragmentShape::SetSize(kDefaultWidth, kDefaultHeight, true);
    ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetFormatMode(0);
    region->SetName("0");
    AddRegion(region);
    AX_FragmentShape::ApplyStyle(GetClassStyle());
    AX_FragmentShape::SetSize(kDefaultWidth, kDefaultHeight, true);
    SetAttachmentMode(0);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
    AX_FragmentShape::UpdateLayout();
}

AX_FragmentShape::~AX_FragmentShape()
{
    AX_FragmentShape::ShowLabels(false);
}

AX_CombinedFragmentShape::AX_CombinedFragmentShape()
{
    m_operator = "alt";
    m_operandsText = "[]\n.\n[]";
}

AX_CombinedFragmentShape::~AX_CombinedFragmentShape() = default;

// --- style and selection ---

void AX_FragmentShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    if (style.GetFont())
        SetFont(style.GetFont(), 0);
    for (AX_PartitionRec& record : m_operands)
        if (record.label)
            record.label->ApplyStyle(style);
}

void AX_FragmentShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    for (AX_PartitionRec& record : m_operands) {
        if (!record.label)
            continue;
        record.label->SetFramed(select);
        if (!select && dc)
            record.label->Erase(*dc);
    }
}

bool AX_FragmentShape::HitTest(double x, double y, int* attachment, double* distance)
{
    if (attachment)
        *attachment = 0;
    if (distance)
        *distance = 0.0;
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMin(&width, &height);
    const double left = GetX() - width / 2.0;
    const double right = GetX() + width / 2.0;
    const double top = GetY() - height / 2.0;
    const double bottom = GetY() + height / 2.0;
    if (left < x && x < left + m_tagWidth + kTagMargin && top < y && y < top + kTagHeight)
        return true;
    if (left <= x && x <= right &&
        (std::fabs(y - top) <= kHitTolerance || std::fabs(y - bottom) <= kHitTolerance))
        return true;
    return top <= y && y <= bottom &&
           (std::fabs(x - left) <= kHitTolerance || std::fabs(x - right) <= kHitTolerance);
}

// --- operands and their labels ---

void AX_FragmentShape::UpdateOperands()
{
    if (m_labelsShown)
        return;
    // A line of only "." ends an operand; the other lines of one operand
    // are joined without a separator.
    std::vector<wxString> texts;
    wxString current;
    for (const wxString& line : wxSplit(m_operandsText, '\n', '\0')) {
        if (line.empty())
            continue;
        if (line == ".") {
            texts.push_back(current);
            current.clear();
        } else {
            current += line;
        }
    }
    if (!current.empty())
        texts.push_back(current);
    for (size_t j = 0; j < texts.size(); ++j) {
        const wxString text = texts[j].empty() ? wxString("[]") : texts[j];
        if (static_cast<int>(j) < m_operands.GetCount()) {
            m_operands[static_cast<int>(j)].text = text;
        } else {
            AX_PartitionRec record;
            record.text = text;
            m_operands.Add(record);
        }
    }
    while (m_operands.GetCount() > static_cast<int>(texts.size()))
        m_operands.RemoveLast();
}

void AX_FragmentShape::ShowLabels(bool show)
{
    if (!show) {
        if (!m_labelsShown)
            return;
        for (AX_PartitionRec& record : m_operands) {
            AX_IconLabelShape* label = record.label;
            record.label = nullptr;
            if (!label)
                continue;
            if (label->IsShown())
                label->Show(false);
            if (wxShapeCanvas* canvas = label->GetCanvas())
                label->RemoveFromCanvas(canvas);
            delete label;
        }
        m_labelsShown = false;
        return;
    }
    if (m_labelsShown)
        return;
    if (wxShapeCanvas* canvas = GetCanvas()) {
        // A fragment drawn before its texts were ever rebuilt has its
        // operands made here, so that each gets its label.
        UpdateOperands();
        wxShape* after = this;
        for (int i = 0; i < m_operands.GetCount(); ++i) {
            auto* label = new AX_IconLabelShape(static_cast<wxShape*>(this), false, kLabelWidth,
                                                kLabelHeight);
            label->SetOperandLabel(true);
            label->SetSeparator(i > 0);
            label->ApplyStyle(GetClassStyle());
            // In operand order right after the fragment, so they are drawn
            // over it.
            label->AddToCanvas(canvas, after);
            label->Show(true);
            m_operands[i].label = label;
            after = label;
        }
        ShapeCanvasDC dc(canvas);
        RebuildText(dc);
        m_labelsShown = true;
    }
    ApplyStyle(GetClassStyle());
}

void AX_FragmentShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

void AX_FragmentShape::RebuildText(wxDC& dc)
{
    if (wxFont* font = OperatorFont(*this))
        dc.SetFont(*font);
    m_tagWidth = TextWidth(dc, m_operator) + kTagTextGap;
    if (!m_labelsShown)
        UpdateOperands();
    for (AX_PartitionRec& record : m_operands) {
        if (!record.label)
            continue;
        // Guards are measured in the font their labels show them in.
        if (wxShapeRegion* region = record.label->GetRegion(0); region && region->GetFont())
            dc.SetFont(*region->GetFont());
        wxString text = record.text;
        if (text.length() > static_cast<size_t>(GetMaxLabelLength()))
            WrapText(text, GetMaxLabelLength());
        bool changed = false;
        if (TextWidth(dc, text) > m_width) {
            text = text.Left(kShortenedLength) + " ...";
            record.shortened = true;
            changed = true;
        } else {
            if (record.shortened)
                changed = true;
            record.shortened = false;
            if (!changed)
                changed = static_cast<int>(TextWidth(dc, text) / 2.0) + 6 > record.offsetX;
        }
        record.label->ResetWidth();
        record.label->SetText(text);
        record.label->FormatText(dc, text, 0);
        if (changed)
            record.offsetX = TextWidth(dc, text) * 0.5 + 10.0;
    }
    UpdateLayout();
}

void AX_FragmentShape::UpdateLayout()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    ShapeCanvasDC dc(canvas);
    // Room for the operator tag and the first operand.
    const double minWidth = m_tagWidth + kTagMargin;
    const double minHeight = kTagHeight + 10.0;
    if (m_width < minWidth || m_height < minHeight) {
        m_width = std::max(m_width, minWidth);
        m_height = std::max(m_height, minHeight);
        SetAttachmentSize(m_width, m_height);
    }
    // Whatever the operator, never smaller than 30 x 20; each side is raised
    // to its own minimum only, so a narrow fragment keeps its height.
    const double smallestWidth = std::max(kSmallestWidth, m_tagWidth + kTagMargin);
    if (m_width < smallestWidth || m_height < kSmallestHeight) {
        m_width = std::max(m_width, smallestWidth);
        m_height = std::max(m_height, kSmallestHeight);
        SetAttachmentSize(m_width, m_height);
    }
    const int count = m_operands.GetCount();
    if (count < 1)
        return;
    double y = kFirstOperandY;
    const auto step = static_cast<int>((m_height - kFirstOperandY) / count);
    for (AX_PartitionRec& record : m_operands) {
        if (!record.label)
            continue;
        record.label->ResetWidth();
        record.label->FitToText();
        PlaceOperandLabel(dc, record.label->GetWidth(), record.label->GetHeight(), record, y);
        y += step;
    }
}

void AX_FragmentShape::PlaceOperandLabel(wxDC& dc, double labelWidth, double labelHeight,
                                         AX_PartitionRec& record, double y)
{
    AX_IconLabelShape* label = record.label;
    if (!label)
        return;
    label->SetMovable(true);
    label->SetSize(labelWidth, labelHeight, true);
    if (record.offsetUnset) {
        record.offsetX = labelWidth / 2.0 + 10.0;
        record.offsetY = y;
        record.offsetUnset = false;
    }
    label->Move(dc, GetX() - m_width / 2.0 + record.offsetX,
                GetY() - m_height / 2.0 + record.offsetY, true);
}

bool AX_FragmentShape::DropOperandLabel(AX_IconLabelShape* label, double x, double y)
{
    int index = -1;
    for (int i = 0; i < m_operands.GetCount(); ++i)
        if (label && m_operands[i].label == label)
            index = i;
    wxShapeCanvas* canvas = GetCanvas();
    IDiagramView* view = DiagramViewOf(this);
    AX_CommandProcessor* processor = view ? view->GetCommandProcessor() : nullptr;
    if (index < 0 || !canvas || !processor)
        return false;
    canvas->ReleaseGestureMouse();
    canvas->GetFeedbackLayer().Clear();
    const double offsetX = x - (GetX() - m_width / 2.0);
    const double offsetY = y - (GetY() - m_height / 2.0);
    const AX_PartitionRec& record = m_operands[index];
    if (!record.offsetUnset && offsetX == record.offsetX && offsetY == record.offsetY) {
        canvas->Refresh();
        return true;
    }
    // The live labels stay where they are until the command runs: the step
    // it records is the state before the drop.
    auto* copy = dynamic_cast<AX_FragmentShape*>(CreateNewCopy(true, true));
    if (!copy)
        return false;
    AX_PartitionRec& moved = copy->m_operands[index];
    moved.offsetX = offsetX;
    moved.offsetY = offsetY;
    moved.offsetUnset = false;
    processor->Submit(new AX_DiagramCommand("Move label", canvas->GetDiagram(),
                                            new AX_CommandState(kStateProperties, copy, this)));
    if (IDiagramDocument* document = DiagramDocumentOf(canvas))
        document->Refresh(false);
    canvas->Refresh();
    return true;
}

// --- size and drawing ---

void AX_FragmentShape::SetSize(double width, double height, bool)
{
    SetAttachmentSize(width, height);
    if (m_height > 0.0 && m_width > 0.0) {
        // The operands share the height, so their guards follow it. Across,
        // a guard keeps its distance from the left edge, as the user placed
        // it, unless the right edge comes closer: then it moves in with it.
        constexpr double kGuardMargin = 2.0;
        for (AX_PartitionRec& record : m_operands) {
            record.offsetY = record.offsetY * height / m_height;
            const double half = record.label ? record.label->GetWidth() / 2.0 : 0.0;
            record.offsetX = std::min(record.offsetX,
                                      std::max(width - half - kGuardMargin, half + kGuardMargin));
        }
    }
    m_width = width;
    m_height = height;
    UpdateLayout();
}

void AX_FragmentShape::MakeLabels(wxDC& dc)
{
    if (!m_labelsShown) {
        ShowLabels(true);
        if (m_labelsShown)
            Move(dc, GetX(), GetY(), true);
    }
}

void AX_FragmentShape::KeepDraggedLabelOffsets()
{
    // Where the user has dragged a label becomes its offset.
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    for (AX_PartitionRec& record : m_operands) {
        if (!record.label)
            continue;
        record.offsetX = record.label->GetX() - left;
        record.offsetY = record.label->GetY() - top;
    }
}

void AX_FragmentShape::SettleDrawing()
{
    if (!m_labelsShown) {
        ShapeCanvasDC dc(GetCanvas());
        MakeLabels(dc);
    }
    KeepDraggedLabelOffsets();
}

void AX_FragmentShape::OnDraw(wxDC& dc)
{
    MakeLabels(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    if (m_pen)
        dc.SetPen(*m_pen);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(oglRound(left), oglRound(top), oglRound(m_width),
                                oglRound(m_height), m_cornerRadius);
    else
        dc.DrawRectangle(oglRound(left), oglRound(top), oglRound(m_width), oglRound(m_height));
    // The tag: along its bottom, up the cut corner, up to the top edge.
    const wxPoint tag[4] = {
        wxPoint(oglRound(left), oglRound(top + kTagHeight)),
        wxPoint(oglRound(left + m_tagWidth), oglRound(top + kTagHeight)),
        wxPoint(oglRound(left + m_tagWidth + kTagSlant), oglRound(top + kTagHeight - kTagHeight / 3.0)),
        wxPoint(oglRound(left + m_tagWidth + kTagSlant), oglRound(top))};
    dc.DrawLines(4, tag);
    dc.DrawPoint(tag[3]);
    if (m_pen)
        dc.SetPen(*m_pen);
    KeepDraggedLabelOffsets();
}

void AX_FragmentShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_textColour.IsOk())
        dc.SetTextForeground(m_textColour);
    if (wxFont* font = OperatorFont(*this))
        dc.SetFont(*font);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    const double left = GetX() - m_width / 2.0;
    const double top = GetY() - m_height / 2.0;
    dc.DrawText(m_operator, oglRound(left + kOperatorLeft), oglRound(top + kOperatorTop));
    // The fragment's own region is never drawn: the guards are in the labels.
    for (AX_PartitionRec& record : m_operands)
        if (record.label)
            record.label->OnDrawContents(dc);
}

// --- leaving and coming back ---

void AX_FragmentShape::TakeLabelsOff()
{
    for (AX_PartitionRec& record : m_operands) {
        if (!record.label)
            continue;
        record.label->Show(false);
        if (wxShapeCanvas* canvas = record.label->GetCanvas())
            record.label->RemoveFromCanvas(canvas);
    }
}

void AX_FragmentShape::OnRemoved(int)
{
    TakeLabelsOff();
}

void AX_FragmentShape::OnBeginMoveTo(double, double)
{
    TakeLabelsOff();
}

void AX_FragmentShape::OnRestored(int)
{
    wxShapeCanvas* canvas = GetCanvas();
    wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
    wxShape* after = this;
    for (AX_PartitionRec& record : m_operands) {
        if (!record.label)
            continue;
        if (diagram && !diagram->ContainsShape(record.label))
            record.label->AddToCanvas(canvas, after);
        record.label->Show(true);
        after = record.label;
    }
}

// --- copies and records ---

void AX_FragmentShape::Copy(wxShape& copy)
{
    AX_BoxShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_FragmentShape);
    if (!target)
        return;
    target->m_operator = m_operator;
    target->m_operandsText = m_operandsText;
    target->m_tagWidth = m_tagWidth;
    // Labels belong to one shape only; the target makes its own.
    for (AX_PartitionRec& record : target->m_operands) {
        AX_IconLabelShape* label = record.label;
        record.label = nullptr;
        if (!label)
            continue;
        label->Show(false);
        if (wxShapeCanvas* canvas = label->GetCanvas())
            label->RemoveFromCanvas(canvas);
        delete label;
    }
    target->m_operands = m_operands;
    for (AX_PartitionRec& record : target->m_operands)
        record.label = nullptr;
    target->m_labelsShown = false;
}

bool AX_FragmentShape::IsEqual(const AX_BoxShape& other) const
{
    const auto* fragment = wxDynamicCast(&other, AX_FragmentShape);
    return fragment && AX_BoxShape::IsEqual(other) && m_operator == fragment->m_operator &&
           m_operandsText == fragment->m_operandsText;
}

void AX_FragmentShape::WriteLayout(MDiagramElement& record)
{
    AX_BoxShape::WriteLayout(record);
    record.SetTag("operator", m_operator);
    record.SetTag("operand", m_operandsText);
    record.RemoveTaggedValue("cgeom");
    AX_TagPacker geometry;
    for (int i = 0; i < m_operands.GetCount(); ++i) {
        const AX_PartitionRec& operand = m_operands[i];
        if (operand.offsetX != kDefaultOffsetX || operand.offsetY != kDefaultOffsetY)
            geometry.AddRealPair(PackedOffsetName(i), operand.offsetX, operand.offsetY);
    }
    const wxString packed = geometry.Serialize();
    if (!packed.empty())
        record.SetTag("cgeom", packed);
}

void AX_FragmentShape::ReadLayout(const MDiagramElement& record)
{
    AX_BoxShape::ReadLayout(record);
    wxString text;
    if (record.GetTag("operator", text))
        m_operator = text;
    if (record.GetTag("operand", text))
        m_operandsText = text;
    AX_TagPacker geometry;
    text.clear();
    if (record.GetTag("cgeom", text))
        geometry.Parse(text);
    // The records come from the operands text; each reads its own offset.
    // The writer leaves out an operand still at the default offset, so an
    // absent entry says nothing about the operands after it.
    ShowLabels(false);
    m_operands.Empty();
    UpdateOperands();
    for (int i = 0; i < m_operands.GetCount(); ++i) {
        AX_PartitionRec& operand = m_operands[i];
        operand.offsetX = kDefaultOffsetX;
        operand.offsetY = kDefaultOffsetY;
        operand.offsetUnset = !geometry.GetRealPair(PackedOffsetName(i), operand.offsetX,
                                                    operand.offsetY);
        operand.shortened = false;
    }
}
