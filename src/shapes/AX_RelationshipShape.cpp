/*
 * Implements one line shape that can stand for several kinds of relationship. m_lineKind is the
 * switch: the Make methods set it together with the end symbols, CreateMetaElement picks the
 * element class from it, and the drawing methods choose dash and symbol by it. RebuildText pulls
 * the current element into the shape, correcting the kind, the symbols of association ends and the
 * seven labels. A nesting link has no element and instead expresses ownership in the model, which
 * ApplyNesting changes when such a line is deleted or the deletion is undone.
 */
#include "shapes/AX_RelationshipShape.h"

#include "model/AX_ModelManager.h"
#include "model/MActivityEdge.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MDependency.h"
#include "model/MDiagramLine.h"
#include "model/MElementKindChange.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/IDiagramStore.h"
#include "platform/Prompt.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/DrawingHelpers.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/wxArrowHead.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/dc.h>

#include <memory>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_RelationshipShape, AX_BaseRelationshipShape);

namespace {

// Aggregation codes of association ends.
constexpr int kShared = 1;
constexpr int kComposite = 2;
// The diamond of an aggregation end; the line stops two diamonds short.
constexpr double kDiamondSize = 12.0;
constexpr double kArrowSize = 16.0;
// Triangles reach a third of the size to each side, so this one is 24 long and 16 wide at its
// base.
constexpr double kTriangleSize = 24.0;
// How far a required-interface socket ends before the ball.
constexpr double kSocketGap = 4.0;
// The deletion of a shape (and with it, of a nesting link) from a diagram.
constexpr int kStateDelete = 58;

// The nearest whole point for non-negative coordinates: 10.4 gives 10 and 10.5 gives 11.
wxPoint Rounded(double x, double y)
{
    return {static_cast<int>(x + 0.5), static_cast<int>(y + 0.5)};
}

// Drops the fraction, so 10.9 gives 10. The corners of end symbols such as triangles and diamonds
// go through here by way of Whole.
wxPoint Truncated(double x, double y)
{
    return {static_cast<int>(x), static_cast<int>(y)};
}

std::vector<wxPoint> RoundedPoints(const wxLinePointList* list)
{
    std::vector<wxPoint> points;
    if (!list)
        return points;
    points.reserve(list->size());
    for (const wxRealPoint& point : *list)
        points.push_back(Rounded(point.x, point.y));
    return points;
}

// The side corners lie behind the tip, on opposite sides of the line.
struct ArrowCorners
{
    wxRealPoint tip;
    wxRealPoint side1;
    wxRealPoint side2;
};

// The arrow head with its tip at q on the segment from p, `length` long and
// `width` to each side.
ArrowCorners ArrowPoints(const wxRealPoint& p, const wxRealPoint& q, double length, double width)
{
    ArrowCorners corners;
    oglGetArrowPoints(p.x, p.y, q.x, q.y, length, width, &corners.tip.x, &corners.tip.y,
                      &corners.side1.x, &corners.side1.y, &corners.side2.x, &corners.side2.y);
    return corners;
}

// The point `distance` away from q towards p.
wxRealPoint PointOnLine(const wxRealPoint& p, const wxRealPoint& q, double distance)
{
    wxRealPoint point;
    oglGetPointOnLine(p.x, p.y, q.x, q.y, distance, &point.x, &point.y);
    return point;
}

wxPoint Whole(const wxRealPoint& point)
{
    return Truncated(point.x, point.y);
}

// The pen belongs to wxThePenList, which shares it between callers; it must be neither changed nor
// deleted.
const wxPen& SolidPen(const wxColour& colour)
{
    return *wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID);
}

// Draws the polyline and then its last point alone, so that the last pixel
// is set.
void DrawPolyline(wxDC& dc, const std::vector<wxPoint>& points)
{
    if (points.empty())
        return;
    // A list of one point draws that point alone, which DrawInterruptFlow relies on for short
    // lines.
    if (points.size() > 1)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    dc.DrawPoint(points.back());
}

wxString StereotypeOf(MElement* element)
{
    return element ? element->m_stereotype : wxString();
}

MModel* CurrentModel()
{
    AX_ModelManager* manager = ShapeModelManager();
    return manager ? manager->GetModel() : nullptr;
}

MElement* FindElement(const wxString& uuid)
{
    AX_ModelManager* manager = ShapeModelManager();
    return manager && !uuid.empty() ? manager->FindElement(uuid) : nullptr;
}

const wxString& ElementUuidOf(const wxShape* shape)
{
    // Gives the returned reference something lasting to point at when the shape is null or is no
    // AX_MShape. FindElement turns the empty uuid into null.
    static const wxString none;
    const auto* node = dynamic_cast<const AX_MShape*>(shape);
    return node ? node->GetElementUuid() : none;
}

// "+ # - ~" for the visibilities 1 to 4, nothing for none, "?" otherwise.
wxString RolePrefix(int visibility)
{
    switch (visibility) {
    case 0: return wxString();
    case 1: return "+";
    case 2: return "#";
    case 3: return "-";
    case 4: return "~";
    default: return "?";
    }
}

// The multiplicity and role texts of one association end.
void EndTexts(const MAssociationEnd& end, wxString& multiplicity, wxString& role)
{
    multiplicity = end.m_multiplicity;
    role.clear();
    // Visibility without a name shows nothing. A role "owner" with visibility 3 gives "-owner",
    // and constraints follow on a line of their own.
    if (!end.GetName().empty())
        role = RolePrefix(end.m_visibility) + end.GetName();
    wxString constraints;
    AX_BaseRelationshipShape::FormatConstraints(end, constraints);
    if (!constraints.empty())
        role += (role.empty() ? wxString() : wxString("\n")) + constraints;
}

} // namespace

AX_RelationshipShape::AX_RelationshipShape() = default;

AX_RelationshipShape::~AX_RelationshipShape() = default;

// --- kinds ---

void AX_RelationshipShape::StartKind(int kind, int arrowType, double size, const wxString& name)
{
    // The kind is set here, before ReplaceElement runs, because CreateMetaElement reads m_lineKind
    // to choose the class. The symbols of the former kind go from both ends, and the new one, if
    // arrowType is not 0, is put at end 1, the target.
    m_lineKind = static_cast<unsigned char>(kind);
    ClearArrowsAtPosition(0);
    ClearArrowsAtPosition(1);
    if (arrowType != 0)
        AddArrow(arrowType, 1, size, 0.0, name, nullptr, -1);
}

void AX_RelationshipShape::ReplaceElement()
{
    // Takes over the old saved element and deletes it on return, after its common fields were
    // copied. For a kind without an element created is null, and the shape then holds no saved
    // element.
    std::unique_ptr<MElement> old(GetSavedElement());
    MElement* created = CreateMetaElement();
    // Only what every element has goes over: the new element keeps its own
    // kind code and the fields of its class, so a dependency turned into a
    // generalization becomes a true generalization.
    if (created && old)
        AssignCommon(*created, *old);
    SetSavedElement(created);
}

void AX_RelationshipShape::MakeDependency()
{
    StartKind(LineKind::Dependency, kOpenArrow, kArrowSize, "Dependency");
    ReplaceElement();
}

void AX_RelationshipShape::MakeAssociation()
{
    StartKind(LineKind::Association, 0, 0.0, wxString());
    ReplaceElement();
    // Follows ReplaceElement, so that the ends it reads are those of an association.
    UpdateAssociationEnds();
}

void AX_RelationshipShape::MakeGeneralization()
{
    StartKind(LineKind::Generalization, kHollowTriangle, kTriangleSize, "Generalization");
    ReplaceElement();
}

void AX_RelationshipShape::MakeRealization()
{
    // The same triangle as for a generalization; the two differ in the line, which OnDraw normally
    // makes dotted for a realization.
    StartKind(LineKind::Realization, kHollowTriangle, kTriangleSize, "Realization");
    ReplaceElement();
}

void AX_RelationshipShape::MakeLink()
{
    StartKind(LineKind::Link, 0, 0.0, wxString());
    ReplaceElement();
}

void AX_RelationshipShape::MakeNestingLink()
{
    StartKind(LineKind::NestingLink, kNestingCircle, kArrowSize, "Nesting");
    // Deleted here since no new element takes its place. m_found is set so that the line is not
    // taken for one whose element is missing.
    delete GetSavedElement();
    SetSavedElement(nullptr);
    SetHasElement(false);
    m_found = true;
}

void AX_RelationshipShape::MakeCommunicationPath()
{
    StartKind(LineKind::CommunicationPath, 0, 0.0, wxString());
    ReplaceElement();
    UpdateAssociationEnds();
}

void AX_RelationshipShape::MakeControlFlow()
{
    StartKind(LineKind::ControlFlow, kOpenArrow, kArrowSize, "ControlFlow");
    ReplaceElement();
}

void AX_RelationshipShape::MakeObjectFlow()
{
    StartKind(LineKind::ObjectFlow, kOpenArrow, kArrowSize, "ObjectFlow");
    ReplaceElement();
}

void AX_RelationshipShape::SetLineKind(int kind)
{
    // Goes through the Make methods so that kind, symbols and element change together. A kind
    // without a case here, such as NoteLink, leaves the line untouched.
    switch (kind) {
    case LineKind::Dependency: MakeDependency(); break;
    case LineKind::Association: MakeAssociation(); break;
    case LineKind::Generalization: MakeGeneralization(); break;
    case LineKind::Realization: MakeRealization(); break;
    case LineKind::Link: MakeLink(); break;
    case LineKind::NestingLink: MakeNestingLink(); break;
    case LineKind::CommunicationPath: MakeCommunicationPath(); break;
    case LineKind::ControlFlow: MakeControlFlow(); break;
    case LineKind::ObjectFlow: MakeObjectFlow(); break;
    default: break;
    }
}

// Returns a new unnamed element that the caller must take over. MGeneralization, MAssociation and
// MActivityEdge serve two kinds apiece and get the kind code to tell them apart.
MElement* AX_RelationshipShape::CreateMetaElement()
{
    switch (m_lineKind) {
    case LineKind::Dependency:
        return new MDependency(wxString());
    case LineKind::Association:
        return new MAssociation(MKind::Association, wxString());
    case LineKind::Generalization:
        return new MGeneralization(MKind::Generalization, wxString());
    case LineKind::Realization:
        return new MGeneralization(MKind::Realization, wxString());
    case LineKind::CommunicationPath:
        return new MAssociation(MKind::CommunicationPath, wxString());
    case LineKind::ControlFlow:
        return new MActivityEdge(MKind::ControlFlow, wxString());
    case LineKind::ObjectFlow:
        return new MActivityEdge(MKind::ObjectFlow, wxString());
    // These two kinds have no element, so null is a regular answer here and comes without a
    // message.
    case LineKind::NoteLink:
    case LineKind::NestingLink:
        return nullptr;
    default:
        Prompt().MessageBox("Cannot determine line symbol type", "Warning!",
                            wxOK | wxCENTRE);
        return nullptr;
    }
}

// --- copying ---

void AX_RelationshipShape::Copy(wxShape& copy)
{
    AX_BaseRelationshipShape::Copy(copy);
    auto* target = dynamic_cast<AX_RelationshipShape*>(&copy);
    if (!target)
        return;
    target->m_interruptFlow = m_interruptFlow;
    // Fills in an element when the base class copy left none, of the class that fits the target's
    // own kind; for a nesting link it stays null.
    if (!target->GetSavedElement())
        target->SetSavedElement(target->CreateMetaElement());
}

bool AX_RelationshipShape::IsEqual(const AX_MLineShape& other) const
{
    const auto* line = dynamic_cast<const AX_RelationshipShape*>(&other);
    return line && AX_BaseRelationshipShape::IsEqual(other) &&
           m_interruptFlow == line->m_interruptFlow;
}

// --- layout ---

void AX_RelationshipShape::WriteLayout(MDiagramLine& record)
{
    AX_BaseRelationshipShape::WriteLayout(record);
    // Only true is stored. Otherwise the tag is removed, so that a record written before does not
    // keep it.
    if (m_interruptFlow)
        record.SetTagBool("intrflow", true);
    else
        record.RemoveTaggedValue("intrflow");
}

void AX_RelationshipShape::ReadLayout(const MDiagramLine& record)
{
    AX_BaseRelationshipShape::ReadLayout(record);
    // The tag may be missing, which means false, so the old value must not remain.
    m_interruptFlow = false;
    record.GetTagBool("intrflow", m_interruptFlow);
}

// --- nesting links ---

void AX_RelationshipShape::ApplyNesting(bool nest)
{
    // Nests the element at the from end into the one at the to end, or takes it out again. Nothing
    // happens unless both ends resolve to elements in the model.
    if (m_lineKind != LineKind::NestingLink)
        return;
    MModel* model = CurrentModel();
    MElement* from = FindElement(ElementUuidOf(GetFrom()));
    MElement* to = FindElement(ElementUuidOf(GetTo()));
    if (!model || !from || !to)
        return;
    wxString description;
    if (nest) {
        // An existing nesting, or one the model does not permit, ends the call without a message
        // and leaves the line as it is.
        if (from->GetOwnerUuid() == to->GetUuid() || !model->CanOwn(to, from))
            return;
        // Read before MoveElement changes the owner, because ShowMovedElement is told the old
        // place as well as the element.
        const wxString oldOwner = from->GetOwnerContainerUuid(false);
        if (!model->MoveElement(from->GetUuid(), to->GetUuid(), false, description)) {
            Prompt().MessageBox("Nesting element failed!", "Problem",
                                wxOK | wxICON_EXCLAMATION);
            // The line must not claim a nesting that the model refused, so it turns into a
            // dependency.
            MakeDependency();
            return;
        }
        DiagramStore().ShowMovedElement(from->GetUuid(), oldOwner);
        return;
    }
    // Undoes the nesting only if it still holds; an element that was moved elsewhere in the
    // meantime stays there.
    if (from->GetOwnerUuid() != to->GetUuid())
        return;
    const wxString oldOwner = from->GetOwnerContainerUuid(false);
    // The element moves out to the container of its former owner: if B is nested in A and A's
    // container is package P, B goes to P.
    const wxString target = to->GetOwnerContainerUuid(false);
    if (!model->CanOwn(to, from))
        return;
    if (!model->MoveElement(from->GetUuid(), target, false, description)) {
        Prompt().MessageBox("Unnesting element failed!", "Problem", wxOK | wxICON_EXCLAMATION);
        return;
    }
    DiagramStore().ShowMovedElement(from->GetUuid(), oldOwner);
}

void AX_RelationshipShape::OnRemoved(int stateType)
{
    // A removal with another state type leaves the nesting in the model alone.
    if (m_lineKind == LineKind::NestingLink && stateType == kStateDelete)
        ApplyNesting(false);
}

void AX_RelationshipShape::OnRestored(int stateType)
{
    // Only the undoing of a deletion nests again: a nesting link that comes
    // back with a move or a paste finds its nesting recorded by that command.
    if (m_lineKind == LineKind::NestingLink && stateType == kStateDelete)
        ApplyNesting(true);
    // The kind gave the ends their symbols before the element was filed (and
    // before a tool set its aggregation): now that the line is on the diagram
    // with its element in the model, the symbols follow the element's ends,
    // as a rebuild of the texts would make them.
    if (m_lineKind == LineKind::Association || m_lineKind == LineKind::CommunicationPath) {
        CheckMetaElement();
        UpdateAssociationEnds();
    }
}

bool AX_RelationshipShape::CheckMetaElement()
{
    const bool found = AX_BaseRelationshipShape::CheckMetaElement();
    if (m_metaSave || m_lineKind != LineKind::NestingLink)
        return found;
    // A nesting link counts as found when the model agrees with what the line shows, that is when
    // the to element owns the from element. If one of the two cannot be resolved there is nothing
    // to compare, and it counts as found too. With m_metaSave set, the base class answer stands.
    MElement* from = FindElement(ElementUuidOf(GetFrom()));
    MElement* to = FindElement(ElementUuidOf(GetTo()));
    m_found = !from || !to || from->GetOwnerUuid() == to->GetUuid();
    return m_found;
}

// --- association ends ---

void AX_RelationshipShape::UpdateAssociationEnds()
{
    if (m_lineKind != LineKind::Association && m_lineKind != LineKind::CommunicationPath)
        return;
    // Both ends are cleared first, so the method may be called again without piling up symbols.
    ClearArrowsAtPosition(0);
    ClearArrowsAtPosition(1);
    const MAssociationEnd& source = GetSourceEnd();
    const MAssociationEnd& target = GetTargetEnd();
    // Index 0 is the source and 1 the target, the same numbers AddArrow takes as positions.
    const int aggregation[2] = {source.m_aggregation, target.m_aggregation};
    const bool navigable[2] = {source.m_navigable, target.m_navigable};
    auto aggregationName = [](int code) {
        return code == kComposite ? wxString("Composition") : wxString("Aggregation");
    };
    // Plain diamonds come first. The loop further down replaces them where an arrow or a cross has
    // to be combined with them.
    for (int end = 0; end < 2; ++end)
        if (aggregation[end] == kShared || aggregation[end] == kComposite)
            AddArrow(aggregation[end] == kShared ? kHollowDiamond : kFilledDiamond, end,
                     kDiamondSize, 0.0, aggregationName(aggregation[end]), nullptr, -1);

    // Elision leaves out symbols: with both ends navigable no arrows are drawn, and with one
    // navigable that end gets its arrow and the other no cross. Without elision each end gets an
    // arrow or a cross.
    bool elided = IsElided();
    if (elided && !navigable[0] && !navigable[1])
        elided = false; // both ends then show their crosses
    if (elided && navigable[0] && navigable[1])
        return;
    for (int end = 0; end < 2; ++end) {
        const bool hasAggregation = aggregation[end] == kShared || aggregation[end] == kComposite;
        const bool shared = aggregation[end] == kShared;
        // Take a composite source that is not navigable and a navigable target. Without elision
        // the source becomes kFilledDiamondCross and the target kOpenArrow; with elision the
        // source keeps its kFilledDiamond from the first loop.
        if (navigable[end]) {
            if (hasAggregation) {
                // One combined symbol takes the place of the diamond, so the end does not carry
                // two on top of each other.
                ClearArrowsAtPosition(end);
                AddArrow(shared ? kHollowDiamondArrow : kFilledDiamondArrow, end, kDiamondSize,
                         0.0, aggregationName(aggregation[end]), nullptr, -1);
            } else {
                AddArrow(kOpenArrow, end, kArrowSize, 0.0, "Association", nullptr, -1);
            }
        } else if (!elided) {
            if (hasAggregation) {
                ClearArrowsAtPosition(end);
                AddArrow(shared ? kHollowDiamondCross : kFilledDiamondCross, end, kDiamondSize,
                         0.0, aggregationName(aggregation[end]), nullptr, -1);
            } else {
                AddArrow(kCross, end, kArrowSize, 0.0, "Association", nullptr, -1);
            }
        }
    }
}

// --- texts ---

void AX_RelationshipShape::RebuildText(wxDC& dc)
{
    // The check comes first because it sets m_found, from which the (M) mark further down follows.
    CheckMetaElement();
    UpdateAssociationEnds();
    wxString top;
    wxString name;
    wxString props;
    wxString startMult;
    wxString startRole;
    wxString endMult;
    wxString endRole;
    bool show = true;
    // A nesting link has no element to ask, so its texts stay empty apart from a possible (M).
    if (m_lineKind != LineKind::NestingLink) {
        MElement* element = GetMetaElement();
        name = element->GetName();
        const wxString stereotype = element->m_stereotype;
        // Where the two kinds disagree, StartKind alone is enough: the element already has the
        // right kind, and ReplaceElement would put a new one in its place.
        const MElementKind kind = element->GetKind();
        // The element decides between generalization and realization, for
        // example after it was changed in its dialog.
        if (kind == MKind::Generalization && m_lineKind == LineKind::Realization)
            StartKind(LineKind::Generalization, kHollowTriangle, kTriangleSize, "Generalization");
        else if (kind == MKind::Realization && m_lineKind == LineKind::Generalization)
            StartKind(LineKind::Realization, kHollowTriangle, kTriangleSize, "Realization");
        if (kind == MKind::Generalization || kind == MKind::Realization) {
            // A polymorphic element with visibility 3 gives "{virtual", a line break and "
            // private}"; visibility 1 adds no word.
            if (element->m_isPolymorphic)
                props = "virtual";
            wxString visibility;
            switch (element->m_visibility) {
            case 2: visibility = "protected"; break;
            case 3: visibility = "private"; break;
            case 4: visibility = "package"; break;
            default: break;
            }
            if (!props.empty() && !visibility.empty())
                props += "\n ";
            props += visibility;
            if (!props.empty())
                props = "{" + props + "}";
        }
        if (kind == MKind::ControlFlow || kind == MKind::ObjectFlow) {
            // A flow named "next" with the guard "x > 0" reads "next [x > 0]".
            if (const auto* edge = dynamic_cast<const MActivityEdge*>(element);
                edge && !edge->m_guard.empty())
                name += " [" + edge->m_guard + "]";
        }
        // Two stereotypes are not written out: "realization" on a realization, and "extension",
        // which on a dependency shows as a solid line with a filled triangle.
        if (kind == MKind::Realization && stereotype == "realization")
            show = false;
        if (!stereotype.empty() && show && StereotypeOf(FindMetaElement()) != "extension")
            top = "<<" + stereotype + ">>";
        wxString constraints;
        FormatConstraints(*element, constraints);
        if (!constraints.empty())
            top += (top.empty() ? wxString() : wxString("\n")) + constraints;
    }
    if (m_lineKind == LineKind::Association || m_lineKind == LineKind::CommunicationPath) {
        EndTexts(GetSourceEnd(), startMult, startRole);
        EndTexts(GetTargetEnd(), endMult, endRole);
    }
    if (!m_found)
        name += " (M)";

    // The position in this array is the number of the text region, so the order must not change on
    // its own.
    const wxString texts[kLabelCount] = {top, name, props, startMult, startRole, endMult, endRole};
    // The first pass gives the regions their new texts and the second formats them, so no old text
    // is left in one region while another is formatted.
    for (int index = 0; index < GetNumberOfTextRegions() && index < kLabelCount; ++index) {
        wxShapeRegion* region = GetRegion(index);
        if (region->GetFont())
            dc.SetFont(*region->GetFont());
        region->SetText(texts[index]);
    }
    for (int index = 0; index < GetNumberOfTextRegions() && index < kLabelCount; ++index)
        FormatText(dc, texts[index], index);
}

// --- drawing ---

bool AX_RelationshipShape::EndsOnInterfaceBall() const
{
    // A missing target or another class of shape fails the cast and gives false.
    const auto* to = dynamic_cast<const AX_ClassShape*>(GetTo());
    return to && to->GetSymbolKind() == SymbolKind::Interface && to->GetIconMode();
}

bool AX_RelationshipShape::IsSocket()
{
    // A delegate dependency keeps its open arrow even at a ball. DrawEndSymbols repeats this test,
    // and the two must agree, or the shortened line would not fit the symbol at its end.
    return m_lineKind == LineKind::Dependency && EndsOnInterfaceBall() &&
           StereotypeOf(FindMetaElement()) != "delegate";
}

void AX_RelationshipShape::OnDraw(wxDC& dc)
{
    if (m_lineKind == LineKind::ControlFlow && m_interruptFlow) {
        DrawInterruptFlow(dc);
        return;
    }
    if (!m_lineControlPoints || m_lineControlPoints->empty())
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    // The unrounded points are kept beside the rounded ones. The shortening below takes its
    // directions from them, so moving one end of a two-point line does not alter the calculation
    // for the other.
    const std::vector<wxRealPoint> real(m_lineControlPoints->begin(), m_lineControlPoints->end());
    std::vector<wxPoint> points = RoundedPoints(m_lineControlPoints.get());
    const size_t n = points.size();

    if ((m_lineKind == LineKind::Association || m_lineKind == LineKind::CommunicationPath) &&
        n >= 2) {
        // Equals the length of the diamond in DrawEndSymbols, so the line ends at its far corner:
        // a line from (100, 50) to (200, 50) with an aggregation at the source starts at (124,
        // 50).
        const double shortening = 2.0 * kDiamondSize;
        if (GetSourceEnd().m_aggregation != 0) {
            const wxRealPoint p = PointOnLine(real[1], real[0], shortening);
            points.front() = Rounded(p.x, p.y);
        }
        if (GetTargetEnd().m_aggregation != 0) {
            const wxRealPoint p = PointOnLine(real[n - 2], real[n - 1], shortening);
            points.back() = Rounded(p.x, p.y);
        }
    }
    const bool socket = IsSocket();
    if (socket && n >= 2) {
        const wxRealPoint p = PointOnLine(real[n - 2], real[n - 1], kSocketGap);
        points.back() = Rounded(p.x, p.y);
    }
    bool dashed = m_lineKind == LineKind::NoteLink || m_lineKind == LineKind::Dependency ||
                  m_lineKind == LineKind::Realization;
    // A socket and the stereotype "extension" override the dash that the kind asks for.
    if (socket || StereotypeOf(FindMetaElement()) == "extension")
        dashed = false;

    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    // A realization that ends on a class shape in icon mode is drawn solid. The dynamic_cast
    // guards the static_cast after it.
    const bool ball = m_lineKind == LineKind::Realization &&
                      dynamic_cast<const AX_ClassShape*>(GetTo()) &&
                      static_cast<const AX_ClassShape*>(GetTo())->GetIconMode();
    if (ball && m_pen) {
        dc.SetPen(SolidPen(colour));
        DrawPolyline(dc, points);
    } else if (dashed && IsExportMode()) {
        // In export mode the dots come from a helper rather than from a dotted pen.
        DrawDottedPolyline(dc, static_cast<int>(points.size()), points.data());
    } else {
        if (dashed)
            dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
        DrawPolyline(dc, points);
    }
    if (m_pen && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(SolidPen(colour));
    DrawArrows(dc);
    if (m_pen)
        dc.SetPen(*m_pen);
}

void AX_RelationshipShape::DrawInterruptFlow(wxDC& dc)
{
    // Two points are the minimum, since the lightning runs from real[j - 1] to real[j].
    if (!m_lineControlPoints || m_lineControlPoints->size() < 2)
        return;
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_brush)
        dc.SetBrush(*m_brush);
    const std::vector<wxRealPoint> real(m_lineControlPoints->begin(), m_lineControlPoints->end());
    const size_t n = real.size();
    // Splits the line in the middle: four points give a piece from 0 to 1, the lightning from 1 to
    // 2, and a piece from 2 to 3. With two points each half is a single point and the lightning
    // covers the whole line.
    const size_t j = n / 2;
    std::vector<wxPoint> first;
    for (size_t i = 0; i < j; ++i)
        first.push_back(Rounded(real[i].x, real[i].y));
    DrawPolyline(dc, first);

    // The lightning between the two middle points.
    const wxRealPoint& p = real[j - 1];
    const wxRealPoint& q = real[j];
    // The zigzag passes the middle and comes back. From (0, 0) to (100, 0) the middle is (50, 0);
    // a lies at x 70, 8 to one side, and b, through the negative length, at x 30, 8 to the other
    // side.
    const wxRealPoint middle((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
    const wxRealPoint a = ArrowPoints(q, middle, 20.0, 8.0).side1;
    const wxRealPoint b = ArrowPoints(q, middle, -20.0, 8.0).side2;
    DrawPolyline(dc, {Rounded(p.x, p.y), Rounded(a.x, a.y), Rounded(b.x, b.y), Rounded(q.x, q.y)});

    std::vector<wxPoint> second;
    for (size_t i = j; i < n; ++i)
        second.push_back(Rounded(real[i].x, real[i].y));
    DrawPolyline(dc, second);

    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    if (m_pen && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(SolidPen(colour));
    DrawArrows(dc);
    if (m_pen)
        dc.SetPen(*m_pen);
}

void AX_RelationshipShape::DrawEndSymbols(wxDC& dc, wxArrowHead* arrow, double x1, double y1,
                                          double, double, double anchorX, double anchorY,
                                          double shiftX, double shiftY)
{
    if (!arrow || !m_brush || !m_pen)
        return;
    // A local copy, changed below without touching the stored arrow, so a dependency gets its open
    // arrow back when its target or stereotype changes.
    int type = arrow->GetType();
    const double s = arrow->GetArrowSize();
    const wxRealPoint n(x1, y1);
    // The symbol has its tip at b, seen from a. The shift moves both alike, so the direction is
    // kept.
    const wxRealPoint a(x1 + shiftX, y1 + shiftY);
    const wxRealPoint b(anchorX + shiftX, anchorY + shiftY);

    AX_Settings* settings = AX_Settings::Current();
    // When the shape's fill equals the background colour, chooseBrush keeps that fill for hollow
    // and filled symbols alike.
    const bool equal =
        settings && m_brush->GetColour() == settings->GetColour(AX_Settings::kBackgroundColour);
    if (m_lineKind == LineKind::Dependency) {
        const wxString stereotype = StereotypeOf(FindMetaElement());
        if (EndsOnInterfaceBall() && stereotype != "delegate")
            type = kSocket;
        else if (stereotype == "extension")
            type = kFilledTriangle;
    }
    // Tested after the dependency's own choice above; a type outside the range draws nothing here.
    if (type < kOpenArrow || type > kFilledTriangle)
        return;

    const wxColour colour = m_pen->GetColour();
    dc.SetPen(SolidPen(colour));
    // Under wxINVERT, drawing the same figure twice restores the picture; the transparent brush
    // leaves the inside out of it.
    const bool inverting = dc.GetLogicalFunction() == wxINVERT;
    auto chooseBrush = [&](const wxBrush& otherwise) {
        if (equal)
            dc.SetBrush(*m_brush);
        else if (inverting)
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
        else
            dc.SetBrush(otherwise);
    };
    auto polygon = [&](std::vector<wxPoint> points) {
        oglDrawPolygon(dc, static_cast<int>(points.size()), points.data());
    };
    auto polyline = [&](std::vector<wxPoint> points) {
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    };

    switch (type) {
    case kOpenArrow: {
        // With size 16 the side corners lie 16 behind the tip and about 5.3 to each side. The
        // polyline leaves the back open.
        const ArrowCorners c = ArrowPoints(a, b, s, s / 3.0);
        dc.SetBrush(*m_brush);
        polyline({Whole(c.side1), Whole(c.tip), Whole(c.side2)});
        break;
    }
    case kHollowTriangle: {
        const ArrowCorners c = ArrowPoints(a, b, s, s / 3.0);
        chooseBrush(*wxWHITE_BRUSH);
        polygon({Whole(c.tip), Whole(c.side1), Whole(c.side2)});
        break;
    }
    case kFilledTriangle: {
        const ArrowCorners c = ArrowPoints(a, b, s, s / 3.0);
        dc.SetBrush(inverting ? *wxTRANSPARENT_BRUSH : *wxBLACK_BRUSH);
        polygon({Whole(c.tip), Whole(c.side1), Whole(c.side2)});
        break;
    }
    case kHollowDiamond:
    case kFilledDiamond:
    case kHollowDiamondArrow:
    case kFilledDiamondArrow:
    case kHollowDiamondCross:
    case kFilledDiamondCross: {
        const bool hollow =
            type == kHollowDiamond || type == kHollowDiamondArrow || type == kHollowDiamondCross;
        if (hollow) {
            chooseBrush(*wxWHITE_BRUSH);
        } else {
            const wxBrush* filled = wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID);
            chooseBrush(filled ? *filled : *wxBLACK_BRUSH);
        }
        // With size 12 the side corners lie 12 behind the tip and 6 to each side, and the far
        // corner 24 behind it, where OnDraw ends the line.
        const ArrowCorners c = ArrowPoints(a, b, s, s / 2.0);
        const wxRealPoint far = PointOnLine(n, c.tip, 2.0 * s);
        polygon({Whole(c.tip), Whole(c.side1), Whole(far), Whole(c.side2)});
        if (type == kHollowDiamondArrow || type == kFilledDiamondArrow) {
            // The far corner serves as the tip of the arrow, so the arrow sits behind the diamond
            // instead of under it.
            const ArrowCorners arrowAtFar = ArrowPoints(n, far, s, s / 3.0);
            polyline({Whole(arrowAtFar.side1), Whole(far), Whole(arrowAtFar.side2)});
        } else if (type == kHollowDiamondCross || type == kFilledDiamondCross) {
            // Size 12 puts the cross between 28 and 40 behind the tip, past the diamond's end at
            // 24.
            const ArrowCorners near = ArrowPoints(a, b, s + 16.0, s / 2.0);
            const ArrowCorners farther = ArrowPoints(a, b, s + 28.0, s / 2.0);
            dc.DrawLine(Whole(near.side1), Whole(farther.side2));
            dc.DrawLine(Whole(near.side2), Whole(farther.side1));
        }
        break;
    }
    case kNestingCircle: {
        const double r = s / 2.0;
        // With size 16 the bar lies 8 behind the tip and reaches 8 to each side, the stem runs to
        // 17, and the circle of diameter 17 is centred 9 behind the tip, so bar and stem form a
        // plus inside it.
        const ArrowCorners c = ArrowPoints(a, b, r, r);
        const wxRealPoint far = PointOnLine(n, c.tip, s + 1.0);
        const wxRealPoint centre = PointOnLine(n, c.tip, r + 1.0);
        const int d = static_cast<int>(s + 0.5) + 1;
        chooseBrush(*wxWHITE_BRUSH);
        const wxPoint middle = Rounded(centre.x, centre.y);
        oglDrawEllipse(dc, middle.x - d / 2 + 1, middle.y - d / 2, d, d);
        dc.DrawLine(Whole(c.tip), Whole(far));
        dc.DrawLine(Whole(c.side1), Whole(c.side2));
        break;
    }
    case kCross: {
        // Size 16 gives a cross from 9.6 to 21.6 behind the tip, which keeps it clear of the
        // line's end.
        const ArrowCorners near = ArrowPoints(a, b, 0.6 * s, s / 3.0);
        const ArrowCorners farther = ArrowPoints(a, b, 0.6 * s + 12.0, s / 3.0);
        dc.DrawLine(Whole(near.side1), Whole(farther.side2));
        dc.DrawLine(Whole(near.side2), Whole(farther.side1));
        break;
    }
    case kSocket: {
        // The length of 0.1 puts the two ends of the arc practically level with b, 11 to each
        // side. The arc normally curves round the centre of the target.
        ArrowCorners c = ArrowPoints(a, b, 0.1, 11.0);
        wxRealPoint centre = GetTo() ? wxRealPoint(GetTo()->GetX(), GetTo()->GetY()) : b;
        // A line kept straight with an offset does not aim at the target's centre, so a smaller
        // arc, 7 to each side, is drawn round the line's own end.
        if (m_maintainStraightLines && (m_toOffset > 1 || m_toOffset < -1)) {
            c = ArrowPoints(a, b, 0.1, 7.0);
            centre = b;
        }
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // wxDC draws arcs counterclockwise from the first point to the second; swapping them would
        // draw the other part of the circle.
        dc.DrawArc(Rounded(c.side2.x, c.side2.y), Rounded(c.side1.x, c.side1.y),
                   Rounded(centre.x, centre.y));
        break;
    }
    default:
        break;
    }
    // Puts the shape's own brush back for whatever is drawn next; the open arrow has set it
    // already.
    if (type != kOpenArrow)
        dc.SetBrush(*m_brush);
}
