#pragma once
// The dotted line that ties a note or a text to another shape (or line). It
// never has a model element and cannot become another kind of line; moving
// one of its ends replaces it by a new link through an undoable command.

#include "shapes/AX_BaseRelationshipShape.h"

class AX_NotelinkShape : public AX_BaseRelationshipShape
{
public:
    AX_NotelinkShape();

    void OnDraw(wxDC& dc) override;
    void RebuildText(wxDC&) override {}
    void RebuildText() override {}
    MElement* CreateMetaElement() override { return nullptr; }
    // Whatever kind it is given, the line stays a note link.
    void SetLineKind(int kind) override;
    // A dragged end handle dropped somewhere: the link's own end drop.
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;

    // Kind 1, no arrow heads, no model element.
    void MakeNoteLink();
    // The dragged end (`ArrowEnd::kStart` for the from end, `ArrowEnd::kEnd`
    // for the to end) dropped at (x, y): replaces the link by one whose end
    // sits on the shape there, when the rules allow it, as one undoable
    // "Move line end" command; otherwise the link goes back to its old ends.
    // True when the command was submitted.
    virtual bool OnDropLineEnd(wxDC& dc, double x, double y, int keys, int attachment,
                               int whichEnd);

    wxDECLARE_DYNAMIC_CLASS(AX_NotelinkShape);
};
