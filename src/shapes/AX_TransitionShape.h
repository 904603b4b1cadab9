#pragma once
// The line of a transition between the states, pseudostates and other
// vertices of a state machine (and of the other diagrams that offer
// transitions). It is always of line kind 13 with an open arrow at its
// target end; its labels show the stereotype with the constraints, and the
// trigger, the guard in square brackets and the effect after a slash.

#include "shapes/AX_BaseRelationshipShape.h"

class MTransition;

class AX_TransitionShape : public AX_BaseRelationshipShape
{
public:
    AX_TransitionShape();
    ~AX_TransitionShape() override;

    void OnDraw(wxDC& dc) override;
    using AX_BaseRelationshipShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    // A new transition with empty texts, not in the model.
    MElement* CreateMetaElement() override;
    // Kind 13 only; any other value changes nothing.
    void SetLineKind(int kind) override;
    void DrawEndSymbols(wxDC& dc, wxArrowHead* arrow, double x1, double y1, double x2, double y2,
                        double anchorX, double anchorY, double shiftX, double shiftY) override;

    // The transition arrow head again, the element untouched; kind 13 only.
    virtual void RefreshTransitionArrow();
    // Kind 13 with its arrow head, and a new transition that takes over the
    // common contents of the element held before.
    virtual void MakeTransition();

    // The line's transition in the model; the class's empty transition (and
    // the found flag cleared) when the element is missing or no transition.
    MTransition& GetTransition();

private:
    void AddTransitionArrow();

    wxDECLARE_DYNAMIC_CLASS(AX_TransitionShape);
};
