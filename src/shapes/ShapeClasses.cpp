#include "shapes/ShapeClasses.h"

#include "shapes/AX_ActorShape.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_ClassShape.h"

std::vector<const wxClassInfo*> BuiltShapeClasses()
{
    return {wxCLASSINFO(AX_ClassShape), wxCLASSINFO(AX_ActorShape), wxCLASSINFO(AX_BaseRelationshipShape)};
}
