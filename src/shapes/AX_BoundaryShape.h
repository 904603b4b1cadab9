#pragma once
// System boundaries, regions and swimlanes. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_BoundaryShape : public AX_ClassStyle<AX_BoundaryShape>
{
};
