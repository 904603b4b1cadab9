// Writing an open diagram's shapes into its diagram record of the model and
// building them back from it: one record per storable shape in drawing order,
// lines naming the ids of the shapes at their ends.

#include "diagrams/AX_Diagram.h"

#include "diagrams/AX_DiagramView.h"
#include "model/AX_ModelManager.h"
#include "model/AX_TagPacker.h"
#include "model/MAssociation.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "platform/CNumber.h"
#include "platform/Prompt.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShapeRegion.h"

#include <wx/msgdlg.h>

#include <map>
#include <set>

namespace {

constexpr const char* kNoEnd = "###";

// A shape of the registered class with the interaction handler in front of
// it; null when the name is not registered or names no shape class.
wxShape* CreateShapeOfClass(const wxString& className)
{
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    if (!info || !info->IsDynamic())
        return nullptr;
    wxObject* object = info->CreateObject();
    auto* shape = dynamic_cast<wxShape*>(object);
    if (!shape)
        delete object;
    AX_EvtHandler::Install(shape);
    return shape;
}

// A state shape record whose element is an action (as older files have
// them) is read as an action shape, and stored as one from then on.
void TakeActionShapeForAction(MDiagramElement& record)
{
    if (record.m_shapeClass != "AX_StateShape")
        return;
    AX_ModelManager* manager = ShapeModelManager();
    const MElement* element = manager ? manager->FindElement(record.m_elementUuid) : nullptr;
    if (element && element->GetKind() == MKind::Action)
        record.m_shapeClass = "AX_ActionShape";
}

// The source and target element uuids the line's model element joins; two
// empty texts for an element without ends or a missing one.
std::pair<wxString, wxString> ExpectedEnds(AX_MLineShape& line)
{
    AX_ModelManager* manager = ShapeModelManager();
    MElement* element = manager ? manager->FindElement(line.GetElementUuid()) : nullptr;
    if (auto* directed = dynamic_cast<MDirectedRelationship*>(element))
        return {directed->m_sourceUuid, directed->m_targetUuid};
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        wxString source;
        wxString target;
        association->GetSourceUuid(source);
        association->GetTargetUuid(target);
        return {source, target};
    }
    return {};
}

wxString ElementUuidOf(const wxShape* shape)
{
    auto* node = dynamic_cast<const AX_MShape*>(shape);
    return node ? node->GetElementUuid() : wxString();
}

// The shape entered first under a key keeps answering for it.
using ShapeTable = std::map<wxString, wxShape*>;

wxShape* Lookup(const ShapeTable& table, const wxString& id)
{
    auto found = table.find(id);
    return found == table.end() ? nullptr : found->second;
}

void Enter(ShapeTable& table, const wxString& id, wxShape* shape, const wxString& warning)
{
    if (!table.emplace(id, shape).second)
        Prompt().MessageBox(warning, "Warning", wxOK | wxICON_WARNING);
}

void ReportMissingFocus(const wxString& messageUuid)
{
    Prompt().MessageBox("Cannot find owner focus\nmessuuid: " + messageUuid, "Problem",
                        wxOK | wxICON_EXCLAMATION);
}

} // namespace

bool AX_Diagram::BindMessages(const std::map<wxString, wxString>& focusTable)
{
    bool bound = true;
    for (wxShape* shape : *GetShapeList()) {
        auto* message = dynamic_cast<AX_MessageShape*>(shape);
        if (!message)
            continue;
        auto* source = message->GetFromObject();
        if (!source) {
            Prompt().MessageBox("Message from shape points to non-object\nmessuuid: " +
                                    message->GetElementUuid(),
                                "Problem", wxOK | wxICON_EXCLAMATION);
            bound = false;
            continue;
        }
        if (message->IsSynchronous()) {
            auto found = focusTable.find(message->GetElementUuid());
            const wxString focus = found == focusTable.end() ? wxString() : found->second;
            ActivationPtr activation = source->FindActivation(focus);
            if (!activation) {
                Prompt().MessageBox("Cannot find owner focus\nfocuuid=" + focus +
                                        "\nmessuuid: " + message->GetElementUuid(),
                                    "Problem", wxOK | wxICON_EXCLAMATION);
            } else {
                message->SetOwnerActivation(activation);
                if (!activation->HasMessage(message))
                    activation->AddMessage(message);
                if (message->GetLineKind() == LineKind::ReturnMessage)
                    activation->m_closingMessage = message;
            }
        }
        if (message->GetLineKind() == LineKind::CreateMessage)
            message->SetTargetCreateY(message->m_targetY);
        else if (message->GetLineKind() == LineKind::DestroyMessage)
            message->SetTargetDestroyY(message->m_targetY);
    }
    return bound;
}

bool AX_Diagram::StoreToModel()
{
    // A read-only diagram, one closed with its changes discarded and one
    // that was only partly read keep their record as it is.
    if (m_readOnly || !m_storeOnClose || m_loadIncomplete)
        return true;
    // Only the shapes that get a record of their own are counted: handles of
    // a selection and labels would otherwise shift the numbers of the shapes
    // after them, and the same diagram would store other numbers once
    // reopened with nothing selected. Ports take their owner's number.
    int counter = 0;
    for (wxShape* shape : *GetShapeList()) {
        if (shape && shape->GetCanvas() && IsStorableShape(shape) &&
            !dynamic_cast<AX_PortShape*>(shape))
            shape->SetOrderIndex(++counter);
    }
    MDiagram* diagram = GetDiagramElement();
    if (!diagram) {
        Prompt().MessageBox("Cannot find diagram in model. uuid: " + m_uuid, "Problem",
                            wxOK | wxICON_EXCLAMATION);
        return false;
    }
    AX_ModelManager* manager = ShapeModelManager();
    if (manager && manager->GetModel() && manager->GetModel()->IsReadOnly(diagram, false))
        return true;
    WriteSettings(*diagram);
    diagram->ClearDiagramElements();

    for (wxShape* shape : *GetShapeList()) {
        if (!shape || !shape->GetCanvas() || !IsStorableShape(shape) ||
            dynamic_cast<AX_PortShape*>(shape))
            continue;
        const wxString className = shape->GetClassInfo()->GetClassName();
        if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
            auto* record = new MDiagramLine(wxString());
            if (auto* mline = dynamic_cast<AX_MLineShape*>(line))
                mline->WriteLayout(*record);
            record->m_shapeClass = className;
            record->m_order = shape->GetOrderIndex();
            const bool ends = line->GetFrom() && line->GetTo();
            record->SetTag("sourceId", ends ? line->GetFrom()->GetId() : wxString(kNoEnd));
            record->SetTag("targetId", ends ? line->GetTo()->GetId() : wxString(kNoEnd));
            // A call names the activation it is sent from, so that it is bound
            // to it again when the diagram is read back.
            if (auto* message = dynamic_cast<AX_MessageShape*>(line);
                message && message->IsSynchronous()) {
                wxString owner = "NULL";
                if (message->GetOwnerActivation())
                    owner = message->GetOwnerActivation()->m_uuid;
                else
                    ReportMissingFocus(message->GetElementUuid());
                record->SetTag("ownerActId", owner);
            }
            diagram->AddDiagramElement(record);
            continue;
        }
        auto* record = new MDiagramElement(wxString());
        if (auto* node = dynamic_cast<AX_MShape*>(shape))
            node->WriteLayout(*record);
        else if (auto* box = dynamic_cast<AX_BoxShape*>(shape))
            box->WriteLayout(*record);
        record->m_shapeClass = className;
        record->m_order = shape->GetOrderIndex();
        diagram->AddDiagramElement(record);
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape)) {
            for (wxShape* port : element->GetPorts()) {
                auto* node = dynamic_cast<AX_MShape*>(port);
                if (!node || !port->GetCanvas() || !dynamic_cast<AX_PortShape*>(port))
                    continue;
                auto* portRecord = new MDiagramElement(wxString());
                node->WriteLayout(*portRecord);
                portRecord->m_shapeClass = port->GetClassInfo()->GetClassName();
                portRecord->m_order = shape->GetOrderIndex();
                diagram->AddDiagramElement(portRecord);
            }
        }
    }
    // Records this program cannot show go back as they were read.
    for (const auto& kept : m_keptAside)
        diagram->AddDiagramElement(static_cast<MDiagramItem*>(kept->Clone()));
    return true;
}

bool AX_Diagram::LoadFromModel()
{
    MDiagram* diagram = GetDiagramElement();
    if (!diagram)
        return false;
    m_loadIncomplete = true;
    ReadSettings(*diagram);
    m_keptAside.clear();

    ShapeTable shapes;
    std::set<wxString> keptIds;
    int elements = 0;
    int lines = 0;
    int zombies = 0;
    int mismatches = 0;
    bool keepZombies = true;
    bool asked = false;

    auto keepAside = [&](const MDiagramItem& item) {
        m_keptAside.emplace_back(static_cast<MDiagramItem*>(item.Clone()));
        keptIds.insert(item.GetUuid());
    };
    auto place = [&](wxShape* shape, int order) {
        shape->SetCanvas(GetCanvas());
        shape->SetOrderIndex(order);
        shape->Show(true);
    };

    // Node shapes first, then the ports that hang on them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& item : diagram->m_items) {
            auto* record = dynamic_cast<MDiagramElement*>(item.get());
            if (!record || (record->m_shapeClass == "AX_PortShape") != (pass == 1))
                continue;
            TakeActionShapeForAction(*record);
            wxShape* shape = CreateShapeOfClass(record->m_shapeClass);
            if (!shape) {
                keepAside(*record);
                continue;
            }
            if (auto* node = dynamic_cast<AX_MShape*>(shape))
                node->ReadLayout(*record);
            else if (auto* box = dynamic_cast<AX_BoxShape*>(shape))
                box->ReadLayout(*record);
            // The record holds the shape's centre; a record of another size
            // than the shape's texts need (an imported one) must not move it.
            if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
                element->KeepCentreOnNextFit();
            // In the list before it reaches the canvas: the name label an
            // icon-mode shape puts there then follows it, as when it was
            // placed, so the drawing-order numbers come back the same.
            AddShape(shape);
            place(shape, record->m_order);
            if (pass == 1) {
                auto* node = dynamic_cast<AX_MShape*>(shape);
                auto* owner = dynamic_cast<AX_ElementShape*>(
                    Lookup(shapes, node ? node->GetContainerId() : wxString(kNoEnd)));
                if (owner) {
                    if (auto* port = dynamic_cast<AX_PortShape*>(shape))
                        port->SetOwner(owner);
                    owner->AddPort(shape);
                    shape->SetOrderIndex(owner->GetOrderIndex());
                }
            }
            ++elements;
            Enter(shapes, record->GetUuid(), shape,
                  (pass == 0 ? "Shape already stored in map!\nsuuid=" : "Port already stored in map!\nsuuid=") +
                      record->GetUuid());
        }
    }

    // Lines, then note links, which may also end on lines.
    std::map<wxString, wxString> focusTable;
    bool messagesBound = true;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            messagesBound = BindMessages(focusTable);
        for (const auto& item : diagram->m_items) {
            const auto* record = dynamic_cast<const MDiagramLine*>(item.get());
            if (!record || (record->m_shapeClass == "AX_NotelinkShape") != (pass == 1))
                continue;
            wxShape* created = CreateShapeOfClass(record->m_shapeClass);
            auto* line = dynamic_cast<wxLineShape*>(created);
            if (!line) {
                delete created;
                keepAside(*record);
                continue;
            }
            auto* mline = dynamic_cast<AX_MLineShape*>(line);
            if (mline)
                mline->ReadLayout(*record);
            wxString focus;
            if (mline && record->GetTag("ownerActId", focus) && !focus.empty() &&
                !focusTable.emplace(mline->GetElementUuid(), focus).second)
                Prompt().MessageBox("Focus already stored in map!\nduuid=" +
                                        mline->GetElementUuid(),
                                    "Warning", wxOK | wxICON_WARNING);
            // The line kind read gives the line its arrow heads and element class.
            if (auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(line))
                relationship->SetLineKind(relationship->GetLineKind());
            place(line, record->m_order);
            wxString sourceId = kNoEnd;
            wxString targetId = kNoEnd;
            record->GetTag("sourceId", sourceId);
            record->GetTag("targetId", targetId);
            wxShape* from = Lookup(shapes, sourceId);
            wxShape* to = Lookup(shapes, targetId);
            if ((!from && keptIds.count(sourceId)) || (!to && keptIds.count(targetId))) {
                // A line ending on a kept-aside shape goes aside with it.
                delete line;
                keepAside(*record);
                continue;
            }
            if (pass == 0 && from && to && mline && mline->HasElement()) {
                const auto expected = ExpectedEnds(*mline);
                if (expected.first != ElementUuidOf(from) || expected.second != ElementUuidOf(to)) {
                    ++mismatches;
                    if (!asked) {
                        asked = true;
                        Refresh(true);
                        const int answer = Prompt().MessageBox(
                            "Line found with one or both line end elements missing.\n"
                            "Missing elements may reside in unloaded packages.\n"
                            "Would you like to delete all zombie lines?\n\n",
                            "Zombie line found", wxYES_NO | wxICON_EXCLAMATION);
                        if (answer == wxYES)
                            keepZombies = false;
                    }
                    if (!keepZombies)
                        from = to = nullptr;
                }
            }
            if (!from || !to) {
                line->Show(false);
                line->SetCanvas(nullptr);
                delete line;
                ++zombies;
                continue;
            }
            from->AddLine(line, to, line->GetAttachmentFrom(), line->GetAttachmentTo(), -1, -1);
            AddShape(line);
            ++lines;
            // A line whose record gives no points (a file written by hand or
            // by another tool) would show nothing: it is drawn straight
            // between its ends' shapes, as a new line is, and is saved so.
            // Messages take their places from their own record entries.
            if (auto* relationship = dynamic_cast<AX_BaseRelationshipShape*>(line);
                relationship && !dynamic_cast<AX_MessageShape*>(line) && from != to &&
                (!line->GetLineControlPoints() || line->GetLineControlPoints()->size() < 2)) {
                line->MakeLineControlPoints(2);
                line->GetLineControlPoints()->front() = wxRealPoint(from->GetX(), from->GetY());
                line->GetLineControlPoints()->back() = wxRealPoint(to->GetX(), to->GetY());
                relationship->RecomputeEnds();
            }
            // A line an import drew between shapes of other sizes ends on
            // them once they have their own sizes.
            bool adjust = false;
            if (auto* relationship = dynamic_cast<AX_RelationshipShape*>(line);
                relationship && GetCanvas() && record->GetTagBool("___K_need_adjust", adjust) && adjust) {
                ShapeCanvasDC dc(GetCanvas());
                for (wxShape* end : {from, to})
                    if (auto* element = dynamic_cast<AX_ElementShape*>(end))
                        element->RebuildText(dc);
                relationship->RecomputeEnds();
            }
            // Labels an import read with their places stand there: each
            // label's offset from where the line would put it is taken once
            // the line's texts have their sizes.
            if (wxString places; GetCanvas() && record->GetTag("___K_label_places", places) && !places.empty()) {
                if (auto* relationship = dynamic_cast<AX_RelationshipShape*>(line)) {
                    ShapeCanvasDC dc(GetCanvas());
                    relationship->RebuildText(dc);
                    AX_TagPacker read;
                    read.Parse(places);
                    for (int region = 0; region < relationship->GetNumberOfTextRegions(); ++region) {
                        double x = 0.0;
                        double y = 0.0;
                        wxShapeRegion* shapeRegion = relationship->GetRegion(region);
                        if (!shapeRegion || !read.GetRealPair(wxString::Format("p%d", region), x, y))
                            continue;
                        double anchorX = 0.0;
                        double anchorY = 0.0;
                        relationship->GetLabelPosition(region, &anchorX, &anchorY);
                        shapeRegion->SetPosition(x - anchorX, y - anchorY);
                    }
                }
            }
            if (pass == 0)
                Enter(shapes, record->GetUuid(), line,
                      "LineShape already stored in map!\nsuuid=" + record->GetUuid() +
                          "\nmuuid=" + (mline ? mline->GetElementUuid() : wxString()));
        }
    }

    UpdateDynamicSize();
    if (m_view)
        m_view->ReapplyZoom();
    wxString status;
    if (zombies == 0) {
        status = "Opened diagram with " + CNumber::Counted(elements, "element", "elements") +
                 " and " + CNumber::Counted(lines, "line", "lines") + ".";
    } else {
        Refresh(true);
        status = (keepZombies ? "Diagram with " : "Rejected ") +
                 CNumber::Counted(zombies, "zombie line", "zombie lines") + ", including " +
                 CNumber::Counted(mismatches, "end mismatch", "end mismatches") + ".";
    }
    if (!m_keptAside.empty())
        status += GetKeptAsideCount() == 1
                      ? wxString(" 1 record of a shape this version cannot show is kept unchanged.")
                      : wxString::Format(
                            " %d records of shapes this version cannot show are kept unchanged.",
                            GetKeptAsideCount());
    Prompt().SetStatusText(status, 0);
    RebuildInnerShapes();
    // Labels and handles have no number of their own: they take that of the
    // shape before them (the one they belong to) and stay behind it, so the
    // next store numbers every shape as it was read.
    int ownerOrder = 0;
    for (wxShape* shape : *GetShapeList()) {
        if (IsStorableShape(shape))
            ownerOrder = shape->GetOrderIndex();
        else
            shape->SetOrderIndex(ownerOrder);
    }
    SortShapes([](const wxShape* a, const wxShape* b) {
        return a->GetOrderIndex() < b->GetOrderIndex();
    });
    // A diagram whose messages could not all be bound shows what could be
    // read, but is never stored back over its record: that would lose them.
    m_loadIncomplete = !messagesBound;
    return messagesBound;
}
