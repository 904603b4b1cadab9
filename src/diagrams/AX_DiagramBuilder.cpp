/*
 * Turns model elements into shapes and relationships into lines, and records each result in the
 * command the caller passes in. AddElement hands attributes and operations to AddMember, which
 * edits a copy of the class shape under the point; it makes a port on its owner's box and copies a
 * palette prototype for other kinds. AddRelationship reads the two ends and picks the line kind,
 * then AddLine builds the line. Ends are looked up on the diagram first and then among the
 * command's recorded shapes, so elements must be added before the relationships that join them.
 * The calls share no state except the command.
 */
#include "diagrams/AX_DiagramBuilder.h"

#include "diagrams/AX_Diagram.h"
#include "model/AX_ModelManager.h"
#include "model/ClassMemberSort.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MControlNode.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPseudoState.h"
#include "platform/Prompt.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_Settings.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeClasses.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>

namespace {

// Shown when a shape or line has no element to fill even after CreateMetaElement was tried, and in
// AddMember also when that element is not an MClass.
const char* const kNoSavedElement = "Metasave points to NULL";

// The element tool names by kind; pseudostates and control nodes by their
// sub-kind. Tested in order; the first row of the kind and sub-kind wins.
struct ToolRow
{
    MElementKind kind;
    // Compared with the result of SubKindOf; a row with a number here matches that sub-kind alone.
    int subKind; // -1: any
    const char* tool;
};

// AddElement looks up the palette symbol by these texts, so each must stay a name the symbol table
// knows, or elements of that row get no shape. Sub-kinds without a row fall through to "Unknown":
// a pseudostate of sub-kind 5 gives "Choice", while 3 and 4 match nothing.
const ToolRow kToolRows[] = {
    {MKind::Package, -1, "Package"},
    {MKind::Class, -1, "Class"},
    {MKind::Interface, -1, "Interface"},
    {MKind::Actor, -1, "Actor"},
    {MKind::UseCase, -1, "Use case"},
    {MKind::State, -1, "State"},
    {MKind::PseudoState, 0, "Initial state"},
    {MKind::PseudoState, 1, "Shallow history"},
    {MKind::PseudoState, 2, "Deep history"},
    {MKind::PseudoState, 5, "Choice"},
    {MKind::PseudoState, 6, "Final state"},
    {MKind::PseudoState, 7, "Junction"},
    {MKind::PseudoState, 8, "Terminate"},
    {MKind::PseudoState, 9, "Entry point"},
    {MKind::PseudoState, 10, "Exit point"},
    {MKind::Action, -1, "Action"},
    {MKind::Object, -1, "Object"},
    {MKind::Component, -1, "Component"},
    {MKind::Node, -1, "Node"},
    {MKind::Collaboration, -1, "Collaboration"},
    {MKind::Port, -1, "Port"},
    {MKind::ControlNode, 0, "Decision node"},
    {MKind::ControlNode, 1, "Horizontal fork node"},
    {MKind::ControlNode, 2, "Initial node"},
    {MKind::ControlNode, 3, "Activity final"},
    {MKind::ControlNode, 4, "Flow final"},
    {MKind::ControlNode, 5, "Object node"},
    {MKind::Activity, -1, "Activity"},
    {MKind::InteractionUse, -1, "Interaction use"},
    {MKind::Artifact, -1, "Artifact"},
};

// Other elements answer -1. No row carries a sub-kind of -1 except as "any", so such an element
// can match only the rows that leave the sub-kind open.
int SubKindOf(const MElement& element)
{
    if (const auto* pseudo = dynamic_cast<const MPseudoState*>(&element))
        return pseudo->m_subKind;
    if (const auto* node = dynamic_cast<const MControlNode*>(&element))
        return node->m_nodeKind;
    return -1;
}

bool Contains(const std::vector<wxString>& uuids, const wxString& uuid)
{
    return std::find(uuids.begin(), uuids.end(), uuid) != uuids.end();
}

// The model shape a record puts on (or holds for) the diagram.
AX_MShape* RecordShape(const AX_CommandState& state)
{
    // A record whose shape is not an AX_MShape gives null here, and FindRecordedShape passes over
    // it.
    return dynamic_cast<AX_MShape*>(state.GetSavedShape());
}

// A question whose answer is Yes.
bool AskYes(const wxString& text, const wxString& caption)
{
    return Prompt().MessageBox(text, caption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

// Gives the parameters as one text, so that AddMember can tell two operations of the same name
// apart by comparing strings.
wxString ParameterText(const MOperation& operation)
{
    wxString text;
    int column = 0;
    operation.FormatParameters(text, column);
    return text;
}

} // namespace

wxString AX_DiagramBuilder::GetToolName(const MElement& element)
{
    const int subKind = SubKindOf(element);
    // The kind alone decides for a row with a negative sub-kind; otherwise both must match. A
    // control node of sub-kind 1 skips the row for 0 and stops at "Horizontal fork node".
    for (const ToolRow& row : kToolRows)
        if (row.kind == element.GetKind() && (row.subKind < 0 || row.subKind == subKind))
            return row.tool;
    return "Unknown";
}

namespace {

// The first of the shapes the command adds that shows the element.
AX_MShape* FindRecordedShape(AX_DiagramCommand* command, const wxString& uuid)
{
    // A null command counts as one without shapes, so FindElementShape can also be used to search
    // the diagram alone.
    if (command)
        for (const auto& state : command->GetStates())
            if (AX_MShape* node = RecordShape(*state); node && node->GetElementUuid() == uuid)
                return node;
    return nullptr;
}

} // namespace

wxShape* AX_DiagramBuilder::FindElementShape(AX_Diagram* diagram, AX_DiagramCommand* command,
                                             const wxString& uuid)
{
    // Without a diagram or its shape list the answer is null at once; the command's shapes are not
    // searched either.
    if (!diagram || !diagram->GetShapeList())
        return nullptr;
    for (wxShape* shape : *diagram->GetShapeList()) {
        if (shape->GetParent())
            continue;
        if (auto* node = KindCast<AX_MShape>(shape); node && node->GetElementUuid() == uuid)
            return shape;
    }
    // Shapes recorded earlier in the same command are not on the diagram yet. Looking here lets
    // AddLine join them and keeps AddElement from making a second shape for one element.
    return FindRecordedShape(command, uuid);
}

wxShape* AX_DiagramBuilder::AddElement(AX_Diagram* diagram, AX_DiagramCommand* command,
                                       MElement* element, int x, int y, wxShape* owner,
                                       bool unshown)
{
    if (!diagram || !command || !element)
        return nullptr;
    // Members have no shape of their own, so they leave before the duplicate check and the palette
    // lookup; `owner` and `unshown` play no part for them.
    if (element->GetKind() == MKind::Attribute || element->GetKind() == MKind::Operation)
        return AddMember(diagram, command, element, x, y);

    const wxString uuid = element->GetUuid();
    // The command's shapes are checked in both cases; `unshown` only saves the walk over the
    // diagram's list, which counts when many elements are added to a large diagram.
    if ((unshown ? FindRecordedShape(command, uuid) != nullptr
                 : FindElementShape(diagram, command, uuid) != nullptr) ||
        !diagram->GetView())
        return nullptr;
    auto* ownerShape = dynamic_cast<AX_ElementShape*>(owner);
    wxShape* shape = nullptr;
    if (element->GetKind() == MKind::Port) {
        // Ports have no palette prototype: they exist only on an owner's box.
        if (!ownerShape)
            return nullptr;
        shape = new AX_PortShape(nullptr);
    } else {
        AX_SymbolTable* symbols = ShapeShell().GetSymbolTable();
        // An element whose tool name has no symbol, or whose symbol has no prototype, gets no
        // shape, and nothing is recorded.
        AX_Symbol* symbol = symbols ? symbols->FindByName(GetToolName(*element)) : nullptr;
        if (!symbol || !symbol->GetPrototype())
            return nullptr;
        shape = symbol->GetPrototype()->CreateNewCopy(true, true);
    }
    if (!shape)
        return nullptr;
    if (!shape->GetFont(0)) {
        Prompt().MessageBox("Font problems.", "Problem", wxOK | wxICON_WARNING);
        // Until AddState takes the shape into a record, this method owns it, so every early return
        // from here on has to delete it.
        delete shape;
        return nullptr;
    }
    auto* node = dynamic_cast<AX_MShape*>(shape);
    if (!node) {
        delete shape;
        return nullptr;
    }
    AX_EvtHandler::Install(shape);
    // The shape is a copy of a prototype that serves again for later elements, so it needs ids of
    // its own.
    shape->AssignNewIds();
    // Each axis is settled by itself: (0, 250) puts the shape at (100, 250). For a port this is
    // only a first position, which SnapToOwner moves to the border.
    shape->SetX(x > 0 ? x : 100);
    shape->SetY(y > 0 ? y : 100);
    node->SetElementUuid(element->GetUuid());
    if (!node->GetSavedElement())
        node->SetSavedElement(node->CreateMetaElement());
    if (!node->GetSavedElement()) {
        Prompt().MessageBox(kNoSavedElement, "Problem", wxOK | wxICON_WARNING);
        delete shape;
        return nullptr;
    }
    // The shape carries its own copy of the element's contents, filled only after the saved
    // element is known to exist.
    node->GetSavedElement()->Assign(*element);
    // A port goes with its owner: the owner lists it, and the container id
    // is what the port finds its owner by whenever it comes back. It sits on
    // the owner's border where the ray from the owner's centre meets it.
    if (auto* port = dynamic_cast<AX_PortShape*>(shape); port && ownerShape) {
        // The owner and the position set above must both be there before SnapToOwner, which works
        // out the border point from them.
        port->SetOwner(ownerShape);
        ownerShape->AddPort(port);
        port->SnapToOwner(true);
    }
    shape->SetHighlight(true, false);
    auto* state = new AX_CommandState(kStateAddShape, shape, nullptr);
    // The element is in the model already: the record only adds the shape.
    state->SetElementFlag(false);
    command->AddState(state);
    return shape;
}

// Dereferences the diagram, command and member without a test: AddElement, its caller, has already
// turned away null ones.
wxShape* AX_DiagramBuilder::AddMember(AX_Diagram* diagram, AX_DiagramCommand* command,
                                      MElement* member, int x, int y)
{
    AX_ModelManager* manager = ShapeModelManager();
    auto* canvas = diagram->GetCanvas();
    if (!canvas || !manager || !manager->GetModel())
        return nullptr;
    int attachment = 0;
    wxShape* target = canvas->FindFirstSensitiveShape(x, y, &attachment, ShapeOp::kDragLeft);
    auto* targetNode = dynamic_cast<AX_MShape*>(target);
    // A miss needs no test of its own: no shape under the point, or one that is not an AX_MShape,
    // makes targetNode null, then owner null, and the next check returns.
    MElement* owner = targetNode ? manager->FindElement(targetNode->GetElementUuid()) : nullptr;
    if (!owner || (owner->GetKind() != MKind::Class && owner->GetKind() != MKind::Interface))
        return nullptr;

    // From here on the work is done on this copy and its saved class. The shape on the diagram and
    // the class found in the model keep their members until the command is done.
    wxShape* copy = target->CreateNewCopy(true, true);
    target->SetHighlight(false, false);
    auto* copyNode = dynamic_cast<AX_MShape*>(copy);
    if (!copyNode) {
        delete copy;
        return nullptr;
    }
    if (!copyNode->GetSavedElement())
        copyNode->SetSavedElement(copyNode->CreateMetaElement());
    copyNode->UpdateSavedElement();
    auto* cls = dynamic_cast<MClass*>(copyNode->GetSavedElement());
    if (!cls) {
        Prompt().MessageBox(kNoSavedElement, "Problem", wxOK | wxICON_WARNING);
        delete copy;
        return nullptr;
    }

    // The class gets a clone under a new uuid, because the member passed in may stay in use
    // elsewhere. The unique_ptr deletes the clone unless it is released to the class below.
    std::unique_ptr<MElement> added(member->Clone());
    added->NewUuid();
    const bool attribute = member->GetKind() == MKind::Attribute;
    ElementList& members = attribute ? cls->m_attributes : cls->m_operations;
    MElement* replaced = nullptr;
    for (const auto& existing : members) {
        bool same = existing->GetName() == added->GetName();
        // Operations clash only when the parameter text matches too, so an overload is added
        // beside its namesake without a question. Attributes clash by name alone.
        if (same && !attribute)
            same = ParameterText(static_cast<const MOperation&>(*existing)) ==
                   ParameterText(static_cast<const MOperation&>(*added));
        if (!same)
            continue;
        if (!AskYes(attribute ? "Attribute exists already.\nDo you want to replace it?"
                              : "Operation exists already.\nDo you want to replace it?",
                    attribute ? "Add attribute" : "Add operation")) {
            // One No drops the addition altogether, even after an earlier Yes: with `added` empty,
            // neither the replacement nor the insertion below runs.
            added.reset();
            break;
        }
        // The loop goes on after a Yes, so a further equal member asks again, and the last one
        // confirmed is the one replaced.
        replaced = existing.get();
    }
    if (added) {
        if (replaced) {
            // The existing member is overwritten where it stands, so it keeps its place in the
            // list and no sorting is needed; the clone is deleted on return.
            replaced->Assign(*added);
        } else {
            if (attribute)
                cls->AddAttribute(static_cast<MAttribute*>(added.release()), false);
            else
                cls->AddOperation(static_cast<MOperation*>(added.release()), false);
            // Only a newly inserted member can upset the order, so sorting, when the settings ask
            // for it, is done in this branch alone.
            AX_Settings* settings = ShapeShell().GetSettings();
            if (settings && settings->sortMembers)
                SortClassMembers(*cls);
        }
    }
    // The record goes in also when every replacement was declined: doing it
    // then leaves the class as it was.
    command->AddState(new AX_CommandState(kStateProperties, copy, target));
    // The edited copy is known only to the record; the caller gets the shape that stands on the
    // diagram, found by the class's uuid.
    return diagram->FindShapeByElementUuid(cls->GetUuid());
}

wxShape* AX_DiagramBuilder::AddRelationship(AX_Diagram* diagram, AX_DiagramCommand* command,
                                            MElement* relationship,
                                            const std::vector<wxString>& uuids)
{
    if (!relationship)
        return nullptr;
    wxString source;
    wxString target;
    // Associations answer their ends through getters, directed relationships hold them as fields.
    // A relationship of neither class leaves both uuids empty.
    if (auto* association = dynamic_cast<MAssociation*>(relationship)) {
        association->GetSourceUuid(source);
        association->GetTargetUuid(target);
    } else if (auto* directed = dynamic_cast<MDirectedRelationship*>(relationship)) {
        source = directed->m_sourceUuid;
        target = directed->m_targetUuid;
    }
    const bool both = Contains(uuids, source) && Contains(uuids, target);
    // Asked in addition to `both` for associations, communication paths, control flows and object
    // flows, whose two ends must be set.
    const bool filled = !source.empty() && !target.empty();
    switch (relationship->GetKind()) {
    case MKind::Generalization:
    case MKind::Realization: {
        // One listed end is enough here, but AddLine still needs a shape for each. Adding a
        // subclass whose base is already on the diagram thus draws the generalization, although
        // only the subclass is in `uuids`.
        if (!Contains(uuids, source) && !Contains(uuids, target))
            return nullptr;
        wxString label;
        // The label is not drawn from here; it tells AddLine which constraint to add. A
        // polymorphic relationship of visibility 2 gives "virtual protected ", of which AddLine
        // uses only the first word it tests for, "virtual".
        if (relationship->m_isPolymorphic)
            label += "virtual ";
        if (relationship->m_visibility == 3)
            label += "private ";
        else if (relationship->m_visibility == 2)
            label += "protected ";
        return AddLine(diagram, command, relationship, source, target, label,
                       relationship->GetKind() == MKind::Realization ? LineKind::Realization
                                                                     : LineKind::Generalization);
    }
    case MKind::Dependency:
        return both ? AddLine(diagram, command, relationship, source, target, wxString(),
                              LineKind::Dependency)
                    : nullptr;
    case MKind::Association:
    case MKind::CommunicationPath:
        return both && filled
                   ? AddLine(diagram, command, relationship, source, target, wxString(),
                             relationship->GetKind() == MKind::CommunicationPath
                                 ? LineKind::CommunicationPath
                                 : LineKind::Association)
                   : nullptr;
    case MKind::Link:
        return both ? AddLine(diagram, command, relationship, source, target, wxString(),
                              LineKind::Link)
                    : nullptr;
    case MKind::Transition:
        return both ? AddLine(diagram, command, relationship, source, target, wxString(),
                              LineKind::Transition)
                    : nullptr;
    case MKind::ControlFlow:
    case MKind::ObjectFlow:
        return both && filled
                   ? AddLine(diagram, command, relationship, source, target, wxString(),
                             relationship->GetKind() == MKind::ObjectFlow ? LineKind::ObjectFlow
                                                                          : LineKind::ControlFlow)
                   : nullptr;
    default:
        return nullptr;
    }
}

wxShape* AX_DiagramBuilder::AddLine(AX_Diagram* diagram, AX_DiagramCommand* command,
                                    MElement* relationship, const wxString& sourceUuid,
                                    const wxString& targetUuid, const wxString& label,
                                    int lineKind)
{
    if (!diagram || !diagram->GetShapeList() || !command || !relationship)
        return nullptr;
    wxShape* from = FindElementShape(diagram, command, sourceUuid);
    wxShape* to = FindElementShape(diagram, command, targetUuid);
    if (!from || !to)
        return nullptr;
    // Looks at the lines on the diagram only, so a line counts as shown once the command that
    // holds it has been done.
    for (wxShape* shape : *diagram->GetShapeList()) {
        auto* line = dynamic_cast<AX_MLineShape*>(shape);
        if (line && !shape->GetParent() && line->GetElementUuid() == relationship->GetUuid())
            return nullptr;
    }

    // The two end points are placeholders until the line computes them; a
    // line of a shape with itself loops out over its top right corner.
    std::vector<wxRealPoint> points{{-999.0, -999.0}};
    if (from == to) {
        auto* node = dynamic_cast<AX_MShape*>(from);
        if (node) {
            // A box centred at (200, 150), 100 wide and 60 high, has hw 50 and hh 30. The bends
            // are (200, 72), (298, 72) and (298, 150): up from the top, across, and down to the
            // height of the centre on the right. With the two placeholders that makes five points.
            const int cx = static_cast<int>(from->GetX());
            const int cy = static_cast<int>(from->GetY());
            const int hw = static_cast<int>(node->GetWidth() / 2.0);
            const int hh = static_cast<int>(node->GetHeight() / 2.0);
            points.emplace_back(cx, cy - hh - 48);
            points.emplace_back(cx + hw + 48, cy - hh - 48);
            points.emplace_back(cx + hw + 48, cy);
        }
    }
    points.emplace_back(-999.0, -999.0);

    // Every kind other than transition and link shares AX_RelationshipShape and is told apart by
    // the line kind set below.
    const char* lineClass = lineKind == LineKind::Transition ? "AX_TransitionShape"
                            : lineKind == LineKind::Link     ? "AX_LinkShape"
                                                             : "AX_RelationshipShape";
    wxLineShape* line = MakeShapeOfClass<wxLineShape>(lineClass);
    auto* modelLine = dynamic_cast<AX_MLineShape*>(line);
    // Also covers a class name that made no shape: the cast of null is null, and deleting null
    // does nothing.
    if (!modelLine) {
        delete line;
        return nullptr;
    }
    line->AssignNewIds();
    line->SetEventHandler(new AX_EvtHandler(line, line));
    // Must come before the copy, which overwrites existing entries of the control point list and
    // does not add any.
    line->MakeLineControlPoints(static_cast<int>(points.size()));
    std::copy(points.begin(), points.end(), line->GetLineControlPoints()->begin());
    // Only the line learns of its ends here. The end shapes are joined to it when the
    // kStateAddLine record runs, so they stay untouched if the command is never done.
    line->SetFrom(from);
    line->SetTo(to);
    line->SetAttachments(0, 0);
    // Null for a line that is not an AX_BaseRelationshipShape; such a line skips storing the kind
    // here and computing the ends below.
    auto* relationshipLine = dynamic_cast<AX_BaseRelationshipShape*>(line);
    if (relationshipLine) {
        relationshipLine->SetLineKind(lineKind);
        relationshipLine->StoreLineKind(lineKind);
    }

    // At most one constraint is added, for the first word found in this order. It goes on the
    // relationship itself, and before the Assign below, which fills the line's saved element from
    // it.
    for (const char* word : {"virtual", "private", "protected"}) {
        if (label.Contains(word)) {
            auto* constraint = new MConstraint(word);
            constraint->m_show = false;
            relationship->AddConstraint(constraint);
            break;
        }
    }

    modelLine->SetElementUuid(relationship->GetUuid());
    if (!modelLine->GetSavedElement())
        modelLine->SetSavedElement(modelLine->CreateMetaElement());
    if (!modelLine->GetSavedElement()) {
        Prompt().MessageBox(kNoSavedElement, "Problem", wxOK | wxICON_WARNING);
        delete line;
        return nullptr;
    }
    modelLine->GetSavedElement()->Assign(*relationship);
    if (relationshipLine) {
        // Replaces the placeholder ends, so it has to wait until the end shapes, attachments and
        // control points are set; straightening then works on real coordinates.
        relationshipLine->RecomputeEnds();
        relationshipLine->Straighten(nullptr);
    }
    auto* state = new AX_CommandState(kStateAddLine, line, nullptr);
    // The relationship is in the model already, as the elements are in AddElement, so the record
    // must add the line without filing an element.
    state->SetElementFlag(false);
    command->AddState(state);
    return line;
}
