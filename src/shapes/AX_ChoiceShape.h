#pragma once
// Choice and decision diamonds. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_ChoiceShape : public AX_ClassStyle<AX_ChoiceShape>
{
};
