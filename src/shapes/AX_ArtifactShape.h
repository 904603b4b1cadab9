#pragma once
// Artifacts. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_ArtifactShape : public AX_ClassStyle<AX_ArtifactShape>
{
};
