#pragma once
// The points a line record keeps in its "controlpoints" tag, start to end, as
// the tag packer reads them: the import joins and turns them, the export
// writes them out.

#include "model/AX_TagPacker.h"
#include "model/MDiagramItem.h"
#include "model/MGeometry.h"

#include <vector>

inline std::vector<MPoint> RecordControlPoints(const MDiagramItem& record)
{
    std::vector<MPoint> points;
    wxString text;
    record.GetTag("controlpoints", text);
    AX_TagPacker packer;
    packer.Parse(text);
    for (const AX_TagPacker::Entry* entry = packer.First(); entry; entry = packer.Next()) {
        AX_TagPacker pair;
        pair.AddString("p", entry->GetValue());
        double x = 0;
        double y = 0;
        if (pair.GetRealPair("p", x, y))
            points.push_back({x, y});
    }
    return points;
}
