#pragma once
// The check marks a shape's context menu shows: autosize, icon mode, lock
// inner elements, keep straight and the hide entries, each from the shape's
// own flags; every entry the shape has no flag for is unticked.

#include <vector>

class wxShape;

struct ShapeMenuCheck
{
    int id;
    bool state;
};

std::vector<ShapeMenuCheck> ShapeMenuChecks(const wxShape* shape);
