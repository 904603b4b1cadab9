#pragma once
// The line of every relationship that is neither a transition nor a sequence
// message: dependencies (with deployments, manifestations, extends, includes
// and extensions), associations with aggregations and compositions,
// generalizations, realizations, nesting links, communication paths, control
// flows (also drawn as interrupting edges) and object flows. Its line kind
// decides its arrow heads, its dashes and the class of its model element;
// its ends show the association ends' aggregation and navigability, and its
// labels the stereotype, name, properties, multiplicities and roles.

#include "shapes/AX_BaseRelationshipShape.h"

class AX_RelationshipShape : public AX_BaseRelationshipShape
{
public:
    AX_RelationshipShape();
    ~AX_RelationshipShape() override;

    void OnDraw(wxDC& dc) override;
    // A nesting link deleted from the diagram undoes its nesting in the
    // model; putting it back nests again.
    void OnRemoved(int stateType) override;
    void OnRestored(int stateType) override;
    using AX_BaseRelationshipShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MLineShape& other) const override;
    // A new element of the line kind's class, not in the model; null for
    // note and nesting links and, with a warning, for any kind without one.
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramLine& record) override;
    void ReadLayout(const MDiagramLine& record) override;
    bool CheckMetaElement() override;
    // Kinds 2, 3, 6, 7, 14, 15, 16, 17 and 18; any other value changes nothing.
    void SetLineKind(int kind) override;
    void DrawEndSymbols(wxDC& dc, wxArrowHead* arrow, double x1, double y1, double x2, double y2,
                        double anchorX, double anchorY, double shiftX, double shiftY) override;

    // Each sets the kind, its arrow head and a new element of the kind's
    // class that takes over the common contents of the element held before.
    void MakeDependency();
    void MakeAssociation();
    void MakeGeneralization();
    void MakeRealization();
    void MakeLink();
    // A nesting link never has an element of its own.
    void MakeNestingLink();
    void MakeCommunicationPath();
    void MakeControlFlow();
    void MakeObjectFlow();

    // The arrow heads of an association or communication path from the
    // aggregation and navigability of its two ends and the elided flag.
    void UpdateAssociationEnds();
    // Moves the from end's element into the to end's element (nest) or back
    // to the owner of the to end's element (unnest); nesting links only.
    void ApplyNesting(bool nest);
    void DrawInterruptFlow(wxDC& dc);

    bool IsInterruptFlow() const { return m_interruptFlow; }
    void SetInterruptFlow(bool interrupt) { m_interruptFlow = interrupt; }

    // The end symbol types of relationship lines; 31 and 32 are drawn in
    // place of a dependency's arrow head and never stored.
    enum EndSymbolType : int {
        kOpenArrow = 21,
        kHollowDiamond = 22,
        kFilledDiamond = 23,
        kHollowTriangle = 24,
        kHollowDiamondArrow = 25,
        kFilledDiamondArrow = 26,
        kNestingCircle = 27,
        kCross = 28,
        kHollowDiamondCross = 29,
        kFilledDiamondCross = 30,
        kSocket = 31,
        kFilledTriangle = 32,
    };

    bool m_interruptFlow = false;

private:
    // Sets the kind, clears the arrow heads and adds the kind's one head.
    void StartKind(int kind, int arrowType, double size, const wxString& name);
    // The saved element becomes a new one of the kind that takes over the
    // old one's common contents; the old one is deleted.
    void ReplaceElement();
    // Whether the line ends on an interface shown as a ball.
    bool EndsOnInterfaceBall() const;
    bool IsSocket();

    wxDECLARE_DYNAMIC_CLASS(AX_RelationshipShape);
};
