#pragma once
// A sizing handle: a small square on the canvas that follows its owner and
// passes every drag it gets to the owner's handler chain as a sizing event.

#include "shapes_framework/wxRectangleShape.h"

class wxControlPoint : public wxRectangleShape
{
public:
    wxControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* owner = nullptr, double size = 0.0,
                   double xOffset = 0.0, double yOffset = 0.0, int type = 0);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    void OnErase(wxDC& dc) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnCancelDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                               wxLineShape* line = nullptr) override;
    int GetNumberOfAttachments() const override { return 1; }
    // The handle where it draws next: beside its owner as the owner stands.
    ShapeExtent GetDrawnExtent() override;
    // What a handle of that size centred there draws on.
    static ShapeExtent DrawnExtentAt(double x, double y, double width, double height);

    wxShape* GetOwner() const { return m_owner; }
    int GetType() const { return m_type; }
    void SetEraseObject(bool flag) { m_eraseObject = flag; }
    bool GetEraseObject() const { return m_eraseObject; }

    int m_type;
    double m_xoffset;
    double m_yoffset;

    // Results of the sizing drag under way (one drag at a time): the fixed
    // corner, the size at the start, and the outline last drawn.
    static double sizingStartX;
    static double sizingStartY;
    static double sizingStartWidth;
    static double sizingStartHeight;
    static double sizingEndWidth;
    static double sizingEndHeight;
    static double sizingPosX;
    static double sizingPosY;

protected:
    // Where the handle's centre is drawn.
    virtual wxRealPoint DrawnCentre() const;

    wxShape* m_owner;
    bool m_eraseObject = true;

    wxDECLARE_DYNAMIC_CLASS(wxControlPoint);
};
