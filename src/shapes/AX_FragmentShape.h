#pragma once
// Combined fragments of sequence diagrams. For now the class holds its class default style only; the
// application sets it from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_FragmentShape : public AX_ClassStyle<AX_FragmentShape>
{
};
