// The shape side of the 2.x import: one shape or line clause of a diagram
// file becomes a node or line record of the diagram and, when it shows
// something the model does not hold yet, that element or relationship.

#include "interchange/legacy/AX_ExtImporter.h"

#include "interchange/legacy/ClauseFile.h"
#include "model/AX_TagPacker.h"
#include "model/MActor.h"
#include "model/MArtifact.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MComponent.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MUseCase.h"
#include "model/MUuid.h"
#include "reverse/MemberTextParser.h"

#include <wx/arrstr.h>

#include <memory>

namespace {

const char* const kClassShape = "AX_ClassShape";
const char* const kPackageShape = "AX_PackageShape";
const char* const kNoteShape = "AX_NoteShape";
const char* const kRelationshipShape = "AX_RelationshipShape";

enum class Made { None, Class, Package, Actor, UseCase, Component, Artifact };

// How a node's iconmode or autosize flag is found: fixed, or read from the
// attribute of that name with a default.
enum class Flag { False, True, ReadDefaultFalse, ReadDefaultTrue };

// Looked up by the exact type text; a type not listed is passed over.
struct NodeRow
{
    const char* type;
    int symbolKind;
    Made made;
    Flag iconmode;
    Flag autosize;
};
constexpr NodeRow kNodes[] = {
    {"AX_ClassShape", 4, Made::Class, Flag::ReadDefaultFalse, Flag::ReadDefaultTrue},
    {"AX_PackageShape", 7, Made::Package, Flag::False, Flag::ReadDefaultTrue},
    {"AX_ActorShape", 1, Made::Actor, Flag::True, Flag::ReadDefaultTrue},
    {"AX_UseCaseShape", 2, Made::UseCase, Flag::True, Flag::ReadDefaultTrue},
    {"AX_SystemBoundaryShape", 3, Made::None, Flag::True, Flag::False},
    {"AX_ComponentShape", 14, Made::Component, Flag::False, Flag::ReadDefaultTrue},
    {"AX_ArtifactShape", 40, Made::Artifact, Flag::False, Flag::ReadDefaultTrue},
    {"AX_NoteShape", 0, Made::None, Flag::False, Flag::True},
};

// The line kind of each relationship type of a line; 0: no line.
int LineKindOf(int relatype)
{
    switch (relatype) {
    case 2:
        return 2;  // dependency
    case 3:
    case 4:
    case 5:
        return 3;  // association
    case 6:
        return 6;  // generalization
    case 7:
        return 7;  // realization
    default:
        return 0;
    }
}

const NodeRow* FindNodeRow(const wxString& type)
{
    for (const NodeRow& row : kNodes)
        if (type == row.type)
            return &row;
    return nullptr;
}

bool ReadFlag(const ClauseValue& clause, const char* name, Flag how)
{
    switch (how) {
    case Flag::False:
        return false;
    case Flag::True:
        return true;
    case Flag::ReadDefaultFalse:
        return AttributeInt(clause, name, 0) != 0;
    case Flag::ReadDefaultTrue:
        return AttributeInt(clause, name, 1) != 0;
    }
    return false;
}

// Sets the flag only when the attribute is there as a number.
void ApplyFlag(const ClauseValue& clause, const char* name, bool& flag)
{
    if (const ClauseValue* value = FindAttribute(clause, name))
        if (value->kind == ClauseValue::Kind::Integer || value->kind == ClauseValue::Kind::Real)
            flag = ValueAsInt(*value, 0) != 0;
}

unsigned char VisibilityOf(int value)
{
    return value == 2 || value == 3 ? static_cast<unsigned char>(value) : 1;
}

std::unique_ptr<MElement> MakeElement(Made made, const wxString& name)
{
    switch (made) {
    case Made::Class:
        return std::make_unique<MClass>(MKind::Class, name);
    case Made::Package:
        return std::make_unique<MPackage>(name);
    case Made::Actor: {
        auto actor = std::make_unique<MActor>(name);
        actor->m_stereotype = "actor";
        return actor;
    }
    case Made::UseCase:
        return std::make_unique<MUseCase>(name);
    case Made::Component:
        return std::make_unique<MComponent>(name);
    case Made::Artifact:
        return std::make_unique<MArtifact>(name);
    case Made::None:
        break;
    }
    return nullptr;
}

// "x" and "y", then "width" and "height" when not 0, each truncated toward
// zero.
wxString LayoutText(const ClauseValue& clause, bool withSize)
{
    AX_TagPacker layout;
    layout.AddInt("x", TruncateToInt(AttributeReal(clause, "x", 0)));
    layout.AddInt("y", TruncateToInt(AttributeReal(clause, "y", 0)));
    if (withSize) {
        for (const char* name : {"width", "height"})
            if (const int size = TruncateToInt(AttributeReal(clause, name, 0)); size != 0)
                layout.AddInt(name, size);
    }
    return layout.Serialize();
}

// The bend points of a line, "p0=(10.00,20.50);p1=...". An item that is not
// a point list is passed over.
wxString ControlPointText(const ClauseValue& clause)
{
    AX_TagPacker points;
    const ClauseValue* controls = FindAttribute(clause, "controls");
    if (!controls || !controls->IsList())
        return wxString();
    int count = 0;
    for (const ClauseValue& point : controls->items) {
        if (!point.IsList() || point.items.empty())
            continue;
        const double x = ValueAsReal(point.items[0], 0);
        const double y = point.items.size() > 1 ? ValueAsReal(point.items[1], 0) : 0;
        points.AddRealPair(wxString::Format("p%d", count++), x, y);
    }
    return points.Serialize();
}

// Files an element under the package (registered); false, with the element
// deleted, when the package refuses it.
bool FileUnder(MPackage* package, std::unique_ptr<MElement> element)
{
    if (!package->AddOwned(element.get(), true))
        return false;
    element.release();
    return true;
}

} // namespace

bool AX_ExtImporter::ConvertClause(MDiagram* diagram, MPackage* package, const wxString& type,
                                   LegacyIdMap& records, LegacyIdMap& elements, const ClauseValue& clause)
{
    MModel* model = MModel::Current();
    if (!model || !diagram || !package)
        return false;

    const int id = AttributeInt(clause, "id", -1);
    const wxString name = AttributeText(clause, "name");
    const wxString* recordEntry = records.Find(id);
    const wxString recordUuid = recordEntry ? *recordEntry : wxString();
    const wxString* elementEntry = elements.Find(id);
    wxString elementUuid = elementEntry ? *elementEntry : wxString();

    bool isNew = false;
    if (!recordUuid.empty() && !elementEntry) {
        // A class or package of that name anywhere in the model is the one
        // shown: a class on several diagrams stays one class.
        if (type == kClassShape || type == kPackageShape) {
            const MElementKind wanted = type == kClassShape ? MKind::Class : MKind::Package;
            if (const MElement* found = model->FindElementByName(name); found && found->m_kind == wanted)
                elementUuid = found->GetUuid();
        }
        if (elementUuid.empty()) {
            elementUuid = NewUuid();
            isNew = true;
        }
        elements.Append(id, elementUuid);
    }

    if (const NodeRow* row = FindNodeRow(type)) {
        const bool note = type == kNoteShape;
        auto record = std::make_unique<MDiagramElement>(note ? wxString() : name);
        // A note keeps the uuid its record was made with; so does a record
        // whose id's entry was emptied, rather than having none.
        if (!note && !recordUuid.empty())
            record->SetUuid(recordUuid);
        record->m_symbolKind = row->symbolKind;
        const bool iconmode = ReadFlag(clause, "iconmode", row->iconmode);
        const bool autosize = ReadFlag(clause, "autosize", row->autosize);

        if (isNew && row->made != Made::None) {
            std::unique_ptr<MElement> element = MakeElement(row->made, name);
            element->SetUuid(elementUuid);
            auto* cls = row->made == Made::Class ? static_cast<MClass*>(element.get()) : nullptr;
            if (cls) {
                ApplyFlag(clause, "abstract", cls->m_isAbstract);
                ApplyFlag(clause, "leaf", cls->m_isLeaf);
                ApplyFlag(clause, "active", cls->m_isActive);
                ApplyFlag(clause, "parametrized", cls->m_isTemplate);
                cls->m_extraData = AttributeText(clause, "extradata", cls->m_extraData);
                cls->m_multiplicity = AttributeText(clause, "cardinality", cls->m_multiplicity);
            }
            element->SetDocumentation(AttributeText(clause, "textdocum"));
            // Of the 2.x stereotypes only "interface" means something here:
            // it makes the class an interface.
            if (cls && AttributeText(clause, "stereotype") == "interface")
                cls->SetStereotype("interface");
            // Filed before its members, so they are registered under an
            // owner the model holds.
            if (FileUnder(package, std::move(element)) && cls) {
                AddMembersFromText(cls, AttributeText(clause, "attributes"), true);
                AddMembersFromText(cls, AttributeText(clause, "operations"), false);
            }
        }
        if (note)
            record->SetTag("contents", AttributeText(clause, "notetext"));

        record->m_shapeClass = type;
        if (!elementUuid.empty())
            record->m_elementUuid = elementUuid;
        record->m_geometry = LayoutText(clause, true);
        AX_TagPacker flags;
        flags.AddBool("iconmode", iconmode);
        if (!autosize)
            flags.AddBool("autosize", false);
        record->SetTag("flags", flags.Serialize());
        record->m_order = ++m_order;
        diagram->AddDiagramElement(record.release());
        return true;
    }

    if (type != kRelationshipShape) {
        // Lines that end at this shape are passed over too.
        records.Blank(id);
        return true;
    }

    const int from = AttributeInt(clause, "from", -1);
    const int to = AttributeInt(clause, "to", -1);
    const wxString* fromRecord = records.Find(from);
    const wxString* toRecord = records.Find(to);
    if (!fromRecord || fromRecord->empty() || !toRecord || toRecord->empty())
        return true;
    const ClauseValue* relatypeValue = FindAttribute(clause, "relatype");
    const int relatype = relatypeValue ? ValueAsInt(*relatypeValue, 0) : 0;

    wxString fromElement;
    wxString toElement;
    if (isNew) {
        const wxString* fromEntry = elements.Find(from);
        const wxString* toEntry = elements.Find(to);
        if (!fromEntry || !toEntry)
            return true;
        fromElement = *fromEntry;
        toElement = *toEntry;
    }
    const int lineKind = LineKindOf(relatype);
    if (lineKind == 0)
        return true;
    auto record = std::make_unique<MDiagramLine>(wxString());
    if (!recordUuid.empty())
        record->SetUuid(recordUuid);
    record->m_lineKind = static_cast<unsigned char>(lineKind);

    if (isNew) {
        std::unique_ptr<MElement> relationship;
        if (lineKind == 3) {
            auto association = std::make_unique<MAssociation>(MKind::Association, wxString());
            association->SetUuid(elementUuid);
            MAssociationEnd& end1 = association->m_end1;
            MAssociationEnd& end2 = association->m_end2;
            end1.SetName(AttributeText(clause, "rolefrom"), true);
            end2.SetName(AttributeText(clause, "roleto"), true);
            end1.m_multiplicity = AttributeText(clause, "multifrom");
            end2.m_multiplicity = AttributeText(clause, "multito");
            end1.m_visibility = VisibilityOf(AttributeInt(clause, "visifrom", 0));
            end2.m_visibility = VisibilityOf(AttributeInt(clause, "visito", 0));
            end1.m_aggregation = relatype == 4 ? 1 : relatype == 5 ? 2 : 0;
            end2.m_aggregation = 0;
            end1.m_navigable = false;
            end2.m_navigable = diagram->m_diagramKind != DiagramKind::UseCase;
            if (!end1.m_navigable && !end2.m_navigable)
                end1.m_navigable = end2.m_navigable = true;
            end1.SetTypeUuid(fromElement, false);
            end2.SetTypeUuid(toElement, false);
            relationship = std::move(association);
        } else {
            std::unique_ptr<MDirectedRelationship> directed;
            if (lineKind == 2)
                directed = std::make_unique<MDependency>(wxString());
            else
                directed = std::make_unique<MGeneralization>(
                    lineKind == 6 ? MKind::Generalization : MKind::Realization, wxString());
            directed->SetUuid(elementUuid);
            directed->m_sourceUuid = fromElement;
            directed->m_targetUuid = toElement;
            relationship = std::move(directed);
        }
        relationship->SetDocumentation(AttributeText(clause, "textdocum"));
        relationship->SetName(name, true);
        FileUnder(package, std::move(relationship));
    }

    record->SetTag("controlpoints", ControlPointText(clause));
    record->m_shapeClass = type;
    if (!elementUuid.empty())
        record->m_elementUuid = elementUuid;
    record->m_geometry = LayoutText(clause, false);
    record->SetTag("sourceId", *fromRecord);
    record->SetTag("targetId", *toRecord);
    record->m_order = ++m_order;
    diagram->AddDiagramElement(record.release());
    return true;
}

bool AX_ExtImporter::AddMembersFromText(MClass* cls, const wxString& text, bool attributes)
{
    if (!cls)
        return true;
    for (wxString line : wxSplit(text, '\n', '\0')) {
        // Within a line a carriage return ends its text.
        line = line.BeforeFirst('\r');
        // Added through the class, so each member has its owner and is
        // registered in the model like any member made by hand.
        if (attributes) {
            auto attribute = std::make_unique<MAttribute>(wxString());
            if (ParseAttributeText(line, attribute.get()))
                cls->AddAttribute(attribute.release(), true);
        } else {
            auto operation = std::make_unique<MOperation>(wxString());
            if (ParseOperationText(line, operation.get()))
                cls->AddOperation(operation.release(), true);
        }
    }
    return true;
}
