/*
 * Holds the size, corner radius, autosize flag and parent id of a box placed by its centre, and
 * carries them through drawing, copying, comparing and the layout record. WriteLayout packs the
 * geometry into one text and ReadLayout takes it apart by the same keys, so a key must change in
 * both. AX_BoundaryShape extends these methods by calling them and adding its own fields.
 */
#include "shapes/AX_BoxShape.h"

#include "model/AX_TagPacker.h"
#include "model/MDiagramElement.h"
#include "model/MUuid.h"
#include "shapes/DrawingHelpers.h"
#include "shapes_framework/OglGeometry.h"

#include <wx/dc.h>

// Abstract for the class information as well: casts to this class work, but no box can be created
// by its name.
wxIMPLEMENT_ABSTRACT_CLASS(AX_BoxShape, wxShape);

wxString FormatShapeGeometry(double x, double y, double width, double height)
{
    // For example, (-3.7, 12.9) with size 30.5 x 0.8 gives x -3, y 12 and width 30, and no height.
    AX_TagPacker packer;
    packer.AddInt("x", static_cast<int>(x));
    packer.AddInt("y", static_cast<int>(y));
    if (static_cast<int>(width) != 0)
        packer.AddInt("width", static_cast<int>(width));
    if (static_cast<int>(height) != 0)
        packer.AddInt("height", static_cast<int>(height));
    return packer.Serialize();
}

AX_BoxShape::AX_BoxShape() : wxShape(nullptr) {}

void AX_BoxShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    // Adding 0.5 before the cut rounds positive values to the nearest pixel: x 100 and w 31 give
    // 84.5, drawn at 85.
    const auto left = static_cast<wxCoord>(x - w / 2.0 + 0.5);
    const auto top = static_cast<wxCoord>(y - h / 2.0 + 0.5);
    const auto width = static_cast<wxCoord>(w + 0.5);
    const auto height = static_cast<wxCoord>(h + 0.5);
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(left, top, width, height, m_cornerRadius);
    else
        dc.DrawRectangle(left, top, width, height);
}

void AX_BoxShape::GetBoundingBoxMin(double* width, double* height)
{
    *width = m_width;
    *height = m_height;
}

bool AX_BoxShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                                    double* y3)
{
    double width = 0.0;
    double height = 0.0;
    GetBoundingBoxMax(&width, &height);
    // Only width and height go in, so a line ends on the plain rectangle even where the corners
    // are rounded.
    oglFindEndForBox(width, height, x1, y1, x2, y2, x3, y3);
    return true;
}

void AX_BoxShape::AssignNewIds()
{
    // The parent id stays, so the box keeps its container.
    SetId(NewUuid());
}

void AX_BoxShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* target = wxDynamicCast(&copy, AX_BoxShape);
    if (!target)
        return;
    target->m_width = m_width;
    target->m_height = m_height;
    target->m_cornerRadius = m_cornerRadius;
    target->m_autosize = m_autosize;
    target->m_parentShapeId = m_parentShapeId;
}

bool AX_BoxShape::IsEqual(const AX_BoxShape& other) const
{
    // Sizes are compared exactly, and the position does not count.
    return m_width == other.m_width && m_height == other.m_height &&
           m_cornerRadius == other.m_cornerRadius && m_autosize == other.m_autosize &&
           m_parentShapeId == other.m_parentShapeId;
}

void AX_BoxShape::WriteLayout(MDiagramElement& record)
{
    ResetShapeRegionTexts(this);
    record.SetUuid(GetId());
    AX_TagPacker packer;
    // Parsing the text back lets the corner and autosize join the same packer. Fractions of
    // position and size are already gone: 30.5 is stored as 30.
    packer.Parse(FormatShapeGeometry(GetX(), GetY(), m_width, m_height));
    if (m_cornerRadius != 0.0)
        packer.AddReal("corner", m_cornerRadius);
    if (!m_autosize)
        packer.AddBool("autosize", false);
    record.m_geometry = packer.Serialize();
    record.m_parentId = m_parentShapeId;
    // The texts cleared above are rebuilt for the screen.
    if (GetCanvas())
        RebuildText();
}

void AX_BoxShape::ReadLayout(const MDiagramElement& record)
{
    SetId(record.GetUuid());
    m_parentShapeId.clear();
    AX_TagPacker packer;
    packer.Parse(record.m_geometry);
    double value = 0.0;
    if (packer.GetReal("x", value))
        SetX(value);
    if (packer.GetReal("y", value))
        SetY(value);
    // The fields are filled directly, so no SetSize override runs and a label offset is not scaled
    // by loading.
    packer.GetReal("width", m_width);
    packer.GetReal("height", m_height);
    packer.GetReal("corner", m_cornerRadius);
    packer.GetBool("autosize", m_autosize);
    m_parentShapeId = record.m_parentId;
}
