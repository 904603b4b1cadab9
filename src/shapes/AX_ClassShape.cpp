/*
 * Shows a class or an interface as a box with member compartments, or as an icon when icon mode is
 * on. The model element is looked up afresh by the methods that need it, and a shared empty class
 * stands in for reading when there is none. RebuildText settles the symbol kind from the element
 * before the base class builds the texts, for which this class supplies the attribute and
 * operation lines. Drawing has two parts: OnDraw paints the icon or the frame, and OnDrawContents
 * paints the icon's label or stacks the text regions from top to bottom. The icon's label must
 * exist before the contents are drawn, so both SettleDrawing and OnDraw see to it.
 */
#include "shapes/AX_ClassShape.h"

#include "shapes/AX_ActorShape.h"
#include "shapes/AX_BaseRelationshipShape.h"

#include "model/MClass.h"
#include "model/MTextUtil.h"
#include "shapes/AX_ExtensionHandler.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/OglText.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ClassShape, AX_ElementShape);

namespace {

// The first two are values of m_symbolKind, while the third belongs to the separate numbering of
// relationship lines. The strip is what a template's frame gives up at the top and on the right,
// so that the parameter box can stick out of its corner.
constexpr int kClassKind = 4;
constexpr int kInterfaceKind = 5;
constexpr int kDependencyLineKind = 2;
constexpr double kTemplateStrip = 10.0;

// Member visibilities shown while non-public members are hidden.
constexpr unsigned char kPublic = 1;
constexpr unsigned char kPackage = 4;

// The class the member texts come from when the shape's element is missing.
MClass* PlaceholderClass()
{
    // Built once, on first use, and shared by all shapes whose element is missing, so nothing may
    // write to it. The AutoUuidOff object lives until the class has been constructed.
    static const std::unique_ptr<MClass> placeholder = [] {
        AutoUuidOff noUuid;
        return std::make_unique<MClass>(MKind::Class, wxString());
    }();
    return placeholder.get();
}

// The element as a class (a class or an interface); null for any other.
MClass* AsClass(MElement* element)
{
    // The kind stands in for a type check: CreateMetaElement makes both kinds as MClass objects,
    // and the cast relies on that.
    if (element && (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface))
        return static_cast<MClass*>(element);
    return nullptr;
}

// The bytes of a member that its one-line text reads: the first line of the
// processor's cache it takes, and the one after (a member starts anywhere in
// a line, and an operation's parameters follow the first 64 bytes).
constexpr size_t kMemberHotBytes = 72;

// Asks for the objects of a class's members before the first of them is
// read: a diagram's rebuild goes through thousands of members spread over the
// model's memory, and their loads then overlap instead of following one
// another.
void PrefetchMembers(const MClass& element)
{
    // Only the pointers in the lists are read here, not the members behind them, so no request
    // waits for an earlier one to arrive.
    for (const ElementList* members : {&element.m_attributes, &element.m_operations})
        for (const auto& member : *members)
            oglPrefetch(member.get(), kMemberHotBytes);
}

// Asks for what a member's text reads beyond the member itself.
void PrefetchMemberTexts(const MElement& member)
{
    member.m_name.Prefetch();
    if (!member.m_parameters.empty())
        oglPrefetch(member.m_parameters.data());
}

// Every coordinate handed to the device context: rounded half up.
wxCoord Pixel(double value)
{
    // For coordinates from zero up, 10.4 becomes 10 and 10.5 becomes 11.
    return static_cast<wxCoord>(value + 0.5);
}

} // namespace

AX_ClassShape::AX_ClassShape() : AX_ElementShape(kClassKind, 60.0, 40.0)
{
    // Must follow the base constructor, since CreateMetaElement picks the element's kind from
    // m_symbolKind.
    SetSavedElement(CreateMetaElement());
}

AX_ClassShape::AX_ClassShape(int symbolKind) : AX_ElementShape(symbolKind, 60.0, 40.0)
{
    SetSavedElement(CreateMetaElement());
    m_iconMode = false;
    m_compartmentsSuppressed = false;
}

MElement* AX_ClassShape::CreateMetaElement()
{
    // Any symbol kind other than the interface's yields a class.
    return new MClass(m_symbolKind == kInterfaceKind ? MKind::Interface : MKind::Class,
                      wxString());
}

// Never returns null, so callers read members without a check. The result may be the shared
// placeholder, so it is for reading only.
MClass* AX_ClassShape::GetClassElement() const
{
    MClass* element = AsClass(LookUpElement());
    return element ? element : PlaceholderClass();
}

void AX_ClassShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

void AX_ClassShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
}

void AX_ClassShape::RebuildText(wxDC& dc)
{
    MElement* element = LookUpElement();
    // The requests go out before the base class starts on the texts, which gives the members time
    // to load.
    if (const MClass* shown = AsClass(element))
        PrefetchMembers(*shown);
    // Taken from the element on each rebuild, so the shape follows its element's kind; a missing
    // element counts as a class.
    m_symbolKind = element && element->GetKind() == MKind::Interface ? kInterfaceKind : kClassKind;
    AX_ElementShape::RebuildText(dc);
    // Cleared after the base class has run, so a value set there does not last.
    m_instance = false;
}

// Beside the shape's own: the class, its member lists, the members, and
// their names and parameter lists.
void AX_ClassShape::PrefetchTextSources(int step) const
{
    // Each step reads only what an earlier step has asked for: the class object at 1, the arrays
    // of its two lists at 2, the members at 3, and their names and parameters from 4 on. Calling
    // the steps out of order gives the same texts but makes the processor wait for the loads.
    AX_ElementShape::PrefetchTextSources(step);
    if (step == 0)
        return;
    const MClass* element = AsClass(LookUpElement());
    if (!element)
        return;
    if (step == 1) {
        oglPrefetch(element, sizeof(MClass));
    } else if (step == 2) {
        for (const ElementList* members : {&element->m_attributes, &element->m_operations})
            oglPrefetch(members->data(), members->size() * sizeof(*members->data()));
    } else if (step == 3) {
        PrefetchMembers(*element);
    } else {
        for (const ElementList* members : {&element->m_attributes, &element->m_operations})
            for (const auto& member : *members)
                PrefetchMemberTexts(*member);
    }
}

void AX_ClassShape::ReadLayout(const MDiagramElement& record)
{
    AX_ElementShape::ReadLayout(record);
    const MElement* element = LookUpElement();
    if (!element || element->GetKind() != MKind::Interface)
        return;
    // Set before the icon check below, which asks for the symbol kind's name.
    m_symbolKind = kInterfaceKind;
    // Read as a class, the interface's icon form was taken for one that
    // cannot be drawn.
    if (m_compartmentsSuppressed &&
        AX_ExtensionHandler::CanDrawAsIcon(GetSymbolKindName(), element->m_stereotype)) {
        m_compartmentsSuppressed = false;
        m_iconMode = true;
    }
}

void AX_ClassShape::GetMinSize(double* width, double* height) const
{
    *width = 60.0;
    *height = 40.0;
    // Only icons depart from 60 by 40. The actor stereotype is tested first, so an interface
    // marked as an actor takes the actor's size; a class icon with a stereotype not named below
    // keeps 60 by 40.
    if (!m_iconMode)
        return;
    const wxString stereotype = GetClassElement()->m_stereotype;
    if (stereotype == "actor") {
        *width = AX_ActorShape::kDefaultWidth;
        *height = AX_ActorShape::kDefaultHeight;
    } else if (m_symbolKind == kInterfaceKind || stereotype == "boundary" ||
               stereotype == "control" || stereotype == "entity") {
        AX_ExtensionHandler::GetIconSize(GetSymbolKindName(), stereotype, width, height);
    }
}

// --- member texts ---

void AX_ClassShape::BuildMemberText(bool operations, bool compartmentVisible, bool compact,
                                    wxString& text) const
{
    // The result holds one line per member shown, each ending in a line break, and stays empty
    // when none is shown.
    text.clear();
    // Compact text is brief and leaves out non-public members whatever the display flags say.
    // Package members pass as public ones do.
    const bool brief = !m_signaturesVisible || compact;
    const bool publicOnly = !m_nonPublicVisible || compact;
    const MClass* element = GetClassElement();
    const ElementList& members = operations ? element->m_operations : element->m_attributes;
    if (!members.empty())
        PrefetchMemberTexts(*members.front());
    // The next member is reached by stepping on from this one's address, so ElementList must keep
    // its entries side by side in memory.
    for (const auto& member : members) {
        // The next member's texts load while this one's is made.
        if (&member + 1 != members.end())
            PrefetchMemberTexts(*(&member + 1)->get());
        // The tag decides before the flags do. A private member tagged with "yes" appears even in
        // a hidden compartment or in compact text, while a public one tagged "no" is left out of a
        // visible compartment. Only untagged members go through the compartment and visibility
        // tests.
        wxString show;
        if (member->GetTag(wxS("vi_show"), show)) {
            // A member marked for showing shows whatever the display flags say.
            if (StripWhitespace(show, false) == wxS("no"))
                continue;
        } else if (!compartmentVisible ||
                   (publicOnly && member->m_visibility != kPublic &&
                    member->m_visibility != kPackage)) {
            continue;
        }
        // Static members have their name underlined, abstract operations in
        // italics; an abstract attribute shows as any other.
        if (member->m_ownerScope == 1)
            text += wxS("artik$");
        else if (operations && member->m_isAbstract)
            text += wxS("artikA");
        // The marker must already stand at the start of the line. A member gets at most one, and
        // static comes before abstract, so a static abstract operation is marked as static.
        text += member->GetDisplayText(brief);
        text += wxS('\n');
    }
}

void AX_ClassShape::GetAttributesText(wxString& text, bool compact)
{
    BuildMemberText(false, m_attributesVisible, compact, text);
}

void AX_ClassShape::GetOperationsText(wxString& text, bool compact)
{
    BuildMemberText(true, m_operationsVisible, compact, text);
}

// --- geometry ---

bool AX_ClassShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                      double* y3)
{
    // When the handler returns false for this icon, the line ends where the base class puts it.
    if (m_iconMode &&
        AX_ExtensionHandler::GetIconPerimeterPoint(GetSymbolKindName(),
                                                   GetClassElement()->m_stereotype, m_width,
                                                   m_height, x1, y1, x2, y2, x3, y3))
        return true;
    return AX_ElementShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

// --- drawing ---

int AX_ClassShape::GetRelationshipLineKind(const wxLineShape& line) const
{
    const auto* relationship = dynamic_cast<const AX_BaseRelationshipShape*>(&line);
    // The -1 for other lines matches no kind tested here, so in IsHiddenInterfaceIcon such a line
    // keeps the icon visible.
    return relationship ? relationship->GetLineKind() : -1;
}

// An interface icon disappears only when it has lines and all of them are dependencies that end at
// it, none with the "delegate" stereotype. Two incoming dependencies hide it; one added outgoing
// line brings it back. A line whose element is not found does not keep it visible.
bool AX_ClassShape::IsHiddenInterfaceIcon() const
{
    if (m_symbolKind != kInterfaceKind || m_lines.empty())
        return false;
    for (wxLineShape* line : m_lines) {
        if (GetRelationshipLineKind(*line) != kDependencyLineKind || line->GetTo() != this)
            return false;
        auto* bound = dynamic_cast<AX_MLineShape*>(line);
        const MElement* element = bound ? bound->FindMetaElement() : nullptr;
        if (element && element->m_stereotype == "delegate")
            return false;
    }
    return true;
}

// The icon's name label comes with its first drawing, or with the settling
// of the shape before it.
void AX_ClassShape::MakeIconLabel(wxDC& dc)
{
    // Icon mode is already on; setting it again is what makes the label. The pointer is tested
    // once more because there may still be none. Once the label exists, further calls do nothing.
    if (m_iconMode && !m_nameLabel) {
        SetIconMode(true);
        if (m_nameLabel)
            m_nameLabel->Move(dc, GetX(), GetY(), true);
    }
}

void AX_ClassShape::SettleDrawing()
{
    // Repeats MakeIconLabel's own test so that a device context is created only when a label is
    // due.
    if (m_iconMode && !m_nameLabel) {
        ShapeCanvasDC dc(GetCanvas());
        MakeIconLabel(dc);
    }
    AX_ElementShape::SettleDrawing();
}

void AX_ClassShape::OnDraw(wxDC& dc)
{
    // Comes before the early returns below, because OnDrawContents draws only a label that already
    // exists, and a hidden icon shows its label too.
    MakeIconLabel(dc);
    if (m_iconMode) {
        if (IsHiddenInterfaceIcon()) {
            // A hidden icon still gets its highlight, though nothing else is painted here.
            DrawHighlight(dc);
            return;
        }
        wxString stereotype = GetClassElement()->m_stereotype;
        // If the handler draws no icon, control falls through and the shape is painted as a box.
        if (AX_ExtensionHandler::DrawIcon(dc, this, GetSymbolKindName(), stereotype, m_width,
                                          m_height)) {
            DrawHighlight(dc);
            return;
        }
    }

    MElement* element = LookUpElement();
    // The base class paints ordinary boxes; the rest of this method serves templates only.
    if (!element || !element->m_isTemplate) {
        AX_ElementShape::OnDraw(dc);
        return;
    }
    // An active class gets a solid frame two pixels wide in the pen's own colour. The pen is part
    // of the test because its colour is read next.
    const bool active = element->m_isActive && m_pen;
    const wxPen* framePen =
        active ? wxThePenList->FindOrCreatePen(m_pen->GetColour(), 2, wxPENSTYLE_SOLID) : m_pen;
    const double left = GetX() - m_width * 0.5;
    const double top = GetY() - m_height * 0.5;
    if (m_brush)
        dc.SetBrush(*m_brush);
    if (framePen)
        dc.SetPen(*framePen);
    // With the centre at (100, 100) and a size of 80 by 60, left is 60 and top is 70. The frame
    // then starts at (60, 80) and measures 70 by 50, leaving 10 free above and to the right.
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(Pixel(left), Pixel(top + kTemplateStrip),
                                Pixel(m_width - kTemplateStrip), Pixel(m_height - kTemplateStrip),
                                m_cornerRadius);
    else
        dc.DrawRectangle(Pixel(left), Pixel(top + kTemplateStrip), Pixel(m_width - kTemplateStrip),
                         Pixel(m_height - kTemplateStrip));

    double boxWidth = 0.0;
    double boxHeight = 0.0;
    GetTemplateBoxSize(&boxWidth, &boxHeight);
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxColour lineColour = m_pen ? m_pen->GetColour() : *wxBLACK;
    dc.SetPen(*wxThePenList->FindOrCreatePen(lineColour, 1, wxPENSTYLE_DOT));
    // Drawn after the frame so that its white fill covers the frame's corner. It lies flush with
    // the shape's right edge: in the 80 wide example above, a box 30 wide runs from 110 to 140,
    // past the frame's edge at 130.
    dc.DrawRectangle(Pixel(left + m_width - boxWidth), Pixel(top), Pixel(boxWidth),
                     Pixel(boxHeight));

    // The parameter box has changed both the pen and the brush, so they are set back before the
    // mark is drawn.
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    AX_ExtensionHandler::DrawStereotypeMark(dc, left + m_width - kTemplateStrip, top + boxHeight,
                                            m_keyword, element);
    DrawHighlight(dc);
}

void AX_ClassShape::OnDrawContents(wxDC& dc)
{
    // In icon mode the label is the only text; regions, tag label and attached shapes are passed
    // over.
    if (m_iconMode) {
        if (m_nameLabel)
            m_nameLabel->OnDrawContents(dc);
        return;
    }
    if (m_pen)
        dc.SetPen(*m_pen);
    dc.SetTextForeground(m_style.GetTextColour());
    if (m_brush) {
        dc.SetBrush(*m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
    dc.SetBackgroundMode(wxTRANSPARENT);

    const MElement* element = LookUpElement();
    const bool isTemplate = element && element->m_isTemplate;
    const bool isAbstract = element && element->m_isAbstract;
    AX_Settings* settings = AX_Settings::Current();
    // Null without settings, in which case an abstract class's name keeps its region's font.
    wxFont* italicName = settings ? settings->GetFont(AX_Settings::kBoldItalicFont) : nullptr;
    double boxWidth = 0.0;
    double boxHeight = 0.0;
    GetTemplateBoxSize(&boxWidth, &boxHeight);
    const double left = GetX() - m_width / 2.0;
    const double bottom = GetY() + m_height / 2.0;
    // Dividing lines end at the frame, which is narrower than the shape for a template.
    const double right = left + m_width - (isTemplate ? kTemplateStrip : 0.0);
    const bool anyCompartment = IsRegionVisible(kAttributesRegion) ||
                                IsRegionVisible(kOperationsRegion) ||
                                IsRegionVisible(kExtraRegion);
    const int count = GetNumberOfTextRegions();
    const double boxTextWidth = m_width - 2.0 * kTextMargin;
    double top = GetY() - m_height / 2.0;
    for (int index = 0; index < count; ++index) {
        wxShapeRegion* region = GetRegion(index);
        // Each band starts where the last one ended and is cut at the shape's bottom. With top at
        // 120, bottom at 130 and a band of 18, the uncut end is 138, the band is cut to 10, and
        // the regions after it start at 130 with no height left.
        const double uncutBottom = top + RegionBandHeight(index);
        const double band = std::min(uncutBottom, bottom) - top;
        // The italic font replaces only this local pointer; the region keeps its own font for when
        // the class is no longer abstract.
        wxFont* font = region->GetFont();
        if (index == kNameRegion && isAbstract && italicName)
            font = italicName;
        if (font)
            dc.SetFont(*font);
        dc.SetTextForeground(*region->GetActualColourObject());
        if (IsRegionVisible(index)) {
            // For a template's parameters the centre is moved so that the text area, boxTextWidth
            // wide, begins kTextMargin inside the left edge of the parameter box. In the 80 wide
            // example with a box of 30, the centre is 150 and the area begins at 113 if the margin
            // is 3.
            double centreX = GetX();
            if (index == kKeywordRegion)
                centreX -= 4.0;
            else if (index == kTemplateRegion && isTemplate)
                centreX = GetX() + m_width - boxWidth;
            const double centreY = top + band / 2.0;
            wxShapeTextLines& lines = region->GetFormattedText();
            oglCentreText(dc, lines, centreX, centreY, boxTextWidth, band - 2.0,
                          region->GetFormatMode());
            oglDrawFormattedText(dc, lines, centreX, centreY, boxTextWidth, band - 2.0,
                                 region->GetFormatMode());
        }
        // A divider follows a region only from the tagged values on, if another region comes after
        // it, its band was not cut, and at least one compartment shows. The one below the
        // operations also needs the extra region to be visible, as there would be nothing beneath
        // it to set apart.
        if (index >= kTaggedValuesRegion && uncutBottom < bottom && index + 1 < count &&
            anyCompartment && (index != kOperationsRegion || IsRegionVisible(kExtraRegion))) {
            if (m_pen)
                dc.SetPen(*m_pen);
            dc.DrawLine(Pixel(left), Pixel(uncutBottom), Pixel(right), Pixel(uncutBottom));
        }
        // Moves on even for a region that is not visible, by whatever height RegionBandHeight
        // gives it.
        top = std::min(uncutBottom, bottom);
    }
    if (m_tagLabel && m_tagLabel->IsShown())
        m_tagLabel->OnDrawContents(dc);
    ShowAttached(dc, true);
}
