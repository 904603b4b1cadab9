#pragma once
// A message of a sequence diagram: an arrow between the lifelines of two
// object shapes. The two objects only give the x of each end; the message
// keeps the y of both ends itself. A synchronous message (a call) starts an
// activation on its target lifeline and is sent from an activation on its
// source lifeline; return messages close activations; create and destroy
// messages set where the target's lifeline begins and ends. Moves of the
// whole message or of one end are checked against the lifelines' limits;
// cutting a call takes the messages nested in its activation with it.

#include "shapes/AX_Activation.h"
#include "shapes/AX_BaseRelationshipShape.h"

#include <vector>

class AX_ObjectShape;
class IDiagramView;
class wxMenu;
class wxShapeCanvas;

class AX_MessageShape : public AX_BaseRelationshipShape
{
public:
    static constexpr int kSynchronous = 1;
    static constexpr int kAsynchronous = 2;
    static constexpr int kFilledArrow = 31;
    static constexpr int kOpenArrow = 32;
    static constexpr double kArrowSize = 12.0;
    static constexpr double kSelfLoopWidth = 34.0;
    static constexpr double kSelfStep = 12.0;
    // The popup's entries for the operation a message calls: a new one, or
    // one of the receiving class's (7001 up to 7100; the view's command
    // range starts at 7000).
    static constexpr int kNewOperationMenuId = 359;
    static constexpr int kFirstOperationMenuId = 7000;
    static constexpr int kLastOperationMenuId = 7100;

    AX_MessageShape();
    ~AX_MessageShape() override;

    // --- drawing (AX_MessageDrawing.cpp) ---
    void OnDraw(wxDC& dc) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void DrawEndSymbols(wxDC& dc, wxArrowHead* arrow, double x1, double y1, double x2, double y2,
                        double anchorX, double anchorY, double shiftX, double shiftY) override;
    using AX_BaseRelationshipShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    bool HitTest(double x, double y, int* attachment, double* distance) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    // A message to itself has its middle segment on the far side of its
    // loop: the texts of the middle stand right of the loop instead of on it.
    void GetLabelPosition(int index, double* x, double* y) override;

    // --- moving ---
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnCancelDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0,
                          int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    void OnSizingCancelDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                                int attachment = 0) override;
    bool MoveEnd(wxDC& dc, double x, double y, bool fromEnd) override;

    // --- editing hooks (AX_MessageEditing.cpp) ---
    void OnRemoved(int reason) override;
    void OnRestored(int reason) override;
    void OnBeginMoveTo(double x, double y) override;
    void OnEndMoveFrom(double oldX, double oldY) override;

    // --- the line ---
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MLineShape& other) const override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramLine& record) override;
    void ReadLayout(const MDiagramLine& record) override;
    void RecomputeEnds() override;
    void GetEndPoints(double* fromX, double* fromY, double* toX, double* toY) override;
    void SetLineKind(int kind) override;

    // --- the message ---
    bool IsSynchronous() const { return m_synchType == kSynchronous; }
    int GetSynchType() const { return m_synchType; }
    bool CanBeAsynchronous() const;
    void SetAsynchronous();
    void SetSynchronous();
    void SetTargetCreateY(double y);
    void SetTargetDestroyY(double y);
    // The y to use for a move of the message's middle from oldY to newY;
    // -1 when the lifelines' limits refuse it (after telling the user).
    double CheckVerticalMove(double oldY, double newY);
    AX_ObjectShape* GetFromObject() const;
    AX_ObjectShape* GetToObject() const;
    // Sets both ends' y; the own activation follows the target end.
    void SetEndsY(int sourceY, int targetY);

    // --- activations ---
    AX_Activation& GetActivation() { return *m_activation; }
    const ActivationPtr& GetActivationPtr() const { return m_activation; }
    const ActivationPtr& GetOwnerActivation() const { return m_ownerActivation; }
    void SetOwnerActivation(const ActivationPtr& activation) { m_ownerActivation = activation; }
    void UpdateOwnerActivation();
    void RetuneActivations();
    // The length of the activation tuned from its messages, plus 10; -1 on
    // a cycle.
    static double TuneLength(AX_Activation& activation, std::vector<AX_Activation*>& visited,
                             bool adjustStart);

    // --- cut buffer and nested messages ---
    void ClearCutBuffer();
    void CollectNested(std::vector<AX_MessageShape*>& buffer,
                       std::vector<AX_MessageShape*>& visited);
    static void RemoveFromDiagram(AX_MessageShape* message, IDiagramView* view);
    static void RestoreFromBuffer(AX_MessageShape* message, double dy, IDiagramView* view,
                                  wxShapeCanvas* canvas);
    void ShiftMessagesBelow(wxShapeCanvas* canvas, double y, double dy);
    void MoveWithNested(double dy, bool moveSelf, std::vector<AX_MessageShape*>& visited);
    const std::vector<AX_MessageShape*>& GetCutBuffer() const { return m_cutBuffer; }
    // Appends "New operation", a separator and the operations of the class
    // or interface of the receiving object (its own, then the inherited
    // ones) to the popup, and files their ids in the message operation list;
    // nothing for a return message, a receiver without a class, or while
    // more than one shape is selected.
    static void AddOperationMenuItems(AX_MessageShape* message, wxMenu* menu);

    int m_synchType = kAsynchronous;
    int m_sourceY = 20;
    int m_targetY = 20;
    wxString m_sourceLabel;
    wxString m_targetLabel;
    int m_sourceLabelWidth = 0;
    int m_targetLabelWidth = 0;
    int m_sourceLabelHeight = 0;
    int m_targetLabelHeight = 0;
    double m_endOffset = 0.0;
    bool m_retuneRootStarts = true;
    bool m_leftOwnerActivation = false;
    bool m_isSelf = false;

    // While the message is being taken off the diagram it no longer counts
    // on its lifelines (their length, their limits).
    bool IsLeaving() const { return m_leaving; }

private:
    void PlaceSelfLoopPoints(double fromX, double toX);
    // Tidies the lifelines after the message came, went or moved.
    void ArrangeAfterChange();
    // The same while the message is going: the lifelines end below the
    // messages that stay.
    void ArrangeWithoutThis();
    void AddMessageArrow();
    // Binds to the activation at the source y on the source object, or to a
    // new root activation there.
    ActivationPtr BindToSourceActivation(AX_ObjectShape& source);
    // Where the end texts sit, as drawn.
    wxRect SourceLabelRect() const;
    wxRect TargetLabelRect() const;

    bool m_leaving = false;
    std::vector<AX_MessageShape*> m_cutBuffer;
    std::vector<wxLineShape*> m_removedLines;
    // Where each line this message took off (its attached lines, then
    // itself) stood in the drawing order: the shape before it, so that undo
    // puts every line back in its place.
    std::vector<std::pair<wxLineShape*, wxShape*>> m_removedPlaces;
    ActivationPtr m_ownerActivation;
    ActivationPtr m_activation;
    double m_dragOffsetY = 0.0;
    double m_dragOffsetX = 0.0;

    wxDECLARE_DYNAMIC_CLASS(AX_MessageShape);
};
