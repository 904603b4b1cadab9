#pragma once
// States and pseudostates. For now the class holds its class default style and
// the style of state invariants on sequence lifelines only; the application
// sets both from the settings.

#include "shapes/AX_ClassStyle.h"

class AX_StateShape : public AX_ClassStyle<AX_StateShape>
{
public:
    static void SetInvariantStyle(const AX_Style& style) { InvariantStorage() = style; }
    static const AX_Style& GetInvariantStyle() { return InvariantStorage(); }

private:
    static AX_Style& InvariantStorage()
    {
        static AX_Style style;
        return style;
    }
};
