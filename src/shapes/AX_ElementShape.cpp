/*
 * Holds the common behaviour of boxed diagram shapes: it turns a model element into texts, sizes
 * the box around them, draws it, and saves and restores its look. RebuildText is the main path: it
 * collects one text per region, formats them and then calls LayoutCompartments, which measures the
 * regions, sets the size and stores each region's share of the height for the drawing to use. In
 * icon mode the name moves out into a label shape that this shape owns, as it owns the constraint
 * label. Ports and inner shapes are merely referred to, yet they are drawn, moved and measured
 * along with it. Derived shapes replace single steps and reuse the protected building blocks.
 */
#include "shapes/AX_ElementShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MElement.h"
#include "model/MPackage.h"
#include "model/MTextUtil.h"
#include "platform/Clock.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ElementShape, AX_MShape);

namespace {

// Symbol kinds whose name text is underlined as an instance.
constexpr int kObjectKind = 6;
constexpr int kComponentKind = 14;
constexpr int kNodeKind = 18;
constexpr int kArtifactKind = 40;
constexpr int kUseCaseKind = 2;
constexpr int kCollaborationKind = 19;
constexpr int kActivityKind = 24;
constexpr int kStateKind = 11;

// Kinds whose keyword line shows even without a stereotype (their shapes
// supply the keyword).
constexpr int kKeywordKinds[] = {kComponentKind, kArtifactKind};

// Room around a template element's texts for the template box strip.
constexpr double kTemplateStrip = 10.0;

// One switch for all shapes together. RebuildText still formats the texts while it is set but
// skips the layout, so sizes stay as they were until a later layout.
bool g_layoutSuppressed = false;

// The Control key bit of the mouse handlers' key state.
constexpr int kControlKey = 2;

constexpr double kLabelWidth = 50.0;
constexpr double kLabelHeight = 20.0;
constexpr double kNameLabelGap = 2.0;

// The flags written to "flags" in this order, with their defaults.
struct FlagEntry
{
    const char* key;
    bool AX_ElementShape::*member;
    bool defaultValue;
};

// Copy, IsEqual, WriteLayout and ReadLayout walk this table, so a flag added here is copied,
// compared, saved and read. The first entry has to stay m_lockInner: WriteLayout writes it by
// hand, then autosize, and starts its loop at index 1.
constexpr FlagEntry kFlags[] = {
    {"lockinner", &AX_ElementShape::m_lockInner, false},
    {"attrvisi", &AX_ElementShape::m_attributesVisible, true},
    {"opervisi", &AX_ElementShape::m_operationsVisible, true},
    {"extrvisi", &AX_ElementShape::m_extraVisible, false},
    {"tagvvisi", &AX_ElementShape::m_taggedValuesVisible, true},
    {"sigtvisi", &AX_ElementShape::m_signaturesVisible, true},
    {"nonpvisi", &AX_ElementShape::m_nonPublicVisible, true},
    {"inhevisi", &AX_ElementShape::m_inheritedVisible, false},
    {"innnvisi", &AX_ElementShape::m_innerNameVisible, true},
    {"fromvisi", &AX_ElementShape::m_fromVisible, true},
};

wxString BoolText(bool value)
{
    return value ? "true" : "false";
}

// Only the value "true" counts as set; an absent key leaves the flag alone.
void ReadFlag(const AX_TagPacker& packer, const char* key, bool& flag)
{
    wxString text;
    if (packer.GetString(key, text))
        flag = text == "true";
}

// Falls back on the given font both when there are no settings and when the settings have no such
// font. The result can still be null if the fallback is, which ApplyStyle tests for.
wxFont* SettingsFont(AX_Settings::FontIndex index, wxFont* fallback)
{
    AX_Settings* settings = AX_Settings::Current();
    wxFont* font = settings ? settings->GetFont(index) : nullptr;
    return font ? font : fallback;
}

// Grows the box (left, top, right, bottom) to hold the other one.
void Include(double box[4], double left, double top, double right, double bottom)
{
    box[0] = std::min(box[0], left);
    box[1] = std::min(box[1], top);
    box[2] = std::max(box[2], right);
    box[3] = std::max(box[3], bottom);
}

} // namespace

AX_ElementShape::AX_ElementShape() : AX_ElementShape(0, 60.0, 40.0) {}

// While this constructor runs, virtual calls stop at this class, so the style fetched here is not
// that of a derived class. Derived constructors therefore set their style again, for example
// through StartAsKeywordBox.
AX_ElementShape::AX_ElementShape(int symbolKind, double width, double height)
    : m_symbolKind(symbolKind), m_style(GetClassStyle())
{
    m_width = width;
    m_height = height;
    SetDefaultRegionSize();
    Init();
}

// The labels belong to this shape and are deleted with it. The ports do not: the list is just
// emptied.
AX_ElementShape::~AX_ElementShape()
{
    DeleteNameLabel();
    DeleteTagLabel();
    m_ports.clear();
}

// Builds the fixed set of text regions from scratch, then sets size and style. The regions must
// exist before ApplyStyle, which hands out fonts and colours to them, and before the layout, which
// does nothing without them.
void AX_ElementShape::Init()
{
    ClearRegions();
    for (int index = 0; index < kRegionCount; ++index) {
        auto* region = new wxShapeRegion;
        region->SetSize(300.0, 30.0);
        region->SetPosition(0.0, 0.0);
        // Templates, attributes, operations and the extra text size to their
        // contents; keyword, name, origin and tagged values are also centred.
        const bool centred = index >= 1 && index <= 4;
        region->SetFormatMode(centred ? 7 : 4);
        AddRegion(region);
    }
    SetSize(10.0, 10.0, true);
    SetStyle(AX_ClassStyle<AX_ElementShape>::GetClassStyle());
    m_style.SetCustom(false);
    ApplyStyle(m_style);
    NameRegions();
    LayoutCompartments();
    CalculateSize();
    SetAttachmentMode(0);
    SetBranchStyle(1);
    SetSpaceAttachments(true);
    SetCentreResize(false);
}

wxString AX_ElementShape::GetSymbolKindName() const
{
    return AX_SymbolTable::GetKindName(m_symbolKind);
}

// --- drawing and geometry ---

void AX_ElementShape::OnDraw(wxDC& dc)
{
    // A shape switched to icon mode by ReadLayout has no label yet; the first drawing makes it.
    // SetIconMode may also turn the icon mode off again.
    if (m_iconMode && !m_nameLabel)
        SetIconMode(true);
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    MElement* element = LookUpElement();
    // An active element gets an outline 2 thick in the colour and style of the shape's own pen.
    // That pen is put back below, before the stereotype mark is drawn.
    const bool thick = element && element->m_isActive && m_pen;
    if (thick)
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 2, m_pen->GetStyle()));

    const double left = std::round(GetX() - m_width / 2.0);
    const double top = std::round(GetY() - m_height / 2.0);
    const double width = std::round(m_width);
    const double height = std::round(m_height);
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(wxCoord(left), wxCoord(top), wxCoord(width), wxCoord(height),
                                m_cornerRadius);
    else
        dc.DrawRectangle(wxCoord(left), wxCoord(top), wxCoord(width), wxCoord(height));

    if (thick)
        dc.SetPen(*m_pen);
    AX_ExtensionHandler::DrawStereotypeMark(dc, left + width, top, m_keyword, element);
    DrawHighlight(dc);
}

// The label can be dragged on its own, so its place is the truth and the offset is read back from
// it. The offset runs from the shape's upper right corner to the label's centre: a shape of 60 by
// 40 centred on 100,100 with its label at 106,48 gives -24 and -32. PlaceTagLabel adds the same
// corner again.
void AX_ElementShape::TakeTagOffsetFromLabel()
{
    if (m_tagLabel) {
        m_tagOffsetX = m_tagLabel->GetX() - (GetX() + m_width / 2.0);
        m_tagOffsetY = m_tagLabel->GetY() - (GetY() - m_height / 2.0);
    }
}

// Reads the tag offset back first, highlighted or not, which is why shapes that draw themselves
// still end their drawing here. The frame goes to a canvas dc of its own rather than to the one
// passed in, and follows the outline of the kind: oval, rounded or square.
void AX_ElementShape::DrawHighlight(wxDC& dc)
{
    TakeTagOffsetFromLabel();
    if (!IsHighlighted() || !GetCanvas())
        return;
    ShapeCanvasDC canvasDC(GetCanvas());
    canvasDC.SetPen(*wxThePenList->FindOrCreatePen(*wxBLUE, 3, wxPENSTYLE_SOLID));
    canvasDC.SetBrush(*wxTRANSPARENT_BRUSH);
    const auto left = wxCoord(GetX() - m_width / 2.0);
    const auto top = wxCoord(GetY() - m_height / 2.0);
    const auto width = wxCoord(m_width);
    const auto height = wxCoord(m_height);
    if (m_symbolKind == kUseCaseKind || m_symbolKind == kCollaborationKind)
        canvasDC.DrawEllipse(left, top, width, height);
    else if (m_symbolKind == kActivityKind || m_symbolKind == kStateKind)
        canvasDC.DrawRoundedRectangle(left, top, width, height, 11.0);
    else
        canvasDC.DrawRectangle(left, top, width, height);
    (void)dc;
}

// Redraws the whole canvas, then frames this shape and waits 40 milliseconds with the frame in
// view. The wait blocks the calling thread. Without a canvas it does nothing.
void AX_ElementShape::Flash()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    ShapeCanvasDC dc(canvas);
    dc.Clear();
    canvas->Redraw(dc);
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(*wxThePenList->FindOrCreatePen(*wxCYAN, 4, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxCoord(GetX() - m_width / 2.0), wxCoord(GetY() - m_height / 2.0),
                     wxCoord(m_width), wxCoord(m_height));
    Clock::SleepMilliseconds(40);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void AX_ElementShape::OnRightClick(double x, double y, int keys, int attachment)
{
    if (keys & kControlKey)
        return;
    AX_MShape::OnRightClick(x, y, keys, attachment);
}

void AX_ElementShape::OnMoveLinks(wxDC& dc, bool reroute)
{
    AX_MShape::OnMoveLinks(dc, reroute);
    // Lines at a port, or at an entry or exit point on the border, hang on those shapes and not on
    // this one, so the base call does not reach them and they are passed the event here.
    for (wxShape* port : m_ports)
        port->GetEventHandler()->OnMoveLinks(dc, reroute);
    for (wxShape* inner : m_innerShapes)
        if (const auto* state = dynamic_cast<const AX_StateShape*>(inner);
            state && state->IsBorderPoint())
            inner->GetEventHandler()->OnMoveLinks(dc, reroute);
}

// Takes the labels off the canvas without deleting them, so that OnRestored can put the same
// labels back. The name label is considered just in icon mode.
void AX_ElementShape::TakeLabelsOff()
{
    for (AX_IconLabelShape* label : {m_iconMode ? m_nameLabel : nullptr, m_tagLabel}) {
        if (!label)
            continue;
        label->Show(false);
        if (wxShapeCanvas* canvas = label->GetCanvas())
            label->RemoveFromCanvas(canvas);
    }
}

void AX_ElementShape::OnRemoved(int reason)
{
    (void)reason;
    TakeLabelsOff();
}

void AX_ElementShape::OnBeginMoveTo(double x, double y)
{
    (void)x;
    (void)y;
    TakeLabelsOff();
    // The list is kept aside because the ports may be unlinked while the shape changes places.
    // OnEndMoveFrom brings it back.
    m_portsInExchange = m_ports;
}

void AX_ElementShape::OnEndMoveFrom(double x, double y)
{
    (void)x;
    (void)y;
    // The saved list is used just when the current one is empty; ports that are still linked, or
    // were linked anew, win. The ports are then placed on the border at its new position.
    if (m_ports.empty())
        m_ports.swap(m_portsInExchange);
    m_portsInExchange.clear();
    PlacePorts();
}

void AX_ElementShape::OnRestored(int reason)
{
    (void)reason;
    for (AX_IconLabelShape* label : {m_nameLabel, m_tagLabel}) {
        if (!label)
            continue;
        // A removed label keeps its canvas pointer, so look in the diagram.
        wxShapeCanvas* canvas = GetCanvas();
        wxDiagram* diagram = canvas ? canvas->GetDiagram() : nullptr;
        if (diagram) {
            if (!diagram->ContainsShape(label))
                PutOnCanvas(label);
        }
        label->Show(true);
    }
}

void AX_ElementShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

namespace {

// How deep containers nest before a container's extent stops being worked
// out (a chain that loops back would never end).
constexpr int kDeepestNesting = 64;
// Counts how many GetDrawnExtent calls are nested in one another at the moment. It has to be back
// at 0 when the outermost call returns.
int g_extentDepth = 0;

// The highlight frame's pen, beyond the outline.
constexpr double kHighlightReach = 2.0;

} // namespace

// Tests the formatted lines against the width less both margins and adds up their heights with 2
// between lines: three lines of 14 need 48. A line whose extent was not kept counts as not
// fitting, so the caller takes the cautious answer.
bool AX_ElementShape::TextsFit()
{
    const double width = m_width - 2.0 * kTextMargin;
    double height = 0.0;
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        if (!IsRegionVisible(index))
            continue;
        for (const wxShapeTextLine& line : GetRegion(index)->GetFormattedText()) {
            wxCoord w = 0;
            wxCoord h = 0;
            if (!line.GetKeptExtent(&w, &h))
                return false;
            if (w > width)
                return false;
            height += h + 2.0;
        }
    }
    return height <= m_height;
}

// Asks for memory ahead of GetDrawnExtent and changes nothing. Step 0 fetches the fields and step
// 1 what the two lists point to, so step 1 pays off once step 0 has arrived. The byte counts span
// several neighbouring fields and depend on the order in which they are declared.
void AX_ElementShape::PrefetchDrawnExtent(int step) const
{
    AX_MShape::PrefetchDrawnExtent(step);
    // The size, the container named (the paint asks it of every node), the
    // inner shapes, the labels and the ports.
    if (step == 0) {
        oglPrefetch(&m_containerId, sizeof(m_containerId) + sizeof(m_innerShapes) + 2 * sizeof(double));
        oglPrefetch(&m_nameLabel, 2 * sizeof(m_nameLabel) + sizeof(m_ports));
    } else if (step == 1) {
        oglPrefetch(m_innerShapes.data());
        oglPrefetch(m_ports.data());
    }
}

// Joins the shape's own extent with those of its labels, inner shapes and ports and of the lines
// at them, which is what ShowAttached draws along with it. Where the extent cannot be told the
// answer is unbounded, never a guess that is too small.
ShapeExtent AX_ElementShape::GetDrawnExtent()
{
    // An icon whose name label is still to be made makes it when drawn;
    // where the label will stand is not known yet.
    if ((m_iconMode && !m_nameLabel) || g_extentDepth > kDeepestNesting)
        return ShapeExtent::Unbounded();
    // Texts that do not fit a shape of fixed size run beyond it.
    if (!m_autosize && !m_iconMode && !TextsFit())
        return ShapeExtent::Unbounded();
    ShapeExtent extent = AX_MShape::GetDrawnExtent();
    if (IsHighlighted())
        extent.Inflate(kHighlightReach);
    // The counter has to go down again on every way out, so there must be no return between here
    // and the decrement.
    ++g_extentDepth;
    for (AX_IconLabelShape* label : {m_nameLabel, m_tagLabel})
        if (label)
            extent.Include(label->GetDrawnExtent());
    for (const std::vector<wxShape*>* attached : {&m_innerShapes, &m_ports})
        for (wxShape* shape : *attached) {
            if (!shape)
                continue;
            extent.Include(shape->GetDrawnExtent());
            for (wxLineShape* line : shape->GetLines())
                extent.Include(line->GetDrawnExtent());
        }
    --g_extentDepth;
    return extent;
}

// Makes the changes of state that OnDraw would make, the late name label and the tag offset,
// without painting.
void AX_ElementShape::SettleDrawing()
{
    if (m_iconMode && !m_nameLabel)
        SetIconMode(true);
    TakeTagOffsetFromLabel();
}

// Sums up what the drawing depends on, so that an equal value stands for an equal look. Whatever
// OnDraw comes to read in future has to be added here as well. The labels are part of it, so
// making or deleting one changes the value.
std::uint64_t AX_ElementShape::GetLookDigest()
{
    // What the drawing reads of the element besides the texts.
    ShapeLookDigest digest(AX_MShape::GetLookDigest());
    const MElement* element = LookUpElement();
    digest.Add(element);
    if (element) {
        digest.Add(element->m_isActive);
        digest.Add(element->m_isAbstract);
        digest.Add(element->m_isTemplate);
        digest.AddText(element->m_stereotype);
    }
    for (bool flag : {m_iconMode, m_compartmentsSuppressed, m_found})
        digest.Add(flag);
    digest.AddText(m_keyword);
    digest.Add(m_cornerRadius);
    digest.Add(m_nameLabel);
    digest.Add(m_tagLabel);
    return digest.Value();
}

bool AX_ElementShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                        double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    // A template's box stands back from the top and right edges to leave a strip for the parameter
    // box. A line end on the top edge beside that box is moved down 9, and one on the right edge
    // below it is moved left 9. For a shape 100 wide with its corner at 0,0 and a parameter box 30
    // wide, an end at 20,0 becomes 20,9.
    if (IsTemplateElement()) {
        const double left = GetX() - m_width / 2.0;
        const double top = GetY() - m_height / 2.0;
        double boxWidth = 0.0;
        double boxHeight = 0.0;
        GetTemplateBoxSize(&boxWidth, &boxHeight);
        if (top + kTemplateStrip > *y3 && left + m_width - boxWidth > *x3)
            *y3 += 9.0;
        if (left + m_width - kTemplateStrip < *x3 && top + boxHeight < *y3)
            *x3 -= 9.0;
    }
    return true;
}

// The given size is a starting point rather than a promise: the layout may grow or shrink it
// again, and the fit afterwards widens it to hold the inner shapes.
void AX_ElementShape::SetSize(double width, double height, bool recursive)
{
    (void)recursive;
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    LayoutCompartments();
    FitToInnerShapes();
}

void AX_ElementShape::GetDefaultSize(double* width, double* height) const
{
    *width = m_width;
    *height = m_height;
    if (!m_iconMode)
        return;
    const MElement* element = LookUpElement();
    double iconWidth = 0.0;
    double iconHeight = 0.0;
    AX_ExtensionHandler::GetIconSize(GetSymbolKindName(),
                                     element ? wxString(element->m_stereotype) : wxString(),
                                     &iconWidth, &iconHeight);
    // An icon without a size of its own leaves the current size standing.
    if (iconWidth > 0.0 && iconHeight > 0.0) {
        *width = iconWidth;
        *height = iconHeight;
    }
}

// The floor that TakeLayoutSize and FitToInnerShapes apply. Shapes with another smallest size
// override it.
void AX_ElementShape::GetMinSize(double* width, double* height) const
{
    *width = 60.0;
    *height = 40.0;
}

// The labels show the selection frame together with the shape. On deselecting they are also erased
// from the dc, if there is one, to get rid of the frame already painted.
void AX_ElementShape::Select(bool select, wxDC* dc)
{
    AX_MShape::Select(select, dc);
    for (AX_IconLabelShape* label : {m_nameLabel, m_tagLabel}) {
        if (!label)
            continue;
        label->SetFramed(select);
        if (!select && dc)
            label->Erase(*dc);
    }
}

// --- labels ---

void AX_ElementShape::PutOnCanvas(AX_IconLabelShape* label)
{
    if (wxShapeCanvas* canvas = GetCanvas())
        canvas->AddShape(label, this);
}

// The label leaves its canvas before it is deleted, so that no pointer to a dead shape stays in
// the diagram. The label's own canvas is asked, not this shape's.
void AX_ElementShape::DeleteNameLabel()
{
    if (!m_nameLabel)
        return;
    if (wxShapeCanvas* canvas = m_nameLabel->GetCanvas())
        m_nameLabel->RemoveFromCanvas(canvas);
    delete m_nameLabel;
    m_nameLabel = nullptr;
}

void AX_ElementShape::DeleteTagLabel()
{
    if (!m_tagLabel)
        return;
    if (wxShapeCanvas* canvas = m_tagLabel->GetCanvas()) {
        // A selected label is deselected while it is still on its canvas, before it is removed and
        // deleted.
        if (m_tagLabel->Selected()) {
            ShapeCanvasDC dc(canvas);
            m_tagLabel->Select(false, &dc);
        }
        m_tagLabel->RemoveFromCanvas(canvas);
    }
    delete m_tagLabel;
    m_tagLabel = nullptr;
}

// Switching on has three outcomes. A shape with ports stays as it is; a kind and stereotype
// without an icon get their lower compartments suppressed instead; otherwise the label is made and
// filled. Callers therefore look at m_nameLabel or m_iconMode afterwards and do not assume
// success. Switching off deletes the label and brings the compartments back.
void AX_ElementShape::SetIconMode(bool iconMode)
{
    if (!iconMode) {
        m_iconMode = false;
        DeleteNameLabel();
        m_compartmentsSuppressed = false;
        return;
    }
    if (!m_ports.empty())
        return;
    SetSize(10.0, 10.0, true);
    MElement* element = LookUpElement();
    const wxString stereotype = element ? element->m_stereotype : wxString();
    if (!AX_ExtensionHandler::CanDrawAsIcon(GetSymbolKindName(), stereotype)) {
        m_iconMode = false;
        DeleteNameLabel();
        m_compartmentsSuppressed = true;
        return;
    }
    m_iconMode = true;
    if (!m_nameLabel) {
        m_nameLabel = new AX_IconLabelShape(this, true, kLabelWidth, kLabelHeight);
        // The name may be pulled away from the icon, with CTRL held.
        m_nameLabel->SetMovable(true);
        m_nameLabel->ApplyStyle(m_style);
        PutOnCanvas(m_nameLabel);
    }
    ShapeCanvasDC dc(GetCanvas());
    // The label has to exist before this, because the rebuild writes the name into it and the
    // layout then places it.
    RebuildText(dc);
    ApplyStyle(m_style);
    m_nameLabel->Show(true);
}

// RebuildText calls this when a constraint shows, and this calls RebuildText in turn. The circle
// ends in the second round, as m_tagLabel is set by then. That inner rebuild may delete the label
// again, hence the test before it is shown.
void AX_ElementShape::SetTagLabel(bool show)
{
    if (!show) {
        DeleteTagLabel();
        return;
    }
    if (!m_tagLabel) {
        m_tagLabel = new AX_IconLabelShape(this, false, kLabelWidth, kLabelHeight);
        m_tagLabel->ApplyStyle(m_style);
        PutOnCanvas(m_tagLabel);
        ShapeCanvasDC dc(GetCanvas());
        // The rebuild takes the label away again when no constraint shows.
        RebuildText(dc);
        ApplyStyle(m_style);
        if (m_tagLabel)
            m_tagLabel->Show(true);
    }
}

// Centres the label under the shape with a gap of 2. Positions are centres: a shape 40 high at y
// 100 puts a label 20 high at 100 + 20 + 10 + 2 = 132.
void AX_ElementShape::PlaceNameLabel(wxDC& dc, double width, double height)
{
    if (!m_nameLabel)
        return;
    m_nameLabel->Erase(dc);
    m_nameLabel->SetSize(width, height);
    m_nameLabel->Move(dc, GetX(), GetY() + m_height / 2.0 + height / 2.0 + kNameLabelGap);
}

void AX_ElementShape::PlaceTagLabel(wxDC& dc, double width, double height)
{
    if (!m_tagLabel)
        return;
    m_tagLabel->SetMovable(true);
    m_tagLabel->SetSize(width, height);
    // The first placing picks the spot: for a label of 50 by 20 the offsets are -49 and -22, so
    // its right edge ends 24 left of the shape's right edge and its bottom 12 above the shape's
    // top. From then on the offsets are kept, wherever the user drags the label.
    if (m_tagOffsetUnset) {
        m_tagOffsetX = -(width / 2.0 + 24.0);
        m_tagOffsetY = -(height / 2.0 + 12.0);
        m_tagOffsetUnset = false;
    }
    m_tagLabel->Move(dc, GetX() + m_width / 2.0 + m_tagOffsetX,
                     GetY() - m_height / 2.0 + m_tagOffsetY);
}

// --- style ---

void AX_ElementShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    wxFont* font = style.GetFont();
    // Objects are underlined in any case; components, nodes and artifacts just when the shape is
    // marked as an instance.
    const bool underlined =
        m_symbolKind == kObjectKind ||
        (m_instance && (m_symbolKind == kComponentKind || m_symbolKind == kNodeKind ||
                        m_symbolKind == kArtifactKind));
    for (int index = 0; index < GetNumberOfTextRegions(); ++index) {
        wxShapeRegion* region = m_regions[index].get();
        wxFont* regionFont = font;
        // The name is bold and the origin and tagged values are small, with fonts from the
        // settings where there are any; the other regions take the style's font.
        if (index == kNameRegion)
            regionFont = SettingsFont(
                underlined ? AX_Settings::kBoldUnderlinedFont : AX_Settings::kBoldFont, font);
        else if (index == kFromRegion || index == kTaggedValuesRegion)
            regionFont = SettingsFont(AX_Settings::kSmallFont, font);
        if (regionFont)
            region->SetFont(regionFont);
        region->SetColour(style.GetTextColour());
        region->SetActualPen(style.GetPen());
    }
    if (m_nameLabel)
        m_nameLabel->ApplyStyle(style);
}

// An empty text means the class colour, and SetFillColourText reads it that way.
wxString AX_ElementShape::GetFillColourText() const
{
    if (!m_style.IsCustom())
        return wxString();
    return AX_Settings::FormatColour(m_style.GetFillColour());
}

// An empty text or the class's own colour puts the whole class style back, not just the fill, so
// the shape counts as not customized and WriteLayout stores no colour. Text that cannot be parsed
// is given the class colour as its fallback.
void AX_ElementShape::SetFillColourText(const wxString& text)
{
    const wxString classText = AX_Settings::FormatColour(GetClassStyle().GetFillColour());
    if (!text.empty() && text != classText) {
        m_style.SetFillColour(AX_Settings::ParseColour(text, GetClassStyle().GetFillColour()));
        m_style.SetCustom(true);
    } else {
        m_style = GetClassStyle();
        m_style.SetCustom(false);
    }
}

// --- ports ---

void AX_ElementShape::AddPort(wxShape* port)
{
    if (std::find(m_ports.begin(), m_ports.end(), port) == m_ports.end())
        m_ports.push_back(port);
}

// Forgets the port without deleting it. A port that is not in the list changes nothing.
void AX_ElementShape::RemovePort(wxShape* port)
{
    m_ports.erase(std::remove(m_ports.begin(), m_ports.end(), port), m_ports.end());
}

// --- copy and equality ---

void AX_ElementShape::Copy(wxShape& copy)
{
    // The user may have dragged the label since the offset was last read, so it is refreshed
    // before the offset is copied.
    TakeTagOffsetFromLabel();
    AX_MShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_ElementShape);
    if (!target)
        return;
    target->m_symbolKind = m_symbolKind;
    target->m_iconMode = m_iconMode;
    target->m_compartmentsSuppressed = m_compartmentsSuppressed;
    for (const FlagEntry& flag : kFlags)
        target->*flag.member = this->*flag.member;
    target->m_iconModeOption = m_iconModeOption;
    target->m_treeSelection = m_treeSelection;
    target->m_extraHeight = m_extraHeight;
    target->m_noTaggedValues = m_noTaggedValues;
    target->m_name = m_name;
    target->m_tagOffsetUnset = m_tagOffsetUnset;
    target->m_tagOffsetX = m_tagOffsetX;
    target->m_tagOffsetY = m_tagOffsetY;
    target->m_style = m_style;
    target->m_instance = m_instance;
    // Labels belong to one shape only; the copy makes its own when needed.
    target->DeleteNameLabel();
    target->DeleteTagLabel();
    // The ports belong with the original. The copy finds its own through CollectPorts, by its own
    // id.
    target->m_ports.clear();
}

// Compares kind, mode, flags, style and the instance mark. The shown name and the place of the
// constraint label are left out, so shapes that differ in these alone still count as equal.
bool AX_ElementShape::IsEqual(const AX_MShape& other) const
{
    const auto* shape = wxDynamicCast(&other, AX_ElementShape);
    if (!shape || !AX_MShape::IsEqual(other))
        return false;
    for (const FlagEntry& flag : kFlags)
        if (this->*flag.member != shape->*flag.member)
            return false;
    return m_symbolKind == shape->m_symbolKind && m_iconMode == shape->m_iconMode &&
           m_compartmentsSuppressed == shape->m_compartmentsSuppressed &&
           m_style == shape->m_style && m_instance == shape->m_instance;
}

// --- layout record ---

void AX_ElementShape::WriteLayout(MDiagramElement& record)
{
    TakeTagOffsetFromLabel();
    AX_MShape::WriteLayout(record);
    MElement* element = GetMetaElement();
    record.SetTag("name", element->GetName());
    record.SetName(element->GetName(), true);
    record.m_symbolKind = m_symbolKind;

    AX_TagPacker flags;
    // Icon mode and suppressed compartments share one flag. ReadLayout tells them apart again by
    // asking whether the element can be drawn as an icon.
    if (m_iconMode || m_compartmentsSuppressed)
        flags.Add("iconmode", "true");
    auto addFlag = [&flags](const char* key, bool value, bool defaultValue) {
        if (value != defaultValue)
            flags.Add(key, BoolText(value));
    };
    // Flags at their default are left out, so a shape with all defaults has no flags tag, while
    // one that differs just in autosize writes that single key. The order of the keys is part of
    // the stored text.
    addFlag(kFlags[0].key, m_lockInner, false);
    addFlag("autosize", m_autosize, true);
    for (size_t index = 1; index < std::size(kFlags); ++index)
        addFlag(kFlags[index].key, this->*kFlags[index].member, kFlags[index].defaultValue);
    record.SetTagOrRemove("flags", flags.GetCount() ? flags.Serialize() : wxString());

    // The old geometry goes first: a shape back at its default offset and class colour writes
    // none, and must not keep the former one.
    record.RemoveTaggedValue("cgeom");
    AX_TagPacker geometry;
    if (m_tagOffsetX != kDefaultTagOffset || m_tagOffsetY != kDefaultTagOffset)
        geometry.AddRealPair("offset", m_tagOffsetX, m_tagOffsetY);
    if (m_style.IsCustom())
        geometry.Add("fill", GetFillColourText());
    if (geometry.GetCount())
        record.SetTag("cgeom", geometry.Serialize());

    if (m_instance)
        record.SetTagBool("instance", true);
    else
        record.RemoveTaggedValue("instance");

    if (GetCanvas()) {
        ShapeCanvasDC dc(GetCanvas());
        RebuildText(dc);
    }
}

void AX_ElementShape::ReadLayout(const MDiagramElement& record)
{
    AX_MShape::ReadLayout(record);
    // The file reader knows the kind of only some view codes and gives 0 for
    // the others (collaborations, parts, ...); such a shape keeps the kind its
    // class gave it, or a reopened oval would end its lines on its bounding box.
    if (record.m_symbolKind != 0)
        m_symbolKind = record.m_symbolKind;
    wxString name;
    if (record.GetTag("name", name))
        m_name = name;

    AX_TagPacker flags;
    wxString text;
    if (record.GetTag("flags", text))
        flags.Parse(text);
    // An absent key leaves its flag as it is. Icon mode is cleared beforehand so that absence
    // means off, while the other flags keep the values they had, normally those of the
    // constructor.
    m_iconMode = false;
    ReadFlag(flags, "autosize", m_autosize);
    ReadFlag(flags, "iconmode", m_iconMode);
    for (const FlagEntry& flag : kFlags)
        ReadFlag(flags, flag.key, this->*flag.member);

    AX_TagPacker geometry;
    text.clear();
    if (record.GetTag("cgeom", text))
        geometry.Parse(text);
    m_tagOffsetX = kDefaultTagOffset;
    m_tagOffsetY = kDefaultTagOffset;
    geometry.GetRealPair("offset", m_tagOffsetX, m_tagOffsetY);
    // The offsets now come from the record or its defaults, so PlaceTagLabel must not work out a
    // first position over them.
    m_tagOffsetUnset = false;
    // Back to the class style before the fill is read, or a colour set earlier would survive a
    // record that has none.
    SetStyle(GetClassStyle());
    m_style.SetCustom(false);
    wxString fill;
    if (geometry.GetString("fill", fill) && !fill.empty())
        SetFillColourText(fill);

    bool instance = false;
    if (record.GetTagBool("instance", instance))
        m_instance = instance;
    ApplyStyle(GetStyle());

    // Just the mode is decided here. The name label follows with the first drawing or with
    // SettleDrawing.
    if (m_iconMode) {
        MElement* element = LookUpElement();
        const wxString stereotype = element ? element->m_stereotype : wxString();
        if (!AX_ExtensionHandler::CanDrawAsIcon(GetSymbolKindName(), stereotype)) {
            m_iconMode = false;
            m_compartmentsSuppressed = true;
        }
    }
}

// --- texts and compartments ---

bool AX_ElementShape::IsLayoutSuppressed()
{
    return g_layoutSuppressed;
}

AX_ElementShape::SuppressLayout::SuppressLayout() : m_old(g_layoutSuppressed)
{
    g_layoutSuppressed = true;
}

AX_ElementShape::SuppressLayout::~SuppressLayout()
{
    // Restoring the earlier value instead of false lets such guards nest: the inner one ending
    // does not switch the layout on under the outer one.
    g_layoutSuppressed = m_old;
}

// The text getters read through this, so they can do without a null test when the element is
// missing.
MElement* AX_ElementShape::ShownElement() const
{
    MElement* element = LookUpElement();
    return element ? element : PlaceholderElement();
}

bool AX_ElementShape::IsTemplateElement() const
{
    const MElement* element = LookUpElement();
    return element && element->m_isTemplate;
}

bool AX_ElementShape::IsCompactDisplay() const
{
    const IDiagramDocument* document = DiagramDocumentOf(GetCanvas());
    return document && document->IsCompact();
}

// A shape inside a container counts as local without further checks. Otherwise the element and the
// diagram must share the owner package or the owner. If either is missing the answer is false, and
// the origin line can show.
bool AX_ElementShape::IsLocalToDiagram() const
{
    if (!m_containerId.empty())
        return true;
    const IDiagramDocument* document = DiagramDocumentOf(GetCanvas());
    const MDiagram* diagram = document ? document->GetDiagramElement() : nullptr;
    const MElement* element = LookUpElement();
    if (!diagram || !element)
        return false;
    return diagram->GetOwnerPackageUuid() == element->GetOwnerPackageUuid() ||
           diagram->GetOwnerUuid() == element->GetOwnerUuid();
}

bool AX_ElementShape::IsRegionVisible(int region) const
{
    if (region < 0 || region >= kRegionCount)
        return false;
    // The order of the tests matters. In icon mode with its label the name alone is visible,
    // whatever the flags say. Suppression then hides the tagged values and the regions after them
    // before the single flags are asked.
    if (m_iconMode && m_nameLabel)
        return region == kNameRegion;
    if (m_compartmentsSuppressed && region >= kTaggedValuesRegion)
        return false;
    switch (region) {
    case kTemplateRegion:
        return IsTemplateElement();
    case kKeywordRegion: {
        const MElement* element = LookUpElement();
        return (element && !element->m_stereotype.empty()) ||
               std::find(std::begin(kKeywordKinds), std::end(kKeywordKinds), m_symbolKind) !=
                   std::end(kKeywordKinds);
    }
    case kFromRegion:
        return !IsLocalToDiagram();
    case kTaggedValuesRegion:
        return m_taggedValuesVisible && !m_noTaggedValues && !IsCompactDisplay();
    case kExtraRegion:
        return m_extraVisible;
    default:
        return true;
    }
}

// Leaves the text empty when the origin is switched off or the element is local. Otherwise the
// owner's qualified name is shown, or its plain name if the element carries the vi_nqualfrom
// constraint. A package without a name becomes the word root.
void AX_ElementShape::GetFromText(wxString& text, bool compact)
{
    (void)compact;
    text.clear();
    if (!m_fromVisible || IsLocalToDiagram())
        return;
    // Texts of fixed words made once: a diagram's rebuild asks for this of
    // every shape.
    static const wxString metaPackage("CC");
    static const wxString unqualifiedKey("vi_nqualfrom");
    static const wxString rootPackage("root");
    static const wxString opening("[from ");
    wxString package;
    if (IsMetaSave()) {
        package = metaPackage;
    } else {
        const MPackage* owner = GetMetaPackage();
        package = ShownElement()->HasConstraint(unqualifiedKey) ? owner->GetName()
                                                                : owner->GetQualifiedName();
    }
    if (package.empty())
        package = rootPackage;
    text.reserve(opening.length() + package.length() + 1);
    text += opening;
    text += package;
    text += wxUniChar(']');
}

// One parameter per line, and the last line ends with a line break too.
void AX_ElementShape::GetTemplateText(wxString& text, bool compact)
{
    text.clear();
    for (const auto& parameter : ShownElement()->m_parameters)
        text += parameter->GetDisplayText(compact) + "\n";
}

// Collects the values marked to be shown as name=value, one per line without a line break at the
// end. The braces are added in RebuildText, which first needs to see whether the text is empty.
void AX_ElementShape::GetTaggedValuesText(wxString& text, bool compact)
{
    (void)compact;
    text.clear();
    for (const auto& entry : ShownElement()->m_taggedValues) {
        const MTaggedValue& value = *entry.item;
        if (!value.GetShow())
            continue;
        if (!text.empty())
            text += "\n";
        text += value.GetName() + "=" + value.GetValue();
    }
}

// The braces are there even when no constraint shows. RebuildText recognizes exactly this empty
// pair as the sign to take the constraint label away.
void AX_ElementShape::GetConstraintsText(wxString& text, bool compact)
{
    (void)compact;
    wxString shown;
    for (const auto& entry : ShownElement()->m_constraints) {
        if (!entry.item->m_show)
            continue;
        if (!shown.empty())
            shown += "\n";
        shown += entry.item->m_valueText;
    }
    text = wxUniChar('{') + shown + wxUniChar('}');
}

void AX_ElementShape::GetTemplateBoxSize(double* width, double* height) const
{
    double w = 0.0;
    double h = 0.0;
    if (const wxShapeRegion* region = GetRegion(kTemplateRegion)) {
        w = region->GetWidth() + 1.0;
        h = region->GetHeight();
    }
    // At least 30 by 20, yet never more than the shape less its strip, and that upper bound wins.
    // In a shape of 60 by 40, a region 25 wide and 12 high gives a box of 30 by 20; in a shape 35
    // wide the box would be 25 wide.
    w = std::min(std::max(w, 30.0), m_width - kTemplateStrip);
    h = std::min(std::max(h, 20.0), m_height - kTemplateStrip);
    *width = w;
    *height = h;
}

// Reads the element afresh and brings all that is shown of it up to date. The texts are collected
// first, then adjusted through the hooks for keyword and name, formatted into their regions and
// finally laid out, unless the layout is suppressed. Along the way it sets m_keyword, m_name and
// m_noTaggedValues, which the drawing and the visibility tests use later, and it makes or removes
// the constraint label. The name label is hidden meanwhile and shown at the end.
void AX_ElementShape::RebuildText(wxDC& dc)
{
    PrefetchText();
    if (m_nameLabel && m_nameLabel->IsShown())
        m_nameLabel->Show(false);
    // Brings m_found up to date before it is used below, where it decides on the scoped name and
    // on the last known name, and in the layout, where it decides on autosizing.
    CheckMetaElement();
    const bool compact = IsCompactDisplay();

    wxString texts[kRegionCount];
    GetAttributesText(texts[kAttributesRegion], compact);
    GetOperationsText(texts[kOperationsRegion], compact);
    GetTemplateText(texts[kTemplateRegion], compact);
    GetTaggedValuesText(texts[kTaggedValuesRegion], compact);
    wxString constraints;
    GetConstraintsText(constraints, compact);
    static const wxString noTemplate(kNoTemplateText);
    if (texts[kTemplateRegion].empty())
        texts[kTemplateRegion] = noTemplate;
    // Set before the layout, since IsRegionVisible hides the tagged values by it. The braces added
    // further down would make the text look filled.
    m_noTaggedValues = texts[kTaggedValuesRegion].empty();

    // The one lookup that reports a missing element in the status bar.
    MElement* element = GetMetaElement();
    wxString name = element->GetName();
    if (m_found && m_containerId.empty() && m_innerNameVisible)
        name = element->GetScopedName();
    wxString keyword = element->m_stereotype;
    texts[kExtraRegion] = element->m_extraData;

    // m_keyword keeps the bare word for the mark drawn by OnDraw, while the region gets it in
    // double angle brackets. An icon shows the line just when it needs a keyword label.
    AdjustKeywordText(keyword);
    m_keyword = keyword;
    const wxString kindName = GetSymbolKindName();
    if (!keyword.empty() &&
        (!m_iconMode || AX_ExtensionHandler::NeedsKeywordLabel(kindName, keyword)))
        texts[kKeywordRegion] = wxString(wxS("<<")) + keyword + wxS(">>");
    if (!texts[kTaggedValuesRegion].empty())
        texts[kTaggedValuesRegion] = wxUniChar('{') + texts[kTaggedValuesRegion] + wxUniChar('}');
    AdjustNameText(name);
    GetFromText(texts[kFromRegion], compact);

    if (m_found) {
        m_name = name;
    } else {
        // Keep showing the last known name; the shape leaves its container.
        name += m_name + wxS(" (M)");
        m_containerId.clear();
    }
    const int maxLength = GetMaxNameLength();
    if (name.length() > static_cast<size_t>(maxLength))
        WrapText(name, maxLength);
    texts[kNameRegion] = name;
    for (int index = 0; index < kRegionCount && index < GetNumberOfTextRegions(); ++index)
        FormatText(dc, texts[index], index);

    if (m_iconMode && m_nameLabel) {
        const wxString& keywordLine = texts[kKeywordRegion];
        const bool withKeyword =
            !keywordLine.empty() && AX_ExtensionHandler::NeedsKeywordLabel(kindName, keyword);
        m_nameLabel->ResetWidth();
        m_nameLabel->SetText(withKeyword ? keywordLine + "\n" + name : name);
    }

    const bool noConstraints = constraints == wxS("{}");
    // SetTagLabel(true) runs a complete inner rebuild, so m_tagLabel is tested again below rather
    // than taken for granted.
    if (!m_tagLabel && !noConstraints)
        SetTagLabel(true);
    else if (m_tagLabel && noConstraints)
        SetTagLabel(false);
    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->SetText(constraints);
    }

    // The layout must follow the formatting, as it measures the formatted lines, and the label
    // texts, to which it fits the labels.
    if (!g_layoutSuppressed)
        LayoutCompartments();
    if (m_nameLabel)
        m_nameLabel->Show(true);
}

void AX_ElementShape::PrefetchTextSources(int step) const
{
    // The element shape's own fields lie beyond those of a bare shape.
    if (step == 0)
        oglPrefetch(this, sizeof(AX_ElementShape));
    else
        AX_MShape::PrefetchTextSources(step);
}

// Rebuilds the shapes in order while fetching memory for the next ones. Each shape passes through
// the steps as the loop nears it: with three steps, the shape three ahead would get step 0, the
// one two ahead step 1 and the next one step 2. The texts come out as they would without the
// fetching.
void AX_ElementShape::RebuildTexts(wxDC& dc, const std::vector<AX_ElementShape*>& shapes)
{
    const std::size_t count = shapes.size();
    for (std::size_t index = 0; index < count; ++index) {
        for (int step = 0; step < kTextPrefetchSteps; ++step) {
            const std::size_t ahead = index + static_cast<std::size_t>(kTextPrefetchSteps - step);
            if (ahead < count)
                shapes[ahead]->PrefetchTextSources(step);
        }
        shapes[index]->RebuildText(dc);
    }
}

void AX_ElementShape::RebuildText()
{
    ShapeCanvasDC dc(GetCanvas());
    RebuildText(dc);
}

// Notes the edge or centre that is to stay put and shrinks an autosized shape to 10 by 10, so that
// the following measurement can make it smaller as well as larger. EndAutoSize has to follow once
// the new size is set. m_keepCentre holds for one layout and is then used up. A shape with inner
// shapes is neither shrunk nor anchored.
void AX_ElementShape::BeginAutoSize()
{
    m_anchorIsCentre = m_keepCentre;
    m_keepCentre = false;
    if (!m_innerShapes.empty())
        return;
    m_anchorX = m_anchorIsCentre ? GetX() : GetX() - m_width / 2.0;
    m_anchorY = m_anchorIsCentre ? GetY() : GetY() - m_height / 2.0;
    if (m_autosize && m_found) {
        SetAttachmentSize(10.0, 10.0);
        m_width = 10.0;
        m_height = 10.0;
    }
}

void AX_ElementShape::EndAutoSize()
{
    if (!m_innerShapes.empty() || !m_autosize || !m_found)
        return;
    // The shape keeps its left and top edge as its size changes, or its
    // centre when it was read from a stored record. The centre stays on whole
    // units, as the layout record stores it: a shape of odd size would
    // otherwise move by half a unit when its diagram is reopened, and the
    // lines at it with it. The half unit is rounded to the even side, the
    // same way growing and shrinking by the same amount, so a change undone
    // and redone puts the shape back exactly.
    const bool keepsCentre = m_anchorIsCentre;
    // Example: a left edge at 10 and a new width of 75 want the centre at 47.5. With the centre
    // now at 40, the step of 7.5 is rounded to the even 8 and the centre becomes 48.
    const auto centre = [keepsCentre](double now, double anchor, double size) {
        const double wanted = keepsCentre ? anchor : anchor + size / 2.0;
        return std::trunc(now) + std::nearbyint(wanted - std::trunc(now));
    };
    double x = centre(GetX(), m_anchorX, m_width);
    double y = centre(GetY(), m_anchorY, m_height);
    // Nor does a shape growing from its corner grow across the canvas's
    // origin, where the user could not reach it.
    if (!keepsCentre && m_anchorX >= 0.0 && x - m_width / 2.0 < 0.0)
        x = std::ceil(m_width / 2.0);
    if (!keepsCentre && m_anchorY >= 0.0 && y - m_height / 2.0 < 0.0)
        y = std::ceil(m_height / 2.0);
    SetX(x);
    SetY(y);
}

namespace {

// The room a region's lines take in the dc with `margin` added to the width;
// an empty attribute or operation compartment still takes a thin band.
void MeasureRegion(const AX_ElementShape& shape, wxDC& dc, int index, double margin,
                   double* width, double* height)
{
    *width = 0.0;
    *height = 0.0;
    const wxShapeRegion* region = shape.GetRegion(index);
    if (!region || !shape.IsRegionVisible(index))
        return;
    if (region->GetFont())
        dc.SetFont(*region->GetFont());
    const wxShapeTextLines& lines = region->GetFormattedText();
    if (!lines.empty() || (index != AX_ElementShape::kAttributesRegion &&
                           index != AX_ElementShape::kOperationsRegion)) {
        oglGetCentredTextExtent(dc, lines, 0.0, 0.0, 0.0, 0.0, width, height);
    } else {
        *width = 1.0;
        *height = 5.0;
    }
    *width += margin;
    // The bands from the tagged values on get 3 more in height; these are the ones OnDrawContents
    // can draw a separator line under.
    if (index >= AX_ElementShape::kTaggedValuesRegion)
        *height += 3.0;
    if (index == AX_ElementShape::kKeywordRegion)
        *width += 10.0;
}

} // namespace

// Measures twice. The first pass finds the width and height the texts need and settles the size;
// the second stores each region's size and its share of that height. An icon skips both: it takes
// the icon's size and lets the labels carry the text. Ports, handles and lines are brought along
// at the end, when the shape has its final place.
void AX_ElementShape::LayoutCompartments()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_regions.empty() || !canvas)
        return;
    // Position and size as they were, for the comparison at the end. It holds the centre and not a
    // corner, which does no harm as it is just compared with a rectangle built the same way.
    const wxRect2DDouble before(GetX(), GetY(), m_width, m_height);
    BeginAutoSize();
    const bool isTemplate = IsTemplateElement();
    ShapeCanvasDC dc(canvas);

    if (m_iconMode) {
        for (auto& region : m_regions)
            region->SetSize(0.0, 0.0);
        double iconWidth = 0.0;
        double iconHeight = 0.0;
        AX_ExtensionHandler::GetIconSize(GetSymbolKindName(), ShownElement()->m_stereotype,
                                         &iconWidth, &iconHeight);
        if (iconWidth != 0.0 && iconHeight != 0.0) {
            SetAttachmentSize(iconWidth, iconHeight);
            m_width = iconWidth;
            m_height = iconHeight;
        }
        double minWidth = 0.0;
        double minHeight = 0.0;
        GetMinSize(&minWidth, &minHeight);
        // Each direction is raised on its own, so an icon that is wide enough but too low keeps
        // its width.
        if (m_width < minWidth || m_height < minHeight) {
            m_width = std::max(m_width, minWidth);
            m_height = std::max(m_height, minHeight);
            SetAttachmentSize(m_width, m_height);
        }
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
        return;
    }

    // First pass: the size the texts need.
    double newWidth = m_width;
    double newHeight = m_height;
    // Template elements start 6 higher, and their other regions count as 14 wider below, to leave
    // room for the parameter box and its strip.
    double running = GetBaseHeight() + m_extraHeight + (isTemplate ? 6.0 : 0.0);
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureRegion(*this, dc, index, 4.0 * kTextMargin, &textWidth, &textHeight);
        if (isTemplate) {
            if (index == kTemplateRegion) {
                double boxWidth = 0.0;
                double boxHeight = 0.0;
                GetTemplateBoxSize(&boxWidth, &boxHeight);
                textWidth = std::max(textWidth, boxWidth);
                textHeight = std::max(textHeight, boxHeight);
            } else {
                textWidth += 14.0;
            }
        }
        running += textHeight;
        newWidth = std::max(newWidth, textWidth);
        newHeight = std::max(newHeight, running);
    }
    // Has to come between the passes, as the second one divides by m_height. An autosized shape
    // was shrunk to 10 by 10 before, so this can report a change although the shape ends up at its
    // old size; the comparison with the earlier rectangle covers that case.
    const bool changed = TakeLayoutSize(newWidth, newHeight);

    // Second pass: each region's size and band.
    double top = 0.0;
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureRegion(*this, dc, index, kTextMargin, &textWidth, &textHeight);
        if (isTemplate && index == kTemplateRegion) {
            // Set twice on purpose: GetTemplateBoxSize reads the region's size, so the plain text
            // size goes in first and the limited box size replaces it.
            region->SetSize(textWidth, textHeight);
            GetTemplateBoxSize(&textWidth, &textHeight);
            region->SetSize(textWidth, textHeight);
        } else if (isTemplate) {
            region->SetSize(textWidth - kTemplateStrip, textHeight);
        } else {
            region->SetSize(textWidth, textHeight);
        }
        region->SetPosition(kTextMargin, top);
        // The band is stored as a share of the height: 20 out of 80 gives 0.25. RegionBandHeight
        // multiplies it by the height again when drawing.
        region->SetProportions(0.0, textHeight / m_height);
        top += textHeight;
    }
    EndAutoSize();

    if (m_tagLabel) {
        m_tagLabel->ResetWidth();
        m_tagLabel->FitToText();
        PlaceTagLabel(dc, m_tagLabel->GetWidth(), m_tagLabel->GetHeight());
    }
    if (changed) {
        // These wait until EndAutoSize has moved the centre, since ports, handles and lines all
        // hang on the final outline.
        PlacePorts();
        // The handles of a selected shape follow its outline; a shape that
        // ends where it was keeps them (remaking them costs a walk of the
        // whole diagram per handle).
        if (Selected() && before != wxRect2DDouble(GetX(), GetY(), m_width, m_height)) {
            Select(false, &dc);
            Select(true, &dc);
        }
        MoveLinks(dc, false);
    }
}

void AX_ElementShape::PlacePorts()
{
    for (wxShape* port : m_ports)
        if (auto* portShape = dynamic_cast<AX_PortShape*>(port))
            portShape->SnapToOwner(true);
    // Entry and exit points inside sit on the border like ports.
    for (wxShape* inner : m_innerShapes)
        if (auto* state = dynamic_cast<AX_StateShape*>(inner))
            state->SnapToParentBorder(true);
}

// Rebuilds the port list from the diagram by looking for ports that name this shape's id as their
// container. Without a document or a diagram the present list stays as it is.
void AX_ElementShape::CollectPorts()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!DiagramDocumentOf(canvas) || !canvas->GetDiagram())
        return;
    std::vector<AX_PortShape*> ports;
    for (wxShape* shape : *canvas->GetDiagram()->GetShapeList()) {
        auto* port = dynamic_cast<AX_PortShape*>(shape);
        if (port && port->GetContainerId() == GetId())
            ports.push_back(port);
    }
    TakePorts(ports);
}

// The given ports replace the whole list. Each gets its owner set before the placing, in which it
// snaps to that owner's border.
void AX_ElementShape::TakePorts(const std::vector<AX_PortShape*>& ports)
{
    m_ports.clear();
    for (AX_PortShape* port : ports) {
        port->SetOwner(this);
        AddPort(port);
    }
    PlacePorts();
}

void AX_ElementShape::MeasureRegionText(wxDC& dc, int region, double margin, double keywordExtra,
                                        double* width, double* height) const
{
    MeasureRegion(*this, dc, region, margin, width, height);
    // MeasureRegion has already added its own 10 to a keyword line, so that is exchanged for
    // keywordExtra; passing 10 changes nothing. The width test keeps a hidden region at 0.
    if (region == kKeywordRegion && *width > 0.0)
        *width += keywordExtra - 10.0;
}

// Meant for the constructors of derived shapes. The virtual calls made in here then reach the
// class under construction, which the base constructor could not do. The style is taken last,
// after the element and the flags.
void AX_ElementShape::StartAsKeywordBox(bool autosize)
{
    SetSavedElement(CreateMetaElement());
    m_attributesVisible = false;
    m_operationsVisible = false;
    m_extraVisible = false;
    m_iconModeOption = false;
    m_iconMode = false;
    m_autosize = autosize;
    m_style = GetClassStyle();
    m_style.SetCustom(false);
    ApplyStyle(m_style);
}

// Raises the wanted size to the minimum and takes it over. The result says whether the size
// differs from the one just before the call, which after BeginAutoSize may be the shrunken 10 by
// 10.
bool AX_ElementShape::TakeLayoutSize(double width, double height)
{
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetMinSize(&minWidth, &minHeight);
    width = std::max(width, minWidth);
    height = std::max(height, minHeight);
    if (width == m_width && height == m_height)
        return false;
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    return true;
}

// The second layout pass without the template handling. It relies on m_height being final, since
// the shares are worked out from it; a later change of height would scale the bands along.
void AX_ElementShape::StackRegionBands(wxDC& dc, double keywordExtra)
{
    double top = 0.0;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        double textWidth = 0.0;
        double textHeight = 0.0;
        MeasureRegionText(dc, index, kTextMargin, keywordExtra, &textWidth, &textHeight);
        region->SetSize(textWidth, textHeight);
        region->SetPosition(kTextMargin, top);
        region->SetProportions(0.0, textHeight / m_height);
        top += textHeight;
    }
}

// Draws the texts band by band without separator lines, for shapes that choose their own upper
// start and centre. The shift moves just the keyword line to the left. At the end come the
// constraint label, the inner shapes and the ports, so a caller must not draw those again.
void AX_ElementShape::DrawRegionBands(wxDC& dc, double top, double centreX, double keywordShift)
{
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);
    const double bottom = GetY() + m_height / 2.0;
    const int count = GetNumberOfTextRegions();
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        // A band that would run out of the shape is cut off at its bottom edge, and those after it
        // get no height.
        const double bandBottom = std::min(top + RegionBandHeight(index), bottom);
        const double band = bandBottom - top;
        if (IsRegionVisible(index)) {
            if (region->GetFont())
                dc.SetFont(*region->GetFont());
            dc.SetTextForeground(*region->GetActualColourObject());
            wxShapeTextLines& lines = region->GetFormattedText();
            const int mode = region->GetFormatMode();
            const double x = centreX - (index == kKeywordRegion ? keywordShift : 0.0);
            const double y = top + band / 2.0;
            oglCentreText(dc, lines, x, y, m_width - 2.0 * kTextMargin, band - 2.0, mode);
            oglDrawFormattedText(dc, lines, x, y, m_width - 2.0 * kTextMargin, band - 2.0, mode);
        }
        // Every band moves the next one down, shown or not.
        top = bandBottom;
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

// Grows the box until the inner shapes have their margins; it does not shrink the box around them.
// When the size does change, the shape is deselected and selected again so that its handles fit,
// and ports and lines follow.
void AX_ElementShape::FitToInnerShapes()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (m_innerShapes.empty() || !canvas || !DiagramDocumentOf(canvas))
        return;
    // The ports first: a port that names this shape as its owner follows the
    // border that the fit may move.
    CollectPorts();
    ShapeCanvasDC dc(canvas);
    const double own[4] = {GetX() - m_width / 2.0, GetY() - m_height / 2.0,
                           GetX() + m_width / 2.0, GetY() + m_height / 2.0};
    double box[4] = {own[0], own[1], own[2], own[3]};
    // Inner shapes keep 8 on every side and 28 more above (room for the
    // container's name).
    auto includeGrown = [&box](double x, double y, double width, double height) {
        // Example: an inner shape of 60 by 40 centred on 100,100 claims 62 to 138 across and 44 to
        // 128 down.
        Include(box, x - width / 2.0 - 8.0, y - height / 2.0 - 8.0 - 28.0, x + width / 2.0 + 8.0,
                y + height / 2.0 + 8.0);
    };
    for (wxShape* inner : m_innerShapes) {
        const auto* shape = dynamic_cast<const AX_ElementShape*>(inner);
        // Entry and exit points sit on the border, not inside.
        const auto* state = dynamic_cast<const AX_StateShape*>(inner);
        if (!shape || (state && state->IsBorderPoint()))
            continue;
        includeGrown(shape->GetX(), shape->GetY(), shape->GetWidth(), shape->GetHeight());
        // An inner icon's name stands outside the icon, so its label claims room of its own, with
        // the same margins.
        if (const AX_IconLabelShape* label = shape->GetNameLabel())
            includeGrown(label->GetX(), label->GetY(), label->GetWidth(), label->GetHeight());
    }
    double width = m_width;
    double height = m_height;
    double centreX = GetX();
    double centreY = GetY();
    if (!std::equal(std::begin(own), std::end(own), std::begin(box))) {
        // A grown box takes whole units, with its centre on a whole unit
        // too: the layout record keeps whole units, and a box that grew to
        // 260.5 wide around its contents would come back narrower.
        box[0] = std::floor(box[0]);
        box[1] = std::floor(box[1]);
        box[2] = std::ceil(box[2]);
        box[3] = std::ceil(box[3]);
        // An even size puts the centre on a whole unit. Edges at 10.2 and 270.7 become 10 and 271,
        // which is 261 wide; the right edge then moves to 272, giving a width of 262 and a centre
        // of 141.
        if (std::fmod(box[2] - box[0], 2.0) != 0.0)
            box[2] += 1.0;
        if (std::fmod(box[3] - box[1], 2.0) != 0.0)
            box[3] += 1.0;
        width = box[2] - box[0];
        height = box[3] - box[1];
        centreX = (box[0] + box[2]) / 2.0;
        centreY = (box[1] + box[3]) / 2.0;
    }
    double minWidth = 0.0;
    double minHeight = 0.0;
    GetMinSize(&minWidth, &minHeight);
    width = std::max(width, minWidth);
    height = std::max(height, minHeight);
    if (width == m_width && height == m_height)
        return;
    const bool selected = Selected();
    if (selected)
        Select(false, &dc);
    SetAttachmentSize(width, height);
    m_width = width;
    m_height = height;
    // The centre is kept from becoming negative, even if the box as worked out would have it
    // there.
    SetX(std::max(centreX, 0.0));
    SetY(std::max(centreY, 0.0));
    PlacePorts();
    if (selected)
        Select(true, &dc);
    MoveLinks(dc, false);
}

// Turns a region's stored share back into units. A negative share means that no layout has set it
// yet; the regions then divide the height evenly, so that 80 with 8 regions gives 10 each.
double AX_ElementShape::RegionBandHeight(int index) const
{
    const wxShapeRegion* region = GetRegion(index);
    double proportionX = 0.0;
    double proportionY = -1.0;
    if (region)
        region->GetProportion(&proportionX, &proportionY);
    if (proportionY < 0.0)
        return m_height / std::max(1, GetNumberOfTextRegions());
    return m_height * proportionY;
}

void AX_ElementShape::OnDrawContents(wxDC& dc)
{
    // An icon's texts stand in its labels, which are shapes of their own.
    if (m_iconMode)
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);

    const bool isTemplate = IsTemplateElement();
    double boxWidth = 0.0;
    double boxHeight = 0.0;
    GetTemplateBoxSize(&boxWidth, &boxHeight);
    const double left = GetX() - m_width / 2.0;
    const double shapeTop = GetY() - m_height / 2.0;
    const double bottom = GetY() + m_height / 2.0;
    // Separator lines of a template stop short of the strip on the right.
    const double right = left + m_width - (isTemplate ? kTemplateStrip : 0.0);
    const bool anyCompartment = IsRegionVisible(kAttributesRegion) ||
                                IsRegionVisible(kOperationsRegion) ||
                                IsRegionVisible(kExtraRegion);
    const int count = GetNumberOfTextRegions();
    double top = shapeTop;
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        // The uncut edge is kept beside the cut one because the separator is drawn just where the
        // band truly ends inside the shape.
        const double uncutBottom = top + RegionBandHeight(index);
        const double bandBottom = std::min(uncutBottom, bottom);
        const double band = bandBottom - top;
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        dc.SetTextForeground(*region->GetActualColourObject());
        if (IsRegionVisible(index)) {
            wxShapeTextLines& lines = region->GetFormattedText();
            const int mode = region->GetFormatMode();
            if (isTemplate && index == kTemplateRegion) {
                // Left-aligned in the template box at the upper right corner.
                const double centreX = GetX() + m_width - boxWidth;
                // The text area is as wide as the shape, so its centre is pushed right until its
                // left edge meets the box's. For a shape 100 wide at x 50 and a box 30 wide, the
                // centre of 120 puts that edge at 70, which is the box's left side before the text
                // margin.
                const double centreY = shapeTop + boxHeight / 2.0;
                oglCentreText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin,
                              boxHeight - 2.0, mode);
                oglDrawFormattedText(dc, lines, centreX, centreY,
                                     m_width - 2.0 * kTextMargin, boxHeight - 2.0, mode);
            } else {
                const double centreX = GetX() - (isTemplate ? kTemplateStrip * 5.0 / 6.0 : 0.0);
                const double centreY = top + band / 2.0;
                oglCentreText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin,
                              band - 2.0, mode);
                oglDrawFormattedText(dc, lines, centreX, centreY, m_width - 2.0 * kTextMargin,
                                     band - 2.0, mode);
            }
        }
        // A line goes under the tagged values and the regions after them, but not under the last
        // region and not at or beyond the bottom edge. The one under the operations needs a
        // visible extra compartment to separate from, and with no compartment visible there are no
        // lines.
        if (index >= kTaggedValuesRegion && uncutBottom < bottom && index + 1 < count &&
            (IsRegionVisible(kExtraRegion) || index != kOperationsRegion) && anyCompartment) {
            if (m_pen)
                dc.SetPen(*m_pen);
            dc.DrawLine(oglRound(left), oglRound(uncutBottom), oglRound(right),
                        oglRound(uncutBottom));
        }
        top = bandBottom;
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}

void AX_ElementShape::ShowAttached(wxDC& dc, bool recurse)
{
    (void)recurse;
    wxShapeCanvas* canvas = GetCanvas();
    const wxShape* dragged = canvas ? canvas->GetDraggedShape() : nullptr;
    auto show = [&](wxShape* shape) {
        // The shape is drawn before its lines. If it is hidden its lines are left out, and so is a
        // line that is being dragged at the moment.
        shape->Draw(dc);
        if (!shape->IsShown())
            return;
        for (wxLineShape* line : shape->GetLines())
            if (line != dragged)
                line->Draw(dc);
    };
    // Inner shapes first, ports after them, so a port on the border is painted over what lies
    // inside. An inner element shape brings its own attached shapes with it through its contents
    // drawing.
    for (wxShape* inner : m_innerShapes)
        show(inner);
    for (wxShape* port : m_ports)
        show(port);
}
