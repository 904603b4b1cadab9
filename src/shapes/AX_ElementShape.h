#pragma once
// The element boxes of every kind. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_ElementShape : public AX_ClassStyle<AX_ElementShape>
{
};
