/*
 * Turns a fixed table of line tools into ready-made lines. Both public functions go through
 * MakeFromRow, which creates the line by class name, gives it its kind and then adjusts the model
 * element or the line as the row asks. MakeLinePrototype does this for one named tool,
 * AppendLinePrototypes for the whole table.
 */
#include "shapes/LinePrototypes.h"

#include "model/MAssociation.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TransitionShape.h"
#include "shapes/ShapeClasses.h"

namespace {

// What a tool does to its line beyond the kind.
enum class ToolSetting { None, Shared, Composite, Interrupt, Asynchronous };

// The tool name is both the search key and the name of the registered symbol. The line class is
// looked up by name at run time, so a misspelt one still compiles and merely yields no prototype.
struct LinePrototypeRow
{
    const char* tool;
    const char* lineClass;
    int lineKind;
    const char* stereotype;
    ToolSetting setting;
};

// One row per line tool, in the registry's order.
const LinePrototypeRow kLinePrototypes[] = {
    {"Note link", "AX_NotelinkShape", LineKind::NoteLink, "", ToolSetting::None},
    {"Dependency", "AX_RelationshipShape", LineKind::Dependency, "", ToolSetting::None},
    {"Deployment", "AX_RelationshipShape", LineKind::Dependency, "deploy", ToolSetting::None},
    {"Manifestation", "AX_RelationshipShape", LineKind::Dependency, "manifest", ToolSetting::None},
    {"Extend", "AX_RelationshipShape", LineKind::Dependency, "extend", ToolSetting::None},
    {"Include", "AX_RelationshipShape", LineKind::Dependency, "include", ToolSetting::None},
    {"Extension", "AX_RelationshipShape", LineKind::Dependency, "extension", ToolSetting::None},
    {"Association", "AX_RelationshipShape", LineKind::Association, "", ToolSetting::None},
    {"Aggregation", "AX_RelationshipShape", LineKind::Association, "", ToolSetting::Shared},
    {"Composition", "AX_RelationshipShape", LineKind::Association, "", ToolSetting::Composite},
    {"Generalization", "AX_RelationshipShape", LineKind::Generalization, "", ToolSetting::None},
    {"Realization", "AX_RelationshipShape", LineKind::Realization, "", ToolSetting::None},
    {"Transition", "AX_TransitionShape", LineKind::Transition, "", ToolSetting::None},
    {"Link", "AX_LinkShape", LineKind::Link, "", ToolSetting::None},
    {"Nesting link", "AX_RelationshipShape", LineKind::NestingLink, "", ToolSetting::None},
    {"Communication path", "AX_RelationshipShape", LineKind::CommunicationPath, "",
     ToolSetting::None},
    {"Control flow", "AX_RelationshipShape", LineKind::ControlFlow, "", ToolSetting::None},
    {"Interrupt flow", "AX_RelationshipShape", LineKind::ControlFlow, "", ToolSetting::Interrupt},
    {"Object flow", "AX_RelationshipShape", LineKind::ObjectFlow, "", ToolSetting::None},
    {"Message", "AX_MessageShape", LineKind::Message, "", ToolSetting::None},
    {"Message (asynch)", "AX_MessageShape", LineKind::Message, "", ToolSetting::Asynchronous},
    {"Message to self", "AX_MessageShape", LineKind::SelfMessage, "", ToolSetting::None},
    {"Message to self (asynch)", "AX_MessageShape", LineKind::SelfMessage, "",
     ToolSetting::Asynchronous},
    {"Return message", "AX_MessageShape", LineKind::ReturnMessage, "", ToolSetting::None},
    {"Create message", "AX_MessageShape", LineKind::CreateMessage, "", ToolSetting::None},
    {"Destroy message", "AX_MessageShape", LineKind::DestroyMessage, "", ToolSetting::None},
};

wxShape* MakeFromRow(const LinePrototypeRow& row, int diagramKind)
{
    AX_BaseRelationshipShape* line = MakeShapeOfClass<AX_BaseRelationshipShape>(row.lineClass);
    if (!line)
        return nullptr;
    line->SetLineKind(row.lineKind);
    line->StoreLineKind(row.lineKind);
    // Fetched only after the kind is set, so that the changes below reach the element the line
    // holds from then on.
    MElement* element = line->GetSavedElement();
    // An empty stereotype in the row leaves the element's own as it was created.
    if (element && *row.stereotype)
        element->SetStereotype(row.stereotype);
    // Chosen by the element's type and not by the row, so each line that holds an association gets
    // a navigable second end.
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        // The aggregate sits at the first end, seen from the part at the
        // second, which is navigable; on use case diagrams both ends are.
        if (row.setting == ToolSetting::Shared || row.setting == ToolSetting::Composite) {
            association->m_end1.m_aggregation = row.setting == ToolSetting::Shared ? 1 : 2;
            association->m_end1.m_navigable = false;
            association->m_end2.m_aggregation = 0;
        }
        // Has to follow the aggregation step, which clears this flag. A composition ends with
        // aggregation 2 at the first end and 0 at the second; its first end is not navigable on a
        // class diagram but is on a use case diagram.
        if (diagramKind == DiagramKind::UseCase)
            association->m_end1.m_navigable = true;
        association->m_end2.m_navigable = true;
    }
    // Message lines all start out synchronous, returns included; the asynchronous rows then
    // override this, so the order of the two steps matters.
    if (auto* message = dynamic_cast<AX_MessageShape*>(line))
        message->SetSynchronous();
    if (row.setting == ToolSetting::Asynchronous)
        if (auto* message = dynamic_cast<AX_MessageShape*>(line))
            message->SetAsynchronous();
    if (row.setting == ToolSetting::Interrupt)
        if (auto* relationship = dynamic_cast<AX_RelationshipShape*>(line))
            relationship->SetInterruptFlow(true);
    return line;
}

} // namespace

wxShape* MakeLinePrototype(const wxString& toolName, int diagramKind)
{
    // The name must match exactly, including case and the "(asynch)" ending. Each call builds a
    // new line, so callers do not share one.
    for (const LinePrototypeRow& row : kLinePrototypes)
        if (toolName == row.tool)
            return MakeFromRow(row, diagramKind);
    return nullptr;
}

void AppendLinePrototypes(AX_SymbolTable& symbols, int diagramKind)
{
    for (const LinePrototypeRow& row : kLinePrototypes)
        if (wxShape* prototype = MakeFromRow(row, diagramKind))
            symbols.Append(new AX_Symbol(row.tool, prototype));
}
