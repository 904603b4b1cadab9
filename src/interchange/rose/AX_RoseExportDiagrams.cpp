// The diagrams of the exported package as petal diagram objects: element,
// object, note, text and state views from the node records, and association,
// role, relationship and message views from the line records.

#include "interchange/rose/AX_RoseExport.h"
#include "interchange/rose/RoseRecordPoints.h"

#include "model/AX_TagPacker.h"
#include "model/MAssociation.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MDirectedRelationship.h"
#include "model/MGeometry.h"
#include "model/MModel.h"
#include "model/MPseudoState.h"

#include <cmath>

namespace {

const char* const kLineColor = "3342489";
const char* const kFillColor = "13434879";
// How much lower than its petal location the import places a note or text.
const int kNoteDrop = 24;
// Line kind of the association family.
const int kAssociationLineKind = 3;

// Position and size of a record in whole model units, before ScalePoint and ScaleValue turn them
// into petal units. For a shape, x and y are its centre.
struct Layout
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Rounds to the nearest whole number, halves away from zero: 12.5 gives 13 and -12.5 gives -13. A
// plain cast would cut the fraction off and shift shapes towards the origin.
int LayoutInt(const AX_TagPacker& layout, const char* name)
{
    double value = 0;
    layout.GetReal(name, value);
    return static_cast<int>(std::lround(value));
}

// Parses the geometry text once and reads four values from it. The braces fill Layout by position,
// so their order must match the order of its fields.
Layout ReadLayout(const MDiagramItem& record)
{
    AX_TagPacker packer;
    packer.Parse(record.m_geometry);
    return {LayoutInt(packer, "x"), LayoutInt(packer, "y"), LayoutInt(packer, "width"), LayoutInt(packer, "height")};
}

// A missing tag and an empty one look the same in the result; use HasTag where the difference
// counts.
wxString Tag(const MElement& element, const char* name)
{
    wxString value;
    element.GetTag(name, value);
    return value;
}

// Asks for the presence of the tag and ignores its value. The line views use it for "straight",
// where the tag being there is the whole answer.
bool HasTag(const MElement& element, const char* name)
{
    wxString value;
    return element.GetTag(name, value);
}

// Automatic sizing is the default: a record without the "autosize" entry, or with any text other
// than exactly "false", counts as resizing itself.
bool IsAutoResize(const MDiagramItem& record)
{
    AX_TagPacker flags;
    flags.Parse(Tag(record, "flags"));
    wxString autosize;
    return !(flags.GetString("autosize", autosize) && autosize == "false");
}

// Whether a class shape shows its attributes ("attrvisi") or operations
// ("opervisi"); a shape that does not say shows them.
bool ShowsCompartment(const MDiagramItem& record, const char* flag)
{
    AX_TagPacker flags;
    flags.Parse(Tag(record, "flags"));
    // Starts as true so that a flag the shape does not state leaves the compartment shown.
    bool shown = true;
    flags.GetBool(flag, shown);
    return shown;
}

// The line's points, start to end, rounded to whole units.
std::vector<MPoint> ControlPoints(const MDiagramItem& record)
{
    std::vector<MPoint> points = RecordControlPoints(record);
    // Scaled casts these coordinates to int, which cuts fractions off, so the rounding has to
    // happen here.
    for (MPoint& point : points)
        point = {std::round(point.x), std::round(point.y)};
    return points;
}

// Expects a point that is already rounded. An unrounded x of 9.8 would be cut to 9 and not raised
// to 10.
wxString Scaled(const MPoint& point)
{
    return AX_RoseExport::ScalePoint(static_cast<int>(point.x), static_cast<int>(point.y));
}

// Lists the kinds for which WriteDiagram has a class word. A kind accepted here but not handled
// there would be counted as a diagram, and its list opened, with nothing written for it.
bool WritesDiagramsOfKind(int kind)
{
    return kind == DiagramKind::Class || kind == DiagramKind::Component || kind == DiagramKind::Package ||
           kind == DiagramKind::Sequence || kind == DiagramKind::UseCase || kind == DiagramKind::StateMachine;
}

// Passes null through as null, so callers need not test the element first.
const MDirectedRelationship* AsDirected(const MElement* element)
{
    return dynamic_cast<const MDirectedRelationship*>(element);
}

// The sequence diagrams of the collaborations the container owns, and of the
// collaborations nested in those: a petal file keeps them with the owner of
// the outermost mechanism, which they name.
void CollectInteractionDiagrams(const MContainer& container, std::vector<const MDiagram*>& diagrams)
{
    for (const MElement* member : container.m_members) {
        if (member->GetKind() != MKind::Collaboration || !member->IsContainer())
            continue;
        const auto& collaboration = static_cast<const MContainer&>(*member);
        for (const MElement* element : collaboration.m_diagrams) {
            const auto* diagram = dynamic_cast<const MDiagram*>(element);
            if (diagram && diagram->m_diagramKind == DiagramKind::Sequence)
                diagrams.push_back(diagram);
        }
        // The collaboration's own diagrams are added before those of the collaborations nested in
        // it, so the outer ones come first in the list.
        CollectInteractionDiagrams(collaboration, diagrams);
    }
}

} // namespace

// Opens the "label" property and its object in one go, then writes the parts in a fixed order. The
// parts argument is a sum of LabelParts bits: kLabelFill | kLabelJustify adds the fill colour and
// the justification but no anchor.
void AX_RoseExport::WriteItemLabel(const wxString& reference, const wxString& location, const wxString& lines,
                                   const wxString& label, const char* maxWidth, int parts)
{
    WriteName("label");
    BeginObject("ItemLabel", wxString());
    WriteValue("Parent_View", reference);
    WriteValue("location", location);
    if (parts & kLabelFill)
        WriteValue("fill_color", kFillColor);
    if (parts & kLabelAnchor)
        WriteValue("anchor_loc", "1");
    WriteValue("nlines", lines);
    WriteValue("max_width", maxWidth);
    if (parts & kLabelJustify)
        WriteValue("justify", "0");
    // The label text has already been through FormatText, which gives a finished property value,
    // so it goes out unquoted through WriteValue.
    WriteValue("label", label);
    EndObject();
}

// Gathers the container's own diagrams first and then the sequence diagrams of its collaborations,
// and writes them as one list. The mechanisms must have been written by then, as the interaction
// diagrams refer to them.
void AX_RoseExport::WritePresentations(const MContainer& container)
{
    std::vector<const MDiagram*> diagrams;
    for (const MElement* element : container.m_diagrams) {
        const auto* diagram = dynamic_cast<const MDiagram*>(element);
        if (diagram && WritesDiagramsOfKind(diagram->m_diagramKind))
            diagrams.push_back(diagram);
    }
    CollectInteractionDiagrams(container, diagrams);
    // Tested after both sources are gathered, so a container whose only diagrams lie in its
    // collaborations still gets its list.
    if (diagrams.empty())
        return;
    // The list has another name inside the component view; m_componentView must therefore be set
    // before this is called.
    BeginList(m_componentView ? "physical_presentations" : "logical_presentations", "unit_reference_list");
    for (const MDiagram* diagram : diagrams)
        WriteDiagram(*diagram);
    EndObject();
}

// Called by WriteStateMachine while the machine's object is open, so the list becomes one of its
// properties. Diagrams of other kinds owned by the machine are passed over.
void AX_RoseExport::WriteStateDiagrams(const MContainer& stateMachine)
{
    std::vector<const MDiagram*> diagrams;
    for (const MElement* element : stateMachine.m_diagrams) {
        const auto* diagram = dynamic_cast<const MDiagram*>(element);
        if (diagram && diagram->m_diagramKind == DiagramKind::StateMachine)
            diagrams.push_back(diagram);
    }
    if (diagrams.empty())
        return;
    BeginList("statediagrams", "StateDiagrams");
    for (const MDiagram* diagram : diagrams)
        WriteDiagram(*diagram);
    EndObject();
}

// Picks the petal class for the diagram kind, writes the fixed page properties and then the items.
// Class and package diagrams share one class word.
void AX_RoseExport::WriteDiagram(const MDiagram& diagram)
{
    wxString classWord;
    switch (diagram.m_diagramKind) {
    case DiagramKind::Class:
    case DiagramKind::Package:
        classWord = "ClassDiagram";
        break;
    case DiagramKind::Component:
        classWord = "Module_Diagram";
        break;
    case DiagramKind::Sequence:
        classWord = "InteractionDiagram";
        break;
    case DiagramKind::UseCase:
        classWord = "UseCaseDiagram";
        break;
    case DiagramKind::StateMachine:
        classWord = "State_Diagram";
        break;
    default:
        // Leaves before BeginObject, so an unhandled kind writes nothing and needs no EndObject.
        return;
    }
    BeginObject(classWord, diagram.GetName());
    if (classWord == "InteractionDiagram") {
        const MElement* owner = Find(diagram.GetOwnerUuid());
        // ViewRef only looks a reference up, so this finds the one WriteMechanism registered for
        // the owning collaboration earlier in the export.
        WriteValue("mechanism_ref", owner ? ViewRef(Quid(owner->GetUuid())) : wxString());
    }
    WriteString("quid", Quid(diagram.GetUuid()));
    // The import keeps a diagram's documentation as its tag: it goes back.
    wxString documentation;
    if (diagram.GetTag("documentation", documentation) && !documentation.empty())
        WriteValue("documentation", FormatText(documentation));
    WriteString("title", diagram.GetName());
    WriteValue("zoom", "100");
    WriteValue("max_height", "28500");
    WriteValue("max_width", "21500");
    WriteValue("origin_x", "0");
    WriteValue("origin_y", "0");
    if (!diagram.m_items.empty()) {
        BeginList("items", "diagram_item_list");
        // Records are written in their stored order. A line view looks up the references of the
        // views at its ends, and those are made when the node views are written, so nodes are
        // expected ahead of the lines that join them.
        for (const auto& record : diagram.m_items) {
            if (record->GetKind() == MKind::DiagramLine)
                WriteLineView(diagram, *record);
            else
                WriteNodeView(diagram, *record);
        }
        EndObject();
    }
    EndObject();
}

// Chooses by shape class first and by element kind after that. Notes, texts, states and objects go
// to their own writers; the rest are drawn here as classifier, package, use case or component
// views.
void AX_RoseExport::WriteNodeView(const MDiagram& diagram, const MDiagramItem& record)
{
    const wxString& shape = record.m_shapeClass;
    // Must come before the element lookup below: a note or text takes its content from the record
    // itself, and a failed lookup would drop it.
    if (shape == "AX_NoteShape" || shape == "AX_TextShape") {
        WriteNoteView(diagram, record);
        return;
    }
    if (shape == "AX_StateShape" || shape == "AX_ChoiceShape") {
        WriteStateView(diagram, record);
        return;
    }
    if (shape == "AX_ObjectShape") {
        WriteObjectView(diagram, record);
        // Follows WriteObjectView because the marker names the object's view as its parent, and
        // that reference is made there.
        WriteDestructionMarker(diagram, record);
        return;
    }

    const MElement* element = Find(record.m_elementUuid);
    if (!element)
        return;
    const MElementKind kind = element->GetKind();
    const bool classifier = kind == MKind::Class || kind == MKind::Interface;
    // Template parameters count for classes and interfaces alone; on an element of another kind
    // they change neither the type text nor the compartment.
    const bool templated = classifier && !element->m_parameters.empty();
    // The text comes from the record, not from the element, so the view carries the name as this
    // diagram shows it.
    const wxString shown = Tag(record, "name");
    wxString classWord = "NONE";
    wxString typeText = "Class";
    switch (kind) {
    case MKind::Class:
    case MKind::Interface:
        classWord = "ClassView";
        typeText = templated ? "ParameterizedClass" : "Class";
        break;
    case MKind::Actor:
        classWord = "ClassView";
        break;
    case MKind::Package:
        classWord = "CategoryView";
        // A package view passes its shown name as the type text, which is why BeginView is told
        // further down to leave the name out for packages.
        typeText = shown;
        break;
    case MKind::UseCase:
        classWord = "UseCaseView";
        typeText.clear();
        break;
    case MKind::Component:
        classWord = "ModView";
        typeText.clear();
        break;
    default:
        break;
    }

    const Layout layout = ReadLayout(record);
    // Every view's location is the centre of its shape, as the import reads
    // it, packages included.
    const wxString location = ScalePoint(layout.x, layout.y);
    // The same uuid gives the same quid here as in the model part of the file, and that ties the
    // view to its element.
    const wxString quid = Quidu(element->GetUuid());
    // Made before the view is opened, since the label and the template compartment name it as
    // their parent.
    const wxString reference = NewViewRef(quid);
    const bool autoResize = IsAutoResize(record);
    wxString lines;
    const wxString label = FormatText(shown, &lines);

    BeginView(classWord, typeText, shown, reference, kind != MKind::Package);
    if (classifier) {
        // A hidden compartment is suppressed, as the other tool hides one.
        const bool attributes = ShowsCompartment(record, "attrvisi");
        const bool operations = ShowsCompartment(record, "opervisi");
        WriteValue("ShowCompartmentStereotypes", "TRUE");
        // The two Suppress properties are written only for a hidden compartment, the two Include
        // properties in both cases. Hidden attributes give SuppressAttribute TRUE and
        // IncludeAttribute FALSE; shown ones give IncludeAttribute TRUE alone.
        if (!attributes)
            WriteValue("SuppressAttribute", "TRUE");
        if (!operations)
            WriteValue("SuppressOperation", "TRUE");
        WriteValue("IncludeAttribute", attributes ? "TRUE" : "FALSE");
        WriteValue("IncludeOperation", operations ? "TRUE" : "FALSE");
    }
    WriteValue("location", location);
    WriteItemLabel(reference, location, lines, label, "351", kLabelJustify);
    // An actor is written as a ClassView like a class, so its icon has to set it apart. A class
    // gets an icon for just three stereotypes, compared exactly, with case; an interface element
    // gets none here.
    if (kind == MKind::Actor)
        WriteString("icon", "Actor");
    else if (kind == MKind::Class &&
             (element->m_stereotype == "boundary" || element->m_stereotype == "control" ||
              element->m_stereotype == "interface"))
        WriteString("icon", element->m_stereotype);
    if (kind == MKind::UseCase || kind == MKind::Actor || kind == MKind::Package)
        WriteString("icon_style", "Icon");
    WriteValue("line_color", kLineColor);
    WriteValue("fill_color", kFillColor);
    WriteString("quidu", quid);
    // A parameterized class carries an extra compartment object, placed at the view's own location
    // and naming the view as its parent.
    if (templated) {
        WriteName("compartment");
        BeginObject("Compartment", wxString());
        WriteValue("Parent_View", reference);
        WriteValue("location", location);
        WriteString("icon_style", "Icon");
        WriteValue("anchor", "2");
        WriteValue("nlines", "3");
        WriteValue("max_width", "351");
        EndObject();
    }
    // A use case keeps its height too: one the user sized would come back
    // flat.
    WriteValue("width", ScaleValue(layout.width));
    WriteValue("height", ScaleValue(layout.height));
    if (kind != MKind::Component && kind != MKind::Package)
        WriteValue("annotation", "8");
    if (autoResize)
        WriteValue("autoResize", "TRUE");
    EndObject();
}

// Draws an object of a collaboration. It writes nothing when the record's element is gone or is
// not an object.
void AX_RoseExport::WriteObjectView(const MDiagram& /*diagram*/, const MDiagramItem& record)
{
    const MElement* object = Find(record.m_elementUuid);
    if (!object || object->GetKind() != MKind::Object)
        return;
    const wxString quid = Quidu(object->GetUuid());
    const wxString reference = NewViewRef(quid);
    wxString lines;
    const wxString label = FormatText(object->GetName(), &lines);
    // An unnamed object gets a made-up name for the view, while the label above is formatted from
    // the real, empty name, so the made-up one is not put into the label.
    const wxString name = object->GetName().empty() ? NextUnnamed() : object->GetName();
    const Layout layout = ReadLayout(record);
    const wxString location = ScalePoint(layout.x, layout.y);

    BeginView("InterObjView", wxString(), name, reference, true);
    WriteValue("location", location);
    WriteItemLabel(reference, location, lines, label, "282", kLabelFill | kLabelAnchor | kLabelJustify);
    if (!object->m_stereotype.empty())
        WriteString("icon", object->m_stereotype);
    WriteString("icon_style", "Icon");
    WriteValue("line_color", kLineColor);
    WriteValue("fill_color", kFillColor);
    WriteString("quidu", quid);
    WriteValue("width", ScaleValue(layout.width));
    WriteValue("height", ScaleValue(layout.height));
    WriteValue("icon_width", "0");
    WriteValue("icon_height", "0");
    WriteValue("icon_y_offset", "0");
    WriteValue("annotation", "1");
    EndObject();
}

// Marks the end of an object's lifeline. Only a record with a "stoplife" tag gets a marker.
void AX_RoseExport::WriteDestructionMarker(const MDiagram& /*diagram*/, const MDiagramItem& record)
{
    const wxString reference = NewViewRef("NEW");
    const MElement* element = Find(record.m_elementUuid);
    const wxString parent = element ? ViewRef(Quid(element->GetUuid())) : wxString();
    double stoplife = 0;
    if (!record.GetTagReal("stoplife", stoplife))
        return;
    const Layout layout = ReadLayout(record);
    BeginView("Destruction_Marker", wxString(), wxString(), reference, false);
    WriteValue("Parent_View", parent);
    // The tag is a distance down from the object's own y. With y 100 and a stoplife of 250.4 the
    // marker lands at y 350, straight below the object.
    WriteValue("location", ScalePoint(layout.x, layout.y + static_cast<int>(std::lround(stoplife))));
    WriteValue("line_color", kLineColor);
    WriteValue("fill_color", kFillColor);
    EndObject();
}

// Writes a note as a NoteView with an ItemLabel inside, and a plain text as a bare Label that
// holds its text itself. With kNoteDrop at 24, a shape at y 124 is written from y 100. The
// reference uses the key "NEW", as no model element stands behind the shape.
void AX_RoseExport::WriteNoteView(const MDiagram& /*diagram*/, const MDiagramItem& record)
{
    const wxString reference = NewViewRef("NEW");
    const Layout layout = ReadLayout(record);
    // The import puts notes and texts this much lower than the file's
    // location: the export raises them by as much, so they stay in place.
    const wxString location = ScalePoint(layout.x, layout.y - kNoteDrop);
    wxString lines;
    const wxString label = FormatText(Tag(record, "contents"), &lines);
    // WriteNodeView sends two shape classes here, so whatever is not a note shape is a text.
    if (record.m_shapeClass == "AX_NoteShape") {
        BeginView("NoteView", wxString(), wxString(), reference, false);
        WriteValue("location", location);
        WriteItemLabel(reference, location, lines, label, "351", kLabelFill);
        WriteValue("line_color", kLineColor);
        WriteValue("fill_color", kFillColor);
        WriteValue("width", ScaleValue(layout.width));
        WriteValue("height", ScaleValue(layout.height));
        EndObject();
        return;
    }
    BeginView("Label", wxString(), wxString(), reference, false);
    WriteValue("location", location);
    WriteValue("nlines", lines);
    WriteValue("max_width", "600");
    WriteValue("label", label);
    EndObject();
}

// Draws a state or pseudostate. The sub-kinds handled are those WriteState writes; the others
// return before a reference is made or a view opened, so no view is left without its state in the
// file.
void AX_RoseExport::WriteStateView(const MDiagram& /*diagram*/, const MDiagramItem& record)
{
    const MElement* element = Find(record.m_elementUuid);
    if (!element)
        return;
    wxString classWord = "StateView";
    wxString typeText = "Normal";
    if (element->GetKind() == MKind::PseudoState) {
        const auto* pseudo = dynamic_cast<const MPseudoState*>(element);
        switch (pseudo ? pseudo->m_subKind : 255) {
        case 0:
            typeText = "StartState";
            break;
        case 1:
            typeText = "History";
            break;
        case 2:
            typeText = "HistoryAll";
            break;
        case 5:
            classWord = "DecisionView";
            // A decision has a view class of its own and needs no type text beside it.
            typeText.clear();
            break;
        case 6:
            typeText = "EndState";
            break;
        default:
            return;
        }
    }
    const bool isState = element->GetKind() == MKind::State;
    wxString lines;
    const wxString label = FormatText(element->GetName(), &lines);
    const Layout layout = ReadLayout(record);
    const wxString location = ScalePoint(layout.x, layout.y);
    const wxString quid = Quidu(element->GetUuid());
    const wxString reference = NewViewRef(quid);
    wxString parent;
    // The record's parent id only tells that the shape lies inside another one. Which view that is
    // comes from the element's owner, whose view must have been written before this one to be
    // found.
    if (!record.m_parentId.empty()) {
        const MElement* owner = Find(element->GetOwnerUuid());
        if (owner)
            parent = ViewRef(Quid(owner->GetUuid()));
    }
    const bool autoResize = IsAutoResize(record);

    BeginView(classWord, typeText, element->GetName(), reference, true);
    // The owner may have no view, as when it is the state machine itself; the property is then
    // left out.
    if (!parent.empty())
        WriteValue("Parent_View", parent);
    WriteValue("location", location);
    WriteItemLabel(reference, location, lines, label, "351", kLabelFill | kLabelAnchor | kLabelJustify);
    // An ordinary state is drawn as a labelled box, a pseudostate as an icon.
    WriteString("icon_style", isState ? "Label" : "Icon");
    WriteString("quidu", quid);
    // Pseudostates keep their size too: the import reads it for every state
    // view.
    WriteValue("width", ScaleValue(layout.width));
    WriteValue("height", ScaleValue(layout.height));
    if (autoResize)
        WriteValue("autoResize", "TRUE");
    EndObject();
}

// ---------------------------------------------------------------- lines

void AX_RoseExport::WriteLineView(const MDiagram& diagram, const MDiagramItem& record)
{
    // Messages are picked out by shape class before the line kind is looked at. Of the rest,
    // association lines are written here with their two roles, and the others, including records
    // that are no MDiagramLine, go to WriteRelationshipView.
    const auto* line = dynamic_cast<const MDiagramLine*>(&record);
    if (record.m_shapeClass == "AX_MessageShape") {
        WriteMessageView(diagram, record);
        return;
    }
    if (!line || line->m_lineKind != kAssociationLineKind) {
        WriteRelationshipView(diagram, record);
        return;
    }
    const MElement* element = Find(record.m_elementUuid);
    const auto* association = dynamic_cast<const MAssociation*>(element);
    // The cast of a null element gives null, so the first half of the test also guards the GetKind
    // call in the second.
    if (!association || element->GetKind() != MKind::Association)
        return;
    const wxString name = element->GetName().empty() ? NextUnnamed() : element->GetName();
    const Layout layout = ReadLayout(record);
    const wxString location = ScalePoint(layout.x, layout.y);
    const wxString quid = Quidu(element->GetUuid());
    const wxString reference = NewViewRef(quid);
    // Only an association the file holds, written before or after this
    // diagram: the line of one outside the exported package would name
    // nothing on reading.
    if (m_exportedAssociations.count(element->GetUuid()) == 0)
        return;
    BeginView("AssociationViewNew", wxString(), name, reference, true);
    WriteValue("location", location);
    WriteValue("stereotype", "TRUE");
    WriteValue("line_color", kLineColor);
    WriteString("quidu", quid);
    BeginList("roleview_list", "RoleViews");
    // The flag must fit the end: the first role takes the points back to the line's start, the
    // second those on to its finish. Both name the association's view as their parent.
    WriteRoleView(record, association->m_end1, reference, true);
    WriteRoleView(record, association->m_end2, reference, false);
    EndObject();
    EndObject();
}

// Take the points (0,0), (100,0), (100,50), (200,50). Here n is 4 and k is 1, so the middle is
// (100,25). The first role gets (100,25), (100,0), (0,0) and the second (100,25), (100,50),
// (200,50).
void AX_RoseExport::SplitRolePoints(const std::vector<MPoint>& points, std::vector<MPoint>& rolePoints,
                                    bool secondEnd)
{
    rolePoints.clear();
    const size_t n = points.size();
    // With fewer than two points there is no segment to halve, and n / 2 - 1 would wrap round to a
    // huge index. The result stays empty.
    if (n < 2)
        return;
    // Each role runs from the middle of the middle segment to its own end, so
    // that reading the roles in a row gives the line in its own direction.
    const size_t k = n / 2 - 1;
    const MPoint& from = points[k];
    const MPoint& to = points[k + 1];
    const double half = std::hypot(to.x - from.x, to.y - from.y) / 2.0;
    MPoint middle = PointFromEnd(from, to, half);
    // The middle is computed anew, so it needs its own rounding before Scaled cuts it to int: a
    // middle at 12.5 becomes 13.
    middle = {std::round(middle.x), std::round(middle.y)};
    rolePoints.push_back(middle);
    if (!secondEnd) {
        // Counts from k down to 0. The test comes before the decrement, so the unsigned index ends
        // the loop at 0 and never runs below it inside the body.
        for (size_t i = k + 1; i-- > 0;)
            rolePoints.push_back(points[i]);
    } else {
        for (size_t i = k + 1; i < n; ++i)
            rolePoints.push_back(points[i]);
    }
}

// Draws one half of an association line, from the association's view as client to the view of the
// end's type as supplier. The type's view must have been written earlier for its reference to be
// found.
void AX_RoseExport::WriteRoleView(const MDiagramItem& record, const MAssociationEnd& end,
                                  const wxString& associationReference, bool firstEnd)
{
    const wxString quid = Quidu(end.GetUuid());
    const wxString reference = NewViewRef(quid);
    wxString name = end.GetName().empty() ? NextUnnamed() : end.GetName();
    // The name is put between quotes by hand below, so a quote inside it would end the text too
    // soon.
    name.Replace("\"", "_");
    const wxString supplier = end.m_typeUuid.empty() ? wxString() : ViewRef(Quid(end.m_typeUuid));
    const std::vector<MPoint> points = ControlPoints(record);
    std::vector<MPoint> rolePoints;
    SplitRolePoints(points, rolePoints, !firstEnd);

    BeginObject("RoleView", "\"" + name + "\" " + reference);
    WriteValue("Parent_View", associationReference);
    WriteValue("location", "(1,1)");
    WriteValue("stereotype", "TRUE");
    WriteValue("line_color", kLineColor);
    WriteString("quidu", quid);
    WriteValue("client", associationReference);
    WriteValue("supplier", supplier);
    // SplitRolePoints gives either no points or at least two, so this leaves the list out for a
    // line without usable points.
    if (rolePoints.size() > 1) {
        BeginList("vertices", "Points");
        for (const MPoint& point : rolePoints)
            WriteLine(Scaled(point));
        EndObject();
    }
    WriteValue("line_style", HasTag(record, "straight") ? "3" : "0");
    EndObject();
}

// Writes dependencies, transitions, generalizations and realizations; a line of another element
// kind is left out. The view's class depends on the kind first and then on what the line joins.
void AX_RoseExport::WriteRelationshipView(const MDiagram& /*diagram*/, const MDiagramItem& record)
{
    const MElement* element = Find(record.m_elementUuid);
    if (!element)
        return;
    const MElementKind kind = element->GetKind();
    wxString classWord;
    switch (kind) {
    case MKind::Dependency:
        classWord = "UsesView";
        break;
    case MKind::Transition:
        classWord = "TransView";
        break;
    case MKind::Generalization:
        classWord = "InheritView";
        break;
    case MKind::Realization:
        classWord = "RealizeView";
        break;
    default:
        return;
    }
    const MDirectedRelationship* directed = AsDirected(element);
    const MElement* source = directed ? Find(directed->m_sourceUuid) : nullptr;
    const MElement* target = directed ? Find(directed->m_targetUuid) : nullptr;
    // A package at either end overrides the class chosen above. The kind variable stays as it was,
    // so the later tests on it still see a dependency or a generalization.
    if ((source && source->GetKind() == MKind::Package) || (target && target->GetKind() == MKind::Package))
        classWord = "ImportView";
    else if (kind == MKind::Transition && directed && directed->m_sourceUuid == directed->m_targetUuid)
        classWord = "SelfTransView";

    const wxString quid = Quidu(element->GetUuid());
    const wxString reference = NewViewRef(quid);
    // Each end is named by its view's reference, not by its quid, so the views of both ends have
    // to be written before the line.
    const wxString client = source ? ViewRef(Quid(source->GetUuid())) : wxString();
    const wxString supplier = target ? ViewRef(Quid(target->GetUuid())) : wxString();

    BeginView(classWord, wxString(), wxString(), reference, true);
    if (kind != MKind::Dependency)
        WriteValue("stereotype", "TRUE");
    WriteValue("line_color", kLineColor);
    WriteString("quidu", quid);
    WriteValue("client", client);
    WriteValue("supplier", supplier);
    if (classWord != "SelfTransView") {
        const std::vector<MPoint> points = ControlPoints(record);
        // A line of two points has no bends, so its course follows from the client and supplier
        // views. From three points on, the whole list is written, ends included.
        if (points.size() > 2) {
            BeginList("vertices", "Points");
            for (const MPoint& point : points)
                WriteLine(Scaled(point));
            EndObject();
        }
    }
    WriteValue("line_style", HasTag(record, "straight") ? "3" : "0");
    if (kind == MKind::Transition && classWord != "SelfTransView")
        WriteValue("x_offset", "FALSE");
    EndObject();
}

// Draws a message with its own label object. It relies on the mechanism having been written
// before, for the ordinal, and on the views of both objects, for client and supplier.
void AX_RoseExport::WriteMessageView(const MDiagram& /*diagram*/, const MDiagramItem& record)
{
    const MElement* element = Find(record.m_elementUuid);
    if (!element || !element->IsMessage())
        return;
    const MDirectedRelationship* message = AsDirected(element);
    const wxString quid = Quidu(element->GetUuid());
    const wxString reference = NewViewRef(quid);
    wxString lines;
    const wxString label = FormatText(element->GetName(), &lines);
    const Layout layout = ReadLayout(record);
    const wxString location = ScalePoint(layout.x, layout.y);
    // The label sits ten units to the left of the message's point and ten above it, as y grows
    // downwards: a message at (200,150) has its label at (190,140).
    const wxString labelLocation = ScalePoint(layout.x - 10, layout.y - 10);
    const bool toSelf = message && message->m_sourceUuid == message->m_targetUuid;

    // A message without stored points starts and ends at its layout point.
    std::vector<MPoint> points = ControlPoints(record);
    // Guards the front and back calls further down, which need at least one point. With this
    // single point, origin and terminus are the same.
    if (points.empty())
        points.push_back({static_cast<double>(layout.x), static_cast<double>(layout.y)});
    const MElement* source = message ? Find(message->m_sourceUuid) : nullptr;
    const MElement* target = message ? Find(message->m_targetUuid) : nullptr;
    const wxString client = source ? ViewRef(Quid(source->GetUuid())) : wxString();
    const wxString supplier = target ? ViewRef(Quid(target->GetUuid())) : wxString();
    // WriteLink stored the number under the same quid, which Quid gives again for the same uuid. A
    // message that no link carried has no entry, and its "ordinal" property is then left out.
    const auto ordinal = m_messageOrdinals.find(quid);

    BeginView(toSelf ? "SelfMessView" : "InterMessView", wxString(), wxString(), reference, true);
    WriteValue("location", location);
    WriteName("label");
    // The label is a petal object with a reference of its own, made under "NEW" so that it does
    // not take the place of the message view's reference.
    BeginObject("SegLabel", NewViewRef("NEW"));
    WriteValue("Parent_View", reference);
    WriteValue("location", labelLocation);
    WriteString("quidu", quid);
    WriteValue("anchor_loc", "1");
    WriteValue("nlines", lines);
    WriteValue("max_width", "450");
    WriteValue("justify", "0");
    WriteValue("label", label);
    WriteValue("pctDist", "0.500000");
    WriteValue("height", "45");
    WriteValue("orientation", "0");
    EndObject();
    WriteValue("line_color", kLineColor);
    WriteValue("client", client);
    WriteValue("supplier", supplier);
    WriteValue("origin", Scaled(points.front()));
    WriteValue("terminus", Scaled(points.back()));
    WriteValue("ordinal", ordinal == m_messageOrdinals.end() ? wxString() : ordinal->second);
    EndObject();
}
