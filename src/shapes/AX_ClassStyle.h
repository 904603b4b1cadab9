#pragma once
// The class default style of a shape class: one style per class, copied from
// the settings at start-up and after the options dialog. Shapes start from a
// copy of their class's default; shapes already drawn keep theirs.

#include "shapes/AX_Style.h"

template <typename Shape>
class AX_ClassStyle
{
public:
    static void SetDefaultStyle(const AX_Style& style) { Storage() = style; }
    static const AX_Style& GetClassStyle() { return Storage(); }
    // The same, for classes whose own GetClassStyle is a virtual member.
    static const AX_Style& DefaultStyle() { return Storage(); }

private:
    static AX_Style& Storage()
    {
        static AX_Style style;
        return style;
    }
};
