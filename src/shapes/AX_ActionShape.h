#pragma once
// Actions of activities. The action type picks the figure: a rounded box
// (plain action), a pentagon with a notch (accept event), an hourglass with
// the name under it (accept time event) or a pentagon with a point (send
// signal); the notch and the point can be drawn on the other side. The type
// follows the model element's action kind; the diagram record stores only
// the side. Actions have their own class default style, a darker copy of the
// activities' one that the application sets from the settings.

#include "shapes/AX_ClassStyle.h"
#include "shapes/AX_ActivityShape.h"

class AX_ActionShape : public AX_ActivityBoxShape, public AX_ClassStyle<AX_ActionShape>
{
public:
    AX_ActionShape();
    ~AX_ActionShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;
    bool CheckMetaElement() override;
    void LayoutCompartments() override;
    void GetMinSize(double* width, double* height) const override;
    const AX_Style& GetClassStyle() const override;
    double GetCornerRoundness() const override { return kCornerRadius; }

    virtual MElement* GetActionElement() { return GetTypedElement(); }

    // Sets the type with the symbol kind and the saved element's action
    // kind that go with it.
    void SetActionType(unsigned char type);
    // Sets the type only (the model element already has its kind).
    void StoreActionType(unsigned char kind);
    unsigned char GetActionType() const { return m_actionType; }
    bool IsSwapped() const { return m_swapped; }
    void SetSwapped(bool swapped) { m_swapped = swapped; }
    // How deep the accept-event notch and the send-signal point reach in.
    double GetNotchDepth() const;

    using AX_ClassStyle<AX_ActionShape>::SetDefaultStyle;
    using AX_ClassStyle<AX_ActionShape>::DefaultStyle;

    static constexpr unsigned char kPlainAction = 0;
    static constexpr unsigned char kAcceptEvent = 1;
    static constexpr unsigned char kAcceptTimeEvent = 2;
    static constexpr unsigned char kSendSignal = 3;
    static constexpr double kCornerRadius = 12.0;

protected:
    MElementKind GetElementKind() const override;
    MElement* Placeholder() const override;

private:
    // The element shape's fitting of the texts, with room for the notch or
    // the point of the pentagons.
    void FitTexts();
    // The type the figure is drawn for: 0 for anything unknown.
    unsigned char DrawnType() const;

    unsigned char m_actionType = kPlainAction;
    bool m_swapped = false;

    wxDECLARE_DYNAMIC_CLASS(AX_ActionShape);
};
