#pragma once
// The common part of the records of a stored diagram's shapes: the uuid of the
// element the shape shows, the shape's class, its layout text, the id of the
// shape containing it and its place in the drawing order. The record's own uuid
// is the shape's id.

#include "model/MElement.h"

class MDiagramItem : public MElement
{
public:
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    MText m_elementUuid;
    MText m_shapeClass;
    MText m_geometry;
    MText m_parentId;
    int m_order = 0;

protected:
    MDiagramItem(MElementKind kind, const wxString& name) : MElement(kind, name) {}
};
