#pragma once
// Deployment nodes. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_NodeShape : public AX_ClassStyle<AX_NodeShape>
{
};
