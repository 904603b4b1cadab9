#pragma once
// Activities. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_ActivityShape : public AX_ClassStyle<AX_ActivityShape>
{
};
