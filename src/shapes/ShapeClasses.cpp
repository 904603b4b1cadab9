/*
 * Lets shapes be created from class names held as text, through wxWidgets' run-time class records.
 * BuiltShapeClasses refers to the records so that the linker keeps the classes, and
 * CreateByClassName looks a name up among those registered. MakeShapeOfClass in the header builds
 * on the latter and adds the type check.
 */
#include "shapes/ShapeClasses.h"

#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_ChoiceShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_ControlNodeShape.h"
#include "shapes/AX_ForkShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_LinkMsgShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/AX_TransitionShape.h"
#include "shapes/AX_UseCaseShape.h"

std::vector<const wxClassInfo*> BuiltShapeClasses()
{
    // Naming the records is what counts, not the returned list. When the shapes are linked from a
    // static library, a class that nothing else refers to would be dropped, its record would never
    // register and FindClass would return null for it. A new shape class that is made only by name
    // therefore needs its header above and an entry here.
    return {wxCLASSINFO(AX_ActivityShape),       wxCLASSINFO(AX_ActionShape),
            wxCLASSINFO(AX_ControlNodeShape),    wxCLASSINFO(AX_InteractionUseShape),
            wxCLASSINFO(AX_ClassShape),          wxCLASSINFO(AX_ActorShape),
            wxCLASSINFO(AX_BaseRelationshipShape), wxCLASSINFO(AX_RelationshipShape),
            wxCLASSINFO(AX_TransitionShape),       wxCLASSINFO(AX_IconLabelShape),
            wxCLASSINFO(AX_TextShape),             wxCLASSINFO(AX_NoteShape),
            wxCLASSINFO(AX_NotelinkShape),         wxCLASSINFO(AX_UseCaseShape),
            wxCLASSINFO(AX_CollaborationShape),    wxCLASSINFO(AX_PackageShape),
            wxCLASSINFO(AX_BoundaryShape),         wxCLASSINFO(AX_SystemBoundaryShape),
            wxCLASSINFO(AX_RegionShape),           wxCLASSINFO(AX_ComponentShape),
            wxCLASSINFO(AX_StateShape),            wxCLASSINFO(AX_ChoiceShape),
            wxCLASSINFO(AX_ForkShape),
            wxCLASSINFO(AX_ArtifactShape),         wxCLASSINFO(AX_NodeShape),
            wxCLASSINFO(AX_PortShape),             wxCLASSINFO(AX_PartShape),
            wxCLASSINFO(AX_ObjectShape),           wxCLASSINFO(AX_LifeLineShape),
            wxCLASSINFO(AX_StopShape),             wxCLASSINFO(AX_MessageShape),
            wxCLASSINFO(AX_TimelineShape),         wxCLASSINFO(AX_SwimlaneShape),
            wxCLASSINFO(AX_FragmentShape),         wxCLASSINFO(AX_CombinedFragmentShape),
            wxCLASSINFO(AX_LinkShape),             wxCLASSINFO(AX_LinkMsgShape)};
}

wxObject* CreateByClassName(const char* className)
{
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    // An abstract class has a record but no way to create an object: "AX_OvalShape" is found and
    // still gives null, while "AX_UseCaseShape" gives a new shape from its default constructor.
    // The caller owns the result.
    return info && info->IsDynamic() ? info->CreateObject() : nullptr;
}
