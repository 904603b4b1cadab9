// The object shape as an element box: its texts, its forms and its layout
// tags. Its side as the owner of a lifeline is in AX_ObjectLifeline.cpp.

#include "shapes/AX_ObjectShape.h"

#include "model/AX_ModelManager.h"
#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MElementKind.h"
#include "model/MObject.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/dc.h>

#include <algorithm>
#include <charconv>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ObjectShape, AX_ElementShape);

namespace {

// An object shape drawing its frame or texts: a drawing reached from inside
// it (through its lifeline, say) draws nothing. One user-interface thread.
bool s_drawing = false;

// Works by nesting: the guard that finds s_drawing false sets it and is the one that clears it. A
// guard made while another is alive has m_entered false, and its destructor leaves the flag set,
// so the outer drawing stays covered until it ends. Callers must test Entered() and return when it
// is false.
class DrawingGuard
{
public:
    DrawingGuard() : m_entered(!s_drawing) { s_drawing = true; }
    ~DrawingGuard()
    {
        if (m_entered)
            s_drawing = false;
    }
    // A copied guard would carry m_entered too and clear s_drawing when the first of the two died,
    // while the drawing was still going on.
    DrawingGuard(const DrawingGuard&) = delete;
    DrawingGuard& operator=(const DrawingGuard&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool m_entered;
};

// The same instance is handed out on each call, so a value written to it would be seen by the next
// caller that gets it. It is built on first use with an empty name.
MObject& PlaceholderObject()
{
    static MObject object{wxString()};
    return object;
}

// Adds a half and lets the cast cut the fraction: 12.4 gives 12 and 12.5 gives 13.
int Rounded(double value)
{
    return static_cast<int>(value + 0.5);
}

// "%11.4f" in the C locale: four decimals, right-aligned in 11 places.
wxString FormatStopY(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    // to_chars writes no terminating zero, so the string is taken from the range that ends at
    // result.ptr. For 312.5 that is "312.5000", eight characters, and three spaces go in front. A
    // text already longer than 11 is kept whole.
    std::string text(buffer, result.ptr);
    if (text.size() < 11)
        text.insert(0, 11 - text.size(), ' ');
    return wxString::FromAscii(text.c_str());
}

// Trims a copy at both ends, because FormatStopY pads with leading spaces, and reads it with a
// decimal point whatever the user's locale. ReadLayout keeps 0.0 when this returns false.
bool ParseReal(const wxString& text, double& value)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed.ToCDouble(&value);
}

} // namespace

AX_ObjectShape::AX_ObjectShape()
    : AX_ElementShape(SymbolKind::Object, kDefaultWidth, kDefaultHeight)
{
    // GetObjectElement falls back on this element while the shape has no model manager, so it has
    // to be an MObject.
    SetSavedElement(CreateMetaElement());
    m_treeSelection = false;
    SetY(48.0);
}

AX_ObjectShape::~AX_ObjectShape()
{
    ShowLifeline(false);
    ShowStop(false);
    m_rootActivations.clear();
    // Messages that outlive the object keep their activations; none of
    // them may point back at a record this object alone held.
}

MElement* AX_ObjectShape::CreateMetaElement()
{
    return new MObject(wxString());
}

// Asks the model first and uses the saved element only when there is no manager at all. With a
// manager, an element that is absent or of another kind leads to the placeholder, even if a saved
// element exists. Callers get a usable reference in each case and can tell the last one by
// m_found, which is cleared here but not set again.
MObject& AX_ObjectShape::GetObjectElement()
{
    AX_ModelManager* manager = ShapeModelManager();
    MElement* element = manager ? manager->FindElement(GetElementUuid()) : nullptr;
    if (auto* object = dynamic_cast<MObject*>(element); object && element->GetKind() == MKind::Object)
        return *object;
    if (auto* saved = dynamic_cast<MObject*>(GetSavedElement()); saved && !manager)
        return *saved;
    m_found = false;
    return PlaceholderObject();
}

// Compares the text and doesn't parse it: an empty multiplicity, "1", "0" and "0..1" mean a single
// object, while "*" or "2..5" gives the stacked pair.
bool AX_ObjectShape::IsMultiObject()
{
    const wxString& multiplicity = GetObjectElement().m_multiplicity;
    return !multiplicity.empty() && multiplicity != "1" && multiplicity != "0" &&
           multiplicity != "0..1";
}

// For the name "order1" and the class "Order" the result is "order1", a line break and ":Order";
// an unnamed object gives ":Order". The colon stays alone when no class is set or the model can't
// find it. The class name is read from the model on each call, so no copy of it has to be kept up
// to date here.
void AX_ObjectShape::AdjustNameText(wxString& name)
{
    if (!m_showClass)
        return;
    if (!name.empty())
        name += "\n";
    name += ":";
    const MObject& object = GetObjectElement();
    AX_ModelManager* manager = ShapeModelManager();
    if (!object.m_classUuid.empty() && manager)
        if (MElement* classifier = manager->FindElement(object.m_classUuid))
            name += classifier->GetName();
}

// A state "paid" reads "[paid]". The text is cleared first, so the caller's earlier content is
// gone when the state is hidden, empty or displaced by a lifeline.
void AX_ObjectShape::GetFromText(wxString& text, bool)
{
    text.clear();
    if (m_fromVisible && !m_lifelineOn && !m_state.empty())
        text = "[" + m_state + "]";
}

void AX_ObjectShape::GetAttributesText(wxString& text, bool compact)
{
    text = compact ? wxString() : m_values;
}

bool AX_ObjectShape::IsRegionVisible(int region) const
{
    // An icon with a name label leaves room for two texts only, so this is decided before the
    // switch and overrides the flags tested there.
    if (m_iconMode && m_nameLabel)
        return region == kNameRegion || region == kTaggedValuesRegion;
    const bool compact = IsCompactDisplay();
    switch (region) {
    case kKeywordRegion: {
        const MElement* element = LookUpElement();
        return element && !element->m_stereotype.empty();
    }
    case kNameRegion:
        return true;
    case kFromRegion:
        return !m_state.empty();
    case kTaggedValuesRegion:
        return m_taggedValuesVisible && !m_noTaggedValues && !compact;
    case kAttributesRegion:
        return m_attributesVisible && !m_lifelineOn && !compact;
    case kOperationsRegion:
        return m_operationsVisible;
    case kExtraRegion:
        return m_extraVisible;
    default:
        return false;
    }
}

void AX_ObjectShape::GetMinSize(double* width, double* height) const
{
    *width = kDefaultWidth;
    *height = kDefaultHeight;
}

void AX_ObjectShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

// The lifeline is a shape of its own, so the style has to be handed on or the two would differ.
void AX_ObjectShape::ApplyStyle(const AX_Style& style)
{
    AX_ElementShape::ApplyStyle(style);
    if (m_lifeline)
        m_lifeline->ApplyStyle(style);
}

void AX_ObjectShape::RebuildText(wxDC& dc)
{
    AX_ElementShape::RebuildText(dc);
    if (m_lifeline)
        m_lifeline->RebuildText();
    if (m_stopMark)
        m_stopMark->RebuildText();
}

// Turns the flags into shapes. Copy and ReadLayout set m_lifelineOn and m_stopOn without making
// anything, and the companions need a canvas, so they are made at the first drawing or settling
// that has one. The null tests keep later calls from making a second pair.
void AX_ObjectShape::MakeCompanions()
{
    if (m_lifelineOn && !m_lifeline && GetCanvas()) {
        ShowLifeline(true);
        ArrangeLifelines(false);
    }
    if (m_stopOn && !m_stopMark && GetCanvas())
        ShowStop(true);
    // Objects are drawn as boxes; an icon form is left for good.
    if (m_iconMode)
        SetIconMode(false);
}

void AX_ObjectShape::SettleDrawing()
{
    // Shares the flag with OnDraw, so a call that arrives while an object is being drawn changes
    // nothing.
    DrawingGuard guard;
    if (!guard.Entered())
        return;
    MakeCompanions();
    TakeTagOffsetFromLabel();
}

void AX_ObjectShape::OnDraw(wxDC& dc)
{
    DrawingGuard guard;
    if (!guard.Entered())
        return;
    MakeCompanions();
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // GetX() and GetY() are the centre of the shape, so the upper left corner lies half the size
    // away.
    const double left = GetX() - m_width * 0.5;
    const double top = GetY() - m_height * 0.5;
    const MElement* element = LookUpElement();
    const bool active = element && element->m_isActive;
    // Draws the two upright lines of an active object, 3 inside the left edge and 4 inside the
    // right. A box from 10 that is 46 wide gets them at 13 and 52.
    auto sideBars = [&](double boxLeft, double boxTop, double boxWidth, double boxHeight) {
        if (!active)
            return;
        dc.DrawLine(Rounded(boxLeft + 3.0), Rounded(boxTop), Rounded(boxLeft + 3.0),
                    Rounded(boxTop + boxHeight));
        dc.DrawLine(Rounded(boxLeft + boxWidth - 4.0), Rounded(boxTop),
                    Rounded(boxLeft + boxWidth - 4.0), Rounded(boxTop + boxHeight));
    };
    // Two boxes, each 4 smaller than the shape, are shifted against each other so that together
    // they fill it: 46 by 28 gives two of 42 by 24. The rear one and its bars must come first,
    // because the front box is painted over them.
    if (IsMultiObject()) {
        const double width = m_width - 4.0;
        const double height = m_height - 4.0;
        dc.DrawRectangle(Rounded(left + 4.0), Rounded(top), Rounded(width), Rounded(height));
        sideBars(left + 4.0, top, width, height);
        dc.DrawRectangle(Rounded(left), Rounded(top + 4.0), Rounded(width), Rounded(height));
        sideBars(left, top + 4.0, width, height);
    } else {
        dc.DrawRectangle(Rounded(left), Rounded(top), Rounded(m_width), Rounded(m_height));
        sideBars(left, top, m_width, m_height);
    }
    DrawHighlight(dc);
}

void AX_ObjectShape::OnDrawContents(wxDC& dc)
{
    DrawingGuard guard;
    if (!guard.Entered())
        return;
    const bool multi = IsMultiObject();
    // The texts belong to the front box of a pair. They start lower by the extra height reserved
    // in LayoutCompartments, and the right edge moves in by 4, so their centre lies 2 left of
    // GetX().
    double top = GetY() - m_height * 0.5 + (multi ? m_extraHeight : 0.0);
    const double left = GetX() - m_width * 0.5;
    const double right = left + m_width - (multi ? 4.0 : 0.0);
    // The values stand under a line below the name band.
    if (IsRegionVisible(kAttributesRegion) && HasValues()) {
        // Adds up the bands before the attributes region to find where the values begin. If those
        // bands already fill the box, no line is drawn, as it would fall outside.
        double nameBottom = top;
        for (int index = 0; index < kAttributesRegion && index < GetNumberOfTextRegions(); ++index)
            nameBottom += RegionBandHeight(index);
        if (nameBottom < GetY() + m_height * 0.5) {
            if (m_pen)
                dc.SetPen(*m_pen);
            const int y = Rounded(nameBottom + 4.0 / 3.0);
            dc.DrawLine(Rounded(left), y, Rounded(right), y);
        }
    }
    DrawRegionBands(dc, top, (left + right) / 2.0, 0.0);
}

void AX_ObjectShape::LayoutCompartments()
{
    // Reset before the canvas test, so that no reserve from an earlier layout is left. A
    // multi-object reserves 10 and visible values 4, thus 14 for both.
    m_extraHeight = 0;
    if (!GetCanvas())
        return;
    if (!m_iconMode) {
        if (IsMultiObject())
            m_extraHeight = 10;
        if (HasValues() && IsRegionVisible(kAttributesRegion))
            m_extraHeight += 4;
    }
    AX_ElementShape::LayoutCompartments();
    // Comes after the base layout, so that the lifeline is rebuilt and moved for the box's new
    // size. The position is clamped first, because the lifeline then follows it.
    if (m_lifelineOn && m_lifeline) {
        ClampVerticalPosition();
        m_lifeline->RebuildBars();
        m_lifeline->FollowOwner();
    }
}

// The m_lifeline and m_stopMark pointers are not copied, only the flags. The copy makes companions
// of its own in MakeCompanions, so two shapes don't end up owning the same lifeline.
void AX_ObjectShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_ObjectShape);
    if (!target)
        return;
    target->m_lifelineOn = m_lifelineOn;
    target->m_stopOn = m_stopOn;
    target->m_lifelineLength = m_lifelineLength;
    target->m_showClass = m_showClass;
    target->m_state = m_state;
    target->m_values = m_values;
    target->m_creationY = m_creationY;
    target->m_destructionY = m_destructionY;
    target->m_stopY = m_stopY;
    // The records are shared, not duplicated: an undo copy and the live
    // object speak of the same activations.
    target->m_rootActivations = m_rootActivations;
    target->m_attachedStates = m_attachedStates;
}

// Unlike Copy, this makes a new record for each root activation. The target's list is emptied
// first, so a repeated call doesn't pile up entries.
void AX_ObjectShape::CopyRootActivations(AX_ObjectShape& copy) const
{
    copy.m_rootActivations.clear();
    for (const ActivationPtr& record : m_rootActivations) {
        auto activation = std::make_shared<AX_Activation>(AX_Activation::kRoot);
        activation->Assign(*record);
        copy.m_rootActivations.push_back(activation);
    }
}

bool AX_ObjectShape::IsEqual(const AX_MShape& other) const
{
    const auto* object = dynamic_cast<const AX_ObjectShape*>(&other);
    return object && AX_ElementShape::IsEqual(other) && m_lifelineOn == object->m_lifelineOn &&
           m_stopOn == object->m_stopOn && m_lifelineLength == object->m_lifelineLength &&
           m_showClass == object->m_showClass && m_state == object->m_state &&
           m_values == object->m_values;
}

void AX_ObjectShape::WriteLayout(MDiagramElement& record)
{
    AX_ElementShape::WriteLayout(record);
    record.SetTag("lifelineon", m_lifelineOn ? "true" : "false");
    // The optional tags are removed before they are written again, as the record may have been
    // filled before. A left-over "stoplife" would matter most, since ReadLayout takes its mere
    // presence as the stop flag.
    record.RemoveTaggedValue("lifelinelen");
    record.RemoveTaggedValue("stoplife");
    if (m_lifelineOn)
        record.SetTag("lifelinelen", wxString::Format("%d", m_lifelineLength));
    if (m_stopOn && m_stopY != 0.0)
        record.SetTag("stoplife", FormatStopY(m_stopY));
    record.SetTag("showclass", m_showClass ? "true" : "false");
    record.SetTag("state", m_state);
    record.SetTag("values", m_values);
    record.RemoveTaggedValue("rootacts");
    if (!m_rootActivations.empty()) {
        // Packs the list into one tag: "number" holds the count, and each record adds a uuid, ypos
        // and len key ending in its index, as in "uuid0", "ypos0" and "len0". ReadLayout looks for
        // exactly these keys, so both must change together.
        AX_TagPacker packer;
        packer.AddInt("number", static_cast<int>(m_rootActivations.size()));
        int index = 0;
        for (const ActivationPtr& activation : m_rootActivations) {
            packer.AddString(wxString::Format("uuid%d", index), activation->m_uuid);
            packer.AddReal(wxString::Format("ypos%d", index), activation->m_y);
            packer.AddReal(wxString::Format("len%d", index), activation->m_length);
            ++index;
        }
        record.SetTag("rootacts", packer.Serialize());
    }
}

// A missing tag leaves its member as it was, so the values set before the call act as defaults.
// The stop mark and the root activations are different: they are reset first and come from the
// record alone.
void AX_ObjectShape::ReadLayout(const MDiagramElement& record)
{
    AX_ElementShape::ReadLayout(record);
    wxString text;
    bool flag = false;
    if (record.GetTagBool("lifelineon", flag))
        m_lifelineOn = flag;
    int length = 0;
    if (record.GetTagInt("lifelinelen", length))
        m_lifelineLength = length;
    if (record.GetTagBool("showclass", flag))
        m_showClass = flag;
    if (record.GetTag("state", text))
        m_state = text;
    if (record.GetTag("values", text))
        m_values = text;
    m_stopOn = record.GetTag("stoplife", text);
    m_stopY = 0.0;
    // A "stoplife" text that is no number still leaves the stop on, with its position at 0.0.
    if (m_stopOn) {
        double value = 0.0;
        if (ParseReal(text, value))
            m_stopY = value;
    }
    m_rootActivations.clear();
    if (record.GetTag("rootacts", text)) {
        AX_TagPacker packer;
        packer.Parse(text);
        int number = 0;
        packer.GetInt("number", number);
        // The count comes from stored text, so it is capped at kMaxRootActivations: a count of
        // 9000 reads 5000 records. Without a "number" entry it stays 0 and the loop doesn't run.
        for (int index = 0; index < number && index < kMaxRootActivations; ++index) {
            double y = 0.0;
            packer.GetReal(wxString::Format("ypos%d", index), y);
            // A stored list keeps its order.
            auto activation = std::make_shared<AX_Activation>(AX_Activation::kRoot, y);
            m_rootActivations.push_back(activation);
            wxString uuid;
            if (packer.GetString(wxString::Format("uuid%d", index), uuid))
                activation->m_uuid = uuid;
            // Starts from the length the constructor gave, which stays in place when the entry has
            // no length.
            double activationLength = activation->m_length;
            if (packer.GetReal(wxString::Format("len%d", index), activationLength))
                activation->m_length = activationLength;
        }
    }
}
