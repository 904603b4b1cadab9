#pragma once
// Every relationship, transition, message and note-link line. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_BaseRelationshipShape : public AX_ClassStyle<AX_BaseRelationshipShape>
{
};
