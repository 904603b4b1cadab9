#pragma once
// A link between two objects on a communication (or object) diagram, with
// the messages sent along it: those from its from end to its to end and
// those coming back. Each direction with a message text is shown by a small
// arrow beside one segment of the link, with the text as a label next to
// it. The link makes, places, shows, hides and deletes its arrows; they are
// never stored themselves, only the link's texts, arrow forms and positions.

#include "shapes/AX_RelationshipShape.h"

#include <wx/gdicmn.h>

class AX_LinkMsgShape;

class AX_LinkShape : public AX_RelationshipShape
{
public:
    // Arrow shaft length and its distance from the link; the shaft is centred
    // beside a segment's middle, 2 x the distance to one side.
    static constexpr double kArrowLength = 46.0;
    static constexpr double kArrowDistance = 6.0;
    // How far a message text sits above (to) or below (back) its arrow.
    static constexpr double kLabelDistance = 28.0;

    AX_LinkShape();
    ~AX_LinkShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                               int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0,
                             int attachment = 0) override;
    // Taken off the diagram (cut, delete, undoing the placing), the arrows
    // leave the canvas with the link; put back, they follow it again.
    void OnRemoved(int stateType) override;
    void OnRestored(int stateType) override;
    // A saved state copied onto the link (an undo step, the messages page)
    // may change texts and positions: the arrows are taken off before and
    // made, removed and placed again after.
    void OnBeginMoveTo(double x, double y) override;
    void OnEndMoveFrom(double x, double y) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    using AX_RelationshipShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    // The copy carries texts, forms and positions but no arrows.
    void Copy(wxShape& copy) override;
    void GetLabelPosition(int index, double* x, double* y) override;
    bool IsEqual(const AX_MLineShape& other) const override;
    // A new link with an empty name, not in the model.
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramLine& record) override;
    void ReadLayout(const MDiagramLine& record) override;

    // Makes the arrow of each direction that has a message text (with
    // `show`), and takes off and deletes every other one.
    void UpdateMessageArrows(bool show);
    // Puts the arrow beside the segment whose middle is nearest to it (the
    // middle segment when none is), and keeps its centre and form.
    void PlaceMessageArrow(AX_LinkMsgShape& arrow);
    // Whether (mx, my) is strictly nearer to the arrow than (bestX, bestY).
    static bool IsNearerMidpoint(const AX_LinkMsgShape& arrow, double mx, double my, double bestX,
                                 double bestY);
    static bool IsNearerMidpoint(const wxRealPoint& at, const wxRealPoint& middle,
                                 const wxRealPoint& best);
    // Places the existing arrows again and redraws the canvas.
    void RefreshMessageArrows();

    // Where an arrow of the direction (`back`) comes to rest when dropped at
    // `at`: beside the segment of the nearest middle, as the arrow itself
    // would be placed. The shaft ends are set when asked for.
    wxRealPoint SettleArrow(bool back, const wxRealPoint& at, wxRealPoint* shaftStart = nullptr,
                            wxRealPoint* shaftEnd = nullptr) const;

    AX_LinkMsgShape* GetToArrow() const { return m_toArrow; }
    AX_LinkMsgShape* GetBackArrow() const { return m_backArrow; }
    // An arrow being deleted lets go of its link.
    void ForgetArrow(const AX_LinkMsgShape* arrow);

    wxString m_toMessages;
    bool m_toFlat = false;
    bool m_toAsync = false;
    wxString m_backMessages;
    bool m_backFlat = false;
    bool m_backAsync = false;
    wxRealPoint m_toPos{0.0, 0.0};
    wxRealPoint m_backPos{0.0, 0.0};

private:
    void UpdateArrow(AX_LinkMsgShape*& arrow, bool back, bool wanted);
    void TakeArrowsOff();
    void PutArrowsOn();

    AX_LinkMsgShape* m_toArrow = nullptr;
    AX_LinkMsgShape* m_backArrow = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AX_LinkShape);
};
